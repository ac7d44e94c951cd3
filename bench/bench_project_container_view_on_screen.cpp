// The container view's on-screen pass in a float canvas of the compositor:
// 1,000 and 100,000 unfolded rows of one item-element template, each 20
// high (uniform rows), 30 of them visible, the view scrolled one row per
// frame, so each pass keeps 29 elements, reuses the one that left the
// screen for the new row and sets 30 boundaries. The pass is timed from
// inside the compositor's frame (the view's own override around it), with
// the heap allocations made during it (every malloc, calloc and realloc of
// the process is counted); "frame_ns" is the whole frame around it (begin,
// update, end). Next to it the plain peer: the first row found by one
// division and the boundaries of 30 kept elements set in a loop. The rows
// are built once per program.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_allocation_counter.h"
#include "vek_bench_engine_setup.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/engine/vek_i_compositor_engine.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_project/views/vek_container_view_element_2d.h"

namespace {

using namespace vek;

constexpr float kRowHeight = 20.0f;
constexpr float kRowWidth = 200.0f;
constexpr uint32_t kVisibleRows = 30;
// Scrolled to half a row past a row's top, a 585 high view shows 30 rows:
// the first reaches 10 below the visible top, the next after the last
// starts 5 below the visible bottom.
constexpr float kViewHeight = 585.0f;
constexpr float kHalfRow = kRowHeight / 2.0f;
const char* const kItemsContainerName = "ContainerViewElement2DItemsContainer";

typedef std::chrono::steady_clock Clock;

// The view, timing its own pass as the compositor calls it.
class TimedContainerView : public ContainerViewElement2D<float> {
public:
    void unfoldElementsOnScreen(ICanvasReserved<float>* p_canvas, const Rect<float>& p_area,
                                IElement2D<float>* p_container, IObject* p_compositor,
                                ContainerViewUpdateReferenceCallback<float> p_updateReference,
                                ContainerViewUpdateTransformCallback<float> p_updateTransform) override
    {
        const uint64_t allocations = s_allocations;
        const Clock::time_point start = Clock::now();
        ContainerViewElement2D<float>::unfoldElementsOnScreen(p_canvas, p_area, p_container, p_compositor,
                                                              p_updateReference, p_updateTransform);
        m_lastPassSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        m_lastPassAllocations = s_allocations - allocations;
        ++m_passes;
    }

    uint64_t visibleVisits() const { return m_visibleVisits; }
    uint64_t layoutQueries() const { return m_layoutQueries; }

    double m_lastPassSeconds = 0.0;
    uint64_t m_lastPassAllocations = 0;
    uint64_t m_passes = 0;
};

// A compositor with its handler, a canvas and in it the view (0, 0, 240,
// 585) with its items container and p_rows rows of one template.
class OnScreenScene {
public:
    explicit OnScreenScene(uint32_t p_rows) : m_rows(p_rows)
    {
        vek_bench::setUpEngine();
        m_handler = vek_createObject<IResourcesHandler>();
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* templates = vek_createObject<IResourcesCategory>();
        m_canvas = vek_createObject<ICanvas<float>>();
        m_engine = vek_createObject<ICompositorEngine>();
        ITemplate2D<float>* rowTemplate = vek_createObject<ITemplate2D<float>>();
        IItemElement2D<float>* content = vek_createObject<IItemElement2D<float>>();
        IElement2D<float>* itemsContainer = vek_createObject<IElement2D<float>>();
        if (m_handler == nullptr || pack == nullptr || templates == nullptr || m_canvas == nullptr ||
            m_engine == nullptr || rowTemplate == nullptr || content == nullptr || itemsContainer == nullptr) {
            std::fprintf(stderr, "the engine module made no compositor, canvas, template or element\n");
            std::exit(1);
        }
        templates->setName(String("Templates"));
        pack->insertCategory(templates);
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        content->setName(String("row"));
        rowTemplate->setContent(content);
        content->release();
        templates->pushBackResource(rowTemplate);
        templates->release();
        rowTemplate->release();
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_canvas);
        m_engine->setViewport(Rect<double>(0, 0, 240, kViewHeight));

