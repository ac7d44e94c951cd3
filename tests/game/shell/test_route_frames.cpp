// Frames of the game's route walk (tools/demo_data/vek_test_route_walk.h, as
// the frame benchmark plays it) on both devices, against reference pictures
// beside this file (route_frames/<device>_<n>.png). The whole game runs in
// this process over a copy of the demo data without the intro pictures, its
// user files in a temporary folder, windowed on the small private X server
// (the window is four fifths of the screen: 512 x 288; the settings' size
// is the full-screen mode's), the play clock from a fixed time. Three
// frames of play are read back in the frame hook, right after their
// presentation: on Vulkan through the context's capture (the device's copy
// of the presented image), on OpenGL, whose capture answers null, from the
// window with XGetImage (its front buffer reads back black on llvmpipe).
//
// A frame matches when every channel is within kChannelTolerance of the
// reference for all but kDifferingShare of the pixels (edges and the
// rasterisers' rounding); a failure names the worst pixels and writes the
// frame into the test's temporary folder.
//
// To make the references again:
//     VEK_TEST_WRITE_ROUTE_FRAMES=<folder> game_tests --gtest_filter='*RouteFrames*'
// writes the frames there as <device>_<n>.png instead of comparing; copy
// them into tests/game/shell/route_frames/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/loaders/vek_test_png_file.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/shell/quorvantis_game_state.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/shell/vek_test_game_run.h"
#include "game/vek_test_game_x_server.h"
#include "tools/demo_data/vek_test_route_walk.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_test_built_files.h"
#include "vek_test_time_limit.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_route_frames {

using vek_test::TemporaryDirectory;

// The walk's frames that are compared, counted from the first after the
// one that entered play: the start room with the card pickup turning on the
// left and the corridor ahead (1), the health pickup's notice with the card
// close by (60), the corridor before its step and the exit switch (240).
// Level 1 has no enemies, and its route no sky in view.
constexpr int64_t kComparedFrames[] = {1, 60, 240};
constexpr int kChannelTolerance = 2;
constexpr double kDifferingShare = 0.0005;
// The frames the title may take to get the keyboard focus.
constexpr int kFocusFrames = 200;
// How far the walk comes by the last compared frame at the least (cells).
constexpr float kLeastWalk = 8.0f;
// The least number of colours of a frame that shows the level.
constexpr size_t kSceneColours = 256;

struct RouteDevice {
    const char* m_name;
    bool m_openGL;
    // captureFramebufferToImage gives the presented frame (else null).
    bool m_captures;
};

void PrintTo(const RouteDevice& p_device, std::ostream* p_stream)
{
    *p_stream << p_device.m_name;
}

// RGBA rows without padding.
struct Frame {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;

    const uint8_t* at(uint32_t p_x, uint32_t p_y) const { return &m_rgba[(size_t(p_y) * m_width + p_x) * 4]; }
};

std::string folderVariable()
{
    const char* folder = std::getenv("VEK_TEST_WRITE_ROUTE_FRAMES");
    return folder != nullptr ? folder : "";
}

bool writeFrame(const Frame& p_frame, const std::string& p_path)
{
    return vek_test::writePng(p_path, p_frame.m_width, p_frame.m_height, [&](uint32_t p_x, uint32_t p_y) {
        const uint8_t* pixel = p_frame.at(p_x, p_y);
        return uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | 0xFFu;
    });
}

// Whether the frame shows a scene: a frame of a few colours is a read-back
// that failed (or a scene not drawn), never to be kept as a reference.
bool showsAScene(const Frame& p_frame)
{
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i + 3 < p_frame.m_rgba.size() && colours.size() < kSceneColours; i += 4) {
        colours.insert(uint32_t(p_frame.m_rgba[i]) << 16 | uint32_t(p_frame.m_rgba[i + 1]) << 8 | p_frame.m_rgba[i + 2]);
    }
    return colours.size() >= kSceneColours;
}

