/*
 * Compares the stream wrappers with the bare implementations behind them. Static assertions fix
 * which wrapper class declares a forwarder; a table of scripts then drives each stream twice, bare
 * and wrapped, and compares the transcripts a Recorder keeps. The later tests run the state steps
 * and watch reference counts, attach and clone wrappers, and start wrappers that find no
 * implementation. The counts leave out the creator's reference, so an object that nobody else
 * holds stands at 0. Apart from the death tests, the tests share a fixture with the core setup and
 * a temporary directory.
 */
#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_w_file_stream.h"
#include "vek_common/io/vek_w_input_stream.h"
#include "vek_common/io/vek_w_input_stream_file.h"
#include "vek_common/io/vek_w_input_stream_memory.h"
#include "vek_common/io/vek_w_io_stream.h"
#include "vek_common/io/vek_w_io_stream_file.h"
#include "vek_common/io/vek_w_io_stream_join.h"
#include "vek_common/io/vek_w_io_stream_memory.h"
#include "vek_common/io/vek_w_memory_stream.h"
#include "vek_common/io/vek_w_output_stream.h"
#include "vek_common/io/vek_w_output_stream_file.h"
#include "vek_common/io/vek_w_output_stream_memory.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_io_stream_file.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_temporary_trees.h"

namespace test_w_streams {

using namespace vek;
using namespace vek_test;

// The derived input and output wrappers answer the operations their
// interface declares again with forwarders of their own, and the others
// (readLine, writeLine) with the base wrapper's.
static_assert(std::is_same<decltype(&WInputStreamFile::readLine), bool_t (WInputStream::*)(String&)>::value);
// The type of a pointer to member names the class that declares the member, not the class written
// in the expression: &WInputStreamFile::readLine is a WInputStream member pointer because readLine
// is inherited, while read is declared again. Moving a forwarder up or down the hierarchy stops
// the build here, as does overloading one of these names, since decltype could not choose.
static_assert(std::is_same<decltype(&WInputStreamFile::read), size_t (WInputStreamFile::*)(void*, size_t)>::value);
static_assert(std::is_same<decltype(&WInputStreamMemory::readLine), bool_t (WInputStream::*)(String&)>::value);
static_assert(
    std::is_same<decltype(&WInputStreamMemory::seek), bool_t (WInputStreamMemory::*)(int64_t, uint32_t)>::value);
static_assert(std::is_same<decltype(&WOutputStreamFile::writeLine), bool_t (WOutputStream::*)(const String&)>::value);
static_assert(std::is_same<decltype(&WOutputStreamFile::flush), bool_t (WOutputStreamFile::*)()>::value);
static_assert(
    std::is_same<decltype(&WOutputStreamMemory::writeLine), bool_t (WOutputStream::*)(const String&)>::value);
static_assert(
    std::is_same<decltype(&WOutputStreamMemory::write), size_t (WOutputStreamMemory::*)(const void*, size_t)>::value);
static_assert(std::is_same<decltype(&WIOStreamFile::read), size_t (WIOStream::*)(void*, size_t)>::value);

namespace {

typedef Array<unsigned char> Bytes;
typedef std::vector<std::string> Transcript;

// The caller owns the new array's first reference and ends it with release, after its last look at
// the bytes.
Bytes* makeBytes(const std::string& p_text)
{
    Bytes* bytes = new Bytes();
    bytes->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return bytes;
}

std::string textOf(Bytes* p_bytes)
{
    return std::string(reinterpret_cast<const char*>(p_bytes->getData()), p_bytes->getSize());
}

std::string textOf(const String& p_text)
{
    return std::string(p_text.getData(), p_text.getLength());
}

// A new bare implementation of I, or a wrapper W attached to one.
template <class I, class W>
I* makeStream(bool p_wrapped)
{
    if (!p_wrapped) {
        return vek_createObject<I>();
    }
    W* wrapper = new W();
    wrapper->initObjectInterface();
    return wrapper;
}

// Records the results of the calls a script makes.
class Recorder {
public:
    explicit Recorder(Transcript& p_transcript) : m_transcript(p_transcript) {}

