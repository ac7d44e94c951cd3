// The game menus: the title background, each menu's frame and fixed texts,
// and the entries with the highlight of the selected one.
#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

#include <algorithm>

namespace quorvantis {

namespace {

const vek::ColorRGBA<float> kTerminalHighlight(0.2f, 0.135f, 0.062f, 0.94f);
const vek::ColorRGBA<float> kHighlight(0.07f, 0.19f, 0.24f, 0.94f);

// The rows of the controls screen: action, keys.
const char* const kControls[7][2] = {
    {"MOVE / STRAFE", "WASD / ARROWS"},  {"FAST WALK", "HOLD RIGHT MOUSE"},       {"LOOK / AIM", "MOUSE"},
    {"FIRE", "LEFT CLICK / F"},          {"SELECT WEAPON", "1 TO 6"},             {"USE TERMINAL", "SPACE NEAR TERMINAL"},
    {"MAP / PAUSE", "M / ESC"},
};

// Works on a copy, so the caller's text keeps its case.
vek::String upperCase(const vek::String& p_text)
{
    vek::String text = p_text;
    text.makeUpperCase();
    return text;
}

// Black over the whole view, then the title picture as large as fits,
// centred at the top; without it the game's name.
void drawTitleBackground(GameInterface& p_interface)
{
    vek::ColorRGBA<float> black(0.0f, 0.0f, 0.0f, 1.0f);
    // Goes straight to the context with the view's own size, so the current layout's scale and
    // offset, which may leave borders, play no part.
    p_interface.m_context->cmdDraw2DRectColor(rect(0, 0, p_interface.m_viewWidth, p_interface.m_viewHeight), nullptr,
                                              nullptr, &black, nullptr, 0.0f, 0);
    const ScreenImage& title = p_interface.m_mainScreen;
    if (title.m_texture == nullptr) {
        // The name is placed for the centred layout, while the frame and entries drawn next need
        // the layout that drawMenus chose, so that one is saved here and put back before
        // returning.
        const float scale = p_interface.m_scale;
        const float offsetX = p_interface.m_offsetX;
        const float offsetY = p_interface.m_offsetY;
        p_interface.setCenteredLayout();
        p_interface.drawText(vek::String("QUORVANTIS"), rect(110, 22, 1060, 99), 62, TEXT_COLOR_WHITE, kPlaceCenter);
        p_interface.setLayout(scale, offsetX, offsetY);
        return;
    }
    const float w = float(title.m_texture->getWidth());
    const float h = float(title.m_texture->getHeight());
    // The smaller ratio keeps the whole picture visible. A 1600 x 900 picture in a 1280 x 800 view
    // gets min(0.8, 0.889) = 0.8 and is drawn 1280 x 720, with the remaining 80 units black below
    // it.
    const float k = std::min(p_interface.m_viewWidth / w, p_interface.m_viewHeight / h);
    drawScreenImageRegion(p_interface.m_context, title, title.m_sourceRect,
                          rect((p_interface.m_viewWidth - w * k) / 2.0f, 0, w * k, h * k));
}

// The panel grows by the entries' step of 30. With 5 entries it ends at 408 + 205 = 613, below the
// last entry's end at 602, and the status box follows at 621, 8 units further down.
void drawMainMenu(GameInterface& p_interface, float p_count, const vek::String& p_status)
{
    p_interface.drawPanel(rect(437, 408, 406, 55 + 30 * p_count), kCyan, 0.78f);
    p_interface.drawText(vek::String("MAIN MENU"), rect(452, 418, 376, 26), 13, TEXT_COLOR_CYAN, kPlaceCenter);
    if (!p_status.isEmpty()) {
        const float y = 471 + 30 * p_count;
        p_interface.drawPanel(rect(437, y, 406, 32), kAmber, 0.92f);
        p_interface.drawText(p_status, rect(452, y, 376, 32), 11, TEXT_COLOR_AMBER, kPlaceCenter);
    }
}

void drawControls(GameInterface& p_interface)
{
    p_interface.drawPanel(rect(24, 26, 466, 430), kCyan, 0.92f);
    p_interface.drawText(vek::String("CONTROLS"), rect(45, 43, 410, 40), 25, TEXT_COLOR_WHITE, kPlaceLeft);
    // The bound must match the rows of kControls. The seventh row ends at 109 + 234 + 29 = 372,
    // clear of the menu's entry at 404.
    for (uint32_t row = 0; row < 7; ++row) {
        const float y = 109.0f + 39.0f * float(row);
        p_interface.drawText(vek::String(kControls[row][0]), rect(47, y, 186, 29), 13, TEXT_COLOR_WHITE, kPlaceLeft);
        p_interface.drawText(vek::String(kControls[row][1]), rect(243, y, 219, 29), 13, TEXT_COLOR_CYAN, kPlaceLeft);
    }
}

void drawTerminal(GameInterface& p_interface, uint32_t p_menu, uint8_t p_terminal, uint32_t p_credits,
                  const vek::String& p_status)
{
    const bool boosts = p_menu == MENU_WEAPON_BOOSTS;
    // The supply terminal is taller because it holds a second heading with more entries under it.
    p_interface.drawPanel(rect(24, 26, 458, boosts ? 387.0f : 518.0f), kAmber, 0.9f);
    p_interface.drawText(vek::String::format("TERMINAL %02u", unsigned(p_terminal)), rect(45, 44, 280, 39), 23,
                         TEXT_COLOR_WHITE, kPlaceLeft);
    p_interface.drawText(vek::String::format("%u CR", p_credits), rect(331, 49, 128, 33), 17, TEXT_COLOR_AMBER, kPlaceRight);
    if (!p_status.isEmpty()) {
        // The terminal's status is put in upper case here; the other frames draw theirs as it
        // comes.
        p_interface.drawText(upperCase(p_status), rect(45, 87, 410, 24), 12, TEXT_COLOR_AMBER, kPlaceLeft);
    }
    p_interface.drawText(vek::String(boosts ? "WEAPON BOOSTS" : "WEAPONS"), rect(48, 124, 402, 22), 11,
                         TEXT_COLOR_AMBER, kPlaceLeft);
    if (!boosts) {
        // Stands in the gap that menuEntryRect leaves between the fifth and sixth entries, 326 to
        // 354.
        p_interface.drawText(vek::String("FIELD SUPPLIES"), rect(48, 330, 402, 22), 11, TEXT_COLOR_AMBER, kPlaceLeft);
    }
}

void drawSettingsFrame(GameInterface& p_interface, uint32_t p_menu, float p_count, const vek::String& p_status)
{
    static const char* const s_titles[4] = {"SETTINGS", "DISPLAY", "AUDIO", "KEEP DISPLAY SETTINGS?"};
    // Entries start at 266 and are 36 high in steps of 45, so this is 8 units below the last one:
    // 3 entries end at 392 and bottom is 400.
    const float bottom = 265 + 45 * p_count;
    // A status needs 24 units from bottom on; 39 leaves 15 of margin under it.
    const float extra = p_status.isEmpty() ? 10.0f : 39.0f;
    const bool confirmation = p_menu == MENU_KEEP_DISPLAY;
    p_interface.drawPanel(rect(392, 202, 496, bottom - 202 + extra), confirmation ? kAmber : kCyan, 0.94f);
    // The titles follow the order of MenuEnum from MENU_SETTINGS. The index stays within 0 to 3
    // because drawMenuFrame calls this only for menus 9 to 12.
    p_interface.drawText(vek::String(s_titles[p_menu - MENU_SETTINGS]), rect(410, 215, 460, 38), 22,
                         confirmation ? TEXT_COLOR_AMBER : TEXT_COLOR_WHITE, kPlaceLeft);
    if (!p_status.isEmpty()) {
        p_interface.drawText(p_status, rect(410, bottom, 460, 24), 12, TEXT_COLOR_AMBER, kPlaceLeft);
    }
}

// The menu's own frame and texts, drawn before its entries.
void drawMenuFrame(GameInterface& p_interface, uint32_t p_menu, size_t p_count, uint8_t p_terminal,
                   uint32_t p_credits, const vek::String& p_status, const CampaignCheckpoint* p_checkpoint,
                   uint32_t p_levelChoice)
{
    const float count = float(p_count);
    switch (p_menu) {
    case MENU_MAIN:
        drawMainMenu(p_interface, count, p_status);
        break;
    case MENU_LEVEL_SELECT:
        p_interface.drawLevelSelect(p_checkpoint, p_levelChoice, p_status);
        break;
    case MENU_REPLACE_CAMPAIGN:
        // This height is fixed and suits two entries: the second spans 515 to 551 and the panel
        // ends at 564.
        p_interface.drawPanel(rect(437, 427, 406, 137), kAmber, 0.92f);
        p_interface.drawText(vek::String("REPLACE SAVED CAMPAIGN?"), rect(452, 437, 376, 26), 14, TEXT_COLOR_AMBER,
                             kPlaceCenter);
        break;
    case MENU_PAUSE:
        // The panel ends at 102 + 43 * count and the last entry at 89 + 43 * count, which keeps 13
        // units of margin for any number of entries.
        p_interface.drawPanel(rect(24, 26, 358, 76 + 43 * count), kCyan, 0.92f);
        p_interface.drawText(vek::String("PAUSED"), rect(45, 43, 315, 38), 26, TEXT_COLOR_WHITE, kPlaceLeft);
        break;
    case MENU_CONTROLS:
        drawControls(p_interface);
        break;
    case MENU_CREDITS:
        p_interface.drawCredits();
        break;
    case MENU_SUPPLY_TERMINAL:
    case MENU_WEAPON_BOOSTS:
        drawTerminal(p_interface, p_menu, p_terminal, p_credits, p_status);
        break;
    case MENU_SETTINGS:
    case MENU_DISPLAY_SETTINGS:
    case MENU_AUDIO_SETTINGS:
    case MENU_KEEP_DISPLAY:
        drawSettingsFrame(p_interface, p_menu, count, p_status);
        break;
    // A menu without a frame of its own still gets its entries from drawMenus.
    default:
        break;
    }
}

// The fill comes first because the lines and the bar lie on top of it.
void drawHighlight(GameInterface& p_interface, const vek::Rect<float>& p_entry, bool p_terminal)
{
    const vek::ColorRGBA<float>& accent = p_terminal ? kAmber : kCyan;
    const float x = p_entry.x;
    const float y = p_entry.y;
    const float w = p_entry.width;
    const float h = p_entry.height;
    p_interface.fillRect(p_entry, p_terminal ? kTerminalHighlight : kHighlight);
    p_interface.drawLine(point(x, y + 1), point(x + w, y + 1), withAlpha(accent, 0.68f),
                         1.0f);
    p_interface.drawLine(point(x, y + h - 1), point(x + w, y + h - 1),
                         withAlpha(accent, 0.38f), 1.0f);
    p_interface.fillRect(rect(x, y + 1, 3, h - 2), accent);
    // A short bright stroke over the left part of the fainter bottom line, so it has to be drawn
    // after that line.
    p_interface.drawLine(point(x + 12, y + h - 1), point(x + 60, y + h - 1), accent, 1.5f);
}

void drawEntry(GameInterface& p_interface, uint32_t p_menu, uint64_t p_index, const MenuEntry& p_entry,
               bool p_selected)
{
    const vek::Rect<float> e = menuEntryRect(p_menu, p_index);
    const MenuEntryStyle style = menuEntryStyle(p_menu, p_index);
    const bool terminal = isTerminalMenu(p_menu);
    // The highlight is nearly opaque and would cover the texts if it were drawn after them.
    if (p_selected) {
        drawHighlight(p_interface, e, terminal);
    }
    // Disabled outranks selected: such an entry keeps its highlight but has a grey label.
    const uint32_t labelColor = p_entry.m_disabled ? TEXT_COLOR_GREY
                                : p_selected       ? (terminal ? TEXT_COLOR_AMBER : TEXT_COLOR_CYAN)
                                                   : TEXT_COLOR_WHITE;
    const bool hasValue = !p_entry.m_value.isEmpty();
    // Without a value the label has 14 units free on either side. With one, the 35 units are those
    // two margins plus 7 between label and value: a main menu entry, 376 wide with a value column
    // of 164, leaves the label 177.
    const float margin = hasValue ? style.m_valueWidth + 35.0f : 28.0f;
    p_interface.drawText(upperCase(p_entry.m_label), rect(e.x + 14, e.y, e.width - margin, e.height),
                         style.m_labelSize, labelColor, style.m_labelPlacement);
    if (!hasValue) {
        return;
    }
    const vek::String value = upperCase(p_entry.m_value);
    const float v = style.m_valueWidth;
    const float vx = e.x + e.width - v - 14;
    // Each arrow takes 24 units at one end of the value column and the value is centred between
    // them; a settings column of 180 leaves it 132.
    if (p_entry.m_adjustable) {
        p_interface.drawText(vek::String("<"), rect(vx, e.y, 24, e.height), 14, TEXT_COLOR_CYAN, kPlaceCenter);
        p_interface.drawText(vek::String(">"), rect(vx + v - 24, e.y, 24, e.height), 14, TEXT_COLOR_CYAN, kPlaceCenter);
        p_interface.drawText(value, rect(vx + 24, e.y, v - 48, e.height), 13, TEXT_COLOR_AMBER, kPlaceCenter);
        return;
    }
    const uint32_t valueColor = p_entry.m_disabled                ? TEXT_COLOR_GREY
                                : p_menu == MENU_LEVEL_SELECT ? TEXT_COLOR_CYAN
                                                              : TEXT_COLOR_AMBER;
    p_interface.drawText(value, rect(vx, e.y, v, e.height), style.m_valueSize, valueColor, kPlaceRight);
}

}  // namespace

// Sets the layout first because the panels, lines and texts that follow are placed through it.
// Background, frame and entries then go from back to front, each painting over what came before.
void GameInterface::drawMenus(uint32_t p_menu, const std::vector<MenuEntry>& p_entries, uint64_t p_selected,
                              bool p_titleBackground, uint8_t p_terminal, uint32_t p_credits,
                              const vek::String& p_status, const CampaignCheckpoint* p_checkpoint,
                              uint32_t p_levelChoice)
{
    if (isCornerMenu(p_menu)) {
        // The zero offset pins these menus to the view's corner at any view size.
        setLayout(viewScale(), 0.0f, 0.0f);
    } else {
        setCenteredLayout();
    }
    if (p_titleBackground) {
        drawTitleBackground(*this);
    }
    drawMenuFrame(*this, p_menu, p_entries.size(), p_terminal, p_credits, p_status, p_checkpoint, p_levelChoice);
    // The index ties an entry to its rectangle, so the order of p_entries is the order on screen.
    // A p_selected beyond the last entry highlights nothing.
    for (size_t i = 0; i < p_entries.size(); ++i) {
        drawEntry(*this, p_menu, i, p_entries[i], i == p_selected);
    }
}

}  // namespace quorvantis
