// The harbour menu's buttons, labels, chosen ship and menu ads.
#include "game/screens/StartGameUI.h"

#include <algorithm>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/components/FloatOnSea.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/data/NumberText.h"
#include "game/effects/ModelLength.h"
#include "game/screens/Haptics.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/RewardRouter.h"
#include "game/screens/ShopUIManager.h"
#include "game/screens/TipsNotSaved.h"

namespace {

// Looked up on every call instead of being cached, and null when the scene has no controller.
// Callers test the result, so the menu keeps working without sound or ads.
MusicAndSoundController* Sound() { return MusicAndSoundController::Instance; }
AddGoogleAdMob* Ads() { return AddGoogleAdMob::Instance; }

void Click() {
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
}

void OpenTips() {
    if (MusicAndSoundController* sound = Sound()) sound->PlayerOpenTipsSound();
}

}  // namespace

// Ties each text name to a member, so a C++ member can be renamed without changing the name it is
// registered under. The strings themselves are what outside data and by-name calls depend on.
void StartGameUI::DeclareFields(engine::FieldTable<StartGameUI>& f) {
    f.Field("rankingButton", &StartGameUI::rankingButton)
        .Field("shopButton", &StartGameUI::shopButton)
        .Field("optionButton", &StartGameUI::optionButton)
        .Field("giftButton", &StartGameUI::giftButton)
        .Field("startGameButton", &StartGameUI::startGameButton)
        .Field("goldCount", &StartGameUI::goldCount)
        .Field("highCount", &StartGameUI::highCount)
        .Field("shopUI", &StartGameUI::shopUI)
        .Field("chosenPlayer", &StartGameUI::chosenPlayer)
        .Field("fullSizeUpTo", &StartGameUI::fullSizeUpTo)
        .Field("growthBeyond", &StartGameUI::growthBeyond)
        .Field("ui_OptionGo", &StartGameUI::ui_OptionGo)
        .Field("optionCloseButton", &StartGameUI::optionCloseButton)
        .Field("musicOnButton", &StartGameUI::musicOnButton)
        .Field("musicOffButton", &StartGameUI::musicOffButton)
        .Field("soundOnButton", &StartGameUI::soundOnButton)
        .Field("soundOffButton", &StartGameUI::soundOffButton)
        .Field("vibrationOnButton", &StartGameUI::vibrationOnButton)
        .Field("vibrationOffButton", &StartGameUI::vibrationOffButton)
        .Field("googleLoginButton", &StartGameUI::googleLoginButton)
        .Field("languageButton", &StartGameUI::languageButton)
        .Field("evaluateButton", &StartGameUI::evaluateButton)
        .Field("aboutButton", &StartGameUI::aboutButton)
        .Field("rankingPanel", &StartGameUI::rankingPanel)
        .Field("aboutPanel", &StartGameUI::aboutPanel)
        .Field("dailyRewardTotalNodeGo", &StartGameUI::dailyRewardTotalNodeGo)
        .Field("buttonGridUp", &StartGameUI::buttonGridUp)
        .Field("ADButtonEnter", &StartGameUI::ADButtonEnter)
        .Field("ADTips", &StartGameUI::ADTips)
        .Field("ADTipsCloseButton", &StartGameUI::ADTipsCloseButton)
        .Field("ADButton", &StartGameUI::ADButton)
        .Field("GetRewardFx", &StartGameUI::GetRewardFx)
        .Field("currentDayADWatchNumber", &StartGameUI::currentDayADWatchNumber)
        .Field("text_ADWatchNumber", &StartGameUI::text_ADWatchNumber)
        .Field("temRota", &StartGameUI::temRota);
    // The shop calls these back by name when it returns or a ship is chosen.
    f.Method("ResetUI", &StartGameUI::ResetUI)
        .Method("ResetItemModelAndChosenPlayer", &StartGameUI::ResetItemModelAndChosenPlayer)
        .Method("ResetChosePlayerRotation", &StartGameUI::ResetChosePlayerRotation);
}

