/*
 * Turns character codes into coverage masks from one font face and paints them onto a canvas,
 * either as lines of text or as a grid of glyph cells with one band per text colour. Both routes
 * first set the face's pixel size through setSize and then go through drawGlyph, which fetches,
 * places and releases one glyph at a time. The face and its current size are shared state, so each
 * measuring or drawing call sets the size again before it asks for glyphs.
 */
#include "tools/demo_data/quorvantis_demo_lettering.h"

#include "game/interface/quorvantis_interface_colors.h"
#include "game/interface/quorvantis_lettering.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_glyph_bitmap_info.h"
#include "vek_common/system/vek_system_functions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace quorvantis::demo {

namespace {

// The full int32_t range, so text drawn with it is not cut by a clip rectangle of its own.
constexpr int32_t kNoClip[4] = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

// The mask narrowed to p_width columns (linear filter over the covered
// source span of each column).
std::vector<uint8_t> narrowMask(const uint8_t* p_mask, uint32_t p_width, uint32_t p_height, uint32_t p_pitch,
                                uint32_t p_newWidth)
{
    // The result is packed without row padding, so its pitch equals p_newWidth, which must be
    // above zero.
    std::vector<uint8_t> out(size_t(p_newWidth) * p_height);
    const float step = float(p_width) / float(p_newWidth);
    for (uint32_t row = 0; row < p_height; ++row) {
        for (uint32_t column = 0; column < p_newWidth; ++column) {
            const float from = float(column) * step;
            const float to = from + step;
            float sum = 0.0f;
            // Each source column counts by the part of it inside the span. Narrowing 57 to 38
            // gives a step of 1.5: column 1 spans 1.5 to 3.0 and takes half of source 1 and all of
            // source 2, divided by 1.5.
            for (uint32_t source = uint32_t(from); source < p_width && float(source) < to; ++source) {
                const float overlap = std::min(to, float(source + 1)) - std::max(from, float(source));
                sum += overlap * float(p_mask[size_t(row) * p_pitch + source]);
            }
            // The cap keeps float rounding from pushing full coverage past what a uint8_t holds.
            out[size_t(row) * p_newWidth + column] = uint8_t(std::lround(std::min(sum / step, 255.0f)));
        }
    }
    return out;
}

}  // namespace

Lettering::Lettering()
{
    // m_size stays 0 here, so the first setSize with a nonzero size still reaches the system.
    const vek::FontDescription description(vek::String(kLetteringFamily), 1, 0, 0, 0, kAtlasGlyphSize);
    m_face = vek_system_createFontFaceFromDescription(description);
}

Lettering::~Lettering()
{
    if (m_face != nullptr) {
        vek_system_deleteFontFace(m_face);
    }
}

bool Lettering::setSize(float p_size)
{
    if (m_face == nullptr) {
        return false;
    }
    if (m_size != p_size) {
        if (!vek_system_setFontSize(m_face, p_size)) {
            return false;
        }
        // Stored only after success, so a failed size is tried again on the next call.
        m_size = p_size;
    }
    return true;
}

bool Lettering::drawGlyph(Canvas& p_canvas, uint32_t p_code, float p_x, float p_baseline, const Color& p_color,
                          uint32_t p_maxWidth, const int32_t p_clip[4], float& p_advance)
{
    vek::GlyphBitmapInfo* glyph = vek_system_convertGlyphToBitmap(m_face, p_code, 0);
    if (glyph == nullptr) {
        return false;
    }
    // Set before any drawing, so a glyph without a bitmap still moves the pen and counts as drawn.
    p_advance = glyph->m_advance.x;
    vek::IImage* bitmap = glyph->m_bitmap;
    bool drawn = true;
    if (bitmap != nullptr) {
        const uint8_t* mask = static_cast<const uint8_t*>(bitmap->getData());
        uint32_t width = bitmap->getWidth();
        uint32_t pitch = bitmap->getPitch();
        std::vector<uint8_t> narrowed;
        if (p_maxWidth > 0 && width > p_maxWidth) {
            narrowed = narrowMask(mask, width, bitmap->getHeight(), pitch, p_maxWidth);
            mask = narrowed.data();
            width = pitch = p_maxWidth;
        }
        drawn = mask != nullptr && bitmap->getFormat() == vek::VEK_PIXEL_FORMAT_LUMINANCE_8;
        if (drawn) {
            // Centring uses the mask's width and ignores the bearing: 38 columns centred on 60
            // start at 41.
            const float left = p_maxWidth > 0 ? p_x - float(width) / 2.0f : p_x + glyph->m_bearing.x;
            p_canvas.drawMask(mask, width, bitmap->getHeight(), pitch, int32_t(std::lround(left)),
                              int32_t(std::lround(p_baseline - glyph->m_bearing.y)), p_color, p_clip[0], p_clip[1],
                              p_clip[2], p_clip[3]);
        }
    }
    // The mask may point into the glyph's bitmap, so the release has to follow drawMask.
    glyph->release();
    return drawn;
}

float Lettering::measure(const std::string& p_text, float p_size)
{
    float total = 0.0f;
    if (!setSize(p_size)) {
        return total;
    }
    // Each byte is one code, unsigned so that values above 127 don't turn negative; multi-byte
    // characters are not combined. A glyph that can't be fetched adds no width, whereas draw stops
    // at it.
    for (unsigned char code : p_text) {
        vek::GlyphBitmapInfo* glyph = vek_system_convertGlyphToBitmap(m_face, code, 0);
        if (glyph != nullptr) {
            total += glyph->m_advance.x;
            glyph->release();
        }
    }
    return total;
}

bool Lettering::draw(Canvas& p_canvas, float p_x, float p_baseline, const std::string& p_text, float p_size,
                     const Color& p_color)
{
    if (!setSize(p_size)) {
        return false;
    }
    float x = p_x;
    for (unsigned char code : p_text) {
        float advance = 0.0f;
        if (!drawGlyph(p_canvas, code, x, p_baseline, p_color, 0, kNoClip, advance)) {
            return false;
        }
        // The pen keeps its fraction and only the drawn position is rounded, so rounding errors
        // don't add up along the line.
        x += advance;
    }
    return true;
}

bool Lettering::drawCentered(Canvas& p_canvas, float p_centerX, float p_baseline, const std::string& p_text,
                             float p_size, const Color& p_color)
{
    // If the size can't be set, measure gives 0 and draw then fails on the same check.
    return draw(p_canvas, p_centerX - measure(p_text, p_size) / 2.0f, p_baseline, p_text, p_size, p_color);
}

bool Lettering::drawAtlas(Canvas& p_canvas)
{
    if (!setSize(kAtlasGlyphSize)) {
        return false;
    }
    for (uint32_t band = 0; band < kTextColorCount; ++band) {
        const vek::ColorRGBA<float>& textColor = kTextColors[band];
        const Color color{textColor.r, textColor.g, textColor.b, 1.0f};
        // Starts after the space, whose cell is left as the canvas had it.
        for (uint32_t code = 0x21; code <= 0x5F; ++code) {
            const vek::Rect<float> cell = glyphCell(int(code), band);
            const int32_t clip[4] = {int32_t(cell.x), int32_t(cell.y), int32_t(cell.x + cell.width),
                                     int32_t(cell.y + cell.height)};
            float advance = 0.0f;
            if (!drawGlyph(p_canvas, code, cell.x + cell.width / 2.0f, cell.y + float(kAtlasBaseline), color,
                           kAtlasGlyphMaxWidth, clip, advance)) {
                // Cells drawn before the failure stay on the canvas.
                return false;
            }
        }
    }
    return true;
}

}  // namespace quorvantis::demo
