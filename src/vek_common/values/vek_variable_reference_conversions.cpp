// The changeValue operations of VariableReference, and VariableValue
// writing itself through a reference.
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_box_size.h"
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_dimension.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_ext_vector3.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

#include <cstring>
#include <type_traits>

namespace {

// How a number source converts.
constexpr int kChangeSourceBool = 0;
// Integer sources keep their low bits: a uint16_t of 300 into a UINT8 member stores 44. The kind
// is a template argument beside the source type, so a bool_t is told apart even where it shares
// its C++ type with an integer.
constexpr int kChangeSourceInteger = 1;
// Floating sources are truncated first, and the member's type picks the 32-bit or 64-bit route.
constexpr int kChangeSourceFloating = 2;

// Truncation toward zero that saturates out of range; NaN gives 0.
inline int32_t truncateChangedToInt32(double p_value)
{
    // Only NaN differs from itself. It has to go first: the range tests below are false for it,
    // and casting NaN to an integer is undefined.
    if (p_value != p_value) {
        return 0;
    }
    // 2^31 is the first value whose truncation no longer fits; 2147483647.9 still passes and
    // becomes 2147483647.
    if (p_value >= 2147483648.0) {
        return INT32_MAX;
    }
    // The bound is one below INT32_MIN because truncation moves toward zero: -2147483648.5 passes
    // and becomes -2147483648.
    if (p_value <= -2147483649.0) {
        return INT32_MIN;
    }
    // In range by now, so the cast is defined: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(p_value);
}

// The 64-bit counterpart of truncateChangedToInt32, also used by truncateChangedToUInt64Bits for
// both halves of its range.
inline int64_t truncateChangedToInt64(double p_value)
{
    if (p_value != p_value) {
        return 0;
    }
    // 2^63 is exact as a double while INT64_MAX is not and would round up to it, so the limit is
    // the power of two, tested with >=.
    if (p_value >= 9223372036854775808.0) {
        return INT64_MAX;
    }
    // Strictly less, unlike the 32-bit test: -2^63 itself is exact and fits, and doubles of this
    // size are more than 1 apart, so no fraction just below it has to be let through.
    if (p_value < -9223372036854775808.0) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(p_value);
}

// Bits of a floating value stored into a UINT64 member: from 2^63 up the
// value less 2^63 with the top bit set, below it the two's complement bits.
inline uint64_t truncateChangedToUInt64Bits(double p_value)
{
    // NaN fails this test and reaches the last return, which gives 0.
    if (p_value >= 9223372036854775808.0) {
        // For 2^63 + 2048 the difference is 2048 and the OR puts the top bit back. From 2^64 up
        // the difference saturates to INT64_MAX, so the result has all 64 bits set.
        return static_cast<uint64_t>(truncateChangedToInt64(p_value - 9223372036854775808.0)) | (uint64_t(1) << 63);
    }
    // A negative value wraps instead of becoming 0: -1.5 truncates to -1 and is stored as
    // 18446744073709551615.
    return static_cast<uint64_t>(truncateChangedToInt64(p_value));
}

// The 64-bit pattern of an integer source: zero-extended when unsigned,
// sign-extended when signed.
template <typename S>
inline uint64_t changedIntegerBits(S p_value)
{
    // Going through int64_t copies the sign: an int8_t of -1 gives 64 set bits, so a wider member
    // such as INT32 still reads -1.
    if constexpr (std::is_signed_v<S>) {
        return static_cast<uint64_t>(static_cast<int64_t>(p_value));
    } else {
        // A uint8_t of 255 stays 255 here; an INT8 member then reads its low byte as -1.
        return static_cast<uint64_t>(p_value);
    }
}

// Copies bytes instead of assigning through a typed pointer, so the address needs no alignment and
// the member's signedness does not matter. T alone sets how many bytes are written and must have
// the member's size: a wider one would overwrite what follows the member.
template <typename T>
inline void storeChangedValue(void* p_address, T p_value)
{
    std::memcpy(p_address, &p_value, sizeof(T));
}

}  // namespace

