// The end-to-end harness of the game: the executable and the demo data
// copied into a temporary folder with a home for the player, the game run
// on a private X server (lavapipe, OpenAL Soft's null or wave output) as an
// ordinary user when the tests run as the superuser, and an Xlib client that
// finds its window by name, gives it the focus, presses keys, clicks and
// takes screenshots. Every wait is bounded; a game still running at the end
// is killed. The program paths come from the test's .cmake file
// (QUORVANTIS_GAME_PROGRAM, QUORVANTIS_DEMO_DATA_PROGRAM and the two leak
// suppression files).
#ifndef VEK_TEST_GAME_END_TO_END_H
#define VEK_TEST_GAME_END_TO_END_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <bit>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/vek_test_game_demo_data.h"
#include "game/vek_test_game_x_server.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_test_built_files.h"
#include "vek_test_platform_files.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

namespace vek_test {

// The user the game runs as under the superuser (nobody).
inline constexpr uid_t kGameUser = 65534;
inline constexpr gid_t kGameGroup = 65534;

inline void pauseFor(int p_milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(p_milliseconds));
}

// Polls p_done every 50 ms for at most p_seconds; its last answer.
inline bool waitUntil(double p_seconds, const std::function<bool()>& p_done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(p_seconds);
    while (!p_done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return p_done();
        }
        pauseFor(50);
    }
    return true;
}

// The executable, its OpenAL link and the demo data in a temporary folder,
// and an empty home for the player (the game makes its folders there),
// which belongs to the game's user when the tests run as the superuser.
class GameInstallation {
public:
    GameInstallation() : m_folder("vek_game_install"), m_home("vek_game_home")
    {
        chmod(m_folder.path().c_str(), 0755);
        const std::string program = m_folder.file("quorvantis");
        const std::string built = getBuiltFile(QUORVANTIS_GAME_PROGRAM);
        std::error_code error;
        std::filesystem::create_hard_link(built, program, error);
        if (error) {
            error.clear();
            std::filesystem::copy_file(built, program, error);
        }
        EXPECT_FALSE(error) << error.message();
        const std::string openAL = std::filesystem::path(built).parent_path() / "libopenal.so";
        const std::filesystem::path library = std::filesystem::read_symlink(openAL, error);
        if (!error) {
            std::filesystem::create_symlink(library, m_folder.file("libopenal.so"), error);
        }
        EXPECT_FALSE(error) << openAL << ": " << error.message();
        std::filesystem::copy(gameDemoData(), m_folder.path(), std::filesystem::copy_options::recursive, error);
        EXPECT_FALSE(error) << error.message();
        if (geteuid() == 0) {
            giveToGameUser(m_home.path());
        }
    }

    // The game's folder (its resources directory), ending with '/'.
    std::string directory() const { return m_folder.directory(); }
    std::string program() const { return m_folder.file("quorvantis"); }
    std::string home() const { return m_home.path(); }
    // The game's user data directory, ending with '/'.
    std::string userData() const { return m_home.path() + "/.config/Veldmorrick/Quorvantis/"; }

    // settings.xml for windowed play at the desktop size, the volumes full
    // (the folders made and given to the game's user).
    void writeWindowedSettings() const
    {
        const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quorvantisSettings version=\"1\">\n"
                                 "  <display mode=\"windowed\" width=\"0\" height=\"0\"/>\n"
                                 "  <audio master=\"100\" sounds=\"100\" music=\"100\"/>\n</quorvantisSettings>\n";
        writeUserFile("settings.xml", std::vector<uint8_t>(text.begin(), text.end()));
    }

    // A file of the user data directory, owned by the game's user.
    void writeUserFile(const std::string& p_name, const std::vector<uint8_t>& p_bytes) const
    {
        std::filesystem::create_directories(userData());
        writeFile(userData() + p_name, p_bytes);
        if (geteuid() == 0) {
            giveToGameUser(m_home.file(".config"));
        }
    }

    // Everything the game logged, in file order of its log folder.
    std::string logText() const
    {
        std::string text;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(userData() + "log", error)) {
            const std::vector<uint8_t> bytes = readFile(entry.path().string());
            text.append(bytes.begin(), bytes.end());
        }
        return text;
    }

private:
    static void giveToGameUser(const std::string& p_path)
    {
        std::error_code error;
        EXPECT_EQ(chown(p_path.c_str(), kGameUser, kGameGroup), 0) << p_path;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(p_path, error)) {
            EXPECT_EQ(lchown(entry.path().c_str(), kGameUser, kGameGroup), 0) << entry.path();
        }
    }

    TemporaryDirectory m_folder;
    TemporaryDirectory m_home;
};

struct GameRunOptions {
    std::vector<std::string> m_arguments;
    // An ALSOFT_CONF file that sends the mix to a WAV file (else the null
    // output).
    std::string m_openALConfiguration;
    // NAME=VALUE entries added to the environment.
    std::vector<std::string> m_environment;
    // The standard error to a file of its own (errorOutput), not with the
    // standard output.
    bool m_errorOutputApart = false;
};

