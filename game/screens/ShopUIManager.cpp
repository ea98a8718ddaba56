// The ship shop's set-up, its per-frame panel and its buttons.
#include "game/screens/ShopUIManager.h"

#include <string>

#include "engine/core/GameEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/ads/AddGoogleAdMob.h"
#include "game/data/NumberText.h"
#include "game/data/SaveDefaults.h"
#include "game/screens/MusicAndSoundController.h"
#include "game/screens/ScrollRectSlide.h"
#include "game/screens/ShopItemUI.h"
#include "game/screens/TipsNotSaved.h"

namespace {

// Runs the ship shop from the catalogue and the save file. Awake loads both into shopData and
// builds one carousel entry per ship, Start wires the buttons, and Update redraws the stats and
// buttons for the centred ship. CentredIndex links the carousel to the rest: its index serves for
// the catalogue, the owned states and the entries alike, so these must keep the same order. A
// purchase goes through the save file first and reaches the screen only after the write succeeds.
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// For a component reference, the whole object the component sits on is switched, not just the
// component.
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
    if (T* t = c.Get()) t->GetSceneObject().SetActive(shown);
}

// A scene object is switched directly; being no template, this overload wins over the one above
// for such references.
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) { SetShown(o.Get(), shown); }

// The walk by index relies on Destroy leaving the child list unchanged until the loop has ended.
void DestroyChildren(engine::SceneObject& parent) {
    engine::Transform& t = parent.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) parent.GetScene().Destroy(&t.GetChild(i)->Owner());
}

}  // namespace

// Pairs each name string with a member or a handler. The strings are separate from the C++ names,
// so renaming a member here leaves its published name as it was.
void ShopUIManager::DeclareFields(engine::FieldTable<ShopUIManager>& f) {
    f.Field("returnButton", &ShopUIManager::returnButton).Field("startGameUI", &ShopUIManager::startGameUI);
    f.Field("goldCount", &ShopUIManager::goldCount).Field("shipAllNumber", &ShopUIManager::shipAllNumber);
    f.Field("scrollPanel", &ShopUIManager::scrollPanel).Field("itemDisction", &ShopUIManager::itemDisction);
    f.Field("shipHpSlider", &ShopUIManager::shipHpSlider).Field("HPValueMax", &ShopUIManager::HPValueMax);
    f.Field("moveSpeedSlider", &ShopUIManager::moveSpeedSlider);
    f.Field("moveSpeedValueMax", &ShopUIManager::moveSpeedValueMax);
    f.Field("attackSlider", &ShopUIManager::attackSlider).Field("attackValueMax", &ShopUIManager::attackValueMax);
    f.Field("attackTimeSlider", &ShopUIManager::attackTimeSlider);
    f.Field("attackTimeValueMax", &ShopUIManager::attackTimeValueMax);
    f.Field("shipPrice", &ShopUIManager::shipPrice).Field("buttonBuy", &ShopUIManager::buttonBuy);
    f.Field("buttonChoose", &ShopUIManager::buttonChoose);
    f.Field("dailyRewardStateTextGo", &ShopUIManager::dailyRewardStateTextGo);
    f.Field("ui_TipsGet", &ShopUIManager::ui_TipsGet).Field("get_ItemGo", &ShopUIManager::get_ItemGo);
    f.Field("get_ItemName", &ShopUIManager::get_ItemName).Field("tipsGetOKButton", &ShopUIManager::tipsGetOKButton);
    f.Field("rewardOKButton", &ShopUIManager::rewardOKButton);
    f.Field("ui_TipsLackOfMoney", &ShopUIManager::ui_TipsLackOfMoney);
    f.Field("tipsLackOfMoneyOKButton", &ShopUIManager::tipsLackOfMoneyOKButton);
    f.Field("selectedBadge", &ShopUIManager::selectedBadge).Field("shipHpValue", &ShopUIManager::shipHpValue);
    f.Field("moveSpeedValue", &ShopUIManager::moveSpeedValue).Field("attackValue", &ShopUIManager::attackValue);
    f.Field("attackTimeValue", &ShopUIManager::attackTimeValue);
    f.Field("lackOfMoneyText", &ShopUIManager::lackOfMoneyText);
    f.Method("ReturnButton", &ShopUIManager::ReturnButton).Method("BuyButton", &ShopUIManager::BuyButton);
    f.Method("ChoseButton", &ShopUIManager::ChoseButton);
    f.Method("GetItemCloseOKButton", &ShopUIManager::GetItemCloseOKButton);
    f.Method("LackOfMoneyCloseOKButton", &ShopUIManager::LackOfMoneyCloseOKButton);
    f.Method("ResetUIGold", &ShopUIManager::ResetUIGold);
    f.Method("RefreshGetShipNumber", &ShopUIManager::RefreshGetShipNumber);
}

