// Anchored coordinates over float or double: a number and how it is measured
// against a parent (from its near edge, far edge, centre, as a percentage of
// its extent, from its origin, from a neighbour, from a separator). X and Y
// solve the parent-relative anchors themselves; Z only carries its anchor.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_POSITION_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_POSITION_H

#include "vek_common/geometry/vek_ext_scalar_members.h"
#include "vek_common/geometry/vek_rect.h"

VEK_EXT_SCALAR_TYPE_NAME(ExtPositionX)
VEK_EXT_SCALAR_TYPE_NAME(ExtPositionY)
VEK_EXT_SCALAR_TYPE_NAME(ExtPositionZ)

// One coordinate v against a parent of extent p_extent at p_origin: anchors
// 0 (near edge) v, 1 (far edge) P + v, 2 (centre) 0.5 * P + v, 3 (percent)
// (P * v) / 100, 4 (absolute) O + v. False, p_out untouched, for any other.
template <typename T>
inline bool_t vek_solveExtPosition(T& p_out, T p_value, uint8_t p_anchor, T p_extent, T p_origin)
{
    switch (p_anchor) {
    case 0:
        p_out = p_value;
        return 1;
    case 1:
        p_out = p_extent + p_value;
        return 1;
    case 2:
        p_out = T(0.5) * p_extent + p_value;
        return 1;
    case 3:
        p_out = (p_extent * p_value) / T(100);
        return 1;
    case 4:
        p_out = p_origin + p_value;
        return 1;
    default:
        return 0;
    }
}

namespace vek {

template <typename T>
class __attribute__((packed)) ExtPositionX {
    static_assert(kIsFloatingElementType<T>, "ExtPositionX exists for float and double");

public:
    T x;
    uint8_t xAnchor;  // PositionXAnchorEnum

    // x against p_parent's width and x (anchors 0 to 4); false, p_out
    // untouched, for any other anchor.
    bool_t solvePosition(T& p_out, const Rect<T>& p_parent) const
    {
        return vek_solveExtPosition(p_out, x, xAnchor, p_parent.width, p_parent.x);
    }

    VEK_EXT_SCALAR_MEMBERS(ExtPositionX, x, xAnchor, vek_convertPositionXAnchorEnum)
};

template <typename T>
class __attribute__((packed)) ExtPositionY {
    static_assert(kIsFloatingElementType<T>, "ExtPositionY exists for float and double");

public:
    T y;
    uint8_t yAnchor;  // PositionYAnchorEnum

    // y against p_parent's height and y (anchors 0 to 4); false, p_out
    // untouched, for any other anchor.
    bool_t solvePosition(T& p_out, const Rect<T>& p_parent) const
    {
        return vek_solveExtPosition(p_out, y, yAnchor, p_parent.height, p_parent.y);
    }

    VEK_EXT_SCALAR_MEMBERS(ExtPositionY, y, yAnchor, vek_convertPositionYAnchorEnum)
};

template <typename T>
class __attribute__((packed)) ExtPositionZ {
    static_assert(kIsFloatingElementType<T>, "ExtPositionZ exists for float and double");

public:
    T z;
    uint8_t zAnchor;  // PositionZAnchorEnum

    VEK_EXT_SCALAR_MEMBERS(ExtPositionZ, z, zAnchor, vek_convertPositionZAnchorEnum)
};

}  // namespace vek

#endif
