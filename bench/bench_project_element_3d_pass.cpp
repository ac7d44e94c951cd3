// One engine-like pass over 100,000 Element3D<float> (8 to 16 children per
// inner node, draw-order ranks -1 to 5) against the same pass over a
// std::vector of plain records in pre-order with parent indices. Both compose
// each local matrix from its Transform3D with the engine's helper, store
// world = parent x local (the element through its private part) and the
// effective visibility. The element side is the engine's kept element pass
// (its arrays kept in step by the elements' walk signals; the fixture's
// transforms were handed out, so the pass reads each element's own), and the
// same pass walking the tree every time. The bench's own walk casts the
// order's entries through a kept table, as the geometry engine's walk does.
// The reading peer makes the peer's pass over the values its elements give
// it now (each node's transform and flags asked for through the element's
// interface, world matrix and effective visibility written back to it): the
// element side without its walk of the draw orders. Also: the kept pass on a
// tree whose transforms were set (none handed out), both ways with one
// element moved or one child order changed before each pass, the bench's
// walk and the bare walk with dynamic_cast instead, the bare walks, one
// order rebuild, the bytes per element and the bytes allocated by the passes.
#include <malloc.h>

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_core_setup.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_engine/geometry3d/vek_kept_element_pass_3d.h"
#include "vek_engine/geometry3d/vek_local_matrix_3d.h"
#include "vek_project/elements/vek_element_3d.h"

namespace {

using namespace vek;

constexpr int kPassElements = 100000;

// The peer's record of one element.
struct PeerNode {
    Transform3D<float> m_transform;
    Matrix4x4<float> m_world;
    int32_t m_parent;
    bool m_parentTransform;
    bool m_visible;
    bool m_effectivelyVisible;
};

// A fixed pseudo-random sequence.
uint32_t nextPassRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    return p_state >> 8;
}

IElement3D<float>* childAt(const IArrayOfObjects* p_order, uint64_t p_index)
{
    static ObjectCasts<IElement3D<float>> s_casts;
    return s_casts.cast(p_order->get(static_cast<uint32_t>(p_index)));
}

IElement3D<float>* dynamicChildAt(const IArrayOfObjects* p_order, uint64_t p_index)
{
    return dynamic_cast<IElement3D<float>*>(p_order->get(static_cast<uint32_t>(p_index)));
}

// The tree, its peer in the pre-order of the draw order, and the bytes the
// tree took. The elements' transforms are written through their mutable
// getter (handed out: a kept pass reads them from the elements every time)
// or set.
class PassFixture {
public:
    explicit PassFixture(bool p_handOutTransforms) : m_handOutTransforms(p_handOutTransforms)
    {
        vek_bench::setUpCore();
        const size_t before = mallinfo2().uordblks;
        uint32_t random = 12345;
        m_root = newElement(random);
        std::vector<IElement3D<float>*> parents = {m_root};
        int count = 1;
        for (size_t next = 0; count < kPassElements && next < parents.size(); ++next) {
            const int children = 8 + static_cast<int>(nextPassRandom(random) % 9);
            for (int i = 0; i < children && count < kPassElements; ++i, ++count) {
                IElement3D<float>* child = newElement(random);
                parents[next]->pushBack(child);
                child->release();
                parents.push_back(child);
            }
        }
        m_bytesPerElement = static_cast<double>(mallinfo2().uordblks - before) / kPassElements;
        m_peer.reserve(kPassElements);
        m_peerElements.reserve(kPassElements);
        addToPeer(m_root, -1);
    }
    ~PassFixture() { m_root->release(); }

    static PassFixture& get()
    {
        static PassFixture s_fixture(true);
        return s_fixture;
    }
    static PassFixture& getWithSetTransforms()
    {
        static PassFixture s_fixture(false);
        return s_fixture;
    }

