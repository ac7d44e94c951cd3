// Launchers: plain, in a user session, from a request, with a descriptor;
// trusted-executable check. The started program is a probe that writes what
// it received into a file.

#include "vek_common/os/vek_process_launcher.h"
#include "vek_common/os/vek_system_root.h"
#include "vek_common/session/vek_session_process_launcher.h"
#include "vek_common/session/vek_trusted_executable.h"
#include "vek_common/session/vek_user_process_launch_request.h"
#include "vek_test_built_files.h"
#include "vek_test_temporary_trees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_process_launcher {

namespace {

const std::string kProbe = vek_test::getBuiltFile(VEK_TEST_PROCESS_PROBE);

std::string getDirectoryOf(const std::string& p_path)
{
    return p_path.substr(0, p_path.rfind('/') + 1);
}

std::string getNameOf(const std::string& p_path)
{
    return p_path.substr(p_path.rfind('/') + 1);
}

std::string readFile(const std::string& p_path)
{
    std::ifstream stream(p_path);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void writeFile(const std::string& p_path, const std::string& p_content, mode_t p_mode = 0644)
{
    std::ofstream(p_path, std::ios::binary | std::ios::trunc) << p_content;
    chmod(p_path.c_str(), p_mode);
}

// Values of the probe's lines "<key>=...", in order.
std::vector<std::string> getValues(const std::string& p_report, const std::string& p_key)
{
    std::vector<std::string> values;
    std::istringstream lines(p_report);
    std::string line;
    std::string prefix = p_key + "=";
    while (std::getline(lines, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            values.push_back(line.substr(prefix.size()));
        }
    }
    return values;
}

std::string getValue(const std::string& p_report, const std::string& p_key)
{
    std::vector<std::string> values = getValues(p_report, p_key);
    return values.empty() ? std::string("<missing>") : values.front();
}

// Exit status of a child, or 1000 + signal number, or -1 when it cannot be waited for.
int waitForExit(pid_t p_pid)
{
    int status = 0;
    pid_t result;
    do {
        result = waitpid(p_pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result != p_pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool hasNoChildren()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

vek::List<vek::String> makeList(const std::vector<std::string>& p_items)
{
    vek::List<vek::String> list;
    for (const std::string& item : p_items) {
        list.pushBack(vek::String(item.c_str(), item.size()));
    }
    return list;
}

// A scratch directory that any user may write into.
class ScratchDirectory : public vek_test::TemporaryDirectory {
public:
    explicit ScratchDirectory(const std::string& p_parent = "/tmp") : TemporaryDirectory("vek-launch-test", p_parent)
    {
        if (made()) {
            chmod(path().c_str(), 0777);
        }
    }
};

// Runs a system tool directly and returns its exit status.
int runTool(const std::vector<std::string>& p_arguments)
{
    std::vector<char*> words;
    for (const std::string& argument : p_arguments) {
        words.push_back(const_cast<char*>(argument.c_str()));
    }
    words.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(words[0], words.data());
        _exit(127);
    }
    return pid < 0 ? -1 : waitForExit(pid);
}

// A user account made for one test and removed after it. The password files
// may be locked by another process for a moment, so the tools are retried.
class TestUser {
public:
    TestUser() : m_name("vektest" + std::to_string(getpid())), m_created(false)
    {
        for (int attempt = 0; attempt < 50 && !lookUp(); ++attempt) {
            runTool({"/usr/sbin/useradd", "--no-create-home", "--shell", "/usr/sbin/nologin", m_name});
            if (!lookUp()) {
                usleep(100000);
            }
        }
        m_created = lookUp();
    }
    ~TestUser()
    {
        for (int attempt = 0; attempt < 50 && m_created && lookUp(); ++attempt) {
            runTool({"/usr/sbin/userdel", m_name});
            if (lookUp()) {
                usleep(100000);
            }
        }
    }
    bool isCreated() const { return m_created; }
    const std::string& getName() const { return m_name; }
    uid_t getUserID() const { return m_userID; }
    gid_t getGroupID() const { return m_groupID; }
    const std::string& getHome() const { return m_home; }

private:
    bool lookUp()
    {
        struct passwd* entry = getpwnam(m_name.c_str());
        if (entry == nullptr) {
            return false;
        }
        m_userID = entry->pw_uid;
        m_groupID = entry->pw_gid;
        m_home = entry->pw_dir;
        return true;
    }

    std::string m_name;
    bool m_created;
    uid_t m_userID = 0;
    gid_t m_groupID = 0;
    std::string m_home;
};

// A copy of the probe that another user can run: the build tree may lie in a
// folder that only its owner can enter (such as root's home directory).
class SharedProbe {
public:
    SharedProbe()
    {
        if (m_directory.made() && chmod(m_directory.path().c_str(), 0755) == 0) {
            m_path = m_directory / getNameOf(kProbe);
            writeFile(m_path, readFile(kProbe), 0755);
        }
    }
    const std::string& getPath() const { return m_path; }

private:
    vek_test::TemporaryDirectory m_directory{"vek-launch-test"};
    std::string m_path;
};

#define VEK_REQUIRE_ROOT()                                                                       \
    do {                                                                                         \
        if (geteuid() != 0) {                                                                    \
            GTEST_SKIP() << "needs root: the test creates a user account and runs programs as it"; \
        }                                                                                        \
    } while (0)

// Points the system root at a fixture tree for the test's duration.
class SystemRootOverride {
public:
    explicit SystemRootOverride(const std::string& p_root) { vek_setSystemRootDirectory(p_root.c_str()); }
    ~SystemRootOverride() { vek_setSystemRootDirectory(nullptr); }
};

std::vector<std::string> getOwnEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.push_back(*entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

// ---------------------------------------------------------------------------
// vek_launchProcess

TEST(LaunchProcessTest, RunsProgramWithArgumentsAsGivenAndOwnEnvironment)
{
    ScratchDirectory scratch;
    std::string report = scratch / "report";
    setenv("VEK_TEST_MARKER", "two words", 1);
    vek::List<vek::String> arguments = makeList({report, "a b", "  padded  ", "", "--exit=7"});

    testing::internal::CaptureStdout();
    uint32_t pid = vek_launchProcess(getDirectoryOf(kProbe).c_str(), getNameOf(kProbe).c_str(), &arguments);
    std::string log = testing::internal::GetCapturedStdout();
    unsetenv("VEK_TEST_MARKER");

    ASSERT_NE(pid, 0u);
    EXPECT_NE(log.find("Created new process:" + kProbe + " (PID:" + std::to_string(pid) + ")"), std::string::npos) << log;
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 7);
    std::string text = readFile(report);
    std::vector<std::string> words = getValues(text, "arg");
    std::vector<std::string> expected = {getNameOf(kProbe), report, "a b", "  padded  ", "", "--exit=7"};
    EXPECT_EQ(words, expected);
    std::vector<std::string> environment = getValues(text, "env");
    EXPECT_NE(std::find(environment.begin(), environment.end(), "VEK_TEST_MARKER=two words"), environment.end());
}

TEST(LaunchProcessTest, NullArgumentsAndArgumentLimit)
{
    // No arguments: the probe only sees its name and ends with status 0.
    uint32_t pid = vek_launchProcess(getDirectoryOf(kProbe).c_str(), getNameOf(kProbe).c_str(), nullptr);
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);

    // 30 arguments (31 words) are accepted, 31 are refused rather than cut.
    ScratchDirectory scratch;
    std::vector<std::string> items = {scratch / "report"};
    while (items.size() < 30) {
        items.push_back("w" + std::to_string(items.size()));
    }
    vek::List<vek::String> arguments = makeList(items);
    pid = vek_launchProcess(getDirectoryOf(kProbe).c_str(), getNameOf(kProbe).c_str(), &arguments);
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    EXPECT_EQ(getValue(readFile(scratch / "report"), "argc"), "31");

    arguments.pushBack(vek::String("one-too-many"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_launchProcess(getDirectoryOf(kProbe).c_str(), getNameOf(kProbe).c_str(), &arguments), 0u);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Too many arguments"), std::string::npos);
    EXPECT_TRUE(hasNoChildren());
}

TEST(LaunchProcessTest, ProgramThatCannotRunIsAFailure)
{
    ScratchDirectory scratch;
    writeFile(scratch / "not-executable", "#!/bin/sh\nexit 0\n", 0644);
    struct Case {
        std::string m_directory;
        std::string m_name;
        const char* m_reason;
    };
    std::string probeDirectory = getDirectoryOf(kProbe);
    const Case cases[] = {
        // The directory is joined as given: without its final "/" the path does not exist.
        {probeDirectory.substr(0, probeDirectory.size() - 1), getNameOf(kProbe), "No such file or directory"},
        {scratch.path() + "/", "missing", "No such file or directory"},
        {scratch.path() + "/", "not-executable", "Permission denied"},
        {scratch.path() + "/", "", "Permission denied"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_directory + entry.m_name);
        testing::internal::CaptureStdout();
        uint32_t pid = vek_launchProcess(entry.m_directory.c_str(), entry.m_name.c_str(), nullptr);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(pid, 0u);
        EXPECT_NE(log.find("exec failed for " + entry.m_directory + entry.m_name + ": " + entry.m_reason),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Created new process"), std::string::npos) << log;
        // The failed child has been waited for.
        EXPECT_TRUE(hasNoChildren());
    }
}

// ---------------------------------------------------------------------------
// vek_launchProcessWithDescriptor

TEST(LaunchProcessWithDescriptorTest, ProgramGetsDescriptor3AndMinimalEnvironment)
{
    ScratchDirectory scratch;
    std::string report = scratch / "report";
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    // A descriptor the caller leaks without close-on-exec must not reach the program.
    int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);

    vek::List<vek::String> arguments = makeList({report, "x y", "--write-fd=3"});
    uint32_t pid = vek_launchProcessWithDescriptor(kProbe.c_str(), arguments, channel[1]);
    close(channel[1]);
    close(leaked);
    ASSERT_NE(pid, 0u);
    char received[32] = {};
    ssize_t count = read(channel[0], received, sizeof(received) - 1);
    close(channel[0]);
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    EXPECT_EQ(std::string(received, count > 0 ? static_cast<size_t>(count) : 0), "probe-fd");

    std::string text = readFile(report);
    EXPECT_EQ(getValues(text, "arg"), (std::vector<std::string>{kProbe, report, "x y", "--write-fd=3"}));
    EXPECT_EQ(getValues(text, "env"),
              (std::vector<std::string>{"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "HOME=/", "LANG=C.UTF-8"}));
    EXPECT_EQ(getValues(text, "fd"), (std::vector<std::string>{"3"}));
}

TEST(LaunchProcessWithDescriptorTest, RefusalsAndFailuresGiveZero)
{
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    vek::List<vek::String> none;
    EXPECT_EQ(vek_launchProcessWithDescriptor(kProbe.c_str(), none, -1), 0u);

    std::vector<std::string> items(33, "-");
    vek::List<vek::String> tooMany = makeList(items);
    EXPECT_EQ(vek_launchProcessWithDescriptor(kProbe.c_str(), tooMany, channel[1]), 0u);
    items.pop_back();
    vek::List<vek::String> enough = makeList(items);
    uint32_t pid = vek_launchProcessWithDescriptor(kProbe.c_str(), enough, channel[1]);
    EXPECT_NE(pid, 0u);
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);

    // A closed descriptor and a program that does not exist.
    EXPECT_EQ(vek_launchProcessWithDescriptor(kProbe.c_str(), none, 1000), 0u);
    EXPECT_EQ(vek_launchProcessWithDescriptor("/nonexistent/program", none, channel[1]), 0u);
    EXPECT_TRUE(hasNoChildren());
    close(channel[0]);
    close(channel[1]);
}

// ---------------------------------------------------------------------------
// vek_launchUserProcess

TEST(LaunchUserProcessTest, StartsSessionLeaderWithExactlyTheRequestedSetUp)
{
    ScratchDirectory scratch;
    std::string report = scratch / "report";
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    int leaked = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);

    vek::UserProcessLaunchRequest request;
    request.m_executable = kProbe.c_str();
    request.m_workingDirectory = scratch.path().c_str();
    std::string writeOption = "--write-fd=" + std::to_string(channel[1]);
    request.m_arguments = makeList({report, "a b", "", writeOption});
    request.m_environment = makeList({"A=1", "B=two words"});
    request.m_inheritedDescriptor = channel[1];
    vek::String error("stale");
    uint32_t pid = vek_launchUserProcess(request, error);
    close(channel[1]);
    close(leaked);
    ASSERT_NE(pid, 0u) << error.getData();
    EXPECT_TRUE(error.isEmpty()) << error.getData();
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    char received[32] = {};
    EXPECT_EQ(read(channel[0], received, sizeof(received) - 1), 8);
    EXPECT_STREQ(received, "probe-fd");
    close(channel[0]);

    std::string text = readFile(report);
    EXPECT_EQ(getValues(text, "arg"), (std::vector<std::string>{kProbe, report, "a b", "", writeOption}));
    EXPECT_EQ(getValues(text, "env"), (std::vector<std::string>{"A=1", "B=two words"}));
    EXPECT_EQ(getValue(text, "sid"), std::to_string(pid));
    EXPECT_EQ(getValue(text, "pgid"), std::to_string(pid));
    EXPECT_EQ(getValue(text, "cwd"), scratch.path());
    // Only the inherited descriptor is open above 2.
    EXPECT_EQ(getValues(text, "fd"), (std::vector<std::string>{std::to_string(channel[1])}));
    EXPECT_EQ(getValue(text, "uid"), std::to_string(geteuid()));
}

TEST(LaunchUserProcessTest, FailuresComeBackAsText)
{
    ScratchDirectory scratch;
    writeFile(scratch / "not-a-program", "data", 0755);
    struct Case {
        std::string m_executable;
        std::string m_userName;
        std::string m_workingDirectory;
        int32_t m_descriptor;
        std::string m_error;
    };
    const std::string missingDirectory = scratch / "missing";
    // The number the status pipe's writing end would get: a descriptor that
    // is not open must not end up naming it.
    int lowestFree = dup(0);
    close(lowestFree);
    const Case cases[] = {
        {"", "", "", -1, "Executable is unavailable: "},
        {"bin/true", "", "", -1, "Executable is unavailable: bin/true"},
        {scratch / "absent", "", "", -1, "Executable is unavailable: " + (scratch / "absent")},
        {kProbe, "vek-no-such-user-here", "", -1, "User account is unavailable"},
        // Failures in the child before the program starts travel back too.
        {kProbe, "", missingDirectory, -1, "Unable to launch " + kProbe + ": No such file or directory"},
        {kProbe, "", "", 1000, "Unable to launch " + kProbe + ": Bad file descriptor"},
        {kProbe, "", "", lowestFree + 1, "Unable to launch " + kProbe + ": Bad file descriptor"},
        {scratch / "not-a-program", "", "", -1, "Unable to launch " + (scratch / "not-a-program") + ": Exec format error"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_error);
        vek::UserProcessLaunchRequest request;
        request.m_executable = entry.m_executable.c_str();
        request.m_userName = entry.m_userName.c_str();
        request.m_workingDirectory = entry.m_workingDirectory.c_str();
        request.m_inheritedDescriptor = entry.m_descriptor;
        request.m_arguments = makeList({"-"});
        vek::String error;
        EXPECT_EQ(vek_launchUserProcess(request, error), 0u);
        EXPECT_STREQ(error.getData(), entry.m_error.c_str());
        EXPECT_TRUE(hasNoChildren());
    }
}

TEST(LaunchUserProcessTest, RunsAsAnotherUserWhenRoot)
{
    VEK_REQUIRE_ROOT();
    TestUser user;
    ASSERT_TRUE(user.isCreated());
    ScratchDirectory scratch;
    std::string report = scratch / "report";
    SharedProbe probe;
    ASSERT_FALSE(probe.getPath().empty());

    vek::UserProcessLaunchRequest request;
    request.m_executable = probe.getPath().c_str();
    request.m_userName = user.getName().c_str();
    request.m_arguments = makeList({report});
    vek::String error;
    uint32_t pid = vek_launchUserProcess(request, error);
    ASSERT_NE(pid, 0u) << error.getData();
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    std::string text = readFile(report);
    EXPECT_EQ(getValue(text, "uid"), std::to_string(user.getUserID()));
    EXPECT_EQ(getValue(text, "gid"), std::to_string(user.getGroupID()));
    // Root's supplementary groups are gone: only the user's own group is left.
    EXPECT_EQ(getValue(text, "groups"), "1");

    // A program only root may run: the user's child cannot execute it.
    std::string privateProgram = scratch / "root-only";
    writeFile(privateProgram, readFile(kProbe), 0700);
    request.m_executable = privateProgram.c_str();
    EXPECT_EQ(vek_launchUserProcess(request, error), 0u);
    EXPECT_EQ(std::string(error.getData()), "Unable to launch " + privateProgram + ": Permission denied");
    EXPECT_TRUE(hasNoChildren());
}

TEST(LaunchUserProcessTest, OnlyRootMayNameAnotherUser)
{
    struct passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "needs root and the user \"nobody\" to act as an unprivileged caller";
    }
    uid_t nobodyUser = nobody->pw_uid;
    gid_t nobodyGroup = nobody->pw_gid;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(nobodyGroup) != 0 || setuid(nobodyUser) != 0) {
            _exit(2);
        }
        vek::UserProcessLaunchRequest request;
        request.m_executable = kProbe.c_str();
        request.m_userName = "root";
        vek::String error;
        uint32_t pid = vek_launchUserProcess(request, error);
        _exit(pid == 0 && std::strcmp(error.getData(), "Only root can launch another user's desktop") == 0 ? 0 : 1);
    }
    EXPECT_EQ(waitForExit(child), 0);
}

// ---------------------------------------------------------------------------
// vek_launchProcessInUserSession

TEST(LaunchProcessInUserSessionTest, WithoutIdsRunsAsCallerWithUnchangedEnvironment)
{
    ScratchDirectory scratch;
    std::string report = scratch / "report";
    vek::List<vek::String> arguments = makeList({report, "a b"});
    uint32_t pid = vek_launchProcessInUserSession(0, 0, getDirectoryOf(kProbe).c_str(), getNameOf(kProbe).c_str(),
                                                  &arguments, 1, 0);
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    std::string text = readFile(report);
    EXPECT_EQ(getValues(text, "arg"), (std::vector<std::string>{getNameOf(kProbe), report, "a b"}));
    std::vector<std::string> environment = getValues(text, "env");
    std::sort(environment.begin(), environment.end());
    EXPECT_EQ(environment, getOwnEnvironment());
    EXPECT_EQ(getValue(text, "uid"), std::to_string(geteuid()));
}

TEST(LaunchProcessInUserSessionTest, UnknownUserAndUnrunnableProgramGiveZero)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_launchProcessInUserSession(0, 0x7FFFFF00u, getDirectoryOf(kProbe).c_str(),
                                             getNameOf(kProbe).c_str(), nullptr, 0, 0),
              0u);
    EXPECT_EQ(vek_launchProcessInUserSession(0x7FFFFF01u, 0, getDirectoryOf(kProbe).c_str(),
                                             getNameOf(kProbe).c_str(), nullptr, 0, 0),
              0u);
    EXPECT_EQ(vek_launchProcessInUserSession(0, 0, "/nonexistent/", "program", nullptr, 0, 0), 0u);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("User with UID 2147483392 not found"), std::string::npos) << log;
    EXPECT_NE(log.find("User with UID 2147483393 not found"), std::string::npos) << log;
    EXPECT_NE(log.find("execv() failed for /nonexistent/program: No such file or directory"), std::string::npos) << log;
    EXPECT_EQ(log.find("Created new process"), std::string::npos) << log;
    EXPECT_TRUE(hasNoChildren());
}

