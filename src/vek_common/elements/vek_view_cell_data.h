// The own cell of a view item: what the cell shows and with which data.
#ifndef VEK_COMMON_ELEMENTS_VEK_VIEW_CELL_DATA_H
#define VEK_COMMON_ELEMENTS_VEK_VIEW_CELL_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// The same record in both instances of a view item; stored as "cellKind",
// "cellProgress", "cellChecked", "cellShowText", "cellGlyph", "cellImages"
// and "cellWidgetTemplate". A copy has its own image array, and its widget
// template takes the GUID but not the resolved object.
//
// Also called ViewItemCell; checked is also called ticked.
class ViewCellData {
public:
    ViewCellKindEnum kind = VEK_VIEW_CELL_KIND_TEXT;
    // Of a progress cell; float in the double instance too.
    float progress = 0.0f;
    bool_t checked = 0;
    bool_t showText = 1;
    GuiGlyph glyph = VEK_GUI_GLYPH_NONE;
    // Of an icon cell.
    Array<ResourceID> images;
    // Of a widget cell.
    ObjectGUIDReference widgetTemplate;
};

}  // namespace vek

#endif
