// The game end to end: the executable over the demo data on a private X
// server (1600 x 900, 96 dpi), windowed, played through its window with
// XTest keys. The title and its caption, icon and regions; the intro screens
// with their colour keys; the audio settings saved by rename only; a new
// campaign's checkpoint under an outside HMAC, its deploy screen and play
// (the world's surfaces, the heads-up display), the walk through the health
// pickup to level 2 and its checkpoint; "Continue"; the campaign's end and
// the title after it; the ways out (Quit, the close button, Ctrl+C) and the
// fatal ones; an enemy of each way of fighting attacking the player, then
// falling to the flame-thrower; one shot a press of F or a click, and the
// view kept through the pause menu and its mode switches on a 100-dpi
// screen; the OpenGL device; the wave output; the
// first start on a Wayland desktop (weston). In the
// sanitizer build every status 0 is also a clean leak check. No run logs an
// ERROR it should not.
#include <sys/inotify.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <utility>

#include "game/persistence/quorvantis_checkpoint.h"
#include "game/shell/vek_test_game_short_level.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "vek_test_time_limit.h"
#include "vek_test_whole_sets.h"
// Last: Xlib's macros.
#include "game/shell/vek_test_game_weston.h"

namespace test_game_end_to_end {

using namespace vek_test;
namespace demo = quorvantis::demo;

// The windowed game's window: the virtual canvas at scale 1.
constexpr uint32_t kWindowWidth = 1280;
constexpr uint32_t kWindowHeight = 720;
// Start-up under the sanitizers on a loaded machine takes its time.
constexpr double kWindowSeconds = 90.0;
constexpr double kExitSeconds = 30.0;

// The title menu's panel, its first entry and where an entry's label may
// stand, in canvas units (the menus' layout).
constexpr uint32_t kPanelLeft = 437;
constexpr uint32_t kEntryLeft = 452;
constexpr uint32_t kEntryTop = 455;
constexpr uint32_t kEntryStep = 30;
constexpr uint32_t kEntryWidth = 376;
constexpr uint32_t kEntryHeight = 27;
// The status panel below the six entries of the title menu.
constexpr uint32_t kStatusTop = 471 + 30 * 6;

// A fixed key for the checkpoint's digest, checked by Python's hmac.
const char* const kCheckpointKey = "00112233445566778899aabbccddeeff102132435465768798a9bacbdcedfe0f";

// A run of the game with its window found: the name it first showed.
struct TitleRun {
    Window m_window = 0;
    std::string m_firstName;
};

TitleRun waitForWindow(const GameWindowClient& p_client)
{
    TitleRun run;
    run.m_window = p_client.findWindow("Quorvantis", kWindowSeconds);
    if (run.m_window != 0) {
        run.m_firstName = p_client.windowName(run.m_window);
    }
    return run;
}

// Whether the shot shows the title background: its sky at the top.
bool showsTitle(const WindowShot& p_shot)
{
    return p_shot.m_width == kWindowWidth && p_shot.m_height == kWindowHeight &&
           p_shot.share(0, 0, kWindowWidth, 8, [](uint32_t p_rgb) {
               return colorNear(p_rgb, demo::kMainScreenSkyTop, 12);
           }) > 0.8;
}

// Waits for a shot for which p_test holds; the last shot taken.
WindowShot waitForShot(const GameWindowClient& p_client, Window p_window, double p_seconds,
                       const std::function<bool(const WindowShot&)>& p_test)
{
    WindowShot shot;
    waitUntil(p_seconds, [&] {
        p_client.shotInto(p_window, shot);
        return p_test(shot);
    });
    return shot;
}

// The amber status panel under the title menu (a notice shown).
bool showsStatusPanel(const WindowShot& p_shot)
{
    // Its lettering is amber (text colour 3) on the dark panel.
    return p_shot.share(kEntryLeft, kStatusTop, kEntryWidth, 32, [](uint32_t p_rgb) {
               return colorNear(p_rgb, 0xFFB040, 60);
           }) > 0.01;
}

// Moves the title menu's selection from the first entry to p_index and
// takes it.
void chooseTitleEntry(const GameWindowClient& p_client, uint32_t p_index)
{
    for (uint32_t step = 0; step < p_index; ++step) {
        p_client.pressKey(XK_Down);
    }
    p_client.pressKey(XK_Return);
}

// Takes a menu's last entry: Up from the first wraps to it.
void chooseLastEntry(const GameWindowClient& p_client)
{
    p_client.pressKey(XK_Up);
    p_client.pressKey(XK_Return);
}

// Watches a folder for what happens to one of its files.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& p_folder) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(inotify_add_watch(m_fd, p_folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO |
                                                                IN_MOVED_FROM | IN_DELETE | IN_ATTRIB),
                  0)
            << p_folder;
    }
    ~FolderWatch() { close(m_fd); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // The event masks seen so far for the name.
    std::vector<uint32_t> eventsOf(const std::string& p_name)
    {
        drain();
        std::vector<uint32_t> masks;
        for (const auto& [name, mask] : m_events) {
            if (name == p_name) {
                masks.push_back(mask);
            }
        }
        return masks;
    }

private:
    void drain()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = read(m_fd, buffer, sizeof(buffer))) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const inotify_event* event = reinterpret_cast<const inotify_event*>(at);
                m_events.emplace_back(event->len > 0 ? std::string(event->name) : std::string(), event->mask);
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    int m_fd;
    std::vector<std::pair<std::string, uint32_t>> m_events;
};

bool hasTemporaryFile(const std::string& p_folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(p_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
            return true;
        }
    }
    return false;
}

// Every change of campaign.sav the watch saw is a rename onto it, there
// are new ones since p_seen of them, and no temporary file is left; the
// number of changes seen.
size_t expectReplacedByRenameOnly(FolderWatch& p_watch, const std::string& p_folder, size_t p_seen)
{
    EXPECT_FALSE(hasTemporaryFile(p_folder));
    const std::vector<uint32_t> events = p_watch.eventsOf("campaign.sav");
    EXPECT_GT(events.size(), p_seen);
    for (uint32_t mask : events) {
        EXPECT_EQ(mask, uint32_t(IN_MOVED_TO));
    }
    return events.size();
}

std::string settingsText(uint32_t p_master)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quorvantisSettings version=\"1\">\n"
           "  <display mode=\"windowed\" width=\"0\" height=\"0\"/>\n"
           "  <audio master=\"" +
           std::to_string(p_master) + "\" sounds=\"100\" music=\"100\"/>\n</quorvantisSettings>\n";
}

// The entries the title menu shows: the rows from the first down that
// carry label lettering (the selected label cyan, the others near white).
uint32_t titleEntryCount(const WindowShot& p_shot)
{
    uint32_t count = 0;
    while (count < 8 && p_shot.share(kEntryLeft, kEntryTop + count * kEntryStep, kEntryWidth, kEntryHeight,
                                     [](uint32_t p_rgb) {
                                         return colorNear(p_rgb, 0x61D4FF, 40) || colorNear(p_rgb, 0xEBF7FF, 30);
                                     }) > 0.01) {
        ++count;
    }
    return count;
}

// The loading screen: its picture between black bands at the sides, the
// prompt in cyan lettering low in the middle (the deploy prompt reaches
// further left than "LOADING ARENA...").
bool showsLoadingPrompt(const WindowShot& p_shot)
{
    const auto black = [](uint32_t p_rgb) { return p_rgb == 0; };
    return p_shot.m_width == kWindowWidth && p_shot.share(0, 0, 120, kWindowHeight, black) > 0.95 &&
           p_shot.share(kWindowWidth - 120, 0, 120, kWindowHeight, black) > 0.95 &&
           p_shot.share(320, 622, 640, 45, [](uint32_t p_rgb) { return colorNear(p_rgb, 0x61D4FF, 60); }) > 0.01;
}
bool showsDeployPrompt(const WindowShot& p_shot)
{
    return showsLoadingPrompt(p_shot) &&
           p_shot.share(400, 622, 110, 45, [](uint32_t p_rgb) { return colorNear(p_rgb, 0x61D4FF, 60); }) > 0.01;
}