// Prepares the menu in dependency order. The reward handler is registered first, both paths are
// filled before anything reads through them, and the catalogue is parsed before a default ship is
// taken from it. The ship model comes last because it is built from the PlayerPath preference
// settled just before.
void StartGameUI::Awake() {
    Instance = this;
    RewardRouter::Of(*this).Serve(RewardRouter::Asker::Menu, *this, nullptr, [this] { ADWatchIsDone(); });
    saveXmlPath = engine::DataFolder::Path() + "/SaveData.xml";
    itemXmlPath = engine::Resources::LoadText(std::string(ShopData::CatalogueResource)).value_or("");
    shopData = ShopData();
    shopData.ReadItemByXml(itemXmlPath);
    ResetUI();
    // Only a missing preference is filled in, with the first catalogue ship, so a choice made
    // earlier survives every restart. With an empty catalogue the key stays unset, and front() is
    // not reached on an empty list.
    if (!engine::PlayerPrefs::HasKey("PlayerPath")) {
        if (shopData.shopItemList.empty()) {
            engine::Debug::Log("menu: the ship catalogue is empty; no ship is chosen and the holder stays empty");
        } else {
            engine::PlayerPrefs::SetString("PlayerPath", shopData.shopItemList.front().ModelAddress());
        }
    }
    ResetItemModelAndChosenPlayer();
    if (chosenPlayer) chosenPlayer->GetTransform().SetEulerAngles(temRota);
}

// Runs once the ship is in place: it readies the banner, starts loading the next scene, connects
// the buttons and puts every panel in its closed state.
void StartGameUI::Start() {
    if (AddGoogleAdMob* ads = Ads()) {
        // The banner is requested now but kept hidden. Opening the options or the shop shows it,
        // closing the options hides it again, and starting a game destroys it.
        ads->RequestBannerAD();
        ads->HideBannerAD();
    } else {
        engine::Debug::Log("menu: no ad manager in this scene; the menu shows no ads");
    }
    // The loading scene is fetched in the background while the player is in the menu, and
    // activation is held back until StartButton allows it. In a scene with another name async
    // stays empty, and StartButton then only logs that it cannot leave.
    if (engine::SceneManager::ActiveSceneName() == MenuSceneName) {
        async = engine::SceneManager::LoadSceneAsync(LoadingSceneName);
        async->allowSceneActivation = false;
    }

    Bind(rankingButton, "rankingButton", &StartGameUI::RankingButton);
    Bind(shopButton, "shopButton", &StartGameUI::ShopButton);
    Bind(optionButton, "optionButton", &StartGameUI::OptionButton);
    Bind(giftButton, "giftButton", &StartGameUI::GiftButton);
    Bind(startGameButton, "startGameButton", &StartGameUI::StartButton);
    Bind(optionCloseButton, "optionCloseButton", &StartGameUI::OptionCloseButton);
    // Both buttons of an on/off pair share one handler. It reads the current setting and flips it,
    // so it needs no word on which of the two was pressed; the sound and vibration pairs work the
    // same way.
    Bind(musicOnButton, "musicOnButton", &StartGameUI::MusicOn_OffButton);
    Bind(musicOffButton, "musicOffButton", &StartGameUI::MusicOn_OffButton);
    Bind(soundOnButton, "soundOnButton", &StartGameUI::SoundOn_OffButton);
    Bind(soundOffButton, "soundOffButton", &StartGameUI::SoundOn_OffButton);
    Bind(vibrationOnButton, "vibrationOnButton", &StartGameUI::VibrationOn_OffButton);
    Bind(vibrationOffButton, "vibrationOffButton", &StartGameUI::VibrationOn_OffButton);
    Bind(googleLoginButton, "googleLoginButton", &StartGameUI::GoogleLoginButton);
    Bind(languageButton, "languageButton", &StartGameUI::LanguageButton);
    Bind(evaluateButton, "evaluateButton", &StartGameUI::EvaluateButton);
    Bind(aboutButton, "aboutButton", &StartGameUI::AboutButton);
    Bind(ADButtonEnter, "ADButtonEnter", &StartGameUI::ADTipsButtonEnter);
    Bind(ADTipsCloseButton, "ADTipsCloseButton", &StartGameUI::ADTipsButtonCloseButton);
    Bind(ADButton, "ADButton", &StartGameUI::ADTipsADButton);

    SetShown(languageButton.Get(), false);
    // Rating and signing in need the device's store and player accounts.
    SetShown(evaluateButton.Get(), engine::Device::Offers(engine::DeviceService::Store));
    SetShown(googleLoginButton.Get(), engine::Device::Offers(engine::DeviceService::Accounts));
    ResetMusicAndSoundUI();
    SetShown(ui_OptionGo, false);
    SetShown(shopUI, false);
    SetShown(ADTips, false);
    shopData.ReadSaveByXml(saveXmlPath);
}

