// Stretching into another image and of the image itself: nearest pixel by
// an own loop, linear through stb_image_resize.
#include "vek_picture/image/vek_image.h"

#include "vek_common/geometry/vek_rect.h"
#include "vek_picture/image/vek_image_rows.h"
#include "vek_picture/image/vek_stretch_samples.h"

#include <stb_image_resize.h>

#include <climits>
#include <cstring>
#include <utility>

namespace vek {

namespace {

// The resizer's row buffers are sized in int arithmetic.
constexpr uint64_t kMaxSamplesPerRow = uint64_t(1) << 24;

// How the samples of one pixel are laid out for the resizer.
struct StretchLayout {
    // Set by describeChannelOrder and read by describeSampleType as a divisor, so the two must run
    // in that order.
    uint32_t m_slots;  // samples per pixel, padding included
    // Index of the alpha sample within a pixel, or STBIR_ALPHA_CHANNEL_NONE. With an index the
    // resizer weights the colours by alpha, so that the colour of transparent pixels does not
    // bleed into their neighbours.
    int m_alphaChannel;
    // Size, half-float and byte-order facts that decide whether the rows must be staged before the
    // resizer can read them.
    StagedSamples m_samples;
    // The type the resizer is told, which for half floats is the type of the staged samples and
    // not of the stored ones.
    stbir_datatype m_type;
};

// Samples per pixel and the alpha sample of a channel order; X formats have
// no alpha channel, so that their padding does not weight the colours.
bool_t describeChannelOrder(const PixelFormatDescriptor& p_format, StretchLayout& p_layout)
{
    // An X format has the channel order of its alpha counterpart and differs only in having no
    // bits in the fourth channel.
    const bool_t hasAlpha = p_format.m_bits[3] != 0;
    switch (p_format.m_channelOrder) {
        case VEK_PIXEL_CHANNEL_ORDER_SINGLE:
            p_layout.m_slots = 1;
            p_layout.m_alphaChannel = STBIR_ALPHA_CHANNEL_NONE;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_VALUE_ALPHA:
            p_layout.m_slots = 2;
            p_layout.m_alphaChannel = 1;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_ALPHA_VALUE:
            p_layout.m_slots = 2;
            p_layout.m_alphaChannel = 0;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_RGB:
        case VEK_PIXEL_CHANNEL_ORDER_BGR:
            p_layout.m_slots = 3;
            p_layout.m_alphaChannel = STBIR_ALPHA_CHANNEL_NONE;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_RGBA:
        case VEK_PIXEL_CHANNEL_ORDER_BGRA:
            p_layout.m_slots = 4;
            p_layout.m_alphaChannel = hasAlpha ? 3 : STBIR_ALPHA_CHANNEL_NONE;
            return 1;
        case VEK_PIXEL_CHANNEL_ORDER_ARGB:
        case VEK_PIXEL_CHANNEL_ORDER_ABGR:
            p_layout.m_slots = 4;
            p_layout.m_alphaChannel = hasAlpha ? 0 : STBIR_ALPHA_CHANNEL_NONE;
            return 1;
        default:
            return 0;
    }
}

// Only whole samples of 8 or 16 unsigned bits, half floats or floats, all of
// one size, on one plane.
bool_t describeSampleType(const PixelFormatDescriptor& p_format, StretchLayout& p_layout)
{
    // Refuses pixels that do not divide into whole bytes per slot. Three slots need a multiple of
    // 24 bits: 24 gives samples of 8 bits, while a packed 16-bit RGB pixel leaves a remainder of
    // 16 and is refused.
    if (p_format.m_planeCount > 1 || p_format.m_bitsPerPixel % (8 * p_layout.m_slots) != 0) {
        return 0;
    }
    const uint32_t sampleBits = p_format.m_bitsPerPixel / p_layout.m_slots;
    // Division alone would let uneven packing through: 10, 10, 10 and 2 bits in four slots make 32
    // bits, so sampleBits is 8, and the 10 exposes it here. Channels of zero bits are skipped,
    // which lets the padding of X formats and absent channels pass.
    for (uint32_t bits : p_format.m_bits) {
        if (bits != 0 && bits != sampleBits) {
            return 0;
        }
    }
    p_layout.m_samples.m_sampleBytes = sampleBits / 8;
    p_layout.m_samples.m_halfFloat = 0;
    // Byte order matters only above 8 bits, and any order other than little endian is treated as
    // big endian.
    p_layout.m_samples.m_bigEndian = sampleBits > 8 && p_format.m_byteOrder != VEK_PIXEL_BYTE_ORDER_LITTLE_ENDIAN;
    // The sample size must also suit the channel type. The float cases fill the layout before they
    // test the size, so the layout is meaningful only when the result is nonzero.
    switch (p_format.m_channelType) {
        case VEK_PIXEL_CHANNEL_TYPE_UNSIGNED_INTEGER:
            if (sampleBits == 8 || sampleBits == 16) {
                p_layout.m_type = sampleBits == 8 ? STBIR_TYPE_UINT8 : STBIR_TYPE_UINT16;
                return 1;
            }
            return 0;
        case VEK_PIXEL_CHANNEL_TYPE_FLOAT:
            p_layout.m_type = STBIR_TYPE_FLOAT;
            return sampleBits == 32;
        case VEK_PIXEL_CHANNEL_TYPE_HALF_FLOAT:
            p_layout.m_type = STBIR_TYPE_FLOAT;
            p_layout.m_samples.m_halfFloat = 1;
            return sampleBits == 16;
        default:
            return 0;
    }
}

// The size is a template argument so that memcpy gets a constant length, which compilers commonly
// turn into plain loads and stores instead of a call per pixel. memcpy also spares the rows any
// alignment requirement.
template <uint32_t PixelBytes>
void copyPixelsAt(const uint8_t* p_srcRow, const size_t* p_offsets, uint32_t p_count, uint8_t* p_dstRow)
{
    for (uint32_t x = 0; x < p_count; ++x) {
        std::memcpy(p_dstRow + size_t(x) * PixelBytes, p_srcRow + p_offsets[x], PixelBytes);
    }
}

// Copies the source pixels at the byte offsets p_offsets into one row.
void copyPixels(const uint8_t* p_srcRow, const size_t* p_offsets, uint32_t p_count, uint32_t p_pixelBytes,
                uint8_t* p_dstRow)
{
    // Picks the fixed-size loop once per row and not per pixel. Other sizes, such as 6 bytes for
    // three 16-bit samples, take the general loop with the same result.
    switch (p_pixelBytes) {
        case 1:
            copyPixelsAt<1>(p_srcRow, p_offsets, p_count, p_dstRow);
            return;
        case 2:
            copyPixelsAt<2>(p_srcRow, p_offsets, p_count, p_dstRow);
            return;
        case 3:
            copyPixelsAt<3>(p_srcRow, p_offsets, p_count, p_dstRow);
            return;
        case 4:
            copyPixelsAt<4>(p_srcRow, p_offsets, p_count, p_dstRow);
            return;
        case 8:
            copyPixelsAt<8>(p_srcRow, p_offsets, p_count, p_dstRow);
            return;
        default:
            for (uint32_t x = 0; x < p_count; ++x) {
                std::memcpy(p_dstRow + size_t(x) * p_pixelBytes, p_srcRow + p_offsets[x], p_pixelBytes);
            }
            return;
    }
}

// Maps the centre of destination pixel i, (2i + 1) / (2 * dstSize), to the source and rounds down,
// all in integers. Shrinking 4 to 2 takes pixels 1 and 3 (1*4/4 and 3*4/4); growing 2 to 4 takes
// 0, 0, 1, 1. With p_index below p_dstSize the exact quotient stays below p_srcSize; p_dstSize
// must not be zero.
uint64_t nearestSource(uint32_t p_index, uint32_t p_srcSize, uint32_t p_dstSize)
{
    return (2 * uint64_t(p_index) + 1) * p_srcSize / (2 * uint64_t(p_dstSize));
}

// The pixel of the source whose centre lies nearest to each destination
// pixel's centre; equal sizes copy every pixel. The source columns are
// found once per call, and a row that takes the same source row as the one
// above is copied from it.
void stretchNearest(const uint8_t* p_src, uint32_t p_srcWidth, uint32_t p_srcHeight, uint64_t p_srcPitch,
                    uint8_t* p_dst, uint32_t p_dstWidth, uint32_t p_dstHeight, uint64_t p_dstPitch,
                    uint32_t p_pixelBytes)
{
    Array<size_t> offsets;
    // Without memory for the offset table the columns are computed again for each pixel: slower,
    // but the same pixels, so the stretch does not fail for want of memory.
    if (!offsets.resize(p_dstWidth)) {
        for (uint32_t y = 0; y < p_dstHeight; ++y) {
            const uint8_t* srcRow = p_src + nearestSource(y, p_srcHeight, p_dstHeight) * p_srcPitch;
            uint8_t* dstRow = p_dst + y * p_dstPitch;
            for (uint32_t x = 0; x < p_dstWidth; ++x) {
                std::memcpy(dstRow + uint64_t(x) * p_pixelBytes,
                            srcRow + nearestSource(x, p_srcWidth, p_dstWidth) * p_pixelBytes, p_pixelBytes);
            }
        }
        return;
    }
    for (uint32_t x = 0; x < p_dstWidth; ++x) {
        // Offsets are in bytes, so copyPixels needs no multiplication on the source side.
        offsets.m_data[x] = size_t(nearestSource(x, p_srcWidth, p_dstWidth) * p_pixelBytes);
    }
    const size_t rowBytes = size_t(p_dstWidth) * p_pixelBytes;
    // With a pitch below the row size neighbouring rows overlap, and copying one from the other
    // would give memcpy overlapping ranges. Each row is then built from the source.
    const bool_t separateRows = p_dstPitch >= rowBytes;
    // No source row has this index, so the first row is never copied from a row above the image.
    uint64_t previousSrcY = UINT64_MAX;
    for (uint32_t y = 0; y < p_dstHeight; ++y) {
        const uint64_t srcY = nearestSource(y, p_srcHeight, p_dstHeight);
        uint8_t* dstRow = p_dst + y * p_dstPitch;
        // When 2 rows grow to 4 the source rows are 0, 0, 1, 1, so rows 1 and 3 are copied whole
        // from the row above. This relies on source rows never decreasing from one destination row
        // to the next.
        if (srcY == previousSrcY && separateRows) {
            std::memcpy(dstRow, dstRow - p_dstPitch, rowBytes);
            continue;
        }
        copyPixels(p_src + srcY * p_srcPitch, offsets.m_data, p_dstWidth, p_pixelBytes, dstRow);
        previousSrcY = srcY;
    }
}

}  // namespace

// Formats whose samples are not whole 8- or 16-bit integers, half floats or
// floats (packed, sub-byte, 24- and 32-bit integer, planar) are refused with
// the variable-type message.
bool_t Image::stretch(IImage* p_dstImage, InterpolationEnum p_interpolation, SubsamplingEnum) const
{
    if (p_dstImage == nullptr) {
        VEK_LOG_WARN("dstImage is NULL");
        return 0;
    }
    // No conversion happens here; from this point one descriptor and one pixel size serve both
    // images.
    if (p_dstImage->getFormat() != m_format) {
        VEK_LOG_WARN("Source image and destination image have two different formats");
        return 0;
    }
    PixelFormatDescriptor format = {};
    if (!vek_getPixelFormatDescriptor(m_format, format)) {
        VEK_LOG_WARN("Unable to stretch: format has invalid descriptor");
        return 0;
    }
    StretchLayout layout = {};
    if (!describeChannelOrder(format, layout)) {
        VEK_LOG_WARN("Unsupported channels order in stb_image_resize2:%d", static_cast<int>(format.m_channelOrder));
        return 0;
    }
    if (!describeSampleType(format, layout)) {
        VEK_LOG_WARN("Unsupported pixel variable type in stb_image_resize2:%d", static_cast<int>(format.m_channelType));
        return 0;
    }
    if (p_interpolation != VEK_INTERPOLATION_POINT && p_interpolation != VEK_INTERPOLATION_LINEAR) {
        VEK_LOG_WARN("Unsupported filter in stb_image_resize2:%d", static_cast<int>(p_interpolation));
        return 0;
    }

    const uint32_t dstWidth = p_dstImage->getWidth();
    const uint32_t dstHeight = p_dstImage->getHeight();
    // An empty destination succeeds with nothing to do, and leaving here also keeps zero out of
    // the divisor in nearestSource. An empty source with a destination to fill fails further down.
    if (dstWidth == 0 || dstHeight == 0) {
        return 1;
    }
    // Exact, since describeSampleType accepted only samples of whole bytes.
    const uint32_t pixelBytes = format.m_bitsPerPixel / 8;
    const uint64_t srcRowBytes = uint64_t(m_width) * pixelBytes;
    const uint64_t dstRowBytes = uint64_t(dstWidth) * pixelBytes;
    const uint64_t dstPitch = p_dstImage->getPitch();
    const uint8_t* src = m_data.m_data;
    uint8_t* dst = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_dstImage->getData()));
    // The copying loops do no bounds checks of their own, so both buffers are measured against
    // pitch, row bytes and height before the first read or write.
    if (m_width == 0 || m_height == 0 || src == nullptr || dst == nullptr ||
        !vek_holdsRows(m_data.m_size, m_pitch, srcRowBytes, m_height) ||
        !vek_holdsRows(p_dstImage->getDataSize(), dstPitch, dstRowBytes, dstHeight)) {
        VEK_LOG_WARN("Unable to stretch: image data smaller than its pixels");
        return 0;
    }
    // A destination sharing this image's bytes reads the pixels as they were.
    Array<unsigned char> snapshot;
    uint64_t srcPitch = m_pitch;
    // Two half-open byte ranges intersect when each starts before the other ends. This covers a
    // destination that is this image as well as one that shares part of its buffer; ranges that
    // merely touch need no copy.
    if (src < dst + p_dstImage->getDataSize() && dst < src + m_data.m_size) {
        if (!snapshot.resize(size_t(srcRowBytes * m_height))) {
            VEK_LOG_WARN("Unable to stretch: cannot allocate %u rows", m_height);
            return 0;
        }
        // The snapshot drops the padding between rows, so srcPitch has to change together with src
        // below.
        for (uint32_t row = 0; row < m_height; ++row) {
            std::memcpy(snapshot.m_data + row * srcRowBytes, src + row * srcPitch, size_t(srcRowBytes));
        }
        src = snapshot.m_data;
        srcPitch = srcRowBytes;
    }
    // Nearest pixel moves whole pixels without interpreting samples, so it needs neither staging
    // nor the limits of the resizer.
    if (p_interpolation == VEK_INTERPOLATION_POINT) {
        stretchNearest(src, m_width, m_height, srcPitch, dst, dstWidth, dstHeight, dstPitch, pixelBytes);
        return 1;
    }

    const uint64_t srcSamples = uint64_t(m_width) * layout.m_slots;
    const uint64_t dstSamples = uint64_t(dstWidth) * layout.m_slots;
    // The resizer takes sizes as int, and these tests precede the casts. With four slots the
    // sample limit allows rows of 4,194,304 pixels.
    if (srcSamples > kMaxSamplesPerRow || dstSamples > kMaxSamplesPerRow || m_height > INT_MAX ||
        dstHeight > INT_MAX || srcPitch < srcRowBytes || dstPitch < dstRowBytes) {
        VEK_LOG_WARN("Unable to resize with stb_image_resize2");
        return 0;
    }
    // The resizer reads samples in the machine's own format only. Half floats and big-endian
    // samples therefore go through a staging buffer on each side, while other images are resized
    // directly between their own buffers.
    const bool_t staged = layout.m_samples.m_halfFloat || layout.m_samples.m_bigEndian;
    Array<unsigned char> srcStage;
    Array<unsigned char> dstStage;
    const void* input = src;
    void* output = dst;
    uint64_t inputPitch = srcPitch;
    uint64_t outputPitch = dstPitch;
    if (staged) {
        const uint64_t stagedBytes = vek_getStagedSampleBytes(layout.m_samples);
        inputPitch = srcSamples * stagedBytes;
        outputPitch = dstSamples * stagedBytes;
        // Both buffers are obtained before any work, so a failed allocation leaves the destination
        // untouched.
        if (!srcStage.resize(size_t(inputPitch * m_height)) || !dstStage.resize(size_t(outputPitch * dstHeight))) {
            VEK_LOG_WARN("Unable to resize with stb_image_resize2");
            return 0;
        }
        vek_stageSampleRows(layout.m_samples, src, srcPitch, m_height, srcSamples, srcStage.m_data);
        input = srcStage.m_data;
        output = dstStage.m_data;
    }
    // Tested after staging has settled the pitches. An unstaged pitch comes from the image itself
    // and may exceed int even when the row's samples are few.
    if (inputPitch > INT_MAX || outputPitch > INT_MAX) {
        VEK_LOG_WARN("Unable to resize with stb_image_resize2");
        return 0;
    }
    // The triangle filter is linear interpolation when enlarging and averages over a wider area
    // when shrinking. Clamping repeats the border pixel beyond the edge. The zero flags mean that
    // alpha is not premultiplied, and the linear colour space filters the samples as stored,
    // without a gamma step.
    const int resized = stbir_resize(input, static_cast<int>(m_width), static_cast<int>(m_height),
                                     static_cast<int>(inputPitch), output, static_cast<int>(dstWidth),
                                     static_cast<int>(dstHeight), static_cast<int>(outputPitch), layout.m_type,
                                     static_cast<int>(layout.m_slots), layout.m_alphaChannel, 0, STBIR_EDGE_CLAMP,
                                     STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_FILTER_TRIANGLE,
                                     STBIR_COLORSPACE_LINEAR, nullptr);
    if (resized == 0) {
        VEK_LOG_WARN("Unable to resize with stb_image_resize2");
        return 0;
    }
    // The staged result reaches the destination only after the resizer succeeded.
    if (staged) {
        vek_unstageSampleRows(layout.m_samples, dstStage.m_data, dstHeight, dstSamples, dst, dstPitch);
    }
    return 1;
}

