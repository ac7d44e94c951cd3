/*
 * Checks the base 128 encoding, which stores seven bits per byte, lowest group first, with the top
 * bit set on each byte but the last. Small helpers pair the size function with the writer and turn
 * the readers' success flag into an optional, so the tests can compare whole byte vectors and
 * values. Tables of known encodings are followed by size boundaries, the signed mapping, forced
 * byte counts and input that never ends or does not fit. The last test runs the writers'
 * assertions in child processes.
 */
#include "vek_common/bytes/vek_base128.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

namespace test_base128 {

namespace {

typedef std::vector<uint8_t> Bytes;

// The writer does not work out the length itself, so the size function is asked first and the
// buffer gets exactly that many bytes.
Bytes encodeUInt32(uint32_t p_value)
{
    Bytes bytes(vek_getUInt32Base128SizeInBytes(p_value));
    vek_writeUInt32Base128Bytes(bytes.data(), static_cast<uint8_t>(bytes.size()), p_value);
    return bytes;
}

Bytes encodeUInt64(uint64_t p_value)
{
    Bytes bytes(vek_getUInt64Base128SizeInBytes(p_value));
    vek_writeUInt64Base128Bytes(bytes.data(), static_cast<uint8_t>(bytes.size()), p_value);
    return bytes;
}

// The size must come from the signed function, since the sign takes a bit: 64 needs two bytes here
// but one as an unsigned value.
Bytes encodeInt32(int32_t p_value)
{
    Bytes bytes(vek_getInt32Base128SizeInBytes(p_value));
    vek_writeInt32Base128Bytes(bytes.data(), static_cast<uint8_t>(bytes.size()), p_value);
    return bytes;
}

Bytes encodeInt64(int64_t p_value)
{
    Bytes bytes(vek_getInt64Base128SizeInBytes(p_value));
    vek_writeInt64Base128Bytes(bytes.data(), static_cast<uint8_t>(bytes.size()), p_value);
    return bytes;
}

// The value read, or none when the read fails.
std::optional<uint32_t> readUInt32(const uint8_t* p_bytes, uint8_t* p_count = nullptr)
{
    uint32_t value = 0;
    return vek_readUInt32Base128Bytes(p_bytes, value, p_count) ? std::optional<uint32_t>(value) : std::nullopt;
}

std::optional<uint64_t> readUInt64(const uint8_t* p_bytes, uint8_t* p_count = nullptr)
{
    uint64_t value = 0;
    return vek_readUInt64Base128Bytes(p_bytes, value, p_count) ? std::optional<uint64_t>(value) : std::nullopt;
}

std::optional<int32_t> readInt32(const uint8_t* p_bytes, uint8_t* p_count = nullptr)
{
    int32_t value = 0;
    return vek_readInt32Base128Bytes(p_bytes, value, p_count) ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<int64_t> readInt64(const uint8_t* p_bytes, uint8_t* p_count = nullptr)
{
    int64_t value = 0;
    return vek_readInt64Base128Bytes(p_bytes, value, p_count) ? std::optional<int64_t>(value) : std::nullopt;
}

TEST(Base128, UnsignedVectors)
{
    struct Case {
        uint64_t value;
        Bytes bytes;
    };
    // 300 is 2 * 128 + 44: the low group 0x2C gets the continuation bit and becomes 0xAC, then
    // 0x02 follows.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Values that fit 32 bits have the same bytes in both widths, so either reader can take
        // the other writer's output.
        EXPECT_EQ(encodeUInt32(static_cast<uint32_t>(c.value)), c.bytes);
        EXPECT_EQ(encodeUInt64(c.value), c.bytes);
        uint8_t count = 0;
        EXPECT_EQ(readUInt32(c.bytes.data(), &count), c.value);
        EXPECT_EQ(count, c.bytes.size());
        EXPECT_EQ(readUInt64(c.bytes.data(), &count), c.value);
        EXPECT_EQ(count, c.bytes.size());
    }
    // Nine bytes hold 63 bits, which leaves one bit for the tenth.
    EXPECT_EQ(encodeUInt64(UINT64_MAX), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
}

// Every byte count begins at 2^(7(n-1)) and ends at 2^(7n) - 1.
TEST(Base128, SizesAtEveryBoundary)
{
    for (uint32_t n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        uint64_t first = n == 1 ? 0 : uint64_t(1) << (7 * (n - 1));
        // For ten bytes the formula would shift by 70, which is undefined for a 64-bit value, so
        // the type's maximum stands in.
        uint64_t last = n == 10 ? UINT64_MAX : (uint64_t(1) << (7 * n)) - 1;
        for (uint64_t value : {first, last}) {
            ASSERT_EQ(vek_getUInt64Base128SizeInBytes(value), n);
            Bytes bytes = encodeUInt64(value);
            uint8_t count = 0;
            EXPECT_EQ(readUInt64(bytes.data(), &count), value);
            EXPECT_EQ(count, n);
            EXPECT_EQ(bytes.back() & 0x80, 0);
            // With five bytes only the first value, 2^28, fits 32 bits. The last, 2^35 - 1, is
            // checked in 64 bits alone.
            if (value <= UINT32_MAX) {
                EXPECT_EQ(vek_getUInt32Base128SizeInBytes(static_cast<uint32_t>(value)), n);
                EXPECT_EQ(encodeUInt32(static_cast<uint32_t>(value)), bytes);
            }
        }
    }
    EXPECT_EQ(vek_getUInt32Base128SizeInBytes(1u << 28), 5);
    EXPECT_EQ(vek_getUInt64Base128SizeInBytes(uint64_t(1) << 56), 9);
    // Bit 63 takes a tenth byte of its own.
    Bytes top = encodeUInt64(uint64_t(1) << 63);
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[9], 0x01);
    EXPECT_EQ(readUInt64(top.data()), uint64_t(1) << 63);
}

TEST(Base128, SignedVectors)
{
    struct Case {
        int64_t value;
        Bytes bytes;
    };
    // The sign sits in the lowest bit with the magnitude above it: -2 becomes 2 * 2 + 1 = 5, and
    // -64 becomes 129, which takes two bytes. One byte therefore covers -63 to 63.
    const Case cases[] = {
        {0, {0x00}},    {1, {0x02}},          {-1, {0x03}},         {-2, {0x05}},
        {63, {0x7E}},   {-64, {0x81, 0x01}},  {64, {0x80, 0x01}},
        {INT32_MAX, {0xFE, 0xFF, 0xFF, 0xFF, 0x0F}},
        {-INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(encodeInt32(static_cast<int32_t>(c.value)), c.bytes);
        EXPECT_EQ(encodeInt64(c.value), c.bytes);
        uint8_t count = 0;
        EXPECT_EQ(readInt32(c.bytes.data(), &count), c.value);
        EXPECT_EQ(count, c.bytes.size());
        EXPECT_EQ(readInt64(c.bytes.data(), &count), c.value);
    }
    Bytes max64 = encodeInt64(INT64_MAX);
    EXPECT_EQ(max64.size(), 10u);
    EXPECT_EQ(readInt64(max64.data()), INT64_MAX);
    // The lowest value that still has a magnitude of its own. INT64_MIN is stored differently and
    // has its own test.
    Bytes min64Plus1 = encodeInt64(INT64_MIN + 1);
    EXPECT_EQ(readInt64(min64Plus1.data()), INT64_MIN + 1);
}

// The most negative value has no room for its magnitude: it is stored as the
// otherwise unused "negative zero" 1 and reads back unchanged.
TEST(Base128, MostNegativeValuesRoundTripThroughNegativeZero)
{
    // The magnitude 2^31 shifted left by one falls out of 32 bits, so just the sign bit is left.
    EXPECT_EQ(encodeInt32(INT32_MIN), Bytes{0x01});
    EXPECT_EQ(encodeInt64(INT64_MIN), Bytes{0x01});
    const uint8_t one = 0x01;
    EXPECT_EQ(readInt32(&one), INT32_MIN);
    // The same byte means a different number in each width, so it must be read back in the width
    // it was written in.
    EXPECT_EQ(readInt64(&one), INT64_MIN);
    EXPECT_EQ(vek_mapInt16ToBase128(INT16_MIN), 1);
    EXPECT_EQ(vek_unmapInt16FromBase128(1), INT16_MIN);
    EXPECT_EQ(vek_unmapInt8FromBase128(1), INT8_MIN);
    // 0xFF is magnitude 127 with the sign bit set, an ordinary value next to the special 1.
    EXPECT_EQ(vek_unmapInt8FromBase128(0xFF), -127);
}

TEST(Base128, WriteTakesTheGivenCountAndDropsHigherBits)
{
    uint8_t bytes[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // One byte has room for the low seven bits of 300 only: 300 - 256 = 44, or 0x2C, without a
    // continuation bit as it is the last byte. The 0xEE after it shows that nothing more was
    // written.
    vek_writeUInt32Base128Bytes(bytes, 1, 300);
    EXPECT_EQ(bytes[0], 0x2C);
    EXPECT_EQ(bytes[1], 0xEE);
    // A count of 0 is allowed and writes nothing.
    vek_writeUInt32Base128Bytes(bytes, 0, 300);
    vek_writeUInt64Base128Bytes(bytes, 0, 300);
    EXPECT_EQ(bytes[0], 0x2C);
    // A longer count than needed pads with continuation groups of 0.
    vek_writeUInt64Base128Bytes(bytes, 3, 1);
    EXPECT_EQ((Bytes{bytes[0], bytes[1], bytes[2]}), (Bytes{0x81, 0x80, 0x00}));
    EXPECT_EQ(readUInt64(bytes), 1u);
}

// Reading ends after the longest form of the width even without a final
// byte: such a value is unfinished and fails.
TEST(Base128, ReadingStopsAtTheLongestForm)
{
    // Longer than either longest form, so a reader that ran on would report a larger count while
    // still inside the array.
    const uint8_t run[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t count = 0;
    EXPECT_EQ(readUInt32(run, &count), std::nullopt);
    // The count is set on failure too and tells how many bytes were looked at: 5 for 32 bits, 10
    // for 64.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(readUInt64(run, &count), std::nullopt);
    EXPECT_EQ(count, 10);
    count = 0;
    EXPECT_EQ(readInt32(run, &count), std::nullopt);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(readInt64(run, &count), std::nullopt);
    EXPECT_EQ(count, 10);
}

// A value that fits its width reads back; a bit beyond the width fails the
// read (for 64 bits: bit 64 and above in the tenth byte).
TEST(Base128, BitsBeyondTheWidthFail)
{
    struct Case {
        Bytes bytes;
        uint64_t value;
        uint32_t bits;  // fewest bits that hold the value; 65 for none
    };
    // The fifth byte starts at bit 28, so 0x0F ends at bit 31 and 0x10 is bit 32, one too many for
    // 32 bits. The tenth starts at bit 63, so 0x01 still fits and 0x02 is bit 64. Where no width
    // fits, the value is a mere 0 that is not compared.
    const Case cases[] = {
        {{0x7F}, 0x7F, 7},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu, 32},
        {{0x80, 0x80, 0x80, 0x80, 0x10}, uint64_t(1) << 32, 33},
        {{0x80, 0x80, 0x80, 0x80, 0x7F}, uint64_t(0x7F) << 28, 35},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, uint64_t(1) << 63, 64},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, UINT64_MAX, 64},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}, 0, 65},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}, 0, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        uint8_t count = 0;
        // A longer encoding is left out for the 32-bit readers, which stop after five bytes and
        // would not report its full length.
        if (c.bytes.size() <= VEK_BASE128_MAX_BYTES_32) {
            EXPECT_EQ(readUInt32(c.bytes.data(), &count),
                      c.bits <= 32 ? std::optional<uint32_t>(c.value) : std::nullopt);
            EXPECT_EQ(count, c.bytes.size());
            // The signed readers share the width limit but map the bits to another number, so only
            // success or failure is compared.
            EXPECT_EQ(readInt32(c.bytes.data()).has_value(), c.bits <= 32);
        }
        EXPECT_EQ(readUInt64(c.bytes.data(), &count), c.bits <= 64 ? std::optional<uint64_t>(c.value) : std::nullopt);
        EXPECT_EQ(count, c.bytes.size());
        EXPECT_EQ(readInt64(c.bytes.data()).has_value(), c.bits <= 64);
    }
    // A failed read leaves the value alone.
    uint64_t value = 77;
    // Index 6 is the entry whose tenth byte is 0x02, so the order of the table matters here. A
    // null count pointer is accepted.
    EXPECT_EQ(vek_readUInt64Base128Bytes(cases[6].bytes.data(), value, nullptr), 0);
    EXPECT_EQ(value, 77u);
}