// Connects a button to a member function; the name serves only the log line for an unset button.
// The listener keeps a plain pointer to this menu, so it must not be invoked after the menu is
// destroyed. Binding a button twice would add a second listener, and a toggle would then flip
// twice on one press.
void StartGameUI::Bind(const engine::Ref<engine::Button>& button, const char* name, void (StartGameUI::*handler)()) {
    if (engine::Button* b = button.Get()) {
        b->onClick.AddListener([this, handler] { (this->*handler)(); });
    } else {
        engine::Debug::Log(std::string("menu: ") + name + " is not set; it does nothing");
    }
}

void StartGameUI::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Switches the whole scene object that carries the component, not just the component, so a hidden
// button takes its picture and label with it. Null is accepted, which lets callers pass an unset
// reference straight through.
void StartGameUI::SetShown(engine::Behaviour* component, bool shown) {
    if (component) component->GetSceneObject().SetActive(shown);
}

// The labels are filled from the save file, not from figures held in memory. Code that has changed
// the file, or failed to, can call this to bring the display back in line with what is stored.
void StartGameUI::ResetUI() {
    shopData.ReadSaveByXml(saveXmlPath);
    if (goldCount) goldCount->text = std::to_string(shopData.goldCount);
    if (highCount) highCount->text = std::to_string(shopData.hightCount);
}

// Shows one button of each on/off pair and hides the other, according to the current settings.
// Vibration is handled before the controller check, so its switch is right even when the method
// returns early.
void StartGameUI::ResetMusicAndSoundUI() {
    // The vibration switch is a preference and needs no sound controller.
    const bool vibrationOn = Haptics::VibrationOnOff();
    SetShown(vibrationOnButton.Get(), vibrationOn);
    SetShown(vibrationOffButton.Get(), !vibrationOn);
    MusicAndSoundController* sound = Sound();
    if (!sound) {
        engine::Debug::Log("menu: no music and sound controller; the switches show their editor state");
        return;
    }
    const bool musicOn = sound->MusicOnOff();
    SetShown(musicOnButton.Get(), musicOn);
    SetShown(musicOffButton.Get(), !musicOn);
    const bool soundOn = sound->SoundOnOff();
    SetShown(soundOnButton.Get(), soundOn);
    SetShown(soundOffButton.Get(), !soundOn);
}

// Replaces the model under the holder with the ship named in PlayerPath, then scales it so that
// long hulls do not outgrow the view. It runs at startup and can also be called by name after
// another ship is chosen.
void StartGameUI::ResetItemModelAndChosenPlayer() {
    engine::SceneObject* holder = chosenPlayer.Get();
    if (!holder) {
        engine::Debug::Log("menu: chosenPlayer is not set; no ship model is shown");
        return;
    }
    engine::Transform& holderTransform = holder->GetTransform();
    // The child list is copied first, so destroying children cannot disturb the loop that walks
    // them.
    const std::vector<engine::Transform*> old = holderTransform.Children();
    for (engine::Transform* child : old) GetScene().Destroy(&child->Owner());

    const std::string path = engine::PlayerPrefs::GetString("PlayerPath");
    engine::SceneObject* model = engine::SceneBuilder::Instantiate(path, &holderTransform);
    // The old model has already been given up by now, so a path that cannot be instantiated leaves
    // the holder without a ship.
    if (!model) return;
    engine::Transform& t = model->GetTransform();
    // The first child is centred on the model's root and set to scale 1 before measuring. An
    // offset or scale stored in the ship's own template then affects neither its place nor the
    // measured length.
    engine::Transform* first = t.GetChild(0);
    if (first) first->SetLocalPosition({0, 0, 0});
    t.SetPosition(holderTransform.Position());
    t.SetRotation(holderTransform.Rotation());
    if (first) first->SetLocalScale({1, 1, 1});
    std::vector<engine::MeshRenderer*> meshes;
    const float length = ModelLength(t, meshes);
    const float scale = AnchoredScale(length, fullSizeUpTo, growthBeyond);
    t.SetLocalScale({scale, scale, scale});
    // The hull lies along the water from bow to stern as shown.
    if (auto* floating = holder->GetComponent<engine::FloatOnSea>()) floating->length = length * scale;
    ResetChosePlayerRotation();
}

