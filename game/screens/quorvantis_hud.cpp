// The heads-up display: the vitals, weapon and inventory boxes, the
// crosshair, the message banner and the terminal prompt.
#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_hud_layouts.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <algorithm>

namespace quorvantis {

namespace {

constexpr uint32_t kBarSegments = 10;
constexpr float kSegmentGap = 3.0f;
constexpr float kPanelAlpha = 0.92f;
const vek::ColorRGBA<float> kCrosshairColor(0.85f, 0.95f, 1.0f, 0.88f);
const vek::ColorRGBA<float> kEmptyKeySlot(0.065f, 0.095f, 0.125f, 0.9f);
const vek::ColorRGBA<float> kBannerColor(0.028f, 0.047f, 0.066f, 0.91f);
const vek::ColorRGBA<float> kPromptKeyColor(0.32f, 0.22f, 0.09f, 1.0f);


// A fill-only rectangle (canvas units) through the shear transform.
void fillSheared(GameInterface& p_interface, const vek::Rect<float>& p_rect, const vek::ColorRGBA<float>& p_color,
                 const vek::Matrix3x3<float>& p_shear)
{
    vek::ColorRGBA<float> fill = p_color;
    // The shear acts on the rectangle after its conversion to pixels, so the matrix offset must be
    // in pixels too.
    p_interface.m_context->cmdDraw2DRectColor(p_interface.toPixels(p_rect), &p_shear, nullptr, &fill, nullptr, 0.0f,
                                              0);
}

// Ten segments filled by p_value of p_full, each leaning right by half its
// height (the bottom edges stay in place).
void drawSegmentedBar(GameInterface& p_interface, const vek::Rect<float>& p_rect, float p_value, float p_full,
                      const vek::ColorRGBA<float>& p_color)
{
    const vek::Rect<float> pixels = p_interface.toPixels(p_rect);
    vek::Matrix3x3<float> shear;
    shear.v[3] = -0.5f;
    // Together the two entries move a point right by half its height above the bar's bottom edge.
    // With the bottom at 200 and a height of 10 pixels, the top edge at 190 moves by 5 and the
    // bottom by 0.
    shear.v[6] = 0.5f * (pixels.y + pixels.height);
    const float step = p_rect.width / float(kBarSegments);
    const float drawn = step - kSegmentGap;
    for (uint32_t i = 0; i < kBarSegments; ++i) {
        const float x = p_rect.x + float(i) * step;
        // How full segment i is, in segments. A value of 75 out of 100 gives 7.5 - i: segments 0
        // to 6 are full, segment 7 is half full, and 8 and 9 go negative and are clamped to 0. A
        // value above p_full just fills the ten segments. p_full must not be 0.
        const float filled = p_value / p_full * float(kBarSegments) - float(i);
        if (filled >= 1.0f) {
            fillSheared(p_interface, rect(x, p_rect.y, drawn, p_rect.height), p_color, shear);
            continue;
        }
        const float part = std::max(0.0f, filled);
        // The background starts where the filled part ends, so the two colours meet without
        // overlapping.
        fillSheared(p_interface, rect(x + part * drawn, p_rect.y, (1.0f - part) * drawn, p_rect.height),
                    kBarBackground, shear);
        if (part > 0.0f) {
            fillSheared(p_interface, rect(x, p_rect.y, part * drawn, p_rect.height), p_color, shear);
        }
    }
}

// A frame image into the box, or a panel in the accent colour without one.
void drawBox(GameInterface& p_interface, const ScreenImage& p_frame, const vek::Rect<float>& p_box,
             const vek::ColorRGBA<float>& p_accent)
{
    if (p_frame.isLoaded()) {
        drawScreenImageRegion(p_interface.m_context, p_frame, p_frame.m_sourceRect, p_interface.toPixels(p_box));
    } else {
        p_interface.drawPanel(p_box, p_accent, kPanelAlpha);
    }
}

void drawWeaponBox(GameInterface& p_interface, uint32_t p_energy, uint64_t p_weapon, const char* p_weaponName,
                   bool p_boosted)
{
    drawBox(p_interface, p_interface.m_weaponFrame, rect(491, 610, 432, 84), kAmber);
    // The thumbnails form a sheet of three columns and two rows with cells of 192 x 96; weapon 4
    // takes the cell at (192, 96). A higher number leaves out the picture but still gets its
    // texts.
    if (p_weapon < 6) {
        const vek::Rect<float> cell(192.0f * float(p_weapon % 3), 96.0f * float(p_weapon / 3), 192.0f, 96.0f);
        drawScreenImageRegion(p_interface.m_context, p_interface.m_weaponThumbnails, cell,
                              p_interface.toPixels(rect(513, 623, 94, 59)));
    }
    // Weapons count from 0 but are shown from 1, so weapon 0 reads "WEAPON 01". The cast is needed
    // because p_weapon has 64 bits and %u expects an unsigned int.
    p_interface.drawText(vek::String::format("WEAPON %02u%s", unsigned(p_weapon + 1), p_boosted ? " / BOOSTED" : ""),
                         rect(627, 625, 158, 15), 9, TEXT_COLOR_AMBER, kPlaceLeft);
    p_interface.drawText(vek::String(p_weaponName), rect(627, 645, 160, 29), 15, TEXT_COLOR_WHITE, kPlaceLeft);
    p_interface.drawLine(point(798, 625), point(798, 677), withAlpha(kAmber, 0.45f), 1.0f);
    p_interface.drawText(vek::String("ENERGY"), rect(812, 625, 76, 15), 9, TEXT_COLOR_AMBER, kPlaceLeft);
    p_interface.drawText(vek::String::format("%04u", p_energy), rect(812, 643, 78, 25), 19, TEXT_COLOR_WHITE, kPlaceLeft);
    // The bar is full at 1000, so 250 fills two and a half segments. More energy still shows in
    // the number, whose four digits are a minimum width.
    drawSegmentedBar(p_interface, rect(812, 671, 75, 5), float(p_energy), 1000.0f, kAmber);
}

// p_index selects from three parallel tables and is not checked, so it must be 0 to 3. Their order
// is also the bit order of the key mask: green, yellow, red, blue from bit 0 up.
void drawKeySlot(GameInterface& p_interface, uint32_t p_index, bool p_held)
{
    static const vek::ColorRGBA<float>* const s_colors[4] = {&kHealthyColor, &kAmber, &kRedKeyColor, &kCyan};
    static const char* const s_letters[4] = {"G", "Y", "R", "B"};
    static const uint32_t s_heldText[4] = {TEXT_COLOR_GREEN, TEXT_COLOR_AMBER, TEXT_COLOR_RED, TEXT_COLOR_CYAN};
    const vek::ColorRGBA<float>& color = *s_colors[p_index];
    const vek::ColorRGBA<float> background = p_held ? withAlpha(color, 0.2f) : kEmptyKeySlot;
    const vek::ColorRGBA<float> outline = p_held ? color : withAlpha(color, 0.33f);
    const float x = 1041.0f + 44.0f * float(p_index);
    p_interface.fillRect(rect(x, 650, 34, 25), background);
    p_interface.drawLine(point(x, 674), point(x + 34, 674), outline, 1.0f);
    const float c = x + 12.0f;
    // The first point is repeated at the end to close the diamond, so five points give four lines.
    const vek::Vector2<float> bow[] = {point(c - 6, 658), point(c - 3, 655), point(c + 1, 658), point(c - 3, 661),
                                       point(c - 6, 658)};
    for (size_t i = 0; i + 1 < sizeof(bow) / sizeof(bow[0]); ++i) {
        p_interface.drawLine(bow[i], bow[i + 1], outline, 1.0f);
    }
    p_interface.drawLine(point(c, 660), point(c + 6, 666), outline, 1.4f);
    p_interface.drawLine(point(c + 4, 664), point(c + 7, 661), outline, 1.4f);
    p_interface.drawText(vek::String(s_letters[p_index]), rect(x + 20, 652, 13, 21), 9,
                         p_held ? s_heldText[p_index] : TEXT_COLOR_GREY, kPlaceCenter);
}

void drawInventoryBox(GameInterface& p_interface, uint32_t p_credits, uint32_t p_score, uint8_t p_keys)
{
    drawBox(p_interface, p_interface.m_inventoryFrame, rect(940, 584, 318, 110), kAmber);
    p_interface.drawText(vek::String("CREDITS"), rect(978, 600, 100, 14), 9, TEXT_COLOR_AMBER, kPlaceLeft);
    p_interface.drawText(vek::String("SCORE"), rect(1111, 600, 119, 14), 9, TEXT_COLOR_GREY, kPlaceLeft);
    p_interface.drawText(vek::String::format("%05u", p_credits), rect(978, 616, 115, 28), 18, TEXT_COLOR_WHITE, kPlaceLeft);
    p_interface.drawText(vek::String::format("%07u", p_score), rect(1111, 616, 119, 28), 16, TEXT_COLOR_WHITE, kPlaceLeft);
    p_interface.drawText(vek::String("KEYS"), rect(981, 653, 52, 22), 10, TEXT_COLOR_CYAN, kPlaceLeft);
    for (uint32_t i = 0; i < 4; ++i) {
        // Bit i of the mask lights slot i: a mask of 5 shows green and red as held. Bits above 3
        // have no effect.
        drawKeySlot(p_interface, i, (p_keys >> i & 1u) != 0);
    }
}

// The arms start 5 units from (640, 360) and are 7 long, leaving the middle open except for the
// dot. The position is right only under the centred layout, which drawHud sets just before.
void drawCrosshair(GameInterface& p_interface)
{
    p_interface.drawLine(point(628, 360), point(635, 360), kCrosshairColor, 1.6f);
    p_interface.drawLine(point(645, 360), point(652, 360), kCrosshairColor, 1.6f);
    p_interface.drawLine(point(640, 348), point(640, 355), kCrosshairColor, 1.6f);
    p_interface.drawLine(point(640, 365), point(640, 372), kCrosshairColor, 1.6f);
    p_interface.fillRect(rect(639, 359, 2, 2), kAmber);
}

void drawTerminalPrompt(GameInterface& p_interface, uint8_t p_terminal)
{
    // Replaces the interface's current layout and does not restore it, so whatever is drawn
    // afterwards uses the prompt's scale.
    setPromptLayout(p_interface);
    p_interface.drawPanel(rect(445, 520, 390, 42), kAmber, kPanelAlpha);
    p_interface.fillRect(rect(453, 528, 62, 25), kPromptKeyColor);
    p_interface.drawText(vek::String("SPACE"), rect(453, 528, 62, 25), 10, TEXT_COLOR_AMBER, kPlaceCenter);
    p_interface.drawText(vek::String::format("OPEN SUPPLY TERMINAL %02u", unsigned(p_terminal)),
                         rect(526, 521, 297, 39), 13, TEXT_COLOR_WHITE, kPlaceLeft);
}

}  // namespace

// p_y is a reference height for the whole row: icon, label, number and bar are placed relative to
// it, so a row moves by changing this one value. Both icons are centred on x = 158. The bar is
// full at 100, while the number prints larger values unchanged.
void GameInterface::drawVitalRow(const char* p_label, uint32_t p_value, const vek::ColorRGBA<float>& p_barColor,
                                 uint32_t p_textColor, float p_y, bool p_shieldIcon)
{
    const float y = p_y;
    if (p_shieldIcon) {
        drawLine(point(151, y - 10), point(165, y - 10), p_barColor, 1.8f);
        drawLine(point(151, y - 10), point(152, y - 1), p_barColor, 1.8f);
        drawLine(point(165, y - 10), point(164, y - 1), p_barColor, 1.8f);
        drawLine(point(152, y - 1), point(158, y + 4), p_barColor, 1.8f);
        drawLine(point(164, y - 1), point(158, y + 4), p_barColor, 1.8f);
    } else {
        fillRect(rect(156, y - 10, 4, 15), p_barColor);
        fillRect(rect(150, y - 5, 16, 4), p_barColor);
    }
    drawText(vek::String(p_label), rect(176, y - 17, 68, 14), 8, p_textColor, kPlaceLeft);
    drawText(vek::String::format("%03u", p_value), rect(176, y - 4, 83, 22), 19, TEXT_COLOR_WHITE, kPlaceLeft);
    drawSegmentedBar(*this, rect(254, y - 5, 193, 10), float(p_value), 100.0f, p_barColor);
}

// Works in stages, each setting the layout that the drawing after it depends on, so a call moved
// to another stage changes size and place. The layout is not restored at the end: the compass's
// stays, or the prompt's if a terminal was given.
void GameInterface::drawHud(uint32_t p_health, uint32_t p_shields, uint32_t p_energy, uint32_t p_credits,
                            uint32_t p_score, float p_yaw, uint64_t p_weapon, const char* p_weaponName, bool p_boosted,
                            uint8_t p_keys, const vek::String& p_message, uint8_t p_terminal)
{
    setHudLayout(*this);
    drawBox(*this, m_vitalsFrame, rect(22, 584, 455, 110), kCyan);
    drawVitalRow("SHIELDS", p_shields, kCyan, TEXT_COLOR_CYAN, 618, true);
    // Health of 25 or less turns bar and label red; 26 still counts as healthy.
    const bool low = p_health < 26;
    drawVitalRow("HEALTH", p_health, low ? kLowHealthColor : kHealthyColor, low ? TEXT_COLOR_RED : TEXT_COLOR_GREEN,
                 663, false);
    // A null name becomes an empty string here because drawWeaponBox builds a String from it
    // unchecked.
    drawWeaponBox(*this, p_energy, p_weapon, p_weaponName != nullptr ? p_weaponName : "", p_boosted);
    drawInventoryBox(*this, p_credits, p_score, p_keys);

    setCenteredLayout();
    drawCrosshair(*this);

    setCompassLayout(*this);
    drawCompass(p_yaw);
    // The banner shares the compass's layout, so it shrinks and stays at the top with it. Its top
    // at 84 clears the heading number, which ends at 77.
    if (!p_message.isEmpty()) {
        fillRect(rect(421, 84, 438, 34), kBannerColor);
        drawText(p_message, rect(432, 84, 416, 34), 14, TEXT_COLOR_WHITE, kPlaceCenter);
    }
    // Terminal 0 means no prompt. This step comes last because it changes the layout that the
    // compass and banner need.
    if (p_terminal != 0) {
        drawTerminalPrompt(*this, p_terminal);
    }
}

}  // namespace quorvantis
