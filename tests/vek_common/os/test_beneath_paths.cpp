/*
 * Opens a table of paths below one directory descriptor, first with vek_openBeneathByWalk and then
 * with vek_openBeneath, and checks which file or which error comes back. Each table row holds two
 * outcomes, since the two functions differ on links and on "..". A probe of the openat2 system
 * call decides which outcome vek_openBeneath must meet: the openat2 one where the call works,
 * otherwise the walk's. The comparison goes by device and inode, so a descriptor that leads to the
 * wrong file is noticed even when the open succeeds.
 */
#include "vek_common/os/vek_beneath_paths.h"

#include <gtest/gtest.h>

#include "vek_common/os/vek_test_outside_tools.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <ftw.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_beneath_paths {

namespace {

using vek_test::TemporaryDirectory;

// Tries the raw system call on "/", which exists on any Linux system, so a failure means the call
// itself is unavailable here, for example on an old kernel or under a filter that refuses it.
bool openat2Works()
{
    struct open_how how;
    // openat2 rejects a nonzero mode when no file is created, so fields left uninitialised could
    // make the probe fail on a kernel that has the call.
    std::memset(&how, 0, sizeof(how));
    how.flags = O_PATH | O_CLOEXEC;
    const long descriptor = syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof(how));
    if (descriptor < 0) {
        return false;
    }
    close(static_cast<int>(descriptor));
    return true;
}

// What an open gives: the file it opened (the path below the directory, ""
// for the directory itself), or the error.
struct Outcome {
    const char* m_target;
    int m_error;
};

constexpr Outcome opened(const char* p_target)
{
    return Outcome{p_target, 0};
}

constexpr Outcome failed(int p_error)
{
    return Outcome{nullptr, p_error};
}

// How the open's result differs from the outcome expected; empty when it
// does not. A descriptor must also close on exec.
std::string compare(const Outcome& p_expected, int p_descriptor, int p_error, const TemporaryDirectory& p_base)
{
    // A null target marks an expected failure. The descriptor is closed on every path of this
    // function that receives an open one, so callers must not use it afterwards.
    if (p_expected.m_target == nullptr) {
        if (p_descriptor >= 0) {
            close(p_descriptor);
            return "opened, expected " + std::string(std::strerror(p_expected.m_error));
        }
        return p_error == p_expected.m_error ? std::string()
                                             : "failed with " + std::string(std::strerror(p_error)) + ", expected " +
                                                   std::strerror(p_expected.m_error);
    }
    if (p_descriptor < 0) {
        return "failed with " + std::string(std::strerror(p_error)) + ", expected " + p_expected.m_target;
    }
    struct stat got;
    struct stat wanted;
    // The && order matters: got and wanted are read only after both stat calls have filled them.
    const bool same = fstat(p_descriptor, &got) == 0 && stat((p_base / p_expected.m_target).c_str(), &wanted) == 0 &&
                      got.st_dev == wanted.st_dev && got.st_ino == wanted.st_ino;
    // The flag has to be read before the close below, after which the descriptor number means
    // nothing.
    const bool closesOnExec = (fcntl(p_descriptor, F_GETFD) & FD_CLOEXEC) != 0;
    close(p_descriptor);
    if (!same) {
        return "opened another file than " + std::string(p_expected.m_target);
    }
    return closesOnExec ? std::string() : "opened without close-on-exec";
}

}  // namespace

