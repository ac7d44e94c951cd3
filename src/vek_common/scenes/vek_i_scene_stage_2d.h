// A 2D stage: the collision and rigid-body attributes of a scene's physics.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_STAGE_2D_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_STAGE_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/scenes/vek_i_scene_stage.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"

// The operations of ISceneStage2D<T> after those of ISceneStage, in order
// (vek_operation_lists.h). p_addRef set makes a mutable getter add a
// reference for the caller.
#define VEK_I_SCENE_STAGE_2D_OPERATIONS(X)                                              \
    /* Null before first use. */                                                        \
    X(const IArrayOfObjects*, getCollisionAttributes, (), (), )                         \
    X(IArrayOfObjects*, getMutableCollisionAttributes, (bool_t p_addRef), (p_addRef), ) \
    X(void, releaseCollisionAttributes, (), (), )                                       \
    X(const IArrayOfObjects*, getRigidBodyAttributes, (), (), )                         \
    X(IArrayOfObjects*, getMutableRigidBodyAttributes, (bool_t p_addRef), (p_addRef), ) \
    X(void, releaseRigidBodyAttributes, (), (), )                                       \
    X(SceneStage2DReserved<T>*, getSceneStage2DReserved, (), (), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(SceneStage2DReserved, SceneStage2D, SerializablePartSteps)

// T is float or double. Stored after the stage's fields as
// "collisionAttributes" and "rigidBodyAttributes".
//
// Other names met for the same operations:
//   getSceneStage2DReserved    getReserved
template <typename T>
class ISceneStage2D : public virtual ISceneStage {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_STAGE_2D_CLASS_GUID; }

    virtual ~ISceneStage2D() = 0;

    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_STAGE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ISceneStage2D<T>::~ISceneStage2D()
{
}

}  // namespace vek

template <>
inline vek::ISceneStage2D<float>* vek_createObject<vek::ISceneStage2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneStage2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_STAGE_2D_FLOAT, "SceneStage2D_float_");
}

template <>
inline vek::ISceneStage2D<double>* vek_createObject<vek::ISceneStage2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneStage2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_STAGE_2D_DOUBLE, "SceneStage2D_double_");
}

#endif
