// The reader and writer wrappers over the core classes: the same calls give
// the same bytes and values as on the bare objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_w_binary_reader.h"
#include "vek_common/io/vek_w_binary_writer.h"
#include "vek_common/io/vek_w_reader.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_common/io/vek_w_writer.h"
#include "vek_core/io/vek_binary_reader.h"
#include "vek_core/io/vek_binary_writer.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_w_readers_writers {

using namespace vek;
using namespace vek_test;

namespace {

// Copies the array's bytes into a vector, so that EXPECT_EQ compares contents and not the
// addresses of two arrays.
std::vector<unsigned char> bytesOf(Array<unsigned char>* p_bytes)
{
    return std::vector<unsigned char>(p_bytes->getData(), p_bytes->getData() + p_bytes->getSize());
}

// Every kind of write once, with the results as 0/1 digits.
std::string writeAll(IBinaryWriter* p_writer)
{
    const int16_t shorts[] = {-2, 300};
    const uint64_t longs[] = {1, 1ull << 40};
    const double doubles[] = {0.5, -3.25};
    const int32_t packed = 70000;
    const uint32_t packedU = 255;
    std::string results;
    auto add = [&results](bool_t p_result) { results += char('0' + p_result); };
    add(p_writer->writeBytes("ab", 2));
    add(p_writer->writeBoolean(1));
    add(p_writer->writeInt8(-7));
    add(p_writer->writeUInt16(65000));
    add(p_writer->writeInt64(-1234567890123ll));
    add(p_writer->writeFloat(1.5f));
    add(p_writer->writeInt32Base128(-300, 0));
    add(p_writer->writeUInt64Base128(1ull << 50, 0));
    add(p_writer->writeInt32Packed(packed));
    add(p_writer->writeUInt32Packed(packedU));
    add(p_writer->writeMultipleInt16(2, shorts));
    add(p_writer->writeMultipleUInt64(2, longs));
    add(p_writer->writeMultipleDouble(2, doubles));
    add(p_writer->writeMultipleInt16Base128(2, shorts));
    add(p_writer->beginBlock());
    add(p_writer->writeUInt8(9));
    add(p_writer->endBlock());
    // One block was opened, so this second endBlock has none left to close and gives the 0 at the
    // end of the digits.
    add(p_writer->endBlock());
    size_t count = 0;
    // The call must be finished before the text is built, because it fills count; for 70000 it
    // returns 3 and sets count to 1, which gives the text 31.
    const uint32_t size = p_writer->getPackedSize(packed, &count);
    results += " " + std::to_string(size) + std::to_string(count);
    return results;
}

// The values writeAll wrote, read back, as text.
std::string readAll(IBinaryReader* p_reader)
{
    // The reads must follow the order of writeAll exactly, as each one carries on where the last
    // one stopped. A failed read puts the word failed in place of its value, so a variable still
    // holding zero or an older value is not taken for a result.
    std::string out;
    // The value's text is built after the read (a function's arguments
    // have no order).
    auto add = [&out](bool_t p_result, auto p_text) { out += (p_result ? p_text() : std::string("failed")) + " "; };
    char bytes[2] = {};
    add(p_reader->readBytes(bytes, 2), [&] { return std::string(bytes, 2); });
    bool_t boolean = 0;
    add(p_reader->readBoolean(boolean), [&] { return std::to_string(boolean); });
    int8_t int8 = 0;
    add(p_reader->readInt8(int8), [&] { return std::to_string(int8); });
    uint16_t uint16 = 0;
    add(p_reader->readUInt16(uint16), [&] { return std::to_string(uint16); });
    int64_t int64 = 0;
    add(p_reader->readInt64(int64), [&] { return std::to_string(int64); });
    float single = 0;
    add(p_reader->readFloat(single), [&] { return std::to_string(single); });
    int32_t int32 = 0;
    add(p_reader->readInt32Base128(int32, 0), [&] { return std::to_string(int32); });
    uint64_t uint64 = 0;
    add(p_reader->readUInt64Base128(uint64, 0), [&] { return std::to_string(uint64); });
    add(p_reader->readInt32Packed(int32), [&] { return std::to_string(int32); });
    uint32_t uint32 = 0;
    add(p_reader->readUInt32Packed(uint32), [&] { return std::to_string(uint32); });
    int16_t shorts[2] = {};
    add(p_reader->readMultipleInt16(2, shorts),
        [&] { return std::to_string(shorts[0]) + "," + std::to_string(shorts[1]); });
    uint64_t longs[2] = {};
    add(p_reader->readMultipleUInt64(2, longs),
        [&] { return std::to_string(longs[0]) + "," + std::to_string(longs[1]); });
    double doubles[2] = {};
    add(p_reader->readMultipleDouble(2, doubles),
        [&] { return std::to_string(doubles[0]) + "," + std::to_string(doubles[1]); });
    add(p_reader->readMultipleInt16Base128(2, shorts),
        [&] { return std::to_string(shorts[0]) + "," + std::to_string(shorts[1]); });
    // The block from the end: the byte it holds.
    uint8_t inBlock = 0;
    // The && chain keeps the calls in order and stops at the first failure. The path goes from the
    // end inwards: the outer structure is pushed and block 0 selected, then from that block's end
    // the UINT8 is pushed and its block 0 selected, and only there does readUInt8 find the 9 that
    // writeAll put between beginBlock and endBlock.
    add(p_reader->seekBlockEnd() && p_reader->pushBlock(VEK_RAW_TYPE_STRUCTURE) && p_reader->pushEmptyBlock() &&
            p_reader->selectBlock(0) && p_reader->seekBlockEnd() && p_reader->pushBlock(VEK_RAW_TYPE_UINT8) &&
            p_reader->pushEmptyBlock() && p_reader->selectBlock(0) && p_reader->readUInt8(inBlock) &&
            p_reader->popBlock(),
        [&] { return std::to_string(inBlock); });
    return out;
}

// setData comes before each pass, so that one reader can be used for several arrays and starts at
// the first byte each time.
std::string readFrom(IBinaryReader* p_reader, Array<unsigned char>* p_bytes)
{
    p_reader->setData(p_bytes);
    return readAll(p_reader);
}

}  // namespace

