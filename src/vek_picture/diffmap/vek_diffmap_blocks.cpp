// The diffmap operations on blocks and rectangles of blocks.
#include "vek_picture/diffmap/vek_diffmap.h"

#include "vek_common/text/vek_string.h"

#include <cstring>

namespace vek {

namespace {

// A pixel position or size as a rectangle member, capped at the largest int.
int toRectMember(uint64_t p_value)
{
    // Without the cap a value above INT32_MAX could turn negative in the cast.
    return p_value > uint64_t(INT32_MAX) ? INT32_MAX : static_cast<int>(p_value);
}

}  // namespace

// Rectangles are clipped to the grid; nothing is drawn without a whole grid.
void Diffmap::drawRect(const Rect<int>& p_rect, uint8_t p_value)
{
    if (getWalkableBlocks() == 0) {
        return;
    }
    // 64-bit copies keep the sums below from overflowing, even for a position and size near the
    // int limits.
    int64_t x = p_rect.x;
    int64_t y = p_rect.y;
    int64_t width = p_rect.width;
    int64_t height = p_rect.height;
    // The part left of the grid is cut from the width: x -2 with width 5 becomes x 0 with width 3.
    // A rectangle wholly to the left ends with a width of 0 or less and is dropped below.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (x >= m_hBlocks || y >= m_vBlocks || width <= 0 || height <= 0) {
        return;
    }
    // Subtracting is in range because x is already known to be below the column count.
    if (x + width > m_hBlocks) {
        width = m_hBlocks - x;
    }
    if (y + height > m_vBlocks) {
        height = m_vBlocks - y;
    }
    for (int64_t row = y; row < y + height; ++row) {
        std::memset(m_data.m_data + size_t(row) * m_hBlocks + size_t(x), p_value, static_cast<size_t>(width));
    }
}

void Diffmap::drawRects(const Array<Rect<int>>& p_rects, uint8_t p_value)
{
    // Each rectangle goes through the top-level interface, so an outer object's own drawRect is
    // the one that runs.
    IDiffmap* outer = dynamic_cast<IDiffmap*>(getTopLevelInterface());
    VEK_ASSERT(outer != NULL);
    for (size_t index = 0; index < p_rects.m_size; ++index) {
        outer->drawRect(p_rects.m_data[index], p_value);
    }
}

// Greedy in row order: each set block starts a run to the right, which
// grows downwards while the whole run is set in the next row.
void Diffmap::extractRects(Array<Rect<int>>& p_rects, bool_t p_keepBlocks)
{
    const uint32_t count = getWalkableBlocks();
    if (count == 0) {
        return;
    }
    // Blocks are zeroed as they are taken. Without p_keepBlocks that happens in the diffmap
    // itself, which ends with no block set.
    unsigned char* blocks = m_data.m_data;
    Array<unsigned char> copy;
    if (p_keepBlocks) {
        copy.copy(m_data);
        // A copy of the wrong size means the allocation failed; p_rects is then left as it was.
        if (copy.m_size != count) {
            VEK_LOG_WARN("Unable to allocate a copy of %u diffmap blocks", count);
            return;
        }
        blocks = copy.m_data;
    }
    const uint32_t columns = m_hBlocks;
    for (uint32_t y = 0; y < m_vBlocks; ++y) {
        unsigned char* row = blocks + size_t(y) * columns;
        for (uint32_t x = 0; x < columns; ++x) {
            if (row[x] == 0) {
                continue;
            }
            uint32_t width = 0;
            while (x + width < columns && row[x + width] != 0) {
                // Zeroing at once keeps a block from being used by a second rectangle.
                row[x + width] = 0;
                ++width;
            }
            uint32_t height = 1;
            while (y + height < m_vBlocks) {
                unsigned char* next = blocks + size_t(y + height) * columns + x;
                uint32_t set = 0;
                while (set < width && next[set] != 0) {
                    ++set;
                }
                // One unset block in the run stops the growth, and that row is left whole for
                // later passes. With rows 110 and 111 the first rectangle is x 0, y 0, 2 wide and
                // 2 high, and the remaining block gives x 2, y 1, 1 by 1.
                if (set != width) {
                    break;
                }
                std::memset(next, 0, width);
                ++height;
            }
            // Units are blocks, not pixels. Results are appended, so what p_rects already held
            // stays.
            p_rects.pushBack(Rect<int>(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                       static_cast<int>(height)));
        }
    }
}

// A destination without a block size is refused.
bool_t Diffmap::convert(IDiffmap* p_dst, uint8_t p_value) const
{
    if (p_dst == nullptr) {
        VEK_LOG_WARN("Unable to convert into a NULL dst diffmap");
        return 0;
    }
    const uint64_t dstBlockWidth = p_dst->getBlockWidth();
    const uint64_t dstBlockHeight = p_dst->getBlockHeight();
    if (dstBlockWidth == 0 || dstBlockHeight == 0) {
        VEK_LOG_WARN("Unable to convert into a dst diffmap with block size %llux%llu",
                     static_cast<unsigned long long>(dstBlockWidth), static_cast<unsigned long long>(dstBlockHeight));
        return 0;
    }
    IDiffmap* outer = dynamic_cast<IDiffmap*>(getTopLevelInterface());
    VEK_ASSERT(outer != NULL);
    Array<Rect<int>> rects;
    // The 1 asks for the blocks to be kept, so converting doesn't empty the source.
    outer->extractRects(rects, 1);
    for (size_t index = 0; index < rects.m_size; ++index) {
        const Rect<int>& rect = rects.m_data[index];
        // Rectangles pass through pixel positions, since the two grids can have different block
        // sizes; 64 bits hold the products.
        const uint64_t px = uint64_t(rect.x) * m_blockWidth;
        const uint64_t py = uint64_t(rect.y) * m_blockHeight;
        const uint64_t pw = uint64_t(rect.width) * m_blockWidth;
        const uint64_t ph = uint64_t(rect.height) * m_blockHeight;
        const uint64_t x = px / dstBlockWidth;
        const uint64_t y = py / dstBlockHeight;
        // Covers each destination block the pixels touch, even partly. With source blocks 8 wide
        // and destination blocks 16 wide, x 1 and width 2 are pixels 8 to 23: the first block is 8
        // / 16 = 0 and the width is 23 / 16 + 1 - 0 = 2.
        const uint64_t width = (px + pw - 1) / dstBlockWidth + 1 - x;
        const uint64_t height = (py + ph - 1) / dstBlockHeight + 1 - y;
        p_dst->drawRect(Rect<int>(toRectMember(x), toRectMember(y), toRectMember(width), toRectMember(height)),
                        p_value);
    }
    return 1;
}