// Gives the scale for a ship of this length. Up to fullSizeUpTo it is 1; beyond that only the
// growthBeyond share of the extra length is shown. With length 30, fullSizeUpTo 20 and
// growthBeyond 0.5, the shown length is 20 + 10 * 0.5 = 25 and the scale 25 / 30, about 0.83.
// Longer ships thus still look longer, unless growthBeyond is 0.
float StartGameUI::AnchoredScale(float length, float fullSizeUpTo, float growthBeyond) {
    // A limit of zero or less turns the shrinking off. The negated comparisons also send NaN to
    // scale 1, and past this line length is above zero, so the division below is sound.
    if (!(fullSizeUpTo > 0) || !(length > fullSizeUpTo)) return 1.0f;
    const float shown = fullSizeUpTo + (length - fullSizeUpTo) * std::clamp(growthBeyond, 0.0f, 1.0f);
    return shown / length;
}

void StartGameUI::ResetChosePlayerRotation() {
    if (chosenPlayer) chosenPlayer->GetTransform().SetEulerAngles(temRota);
}

// Shows or hides the menu's main controls together, so that an open panel has the screen to
// itself. The best score is hidden through its parent box, which takes the frame along with the
// number.
void StartGameUI::ShowDownUIButton(bool isShow) {
    SetShown(startGameButton.Get(), isShow);
    SetShown(shopButton.Get(), isShow);
    SetShown(buttonGridUp, isShow);
    if (engine::Text* best = highCount.Get()) {
        if (engine::SceneObject* box = best->GetSceneObject().Parent()) box->SetActive(isShow);
    }
    if (isShow) {
        // The count is read again because the copy in memory may be older than the file. The ad
        // button returns only while at least one video is left for the day.
        shopData.ReadSaveByXml(saveXmlPath);
        SetShown(ADButtonEnter.Get(), shopData.currentDayADWatchCounter >= 1);
    } else {
        SetShown(ADButtonEnter.Get(), false);
    }
}

// Here the caller decides whether the ad button belongs on screen; the saved count fills the label
// but does not affect visibility, unlike in ShowDownUIButton.
void StartGameUI::StartADButtonEnterSetActive(bool isShow) {
    if (isShow) {
        SetShown(ADButtonEnter.Get(), true);
        shopData.ReadSaveByXml(saveXmlPath);
        ShowWatchedAds(shopData.currentDayADWatchCounter);
    } else {
        SetShown(ADButtonEnter.Get(), false);
    }
}

// The save holds the videos still left, while the label shows those already watched, hence the
// subtraction. A remaining count equal to AdsPerDay reads 0/3, and one less reads 1/3.
void StartGameUI::ShowWatchedAds(std::int32_t remaining) {
    if (text_ADWatchNumber) text_ADWatchNumber->text = std::to_string(AdsPerDay - remaining) + "/3";
}

// Reads a ship index from two digits at a fixed place in the path, so the folder part in front of
// them must keep its length. Digits 07 there give 7. The fallback 0 is also a possible real index,
// so only the log tells the two cases apart.
std::int32_t StartGameUI::StringIndexConvert(const std::string& chooseShipPath) const {
    if (std::optional<int> index = NumberText::TwoDigitsAt(chooseShipPath, 19)) return *index;
    engine::Debug::Log("menu: \"" + chooseShipPath + "\" has no ship index at characters 19 and 20; index 0 is used");
    return 0;
}

void StartGameUI::ADWatchIsDone() {
    // A video the sign-in asked for that can no longer double a claim (its
    // panel closed or its claim already under way) is still paid: here,
    // where the player sees the gold, as the menu's own video would be.
    RewardRouter& rewards = RewardRouter::Of(*this);
    // Who asked is read before the reward is taken, so the answer describes the request as it
    // stood. If Take refuses, nothing is paid, which keeps one reward from being credited here
    // without a claim on it.
    const bool leftOver = rewards.AskedBy(RewardRouter::Asker::DailyReward);
    if (!rewards.Take(RewardRouter::Asker::Menu)) return;
    if (leftOver) {
        CreditLeftOverVideo();
        return;
    }
    addGoldNumberCoroutine = StartRoutine(AddGoldNumber());
}

// Pays a video that was not asked for from this menu. The gold is added to a fresh read of the
// save, and the day's video count is left alone, unlike in AddGoldNumber. A save holding 250 gold
// becomes 350.
void StartGameUI::CreditLeftOverVideo() {
    ShopData saved;
    // -1 marks a save that could not be read. The test below then stops before the write, so a
    // total built on unread data never replaces the stored gold.
    const std::int32_t gold = saved.ReadSaveByXml(saveXmlPath) ? ShopData::AddGold(saved.goldCount, AdRewardGold) : -1;
    if (gold < 0 || !shopData.UpdateSaveByXml(saveXmlPath, "GoldCount", std::to_string(gold))) {
        engine::Debug::Log("menu: the 100 gold of a video watched for the sign-in could not be saved");
        ResetUI();
        TipsNotSaved::Show();
        return;
    }
    engine::Debug::Log("menu: a video watched for the sign-in came after its claim; its 100 gold are credited here");
    PlayRewardFx();
    ResetUI();
}

