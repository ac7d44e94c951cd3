// Layout of an anchored rectangle inside its parent: each of x, y, width and
// height is read as its anchor says against the parent, the neighbours, the
// content size, the separators and the spacing, then the extents are kept
// within the limits. Integer instances wrap on overflow and never trap; the
// floating ones give IEEE results.
#ifndef VEK_COMMON_GEOMETRY_VEK_RECT_SOLVER_H
#define VEK_COMMON_GEOMETRY_VEK_RECT_SOLVER_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"

#include <type_traits>

namespace vek {

template <typename T>
class ExtRect;

// Which anchor a warning of the rectangle solver names.
enum RectSolverAnchorEnum : uint32_t {
    VEK_RECT_SOLVER_WIDTH = 0,
    VEK_RECT_SOLVER_HEIGHT = 1,
    VEK_RECT_SOLVER_X = 2,
    VEK_RECT_SOLVER_Y = 3,
};

// One axis of a rectangle layout, horizontal or vertical: the rectangle's
// nominal position and extent, the parent's, the neighbours', the content
// extent and the separators across the axis (may be null).
template <typename T>
struct RectLayoutAxis {
    T m_position;
    T m_extent;
    T m_parentPosition;
    T m_parentExtent;
    T m_previousPosition;
    T m_previousExtent;
    T m_nextPosition;
    T m_nextExtent;
    T m_content;
    const Array<T>* m_separators;
};

}  // namespace vek

// "Unknown width anchor type:<code>" (height, x, y likewise) at WARN on
// module "common", without console echo, signed by p_signature.
[[gnu::cold]] void vek_logUnknownRectAnchor(const char* p_signature, vek::RectSolverAnchorEnum p_which, uint8_t p_code);

// Codes 128 to 143: the separators 1 to 16, of the extent and the position
// anchors alike.
inline bool_t vek_isSeparatorAnchor(uint8_t p_anchor)
{
    return p_anchor >= vek::VEK_SIZE_WIDTH_ANCHOR_V_SEPARATOR_1 &&
           p_anchor <= vek::VEK_SIZE_WIDTH_ANCHOR_V_SEPARATOR_16;
}

// Half of p_value: 0.5 * v for the floating types, v / 2 truncating toward
// zero for integers.
template <typename T>
inline T vek_layoutHalf(T p_value)
{
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(p_value / 2);
    } else {
        return T(0.5) * p_value;
    }
}

// (p_extent * p_value) / 100: multiplied first, integers truncate.
template <typename T>
inline T vek_layoutPercent(T p_extent, T p_value)
{
    return vek_elementDivide(vek_elementMultiply(p_extent, p_value), T(100));
}

// Element k of p_separators, or 0 when the array is null or shorter.
template <typename T>
inline T vek_layoutSeparator(const vek::Array<T>* p_separators, uint32_t p_index)
{
    if (p_separators == nullptr || p_separators->getSize() <= p_index) {
        return T(0);
    }
    return p_separators->m_data[p_index];
}

// The extent along one axis of the ratio p_a : p_b fitted into the parent
// (p_parentWidth, p_parentHeight): the height decides when the parent is
// relatively wider, else the width. The floating types divide as written
// ((b * P.h) / b); integers take the parent extent there, and a quotient by
// 0 is 0.
template <typename T>
inline T vek_fitLayoutRatio(T p_a, T p_b, T p_parentWidth, T p_parentHeight, bool_t p_vertical)
{
    if (vek_elementMultiply(p_parentWidth, p_b) > vek_elementMultiply(p_a, p_parentHeight)) {
        if (!p_vertical) {
            return vek_elementDivide(vek_elementMultiply(p_a, p_parentHeight), p_b);
        }
        if constexpr (std::is_integral_v<T>) {
            return p_parentHeight;
        } else {
            return (p_b * p_parentHeight) / p_b;
        }
    }
    if (p_vertical) {
        return vek_elementDivide(vek_elementMultiply(p_b, p_parentWidth), p_a);
    }
    if constexpr (std::is_integral_v<T>) {
        return p_parentWidth;
    } else {
        return (p_parentWidth * p_a) / p_a;
    }
}

