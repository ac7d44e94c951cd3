// The variable type codes (35 to 70) of the anchored positions and
// dimensions, vectors, sizes, rectangles and boxes. The pointer argument only
// selects the overload and is never read; callers pass a null pointer of the
// wanted type. Only the instances listed here have a code.
#ifndef VEK_COMMON_GEOMETRY_VEK_GEOMETRY_VARIABLE_TYPES_H
#define VEK_COMMON_GEOMETRY_VEK_GEOMETRY_VARIABLE_TYPES_H

#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

namespace vek {
template <typename T>
class ExtPositionX;
template <typename T>
class ExtPositionY;
template <typename T>
class ExtPositionZ;
template <typename T>
class ExtDimensionWidth;
template <typename T>
class ExtDimensionHeight;
template <typename T>
class ExtDimensionDepth;
template <typename T>
class ExtVector2;
template <typename T>
class ExtVector3;
template <typename T>
class RectSize;
template <typename T>
class Rect;
template <typename T>
class BoxSize;
template <typename T>
class Box;
template <typename T>
class ExtRect;
template <typename T>
class ExtBox;
}  // namespace vek

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtPositionX<float>*)
{
    return vek::VEK_VARIABLE_EXT_POSITION_X_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtPositionX<double>*)
{
    return vek::VEK_VARIABLE_EXT_POSITION_X_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtPositionY<float>*)
{
    return vek::VEK_VARIABLE_EXT_POSITION_Y_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtPositionY<double>*)
{
    return vek::VEK_VARIABLE_EXT_POSITION_Y_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtPositionZ<float>*)
{
    return vek::VEK_VARIABLE_EXT_POSITION_Z_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtPositionZ<double>*)
{
    return vek::VEK_VARIABLE_EXT_POSITION_Z_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtDimensionWidth<float>*)
{
    return vek::VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtDimensionWidth<double>*)
{
    return vek::VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtDimensionHeight<float>*)
{
    return vek::VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtDimensionHeight<double>*)
{
    return vek::VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtDimensionDepth<float>*)
{
    return vek::VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtDimensionDepth<double>*)
{
    return vek::VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtVector2<int32_t>*)
{
    return vek::VEK_VARIABLE_EXT_VECTOR2_INT32;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtVector2<int64_t>*)
{
    return vek::VEK_VARIABLE_EXT_VECTOR2_INT64;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtVector2<float>*)
{
    return vek::VEK_VARIABLE_EXT_VECTOR2_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtVector2<double>*)
{
    return vek::VEK_VARIABLE_EXT_VECTOR2_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtVector3<float>*)
{
    return vek::VEK_VARIABLE_EXT_VECTOR3_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtVector3<double>*)
{
    return vek::VEK_VARIABLE_EXT_VECTOR3_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::RectSize<int32_t>*)
{
    return vek::VEK_VARIABLE_RECT_SIZE_INT32;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::RectSize<int64_t>*)
{
    return vek::VEK_VARIABLE_RECT_SIZE_INT64;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::RectSize<float>*)
{
    return vek::VEK_VARIABLE_RECT_SIZE_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::RectSize<double>*)
{
    return vek::VEK_VARIABLE_RECT_SIZE_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Rect<int32_t>*)
{
    return vek::VEK_VARIABLE_RECT_INT32;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Rect<int64_t>*)
{
    return vek::VEK_VARIABLE_RECT_INT64;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Rect<float>*)
{
    return vek::VEK_VARIABLE_RECT_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Rect<double>*)
{
    return vek::VEK_VARIABLE_RECT_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::BoxSize<float>*)
{
    return vek::VEK_VARIABLE_BOX_SIZE_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::BoxSize<double>*)
{
    return vek::VEK_VARIABLE_BOX_SIZE_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Box<float>*)
{
    return vek::VEK_VARIABLE_BOX_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Box<double>*)
{
    return vek::VEK_VARIABLE_BOX_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtRect<int32_t>*)
{
    return vek::VEK_VARIABLE_EXT_RECT_INT32;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtRect<int64_t>*)
{
    return vek::VEK_VARIABLE_EXT_RECT_INT64;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtRect<float>*)
{
    return vek::VEK_VARIABLE_EXT_RECT_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtRect<double>*)
{
    return vek::VEK_VARIABLE_EXT_RECT_DOUBLE;
}

inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtBox<float>*)
{
    return vek::VEK_VARIABLE_EXT_BOX_FLOAT;
}
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ExtBox<double>*)
{
    return vek::VEK_VARIABLE_EXT_BOX_DOUBLE;
}

#endif
