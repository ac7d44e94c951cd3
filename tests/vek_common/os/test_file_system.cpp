/*
 * Builds small trees of files, directories and links in temporary directories and runs the file
 * system functions on them: path tests, absolute paths, listing, creating and deleting directories
 * or files, and the list of roots. Expected results come from direct system calls or from the
 * known layout of the tree. Warnings are printed to standard output, so tests that care about them
 * capture that stream and compare the exact text. Several tests pass paths with an embedded NUL
 * byte, where a cut path would name something that exists. Two tests change process-wide settings,
 * the open file limit and the umask, and put them back before they end.
 */
#include "vek_common/os/vek_file_system.h"

#include <gtest/gtest.h>

#include "vek_common/os/vek_test_outside_tools.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_file_system {

namespace {

using vek_test::TemporaryDirectory;

// A failed ASSERT in this helper returns from the helper alone; the test is marked as failed but
// its body goes on.
void writeFile(const std::string& p_path, const std::string& p_contents)
{
    FILE* file = std::fopen(p_path.c_str(), "w");
    ASSERT_NE(file, nullptr) << p_path;
    std::fwrite(p_contents.data(), 1, p_contents.size(), file);
    std::fclose(file);
}

void makeDirectory(const std::string& p_path)
{
    ASSERT_EQ(mkdir(p_path.c_str(), 0755), 0) << p_path;
}

// The target is stored as plain text and need not exist. A relative target is resolved from the
// directory that holds the link, not from the current directory.
void makeLink(const std::string& p_target, const std::string& p_path)
{
    ASSERT_EQ(symlink(p_target.c_str(), p_path.c_str()), 0) << p_path;
}

vek::String str(const std::string& p_text)
{
    // The length is passed on so that a NUL byte inside the path reaches the function under test.
    return vek::String(p_text.data(), p_text.size());
}

// Listing result as path -> record.
std::map<std::string, vek::FileDescription> byPath(const vek::List<vek::FileDescription>& p_files)
{
    std::map<std::string, vek::FileDescription> result;
    for (const vek::FileDescription& file : p_files) {
        // The map would silently merge two records for the same path, so duplicates are reported
        // before the insert.
        EXPECT_EQ(result.count(file.m_path.getData()), 0u) << "listed twice: " << file.m_path.getData();
        result[file.m_path.getData()] = file;
    }
    return result;
}

mode_t modeOf(const std::string& p_path)
{
    struct stat status;
    EXPECT_EQ(stat(p_path.c_str(), &status), 0) << p_path;
    // Drops the file type bits and keeps the permissions together with the set-id and sticky bits.
    return status.st_mode & 07777;
}

// Failure messages of EXPECT checks inside p_call go to the same stream and end up in the returned
// text. Captures cannot be nested.
std::string captureWarnings(const std::function<void()>& p_call)
{
    testing::internal::CaptureStdout();
    p_call();
    return testing::internal::GetCapturedStdout();
}

TEST(FileSystem, PathTests)
{
    TemporaryDirectory dir;
    writeFile(dir / "file", "x");
    makeDirectory(dir / "sub");
    makeLink("file", dir / "fileLink");
    makeLink("sub", dir / "subLink");
    makeLink("missing", dir / "dangling");

    struct Case {
        std::string m_path;
        bool_t m_exists;
        bool_t m_file;
        bool_t m_directory;
    };
    // The tests follow links: "fileLink" counts as a file and "subLink" as a directory, while
    // "dangling" does not exist although the link itself does. The length 9 in the last case
    // covers "file", the NUL and ".bak".
    const Case cases[] = {
        {dir / "file", 1, 1, 0},
        {dir / "sub", 1, 0, 1},
        {dir / "sub/", 1, 0, 1},
        {dir / "fileLink", 1, 1, 0},
        {dir / "subLink", 1, 0, 1},
        {dir / "dangling", 0, 0, 0},
        {dir / "missing", 0, 0, 0},
        {"", 0, 0, 0},
        // A NUL byte would cut the path to an existing file.
        {dir / std::string("file\0.bak", 9), 0, 0, 0},
    };
    for (const Case& test : cases) {
        vek::String path = str(test.m_path);
        EXPECT_EQ(vek_pathExists(path), test.m_exists) << test.m_path;
        EXPECT_EQ(vek_fileExists(path), test.m_file) << test.m_path;
        EXPECT_EQ(vek_directoryExists(path), test.m_directory) << test.m_path;
    }
}

TEST(FileSystem, AbsoluteDirectoryPath)
{
    TemporaryDirectory dir;
    makeDirectory(dir / "sub");
    writeFile(dir / "file", "x");
    makeLink("sub", dir / "link");
    // The temporary directory may itself lie behind a link, so the expected path is resolved
    // first. realpath allocates the result, which has to be freed.
    char* real = realpath(dir.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    std::string resolved = std::string(real) + "/sub/";
    std::free(real);

    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);

    struct Case {
        std::string m_path;
        std::string m_expected;  // empty: fails
    };
    // The result ends in one '/', so the current directory gets a separator unless it is the root.
    // A file is refused like a missing path, since the function is for directories.
    const Case cases[] = {
        {".", std::string(cwd) + (std::string(cwd) == "/" ? "" : "/")},
        {"/", "/"},
        {dir / "sub", resolved},
        {dir / "sub/../sub/./", resolved},
        {dir / "link", resolved},
        {dir / "file", ""},
        {dir / "missing", ""},
        {"", ""},
    };
    for (const Case& test : cases) {
        // On failure the output must keep this text.
        vek::String absolute("untouched");
        bool_t result = vek_getAbsoluteDirectoryPath(str(test.m_path), absolute);
        EXPECT_EQ(result, test.m_expected.empty() ? 0 : 1) << test.m_path;
        EXPECT_STREQ(absolute.getData(), test.m_expected.empty() ? "untouched" : test.m_expected.c_str())
            << test.m_path;
    }
}

TEST(FileSystem, ListingFlatAndRecursive)
{
    TemporaryDirectory dir;
    writeFile(dir / "f", "12345");
    writeFile(dir / ".hidden", "");
    makeDirectory(dir / "d");
    writeFile(dir / "d/g", "abc");
    struct stat fStatus;
    ASSERT_EQ(stat((dir / "f").c_str(), &fStatus), 0);

    // Entries already in the list stay; the directory gets its '/'.
    vek::List<vek::FileDescription> flat;
    vek::FileDescription earlier;
    earlier.m_path = "earlier";
    flat.pushBack(earlier);
    ASSERT_EQ(vek_getFilesInDirectory(str(dir.path()), flat, 0), 1);
    EXPECT_STREQ(flat.front().m_path.getData(), "earlier");
    // Removes the older entry so that byPath and the count below see just what the listing added.
    flat.popFront();
    auto entries = byPath(flat);
    // "d", "f" and ".hidden": hidden files count, while "." and ".." do not appear.
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_EQ(entries.count(dir / "d"), 1u);
    EXPECT_EQ(entries[dir / "d"].m_isDirectory, 1);
    ASSERT_EQ(entries.count(dir / ".hidden"), 1u);
    const vek::FileDescription& f = entries[dir / "f"];
    EXPECT_EQ(f.m_isDirectory, 0);
    EXPECT_EQ(f.m_size, 5);
    EXPECT_EQ(f.m_modificationTime, static_cast<int64_t>(fStatus.st_mtim.tv_sec));
    EXPECT_EQ(f.m_accessTime, static_cast<int64_t>(fStatus.st_atim.tv_sec));
    EXPECT_EQ(f.m_statusChangeTime, static_cast<int64_t>(fStatus.st_ctim.tv_sec));

    // Recursion lists d's contents instead of d; a trailing '/' is kept as is.
    vek::List<vek::FileDescription> deep;
    ASSERT_EQ(vek_getFilesInDirectory(str(dir.path() + "/"), deep, 1), 1);
    entries = byPath(deep);
    // Again three entries, but "d/g" has taken the place of "d".
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.count(dir / "f"), 1u);
    EXPECT_EQ(entries.count(dir / ".hidden"), 1u);
    ASSERT_EQ(entries.count(dir / "d/g"), 1u);
    EXPECT_EQ(entries[dir / "d/g"].m_size, 3);
}