// Why p_frame does not match p_reference (red, green and blue), or empty.
std::string mismatch(const Frame& p_frame, const Frame& p_reference)
{
    if (p_frame.m_width != p_reference.m_width || p_frame.m_height != p_reference.m_height) {
        return std::to_string(p_frame.m_width) + " x " + std::to_string(p_frame.m_height) + " instead of " +
               std::to_string(p_reference.m_width) + " x " + std::to_string(p_reference.m_height);
    }
    struct Differing {
        uint32_t m_x;
        uint32_t m_y;
        int m_difference;
    };
    std::vector<Differing> differing;
    for (uint32_t y = 0; y < p_frame.m_height; ++y) {
        for (uint32_t x = 0; x < p_frame.m_width; ++x) {
            int largest = 0;
            for (int channel = 0; channel < 3; ++channel) {
                largest = std::max(largest, std::abs(int(p_frame.at(x, y)[channel]) - int(p_reference.at(x, y)[channel])));
            }
            if (largest > kChannelTolerance) {
                differing.push_back({x, y, largest});
            }
        }
    }
    const size_t allowed = size_t(kDifferingShare * double(size_t(p_frame.m_width) * p_frame.m_height));
    if (differing.size() <= allowed) {
        return std::string();
    }
    std::stable_sort(differing.begin(), differing.end(),
                     [](const Differing& p_a, const Differing& p_b) { return p_a.m_difference > p_b.m_difference; });
    std::ostringstream text;
    text << differing.size() << " pixels differ by more than " << kChannelTolerance << " (at most " << allowed
         << " may); the worst:";
    for (size_t i = 0; i < differing.size() && i < 8; ++i) {
        const uint8_t* a = p_frame.at(differing[i].m_x, differing[i].m_y);
        const uint8_t* e = p_reference.at(differing[i].m_x, differing[i].m_y);
        char line[96];
        std::snprintf(line, sizeof(line), "\n  (%u, %u): %02X%02X%02X instead of %02X%02X%02X", differing[i].m_x,
                      differing[i].m_y, a[0], a[1], a[2], e[0], e[1], e[2]);
        text << line;
    }
    return text.str();
}

// Why p_frame does not match its reference p_folder/p_name.png, or empty;
// a frame that does not is written into the test's temporary folder.
std::string compareWithReference(const Frame& p_frame, const std::string& p_folder, const std::string& p_name)
{
    const std::string path = p_folder + "/" + p_name + ".png";
    Frame reference;
    if (!std::filesystem::exists(path)) {
        return "no reference " + path + ": run the test with VEK_TEST_WRITE_ROUTE_FRAMES=<folder> and copy " + p_name +
               ".png from there into tests/game/shell/route_frames/";
    }
    if (!vek_test::readPng(path, reference.m_width, reference.m_height, reference.m_rgba)) {
        return "the reference " + path + " cannot be read";
    }
    std::string finding = mismatch(p_frame, reference);
    const std::string actual = ::testing::TempDir() + "route_frames_" + p_name + ".png";
    if (!finding.empty() && writeFrame(p_frame, actual)) {
        finding += "\n  the frame: " + actual;
    }
    return finding;
}

