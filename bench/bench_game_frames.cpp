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
// - title peer: the route peers' plain programs drawing the title's frames
//   as the game drew them (its screen layer recorded once on OpenGL: the
//   title picture and the menus' rectangles, lines and lettering as
//   textured triangles and line strips, vek_bench_route_recording.h), the
//   same frame count, the settings menu from half way; the first frame of
//   each menu must match the game's picture on the device;
// - title floor: the route peers' plain programs presenting 600 (short
//   check: 20) empty frames of 1280 x 720 cleared to black: what a title
//   frame costs the device before it draws anything.
// Each on two devices:
// - vulkan: the default device choice (lavapipe unless VK_ICD_FILENAMES says
//   otherwise);
// - opengl: "--opengl" (llvmpipe).
// The build writes the demo data beside the program (the generator of
// tools/demo_data) without the intro pictures, so the title shows from the
// first frame, and with the shields pickup in the health pickup's model (the
// plain peers do not draw the shields' own glow shader).
#include "vek_bench_short_run.h"
#include "vek_bench_vulkan_quads.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/shell/vek_test_route_pictures.h"
#include "tools/demo_data/vek_test_route_walk.h"
#include "vek_bench_route_recording.h"
#include "vek_bench_route_scene.h"
#include "vek_common/app/vek_application_data.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <time.h>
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
    // The main thread's CPU time of each measured frame.
    std::vector<double> m_mainThread;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

// Why the game cannot run here, or empty: the display, the user folder and
// the demo data are ready then.
std::string gameRunBlocker()
{
    const char* display = vek_bench::quadBenchXDisplay();
    if (display == nullptr) {
        return vek_bench::quadBenchNoDisplayMessage();
    }
    setenv("DISPLAY", display, 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    vek_bench::quadBenchDriverEnvironment();
    if (!prepareUserFolder()) {
        return "the game's user folder could not be made";
    }
    if (!exists(programDirectory() + "sfx/musics/title.ogg")) {
        return "the demo data is missing beside the program (the build writes it)";
    }
    return std::string();
}

// The game's exit status on the chosen device, p_hook after every frame.
int runGameOn(bool p_openGL, const quorvantis::FrameHook& p_hook)
{
    std::string program = programDirectory() + "bench_game_frames";
    std::vector<char*> arguments = {program.data()};
    static char openGL[] = "--opengl";
    if (p_openGL) {
        arguments.push_back(openGL);
    }
    return quorvantis::runGame(int(arguments.size()), arguments.data(), p_hook);
}

double mainThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs the game on the chosen device; after every frame p_step decides
// whether the frame is measured. Each measured frame is one iteration.
void runMeasuredGame(benchmark::State& p_state, bool p_openGL, const ScenarioStep& p_step, MeasuredFrames& p_out)
{
    const std::string blocker = gameRunBlocker();
    if (!blocker.empty()) {
        p_state.SkipWithError(blocker.c_str());
        return;
    }
    p_out.m_frames.reserve(size_t(p_state.max_iterations));
    FrameParts parts;
    std::string error;
    bool started = p_state.KeepRunning();
    auto last = std::chrono::steady_clock::now();
    double lastCPU = mainThreadSeconds();
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        const double cpu = mainThreadSeconds() - lastCPU;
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
            p_out.m_mainThread.push_back(cpu * 1e3);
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
        lastCPU = mainThreadSeconds();
        return started;
    };
    if (started) {
        const int status = runGameOn(p_openGL, hook);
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
    p_state.counters["main_ms"] = percentile(p_out.m_mainThread, 0.5);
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

const int64_t kRouteFrames = vek_bench::isShortRun() ? kShortRouteFrames : kFrames;

// The route's median frame per device (0 Vulkan, 1 OpenGL) once measured.
std::array<double, 2> g_routeGameMedian = {};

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
    g_routeGameMedian[p_openGL ? 1 : 0] = percentile(measured.m_frames, 0.5);
}

// The walk's frames whose 3D pictures the peers must match (counted from
// the first of the walk, as the route-frame test counts them).
std::vector<uint32_t> comparedRouteFrames()
{
    if (int64_t(kRouteFrames) < kFrames) {
        return {1};
    }
    return {1, 60, 240};
}

// What the game drew on the route (recorded once, on OpenGL) and its 3D
// pictures per device (0 Vulkan, 1 OpenGL), or why they are missing.
struct RouteRecord {
    bool m_tried = false;
    std::string m_error;
    vek_bench::RouteScene m_scene;
    std::vector<vek_bench::RouteImage> m_pictures;
};
std::array<RouteRecord, 2> g_routeRecords;

// Walks the route on a device, recording after each walking frame; the
// recording stops after kRouteFrames frames.
const RouteRecord& routeRecord(bool p_openGL)
{
    RouteRecord& record = g_routeRecords[p_openGL ? 1 : 0];
    if (record.m_tried) {
        return record;
    }
    record.m_tried = true;
    record.m_error = gameRunBlocker();
    vek_test::RouteWalk walk(vek_test::RouteWalk::levelOneWaypoints(record.m_error));
    if (!record.m_error.empty()) {
        return record;
    }
    const std::vector<uint32_t> compared = comparedRouteFrames();
    vek_bench::RouteRecorder recorder;
    uint32_t walked = 0;
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        const vek_test::RouteStep step = walk.afterFrame(p_game);
        if (!step.m_error.empty()) {
            record.m_error = step.m_error;
            return false;
        }
        if (!step.m_walking) {
            return true;
        }
        ++walked;
        const bool picture = std::find(compared.begin(), compared.end(), walked) != compared.end();
        vek_bench::RouteImage image;
        if (!recorder.afterFrame(p_game, p_openGL, picture, !p_openGL, image, record.m_error)) {
            return false;
        }
        if (picture) {
            record.m_pictures.push_back(std::move(image));
        }
        return int64_t(walked) < kRouteFrames;
    };
    const int status = runGameOn(p_openGL, hook);
    if (record.m_error.empty() && (status != 0 || int64_t(walked) < kRouteFrames)) {
        record.m_error = "the recording walk ended after " + std::to_string(walked) + " frames";
    }
    record.m_scene = std::move(recorder.mutableScene());
    return record;
}

