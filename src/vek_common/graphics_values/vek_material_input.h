// Where one value of a material node comes from: a constant kept in the
// record, a vertex attribute or a uniform-buffer variable.
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_MATERIAL_INPUT_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_MATERIAL_INPUT_H

#include "vek_common/graphics_values/vek_value_record_elements.h"

#include <cstdint>

namespace vek {

class VariableReference;

enum MaterialInputTypeEnum : int32_t {
    VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE = 0,
    VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE = 1,
    VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER = 2,
};

// The constant, the source kind and the attribute or variable number, back
// to back. Nothing checks inputType or inputIndex. A scalar staticValue
// starts at 0; a class one at its type's default.
#pragma pack(push, 1)
template <typename T>
struct alignas(kValueRecordAlignment<T>) MaterialInput {
    T staticValue;
    MaterialInputTypeEnum inputType;
    uint32_t inputIndex;

    MaterialInput() : staticValue() { init_This(); }
    MaterialInput(ValueRecordArgument<T> p_staticValue, MaterialInputTypeEnum p_inputType, uint32_t p_inputIndex)
        : staticValue(p_staticValue), inputType(p_inputType), inputIndex(p_inputIndex)
    {
    }
    MaterialInput(const MaterialInput& p_src) : staticValue() { copy_This(p_src); }
    MaterialInput& operator=(const MaterialInput& p_src)
    {
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    // STATIC_VALUE, index 0, staticValue 0 or T's default.
    void init_This();
    // Releases a class staticValue, then init_This.
    void release_This();
    void copy_This(const MaterialInput& p_src);

    // "inputType" (int32, the rest of the path ignored), "inputIndex"
    // (uint32, nothing after it), "staticValue.<rest>" through T's own lookup
    // for a class T. The caller deletes the reference; null for any other path.
    VariableReference* getVariableReferenceByPath(const String& p_path);

    // "staticValue", "inputType" (a byte, by name in the text encodings; an
    // absent one reads as STATIC_VALUE), "inputIndex"; false at the first
    // failing read, the fields before it kept.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Binary encodings: one run; text encodings: nothing in the attribute
    // run, the three fields as elements in the second.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_headerPass,
                                bool_t& p_flag) const;
};
#pragma pack(pop)

static_assert(sizeof(MaterialInput<int8_t>) == 9, "no padding after a byte");
static_assert(sizeof(MaterialInput<double>) == 16, "no padding after a double");
static_assert(sizeof(MaterialInput<ExtPositionX<float>>) == 13, "no padding after a packed class");
static_assert(sizeof(MaterialInput<Matrix3x3<float>>) == 44, "no padding after a matrix");

#define VEK_MATERIAL_INPUT_EXTERN(p_type) extern template struct MaterialInput<p_type>;
VEK_VALUE_RECORD_ELEMENT_TYPES(VEK_MATERIAL_INPUT_EXTERN)
#undef VEK_MATERIAL_INPUT_EXTERN

}  // namespace vek

// "MaterialInput{" T's type name "}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::MaterialInput<T>*)
{
    static const vek::String s_name =
        vek_buildValueTypeName("MaterialInput", vek::ValueRecordElement<T>::getTypeName().getData());
    return s_name;
}

// "STATIC_VALUE", "VERTEX_ATTRIBUTE", "UNIFORM_BUFFER"; false, the output
// untouched, for anything else. Safe from any thread, built on first use.
bool_t vek_convertMaterialInputTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue);

#endif
