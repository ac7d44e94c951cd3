// One drawable part of a mesh: its vertices (each refers to a hull point),
// triangles and quads over them, optional per-vertex channels, the device
// buffers the 3D graphics engine builds from it and the vertex ranges
// changed since the last upload.
#ifndef VEK_COMMON_SHAPES_VEK_I_MESH_SLICE_3D_H
#define VEK_COMMON_SHAPES_VEK_I_MESH_SLICE_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/project/vek_mesh_records.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

#include <cstdint>

// The 85 operations IMeshSlice3D<T> adds after the redeclared IObject ones,
// in order. Every enabled channel has one entry per vertex (four for bone
// weights and indices); channels are stored under "normals", "tangents",
// "bitangents", "colors1", "colors2", "fogCoords", "texCoords1" to
// "texCoords8", "boneWeights", "boneIndices" and "boneTotals".
#define VEK_I_MESH_SLICE_3D_OPERATIONS(X) \
    /* Stored under "triangles" and "quads"; the setters copy the elements. */                                  \
    X(const Array<MeshTriangle3D<T>>&, getTriangles, (), (), const)                                             \
    X(Array<MeshTriangle3D<T>>&, getMutableTriangles, (), (), )                                                 \
    X(void, setTriangles, (const Array<MeshTriangle3D<T>>& p_triangles), (p_triangles), )                       \
    X(const Array<MeshQuad3D<T>>&, getQuads, (), (), const)                                                     \
    X(Array<MeshQuad3D<T>>&, getMutableQuads, (), (), )                                                         \
    X(void, setQuads, (const Array<MeshQuad3D<T>>& p_quads), (p_quads), )                                       \
    /* Each vertex is the index of a point of the element's hull. Setting the count resizes every               \
       enabled channel too. */                                                                                  \
    X(const uint32_t*, getVertices, (), (), const)                                                              \
    X(uint32_t*, getMutableVertices, (), (), )                                                                  \
    X(uint32_t, getNumberOfVertices, (), (), const)                                                             \
    X(void, setNumberOfVertices, (uint32_t p_count), (p_count), )                                               \
    /* The channels, null while disabled; colours take an index below 2, texture coordinates                    \
       below 8 (null otherwise). Bone weights and indices have four entries per vertex. */                      \
    X(const Vector3<T>*, getNormals, (), (), const)                                                             \
    X(Vector3<T>*, getMutableNormals, (), (), )                                                                 \
    X(const Vector3<T>*, getTangents, (), (), const)                                                            \
    X(Vector3<T>*, getMutableTangents, (), (), )                                                                \
    X(const Vector3<T>*, getBitangents, (), (), const)                                                          \
    X(Vector3<T>*, getMutableBitangents, (), (), )                                                              \
    X(const Vector4<T>*, getColors, (uint32_t p_index), (p_index), const)                                       \
    X(Vector4<T>*, getMutableColors, (uint32_t p_index), (p_index), )                                           \
    X(const T*, getFogCoords, (), (), const)                                                                    \
    X(T*, getMutableFogCoords, (), (), )                                                                        \
    X(const Vector4<T>*, getTexCoords, (uint32_t p_index), (p_index), const)                                    \
    X(Vector4<T>*, getMutableTexCoords, (uint32_t p_index), (p_index), )                                        \
    X(const T*, getBoneWeights, (), (), const)                                                                  \
    X(T*, getMutableBoneWeights, (), (), )                                                                      \
    X(const uint32_t*, getBoneIndices, (), (), const)                                                           \
    X(uint32_t*, getMutableBoneIndices, (), (), )                                                               \
    X(const uint32_t*, getBoneTotals, (), (), const)                                                            \
    X(uint32_t*, getMutableBoneTotals, (), (), )                                                                \
    /* The id under which the owning element finds the graphics attribute drawing this slice. */                \
    X(uint32_t, getGraphicsAttributeID, (), (), const)                                                          \
    X(void, setGraphicsAttributeID, (uint32_t p_id), (p_id), )                                                  \
    /* The buffers the 3D graphics engine builds and stores; a get adds a reference only to a                   \
       stored buffer, a set releases the held one and keeps the given one (null allowed) with a                 \
       reference. */                                                                                            \
    X(IDeviceVertexBuffer*, getDeviceVertexBuffer, (bool_t p_addRef), (p_addRef), )                             \
    X(void, setDeviceVertexBuffer, (IDeviceVertexBuffer* p_buffer), (p_buffer), )                               \
    X(IDeviceIndexBuffer*, getDeviceIndexBuffer, (bool_t p_addRef), (p_addRef), )                               \
    X(void, setDeviceIndexBuffer, (IDeviceIndexBuffer* p_buffer), (p_buffer), )                                 \
    /* Whole-buffer rebuild requests; each setter also sets the object's changed flag to whether                \
       either is set. */                                                                                        \
    X(bool_t, isVertexBufferChanged, (), (), )                                                                  \
    X(void, setVertexBufferChanged, (bool_t p_changed), (p_changed), )                                          \
    X(bool_t, isIndexBufferChanged, (), (), )                                                                   \
    X(void, setIndexBufferChanged, (bool_t p_changed), (p_changed), )                                           \
    /* 1: all changed ranges of a channel go up in one upload spanning them; other values: one                  \
       upload per range. */                                                                                     \
    X(uint32_t, getUpdateRangesMode, (), (), )                                                                  \
    X(void, setUpdateRangesMode, (uint32_t p_mode), (p_mode), )                                                 \
    /* Per channel, the (first vertex, count) stretches changed since the last upload: null until               \
       the list exists, created empty on first mutable use, emptied by clear. An index out of                   \
       range gives null and clears nothing. */                                                                  \
    X(const MeshSliceChangedRanges*, getVerticesChangedRanges, (), (), const)                                   \
    X(MeshSliceChangedRanges*, getMutableVerticesChangedRanges, (), (), )                                       \
    X(void, clearVerticesChangedRanges, (), (), )                                                               \
    X(const MeshSliceChangedRanges*, getNormalsChangedRanges, (), (), const)                                    \
    X(MeshSliceChangedRanges*, getMutableNormalsChangedRanges, (), (), )                                        \
    X(void, clearNormalsChangedRanges, (), (), )                                                                \
    X(const MeshSliceChangedRanges*, getTangentsChangedRanges, (), (), const)                                   \
    X(MeshSliceChangedRanges*, getMutableTangentsChangedRanges, (), (), )                                       \
    X(void, clearTangentsChangedRanges, (), (), )                                                               \
    X(const MeshSliceChangedRanges*, getBitangentsChangedRanges, (), (), const)                                 \
    X(MeshSliceChangedRanges*, getMutableBitangentsChangedRanges, (), (), )                                     \
    X(void, clearBitangentsChangedRanges, (), (), )                                                             \
    X(const MeshSliceChangedRanges*, getColorsChangedRanges, (uint32_t p_index), (p_index), const)              \
    X(MeshSliceChangedRanges*, getMutableColorsChangedRanges, (uint32_t p_index), (p_index), )                  \
    X(void, clearColorsChangedRanges, (uint32_t p_index), (p_index), )                                          \
    X(const MeshSliceChangedRanges*, getFogCoordsChangedRanges, (), (), const)                                  \
    X(MeshSliceChangedRanges*, getMutableFogCoordsChangedRanges, (), (), )                                      \
    X(void, clearFogCoordsChangedRanges, (), (), )                                                              \
    X(const MeshSliceChangedRanges*, getTexCoordsChangedRanges, (uint32_t p_index), (p_index), const)           \
    X(MeshSliceChangedRanges*, getMutableTexCoordsChangedRanges, (uint32_t p_index), (p_index), )               \
    X(void, clearTexCoordsChangedRanges, (uint32_t p_index), (p_index), )                                       \
    X(const MeshSliceChangedRanges*, getBoneWeightsChangedRanges, (), (), const)                                \
    X(MeshSliceChangedRanges*, getMutableBoneWeightsChangedRanges, (), (), )                                    \
    X(void, clearBoneWeightsChangedRanges, (), (), )                                                            \
    X(const MeshSliceChangedRanges*, getBoneIndicesChangedRanges, (), (), const)                                \
    X(MeshSliceChangedRanges*, getMutableBoneIndicesChangedRanges, (), (), )                                    \
    X(void, clearBoneIndicesChangedRanges, (), (), )                                                            \
    X(const MeshSliceChangedRanges*, getBoneTotalsChangedRanges, (), (), const)                                 \
    X(MeshSliceChangedRanges*, getMutableBoneTotalsChangedRanges, (), (), )                                     \
    X(void, clearBoneTotalsChangedRanges, (), (), )                                                             \
    /* An enable allocates at the vertex count; false when already enabled, without vertices or                 \
       with an index out of range. A disable frees; false when already disabled or out of range. */             \
    X(bool_t, enableNormals, (), (), )                                                                          \
    X(bool_t, enableTangentsAndBitangents, (), (), )                                                            \
    X(bool_t, enableColors, (uint32_t p_index), (p_index), )                                                    \
    X(bool_t, enableFogCoords, (), (), )                                                                        \
    X(bool_t, enableTexCoords, (uint32_t p_index), (p_index), )                                                 \
    X(bool_t, enableBones, (), (), )                                                                            \
    X(bool_t, disableNormals, (), (), )                                                                         \
    X(bool_t, disableTangentsAndBitangents, (), (), )                                                           \
    X(bool_t, disableColors, (uint32_t p_index), (p_index), )                                                   \
    X(bool_t, disableFogCoords, (), (), )                                                                       \
    X(bool_t, disableTexCoords, (uint32_t p_index), (p_index), )                                                \
    X(bool_t, disableBones, (), (), )                                                                           \
    /* Replaces triangles, quads and vertices with the stretches of the hull's lists (a count of                \
       -1: the rest); shared vertices merge corners on one hull point. False, the slice                         \
       unchanged, when a stretch reaches past the end. */                                                       \
    X(bool_t, copyFromPolygonHull3D,                                                                            \
      (const PolygonHull3D<T>& p_hull, uint32_t p_firstTriangle, int32_t p_triangleCount,                       \
       uint32_t p_firstQuad, int32_t p_quadCount, bool_t p_shareVertices),                                      \
      (p_hull, p_firstTriangle, p_triangleCount, p_firstQuad, p_quadCount, p_shareVertices), )                  \
    /* Fills the normals from the face normals of the hull's faces on each vertex's hull point: 0             \
       keeps each face's own, 180 blends all, other angles (degrees, float in both instances) blend             \
       the faces less than that angle away from the vertex's own. False only when normals are                   \
       disabled; a hull whose face normals cannot be recomputed keeps its present ones. */                      \
    X(bool_t, calculateNormals,                                                                                 \
      (PolygonHull3D<T>& p_hull, bool_t p_recalculateHullNormals, float p_smoothingAngle),                      \
      (p_hull, p_recalculateHullNormals, p_smoothingAngle), )                                                   \
    X(MeshSlice3DReserved<T>*, getMeshSlice3DReserved, (), (), )

