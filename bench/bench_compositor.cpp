// The compositor's updateTransforms over a float canvas of 10,000 rect
// elements four levels deep (10, 100, 1,000 and 8,890 per level), with mixed
// anchors (fixed, parent-relative, percentages, the previous sibling's
// edges) and every tenth element clipping its content. Next to it the plain
// peer: a pre-order loop over a std::vector of the same boundaries calling
// ExtRect<float>::solveRect with each element's parent rectangle, previous
// sibling and next default, as the engine passes them. Also the whole frame
// (begin, update, end), and the floors the elements' own state sets (see
// floorPass and quietFloorPass). Counters: records a call and the heap allocations a
// call (every malloc, calloc and realloc of the process is counted). The
// canvas is built once per program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_allocation_counter.h"
#include "vek_bench_engine_setup.h"
#include "vek_common/engine/vek_i_compositor_engine.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_engine/resources/vek_engine_instances_2d.h"
#include "vek_engine/vek_engine_initialize.h"

namespace {

using namespace vek;

constexpr int kElements = 10000;
constexpr int kFanOut = 10;

uint32_t nextCanvasRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    return p_state >> 8;
}

// One element as the peer sees it, in pre-order.
struct CanvasPeerNode {
    ExtRect<float> m_boundary;
    // The node whose children's rectangle this one is laid out in (-1: the
    // root's), and the previous sibling (-1: none).
    int32_t m_parentIndex;
    int32_t m_previousIndex;
};

class BenchCanvas {
public:
    BenchCanvas()
    {
        vek_bench::setUpEngine();
        m_handler = vek_createObject<IResourcesHandler>();
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* templates = vek_createObject<IResourcesCategory>();
        templates->setName(String("Templates"));
        pack->insertCategory(templates);
        templates->release();
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_canvas = vek_createObject<ICanvas<float>>();
        m_engine = vek_createObject<ICompositorEngine>();
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_canvas);
        m_engine->setViewport(Rect<double>(0, 0, m_root.width, m_root.height));
        build();
        if (!peerMatches()) {
            std::exit(1);
        }
    }
    ~BenchCanvas()
    {
        m_engine->release();
        m_canvas->release();
        m_handler->release();
    }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    static BenchCanvas& get()
    {
        static BenchCanvas s_canvas;
        return s_canvas;
    }

    const UnfoldedCanvasData<float>& data() { return m_canvas->getCanvasReserved()->getUnfoldedData(); }

    ICompositorEngine* m_engine = nullptr;
    ICanvas<float>* m_canvas = nullptr;
    IResourcesHandler* m_handler = nullptr;
    const Rect<float> m_root = Rect<float>(0, 0, 1280, 720);
    std::vector<CanvasPeerNode> m_peer;
    std::vector<IElement2D<float>*> m_elements;

private:
    // The tree breadth first, kFanOut children per element; the peer's nodes
    // in pre-order.
    void build()
    {
        // The same codes serve the y axis and the height.
        const uint8_t positions[] = {VEK_POSITION_X_ANCHOR_LEFT,
                                     VEK_POSITION_X_ANCHOR_RIGHT,
                                     VEK_POSITION_X_ANCHOR_CENTER,
                                     VEK_POSITION_X_ANCHOR_PARENT_WIDTH_PERCENT,
                                     VEK_POSITION_X_ANCHOR_PREV_LEFT,
                                     VEK_POSITION_X_ANCHOR_PREV_RIGHT,
                                     VEK_POSITION_X_ANCHOR_RIGHT_MINUS_WIDTH};
        const uint8_t extents[] = {VEK_SIZE_WIDTH_ANCHOR_WIDTH, VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH,
                                   VEK_SIZE_WIDTH_ANCHOR_PARENT_WIDTH_PERCENT};
        uint32_t random = 2025;
        std::vector<IElement2D<float>*> parents = {m_canvas->getMutableRoot(0)};
        std::vector<std::vector<IElement2D<float>*>> children(1);
        int count = 0;
        for (size_t next = 0; count < kElements && next < parents.size(); ++next) {
            for (int index = 0; index < kFanOut && count < kElements; ++index, ++count) {
                IRectElement2D<float>* child = vek_createObject<IRectElement2D<float>>();
                ExtRect<float> boundary;
                boundary.x = static_cast<float>(nextCanvasRandom(random) % 40);
                boundary.y = static_cast<float>(nextCanvasRandom(random) % 40);
                boundary.width = static_cast<float>(nextCanvasRandom(random) % 80) - 20.0f;
                boundary.height = static_cast<float>(nextCanvasRandom(random) % 80) - 20.0f;
                boundary.xAnchor = positions[nextCanvasRandom(random) % sizeof(positions)];
                boundary.yAnchor = positions[nextCanvasRandom(random) % sizeof(positions)];
                boundary.widthAnchor = extents[nextCanvasRandom(random) % sizeof(extents)];
                boundary.heightAnchor = extents[nextCanvasRandom(random) % sizeof(extents)];
                child->setBoundary(boundary);
                child->setCropRect(Rect<float>(0, 0, 16, 16));
                child->setClipContent(count % 10 == 9);
                parents[next]->pushBack(child);
                child->release();
                parents.push_back(child);
                children[next].push_back(child);
                children.emplace_back();
            }
        }
        // The nodes breadth first: a node's children are the nodes from
        // first[node] on.
        std::vector<size_t> first(children.size());
        size_t at = 1;
        for (size_t node = 0; node < children.size(); ++node) {
            first[node] = at;
            at += children[node].size();
        }
        addPeer(children, first, 0, -1);
    }

    void addPeer(const std::vector<std::vector<IElement2D<float>*>>& p_children, const std::vector<size_t>& p_first,
                 size_t p_node, int32_t p_parent)
    {
        int32_t previous = -1;
        for (size_t index = 0; index < p_children[p_node].size(); ++index) {
            IElement2D<float>* child = p_children[p_node][index];
            const int32_t self = static_cast<int32_t>(m_peer.size());
            m_peer.push_back(CanvasPeerNode{child->getBoundary(), p_parent, previous});
            m_elements.push_back(child);
            previous = self;
            addPeer(p_children, p_first, p_first[p_node] + index, self);
        }
    }

    // The engine and the peer solve the same rectangles.
    bool peerMatches();
};

