// The ship shop played through its buttons: buying with just enough gold
// and with too little, what the panel under the carousel offers for each
// ship state, choosing a ship and going back without one.
#include <cstdio>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/SaveWatch.h"
#include "support/FileFaults.h"
#include "support/WebSkip.h"
#include "ShopFixture.h"

namespace {

const std::string kBuy = "ShopPanel/Front/InfoCard/BuyButton";
const std::string kChoose = "ShopPanel/Front/InfoCard/ChooseButton";
const std::string kPriceBox = "ShopPanel/Front/InfoCard/PriceBox";
const std::string kNote = "ShopPanel/Front/InfoCard/SignInNote";

class ShopTest : public ShopFixture {
protected:
    // Slides the carousel to entry `k` with a finger and lets it settle.
    void CentreOn(int k) {
        if (k > 0) Play("drag ShopPanel/SlidePanel/Strip " + std::to_string(-440 * k) + " 0 0.5\nwait 1");
        Play("expect ShopPanel/SlidePanel ScrollRectSlide.passOnIndex " + std::to_string(k));
    }
    std::string Label(const std::string& path) const {
        engine::SceneObject* o = Object(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!t) ADD_FAILURE() << "no label " << path << ::testing::PrintToString(log.Lines());
        return t ? t->text : std::string();
    }
    bool ModelDrawn(int entry) const {
        engine::SceneObject* model = Entry(entry)->FindChild("Model");
        return model->GetTransform().GetChild(0)->GetChild(0)->Owner().GetComponent<engine::MeshRenderer>()->Enabled();
    }
    float Bar(const char* row, bool max) const {
        auto* s = Object(std::string("ShopPanel/Front/InfoCard/Stats/") + row + "/Bar")->GetComponent<engine::Slider>();
        return max ? s->maxValue() : s->value();
    }
};

TEST_F(ShopTest, BuyingWithExactlyThePriceOwnsTheShip) {
    Save("GoldCount", "500");  // the Coastal Cutter's price
    LoadShop();
    Play("frames 2");
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/ShipsBox/Value"), "1/26");
    EXPECT_TRUE(ModelDrawn(2));
    EXPECT_FALSE(ModelDrawn(3)) << "entry 3 stands off the carousel's strip";
    CentreOn(1);
    ASSERT_TRUE(Shown(kBuy));
    EXPECT_FLOAT_EQ(HullOf(1).r, 0.15f) << "a ship for sale is dimmed";
    EXPECT_TRUE(Sounding("Sound_ShipItemChoose")) << "a drag on the carousel sounds";
    EXPECT_FALSE(Sounding("Sound_GetNewShip"));

    Play("tap " + kBuy);
    EXPECT_TRUE(Sounding("Sound_ClickButton"));
    EXPECT_TRUE(Sounding("Sound_GetNewShip"));
    EXPECT_FLOAT_EQ(HullOf(1).r, 1.0f);
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/GoldBox/Value"), "0");
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/ShipsBox/Value"), "2/26");
    ShopData saved = Saved();
    EXPECT_EQ(saved.goldCount, 0);
    EXPECT_EQ(saved.getShipNumber, 2);
    EXPECT_EQ(saved.shopItemState.at(1), 1);
    Play("expect-log 购买商品");
    EXPECT_FALSE(log.Contains("金币不足"));

    // The won ship in the new-ship panel, the carousel hidden behind it.
    EXPECT_TRUE(Shown("ShopPanel/TipsGet"));
    EXPECT_TRUE(Shown("ShopPanel/TipsGet/Front/Footer/OKButton"));
    EXPECT_FALSE(Shown("ShopPanel/TipsGet/Front/Footer/RewardOKButton"));
    EXPECT_FALSE(Shown("ShopPanel/SlidePanel/ScrollPanel"));
    EXPECT_EQ(Label("ShopPanel/TipsGet/Front/Header/ShipName"), "Coastal Cutter");
    EXPECT_NE(Object("ShopPanel/TipsGet/Back/Window/ItemAnchor/ShipModel_01(Clone)"), nullptr);
    // Choose has replaced Buy by the frame after the tap.
    EXPECT_TRUE(Shown(kChoose));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_FALSE(Shown(kPriceBox));

    Play("tap ShopPanel/TipsGet/Front/Footer/OKButton\nframes 1");
    EXPECT_FALSE(Shown("ShopPanel/TipsGet"));
    EXPECT_TRUE(Shown("ShopPanel/SlidePanel/ScrollPanel"));
    EXPECT_EQ(Object("ShopPanel/TipsGet/Back/Window/ItemAnchor")->GetTransform().ChildCount(), 0u);
}

TEST_F(ShopTest, TooLittleGoldOpensTheLackOfGoldPanelAndSavesNothing) {
    Save("GoldCount", "499");
    LoadShop();
    Play("frames 2");
    CentreOn(1);
    Play("tap " + kBuy);
    Play("expect-log 购买失败，金币不足！这里需要一个弹窗！\nexpect-log 购买商品");
    EXPECT_TRUE(Shown("ShopPanel/TipsLackOfMoney"));
    EXPECT_EQ(Label("ShopPanel/TipsLackOfMoney/Card/Missing"), "You need 1 more gold.");
    EXPECT_FALSE(Shown("ShopPanel/TipsGet"));
    EXPECT_TRUE(Sounding("Sound_OpenTips"));
    EXPECT_FALSE(Sounding("Sound_ClickButton")) << "a refusal sounds the tips, not the click";
    EXPECT_FALSE(Sounding("Sound_GetNewShip"));
    EXPECT_FLOAT_EQ(HullOf(1).r, 0.15f);
    ShopData saved = Saved();
    EXPECT_EQ(saved.goldCount, 499);
    EXPECT_EQ(saved.getShipNumber, 1);
    EXPECT_EQ(saved.shopItemState.at(1), 0);
    EXPECT_TRUE(Shown(kBuy)) << "the ship is still for sale";

    Play("tap ShopPanel/TipsLackOfMoney/Card/OKButton");
    EXPECT_FALSE(Shown("ShopPanel/TipsLackOfMoney"));
}

// What the panel under the carousel shows for the centred ship, and its bars.
struct Offer {
    int entry;
    const char* price;  // empty: no price box
    bool buy, choose, note;
    float fireMax, fireValue;
};

// A purchase is one write: whatever instant a crash picks, the save holds
// the gold, the owned count and the ship's state all from before it or all
// from after it.
TEST_F(ShopTest, APurchaseIsSavedInOneStep) {
    Save("GoldCount", "800");
    LoadShop();
    Play("frames 2");
    CentreOn(1);
    SaveWatch watch(SaveDefaults::FilePath());
    Play("tap " + kBuy);
    ASSERT_EQ(watch.Snapshots().size(), 1u);
    const ShopData& after = watch.Snapshots()[0];
    EXPECT_EQ(after.goldCount, 300);
    EXPECT_EQ(after.getShipNumber, 2);
    EXPECT_EQ(after.shopItemState.at(1), 1);
}

// A purchase that cannot be saved (a full device) buys nothing: the screen
// and the shop's memory stay as the save is and a note says so; once there
// is room again the same purchase pays its price once.
TEST_F(ShopTest, APurchaseThatCannotBeSavedBuysNothing) {
    BROADSIDE_SKIP_ON_WEB("process limits");
    Save("GoldCount", "800");
    LoadShop();
    Play("frames 2");
    CentreOn(1);
    {
        testing_support::FullDisk full;
        ASSERT_TRUE(full.Active());
        Play("tap " + kBuy);
    }
    Play("frames 1");
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/GoldBox/Value"), "800");
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/ShipsBox/Value"), "1/26");
    EXPECT_TRUE(Shown("TipsNotSaved/Panel"));
    EXPECT_TRUE(Shown(kBuy));
    EXPECT_FALSE(Shown("ShopPanel/TipsGet"));
    EXPECT_FLOAT_EQ(HullOf(1).r, 0.15f) << "still dimmed: not owned";
    ShopData saved = Saved();
    EXPECT_EQ(saved.goldCount, 800);
    EXPECT_EQ(saved.getShipNumber, 1);
    EXPECT_EQ(saved.shopItemState.at(1), 0);

    Play("tap TipsNotSaved/Panel/Card/OKButton");
    EXPECT_FALSE(Shown("TipsNotSaved/Panel"));
    Play("tap " + kBuy);
    saved = Saved();
    EXPECT_EQ(saved.goldCount, 300);
    EXPECT_EQ(saved.getShipNumber, 2);
    EXPECT_EQ(saved.shopItemState.at(1), 1);
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/GoldBox/Value"), "300");
    EXPECT_EQ(Label("ShopPanel/Front/TopBar/ShipsBox/Value"), "2/26");
}

TEST_F(ShopTest, PanelOffersWhatTheCentredShipsStateAllows) {
    LoadShop();
    Play("frames 2");
    const Offer offers[] = {
        {0, "", false, true, false, 3, 3 - 2.5f},       // owned, mode 0
        {1, "500", true, false, false, 3, 3 - 2.5f},    // for sale
        {2, "600", true, false, false, 2, 2 - 1.5f},    // for sale, mode 1
        {5, "", false, false, true, 2, 2 - 1.5f},       // won only by signing in
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.entry);
        auto* slide = Object("ShopPanel/SlidePanel/ScrollPanel")->GetComponent<engine::RectTransform>();
        slide->anchoredPosition.x = -440.0f * static_cast<float>(o.entry);
        // The carousel centres it this frame, the panel follows on the next.
        Play("frames 2");
        Play("expect ShopPanel/SlidePanel ScrollRectSlide.passOnIndex " + std::to_string(o.entry));
        EXPECT_EQ(Shown(kPriceBox), o.price[0] != 0);
        if (o.price[0]) {
            EXPECT_EQ(Label(kPriceBox + "/Value"), o.price);
        }
        EXPECT_EQ(Shown(kBuy), o.buy);
        EXPECT_EQ(Shown(kChoose), o.choose);
        EXPECT_EQ(Shown(kNote), o.note);
        EXPECT_FLOAT_EQ(Bar("RateOfFire", true), o.fireMax);
        EXPECT_NEAR(Bar("RateOfFire", false), o.fireValue, 1e-5f);
    }
    // Ship 5: 1270 hit points, speed 7, attack 7 against the editor's maxima.
    EXPECT_FLOAT_EQ(Bar("Hp", false), 1270);
    EXPECT_FLOAT_EQ(Bar("Hp", true), 12000);
    EXPECT_FLOAT_EQ(Bar("Speed", false), 7);
    EXPECT_FLOAT_EQ(Bar("Attack", false), 7);
    EXPECT_FLOAT_EQ(HullOf(5).r, 0.15f) << "a sign-in ship is dimmed";
    EXPECT_FLOAT_EQ(HullOf(0).r, 1.0f);
}