// Where the two pictures of a frame that differ were written (as PPM
// files, into the folder VEK_BENCH_ROUTE_PICTURES names), or empty.
std::string writtenPictures(bool p_openGL, uint32_t p_frame, const vek_test::RoutePicture& p_peer,
                            const vek_test::RoutePicture& p_game)
{
    const char* folder = std::getenv("VEK_BENCH_ROUTE_PICTURES");
    if (folder == nullptr || folder[0] == '\0') {
        return std::string();
    }
    std::string written;
    for (const auto& [name, picture] : {std::pair{"peer", &p_peer}, std::pair{"game", &p_game}}) {
        const std::string path = std::string(folder) + "/" + (p_openGL ? "opengl_" : "vulkan_") + name + "_" +
                                 std::to_string(p_frame) + ".ppm";
        FILE* file = std::fopen(path.c_str(), "wb");
        bool done = file != nullptr;
        if (done) {
            std::fprintf(file, "P6\n%u %u\n255\n", picture->m_width, picture->m_height);
            for (size_t i = 0; i + 3 < picture->m_rgba.size() && done; i += 4) {
                done = std::fwrite(&picture->m_rgba[i], 1, 3, file) == 3;
            }
            done = std::fclose(file) == 0 && done;
        }
        written += done ? "\n  written: " + path : "\n  not written: " + path;
    }
    return written;
}

using RoutePeer = bool (*)(const vek_bench::RouteScene&, const char*, const vek_bench::RoutePeerFrameDone&,
                           vek_bench::RoutePeerRun&, std::string&);

// The frames the peers draw before the measured ones (their shaders'
// first use), from the start of the walk.
constexpr size_t kPeerWarmUpFrames = 10;