namespace vek {

// One body for the eleven number operations: K and S settle the source at compile time, m_type
// picks the destination at run time. The default case is reached before anything is written, which
// keeps a refused member unchanged. The definition is local to this source file, so code elsewhere
// cannot instantiate it and has to go through the changeValue operations.
template <int K, typename S>
bool_t VariableReference::storeNumber(S p_value, const char* p_function, const char* p_sourceName)
{
    switch (m_type) {
    case VEK_VARIABLE_BOOL:
        // A bool_t is stored as it comes, so a byte of 2 stays 2 in a BOOL member, whereas the
        // other number members receive 1 for it.
        if constexpr (K == kChangeSourceBool) {
            storeChangedValue<uint8_t>(m_valuePointer, p_value);
        } else {
            // Compared before any truncation, so 0.25 gives 1 here although an integer member
            // would get 0. Negative zero equals zero and gives 0.
            storeChangedValue<uint8_t>(m_valuePointer, p_value == 0 ? 0 : 1);
        }
        return 1;
    // The integer members share one route: make a 64-bit pattern from the source, then store as
    // many of its low bytes as the member has. Signed and unsigned members of one width take the
    // same bytes of that pattern.
    case VEK_VARIABLE_INT8:
    case VEK_VARIABLE_UINT8:
    case VEK_VARIABLE_INT16:
    case VEK_VARIABLE_UINT16:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_ENUM:
    case VEK_VARIABLE_INT64:
    case VEK_VARIABLE_UINT64: {
        uint64_t bits;
        if constexpr (K == kChangeSourceBool) {
            bits = p_value != 0 ? 1 : 0;
        } else if constexpr (K == kChangeSourceInteger) {
            bits = changedIntegerBits(p_value);
        } else if (m_type == VEK_VARIABLE_UINT32 || m_type == VEK_VARIABLE_INT64) {
            // UINT32 needs the wider route because its upper half does not fit int32_t: 3e9 is
            // stored as 3000000000 instead of stopping at 2147483647. From 2^32 up only the low
            // bits remain, so 5e9 stores 705032704.
            bits = static_cast<uint64_t>(truncateChangedToInt64(static_cast<double>(p_value)));
        } else if (m_type == VEK_VARIABLE_UINT64) {
            bits = truncateChangedToUInt64Bits(static_cast<double>(p_value));
        } else {
            // Saturation happens at the limits of int32_t, not at those of a narrower member:
            // 300.7 into UINT8 goes through 300 and stores 44, and 1e10 into INT16 goes through
            // 2147483647, whose low 16 bits read as -1.
            bits = static_cast<uint64_t>(static_cast<int64_t>(truncateChangedToInt32(static_cast<double>(p_value))));
        }
        if (m_type == VEK_VARIABLE_INT8 || m_type == VEK_VARIABLE_UINT8) {
            // The cast selects T in storeChangedValue and with it the number of bytes written.
            storeChangedValue(m_valuePointer, static_cast<uint8_t>(bits));
        } else if (m_type == VEK_VARIABLE_INT16 || m_type == VEK_VARIABLE_UINT16) {
            storeChangedValue(m_valuePointer, static_cast<uint16_t>(bits));
        } else if (m_type == VEK_VARIABLE_INT64 || m_type == VEK_VARIABLE_UINT64) {
            storeChangedValue(m_valuePointer, bits);
        } else {
            // INT32, UINT32 and ENUM are left, each with 4 bytes of storage. Whether the number
            // names a value of the enumeration is not checked here.
            storeChangedValue(m_valuePointer, static_cast<uint32_t>(bits));
        }
        return 1;
    }
    case VEK_VARIABLE_FLOAT:
        if constexpr (K == kChangeSourceBool) {
            storeChangedValue(m_valuePointer, p_value != 0 ? 1.0f : 0.0f);
        } else {
            // A float has 24 significant bits, so large integers lose low digits: 16777217 becomes
            // 16777216.
            storeChangedValue(m_valuePointer, static_cast<float>(p_value));
        }
        return 1;
    case VEK_VARIABLE_DOUBLE:
        if constexpr (K == kChangeSourceBool) {
            storeChangedValue(m_valuePointer, p_value != 0 ? 1.0 : 0.0);
        } else {
            // A float widens exactly, but a 64-bit integer beyond 2^53 may be rounded:
            // 9007199254740993 becomes 9007199254740992.
            storeChangedValue(m_valuePointer, static_cast<double>(p_value));
        }
        return 1;
    default:
        logRefusal(p_function, p_sourceName);
        return 0;
    }
}

// __PRETTY_FUNCTION__, a GCC and Clang extension, is expanded here and not in storeNumber, so the
// warning names the public operation that was called. The other operations that can log pass it
// for the same reason.
bool_t VariableReference::changeValueBool(bool_t p_value)
{
    return storeNumber<kChangeSourceBool>(p_value, __PRETTY_FUNCTION__, "bool_t");
}

bool_t VariableReference::changeValueUInt8(uint8_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "uint8_t");
}

