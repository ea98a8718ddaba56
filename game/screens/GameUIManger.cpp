// The battle HUD's counter, labels and result screen, and its save and ad
// bookkeeping.
#include "game/screens/GameUIManger.h"

#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/components/Camera.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/battle/EnemyControl.h"
#include "game/battle/PoolManager.h"
#include "game/data/BestRuns.h"
#include "game/data/NumberText.h"
#include "game/screens/BattleRun.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/RunClock.h"
#include "game/screens/TipsNotSaved.h"
#include "game/screens/WaveTallyUI.h"

namespace {

// Keeps the run's gold while the battle lasts, shows it on the result screen and adds it to the
// save when the player leaves. Awake reads the save and the ship catalogue, and Start loads the
// loading scene but holds it back until HomeButton lets it in. ShowResultUI fills the labels,
// records the run and counts towards the next full-screen ad. RestarButton and HomeButton both
// pass through CreditResultGold, which takes the amount from the result label, so that label must
// be filled before either runs. One-time flags keep a run from being recorded or credited twice.
MusicAndSoundController* Sound() { return MusicAndSoundController::Instance; }
AddGoogleAdMob* Ads() { return AddGoogleAdMob::Instance; }

}  // namespace

void GameUIManger::DeclareFields(engine::FieldTable<GameUIManger>& f) {
    f.Field("resultUI", &GameUIManger::resultUI)
        .Field("restarButton", &GameUIManger::restarButton)
        .Field("evaluateButton", &GameUIManger::evaluateButton)
        .Field("hoemeButton", &GameUIManger::hoemeButton)
        .Field("adButton", &GameUIManger::adButton)
        .Field("bestNumber_Text", &GameUIManger::bestNumber_Text)
        .Field("resultgoldNumber_Text", &GameUIManger::resultgoldNumber_Text)
        .Field("newRecord", &GameUIManger::newRecord)
        .Field("currentPlayerItem", &GameUIManger::currentPlayerItem)
        .Field("shareNote", &GameUIManger::shareNote)
        .Field("gameGoldNumber_Text", &GameUIManger::gameGoldNumber_Text)
        .Field("getGoldNumber", &GameUIManger::getGoldNumber)
        .Field("playerHpSlider", &GameUIManger::playerHpSlider)
        .Field("UI_GetGoldNumberPrefabsPath", &GameUIManger::UI_GetGoldNumberPrefabsPath)
        .Field("poolGameRoot", &GameUIManger::poolGameRoot)
        .Field("InterstitialADCount", &GameUIManger::InterstitialADCount)
        .Field("RewardADCount", &GameUIManger::RewardADCount)
        .Field("killsNumber_Text", &GameUIManger::killsNumber_Text)
        .Field("wavesNumber_Text", &GameUIManger::wavesNumber_Text)
        .Field("timeNumber_Text", &GameUIManger::timeNumber_Text)
        .Field("goldCaption_Text", &GameUIManger::goldCaption_Text)
        .Field("doubledNote", &GameUIManger::doubledNote)
        .Field("hiddenOnResult", &GameUIManger::hiddenOnResult)
        .Field("interstitialDelay", &GameUIManger::interstitialDelay);
    f.Method("ShowResultUI", &GameUIManger::ShowResultUI)
        .Method("RestarButton", &GameUIManger::RestarButton)
        .Method("EvaluateButton", &GameUIManger::EvaluateButton)
        .Method("HomeButton", &GameUIManger::HomeButton)
        .Method("ADButton", &GameUIManger::ADButton);
}

void GameUIManger::Awake() {
    Instance = this;
    saveXmlPath = engine::DataFolder::Path() + "/SaveData.xml";
    // A catalogue that cannot be loaded becomes empty text rather than an error; ResultModelPath
    // copes with a catalogue that lists no ships.
    itemXmlPath = engine::Resources::LoadText(std::string(ShopData::CatalogueResource)).value_or("");
    shopData = ShopData();
    shopData.ReadSaveByXml(saveXmlPath);
    if (PoolManager* pools = PoolManager::GetInstance()) {
        pools->Init(UI_GetGoldNumberPrefabsPath, LabelPoolSize);
    } else {
        engine::Debug::Log("hud: no pool registry in this scene; gold labels cannot be shown");
    }
    InterstitialADCount = shopData.interstitialADCounter;
    RewardADCount = shopData.rewardADCounter;
}