// The ship in use shows an inert SELECTED where another owned ship offers
// Choose; every bar carries the catalogue's number.
TEST_F(ShopTest, TheShipInUseIsSelectedAndTheBarsCarryTheirNumbers) {
    Save("ID1002", "1");
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_02");
    LoadShop();
    Play("frames 2");
    const std::string badge = "ShopPanel/Front/InfoCard/SelectedBadge";
    ShopData catalogue;
    ASSERT_TRUE(catalogue.ReadItemByXml(*engine::Resources::LoadText("DataXml/ShopData")));
    struct Case {
        int entry;
        bool selected, choose;
    };
    // Owned, in use, for sale.
    for (const Case& c : {Case{0, false, true}, Case{2, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(c.entry);
        auto* slide = Object("ShopPanel/SlidePanel/ScrollPanel")->GetComponent<engine::RectTransform>();
        slide->anchoredPosition.x = -440.0f * static_cast<float>(c.entry);
        Play("frames 2");
        EXPECT_EQ(Shown(badge), c.selected);
        EXPECT_EQ(Shown(kChoose), c.choose);
        const ShopItem& r = catalogue.shopItemList.at(static_cast<std::size_t>(c.entry));
        EXPECT_EQ(Label("ShopPanel/Front/InfoCard/Stats/Hp/Value"), r.hp);
        EXPECT_EQ(Label("ShopPanel/Front/InfoCard/Stats/Speed/Value"), r.moveSpeed);
        EXPECT_EQ(Label("ShopPanel/Front/InfoCard/Stats/Attack/Value"), r.attack);
        EXPECT_EQ(Label("ShopPanel/Front/InfoCard/Stats/RateOfFire/Value"), r.attackTime + " s");
    }
    // The badge takes no touch: a tap on it reaches nothing that chooses.
    EXPECT_EQ(Object(badge)->GetComponent<engine::Button>(), nullptr);
    EXPECT_FALSE(Object(badge)->GetComponent<engine::Image>()->raycastTarget);
    Play("expect-pref PlayerPath ShopShip/ShipModel_02");
}

TEST_F(ShopTest, ChooseMakesTheCentredShipThePlayersAndReturnsToTheMenu) {
    Save("ID1002", "1");
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_00");
    LoadShop();
    Play("frames 2");
    CentreOn(2);
    ASSERT_TRUE(Shown(kChoose));
    Play("tap " + kChoose);
    Play("expect-pref PlayerPath ShopShip/ShipModel_02");
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_TRUE(Shown("Menu"));
}

TEST_F(ShopTest, ReturnLeavesTheChosenShipAlone) {
    Save("ID1002", "1");
    engine::PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_00");
    LoadShop();
    Play("frames 2");
    CentreOn(2);
    Play("tap ShopPanel/Front/TopBar/ReturnButton");
    Play("expect-pref PlayerPath ShopShip/ShipModel_00");
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_TRUE(Shown("Menu"));
}

}  // namespace

namespace {

// Damaged content or save: the shop says what is wrong and stays usable.
class ShopDamageTest : public ShopFixture {};

TEST_F(ShopDamageTest, MissingPiecesAreLoggedAndNothingBreaks) {
    struct Damage {
        const char* what;
        const char* file;  // a content file emptied; null: the save file removed
        const char* logged;
        std::size_t entries;
    };
    const Damage cases[] = {
        {"no save file", nullptr, "SaveData.xml", 0},
        {"no entry template", "ShopUI/ShopItem.xml", "no entry template at ShopUI/ShopItem", 0},
        {"a ship model missing", "ShopShip/ShipModel_03.xml", "no ship model at ShopShip/ShipModel_03", 26},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        SetUp();
        if (d.file) {
            content.Write(d.file, "<Template/>");
        } else {
            std::remove(SaveDefaults::FilePath().c_str());
        }
        LoadShop();
        Play("frames 3");
        EXPECT_TRUE(log.Contains(d.logged)) << ::testing::PrintToString(log.Lines());
        EXPECT_EQ(Object("ShopPanel/SlidePanel/ScrollPanel")->GetTransform().ChildCount(), d.entries);
        Play("tap ShopPanel/Front/TopBar/ReturnButton");
        EXPECT_FALSE(Shown("ShopPanel")) << ::testing::PrintToString(log.Lines());
        TearDown();
    }
    SetUp();
}

}  // namespace
