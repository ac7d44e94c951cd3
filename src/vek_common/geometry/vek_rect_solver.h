// Layout of an anchored rectangle inside its parent: each of x, y, width and
// height is read as its anchor says against the parent, the neighbours, the
// content size, the separators and the spacing, then the extents are kept
// within the limits. Integer instances wrap on overflow and never trap; the
// floating ones give IEEE results.
#ifndef VEK_COMMON_GEOMETRY_VEK_RECT_SOLVER_H
#define VEK_COMMON_GEOMETRY_VEK_RECT_SOLVER_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"

#include <type_traits>

namespace vek {
template <typename T>
class ExtRect;
}  // namespace vek

// Which anchor a warning of the rectangle solver names.
enum RectSolverAnchorEnum : uint32_t {
    VEK_RECT_SOLVER_WIDTH = 0,
    VEK_RECT_SOLVER_HEIGHT = 1,
    VEK_RECT_SOLVER_X = 2,
    VEK_RECT_SOLVER_Y = 3,
};

// "Unknown width anchor type:<code>" (height, x, y likewise) at WARN on
// module "common", without console echo, signed by p_signature.
[[gnu::cold]] void vek_logUnknownRectAnchor(const char* p_signature, RectSolverAnchorEnum p_which, uint8_t p_code);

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

// One axis of the solve, horizontal or vertical: the rectangle's nominal
// position and extent, the parent's, the neighbours', the content extent and
// the separators across it.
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
    const vek::Array<T>* m_separators;
};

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

// Step 1 or 2: the extent of p_axis from p_anchor into p_out, p_isEdge set
// for the kinds that give the far edge. The ratio kinds 3 to 6 use both axes
// (p_horizontal, p_vertical) alike and take the extent p_isVertical names.
// False, p_out untouched, for an unknown anchor.
template <typename T>
inline bool_t vek_solveLayoutExtent(T& p_out, bool_t& p_isEdge, uint8_t p_anchor, const RectLayoutAxis<T>& p_axis,
                                    const RectLayoutAxis<T>& p_horizontal, const RectLayoutAxis<T>& p_vertical,
                                    bool_t p_isVertical, double p_displayScaling)
{
    const T nominal = p_axis.m_extent;
    const T parentWidth = p_horizontal.m_parentExtent;
    const T parentHeight = p_vertical.m_parentExtent;
    const T contentWidth = p_horizontal.m_content;
    const T contentHeight = p_vertical.m_content;
    p_isEdge = 0;
    switch (p_anchor) {
    case 0:   // WIDTH
    case 20:  // WIDTH_NEWLINE (wraps later)
        p_out = nominal;
        return 1;
    case 1:  // PARENT_WIDTH
        p_out = vek_elementAdd(p_axis.m_parentExtent, nominal);
        return 1;
    case 2:  // PARENT_WIDTH_PERCENT
        p_out = vek_layoutPercent(p_axis.m_parentExtent, nominal);
        return 1;
    case 3:  // RATIO
        p_out = vek_fitLayoutRatio(p_horizontal.m_extent, p_vertical.m_extent, parentWidth, parentHeight,
                                   p_isVertical);
        return 1;
    case 4:  // RATIO_ASPECT
        p_out = vek_fitLayoutRatio(contentWidth, contentHeight, parentWidth, parentHeight, p_isVertical);
        return 1;
    case 5:  // RATIO_ASPECT_UPPER_LIMIT
        p_out = contentWidth <= parentWidth && contentHeight <= parentHeight
                    ? p_axis.m_content
                    : vek_fitLayoutRatio(contentWidth, contentHeight, parentWidth, parentHeight, p_isVertical);
        return 1;
    case 6:  // RATIO_ASPECT_LOWER_LIMIT
        p_out = contentWidth < parentWidth && contentHeight < parentHeight
                    ? vek_fitLayoutRatio(contentWidth, contentHeight, parentWidth, parentHeight, p_isVertical)
                    : p_axis.m_content;
        return 1;
    case 7:  // LEFT
        p_isEdge = 1;
        p_out = nominal;
        return 1;
    case 8:  // RIGHT
        p_isEdge = 1;
        p_out = vek_elementAdd(p_axis.m_parentExtent, nominal);
        return 1;
    case 9:  // CENTER
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_layoutHalf(p_axis.m_parentExtent), nominal);
        return 1;
    case 10:  // PREV_LEFT
        p_isEdge = 1;
        p_out = vek_elementAdd(p_axis.m_previousPosition, nominal);
        return 1;
    case 11:  // PREV_RIGHT
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_previousPosition, p_axis.m_previousExtent), nominal);
        return 1;
    case 12:  // PREV_CENTER
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_previousExtent), p_axis.m_previousPosition),
                               nominal);
        return 1;
    case 13:  // PREV_WIDTH
        p_out = vek_elementAdd(p_axis.m_previousExtent, nominal);
        return 1;
    case 14:  // PREV_WIDTH_PERCENT
        p_out = vek_layoutPercent(p_axis.m_previousExtent, nominal);
        return 1;
    case 15:  // NEXT_LEFT
        p_isEdge = 1;
        p_out = vek_elementAdd(p_axis.m_nextPosition, nominal);
        return 1;
    case 16:  // NEXT_RIGHT
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_nextPosition, p_axis.m_nextExtent), nominal);
        return 1;
    case 17:  // NEXT_CENTER
        p_isEdge = 1;
        p_out = vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_nextExtent), p_axis.m_nextPosition), nominal);
        return 1;
    case 18:  // NEXT_WIDTH
        p_out = vek_elementAdd(p_axis.m_nextExtent, nominal);
        return 1;
    case 19:  // NEXT_WIDTH_PERCENT
        p_out = vek_layoutPercent(p_axis.m_nextExtent, nominal);
        return 1;
    case 21:  // CONTENT_WIDTH
        p_out = vek_elementAdd(p_axis.m_content, nominal);
        return 1;
    case 22:  // CONTENT_WIDTH_NO_DS: the quotient in double, saturated into T
        p_out = vek_elementAdd(
            vek_convertDoubleToElement<T>(static_cast<double>(p_axis.m_content) / p_displayScaling), nominal);
        return 1;
    default:
        if (p_anchor >= 128 && p_anchor < 144) {  // separators 1 to 16
            p_isEdge = 1;
            p_out = vek_elementAdd(vek_layoutSeparator(p_axis.m_separators, p_anchor - 128u), nominal);
            return 1;
        }
        return 0;
    }
}