TEST(LaunchProcessInUserSessionTest, RunsAsUserInsideTheUsersSession)
{
    VEK_REQUIRE_ROOT();
    TestUser user;
    ASSERT_TRUE(user.isCreated());
    ScratchDirectory scratch;
    std::string report = scratch / "report";

    // A process table with one process of the user and one of root.
    ScratchDirectory root;
    mkdir((root / "proc").c_str(), 0755);
    mkdir((root / "proc/4242").c_str(), 0755);
    mkdir((root / "proc/77").c_str(), 0755);
    ASSERT_EQ(chown((root / "proc/4242").c_str(), user.getUserID(), user.getGroupID()), 0);
    using namespace std::string_literals;
    writeFile(root / "proc/77/environ", "DISPLAY=:99\0WAYLAND_DISPLAY=wayland-root\0"s);
    writeFile(root / "proc/4242/environ", "PATH=/bin\0DISPLAY=:7\0XAUTHORITY=/run/user/x/xauth\0"s);
    SystemRootOverride systemRoot(root.path());
    setenv("WAYLAND_DISPLAY", "caller-wayland", 1);
    setenv("DISPLAY", ":55", 1);

    SharedProbe probe;
    ASSERT_FALSE(probe.getPath().empty());

    vek::List<vek::String> arguments = makeList({report, "a b"});
    testing::internal::CaptureStdout();
    uint32_t pid = vek_launchProcessInUserSession(user.getUserID(), 0, getDirectoryOf(probe.getPath()).c_str(),
                                                  getNameOf(probe.getPath()).c_str(), &arguments, 0, 0);
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(pid, 0u) << log;
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    std::string text = readFile(report);
    std::string uid = std::to_string(user.getUserID());
    EXPECT_EQ(getValue(text, "uid"), uid);
    EXPECT_EQ(getValue(text, "gid"), std::to_string(user.getGroupID()));
    EXPECT_EQ(getValues(text, "arg"), (std::vector<std::string>{getNameOf(kProbe), report, "a b"}));
    std::vector<std::string> environment = getValues(text, "env");
    auto has = [&](const std::string& p_entry) {
        return std::count(environment.begin(), environment.end(), p_entry) == 1;
    };
    EXPECT_TRUE(has("HOME=" + user.getHome()));
    EXPECT_TRUE(has("USER=" + user.getName()));
    EXPECT_TRUE(has("LOGNAME=" + user.getName()));
    EXPECT_TRUE(has("XDG_RUNTIME_DIR=/run/user/" + uid));
    EXPECT_TRUE(has("DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/" + uid + "/bus"));
    EXPECT_TRUE(has("DISPLAY=:7"));
    EXPECT_TRUE(has("XAUTHORITY=/run/user/x/xauth"));
    // The user's processes define no Wayland display: the caller's stays.
    EXPECT_TRUE(has("WAYLAND_DISPLAY=caller-wayland"));
    EXPECT_NE(log.find("Set DISPLAY=:7"), std::string::npos) << log;

    // Without a display in the user's processes: ":0" and the home directory's
    // authority file; a Wayland display found there replaces the caller's.
    writeFile(root / "proc/4242/environ", "WAYLAND_DISPLAY=wayland-3\0"s);
    testing::internal::CaptureStdout();
    pid = vek_launchProcessInUserSession(user.getUserID(), 0, getDirectoryOf(probe.getPath()).c_str(),
                                         getNameOf(probe.getPath()).c_str(), &arguments, 0, 0);
    log = testing::internal::GetCapturedStdout();
    ASSERT_NE(pid, 0u) << log;
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    environment = getValues(readFile(report), "env");
    EXPECT_TRUE(has("DISPLAY=:0"));
    EXPECT_TRUE(has("XAUTHORITY=" + user.getHome() + "/.Xauthority"));
    EXPECT_TRUE(has("WAYLAND_DISPLAY=wayland-3"));
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
}

