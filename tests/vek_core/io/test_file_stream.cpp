/*
 * Drives FileStream and the input, output and combined streams over it against real files in a
 * temporary directory, and checks the outcome with standard library reads. A test opens a stream
 * by path and mode, moves its position with reads, writes and seeks, and compares answers and
 * bytes. Modes 0, 1 and 2 read, write and do both; a closed stream also answers 2, so the mode
 * alone does not tell whether one is open. Written bytes wait in a buffer, so the file is looked
 * at after a flush, a close or a full block.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/io/vek_i_io_stream_file.h"
#include "vek_common/io/vek_i_output_stream_file.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_file_stream.h"
#include "vek_core/io/vek_input_stream_file.h"
#include "vek_core/io/vek_io_stream_file.h"
#include "vek_core/io/vek_output_stream_file.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/io/vek_test_fifo.h"
#include "vek_test_temporary_trees.h"

namespace test_file_stream {

using namespace vek;
using namespace vek_test;

namespace {

// The unit in which the stream hands bytes to the file: after a write of 300000 bytes the file
// holds 262144. Sizes and offsets below are derived from it to land on or across a boundary, so it
// must equal the stream's own block size.
constexpr size_t kBlock = 262144;

// Bytes that differ from block to block and within a block.
std::string patternBytes(size_t p_size, unsigned p_seed = 1)
{
    std::string bytes(p_size, '\0');
    uint32_t state = p_seed;
    for (size_t i = 0; i < p_size; ++i) {
        // Unsigned arithmetic wraps at 2^32 by definition, so a seed gives the same bytes on every
        // run. The low bits of such a generator repeat quickly, hence the shift: the bytes taken
        // repeat only after 16777216 steps, far beyond the files used here.
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string textOf(const String& p_text)
{
    // Built from the stated length, so a NUL inside the text does not cut it short.
    return std::string(p_text.getData(), p_text.getLength());
}

}  // namespace

class FileStreamTest : public testing::Test {
protected:
    FileStreamTest() : m_setup(true)
    {
        // Done in the body, when the members have been constructed and m_folder has its directory.
        m_directory = m_folder.path();
    }

    std::string pathOf(const std::string& p_name) const { return m_directory + "/" + p_name; }

    // The file object closes as the function returns, so the bytes are in the file before a stream
    // opens it. Binary mode keeps them as they are.
    void writeFile(const std::string& p_name, const std::string& p_bytes) const
    {
        std::ofstream file(pathOf(p_name), std::ios::binary);
        file.write(p_bytes.data(), static_cast<std::streamsize>(p_bytes.size()));
    }

    // A file that cannot be opened gives an empty string too, so an empty result alone does not
    // prove that the file is there.
    std::string readFile(const std::string& p_name) const
    {
        std::ifstream file(pathOf(p_name), std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    bool exists(const std::string& p_name) const { return access(pathOf(p_name).c_str(), F_OK) == 0; }

    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_file_stream"};
    std::string m_directory;
};

TEST_F(FileStreamTest, OpenRefusesWhatItCannotOpen)
{
    FileStream stream;
    EXPECT_FALSE(stream.open(String(pathOf("missing").c_str()), 0, 0));
    EXPECT_EQ(stream.getSize(), 0u);
    EXPECT_EQ(stream.getMode(), 2u);
    // An unknown mode touches nothing.
    EXPECT_FALSE(stream.open(String(pathOf("new").c_str()), 3, 1));
    EXPECT_FALSE(exists("new"));
    // A directory has no bytes to read.
    EXPECT_FALSE(stream.open(String(m_directory.c_str()), 0, 0));
    // A NUL inside the path would name another file.
    EXPECT_FALSE(stream.open(String(std::string(pathOf("a") + std::string("\0b", 2))), 1, 1));
    // Mode 1 creates a file that is missing, so a path cut at the NUL would have left "a" behind.
    EXPECT_FALSE(exists("a"));

    writeFile("first", "12345");
    writeFile("second", "abc");
    ASSERT_TRUE(stream.open(String(pathOf("first").c_str()), 0, 0));
    // An open stream refuses another file and keeps the first: the size stays 5 and does not
    // become the 3 of "second".
    EXPECT_FALSE(stream.open(String(pathOf("second").c_str()), 0, 0));
    EXPECT_EQ(stream.getSize(), 5u);
    EXPECT_EQ(stream.getMode(), 0u);

    // Read only: nothing is written.
    EXPECT_EQ(stream.write("x", 1), 0u);
    EXPECT_FALSE(stream.writeString(String("x")));
    // With nothing waiting to be written, a flush succeeds even on a read-only stream.
    EXPECT_TRUE(stream.flush());
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(readFile("first"), "12345");

    // Closed: everything fails, a second close too.
    char buffer[4];
    EXPECT_EQ(stream.getMode(), 2u);
    EXPECT_EQ(stream.getSize(), 0u);
    EXPECT_EQ(stream.getPosition(), 0u);
    EXPECT_EQ(stream.read(buffer, 1), 0u);
    EXPECT_FALSE(stream.seek(0, 0));
    EXPECT_FALSE(stream.flush());
    EXPECT_FALSE(stream.close());
    // And it opens again.
    ASSERT_TRUE(stream.open(String(pathOf("second").c_str()), 0, 0));
    // A size of 0 asks for all that is left, so the buffer must have room for the rest of the
    // file: here 3 bytes go into 4.
    EXPECT_EQ(stream.read(buffer, 0), 3u);
}

TEST_F(FileStreamTest, RelativePathsAndBackslashes)
{
    ASSERT_EQ(mkdir(pathOf("sub").c_str(), 0700), 0);
    writeFile("sub/file.bin", "relative");
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    // The working directory belongs to the whole process. The results are therefore only collected
    // while it is changed, and checked after it is put back: an ASSERT in between could leave the
    // later tests in the wrong directory.
    ASSERT_EQ(chdir(m_directory.c_str()), 0);
    FileStream stream;
    bool opened = stream.open(String("sub\\file.bin"), 0, 0);
    char buffer[16] = {};
    // Read only after a successful open, so a failed one gives a count of 0 and an empty string to
    // compare.
    size_t count = opened ? stream.read(buffer, 0) : 0;
    stream.close();
    EXPECT_EQ(chdir(saved), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(std::string(buffer, count), "relative");
}

TEST_F(FileStreamTest, ReadOnlyThroughBlocks)
{
    // 600000 bytes are two full blocks of 262144 and a last one of 75712, so a boundary and a
    // short end are both met.
    const std::string bytes = patternBytes(600000);
    writeFile("big", bytes);
    FileStream stream;
    ASSERT_TRUE(stream.open(String(pathOf("big").c_str()), 0, 0));
    EXPECT_EQ(stream.getSize(), 600000u);
    std::string all(600000, '\0');
    EXPECT_EQ(stream.read(&all[0], 0), 600000u);
    EXPECT_TRUE(all == bytes);
    EXPECT_EQ(stream.read(&all[0], 0), 0u);
    EXPECT_EQ(stream.getPosition(), 600000u);

    // A read that ends on a block boundary, then reads on from there.
    ASSERT_TRUE(stream.seek(kBlock - 10, 0));
    std::string span(20, '\0');
    // Ends at 262144 exactly, so the next read has to begin with a new block instead of finding
    // bytes left in the old one.
    EXPECT_EQ(stream.read(&span[0], 10), 10u);
    EXPECT_EQ(stream.getPosition(), kBlock);
    EXPECT_EQ(stream.read(&span[10], 10), 10u);
    EXPECT_TRUE(span == bytes.substr(kBlock - 10, 20));
    // A null destination skips, across a block boundary too.
    EXPECT_EQ(stream.read(nullptr, kBlock), kBlock);
    // The two reads ended at 262154; a skip of 262144 leads to 524298. The position moves as it
    // would for bytes that were copied.
    EXPECT_EQ(stream.getPosition(), 2 * kBlock + 10);
    // A target past the end succeeds and is cut back to 600000, while one before the start is
    // refused and leaves the position where it was.
    EXPECT_TRUE(stream.seek(1000000, 0));
    EXPECT_EQ(stream.getPosition(), 600000u);
    EXPECT_FALSE(stream.seek(-1, 0));
    EXPECT_EQ(stream.getPosition(), 600000u);

    // Many reads of every size land on the right bytes.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        // The remainder runs up to 600000, so the end itself can be drawn, where 0 bytes are
        // expected.
        uint64_t at = random() % 600001;
        size_t size = random() % 3 == 0 ? random() % (kBlock + 5000) : random() % 300 + 1;
        ASSERT_TRUE(stream.seek(static_cast<int64_t>(at), 0));
        std::string got(size, '\0');
        size_t count = stream.read(&got[0], size);
        // The rest of the file limits the read: a request for 300 at 599900 gives 100. The
        // difference cannot wrap, because the offset is never above 600000.
        size_t expected = std::min<uint64_t>(size, 600000 - at);
        ASSERT_EQ(count, expected) << at << " " << size;
        ASSERT_TRUE(got.compare(0, count, bytes, at, count) == 0) << at << " " << size;
        ASSERT_EQ(stream.getPosition(), at + count);
    }
    EXPECT_TRUE(stream.close());
}

TEST_F(FileStreamTest, AFileCutShortAfterOpenGivesOnlyItsBytes)
{
    const std::string bytes = patternBytes(600000);
    writeFile("shrinking", bytes);
    FileStream stream;
    ASSERT_TRUE(stream.open(String(pathOf("shrinking").c_str()), 0, 0));
    // The stream was opened on 600000 bytes, so from here on the size it met at the open is larger
    // than the file.
    ASSERT_EQ(truncate(pathOf("shrinking").c_str(), 1000), 0);
    // A filler value makes bytes visible that were stored beyond the reported count.
    std::string all(600000, '\x55');
    size_t count = stream.read(&all[0], 0);
    EXPECT_EQ(count, 1000u);
    EXPECT_TRUE(all.compare(0, 1000, bytes, 0, 1000) == 0);
    // Finds the first byte from index 1000 on that is no longer filler. None means the 599000
    // bytes behind the count were left alone, although the read asked for all the rest.
    EXPECT_EQ(all.find_first_not_of('\x55', 1000), std::string::npos);
    EXPECT_EQ(stream.getPosition(), 1000u);
    EXPECT_TRUE(stream.close());
}

TEST_F(FileStreamTest, WriteOnlyBuffersUntilABlockIsFull)
{
    const std::string bytes = patternBytes(300000);
    FileStream stream;
    ASSERT_TRUE(stream.open(String(pathOf("out").c_str()), 1, 1));
    EXPECT_EQ(stream.getSize(), 0u);
    EXPECT_EQ(stream.write(bytes.data(), 300000), 300000u);
    // One full block has gone to the file and the other 37856 bytes still wait in the stream. Size
    // and position count them already, so they say 300000 before the file does.
    EXPECT_EQ(readFile("out").size(), kBlock);
    EXPECT_EQ(stream.getSize(), 300000u);
    EXPECT_EQ(stream.getPosition(), 300000u);
    // Write only: nothing is read.
    char buffer[4];
    EXPECT_EQ(stream.read(buffer, 1), 0u);
    String text;
    EXPECT_FALSE(stream.readString(text, 1));
    EXPECT_TRUE(stream.close());
    EXPECT_TRUE(readFile("out") == bytes);

    // A seek back writes over earlier bytes.
    ASSERT_TRUE(stream.open(String(pathOf("small").c_str()), 1, 1));
    EXPECT_EQ(stream.write("0123456789", 10), 10u);
    ASSERT_TRUE(stream.seek(5, 0));
    EXPECT_EQ(stream.write("ab", 2), 2u);
    EXPECT_EQ(stream.getPosition(), 7u);
    // Two bytes written at 5 end at 7, inside the 10 already there, so the position moves and the
    // size does not.
    EXPECT_EQ(stream.getSize(), 10u);
    // An empty text and a null source are both turned down, and neither disturbs the bytes checked
    // after the flush.
    EXPECT_FALSE(stream.writeString(String()));
    EXPECT_EQ(stream.write(nullptr, 3), 0u);
    EXPECT_TRUE(stream.flush());
    EXPECT_EQ(readFile("small"), "01234ab789");
    // Origin 2 counts from the end: 10 - 1 = 9, so the Z replaces the last byte and the file keeps
    // its length.
    ASSERT_TRUE(stream.seek(-1, 2));
    EXPECT_TRUE(stream.writeString(String("Z")));
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(readFile("small"), "01234ab78Z");

    // Opening for writing empties the file.
    ASSERT_TRUE(stream.open(String(pathOf("small").c_str()), 1, 0));
    EXPECT_TRUE(stream.close());
    // Mode 1 empties the file even with a truncate argument of 0. In mode 2 that argument decides,
    // as the next test shows.
    EXPECT_EQ(readFile("small"), "");
}

TEST_F(FileStreamTest, ReadWriteKeepsTheRestOfTheFile)
{
    std::string bytes = patternBytes(600000);
    writeFile("rw", bytes);
    FileStream stream;
    ASSERT_TRUE(stream.open(String(pathOf("rw").c_str()), 2, 0));
    EXPECT_EQ(stream.getSize(), 600000u);
    ASSERT_TRUE(stream.seek(100, 0));
    EXPECT_EQ(stream.write("WXYZ", 4), 4u);
    std::string got(kBlock, '\0');
    // Follows the write with no seek between them. It runs from 104 to 262248 and so leaves the
    // first block, whose four changed bytes must not be lost on the way.
    EXPECT_EQ(stream.read(&got[0], kBlock), kBlock);
    EXPECT_TRUE(got.compare(0, kBlock, bytes, 104, kBlock) == 0);
    EXPECT_TRUE(stream.close());
    // The expected bytes change only now. The comparison above starts at 104, just behind the
    // change, and so could still use the original.
    bytes.replace(100, 4, "WXYZ");
    EXPECT_TRUE(readFile("rw") == bytes);

    // Truncated: empty, and stays empty.
    ASSERT_TRUE(stream.open(String(pathOf("rw").c_str()), 2, 1));
    char buffer[4];
    EXPECT_EQ(stream.read(buffer, 4), 0u);
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(readFile("rw"), "");
}

// Random seeks, reads and writes against a model of the file's bytes.
TEST_F(FileStreamTest, ReadWriteMatchesAModel)
{
    // Three full blocks and 777 bytes, 787209 in all. The string stands for what the file should
    // hold, and position for where the stream should be.
    std::string model = patternBytes(3 * kBlock + 777, 3);
    writeFile("model", model);
    FileStream stream;
    ASSERT_TRUE(stream.open(String(pathOf("model").c_str()), 2, 0));
    std::mt19937 random(11);
    uint64_t position = 0;
    for (int step = 0; step < 400; ++step) {
        uint32_t action = random() % 3;
        // About one size in four reaches up to two blocks, the others stay within 500. Adding 1
        // keeps 0 out, which read would take as a request for the rest.
        size_t size = random() % 4 == 0 ? random() % (2 * kBlock) + 1 : random() % 500 + 1;
        if (action == 0) {
            // Targets reach up to 99 bytes past the end, where the seek is cut back: with 787209
            // bytes, 787250 lands on 787209.
            int64_t target = static_cast<int64_t>(random() % (model.size() + 100));
            ASSERT_TRUE(stream.seek(target, 0));
            position = std::min<uint64_t>(target, model.size());
        } else if (action == 1) {
            std::string got(size, '\0');
            size_t count = stream.read(&got[0], size);
            size_t expected = std::min<uint64_t>(size, model.size() - position);
            ASSERT_EQ(count, expected) << step;
            ASSERT_TRUE(got.compare(0, count, model, position, count) == 0) << step;
            position += count;
        } else {
            // A seed of its own for the step, so bytes left over from an earlier write differ from
            // the ones expected here.
            std::string bytes = patternBytes(size, static_cast<unsigned>(step + 100));
            ASSERT_EQ(stream.write(bytes.data(), size), size) << step;
            // Only a write that passes the end makes the file longer: 500 bytes at 787200 end at
            // 787700, which becomes the new size.
            if (position + size > model.size()) {
                model.resize(position + size);
            }
            model.replace(position, size, bytes);
            position += size;
        }
        // Compared after each step, so a failure names the step at which stream and model part.
        ASSERT_EQ(stream.getPosition(), position) << step;
        ASSERT_EQ(stream.getSize(), model.size()) << step;
    }
    EXPECT_TRUE(stream.close());
    EXPECT_TRUE(readFile("model") == model);
}

TEST_F(FileStreamTest, TextThroughFileStreams)
{
    // The three-byte character fills the last 3 bytes of the first block and "bc" with its newline
    // opens the second. The first line is therefore 262147 bytes long and crosses the boundary
    // right behind a character.
    std::string lines = std::string(kBlock - 3, 'a') + "\xE2\x82\xAC" + "bc\nlast";
    writeFile("text", lines);
    IInputStreamFile* input = vek_createObject<IInputStreamFile>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->open(String(pathOf("text").c_str())));
    EXPECT_EQ(input->getSize(), lines.size());
    String line;
    EXPECT_TRUE(input->readLine(line));
    EXPECT_TRUE(textOf(line) == lines.substr(0, kBlock + 3));
    EXPECT_EQ(input->getPosition(), kBlock + 3);
    line.clear();
    // The last line has no newline: readLine answers false but still hands over its text. A caller
    // that stops at false must look at the text first.
    EXPECT_FALSE(input->readLine(line));
    EXPECT_EQ(textOf(line), "last");
    // At the last "a", one byte before the three-byte character. Two characters are then 1 + 3
    // bytes and end exactly at the block boundary.
    ASSERT_TRUE(input->seek(static_cast<int64_t>(kBlock - 4), 0));
    String text;
    EXPECT_TRUE(input->readString(text, 2));
    EXPECT_EQ(textOf(text), "a\xE2\x82\xAC");
    EXPECT_EQ(input->getPosition(), kBlock);
    input->release();

    IIOStreamFile* both = vek_createObject<IIOStreamFile>();
    ASSERT_NE(both, nullptr);
    // The folder in this path does not exist, so the file cannot be created. The combined stream
    // is left closed and can be opened again, unlike the input stream in the next test, which
    // counts as open after a failure.
    EXPECT_FALSE(both->open(String(pathOf("missing/x").c_str()), 1));
    EXPECT_FALSE(both->isOpen());
    ASSERT_TRUE(both->open(String(pathOf("both").c_str()), 1));
    EXPECT_FALSE(both->open(String(pathOf("both").c_str()), 1));
    EXPECT_TRUE(both->writeLine(String("first line")));
    EXPECT_TRUE(both->writeLine(String("second")));
    ASSERT_TRUE(both->seek(0, 0));
    line.clear();
    EXPECT_TRUE(both->readLine(line));
    EXPECT_EQ(textOf(line), "first line\n");
    // One shared position, moved once.
    ASSERT_TRUE(both->seek(-2, 1));
    // The line read ended at 11, so one move of -2 gives 9. A move for the reading half and
    // another for the writing half would give 7.
    EXPECT_EQ(both->getPosition(), 9u);
    EXPECT_TRUE(both->flush());
    both->release();
    EXPECT_EQ(readFile("both"), "first line\nsecond\n");
}

TEST_F(FileStreamTest, StreamsOverAFileStream)
{
    // A failed open keeps the file stream: open, but nothing to read.
    IInputStreamFile* input = vek_createObject<IInputStreamFile>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->isOpen());
    EXPECT_FALSE(input->open(String(pathOf("missing").c_str())));
    EXPECT_TRUE(input->isOpen());
    char buffer[4];
    EXPECT_EQ(input->read(buffer, 1), 0u);
    EXPECT_EQ(input->getSize(), 0u);
    writeFile("there", "abc");
    // An existing file is refused as well: the object still holds the file stream of the failed
    // attempt, and open does not replace it.
    EXPECT_FALSE(input->open(String(pathOf("there").c_str())));
    input->release();

    IOutputStreamFile* output = vek_createObject<IOutputStreamFile>();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->flush());
    ASSERT_TRUE(output->open(String(pathOf("written").c_str())));
    EXPECT_TRUE(output->writeLine(String("line")));
    EXPECT_EQ(output->write("xy", 2), 2u);
    // Five bytes for "line" with its newline and two for "xy".
    EXPECT_EQ(output->getPosition(), 7u);
    EXPECT_TRUE(output->flush());
    EXPECT_EQ(readFile("written"), "line\nxy");
    output->release();

    // A caller that must know the close succeeded keeps the file stream.
    IFileStream* file = vek_createObject<IFileStream>();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->open(String(pathOf("kept").c_str()), 1, 1));
    OutputStreamFile wrapper;
    wrapper.setFileStream(file);
    // The creator's own reference counts as 0, so the 1 is the one taken by the wrapper.
    EXPECT_EQ(file->getReferenceCount(), 1u);
    EXPECT_TRUE(wrapper.writeString(String("data")));
    // Closing the file stream itself gives an answer about the buffered bytes. The wrapper stays
    // attached to it, but its next write fails.
    EXPECT_TRUE(file->close());
    EXPECT_EQ(readFile("kept"), "data");
    EXPECT_FALSE(wrapper.writeString(String("more")));
    file->release();
}

TEST_F(FileStreamTest, FailedWritesAreReported)
{
    // The device /dev/full can be opened but fails writes as a full disk does. Where it is absent
    // or not writable the test has nothing to work with.
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // One object serves all the cases, so a close that answers false must still close the stream
    // and leave no error behind for the next open.
    FileStream stream;
    for (uint32_t mode : {1u, 2u}) {
        ASSERT_TRUE(stream.open(String("/dev/full"), mode, 0)) << mode;
        // Buffered bytes fail when they are handed on.
        EXPECT_EQ(stream.write("0123456789", 10), 10u) << mode;
        EXPECT_FALSE(stream.flush()) << mode;
        // Nothing more is taken, and the close reports the loss.
        EXPECT_EQ(stream.write("x", 1), 0u) << mode;
        EXPECT_FALSE(stream.close()) << mode;
    }
    // A close alone reports bytes that never reached the file.
    ASSERT_TRUE(stream.open(String("/dev/full"), 1, 1));
    EXPECT_TRUE(stream.writeString(String("lost")));
    EXPECT_FALSE(stream.close());

    // A whole block that does not reach the file is not counted.
    const std::string bytes = patternBytes(kBlock + 10);
    ASSERT_TRUE(stream.open(String("/dev/full"), 1, 1));
    // More than a block is handed over, so the failure shows up inside write already. The answer
    // is 0 and leaves out the 10 bytes behind the block too.
    EXPECT_EQ(stream.write(bytes.data(), bytes.size()), 0u);
    EXPECT_FALSE(stream.writeString(String("x")));
    // After the failure a seek is refused as well, and the close still reports the loss.
    EXPECT_FALSE(stream.seek(0, 0));
    EXPECT_FALSE(stream.close());
}

// A named pipe is not streamed in any mode: the open fails at once with a
// log line, without a reader on the other end and with one.
TEST_F(FileStreamTest, NamedPipesAreRefusedAtOnce)
{
    const std::string pipe = pathOf("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        uint32_t m_mode;
        bool_t m_truncate;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {2, 1}};
    size_t opens = 0;
    // Opening a pipe for writing alone normally waits until a reader is there, so the refusal is
    // checked both without a reader and with one.
    for (bool withReader : {false, true}) {
        // O_NONBLOCK lets the reading end open without waiting for a writer, which would otherwise
        // hang the test itself.
        const int reader = withReader ? open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        ASSERT_EQ(reader >= 0, withReader);
        for (const Case& entry : cases) {
            FileStream stream;
            const auto opened =
                callOnFifo(pipe, [&] { return stream.open(String(pipe.c_str()), entry.m_mode, entry.m_truncate); });
            // A call that did not come back and a call that opened the pipe are different
            // failures, so the two are checked apart.
            EXPECT_TRUE(opened.m_returned) << entry.m_mode << " " << entry.m_truncate << " " << withReader;
            EXPECT_FALSE(opened.m_value) << entry.m_mode << " " << entry.m_truncate << " " << withReader;
            EXPECT_EQ(stream.getMode(), 2u);
            ++opens;
        }
        if (reader >= 0) {
            close(reader);
        }
    }
    const std::string log = m_setup.logText();
    const std::string line = "Unable to open " + pipe + ": not a regular file";
    size_t lines = 0;
    // Starts again one character behind each hit, so a line is counted once. Four cases with and
    // without a reader make 8 opens, and the log must hold a line for each.
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, opens);
}

TEST_F(FileStreamTest, ClassIdentities)
{
    struct Case {
        IObject* object;
        const char* name;
        const GUID_t& guid;
    };
    const Case cases[] = {
        {vek_createObject<IFileStream>(), "FileStream", VEK_FILE_STREAM_CLASS_GUID},
        {vek_createObject<IInputStreamFile>(), "InputStreamFile", VEK_INPUT_STREAM_FILE_CLASS_GUID},
        {vek_createObject<IOutputStreamFile>(), "OutputStreamFile", VEK_OUTPUT_STREAM_FILE_CLASS_GUID},
        {vek_createObject<IIOStreamFile>(), "IOStreamFile", VEK_IO_STREAM_FILE_CLASS_GUID},
    };
    // The table owns the created objects: each is released at the end of its round, after its last
    // use.
    for (const Case& test : cases) {
        ASSERT_NE(test.object, nullptr);
        EXPECT_STREQ(test.object->getClassName().getData(), test.name);
        EXPECT_EQ(test.object->getClassGUID(), test.guid);
        EXPECT_TRUE(test.object->findClassGUID(test.guid));
        EXPECT_TRUE(test.object->findClassGUID(VEK_OBJECT_CLASS_GUID));
        // The counter-check: the two yes answers before it would mean little if findClassGUID
        // accepted whatever it is given.
        EXPECT_FALSE(test.object->findClassGUID(VEK_MEMORY_STREAM_CLASS_GUID));
        EXPECT_NE(test.object->queryInterface(test.guid), nullptr);
        // Goes to the class by its name this time, and must arrive at the same class GUID as the
        // object created through the interface.
        IObject* byName = vek_createObjectFromName(String(test.name));
        ASSERT_NE(byName, nullptr) << test.name;
        EXPECT_EQ(byName->getClassGUID(), test.guid);
        byName->release();
        test.object->release();
    }
}

}  // namespace test_file_stream
