// A named value of one of the framework's variable types.
#ifndef VEK_COMMON_VALUES_VEK_VARIABLE_VALUE_H
#define VEK_COMMON_VALUES_VEK_VARIABLE_VALUE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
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
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {
class IObject;
class IDeserializer;
class ISerializer;
class VariableReference;
class VariableValue;
}  // namespace vek

// "VariableValue": the structure type name under which holders declare a
// VariableValue. The same object on every call.
const vek::String& vek_getVariableTypeName(const vek::VariableValue*);

// Number kinds held in the value's own word: accessor suffix, type, word
// field, code, and a second code the accessors also take (UINT8 values are
// also read and written as Bool, ENUM values as Int32).
#define VEK_VARIABLE_VALUE_NUMBER_KINDS(X)                                            \
    X(Bool, bool_t, m_uint8, VEK_VARIABLE_BOOL, VEK_VARIABLE_UINT8)                   \
    X(Int8, int8_t, m_int8, VEK_VARIABLE_INT8, VEK_VARIABLE_INT8)                     \
    X(UInt8, uint8_t, m_uint8, VEK_VARIABLE_UINT8, VEK_VARIABLE_UINT8)                \
    X(Int16, int16_t, m_int16, VEK_VARIABLE_INT16, VEK_VARIABLE_INT16)                \
    X(UInt16, uint16_t, m_uint16, VEK_VARIABLE_UINT16, VEK_VARIABLE_UINT16)           \
    X(Int32, int32_t, m_int32, VEK_VARIABLE_INT32, VEK_VARIABLE_ENUM)                 \
    X(UInt32, uint32_t, m_uint32, VEK_VARIABLE_UINT32, VEK_VARIABLE_UINT32)           \
    X(Int64, int64_t, m_int64, VEK_VARIABLE_INT64, VEK_VARIABLE_INT64)                \
    X(UInt64, uint64_t, m_uint64, VEK_VARIABLE_UINT64, VEK_VARIABLE_UINT64)           \
    X(Float, float, m_float, VEK_VARIABLE_FLOAT, VEK_VARIABLE_FLOAT)                  \
    X(Double, double, m_double, VEK_VARIABLE_DOUBLE, VEK_VARIABLE_DOUBLE)

