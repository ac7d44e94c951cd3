// The stored fields and the copy of the 3D element's class level.
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_element_enum_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements/vek_element_level_fields.h"
#include "vek_project/elements/vek_element_level_members.h"

namespace vek {

namespace {

// The keys of the level's stored fields, in their stored order.
struct Element3DFieldKeys {
    // These texts are the stored format: a renamed key is no longer found in existing files, and
    // its field falls back to the default. The animation state reads and writes its own fields
    // between clearDepthBuffer and lightType, which is why their keys are absent here.
    String m_transform{"transform"};
    String m_parentTransform{"parentTransform"};
    String m_clearDepthBuffer{"clearDepthBuffer"};
    String m_lightType{"lightType"};
    String m_lightColor{"lightColor"};
    String m_lightIntensity{"lightIntensity"};
    String m_lightRange{"lightRange"};
    String m_lightInnerConeAngle{"lightInnerConeAngle"};
    String m_lightOuterConeAngle{"lightOuterConeAngle"};
    String m_lightCastShadows{"lightCastShadows"};
    String m_lightShadowExtent{"lightShadowExtent"};
    String m_lightShadowBias{"lightShadowBias"};
    String m_sceneCamera{"sceneCamera"};
    String m_cameraVerticalFov{"cameraVerticalFov"};
    String m_cameraNearPlane{"cameraNearPlane"};
    String m_cameraFarPlane{"cameraFarPlane"};
    String m_rigNode{"rigNode"};
    String m_humanoidJoint{"humanoidJoint"};
};

const Element3DFieldKeys& vek_getElement3DFieldKeys()
{
    // Built once on first use and shared by the float and double elements, so the strings are not
    // constructed again for each element read or written.
    static const Element3DFieldKeys s_keys;
    return s_keys;
}

}  // namespace

VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(Element3D, 0)

// A field the stream lacks keeps its cleared default; the light and the
// camera are replaced as a whole, and a light type other than DIRECTIONAL,
// POINT or SPOT leaves the element without a light.
template <typename T>
bool_t Element3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    const Element3DFieldKeys& keys = vek_getElement3DFieldKeys();
    // Element's fields come first, then this level's in stored order. The chain stops at the first
    // failure and returns 0 without rolling back: a failure among the camera fields, for example,
    // leaves the new light already set.
    if (!Element::readSerialized_Backwards(p_deserializer) ||
        !vek_readNestedValueField(p_deserializer, keys.m_transform, m_transform) ||
        !vek_readElementLevelBoolean(p_deserializer, keys.m_parentTransform, m_parentTransform) ||
        !vek_readElementLevelBoolean(p_deserializer, keys.m_clearDepthBuffer, m_clearDepthBuffer) ||
        !m_animationState.readSerialized(p_deserializer)) {
        return 0;
    }

    // Whether the key was present is not tested afterwards; only the value in lightType decides,
    // and it starts as NONE.
    bool_t exists = 0;
    ElementLight3D light;
    uint32_t lightType = VEK_LIGHT_TYPE_NONE;
    if (!p_deserializer->readSingleUInt32Variable(keys.m_lightType, exists, lightType, &vek_convertLightTypeEnum)) {
        return 0;
    }
    light.type = lightType;
    // The light is gathered in a local record that starts with the defaults, so the element's own
    // light stays as it was until all light fields have been read.
    if (!vek_readNestedValueField(p_deserializer, keys.m_lightColor, light.color) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_lightIntensity, light.intensity) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_lightRange, light.range) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_lightInnerConeAngle, light.innerConeAngle) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_lightOuterConeAngle, light.outerConeAngle) ||
        !vek_readElementLevelBoolean(p_deserializer, keys.m_lightCastShadows, light.castShadows) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_lightShadowExtent, light.shadowExtent) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_lightShadowBias, light.shadowBias)) {
        return 0;
    }
    // setLight itself rejects only null and NONE, so this range test is what keeps unknown numbers
    // out. It relies on DIRECTIONAL, POINT and SPOT being adjacent; a light type added after SPOT
    // would be dropped on reading until the upper bound is moved.
    const bool_t lightKnown = light.type >= VEK_LIGHT_TYPE_DIRECTIONAL && light.type <= VEK_LIGHT_TYPE_SPOT;
    setLight(lightKnown ? &light : nullptr);

    ElementCamera3D camera;
    bool_t sceneCamera = 0;
    // The three camera numbers are read whatever sceneCamera says, because the writer stores them
    // in either case. With sceneCamera false they are discarded and setCamera receives null, which
    // also removes a camera the element had before.
    if (!vek_readElementLevelBoolean(p_deserializer, keys.m_sceneCamera, sceneCamera) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_cameraVerticalFov, camera.verticalFov) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_cameraNearPlane, camera.nearPlane) ||
        !vek_readElementLevelFloat(p_deserializer, keys.m_cameraFarPlane, camera.farPlane)) {
        return 0;
    }
    setCamera(sceneCamera ? &camera : nullptr);

    uint32_t rigNode = VEK_RIG_NODE_NONE;
    if (!vek_readElementLevelByteEnum(p_deserializer, keys.m_rigNode, VEK_RIG_NODE_NONE, &vek_convertRigNodeEnum,
                                   rigNode)) {
        return 0;
    }
    // The role has to be set before the joint. If the element was a JOINT and the stream says
    // ROOT, setRigNode clears the joint; done in the reverse order, that would wipe the joint just
    // read.
    setRigNode(static_cast<RigNodeEnum>(rigNode));
    uint32_t joint = VEK_HUMANOID_JOINT_NONE;
    if (!vek_readElementLevelByteEnum(p_deserializer, keys.m_humanoidJoint, VEK_HUMANOID_JOINT_NONE,
                                   &vek_convertHumanoidJointEnum, joint)) {
        return 0;
    }
    // The setter repeats the range check, so a number above the last joint ends as NONE.
    setHumanoidJoint(static_cast<HumanoidJointEnum>(joint));
    return 1;
}

