// The element types of the material inputs and sampler controls: their type
// names, whether they are scalars, and the operations a field of that type
// goes through (scalar read, header and write; release; nested writing).
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_VALUE_RECORD_ELEMENTS_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_VALUE_RECORD_ELEMENTS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_box_size.h"
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_dimension.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_ext_vector3.h"
#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_common/values/vek_object_references.h"

#include <cstddef>
#include <type_traits>

// The 62 element types that both records exist for (the sampler controls
// add ObjectGUIDReference), as X(type) entries.
#define VEK_VALUE_RECORD_ELEMENT_TYPES(X) \
    X(int8_t)                              \
    X(uint8_t)                             \
    X(int16_t)                             \
    X(uint16_t)                            \
    X(int32_t)                             \
    X(uint32_t)                            \
    X(int64_t)                             \
    X(uint64_t)                            \
    X(float)                               \
    X(double)                              \
    X(vek::Vector2<int32_t>)               \
    X(vek::Vector2<int64_t>)               \
    X(vek::Vector2<float>)                 \
    X(vek::Vector3<float>)                 \
    X(vek::Vector4<float>)                 \
    X(vek::Vector2<double>)                \
    X(vek::Vector3<double>)                \
    X(vek::Vector4<double>)                \
    X(vek::Matrix3x3<float>)               \
    X(vek::Matrix3x3<double>)              \
    X(vek::Matrix4x4<float>)               \
    X(vek::Matrix4x4<double>)              \
    X(vek::RectSize<int32_t>)              \
    X(vek::RectSize<int64_t>)              \
    X(vek::RectSize<float>)                \
    X(vek::RectSize<double>)               \
    X(vek::Rect<int32_t>)                  \
    X(vek::Rect<int64_t>)                  \
    X(vek::Rect<float>)                    \
    X(vek::Rect<double>)                   \
    X(vek::BoxSize<float>)                 \
    X(vek::BoxSize<double>)                \
    X(vek::Box<float>)                     \
    X(vek::Box<double>)                    \
    X(vek::ExtPositionX<float>)            \
    X(vek::ExtPositionX<double>)           \
    X(vek::ExtPositionY<float>)            \
    X(vek::ExtPositionY<double>)           \
    X(vek::ExtPositionZ<float>)            \
    X(vek::ExtPositionZ<double>)           \
    X(vek::ExtDimensionWidth<float>)       \
    X(vek::ExtDimensionWidth<double>)      \
    X(vek::ExtDimensionHeight<float>)      \
    X(vek::ExtDimensionHeight<double>)     \
    X(vek::ExtDimensionDepth<float>)       \
    X(vek::ExtDimensionDepth<double>)      \
    X(vek::ExtVector2<int32_t>)            \
    X(vek::ExtVector2<int64_t>)            \
    X(vek::ExtVector2<float>)              \
    X(vek::ExtVector3<float>)              \
    X(vek::ExtVector2<double>)             \
    X(vek::ExtVector3<double>)             \
    X(vek::ExtRect<int32_t>)               \
    X(vek::ExtRect<int64_t>)               \
    X(vek::ExtRect<float>)                 \
    X(vek::ExtRect<double>)                \
    X(vek::ExtBox<float>)                  \
    X(vek::ExtBox<double>)                 \
    X(vek::ColorRGB<float>)                \
    X(vek::ColorRGB<double>)               \
    X(vek::ColorRGBA<float>)               \
    X(vek::ColorRGBA<double>)

namespace vek {

// The records lay their fields out without padding (#pragma pack(1)); one
// that starts with a class element keeps that element's alignment, so the
// element's own operations run on a properly aligned object.
template <typename T>
inline constexpr size_t kValueRecordAlignment = std::is_class_v<T> ? alignof(T) : 1;

// How a record's constructor takes its element: scalars by value, classes by
// constant reference.
template <typename T>
using ValueRecordArgument = std::conditional_t<std::is_class_v<T>, const T&, T>;

template <typename T>
struct ValueRecordElement {
    static constexpr bool kIsScalar = std::is_arithmetic_v<T>;

