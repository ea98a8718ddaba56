// Reading the three catalogues (ships, enemies, waves): their shared failure
// rules, and the wave choices that keep a battle spawning.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/EnemyData.h"
#include "game/data/ShopData.h"
#include "game/data/WavesData.h"
#include "game/data/XmlText.h"

namespace {

// Feeds the three catalogue readers XML built in memory and checks how a wave and its enemy types
// are chosen. One table gives each reader its root element, value count, resource name and log
// word, with a function that hides the different store types, so a single test body can hold all
// three to the same failure rules. The other tests work on the stores directly: repeated reads,
// integer parsing, the choice of types, and waves past the end of the table. Where log lines
// matter, a LogCapture is created before the read it watches.
struct Reader {
    const char* root;
    int values;
    const char* resource;
    const char* recordWord;
    // Reads `text` twice into one store when asked; returns the read result
    // of the last read and the number of records held.
    std::function<bool(const std::string&, std::size_t&)> read;
};

// Each function builds a new store on every call, so a count belongs to one read and nothing
// carries over between cases. The count is taken whether or not the read succeeded, which lets a
// test see what a failed read kept.
std::vector<Reader> Readers() {
    return {
        {"Shop", 11, "DataXml/ShopData", "record",
         [](const std::string& text, std::size_t& count) {
             ShopData d;
             bool ok = d.ReadItemByXml(text);
             count = d.shopItemList.size();
             return ok;
         }},
        {"Enemy", 9, "DataXml/EnemyData", "record",
         [](const std::string& text, std::size_t& count) {
             EnemyData d;
             bool ok = d.ReadEnemyDataXml(text);
             count = d.enemyRecordsList.size();
             return ok;
         }},
        {"Difficulty", 7, "DataXml/WavesData", "wave",
         [](const std::string& text, std::size_t& count) {
             WavesData d;
             bool ok = d.ReadWavesDataByXml(text);
             count = d.wavesDataList.size();
             return ok;
         }},
    };
}

// `id` is pasted straight after the tag name, so it must bring its own leading space and the whole
// attribute; an empty one makes a record without an ID. The values are just 1, 2, 3 and so on,
// enough where only their number matters.
std::string Record(const std::string& id, int values) {
    std::string text = "<R" + id + ">";
    for (int i = 0; i < values; ++i) text += "<v>" + std::to_string(i + 1) + "</v>";
    return text + "</R>";
}

// The order is the wave's sum, then its maximum at one time, then the five enemy switches.
std::string Wave(const std::array<int, 7>& values) {
    std::string text = "<Wave ID=\"w\">";
    for (int v : values) text += "<v>" + std::to_string(v) + "</v>";
    return text + "</Wave>";
}

}  // namespace

TEST(CatalogueTest, ABadRecordEndsTheReadAndKeepsTheRecordsBefore) {
    for (const Reader& r : Readers()) {
        std::string good = Record(" ID=\"1000\"", r.values);
        struct Case {
            const char* what;
            std::string bad;
            std::string logged;
        };
        // The expected text follows each reader's value count: for Shop, with 11 values, the short
        // record has 10 and must log "has 10 of 11 values".
        const Case cases[] = {
            {"no ID", Record("", r.values), "has no ID"},
            {"too few values", Record(" ID=\"1001\"", r.values - 1),
             "has " + std::to_string(r.values - 1) + " of " + std::to_string(r.values) + " values"},
            {"a comment among the records", "<!-- note -->", "is not an element"},
            {"stray text among the records", "loose", "is not an element"},
        };
        for (const Case& c : cases) {
            // The bad item stands between two copies of the good record. A count of 1 then shows
            // both halves of the rule: 0 would mean the earlier record was dropped, 2 that the
            // read went on past the fault.
            std::string text =
                std::string("<") + r.root + ">\n  " + good + "\n  " + c.bad + "\n  " + good + "\n</" + r.root + ">";
            engine::LogCapture log;
            std::size_t count = 0;
            EXPECT_FALSE(r.read(text, count)) << r.root << ": " << c.what;
            EXPECT_EQ(count, 1u) << r.root << ": " << c.what;
            ASSERT_EQ(log.Lines().size(), 1u) << r.root << ": " << c.what;
            EXPECT_NE(log.Lines()[0].find(r.resource), std::string::npos) << log.Lines()[0];
            // Records are counted from zero, so the second child is number 1. The blank after the
            // digit keeps the search from matching a longer number that starts with 1.
            EXPECT_NE(log.Lines()[0].find(std::string(r.recordWord) + " 1 "), std::string::npos) << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
        }
        // Faults in the document itself, a wrong root or a text that breaks off, must leave the
        // store empty even when a good record is inside.
        for (const std::string& broken :
             {std::string("<Other>") + good + "</Other>", std::string("<") + r.root + "><"}) {
            engine::LogCapture log;
            std::size_t count = 0;
            EXPECT_FALSE(r.read(broken, count)) << r.root << ": " << broken;
            EXPECT_EQ(count, 0u);
            EXPECT_TRUE(log.Contains(r.resource)) << r.root;
        }
        std::size_t count = 0;
        // A byte order mark, an XML declaration and a comment are accepted ahead of the root; a
        // comment is refused only among the records.
        EXPECT_TRUE(r.read(
            std::string("\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- top --><") + r.root + ">" + good + "</" + r.root + ">",
            count))
            << r.root;
        EXPECT_EQ(count, 1u);
    }
}

