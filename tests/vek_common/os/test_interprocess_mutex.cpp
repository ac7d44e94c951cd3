#include "vek_common/os/vek_interprocess_mutex.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_interprocess_mutex {

namespace {

// A lock name private to this process; its files in /tmp are removed after
// each test.
class InterprocessMutex : public testing::Test {
protected:
    std::string name(const std::string& p_suffix)
    {
        std::string text = "vek_test_mutex_" + std::to_string(getpid()) + "_" + p_suffix;
        m_paths.push_back("/tmp/" + text + ".lock");
        return text;
    }

    static std::string pathOf(const std::string& p_name) { return "/tmp/" + p_name + ".lock"; }

    void TearDown() override
    {
        for (const std::string& path : m_paths) {
            if (unlink(path.c_str()) != 0) {
                rmdir(path.c_str());
            }
        }
    }

    std::vector<std::string> m_paths;
};

std::string captured(const std::function<void()>& p_call)
{
    testing::internal::CaptureStdout();
    p_call();
    return testing::internal::GetCapturedStdout();
}

TEST_F(InterprocessMutex, InvalidNamesStayInvalidSilently)
{
    const vek::String names[] = {
        vek::String(), "a/b", "x y", "../etc/passwd", "caf\xc3\xa9", "tab\t", vek::String("nul\0byte", 8),
    };
    for (const vek::String& bad : names) {
        std::string output = captured([&] {
            vek::InterprocessMutex mutex(bad);
            EXPECT_EQ(mutex.isValid(), 0) << bad.getData();
            EXPECT_EQ(mutex.lock(), 0);
            EXPECT_EQ(mutex.tryLock(), 0);
            mutex.unlock();
        });
        EXPECT_EQ(output, "") << bad.getData();
    }
    EXPECT_NE(access("/tmp/nul.lock", F_OK), 0);
}

TEST_F(InterprocessMutex, LockFileAndLockingInOneProcess)
{
    std::string lockName = name("one-process.A_1");
    mode_t savedMask = umask(027);
    vek::InterprocessMutex first(lockName.c_str());
    umask(savedMask);
    ASSERT_EQ(first.isValid(), 1);

    // The file is made with mode 0666 less the file-creation mask.
    struct stat status;
    ASSERT_EQ(lstat(pathOf(lockName).c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // Not recursive; a second object of the same name is another holder.
    vek::InterprocessMutex second(lockName.c_str());
    ASSERT_EQ(second.isValid(), 1);
    EXPECT_EQ(first.lock(), 1);
    EXPECT_EQ(first.lock(), 0);
    EXPECT_EQ(first.tryLock(), 0);
    EXPECT_EQ(second.tryLock(), 0);
    first.unlock();
    first.unlock();
    EXPECT_EQ(second.tryLock(), 1);
    EXPECT_EQ(first.tryLock(), 0);
    second.unlock();

    // Destruction releases the lock.
    {
        vek::InterprocessMutex scoped(lockName.c_str());
        ASSERT_EQ(scoped.lock(), 1);
        EXPECT_EQ(first.tryLock(), 0);
    }
    EXPECT_EQ(first.tryLock(), 1);
}

// A child process holds the lock: this process's tryLock fails until the
// child releases it, and lock() then gets it.
TEST_F(InterprocessMutex, SharedBetweenProcesses)
{
    std::string lockName = name("shared");
    int held[2];
    int release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(held[0]);
        close(release[1]);
        vek::InterprocessMutex mutex(lockName.c_str());
        char signal = mutex.lock() ? 'L' : 'F';
        bool ok = write(held[1], &signal, 1) == 1;
        char go = 0;
        ok = ok && read(release[0], &go, 1) == 1;
        mutex.unlock();
        // The second lock is kept until the process ends: the system releases it.
        ok = ok && mutex.lock();
        signal = 'E';
        ok = ok && write(held[1], &signal, 1) == 1;
        ok = ok && read(release[0], &go, 1) == 1;
        _exit(ok ? 0 : 1);
    }
    close(held[1]);
    close(release[0]);

    char signal = 0;
    ASSERT_EQ(read(held[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'L');
    vek::InterprocessMutex mutex(lockName.c_str());
    ASSERT_EQ(mutex.isValid(), 1);
    EXPECT_EQ(mutex.tryLock(), 0);

    // The child unlocks, locks again and waits; this lock() then blocks until
    // the child ends.
    char go = 'G';
    ASSERT_EQ(write(release[1], &go, 1), 1);
    ASSERT_EQ(read(held[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'E');
    EXPECT_EQ(mutex.tryLock(), 0);
    ASSERT_EQ(write(release[1], &go, 1), 1);
    EXPECT_EQ(mutex.lock(), 1);
    mutex.unlock();

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(held[0]);
    close(release[1]);
}

TEST_F(InterprocessMutex, LinkAtTheLockPathIsRefused)
{
    std::string target = "/tmp/vek_test_mutex_target_" + std::to_string(getpid());
    m_paths.push_back(target);
    std::string dangling = name("dangling");
    std::string linked = name("linked");
    ASSERT_EQ(symlink(target.c_str(), pathOf(dangling).c_str()), 0);

    // A dangling link is not followed to create its target.
    std::string output = captured([&] {
        vek::InterprocessMutex mutex(dangling.c_str());
        EXPECT_EQ(mutex.isValid(), 0);
        EXPECT_EQ(mutex.lock(), 0);
    });
    EXPECT_EQ(output, "WARN : Unable to open interprocess mutex " + pathOf(dangling) + ": " + std::strerror(ELOOP) + "\n");
    EXPECT_NE(access(target.c_str(), F_OK), 0);

    // Nor is a link to an existing file opened.
    FILE* file = std::fopen(target.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ASSERT_EQ(symlink(target.c_str(), pathOf(linked).c_str()), 0);
    output = captured([&] { EXPECT_EQ(vek::InterprocessMutex(linked.c_str()).isValid(), 0); });
    EXPECT_EQ(output, "WARN : Unable to open interprocess mutex " + pathOf(linked) + ": " + std::strerror(ELOOP) + "\n");
}

TEST_F(InterprocessMutex, OnlyRegularFilesServeAsLocks)
{
    std::string directory = name("directory");
    std::string fifo = name("fifo");
    ASSERT_EQ(mkdir(pathOf(directory).c_str(), 0700), 0);
    // Opening a FIFO without O_NONBLOCK would hang here.
    ASSERT_EQ(mkfifo(pathOf(fifo).c_str(), 0600), 0);
    for (const std::string& lockName : {directory, fifo}) {
        vek::InterprocessMutex mutex(lockName.c_str());
        EXPECT_EQ(mutex.isValid(), 0) << lockName;
        EXPECT_EQ(mutex.lock(), 0) << lockName;
    }
}

}  // namespace

}  // namespace test_interprocess_mutex
