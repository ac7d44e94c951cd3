/*
 * Computes SHA-1 digests over data that may arrive in pieces. The context carries the chaining
 * words, the message length in bits and a partly filled block from one update to the next, and
 * each full block is folded into the chaining words. Init has to come first; finalize pads through
 * the same update path and leaves a zeroed context, which needs a new init before reuse.
 */
#include "vek_common/bytes/vek_sha1.h"

#include <cstring>

#include "vek_common/base/vek_log.h"

namespace {

// p_bits must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined.
inline uint32_t rotateLeft(uint32_t p_value, int p_bits)
{
    return (p_value << p_bits) | (p_value >> (32 - p_bits));
}

} // namespace

void vek_initSHA1(vek::SHA1Context& p_context)
{
    p_context.m_state[0] = 0x67452301u;
    p_context.m_state[1] = 0xEFCDAB89u;
    p_context.m_state[2] = 0x98BADCFEu;
    p_context.m_state[3] = 0x10325476u;
    p_context.m_state[4] = 0xC3D2E1F0u;
    // With a zero count the next update starts at buffer position 0, so the buffer itself needs no
    // clearing.
    p_context.m_count[0] = 0;
    p_context.m_count[1] = 0;
}

void vek_transformSHA1(uint32_t p_state[5], const uint8_t p_block[64])
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        // Words are read most significant byte first on every machine: bytes 61 62 63 64 give
        // 0x61626364.
        w[i] = (static_cast<uint32_t>(p_block[4 * i]) << 24) | (static_cast<uint32_t>(p_block[4 * i + 1]) << 16) |
               (static_cast<uint32_t>(p_block[4 * i + 2]) << 8) | static_cast<uint32_t>(p_block[4 * i + 3]);
    }
    for (int i = 16; i < 80; ++i) {
        w[i] = rotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    }
    uint32_t a = p_state[0];
    uint32_t b = p_state[1];
    uint32_t c = p_state[2];
    uint32_t d = p_state[3];
    uint32_t e = p_state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f;
        uint32_t k;
        // Each group of 20 rounds has its own mixing function and constant.
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        // The sum wraps modulo 2^32, as the algorithm requires.
        const uint32_t next = rotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = next;
    }
    // Added to the old words rather than replacing them, which chains each block to those before
    // it.
    p_state[0] += a;
    p_state[1] += b;
    p_state[2] += c;
    p_state[3] += d;
    p_state[4] += e;
}

void vek_updateSHA1(vek::SHA1Context& p_context, const uint8_t* p_data, uint32_t p_length)
{
    // Taken before the count changes: bits divided by 8, modulo 64, gives the bytes already
    // waiting in the buffer.
    const uint32_t position = (p_context.m_count[0] >> 3) & 63;
    p_context.m_count[0] += p_length << 3;
    // A sum smaller than what was added means the low word wrapped. The bits that p_length << 3
    // drops are added separately below: 0x20000000 bytes add 0 to the low word and 1 to the high
    // one.
    if (p_context.m_count[0] < (p_length << 3)) {
        ++p_context.m_count[1];
    }
    p_context.m_count[1] += p_length >> 29;

    uint32_t consumed = 0;
    if (position + p_length >= 64) {
        // With 60 bytes waiting and 70 arriving, 4 complete the buffer, the next 64 are hashed
        // straight from the input and the last 2 are kept.
        consumed = 64 - position;
        std::memcpy(p_context.m_buffer + position, p_data, consumed);
        vek_transformSHA1(p_context.m_state, p_context.m_buffer);
        for (; consumed + 64 <= p_length; consumed += 64) {
            vek_transformSHA1(p_context.m_state, p_data + consumed);
        }
        if (consumed < p_length) {
            std::memcpy(p_context.m_buffer, p_data + consumed, p_length - consumed);
        }
    } else if (p_length != 0) {
        std::memcpy(p_context.m_buffer + position, p_data, p_length);
    }
}

void vek_finalizeSHA1(uint8_t p_digest[20], vek::SHA1Context& p_context)
{
    uint8_t bitCount[8];
    for (int i = 0; i < 8; ++i) {
        // Saved before padding, because the padding updates advance the count too. High word
        // first, most significant byte first.
        bitCount[i] = static_cast<uint8_t>(p_context.m_count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));
    }
    static const uint8_t kPadding[64] = {0x80};
    // Pad with 0x80 and zeros up to 56 bytes into the block, then the count.
    const uint32_t position = (p_context.m_count[0] >> 3) & 63;
    // At position 3 this gives 53 bytes, reaching 56; at 60 it also gives 60, running into the
    // next block up to its byte 56. The result lies between 1 and 64, so kPadding is long enough,
    // and the 8 count bytes then complete a block.
    const uint32_t padding = position < 56 ? 56 - position : 120 - position;
    vek_updateSHA1(p_context, kPadding, padding);
    vek_updateSHA1(p_context, bitCount, 8);
    for (int i = 0; i < 20; ++i) {
        p_digest[i] = static_cast<uint8_t>(p_context.m_state[i >> 2] >> ((3 - (i & 3)) * 8));
    }
    std::memset(&p_context, 0, sizeof(p_context));
}

void vek_computeSHA1(const uint8_t* p_data, int32_t p_length, uint8_t p_digest[20])
{
    if (p_length < 0) {
        VEK_LOG_WARN("Negative length %d: nothing hashed", p_length);
        // The digest is still written: it is that of the empty message.
        p_length = 0;
    }
    vek::SHA1Context context;
    vek_initSHA1(context);
    vek_updateSHA1(context, p_data, static_cast<uint32_t>(p_length));
    vek_finalizeSHA1(p_digest, context);
}