// Whether two loading screens carry the same level title (their top line).
bool sameLevelTitle(const WindowShot& p_first, const WindowShot& p_second)
{
    if (p_first.m_width != kWindowWidth || p_second.m_width != kWindowWidth) {
        return false;
    }
    uint64_t same = 0;
    uint64_t lettering = 0;
    for (uint32_t y = 39; y < 39 + 54; ++y) {
        for (uint32_t x = 120; x < 120 + 1040; ++x) {
            const bool first = colorNear(p_first.at(x, y), 0xFFFFFF, 60);
            const bool second = colorNear(p_second.at(x, y), 0xFFFFFF, 60);
            lettering += first || second ? 1 : 0;
            same += first && second ? 1 : 0;
        }
    }
    return lettering > 200 && same > lettering * 9 / 10;
}

// The heads-up display's boxes stand at 74.8 % of the canvas, anchored at
// the canvas point (640, 694): a canvas rectangle's window pixels.
struct PixelRect {
    uint32_t m_x;
    uint32_t m_y;
    uint32_t m_width;
    uint32_t m_height;
};
constexpr PixelRect hudPixels(float p_x, float p_y, float p_width, float p_height)
{
    return PixelRect{uint32_t(p_x * 0.748f + 640.0f * 0.252f + 0.5f), uint32_t(p_y * 0.748f + 694.0f * 0.252f + 0.5f),
                     uint32_t(p_width * 0.748f + 0.5f), uint32_t(p_height * 0.748f + 0.5f)};
}
constexpr PixelRect kHealthDigits = hudPixels(176, 659, 83, 22);
// The score's seven digits under "SCORE" in the inventory box.
constexpr PixelRect kScoreDigits = hudPixels(1111, 616, 119, 28);

template <typename Test>
double shareIn(const WindowShot& p_shot, const PixelRect& p_rect, const Test& p_test)
{
    return p_shot.share(p_rect.m_x, p_rect.m_y, p_rect.m_width, p_rect.m_height, p_test);
}

// The three boxes of the heads-up display, each mostly its frame's panel
// colour (the demo frames: vitals, weapon, inventory).
bool showsHud(const WindowShot& p_shot)
{
    const PixelRect boxes[3] = {hudPixels(22, 584, 455, 110), hudPixels(491, 610, 432, 84),
                                hudPixels(940, 584, 318, 110)};
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t panel = demo::kFrames[k].m_panel;
        if (p_shot.m_width != kWindowWidth ||
            shareIn(p_shot, boxes[k], [panel](uint32_t p_rgb) { return colorNear(p_rgb, panel, 30); }) < 0.4) {
            return false;
        }
    }
    return true;
}

// The level in play: no prompt, the view lit in both halves and the
// heads-up display over it.
bool showsPlay(const WindowShot& p_shot)
{
    const auto lit = [](uint32_t p_rgb) { return p_rgb != 0 && !colorNear(p_rgb, 0, 12); };
    return p_shot.m_width == kWindowWidth && p_shot.share(0, 40, kWindowWidth, 200, lit) > 0.3 && p_shot.share(0, 480, kWindowWidth, 120, lit) > 0.3 &&
           showsHud(p_shot);
}

// Enter on the deploy screen, again while the prompt stays (a frame under
// the sanitizers may miss a key), until the level shows; the last shot.
// Never Enter in play: it would take the pause menu's first entry.
WindowShot deployIntoPlay(const GameWindowClient& p_client, Window p_window)
{
    WindowShot shot = p_client.shot(p_window);
    for (int attempt = 0; attempt < 30 && !showsPlay(shot); ++attempt) {
        if (showsDeployPrompt(shot)) {
            p_client.pressKey(XK_Return);
        }
        shot = waitForShot(p_client, p_window, 3.0, showsPlay);
    }
    return shot;
}

// Up held until a shot shows what p_test waits for (pressed anew every
// ten seconds, as a player would when a press was lost); the last shot.
WindowShot walkUntil(const GameWindowClient& p_client, Window p_window, double p_seconds,
                     const std::function<bool(const WindowShot&)>& p_test)
{
    WindowShot shot;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(p_seconds);
    while (!p_test(shot) && std::chrono::steady_clock::now() < end) {
        p_client.setKey(XK_Up, true);
        shot = waitForShot(p_client, p_window, 10.0, p_test);
        p_client.setKey(XK_Up, false);
    }
    return shot;
}

// Whether the white lettering of a rectangle of digits of the heads-up
// display differs between two shots of play: pixels lettering in one shot
// and clearly background in the other (what shows through the panel
// behind them, such as the flame-thrower's glow, never reaches either).
bool digitsDiffer(const PixelRect& p_digits, const WindowShot& p_before, const WindowShot& p_after)
{
    if (p_before.m_width != kWindowWidth || p_after.m_width != kWindowWidth) {
        return false;
    }
    const auto darkest = [](uint32_t p_rgb) { return std::min({p_rgb >> 16, (p_rgb >> 8) & 0xFF, p_rgb & 0xFF}); };
    uint64_t differing = 0;
    for (uint32_t y = p_digits.m_y; y < p_digits.m_y + p_digits.m_height; ++y) {
        for (uint32_t x = p_digits.m_x; x < p_digits.m_x + p_digits.m_width; ++x) {
            const uint32_t before = darkest(p_before.at(x, y));
            const uint32_t after = darkest(p_after.at(x, y));
            differing += (before >= 160 && after < 100) || (after >= 160 && before < 100) ? 1 : 0;
        }
    }
    return differing > 6;
}

// The little-endian 32-bit field at a byte offset of a checkpoint file.
class CheckpointFields {
public:
    explicit CheckpointFields(const std::vector<uint8_t>& p_bytes) : m_bytes(p_bytes) {}
    uint32_t at(size_t p_offset) const
    {
        uint32_t value = 0;
        if (p_offset + 4 <= m_bytes.size()) {
            std::memcpy(&value, &m_bytes[p_offset], 4);
        }
        return value;
    }

private:
    std::vector<uint8_t> m_bytes;
};

// The mean colour of a rectangle of a shot: hue in degrees, saturation
// and value (0 to 1).
struct MeanHue {
    double m_hue = 0.0;
    double m_saturation = 0.0;
    double m_value = 0.0;
};
MeanHue meanHue(const WindowShot& p_shot, uint32_t p_x, uint32_t p_y, uint32_t p_width, uint32_t p_height)
{
    double sum[3] = {0.0, 0.0, 0.0};
    for (uint32_t y = p_y; y < p_y + p_height; ++y) {
        for (uint32_t x = p_x; x < p_x + p_width; ++x) {
            const uint32_t rgb = p_shot.at(x, y);
            sum[0] += (rgb >> 16) & 0xFF;
            sum[1] += (rgb >> 8) & 0xFF;
            sum[2] += rgb & 0xFF;
        }
    }
    const double count = double(p_width) * p_height * 255.0;
    const double r = sum[0] / count, g = sum[1] / count, b = sum[2] / count;
    const double high = std::max({r, g, b});
    const double spread = high - std::min({r, g, b});
    MeanHue mean;
    mean.m_value = high;
    mean.m_saturation = high > 0.0 ? spread / high : 0.0;
    if (spread > 0.0) {
        const double sector = high == r ? std::fmod((g - b) / spread + 6.0, 6.0) : high == g ? (b - r) / spread + 2.0
                                                                                           : (r - g) / spread + 4.0;
        mean.m_hue = sector * 60.0;
    }
    return mean;
}