// The sign is extended before the low bytes are taken: -1 into a UINT16 member stores 65535.
bool_t VariableReference::changeValueInt8(int8_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "int8_t");
}

bool_t VariableReference::changeValueUInt16(uint16_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "uint16_t");
}

bool_t VariableReference::changeValueInt16(int16_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "int16_t");
}

bool_t VariableReference::changeValueUInt32(uint32_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "uint32_t");
}

bool_t VariableReference::changeValueInt32(int32_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "int32_t");
}

// The upper half of the range keeps its bits, so 2^63 into an INT64 member reads as the smallest
// int64_t.
bool_t VariableReference::changeValueUInt64(uint64_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "uint64_t");
}

bool_t VariableReference::changeValueInt64(int64_t p_value)
{
    return storeNumber<kChangeSourceInteger>(p_value, __PRETTY_FUNCTION__, "int64_t");
}

// The widening to double inside storeNumber is exact, so float and double sources share the
// truncation helpers and get the same result for the same number.
bool_t VariableReference::changeValueFloat(float p_value)
{
    return storeNumber<kChangeSourceFloating>(p_value, __PRETTY_FUNCTION__, "float");
}

bool_t VariableReference::changeValueDouble(double p_value)
{
    return storeNumber<kChangeSourceFloating>(p_value, __PRETTY_FUNCTION__, "double");
}

// Shared by the operations that accept a single member type. m_valuePointer is a void*, so the
// comparison of codes is all that ties it to T: each caller must pass the code belonging to its T,
// or the assignment would run on storage of another type. The store uses T's own assignment, so
// the member must already hold a constructed T.
template <typename T>
bool_t VariableReference::storeSameType(const T& p_value, VariableTypeEnum p_type, const char* p_function,
                                        const char* p_sourceName)
{
    // Tested before the cast, so on a mismatch the member's storage is not touched at all.
    if (m_type != p_type) {
        logRefusal(p_function, p_sourceName);
        return 0;
    }
    *static_cast<T*>(m_valuePointer) = p_value;
    return 1;
}

// Assigns to a String held by value. A STRING_REFERENCE slot holds a String* instead and is
// refused here; changeValueStringReference serves it.
bool_t VariableReference::changeValueString(const String& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_STRING, __PRETTY_FUNCTION__, "String");
}

// The element type is part of the code: a Vector2<int32_t> is not widened for a VECTOR2_INT64
// member, although a plain int32_t is for an INT64 one.
bool_t VariableReference::changeValueVector2Int32(const Vector2<int32_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR2_INT32, __PRETTY_FUNCTION__, "Vector2<int32_t>");
}

