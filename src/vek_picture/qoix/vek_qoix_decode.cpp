// The qoix decoder: a strict single pass that refuses every inconsistency.
#include "vek_picture/qoix/vek_qoix.h"

#include "vek_picture/qoix/vek_qoix_ops.h"

#include <cstdlib>
#include <cstring>

namespace vek {

namespace {

// Decodes the op stream p_data[p_start, p_end) into p_count pixels; false on
// any inconsistency.
template <uint32_t t_channels, uint32_t t_bytes>
bool qoixDecodeOps(const uint8_t* p_data, size_t p_start, size_t p_end, size_t p_count, uint8_t* p_out)
{
    // Samples live in 32-bit variables; this mask brings sums back to 8 or 16 bits and doubles as
    // full alpha.
    constexpr uint32_t kMask = t_bytes == 1 ? 0xFF : 0xFFFF;
    constexpr bool kGrey = t_channels <= 2;
    constexpr bool kAlpha = t_channels == 2 || t_channels == 4;
    constexpr size_t kColorBytes = size_t(kGrey ? 1 : 3) * t_bytes;

    // Decoded pixels, packed at 16 bits a channel with R lowest and A highest. The encoder starts
    // with the same zeroed table and the same previous pixel, black at full alpha; changing one
    // side alone breaks the stream.
    uint64_t index[64] = {};
    uint32_t r = 0, g = 0, b = 0, a = kMask;
    uint32_t run = 0;
    size_t position = p_start;
    uint8_t* out = p_out;
    for (size_t remaining = p_count; remaining > 0; --remaining) {
        if (run > 0) {
            --run;
        } else {
            if (position >= p_end) {
                return false;
            }
            const uint32_t op = p_data[position++];
            bool checkGrey = kGrey;
            // Tested before the two-bit tags, because these full-byte tags would otherwise reach
            // the last branch and be read as runs.
            if (op >= kQoixOpRGB) {
                const bool withAlpha = op == kQoixOpRGBA;
                // An alpha sample has no place in a 1- or 3-channel image.
                if (withAlpha && !kAlpha) {
                    return false;
                }
                const size_t need = kColorBytes + (withAlpha ? t_bytes : 0);
                if (p_end - position < need) {
                    return false;
                }
                const uint8_t* in = p_data + position;
                position += need;
                if constexpr (kGrey) {
                    r = g = b = vek_qoixReadSample<t_bytes>(in);
                } else {
                    r = vek_qoixReadSample<t_bytes>(in);
                    g = vek_qoixReadSample<t_bytes>(in + t_bytes);
                    b = vek_qoixReadSample<t_bytes>(in + 2 * t_bytes);
                }
                if (withAlpha) {
                    a = vek_qoixReadSample<t_bytes>(in + kColorBytes);
                }
                checkGrey = false;
            } else if (op < kQoixOpDiff) {
                const uint64_t entry = index[op];
                r = uint32_t(entry) & 0xFFFF;
                g = uint32_t(entry >> 16) & 0xFFFF;
                b = uint32_t(entry >> 32) & 0xFFFF;
                a = uint32_t(entry >> 48);
            } else if (op < kQoixOpLuma) {
                // Each two-bit field holds a difference of -2 to 1. Low bits 11 01 10 mean r + 1,
                // g - 1 and b + 0; a g of 0 then wraps to kMask.
                r = (r + ((op >> 4) & 3) - 2) & kMask;
                g = (g + ((op >> 2) & 3) - 2) & kMask;
                b = (b + (op & 3) - 2) & kMask;
            } else if (op < kQoixOpRun) {
                if (position >= p_end) {
                    return false;
                }
                const uint32_t second = p_data[position++];
                // dg may wrap below zero as unsigned, which the masks undo. Low bits of 40 give dg
                // = 8, and a second byte of 0x9A then adds 8 - 8 + 9 = 9 to r and 8 - 8 + 10 = 10
                // to b.
                const uint32_t dg = (op & 63) - 32;
                r = (r + dg - 8 + (second >> 4)) & kMask;
                g = (g + dg) & kMask;
                b = (b + dg - 8 + (second & 15)) & kMask;
            } else {
                const uint32_t repeats = op & 63;
                // The op yields one pixel in this iteration and repeats more without reading
                // input. remaining still counts the current pixel, so with 3 left a value of 2
                // fits and 3 is refused.
                if (repeats >= remaining) {
                    return false;
                }
                run = repeats;
            }
            // Grey output writes r alone, so a difference op that pulls the channels apart would
            // lose data silently. A literal sets all three from one sample and skips the test.
            if (checkGrey && (r != g || g != b)) {
                return false;
            }
            index[vek_qoixIndexPosition(r, g, b, a)] = vek_qoixPack(r, g, b, a);
        }
        if constexpr (kGrey) {
            out = vek_qoixWriteSample<t_bytes>(out, r);
        } else {
            out = vek_qoixWriteSample<t_bytes>(out, r);
            out = vek_qoixWriteSample<t_bytes>(out, g);
            out = vek_qoixWriteSample<t_bytes>(out, b);
        }
        if constexpr (kAlpha) {
            out = vek_qoixWriteSample<t_bytes>(out, a);
        }
    }
    // Bytes left over after the last pixel make the stream invalid too.
    return position == p_end && run == 0;
}

// Turns the runtime channel count into a template argument. The default case stands for 4, so
// qoix_decode has to limit the count to 1 to 4 first.
template <uint32_t t_bytes>
bool qoixDecodeOpsForChannels(uint32_t p_channels, const uint8_t* p_data, size_t p_start, size_t p_end, size_t p_count,
                          uint8_t* p_out)
{
    switch (p_channels) {
        case 1:
            return qoixDecodeOps<1, t_bytes>(p_data, p_start, p_end, p_count, p_out);
        case 2:
            return qoixDecodeOps<2, t_bytes>(p_data, p_start, p_end, p_count, p_out);
        case 3:
            return qoixDecodeOps<3, t_bytes>(p_data, p_start, p_end, p_count, p_out);
        default:
            return qoixDecodeOps<4, t_bytes>(p_data, p_start, p_end, p_count, p_out);
    }
}

}  // namespace

}  // namespace vek

