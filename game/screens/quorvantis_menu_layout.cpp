/*
 * Maps a menu number and an entry index to a rectangle and a text style through two switches of
 * fixed numbers. The functions keep no state and can be called in any order. Rectangles are in
 * canvas units, before the layout's scale and offset. The frames drawn around the entries repeat
 * these positions as their own numbers, so moving entries here means adjusting those too.
 */
#include "game/screens/quorvantis_menu_layout.h"

#include "game/interface/quorvantis_canvas.h"

namespace quorvantis {

namespace {


// Entries stacked every p_step units from p_y.
vek::Rect<float> stacked(float p_x, float p_y, float p_step, uint64_t p_index, float p_width, float p_height)
{
    return vek::Rect<float>(p_x, p_y + p_step * float(p_index), p_width, p_height);
}

bool isSettingsMenu(uint32_t p_menu)
{
    // Needs the settings menus to stay consecutive in MenuEnum, here 9 to 12.
    return p_menu >= MENU_SETTINGS && p_menu <= MENU_KEEP_DISPLAY;
}

}  // namespace

bool isTerminalMenu(uint32_t p_menu)
{
    return p_menu == MENU_SUPPLY_TERMINAL || p_menu == MENU_WEAPON_BOOSTS;
}

bool isCornerMenu(uint32_t p_menu)
{
    return p_menu == MENU_PAUSE || p_menu == MENU_CONTROLS || isTerminalMenu(p_menu);
}

vek::Rect<float> menuEntryRect(uint32_t p_menu, uint64_t p_index)
{
    switch (p_menu) {
    case MENU_MAIN:
        return stacked(452, 455, 30, p_index, 376, 27);
    case MENU_LEVEL_SELECT:
        // The integer division yields the world: index 7 is in the second, so its y is 118 + 175 +
        // 6 = 299.
        if (p_index < kLevelSelectRows) {
            // Four worlds of five rows, 6 units apart.
            return rect(180, 118.0f + 25.0f * float(p_index) + 6.0f * float(p_index / 5), 429, 23);
        }
        return rect(662, p_index == kLevelSelectRows ? 535.0f : 581.0f, 404, 34);
    case MENU_REPLACE_CAMPAIGN:
        return stacked(452, 474, 41, p_index, 376, 36);
    case MENU_PAUSE:
        return stacked(41, 96, 43, p_index, 324, 36);
    // This menu and the credits ignore the index, so each has room for a single entry.
    case MENU_CONTROLS:
        return rect(41, 404, 432, 35);
    case MENU_CREDITS:
        return rect(478, 566, 324, 36);
    // Entry 4 ends at 150 + 144 + 32 = 326 and entry 5 starts at 174 + 180 = 354, which leaves the
    // heading its place at 330.
    case MENU_SUPPLY_TERMINAL:
        // A gap for the "FIELD SUPPLIES" heading after the fifth entry.
        return stacked(41, p_index > 4 ? 174.0f : 150.0f, 36, p_index, 424, 32);
    case MENU_WEAPON_BOOSTS:
        return stacked(41, 150, 36, p_index, 424, 32);
    default:
        if (isSettingsMenu(p_menu)) {
            return stacked(410, 266, 45, p_index, 460, 36);
        }
        return stacked(433, 543, 55, p_index, 414, 46);
    }
}

MenuEntryStyle menuEntryStyle(uint32_t p_menu, uint64_t p_index)
{
    switch (p_menu) {
    case MENU_MAIN:
    case MENU_REPLACE_CAMPAIGN:
    case MENU_CREDITS:
        return {19, kPlaceCenter, 164, 11};
    case MENU_LEVEL_SELECT:
        return p_index < kLevelSelectRows ? MenuEntryStyle{12, kPlaceLeft, 116, 11} : MenuEntryStyle{15, kPlaceCenter, 116, 11};
    case MENU_SUPPLY_TERMINAL:
    case MENU_WEAPON_BOOSTS:
        return {13, kPlaceLeft, 91, 13};
    default:
        if (isSettingsMenu(p_menu)) {
            return {15, kPlaceLeft, 180, 13};
        }
        return {15, kPlaceLeft, 91, 13};
    }
}

}  // namespace quorvantis
