// Item cells: defaults, assignment and copy, and the cell storage of arrays
// and of the three block functions, where every cell is constructed and
// destroyed once.
#include "vek_common/gui_items/vek_gui_item_cell_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace test_gui_item_cell_data {

namespace {

using namespace vek;

// Counts the blocks it has handed out and not yet taken back.
template <int N>
struct CountingAllocator {
    // Shared by the whole test process for a given N. The tests compare it with absolute numbers,
    // so each must bring it back to 0 before it ends.
    static int s_live;

    static void* allocate(size_t p_size)
    {
        ++s_live;
        return vek_allocateMemoryOrAbort(p_size);
    }
    static void* reallocate(void* p_block, size_t p_size)
    {
        // Reallocating null hands out a new block and counts as one; moving or resizing an
        // existing block leaves the count alone.
        s_live += p_block == nullptr ? 1 : 0;
        return vek_reallocateMemoryOrAbort(p_block, p_size);
    }
    static void free(void* p_block)
    {
        // Freeing null takes no block back, so it must not lower the count.
        s_live -= p_block != nullptr ? 1 : 0;
        vek_freeMemory(p_block);
    }
    static Allocator* get()
    {
        // One static object per N: arrays that hold this pointer can use it for as long as they
        // live.
        static Allocator allocator = {allocate, reallocate, free};
        return &allocator;
    }
};
template <int N>
int CountingAllocator<N>::s_live = 0;

// The blocks of the cell storage under test.
using BlockAllocator = CountingAllocator<0>;
// One block per marked cell: destroying the cell frees it.
using MarkAllocator = CountingAllocator<1>;

// Sixteen consecutive bytes from the seed on: 40 gives 40 to 55. Different seeds differ in the
// first byte, and even seed 0 is not the all-zero GUID, as its bytes run from 0 to 15.
GUID_t makeGUID(uint8_t p_seed)
{
    GUID_t guid{};
    for (uint8_t i = 0; i < 16; ++i) {
        guid.m_bytes[i] = static_cast<uint8_t>(p_seed + i);
    }
    return guid;
}

// Gives each of the cells its index as text and one image whose storage
// comes from the mark allocator. Copies take the text and the image but put
// the image in storage of the default allocator, so the mark count is the
// number of marked cells not yet destroyed.
void markCells(GuiItemCellData* p_cells, size_t p_count)
{
    for (size_t i = 0; i < p_count; ++i) {
        p_cells[i].text = std::to_string(i).c_str();
        // A cell carried over from an earlier step still holds an image in default storage, so the
        // list is emptied before its allocator changes.
        p_cells[i].images.clear();
        p_cells[i].images.setAllocator(MarkAllocator::get());
        // The first image of an empty list takes one block, so marking six cells raises the mark
        // count by six.
        p_cells[i].images.pushBack(ResourceID(makeGUID(static_cast<uint8_t>(i)), static_cast<uint32_t>(i)));
    }
}

// A cell as constructed, or a copy of the marked cell p_index.
void expectSlot(const GuiItemCellData& p_cell, size_t p_index, bool p_copy)
{
    SCOPED_TRACE("slot " + std::to_string(p_index));
    // markCells leaves the font and the icons alone, so these constructor values hold for fresh
    // and copied cells alike.
    EXPECT_EQ(p_cell.font.size, 12.0f);
    EXPECT_EQ(p_cell.icons[kGuiCellIconCount - 1].m_subDataID, VEK_SUB_DATA_ID_NONE);
    // Also true of a copy. A cell moved byte by byte would still carry the mark allocator and fail
    // here.
    EXPECT_EQ(p_cell.images.m_allocator, vek_getDefaultAllocator());
    if (!p_copy) {
        EXPECT_TRUE(p_cell.text.isEmpty());
        EXPECT_EQ(p_cell.images.getSize(), 0u);
        return;
    }
    EXPECT_EQ(p_cell.text, std::to_string(p_index).c_str());
    // Fatal because the next line reads element 0. It ends only this helper; the caller goes on to
    // the next slot.
    ASSERT_EQ(p_cell.images.getSize(), 1u);
    EXPECT_EQ(p_cell.images.m_data[0].m_guid, makeGUID(static_cast<uint8_t>(p_index)));
}

// Every field away from its default; three images, icons with their own ids.
GuiItemCellData makeUnusualCell()
{
    GuiItemCellData cell;
    cell.name = "size";
    cell.text = "A caption long enough to live outside the string";
    cell.kind = kGuiCellKindIconStrip;
    cell.progress = 0.25f;
    cell.checked = 1;
    cell.showText = 0;
    cell.glyph = VEK_GUI_GLYPH_LOCKED;
    // AssignAndCopy relies on exactly three images for the capacity it expects.
    for (uint8_t i = 0; i < 3; ++i) {
        cell.images.pushBack(ResourceID(makeGUID(i), i));
    }
    // Seeds are kept apart: images from 0, this template 40, icons from 100, and the images
    // AssignAndCopy overwrites from 50. An id copied from the wrong place therefore shows.
    cell.widgetTemplate.setGUID(makeGUID(40));
    cell.state = 0x4;
    cell.x = 10.0f;
    cell.width = 80.0f;
    cell.indent = 28.0f;
    cell.columnIndex = 3;
    cell.alignment = kGuiColumnAlignCenter;
    cell.disclosure = 3;
    cell.sortOrder = 2;
    cell.resizable = 1;
    cell.sortable = 1;
    cell.customFont = 1;
    cell.customTextColor = 1;
    cell.enabled = 0;
    cell.font = FontDescription(String("Serif"), 1, 0, 1, 0, 9.0f);
    cell.textColor = GuiColor(0.1f, 0.2f, 0.3f, 0.4f);
    // Set after the assignment, which would otherwise replace it along with the channels.
    cell.textColor.type = 7;
    cell.iconColor = GuiColor(12);
    cell.iconSize = RectSize<float>(16.0f, 18.0f);
    for (uint32_t i = 0; i < kGuiCellIconCount; ++i) {
        cell.icons[i] = ResourceID(makeGUID(static_cast<uint8_t>(100 + i)), i);
    }
    return cell;
}

// A field added to the cell needs a line here and an unusual value in makeUnusualCell, or a copy
// that forgets it goes unnoticed.
void expectSameCell(const GuiItemCellData& p_a, const GuiItemCellData& p_b)
{
    EXPECT_EQ(p_a.name, p_b.name);
    EXPECT_EQ(p_a.text, p_b.text);
    EXPECT_EQ(p_a.kind, p_b.kind);
    EXPECT_EQ(p_a.progress, p_b.progress);
    EXPECT_EQ(p_a.checked, p_b.checked);
    EXPECT_EQ(p_a.showText, p_b.showText);
    EXPECT_EQ(p_a.glyph, p_b.glyph);
    // Fatal, since the loop indexes both lists by the first one's size.
    ASSERT_EQ(p_a.images.getSize(), p_b.images.getSize());
    for (size_t i = 0; i < p_a.images.getSize(); ++i) {
        EXPECT_EQ(p_a.images.m_data[i].m_guid, p_b.images.m_data[i].m_guid);
        EXPECT_EQ(p_a.images.m_data[i].m_subDataID, p_b.images.m_data[i].m_subDataID);
    }
    EXPECT_EQ(p_a.widgetTemplate.getGUID(), p_b.widgetTemplate.getGUID());
    EXPECT_EQ(p_a.state, p_b.state);
    EXPECT_EQ(p_a.x, p_b.x);
    EXPECT_EQ(p_a.width, p_b.width);
    EXPECT_EQ(p_a.indent, p_b.indent);
    EXPECT_EQ(p_a.columnIndex, p_b.columnIndex);
    EXPECT_EQ(p_a.alignment, p_b.alignment);
    EXPECT_EQ(p_a.disclosure, p_b.disclosure);
    EXPECT_EQ(p_a.sortOrder, p_b.sortOrder);
    EXPECT_EQ(p_a.resizable, p_b.resizable);
    EXPECT_EQ(p_a.sortable, p_b.sortable);
    EXPECT_EQ(p_a.customFont, p_b.customFont);
    EXPECT_EQ(p_a.customTextColor, p_b.customTextColor);
    EXPECT_EQ(p_a.enabled, p_b.enabled);
    EXPECT_TRUE(p_a.font == p_b.font);
    EXPECT_TRUE(p_a.textColor == p_b.textColor);
    EXPECT_TRUE(p_a.iconColor == p_b.iconColor);
    EXPECT_TRUE(p_a.iconSize == p_b.iconSize);
    for (uint32_t i = 0; i < kGuiCellIconCount; ++i) {
        EXPECT_EQ(p_a.icons[i].m_guid, p_b.icons[i].m_guid);
        EXPECT_EQ(p_a.icons[i].m_subDataID, p_b.icons[i].m_subDataID);
    }
}

TEST(GuiItemCellData, Defaults)
{
    GuiItemCellData cell;
    EXPECT_TRUE(cell.name.isEmpty());
    EXPECT_TRUE(cell.text.isEmpty());
    EXPECT_EQ(cell.kind, kGuiCellKindText);
    EXPECT_EQ(cell.progress, 0.0f);
    EXPECT_EQ(cell.checked, 0);
    EXPECT_EQ(cell.showText, 1);
    EXPECT_EQ(cell.glyph, VEK_GUI_GLYPH_NONE);
    EXPECT_EQ(cell.images.getSize(), 0u);
    EXPECT_EQ(cell.images.getGrowthPolicy(), ARRAY_GROWTH_POWER_OF_TWO);
    EXPECT_EQ(cell.widgetTemplate.getObject(), nullptr);
    EXPECT_EQ(cell.widgetTemplate.getGUID(), GUID_t{});
    EXPECT_EQ(cell.state, 0u);
    EXPECT_EQ(cell.width, 0.0f);
    EXPECT_EQ(cell.alignment, kGuiColumnAlignLeft);
    EXPECT_EQ(cell.disclosure, 0u);
    EXPECT_EQ(cell.resizable, 0);
    EXPECT_EQ(cell.enabled, 1);
    EXPECT_EQ(cell.font.family, "Sans");
    EXPECT_EQ(cell.font.size, 12.0f);
    EXPECT_TRUE(cell.textColor == GuiColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(cell.iconColor == GuiColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(cell.iconSize == RectSize<float>(0.0f, 0.0f));
    for (uint32_t i = 0; i < kGuiCellIconCount; ++i) {
        EXPECT_EQ(cell.icons[i].m_guid, GUID_t{});
        EXPECT_EQ(cell.icons[i].m_subDataID, VEK_SUB_DATA_ID_NONE);
    }
}

TEST(GuiItemCellData, AssignAndCopy)
{
    const GuiItemCellData source = makeUnusualCell();

    // Three images over five held in grow-only storage of another allocator:
    // the old storage goes and the list starts over with the defaults.
    GuiItemCellData target;
    target.images.setAllocator(MarkAllocator::get());
    target.images.setStorageMode(ARRAY_STORAGE_GROW_ONLY, 16);
    for (uint8_t i = 0; i < 5; ++i) {
        target.images.pushBack(ResourceID(makeGUID(50 + i), 50 + i));
    }
    // Five images have ended up in a single block, so the 0 expected after the assignment means
    // that this one block was released.
    ASSERT_EQ(MarkAllocator::s_live, 1);
    target = source;
    EXPECT_EQ(MarkAllocator::s_live, 0);
    EXPECT_EQ(target.images.getSize(), 3u);
    // Three images round up to 4 under power-of-two growth. The old list held five, so 4 cannot be
    // its buffer.
    EXPECT_EQ(target.images.getCapacity(), 4u);
    EXPECT_EQ(target.images.getStorageMode(), ARRAY_STORAGE_FITTED);
    EXPECT_EQ(target.images.getGrowthPolicy(), ARRAY_GROWTH_POWER_OF_TWO);
    EXPECT_EQ(target.images.m_allocator, vek_getDefaultAllocator());
    // Each cell must own its buffer, or two destructors would free the same one.
    EXPECT_NE(target.images.m_data, source.images.m_data);
    expectSameCell(target, source);

    const GuiItemCellData copy(source);
    EXPECT_NE(copy.images.m_data, source.images.m_data);
    expectSameCell(copy, source);

    GuiItemCellData self = makeUnusualCell();
    GuiItemCellData& alias = self;
    // An assignment that released its own list before reading the source would lose the three
    // images here.
    self = alias;
    expectSameCell(self, source);
}

TEST(GuiItemCellData, ArrayStorage)
{
    struct Case {
        const char* what;
        size_t size;
        std::function<void(Array<GuiItemCellData>&)> apply;
        size_t kept;  // the marked cells carried over
    };
    const Case cases[] = {
        {"grown", 3, [](Array<GuiItemCellData>& a) { a.pushBack(GuiItemCellData()); }, 3},
        // The new buffer takes as many cells as it has room for.
        {"shrunk", 5, [](Array<GuiItemCellData>& a) { a.resize(3); }, 4},
        {"freed", 5, [](Array<GuiItemCellData>& a) { a.clear(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner scope ends the array's life before the last two checks, so they cover its
            // destructor.
            Array<GuiItemCellData> cells;
            cells.setAllocator(BlockAllocator::get());
            ASSERT_TRUE(cells.resize(c.size));
            const size_t oldCapacity = cells.getCapacity();
            // Marks the whole capacity, not just the size: the storage holds a constructed cell in
            // every slot, spare ones included.
            markCells(cells.m_data, oldCapacity);
            ASSERT_EQ(MarkAllocator::s_live, static_cast<int>(oldCapacity));
            c.apply(cells);
            // Without a change of buffer the checks below would say nothing about carrying cells
            // over.
            ASSERT_NE(cells.getCapacity(), oldCapacity);
            // An old cell left undestroyed would keep its mark and hold the count above 0.
            EXPECT_EQ(MarkAllocator::s_live, 0);
            EXPECT_EQ(BlockAllocator::s_live, cells.getCapacity() != 0 ? 1 : 0);
            for (size_t i = 0; i < cells.getCapacity(); ++i) {
                expectSlot(cells.m_data[i], i, i < c.kept);
            }
            // The carried cells lost their marks, so they are marked again for the destructor to
            // release. After a clear the capacity is 0 and nothing is marked.
            markCells(cells.m_data, cells.getCapacity());
        }
        EXPECT_EQ(MarkAllocator::s_live, 0);
        EXPECT_EQ(BlockAllocator::s_live, 0);
    }
}

TEST(GuiItemCellData, BlockFunctions)
{
    EXPECT_EQ(vek_allocateGuiItemCellDataItems(BlockAllocator::get(), 0), nullptr);
    EXPECT_EQ(BlockAllocator::s_live, 0);

    GuiItemCellData* block = vek_allocateGuiItemCellDataItems(BlockAllocator::get(), 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(BlockAllocator::s_live, 1);
    for (size_t i = 0; i < 4; ++i) {
        expectSlot(block[i], i, false);
    }

    struct Step {
        size_t oldCount;
        size_t newCount;
    };
    // The steps chain on one block, so each old count must equal the new count before it. From 4
    // to 6, slots 0 to 3 are copies and 4 and 5 fresh; from 6 to 2, both are copies; 2 to 0 frees
    // the block and gives null.
    const Step steps[] = {{4, 6}, {6, 2}, {2, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.oldCount) + " to " + std::to_string(s.newCount));
        markCells(block, s.oldCount);
        block = vek_reallocateGuiItemCellDataItems(BlockAllocator::get(), block, s.oldCount, s.newCount);
        // Covers the cells cut off as well: from 6 to 2 all six marks must go, not just four.
        EXPECT_EQ(MarkAllocator::s_live, 0);
        EXPECT_EQ(BlockAllocator::s_live, s.newCount != 0 ? 1 : 0);
        EXPECT_EQ(block == nullptr, s.newCount == 0);
        for (size_t i = 0; i < s.newCount; ++i) {
            expectSlot(block[i], i, i < s.oldCount);
        }
    }

    // The framework allocator stands in for a null one.
    block = vek_allocateGuiItemCellDataItems(nullptr, 3);
    ASSERT_NE(block, nullptr);
    markCells(block, 3);
    // The count says how many cells to destroy and must match the allocation. BlockAllocator is
    // not involved here, so the marks alone show the result.
    vek_freeGuiItemCellDataItems(nullptr, block, 3);
    EXPECT_EQ(MarkAllocator::s_live, 0);
    // A null block is accepted even with a count of 3; the check is simply that the call returns.
    vek_freeGuiItemCellDataItems(nullptr, nullptr, 3);
}

}  // namespace

}  // namespace test_gui_item_cell_data