    void operator()(const char* p_call, uint64_t p_result)
    {
        m_transcript.push_back(std::string(p_call) + "=" + std::to_string(p_result));
    }
    void text(const char* p_call, const std::string& p_text) { m_transcript.push_back(std::string(p_call) + "=" + p_text); }

    template <class S>
    void read(S* p_stream, size_t p_size)
    {
        // The stream writes straight into the buffer, so p_size may be at most 64, which is also
        // the largest size a script asks for. The check on count only limits the text: a returned
        // count above 64 does not make the string read past the buffer.
        char buffer[64] = {};
        const size_t count = p_stream->read(buffer, p_size);
        text("read", std::string(buffer, count < sizeof(buffer) ? count : sizeof(buffer)));
    }
    template <class S>
    void readString(S* p_stream, size_t p_count)
    {
        String text;
        const bool_t result = p_stream->readString(text, p_count);
        // this-> is needed because the local String named text hides the method. The entry joins
        // result and text, so a failed call that still fills the string differs from one that
        // leaves it empty.
        this->text("readString", std::to_string(result) + ":" + textOf(text));
    }
    // A member template is compiled only for the streams it is called with, so the byte streams
    // need no readLine to be used with the same recorder.
    template <class S>
    void readLine(S* p_stream)
    {
        String line;
        const bool_t result = p_stream->readLine(line);
        text("readLine", std::to_string(result) + ":" + textOf(line));
    }

private:
    Transcript& m_transcript;
};

}  // namespace

// The scripts of the table reach the helpers through the fixture.
class WStreamsTest : public testing::Test {
public:
    WStreamsTest() : m_setup(true)
    {
        m_directory = m_folder.path();
    }

    // The helpers are public because the scripts call them through a WStreamsTest reference;
    // inside a TEST_F body, which belongs to a derived class, protected members could not be
    // reached that way.
    String pathOf(const std::string& p_name) const { return String((m_directory + "/" + p_name).c_str()); }

    void writeFile(const std::string& p_name, const std::string& p_bytes) const
    {
        // The file is closed when this object leaves the scope, so the bytes are there for the
        // stream that opens it next. Binary mode keeps line ends as they are.
        std::ofstream file(m_directory + "/" + p_name, std::ios::binary);
        file.write(p_bytes.data(), static_cast<std::streamsize>(p_bytes.size()));
    }

