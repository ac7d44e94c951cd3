// Flagging the blocks in which an image differs from the previous frame.
#include "vek_picture/image/vek_image.h"

#include "vek_picture/image/vek_image_rows.h"

#include <cstring>

namespace vek {

namespace {

// A borrowed view of one frame. The 64-bit pitch makes the row offsets in blockDiffers 64-bit
// products.
struct FrameRows {
    const uint8_t* m_data;
    uint64_t m_pitch;
};

// Whether p_bytes bytes from p_firstByte of p_rows rows from p_firstRow
// differ between the frames; stops at the first difference.
bool_t blockDiffers(const FrameRows& p_current, const FrameRows& p_previous, uint64_t p_firstByte, uint64_t p_bytes,
                    uint64_t p_firstRow, uint64_t p_rows)
{
    // Row and byte positions are the same for both frames, but each frame applies its own pitch,
    // so differing row padding does no harm.
    for (uint64_t row = p_firstRow; row < p_firstRow + p_rows; ++row) {
        if (std::memcmp(p_current.m_data + row * p_current.m_pitch + p_firstByte,
                        p_previous.m_data + row * p_previous.m_pitch + p_firstByte, size_t(p_bytes)) != 0) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

// A given diffmap is walked with the block size of the arguments; only its
// flagged blocks are compared and those that did not change are cleared.
// Images whose data do not hold their pixels and a given diffmap without a
// byte for each block or with a block size of 0 are refused.
IDiffmap* Image::extractDiffmap(IDiffmap* p_diffmap, const IImage* p_prevImage, uint32_t p_blockWidth,
                                uint32_t p_blockHeight) const
{
    if (p_prevImage == nullptr) {
        VEK_LOG_WARN("Unable to calculate diffmap: prevImage is NULL");
        return nullptr;
    }
    // One format for both frames means one pixel size, so a block has the same byte range in each.
    if (p_prevImage->getFormat() != m_format) {
        VEK_LOG_WARN("Unable to calculate diffmap: prevImage has different color format");
        return nullptr;
    }
    if (p_prevImage->getWidth() != m_width || p_prevImage->getHeight() != m_height) {
        VEK_LOG_WARN("Unable to calculate diffmap: size mismatch (currImage {width: %d, height: %d}, prevImage "
                     "{width: %d, height: %d})",
                     static_cast<int>(m_width), static_cast<int>(m_height), static_cast<int>(p_prevImage->getWidth()),
                     static_cast<int>(p_prevImage->getHeight()));
        return nullptr;
    }
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_LOG_WARN("Unable to calculate diffmap: format has invalid descriptor");
        return nullptr;
    }
    const uint32_t bitsPerPixel = descriptor.m_bitsPerPixel;
    // Rounded up to whole bytes: five pixels of 4 bits are 20 bits and need 3 bytes.
    const uint64_t rowBytes = (uint64_t(m_width) * bitsPerPixel + 7) / 8;
    const FrameRows current = {m_data.m_data, m_pitch};
    const FrameRows previous = {static_cast<const uint8_t*>(p_prevImage->getData()), p_prevImage->getPitch()};
    // Null data is accepted just for images without pixels.
    if ((rowBytes != 0 && m_height != 0 && (current.m_data == nullptr || previous.m_data == nullptr)) ||
        !vek_holdsRows(m_data.m_size, current.m_pitch, rowBytes, m_height) ||
        !vek_holdsRows(p_prevImage->getDataSize(), previous.m_pitch, rowBytes, m_height)) {
        VEK_LOG_WARN("Unable to calculate diffmap: image data smaller than its %ux%u pixels", m_width, m_height);
        return nullptr;
    }

    IDiffmap* diffmap = p_diffmap;
    // A diffmap created here is handed to the caller as the return value; one passed in is updated
    // in place and returned itself.
    if (diffmap == nullptr) {
        IDiffmap* newDiffmap = vek_createObject<IDiffmap>();
        VEK_ASSERT(newDiffmap != NULL);
        if (!newDiffmap->init(m_width, m_height, p_blockWidth, p_blockHeight, 0)) {
            VEK_LOG_WARN("Unable to calculate diffmap: cannot create new diffmap with given arguments");
            newDiffmap->release();
            return nullptr;
        }
        diffmap = newDiffmap;
    }
    // The block counts come from the diffmap, the block size from the arguments. They need not
    // match for a given diffmap, so the loop copes with blocks outside the image.
    const uint32_t hBlocks = diffmap->getHBlocks();
    const uint32_t vBlocks = diffmap->getVBlocks();
    if (hBlocks == 0 || vBlocks == 0) {
        return diffmap;
    }
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
        VEK_LOG_WARN("Unsupported bits per plane:%d", static_cast<int>(bitsPerPixel));
        // A diffmap passed in stays with the caller; just one created above is released.
        if (diffmap != p_diffmap) {
            diffmap->release();
        }
        return nullptr;
    }
    uint8_t* flags = diffmap->getData();
    // The product is formed in 64 bits, because 70000 x 70000 blocks would wrap in 32 bits and
    // pass the test.
    if (flags == nullptr || uint64_t(hBlocks) * vBlocks > diffmap->getDataSize()) {
        VEK_LOG_WARN("Unable to calculate diffmap: diffmap data smaller than its %ux%u blocks", hBlocks, vBlocks);
        return nullptr;
    }
    // With an empty block size no pixels would be compared, and flagged blocks would be cleared as
    // unchanged.
    if (p_blockWidth == 0 || p_blockHeight == 0) {
        VEK_LOG_WARN("Unable to calculate diffmap: block size %ux%u is empty", p_blockWidth, p_blockHeight);
        return nullptr;
    }

    const uint64_t pixelBytes = bitsPerPixel / 8;
    for (uint32_t blockRow = 0; blockRow < vBlocks; ++blockRow, flags += hBlocks) {
        const uint64_t firstRow = uint64_t(blockRow) * p_blockHeight;
        // The rows left from this block row down. At height 100 and block height 32, row 3 starts
        // at 96 with 4 rows left, and row 4 starts at 128 with none.
        const uint64_t rows = firstRow < m_height ? m_height - firstRow : 0;
        for (uint32_t block = 0; block < hBlocks; ++block) {
            // A new diffmap has no earlier result to go by, so its flags are not consulted and
            // each one is written below.
            if (p_diffmap != nullptr && flags[block] == 0) {
                continue;
            }
            const uint64_t firstPixel = uint64_t(block) * p_blockWidth;
            const uint64_t columns = firstPixel < m_width ? m_width - firstPixel : 0;
            // The last column may be cut: at width 70 and block width 32, block 2 starts at pixel
            // 64 and has 6 columns, which at 4 bytes per pixel is 24 bytes from byte 256.
            const uint64_t blockColumns = columns < p_blockWidth ? columns : p_blockWidth;
            // The tests for zero come first, so a block wholly outside the image counts as
            // unchanged without any data being read.
            const bool_t differs =
                rows != 0 && blockColumns != 0 &&
                blockDiffers(current, previous, firstPixel * pixelBytes, blockColumns * pixelBytes, firstRow,
                             rows < p_blockHeight ? rows : p_blockHeight);
            // An unchanged block is cleared in either kind of diffmap. A changed one is set to 1
            // in a new diffmap, while a given diffmap keeps the nonzero value it already had.
            if (!differs) {
                flags[block] = 0;
            } else if (p_diffmap == nullptr) {
                flags[block] = 1;
            }
        }
    }
    return diffmap;
}

}  // namespace vek
