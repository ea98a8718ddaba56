// The save file's default content, reading, updating and failure rules, and
// the ship catalogue's reading.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/DataTestSupport.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"

namespace {

// Holds the name only as a pointer, so whatever text it points at must outlive each Element. The
// string literals and the static ids in DefaultLayout both meet that.
struct Element {
    const char* name;
    int value;
};

// The save's layout as the game documents it, independent of the constant.
std::vector<Element> DefaultLayout() {
    // The twelve named values come first, in the same order in which Values lists the fields.
    // ValuesOutsideTheirRangeReadAsTheNearestEnd turns an index into this list into a field or a
    // state, so a reordering here breaks that lookup.
    std::vector<Element> layout = {{"GoldCount", 0},       {"HightCount", 0},
                                   {"GetShipNumber", 1},   {"MusicOnOff", 0},
                                   {"SoundOnOff", 0},      {"SignInNumber", 0},
                                   {"SignInTime_Year", 0}, {"SignInTime_Month", 0},
                                   {"SignInTime_Day", 0},  {"CurrentDayADWatchCounter", 3},
                                   {"RewardADCounter", 5}, {"InterstitialADCounter", 0}};
    // The generated names must stay alive after the function returns, because the returned
    // elements keep only their c_str() pointers. A local array would leave those pointers
    // dangling; the static one is filled once and then never changed.
    static const std::array<std::string, 26> ids = [] {
        std::array<std::string, 26> out;
        for (int i = 0; i < 26; ++i) out[static_cast<std::size_t>(i)] = "ID" + std::to_string(1000 + i);
        return out;
    }();
    for (int i = 0; i < 26; ++i) {
        // Only three of the 26 states differ from 0: ID1000 is 1, and ID1005 and ID1009 are -1.
        // With the twelve values in front they sit at layout positions 12, 17 and 21.
        layout.push_back({ids[static_cast<std::size_t>(i)].c_str(), (i == 0) ? 1 : (i == 5 || i == 9) ? -1 : 0});
    }
    return layout;
}

// Flattens the twelve fields in the order of the save's elements, so entry n belongs to element n.
// Tests can then compare all of them at once, and a field disturbed by accident shows up as a
// mismatch.
std::array<std::int32_t, 12> Values(const ShopData& d) {
    return {d.goldCount,       d.hightCount,           d.getShipNumber,   d.musicOnOff,    d.soundOnOff,
            d.signInNumber,    d.signInTimeYear,       d.signInTimeMonth, d.signInTimeDay, d.currentDayADWatchCounter,
            d.rewardADCounter, d.interstitialADCounter};
}

// Joins the elements in the given order with no blanks, line breaks or XML declaration, and keeps
// duplicates. Names and values go in unescaped, so a value holding < or & would change the markup.
std::string SaveWith(const std::vector<std::pair<std::string, std::string>>& elements) {
    std::string text = "<SaveData>";
    for (const auto& [name, value] : elements) text += "<" + name + ">" + value + "</" + name + ">";
    return text + "</SaveData>";
}

class SaveFileTest : public ::testing::Test {
protected:
    // Each test starts from a real file with the default content. Tests that need another content
    // overwrite it at the same path.
    void SetUp() override { WriteFile(path_, SaveDefaults::Content); }

    TempFolder folder_;
    // Initialised from folder_, so it has to stay declared below it: members are initialised in
    // the order of their declaration.
    std::string path_ = folder_.File(SaveDefaults::FileName);
};

}  // namespace

TEST_F(SaveFileTest, DefaultContentIsTheDocumentedLineAndReadsAsAFirstLaunch) {
    std::string expected = "<SaveData>";
    // The text is rebuilt from the layout and compared as a whole, so a changed name, order,
    // default or even one blank in the constant fails here.
    for (const Element& e : DefaultLayout()) {
        expected += std::string("<") + e.name + ">" + std::to_string(e.value) + "</" + e.name + ">";
    }
    expected += "</SaveData>";
    EXPECT_EQ(SaveDefaults::Content, expected);

    ShopData data;
    ASSERT_TRUE(data.ReadSaveByXml(path_));
    std::array<std::int32_t, 12> firstLaunch = {0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 5, 0};
    EXPECT_EQ(Values(data), firstLaunch);
    // The first ten states are written out by hand and resize adds sixteen zeros to reach 26. This
    // keeps the expectation separate from the rule in DefaultLayout.
    std::vector<std::int32_t> states = {1, 0, 0, 0, 0, -1, 0, 0, 0, -1};
    states.resize(26, 0);
    EXPECT_EQ(data.shopItemState, states);
}