    std::string readFile(const std::string& p_name) const
    {
        std::ifstream file(m_directory + "/" + p_name, std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_w_streams"};
    std::string m_directory;
};

// One script per wrapper, run once on a bare implementation and once on a
// wrapper, each over its own file or array with the same bytes; the script
// ends with the bytes the stream left behind.
TEST_F(WStreamsTest, WrappedAndBareStreamsGiveTheSameResults)
{
    typedef std::function<void(WStreamsTest& p_test, bool p_wrapped, const std::string& p_name, Recorder& p_rec)>
        Script;
    struct Case {
        const char* m_name;
        Script m_script;
        // The bytes the script leaves, as a check that it did its work.
        std::string m_data;
    };
    const Case cases[] = {
        {"FileStream",
         [](WStreamsTest& p_test, bool p_wrapped, const std::string& p_name, Recorder& p_rec) {
             IFileStream* stream = makeStream<IFileStream, WFileStream>(p_wrapped);
             p_rec("open", stream->open(p_test.pathOf(p_name), 2, 1));
             p_rec("getMode", stream->getMode());
             p_rec("write", stream->write("hello\nworld\n", 12));
             p_rec("writeString", stream->writeString(String("tail")));
             p_rec("getPosition", stream->getPosition());
             p_rec("getSize", stream->getSize());
             // By now 12 and 4 bytes are written, 16 in all. The second argument of seek is the
             // origin, 0 for the start and 2 for the end: -4 from the end below is position 12,
             // where a read of 10 finds only the 4 bytes of tail.
             p_rec("seek", stream->seek(0, 0));
             p_rec.read(stream, 5);
             p_rec.readString(stream, 3);
             p_rec("seek", stream->seek(-4, 2));
             p_rec.read(stream, 10);
             // Position 100 lies far past the 16 bytes; the answer and the position after it are
             // recorded, whatever they are, and need only agree.
             p_rec("seek", stream->seek(100, 0));
             p_rec("getPosition", stream->getPosition());
             p_rec("flush", stream->flush());
             p_rec("close", stream->close());
             p_rec("close", stream->close());
             p_rec("open", stream->open(p_test.pathOf(p_name), 0, 0));
             p_rec.read(stream, 64);
             // Opened with mode 0 the stream takes no x: the expected data stays at the 16 bytes.
             p_rec("write", stream->write("x", 1));
             stream->release();
             p_rec.text("data", p_test.readFile(p_name));
         },
         "hello\nworld\ntail"},
        {"MemoryStream",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             Bytes* bytes = makeBytes("abc");
             IMemoryStream* stream = makeStream<IMemoryStream, WMemoryStream>(p_wrapped);
             p_rec("open", stream->open(nullptr, 2));
             p_rec("open", stream->open(bytes, 2));
             // Writing at position 0 replaces ab, giving XYc. From the end, position 3, the word
             // end is added, which makes XYcend; the read at 1 then covers Yce and readString the
             // last two bytes.
             p_rec("write", stream->write("XY", 2));
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(0, 2));
             p_rec("writeString", stream->writeString(String("end")));
             p_rec("seek", stream->seek(1, 0));
             p_rec.read(stream, 3);
             p_rec.readString(stream, 2);
             p_rec("getMode", stream->getMode());
             stream->close();
             p_rec("getMode", stream->getMode());
             p_rec("getPosition", stream->getPosition());
             stream->release();
             // The array can be read after the stream has gone, as the script still has the
             // creator's reference.
             p_rec.text("data", textOf(bytes));
             bytes->release();
         },
         "XYcend"},
        {"InputStream",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             IInputStream* stream = makeStream<IInputStream, WInputStream>(p_wrapped);
             // This stream is given no source, so the script records what each operation answers
             // without one. It adds no data entry.
             p_rec.read(stream, 4);
             p_rec.readString(stream, 1);
             p_rec.readLine(stream);
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(0, 0));
             p_rec("isOpen", stream->isOpen());
             stream->release();
         },
         ""},
        {"InputStreamFile",
         [](WStreamsTest& p_test, bool p_wrapped, const std::string& p_name, Recorder& p_rec) {
             p_test.writeFile(p_name, "first line\nsecond\nlast");
             IInputStreamFile* stream = makeStream<IInputStreamFile, WInputStreamFile>(p_wrapped);
             p_rec("isOpen", stream->isOpen());
             p_rec("getSize", stream->getSize());
             p_rec("open", stream->open(p_test.pathOf(p_name)));
             p_rec("open", stream->open(p_test.pathOf(p_name)));
             p_rec("isOpen", stream->isOpen());
             p_rec("getSize", stream->getSize());
             // The 22 bytes are taken in mixed pieces: from the start, readLine takes 11 bytes
             // with the line end, read takes sec and leaves position 14, readString takes ond and
             // the line end, and the last readLine finds last, which has no line end.
             p_rec.readLine(stream);
             p_rec.read(stream, 3);
             p_rec("getPosition", stream->getPosition());
             p_rec.readString(stream, 4);
             p_rec.readLine(stream);
             p_rec("seek", stream->seek(0, 0));
             p_rec.readString(stream, 5);
             p_rec("seek", stream->seek(-4, 2));
             p_rec.read(stream, 60);
             stream->release();
             p_rec.text("data", p_test.readFile(p_name));
         },
         "first line\nsecond\nlast"},
        {"InputStreamMemory",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             Bytes* bytes = makeBytes("first line\nsecond\nlast");
             IInputStreamMemory* stream = makeStream<IInputStreamMemory, WInputStreamMemory>(p_wrapped);
             p_rec("isOpen", stream->isOpen());
             p_rec("open", stream->open(bytes));
             p_rec("open", stream->open(bytes));
             p_rec("isOpen", stream->isOpen());
             p_rec.readLine(stream);
             p_rec.read(stream, 3);
             p_rec("getPosition", stream->getPosition());
             p_rec.readString(stream, 4);
             p_rec.readLine(stream);
             p_rec("seek", stream->seek(2, 0));
             p_rec.readString(stream, 5);
             p_rec("seek", stream->seek(-4, 2));
             p_rec.read(stream, 60);
             stream->release();
             p_rec.text("data", textOf(bytes));
             bytes->release();
         },
         "first line\nsecond\nlast"},
        {"OutputStream",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             IOutputStream* stream = makeStream<IOutputStream, WOutputStream>(p_wrapped);
             p_rec("write", stream->write("ab", 2));
             p_rec("writeString", stream->writeString(String("ab")));
             p_rec("writeLine", stream->writeLine(String("ab")));
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(0, 0));
             p_rec("isOpen", stream->isOpen());
             p_rec("flush", stream->flush());
             stream->release();
         },
         ""},
        {"OutputStreamFile",
         [](WStreamsTest& p_test, bool p_wrapped, const std::string& p_name, Recorder& p_rec) {
             IOutputStreamFile* stream = makeStream<IOutputStreamFile, WOutputStreamFile>(p_wrapped);
             p_rec("isOpen", stream->isOpen());
             p_rec("open", stream->open(p_test.pathOf(p_name)));
             p_rec("isOpen", stream->isOpen());
             p_rec("write", stream->write("abc", 3));
             p_rec("writeString", stream->writeString(String("def")));
             p_rec("writeLine", stream->writeLine(String("ghi")));
             p_rec("getPosition", stream->getPosition());
             // Ten bytes are written, three times three and the line end of writeLine. Back at the
             // start, X replaces a, so the size stays 10 and the position becomes 1.
             p_rec("seek", stream->seek(0, 0));
             p_rec("write", stream->write("X", 1));
             p_rec("getPosition", stream->getPosition());
             p_rec("flush", stream->flush());
             stream->release();
             p_rec.text("data", p_test.readFile(p_name));
         },
         "Xbcdefghi\n"},
        {"OutputStreamMemory",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             Bytes* bytes = makeBytes("");
             IOutputStreamMemory* stream = makeStream<IOutputStreamMemory, WOutputStreamMemory>(p_wrapped);
             p_rec("isOpen", stream->isOpen());
             p_rec("open", stream->open(bytes));
             p_rec("write", stream->write("abc", 3));
             p_rec("writeString", stream->writeString(String("def")));
             p_rec("writeLine", stream->writeLine(String("ghi")));
             p_rec("getPosition", stream->getPosition());
             // Origin 1 counts from the current position: 10 - 1 is 9, so X replaces the line end
             // and not the first byte.
             p_rec("seek", stream->seek(-1, 1));
             p_rec("write", stream->write("X", 1));
             p_rec("getPosition", stream->getPosition());
             p_rec("flush", stream->flush());
             stream->release();
             p_rec.text("data", textOf(bytes));
             bytes->release();
         },
         "abcdefghiX"},
        {"IOStream",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             IIOStream* stream = makeStream<IIOStream, WIOStream>(p_wrapped);
             p_rec.read(stream, 4);
             p_rec.readLine(stream);
             p_rec("write", stream->write("ab", 2));
             p_rec("writeLine", stream->writeLine(String("ab")));
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(0, 0));
             p_rec("isOpen", stream->isOpen());
             p_rec("flush", stream->flush());
             // Packs two answers into one number: 1 for an input half, 2 for an output half, 3 for
             // both and 0 for neither.
             p_rec("halves", (stream->getInputStream() != nullptr) + 2 * (stream->getOutputStream() != nullptr));
             stream->release();
         },
         ""},
        {"IOStreamFile",
         [](WStreamsTest& p_test, bool p_wrapped, const std::string& p_name, Recorder& p_rec) {
             p_test.writeFile(p_name, "old contents");
             IIOStreamFile* stream = makeStream<IIOStreamFile, WIOStreamFile>(p_wrapped);
             p_rec("isOpen", stream->isOpen());
             // Opening with 1 drops the old 12 bytes: the expected data holds only the 8 written
             // here, 4 by writeLine, then 3 and 1.
             p_rec("open", stream->open(p_test.pathOf(p_name), 1));
             p_rec("open", stream->open(p_test.pathOf(p_name), 1));
             p_rec("isOpen", stream->isOpen());
             p_rec("writeLine", stream->writeLine(String("one")));
             p_rec("writeString", stream->writeString(String("two")));
             p_rec("write", stream->write("!", 1));
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(0, 0));
             p_rec.readLine(stream);
             p_rec.read(stream, 2);
             p_rec.readString(stream, 5);
             p_rec("getPosition", stream->getPosition());
             p_rec("flush", stream->flush());
             p_rec("halves", (stream->getInputStream() != nullptr) + 2 * (stream->getOutputStream() != nullptr));
             stream->release();
             p_rec.text("data", p_test.readFile(p_name));
         },
         "one\ntwo!"},
        {"IOStreamMemory",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             Bytes* bytes = makeBytes("123456");
             IIOStreamMemory* stream = makeStream<IIOStreamMemory, WIOStreamMemory>(p_wrapped);
             p_rec("open", stream->open(nullptr));
             p_rec("open", stream->open(bytes));
             p_rec("open", stream->open(bytes));
             p_rec.read(stream, 2);
             // Input and output move one position in this stream. After the read of 12 the line
             // goes to position 2 and replaces 345, which gives 12ab, a line end and 6; position 5
             // plus 1 is the end, where readLine has nothing left to take.
             p_rec("writeLine", stream->writeLine(String("ab")));
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(1, 1));
             p_rec.readLine(stream);
             p_rec("seek", stream->seek(0, 0));
             p_rec.readString(stream, 3);
             p_rec("flush", stream->flush());
             p_rec("isOpen", stream->isOpen());
             stream->release();
             p_rec.text("data", textOf(bytes));
             bytes->release();
         },
         "12ab\n6"},
        {"IOStreamJoin",
         [](WStreamsTest&, bool p_wrapped, const std::string&, Recorder& p_rec) {
             Bytes* in = makeBytes("in line\nrest");
             Bytes* out = makeBytes("");
             IInputStreamMemory* input = vek_createObject<IInputStreamMemory>();
             IOutputStreamMemory* output = vek_createObject<IOutputStreamMemory>();
             input->open(in);
             IIOStreamJoin* stream = makeStream<IIOStreamJoin, WIOStreamJoin>(p_wrapped);
             // The output has no array at this join and has one at the next, so both answers are
             // recorded.
             p_rec("join", stream->join(input, output));
             output->open(out);
             p_rec("join", stream->join(input, output));
             p_rec("isOpen", stream->isOpen());
             p_rec.readLine(stream);
             // Unlike the memory stream above, the two halves have separate arrays: writes reach
             // out while in stays as it was, which the data entry shows by joining both texts with
             // a bar.
             p_rec("write", stream->write("out", 3));
             p_rec("writeLine", stream->writeLine(String("x")));
             p_rec("getPosition", stream->getPosition());
             p_rec("seek", stream->seek(0, 0));
             p_rec.readString(stream, 2);
             p_rec("flush", stream->flush());
             p_rec("halves", (stream->getInputStream() == input) + 2 * (stream->getOutputStream() == output));
             input->release();
             output->release();
             stream->release();
             p_rec.text("data", textOf(out) + "|" + textOf(in));
             in->release();
             out->release();
         },
         "outx\n|in line\nrest"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        Transcript bare;
        Transcript wrapped;
        Recorder bareRecorder(bare);
        Recorder wrappedRecorder(wrapped);
        // The two runs get different file names, so neither finds a file the other has written.
        test.m_script(*this, false, std::string("bare_") + test.m_name, bareRecorder);
        test.m_script(*this, true, std::string("wrapped_") + test.m_name, wrappedRecorder);
        EXPECT_EQ(wrapped, bare);
        // Equal transcripts alone could come from two runs that both failed. Where m_data is set,
        // the last entry must be the data, so a script records it after all its other calls;
        // back() on an empty transcript is undefined, hence the assertion before it.
        if (!test.m_data.empty()) {
            ASSERT_FALSE(wrapped.empty());
            EXPECT_EQ(wrapped.back(), "data=" + test.m_data);
        }
    }
}

