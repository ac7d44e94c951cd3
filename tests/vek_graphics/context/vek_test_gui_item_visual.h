// A GUI item visual measured and laid out on the recording device (fixed
// font: 8 units per character; extents height 20, the context's line height
// of the face, at scale 1). The style:
// font size 12, padding 4 left and right and 2 top and bottom, borders 1, no
// corners; a 200 x 24 box then has the content (5, 3, 190 x 18).
#ifndef VEK_TEST_GUI_ITEM_VISUAL_H
#define VEK_TEST_GUI_ITEM_VISUAL_H

#include <gtest/gtest.h>

#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace vek_test {

constexpr const char* kGuiItemVisualMeasure = "calculateTextExtentsBitmapRendering";

class GuiItemVisualTest : public ::testing::Test {
protected:
    GuiItemVisualTest() : m_context(m_setup.createContext())
    {
        m_styles.base.font.size = 12.0f;
        m_styles.base.padding = vek::vek_setFloat4(4.0f, 2.0f, 4.0f, 2.0f);
        m_styles.base.borderWidth = vek::vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
        m_styles.base.corners = vek::vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f);
    }

    RecordingGraphicsDevice& device() { return m_setup.device(); }
    size_t measureCount() { return device().count(kGuiItemVisualMeasure); }

    // Update, measure at scale 1 and lay out for p_size; false (with a
    // failure added) when a stage fails.
    bool layOut(vek::GuiItemVisual2D& p_visual, const vek::GuiItemCaptionData& p_data,
                const vek::RectSize<float>& p_size, uint32_t p_state = 0)
    {
        p_visual.update(m_styles, p_state, p_data, nullptr);
        if (!p_visual.measureTexts(m_context, 1.0f)) {
            ADD_FAILURE() << "measureTexts failed";
            return false;
        }
        if (!p_visual.layout(p_size)) {
            ADD_FAILURE() << "layout failed";
            return false;
        }
        return true;
    }

    GraphicsContextSetup m_setup;
    vek::IGraphicsContext* m_context;
    vek::GuiItemStateStyleSet m_styles;
};

}  // namespace vek_test

#endif
