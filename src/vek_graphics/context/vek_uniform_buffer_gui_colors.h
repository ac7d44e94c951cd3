// Resolving the GUI colours of a uniform buffer against a theme palette.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_UNIFORM_BUFFER_GUI_COLORS_H
#define VEK_GRAPHICS_CONTEXT_VEK_UNIFORM_BUFFER_GUI_COLORS_H

#include "vek_common/graphics/vek_color.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"

// A clone of p_buffer (count 0, the caller's) in which every GUI_COLOR value
// is replaced by a COLOR_RGBA_FLOAT value of the same name, resolved against
// p_palette (kGuiColorTypeCount colours); null when p_buffer holds no
// GUI_COLOR value. p_buffer itself is not changed. A NULL buffer or palette:
// a warning and null.
vek::IUniformBuffer* vek_resolveUniformBufferGuiColors(vek::IUniformBuffer* p_buffer,
                                                       const vek::ColorRGBA<float>* p_palette);

#endif
