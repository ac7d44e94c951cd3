// A 2D environment part of a scene: tells the dimension only.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_ENVIRONMENT_PART_2D_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_ENVIRONMENT_PART_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/scenes/vek_i_scene_environment_part.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"

// The operations of ISceneEnvironmentPart2D<T> after those of
// ISceneEnvironmentPart (vek_operation_lists.h).
#define VEK_I_SCENE_ENVIRONMENT_PART_2D_OPERATIONS(X)                                  \
    X(SceneEnvironmentPart2DReserved<T>*, getSceneEnvironmentPart2DReserved, (), (), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(SceneEnvironmentPart2DReserved, SceneEnvironmentPart2D, SerializablePartSteps)

// T is float or double. Stores nothing beyond the environment part's
// fields.
//
// Other names met for the same operations:
//   getSceneEnvironmentPart2DReserved    getReserved
template <typename T>
class ISceneEnvironmentPart2D : public virtual ISceneEnvironmentPart {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID; }

    virtual ~ISceneEnvironmentPart2D() = 0;

    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_ENVIRONMENT_PART_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ISceneEnvironmentPart2D<T>::~ISceneEnvironmentPart2D()
{
}

}  // namespace vek

template <>
inline vek::ISceneEnvironmentPart2D<float>* vek_createObject<vek::ISceneEnvironmentPart2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneEnvironmentPart2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_FLOAT, "SceneEnvironmentPart2D_float_");
}

template <>
inline vek::ISceneEnvironmentPart2D<double>* vek_createObject<vek::ISceneEnvironmentPart2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneEnvironmentPart2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_DOUBLE, "SceneEnvironmentPart2D_double_");
}

#endif
