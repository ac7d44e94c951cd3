// The stamp beside the demo data and the runs that follow it, over a small
// set of stand-in files: a fresh folder is written and stamped, a run of the
// same version writes nothing, a file changed by hand is kept and reported
// (the others rewritten when the version changed), --regenerate writes a
// fresh set, a damaged stamp is refused, and a run that fails half-way
// leaves a stamp from which the next run completes without reporting its
// own files as changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/loaders/vek_test_loaders_setup.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_stamp.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_common/os/vek_test_outside_tools.h"

namespace test_demo_data_stamp {

using namespace quorvantis::demo;
using vek_test::TemporaryDirectory;

// SHA-1 of "abc" (FIPS 180-2, appendix A).
const char kAbcDigest[] = "a9993e364706816aba3e25717850c26c9cd0d89d";

// Stand-ins for the generator's files: "abc.txt" always holds "abc", the
// others their path and the set's content; a writer can be made to fail.
class StandInFiles {
public:
    std::vector<DemoFile> files(const std::vector<std::string>& p_paths = {"abc.txt", "sub/one.txt", "two.txt"})
    {
        std::vector<DemoFile> files;
        for (const std::string& path : p_paths) {
            files.push_back(DemoFile{path, [this, path](const std::string& p_file, Lettering&) {
                                         ++m_writes[path];
                                         const std::string text = bytes(path);
                                         return path != m_failing &&
                                                vek_writeFileReplacing(vek::String(p_file.c_str()), text.data(),
                                                                       text.size());
                                     }});
        }
        return files;
    }
    std::string bytes(const std::string& p_path) const { return p_path == "abc.txt" ? "abc" : p_path + m_content; }

    std::string m_content = " first";
    std::string m_failing;
    std::map<std::string, int> m_writes;
};

std::string text(const std::string& p_path)
{
    const std::vector<uint8_t> bytes = vek_test::readFile(p_path);
    return std::string(bytes.begin(), bytes.end());
}

ino_t inode(const std::string& p_path)
{
    struct stat status;
    return stat(p_path.c_str(), &status) == 0 ? status.st_ino : 0;
}

DemoStamp readStamp(const TemporaryDirectory& p_folder)
{
    DemoStamp stamp;
    std::string error;
    EXPECT_TRUE(parseStamp(text(p_folder.file(kStampFile)), stamp, error)) << error;
    return stamp;
}

class DemoDataStampTest : public testing::Test {
protected:
    // One run; false with the error in m_error.
    bool run(const std::vector<DemoFile>& p_files, const std::string& p_version, bool p_regenerate = false)
    {
        m_error.clear();
        return writeDemoFiles(folder().directory(), p_files, p_version, p_regenerate, m_report, m_error);
    }
    std::vector<std::string> keptPaths() const
    {
        std::vector<std::string> paths;
        for (const KeptFile& kept : m_report.m_kept) {
            paths.push_back(kept.m_path + (kept.m_stamped ? " (changed)" : " (not written here)"));
        }
        return paths;
    }

    // A new folder and set.
    void restart()
    {
        m_set = StandInFiles();
        m_folderOwner = std::make_unique<TemporaryDirectory>("vek_demo_stamp");
    }