// Runs p_peer over p_scene, each frame after the first p_warmUp one
// iteration (its time in p_frames, ms). The pictures it captured (p_run)
// must then match the game's, p_pictures: p_name(i) names picture i in the
// error and p_fileNumber(i) numbers the files written of it. Iterations
// left when the peer ends fail with p_endedEarly.
void timePeerFrames(benchmark::State& p_state, bool p_openGL, RoutePeer p_peer, const vek_bench::RouteScene& p_scene,
                    size_t p_warmUp, vek_bench::RoutePeerRun& p_run, std::vector<double>& p_frames,
                    const std::vector<vek_bench::RouteImage>& p_pictures,
                    const std::function<std::string(size_t)>& p_name,
                    const std::function<uint32_t(size_t)>& p_fileNumber, const char* p_endedEarly)
{
    bool started = p_state.KeepRunning();
    auto last = std::chrono::steady_clock::now();
    const vek_bench::RoutePeerFrameDone done = [&](size_t p_frame) {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        if (p_frame >= p_warmUp && started) {
            p_state.SetIterationTime(seconds);
            p_frames.push_back(seconds * 1e3);
            started = p_state.KeepRunning();
        }
        last = std::chrono::steady_clock::now();
        return started;
    };
    std::string error;
    if (started && !p_peer(p_scene, vek_bench::quadBenchXDisplay(), done, p_run, error)) {
        p_state.SkipWithError(error.c_str());
    }
    for (size_t i = 0; error.empty() && i < p_pictures.size(); ++i) {
        const vek_bench::RouteImage& ours = p_pictures[i];
        vek_test::RoutePicture game{ours.m_width, ours.m_height, ours.m_rgba};
        vek_test::RoutePicture peer;
        if (i < p_run.m_pictures.size()) {
            peer = {p_run.m_pictures[i].m_width, p_run.m_pictures[i].m_height, p_run.m_pictures[i].m_rgba};
        }
        error = vek_test::routePictureMismatch(peer, game);
        if (!error.empty()) {
            error = "the peer's " + p_name(i) + " is not the game's: " + error;
            error += writtenPictures(p_openGL, p_fileNumber(i), peer, game);
            p_state.SkipWithError(error.c_str());
        }
    }
    while (started) {
        p_state.SkipWithError(p_endedEarly);
        started = p_state.KeepRunning();
    }
}

// A peer drawing the route's frames as the game drew them on the device;
// each frame one iteration. Its pictures must match the game's.
void runRoutePeer(benchmark::State& p_state, bool p_openGL, RoutePeer p_peer)
{
    const RouteRecord& drawn = routeRecord(true);
    const RouteRecord& pictured = routeRecord(p_openGL);
    if (!drawn.m_error.empty() || !pictured.m_error.empty()) {
        p_state.SkipWithError((drawn.m_error.empty() ? pictured.m_error : drawn.m_error).c_str());
        return;
    }
    vek_bench::RouteScene scene = drawn.m_scene;
    const size_t warmUp = std::min(kPeerWarmUpFrames, scene.m_frames.size());
    scene.m_frames.insert(scene.m_frames.begin(), drawn.m_scene.m_frames.begin(),
                          drawn.m_scene.m_frames.begin() + std::ptrdiff_t(warmUp));
    vek_bench::RoutePeerRun run;
    for (uint32_t frame : comparedRouteFrames()) {
        run.m_captureFrames.push_back(uint32_t(warmUp) + frame - 1);
    }
    std::vector<double> frames;
    timePeerFrames(
        p_state, p_openGL, p_peer, scene, warmUp, run, frames, pictured.m_pictures,
        [](size_t p_index) { return "frame " + std::to_string(comparedRouteFrames()[p_index]); },
        [](size_t p_index) { return comparedRouteFrames()[p_index]; }, "the peer ended early");
    const double median = percentile(frames, 0.5);
    p_state.counters["p50_ms"] = median;
    p_state.counters["p99_ms"] = percentile(frames, 0.99);
    p_state.counters["width"] = scene.m_width;
    p_state.counters["height"] = scene.m_height;
    const double game = g_routeGameMedian[p_openGL ? 1 : 0];
    if (game > 0.0 && median > 0.0) {
        p_state.counters["game_ratio"] = game / median;
    }
}

