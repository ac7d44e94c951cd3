#include "vek_common/system/vek_glyph_bitmap_info.h"

#include "vek_common/picture/vek_i_image.h"

namespace vek {

GlyphBitmapInfo::GlyphBitmapInfo()
    : m_width(0.0f), m_height(0.0f), m_bearing(0.0f, 0.0f), m_advance(0.0f, 0.0f), m_bitmap(nullptr), m_color(0)
{
}

GlyphBitmapInfo::~GlyphBitmapInfo()
{
    if (m_bitmap != nullptr) {
        m_bitmap->release();
    }
}

}  // namespace vek