    // "int16", "Vector2{float}", "ObjectGUIDReference" ...
    static const String& getTypeName()
    {
        if constexpr (std::is_same_v<T, ObjectGUIDReference>) {
            return ObjectGUIDReference::getClassNameStatic();
        } else {
            return vek_getVariableTypeName(static_cast<const T*>(nullptr));
        }
    }

    // A GUID reference is cleared, the value types are released; nothing
    // for a scalar.
    static void release(T& p_value)
    {
        if constexpr (std::is_same_v<T, ObjectGUIDReference>) {
            p_value.clear();
        } else if constexpr (std::is_class_v<T>) {
            p_value.release_This();
        }
    }

    // The scalar operations of T's width and kind (uint8_t has its own
    // calls: the shared overloads treat a byte as a boolean). The read's
    // exists flag is not consulted.
    static bool_t readScalar(IDeserializer* p_deserializer, const String& p_name, T& p_value)
    {
        if constexpr (std::is_same_v<T, uint8_t>) {
            bool_t exists = 0;
            return p_deserializer->readSingleUInt8Variable(p_name, exists, p_value, nullptr);
        } else {
            return vek_readValueMember(p_deserializer, p_name, p_value);
        }
    }
    static bool_t writeScalarHeader(ISerializer* p_serializer, const String& p_name, const T& p_value, bool_t& p_flag)
    {
        if constexpr (std::is_same_v<T, uint8_t>) {
            return p_serializer->writeHeaderSingleUInt8Variable(p_name, p_value, p_flag);
        } else {
            return vek_writeValueMemberHeader(p_serializer, p_name, p_value, p_flag);
        }
    }
    // In element form, never hexadecimal, no converter.
    static bool_t writeScalar(ISerializer* p_serializer, const String& p_name, const T& p_value)
    {
        if constexpr (std::is_same_v<T, uint8_t>) {
            return p_serializer->writeSingleUInt8Variable(p_name, p_value, 0, 0, nullptr);
        } else {
            return vek_writeValueMember(p_serializer, p_name, p_value, 0);
        }
    }

    // One write run of the class field p_name: in the header pass T's
    // structure (its members only when the serializer asks for them, results
    // ignored) and the field's declaration; otherwise, unless this is a text
    // encoding's attribute pass, the value between begin and end of the
    // field, with a fresh flag. A failing value write still closes the field.
    static bool_t writeNested(ISerializer* p_serializer, const String& p_name, const T& p_value,
                              bool_t p_attributePass, bool_t p_headerPass, bool_t& p_flag)
    {
        const String& typeName = getTypeName();
        if (p_headerPass) {
            if (p_serializer->beginWriteHeaderStructure(typeName)) {
                writeValue(p_serializer, p_value, 1, p_flag);
                p_serializer->endWriteHeaderStructure();
            }
            return p_serializer->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRUCTURE, 0, typeName);
        }
        if (p_attributePass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        if (!p_serializer->beginWriteSingleVariable(p_name, 0)) {
            return 0;
        }
        bool_t localFlag = 0;
        const bool_t written = writeValue(p_serializer, p_value, 0, localFlag);
        p_serializer->endWriteSingleVariable();
        return written;
    }

    // Reads the class field p_name; an absent field keeps the value, a
    // failing value read ends without the field's end call.
    static bool_t readNested(IDeserializer* p_deserializer, const String& p_name, T& p_value)
    {
        return vek_readNestedValueField(p_deserializer, p_name, p_value);
    }

private:
    static bool_t writeValue(ISerializer* p_serializer, const T& p_value, bool_t p_headerPass, bool_t& p_flag)
    {
        if constexpr (std::is_same_v<T, ObjectGUIDReference>) {
            // Its writer is not const but changes nothing.
            return const_cast<T&>(p_value).writeSerialized(p_serializer, p_headerPass, p_flag);
        } else {
            return p_value.writeSerialized(p_serializer, p_headerPass, p_flag);
        }
    }
};

}  // namespace vek

#endif
