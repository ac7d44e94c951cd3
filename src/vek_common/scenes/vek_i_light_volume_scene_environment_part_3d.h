// A 3D texture of light placed in a scene by a transform.
#ifndef VEK_COMMON_SCENES_VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_H
#define VEK_COMMON_SCENES_VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_project_declarations.h"
#include "vek_common/scenes/vek_i_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"

// The operations of ILightVolumeSceneEnvironmentPart3D<T> after those of
// ISceneEnvironmentPart3D<T>, in order (vek_operation_lists.h).
#define VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_OPERATIONS(X)                                           \
    /* The attribute holding the texture, or null; no reference added. */                                    \
    X(IGraphicsAttribute*, getTextureAttribute, (), (), )                                                    \
    /* Adds a reference to the new attribute before releasing the old one;                                   \
       null empties it. */                                                                                   \
    X(void, setTextureAttribute, (IGraphicsAttribute* p_attribute), (p_attribute), )                         \
    X(const Matrix4x4<T>&, getTransformMatrix, (), (), )                                                     \
    X(Matrix4x4<T>&, getMutableTransformMatrix, (), (), )                                                    \
    X(void, setTransformMatrix, (const Matrix4x4<T>& p_matrix), (p_matrix), )                                \
    X(LightVolumeSceneEnvironmentPart3DReserved<T>*, getLightVolumeSceneEnvironmentPart3DReserved, (), (), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(LightVolumeSceneEnvironmentPart3DReserved, LightVolumeSceneEnvironmentPart3D,
                                  SerializablePartSteps)

// T is float or double. Stored after the 3D environment part's fields as
// "textureAttribute" and "transformMatrix".
//
// Other names met for the same operations:
//   getLightVolumeSceneEnvironmentPart3DReserved    getReserved
template <typename T>
class ILightVolumeSceneEnvironmentPart3D : public virtual ISceneEnvironmentPart3D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID; }

    virtual ~ILightVolumeSceneEnvironmentPart3D() = 0;

    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ILightVolumeSceneEnvironmentPart3D<T>::~ILightVolumeSceneEnvironmentPart3D()
{
}

}  // namespace vek

template <>
inline vek::ILightVolumeSceneEnvironmentPart3D<float>*
vek_createObject<vek::ILightVolumeSceneEnvironmentPart3D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::ILightVolumeSceneEnvironmentPart3D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FLOAT,
        "LightVolumeSceneEnvironmentPart3D_float_");
}

template <>
inline vek::ILightVolumeSceneEnvironmentPart3D<double>*
vek_createObject<vek::ILightVolumeSceneEnvironmentPart3D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::ILightVolumeSceneEnvironmentPart3D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_DOUBLE,
        "LightVolumeSceneEnvironmentPart3D_double_");
}

#endif