void StartGameUI::PlayRewardFx() {
    if (GetRewardFx) {
        GetRewardFx->GetSceneObject().SetActive(true);
        GetRewardFx->Play();
    }
}

engine::Routine StartGameUI::AddGoldNumber() {
    // The gold and the used video go into the save at once, in one write;
    // the 1.2 seconds after it only show them.
    ShopData saved;
    if (!saved.ReadSaveByXml(saveXmlPath)) {
        engine::Debug::Log("menu: the save did not read; the video's 100 gold are not added");
        co_return;
    }
    const std::int32_t gold = ShopData::AddGold(saved.goldCount, AdRewardGold);
    // One video is used up and the count stops at zero: 3 becomes 2, and 0 stays 0.
    const std::int32_t left = std::max(0, saved.currentDayADWatchCounter - 1);
    // Gold and count travel in the same update so that they cannot drift apart, with gold paid for
    // a video that still counts as unwatched. On failure the labels are reloaded from the file,
    // the player is told, and no reward effect plays.
    if (!shopData.UpdateSaveByXml(saveXmlPath, {{"GoldCount", std::to_string(gold)},
                                                {"CurrentDayADWatchCounter", std::to_string(left)}})) {
        engine::Debug::Log("menu: the video's 100 gold could not be saved");
        ResetUI();
        TipsNotSaved::Show();
        co_return;
    }
    // The figures were worked out from a separate copy, so the menu's own data is brought level
    // here. EndVideoGold relies on this count to decide whether the ad button stays.
    shopData.goldCount = gold;
    shopData.currentDayADWatchCounter = left;
    PlayRewardFx();
    if (goldCount) goldCount->text = std::to_string(gold);
    ShowWatchedAds(left);
    // Marks the stretch in which the reward is on display. ShopButton checks it to finish the
    // display early.
    showingVideoGold_ = true;

    co_await engine::WaitForSeconds(1.2f);

    EndVideoGold();
}

// Closes the reward display, either when the wait runs out or when the shop is opened during it.
// The ad button goes once no video is left; the count is tested before ResetUI reads the save
// again.
void StartGameUI::EndVideoGold() {
    showingVideoGold_ = false;
    SetShown(ADTips, false);
    if (shopData.currentDayADWatchCounter <= 0) SetShown(ADButtonEnter.Get(), false);
    ResetUI();
}

void StartGameUI::RankingButton() {
    Click();
    engine::Debug::Log("排行榜按钮被点击！");
    SetShown(rankingPanel, true);
}

// Hands the screen from the menu to the shop. The reward display is finished while the menu is
// still active, and the shop's gold label is refreshed because the total may have changed since it
// was last shown.
void StartGameUI::ShopButton() {
    Click();
    // Hiding the menu ends the video's 1.2 s on screen; its gold is saved
    // already, so only what it shows is finished here.
    if (showingVideoGold_) EndVideoGold();
    GetSceneObject().SetActive(false);
    SetShown(shopUI, true);
    if (ShopUIManager* shop = ShopUIManager::Instance) {
        shop->ResetUIGold();
    } else {
        engine::Debug::Log("menu: no shop in this scene; its gold is not refreshed");
    }
    if (AddGoogleAdMob* ads = Ads()) ads->ShowBannerAD();
}

void StartGameUI::OptionButton() {
    OpenTips();
    engine::Debug::Log("设置按钮被点击！");
    SetShown(ui_OptionGo, true);
    if (AddGoogleAdMob* ads = Ads()) ads->ShowBannerAD();
    ShowDownUIButton(false);
}

void StartGameUI::GiftButton() {
    Click();
    engine::Debug::Log("签到/活动按钮被点击！");
    SetShown(dailyRewardTotalNodeGo, true);
    ShowDownUIButton(false);
    // Raised last, so listeners find the panel already visible and the menu buttons already
    // hidden.
    onGiftPanelShown.Invoke();
}

