// The player's best runs: ranked and cut to ten, kept whole across a failed
// write, and a damaged file read as none without touching the save beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/BestRuns.h"
#include "game/data/SaveDefaults.h"
#include "support/FileFaults.h"
#include "support/WebSkip.h"

namespace {

// Year and month are fixed, so runs made here differ in date only by their day.
BestRun ARun(int score, const std::string& ship = "Frigate", int waves = 3, int day = 5) {
    return BestRun{score, ship, waves, 2027, 1, day};
}

// Keeps the order of the runs, so a comparison checks the ranking as well as the values.
std::vector<int> Scores(const std::vector<BestRun>& runs) {
    std::vector<int> scores;
    for (const BestRun& run : runs) scores.push_back(run.score);
    return scores;
}

// Eleven runs are recorded for ten places. The 0 comes fifth, while there is still room, and is
// accepted; the 80 at the end pushes it out. That is why every call in the loop succeeds.
TEST(BestRunsTest, KeepsTheTenBestWithTheEarlierOfEqualScoresFirst) {
    TempFolder folder;
    const std::string path = folder.File("BestRuns.xml");
    EXPECT_TRUE(BestRuns::Read(path).empty()) << "no file yet: no runs";

    int day = 1;
    // The running day also goes into the ship's name and the waves, which marks each run by its
    // turn: the 90 came third, so it must read back with 3 waves and the date 2027-01-03.
    for (int score : {40, 10, 90, 40, 0, 70, 20, 50, 60, 30, 80}) {
        EXPECT_TRUE(BestRuns::Record(path, ARun(score, "Ship " + std::to_string(day), day, day))) << score;
        ++day;
    }
    const std::vector<BestRun> runs = BestRuns::Read(path);
    EXPECT_EQ(Scores(runs), (std::vector<int>{90, 80, 70, 60, 50, 40, 40, 30, 20, 10}));
    EXPECT_EQ(runs[5].ship, "Ship 1") << "the first 40 keeps its place";
    EXPECT_EQ(runs[6].ship, "Ship 4");
    EXPECT_EQ(runs[0].waves, 3);
    EXPECT_EQ(runs[0].DateText(), "2027-01-03");

    // Not better than the tenth: nothing changes.
    const std::string before = ReadFile(path);
    engine::LogCapture log;
    // A tie with the tenth is not enough, because the earlier of equal scores ranks first. One
    // point more, 11, takes the place of the 10.
    EXPECT_FALSE(BestRuns::Record(path, ARun(10)));
    EXPECT_TRUE(log.Contains("best runs: a run of 10 is not among the best 10"));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(BestRuns::Record(path, ARun(11)));
    EXPECT_EQ(Scores(BestRuns::Read(path)).back(), 11);
}

TEST(BestRunsTest, ShipNamesKeepTheirCharactersAndAreCutAtACharacter) {
    TempFolder folder;
    const std::string path = folder.File("BestRuns.xml");
    // Quotes, angle brackets and & all have a meaning in XML, so this name survives only if it is
    // escaped on writing and restored on reading.
    const std::string odd = "\"Sea <Hawk>\" & co";
    // 39 ASCII bytes and a two-byte letter that would cross the limit.
    const std::string longName = std::string(39, 'a') + "é" + "tail";
    ASSERT_TRUE(BestRuns::Record(path, ARun(5, odd)));
    ASSERT_TRUE(BestRuns::Record(path, ARun(4, longName)));
    const std::vector<BestRun> runs = BestRuns::Read(path);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].ship, odd);
    // The letter would take bytes 40 and 41. It is dropped whole, since half of it would leave
    // invalid UTF-8 in the file.
    EXPECT_EQ(runs[1].ship, std::string(39, 'a'));
}