TEST(CatalogueTest, ReadingTwiceDoublesTheListInOrder) {
    // The second record has seven empty elements between its first and last value. They still
    // count towards the nine, so the record is accepted and its move speed reads as an empty
    // string.
    std::string enemies =
        "<Enemy><A ID=\"a\"><v>10</v><v>2</v><v>3</v><v>4</v><v>1.5</v><v>20.5</v><v>1</v>"
        "<v>5</v><v>EnemyShips/Enemy_00</v></A><B ID=\"b\"><v>20</v><v/><v/><v/><v/><v/><v/><v/>"
        "<v>EnemyShips/Enemy_01</v></B></Enemy>";
    EnemyData e;
    ASSERT_TRUE(e.ReadEnemyDataXml(enemies));
    // A second read appends instead of replacing, so the order becomes a, b, a, b and index 2 is
    // the first record again.
    ASSERT_TRUE(e.ReadEnemyDataXml(enemies));
    ASSERT_EQ(e.enemyRecordsList.size(), 4u);
    const EnemyRecord& first = e.enemyRecordsList[0];
    EXPECT_EQ(first.Id(), "a");
    EXPECT_EQ(first.Hp(), "10");
    EXPECT_EQ(first.AttackTime(), "1.5") << "kept as text";
    EXPECT_EQ(first.AttackDistance(), "20.5");
    EXPECT_EQ(first.AttackMode(), "1");
    EXPECT_EQ(first.ValueGold(), "5");
    EXPECT_EQ(e.enemyRecordsList[1].PrefabAddress(), "EnemyShips/Enemy_01");
    EXPECT_EQ(e.enemyRecordsList[1].MoveSpeed(), "");
    EXPECT_EQ(e.enemyRecordsList[2].PrefabAddress(), "EnemyShips/Enemy_00");
    EXPECT_EQ(e.enemyRecordsList[3].PrefabAddress(), "EnemyShips/Enemy_01");

    std::string waves = "<Difficulty>" + Wave({3, 2, 1, 0, 0, 0, 0}) + Wave({8, 4, 0, 1, 1, 0, 0}) + "</Difficulty>";
    WavesData w;
    ASSERT_TRUE(w.ReadWavesDataByXml(waves));
    ASSERT_TRUE(w.ReadWavesDataByXml(waves));
    ASSERT_EQ(w.wavesDataList.size(), 4u);
    EXPECT_EQ(w.wavesDataList[2].WaveSumNumber(), 3);
    EXPECT_EQ(w.wavesDataList[3].CurrentMaxNumber(), 4);
}

TEST(WavesDataTest, ValuesParseWithBlanksAndANonIntegerEndsTheRead) {
    WavesData w;
    // Values are taken by position, whatever their elements are called. Blanks around a number and
    // a leading sign are fine; "two" in the second wave ends the read with the first wave kept.
    std::string text =
        "<Difficulty><W ID=\"1\"><a> 7 </a><b>+2</b><c>1</c><d>0</d><e>2</e><f>-1</f><g>1</g></W>"
        "<W ID=\"2\"><a>7</a><b>two</b><c>1</c><d>0</d><e>0</e><f>0</f><g>0</g></W></Difficulty>";
    engine::LogCapture log;
    EXPECT_FALSE(w.ReadWavesDataByXml(text));
    ASSERT_EQ(w.wavesDataList.size(), 1u);
    const WaveSave& wave = w.wavesDataList[0];
    EXPECT_EQ(wave.Id(), "1");
    EXPECT_EQ(wave.WaveSumNumber(), 7);
    EXPECT_EQ(wave.CurrentMaxNumber(), 2);
    // Switches are stored as written, 2 and -1 included. Which of them turn a type on is decided
    // later, in EnemyTypesOf.
    EXPECT_EQ(wave.EnemySwitches(), (std::array<std::int32_t, 5>{1, 0, 2, -1, 1}));
    // Both positions in the message count from zero: the second wave and its second value.
    EXPECT_TRUE(log.Contains("wave 1 <W ID=\"2\"> value 1 <b> is not an integer: \"two\""));
}

