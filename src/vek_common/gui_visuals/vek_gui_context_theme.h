// The theme GUI items are resolved against: the default one, and the one a
// graphics context's palette gives.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_CONTEXT_THEME_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_CONTEXT_THEME_H

#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

// The default (dark) theme, made once and kept for the whole process.
const vek::GuiTheme& vek_getDefaultGuiTheme();

// The default theme with entries 1 to 67 taken from the context's palette;
// the default theme alone without a context or palette.
vek::GuiTheme vek_getGuiThemeOfContext(const vek::IGraphicsContext* p_context);

#endif
