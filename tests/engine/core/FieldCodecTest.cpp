// Numbers from scene and template files: the codec takes finite numbers
// only, and a field takes only numbers in its range, keeping its value and
// naming the file, line and field otherwise.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks number parsing at two levels: the codec functions by themselves, then a behaviour's
// fields filled from scene text. The codec refuses text that is not a finite number of the wanted
// type, and the field then applies its own range. The field tests load a one-object scene with the
// given attributes, then read both the resulting members and the captured log. A refused value
// must leave the default in place and be reported.
TEST(FieldCodecNumbers, OnlyFiniteNumbersOfTheTypeRead) {
    struct Case {
        const char* text;
        bool asDouble;
        bool asFloat;
    };
    // 88e8 is 8.8e9 and fits both types. 1e300 and -3.5e38 are beyond a float, whose limit is
    // about 3.4e38, but fit a double. 1e-400 is too small for either and is refused, not rounded
    // to zero.
    for (Case c : {Case{"88e8", true, true}, Case{" -2.5 ", true, true}, Case{"1e300", true, false},
                   Case{"-3.5e38", true, false}, Case{"1e400", false, false}, Case{"inf", false, false},
                   Case{"-inf", false, false}, Case{"nan", false, false}, Case{"infinity", false, false},
                   Case{"1e-400", false, false}}) {
        // Starts from a finite value, so the check below shows that refused text never leaves an
        // infinity or nan behind.
        double d = 7;
        float f = 7;
        EXPECT_EQ(codec::ParseDouble(c.text, d), c.asDouble) << c.text;
        EXPECT_EQ(codec::ParseFloat(c.text, f), c.asFloat) << c.text;
        EXPECT_TRUE(std::isfinite(d) && std::isfinite(f)) << c.text;
    }
    Vec3 v{1, 2, 3};
    // One bad component makes the whole vector fail.
    EXPECT_FALSE(codec::ParseFloats("0 nan 0", &v.x, 3));
    Color colour;
    EXPECT_FALSE(codec::ParseColor("1 inf 1", colour));
}

class Hull : public Behaviour {
public:
    float length = 10;
    int crew = 20;
    Vec3 offset{1, 1, 1};
    std::vector<float> weights{0.5f};
    Color tint{0.5f, 0.5f, 0.5f, 1};
    static void DeclareFields(FieldTable<Hull>& f) {
        // length and offset name no range and get the default of -1e6 to 1e6, as the logged
        // message shows. A range given for a vector, list or colour applies to each of its
        // numbers.
        f.Field("length", &Hull::length).Field("crew", &Hull::crew, {0, 500}).Field("offset", &Hull::offset);
        f.Field("weights", &Hull::weights, {0, 1}).Field("tint", &Hull::tint, {0, 1});
    }
};

class FieldRangeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Instance().Register<Hull>("Hull");
    }
    // The returned reference belongs to the loaded scene, so it must not be used after the next
    // Load.
    Hull& Load(const std::string& attributes) {
        WriteScene("S", "<Object name=\"Ship\">\n<Hull " + attributes + "/></Object>\n");
        return *LoadScene("S").Find("Ship")->GetComponent<Hull>();
    }
};

TEST_F(FieldRangeTest, NumbersInRangeAreTakenUpToBothEnds) {
    Hull& hull = Load(R"(length="1e6" crew="500" offset="-1e6 0 1e6" weights="0;1" tint="0 1 0 1")");
    EXPECT_FLOAT_EQ(hull.length, 1e6f);
    EXPECT_EQ(hull.crew, 500);
    EXPECT_EQ(hull.offset, Vec3(-1e6f, 0, 1e6f));
    EXPECT_EQ(hull.weights, (std::vector<float>{0, 1}));
    EXPECT_EQ(hull.tint, (Color{0, 1, 0, 1}));
    // The single line is the load message, so no value was reported as bad.
    EXPECT_TRUE(log.Lines().size() == 1 && log.Contains("scene loaded")) << log.Lines().front();
}

TEST_F(FieldRangeTest, NumbersOutOfRangeKeepTheFieldAndNameFileLineAndField) {
    struct Case {
        const char* attribute;
        const char* logged;
    };
    // The cases fail at different points: 88e8 is a finite number outside the range, inf is no
    // finite number, and 99999999999 does not fit an int. In "0.5;2" only the 2 is too large, yet
    // the whole list keeps its default.
    for (Case c : {Case{R"(length="88e8")", "Scenes/S:3: bad value '88e8' for Hull.length (numbers from -1e+06 to 1e+06); keeping 10"},
                   Case{R"(length="inf")", "bad value 'inf' for Hull.length"},
                   Case{R"(crew="501")", "bad value '501' for Hull.crew (numbers from 0 to 500); keeping 20"},
                   Case{R"(crew="-1")", "bad value '-1' for Hull.crew"},
                   Case{R"(crew="99999999999")", "bad value '99999999999' for Hull.crew"},
                   Case{R"(offset="0 1e7 0")", "bad value '0 1e7 0' for Hull.offset"},
                   Case{R"(weights="0.5;2")", "bad value '0.5;2' for Hull.weights (numbers from 0 to 1); keeping 0.5"},
                   Case{R"(tint="nan 0 0")", "bad value 'nan 0 0' for Hull.tint"}}) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture lines;
        Hull& hull = Load(c.attribute);
        EXPECT_TRUE(lines.Contains(c.logged)) << c.attribute << ": " << (lines.Lines().empty() ? "" : lines.Lines().back());
        EXPECT_FLOAT_EQ(hull.length, 10);
        EXPECT_EQ(hull.crew, 20);
        EXPECT_EQ(hull.offset, Vec3(1, 1, 1));
        EXPECT_EQ(hull.weights, std::vector<float>{0.5f});
        EXPECT_EQ(hull.tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    }
}

TEST_F(FieldRangeTest, ObjectPlacementOutOfRangeKeepsItsDefault) {
    WriteScene("S", "<Object name=\"Far\" position=\"1e7 0 0\" scale=\"1 inf 1\" rotation=\"0 90 0\"/>\n");
    SceneObject* far = LoadScene("S").Find("Far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->GetTransform().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(far->GetTransform().LocalScale(), Vec3(1, 1, 1));
    // The rotation on the same object is still applied: each attribute is refused or taken by
    // itself.
    EXPECT_NEAR(far->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(log.Contains("bad value '1e7 0 0' for position"));
    EXPECT_TRUE(log.Contains("bad value '1 inf 1' for scale"));
}

}  // namespace
