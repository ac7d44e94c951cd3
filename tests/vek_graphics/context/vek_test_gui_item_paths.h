// Frames of GUI items drawn two ways on contexts and devices of their own,
// and their device calls as text: each object named by the order it first
// appeared in its path's calls (an object the device made is new even where
// a freed one lay), every value printed exactly, so that the two logs are
// equal when both ways make the same calls with the same values.
#ifndef VEK_TEST_GUI_ITEM_PATHS_H
#define VEK_TEST_GUI_ITEM_PATHS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace vek_test {

// One item of the frames: what it shows, where and how it is drawn.
struct GuiItemFrameItem {
    vek::GuiItemStyleSet m_set;
    uint32_t m_state = 0;
    vek::RectSize<float> m_size;
    vek::Matrix3x3<float> m_transform;
    float m_scale = 1.0f;
    bool_t m_useRegions = 1;
    bool m_hidden = false;
};

// Changes made to the items before a frame.
using GuiItemFrameChange = std::function<void(std::vector<GuiItemFrameItem>&)>;

// The ways an update resolves and compares the style and the caption data.
enum class GuiItemUpdateWay { InPlace, CopyingRecords, ThroughStateSet };

// Sets the update's way for its lifetime; the default way after.
class GuiItemUpdateWaySwitch {
public:
    explicit GuiItemUpdateWaySwitch(GuiItemUpdateWay p_way)
    {
        vek_setGuiItemVisualUpdateCopyingRecords(p_way == GuiItemUpdateWay::CopyingRecords);
        vek_setGuiItemVisualUpdateThroughStateSet(p_way == GuiItemUpdateWay::ThroughStateSet);
    }
    ~GuiItemUpdateWaySwitch()
    {
        vek_setGuiItemVisualUpdateCopyingRecords(0);
        vek_setGuiItemVisualUpdateThroughStateSet(0);
    }
    GuiItemUpdateWaySwitch(const GuiItemUpdateWaySwitch&) = delete;
    GuiItemUpdateWaySwitch& operator=(const GuiItemUpdateWaySwitch&) = delete;
};

// One way's box cache and draw context (their buffers and attributes are
// its own), its visuals and its device.
class GuiItemPath {
public:
    explicit GuiItemPath(size_t p_items)
        : m_device(new RecordingGraphicsDevice()), m_context(vek_createObject<vek::IGraphicsContext>()),
          m_cache(64)
    {
        m_context->setDevice(m_device);
        EXPECT_TRUE(m_context->initialize(nullptr, vek::GraphicsDeviceSettings()));
        m_cache.setGraphicsContext(m_context);
        m_drawContext.init(&m_cache);
        for (size_t i = 0; i < p_items; ++i) {
            m_visuals.emplace_back(new vek::GuiItemVisual2D());
        }
    }
    ~GuiItemPath()
    {
        m_visuals.clear();
        m_drawContext.release();
        m_cache.setGraphicsContext(nullptr);
        m_context->release();
        m_device->release();
    }
    GuiItemPath(const GuiItemPath&) = delete;
    GuiItemPath& operator=(const GuiItemPath&) = delete;

    std::string name(const void* p_object)
    {
        if (p_object == nullptr) {
            return "-";
        }
        const auto found = m_names.find(p_object);
        if (found != m_names.end()) {
            return found->second;
        }
        const std::string made = "#" + std::to_string(m_namesGiven++);
        m_names[p_object] = made;
        return made;
    }