// Value types held as an owned object that read and write themselves as a
// nested structure: accessor suffix, type, code.
#define VEK_VARIABLE_VALUE_NESTED_KINDS(X)                                            \
    X(Vector2Int32, Vector2<int32_t>, VEK_VARIABLE_VECTOR2_INT32)                     \
    X(Vector2Int64, Vector2<int64_t>, VEK_VARIABLE_VECTOR2_INT64)                     \
    X(Vector2Float, Vector2<float>, VEK_VARIABLE_VECTOR2_FLOAT)                       \
    X(Vector3Float, Vector3<float>, VEK_VARIABLE_VECTOR3_FLOAT)                       \
    X(Vector4Float, Vector4<float>, VEK_VARIABLE_VECTOR4_FLOAT)                       \
    X(Vector2Double, Vector2<double>, VEK_VARIABLE_VECTOR2_DOUBLE)                    \
    X(Vector3Double, Vector3<double>, VEK_VARIABLE_VECTOR3_DOUBLE)                    \
    X(Vector4Double, Vector4<double>, VEK_VARIABLE_VECTOR4_DOUBLE)                    \
    X(Matrix3x3Float, Matrix3x3<float>, VEK_VARIABLE_MATRIX3x3_FLOAT)                 \
    X(Matrix3x3Double, Matrix3x3<double>, VEK_VARIABLE_MATRIX3x3_DOUBLE)              \
    X(Matrix4x4Float, Matrix4x4<float>, VEK_VARIABLE_MATRIX4x4_FLOAT)                 \
    X(Matrix4x4Double, Matrix4x4<double>, VEK_VARIABLE_MATRIX4x4_DOUBLE)              \
    X(RectSizeInt32, RectSize<int32_t>, VEK_VARIABLE_RECT_SIZE_INT32)                 \
    X(RectSizeInt64, RectSize<int64_t>, VEK_VARIABLE_RECT_SIZE_INT64)                 \
    X(RectSizeFloat, RectSize<float>, VEK_VARIABLE_RECT_SIZE_FLOAT)                   \
    X(RectSizeDouble, RectSize<double>, VEK_VARIABLE_RECT_SIZE_DOUBLE)                \
    X(RectInt32, Rect<int32_t>, VEK_VARIABLE_RECT_INT32)                              \
    X(RectInt64, Rect<int64_t>, VEK_VARIABLE_RECT_INT64)                              \
    X(RectFloat, Rect<float>, VEK_VARIABLE_RECT_FLOAT)                                \
    X(RectDouble, Rect<double>, VEK_VARIABLE_RECT_DOUBLE)                             \
    X(BoxSizeFloat, BoxSize<float>, VEK_VARIABLE_BOX_SIZE_FLOAT)                      \
    X(BoxSizeDouble, BoxSize<double>, VEK_VARIABLE_BOX_SIZE_DOUBLE)                   \
    X(BoxFloat, Box<float>, VEK_VARIABLE_BOX_FLOAT)                                   \
    X(BoxDouble, Box<double>, VEK_VARIABLE_BOX_DOUBLE)                                \
    X(ExtPositionXFloat, ExtPositionX<float>, VEK_VARIABLE_EXT_POSITION_X_FLOAT)      \
    X(ExtPositionXDouble, ExtPositionX<double>, VEK_VARIABLE_EXT_POSITION_X_DOUBLE)   \
    X(ExtPositionYFloat, ExtPositionY<float>, VEK_VARIABLE_EXT_POSITION_Y_FLOAT)      \
    X(ExtPositionYDouble, ExtPositionY<double>, VEK_VARIABLE_EXT_POSITION_Y_DOUBLE)   \
    X(ExtPositionZFloat, ExtPositionZ<float>, VEK_VARIABLE_EXT_POSITION_Z_FLOAT)      \
    X(ExtPositionZDouble, ExtPositionZ<double>, VEK_VARIABLE_EXT_POSITION_Z_DOUBLE)   \
    X(ExtDimensionWidthFloat, ExtDimensionWidth<float>, VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT) \
    X(ExtDimensionWidthDouble, ExtDimensionWidth<double>, VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE) \
    X(ExtDimensionHeightFloat, ExtDimensionHeight<float>, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT) \
    X(ExtDimensionHeightDouble, ExtDimensionHeight<double>, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE) \
    X(ExtDimensionDepthFloat, ExtDimensionDepth<float>, VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT) \
    X(ExtDimensionDepthDouble, ExtDimensionDepth<double>, VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE) \
    X(ExtVector2Int32, ExtVector2<int32_t>, VEK_VARIABLE_EXT_VECTOR2_INT32)           \
    X(ExtVector2Int64, ExtVector2<int64_t>, VEK_VARIABLE_EXT_VECTOR2_INT64)           \
    X(ExtVector2Float, ExtVector2<float>, VEK_VARIABLE_EXT_VECTOR2_FLOAT)             \
    X(ExtVector3Float, ExtVector3<float>, VEK_VARIABLE_EXT_VECTOR3_FLOAT)             \
    X(ExtVector2Double, ExtVector2<double>, VEK_VARIABLE_EXT_VECTOR2_DOUBLE)          \
    X(ExtVector3Double, ExtVector3<double>, VEK_VARIABLE_EXT_VECTOR3_DOUBLE)          \
    X(ExtRectInt32, ExtRect<int32_t>, VEK_VARIABLE_EXT_RECT_INT32)                    \
    X(ExtRectInt64, ExtRect<int64_t>, VEK_VARIABLE_EXT_RECT_INT64)                    \
    X(ExtRectFloat, ExtRect<float>, VEK_VARIABLE_EXT_RECT_FLOAT)                      \
    X(ExtRectDouble, ExtRect<double>, VEK_VARIABLE_EXT_RECT_DOUBLE)                   \
    X(ExtBoxFloat, ExtBox<float>, VEK_VARIABLE_EXT_BOX_FLOAT)                         \
    X(ExtBoxDouble, ExtBox<double>, VEK_VARIABLE_EXT_BOX_DOUBLE)                      \
    X(ColorRGBFloat, ColorRGB<float>, VEK_VARIABLE_COLOR_RGB_FLOAT)                   \
    X(ColorRGBDouble, ColorRGB<double>, VEK_VARIABLE_COLOR_RGB_DOUBLE)                \
    X(ColorRGBAFloat, ColorRGBA<float>, VEK_VARIABLE_COLOR_RGBA_FLOAT)                \
    X(GuiColor, GuiColor, VEK_VARIABLE_GUI_COLOR)                                     \
    X(ColorRGBADouble, ColorRGBA<double>, VEK_VARIABLE_COLOR_RGBA_DOUBLE)

