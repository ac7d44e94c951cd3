/*
 * Checks a byte-stream writer and reader against fixed byte sequences and against each other.
 * Base-128 values carry seven bits per byte, lowest group first, with bit 7 set while more bytes
 * follow; the backwards form mirrors the bytes so that decoding can start at the last one. Blocks
 * store their length behind their contents, so the reader works from the end: seekBlockEnd,
 * pushBlock for the last field first, pushFrame, then seekBlock by field index. Many logs captured
 * with captureStdout are compared as exact text, so rewording a message breaks the tests.
 */
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_test_stdout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace test_bytes_stream {

namespace {

using vek::Array;
using vek::BytesStreamReader;
using vek::BytesStreamWriter;
using vek::ReadingBlock;

typedef std::vector<uint8_t> Bytes;

using vek_test::captureStdout;

// Takes a copy, so later writes to the array do not change a result already taken. With size 0
// both pointers are equal and the result is empty.
Bytes contentsOf(Array<unsigned char>& p_array)
{
    return Bytes(p_array.getData(), p_array.getData() + p_array.getSize());
}

// A writer over its own growable array.
struct WriterFixture {
    // Declared before the writer so that it is destroyed after it: the writer holds a counted
    // reference to this array and gives it up in its destructor, when the array must still exist.
    Array<unsigned char> data;
    BytesStreamWriter writer;
    WriterFixture() { writer.setData(&data); }
    Bytes bytes() { return contentsOf(data); }
};

// A reader over an exactly sized copy of the given bytes (an external
// buffer, so that the sanitizer build sees any read past the end).
struct ReaderFixture {
    // The order of these members matters: data only points into storage, and reader refers to
    // data, so destruction has to run reader, data, storage.
    std::vector<uint8_t> storage;
    Array<unsigned char> data;
    BytesStreamReader reader;
    explicit ReaderFixture(const Bytes& p_bytes) : storage(p_bytes)
    {
        // data() of an empty vector may or may not be null, so empty input is passed as an
        // explicit null pointer with size 0. The array borrows the buffer, which is why storage
        // must not be resized afterwards.
        data.attachExternal(storage.empty() ? nullptr : storage.data(), storage.size());
        reader.setData(&data);
    }
};

// --- writer ----------------------------------------------------------------

TEST(BytesStreamWriter, Base128Vectors)
{
    // A case lists only the forwards bytes; the expected backwards bytes are the same list
    // reversed. The second argument of write is the direction, 0 for forwards and 1 for backwards.
    struct Case {
        std::function<bool_t(BytesStreamWriter&, bool_t)> write;
        Bytes forwards;
    };
    // Unsigned example: the low seven bits of 300 are 0x2C, which go out first with bit 7 set as
    // 0xAC, then 0x02 for the remaining 2 * 128. Signed values are stored as magnitude times two
    // plus a sign in bit 0: -64 becomes 129, written 0x81 0x01, while 63 becomes 126 and still
    // fits in one byte. The smallest value of a width is 0x01, a sign with zero magnitude, because
    // doubling 2^31 leaves nothing within 32 bits.
    const Case cases[] = {
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt32Base128(0u, b); }, {0x00}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt32Base128(127u, b); }, {0x7F}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt32Base128(128u, b); }, {0x80, 0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt32Base128(300u, b); }, {0xAC, 0x02}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt32Base128(16384u, b); }, {0x80, 0x80, 0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt16Base128(uint16_t(0xFFFF), b); },
         {0xFF, 0xFF, 0x03}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt16Base128(int16_t(-64), b); }, {0x81, 0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt16Base128(int16_t(INT16_MIN), b); }, {0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt32Base128(0, b); }, {0x00}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt32Base128(1, b); }, {0x02}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt32Base128(-1, b); }, {0x03}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt32Base128(63, b); }, {0x7E}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt32Base128(-64, b); }, {0x81, 0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt32Base128(INT32_MIN, b); }, {0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt64Base128(uint64_t(300), b); }, {0xAC, 0x02}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeUInt64Base128(uint64_t(1) << 63, b); },
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt64Base128(int64_t(-64), b); }, {0x81, 0x01}},
        {[](BytesStreamWriter& w, bool_t b) { return w.writeInt64Base128(INT64_MIN, b); }, {0x01}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Adds the case index to a failure message, since the lambdas have no name to print.
        SCOPED_TRACE(index++);
        WriterFixture forwards;
        EXPECT_TRUE(c.write(forwards.writer, 0));
        EXPECT_EQ(forwards.bytes(), c.forwards);
        EXPECT_EQ(forwards.writer.m_writtenSize, c.forwards.size());
        WriterFixture backwards;
        EXPECT_TRUE(c.write(backwards.writer, 1));
        EXPECT_EQ(backwards.bytes(), Bytes(c.forwards.rbegin(), c.forwards.rend()));
    }
}