bool_t VariableReference::changeValueVector2Int64(const Vector2<int64_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR2_INT64, __PRETTY_FUNCTION__, "Vector2<int64_t>");
}

bool_t VariableReference::changeValueVector2Float(const Vector2<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR2_FLOAT, __PRETTY_FUNCTION__, "Vector2<float>");
}

bool_t VariableReference::changeValueVector3Float(const Vector3<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR3_FLOAT, __PRETTY_FUNCTION__, "Vector3<float>");
}

bool_t VariableReference::changeValueVector4Float(const Vector4<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR4_FLOAT, __PRETTY_FUNCTION__, "Vector4<float>");
}

bool_t VariableReference::changeValueVector2Double(const Vector2<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR2_DOUBLE, __PRETTY_FUNCTION__, "Vector2<double>");
}

bool_t VariableReference::changeValueVector3Double(const Vector3<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR3_DOUBLE, __PRETTY_FUNCTION__, "Vector3<double>");
}

bool_t VariableReference::changeValueVector4Double(const Vector4<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_VECTOR4_DOUBLE, __PRETTY_FUNCTION__, "Vector4<double>");
}

// The code covers dimension and element type, so a 3x3 matrix is not padded into a 4x4 member and
// a float matrix does not widen into a double one.
bool_t VariableReference::changeValueMatrix3x3Float(const Matrix3x3<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_MATRIX3x3_FLOAT, __PRETTY_FUNCTION__, "Matrix3x3<float>");
}

bool_t VariableReference::changeValueMatrix4x4Float(const Matrix4x4<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_MATRIX4x4_FLOAT, __PRETTY_FUNCTION__, "Matrix4x4<float>");
}

bool_t VariableReference::changeValueMatrix3x3Double(const Matrix3x3<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_MATRIX3x3_DOUBLE, __PRETTY_FUNCTION__, "Matrix3x3<double>");
}

bool_t VariableReference::changeValueMatrix4x4Double(const Matrix4x4<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_MATRIX4x4_DOUBLE, __PRETTY_FUNCTION__, "Matrix4x4<double>");
}

// The source name ends in a blank: its warning has two before "to".
bool_t VariableReference::changeValueExtPositionXFloat(const ExtPositionX<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_POSITION_X_FLOAT, __PRETTY_FUNCTION__, "ExtPositionX<float> ");
}

bool_t VariableReference::changeValueExtPositionXDouble(const ExtPositionX<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_POSITION_X_DOUBLE, __PRETTY_FUNCTION__, "ExtPositionX<double>");
}

// Each axis has its own code: a Y position is refused by an X or Z member even when the component
// type matches.
bool_t VariableReference::changeValueExtPositionYFloat(const ExtPositionY<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_POSITION_Y_FLOAT, __PRETTY_FUNCTION__, "ExtPositionY<float>");
}

bool_t VariableReference::changeValueExtPositionYDouble(const ExtPositionY<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_POSITION_Y_DOUBLE, __PRETTY_FUNCTION__, "ExtPositionY<double>");
}

bool_t VariableReference::changeValueExtPositionZFloat(const ExtPositionZ<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_POSITION_Z_FLOAT, __PRETTY_FUNCTION__, "ExtPositionZ<float>");
}

bool_t VariableReference::changeValueExtPositionZDouble(const ExtPositionZ<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_POSITION_Z_DOUBLE, __PRETTY_FUNCTION__, "ExtPositionZ<double>");
}

// Width, height and depth are separate codes too, so a float width goes into neither a height nor
// a position member.
bool_t VariableReference::changeValueExtDimensionWidthFloat(const ExtDimensionWidth<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT, __PRETTY_FUNCTION__,
                         "ExtDimensionWidth<float>");
}

bool_t VariableReference::changeValueExtDimensionWidthDouble(const ExtDimensionWidth<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE, __PRETTY_FUNCTION__,
                         "ExtDimensionWidth<double>");
}

