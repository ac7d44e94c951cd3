/*
 * Checks Base64 encoding and decoding through three forms of call: into a caller's buffer, into a
 * newly allocated block, and between vek::String objects. One constant table of byte and text
 * pairs feeds the encode, decode and String tests; the others cover null arguments, malformed
 * text, surplus padding, round trips and random input. The buffer calls return the count of bytes
 * written without the NUL, or -1. The allocating calls return nullptr on failure, otherwise a
 * block that the test hands back with vek_freeMemory. No test changes shared state, so their order
 * does not matter.
 */
#include "vek_common/base/vek_memory.h"
#include "vek_common/text/vek_base64.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace test_base64 {

namespace {

// One pair serves both directions. The members are std::string because the bytes may contain NUL,
// which a plain C string could not carry.
struct Vector {
    std::string bytes;
    std::string text;
};

// The lengths cover each remainder modulo 3: "a" ends in "==", "ab" in "=" and "abc" without
// padding. The bytes fb ef be split into four groups of 111110, which is 62 and so '+'. The NUL
// bytes need an explicit length, or the literal would end at the first one.
const Vector VECTORS[] = {
    {"", ""},
    {"a", "YQ=="},
    {"ab", "YWI="},
    {"abc", "YWJj"},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\0\0\0", 3), "AAAA"},
    {std::string("\xff\xfe\xfd\xfc", 4), "//79/A=="},
    {std::string("\xfb\xef\xbe", 3), "++++"},
};

// Exactly sized heap buffer, so that the sanitizer build sees any overrun.
std::vector<char> exactBuffer(size_t p_size)
{
    // The filler is neither NUL nor a Base64 character, so a terminator that was not written shows
    // up. With size 0 the vector's data() may be null.
    return std::vector<char>(p_size, '#');
}

TEST(Base64, EncodesTheVectors)
{
    for (const Vector& v : VECTORS) {
        // Room for the text and its NUL: "ab" becomes "YWI=", so 5 bytes are needed while the call
        // returns 4.
        size_t needed = v.text.size() + 1;
        std::vector<char> out = exactBuffer(needed);
        EXPECT_EQ(vek_encodeBase64(out.data(), needed, v.bytes.data(), v.bytes.size()), static_cast<int>(v.text.size()))
            << v.text;
        EXPECT_STREQ(out.data(), v.text.c_str());

        // One byte short fails.
        std::vector<char> small = exactBuffer(needed - 1);
        EXPECT_EQ(vek_encodeBase64(small.data(), needed - 1, v.bytes.data(), v.bytes.size()), -1) << v.text;

        char* allocated = vek_encodeBase64Allocated(v.bytes.data(), v.bytes.size());
        // ASSERT stops the test here, since the next line would otherwise read through a null
        // pointer.
        ASSERT_NE(allocated, nullptr);
        EXPECT_STREQ(allocated, v.text.c_str());
        vek_freeMemory(allocated);
    }
}

TEST(Base64, DecodesTheVectors)
{
    for (const Vector& v : VECTORS) {
        size_t needed = v.bytes.size() + 1;
        std::vector<char> out = exactBuffer(needed);
        ASSERT_EQ(vek_decodeBase64(out.data(), needed, v.text.c_str()), static_cast<int>(v.bytes.size())) << v.text;
        // Compared by length, because decoded bytes such as those of "AAAA" are NUL themselves and
        // would end a C string comparison at once.
        EXPECT_EQ(std::string(out.data(), v.bytes.size()), v.bytes);
        EXPECT_EQ(out[v.bytes.size()], '\0');

        // The result needs room for its NUL too.
        std::vector<char> small = exactBuffer(needed - 1);
        EXPECT_EQ(vek_decodeBase64(small.data(), needed - 1, v.text.c_str()), -1) << v.text;

        char* allocated = vek_decodeBase64Allocated(v.text.c_str());
        ASSERT_NE(allocated, nullptr) << v.text;
        EXPECT_EQ(std::string(allocated, v.bytes.size()), v.bytes);
        EXPECT_EQ(allocated[v.bytes.size()], '\0');
        vek_freeMemory(allocated);
    }
}

TEST(Base64, NullArgumentsFail)
{
    // Larger than the 5 bytes that "abc" needs encoded, so a failure with the full size comes from
    // the null pointer and not from lack of room.
    char out[16];
    EXPECT_EQ(vek_encodeBase64(nullptr, sizeof(out), "abc", 3), -1);
    EXPECT_EQ(vek_encodeBase64(out, sizeof(out), nullptr, 3), -1);
    // A null source fails even with length 0; an empty input must be a valid pointer.
    EXPECT_EQ(vek_encodeBase64(out, sizeof(out), nullptr, 0), -1);
    EXPECT_EQ(vek_encodeBase64(out, 0, "", 0), -1);
    EXPECT_EQ(vek_encodeBase64Allocated(nullptr, 3), nullptr);
    EXPECT_EQ(vek_decodeBase64(nullptr, sizeof(out), "YWJj"), -1);
    EXPECT_EQ(vek_decodeBase64(out, sizeof(out), nullptr), -1);
    EXPECT_EQ(vek_decodeBase64Allocated(nullptr), nullptr);
    // An empty text needs room for the NUL.
    EXPECT_EQ(vek_decodeBase64(out, 0, ""), -1);
}

TEST(Base64, RejectsMalformedText)
{
    const char* const malformed[] = {
        "Y",          // lengths that are no multiple of 4
        "YQ",
        "YWJ",
        "YWJjY",
        "YQ=",        // padded, but 3 characters
        "YWJj=",      // padding after a full unit
        "YWJj==",
        "=",
        "==",
        "===",
        "====",
        "Y===",       // the first two characters of a unit must be data
        "=QQQ",
        "Y=Jj",
        "YQ==YWJj",   // padding in the middle
        "YW=j",
        "YQ=a",
        "Y=J=",
        "YWJ!",       // characters outside the alphabet
        "YW-j",
        "YW_j",
        "YWJj\nYWJj",  // no line breaks
        "YWJj YWJj",
        " YWJ",
        "\xc3\xa9YWJ",
    };
    for (const char* text : malformed) {
        // Longer than any text in the list, so -1 can only mean that the text was rejected, not
        // that the buffer was too small.
        char out[32];
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(vek_decodeBase64(out, sizeof(out), text), -1) << text;
        EXPECT_EQ(vek_decodeBase64Allocated(text), nullptr) << text;
    }
}

TEST(Base64, SurplusPaddingDecodesOnlyTheData)
{
    // More than two '=' at the end: the text before them and "==" are decoded,
    // and the result counts only the bytes that are written.
    struct Case {
        const char* text;
        const char* bytes;
    };
    // The buffer is sized from the expected bytes, not from the text. "YWJjYQ======" has 12
    // characters, which would suggest 9 bytes, but only 4 and a NUL are written, so 5 bytes must
    // be enough.
    for (Case c : {Case{"YQ===", "a"}, Case{"YQ====", "a"}, Case{"YQ=====", "a"}, Case{"YQ======", "a"},
                   Case{"YQ==========", "a"}, Case{"YWJjYQ======", "abca"}}) {
        size_t length = std::strlen(c.bytes);
        std::vector<char> out = exactBuffer(length + 1);
        ASSERT_EQ(vek_decodeBase64(out.data(), out.size(), c.text), static_cast<int>(length)) << c.text;
        EXPECT_STREQ(out.data(), c.bytes);
        char* allocated = vek_decodeBase64Allocated(c.text);
        ASSERT_NE(allocated, nullptr);
        EXPECT_STREQ(allocated, c.bytes);
        vek_freeMemory(allocated);
    }
}

TEST(Base64, WritesNothingPastTheResult)
{
    // A larger buffer gets the bytes and one NUL; the rest stays untouched.
    char out[16];
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(vek_decodeBase64(out, sizeof(out), "YQ=="), 1);
    // Index 1 holds the NUL and index 2 still the filler, so nothing was written after the
    // terminator.
    EXPECT_EQ(std::string(out, 3), std::string("a\0#", 3));
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(vek_encodeBase64(out, sizeof(out), "a", 1), 4);
    EXPECT_EQ(std::string(out, 6), std::string("YQ==\0#", 6));
}

TEST(Base64, RoundTripsEveryByteAtEveryLength)
{
    std::string bytes;
    // 37 is odd, so the sequence 11, 48, 85 and so on runs through all 256 byte values before it
    // repeats; 300 bytes therefore contain each value.
    for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) & 0xff));
    for (size_t length = 0; length <= bytes.size(); ++length) {
        char* text = vek_encodeBase64Allocated(bytes.data(), length);
        ASSERT_NE(text, nullptr);
        // Four characters for each started group of three bytes: length 4 gives 6 / 3 * 4 = 8, and
        // length 0 gives 0.
        ASSERT_EQ(std::strlen(text), (length + 2) / 3 * 4);
        std::vector<char> out = exactBuffer(length + 1);
        ASSERT_EQ(vek_decodeBase64(out.data(), out.size(), text), static_cast<int>(length));
        EXPECT_EQ(std::memcmp(out.data(), bytes.data(), length), 0) << length;
        vek_freeMemory(text);
    }
}