// The first view of level 1: world 1's brown floor tiles (hue about 30
// degrees) in the lower half, its darker ceiling of the same hue in the
// upper half (between the compass and the walls, above the weapon).
void expectWorldOneSurfaces(const WindowShot& p_shot)
{
    const MeanHue ceiling = meanHue(p_shot, 0, 80, kWindowWidth, 100);
    const MeanHue floor = meanHue(p_shot, 0, 450, kWindowWidth, 95);
    for (const MeanHue& surface : {ceiling, floor}) {
        EXPECT_GT(surface.m_hue, 20.0);
        EXPECT_LT(surface.m_hue, 42.0);
        EXPECT_GT(surface.m_saturation, 0.15);
    }
    EXPECT_GT(floor.m_value, ceiling.m_value * 1.2);
}

// The largest magnitude of a WAV file's 32-bit float samples (OpenAL Soft's
// wave output), -1 when it is no such file.
double wavePeak(const std::string& p_path)
{
    const std::vector<uint8_t> bytes = readFile(p_path);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
        return -1.0;
    }
    uint16_t format = 0;
    uint16_t bits = 0;
    double peak = -1.0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        const size_t body = at + 8;
        const size_t length = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && length >= 16) {
            std::memcpy(&format, &bytes[body], 2);
            std::memcpy(&bits, &bytes[body + 14], 2);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 32) {
            peak = 0.0;
            for (size_t i = body; i + 4 <= body + length; i += 4) {
                float sample = 0.0f;
                std::memcpy(&sample, &bytes[i], 4);
                peak = std::max(peak, double(std::fabs(sample)));
            }
        }
        at = body + size + (size & 1);
    }
    return format == 3 || format == 0xFFFE ? peak : -1.0;
}

class GameEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A case runs the game under the sanitizers on the software
        // rasteriser, through several levels: on a slow or loaded machine it
        // takes minutes; the cases' own waits are bounded.
        vek_test::extendTestTimeLimit(360);
        m_display = gameXDisplayName();
        if (m_display.empty()) {
            GTEST_SKIP() << "Xvfb could not be started";
        }
        m_client = std::make_unique<GameWindowClient>(m_display);
        ASSERT_TRUE(m_client->connected());
        m_installation.writeWindowedSettings();
    }

    // The ERROR lines of the log other than the expected ones.
    void expectNoUnexpectedErrors(const std::vector<std::string>& p_expected = {})
    {
        const std::vector<std::string> errors = unexpectedErrors(m_installation.logText(), p_expected);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    void removeIntroImages()
    {
        for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
            std::filesystem::remove(m_installation.directory() + "gfx/screens/" + name + ".png");
        }
    }

    std::string m_display;
    std::unique_ptr<GameWindowClient> m_client;
    GameInstallation m_installation;
};

// Without intro images the first frame is the title: its background, the
// menu panel over it, the first entry's highlight and the lettering of the
// labels; the caption gains the frame rate; the window has its icon; the
// wave output carries the title music. Then Settings, Audio and Left twice
// on the master volume (95, then 90): the settings file is replaced by a
// rename each time (never written in place, no temporary file left). Ctrl+C ends the game with
// status 0.
TEST_F(GameEndToEndTest, TitleRegionsCaptionIconMusicThenAudioSettingsAndCtrlC)
{
    removeIntroImages();
    const std::string wave = m_installation.home() + "/mix.wav";
    const std::string configuration = m_installation.home() + "/alsoft.conf";
    const std::string text = "[general]\ndrivers=wave\n[wave]\nfile=" + wave + "\n";
    writeFile(configuration, std::vector<uint8_t>(text.begin(), text.end()));
    chmod(configuration.c_str(), 0644);
    if (geteuid() == 0) {
        EXPECT_EQ(chown(configuration.c_str(), kGameUser, kGameGroup), 0);
    }
    GameRunOptions options;
    options.m_openALConfiguration = configuration;
    GameProcess game(m_installation, m_display, options);
    ASSERT_TRUE(game.started());
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    EXPECT_EQ(run.m_firstName, "Quorvantis");

    // The first frame that shows anything shows the title.
    const WindowShot first = waitForShot(*m_client, run.m_window, 60.0, [](const WindowShot& p_shot) {
        return p_shot.share(0, 0, p_shot.m_width, p_shot.m_height, [](uint32_t p_rgb) {
                   return p_rgb == 0xFFFFFF || p_rgb == 0;
               }) < 0.5;
    });
    ASSERT_TRUE(showsTitle(first)) << game.output();
    // The panel's dark fill against the purple plain beside it.
    const auto panelLike = [](uint32_t p_rgb) {
        return ((p_rgb >> 16) & 0xFF) < 40 && ((p_rgb >> 8) & 0xFF) >= ((p_rgb >> 16) & 0xFF);
    };
    EXPECT_GT(first.share(kPanelLeft + 3, 480, 10, 150, panelLike), 0.8);
    EXPECT_LT(first.share(kPanelLeft - 60, 480, 40, 150, panelLike), 0.2);
    // Entry 0's highlight, left of its centred label.
    EXPECT_GT(first.share(kEntryLeft + 10, kEntryTop + 4, 60, kEntryHeight - 8,
                          [](uint32_t p_rgb) { return colorNear(p_rgb, 0x112E3A, 14); }),
              0.8);
    // The selected label in cyan lettering, the next one in near white.
    EXPECT_GT(first.share(kEntryLeft, kEntryTop, kEntryWidth, kEntryHeight,
                          [](uint32_t p_rgb) { return colorNear(p_rgb, 0x61D4FF, 40); }),
              0.01);
    EXPECT_GT(first.share(kEntryLeft, kEntryTop + kEntryStep, kEntryWidth, kEntryHeight,
                          [](uint32_t p_rgb) { return colorNear(p_rgb, 0xEBF7FF, 30); }),
              0.01);
    EXPECT_FALSE(showsStatusPanel(first));

    const std::regex caption("Quorvantis \\(FPS: [1-9][0-9]*\\)");
    EXPECT_TRUE(waitUntil(15.0, [&] { return std::regex_match(m_client->windowName(run.m_window), caption); }))
        << m_client->windowName(run.m_window);
    EXPECT_TRUE(m_client->hasIcon(run.m_window));

    // Settings (entry 3), Audio (entry 1), Left and then Right on the master
    // volume. Two presses of one key need a frame between them that sees it
    // up (a press seen held counts only after a frame saw the key up), which
    // a game drawing a new screen for the first time under the sanitizers
    // may not draw in time; two keys do not depend on it.
    m_client->focus(run.m_window);
    chooseTitleEntry(*m_client, 3);
    chooseTitleEntry(*m_client, 1);
    const std::string folder = m_installation.userData();
    FolderWatch watch(folder);
    const std::pair<KeySym, uint32_t> changes[] = {{XK_Left, 95u}, {XK_Right, 100u}};
    for (const std::pair<KeySym, uint32_t>& change : changes) {
        const uint32_t master = change.second;
        m_client->pressKey(change.first);
        std::string saved;
        EXPECT_TRUE(waitUntil(10.0, [&] {
            const std::vector<uint8_t> bytes = readFile(folder + "settings.xml");
            saved.assign(bytes.begin(), bytes.end());
            return saved == settingsText(master);
        })) << master << ":\n" << saved;
        const std::vector<uint32_t> events = watch.eventsOf("settings.xml");
        ASSERT_FALSE(events.empty()) << master;
        for (uint32_t mask : events) {
            EXPECT_EQ(mask, uint32_t(IN_MOVED_TO)) << master;
        }
        EXPECT_FALSE(hasTemporaryFile(folder));
    }

    EXPECT_EQ(endWithControlC(*m_client, game), 0) << game.output();
    EXPECT_EQ(game.output().find("LeakSanitizer"), std::string::npos) << game.output();
    EXPECT_GT(wavePeak(wave), 0.01) << "the title music plays";
    expectNoUnexpectedErrors();
}