TEST(BytesStreamWriter, RawValuesAreLittleEndian)
{
    WriterFixture f;
    EXPECT_TRUE(f.writer.writeUInt8(uint8_t(0xAB)));
    EXPECT_TRUE(f.writer.writeInt16(int16_t(-2)));
    EXPECT_TRUE(f.writer.writeUInt32(0x01020304u));
    EXPECT_TRUE(f.writer.writeFloat(1.0f));
    EXPECT_TRUE(f.writer.writeUInt64(uint64_t(0x0102030405060708)));
    // -2 is 0xFFFE and so appears as FE FF; 1.0f has the bit pattern 0x3F800000 and so appears as
    // 00 00 80 3F. The sizes 1 + 2 + 4 + 4 + 8 give the 19 bytes counted below.
    EXPECT_EQ(f.bytes(), (Bytes{0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x08, 0x07,
                                0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(f.writer.m_writtenSize, 19u);
}

TEST(BytesStreamWriter, BooleansAreOneOnlyForExactlyOne)
{
    WriterFixture f;
    // bool_t can hold more than 0 and 1, and the writer compares with 1 instead of testing for
    // non-zero, so 2 and 255 are both stored as 0.
    bool_t values[4] = {1, 2, 0, 255};
    EXPECT_TRUE(f.writer.writeBoolean(values[0]));
    EXPECT_TRUE(f.writer.writeBoolean(values[1]));
    EXPECT_TRUE(f.writer.writeMultipleBoolean(4, values));
    EXPECT_EQ(f.bytes(), (Bytes{1, 0, 1, 0, 0, 0}));
    std::vector<bool_t> many(1000);
    // The remainders cycle through 0, 1 and 2, so the long run mixes the one value stored as 1
    // with two that are stored as 0.
    for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<bool_t>(i % 3);
    WriterFixture g;
    EXPECT_TRUE(g.writer.writeMultipleBoolean(static_cast<uint32_t>(many.size()), many.data()));
    Bytes written = g.bytes();
    // A size mismatch has to stop the test here, because the loop below indexes written with the
    // positions of many.
    ASSERT_EQ(written.size(), many.size());
    for (size_t i = 0; i < many.size(); ++i) ASSERT_EQ(written[i], many[i] == 1 ? 1 : 0) << i;
}

TEST(BytesStreamWriter, CompactForm)
{
    struct Case {
        uint32_t value;
        uint32_t size;
    };
    // The size query needs no target array, so this writer gets no setData call.
    BytesStreamWriter writer;
    for (Case c : {Case{0, 1}, Case{0xFF, 1}, Case{0x100, 2}, Case{0xFFFF, 2}, Case{0x10000, 3},
                   Case{0xFFFFFF, 3}, Case{0x1000000, 4}, Case{0xFFFFFFFF, 4}}) {
        // Starts at 7 so that the expected 1 proves the call assigned it. That 1 is the prefix
        // byte, which comes on top of the returned payload size: 0x1234 has 2 payload bytes and
        // takes 3 in the stream.
        uint64_t extra = 7;
        EXPECT_EQ(writer.getCompactUInt32Size(c.value, &extra), c.size) << c.value;
        EXPECT_EQ(extra, 1u);
    }
    WriterFixture f;
    EXPECT_TRUE(f.writer.writeCompactUInt32(0x1234u));
    EXPECT_TRUE(f.writer.writeCompactInt32(-1));
    EXPECT_TRUE(f.writer.writeCompactUInt32(0x7u));
    // The prefix holds the payload size minus one and the payload is big-endian, unlike the raw
    // integers: 0x1234 gives 01 12 34. A signed value is stored as its two's complement bits, so
    // -1 needs all four bytes, and 7 needs one byte behind a prefix of 00.
    EXPECT_EQ(f.bytes(), (Bytes{0x01, 0x12, 0x34, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x07}));
}

TEST(BytesStreamWriter, BlocksEndWithTheirBackwardsLength)
{
    const uint8_t five[5] = {1, 2, 3, 4, 5};
    WriterFixture single;
    EXPECT_TRUE(single.writer.beginBlock());
    EXPECT_TRUE(single.writer.writeBytes(five, 5));
    EXPECT_TRUE(single.writer.endBlock());
    EXPECT_EQ(single.bytes(), (Bytes{1, 2, 3, 4, 5, 0x05}));

    WriterFixture nested;
    EXPECT_TRUE(nested.writer.beginBlock());
    EXPECT_TRUE(nested.writer.beginBlock());
    EXPECT_TRUE(nested.writer.writeBytes(five, 5));
    EXPECT_TRUE(nested.writer.endBlock());
    EXPECT_TRUE(nested.writer.endBlock());
    // endBlock closes the block opened last. The inner block takes its five bytes plus its own
    // length byte, so the outer length is 6.
    EXPECT_EQ(nested.bytes(), (Bytes{1, 2, 3, 4, 5, 0x05, 0x06}));
    EXPECT_EQ(nested.writer.m_blockOffsets->getStorageMode(), 6u);

    // A length of 300 is written backwards after the contents.
    WriterFixture large;
    EXPECT_TRUE(large.writer.beginBlock());
    // A null source with a non-zero size still appends 300 bytes. The checks below look at the
    // total size and at the two length bytes, not at the contents.
    EXPECT_TRUE(large.writer.writeBytes(nullptr, 300));
    EXPECT_TRUE(large.writer.endBlock());
    Bytes bytes = large.bytes();
    ASSERT_EQ(bytes.size(), 302u);
    // 300 is AC 02 forwards, so in the mirrored form AC comes last and is the first byte met by a
    // reader that starts from the end.
    EXPECT_EQ(bytes[300], 0x02);
    EXPECT_EQ(bytes[301], 0xAC);

    WriterFixture unopened;
    // Starts at 1 so that the later EXPECT_FALSE can pass only if endBlock really returned 0.
    bool_t result = 1;
    EXPECT_EQ(captureStdout([&] { result = unopened.writer.endBlock(); }),
              "WARN : Unable to end block, no block is open\n");
    EXPECT_FALSE(result);
    EXPECT_TRUE(unopened.bytes().empty());
}

TEST(BytesStreamWriter, WithoutTargetEveryWriteFails)
{
    BytesStreamWriter writer;
    // Writing zero bytes succeeds before the target is looked at, so no warning appears even with
    // a null source and no array.
    std::string log = captureStdout([&] { EXPECT_TRUE(writer.writeBytes(nullptr, 0)); });
    EXPECT_EQ(log, "");
    log = captureStdout([&] {
        EXPECT_FALSE(writer.writeUInt32(7u));
        EXPECT_FALSE(writer.writeInt32Base128(-5, 1));
    });
    EXPECT_EQ(log, "WARN : Internal data is NULL, cannot write anything\n"
                   "WARN : Internal data is NULL, cannot write anything\n");
    // A failed write must not advance the counter, otherwise it would promise bytes that no array
    // holds.
    EXPECT_EQ(writer.m_writtenSize, 0u);

    const int16_t i16[2] = {-3, 4};
    const uint16_t u16[2] = {3, 4};
    const int32_t i32[2] = {-5, 4};
    const uint32_t u32[2] = {5, 4};
    const int64_t i64[2] = {-6000000000LL, 4};
    const uint64_t u64[2] = {6000000000ULL, 4};
    struct Case {
        std::function<bool_t()> write;
        const char* warning;
    };
    // These forms stop at the first element that fails and name its value, not its index; without
    // a target that is element 0. The first warning comes from the single write, the second from
    // the loop around it. The 64-bit values lie beyond 32 bits, so printing them through a
    // narrower type would show another number.
    const Case cases[] = {
        {[&] { return writer.writeMultipleInt16Base128(2, i16); }, "Unable to write 2 int16 in base128, stopped at value -3"},
        {[&] { return writer.writeMultipleUInt16Base128(2, u16); }, "Unable to write 2 uint16 in base128, stopped at value 3"},
        {[&] { return writer.writeMultipleInt32Base128(2, i32); }, "Unable to write 2 int32 in base128, stopped at value -5"},
        {[&] { return writer.writeMultipleUInt32Base128(2, u32); }, "Unable to write 2 uint32 in base128, stopped at value 5"},
        {[&] { return writer.writeMultipleInt64Base128(2, i64); },
         "Unable to write 2 int64 in base128, stopped at value -6000000000"},
        {[&] { return writer.writeMultipleUInt64Base128(2, u64); },
         "Unable to write 2 uint64 in base128, stopped at value 6000000000"},
    };
    for (const Case& c : cases) {
        bool_t result = 1;
        log = captureStdout([&] { result = c.write(); });
        EXPECT_FALSE(result);
        EXPECT_EQ(log, std::string("WARN : Internal data is NULL, cannot write anything\nWARN : ") + c.warning + "\n");
    }
    // With a count of 0 no element is touched, so neither the null pointer nor the missing target
    // matters and the call succeeds.
    EXPECT_TRUE(writer.writeMultipleInt32Base128(0, nullptr));
}

// An external array cannot grow: the write fails instead of reporting bytes
// that were never stored.
TEST(BytesStreamWriter, TargetThatCannotGrowFails)
{
    // The array is attached with both bytes in use, so a single appended byte already needs
    // growth. The 9 checked at the end shows that the failed write did not overwrite existing
    // contents.
    uint8_t buffer[2] = {9, 9};
    Array<unsigned char> data;
    data.attachExternal(buffer, 2);
    BytesStreamWriter writer;
    writer.setData(&data);
    bool_t result = 1;
    EXPECT_EQ(captureStdout([&] { result = writer.writeUInt8(uint8_t(1)); }),
              "WARN : Unable to append 1 bytes, internal data cannot grow\n");
    EXPECT_FALSE(result);
    EXPECT_EQ(writer.m_writtenSize, 0u);
    EXPECT_EQ(buffer[0], 9);
}

// Follows the reference count through setData, getData, reset and the destructor. The writer takes
// one reference to the array it holds and gives it back when the array is replaced, on reset and
// on destruction. A count that drops back to 0 this way must leave the array usable, since the
// test goes on reading and attaching it.
TEST(BytesStreamWriter, HoldsItsOwnReferences)
{
    // A counted array from operator new, as the writer's users hand over.
    Array<unsigned char>* array = new Array<unsigned char>();
    Array<unsigned char>& data = *array;
    {
        BytesStreamWriter writer;
        writer.setData(&data);
        EXPECT_EQ(data.getReferenceCount(), 1u);
        EXPECT_EQ(writer.getData(0), &data);
        // getData(1) adds a reference for the caller while getData(0) does not, which is why the
        // count is 2 afterwards and data.release() has to follow.
        EXPECT_EQ(writer.getData(1), &data);
        EXPECT_EQ(data.getReferenceCount(), 2u);
        data.release();
        writer.writeUInt8(uint8_t(1));
        // Opens a block so that m_blockOffsets exists when reset clears it. The block is dropped
        // without a length being written, as the final contents of a single 1 show.
        writer.beginBlock();
        writer.reset();
        EXPECT_EQ(writer.m_data, nullptr);
        EXPECT_EQ(writer.m_blockOffsets, nullptr);
        EXPECT_EQ(writer.m_writtenSize, 0u);
        EXPECT_EQ(data.getReferenceCount(), 0u);
        writer.setData(&data);
        // Replacing the array by null gives up the reference, and getData(1) then returns null
        // instead of counting. The setData that follows leaves the writer holding the array, so it
        // is the destructor that brings the count back to 0.
        writer.setData(nullptr);
        EXPECT_EQ(writer.getData(1), nullptr);
        writer.setData(&data);
    }
    EXPECT_EQ(data.getReferenceCount(), 0u);
    EXPECT_EQ(contentsOf(data), Bytes{1});
    array->release();
}

// --- reader: values ----------------------------------------------------------

TEST(BytesStreamReader, Base128Vectors)
{
    ReaderFixture forwards({0xAC, 0x02});
    uint32_t value = 0;
    EXPECT_TRUE(forwards.reader.readUInt32Base128(value, 0));
    EXPECT_EQ(value, 300u);
    EXPECT_EQ(forwards.reader.m_position, 2u);

    // Backwards from the position of 0xAC, the last byte.
    ReaderFixture backwards({0x02, 0xAC});
    // seekBlockEnd puts the position on the last byte, index 1, not behind it. Decoding then steps
    // towards the front: AC gives 44, 02 gives 2 * 128, together 300.
    EXPECT_TRUE(backwards.reader.seekBlockEnd());
    EXPECT_EQ(backwards.reader.m_position, 1u);
    value = 0;
    EXPECT_TRUE(backwards.reader.readUInt32Base128(value, 1));
    EXPECT_EQ(value, 300u);
    // Byte 0 has been consumed too, but the position does not go below 0.
    EXPECT_EQ(backwards.reader.m_position, 0u);

    struct Case {
        Bytes bytes;
        int64_t value;
    };
    // Undoes the writer's sign rule: bit 0 is the sign and the remaining bits are the magnitude,
    // so 0x03 is -1 and 0x02 is 1. 0x01 would be minus zero and is taken as the smallest value of
    // the width instead.
    for (const Case& c : {Case{{0x03}, -1}, Case{{0x02}, 1}, Case{{0x81, 0x01}, -64}, Case{{0x01}, INT32_MIN}}) {
        ReaderFixture f(c.bytes);
        int32_t signedValue = 0;
        EXPECT_TRUE(f.reader.readInt32Base128(signedValue, 0));
        EXPECT_EQ(signedValue, c.value);
    }
    // Each read below takes one byte. The floating forms decode a signed integer and convert it:
    // 0x05 is a sign and magnitude 2, hence -2.0, and 0x01 as a double is the smallest 64-bit
    // integer. 0x06 is non-zero and so reads as true.
    ReaderFixture f({0x05, 0x01, 0x03, 0x01, 0x06, 0x00});
    float floatValue = 0;
    double doubleValue = 0;
    int8_t int8Value = 0;
    int16_t int16Value = 0;
    bool_t booleanValue = 0;
    EXPECT_TRUE(f.reader.readFloatBase128(floatValue, 0));
    EXPECT_EQ(floatValue, -2.0f);
    EXPECT_TRUE(f.reader.readDoubleBase128(doubleValue, 0));
    EXPECT_EQ(doubleValue, static_cast<double>(INT64_MIN));
    EXPECT_TRUE(f.reader.readInt8Base128(int8Value, 0));
    EXPECT_EQ(int8Value, -1);
    EXPECT_TRUE(f.reader.readInt16Base128(int16Value, 0));
    EXPECT_EQ(int16Value, INT16_MIN);
    EXPECT_TRUE(f.reader.readBooleanBase128(booleanValue, 0));
    EXPECT_EQ(booleanValue, 1);
    EXPECT_TRUE(f.reader.readBooleanBase128(booleanValue, 0));
    EXPECT_EQ(booleanValue, 0);
}

TEST(BytesStreamReader, CompactForm)
{
    struct Case {
        Bytes bytes;
        uint32_t value;
        // Bytes the read has to take, prefix included. The trailing 0x99 in one case must stay
        // unread.
        uint64_t consumed;
    };
    // The first prefix byte gives the payload size minus one in its low bits. In 81 80 00 12 34 it
    // announces two payload bytes, the next two bytes only finish the prefix, and 12 34 is the
    // value, five bytes in all. A prefix of 05 announces six payload bytes, of which AA and BB
    // drop out and 01 02 03 04 remain.
    const Case cases[] = {
        {{0x01, 0x12, 0x34}, 0x1234u, 3},
        {{0x03, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu, 5},
        // Prefix bytes with bit 7 are followed by one more prefix byte.
        {{0x81, 0x80, 0x00, 0x12, 0x34, 0x99}, 0x1234u, 5},
        // Only the last four of more bytes count.
        {{0x05, 0xAA, 0xBB, 0x01, 0x02, 0x03, 0x04}, 0x01020304u, 7},
    };
    for (const Case& c : cases) {
        ReaderFixture f(c.bytes);
        uint32_t value = 0;
        EXPECT_TRUE(f.reader.readCompactUInt32(value));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(f.reader.m_position, c.consumed);
    }
    // No sign bit is moved here, unlike in the base-128 form: FF FF FF FE is simply the two's
    // complement pattern of -2.
    ReaderFixture negative({0x03, 0xFF, 0xFF, 0xFF, 0xFE});
    int32_t signedValue = 0;
    EXPECT_TRUE(negative.reader.readCompactInt32(signedValue));
    EXPECT_EQ(signedValue, -2);
    // Truncated: fails, and the destination is left as it was.
    ReaderFixture truncated({0x02, 0x12, 0x34});
    // The prefix 02 announces three payload bytes and only two exist. 77 can survive only if the
    // destination is assigned after the whole payload has been read.
    uint32_t value = 77;
    captureStdout([&] { EXPECT_FALSE(truncated.reader.readCompactUInt32(value)); });
    EXPECT_EQ(value, 77u);
    // Bit 7 of each byte asks for one more prefix byte, so the data runs out before any payload
    // begins.
    ReaderFixture endlessPrefix({0x80, 0x80, 0x80});
    captureStdout([&] { EXPECT_FALSE(endlessPrefix.reader.readCompactUInt32(value)); });
}

TEST(BytesStreamReader, ShortReadFailsAtDebugAndKeepsThePosition)
{
    ReaderFixture f({1, 2, 3, 4});
    uint8_t first = 0;
    ASSERT_TRUE(f.reader.readUInt8(first));
    uint32_t value = 0;
    std::string log = captureStdout([&] { EXPECT_FALSE(f.reader.readUInt32(value)); });
    // Position 1 plus 4 bytes is 5, beyond the four bytes held. A read that does not fit takes
    // nothing, so the position is still 1 and a shorter read could follow.
    EXPECT_EQ(log, "DEBUG: Unable to read bytes, current position: 1 plus reading size: 4 greater than data size: 4\n");
    EXPECT_EQ(f.reader.m_position, 1u);
    // A backwards read copies from the position onwards and then moves the position back by the
    // same size. It therefore meets the same upper bound as a forwards read and reports it with
    // the same message.
    log = captureStdout([&] { EXPECT_FALSE(f.reader.readBytesBackwards(&value, 4)); });
    EXPECT_EQ(log, "DEBUG: Unable to read bytes, current position: 1 plus reading size: 4 greater than data size: 4\n");
    EXPECT_EQ(f.reader.m_position, 1u);
    EXPECT_TRUE(f.reader.readBytes(nullptr, 0));

    // A reader without any array reports a warning, while running past the end of an existing
    // array is only a debug message.
    BytesStreamReader empty;
    log = captureStdout([&] {
        EXPECT_FALSE(empty.readUInt8(first));
        EXPECT_FALSE(empty.readBytesBackwards(&first, 1));
    });
    EXPECT_EQ(log, "WARN : Unable to read bytes, internal data is NULL\n"
                   "WARN : Unable to read bytes, internal data is NULL\n");
}

TEST(BytesStreamReader, TruncatedBase128KeepsWhatTheSpecifiedFormsKeep)
{
    // Bit 7 of 0x82 announces a third byte that does not exist.
    ReaderFixture f({0xAC, 0x82});
    uint32_t value = 0;
    captureStdout([&] { EXPECT_FALSE(f.reader.readUInt32Base128(value, 0)); });
    // The unsigned destination holds the groups read; the bytes stay consumed.
    EXPECT_EQ(value, 0x2Cu | (0x02u << 7));
    EXPECT_EQ(f.reader.m_position, 2u);

    ReaderFixture g({0xAC, 0x82});
    // The signed and floating forms assign only after a complete decode, so 99 and 5.0 survive,
    // unlike the unsigned destination above.
    int32_t signedValue = 99;
    float floatValue = 5.0f;
    captureStdout([&] {
        EXPECT_FALSE(g.reader.readInt32Base128(signedValue, 0));
        EXPECT_FALSE(g.reader.readFloatBase128(floatValue, 0));
    });
    EXPECT_EQ(signedValue, 99);
    EXPECT_EQ(floatValue, 5.0f);
}

// A value longer than its width's longest form is corrupt: the read stops
// there instead of running on. Within the longest form, the narrow forms
// drop bits beyond the width; the 64-bit form has none to drop.
TEST(BytesStreamReader, OverlongBase128Fails)
{
    struct Case {
        std::function<bool_t(BytesStreamReader&, uint64_t&)> read;
        // The width divided by 7, rounded up: 8 bits take at most 2 bytes, 16 take 3, 32 take 5
        // and 64 take 10.
        uint32_t maxBytes;
        uint64_t widestValue;
    };
    const Case cases[] = {
        {[](BytesStreamReader& r, uint64_t& v) { uint8_t x; bool_t ok = r.readUInt8Base128(x, 0); v = x; return ok; },
         2, 0xFF},
        {[](BytesStreamReader& r, uint64_t& v) { uint16_t x; bool_t ok = r.readUInt16Base128(x, 0); v = x; return ok; },
         3, 0xFFFF},
        {[](BytesStreamReader& r, uint64_t& v) { uint32_t x; bool_t ok = r.readUInt32Base128(x, 0); v = x; return ok; },
         5, 0xFFFFFFFF},
        {[](BytesStreamReader& r, uint64_t& v) { return r.readUInt64Base128(v, 0); }, 10, UINT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxBytes);
        Bytes widest(c.maxBytes, 0xFF);
        // Clears bit 7 so that the value ends within its longest form. Nine bytes already hold 63
        // bits, so the tenth byte of a 64-bit value has room for bit 63 only, hence 0x01; 0x7F
        // would be refused there as too wide.
        widest.back() = c.maxBytes == 10 ? 0x01 : 0x7F;
        ReaderFixture ok(widest);
        uint64_t value = 0;
        EXPECT_TRUE(c.read(ok.reader, value));
        EXPECT_EQ(value, c.widestValue);

        // One byte too many, though all groups are zero and the value would be 0: the length alone
        // decides. The reader gives up after maxBytes bytes and leaves the closing 0x00 unread, as
        // the position check shows.
        Bytes overlong(c.maxBytes + 1, 0x80);
        overlong.back() = 0x00;
        ReaderFixture bad(overlong);
        std::string log = captureStdout([&] { EXPECT_FALSE(c.read(bad.reader, value)); });
        EXPECT_EQ(log, "WARN : Unable to read base128 value, more than " + std::to_string(c.maxBytes) + " bytes\n");
        EXPECT_EQ(bad.reader.m_position, c.maxBytes);
    }
}

// The checking forms (for counts, lengths and sizes) and the 64-bit forms
// refuse a value with a bit beyond the width, in both directions; values
// that fit read back.
TEST(BytesStreamReader, CheckedBase128RefusesBitsBeyondTheWidth)
{
    // Plain function pointers are enough because these lambdas capture nothing. The result is
    // widened to 64 bits in v so that one comparison serves all widths.
    typedef bool_t (*Read)(BytesStreamReader&, uint64_t&, bool_t);
    const Read readers[] = {
        [](BytesStreamReader& r, uint64_t& v, bool_t b) {
            uint8_t x = 0;
            bool_t ok = r.readUInt8Base128Checked(x, b);
            v = x;
            return ok;
        },
        [](BytesStreamReader& r, uint64_t& v, bool_t b) {
            uint16_t x = 0;
            bool_t ok = r.readUInt16Base128Checked(x, b);
            v = x;
            return ok;
        },
        [](BytesStreamReader& r, uint64_t& v, bool_t b) {
            uint32_t x = 0;
            bool_t ok = r.readUInt32Base128Checked(x, b);
            v = x;
            return ok;
        },
        [](BytesStreamReader& r, uint64_t& v, bool_t b) { return r.readUInt64Base128(v, b); },
    };
    // Parallel to readers: the index width below selects the reader, its bit count and its entry
    // in maxBytes, so the three lists have to keep the same order.
    const uint32_t widths[] = {8, 16, 32, 64};
    // Nine bytes supply bits 0 to 62 and the tenth starts at bit 63, so 0x02 there sets bit 64.
    const Bytes beyond64 = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02};
    struct Case {
        Bytes bytes;
        uint64_t value;
        uint32_t bits;  // fewest bits that hold the value; 65 for none
    };
    // The entries sit on both sides of the limits: FF 01 is 127 + 128 = 255 and fits in 8 bits, 80
    // 02 is 256 and needs 9. The same is done around 2^16 and 2^32. The value 0 in the entries
    // marked 65 is not compared, because no width accepts them; it only appears in the trace.
    const Case cases[] = {
        {{0x05}, 5, 3},
        {{0xFF, 0x01}, 0xFF, 8},
        {{0x80, 0x02}, 0x100, 9},
        {{0xAC, 0x02}, 300, 9},
        {{0xFF, 0xFF, 0x03}, 0xFFFF, 16},
        {{0x80, 0x80, 0x04}, 0x10000, 17},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu, 32},
        {{0x80, 0x80, 0x80, 0x80, 0x10}, uint64_t(1) << 32, 33},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, UINT64_MAX, 64},
        {beyond64, 0, 65},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}, 0, 65},
    };
    for (const Case& c : cases) {
        for (size_t width = 0; width < 4; ++width) {
            const uint32_t maxBytes[] = {2, 3, 5, 10};
            if (c.bytes.size() > maxBytes[width]) {
                continue;  // overlong: OverlongBase128Fails
            }
            for (bool_t backwards : {bool_t(0), bool_t(1)}) {
                SCOPED_TRACE(testing::Message() << c.value << " in " << widths[width] << " bits"
                                                << (backwards ? ", backwards" : ""));
                // Mirrored bytes read from the last one must give the same value or the same
                // refusal, so one table serves both directions.
                ReaderFixture f(backwards ? Bytes(c.bytes.rbegin(), c.bytes.rend()) : c.bytes);
                if (backwards) {
                    f.reader.seekBlockEnd();
                }
                uint64_t value = 0;
                bool_t result = 0;
                std::string log = captureStdout([&] { result = readers[width](f.reader, value, backwards); });
                if (c.bits <= widths[width]) {
                    EXPECT_TRUE(result);
                    EXPECT_EQ(value, c.value);
                    EXPECT_EQ(log, "");
                } else {
                    EXPECT_FALSE(result);
                    EXPECT_EQ(log, "WARN : Unable to read base128 value, it does not fit in " +
                                       std::to_string(widths[width]) + " bits\n");
                }
            }
        }
    }

    // The plain narrow forms read values: bits beyond the width are dropped.
    ReaderFixture plain({0x80, 0x02});
    // The stored value is 256, whose low 8 bits are 0. Starting at 9 shows that the unchecked form
    // succeeds and stores that 0.
    uint8_t narrow = 9;
    EXPECT_TRUE(plain.reader.readUInt8Base128(narrow, 0));
    EXPECT_EQ(narrow, 0);

    // Every 64-bit form refuses bit 64.
    const std::function<bool_t(BytesStreamReader&)> wide[] = {
        [](BytesStreamReader& r) { int64_t v; return r.readInt64Base128(v, 0); },
        [](BytesStreamReader& r) { double v; return r.readDoubleBase128(v, 0); },
        [](BytesStreamReader& r) { uint64_t v[1]; return r.readMultipleUInt64Base128(1, v); },
    };
    for (const auto& read : wide) {
        ReaderFixture f(beyond64);
        bool_t result = 1;
        captureStdout([&] { result = read(f.reader); });
        EXPECT_FALSE(result);
    }
}

