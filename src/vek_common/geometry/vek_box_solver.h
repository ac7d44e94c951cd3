// Layout of an anchored box inside a parent box: extents, then coordinates,
// each from its anchor, far edges turned into extents, then the limits.
// Floating types only; nothing is logged.
#ifndef VEK_COMMON_GEOMETRY_VEK_BOX_SOLVER_H
#define VEK_COMMON_GEOMETRY_VEK_BOX_SOLVER_H

#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_geometry_enums.h"

namespace vek {
template <typename T>
class ExtBox;
}  // namespace vek

// The extents (p_a, p_b, p_c) scaled as large as the parent box allows,
// keeping their proportion: limited by the height, else the depth, else the
// width.
template <typename T>
inline void vek_fitBoxRatio(T p_a, T p_b, T p_c, const vek::Box<T>& p_parent, T& p_width, T& p_height, T& p_depth)
{
    const T pw = p_parent.width;
    const T ph = p_parent.height;
    const T pd = p_parent.depth;
    if (pw * p_b > p_a * ph && p_b * pd > ph * p_c) {
        p_width = (p_a * ph) / p_b;
        p_height = ph;
        p_depth = (ph * p_c) / p_b;
    } else if (pw * p_c > p_a * pd && ph * p_c > p_b * pd) {
        p_width = (p_a * pd) / p_c;
        p_height = (p_b * pd) / p_c;
        p_depth = pd;
    } else {
        p_width = pw;
        p_height = (pw * p_b) / p_a;
        p_depth = (pw * p_c) / p_a;
    }
}

// One extent (the height and depth anchors share the width's codes): the
// nominal one, the parent's plus it ("RIGHT" gives the far edge), a
// percentage of the parent's, or p_fitted for the ratio kinds. False for any
// other anchor.
template <typename T>
inline bool_t vek_solveBoxExtent(T& p_out, uint8_t p_anchor, T p_nominal, T p_parentExtent, T p_fitted)
{
    switch (p_anchor) {
    case vek::VEK_SIZE_WIDTH_ANCHOR_WIDTH:
        p_out = p_nominal;
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH:
    case vek::VEK_SIZE_WIDTH_ANCHOR_RIGHT:
        p_out = p_parentExtent + p_nominal;
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH_PERCENT:
        p_out = (p_parentExtent * p_nominal) / T(100);
        return 1;
    case vek::VEK_SIZE_WIDTH_ANCHOR_RATIO:
    case vek::VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT:
        p_out = p_fitted;
        return 1;
    default:
        return 0;
    }
}

// One coordinate (y and z share the x codes): the nominal one, the parent's
// extent plus it, half the parent's extent plus it, a percentage of the
// parent's extent, or the parent's coordinate plus it. False for any other
// anchor.
template <typename T>
inline bool_t vek_solveBoxPosition(T& p_out, uint8_t p_anchor, T p_nominal, T p_parentPosition, T p_parentExtent)
{
    switch (p_anchor) {
    case vek::VEK_POSITION_X_ANCHOR_LEFT:
        p_out = p_nominal;
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_RIGHT:
        p_out = p_parentExtent + p_nominal;
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_CENTER:
        p_out = T(0.5) * p_parentExtent + p_nominal;
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT:
        p_out = (p_parentExtent * p_nominal) / T(100);
        return 1;
    case vek::VEK_POSITION_X_ANCHOR_ABSOLUTE:
        p_out = p_parentPosition + p_nominal;
        return 1;
    default:
        return 0;
    }
}

// ExtBox::solveBox: false at the first unknown anchor (width, height, depth,
// x, y, z), with the fields solved before it written. Every input is read
// before p_solved is written.
template <typename T>
inline bool_t vek_solveExtBox(const vek::ExtBox<T>& p_box, vek::Box<T>& p_solved, const vek::Box<T>& p_parent)
{
    const vek::Box<T> parent = p_parent;
    const uint8_t widthAnchor = p_box.widthAnchor;
    const uint8_t heightAnchor = p_box.heightAnchor;
    const uint8_t depthAnchor = p_box.depthAnchor;
    const uint8_t xAnchor = p_box.xAnchor;
    const uint8_t yAnchor = p_box.yAnchor;
    const uint8_t zAnchor = p_box.zAnchor;
    const T nominalWidth = p_box.width;
    const T nominalHeight = p_box.height;
    const T nominalDepth = p_box.depth;
    const T nominalX = p_box.x;
    const T nominalY = p_box.y;
    const T nominalZ = p_box.z;
    const T minWidth = p_box.minWidth;
    const T maxWidth = p_box.maxWidth;
    const T minHeight = p_box.minHeight;
    const T maxHeight = p_box.maxHeight;
    const T minDepth = p_box.minDepth;
    const T maxDepth = p_box.maxDepth;

    T fittedWidth = T(0);
    T fittedHeight = T(0);
    T fittedDepth = T(0);
    const auto isFit = [](uint8_t p_anchor) {
        return p_anchor == vek::VEK_SIZE_WIDTH_ANCHOR_RATIO || p_anchor == vek::VEK_SIZE_WIDTH_ANCHOR_RATIO_ASPECT;
    };
    if (isFit(widthAnchor) || isFit(heightAnchor) || isFit(depthAnchor)) {
        vek_fitBoxRatio(nominalWidth, nominalHeight, nominalDepth, parent, fittedWidth, fittedHeight, fittedDepth);
    }

    T width = T(0);
    T height = T(0);
    T depth = T(0);
    T x = T(0);
    T y = T(0);
    T z = T(0);
    if (!vek_solveBoxExtent(width, widthAnchor, nominalWidth, parent.width, fittedWidth)) {
        return 0;
    }
    p_solved.width = width;
    if (!vek_solveBoxExtent(height, heightAnchor, nominalHeight, parent.height, fittedHeight)) {
        return 0;
    }
    p_solved.height = height;
    if (!vek_solveBoxExtent(depth, depthAnchor, nominalDepth, parent.depth, fittedDepth)) {
        return 0;
    }
    p_solved.depth = depth;
    if (!vek_solveBoxPosition(x, xAnchor, nominalX, parent.x, parent.width)) {
        return 0;
    }
    p_solved.x = x;
    if (!vek_solveBoxPosition(y, yAnchor, nominalY, parent.y, parent.height)) {
        return 0;
    }
    p_solved.y = y;
    if (!vek_solveBoxPosition(z, zAnchor, nominalZ, parent.z, parent.depth)) {
        return 0;
    }
    p_solved.z = z;

    if (widthAnchor == vek::VEK_SIZE_WIDTH_ANCHOR_RIGHT) {
        width = width - x;
    }
    if (heightAnchor == vek::VEK_SIZE_WIDTH_ANCHOR_RIGHT) {
        height = height - y;
    }
    if (depthAnchor == vek::VEK_SIZE_WIDTH_ANCHOR_RIGHT) {
        depth = depth - z;
    }
    p_solved.width = width < minWidth ? minWidth : (width > maxWidth ? maxWidth : width);
    p_solved.height = height < minHeight ? minHeight : (height > maxHeight ? maxHeight : height);
    p_solved.depth = depth < minDepth ? minDepth : (depth > maxDepth ? maxDepth : depth);
    return 1;
}

#endif
