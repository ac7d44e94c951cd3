// The level files and liquid shaders go out through a replacing save: a
// write that fails half-way keeps the file that was there whole, and a
// symbolic link in place of a file is replaced while its target stays as it
// was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/loaders/vek_test_loaders_setup.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "vek_common/os/vek_test_outside_tools.h"

namespace test_demo_file_saving {

using namespace quorvantis::demo;
using vek_test::TemporaryDirectory;

// A level and a liquid shader, the two kinds written without the picture,
// sound or model savers.
const char* const kPaths[] = {"gfx/QRVS0006.GLD", "gfx/Shaders/blob_common.glsl"};

const DemoFile& demoFile(const std::vector<DemoFile>& p_files, const std::string& p_path)
{
    for (const DemoFile& file : p_files) {
        if (file.m_path == p_path) {
            return file;
        }
    }
    ADD_FAILURE() << "no demo file " << p_path;
    return p_files.front();
}

// Writes p_file's bytes to a scratch path: what a good write gives.
std::vector<uint8_t> freshBytes(const DemoFile& p_file, const TemporaryDirectory& p_folder, Lettering& p_lettering)
{
    const std::string scratch = p_folder.file("fresh");
    EXPECT_TRUE(p_file.m_write(scratch, p_lettering));
    const std::vector<uint8_t> bytes = vek_test::readFile(scratch);
    std::remove(scratch.c_str());
    return bytes;
}

class DemoFileSavingTest : public testing::Test {
protected:
    void SetUp() override { addLevelFiles(m_files); }

    vek_test::GraphicsSetup m_setup;
    Lettering m_lettering;
    std::vector<DemoFile> m_files;
};

// The file size limit cuts the write at half the new file: the write fails,
// the previous file keeps every byte and no temporary file stays beside it.
TEST_F(DemoFileSavingTest, AWriteThatFailsHalfWayKeepsTheOldFileWhole)
{
    for (const char* path : kPaths) {
        SCOPED_TRACE(path);
        const DemoFile& file = demoFile(m_files, path);
        TemporaryDirectory folder("vek_demo_saving");
        const size_t size = freshBytes(file, folder, m_lettering).size();
        ASSERT_GT(size, 100u);
        const std::string target = folder.file("target");
        const std::vector<uint8_t> old(size, 0x5A);
        vek_test::writeFile(target, old);

        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit limited = saved;
        limited.rlim_cur = size / 2;
        void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool written = file.m_write(target, m_lettering);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);

        EXPECT_FALSE(written);
        const std::vector<uint8_t> after = vek_test::readFile(target);
        EXPECT_EQ(after.size(), old.size());
        EXPECT_TRUE(after == old);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"target"});
    }
}

TEST_F(DemoFileSavingTest, ASymbolicLinkInPlaceOfTheFileIsReplacedAndItsTargetKept)
{
    for (const char* path : kPaths) {
        SCOPED_TRACE(path);
        const DemoFile& file = demoFile(m_files, path);
        TemporaryDirectory folder("vek_demo_saving");
        TemporaryDirectory outside("vek_demo_outside");
        const std::vector<uint8_t> fresh = freshBytes(file, folder, m_lettering);
        const std::vector<uint8_t> theirs = {'t', 'h', 'e', 'i', 'r', 's'};
        vek_test::writeFile(outside.file("theirs"), theirs);
        const std::string link = folder.file("target");
        ASSERT_EQ(symlink(outside.file("theirs").c_str(), link.c_str()), 0);

        EXPECT_TRUE(file.m_write(link, m_lettering));
        struct stat status;
        ASSERT_EQ(lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_TRUE(vek_test::readFile(link) == fresh);
        EXPECT_TRUE(vek_test::readFile(outside.file("theirs")) == theirs);
    }
}

}  // namespace test_demo_file_saving