TEST_F(SaveFileTest, UpdateThenReadChangesOnlyThatElement) {
    ShopData before;
    ASSERT_TRUE(before.ReadSaveByXml(path_));

    ShopData writer;
    EXPECT_TRUE(writer.UpdateSaveByXml(path_, "GoldCount", "250"));
    EXPECT_TRUE(writer.UpdateSaveByXml(path_, "ID1005", "1"));
    EXPECT_EQ(writer.goldCount, 0) << "updating changes no field of the store";

    ShopData after;
    ASSERT_TRUE(after.ReadSaveByXml(path_));
    // Starting from the earlier reading and changing one entry proves that the other eleven fields
    // kept their values. Entry 0 is goldCount.
    std::array<std::int32_t, 12> expected = Values(before);
    expected[0] = 250;
    EXPECT_EQ(Values(after), expected);
    std::vector<std::int32_t> states = before.shopItemState;
    // ID1005 is the sixth state, index 5. Its default is -1, so reading 1 can only come from the
    // update.
    states[5] = 1;
    EXPECT_EQ(after.shopItemState, states);
    // Two updates have run by now, so equal bytes mean that the copy followed the latest one and
    // did not stay at the first.
    EXPECT_EQ(ReadFile(SaveRepair::LastGoodPath(path_)), ReadFile(path_));
}

TEST_F(SaveFileTest, RewritingTheDefaultValueKeepsTheDefaultBytes) {
    ShopData data;
    EXPECT_TRUE(data.UpdateSaveByXml(path_, "GoldCount", "0"));
    // Comparing bytes also rules out an added declaration, indentation or final newline, since the
    // default content is a single line without any of them.
    EXPECT_EQ(ReadFile(path_), SaveDefaults::Content);
}

TEST_F(SaveFileTest, KeysThatNameNoElementLeaveTheFileUntouched) {
    // A stray byte after the root shows the file is not even rewritten.
    std::string original = std::string(SaveDefaults::Content) + "\n";
    WriteFile(path_, original);
    // The keys are a mere prefix, two wrong spellings of case, a trailing blank, an empty name and
    // the root's own name. Matching therefore has to be exact, and the root itself does not count
    // as an element to update.
    for (const char* key : {"Gold", "goldCount", "GOLDCOUNT", "GoldCount ", "", "SaveData"}) {
        // A fresh capture for each key makes sure that the logged path belongs to this attempt and
        // not to an earlier one.
        engine::LogCapture log;
        ShopData data;
        EXPECT_FALSE(data.UpdateSaveByXml(path_, key, "250")) << key;
        EXPECT_EQ(ReadFile(path_), original) << key;
        EXPECT_TRUE(log.Contains(path_)) << key;
    }
    // SetUp writes only the save itself and no update succeeded, so nothing should have produced a
    // last good copy.
    EXPECT_FALSE(engine::FileSystem::Exists(SaveRepair::LastGoodPath(path_)));
}

TEST_F(SaveFileTest, EveryMatchingElementIsUpdated) {
    // GoldCount stands on both sides of another element and with different values, so an update
    // that stopped at the first match would leave the 3 in place.
    WriteFile(path_, SaveWith({{"GoldCount", "1"}, {"HightCount", "2"}, {"GoldCount", "3"}}));
    ShopData data;
    EXPECT_TRUE(data.UpdateSaveByXml(path_, "GoldCount", "-4"));
    EXPECT_EQ(ReadFile(path_), SaveWith({{"GoldCount", "-4"}, {"HightCount", "2"}, {"GoldCount", "-4"}}));
}

TEST_F(SaveFileTest, ANonIntegerWriteDoesNotReplaceTheLastGoodCopy) {
    ShopData data;
    ASSERT_TRUE(data.UpdateSaveByXml(path_, "GoldCount", "77"));
    std::string good = ReadFile(path_);
    // The update does not judge the text it is given: it returns true and the save now holds
    // "lots". Only the copy is guarded, so it keeps the bytes from the write of 77.
    EXPECT_TRUE(data.UpdateSaveByXml(path_, "GoldCount", "lots"));
    EXPECT_NE(ReadFile(path_), good);
    EXPECT_EQ(ReadFile(SaveRepair::LastGoodPath(path_)), good);
}