// The presented frame: the capture, or on a device that captures nothing
// the window's pixels. Empty, with the reason in p_error, when it cannot be
// read.
Frame presentedFrame(quorvantis::GameState& p_game, const RouteDevice& p_device, std::string& p_error)
{
    Frame frame;
    vek::IImage* image = p_game.m_graphicsContext->captureFramebufferToImage(nullptr);
    if (image != nullptr && (!p_device.m_captures || image->getData() == nullptr)) {
        image->release();
        p_error = p_device.m_captures ? "the capture has no pixels" : "the capture of a device that captures nothing "
                                                                      "gave an image";
        return frame;
    }
    if (p_device.m_captures) {
        if (image == nullptr) {
            p_error = "no capture";
            return frame;
        }
        frame.m_width = image->getWidth();
        frame.m_height = image->getHeight();
        frame.m_rgba.resize(size_t(frame.m_width) * frame.m_height * 4);
        const uint8_t* rows = static_cast<const uint8_t*>(image->getData());
        for (uint32_t y = 0; y < frame.m_height; ++y) {
            std::copy(rows + size_t(y) * image->getPitch(), rows + size_t(y) * image->getPitch() + size_t(frame.m_width) * 4,
                      frame.m_rgba.begin() + std::ptrdiff_t(size_t(y) * frame.m_width * 4));
        }
        image->release();
        return frame;
    }
    // The window's pixels (Xlib's requests on the game's connection come
    // after the presentation's).
    Display* connection = reinterpret_cast<Display*>(p_game.m_window->getOSDisplay());
    const ::Window window = ::Window(p_game.m_window->getOSWindow());
    frame.m_width = uint32_t(p_game.m_gameInterface->m_viewWidth);
    frame.m_height = uint32_t(p_game.m_gameInterface->m_viewHeight);
    XImage* shot = connection == nullptr || frame.m_width == 0 || frame.m_height == 0
                       ? nullptr
                       : XGetImage(connection, window, 0, 0, frame.m_width, frame.m_height, AllPlanes, ZPixmap);
    if (shot == nullptr) {
        p_error = "the window's pixels could not be read";
        return Frame();
    }
    frame.m_rgba.resize(size_t(frame.m_width) * frame.m_height * 4);
    for (uint32_t y = 0; y < frame.m_height; ++y) {
        for (uint32_t x = 0; x < frame.m_width; ++x) {
            const unsigned long pixel = XGetPixel(shot, int(x), int(y));
            uint8_t* rgba = &frame.m_rgba[(size_t(y) * frame.m_width + x) * 4];
            rgba[0] = uint8_t(pixel >> 16);
            rgba[1] = uint8_t(pixel >> 8);
            rgba[2] = uint8_t(pixel);
            rgba[3] = 255;
        }
    }
    XDestroyImage(shot);
    return frame;
}

// Asks for the keyboard focus for the game's window once it is viewable
// (there is no window manager to give it).
void giveFocus(quorvantis::GameState& p_game)
{
    Display* connection = reinterpret_cast<Display*>(p_game.m_window->getOSDisplay());
    const ::Window window = ::Window(p_game.m_window->getOSWindow());
    XWindowAttributes attributes;
    if (connection != nullptr && window != 0 && XGetWindowAttributes(connection, window, &attributes) &&
        attributes.map_state == IsViewable) {
        XSetInputFocus(connection, window, RevertToParent, CurrentTime);
        XFlush(connection);
    }
}

class RouteFramesTest : public ::testing::TestWithParam<RouteDevice> {};

