// The state of an instance's template walk, handed from each element to its
// children on the caller's stack.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_INSTANCE_TRAVERSAL_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_INSTANCE_TRAVERSAL_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_engine/containers/vek_element_transform_table_3d.h"

namespace vek {

template <typename T>
struct InstanceTraversal3D {
    // Receives the world matrix of every template element of the walk
    // (first write wins); a node of the scene's pose list.
    InstancePose3D<T>* m_pose;
    // Local transforms that replace template elements' own for this
    // instance.
    const ElementTransformTable3D<T>* m_overrides;
    // The world matrix of the element whose children are walked.
    Matrix4x4<T> m_matrix;
    bool_t m_visible;
    bool_t m_hLoop;
    bool_t m_vLoop;
    bool_t m_clearDepthBuffer;
};

}  // namespace vek

#endif
