// The carousel on its own: which entry it centres, how it snaps between
// drags, its spacing and the ship index it reads from the model's name.
#include <string>
#include <vector>

#include "game/screens/ScrollRectSlide.h"
#include "ShopFixture.h"

namespace {

// Builds a small carousel scene from text and checks ScrollRectSlide in it, either with finger
// drags played through the script driver or by moving the content directly. LoadCarousel writes
// and loads the scene and points carousel and content at its objects, so it has to run before
// either is used. A test then moves the strip, runs frames so the carousel can update, and reads
// its fields together with the entries' scale and name label. Between StartDrag and EndDrag
// nothing snaps, which lets a position set by hand stand while it is checked.
class CarouselTest : public ShopFixture {
protected:
    // Entries at the given anchored x, each with a model clone of the given name.
    engine::Scene& LoadCarousel(const std::vector<float>& xs, const std::vector<std::string>& models) {
        std::string entries;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            entries += "<Object name=\"Entry" + std::to_string(i) + "\"><RectTransform anchoredPosition=\"" +
                       std::to_string(xs[i]) + " 0\" sizeDelta=\"200 200\"/>"
                       "<Object name=\"Model\"><RectTransform/><Object name=\"" + models[i] + "\"/></Object>"
                       "<Object name=\"ItemName\"><RectTransform/><Text text=\"ship\"/></Object></Object>\n";
        }
        // ScrollRect finds its content and both drag handlers by these paths, so renaming an
        // object means changing them too. The clear Strip stretches over the panel and is what the
        // played drags aim at.
        WriteScene("Carousel", R"(<Object name="SlidePanel"><Canvas/><RectTransform/>
  <ScrollRect content="/SlidePanel/ScrollPanel" inertia="false" elastic="false"
              onBeginDrag="/SlidePanel:ScrollRectSlide.StartDrag" onEndDrag="/SlidePanel:ScrollRectSlide.EndDrag"/>
  <ScrollRectSlide/>
  <Object name="Strip"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Image color="0 0 0 0"/></Object>
  <Object name="ScrollPanel"><RectTransform sizeDelta="0 200"/>
)" + entries + R"(  </Object>
  <Object name="CenterToCompare"><RectTransform sizeDelta="8 8"/></Object>
</Object>
)");
        engine::Scene& s = LoadScene("Carousel");
        // A frame of zero length lets the carousel pick its centred entry without gliding, since
        // the glide covers 20 x dt of the gap, here nothing.
        Frames(1, 0);
        carousel = s.Find("SlidePanel")->GetComponent<ScrollRectSlide>();
        content = s.Find("SlidePanel/ScrollPanel")->GetComponent<engine::RectTransform>();
        return s;
    }
    float Scale(int entry) const {
        return Object("SlidePanel/ScrollPanel/Entry" + std::to_string(entry) + "/Model")->GetTransform().LocalScale().x;
    }
    bool NameShown(int entry) const {
        return Shown("SlidePanel/ScrollPanel/Entry" + std::to_string(entry) + "/ItemName");
    }

    ScrollRectSlide* carousel = nullptr;
    // Hides the inherited member of the same name, the content folder ShopFixture writes files
    // through.
    engine::RectTransform* content = nullptr;
};

const std::vector<std::string> kModels{"ShipModel_00(Clone)", "ShipModel_01(Clone)", "ShipModel_02(Clone)",
                                       "ShipModel_03(Clone)"};

TEST_F(CarouselTest, ReleasedDragSettlesOnTheNearestEntry) {
    LoadCarousel({0, 400, 800, 1200}, kModels);
    struct Release {
        float dx;  // finger travel in pixels; the first move before the drag starts does not scroll
        int entry;
    };
    // Entries stand 400 apart, so the centred one changes at 200, 600 and 1000: a travel of 590
    // falls back to entry 1 and 700 goes on to entry 2. The last two run past the ends and stop at
    // entries 3 and 0.
    for (const Release& r : {Release{-150, 0}, Release{-250, 1}, Release{-590, 1}, Release{-700, 2}, Release{-3000, 3},
                             Release{900, 0}}) {
        SCOPED_TRACE(r.dx);
        content->anchoredPosition.x = 0;
        // Recentres the carousel on entry 0 before the next drag, so no release starts from the
        // previous one's result.
        Frames(1, 0);
        Play("drag SlidePanel/Strip " + std::to_string(r.dx) + " 0 0.3\nwait 1");
        EXPECT_EQ(carousel->minItemNum, r.entry);
        EXPECT_EQ(carousel->passOnIndex, r.entry);
        EXPECT_NEAR(content->anchoredPosition.x, -400.0f * r.entry, 0.01f);
        EXPECT_FALSE(carousel->dragging);
    }
    // Depends on the last release above ending on entry 0; another one added after it would change
    // which entry is enlarged and named.
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(Scale(j), j == 0 ? 1.8f : 0.75f) << j;
        EXPECT_EQ(NameShown(j), j == 0) << j;
    }
}

