// The columns of a container view placed side by side, left to right. The
// same records in both instances (float and double) of the view.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_COLUMN_LAYOUT_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_COLUMN_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Column and cell alignments.
constexpr uint32_t kGuiColumnAlignLeft = 0;
constexpr uint32_t kGuiColumnAlignRight = 1;
constexpr uint32_t kGuiColumnAlignCenter = 2;

// One column: requested by the columns header, or laid out.
class GuiColumnLayoutEntry {
public:
    // Cells are matched to columns by it.
    String name;
    // Left edge, relative to the first column.
    float x = 0.0f;
    float width = 200.0f;
    float minWidth = 24.0f;
    float maxWidth = 65536.0f;
    // Position in the view's column list, counting every entry of the list.
    uint32_t columnIndex = 0;
    uint32_t alignment = kGuiColumnAlignLeft;
    bool_t resizable = 1;
};

class GuiColumnLayout {
public:
    Array<GuiColumnLayoutEntry> entries;
    // The sum of the widths: where a next column would start.
    float totalWidth = 0.0f;
};

// Compiled once, in vek_gui_column_layout.cpp.
extern template class Array<GuiColumnLayoutEntry>;

}  // namespace vek

// Lays the requested columns out into p_layout. Columns without a name, with
// a name met before or whose width ends at 0 are left out; limits outside 0
// to 65536 (NaN included) become 24 and 65536, a width that is negative, NaN
// or above 65536 becomes 200 and is then clamped to the limits. The x values
// are the running sum of the widths. True when the layout changed; when the
// result equals the stored entries (x aside) p_layout is left untouched.
bool_t vek_layoutGuiColumns(vek::GuiColumnLayout& p_layout, const vek::Array<vek::GuiColumnLayoutEntry>& p_requested);

#endif