namespace vek {

// Declared by the rendering area.
class IDeviceVertexBuffer;
class IDeviceIndexBuffer;

// A slice's list of changed stretches: (first vertex, number of vertices).
typedef Array<Pair<uint32_t, uint32_t>> MeshSliceChangedRanges;

template <typename T>
class MeshSlice3D;

// The mesh slice's private part.
template <typename T>
class MeshSlice3DReserved : public SerializablePartSteps {
public:
    explicit MeshSlice3DReserved(MeshSlice3D<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    MeshSlice3D<T>* m_object;
};

// T is float or double.
//
// Other names met for the same operations:
//   isVertexBufferChanged           isVertexDataChanged
//   setVertexBufferChanged          setVertexDataChanged
//   isIndexBufferChanged            isIndexDataChanged
//   setIndexBufferChanged           setIndexDataChanged
//   getUpdateRangesMode             getVertexBufferUpdateMode
//   setUpdateRangesMode             setVertexBufferUpdateMode
//   copyFromPolygonHull3D           buildFromPolygonHull (counts 0xFFFFFFFF for -1)
//   getMeshSlice3DReserved          getReserved
template <typename T>
class IMeshSlice3D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MESH_SLICE_3D_CLASS_GUID; }

    virtual ~IMeshSlice3D() = 0;

    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IMeshSlice3D<T>::~IMeshSlice3D()
{
}

}  // namespace vek

VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(IMeshSlice3D, VEK_PROJECT_SLOT_MESH_SLICE_3D, "MeshSlice3D")

#endif
