/*
 * Hands out rectangles from heap blocks that are never resized, so pointers from make stay valid
 * even when the vector of blocks grows. Only the last block is filled; room left in earlier ones
 * stays unused.
 */
#include "vek_lib_vulkan/commands/vek_vulkan_text_rect_blocks.h"

#include <functional>

namespace {

// The smallest block: one line of text fits in it.
const size_t g_textRectBlockMinimum = 64;

}  // namespace

namespace vek {

void VulkanTextRectBlocks::addBlock(size_t p_capacity)
{
    // Sizes double, 64, 128, 256, unless more is asked for: after a block of 128, a request for
    // 300 makes a block of 300.
    size_t capacity = m_blocks.empty() ? g_textRectBlockMinimum : 2 * m_blocks.back().m_capacity;
    if (capacity < p_capacity) {
        capacity = p_capacity;
    }
    m_blocks.push_back(Block{std::unique_ptr<Rect<float>[]>(new Rect<float>[capacity]), 0, capacity});
}

void VulkanTextRectBlocks::reserve(size_t p_count)
{
    if (p_count > 0 && (m_blocks.empty() || m_blocks.back().m_capacity - m_blocks.back().m_used < p_count)) {
        addBlock(p_count);
    }
}

Rect<float>* VulkanTextRectBlocks::make(const Rect<float>& p_rect)
{
    reserve(1);
    Block& block = m_blocks.back();
    Rect<float>* rect = &block.m_rects[block.m_used++];
    *rect = p_rect;
    return rect;
}

bool_t VulkanTextRectBlocks::holds(const Rect<float>* p_rect) const
{
    // Compared as addresses of unrelated objects only through std::less.
    const std::less<const Rect<float>*> before;
    for (const Block& block : m_blocks) {
        const Rect<float>* first = block.m_rects.get();
        // Only slots already handed out count, not the rest of the block.
        if (!before(p_rect, first) && before(p_rect, first + block.m_used)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace vek
