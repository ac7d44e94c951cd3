// Comparing the pixels of two images.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_image_rows.h"

#include <cstring>

namespace vek {

// Only the whole bytes of each row's pixels count, not the row padding.
bool_t Image::compare(const IImage* p_prevImage) const
{
    // A return of 0 covers both differing images and images that could not be compared; just the
    // log warnings tell the two apart.
    if (p_prevImage == nullptr) {
        VEK_LOG_WARN("Unable to compare: prevImage is NULL");
        return 0;
    }
    // Equal formats let one descriptor give the row length for both images. Colour space and
    // palette are not looked at.
    if (p_prevImage->getFormat() != m_format || p_prevImage->getWidth() != m_width ||
        p_prevImage->getHeight() != m_height) {
        return 0;
    }
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_LOG_WARN("Unable to compare: format has invalid descriptor");
        return 0;
    }
    const uint64_t rowBytes = uint64_t(m_width) * descriptor.m_bitsPerPixel / 8;
    const uint64_t prevPitch = p_prevImage->getPitch();
    // Each image is measured with its own pitch, and this has to pass before memcmp reads any row.
    if (!vek_holdsRows(m_data.m_size, m_pitch, rowBytes, m_height) ||
        !vek_holdsRows(p_prevImage->getDataSize(), prevPitch, rowBytes, m_height)) {
        VEK_LOG_WARN("Unable to compare: image data smaller than its %ux%u pixels", m_width, m_height);
        return 0;
    }
    // Images of zero width end here as equal, before their data pointers are used.
    if (rowBytes == 0) {
        return 1;
    }
    const uint8_t* row = m_data.m_data;
    const uint8_t* prevRow = static_cast<const uint8_t*>(p_prevImage->getData());
    // The pitches may differ, so each pointer advances by its own.
    for (uint32_t index = 0; index < m_height; ++index, row += m_pitch, prevRow += prevPitch) {
        if (std::memcmp(row, prevRow, size_t(rowBytes)) != 0) {
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
