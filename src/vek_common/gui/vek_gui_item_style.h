// The style of a GUI item (colours, font, padding, borders, corners, minimum
// size, focus frame), per-state override entries and the resolution of the
// style of an item's state.
#ifndef VEK_COMMON_GUI_VEK_GUI_ITEM_STYLE_H
#define VEK_COMMON_GUI_VEK_GUI_ITEM_STYLE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_color.h"

#include <cstdint>

namespace vek {

// Mask bits of GuiItemStyleEntry, one per overridable field; applied in this order.
constexpr uint32_t kGuiItemStyleFieldBackground = 0x001;
constexpr uint32_t kGuiItemStyleFieldForeground = 0x002;
constexpr uint32_t kGuiItemStyleFieldBorderColor = 0x004;
constexpr uint32_t kGuiItemStyleFieldFocusColor = 0x008;
constexpr uint32_t kGuiItemStyleFieldFont = 0x010;
constexpr uint32_t kGuiItemStyleFieldPadding = 0x020;
constexpr uint32_t kGuiItemStyleFieldBorderWidth = 0x040;
constexpr uint32_t kGuiItemStyleFieldCorners = 0x080;
constexpr uint32_t kGuiItemStyleFieldMinSize = 0x100;
constexpr uint32_t kGuiItemStyleFieldFocusWidth = 0x200;
constexpr uint32_t kGuiItemStyleFieldFocusSpacing = 0x400;

// State flags of a GUI item.
constexpr uint32_t kGuiItemStateSelected = 0x01;
constexpr uint32_t kGuiItemStateInactive = 0x02;
constexpr uint32_t kGuiItemStateHover = 0x04;
constexpr uint32_t kGuiItemStatePressed = 0x08;
constexpr uint32_t kGuiItemStateDisabled = 0x10;
constexpr uint32_t kGuiItemStateFocused = 0x20;

// Four edge values. Equal when all four compare equal (a NaN never does).
class GuiEdges {
public:
    float left;
    float top;
    float right;
    float bottom;

    bool_t operator==(const GuiEdges& p_o) const
    {
        return left == p_o.left && top == p_o.top && right == p_o.right && bottom == p_o.bottom;
    }
    bool_t operator!=(const GuiEdges& p_o) const { return !(*this == p_o); }
};

// Four corner radii. Equal when all four compare equal (a NaN never does).
class GuiCorners {
public:
    float topLeft;
    float topRight;
    float bottomRight;
    float bottomLeft;

    bool_t operator==(const GuiCorners& p_o) const
    {
        return topLeft == p_o.topLeft && topRight == p_o.topRight && bottomRight == p_o.bottomRight &&
               bottomLeft == p_o.bottomLeft;
    }
    bool_t operator!=(const GuiCorners& p_o) const { return !(*this == p_o); }
};

inline GuiEdges vek_setFloat4(float p_left, float p_top, float p_right, float p_bottom)
{
    GuiEdges edges;
    edges.left = p_left;
    edges.top = p_top;
    edges.right = p_right;
    edges.bottom = p_bottom;
    return edges;
}

inline GuiCorners vek_setFloat4B(float p_topLeft, float p_topRight, float p_bottomRight, float p_bottomLeft)
{
    GuiCorners corners;
    corners.topLeft = p_topLeft;
    corners.topRight = p_topRight;
    corners.bottomRight = p_bottomRight;
    corners.bottomLeft = p_bottomLeft;
    return corners;
}

// Constructed with the defaults of vek_resetGuiItemStyle.
class GuiItemStyle {
public:
    GuiItemStyle();

    GuiColor background;
    GuiColor foreground;
    GuiColor borderColor;
    GuiColor focusColor;
    FontDescription font;
    GuiEdges padding;
    GuiEdges borderWidth;
    GuiCorners corners;
    RectSize<float> minSize;
    float focusWidth;
    float focusSpacing;
    // Set from the state on resolution; no mask bit.
    bool_t focusVisible;
};

// Literal colours, all (0, 0, 0, 0) but the foreground (0, 0, 0, 1);
// "Liberation Sans" 12 without flags; zero sizes; focus spacing 4.
void vek_resetGuiItemStyle(GuiItemStyle& p_style);

// Overrides of the fields named by the mask bits (kGuiItemStyleField*).
// Constructed with mask 0 and the default style.
class GuiItemStyleEntry {
public:
    uint32_t mask;
    GuiItemStyle style;

    GuiItemStyleEntry() : mask(0), style() {}

    // Copies the masked fields of style over p_target's (colours with their type).
    void applyTo(GuiItemStyle& p_target) const;
    // The same but for the font: a masked font sets p_font to style's.
    void applyTo(GuiItemStyle& p_target, const FontDescription*& p_font) const;
};

// Mask 0 and the default style.
void vek_resetGuiItemStyleEntry(GuiItemStyleEntry& p_entry);

// A base style and the entries of the states, in this order; a full item
// style set begins with it.
class GuiItemStateStyleSet {
public:
    GuiItemStyle base;
    GuiItemStyleEntry selected;
    GuiItemStyleEntry inactive;
    GuiItemStyleEntry hover;
    GuiItemStyleEntry pressed;
    GuiItemStyleEntry disabled;
};

// p_out = the base style with the entries of p_state applied: Selected,
// Inactive, then Hover and Pressed unless inactive or disabled, then
// Disabled (later entries win). focusVisible is set when focused and
// neither inactive nor disabled. Returns p_out.
GuiItemStyle& vek_resolveGuiItemStyle(GuiItemStyle& p_out, const GuiItemStateStyleSet& p_set, uint32_t p_state);

}  // namespace vek

#endif
