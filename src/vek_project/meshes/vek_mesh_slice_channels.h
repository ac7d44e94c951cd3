// The array steps the mesh slice's channels share: resizing a channel with
// its new entries given a value, and the walk over every per-vertex channel
// with its stored name and its entries per vertex.
#ifndef VEK_PROJECT_MESHES_VEK_MESH_SLICE_CHANNELS_H
#define VEK_PROJECT_MESHES_VEK_MESH_SLICE_CHANNELS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <cstddef>
#include <type_traits>

namespace vek {

// Resizes p_channel to p_size. New entries of number channels are zero; in
// vector channels they are what the array leaves: zero in new storage, the
// old values where the storage stays.
template <typename E>
bool_t vek_resizeMeshChannel(Array<E>& p_channel, size_t p_size)
{
    const size_t before = p_channel.getSize();
    if (!p_channel.resize(p_size)) {
        return 0;
    }
    if constexpr (std::is_arithmetic_v<E>) {
        for (size_t index = before; index < p_size; ++index) {
            p_channel.getData()[index] = 0;
        }
    }
    return 1;
}

// Resizes p_channel to p_size with every new entry zero.
template <typename E>
bool_t vek_resizeMeshChannelZeroed(Array<E>& p_channel, size_t p_size)
{
    const size_t before = p_channel.getSize();
    if (!p_channel.resize(p_size)) {
        return 0;
    }
    for (size_t index = before; index < p_size; ++index) {
        p_channel.getData()[index] = E();
    }
    return 1;
}

// Inside a MeshSlice3D<T> member: calls p_visit(array, stored name, entries
// per vertex) for every per-vertex channel, in stored order.
#define VEK_MESH_SLICE_FOR_EACH_CHANNEL(p_visit)                                         \
    do {                                                                                 \
        p_visit(m_normals, "normals", 1);                                                \
        p_visit(m_tangents, "tangents", 1);                                              \
        p_visit(m_bitangents, "bitangents", 1);                                          \
        p_visit(m_colors[0], "colors1", 1);                                              \
        p_visit(m_colors[1], "colors2", 1);                                              \
        p_visit(m_fogCoords, "fogCoords", 1);                                            \
        for (uint32_t vek_set = 0; vek_set < kMeshSliceTexCoordSets; ++vek_set) {        \
            p_visit(m_texCoords[vek_set], vek_meshTexCoordsFieldName(vek_set), 1);       \
        }                                                                                \
        p_visit(m_boneWeights, "boneWeights", 4);                                        \
        p_visit(m_boneIndices, "boneIndices", 4);                                        \
        p_visit(m_boneTotals, "boneTotals", 1);                                          \
    } while (0)

// "texCoords1" to "texCoords8" for the sets 0 to 7.
const char* vek_meshTexCoordsFieldName(uint32_t p_set);

}  // namespace vek

#endif
