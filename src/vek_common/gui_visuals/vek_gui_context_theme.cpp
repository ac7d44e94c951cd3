/*
 * Supplies the theme for GUI items: a copy of one shared default, with its colours overwritten
 * from the context's palette when there is one.
 */
#include "vek_common/gui_visuals/vek_gui_context_theme.h"

#include "vek_common/gui/vek_gui_color_type_enum.h"

#include <cstdint>

const vek::GuiTheme& vek_getDefaultGuiTheme()
{
    static const vek::GuiTheme s_theme(0);
    return s_theme;
}

vek::GuiTheme vek_getGuiThemeOfContext(const vek::IGraphicsContext* p_context)
{
    vek::GuiTheme theme = vek_getDefaultGuiTheme();
    const vek::ColorRGBA<float>* palette = p_context != nullptr ? p_context->getThemePalette() : nullptr;
    if (palette != nullptr) {
        // Entry 0 is skipped and keeps its default colour.
        for (uint32_t index = 1; index < vek::kGuiColorTypeCount; ++index) {
            theme.setColor(index, palette[index]);
        }
    }
    return theme;
}
