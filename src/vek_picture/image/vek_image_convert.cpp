// Pixel-format conversion into another image, and of the image itself.
#include "vek_picture/image/vek_image.h"

#include "vek_common/picture/vek_i_palette.h"
#include "vek_picture/image/vek_image_rows.h"
#include "vek_picture/image/vek_pixel_samples.h"
#include "vek_picture/yuv/vek_yuv420_converters.h"
#include "vek_picture/yuv/vek_yuv420_planes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vek {

namespace {

// Relies on the enum values from I420 to I444 being contiguous: a layout numbered outside that
// range is not recognised, and an unrelated format placed inside it would be taken for YUV.
bool_t isYUVLayout(uint32_t p_format)
{
    return p_format >= VEK_PIXEL_FORMAT_YUV_I420 && p_format <= VEK_PIXEL_FORMAT_YUV_I444;
}

// The half-float copy between two images of one format: whole pixels only,
// overlapping areas allowed.
bool_t copyHalfFloatRows(const IImage* p_src, size_t p_srcOffset, uint32_t p_width, uint32_t p_height,
                         IImage* p_dst, size_t p_dstOffset, uint32_t p_bytesPerPixel)
{
    const uint32_t srcPitch = p_src->getPitch();
    const uint32_t dstPitch = p_dst->getPitch();
    // These values are divisors below, so a zero has to be refused first.
    if (srcPitch == 0 || dstPitch == 0 || p_bytesPerPixel == 0) {
        return 0;
    }
    // Splits each byte offset into a row and a position in that row. With a pitch of 32 and 8
    // bytes per pixel, offset 72 is row 2, byte 8, which is pixel 1.
    const uint64_t srcRow = p_srcOffset / srcPitch;
    const uint64_t dstRow = p_dstOffset / dstPitch;
    const uint64_t srcByte = p_srcOffset % srcPitch;
    const uint64_t dstByte = p_dstOffset % dstPitch;
    // The start must lie on a pixel boundary and inside both images. The subtractions below depend
    // on this, since a start beyond the edge would make them wrap to huge counts.
    if (srcRow >= p_src->getHeight() || dstRow >= p_dst->getHeight() || srcByte % p_bytesPerPixel != 0 ||
        dstByte % p_bytesPerPixel != 0 || srcByte / p_bytesPerPixel >= p_src->getWidth() ||
        dstByte / p_bytesPerPixel >= p_dst->getWidth()) {
        return 0;
    }
    // The copy is as wide as the narrower remainder. From pixel 1 of a 4 pixel wide source to
    // pixel 0 of a 10 pixel wide destination, 3 columns are left.
    uint32_t columns = static_cast<uint32_t>(
        std::min<uint64_t>(p_src->getWidth() - srcByte / p_bytesPerPixel, p_dst->getWidth() - dstByte / p_bytesPerPixel));
    // A requested width of 0 means whatever fits, and a larger request is cut to that; the height
    // below works the same way.
    if (p_width != 0 && p_width < columns) {
        columns = p_width;
    }
    uint32_t rows = static_cast<uint32_t>(std::min<uint64_t>(p_src->getHeight() - srcRow, p_dst->getHeight() - dstRow));
    if (p_height != 0 && p_height < rows) {
        rows = p_height;
    }
    const uint32_t bits = p_bytesPerPixel * 8;
    // The same counts go through both limits, so the loop stays within what the source data and
    // the destination data can each hold.
    vek_limitRowsToData(p_srcOffset, srcPitch, p_src->getDataSize(), bits, columns, rows);
    vek_limitRowsToData(p_dstOffset, dstPitch, p_dst->getDataSize(), bits, columns, rows);
    const uint8_t* src = static_cast<const uint8_t*>(p_src->getData()) + p_srcOffset;
    uint8_t* dst = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_dst->getData())) + p_dstOffset;
    for (uint32_t row = 0; row < rows; ++row) {
        std::memmove(dst + uint64_t(row) * dstPitch, src + uint64_t(row) * srcPitch, size_t(columns) * p_bytesPerPixel);
    }
    return 1;
}

// The 32-bit formats whose first byte is alpha or filler.
bool_t isAlphaFirst32(uint32_t p_format)
{
    return p_format == VEK_PIXEL_FORMAT_ARGB_32 || p_format == VEK_PIXEL_FORMAT_ABGR_32 ||
           p_format == VEK_PIXEL_FORMAT_XRGB_32 || p_format == VEK_PIXEL_FORMAT_XBGR_32;
}

