// The harbour's RANK and ABOUT panels: RANK opens on the button's tap with
// the runs the save folder keeps, best first, says so when there are none,
// and a damaged file shows none without touching the save; ABOUT shows the
// build's version and the libraries this platform's program ships with, each
// with its licence text in the content.
#include <string>

#include "engine/storage/FileSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "game/data/AboutInfo.h"
#include "game/data/BestRuns.h"
#include "MenuFixture.h"

namespace {

constexpr const char* kRank = "Menu/Canvas/RankPanel";
constexpr const char* kRows = "Menu/Canvas/RankPanel/Panel/Rows/";

class MenuPanelsTest : public MenuFixture {
protected:
    void StartQuietMenu() {
        SignedIn(1);
        StartMenu();
    }
    std::string TextOf(const std::string& path) const {
        engine::SceneObject* o = Object(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The row's five columns as one line.
    std::string RowText(int row) const {
        const std::string at = kRows + std::string("Row") + std::to_string(row) + "/";
        return TextOf(at + "Rank") + " " + TextOf(at + "Score") + " " + TextOf(at + "Ship") + " " + TextOf(at + "Waves") +
               " " + TextOf(at + "Date");
    }
    int RowsShown() const {
        int n = 0;
        for (int row = 1; row <= 10; ++row) n += Shown(kRows + std::string("Row") + std::to_string(row)) ? 1 : 0;
        return n;
    }
};

TEST_F(MenuPanelsTest, RankShowsTheSavedRunsBestFirstAndClosesAgain) {
    BestRuns::Record(BestRuns::FilePath(), BestRun{120, "Sea Hawk", 4, 2027, 1, 3});
    BestRuns::Record(BestRuns::FilePath(), BestRun{340, "Iron Duke", 9, 2026, 12, 30});
    BestRuns::Record(BestRuns::FilePath(), BestRun{15, "Sea Hawk", 1, 2027, 1, 1});
    StartQuietMenu();
    EXPECT_FALSE(Shown(kRank));

    Play("tap Menu/Canvas/ButtonGridUp/RankingButton\nexpect-log 排行榜按钮被点击！");
    ASSERT_TRUE(Shown(kRank));
    EXPECT_EQ(RowsShown(), 3);
    EXPECT_EQ(RowText(1), "1 340 Iron Duke 9 2026-12-30");
    EXPECT_EQ(RowText(2), "2 120 Sea Hawk 4 2027-01-03");
    EXPECT_EQ(RowText(3), "3 15 Sea Hawk 1 2027-01-01");
    EXPECT_FALSE(Shown("Menu/Canvas/RankPanel/Panel/Empty"));

    Play("tap Menu/Canvas/RankPanel/Panel/CloseButton");
    EXPECT_FALSE(Shown(kRank));
    // A run kept since is there the next time it opens.
    BestRuns::Record(BestRuns::FilePath(), BestRun{200, "Frigate", 5, 2027, 1, 1});
    Play("tap Menu/Canvas/ButtonGridUp/RankingButton");
    EXPECT_EQ(RowsShown(), 4);
    EXPECT_EQ(RowText(2), "2 200 Frigate 5 2027-01-01");
    Play("back");
    EXPECT_FALSE(Shown(kRank)) << "the back button closes it";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameStart");
}

TEST_F(MenuPanelsTest, RankWithNoRunsOrADamagedFileSaysThereAreNone) {
    for (const char* file : {"", "<BestRuns><Run score="}) {
        SCOPED_TRACE(*file ? "damaged" : "none");
        if (*file) {
            ASSERT_TRUE(engine::FileSystem::WriteTextAtomic(BestRuns::FilePath(), file));
        }
        StartQuietMenu();
        const std::string save = engine::FileSystem::ReadText(SaveDefaults::FilePath()).value_or("");
        Play("tap Menu/Canvas/ButtonGridUp/RankingButton");
        EXPECT_TRUE(Shown(kRank));
        EXPECT_EQ(RowsShown(), 0);
        EXPECT_TRUE(Shown("Menu/Canvas/RankPanel/Panel/Empty"));
        EXPECT_EQ(log.Contains("best runs: " + BestRuns::FilePath() + " is damaged"), *file != '\0');
        EXPECT_EQ(engine::FileSystem::ReadText(SaveDefaults::FilePath()).value_or(""), save) << "the save is untouched";
    }
}

TEST_F(MenuPanelsTest, AboutShowsTheVersionAndTheShippedLibrariesWithTheirLicences) {
    StartQuietMenu();
    Play("tap Menu/Canvas/ButtonGridUp/AboutButton\nexpect-log 关于我们！");
    ASSERT_TRUE(Shown("Menu/Canvas/AboutPanel"));
    EXPECT_EQ(TextOf("Menu/Canvas/AboutPanel/Panel/Version"), "Version " BROADSIDE_VERSION);

    // What each platform's program really links, and a word its licence
    // text must hold.
    const struct {
        const char* name;
        const char* licenceWord;
    } shipped[] = {
#ifdef __EMSCRIPTEN__
        {"Emscripten runtime", "University of Illinois"},
#else
        {"SDL2", "zlib"},
        {"OpenAL Soft", "LGPL"},
#endif
        {"pugixml", "Expat"},
        {"stb", "public domain"},
        {"GLM", "Expat"},
        {"DejaVu fonts", "Bitstream"},
    };
    const std::optional<AboutInfo> info =
        AboutInfo::Read(engine::Resources::LoadText(std::string(AboutInfo::Resource)).value_or(""));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->libraries.size(), std::size(shipped));
    for (const auto& library : shipped) {
        SCOPED_TRACE(library.name);
        const std::string row = std::string("Menu/Canvas/AboutPanel/Panel/Libraries/") + library.name;
        ASSERT_TRUE(Shown(row));
        EXPECT_EQ(TextOf(row + "/Name").rfind(library.name, 0), 0u) << TextOf(row + "/Name");
        EXPECT_NE(TextOf(row + "/Notice").find("Copyright"), std::string::npos);
        const ShippedLibrary* listed = nullptr;
        for (const ShippedLibrary& l : info->libraries) listed = l.name == library.name ? &l : listed;
        ASSERT_NE(listed, nullptr);
        const std::string text = engine::Resources::LoadText(listed->text).value_or("");
        EXPECT_NE(text.find(library.licenceWord), std::string::npos) << listed->text;
    }

    Play("tap Menu/Canvas/AboutPanel/Panel/CloseButton");
    EXPECT_FALSE(Shown("Menu/Canvas/AboutPanel"));
    // The options panel names the same version, not a copy of its own.
    EXPECT_EQ(TextOf("Menu/Canvas/OptionPanel/Panel/Version"), "BROADSIDE  v" BROADSIDE_VERSION);
}

}  // namespace