// The drivers' shader cache of the games this program runs (Mesa's disk
// cache, which a new and empty home would leave empty): a shader the
// software drivers compiled once is read back by the later games and by the
// other pipelines of a game that use it. The folder that
// VEK_TEST_GAME_SHADER_CACHE names is shared with the other test programs of
// the run (made when missing), else a temporary one is this program's. It
// belongs to the game's user when the tests run as the superuser.
inline const std::string& gameShaderCache()
{
    static TemporaryDirectory s_own("vek_game_shader_cache");
    static const std::string s_cache = [] {
        const char* shared = std::getenv("VEK_TEST_GAME_SHADER_CACHE");
        if (shared == nullptr || shared[0] == '\0') {
            return s_own.path();
        }
        if (mkdir(shared, 0700) != 0 && errno != EEXIST) {
            ADD_FAILURE() << shared << ": " << std::strerror(errno);
        }
        return std::string(shared);
    }();
    static const bool s_given = [] {
        // A shared folder in /tmp is taken only as a directory of this
        // user's or the game's, never through a link.
        const int folder = open(s_cache.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status = {};
        bool given = folder >= 0 && fstat(folder, &status) == 0 &&
                     (status.st_uid == geteuid() || status.st_uid == kGameUser) &&
                     (geteuid() != 0 || fchown(folder, kGameUser, kGameGroup) == 0);
        if (folder >= 0) {
            close(folder);
        }
        return given;
    }();
    EXPECT_TRUE(s_given) << s_cache << " is not a folder of this user's or the game's";
    return s_cache;
}

// One run of the installed game on a display: started at construction (in
// its folder, with a clean environment), killed at destruction when still
// running. Standard output and error go to a file (the error to one of its
// own when the options ask for it).
class GameProcess {
public:
    GameProcess(const GameInstallation& p_installation, const std::string& p_display,
                const GameRunOptions& p_options = GameRunOptions())
        : m_output("vek_game_output")
    {
        std::vector<std::string> environment = {
            "PATH=/usr/bin:/bin",
            "HOME=" + p_installation.home(),
            "DISPLAY=" + p_display,
            "VK_ICD_FILENAMES=" + lavapipeIcdFile(),
            "LSAN_OPTIONS=suppressions=" + leakSuppressions(),
            "LD_PRELOAD=" + preloadedLibraries(),
            "MESA_SHADER_CACHE_DIR=" + gameShaderCache(),
        };
        if (p_options.m_openALConfiguration.empty()) {
            environment.push_back("ALSOFT_DRIVERS=null");
        } else {
            environment.push_back("ALSOFT_CONF=" + p_options.m_openALConfiguration);
        }
        // The game draws as fast as it can: every rasterizer thread of the
        // software drivers would take a core for the whole run. One beside
        // the game's own leaves the other tests the rest.
        environment.push_back("LP_NUM_THREADS=1");
        environment.insert(environment.end(), p_options.m_environment.begin(), p_options.m_environment.end());
        std::vector<std::string> arguments;
        if (geteuid() == 0) {
            arguments = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kGameUser),
                         "--regid=" + std::to_string(kGameGroup), "--clear-groups"};
        }
        arguments.push_back(p_installation.program());
        arguments.insert(arguments.end(), p_options.m_arguments.begin(), p_options.m_arguments.end());
        start(p_installation.directory(), arguments, environment, p_options.m_errorOutputApart);
    }
    ~GameProcess()
    {
        if (running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool running()
    {
        if (m_pid <= 0 || m_exited) {
            return false;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exited = true;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return !m_exited;
    }
    // The exit status once it ended within p_seconds; -1 when it did not (it
    // is killed then).
    int waitForExit(double p_seconds)
    {
        if (!waitUntil(p_seconds, [this] { return !running(); })) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_exited = true;
            m_status = -1;
        }
        return m_status;
    }
    std::string output() const
    {
        const std::vector<uint8_t> bytes = readFile(m_output.file("output.txt"));
        return std::string(bytes.begin(), bytes.end());
    }
    // The standard error, when the options kept it apart.
    std::string errorOutput() const
    {
        const std::vector<uint8_t> bytes = readFile(m_output.file("errors.txt"));
        return std::string(bytes.begin(), bytes.end());
    }

private:
    // The leak checker's suppressions of both devices' drivers in one file.
    std::string leakSuppressions() const
    {
        std::vector<uint8_t> both = readFile(getBuiltFile(QUORVANTIS_VULKAN_LSAN_SUPPRESSIONS));
        const std::vector<uint8_t> openGL = readFile(getBuiltFile(QUORVANTIS_OPENGL_LSAN_SUPPRESSIONS));
        both.push_back('\n');
        both.insert(both.end(), openGL.begin(), openGL.end());
        const std::string path = m_output.file("lsan_suppressions.txt");
        writeFile(path, both);
        chmod(path.c_str(), 0644);
        chmod(m_output.path().c_str(), 0755);
        return path;
    }

    // The driver libraries the suppressions name, loaded with the game so
    // that they stay mapped (and their frames named) until the leak check.
    static std::string preloadedLibraries()
    {
        std::string list;
        for (const char* file : {QUORVANTIS_VULKAN_LSAN_SUPPRESSIONS, QUORVANTIS_OPENGL_LSAN_SUPPRESSIONS}) {
            const std::vector<uint8_t> bytes = readFile(getBuiltFile(file));
            std::istringstream lines(std::string(bytes.begin(), bytes.end()));
            std::string line;
            while (std::getline(lines, line)) {
                if (line.compare(0, 5, "leak:") != 0 || line.find(".so") == std::string::npos) {
                    continue;
                }
                const std::string name = line.substr(5);
                for (const std::string& path : {systemLibraryFile(name.c_str()), systemLibraryFile(("dri/" + name).c_str())}) {
                    if (access(path.c_str(), R_OK) == 0) {
                        list += (list.empty() ? "" : ":") + path;
                        break;
                    }
                }
            }
        }
        return list;
    }

    void start(const std::string& p_folder, const std::vector<std::string>& p_arguments,
               const std::vector<std::string>& p_environment, bool p_errorOutputApart)
    {
        const std::string outputPath = m_output.file("output.txt");
        const std::string errorPath = m_output.file(p_errorOutputApart ? "errors.txt" : "output.txt");
        std::vector<char*> argv;
        for (const std::string& argument : p_arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : p_environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            const int input = open("/dev/null", O_RDONLY);
            const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errors =
                errorPath == outputPath ? output : open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (input < 0 || output < 0 || errors < 0 || chdir(p_folder.c_str()) != 0) {
                _exit(126);
            }
            dup2(input, 0);
            dup2(output, 1);
            dup2(errors, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }

    TemporaryDirectory m_output;
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_status = -1;
};

// An RGB screenshot of a window. The harness polls shots several times a
// second while the game runs beside it on the same cores, and the test code
// is not optimised: the pixels are copied in whole rows and masked when read,
// and share walks rows with its test inlined rather than through a
// std::function (a call chain per pixel).
struct WindowShot {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint32_t> m_pixels;  // the server's 32-bit pixels, rows top down; at() reads 0xRRGGBB

    uint32_t at(uint32_t p_x, uint32_t p_y) const { return m_pixels[size_t(p_y) * m_width + p_x] & 0xFFFFFF; }
    // The share of the rectangle's pixels (0xRRGGBB) for which p_test holds.
    template <typename Test>
    double share(uint32_t p_x, uint32_t p_y, uint32_t p_w, uint32_t p_h, const Test& p_test) const
    {
        uint64_t hits = 0;
        const uint32_t right = std::min(uint64_t(p_x) + p_w, uint64_t(m_width));
        for (uint32_t y = p_y; y < p_y + p_h && y < m_height; ++y) {
            const uint32_t* row = m_pixels.data() + size_t(y) * m_width;
            for (const uint32_t* pixel = row + p_x; pixel < row + right; ++pixel) {
                hits += p_test(*pixel & 0xFFFFFF) ? 1 : 0;
            }
        }
        return p_w * p_h == 0 ? 0.0 : double(hits) / double(uint64_t(p_w) * p_h);
    }
};

// Whether two channel values lie within p_tolerance.
inline bool channelNear(uint32_t p_value, uint32_t p_expected, int p_tolerance)
{
    const int difference = int(p_value & 0xFF) - int(p_expected & 0xFF);
    return difference <= p_tolerance && difference >= -p_tolerance;
}

// Each channel within p_tolerance (called for every pixel a check reads).
inline bool colorNear(uint32_t p_rgb, uint32_t p_expected, int p_tolerance)
{
    return channelNear(p_rgb >> 16, p_expected >> 16, p_tolerance) &&
           channelNear(p_rgb >> 8, p_expected >> 8, p_tolerance) && channelNear(p_rgb, p_expected, p_tolerance);
}

// Whether an X request failed while trapXErrors held.
inline bool g_xRequestFailed = false;

inline int noteXError(Display*, XErrorEvent*)
{
    g_xRequestFailed = true;
    return 0;
}

// Whether p_requests reached the server without an error (the errors are
// kept from the process's handler, which is put back).
template <typename Requests>
bool trapXErrors(Display* p_display, const Requests& p_requests)
{
    XSync(p_display, False);
    g_xRequestFailed = false;
    const auto previous = XSetErrorHandler(&noteXError);
    const bool sent = p_requests();
    XSync(p_display, False);
    XSetErrorHandler(previous);
    return sent && !g_xRequestFailed;
}

// The harness's own connection to the game's X server.
class GameWindowClient {
public:
    explicit GameWindowClient(const std::string& p_display) : m_display(XOpenDisplay(p_display.c_str()))
    {
        int errorBase = 0;
        if (m_display == nullptr || XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase) == 0) {
            m_damageEventBase = -1;
        }
    }
    ~GameWindowClient()
    {
        if (m_display != nullptr) {
            stopCountingFrames();
            releaseSharedImage();
            XCloseDisplay(m_display);
        }
    }
    GameWindowClient(const GameWindowClient&) = delete;
    GameWindowClient& operator=(const GameWindowClient&) = delete;

    bool connected() const { return m_display != nullptr; }

    // The WM_NAME of a window, else its _NET_WM_NAME; empty without one.
    std::string windowName(Window p_window) const
    {
        char* name = nullptr;
        std::string text;
        if (XFetchName(m_display, p_window, &name) != 0 && name != nullptr) {
            text = name;
            XFree(name);
            return text;
        }
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, p_window, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 256, False,
                               XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &count, &left,
                               &data) == Success &&
            data != nullptr) {
            if (format == 8) {
                text.assign(reinterpret_cast<const char*>(data), count);
            }
            XFree(data);
        }
        return text;
    }

    // A mapped top-level window whose name starts with p_prefix (a child of
    // the root, or of a window manager's frame there), waiting at most
    // p_seconds; 0 when none came.
    Window findWindow(const std::string& p_prefix, double p_seconds) const
    {
        Window found = 0;
        waitUntil(p_seconds, [&] {
            found = findNamedChild(DefaultRootWindow(m_display), p_prefix, 1);
            return found != 0;
        });
        return found;
    }

    // Where the window's contents lie on the root and their size (all 0
    // when it is gone).
    struct Placement {
        int m_x = 0, m_y = 0;
        uint32_t m_width = 0, m_height = 0;
    };
    Placement placement(Window p_window) const
    {
        Placement result;
        XWindowAttributes attributes;
        Window child = 0;
        if (XGetWindowAttributes(m_display, p_window, &attributes) == 0 ||
            XTranslateCoordinates(m_display, p_window, DefaultRootWindow(m_display), 0, 0, &result.m_x, &result.m_y,
                                  &child) == 0) {
            return Placement();
        }
        result.m_width = uint32_t(attributes.width);
        result.m_height = uint32_t(attributes.height);
        return result;
    }

    // The window's size (0 x 0 when it is gone).
    std::pair<uint32_t, uint32_t> size(Window p_window) const
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, p_window, &attributes) == 0) {
            return {0, 0};
        }
        return {uint32_t(attributes.width), uint32_t(attributes.height)};
    }

    // There being no window manager, the harness gives the focus itself;
    // the pointer goes to the window's middle.
    void focus(Window p_window) const
    {
        waitForTheLastPress();
        XSetInputFocus(m_display, p_window, RevertToParent, CurrentTime);
        const auto [width, height] = size(p_window);
        XWarpPointer(m_display, 0, p_window, 0, 0, 0, 0, int(width / 2), int(height / 2));
        XSync(m_display, False);
    }

    // The pointer to a point of the window, the focus left where it is.
    void pointTo(Window p_window, int p_x, int p_y) const
    {
        waitForTheLastPress();
        XWarpPointer(m_display, 0, p_window, 0, 0, 0, 0, p_x, p_y);
        XSync(m_display, False);
    }

    // Presses and releases a key (with Control held when asked). The game
    // reads held keys once a frame: a key pressed again before a frame saw
    // it up is no new press, and two keys landing in one frame may be
    // handled out of order. The next input waits until the focused window
    // has presented kPressFrames frames after the release (frames the test
    // waited through meanwhile count), however long the game takes to draw
    // them: a wait beyond kFrameWaitSeconds fails the test. The key stays
    // down for as many frames, at most p_holdMilliseconds: held past the
    // server's auto-repeat delay (660 ms) it would repeat, and a repeat the
    // game handles after a frame saw the key up is a press of its own. (The
    // game takes a key that went down as pressed also when no frame saw it
    // held: keys that must be seen held together, as Ctrl+C, are held by
    // holdKeyUntil.) Where the frames cannot be counted (no focused window,
    // or one without damage), the gap is p_holdMilliseconds and at least
    // two frames by the window's caption.
    void pressKey(KeySym p_key, bool p_control = false, int p_holdMilliseconds = 400) const
    {
        press([&](bool p_down) { sendKey(p_key, p_control, p_down); }, p_holdMilliseconds);
    }

    // Presses and releases the left button where the pointer is, held and
    // spaced as pressKey holds and spaces a key.
    void pressButton(int p_holdMilliseconds = 400) const
    {
        press(
            [&](bool p_down) {
                XTestFakeButtonEvent(m_display, 1, p_down ? True : False, 0);
                XSync(m_display, False);
            },
            p_holdMilliseconds);
    }

    // Where the pointer is on the root.
    std::pair<int, int> pointerPosition() const
    {
        Window root = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &windowX, &windowY, &mask);
        return {x, y};
    }

    // The frames of a press's hold and of the gap after it. A present may
    // reach the server after the game's next read of the keys (the driver
    // presents from a thread or connection of its own), so the first frame
    // counted may have read them before the press: two more follow.
    static constexpr uint64_t kPressFrames = 3;
    // The longest the harness waits for frames the game must draw before
    // the next input (they may take a level's load, which the tests give
    // 90 s); a longer wait fails the test.
    static constexpr double kFrameWaitSeconds = 120.0;

    // Frames are waited for only while p_ended answers false: a game that
    // has ended draws none, and a window that outlives it (weston's output)
    // would be waited on for nothing. A window that is gone ends a wait
    // too.
    void watchGame(const std::function<bool()>& p_ended) const { m_gameEnded = p_ended; }

    // Waits for p_frames presents of the window from now on (the first may
    // come from a frame begun before), however long the game takes: a wait
    // beyond kFrameWaitSeconds fails the test. Whether they came (false also
    // when the window cannot be watched, is gone or the game ended).
    bool waitForPresents(Window p_window, int p_frames) const
    {
        if (!countFramesOf(p_window)) {
            ADD_FAILURE() << "the presents of window " << p_window << " cannot be counted";
            return false;
        }
        return awaitFrames(restartFrameCount() + uint64_t(p_frames), "for a picture drawn after this point");
    }

    // One frame of the focused window by its caption "... (FPS: N)"; 0 when
    // it shows no count, 3 s when the count is 0.
    int focusedFrameMilliseconds() const
    {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focused, &revert);
        if (focused == 0 || focused == PointerRoot) {
            return 0;
        }
        const std::string name = windowName(focused);
        const size_t at = name.find("(FPS: ");
        if (at == std::string::npos) {
            return 0;
        }
        const long frames = std::strtol(name.c_str() + at + 6, nullptr, 10);
        return frames > 0 ? int(1000 / frames) + 1 : 3000;
    }

    // Presses a key (with Control held when asked) and releases it once
    // p_done answers true, at the latest after p_milliseconds; p_done's
    // last answer.
    bool holdKeyUntil(KeySym p_key, bool p_control, int p_milliseconds, const std::function<bool()>& p_done) const
    {
        waitForTheLastPress();
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(m_display, p_key);
        if (p_control) {
            XTestFakeKeyEvent(m_display, control, True, 0);
        }
        XTestFakeKeyEvent(m_display, code, True, 0);
        XSync(m_display, False);
        const bool done = waitUntil(p_milliseconds / 1000.0, p_done);
        XTestFakeKeyEvent(m_display, code, False, 0);
        if (p_control) {
            XTestFakeKeyEvent(m_display, control, False, 0);
        }
        XSync(m_display, False);
        leaveFramesToTheNextInput(std::chrono::milliseconds(0));
        return done;
    }

    // The frames the window presents from now on, counted through its
    // damage (each present damages it), within p_seconds: the count reached
    // or, when the window cannot be watched, -1.
    int countFrames(Window p_window, int p_frames, double p_seconds) const
    {
        if (!countFramesOf(p_window)) {
            return -1;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                  std::chrono::duration<double>(p_seconds));
        const uint64_t start = restartFrameCount();
        waitForFrames(start + uint64_t(p_frames), until);
        return int(m_frames - start);
    }

    // Presses or releases a key and leaves it so (a key held across frames
    // until the game shows what the harness waits for); the next input
    // waits for the frames after it, as after pressKey's release.
    void setKey(KeySym p_key, bool p_down) const
    {
        waitForTheLastPress();
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, p_key), p_down ? True : False, 0);
        XSync(m_display, False);
        leaveFramesToTheNextInput(std::chrono::milliseconds(0));
    }

    // The window's pixels, or an empty shot. They come through a shared
    // memory segment where the server offers one (no copy through the
    // connection, and no buffer mapped anew for each shot), else through
    // XGetImage.
    WindowShot shot(Window p_window) const
    {
        WindowShot result;
        shotInto(p_window, result);
        return result;
    }

    // A shot into p_result, whose buffer is kept when it holds the window's
    // pixels (a shot polled several times a second maps no new pages).
    void shotInto(Window p_window, WindowShot& p_result) const
    {
        WindowShot& result = p_result;
        result.m_width = 0;
        result.m_height = 0;
        result.m_pixels.clear();
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, p_window, &attributes) == 0 || attributes.width <= 0 ||
            attributes.height <= 0) {
            return;
        }
        const uint32_t width = uint32_t(attributes.width);
        const uint32_t height = uint32_t(attributes.height);
        XImage* image = sharedImageOf(p_window, attributes);
        const bool shared = image != nullptr;
        m_lastShotShared = shared;
        if (!shared) {
            image = XGetImage(m_display, p_window, 0, 0, width, height, AllPlanes, ZPixmap);
        }
        if (image == nullptr) {
            return;
        }
        result.m_width = width;
        result.m_height = height;
        // The server's usual layout (32-bit pixels, the host's byte order,
        // red, green, blue from the top byte down) is copied row by row as it
        // is (at() masks the top byte).
        const bool littleEndian = std::endian::native == std::endian::little;
        if (image->bits_per_pixel == 32 && image->byte_order == (littleEndian ? LSBFirst : MSBFirst) &&
            image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
            const auto* data = reinterpret_cast<const uint32_t*>(image->data);
            if (size_t(image->bytes_per_line) == size_t(width) * 4) {
                result.m_pixels.assign(data, data + size_t(width) * height);
            } else {
                result.m_pixels.reserve(size_t(width) * height);
                for (uint32_t y = 0; y < height; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * image->bytes_per_line);
                    result.m_pixels.insert(result.m_pixels.end(), row, row + width);
                }
            }
        } else {
            result.m_pixels.resize(size_t(width) * height);
            uint32_t* pixels = result.m_pixels.data();
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    pixels[size_t(y) * width + x] = uint32_t(XGetPixel(image, int(x), int(y))) & 0xFFFFFF;
                }
            }
        }
        if (!shared) {
            XDestroyImage(image);
        }
    }

    // Shots through XGetImage only (for the test of the shared ones).
    void readShotsThroughTheConnection()
    {
        releaseSharedImage();
        m_sharedRefused = true;
    }
    // Whether the last shot came through the shared memory segment.
    bool sharesShots() const { return m_lastShotShared; }

    // Whether the window carries a _NET_WM_ICON with at least one image.
    bool hasIcon(Window p_window) const
    {
        const Atom icon = XInternAtom(m_display, "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool read = XGetWindowProperty(m_display, p_window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                                             &count, &after, &data) == Success;
        if (data != nullptr) {
            XFree(data);
        }
        return read && type == XA_CARDINAL && format == 32 && count > 2;
    }

    // Whether the cursor over the window shows no pixel (the pointer in
    // the window's middle).
    bool pointerHidden() const
    {
        XFixesCursorImage* cursor = XFixesGetCursorImage(m_display);
        if (cursor == nullptr) {
            return false;
        }
        bool blank = true;
        for (int i = 0; i < int(cursor->width) * int(cursor->height); ++i) {
            blank = blank && (cursor->pixels[i] >> 24) == 0;
        }
        XFree(cursor);
        return blank;
    }

    // A left click at a point of the window. The pointer comes in from
    // beyond its right edge (it enters the window, when the screen reaches
    // further), then moves there in steps, as a hand moves it; the button
    // is spaced from the next input as pressButton spaces it.
    void click(Window p_window, int p_x, int p_y) const
    {
        waitForTheLastPress();
        const int outside = int(size(p_window).first) + 20;
        XWarpPointer(m_display, 0, p_window, 0, 0, 0, 0, outside, p_y);
        XSync(m_display, False);
        pauseFor(100);
        for (int step = 1; step <= 4; ++step) {
            XWarpPointer(m_display, 0, p_window, 0, 0, 0, 0, p_x + (outside - p_x) * (4 - step) / 4, p_y);
            XSync(m_display, False);
            pauseFor(50);
        }
        pressButton(100);
    }

    // Moves the pointer by a distance, in steps; the next input waits for
    // the frames after the last one, as after a key's release.
    void movePointerBy(int p_dx, int p_dy, int p_steps = 4) const
    {
        waitForTheLastPress();
        for (int step = 0; step < p_steps; ++step) {
            XTestFakeRelativeMotionEvent(m_display, p_dx / p_steps, p_dy / p_steps, 0);
            XSync(m_display, False);
            pauseFor(50);
        }
        leaveFramesToTheNextInput(std::chrono::milliseconds(0));
    }

    // What a window manager sends for the close button.
    void requestClose(Window p_window) const
    {
        waitForTheLastPress();
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = p_window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, p_window, False, NoEventMask, &event);
        XSync(m_display, False);
    }