// Every field in every file: a missing light or camera is written as the
// defaults with the type NONE or "sceneCamera" false. None of the fields is
// an attribute, so a text encoding's attribute pass writes none of them.
template <typename T>
bool_t Element3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers, bool_t p_withoutNodes)
{
    // Element's part precedes this level's, in the order readSerialized_Backwards takes them. A
    // field added to one of the two methods belongs at the same place in the other.
    if (!Element::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                            p_withoutNodes)) {
        return 0;
    }
    const Element3DFieldKeys& keys = vek_getElement3DFieldKeys();
    // The writer object carries the pass and header flags for the simple fields. The nested values
    // and the animation state get the same arguments directly, so all of them work with one set of
    // flags.
    ElementLevelFieldWriter fields(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    if (!vek_writeNestedValueField(p_serializer, keys.m_transform, Transform3D<T>::getClassNameStatic(), m_transform,
                                   p_firstPass, p_header, p_hasObjectMembers) ||
        !fields.boolean(keys.m_parentTransform, m_parentTransform) ||
        !fields.boolean(keys.m_clearDepthBuffer, m_clearDepthBuffer) ||
        !m_animationState.writeSerialized(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }

    // A default record stands in for a missing light, so the code below needs no second path. The
    // missing light survives the round trip: its type is written as NONE, and reading that passes
    // null to setLight.
    const ElementLight3D noLight;
    const ElementLight3D& light = m_light != nullptr ? *m_light : noLight;
    // The light type is written as a word and the rig enums below as bytes, matching the calls on
    // the reading side. The width and the conversion function must be changed on both sides
    // together.
    if (!fields.wordEnum(keys.m_lightType, light.type, &vek_convertLightTypeEnum) ||
        !vek_writeNestedValueField(p_serializer, keys.m_lightColor, ColorRGB<float>::getClassNameStatic(),
                                   light.color, p_firstPass, p_header, p_hasObjectMembers) ||
        !fields.real(keys.m_lightIntensity, light.intensity) || !fields.real(keys.m_lightRange, light.range) ||
        !fields.real(keys.m_lightInnerConeAngle, light.innerConeAngle) ||
        !fields.real(keys.m_lightOuterConeAngle, light.outerConeAngle) ||
        !fields.boolean(keys.m_lightCastShadows, light.castShadows) ||
        !fields.real(keys.m_lightShadowExtent, light.shadowExtent) ||
        !fields.real(keys.m_lightShadowBias, light.shadowBias)) {
        return 0;
    }

    const ElementCamera3D noCamera;
    // Unlike the light, the camera record cannot say that it is absent, so the pointer itself is
    // stored as sceneCamera. An element without a camera writes false followed by three default
    // numbers, which the reader ignores.
    const ElementCamera3D& camera = m_camera != nullptr ? *m_camera : noCamera;
    // The first field that fails ends the chain, and its result is the method's result. The joint
    // fits the byte form because its largest value, NONE, is 255.
    return fields.boolean(keys.m_sceneCamera, m_camera != nullptr ? 1 : 0) &&
           fields.real(keys.m_cameraVerticalFov, camera.verticalFov) &&
           fields.real(keys.m_cameraNearPlane, camera.nearPlane) &&
           fields.real(keys.m_cameraFarPlane, camera.farPlane) &&
           fields.byteEnum(keys.m_rigNode, m_rigNode, &vek_convertRigNodeEnum) &&
           fields.byteEnum(keys.m_humanoidJoint, m_humanoidJoint, &vek_convertHumanoidJointEnum);
}

// clearDepthBuffer stays at its default and no action is selected; the
// light and the camera go through the element's own setters.
template <typename T>
void Element3D<T>::copy_Backwards(const Element3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // Element's level is copied first. Below it, the world matrix, the bone offset matrix, the
    // bone index and the update flag are left out on purpose of the copy: they are run-time state,
    // and the target keeps its own.
    Element::copy_Backwards(p_src);
    m_transform = p_src->m_transform;
    // Going through the setters gives the target its own records. Copying the pointers would make
    // both elements delete the same light and camera in release_Backwards. A source without one
    // removes the target's.
    setLight(p_src->m_light);
    setCamera(p_src->m_camera);
    // Assigned directly, as the pair already passed the setters' checks in the source; setRigNode
    // could also clear a joint on the way.
    m_rigNode = p_src->m_rigNode;
    m_humanoidJoint = p_src->m_humanoidJoint;
    m_parentTransform = p_src->m_parentTransform;
    m_animationState.copy(p_src->m_animationState);
}

// Lists the members defined in this file. The class instantiation in the element's main source
// file cannot see their bodies, so a further member defined here needs its own line, or its
// callers fail to link.
#define VEK_ELEMENT_3D_SERIALIZATION_MEMBERS(p_type)                                                                 \
    template bool_t Element3D<p_type>::readSerialized(IDeserializer*);                                                \
    template bool_t Element3D<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                                \
    template bool_t Element3D<p_type>::readSerialized_Backwards(IDeserializer*);                                      \
    template bool_t Element3D<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&, bool_t);      \
    template void Element3D<p_type>::copy_Backwards(const Element3D<p_type>*);

VEK_ELEMENT_3D_SERIALIZATION_MEMBERS(float)
VEK_ELEMENT_3D_SERIALIZATION_MEMBERS(double)

#undef VEK_ELEMENT_3D_SERIALIZATION_MEMBERS

}  // namespace vek
