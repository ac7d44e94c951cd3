// GUI item visuals on the tests' recording device (calls not logged), one
// frame per iteration: a 2D layer begun, 1,000 items drawn, the layer ended
// (which lays out the texts):
// - unchanged: each item brought up to date from its style set
//   (vek_updateGuiItemVisual) and drawn (vek_drawGuiItemVisual2D), nothing
//   changed since the last frame;
// - the same commands issued by a plain loop: the path buffers, attributes,
//   clips and texts the visuals drew, with their matrices worked out once;
// - the draws alone, without the update (where the time goes);
// - every colour changed: each frame every item's background alternates
//   between two colours, so every geometry is built again (its buffers and
//   attributes found in the caches).
// Four kinds in rotation: a focused bordered button, a selected row with a
// check mark and an expanded sign, a progress bar, a tab. "per_item" is the
// time per item.
#include "vek_bench_graphics_setup.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/vek_graphics_initialize.h"

#include <benchmark/benchmark.h>

#include "vek_bench_short_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace vek;

const int kItems = 1000;

struct BenchItem {
    GuiItemStyleSet m_set;
    uint32_t m_state = 0;
    RectSize<float> m_size;
    Matrix3x3<float> m_transform;
    std::unique_ptr<GuiItemVisual2D> m_visual;
};

// What the plain loop issues for one item.
struct PeerPath {
    IDevicePathBuffer* m_buffer;
    Matrix3x3<float> m_matrix;
    IDrawingAttribute* m_attribute;
};

struct PeerText {
    String m_text;
    TextIndentationEnum m_indentation;
    FontDescription m_font;
    Rect<float> m_box;
    Matrix3x3<float> m_matrix;
    IDrawingAttribute* m_attribute;
};

struct PeerItem {
    std::vector<PeerPath> m_before;
    Rect<float> m_content;
    Matrix3x3<float> m_transform;
    std::vector<PeerPath> m_clipped;
    std::vector<PeerText> m_texts;
    std::vector<PeerPath> m_after;
};

Matrix3x3<float> benchAt(const Matrix3x3<float>& p_transform, const Rect<float>& p_rect, bool p_unitShape)
{
    Matrix3x3<float> m = p_transform;
    m.translate(Vector2<float>(p_rect.x, p_rect.y));
    if (p_unitShape) {
        m.scale(Vector2<float>(p_rect.width / 10.0f, p_rect.height / 10.0f));
    }
    return m;
}

