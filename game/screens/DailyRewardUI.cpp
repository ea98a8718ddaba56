// The seven-day sign-in panel: when it opens, what each day pays, and what
// the save keeps of it.
#include "game/screens/DailyRewardUI.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/data/NumberText.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/RewardRouter.h"
#include "game/screens/ShopItemUI.h"
#include "game/screens/ShopUIManager.h"
#include "game/screens/StartGameUI.h"
#include "game/screens/TipsNotSaved.h"

namespace {

// Awake loads the catalogue and the save, and Start decides from the saved count and date whether
// a reward is due. A claim runs through DelayClose, which writes the save first and only then
// shows the reward and moves the count on, so a failed write gives nothing. currentSignInNumber
// counts the days claimed and is therefore also the zero-based index of the day due.
// isShowthisTips marks an open claim, claiming_ one being settled, and showingClaimed_ the view
// reopened from the gift.
MusicAndSoundController* Sound() { return MusicAndSoundController::Instance; }
AddGoogleAdMob* Ads() { return AddGoogleAdMob::Instance; }
StartGameUI* Menu() { return StartGameUI::Instance; }

void Click() {
    if (MusicAndSoundController* sound = Sound()) sound->PlayClickButtonSound();
}

// An index of -1 or past the end gives null, just as an empty entry does, so callers need only one
// test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace

void DailyRewardUI::DeclareFields(engine::FieldTable<DailyRewardUI>& f) {
    f.Field("rewardGoldNumber_01", &DailyRewardUI::rewardGoldNumber_01)
        .Field("rewardGoldNumber_02", &DailyRewardUI::rewardGoldNumber_02)
        .Field("rewardShipPath_03", &DailyRewardUI::rewardShipPath_03)
        .Field("rewardGoldNumber_04", &DailyRewardUI::rewardGoldNumber_04)
        .Field("rewardGoldNumber_05", &DailyRewardUI::rewardGoldNumber_05)
        .Field("rewardGoldNumber_06", &DailyRewardUI::rewardGoldNumber_06)
        .Field("rewardGoldNumber_07", &DailyRewardUI::rewardGoldNumber_07)
        .Field("rewardShipPath_07", &DailyRewardUI::rewardShipPath_07)
        .Field("getGoldRewardFX", &DailyRewardUI::getGoldRewardFX)
        .Field("CurrentRewardStarParticle", &DailyRewardUI::CurrentRewardStarParticle)
        .Field("totalNodeGo", &DailyRewardUI::totalNodeGo)
        .Field("getOKButton", &DailyRewardUI::getOKButton)
        .Field("getADButton", &DailyRewardUI::getADButton)
        .Field("ui_TipsGet", &DailyRewardUI::ui_TipsGet)
        .Field("get_ItemGo", &DailyRewardUI::get_ItemGo)
        .Field("get_ItemName", &DailyRewardUI::get_ItemName)
        .Field("tipsGetOKButton", &DailyRewardUI::tipsGetOKButton)
        .Field("rewardOKButton", &DailyRewardUI::rewardOKButton)
        .Field("itemScrollPanelGo", &DailyRewardUI::itemScrollPanelGo)
        .Field("rewardGoldTextArray", &DailyRewardUI::rewardGoldTextArray)
        .Field("rightIconArray", &DailyRewardUI::rightIconArray)
        .Field("rewardStateArray", &DailyRewardUI::rewardStateArray)
        .Field("textADx2Array", &DailyRewardUI::textADx2Array)
        .Field("rewardIconGoArray", &DailyRewardUI::rewardIconGoArray)
        .Field("IsShowDailyRewardUI", &DailyRewardUI::IsShowDailyRewardUI)
        .Field("comeBackTomorrowGo", &DailyRewardUI::comeBackTomorrowGo)
        .Field("giftBadge", &DailyRewardUI::giftBadge)
        .Field("currentSignInNumber", &DailyRewardUI::currentSignInNumber)
        .Field("isShowthisTips", &DailyRewardUI::isShowthisTips);
    f.Method("GetOKButton", &DailyRewardUI::GetOKButton)
        .Method("GetADButton", &DailyRewardUI::GetADButton)
        .Method("RewardShipTipsOKButton", &DailyRewardUI::RewardShipTipsOKButton);
}

// An empty reference is passed over, so a part of the panel may be left unset.
void DailyRewardUI::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Switches the component's whole object, not just the component.
void DailyRewardUI::SetShown(engine::Behaviour* component, bool shown) {
    if (component) component->GetSceneObject().SetActive(shown);
}

void DailyRewardUI::Awake() {
    m_Transform = &GetTransform();
    // The router gets two callbacks: one tells whether this panel can take a reward now, the other
    // runs when a video has paid.
    RewardRouter::Of(*this).Serve(RewardRouter::Asker::DailyReward, *this, [this] { return TakesRewards(); },
                                  [this] { ADWatchIsDone(); });
    saveXmlPath = engine::DataFolder::Path() + "/SaveData.xml";
    // Despite its name this holds the catalogue's text, not a path; it is empty when the resource
    // cannot be loaded.
    itemXmlPath = engine::Resources::LoadText(std::string(ShopData::CatalogueResource)).value_or("");
    shopData = ShopData();
    shopData.ReadItemByXml(itemXmlPath);
    shopData.ReadSaveByXml(saveXmlPath);
    UpdateRewardGoldNumberText();
}

// The saved count picks the case: 0 opens the panel for day 1, Days or more keeps it closed, and a
// count between opens it only if the last claim has another date than today.
void DailyRewardUI::Start() {
    int saved = shopData.signInNumber;
    if (saved < 0) {
        engine::Debug::Log("sign-in: the save counts " + std::to_string(saved) + " claims; the sign-in starts again at day 1");
        saved = 0;
    }
    const engine::LocalDateTime now = engine::DeviceClock::Now();
    if (saved == 0) {
        // With nothing claimed there is no earlier date to compare, so today stands in for it.
        today = now;
        lastTimeDay = now;
        currentSignInNumber = 0;
        OpenPanel();
    } else if (saved > Days - 1) {
        // All the days are claimed, so the date no longer matters; the gift can still open the
        // view of the ticks.
        today = now;
        lastTimeDay = engine::LocalDateTime{shopData.signInTimeYear, shopData.signInTimeMonth, shopData.signInTimeDay};
        currentSignInNumber = saved;
        ClosePanel();
    } else {
        today = now;
        lastTimeDay = engine::LocalDateTime{shopData.signInTimeYear, shopData.signInTimeMonth, shopData.signInTimeDay};
        currentSignInNumber = saved;
        // Only a difference in date counts, not how long ago the claim was: days missed in between
        // do not set the count back.
        if (IsOneDay(lastTimeDay, today)) {
            ClosePanel();
            shopData.ReadSaveByXml(saveXmlPath);
            // On a day already claimed the allowances are not renewed, so the menu's ad button
            // shows only while watches remain.
            if (StartGameUI* menu = Menu()) menu->StartADButtonEnterSetActive(shopData.currentDayADWatchCounter > 0);
        } else {
            OpenPanel();
            // Two days claimed means day 3 is due, which pays a ship and no gold, so there is
            // nothing to double.
            if (saved == 2) SetShown(getADButton.Get(), false);
            // The day's two allowances come back together, in one write.
            shopData.UpdateSaveByXml(saveXmlPath, {{"RewardADCounter", "5"}, {"CurrentDayADWatchCounter", "3"}});
            if (StartGameUI* menu = Menu()) menu->StartADButtonEnterSetActive(true);
        }
    }

    // The panel the gift reopens has nothing to claim once today's reward
    // is taken: one claim per calendar day.
    if (StartGameUI* menu = Menu()) {
        // The listener is kept by the menu, which may outlast this panel, so it holds a reference
        // and tests it before the call.
        engine::Ref<DailyRewardUI> self(this);
        menu->onGiftPanelShown.AddListener([self] {
            if (DailyRewardUI* daily = self.Get()) daily->ShowFromGift();
        });
    }
    if (getOKButton) getOKButton->onClick.AddListener([this] { GetOKButton(); });
    if (getADButton) getADButton->onClick.AddListener([this] { GetADButton(); });
    if (rewardOKButton) rewardOKButton->onClick.AddListener([this] { RewardShipTipsOKButton(); });
    if (!getOKButton || !getADButton || !rewardOKButton) {
        engine::Debug::Log("sign-in: a button of the panel or of the new-ship panel is not set; it does nothing");
    }
    if (getOKButton) getOKButton->interactable = true;
    // The rewarded ad is requested here, ahead of time, because GetADButton only shows it.
    if (AddGoogleAdMob* ads = Ads()) {
        ads->RequestBannerAD();
        ads->RequestRewardedAD();
    } else {
        engine::Debug::Log("sign-in: no ad manager in this scene; the double reward cannot be watched");
    }
}

// Puts the panel in its claiming state. currentSignInNumber must be set before the call, since the
// ticks and the marker are drawn from it; isShowthisTips is what lets TakesRewards accept a
// video's reward.
void DailyRewardUI::OpenPanel() {
    SetShown(totalNodeGo, true);
    SetShown(comeBackTomorrowGo, false);
    showingClaimed_ = false;
    isShowthisTips = true;
    SetShown(giftBadge, true);
    if (StartGameUI* menu = Menu()) menu->ShowDownUIButton(false);
    RefreshGetRightIcon(currentSignInNumber);
    RefreshRewardDayNumberStateUI(currentSignInNumber);
    RefresADx2TextGo();
}

// Also used to leave the view ShowFromGift opens; showingClaimed_ is not touched here, so
// GetOKButton clears it before the call.
void DailyRewardUI::ClosePanel() {
    // Closed at the start: today's reward is taken, or all seven are.
    SetShown(giftBadge, false);
    SetShown(totalNodeGo, false);
    isShowthisTips = false;
    if (StartGameUI* menu = Menu()) menu->ShowDownUIButton(true);
}

// An open claim is left as it is. Otherwise the panel comes back for looking only: isShowthisTips
// stays false, so TakesRewards refuses a reward, and showingClaimed_ makes the OK button just
// close it.
void DailyRewardUI::ShowFromGift() {
    if (isShowthisTips) return;
    engine::Debug::Log("sign-in: today's reward is already taken; the panel shows the days claimed and pays nothing");
    showingClaimed_ = true;
    SetShown(totalNodeGo, true);
    SetShown(comeBackTomorrowGo, true);
    // The limit covers a save that counts more claims than there are days.
    RefreshGetRightIcon(std::min(currentSignInNumber, Days));
    for (const engine::Ref<engine::SceneObject>& marker : rewardStateArray) SetShown(marker, false);
    SetShown(CurrentRewardStarParticle.Get(), false);
    RefresADx2TextGo();
    SetShown(getADButton.Get(), false);
    // A finished claim leaves this button off, and here it is needed again to close the view.
    if (getOKButton) getOKButton->interactable = true;
}

// Compares the calendar date and ignores the time of day: 23:50 and 00:10 twenty minutes later are
// two different days.
bool DailyRewardUI::IsOneDay(const engine::LocalDateTime& lastTimeDay, const engine::LocalDateTime& today) {
    return lastTimeDay.year == today.year && lastTimeDay.month == today.month && lastTimeDay.day == today.day;
}

// The ticks all go off first, so a smaller number than last time leaves none behind. With 3 days
// claimed, entries 0 to 2 are lit.
void DailyRewardUI::RefreshGetRightIcon(int currentNumber) {
    for (const engine::Ref<engine::SceneObject>& tick : rightIconArray) SetShown(tick, false);
    for (int i = 0; i < currentNumber; ++i) {
        if (engine::SceneObject* tick = At(rightIconArray, i)) tick->SetActive(true);
    }
}

// The count of days claimed is used as the index of the day due: with 2 claimed, entry 2 marks day
// 3. Past the last entry no marker is lit.
void DailyRewardUI::RefreshRewardDayNumberStateUI(int currentNumber) {
    for (const engine::Ref<engine::SceneObject>& marker : rewardStateArray) SetShown(marker, false);
    if (engine::SceneObject* marker = At(rewardStateArray, currentNumber)) marker->SetActive(true);
    PlayOn(CurrentRewardStarParticle, currentNumber);
}

// Hides the double-reward labels; DelayClose lights the one it needs after a doubled claim.
void DailyRewardUI::RefresADx2TextGo() {
    for (const engine::Ref<engine::SceneObject>& label : textADx2Array) SetShown(label, false);
}

// The labels skip day 3, which pays no gold, so label 2 shows day 4. GoldSlotOfDay uses the same
// order for the double-reward labels.
void DailyRewardUI::UpdateRewardGoldNumberText() {
    const int amounts[GoldDays] = {rewardGoldNumber_01, rewardGoldNumber_02, rewardGoldNumber_04,
                                   rewardGoldNumber_05, rewardGoldNumber_06, rewardGoldNumber_07};
    for (int i = 0; i < GoldDays; ++i) {
        if (engine::Text* label = At(rewardGoldTextArray, i)) label->text = std::to_string(amounts[i]);
    }
}

// One effect is moved from icon to icon instead of each day having its own. The slot counts days
// from 0 with day 3 included, unlike the slots of GoldSlotOfDay. If the effect or the icon is
// missing, nothing moves.
void DailyRewardUI::PlayOn(const engine::Ref<engine::Animator>& effect, int slot) {
    engine::Animator* fx = effect.Get();
    engine::SceneObject* icon = At(rewardIconGoArray, slot);
    if (!fx || !icon) return;
    engine::Transform& t = fx->GetTransform();
    t.SetParent(&icon->GetTransform(), false);
    // Zeroed after the new parent is set, so the effect sits on this icon and keeps no offset from
    // the last one.
    t.SetLocalPosition({0, 0, 0});
    fx->GetSceneObject().SetActive(true);
    fx->Play();
}

// Days 1 and 2 give slots 0 and 1, and days 4 to 7 give 2 to 5. Day 3 gives -1, which At turns
// into no label.
int DailyRewardUI::GoldSlotOfDay(int day) {
    if (day == 1 || day == 2) return day - 1;
    if (day >= 4 && day <= 7) return day - 2;
    return -1;
}

// Days count from 1 here. Day 3 and numbers outside the week pay 0.
int DailyRewardUI::GoldOfDay(int day) const {
    switch (day) {
        case 1: return rewardGoldNumber_01;
        case 2: return rewardGoldNumber_02;
        case 4: return rewardGoldNumber_04;
        case 5: return rewardGoldNumber_05;
        case 6: return rewardGoldNumber_06;
        case 7: return rewardGoldNumber_07;
        default: return 0;
    }
}

// The button does two jobs: in the view reopened from the gift it only closes the panel, otherwise
// it starts the claim. The view is tested first so that no claim can start from it.
void DailyRewardUI::GetOKButton() {
    if (showingClaimed_) {
        Click();
        engine::Debug::Log("sign-in: the panel closes with nothing claimed");
        showingClaimed_ = false;
        ClosePanel();
        return;
    }
    // Pressed again (or by the back button) while a claim closes the panel:
    // today's claim is on its way, the next day's is not due.
    if (claiming_) return;
    if (getOKButton) getOKButton->interactable = false;
    Click();
    engine::Debug::Log("OK按钮 - 获取奖励，并关闭Tips");
    // A video watched for a claim that could not be saved still doubles it.
    delayCloseCoroutine = StartRoutine(DelayClose(videoWatched_ ? 2 : 1));
    // Hidden at the press; DelayClose hides it again at its end, which covers a claim started by a
    // video.
    if (AddGoogleAdMob* ads = Ads()) ads->HideBannerAD();
}

// Nothing is claimed at the press. The claim starts in ADWatchIsDone, once the video has paid.
void DailyRewardUI::GetADButton() {
    if (claiming_) return;
    Click();
    engine::Debug::Log("广告按钮 - 播放视频广告 ， 获取2倍奖励，并关闭Tips");
    // The router is asked before the video is shown, so it already knows who is waiting when the
    // reward comes.
    RewardRouter::Of(*this).Ask(RewardRouter::Asker::DailyReward);
    if (AddGoogleAdMob* ads = Ads()) ads->ShowRewardedAD();
}

// False while a claim is being settled and in the view reopened from the gift, where
// isShowthisTips is off.
bool DailyRewardUI::TakesRewards() const { return isShowthisTips && !claiming_; }

void DailyRewardUI::ADWatchIsDone() {
    // While a claim closes the panel its reward is settled; a video that
    // pays now is the menu's to credit (StartGameUI::ADWatchIsDone).
    if (!TakesRewards()) return;
    // The doubled claim starts only when the router hands the reward to this asker.
    if (RewardRouter::Of(*this).Take(RewardRouter::Asker::DailyReward)) delayCloseCoroutine = StartRoutine(DelayClose(2));
}

void DailyRewardUI::SetClaimButtonsLive(bool live) {
    if (getOKButton) getOKButton->interactable = live;
    if (getADButton) getADButton->interactable = live;
}

// Settles a claim in a fixed order: the save, then the ticks and effects, then the closing a
// second later. The multiple scales the gold alone, not the ship. claiming_ stays set until the
// panel is hidden, so neither a button nor a late video can start a second claim.
engine::Routine DailyRewardUI::DelayClose(int multiple) {
    claiming_ = true;
    SetClaimButtonsLive(false);
    // Taken before UpdateSignInSaveData moves the count on: with 2 days claimed this is day 3.
    const int day = currentSignInNumber + 1;
    if (!SaveClaim(day, multiple)) {
        engine::Debug::Log("sign-in: the claim of day " + std::to_string(day) + " could not be saved; nothing is given");
        // The count has not moved yet, so giving the buttons back lets the player try the same day
        // again.
        claiming_ = false;
        videoWatched_ = multiple >= 2;
        SetClaimButtonsLive(true);
        TipsNotSaved::Show();
        co_return;
    }
    // The claim is in the save now, so a doubling carried over from a failed try is used up.
    videoWatched_ = false;
    if (multiple >= 2) {
        if (engine::SceneObject* label = At(textADx2Array, GoldSlotOfDay(day))) label->SetActive(true);
    }
    // This tick and the effect in GivingReward both use the count from before the claim, so they
    // must come before UpdateSignInSaveData; after it they would land on the next day.
    if (engine::SceneObject* tick = At(rightIconArray, currentSignInNumber)) tick->SetActive(true);
    GivingReward(day);
    UpdateSignInSaveData(today);
    SetShown(giftBadge, false);

    co_await engine::WaitForSeconds(1.0f);

    SetShown(totalNodeGo, false);
    // From here on the gift opens the view of the days claimed instead of a claim.
    isShowthisTips = false;
    claiming_ = false;
    if (getADButton) getADButton->interactable = true;
    if (StartGameUI* menu = Menu()) menu->ShowDownUIButton(true);
    if (AddGoogleAdMob* ads = Ads()) ads->HideBannerAD();
}

// The template path carries the ship's catalogue index as two digits at position 19, so 07 means
// entry 7. Missing digits or an index past the catalogue give -1, without a log.
int DailyRewardUI::ShipIndexOf(const std::string& itemPath) const {
    const std::optional<int> k = NumberText::TwoDigitsAt(itemPath, 19);
    return k && *k < static_cast<int>(shopData.shopItemList.size()) ? *k : -1;
}

// Gathers the gold, the ship, the count and the date into one list, so the reward and the date
// that bars another claim today are written together. The totals start from a fresh read of the
// save, because shopData may be older than the last change to it.
bool DailyRewardUI::SaveClaim(int day, int multiple) {
    ShopData saved;
    // Without a readable save there is no total to add to, so the claim fails before anything is
    // written.
    if (!saved.ReadSaveByXml(saveXmlPath)) return false;
    ShopData::SaveChanges claim;
    // Day 3 pays only a ship, so the gold total is left out of the changes. The product is taken
    // in 64 bits, so doubling a large amount cannot overflow before AddGold receives it.
    if (day != 3) {
        claim.push_back({"GoldCount", std::to_string(ShopData::AddGold(
                                          saved.goldCount, static_cast<std::int64_t>(multiple) * GoldOfDay(day)))});
    }
    std::int32_t owned = saved.getShipNumber;
    // At most one of the two paths is set; on days other than 3 and 7 both are null and the loop
    // adds nothing.
    for (const std::string* path : {day == 3 ? &rewardShipPath_03 : nullptr, day == 7 ? &rewardShipPath_07 : nullptr}) {
        const int k = path ? ShipIndexOf(*path) : -1;
        if (k < 0) continue;
        // A ship the save owns already was counted when it came.
        if (static_cast<std::size_t>(k) < saved.shopItemState.size() && saved.shopItemState[static_cast<std::size_t>(k)] == 1)
            continue;
        // The save names a ship by its catalogue Id, not by its index k, and 1 is the state the
        // test above takes as owned.
        claim.push_back({"ID" + std::to_string(shopData.shopItemList[static_cast<std::size_t>(k)].Id()), "1"});
        owned += 1;
    }
    if (owned != saved.getShipNumber) claim.push_back({"GetShipNumber", std::to_string(owned)});
    // One more than the count in memory, which moves only after this write has succeeded.
    claim.push_back({"SignInNumber", std::to_string(currentSignInNumber + 1)});
    // The date is the one Start took, so a claim made after midnight still belongs to the day the
    // panel opened on.
    claim.push_back({"SignInTime_Year", std::to_string(today.year)});
    claim.push_back({"SignInTime_Month", std::to_string(today.month)});
    claim.push_back({"SignInTime_Day", std::to_string(today.day)});
    return shopData.UpdateSaveByXml(saveXmlPath, claim);
}

// Only shows the reward, since SaveClaim has stored it already. Day 3 brings a ship alone, day 7
// both gold and a ship, and the other days gold.
void DailyRewardUI::GivingReward(int days) {
    engine::Debug::Log("给与金币奖励");
    if (days == 3) {
        GetShip(rewardShipPath_03);
        return;
    }
    PlayOn(getGoldRewardFX, currentSignInNumber);
    GetGold();
    if (days == 7) GetShip(rewardShipPath_07);
}

// Adds nothing itself: the new total is read back from the save, and then the menu and the shop,
// where present, are told to reset their displays.
void DailyRewardUI::GetGold() {
    shopData.ReadSaveByXml(saveXmlPath);
    if (StartGameUI* menu = Menu()) menu->ResetUI();
    if (ShopUIManager* shop = ShopUIManager::Instance) shop->ResetUIGold();
}

// Reads the same digits as ShipIndexOf but logs when they are missing. It does not check the index
// against the catalogue; GetShip does.
std::int32_t DailyRewardUI::StringIndexConvert(const std::string& chooseShipPath) const {
    if (std::optional<int> index = NumberText::TwoDigitsAt(chooseShipPath, 19)) return *index;
    engine::Debug::Log("sign-in: \"" + chooseShipPath + "\" has no ship index at characters 19 and 20; no ship is given");
    return -1;
}

// The save already holds the ship by now; this shows its model and name in the new-ship panel and
// brings a running shop into line. A path without a usable index stops it before anything is
// shown.
void DailyRewardUI::GetShip(const std::string& itemPath) {
    const int k = StringIndexConvert(itemPath);
    if (k < 0 || k >= static_cast<int>(shopData.shopItemList.size())) {
        if (k >= 0) engine::Debug::Log("sign-in: the catalogue has no ship " + std::to_string(k) + "; no ship is given");
        return;
    }
    const ShopItem& ship = shopData.shopItemList[static_cast<std::size_t>(k)];

    if (engine::SceneObject* anchor = get_ItemGo.Get()) {
        engine::Transform& anchorTransform = anchor->GetTransform();
        // The loop walks a copy of the list, since destroying objects may change the anchor's own
        // children.
        const std::vector<engine::Transform*> old = anchorTransform.Children();
        for (engine::Transform* child : old) GetScene().Destroy(&child->Owner());
        if (engine::SceneObject* model = engine::SceneBuilder::Instantiate(itemPath, &anchorTransform)) {
            // The model takes the anchor's world place and rotation, whatever placement its
            // template carries.
            model->GetTransform().SetPosition(anchorTransform.Position());
            model->GetTransform().SetRotation(anchorTransform.Rotation());
        }
    }
    if (get_ItemName) get_ItemName->text = ship.Name();
    SetShown(ui_TipsGet, true);
    // Of the two OK buttons handled here, this is the one Start wires to RewardShipTipsOKButton;
    // the other is hidden.
    SetShown(rewardOKButton.Get(), true);
    SetShown(tipsGetOKButton.Get(), false);
    if (MusicAndSoundController* sound = Sound()) sound->PlayGetNewShipSound();

    if (ShopUIManager* shop = ShopUIManager::Instance) {
        shop->RefreshGetShipNumber();
        // Sets the shop's own copy of the state to owned, in step with what SaveClaim wrote.
        shop->ChangeItemRAMState(k, 1);
    }
    engine::SceneObject* panel = itemScrollPanelGo.Get();
    // Relies on the shop's entries standing in catalogue order, so that child k of the scroll
    // panel belongs to ship k.
    engine::Transform* entry = panel ? panel->GetTransform().GetChild(static_cast<std::size_t>(k)) : nullptr;
    if (ShopItemUI* item = entry ? entry->Owner().GetComponent<ShopItemUI>() : nullptr) {
        item->ResetItemModelMaterial();
    } else {
        engine::Debug::Log("sign-in: the shop has no entry " + std::to_string(k) + "; its model is lit when the shop next starts");
    }
}

// After day 3 the count goes from 2 to 3 and so points at day 4. The date is used only for the
// log.
void DailyRewardUI::UpdateSignInSaveData(const engine::LocalDateTime& dateTime) {
    // The claim's count and date went into the save with its reward
    // (SaveClaim); here the screen follows.
    currentSignInNumber += 1;
    engine::Debug::Log("签到次数已保存，当前已签到次数为：" + std::to_string(currentSignInNumber));
    engine::Debug::Log("签到日期已保存，签到日期为：" + std::to_string(dateTime.year) + "年" + std::to_string(dateTime.month) +
                       "月" + std::to_string(dateTime.day) + "日");
}

// Removes the ship's model along with hiding the new-ship panel, so none is left standing at the
// anchor. The sign-in panel is not touched; DelayClose closes it on its own timer.
void DailyRewardUI::RewardShipTipsOKButton() {
    Click();
    if (engine::SceneObject* anchor = get_ItemGo.Get()) {
        const std::vector<engine::Transform*> old = anchor->GetTransform().Children();
        for (engine::Transform* child : old) GetScene().Destroy(&child->Owner());
    }
    SetShown(rewardOKButton.Get(), false);
    SetShown(ui_TipsGet, false);
}