TEST(LaunchProcessInUserSessionTest, UserWithoutSessionGetsIdentityOnly)
{
    VEK_REQUIRE_ROOT();
    TestUser user;
    ASSERT_TRUE(user.isCreated());
    ScratchDirectory scratch;
    std::string report = scratch / "report";
    SharedProbe probe;
    ASSERT_FALSE(probe.getPath().empty());
    unsetenv("XDG_RUNTIME_DIR");
    vek::List<vek::String> arguments = makeList({report});
    uint32_t pid = vek_launchProcessInUserSession(0, user.getUserID(), getDirectoryOf(probe.getPath()).c_str(),
                                                  getNameOf(probe.getPath()).c_str(), &arguments, 0, 0);
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(waitForExit(static_cast<pid_t>(pid)), 0);
    std::string text = readFile(report);
    EXPECT_EQ(getValue(text, "uid"), std::to_string(user.getUserID()));
    std::vector<std::string> environment = getValues(text, "env");
    EXPECT_NE(std::find(environment.begin(), environment.end(), "USER=" + user.getName()), environment.end());
    for (const std::string& entry : environment) {
        EXPECT_NE(entry.rfind("XDG_RUNTIME_DIR=", 0), 0u) << entry;
    }

    // A program only root may run fails in the user's child and is reported.
    std::string privateProgram = scratch / "root-only";
    writeFile(privateProgram, readFile(kProbe), 0700);
    testing::internal::CaptureStdout();
    pid = vek_launchProcessInUserSession(0, user.getUserID(), (scratch.path() + "/").c_str(), "root-only",
                                         &arguments, 0, 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(pid, 0u);
    EXPECT_NE(log.find("execv() failed for " + privateProgram + ": Permission denied"), std::string::npos) << log;
    EXPECT_TRUE(hasNoChildren());
}

// ---------------------------------------------------------------------------
// vek_isTrustedExecutable

// Whether no directory from the root down to p_path is writable by group or
// others: a trusted program needs such a chain.
bool isSafeDirectoryChain(const std::string& p_path)
{
    std::string path = p_path;
    while (!path.empty()) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            return false;
        }
        size_t slash = path.find_last_of('/');
        path = slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
    }
    return true;
}

