// Files, resources and the preference store.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"
#include "support/WebSkip.h"

using namespace engine;
using testing_support::TempDir;

// Runs the storage layer against real files, with a temporary folder made afresh in each test. The
// file tests write through FileSystem and read the result back, including on a failed write and
// with two processes writing at once. The preference tests share one static store, so they point
// DataFolder at the new folder and call Reload before anything else, or values from an earlier
// test could show through. A later Reload plays the part of a restart: what is read after it has
// to come from disk.
TEST(FileSystemTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = dir.File("save.xml");
    // The first text is longer on purpose: overwriting it in place without truncating would leave
    // "new content that is long".
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, "old content that is long"));
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, "new"));
    EXPECT_EQ(FileSystem::ReadText(path).value_or(""), "new");
    EXPECT_FALSE(FileSystem::Exists(path + ".tmp"));
    std::error_code ec;
    int files = 0;
    // Passing ec selects the constructor that doesn't throw; a folder that can't be opened then
    // counts 0 files and fails the check below.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path(), ec)) ++files;
    EXPECT_EQ(files, 1) << "no temporary of any name is left";
}

TEST(FileSystemTest, FailedWriteKeepsTheOldFile) {
    BROADSIDE_SKIP_ON_WEB("a file-name length limit");
    TempDir dir;
    // A name whose temporary sibling is too long for the file system: the
    // write fails before anything touches the old file.
    std::string path = dir.File(std::string(253, 's'));
    // The file is made with plain stdio because WriteTextAtomic is expected to fail for this name.
    // 253 bytes fit the usual 255-byte name limit, but a suffix of three or more doesn't.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("kept", f);
    std::fclose(f);
    LogCapture log;
    EXPECT_FALSE(FileSystem::WriteTextAtomic(path, "lost"));
    EXPECT_EQ(FileSystem::ReadText(path).value_or(""), "kept");
    EXPECT_TRUE(log.Contains("cannot write"));
}

// Two programs saving into one data folder: each write has a temporary of
// its own, so however the writes interleave a reader finds one whole file
// or the other, never a half or an empty one.
TEST(FileSystemTest, WritesOfTwoProgramsNeverShowAReaderAHalfFile) {
    BROADSIDE_SKIP_ON_WEB("fork");
    TempDir dir;
    const std::string path = dir.File("save.xml");
    // The two texts differ in both length and letter, so a cut or mixed file equals neither of
    // them.
    const std::string contents[2] = {std::string(64 * 1024, 'a'), std::string(100, 'b')};
    // The file has to exist before the writers start, or an early read would find nothing and be
    // counted as a half.
    ASSERT_TRUE(FileSystem::WriteTextAtomic(path, contents[0]));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child has to end in _exit: returning would carry on with the test run in a second
        // process, and a normal exit would flush stdio buffers inherited from the parent again.
        if (writers[w] == 0) {
            Debug::SetEchoToStderr(false);
            for (int i = 0; i < 300; ++i) FileSystem::WriteTextAtomic(path, contents[w]);
            ::_exit(0);
        }
    }
    int halves = 0;
    int reads = 0;
    for (bool running = true; running; ++reads) {
        // The fallback text matches neither content, so a failed read also counts as a half.
        const std::string seen = FileSystem::ReadText(path).value_or("<unreadable>");
        if (seen != contents[0] && seen != contents[1]) ++halves;
        running = false;
        // With WNOHANG, waitpid gives 0 while a child still runs, its pid when it is reaped and -1
        // after that. The loop therefore ends once both writers are reaped, and it reads at least
        // once.
        for (pid_t w : writers) running = running || ::waitpid(w, nullptr, WNOHANG) == 0;
    }
    EXPECT_EQ(halves, 0) << "of " << reads << " reads";
    const std::string last = FileSystem::ReadText(path).value_or("");
    EXPECT_TRUE(last == contents[0] || last == contents[1]);
}

