// Console-session monitor, active-session user, display-manager detection,
// other processes' environments and DRM connectors. No logind runs here: the
// real sd-login is used for the "no session" paths, a table of fake sd-login
// calls for the others, and a fixture tree stands in for /proc and /sys.

#include "vek_common/os/vek_system_root.h"
#include "vek_common/session/vek_display_connector.h"
#include "vek_common/session/vek_display_manager.h"
#include "vek_common/session/vek_login_session_monitor.h"
#include "vek_common/session/vek_user_process_environment.h"
#include "vek_test_temporary_trees.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <systemd/sd-login.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_login_session {

using testing::HasSubstr;
using testing::Not;

namespace {

// ---- fixture tree ----------------------------------------------------------

void writeFile(const std::string& p_path, const std::string& p_content)
{
    // Parent directories first.
    for (size_t slash = p_path.find('/', 1); slash != std::string::npos; slash = p_path.find('/', slash + 1)) {
        mkdir(p_path.substr(0, slash).c_str(), 0755);
    }
    FILE* file = std::fopen(p_path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << p_path;
    std::fwrite(p_content.data(), 1, p_content.size(), file);
    std::fclose(file);
}

void makeDirectory(const std::string& p_path)
{
    writeFile(p_path + "/.keep", "");
    ::remove((p_path + "/.keep").c_str());
}

// A temporary tree that the code reads as the system root.
class SystemTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.made());
        m_root = m_folder.path();
        vek_setSystemRootDirectory(m_root.c_str());
    }

    void TearDown() override
    {
        vek_setSystemRootDirectory(nullptr);
        vek_setLoginSessionCalls(nullptr);
    }

    void addProcess(int p_pid, const std::string& p_name)
    {
        writeFile(m_root + "/proc/" + std::to_string(p_pid) + "/comm", p_name + "\n");
    }

    vek_test::TemporaryDirectory m_folder{"vek-session-test"};
    std::string m_root;
};

// ---- fake sd-login ---------------------------------------------------------

// What the fake sd-login reports. The monitor runs in a death-test child, so
// one global state is enough.
struct FakeLogin {
    int m_activeResult = 0;
    const char* m_activeSession = "c7";  // active session of every seat
    uid_t m_activeUid = 0;
    std::vector<const char*> m_states;  // one per state query; the last repeats
    size_t m_stateQueries = 0;
    const char* m_seat = "seat0";
    const char* m_class = "user";
    uid_t m_sessionUid = 0;
    int m_monitorNewResult = 0;
    int m_descriptor = -1;
    uint64_t m_timeoutAfterMicroseconds = UINT64_MAX;
    std::atomic<int> m_seatQueries{0};
    std::atomic<long> m_seatQueryThread{0};
};

FakeLogin g_fake;
sd_login_monitor* const kFakeMonitor = reinterpret_cast<sd_login_monitor*>(0x1000);

char* duplicateOrNull(const char* p_text)
{
    return p_text != nullptr ? strdup(p_text) : nullptr;
}

int fakeSeatGetActive(const char*, char** p_session, uid_t* p_uid)
{
    g_fake.m_seatQueries++;
    g_fake.m_seatQueryThread = static_cast<long>(gettid());
    if (g_fake.m_activeResult < 0) {
        return g_fake.m_activeResult;
    }
    *p_session = duplicateOrNull(g_fake.m_activeSession);
    if (p_uid != nullptr) {
        *p_uid = g_fake.m_activeUid;
    }
    return 0;
}

int fakeSessionGetState(const char*, char** p_state)
{
    size_t index = g_fake.m_stateQueries++;
    if (g_fake.m_states.empty()) {
        return -ENXIO;
    }
    const char* state = g_fake.m_states[index < g_fake.m_states.size() ? index : g_fake.m_states.size() - 1];
    *p_state = duplicateOrNull(state);
    return 0;
}