class BenchScene {
public:
    BenchScene()
    {
        vek_bench::setUpGraphics();
        m_device = new vek_test::RecordingGraphicsDevice();
        m_device->m_logCalls = false;
        m_context = vek_createObject<IGraphicsContext>();
        m_context->setDevice(m_device);
        if (!m_context->initialize(nullptr, GraphicsDeviceSettings())) {
            std::fprintf(stderr, "the context did not initialise\n");
            std::exit(1);
        }
        m_cache.reset(new GuiBoxBufferCache(256));
        m_cache->setGraphicsContext(m_context);
        m_drawContext.init(m_cache.get());
        m_items.resize(kItems);
        for (int index = 0; index < kItems; ++index) {
            BenchItem& item = m_items[size_t(index)];
            GuiItemStyleSet& set = item.m_set;
            const int variant = index % 4;
            const float x = float((index % 10) * 100);
            const float y = float((index / 10) * 30);
            item.m_transform.setTranslation(Vector2<float>(x, y));
            item.m_visual.reset(new GuiItemVisual2D());
            if (variant == 0) {
                set.kind = VEK_GUI_ITEM_BUTTON;
                set.text = "OK";
                item.m_state = kGuiItemStateFocused;
                item.m_size = RectSize<float>(64.0f, 24.0f);
            } else if (variant == 1) {
                set.kind = VEK_GUI_ITEM_ROW;
                set.text = "Row";
                set.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
                item.m_state = kGuiItemStateSelected;
                item.m_size = RectSize<float>(90.0f, 20.0f);
            } else if (variant == 2) {
                set.kind = VEK_GUI_ITEM_PROGRESS;
                set.progress = 0.25f;
                item.m_size = RectSize<float>(80.0f, 12.0f);
            } else {
                set.kind = VEK_GUI_ITEM_TAB;
                set.text = "Tab";
                item.m_size = RectSize<float>(40.0f, 20.0f);
            }
            vek_applyGuiItemThemeDefaults(set);
            if (variant == 0) {
                set.styles.base.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
            }
        }
    }
    ~BenchScene()
    {
        if (m_layer != nullptr) {
            m_layer->release();
        }
        m_items.clear();
        m_drawContext.release();
        m_cache.reset();
        m_context->release();
        m_device->release();
    }
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // A 2D layer begun (the last one again); false when refused. A kept
    // layer keeps its text commands from the last recording and would lay
    // them out again at its end: a frame drops them first.
    bool beginLayer()
    {
        if (!m_context->prepareForRendering()) {
            return false;
        }
        if (m_layer != nullptr) {
            m_layer->deleteComposedDrawCommands();
        }
        IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(m_layer, Draw2DEnvironment());
        if (layer == nullptr) {
            return false;
        }
        m_layer = layer;
        return true;
    }
    // Ends the layer, laying out its texts, and draws it in a frame (whose
    // end lets the font faces the frame did not use go).
    void endLayer()
    {
        m_context->endDraw2DRenderingLayer();
        if (m_context->beginFrameRendering(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f)) {
            m_context->draw2DRenderingLayer(m_layer);
            m_context->endFrameRendering(1);
        }
    }

    // The visuals, into the begun layer; false when an item was not drawn.
    bool drawItems()
    {
        bool drawn = true;
        const Rect<float> iconSource(0.0f, 0.0f, 16.0f, 16.0f);
        for (BenchItem& item : m_items) {
            vek_updateGuiItemVisual(item.m_set, item.m_visual.get(), item.m_state, nullptr, iconSource, nullptr);
            drawn = vek_drawGuiItemVisual2D(m_drawContext, *item.m_visual, item.m_size, item.m_transform, 1, 1.0f) &&
                    drawn;
        }
        return drawn;
    }

    // The visuals drawn without bringing them up to date first.
    bool drawOnly()
    {
        bool drawn = true;
        for (BenchItem& item : m_items) {
            drawn = vek_drawGuiItemVisual2D(m_drawContext, *item.m_visual, item.m_size, item.m_transform, 1, 1.0f) &&
                    drawn;
        }
        return drawn;
    }

    // The same commands from the plain loop.
    void drawPeer()
    {
        for (const PeerItem& item : m_peer) {
            for (const PeerPath& path : item.m_before) {
                m_context->cmdDraw2DPathBuffer(path.m_buffer, &path.m_matrix, nullptr, path.m_attribute, nullptr);
            }
            m_context->cmdDraw2DSetClipRect(item.m_content, item.m_transform);
            for (const PeerPath& path : item.m_clipped) {
                m_context->cmdDraw2DPathBuffer(path.m_buffer, &path.m_matrix, nullptr, path.m_attribute, nullptr);
            }
            for (const PeerText& text : item.m_texts) {
                m_context->cmdDraw2DText(text.m_text, text.m_indentation, text.m_font, m_page, text.m_box, 1.0f,
                                         &text.m_matrix, nullptr, text.m_attribute, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, String(), nullptr);
            }
            m_context->cmdDraw2DRestoreClipRect(item.m_content, item.m_transform);
            for (const PeerPath& path : item.m_after) {
                m_context->cmdDraw2DPathBuffer(path.m_buffer, &path.m_matrix, nullptr, path.m_attribute, nullptr);
            }
        }
    }

    // One whole frame of the visuals.
    bool frame()
    {
        if (!beginLayer()) {
            return false;
        }
        const bool drawn = drawItems();
        endLayer();
        return drawn;
    }