// These wrappers give the writers one signature, so that a single table of function pointers can
// drive the death test. The value 1 is valid for each of them.
void writeUInt32(uint8_t* p_bytes, uint8_t p_size) { vek_writeUInt32Base128Bytes(p_bytes, p_size, 1); }
void writeInt32(uint8_t* p_bytes, uint8_t p_size) { vek_writeInt32Base128Bytes(p_bytes, p_size, 1); }
void writeUInt64(uint8_t* p_bytes, uint8_t p_size) { vek_writeUInt64Base128Bytes(p_bytes, p_size, 1); }
void writeInt64(uint8_t* p_bytes, uint8_t p_size) { vek_writeInt64Base128Bytes(p_bytes, p_size, 1); }

TEST(Base128DeathTest, WritePreconditionsAreAssertions)
{
    struct Case {
        void (*write)(uint8_t*, uint8_t);
        uint8_t tooLarge;
        const char* sizeText;
    };
    const Case cases[] = {
        {writeUInt32, 6, "assert\\(p_sizeInBytes <= 5\\)"},
        {writeInt32, 6, "assert\\(p_sizeInBytes <= 5\\)"},
        {writeUInt64, 11, "assert\\(p_sizeInBytes <= 10\\)"},
        {writeInt64, 11, "assert\\(p_sizeInBytes <= 10\\)"},
    };
    for (const Case& c : cases) {
        // Has room for the too large counts of 6 and 11, so the count is refused by the assertion
        // and not because the buffer is short.
        uint8_t bytes[16];
        // Death tests match stderr only, so the child sends its stdout there first. The count of 1
        // is valid, which leaves the null pointer as the one broken condition.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                c.write(nullptr, 1);
            },
            testing::ExitedWithCode(1), "assert\\(p_dstBytes != NULL\\)");
        // Here the pointer is valid and the count is one above the longest form, so the assertion
        // on the size is the one that must end the child.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                c.write(bytes, c.tooLarge);
            },
            testing::ExitedWithCode(1), c.sizeText);
    }
}

}  // namespace

}  // namespace test_base128
