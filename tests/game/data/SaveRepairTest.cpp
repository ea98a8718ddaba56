// Mending a save that is missing or cannot be read, at boot, from its last
// good copy or from what of it still reads, without ever losing the damaged
// file or leaving the folder without a save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/data/DataTestSupport.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"
#include "support/FileFaults.h"
#include "support/WebSkip.h"

namespace {

// Sets up a save in some state, runs EnsureReadable on it, and checks the outcome, the files left
// behind and the log. A readable save is left alone. An unreadable one is copied aside under a
// numbered name, then replaced by the last good copy or, without one, by a save built from the
// values that still read. A missing save can only come back from a good copy, and one that cannot
// be opened is not touched. Most comparisons are byte for byte, so they also fix the exact text
// that a repair writes.
class SaveRepairTest : public ::testing::Test {
protected:
    // A save the player has played with: gold 500 and ship 3 owned.
    std::string PlayedSave() {
        // Starting from the defaults makes the result the same on every call, whatever was at the
        // path before.
        WriteFile(path_, SaveDefaults::Content);
        ShopData data;
        EXPECT_TRUE(data.UpdateSaveByXml(path_, "GoldCount", "500"));
        EXPECT_TRUE(data.UpdateSaveByXml(path_, "ID1003", "1"));
        return ReadFile(path_);
    }

    // Members are initialised in the order they are declared, and each of these uses the one
    // before it, so the order must stay.
    TempFolder folder_;
    std::string path_ = folder_.File(SaveDefaults::FileName);
    std::string lastGood_ = SaveRepair::LastGoodPath(path_);
};

// Cuts from the opening tag through the end of the closing one; the 3 stands for the closing tag's
// two angle brackets and slash. The element must be present, since erase throws when the search
// finds nothing.
std::string Without(std::string text, const std::string& element) {
    std::size_t at = text.find("<" + element + ">");
    std::size_t end = text.find("</" + element + ">");
    return text.erase(at, end + element.size() + 3 - at);
}

}  // namespace

TEST_F(SaveRepairTest, DamagedSavesAreMovedAsideAndMended) {
    std::string played = PlayedSave();
    struct Damage {
        const char* what;
        std::string content;
        // What a mend with no good copy keeps of the played save.
        int salvagedGold;
        bool keepsShip3;
    };
    // Cutting the save in half keeps the gold, which stands near the start, but loses ship 3.
    // Cutting 3 characters only breaks the end tag, so both survive. The binary text needs its
    // explicit length because it starts with a zero byte and would otherwise be empty. In the last
    // case 10 and 21 strip the SaveData tags, 10 characters at the front and 11 at the back; under
    // another document element nothing is salvaged, although the values inside are whole.
    const Damage damages[] = {
        {"truncated", played.substr(0, played.size() / 2), 500, false},
        {"truncated at the end tag", played.substr(0, played.size() - 3), 500, true},
        {"empty", "", 0, false},
        {"binary", std::string("\x00\xff\x13\x89PNG\r\n\x1a", 11), 0, false},
        {"missing an element", Without(played, "ID1025"), 500, true},
        {"missing a value element", Without(played, "SoundOnOff"), 500, true},
        {"element renamed", "<SaveData><Gold>0</Gold>" + played.substr(played.find("<HightCount>")), 0, true},
        {"non-integer value", "<SaveData><GoldCount>lots</GoldCount>" + played.substr(played.find("<HightCount>")), 0,
         true},
        {"other document element", "<Save>" + played.substr(10, played.size() - 21) + "</Save>", 0, false},
    };
    enum class Copy { Good, Absent, Damaged };
    // Every damage is tried with each state of the last good copy. A damaged copy must lead to the
    // same outcome as none.
    for (Copy copy : {Copy::Good, Copy::Absent, Copy::Damaged}) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(d.what) + (copy == Copy::Good     ? ", good copy"
                                                : copy == Copy::Absent ? ", no copy"
                                                                       : ", damaged copy"));
            TempFolder folder;
            std::string path = folder.File(SaveDefaults::FileName);
            WriteFile(path, d.content);
            if (copy == Copy::Good) WriteFile(SaveRepair::LastGoodPath(path), played);
            if (copy == Copy::Damaged) WriteFile(SaveRepair::LastGoodPath(path), d.content);

            engine::LogCapture log;
            SaveRepair::Outcome outcome = SaveRepair::EnsureReadable(path);
            // A good copy is preferred even where every value of the damaged save could still be
            // read.
            EXPECT_EQ(outcome, copy == Copy::Good ? SaveRepair::Outcome::RestoredLastGood : SaveRepair::Outcome::Salvaged);
            if (copy == Copy::Good) {
                EXPECT_EQ(ReadFile(path), played);
            }
            EXPECT_EQ(ReadFile(path + ".damaged-1"), d.content);
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("moved to " + path + ".damaged-1"));

            ShopData data;
            EXPECT_TRUE(data.ReadSaveByXml(path));
            EXPECT_TRUE(SaveRepair::Reads(ReadFile(path)));
            EXPECT_EQ(data.goldCount, copy == Copy::Good ? 500 : d.salvagedGold);
            ASSERT_EQ(data.shopItemState.size(), 26u);
            // The condition groups as (good copy or ship 3 kept), then picks 1 or 0.
            EXPECT_EQ(data.shopItemState[3], copy == Copy::Good || d.keepsShip3 ? 1 : 0);
            if (copy != Copy::Good) {
                // PlayedSave marks ship 3 as owned without setting the count itself, and a
                // restored copy is taken byte for byte, so the recount is checked for salvage
                // only: the starter and ship 3 make 2, the starter alone 1.
                EXPECT_EQ(data.getShipNumber, d.keepsShip3 ? 2 : 1) << "the count follows the owned ships";
            }
            // After any repair a good copy exists. A salvage writes its result there too,
            // replacing a damaged copy, so the next repair has something to restore.
            EXPECT_EQ(ReadFile(SaveRepair::LastGoodPath(path)), copy == Copy::Good ? played : ReadFile(path));
        }
    }
}