TEST(Base64, RandomTextNeverOverrunsAndAgreesWithItself)
{
    // Texts drawn mostly from the alphabet and '=', with some stray bytes.
    const char pool[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/====\x01\x7f\x80\xff-_ \n";
    std::mt19937 random(1234);
    // sizeof counts the closing NUL of the literal, so the last index is sizeof - 2. A NUL is thus
    // never drawn, and the decoder sees the full length of the text.
    std::uniform_int_distribution<size_t> pick(0, sizeof(pool) - 2);
    std::uniform_int_distribution<size_t> lengths(0, 24);
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        size_t length = lengths(random);
        for (size_t i = 0; i < length; ++i) text.push_back(pool[pick(random)]);
        // Every text from a heap block of its exact size.
        std::vector<char> input(text.begin(), text.end());
        input.push_back('\0');

        char* allocated = vek_decodeBase64Allocated(input.data());
        // At most 24 characters decode to at most 18 bytes, so 32 is always enough and a failure
        // depends on the text alone.
        std::vector<char> big = exactBuffer(32);
        int result = vek_decodeBase64(big.data(), big.size(), input.data());
        // Both forms must accept or reject the same texts. After a rejection allocated is null, so
        // the continue below leaves nothing to free.
        ASSERT_EQ(allocated == nullptr, result < 0) << text;
        if (result < 0) {
            continue;
        }
        ++decoded;
        // The division comes first, so an incomplete group adds nothing: "YQ===" has the bound 5 /
        // 4 * 3 = 3 and decodes to 1 byte.
        ASSERT_LE(static_cast<size_t>(result), text.size() / 4 * 3);
        EXPECT_EQ(std::memcmp(allocated, big.data(), static_cast<size_t>(result) + 1), 0) << text;
        vek_freeMemory(allocated);
        // Exactly sized out succeeds, one byte less fails.
        std::vector<char> exact = exactBuffer(static_cast<size_t>(result) + 1);
        EXPECT_EQ(vek_decodeBase64(exact.data(), exact.size(), input.data()), result);
        std::vector<char> small = exactBuffer(static_cast<size_t>(result));
        EXPECT_EQ(vek_decodeBase64(small.data(), small.size(), input.data()), -1);
        // Re-encoding and decoding again gives the same bytes.
        char* again = vek_encodeBase64Allocated(exact.data(), static_cast<size_t>(result));
        std::vector<char> second = exactBuffer(static_cast<size_t>(result) + 1);
        EXPECT_EQ(vek_decodeBase64(second.data(), second.size(), again), result);
        EXPECT_EQ(std::memcmp(second.data(), exact.data(), static_cast<size_t>(result)), 0);
        vek_freeMemory(again);
    }
    EXPECT_GT(decoded, 100);
}