void* qoix_decode(const void* p_data, size_t p_size, qoix_desc* p_desc)
{
    const size_t framing = vek::kQoixHeaderSize + vek::kQoixTrailerSize;
    if (p_desc == nullptr || p_size < framing || p_data == nullptr) {
        return nullptr;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(p_data);
    if (std::memcmp(bytes, "qoix", 4) != 0 || bytes[12] != vek::kQoixVersion ||
        std::memcmp(bytes + p_size - vek::kQoixTrailerSize, vek::kQoixTrailer, vek::kQoixTrailerSize) != 0) {
        return nullptr;
    }
    // Kept local so that a later failure leaves the caller's descriptor as it was.
    qoix_desc desc;
    desc.width = vek::vek_qoixReadBE32(bytes + 4);
    desc.height = vek::vek_qoixReadBE32(bytes + 8);
    desc.channels = bytes[13];
    desc.bits = bytes[14];
    desc.colorspace = bytes[15];
    if (desc.channels < 1 || desc.channels > 4 || (desc.bits != 8 && desc.bits != 16) || desc.colorspace > 1) {
        return nullptr;
    }
    const uint32_t bytesPerPixel = uint32_t(desc.channels) * (desc.bits / 8);
    if (!vek::vek_qoixWithinSizeLimit(desc.width, desc.height, bytesPerPixel)) {
        return nullptr;
    }
    const size_t count = size_t(desc.width) * desc.height;
    // One op byte yields at most kQoixMaxRun pixels, which gives a lower bound on the stream
    // length, rounded up. With a limit of 62, 100 pixels would need (100 + 61) / 62 = 2 bytes.
    // Testing this before malloc keeps a tiny file with huge dimensions from causing a large
    // allocation.
    if (p_size - framing < (count + vek::kQoixMaxRun - 1) / vek::kQoixMaxRun) {
        return nullptr;
    }
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(count * bytesPerPixel));
    if (pixels == nullptr) {
        return nullptr;
    }
    const size_t end = p_size - vek::kQoixTrailerSize;
    const bool decoded =
        desc.bits == 8 ? vek::qoixDecodeOpsForChannels<1>(desc.channels, bytes, vek::kQoixHeaderSize, end, count, pixels)
                       : vek::qoixDecodeOpsForChannels<2>(desc.channels, bytes, vek::kQoixHeaderSize, end, count, pixels);
    if (!decoded) {
        std::free(pixels);
        return nullptr;
    }
    *p_desc = desc;
    return pixels;
}