TEST(BytesStreamReader, MultipleBase128ReportTheFailingIndex)
{
    // Two bytes hold the values 1 and 1; the third read finds no byte.
    const Bytes bytes = {0x02, 0x02};
    bool_t booleans[3];
    int8_t i8[3];
    uint8_t u8[3];
    int16_t i16[3];
    uint16_t u16[3];
    int32_t i32[3];
    uint32_t u32[3];
    int64_t i64[3];
    uint64_t u64[3];
    float f32[3];
    double f64[3];
    struct Case {
        std::function<bool_t(BytesStreamReader&)> read;
        const char* typeWord;
    };
    const Case cases[] = {
        {[&](BytesStreamReader& r) { return r.readMultipleBooleanBase128(3, booleans); }, "boolean"},
        {[&](BytesStreamReader& r) { return r.readMultipleInt8Base128(3, i8); }, "int8"},
        {[&](BytesStreamReader& r) { return r.readMultipleUInt8Base128(3, u8); }, "uint8"},
        {[&](BytesStreamReader& r) { return r.readMultipleInt16Base128(3, i16); }, "int16"},
        {[&](BytesStreamReader& r) { return r.readMultipleUInt16Base128(3, u16); }, "uint16"},
        {[&](BytesStreamReader& r) { return r.readMultipleInt32Base128(3, i32); }, "int32"},
        {[&](BytesStreamReader& r) { return r.readMultipleUInt32Base128(3, u32); }, "uint32"},
        {[&](BytesStreamReader& r) { return r.readMultipleInt64Base128(3, i64); }, "int64"},
        {[&](BytesStreamReader& r) { return r.readMultipleUInt64Base128(3, u64); }, "uint64"},
        {[&](BytesStreamReader& r) { return r.readMultipleFloatBase128(3, f32); }, "float"},
        {[&](BytesStreamReader& r) { return r.readMultipleDoubleBase128(3, f64); }, "double"},
    };
    for (const Case& c : cases) {
        ReaderFixture f(bytes);
        bool_t result = 1;
        std::string log = captureStdout([&] { result = c.read(f.reader); });
        EXPECT_FALSE(result);
        // Two layers report: the single read that finds no byte, then the loop around it with the
        // element index. Two elements used up both bytes, so the position is 2 and the failing
        // index is 2 as well.
        EXPECT_EQ(log, std::string("DEBUG: Unable to read bytes, current position: 2 plus reading size: 1 greater "
                                   "than data size: 2\nWARN : Unable to read 3 ") +
                           c.typeWord + " in base128, stopped at values[2]\n");
    }
    // Elements read before the failure stay stored. The byte 0x02 is 1 in the signed and floating
    // forms, where bit 0 is the sign, but 2 in the unsigned forms.
    EXPECT_EQ(i32[0], 1);
    EXPECT_EQ(u64[1], 2u);
    EXPECT_EQ(f64[1], 1.0);
    ReaderFixture f(bytes);
    // With a count of 0 the null destination is never written to, and the call succeeds.
    EXPECT_TRUE(f.reader.readMultipleInt32Base128(0, nullptr));
}

