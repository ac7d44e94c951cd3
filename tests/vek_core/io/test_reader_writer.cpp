/*
 * Checks the binary readers and writers in three ways: values written to a byte array are read
 * back, written bytes are compared with literals, and hand-made bytes are fed to the reader. The
 * fixture binds its writer to its own array at once, while its reader gets an array only when a
 * test calls setData. Values carry no type marks, so plain reads must repeat the order and types
 * of the writes; blocks are instead pushed from the end and then selected by index. Many checks
 * watch the array's reference count, because readers, writers and the tests all share ownership of
 * it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_binary_reader.h"
#include "vek_common/io/vek_i_binary_writer.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/io/vek_binary_reader.h"
#include "vek_core/io/vek_binary_writer.h"
#include "vek_core/io/vek_reader.h"
#include "vek_core/io/vek_text_writer.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_reader_writer {

using namespace vek;
using namespace vek_test;

namespace {

// The tests rely on how this array counts: a new one has count 0, which already stands for one
// owner, and setData adds one. Dropping to 0 does not free the array; a release made at 0 does. A
// check for count 0 therefore means that only the test still owns it.
typedef Array<unsigned char> Bytes;

// Copies the content out, so the result stays valid after the array is released.
std::vector<uint8_t> bytesOf(Bytes* p_bytes)
{
    return std::vector<uint8_t>(p_bytes->getData(), p_bytes->getData() + p_bytes->getSize());
}

// Returns an array with count 0, so the caller is its one owner and has to release it, even after
// giving it to a reader or writer.
Bytes* makeBytes(const std::vector<uint8_t>& p_bytes)
{
    Bytes* bytes = new Bytes();
    bytes->pushBack(p_bytes.data(), p_bytes.size());
    return bytes;
}

}  // namespace

// Gives each test a new writer, reader and array. Only the writer is bound to m_bytes; a reader
// that was given no array fails its reads.
class ReaderWriterTest : public testing::Test {
protected:
    // m_setup is the first member, so it is built before the two objects are created here and
    // destroyed after the destructor body has released them.
    ReaderWriterTest() : m_setup(true), m_bytes(new Bytes())
    {
        m_writer = vek_createObject<IBinaryWriter>();
        m_reader = vek_createObject<IBinaryReader>();
        // The ASSERT macros return from the function they are in and cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_NE(m_writer, nullptr);
        EXPECT_NE(m_reader, nullptr);
        m_writer->setData(m_bytes);
    }
    ~ReaderWriterTest() override
    {
        // The writer's release gives back its reference to the array it holds. For m_bytes that
        // takes the count from 1 to 0, and the release of m_bytes below then frees it.
        m_writer->release();
        m_reader->release();
        m_bytes->release();
    }

    // The bytes appended by p_write to an empty array.
    template <typename Write>
    std::vector<uint8_t> appended(Write p_write)
    {
        Bytes* bytes = new Bytes();
        {
            BinaryWriter writer;
            writer.setData(bytes);
            // ASSERT needs a function that returns void, so a failed write is recorded here and
            // the bytes are still returned for comparison.
            EXPECT_TRUE(p_write(writer));
        }
        // The writer has gone out of scope and dropped its reference, so the array is back at
        // count 0. The bytes are copied first because the next release frees it.
        std::vector<uint8_t> result = bytesOf(bytes);
        bytes->release();
        return result;
    }

    // A reader over p_bytes.
    void readFrom(const std::vector<uint8_t>& p_bytes)
    {
        Bytes* bytes = makeBytes(p_bytes);
        // The count is now 1: the reader's reference on top of the caller's ownership. Tests give
        // up the latter with one getData()->release() per call, after which the reader is sole
        // owner and its next setData frees the array.
        m_reader->setData(bytes);
    }

    CoreSetup m_setup;
    Bytes* m_bytes;
    IBinaryWriter* m_writer;
    IBinaryReader* m_reader;
};

// Every value kind written and read back.
TEST_F(ReaderWriterTest, ValuesRoundTrip)
{
    // The arrays hold the limits of each type and the values around a change of encoded length. In
    // base-128 a byte carries 7 bits, so 127 takes one byte and 128 two, 16383 two and 16384
    // three.
    const int8_t i8s[] = {0, 1, -1, INT8_MIN, INT8_MAX};
    const uint8_t u8s[] = {0, 1, 0x7F, 0x80, UINT8_MAX};
    // A signed value gives one of its 7 bits to the sign, so the step comes earlier: 63 is stored
    // as 126 in one byte, while 64 becomes 128 and needs two.
    const int16_t i16s[] = {0, 63, 64, -64, -65, INT16_MIN, INT16_MAX};
    const uint16_t u16s[] = {0, 127, 128, 16383, 16384, UINT16_MAX};
    const int32_t i32s[] = {0, 1, -1, 150, -150, INT32_MIN, INT32_MAX};
    const uint32_t u32s[] = {0, 127, 128, 150, 0x1234, 0xFFFFFF, 0x1000000, UINT32_MAX};
    const int64_t i64s[] = {0, -1, 1LL << 40, -(1LL << 40), INT64_MIN, INT64_MAX};
    const uint64_t u64s[] = {0, 127, 128, 1ULL << 63, UINT64_MAX};
    const float floats[] = {0.0f, -2.5f, 3.0e38f, std::numeric_limits<float>::denorm_min()};
    const double doubles[] = {0.0, -1.0e-300, 1.0e300, 12345.678};
    const bool_t booleans[] = {1, 0, 1};
    // Whole numbers that float and double hold exactly, so the casts to integer below lose nothing
    // and the values can be compared for equality after the trip.
    const float wholeFloats[] = {0.0f, -2.0f, 1048576.0f};
    const double wholeDoubles[] = {0.0, -3.0, 4503599627370496.0};

    IBinaryWriter& w = *m_writer;
    for (int8_t v : i8s) ASSERT_TRUE(w.writeInt8(v));
    for (uint8_t v : u8s) ASSERT_TRUE(w.writeUInt8(v));
    // The forms of one value are written next to each other, not in separate runs, so the reading
    // loops have to fetch them in the same alternation. The 0 selects forward byte order; 1 would
    // store the same bytes reversed.
    for (int16_t v : i16s) ASSERT_TRUE(w.writeInt16(v) && w.writeInt16Base128(v, 0));
    for (uint16_t v : u16s) ASSERT_TRUE(w.writeUInt16(v) && w.writeUInt16Base128(v, 0));
    for (int32_t v : i32s) ASSERT_TRUE(w.writeInt32(v) && w.writeInt32Base128(v, 0) && w.writeInt32Packed(v));
    for (uint32_t v : u32s) ASSERT_TRUE(w.writeUInt32(v) && w.writeUInt32Base128(v, 0) && w.writeUInt32Packed(v));
    for (int64_t v : i64s) ASSERT_TRUE(w.writeInt64(v) && w.writeInt64Base128(v, 0));
    for (uint64_t v : u64s) ASSERT_TRUE(w.writeUInt64(v) && w.writeUInt64Base128(v, 0));
    for (float v : floats) ASSERT_TRUE(w.writeFloat(v));
    for (double v : doubles) ASSERT_TRUE(w.writeDouble(v));
    for (bool_t v : booleans) ASSERT_TRUE(w.writeBoolean(v));
    ASSERT_TRUE(w.writeBytes("raw", 3));
    ASSERT_TRUE(w.writeMultipleBoolean(3, booleans));
    ASSERT_TRUE(w.writeMultipleInt8(5, i8s));
    ASSERT_TRUE(w.writeMultipleUInt8(5, u8s));
    ASSERT_TRUE(w.writeMultipleInt16(7, i16s));
    ASSERT_TRUE(w.writeMultipleUInt16(6, u16s));
    ASSERT_TRUE(w.writeMultipleInt32(7, i32s));
    ASSERT_TRUE(w.writeMultipleUInt32(8, u32s));
    ASSERT_TRUE(w.writeMultipleInt64(6, i64s));
    ASSERT_TRUE(w.writeMultipleUInt64(5, u64s));
    ASSERT_TRUE(w.writeMultipleFloat(4, floats));
    ASSERT_TRUE(w.writeMultipleDouble(4, doubles));
    ASSERT_TRUE(w.writeMultipleInt16Base128(7, i16s));
    ASSERT_TRUE(w.writeMultipleUInt16Base128(6, u16s));
    ASSERT_TRUE(w.writeMultipleInt32Base128(7, i32s));
    ASSERT_TRUE(w.writeMultipleUInt32Base128(8, u32s));
    ASSERT_TRUE(w.writeMultipleInt64Base128(6, i64s));
    ASSERT_TRUE(w.writeMultipleUInt64Base128(5, u64s));
    // Base-128 forms the reader has of its own: small values, booleans and whole floats.
    for (int8_t v : i8s) ASSERT_TRUE(w.writeInt32Base128(v, 0));
    for (uint8_t v : u8s) ASSERT_TRUE(w.writeUInt32Base128(v, 0));
    for (bool_t v : booleans) ASSERT_TRUE(w.writeUInt32Base128(v, 0));
    for (float v : wholeFloats) ASSERT_TRUE(w.writeInt32Base128(static_cast<int32_t>(v), 0));
    for (double v : wholeDoubles) ASSERT_TRUE(w.writeInt64Base128(static_cast<int64_t>(v), 0));
    ASSERT_TRUE(w.writeMultipleInt32Base128(3, std::vector<int32_t>{-1, 0, 1}.data()));

    IBinaryReader& r = *m_reader;
    // The reader shares the writer's array instead of a copy, and is given it after the last
    // write.
    r.setData(m_bytes);
    for (int8_t v : i8s) { int8_t g; ASSERT_TRUE(r.readInt8(g)); EXPECT_EQ(g, v); }
    for (uint8_t v : u8s) { uint8_t g; ASSERT_TRUE(r.readUInt8(g)); EXPECT_EQ(g, v); }
    for (int16_t v : i16s) { int16_t g, b; ASSERT_TRUE(r.readInt16(g) && r.readInt16Base128(b, 0)); EXPECT_EQ(g, v); EXPECT_EQ(b, v); }
    for (uint16_t v : u16s) { uint16_t g, b; ASSERT_TRUE(r.readUInt16(g) && r.readUInt16Base128(b, 0)); EXPECT_EQ(g, v); EXPECT_EQ(b, v); }
    for (int32_t v : i32s) {
        int32_t g, b, p;
        ASSERT_TRUE(r.readInt32(g) && r.readInt32Base128(b, 0) && r.readInt32Packed(p));
        EXPECT_EQ(g, v); EXPECT_EQ(b, v); EXPECT_EQ(p, v);
    }
    for (uint32_t v : u32s) {
        uint32_t g, b, p;
        ASSERT_TRUE(r.readUInt32(g) && r.readUInt32Base128(b, 0) && r.readUInt32Packed(p));
        EXPECT_EQ(g, v); EXPECT_EQ(b, v); EXPECT_EQ(p, v);
    }
    for (int64_t v : i64s) { int64_t g, b; ASSERT_TRUE(r.readInt64(g) && r.readInt64Base128(b, 0)); EXPECT_EQ(g, v); EXPECT_EQ(b, v); }
    for (uint64_t v : u64s) { uint64_t g, b; ASSERT_TRUE(r.readUInt64(g) && r.readUInt64Base128(b, 0)); EXPECT_EQ(g, v); EXPECT_EQ(b, v); }
    // Bits are compared, not values, so the smallest subnormal must survive unchanged and a zero
    // with the wrong sign would be noticed.
    for (float v : floats) { float g; ASSERT_TRUE(r.readFloat(g)); EXPECT_EQ(std::memcmp(&g, &v, 4), 0); }
    for (double v : doubles) { double g; ASSERT_TRUE(r.readDouble(g)); EXPECT_EQ(g, v); }
    for (bool_t v : booleans) { bool_t g; ASSERT_TRUE(r.readBoolean(g)); EXPECT_EQ(g, v); }
    char raw[3];
    ASSERT_TRUE(r.readBytes(raw, 3));
    // The three bytes were written without a terminator, so the length has to be given.
    EXPECT_EQ(std::string(raw, 3), "raw");

    bool_t gotBooleans[3];
    int8_t gotI8[5];
    uint8_t gotU8[5];
    int16_t gotI16[7];
    uint16_t gotU16[6];
    int32_t gotI32[7];
    uint32_t gotU32[8];
    int64_t gotI64[6];
    uint64_t gotU64[5];
    float gotFloats[4];
    double gotDoubles[4];
    ASSERT_TRUE(r.readMultipleBoolean(3, gotBooleans));
    // Comparing whole arrays works because each element count passed to the reader equals the
    // length of its source array.
    EXPECT_EQ(std::memcmp(gotBooleans, booleans, sizeof(booleans)), 0);
    ASSERT_TRUE(r.readMultipleInt8(5, gotI8));
    EXPECT_EQ(std::memcmp(gotI8, i8s, sizeof(i8s)), 0);
    ASSERT_TRUE(r.readMultipleUInt8(5, gotU8));
    EXPECT_EQ(std::memcmp(gotU8, u8s, sizeof(u8s)), 0);
    ASSERT_TRUE(r.readMultipleInt16(7, gotI16));
    EXPECT_EQ(std::memcmp(gotI16, i16s, sizeof(i16s)), 0);
    ASSERT_TRUE(r.readMultipleUInt16(6, gotU16));
    EXPECT_EQ(std::memcmp(gotU16, u16s, sizeof(u16s)), 0);
    ASSERT_TRUE(r.readMultipleInt32(7, gotI32));
    EXPECT_EQ(std::memcmp(gotI32, i32s, sizeof(i32s)), 0);
    ASSERT_TRUE(r.readMultipleUInt32(8, gotU32));
    EXPECT_EQ(std::memcmp(gotU32, u32s, sizeof(u32s)), 0);
    ASSERT_TRUE(r.readMultipleInt64(6, gotI64));
    EXPECT_EQ(std::memcmp(gotI64, i64s, sizeof(i64s)), 0);
    ASSERT_TRUE(r.readMultipleUInt64(5, gotU64));
    EXPECT_EQ(std::memcmp(gotU64, u64s, sizeof(u64s)), 0);
    ASSERT_TRUE(r.readMultipleFloat(4, gotFloats));
    EXPECT_EQ(std::memcmp(gotFloats, floats, sizeof(floats)), 0);
    ASSERT_TRUE(r.readMultipleDouble(4, gotDoubles));
    EXPECT_EQ(std::memcmp(gotDoubles, doubles, sizeof(doubles)), 0);
    ASSERT_TRUE(r.readMultipleInt16Base128(7, gotI16));
    EXPECT_EQ(std::memcmp(gotI16, i16s, sizeof(i16s)), 0);
    ASSERT_TRUE(r.readMultipleUInt16Base128(6, gotU16));
    EXPECT_EQ(std::memcmp(gotU16, u16s, sizeof(u16s)), 0);
    ASSERT_TRUE(r.readMultipleInt32Base128(7, gotI32));
    EXPECT_EQ(std::memcmp(gotI32, i32s, sizeof(i32s)), 0);
    ASSERT_TRUE(r.readMultipleUInt32Base128(8, gotU32));
    EXPECT_EQ(std::memcmp(gotU32, u32s, sizeof(u32s)), 0);
    ASSERT_TRUE(r.readMultipleInt64Base128(6, gotI64));
    EXPECT_EQ(std::memcmp(gotI64, i64s, sizeof(i64s)), 0);
    ASSERT_TRUE(r.readMultipleUInt64Base128(5, gotU64));
    EXPECT_EQ(std::memcmp(gotU64, u64s, sizeof(u64s)), 0);
    // The encoding does not depend on the width of the type, so bytes written as 32-bit values can
    // be read as 8-bit ones. For example -128 is stored as 257, which is 0x81 0x02.
    for (int8_t v : i8s) { int8_t g; ASSERT_TRUE(r.readInt8Base128(g, 0)); EXPECT_EQ(g, v); }
    for (uint8_t v : u8s) { uint8_t g; ASSERT_TRUE(r.readUInt8Base128(g, 0)); EXPECT_EQ(g, v); }
    for (bool_t v : booleans) { bool_t g; ASSERT_TRUE(r.readBooleanBase128(g, 0)); EXPECT_EQ(g, v); }
    for (float v : wholeFloats) { float g; ASSERT_TRUE(r.readFloatBase128(g, 0)); EXPECT_EQ(g, v); }
    for (double v : wholeDoubles) { double g; ASSERT_TRUE(r.readDoubleBase128(g, 0)); EXPECT_EQ(g, v); }
    float gotWhole[3];
    // These are the signed integers -1, 0 and 1 written last, read as floats.
    ASSERT_TRUE(r.readMultipleFloatBase128(3, gotWhole));
    EXPECT_EQ(gotWhole[0], -1.0f);
    EXPECT_EQ(gotWhole[2], 1.0f);
    // Everything was read.
    uint8_t extra;
    // A single byte left over would make this read succeed, so its failure shows that the reads
    // together took exactly as many bytes as were written.
    EXPECT_FALSE(r.readUInt8(extra));
}

// Fixes the stored format itself, which a round trip cannot do: a writer and reader that were
// wrong in the same way would still agree with each other.
TEST_F(ReaderWriterTest, WrittenBytes)
{
    typedef std::vector<uint8_t> V;
    // 150 is 1 * 128 + 22. The low 7 bits come first with the high bit set to say that more
    // follows: 22 + 0x80 = 0x96, then 0x01.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeUInt32Base128(150, 0); }), (V{0x96, 0x01}));
    // The same two bytes reversed, so that a reader moving back from the end meets the low bits
    // first.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeUInt32Base128(150, 1); }), (V{0x01, 0x96}));
    // The sign sits in bit 0 and the magnitude above it: -1 is 1 * 2 + 1 = 3, and 2 is 2 * 2 = 4.
    // Small negative numbers stay short this way.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeInt32Base128(-1, 0); }), (V{0x03}));
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeInt32Base128(2, 0); }), (V{0x04}));
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeInt32Base128(0, 0); }), (V{0x00}));
    // Nine bytes carry only 63 bits, so the last bit of a full 64-bit value needs a tenth.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeUInt64Base128(UINT64_MAX, 0); }).size(), 10u);
    // The packed form starts with the number of value bytes minus one, then gives the value high
    // byte first without leading zero bytes.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeUInt32Packed(0x1234); }), (V{0x01, 0x12, 0x34}));
    // Packed numbers keep their two's complement bits, so -1 needs all four bytes plus the length
    // byte, unlike its single byte in base-128.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeInt32Packed(-1); }), (V{0x03, 0xFF, 0xFF, 0xFF, 0xFF}));
    // When writing, only the value 1 counts as true and 2 is stored as 0. Reading is different:
    // there any non-zero byte gives 1.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeBoolean(2); }), (V{0x00}));
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeBoolean(1); }), (V{0x01}));
    // Fixed-width values are stored low byte first, the opposite of the packed form.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeUInt16(0x0102); }), (V{0x02, 0x01}));
    // The temporary vector lives until the end of the full expression, so its pointer is valid
    // during the call.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeMultipleBoolean(3, V{1, 5, 0}.data()); }), (V{1, 0, 0}));
    // The length, 3, follows the content. It can be known only at endBlock, and standing last it
    // can be found by a reader that starts from the end.
    EXPECT_EQ(appended([](BinaryWriter& w) {
                  return w.beginBlock() && w.writeBytes("abc", 3) && w.endBlock();
              }),
              (V{'a', 'b', 'c', 0x03}));
    // Writing zero bytes succeeds and appends nothing, even with a null pointer.
    EXPECT_EQ(appended([](BinaryWriter& w) { return w.writeBytes(nullptr, 0) && w.writeBytes("x", 0); }), V{});

    struct PackedCase {
        uint32_t value;
        uint32_t size;
    };
    // Pairs on both sides of 2^8, 2^16 and 2^24, where one more value byte is needed.
    const PackedCase packed[] = {{0, 1}, {255, 1}, {256, 2}, {65535, 2}, {65536, 3}, {16777215, 3}, {16777216, 4}};
    for (const PackedCase& test : packed) {
        size_t count = 0;
        // The result counts the value bytes alone; the length byte is reported through the second
        // argument. For 0x1234 that is 2 and 1, matching the three bytes seen above.
        EXPECT_EQ(m_writer->getPackedSize(test.value, &count), test.size) << test.value;
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(m_writer->getPackedSize(test.value, nullptr), test.size);
    }
    // Asking for a size writes nothing, and appended uses arrays of its own, so the fixture's
    // array is still empty.
    EXPECT_TRUE(m_bytes->isEmpty());
}

TEST_F(ReaderWriterTest, WriterData)
{
    // Appends after what the array holds.
    Bytes* bytes = makeBytes({1, 2, 3, 4, 5});
    m_writer->setData(bytes);
    // Taking a new array made the writer drop the old one, which leaves the fixture as sole owner.
    EXPECT_EQ(m_bytes->getReferenceCount(), 0u);
    const uint32_t count = bytes->getReferenceCount();
    EXPECT_TRUE(m_writer->writeInt8(6));
    EXPECT_EQ(bytesOf(bytes), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    // endBlock closes only a block that is open.
    EXPECT_FALSE(m_writer->endBlock());
    // With 0 the pointer is only lent. With 1, as below, the caller gets a reference that it has
    // to release.
    EXPECT_EQ(m_writer->getData(0), bytes);
    EXPECT_EQ(bytes->getReferenceCount(), count);
    EXPECT_EQ(m_writer->getData(1), bytes);
    EXPECT_EQ(bytes->getReferenceCount(), count + 1);
    // One release gives back the reference from getData(1), the other the ownership from
    // makeBytes. The writer then holds the last one and frees the array when it is released.
    bytes->release();
    bytes->release();

    // An array that cannot grow refuses the bytes.
    unsigned char storage[2];
    Bytes external;
    external.attachExternal(storage, 2);
    // The array object is on the stack, so no release may free it. The extra count keeps it above
    // 0: it is 1 here, 2 while the writer holds it, and 1 again after clear.
    external.addRef();
    BinaryWriter writer;
    writer.setData(&external);
    EXPECT_FALSE(writer.writeInt8(1));
    writer.clear();
    EXPECT_EQ(external.getReferenceCount(), 1u);

    // Without data every write fails.
    BinaryWriter empty;
    // Asking for a reference is harmless when there is no array; the result is just null.
    EXPECT_EQ(empty.getData(1), nullptr);
    EXPECT_FALSE(empty.writeInt8(1));
    EXPECT_FALSE(empty.writeBytes("a", 1));
    EXPECT_FALSE(empty.writeMultipleUInt32Base128(1, std::vector<uint32_t>{1}.data()));
}

TEST_F(ReaderWriterTest, ReadingEdges)
{
    typedef std::vector<uint8_t> V;
    // A value that does not fit is not read, and the bytes stay for the next read.
    readFrom({1, 2, 3});
    int32_t i32 = 77;
    EXPECT_FALSE(m_reader->readInt32(i32));
    uint8_t three[3];
    // Reading all three bytes works only if the failed 4-byte read left the position at the start.
    ASSERT_TRUE(m_reader->readBytes(three, 3));
    EXPECT_EQ(three[2], 3);
    // Gives up the ownership that readFrom left with the test; the reader keeps the array until
    // its next setData.
    m_reader->getData()->release();

    // A double holds every 32-bit integer and float exactly, so one field can state the expected
    // result for all the kinds.
    struct Case {
        V bytes;
        int kind;
        double expected;
    };
    // kind: 0 UInt32Base128, 1 Int32Base128, 2 FloatBase128, 3 Int32Packed, 4 Boolean
    const Case cases[] = {
        {{0x96, 0x01}, 0, 150}, {{0x03}, 1, -1}, {{0x04}, 1, 2},  {{0x05}, 2, -2.0},
        {{0x01, 0x12, 0x34}, 3, 4660}, {{0x02}, 4, 1}, {{0x00}, 4, 0},
    };
    for (const Case& test : cases) {
        readFrom(test.bytes);
        double got = 0;
        bool ok = false;
        if (test.kind == 0) { uint32_t v; ok = m_reader->readUInt32Base128(v, 0); got = v; }
        if (test.kind == 1) { int32_t v; ok = m_reader->readInt32Base128(v, 0); got = v; }
        // A float is read from the signed integer form: 0x05 has sign bit 1 and magnitude 2,
        // giving -2.0.
        if (test.kind == 2) { float v; ok = m_reader->readFloatBase128(v, 0); got = v; }
        if (test.kind == 3) { int32_t v; ok = m_reader->readInt32Packed(v); got = v; }
        if (test.kind == 4) { bool_t v; ok = m_reader->readBoolean(v); got = v; }
        EXPECT_TRUE(ok) << test.kind;
        EXPECT_EQ(got, test.expected) << test.kind;
        m_reader->getData()->release();
    }

    // Runs: every non-zero boolean byte is 1; a run that does not fit reads nothing.
    readFrom({0, 7, 1, 0xFF, 1, 2, 3, 4, 5});
    bool_t booleans[4];
    ASSERT_TRUE(m_reader->readMultipleBoolean(4, booleans));
    EXPECT_EQ(V(booleans, booleans + 4), (V{0, 1, 1, 1}));
    int16_t shorts[3] = {9, 9, 9};
    // Four of the nine bytes are used and five remain, but three 16-bit values need six. The run
    // is refused as a whole, although two values would fit.
    EXPECT_FALSE(m_reader->readMultipleInt16(3, shorts));
    EXPECT_EQ(shorts[0], 9);
    uint8_t rest[5];
    // Succeeds only because the refused run did not move the position.
    ASSERT_TRUE(m_reader->readMultipleUInt8(5, rest));
    m_reader->getData()->release();

    // Backwards base-128, from the last byte.
    readFrom({0xAA, 0x01, 0x96});
    // Reading backwards takes the bytes before the position, so it must first be moved to the end.
    ASSERT_TRUE(m_reader->seekBlockEnd());
    uint32_t backwards;
    // 0x96 is read first and gives 22 with more to follow; 0x01 adds 128 and ends the number
    // because its high bit is clear. The 0xAA before it is left alone.
    ASSERT_TRUE(m_reader->readUInt32Base128(backwards, 1));
    EXPECT_EQ(backwards, 150u);
    m_reader->getData()->release();

    // Bits at or above 64 fail, in a value and in a block length whose low
    // bits (1) would fit; a narrower value keeps the low bits of its width.
    const V beyond64 = {0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02};
    // The tenth byte's bits start at position 63, so its value 2 sets bit 64. Dropping that bit
    // would give 1 instead of a failure.
    readFrom(beyond64);
    uint64_t wide = 7;
    EXPECT_FALSE(m_reader->readUInt64Base128(wide, 0));
    m_reader->getData()->release();
    V block = {'a'};
    // The bytes are inserted in reverse because a block length is read from its last byte towards
    // the front.
    block.insert(block.end(), beyond64.rbegin(), beyond64.rend());
    readFrom(block);
    ASSERT_TRUE(m_reader->seekBlockEnd());
    EXPECT_FALSE(m_reader->pushBlock(VEK_RAW_TYPE_STRING));
    m_reader->getData()->release();
    readFrom({0x80, 0x02});
    uint8_t narrow = 9;
    // The bytes encode 2 * 128 = 256, whose low 8 bits are 0. The start value 9 shows that the 0
    // was really stored.
    EXPECT_TRUE(m_reader->readUInt8Base128(narrow, 0));
    EXPECT_EQ(narrow, 0);
    m_reader->getData()->release();

    // getData adds no reference; a new array is read from its start.
    Bytes* first = makeBytes({1, 2});
    Bytes* second = makeBytes({9});
    m_reader->setData(first);
    const uint32_t count = first->getReferenceCount();
    EXPECT_EQ(m_reader->getData(), first);
    EXPECT_EQ(first->getReferenceCount(), count);
    uint8_t byte;
    ASSERT_TRUE(m_reader->readUInt8(byte));
    m_reader->setData(second);
    EXPECT_EQ(first->getReferenceCount(), 0u);
    // The second array has one byte and one byte of the first was already read, so this succeeds
    // only if setData also put the position back to the start.
    ASSERT_TRUE(m_reader->readUInt8(byte));
    EXPECT_EQ(byte, 9);
    // The reader has let go of the first array, so this release frees it. The second is still held
    // by the reader, which frees it when the fixture ends.
    first->release();
    second->release();

    // Without data every read fails.
    BinaryReader empty;
    EXPECT_EQ(empty.getData(), nullptr);
    EXPECT_FALSE(empty.readUInt8(byte));
    EXPECT_FALSE(empty.readBytes(&byte, 1));
    EXPECT_FALSE(empty.readMultipleUInt32Base128(1, &backwards));
    EXPECT_FALSE(empty.pushBlock(VEK_RAW_TYPE_INT8));
}

// Blocks written with their lengths after them are walked from the end.
TEST_F(ReaderWriterTest, BlocksAreFoundFromTheEnd)
{
    IBinaryWriter& w = *m_writer;
    // The array becomes nine bytes: the integer at 0 to 3, the block's content at 4 to 6, its
    // length 3 at 7, and the last value at 8.
    ASSERT_TRUE(w.writeInt32(-5));
    ASSERT_TRUE(w.beginBlock());
    ASSERT_TRUE(w.writeInt16(300) && w.writeUInt8(7));
    ASSERT_TRUE(w.endBlock());
    ASSERT_TRUE(w.writeUInt8(42));

    IBinaryReader& r = *m_reader;
    r.setData(m_bytes);
    // There is nothing to select until blocks have been pushed.
    EXPECT_FALSE(r.selectBlock(0));
    ASSERT_TRUE(r.seekBlockEnd());
    // Blocks are pushed in the reverse of the order they were written. From the end at 9, the
    // 1-byte value starts at 8; the structure reads its length at 7 and starts at 4; the integer's
    // fixed 4 bytes start at 0.
    ASSERT_TRUE(r.pushBlock(VEK_RAW_TYPE_UINT8));
    ASSERT_TRUE(r.pushBlock(VEK_RAW_TYPE_STRUCTURE));
    ASSERT_TRUE(r.pushBlock(VEK_RAW_TYPE_INT32));
    // An unknown type is refused and leaves no block behind, since the indices used below are not
    // shifted by it.
    EXPECT_FALSE(r.pushBlock(static_cast<RawTypeEnum>(99)));
    // Ends the list of this level. It takes no index itself: the first value in the data is block
    // 0 and the last is block 2.
    ASSERT_TRUE(r.pushEmptyBlock());

    int32_t first;
    ASSERT_TRUE(r.selectBlock(0));
    ASSERT_TRUE(r.readInt32(first));
    EXPECT_EQ(first, -5);
    uint8_t last;
    ASSERT_TRUE(r.selectBlock(2));
    ASSERT_TRUE(r.readUInt8(last));
    EXPECT_EQ(last, 42);
    EXPECT_FALSE(r.selectBlock(3));

    // Into the structure: its own fields, then back out.
    ASSERT_TRUE(r.selectBlock(1));
    // The end meant here is that of the selected structure, so the pushes below divide its three
    // content bytes and not the whole array.
    ASSERT_TRUE(r.seekBlockEnd());
    ASSERT_TRUE(r.pushBlock(VEK_RAW_TYPE_UINT8));
    ASSERT_TRUE(r.pushBlock(VEK_RAW_TYPE_INT16));
    ASSERT_TRUE(r.pushEmptyBlock());
    int16_t inner;
    uint8_t innerLast;
    ASSERT_TRUE(r.selectBlock(0));
    // Selecting only sets where reading starts; the second read simply goes on into the next
    // field.
    ASSERT_TRUE(r.readInt16(inner) && r.readUInt8(innerLast));
    EXPECT_EQ(inner, 300);
    EXPECT_EQ(innerLast, 7);
    // Returns to the outer level with its blocks still known, so index 2 is again the last value
    // of the array.
    ASSERT_TRUE(r.popBlock());
    ASSERT_TRUE(r.selectBlock(2));
    ASSERT_TRUE(r.readUInt8(last));
    EXPECT_EQ(last, 42);
    // The outermost level cannot be left.
    EXPECT_FALSE(r.popBlock());
}

TEST_F(ReaderWriterTest, CopiesClonesAndClearing)
{
    Bytes* bytes = makeBytes({1, 2, 3});
    BinaryReader reader;
    reader.setData(bytes);
    uint8_t byte;
    // Moves the original past the first byte, so that the clone's reading of 1 below shows it has
    // a position of its own.
    ASSERT_TRUE(reader.readUInt8(byte));
    // A clone shares the array and reads it from the start.
    const uint32_t count = bytes->getReferenceCount();
    IObject* clone = reader.clone();
    IBinaryReader* cloned = dynamic_cast<IBinaryReader*>(clone);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getData(), bytes);
    // The clone holds its own reference and does not depend on the original to keep the array
    // alive.
    EXPECT_GT(bytes->getReferenceCount(), count);
    ASSERT_TRUE(cloned->readUInt8(byte));
    EXPECT_EQ(byte, 1);
    clone->release();
    // A copy from itself keeps everything.
    reader.copyFromSameClass(&reader);
    // Reading 2 shows that the self-copy kept the position as well as the array.
    ASSERT_TRUE(reader.readUInt8(byte));
    EXPECT_EQ(byte, 2);
    Reader plain;
    // The source may be of a derived class. The target takes its array but stays a plain Reader,
    // as the class name of its clone shows.
    plain.copyFromSameClass(&reader);
    EXPECT_EQ(plain.getData(), bytes);
    IObject* plainClone = plain.clone();
    EXPECT_STREQ(plainClone->getClassName().getData(), "Reader");
    EXPECT_EQ(dynamic_cast<IReader*>(plainClone)->getData(), bytes);
    plainClone->release();
    plain.clear();
    EXPECT_EQ(plain.getData(), nullptr);
    reader.clear();
    EXPECT_EQ(reader.getData(), nullptr);
    EXPECT_FALSE(reader.readUInt8(byte));
    // The clones are released and both readers cleared, so the test is sole owner again and can
    // reuse the array for the writers.
    EXPECT_EQ(bytes->getReferenceCount(), 0u);

    // Writers copy no array.
    BinaryWriter binary;
    TextWriter text;
    Writer writer;
    binary.setData(bytes);
    text.setData(bytes);
    writer.setData(bytes);
    // All three share one array, which adds three references that the clear calls in the loop take
    // back one by one.
    IWriter* writers[] = {&binary, &text, &writer};
    for (IWriter* original : writers) {
        IObject* copy = original->clone();
        IWriter* copied = dynamic_cast<IWriter*>(copy);
        ASSERT_NE(copied, nullptr);
        EXPECT_STREQ(copy->getClassName().getData(), original->getClassName().getData());
        // Two writers appending to one array would mix their output, while a clone without data
        // fails its writes until it is given an array.
        EXPECT_EQ(copied->getData(0), nullptr);
        copy->release();
        original->clear();
        EXPECT_EQ(original->getData(0), nullptr);
    }
    EXPECT_FALSE(binary.writeInt8(1));
    EXPECT_EQ(bytes->getReferenceCount(), 0u);
    // Clearing a writer only lets go of the array; its content stays as it was.
    EXPECT_EQ(bytes->getSize(), 3u);
    bytes->release();
}

// The copy steps run through the private parts on objects that still hold
// an array, as derived classes whose clear keeps it do.
TEST_F(ReaderWriterTest, CopyStepsReplaceTheArrayTheObjectHolds)
{
    Bytes* first = makeBytes({1, 2});
    Bytes* second = makeBytes({3});
    // A reader takes the source's array and gives up its own.
    BinaryReader source;
    source.setData(second);
    BinaryReader reader;
    reader.setData(first);
    // Called directly, so the reader still holds its first array when the copy starts. That array
    // must fall from count 1 to 0, or it would leak.
    reader.getBinaryReaderReserved()->copy_This(&source);
    EXPECT_EQ(reader.getData(), second);
    EXPECT_EQ(first->getReferenceCount(), 0u);
    uint8_t byte;
    ASSERT_TRUE(reader.readUInt8(byte));
    EXPECT_EQ(byte, 3);
    // From itself it keeps the array.
    const uint32_t count = second->getReferenceCount();
    // Both readers hold the array here, so the count is 2. A self-copy that only added or only
    // released would change it.
    reader.getReaderReserved()->copy_This(&reader);
    EXPECT_EQ(reader.getData(), second);
    EXPECT_EQ(second->getReferenceCount(), count);

    // A writer takes no array: it gives up its own, and writes fail.
    BinaryWriter writer;
    writer.setData(first);
    BinaryWriter other;
    other.setData(second);
    // The source's array is not taken over, although the source has one.
    writer.getBinaryWriterReserved()->copy_This(&other);
    EXPECT_EQ(writer.getData(0), nullptr);
    EXPECT_FALSE(writer.writeInt8(1));
    EXPECT_EQ(first->getReferenceCount(), 0u);
    // The refused write added nothing, and the array is still alive because the test owns it.
    EXPECT_EQ(first->getSize(), 2u);
    TextWriter text;
    text.setData(first);
    // This step belongs to the part common to writers, so a text writer can copy from a binary
    // one.
    text.getWriterReserved()->copy_This(&other);
    EXPECT_EQ(text.getData(0), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 0u);
    first->release();
    // These three are the remaining holders of the second array, taking its count from 3 to 0
    // before the test frees it.
    source.clear();
    reader.clear();
    other.clear();
    EXPECT_EQ(second->getReferenceCount(), 0u);
    second->release();
}

// The module's identity table has the rest: the interfaces a writer answers
// are of their kinds.
TEST_F(ReaderWriterTest, WriterInterfacesAreOfTheirKinds)
{
    BinaryWriter writer;
    // The cast gives null if the pointer answered for an identifier is not of the matching
    // interface.
    EXPECT_NE(dynamic_cast<IBinaryWriter*>(writer.queryInterface(VEK_BINARY_WRITER_CLASS_GUID)), nullptr);
    EXPECT_NE(dynamic_cast<IWriter*>(writer.queryInterface(VEK_WRITER_CLASS_GUID)), nullptr);
}

// Death tests run without a core set-up: a child leaves no directory behind.
TEST(ReaderWriterDeathTest, MisuseEndsTheProcess)
{
    // The statement runs in a child process, whose exit code must be 1. The pattern is matched
    // against the child's stderr only, so dup2 first joins stdout to it.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Reader reader;
            reader.copyFromSameClass(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(source != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            BinaryWriter writer;
            writer.copyFromSameClass(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(source != NULL\\)");
    // Null is not a way to remove the data from a reader: setData ends the process on it, and
    // clear is the call that lets the array go.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            BinaryReader reader;
            reader.setData(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_data != NULL\\)");
}

}  // namespace test_reader_writer