// Whether the shot shows intro screen p_intro: its colour keys (their
// insides, 4 pixels in) almost all of their colour.
bool showsIntroKeys(const WindowShot& p_shot, uint32_t p_intro)
{
    for (const demo::ColorKey& key : demo::kIntroKeys[p_intro]) {
        if (p_shot.m_width != kWindowWidth ||
            p_shot.share(key.m_x + 4, key.m_y + 4, key.m_width - 8, key.m_height - 8,
                         [&](uint32_t p_rgb) { return colorNear(p_rgb, key.m_color, 24); }) < 0.9) {
            return false;
        }
    }
    return true;
}

// The time a frame of the window takes now: three of its presents after the
// next one (which may come from a frame begun before).
double frameSeconds(const GameWindowClient& p_client, Window p_window)
{
    p_client.waitForPresents(p_window, 1);
    const auto start = std::chrono::steady_clock::now();
    p_client.waitForPresents(p_window, 3);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 3.0;
}

// The intro screens, each with its colour key and the pointer hidden; the
// title after about 5 + 8 s; Quit ends the game with status 0. From the
// moment the window shows until the first intro screen does, it is black
// or that screen fading in (never white, while the start-up goes on before
// the first frame), and the start prints nothing of its own (no library's
// complaint about the environment, such as a Wayland connection tried
// without XDG_RUNTIME_DIR).
TEST_F(GameEndToEndTest, IntroScreensThenTitleThenQuit)
{
    GameProcess game(m_installation, m_display);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    m_client->focus(run.m_window);
    double whitest = 0.0;
    uint32_t shotsBeforeIntro = 0;
    // Each screen's time starts with the frame that first presents it; the
    // first frame of all (the device's first pipelines, under the
    // sanitizers on lavapipe) takes seconds of the first screen's 5, so
    // only the second screen's 8 s are timed closely.
    std::chrono::steady_clock::time_point shown[3];
    for (uint32_t intro = 0; intro < 2; ++intro) {
        const auto keyShown = [intro](const WindowShot& p_shot) { return showsIntroKeys(p_shot, intro); };
        const auto keyShownAfterBlack = [&](const WindowShot& p_shot) {
            if (keyShown(p_shot)) {
                return true;
            }
            if (intro == 0 && p_shot.m_width > 0) {
                ++shotsBeforeIntro;
                const double white = p_shot.share(0, 0, p_shot.m_width, p_shot.m_height,
                                                  [](uint32_t p_rgb) { return p_rgb == 0xFFFFFF; });
                whitest = std::max(whitest, white);
            }
            return false;
        };
        const WindowShot shot = waitForShot(*m_client, run.m_window, 60.0, keyShownAfterBlack);
        ASSERT_TRUE(keyShown(shot)) << "intro " << intro << " " << game.output();
        shown[intro] = std::chrono::steady_clock::now();
        EXPECT_TRUE(m_client->pointerHidden()) << intro;
    }
    // The second screen has seconds left to run.
    const double introFrame = frameSeconds(*m_client, run.m_window);
    waitForShot(*m_client, run.m_window, 60.0, showsTitle);
    shown[2] = std::chrono::steady_clock::now();
    const double frame = std::max(introFrame, frameSeconds(*m_client, run.m_window));
    const auto seconds = [&](int p_from, int p_to) {
        return std::chrono::duration<double>(shown[p_to] - shown[p_from]).count();
    };
    // Each screen's time runs from its first presented frame, which is
    // black (the fade starts there): a screen is seen clear after its fade
    // and up to three frames more (the frame that draws it, then a present
    // that may reach the server up to two frames late), and the next screen
    // as late after its time, and after its fade when it has colour keys.
    // On two loaded cores, at frames of up to a second, the second screen
    // was seen to last up to 11.2 s of its 8; slower frames widen the
    // bounds.
    EXPECT_LT(seconds(0, 1), 5.0 + std::max(2.0, 5 * frame)) << frame << " s a frame";
    EXPECT_GT(seconds(1, 2), 8.0 - std::max(2.0, 4 * frame)) << frame << " s a frame";
    EXPECT_LT(seconds(1, 2), 8.0 + std::max(5.0, 4 * frame)) << frame << " s a frame";
    ASSERT_TRUE(showsTitle(m_client->shot(run.m_window)));
    EXPECT_FALSE(m_client->pointerHidden());
    chooseLastEntry(*m_client);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_EQ(game.output().find("LeakSanitizer"), std::string::npos) << game.output();
    EXPECT_GT(shotsBeforeIntro, 0u);
    EXPECT_LT(whitest, 0.01) << shotsBeforeIntro << " shots before the first intro screen";
    EXPECT_EQ(game.output().find("XDG_RUNTIME_DIR"), std::string::npos) << game.output();
    expectNoUnexpectedErrors();
}

// A campaign whose current level is p_level, started from p_record, that
// level a short room with the objects given: "Continue" plays it.
void writeCampaignAtLevel(GameInstallation& p_installation, uint32_t p_level,
                          const quorvantis::LevelStartState& p_record,
                          const std::vector<demo::PlanObject>& p_objects = {})
{
    p_installation.writeUserFile("campaign.sav",
                                 shortLevelCampaign(p_installation.directory(), p_level, p_record, p_objects));
}

// Whether the heads-up display's health cross (left of the health digits)
// is in the low-health colour.
bool showsLowHealthMark(const WindowShot& p_shot)
{
    return p_shot.m_width == kWindowWidth &&
           shareIn(p_shot, hudPixels(150, 653, 16, 15), [](uint32_t p_rgb) { return colorNear(p_rgb, 0xFF5245, 50); }) >
               0.2;
}

