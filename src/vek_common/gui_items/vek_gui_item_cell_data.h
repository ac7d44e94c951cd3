// One cell of a row or of a columns header: what the graphics engine needs
// to draw it. The same record in both instances (float and double) of the
// container view; its geometry is always float.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_CELL_DATA_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_CELL_DATA_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array_item_blocks.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_items/vek_gui_column_layout.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// Cell kinds (the view item's cell kind).
constexpr uint32_t kGuiCellKindText = 0;
constexpr uint32_t kGuiCellKindProgress = 1;
constexpr uint32_t kGuiCellKindCheckbox = 2;
constexpr uint32_t kGuiCellKindIconButton = 3;
constexpr uint32_t kGuiCellKindIconStrip = 4;
constexpr uint32_t kGuiCellKindWidget = 5;

constexpr uint32_t kGuiCellIconCount = 10;

// A cell owns its strings, its image list, its font and its widget template
// reference. Members are destroyed in reverse order: the icons (last
// first), the font, the template reference, the image list, the text, the
// name.
class GuiItemCellData {
public:
    // The column the cell belongs to.
    String name;
    // The caption.
    String text;
    uint32_t kind = kGuiCellKindText;
    // Of a progress cell: a fraction from 0 to 1.
    float progress = 0.0f;
    // Of a checkbox cell.
    bool_t checked = 0;
    bool_t showText = 1;
    GuiGlyph glyph = VEK_GUI_GLYPH_NONE;
    // Of an icon strip, in order.
    Array<ResourceID> images;
    // Of a widget cell: the embedded widget's template.
    ObjectGUIDReference widgetTemplate;
    // Base GUI state bits; drawing adds disabled (0x10) and selected (0x1).
    uint32_t state = 0;
    // Left edge inside the row; a width of 0 or less is not drawn.
    float x = 0.0f;
    float width = 0.0f;
    // Indentation of the content (tree levels).
    float indent = 0.0f;
    uint32_t columnIndex = 0;
    uint32_t alignment = kGuiColumnAlignLeft;
    // A GuiDisclosure value.
    uint32_t disclosure = 0;
    // Of a header cell: 0 not sorted, 1 ascending, 2 descending.
    uint32_t sortOrder = 0;
    bool_t resizable = 0;
    bool_t sortable = 0;
    // font replaces the row's font, textColor its text colour.
    bool_t customFont = 0;
    bool_t customTextColor = 0;
    bool_t enabled = 1;
    FontDescription font;
    GuiColor textColor{0.0f, 0.0f, 0.0f, 1.0f};
    GuiColor iconColor{1.0f, 1.0f, 1.0f, 1.0f};
    RectSize<float> iconSize;
    // By display state: normal, out of focus, mouse on, pressed, greyed,
    // then the same five when selected. A zero GUID falls back to the first.
    ResourceID icons[kGuiCellIconCount];

    GuiItemCellData();
    GuiItemCellData(const GuiItemCellData& p_source);
    // Every field in declaration order; the image list is emptied (storage
    // freed, default growth and allocator) and refilled with copies.
    GuiItemCellData& operator=(const GuiItemCellData& p_source);
    ~GuiItemCellData();
};

}  // namespace vek

// p_count cells from p_allocator (the framework allocator when null), each
// constructed; null for 0 cells or when the allocator has no memory. A
// constructor that throws has the cells before it destroyed, last first,
// and the block freed before the exception goes on.
vek::GuiItemCellData* vek_allocateGuiItemCellDataItems(vek::Allocator* p_allocator, size_t p_count);

// A new block of p_newCount constructed cells whose first ones are assigned
// from the old block; all p_oldCount old cells are then destroyed and the
// old block freed. Null for 0 cells; when no new block can be had the old
// one is kept as it is and null returned.
vek::GuiItemCellData* vek_reallocateGuiItemCellDataItems(vek::Allocator* p_allocator, vek::GuiItemCellData* p_block,
                                                         size_t p_oldCount, size_t p_newCount);

// Destroys p_count cells front to back, then frees the block (a null block
// is nothing to do).
void vek_freeGuiItemCellDataItems(vek::Allocator* p_allocator, vek::GuiItemCellData* p_block, size_t p_count);

namespace vek {

// The cell array takes and releases its storage through the functions
// above; compiled once, in vek_gui_item_cell_data.cpp.
VEK_DECLARE_ARRAY_ITEM_BLOCKS(GuiItemCellData)

}  // namespace vek

#endif