TEST_F(SaveRepairTest, ASaveThatReadsIsNeverTouched) {
    std::string played = PlayedSave();
    // A declaration, line breaks and an unknown element do not make a save unreadable, and such a
    // save must not be rewritten into the usual form.
    std::string indentedWithExtra = "<?xml version=\"1.0\"?>\n<SaveData>\n" + played.substr(10, played.size() - 21) +
                                    "\n  <Extra> 4 </Extra>\n</SaveData>\n";
    for (const std::string& content : {played, std::string(SaveDefaults::Content), indentedWithExtra}) {
        WriteFile(path_, content);
        // Junk in the copy shows that a readable save neither consults nor refreshes it.
        WriteFile(lastGood_, "junk");
        engine::LogCapture log;
        EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::Readable);
        EXPECT_EQ(ReadFile(path_), content);
        EXPECT_EQ(ReadFile(lastGood_), "junk");
        EXPECT_FALSE(engine::FileSystem::Exists(path_ + ".damaged-1"));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SaveRepairTest, AMissingSaveComesBackFromItsLastGoodCopyOrIsAFirstLaunch) {
    const std::string played = PlayedSave();
    struct Case {
        const char* what;
        const char* copy;  // nullptr: none
        SaveRepair::Outcome outcome;
    };
    // Unlike a damaged save, a missing one is not salvaged: the gold of 5 in the damaged copy is
    // ignored, no save is created and nothing is logged.
    const Case cases[] = {
        {"good copy", "played", SaveRepair::Outcome::RestoredLastGood},
        {"no copy", nullptr, SaveRepair::Outcome::Missing},
        {"damaged copy", "<SaveData><GoldCount>5", SaveRepair::Outcome::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File(SaveDefaults::FileName);
        const std::string copy = c.copy == nullptr ? "" : std::string(c.copy) == "played" ? played : c.copy;
        if (c.copy) WriteFile(SaveRepair::LastGoodPath(path), copy);
        engine::LogCapture log;
        EXPECT_EQ(SaveRepair::EnsureReadable(path), c.outcome);
        if (c.outcome == SaveRepair::Outcome::RestoredLastGood) {
            EXPECT_EQ(ReadFile(path), played);
            EXPECT_TRUE(log.Contains("is missing; restored the last good copy"));
        } else {
            EXPECT_FALSE(engine::FileSystem::Exists(path));
            EXPECT_TRUE(log.Lines().empty());
        }
        if (c.copy) {
            EXPECT_EQ(ReadFile(SaveRepair::LastGoodPath(path)), copy) << "the copy itself is kept";
        }
    }
}

// Whatever instant a crash picks during a repair, a save is in place: the
// damaged file goes aside as a copy, and the mended one is renamed over it.
TEST_F(SaveRepairTest, ARepairNeverLeavesTheFolderWithoutASave) {
    const std::string played = PlayedSave();
    for (bool goodCopy : {true, false}) {
        SCOPED_TRACE(goodCopy ? "good copy" : "no copy");
        TempFolder folder;
        const std::string path = folder.File(SaveDefaults::FileName);
        WriteFile(path, played.substr(0, 200));
        if (goodCopy) WriteFile(SaveRepair::LastGoodPath(path), played);
        // Being static, these can be used by the lambda without a capture. They are initialised
        // only once, so each pass sets them again by hand.
        static std::string watched;
        static int changes;
        static int withoutSave;
        watched = path;
        changes = 0;
        withoutSave = 0;
        engine::FileSystem::SetChangeListener([] {
            ++changes;
            if (!engine::FileSystem::Exists(watched)) ++withoutSave;
        });
        engine::LogCapture log;
        const SaveRepair::Outcome outcome = SaveRepair::EnsureReadable(path);
        // The listener belongs to the whole program; left in place it would keep running on the
        // file changes of later tests.
        engine::FileSystem::SetChangeListener(nullptr);
        EXPECT_EQ(outcome, goodCopy ? SaveRepair::Outcome::RestoredLastGood : SaveRepair::Outcome::Salvaged);
        // Shows that the listener really ran. Without this, a count of zero missing saves would
        // also pass if no change had been reported.
        EXPECT_GE(changes, 2);
        EXPECT_EQ(withoutSave, 0);
        EXPECT_EQ(ReadFile(path + ".damaged-1"), played.substr(0, 200));
    }
}

// One broken value costs only itself: the other 37 stay as played.
TEST_F(SaveRepairTest, ABrokenValueIsDefaultedAndEveryOtherValueKept) {
    std::string played = PlayedSave();
    ShopData writer;
    // The ship count of 3 matches the owned ships 0, 3 and 9. A salvage recounts them, so any
    // other number here would break the exact comparison at the end.
    ASSERT_TRUE(writer.UpdateSaveByXml(path_, {{"HightCount", "321"}, {"SignInNumber", "4"}, {"ID1009", "1"},
                                               {"GetShipNumber", "3"}}));
    played = ReadFile(path_);
    std::string damaged = played;
    // The 20 characters are the opening tag of 18, the 0 and the bracket after it. The new text
    // keeps both brackets, so the XML stays well formed and only the value is wrong.
    damaged.replace(damaged.find("<SignInTime_Month>0<"), 20, "<SignInTime_Month>June<");
    WriteFile(path_, damaged);
    // With a good copy in place the repair would restore it and never reach the salvage tested
    // here. The result is ignored, since it does not matter whether the file was there.
    std::remove(lastGood_.c_str());

    engine::LogCapture log;
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::Salvaged);
    EXPECT_TRUE(log.Contains("kept 37 of its 38 values"));
    EXPECT_EQ(ReadFile(path_), played) << "the broken month is the default 0 it had";
    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), damaged);
}

