/*
 * Tests the GUID functions: text parsing and writing, ordering, random generation, digests and
 * compile-time construction. Small helpers build GUIDs from bytes, and most comparisons go through
 * toText, so a failure prints readable identifiers. Outputs are often filled with a marker byte
 * before a call, which shows whether the function wrote all of the result or, after a refusal,
 * none of it. Malformed texts are parsed from exactly sized heap blocks through parseExact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_test_printing.h"

namespace test_guid {

namespace {

// Bytes not listed stay zero, so makeGuid({0xff}) is 0xff followed by fifteen zero bytes. A list
// of more than 16 bytes would write past the array, since the length is not checked.
GUID_t makeGuid(std::initializer_list<uint8_t> p_bytes)
{
    GUID_t guid{};
    std::copy(p_bytes.begin(), p_bytes.end(), guid.m_bytes);
    return guid;
}

// Gives a recognisable marker value for outputs that a call must either replace completely or
// leave alone.
GUID_t makeFilled(uint8_t p_value)
{
    GUID_t guid;
    std::memset(guid.m_bytes, p_value, sizeof(guid.m_bytes));
    return guid;
}

std::string toText(const GUID_t& p_guid)
{
    vek::String text = vek_convertGUIDToString(p_guid);
    // Built from the reported length and not up to the first NUL, so a wrong length in the
    // returned string shows up in the comparisons.
    return std::string(text.getData(), text.getLength());
}

// Parses from a heap block of exactly the text's size, so that the sanitizer
// build catches any read past the terminating NUL.
bool_t parseExact(GUID_t& p_guid, const char* p_text, size_t p_size)
{
    std::unique_ptr<char[]> block(new char[p_size]);
    std::memcpy(block.get(), p_text, p_size);
    return vek_parseGUID(p_guid, block.get());
}

// The added 1 takes in the terminating NUL, so the empty text gets a block of one byte.
bool_t parseExact(GUID_t& p_guid, const std::string& p_text)
{
    return parseExact(p_guid, p_text.c_str(), p_text.size() + 1);
}

void expectVersion4Text(const std::string& p_text)
{
    // Guards the indexing below. ASSERT returns from this helper only, so the calling test carries
    // on after a failure.
    ASSERT_EQ(p_text.size(), 36u);
    // Three hyphens and the hex blocks put the first digit of block three at 8 + 1 + 4 + 1 = 14
    // and that of block four at 14 + 4 + 1 = 19. The latter holds the top bits 10 of byte 8, which
    // leaves the digits 8, 9, a and b.
    EXPECT_EQ(p_text[14], '4') << p_text;
    EXPECT_NE(std::string("89ab").find(p_text[19]), std::string::npos) << p_text;
}

} // namespace

TEST(GuidText, KnownValuesInBothDirections)
{
    struct Case {
        const char* text;
        GUID_t bytes;
    };
    const Case cases[] = {
        {"00000000-0000-0000-0000-000000000000", GUID_t{}},
        {"d5358aa7-0916-48d6-b053-921356477478",
         makeGuid({0xd5, 0x35, 0x8a, 0xa7, 0x09, 0x16, 0x48, 0xd6, 0xb0, 0x53, 0x92, 0x13, 0x56, 0x47, 0x74, 0x78})},
        {"00112233-4455-6677-8899-aabbccddeeff",
         makeGuid({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff})},
        {"c01048e8-5f00-44ee-bb02-d6ea1c70192a",
         makeGuid({0xc0, 0x10, 0x48, 0xe8, 0x5f, 0x00, 0x44, 0xee, 0xbb, 0x02, 0xd6, 0xea, 0x1c, 0x70, 0x19, 0x2a})},
        {"ffffffff-ffff-ffff-ffff-ffffffffffff", makeFilled(0xff)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toText(c.bytes), c.text);
        // The marker matters for the all-zero case: a parser that reported success without writing
        // would pass if the output started at zero.
        GUID_t parsed = makeFilled(0x5a);
        EXPECT_TRUE(parseExact(parsed, c.text, std::strlen(c.text) + 1)) << c.text;
        EXPECT_EQ(parsed, c.bytes) << c.text;
    }
}

TEST(GuidText, UpperAndMixedCaseParseToTheSameBytesAndWriteBackLower)
{
    const char* lower = "d5358aa7-0916-48d6-b053-921356477478";
    GUID_t expected;
    // The expected value starts uninitialised, so a refused parse has to end the test before it is
    // read.
    ASSERT_TRUE(vek_parseGUID(expected, lower));
    for (const char* text : {"D5358AA7-0916-48D6-B053-921356477478", "d5358Aa7-0916-48D6-b053-921356477478"}) {
        GUID_t parsed{};
        EXPECT_TRUE(vek_parseGUID(parsed, text)) << text;
        EXPECT_EQ(parsed, expected) << text;
        EXPECT_EQ(toText(parsed), lower);
    }
}

TEST(GuidText, RoundTripOfVariedBytes)
{
    for (int seed = 0; seed < 256; ++seed) {
        GUID_t guid;
        for (int i = 0; i < 16; ++i) {
            // The cast keeps the value modulo 256. For seed 8 and i 1 it is 296 + 101 + 1 = 398,
            // stored as 142. The results mostly lack the version 4 shape, which parsing does not
            // ask for.
            guid.m_bytes[i] = static_cast<uint8_t>(seed * 37 + i * 101 + (seed >> 3) * i);
        }
        GUID_t back = makeFilled(0);
        ASSERT_TRUE(parseExact(back, toText(guid)));
        EXPECT_EQ(back, guid);
    }
}

TEST(GuidText, NullTextGivesTheZeroGuid)
{
    GUID_t guid = makeFilled(0xa5);
    // A null pointer counts as success and clears the GUID, whereas the empty text in the next
    // test is refused.
    EXPECT_TRUE(vek_parseGUID(guid, nullptr));
    EXPECT_EQ(guid, GUID_t{});
}

TEST(GuidText, MalformedTextsAreRefusedAndLeaveTheGuidUnchanged)
{
    const std::string good = "d5358aa7-0916-48d6-b053-921356477478";
    struct Case {
        const char* name;
        std::string text;
    };
    // Many of these texts keep the full 36 characters, so a length check alone would let them
    // through: "hyphen moved" has blocks of 7 and 5 digits, and "extra hyphen" gives up its last
    // digit. The high-bit byte is negative where char is signed, which matters to a parser that
    // uses characters as table indexes.
    const Case cases[] = {
        {"empty", ""},
        {"two blocks only", "d5358aa7-0916"},
        {"one digit short", good.substr(0, 35)},
        {"one character too many", good + "0"},
        {"trailing blank", good + " "},
        {"trailing line feed", good + "\n"},
        {"leading blank", " " + good},
        {"blank inside a byte", "d5358aa7-0916-48d6-b053- 21356477478"},
        {"blank for a hyphen", "d5358aa7 0916-48d6-b053-921356477478"},
        {"no hyphens", "d5358aa7091648d6b053921356477478"},
        {"hyphen moved", "d5358aa-70916-48d6-b053-921356477478"},
        {"extra hyphen", "d5358aa7--0916-48d6-b053-92135647747"},
        {"letter g", "d5358aa7-0916-48d6-b053-92135647747g"},
        {"non-hex in fifth block", "d5358aa7-0916-48d6-b053-x21356477478"},
        {"hex prefix", "0xd5358aa7-0916-48d6-b053-9213564774"},
        {"sign", "+5358aa7-0916-48d6-b053-921356477478"},
        {"braces", "{d5358aa7-0916-48d6-b053-921356477478}"},
        {"high-bit byte", "d5358aa7-0916-48d6-b053-92135647747\xe9"},
    };
    for (const Case& c : cases) {
        GUID_t guid = makeFilled(0x3c);
        EXPECT_FALSE(parseExact(guid, c.text)) << c.name;
        // Catches a parser that writes while it reads. The text with the bad fifth block has ten
        // valid bytes before the x, and those must not have reached the output.
        EXPECT_EQ(guid, makeFilled(0x3c)) << c.name;
    }
}

TEST(GuidText, EmbeddedNulEndsTheText)
{
    // A NUL anywhere in the 36 characters ends the text early: refused, and
    // nothing after the NUL is read (the sanitizer build checks the latter).
    const std::string good = "d5358aa7-0916-48d6-b053-921356477478";
    for (size_t position = 0; position < good.size(); ++position) {
        std::string text = good;
        text[position] = '\0';
        GUID_t guid = makeFilled(0x77);
        // Takes the pointer overload because the string overload would also copy what follows the
        // NUL. At position 8 the block is the 9 bytes "d5358aa7" and NUL, so reading one byte more
        // leaves it.
        EXPECT_FALSE(parseExact(guid, text.c_str(), position + 1)) << position;
        EXPECT_EQ(guid, makeFilled(0x77)) << position;
    }
}

TEST(GuidOrder, BytesZeroToSevenAsALittleEndianNumberFirst)
{
    GUID_t byte0 = makeGuid({0xff});
    GUID_t byte7 = makeGuid({0, 0, 0, 0, 0, 0, 0, 0x01});
    // The text form sorts the other way round.
    EXPECT_GT(toText(byte0), toText(byte7));
    // Byte 0 is the lowest byte of the number, so 0xff there counts 255, while 0x01 in byte 7
    // counts 2 to the power 56.
    EXPECT_TRUE(byte0 < byte7);
    EXPECT_FALSE(byte7 < byte0);

    GUID_t high = makeGuid({0, 0, 0, 0, 0, 0, 0, 0, 0xff});
    GUID_t higher = makeGuid({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01});
    EXPECT_TRUE(high < higher);
    EXPECT_TRUE(higher < byte0) << "the second half counts only on equal first halves";
    // std::sort below needs a strict order, in which no value is less than itself.
    EXPECT_FALSE(high < high);

    std::vector<GUID_t> guids = {higher, byte7, high, byte0, GUID_t{}};
    std::sort(guids.begin(), guids.end());
    // The first halves are 0, 0, 0, 255 and 2^56. The three equal ones are then ordered by their
    // second halves: 0, 255 and 2^56.
    EXPECT_EQ(guids, (std::vector<GUID_t>{GUID_t{}, high, higher, byte0, byte7}));
}

TEST(GuidGenerate, Version4ShapeAndAllDifferent)
{
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        GUID_t guid{};
        vek_generateGUID(guid);
        EXPECT_TRUE(vek_hasVersion4Shape(guid));
        const std::string text = toText(guid);
        // Checks the shape on the written text as well, independently of vek_hasVersion4Shape.
        expectVersion4Text(text);
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
    }
}

TEST(GuidGenerate, ConcurrentCallsGiveDifferentGuids)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    // Sized before the threads start, so the outer vector is not reallocated while they run. Each
    // thread appends to its own element, which is why no lock is needed.
    std::vector<std::vector<GUID_t>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while earlier threads are running.
        threads.emplace_back([&results, t] {
            for (int i = 0; i < kPerThread; ++i) {
                GUID_t guid;
                vek_generateGUID(guid);
                results[t].push_back(guid);
            }
        });
    }
    // The joins must come before the results are read, and before the vector of threads is
    // destroyed: destroying a joinable std::thread terminates the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::string> seen;
    for (const std::vector<GUID_t>& list : results) {
        for (const GUID_t& guid : list) {
            seen.insert(toText(guid));
        }
    }
    // The set drops repeats, so a single duplicate among the 4 * 500 = 2000 GUIDs makes it
    // smaller.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kPerThread));
}

TEST(GuidDigest, ShapedXxh3Of128Bits)
{
    // Expected: the low half of the 128-bit hash in bytes 0-7 and the high
    // half in bytes 8-15, each little-endian, then bytes 6 and 8 shaped.
    struct Case {
        const char* data;
        const char* text;
    };
    const Case cases[] = {
        {"", "7f498d46-24c3-4160-9898-4701d306aa99"},
        {"abc", "50392f89-945f-4f78-8561-3a73b65ab006"},
    };
    for (const Case& c : cases) {
        GUID_t guid{};
        // strlen leaves out the terminating NUL, so "abc" is hashed as three bytes.
        vek_computeDigestGUID(guid, c.data, std::strlen(c.data));
        EXPECT_EQ(toText(guid), c.text) << '"' << c.data << '"';
    }
    GUID_t fromNull = makeFilled(1);
    // Null with length 0 must give the same digest as the empty text in the first case.
    vek_computeDigestGUID(fromNull, nullptr, 0);
    EXPECT_EQ(toText(fromNull), "7f498d46-24c3-4160-9898-4701d306aa99");
}

TEST(GuidDigest, DeterministicShapedAndSensitiveToEveryByte)
{
    std::vector<uint8_t> data(1000);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    GUID_t first{};
    GUID_t again{};
    vek_computeDigestGUID(first, data.data(), data.size());
    // The temporary copy puts the same bytes at another address and lives until the call has
    // returned, so the digest is shown to depend on content alone.
    vek_computeDigestGUID(again, std::vector<uint8_t>(data).data(), data.size());
    EXPECT_EQ(first, again);
    expectVersion4Text(toText(first));

    std::set<std::string> seen = {toText(first)};
    for (size_t position : {size_t(0), size_t(499), size_t(999)}) {
        std::vector<uint8_t> changed = data;
        // Flips the lowest bit of the first, a middle and the last byte in turn. The set already
        // holds the unchanged digest, so the variants must differ from it and from one another.
        changed[position] ^= 1;
        GUID_t guid{};
        vek_computeDigestGUID(guid, changed.data(), changed.size());
        EXPECT_TRUE(vek_hasVersion4Shape(guid));
        EXPECT_TRUE(seen.insert(toText(guid)).second) << position;
    }
    GUID_t shorter{};
    // Drops the last byte without altering the others.
    vek_computeDigestGUID(shorter, data.data(), data.size() - 1);
    EXPECT_NE(shorter, first);
}

TEST(GuidConstant, BuiltWhileCompiling)
{
    constexpr GUID_t guid = vek_makeGUID("d5358aa7-0916-48d6-b053-921356477478");
    // Evaluated by the compiler, so a wrong byte order stops the build. Byte 6 is the first pair
    // of the third block, "48".
    static_assert(guid.m_bytes[0] == 0xd5 && guid.m_bytes[6] == 0x48 && guid.m_bytes[15] == 0x78);
    static_assert(vek_hasVersion4Shape(guid));
    GUID_t parsed{};
    // Ties the compile-time construction to the run-time parser, which must give the same bytes
    // for the same text.
    ASSERT_TRUE(vek_parseGUID(parsed, "d5358aa7-0916-48d6-b053-921356477478"));
    EXPECT_EQ(guid, parsed);
}

}  // namespace test_guid