// In the "another list" case the run itself is well formed and only the root element is wrong. The
// "too large" text is valid XML too, but its tags put it 21 bytes over MaxBytes.
TEST(BestRunsTest, ADamagedFileReadsAsNoRunsAndIsReplacedLeavingTheSaveAlone) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "<BestRuns><Run score=\"5\""},
        {"another list", "<SaveData><Run score=\"5\" ship=\"A\" waves=\"1\" date=\"2027-01-01\"/></SaveData>"},
        {"empty", ""},
        {"too large", "<BestRuns>" + std::string(BestRuns::MaxBytes, ' ') + "</BestRuns>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("BestRuns.xml");
        const std::string save = folder.File(std::string(SaveDefaults::FileName));
        // The save lies in the same folder and is compared in full at the end, so any write that
        // strays into it is noticed.
        WriteFile(save, SaveDefaults::Content);
        WriteFile(path, c.text);
        engine::LogCapture log;
        EXPECT_TRUE(BestRuns::Read(path).empty());
        EXPECT_TRUE(log.Contains("best runs: " + path)) << "one line names the file";
        EXPECT_TRUE(BestRuns::Record(path, ARun(25)));
        // Exactly one run: nothing of the damaged text is carried over into the new file.
        EXPECT_EQ(Scores(BestRuns::Read(path)), (std::vector<int>{25}));
        EXPECT_EQ(ReadFile(save), SaveDefaults::Content);
    }
}

// Entries 2 to 7 each have one fault, and the good ones stand first and last, so reading has to go
// on past every bad entry. Most of the bad ones score 50 and would show up between 60 and 30 if
// let through.
TEST(BestRunsTest, ARunWithABadValueIsLeftOutAndTheOthersKept) {
    TempFolder folder;
    const std::string path = folder.File("BestRuns.xml");
    WriteFile(path, R"(<BestRuns>
  <Run score="30" ship="Good" waves="2" date="2027-01-02"/>
  <Run score="-1" ship="Negative" waves="2" date="2027-01-02"/>
  <Run score="x" ship="Word" waves="2" date="2027-01-02"/>
  <Run score="50" ship="" waves="2" date="2027-01-02"/>
  <Run score="50" ship="NoWaves" date="2027-01-02"/>
  <Run score="50" ship="Month13" waves="2" date="2027-13-02"/>
  <Run score="50" ship="Short" waves="2" date="2027-1-2"/>
  <Run score="60" ship="Best" waves="7" date="2026-12-31"/>
</BestRuns>)");
    engine::LogCapture log;
    const std::vector<BestRun> runs = BestRuns::Read(path);
    ASSERT_EQ(runs.size(), 2u) << "read out of order, ranked";
    EXPECT_EQ(runs[0].ship, "Best");
    EXPECT_EQ(runs[0].DateText(), "2026-12-31");
    EXPECT_EQ(runs[1].ship, "Good");
    // The log numbers entries from 1 by their place in the file, not by rank.
    for (int bad = 2; bad <= 7; ++bad) {
        EXPECT_TRUE(log.Contains("best runs: run " + std::to_string(bad) + " of " + path + " has a bad")) << bad;
    }
}

TEST(BestRunsTest, AFailedWriteKeepsTheRunsThatWereThere) {
    BROADSIDE_SKIP_ON_WEB("process limits");
    TempFolder folder;
    const std::string path = folder.File("BestRuns.xml");
    ASSERT_TRUE(BestRuns::Record(path, ARun(30)));
    const std::string before = ReadFile(path);
    engine::LogCapture log;
    {
        // Lives only in this block, so that the disk is usable again when the file is read back
        // below.
        testing_support::FullDisk full;
        // If the fault were not in force, the write would succeed and the checks would say nothing
        // about a failed one.
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(BestRuns::Record(path, ARun(40)));
    }
    EXPECT_TRUE(log.Contains("best runs: the run of 40 could not be saved"));
    // The old file must be unchanged to the byte, so a failed write may not leave it cut short or
    // empty.
    EXPECT_EQ(ReadFile(path), before);
}

}  // namespace