bool_t VariableReference::changeValueExtDimensionHeightFloat(const ExtDimensionHeight<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT, __PRETTY_FUNCTION__,
                         "ExtDimensionHeight<float>");
}

bool_t VariableReference::changeValueExtDimensionHeightDouble(const ExtDimensionHeight<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE, __PRETTY_FUNCTION__,
                         "ExtDimensionHeight<double>");
}

bool_t VariableReference::changeValueExtDimensionDepthFloat(const ExtDimensionDepth<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT, __PRETTY_FUNCTION__,
                         "ExtDimensionDepth<float>");
}

bool_t VariableReference::changeValueExtDimensionDepthDouble(const ExtDimensionDepth<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE, __PRETTY_FUNCTION__,
                         "ExtDimensionDepth<double>");
}

// ExtVector2 and Vector2 do not mix: this value is refused by a VECTOR2_INT32 member, and a
// Vector2<int32_t> by an EXT_VECTOR2_INT32 one.
bool_t VariableReference::changeValueExtVector2Int32(const ExtVector2<int32_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_VECTOR2_INT32, __PRETTY_FUNCTION__, "ExtVector2<int32_t>");
}

bool_t VariableReference::changeValueExtVector2Int64(const ExtVector2<int64_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_VECTOR2_INT64, __PRETTY_FUNCTION__, "ExtVector2<int64_t>");
}

bool_t VariableReference::changeValueExtVector2Float(const ExtVector2<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_VECTOR2_FLOAT, __PRETTY_FUNCTION__, "ExtVector2<float>");
}

bool_t VariableReference::changeValueExtVector3Float(const ExtVector3<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_VECTOR3_FLOAT, __PRETTY_FUNCTION__, "ExtVector3<float>");
}

bool_t VariableReference::changeValueExtVector2Double(const ExtVector2<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_VECTOR2_DOUBLE, __PRETTY_FUNCTION__, "ExtVector2<double>");
}

bool_t VariableReference::changeValueExtVector3Double(const ExtVector3<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_VECTOR3_DOUBLE, __PRETTY_FUNCTION__, "ExtVector3<double>");
}

// A size is not taken for a vector: a VECTOR2_INT32 member refuses it despite the equal element
// type.
bool_t VariableReference::changeValueRectSizeInt32(const RectSize<int32_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_SIZE_INT32, __PRETTY_FUNCTION__, "RectSize<int32_t>");
}

bool_t VariableReference::changeValueRectSizeInt64(const RectSize<int64_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_SIZE_INT64, __PRETTY_FUNCTION__, "RectSize<int64_t>");
}

bool_t VariableReference::changeValueRectSizeFloat(const RectSize<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_SIZE_FLOAT, __PRETTY_FUNCTION__, "RectSize<float>");
}

bool_t VariableReference::changeValueRectSizeDouble(const RectSize<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_SIZE_DOUBLE, __PRETTY_FUNCTION__, "RectSize<double>");
}

bool_t VariableReference::changeValueRectInt32(const Rect<int32_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_INT32, __PRETTY_FUNCTION__, "Rect<int32_t>");
}

bool_t VariableReference::changeValueRectInt64(const Rect<int64_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_INT64, __PRETTY_FUNCTION__, "Rect<int64_t>");
}

bool_t VariableReference::changeValueRectFloat(const Rect<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_FLOAT, __PRETTY_FUNCTION__, "Rect<float>");
}

bool_t VariableReference::changeValueRectDouble(const Rect<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_RECT_DOUBLE, __PRETTY_FUNCTION__, "Rect<double>");
}

bool_t VariableReference::changeValueBoxSizeFloat(const BoxSize<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_BOX_SIZE_FLOAT, __PRETTY_FUNCTION__, "BoxSize<float>");
}

