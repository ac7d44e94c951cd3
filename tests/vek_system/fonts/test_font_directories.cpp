// Where the fonts are searched: the environment's rules, and the index of a
// fixture tree with links, a loop, duplicates, odd names and broken files.
#include <gtest/gtest.h>

#include <map>

#include "vek_system/fonts/vek_test_font_setup.h"
#include "vek_system/fonts/vek_installed_fonts.h"

namespace test_font_directories {

using namespace vek;

// Null unsets a variable and an empty string sets it to empty, two cases the rules below must both
// handle. The changes stay in the process after the call, so all three variables are written each
// time and no value from an earlier row leaks into the next.
std::vector<std::string> directoriesFor(const char* p_home, const char* p_dataHome, const char* p_dataDirs)
{
    p_home != nullptr ? setenv("HOME", p_home, 1) : unsetenv("HOME");
    p_dataHome != nullptr ? setenv("XDG_DATA_HOME", p_dataHome, 1) : unsetenv("XDG_DATA_HOME");
    p_dataDirs != nullptr ? setenv("XDG_DATA_DIRS", p_dataDirs, 1) : unsetenv("XDG_DATA_DIRS");
    List<String> directories;
    vek_getFontDirectories(directories);
    std::vector<std::string> result;
    // Copied in list order, since the order of the directories is also the search order.
    for (List<String>::iterator it = directories.begin(); it != directories.end(); ++it) {
        result.push_back(it->getData());
    }
    return result;
}

TEST(FontDirectories, FollowTheEnvironmentRules)
{
    struct Case {
        const char* home;
        const char* dataHome;
        const char* dataDirs;
        std::vector<std::string> expected;
    };
    // Used when XDG_DATA_DIRS is unset or empty; the second and third rows cover both.
    const std::vector<std::string> standard = {"/usr/local/share/fonts", "/usr/share/fonts"};
    // In the first row /d gives /d/fonts, /h gives /h/.fonts and /a:/b splits into /a/fonts and
    // /b/fonts, in that order: data home, the home's .fonts, then the data directories. With no
    // data home, /h stands in with /h/.local/share/fonts. The list is built from the strings
    // alone, so these directories need not exist.
    const Case cases[] = {
        {"/h", "/d", "/a:/b", {"/d/fonts", "/h/.fonts", "/a/fonts", "/b/fonts"}},
        {"/h", nullptr, nullptr, {"/h/.local/share/fonts", "/h/.fonts", standard[0], standard[1]}},
        // A relative data home is ignored for HOME's.
        {"/h", "rel/data", "", {"/h/.local/share/fonts", "/h/.fonts", standard[0], standard[1]}},
        // Without HOME, neither of its directories.
        {"", "rel/data", nullptr, {standard[0], standard[1]}},
        {nullptr, nullptr, nullptr, {standard[0], standard[1]}},
        // Relative elements of the data directories are ignored.
        {"/h", "/d", "rel:/x:also/rel", {"/d/fonts", "/h/.fonts", "/x/fonts"}},
        // A relative HOME gives its own .fonts but no data home.
        {"home", nullptr, "/x", {"home/.fonts", "/x/fonts"}},
    };
    for (const Case& c : cases) {
        // The pointers are tested before printing because streaming a null char pointer is
        // undefined.
        EXPECT_EQ(directoriesFor(c.home, c.dataHome, c.dataDirs), c.expected)
            << (c.home ? c.home : "(unset)") << " " << (c.dataHome ? c.dataHome : "(unset)") << " "
            << (c.dataDirs ? c.dataDirs : "(unset)");
    }
}

// Family name to (style mask, regular path).
std::map<std::string, uint32_t> masksOf(const InstalledFamilyMap& p_families)
{
    // A std::map sorts by name, so comparing two results ignores the order in which families were
    // found; the fixture test checks that order separately.
    std::map<std::string, uint32_t> result;
    for (InstalledFamilyMap::const_iterator it = p_families.begin(); it != p_families.end(); ++it) {
        result[it->m_first.getData()] = it->m_second.m_styleMask;
    }
    return result;
}

TEST(FontDirectories, FixtureTreeIsIndexedOncePerDirectory)
{
    vek_test::FontSetup setup;
    vek_test::TemporaryTree tree;
    const std::string dejavu = vek_test::kDejaVuDirectory;
    tree.directory("home/.local/share/fonts");
    tree.link(dejavu + "DejaVuSerif.ttf", "home/.local/share/fonts/DejaVuSerif.ttf");
    // The upper-case ending must be accepted: this file supplies the regular style of DejaVu Sans.
    tree.link(dejavu + "DejaVuSans.ttf", "home/.fonts/FONT.TTF");
    // This file and the next are valid fonts under names that must be skipped. If they were
    // indexed, DejaVu Sans would gain the bits 4 and 8 and its mask would be 15 instead of 3.
    tree.link(dejavu + "DejaVuSans-Oblique.ttf", "home/.fonts/font.ttf.bak");
    tree.link(dejavu + "DejaVuSans-BoldOblique.ttf", "home/.fonts/noextension");
    // The target is never created, so the link has a font's name but nothing behind it.
    tree.link(tree.path("nowhere.ttf"), "home/.fonts/dangling.ttf");
    // Both broken copies come from the bold serif face. If either were taken in, the mask of
    // DejaVu Serif would be 3 instead of 1.
    tree.truncatedCopy(dejavu + "DejaVuSerif-Bold.ttf", 1000, "home/.fonts/truncated.ttf");
    tree.truncatedCopy(dejavu + "DejaVuSerif-Bold.ttf", 0, "home/.fonts/empty.otf");
    tree.link(dejavu + "DejaVuSans-Bold.ttf", "home/.fonts/sub/DejaVuSans-Bold.ttf");
    // The link leads from sub back to .fonts, so a scan that did not remember resolved directories
    // would descend without end.
    tree.link("..", "home/.fonts/sub/loop");
    // A second way into sub under another name; it must not count as another directory.
    tree.link(tree.path("home/.fonts/sub"), "home/.fonts/again");
    tree.link(dejavu + "DejaVuSansMono.ttf", "data/fonts/mono.ttf");
    tree.link("self", "data/fonts/self");  // a link to itself resolves to nothing

    // The relative data home is dropped in favour of the home's .local/share, and the relative
    // first element is ignored. The data directory is then named three times, the last as
    // data/fonts/.. whose fonts directory resolves to the same place.
    vek_test::setFontEnvironment(tree.path("home"), "relative/data", "relative:" + tree.path("data") + ":" +
                                                                         tree.path("data") + ":" +
                                                                         tree.path("data/fonts/.."));
    List<String> directories;
    vek_getFontDirectories(directories);
    // Both containers are shared by all the scans: visited stops a directory from being read again
    // when another root reaches it, and families gathers the styles of one family from several
    // directories.
    HashSet<String> visited;
    InstalledFamilyMap families;
    for (List<String>::iterator it = directories.begin(); it != directories.end(); ++it) {
        vek_scanFontDirectory(*it, visited, families);
    }

    // .local/share/fonts, .fonts, .fonts/sub (once, however reached), data/fonts.
    EXPECT_EQ(visited.getSize(), 4u);
    // DejaVu Sans has its regular file in .fonts (1) and its bold one in sub (2), which makes 3.
    // The other two families have only a regular file.
    std::map<std::string, uint32_t> expected = {{"DejaVu Serif", 1}, {"DejaVu Sans", 3}, {"DejaVu Sans Mono", 1}};
    EXPECT_EQ(masksOf(families), expected);
    // First met first: the data home, then ~/.fonts, then the data directories.
    InstalledFamilyMap::iterator it = families.begin();
    ASSERT_TRUE(it != families.end());
    EXPECT_STREQ(it->m_first.getData(), "DejaVu Serif");
    ++it;
    ASSERT_TRUE(it != families.end());
    EXPECT_STREQ(it->m_first.getData(), "DejaVu Sans");
    // The stored path is the one met in the tree, not the target of the link.
    EXPECT_EQ(std::string(it->m_second.m_styles[0].m_path.getData()), tree.path("home/.fonts/FONT.TTF"));
    EXPECT_EQ(it->m_second.m_styles[0].m_score, 0);
    // Slot 0 (regular) was filled with score 0. Slot 2 (italic) had no usable file and keeps
    // INT32_MAX, which marks an empty slot.
    EXPECT_EQ(it->m_second.m_styles[2].m_score, INT32_MAX);
}

TEST(FontDirectories, UnreadableOrMissingDirectoriesAreSkipped)
{
    vek_test::FontSetup setup;
    vek_test::TemporaryTree tree;
    // Named like a font but passed below as the directory to scan, so the failure comes from its
    // being a plain file.
    tree.truncatedCopy(std::string(vek_test::kDejaVuDirectory) + "DejaVuSans.ttf", 100000, "plain.ttf");
    HashSet<String> visited;
    InstalledFamilyMap families;
    vek_scanFontDirectory(String(tree.path("missing").c_str()), visited, families);
    vek_scanFontDirectory(String(tree.path("plain.ttf").c_str()), visited, families);  // not a directory
    vek_scanFontDirectory(String(), visited, families);
    // A path that cannot be opened as a directory is not recorded as visited either.
    EXPECT_EQ(visited.getSize(), 0u);
    EXPECT_EQ(families.getSize(), 0u);
}

// Families and style bits of every DejaVu file as fontconfig reads them:
// the first family, weight >= 200 bold, slant > 0 italic.
TEST(FontDirectories, DejaVuFamiliesMatchFcScan)
{
    vek_test::FontSetup setup;
    vek_test::TemporaryTree tree;
    std::map<std::string, uint32_t> expected;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(vek_test::kDejaVuDirectory)) {
        std::string file = entry.path().string();
        std::string output = vek_test::runProgram({"/usr/bin/fc-scan", "--format", "%{family[0]}|%{weight}|%{slant}\n", file});
        // Stops before the parsing: with no output there are no separators, and stoi would throw
        // on the empty text.
        ASSERT_FALSE(output.empty()) << file;
        size_t first = output.find('|');
        size_t second = output.find('|', first + 1);
        std::string family = output.substr(0, first);
        // For "DejaVu Sans|200|0" the separators are at 11 and 15, so 15 - 11 - 1 = 3 characters,
        // "200", are read as the weight.
        int weight = std::stoi(output.substr(first + 1, second - first - 1));
        // stoi stops at the line end that closes the output.
        int slant = std::stoi(output.substr(second + 1));
        // The same bits as the style mask: weight 200 with slant 0 shifts by 1 and gives 2, and
        // with a positive slant it shifts by 3 and gives 8. A new family starts from 0, and each
        // file of the family adds its bit.
        expected[family] |= 1u << ((weight >= 200 ? 1 : 0) + (slant > 0 ? 2 : 0));
        // The files are linked into one flat directory, so the scan sees the same set that fc-scan
        // was given.
        tree.link(file, "fonts/" + entry.path().filename().string());
    }
    // With no files both maps would be empty and the comparison would pass without testing
    // anything.
    ASSERT_FALSE(expected.empty());
    HashSet<String> visited;
    InstalledFamilyMap families;
    vek_scanFontDirectory(String(tree.path("fonts").c_str()), visited, families);
    EXPECT_EQ(masksOf(families), expected);
}

}  // namespace test_font_directories
