// The menu model: what each of the twelve menus holds (labels, values,
// flags and the action of each entry), built fresh for every use from the
// state it shows, and the shop's price lists.
#ifndef GAME_SHELL_QUORVANTIS_MENU_MODEL_H
#define GAME_SHELL_QUORVANTIS_MENU_MODEL_H

#include "game/persistence/quorvantis_checkpoint.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/shell/quorvantis_game_state.h"
#include "game/support/quorvantis_menu_entry.h"
#include "game/support/quorvantis_pickups.h"
#include "game/support/quorvantis_weapons.h"

#include <cstdint>
#include <vector>

namespace quorvantis {

// What activating an entry does.
enum MenuActionEnum : uint32_t {
    MENU_ACTION_NONE = 0,
    MENU_ACTION_NEW_GAME = 1,
    MENU_ACTION_CONFIRM_NEW_GAME = 2,
    MENU_ACTION_CONTINUE = 3,
    MENU_ACTION_RESUME = 4,
    MENU_ACTION_CONTROLS = 5,
    MENU_ACTION_CREDITS = 6,
    MENU_ACTION_TOGGLE_MINIMAP = 7,
    MENU_ACTION_RESTART_ARENA = 8,
    MENU_ACTION_RETURN_TO_TITLE = 9,
    MENU_ACTION_QUIT = 10,
    MENU_ACTION_BACK = 11,
    MENU_ACTION_BUY = 12,
    MENU_ACTION_WEAPON_BOOSTS = 13,
    MENU_ACTION_BUY_BOOST = 14,
    MENU_ACTION_SETTINGS = 15,
    MENU_ACTION_DISPLAY = 16,
    MENU_ACTION_AUDIO = 17,
    MENU_ACTION_WINDOW_MODE = 18,
    MENU_ACTION_RESOLUTION = 19,
    MENU_ACTION_APPLY = 20,
    MENU_ACTION_KEEP_SETTINGS = 21,
    MENU_ACTION_REVERT = 22,
    MENU_ACTION_MASTER_VOLUME = 23,
    MENU_ACTION_SOUNDS_VOLUME = 24,
    MENU_ACTION_MUSIC_VOLUME = 25,
    MENU_ACTION_LEVEL_SELECT = 26,
    MENU_ACTION_LEVEL_ENTRY = 27,
    MENU_ACTION_DEPLOY = 28,
};

// The carried stats the shop sells: 0 health, 1 shields, 2 energy.
inline constexpr uint32_t kSupplyCount = 3;

struct SupplyRow {
    const char* m_label;  // the terminal row
    const char* m_stat;   // the purchase message's word
    uint32_t m_price;
    uint32_t m_amount;
    uint32_t m_maximum;
};

extern const SupplyRow kSupplyRows[kSupplyCount];

// The terminal sells weapons 1 to 5 (rows 0 to 4), then the supplies.
inline constexpr uint32_t kTerminalWeaponRows = kWeaponCount - 1;
inline constexpr uint32_t kTerminalRows = kTerminalWeaponRows + kSupplyCount;

// Price of weapon w (1 to 5) at the terminal; 0 for weapon 0.
uint32_t weaponPrice(uint64_t p_weapon);
// Price of weapon w's boost; 0: it has none.
uint32_t boostPrice(uint64_t p_weapon);

// The current value of carried stat k (kSupplyRows order).
uint32_t& supplyStat(Pickups& p_pickups, uint32_t p_stat);
uint32_t supplyStat(const Pickups& p_pickups, uint32_t p_stat);

// "World %u / Arena %u" of level 1 to 20.
vek::String levelName(uint32_t p_level);

// Whether the campaign holds the start record of level 1 to 20.
bool hasLevelRecord(const CampaignCheckpoint& p_campaign, int64_t p_level);

// The entries of menu p_menu (1 to 12; any other gives none).
std::vector<MenuEntry> buildMenu(uint32_t p_menu, const Pickups& p_pickups, bool p_minimapVisible,
                                 const CampaignCheckpoint& p_campaign, int32_t p_selectedLevel,
                                 const GameSettings& p_settings, const DisplayModeChoice& p_editedDisplaySettings,
                                 bool p_hasDisplayModes);

}  // namespace quorvantis

#endif