    IElement3D<float>* m_root;
    std::vector<PeerNode> m_peer;
    // The element of each peer node.
    std::vector<IElement3D<float>*> m_peerElements;
    bool m_handOutTransforms;
    double m_bytesPerElement;

private:
    IElement3D<float>* newElement(uint32_t& p_random)
    {
        Element3D<float>* element = new Element3D<float>();
        Transform3D<float> transform;
        transform.position = Vector3<float>(static_cast<float>(nextPassRandom(p_random) % 100), 1.0f, 2.0f);
        transform.rotation = Vector3<float>(0.0f, static_cast<float>(nextPassRandom(p_random) % 360), 0.0f);
        if (m_handOutTransforms) {
            element->getMutableTransform() = transform;
        } else {
            element->setTransform(transform);
        }
        element->setParentTransform(nextPassRandom(p_random) % 8 != 0);
        element->setVisible(nextPassRandom(p_random) % 16 != 0);
        element->setDrawOrderRank(static_cast<int32_t>(nextPassRandom(p_random) % 7) - 1);
        return element;
    }

    void addToPeer(IElement3D<float>* p_element, int32_t p_parent)
    {
        PeerNode node;
        node.m_transform = p_element->getTransform();
        node.m_parent = p_parent;
        node.m_parentTransform = p_element->isParentTransform() != 0;
        node.m_visible = p_element->isVisible(0) != 0;
        node.m_effectivelyVisible = false;
        m_peer.push_back(node);
        m_peerElements.push_back(p_element);
        const int32_t index = static_cast<int32_t>(m_peer.size() - 1);
        const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
        const uint64_t size = order != nullptr ? order->getSize() : 0;
        for (uint64_t i = 0; i < size; ++i) {
            addToPeer(childAt(order, i), index);
        }
    }
};

template <IElement3D<float>* (*p_childAt)(const IArrayOfObjects*, uint64_t)>
void passOverElement(IElement3D<float>* p_element, const Matrix4x4<float>& p_parentWorld, bool p_parentVisible)
{
    const Matrix4x4<float> local = vek_localMatrixOf3D(p_element->getTransform());
    Element3DReserved<float>* reserved = p_element->getElement3DReserved();
    reserved->setWorldMatrix(p_element->isParentTransform() ? p_parentWorld * local : local);
    const bool visible = p_parentVisible && p_element->isVisible(0) != 0;
    p_element->getElementReserved()->setEffectivelyVisible(visible ? 1 : 0);
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    if (order == nullptr) {
        return;
    }
    const Matrix4x4<float>& world = reserved->getWorldMatrix();
    const uint64_t size = order->getSize();
    for (uint64_t i = 0; i < size; ++i) {
        passOverElement<p_childAt>(p_childAt(order, i), world, visible);
    }
}

void passOverPeer(std::vector<PeerNode>& p_nodes)
{
    for (PeerNode& node : p_nodes) {
        const Matrix4x4<float> local = vek_localMatrixOf3D(node.m_transform);
        const PeerNode* parent = node.m_parent >= 0 ? &p_nodes[static_cast<size_t>(node.m_parent)] : nullptr;
        node.m_world = parent != nullptr && node.m_parentTransform ? parent->m_world * local : local;
        node.m_effectivelyVisible = (parent == nullptr || parent->m_effectivelyVisible) && node.m_visible;
    }
}

// The peer's pass over what the elements give now, the results written
// back to them. The element kAhead nodes on is asked for in memory: its
// interface line and the lines before it.
void passOverReadPeer(std::vector<PeerNode>& p_nodes, const std::vector<IElement3D<float>*>& p_elements)
{
    constexpr size_t kAhead = 8;
    for (size_t index = 0; index < p_nodes.size(); ++index) {
        if (index + kAhead < p_elements.size()) {
            const char* ahead = reinterpret_cast<const char*>(p_elements[index + kAhead]);
            for (int line = 0; line <= 5; ++line) {
                __builtin_prefetch(ahead - 64 * line);
            }
        }
        PeerNode& node = p_nodes[index];
        IElement3D<float>* element = p_elements[index];
        const Matrix4x4<float> local = vek_localMatrixOf3D(element->getTransform());
        const PeerNode* parent = node.m_parent >= 0 ? &p_nodes[static_cast<size_t>(node.m_parent)] : nullptr;
        node.m_world = parent != nullptr && element->isParentTransform() ? parent->m_world * local : local;
        node.m_effectivelyVisible = (parent == nullptr || parent->m_effectivelyVisible) && element->isVisible(0) != 0;
        element->getElement3DReserved()->setWorldMatrix(node.m_world);
        element->getElementReserved()->setEffectivelyVisible(node.m_effectivelyVisible ? 1 : 0);
    }
}

