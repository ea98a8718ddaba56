// The seven-day sign-in of the harbour menu: it opens over the menu on the
// first start of each new calendar day until seven rewards are claimed, ticks
// the days taken, marks and sparkles the day to take now, and pays gold
// (doubled after a rewarded video) or a ship. On a new day it also gives back
// the day's rewarded-ad allowances.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ShopData.h"

class DailyRewardUI : public engine::Behaviour {
public:
    static constexpr int Days = 7;
    static constexpr int GoldDays = 6;

    // Declared for the editor; nothing sets or reads it.
    static inline engine::Ref<DailyRewardUI> Instance;

    engine::Transform* m_Transform = nullptr;
    int rewardGoldNumber_01 = 0;
    int rewardGoldNumber_02 = 0;
    std::string rewardShipPath_03;
    int rewardGoldNumber_04 = 0;
    int rewardGoldNumber_05 = 0;
    int rewardGoldNumber_06 = 0;
    int rewardGoldNumber_07 = 0;
    std::string rewardShipPath_07;
    // The coin burst on the claimed day's icon and the sparkle on the icon of
    // the day to claim now.
    engine::Ref<engine::Animator> getGoldRewardFX;
    engine::Ref<engine::Animator> CurrentRewardStarParticle;
    engine::Ref<engine::SceneObject> totalNodeGo;
    engine::Ref<engine::Button> getOKButton;
    engine::Ref<engine::Button> getADButton;
    engine::Ref<engine::SceneObject> ui_TipsGet;
    engine::Ref<engine::SceneObject> get_ItemGo;
    engine::Ref<engine::Text> get_ItemName;
    engine::Ref<engine::Button> tipsGetOKButton;
    engine::Ref<engine::Button> rewardOKButton;
    engine::Ref<engine::SceneObject> itemScrollPanelGo;
    std::vector<engine::Ref<engine::Text>> rewardGoldTextArray;
    std::vector<engine::Ref<engine::SceneObject>> rightIconArray;
    std::vector<engine::Ref<engine::SceneObject>> rewardStateArray;
    std::vector<engine::Ref<engine::SceneObject>> textADx2Array;
    std::vector<engine::Ref<engine::SceneObject>> rewardIconGoArray;
    bool IsShowDailyRewardUI = false;
    // Shown instead of the claim when the gift button reopens the panel on a
    // day whose reward is already taken.
    engine::Ref<engine::SceneObject> comeBackTomorrowGo;
    // The "!" on the harbour's gift button: lit while a reward waits today.
    engine::Ref<engine::SceneObject> giftBadge;
    ShopData shopData;
    int currentSignInNumber = 0;
    engine::LocalDateTime today;
    engine::LocalDateTime lastTimeDay;
    bool isShowthisTips = false;
    std::string saveXmlPath;
    std::string itemXmlPath;
    engine::RoutineHandle delayCloseCoroutine;

    static void DeclareFields(engine::FieldTable<DailyRewardUI>& f);

    void Awake() override;
    void Start() override;
    void Update() override {
        if (isShowthisTips) ADWatchIsDone();
    }

    // True while the panel waits for a claim: a video watched now doubles
    // it. Not once a claim has started.
    bool TakesRewards() const;

    void GetOKButton();
    void GetADButton();
    void RewardShipTipsOKButton();
    void ADWatchIsDone();
    engine::Routine DelayClose(int multiple);

    // The claim's presentation, once SaveClaim has saved it: the gold
    // effect and labels, the new-ship panel and the shop's entry.
    void GivingReward(int days);
    void GetGold();
    void GetShip(const std::string& itemPath);
    // Counts the claim on the screen; the save holds it already.
    void UpdateSignInSaveData(const engine::LocalDateTime& dateTime);
    static bool IsOneDay(const engine::LocalDateTime& lastTimeDay, const engine::LocalDateTime& today);
    std::int32_t StringIndexConvert(const std::string& chooseShipPath) const;
    void RefreshGetRightIcon(int currentNumber);
    void RefreshRewardDayNumberStateUI(int currentNumber);
    void RefresADx2TextGo();
    void UpdateRewardGoldNumberText();

    // The gift button showed the panel again. With a claim still open it
    // stays as it is; otherwise it shows the days taken and closes on OK.
    void ShowFromGift();

    // The slot of the gold and x2 labels of a day (1..7); -1 for the ship day.
    static int GoldSlotOfDay(int day);

private:
    // The whole claim of `day` (its gold, its ship and the owned count, the
    // claim count and today's date) as one write of the save.
    bool SaveClaim(int day, int multiple);
    int ShipIndexOf(const std::string& itemPath) const;
    void SetClaimButtonsLive(bool live);
    void OpenPanel();
    void ClosePanel();
    void PlayOn(const engine::Ref<engine::Animator>& effect, int slot);
    int GoldOfDay(int day) const;
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
    static void SetShown(engine::Behaviour* component, bool shown);

    // True while the panel shows the days taken with nothing to claim.
    bool showingClaimed_ = false;
    // From the claim's first step until its panel has closed.
    bool claiming_ = false;
    // A video was watched for a claim whose save failed.
    bool videoWatched_ = false;
};