TEST(FileSystem, ListingEmptyMissingAndInvalid)
{
    TemporaryDirectory dir;
    makeDirectory(dir / "empty");
    writeFile(dir / "file", "x");
    vek::List<vek::FileDescription> files;
    EXPECT_EQ(vek_getFilesInDirectory(str(dir / "empty"), files, 1), 1);
    EXPECT_TRUE(files.isEmpty());
    // These failures are reported by the return value alone, without a warning. In the last path
    // the 12 bytes are "empty", a NUL and "/../.."; cut at the NUL it would name the existing
    // empty directory and succeed.
    std::string output = captureWarnings([&] {
        EXPECT_EQ(vek_getFilesInDirectory(str(dir / "missing"), files, 0), 0);
        EXPECT_EQ(vek_getFilesInDirectory(str(dir / "file"), files, 0), 0);
        EXPECT_EQ(vek_getFilesInDirectory(vek::String(), files, 0), 0);
        EXPECT_EQ(vek_getFilesInDirectory(str(dir / std::string("empty\0/../..", 12)), files, 0), 0);
    });
    EXPECT_EQ(output, "");
    EXPECT_TRUE(files.isEmpty());
}

// Links back up the tree would make the listing endless (or exponential);
// each directory is entered once per chain, links elsewhere are followed.
TEST(FileSystem, RecursiveListingEndsOnLinkLoops)
{
    TemporaryDirectory dir;
    makeDirectory(dir / "a");
    makeDirectory(dir / "a/b");
    writeFile(dir / "a/b/leaf", "1");
    // "up" and "self" both lead to "a", and "root" leads to the base. All three are already on the
    // chain base, a, a/b when they are met, so they add nothing.
    makeLink("..", dir / "a/b/up");
    makeLink(".", dir / "a/self");
    makeLink(dir.path(), dir / "a/b/root");
    makeDirectory(dir / "other");
    writeFile(dir / "other/o", "22");
    makeLink("../other", dir / "a/toOther");
    // Each link points at the other, so following either one fails with ELOOP.
    makeLink("loopB", dir / "loopA");
    makeLink("loopA", dir / "loopB");

    vek::List<vek::FileDescription> files;
    ASSERT_EQ(vek_getFilesInDirectory(str(dir.path()), files, 1), 1);
    auto entries = byPath(files);
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        paths.push_back(entry.first);
    }
    // loopA/loopB cannot be examined and are skipped.
    EXPECT_EQ(paths, (std::vector<std::string>{dir / "a/b/leaf", dir / "a/toOther/o", dir / "other/o"}));

    // Without recursion the links are plain entries.
    vek::List<vek::FileDescription> flat;
    ASSERT_EQ(vek_getFilesInDirectory(str(dir / "a"), flat, 0), 1);
    entries = byPath(flat);
    // The entries are "b", "self" and "toOther".
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[dir / "a/self"].m_isDirectory, 1);
}