// Order matters here: the catalogue and the save must both be read before entries are made, the
// template must be fetched before CreateAllShopUI, and the ship count comes last because it counts
// the entries just created. If the catalogue or the save does not read, no entries are built.
void ShopUIManager::Awake() {
    Instance = this;
    _transform = &GetTransform();
    saveXmlPath = SaveDefaults::FilePath();
    const std::optional<std::string> catalogue = engine::Resources::LoadText(std::string(ShopData::CatalogueResource));
    if (!catalogue) {
        engine::Debug::Log("shop: no ship catalogue at " + std::string(ShopData::CatalogueResource) +
                           "; the shop stays empty");
        return;
    }
    itemXmlPath = *catalogue;
    shopData = ShopData();
    if (!shopData.ReadItemByXml(itemXmlPath) || !shopData.ReadSaveByXml(saveXmlPath)) return;
    ResetUIGold();
    UI_ShopItem = engine::TemplateLibrary::Instance().Get(EntryTemplate);
    CreateAllShopUI();
    SetShown(ui_TipsGet, false);
    SetShown(ui_TipsLackOfMoney, false);
    RefreshGetShipNumber();
}

// Buttons that are not set are skipped. Each listener holds its own reference to the shop and
// checks it on the click, so a click that arrives after the shop is gone does nothing.
void ShopUIManager::Start() {
    engine::Ref<ShopUIManager> self = this;
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (ShopUIManager::*handler)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.AddListener([self, handler]() {
                if (ShopUIManager* shop = self.Get()) (shop->*handler)();
            });
        }
    };
    bind(returnButton, &ShopUIManager::ReturnButton);
    bind(buttonBuy, &ShopUIManager::BuyButton);
    bind(buttonChoose, &ShopUIManager::ChoseButton);
    bind(tipsGetOKButton, &ShopUIManager::GetItemCloseOKButton);
    bind(tipsLackOfMoneyOKButton, &ShopUIManager::LackOfMoneyCloseOKButton);
    // Fills the panel at once, without waiting for the first Update.
    showAllItemQuality();
}

void ShopUIManager::Update() { showAllItemQuality(); }

// Reads the save again before showing the gold, so the label follows the file and not an older
// copy; when the read fails the label keeps its text.
void ShopUIManager::ResetUIGold() {
    if (!shopData.ReadSaveByXml(saveXmlPath)) return;
    if (engine::Text* label = goldCount.Get()) label->text = std::to_string(shopData.goldCount);
}

void ShopUIManager::RefreshGetShipNumber() {
    if (!shopData.ReadSaveByXml(saveXmlPath)) return;
    engine::SceneObject* panel = scrollPanel.Get();
    engine::Text* label = shipAllNumber.Get();
    if (!panel || !label) {
        Complain("shop: shipAllNumber or scrollPanel is not set; the owned-ship count is not shown");
        return;
    }
    // The total is the number of entries under the panel, not the catalogue's length: 3 owned
    // ships among 12 entries read "3/12".
    label->text = std::to_string(shopData.getShipNumber) + "/" + std::to_string(panel->GetTransform().ChildCount());
}

// Changes only this screen's copy of the state; the save file is not written. The negative test
// comes before the cast, which would turn -1 into a huge index.
void ShopUIManager::ChangeItemRAMState(int ItemIndex, int state) {
    if (ItemIndex < 0 || static_cast<std::size_t>(ItemIndex) >= shopData.shopItemState.size()) {
        engine::Debug::Log("shop: no ship state at index " + std::to_string(ItemIndex));
        return;
    }
    shopData.shopItemState[static_cast<std::size_t>(ItemIndex)] = state;
}