TEST(ResourcesTest, LocatesByPathAndRefusesToLeaveTheContentFolder) {
    TempDir dir;
    dir.Write("DataXml/ShopData.xml", "<Shop/>");
    dir.Write("secret.txt", "x");
    // The root is the subfolder, so secret.txt exists one level above it and "../secret.txt"
    // points at a real file.
    Resources::SetContentRoot(dir.File("DataXml"));
    LogCapture log;
    // The name is given without its extension; the lookup finds ShopData.xml.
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
    // The value holds characters that have a meaning in XML, so it survives the reload only if
    // they are escaped on writing and restored on reading.
    PlayerPrefs::SetString("PlayerPath", "ShipModels/Ship_00 <&> \"x\"");
    PlayerPrefs::SetString("NextSceneName", "GameStart");
    PlayerPrefs::DeleteKey("NextSceneName");
    PlayerPrefs::Reload();  // a new launch reads the file again
    EXPECT_EQ(PlayerPrefs::GetString("PlayerPath"), "ShipModels/Ship_00 <&> \"x\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("NextSceneName"));
    EXPECT_EQ(PlayerPrefs::GetString("NextSceneName", "fallback"), "fallback");
}

TEST(PlayerPrefsTest, EveryValueReadsBackAsItWasSet) {
    TempDir dir;
    DataFolder::Set(dir.Path());
    PlayerPrefs::Reload();
    // XML parsers turn "\r\n" and a lone "\r" into "\n", and may drop text that is only white
    // space, so these values come back unchanged only if the store protects them.
    const std::vector<std::string> values = {"", " ", "  \t ", "\n", " a ", "a\nb", "a\r\nb", "\r", "<&>\"'"};
    for (std::size_t i = 0; i < values.size(); ++i) PlayerPrefs::SetString("k" + std::to_string(i), values[i]);
    PlayerPrefs::Reload();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(PlayerPrefs::HasKey("k" + std::to_string(i)));
        EXPECT_EQ(PlayerPrefs::GetString("k" + std::to_string(i), "unset"), values[i]) << i;
    }
}

TEST(PlayerPrefsTest, DamagedFileStartsEmptyWithALogLine) {
    TempDir dir;
    DataFolder::Set(dir.Path());
    dir.Write("prefs.xml", "<prefs><pref key=");
    PlayerPrefs::Reload();
    // The capture starts after Reload and still sees the message, because the file is read at the
    // first lookup and not in Reload itself.
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPath"));
    EXPECT_TRUE(log.Contains("unreadable"));
    // Damage must not block later saves: the new value has to reach the disk and be readable after
    // another reload.
    PlayerPrefs::SetString("a", "b");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "b");
}

// A damaged preference file (the chosen ship in it) is kept aside like a
// damaged save before the store starts afresh.
TEST(PlayerPrefsTest, DamagedFileIsKeptAside) {
    TempDir dir;
    DataFolder::Set(dir.Path());
    const std::string damaged = "<prefs><pref key=\"PlayerPath\">ShopShip/ShipModel_07</pref><pref key=";
    dir.Write("prefs.xml", damaged);
    PlayerPrefs::Reload();
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPath"));
    EXPECT_TRUE(log.Contains("moved to " + dir.File("prefs.xml.damaged-1")));
    PlayerPrefs::SetString("NextSceneName", "GameStart");
    // Checked after a save, so the copy set aside must still hold the damaged text byte for byte
    // once a new prefs.xml is written.
    EXPECT_EQ(dir.Read("prefs.xml.damaged-1"), damaged);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("NextSceneName"), "GameStart");
}

// A preference file that is there but cannot be opened (no file handle
// left) is not damage: the store starts empty and writes nothing over it.
TEST(PlayerPrefsTest, AFileThatCannotBeOpenedIsNotWrittenOver) {
    BROADSIDE_SKIP_ON_WEB("process limits");
    TempDir dir;
    DataFolder::Set(dir.Path());
    PlayerPrefs::Reload();
    PlayerPrefs::SetString("PlayerPath", "ShopShip/ShipModel_07");
    // Drops the values held in memory, so that the lookup below has to open the file.
    PlayerPrefs::Reload();
    LogCapture log;
    {
        testing_support::NoFreeFileHandles noHandles;
        ASSERT_TRUE(noHandles.Active());
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPath"));
    }
    EXPECT_TRUE(log.Contains("cannot be opened"));
    // File handles are available again here, so the save is held back by the earlier failed open
    // and not by a lack of handles. Writing now would replace the file with NextSceneName alone
    // and lose PlayerPath.
    PlayerPrefs::SetString("NextSceneName", "GameStart");
    EXPECT_FALSE(FileSystem::Exists(dir.File("prefs.xml.damaged-1")));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerPath"), "ShopShip/ShipModel_07");
}