// With 24 bits, any order but RGB counts as blue first; with other sizes, any order but RGBA does.
// Alpha-first formats would be misjudged here, which is why convertYuv420 turns them away before
// it asks.
bool_t isBlueFirst(const PixelFormatDescriptor& p_format)
{
    if (p_format.m_bitsPerPixel == 24) {
        return p_format.m_channelOrder != VEK_PIXEL_CHANNEL_ORDER_RGB;
    }
    return p_format.m_channelOrder != VEK_PIXEL_CHANNEL_ORDER_RGBA;
}

// A colour space without an index of its own falls back to index 1, so the converters never
// receive a negative value.
uint32_t colorSpaceIndexOf(ColorSpaceEnum p_colorSpace)
{
    const int32_t index = vek_getYuvColorSpaceIndex(p_colorSpace);
    return index < 0 ? 1 : static_cast<uint32_t>(index);
}

bool_t isYuv420PixelFormat(PixelFormatEnum p_format)
{
    return vek_getYuv420PlanesModel(p_format) != VEK_PIXEL_PLANES_MODEL_NONE;
}

}  // namespace

// Whole pictures of the source's size, through the converter of the YUV
// layout; both buffers must hold every byte the conversion touches.
bool_t Image::convertYuv420(size_t p_srcOffset, const PixelFormatDescriptor& p_srcFormat, IImage* p_dstImage,
                            size_t p_dstOffset, const PixelFormatDescriptor& p_dstFormat) const
{
    // The direction follows from the destination alone. That is enough because convert calls this
    // just when one side is RGB and the other is a 4:2:0 layout.
    const bool_t toYuv = isYuv420PixelFormat(p_dstFormat.m_format);
    const PixelFormatDescriptor& rgb = toYuv ? p_srcFormat : p_dstFormat;
    // The converters are told the bytes per pixel and whether blue comes first, but have no
    // parameter for a leading alpha or filler byte.
    if (isAlphaFirst32(rgb.m_format)) {
        VEK_LOG_WARN("Unable to convert from format:%d to format:%d: unsupported channel order",
                     static_cast<int>(m_format), static_cast<int>(p_dstFormat.m_format));
        return 0;
    }
    if (rgb.m_bitsPerPixel != 24 && rgb.m_bitsPerPixel != 32) {
        VEK_LOG_WARN("Unable to convert from format:%d to format:%d: unsupported pixel size",
                     static_cast<int>(m_format), static_cast<int>(p_dstFormat.m_format));
        return 0;
    }
    const uint32_t bytesPerPixel = rgb.m_bitsPerPixel / 8;
    const uint32_t rgbPitch = toYuv ? m_pitch : p_dstImage->getPitch();
    // The plane layout of the YUV side depends on the pitch of the RGB side: a pitch of 256 gives
    // an alignment of 16, a pitch of 150 gives 1. The same value goes into the size check and into
    // the converter parameters; if they differed, the check would measure another layout than the
    // one converted.
    const uint32_t widthAlignment = rgbPitch % 16 == 0 ? 16 : 1;
    const PixelPlanesModelEnum model = vek_getYuv420PlanesModel(toYuv ? p_dstFormat.m_format : m_format);
    Yuv420Planes planes;
    vek_getYuv420Planes(model, m_width, m_height, widthAlignment, 1, 1, 0, 0, planes);
    const uint64_t yuvBytes = vek_getYuv420TouchedBytes(planes, m_width, m_height);
    const uint64_t rgbBytes = vek_getYuv420RGBTouchedBytes(m_width, m_height, rgbPitch, bytesPerPixel);
    // The offset counts towards the needed size, so a conversion starting at byte 100 needs 100
    // bytes more than the picture itself touches.
    const uint64_t srcNeeded = p_srcOffset + (toYuv ? rgbBytes : yuvBytes);
    const uint64_t dstNeeded = p_dstOffset + (toYuv ? yuvBytes : rgbBytes);
    // The converters read the pitch as a signed value.
    if (rgbPitch > uint32_t(INT32_MAX) || srcNeeded > m_data.m_size || dstNeeded > p_dstImage->getDataSize()) {
        VEK_LOG_WARN("Unable to convert: image data smaller than the %ux%u picture", m_width, m_height);
        return 0;
    }
    const uint8_t* src = m_data.m_data + p_srcOffset;
    uint8_t* dst = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_dstImage->getData())) + p_dstOffset;
    if (toYuv) {
        // The alignment and zero arguments repeat those given to vek_getYuv420Planes above and
        // must change together with them. The converter gets just the start of the YUV data, with
        // null for the other two plane pointers. The colour space is taken from the YUV side, here
        // the destination.
        const RGBToYUVParameters parameters = {m_width,
                                               m_height,
                                               src,
                                               bytesPerPixel,
                                               static_cast<int32_t>(rgbPitch),
                                               isBlueFirst(rgb),
                                               dst,
                                               nullptr,
                                               nullptr,
                                               widthAlignment,
                                               1,
                                               1,
                                               0,
                                               0,
                                               0,
                                               colorSpaceIndexOf(p_dstImage->getColorSpace())};
        convertRGBToYuv420Model(parameters, model);
        return 1;
    }
    // The mirror case: the YUV data is now this image, so its own colour space selects the index,
    // while pitch and bytes per pixel describe the destination.
    const YUVToRGBParameters parameters = {m_width,
                                           m_height,
                                           src,
                                           nullptr,
                                           nullptr,
                                           widthAlignment,
                                           1,
                                           1,
                                           0,
                                           0,
                                           0,
                                           colorSpaceIndexOf(m_colorSpace),
                                           dst,
                                           bytesPerPixel,
                                           static_cast<int32_t>(rgbPitch),
                                           isBlueFirst(rgb)};
    convertYuv420ModelToRGB(parameters, model);
    return 1;
}

