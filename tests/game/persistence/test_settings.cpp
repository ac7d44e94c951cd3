// The settings file: its reader over one table of file texts, the writer's
// exact bytes, and the writer's failures (which keep the old file).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_atomic_file.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/vek_test_game_setup.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_ordinary_user.h"

namespace test_settings {

using quorvantis::GameSettings;
using vek_test::TemporaryDirectory;

namespace {

// Serves three ways: as input for the reader, as the base of paddedTo, and as the exact bytes
// expected from the writer. Its five lines take 39 + 33 + 56 + 46 + 22 = 196 bytes, so a change
// here also moves the size checked in the writer test.
constexpr const char* kWindowedText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<quorvantisSettings version=\"1\">\n"
    "  <display mode=\"windowed\" width=\"1920\" height=\"1080\"/>\n"
    "  <audio master=\"80\" sounds=\"60\" music=\"40\"/>\n"
    "</quorvantisSettings>\n";

// Values go in the order show prints them: full-screen flag, width, height, then master, sounds
// and music volume.
const GameSettings kWindowed{0, 1920, 1080, 80, 60, 40};
// Takes the struct's own initial values. The reader cases also write single fallbacks out as 1,
// 0x0 and 100, so a changed default has to be changed there too.
const GameSettings kDefaults{};

// A settings document; every attribute text as given.
std::string document(const std::string& p_display, const std::string& p_audio, const std::string& p_version = "1",
                     const std::string& p_root = "quorvantisSettings")
{
    // Nothing is escaped, and the two element texts bring their own indentation and line end. An
    // empty string therefore drops an element, and two joined audio texts give a document with two
    // of them.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + p_root + " version=\"" + p_version + "\">\n" +
           p_display + p_audio + "</" + p_root + ">\n";
}

// Takes text instead of numbers so that a case can pass what a number could not carry, such as a
// mode in the wrong letter case.
std::string display(const std::string& p_mode, const std::string& p_width, const std::string& p_height)
{
    return "  <display mode=\"" + p_mode + "\" width=\"" + p_width + "\" height=\"" + p_height + "\"/>\n";
}

// The defaults match kWindowed, so a case that passes one argument varies the master volume and
// expects 60 and 40 for the rest.
std::string audio(const std::string& p_master, const std::string& p_sounds = "60", const std::string& p_music = "40")
{
    return "  <audio master=\"" + p_master + "\" sounds=\"" + p_sounds + "\" music=\"" + p_music + "\"/>\n";
}

// The windowed document padded with blanks to p_size bytes.
std::string paddedTo(size_t p_size)
{
    std::string text = kWindowedText;
    // The blanks go between the closing root tag and the last newline, which leaves the XML well
    // formed. For 4094 bytes that is 4094 - 196 = 3898 blanks. p_size must be at least 196,
    // because the unsigned difference would wrap below that.
    text.insert(text.size() - 1, p_size - text.size(), ' ');
    return text;
}

// Reads the text as a settings file into a record that held something else.
GameSettings readText(const TemporaryDirectory& p_directory, const std::string& p_text)
{
    const std::string path = p_directory.file("settings.xml");
    vek_test::writeFile(path, vek_test::bytesOf(p_text));
    // No case expects this size or these volumes, so a field the reader leaves untouched shows up
    // as 640x480 or 1/2/3.
    GameSettings settings{0, 640, 480, 1, 2, 3};
    quorvantis::readGameSettings(settings, vek::String(path.c_str()));
    return settings;
}

// Gives text such as "0 1920x1080 80/60/40", which makes a failed comparison readable. Tests that
// compare through it check just the six fields printed here.
std::string show(const GameSettings& p_settings)
{
    return std::to_string(p_settings.m_fullscreen) + " " + std::to_string(p_settings.m_width) + "x" +
           std::to_string(p_settings.m_height) + " " + std::to_string(p_settings.m_masterVolume) + "/" +
           std::to_string(p_settings.m_soundsVolume) + "/" + std::to_string(p_settings.m_musicVolume);
}

}  // namespace

TEST(SettingsReaderTest, ReadsEachValueOnlyWhenWellFormedAndInRange)
{
    vek_test::CoreSetup setup(true);
    TemporaryDirectory directory;
    struct Case {
        const char* name;
        std::string text;
        GameSettings expected;
    };
    // Fields fall back one by one, but width and height stand or fall together: 16385x9216 and
    // 800x0 both give 0x0. A bad volume becomes 100 and is not clamped, as "-5" shows. Digits are
    // decimal, so "050" is 50. Of two audio elements the first counts. A wrong version, a wrong
    // root or a text of 4,095 bytes rejects the whole document, even when the surplus is only
    // blanks.
    const Case cases[] = {
        {"the writer's file", kWindowedText, kWindowed},
        {"empty", "", kDefaults},
        {"4,094 bytes", paddedTo(4094), kWindowed},
        {"4,095 bytes", paddedTo(4095), kDefaults},
        {"mode in another case", document(display("Windowed", "1920", "1080"), audio("80")), {1, 1920, 1080, 80, 60, 40}},
        {"largest size", document(display("windowed", "16384", "9216"), audio("80")), {0, 16384, 9216, 80, 60, 40}},
        {"width too large", document(display("windowed", "16385", "9216"), audio("80")), {0, 0, 0, 80, 60, 40}},
        {"width without height", document(display("windowed", "800", "0"), audio("80")), {0, 0, 0, 80, 60, 40}},
        {"leading zeros", document(display("windowed", "1920", "1080"), audio("050", "007", "000")),
         {0, 1920, 1080, 50, 7, 0}},
        {"volume above 100", document(display("windowed", "1920", "1080"), audio("101")), {0, 1920, 1080, 100, 60, 40}},
        {"negative volume", document(display("windowed", "1920", "1080"), audio("-5")), {0, 1920, 1080, 100, 60, 40}},
        {"leading blank", document(display("windowed", "1920", "1080"), audio(" 1")), {0, 1920, 1080, 100, 60, 40}},
        {"percent sign and empty", document(display("windowed", "1920", "1080"), audio("5%", "", "0x10")),
         {0, 1920, 1080, 100, 100, 100}},
        {"version 2", document(display("windowed", "1920", "1080"), audio("80"), "2"), kDefaults},
        {"version with a blank", document(display("windowed", "1920", "1080"), audio("80"), " 1"), kDefaults},
        {"another root", document(display("windowed", "1920", "1080"), audio("80"), "1", "settings"), kDefaults},
        {"two audio elements", document(display("windowed", "1920", "1080"), audio("10", "20", "30") + audio("80")),
         {0, 1920, 1080, 10, 20, 30}},
        {"no display", document("", audio("80")), {1, 0, 0, 80, 60, 40}},
        {"no attributes", document("  <display/>\n", "  <audio/>\n"), kDefaults},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(readText(directory, c.text)), show(c.expected)) << c.name;
    }
    // No file, no path: the defaults, over whatever the record held.
    GameSettings settings{0, 640, 480, 1, 2, 3};
    quorvantis::readGameSettings(settings, vek::String(directory.file("none.xml").c_str()));
    EXPECT_EQ(settings, kDefaults);
    // The read before left the defaults here. Without new values the next check would pass even if
    // the call did nothing.
    settings = GameSettings{0, 640, 480, 1, 2, 3};
    quorvantis::readGameSettings(settings, vek::String());
    EXPECT_EQ(settings, kDefaults);
}

