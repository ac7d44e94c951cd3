// The value types of the typed setAspectVariableValue overloads that element
// aspects, view items, view columns and instance elements declare, in their
// order, as X(argument type, creation suffix) entries: the overload for a
// value of the argument type wraps it with vek_createVariableValue<suffix>.
// Numbers, the string reference and the two object pointers come by value,
// every composite value by constant reference. The two object overloads
// differ in the new value's sharing flag: the constant one clears it (the
// variable takes a clone), the other keeps it (the variable shares the
// object). There are no overloads for the rectangle and box sizes. bool_t
// is uint8_t, so the Bool entry takes a C++ bool: as overloads, the two
// entries would otherwise be one signature.
#ifndef VEK_COMMON_PROJECT_VEK_ASPECT_VALUE_TYPES_H
#define VEK_COMMON_PROJECT_VEK_ASPECT_VALUE_TYPES_H

#define VEK_ASPECT_VALUE_TYPES(X)                            \
    X(bool, Bool)                                            \
    X(uint8_t, UInt8)                                        \
    X(int8_t, Int8)                                          \
    X(uint16_t, UInt16)                                      \
    X(int16_t, Int16)                                        \
    X(uint32_t, UInt32)                                      \
    X(int32_t, Int32)                                        \
    X(uint64_t, UInt64)                                      \
    X(int64_t, Int64)                                        \
    X(float, Float)                                          \
    X(double, Double)                                        \
    X(const String&, String)                                 \
    X(const Vector2<int32_t>&, Vector2Int32)                 \
    X(const Vector2<int64_t>&, Vector2Int64)                 \
    X(const Vector2<float>&, Vector2Float)                   \
    X(const Vector3<float>&, Vector3Float)                   \
    X(const Vector4<float>&, Vector4Float)                   \
    X(const Vector2<double>&, Vector2Double)                 \
    X(const Vector3<double>&, Vector3Double)                 \
    X(const Vector4<double>&, Vector4Double)                 \
    X(const Matrix3x3<float>&, Matrix3x3Float)               \
    X(const Matrix4x4<float>&, Matrix4x4Float)               \
    X(const Matrix3x3<double>&, Matrix3x3Double)             \
    X(const Matrix4x4<double>&, Matrix4x4Double)             \
    X(const ExtPositionX<float>&, ExtPositionXFloat)         \
    X(const ExtPositionX<double>&, ExtPositionXDouble)       \
    X(const ExtPositionY<float>&, ExtPositionYFloat)         \
    X(const ExtPositionY<double>&, ExtPositionYDouble)       \
    X(const ExtPositionZ<float>&, ExtPositionZFloat)         \
    X(const ExtPositionZ<double>&, ExtPositionZDouble)       \
    X(const ExtDimensionWidth<float>&, ExtDimensionWidthFloat) \
    X(const ExtDimensionWidth<double>&, ExtDimensionWidthDouble) \
    X(const ExtDimensionHeight<float>&, ExtDimensionHeightFloat) \
    X(const ExtDimensionHeight<double>&, ExtDimensionHeightDouble) \
    X(const ExtDimensionDepth<float>&, ExtDimensionDepthFloat) \
    X(const ExtDimensionDepth<double>&, ExtDimensionDepthDouble) \
    X(const ExtVector2<int32_t>&, ExtVector2Int32)           \
    X(const ExtVector2<int64_t>&, ExtVector2Int64)           \
    X(const ExtVector2<float>&, ExtVector2Float)             \
    X(const ExtVector3<float>&, ExtVector3Float)             \
    X(const ExtVector2<double>&, ExtVector2Double)           \
    X(const ExtVector3<double>&, ExtVector3Double)           \
    X(const Rect<int32_t>&, RectInt32)                       \
    X(const Rect<int64_t>&, RectInt64)                       \
    X(const Rect<float>&, RectFloat)                         \
    X(const Rect<double>&, RectDouble)                       \
    X(const Box<float>&, BoxFloat)                           \
    X(const Box<double>&, BoxDouble)                         \
    X(const ExtRect<int32_t>&, ExtRectInt32)                 \
    X(const ExtRect<int64_t>&, ExtRectInt64)                 \
    X(const ExtRect<float>&, ExtRectFloat)                   \
    X(const ExtRect<double>&, ExtRectDouble)                 \
    X(const ExtBox<float>&, ExtBoxFloat)                     \
    X(const ExtBox<double>&, ExtBoxDouble)                   \
    X(const ColorRGB<float>&, ColorRGBFloat)                 \
    X(const ColorRGB<double>&, ColorRGBDouble)               \
    X(const ColorRGBA<float>&, ColorRGBAFloat)               \
    X(const GuiColor&, GuiColor)                             \
    X(const ColorRGBA<double>&, ColorRGBADouble)             \
    X(const GUID_t&, GUID)                                   \
    X(String*, StringRef)                                    \
    X(const IObject*, ObjectRef)                             \
    X(IObject*, ObjectRef)                                   \
    X(const ObjectGUIDReference&, ObjectGUIDReference)

// The typed setters as operation-list entries (vek_operation_lists.h):
// VEK_ASPECT_SETTER_OPERATIONS(X) expands to one X entry per value type,
// through the companion macro X##_ASPECT_SETTER(argument type, suffix) that
// each expander X defines with VEK_ASPECT_SETTER_OPERATION.
#define VEK_ASPECT_SETTER_OPERATION(p_x, p_type) \
    p_x(bool_t, setAspectVariableValue, (const String& p_name, p_type p_value), (p_name, p_value), )
#define VEK_ASPECT_SETTER_OPERATIONS(X) VEK_ASPECT_VALUE_TYPES(X##_ASPECT_SETTER)
#define VEK_DECLARE_PURE_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_DECLARE_PURE_OPERATION, p_type)
#define VEK_DECLARE_OVERRIDE_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_DECLARE_OVERRIDE_OPERATION, p_type)
// In every class that declares the setters: a text literal would otherwise
// choose the bool overload over the String one.
#define VEK_ASPECT_SETTER_TEXT_GUARD bool_t setAspectVariableValue(const String& p_name, const char* p_text) = delete;

#endif