// The extent of p_axis from p_anchor into p_out (the height anchors share
// the width's codes), p_isEdge set for the kinds that give the far edge. The
// ratio kinds use both axes (p_horizontal, p_vertical) alike and take the
// extent p_isVertical names. False, p_out untouched, for an unknown anchor.
template <typename T>
inline bool_t vek_solveLayoutExtent(T& p_out, bool_t& p_isEdge, uint8_t p_anchor, const vek::RectLayoutAxis<T>& p_axis,
                                    const vek::RectLayoutAxis<T>& p_horizontal,
                                    const vek::RectLayoutAxis<T>& p_vertical, bool_t p_isVertical,
                                    double p_displayScaling)
{
    const T nominal = p_axis.m_extent;
    const T parentWidth = p_horizontal.m_parentExtent;
    const T parentHeight = p_vertical.m_parentExtent;
    const T contentWidth = p_horizontal.m_content;
    const T contentHeight = p_vertical.m_content;
    p_isEdge = 0;
    switch (p_anchor) {
    case vek::VEK_SIZE_WIDTH_ANCHOR_WIDTH:
    case vek::VEK_SIZE_WIDTH_ANCHOR_WIDTH_NEWLINE:  // wraps at the end
        p_out = nominal;
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH:
        p_out = vek_elementAdd(p_axis.m_parentExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH_PERCENT:
        p_out = vek_layoutPercent(p_axis.m_parentExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_RATIO:
        p_out = vek_fitLayoutRatio(p_horizontal.m_extent, p_vertical.m_extent, parentWidth, parentHeight, p_isVertical);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT:
        p_out = vek_fitLayoutRatio(contentWidth, contentHeight, parentWidth, parentHeight, p_isVertical);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT_UPPER_LIMIT:
        p_out = contentWidth <= parentWidth && contentHeight <= parentHeight
                    ? p_axis.m_content
                    : vek_fitLayoutRatio(contentWidth, contentHeight, parentWidth, parentHeight, p_isVertical);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT_LOWER_LIMIT:
        p_out = contentWidth < parentWidth && contentHeight < parentHeight
                    ? vek_fitLayoutRatio(contentWidth, contentHeight, parentWidth, parentHeight, p_isVertical)
                    : p_axis.m_content;
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_LEFT:
        p_isEdge = 1;
        p_out = nominal;
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_RIGHT:
        p_isEdge = 1;
        p_out = vek_elementAdd(p_axis.m_parentExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_CENTER:
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_layoutHalf(p_axis.m_parentExtent), nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PREV_LEFT:
        p_isEdge = 1;
        p_out = vek_elementAdd(p_axis.m_previousPosition, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PREV_RIGHT:
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_previousPosition, p_axis.m_previousExtent), nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PREV_CENTER:
        p_isEdge = 1;
        p_out =
            vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_previousExtent), p_axis.m_previousPosition), nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PREV_WIDTH:
        p_out = vek_elementAdd(p_axis.m_previousExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PREV_WIDTH_PERCENT:
        p_out = vek_layoutPercent(p_axis.m_previousExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_NEXT_LEFT:
        p_isEdge = 1;
        p_out = vek_elementAdd(p_axis.m_nextPosition, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_NEXT_RIGHT:
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_nextPosition, p_axis.m_nextExtent), nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_NEXT_CENTER:
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_nextExtent), p_axis.m_nextPosition), nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_NEXT_WIDTH:
        p_out = vek_elementAdd(p_axis.m_nextExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_NEXT_WIDTH_PERCENT:
        p_out = vek_layoutPercent(p_axis.m_nextExtent, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH:
        p_out = vek_elementAdd(p_axis.m_content, nominal);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH_NO_DS:  // quotient in double, saturated into T
        p_out = vek_elementAdd(vek_convertDoubleToElement<T>(static_cast<double>(p_axis.m_content) / p_displayScaling),
                               nominal);
        return 1;
    default:
        if (vek_isSeparatorAnchor(p_anchor)) {
            p_isEdge = 1;
            p_out = vek_elementAdd(vek_layoutSeparator(p_axis.m_separators, p_anchor - 128u), nominal);
            return 1;
        }
        return 0;
    }
}

// The position of p_axis from p_anchor into p_out (y shares the x codes),
// with p_solvedExtent the extent as its anchor gave it (the far edge for an
// edge kind). The kinds placed late (14, 15) give 0 here. False, p_out
// untouched, for an unknown anchor.
template <typename T>
inline bool_t vek_solveLayoutPosition(T& p_out, uint8_t p_anchor, const vek::RectLayoutAxis<T>& p_axis,
                                      T p_solvedExtent)
{
    const T nominal = p_axis.m_position;
    switch (p_anchor) {
    case vek::VEK_POSITION_X_ANCHOR_LEFT:
        p_out = nominal;
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_RIGHT:
        p_out = vek_elementAdd(p_axis.m_parentExtent, nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_CENTER:
        p_out = vek_elementAdd(vek_layoutHalf(p_axis.m_parentExtent), nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT:
        p_out = vek_layoutPercent(p_axis.m_parentExtent, nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_ABSOLUTE:
        p_out = vek_elementAdd(p_axis.m_parentPosition, nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PREV_LEFT:
        p_out = vek_elementAdd(p_axis.m_previousPosition, nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PREV_RIGHT:
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_previousPosition, p_axis.m_previousExtent), nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PREV_CENTER:
        p_out =
            vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_previousExtent), p_axis.m_previousPosition), nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PREV_LEFT_PLUS_WIDTH_PERCENT:
        p_out = vek_elementAdd(vek_layoutPercent(p_axis.m_previousExtent, nominal), p_axis.m_previousPosition);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_NEXT_LEFT:
        p_out = vek_elementAdd(p_axis.m_nextPosition, nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_NEXT_RIGHT:
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_nextPosition, p_axis.m_nextExtent), nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_NEXT_CENTER:
        p_out = vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_nextExtent), p_axis.m_nextPosition), nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_NEXT_LEFT_PLUS_WIDTH_PERCENT:
        p_out = vek_elementAdd(vek_layoutPercent(p_axis.m_nextExtent, nominal), p_axis.m_nextPosition);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_RIGHT_MINUS_WIDTH:
        p_out = vek_elementAdd(vek_elementSubtract(p_axis.m_parentExtent, p_solvedExtent), nominal);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT_MINUS_WIDTH:    // placed late
    case vek::VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT_WITHOUT_WIDTH:  // placed late
        p_out = T(0);
        return 1;
    default:
        if (vek_isSeparatorAnchor(p_anchor)) {
            p_out = vek_elementAdd(vek_layoutSeparator(p_axis.m_separators, p_anchor - 128u), nominal);
            return 1;
        }
        return 0;
    }
}

// Spacing on one axis: the near edge moves in by half the spacing (to the
// whole spacing at the parent's border), the far edge likewise; the extent
// follows.
template <typename T>
inline void vek_spaceLayoutAxis(T& p_position, T& p_extent, T p_parentExtent, T p_spacing, T p_half)
{
    const T far = vek_elementAdd(p_position, p_extent);
    const T position = vek_elementSubtract(p_position, p_half) < T(0) ? p_spacing : vek_elementAdd(p_position, p_half);
    const T newFar = vek_elementAdd(far, p_half) > p_parentExtent ? vek_elementSubtract(p_parentExtent, p_spacing)
                                                                  : vek_elementSubtract(far, p_half);
    p_position = position;
    p_extent = vek_elementSubtract(newFar, position);
}

// Limits: below the minimum to the minimum, else above the maximum to the
// maximum.
template <typename T>
inline T vek_limitLayoutExtent(T p_extent, T p_minimum, T p_maximum)
{
    if (p_extent < p_minimum) {
        return p_minimum;
    }
    if (p_extent > p_maximum) {
        return p_maximum;
    }
    return p_extent;
}

// Late placement on one axis: the position kinds 14 ((P * X) / 100 - extent)
// and 15 (((P - extent) + 1) * X / 100).
template <typename T>
inline void vek_placeLayoutLate(T& p_position, uint8_t p_anchor, T p_nominal, T p_parentExtent, T p_extent)
{
    if (p_anchor == vek::VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT_MINUS_WIDTH) {
        p_position = vek_elementSubtract(vek_layoutPercent(p_parentExtent, p_nominal), p_extent);
    } else if (p_anchor == vek::VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT_WITHOUT_WIDTH) {
        p_position = vek_layoutPercent(vek_elementAdd(vek_elementSubtract(p_parentExtent, p_extent), T(1)), p_nominal);
    }
}

// ExtRect::solveRect, in this order: the width, height, x and y from their
// anchors (an unknown one is logged and ends the solve, with the fields
// before it written), far edges turned into extents, the spacing, the
// limits, the late positions and the newline wrap. p_signature signs the
// warning. Every input is read before p_solved is written, so p_solved may
// be one of the input rectangles.
template <typename T>
inline bool_t vek_solveExtRect(const vek::ExtRect<T>& p_rect, vek::Rect<T>& p_solved, const vek::Rect<T>& p_parent,
                               const vek::Rect<T>& p_previous, const vek::Rect<T>& p_next,
                               const vek::RectSize<T>& p_contentSize, double p_displayScaling,
                               const vek::Array<T>* p_hSeparators, const vek::Array<T>* p_vSeparators, T p_spacing,
                               const char* p_signature)
{
    // Packed members: copied into locals once.
    const uint8_t xAnchor = p_rect.xAnchor;
    const uint8_t yAnchor = p_rect.yAnchor;
    const uint8_t widthAnchor = p_rect.widthAnchor;
    const uint8_t heightAnchor = p_rect.heightAnchor;
    const vek::RectLayoutAxis<T> horizontal = {
        p_rect.x,         p_rect.width, p_parent.x,   p_parent.width,      p_previous.x,
        p_previous.width, p_next.x,     p_next.width, p_contentSize.width, p_vSeparators};
    const vek::RectLayoutAxis<T> vertical = {
        p_rect.y,          p_rect.height, p_parent.y,    p_parent.height,      p_previous.y,
        p_previous.height, p_next.y,      p_next.height, p_contentSize.height, p_hSeparators};

    T width = T(0);
    T height = T(0);
    T x = T(0);
    T y = T(0);
    bool_t widthIsEdge = 0;
    bool_t heightIsEdge = 0;
    if (!vek_solveLayoutExtent(width, widthIsEdge, widthAnchor, horizontal, horizontal, vertical, 0,
                               p_displayScaling)) {
        vek_logUnknownRectAnchor(p_signature, vek::VEK_RECT_SOLVER_WIDTH, widthAnchor);
        return 0;
    }
    if (!vek_solveLayoutExtent(height, heightIsEdge, heightAnchor, vertical, horizontal, vertical, 1,
                               p_displayScaling)) {
        p_solved.width = width;
        vek_logUnknownRectAnchor(p_signature, vek::VEK_RECT_SOLVER_HEIGHT, heightAnchor);
        return 0;
    }
    if (!vek_solveLayoutPosition(x, xAnchor, horizontal, width)) {
        p_solved.width = width;
        p_solved.height = height;
        vek_logUnknownRectAnchor(p_signature, vek::VEK_RECT_SOLVER_X, xAnchor);
        return 0;
    }
    if (!vek_solveLayoutPosition(y, yAnchor, vertical, height)) {
        p_solved.width = width;
        p_solved.height = height;
        p_solved.x = x;
        vek_logUnknownRectAnchor(p_signature, vek::VEK_RECT_SOLVER_Y, yAnchor);
        return 0;
    }

    // Edge kinds gave the far edge.
    if (widthIsEdge) {
        width = vek_elementSubtract(width, x);
    }
    if (heightIsEdge) {
        height = vek_elementSubtract(height, y);
    }

    if (p_spacing > T(0)) {
        T half;
        if constexpr (std::is_integral_v<T>) {
            half = static_cast<T>(p_spacing >> 1);
        } else {
            half = p_spacing * T(0.5);
        }
        vek_spaceLayoutAxis(x, width, horizontal.m_parentExtent, p_spacing, half);
        vek_spaceLayoutAxis(y, height, vertical.m_parentExtent, p_spacing, half);
    }

    width = vek_limitLayoutExtent(width, T(p_rect.minWidth), T(p_rect.maxWidth));
    height = vek_limitLayoutExtent(height, T(p_rect.minHeight), T(p_rect.maxHeight));

    vek_placeLayoutLate(x, xAnchor, horizontal.m_position, horizontal.m_parentExtent, width);
    vek_placeLayoutLate(y, yAnchor, vertical.m_position, vertical.m_parentExtent, height);

    // WIDTH_NEWLINE past the parent's right edge: back to the left, one
    // nominal height down (up when the nominal y is not positive).
    if (widthAnchor == vek::VEK_SIZE_WIDTH_ANCHOR_WIDTH_NEWLINE &&
        vek_elementAdd(x, width) > horizontal.m_parentExtent) {
        x = T(0);
        y = vertical.m_position > T(0) ? vek_elementAdd(y, vertical.m_extent)
                                       : vek_elementSubtract(y, vertical.m_extent);
    }

    p_solved.x = x;
    p_solved.y = y;
    p_solved.width = width;
    p_solved.height = height;
    return 1;
}

#endif