int fakeSessionGetSeat(const char*, char** p_seat)
{
    if (g_fake.m_seat == nullptr) {
        return -ENODATA;
    }
    *p_seat = strdup(g_fake.m_seat);
    return 0;
}

int fakeSessionGetClass(const char*, char** p_class)
{
    if (g_fake.m_class == nullptr) {
        return -ENODATA;
    }
    *p_class = strdup(g_fake.m_class);
    return 0;
}

int fakeSessionGetUid(const char*, uid_t* p_uid)
{
    *p_uid = g_fake.m_sessionUid;
    return 0;
}

int fakeMonitorNew(const char*, sd_login_monitor** p_monitor)
{
    if (g_fake.m_monitorNewResult < 0) {
        return g_fake.m_monitorNewResult;
    }
    *p_monitor = kFakeMonitor;
    return 0;
}

int fakeMonitorGetFd(sd_login_monitor*)
{
    return g_fake.m_descriptor;
}

int fakeMonitorGetEvents(sd_login_monitor*)
{
    return POLLIN;
}

int fakeMonitorGetTimeout(sd_login_monitor*, uint64_t* p_timeout)
{
    if (g_fake.m_timeoutAfterMicroseconds == UINT64_MAX) {
        *p_timeout = UINT64_MAX;
    } else {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        *p_timeout = static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000 +
                     g_fake.m_timeoutAfterMicroseconds;
    }
    return 0;
}

int fakeMonitorFlush(sd_login_monitor*)
{
    std::fprintf(stderr, "monitor flushed\n");
    return 0;
}

sd_login_monitor* fakeMonitorUnref(sd_login_monitor*)
{
    return nullptr;
}

const vek::LoginSessionCalls kFakeCalls = {
    fakeSeatGetActive,  fakeSessionGetState, fakeSessionGetSeat,    fakeSessionGetClass,
    fakeSessionGetUid,  fakeMonitorNew,      fakeMonitorGetFd,      fakeMonitorGetEvents,
    fakeMonitorGetTimeout, fakeMonitorFlush, fakeMonitorUnref,
};

// A fake console session of this process's user, with a monitor whose
// descriptor never becomes ready.
void useFakeSession()
{
    g_fake.m_activeResult = 0;
    g_fake.m_activeSession = "c7";
    g_fake.m_states.clear();
    g_fake.m_stateQueries = 0;
    g_fake.m_seat = "seat0";
    g_fake.m_class = "user";
    g_fake.m_monitorNewResult = 0;
    g_fake.m_timeoutAfterMicroseconds = UINT64_MAX;
    g_fake.m_activeUid = geteuid();
    g_fake.m_sessionUid = geteuid();
    int descriptors[2];
    ASSERT_EQ(pipe(descriptors), 0);
    g_fake.m_descriptor = descriptors[0];
    vek_setLoginSessionCalls(&kFakeCalls);
}

// Runs the monitor in the death-test child with its log on standard error,
// unbuffered (the process ends through _exit, which flushes nothing).
void runMonitorInChild()
{
    std::fflush(stdout);
    dup2(2, 1);
    setvbuf(stdout, nullptr, _IONBF, 0);
    monitorThreadFunc(nullptr);
    std::fprintf(stderr, "monitor returned\n");
    _exit(0);
}

bool hasRealConsoleSession()
{
    char* session = nullptr;
    int result = sd_seat_get_active("seat0", &session, nullptr);
    std::free(session);
    return result >= 0;
}

// ---- monitor ---------------------------------------------------------------

// Every test leaves the libsystemd calls in place.
class LoginSessionMonitor : public testing::Test {
protected:
    void TearDown() override { vek_setLoginSessionCalls(nullptr); }
};
using LoginSessionMonitorDeathTest = LoginSessionMonitor;

