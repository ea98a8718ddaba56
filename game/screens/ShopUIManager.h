// The ship shop: every catalogue ship as a carousel entry, the centred
// ship's four bars and, by its state, its price and Buy button, its Choose
// button or the sign-in note; buying spends gold and marks the ship owned in
// the save file, choosing makes it the player's ship and returns to the menu.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/ShopData.h"

class ShopUIManager : public engine::Behaviour {
public:
    static constexpr const char* EntryTemplate = "ShopUI/ShopItem";
    static constexpr const char* CarouselPath = "SlidePanel/ScrollPanel";

    // The shop of the loaded scene; null once its scene is gone.
    static inline engine::Ref<ShopUIManager> Instance;

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::Button> returnButton;
    engine::Ref<engine::SceneObject> startGameUI;
    engine::Ref<engine::Text> goldCount;
    engine::Ref<engine::Text> shipAllNumber;
    engine::Ref<engine::SceneObject> scrollPanel;
    float itemDisction = 0;
    engine::Ref<engine::Slider> shipHpSlider;
    float HPValueMax = 1;
    engine::Ref<engine::Slider> moveSpeedSlider;
    float moveSpeedValueMax = 1;
    engine::Ref<engine::Slider> attackSlider;
    float attackValueMax = 1;
    engine::Ref<engine::Slider> attackTimeSlider;
    float attackTimeValueMax = 1;
    engine::Ref<engine::Text> shipPrice;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Button> buttonChoose;
    engine::Ref<engine::SceneObject> dailyRewardStateTextGo;
    engine::Ref<engine::SceneObject> ui_TipsGet;
    engine::Ref<engine::SceneObject> get_ItemGo;
    engine::Ref<engine::Text> get_ItemName;
    engine::Ref<engine::Button> tipsGetOKButton;
    engine::Ref<engine::Button> rewardOKButton;
    engine::Ref<engine::SceneObject> ui_TipsLackOfMoney;
    engine::Ref<engine::Button> tipsLackOfMoneyOKButton;
    // Beside the Choose button: the inert badge the ship in use shows
    // instead, the numbers at the ends of the four bars, and the lack-of-gold
    // panel's line saying how much is missing.
    engine::Ref<engine::SceneObject> selectedBadge;
    engine::Ref<engine::Text> shipHpValue;
    engine::Ref<engine::Text> moveSpeedValue;
    engine::Ref<engine::Text> attackValue;
    engine::Ref<engine::Text> attackTimeValue;
    engine::Ref<engine::Text> lackOfMoneyText;
    ShopData shopData;
    std::string itemXmlPath;
    std::string saveXmlPath;
    std::shared_ptr<const engine::TemplateDesc> UI_ShopItem;

    static void DeclareFields(engine::FieldTable<ShopUIManager>& f);

    void Awake() override;
    void Start() override;
    void Update() override;

    void ResetUIGold();
    void RefreshGetShipNumber();
    void ChangeItemRAMState(int ItemIndex, int state);
    void CreateAllShopUI();
    void showAllItemQuality();
    void showOneItemQuality(float value, engine::Slider* qualitySlider, float qualitMaxValue);
    void ShowAttackModeOfAttackTime(int attackMode, float attackTime, engine::Slider* slider);
    void ShowGetItemTips();
    void SetPlayerInfo(const std::string& path);
    void showShipPice(const std::string& pice);

    void ReturnButton();
    void BuyButton();
    void ChoseButton();
    void GetItemCloseOKButton();
    void LackOfMoneyCloseOKButton();

private:
    // The carousel's centred ship, or -1 (logged) when there is none.
    int CentredIndex();
    void ShowStatNumbers(const ShopItem& r);
    void Complain(const std::string& line);
    void PlayClick();
    void HideBanner();
    // Calls back into the main menu by name: the menu registers these methods.
    void CallMenu(const char* method);

    std::string lastComplaint_;
};