TEST_P(RouteFramesTest, ThreeFramesOfTheWalkMatchTheirReferences)
{
    // A device's walk takes 5 to 25 s in a debug build; under the
    // sanitizers or on a loaded machine several times that.
    vek_test::extendTestTimeLimit(300);
    const RouteDevice& device = GetParam();
    const char* exported = std::getenv("VEK_TEST_X_DISPLAY");
    if (exported == nullptr || exported[0] == '\0') {
        GTEST_SKIP() << "no X server: VEK_TEST_X_DISPLAY is unset";
    }
    if (!device.m_openGL && !vek_test::vulkanDeviceSkipReason().empty()) {
        GTEST_SKIP() << vek_test::vulkanDeviceSkipReason();
    }
    const std::string display = vek_test::smallGameXDisplayName();
    ASSERT_FALSE(display.empty()) << "Xvfb could not be started";
    std::string error;
    vek_test::RouteWalk walk(vek_test::RouteWalk::levelOneWaypoints(error));
    ASSERT_TRUE(error.empty()) << error;

    TemporaryDirectory data("vek_route_frames_data");
    std::error_code copied;
    std::filesystem::copy(vek_test::gameDemoData(), data.path(), std::filesystem::copy_options::recursive, copied);
    ASSERT_FALSE(copied) << copied.message();
    for (const char* name : {"intro_veldmorrick", "intro_amiga"}) {
        ASSERT_TRUE(std::filesystem::remove(data.path() + "/gfx/screens/" + name + ".png", copied)) << name;
    }
    TemporaryDirectory home("vek_route_frames_home");
    quorvantis::GameSettings settings;
    settings.m_fullscreen = 0;
    ASSERT_TRUE(vek_test::writeGameSettings(home.path(), settings));
    if (!device.m_openGL) {
        vek_test::VulkanValidationLog::instance().enable();
    }

    const std::string written = folderVariable();
    const std::string references =
        std::filesystem::path(vek_test::getBuiltFile(QUORVANTIS_ROUTE_FRAMES_FOLDER)).lexically_normal().string();
    std::vector<std::string> findings(std::size(kComparedFrames));
    size_t next = 0;
    int64_t walked = 0;
    int focusFrames = 0;
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        if (focusFrames >= 0) {
            if (p_game.m_window->isInactive() != 0) {
                if (++focusFrames > kFocusFrames) {
                    error = "the game's window did not get the focus";
                    return false;
                }
                giveFocus(p_game);
                return true;
            }
            focusFrames = -1;
            // The GL driver is loaded now, from outside the search path; it
            // is closed with the game's display, before the leak check.
            vek_test::keepSuppressedLibrariesMapped();
        }
        const vek_test::RouteStep step = walk.afterFrame(p_game);
        if (!step.m_error.empty()) {
            error = step.m_error;
            return false;
        }
        walked += step.m_walking ? 1 : 0;
        if (step.m_walking && next < std::size(kComparedFrames) && walked == kComparedFrames[next]) {
            const std::string name = std::string(device.m_name) + "_" + std::to_string(next + 1);
            std::string& finding = findings[next];
            const Frame frame = presentedFrame(p_game, device, finding);
            const std::string file = written + "/" + name + ".png";
            if (finding.empty() && !showsAScene(frame)) {
                finding = "the frame shows fewer than " + std::to_string(kSceneColours) + " colours";
            } else if (finding.empty() && written.empty()) {
                finding = compareWithReference(frame, references, name);
            } else if (finding.empty() && !writeFrame(frame, file)) {
                finding = "not written: " + file;
            }
            ++next;
        }
        return next < std::size(kComparedFrames);
    };
    const std::vector<std::string> arguments =
        device.m_openGL ? std::vector<std::string>{"quorvantis", "--opengl"} : std::vector<std::string>{"quorvantis"};
    const int status = vek_test::runGameInProcess(display, home.path(), data.path(), arguments, hook);
    EXPECT_EQ(0, status) << vek_test::gameRunLog(home.path());
    ASSERT_TRUE(error.empty()) << error << "\n" << vek_test::gameRunLog(home.path());
    ASSERT_EQ(std::size(kComparedFrames), next) << "the game ended after " << walked << " frames of the walk";
    EXPECT_EQ("", walk.shortOf(kLeastWalk));
    for (size_t i = 0; i < findings.size(); ++i) {
        EXPECT_TRUE(findings[i].empty()) << device.m_name << " frame " << kComparedFrames[i] << ": " << findings[i];
    }
    if (!device.m_openGL) {
        for (const std::string& line : vek_test::VulkanValidationLog::instance().errors()) {
            ADD_FAILURE() << "validation: " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RouteFramesTest,
                         ::testing::Values(RouteDevice{"vulkan", false, true}, RouteDevice{"opengl", true, false}),
                         [](const ::testing::TestParamInfo<RouteDevice>& p_info) {
                             return std::string(p_info.param.m_name);
                         });

}  // namespace test_route_frames