TEST_F(LoginSessionMonitor, WithoutConsoleSessionReturnsAndLogsOnce)
{
    if (hasRealConsoleSession()) {
        GTEST_SKIP() << "a logind seat session exists here";
    }
    testing::internal::CaptureStdout();
    uint32_t result = monitorThreadFunc(nullptr);
    std::fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0u);
    std::string expected = "WARN : Unable to get active console session for UID " + std::to_string(geteuid()) + "\n";
    EXPECT_EQ(output, expected);
}

TEST_F(LoginSessionMonitor, StartsOnItsOwnThread)
{
    // No session: the thread asks once, logs and ends; the process goes on.
    useFakeSession();
    g_fake.m_activeResult = -ENXIO;
    g_fake.m_seatQueries = 0;
    vek_startLoginSessionMonitor();
    for (int wait = 0; wait < 5000 && g_fake.m_seatQueries == 0; wait++) {
        usleep(1000);
    }
    EXPECT_EQ(g_fake.m_seatQueries, 1);
    EXPECT_NE(g_fake.m_seatQueryThread, static_cast<long>(gettid()));
}

TEST_F(LoginSessionMonitor, SessionOfAnotherUserIsNotMonitored)
{
    useFakeSession();
    g_fake.m_activeUid = geteuid() + 1;
    testing::internal::CaptureStdout();
    uint32_t result = monitorThreadFunc(nullptr);
    std::fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();
    vek_setLoginSessionCalls(nullptr);
    EXPECT_EQ(result, 0u);
    EXPECT_THAT(output, HasSubstr("Unable to get active console session for UID " + std::to_string(geteuid())));
}

TEST_F(LoginSessionMonitor, MonitorCreationFailureReturnsOne)
{
    useFakeSession();
    g_fake.m_monitorNewResult = -ENOMEM;
    testing::internal::CaptureStdout();
    uint32_t result = monitorThreadFunc(nullptr);
    std::fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();
    vek_setLoginSessionCalls(nullptr);
    g_fake.m_monitorNewResult = 0;
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(output, "WARN : sd_login_monitor_new() failed with error:" + std::to_string(-ENOMEM) + "\n");
}

TEST_F(LoginSessionMonitorDeathTest, ClosingSessionEndsTheProcess)
{
    useFakeSession();
    g_fake.m_states = {"closing"};
    EXPECT_EXIT(runMonitorInChild(), testing::ExitedWithCode(1),
                AllOf(HasSubstr("INFO : Session c7 is closing. Exiting"), Not(HasSubstr("no longer active"))));
}

TEST_F(LoginSessionMonitorDeathTest, AnotherActiveSessionEndsTheProcess)
{
    useFakeSession();
    g_fake.m_states = {"online"};
    g_fake.m_activeSession = "c7";
    // The first query (this process's session) sees c7; later ones see c9.
    static const vek::LoginSessionCalls calls = [] {
        vek::LoginSessionCalls table = kFakeCalls;
        table.m_seatGetActive = [](const char* p_seat, char** p_session, uid_t* p_uid) {
            int result = fakeSeatGetActive(p_seat, p_session, p_uid);
            g_fake.m_activeSession = "c9";
            return result;
        };
        return table;
    }();
    vek_setLoginSessionCalls(&calls);
    EXPECT_EXIT(runMonitorInChild(), testing::ExitedWithCode(1),
                HasSubstr("INFO : Session c7 is no longer active. Exiting"));
}

TEST_F(LoginSessionMonitorDeathTest, SessionWithoutSeatEndsTheProcess)
{
    useFakeSession();
    g_fake.m_states = {"active"};
    g_fake.m_seat = nullptr;
    EXPECT_EXIT(runMonitorInChild(), testing::ExitedWithCode(1),
                HasSubstr("INFO : Session c7 is no longer active. Exiting"));
}

TEST_F(LoginSessionMonitorDeathTest, UnreadableStateEndsTheProcessSilently)
{
    useFakeSession();
    g_fake.m_states.clear();
    EXPECT_EXIT(runMonitorInChild(), testing::ExitedWithCode(1), Not(HasSubstr("Exiting")));
}

