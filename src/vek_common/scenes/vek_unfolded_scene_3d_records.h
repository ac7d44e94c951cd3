// The records the 3D engines keep in a 3D scene's private part: the
// draw-ordered list of unfolded element occurrences, the viewport and the
// two matrices of the last update, and the poses of the instance
// occurrences met on the way.
#ifndef VEK_COMMON_SCENES_VEK_UNFOLDED_SCENE_3D_RECORDS_H
#define VEK_COMMON_SCENES_VEK_UNFOLDED_SCENE_3D_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix4x4.h"

#include <cstdint>

namespace vek {

// The model matrices of the template elements of one instance occurrence,
// keyed by the element (no reference held); an element's first entry stays.
template <typename T>
struct InstancePose3D {
    HashMap<const IElement3D<T>*, Matrix4x4<T>> m_matrices;
};

// Kinds of an unfolded 3D record; engines act on these two and skip others.
constexpr uint32_t VEK_UNFOLDED_3D_ELEMENT = 0;
constexpr uint32_t VEK_UNFOLDED_3D_LOOP_COPY = 1;

// One occurrence of an element. The record holds one reference on each of
// its instance, element and parent that is not null; copies take none and
// a record releases none: the scene's clearing gives them back. m_pose
// points into the scene's pose list (not counted), null outside instances.
//
// Other names met for the same fields:
//   m_type / kind                        m_kind
//   m_parentInstance                     m_parent
//   worldMatrix                          m_matrix
//   m_screenRect / clearRect             m_clearDepthRect
//   instancePoses (the pose's map)       m_pose
template <typename T>
struct UnfoldedElement3DMetadata {
    uint32_t m_kind = VEK_UNFOLDED_3D_ELEMENT;
    // The outermost instance the element was reached through.
    IInstanceElement3D<T>* m_instance = nullptr;
    IElement3D<T>* m_element = nullptr;
    IElement3D<T>* m_parent = nullptr;
    Matrix4x4<T> m_matrix;
    // In normalised device coordinates; zero unless the engine needs it.
    Rect<T> m_clearDepthRect;
    bool_t m_clearDepthBuffer = 0;
    InstancePose3D<T>* m_pose = nullptr;
    bool_t m_visible = 0;
};

// The engines reach every member through the one address the scene's
// private part hands out, so their order is fixed.
//
// Other names met for the same fields:
//   m_unfoldedElementsMetadata    m_elements
//   m_unfoldingRect               m_viewport
//   m_unfoldingProjection         m_projectionMatrix
//   m_unfoldingView               m_viewMatrix
template <typename T>
struct UnfoldedScene3DData {
    Array<UnfoldedElement3DMetadata<T>> m_elements;
    Rect<T> m_viewport;
    Matrix4x4<T> m_projectionMatrix;
    Matrix4x4<T> m_viewMatrix;
    List<InstancePose3D<T>> m_instancePoses;
};

// Gives back the references p_records hold, in order; the records stay.
template <typename T>
void vek_releaseUnfoldedRecordReferences(Array<UnfoldedElement3DMetadata<T>>& p_records)
{
    const UnfoldedElement3DMetadata<T>* records = p_records.getData();
    const size_t count = p_records.getSize();
    // The elements are reached one after another: the one some records on
    // is asked for in memory.
    constexpr size_t kAhead = 8;
    for (size_t index = 0; index < count; ++index) {
        if (index + kAhead < count) {
            __builtin_prefetch(records[index + kAhead].m_element);
        }
        const UnfoldedElement3DMetadata<T>& record = records[index];
        if (record.m_instance != nullptr) {
            record.m_instance->release();
        }
        if (record.m_element != nullptr) {
            record.m_element->release();
        }
        if (record.m_parent != nullptr) {
            record.m_parent->release();
        }
    }
}

// Empties the record: releases the instance, element and parent of every
// entry, first to last, frees the entries' storage (back to the array's
// defaults), destroys the poses, zeroes the viewport and resets both
// matrices to the identity.
template <typename T>
void vek_clearUnfoldedScene3DData(UnfoldedScene3DData<T>& p_data)
{
    vek_releaseUnfoldedRecordReferences(p_data.m_elements);
    p_data.m_elements.clear();
    p_data.m_instancePoses.clear();
    p_data.m_viewport = Rect<T>();
    p_data.m_projectionMatrix.setIdentity();
    p_data.m_viewMatrix.setIdentity();
}

}  // namespace vek

#endif