TEST(SettingsWriterTest, WritesTheFiveLinesAndReadsThemBack)
{
    vek_test::CoreSetup setup(true);
    TemporaryDirectory directory;
    const std::string path = directory.file("settings.xml");
    // Starts filled, so the check below proves that a successful save clears an earlier notice.
    vek::String notice("old notice");
    quorvantis::saveSettings(vek::String(path.c_str()), kWindowed, notice);
    EXPECT_TRUE(notice.isEmpty());
    const std::vector<uint8_t> written = vek_test::readFile(path);
    EXPECT_EQ(written.size(), 196u);
    EXPECT_EQ(vek_test::textOf(written), kWindowedText);
    // A single entry shows that the save left no temporary file beside the settings.
    EXPECT_EQ(vek_test::sortedEntries(directory), std::vector<std::string>{"settings.xml"});

    // Every record comes back as written; the full-screen word is "fullscreen".
    for (const GameSettings& settings : {kWindowed, kDefaults, GameSettings{1, 16384, 9216, 0, 100, 7}}) {
        quorvantis::saveSettings(vek::String(path.c_str()), settings, notice);
        // The written sizes and volumes contain no 1, so a size or volume that is not read back
        // differs from the record.
        GameSettings read{0, 1, 1, 1, 1, 1};
        quorvantis::readGameSettings(read, vek::String(path.c_str()));
        EXPECT_EQ(show(read), show(settings));
    }
    // Looks at the last record of the loop. Reading back cannot prove the word, because an unknown
    // mode such as "Windowed" also reads as full-screen.
    EXPECT_NE(vek_test::textOf(vek_test::readFile(path)).find("mode=\"fullscreen\" width=\"16384\""),
              std::string::npos);
}

