// The display lost under the game, end to end: the X server goes away under
// the game on X11, weston under the game on Wayland, on both devices, on the
// title, in the first intro frames, or during the start (a proxy of the
// test's own in front of the server ends every connection at a chosen
// request: the window's map, the device's first request, or ten requests
// into the device's start, inside the driver's calls); weston ends the
// connection with a protocol error on the display object (a request of the
// proxy's on an object it does not know). The game ends at once with status
// 1: the framework's ERROR says why, the game's fatal ERROR and one line on
// the standard error say that the display connection was lost and why, the
// audio device is closed; the settings and the checkpoint saved before are
// whole, with no temporary file beside them. A start that fails without a
// lost display (OpenGL on a server without GLX) says why on the standard
// error too and closes the audio device.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_checkpoint.h"
#include "tools/demo_data/quorvantis_demo_layout.h"
#include "vek_system/wayland/vek_test_wayland_proxy.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_test_x_proxy.h"
#include "vek_test_text_lines.h"
#include "vek_test_time_limit.h"
// Last: Xlib's macros.
#include "game/shell/vek_test_game_end_to_end.h"

namespace test_game_lost_display {

using namespace vek_test;

namespace {

// Start-up under the sanitizers on a loaded machine takes its time.
constexpr double kTitleSeconds = 120.0;
constexpr double kExitSeconds = 30.0;

// How the display goes.
enum class Loss {
    ServerGoesUnderTheTitle,
    ServerGoesInTheIntro,          // at its first frame seen
    ServerGoesAtTheWindow,         // at the window's map
    ServerGoesAtTheGraphicsStart,  // at the device's first request
    ServerGoesInTheGraphicsStart,  // ten requests later, inside the driver's calls (X11)
    ErrorOnTheDisplayObject,       // weston's
};

struct LostDisplayCase {
    const char* m_name;
    bool m_wayland;  // weston; else the X server under the game on X11
    bool m_openGL;
    Loss m_loss;
};

const LostDisplayCase kCases[] = {
    {"XServerGoneVulkan", false, false, Loss::ServerGoesUnderTheTitle},
    {"XServerGoneOpenGL", false, true, Loss::ServerGoesUnderTheTitle},
    {"WestonGoneVulkan", true, false, Loss::ServerGoesUnderTheTitle},
    {"WestonGoneOpenGL", true, true, Loss::ServerGoesUnderTheTitle},
    {"XServerGoneAtGraphicsStartVulkan", false, false, Loss::ServerGoesAtTheGraphicsStart},
    {"XServerGoneAtGraphicsStartOpenGL", false, true, Loss::ServerGoesAtTheGraphicsStart},
    {"WestonGoneAtGraphicsStartVulkan", true, false, Loss::ServerGoesAtTheGraphicsStart},
    {"WestonGoneAtGraphicsStartOpenGL", true, true, Loss::ServerGoesAtTheGraphicsStart},
    {"WestonErrorOnTheDisplayVulkan", true, false, Loss::ErrorOnTheDisplayObject},
    {"XServerGoneInTheIntroVulkan", false, false, Loss::ServerGoesInTheIntro},
    {"XServerGoneInTheIntroOpenGL", false, true, Loss::ServerGoesInTheIntro},
    {"XServerGoneAtTheWindowVulkan", false, false, Loss::ServerGoesAtTheWindow},
    {"XServerGoneAtTheWindowOpenGL", false, true, Loss::ServerGoesAtTheWindow},
    {"XServerGoneInTheGraphicsStartVulkan", false, false, Loss::ServerGoesInTheGraphicsStart},
    {"XServerGoneInTheGraphicsStartOpenGL", false, true, Loss::ServerGoesInTheGraphicsStart},
};

// Where the proxy in front of the X server ends it.
XServerCut cutFor(Loss p_loss)
{
    switch (p_loss) {
    case Loss::ServerGoesAtTheWindow:
        return XServerCut{{}, 8, 0};
    case Loss::ServerGoesAtTheGraphicsStart:
        return XServerCut{{"GLX", "DRI3"}, 0, 0};
    default:
        return XServerCut{{"GLX", "DRI3"}, 0, 10};
    }
}

// A loss the proxy makes: at a request of the game's.
bool isCutByProxy(Loss p_loss)
{
    return p_loss == Loss::ServerGoesAtTheWindow || p_loss == Loss::ServerGoesAtTheGraphicsStart ||
           p_loss == Loss::ServerGoesInTheGraphicsStart;
}

// The object of the request that weston answers with its error: no client
// has made one of this id.
constexpr uint32_t kUnknownObject = 3999999;

// Whether the shot shows the title: its sky along the top.
bool showsTitle(const WindowShot& p_shot)
{
    return p_shot.m_width >= 1280 && p_shot.share(0, 0, 1280, 8, [](uint32_t p_rgb) {
        return colorNear(p_rgb, quorvantis::demo::kMainScreenSkyTop, 12);
    }) > 0.8;
}

// Whether the shot shows more than black: an intro screen fading in.
bool showsPicture(const WindowShot& p_shot)
{
    return p_shot.m_width > 0 &&
           p_shot.share(0, 0, p_shot.m_width, p_shot.m_height, [](uint32_t p_rgb) { return p_rgb != 0; }) > 0.02;
}

// Waits until p_window shows what p_shows sees.
template <typename Shows>
bool waitForShot(const GameWindowClient& p_client, Window p_window, const Shows& p_shows)
{
    WindowShot shot;
    return waitUntil(kTitleSeconds, [&] {
        p_client.shotInto(p_window, shot);
        return p_shows(shot);
    });
}

// The names in a folder.
std::vector<std::string> namesIn(const std::string& p_folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(p_folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class GameLostDisplayTest : public testing::TestWithParam<LostDisplayCase> {
protected:
    void SetUp() override
    {
        vek_test::extendTestTimeLimit(300);
        for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
            if (GetParam().m_loss != Loss::ServerGoesInTheIntro) {
                std::filesystem::remove(m_installation.directory() + "gfx/screens/" + name + ".png");
            }
        }
        // Windowed on X11 (the window at the canvas's size), full screen on
        // weston (its output of the same size).
        const std::string settings =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quorvantisSettings version=\"1\">\n"
                        "  <display mode=\"") +
            (GetParam().m_wayland ? "fullscreen" : "windowed") +
            "\" width=\"0\" height=\"0\"/>\n  <audio master=\"100\" sounds=\"80\" music=\"60\"/>\n"
            "</quorvantisSettings>\n";
        m_installation.writeUserFile("settings.xml", std::vector<uint8_t>(settings.begin(), settings.end()));
        m_installation.writeUserFile("campaign.sav",
                                     quorvantis::encodeCampaignCheckpoint(quorvantis::makeFreshCampaign()));
    }

    GameInstallation m_installation;
};

// The reasons of the framework's ERROR lines "Display connection was lost:
// ..." (the system's, or a guarded driver call's).
std::vector<std::string> systemReasons(const std::string& p_log)
{
    const std::string mark = "Display connection was lost: ";
    std::vector<std::string> reasons;
    for (const std::string& line : linesWith(p_log, "] ERROR ")) {
        const size_t at = line.find(mark);
        if (at != std::string::npos) {
            reasons.push_back(line.substr(at + mark.size()));
        }
    }
    return reasons;
}

TEST_P(GameLostDisplayTest, TheGameEndsFatallyAndKeepsWhatWasSaved)
{
    const LostDisplayCase& param = GetParam();
    GameRunOptions options;
    options.m_errorOutputApart = true;
    if (param.m_openGL) {
        options.m_arguments = {"--opengl"};
    }
    std::unique_ptr<PrivateXvfb> xServer;
    std::unique_ptr<XServerGoneAtRequest> xProxy;
    std::unique_ptr<NestedWeston> weston;
    std::unique_ptr<WaylandProxy> waylandProxy;
    std::string display;
    if (param.m_wayland) {
        weston.reset(new NestedWeston(1, {"--width=1280", "--height=720"}, std::string(), "1360x768x24"));
        ASSERT_TRUE(weston->started()) << weston->failure();
        std::string socket = weston->socket();
        if (param.m_loss != Loss::ServerGoesUnderTheTitle) {
            // The driver's registry is the second of the game's connection.
            const size_t cutAt = param.m_loss == Loss::ServerGoesAtTheGraphicsStart ? 2 : 0;
            waylandProxy.reset(new WaylandProxy(weston->runtimeFolder(), weston->socket(), "proxy", cutAt));
            ASSERT_TRUE(waylandProxy->listening());
            socket = waylandProxy->name();
        }
        if (geteuid() == 0) {
            // The game's user connects to the superuser's weston.
            const std::string folder = weston->runtimeFolder();
            for (const std::string& path : {folder, folder + "/" + socket}) {
                ASSERT_EQ(chown(path.c_str(), kGameUser, kGameGroup), 0) << path;
            }
        }
        options.m_environment = {"WAYLAND_DISPLAY=" + socket, "XDG_RUNTIME_DIR=" + weston->runtimeFolder()};
        display = weston->xDisplayName();
    } else {
        // A server of the test's own, which goes.
        xServer.reset(new PrivateXvfb("96", "1600x900x24"));
        ASSERT_FALSE(xServer->name().empty()) << "Xvfb could not be started";
        display = xServer->name();
        if (isCutByProxy(param.m_loss)) {
            xProxy.reset(new XServerGoneAtRequest(display, cutFor(param.m_loss)));
            ASSERT_FALSE(xProxy->name().empty()) << "no display number for the proxy";
            display = xProxy->name();
        }
    }
    // The files as they are before the display goes.
    const std::string folder = m_installation.userData();
    std::vector<uint8_t> settings = readFile(folder + "settings.xml");
    std::vector<uint8_t> campaign = readFile(folder + "campaign.sav");
    GameProcess game(m_installation, display, options);
    if (isCutByProxy(param.m_loss)) {
        EXPECT_TRUE(waitUntil(kTitleSeconds, [&] {
            return (xProxy ? xProxy->gone() : waylandProxy->gone()) || !game.running();
        })) << game.output();
        EXPECT_TRUE(xProxy ? xProxy->gone() : waylandProxy->gone()) << game.output();
    } else {
        {
            // The harness's connection goes before its server does.
            const GameWindowClient client(display);
            ASSERT_TRUE(client.connected());
            const Window window =
                client.findWindow(param.m_wayland ? "Weston Compositor" : "Quorvantis", kTitleSeconds);
            ASSERT_NE(window, 0u) << game.output();
            if (param.m_loss == Loss::ServerGoesInTheIntro) {
                ASSERT_TRUE(waitForShot(client, window, showsPicture)) << game.output();
            } else {
                ASSERT_TRUE(waitForShot(client, window, showsTitle)) << game.output();
            }
        }
        settings = readFile(folder + "settings.xml");
        campaign = readFile(folder + "campaign.sav");
        ASSERT_TRUE(game.running());
        if (param.m_loss == Loss::ErrorOnTheDisplayObject) {
            waylandProxy->sendRequest(kUnknownObject, 0);
        } else if (param.m_wayland) {
            weston->stopCompositor();
        } else {
            xServer->stop();
        }
    }

    EXPECT_EQ(game.waitForExit(kExitSeconds), 1) << game.output() << game.errorOutput();
    const std::string log = m_installation.logText();
    const std::vector<std::string> reasons = systemReasons(log);
    ASSERT_FALSE(reasons.empty()) << log;
    // With the error seen, when the system had one: "(Broken pipe)". At the
    // start the reason is the connection's that failed first.
    std::string expected;
    if (param.m_loss == Loss::ErrorOnTheDisplayObject) {
        expected = "the Wayland compositor ended it with error 0 on wl_display@1: invalid object " +
                   std::to_string(kUnknownObject);
    } else if (param.m_loss == Loss::ServerGoesUnderTheTitle || param.m_loss == Loss::ServerGoesInTheIntro) {
        expected = param.m_wayland ? std::string("the Wayland compositor closed it or went away")
                                   : "the X server \"" + display + "\" closed it or went away";
    }
    const std::vector<std::string> fatal = linesWith(log, "The display connection was lost: ");
    ASSERT_EQ(fatal.size(), 1u) << log;
    EXPECT_NE(fatal[0].find("] ERROR Quorvantis "), std::string::npos) << fatal[0];
    const std::string reason = fatal[0].substr(fatal[0].find("lost: ") + 6);
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), reason), reasons.end()) << log;
    EXPECT_EQ(reason.find(expected), 0u) << reason;
    if (param.m_loss == Loss::ServerGoesAtTheGraphicsStart) {
        // The end comes inside the call that finds the loss (a device's
        // look at the connection, or the pump's), on both systems: the
        // start's failure that the loss made is not told after it.
        const std::vector<std::string> failed = linesWith(log, "] WARN  Quorvantis ");
        EXPECT_TRUE(std::none_of(failed.begin(), failed.end(), [](const std::string& p_line) {
            return p_line.find("Unable to initialize the graphics context for the Quorvantis window") !=
                       std::string::npos ||
                   p_line.find("Unable to create the drawable for the Quorvantis window") != std::string::npos;
        })) << log;
    }
    // One line on the standard error, and no audio device left open.
    const std::string errorOutput = game.errorOutput();
    EXPECT_EQ(linesWith(errorOutput, "Quorvantis: "),
              std::vector<std::string>{"Quorvantis: The display connection was lost: " + reason})
        << errorOutput;
    EXPECT_TRUE(linesWith(errorOutput, "not closed").empty()) << errorOutput;
    EXPECT_EQ(readFile(folder + "settings.xml"), settings);
    EXPECT_EQ(readFile(folder + "campaign.sav"), campaign);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"campaign.sav", "log", "settings.xml"}));
    const std::vector<std::string> errors = unexpectedErrors(log, {"isplay connection was lost: "});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(GameStartFailureTest, AStartThatReturnsOneSaysWhyAndClosesTheAudioDevice)
{
    GameInstallation installation;
    const PrivateXvfb xServer("96", "1280x720x24", "GLX");
    ASSERT_FALSE(xServer.name().empty()) << "Xvfb could not be started";
    GameRunOptions options;
    options.m_errorOutputApart = true;
    options.m_arguments = {"--opengl"};
    GameProcess game(installation, xServer.name(), options);
    EXPECT_EQ(game.waitForExit(kTitleSeconds), 1) << game.output() << game.errorOutput();
    const std::string failure = "Unable to initialize the graphics context for the Quorvantis window";
    // (The objects the start made are left to the process's end: the leak
    // checker may tell them too.)
    const std::string errorOutput = game.errorOutput();
    EXPECT_EQ(linesWith(errorOutput, "Quorvantis: "), std::vector<std::string>{"Quorvantis: " + failure})
        << errorOutput;
    EXPECT_EQ(errorOutput.find("Quorvantis: "), 0u) << errorOutput;
    EXPECT_TRUE(linesWith(errorOutput, "not closed").empty()) << errorOutput;
    const std::vector<std::string> logged = linesWith(installation.logText(), failure);
    ASSERT_EQ(logged.size(), 1u) << installation.logText();
    EXPECT_NE(logged[0].find("] WARN  Quorvantis "), std::string::npos) << logged[0];
}

INSTANTIATE_TEST_SUITE_P(Displays, GameLostDisplayTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LostDisplayCase>& p_info) { return p_info.param.m_name; });

}  // namespace test_game_lost_display