// readLine comes from WInputStream's forwarder, read from WInputStreamFile's;
// both move the one implementation.
TEST_F(WStreamsTest, InputStreamFileForwardersReachOneImplementation)
{
    writeFile("lines", "alpha\nbeta\ngamma\n");
    WInputStreamFile wrapper;
    wrapper.initObjectInterface();
    // Both wrapper levels keep a pointer of their own type; the checks make sure that they lead to
    // one object, without which the position would not be shared.
    IInputStreamFile* implementation = wrapper.m_interfaceInputStreamFile;
    ASSERT_NE(implementation, nullptr);
    EXPECT_EQ(wrapper.m_interfaceInputStream, static_cast<IInputStream*>(implementation));
    ASSERT_TRUE(wrapper.open(pathOf("lines")));

    String line;
    // The qualified name calls this class's forwarder directly, without virtual dispatch. alpha
    // and its line end are 6 bytes, so the position read from the implementation is 6.
    EXPECT_TRUE(wrapper.WInputStream::readLine(line));
    EXPECT_EQ(textOf(line), "alpha\n");
    EXPECT_EQ(implementation->getPosition(), 6u);
    char buffer[4] = {};
    EXPECT_EQ(wrapper.WInputStreamFile::read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "bet");
    EXPECT_EQ(implementation->getPosition(), 9u);
    // Emptied so that the text compared next comes from this call alone. The rest of beta is a and
    // its line end, which moves the position from 9 to 11.
    line = String();
    EXPECT_TRUE(static_cast<IInputStream&>(wrapper).readLine(line));
    EXPECT_EQ(textOf(line), "a\n");
    EXPECT_EQ(wrapper.getPosition(), implementation->getPosition());
    EXPECT_EQ(static_cast<IInputStream&>(wrapper).read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "gamm");
    EXPECT_EQ(implementation->getPosition(), 15u);
}

