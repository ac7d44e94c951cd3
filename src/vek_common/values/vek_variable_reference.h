// A typed pointer at one member of a value or object: the member's type code
// and address, and the operations that store a value of another type into it
// with the conversions the member's type allows.
#ifndef VEK_COMMON_VALUES_VEK_VARIABLE_REFERENCE_H
#define VEK_COMMON_VALUES_VEK_VARIABLE_REFERENCE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

namespace vek {

class String;
class IObject;
class VariableReference;
template <typename T>
class Vector2;
template <typename T>
class Vector3;
template <typename T>
class Vector4;
template <typename T>
class Matrix3x3;
template <typename T>
class Matrix4x4;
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
template <typename T>
class ColorRGB;
template <typename T>
class ColorRGBA;
class GuiColor;

}  // namespace vek

// "VariableReference", the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::VariableReference*);

namespace vek {

// The member at the address has the storage of the type code: a byte for
// BOOL (0 or 1), 1 to 8 bytes for the integers (4 for ENUM), IEEE numbers for
// FLOAT and DOUBLE, the value type itself for STRING, the vectors, matrices,
// sizes, rectangles, boxes, anchored values and colours, 16 bytes for GUID,
// and a String* or IObject* slot that holds one reference for
// STRING_REFERENCE and OBJECT_REFERENCE. The anchored values are packed and
// may sit at any address.
//
// The reference neither owns the member nor keeps its holder alive; it must
// not be used once the holder is gone. Whoever resolved it hands it over and
// the receiver deletes it. Nothing is locked: the writer makes sure no other
// thread uses the member meanwhile.
//
// Every changeValue operation returns 1 when the member's type takes the
// value (converted as below) and stores it. Otherwise it logs "Unable to
// convert <source> to type:<display name of the member's type>" and returns
// 0 with the member unchanged. A member that must not be written is handed
// out through a derived reference whose changeValue operations refuse.
class VariableReference {
public:
    // The code must be the member's own (vek_getVariableType of its type).
    VariableReference(VariableTypeEnum p_type, void* p_valuePointer) : m_type(p_type), m_valuePointer(p_valuePointer) {}
    VariableReference(const VariableReference&) = delete;
    VariableReference& operator=(const VariableReference&) = delete;

    // Numbers go into any number member (BOOL, the integers, ENUM, FLOAT,
    // DOUBLE). Into BOOL: 1 for a non-zero value (a bool_t keeps its byte;
    // NaN counts as non-zero). Into an integer: the low bits of the value,
    // sign-extended from signed sources; floating values truncate toward zero
    // through a 32-bit integer for members of up to 32 bits (64-bit for
    // UINT32), and through a 64-bit one for INT64 and UINT64 (values from 2^63
    // keep their top bit for UINT64). Out-of-range and NaN floating values
    // saturate, NaN giving 0. Into FLOAT and DOUBLE: the nearest value.
    virtual bool_t changeValueBool(bool_t p_value);
    virtual bool_t changeValueUInt8(uint8_t p_value);
    virtual bool_t changeValueInt8(int8_t p_value);
    virtual bool_t changeValueUInt16(uint16_t p_value);
    virtual bool_t changeValueInt16(int16_t p_value);
    virtual bool_t changeValueUInt32(uint32_t p_value);
    virtual bool_t changeValueInt32(int32_t p_value);
    virtual bool_t changeValueUInt64(uint64_t p_value);
    virtual bool_t changeValueInt64(int64_t p_value);
    virtual bool_t changeValueFloat(float p_value);
    virtual bool_t changeValueDouble(double p_value);