// The node's rectangle solved from p_boundary into p_solved[p_index]: in its
// parent's solved size (the root's children in p_root), after its previous
// sibling. The rectangle it was solved in.
Rect<float> solvePeerRect(const CanvasPeerNode& p_node, const ExtRect<float>& p_boundary, const Rect<float>& p_root,
                          std::vector<Rect<float>>& p_solved, size_t p_index)
{
    const RectSize<float> noContent(0.0f, 0.0f);
    Rect<float> parent = p_root;
    if (p_node.m_parentIndex >= 0) {
        const Rect<float>& solved = p_solved[static_cast<size_t>(p_node.m_parentIndex)];
        parent = Rect<float>(0.0f, 0.0f, solved.width, solved.height);
    }
    // The root's children are laid out without a previous sibling.
    const Rect<float> previous = p_node.m_parentIndex >= 0 && p_node.m_previousIndex >= 0
                                     ? p_solved[static_cast<size_t>(p_node.m_previousIndex)]
                                     : Rect<float>(0.0f, 0.0f, 0.0f, 0.0f);
    const Rect<float> next(parent.width, parent.height, 0.0f, 0.0f);
    p_boundary.solveRect(p_solved[p_index], parent, previous, next, noContent, 1.0, nullptr, nullptr, 0.0f);
    return parent;
}

// One pass of the peer: every node's rectangle in its parent's children's
// rectangle, after its previous sibling.
void peerPass(const std::vector<CanvasPeerNode>& p_nodes, const Rect<float>& p_root, std::vector<Rect<float>>& p_solved)
{
    for (size_t index = 0; index < p_nodes.size(); ++index) {
        const CanvasPeerNode& node = p_nodes[index];
        solvePeerRect(node, node.m_boundary, p_root, p_solved, index);
    }
}

bool BenchCanvas::peerMatches()
{
    std::vector<Rect<float>> solved(m_peer.size());
    peerPass(m_peer, m_root, solved);
    if (m_engine->beginIteration() != 1 || m_engine->updateTransforms() != 1) {
        std::fprintf(stderr, "the compositor refused the canvas\n");
        return false;
    }
    m_engine->endIteration();
    for (size_t index = 0; index < m_elements.size(); ++index) {
        const Rect<float>& engine = m_elements[index]->getElement2DReserved()->getSolvedRect();
        if (!(engine == solved[index])) {
            std::fprintf(stderr, "element %zu: the engine solved (%g, %g, %g, %g), the peer (%g, %g, %g, %g)\n", index,
                         double(engine.x), double(engine.y), double(engine.width), double(engine.height),
                         double(solved[index].x), double(solved[index].y), double(solved[index].width),
                         double(solved[index].height));
            return false;
        }
    }
    return true;
}

