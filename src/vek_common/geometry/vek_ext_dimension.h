// Anchored extents over float or double: a number and how it is measured
// (fixed, a percentage of the parent, up to a neighbour, a fit ...). They
// only carry the anchor; the rectangle layout solver reads it.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_DIMENSION_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_DIMENSION_H

#include "vek_common/geometry/vek_ext_scalar_members.h"

VEK_EXT_SCALAR_TYPE_NAME(ExtDimensionWidth)
VEK_EXT_SCALAR_TYPE_NAME(ExtDimensionHeight)
VEK_EXT_SCALAR_TYPE_NAME(ExtDimensionDepth)

namespace vek {

template <typename T>
class __attribute__((packed)) ExtDimensionWidth {
    static_assert(kIsFloatingElementType<T>, "ExtDimensionWidth exists for float and double");

public:
    T width;
    uint8_t widthAnchor;  // SizeWidthAnchorEnum

    VEK_EXT_SCALAR_MEMBERS(ExtDimensionWidth, width, widthAnchor, vek_convertSizeWidthAnchorEnum)
};

template <typename T>
class __attribute__((packed)) ExtDimensionHeight {
    static_assert(kIsFloatingElementType<T>, "ExtDimensionHeight exists for float and double");

public:
    T height;
    uint8_t heightAnchor;  // SizeHeightAnchorEnum

    VEK_EXT_SCALAR_MEMBERS(ExtDimensionHeight, height, heightAnchor, vek_convertSizeHeightAnchorEnum)
};

template <typename T>
class __attribute__((packed)) ExtDimensionDepth {
    static_assert(kIsFloatingElementType<T>, "ExtDimensionDepth exists for float and double");

public:
    T depth;
    uint8_t depthAnchor;  // SizeDepthAnchorEnum

    VEK_EXT_SCALAR_MEMBERS(ExtDimensionDepth, depth, depthAnchor, vek_convertSizeDepthAnchorEnum)
};

}  // namespace vek

#endif
