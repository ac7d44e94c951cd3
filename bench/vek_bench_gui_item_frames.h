// Frames of 500 GUI items (buttons, rows, progress bars and tabs in
// rotation) drawn through the graphics context on a graphics device, in a
// 256 x 200 window of the system module (bench_opengl_gui_item_frames,
// bench_vulkan_gui_item_frames); bench_opengl_peer_gui_rects draws the same
// rectangles with a plain OpenGL program. The items fill a grid of 20 x 25
// cells of 12.8 x 8 pixels, each item its cell less a pixel; the kinds and
// the grid are kGuiFrame*. A frame: prepareForRendering, a new 2D layer
// begun (the last frame's released), every item brought up to date from its
// style set and drawn, the layer ended, then a frame drawing it (cleared,
// presented). "record_share" is the part of the frame from the release of
// the last layer to the new one's end.
// The screen must be 96 dpi (Xvfb -dpi 96) for the window to have exactly
// 256 x 200 pixels.
#ifndef VEK_BENCH_GUI_ITEM_FRAMES_H
#define VEK_BENCH_GUI_ITEM_FRAMES_H

#include "vek_bench_device_window.h"
#include "vek_bench_graphics_setup.h"
#include "vek_bench_vulkan_quads.h"

#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vek_bench {

const uint32_t kGuiFrameWidth = 256;
const uint32_t kGuiFrameHeight = 200;
const int kGuiFrameItems = 500;
const int kGuiFrameColumns = 20;
const float kGuiFrameCellWidth = 12.8f;
const float kGuiFrameCellHeight = 8.0f;

// Item i: kind i % 4 (button, row, progress bar, tab) in cell (i % 20, i / 20).
inline vek::Rect<float> guiFrameItemRect(int p_index)
{
    return vek::Rect<float>(float(p_index % kGuiFrameColumns) * kGuiFrameCellWidth,
                            float(p_index / kGuiFrameColumns) * kGuiFrameCellHeight, kGuiFrameCellWidth - 1.0f,
                            kGuiFrameCellHeight - 1.0f);
}

// What a device brings: its module's start (with the driver's environment)
// and its class.
struct GuiFrameKit {
    const char* m_name;
    const char* m_deviceClass;
    std::function<void()> m_environment;
    std::function<bool_t(vek::ApplicationData*)> m_startModule;
};

class GuiFrameRenderer {
public:
    explicit GuiFrameRenderer(const GuiFrameKit& p_kit) : m_kit(p_kit) {}
    ~GuiFrameRenderer()
    {
        if (m_layer != nullptr) {
            m_layer->release();
        }
        m_items.clear();
        m_drawContext.release();
        m_cache.reset();
        m_window.destroy();
    }
    GuiFrameRenderer(const GuiFrameRenderer&) = delete;
    GuiFrameRenderer& operator=(const GuiFrameRenderer&) = delete;

    // The window, the device and the items; m_error set when one failed.
    void start()
    {
        if (m_kit.m_environment) {
            m_kit.m_environment();
        }
        setUpGraphics();
        if (!m_window.open(kGuiFrameWidth, kGuiFrameHeight, m_kit.m_name, m_kit.m_startModule) ||
            !m_window.startContext(vek_createObject<vek::IGraphicsContext>(), m_kit.m_deviceClass)) {
            m_error = m_window.m_error;
            return;
        }
        m_cache.reset(new vek::GuiBoxBufferCache(1024));
        m_cache->setGraphicsContext(m_window.m_context);
        m_drawContext.init(m_cache.get());
        m_items.resize(kGuiFrameItems);
        for (int index = 0; index < kGuiFrameItems; ++index) {
            Item& item = m_items[size_t(index)];
            vek::GuiItemStyleSet& set = item.m_set;
            const vek::Rect<float> rect = guiFrameItemRect(index);
            item.m_transform.setTranslation(vek::Vector2<float>(rect.x, rect.y));
            item.m_size = vek::RectSize<float>(rect.width, rect.height);
            item.m_visual.reset(new vek::GuiItemVisual2D());
            switch (index % 4) {
            case 0:
                set.kind = vek::VEK_GUI_ITEM_BUTTON;
                set.text = "OK";
                item.m_state = vek::kGuiItemStateFocused;
                break;
            case 1:
                set.kind = vek::VEK_GUI_ITEM_ROW;
                set.text = "Row";
                item.m_state = vek::kGuiItemStateSelected;
                break;
            case 2:
                set.kind = vek::VEK_GUI_ITEM_PROGRESS;
                set.progress = 0.25f;
                break;
            default:
                set.kind = vek::VEK_GUI_ITEM_TAB;
                set.text = "Tab";
                break;
            }
            vek_applyGuiItemThemeDefaults(set);
        }
    }

    // One frame; p_recording times the layer's recording.
    bool frame(QuadSectionTimer& p_recording)
    {
        vek::IGraphicsContext* context = m_window.m_context;
        if (!context->prepareForRendering()) {
            return fail("prepareForRendering failed");
        }
        p_recording.start();
        // A new layer in place of the last frame's (a layer given again to
        // beginDraw2DRenderingLayer keeps its records on the Vulkan device
        // and appends to them).
        if (m_layer != nullptr) {
            m_layer->release();
            m_layer = nullptr;
        }
        m_layer = context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (m_layer == nullptr) {
            p_recording.stop();
            return fail("no 2D layer");
        }
        const vek::Rect<float> iconSource(0.0f, 0.0f, 16.0f, 16.0f);
        bool drawn = true;
        for (Item& item : m_items) {
            vek_updateGuiItemVisual(item.m_set, item.m_visual.get(), item.m_state, nullptr, iconSource, nullptr);
            drawn = vek_drawGuiItemVisual2D(m_drawContext, *item.m_visual, item.m_size, item.m_transform, 1, 1.0f) &&
                    drawn;
        }
        context->endDraw2DRenderingLayer();
        p_recording.stop();
        if (!drawn) {
            return fail("an item was not drawn");
        }
        if (!context->beginFrameRendering(vek::ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), 1.0f)) {
            return fail("beginFrameRendering failed");
        }
        context->draw2DRenderingLayer(m_layer);
        context->endFrameRendering(1);
        return true;
    }

    const std::string& error() const { return m_error; }

private:
    struct Item {
        vek::GuiItemStyleSet m_set;
        uint32_t m_state = 0;
        vek::RectSize<float> m_size;
        vek::Matrix3x3<float> m_transform;
        std::unique_ptr<vek::GuiItemVisual2D> m_visual;
    };

    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    GuiFrameKit m_kit;
    DeviceBenchWindow m_window;
    std::unique_ptr<vek::GuiBoxBufferCache> m_cache;
    vek::GuiItemDrawContext m_drawContext;
    vek::IDraw2DRenderingLayer* m_layer = nullptr;
    std::vector<Item> m_items;
    std::string m_error;
};

inline void guiItemFrames(benchmark::State& p_state, GuiFrameRenderer& p_renderer)
{
    if (!p_renderer.error().empty()) {
        p_state.SkipWithError(p_renderer.error().c_str());
        return;
    }
    QuadSectionTimer frames;
    QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        const bool done = p_renderer.frame(recording);
        frames.stop();
        if (!done) {
            p_state.SkipWithError(p_renderer.error().c_str());
            break;
        }
    }
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    p_state.counters["items"] = kGuiFrameItems;
}

}  // namespace vek_bench

#endif
