#include "vek_common/elements/vek_element_enum_names.h"

#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// In the order the tables are filled.
const vek::NameValueEntry kElementFitToResourceNames[] = {
    {vek::VEK_FIT_TO_RESOURCE_NONE, "NONE"},
    {vek::VEK_FIT_TO_RESOURCE_IMAGE, "IMAGE"},
};

const vek::NameValueEntry kElementAnimationStatusNames[] = {
    {vek::VEK_ANIMATION_STATUS_STOP, "STOP"},
    {vek::VEK_ANIMATION_STATUS_PLAY, "PLAY"},
    {vek::VEK_ANIMATION_STATUS_PAUSE, "PAUSE"},
};

const vek::NameValueEntry kElementAnimationCycleNames[] = {
    {vek::VEK_ANIMATION_CYCLE_ONCE, "ONCE"},
    {vek::VEK_ANIMATION_CYCLE_LOOP, "LOOP"},
    {vek::VEK_ANIMATION_CYCLE_PINGPONG, "PINGPONG"},
};

const vek::NameValueEntry kElementRigNodeNames[] = {
    {vek::VEK_RIG_NODE_NONE, "NONE"},
    {vek::VEK_RIG_NODE_ROOT, "ROOT"},
    {vek::VEK_RIG_NODE_JOINT, "JOINT"},
};

const vek::NameValueEntry kElementHumanoidJointNames[] = {
    {vek::VEK_HUMANOID_JOINT_PELVIS, "PELVIS"},
    {vek::VEK_HUMANOID_JOINT_SPINE, "SPINE"},
    {vek::VEK_HUMANOID_JOINT_CHEST, "CHEST"},
    {vek::VEK_HUMANOID_JOINT_NECK, "NECK"},
    {vek::VEK_HUMANOID_JOINT_HEAD, "HEAD"},
    {vek::VEK_HUMANOID_JOINT_LEFT_CLAVICLE, "LEFT_CLAVICLE"},
    {vek::VEK_HUMANOID_JOINT_LEFT_UPPER_ARM, "LEFT_UPPER_ARM"},
    {vek::VEK_HUMANOID_JOINT_LEFT_FOREARM, "LEFT_FOREARM"},
    {vek::VEK_HUMANOID_JOINT_LEFT_HAND, "LEFT_HAND"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_CLAVICLE, "RIGHT_CLAVICLE"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_UPPER_ARM, "RIGHT_UPPER_ARM"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_FOREARM, "RIGHT_FOREARM"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_HAND, "RIGHT_HAND"},
    {vek::VEK_HUMANOID_JOINT_LEFT_THIGH, "LEFT_THIGH"},
    {vek::VEK_HUMANOID_JOINT_LEFT_SHIN, "LEFT_SHIN"},
    {vek::VEK_HUMANOID_JOINT_LEFT_FOOT, "LEFT_FOOT"},
    {vek::VEK_HUMANOID_JOINT_LEFT_TOE, "LEFT_TOE"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_THIGH, "RIGHT_THIGH"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_SHIN, "RIGHT_SHIN"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_FOOT, "RIGHT_FOOT"},
    {vek::VEK_HUMANOID_JOINT_RIGHT_TOE, "RIGHT_TOE"},
    {vek::VEK_HUMANOID_JOINT_NONE, "NONE"},
};

const vek::NameValueEntry kElementLightTypeNames[] = {
    {vek::VEK_LIGHT_TYPE_NONE, "NONE"},
    {vek::VEK_LIGHT_TYPE_DIRECTIONAL, "DIRECTIONAL"},
    {vek::VEK_LIGHT_TYPE_POINT, "POINT"},
    {vek::VEK_LIGHT_TYPE_SPOT, "SPOT"},
};

template <typename V, uint32_t N>
vek::NameValueMaps<V>* newElementEnumMaps(const vek::NameValueEntry (&p_names)[N])
{
    return new vek::NameValueMaps<V>(p_names, N);
}

}  // namespace

// Each converter's maps and locks are built once, on the first call (other
// first callers wait for it), and kept for the whole process.
bool_t vek_convertFitToResourceEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newElementEnumMaps<uint8_t>(kElementFitToResourceNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertAnimationStatusEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newElementEnumMaps<uint8_t>(kElementAnimationStatusNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertAnimationCycleEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newElementEnumMaps<uint8_t>(kElementAnimationCycleNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertRigNodeEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newElementEnumMaps<uint8_t>(kElementRigNodeNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertHumanoidJointEnum(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint8_t>& s_maps = *newElementEnumMaps<uint8_t>(kElementHumanoidJointNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}

bool_t vek_convertLightTypeEnum(vek::String& p_name, uint32_t& p_value, bool_t p_toValue)
{
    static vek::NameValueMaps<uint32_t>& s_maps = *newElementEnumMaps<uint32_t>(kElementLightTypeNames);
    return s_maps.convert(p_name, p_value, p_toValue);
}
