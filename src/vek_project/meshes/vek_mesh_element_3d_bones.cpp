// The mesh element's bone channels: the skeleton under the root named by
// the element is numbered, each binding gives its node the offset matrix
// and its weights to the hull points, and every owned slice with bone
// channels takes the four largest weights of its vertices' points.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"
#include "vek_project/meshes/vek_mesh_slice_channels.h"

#include <cstdint>

namespace vek {

namespace {

// The influences on the hull points: four weights and bone indices per
// point (point p owns entries 4p to 4p + 3) and the number in use.
template <typename T>
struct HullBoneInfluences {
    Array<T> m_weights;
    Array<uint32_t> m_bones;
    Array<uint32_t> m_counts;

    // All zero; false when the storage cannot be had.
    bool_t allocate(uint32_t p_points)
    {
        const size_t points = p_points;
        return vek_resizeMeshChannelZeroed(m_weights, 4 * points) && vek_resizeMeshChannelZeroed(m_bones, 4 * points) &&
               vek_resizeMeshChannelZeroed(m_counts, points);
    }

    // A point with four weights keeps the largest: the new one replaces the
    // smallest (the first of equal ones) when it is strictly greater.
    void add(uint32_t p_point, T p_weight, uint32_t p_bone)
    {
        uint32_t& used = m_counts.m_data[p_point];
        T* weights = m_weights.m_data + 4 * size_t(p_point);
        uint32_t* bones = m_bones.m_data + 4 * size_t(p_point);
        if (used < 4) {
            weights[used] = p_weight;
            bones[used] = p_bone;
            ++used;
            return;
        }
        uint32_t smallest = 0;
        for (uint32_t position = 1; position < 4; ++position) {
            if (weights[position] < weights[smallest]) {
                smallest = position;
            }
        }
        if (p_weight > weights[smallest]) {
            weights[smallest] = p_weight;
            bones[smallest] = p_bone;
        }
    }
};

// The 3D element of p_node, or null.
template <typename T>
IElement3D<T>* vek_element3DOf(ITreeNodeListOfObjects* p_node)
{
    if (p_node == nullptr || !p_node->findClassGUID(IElement3D<T>::getClassGUIDStatic())) {
        return nullptr;
    }
    return dynamic_cast<IElement3D<T>*>(p_node);
}

// Copies the influences of the vertices' points (below p_points) into the
// slice's bone channels and marks the whole slice changed; false, nothing
// done, for a slice without bone channels.
template <typename T>
bool_t vek_applyBoneInfluences(IMeshSlice3D<T>* p_slice, const HullBoneInfluences<T>& p_influences,
                               uint32_t p_points)
{
    const uint32_t* vertices = p_slice->getMutableVertices();
    T* weights = p_slice->getMutableBoneWeights();
    uint32_t* bones = p_slice->getMutableBoneIndices();
    uint32_t* totals = p_slice->getMutableBoneTotals();
    if (vertices == nullptr || weights == nullptr || bones == nullptr || totals == nullptr) {
        return 0;
    }
    const uint32_t count = p_slice->getNumberOfVertices();
    for (uint32_t vertex = 0; vertex < count; ++vertex) {
        const uint32_t point = vertices[vertex];
        if (point >= p_points) {
            continue;
        }
        for (uint32_t k = 0; k < 4; ++k) {
            weights[4 * size_t(vertex) + k] = p_influences.m_weights.m_data[4 * size_t(point) + k];
            bones[4 * size_t(vertex) + k] = p_influences.m_bones.m_data[4 * size_t(point) + k];
        }
        totals[vertex] = p_influences.m_counts.m_data[point];
    }
    const Pair<uint32_t, uint32_t> run(0, count);
    p_slice->getMutableBoneWeightsChangedRanges()->pushBack(run);
    p_slice->getMutableBoneIndicesChangedRanges()->pushBack(run);
    p_slice->getMutableBoneTotalsChangedRanges()->pushBack(run);
    p_slice->setChanged(1);
    return 1;
}

}  // namespace

// Without a hull nothing changes and the root's GUID-set flag stays. A zero
// root GUID, a root that is no ancestor or no 3D element, a missing list,
// and bindings whose node is not found leave zero influences. Null and
// foreign entries of the slice array are skipped.
template <typename T>
void MeshElement3D<T>::calculateBones()
{
    if (m_hull == nullptr) {
        return;
    }
    const uint32_t points = static_cast<uint32_t>(m_hull->points.getSize());
    const GUID_t rootGUID = m_skeletonRootNode.getGUID();
    ITreeNodeListOfObjects* root = nullptr;
    if (!(rootGUID == GUID_t{})) {
        IObject* top = this->getTopLevelInterface();
        ITreeNodeListOfObjects* self = top != nullptr ? dynamic_cast<ITreeNodeListOfObjects*>(top) : nullptr;
        if (self == nullptr) {
            self = static_cast<IElement3D<T>*>(this);
        }
        root = self->findParent(rootGUID);
    }
    IElement3D<T>* skeleton = vek_element3DOf<T>(root);

    HullBoneInfluences<T> influences;
    if (!influences.allocate(points)) {
        VEK_LOG_WARN("No room for the bone weights of %u hull points, the bones stay as they were", points);
        if (root != nullptr) {
            root->release();
        }
        return;
    }
    if (skeleton != nullptr && m_boneBindings != nullptr) {
        int32_t counter = 0;
        skeleton->assignBoneIndices(counter);
        for (IListOfObjects::iterator it = m_boneBindings->begin(); it != m_boneBindings->end(); ++it) {
            IBoneBinding3D<T>* binding = *it != nullptr ? dynamic_cast<IBoneBinding3D<T>*>(*it) : nullptr;
            if (binding == nullptr) {
                continue;
            }
            const GUID_t& nodeGUID = binding->getNodeRef().getGUID();
            IElement3D<T>* node = nullptr;
            if (nodeGUID == rootGUID) {
                node = skeleton;
            } else if (!(nodeGUID == GUID_t{})) {
                node = vek_element3DOf<T>(skeleton->findNode(nodeGUID, 1));
            }
            Element3DReserved<T>* nodePart = node != nullptr ? node->getElement3DReserved() : nullptr;
            if (nodePart == nullptr) {
                continue;
            }
            nodePart->setBoneOffsetMatrix(binding->getOffsetMatrix());
            const uint32_t bone = static_cast<uint32_t>(nodePart->getBoneIndex());
            const Array<BoneWeight<T>>& weights = binding->getWeights();
            for (size_t index = 0; index < weights.getSize(); ++index) {
                const BoneWeight<T>& weight = weights.m_data[index];
                if (weight.pointIndex < points) {
                    influences.add(weight.pointIndex, weight.weight, bone);
                }
            }
        }
    }
    if (m_slices != nullptr && !m_slicesShared) {
        const uint64_t count = m_slices->getSize();
        for (uint64_t index = 0; index < count; ++index) {
            IObject* entry = m_slices->get(static_cast<uint32_t>(index));
            IMeshSlice3D<T>* slice = entry != nullptr ? dynamic_cast<IMeshSlice3D<T>*>(entry) : nullptr;
            if (slice != nullptr) {
                vek_applyBoneInfluences<T>(slice, influences, points);
            }
        }
    }
    m_skeletonRootNode.setGUIDSet(0);
    if (root != nullptr) {
        root->release();
    }
}

template void MeshElement3D<float>::calculateBones();
template void MeshElement3D<double>::calculateBones();

}  // namespace vek