void GameUIManger::Start() {
    startedAt_ = engine::Time::timeAsDouble();
    // Every pooled gold label may show over the HUD at once.
    GetTransform().ReserveChildren(GetTransform().ChildCount() + LabelPoolSize);
    // Only the battle scene prepares a way out. In another scene async stays empty, and HomeButton
    // logs that it cannot leave.
    if (engine::SceneManager::ActiveSceneName() == BattleSceneName) {
        async = engine::SceneManager::LoadSceneAsync(LoadingSceneName);
        // Set straight after the load is started, so the loading scene cannot take over from the
        // battle by itself when it is ready.
        async->allowSceneActivation = false;
    }
    if (restarButton) restarButton->onClick.AddListener([this] { RestarButton(); });
    if (evaluateButton) evaluateButton->onClick.AddListener([this] { EvaluateButton(); });
    if (hoemeButton) hoemeButton->onClick.AddListener([this] { HomeButton(); });
    if (adButton) adButton->onClick.AddListener([this] { ADButton(); });
    if (!restarButton || !evaluateButton || !hoemeButton || !adButton) {
        engine::Debug::Log("hud: a result-screen button is not set; it does nothing");
    }
    if (resultUI) resultUI->SetActive(false);
    if (gameGoldNumber_Text) gameGoldNumber_Text->text = "0";
    ResultPlayerModel();
    if (AddGoogleAdMob* ads = Ads()) {
        ads->RequestBannerAD();
        ads->RequestInterstitialAD();
        ads->RequestRewardedAD();
    } else {
        engine::Debug::Log("hud: no ad manager in this scene; the battle shows no ads");
    }
    SetAdButtonShown(ShowADX2Button());
}

// Takes the ship chosen in the preferences if a template exists for it, else the first ship of the
// catalogue. An empty result means neither was found, and ResultPlayerModel then leaves the slot
// empty.
std::string GameUIManger::ResultModelPath() const {
    std::string path = engine::PlayerPrefs::GetString("PlayerPath");
    if (!path.empty() && engine::TemplateLibrary::Instance().Get(path)) return path;
    ShopData catalogue;
    catalogue.ReadItemByXml(itemXmlPath);
    if (catalogue.shopItemList.empty()) {
        engine::Debug::Log("hud: no ship model for \"" + path + "\" and no ship catalogue; the result shows no ship");
        return {};
    }
    const std::string& first = catalogue.shopItemList.front().ModelAddress();
    engine::Debug::Log("hud: no ship model for PlayerPath \"" + path + "\"; the result shows " + first);
    // The reference points into the local catalogue; returning by value copies the text before
    // that catalogue is destroyed.
    return first;
}

void GameUIManger::ResultPlayerModel() {
    engine::SceneObject* slot = currentPlayerItem.Get();
    if (!slot) {
        engine::Debug::Log("hud: currentPlayerItem is not set; the result shows no ship");
        return;
    }
    engine::Transform& slotTransform = slot->GetTransform();
    // A copy of the child list, so destroying the children cannot disturb the loop that walks over
    // it.
    const std::vector<engine::Transform*> old = slotTransform.Children();
    for (engine::Transform* child : old) GetScene().Destroy(&child->Owner());

    const std::string path = ResultModelPath();
    if (path.empty()) return;
    engine::SceneObject* model = engine::SceneBuilder::Instantiate(path, &slotTransform);
    if (!model) return;
    engine::Transform& t = model->GetTransform();
    // Clears the offset of the model's first child, so that the visible part sits on the slot once
    // the root has taken the slot's position and rotation.
    if (engine::Transform* first = t.GetChild(0)) first->SetLocalPosition({0, 0, 0});
    t.SetPosition(slotTransform.Position());
    t.SetRotation(slotTransform.Rotation());
}

