/*
 * Gives the record that says where a material value comes from its reset, copy, path lookup and
 * serialization, for each element type of the shared list. Scalar and class constants part ways at
 * compile time: the read and write code moves scalars through locals and hands classes to
 * ValueRecordElement's nested calls. Reader and writer use the same three field names in the same
 * order, so a change on one side has to be made on the other. The source kind travels as a byte,
 * with a converter between number and name.
 */
#include "vek_common/graphics_values/vek_material_input.h"

#include "vek_common/math/vek_value_type.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// The numbers must equal the MaterialInputTypeEnum values, because the read casts the converted
// byte straight to that enum.
const vek::NameValueEntry kInputTypeNames[] = {
    {0, "STATIC_VALUE"},
    {1, "VERTEX_ATTRIBUTE"},
    {2, "UNIFORM_BUFFER"},
};

// A name's position here is the index that the path lookup switches on, so the cases there depend
// on this order.
const char* const kMaterialInputMembers[] = {"staticValue", "inputType", "inputIndex"};

// p_index is not checked: 0 to 2 are valid, in the order of the array above.
const vek::String& materialInputField(uint32_t p_index)
{
    static const vek::String s_names[3] = {vek::String("staticValue"), vek::String("inputType"),
                                           vek::String("inputIndex")};
    return s_names[p_index];
}

}  // namespace

// The maps and locks are built once, on the first call (other first callers
// wait for it), and kept for the whole process.
bool_t vek_convertMaterialInputTypeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_nameToValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *new vek::NameValueMaps<uint8_t>(
        kInputTypeNames, sizeof(kInputTypeNames) / sizeof(kInputTypeNames[0]));
    return s_maps.convert(p_name, p_value, p_nameToValue);
}

namespace vek {

template <typename T>
void MaterialInput<T>::init_This()
{
    if constexpr (ValueRecordElement<T>::kIsScalar) {
        staticValue = 0;
    } else {
        staticValue = T();
    }
    inputType = VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE;
    inputIndex = 0;
}

// The class constant is released while it still holds its old value; init_This then assigns the
// defaults, so the record stays usable.
template <typename T>
void MaterialInput<T>::release_This()
{
    if constexpr (!ValueRecordElement<T>::kIsScalar) {
        ValueRecordElement<T>::release(staticValue);
    }
    init_This();
}

// Assigns over the target without releasing it: operator= calls release_This first, and the copy
// constructor starts from a fresh constant.
template <typename T>
void MaterialInput<T>::copy_This(const MaterialInput& p_src)
{
    staticValue = p_src.staticValue;
    inputType = p_src.inputType;
    inputIndex = p_src.inputIndex;
}

// The fields lie back to back, so their addresses follow from the element's
// size (a scalar record may sit at any address: no typed pointer is formed).
template <typename T>
VariableReference* MaterialInput<T>::getVariableReferenceByPath(const String& p_path)
{
    // Each element type has its own map, built on the first call and kept for later ones.
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, kMaterialInputMembers);
    String rest;
    uint32_t arrayIndex = 0;
    unsigned char* const bytes = reinterpret_cast<unsigned char*>(this);
    switch (vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex)) {
    case 0:
        // A scalar constant cannot be reached by path. A class constant is reachable only through
        // one of its members, so "staticValue" alone gives null.
        if constexpr (ValueRecordElement<T>::kIsScalar) {
            return nullptr;
        } else {
            if (rest.isEmpty()) {
                return nullptr;
            }
            return staticValue.getVariableReferenceByPath(rest);
        }
    case 1:
        // The enum is exposed as its underlying int32. For a double constant it lies at byte 8,
        // and inputIndex at 8 + 4 = 12 of the 16-byte record.
        return vek_createMemberReference(VEK_VARIABLE_INT32, bytes + sizeof(T));
    case 2:
        if (!rest.isEmpty()) {
            return nullptr;
        }
        return vek_createMemberReference(VEK_VARIABLE_UINT32, bytes + sizeof(T) + sizeof(int32_t));
    default:
        return nullptr;
    }
}

