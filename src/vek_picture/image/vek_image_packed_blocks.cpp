// Gathering the changed blocks of an image into packed blocks and drawing
// packed blocks back at their places.
#include "vek_picture/image/vek_image.h"

#include "vek_common/picture/vek_i_palette.h"
#include "vek_picture/image/vek_image_rows.h"
#include "vek_picture/image/vek_packed_blocks_grid.h"

#include <cstring>

namespace vek {

namespace {

// One row holds a whole number of bytes of (width x bits per pixel) / 8,
// rounded up, and the image's data holds all its rows.
bool_t holdsPixels(const IImage* p_image, uint32_t p_bitsPerPixel)
{
    // Five pixels of 4 bits are 20 bits and need 3 bytes. The product is formed in 64 bits because
    // a large width times the pixel size can exceed 32.
    const uint64_t rowBytes = (uint64_t(p_image->getWidth()) * p_bitsPerPixel + 7) / 8;
    const uint32_t rows = p_image->getHeight();
    // Missing data is accepted only for an image without pixels.
    if (rowBytes != 0 && rows != 0 && p_image->getData() == nullptr) {
        return 0;
    }
    return vek_holdsRows(p_image->getDataSize(), p_image->getPitch(), rowBytes, rows);
}

uint8_t* writableBytes(IImage* p_image)
{
    return const_cast<uint8_t*>(static_cast<const uint8_t*>(p_image->getData()));
}

// Cells start at whole bytes only when a block spans whole bytes.
bool_t hasWholeByteBlocks(uint32_t p_blockWidth, uint32_t p_bitsPerPixel)
{
    // Blocks of 4 pixels at 1 bit each are half a byte and do not qualify, while 4 pixels at 4
    // bits make 2 bytes and do.
    return (uint64_t(p_blockWidth) * p_bitsPerPixel) % 8 == 0;
}

}  // namespace

// The new image is zero-filled before the blocks go in, so that no byte of
// it is left unwritten. A diffmap that does not lie over this image, block
// widths of a part of a byte and data smaller than the image are refused.
IImage* Image::extractPackedBlocks(IDiffmap* p_diffmap)
{
    if (p_diffmap == nullptr) {
        VEK_LOG_WARN("Cannot extract packed blocks from NULL diffmap");
        return nullptr;
    }
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_LOG_WARN("Cannot extract packed blocks: format has invalid descriptor");
        return nullptr;
    }
    const uint32_t hBlocks = p_diffmap->getHBlocks();
    const uint32_t vBlocks = p_diffmap->getVBlocks();
    // An empty grid returns null without a warning, just as a diffmap without changed blocks does
    // below. Callers cannot tell from null alone whether there was nothing to pack or the call was
    // refused.
    if (hBlocks == 0 || vBlocks == 0) {
        return nullptr;
    }
    if (!vek_isDiffmapOfImage(p_diffmap, m_width, m_height)) {
        VEK_LOG_WARN("Cannot extract packed blocks: diffmap does not lie over an image of %ux%u", m_width, m_height);
        return nullptr;
    }
    // The geometry describes this image and its blocks, not the packed image. Both directions
    // build it in the same way, so a block's place in the image is computed alike when packing and
    // when drawing back.
    const PackedBlocksGeometry geometry = {m_width, m_height, descriptor.m_bitsPerPixel, p_diffmap->getBlockWidth(),
                                           p_diffmap->getBlockHeight()};
    if (!hasWholeByteBlocks(geometry.m_blockWidth, geometry.m_bitsPerPixel)) {
        VEK_LOG_WARN("Cannot extract packed blocks: blocks of %u pixels are not whole bytes", geometry.m_blockWidth);
        return nullptr;
    }
    // The copy loop does no bounds checks of its own, so the data must be known to hold the pixels
    // before it runs.
    if (!holdsPixels(this, geometry.m_bitsPerPixel)) {
        VEK_LOG_WARN("Cannot extract packed blocks: image data smaller than its %ux%u pixels", m_width, m_height);
        return nullptr;
    }
    const uint8_t* flags = p_diffmap->getData();
    // The number of changed blocks decides the size of the packed image, so it has to be known
    // before the grid is chosen.
    const uint32_t changed = vek_countChangedBlocks(flags, uint64_t(hBlocks) * vBlocks);
    if (changed == 0) {
        return nullptr;
    }
    uint32_t columns = 0;
    uint32_t cellRows = 0;
    vek_getPackedBlocksGrid(changed, columns, cellRows);
    // The sizes are formed in 64 bits so that the test below sees the true values: 65536 columns
    // of 65536 pixels are 4294967296, which would wrap to 0 in 32 bits.
    const uint64_t width = uint64_t(geometry.m_blockWidth) * columns;
    const uint64_t height = uint64_t(geometry.m_blockHeight) * cellRows;
    if (width > UINT32_MAX || height > UINT32_MAX) {
        VEK_LOG_WARN("Cannot extract packed blocks: %u cells of %ux%u pixels exceed 32 bits", changed,
                     geometry.m_blockWidth, geometry.m_blockHeight);
        return nullptr;
    }