// Reads the save again, since the counter may have changed since the last look. The button is
// offered from 1 to 10 inclusive: 0 and 11 both hide it.
bool GameUIManger::ShowADX2Button() {
    shopData.ReadSaveByXml(saveXmlPath);
    return shopData.rewardADCounter >= 1 && shopData.rewardADCounter <= 10;
}

void GameUIManger::SetAdButtonShown(bool shown) {
    if (adButton) adButton->GetSceneObject().SetActive(shown);
}

// The total and its label change together. This matters because ShowResultUI and the pause panel's
// Yes copy the label's text, not the number, into the result.
void GameUIManger::ShowGameGoldNumber(int Number) {
    getGoldNumber = ShopData::AddGold(getGoldNumber, Number);
    if (gameGoldNumber_Text) gameGoldNumber_Text->text = std::to_string(getGoldNumber);
}

void GameUIManger::CreateUIGetGoldNumber(int number) {
    PoolManager* pools = PoolManager::GetInstance();
    engine::SceneObject* label = pools ? pools->Spawn(UI_GetGoldNumberPrefabsPath) : nullptr;
    if (!label) return;
    engine::Transform& t = label->GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition({0, 150, 0});
    // Rectangles are laid out from their anchored position, so the label's
    // place above the HUD's centre is set there too.
    if (engine::RectTransform* rect = label->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 150};

    if (engine::SceneObject* numberObject = label->FindChild("HorizontalLayoutGroup/Number")) {
        if (engine::Text* text = numberObject->GetComponent<engine::Text>()) text->text = "+" + std::to_string(number);
    }
    // The label lives as long as its animation state. Without an animator the length stays 0, and
    // the routine returns the label to the pool without a real wait.
    float length = 0;
    engine::SceneObject* group = label->FindChild("HorizontalLayoutGroup");
    if (engine::Animator* animator = group ? group->GetComponent<engine::Animator>() : nullptr) {
        length = animator->GetCurrentStateLength();
    } else {
        engine::Debug::Log("hud: the gold label has no HorizontalLayoutGroup animator; it goes back at once");
    }
    ReturnPoolUIGetGoldNumberCoroutine = StartRoutine(ReturnPoolUIGetGoldNumber(length, label, poolGameRoot));
}

// The parameters are taken by value, so the coroutine keeps its own copies across the wait. They
// are Refs because the label or the pool root may be destroyed meanwhile; a lost label ends the
// routine.
engine::Routine GameUIManger::ReturnPoolUIGetGoldNumber(float delayTime, engine::Ref<engine::SceneObject> currentTransform,
                                                        engine::Ref<engine::SceneObject> poolTransform) {
    co_await engine::WaitForSeconds(delayTime);
    engine::SceneObject* label = currentTransform.Get();
    if (!label) co_return;
    engine::SceneObject* pool = poolTransform.Get();
    // Moved out from under the HUD before it is returned. With no pool root it is left without a
    // parent.
    label->GetTransform().SetParent(pool ? &pool->GetTransform() : nullptr, false);
    if (PoolManager* pools = PoolManager::GetInstance()) pools->UnSpawn(UI_GetGoldNumberPrefabsPath, label);
}

// Projects the target to the screen and back at depth 0, and keeps only the height: a world height
// of 2 with D_Value 0.5 gives (0, 2.5, 0). Without a target or camera the offset alone is
// returned.
engine::Vec3 GameUIManger::ChangeUIPositionForPlayer(const engine::Transform* target, float D_Value) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!target || !camera) return {0, D_Value, 0};
    const engine::Vec3 screen = camera->WorldToScreenPoint(target->Position());
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {0, world.y + D_Value, 0};
}

