/*
 * Routes both public measurements through one helper, which picks the device's path or bitmap
 * operation by pathRendering and brings the returned stop back into the run, so callers can
 * subtract p_text from it.
 */
#include "vek_graphics/context/vek_text_measurer.h"

#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

const char* measureTextWithDevice(const TextMeasurer& p_measurer, const char* p_text, size_t p_length,
                                  const char* p_mask, float p_maxWidth, TextExtents& p_extents)
{
    // Reset first, because a device may return without writing the extents.
    p_extents = TextExtents();
    const char* stop =
        p_measurer.pathRendering
            ? p_measurer.device->calculateTextExtentsPathRendering(p_measurer.fontFace, p_text, p_length, p_mask,
                                                                   p_maxWidth, p_extents)
            : p_measurer.device->calculateTextExtentsBitmapRendering(p_measurer.fontFace, p_text, p_length, p_mask,
                                                                     p_maxWidth, p_extents);
    // With p_length 5, a stop at p_text + 7 becomes p_text + 5; p_text itself is in range and is
    // kept.
    if (stop == nullptr || stop < p_text || stop > p_text + p_length) {
        return p_text + p_length;
    }
    return stop;
}

}  // namespace

const char* TextMeasurer::measure(const char* p_text, size_t p_length, float p_maxWidth, TextExtents& p_extents) const
{
    return measureTextWithDevice(*this, p_text, p_length, mask, p_maxWidth, p_extents);
}

const char* TextMeasurer::measureUnmasked(const char* p_text, size_t p_length, TextExtents& p_extents) const
{
    // Width 0 sets no limit.
    return measureTextWithDevice(*this, p_text, p_length, nullptr, 0.0f, p_extents);
}

}  // namespace vek