// --- round trips ---------------------------------------------------------------

template <typename T>
std::vector<T> edgeValues()
{
    typedef std::numeric_limits<T> L;
    // 127 and 128 are the last one-byte and the first two-byte unsigned values. For int8_t the
    // cast turns 128 into -128, and for unsigned types min() repeats 0; such duplicates do not
    // matter because results are compared by position.
    std::vector<T> values = {T(0), T(1), T(127), T(128), L::max(), static_cast<T>(L::max() - 1), L::min()};
    // Both branches add four values, so each integer type gets 7 + 4 + 20 = 31.
    // RawAndCompactRoundTrips walks the vectors of all integer types with one counter and depends
    // on these equal lengths, so a value added to one branch needs a partner in the other.
    if (L::is_signed) {
        values.push_back(static_cast<T>(-1));
        // In the signed form magnitudes up to 63 fit in one byte, so -64 and -65 are the first
        // negative values that take two.
        values.push_back(static_cast<T>(-64));
        values.push_back(static_cast<T>(-65));
        values.push_back(static_cast<T>(L::min() + 1));
    } else {
        for (T value : {T(2), T(63), T(64), T(200)}) values.push_back(value);
    }
    // A fixed start value and wrapping unsigned arithmetic give the same numbers on each run, so a
    // failure can be repeated. The cast below keeps the low bits that fit into T.
    uint64_t pattern = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20; ++i) {
        pattern = pattern * 6364136223846793005ULL + 1442695040888963407ULL;
        values.push_back(static_cast<T>(pattern >> (i % 50)));
    }
    return values;
}

// Writes every value forwards and reads them forwards, then writes them
// backwards and reads them from the end, last value first.
template <typename T>
void checkBase128RoundTrip(bool_t (BytesStreamWriter::*p_write)(const T&, bool_t),
                           bool_t (BytesStreamReader::*p_read)(T&, bool_t))
{
    // A failing ASSERT leaves only this helper, not the test that called it, so the remaining
    // types are still checked.
    std::vector<T> values = edgeValues<T>();
    for (bool_t backwards : {bool_t(0), bool_t(1)}) {
        WriterFixture w;
        for (T value : values) ASSERT_TRUE((w.writer.*p_write)(value, backwards));
        ReaderFixture r(w.bytes());
        if (backwards) {
            ASSERT_TRUE(r.reader.seekBlockEnd());
            // The comparison happens before the decrement, so the body sees size - 1 down to 0 and
            // the unsigned index is not used after wrapping. The value written last ends at the
            // last byte and comes out first.
            for (size_t i = values.size(); i-- > 0;) {
                T value{};
                ASSERT_TRUE((r.reader.*p_read)(value, 1)) << i;
                ASSERT_EQ(value, values[i]) << i;
            }
            EXPECT_EQ(r.reader.m_position, 0u);
            // Position 0 alone does not tell whether byte 0 is still to be read. This extra read
            // must fail, which shows that the reader also knows it has passed the start.
            T value{};
            captureStdout([&] { EXPECT_FALSE((r.reader.*p_read)(value, 1)); });
        } else {
            for (size_t i = 0; i < values.size(); ++i) {
                T value{};
                ASSERT_TRUE((r.reader.*p_read)(value, 0)) << i;
                ASSERT_EQ(value, values[i]) << i;
            }
            // Forwards reading ends behind the last byte, not on it, so the position equals the
            // size once all values are consumed.
            EXPECT_EQ(r.reader.m_position, r.data.getSize());
        }
    }
}