// "New game" without a checkpoint writes campaign.sav by a rename only: 76
// bytes, level 1 at 75 health, 75 shields and 1000 energy, its digest right
// under an outside HMAC-SHA1. The deploy screen asks for Enter or Space;
// Enter fades into play: the level's 3D view, world 1's floor below and its
// ceiling above, with the heads-up display's three boxes. Up held walks
// straight on: through the health pickup ("Health +10" in the log, the
// health digits change), past the cyborg that shoots from the corridor,
// into the exit switch, to level 2's deploy screen
// (level 2 a short room, which loads in moments),
// with campaign.sav again replaced by a rename only (2 records, level 2
// current). Ctrl+C then ends the game with status 0 and no ERROR.
TEST_F(GameEndToEndTest, NewGameDeploysPlaysAndWalksThroughTheHealthPickupToLevelTwo)
{
    removeIntroImages();
    writeShortLevel(m_installation.directory(), 2);
    GameRunOptions options;
    options.m_environment = {std::string("QUORVANTIS_CHECKPOINT_KEY=") + kCheckpointKey};
    std::filesystem::create_directories(m_installation.userData());
    const std::string path = m_installation.userData() + "campaign.sav";
    FolderWatch watch(m_installation.userData());
    GameProcess game(m_installation, m_display, options);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    EXPECT_EQ(titleEntryCount(waitForShot(*m_client, run.m_window, 60.0, showsTitle)), 6u);
    m_client->focus(run.m_window);
    chooseTitleEntry(*m_client, 0);
    const WindowShot levelOneDeploy = waitForShot(*m_client, run.m_window, 90.0, showsDeployPrompt);
    ASSERT_TRUE(showsDeployPrompt(levelOneDeploy)) << game.output();
    const std::vector<uint8_t> bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 76u);
    const size_t renames = expectReplacedByRenameOnly(watch, m_installation.userData(), 0);
    const CheckpointFields fields(bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("QRV\x04", 4));
    EXPECT_EQ(fields.at(16), 1u) << "one record";
    EXPECT_EQ(fields.at(20), 1u) << "level";
    EXPECT_EQ(fields.at(24), 75u) << "health";
    EXPECT_EQ(fields.at(28), 75u) << "shields";
    EXPECT_EQ(fields.at(32), 1000u) << "energy";
    EXPECT_EQ(fields.at(44), 1u) << "owned weapons";

    TemporaryDirectory output("vek_game_hmac");
    const ToolResult digest = runTool(
        {"/usr/bin/python3", "-c",
         "import hmac, hashlib, sys; d = open(sys.argv[1], 'rb').read(); "
         "print(hmac.new(bytes.fromhex(sys.argv[2]), d[:-20], hashlib.sha1).digest() == d[-20:])",
         path, kCheckpointKey},
        output);
    EXPECT_EQ(digest.m_output, "True\n") << digest.m_output;

    const WindowShot play = deployIntoPlay(*m_client, run.m_window);
    ASSERT_TRUE(showsPlay(play)) << game.output();
    expectWorldOneSurfaces(play);
    EXPECT_FALSE(showsLowHealthMark(play));

    // Up held from the start: the health pickup two cells ahead, then
    // the corridor to the exit switch.
    const WindowShot healed = walkUntil(*m_client, run.m_window, 60.0, [&](const WindowShot& p_shot) {
        return showsPlay(p_shot) && digitsDiffer(kHealthDigits, play, p_shot);
    });
    EXPECT_TRUE(digitsDiffer(kHealthDigits, play, healed));
    EXPECT_TRUE(waitUntil(10.0, [&] {
        return m_installation.logText().find("Health +10") != std::string::npos;
    })) << game.output();
    const WindowShot levelTwoDeploy = walkUntil(*m_client, run.m_window, 180.0, showsDeployPrompt);
    ASSERT_TRUE(showsDeployPrompt(levelTwoDeploy)) << game.output();
    EXPECT_FALSE(sameLevelTitle(levelOneDeploy, levelTwoDeploy));

    std::vector<uint8_t> saved;
    EXPECT_TRUE(waitUntil(10.0, [&] {
        saved = readFile(path);
        return saved.size() == 76u + 36u;
    })) << saved.size();
    expectReplacedByRenameOnly(watch, m_installation.userData(), renames);
    if (saved.size() == 76u + 36u) {
        const CheckpointFields advanced(saved);
        EXPECT_EQ(advanced.at(4), 2u) << "highest unlocked level";
        EXPECT_EQ(advanced.at(8), 2u) << "current level";
        EXPECT_EQ(advanced.at(12), 0u) << "complete";
        EXPECT_EQ(advanced.at(16), 2u) << "records";
        EXPECT_EQ(advanced.at(20), 1u) << "first record's level";
        EXPECT_EQ(advanced.at(24), 75u) << "level 1 entered at 75 health";
        EXPECT_EQ(advanced.at(56), 2u) << "second record's level";
        // The health pickup's 10 less what the cyborg down the corridor
        // takes on the way (a quarter of each hit; the shields the rest).
        EXPECT_LE(advanced.at(60), 85u) << "level 2 entered with the health pickup's 10";
        EXPECT_GE(advanced.at(60), 70u) << "level 2 entered with the health pickup's 10, less the cyborg's hits";
    }
    EXPECT_EQ(endWithControlC(*m_client, game), 0) << game.output();
    EXPECT_EQ(game.output().find("ERROR"), std::string::npos) << game.output();
    expectNoUnexpectedErrors();
}

// A checkpoint at level 2 (written with the game's own encoder, level 2's
// record at 20 health): the title offers "Continue" above "New game", which
// starts level 2 with its record: its deploy screen, then play with the
// health cross in the low-health colour. Ctrl+C ends the game with status 0.
TEST_F(GameEndToEndTest, ContinueStartsTheCurrentLevelWithItsRecord)
{
    removeIntroImages();
    writeCampaignAtLevel(m_installation, 2, quorvantis::LevelStartState{2, 20, 75, 1000, 0, 0, 1, 0, 0});
    GameProcess game(m_installation, m_display);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    EXPECT_EQ(titleEntryCount(waitForShot(*m_client, run.m_window, 60.0, showsTitle)), 7u);
    m_client->focus(run.m_window);
    chooseTitleEntry(*m_client, 0);
    ASSERT_TRUE(showsDeployPrompt(waitForShot(*m_client, run.m_window, 90.0, showsDeployPrompt))) << game.output();
    const WindowShot play = deployIntoPlay(*m_client, run.m_window);
    ASSERT_TRUE(showsPlay(play)) << game.output();
    EXPECT_TRUE(showsLowHealthMark(play));
    EXPECT_EQ(endWithControlC(*m_client, game), 0) << game.output();
    EXPECT_EQ(game.output().find("ERROR"), std::string::npos) << game.output();
    expectNoUnexpectedErrors();
}

// Whether two shots of play show the same view, the second of a window
// p_scale times as large: the 3D picture above the heads-up display, fewer
// than one pixel in a hundred unlike (the still view of the short room
// draws the same pixels frame after frame; the turn of a resume that took
// the mouse's 200 px changed about 7 in 100).
bool sameView(const WindowShot& p_first, const WindowShot& p_second, double p_scale = 1.0)
{
    if (p_first.m_width != kWindowWidth || p_second.m_width != uint32_t(kWindowWidth * p_scale) ||
        p_second.m_height != uint32_t(kWindowHeight * p_scale)) {
        return false;
    }
    uint64_t differing = 0;
    for (uint32_t y = 40; y < 540; ++y) {
        for (uint32_t x = 0; x < kWindowWidth; ++x) {
            const uint32_t other = p_second.at(uint32_t((x + 0.5) * p_scale), uint32_t((y + 0.5) * p_scale));
            differing += colorNear(p_first.at(x, y), other, 24) ? 0 : 1;
        }
    }
    return differing * 100 < uint64_t(kWindowWidth) * 500;
}