TEST(Base64String, EncodesAndDecodesStrings)
{
    for (const Vector& v : VECTORS) {
        vek::String bytes(v.bytes);
        // Old contents in the output show that the call replaces them instead of appending, also
        // when the result is empty.
        vek::String text("stale");
        vek_encodeBase64String(bytes, text);
        EXPECT_EQ(std::string(text.getData(), text.getLength()), v.text);

        vek::String decoded("stale");
        vek_decodeBase64String(text, decoded);
        EXPECT_EQ(std::string(decoded.getData(), decoded.getLength()), v.bytes) << v.text;
    }

    // Long texts (heap buffers) and the same string as input and output.
    std::string longBytes;
    for (int i = 0; i < 1000; ++i) longBytes.push_back(static_cast<char>(i * 7));
    vek::String value(longBytes);
    vek_encodeBase64String(value, value);
    // 1000 bytes make 334 started groups of three, and 334 * 4 = 1336.
    EXPECT_EQ(value.getLength(), 1336u);
    vek_decodeBase64String(value, value);
    EXPECT_EQ(std::string(value.getData(), value.getLength()), longBytes);
}

TEST(Base64String, InvalidTextLeavesTheOutputUnchanged)
{
    // One text for each kind of error: wrong length, stray character, padding in the middle, and
    // padding without data.
    for (const char* text : {"YQ", "YW!j", "YQ==YQ==", "===="}) {
        vek::String out("kept");
        vek_decodeBase64String(vek::String(text), out);
        EXPECT_EQ(out, "kept") << text;
    }
    // Input and output are one object here, so the text must survive a failed decode; clearing the
    // output first would lose it.
    vek::String same("YWJ");
    vek_decodeBase64String(same, same);
    EXPECT_EQ(same, "YWJ");
}

}  // namespace

}  // namespace test_base64