bool_t VariableReference::changeValueBoxSizeDouble(const BoxSize<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_BOX_SIZE_DOUBLE, __PRETTY_FUNCTION__, "BoxSize<double>");
}

bool_t VariableReference::changeValueBoxFloat(const Box<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_BOX_FLOAT, __PRETTY_FUNCTION__, "Box<float>");
}

bool_t VariableReference::changeValueBoxDouble(const Box<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_BOX_DOUBLE, __PRETTY_FUNCTION__, "Box<double>");
}

// ExtRect and Rect have codes of their own, as ExtBox and Box do, so a RECT_INT32 member refuses
// this value.
bool_t VariableReference::changeValueExtRectInt32(const ExtRect<int32_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_RECT_INT32, __PRETTY_FUNCTION__, "ExtRect<int32_t>");
}

bool_t VariableReference::changeValueExtRectInt64(const ExtRect<int64_t>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_RECT_INT64, __PRETTY_FUNCTION__, "ExtRect<int64_t>");
}

bool_t VariableReference::changeValueExtRectFloat(const ExtRect<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_RECT_FLOAT, __PRETTY_FUNCTION__, "ExtRect<float>");
}

bool_t VariableReference::changeValueExtRectDouble(const ExtRect<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_RECT_DOUBLE, __PRETTY_FUNCTION__, "ExtRect<double>");
}

bool_t VariableReference::changeValueExtBoxFloat(const ExtBox<float>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_BOX_FLOAT, __PRETTY_FUNCTION__, "ExtBox<float>");
}

bool_t VariableReference::changeValueExtBoxDouble(const ExtBox<double>& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_EXT_BOX_DOUBLE, __PRETTY_FUNCTION__, "ExtBox<double>");
}

// Text is not parsed into a GUID on any route here: changeValueString on a GUID member is refused.
bool_t VariableReference::changeValueGUID(const GUID_t& p_value)
{
    return storeSameType(p_value, VEK_VARIABLE_GUID, __PRETTY_FUNCTION__, "GUID_t");
}

// Serves colour sources with or without alpha and of either component type. Unlike storeSameType
// it builds the member's own colour type from the components, which is what allows conversion
// between formats. No clamping is done here. Each store assigns a complete colour, so a ColorRGB
// written to an RGBA member also replaces the old alpha with 1.
template <typename C>
bool_t VariableReference::storeColor(const C& p_value, const char* p_function, const char* p_sourceName)
{
    // decltype of a member access gives the declared type without the const of p_value, so alpha
    // can still be assigned below.
    typedef decltype(p_value.r) Component;
    Component alpha = 1;
    // Decided at compile time: for a source without alpha the assignment is discarded, where an
    // ordinary if would fail to compile.
    if constexpr (requires { p_value.a; }) {
        alpha = p_value.a;
    }
    switch (m_type) {
    // The two RGB cases do not read alpha, so a half transparent source is stored with its three
    // colour components unchanged by it.
    case VEK_VARIABLE_COLOR_RGB_FLOAT:
        *static_cast<ColorRGB<float>*>(m_valuePointer) = ColorRGB<float>(
            static_cast<float>(p_value.r), static_cast<float>(p_value.g), static_cast<float>(p_value.b));
        return 1;
    case VEK_VARIABLE_COLOR_RGB_DOUBLE:
        *static_cast<ColorRGB<double>*>(m_valuePointer) = ColorRGB<double>(
            static_cast<double>(p_value.r), static_cast<double>(p_value.g), static_cast<double>(p_value.b));
        return 1;
    case VEK_VARIABLE_COLOR_RGBA_FLOAT:
        *static_cast<ColorRGBA<float>*>(m_valuePointer) =
            ColorRGBA<float>(static_cast<float>(p_value.r), static_cast<float>(p_value.g),
                             static_cast<float>(p_value.b), static_cast<float>(alpha));
        return 1;
    case VEK_VARIABLE_COLOR_RGBA_DOUBLE:
        *static_cast<ColorRGBA<double>*>(m_valuePointer) =
            ColorRGBA<double>(static_cast<double>(p_value.r), static_cast<double>(p_value.g),
                              static_cast<double>(p_value.b), static_cast<double>(alpha));
        return 1;
    // Goes through float even from a double source, so a double of 0.1 arrives as the nearest
    // float.
    case VEK_VARIABLE_GUI_COLOR:
        *static_cast<GuiColor*>(m_valuePointer) =
            ColorRGBA<float>(static_cast<float>(p_value.r), static_cast<float>(p_value.g),
                             static_cast<float>(p_value.b), static_cast<float>(alpha));
        return 1;
    default:
        logRefusal(p_function, p_sourceName);
        return 0;
    }
}

