// Whole frames of the game: the game's own start-up, frame loop and
// shutdown (quorvantis::runGame) on the X display of VEK_BENCH_X_DISPLAY or
// DISPLAY, measured by the frame hook in a 1280 x 720 window: the game's
// user files (its settings file saying so, its log, its campaign) are in a
// folder of the bench's own below the temporary folder, never in the
// user's or the system's. Each iteration is one frame (manual time, from
// one hook call to the next); "p50_ms" and "p99_ms" are the median and the
// 99th percentile of the run's frames, "width" and "height" the drawable.
// - title: 600 frames of the title, the first 300 with the title menu and
//   the last 300 with the settings menu (a short check: 20 frames, the
//   settings menu from the 10th);
// - route: a new game, deployed on level 1, then 600 frames of play walking
//   the level's route (demoLevelPlan(1); the walk of
//   tests/tools/demo_data/vek_test_route_walk.h) with scripted input, turned toward
//   each waypoint with Up held; at the last waypoint, in front of the exit
//   switch, the walk turns back along the route. The game's clock advances
//   1/60 s a frame in play, so every run plays the same frames whatever the
//   device's speed. The run fails unless the player reached the last
//   waypoint and stayed in play. A short check ("--benchmark_min_time=0",
//   the smoke run) measures 20 frames: the walk must have begun. "play_step_pct" and "pickups_pct" are the shares of the
//   frames' time spent in the play step (the weapons and the movement and
//   physics step) and in the pickups' update, timed by the game's frame
//   probe; "play_step_us" and "pickups_us" their medians per frame.
// Each on two devices:
// - vulkan: the default device choice (lavapipe unless VK_ICD_FILENAMES says
//   otherwise);
// - opengl: "--opengl" (llvmpipe).
// The build writes the demo data beside the program (the generator of
// tools/demo_data) without the intro pictures, so the title shows from the
// first frame.
#include "vek_bench_short_run.h"
#include "vek_bench_vulkan_quads.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "tools/demo_data/vek_test_route_walk.h"
#include "vek_common/app/vek_application_data.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFrames = 600;
// The measured title frames of a short check (the smoke run).
constexpr int64_t kShortTitleFrames = 20;
// The measured frames of a short check (the smoke run): the walk begins.
constexpr int64_t kShortRouteFrames = 20;
// How far the walk must have come in a short check (cells).
constexpr float kShortRouteDistance = 0.3f;

std::string programDirectory()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return "./";
    }
    std::string text(path, size_t(length));
    return text.substr(0, text.rfind('/') + 1);
}

bool exists(const std::string& p_path)
{
    struct stat info;
    return stat(p_path.c_str(), &info) == 0;
}

std::string g_configurationRoot;

bool_t benchConfigurationDirectory(vek::String& p_directory)
{
    p_directory = vek::String(g_configurationRoot.c_str());
    return 1;
}

// The game's user folder below a new temporary folder, with a settings file
// for a 1280 x 720 window.
void removeUserFolder()
{
    std::error_code error;
    std::filesystem::remove_all(g_configurationRoot, error);
}

bool prepareUserFolder()
{
    if (!g_configurationRoot.empty()) {
        return true;
    }
    char pattern[] = "/tmp/vek_bench_game_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return false;
    }
    g_configurationRoot = std::string(pattern) + "/";
    std::atexit(&removeUserFolder);
    vek_getApplicationDirectoryServices().m_getUserConfigurationDirectory = &benchConfigurationDirectory;
    const std::string folder = g_configurationRoot + "Veldmorrick/Quorvantis/";
    mkdir((g_configurationRoot + "Veldmorrick").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    quorvantis::GameSettings settings;
    settings.m_fullscreen = 0;
    settings.m_width = 1280;
    settings.m_height = 720;
    const vek::String text = quorvantis::formatSettingsText(settings);
    FILE* file = std::fopen((folder + "settings.xml").c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.getData(), 1, text.getLength(), file) == text.getLength();
    return std::fclose(file) == 0 && written;
}