    // The commands the visuals drew in their last frame, for the plain loop
    // (the buffers and attributes stay held by the visuals).
    void capturePeer()
    {
        m_page.vPlacement = VEK_VERTICAL_PLACEMENT_CENTER;
        m_page.pageType = VEK_TEXT_PAGE_TYPE_ELLIPSIS;
        m_peer.clear();
        for (const BenchItem& item : m_items) {
            const GuiItemVisual2D& visual = *item.m_visual;
            const Rect<float>* rects = visual.getLayoutRects();
            const Matrix3x3<float>& m = item.m_transform;
            PeerItem peer;
            peer.m_transform = m;
            peer.m_content = rects[kGuiItemRectContent];
            auto add = [&](std::vector<PeerPath>& p_list, uint32_t p_buffer, uint32_t p_attribute, uint32_t p_rect,
                           bool p_unitShape) {
                IDevicePathBuffer* buffer = visual.getPathBuffer(p_buffer);
                IDrawingAttribute* attribute = visual.getAttribute(p_attribute);
                if (buffer != nullptr && attribute != nullptr) {
                    p_list.push_back({buffer, benchAt(m, rects[p_rect], p_unitShape), attribute});
                }
            };
            const bool band = rects[kGuiItemRectBand].width > 0.0f && rects[kGuiItemRectBand].height > 0.0f;
            add(peer.m_before, kGuiItemBufferBoxFill, kGuiItemColorBackground, kGuiItemRectFrame, false);
            add(peer.m_before, kGuiItemBufferBorder, kGuiItemColorBorder, kGuiItemRectFrame, false);
            if (band) {
                add(peer.m_before, kGuiItemBufferMark, kGuiItemColorFocus, kGuiItemRectBand, false);
            }
            add(peer.m_clipped, kGuiItemBufferGlyph, kGuiItemColorText, kGuiItemRectGlyph, true);
            if (!band) {
                if (visual.getCaptionData().kind == VEK_GUI_ITEM_TAB) {
                    add(peer.m_clipped, kGuiItemBufferMark, kGuiItemColorBorder, kGuiItemRectLine, false);
                } else {
                    add(peer.m_clipped, kGuiItemBufferMark, kGuiItemColorText, kGuiItemRectCheck, true);
                }
            }
            const GuiItemCaptionData& data = visual.getCaptionData();
            const Rect<float>& caption = rects[kGuiItemRectCaption];
            if (!data.text.isEmpty() && caption.width > 0.0f && caption.height > 0.0f &&
                visual.getAttribute(kGuiItemColorText) != nullptr) {
                peer.m_texts.push_back({data.text, VEK_TEXT_INDENTATION_LEFT, visual.getStyleState().getStyle().font,
                                        caption, m, visual.getAttribute(kGuiItemColorText)});
            }
            add(peer.m_after, kGuiItemBufferFocusRing, kGuiItemColorFocus, kGuiItemRectFocus, false);
            m_peer.push_back(peer);
        }
    }

    // Every item's background to the other of two colours.
    void changeColours()
    {
        m_flip = !m_flip;
        const GuiColor colour = m_flip ? GuiColor(0.25f, 0.5f, 0.75f, 1.0f) : GuiColor(0.75f, 0.5f, 0.25f, 1.0f);
        for (BenchItem& item : m_items) {
            item.m_set.styles.base.background = colour;
            item.m_set.styles.selected.style.background = colour;
        }
    }

    GuiItemDrawCounters counters() const { return m_drawContext.getCounters(); }
    // The geometry builds of all visuals so far.
    uint64_t geometryBuilds() const
    {
        uint64_t builds = 0;
        for (const BenchItem& item : m_items) {
            builds += item.m_visual->getRevisions().geometry;
        }
        return builds;
    }
    // The text commands the layer holds (those of its last recording).
    uint64_t textCommands() const
    {
        const IListOfObjects* commands = m_layer != nullptr ? m_layer->getComposedDrawCommands() : nullptr;
        return commands != nullptr ? commands->getCount() : 0;
    }
    uint64_t layoutRevisions() const
    {
        uint64_t revisions = 0;
        for (const BenchItem& item : m_items) {
            revisions += item.m_visual->getRevisions().layout;
        }
        return revisions;
    }

private:
    vek_test::RecordingGraphicsDevice* m_device = nullptr;
    IGraphicsContext* m_context = nullptr;
    std::unique_ptr<GuiBoxBufferCache> m_cache;
    GuiItemDrawContext m_drawContext;
    IDraw2DRenderingLayer* m_layer = nullptr;
    std::vector<BenchItem> m_items;
    std::vector<PeerItem> m_peer;
    TextPage m_page;
    bool m_flip = false;
};

