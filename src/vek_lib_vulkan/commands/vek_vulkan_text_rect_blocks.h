// The quad rectangles of one text record, made in a few blocks instead of
// one heap object each: a rectangle keeps its address while the record
// lives, and the blocks go with the record.
#ifndef VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_TEXT_RECT_BLOCKS_H
#define VEK_LIB_VULKAN_COMMANDS_VEK_VULKAN_TEXT_RECT_BLOCKS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vek {

class VulkanTextRectBlocks {
public:
    VulkanTextRectBlocks() = default;
    VulkanTextRectBlocks(const VulkanTextRectBlocks&) = delete;
    VulkanTextRectBlocks& operator=(const VulkanTextRectBlocks&) = delete;

    // Room for p_count more rectangles without a new block.
    void reserve(size_t p_count);
    // A copy of p_rect that stays where it is until the blocks go.
    Rect<float>* make(const Rect<float>& p_rect);
    // Whether p_rect lies in one of the blocks (it is not deleted alone).
    bool_t holds(const Rect<float>* p_rect) const;

private:
    struct Block {
        std::unique_ptr<Rect<float>[]> m_rects;
        size_t m_used;
        size_t m_capacity;
    };
    void addBlock(size_t p_capacity);

    std::vector<Block> m_blocks;
};

}  // namespace vek

#endif
