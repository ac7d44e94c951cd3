#include "vek_common/gui_items/vek_gui_item_cell_data.h"

#include <cstdint>
#include <new>

namespace vek {

GuiItemCellData::GuiItemCellData() = default;

GuiItemCellData::GuiItemCellData(const GuiItemCellData& p_source) : GuiItemCellData()
{
    *this = p_source;
}

GuiItemCellData& GuiItemCellData::operator=(const GuiItemCellData& p_source)
{
    if (&p_source == this) {
        return *this;
    }
    name = p_source.name;
    text = p_source.text;
    kind = p_source.kind;
    progress = p_source.progress;
    checked = p_source.checked;
    showText = p_source.showText;
    glyph = p_source.glyph;
    images.clear();
    images.pushBack(p_source.images.m_data, p_source.images.m_size);
    widgetTemplate = p_source.widgetTemplate;
    state = p_source.state;
    x = p_source.x;
    width = p_source.width;
    indent = p_source.indent;
    columnIndex = p_source.columnIndex;
    alignment = p_source.alignment;
    disclosure = p_source.disclosure;
    sortOrder = p_source.sortOrder;
    resizable = p_source.resizable;
    sortable = p_source.sortable;
    customFont = p_source.customFont;
    customTextColor = p_source.customTextColor;
    enabled = p_source.enabled;
    font = p_source.font;
    textColor = p_source.textColor;
    iconColor = p_source.iconColor;
    iconSize = p_source.iconSize;
    for (uint32_t i = 0; i < kGuiCellIconCount; ++i) {
        icons[i] = p_source.icons[i];
    }
    return *this;
}

// The members go in reverse declaration order, which is the release order.
GuiItemCellData::~GuiItemCellData() = default;

}  // namespace vek

vek::GuiItemCellData* vek_allocateGuiItemCellDataItems(vek::Allocator* p_allocator, size_t p_count)
{
    return vek_allocateConstructedItems<vek::GuiItemCellData>(p_allocator, p_count);
}

vek::GuiItemCellData* vek_reallocateGuiItemCellDataItems(vek::Allocator* p_allocator, vek::GuiItemCellData* p_block,
                                                         size_t p_oldCount, size_t p_newCount)
{
    return vek_reallocateConstructedItems(p_allocator, p_block, p_oldCount, p_newCount);
}

void vek_freeGuiItemCellDataItems(vek::Allocator* p_allocator, vek::GuiItemCellData* p_block, size_t p_count)
{
    vek_freeConstructedItems(p_allocator, p_block, p_count);
}

namespace vek {

VEK_DEFINE_ARRAY_ITEM_BLOCKS(GuiItemCellData, vek_allocateGuiItemCellDataItems, vek_freeGuiItemCellDataItems)

}  // namespace vek
