// The qoix encoder: raw samples to a complete file in one pass.
#include "vek_picture/qoix/vek_qoix.h"

#include "vek_picture/qoix/vek_qoix_ops.h"

#include <cstdlib>
#include <cstring>

namespace vek {

namespace {

// Signed difference of two samples modulo 2^bits.
template <uint32_t t_bytes>
inline int32_t qoixEncoderDifference(uint32_t p_new, uint32_t p_old)
{
    // The narrowing casts fold a difference around the sample range, as the decoder's mask does on
    // the way back: going from 255 to 2 in 8 bits, 2 - 255 becomes 3 and fits a short op.
    if constexpr (t_bytes == 1) {
        return int8_t(uint8_t(p_new - p_old));
    } else {
        return int16_t(uint16_t(p_new - p_old));
    }
}

// Writes the op stream of p_count pixels; returns its end.
template <uint32_t t_channels, uint32_t t_bytes>
uint8_t* qoixEncodeOps(const uint8_t* p_pixels, size_t p_count, uint8_t* p_out)
{
    constexpr uint32_t kMaximum = t_bytes == 1 ? 0xFF : 0xFFFF;
    constexpr bool kGrey = t_channels <= 2;
    constexpr bool kAlpha = t_channels == 2 || t_channels == 4;
    constexpr size_t kPixelBytes = size_t(t_channels) * t_bytes;

    uint64_t index[64] = {};
    // Has to match the decoder's starting pixel, since even the first pixel is coded against it.
    uint32_t pr = 0, pg = 0, pb = 0, pa = kMaximum;
    uint64_t previous = vek_qoixPack(pr, pg, pb, pa);
    uint32_t run = 0;
    uint8_t* out = p_out;
    const uint8_t* in = p_pixels;
    for (size_t i = 0; i < p_count; ++i, in += kPixelBytes) {
        uint32_t r, g, b, a;
        if constexpr (kGrey) {
            r = g = b = vek_qoixReadSample<t_bytes>(in);
        } else {
            r = vek_qoixReadSample<t_bytes>(in);
            g = vek_qoixReadSample<t_bytes>(in + t_bytes);
            b = vek_qoixReadSample<t_bytes>(in + 2 * t_bytes);
        }
        if constexpr (kAlpha) {
            a = vek_qoixReadSample<t_bytes>(in + (t_channels - 1) * t_bytes);
        } else {
            a = kMaximum;
        }
        const uint64_t pixel = vek_qoixPack(r, g, b, a);
        if (pixel == previous) {
            ++run;
            // A run is written at the length limit, or at the last pixel, where no later pixel
            // would flush it. The op stores run - 1, so 3 repeats are stored as 2.
            if (run == kQoixMaxRun || i + 1 == p_count) {
                *out++ = uint8_t(kQoixOpRun | (run - 1));
                run = 0;
            }
            continue;
        }
        // The pending run must precede this pixel's op, because the decoder replays ops in order.
        if (run > 0) {
            *out++ = uint8_t(kQoixOpRun | (run - 1));
            run = 0;
        }
        const uint32_t position = vek_qoixIndexPosition(r, g, b, a);
        if (index[position] == pixel) {
            *out++ = uint8_t(kQoixOpIndex | position);
        } else {
            // The decoder stores the result of a literal or difference op at the same hash, so
            // replacing the slot on each miss lets a later index op find the same pixel.
            index[position] = pixel;
            // Diff, luma and RGB ops carry no alpha, so they need it unchanged. Layouts without
            // alpha hold a at kMaximum and always come this way, which keeps the RGBA op out of
            // their streams.
            if (a == pa) {
                const int32_t dr = qoixEncoderDifference<t_bytes>(r, pr);
                const int32_t dg = qoixEncoderDifference<t_bytes>(g, pg);
                const int32_t db = qoixEncoderDifference<t_bytes>(b, pb);
                // The luma op stores red and blue relative to green. For dr = 12, dg = 10, db = 5
                // these are 2 and -5, so the op carries 42 in its low bits and the second byte is
                // 10 << 4 | 3 = 163.
                const int32_t drg = dr - dg;
                const int32_t dbg = db - dg;
                // Adding 2 and comparing as unsigned tests for -2 to 1 in one step: -3 gives -1,
                // which turns into a huge value and fails.
                if (uint32_t(dr + 2) < 4 && uint32_t(dg + 2) < 4 && uint32_t(db + 2) < 4) {
                    *out++ = uint8_t(kQoixOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2));
                } else if (uint32_t(dg + 32) < 64 && uint32_t(drg + 8) < 16 && uint32_t(dbg + 8) < 16) {
                    *out++ = uint8_t(kQoixOpLuma | (dg + 32));
                    *out++ = uint8_t((drg + 8) << 4 | (dbg + 8));
                } else {
                    *out++ = kQoixOpRGB;
                    out = vek_qoixWriteSample<t_bytes>(out, r);
                    // Grey layouts store one sample, which the decoder copies to all three
                    // channels.
                    if constexpr (!kGrey) {
                        out = vek_qoixWriteSample<t_bytes>(out, g);
                        out = vek_qoixWriteSample<t_bytes>(out, b);
                    }
                }
            } else {
                *out++ = kQoixOpRGBA;
                out = vek_qoixWriteSample<t_bytes>(out, r);
                if constexpr (!kGrey) {
                    out = vek_qoixWriteSample<t_bytes>(out, g);
                    out = vek_qoixWriteSample<t_bytes>(out, b);
                }
                out = vek_qoixWriteSample<t_bytes>(out, a);
            }
        }
        previous = pixel;
        pr = r;
        pg = g;
        pb = b;
        pa = a;
    }
    return out;
}

// The default case means 4 channels; qoix_encode has already refused counts outside 1 to 4.
template <uint32_t t_bytes>
uint8_t* qoixEncodeOpsForChannels(uint32_t p_channels, const uint8_t* p_pixels, size_t p_count, uint8_t* p_out)
{
    switch (p_channels) {
        case 1:
            return qoixEncodeOps<1, t_bytes>(p_pixels, p_count, p_out);
        case 2:
            return qoixEncodeOps<2, t_bytes>(p_pixels, p_count, p_out);
        case 3:
            return qoixEncodeOps<3, t_bytes>(p_pixels, p_count, p_out);
        default:
            return qoixEncodeOps<4, t_bytes>(p_pixels, p_count, p_out);
    }
}

}  // namespace

}  // namespace vek

