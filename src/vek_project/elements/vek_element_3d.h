// The base of every element of a 3D scene: the element with a transform, the
// animation state, an optional light and camera, the role in a rig, and the
// per-frame state the update engines keep in its private part.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_3D_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_animation.h"

#include <cstdint>

namespace vek {

template <typename T>
class Element3DPrivatePart;

// T is float or double. A new element has parentTransform set, no animation,
// light or camera, status STOP, cycle ONCE, rig node NONE, humanoid joint
// NONE (255), the update flag set, identity world and bone offset matrices,
// bone index 0 and the ping-pong direction forward.
//
// Stored after the element's fields: "transform", "parentTransform",
// "clearDepthBuffer", "animation", "selectedAnimationAction",
// "animationTime", "animationStatus", "animationCycle", "playBackwards", the
// nine light keys, "sceneCamera" and the three camera keys, "rigNode" and
// "humanoidJoint"; all of them in every file, defaults standing for a
// missing light or camera. A copy takes everything stored but
// clearDepthBuffer, with a clone of the animation and no selected action.
//
// Steps of the class level, run after Element's: init_Backwards,
// release_Backwards, copy_Backwards, readSerialized_Backwards and
// writeSerialized_Backwards. Derived 3D kinds call them first for theirs.
template <typename T>
class Element3D : public Element, public virtual IElement3D<T> {
public:
    Element3D();
    ~Element3D() override;
    Element3D(const Element3D&) = delete;
    Element3D& operator=(const Element3D&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const Element3D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute pass of the text encodings, which takes none
    // of this level's fields.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers, bool_t p_withoutNodes);

    // The transform and the world matrix once their mutable getters have
    // handed them out.
    size_t getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity) override;

protected:
    friend class Element3DPrivatePart<T>;

    // The animation, the selected action, time, status, cycle, direction and
    // the ping-pong direction.
    ElementAnimationState<T> m_animationState;
    bool_t m_clearDepthBuffer;
    bool_t m_updateFlag;
    // Owned; null for none. A light never has the type NONE.
    ElementLight3D* m_light;
    ElementCamera3D* m_camera;
    uint32_t m_rigNode;
    uint32_t m_humanoidJoint;
    // Run-time state, reached through the private part.
    Matrix4x4<T> m_boneOffsetMatrix;
    int32_t m_boneIndex;
    bool_t m_inheritedClearDepthBuffer;
    // Run-time state: the mutable getters handed these out.
    bool_t m_transformHandedOut;
    bool_t m_worldMatrixHandedOut;
    // Last, so that what a frame's walk reads of every element (the
    // transform, the world matrix and the private part) lies in adjacent
    // cache lines, next to the interfaces' vtable pointers that follow.
    Transform3D<T> m_transform;
    bool_t m_parentTransform;
    // Run-time state, reached through the private part.
    Matrix4x4<T> m_worldMatrix;

private:
    // The private part, made in place here (its vtable pointer and owner).
    alignas(void*) unsigned char m_reservedStorage3D[2 * sizeof(void*)];
    Element3DReserved<T>* m_reservedElement3D;
};

extern template class Element3D<float>;
extern template class Element3D<double>;

}  // namespace vek

#endif