void setCanvasCounters(benchmark::State& p_state, uint64_t p_allocations, size_t p_records)
{
    p_state.counters["records"] = static_cast<double>(p_records);
    p_state.counters["allocationsPerCall"] =
        static_cast<double>(p_allocations) / static_cast<double>(p_state.iterations());
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kElements);
}

// An element is laid out once an iteration: each call runs in an iteration
// of its own, begun and ended outside the timing.
void BM_CompositorUpdateTransforms(benchmark::State& p_state)
{
    BenchCanvas& canvas = BenchCanvas::get();
    uint64_t allocations = 0;
    for (auto _ : p_state) {
        p_state.PauseTiming();
        canvas.m_engine->beginIteration();
        p_state.ResumeTiming();
        const uint64_t before = s_allocations;
        benchmark::DoNotOptimize(canvas.m_engine->updateTransforms());
        allocations += s_allocations - before;
        p_state.PauseTiming();
        canvas.m_engine->endIteration();
        p_state.ResumeTiming();
    }
    setCanvasCounters(p_state, allocations, canvas.data().m_elements.getSize());
}
BENCHMARK(BM_CompositorUpdateTransforms)->Unit(benchmark::kMicrosecond);

void BM_CompositorUpdateTransformsPeer(benchmark::State& p_state)
{
    BenchCanvas& canvas = BenchCanvas::get();
    std::vector<Rect<float>> solved(canvas.m_peer.size());
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        peerPass(canvas.m_peer, canvas.m_root, solved);
        benchmark::DoNotOptimize(solved.data());
        benchmark::ClobberMemory();
    }
    setCanvasCounters(p_state, s_allocations - before, solved.size());
}
BENCHMARK(BM_CompositorUpdateTransformsPeer)->Unit(benchmark::kMicrosecond);

// Both helpers are inlined: as calls they made the floor passes three times slower.

// The last call's records released, as the engine does at a pass's start.
[[gnu::always_inline]] inline void releaseRecords(std::vector<IElement2D<float>*>& p_records)
{
    for (IElement2D<float>* element : p_records) {
        element->release();
    }
    p_records.clear();
}

// The memory of the element four ahead of p_index asked for, as the engine does.
[[gnu::always_inline]] inline void prefetchAhead(const BenchCanvas& p_canvas, size_t p_index)
{
    constexpr size_t kAhead = 4;
    if (p_index + kAhead < p_canvas.m_peer.size()) {
        const void* object = dynamic_cast<const void*>(p_canvas.m_elements[p_index + kAhead]);
        const char* ahead = static_cast<const char*>(object);
        for (size_t offset = 0; offset < 4096; offset += 64) {
            __builtin_prefetch(ahead + offset);
        }
    }
}

// What no layout of these elements can leave out while the elements keep
// their own state: the peer's loop over the same pre-order, each element's
// results written into it as the engine writes them (the effective flags,
// the display scale, the solved rectangles, pivot and matrices, the size
// record and the run-time flags) and a record holding a reference to it
// (the last call's references released first), each element's memory
// asked for four elements ahead as the engine does. With p_readElements
// the boundary, transform, offsets and flags are read from the elements
// instead of the peer's array.
template <bool p_readElements>
void floorPass(BenchCanvas& p_canvas, std::vector<Rect<float>>& p_solved, std::vector<IElement2D<float>*>& p_records)
{
    releaseRecords(p_records);
    const std::vector<CanvasPeerNode>& nodes = p_canvas.m_peer;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const CanvasPeerNode& node = nodes[index];
        IElement2D<float>* element = p_canvas.m_elements[index];
        prefetchAhead(p_canvas, index);
        IElement2D<float>* parentElement =
            node.m_parentIndex >= 0 ? p_canvas.m_elements[static_cast<size_t>(node.m_parentIndex)] : nullptr;
        if (p_readElements && element->isHidden(0)) {
            continue;
        }
        vek_inheritEffectiveFlags2D<float>(element,
                                           parentElement != nullptr ? parentElement->getElementReserved() : nullptr);
        Element2DReserved<float>* reserved2D = element->getElement2DReserved();
        reserved2D->setSolvedDisplayScaling(1.0f);
        element->addRef();
        p_records.push_back(element);
        const ExtRect<float>& boundary = p_readElements ? element->getBoundary() : node.m_boundary;
        const Rect<float> parent = solvePeerRect(node, boundary, p_canvas.m_root, p_solved, index);
        const Rect<float>& solved = p_solved[index];
        reserved2D->setSolvedRect(solved);
        reserved2D->setSolvedParentRect(parent);
        reserved2D->setSolvedOrigin(Vector2<float>(0.0f, 0.0f));
        Matrix3x3<float> matrix;
        matrix.setIdentity();
        if (p_readElements) {
            const Transform2D<float>& transform = element->getTransform();
            const Rect<float>& offset = element->getOffsetRect();
            matrix = transform.baseMatrix;
            matrix.translate(transform.position);
            matrix.translate(Vector2<float>(solved.x + offset.x, solved.y + offset.y));
            benchmark::DoNotOptimize(element->isClipContent() + element->isIntegerPixels() +
                                     element->isParentTransform() + element->isRelevantForContentRect());
        } else {
            matrix.translate(Vector2<float>(solved.x, solved.y));
        }
        reserved2D->setSolvedMatrix(matrix);
        reserved2D->setSolvedRenderMatrix(matrix);
        reserved2D->setResourceRect(Rect<float>(0.0f, 0.0f, solved.width, solved.height));
        reserved2D->setChildrenContentRect(Rect<float>(0.0f, 0.0f, -1.0f, 0.0f));
        element->setLayoutChanged(0);
        element->setGraphicsUpdateNeeded(1);
        element->setTransformUpdated(0);
    }
}