TEST_F(SaveFileTest, BlanksAroundValuesAndIndentationAreAccepted) {
    std::string indented = "<?xml version=\"1.0\"?>\n<SaveData>\n";
    for (const Element& e : DefaultLayout()) {
        // ID1003 defaults to 0, so a padded -1 shows that the blanks were accepted and the value
        // really read. With the default in its place, a skipped value could pass unnoticed.
        std::string value = std::string(e.name) == "ID1003" ? " -1 " : std::to_string(e.value);
        indented += std::string("  <") + e.name + ">" + value + "</" + e.name + ">\n";
    }
    indented += "</SaveData>\n";
    WriteFile(path_, indented);
    ShopData data;
    ASSERT_TRUE(data.ReadSaveByXml(path_));
    ShopData oneLine;
    WriteFile(folder_.File("one.xml"), SaveDefaults::Content);
    ASSERT_TRUE(oneLine.ReadSaveByXml(folder_.File("one.xml")));
    EXPECT_EQ(Values(data), Values(oneLine));
    // State 3 is ID1003, the one value that was changed on purpose above. After this patch the
    // indented file and the one-line file must give equal states.
    oneLine.shopItemState[3] = -1;
    EXPECT_EQ(data.shopItemState, oneLine.shopItemState);
}

TEST_F(SaveFileTest, ASecondReadOverwritesValuesAndAppendsStates) {
    ShopData data;
    ASSERT_TRUE(data.ReadSaveByXml(path_));
    // Changed in memory only, never in the file, where ID1001 is still 0. If the next read
    // replaced the states, this 1 would be lost.
    data.shopItemState[1] = 1;
    ShopData writer;
    ASSERT_TRUE(writer.UpdateSaveByXml(path_, "ID1002", "1"));
    ASSERT_TRUE(writer.UpdateSaveByXml(path_, "GoldCount", "9"));
    // Differs from both the old 0 and the new 9, so the check below can only pass if the second
    // read assigns the field again.
    data.goldCount = 123;

    ASSERT_TRUE(data.ReadSaveByXml(path_));
    EXPECT_EQ(data.goldCount, 9);
    // The twelve fields are assigned but the 26 states are added at the end, so two reads give 52.
    // Entries 0 to 25 are still the older ones, and code that indexes by ship sees those unless
    // the list is emptied first.
    ASSERT_EQ(data.shopItemState.size(), 52u);
    EXPECT_EQ(data.shopItemState[1], 1) << "kept from memory";
    EXPECT_EQ(data.shopItemState[2], 0) << "kept from the first read";
    // The second read's states begin at index 26 and ID1002 has index 2 among them, hence entry
    // 28.
    EXPECT_EQ(data.shopItemState[26 + 2], 1) << "appended by the second read";
}

TEST_F(SaveFileTest, AFailedReadKeepsWhatWasReadBeforeTheBadElement) {
    struct Case {
        const char* what;
        std::string content;
        int valuesRead;  // of the twelve, from position 0
        std::size_t statesRead;
        const char* logged;
    };
    // Values each within its sane range and unlike the -7 they replace.
    const std::array<std::int32_t, 12> sample = {100, 101, 2, 1, 1, 3, 2027, 5, 6, 2, 4, 1};
    // Builds a save of count elements named E0, E1 and so on, with badText at position badAt; -1
    // spoils none. These are not the names of the real save, yet they are read, which shows that
    // reading goes by position and not by name.
    auto numbered = [&sample](int count, int badAt, const char* badText) {
        std::vector<std::pair<std::string, std::string>> elements;
        for (int i = 0; i < count; ++i) {
            // Positions from 12 on are states and alternate 0 and 1, both within the range of a
            // state, so no extra range message disturbs the count of log lines.
            const std::int32_t value = i < 12 ? sample[static_cast<std::size_t>(i)] : i % 2;
            elements.push_back({"E" + std::to_string(i), i == badAt ? badText : std::to_string(value)});
        }
        return SaveWith(elements);
    };
    // A full save has 12 + 26 = 38 elements. With the bad text at element 20, all twelve values
    // and 20 - 12 = 8 states are read before the stop; with only five children, E0 to E4 are read
    // and element 5 is reported missing.
    const Case cases[] = {
        {"non-integer value", numbered(38, 3, "x"), 3, 0, "element 3 <E3>"},
        {"decimal value", numbered(38, 0, "1.5"), 0, 0, "element 0 <E0>"},
        {"non-integer state", numbered(38, 20, "one"), 12, 8, "element 20 <E20>"},
        {"too few children", numbered(5, -1, ""), 5, 0, "element 5 missing"},
        {"no SaveData", "<Save><GoldCount>1</GoldCount></Save>", 0, 0, "no document element \"SaveData\""},
        {"not XML", "<SaveData><GoldCount>1</Gold", 0, 0, "not readable as XML"},
    };
    for (const Case& c : cases) {
        WriteFile(path_, c.content);
        ShopData data;
        // The marker -7 occurs nowhere in sample, so a field that the failed read never reached
        // can be told from one that it assigned.
        data.goldCount = data.hightCount = data.getShipNumber = data.musicOnOff = data.soundOnOff = -7;
        data.signInNumber = data.signInTimeYear = data.signInTimeMonth = data.signInTimeDay = -7;
        data.currentDayADWatchCounter = data.rewardADCounter = data.interstitialADCounter = -7;
        engine::LogCapture log;
        EXPECT_FALSE(data.ReadSaveByXml(path_)) << c.what;
        std::array<std::int32_t, 12> values = Values(data);
        for (int i = 0; i < 12; ++i) {
            // Fields before the bad element must hold the file's values and the later ones the
            // marker. A failed read is thus neither undone nor filled up with defaults.
            EXPECT_EQ(values[static_cast<std::size_t>(i)], i < c.valuesRead ? sample[static_cast<std::size_t>(i)] : -7)
                << c.what << " field " << i;
        }
        EXPECT_EQ(data.shopItemState.size(), c.statesRead) << c.what;
        // A failure gives exactly one line, and that line has to carry both the path and the
        // reason.
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].find(path_), std::string::npos) << c.what;
        EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << c.what << ": " << log.Lines()[0];
    }
}