// Links inside the directory are followed by openat2 and refused by the
// walk; whatever leaves the directory fails both ways, without opening the
// file outside.
TEST(BeneathPathsTest, PathsResolveOnlyBeneathTheDirectory)
{
    TemporaryDirectory base;
    TemporaryDirectory outside;
    ASSERT_EQ(mkdir((base / "dir").c_str(), 0700), 0);
    for (const std::string& name : {base / "file.txt", base / "dir/inner.txt", outside / "victim.txt"}) {
        FILE* file = std::fopen(name.c_str(), "w");
        ASSERT_NE(file, nullptr) << name;
        std::fclose(file);
    }
    // Pairs of link target and link name. "dir/back" points up but stays inside the base, while
    // "up" leaves it. "absolute" names a file inside the base, yet its openat2 outcome is EXDEV
    // because resolution restarts at "/".
    const std::pair<std::string, std::string> links[] = {
        {"file.txt", "alias"},         {"dir", "sub"},           {"../file.txt", "dir/back"},
        {"..", "up"},                  {"loop", "loop"},         {outside / "victim.txt", "out"},
        {outside.path(), "outdir"},    {base / "file.txt", "absolute"},
    };
    for (const auto& link : links) {
        ASSERT_EQ(symlink(link.first.c_str(), (base / link.second).c_str()), 0) << link.second;
    }
    ASSERT_EQ(mkfifo((base / "pipe").c_str(), 0600), 0);

    // Without O_NONBLOCK, opening the pipe for reading would wait for a writer that never comes.
    const int read = O_RDONLY | O_NONBLOCK;
    const int directory = O_PATH | O_DIRECTORY;
    struct Case {
        const char* m_path;
        int m_flags;
        Outcome m_openat2;
        Outcome m_walk;
    };
    // In "dir/../file.txt" the ".." never climbs above the base, so openat2 reaches file.txt,
    // while the walk answers EXDEV for the same path. For "out" the walk stops at the link itself
    // with ELOOP, before its target matters.
    const Case cases[] = {
        {"file.txt", read, opened("file.txt"), opened("file.txt")},
        {"./dir//inner.txt", read, opened("dir/inner.txt"), opened("dir/inner.txt")},
        {"dir/", directory, opened("dir"), opened("dir")},
        {".", directory, opened(""), opened("")},
        // A named pipe opens at once without blocking.
        {"pipe", read, opened("pipe"), opened("pipe")},
        {"alias", read, opened("file.txt"), failed(ELOOP)},
        {"sub/inner.txt", read, opened("dir/inner.txt"), failed(ELOOP)},
        {"sub", directory, opened("dir"), failed(ELOOP)},
        {"dir/back", read, opened("file.txt"), failed(ELOOP)},
        {"dir/../file.txt", read, opened("file.txt"), failed(EXDEV)},
        {"out", read, failed(EXDEV), failed(ELOOP)},
        {"outdir/victim.txt", read, failed(EXDEV), failed(ELOOP)},
        {"outdir", directory, failed(EXDEV), failed(ELOOP)},
        {"up/file.txt", read, failed(EXDEV), failed(ELOOP)},
        {"absolute", read, failed(EXDEV), failed(ELOOP)},
        {"loop", read, failed(ELOOP), failed(ELOOP)},
        {"../file.txt", read, failed(EXDEV), failed(EXDEV)},
        {"dir/../../file.txt", read, failed(EXDEV), failed(EXDEV)},
        {"/tmp", directory, failed(EXDEV), failed(EXDEV)},
        {"missing.txt", read, failed(ENOENT), failed(ENOENT)},
        {"dir/missing/inner.txt", read, failed(ENOENT), failed(ENOENT)},
        {"file.txt/inner.txt", read, failed(ENOTDIR), failed(ENOTDIR)},
        {"", read, failed(ENOENT), failed(ENOENT)},
    };
    const bool haveOpenat2 = openat2Works();
    const int baseDescriptor = open(base.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(baseDescriptor, 0);
    for (const Case& entry : cases) {
        int descriptor = vek_openBeneathByWalk(baseDescriptor, entry.m_path, entry.m_flags);
        // errno is read directly after the open, before another call can change it; compare
        // ignores it when the descriptor is valid.
        EXPECT_EQ(compare(entry.m_walk, descriptor, errno, base), "") << "walk: " << entry.m_path;
        descriptor = vek_openBeneath(baseDescriptor, entry.m_path, entry.m_flags);
        EXPECT_EQ(compare(haveOpenat2 ? entry.m_openat2 : entry.m_walk, descriptor, errno, base), "")
            << "beneath: " << entry.m_path;
    }
    close(baseDescriptor);
}

}  // namespace test_beneath_paths
