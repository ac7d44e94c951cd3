// What the physics engine asks of a moving hull element every frame: its
// 5,000 hull points transformed by a new matrix, next to the same products
// written by a plain loop into a std::vector; and the call with an
// unchanged matrix, which gives the kept points. Also the bone channels of
// a 5,000-vertex mesh element bound to a skeleton of 40 bones (a chain of
// 8 under 5 limbs), each point weighted by four of them, next to a plain
// loop doing the same over std::vector records.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_core_setup.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/meshes/vek_bone_binding_3d.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"

namespace {

using namespace vek;

// Times two element operations against plain std::vector versions that work on equal input. The
// point benchmarks share newPointHull and frameMatrix, so both sides read the same points, and
// building the matrix is timed on both. The bone benchmarks share SkinnedRig; PlainSkin copies the
// rig's bones and bindings into its own records, and its result is compared with the slice's
// channels before any of its rounds is timed. Objects are prepared ahead of each loop, with
// setUpCore called before a benchmark makes its first element.
constexpr uint32_t kPoints = 5000;
constexpr uint32_t kLimbs = 5;
constexpr uint32_t kBonesPerLimb = 8;

// The caller owns the returned hull and has to release it. Coordinates follow from the index
// alone, so separate calls give equal points: index 100 becomes (29, 4.5, 1).
PolygonHull3D<float>* newPointHull()
{
    PolygonHull3D<float>* hull = new PolygonHull3D<float>();
    hull->points.resize(kPoints);
    for (uint32_t index = 0; index < kPoints; ++index) {
        hull->points.m_data[index] = Vector3<float>(float(index % 71), float(index % 13) * 0.5f, float(index) * 0.01f);
    }
    return hull;
}

// A rotation about z with a translation that differs on every call.
Matrix4x4<float> frameMatrix(uint64_t p_frame)
{
    Matrix4x4<float> matrix;
    // 0.8 and 0.6 are a cosine and sine pair (0.64 + 0.36 = 1), so the rotation adds no scaling.
    matrix.v[0] = 0.8f;
    matrix.v[1] = 0.6f;
    matrix.v[4] = -0.6f;
    matrix.v[5] = 0.8f;
    // The x offset runs from 0 to 0.999 and repeats after 1000 frames; what counts is that two
    // successive frames never share a matrix.
    matrix.setTranslation(Vector3<float>(float(p_frame % 1000) * 0.001f, 1, 2));
    return matrix;
}

void BM_HullElementTransformedPointsNewMatrix(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    PolygonHullElement3D<float>* element = new PolygonHullElement3D<float>();
    PolygonHull3D<float>* hull = newPointHull();
    element->setPolygonHull3D(hull, 1);
    uint64_t frame = 0;
    for (auto _ : p_state) {
        // The frame advances before the call, so no round passes the matrix of the round before
        // and the kept points cannot serve.
        const Array<Vector3<float>>* points = element->getTransformedPoints(frameMatrix(++frame));
        benchmark::DoNotOptimize(points->m_data);
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kPoints);
    element->release();
    hull->release();
}
BENCHMARK(BM_HullElementTransformedPointsNewMatrix)->Unit(benchmark::kMicrosecond);

void BM_PeerTransformIntoVector(benchmark::State& p_state)
{
    PolygonHull3D<float>* hull = newPointHull();
    // Copied before the loop, so the timed rounds read from a std::vector and not from the hull's
    // array.
    const std::vector<Vector3<float>> points(hull->points.m_data, hull->points.m_data + kPoints);
    std::vector<Vector3<float>> transformed;
    uint64_t frame = 0;
    for (auto _ : p_state) {
        const Matrix4x4<float> matrix = frameMatrix(++frame);
        // Allocates in the first round only; afterwards the size already fits and the storage is
        // reused.
        transformed.resize(points.size());
        for (size_t index = 0; index < points.size(); ++index) {
            transformed[index] = matrix * points[index];
        }
        benchmark::DoNotOptimize(transformed.data());
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kPoints);
    hull->release();
}
BENCHMARK(BM_PeerTransformIntoVector)->Unit(benchmark::kMicrosecond);

void BM_HullElementTransformedPointsSameMatrix(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    PolygonHullElement3D<float>* element = new PolygonHullElement3D<float>();
    PolygonHull3D<float>* hull = newPointHull();
    element->setPolygonHull3D(hull, 1);
    const Matrix4x4<float> matrix = frameMatrix(1);
    // Fills the kept points ahead of the loop, so that even the first timed round passes an
    // unchanged matrix.
    element->getTransformedPoints(matrix);
    for (auto _ : p_state) {
        const Array<Vector3<float>>* points = element->getTransformedPoints(matrix);
        benchmark::DoNotOptimize(points);
    }
    element->release();
    hull->release();
}
BENCHMARK(BM_HullElementTransformedPointsSameMatrix)->Unit(benchmark::kNanosecond);

// root -> limb 0..4, each a chain of 8 bones; the mesh under the root. One
// slice of 5,000 vertices, one per hull point; every point weighted by four
// bones.
struct SkinnedRig {
    SkinnedRig()
    {
        m_root = new Element3D<float>();
        m_root->getGUID();
        std::vector<Element3D<float>*>& bones = m_bones;
        for (uint32_t limb = 0; limb < kLimbs; ++limb) {
            IElement* parent = m_root;
            // Each bone becomes the parent of the next, which makes the chain. Bones are stored
            // limb by limb, so limb 2, link 3 is m_bones[19], and this order is also the tree's
            // pre-order below the root.
            for (uint32_t link = 0; link < kBonesPerLimb; ++link) {
                Element3D<float>* bone = new Element3D<float>();
                bone->getGUID();
                parent->pushBack(bone);
                // Gives up the creating reference; the parent's list keeps the bone alive, and
                // m_bones holds a bare pointer that is good only as long as the tree is.
                bone->release();
                bones.push_back(bone);
                parent = bone;
            }
        }
        m_mesh = new MeshElement3D<float>();
        m_root->pushBack(m_mesh);
        m_mesh->release();
        PolygonHull3D<float>* hull = newPointHull();
        m_mesh->setPolygonHull3D(hull, 0);
        hull->release();
        MeshSlice3D<float>* slice = new MeshSlice3D<float>();
        slice->setNumberOfVertices(kPoints);
        slice->enableBones();
        for (uint32_t vertex = 0; vertex < kPoints; ++vertex) {
            // Vertex and hull point numbers are equal, so a vertex's bone channels can be compared
            // directly with its point's weights.
            slice->getMutableVertices()[vertex] = vertex;
        }
        m_mesh->getMutableSlices(0)->pushBack(slice);
        slice->release();
        IListOfObjects* bindings = m_mesh->getMutableBoneBindings(0);
        for (uint32_t index = 0; index < bones.size(); ++index) {
            BoneBinding3D<float>* binding = new BoneBinding3D<float>();
            binding->getMutableNodeRef().setGUID(bones[index]->getGUID());
            Array<BoneWeight<float>>& weights = binding->getMutableWeights();
            // Binding index covers the points with the same last digit, 500 of them, and four of
            // the 40 bindings share each digit. Point 23 is weighted by bindings 3, 13, 23 and 33
            // with 0.13, 0.16, 0.12 and 0.15; the sum is not 1.
            for (uint32_t point = index % 10; point < kPoints; point += 10) {
                BoneWeight<float> weight;
                weight.weight = 0.1f + 0.01f * float(index % 7);
                weight.pointIndex = point;
                weights.pushBack(weight);
            }
            bindings->pushBack(binding);
            binding->release();
        }
        m_mesh->getMutableSkeletonRootNode().setGUID(m_root->getGUID());
    }
    // The root is the only reference the rig still holds; bones and mesh go with the tree, so no
    // pointer taken from the rig may be used afterwards.
    ~SkinnedRig() { m_root->release(); }