// Level 2 continued as the short room with the Simple Shot (one energy a
// shot) and 1000 energy, on a screen of 1600 x 900 at 100 dpi (a scale of
// about 1.04, the window's pixels about 1.92 times its logical units): the
// window is 1280 x 720. Ten presses of F and ten clicks where the pointer
// is held spend 20 energy: level 3's record, once Up walks into the exit
// switch, starts with 980. Between them the pause menu, with the mouse
// moved 200 px across and 100 down in it, left by Escape and then by a
// click on Resume, leaves the view as it was (no turn, no tilt), the
// pointer held at the window's centre; so does full screen chosen from it,
// and windowed again (the whole set only).
TEST_F(GameEndToEndTest, EachFirePressSpendsOneShotAndMenusLeaveTheView)
{
    PrivateXvfb server("100", "1600x900x24");
    ASSERT_FALSE(server.name().empty());
    GameWindowClient client(server.name());
    ASSERT_TRUE(client.connected());
    removeIntroImages();
    writeShortLevel(m_installation.directory(), 3);
    writeCampaignAtLevel(m_installation, 2, quorvantis::LevelStartState{2, 100, 0, 1000, 0, 0, 1, 0, 0});
    GameProcess game(m_installation, server.name());
    const TitleRun run = waitForWindow(client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    ASSERT_TRUE(showsTitle(waitForShot(client, run.m_window, 60.0, showsTitle))) << game.output();
    client.focus(run.m_window);
    chooseTitleEntry(client, 0);
    ASSERT_TRUE(showsDeployPrompt(waitForShot(client, run.m_window, 90.0, showsDeployPrompt))) << game.output();
    ASSERT_TRUE(showsPlay(deployIntoPlay(client, run.m_window))) << game.output();

    for (int press = 0; press < 10; ++press) {
        client.pressKey(XK_f);
    }
    for (int press = 0; press < 10; ++press) {
        client.pressButton();
    }
    // The bolts gone into the wall ahead, in a frame drawn after that.
    pauseFor(1500);
    client.waitForPresents(run.m_window, 3);
    const WindowShot aimed = client.shot(run.m_window);
    ASSERT_TRUE(showsPlay(aimed));

    // The pointer held at the middle of the window's pixels.
    const auto expectHeldAtTheCentre = [&](const char* p_mode) {
        const GameWindowClient::Placement placed = client.placement(run.m_window);
        const auto [x, y] = client.pointerPosition();
        EXPECT_NEAR(x, placed.m_x + int(placed.m_width / 2), 2) << p_mode;
        EXPECT_NEAR(y, placed.m_y + int(placed.m_height / 2), 2) << p_mode;
    };
    expectHeldAtTheCentre("windowed");
    // Pause (the cursor shows), p_inMenu, then resume (hidden again).
    const auto resumeWith = [&](const std::function<void()>& p_inMenu, const std::function<void()>& p_resume) {
        client.pressKey(XK_Escape);
        EXPECT_TRUE(waitUntil(10.0, [&] { return !client.pointerHidden(); }));
        p_inMenu();
        p_resume();
        EXPECT_TRUE(waitUntil(10.0, [&] { return client.pointerHidden(); }));
        client.waitForPresents(run.m_window, 3);
        return client.shot(run.m_window);
    };
    const auto moveMouse = [&] { client.movePointerBy(200, 100); };
    const auto escape = [&] { client.pressKey(XK_Escape); };
    EXPECT_TRUE(sameView(aimed, resumeWith(moveMouse, escape))) << "resumed by Escape";
    // "Resume", the pause menu's first entry, at its middle.
    const auto clickResume = [&] { client.click(run.m_window, 41 + 324 / 2, 96 + 36 / 2); };
    EXPECT_TRUE(sameView(aimed, resumeWith(moveMouse, clickResume))) << "resumed by a click";

    // Settings, Display, the other window mode, Apply, then Keep; back out
    // of the settings to play.
    const auto switchMode = [&](uint32_t p_width, uint32_t p_height) {
        for (KeySym key : {XK_Down, XK_Down, XK_Down, XK_Return, XK_Return, XK_Right, XK_Down, XK_Down, XK_Return}) {
            client.pressKey(key);
        }
        EXPECT_TRUE(waitUntil(30.0, [&] { return client.size(run.m_window) == std::make_pair(p_width, p_height); }));
        client.focus(run.m_window);
        client.pressKey(XK_Down);
        client.pressKey(XK_Return);
        client.pressKey(XK_Escape);
        client.pressKey(XK_Escape);
    };
    // The shorter set (vek_test_whole_sets.h) leaves the switches out.
    if (runsWholeSets()) {
        const WindowShot full = resumeWith([&] { switchMode(1600, 900); }, escape);
        EXPECT_TRUE(sameView(aimed, full, 1.25)) << "full screen";
        expectHeldAtTheCentre("full screen");
        EXPECT_TRUE(sameView(aimed, resumeWith([&] { switchMode(kWindowWidth, kWindowHeight); }, escape)))
            << "windowed again";
        expectHeldAtTheCentre("windowed again");
    }

    ASSERT_TRUE(showsDeployPrompt(walkUntil(client, run.m_window, 60.0, showsDeployPrompt))) << game.output();
    const std::string path = m_installation.userData() + "campaign.sav";
    std::vector<uint8_t> saved;
    EXPECT_TRUE(waitUntil(10.0, [&] {
        saved = readFile(path);
        return saved.size() == 76u + 2 * 36u;
    })) << saved.size();
    const CheckpointFields fields(saved);
    EXPECT_EQ(fields.at(92), 3u) << "third record's level";
    EXPECT_EQ(fields.at(104), 980u) << "level 3 entered with the energy of 20 shots spent";
    EXPECT_EQ(endWithControlC(client, game), 0) << game.output();
    expectNoUnexpectedErrors();
}

// An enemy kind of each way of fighting.
struct EnemyCase {
    const char* m_name;
    const char* m_kind;
};
const EnemyCase kEnemyCases[] = {
    {"Walker", "WALK"},  // walks up to fight in contact
    {"Flyer", "EYE1"},   // hovers about eye height
    {"Shooter", "TERM"}, // shoots from afar
};

class GameEnemyEndToEndTest : public GameEndToEndTest, public testing::WithParamInterface<EnemyCase> {};

// Level 2 continued as a short room with one enemy two cells ahead of the
// start, facing it; the player at 100 health without shields and with the
// flame-thrower selected (it fires while held; its bolts fly level from the
// eye, three cells far, through the flyer's hovering body too). Standing
// still, the player is attacked: the health digits change. F held until
// the enemy is down: the score digits change. Ctrl+C ends the game with
// status 0, no ERROR and no complaint about an enemy model.
TEST_P(GameEnemyEndToEndTest, EnemyAttacksThenFallsToTheFlameThrower)
{
    removeIntroImages();
    constexpr uint32_t kFlameThrower = 3;
    writeCampaignAtLevel(m_installation, 2,
                         quorvantis::LevelStartState{2, 100, 0, 1000, 0, 0, 1u | 1u << kFlameThrower, kFlameThrower, 0},
                         {demo::PlanObject{GetParam().m_kind, 62, 63, 1024}});
    GameProcess game(m_installation, m_display);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    ASSERT_TRUE(showsTitle(waitForShot(*m_client, run.m_window, 60.0, showsTitle))) << game.output();
    m_client->focus(run.m_window);
    chooseTitleEntry(*m_client, 0);
    ASSERT_TRUE(showsDeployPrompt(waitForShot(*m_client, run.m_window, 90.0, showsDeployPrompt))) << game.output();
    const WindowShot play = deployIntoPlay(*m_client, run.m_window);
    ASSERT_TRUE(showsPlay(play)) << game.output();

    const WindowShot hurt = waitForShot(*m_client, run.m_window, 60.0, [&](const WindowShot& p_shot) {
        return showsPlay(p_shot) && digitsDiffer(kHealthDigits, play, p_shot);
    });
    EXPECT_TRUE(digitsDiffer(kHealthDigits, play, hurt)) << "no attack";
    m_client->setKey(XK_f, true);
    const WindowShot scored = waitForShot(*m_client, run.m_window, 60.0, [&](const WindowShot& p_shot) {
        return showsPlay(p_shot) && digitsDiffer(kScoreDigits, play, p_shot);
    });
    m_client->setKey(XK_f, false);
    EXPECT_TRUE(digitsDiffer(kScoreDigits, play, scored)) << "no kill";

    EXPECT_EQ(endWithControlC(*m_client, game), 0) << game.output();
    EXPECT_EQ(game.output().find("ERROR"), std::string::npos) << game.output();
    const std::string log = m_installation.logText();
    EXPECT_EQ(log.find("Enemy model "), std::string::npos) << log;
    EXPECT_EQ(log.find("Unable to load enemy model"), std::string::npos) << log;
    expectNoUnexpectedErrors();
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameEnemyEndToEndTest, testing::ValuesIn(kEnemyCases),
                         [](const testing::TestParamInfo<EnemyCase>& p_info) {
                             return std::string(p_info.param.m_name);
                         });

// The ending screen's picture: the planet's dark disc low in the middle
// and the lettering of its message above.
bool showsEndScreen(const WindowShot& p_shot)
{
    return p_shot.m_width == kWindowWidth &&
           p_shot.share(600, 600, 80, 80, [](uint32_t p_rgb) { return colorNear(p_rgb, 0x1A3050, 20); }) > 0.8 &&
           p_shot.share(200, 200, 880, 80, [](uint32_t p_rgb) { return colorNear(p_rgb, 0xFFF4D8, 30); }) > 0.02;
}

// The campaign's end over OpenGL (llvmpipe): a checkpoint at level 20 (a
// record for it, written with the game's own encoder) offers "Continue",
// which loads the short level 20; play shows with its heads-up display, and
// Up held walks into the exit switch: the ending screen, and campaign.sav
// flagged complete with no current level. A key brings the title back
// without "Continue"; its sixth entry is then Quit, which ends the game with
// status 0.
TEST_F(GameEndToEndTest, OpenGLFinalLevelEndsTheCampaignThenTheTitleHasNoContinue)
{
    removeIntroImages();
    writeCampaignAtLevel(m_installation, 20, quorvantis::LevelStartState{20, 90, 60, 900, 1200, 5000, 1, 0, 0});
    const std::string path = m_installation.userData() + "campaign.sav";

    GameRunOptions options;
    options.m_arguments = {"--opengl"};
    GameProcess game(m_installation, m_display, options);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    EXPECT_EQ(titleEntryCount(waitForShot(*m_client, run.m_window, 60.0, showsTitle)), 7u);
    m_client->focus(run.m_window);
    chooseTitleEntry(*m_client, 0);
    ASSERT_TRUE(showsDeployPrompt(waitForShot(*m_client, run.m_window, 90.0, showsDeployPrompt))) << game.output();
    ASSERT_TRUE(showsPlay(deployIntoPlay(*m_client, run.m_window))) << game.output();
    EXPECT_NE(m_installation.logText().find("Selected GPU rendering (OpenGL)"), std::string::npos);

    const WindowShot ending = walkUntil(*m_client, run.m_window, 120.0, showsEndScreen);
    ASSERT_TRUE(showsEndScreen(ending)) << game.output();
    std::vector<uint8_t> saved;
    EXPECT_TRUE(waitUntil(10.0, [&] {
        saved = readFile(path);
        const CheckpointFields fields(saved);
        return fields.at(12) == 1u && fields.at(8) == 0u;
    })) << "complete " << CheckpointFields(saved).at(12) << ", current level " << CheckpointFields(saved).at(8);
    EXPECT_FALSE(hasTemporaryFile(m_installation.userData()));

    // Up, held from play into the end screen, repeats: only a new press
    // leaves it, and that press does not also choose in the title menu
    // (its first entry is "New game").
    pauseFor(2000);
    EXPECT_TRUE(showsEndScreen(m_client->shot(run.m_window)));
    m_client->pressKey(XK_space);
    // The title, its menu without "Continue".
    const WindowShot title = waitForShot(*m_client, run.m_window, 30.0, [](const WindowShot& p_shot) {
        return showsTitle(p_shot) && titleEntryCount(p_shot) > 0;
    });
    ASSERT_TRUE(showsTitle(title)) << game.output();
    EXPECT_EQ(titleEntryCount(title), 6u);
    chooseLastEntry(*m_client);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_EQ(game.output().find("LeakSanitizer"), std::string::npos) << game.output();
    expectNoUnexpectedErrors();
}

// A damaged checkpoint shows the title menu's status panel; the close
// button ends the game with status 0.
TEST_F(GameEndToEndTest, DamagedCheckpointShowsTheStatusPanelThenTheCloseButtonEndsTheGame)
{
    removeIntroImages();
    std::vector<uint8_t> damaged(76, 0x5A);
    std::memcpy(damaged.data(), "QRV\x04", 4);
    m_installation.writeUserFile("campaign.sav", damaged);
    GameProcess game(m_installation, m_display);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    const WindowShot shot = waitForShot(*m_client, run.m_window, 60.0, showsTitle);
    EXPECT_TRUE(showsStatusPanel(shot));
    m_client->requestClose(run.m_window);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_EQ(readFile(m_installation.userData() + "campaign.sav"), damaged) << "a damaged file is kept";
    expectNoUnexpectedErrors();
}

// With "--opengl" (llvmpipe) the game reaches the title too; a checkpoint
// path that is a directory gives the status panel ("Checkpoint storage is
// unavailable") and nothing else; Quit ends the game with status 0.
TEST_F(GameEndToEndTest, OpenGLReachesTheTitleWithTheStorageNoticeThenQuit)
{
    removeIntroImages();
    std::filesystem::create_directories(m_installation.userData() + "campaign.sav");
    if (geteuid() == 0) {
        EXPECT_EQ(chown((m_installation.userData() + "campaign.sav").c_str(), kGameUser, kGameGroup), 0);
    }
    GameRunOptions options;
    options.m_arguments = {"--opengl"};
    GameProcess game(m_installation, m_display, options);
    const TitleRun run = waitForWindow(*m_client);
    ASSERT_NE(run.m_window, 0u) << game.output();
    const WindowShot shot = waitForShot(*m_client, run.m_window, 60.0, showsTitle);
    ASSERT_TRUE(showsTitle(shot)) << game.output();
    EXPECT_TRUE(showsStatusPanel(shot));
    EXPECT_NE(m_installation.logText().find("Selected GPU rendering (OpenGL)"), std::string::npos);
    m_client->focus(run.m_window);
    chooseLastEntry(*m_client);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_EQ(game.output().find("LeakSanitizer"), std::string::npos) << game.output();
    EXPECT_TRUE(std::filesystem::is_directory(m_installation.userData() + "campaign.sav"));
    expectNoUnexpectedErrors();
}

// A required sound missing ends the start-up with its assertion and
// status 1, before any window is needed.
TEST_F(GameEndToEndTest, MissingTeleportationSoundEndsTheStartUp)
{
    std::filesystem::remove(m_installation.directory() + "sfx/sounds/teleportation.ogg");
    GameProcess game(m_installation, m_display);
    EXPECT_EQ(game.waitForExit(60.0), 1) << game.output();
    EXPECT_NE(game.output().find("assert(soundEffects[4] != NULL)"), std::string::npos) << game.output();
    EXPECT_NE(m_installation.logText().find("Unable to load audio track from: " + m_installation.directory() +
                                            "sfx/sounds/teleportation.ogg"),
              std::string::npos)
        << m_installation.logText();
    expectNoUnexpectedErrors({"assert(soundEffects[4] != NULL)"});
}

// A player's first start on a Wayland desktop: weston nested in a private X
// server (one 1280 x 720 output), no settings yet (full screen), both
// WAYLAND_DISPLAY and DISPLAY set, as under XWayland. The game takes the
// Wayland display: it shows no X window of its own, and weston's window
// shows the first intro screen (the second is left out), with no cursor
// under the pointer that comes in over it, then the title. A click takes
// "New game", Enter deploys, the
// mouse turns the view (the locked pointer's relative motion), Escape
// pauses, the keys go back to the title and Quit ends the game with
// status 0. The shorter run (vek_test_whole_sets.h) plays a short room of
// world 1 as level 1: the demo level's load under the sanitizers is the
// other runs'.
TEST_F(GameEndToEndTest, WaylandFirstStartClickPlayMouseLookThenQuit)
{
    if (!runsWholeSets()) {
        writeShortLevel(m_installation.directory(), 1);
    }
    std::filesystem::remove(m_installation.userData() + "settings.xml");
    std::filesystem::remove(m_installation.directory() + "gfx/screens/intro_amiga.png");
    const GameWeston desktop({"--width=1280", "--height=720"}, "1360x768x24");
    ASSERT_TRUE(desktop.weston().started()) << desktop.weston().failure();
    GameRunOptions options;
    options.m_environment = {std::string("QUORVANTIS_CHECKPOINT_KEY=") + kCheckpointKey};
    GameOnWeston run(desktop, m_installation, options);
    ASSERT_NE(run.m_output, 0u) << run.m_game.output();
    GameProcess& game = run.m_game;
    const GameWindowClient& client = run.m_client;
    const Window output = run.m_output;
    WindowShot shot = waitForShot(client, output, kWindowSeconds, [](const WindowShot& p_shot) {
        return showsIntroKeys(p_shot, 0);
    });
    ASSERT_TRUE(showsIntroKeys(shot, 0)) << game.output();
    EXPECT_EQ(client.findWindow("Quorvantis", 0.0), 0u);
    // The pointer comes in from beyond the output's right edge onto the
    // second colour key: the part of the key under it stays whole.
    const demo::ColorKey& key = demo::kIntroKeys[0][1];
    const int pointerX = int(key.m_x) + 2;
    const int pointerY = int(key.m_y) + 8;
    for (const int x : {int(kWindowWidth) + 40, int(kWindowWidth) - 100, pointerX + 200, pointerX}) {
        client.pointTo(output, x, pointerY);
        pauseFor(50);
    }
    // A picture weston drew after the pointer came.
    client.waitForPresents(output, 3);
    client.shotInto(output, shot);
    EXPECT_GT(shot.share(uint32_t(pointerX), uint32_t(pointerY), 24, 24,
                         [&](uint32_t p_rgb) { return colorNear(p_rgb, key.m_color, 24); }),
              0.99)
        << "a cursor under the pointer";
    shot = waitForShot(client, output, 30.0, showsTitle);
    ASSERT_TRUE(showsTitle(shot)) << game.output();

    client.click(output, int(kEntryLeft + kEntryWidth / 2), int(kEntryTop + kEntryHeight / 2));
    shot = waitForShot(client, output, 90.0, showsDeployPrompt);
    ASSERT_TRUE(showsDeployPrompt(shot)) << game.output();
    const WindowShot before = deployIntoPlay(client, output);
    ASSERT_TRUE(showsPlay(before)) << game.output();
    client.movePointerBy(240, 0);
    // The compass's lettering at the top moves: most of its light pixels
    // are light no more.
    const auto turned = [&](const WindowShot& p_shot) {
        uint32_t lightBefore = 0;
        uint32_t lightBoth = 0;
        for (uint32_t y = 12; y < 56 && p_shot.m_width == kWindowWidth; ++y) {
            for (uint32_t x = 470; x < 810; ++x) {
                const bool light = colorNear(before.at(x, y), 0xFFFFFF, 60);
                lightBefore += light ? 1 : 0;
                lightBoth += light && colorNear(p_shot.at(x, y), 0xFFFFFF, 60) ? 1 : 0;
            }
        }
        return lightBefore > 20 && lightBoth * 2 < lightBefore;
    };
    EXPECT_TRUE(turned(waitForShot(client, output, 10.0, turned)));

    client.pressKey(XK_Escape);
    // The pause menu's last entry, "Return to title".
    chooseLastEntry(client);
    shot = waitForShot(client, output, 30.0, showsTitle);
    ASSERT_TRUE(showsTitle(shot)) << game.output();
    // "Continue" first now: "Quit" is the seventh entry.
    chooseLastEntry(client);
    EXPECT_EQ(game.waitForExit(kExitSeconds), 0) << game.output();
    EXPECT_EQ(game.output().find("LeakSanitizer"), std::string::npos) << game.output();
    EXPECT_EQ(readFile(m_installation.userData() + "campaign.sav").size(), 76u);
    expectNoUnexpectedErrors();
}

// The harness's shots through shared memory and through XGetImage are the
// window's pixels, for windows of several sizes shot one after the other
// (the shared image made again at each size, the first size again last),
// also into one shot whose buffer each takes over from the one before.
TEST(GameWindowShotTest, SharedMemoryShotsAreTheWindowsPixels)
{
    const std::string display = gameXDisplayName();
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    GameWindowClient shared(display);
    GameWindowClient plain(display);
    ASSERT_TRUE(shared.connected());
    ASSERT_TRUE(plain.connected());
    plain.readShotsThroughTheConnection();
    Display* connection = XOpenDisplay(display.c_str());
    ASSERT_NE(connection, nullptr);
    const int screen = DefaultScreen(connection);
    const auto pattern = [](uint32_t p_x, uint32_t p_y) {
        return ((p_x * 7) & 0xFF) << 16 | ((p_y * 5) & 0xFF) << 8 | ((p_x + 3 * p_y) & 0xFF);
    };
    const std::pair<uint32_t, uint32_t> sizes[] = {{64, 48}, {1280, 720}, {37, 5}, {64, 48}};
    WindowShot reused;
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Window window =
            XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, width, height, 0, 0, 0);
        XMapRaised(connection, window);
        XSync(connection, False);
        XImage* picture = XCreateImage(connection, DefaultVisual(connection, screen),
                                       unsigned(DefaultDepth(connection, screen)), ZPixmap, 0, nullptr, width, height,
                                       32, 0);
        ASSERT_NE(picture, nullptr);
        picture->data = static_cast<char*>(std::malloc(size_t(picture->bytes_per_line) * height));
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                XPutPixel(picture, int(x), int(y), pattern(x, y));
            }
        }
        XPutImage(connection, window, DefaultGC(connection, screen), picture, 0, 0, 0, 0, width, height);
        XSync(connection, False);
        XDestroyImage(picture);

        const WindowShot viaMemory = shared.shot(window);
        EXPECT_TRUE(shared.sharesShots());
        const WindowShot viaConnection = plain.shot(window);
        EXPECT_FALSE(plain.sharesShots());
        shared.shotInto(window, reused);
        for (const WindowShot* shot : {&viaMemory, &viaConnection, static_cast<const WindowShot*>(&reused)}) {
            ASSERT_EQ(shot->m_width, width);
            ASSERT_EQ(shot->m_height, height);
            ASSERT_EQ(shot->m_pixels.size(), size_t(width) * height);
            uint64_t wrong = 0;
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    wrong += shot->at(x, y) != pattern(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0u) << (shot == &viaMemory ? "shared memory" : shot == &reused ? "reused" : "XGetImage");
        }
        XDestroyWindow(connection, window);
        XSync(connection, False);
    }
    XCloseDisplay(connection);
}

