// Measures text runs of one command with the device, on the bitmap or the
// path rendering side, with the command's font face and password mask.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_TEXT_MEASURER_H
#define VEK_GRAPHICS_CONTEXT_VEK_TEXT_MEASURER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/rendering/vek_draw_environments.h"

#include <cstddef>

namespace vek {

class IDeviceFontFace;
class IGraphicsDevice;

struct TextMeasurer {
    IGraphicsDevice* device;
    IDeviceFontFace* fontFace;
    // Shown in place of every character, or null.
    const char* mask;
    bool_t pathRendering;

    // Fills p_extents for the run and answers where the measurement stopped:
    // the run's end, or with p_maxWidth above 0 the first character that no
    // longer fits. An answer outside the run counts as its end.
    const char* measure(const char* p_text, size_t p_length, float p_maxWidth, TextExtents& p_extents) const;
    // The same without the mask.
    const char* measureUnmasked(const char* p_text, size_t p_length, TextExtents& p_extents) const;
};

}  // namespace vek

#endif