class ReaderWriterWrapperTest : public testing::Test {
protected:
    // As a member of the fixture the setup exists before a test body creates its wrappers and goes
    // only after the body's local wrappers are destroyed.
    CoreSetup m_setup{true};
};

// Written through the wrapper and through the bare writer, then each
// output read through the wrapper and through the bare reader.
TEST_F(ReaderWriterWrapperTest, BinaryRoundTripGivesTheSameBytesAndValues)
{
    Array<unsigned char>* wrappedBytes = new Array<unsigned char>();
    Array<unsigned char>* bareBytes = new Array<unsigned char>();
    WBinaryWriter wrappedWriter;
    wrappedWriter.initObjectInterface();
    BinaryWriter* bareWriter = new BinaryWriter();
    wrappedWriter.setData(wrappedBytes);
    bareWriter->setData(bareBytes);
    const std::string written = writeAll(bareWriter);
    // The bare writer is held to a fixed text first: comparing the wrapper with it alone would
    // also pass if both failed in the same way.
    EXPECT_EQ(written, "111111111111111110 31");
    EXPECT_EQ(writeAll(&wrappedWriter), written);
    EXPECT_EQ(bytesOf(wrappedBytes), bytesOf(bareBytes));
    EXPECT_EQ(wrappedWriter.getData(0), wrappedBytes);

    WBinaryReader wrappedReader;
    wrappedReader.initObjectInterface();
    BinaryReader* bareReader = new BinaryReader();
    const std::string values = readFrom(bareReader, bareBytes);
    // Each value ends with a space, including the last. 1125899906842624 is 1ull << 50 and
    // 1099511627776 is 1ull << 40; to_string prints floating point numbers with six decimals, so
    // 0.5 appears as 0.500000.
    EXPECT_EQ(values,
              "ab 1 -7 65000 -1234567890123 1.500000 -300 1125899906842624 70000 255 -2,300 1,1099511627776 "
              "0.500000,-3.250000 -2,300 9 ");
    EXPECT_EQ(readFrom(&wrappedReader, wrappedBytes), values);
    EXPECT_EQ(readFrom(&wrappedReader, bareBytes), values);
    EXPECT_EQ(readFrom(bareReader, wrappedBytes), values);
    EXPECT_EQ(wrappedReader.getData(), bareBytes);

    bareReader->release();
    bareWriter->release();
    // These give up the test's own references only; wrappedWriter and wrappedReader still hold the
    // arrays and let go when they leave the scope.
    wrappedBytes->release();
    bareBytes->release();
}

