// The container instances of the scenes' unfolded data, compiled once in the
// project module so that their warnings carry its name: the record arrays of
// the 2D and 3D scenes, the pose lists of the 3D scenes and the poses' maps.
#ifndef VEK_PROJECT_SCENES_VEK_UNFOLDED_SCENE_CONTAINERS_H
#define VEK_PROJECT_SCENES_VEK_UNFOLDED_SCENE_CONTAINERS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"

// The number types of the unfolded data.
#define VEK_UNFOLDED_SCENE_NUMBER_TYPES(X) X(float) X(double)

// p_extern: extern for the declarations, empty for the definitions.
#define VEK_UNFOLDED_SCENE_CONTAINERS(T, p_extern)                                                                 \
    p_extern template class Array<UnfoldedElement2DMetadata<T>>;                                                   \
    p_extern template class Array<UnfoldedElement3DMetadata<T>>;                                                   \
    p_extern template class List<InstancePose3D<T>>;                                                               \
    p_extern template class HashMapBase<const IElement3D<T>*, Matrix4x4<T>, Hash<const IElement3D<T>*>,           \
                                        EqualTo<const IElement3D<T>*>>;                                           \
    p_extern template class HashMap<const IElement3D<T>*, Matrix4x4<T>>;
#define VEK_DECLARE_UNFOLDED_SCENE_CONTAINERS(T) VEK_UNFOLDED_SCENE_CONTAINERS(T, extern)

namespace vek {
VEK_UNFOLDED_SCENE_NUMBER_TYPES(VEK_DECLARE_UNFOLDED_SCENE_CONTAINERS)
}  // namespace vek

#endif