// Step 3 or 4: the position of p_axis from p_anchor into p_out, with
// p_solvedExtent the extent as step 1 or 2 left it. The kinds placed late
// (14, 15) give 0 here. False, p_out untouched, for an unknown anchor.
template <typename T>
inline bool_t vek_solveLayoutPosition(T& p_out, uint8_t p_anchor, const RectLayoutAxis<T>& p_axis, T p_solvedExtent)
{
    const T nominal = p_axis.m_position;
    switch (p_anchor) {
    case 0:  // LEFT
        p_out = nominal;
        return 1;
    case 1:  // RIGHT
        p_out = vek_elementAdd(p_axis.m_parentExtent, nominal);
        return 1;
    case 2:  // CENTER
        p_out = vek_elementAdd(vek_layoutHalf(p_axis.m_parentExtent), nominal);
        return 1;
    case 3:  // PARENT_WIDTH_PERCENT
        p_out = vek_layoutPercent(p_axis.m_parentExtent, nominal);
        return 1;
    case 4:  // ABSOLUTE
        p_out = vek_elementAdd(p_axis.m_parentPosition, nominal);
        return 1;
    case 5:  // PREV_LEFT
        p_out = vek_elementAdd(p_axis.m_previousPosition, nominal);
        return 1;
    case 6:  // PREV_RIGHT
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_previousPosition, p_axis.m_previousExtent), nominal);
        return 1;
    case 7:  // PREV_CENTER
        p_out = vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_previousExtent), p_axis.m_previousPosition),
                               nominal);
        return 1;
    case 8:  // PREV_LEFT_PLUS_WIDTH_PERCENT
        p_out = vek_elementAdd(vek_layoutPercent(p_axis.m_previousExtent, nominal), p_axis.m_previousPosition);
        return 1;
    case 9:  // NEXT_LEFT
        p_out = vek_elementAdd(p_axis.m_nextPosition, nominal);
        return 1;
    case 10:  // NEXT_RIGHT
        p_out = vek_elementAdd(vek_elementAdd(p_axis.m_nextPosition, p_axis.m_nextExtent), nominal);
        return 1;
    case 11:  // NEXT_CENTER
        p_out = vek_elementAdd(vek_elementAdd(vek_layoutHalf(p_axis.m_nextExtent), p_axis.m_nextPosition), nominal);
        return 1;
    case 12:  // NEXT_LEFT_PLUS_WIDTH_PERCENT
        p_out = vek_elementAdd(vek_layoutPercent(p_axis.m_nextExtent, nominal), p_axis.m_nextPosition);
        return 1;
    case 13:  // RIGHT_MINUS_WIDTH
        p_out = vek_elementAdd(vek_elementSubtract(p_axis.m_parentExtent, p_solvedExtent), nominal);
        return 1;
    case 14:  // PARENT_WIDTH_PERCENT_MINUS_WIDTH (step 8)
    case 15:  // PARENT_WIDTH_PERCENT_WITHOUT_WIDTH (step 8)
        p_out = T(0);
        return 1;
    default:
        if (p_anchor >= 128 && p_anchor < 144) {  // separators 1 to 16
            p_out = vek_elementAdd(vek_layoutSeparator(p_axis.m_separators, p_anchor - 128u), nominal);
            return 1;
        }
        return 0;
    }
}

