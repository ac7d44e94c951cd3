// A polygon hull element drawn through an array of mesh slices.
#ifndef VEK_COMMON_SHAPES_VEK_I_MESH_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_I_MESH_ELEMENT_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

#include <cstdint>

// The IObject and IElement operations IMeshElement3D<T> declares again.
#define VEK_I_MESH_ELEMENT_3D_REDECLARED_OPERATIONS(X)                                                         \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)                                                               \
    X(IGraphicsAttribute*, getGraphicsAttribute, (uint32_t p_index), (p_index), )                              \
    X(void, setGraphicsAttribute, (uint32_t p_index, IGraphicsAttribute* p_attribute), (p_index, p_attribute), )

// The operations IMeshElement3D<T> adds, in order (the private-part getter
// is not the last). Stored under "slices" and "uvSeams".
#define VEK_I_MESH_ELEMENT_3D_OPERATIONS(X)                                                              \
    /* Fills the slices' bone channels from the bone bindings, the four                                  \
       largest weights per vertex; nothing without a hull. */                                            \
    X(void, calculateBones, (), (), )                                                                    \
    /* The IMeshSlice3D<T> objects; a share flag keeps the given array,                                  \
       without it the element stores a clone. */                                                         \
    X(const IArrayOfObjects*, getSlices, (), (), const)                                                  \
    X(IArrayOfObjects*, getMutableSlices, (bool_t p_addRef), (p_addRef), )                               \
    X(void, setSlices, (IArrayOfObjects* p_slices, bool_t p_share), (p_slices, p_share), )              \
    /* The bone matrices' buffer, stored by the 3D graphics engine; the                                  \
       setter releases the held one and keeps the given one with a reference. */                         \
    X(IDeviceStorageBuffer*, getDeviceStorageBuffer, (), (), )                                           \
    X(void, setDeviceStorageBuffer, (IDeviceStorageBuffer* p_buffer), (p_buffer), )                      \
    X(MeshElement3DReserved<T>*, getMeshElement3DReserved, (), (), )                                     \
    X(const Array<uint64_t>&, getUVSeams, (), (), const)                                                 \
    X(void, setUVSeams, (const Array<uint64_t>& p_seams), (p_seams), )

namespace vek {

// Declared by the rendering area.
class IDeviceStorageBuffer;

template <typename T>
class MeshElement3D;

// The mesh element's private part.
template <typename T>
class MeshElement3DReserved : public SerializablePartSteps {
public:
    explicit MeshElement3DReserved(MeshElement3D<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    MeshElement3D<T>* m_object;
};

// T is float or double.
//
// Other names met for the same operations:
//   calculateBones                 applyBoneBindings
template <typename T>
class IMeshElement3D : public virtual IPolygonHullElement3D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MESH_ELEMENT_3D_CLASS_GUID; }

    virtual ~IMeshElement3D() = 0;

    VEK_I_MESH_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_MESH_ELEMENT_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IMeshElement3D<T>::~IMeshElement3D()
{
}

}  // namespace vek

VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(IMeshElement3D, VEK_PROJECT_SLOT_MESH_ELEMENT_3D, "MeshElement3D")

#endif