void GameUIManger::ShowResultUI() {
    if (resultUI) resultUI->SetActive(true);
    for (const engine::Ref<engine::SceneObject>& o : hiddenOnResult) {
        if (engine::SceneObject* shown = o.Get()) shown->SetActive(false);
    }
    ShowRunStats();
    // Must come before ShowBestNumber, which copies this label into the best score when there is a
    // new record.
    if (resultgoldNumber_Text && gameGoldNumber_Text) resultgoldNumber_Text->text = gameGoldNumber_Text->text;
    ShowBestNumber();
    RecordBestRun();

    InterstitialADCount += 1;
    shopData.UpdateSaveByXml(saveXmlPath, "InterstitialADCounter", std::to_string(InterstitialADCount));
    // The test below uses the count as stored, not the one in memory. Starting from 0, the first
    // two result screens store 1 and 2; the third stores 3, which starts the ad and sets the count
    // back to 0.
    shopData.ReadSaveByXml(saveXmlPath);
    if (shopData.interstitialADCounter > 2) {
        // The count resets now; the ad waits a moment so the score is seen.
        StopRoutine(interstitialCoroutine);
        interstitialCoroutine = StartRoutine(ShowInterstitialLater(interstitialDelay));
        InterstitialADCount = 0;
        shopData.UpdateSaveByXml(saveXmlPath, "InterstitialADCounter", "0");
    }
    SetAdButtonShown(ShowADX2Button());
}

engine::Routine GameUIManger::ShowInterstitialLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (AddGoogleAdMob* ads = Ads()) ads->ShowInterstitialAD();
}

void GameUIManger::ShowRunStats() {
    const EnemyControl* spawner = EnemyControl::Instance;
    const WaveTallyUI* tally = GetSceneObject().GetComponent<WaveTallyUI>();
    if (killsNumber_Text) killsNumber_Text->text = std::to_string(tally ? tally->sunkCount : 0);
    // Waves are counted from 0, so currentWaveNumber 4 shows as 5. With no spawner the label shows
    // 1.
    if (wavesNumber_Text) wavesNumber_Text->text = std::to_string(spawner ? spawner->currentWaveNumber + 1 : 1);
    // Measured on the game clock from Start, so time spent in the pause panel, where that clock
    // stands still, is not counted.
    if (timeNumber_Text) timeNumber_Text->text = RunClock::Format(engine::Time::timeAsDouble() - startedAt_);
}

void GameUIManger::RecordBestRun() {
    // The result screen may be shown more than once for a run; only the first time adds an entry
    // to the best runs.
    if (runRecorded_) return;
    runRecorded_ = true;
    const EnemyControl* spawner = EnemyControl::Instance;
    const int waves = spawner ? spawner->currentWaveNumber + 1 : 0;
    BestRuns::Record(BestRuns::FilePath(), BattleRun::Of(getGoldNumber, ResultModelPath(), itemXmlPath, waves));
}

void GameUIManger::ShowBestNumber() {
    // Equalling the best is no record: with a best of 500, a run of 500 shows the old best, and
    // 501 shows the new-record mark and is saved. The comparison uses hightCount as last read from
    // the save.
    if (getGoldNumber > shopData.hightCount) {
        if (newRecord) newRecord->SetActive(true);
        if (MusicAndSoundController* sound = Sound()) sound->PlayNewRecord();
        if (bestNumber_Text && resultgoldNumber_Text) bestNumber_Text->text = resultgoldNumber_Text->text;
        shopData.UpdateSaveByXml(saveXmlPath, "HightCount", std::to_string(getGoldNumber));
    } else {
        if (MusicAndSoundController* sound = Sound()) sound->PlyResultUISound();
        if (newRecord) newRecord->SetActive(false);
        if (bestNumber_Text) bestNumber_Text->text = std::to_string(shopData.hightCount);
    }
}

void GameUIManger::ADButton() {
    // The new count is worked out from the stored one, so the save is read first: a stored 3 is
    // written back as 2.
    shopData.ReadSaveByXml(saveXmlPath);
    shopData.UpdateSaveByXml(saveXmlPath, "RewardADCounter", std::to_string(shopData.rewardADCounter - 1));
    engine::Debug::Log("广告按钮被点击！");
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
    if (AddGoogleAdMob* ads = Ads()) ads->ShowRewardedAD();
    SetAdButtonShown(false);
}

