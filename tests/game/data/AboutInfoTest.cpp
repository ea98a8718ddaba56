// The ABOUT panel's list: read as the build writes it, and refused whole
// when it is not such a list or a library lacks what the panel must show.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/AboutInfo.h"

namespace {

TEST(AboutInfoTest, ReadsTheVersionAndEveryLibraryInOrder) {
    const std::optional<AboutInfo> info = AboutInfo::Read(R"(<About version="2.1.0">
  <Library name="SDL2" version="2.26.5" use="window" licence="zlib licence" copyright="Copyright A &amp; B" text="Licences/SDL2.txt"/>
  <Library name="stb" licence="MIT licence" copyright="Copyright C" text="Licences/stb.txt"/>
</About>)");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, "2.1.0");
    ASSERT_EQ(info->libraries.size(), 2u);
    EXPECT_EQ(info->libraries[0].name, "SDL2");
    EXPECT_EQ(info->libraries[0].version, "2.26.5");
    EXPECT_EQ(info->libraries[0].use, "window");
    EXPECT_EQ(info->libraries[0].copyright, "Copyright A & B");
    EXPECT_EQ(info->libraries[1].name, "stb");
    EXPECT_EQ(info->libraries[1].version, "") << "a version is not required";
    EXPECT_EQ(info->libraries[1].text, "Licences/stb.txt");
}

// One bad entry refuses the whole list: in the "no licence" case library 1 is complete, yet
// nothing is returned. Libraries are numbered from 1 in the log, so the faulty second one is
// "library 2". Some expected lines are only the beginning of the message, as Contains looks for a
// part of the text.
TEST(AboutInfoTest, ADamagedListIsRefusedWithALogLine) {
    const struct {
        const char* what;
        const char* xml;
        const char* line;
    } cases[] = {
        {"missing", "", "about: the list of shipped libraries is missing or damaged"},
        {"not XML", "<About version=\"1\"><Library", "about: the list of shipped libraries is missing or damaged"},
        {"no version", "<About><Library name=\"A\" licence=\"MIT\"/></About>", "about: the list of shipped libraries is missing"},
        {"another list", "<Shop version=\"1\"/>", "about: the list of shipped libraries is missing"},
        {"no licence", "<About version=\"1\"><Library name=\"A\" licence=\"MIT\"/><Library name=\"B\"/></About>",
         "about: library 2 of the list has no name or licence"},
        {"no name", "<About version=\"1\"><Library licence=\"MIT\"/></About>", "about: library 1 of the list has no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a line logged by an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(AboutInfo::Read(c.xml));
        EXPECT_TRUE(log.Contains(c.line));
    }
}

}  // namespace
