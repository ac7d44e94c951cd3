// Everything that says what a GUI item is and how it looks: its own
// properties, its style per interaction state and the run-time data the
// engines and the container view write back while it is on screen. A plain
// record embedded by value in its item element.
#ifndef VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_SET_H
#define VEK_COMMON_GUI_ITEMS_VEK_GUI_ITEM_STYLE_SET_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui_items/vek_gui_item_cell_data.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

// Slots of GuiItemStyleSet::icons, one per state image.
constexpr uint32_t kGuiItemIconNormal = 0;
constexpr uint32_t kGuiItemIconOutOfFocus = 1;
constexpr uint32_t kGuiItemIconMouseOn = 2;
constexpr uint32_t kGuiItemIconClick = 3;
constexpr uint32_t kGuiItemIconGray = 4;
constexpr uint32_t kGuiItemIconSelected = 5;
constexpr uint32_t kGuiItemIconSelectedOutOfFocus = 6;
constexpr uint32_t kGuiItemIconSelectedMouseOn = 7;
constexpr uint32_t kGuiItemIconSelectedClick = 8;
constexpr uint32_t kGuiItemIconSelectedGray = 9;
constexpr uint32_t kGuiItemIconCount = 10;

// Slots of GuiItemStyleSet::backgroundHidden.
constexpr uint32_t kGuiItemBackgroundNormal = 0;
constexpr uint32_t kGuiItemBackgroundOutOfFocus = 1;
constexpr uint32_t kGuiItemBackgroundMouseOn = 2;
constexpr uint32_t kGuiItemBackgroundSelected = 3;
constexpr uint32_t kGuiItemBackgroundSelectedOutOfFocus = 4;
constexpr uint32_t kGuiItemBackgroundSelectedMouseOn = 5;
constexpr uint32_t kGuiItemBackgroundCount = 6;

// Constructed with the defaults of vek_resetGuiItemStyleSet. Copies are
// member-wise and share nothing (each array gets storage of its own, from
// the default allocator, only when the source has storage). Lengths are in
// the element's 2D units. The enumerations are kept as their 32-bit values.
class GuiItemStyleSet {
public:
    GuiItemStyleSet();
    GuiItemStyleSet(const GuiItemStyleSet& p_source);
    GuiItemStyleSet& operator=(const GuiItemStyleSet& p_source);
    ~GuiItemStyleSet();

    // The base style and the selected, inactive, hover, pressed and disabled
    // entries (the states table, also met as GuiItemStateStyles).
    GuiItemStateStyleSet styles;
    // The compositor clamps each to at least 0.
    GuiEdges clientInsets;
    // Replace the inactive entry when selected and out of focus, the hover
    // entry when selected and mouse on or pressed.
    GuiItemStyleEntry selectedInactive;
    GuiItemStyleEntry selectedHover;

    String text;
    bool_t captionHidden;
    // GuiCaptionPlacement; DEFAULT defers to captionPlacement.
    uint32_t itemCaptionPlacement;
    uint32_t kind;   // GuiItemKind
    uint32_t glyph;  // GuiGlyph
    float progress;  // filled fraction of a PROGRESS item
    float progressOffset;
    float headerHeight;  // of a WINDOW item
    float trailingWidth;  // kept free at the end of a WINDOW item's header
    float checkerSize;
    bool_t vertical;
    bool_t centerCaption;
    uint32_t captionPlacement;  // GuiCaptionPlacement

    String shortcutText;
    float shortcutOffsetX;
    bool_t submenu;
    bool_t separatorVertical;
    // Run-time: the measured width of the shortcut text.
    float shortcutWidth;
    Vector2<float> iconSize;  // x the width, y the height
    GuiColor iconColor;
    bool_t iconHidden;
    bool_t swatchHidden;
    // Indexed by kGuiItemIcon*.
    ResourceID icons[kGuiItemIconCount];
    // Indexed by kGuiItemBackground*: that state's background is transparent.
    bool_t backgroundHidden[kGuiItemBackgroundCount];

    float indent;
    float gap;    // before the caption
    float textX;  // added to the gap
    bool_t reserveIcon;
    uint32_t disclosure;  // GuiDisclosure
    float disclosureSize;
    bool_t disclosurePlusMinus;
    // The base style's font and foreground are replaced by itemFont and
    // itemTextColor when resolved.
    bool_t customFont;
    bool_t customTextColor;
    FontDescription itemFont;
    GuiColor itemTextColor;
    // Stored state flags (kGuiItemState*).
    uint32_t state;

    // Run-time, never stored.
    bool_t focused;
    Rect<float> contentRect;
    // A row of a multi-column view: draws cells instead of caption, icon and
    // expander, with separator lines between them when cellSeparators is set.
    bool_t cellsVisible;
    bool_t cellSeparators;
    Array<GuiItemCellData> cells;
    // Tree level of the row; tree lines are indented 12 units per level.
    int32_t treeDepth;
    bool_t treeConnector;       // the elbow to this row
    bool_t treeContinuesBelow;  // the vertical line goes on below the row
    bool_t treeChildLine;       // a line from the expander down to the children
    // Ancestor levels whose vertical tree line passes this row.
    Array<uint32_t> treeLineLevels;
};

}  // namespace vek

// Constructs a style set with its defaults in the uninitialised storage
// p_storage (sized and aligned for a GuiItemStyleSet); returns it. The
// caller destroys it.
vek::GuiItemStyleSet* vek_resetGuiItemStyleSet(void* p_storage);

#endif