        m_view = new TimedContainerView();
        m_view->setName(String("view"));
        m_view->setViewMode(VEK_VIEW_MODE_ROWS);
        m_view->setBoundary(boundaryOf(Rect<float>(0, 0, 240, kViewHeight)));
        m_canvas->getMutableRoot(0)->pushBack(m_view);
        m_view->release();
        itemsContainer->setName(String(kItemsContainerName));
        itemsContainer->setBoundary(boundaryOf(Rect<float>(0, 0, 240, kViewHeight)));
        m_view->pushBack(itemsContainer);
        itemsContainer->release();

        ObjectGUIDReference reference;
        reference.setObject(rowTemplate, rowTemplate->getGUID());
        ItemBoundary<float> itemBoundary;
        itemBoundary.fixedSize = RectSize<float>(kRowWidth, kRowHeight);
        IListOfObjects* items = m_view->getMutableViewItems(0);
        for (uint32_t index = 0; index < m_rows; ++index) {
            IViewItem<float>* item = vek_createObject<IViewItem<float>>();
            if (item == nullptr) {
                std::fprintf(stderr, "the project module made no view item\n");
                std::exit(1);
            }
            item->setName(String("item"));
            item->setIndex(index);
            item->setItemBoundary(itemBoundary);
            item->setAspectTemplate(reference);
            items->pushBack(item);
            item->release();
        }
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
        // The first frame styles, measures and lays the rows out.
        scrollTo(0);
        if (!frame()) {
            std::fprintf(stderr, "the compositor refused the canvas\n");
            std::exit(1);
        }
    }
    ~OnScreenScene()
    {
        m_engine->release();
        m_canvas->release();
        m_handler->release();
    }
    OnScreenScene(const OnScreenScene&) = delete;
    OnScreenScene& operator=(const OnScreenScene&) = delete;

    static OnScreenScene& get(uint32_t p_rows)
    {
        static std::map<uint32_t, OnScreenScene*> s_scenes;
        OnScreenScene*& scene = s_scenes[p_rows];
        if (scene == nullptr) {
            scene = new OnScreenScene(p_rows);
        }
        return *scene;
    }

    // The first visible row is p_row (0 to rows - 30).
    void scrollTo(uint32_t p_row)
    {
        m_view->setOffsetPosition(Vector2<float>(0.0f, float(p_row) * kRowHeight + kHalfRow));
    }
    // The next row's scroll offset, back to the top after the last.
    void scrollOn()
    {
        m_row = m_row + 1 + kVisibleRows > m_rows ? 0 : m_row + 1;
        scrollTo(m_row);
    }

    bool frame()
    {
        const bool updated = m_engine->beginIteration() == 1 && m_engine->updateTransforms() == 1;
        m_engine->endIteration();
        return updated;
    }

    uint64_t elementCount() const
    {
        IHashMapOfObjects<GUID_t>* elements = m_view->getUnfoldedElements(0);
        return elements == nullptr ? 0 : elements->getCount();
    }

    static ExtRect<float> boundaryOf(const Rect<float>& p_rect)
    {
        ExtRect<float> boundary;
        static_cast<Rect<float>&>(boundary) = p_rect;
        return boundary;
    }

    const uint32_t m_rows;
    uint32_t m_row = 0;
    IResourcesHandler* m_handler = nullptr;
    ICanvas<float>* m_canvas = nullptr;
    ICompositorEngine* m_engine = nullptr;
    TimedContainerView* m_view = nullptr;
};