TEST(TrustedExecutableTest, AcceptsOnlyCanonicalOwnerWritableProgramsInSafeDirectories)
{
    // The fixture needs a directory chain not writable by group or others,
    // unlike /tmp: the build tree, or else the home directory.
    std::string safeDirectory = vek_test::getProgramDirectory();
    if (!isSafeDirectoryChain(safeDirectory)) {
        const char* home = std::getenv("HOME");
        safeDirectory = home != nullptr ? home : "";
        if (safeDirectory.empty() || !isSafeDirectoryChain(safeDirectory)) {
            GTEST_SKIP() << "neither the build tree nor HOME lies in directories only their owners can write";
        }
    }
    ScratchDirectory base(safeDirectory);
    ASSERT_TRUE(base.made());
    const std::string& top = base.path();
    ASSERT_EQ(chmod(top.c_str(), 0755), 0);
    char* canonicalTop = realpath(top.c_str(), nullptr);
    ASSERT_NE(canonicalTop, nullptr);
    std::string canonical = canonicalTop;
    std::free(canonicalTop);
    mkdir((top + "/open").c_str(), 0755);
    chmod((top + "/open").c_str(), 0775);
    writeFile(top + "/program", "#!/bin/sh\n", 0755);
    writeFile(top + "/group-writable", "#!/bin/sh\n", 0775);
    writeFile(top + "/plain", "data", 0644);
    writeFile(top + "/open/program", "#!/bin/sh\n", 0755);
    ASSERT_EQ(symlink((canonical + "/program").c_str(), (top + "/link").c_str()), 0);
    ScratchDirectory temporary;
    writeFile(temporary / "program", "#!/bin/sh\n", 0755);

    struct Case {
        std::string m_path;
        bool_t m_trusted;
    };
    const Case cases[] = {
        {canonical + "/program", 1},
        {canonical + "/link", 0},
        {canonical + "/./program", 0},
        {canonical + "//program", 0},
        {canonical + "/open/../program", 0},
        {getNameOf(canonical) + "/program", 0},
        {canonical + "/group-writable", 0},
        {canonical + "/plain", 0},
        {canonical + "/open/program", 0},
        {canonical, 0},
        {canonical + "/absent", 0},
        {temporary / "program", 0},
        {"", 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_path);
        EXPECT_EQ(vek_isTrustedExecutable(vek::String(entry.m_path.c_str())), entry.m_trusted);
    }
    // A path with a NUL inside is never trusted.
    std::string withNul = canonical + "/program" + std::string(1, '\0') + "x";
    EXPECT_EQ(vek_isTrustedExecutable(vek::String(withNul.c_str(), withNul.size())), 0);
}

}  // namespace test_process_launcher
