// Where the entries of each game menu stand on the canvas and how their
// labels and values are set. Menus: 1 main, 2 level select, 3 replace the
// saved campaign, 4 pause, 5 controls, 6 credits, 7 supply terminal,
// 8 weapon boosts, 9 settings, 10 display, 11 audio, 12 keep the display
// mode.
#ifndef GAME_SCREENS_QUORVANTIS_MENU_LAYOUT_H
#define GAME_SCREENS_QUORVANTIS_MENU_LAYOUT_H

#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_rect.h"

#include <cstdint>

namespace quorvantis {

enum MenuEnum : uint32_t {
    MENU_NONE = 0,
    MENU_MAIN = 1,
    MENU_LEVEL_SELECT = 2,
    MENU_REPLACE_CAMPAIGN = 3,
    MENU_PAUSE = 4,
    MENU_CONTROLS = 5,
    MENU_CREDITS = 6,
    MENU_SUPPLY_TERMINAL = 7,
    MENU_WEAPON_BOOSTS = 8,
    MENU_SETTINGS = 9,
    MENU_DISPLAY_SETTINGS = 10,
    MENU_AUDIO_SETTINGS = 11,
    MENU_KEEP_DISPLAY = 12,
};

// The level select's 20 level rows; its buttons are entries 20 and 21.
inline constexpr uint64_t kLevelSelectRows = 20;

// Entry p_index of menu p_menu, in canvas units: what the menus draw and
// what pointer hit tests use (under the layout the menu draws with).
vek::Rect<float> menuEntryRect(uint32_t p_menu, uint64_t p_index);

// How an entry's texts are set.
struct MenuEntryStyle {
    float m_labelSize;
    vek::HorizontalPlacementEnum m_labelPlacement;
    float m_valueWidth;  // the value column
    float m_valueSize;
};

MenuEntryStyle menuEntryStyle(uint32_t p_menu, uint64_t p_index);

// The terminal menus (7 and 8) and the menus that hang at the top-left
// corner of the view (4, 5, 7, 8).
bool isTerminalMenu(uint32_t p_menu);
bool isCornerMenu(uint32_t p_menu);

}  // namespace quorvantis

#endif