// Makes the entries in catalogue order, so child number i is ship i. BuyButton depends on this
// when it fetches the entry by the centred index.
void ShopUIManager::CreateAllShopUI() {
    engine::SceneObject* panel = scrollPanel.Get();
    if (!UI_ShopItem || !panel) {
        const std::string what =
            panel ? "no entry template at " + std::string(EntryTemplate) : std::string("scrollPanel is not set");
        engine::Debug::Log("shop: " + what + "; no ships are listed");
        return;
    }
    for (std::size_t i = 0; i < shopData.shopItemList.size(); ++i) {
        // Every listed ship needs a state, so the list ends where the save's states do: with 12
        // ships and 10 states, 10 entries are made.
        if (i >= shopData.shopItemState.size()) {
            engine::Debug::Log("shop: the catalogue lists " + std::to_string(shopData.shopItemList.size()) +
                               " ships but the save holds " + std::to_string(shopData.shopItemState.size()) +
                               " states; the shop lists only those");
            return;
        }
        engine::SceneObject* entry = engine::SceneBuilder::Instantiate(*UI_ShopItem, &panel->GetTransform());
        if (!entry) return;
        // The template's own name replaces whatever name the clone was given.
        entry->SetName(UI_ShopItem->name);
        entry->SetLayer(panel->Layer());
        engine::Transform& t = entry->GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation({1, 0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        ShopItemUI* ui = entry->GetComponent<ShopItemUI>();
        auto* rect = entry->GetComponent<engine::RectTransform>();
        if (!ui || !rect) {
            engine::Debug::Log("shop: the entry template " + std::string(EntryTemplate) +
                               " needs a ShopItemUI and a RectTransform on its root");
            return;
        }
        const ShopItem& r = shopData.shopItemList[i];
        ui->SetItemUIValue(r.id, r.name, r.modelAddress, r.price, shopData.shopItemState[i]);
        // Entries are laid out to the right in equal steps: with itemDisction 300, the third sits
        // at x = 600. The carousel measures this spacing to find its snap positions.
        rect->anchoredPosition = {itemDisction * static_cast<float>(i), 0};
    }
}

// Runs every frame, since the centred ship can change at any time. The values are catalogue text
// and are parsed here; one that does not parse ends the pass with a complaint, and what comes
// after it is not updated.
void ShopUIManager::showAllItemQuality() {
    const int k = CentredIndex();
    if (k < 0) return;
    const ShopItem& r = shopData.shopItemList[static_cast<std::size_t>(k)];
    const std::optional<double> hp = NumberText::ParseNumber(r.hp);
    if (!hp) return Complain("shop: ship " + r.name + " has hit points '" + r.hp + "', not a number");
    showOneItemQuality(static_cast<float>(*hp), shipHpSlider.Get(), HPValueMax);
    const std::optional<double> speed = NumberText::ParseNumber(r.moveSpeed);
    if (!speed) return Complain("shop: ship " + r.name + " has speed '" + r.moveSpeed + "', not a number");
    showOneItemQuality(static_cast<float>(*speed), moveSpeedSlider.Get(), moveSpeedValueMax);
    const std::optional<std::int32_t> mode = NumberText::ParseInt(r.attackMode);
    const std::optional<double> interval = NumberText::ParseNumber(r.attackTime);
    if (!mode || !interval) {
        return Complain("shop: ship " + r.name + " has fire mode '" + r.attackMode + "' and attack time '" +
                        r.attackTime + "', not numbers");
    }
    ShowAttackModeOfAttackTime(*mode, static_cast<float>(*interval), attackTimeSlider.Get());
    const std::optional<double> attack = NumberText::ParseNumber(r.attack);
    if (!attack) return Complain("shop: ship " + r.name + " has attack '" + r.attack + "', not a number");
    showOneItemQuality(static_cast<float>(*attack), attackSlider.Get(), attackValueMax);
    ShowStatNumbers(r);

    const std::int32_t state = shopData.shopItemState[static_cast<std::size_t>(k)];
    // The price label sits inside a box, so the label's parent is switched and the frame goes with
    // it.
    engine::SceneObject* priceBox = shipPrice ? shipPrice->GetSceneObject().Parent() : nullptr;
    switch (state) {
        // State 0 is for sale: price and buy button are shown.
        case 0:
            SetShown(selectedBadge, false);
            SetShown(priceBox, true);
            if (engine::Text* price = shipPrice.Get()) price->text = r.price;
            SetShown(buttonBuy, true);
            SetShown(buttonChoose, false);
            SetShown(dailyRewardStateTextGo, false);
            break;
        // State 1 is owned: no price, and either the choose button or the badge, never both.
        case 1: {
            // The ship already in use cannot be chosen again: a badge says so.
            const bool inUse = r.modelAddress == engine::PlayerPrefs::GetString("PlayerPath");
            SetShown(priceBox, false);
            SetShown(buttonBuy, false);
            SetShown(buttonChoose, !inUse);
            SetShown(selectedBadge, inUse);
            SetShown(dailyRewardStateTextGo, false);
            break;
        }
        // State -1 can be neither bought nor chosen here; the daily reward text takes the place of
        // the buttons.
        case -1:
            SetShown(selectedBadge, false);
            SetShown(dailyRewardStateTextGo, true);
            SetShown(priceBox, false);
            SetShown(buttonChoose, false);
            SetShown(buttonBuy, false);
            break;
        default:
            break;
    }
}

void ShopUIManager::ShowStatNumbers(const ShopItem& r) {
    // The catalogue's own numbers: what the bars stand for.
    if (engine::Text* t = shipHpValue.Get()) t->text = r.hp;
    if (engine::Text* t = moveSpeedValue.Get()) t->text = r.moveSpeed;
    if (engine::Text* t = attackValue.Get()) t->text = r.attack;
    if (engine::Text* t = attackTimeValue.Get()) t->text = r.attackTime + " s";
}

// The maximum is set before the value, so the value is placed on the new scale and not on the one
// left from before.
void ShopUIManager::showOneItemQuality(float value, engine::Slider* qualitySlider, float qualitMaxValue) {
    if (!qualitySlider) return Complain("shop: a quality bar is not set; it shows nothing");
    qualitySlider->SetMaxValue(qualitMaxValue);
    qualitySlider->SetValue(value);
}

// Turns a firing interval into a bar where longer means faster. In mode 1 an interval of 0.5 fills
// 1.5 of 2, in mode 0 it fills 2.5 of 3; for any other mode the bar stays as it was.
void ShopUIManager::ShowAttackModeOfAttackTime(int attackMode, float attackTime, engine::Slider* slider) {
    if (!slider) return Complain("shop: attackTimeSlider is not set; the rate of fire shows nothing");
    // A shorter interval under the mode's ceiling fills more of the bar.
    if (attackMode == 1) {
        slider->SetMaxValue(2);
        slider->SetValue(2 - attackTime);
    } else if (attackMode == 0) {
        slider->SetMaxValue(3);
        slider->SetValue(3 - attackTime);
    }
}

// Checks in turn that a ship is centred, that its entry exists, that the save reads, that the ship
// is not owned yet and that the gold is enough. Nothing is written until all of these hold.
void ShopUIManager::BuyButton() {
    const int k = CentredIndex();
    if (k < 0) return;
    engine::Transform* carousel = _transform->Find(CarouselPath);
    engine::Transform* child = carousel ? carousel->GetChild(static_cast<std::size_t>(k)) : nullptr;
    ShopItemUI* e = child ? child->Owner().GetComponent<ShopItemUI>() : nullptr;
    if (!e) {
        engine::Debug::Log("shop: no entry " + std::to_string(k) + " under " + CarouselPath + "; nothing is bought");
        return;
    }
    // The purchase works on the save as it is now, not on this screen's
    // copy: the gold, the count and the ship's state change together in one
    // write, or not at all.
    ShopData saved;
    if (!saved.ReadSaveByXml(saveXmlPath) || static_cast<std::size_t>(k) >= saved.shopItemState.size()) {
        engine::Debug::Log("shop: the save did not read; nothing is bought");
        return;
    }
    // The save can know of an owned ship that this screen's copy does not; the copy is brought in
    // line and no gold is taken.
    if (saved.shopItemState[static_cast<std::size_t>(k)] == 1) {
        engine::Debug::Log("shop: ship ID" + std::to_string(e->passOnItemId) + " is owned already; nothing is paid");
        ChangeItemRAMState(k, 1);
        return;
    }
    // A negative price is refused here too, since subtracting it would add gold.
    if (saved.goldCount < e->passOnItemPrice || e->passOnItemPrice < 0) {
        if (MusicAndSoundController* sound = MusicAndSoundController::Instance.Get()) sound->PlayerOpenTipsSound();
        engine::Debug::Log("购买失败，金币不足！这里需要一个弹窗！");
        if (engine::Text* missing = lackOfMoneyText.Get()) {
            // Widened to 64 bits before subtracting so the difference cannot overflow. A price of
            // 500 with 320 gold gives 180 missing; a negative price with gold at zero or above
            // gives a negative result and selects the other message.
            const std::int64_t missingGold = static_cast<std::int64_t>(e->passOnItemPrice) - saved.goldCount;
            missing->text = missingGold > 0 ? "You need " + std::to_string(missingGold) + " more gold." : "This ship cannot be bought.";
        }
        SetShown(ui_TipsLackOfMoney, true);
    } else {
        PlayClick();
        // The price is widened before its sign is flipped, so the negation cannot overflow.
        const std::int32_t gold = ShopData::AddGold(saved.goldCount, -static_cast<std::int64_t>(e->passOnItemPrice));
        const std::int32_t ships = saved.getShipNumber + 1;
        // Gold, ship count and ownership go into a single call, so that none is saved without the
        // others. With 800 gold and a price of 500, GoldCount becomes "300".
        if (!shopData.UpdateSaveByXml(saveXmlPath, {{"GoldCount", std::to_string(gold)},
                                                    {"GetShipNumber", std::to_string(ships)},
                                                    {"ID" + std::to_string(e->passOnItemId), "1"}})) {
            engine::Debug::Log("shop: the purchase of " + e->passOnItemAddress + " could not be saved; nothing is bought");
            // After a failed write both labels are read from the save again, so the screen shows
            // what is really stored, and the player is told.
            ResetUIGold();
            RefreshGetShipNumber();
            TipsNotSaved::Show();
            return;
        }
        // From here on the purchase is saved, so the model may be lit, the labels refreshed and
        // the new-ship panel opened.
        e->ResetItemModelMaterial();
        ResetUIGold();
        RefreshGetShipNumber();
        ShowGetItemTips();
        ChangeItemRAMState(k, 1);
    }
    engine::Debug::Log("购买商品");
}

void ShopUIManager::ShowGetItemTips() {
    engine::SceneObject* anchor = get_ItemGo.Get();
    if (!anchor) {
        engine::Debug::Log("shop: get_ItemGo is not set; the new-ship panel is not shown");
        return;
    }
    // Models from an earlier showing are cleared first, so that two ships never share the anchor.
    DestroyChildren(*anchor);
    const int k = CentredIndex();
    if (k < 0) return;
    const ShopItem& r = shopData.shopItemList[static_cast<std::size_t>(k)];
    if (engine::Text* name = get_ItemName.Get()) name->text = r.name;
    if (engine::SceneObject* model = engine::SceneBuilder::Instantiate(r.modelAddress, &anchor->GetTransform())) {
        model->GetTransform().SetPosition(anchor->GetTransform().Position());
        model->GetTransform().SetRotation(anchor->GetTransform().Rotation());
    }
    // The carousel is hidden while the new-ship panel is open; GetItemCloseOKButton brings it
    // back.
    SetShown(scrollPanel, false);
    // The panel has two OK buttons, and a purchase uses this one, whose handler is bound in Start;
    // the reward button is hidden.
    SetShown(tipsGetOKButton, true);
    SetShown(rewardOKButton, false);
    SetShown(ui_TipsGet, true);
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance.Get()) sound->PlayGetNewShipSound();
}

// Undoes ShowGetItemTips: the shown model is destroyed, the carousel returns and the panel closes.
void ShopUIManager::GetItemCloseOKButton() {
    PlayClick();
    if (engine::SceneObject* anchor = get_ItemGo.Get()) DestroyChildren(*anchor);
    SetShown(scrollPanel, true);
    SetShown(tipsGetOKButton, false);
    SetShown(ui_TipsGet, false);
}

void ShopUIManager::LackOfMoneyCloseOKButton() {
    PlayClick();
    SetShown(ui_TipsLackOfMoney, false);
}

// With no ship centred the shop stays open and the stored choice is untouched.
void ShopUIManager::ChoseButton() {
    PlayClick();
    const int k = CentredIndex();
    if (k < 0) return;
    // The choice is stored before the menu is called, so the new path is already in place when the
    // menu's methods run.
    SetPlayerInfo(shopData.shopItemList[static_cast<std::size_t>(k)].modelAddress);
    CallMenu("ResetItemModelAndChosenPlayer");
    CallMenu("ResetUI");
    SetShown(startGameUI, true);
    _transform->Owner().SetActive(false);
    HideBanner();
}

// Leaves without touching the stored ship; the menu is shown and told to reset its own display.
void ShopUIManager::ReturnButton() {
    PlayClick();
    SetShown(startGameUI, true);
    _transform->Owner().SetActive(false);
    CallMenu("ResetUI");
    CallMenu("ResetChosePlayerRotation");
    HideBanner();
}

// The key must match the one showAllItemQuality reads, which compares this path with a ship's
// model address to decide whether the ship is in use.
void ShopUIManager::SetPlayerInfo(const std::string& path) { engine::PlayerPrefs::SetString("PlayerPath", path); }

void ShopUIManager::showShipPice(const std::string& pice) {
    if (engine::Text* price = shipPrice.Get()) price->text = pice;
}

// Returns an index valid for both shopItemList and shopItemState, or -1 after a complaint. Callers
// index both lists without checks of their own, so each must stop on a negative result.
int ShopUIManager::CentredIndex() {
    engine::SceneObject* panel = scrollPanel.Get();
    ScrollRectSlide* carousel = panel ? panel->GetComponentInParent<ScrollRectSlide>() : nullptr;
    if (!carousel) {
        Complain("shop: no carousel (ScrollRectSlide) on scrollPanel or above it; no ship is centred");
        return -1;
    }
    // The carousel refreshes this value in its own Update, so it is the ship from its latest pass.
    const int k = carousel->passOnIndex;
    if (k < 0 || static_cast<std::size_t>(k) >= shopData.shopItemList.size() ||
        static_cast<std::size_t>(k) >= shopData.shopItemState.size()) {
        Complain("shop: the centred ship index " + std::to_string(k) + " is not in the catalogue");
        return -1;
    }
    return k;
}

void ShopUIManager::Complain(const std::string& line) {
    // Said once, not once a frame.
    if (line == lastComplaint_) return;
    lastComplaint_ = line;
    engine::Debug::Log(line);
}

void ShopUIManager::PlayClick() {
    if (MusicAndSoundController* sound = MusicAndSoundController::Instance.Get()) sound->PlayClickButtonSound();
}

// Both ways out of the shop, choosing and returning, end here.
void ShopUIManager::HideBanner() {
    if (AddGoogleAdMob* ads = AddGoogleAdMob::Instance.Get()) {
        ads->HideBannerAD();
    } else {
        Complain("shop: no ad manager in the scene; no banner to hide");
    }
}

// The menu is reached by component and method name, so the shop needs no menu header; a method
// renamed there must be renamed in the calls here as well, as the compiler does not check these
// strings.
void ShopUIManager::CallMenu(const char* method) {
    engine::SceneObject* menu = startGameUI.Get();
    if (!menu) return Complain(std::string("shop: startGameUI is not set; the menu is not told to ") + method);
    engine::InvokeMethod(*menu, "StartGameUI", method, 0);
}
