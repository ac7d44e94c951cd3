#include "vek_common/project/vek_animation_keys.h"

#include "vek_common/project/vek_project_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace {

const char* const kAnimationKeyNames[2] = {"time", "value"};

const vek::ProjectRecordNames& animationKeyNames()
{
    static const vek::ProjectRecordNames s_names = vek_createProjectRecordNames(2, kAnimationKeyNames);
    return s_names;
}

}  // namespace

namespace vek {

template <typename V>
VariableReference* AnimationKeyFields<V>::getVariableReferenceByPath(const String& p_path)
{
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *animationKeyNames().m_map, rest, arrayIndex);
    if (index == 0) {
        return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_DOUBLE, &time) : nullptr;
    }
    if (index == 1) {
        if (!rest.isEmpty()) {
            return value.getVariableReferenceByPath(rest);
        }
        return vek_createMemberReference(vek_getVariableType(static_cast<const V*>(nullptr)), &value);
    }
    return nullptr;
}

template <typename V>
bool_t AnimationKeyFields<V>::readSerialized_This(IDeserializer* p_deserializer)
{
    const String* n = animationKeyNames().m_names;
    return vek_readValueMember(p_deserializer, n[0], time) && vek_readNestedValueField(p_deserializer, n[1], value);
}

template <typename V>
bool_t AnimationKeyFields<V>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

template <typename V>
bool_t AnimationKeyFields<V>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_flag) const
{
    const String* n = animationKeyNames().m_names;
    return vek_writeProjectAttribute(p_serializer, n[0], time, p_firstPass, p_header, p_flag) &&
           vek_writeNestedValueField(p_serializer, n[1], V::getClassNameStatic(), value, p_firstPass, p_header,
                                     p_flag);
}

template struct AnimationKeyFields<Vector3<float>>;
template struct AnimationKeyFields<Vector3<double>>;
template struct AnimationKeyFields<Vector4<float>>;
template struct AnimationKeyFields<Vector4<double>>;

}  // namespace vek