template <IElement3D<float>* (*p_childAt)(const IArrayOfObjects*, uint64_t)>
uint64_t walkElement(IElement3D<float>* p_element)
{
    uint64_t visited = 1;
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    const uint64_t size = order != nullptr ? order->getSize() : 0;
    for (uint64_t i = 0; i < size; ++i) {
        visited += walkElement<p_childAt>(p_childAt(order, i));
    }
    return visited;
}

template <IElement3D<float>* (*p_childAt)(const IArrayOfObjects*, uint64_t)>
void runElementPass(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    const Matrix4x4<float> identity;
    passOverElement<p_childAt>(fixture.m_root, identity, true);
    const size_t before = mallinfo2().uordblks;
    for (auto _ : p_state) {
        passOverElement<p_childAt>(fixture.m_root, identity, true);
        benchmark::ClobberMemory();
    }
    p_state.counters["bytesAllocatedByPasses"] = static_cast<double>(mallinfo2().uordblks - before);
    p_state.counters["bytesPerElement"] = fixture.m_bytesPerElement;
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}

// What changes before each pass: nothing, the last element of the walk
// moves, or the root's first child goes to the front of another rank.
enum class PassChange { kNone, kOneMoved, kOneReordered };

// The kept pass (p_keep) or its walk of the tree every time.
void runKeptElementPass(benchmark::State& p_state, PassFixture& p_fixture, bool_t p_keep, PassChange p_change)
{
    const Matrix4x4<float> identity;
    KeptElementPass3D<float> pass;
    pass.m_keep = p_keep;
    IElement3D<float>* moved = p_fixture.m_peerElements.back();
    Transform3D<float> transform = moved->getTransform();
    IElement* reordered = childAt(p_fixture.m_root->getUnfoldedDrawOrder(), 0);
    const GUID_t guid = reordered->getGUID();
    int32_t rank = 5;
    // Recorded, then run once as the loop runs it.
    pass.run(p_fixture.m_root, identity, 1);
    pass.run(p_fixture.m_root, identity, 1);
    const size_t before = mallinfo2().uordblks;
    for (auto _ : p_state) {
        if (p_change == PassChange::kOneMoved) {
            transform.position.z = transform.position.z == 2.0f ? 3.0f : 2.0f;
            moved->setTransform(transform);
        } else if (p_change == PassChange::kOneReordered) {
            rank = rank == 5 ? -1 : 5;
            p_fixture.m_root->setChildDrawOrderFront(rank, guid, reordered);
        }
        pass.run(p_fixture.m_root, identity, 1);
        benchmark::ClobberMemory();
    }
    // Less than before when the pass let its watches go.
    p_state.counters["bytesAllocatedByPasses"] =
        static_cast<double>(static_cast<int64_t>(mallinfo2().uordblks) - static_cast<int64_t>(before));
    p_state.counters["ranKept"] = pass.m_ranKept;
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}

void BM_Element3DPass(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::get(), 1, PassChange::kNone);
}
BENCHMARK(BM_Element3DPass)->Unit(benchmark::kMillisecond);

void BM_Element3DPassWalked(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::get(), 0, PassChange::kNone);
}
BENCHMARK(BM_Element3DPassWalked)->Unit(benchmark::kMillisecond);