TEST_F(LoginSessionMonitorDeathTest, WaitsForTheMonitorThenSeesTheSessionClose)
{
    // Active at first: the monitor waits (time-out 20 ms), flushes, looks
    // again and finds the session closing.
    useFakeSession();
    g_fake.m_states = {"active", "closing"};
    g_fake.m_timeoutAfterMicroseconds = 20000;
    EXPECT_EXIT(runMonitorInChild(), testing::ExitedWithCode(1),
                testing::ContainsRegex("monitor flushed\n(.|\n)*Session c7 is closing. Exiting"));
}

TEST_F(LoginSessionMonitorDeathTest, UnusableMonitorDescriptorEndsTheProcess)
{
    useFakeSession();
    g_fake.m_states = {"active"};
    g_fake.m_descriptor = -EBADF;
    EXPECT_EXIT(runMonitorInChild(), testing::ExitedWithCode(1),
                AllOf(Not(HasSubstr("Exiting")), Not(HasSubstr("flushed"))));
}

TEST_F(LoginSessionMonitor, PollTimeoutFromMonotonicDeadline)
{
    struct Case {
        uint64_t m_deadline;
        uint64_t m_now;
        int m_expected;
    };
    const Case cases[] = {
        {UINT64_MAX, 5, -1},           // no time-out
        {1000, 1000, 0},               // due now
        {1000, 5000, 0},               // passed
        {1001, 1000, 1},               // rounded up
        {2000, 1000, 1},
        {2001, 1000, 2},
        {UINT64_MAX - 1, 0, INT_MAX},  // far away
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vek_getLoginMonitorPollTimeout(c.m_deadline, c.m_now), c.m_expected)
            << c.m_deadline << " at " << c.m_now;
    }
}

// ---- active session user and display manager --------------------------------

TEST_F(SystemTreeTest, ActiveUserSessionGivesItsUser)
{
    useFakeSession();
    g_fake.m_class = "user";
    g_fake.m_sessionUid = 1234;
    EXPECT_EQ(vek_getActiveSessionUserID(), 1234u);
}

TEST_F(SystemTreeTest, WithoutUserSessionOrDisplayManagerThereIsNoUser)
{
    addProcess(1, "init");
    addProcess(40, "Xorg");
    // Real sd-login (no seat here), then a greeter session through the fake.
    if (!hasRealConsoleSession()) {
        EXPECT_EQ(vek_getActiveSessionUserID(), 0xFFFFFFFFu);
    }
    useFakeSession();
    g_fake.m_class = "greeter";
    EXPECT_EQ(vek_getActiveSessionUserID(), 0xFFFFFFFFu);
    uid_t uid = 77;
    EXPECT_FALSE(detectDisplayManagerUserUid(uid));
    EXPECT_EQ(uid, 77u);
}

TEST_F(SystemTreeTest, DisplayManagerWithoutItsUserIsNotUsed)
{
    if (getpwnam("sddm") != nullptr) {
        GTEST_SKIP() << "this machine has an sddm user";
    }
    addProcess(12, "sddm");
    uid_t uid = 77;
    EXPECT_FALSE(detectDisplayManagerUserUid(uid));
    EXPECT_FALSE(detectDisplayManagerUserUid(uid));
}