// A save that is there but cannot be opened (here: no file handle left) is
// not damaged; it is neither moved nor replaced.
TEST_F(SaveRepairTest, ASaveThatCannotBeOpenedIsLeftAlone) {
    BROADSIDE_SKIP_ON_WEB("process limits");
    const std::string played = PlayedSave();
    engine::LogCapture log;
    SaveRepair::Outcome outcome;
    {
        // The inner scope gives the file handles back before the checks below, which have to open
        // files themselves.
        testing_support::NoFreeFileHandles noHandles;
        ASSERT_TRUE(noHandles.Active());
        outcome = SaveRepair::EnsureReadable(path_);
    }
    EXPECT_EQ(outcome, SaveRepair::Outcome::Unopened);
    EXPECT_EQ(ReadFile(path_), played);
    EXPECT_FALSE(engine::FileSystem::Exists(path_ + ".damaged-1"));
    EXPECT_TRUE(log.Contains("cannot be opened; left as it is"));
}

// A save far larger than any the game writes (a million stray elements) is
// not parsed whole: with no good copy its values are taken from its first
// MaxBytes, and the big file is kept aside.
TEST_F(SaveRepairTest, AnOversizedSaveIsTrimmedToItsValues) {
    const std::string played = PlayedSave();
    // The end tag comes off, junk is added up to four times the limit, and the tag goes back on.
    // The result is well formed, so size alone is the reason to refuse it, and the real values
    // stand at the front, inside the part that is still read.
    std::string huge = played.substr(0, played.size() - std::string("</SaveData>").size());
    while (huge.size() < 4 * SaveDefaults::MaxBytes) huge += "<Junk>1</Junk>";
    huge += "</SaveData>";
    for (bool goodCopy : {true, false}) {
        SCOPED_TRACE(goodCopy ? "good copy" : "no copy");
        TempFolder folder;
        const std::string path = folder.File(SaveDefaults::FileName);
        WriteFile(path, huge);
        if (goodCopy) WriteFile(SaveRepair::LastGoodPath(path), played);
        engine::LogCapture log;
        ShopData before;
        EXPECT_FALSE(before.ReadSaveByXml(path)) << "the readers refuse it too";
        EXPECT_FALSE(before.UpdateSaveByXml(path, "MusicOnOff", "1"));
        // The refused update must not have written anything either; a shortened file would mean
        // lost data before the repair could set it aside.
        EXPECT_EQ(engine::FileSystem::Size(path), huge.size());

        EXPECT_EQ(SaveRepair::EnsureReadable(path),
                  goodCopy ? SaveRepair::Outcome::RestoredLastGood : SaveRepair::Outcome::Salvaged);
        EXPECT_TRUE(log.Contains("is larger than a save can be"));
        EXPECT_EQ(engine::FileSystem::Size(path + ".damaged-1"), huge.size());
        ShopData after;
        ASSERT_TRUE(after.ReadSaveByXml(path));
        EXPECT_EQ(after.goldCount, 500);
        EXPECT_EQ(after.shopItemState.size(), 26u);
        EXPECT_EQ(after.shopItemState[3], 1);
        // The junk elements must not be carried into the mended save.
        EXPECT_LT(ReadFile(path).size(), 2048u);
    }
}