// The harness's frame waits: a window's presents (images put by a client
// of its own, on its own thread) are counted; a wait for more frames than
// come ends without a failure once the game is known to have ended (the
// window standing, as weston's output does), and once the window is gone.
TEST(GameWindowFramesTest, PresentsAreCountedAndAWaitEndsWithTheGameOrItsWindow)
{
    const std::string display = gameXDisplayName();
    if (display.empty()) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    GameWindowClient client(display);
    ASSERT_TRUE(client.connected());
    Display* connection = XOpenDisplay(display.c_str());
    ASSERT_NE(connection, nullptr);
    const Window window = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 32, 32, 0, 0, 0);
    XMapRaised(connection, window);
    XSync(connection, False);
    std::atomic<int> step{0};  // 0: drawing, 1: still, 2: the window destroyed
    std::thread painter([&] {
        const GC gc = DefaultGC(connection, DefaultScreen(connection));
        for (unsigned long colour = 0; step == 0; ++colour) {
            XSetForeground(connection, gc, colour * 0x10101);
            XFillRectangle(connection, window, gc, 0, 0, 32, 32);
            XSync(connection, False);
            pauseFor(10);
        }
        while (step == 1) {
            pauseFor(10);
        }
        XDestroyWindow(connection, window);
        XSync(connection, False);
    });
    EXPECT_TRUE(client.waitForPresents(window, 3));
    step = 1;
    std::atomic<bool> ended{false};
    client.watchGame([&] { return ended.load(); });
    const auto start = std::chrono::steady_clock::now();
    std::thread ender([&] {
        pauseFor(300);
        ended = true;
    });
    EXPECT_FALSE(client.waitForPresents(window, 1000));
    ender.join();
    ended = false;
    step = 2;
    EXPECT_FALSE(client.waitForPresents(window, 1000));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
    painter.join();
    XCloseDisplay(connection);
}

}  // namespace test_game_end_to_end
