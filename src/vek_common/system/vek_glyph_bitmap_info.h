// One character of a system font rasterised: the glyph box, where it sits
// relative to the pen, the pen advance and the pixels.
#ifndef VEK_COMMON_SYSTEM_VEK_GLYPH_BITMAP_INFO_H
#define VEK_COMMON_SYSTEM_VEK_GLYPH_BITMAP_INFO_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {

class IImage;

// Owns its bitmap and releases it when destroyed. Neither copied nor
// serialized.
class GlyphBitmapInfo : public RefCountedData {
public:
    GlyphBitmapInfo();
    GlyphBitmapInfo(const GlyphBitmapInfo&) = delete;
    GlyphBitmapInfo& operator=(const GlyphBitmapInfo&) = delete;
    ~GlyphBitmapInfo() override;

    // Box size in pixels, the margin on both sides included.
    float m_width;
    float m_height;
    // x: pen to the glyph's left edge minus the margin; y: baseline up to the
    // glyph's top edge plus the margin.
    Vector2<float> m_bearing;
    Vector2<float> m_advance;
    // The glyph with the margin around it; null for a glyph without pixels.
    IImage* m_bitmap;
    // Colour pixels (an emoji) rather than coverage values.
    bool_t m_color;
};

}  // namespace vek

#endif