TEST_F(SaveFileTest, AMissingFileFailsToReadAndToUpdate) {
    std::string missing = folder_.File("none.xml");
    engine::LogCapture log;
    ShopData data;
    EXPECT_FALSE(data.ReadSaveByXml(missing));
    EXPECT_FALSE(data.UpdateSaveByXml(missing, "GoldCount", "1"));
    // A failed update must not create the file, or the next read would meet a save with one
    // element or none.
    EXPECT_FALSE(engine::FileSystem::Exists(missing));
    EXPECT_EQ(log.Count("not found"), 2);
}

// A change of progress that touches several values is one write, or none
// when any of its elements is missing.
TEST_F(SaveFileTest, SeveralValuesChangeInOneWriteOrNotAtAll) {
    int writes = 0;
    // The listener captures nothing, and a lambda may use a static variable without capturing it.
    // The static pointer therefore carries the address of the local count into it.
    static int* counter;
    counter = &writes;
    engine::FileSystem::SetChangeListener([] { ++*counter; });
    ShopData data;
    EXPECT_TRUE(data.UpdateSaveByXml(path_, {{"GoldCount", "300"}, {"GetShipNumber", "2"}, {"ID1001", "1"}}));
    const int oneChange = writes;
    const std::string after = ReadFile(path_);
    engine::LogCapture log;
    // GoldCount exists and comes first, but ID1099 does not, as the states end at ID1025. The good
    // half of the change must not reach the file either.
    EXPECT_FALSE(data.UpdateSaveByXml(path_, {{"GoldCount", "0"}, {"ID1099", "1"}}));
    // Taken off before the test ends, because counter points at a local variable and a later write
    // would count into memory that is gone.
    engine::FileSystem::SetChangeListener(nullptr);
    EXPECT_EQ(oneChange, 2) << "the save and its last good copy, once each";
    EXPECT_EQ(writes, oneChange) << "a change naming a missing element writes nothing";
    EXPECT_TRUE(log.Contains("no element <ID1099>"));
    EXPECT_EQ(ReadFile(path_), after);
    ShopData saved;
    ASSERT_TRUE(saved.ReadSaveByXml(path_));
    EXPECT_EQ(saved.goldCount, 300);
    EXPECT_EQ(saved.getShipNumber, 2);
    EXPECT_EQ(saved.shopItemState.at(1), 1);
    EXPECT_EQ(data.goldCount, 0) << "updating changes no field of the store";
}