void StartGameUI::StartButton() {
    Click();
    engine::Debug::Log("游戏开始!");
    // A reward that came this very frame is paid before the harbour goes.
    RewardRouter::Of(*this).PayWaiting();
    // Stored before activation is allowed, so the name of the battle scene is in place by the time
    // the loading scene takes over.
    engine::PlayerPrefs::SetString("NextSceneName", BattleSceneName);
    if (async) {
        async->allowSceneActivation = true;
    } else {
        engine::Debug::Log("menu: no loading screen is waiting (this scene is not GameStart); start does not leave");
    }
    if (AddGoogleAdMob* ads = Ads()) ads->DestroyBannerAD();
}

void StartGameUI::OptionCloseButton() {
    Click();
    engine::Debug::Log("设置按钮被关闭！");
    SetShown(ui_OptionGo, false);
    if (AddGoogleAdMob* ads = Ads()) ads->HideBannerAD();
    ShowDownUIButton(true);
}

// The stored value runs opposite to what its name suggests: 0 means music on and 1 means off. Each
// branch changes the buttons, the controller and the save together, so the choice holds now and
// after a restart. The controller's flag is set before playback is stopped or started.
void StartGameUI::MusicOn_OffButton() {
    MusicAndSoundController* sound = Sound();
    if (!sound) {
        engine::Debug::Log("menu: no music and sound controller; the music switch does nothing");
        return;
    }
    if (sound->MusicOnOff()) {
        SetShown(musicOffButton.Get(), true);
        SetShown(musicOnButton.Get(), false);
        sound->musicOnOff = 1;
        shopData.UpdateSaveByXml(saveXmlPath, "MusicOnOff", "1");
        sound->StopStartGameBackgrounMusic();
    } else {
        SetShown(musicOnButton.Get(), true);
        SetShown(musicOffButton.Get(), false);
        sound->musicOnOff = 0;
        shopData.UpdateSaveByXml(saveXmlPath, "MusicOnOff", "0");
        sound->PlayStartGameBackgrounMusic();
    }
}

// Uses the same reversed values as the music switch, 0 for on and 1 for off, but has no playback
// to start or stop.
void StartGameUI::SoundOn_OffButton() {
    MusicAndSoundController* sound = Sound();
    if (!sound) {
        engine::Debug::Log("menu: no music and sound controller; the sound switch does nothing");
        return;
    }
    if (sound->SoundOnOff()) {
        SetShown(soundOffButton.Get(), true);
        SetShown(soundOnButton.Get(), false);
        sound->soundOnOff = 1;
        shopData.UpdateSaveByXml(saveXmlPath, "SoundOnOff", "1");
    } else {
        SetShown(soundOnButton.Get(), true);
        SetShown(soundOffButton.Get(), false);
        sound->soundOnOff = 0;
        shopData.UpdateSaveByXml(saveXmlPath, "SoundOnOff", "0");
    }
    engine::Debug::Log(std::to_string(sound->soundOnOff));
}

void StartGameUI::VibrationOn_OffButton() {
    // The new setting is stored first and the buttons are then redrawn by reading it back, so they
    // show what was kept. Unlike music and sound, it does not go through the XML save.
    Haptics::SetVibrationOnOff(!Haptics::VibrationOnOff());
    ResetMusicAndSoundUI();
    Click();
}

void StartGameUI::GoogleLoginButton() {
    Click();
    engine::Debug::Log("谷歌登陆！");
}

void StartGameUI::LanguageButton() {
    Click();
    engine::Debug::Log("语言选择！");
}

void StartGameUI::EvaluateButton() {
    Click();
    engine::Debug::Log("评价按钮！");
}

void StartGameUI::AboutButton() {
    Click();
    engine::Debug::Log("关于我们！");
    SetShown(aboutPanel, true);
}

// Fills in the watched count before the panel appears, so an outdated number is never on screen.
void StartGameUI::ADTipsButtonEnter() {
    OpenTips();
    // The count as saved, whichever way the menu started (a first day or
    // after the seventh claim the sign-in does not set it).
    shopData.ReadSaveByXml(saveXmlPath);
    ShowWatchedAds(shopData.currentDayADWatchCounter);
    SetShown(ADTips, true);
}

void StartGameUI::ADTipsButtonCloseButton() {
    Click();
    SetShown(ADTips, false);
}

void StartGameUI::ADTipsADButton() {
    Click();
    // The menu is recorded as the asker before the video is shown, so that a finished video can be
    // matched to it and paid through ADWatchIsDone. The panel stays open meanwhile; EndVideoGold
    // closes it after the reward has been displayed.
    RewardRouter::Of(*this).Ask(RewardRouter::Asker::Menu);
    if (AddGoogleAdMob* ads = Ads()) ads->ShowRewardedAD();
}
