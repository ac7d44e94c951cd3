#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/io/vek_test_fifo.h"
#include "vek_test_temporary_trees.h"

namespace test_deferred_file_paths {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// A directory of its own, removed afterwards. Its path ends with '/'.
class TempDirectory {
public:
    TempDirectory() : m_path(m_folder.directory()) {}

    std::string file(const std::string& p_relative = std::string()) const { return m_path + p_relative; }
    String path(const std::string& p_relative = std::string()) const { return String(file(p_relative).c_str()); }
    bool exists(const std::string& p_relative) const
    {
        struct stat status;
        return lstat(file(p_relative).c_str(), &status) == 0;
    }
    void write(const std::string& p_relative, const std::string& p_text) const
    {
        std::ofstream stream(file(p_relative), std::ios::binary | std::ios::trunc);
        stream << p_text;
    }
    std::string read(const std::string& p_relative) const
    {
        std::ifstream stream(file(p_relative), std::ios::binary);
        std::stringstream contents;
        contents << stream.rdbuf();
        return contents.str();
    }
    // The names in the directory or one below it, sorted.
    std::vector<std::string> entries(const std::string& p_relative = std::string()) const
    {
        std::vector<std::string> names;
        DIR* directory = opendir(file(p_relative).c_str());
        while (dirent* entry = directory != nullptr ? readdir(directory) : nullptr) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.push_back(entry->d_name);
            }
        }
        if (directory != nullptr) {
            closedir(directory);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    vek_test::TemporaryDirectory m_folder{"vek_deferred_paths"};
    std::string m_path;
};

INativeFormatInfo* makeObject(const std::string& p_formatName, const std::string& p_filePath = std::string())
{
    INativeFormatInfo* object = vek_createObject<INativeFormatInfo>();
    object->setFormatName(String(p_formatName.c_str()));
    object->getGUID();
    if (!p_filePath.empty()) {
        object->setFilePath(String(p_filePath.c_str()));
    }
    return object;
}

// Saves an object to p_file with saving deferred files as asked; its own
// file path, when given, makes p_file hold only a reference to it.
bool saveObject(const TempDirectory& p_directory, const std::string& p_file, const std::string& p_formatName,
                const std::string& p_filePath, bool_t p_saveDeferredFiles)
{
    INativeFormatInfo* object = makeObject(p_formatName, p_filePath);
    const bool_t saved = vek_saveToFile(object, p_directory.path(p_file), String(), p_saveDeferredFiles,
                                        p_directory.path());
    object->release();
    return saved != 0;
}

// The format name of the object loaded from p_file, or "<null>".
std::string loadFormatName(const TempDirectory& p_directory, const std::string& p_file)
{
    IObject* loaded = vek_loadFromFile(p_directory.path(p_file), String(), p_directory.path());
    if (loaded == nullptr) {
        return "<null>";
    }
    INativeFormatInfo* info = dynamic_cast<INativeFormatInfo*>(loaded);
    const std::string name = info != nullptr ? info->getFormatName().getData() : "<other>";
    loaded->release();
    return name;
}

std::string leavesLine(const std::string& p_storedPath, const TempDirectory& p_directory,
                       const std::string& p_relative = std::string())
{
    return "Deferred file path " + p_storedPath + " leaves the directory " + p_directory.file(p_relative);
}

// A stream directory beside a directory it must not reach: "link.<ext>"
// names outside/victim.<ext>, "linkdir" is outside itself.
class DeferredFilePathsTest : public testing::Test {
protected:
    DeferredFilePathsTest() : m_setup(true)
    {
        EXPECT_EQ(symlink(m_outside.file().c_str(), m_base.file("linkdir").c_str()), 0);
        for (const char* extension : kEncodings) {
            const std::string victim = std::string("victim.") + extension;
            EXPECT_EQ(symlink(m_outside.file(victim).c_str(), m_base.file(std::string("link.") + extension).c_str()),
                      0);
        }
    }

    CoreSetup m_setup;
    TempDirectory m_base;
    TempDirectory m_outside;
};

}  // namespace

// A member stored through a link out of the directory is not written: the
// save fails and nothing outside changes or appears.
TEST_F(DeferredFilePathsTest, SavesDoNotWriteThroughLinksOutOfTheDirectory)
{
    for (const char* extension : kEncodings) {
        SCOPED_TRACE(extension);
        const std::string ext = extension;
        m_outside.write("victim." + ext, "victim bytes");
        const std::vector<std::string> outsideBefore = m_outside.entries();
        const std::vector<std::string> baseBefore = m_base.entries();
        for (const std::string& stored : {"link." + ext, "linkdir/new." + ext, "linkdir/victim." + ext}) {
            EXPECT_FALSE(saveObject(m_base, "top." + ext, "member", stored, 1)) << stored;
            EXPECT_TRUE(contains(m_setup.logText(), leavesLine(stored, m_base))) << stored;
            EXPECT_EQ(m_outside.read("victim." + ext), "victim bytes") << stored;
            EXPECT_EQ(m_outside.entries(), outsideBefore) << stored;
            EXPECT_EQ(m_base.entries(), baseBefore) << stored;
        }
    }
}