TEST_F(ReaderWriterWrapperTest, PlainReadersAndWritersHoldTheSameArray)
{
    Array<unsigned char>* bytes = new Array<unsigned char>();
    WReader reader;
    WWriter writer;
    WTextWriter text;
    reader.initObjectInterface();
    writer.initObjectInterface();
    text.initObjectInterface();
    EXPECT_EQ(reader.getData(), nullptr);
    EXPECT_EQ(writer.getData(0), nullptr);
    reader.setData(bytes);
    writer.setData(bytes);
    text.setData(bytes);
    // The creator's reference is not counted: a new array starts at 0 and each setData adds one.
    EXPECT_EQ(bytes->getReferenceCount(), 3u);
    EXPECT_EQ(reader.getData(), bytes);
    // With 1 as argument getData adds a reference for the caller, which the next release gives
    // back; the reader's plain getData() adds none.
    EXPECT_EQ(text.getData(1), bytes);
    EXPECT_EQ(bytes->getReferenceCount(), 4u);
    bytes->release();
    EXPECT_EQ(text.getTextWriterReserved(), dynamic_cast<TextWriter*>(text.m_interfaceObject)->getTextWriterReserved());

    // The base steps reach the base part: the array goes.
    reader.release_Backwards();
    writer.release_Backwards();
    EXPECT_EQ(reader.getData(), nullptr);
    EXPECT_EQ(writer.getData(0), nullptr);
    // The one reference left is that of text, whose steps were not run.
    EXPECT_EQ(bytes->getReferenceCount(), 1u);
    bytes->release();
}

// The binary classes' steps reach their own part: the byte-stream reader and
// writer let go of the array, which the reader and writer part keeps.
TEST_F(ReaderWriterWrapperTest, BinaryStepsReachTheBinaryPart)
{
    Array<unsigned char>* bytes = new Array<unsigned char>();
    WBinaryWriter writer;
    writer.initObjectInterface();
    writer.setData(bytes);
    ASSERT_TRUE(writer.writeUInt8(5));
    // After the two steps the writer part still answers with bytes, but a write no longer reaches
    // it: the array keeps its one byte and 6 is not appended.
    writer.release_Backwards();
    writer.init_Backwards();
    EXPECT_EQ(writer.getData(0), bytes);
    EXPECT_FALSE(writer.writeUInt8(6));
    EXPECT_EQ(bytes->getSize(), 1u);

    WBinaryReader reader;
    reader.initObjectInterface();
    reader.setData(bytes);
    reader.release_Backwards();
    reader.init_Backwards();
    uint8_t value = 0;
    EXPECT_EQ(reader.getData(), bytes);
    EXPECT_FALSE(reader.readUInt8(value));
    // Giving the reader the same array again connects it anew and starts at the first byte, so
    // setData must not skip an array it already has.
    reader.setData(bytes);
    EXPECT_TRUE(reader.readUInt8(value));
    EXPECT_EQ(value, 5);
    bytes->release();
}

}  // namespace test_w_readers_writers