// Values that read but make no sense are read as the nearest sensible one,
// so nothing the screens add to or take from them can run past an end.
TEST_F(SaveFileTest, ValuesOutsideTheirRangeReadAsTheNearestEnd) {
    struct Case {
        const char* element;
        const char* text;
        int read;
    };
    // Each text is a valid 32-bit integer, so the range is tested and not the parsing.
    // GetShipNumber ends at 26, the number of ID elements, and a state lies between -1 and 1, so 5
    // reads as 1 and -9 as -1.
    const Case cases[] = {
        {"GoldCount", "-5", 0},
        {"HightCount", "-2147483648", 0},
        {"GetShipNumber", "2147483647", 26},
        {"SignInNumber", "99", 7},
        {"SignInTime_Month", "13", 12},
        {"CurrentDayADWatchCounter", "-2147483648", 0},
        {"InterstitialADCounter", "2147483647", 1000},
        {"ID1003", "5", 1},
        {"ID1004", "-9", -1},
    };
    ShopData writer;
    for (const Case& c : cases) ASSERT_TRUE(writer.UpdateSaveByXml(path_, c.element, c.text)) << c.element;
    // Deliberately not among the cases: it must come back as 7 and add no line to the log, which
    // the line count below would reveal.
    ASSERT_TRUE(writer.UpdateSaveByXml(path_, "MusicOnOff", "7")) << "any switch value has a meaning";
    engine::LogCapture log;
    ShopData data;
    ASSERT_TRUE(data.ReadSaveByXml(path_));
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    const std::array<std::int32_t, 12> values = Values(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_TRUE(log.Contains(std::string("<") + c.element + "> holds " + c.text));
        // Finds the element's place in the layout. GetShipNumber stops at 2 and is looked up in
        // values, while ID1003 stops at 15 and is state 15 - 12 = 3.
        int position = 0;
        for (const Element& e : DefaultLayout()) {
            if (std::string(e.name) == c.element) break;
            ++position;
        }
        const std::int32_t read = position < 12 ? values[static_cast<std::size_t>(position)]
                                                : data.shopItemState.at(static_cast<std::size_t>(position - 12));
        EXPECT_EQ(read, c.read);
    }
    EXPECT_EQ(data.musicOnOff, 7);
    EXPECT_EQ(data.signInTimeYear, 0) << "values in range are read as they are";
}

TEST(GoldTest, AdditionsStopAtTheEndsInsteadOfWrapping) {
    struct Case {
        std::int64_t gold;
        std::int64_t amount;
        std::int32_t sum;
    };
    // Sums are held between 0 and 2147483647: 2147483600 + 100 would be 2147483700 and stops at
    // the upper end, and 10 - 11 stops at 0. The exact hits, 500 - 500 and the largest value minus
    // itself, must give 0 without any special treatment.
    const Case cases[] = {
        {2147483600, 100, 2147483647},  {2147483647, 2147483647, 2147483647}, {100, 50, 150},
        {500, -500, 0},                 {10, -11, 0},                         {0, 0, 0},
        {2147483647, -2147483647, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopData::AddGold(c.gold, c.amount), c.sum) << c.gold << " + " << c.amount;
}

TEST(ShopCatalogueTest, RecordValuesMapByPositionVerbatim) {
    // The children are named a to l because only their position counts, and the twelfth is
    // ignored. The ID is read as a number, so its blanks vanish, whereas the other values stay
    // text: " 12 " keeps its blanks and &amp; arrives as &.
    const char* text =
        "<Shop><Any ID=\" 1007 \"><a>Name &amp; Co</a><b> 12 </b><c>3</c><d>4</d><e>1</e><f>1.5</f>"
        "<g>30</g><h>quality</h><i>camera</i><j>ShopShip/ShipModel_07</j><k>900</k><l>ignored</l></Any></Shop>";
    ShopData data;
    ASSERT_TRUE(data.ReadItemByXml(text));
    ASSERT_EQ(data.shopItemList.size(), 1u);
    const ShopItem& item = data.shopItemList[0];
    EXPECT_EQ(item.Id(), 1007);
    EXPECT_EQ(item.Name(), "Name & Co");
    EXPECT_EQ(item.Hp(), " 12 ");
    EXPECT_EQ(item.MoveSpeed(), "3");
    EXPECT_EQ(item.Attack(), "4");
    EXPECT_EQ(item.AttackMode(), "1");
    EXPECT_EQ(item.AttackTime(), "1.5");
    EXPECT_EQ(item.AttackDistance(), "30");
    EXPECT_EQ(item.Quality(), "quality");
    EXPECT_EQ(item.CameraDistance(), "camera");
    EXPECT_EQ(item.ModelAddress(), "ShopShip/ShipModel_07");
    EXPECT_EQ(item.Price(), "900");

    ASSERT_TRUE(data.ReadItemByXml(text));
    // Reading a catalogue adds to the list and does not look for an ID already present, so the
    // same text read twice gives two equal items.
    ASSERT_EQ(data.shopItemList.size(), 2u);
    EXPECT_EQ(data.shopItemList[0].ModelAddress(), data.shopItemList[1].ModelAddress());
}