// Scalars and the two numbers go through locals (a packed field cannot be
// bound to a reference) and are stored when their read succeeded.
template <typename T>
bool_t MaterialInput<T>::readSerialized_This(IDeserializer* p_deserializer)
{
    if constexpr (ValueRecordElement<T>::kIsScalar) {
        // Starts from the current value, so a successful read that leaves the local untouched
        // changes nothing.
        T value = staticValue;
        if (!ValueRecordElement<T>::readScalar(p_deserializer, materialInputField(0), value)) {
            return 0;
        }
        staticValue = value;
    } else {
        if (!ValueRecordElement<T>::readNested(p_deserializer, materialInputField(0), staticValue)) {
            return 0;
        }
    }
    // An absent field leaves the byte at 0: STATIC_VALUE.
    bool_t exists = 0;
    uint8_t type = 0;
    if (!p_deserializer->readSingleUInt8Variable(materialInputField(1), exists, type,
                                                 &vek_convertMaterialInputTypeEnum)) {
        return 0;
    }
    inputType = static_cast<MaterialInputTypeEnum>(type);
    // Starts from the current index, unlike the type above, which starts from 0 whatever the
    // record held.
    uint32_t index = inputIndex;
    if (!p_deserializer->readSingleUInt32Variable(materialInputField(2), exists, index, nullptr)) {
        return 0;
    }
    inputIndex = index;
    return 1;
}

template <typename T>
bool_t MaterialInput<T>::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
}

// Only the low 8 bits of inputType are written.
template <typename T>
bool_t MaterialInput<T>::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_headerPass,
                                              bool_t& p_flag) const
{
    // Kinds 0 to 2 pass unchanged, while 0x102 would go out as 2. Casting to unsigned first gives
    // the mask a well-defined bit pattern for a negative value too.
    const uint8_t type = static_cast<uint8_t>(static_cast<uint32_t>(inputType) & 0xFFu);
    const uint32_t index = inputIndex;
    // The header run declares the fields in the order in which the values are written below, and
    // returns before any of that code.
    if (p_headerPass) {
        if constexpr (ValueRecordElement<T>::kIsScalar) {
            const T value = staticValue;
            if (!ValueRecordElement<T>::writeScalarHeader(p_serializer, materialInputField(0), value, p_flag)) {
                return 0;
            }
        } else {
            if (!ValueRecordElement<T>::writeNested(p_serializer, materialInputField(0), staticValue,
                                                    p_attributePass, 1, p_flag)) {
                return 0;
            }
        }
        return p_serializer->writeHeaderSingleUInt8Variable(materialInputField(1), type, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(materialInputField(2), index, p_flag);
    }
    if constexpr (ValueRecordElement<T>::kIsScalar) {
        // A binary encoding writes its values whatever p_attributePass says; a text encoding
        // writes them only outside the attribute run.
        if (!p_attributePass || p_serializer->isBinaryFormat()) {
            const T value = staticValue;
            if (!ValueRecordElement<T>::writeScalar(p_serializer, materialInputField(0), value)) {
                return 0;
            }
        }
    } else {
        // No condition is needed around this call, since writeNested itself skips the attribute
        // run of a text encoding.
        if (!ValueRecordElement<T>::writeNested(p_serializer, materialInputField(0), staticValue, p_attributePass, 0,
                                                p_flag)) {
            return 0;
        }
    }
    if (!p_attributePass || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeSingleUInt8Variable(materialInputField(1), type, 0, 0,
                                                    &vek_convertMaterialInputTypeEnum)) {
            return 0;
        }
    }
    if (!p_attributePass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleUInt32Variable(materialInputField(2), index, 0, 0, nullptr);
    }
    // Reached only in the attribute run of a text encoding; having nothing to write there counts
    // as success.
    return 1;
}

// The header declares these instances extern, so their code has to be generated here. Both sides
// expand the same list, which keeps them in step when a type is added.
#define VEK_MATERIAL_INPUT_INSTANCE(p_type) template struct MaterialInput<p_type>;
VEK_VALUE_RECORD_ELEMENT_TYPES(VEK_MATERIAL_INPUT_INSTANCE)
#undef VEK_MATERIAL_INPUT_INSTANCE

}  // namespace vek