bool_t VariableReference::changeValueColorRGBFloat(const ColorRGB<float>& p_value)
{
    return storeColor(p_value, __PRETTY_FUNCTION__, "ColorRGB<float>");
}

bool_t VariableReference::changeValueColorRGBDouble(const ColorRGB<double>& p_value)
{
    return storeColor(p_value, __PRETTY_FUNCTION__, "ColorRGB<double>");
}

bool_t VariableReference::changeValueColorRGBAFloat(const ColorRGBA<float>& p_value)
{
    return storeColor(p_value, __PRETTY_FUNCTION__, "ColorRGBA<float>");
}

// Does not start in storeColor, because a GuiColor carries a type besides its colour and only a
// GUI_COLOR member can keep both.
bool_t VariableReference::changeValueGuiColor(const GuiColor& p_value)
{
    if (m_type == VEK_VARIABLE_GUI_COLOR) {
        *static_cast<GuiColor*>(m_valuePointer) = p_value;
        return 1;
    }
    // Tested after the GUI_COLOR case, so a theme role can still be copied to a GuiColor member.
    // For other members the returned 0 is the only sign of the refusal.
    if (p_value.type != 0) {
        return 0;
    }
    // A virtual call, so a derived reference that overrides changeValueColorRGBAFloat decides here
    // as well. If the member is no colour, the warning names ColorRGBA<float> as the source, not
    // GuiColor.
    return changeValueColorRGBAFloat(p_value.color);
}

bool_t VariableReference::changeValueColorRGBADouble(const ColorRGBA<double>& p_value)
{
    return storeColor(p_value, __PRETTY_FUNCTION__, "ColorRGBA<double>");
}

bool_t VariableReference::changeValueStringReference(String* p_string)
{
    // Checked before addRef, so a refused string keeps its count.
    if (m_type != VEK_VARIABLE_STRING_REFERENCE) {
        logRefusal(__PRETTY_FUNCTION__, "String *");
        return 0;
    }
    String** slot = static_cast<String**>(m_valuePointer);
    // Adding first matters when p_string is already in the slot: a count of 1 goes to 2 and back
    // to 1. Releasing first would take it to 0 and destroy the string about to be stored.
    if (p_string != nullptr) {
        p_string->addRef();
    }
    if (*slot != nullptr) {
        (*slot)->release();
    }
    *slot = p_string;
    return 1;
}

// Works like changeValueStringReference, with the choice between sharing the object and storing a
// copy. The caller keeps its own reference to p_object in both cases.
bool_t VariableReference::changeValueObjectReference(IObject* p_object, bool_t p_clone)
{
    if (m_type != VEK_VARIABLE_OBJECT_REFERENCE) {
        logRefusal(__PRETTY_FUNCTION__, "IObject *");
        return 0;
    }
    IObject** slot = static_cast<IObject**>(m_valuePointer);
    IObject* held = nullptr;
    if (p_object != nullptr) {
        // Done before the release below because p_object may be the object in the slot: cloning it
        // after its last reference is gone would read a destroyed object. held then carries the
        // reference that the slot takes over.
        held = p_clone ? p_object->clone() : p_object->addRef();
    }
    if (*slot != nullptr) {
        (*slot)->release();
    }
    *slot = held;
    return 1;
}