    IImage* packedBlocksImage = vek_createObject<IImage>();
    VEK_ASSERT(packedBlocksImage != NULL);
    PixelFormatEnum paletteFormat = VEK_PIXEL_FORMAT_NONE;
    uint32_t paletteSize = 0;
    // Only the palette's format and number of indices are handed to init here.
    if (m_palette != nullptr) {
        paletteFormat = m_palette->getFormat();
        paletteSize = m_palette->getNumOfIndices();
    }
    packedBlocksImage->init(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0, m_format, m_colorSpace,
                            paletteFormat, paletteSize);
    // What init achieved is read back from the image, because the copying below relies on the
    // size, the format and enough data for the rows. A packed image that falls short is released
    // before returning.
    if (packedBlocksImage->getWidth() != width || packedBlocksImage->getHeight() != height ||
        packedBlocksImage->getFormat() != m_format || !holdsPixels(packedBlocksImage, geometry.m_bitsPerPixel)) {
        VEK_LOG_WARN("Cannot extract packed blocks: cannot lay out an image of %ux%u", static_cast<uint32_t>(width),
                     static_cast<uint32_t>(height));
        packedBlocksImage->release();
        return nullptr;
    }
    uint8_t* packed = writableBytes(packedBlocksImage);
    // The fill covers the whole data size, including padding at row ends and cells that receive no
    // block.
    std::memset(packed, 0, packedBlocksImage->getDataSize());
    const uint64_t packedPitch = packedBlocksImage->getPitch();
    // The walk calls back with runs, and each run is turned into a span that gives its place in
    // both images, its number of rows and its bytes per row. The flags and the column count must
    // be the ones the grid was made from, or blocks would land in other cells.
    vek_walkPackedBlocks(flags, hBlocks, vBlocks, columns, [&](const PackedBlocksRun& p_run) {
        const PackedBlocksSpan span = vek_getPackedBlocksSpan(geometry, p_run);
        for (uint64_t row = 0; row < span.m_rows; ++row) {
            // Each side uses its own pitch, since the two images differ in width; only the byte
            // count is shared.
            std::memcpy(packed + (span.m_cellRow + row) * packedPitch + span.m_cellByte,
                        m_data.m_data + (span.m_imageRow + row) * m_pitch + span.m_imageByte, size_t(span.m_bytes));
        }
    });
    // The new image is handed over to the caller, who has to release it.
    return packedBlocksImage;
}