TEST(BytesStream, Base128RoundTripsInBothDirections)
{
    // The template argument fixes T for both member pointers, so pairing a writer with a reader of
    // another value type does not compile.
    checkBase128RoundTrip<uint16_t>(&BytesStreamWriter::writeUInt16Base128, &BytesStreamReader::readUInt16Base128);
    checkBase128RoundTrip<int16_t>(&BytesStreamWriter::writeInt16Base128, &BytesStreamReader::readInt16Base128);
    checkBase128RoundTrip<uint32_t>(&BytesStreamWriter::writeUInt32Base128, &BytesStreamReader::readUInt32Base128);
    checkBase128RoundTrip<int32_t>(&BytesStreamWriter::writeInt32Base128, &BytesStreamReader::readInt32Base128);
    checkBase128RoundTrip<uint64_t>(&BytesStreamWriter::writeUInt64Base128, &BytesStreamReader::readUInt64Base128);
    checkBase128RoundTrip<int64_t>(&BytesStreamWriter::writeInt64Base128, &BytesStreamReader::readInt64Base128);
}

// The writer has no 8-bit or floating base-128 forms; the reader reads them
// from the 16-, 32- and 64-bit forms.
TEST(BytesStream, NarrowAndFloatingBase128ReadWiderForms)
{
    WriterFixture w;
    // Reading with a narrower form works because the bytes depend on the value, not on the type it
    // came from: 255 is FF 01 here, which is also its 8-bit form.
    for (int v : {0, 1, 255}) w.writer.writeUInt16Base128(uint16_t(v), 0);
    // -127 becomes 2 * 127 + 1 = 255 and so is FF 01 too. The stream does not say which was meant;
    // the reader has to call the signed form at the right place.
    for (int v : {0, -1, 127, -127}) w.writer.writeInt16Base128(int16_t(v), 0);
    for (int v : {0, 2}) w.writer.writeUInt16Base128(uint16_t(v), 0);
    // These two lie behind the forwards values and are mirrored, so they can be reached from the
    // end. Both convert without rounding: 2^24 is exact in a float and 2^53 in a double.
    w.writer.writeInt32Base128(-16777216, 1);
    w.writer.writeInt64Base128(int64_t(1) << 53, 1);
    ReaderFixture r(w.bytes());
    uint8_t u8 = 0;
    int8_t i8 = 0;
    bool_t boolean = 9;
    for (int v : {0, 1, 255}) {
        ASSERT_TRUE(r.reader.readUInt8Base128(u8, 0));
        EXPECT_EQ(u8, v);
    }
    for (int v : {0, -1, 127, -127}) {
        ASSERT_TRUE(r.reader.readInt8Base128(i8, 0));
        EXPECT_EQ(i8, v);
    }
    ASSERT_TRUE(r.reader.readBooleanBase128(boolean, 0));
    EXPECT_EQ(boolean, 0);
    ASSERT_TRUE(r.reader.readBooleanBase128(boolean, 0));
    // The stored number is 2; the boolean form reduces it to 1.
    EXPECT_EQ(boolean, 1);
    // A second reader starts at the last byte and takes the values in reverse order of writing,
    // the double first. The first reader stopped in front of them.
    ReaderFixture back(w.bytes());
    back.reader.seekBlockEnd();
    double d = 0;
    float f = 0;
    ASSERT_TRUE(back.reader.readDoubleBase128(d, 1));
    EXPECT_EQ(d, 9007199254740992.0);
    ASSERT_TRUE(back.reader.readFloatBase128(f, 1));
    EXPECT_EQ(f, -16777216.0f);
}