void setFrameCounters(benchmark::State& p_state)
{
    p_state.SetItemsProcessed(p_state.iterations() * kItems);
    p_state.counters["per_item"] =
        benchmark::Counter(double(kItems), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Frames whose draws are timed; the layer's begin and end (its text
// layout) are not, as they are the same whoever issues the commands.
template <class Draw>
void timeFrames(benchmark::State& p_state, BenchScene& p_scene, Draw p_draw)
{
    const uint64_t texts = p_scene.textCommands();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        const bool begun = p_scene.beginLayer();
        p_state.ResumeTiming();
        const bool drawn = begun && p_draw();
        p_state.PauseTiming();
        if (begun) {
            p_scene.endLayer();
        }
        p_state.ResumeTiming();
        if (!drawn) {
            p_state.SkipWithError("an item was not drawn");
            break;
        }
    }
    if (p_scene.textCommands() != texts) {
        p_state.SkipWithError("the layer holds the texts of more than one frame");
    }
    setFrameCounters(p_state);
}

void unchangedFrame(benchmark::State& p_state)
{
    BenchScene scene;
    if (!scene.frame()) {
        p_state.SkipWithError("an item was not drawn");
        return;
    }
    const uint64_t built = scene.geometryBuilds();
    timeFrames(p_state, scene, [&] { return scene.drawItems(); });
    if (scene.geometryBuilds() != built) {
        p_state.SkipWithError("an unchanged frame built geometry");
    }
}

// Where the time goes: the draws alone.
void drawOnlyFrame(benchmark::State& p_state)
{
    BenchScene scene;
    if (!scene.frame()) {
        p_state.SkipWithError("an item was not drawn");
        return;
    }
    timeFrames(p_state, scene, [&] { return scene.drawOnly(); });
}

void peerFrame(benchmark::State& p_state)
{
    BenchScene scene;
    if (!scene.frame()) {
        p_state.SkipWithError("an item was not drawn");
        return;
    }
    scene.capturePeer();
    timeFrames(p_state, scene, [&] {
        scene.drawPeer();
        return true;
    });
}

void colourChangedFrame(benchmark::State& p_state)
{
    BenchScene scene;
    scene.frame();
    scene.changeColours();
    if (!scene.frame()) {
        p_state.SkipWithError("an item was not drawn");
        return;
    }
    const uint64_t built = scene.geometryBuilds();
    const uint64_t laidOut = scene.layoutRevisions();
    // The colours change outside the timing, before each frame.
    timeFrames(p_state, scene, [&] {
        p_state.PauseTiming();
        scene.changeColours();
        p_state.ResumeTiming();
        return scene.drawItems();
    });
    if (scene.geometryBuilds() - built != uint64_t(p_state.iterations()) * kItems ||
        scene.layoutRevisions() != laidOut) {
        p_state.SkipWithError("a colour change did not rebuild every geometry, or laid out again");
    }
}

}  // namespace

// A fixed count of frames: every case sees the same history.
const int64_t kFrames = vek_bench::isShortRun() ? 1 : 20;

BENCHMARK(unchangedFrame)->Name("GuiItemVisual2D/unchanged1000")->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(drawOnlyFrame)->Name("GuiItemVisual2D/drawOnly1000")->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(peerFrame)->Name("PlainCommands/unchanged1000")->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(colourChangedFrame)
    ->Name("GuiItemVisual2D/coloursChanged1000")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames);