// A directory reached through two links is listed under both paths.
TEST(FileSystem, RecursiveListingKeepsEveryPathToADirectory)
{
    TemporaryDirectory dir;
    makeDirectory(dir / "shared");
    writeFile(dir / "shared/f", "1");
    makeDirectory(dir / "a");
    makeLink("../shared", dir / "a/one");
    makeLink(dir / "shared", dir / "a/two");

    vek::List<vek::FileDescription> files;
    ASSERT_EQ(vek_getFilesInDirectory(str(dir / "a"), files, 1), 1);
    auto entries = byPath(files);
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        paths.push_back(entry.first);
    }
    // "shared" is on neither chain when it is entered, so both paths stay. Remembering visited
    // directories for the whole listing, instead of per chain, would lose one of them.
    EXPECT_EQ(paths, (std::vector<std::string>{dir / "a/one/f", dir / "a/two/f"}));
}

// Directories that each link twice to the next one double the paths at every
// level: the listing stops at the directory limit instead of walking 2^18
// paths.
TEST(FileSystem, RecursiveListingStopsAtTheDirectoryLimit)
{
    TemporaryDirectory dir;
    // 19 directories make 18 steps with two links each, so d18 has 2^18 = 262144 paths and the
    // whole walk would enter 2^19 - 1 = 524287 directories, well above the limit of 65536.
    const int count = 19;
    for (int i = 0; i < count; ++i) {
        makeDirectory(dir / ("d" + std::to_string(i)));
    }
    // The last directory gets no links, just the file written after the loop.
    for (int i = 0; i + 1 < count; ++i) {
        const std::string next = "../d" + std::to_string(i + 1);
        makeLink(next, dir / ("d" + std::to_string(i) + "/a"));
        makeLink(next, dir / ("d" + std::to_string(i) + "/b"));
    }
    writeFile(dir / ("d" + std::to_string(count - 1) + "/f"), "x");

    vek::List<vek::FileDescription> files;
    // Starts as 1 so that the expected 0 has to come from the call.
    bool_t result = 1;
    const auto start = std::chrono::steady_clock::now();
    std::string output = captureWarnings([&] { result = vek_getFilesInDirectory(str(dir / "d0"), files, 1); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result, 0);
    // '/' binds tighter than '+', so dir / "d0" is joined into a path before the text around it is
    // added.
    EXPECT_EQ(output, "WARN : Unable to list " + dir / "d0" + ", more than 65536 directories\n");
    // A wide bound: it is there to catch a walk that runs far past the limit, not to measure
    // speed.
    EXPECT_LT(seconds, 20.0);
    // What was found before the limit stays.
    EXPECT_FALSE(files.isEmpty());
}

// A deep tree is listed completely, even when the process may hold fewer
// open files than the tree has levels.
TEST(FileSystem, RecursiveListingOfDeepTree)
{
    TemporaryDirectory dir;
    // With 150 levels and a limit of 64 open files, a walk that keeps one descriptor open per
    // level would run out before the bottom.
    const int depth = 150;
    std::string level = dir.path();
    std::vector<std::string> expected;
    for (int i = 0; i < depth; ++i) {
        level += "/n";
        makeDirectory(level);
        writeFile(level + "/f", std::to_string(i));
        expected.push_back(level + "/f");
    }

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit lowered = saved;
    // Lowers the soft limit and leaves the hard one alone, which is what allows an unprivileged
    // process to raise it again.
    lowered.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    vek::List<vek::FileDescription> files;
    bool_t result = vek_getFilesInDirectory(str(dir.path()), files, 1);
    // Restored before the result is checked, since a failed ASSERT leaves the test and later tests
    // would inherit the low limit.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    ASSERT_EQ(result, 1);
    std::vector<std::string> listed;
    for (const vek::FileDescription& file : files) {
        listed.push_back(file.m_path.getData());
    }
    // Compares the order too: the file of a level comes before those of the levels below it.
    EXPECT_EQ(listed, expected);
}

TEST(FileSystem, CreateDirectoryChain)
{
    TemporaryDirectory dir;
    vek::String base = str(dir.path() + "/");
    const vek::DirectoryPermissionTypeEnum permission = vek::VEK_DIRECTORY_PERMISSION_OTHERS_READ;
    // The trailing '/' makes "y" a directory to create, and its missing parent "x" is made on the
    // way, without a warning.
    EXPECT_EQ(captureWarnings([&] { EXPECT_EQ(vek_createDirectoryIfMissing(base, "x/y/", permission), 1); }), "");
    EXPECT_TRUE(vek_directoryExists(str(dir / "x")));
    EXPECT_TRUE(vek_directoryExists(str(dir / "x/y")));
    // Directories that already exist count as success.
    EXPECT_EQ(vek_createDirectoryIfMissing(base, "x/y/", permission), 1);

    // A last component without separator is a file name.
    EXPECT_EQ(vek_createDirectoryIfMissing(base, "p/q", permission), 1);
    EXPECT_TRUE(vek_directoryExists(str(dir / "p")));
    EXPECT_FALSE(vek_pathExists(str(dir / "p/q")));

    // Backslashes separate too.
    EXPECT_EQ(vek_createDirectoryIfMissing(base, "r\\s/t\\", permission), 1);
    EXPECT_TRUE(vek_directoryExists(str(dir / "r/s/t")));

    // Without a separator the base itself is made.
    EXPECT_EQ(vek_createDirectoryIfMissing(str(dir / "alone"), "", permission), 1);
    EXPECT_TRUE(vek_directoryExists(str(dir / "alone")));
}

TEST(FileSystem, CreateDirectoryPermissionSets)
{
    TemporaryDirectory dir;
    // A mask of 0 lets the created modes show unchanged. The mask belongs to the whole process, so
    // the old one is kept for the end of the test.
    mode_t savedMask = umask(0);
    struct Case {
        int m_permission;
        mode_t m_mode;
    };
    // Value 3 adds the sticky bit to 0777, and value 9 yields no permission bits at all. Reading
    // the mode still works then, because stat needs search permission on the parent, not on the
    // directory itself.
    const Case cases[] = {{0, 0700}, {1, 0755}, {2, 0777}, {3, 01777}, {9, 0}};
    for (const Case& test : cases) {
        std::string name = "perm" + std::to_string(test.m_permission);
        EXPECT_EQ(vek_createDirectoryIfMissing(str(dir / name), "",
                                               static_cast<vek::DirectoryPermissionTypeEnum>(test.m_permission)),
                  1);
        EXPECT_EQ(modeOf(dir / name), test.m_mode) << test.m_permission;
    }
    // The process's mask narrows the mode.
    umask(022);
    // Under the mask 022 a mode such as 0777 turns into 0777 & ~022 = 0755.
    EXPECT_EQ(vek_createDirectoryIfMissing(str(dir / "masked"), "", vek::VEK_DIRECTORY_PERMISSION_EVERYONE), 1);
    EXPECT_EQ(modeOf(dir / "masked"), 0755u);
    umask(savedMask);
}

TEST(FileSystem, CreateDirectoryFailures)
{
    TemporaryDirectory dir;
    writeFile(dir / "file", "x");
    vek::String base = str(dir.path() + "/");
    struct Case {
        vek::String m_base;
        vek::String m_relative;
        std::string m_warning;
    };
    // The warning names the component that failed, not the whole path: "file/sub/" already stops
    // at "file". On Linux the numbers are ENOENT (2), EEXIST (17) and EINVAL (22). The last
    // relative path has 7 bytes with a NUL after "b", and the message shows it up to that NUL.
    const Case cases[] = {
        // The base must exist for a chain.
        {str(dir / "missing/"), "a/", "Unable to create directory:" + dir / "missing/a" + " with error:2"},
        // A file in the way is no directory.
        {base, "file/", "Unable to create directory:" + dir / "file" + " with error:17"},
        {base, "file/sub/", "Unable to create directory:" + dir / "file" + " with error:17"},
        {base, str(std::string("ok/b\0c/", 7)), "Unable to create directory:" + dir / "ok/b" + " with error:22"},
    };
    for (const Case& test : cases) {
        std::string output = captureWarnings([&] {
            EXPECT_EQ(vek_createDirectoryIfMissing(test.m_base, test.m_relative, vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY),
                      0);
        });
        EXPECT_EQ(output, "WARN : " + test.m_warning + "\n");
    }
    // Directories made before the failure stay.
    EXPECT_TRUE(vek_directoryExists(str(dir / "ok")));
    // The component with the NUL must not be created under its cut name "b".
    EXPECT_FALSE(vek_pathExists(str(dir / "ok/b")));
}

TEST(FileSystem, DeleteFile)
{
    TemporaryDirectory dir;
    writeFile(dir / "file", "x");
    writeFile(dir / "keep", "x");
    makeDirectory(dir / "empty");
    makeDirectory(dir / "full");
    writeFile(dir / "full/inner", "x");

    EXPECT_EQ(captureWarnings([&] {
                  EXPECT_EQ(vek_deleteFile(str(dir / "file")), 1);
                  // An empty directory can be deleted as well as a file.
                  EXPECT_EQ(vek_deleteFile(str(dir / "empty")), 1);
              }),
              "");
    EXPECT_FALSE(vek_pathExists(str(dir / "file")));
    EXPECT_FALSE(vek_pathExists(str(dir / "empty")));

    // The first path is already gone, the second is a directory that still has an entry, and the
    // third has a NUL after "keep", so cutting it there would delete the wrong file.
    for (const std::string& path : {dir / "file", dir / "full", dir / std::string("keep\0.tmp", 9)}) {
        std::string output = captureWarnings([&] { EXPECT_EQ(vek_deleteFile(str(path)), 0) << path; });
        // c_str() ends the expected text at the NUL, which is how the warning prints the third
        // path.
        EXPECT_EQ(output, "WARN : Unable to delete file:" + std::string(path.c_str()) + "\n");
    }
    // The cut path names a file that must survive.
    EXPECT_TRUE(vek_fileExists(str(dir / "keep")));
    EXPECT_TRUE(vek_fileExists(str(dir / "full/inner")));
}

TEST(FileSystem, FileSystemRoots)
{
    vek::Array<vek::String> roots;
    // The old entries must be gone afterwards: the array is replaced, not appended to, and "/" is
    // the single root.
    roots.pushBack(vek::String("stale"));
    roots.pushBack(vek::String("entries"));
    vek_getFileSystemRoots(roots);
    ASSERT_EQ(roots.getSize(), 1u);
    EXPECT_STREQ(roots.getData()[0].getData(), "/");
}

}  // namespace

}  // namespace test_file_system