// The steps build on each other: the file, its saved bytes and the notice carry over from one to
// the next, so their order matters.
TEST(SettingsWriterTest, AFailedSaveGivesTheNoticeAndKeepsTheOldFile)
{
    vek_test::CoreSetup setup(true);
    TemporaryDirectory directory;
    const std::string path = directory.file("settings.xml");
    vek::String notice;

    // No user data directory: the notice and no file.
    quorvantis::saveSettings(vek::String(), kWindowed, notice);
    EXPECT_EQ(notice, quorvantis::kSettingsNotSavedNotice);
    EXPECT_TRUE(directory.entries().empty());

    // A stale temporary file of an earlier run does not block the save.
    const std::string stale = path + ".0a1b2c3d-0000-4000-8000-000000000000.tmp";
    vek_test::writeFile(stale, vek_test::bytesOf("stale"));
    quorvantis::saveSettings(vek::String(path.c_str()), kDefaults, notice);
    EXPECT_TRUE(notice.isEmpty());
    // The save neither reuses nor removes a temporary file that it did not make.
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(stale)), "stale");
    // Removed by hand, since the later checks expect settings.xml to be the only entry.
    std::remove(stale.c_str());
    // These bytes hold kDefaults while the failing saves below try to write kWindowed, so a
    // replaced file would be noticed.
    const std::vector<uint8_t> old = vek_test::readFile(path);

    // The flush to the disk fails: the old file stays and no temporary is left.
    {
        // The first entry keeps the real GUID generator and the second replaces the flush,
        // reporting failure as the system call does, with -1 and errno. The inner block limits the
        // replacement to this one save; the last save of the test needs a working flush.
        vek_test::ScopedAtomicFileSeams seams({&vek_generateGUID, [](int) {
                                                   errno = EIO;
                                                   return -1;
                                               }});
        quorvantis::saveSettings(vek::String(path.c_str()), kWindowed, notice);
    }
    EXPECT_EQ(notice, quorvantis::kSettingsNotSavedNotice);
    EXPECT_EQ(vek_test::readFile(path), old);
    EXPECT_EQ(vek_test::sortedEntries(directory), std::vector<std::string>{"settings.xml"});

    // A folder that takes no files, for an ordinary user.
    const int status = vek_test::runAsOrdinaryUser(directory.path(), [&]() {
        // Mode 0555 still allows listing and opening, so the old file can be read for the
        // comparison, but no entry can be created or renamed.
        if (chmod(directory.path().c_str(), 0555) != 0) {
            return 10;
        }
        // A separate notice, because the outer one still holds the text of the failed flush and
        // could not show that this save failed too.
        vek::String childNotice;
        quorvantis::saveSettings(vek::String(path.c_str()), kWindowed, childNotice);
        const bool failed = childNotice == quorvantis::kSettingsNotSavedNotice;
        const bool kept = vek_test::readFile(path) == old && directory.entries().size() == 1;
        // Write permission returns before the lambda ends, since the last save puts a file into
        // this folder.
        chmod(directory.path().c_str(), 0700);
        return failed && kept ? 0 : 11;
    });
    EXPECT_EQ(status, 0);

    // The next save that works clears the notice.
    quorvantis::saveSettings(vek::String(path.c_str()), kWindowed, notice);
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(path)), kWindowedText);
}

}  // namespace test_settings