// The new layout is filled in a temporary image and takes the image's place
// only on success: a failure leaves the image as it was. The palette stays.
bool_t Image::stretchInPlace(uint32_t p_width, uint32_t p_height, bool_t p_resample, InterpolationEnum p_interpolation,
                             SubsamplingEnum p_subsampling)
{
    // The result replaces the buffer itself through the swap below, which is not done to an image
    // over external data.
    if (m_data.isExternal()) {
        return 0;
    }
    Image* stretched = new Image();
    stretched->init(p_width, p_height, 0, m_format, m_colorSpace, VEK_PIXEL_FORMAT_NONE, 0);
    // The outcome of init is judged by the fields it set: a format or size other than the one
    // asked for means that the layout was not made.
    if (stretched->m_format != m_format || stretched->m_width != p_width || stretched->m_height != p_height) {
        stretched->release();
        return 0;
    }
    bool_t result = 0;
    if (!p_resample) {
        // Keeps the overlapping pixels without scaling.
        PixelFormatDescriptor format = {};
        // Larger than any image, so copyRect is left to limit the copy to the pixels both images
        // have.
        const Rect<int> whole(0, 0, INT_MAX, INT_MAX);
        if (vek_getPixelFormatDescriptor(m_format, format) && format.m_bitsPerPixel % 8 == 0) {
            result = stretched->copyRect(whole, this, 0, whole);
        } else {
            // Pixels that do not fill whole bytes, such as those of 1 or 4 bits, go through
            // convert instead of the rectangle copy.
            result = convert(0, 0, 0, stretched, 0, 0);
        }
    } else {
        result = stretch(stretched, p_interpolation, p_subsampling);
    }
    if (result) {
        // The swap hands the old buffer to the temporary image, whose release below drops it.
        // Format and colour space were equal from the start and need no swap. The default format
        // info is updated last, when size and pitch are already the new ones.
        m_data.swap(stretched->m_data);
        std::swap(m_width, stretched->m_width);
        std::swap(m_height, stretched->m_height);
        std::swap(m_pitch, stretched->m_pitch);
        updateDefaultColorDataFormatInfo();
    }
    stretched->release();
    return result;
}

}  // namespace vek
