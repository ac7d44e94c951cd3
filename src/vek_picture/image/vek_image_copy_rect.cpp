// Copying a rectangle of another image into this one.
#include "vek_picture/image/vek_image.h"

#include "vek_common/geometry/vek_rect.h"
#include "vek_picture/image/vek_image_rows.h"

#include <cstring>

namespace vek {

namespace {

// The length of one axis of a rectangle inside its image: 0 for an origin
// outside the image or a negative size, otherwise the size cut at the edge.
uint32_t clipAxis(int p_start, int p_size, uint32_t p_imageSize)
{
    const uint32_t start = static_cast<uint32_t>(p_start);
    if (p_size < 0 || start >= p_imageSize) {
        return 0;
    }
    const uint32_t room = p_imageSize - start;
    return static_cast<uint32_t>(p_size) < room ? static_cast<uint32_t>(p_size) : room;
}

}  // namespace

// Negative sizes copy nothing; areas that overlap in one buffer are copied
// as if through a temporary.
bool_t Image::copyRect(const Rect<int>& p_srcRect, const IImage* p_srcImage, size_t, const Rect<int>& p_dstRect)
{
    if (p_srcImage == nullptr) {
        VEK_LOG_WARN("Cannot copy rect: NULL srcImage");
        return 0;
    }
    PixelFormatDescriptor src = {};
    if (!vek_getPixelFormatDescriptor(p_srcImage->getFormat(), src)) {
        VEK_LOG_WARN("Cannot copy rect: srcImage format has invalid descriptor");
        return 0;
    }
    const uint32_t srcWidth = p_srcImage->getWidth();
    const uint32_t srcHeight = p_srcImage->getHeight();
    if (static_cast<uint32_t>(p_srcRect.x) >= srcWidth || static_cast<uint32_t>(p_srcRect.y) >= srcHeight ||
        static_cast<uint32_t>(p_dstRect.x) >= m_width || static_cast<uint32_t>(p_dstRect.y) >= m_height) {
        return 1;
    }
    const uint32_t srcColumns = clipAxis(p_srcRect.x, p_srcRect.width, srcWidth);
    const uint32_t dstColumns = clipAxis(p_dstRect.x, p_dstRect.width, m_width);
    const uint32_t srcRows = clipAxis(p_srcRect.y, p_srcRect.height, srcHeight);
    const uint32_t dstRows = clipAxis(p_dstRect.y, p_dstRect.height, m_height);
    uint32_t columns = srcColumns < dstColumns ? srcColumns : dstColumns;
    uint32_t rows = srcRows < dstRows ? srcRows : dstRows;

    const uint64_t srcPitch = p_srcImage->getPitch();
    const uint64_t srcOffset =
        uint64_t(p_srcRect.y) * srcPitch + uint64_t(static_cast<uint32_t>(p_srcRect.x)) * src.m_bitsPerPixel / 8;
    if (p_srcImage->getFormat() != m_format) {
        PixelFormatDescriptor dst = {};
        if (!vek_getPixelFormatDescriptor(m_format, dst)) {
            VEK_LOG_WARN("Cannot copy rect: format has invalid descriptor");
            return 0;
        }
        if (columns == 0 || rows == 0) {
            return 1;
        }
        const uint64_t dstOffset =
            uint64_t(p_dstRect.y) * m_pitch + uint64_t(static_cast<uint32_t>(p_dstRect.x)) * dst.m_bitsPerPixel / 8;
        IImage* self = dynamic_cast<IImage*>(getTopLevelInterface());
        return p_srcImage->convert(static_cast<size_t>(srcOffset), columns, rows, self != nullptr ? self : this,
                                   static_cast<size_t>(dstOffset), 0);
    }

    const uint64_t dstOffset =
        uint64_t(p_dstRect.y) * m_pitch + uint64_t(static_cast<uint32_t>(p_dstRect.x)) * src.m_bitsPerPixel / 8;
    vek_limitRowsToData(srcOffset, srcPitch, p_srcImage->getDataSize(), src.m_bitsPerPixel, columns, rows);
    vek_limitRowsToData(dstOffset, m_pitch, m_data.m_size, src.m_bitsPerPixel, columns, rows);
    const size_t rowBytes = size_t(uint64_t(columns) * src.m_bitsPerPixel / 8);
    if (rowBytes == 0 || rows == 0) {
        return 1;
    }
    const uint8_t* srcStart = static_cast<const uint8_t*>(p_srcImage->getData()) + srcOffset;
    uint8_t* dstStart = m_data.m_data + dstOffset;
    // Copying upwards from the last row keeps source rows below the
    // destination intact until they are read.
    const bool_t bottomUp = dstStart > srcStart;
    for (uint32_t index = 0; index < rows; ++index) {
        const uint64_t row = bottomUp ? rows - 1 - index : index;
        std::memmove(dstStart + row * m_pitch, srcStart + row * srcPitch, rowBytes);
    }
    return 1;
}

}  // namespace vek