// A scene of p_frames frames of p_width x p_height cleared to black with
// no draw (a texel, a triangle and a light grid of one cell, unused).
vek_bench::RouteScene emptyFrames(uint32_t p_width, uint32_t p_height, size_t p_frames)
{
    vek_bench::RouteScene scene;
    scene.m_width = p_width;
    scene.m_height = p_height;
    scene.m_clear = {0.0f, 0.0f, 0.0f, 1.0f};
    scene.m_lightGridTransform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    vek_bench::RouteTexture texture;
    texture.m_image = {1, 1, {255, 255, 255, 255}};
    scene.m_textures.push_back(texture);
    scene.m_meshes.push_back({{0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, {}, {0, 1, 2}});
    scene.m_lightGrids.push_back({1, 2, {0, 0, 0, 255, 128, 0, 0, 255}});
    vek_bench::RouteFrame frame;
    frame.m_view = scene.m_lightGridTransform;
    frame.m_projection = scene.m_lightGridTransform;
    scene.m_frames.assign(p_frames, frame);
    return scene;
}

// The floor of a title frame on the device: the route peer's plain program
// presenting empty frames of the title's 1280 x 720 (after the same warm-up
// frames as the route peers); each frame one iteration.
void runTitleFloor(benchmark::State& p_state, RoutePeer p_peer)
{
    const std::string blocker = gameRunBlocker();
    if (!blocker.empty()) {
        p_state.SkipWithError(blocker.c_str());
        return;
    }
    const vek_bench::RouteScene scene =
        emptyFrames(1280, 720, kPeerWarmUpFrames + size_t(std::max<int64_t>(p_state.max_iterations, 1)));
    vek_bench::RoutePeerRun run;
    std::vector<double> frames;
    timePeerFrames(p_state, false, p_peer, scene, kPeerWarmUpFrames, run, frames, {}, nullptr, nullptr,
                   "the empty frames ended early");
    p_state.counters["p50_ms"] = percentile(frames, 0.5);
    p_state.counters["p99_ms"] = percentile(frames, 0.99);
    p_state.counters["width"] = scene.m_width;
    p_state.counters["height"] = scene.m_height;
}

// What the game's title frames drew (recorded once, on OpenGL: the title
// menu's screen layer, then the settings menu's) and its pictures of both
// per device (0 Vulkan, 1 OpenGL), or why they are missing.
struct TitleRecord {
    bool m_tried = false;
    std::string m_error;
    vek_bench::RouteScene m_scene;
    std::vector<vek_bench::RouteImage> m_pictures;
};
std::array<TitleRecord, 2> g_titleRecords;

// The title frame recorded with the title menu (from the first hook call,
// the intro's end); the settings menu opens then and is recorded two
// frames later.
constexpr int kTitleMenuCall = 3;
constexpr int kSettingsMenuCall = kTitleMenuCall + 2;

const TitleRecord& titleRecord(bool p_openGL)
{
    TitleRecord& record = g_titleRecords[p_openGL ? 1 : 0];
    if (record.m_tried) {
        return record;
    }
    record.m_tried = true;
    record.m_error = gameRunBlocker();
    if (!record.m_error.empty()) {
        return record;
    }
    vek_bench::ScreenRecorder recorder;
    int calls = 0;
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        ++calls;
        if (calls != kTitleMenuCall && calls != kSettingsMenuCall) {
            return true;
        }
        // The frame just presented, then its screen layer drawn again.
        const vek_test::RoutePicture picture = vek_test::presentedRoutePicture(p_game, !p_openGL, record.m_error);
        if (!record.m_error.empty() || (p_openGL && !recorder.record(p_game, record.m_error))) {
            return false;
        }
        record.m_pictures.push_back({picture.m_width, picture.m_height, picture.m_rgba});
        if (calls == kTitleMenuCall) {
            quorvantis::openMenu(p_game, 9);
        }
        return calls < kSettingsMenuCall;
    };
    const int status = runGameOn(p_openGL, hook);
    if (record.m_error.empty() && (status != 0 || calls < kSettingsMenuCall)) {
        record.m_error = "the title's recording ended after " + std::to_string(calls) + " frames";
    }
    record.m_scene = std::move(recorder.mutableScene());
    return record;
}

