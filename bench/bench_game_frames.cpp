// Whole frames of the game: the game's own start-up, frame loop and
// shutdown (quorvantis::runGame) on the X display of VEK_BENCH_X_DISPLAY or
// DISPLAY, measured by the frame hook: 600 frames of the title, the first
// 300 with the title menu and the last 300 with the settings menu, in a
// 1280 x 720 window: the game's user files (its settings file saying so, its
// log) are in a folder of the bench's own below the temporary folder, never
// in the user's or the system's. Each iteration is one frame (manual time, from one hook
// call to the next); "p50_ms" and "p99_ms" are the median and the 99th
// percentile of the run's frames, "width" and "height" the drawable.
// - vulkan: the default device choice (lavapipe unless VK_ICD_FILENAMES says
//   otherwise);
// - opengl: "--opengl" (llvmpipe).
// The build writes the demo data beside the program (the generator of
// tools/demo_data) without the intro pictures, so the title shows from the
// first frame.
#include "vek_bench_vulkan_quads.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_game_main.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "vek_common/app/vek_application_data.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFrames = 600;
constexpr int64_t kSettingsMenuFrom = 300;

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

void runGameFrames(benchmark::State& p_state, bool p_openGL)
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

    std::vector<double> frames;
    frames.reserve(size_t(kFrames));
    float width = 0.0f;
    float height = 0.0f;
    bool started = p_state.KeepRunning();
    auto last = std::chrono::steady_clock::now();
    int64_t count = 0;
    const quorvantis::FrameHook hook = [&](quorvantis::GameState& p_game) {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        ++count;
        if (count == 1) {
            // The first frame also opens the title: it is not counted.
            return started;
        }
        p_state.SetIterationTime(seconds);
        frames.push_back(seconds * 1e3);
        width = p_game.m_gameInterface->m_viewWidth;
        height = p_game.m_gameInterface->m_viewHeight;
        if (count == kSettingsMenuFrom) {
            quorvantis::openMenu(p_game, 9);
        }
        started = p_state.KeepRunning();
        return started;
    };
    if (started) {
        const int status = quorvantis::runGame(int(arguments.size()), arguments.data(), hook);
        if (status != 0) {
            p_state.SkipWithError("the game did not start");
        }
    }
    while (started) {
        // The game ended before its frames were counted.
        p_state.SkipWithError("the game ended early");
        started = p_state.KeepRunning();
    }
    p_state.counters["p50_ms"] = percentile(frames, 0.5);
    p_state.counters["p99_ms"] = percentile(frames, 0.99);
    p_state.counters["width"] = width;
    p_state.counters["height"] = height;
}

void BM_GameFramesVulkan(benchmark::State& p_state)
{
    runGameFrames(p_state, false);
}

void BM_GameFramesOpenGL(benchmark::State& p_state)
{
    runGameFrames(p_state, true);
}

BENCHMARK(BM_GameFramesVulkan)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramesOpenGL)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