void* qoix_encode(const void* p_pixels, const qoix_desc* p_desc, size_t* p_length)
{
    if (p_length == nullptr) {
        return nullptr;
    }
    *p_length = 0;
    if (p_pixels == nullptr || p_desc == nullptr) {
        return nullptr;
    }
    const uint32_t channels = p_desc->channels;
    const uint32_t bits = p_desc->bits;
    if (channels < 1 || channels > 4 || (bits != 8 && bits != 16) || p_desc->colorspace > 1) {
        return nullptr;
    }
    const uint32_t bytesPerPixel = channels * (bits / 8);
    if (!vek::vek_qoixWithinSizeLimit(p_desc->width, p_desc->height, bytesPerPixel)) {
        return nullptr;
    }
    const size_t count = size_t(p_desc->width) * p_desc->height;
    // The costliest pixel is a tag byte plus all its samples, 9 bytes for 16-bit RGBA. A two-byte
    // luma op fits as well, since even 8-bit grey reserves 1 + 1 bytes per pixel. The op writer
    // does no bounds checks and relies on this size.
    const size_t capacity = count * (bytesPerPixel + 1) + vek::kQoixHeaderSize + vek::kQoixTrailerSize;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(capacity));
    if (bytes == nullptr) {
        return nullptr;
    }
    std::memcpy(bytes, "qoix", 4);
    vek::vek_qoixWriteBE32(bytes + 4, p_desc->width);
    vek::vek_qoixWriteBE32(bytes + 8, p_desc->height);
    bytes[12] = vek::kQoixVersion;
    bytes[13] = uint8_t(channels);
    bytes[14] = uint8_t(bits);
    bytes[15] = p_desc->colorspace;
    const uint8_t* pixels = static_cast<const uint8_t*>(p_pixels);
    uint8_t* end = bits == 8 ? vek::qoixEncodeOpsForChannels<1>(channels, pixels, count, bytes + vek::kQoixHeaderSize)
                             : vek::qoixEncodeOpsForChannels<2>(channels, pixels, count, bytes + vek::kQoixHeaderSize);
    // The trailer goes right after the last op. The buffer may be larger than the file, so only
    // *p_length tells where the file ends.
    std::memcpy(end, vek::kQoixTrailer, vek::kQoixTrailerSize);
    *p_length = size_t(end - bytes) + vek::kQoixTrailerSize;
    return bytes;
}