// The value's own type chooses the operation; the reference's type decides
// inside it. ENUM values go as int32_t, an object as a clone unless shared;
// an ObjectGUIDReference has no operation.
bool_t VariableValue::assignToReference(VariableReference* p_reference) const
{
    // A null reference gives 0 without a warning, so the result of a failed lookup can be passed
    // straight in.
    if (p_reference == nullptr) {
        return 0;
    }
    // Here m_type is the value's type and tells which member of m_value is valid. The calls are
    // virtual, so a derived reference that refuses writes does so on this route too.
    switch (m_type) {
    case VEK_VARIABLE_BOOL:
        // BOOL shares the m_uint8 storage with UINT8 but needs its own case: a byte of 2 must
        // reach an INT32 member as 1 from a BOOL and as 2 from a UINT8.
        return p_reference->changeValueBool(m_value.m_uint8);
    case VEK_VARIABLE_INT8:
        return p_reference->changeValueInt8(m_value.m_int8);
    case VEK_VARIABLE_UINT8:
        return p_reference->changeValueUInt8(m_value.m_uint8);
    case VEK_VARIABLE_INT16:
        return p_reference->changeValueInt16(m_value.m_int16);
    case VEK_VARIABLE_UINT16:
        return p_reference->changeValueUInt16(m_value.m_uint16);
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_ENUM:
        // The signed operation extends the sign, so an ENUM value of -1 reaches an INT64 member as
        // -1.
        return p_reference->changeValueInt32(m_value.m_int32);
    case VEK_VARIABLE_UINT32:
        return p_reference->changeValueUInt32(m_value.m_uint32);
    case VEK_VARIABLE_INT64:
        return p_reference->changeValueInt64(m_value.m_int64);
    case VEK_VARIABLE_UINT64:
        return p_reference->changeValueUInt64(m_value.m_uint64);
    case VEK_VARIABLE_FLOAT:
        return p_reference->changeValueFloat(m_value.m_float);
    case VEK_VARIABLE_DOUBLE:
        return p_reference->changeValueDouble(m_value.m_double);
// Makes one case for each type whose value lies behind m_pointer. p_suffix is pasted onto
// changeValue, so each entry needs an operation of that name, and two entries with the same code
// would not compile. The pointer is dereferenced without a test, so a value of these types must
// hold an object.
#define VEK_VARIABLE_VALUE_ASSIGN(p_suffix, p_type, p_code) \
    case p_code:                                           \
        return p_reference->changeValue##p_suffix(*static_cast<const p_type*>(m_value.m_pointer));
        // String and GUID are entered by hand around the list macro, which supplies the remaining
        // entries through the same case pattern.
        VEK_VARIABLE_VALUE_ASSIGN(String, String, VEK_VARIABLE_STRING)
        VEK_VARIABLE_VALUE_NESTED_KINDS(VEK_VARIABLE_VALUE_ASSIGN)
        VEK_VARIABLE_VALUE_ASSIGN(GUID, GUID_t, VEK_VARIABLE_GUID)
#undef VEK_VARIABLE_VALUE_ASSIGN
    case VEK_VARIABLE_STRING_REFERENCE:
        // The slot adds its own reference, so this value keeps the one it has; a null m_string
        // empties the slot.
        return p_reference->changeValueStringReference(m_value.m_string);
    case VEK_VARIABLE_OBJECT_REFERENCE:
        // The flag is inverted for p_clone: a shared object ends up in both the value and the
        // member, so later changes to it show in both.
        return p_reference->changeValueObjectReference(m_value.m_object, m_objectShared ? 0 : 1);
    default:
        // Returns without a warning, unlike a type mismatch inside a changeValue operation,
        // because no operation has been called.
        return 0;
    }
}

}  // namespace vek