double percentile(std::vector<double> p_values, double p_fraction)
{
    if (p_values.empty()) {
        return 0.0;
    }
    std::sort(p_values.begin(), p_values.end());
    const size_t index = std::min(p_values.size() - 1, size_t(std::ceil(p_fraction * double(p_values.size()))) - 1);
    return p_values[index];
}

// The time of the frame probe's parts in the current frame.
struct FrameParts {
    std::chrono::steady_clock::time_point m_begun;
    std::array<double, quorvantis::kFramePartCount> m_seconds = {};
};

void timeFramePart(void* p_context, uint32_t p_part, bool p_begins)
{
    FrameParts& parts = *static_cast<FrameParts*>(p_context);
    const auto now = std::chrono::steady_clock::now();
    if (p_begins) {
        parts.m_begun = now;
    } else if (p_part < quorvantis::kFramePartCount) {
        parts.m_seconds[p_part] += std::chrono::duration<double>(now - parts.m_begun).count();
    }
}

// What a scenario says after a frame: whether the frame was one of the
// measured ones (those before the first prepare the scenario), or why the
// run fails.
struct FrameVerdict {
    bool m_measured = false;
    std::string m_error;
};

// A scenario's part of the frame hook, with the number of frames measured
// so far.
using ScenarioStep = std::function<FrameVerdict(quorvantis::GameState& p_game, int64_t p_measured)>;