namespace {

// The wrapper holds p_held through its implementation; its own part's
// release gives that reference up (the count drops by p_dropped), and
// init_Backwards leaves the implementation open as p_openAfter says.
template <class W, class Held>
void expectOwnPartSteps(void (W::*p_set)(Held*), Held* p_held, uint32_t p_countWhileSet, uint32_t p_dropped,
                        bool_t p_openAfter)
{
    W wrapper;
    wrapper.initObjectInterface();
    // The reference taken here is part of p_countWhileSet: 2 is this one and one held by the
    // stream. It is given back at the end, while the wrapper still lives; what the implementation
    // still holds goes with the wrapper.
    p_held->addRef();
    (wrapper.*p_set)(p_held);
    EXPECT_EQ(p_held->getReferenceCount(), p_countWhileSet);
    wrapper.release_Backwards();
    EXPECT_EQ(p_held->getReferenceCount(), p_countWhileSet - p_dropped);
    wrapper.init_Backwards();
    EXPECT_EQ(wrapper.isOpen(), p_openAfter);
    p_held->release();
}

}  // namespace

// Each wrapper's init_Backwards and release_Backwards run the steps of its
// own interface's part: the file and memory halves give up their byte
// stream, the combined streams their byte stream but not their halves.
TEST_F(WStreamsTest, StateStepsReachTheOwnInterfacesPart)
{
    IFileStream* file = vek_createObject<IFileStream>();
    IMemoryStream* memory = vek_createObject<IMemoryStream>();
    Bytes* bytes = makeBytes("memory");
    writeFile("held", "file");
    // The byte streams are open from the start, because isOpen could otherwise answer 0 for
    // another reason than a stream that was given up.
    ASSERT_TRUE(file->open(pathOf("held"), 2, 0));
    ASSERT_TRUE(memory->open(bytes, 2));

    {
        SCOPED_TRACE("InputStreamFile");
        // The half held the byte stream itself, so dropping its one reference, 2 to 1, leaves it
        // with nothing open.
        expectOwnPartSteps(&WInputStreamFile::setFileStream, file, 2, 1, 0);
    }
    {
        SCOPED_TRACE("OutputStreamFile");
        expectOwnPartSteps(&WOutputStreamFile::setFileStream, file, 2, 1, 0);
    }
    {
        SCOPED_TRACE("IOStreamFile");
        // Four references: the helper's, the combined stream's own and one for each half. Only the
        // combined stream's own goes, leaving 3, and the halves keep the file, so isOpen is still
        // 1.
        expectOwnPartSteps(&WIOStreamFile::setFileStream, file, 4, 1, 1);
    }
    {
        SCOPED_TRACE("InputStreamMemory");
        expectOwnPartSteps(&WInputStreamMemory::setMemoryStream, memory, 2, 1, 0);
    }
    {
        SCOPED_TRACE("OutputStreamMemory");
        expectOwnPartSteps(&WOutputStreamMemory::setMemoryStream, memory, 2, 1, 0);
    }
    {
        SCOPED_TRACE("IOStreamMemory");
        expectOwnPartSteps(&WIOStreamMemory::setMemoryStream, memory, 4, 1, 1);
    }
    EXPECT_EQ(file->getReferenceCount(), 0u);
    EXPECT_EQ(memory->getReferenceCount(), 0u);

    // WIOStream's members, on a file wrapper, reach IIOStream's part: the
    // halves go, and with them their references.
    {
        WIOStreamFile wrapper;
        wrapper.initObjectInterface();
        wrapper.setFileStream(file);
        EXPECT_EQ(file->getReferenceCount(), 3u);
        // The qualified call runs the base part's step; the plain name would run that of
        // WIOStreamFile. The two halves' references go, 3 to 1, and the last one goes with the
        // wrapper at the end of the block.
        wrapper.WIOStream::release_Backwards();
        EXPECT_EQ(file->getReferenceCount(), 1u);
        wrapper.WIOStream::init_Backwards();
        EXPECT_EQ(wrapper.getInputStream(), nullptr);
        EXPECT_EQ(wrapper.getOutputStream(), nullptr);
        EXPECT_EQ(wrapper.isOpen(), 0);
    }
    EXPECT_EQ(file->getReferenceCount(), 0u);

    // The byte streams' own parts: release closes, init resets.
    {
        WFileStream wrapper;
        wrapper.initObjectInterface();
        ASSERT_TRUE(wrapper.open(pathOf("written"), 1, 1));
        EXPECT_EQ(wrapper.write("abc", 3), 3u);
        EXPECT_EQ(readFile("written"), "");
        wrapper.release_Backwards();
        EXPECT_EQ(readFile("written"), "abc");
        wrapper.init_Backwards();
        EXPECT_EQ(wrapper.getMode(), 2u);
        EXPECT_EQ(wrapper.getSize(), 0u);
        EXPECT_TRUE(wrapper.open(pathOf("written"), 0, 0));
        EXPECT_EQ(wrapper.getSize(), 3u);
    }
    {
        WMemoryStream wrapper;
        wrapper.initObjectInterface();
        Bytes* other = makeBytes("xyz");
        ASSERT_TRUE(wrapper.open(other, 0));
        // Mode 0 and position 2 both differ from the starting values 2 and 0, so the checks after
        // init_Backwards see a real reset.
        ASSERT_TRUE(wrapper.seek(2, 0));
        EXPECT_EQ(other->getReferenceCount(), 1u);
        wrapper.release_Backwards();
        EXPECT_EQ(other->getReferenceCount(), 0u);
        wrapper.init_Backwards();
        EXPECT_EQ(wrapper.getMode(), 2u);
        EXPECT_EQ(wrapper.getPosition(), 0u);
        EXPECT_TRUE(wrapper.open(other, 2));
        wrapper.close();
        other->release();
    }
    file->release();
    memory->release();
    bytes->release();
}

