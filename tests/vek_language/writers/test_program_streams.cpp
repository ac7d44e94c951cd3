// The program binary parser and the two program writers: their identities,
// and reading and writing exactly as the bare core reader and writers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_language/parsers/vek_program_binary_parser.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_language/writers/vek_program_writers.h"
#include "vek_test_owned.h"

namespace test_program_streams {

using namespace vek;
using namespace vek_test;

namespace {

// Checks the program parser and the two program writers against the core streams that
// vek_createObject gives. One shared sequence of calls, writeSample, runs on a program writer and
// a core writer, and the two byte arrays must be equal. In the other direction one array is read
// by a parser and a core reader through readSample, and the two lists of results must be equal.
// The fixture's m_setup is built before each test body and outlives its local objects. The death
// test stands outside the fixture, because it builds its own setup in the child process.
class ProgramStreamTest : public testing::Test {
protected:
    LanguageSetup m_setup;
};

// The same calls on any binary writer.
void writeSample(IBinaryWriter* p_writer)
{
    // Each call is expected to answer 1. A writer that refuses a call is thus caught here, even
    // when the other writer refuses the same call and the bytes still agree.
    EXPECT_EQ(p_writer->writeUInt32(0xDEADBEEFu), 1);
    EXPECT_EQ(p_writer->beginBlock(), 1);
    EXPECT_EQ(p_writer->writeInt64Base128(-123456789, 0), 1);
    EXPECT_EQ(p_writer->writeUInt32Base128(300, 1), 1);
    const double values[] = {1.5, -0.25};
    EXPECT_EQ(p_writer->writeMultipleDouble(2, values), 1);
    EXPECT_EQ(p_writer->endBlock(), 1);
    EXPECT_EQ(p_writer->writeUInt32Packed(70000), 1);
    // One beginBlock has already been matched by one endBlock, so no block is open here. The extra
    // endBlock must answer 0, while the data written after the block stays in the output.
    EXPECT_EQ(p_writer->endBlock(), 0);
}

std::vector<unsigned char> bytesOf(Array<unsigned char>* p_data)
{
    // Copies the contents out, so that two arrays are compared by value and not by address.
    return std::vector<unsigned char>(p_data->getData(), p_data->getData() + p_data->getSize());
}

// Every read result and value of one sequence, past the end included.
std::vector<int64_t> readSample(IBinaryReader* p_reader)
{
    // Results and values are pushed in pairs, so a difference shows both whether a read succeeded
    // and what it left behind. The variables start at zero, so a failed read that leaves its
    // argument alone still records a defined value.
    std::vector<int64_t> seen;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint8_t byte = 0;
    double pair[2] = {};
    seen.push_back(p_reader->readUInt32(u32));
    seen.push_back(u32);
    seen.push_back(p_reader->readInt64Base128(i64, 0));
    seen.push_back(i64);
    seen.push_back(p_reader->readMultipleDouble(2, pair));
    int64_t bits = 0;
    // The double enters the list as its bit pattern, since the list holds int64_t. A plain
    // conversion would drop the fraction: -7.5 would become -7, and a slightly wrong value could
    // pass as equal.
    std::memcpy(&bits, &pair[1], sizeof bits);
    seen.push_back(bits);
    // The test that uses this wrote a single byte after the doubles, so 40 reads run well past the
    // end. The answers of the failing reads are recorded too, and have to agree between parser and
    // reader.
    for (int index = 0; index < 40; ++index) {
        seen.push_back(p_reader->readUInt8(byte));
        seen.push_back(byte);
    }
    return seen;
}

}  // namespace

TEST_F(ProgramStreamTest, EachStreamClassIsItsCoreStreamAndClonesApart)
{
    struct Case {
        IObject* m_object;
        const char* m_name;
        const GUID_t* m_own;
        const GUID_t* m_core;
        const GUID_t* m_other;
    };
    // The objects are created while the table is built; each turn of the loop then hands its own
    // to an Owned.
    const Case cases[] = {
        {new ProgramBinaryParser(), "ProgramBinaryParser", &VEK_PROGRAM_BINARY_PARSER_CLASS_GUID,
         &VEK_BINARY_READER_CLASS_GUID, &VEK_BINARY_WRITER_CLASS_GUID},
        {new ProgramBinaryWriter(), "ProgramBinaryWriter", &VEK_PROGRAM_BINARY_WRITER_CLASS_GUID,
         &VEK_BINARY_WRITER_CLASS_GUID, &VEK_TEXT_WRITER_CLASS_GUID},
        {new ProgramTextWriter(), "ProgramTextWriter", &VEK_PROGRAM_TEXT_WRITER_CLASS_GUID,
         &VEK_TEXT_WRITER_CLASS_GUID, &VEK_BINARY_WRITER_CLASS_GUID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Owned<IObject> object(c.m_object);
        // The module's identity table has the language GUIDs; here the core ones.
        EXPECT_EQ(object->findClassGUID(*c.m_core), 1);
        // The unrelated core class is asked for as well, so an object that answers 1 to any GUID
        // fails.
        EXPECT_EQ(object->findClassGUID(*c.m_other), 0);

        // A clone is a new object of the class with an implementation of its own.
        Owned<IObject> clone(object->clone());
        ASSERT_NE(clone.get(), nullptr);
        EXPECT_STREQ(clone->getClassName().getData(), c.m_name);
        // The count is 0 even though an Owned already has the clone, so holding an object in Owned
        // adds no reference.
        EXPECT_EQ(clone->getReferenceCount(), 0u);
        // Both wrappers are cast to WObject to reach m_interfaceObject. Equal pointers would mean
        // that clone and original share one implementation, and a change through one would show in
        // the other.
        EXPECT_NE(dynamic_cast<WObject*>(clone.get())->m_interfaceObject,
                  dynamic_cast<WObject*>(object.get())->m_interfaceObject);
    }
}

TEST_F(ProgramStreamTest, TheWritersWriteWhatTheBareCoreWritersWrite)
{
    // The arrays are declared before the writers. Locals are destroyed in reverse order, so each
    // writer goes before the array it was given.
    Owned<Array<unsigned char>> programBytes(new Array<unsigned char>());
    Owned<Array<unsigned char>> coreBytes(new Array<unsigned char>());
    Owned<ProgramBinaryWriter> programWriter(new ProgramBinaryWriter());
    Owned<IBinaryWriter> coreWriter(vek_createObject<IBinaryWriter>());
    ASSERT_NE(coreWriter.get(), nullptr);
    programWriter->setData(programBytes.get());
    coreWriter->setData(coreBytes.get());
    writeSample(programWriter.get());
    writeSample(coreWriter.get());
    // Two empty arrays would also compare equal, so the output must first be shown to hold
    // something.
    EXPECT_GT(programBytes->getSize(), 0u);
    EXPECT_EQ(bytesOf(programBytes.get()), bytesOf(coreBytes.get()));
    EXPECT_EQ(programWriter->getData(0), programBytes.get());

    // A copy takes what the core writer's own copy takes.
    Owned<ProgramBinaryWriter> copied(new ProgramBinaryWriter());
    Owned<IBinaryWriter> coreCopy(vek_createObject<IBinaryWriter>());
    EXPECT_EQ(copied->copy(programWriter.get()), 1);
    EXPECT_EQ(coreCopy->copy(coreWriter.get()), 1);
    // Only the presence of a data array is compared. Whether a copy carries the data along is left
    // to the core writer, and the program writer has to do the same.
    EXPECT_EQ(copied->getData(0) != nullptr, coreCopy->getData(0) != nullptr);

    Owned<ProgramTextWriter> programText(new ProgramTextWriter());
    Owned<ITextWriter> coreText(vek_createObject<ITextWriter>());
    ASSERT_NE(coreText.get(), nullptr);
    EXPECT_EQ(programText->getData(0), nullptr);
    // The array still holds the binary output from above. That does not matter here, because
    // nothing is written through the text writer and only the pointer is checked.
    programText->setData(programBytes.get());
    EXPECT_EQ(programText->getData(0), programBytes.get());
}

TEST_F(ProgramStreamTest, TheParserReadsWhatTheBareCoreReaderReads)
{
    Owned<Array<unsigned char>> bytes(new Array<unsigned char>());
    Owned<IBinaryWriter> writer(vek_createObject<IBinaryWriter>());
    writer->setData(bytes.get());
    EXPECT_EQ(writer->writeUInt32(0x01020304u), 1);
    EXPECT_EQ(writer->writeInt64Base128(-99, 0), 1);
    const double values[] = {3.0, -7.5};
    EXPECT_EQ(writer->writeMultipleDouble(2, values), 1);
    EXPECT_EQ(writer->writeUInt8(9), 1);

    Owned<ProgramBinaryParser> parser(new ProgramBinaryParser());
    Owned<IBinaryReader> reader(vek_createObject<IBinaryReader>());
    ASSERT_NE(reader.get(), nullptr);
    parser->setData(bytes.get());
    reader->setData(bytes.get());
    // Parser and reader go over the same array one after the other, so this also needs the first
    // pass to leave the bytes as they were.
    const std::vector<int64_t> parsed = readSample(parser.get());
    EXPECT_EQ(parsed, readSample(reader.get()));
    // Fixed values guard against both streams failing alike. Entries 0 and 1 are the answer and
    // value of readUInt32, entry 3 is the value of readInt64Base128.
    EXPECT_EQ(parsed[0], 1);
    EXPECT_EQ(parsed[1], 0x01020304);
    EXPECT_EQ(parsed[3], -99);
}

TEST(ProgramStreamDeathTest, ANullCopySourceEndsTheProcess)
{
    // EXPECT_EXIT runs the block in a child process and matches the pattern against its stderr
    // only. The dup2 call therefore comes first and sends stdout there too, so text printed to
    // either is seen. The process must exit with code 1; death by a signal would fail the test.
    // The " ?" in the pattern accepts the function signature with or without a space before the
    // star.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LanguageSetup setup(false);
            ProgramTextWriter writer;
            writer.copy_Backwards(static_cast<const ProgramTextWriter*>(nullptr));
        },
        testing::ExitedWithCode(1),
        "void vek::ProgramTextWriter::copy_Backwards\\(const vek::ProgramTextWriter ?\\*\\).*"
        "assert\\(p_src != NULL\\)");
}

}  // namespace test_program_streams