TEST(BytesStream, RawAndCompactRoundTrips)
{
    WriterFixture w;
    std::vector<int8_t> i8 = edgeValues<int8_t>();
    std::vector<uint8_t> u8 = edgeValues<uint8_t>();
    std::vector<int16_t> i16 = edgeValues<int16_t>();
    std::vector<uint16_t> u16 = edgeValues<uint16_t>();
    std::vector<int32_t> i32 = edgeValues<int32_t>();
    std::vector<uint32_t> u32 = edgeValues<uint32_t>();
    std::vector<int64_t> i64 = edgeValues<int64_t>();
    std::vector<uint64_t> u64 = edgeValues<uint64_t>();
    std::vector<float> f32 = {0.0f, -0.0f, 1.5f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::denorm_min()};
    std::vector<double> f64 = {0.0, -2.5, 1e300, -std::numeric_limits<double>::infinity()};
    // The stream carries no type marks, so the order of calls in this chain has to match the
    // reading chain further down, call by call. The && operators keep that order and stop at the
    // first failure.
    for (size_t i = 0; i < i8.size(); ++i) {
        ASSERT_TRUE(w.writer.writeInt8(i8[i]) && w.writer.writeUInt8(u8[i]) && w.writer.writeInt16(i16[i]) &&
                    w.writer.writeUInt16(u16[i]) && w.writer.writeInt32(i32[i]) && w.writer.writeUInt32(u32[i]) &&
                    w.writer.writeInt64(i64[i]) && w.writer.writeUInt64(u64[i]) &&
                    w.writer.writeCompactUInt32(u32[i]) && w.writer.writeCompactInt32(i32[i]));
    }
    for (float v : f32) ASSERT_TRUE(w.writer.writeFloat(v));
    for (double v : f64) ASSERT_TRUE(w.writer.writeDouble(v));
    const uint32_t n = static_cast<uint32_t>(i8.size());
    ASSERT_TRUE(w.writer.writeMultipleInt8(n, i8.data()) && w.writer.writeMultipleUInt8(n, u8.data()) &&
                w.writer.writeMultipleInt16(n, i16.data()) && w.writer.writeMultipleUInt16(n, u16.data()) &&
                w.writer.writeMultipleInt32(n, i32.data()) && w.writer.writeMultipleUInt32(n, u32.data()) &&
                w.writer.writeMultipleInt64(n, i64.data()) && w.writer.writeMultipleUInt64(n, u64.data()) &&
                w.writer.writeMultipleFloat(5, f32.data()) && w.writer.writeMultipleDouble(4, f64.data()));
    ASSERT_TRUE(w.writer.writeMultipleInt16Base128(n, i16.data()) && w.writer.writeMultipleUInt16Base128(n, u16.data()) &&
                w.writer.writeMultipleInt32Base128(n, i32.data()) && w.writer.writeMultipleUInt32Base128(n, u32.data()) &&
                w.writer.writeMultipleInt64Base128(n, i64.data()) && w.writer.writeMultipleUInt64Base128(n, u64.data()));
    const bool_t booleans[3] = {1, 0, 1};
    ASSERT_TRUE(w.writer.writeMultipleBoolean(3, booleans));
    // The array began empty and only this writer filled it, so its counter and the array size have
    // to agree whatever mix of forms was used.
    EXPECT_EQ(w.writer.m_writtenSize, w.data.getSize());

    ReaderFixture r(w.bytes());
    BytesStreamReader& reader = r.reader;
    for (size_t i = 0; i < i8.size(); ++i) {
        int8_t a;
        uint8_t b;
        int16_t c;
        uint16_t d;
        int32_t e;
        uint32_t f;
        int64_t g;
        uint64_t h;
        uint32_t compact;
        int32_t compactSigned;
        ASSERT_TRUE(reader.readInt8(a) && reader.readUInt8(b) && reader.readInt16(c) && reader.readUInt16(d) &&
                    reader.readInt32(e) && reader.readUInt32(f) && reader.readInt64(g) && reader.readUInt64(h) &&
                    reader.readCompactUInt32(compact) && reader.readCompactInt32(compactSigned));
        EXPECT_EQ(a, i8[i]);
        EXPECT_EQ(b, u8[i]);
        EXPECT_EQ(c, i16[i]);
        EXPECT_EQ(d, u16[i]);
        EXPECT_EQ(e, i32[i]);
        EXPECT_EQ(f, u32[i]);
        EXPECT_EQ(g, i64[i]);
        EXPECT_EQ(h, u64[i]);
        EXPECT_EQ(compact, u32[i]);
        EXPECT_EQ(compactSigned, i32[i]);
    }
    for (float v : f32) {
        float x;
        ASSERT_TRUE(reader.readFloat(x));
        // Compared as bytes because -0.0f == 0.0f is true and would hide a lost sign bit.
        EXPECT_EQ(std::memcmp(&x, &v, sizeof(x)), 0);
    }
    for (double v : f64) {
        double x;
        ASSERT_TRUE(reader.readDouble(x));
        EXPECT_EQ(std::memcmp(&x, &v, sizeof(x)), 0);
    }
    std::vector<int8_t> ri8(n);
    std::vector<uint8_t> ru8(n);
    std::vector<int16_t> ri16(n);
    std::vector<uint16_t> ru16(n);
    std::vector<int32_t> ri32(n);
    std::vector<uint32_t> ru32(n);
    std::vector<int64_t> ri64(n);
    std::vector<uint64_t> ru64(n);
    std::vector<float> rf32(5);
    std::vector<double> rf64(4);
    ASSERT_TRUE(reader.readMultipleInt8(n, ri8.data()) && reader.readMultipleUInt8(n, ru8.data()) &&
                reader.readMultipleInt16(n, ri16.data()) && reader.readMultipleUInt16(n, ru16.data()) &&
                reader.readMultipleInt32(n, ri32.data()) && reader.readMultipleUInt32(n, ru32.data()) &&
                reader.readMultipleInt64(n, ri64.data()) && reader.readMultipleUInt64(n, ru64.data()) &&
                reader.readMultipleFloat(5, rf32.data()) && reader.readMultipleDouble(4, rf64.data()));
    EXPECT_EQ(ri8, i8);
    EXPECT_EQ(ru8, u8);
    EXPECT_EQ(ri16, i16);
    EXPECT_EQ(ru16, u16);
    EXPECT_EQ(ri32, i32);
    EXPECT_EQ(ru32, u32);
    EXPECT_EQ(ri64, i64);
    EXPECT_EQ(ru64, u64);
    EXPECT_EQ(std::memcmp(rf32.data(), f32.data(), 5 * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(rf64.data(), f64.data(), 4 * sizeof(double)), 0);
    ASSERT_TRUE(reader.readMultipleInt16Base128(n, ri16.data()) && reader.readMultipleUInt16Base128(n, ru16.data()) &&
                reader.readMultipleInt32Base128(n, ri32.data()) && reader.readMultipleUInt32Base128(n, ru32.data()) &&
                reader.readMultipleInt64Base128(n, ri64.data()) && reader.readMultipleUInt64Base128(n, ru64.data()));
    EXPECT_EQ(ri16, i16);
    EXPECT_EQ(ru16, u16);
    EXPECT_EQ(ri32, i32);
    EXPECT_EQ(ru32, u32);
    EXPECT_EQ(ri64, i64);
    EXPECT_EQ(ru64, u64);
    // Filled with 7 so that a 1 or 0 found later must have come from the reader.
    bool_t readBooleans[3] = {7, 7, 7};
    ASSERT_TRUE(reader.readMultipleBoolean(3, readBooleans));
    EXPECT_EQ(readBooleans[0], 1);
    EXPECT_EQ(readBooleans[1], 0);
    // Ends exactly behind the last byte. A form whose reader took more or fewer bytes than its
    // writer produced would shift this position or an earlier value.
    EXPECT_EQ(reader.m_position, r.data.getSize());
}

TEST(BytesStreamReader, BooleansAreTrueForAnyNonZeroByte)
{
    // The first two bytes serve the single reads and the other four, 02 FF 00 07, the array read,
    // which turns them into 1 1 0 1. The writer is stricter and stores 1 only for exactly 1.
    ReaderFixture f({0, 1, 2, 0xFF, 0, 7});
    bool_t value = 9;
    EXPECT_TRUE(f.reader.readBoolean(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(f.reader.readBoolean(value));
    EXPECT_EQ(value, 1);
    bool_t values[4];
    EXPECT_TRUE(f.reader.readMultipleBoolean(4, values));
    EXPECT_EQ((Bytes{values[0], values[1], values[2], values[3]}), (Bytes{1, 1, 0, 1}));
}

// --- reader: blocks ------------------------------------------------------------

std::vector<std::pair<uint64_t, uint64_t>> stackOf(BytesStreamReader& p_reader)
{
    // Lists the stack from the oldest entry to the newest. seekBlockEnd must have run on the
    // reader before, since m_blocks is null until then.
    std::vector<std::pair<uint64_t, uint64_t>> entries;
    for (size_t i = 0; i < p_reader.m_blocks->getSize(); ++i) {
        const ReadingBlock& block = p_reader.m_blocks->getData()[i];
        entries.emplace_back(block.m_start, block.m_length);
    }
    return entries;
}

typedef std::vector<std::pair<uint64_t, uint64_t>> Stack;

TEST(BytesStreamReader, SevenByteBlockExample)
{
    // A raw 32-bit integer, then a string block of 2 content bytes and its length.
    ReaderFixture f({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x02});
    BytesStreamReader& r = f.reader;
    // Lands on byte 6, the length byte of the string, and records it as the end of the frame.
    ASSERT_TRUE(r.seekBlockEnd());
    EXPECT_EQ(r.m_position, 6u);
    EXPECT_EQ(r.m_frameEnd, 6u);
    EXPECT_EQ(r.m_blocks->getStorageMode(), 6u);
    // Reads the length 2 at byte 6, so the contents are bytes 4 and 5. The position then moves to
    // byte 3, the last byte of the field in front.
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_STRING));
    EXPECT_EQ(stackOf(r), (Stack{{4, 2}}));
    EXPECT_EQ(r.m_position, 3u);
    // A raw type has no stored length: the size 4 follows from the type, and the block is bytes 0
    // to 3.
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_INT32));
    EXPECT_EQ(stackOf(r), (Stack{{4, 2}, {0, 4}}));
    EXPECT_EQ(r.m_frameBlockCount, 2u);
    // The block began at the first byte: nothing lies in front of it.
    EXPECT_EQ(r.m_position, 0u);
    uint8_t byte;
    captureStdout([&] {
        EXPECT_FALSE(r.readUInt8(byte));
        EXPECT_FALSE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
    });
    // Closes the frame with a head entry whose second number is the count of blocks, here 2. From
    // now on m_frameBlockCount includes the head, giving 3, and the position returns to the frame
    // end.
    ASSERT_TRUE(r.pushFrame());
    EXPECT_EQ(stackOf(r), (Stack{{4, 2}, {0, 4}, {0, 2}}));
    EXPECT_EQ(r.m_frameBlockCount, 3u);
    EXPECT_EQ(r.m_position, 6u);

    // Blocks were pushed from the last field to the first, so field 0 is the newest one. In this
    // outermost frame with 2 blocks, field 0 sits in stack slot 1 and field 1 in slot 0, which
    // m_blockIndex reports.
    ASSERT_TRUE(r.seekBlock(0));
    EXPECT_EQ(r.m_position, 0u);
    EXPECT_EQ(r.m_blockLength, 4u);
    EXPECT_EQ(r.m_blockIndex, 1u);
    int32_t integer = 0;
    ASSERT_TRUE(r.readInt32(integer));
    EXPECT_EQ(integer, 0x04030201);
    ASSERT_TRUE(r.seekBlock(1));
    EXPECT_EQ(r.m_position, 4u);
    EXPECT_EQ(r.m_blockLength, 2u);
    EXPECT_EQ(r.m_blockIndex, 0u);

    // Valid indexes are 0 and 1. The head is part of m_frameBlockCount but cannot be selected as a
    // block.
    std::string log = captureStdout([&] { EXPECT_FALSE(r.seekBlock(2)); });
    EXPECT_EQ(log, "WARN : Unable to seek block 2, the current frame has 2 blocks\n");
}

TEST(BytesStreamReader, SeekBlockNeedsTwoEntriesAndUnknownTypesFail)
{
    ReaderFixture f({0x01, 0x02});
    BytesStreamReader& r = f.reader;
    ASSERT_TRUE(r.seekBlockEnd());
    // A frame without blocks is allowed and consists of the head alone, with a block count of 0,
    // so seekBlock has nothing to select.
    ASSERT_TRUE(r.pushFrame());
    EXPECT_EQ(stackOf(r), (Stack{{0, 0}}));
    captureStdout([&] { EXPECT_FALSE(r.seekBlock(0)); });

    ReaderFixture g({0x01, 0x02});
    ASSERT_TRUE(g.reader.seekBlockEnd());
    // The strings and containers below use the codes 0xF, 0x10 and 0xFD to 0xFF, so 14, 17, 252
    // and 256 lie just outside them. A refused push leaves position, stack and block count as they
    // were, which lets one reader serve the whole loop.
    for (uint32_t code : {0u, 10u, 13u, 14u, 17u, 252u, 256u, 0x10000u}) {
        std::string log = captureStdout([&] { EXPECT_FALSE(g.reader.pushBlock(static_cast<vek::RawTypeEnum>(code))); });
        char expected[80];
        std::snprintf(expected, sizeof(expected), "WARN : Unable to calculate length of unknown type: 0x%X\n", code);
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(g.reader.m_blocks->isEmpty());
        EXPECT_EQ(g.reader.m_position, 1u);
        EXPECT_EQ(g.reader.m_frameBlockCount, 0u);
    }
}