// Writes killed half-way leave temporaries beside the save; the boot's check
// clears those that no write still going on could own.
TEST_F(SaveRepairTest, LeftoverTemporariesOfKilledWritesAreCleared) {
    PlayedSave();
    const std::string stale = path_ + ".tmp-4242-1";
    const std::string staleCopy = lastGood_ + ".tmp-4242-2";
    const std::string fresh = path_ + ".tmp-4243-1";
    for (const std::string& file : {stale, staleCopy, fresh}) WriteFile(file, "<SaveData><Gold");
    // Zero seconds is the start of 1970, which makes two of the files old without waiting. The
    // third keeps the time it was written, so age is what tells them apart.
    const timespec longAgo[2] = {{0, 0}, {0, 0}};
    for (const std::string& file : {stale, staleCopy}) ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), longAgo, 0), 0);
    // The save itself reads well, so the clearing must happen even when there is nothing to
    // repair.
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::Readable);
    EXPECT_FALSE(engine::FileSystem::Exists(stale));
    EXPECT_FALSE(engine::FileSystem::Exists(staleCopy));
    EXPECT_TRUE(engine::FileSystem::Exists(fresh)) << "a young one may be another program's write";
    EXPECT_TRUE(engine::FileSystem::Exists(path_));
}

TEST_F(SaveRepairTest, EarlierDamagedFilesAreKept) {
    // The two rounds end differently because the first one leaves a good copy behind: nothing can
    // be read from "first", so a default save is written and also becomes the last good copy,
    // which the second round then restores.
    WriteFile(path_, "first");
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::Salvaged);
    WriteFile(path_, "second");
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::RestoredLastGood);
    // The second damaged file takes the next number instead of overwriting the first.
    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), "first");
    EXPECT_EQ(ReadFile(path_ + ".damaged-2"), "second");
    EXPECT_EQ(ReadFile(path_), SaveDefaults::Content);
}
