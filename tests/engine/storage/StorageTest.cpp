// Files, resources and the preference store.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "support/TempDir.h"
#include "support/WebSkip.h"

using namespace engine;
using testing_support::TempDir;

TEST(FileSystemTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = dir.File("save.xml");
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, "old content that is long"));
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, "new"));
    EXPECT_EQ(FileSystem::ReadText(path).value_or(""), "new");
    EXPECT_FALSE(FileSystem::Exists(path + ".tmp"));
}

TEST(FileSystemTest, FailedWriteKeepsTheOldFile) {
    BROADSIDE_SKIP_ON_WEB("a file-name length limit");
    TempDir dir;
    // A name whose temporary sibling is too long for the file system: the
    // write fails before anything touches the old file.
    std::string path = dir.File(std::string(253, 's'));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("kept", f);
    std::fclose(f);
    LogCapture log;
    EXPECT_FALSE(FileSystem::WriteTextAtomic(path, "lost"));
    EXPECT_EQ(FileSystem::ReadText(path).value_or(""), "kept");
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST(ResourcesTest, LocatesByPathAndRefusesToLeaveTheContentFolder) {
    TempDir dir;
    dir.Write("DataXml/ShopData.xml", "<Shop/>");
    dir.Write("secret.txt", "x");
    Resources::SetContentRoot(dir.File("DataXml"));
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("ShopData").value_or(""), "<Shop/>");
    EXPECT_FALSE(Resources::LoadText("../secret.txt"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("Missing"));
    EXPECT_TRUE(log.Contains("resource not found: Missing"));
}

TEST(PlayerPrefsTest, ValuesSurviveARestartAndDeletesPersist) {
    TempDir dir;
    DataFolder::Set(dir.Path());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPath"));
    PlayerPrefs::SetString("PlayerPath", "ShipModels/Ship_00 <&> \"x\"");
    PlayerPrefs::SetString("NextSceneName", "GameStart");
    PlayerPrefs::DeleteKey("NextSceneName");
    PlayerPrefs::Reload();  // a new launch reads the file again
    EXPECT_EQ(PlayerPrefs::GetString("PlayerPath"), "ShipModels/Ship_00 <&> \"x\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("NextSceneName"));
    EXPECT_EQ(PlayerPrefs::GetString("NextSceneName", "fallback"), "fallback");
}

TEST(PlayerPrefsTest, DamagedFileStartsEmptyWithALogLine) {
    TempDir dir;
    DataFolder::Set(dir.Path());
    dir.Write("prefs.xml", "<prefs><pref key=");
    PlayerPrefs::Reload();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPath"));
    EXPECT_TRUE(log.Contains("unreadable"));
    PlayerPrefs::SetString("a", "b");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "b");
}
