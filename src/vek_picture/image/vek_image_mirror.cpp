// Mirroring into another image and of the image itself.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_image_rows.h"

#include <cstring>
#include <utility>
#include <vector>

namespace vek {

namespace {

// Mirrors pixels left to right, top to bottom or both, by copying whole pixels without looking
// inside them, which is why only sizes of whole bytes are taken. Image::mirror writes into another
// image of the same format and first copies its own rows aside if the two buffers share bytes.
// Image::mirrorInPlace has mirror() fill a temporary image and then swaps storage and pitch with
// it, so a failed attempt leaves the pixels as they were.
bool_t isMirroredPixelSize(uint32_t p_bitsPerPixel)
{
    switch (p_bitsPerPixel) {
        case 8:
        case 16:
        case 24:
        case 32:
        case 48:
        case 64:
        case 96:
        case 128:
            return 1;
        default:
            return 0;
    }
}

// The ranges exclude their ends, so buffers that merely touch do not overlap: 16 bytes at 0 and 16
// bytes at 16 are apart.
bool_t overlaps(const uint8_t* p_first, size_t p_firstSize, const uint8_t* p_second, size_t p_secondSize)
{
    return p_first < p_second + p_secondSize && p_second < p_first + p_firstSize;
}

}  // namespace

// A destination sharing this image's bytes gets the mirrored copy of the
// pixels as they were before the call.
bool_t Image::mirror(IImage* p_dstImage, bool_t p_horizontal, bool_t p_vertical) const
{
    if (p_dstImage == nullptr) {
        VEK_LOG_WARN("dstImage is NULL");
        return 0;
    }
    if (p_dstImage->getFormat() != m_format) {
        VEK_LOG_WARN("Source image and destination image have two different formats");
        return 0;
    }
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_LOG_WARN("Unable to mirror: src image format has invalid descriptor");
        return 0;
    }
    const uint32_t bitsPerPixel = descriptor.m_bitsPerPixel;
    // Pixel sizes that cannot be mirrored leave the destination untouched and count as success.
    if (!isMirroredPixelSize(bitsPerPixel)) {
        return 1;
    }
    // Only the area both images hold is mirrored, and it is mirrored within itself: from 10
    // columns into 8, destination column 0 gets source column 7, not 9.
    uint32_t columns = m_width < p_dstImage->getWidth() ? m_width : p_dstImage->getWidth();
    uint32_t rows = m_height < p_dstImage->getHeight() ? m_height : p_dstImage->getHeight();
    const uint64_t dstPitch = p_dstImage->getPitch();
    vek_limitRowsToData(0, m_pitch, m_data.m_size, bitsPerPixel, columns, rows);
    vek_limitRowsToData(0, dstPitch, p_dstImage->getDataSize(), bitsPerPixel, columns, rows);
    if (columns == 0 || rows == 0) {
        return 1;
    }
    const size_t pixelBytes = bitsPerPixel / 8;
    const size_t rowBytes = size_t(columns) * pixelBytes;
    uint8_t* dst = const_cast<uint8_t*>(static_cast<const uint8_t*>(p_dstImage->getData()));
    const uint8_t* src = m_data.m_data;
    uint64_t srcPitch = m_pitch;
    std::vector<uint8_t> snapshot;
    // Without the copy, rows or pixels already overwritten would be read again as source. The
    // whole buffers are compared, so sharing outside the mirrored area also leads to a copy.
    if (overlaps(src, m_data.m_size, dst, p_dstImage->getDataSize())) {
        snapshot.resize(rowBytes * rows);
        for (uint32_t row = 0; row < rows; ++row) {
            std::memcpy(snapshot.data() + row * rowBytes, src + row * srcPitch, rowBytes);
        }
        src = snapshot.data();
        // The snapshot has no padding between rows, so the pitch has to change together with the
        // pointer.
        srcPitch = rowBytes;
    }
    for (uint32_t row = 0; row < rows; ++row) {
        // With 4 rows, a vertical mirror fills row 0 from row 3 and row 3 from row 0.
        const uint8_t* srcRow = src + (p_vertical ? rows - 1 - row : row) * srcPitch;
        uint8_t* dstRow = dst + row * dstPitch;
        if (!p_horizontal) {
            std::memcpy(dstRow, srcRow, rowBytes);
            continue;
        }
        for (uint32_t column = 0; column < columns; ++column) {
            std::memcpy(dstRow + column * pixelBytes, srcRow + (columns - 1 - column) * pixelBytes, pixelBytes);
        }
    }
    return 1;
}

// The mirrored pixels are written into fresh storage of the default pitch,
// which replaces the image's only on success. Formats below 8 bits per pixel
// are not mirrored and stay as they are.
bool_t Image::mirrorInPlace(bool_t p_horizontal, bool_t p_vertical)
{
    if (m_data.isExternal()) {
        return 0;
    }
    PixelFormatDescriptor descriptor = {};
    // A format without a descriptor passes this test and fails later in mirror(), so it returns 0
    // and not 1.
    if (vek_getPixelFormatDescriptor(m_format, descriptor) && !isMirroredPixelSize(descriptor.m_bitsPerPixel)) {
        return 1;
    }
    Image* mirrored = new Image();
    mirrored->init(m_width, m_height, 0, m_format, m_colorSpace, VEK_PIXEL_FORMAT_NONE, 0);
    // The outcome of init is judged by what the new image holds, since a smaller or different one
    // would lose pixels in the swap.
    if (mirrored->m_format != m_format || mirrored->m_width != m_width || mirrored->m_height != m_height ||
        !mirror(mirrored, p_horizontal, p_vertical)) {
        mirrored->release();
        return 0;
    }
    // Storage and pitch belong together, as the old pitch may differ from the default one. The
    // temporary takes the old pair and is then released.
    m_data.swap(mirrored->m_data);
    std::swap(m_pitch, mirrored->m_pitch);
    mirrored->release();
    updateDefaultColorDataFormatInfo();
    return 1;
}

}  // namespace vek