    Element3D<float>* m_root;
    MeshElement3D<float>* m_mesh;
    std::vector<Element3D<float>*> m_bones;
};

void BM_MeshElementCalculateBones(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    SkinnedRig rig;
    IMeshSlice3D<float>* slice = dynamic_cast<IMeshSlice3D<float>*>(rig.m_mesh->getMutableSlices(0)->get(0));
    for (auto _ : p_state) {
        // Raised in every round, so that each calculateBones call starts with the root reference
        // marked as set.
        rig.m_mesh->getMutableSkeletonRootNode().setGUIDSet(1);
        rig.m_mesh->calculateBones();
        // Takes back the changed mark, so that the next round does not start from a slice already
        // marked.
        slice->setChanged(0);
        benchmark::DoNotOptimize(slice->getBoneWeights());
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kPoints);
}
BENCHMARK(BM_MeshElementCalculateBones)->Unit(benchmark::kMicrosecond);

// The peer: the same rig as plain records in std::vectors (bones in the
// tree's pre-order, each binding's node found by a walk over them), the
// same numbering, offset matrices, four largest weights per point in work
// arrays made afresh each call, and the copy into the vertices' channels.
struct PlainBone {
    GUID_t guid;
    // Position in the pre-order list, renewed by every calculate call; this number is what ends up
    // in vertexBones.
    uint32_t index;
    Matrix4x4<float> offset;
};

// A binding names its bone by GUID only; calculate looks the bone up again on every call.
struct PlainBinding {
    GUID_t node;
    Matrix4x4<float> offset;
    std::vector<BoneWeight<float>> weights;
};

struct PlainSkin {
    // Copies all input out of the rig, so calculate never touches engine objects. The rig has to
    // be alive only during construction.
    explicit PlainSkin(const SkinnedRig& p_rig)
    {
        // The root takes position 0, which moves m_bones[i] to position i + 1 and gives 41 records
        // in all.
        bones.push_back({p_rig.m_root->getGUID(), 0, Matrix4x4<float>()});
        for (Element3D<float>* bone : p_rig.m_bones) {
            bones.push_back({bone->getGUID(), 0, Matrix4x4<float>()});
        }
        IListOfObjects* list = p_rig.m_mesh->getMutableBoneBindings(0);
        for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
            const IBoneBinding3D<float>* binding = dynamic_cast<IBoneBinding3D<float>*>(*it);
            const Array<BoneWeight<float>>& weights = binding->getWeights();
            bindings.push_back({binding->getNodeRef().getGUID(), binding->getOffsetMatrix(),
                                std::vector<BoneWeight<float>>(weights.m_data, weights.m_data + weights.getSize())});
        }
        points = kPoints;
        vertices.resize(kPoints);
        for (uint32_t vertex = 0; vertex < kPoints; ++vertex) {
            vertices[vertex] = vertex;
        }
        // Four slots per vertex: vertex v owns entries 4v to 4v + 3, in both the weights and the
        // bone numbers.
        vertexWeights.resize(4 * size_t(kPoints));
        vertexBones.resize(4 * size_t(kPoints));
        vertexTotals.resize(kPoints);
    }