// Runs p_check in a child process that sees p_passwd as /etc/passwd (a
// private mount namespace; needs root). The child's exit status is returned,
// 77 when the namespace could not be set up.
int runWithPasswordFile(const std::string& p_root, const std::string& p_passwd, int (*p_check)(),
                        std::string& p_output)
{
    std::string passwdPath = p_root + "/passwd";
    std::string outputPath = p_root + "/child-output";
    writeFile(passwdPath, p_passwd);
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(passwdPath.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0) {
            _exit(77);
        }
        if (!freopen(outputPath.c_str(), "w", stdout)) {
            _exit(78);
        }
        int status = p_check();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    FILE* file = std::fopen(outputPath.c_str(), "rb");
    if (file != nullptr) {
        char buffer[4096];
        size_t count = std::fread(buffer, 1, sizeof(buffer), file);
        p_output.assign(buffer, count);
        std::fclose(file);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

const char* const kGreeterUsers =
    "root:x:0:0:root:/root:/bin/bash\n"
    "lightdm:x:4242:4242:Light Display Manager:/var/lib/lightdm:/bin/false\n"
    "gdm:x:4243:4243:Gnome Display Manager:/var/lib/gdm3:/bin/false\n"
    "sddm:x:4244:4244:Simple Desktop Display Manager:/var/lib/sddm:/bin/false\n";

TEST_F(SystemTreeTest, DisplayManagerFoundByProcessNameGivesItsUser)
{
    struct Case {
        std::vector<std::string> m_processes;
        int m_expectedUid;  // -1: none found
        const char* m_logged;
    };
    const Case cases[] = {
        {{"bash", "lightdm", "Xorg"}, 4242, "DM=lightdm, UID=4242"},
        {{"sddm", "gdm3"}, 4243, "DM=gdm, UID=4243"},  // gdm comes first, "gdm3" is gdm
        {{"gdm"}, 4243, "DM=gdm, UID=4243"},
        {{"sddm-helper", "lightdm2", "xdm "}, -1, nullptr},  // names must match exactly
    };
    setenv("DISPLAY", ":5", 1);
    unsetenv("XAUTHORITY");
    for (const Case& c : cases) {
        vek_test::removeTree(m_root + "/proc");
        int pid = 100;
        for (const std::string& name : c.m_processes) {
            addProcess(pid++, name);
        }
        static int s_expectedUid;
        s_expectedUid = c.m_expectedUid;
        std::string output;
        int status = runWithPasswordFile(
            m_root, kGreeterUsers,
            [] {
                uid_t uid = 0;
                bool_t found = detectDisplayManagerUserUid(uid);
                if (s_expectedUid < 0) {
                    return found ? 1 : 0;
                }
                if (!found || uid != static_cast<uid_t>(s_expectedUid)) {
                    return 2;
                }
                // With no user session on the seat, the greeter's user is the
                // active one.
                return vek_getActiveSessionUserID() == static_cast<uint32_t>(s_expectedUid) ? 0 : 3;
            },
            output);
        if (status == 77) {
            unsetenv("DISPLAY");
            GTEST_SKIP() << "no private mount namespace here";
        }
        EXPECT_EQ(status, 0) << c.m_processes[0];
        if (c.m_logged != nullptr) {
            EXPECT_EQ(output, std::string("INFO : [Greeter] Using ") + c.m_logged +
                                  ", DISPLAY=:5, XAUTHORITY=(null)\nINFO : [Greeter] Using " + c.m_logged +
                                  ", DISPLAY=:5, XAUTHORITY=(null)\n");
        } else {
            EXPECT_EQ(output, "");
        }
    }
    unsetenv("DISPLAY");
}

// ---- environment of other processes -------------------------------------------

TEST_F(SystemTreeTest, VariableFromOneProcessEnvironment)
{
    writeFile(m_root + "/proc/100/environ", std::string("A=1\0PATH=/x\0PATHX=2\0EMPTY=\0LAST=cut", 35));
    writeFile(m_root + "/proc/101/environ", "");
    writeFile(m_root + "/proc/102/environ", std::string("\0\0=\0==\0", 7));
    struct Case {
        int m_pid;
        const char* m_name;
        const char* m_expected;  // null: not found
    };
    const Case cases[] = {
        {100, "PATH", "/x"}, {100, "PATHX", "2"},  {100, "PAT", nullptr}, {100, "A", "1"},
        {100, "EMPTY", ""},  {100, "LAST", "cut"}, {100, "B", nullptr},   {101, "A", nullptr},
        {102, "", ""},      {102, "X", nullptr},  {999, "A", nullptr},
    };
    for (const Case& c : cases) {
        char* value = getEnvVarFromPid(c.m_pid, c.m_name);
        if (c.m_expected == nullptr) {
            EXPECT_EQ(value, nullptr) << c.m_pid << " " << c.m_name;
        } else {
            ASSERT_NE(value, nullptr) << c.m_pid << " " << c.m_name;
            EXPECT_STREQ(value, c.m_expected);
        }
        std::free(value);
    }
}

TEST_F(SystemTreeTest, EnvironmentIsReadUpTo8191Bytes)
{
    std::string environment = "FILL=" + std::string(8179, 'x') + '\0';  // bytes 0..8184
    environment += std::string("NEAR=ab", 7);  // bytes 8185..8191: "NEAR=a" fits, "b" is cut
    environment += std::string("\0LATE=1\0", 8);
    writeFile(m_root + "/proc/5/environ", environment);
    char* near = getEnvVarFromPid(5, "NEAR");
    ASSERT_NE(near, nullptr);
    EXPECT_STREQ(near, "a");
    std::free(near);
    EXPECT_EQ(getEnvVarFromPid(5, "LATE"), nullptr);
    char* fill = getEnvVarFromPid(5, "FILL");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(std::strlen(fill), 8179u);
    std::free(fill);
}

TEST_F(SystemTreeTest, VariableFromProcessesOfAUser)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give fixture processes other owners";
    }
    const uid_t other = 4321;
    const uid_t mine = 4322;
    writeFile(m_root + "/proc/100/environ", std::string("DISPLAY=:9\0", 11));
    writeFile(m_root + "/proc/200/environ", std::string("HOME=/h\0", 8));
    writeFile(m_root + "/proc/300/environ", std::string("DISPLAY=:1\0WAYLAND_DISPLAY=wayland-0\0", 37));
    writeFile(m_root + "/proc/0300/environ", std::string("DISPLAY=:2\0", 11));  // not a process id
    writeFile(m_root + "/proc/self/environ", std::string("DISPLAY=:3\0", 11));
    ASSERT_EQ(chown((m_root + "/proc/100").c_str(), other, other), 0);
    ASSERT_EQ(chown((m_root + "/proc/200").c_str(), mine, mine), 0);
    ASSERT_EQ(chown((m_root + "/proc/300").c_str(), mine, mine), 0);
    ASSERT_EQ(chown((m_root + "/proc/0300").c_str(), mine, mine), 0);
    ASSERT_EQ(chown((m_root + "/proc/self").c_str(), mine, mine), 0);

    testing::internal::CaptureStdout();
    char* display = getEnvVarFromUid(mine, "DISPLAY");
    char* wayland = getEnvVarFromUid(mine, "WAYLAND_DISPLAY");
    char* missing = getEnvVarFromUid(mine, "XAUTHORITY");
    char* nobody = getEnvVarFromUid(4323, "DISPLAY");
    std::fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();
    ASSERT_NE(display, nullptr);
    EXPECT_STREQ(display, ":1");
    ASSERT_NE(wayland, nullptr);
    EXPECT_STREQ(wayland, "wayland-0");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(nobody, nullptr);
    std::free(display);
    std::free(wayland);
    EXPECT_THAT(output, HasSubstr("INFO : pid:300 associated to uid:4322\n"));
    EXPECT_THAT(output, HasSubstr("INFO : pid:200 associated to uid:4322\n"));
    EXPECT_THAT(output, Not(HasSubstr("pid:100")));
    EXPECT_THAT(output, Not(HasSubstr("pid:0300")));
}

