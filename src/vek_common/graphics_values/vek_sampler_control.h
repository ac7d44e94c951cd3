// One parameter of a texture sampler: a constant and the slot through which
// a drawn element may supply its own value instead.
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_SAMPLER_CONTROL_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_SAMPLER_CONTROL_H

#include "vek_common/graphics_values/vek_value_record_elements.h"

#include <cstdint>

namespace vek {

class VariableReference;

// attributeSlot 0xFFFFFFFE: no slot, staticValue applies; any other value is
// an index. A scalar staticValue starts at 0; a class one at its type's
// default (a GUID reference empty).
#pragma pack(push, 1)
template <typename T>
struct alignas(kValueRecordAlignment<T>) SamplerControl {
    static constexpr uint32_t kNoSlot = 0xFFFFFFFEu;

    T staticValue;
    uint32_t attributeSlot;

    SamplerControl() : staticValue() { init_This(); }
    SamplerControl(ValueRecordArgument<T> p_staticValue, uint32_t p_attributeSlot)
        : staticValue(p_staticValue), attributeSlot(p_attributeSlot)
    {
    }
    SamplerControl(const SamplerControl& p_src) : staticValue() { copy_This(p_src); }
    SamplerControl& operator=(const SamplerControl& p_src)
    {
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    void init_This();
    // Releases a class staticValue (clears a GUID reference), then init_This.
    void release_This();
    // A GUID reference copies its GUID, not its object.
    void copy_This(const SamplerControl& p_src);

    // Only "attributeSlot" (uint32, nothing after it but a '.'); staticValue
    // is not reachable. The caller deletes the reference.
    VariableReference* getVariableReferenceByPath(const String& p_path);

    // "staticValue", then "attributeSlot", whose result is the result.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Binary encodings: one run; text encodings: nothing in the attribute
    // run, both fields as elements in the second.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_headerPass,
                                bool_t& p_flag) const;
};
#pragma pack(pop)

static_assert(sizeof(SamplerControl<int16_t>) == 6, "no padding after a 16-bit value");
static_assert(sizeof(SamplerControl<double>) == 12, "no padding after a double");
static_assert(sizeof(SamplerControl<ExtRect<float>>) == sizeof(ExtRect<float>) + 4, "no padding after a packed class");
// An 8-byte aligned class keeps its alignment: the padding comes after the slot.
static_assert(sizeof(SamplerControl<Vector2<double>>) == 24 && alignof(SamplerControl<Vector2<double>>) == 8,
              "the slot right after the vector");

#define VEK_SAMPLER_CONTROL_EXTERN(p_type) extern template struct SamplerControl<p_type>;
VEK_VALUE_RECORD_ELEMENT_TYPES(VEK_SAMPLER_CONTROL_EXTERN)
VEK_SAMPLER_CONTROL_EXTERN(ObjectGUIDReference)
#undef VEK_SAMPLER_CONTROL_EXTERN

}  // namespace vek

// "SamplerControl{" T's type name "}", the same String on every call.
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::SamplerControl<T>*)
{
    static const vek::String s_name =
        vek_buildValueTypeName("SamplerControl", vek::ValueRecordElement<T>::getTypeName().getData());
    return s_name;
}

#endif