// Picks one of four routes after checking both images: a row copy for equal half-float formats,
// convertYuv420 between RGB and 4:2:0 layouts, a byte map for plain channel reorders, and
// otherwise a read and write of one sample per pixel. The offsets are in bytes, and a width or
// height of 0 asks for the full extent. The destination must already have its format, size and
// storage, as nothing is allocated here.
bool_t Image::convert(size_t p_srcOffset, uint32_t p_width, uint32_t p_height, IImage* p_dstImage,
                      size_t p_dstOffset, bool_t p_premultiplyAlpha) const
{
    if (m_data.m_data == nullptr) {
        VEK_LOG_WARN("srcImage has no content");
        return 0;
    }
    if (p_dstImage == nullptr) {
        VEK_LOG_WARN("dstImage is NULL");
        return 0;
    }
    if (p_dstImage->getData() == nullptr) {
        VEK_LOG_WARN("dstImage has no content");
        return 0;
    }
    PixelFormatDescriptor srcFormat = {};
    if (!vek_getPixelFormatDescriptor(m_format, srcFormat)) {
        VEK_LOG_WARN("Unable to convert: srcFormat has invalid descriptor");
        return 0;
    }
    const PixelFormatEnum dstFormatValue = p_dstImage->getFormat();
    PixelFormatDescriptor dstFormat = {};
    if (!vek_getPixelFormatDescriptor(dstFormatValue, dstFormat)) {
        VEK_LOG_WARN("Unable to convert: dstFormat has invalid descriptor");
        return 0;
    }
    // The row copy moves bytes unchanged, so it applies just when format and colour space agree
    // and no alpha has to be multiplied in.
    if (srcFormat.m_channelType == VEK_PIXEL_CHANNEL_TYPE_HALF_FLOAT && m_format == dstFormatValue &&
        m_colorSpace == p_dstImage->getColorSpace() && !p_premultiplyAlpha) {
        return copyHalfFloatRows(this, p_srcOffset, p_width, p_height, p_dstImage, p_dstOffset,
                                 srcFormat.m_bitsPerPixel / 8);
    }
    // This route must come before the general one, which refuses YUV layouts. The requested width
    // and height are not passed on.
    if ((srcFormat.m_colorModel == VEK_PIXEL_COLOR_MODEL_RGB && isYuv420PixelFormat(dstFormatValue)) ||
        (dstFormat.m_colorModel == VEK_PIXEL_COLOR_MODEL_RGB && isYuv420PixelFormat(m_format))) {
        return convertYuv420(p_srcOffset, srcFormat, p_dstImage, p_dstOffset, dstFormat);
    }

    // The area is the smallest of request, source and destination: a request of 0 on a 100 pixel
    // wide source with a 64 pixel wide destination gives 64 columns.
    uint32_t columns = p_width != 0 && p_width < m_width ? p_width : m_width;
    uint32_t rows = p_height != 0 && p_height < m_height ? p_height : m_height;
    columns = columns < p_dstImage->getWidth() ? columns : p_dstImage->getWidth();
    rows = rows < p_dstImage->getHeight() ? rows : p_dstImage->getHeight();
    vek_limitRowsToData(p_srcOffset, m_pitch, m_data.m_size, srcFormat.m_bitsPerPixel, columns, rows);
    vek_limitRowsToData(p_dstOffset, p_dstImage->getPitch(), p_dstImage->getDataSize(), dstFormat.m_bitsPerPixel, columns,
                rows);
    // An empty area is a success, decided before the palette and sample format checks, so an
    // unsupported pair of formats with nothing to convert also returns 1.
    if (columns == 0 || rows == 0) {
        return 1;
    }

    // Index images decode their palette's entries.
    const PixelFormatDescriptor* decoding = &srcFormat;
    PixelFormatDescriptor paletteFormat = {};
    const uint8_t* entries = nullptr;
    uint32_t entryCount = 0;
    if (srcFormat.m_colorModel == VEK_PIXEL_COLOR_MODEL_INDEX) {
        // indexAt below knows one 8-bit and two 16-bit forms and would read any other index format
        // as 16-bit little endian.
        if (m_format != VEK_PIXEL_FORMAT_INDEX_8 && m_format != VEK_PIXEL_FORMAT_INDEX_16_LE &&
            m_format != VEK_PIXEL_FORMAT_INDEX_16_BE) {
            VEK_LOG_WARN("Pixel format:%d incompatible with palette", static_cast<int>(m_format));
            return 0;
        }
        if (m_palette == nullptr) {
            VEK_LOG_WARN("Unable to convert: index image has no palette");
            return 0;
        }
        if (!vek_getPixelFormatDescriptor(m_palette->getFormat(), paletteFormat)) {
            VEK_LOG_WARN("Unable to convert: srcFormat has invalid descriptor");
            return 0;
        }
        // Entries under 8 bits would make entryBytes zero, and the division below would fail.
        if (!vek_canReadPixelSample(paletteFormat) || paletteFormat.m_bitsPerPixel < 8) {
            VEK_LOG_WARN("Unsupported palette pixel format:%d", static_cast<int>(paletteFormat.m_format));
            return 0;
        }
        entries = m_palette->getData();
        const uint64_t entryBytes = paletteFormat.m_bitsPerPixel / 8;
        // The palette counts as no longer than its data: 256 declared entries of 4 bytes over 512
        // bytes of data leave 128, so index 128 is already refused.
        entryCount = static_cast<uint32_t>(std::min<uint64_t>(m_palette->getNumOfIndices(),
                                                              m_palette->getDataSize() / entryBytes));
        // From here on the pointer also serves as the flag for an index image; the later steps
        // compare it with &paletteFormat or &srcFormat.
        decoding = &paletteFormat;
    } else if (isYUVLayout(m_format) || !vek_canReadPixelSample(srcFormat)) {
        VEK_LOG_WARN("Unsupported src pixel format:%d", static_cast<int>(m_format));
        return 0;
    }
    // For an index image this describes the palette's entries, since those are the samples that
    // get written.
    const bool_t fromFloat = decoding->m_channelType == VEK_PIXEL_CHANNEL_TYPE_FLOAT ||
                             decoding->m_channelType == VEK_PIXEL_CHANNEL_TYPE_DOUBLE;
    if (isYUVLayout(dstFormatValue) || !vek_canWritePixelSample(dstFormat, fromFloat)) {
        VEK_LOG_WARN("Unsupported dst pixel format:%d", static_cast<int>(dstFormatValue));
        return 0;
    }
    // An index beyond the palette fails before anything is written.
    const bool_t wideIndex = m_format != VEK_PIXEL_FORMAT_INDEX_8;
    const bool_t bigEndianIndex = m_format == VEK_PIXEL_FORMAT_INDEX_16_BE;
    const uint8_t* srcStart = m_data.m_data + p_srcOffset;
    // Column counts pixels, so 16-bit indices start at twice the column. The bytes 1 and 2 read as
    // 258 in big endian and as 513 in little endian.
    auto indexAt = [&](const uint8_t* p_row, uint32_t p_column) -> uint32_t {
        if (!wideIndex) {
            return p_row[p_column];
        }
        const uint8_t* at = p_row + size_t(p_column) * 2;
        return bigEndianIndex ? (uint32_t(at[0]) << 8) | at[1] : (uint32_t(at[1]) << 8) | at[0];
    };
    // The conversion loop at the end looks entries up without testing the index again, so this
    // pass must cover the same rows and columns as that one.
    if (decoding == &paletteFormat) {
        for (uint32_t row = 0; row < rows; ++row) {
            const uint8_t* srcRow = srcStart + uint64_t(row) * m_pitch;
            for (uint32_t column = 0; column < columns; ++column) {
                const uint32_t index = indexAt(srcRow, column);
                if (index >= entryCount) {
                    VEK_LOG_WARN("Index %u beyond the palette of %u entries", index, entryCount);
                    return 0;
                }
            }
        }
    }

    uint8_t* dstStart = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_dstImage->getData())) + p_dstOffset;
    const uint32_t dstPitch = p_dstImage->getPitch();
    // Whole-byte channel reorders go a byte map at a time.
    PixelByteMap byteMap;
    // Index images are kept out because their bytes are palette positions, not channels. When no
    // map exists for the pair of formats, control falls through to the sample loop.
    if (decoding == &srcFormat && vek_getPixelByteMap(srcFormat, dstFormat, p_premultiplyAlpha, byteMap)) {
        for (uint32_t row = 0; row < rows; ++row) {
            vek_convertPixelBytes(byteMap, srcStart + uint64_t(row) * m_pitch, dstStart + uint64_t(row) * dstPitch,
                                  columns);
        }
        return 1;
    }
    PixelSample sample;
    for (uint32_t row = 0; row < rows; ++row) {
        const uint8_t* srcRow = srcStart + uint64_t(row) * m_pitch;
        uint8_t* dstRow = dstStart + uint64_t(row) * dstPitch;
        for (uint32_t column = 0; column < columns; ++column) {
            // The palette is read like a single row of pixels, with the index as the column.
            if (decoding == &paletteFormat) {
                vek_readPixelSample(paletteFormat, entries, indexAt(srcRow, column), sample);
            } else {
                vek_readPixelSample(srcFormat, srcRow, column, sample);
            }
            // Premultiplying happens while writing, so the sample read from the source or palette
            // is the plain one.
            vek_writePixelSample(dstFormat, dstRow, column, sample, p_premultiplyAlpha);
        }
    }
    return 1;
}