TEST_F(CarouselTest, DraggingFollowsTheMarkerWithoutSnapping) {
    LoadCarousel({0, 400, 800, 1200}, kModels);
    Play("drag SlidePanel/Strip 0 0 0.05");
    // Called directly, with no finger moving the content, so the position set next is the one the
    // carousel sees.
    carousel->StartDrag();
    content->anchoredPosition.x = -790;
    Frames(2);
    EXPECT_EQ(carousel->passOnIndex, 2) << "the centred ship changes while the finger is down";
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -790) << "no snapping while dragging";
    EXPECT_FLOAT_EQ(Scale(2), 1.8f);
    carousel->EndDrag();
    Frames(1, 0.02f);
    // The gap is 10 units and 0.4 of it closes, giving -794. In the 0.05 s frame below, 20 x 0.05
    // = 1 closes all that is left.
    EXPECT_NEAR(content->anchoredPosition.x, -790 + (-800 + 790) * 0.4f, 1e-3f) << "20 x 0.02 s of the gap per frame";
    Frames(1, 0.05f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800) << "a long frame jumps to the target";
}

TEST_F(CarouselTest, ExactTieGoesToTheLaterEntry) {
    LoadCarousel({0, 400, 800, 1200}, kModels);
    carousel->StartDrag();
    // Entry 1 is then at 400 - 600 = -200 from the marker and entry 2 at +200.
    content->anchoredPosition.x = -600;  // halfway between entries 1 and 2
    Frames(1);
    EXPECT_EQ(carousel->minItemNum, 2);
    EXPECT_EQ(carousel->passOnIndex, 2);
    EXPECT_FLOAT_EQ(Scale(1), 0.75f);
    EXPECT_FLOAT_EQ(Scale(2), 1.8f);
    EXPECT_FALSE(NameShown(1));
    EXPECT_TRUE(NameShown(2));
}

TEST_F(CarouselTest, SpacingIsTruncatedSoLaterEntriesSettleShort) {
    LoadCarousel({0, 250.6f, 501.2f, 751.8f}, kModels);
    // 250.6 is cut to 250, so entry 3 is sent to -3 x 250 = -750 although it stands at 751.8.
    EXPECT_EQ(carousel->itemDistance, 250);
    content->anchoredPosition.x = -740;
    // Each frame closes 20/60, a third, of the gap, so the 10 units left shrink far below the
    // tolerance in 60 frames.
    Frames(60, 1.0f / 60);
    EXPECT_EQ(carousel->minItemNum, 3);
    EXPECT_NEAR(content->anchoredPosition.x, -750, 0.01f) << "entry 3 stays 1.8 units off the marker";
}

TEST_F(CarouselTest, ShipIndexComesFromCharactersTenAndElevenOfTheModelName) {
    struct Name {
        const char* model;
        int index;
    };
    // "ShipModel_" fills characters 0 to 9, which puts the digits at 10 and 11. Frigate_A_25 has
    // its digits in the same place, showing that the position counts and not the prefix.
    for (const Name& n : {Name{"ShipModel_07(Clone)", 7}, Name{"ShipModel_12(Clone)", 12},
                          Name{"ShipModel_00(Clone)", 0},
                          Name{"Frigate_A_25", 25}}) {
        SCOPED_TRACE(n.model);
        LoadCarousel({0, 400}, {n.model, "ShipModel_01(Clone)"});
        EXPECT_EQ(carousel->passOnIndex, n.index);
    }
}

TEST_F(CarouselTest, ModelNameWithoutAnIndexKeepsTheLastOneAndSaysSoOnce) {
    LoadCarousel({0, 400}, {"ShipModel_03(Clone)", "Rowboat"});
    ASSERT_EQ(carousel->passOnIndex, 3);
    carousel->StartDrag();
    content->anchoredPosition.x = -400;
    // "Rowboat" has only seven characters, so there is nothing to read at 10 and 11. Several
    // frames on the same entry show that the message is not repeated in each.
    Frames(5);
    EXPECT_EQ(carousel->minItemNum, 1);
    EXPECT_EQ(carousel->passOnIndex, 3);
    EXPECT_EQ(log.Count("model name 'Rowboat' has no ship index"), 1);
}

}  // namespace
