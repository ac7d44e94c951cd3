// The geometry of packed blocks: the grid of cells that holds the changed
// blocks of a diffmap, the runs of adjacent changed blocks that move
// together, and the bytes one run covers in the image and in its cells.
#ifndef VEK_PICTURE_IMAGE_VEK_PACKED_BLOCKS_GRID_H
#define VEK_PICTURE_IMAGE_VEK_PACKED_BLOCKS_GRID_H

#include "vek_common/base/vek_types.h"
#include "vek_common/picture/vek_i_diffmap.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vek {

// Adjacent changed blocks of one diffmap row that land in one cell row.
struct PackedBlocksRun {
    uint32_t m_firstBlock;  // column of the first block in the diffmap
    uint32_t m_blockRow;
    uint32_t m_firstCell;  // column of its cell in the packed blocks
    uint32_t m_cellRow;
    uint32_t m_blocks;
};

// Where one run lies: byte offsets inside the rows, the first row of each
// side and how many rows and bytes move.
struct PackedBlocksSpan {
    uint64_t m_imageByte;
    uint64_t m_cellByte;
    uint64_t m_imageRow;
    uint64_t m_cellRow;
    uint64_t m_bytes;
    uint64_t m_rows;
};

// The blocks of the diffmap as they fall on one image.
struct PackedBlocksGeometry {
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_bitsPerPixel;
    uint32_t m_blockWidth;
    uint32_t m_blockHeight;
};

// The cell columns and rows that hold p_blocks blocks: e + f by e - f with
// e = ceil(sqrt(n)) and f = floor(sqrt(e * e - n)).
inline void vek_getPackedBlocksGrid(uint32_t p_blocks, uint32_t& p_columns, uint32_t& p_rows)
{
    const uint64_t e = static_cast<uint64_t>(std::ceil(std::sqrt(static_cast<double>(p_blocks))));
    const uint64_t f = static_cast<uint64_t>(std::floor(std::sqrt(static_cast<double>(e * e - p_blocks))));
    p_columns = static_cast<uint32_t>(e + f);
    p_rows = static_cast<uint32_t>(e - f);
}

inline uint32_t vek_countChangedBlocks(const uint8_t* p_flags, uint64_t p_count)
{
    uint32_t changed = 0;
    for (uint64_t index = 0; index < p_count; ++index) {
        changed += p_flags[index] != 0 ? 1u : 0u;
    }
    return changed;
}

// True when the diffmap's grid lies over an image of p_width x p_height:
// the same image size, the block counts of its block size and a byte for
// every block.
inline bool_t vek_isDiffmapOfImage(IDiffmap* p_diffmap, uint32_t p_width, uint32_t p_height)
{
    const uint32_t blockWidth = p_diffmap->getBlockWidth();
    const uint32_t blockHeight = p_diffmap->getBlockHeight();
    if (p_width == 0 || p_height == 0 || blockWidth == 0 || blockHeight == 0 ||
        p_diffmap->getImageWidth() != p_width || p_diffmap->getImageHeight() != p_height) {
        return 0;
    }
    const uint32_t hBlocks = p_diffmap->getHBlocks();
    const uint32_t vBlocks = p_diffmap->getVBlocks();
    return hBlocks == (p_width - 1) / blockWidth + 1 && vBlocks == (p_height - 1) / blockHeight + 1 &&
           p_diffmap->getData() != nullptr && uint64_t(hBlocks) * vBlocks <= p_diffmap->getDataSize();
}

// Calls p_move for each run of changed blocks, the diffmap's rows from the
// top, each from the left; the changed blocks fill the p_columns cells of a
// cell row, then the next cell row.
template <typename MoveRun>
void vek_walkPackedBlocks(const uint8_t* p_flags, uint32_t p_hBlocks, uint32_t p_vBlocks, uint32_t p_columns,
                          MoveRun&& p_move)
{
    PackedBlocksRun run = {};
    uint32_t cell = 0;
    uint32_t cellRow = 0;
    for (uint32_t blockRow = 0; blockRow < p_vBlocks; ++blockRow) {
        const uint8_t* flags = p_flags + uint64_t(blockRow) * p_hBlocks;
        bool_t open = 0;
        for (uint32_t block = 0; block < p_hBlocks; ++block) {
            if (flags[block] == 0) {
                if (open) {
                    run.m_blocks = block - run.m_firstBlock;
                    p_move(run);
                    open = 0;
                }
                continue;
            }
            if (!open) {
                run = {block, blockRow, cell, cellRow, 0};
                open = 1;
            }
            if (++cell == p_columns) {
                run.m_blocks = block + 1 - run.m_firstBlock;
                p_move(run);
                open = 0;
                cell = 0;
                ++cellRow;
            }
        }
        if (open) {
            run.m_blocks = p_hBlocks - run.m_firstBlock;
            p_move(run);
        }
    }
}

// The bytes of a run, its blocks clipped to the image. A row's bytes run from
// the byte of its first pixel to the byte of its last one, so a clipped
// sub-byte block keeps its last pixels. Expects block widths of whole bytes.
inline PackedBlocksSpan vek_getPackedBlocksSpan(const PackedBlocksGeometry& p_geometry, const PackedBlocksRun& p_run)
{
    PackedBlocksSpan span = {};
    const uint64_t bits = p_geometry.m_bitsPerPixel;
    const uint64_t firstPixel = uint64_t(p_run.m_firstBlock) * p_geometry.m_blockWidth;
    const uint64_t firstRow = uint64_t(p_run.m_blockRow) * p_geometry.m_blockHeight;
    if (firstPixel >= p_geometry.m_width || firstRow >= p_geometry.m_height) {
        return span;
    }
    uint64_t endPixel = firstPixel + uint64_t(p_run.m_blocks) * p_geometry.m_blockWidth;
    endPixel = endPixel < p_geometry.m_width ? endPixel : p_geometry.m_width;
    const uint64_t rows = p_geometry.m_height - firstRow;
    span.m_imageByte = firstPixel * bits / 8;
    span.m_cellByte = uint64_t(p_run.m_firstCell) * p_geometry.m_blockWidth * bits / 8;
    span.m_imageRow = firstRow;
    span.m_cellRow = uint64_t(p_run.m_cellRow) * p_geometry.m_blockHeight;
    span.m_bytes = (endPixel * bits + 7) / 8 - span.m_imageByte;
    span.m_rows = rows < p_geometry.m_blockHeight ? rows : p_geometry.m_blockHeight;
    return span;
}

}  // namespace vek

#endif