    // Values of these types go only into a member of exactly their type.
    virtual bool_t changeValueString(const String& p_value);
    virtual bool_t changeValueVector2Int32(const Vector2<int32_t>& p_value);
    virtual bool_t changeValueVector2Int64(const Vector2<int64_t>& p_value);
    virtual bool_t changeValueVector2Float(const Vector2<float>& p_value);
    virtual bool_t changeValueVector3Float(const Vector3<float>& p_value);
    virtual bool_t changeValueVector4Float(const Vector4<float>& p_value);
    virtual bool_t changeValueVector2Double(const Vector2<double>& p_value);
    virtual bool_t changeValueVector3Double(const Vector3<double>& p_value);
    virtual bool_t changeValueVector4Double(const Vector4<double>& p_value);
    virtual bool_t changeValueMatrix3x3Float(const Matrix3x3<float>& p_value);
    virtual bool_t changeValueMatrix4x4Float(const Matrix4x4<float>& p_value);
    virtual bool_t changeValueMatrix3x3Double(const Matrix3x3<double>& p_value);
    virtual bool_t changeValueMatrix4x4Double(const Matrix4x4<double>& p_value);
    virtual bool_t changeValueExtPositionXFloat(const ExtPositionX<float>& p_value);
    virtual bool_t changeValueExtPositionXDouble(const ExtPositionX<double>& p_value);
    virtual bool_t changeValueExtPositionYFloat(const ExtPositionY<float>& p_value);
    virtual bool_t changeValueExtPositionYDouble(const ExtPositionY<double>& p_value);
    virtual bool_t changeValueExtPositionZFloat(const ExtPositionZ<float>& p_value);
    virtual bool_t changeValueExtPositionZDouble(const ExtPositionZ<double>& p_value);
    virtual bool_t changeValueExtDimensionWidthFloat(const ExtDimensionWidth<float>& p_value);
    virtual bool_t changeValueExtDimensionWidthDouble(const ExtDimensionWidth<double>& p_value);
    virtual bool_t changeValueExtDimensionHeightFloat(const ExtDimensionHeight<float>& p_value);
    virtual bool_t changeValueExtDimensionHeightDouble(const ExtDimensionHeight<double>& p_value);
    virtual bool_t changeValueExtDimensionDepthFloat(const ExtDimensionDepth<float>& p_value);
    virtual bool_t changeValueExtDimensionDepthDouble(const ExtDimensionDepth<double>& p_value);
    virtual bool_t changeValueExtVector2Int32(const ExtVector2<int32_t>& p_value);
    virtual bool_t changeValueExtVector2Int64(const ExtVector2<int64_t>& p_value);
    virtual bool_t changeValueExtVector2Float(const ExtVector2<float>& p_value);
    virtual bool_t changeValueExtVector3Float(const ExtVector3<float>& p_value);
    virtual bool_t changeValueExtVector2Double(const ExtVector2<double>& p_value);
    virtual bool_t changeValueExtVector3Double(const ExtVector3<double>& p_value);
    virtual bool_t changeValueRectSizeInt32(const RectSize<int32_t>& p_value);
    virtual bool_t changeValueRectSizeInt64(const RectSize<int64_t>& p_value);
    virtual bool_t changeValueRectSizeFloat(const RectSize<float>& p_value);
    virtual bool_t changeValueRectSizeDouble(const RectSize<double>& p_value);
    virtual bool_t changeValueRectInt32(const Rect<int32_t>& p_value);
    virtual bool_t changeValueRectInt64(const Rect<int64_t>& p_value);
    virtual bool_t changeValueRectFloat(const Rect<float>& p_value);
    virtual bool_t changeValueRectDouble(const Rect<double>& p_value);
    virtual bool_t changeValueBoxSizeFloat(const BoxSize<float>& p_value);
    virtual bool_t changeValueBoxSizeDouble(const BoxSize<double>& p_value);
    virtual bool_t changeValueBoxFloat(const Box<float>& p_value);
    virtual bool_t changeValueBoxDouble(const Box<double>& p_value);
    virtual bool_t changeValueExtRectInt32(const ExtRect<int32_t>& p_value);
    virtual bool_t changeValueExtRectInt64(const ExtRect<int64_t>& p_value);
    virtual bool_t changeValueExtRectFloat(const ExtRect<float>& p_value);
    virtual bool_t changeValueExtRectDouble(const ExtRect<double>& p_value);
    virtual bool_t changeValueExtBoxFloat(const ExtBox<float>& p_value);
    virtual bool_t changeValueExtBoxDouble(const ExtBox<double>& p_value);

    // Colours go into any colour member: components are rounded to float or
    // widened to double, a missing alpha becomes 1 and a surplus one is
    // dropped. A GuiColor member becomes a literal colour (type 0).
    virtual bool_t changeValueColorRGBFloat(const ColorRGB<float>& p_value);
    virtual bool_t changeValueColorRGBDouble(const ColorRGB<double>& p_value);
    virtual bool_t changeValueColorRGBAFloat(const ColorRGBA<float>& p_value);
    // Into a GuiColor member: colour and type. Into another member only a
    // literal colour (type 0), as changeValueColorRGBAFloat; a theme role is
    // refused there without a warning.
    virtual bool_t changeValueGuiColor(const GuiColor& p_value);
    virtual bool_t changeValueColorRGBADouble(const ColorRGBA<double>& p_value);

    // Only into a GUID member.
    virtual bool_t changeValueGUID(const GUID_t& p_value);

    // Only into a STRING_REFERENCE slot: the new string (null empties the
    // slot) gains a reference before the old one loses its own.
    virtual bool_t changeValueStringReference(String* p_string);
    // Only into an OBJECT_REFERENCE slot: the slot takes p_object with an
    // added reference, or a clone of it when p_clone is 1 (null empties the
    // slot); then the object held before is released.
    virtual bool_t changeValueObjectReference(IObject* p_object, bool_t p_clone);

    virtual VariableTypeEnum getType() const { return m_type; }
    virtual void* getValuePointer() const { return m_valuePointer; }

    // Leaves the member as it is.
    virtual ~VariableReference();

private:
    template <int K, typename S>
    bool_t storeNumber(S p_value, const char* p_function, const char* p_sourceName);
    template <typename C>
    bool_t storeColor(const C& p_value, const char* p_function, const char* p_sourceName);
    template <typename T>
    bool_t storeSameType(const T& p_value, VariableTypeEnum p_type, const char* p_function, const char* p_sourceName);
    void logRefusal(const char* p_function, const char* p_sourceName) const;

    VariableTypeEnum m_type;
    void* m_valuePointer;
};

}  // namespace vek

#endif