// Loading a stream whose member goes through a link out of the directory
// fails, although the file outside holds a valid object.
TEST_F(DeferredFilePathsTest, LoadsDoNotReadThroughLinksOutOfTheDirectory)
{
    for (const char* extension : kEncodings) {
        SCOPED_TRACE(extension);
        const std::string ext = extension;
        ASSERT_TRUE(saveObject(m_outside, "victim." + ext, "outside", std::string(), 0));
        ASSERT_EQ(loadFormatName(m_outside, "victim." + ext), "outside");
        for (const std::string& stored : {"link." + ext, "linkdir/victim." + ext}) {
            ASSERT_TRUE(saveObject(m_base, "top." + ext, "reference", stored, 0)) << stored;
            EXPECT_EQ(loadFormatName(m_base, "top." + ext), "<null>") << stored;
            EXPECT_TRUE(contains(m_setup.logText(), leavesLine(stored, m_base))) << stored;
        }
    }
}

// Links that stay inside the directory are followed both ways: a save
// through alias.<ext> replaces the file it names (keeping its mode) and
// leaves the link, a member under sub/ lands in dir/.
TEST_F(DeferredFilePathsTest, LinksInsideTheDirectoryAreFollowed)
{
    ASSERT_EQ(mkdir(m_base.file("dir").c_str(), 0700), 0);
    ASSERT_EQ(symlink("dir", m_base.file("sub").c_str()), 0);
    for (const char* extension : kEncodings) {
        SCOPED_TRACE(extension);
        const std::string ext = extension;
        ASSERT_TRUE(saveObject(m_base, "real." + ext, "before", std::string(), 0));
        ASSERT_EQ(chmod(m_base.file("real." + ext).c_str(), 0640), 0);
        ASSERT_EQ(symlink(("real." + ext).c_str(), m_base.file("alias." + ext).c_str()), 0);

        ASSERT_TRUE(saveObject(m_base, "top." + ext, "after", "alias." + ext, 1));
        struct stat status;
        ASSERT_EQ(lstat(m_base.file("alias." + ext).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        ASSERT_EQ(stat(m_base.file("real." + ext).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(loadFormatName(m_base, "real." + ext), "after");
        EXPECT_EQ(loadFormatName(m_base, "top." + ext), "after");

        ASSERT_TRUE(saveObject(m_base, "second." + ext, "child", "sub/child." + ext, 1));
        EXPECT_TRUE(m_base.exists("dir/child." + ext));
        EXPECT_EQ(loadFormatName(m_base, "second." + ext), "child");
    }
    // No temporary file is left behind.
    for (const std::string& folder : {std::string(), std::string("dir")}) {
        for (const std::string& name : m_base.entries(folder)) {
            EXPECT_FALSE(contains(name, ".tmp")) << name;
        }
    }
}

// Each file's members resolve beneath the directory of that file: a member
// of dir/mid.<ext> may not reach the outer directory, even through a link
// that stays inside the outer one.
TEST_F(DeferredFilePathsTest, NestedFilesStayBeneathTheirOwnDirectory)
{
    ASSERT_EQ(mkdir(m_base.file("dir").c_str(), 0700), 0);
    ASSERT_EQ(symlink("dir", m_base.file("sub").c_str()), 0);
    for (const char* extension : kEncodings) {
        SCOPED_TRACE(extension);
        const std::string ext = extension;
        ASSERT_TRUE(saveObject(m_base, "dir/leaf." + ext, "leaf", std::string(), 0));
        ASSERT_TRUE(saveObject(m_base, "outer." + ext, "outer", std::string(), 0));
        ASSERT_EQ(symlink(("../outer." + ext).c_str(), m_base.file("dir/up." + ext).c_str()), 0);

        ASSERT_TRUE(saveObject(m_base, "dir/mid." + ext, "reference", "leaf." + ext, 0));
        ASSERT_TRUE(saveObject(m_base, "top." + ext, "reference", "sub/mid." + ext, 0));
        EXPECT_EQ(loadFormatName(m_base, "top." + ext), "leaf");

        ASSERT_TRUE(saveObject(m_base, "dir/mid." + ext, "reference", "up." + ext, 0));
        EXPECT_EQ(loadFormatName(m_base, "top." + ext), "<null>");
        EXPECT_TRUE(contains(m_setup.logText(), leavesLine("up." + ext, m_base, "sub/")));
    }
}

// A named pipe as a member fails at once with a log line, on loading and
// on saving, instead of waiting for a writer or a reader.
TEST_F(DeferredFilePathsTest, NamedPipesAsMembersFailAtOnce)
{
    for (const char* extension : kEncodings) {
        SCOPED_TRACE(extension);
        const std::string ext = extension;
        const std::string pipe = "pipe." + ext;
        ASSERT_EQ(mkfifo(m_base.file(pipe).c_str(), 0600), 0);
        ASSERT_TRUE(saveObject(m_base, "top." + ext, "reference", pipe, 0));
        const auto loaded = callOnFifo(m_base.file(pipe), [&] { return loadFormatName(m_base, "top." + ext); });
        EXPECT_TRUE(loaded.m_returned);
        EXPECT_EQ(loaded.m_value, "<null>");
        EXPECT_TRUE(contains(m_setup.logText(), "Unable to open file: " + m_base.file(pipe) + " for reading"));

        const auto saved =
            callOnFifo(m_base.file(pipe), [&] { return saveObject(m_base, "top." + ext, "member", pipe, 1); });
        EXPECT_TRUE(saved.m_returned);
        EXPECT_FALSE(saved.m_value);
        EXPECT_TRUE(contains(m_setup.logText(), "Unable to open file: " + m_base.file(pipe) + " for writing"));
        struct stat status;
        ASSERT_EQ(lstat(m_base.file(pipe).c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
    }
}

}  // namespace test_deferred_file_paths