// ---- DRM connectors -------------------------------------------------------------

TEST_F(SystemTreeTest, SingleConnectedDisplayConnector)
{
    struct Connector {
        const char* m_name;
        const char* m_status;   // null: no file
        const char* m_enabled;  // null: no file
    };
    struct Case {
        const char* m_title;
        std::vector<Connector> m_connectors;
        const char* m_vendor;  // of card0; card1 is 0x1002
        const char* m_expected;  // null: false
    };
    const std::string longStatus = "connected" + std::string(200, 'x');
    const Case cases[] = {
        {"one of three", {{"card0-HDMI-A-1", "connected\n", "enabled\n"}, {"card0-DP-1", "disconnected\n", "disabled\n"},
                          {"card0-DP-2", nullptr, nullptr}}, "0x1002\n", "card0-HDMI-A-1"},
        {"two connected", {{"card0-HDMI-A-1", "connected\n", "enabled\n"}, {"card1-DP-1", "connected\n", "enabled\n"}},
         "0x1002\n", nullptr},
        {"disabled", {{"card0-HDMI-A-1", "connected\n", "disabled\n"}}, "0x1002\n", nullptr},
        {"no enabled file", {{"card0-HDMI-A-1", "connected\n", nullptr}}, "0x1002\n", nullptr},
        {"other vendor", {{"card0-HDMI-A-1", "connected\n", "enabled\n"}}, "0x10de\n", nullptr},
        {"vendor garbage", {{"card0-HDMI-A-1", "connected\n", "enabled\n"}}, "zz\n", nullptr},
        {"vendor of its own card", {{"card1-eDP-1", "connected\n", "enabled\n"}}, "0x10de\n", "card1-eDP-1"},
        {"none connected", {{"card0-HDMI-A-1", "unknown\n", "enabled\n"}}, "0x1002\n", nullptr},
        {"long status line", {{"card0-HDMI-A-1", longStatus.c_str(), "enabled"}}, "0x1002", "card0-HDMI-A-1"},
        {"not a connector", {{"card0", "connected\n", "enabled\n"}, {"renderD128", "connected\n", "enabled\n"}},
         "0x1002\n", nullptr},
    };
    for (const Case& c : cases) {
        std::string drm = m_root + "/sys/class/drm";
        vek_test::removeTree(m_root + "/sys");
        writeFile(drm + "/card0/device/vendor", c.m_vendor);
        writeFile(drm + "/card1/device/vendor", "0x1002\n");
        for (const Connector& connector : c.m_connectors) {
            std::string directory = drm + "/" + connector.m_name;
            makeDirectory(directory);
            if (connector.m_status != nullptr) {
                writeFile(directory + "/status", connector.m_status);
            }
            if (connector.m_enabled != nullptr) {
                writeFile(directory + "/enabled", connector.m_enabled);
            }
        }
        vek::String name("stale");
        bool_t found = vek_getSingleConnectedDisplayConnector(name);
        EXPECT_EQ(found != 0, c.m_expected != nullptr) << c.m_title;
        EXPECT_STREQ(name.getData(), c.m_expected != nullptr ? c.m_expected : "") << c.m_title;
    }
}

TEST_F(SystemTreeTest, ConnectorFilesThatAreNotPlainFiles)
{
    // A FIFO must not block the read; a directory reads as nothing.
    std::string drm = m_root + "/sys/class/drm";
    writeFile(drm + "/card0/device/vendor", "0x1002\n");
    makeDirectory(drm + "/card0-DP-1");
    ASSERT_EQ(mkfifo((drm + "/card0-DP-1/status").c_str(), 0600), 0);
    makeDirectory(drm + "/card0-DP-2/status");
    writeFile(drm + "/card0-HDMI-A-1/status", "connected\n");
    writeFile(drm + "/card0-HDMI-A-1/enabled", "enabled\n");
    vek::String name;
    EXPECT_TRUE(vek_getSingleConnectedDisplayConnector(name));
    EXPECT_STREQ(name.getData(), "card0-HDMI-A-1");
}

TEST_F(SystemTreeTest, NoDrmDirectory)
{
    vek::String name("stale");
    EXPECT_FALSE(vek_getSingleConnectedDisplayConnector(name));
    EXPECT_TRUE(name.isEmpty());
}

}  // namespace

}  // namespace test_login_session
