// The canvas primitives of the game interface.
#include "game/interface/quorvantis_game_interface.h"

#include "game/interface/quorvantis_lettering.h"
#include "game/interface/quorvantis_system_text.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <algorithm>

namespace quorvantis {

namespace {

// The panel's cut corners, in canvas units.
constexpr float kPanelCut = 12.0f;
// Only the red, green and blue count: drawPanel puts its own alpha in place of this one.
const vek::ColorRGBA<float> kPanelBackground(0.027f, 0.045f, 0.059f, 1.0f);
// The glyph scale below which text takes the next smaller atlas copy: a
// pixel then spans at most two texels of the copy it samples.
constexpr float kHalvingScale = 0.5f;

}  // namespace

void GameInterface::fillRect(const vek::Rect<float>& p_rect, const vek::ColorRGBA<float>& p_color)
{
    vek::ColorRGBA<float> fill = p_color;
    m_context->cmdDraw2DRectColor(toPixels(p_rect), nullptr, nullptr, &fill, nullptr, 0.0f, 0);
}

void GameInterface::drawLine(const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to,
                             const vek::ColorRGBA<float>& p_color, float p_width)
{
    m_context->cmdDraw2DLineColor(toPixels(p_from), toPixels(p_to), kStraightLineSkew, 0, nullptr, nullptr, p_color,
                                  std::max(1.0f, m_scale * p_width), 0);
}

void GameInterface::drawPanel(const vek::Rect<float>& p_rect, const vek::ColorRGBA<float>& p_accent, float p_alpha)
{
    const float x = p_rect.x;
    const float y = p_rect.y;
    const float w = p_rect.width;
    const float h = p_rect.height;
    const float c = kPanelCut;
    const vek::ColorRGBA<float> background = withAlpha(kPanelBackground, p_alpha);
    // Three bands leave out a 12 x 12 square at the top left and bottom right. They touch but
    // don't overlap, since a translucent background would show darker where it was painted twice.
    // A 200 x 100 panel gets a 200 x 76 middle and two 188 x 12 strips; a height below 24 would
    // make the middle negative.
    fillRect(vek::Rect<float>(x, y + c, w, h - 2.0f * c), background);
    fillRect(vek::Rect<float>(x + c, y, w - c, c), background);
    fillRect(vek::Rect<float>(x, y + h - c, w - c, c), background);
    const vek::ColorRGBA<float> outline = withAlpha(p_accent, 0.55f);
    drawLine(vek::Vector2<float>(x, y + c), vek::Vector2<float>(x + c, y), p_accent, 1.0f);
    // Six corners, clockwise from the end of the top-left cut, give five sides in the fainter
    // outline. The sixth side, the cut itself, is the full accent line drawn above.
    const vek::Vector2<float> corners[] = {{x + c, y},         {x + w, y}, {x + w, y + h - c}, {x + w - c, y + h},
                                           {x, y + h},         {x, y + c}};
    for (size_t i = 0; i + 1 < sizeof(corners) / sizeof(corners[0]); ++i) {
        drawLine(corners[i], corners[i + 1], outline, 1.0f);
    }
    fillRect(vek::Rect<float>(x + c, y, 40.0f, 2.0f), p_accent);
}

void GameInterface::drawText(const vek::String& p_text, const vek::Rect<float>& p_rect, float p_size, uint32_t p_color,
                             vek::HorizontalPlacementEnum p_placement)
{
    // The colour indexes the material array and selects the atlas band, so it is checked before
    // either use.
    if (p_text.isEmpty() || p_color >= kTextColorCount) {
        return;
    }
    const vek::Rect<float> pixels = toPixels(p_rect);
    if (!m_glyphAtlas.isLoaded()) {
        if (m_colorMaterials[p_color] != nullptr) {
            drawCenteredText(m_context, p_text, pixels, m_colorMaterials[p_color], 0, p_size * m_scale, p_placement,
                             true, "Liberation Sans");
        }
        return;
    }
    const char* text = p_text.getData();
    const size_t length = p_text.getLength();
    const float total = measureLettering(text, length);
    // A zero width leaves nothing to draw and would be a divisor in the scale below.
    if (total == 0.0f) {
        return;
    }
    // Pixels per atlas unit, the smallest of what the requested size, the width and the height
    // allow. A text too long for its rectangle therefore shrinks as a whole instead of being cut
    // off: 400 units in 200 pixels give at most 0.5.
    const float k = std::min({p_size * m_scale / kGlyphNominalHeight, pixels.width / total,
                              pixels.height / kGlyphFittedHeight});
    // Not negative beyond rounding, because k is at most width / total. With 300 pixels, a total
    // of 400 and k = 0.5, 100 pixels remain: centred text starts 50 in, right-placed text 100 in.
    const float slack = pixels.width - total * k;
    float x = pixels.x;
    if (p_placement == vek::VEK_HORIZONTAL_PLACEMENT_CENTER) {
        x += slack / 2.0f;
    } else if (p_placement == vek::VEK_HORIZONTAL_PLACEMENT_RIGHT) {
        x += slack;
    }
    // Centres the glyph cell vertically, then moves it down by one atlas unit at the drawn scale.
    const float y = pixels.y + (pixels.height - kGlyphCellHeight * k) / 2.0f + k;
    // The copy of the atlas nearest to the drawn size: halved while a pixel
    // would span more than two of its texels (the linear filter weighs only
    // the texels next to a sample, so further apart a stroke could fall
    // between two samples).
    const ScreenImage* atlas = &m_glyphAtlas;
    float cellScale = 1.0f;
    // For k = 0.2 the tests see 0.2, then 0.4, then 0.8, so the quarter copy is taken with
    // cellScale 0.25. A copy that isn't loaded ends the search at the last usable one.
    for (const ScreenImage& reduced : m_glyphAtlasReduced) {
        if (k / cellScale >= kHalvingScale || !reduced.isLoaded()) {
            break;
        }
        atlas = &reduced;
        cellScale *= 0.5f;
    }
    for (size_t i = 0; i < length; ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed.
        const int code = glyphCode(static_cast<unsigned char>(text[i]));
        if (code == kSkippedGlyph) {
            continue;
        }
        const float advance = glyphAdvance(code);
        if (code != ' ') {
            // The cell is centred on the glyph's advance. One that advances 10 units less than the
            // cell width starts 5 * k left of x, so neighbouring cells may overlap. A space draws
            // nothing but still moves x on.
            const vek::Rect<float> cell(x + (advance - kGlyphCellWidth) / 2.0f * k, y, kGlyphCellWidth * k,
                                        kGlyphCellHeight * k);
            // Given in full-atlas coordinates and scaled to the chosen copy below, while the
            // target cell stays the same: x = 256 becomes 64 in the quarter copy.
            const vek::Rect<float> source = glyphCell(code, p_color);
            drawScreenImageRegion(m_context, *atlas,
                                  vek::Rect<float>(source.x * cellScale, source.y * cellScale,
                                                   source.width * cellScale, source.height * cellScale),
                                  cell);
        }
        x += advance * k;
    }
}

}  // namespace quorvantis