TEST(WavesDataTest, EnemyTypesAreTheSwitchesAtOneWithTypeZeroAsFallback) {
    struct Case {
        std::array<int, 5> switches;
        int recordCount;
        std::vector<int> expected;
    };
    // A switch's position is the enemy type, and only the exact value 1 turns it on. Types without
    // a record are dropped: with 4 records, switches 1, 3 and 4 give types 1 and 3. If nothing is
    // left, type 0 is used, as for 2 and -1 or for type 4 with 3 records. With no records at all
    // the result is empty.
    const Case cases[] = {
        {{1, 0, 0, 0, 1}, 5, {0, 4}}, {{0, 0, 1, 0, 0}, 5, {2}}, {{1, 1, 1, 1, 1}, 5, {0, 1, 2, 3, 4}},
        {{2, -1, 0, 0, 0}, 5, {0}},   {{0, 0, 0, 0, 0}, 5, {0}}, {{0, 1, 0, 1, 1}, 4, {1, 3}},
        {{0, 0, 0, 0, 1}, 3, {0}},    {{1, 1, 1, 1, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        const auto& s = c.switches;
        WaveSave wave("w", 5, 2, s[0], s[1], s[2], s[3], s[4]);
        std::array<int, 5> types{};
        // The function fills the caller's array and returns how many leading entries count; the
        // rest must not be read.
        int count = WavesData::EnemyTypesOf(wave, c.recordCount, types);
        std::vector<int> got(types.begin(), types.begin() + count);
        EXPECT_EQ(got, c.expected) << s[0] << s[1] << s[2] << s[3] << s[4] << " records " << c.recordCount;
    }
}

TEST(WavesDataTest, WavesPastTheEndReplayTheLastPlayableWave) {
    // Each row gives the sum and the maximum, and the id is the row's position, so Id() tells
    // which row WaveAt picked.
    auto table = [](std::vector<std::array<int, 2>> rows) {
        WavesData w;
        int id = 0;
        for (const auto& r : rows) w.wavesDataList.emplace_back(std::to_string(id++), r[0], r[1], 1, 0, 0, 0, 0);
        return w;
    };
    WavesData normal = table({{3, 2}, {5, 3}, {9, 4}});
    EXPECT_EQ(normal.WaveAt(0).Id(), "0");
    EXPECT_EQ(normal.WaveAt(1).Id(), "1");
    EXPECT_EQ(normal.WaveAt(2).Id(), "2");
    EXPECT_EQ(normal.WaveAt(3).Id(), "2");
    EXPECT_EQ(normal.WaveAt(100000).Id(), "2");
    EXPECT_EQ(normal.WaveAt(-1).Id(), "0");

    // Inside the table a wave plays as written, even one with no kills.
    WavesData unplayableEnd = table({{3, 2}, {5, 3}, {0, 4}, {6, 0}});
    EXPECT_EQ(unplayableEnd.WaveAt(2).Id(), "2");
    // Index 4 is past the end, so the search goes back for a row with both numbers above zero. Row
    // 3 has maximum 0 and row 2 has sum 0, which leaves row 1.
    EXPECT_EQ(unplayableEnd.WaveAt(4).Id(), "1");

    // With no rows, or none that can be played, WaveAt must still return a wave that spawns
    // something, or the battle would stall.
    for (const WavesData& fallback : {table({}), table({{0, 0}})}) {
        const WaveSave& wave = fallback.WaveAt(7);
        EXPECT_GT(wave.WaveSumNumber(), 0);
        EXPECT_GT(wave.CurrentMaxNumber(), 0);
        std::array<int, 5> types{};
        EXPECT_GE(WavesData::EnemyTypesOf(wave, 5, types), 1);
    }
}

TEST(XmlTextTest, InnerTextKeepsAllTextVerbatim) {
    pugi::xml_document doc;
    ASSERT_TRUE(XmlText::Parse("<a> 12 <b>x</b><![CDATA[&y]]>&lt;</a>", doc, "test"));
    // Text of nested elements and CDATA is joined in document order with entities decoded. The
    // blanks around 12 stay, so trimming is left to the number parsers.
    EXPECT_EQ(XmlText::InnerText(doc.child("a")), " 12 x&y<");
}
