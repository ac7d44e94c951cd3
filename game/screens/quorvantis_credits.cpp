// The credits screen, always in the system font.
#include "game/interface/quorvantis_game_interface.h"
#include "game/interface/quorvantis_system_text.h"

namespace quorvantis {

namespace {

// "• " and the line.
const char* const kThisVersion[3] = {
    "\xE2\x80\xA2 Programming, Graphics, Design. Contributor One.",
    "\xE2\x80\xA2 Cyborg 3D Model. Contributor Two.",
    "\xE2\x80\xA2 Suggestions and Support. Contributor Three.",
};
// The space after the bullet also ends the last hex escape, which would otherwise take in
// following hex digits. The number of entries must match the loop in drawCredits.
const char* const kAmigaGame[4] = {
    "\xE2\x80\xA2 Programming, Game Design. Contributor Four.",
    "\xE2\x80\xA2 Game Design, Musics. Contributor Five.",
    "\xE2\x80\xA2 Graphics. Contributor Six.",
    "\xE2\x80\xA2 Musics, SFX. Contributor Seven.",
};

// One left-placed line in "Liberation Sans"; skipped without the colour's
// material.
void drawCreditLine(GameInterface& p_interface, const char* p_text, const vek::Rect<float>& p_rect, float p_size,
                    uint32_t p_color, bool p_bold)
{
    if (p_interface.m_colorMaterials[p_color] == nullptr) {
        return;
    }
    // Rectangle and letter size are converted from canvas units separately, so both follow the
    // current layout; passing p_size unscaled would leave the text the wrong size for its box.
    drawCenteredText(p_interface.m_context, vek::String(p_text), p_interface.toPixels(p_rect),
                     p_interface.m_colorMaterials[p_color], 0, p_size * p_interface.m_scale,
                     vek::VEK_HORIZONTAL_PLACEMENT_LEFT, p_bold, "Liberation Sans");
}

}  // namespace

// The panel has to come first because everything else is drawn over it. Text and divider span x
// 312 to 968, which leaves 40 units free on both sides of the panel.
void GameInterface::drawCredits()
{
    drawPanel(rect(272, 88, 736, 540), kCyan, 0.95f);
    drawCreditLine(*this, "PC Quorvantis V1.0", rect(312, 115, 656, 47), 36, TEXT_COLOR_WHITE, true);
    drawCreditLine(*this, "Created with Veldmorrick Framework", rect(312, 168, 656, 30), 23,
                   TEXT_COLOR_CYAN, true);
    // Rows start at 213, 247 and 281; the last ends at 310, above the divider at 326.
    for (uint32_t k = 0; k < 3; ++k) {
        drawCreditLine(*this, kThisVersion[k], rect(312, 213.0f + 34.0f * float(k), 656, 29), 19,
                       TEXT_COLOR_WHITE, false);
    }
    drawLine(point(312, 326), point(968, 326), withAlpha(kCyan, 0.34f), 1.0f);
    drawCreditLine(*this, "From the original Amiga game:", rect(312, 342, 656, 30), 23, TEXT_COLOR_CYAN,
                   true);
    // Rows start at 385 and end at 516, well inside the panel, whose bottom is at 628.
    for (uint32_t k = 0; k < 4; ++k) {
        drawCreditLine(*this, kAmigaGame[k], rect(312, 385.0f + 34.0f * float(k), 656, 29), 19,
                       TEXT_COLOR_WHITE, false);
    }
}

}  // namespace quorvantis