TEST(BytesStreamReader, FixedSizeTypesHaveTheirSizes)
{
    struct Case {
        vek::RawTypeEnum type;
        uint64_t size;
    };
    const Case cases[] = {
        {vek::VEK_RAW_TYPE_BOOL, 1},   {vek::VEK_RAW_TYPE_INT8, 1},   {vek::VEK_RAW_TYPE_UINT8, 1},
        {vek::VEK_RAW_TYPE_INT16, 2},  {vek::VEK_RAW_TYPE_UINT16, 2}, {vek::VEK_RAW_TYPE_INT32, 4},
        {vek::VEK_RAW_TYPE_UINT32, 4}, {vek::VEK_RAW_TYPE_INT64, 8},  {vek::VEK_RAW_TYPE_UINT64, 8},
        {vek::VEK_RAW_TYPE_FLOAT, 4},  {vek::VEK_RAW_TYPE_DOUBLE, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // One spare byte lies in front of the block. For size 4 the data is bytes 0 to 4, the
        // block starts at 1, and the position ends on byte 0, which is still unread.
        ReaderFixture fits(Bytes(c.size + 1, 0));
        ASSERT_TRUE(fits.reader.seekBlockEnd());
        ASSERT_TRUE(fits.reader.pushBlock(c.type));
        EXPECT_EQ(stackOf(fits.reader), (Stack{{1, c.size}}));
        EXPECT_EQ(fits.reader.m_position, 0u);

        // One byte short: the block would begin before the first byte.
        ReaderFixture shortData(Bytes(c.size - 1, 0));
        // For the one-byte types this data is empty, and seekBlockEnd succeeds even then; it is
        // pushBlock that has to fail.
        ASSERT_TRUE(shortData.reader.seekBlockEnd());
        std::string log = captureStdout([&] { EXPECT_FALSE(shortData.reader.pushBlock(c.type)); });
        EXPECT_NE(log.find("WARN : Unable to push block of type"), std::string::npos);
        EXPECT_TRUE(shortData.reader.m_blocks->isEmpty());
    }
}

TEST(BytesStreamReader, Base128BlocksAreReadAgainFromTheirLastByte)
{
    WriterFixture w;
    w.writer.writeUInt8(uint8_t(0x55));
    // -300 is stored as 601, which is D9 04 forwards, so bytes 1 and 2 hold 04 D9. The 64-bit
    // value after it fills bytes 3 to 12.
    w.writer.writeInt32Base128(-300, 1);
    w.writer.writeUInt64Base128(uint64_t(1) << 63, 1);
    ReaderFixture f(w.bytes());
    BytesStreamReader& r = f.reader;
    ASSERT_TRUE(r.seekBlockEnd());
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_BASE128));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_BASE128));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
    ASSERT_TRUE(r.pushFrame());
    // For a base-128 block m_start is the index of its last byte, not of its first: 12 for the
    // ten-byte value and 2 for the two-byte one. Decoding begins there, so after seekBlock these
    // fields must be read with direction 1. The raw byte starts at 0 as usual, and the head counts
    // 3 blocks.
    EXPECT_EQ(stackOf(r), (Stack{{12, 10}, {2, 2}, {0, 1}, {0, 3}}));
    int32_t value = 0;
    ASSERT_TRUE(r.seekBlock(1));
    ASSERT_TRUE(r.readInt32Base128(value, 1));
    EXPECT_EQ(value, -300);
    uint64_t wide = 0;
    ASSERT_TRUE(r.seekBlock(2));
    ASSERT_TRUE(r.readUInt64Base128(wide, 1));
    EXPECT_EQ(wide, uint64_t(1) << 63);
    uint8_t byte = 0;
    ASSERT_TRUE(r.seekBlock(0));
    ASSERT_TRUE(r.readUInt8(byte));
    EXPECT_EQ(byte, 0x55);
}

// Writes a structure the way the block format does and walks it with frames:
// fields int32, string, nested structure {uint8, base-128}, base-128.
TEST(BytesStream, NestedFramesFindEveryField)
{
    // Resulting layout: bytes 0 to 3 hold the integer, 4 to 7 the string count and its text, 8 the
    // string block length 4, 9 the nested byte, 10 to 15 the nested base-128 value, 16 the
    // structure length 7, and 17 to 18 the value 300.
    WriterFixture w;
    BytesStreamWriter& wr = w.writer;
    wr.writeInt32(-7);
    wr.beginBlock();
    // This count belongs to the string's contents and is read forwards after seekBlock. It is
    // separate from the block length that endBlock puts behind the text and that pushBlock uses.
    wr.writeUInt32Base128(3u, 0);
    wr.writeBytes("abc", 3);
    wr.endBlock();
    wr.beginBlock();
    wr.writeUInt8(uint8_t(9));
    // Written backwards because it has no block of its own: pushBlock can find where such a field
    // begins only by decoding it from its last byte.
    wr.writeInt64Base128(-123456789012LL, 1);
    wr.endBlock();
    wr.writeUInt32Base128(300u, 1);

    ReaderFixture f(w.bytes());
    BytesStreamReader& r = f.reader;
    ASSERT_TRUE(r.seekBlockEnd());
    // The types are given in reverse order of writing, because a push starts at the last byte of
    // its field and leaves the position on the last byte of the one before. The structure is
    // skipped as a single block; its own fields are not looked at yet.
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_BASE128));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_STRUCTURE));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_STRING));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_INT32));
    ASSERT_TRUE(r.pushFrame());
    // Four fields plus the head entry.
    EXPECT_EQ(r.m_frameBlockCount, 5u);

    uint32_t u32 = 0;
    ASSERT_TRUE(r.seekBlock(3));
    ASSERT_TRUE(r.readUInt32Base128(u32, 1));
    EXPECT_EQ(u32, 300u);
    ASSERT_TRUE(r.seekBlock(1));
    ASSERT_TRUE(r.readUInt32Base128(u32, 0));
    char text[4] = {};
    ASSERT_TRUE(r.readBytes(text, u32));
    EXPECT_STREQ(text, "abc");

    // Into the nested structure and out again.
    ASSERT_TRUE(r.seekBlock(2));
    // seekBlock has just selected the structure, bytes 9 to 15, and seekBlockEnd turns that
    // selection into a new frame that ends at byte 15. Without the seekBlock in front, this call
    // would not enter the structure.
    ASSERT_TRUE(r.seekBlockEnd());
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_BASE128));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
    ASSERT_TRUE(r.pushFrame());
    // Both frames share one stack: five outer entries, two nested blocks and the nested head.
    EXPECT_EQ(r.m_blocks->getSize(), 8u);
    int64_t i64 = 0;
    ASSERT_TRUE(r.seekBlock(1));
    ASSERT_TRUE(r.readInt64Base128(i64, 1));
    EXPECT_EQ(i64, -123456789012LL);
    uint8_t u8 = 0;
    ASSERT_TRUE(r.seekBlock(0));
    ASSERT_TRUE(r.readUInt8(u8));
    EXPECT_EQ(u8, 9);
    // Index 2 exists in the outer frame but not in the nested one. Lookups see only the innermost
    // frame until popFrame.
    captureStdout([&] { EXPECT_FALSE(r.seekBlock(2)); });
    // Removes the nested head and its two blocks and brings back the outer block count, so field
    // indexes refer to the outer structure again.
    ASSERT_TRUE(r.popFrame());
    EXPECT_EQ(r.m_blocks->getSize(), 5u);
    EXPECT_EQ(r.m_frameBlockCount, 5u);
    int32_t i32 = 0;
    ASSERT_TRUE(r.seekBlock(0));
    ASSERT_TRUE(r.readInt32(i32));
    EXPECT_EQ(i32, -7);

    // The outermost frame stays.
    std::string log = captureStdout([&] { EXPECT_FALSE(r.popFrame()); });
    EXPECT_EQ(log, "WARN : Unable to pop frame, no enclosing frame\n");
    EXPECT_EQ(r.m_blocks->getSize(), 5u);
}

TEST(BytesStreamReader, EmptyNestedBlockHasNoFields)
{
    // Structure with an empty string block (length 0) as its only field.
    WriterFixture w;
    // Opening and closing a block at once writes nothing but the length byte 00.
    w.writer.beginBlock();
    w.writer.endBlock();
    ReaderFixture f(w.bytes());
    BytesStreamReader& r = f.reader;
    ASSERT_TRUE(r.seekBlockEnd());
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_STRING));
    EXPECT_EQ(stackOf(r), (Stack{{0, 0}}));
    ASSERT_TRUE(r.pushFrame());
    ASSERT_TRUE(r.seekBlock(0));
    // The selected block starts at 0 with length 0, so there is no last byte to stand on. The byte
    // at index 0 is the length of that block and belongs to the outer frame; the pushes below must
    // not take it for a field.
    ASSERT_TRUE(r.seekBlockEnd());
    captureStdout([&] {
        EXPECT_FALSE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
        EXPECT_FALSE(r.pushBlock(vek::VEK_RAW_TYPE_STRING));
        EXPECT_FALSE(r.pushBlock(vek::VEK_RAW_TYPE_BASE128));
    });
    // Even an empty nested frame gets a head, so that popFrame has an entry to remove. The count
    // of 2 afterwards is the string block plus the outer head.
    ASSERT_TRUE(r.pushFrame());
    ASSERT_TRUE(r.popFrame());
    EXPECT_EQ(r.m_frameBlockCount, 2u);
}

