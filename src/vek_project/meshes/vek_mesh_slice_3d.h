// One drawable part of a mesh element: vertices naming points of the
// element's polygon hull, optional per-vertex channels, triangles and quads
// over the vertices, and the state the 3D graphics engine keeps to upload it
// (device buffers, rebuild flags, changed vertex runs per channel).
#ifndef VEK_PROJECT_MESHES_VEK_MESH_SLICE_3D_H
#define VEK_PROJECT_MESHES_VEK_MESH_SLICE_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"

#include <cstdint>

namespace vek {

// The changed-range lists, one per channel array, in the order the changed
// flag empties them.
enum MeshSliceRangeList : uint32_t {
    VEK_MESH_RANGES_VERTICES = 0,
    VEK_MESH_RANGES_NORMALS = 1,
    VEK_MESH_RANGES_TANGENTS = 2,
    VEK_MESH_RANGES_BITANGENTS = 3,
    VEK_MESH_RANGES_COLORS = 4,       // two sets
    VEK_MESH_RANGES_FOG_COORDS = 6,
    VEK_MESH_RANGES_TEX_COORDS = 7,   // eight sets
    VEK_MESH_RANGES_BONE_WEIGHTS = 15,
    VEK_MESH_RANGES_BONE_INDICES = 16,
    VEK_MESH_RANGES_BONE_TOTALS = 17,
    VEK_MESH_RANGES_COUNT = 18
};

constexpr uint32_t kMeshSliceColorSets = 2;
constexpr uint32_t kMeshSliceTexCoordSets = 8;

// T is float or double; both share the class GUID and answer the class names
// "MeshSlice3D{float}" and "MeshSlice3D{double}".
//
// A channel is enabled exactly when its array is not empty, and then holds
// one entry per vertex (four for bone weights and indices). An enabled
// channel starts zero; entries a larger vertex count adds are zero in number
// channels, and in vector channels where the storage is new (a vector that
// fits the storage still held comes back as it was). Faces, vertex entries and polygon indices are not checked against
// the vertices or any hull.
//
// Stored after the object base's fields: "vertices", "triangles", "quads",
// "normals", "tangents", "bitangents", "colors1", "colors2", "fogCoords",
// "texCoords1" to "texCoords8", "boneWeights", "boneIndices", "boneTotals"
// and "graphicsAttributeID", every one always; the text encodings write them
// all in their second run. A stored channel of another length than the
// vertex count asks is filled up with zero entries or cut (one warning
// naming it).
//
// Copies and clones take the arrays, the attribute ID and the update mode,
// never the device buffers or the range lists, and have both rebuild flags
// set.
template <typename T>
class MeshSlice3D : public WObject, public virtual IMeshSlice3D<T>, public IChangeSignalSource {
public:
    MeshSlice3D();
    ~MeshSlice3D() override;
    MeshSlice3D(const MeshSlice3D&) = delete;
    MeshSlice3D& operator=(const MeshSlice3D&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Sets both rebuild flags; false also empties every range list that
    // exists (creating none).
    void setChanged(bool_t p_changed) override;

    // Raised by the setters and handing-out getters of what the 3D graphics
    // engine draws with: the changed flag, the attribute ID, the device
    // buffers; and by copies, reads and clearing.
    void addChangeSignal(ObjectChangeSignal* p_signal) override;
    void removeChangeSignal(ObjectChangeSignal* p_signal) override;

    VEK_CLASS_STATE_STEPS
    void copy_Backwards(const MeshSlice3D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute run of the text encodings, which writes
    // none of the slice's fields.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    Array<MeshTriangle3D<T>> m_triangles;
    Array<MeshQuad3D<T>> m_quads;
    Array<uint32_t> m_vertices;
    Array<Vector3<T>> m_normals;
    Array<Vector3<T>> m_tangents;
    Array<Vector3<T>> m_bitangents;
    Array<Vector4<T>> m_colors[kMeshSliceColorSets];
    Array<T> m_fogCoords;
    Array<Vector4<T>> m_texCoords[kMeshSliceTexCoordSets];
    Array<T> m_boneWeights;
    Array<uint32_t> m_boneIndices;
    Array<uint32_t> m_boneTotals;
    uint32_t m_graphicsAttributeID;
    // One reference each, or null.
    IDeviceVertexBuffer* m_deviceVertexBuffer;
    IDeviceIndexBuffer* m_deviceIndexBuffer;
    bool_t m_vertexDataChanged;
    bool_t m_indexDataChanged;
    uint32_t m_vertexBufferUpdateMode;
    // Owned; null until first asked for (MeshSliceRangeList order).
    MeshSliceChangedRanges* m_changedRanges[VEK_MESH_RANGES_COUNT];
    LazyObjectChangeSignalRegistry m_changeSignals;

private:
    const MeshSliceChangedRanges* rangeList(uint32_t p_list) const { return m_changedRanges[p_list]; }
    MeshSliceChangedRanges* mutableRangeList(uint32_t p_list);
    void clearRangeList(uint32_t p_list);
    // After reading: every non-empty channel at the size the vertex count
    // asks for.
    void completeReadChannels();

    MeshSlice3DReserved<T>* m_reservedMeshSlice3D;
};

// Compiled once, in vek_mesh_slice_3d.cpp and its companions.
extern template class MeshSlice3D<float>;
extern template class MeshSlice3D<double>;

}  // namespace vek

#endif