// The new layout is built in a temporary image and takes the image's place
// only once the pixels are converted: a failure leaves the image as it was.
bool_t Image::convertInPlace(PixelFormatEnum p_format, PixelFormatEnum p_paletteFormat)
{
    // An image over external data is refused whatever is asked for, even a change of the palette
    // format alone.
    if (m_data.isExternal()) {
        return 0;
    }
    if (p_format != VEK_PIXEL_FORMAT_NONE) {
        Image* converted = new Image();
        // The new image gets a palette request of the same length as the present palette, or none
        // if there is no palette.
        const uint32_t entries = m_palette != nullptr ? m_palette->getNumOfIndices() : 0;
        converted->init(m_width, m_height, 0, p_format, m_colorSpace, m_palette != nullptr ? p_paletteFormat
                                                                                           : VEK_PIXEL_FORMAT_NONE,
                        entries);
        // The format is compared instead of reading a result from init, and convert itself refuses
        // a destination without data. Size 0 and offset 0 select the whole picture.
        if (converted->m_format != p_format || !convert(0, 0, 0, converted, 0, 0)) {
            converted->release();
            return 0;
        }
        // Data, pitch, format and palette describe one layout and have to change together. Width,
        // height and colour space were passed to init unchanged and need no swap. The former
        // storage and palette are left with the temporary, which is released next.
        m_data.swap(converted->m_data);
        std::swap(m_pitch, converted->m_pitch);
        std::swap(m_format, converted->m_format);
        std::swap(m_palette, converted->m_palette);
        converted->release();
        // Called after the swap so that the choice is made for the image's new state.
        updateDefaultColorDataFormatInfo();
    }
    // With VEK_PIXEL_FORMAT_NONE as the pixel format, this is the one step that runs. The palette
    // is tested again because the swap may have replaced it with null.
    if (p_paletteFormat != VEK_PIXEL_FORMAT_NONE && m_palette != nullptr) {
        m_palette->convertFormat(p_paletteFormat);
    }
    return 1;
}

}  // namespace vek
