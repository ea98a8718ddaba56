// The harbour menu: gold and best result, the chosen ship's model, the start,
// shop, gift and options buttons, the music and sound switches and the
// rewarded videos worth 100 gold each, three per sign-in day. It already
// loads the loading screen while it is shown, so starting only lets it in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameEvent.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ShopData.h"

class StartGameUI : public engine::Behaviour {
public:
    static constexpr const char* MenuSceneName = "GameStart";
    static constexpr const char* LoadingSceneName = "PublicLoading";
    static constexpr const char* BattleSceneName = "GameLevel_00";
    static constexpr int AdRewardGold = 100;
    static constexpr int AdsPerDay = 3;

    // The menu of the loaded scene; null once its scene is gone.
    static inline engine::Ref<StartGameUI> Instance;

    engine::Ref<engine::Button> rankingButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> optionButton;
    engine::Ref<engine::Button> giftButton;
    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::Text> goldCount;
    engine::Ref<engine::Text> highCount;
    engine::Ref<engine::SceneObject> shopUI;
    engine::Ref<engine::SceneObject> chosenPlayer;
    engine::Ref<engine::SceneObject> ui_OptionGo;
    engine::Ref<engine::Button> optionCloseButton;
    engine::Ref<engine::Button> musicOnButton;
    engine::Ref<engine::Button> musicOffButton;
    engine::Ref<engine::Button> soundOnButton;
    engine::Ref<engine::Button> soundOffButton;
    engine::Ref<engine::Button> vibrationOnButton;
    engine::Ref<engine::Button> vibrationOffButton;
    engine::Ref<engine::Button> googleLoginButton;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::Button> evaluateButton;
    engine::Ref<engine::Button> aboutButton;
    // The panels RANK and ABOUT open.
    engine::Ref<engine::SceneObject> rankingPanel;
    engine::Ref<engine::SceneObject> aboutPanel;
    engine::Ref<engine::SceneObject> dailyRewardTotalNodeGo;
    engine::Ref<engine::SceneObject> buttonGridUp;
    engine::Ref<engine::Button> ADButtonEnter;
    engine::Ref<engine::SceneObject> ADTips;
    engine::Ref<engine::Button> ADTipsCloseButton;
    engine::Ref<engine::Button> ADButton;
    // The coin burst over the gold label when a video has paid.
    engine::Ref<engine::Animator> GetRewardFx;
    std::int32_t currentDayADWatchNumber = 0;
    engine::Ref<engine::Text> text_ADWatchNumber;
    engine::Vec3 temRota{0, 0, 0};
    // The chosen ship at anchor shows at its own size up to this length;
    // past it each further unit shows as `growthBeyond` of one, so a
    // battleship still reads bigger than a sloop but keeps to the space
    // between the title and the buttons. 0: every ship at its own size.
    float fullSizeUpTo = 0;
    float growthBeyond = 0.3f;
    ShopData shopData;
    std::string saveXmlPath;
    std::string itemXmlPath;
    engine::RoutineHandle addGoldNumberCoroutine;
    std::shared_ptr<engine::AsyncOperation> async;

    static void DeclareFields(engine::FieldTable<StartGameUI>& f);

    void Awake() override;
    void Start() override;
    void Update() override { ADWatchIsDone(); }

    void ResetUI();
    void ResetItemModelAndChosenPlayer();
    void ResetChosePlayerRotation();
    // The scale a model of `length` is shown at by the rule above.
    static float AnchoredScale(float length, float fullSizeUpTo, float growthBeyond);
    void ShowDownUIButton(bool isShow);
    void StartADButtonEnterSetActive(bool isShow);
    std::int32_t StringIndexConvert(const std::string& chooseShipPath) const;

    void ADWatchIsDone();
    engine::Routine AddGoldNumber();

    void RankingButton();
    void ShopButton();
    void OptionButton();
    void GiftButton();
    void StartButton();
    void OptionCloseButton();
    void MusicOn_OffButton();
    void SoundOn_OffButton();
    void VibrationOn_OffButton();
    void GoogleLoginButton();
    void LanguageButton();
    void EvaluateButton();
    void AboutButton();
    void ADTipsButtonEnter();
    void ADTipsButtonCloseButton();
    void ADTipsADButton();

    // Raised when the gift button has shown the sign-in panel again.
    engine::GameEvent onGiftPanelShown;

private:
    void CreditLeftOverVideo();
    void PlayRewardFx();
    void EndVideoGold();
    void ResetMusicAndSoundUI();
    void ShowWatchedAds(std::int32_t remaining);
    void Bind(const engine::Ref<engine::Button>& button, const char* name, void (StartGameUI::*handler)());
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
    static void SetShown(engine::Behaviour* component, bool shown);

    // A video's gold is on screen for its 1.2 seconds.
    bool showingVideoGold_ = false;
};
