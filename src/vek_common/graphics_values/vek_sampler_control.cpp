/*
 * Resets, copies, looks up and serializes a sampler parameter that pairs a constant with an
 * attribute slot, for the shared element types and ObjectGUIDReference. The serialization code
 * moves scalar constants through locals and class constants through ValueRecordElement's nested
 * calls. writeSerialized picks the runs from the encoding; writeSerialized_This performs one run,
 * which either declares both fields or writes their values. Reader and writer both take the
 * constant first and the slot second.
 */
#include "vek_common/graphics_values/vek_sampler_control.h"

#include "vek_common/math/vek_value_type.h"
#include "vek_common/typeinfo/vek_name_index_map.h"

namespace {

// Holds the slot alone, so index 0 of the path lookup means attributeSlot, while the serialized
// names below have it at index 1.
const char* const kSamplerControlMembers[] = {"attributeSlot"};

const vek::String& samplerControlField(uint32_t p_index)
{
    static const vek::String s_names[2] = {vek::String("staticValue"), vek::String("attributeSlot")};
    return s_names[p_index];
}

}  // namespace

namespace vek {

template <typename T>
void SamplerControl<T>::init_This()
{
    if constexpr (ValueRecordElement<T>::kIsScalar) {
        staticValue = 0;
    } else {
        staticValue = T();
    }
    // Zero would be a real slot index, so the reset uses kNoSlot, which makes staticValue apply.
    attributeSlot = kNoSlot;
}

template <typename T>
void SamplerControl<T>::release_This()
{
    if constexpr (!ValueRecordElement<T>::kIsScalar) {
        ValueRecordElement<T>::release(staticValue);
    }
    init_This();
}

// Does not release the old constant; operator= calls release_This beforehand.
template <typename T>
void SamplerControl<T>::copy_This(const SamplerControl& p_src)
{
    staticValue = p_src.staticValue;
    attributeSlot = p_src.attributeSlot;
}

// attributeSlot follows staticValue without padding (a scalar record may sit
// at any address: no typed pointer is formed).
template <typename T>
VariableReference* SamplerControl<T>::getVariableReferenceByPath(const String& p_path)
{
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(1, kSamplerControlMembers);
    String rest;
    uint32_t arrayIndex = 0;
    // Both tests are needed: "attributeSlot.x" finds index 0 too, but leaves a rest and so gives
    // null.
    if (vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex) != 0 || !rest.isEmpty()) {
        return nullptr;
    }
    // For a Vector2<double> constant this is byte 16; the slot ends at 20 and padding fills the
    // record to 24.
    return vek_createMemberReference(VEK_VARIABLE_UINT32, reinterpret_cast<unsigned char*>(this) + sizeof(T));
}

// Scalars and the slot go through locals (a packed field cannot be bound to
// a reference) and are stored when their read succeeded.
template <typename T>
bool_t SamplerControl<T>::readSerialized_This(IDeserializer* p_deserializer)
{
    if constexpr (ValueRecordElement<T>::kIsScalar) {
        T value = staticValue;
        if (!ValueRecordElement<T>::readScalar(p_deserializer, samplerControlField(0), value)) {
            return 0;
        }
        staticValue = value;
    } else {
        if (!ValueRecordElement<T>::readNested(p_deserializer, samplerControlField(0), staticValue)) {
            return 0;
        }
    }
    bool_t exists = 0;
    // Starts from the current slot, so a successful read that leaves the local untouched keeps it.
    uint32_t slot = attributeSlot;
    if (!p_deserializer->readSingleUInt32Variable(samplerControlField(1), exists, slot, nullptr)) {
        return 0;
    }
    attributeSlot = slot;
    return 1;
}

template <typename T>
bool_t SamplerControl<T>::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    // A binary encoding needs a single run. A text encoding gets the attribute run first and the
    // element run second, and a failure in the first ends the write.
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
    }
    if (!writeSerialized_This(p_serializer, 1, p_headerPass, p_flag)) {
        return 0;
    }
    return writeSerialized_This(p_serializer, 0, p_headerPass, p_flag);
}

template <typename T>
bool_t SamplerControl<T>::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass,
                                               bool_t p_headerPass, bool_t& p_flag) const
{
    const uint32_t slot = attributeSlot;
    if (p_headerPass) {
        if constexpr (ValueRecordElement<T>::kIsScalar) {
            const T value = staticValue;
            if (!ValueRecordElement<T>::writeScalarHeader(p_serializer, samplerControlField(0), value, p_flag)) {
                return 0;
            }
        } else {
            if (!ValueRecordElement<T>::writeNested(p_serializer, samplerControlField(0), staticValue,
                                                    p_attributePass, 1, p_flag)) {
                return 0;
            }
        }
        return p_serializer->writeHeaderSingleUInt32Variable(samplerControlField(1), slot, p_flag);
    }
    // Placed after the header branch, so declarations are made in either run while a text
    // encoding's values wait for the second.
    if (p_attributePass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if constexpr (ValueRecordElement<T>::kIsScalar) {
        const T value = staticValue;
        if (!ValueRecordElement<T>::writeScalar(p_serializer, samplerControlField(0), value)) {
            return 0;
        }
    } else {
        // Passing 0 for the attribute run loses nothing: at this point the run is either the
        // element run or a binary one, for which writeNested ignores that argument.
        if (!ValueRecordElement<T>::writeNested(p_serializer, samplerControlField(0), staticValue, 0, 0, p_flag)) {
            return 0;
        }
    }
    // The slot goes out as a plain number without a converter, so "no slot" is passed as
    // 4294967294.
    return p_serializer->writeSingleUInt32Variable(samplerControlField(1), slot, 0, 0, nullptr);
}

// ObjectGUIDReference is not in the shared list and needs its own line after it. The set has to
// match the header's extern declarations, which rely on these instances.
#define VEK_SAMPLER_CONTROL_INSTANCE(p_type) template struct SamplerControl<p_type>;
VEK_VALUE_RECORD_ELEMENT_TYPES(VEK_SAMPLER_CONTROL_INSTANCE)
VEK_SAMPLER_CONTROL_INSTANCE(ObjectGUIDReference)
#undef VEK_SAMPLER_CONTROL_INSTANCE

}  // namespace vek