// Lengths and positions from corrupt data never reach outside the array.
TEST(BytesStreamReader, CorruptBlocksFailCleanly)
{
    struct Case {
        Bytes bytes;
        vek::RawTypeEnum type;
        const char* warning;
    };
    // Lengths are decoded from the last byte towards the front, so nine bytes of 80 and then 01
    // set bit 63 alone. With lengths of this size, subtracting first and checking afterwards could
    // wrap around to an index that looks valid.
    const Case cases[] = {
        // A length larger than the bytes in front of it.
        {{0xAA, 0x05}, vek::VEK_RAW_TYPE_STRING, "WARN : Unable to push block of type 0xF, its 5 bytes do not lie within the data\n"},
        {{0x02}, vek::VEK_RAW_TYPE_ARRAY, "WARN : Unable to push block of type 0xFD, its 2 bytes do not lie within the data\n"},
        // 2^63 as a length: an error, not an allocation or a wrap-around.
        {{0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, vek::VEK_RAW_TYPE_OBJECT,
         "WARN : Unable to push block of type 0xFF, its 9223372036854775808 bytes do not lie within the data\n"},
        {{0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, vek::VEK_RAW_TYPE_STRUCTURE,
         "WARN : Unable to push block of type 0xFE, its 18446744073709551615 bytes do not lie within the data\n"},
    };
    for (const Case& c : cases) {
        ReaderFixture f(c.bytes);
        BytesStreamReader& r = f.reader;
        ASSERT_TRUE(r.seekBlockEnd());
        // pushBlock has to step over the length before it can judge it, so a refusal must bring
        // the position back here and leave the stack and the count untouched.
        uint64_t position = r.m_position;
        bool_t result = 1;
        std::string log = captureStdout([&] { result = r.pushBlock(c.type); });
        EXPECT_FALSE(result);
        EXPECT_EQ(log, c.warning);
        EXPECT_EQ(r.m_position, position);
        EXPECT_TRUE(r.m_blocks->isEmpty());
        EXPECT_EQ(r.m_frameBlockCount, 0u);
    }

    // A length whose bytes run into the start of the data, or on past ten bytes.
    for (const Bytes& bytes : {Bytes{0x80, 0x80}, Bytes(11, 0x80)}) {
        ReaderFixture f(bytes);
        ASSERT_TRUE(f.reader.seekBlockEnd());
        std::string log = captureStdout([&] { EXPECT_FALSE(f.reader.pushBlock(vek::VEK_RAW_TYPE_STRING)); });
        EXPECT_NE(log.find("WARN : Unable to read length of block of type 0xF\n"), std::string::npos);
        // Two bytes of 80 run out of data at the front, while eleven exceed the limit of ten.
        // Either way the bytes already stepped over are given back, so the next push starts at the
        // last byte again.
        EXPECT_EQ(f.reader.m_position, bytes.size() - 1);
        EXPECT_TRUE(f.reader.m_blocks->isEmpty());
        log = captureStdout([&] { EXPECT_FALSE(f.reader.pushBlock(vek::VEK_RAW_TYPE_BASE128)); });
        EXPECT_NE(log.find("WARN : Unable to read base128 value of block of type 0x10\n"), std::string::npos);
        EXPECT_EQ(f.reader.m_position, bytes.size() - 1);
    }
}

TEST(BytesStreamReader, NothingIsReadInFrontOfTheFirstByte)
{
    // seekBlockEnd on empty data.
    ReaderFixture empty({});
    // Without bytes there is no last byte to stand on. The position shows 0, but the reader
    // already counts as being in front of the data and refuses the calls below.
    ASSERT_TRUE(empty.reader.seekBlockEnd());
    EXPECT_EQ(empty.reader.m_position, 0u);
    uint8_t byte = 0;
    uint64_t value = 0;
    std::string log = captureStdout([&] {
        EXPECT_FALSE(empty.reader.readUInt8(byte));
        EXPECT_FALSE(empty.reader.readBytesBackwards(&byte, 1));
        EXPECT_FALSE(empty.reader.readUInt64Base128(value, 1));
        EXPECT_FALSE(empty.reader.pushBlock(vek::VEK_RAW_TYPE_BOOL));
        EXPECT_FALSE(empty.reader.pushBlock(vek::VEK_RAW_TYPE_STRING));
        EXPECT_FALSE(empty.reader.pushBlock(vek::VEK_RAW_TYPE_BASE128));
    });
    EXPECT_NE(log.find("DEBUG: Unable to read bytes, current position is before the start of the data\n"),
              std::string::npos);
    EXPECT_TRUE(empty.reader.m_blocks->isEmpty());

    // A backwards read that consumed the first byte does not return it again.
    ReaderFixture one({0x2A});
    ASSERT_TRUE(one.reader.seekBlockEnd());
    ASSERT_TRUE(one.reader.readBytesBackwards(&byte, 1));
    EXPECT_EQ(byte, 0x2A);
    // The position is 0 before this read and after it, so m_position alone cannot tell that the
    // byte is used up.
    EXPECT_EQ(one.reader.m_position, 0u);
    // Cleared so that a second delivery of 2A would be noticed.
    byte = 0;
    captureStdout([&] {
        EXPECT_FALSE(one.reader.readBytesBackwards(&byte, 1));
        EXPECT_FALSE(one.reader.readUInt8(byte));
    });
    EXPECT_EQ(byte, 0);
    // pushFrame goes back to the frame end, where reading works again.
    ASSERT_TRUE(one.reader.pushFrame());
    ASSERT_TRUE(one.reader.readUInt8(byte));
    EXPECT_EQ(byte, 0x2A);

    // A backwards read of several bytes that steps past the start.
    ReaderFixture three({1, 2, 3});
    ASSERT_TRUE(three.reader.readUInt8(byte));
    uint8_t pair[2];
    // Copies from position 1 onwards, the values 2 and 3 in stored order, and then steps back by
    // two. That would be index -1, so the position stays at 0 and the next backwards read has to
    // fail.
    ASSERT_TRUE(three.reader.readBytesBackwards(pair, 2));
    EXPECT_EQ(pair[0], 2);
    EXPECT_EQ(three.reader.m_position, 0u);
    captureStdout([&] { EXPECT_FALSE(three.reader.readBytesBackwards(pair, 1)); });
}

TEST(BytesStreamReader, BlockOperationsNeedSeekBlockEnd)
{
    ReaderFixture f({1, 2, 3});
    BytesStreamReader& r = f.reader;
    // These calls must neither create the stack nor move the position; seekBlockEnd sets up the
    // frame they work on.
    std::string log = captureStdout([&] {
        EXPECT_FALSE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
        EXPECT_FALSE(r.pushFrame());
        EXPECT_FALSE(r.seekBlock(0));
        EXPECT_FALSE(r.popFrame());
    });
    EXPECT_EQ(log, "WARN : Unable to push block before seekBlockEnd\n"
                   "WARN : Unable to push frame before seekBlockEnd\n"
                   "WARN : Unable to seek block before seekBlockEnd\n"
                   "WARN : Unable to pop frame before seekBlockEnd\n");
    EXPECT_EQ(r.m_blocks, nullptr);
    EXPECT_EQ(r.m_position, 0u);

    // Without data, seekBlockEnd still works and nothing can be pushed.
    BytesStreamReader noData;
    ASSERT_TRUE(noData.seekBlockEnd());
    captureStdout([&] { EXPECT_FALSE(noData.pushBlock(vek::VEK_RAW_TYPE_UINT8)); });
}

TEST(BytesStreamReader, FramesOutsideTheirLimitsFail)
{
    ReaderFixture f({1, 2, 3, 4});
    BytesStreamReader& r = f.reader;
    ASSERT_TRUE(r.seekBlockEnd());
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
    ASSERT_TRUE(r.pushFrame());
    // Index 2 equals the number of blocks and is the first invalid one. UINT64_MAX makes sure that
    // arithmetic on the index, such as adding 1, does not wrap it into the valid range.
    captureStdout([&] {
        EXPECT_FALSE(r.seekBlock(2));
        EXPECT_FALSE(r.seekBlock(UINT64_MAX));
        EXPECT_FALSE(r.popFrame());
    });
    ASSERT_TRUE(r.seekBlock(1));
    // Index 1 is the last field and was pushed first, so it is byte 3, the final one.
    EXPECT_EQ(r.m_position, 3u);
    // A nested frame whose head claims more blocks than the stack holds.
    ASSERT_TRUE(r.seekBlockEnd());
    ASSERT_TRUE(r.pushBlock(vek::VEK_RAW_TYPE_UINT8));
    // Set by hand, since regular pushes would not produce such a count. The stack ends up with
    // five entries, three from the outer frame plus this block and its head, against 40 claimed.
    r.m_frameBlockCount = 40;
    ASSERT_TRUE(r.pushFrame());
    Stack before = stackOf(r);
    // Index 5 is below the claimed 40, so the count alone would let it through; the real stack
    // size has to be considered as well. The comparison afterwards shows that popFrame failed
    // before it removed anything.
    captureStdout([&] {
        EXPECT_FALSE(r.popFrame());
        EXPECT_FALSE(r.seekBlock(5));
    });
    EXPECT_EQ(stackOf(r), before);
}

TEST(BytesStreamReader, HoldsItsOwnReferences)
{
    Array<unsigned char> data;
    data.pushBack(uint8_t(1));
    {
        BytesStreamReader reader;
        reader.setData(&data);
        EXPECT_EQ(reader.getData(), &data);
        // The reader's getData takes no argument and adds no reference, so only the one held by
        // the reader is counted.
        EXPECT_EQ(data.getReferenceCount(), 1u);
        // Gives the reader a stack and a pushed block, so that reset has state to clear.
        reader.seekBlockEnd();
        reader.pushBlock(vek::VEK_RAW_TYPE_UINT8);
        reader.reset();
        EXPECT_EQ(reader.m_data, nullptr);
        EXPECT_EQ(reader.m_blocks, nullptr);
        EXPECT_EQ(reader.m_position, 0u);
        EXPECT_EQ(reader.m_frameBlockCount, 0u);
        EXPECT_EQ(data.getReferenceCount(), 0u);
        reader.setData(&data);
        reader.setData(nullptr);
        EXPECT_EQ(reader.getData(), nullptr);
        // The reader still holds the array when the scope ends. Its destructor has to give the
        // reference back while the array, declared outside the scope, still exists.
        reader.setData(&data);
    }
    EXPECT_EQ(data.getReferenceCount(), 0u);
}

}  // namespace

}  // namespace test_bytes_stream