void BM_ContainerViewOnScreenPass(benchmark::State& p_state)
{
    OnScreenScene& scene = OnScreenScene::get(static_cast<uint32_t>(p_state.range(0)));
    uint64_t allocations = 0;
    double frameSeconds = 0.0;
    const uint64_t visits = scene.m_view->visibleVisits();
    const uint64_t queries = scene.m_view->layoutQueries();
    for (auto _ : p_state) {
        scene.scrollOn();
        const uint64_t passes = scene.m_view->m_passes;
        const Clock::time_point start = Clock::now();
        const bool updated = scene.frame();
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!updated || scene.m_view->m_passes != passes + 1 || scene.elementCount() != kVisibleRows) {
            p_state.SkipWithError("a frame refused, ran no pass or left other than 30 elements on screen");
            break;
        }
        allocations += scene.m_view->m_lastPassAllocations;
        p_state.SetIterationTime(scene.m_view->m_lastPassSeconds);
    }
    if (p_state.error_occurred()) {
        return;
    }
    const double iterations = static_cast<double>(p_state.iterations());
    p_state.counters["allocations_per_pass"] = static_cast<double>(allocations) / iterations;
    p_state.counters["frame_ns"] = frameSeconds * 1e9 / iterations;
    p_state.counters["visits_per_pass"] = static_cast<double>(scene.m_view->visibleVisits() - visits) / iterations;
    p_state.counters["queries_per_pass"] = static_cast<double>(scene.m_view->layoutQueries() - queries) / iterations;
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kVisibleRows);
}
BENCHMARK(BM_ContainerViewOnScreenPass)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kNanosecond);

// The peer: 30 elements kept in a ring by row, the first visible row found
// by division, each visible row's element given its boundary.
struct PeerRows {
    explicit PeerRows(uint32_t p_rows) : m_rows(p_rows)
    {
        vek_bench::setUpEngine();
        for (uint32_t index = 0; index < kVisibleRows; ++index) {
            IInstanceElement2D<float>* element = vek_createObject<IInstanceElement2D<float>>();
            if (element == nullptr) {
                std::fprintf(stderr, "the project module made no instance element\n");
                std::exit(1);
            }
            m_elements.push_back(element);
        }
    }
    ~PeerRows()
    {
        for (IInstanceElement2D<float>* element : m_elements) {
            element->release();
        }
    }
    PeerRows(const PeerRows&) = delete;
    PeerRows& operator=(const PeerRows&) = delete;

    static PeerRows& get(uint32_t p_rows)
    {
        static std::map<uint32_t, PeerRows*> s_peers;
        PeerRows*& peer = s_peers[p_rows];
        if (peer == nullptr) {
            peer = new PeerRows(p_rows);
        }
        return *peer;
    }

    void pass(float p_offsetY)
    {
        const double top = double(p_offsetY);
        const double bottom = top + double(kViewHeight);
        uint64_t row = static_cast<uint64_t>(top / double(kRowHeight));
        ExtRect<float> boundary;
        for (; row < m_rows; ++row) {
            const double rowTop = double(row) * double(kRowHeight);
            if (rowTop > bottom) {
                break;
            }
            static_cast<Rect<float>&>(boundary) = Rect<float>(0.0f, float(rowTop - top), kRowWidth, kRowHeight);
            m_elements[row % kVisibleRows]->setBoundary(boundary);
        }
    }

    const uint32_t m_rows;
    uint32_t m_row = 0;
    std::vector<IInstanceElement2D<float>*> m_elements;
};

void BM_ContainerViewOnScreenPeer(benchmark::State& p_state)
{
    PeerRows& peer = PeerRows::get(static_cast<uint32_t>(p_state.range(0)));
    const uint64_t before = s_allocations;
    for (auto _ : p_state) {
        peer.m_row = peer.m_row + 1 + kVisibleRows > peer.m_rows ? 0 : peer.m_row + 1;
        peer.pass(float(peer.m_row) * kRowHeight + kHalfRow);
        benchmark::ClobberMemory();
    }
    p_state.counters["allocations_per_pass"] =
        static_cast<double>(s_allocations - before) / static_cast<double>(p_state.iterations());
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kVisibleRows);
}
BENCHMARK(BM_ContainerViewOnScreenPeer)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);

}  // namespace