namespace {

template <class W>
void expectAttachment()
{
    SCOPED_TRACE(typeid(W).name());
    W* wrapper = new W();
    wrapper->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    // The second call must leave the first implementation in place; a new one would lose the state
    // of the old.
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    // The implementation names the wrapper as its top level, and its count of 0 shows that
    // attaching leaves it with the first reference only.
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));
    EXPECT_EQ(implementation->getReferenceCount(), 0u);
    EXPECT_EQ(wrapper->getClassGUID(), implementation->getClassGUID());
    EXPECT_EQ(textOf(wrapper->getClassName()), textOf(implementation->getClassName()));

    IObject* clone = wrapper->clone();
    IObject* bareClone = implementation->clone();
    // Checked first because dynamic_cast also gives null for a null pointer. The clone of a
    // wrapper is a bare implementation, not another wrapper, and the caller releases it.
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
    EXPECT_EQ(clone->getClassGUID(), bareClone->getClassGUID());
    clone->release();
    bareClone->release();
    wrapper->release();
}

// The fold over the comma runs the types in the order given. A failed ASSERT returns from one
// expectAttachment only, so the other wrappers are still checked.
template <class... W>
void expectAttachments()
{
    (expectAttachment<W>(), ...);
}

}  // namespace

TEST_F(WStreamsTest, InitObjectInterfaceAttachesOnce)
{
    expectAttachments<WFileStream, WMemoryStream, WInputStream, WInputStreamFile, WInputStreamMemory, WOutputStream,
                      WOutputStreamFile, WOutputStreamMemory, WIOStream, WIOStreamFile, WIOStreamMemory,
                      WIOStreamJoin>();
    WInputStreamMemory wrapper;
    wrapper.initObjectInterface();
    EXPECT_EQ(textOf(wrapper.getClassName()), "InputStreamMemory");
}