// Every owned kind, in accessor order.
#define VEK_VARIABLE_VALUE_OWNED_KINDS(X)                                             \
    X(String, String, VEK_VARIABLE_STRING)                                            \
    VEK_VARIABLE_VALUE_NESTED_KINDS(X)                                                \
    X(GUID, GUID_t, VEK_VARIABLE_GUID)                                                \
    X(ObjectGUIDReference, ObjectGUIDReference, VEK_VARIABLE_GUID_OBJECT_REFERENCE)

namespace vek {

// Holds one value of the type its code names, fixed at construction:
// numbers (BOOL to DOUBLE, ENUM as a 32-bit integer) in the value's own word;
// a String, vector, matrix, size, rectangle, box, anchored position,
// dimension, vector, rectangle or box, colour, GUI colour, GUID or
// ObjectGUIDReference as an object of its own, created with the value and kept until it is
// destroyed; a counted String* or IObject*
// (STRING_REFERENCE, OBJECT_REFERENCE) on which the value holds one
// reference. Other codes (NONE, the unsigned and integer vectors without a
// display name, WRAPPED_STRING, UINT8_REFERENCE, codes above 82) hold
// nothing.
//
// Each accessor takes only its own code (Bool also UINT8, Int32 also ENUM)
// and never converts: any other value logs "Value is not a <type>" and is
// left unchanged; a refused getter returns 0 or a fallback object of its own
// (the mutable getters' fallbacks keep what is written into them). Writing
// a value into a member of another type is VariableReference's business
// (assignToReference).
//
// Counted (RefCountedData): a new value belongs to its creator, release by
// the last holder deletes it. The object-sharing flag tells whoever stores
// an OBJECT_REFERENCE value's object to keep that very object (1, the
// default) or a clone (0). No locks: one thread changes a value at a time.
//
// Other names met for the same operations (here and in VariableDescriptor,
// VariablePath):
//   newInstance                     clone
//   addReference                    addRef
//
// The accessors are generated from the kind lists above: getValue<S> and
// setValue<S> for every suffix S (getValueBool, setValueInt64, ...), and
// getMutableValue<S> for the owned kinds (getMutableValueVector3Float, ...).
class VariableValue final : public RefCountedData {
public:
    // Code NONE, an empty name, the flag set.
    VariableValue();
    // A value of the code in its initial state (0, empty String, zero GUID,
    // default vector or colour, identity matrix, all-zero size, rectangle or
    // box, anchored values at 0 with anchor 0 and limits 0 to 65536,
    // ObjectGUIDReference without GUID and object, opaque black literal
    // GuiColor, null pointer). NONE is a violated precondition.
    explicit VariableValue(VariableTypeEnum p_type);
    VariableValue(const VariableValue&) = delete;
    VariableValue& operator=(const VariableValue&) = delete;
    ~VariableValue() override;

    // A copy with storage of its own; a STRING_REFERENCE or OBJECT_REFERENCE
    // copy holds the same pointer with one more reference.
    VariableValue* clone() const override;