void BM_Element3DPassOneMoved(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::get(), 1, PassChange::kOneMoved);
}
BENCHMARK(BM_Element3DPassOneMoved)->Unit(benchmark::kMillisecond);

void BM_Element3DPassWalkedOneMoved(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::get(), 0, PassChange::kOneMoved);
}
BENCHMARK(BM_Element3DPassWalkedOneMoved)->Unit(benchmark::kMillisecond);

void BM_Element3DPassTransformsSet(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::getWithSetTransforms(), 1, PassChange::kNone);
}
BENCHMARK(BM_Element3DPassTransformsSet)->Unit(benchmark::kMillisecond);

void BM_Element3DPassOneReordered(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::get(), 1, PassChange::kOneReordered);
}
BENCHMARK(BM_Element3DPassOneReordered)->Unit(benchmark::kMillisecond);

void BM_Element3DPassWalkedOneReordered(benchmark::State& p_state)
{
    runKeptElementPass(p_state, PassFixture::get(), 0, PassChange::kOneReordered);
}
BENCHMARK(BM_Element3DPassWalkedOneReordered)->Unit(benchmark::kMillisecond);

// The bench's own walk, the child casts through the kept table.
void BM_Element3DPassBenchWalk(benchmark::State& p_state)
{
    runElementPass<childAt>(p_state);
}
BENCHMARK(BM_Element3DPassBenchWalk)->Unit(benchmark::kMillisecond);

void BM_Element3DPassDynamicCast(benchmark::State& p_state)
{
    runElementPass<dynamicChildAt>(p_state);
}
BENCHMARK(BM_Element3DPassDynamicCast)->Unit(benchmark::kMillisecond);

void BM_Element3DPassPeer(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    for (auto _ : p_state) {
        passOverPeer(fixture.m_peer);
        benchmark::ClobberMemory();
    }
    p_state.counters["bytesPerRecord"] = static_cast<double>(sizeof(PeerNode));
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}
BENCHMARK(BM_Element3DPassPeer)->Unit(benchmark::kMillisecond);

void BM_Element3DPassReadingPeer(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    for (auto _ : p_state) {
        passOverReadPeer(fixture.m_peer, fixture.m_peerElements);
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}
BENCHMARK(BM_Element3DPassReadingPeer)->Unit(benchmark::kMillisecond);

void BM_Element3DBareWalk(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(walkElement<childAt>(fixture.m_root));
    }
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}
BENCHMARK(BM_Element3DBareWalk)->Unit(benchmark::kMillisecond);

void BM_Element3DBareWalkDynamicCast(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(walkElement<dynamicChildAt>(fixture.m_root));
    }
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}
BENCHMARK(BM_Element3DBareWalkDynamicCast)->Unit(benchmark::kMillisecond);

void BM_Element3DBareWalkPeer(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    for (auto _ : p_state) {
        int64_t parents = 0;
        for (const PeerNode& node : fixture.m_peer) {
            parents += node.m_parent;
        }
        benchmark::DoNotOptimize(parents);
    }
    p_state.SetItemsProcessed(p_state.iterations() * kPassElements);
}
BENCHMARK(BM_Element3DBareWalkPeer)->Unit(benchmark::kMillisecond);

// The root's first child moves between the front of two ranks; the next
// walk builds the root's order again.
void BM_Element3DOrderRebuild(benchmark::State& p_state)
{
    PassFixture& fixture = PassFixture::get();
    IElement3D<float>* root = fixture.m_root;
    IElement* child = childAt(root->getUnfoldedDrawOrder(), 0);
    const GUID_t guid = child->getGUID();
    int32_t rank = 5;
    for (auto _ : p_state) {
        rank = rank == 5 ? -1 : 5;
        root->setChildDrawOrderFront(rank, guid, child);
        benchmark::DoNotOptimize(root->getUnfoldedDrawOrder());
    }
    p_state.counters["children"] = static_cast<double>(root->getUnfoldedDrawOrder()->getSize());
}
BENCHMARK(BM_Element3DOrderRebuild);

}  // namespace
