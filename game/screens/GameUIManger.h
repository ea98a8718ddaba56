// The battle's interface: the run's gold counter with its floating "+n"
// labels, the place of the player's hit-point bar, and the result screen
// with its best score, ship model, restart, share, home and double-gold
// offer; it also counts result screens for the interstitial ad and credits
// the run's gold to the save when the player leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/ShopData.h"
#include "game/screens/TimedNote.h"

class GameUIManger : public engine::Behaviour {
public:
    static constexpr const char* BattleSceneName = "GameLevel_00";
    static constexpr const char* LoadingSceneName = "PublicLoading";
    static constexpr const char* MenuSceneName = "GameStart";
    static constexpr int LabelPoolSize = 10;

    // The HUD of the loaded battle; null once its scene is gone.
    static inline engine::Ref<GameUIManger> Instance;

    engine::Ref<engine::SceneObject> resultUI;
    engine::Ref<engine::Button> restarButton;
    engine::Ref<engine::Button> evaluateButton;
    engine::Ref<engine::Button> hoemeButton;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> bestNumber_Text;
    engine::Ref<engine::Text> resultgoldNumber_Text;
    engine::Ref<engine::SceneObject> newRecord;
    engine::Ref<engine::SceneObject> currentPlayerItem;
    // Says where SHARE's picture went.
    engine::Ref<TimedNote> shareNote;
    engine::Ref<engine::Text> gameGoldNumber_Text;
    int getGoldNumber = 0;
    engine::Ref<engine::Slider> playerHpSlider;
    std::string UI_GetGoldNumberPrefabsPath;
    engine::Ref<engine::SceneObject> poolGameRoot;
    engine::RoutineHandle ReturnPoolUIGetGoldNumberCoroutine;
    ShopData shopData;
    std::string saveXmlPath;
    std::string itemXmlPath;
    int InterstitialADCount = 0;
    int RewardADCount = 0;
    std::shared_ptr<engine::AsyncOperation> async;
    // The result's reading of the run: ships sunk, waves reached, time afloat.
    engine::Ref<engine::Text> killsNumber_Text;
    engine::Ref<engine::Text> wavesNumber_Text;
    engine::Ref<engine::Text> timeNumber_Text;
    // Once a video has doubled the gold: the gold's caption says so, and a
    // note says the record counts the run's own gold.
    engine::Ref<engine::Text> goldCaption_Text;
    engine::Ref<engine::SceneObject> doubledNote;
    // Put away while the result shows: the stick and the run's own counters.
    std::vector<engine::Ref<engine::SceneObject>> hiddenOnResult;
    // Seconds the score shows before an interstitial covers it.
    float interstitialDelay = 1.5f;
    engine::RoutineHandle interstitialCoroutine;

    static void DeclareFields(engine::FieldTable<GameUIManger>& f);

    void Awake() override;
    void Start() override;
    void Update() override { GetADX2Gold(); }

    // Adds a gold pick-up's amount to the run's total and shows it.
    void ShowGameGoldNumber(int Number);
    // Pops up "+n" above the HUD's centre; it goes back to its pool when its
    // animation has played.
    void CreateUIGetGoldNumber(int number);
    // Local position for a bar that follows `target` on screen, `D_Value`
    // units higher. A missing target or camera gives (0, D_Value, 0).
    engine::Vec3 ChangeUIPositionForPlayer(const engine::Transform* target, float D_Value) const;
    void ShowResultUI();

    void ResultPlayerModel();
    void ShowBestNumber();
    bool ShowADX2Button();
    void GetADX2Gold();
    engine::Routine ReturnPoolUIGetGoldNumber(float delayTime, engine::Ref<engine::SceneObject> currentTransform,
                                              engine::Ref<engine::SceneObject> poolTransform);

    void RestarButton();
    // Shares a picture of the result screen; its note says where it went.
    void EvaluateButton();
    void HomeButton();
    void ADButton();
    engine::Routine ShowInterstitialLater(float delay);

private:
    // The number shown in the result's gold label: what leaving credits.
    int ResultGold() const;
    // Adds the run's gold to the save, once per result screen; false (with
    // the could-not-save note up) when that write fails.
    bool CreditResultGold();
    void SetAdButtonShown(bool shown);
    std::string ResultModelPath() const;
    // Keeps this battle among the player's best runs, once.
    void RecordBestRun();

    // Ships sunk, waves reached and time afloat, on the result screen.
    void ShowRunStats();

    bool credited_ = false;
    bool runRecorded_ = false;
    double startedAt_ = 0;
};