// A peer drawing the title's frames as the game drew them on the device:
// after the route peers' warm-up frames, the title menu's overlay, from
// half way the settings menu's, each frame one iteration. The first frame
// of each must match the game's picture.
void runTitlePeer(benchmark::State& p_state, bool p_openGL, RoutePeer p_peer)
{
    const TitleRecord& drawn = titleRecord(true);
    const TitleRecord& pictured = titleRecord(p_openGL);
    if (!drawn.m_error.empty() || !pictured.m_error.empty()) {
        p_state.SkipWithError((drawn.m_error.empty() ? pictured.m_error : drawn.m_error).c_str());
        return;
    }
    if (drawn.m_scene.m_overlays.size() != 2 || pictured.m_pictures.size() != 2) {
        p_state.SkipWithError("the title's recording does not hold both menus");
        return;
    }
    const size_t measured = size_t(std::max<int64_t>(p_state.max_iterations, 1));
    const size_t settingsFrom = measured / 2;
    vek_bench::RouteScene scene = emptyFrames(drawn.m_scene.m_width, drawn.m_scene.m_height,
                                              kPeerWarmUpFrames + measured);
    const uint32_t firstTexture = uint32_t(scene.m_textures.size());
    scene.m_textures.insert(scene.m_textures.end(), drawn.m_scene.m_textures.begin(), drawn.m_scene.m_textures.end());
    scene.m_overlays = drawn.m_scene.m_overlays;
    for (vek_bench::RouteOverlay& overlay : scene.m_overlays) {
        for (vek_bench::RouteOverlayDraw& draw : overlay.m_draws) {
            draw.m_texture = draw.m_texture == vek_bench::kRouteNoTexture ? draw.m_texture : draw.m_texture + firstTexture;
        }
    }
    for (size_t f = 0; f < scene.m_frames.size(); ++f) {
        scene.m_frames[f].m_overlay = f >= kPeerWarmUpFrames + settingsFrom ? 1 : 0;
    }
    vek_bench::RoutePeerRun run;
    run.m_captureFrames = {uint32_t(kPeerWarmUpFrames), uint32_t(kPeerWarmUpFrames + settingsFrom)};
    std::vector<double> frames;
    timePeerFrames(
        p_state, p_openGL, p_peer, scene, kPeerWarmUpFrames, run, frames, pictured.m_pictures,
        [](size_t p_index) { return std::string(p_index == 0 ? "title" : "settings") + " frame"; },
        [](size_t p_index) { return uint32_t(1000 + p_index); }, "the peer ended early");
    p_state.counters["p50_ms"] = percentile(frames, 0.5);
    p_state.counters["p99_ms"] = percentile(frames, 0.99);
    p_state.counters["width"] = scene.m_width;
    p_state.counters["height"] = scene.m_height;
    // The 2D draws of the title menu's frame and of the settings menu's.
    p_state.counters["title_draws"] = double(scene.m_overlays[0].m_draws.size());
    p_state.counters["settings_draws"] = double(scene.m_overlays[1].m_draws.size());
}

void BM_GameFramesPeerVulkan(benchmark::State& p_state)
{
    runTitlePeer(p_state, false, &vek_bench::drawRoutePeerVulkan);
}

void BM_GameFramesPeerOpenGL(benchmark::State& p_state)
{
    runTitlePeer(p_state, true, &vek_bench::drawRoutePeerOpenGL);
}

void BM_GameFramesFloorVulkan(benchmark::State& p_state)
{
    runTitleFloor(p_state, &vek_bench::drawRoutePeerVulkan);
}

void BM_GameFramesFloorOpenGL(benchmark::State& p_state)
{
    runTitleFloor(p_state, &vek_bench::drawRoutePeerOpenGL);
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

void BM_GameRoutePeerVulkan(benchmark::State& p_state)
{
    runRoutePeer(p_state, false, &vek_bench::drawRoutePeerVulkan);
}

void BM_GameRoutePeerOpenGL(benchmark::State& p_state)
{
    runRoutePeer(p_state, true, &vek_bench::drawRoutePeerOpenGL);
}

const int64_t kTitleFrames = vek_bench::isShortRun() ? kShortTitleFrames : kFrames;
BENCHMARK(BM_GameFramesVulkan)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesOpenGL)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesPeerVulkan)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesPeerOpenGL)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesFloorVulkan)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesFloorOpenGL)->Iterations(kTitleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRouteVulkan)->Iterations(kRouteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRouteOpenGL)->Iterations(kRouteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRoutePeerVulkan)->Iterations(kRouteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRoutePeerOpenGL)->Iterations(kRouteFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
