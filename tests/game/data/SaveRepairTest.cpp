// Mending a save that cannot be read, at boot, from its last good copy or
// from the default content, without ever losing the damaged file.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/data/DataTestSupport.h"
#include "game/data/SaveDefaults.h"
#include "game/data/SaveRepair.h"
#include "game/data/ShopData.h"

namespace {

class SaveRepairTest : public ::testing::Test {
protected:
    // A save the player has played with: gold 500 and ship 3 owned.
    std::string PlayedSave() {
        WriteFile(path_, SaveDefaults::Content);
        ShopData data;
        EXPECT_TRUE(data.UpdateSaveByXml(path_, "GoldCount", "500"));
        EXPECT_TRUE(data.UpdateSaveByXml(path_, "ID1003", "1"));
        return ReadFile(path_);
    }

    TempFolder folder_;
    std::string path_ = folder_.File(SaveDefaults::FileName);
    std::string lastGood_ = SaveRepair::LastGoodPath(path_);
};

std::string Without(std::string text, const std::string& element) {
    std::size_t at = text.find("<" + element + ">");
    std::size_t end = text.find("</" + element + ">");
    return text.erase(at, end + element.size() + 3 - at);
}

}  // namespace

TEST_F(SaveRepairTest, DamagedSavesAreMovedAsideAndMended) {
    std::string played = PlayedSave();
    std::string defaults(SaveDefaults::Content);
    struct Damage {
        const char* what;
        std::string content;
    };
    const Damage damages[] = {
        {"truncated", played.substr(0, played.size() / 2)},
        {"truncated at the end tag", played.substr(0, played.size() - 3)},
        {"empty", ""},
        {"binary", std::string("\x00\xff\x13\x89PNG\r\n\x1a", 11)},
        {"missing an element", Without(played, "ID1025")},
        {"missing a value element", Without(played, "SoundOnOff")},
        {"element renamed", "<SaveData><Gold>0</Gold>" + played.substr(played.find("<HightCount>"))},
        {"non-integer value", "<SaveData><GoldCount>lots</GoldCount>" + played.substr(played.find("<HightCount>"))},
        {"other document element", "<Save>" + played.substr(10, played.size() - 21) + "</Save>"},
    };
    enum class Copy { Good, Absent, Damaged };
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
            EXPECT_EQ(outcome, copy == Copy::Good ? SaveRepair::Outcome::RestoredLastGood
                                                  : SaveRepair::Outcome::ReplacedWithDefault);
            EXPECT_EQ(ReadFile(path), copy == Copy::Good ? played : defaults);
            EXPECT_EQ(ReadFile(path + ".damaged-1"), d.content);
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("moved to " + path + ".damaged-1"));

            ShopData data;
            EXPECT_TRUE(data.ReadSaveByXml(path));
            EXPECT_EQ(data.goldCount, copy == Copy::Good ? 500 : 0);
            EXPECT_EQ(ReadFile(SaveRepair::LastGoodPath(path)), ReadFile(path));
        }
    }
}

TEST_F(SaveRepairTest, ASaveThatReadsIsNeverTouched) {
    std::string played = PlayedSave();
    std::string indentedWithExtra = "<?xml version=\"1.0\"?>\n<SaveData>\n" + played.substr(10, played.size() - 21) +
                                    "\n  <Extra> 4 </Extra>\n</SaveData>\n";
    for (const std::string& content : {played, std::string(SaveDefaults::Content), indentedWithExtra}) {
        WriteFile(path_, content);
        WriteFile(lastGood_, "junk");
        engine::LogCapture log;
        EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::Readable);
        EXPECT_EQ(ReadFile(path_), content);
        EXPECT_EQ(ReadFile(lastGood_), "junk");
        EXPECT_FALSE(engine::FileSystem::Exists(path_ + ".damaged-1"));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SaveRepairTest, AMissingSaveIsLeftToTheFirstLaunch) {
    WriteFile(lastGood_, SaveDefaults::Content);
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::Missing);
    EXPECT_FALSE(engine::FileSystem::Exists(path_));
}

TEST_F(SaveRepairTest, EarlierDamagedFilesAreKept) {
    WriteFile(path_, "first");
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::ReplacedWithDefault);
    WriteFile(path_, "second");
    EXPECT_EQ(SaveRepair::EnsureReadable(path_), SaveRepair::Outcome::RestoredLastGood);
    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), "first");
    EXPECT_EQ(ReadFile(path_ + ".damaged-2"), "second");
    EXPECT_EQ(ReadFile(path_), SaveDefaults::Content);
}