template <bool p_readElements>
void BM_CompositorUpdateTransformsFloor(benchmark::State& p_state)
{
    BenchCanvas& canvas = BenchCanvas::get();
    std::vector<Rect<float>> solved(canvas.m_peer.size());
    std::vector<IElement2D<float>*> records;
    records.reserve(canvas.m_peer.size());
    for (auto _ : p_state) {
        floorPass<p_readElements>(canvas, solved, records);
        benchmark::DoNotOptimize(solved.data());
        benchmark::ClobberMemory();
    }
    for (IElement2D<float>* element : records) {
        element->release();
    }
    setCanvasCounters(p_state, 0, solved.size());
}
BENCHMARK(BM_CompositorUpdateTransformsFloor<false>)
    ->Name("BM_CompositorUpdateTransformsFloorWrites")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompositorUpdateTransformsFloor<true>)
    ->Name("BM_CompositorUpdateTransformsFloorReadsWrites")
    ->Unit(benchmark::kMicrosecond);

// What a pass still does when it touches every element, its layout results
// left as they are: the peer's pre-order with each element's hidden check,
// its record holding a reference (the last call's released first), its
// display scale, previous sibling and children's content rectangle written,
// and the run-time flags set, through the element (which keeps them where
// the engine lent them), each element's memory asked for four elements
// ahead.
void quietFloorPass(BenchCanvas& p_canvas, std::vector<IElement2D<float>*>& p_records)
{
    releaseRecords(p_records);
    const std::vector<CanvasPeerNode>& nodes = p_canvas.m_peer;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const CanvasPeerNode& node = nodes[index];
        IElement2D<float>* element = p_canvas.m_elements[index];
        prefetchAhead(p_canvas, index);
        if (element->isHidden(0)) {
            continue;
        }
        Element2DReserved<float>* reserved2D = element->getElement2DReserved();
        reserved2D->setSolvedDisplayScaling(1.0f);
        reserved2D->setPreviousElement(node.m_previousIndex >= 0
                                           ? p_canvas.m_elements[static_cast<size_t>(node.m_previousIndex)]
                                           : nullptr);
        element->addRef();
        p_records.push_back(element);
        reserved2D->setChildrenContentRect(Rect<float>(0.0f, 0.0f, -1.0f, 0.0f));
        element->setGraphicsUpdateNeeded(1);
        element->setTransformUpdated(0);
    }
}

void BM_CompositorUpdateTransformsFloorQuiet(benchmark::State& p_state)
{
    BenchCanvas& canvas = BenchCanvas::get();
    std::vector<IElement2D<float>*> records;
    records.reserve(canvas.m_peer.size());
    for (auto _ : p_state) {
        quietFloorPass(canvas, records);
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    for (IElement2D<float>* element : records) {
        element->release();
    }
    setCanvasCounters(p_state, 0, canvas.m_peer.size());
}
BENCHMARK(BM_CompositorUpdateTransformsFloorQuiet)->Unit(benchmark::kMicrosecond);

// A whole frame: the instance walk (none here), the update and the end (the
// listed elements reset).
void BM_CompositorFrame(benchmark::State& p_state)
{
    BenchCanvas& canvas = BenchCanvas::get();
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        canvas.m_engine->beginIteration();
        canvas.m_engine->updateTransforms();
        canvas.m_engine->endIteration();
    }
    setCanvasCounters(p_state, s_allocations - before, canvas.data().m_elements.getSize());
}
BENCHMARK(BM_CompositorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
