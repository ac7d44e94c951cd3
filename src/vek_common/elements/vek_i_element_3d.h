// The base of every element of a 3D scene: a transform, the animation state,
// a bounding box, an optional light and camera, and the element's role in a
// rig.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_3D_H
#define VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_element_enums.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/project/vek_project_declarations.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IElement3D<T> after those of IElement, in order
// (vek_operation_lists.h). The private-part accessor is the 28th of 36.
#define VEK_I_ELEMENT_3D_OPERATIONS(X)                                                          \
    /* Gives this element the bone index *p_counter, increments it, then                        \
       numbers the 3D children's subtrees depth first. */                                       \
    X(void, assignBoneIndices, (int32_t& p_counter), (p_counter), )                             \
    /* Appends base x world x bone offset, then the 3D children's, in the                       \
       order of the numbering. */                                                               \
    X(void, collectBoneMatrices, (const Matrix4x4<T>& p_base, Array<Matrix4x4<T>>& p_matrices), \
      (p_base, p_matrices), )                                                                   \
    X(const Transform3D<T>&, getTransform, (), (), )                                            \
    X(Transform3D<T>&, getMutableTransform, (), (), )                                           \
    X(void, setTransform, (const Transform3D<T>& p_transform), (p_transform), )                 \
    X(bool_t, isParentTransform, (), (), )                                                      \
    X(void, setParentTransform, (bool_t p_parentTransform), (p_parentTransform), )              \
    X(bool_t, isClearDepthBuffer, (), (), )                                                     \
    X(void, setClearDepthBuffer, (bool_t p_clear), (p_clear), )                                 \
    VEK_I_ELEMENT_ANIMATION_OPERATIONS(X)                                                       \
    /* Run-time flag, neither stored nor copied. */                                             \
    X(bool_t, getUpdateFlag, (), (), )                                                          \
    X(void, setUpdateFlag, (bool_t p_update), (p_update), )                                     \
    /* Takes over the source's animation state; false for a null source. */                     \
    X(bool_t, copyAnimationFromElement3D, (const IElement3D<T>* p_source), (p_source), )        \
    /* A zero box and no corners for element kinds without geometry. */                         \
    X(const Box<T>&, getBoundingBox, (), (), )                                                  \
    X(const Array<Vector4<T>>&, getBoundingBoxCorners, (), (), )                                \
    X(void, updateBoundingBox, (), (), )                                                        \
    X(Element3DReserved<T>*, getElement3DReserved, (), (), )                                    \
    /* Null without; a setter copies the record, null (or a light of type                       \
       NONE) removes it. */                                                                     \
    X(const ElementLight3D*, getLight, (), (), )                                                \
    X(void, setLight, (const ElementLight3D* p_light), (p_light), )                             \
    X(const ElementCamera3D*, getCamera, (), (), )                                              \
    X(void, setCamera, (const ElementCamera3D* p_camera), (p_camera), )                         \
    /* Kinds other than ROOT and JOINT store NONE; leaving JOINT resets the                     \
       joint to NONE. Joints above 20 store NONE. */                                            \
    X(RigNodeEnum, getRigNode, (), (), )                                                        \
    X(void, setRigNode, (RigNodeEnum p_rigNode), (p_rigNode), )                                 \
    X(HumanoidJointEnum, getHumanoidJoint, (), (), )                                            \
    X(void, setHumanoidJoint, (HumanoidJointEnum p_joint), (p_joint), )

// The operations of Element3DReserved<T> beyond its steps: what the update
// engines compute every frame.
#define VEK_ELEMENT_3D_RESERVED_OPERATIONS(X)                                  \
    X(const Matrix4x4<T>&, getWorldMatrix, (), (), )                           \
    X(Matrix4x4<T>&, getMutableWorldMatrix, (), (), )                          \
    X(void, setWorldMatrix, (const Matrix4x4<T>& p_matrix), (p_matrix), )      \
    X(const Matrix4x4<T>&, getBoneOffsetMatrix, (), (), )                      \
    X(Matrix4x4<T>&, getMutableBoneOffsetMatrix, (), (), )                     \
    X(void, setBoneOffsetMatrix, (const Matrix4x4<T>& p_matrix), (p_matrix), ) \
    X(int32_t, getBoneIndex, (), (), )                                         \
    X(void, setBoneIndex, (int32_t p_index), (p_index), )                      \
    X(bool_t, isPingPongForward, (), (), )                                     \
    X(void, setPingPongForward, (bool_t p_forward), (p_forward), )             \
    /* The clear-depth flag as the subtree inherits it. */                     \
    X(bool_t, isInheritedClearDepthBuffer, (), (), )                           \
    X(void, setInheritedClearDepthBuffer, (bool_t p_clear), (p_clear), )

namespace vek {

template <typename T>
class Element3D;
template <typename T>
class IElement3D;

// The 3D element's private part.
template <typename T>
class Element3DReserved : public AggregatedTreeNodePartSteps {
public:
    explicit Element3DReserved(Element3D<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    VEK_ELEMENT_3D_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    Element3D<T>* m_object;
};

// T is float or double. Stored after the element's fields as "transform",
// "parentTransform", "clearDepthBuffer", the animation state, the light and
// camera keys, "rigNode" and "humanoidJoint". At slot 1 only, the physics
// attribute.
//
// Other names met for the same operations:
//   assignBoneIndices              assignNodeIndex (int32_t*)
//   collectBoneMatrices            collectNodeMatrices
//   getUpdateFlag / setUpdateFlag  isTransformUpdated / setTransformUpdated
//   ElementLight3D, ElementCamera3D  Element3DLight, Element3DCamera
//   getElement3DReserved           getReserved
template <typename T>
class IElement3D : public virtual IElement {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ELEMENT_3D_CLASS_GUID; }

    virtual ~IElement3D() = 0;

    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IElement3D<T>::~IElement3D()
{
}

}  // namespace vek

template <>
inline vek::IElement3D<float>* vek_createObject<vek::IElement3D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IElement3D<float>>(__PRETTY_FUNCTION__,
                                                                   vek::VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT,
                                                                   "Element3D_float_");
}

template <>
inline vek::IElement3D<double>* vek_createObject<vek::IElement3D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IElement3D<double>>(__PRETTY_FUNCTION__,
                                                                    vek::VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE,
                                                                    "Element3D_double_");
}

#endif