    vek_test::GraphicsSetup m_setup;  // the font of the lettering
    std::unique_ptr<TemporaryDirectory> m_folderOwner = std::make_unique<TemporaryDirectory>("vek_demo_stamp");
    const TemporaryDirectory& folder() const { return *m_folderOwner; }
    StandInFiles m_set;
    DemoDataReport m_report;
    std::string m_error;
};

TEST_F(DemoDataStampTest, AFreshFolderIsWrittenAndStampedAndARunOfTheSameVersionWritesNothing)
{
    const std::vector<std::string> all = {"abc.txt", "sub/one.txt", "two.txt"};
    ASSERT_TRUE(run(m_set.files(), "1")) << m_error;
    EXPECT_EQ(m_report.m_written, all);
    EXPECT_EQ(text(folder().file("sub/one.txt")), "sub/one.txt first");
    EXPECT_EQ(text(folder().file(kStampFile)),
              std::string("quorvantis_demo_data 1\n") + kAbcDigest + "  abc.txt\n" +
                  bytesDigest("sub/one.txt first", 17) + "  sub/one.txt\n" + bytesDigest("two.txt first", 13) +
                  "  two.txt\n");

    const ino_t stampInode = inode(folder().file(kStampFile));
    ASSERT_TRUE(run(m_set.files(), "1")) << m_error;
    EXPECT_TRUE(m_report.m_written.empty());
    EXPECT_TRUE(m_report.m_kept.empty());
    EXPECT_EQ(m_set.m_writes, (std::map<std::string, int>{{"abc.txt", 1}, {"sub/one.txt", 1}, {"two.txt", 1}}));
    EXPECT_EQ(inode(folder().file(kStampFile)), stampInode);
}

// After a run of version 1 the user edits abc.txt, deletes sub/one.txt and
// puts a three.txt of their own, which the next set adds. The edited file
// and the user's own are kept and reported, the deleted one written again;
// two.txt, untouched, is rewritten only under another version. The stamp
// keeps the generator's digest of the edited file, so that the next run
// reports it again.
TEST_F(DemoDataStampTest, FilesChangedByHandAreKeptAndReportedUnderEitherVersion)
{
    for (const char* version : {"1", "2"}) {
        SCOPED_TRACE(version);
        restart();
        ASSERT_TRUE(run(m_set.files(), "1")) << m_error;
        vek_test::writeFile(folder().file("abc.txt"), {'m', 'i', 'n', 'e'});
        std::remove(folder().file("sub/one.txt").c_str());
        vek_test::writeFile(folder().file("three.txt"), {'o', 'w', 'n'});
        const ino_t twoInode = inode(folder().file("two.txt"));
        m_set.m_content = " second";

        const std::vector<DemoFile> files = m_set.files({"abc.txt", "sub/one.txt", "two.txt", "three.txt"});
        ASSERT_TRUE(run(files, version)) << m_error;
        const bool other = std::string(version) == "2";
        EXPECT_EQ(keptPaths(), (std::vector<std::string>{"abc.txt (changed)", "three.txt (not written here)"}));
        EXPECT_EQ(m_report.m_written, (other ? std::vector<std::string>{"sub/one.txt", "two.txt"}
                                             : std::vector<std::string>{"sub/one.txt"}));
        EXPECT_EQ(text(folder().file("abc.txt")), "mine");
        EXPECT_EQ(text(folder().file("three.txt")), "own");
        EXPECT_EQ(text(folder().file("sub/one.txt")), "sub/one.txt second");
        EXPECT_EQ(text(folder().file("two.txt")), other ? "two.txt second" : "two.txt first");
        EXPECT_EQ(inode(folder().file("two.txt")) == twoInode, !other);
        const DemoStamp stamp = readStamp(folder());
        EXPECT_EQ(stamp.m_version, version);
        EXPECT_EQ(stamp.m_digests.count("three.txt"), 0u);
        EXPECT_EQ(stamp.m_digests.at("abc.txt"), kAbcDigest);

        ASSERT_TRUE(run(files, version)) << m_error;
        EXPECT_EQ(keptPaths(), (std::vector<std::string>{"abc.txt (changed)", "three.txt (not written here)"}));
        EXPECT_TRUE(m_report.m_written.empty());
    }
}

TEST_F(DemoDataStampTest, RegenerateWritesAFreshSet)
{
    ASSERT_TRUE(run(m_set.files(), "1")) << m_error;
    vek_test::writeFile(folder().file("abc.txt"), {'m', 'i', 'n', 'e'});
    ASSERT_TRUE(run(m_set.files(), "1", true)) << m_error;
    EXPECT_EQ(m_report.m_written, (std::vector<std::string>{"abc.txt", "sub/one.txt", "two.txt"}));
    EXPECT_TRUE(m_report.m_kept.empty());
    EXPECT_EQ(text(folder().file("abc.txt")), "abc");
    EXPECT_EQ(readStamp(folder()).m_digests.at("abc.txt"), kAbcDigest);
}

// A folder without a stamp was written before stamps (or by hand): every
// file is written, as the generator always did.
TEST_F(DemoDataStampTest, AFolderWithoutAStampIsWrittenWhole)
{
    vek_test::writeFile(folder().file("two.txt"), {'o', 'l', 'd'});
    ASSERT_TRUE(run(m_set.files(), "1")) << m_error;
    EXPECT_EQ(m_report.m_written.size(), 3u);
    EXPECT_EQ(text(folder().file("two.txt")), "two.txt first");
}

TEST_F(DemoDataStampTest, ADamagedStampIsRefusedAndNothingWritten)
{
    const std::string digest = std::string(kAbcDigest);
    const std::vector<std::string> damaged = {
        "",                                                                       // empty
        "garbage\n",                                                              // no head
        "quorvantis_demo_data \n",                                                // no version
        "quorvantis_demo_data 1",                                                 // cut before the line end
        "quorvantis_demo_data 1\n" + digest.substr(1) + "  abc.txt\n",            // short digest
        "quorvantis_demo_data 1\n" + digest + " abc.txt\n",                       // one space
        "quorvantis_demo_data 1\n" + digest + "  \n",                             // no path
        "quorvantis_demo_data 1\nA9993E364706816ABA3E25717850C26C9CD0D89D  abc.txt\n",  // upper case
        "quorvantis_demo_data 1\n" + digest + "  abc.txt\n" + digest + "  abc.txt\n",   // a path twice
    };
    for (const std::string& stamp : damaged) {
        SCOPED_TRACE(stamp);
        vek_test::writeFile(folder().file(kStampFile), std::vector<uint8_t>(stamp.begin(), stamp.end()));
        vek_test::writeFile(folder().file("abc.txt"), {'m', 'i', 'n', 'e'});
        EXPECT_FALSE(run(m_set.files(), "1"));
        EXPECT_NE(m_error.find(kStampFile), std::string::npos) << m_error;
        EXPECT_NE(m_error.find("--regenerate"), std::string::npos) << m_error;
        EXPECT_TRUE(m_set.m_writes.empty());
        EXPECT_EQ(text(folder().file("abc.txt")), "mine");
    }
}

// The run of version 2 fails at sub/one.txt: abc.txt is already new. The
// stamp it leaves keeps version 1 with abc.txt's new digest, so that the
// next run of version 2 rewrites every file and reports none as changed.
// Without a stamp before, the failed run leaves none.
TEST_F(DemoDataStampTest, ARunThatFailsHalfWayLeavesAStampTheNextRunCompletesFrom)
{
    for (const bool stampedBefore : {true, false}) {
        SCOPED_TRACE(stampedBefore);
        restart();
        if (stampedBefore) {
            ASSERT_TRUE(run(m_set.files(), "1")) << m_error;
        }
        m_set.m_content = " second";
        m_set.m_failing = "sub/one.txt";
        EXPECT_FALSE(run(m_set.files(), "2"));
        EXPECT_NE(m_error.find(folder().file("sub/one.txt")), std::string::npos) << m_error;
        struct stat status;
        ASSERT_EQ(stat(folder().file(kStampFile).c_str(), &status) == 0, stampedBefore);
        if (stampedBefore) {
            EXPECT_EQ(readStamp(folder()).m_version, "1");
        }

        m_set.m_failing.clear();
        ASSERT_TRUE(run(m_set.files(), "2")) << m_error;
        EXPECT_TRUE(m_report.m_kept.empty());
        EXPECT_EQ(m_report.m_written.size(), 3u);
        EXPECT_EQ(text(folder().file("two.txt")), "two.txt second");
        EXPECT_EQ(readStamp(folder()).m_version, "2");
    }
}

}  // namespace test_demo_data_stamp
