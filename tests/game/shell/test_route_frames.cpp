// Frames of the game's route walk (tools/demo_data/vek_test_route_walk.h, as
// the frame benchmark plays it) on both devices, against reference pictures
// beside this file (route_frames/<device>_<n>.png). The whole game runs in
// this process over a copy of the demo data without the intro pictures, its
// user files in a temporary folder, windowed on the small private X server
// (the window is four fifths of the screen: 512 x 288; the settings' size
// is the full-screen mode's), the play clock from a fixed time. Three
// frames of play (the first in the shorter run of the sanitizer builds,
// vek_test_whole_sets.h) are read back in the frame hook, right after their
// presentation: on Vulkan through the context's capture (the device's copy
// of the presented image), on OpenGL, whose capture answers null, from the
// window with XGetImage (its front buffer reads back black on llvmpipe).
//
// A frame matches its reference as vek_test_route_pictures.h compares
// pictures; a failure names the worst pixels and writes the frame into the
// test's temporary folder.
//
// To make the references again:
//     VEK_TEST_WRITE_ROUTE_FRAMES=<folder> game_tests --gtest_filter='*RouteFrames*'
// writes the frames there as <device>_<n>.png instead of comparing (with
// VEK_TEST_WHOLE_SETS=1 in a sanitizer build); copy them into
// tests/game/shell/route_frames/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/loaders/vek_test_png_file.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/shell/quorvantis_game_state.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/shell/vek_test_game_focus.h"
#include "game/shell/vek_test_game_run.h"
#include "game/shell/vek_test_route_pictures.h"
#include "game/vek_test_game_x_server.h"
#include "tools/demo_data/vek_test_route_walk.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_test_built_files.h"
#include "vek_test_time_limit.h"
#include "vek_test_whole_sets.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_route_frames {

using vek_test::TemporaryDirectory;

// The walk's frames that are compared, counted from the first after the
// one that entered play: the start room with the card pickup turning on the
// left, the shields and health pickups ahead and the cyborg at the far end
// of the corridor (1), the health pickup's notice with the card close by
// (60), the corridor before its step and the exit switch, lit by the
// cyborg's bolts (240). The walk does not fire; its route has no sky in
// view.
constexpr int64_t kComparedFrames[] = {1, 60, 240};
// The frames the shorter run compares: the first (the walk to the second
// and third draws nearly all the frames; the whole sets compare all three;
// the game's end-to-end tests walk through the pickups under the sanitizers).
constexpr size_t kShorterComparedFrames = 1;
// How far the walk comes by each compared frame at the least (cells).
constexpr float kLeastWalks[] = {0.0f, 2.5f, 8.0f};
static_assert(std::size(kLeastWalks) == std::size(kComparedFrames));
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

using Frame = vek_test::RoutePicture;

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
    std::string finding = vek_test::routePictureMismatch(p_frame, reference);
    const std::string actual = ::testing::TempDir() + "route_frames_" + p_name + ".png";
    if (!finding.empty() && writeFrame(p_frame, actual)) {
        finding += "\n  the frame: " + actual;
    }
    return finding;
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
    const size_t compared = vek_test::wholeSetCount(std::size(kComparedFrames), kShorterComparedFrames);
    std::vector<std::string> findings(compared);
    size_t next = 0;
    int64_t walked = 0;
    vek_test::GameFocusWait focus;
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        switch (focus.step(p_game)) {
        case vek_test::GameFocusWait::kFailed:
            error = "the game's window did not get the focus";
            return false;
        case vek_test::GameFocusWait::kWaiting:
            return true;
        case vek_test::GameFocusWait::kFirstFocused:
            // The GL driver is loaded now, from outside the search path; it
            // is closed with the game's display, before the leak check.
            vek_test::keepSuppressedLibrariesMapped();
            break;
        case vek_test::GameFocusWait::kFocused:
            break;
        }
        const vek_test::RouteStep step = walk.afterFrame(p_game);
        if (!step.m_error.empty()) {
            error = step.m_error;
            return false;
        }
        walked += step.m_walking ? 1 : 0;
        if (step.m_walking && next < compared && walked == kComparedFrames[next]) {
            const std::string name = std::string(device.m_name) + "_" + std::to_string(next + 1);
            std::string& finding = findings[next];
            const Frame frame = vek_test::presentedRoutePicture(p_game, device.m_captures, finding);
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
        return next < compared;
    };
    const std::vector<std::string> arguments =
        device.m_openGL ? std::vector<std::string>{"quorvantis", "--opengl"} : std::vector<std::string>{"quorvantis"};
    const int status = vek_test::runGameInProcess(display, home.path(), data.path(), arguments, hook);
    EXPECT_EQ(0, status) << vek_test::gameRunLog(home.path());
    ASSERT_TRUE(error.empty()) << error << "\n" << vek_test::gameRunLog(home.path());
    ASSERT_EQ(compared, next) << "the game ended after " << walked << " frames of the walk";
    EXPECT_EQ("", walk.shortOf(kLeastWalks[compared - 1]));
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
