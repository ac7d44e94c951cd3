// Ending processes and groups, killing and reaping children, removing a
// virtual session's directory.

#include "vek_common/os/vek_process_termination.h"
#include "vek_common/os/vek_system_root.h"
#include "vek_common/session/vek_session_cleanup.h"
#include "vek_common/text/vek_string.h"
#include "vek_test_temporary_trees.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_process_termination {

namespace {

using Clock = std::chrono::steady_clock;

long getElapsedMilliseconds(Clock::time_point p_start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - p_start).count());
}

// Exit status of a child, 1000 + signal number when a signal ended it, -1
// when it cannot be waited for.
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

bool isStillChild(pid_t p_pid)
{
    siginfo_t info;
    return waitid(P_PID, static_cast<id_t>(p_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// A child that waits for signals; SIGTERM is ignored when asked. With
// p_ownGroup it leads a new process group; with p_member as well it starts a
// second member of the group first and gives back its id.
pid_t startSleeper(bool p_ignoreTerm, bool p_ownGroup = false, pid_t* p_member = nullptr)
{
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        if (p_ignoreTerm) {
            signal(SIGTERM, SIG_IGN);
        }
        pid_t member = 0;
        if (p_ownGroup) {
            setpgid(0, 0);
        }
        if (p_ownGroup && p_member != nullptr) {
            member = fork();
            if (member == 0) {
                for (;;) {
                    pause();
                }
            }
        }
        if (write(ready[1], &member, sizeof(member)) != sizeof(member)) {
            _exit(3);
        }
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    pid_t member = 0;
    ssize_t count = pid > 0 ? read(ready[0], &member, sizeof(member)) : -1;
    close(ready[0]);
    if (count != sizeof(member)) {
        return -1;
    }
    if (p_member != nullptr) {
        *p_member = member;
    }
    return pid;
}

// A process id that no process has right now: a child that already ended.
pid_t getUnusedProcessID()
{
    pid_t pid = fork();
    if (pid == 0) {
        _exit(0);
    }
    waitForExit(pid);
    return pid;
}

// Runs p_body in a child that belongs to the user "nobody" and leads its own
// process group, so that a stray signal to "every process" or to "my group"
// can reach nothing of the test run. The child's exit status comes back.
template <typename Body>
int runAsNobodyInOwnGroup(Body p_body)
{
    struct passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        return -2;
    }
    uid_t user = nobody->pw_uid;
    gid_t group = nobody->pw_gid;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0)) {
            _exit(2);
        }
        _exit(p_body() ? 0 : 1);
    }
    return waitForExit(pid);
}

std::string makeSessionName()
{
    static const char kCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::mt19937 generator(device());
    std::uniform_int_distribution<size_t> pick(0, sizeof(kCharacters) - 2);
    std::string name = "/tmp/vek-vsession-";
    for (int index = 0; index < 6; ++index) {
        name += kCharacters[pick(generator)];
    }
    return name;
}

bool exists(const std::string& p_path)
{
    struct stat status;
    return lstat(p_path.c_str(), &status) == 0;
}

void writeFile(const std::string& p_path, const std::string& p_content)
{
    std::ofstream(p_path, std::ios::binary | std::ios::trunc) << p_content;
}

}  // namespace

// ---------------------------------------------------------------------------
// vek_terminateProcess, vek_isProcessRunning

TEST(TerminateProcessTest, SignalsAnExistingProcessAndReportsMissingOnes)
{
    pid_t sleeper = startSleeper(false);
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(vek_isProcessRunning(static_cast<uint32_t>(sleeper)));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(vek_terminateProcess(static_cast<uint32_t>(sleeper)));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Process " + std::to_string(sleeper) + " terminated successfully"), std::string::npos) << log;
    EXPECT_EQ(waitForExit(sleeper), 1000 + SIGTERM);
    EXPECT_FALSE(vek_isProcessRunning(static_cast<uint32_t>(sleeper)));

    pid_t unused = getUnusedProcessID();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(vek_terminateProcess(static_cast<uint32_t>(unused)));
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Unable to close process " + std::to_string(unused) + " because it doesn't exist"),
              std::string::npos)
        << log;
}