void GameUIManger::GetADX2Gold() {
    AddGoogleAdMob* ads = Ads();
    // A positive rewardNumber means a rewarded video has paid out. With 0 or no ad manager the
    // gold is left as it is.
    if (!ads || ads->rewardNumber.load() <= 0) return;
    // Doubles by adding the total to itself, 120 becoming 240. The label is rewritten next because
    // ResultGold reads the label.
    getGoldNumber = ShopData::AddGold(getGoldNumber, getGoldNumber);
    if (resultgoldNumber_Text) resultgoldNumber_Text->text = std::to_string(getGoldNumber);
    if (goldCaption_Text) goldCaption_Text->text = "GOLD x2";
    if (engine::SceneObject* note = doubledNote.Get()) note->SetActive(true);
    // Uses up the reward, so that the next call does not double the same run again.
    ads->rewardNumber.store(0);
}

// Works from the label's text, so the player is credited exactly what the screen shows, including
// the amount the pause panel puts there when a run is left early. Text that is not a number counts
// as 0.
int GameUIManger::ResultGold() const {
    const std::string shown = resultgoldNumber_Text ? resultgoldNumber_Text->text : std::string();
    if (std::optional<std::int32_t> n = NumberText::ParseInt(shown)) return *n;
    engine::Debug::Log("hud: the result's gold label reads \"" + shown + "\", not a number; no gold is credited");
    return 0;
}

// Returns true once the gold is in the save, and again on later calls without adding anything.
// False tells the caller to stay on the screen.
bool GameUIManger::CreditResultGold() {
    if (credited_) return true;
    // A video that paid this very frame doubles the run before it is credited.
    GetADX2Gold();
    // A fresh ShopData takes the total from the file, not from the copy read earlier: 1000 saved
    // and 120 from the run give 1120.
    ShopData saved;
    const bool read = saved.ReadSaveByXml(saveXmlPath);
    const std::int32_t gold = ShopData::AddGold(saved.goldCount, ResultGold());
    // The failed read is tested first and skips the write; otherwise a total built on a save that
    // was never read would replace the player's gold.
    if (!read || !shopData.UpdateSaveByXml(saveXmlPath, "GoldCount", std::to_string(gold))) {
        engine::Debug::Log("hud: the run's gold could not be saved; the result screen stays");
        TipsNotSaved::Show();
        return false;
    }
    engine::Debug::Log("hud: the run's " + std::to_string(ResultGold()) + " gold are saved, " + std::to_string(gold) +
                       " in all");
    shopData.goldCount = gold;
    // Set only after the write has succeeded, so a failed attempt can be repeated and a successful
    // one cannot pay twice.
    credited_ = true;
    return true;
}

void GameUIManger::RestarButton() {
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
    engine::Debug::Log("重新开始按钮被点击！");
    // Gold is credited before the scene is reloaded, because the run's total lives in this
    // component and goes with it.
    if (!CreditResultGold()) return;
    engine::SceneManager::LoadScene(BattleSceneName);
}

void GameUIManger::HomeButton() {
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
    engine::Debug::Log("首页按钮被点击！");
    if (!CreditResultGold()) return;
    // Stored before the waiting scene is let in, so the name is already there when that scene
    // starts.
    engine::PlayerPrefs::SetString("NextSceneName", MenuSceneName);
    if (async) {
        async->allowSceneActivation = true;
    } else {
        engine::Debug::Log("hud: no loading scene is waiting (the battle scene is not GameLevel_00); home does not leave");
    }
    if (AddGoogleAdMob* ads = Ads()) {
        ads->DestroyBannerAD();
        ads->DestroyInterstitialAD();
    }
}

void GameUIManger::EvaluateButton() {
    engine::Debug::Log("分享按钮被点击！");
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
    // The callback may come after the screen has gone, so it holds a Ref and checks it instead of
    // keeping a plain pointer. An empty line shows no note.
    engine::Ref<TimedNote> note(shareNote);
    engine::Device::SharePicture("broadside-result", [note](const std::string& line) {
        if (TimedNote* n = note.Get(); n && !line.empty()) n->Show(line);
    });
}