private:
    // pressKey's hold and gap around p_send(true) and p_send(false).
    template <typename Send>
    void press(const Send& p_send, int p_holdMilliseconds) const
    {
        waitForTheLastPress();
        const auto held = std::chrono::milliseconds(p_holdMilliseconds);
        const auto until = std::chrono::steady_clock::now() + held;
        p_send(true);
        if (countFramesOfTheFocus()) {
            waitForFrames(restartFrameCount() + kPressFrames, until);
        } else {
            std::this_thread::sleep_until(until);
        }
        p_send(false);
        leaveFramesToTheNextInput(held);
    }

    // The next input waits for kPressFrames presents of the focused window
    // after the input sent so far or, where they cannot be counted, for
    // p_gap and at least two frames by the window's caption.
    void leaveFramesToTheNextInput(std::chrono::milliseconds p_gap) const
    {
        if (countFramesOfTheFocus()) {
            m_nextInputFrame = restartFrameCount() + kPressFrames;
            return;
        }
        m_nextInputFrame = 0;
        m_nextInput = std::chrono::steady_clock::now() +
                      std::max(p_gap, std::chrono::milliseconds(2 * focusedFrameMilliseconds()));
    }

    // What the last input leaves the next one to wait for.
    void waitForTheLastPress() const
    {
        if (m_nextInputFrame > 0) {
            const uint64_t frames = m_nextInputFrame;
            m_nextInputFrame = 0;
            awaitFrames(frames, "after the last input");
        } else {
            std::this_thread::sleep_until(m_nextInput);
        }
    }

    void sendKey(KeySym p_key, bool p_control, bool p_down) const
    {
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(m_display, p_key);
        if (p_control && p_down) {
            XTestFakeKeyEvent(m_display, control, True, 0);
        }
        XTestFakeKeyEvent(m_display, code, p_down ? True : False, 0);
        if (p_control && !p_down) {
            XTestFakeKeyEvent(m_display, control, False, 0);
        }
        XSync(m_display, False);
    }

    // Frames are counted on the focused window (false when there is none
    // or it cannot be watched).
    bool countFramesOfTheFocus() const
    {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focused, &revert);
        return focused != 0 && focused != PointerRoot && focused != DefaultRootWindow(m_display) &&
               countFramesOf(focused);
    }

    // Watches p_window's damage (kept while it stays the one watched).
    bool countFramesOf(Window p_window) const
    {
        if (m_damageEventBase < 0) {
            return false;
        }
        if (p_window == m_watched && m_damage != 0) {
            return true;
        }
        stopCountingFrames();
        Damage damage = 0;
        if (trapXErrors(m_display, [&] {
                damage = XDamageCreate(m_display, p_window, XDamageReportNonEmpty);
                return damage != 0;
            })) {
            m_damage = damage;
            m_watched = p_window;
        }
        return m_damage != 0;
    }

    void stopCountingFrames() const
    {
        if (m_damage != 0) {
            // Gone already with its window, if that was destroyed.
            trapXErrors(m_display, [&] {
                XDamageDestroy(m_display, m_damage);
                return true;
            });
        }
        m_damage = 0;
        m_watched = 0;
        takeFrames();
    }

    // The count after the requests sent so far: the damage before them is
    // cleared and the notices it sent are read, so that every later one
    // comes from a present the server took after them.
    uint64_t restartFrameCount() const
    {
        clearDamage();
        takeFrames();
        return m_frames;
    }

    // Empties the damage, which is gone when its window was destroyed (no
    // more frames are counted then).
    void clearDamage() const
    {
        if (m_damage != 0 && !trapXErrors(m_display, [&] {
                XDamageSubtract(m_display, m_damage, None, None);
                return true;
            })) {
            m_damage = 0;
            m_watched = 0;
        }
    }

    // Counts the damage notices read so far, each cleared so that the
    // next present sends another.
    void takeFrames() const
    {
        XEvent event;
        while (m_damageEventBase >= 0 && XCheckTypedEvent(m_display, m_damageEventBase + XDamageNotify, &event)) {
            const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (m_damage != 0 && notice.damage == m_damage) {
                ++m_frames;
                clearDamage();
            }
        }
    }

    // Waits until p_frames have been counted, at the latest until p_until,
    // the watched window is gone or the game has ended; whether they were.
    bool waitForFrames(uint64_t p_frames, std::chrono::steady_clock::time_point p_until) const
    {
        for (;;) {
            takeFrames();
            if (m_frames >= p_frames) {
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(p_until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_damage == 0 || (m_gameEnded && m_gameEnded())) {
                return false;
            }
            pollfd connection = {ConnectionNumber(m_display), POLLIN, 0};
            if (poll(&connection, 1, int(std::min<int64_t>(left.count() + 1, 50))) == 0) {
                // Nothing came: the window may be gone with its game.
                watchedWindowStands();
            }
            XEventsQueued(m_display, QueuedAfterReading);
        }
    }

    // waitForFrames bounded by kFrameWaitSeconds: a longer wait for frames
    // of a window that stands, of a game still running, fails the test.
    bool awaitFrames(uint64_t p_frames, const char* p_what) const
    {
        const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrameWaitSeconds));
        if (waitForFrames(p_frames, std::chrono::steady_clock::now() + limit)) {
            return true;
        }
        if (watchedWindowStands() && !(m_gameEnded && m_gameEnded())) {
            ADD_FAILURE() << "the game's window presented " << p_frames - m_frames << " frames too few " << p_what
                          << " within " << kFrameWaitSeconds << " s (frames counted through its damage)";
        }
        return false;
    }

    // Whether the watched window still exists; its damage went with it when
    // it is gone (no more frames are counted then).
    bool watchedWindowStands() const
    {
        XWindowAttributes attributes;
        if (m_damage != 0 && !trapXErrors(m_display, [&] {
                return XGetWindowAttributes(m_display, m_watched, &attributes) != 0;
            })) {
            m_damage = 0;
            m_watched = 0;
        }
        return m_damage != 0;
    }

    // The window's pixels read into the shared image (made again when the
    // window's size, depth or visual changed), or null when the server
    // offers no shared memory or the read failed.
    XImage* sharedImageOf(Window p_window, const XWindowAttributes& p_attributes) const
    {
        if (m_sharedRefused) {
            return nullptr;
        }
        if (m_sharedImage == nullptr || m_sharedImage->width != p_attributes.width ||
            m_sharedImage->height != p_attributes.height || m_sharedImage->depth != p_attributes.depth ||
            m_sharedVisual != p_attributes.visual) {
            releaseSharedImage();
            if (!makeSharedImage(p_attributes)) {
                releaseSharedImage();
                m_sharedRefused = true;
                return nullptr;
            }
        }
        const bool read = trapXErrors(m_display, [&] {
            return XShmGetImage(m_display, p_window, m_sharedImage, 0, 0, AllPlanes) != 0;
        });
        return read ? m_sharedImage : nullptr;
    }

    bool makeSharedImage(const XWindowAttributes& p_attributes) const
    {
        if (XShmQueryExtension(m_display) == 0) {
            return false;
        }
        m_sharedImage = XShmCreateImage(m_display, p_attributes.visual, unsigned(p_attributes.depth), ZPixmap,
                                        nullptr, &m_segment, unsigned(p_attributes.width),
                                        unsigned(p_attributes.height));
        if (m_sharedImage == nullptr) {
            return false;
        }
        m_sharedVisual = p_attributes.visual;
        m_segment.shmid = shmget(IPC_PRIVATE, size_t(m_sharedImage->bytes_per_line) * size_t(m_sharedImage->height),
                                 IPC_CREAT | 0600);
        if (m_segment.shmid < 0) {
            return false;
        }
        void* address = shmat(m_segment.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(m_segment.shmid, IPC_RMID, nullptr);
            m_segment.shmid = -1;
            return false;
        }
        m_segment.shmaddr = static_cast<char*>(address);
        m_sharedImage->data = m_segment.shmaddr;
        m_segment.readOnly = False;
        m_attached = trapXErrors(m_display, [&] { return XShmAttach(m_display, &m_segment) != 0; });
        // Gone once both sides have let it go.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        return m_attached;
    }

    void releaseSharedImage() const
    {
        if (m_attached) {
            trapXErrors(m_display, [&] { return XShmDetach(m_display, &m_segment) != 0; });
            m_attached = false;
        }
        if (m_segment.shmaddr != nullptr) {
            shmdt(m_segment.shmaddr);
            m_segment.shmaddr = nullptr;
        }
        if (m_sharedImage != nullptr) {
            // Its pixels are the segment's, not Xlib's to free.
            m_sharedImage->data = nullptr;
            XDestroyImage(m_sharedImage);
            m_sharedImage = nullptr;
        }
        m_segment.shmid = -1;
        m_sharedVisual = nullptr;
    }

    Window findNamedChild(Window p_parent, const std::string& p_prefix, int p_depth) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, p_parent, &root, &parent, &children, &count) == 0) {
            return 0;
        }
        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (windowName(children[i]).compare(0, p_prefix.size(), p_prefix) == 0 &&
                XGetWindowAttributes(m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
                found = children[i];
            }
        }
        for (unsigned int i = 0; i < count && found == 0 && p_depth > 0; ++i) {
            found = findNamedChild(children[i], p_prefix, p_depth - 1);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    Display* m_display;
    // The shared image of the shots, for the window size it was made for.
    mutable XImage* m_sharedImage = nullptr;
    mutable Visual* m_sharedVisual = nullptr;
    mutable XShmSegmentInfo m_segment = {0, -1, nullptr, False};
    mutable bool m_attached = false;
    mutable bool m_sharedRefused = false;
    mutable bool m_lastShotShared = false;
    mutable std::chrono::steady_clock::time_point m_nextInput = {};
    // The damage that counts the presents of the watched window.
    int m_damageEventBase = -1;
    mutable Window m_watched = 0;
    mutable Damage m_damage = 0;
    mutable uint64_t m_frames = 0;
    // The count the next input waits for after a press (0: none).
    mutable uint64_t m_nextInputFrame = 0;
    // Whether the game has ended (none given: never asked).
    mutable std::function<bool()> m_gameEnded;
};

// Frames of play are slow under the sanitizers: Ctrl+C held for seconds
// until the game ends; its status within p_exitSeconds, -1 when it did not
// end.
inline int endWithControlC(const GameWindowClient& p_client, GameProcess& p_game, double p_exitSeconds = 30.0)
{
    const auto ended = [&] { return !p_game.running(); };
    for (int attempt = 0; attempt < 6 && p_game.running(); ++attempt) {
        if (!p_client.holdKeyUntil(XK_c, true, 8000, ended)) {
            waitUntil(8.0, ended);
        }
    }
    return p_game.waitForExit(p_exitSeconds);
}

// The ERROR lines of a log that contain none of the expected texts.
inline std::vector<std::string> unexpectedErrors(const std::string& p_log, const std::vector<std::string>& p_expected)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < p_log.size()) {
        size_t end = p_log.find('\n', start);
        end = end == std::string::npos ? p_log.size() : end;
        const std::string line = p_log.substr(start, end - start);
        bool expected = line.find("] ERROR ") == std::string::npos;
        for (const std::string& text : p_expected) {
            expected = expected || line.find(text) != std::string::npos;
        }
        if (!expected) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace vek_test

#endif