    // Empties the name, resets the value (owned values to their released
    // state: a GuiColor to (0, 0, 0, 0), type 0) and sets the flag; the code
    // and the storage stay.
    virtual void clear();
    virtual void* getReservedPointer() const { return nullptr; }
    // A new reference to the held value, or null for codes without storage
    // and for STRING_REFERENCE, OBJECT_REFERENCE and ENUM. The caller deletes
    // it, and must not use it once the value is gone.
    virtual VariableReference* createVariableReference();
    // Replaces name, code and value with the stored record "name", "type"
    // and "value<kind>". False at the first failing read (nothing rolled back).
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    // As createVariableReference, but ENUM values are reachable too, a
    // GUID_OBJECT_REFERENCE gives a GUID reference to its GUID, and a
    // STRING_REFERENCE or OBJECT_REFERENCE a reference to its slot.
    virtual VariableReference* createTargetVariableReference();
    // Writes the value through the reference with the operation of its own
    // type. False for a null reference and for types without one.
    virtual bool_t assignToReference(VariableReference* p_reference) const;
    // The packed size of the code (vek_getVariableTypeSize).
    virtual uint64_t getTypeSize() const { return vek_getVariableTypeSize(m_type); }
    // Copies the value's packed bytes (numbers, vectors, matrices, colours,
    // GUID) and returns their count. A GUID_OBJECT_REFERENCE is assigned to
    // the ObjectGUIDReference at p_destination (result 0); the others write
    // nothing and give 0.
    virtual uint64_t copyValueData(void* p_destination) const;
    virtual const String& getName() const { return m_name; }
    virtual void setName(const String& p_name) { m_name = p_name; }
    virtual VariableTypeEnum getType() const { return m_type; }
    virtual bool_t isObjectShared() const { return m_objectShared; }
    virtual void setObjectShared(bool_t p_shared) { m_objectShared = p_shared; }

#define VEK_VARIABLE_VALUE_NUMBER_GETTER(p_suffix, p_type, p_field, p_code, p_otherCode)  \
    virtual p_type getValue##p_suffix() const                                            \
    {                                                                                    \
        if (isCode(p_code, p_otherCode)) [[likely]] {                                    \
            return m_value.p_field;                                                      \
        }                                                                                \
        logRefusal(__PRETTY_FUNCTION__, vek_getVariableTypeDisplayName(p_code));         \
        return 0;                                                                        \
    }
    VEK_VARIABLE_VALUE_NUMBER_KINDS(VEK_VARIABLE_VALUE_NUMBER_GETTER)
#undef VEK_VARIABLE_VALUE_NUMBER_GETTER

#define VEK_VARIABLE_VALUE_CONST_GETTER(p_suffix, p_type, p_code)                         \
    virtual const p_type& getValue##p_suffix() const                                     \
    {                                                                                    \
        if (m_type == p_code) [[likely]] {                                               \
            return *static_cast<const p_type*>(m_value.m_pointer);                       \
        }                                                                                \
        return refusedGetValue##p_suffix(__PRETTY_FUNCTION__);                           \
    }
    VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_CONST_GETTER)
#undef VEK_VARIABLE_VALUE_CONST_GETTER

    // The held pointer, without an added reference; null when none is held.
    virtual String* getValueStringRef() const
    {
        if (m_type == VEK_VARIABLE_STRING_REFERENCE) [[likely]] {
            return m_value.m_string;
        }
        logRefusal(__PRETTY_FUNCTION__, "String *");
        return nullptr;
    }
    virtual IObject* getValueObjectRef() const
    {
        if (m_type == VEK_VARIABLE_OBJECT_REFERENCE) [[likely]] {
            return m_value.m_object;
        }
        logRefusal(__PRETTY_FUNCTION__, "Object *");
        return nullptr;
    }

    // Writing through the reference changes the held value in place.
#define VEK_VARIABLE_VALUE_MUTABLE_GETTER(p_suffix, p_type, p_code)                       \
    virtual p_type& getMutableValue##p_suffix()                                          \
    {                                                                                    \
        if (m_type == p_code) [[likely]] {                                               \
            return *static_cast<p_type*>(m_value.m_pointer);                             \
        }                                                                                \
        return refusedGetMutableValue##p_suffix(__PRETTY_FUNCTION__);                    \
    }
    VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_MUTABLE_GETTER)