TEST(TerminateProcessTest, IdsThatAreNotOneProcessAreRefused)
{
    if (geteuid() != 0 || getpwnam("nobody") == nullptr) {
        GTEST_SKIP() << "needs root and the user \"nobody\" to try group and broadcast ids harmlessly";
    }
    // 0 would be the caller's group, 0xFFFFFFFF every process, and ids above
    // the largest process id negative group ids.
    int status = runAsNobodyInOwnGroup([]() {
        const uint32_t ids[] = {0u, 0xFFFFFFFFu, 0x80000000u, 0xFFFFFFFEu};
        bool refused = true;
        for (uint32_t id : ids) {
            refused = refused && !vek_terminateProcess(id) && !vek_isProcessRunning(id);
            vek_terminateProcessGroup(id);
        }
        return refused;
    });
    EXPECT_EQ(status, 0);
}

TEST(TerminateProcessTest, ProcessTheCallerMayNotSignalCountsAsRunning)
{
    if (geteuid() != 0 || getpwnam("nobody") == nullptr) {
        GTEST_SKIP() << "needs root and the user \"nobody\" to be a caller without rights over another process";
    }
    pid_t sleeper = startSleeper(false);
    ASSERT_GT(sleeper, 0);
    int status = runAsNobodyInOwnGroup([sleeper]() {
        return vek_isProcessRunning(static_cast<uint32_t>(sleeper)) &&
               !vek_terminateProcess(static_cast<uint32_t>(sleeper));
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(isStillChild(sleeper));
    kill(sleeper, SIGKILL);
    waitForExit(sleeper);
}

// ---------------------------------------------------------------------------
// vek_terminateProcessGroup

TEST(TerminateProcessGroupTest, KillsGroupThatIgnoresTermAfterHalfASecond)
{
    // Orphaned members come back to this process, so their end can be seen.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t member = 0;
    pid_t leader = startSleeper(true, true, &member);
    ASSERT_GT(leader, 0);
    ASSERT_GT(member, 0);
    Clock::time_point start = Clock::now();
    vek_terminateProcessGroup(static_cast<uint32_t>(leader));
    long elapsed = getElapsedMilliseconds(start);
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 3000);
    // The leader has been waited for; the other member was killed too.
    EXPECT_FALSE(isStillChild(leader));
    EXPECT_EQ(waitForExit(member), 1000 + SIGKILL);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST(TerminateProcessGroupTest, GroupThatObeysTermEndsQuickly)
{
    pid_t leader = startSleeper(false, true);
    ASSERT_GT(leader, 0);
    Clock::time_point start = Clock::now();
    vek_terminateProcessGroup(static_cast<uint32_t>(leader));
    EXPECT_LT(getElapsedMilliseconds(start), 400);
    EXPECT_FALSE(isStillChild(leader));
}

TEST(TerminateProcessGroupTest, ProcessThatDoesNotLeadItsGroupIsLeftAlone)
{
    pid_t sleeper = startSleeper(false);
    ASSERT_GT(sleeper, 0);
    vek_terminateProcessGroup(static_cast<uint32_t>(sleeper));
    vek_terminateProcessGroup(0);
    usleep(20000);
    siginfo_t info = {};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(sleeper), &info, WEXITED | WNOHANG | WNOWAIT), 0);
    EXPECT_EQ(info.si_pid, 0) << "the child ended";
    kill(sleeper, SIGKILL);
    waitForExit(sleeper);
}

// ---------------------------------------------------------------------------
// vek_killChildProcesses

TEST(KillChildProcessesTest, KillsAndReapsEveryChild)
{
    pid_t children[] = {startSleeper(false), startSleeper(true), startSleeper(true)};
    for (pid_t child : children) {
        ASSERT_GT(child, 0);
    }
    vek_killChildProcesses();
    for (pid_t child : children) {
        EXPECT_FALSE(isStillChild(child)) << child;
        EXPECT_FALSE(vek_isProcessRunning(static_cast<uint32_t>(child))) << child;
    }
    // With no children left it returns at once.
    Clock::time_point start = Clock::now();
    vek_killChildProcesses();
    EXPECT_LT(getElapsedMilliseconds(start), 10);
}

