// The boot sequence and the splash's progress display.
#include "game/screens/FirstLoading.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/NumberText.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/screens/LoadingProgress.h"

// Makes the save file usable, then loads the next scene behind a progress display. Awake sets the
// path and default content first, since both the repair and the default write use them, and then
// reads the save into shopData. Start resets the ad counter and begins the load with activation
// held back; each ShowLoadingNumber call advances the display one step and releases the scene once
// the shown share reaches ActivationShare.
void FirstLoading::Awake() {
    saveXmlPath = SaveDefaults::FilePath();
    SaveXMLData();
    // A damaged save would fail every screen for ever; mend it before the
    // first read. A salvaged save may have lost the chosen ship, which is
    // then forgotten as on a first launch.
    if (SaveRepair::EnsureReadable(saveXmlPath, saveXmlContent) == SaveRepair::Outcome::Salvaged) {
        ForgetChosenShipUnlessOwned();
    }
    WhetherFormatSaveData(false);
    if (!shopData.ReadSaveByXml(saveXmlPath)) {
        engine::Debug::Log("boot: the save file at " + saveXmlPath + " did not read");
    }
}

// False writes the defaults only when no file exists; true overwrites an existing save. The chosen
// ship is forgotten only after the write succeeded.
void FirstLoading::WhetherFormatSaveData(bool whether) {
    if (!whether && engine::FileSystem::Exists(saveXmlPath)) return;
    if (!SaveRepair::WriteSave(saveXmlPath, saveXmlContent)) {
        engine::Debug::Log("boot: writing the default save to " + saveXmlPath + " failed");
        return;
    }
    ForgetChosenShip();
}

void FirstLoading::ForgetChosenShip() { engine::PlayerPrefs::DeleteKey("PlayerPath"); }

void FirstLoading::ForgetChosenShipUnlessOwned() {
    if (!engine::PlayerPrefs::HasKey("PlayerPath")) return;
    const std::optional<int> index = NumberText::TwoDigitsAt(engine::PlayerPrefs::GetString("PlayerPath"), 19);
    // Read into a local copy because Awake has not filled the member shopData yet at this point.
    ShopData saved;
    // The range is checked before the entry is read: with five entries, index 5 fails here and the
    // choice is dropped. An unreadable index or save drops it too.
    if (index && saved.ReadSaveByXml(saveXmlPath) && static_cast<std::size_t>(*index) < saved.shopItemState.size() &&
        saved.shopItemState[static_cast<std::size_t>(*index)] == 1) {
        return;
    }
    ForgetChosenShip();
}

void FirstLoading::ResetInterstitialADCount() {
    if (!shopData.UpdateSaveByXml(saveXmlPath, "InterstitialADCounter", "0")) {
        engine::Debug::Log("boot: the full-screen ad counter in " + saveXmlPath + " was not reset");
    }
}

void FirstLoading::Start() {
    ResetInterstitialADCount();
    IsDone = true;
    if (engine::Slider* slider = loadingSlider.Get()) {
        slider->SetMaxValue(100);
    } else {
        engine::Debug::Log("boot: FirstLoading has no loadingSlider; the bar stays still");
    }
    if (engine::Text* label = loadingNumberText.Get()) {
        label->text = "0";
    } else {
        engine::Debug::Log("boot: FirstLoading has no loadingNumberText; no percentage is shown");
    }
    if (engine::SceneManager::ActiveSceneName() != currentSceneName) {
        engine::Debug::Log("boot: the active scene is not '" + currentSceneName + "'; nothing is loaded");
        // async stays null on this path, so ShowLoadingNumber returns at once.
        return;
    }
    async = engine::SceneManager::LoadSceneAsync(next_Level);
    // Keeps the loaded scene from taking over before the bar has caught up.
    async->allowSceneActivation = false;
}

void FirstLoading::ShowLoadingNumber() {
    if (!IsDone || !async || async->isDone()) return;
    temProgress = LoadingProgress::Smooth(temProgress, async->progress(), engine::Time::deltaTime());
    const float shown = LoadingProgress::Shown(temProgress);
    engine::Text* label = loadingNumberText.Get();
    engine::Slider* slider = loadingSlider.Get();
    if (label) LoadingProgress::ShowPercent(*label, shown);
    // The share is turned into the slider's 0 to 100 range, so 0.42 becomes 42.
    if (slider) slider->SetValue(shown * 100);
    if (shown >= ActivationShare) {
        // Set to full by hand, because with an ActivationShare below 1 the smoothed value may not
        // get there before the scene changes.
        if (label) label->text = "100%";
        if (slider) slider->SetValue(100);
        async->allowSceneActivation = true;
    }
}

void FirstLoading::SaveXMLData() { saveXmlContent = std::string(SaveDefaults::Content); }