#undef VEK_VARIABLE_VALUE_MUTABLE_GETTER

    // Stores the bits as given (setValueBool(7) keeps 7).
#define VEK_VARIABLE_VALUE_NUMBER_SETTER(p_suffix, p_type, p_field, p_code, p_otherCode)  \
    virtual void setValue##p_suffix(p_type p_value)                                      \
    {                                                                                    \
        if (isCode(p_code, p_otherCode)) [[likely]] {                                    \
            m_value.p_field = p_value;                                                   \
            return;                                                                      \
        }                                                                                \
        logRefusal(__PRETTY_FUNCTION__, vek_getVariableTypeDisplayName(p_code));         \
    }
    VEK_VARIABLE_VALUE_NUMBER_KINDS(VEK_VARIABLE_VALUE_NUMBER_SETTER)
#undef VEK_VARIABLE_VALUE_NUMBER_SETTER

    // Assigns with the type's own assignment.
#define VEK_VARIABLE_VALUE_SETTER(p_suffix, p_type, p_code)                               \
    virtual void setValue##p_suffix(const p_type& p_value)                               \
    {                                                                                    \
        if (m_type == p_code) [[likely]] {                                               \
            *static_cast<p_type*>(m_value.m_pointer) = p_value;                          \
            return;                                                                      \
        }                                                                                \
        logRefusal(__PRETTY_FUNCTION__, vek_getVariableTypeDisplayName(p_code));         \
    }
    VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_SETTER)
#undef VEK_VARIABLE_VALUE_SETTER

    // Takes a reference on the new pointer (when not null) before giving up
    // the one held; null empties the slot. Never clones.
    virtual void setValueStringRef(String* p_value);
    virtual void setValueObjectRef(IObject* p_value);

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const VariableValue*>(nullptr));
    }

    // Sets the flag and zeroes a number or counted pointer held in the word.
    void init_This();
    // Empties the name and gives up the value's content (the word keeps a
    // released pointer until init_This).
    void release_This();
    // Copies name, code, flag and value from p_src into a value built for
    // p_src's code.
    void copy_This(const VariableValue* p_src);
    void allocateValueStorage();
    void freeValueStorage();
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // One header pass or one value pass (the attribute pass of a text
    // encoding when p_attributesPass is 1) over the record.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const;

private:
    union Word {
        uint8_t m_uint8;
        int8_t m_int8;
        uint16_t m_uint16;
        int16_t m_int16;
        uint32_t m_uint32;
        int32_t m_int32;
        uint64_t m_uint64;
        int64_t m_int64;
        float m_float;
        double m_double;
        void* m_pointer;
        String* m_string;
        IObject* m_object;
    };

    bool_t isCode(VariableTypeEnum p_code, VariableTypeEnum p_otherCode) const
    {
        return m_type == p_code || m_type == p_otherCode;
    }
    // Logs "Value is not a <p_word>" under the calling accessor's signature.
    static void logRefusal(const char* p_function, const char* p_word);
    // The word of a refused getter: the display name, except "Rect<int32_t> "
    // (with a trailing blank) for RECT_INT32.
    static const char* getGetterRefusalWord(VariableTypeEnum p_code);

#define VEK_VARIABLE_VALUE_FALLBACKS(p_suffix, p_type, p_code)                            \
    static const p_type& refusedGetValue##p_suffix(const char* p_function);              \
    static p_type& refusedGetMutableValue##p_suffix(const char* p_function);
    VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_FALLBACKS)
#undef VEK_VARIABLE_VALUE_FALLBACKS

    String m_name;
    VariableTypeEnum m_type;
    bool_t m_objectShared;
    Word m_value;
};

}  // namespace vek

// An ObjectGUIDReference member is typed GUID_OBJECT_REFERENCE.
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::ObjectGUIDReference*)
{
    return vek::VEK_VARIABLE_GUID_OBJECT_REFERENCE;
}

#endif