// Without an implementation the wrapper ends the process, naming the
// interface; without the core module, or without application data at all.
TEST(WStreamsDeathTest, InitObjectInterfaceWithoutAnImplementationEndsTheProcess)
{
    // The test does without the fixture, since the fixture's core setup would supply the
    // implementations that must be absent here.
    struct Case {
        const char* m_name;
        bool m_withApplicationData;
        std::function<void()> m_scenario;
    };
    const Case cases[] = {
        {"FileStream", false, [] { WFileStream().initObjectInterface(); }},
        {"MemoryStream", true, [] { WMemoryStream().initObjectInterface(); }},
        {"InputStream", false, [] { WInputStream().initObjectInterface(); }},
        {"InputStreamFile", true, [] { WInputStreamFile().initObjectInterface(); }},
        {"InputStreamMemory", false, [] { WInputStreamMemory().initObjectInterface(); }},
        {"OutputStream", true, [] { WOutputStream().initObjectInterface(); }},
        {"OutputStreamFile", false, [] { WOutputStreamFile().initObjectInterface(); }},
        {"OutputStreamMemory", true, [] { WOutputStreamMemory().initObjectInterface(); }},
        {"IOStream", false, [] { WIOStream().initObjectInterface(); }},
        {"IOStreamFile", true, [] { WIOStreamFile().initObjectInterface(); }},
        {"IOStreamMemory", false, [] { WIOStreamMemory().initObjectInterface(); }},
        {"IOStreamJoin", true, [] { WIOStreamJoin().initObjectInterface(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        // The name goes into a regular expression, where the round brackets of the log line are
        // escaped; the part between the two messages lets other output and line breaks stand
        // there.
        const std::string name(test.m_name);
        // Without application data the log line is a short one.
        const std::string expected =
            test.m_withApplicationData
                ? "ERROR common void vek::W" + name + "::initObjectInterface\\(\\) - assert\\(interface" + name +
                      " != NULL\\)"
                : "Application data is NULL, cannot create object from name " + name +
                      "\\. Return NULL(.|\n)*assert\\(interface" + name + " != NULL\\)";
        // The block runs in a child process, so its setup and its exit do not touch the cases
        // after it. Only the child's error output is matched, hence dup2 sends standard output
        // there. The setup is not deleted: it has to last while the scenario runs, which ends with
        // exit code 1 and not with a signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup* setup = test.m_withApplicationData ? new CoreSetup(false, false) : nullptr;
                (void)setup;
                test.m_scenario();
            },
            testing::ExitedWithCode(1), expected);
    }
    EXPECT_EXIT(
        {
            dup2(2, 1);
            IOStreamFileCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

}  // namespace test_w_streams