    // Numbers the bones, gathers up to four weights per hull point, then spreads them to the
    // vertices that use the point. Gathering per point first means that vertices sharing a point
    // need no second search.
    void calculate()
    {
        for (uint32_t index = 0; index < bones.size(); ++index) {
            bones[index].index = index;
        }
        // Zero filled, so a slot that no binding reaches reads as weight 0 on bone 0; the count
        // tells it from a real entry.
        std::vector<float> weights(4 * size_t(points), 0.0f);
        std::vector<uint32_t> boneOf(4 * size_t(points), 0);
        std::vector<uint32_t> counts(points, 0);
        for (const PlainBinding& binding : bindings) {
            PlainBone* node = nullptr;
            for (PlainBone& bone : bones) {
                if (bone.guid == binding.node) {
                    node = &bone;
                    break;
                }
            }
            // A binding whose GUID is not among the bones adds nothing, and the others still
            // count.
            if (node == nullptr) {
                continue;
            }
            node->offset = binding.offset;
            for (const BoneWeight<float>& weight : binding.weights) {
                // Keeps a weight for a point outside the hull from writing past the work arrays.
                if (weight.pointIndex >= points) {
                    continue;
                }
                const size_t first = 4 * size_t(weight.pointIndex);
                uint32_t& used = counts[weight.pointIndex];
                // The first four weights of a point are taken in binding order, whatever their
                // size; only a fifth one has to compete.
                if (used < 4) {
                    weights[first + used] = weight.weight;
                    boneOf[first + used] = node->index;
                    ++used;
                    continue;
                }
                // Finds the weakest of the four slots, the earliest one on a tie. With 0.1, 0.4,
                // 0.2, 0.3 stored, a new 0.25 replaces the 0.1 in the first slot. An equal weight
                // replaces nothing, and the count stays at 4. The rig gives each point exactly
                // four weights, so this path is not reached there.
                size_t smallest = first;
                for (size_t position = first + 1; position < first + 4; ++position) {
                    if (weights[position] < weights[smallest]) {
                        smallest = position;
                    }
                }
                if (weight.weight > weights[smallest]) {
                    weights[smallest] = weight.weight;
                    boneOf[smallest] = node->index;
                }
            }
        }
        for (size_t vertex = 0; vertex < vertices.size(); ++vertex) {
            const uint32_t point = vertices[vertex];
            // Such a vertex keeps whatever its channels held before the call.
            if (point >= points) {
                continue;
            }
            for (size_t k = 0; k < 4; ++k) {
                vertexWeights[4 * vertex + k] = weights[4 * size_t(point) + k];
                vertexBones[4 * vertex + k] = boneOf[4 * size_t(point) + k];
            }
            // The number of slots in use, 0 to 4, and not a sum of weights.
            vertexTotals[vertex] = counts[point];
        }
    }

