/*
 * Runs MemoryStream and the streams built over it on counted byte arrays, and checks bytes,
 * positions, answers and reference counts. A stream holds a reference to its array while open and
 * gives it up on close. The caller keeps its own, which counts as 0, and ends it with release().
 * Input and output streams pass their calls to a memory stream they hold. Combined streams pair an
 * input half with an output half, over one shared position in the memory case and two separate
 * ones when joined. The death tests run misuse in child processes that must end in an assertion.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_i_io_stream_join.h"
#include "vek_common/io/vek_i_io_stream_memory.h"
#include "vek_common/io/vek_i_memory_stream.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_input_stream.h"
#include "vek_core/io/vek_input_stream_memory.h"
#include "vek_core/io/vek_io_stream.h"
#include "vek_core/io/vek_io_stream_join.h"
#include "vek_core/io/vek_io_stream_memory.h"
#include "vek_core/io/vek_memory_stream.h"
#include "vek_core/io/vek_output_stream.h"
#include "vek_core/io/vek_output_stream_memory.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_memory_stream {

using namespace vek;
using namespace vek_test;

namespace {

typedef Array<unsigned char> Bytes;

// A counted array holding the bytes of p_text; the caller releases it.
Bytes* makeBytes(const std::string& p_text)
{
    Bytes* bytes = new Bytes();
    // The size is passed along, so NUL bytes inside the text reach the array.
    bytes->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return bytes;
}

std::string textOf(Bytes* p_bytes)
{
    // Built from pointer and size, because the array has no closing NUL to stop at.
    return std::string(reinterpret_cast<const char*>(p_bytes->getData()), p_bytes->getSize());
}

std::string textOf(const String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

}  // namespace

class MemoryStreamTest : public testing::Test {
protected:
    MemoryStreamTest() : m_setup(true) {}

    CoreSetup m_setup;
};

TEST_F(MemoryStreamTest, OpenReadAndClose)
{
    Bytes* bytes = makeBytes("0123456789");
    MemoryStream stream;
    EXPECT_EQ(stream.getMode(), 2u);
    // A null array is refused with an answer and leaves the stream ready for the open that
    // follows.
    EXPECT_FALSE(stream.open(nullptr, 0));
    ASSERT_TRUE(stream.open(bytes, 0));
    EXPECT_EQ(bytes->getReferenceCount(), 1u);
    // A second open changes nothing.
    Bytes* other = makeBytes("x");
    // The refused open takes no reference: the count of the second array stays 0, so the release
    // below is its last. The mode stays 0 and does not become the requested 2.
    EXPECT_FALSE(stream.open(other, 2));
    EXPECT_EQ(stream.getMode(), 0u);
    EXPECT_EQ(other->getReferenceCount(), 0u);
    other->release();

    char buffer[16] = {};
    EXPECT_EQ(stream.read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "01");
    // A null destination skips.
    EXPECT_EQ(stream.read(nullptr, 2), 2u);
    EXPECT_EQ(stream.getPosition(), 4u);
    // A size of 0 takes the rest.
    EXPECT_EQ(stream.read(buffer, 0), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(stream.getPosition(), 10u);
    // At the end a request for the rest and a request for 5 bytes give the same 0, so a 0 does not
    // mean an error.
    EXPECT_EQ(stream.read(buffer, 0), 0u);
    EXPECT_EQ(stream.read(buffer, 5), 0u);
    // Read only: no writes.
    EXPECT_EQ(stream.write("ab", 2), 0u);
    EXPECT_FALSE(stream.writeString(String("ab")));

    // Gives up the stream's reference and leaves the array to the caller, who opens it again
    // further down.
    stream.close();
    EXPECT_EQ(bytes->getReferenceCount(), 0u);
    EXPECT_EQ(stream.getMode(), 2u);
    EXPECT_EQ(stream.getPosition(), 0u);
    EXPECT_EQ(stream.read(buffer, 1), 0u);
    EXPECT_FALSE(stream.seek(0, 0));
    // Closed streams open again; write-only ones do not read.
    ASSERT_TRUE(stream.open(bytes, 1));
    EXPECT_EQ(stream.read(buffer, 1), 0u);
    String text;
    EXPECT_FALSE(stream.readString(text, 0));
    stream.close();
    // Opening for writing leaves an array's bytes in place, unlike the file stream, where mode 1
    // empties the file.
    EXPECT_EQ(textOf(bytes), "0123456789");
    bytes->release();
}

TEST_F(MemoryStreamTest, ReadsCopeWithAnArrayShrunkByItsOwner)
{
    Bytes* bytes = makeBytes("0123456789");
    MemoryStream stream;
    ASSERT_TRUE(stream.open(bytes, 2));
    ASSERT_TRUE(stream.seek(8, 0));
    // The owner shortens the array while the stream stands at 8, so the position is now beyond the
    // data.
    bytes->resize(4);
    char buffer[4];
    // The rest must not be worked out as 4 - 8 in unsigned numbers, which would wrap to a huge
    // count. A position past the end has nothing left.
    EXPECT_EQ(stream.read(buffer, 0), 0u);
    String text;
    EXPECT_FALSE(stream.readString(text, 0));
    // No write leaves a gap of unknown bytes before the position.
    EXPECT_EQ(stream.write("x", 1), 0u);
    EXPECT_EQ(bytes->getSize(), 4u);
    // A seek by 0 from the current position is enough to recover: 8 is cut back to the new end at
    // 4.
    EXPECT_TRUE(stream.seek(0, 1));
    EXPECT_EQ(stream.getPosition(), 4u);
    stream.close();
    bytes->release();
}

TEST_F(MemoryStreamTest, WritesGrowTheArrayOrStopAtExternalStorage)
{
    Bytes* bytes = new Bytes();
    IOutputStreamMemory* output = vek_createObject<IOutputStreamMemory>();
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(output->open(bytes));
    EXPECT_EQ(output->write("abcde", 5), 5u);
    EXPECT_EQ(bytes->getSize(), 5u);
    EXPECT_EQ(output->getPosition(), 5u);
    ASSERT_TRUE(output->seek(2, 0));
    // Five bytes from position 2 end at 7: "cde" is written over and the array grows from 5 to 7.
    EXPECT_EQ(output->write("12345", 5), 5u);
    EXPECT_EQ(textOf(bytes), "ab12345");
    // A null source, a size of 0 and an empty text write nothing. writeLine with an empty text
    // does not even write its newline, as the final bytes show.
    EXPECT_EQ(output->write(nullptr, 3), 0u);
    EXPECT_EQ(output->write("x", 0), 0u);
    EXPECT_FALSE(output->writeString(String()));
    EXPECT_FALSE(output->writeLine(String()));
    EXPECT_TRUE(output->writeLine(String("L")));
    EXPECT_TRUE(output->flush());
    EXPECT_EQ(textOf(bytes), "ab12345L\n");
    output->release();
    // The array outlives the stream with what was written.
    EXPECT_EQ(bytes->getReferenceCount(), 0u);
    bytes->release();

    unsigned char storage[4] = {'.', '.', '.', '.'};
    Bytes external;
    external.attachExternal(storage, 4);
    // An extra reference for an array that lives on the stack, so a release by the stream is not
    // its last.
    external.addRef();
    MemoryStream stream;
    ASSERT_TRUE(stream.open(&external, 1));
    // Attached storage cannot grow, so the write stops at its end and the count tells the caller
    // that 4 of 6 bytes were taken.
    EXPECT_EQ(stream.write("123456", 6), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(storage), 4), "1234");
    EXPECT_EQ(stream.getPosition(), 4u);
    // A text that does not fit whole is not reported as written.
    ASSERT_TRUE(stream.seek(2, 0));
    EXPECT_FALSE(stream.writeString(String("xyz")));
    // The part that fits is stored all the same: from position 2 there is room for "xy", although
    // the call answered false.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(storage), 4), "12xy");
    ASSERT_TRUE(stream.seek(0, 0));
    EXPECT_TRUE(stream.writeString(String("ab")));
    stream.close();
}

TEST_F(MemoryStreamTest, SeekStaysWithinTheData)
{
    // Origins 0, 1 and 2 count from the start, the current position and the end: from the end, -3
    // gives 10 - 3 = 7. A result past the end is cut to 10 and one before the start is refused. An
    // unknown origin such as 7 succeeds without moving. The extreme offsets check that adding them
    // to 5 does not overflow.
    struct Case {
        uint64_t start;
        int64_t offset;
        uint32_t origin;
        bool result;
        uint64_t position;
    };
    const Case cases[] = {
        {0, 4, 0, true, 4},           {0, 100, 0, true, 10},      {3, 0, 2, true, 10},
        {5, -3, 1, true, 2},          {5, -5, 1, true, 0},        {5, 4, 1, true, 9},
        {5, 6, 1, true, 10},          {5, -3, 2, true, 7},        {5, 1, 2, true, 10},
        {5, 3, 7, true, 5},           {5, INT64_MAX, 1, true, 10}, {5, -1, 0, false, 5},
        {5, -6, 1, false, 5},         {5, -11, 2, false, 5},      {5, INT64_MIN, 1, false, 5},
    };
    Bytes* bytes = makeBytes("0123456789");
    MemoryStream stream;
    ASSERT_TRUE(stream.open(bytes, 0));
    for (const Case& test : cases) {
        // Sets the position anew for each case, so no case depends on where the one before it
        // ended.
        ASSERT_TRUE(stream.seek(static_cast<int64_t>(test.start), 0));
        EXPECT_EQ(stream.seek(test.offset, test.origin) != 0, test.result)
            << test.start << " " << test.offset << " " << test.origin;
        // Checked after refusals too: the position must then still be the start value.
        EXPECT_EQ(stream.getPosition(), test.position) << test.start << " " << test.offset << " " << test.origin;
    }
    stream.close();
    bytes->release();
}

TEST_F(MemoryStreamTest, ReadStringTakesWholeCharacters)
{
    // The count is in characters and the position in bytes: one character of "\xC3\xA9z" moves the
    // position to 2, and two characters of 3 and 4 bytes move it to 7. A count of 0 takes all, and
    // a count larger than the text still succeeds.
    struct Case {
        const char* data;
        size_t count;
        const char* text;
        uint64_t position;
    };
    const Case cases[] = {
        {"\xC3\xA9z", 1, "\xC3\xA9", 2},
        {"\xC3\xA9z", 0, "\xC3\xA9z", 3},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80!", 2, "\xE2\x82\xAC\xF0\x9F\x98\x80", 7},
        {"ab", 5, "ab", 2},
        // Stray continuation and invalid bytes count as characters of their own.
        {"\x80\xFF" "a", 2, "\x80\xFF", 2},
        // A character cut short by the end of the data ends with it.
        {"a\xE2\x82", 2, "a\xE2\x82", 3},
    };
    for (const Case& test : cases) {
        Bytes* bytes = makeBytes(test.data);
        MemoryStream stream;
        ASSERT_TRUE(stream.open(bytes, 0));
        // Starts with a "<" to show that readString appends to the text it is given and does not
        // replace it.
        String text("<");
        EXPECT_TRUE(stream.readString(text, test.count)) << test.data;
        EXPECT_EQ(textOf(text), std::string("<") + test.text) << test.data;
        EXPECT_EQ(stream.getPosition(), test.position) << test.data;
        stream.close();
        bytes->release();
    }

    // NUL bytes are part of the text.
    Bytes* bytes = makeBytes(std::string("a\0b", 3));
    MemoryStream stream;
    ASSERT_TRUE(stream.open(bytes, 0));
    String text;
    EXPECT_TRUE(stream.readString(text, 0));
    EXPECT_EQ(textOf(text), std::string("a\0b", 3));
    // With the data used up nothing can be read, and only then is the answer false.
    EXPECT_FALSE(stream.readString(text, 0));
    stream.close();
    bytes->release();
}

TEST_F(MemoryStreamTest, ReadLineAppendsLinesWithTheirNewLine)
{
    Bytes* bytes = makeBytes("ab\ncd");
    IInputStreamMemory* input = vek_createObject<IInputStreamMemory>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->open(bytes));
    String line;
    EXPECT_TRUE(input->readLine(line));
    EXPECT_EQ(textOf(line), "ab\n");
    EXPECT_EQ(input->getPosition(), 3u);
    line.clear();
    // False says that no newline was found, not that nothing was read: "cd" has been appended. The
    // next call stands at the end and adds nothing.
    EXPECT_FALSE(input->readLine(line));
    EXPECT_EQ(textOf(line), "cd");
    EXPECT_FALSE(input->readLine(line));
    EXPECT_EQ(textOf(line), "cd");
    input->release();
    bytes->release();

    // The text before stays in front of the line. The position is in bytes and stops right behind
    // the newline: 2 + 3 + 1 = 6 in the third case. The last case has no newline, so all 3 bytes
    // are taken and the answer is false.
    struct Case {
        const char* data;
        const char* before;
        const char* after;
        bool result;
        uint64_t position;
    };
    const Case cases[] = {
        {"b\n", "a", "ab\n", true, 2},
        {"\nxyz", "", "\n", true, 1},
        {"\xC3\xA9\xE2\x82\xAC\n\xF0\x9F\x98\x80", "", "\xC3\xA9\xE2\x82\xAC\n", true, 6},
        {"\x80\x80\x80", "", "\x80\x80\x80", false, 3},
    };
    for (const Case& test : cases) {
        Bytes* data = makeBytes(test.data);
        InputStreamMemory stream;
        ASSERT_TRUE(stream.open(data));
        String text(test.before);
        EXPECT_EQ(stream.readLine(text) != 0, test.result) << test.data;
        EXPECT_EQ(textOf(text), test.after) << test.data;
        EXPECT_EQ(stream.getPosition(), test.position) << test.data;
        // Gives up the test's reference only; the stream is still open and holds its own.
        data->release();
    }

    // Long lines of mixed characters come back whole, each followed by the next.
    std::string first, second;
    // Characters of different widths make byte and character counts differ: the first line has 234
    // characters of three bytes and 466 of one, 1168 bytes for 700 characters.
    for (int i = 0; i < 700; ++i) {
        first += (i % 3 == 0) ? "\xE2\x82\xAC" : "x";
        second += (i % 5 == 0) ? "\xC3\xA9" : "y";
    }
    Bytes* lines = makeBytes(first + "\n" + second + "\n");
    InputStreamMemory stream;
    ASSERT_TRUE(stream.open(lines));
    String text;
    EXPECT_TRUE(stream.readLine(text));
    EXPECT_EQ(textOf(text), first + "\n");
    // 1169 here, the line and its newline. However far the stream looks ahead for the newline, its
    // position must not pass it, or the second line would lose its beginning.
    EXPECT_EQ(stream.getPosition(), first.size() + 1);
    text.clear();
    EXPECT_TRUE(stream.readLine(text));
    EXPECT_EQ(textOf(text), second + "\n");
    lines->release();
}

TEST_F(MemoryStreamTest, InputAndOutputStreamsKeepTheirMemoryStream)
{
    IInputStreamMemory* input = vek_createObject<IInputStreamMemory>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->isOpen());
    EXPECT_EQ(input->read(nullptr, 1), 0u);
    // A failed open keeps the memory stream: open, but nothing to read.
    EXPECT_FALSE(input->open(nullptr));
    EXPECT_TRUE(input->isOpen());
    char buffer[4];
    EXPECT_EQ(input->read(buffer, 1), 0u);
    Bytes* bytes = makeBytes("abcd");
    // The memory stream of the failed attempt is still held, so a valid array is refused too, and
    // no reference to it is taken.
    EXPECT_FALSE(input->open(bytes));
    EXPECT_EQ(bytes->getReferenceCount(), 0u);

    // setMemoryStream replaces the memory stream and gives up the old one.
    IMemoryStream* memory = vek_createObject<IMemoryStream>();
    ASSERT_NE(memory, nullptr);
    ASSERT_TRUE(memory->open(bytes, 0));
    input->setMemoryStream(memory);
    // Passing the memory stream in adds a reference and takes none over, so the test still has its
    // own to release.
    EXPECT_EQ(memory->getReferenceCount(), 1u);
    EXPECT_EQ(input->read(buffer, 2), 2u);
    // The input stream has no position of its own; its reads move the memory stream underneath.
    EXPECT_EQ(memory->getPosition(), 2u);
    IMemoryStream* second = vek_createObject<IMemoryStream>();
    input->setMemoryStream(second);
    EXPECT_EQ(memory->getReferenceCount(), 0u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // The last reference to a memory stream that is still open on the array. The count of 0
    // checked at the end shows that its hold on the array went with it.
    memory->release();
    second->release();
    input->release();

    IOutputStreamMemory* output = vek_createObject<IOutputStreamMemory>();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->flush());
    ASSERT_TRUE(output->open(bytes));
    EXPECT_FALSE(output->open(bytes));
    EXPECT_EQ(output->write("XY", 2), 2u);
    // The output starts at position 0 over the bytes already there, so only the first two change.
    EXPECT_EQ(textOf(bytes), "XYcd");
    output->release();
    EXPECT_EQ(bytes->getReferenceCount(), 0u);
    bytes->release();
}

TEST_F(MemoryStreamTest, IOStreamMemorySharesOnePosition)
{
    Bytes* bytes = new Bytes();
    IIOStreamMemory* stream = vek_createObject<IIOStreamMemory>();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->open(nullptr));
    // Unlike the single input stream above, the combined one keeps nothing after a failed open,
    // which is why the open that follows can succeed.
    EXPECT_EQ(stream->getInputStream(), nullptr);
    EXPECT_FALSE(stream->isOpen());
    ASSERT_TRUE(stream->open(bytes));
    EXPECT_FALSE(stream->open(bytes));
    EXPECT_TRUE(stream->isOpen());
    EXPECT_EQ(stream->write("1234", 4), 4u);
    char buffer[8] = {};
    // The write left the shared position at the end, so reading gives nothing until a seek goes
    // back.
    EXPECT_EQ(stream->read(buffer, 4), 0u);
    ASSERT_TRUE(stream->seek(0, 0));
    EXPECT_EQ(stream->read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "1234");
    // An offset from the current position moves the shared position once.
    ASSERT_TRUE(stream->seek(-3, 1));
    // One move of -3 from 4 gives 1. Moving once for each half would aim at -2 the second time and
    // be refused.
    EXPECT_EQ(stream->getPosition(), 1u);
    // Writes "ab" and a newline over "234", so the array keeps its 4 bytes.
    EXPECT_TRUE(stream->writeLine(String("ab")));
    ASSERT_TRUE(stream->seek(0, 0));
    String line;
    EXPECT_TRUE(stream->readLine(line));
    EXPECT_EQ(textOf(line), "1ab\n");
    EXPECT_TRUE(stream->flush());
    // The halves hold no reference of the caller's.
    uint32_t inputCount = stream->getInputStream()->getReferenceCount();
    // getInputStream hands out the half without adding a reference, so there is nothing for the
    // caller to release.
    EXPECT_EQ(inputCount, 0u);
    stream->release();
    EXPECT_EQ(textOf(bytes), "1ab\n");
    EXPECT_EQ(bytes->getReferenceCount(), 0u);
    bytes->release();

    // Given a memory stream, the object builds its halves over it.
    Bytes* data = makeBytes("xy");
    IMemoryStream* memory = vek_createObject<IMemoryStream>();
    ASSERT_TRUE(memory->open(data, 2));
    IOStreamMemory joined;
    joined.setMemoryStream(memory);
    // Three references besides the test's own are held once the memory stream has been handed in.
    EXPECT_EQ(memory->getReferenceCount(), 3u);
    EXPECT_EQ(joined.read(buffer, 0), 2u);
    // The read before it took the rest and stopped at 2, so the shared position puts the new byte
    // at the end.
    EXPECT_EQ(joined.write("z", 1), 1u);
    EXPECT_EQ(textOf(data), "xyz");
    memory->release();
    data->release();
}

TEST_F(MemoryStreamTest, BaseStreamsAreNullStreams)
{
    IInputStream* input = vek_createObject<IInputStream>();
    ASSERT_NE(input, nullptr);
    char buffer[4];
    String text("keep");
    EXPECT_EQ(input->read(buffer, 4), 0u);
    EXPECT_FALSE(input->readString(text, 1));
    EXPECT_FALSE(input->readLine(text));
    // The failed reads must leave the caller's text as it was.
    EXPECT_EQ(textOf(text), "keep");
    EXPECT_EQ(input->getPosition(), 0u);
    EXPECT_FALSE(input->seek(0, 0));
    EXPECT_FALSE(input->isOpen());
    EXPECT_STREQ(input->getClassName().getData(), "Object");
    EXPECT_EQ(input->getClassGUID(), VEK_OBJECT_CLASS_GUID);

    IOutputStream* output = vek_createObject<IOutputStream>();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->write("a", 1), 0u);
    EXPECT_FALSE(output->writeString(text));
    EXPECT_FALSE(output->writeLine(text));
    EXPECT_EQ(output->getPosition(), 0u);
    EXPECT_FALSE(output->seek(0, 0));
    EXPECT_FALSE(output->isOpen());
    EXPECT_FALSE(output->flush());
    EXPECT_STREQ(output->getClassName().getData(), "Object");

    IIOStream* both = vek_createObject<IIOStream>();
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->read(buffer, 4), 0u);
    EXPECT_EQ(both->write("a", 1), 0u);
    EXPECT_FALSE(both->readLine(text));
    EXPECT_FALSE(both->writeLine(text));
    EXPECT_FALSE(both->isOpen());
    EXPECT_EQ(both->getPosition(), 0u);
    EXPECT_FALSE(both->seek(0, 0));
    EXPECT_FALSE(both->flush());
    EXPECT_STREQ(both->getClassName().getData(), "Object");

    // A clone of a stream base is a plain Object.
    IObject* clone = input->clone();
    // The clone does not even offer the stream interface, so the cast has to fail.
    EXPECT_EQ(dynamic_cast<IInputStream*>(clone), nullptr);
    EXPECT_STREQ(clone->getClassName().getData(), "Object");
    clone->release();
    input->release();
    output->release();
    both->release();

    // The bases register nothing of their own.
    EXPECT_EQ(vek_createObjectFromName(String("InputStream")), nullptr);
    EXPECT_EQ(vek_createObjectFromName(String("IOStreamJoin")), nullptr);
    // The counter-check for the two null answers: creation by name works for a registered class,
    // so a null does mean that the name is not registered.
    IObject* object = vek_createObjectFromName(String("Object"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(dynamic_cast<IInputStream*>(object), nullptr);
    object->release();
}

TEST_F(MemoryStreamTest, JoinTakesTwoStreamsOnce)
{
    Bytes* inBytes = makeBytes("0123456789");
    Bytes* outBytes = makeBytes("abc");
    // Made directly and counted, because the join takes a reference to each half and the test goes
    // on using both.
    InputStreamMemory* input = new InputStreamMemory();
    OutputStreamMemory* output = new OutputStreamMemory();
    IIOStreamJoin* join = vek_createObject<IIOStreamJoin>();
    ASSERT_NE(join, nullptr);

    // An open input and an output never opened do not join.
    ASSERT_TRUE(input->open(inBytes));
    EXPECT_FALSE(join->join(input, output));
    // A refused join leaves no trace: no reference taken and no half kept, so the same two objects
    // can be joined later.
    EXPECT_EQ(input->getReferenceCount(), 0u);
    EXPECT_EQ(output->getReferenceCount(), 0u);
    EXPECT_EQ(join->getInputStream(), nullptr);

    ASSERT_TRUE(output->open(outBytes));
    ASSERT_TRUE(join->join(input, output));
    EXPECT_EQ(input->getReferenceCount(), 1u);
    EXPECT_EQ(join->getInputStream(), static_cast<IInputStream*>(input));
    EXPECT_EQ(join->getOutputStream(), static_cast<IOutputStream*>(output));
    // The same 1 as before the two getters: they hand out the halves without a reference for the
    // caller.
    EXPECT_EQ(input->getReferenceCount(), 1u);
    InputStreamMemory* other = new InputStreamMemory();
    ASSERT_TRUE(other->open(inBytes));
    // Another open input is refused once the join has its halves, and the first pair stays in
    // place.
    EXPECT_FALSE(join->join(other, output));
    EXPECT_EQ(join->getInputStream(), static_cast<IInputStream*>(input));
    other->release();

    // Each half keeps its own position.
    EXPECT_TRUE(join->seek(2, 0));
    EXPECT_EQ(input->getPosition(), 2u);
    EXPECT_EQ(output->getPosition(), 2u);
    // The input refuses: the output stays where it was.
    EXPECT_FALSE(join->seek(-5, 1));
    // The input stands at 2 and cannot move by -5. It has to be moved first, or the output would
    // already have changed when the refusal comes.
    EXPECT_EQ(output->getPosition(), 2u);
    EXPECT_TRUE(join->seek(5, 0));
    EXPECT_EQ(input->getPosition(), 5u);
    // Both halves are sent to 5, but the output holds only 3 bytes and stops there, so the
    // positions part.
    EXPECT_EQ(output->getPosition(), 3u);
    char buffer[2];
    EXPECT_EQ(join->read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "56");
    EXPECT_EQ(join->write("d", 1), 1u);
    EXPECT_EQ(textOf(outBytes), "abcd");
    // The join answers with the position of its input: 5 + 2 = 7, while the output stands at 4.
    EXPECT_EQ(join->getPosition(), 7u);
    EXPECT_STREQ(join->getClassName().getData(), "Object");
    join->release();

    // Releasing the join gives back its references, so each release below ends the object itself.
    EXPECT_EQ(input->getReferenceCount(), 0u);
    input->release();
    output->release();
    inBytes->release();
    outBytes->release();
}

// The module's identity table has the rest: the class's own GUID and the
// object's answer the same interface; an input stream is no memory stream.
TEST_F(MemoryStreamTest, OwnAndObjectGUIDsAnswerTheSameInterface)
{
    struct Case {
        IObject* object;
        const char* name;
        const GUID_t& guid;
    };
    const Case cases[] = {
        {vek_createObject<IMemoryStream>(), "MemoryStream", VEK_MEMORY_STREAM_CLASS_GUID},
        {vek_createObject<IInputStreamMemory>(), "InputStreamMemory", VEK_INPUT_STREAM_MEMORY_CLASS_GUID},
        {vek_createObject<IOutputStreamMemory>(), "OutputStreamMemory", VEK_OUTPUT_STREAM_MEMORY_CLASS_GUID},
        {vek_createObject<IIOStreamMemory>(), "IOStreamMemory", VEK_IO_STREAM_MEMORY_CLASS_GUID},
    };
    for (const Case& test : cases) {
        ASSERT_NE(test.object, nullptr) << test.name;
        // Compares the two pointers, so it does not matter which of the GUIDs a caller asks with.
        EXPECT_EQ(test.object->queryInterface(test.guid), test.object->queryInterface(VEK_OBJECT_CLASS_GUID))
            << test.name;
        test.object->release();
    }
    InputStreamMemory input;
    EXPECT_NE(dynamic_cast<IInputStreamMemory*>(input.queryInterface(VEK_INPUT_STREAM_MEMORY_CLASS_GUID)), nullptr);
}

// Death tests run without a core set-up: a child leaves no directory behind.
TEST(MemoryStreamDeathTest, MisuseEndsTheProcess)
{
    // The child's standard output is sent to standard error, because EXPECT_EXIT matches its
    // pattern against that stream.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            InputStreamReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
    // A null memory stream ends the process, while a null array handed to open only gets the
    // answer false.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            InputStreamMemory input;
            input.setMemoryStream(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_memoryStream != NULL\\)");
    // Both arguments are null and the message names the input, so that one is checked first.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            IOStreamJoin join;
            join.join(nullptr, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_inputStream != NULL\\)");
}

// Without the core module the factory has nothing to give.
TEST(MemoryStreamDeathTest, OpenWithoutTheCoreModuleEndsTheProcess)
{
    // The array is valid here, so the failure comes from the memory stream that the factory could
    // not supply.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            InputStreamMemory input;
            Bytes bytes;
            input.open(&bytes);
        },
        testing::ExitedWithCode(1), "assert\\(m_memory != NULL\\)");
}

}  // namespace test_memory_stream