// The source must have the same block counts and hold all its blocks.
bool_t Diffmap::drawDiffmap(IDiffmap* p_src, uint8_t p_value)
{
    if (p_src == nullptr) {
        VEK_LOG_WARN("Unable to draw a NULL source diffmap");
        return 0;
    }
    // Only block counts are compared; image and block sizes in pixels may differ.
    if (m_hBlocks != p_src->getHBlocks() || m_vBlocks != p_src->getVBlocks()) {
        VEK_LOG_WARN("Source diffmap size:%ux%u is different than diffmap size:%ux%u", m_hBlocks, m_vBlocks,
                     p_src->getHBlocks(), p_src->getVBlocks());
        return 0;
    }
    const uint32_t count = getWalkableBlocks();
    const uint8_t* source = p_src->getData();
    // The source is any IDiffmap, so its bytes are checked before they are indexed with this
    // grid's count. When this grid has no blocks, the call succeeds and draws nothing.
    if (count != 0 && (source == nullptr || p_src->getDataSize() < count)) {
        VEK_LOG_WARN("Unable to draw a source diffmap holding %zu of its %u blocks",
                     static_cast<size_t>(p_src->getDataSize()), count);
        return 0;
    }
    for (uint32_t index = 0; index < count; ++index) {
        // The source acts as a mask: its values aren't copied, and blocks it leaves unset keep
        // theirs here.
        if (source[index] != 0) {
            m_data.m_data[index] = p_value;
        }
    }
    return 1;
}

// Builds a diffmap of the same layout with only the set blocks numbered p_first to p_last, both
// included, counted from 0 in row order. With blocks 1, 4, 5 and 9 set, a slice from 1 to 2 holds
// blocks 4 and 5. Kept blocks get the value 1, whatever they held here.
IDiffmap* Diffmap::createSlice(uint32_t p_first, uint32_t p_last)
{
    IDiffmap* sliceDiffmap = vek_createObject<IDiffmap>();
    VEK_ASSERT(sliceDiffmap != NULL);
    sliceDiffmap->init(m_imageWidth, m_imageHeight, m_blockWidth, m_blockHeight, 0);
    const uint32_t count = getWalkableBlocks();
    uint8_t* slice = sliceDiffmap->getData();
    // If the new grid couldn't be laid out, it is returned as it is, so the caller still receives
    // an object.
    if (slice == nullptr || sliceDiffmap->getDataSize() < count) {
        return sliceDiffmap;
    }
    uint32_t ordinal = 0;
    for (uint32_t index = 0; index < count; ++index) {
        if (m_data.m_data[index] == 0) {
            continue;
        }
        if (ordinal >= p_first && ordinal <= p_last) {
            slice[index] = 1;
        }
        // Counts set blocks outside the range too, since the numbering covers the whole diffmap.
        ++ordinal;
    }
    return sliceDiffmap;
}

void Diffmap::printToLog(LogLevelEnum p_level, bool_t p_echo)
{
    // These two levels print nothing and give no warning, unlike other unsupported ones.
    if (p_level == 0 || p_level == LOG_LEVEL_ERROR) {
        return;
    }
    if (p_level != LOG_LEVEL_WARN && p_level != LOG_LEVEL_INFO && p_level != LOG_LEVEL_DEBUG) {
        VEK_LOG_WARN("Unsupported log level:%d", static_cast<int>(p_level));
        return;
    }
    String text = String::format(
        "Diffmap {imageWidth:%d, imageHeight:%d, hBlocks:%d, vBlocks:%d, blockWidth:%d, blockHeight:%d}:",
        static_cast<int>(m_imageWidth), static_cast<int>(m_imageHeight), static_cast<int>(m_hBlocks),
        static_cast<int>(m_vBlocks), static_cast<int>(m_blockWidth), static_cast<int>(m_blockHeight));
    if (getWalkableBlocks() != 0) {
        for (uint32_t y = 0; y < m_vBlocks; ++y) {
            const unsigned char* row = m_data.m_data + size_t(y) * m_hBlocks;
            text.pushBackUTF8String("\n    ");
            for (uint32_t x = 0; x < m_hBlocks; ++x) {
                // One text line per row of blocks, with # for a set block and + for an unset one.
                text.pushBackAsciiCharacter(row[x] != 0 ? '#' : '+');
            }
        }
    }
    // The whole grid goes out as one message, so its rows can't be split by other log lines.
    VEK_LOG(p_level, p_echo, "%s", text.getData());
}

}  // namespace vek
