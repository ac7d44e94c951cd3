#include "vek_common/os/vek_process.h"
#include "vek_test_temporary_trees.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_process {

namespace {

std::string captured(const std::function<void()>& p_call)
{
    testing::internal::CaptureStdout();
    p_call();
    return testing::internal::GetCapturedStdout();
}

TEST(Process, IdNameAndUser)
{
    EXPECT_EQ(vek_getCurrentProcessID(), static_cast<uint32_t>(getpid()));
    EXPECT_EQ(vek_getCurrentUserID(), static_cast<uint32_t>(geteuid()));
    EXPECT_EQ(vek_isCurrentUserRoot(), geteuid() == 0 ? 1 : 0);

    char original[17] = {};
    ASSERT_EQ(prctl(PR_GET_NAME, original), 0);
    vek::String name("untouched");
    ASSERT_EQ(vek_getCurrentProcessName(name), 1);
    EXPECT_STREQ(name.getData(), original);

    // Names of every length up to the kernel's 15 characters, newline dropped.
    for (const char* renamed : {"v", "vek renamed", "fifteen_chars_x"}) {
        ASSERT_EQ(prctl(PR_SET_NAME, renamed), 0);
        ASSERT_EQ(vek_getCurrentProcessName(name), 1);
        EXPECT_STREQ(name.getData(), renamed);
    }
    prctl(PR_SET_NAME, original);
}

TEST(Process, ProcessDirectory)
{
    char executable[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    ASSERT_GT(length, 0);
    std::string path(executable, static_cast<size_t>(length));
    vek::String directory;
    EXPECT_EQ(captured([&] { EXPECT_EQ(vek_getCurrentProcessDirectory(directory), 1); }), "");
    EXPECT_EQ(std::string(directory.getData()), path.substr(0, path.rfind('/') + 1));
}

TEST(Process, WorkingDirectory)
{
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    const vek_test::TemporaryDirectory folder("vek_cwd");
    ASSERT_TRUE(folder.made());
    const char* pattern = folder.path().c_str();

    vek::String directory;
    ASSERT_EQ(vek_getCurrentWorkingDirectory(directory), 1);
    EXPECT_EQ(std::string(directory.getData()), std::string(saved) + "/");

    EXPECT_EQ(captured([&] { EXPECT_EQ(vek_setCurrentWorkingDirectory(pattern), 1); }), "");
    ASSERT_EQ(vek_getCurrentWorkingDirectory(directory), 1);
    EXPECT_EQ(std::string(directory.getData()), std::string(pattern) + "/");

    // The root keeps a single '/'.
    ASSERT_EQ(vek_setCurrentWorkingDirectory("/"), 1);
    ASSERT_EQ(vek_getCurrentWorkingDirectory(directory), 1);
    EXPECT_STREQ(directory.getData(), "/");

    ASSERT_EQ(vek_setCurrentWorkingDirectory(pattern), 1);
    const vek::String failing[] = {
        vek::String((std::string(pattern) + "/missing").c_str()),
        vek::String(),
        // Cut at the NUL byte this would name the root directory.
        vek::String("/\0tmp", 5),
    };
    for (const vek::String& target : failing) {
        EXPECT_EQ(captured([&] { EXPECT_EQ(vek_setCurrentWorkingDirectory(target), 0); }),
                  "WARN : Unable to set current working directory\n");
        ASSERT_EQ(vek_getCurrentWorkingDirectory(directory), 1);
        EXPECT_EQ(std::string(directory.getData()), std::string(pattern) + "/");
    }

    ASSERT_EQ(chdir(saved), 0);
}

// Runs the lookup in a child with the given environment and effective user
// (when the test runs as root), and returns "<result>:<directory>".
std::string configurationDirectoryIn(const char* p_xdg, const char* p_home, uid_t p_user, bool p_allIds)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return "pipe failed";
    }
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        bool ok = true;
        ok = ok && (p_xdg != nullptr ? setenv("XDG_CONFIG_HOME", p_xdg, 1) : unsetenv("XDG_CONFIG_HOME")) == 0;
        ok = ok && (p_home != nullptr ? setenv("HOME", p_home, 1) : unsetenv("HOME")) == 0;
        if (getuid() == 0) {
            ok = ok && (p_allIds ? setresuid(p_user, p_user, p_user) : seteuid(p_user)) == 0;
        }
        vek::String directory("untouched");
        std::string answer = "setup failed";
        if (ok) {
            answer = std::to_string(vek_getUserConfigurationDirectory(directory)) + ":" + directory.getData();
        }
        ssize_t written = write(channel[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string answer;
    char buffer[256];
    ssize_t count;
    while ((count = read(channel[0], buffer, sizeof(buffer))) > 0) {
        answer.append(buffer, static_cast<size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

TEST(Process, UserConfigurationDirectory)
{
    if (geteuid() == 0) {
        vek::String directory;
        ASSERT_EQ(vek_getUserConfigurationDirectory(directory), 1);
        EXPECT_STREQ(directory.getData(), "/usr/share/");
    }
    // The others are looked up as an ordinary user: root's children switch to
    // "nobody" (the real user, whose home the password database gives, stays).
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    std::string home = entry->pw_dir;

    struct Case {
        const char* m_xdg;
        const char* m_home;
        std::string m_expected;
    };
    const Case cases[] = {
        {"/xdg/config", "/home/u", "1:/xdg/config/"},
        {"/xdg/config/", "/home/u", "1:/xdg/config/"},
        {"", "/home/u", "1:/home/u/.config/"},
        {nullptr, "/home/u", "1:/home/u/.config/"},
        {nullptr, "/home/u/", "1:/home/u/.config/"},
        {nullptr, nullptr, "1:" + home + (home == "/" ? "" : "/") + ".config/"},
        {nullptr, "", "1:" + home + (home == "/" ? "" : "/") + ".config/"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(configurationDirectoryIn(test.m_xdg, test.m_home, user, false), test.m_expected)
            << (test.m_xdg ? test.m_xdg : "unset") << " " << (test.m_home ? test.m_home : "unset");
    }
    // A user without a password entry and no HOME has no directory.
    if (geteuid() == 0) {
        EXPECT_EQ(configurationDirectoryIn(nullptr, nullptr, 54321, true), "0:untouched");
    }
}

TEST(Process, ContextHandleStubs)
{
    int dummy = 0;
    EXPECT_EQ(vek_getThreadContextHandle(), nullptr);
    EXPECT_EQ(vek_openContextHandle(&dummy), nullptr);
    EXPECT_EQ(vek_setThreadContextHandle(&dummy), 0);
    EXPECT_EQ(vek_closeContextHandle(&dummy), 0);
}

}  // namespace

}  // namespace test_process