    std::vector<PlainBone> bones;
    std::vector<PlainBinding> bindings;
    uint32_t points = 0;
    std::vector<uint32_t> vertices;
    std::vector<float> vertexWeights;
    std::vector<uint32_t> vertexBones;
    std::vector<uint32_t> vertexTotals;
};

void BM_PeerCalculateBones(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    SkinnedRig rig;
    PlainSkin peer(rig);
    rig.m_mesh->calculateBones();
    peer.calculate();
    const IMeshSlice3D<float>* slice = dynamic_cast<IMeshSlice3D<float>*>(rig.m_mesh->getMutableSlices(0)->get(0));
    // Exact comparison of floats works because weights are only copied, never computed. Slots must
    // match in order too, so both sides have to fill them in the same sequence.
    if (!std::equal(peer.vertexWeights.begin(), peer.vertexWeights.end(), slice->getBoneWeights()) ||
        !std::equal(peer.vertexBones.begin(), peer.vertexBones.end(), slice->getBoneIndices()) ||
        !std::equal(peer.vertexTotals.begin(), peer.vertexTotals.end(), slice->getBoneTotals())) {
        p_state.SkipWithError("the peer's bone channels differ from calculateBones");
        // Leaves before the timed loop, so no time is reported for a peer that does different
        // work; the rig's destructor still frees the tree.
        return;
    }
    for (auto _ : p_state) {
        peer.calculate();
        benchmark::DoNotOptimize(peer.vertexWeights.data());
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kPoints);
}
BENCHMARK(BM_PeerCalculateBones)->Unit(benchmark::kMicrosecond);

}  // namespace
