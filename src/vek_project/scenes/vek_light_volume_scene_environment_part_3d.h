// A light volume: a texture laid over a 3D scene, which a matrix maps world
// positions into (the texture is sampled at the transformed x and z).
#ifndef VEK_PROJECT_SCENES_VEK_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_H
#define VEK_PROJECT_SCENES_VEK_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_scene_kind_members.h"

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "LightVolumeSceneEnvironmentPart3D{float}" and "{double}". A new or
// cleared part has no attribute and the identity matrix.
//
// Stored after the environment part's fields: "textureAttribute" (an
// attribute object, or null) and "transformMatrix" (a matrix; absent keeps
// the identity), both elements in the text encodings. Copies and clones
// hold a clone of the attribute. The GUID collection sees the part's own
// GUID only; resource references and replacements also reach the
// attribute.
template <typename T>
class LightVolumeSceneEnvironmentPart3D : public SceneEnvironmentPart3D<T>,
                                          public virtual ILightVolumeSceneEnvironmentPart3D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(LightVolumeSceneEnvironmentPart3D)
    void copy_Backwards(const ILightVolumeSceneEnvironmentPart3D<T>* p_src);
    VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    // One reference held; null for none.
    IGraphicsAttribute* m_textureAttribute;
    Matrix4x4<T> m_transformMatrix;

private:
    LightVolumeSceneEnvironmentPart3DReserved<T>* m_reservedLightVolumeSceneEnvironmentPart3D;
};

// Compiled once, in vek_light_volume_scene_environment_part_3d.cpp.
extern template class LightVolumeSceneEnvironmentPart3D<float>;
extern template class LightVolumeSceneEnvironmentPart3D<double>;

}  // namespace vek

#endif