TEST(KillChildProcessesTest, SignalsOnlyRealChildrenWhateverTheListSays)
{
    // A group leader child whose own child is a grandchild of the test.
    // The list also names this process itself.
    pid_t grandchild = 0;
    pid_t parent = startSleeper(true, true, &grandchild);
    ASSERT_GT(parent, 0);
    pid_t child = startSleeper(true);
    ASSERT_GT(child, 0);

    const vek_test::TemporaryDirectory rootFolder("vek-termination-test");
    ASSERT_TRUE(rootFolder.made());
    const std::string& root = rootFolder.path();
    std::string task = root + "/proc/self/task/" + std::to_string(getpid());
    for (const std::string& part : std::vector<std::string>{"/proc", "/proc/self", "/proc/self/task", task.substr(root.size())}) {
        mkdir((root + part).c_str(), 0755);
    }
    std::string list = "junk -3 0 +5 12a 99999999999999999999 \t" + std::to_string(grandchild) + "\n" +
                       std::to_string(getpid()) + " " + std::to_string(child) + " " + std::string(1, '\0') + "7";
    writeFile(task + "/children", list);
    vek_setSystemRootDirectory(root.c_str());
    vek_killChildProcesses();
    vek_setSystemRootDirectory(nullptr);

    EXPECT_FALSE(isStillChild(child));
    EXPECT_EQ(kill(grandchild, 0), 0) << "a process that is not a child was signalled";
    EXPECT_TRUE(isStillChild(parent));
    kill(-parent, SIGKILL);
    waitForExit(parent);
    if (isStillChild(child)) {
        kill(child, SIGKILL);
        waitForExit(child);
    }
}

// ---------------------------------------------------------------------------
// vek_installChildReaper

TEST(ChildReaperTest, ReapsFinishedChildrenWithoutBreakingBlockingCalls)
{
    // Installed in a child of the test, which owns its own children.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (vek_installChildReaper() != 0) {
            _exit(10);
        }
        struct sigaction installed = {};
        sigaction(SIGCHLD, nullptr, &installed);
        if ((installed.sa_flags & (SA_RESTART | SA_NOCLDSTOP)) != (SA_RESTART | SA_NOCLDSTOP)) {
            _exit(11);
        }
        int channel[2];
        if (pipe(channel) != 0) {
            _exit(12);
        }
        pid_t early = fork();
        if (early == 0) {
            _exit(0);
        }
        pid_t writer = fork();
        if (writer == 0) {
            usleep(200000);
            _exit(write(channel[1], "x", 1) == 1 ? 0 : 1);
        }
        close(channel[1]);
        // SIGCHLD arrives while this read waits: it is restarted, not failed.
        char byte = 0;
        if (read(channel[0], &byte, 1) != 1 || byte != 'x') {
            _exit(13);
        }
        // Both are reaped by the handler: waitid finds no such child. The
        // writer may still be exiting after its write, so this waits up to
        // five seconds (WNOWAIT leaves a child the reaper has yet to take).
        const auto reaped = [](pid_t p_child) {
            siginfo_t info;
            return waitid(P_PID, static_cast<id_t>(p_child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
        };
        for (int i = 0; i < 500; ++i) {
            if (reaped(early) && reaped(writer)) {
                _exit(0);
            }
            usleep(10000);
        }
        _exit(14);
    }
    EXPECT_EQ(waitForExit(pid), 0);
}

// ---------------------------------------------------------------------------
// vek_removeVirtualSessionDirectory, vek_removeDirectoryContents