// The measured frames: their times and their parts' times (ms).
struct MeasuredFrames {
    std::vector<double> m_frames;
    std::array<std::vector<double>, quorvantis::kFramePartCount> m_parts;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

// Runs the game on the chosen device; after every frame p_step decides
// whether the frame is measured. Each measured frame is one iteration.
void runMeasuredGame(benchmark::State& p_state, bool p_openGL, const ScenarioStep& p_step, MeasuredFrames& p_out)
{
    const char* display = vek_bench::quadBenchXDisplay();
    if (display == nullptr) {
        p_state.SkipWithError(vek_bench::quadBenchNoDisplayMessage());
        return;
    }
    setenv("DISPLAY", display, 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    vek_bench::quadBenchDriverEnvironment();
    if (!prepareUserFolder()) {
        p_state.SkipWithError("the game's user folder could not be made");
        return;
    }
    if (!exists(programDirectory() + "sfx/musics/title.ogg")) {
        p_state.SkipWithError("the demo data is missing beside the program (the build writes it)");
        return;
    }
    std::string program = programDirectory() + "bench_game_frames";
    std::vector<char*> arguments = {program.data()};
    static char openGL[] = "--opengl";
    if (p_openGL) {
        arguments.push_back(openGL);
    }

    p_out.m_frames.reserve(size_t(p_state.max_iterations));
    FrameParts parts;
    std::string error;
    bool started = p_state.KeepRunning();
    auto last = std::chrono::steady_clock::now();
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        const FrameVerdict verdict = p_step(p_game, int64_t(p_out.m_frames.size()));
        p_game.m_frameProbe = &timeFramePart;
        p_game.m_frameProbeContext = &parts;
        if (!verdict.m_error.empty()) {
            error = verdict.m_error;
            return false;
        }
        if (verdict.m_measured) {
            p_state.SetIterationTime(seconds);
            p_out.m_frames.push_back(seconds * 1e3);
            for (uint32_t k = 0; k < quorvantis::kFramePartCount; ++k) {
                p_out.m_parts[k].push_back(parts.m_seconds[k] * 1e3);
            }
            p_out.m_width = p_game.m_gameInterface->m_viewWidth;
            p_out.m_height = p_game.m_gameInterface->m_viewHeight;
            started = p_state.KeepRunning();
        }
        parts.m_seconds = {};
        // Whatever the hook did is not part of the next frame.
        last = std::chrono::steady_clock::now();
        return started;
    };
    if (started) {
        const int status = quorvantis::runGame(int(arguments.size()), arguments.data(), hook);
        if (!error.empty()) {
            p_state.SkipWithError(error.c_str());
        } else if (status != 0) {
            p_state.SkipWithError("the game did not start");
        }
    }
    while (started) {
        // The game ended before its frames were counted.
        p_state.SkipWithError("the game ended early");
        started = p_state.KeepRunning();
    }
    p_state.counters["p50_ms"] = percentile(p_out.m_frames, 0.5);
    p_state.counters["p99_ms"] = percentile(p_out.m_frames, 0.99);
    p_state.counters["width"] = p_out.m_width;
    p_state.counters["height"] = p_out.m_height;
}

// The title scenario: the first frame (which also opens the title) is not
// measured; the settings menu opens half way.
void runTitleFrames(benchmark::State& p_state, bool p_openGL)
{
    bool opened = false;
    const int64_t settingsMenuFrom = int64_t(p_state.max_iterations) / 2;
    const ScenarioStep step = [&](quorvantis::GameState& p_game, int64_t p_measured) {
        FrameVerdict verdict;
        verdict.m_measured = opened;
        opened = true;
        if (verdict.m_measured && p_measured + 1 == settingsMenuFrom) {
            quorvantis::openMenu(p_game, 9);
        }
        return verdict;
    };
    MeasuredFrames measured;
    runMeasuredGame(p_state, p_openGL, step, measured);
}

double sum(const std::vector<double>& p_values)
{
    return std::accumulate(p_values.begin(), p_values.end(), 0.0);
}

// The route scenario (vek_test_route_walk.h): every measured frame is one
// of the walk's, in play. A walk of all the frames must come to the last
// waypoint, a short check the least distance.
void runRouteFrames(benchmark::State& p_state, bool p_openGL)
{
    std::string error;
    vek_test::RouteWalk walk(vek_test::RouteWalk::levelOneWaypoints(error));
    if (!error.empty()) {
        p_state.SkipWithError(error.c_str());
        return;
    }
    const ScenarioStep step = [&](quorvantis::GameState& p_game, int64_t) {
        const vek_test::RouteStep walked = walk.afterFrame(p_game);
        FrameVerdict verdict;
        verdict.m_measured = walked.m_walking;
        verdict.m_error = walked.m_error;
        return verdict;
    };
    MeasuredFrames measured;
    runMeasuredGame(p_state, p_openGL, step, measured);
    const std::string outcome = int64_t(measured.m_frames.size()) < kFrames ? walk.shortOf(kShortRouteDistance)
                                                                          : walk.shortOfTheEnd();
    if (!outcome.empty()) {
        p_state.SkipWithError(outcome.c_str());
    }
    const double total = std::max(sum(measured.m_frames), 1e-9);
    const auto& play = measured.m_parts[quorvantis::FRAME_PART_PLAY_STEP];
    const auto& pickups = measured.m_parts[quorvantis::FRAME_PART_PICKUPS];
    p_state.counters["play_step_pct"] = 100.0 * sum(play) / total;
    p_state.counters["pickups_pct"] = 100.0 * sum(pickups) / total;
    p_state.counters["play_step_us"] = percentile(play, 0.5) * 1e3;
    p_state.counters["pickups_us"] = percentile(pickups, 0.5) * 1e3;
}

void BM_GameFramesVulkan(benchmark::State& p_state)
{
    runTitleFrames(p_state, false);
}

void BM_GameFramesOpenGL(benchmark::State& p_state)
{
    runTitleFrames(p_state, true);
}

void BM_GameRouteVulkan(benchmark::State& p_state)
{
    runRouteFrames(p_state, false);
}

void BM_GameRouteOpenGL(benchmark::State& p_state)
{
    runRouteFrames(p_state, true);
}

const int64_t kTitleFrames = vek_bench::isShortRun() ? kShortTitleFrames : kFrames;
BENCHMARK(BM_GameFramesVulkan)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesOpenGL)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
const int64_t kRouteFrames = vek_bench::isShortRun() ? kShortRouteFrames : kFrames;
BENCHMARK(BM_GameRouteVulkan)->Iterations(kRouteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRouteOpenGL)->Iterations(kRouteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