// Refused, leaving the image as it was: a diffmap that does not lie over
// this image, block widths of a part of a byte, packed blocks with fewer
// cells than changed blocks, and data smaller than either image.
bool_t Image::drawPackedBlocks(IImage* p_blocks, IDiffmap* p_diffmap)
{
    if (p_blocks == nullptr) {
        VEK_LOG_WARN("Cannot draw NULL packed blocks");
        return 0;
    }
    if (p_diffmap == nullptr) {
        VEK_LOG_WARN("Cannot draw packed blocks with NULL diffmap");
        return 0;
    }
    // The bytes are copied without conversion, so both images must have the very same format.
    if (p_blocks->getFormat() != m_format) {
        VEK_LOG_WARN("Cannot draw packed blocks: packed blocks with different color format");
        return 0;
    }
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, descriptor)) {
        VEK_LOG_WARN("Cannot draw packed blocks: format has invalid descriptor");
        return 0;
    }
    const uint32_t hBlocks = p_diffmap->getHBlocks();
    const uint32_t vBlocks = p_diffmap->getVBlocks();
    // Nothing to draw is a success here, while extractPackedBlocks answers the same case with
    // null.
    if (hBlocks == 0 || vBlocks == 0) {
        return 1;
    }
    if (!vek_isDiffmapOfImage(p_diffmap, m_width, m_height)) {
        VEK_LOG_WARN("Cannot draw packed blocks: diffmap does not lie over an image of %ux%u", m_width, m_height);
        return 0;
    }
    const PackedBlocksGeometry geometry = {m_width, m_height, descriptor.m_bitsPerPixel, p_diffmap->getBlockWidth(),
                                           p_diffmap->getBlockHeight()};
    if (!hasWholeByteBlocks(geometry.m_blockWidth, geometry.m_bitsPerPixel)) {
        VEK_LOG_WARN("Cannot draw packed blocks: blocks of %u pixels are not whole bytes", geometry.m_blockWidth);
        return 0;
    }
    const uint8_t* flags = p_diffmap->getData();
    const uint32_t changed = vek_countChangedBlocks(flags, uint64_t(hBlocks) * vBlocks);
    // With no changed blocks the call succeeds before the data of either image is checked.
    if (changed == 0) {
        return 1;
    }
    if (!holdsPixels(this, geometry.m_bitsPerPixel)) {
        VEK_LOG_WARN("Cannot draw packed blocks: image data smaller than its %ux%u pixels", m_width, m_height);
        return 0;
    }
    if (!holdsPixels(p_blocks, geometry.m_bitsPerPixel)) {
        VEK_LOG_WARN("Cannot draw packed blocks: packed blocks data smaller than its %ux%u pixels",
                     p_blocks->getWidth(), p_blocks->getHeight());
        return 0;
    }
    // Only whole cells count: a packed image 70 pixels wide with blocks of 16 has 4 columns, and
    // the last 6 pixels are ignored.
    const uint32_t columns = p_blocks->getWidth() / geometry.m_blockWidth;
    const uint64_t cells = uint64_t(columns) * (p_blocks->getHeight() / geometry.m_blockHeight);
    // Spare cells are fine, but with 4 columns and 3 rows of cells, a diffmap with 13 changed
    // blocks is refused before anything is drawn.
    if (cells < changed) {
        VEK_LOG_WARN("Cannot draw packed blocks: %llu cells of packed blocks for %u changed blocks",
                     static_cast<unsigned long long>(cells), changed);
        return 0;
    }

    const uint8_t* packed = static_cast<const uint8_t*>(p_blocks->getData());
    const uint64_t packedPitch = p_blocks->getPitch();
    // This is the walk used for packing, with the copy turned round. The column count comes from
    // the packed image's width, so the blocks return to their places only if that width gives the
    // same columns as when they were packed.
    vek_walkPackedBlocks(flags, hBlocks, vBlocks, columns, [&](const PackedBlocksRun& p_run) {
        const PackedBlocksSpan span = vek_getPackedBlocksSpan(geometry, p_run);
        for (uint64_t row = 0; row < span.m_rows; ++row) {
            // memmove allows the source and destination bytes of a row to overlap, which memcpy
            // does not.
            std::memmove(m_data.m_data + (span.m_imageRow + row) * m_pitch + span.m_imageByte,
                         packed + (span.m_cellRow + row) * packedPitch + span.m_cellByte, size_t(span.m_bytes));
        }
    });
    return 1;
}

}  // namespace vek