TEST(SessionCleanupTest, RemovesTheSessionTreeButNothingOutsideIt)
{
    const vek_test::TemporaryDirectory outsideFolder("vek-termination-test");
    ASSERT_TRUE(outsideFolder.made());
    const std::string& outside = outsideFolder.path();
    writeFile(outside + "/kept", "kept");
    mkdir((outside + "/kept-directory").c_str(), 0755);
    writeFile(outside + "/kept-directory/inner", "inner");

    std::string session = makeSessionName();
    ASSERT_EQ(mkdir(session.c_str(), 0700), 0);
    writeFile(session + "/file", "x");
    mkdir((session + "/sub").c_str(), 0755);
    mkdir((session + "/sub/deeper").c_str(), 0700);
    writeFile(session + "/sub/file", "y");
    mkfifo((session + "/sub/fifo").c_str(), 0600);
    symlink((outside + "/kept").c_str(), (session + "/link-to-file").c_str());
    symlink((outside + "/kept-directory").c_str(), (session + "/sub/link-to-directory").c_str());
    for (int index = 0; index < 300; ++index) {
        writeFile(session + "/sub/many-" + std::to_string(index), "z");
    }

    EXPECT_TRUE(vek_removeVirtualSessionDirectory(vek::String(session.c_str())));
    EXPECT_FALSE(exists(session));
    EXPECT_TRUE(exists(outside + "/kept"));
    EXPECT_TRUE(exists(outside + "/kept-directory/inner"));
    // Already gone counts as removed.
    EXPECT_TRUE(vek_removeVirtualSessionDirectory(vek::String(session.c_str())));
}

TEST(SessionCleanupTest, RefusesLookAlikePathsAndSymbolicLinks)
{
    std::string session = makeSessionName();
    std::string suffix = session.substr(session.size() - 6);
    std::vector<std::string> refused = {
        session.substr(0, session.size() - 1),                // five characters
        session + "x",                                        // seven
        "/tmp/vek-vsession-ab-12x",                           // not a letter or digit
        "/tmp/vek-vsession-ab.12x",
        "/tmp/vek-vsession-abc\xc3\xa9",                      // non-ASCII bytes
        "/tmp/VEK-vsession-" + suffix,                        // other prefix
        "/tmp//vek-vsession-" + suffix.substr(1),
        "tmp/vek-vsession-" + suffix + "x",
        "/tmp/vek-vsession-" + suffix.substr(0, 5) + "/",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        bool created = mkdir(path.c_str(), 0700) == 0;
        EXPECT_FALSE(vek_removeVirtualSessionDirectory(vek::String(path.c_str(), path.size())));
        if (created) {
            EXPECT_TRUE(exists(path));
            rmdir(path.c_str());
        }
    }
    // A NUL inside the six characters.
    std::string withNul = session.substr(0, session.size() - 1) + std::string(1, '\0');
    EXPECT_FALSE(vek_removeVirtualSessionDirectory(vek::String(withNul.c_str(), withNul.size())));

    // A symbolic link with a valid name: neither it nor its target's content goes.
    const vek_test::TemporaryDirectory targetFolder("vek-termination-test");
    ASSERT_TRUE(targetFolder.made());
    const std::string& target = targetFolder.path();
    writeFile(target + "/kept", "kept");
    ASSERT_EQ(symlink(target.c_str(), session.c_str()), 0);
    EXPECT_FALSE(vek_removeVirtualSessionDirectory(vek::String(session.c_str())));
    EXPECT_TRUE(exists(session));
    EXPECT_TRUE(exists(target + "/kept"));
    unlink(session.c_str());
}

TEST(SessionCleanupTest, RemovingContentsKeepsTheCallersDescriptor)
{
    const vek_test::TemporaryDirectory directoryFolder("vek-termination-test");
    ASSERT_TRUE(directoryFolder.made());
    const std::string& directory = directoryFolder.path();
    writeFile(directory + "/a", "a");
    mkdir((directory + "/b").c_str(), 0755);
    writeFile(directory + "/b/c", "c");
    int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(vek_removeDirectoryContents(descriptor));
    struct stat status;
    EXPECT_EQ(fstat(descriptor, &status), 0);
    EXPECT_TRUE(exists(directory));
    EXPECT_FALSE(exists(directory + "/a"));
    EXPECT_FALSE(exists(directory + "/b"));
    // An empty directory is fine too; a bad descriptor is not.
    EXPECT_TRUE(vek_removeDirectoryContents(descriptor));
    close(descriptor);
    EXPECT_FALSE(vek_removeDirectoryContents(-1));
    EXPECT_FALSE(vek_removeDirectoryContents(descriptor));
    rmdir(directory.c_str());
}

}  // namespace test_process_termination