    // Read while the layer that made the text commands is alive.
    std::string describe(const RecordedCall& p_call)
    {
        const auto rect = [](const vek::Rect<float>& p_rect) {
            char text[128];
            std::snprintf(text, sizeof(text), "(%a %a %a %a)", p_rect.x, p_rect.y, p_rect.width, p_rect.height);
            return std::string(text);
        };
        const auto given = [](const void* p_pointer) { return std::string(p_pointer != nullptr ? "set" : "-"); };
        // Text commands are made and freed per layer: their places are not
        // compared. Nor are those of the shape a path buffer is made from and
        // the rectangle a text record keeps: the caller's storage, freed or
        // moved with its records. The rectangle's value is compared as given
        // and as the record reads it at the layer's end.
        const bool textCommand = std::string(p_call.m_name) == "cmdDraw2DText";
        const bool callerInput = textCommand || std::string(p_call.m_name) == "createDevicePathBufferFromShape2D";
        forgetMadeResult(p_call, m_names);
        const std::string result = textCommand ? given(p_call.m_result) : name(p_call.m_result);
        std::string text = std::string(p_call.m_name) + (p_call.m_refused ? " refused" : "") + " buffer " +
                           name(p_call.m_buffer2D) + " objects " +
                           (callerInput ? given(p_call.m_object) : name(p_call.m_object)) + " " +
                           name(p_call.m_object2) + " " + result + " fill " + name(p_call.m_fill) + " stroke " +
                           name(p_call.m_stroke) + " uniform " + name(p_call.m_uniformBuffer) + " material " +
                           name(p_call.m_material) + " command " + (p_call.m_textCommand != nullptr ? "set" : "-") +
                           " rects " + rect(p_call.m_rect) + rect(p_call.m_rect2) + " text '" + p_call.m_text +
                           "' mask '" + p_call.m_mask + "'";
        for (const vek::Rect<float>& frame : p_call.m_frameRects) {
            text += rect(frame);
        }
        char values[768];
        const vek::Matrix3x3<float>& m = p_call.m_transform2D;
        std::snprintf(values, sizeof(values),
                      " matrix %a %a %a %a %a %a %a %a %a colour %a %a %a %a value %a first %u count %u at %a %a "
                      "%a %a transform %d indentation %d",
                      m.v[0], m.v[1], m.v[2], m.v[3], m.v[4], m.v[5], m.v[6], m.v[7], m.v[8], p_call.m_color.r,
                      p_call.m_color.g, p_call.m_color.b, p_call.m_color.a, p_call.m_value, p_call.m_first,
                      p_call.m_count, p_call.m_position.x, p_call.m_position.y, p_call.m_position2.x,
                      p_call.m_position2.y, p_call.m_transformPointer != nullptr, p_call.m_indentation);
        text += values;
        if (textCommand && p_call.m_object != nullptr) {
            text += " reads " + rect(*static_cast<const vek::Rect<float>*>(p_call.m_object));
        }
        if (textCommand && p_call.m_textPage != nullptr && p_call.m_fontDescription != nullptr) {
            const vek::TextPage& page = *static_cast<const vek::TextPage*>(p_call.m_textPage);
            const vek::FontDescription& font = *static_cast<const vek::FontDescription*>(p_call.m_fontDescription);
            char more[256];
            std::snprintf(more, sizeof(more), " page %d %d %d %a %a %a %a %u %d font '%s' %a %d%d%d%d%d",
                          int(page.hPlacement), int(page.vPlacement), int(page.pageType), page.marginLeft,
                          page.marginRight, page.marginTop, page.marginBottom, page.ellipsisLength,
                          int(page.ellipsisType), font.family.getData(), font.size, font.bold, font.italic,
                          font.underline, font.strikeOut, font.raster);
            text += more;
            text += " mask '" + std::string(page.passwordDisplayCharacter.getData()) + "'";
        }
        for (unsigned int glyph : p_call.m_glyphs) {
            text += " " + std::to_string(glyph);
        }
        return text;
    }

    // One frame of the items that are not hidden (updated first when
    // p_update) into a new layer: a line per item (drawn, revisions), then
    // the device's calls from the layer's begin to its end.
    std::vector<std::string> drawFrame(const std::vector<GuiItemFrameItem>& p_items, bool p_update)
    {
        std::vector<std::string> log;
        // Calls since the last frame's log may have made objects.
        forgetMadeResults(m_device->m_calls, m_names);
        m_device->clearCalls();
        vek::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        if (layer == nullptr) {
            ADD_FAILURE() << "the layer did not begin";
            return log;
        }
        for (size_t i = 0; i < p_items.size() && i < m_visuals.size(); ++i) {
            const GuiItemFrameItem& item = p_items[i];
            if (item.m_hidden) {
                continue;
            }
            vek::GuiItemVisual2D& visual = *m_visuals[i];
            if (p_update) {
                vek_updateGuiItemVisual(item.m_set, &visual, item.m_state, nullptr,
                                        vek::Rect<float>(0.0f, 0.0f, 16.0f, 16.0f), nullptr);
            }
            const bool_t drawn = vek_drawGuiItemVisual2D(m_drawContext, visual, item.m_size, item.m_transform,
                                                         item.m_useRegions, item.m_scale);
            const vek::GuiItemRevisions revisions = visual.getRevisions();
            log.push_back("item " + std::to_string(i) + (drawn ? " drawn" : " not drawn") + " revisions " +
                          std::to_string(revisions.text) + " " + std::to_string(revisions.layout) + " " +
                          std::to_string(revisions.geometry));
        }
        m_context->endDraw2DRenderingLayer();
        for (const RecordedCall& call : m_device->m_calls) {
            log.push_back(describe(call));
        }
        m_device->clearCalls();
        vek_releaseObject(layer);
        return log;
    }

    RecordingGraphicsDevice* m_device;
    vek::IGraphicsContext* m_context;
    vek::GuiBoxBufferCache m_cache;
    vek::GuiItemDrawContext m_drawContext;
    std::vector<std::unique_ptr<vek::GuiItemVisual2D>> m_visuals;
    std::map<const void*, std::string> m_names;
    // Names given so far (forgotten ones too).
    size_t m_namesGiven = 0;
};

// The two logs of frame p_frame are the same (the first different line is
// shown).
inline void expectSameGuiItemLogs(const std::vector<std::string>& p_first, const std::vector<std::string>& p_second,
                                  int p_frame)
{
    ASSERT_FALSE(p_first.empty()) << "frame " << p_frame;
    EXPECT_EQ(p_first.size(), p_second.size()) << "frame " << p_frame;
    for (size_t i = 0; i < p_first.size() && i < p_second.size(); ++i) {
        if (p_first[i] != p_second[i]) {
            ADD_FAILURE() << "frame " << p_frame << ", line " << i << ":\n" << p_first[i] << "\n" << p_second[i];
            break;
        }
    }
}

}  // namespace vek_test

#endif
