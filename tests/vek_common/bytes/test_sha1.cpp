/*
 * Checks the SHA-1 functions against known digests, both through the one-call form and through the
 * init, update and finalize sequence on a context. Small helpers turn the raw 20 bytes into
 * lowercase hex, so expected values can be plain string literals. The one-call form also supplies
 * the reference digest for the test that feeds a message in pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/bytes/vek_sha1.h"

namespace test_sha1 {

namespace {

std::string toHex(const uint8_t p_digest[20])
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 20; ++i) {
        // The high four bits come first and a zero digit is still written, so byte 0x09 gives "09"
        // and the text is 40 characters long.
        text += kDigits[p_digest[i] >> 4];
        text += kDigits[p_digest[i] & 15];
    }
    return text;
}

std::string digestOf(const std::string& p_message)
{
    uint8_t digest[20];
    vek_computeSHA1(reinterpret_cast<const uint8_t*>(p_message.data()), static_cast<int32_t>(p_message.size()),
                    digest);
    return toHex(digest);
}

} // namespace

TEST(Sha1, StandardVectorsAndBlockBoundaries)
{
    struct Case {
        std::string message;
        const char* digest;
    };
    // SHA-1 padding takes at least 9 bytes, a marker byte and an 8-byte length: 55 + 9 = 64 fills
    // one block and 119 + 9 = 128 fills two, while 56 and 120 bytes spill into one more.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        // 55 bytes close in one block; 56 to 63 need a second one.
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b"},
        {std::string(119, 'a'), "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
        {std::string(120, 'a'), "f34c1488385346a55709ba056ddd08280dd4c6d6"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(digestOf(c.message), c.digest) << c.message.size() << " bytes";
    }
}

TEST(Sha1, PiecesOfAnySizeGiveTheSameDigest)
{
    std::vector<uint8_t> message(300);
    for (size_t i = 0; i < message.size(); ++i) {
        message[i] = static_cast<uint8_t>(i * 13 + 5);
    }
    uint8_t whole[20];
    vek_computeSHA1(message.data(), static_cast<int32_t>(message.size()), whole);

    for (uint32_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 127u, 200u}) {
        vek::SHA1Context context;
        vek_initSHA1(context);
        for (uint32_t offset = 0; offset < message.size(); offset += piece) {
            // The last piece is cut to what is left: pieces of 127 split the 300 bytes into 127,
            // 127 and 46.
            const uint32_t length = std::min<uint32_t>(piece, static_cast<uint32_t>(message.size()) - offset);
            vek_updateSHA1(context, message.data() + offset, length);
            // An empty update with a null pointer between pieces must not disturb the digest.
            vek_updateSHA1(context, nullptr, 0);
        }
        uint8_t digest[20];
        vek_finalizeSHA1(digest, context);
        EXPECT_EQ(toHex(digest), toHex(whole)) << "pieces of " << piece;
    }
}

TEST(Sha1, FinalizeWipesTheContext)
{
    vek::SHA1Context context;
    vek_initSHA1(context);
    vek_updateSHA1(context, reinterpret_cast<const uint8_t*>("abc"), 3);
    uint8_t digest[20];
    vek_finalizeSHA1(digest, context);
    EXPECT_EQ(toHex(digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const vek::SHA1Context zero = {};
    // The comparison covers the whole context byte by byte, so no trace of the message or the hash
    // state may remain.
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof(context)), 0);
}

TEST(Sha1, NegativeLengthHashesNothing)
{
    uint8_t digest[20];
    // The length is signed, and a negative one must give the digest of the empty message.
    vek_computeSHA1(reinterpret_cast<const uint8_t*>("abc"), -1, digest);
    EXPECT_EQ(toHex(digest), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

}  // namespace test_sha1