// Step 6 on one axis: the near edge moves in by half the spacing (to the
// whole spacing at the parent's border), the far edge likewise; the extent
// follows.
template <typename T>
inline void vek_spaceLayoutAxis(T& p_position, T& p_extent, T p_parentExtent, T p_spacing, T p_half)
{
    const T far = vek_elementAdd(p_position, p_extent);
    const T position =
        vek_elementSubtract(p_position, p_half) < T(0) ? p_spacing : vek_elementAdd(p_position, p_half);
    const T newFar = vek_elementAdd(far, p_half) > p_parentExtent ? vek_elementSubtract(p_parentExtent, p_spacing)
                                                                   : vek_elementSubtract(far, p_half);
    p_position = position;
    p_extent = vek_elementSubtract(newFar, position);
}

// Step 7: below the minimum to the minimum, else above the maximum to the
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

// Step 8 on one axis: the late position kinds 14 ((P * X) / 100 - extent)
// and 15 (((P - extent) + 1) * X / 100).
template <typename T>
inline void vek_placeLayoutLate(T& p_position, uint8_t p_anchor, T p_nominal, T p_parentExtent, T p_extent)
{
    if (p_anchor == 14) {
        p_position = vek_elementSubtract(vek_layoutPercent(p_parentExtent, p_nominal), p_extent);
    } else if (p_anchor == 15) {
        p_position = vek_layoutPercent(vek_elementAdd(vek_elementSubtract(p_parentExtent, p_extent), T(1)), p_nominal);
    }
}

// The ten steps of ExtRect::solveRect; p_signature signs the warning of an
// unknown anchor. Every input is read before solved is written, so solved
// may be one of the input rectangles.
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
    const RectLayoutAxis<T> horizontal = {p_rect.x,         p_rect.width,      p_parent.x,
                                          p_parent.width,   p_previous.x,      p_previous.width,
                                          p_next.x,         p_next.width,      p_contentSize.width,
                                          p_vSeparators};
    const RectLayoutAxis<T> vertical = {p_rect.y,          p_rect.height,      p_parent.y,
                                        p_parent.height,   p_previous.y,       p_previous.height,
                                        p_next.y,          p_next.height,      p_contentSize.height,
                                        p_hSeparators};

    T width = T(0);
    T height = T(0);
    T x = T(0);
    T y = T(0);
    bool_t widthIsEdge = 0;
    bool_t heightIsEdge = 0;
    if (!vek_solveLayoutExtent(width, widthIsEdge, widthAnchor, horizontal, horizontal, vertical, 0,
                               p_displayScaling)) {
        vek_logUnknownRectAnchor(p_signature, VEK_RECT_SOLVER_WIDTH, widthAnchor);
        return 0;
    }
    if (!vek_solveLayoutExtent(height, heightIsEdge, heightAnchor, vertical, horizontal, vertical, 1,
                               p_displayScaling)) {
        p_solved.width = width;
        vek_logUnknownRectAnchor(p_signature, VEK_RECT_SOLVER_HEIGHT, heightAnchor);
        return 0;
    }
    if (!vek_solveLayoutPosition(x, xAnchor, horizontal, width)) {
        p_solved.width = width;
        p_solved.height = height;
        vek_logUnknownRectAnchor(p_signature, VEK_RECT_SOLVER_X, xAnchor);
        return 0;
    }
    if (!vek_solveLayoutPosition(y, yAnchor, vertical, height)) {
        p_solved.width = width;
        p_solved.height = height;
        p_solved.x = x;
        vek_logUnknownRectAnchor(p_signature, VEK_RECT_SOLVER_Y, yAnchor);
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
    if (widthAnchor == 20 && vek_elementAdd(x, width) > horizontal.m_parentExtent) {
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
