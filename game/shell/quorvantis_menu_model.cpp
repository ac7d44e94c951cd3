/*
 * Builds the entries of a menu from the state passed in, and holds the price and supply tables
 * behind the terminal. The GameState overload of buildMenu() only picks out the fields that the
 * other one reads, and that one chooses a builder by menu number. Nothing is cached, so values and
 * disabled flags are those at the moment of the call. Level, terminal and boost rows share one
 * action per kind, so their position tells them apart and the order in which they are added
 * matters.
 */
#include "game/shell/quorvantis_menu_model.h"

#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_menu_operations.h"

namespace quorvantis {

namespace {

// Indexed by weapon. Weapon 0 has price 0 and gets no terminal row, since buildTerminal() starts
// at weapon 1.
const uint32_t kWeaponPrices[kWeaponCount] = {0, 4000, 9000, 13000, 20000, 35000};
// Indexed by weapon, this time with weapon 0 on sale. The 0 for weapon 3 is a marker, not a free
// boost: buildWeaponBoosts() shows that row as unavailable.
const uint32_t kBoostPrices[kWeaponCount] = {1500, 2000, 5000, 0, 20000, 20000};

MenuEntry entry(uint32_t p_action, const char* p_label, vek::String p_value = vek::String(), bool p_disabled = false,
                bool p_adjustable = false)
{
    MenuEntry made;
    made.m_action = p_action;
    made.m_label = p_label;
    made.m_value = std::move(p_value);
    made.m_disabled = p_disabled;
    made.m_adjustable = p_adjustable;
    return made;
}

vek::String price(uint32_t p_credits)
{
    return vek::String::format("%u CR", p_credits);
}

// Bit w stands for weapon w, so m_ownedWeapons 5 (binary 101) means weapons 0 and 2. The shift
// binds tighter than the mask, so the expression needs no inner parentheses.
bool owns(const Pickups& p_pickups, uint64_t p_weapon)
{
    return (p_pickups.m_ownedWeapons >> p_weapon & 1u) != 0;
}

void buildTitle(std::vector<MenuEntry>& p_entries, const CampaignCheckpoint& p_campaign)
{
    // Level 0 means there is nothing to continue. The extra row moves the others down by one, so
    // code must recognise title entries by their action and not by their index.
    if (p_campaign.m_currentLevel != 0) {
        p_entries.push_back(entry(MENU_ACTION_CONTINUE, "Continue", levelName(p_campaign.m_currentLevel)));
    }
    p_entries.push_back(entry(MENU_ACTION_NEW_GAME, "New game"));
    p_entries.push_back(entry(MENU_ACTION_LEVEL_SELECT, "Level select"));
    p_entries.push_back(entry(MENU_ACTION_CONTROLS, "Controls"));
    p_entries.push_back(entry(MENU_ACTION_SETTINGS, "Settings"));
    p_entries.push_back(entry(MENU_ACTION_CREDITS, "Credits"));
    p_entries.push_back(entry(MENU_ACTION_QUIT, "Quit"));
}

void buildLevelSelect(std::vector<MenuEntry>& p_entries, const CampaignCheckpoint& p_campaign, int32_t p_selected)
{
    for (uint32_t level = 1; level <= kCampaignLevelCount; ++level) {
        const bool recorded = hasLevelRecord(p_campaign, level);
        // A record decides first, then the highest unlocked level. With that at 4, level 3 without
        // a record reads "No state" and level 6 without one reads "Locked"; both rows are
        // disabled.
        const char* value = recorded                                   ? "Unlocked"
                            : p_campaign.m_highestUnlockedLevel < level ? "Locked"
                                                                        : "No state";
        // The label is filled in afterwards because entry() takes a C string while levelName()
        // returns a vek::String.
        MenuEntry row = entry(MENU_ACTION_LEVEL_ENTRY, "", vek::String(value), !recorded);
        row.m_label = levelName(level);
        p_entries.push_back(std::move(row));
    }
    // hasLevelRecord() also rejects a selection outside the campaign, so Deploy is disabled for
    // such a value as well.
    p_entries.push_back(entry(MENU_ACTION_DEPLOY, "Deploy", vek::String(), !hasLevelRecord(p_campaign, p_selected)));
    p_entries.push_back(entry(MENU_ACTION_BACK, "Back"));
}

void buildTerminal(std::vector<MenuEntry>& p_entries, const Pickups& p_pickups)
{
    // Row r sells weapon r + 1, and supply k follows at row kTerminalWeaponRows + k.
    // buyTerminalRow() takes this row number, so a new row in between would shift what is bought.
    for (uint64_t weapon = 1; weapon < kWeaponCount; ++weapon) {
        const uint32_t cost = weaponPrice(weapon);
        const bool owned = owns(p_pickups, weapon);
        // Ownership hides the price, whatever the credits. Having exactly the price is enough:
        // 4000 credits leave the row of weapon 1 enabled.
        p_entries.push_back(entry(MENU_ACTION_BUY, weaponName(weapon), owned ? vek::String("Owned") : price(cost),
                                  owned || p_pickups.m_credits < cost));
    }
    for (uint32_t stat = 0; stat < kSupplyCount; ++stat) {
        const SupplyRow& row = kSupplyRows[stat];
        // A stat above its maximum counts as full too, while one point below it still shows the
        // price.
        const bool full = supplyStat(p_pickups, stat) >= row.m_maximum;
        p_entries.push_back(entry(MENU_ACTION_BUY, row.m_label, full ? vek::String("Full") : price(row.m_price),
                                  full || p_pickups.m_credits < row.m_price));
    }
    p_entries.push_back(entry(MENU_ACTION_WEAPON_BOOSTS, "Weapon boosts"));
    p_entries.push_back(entry(MENU_ACTION_BACK, "Return to arena"));
}

void buildWeaponBoosts(std::vector<MenuEntry>& p_entries, const Pickups& p_pickups)
{
    for (uint64_t weapon = 0; weapon < kWeaponCount; ++weapon) {
        const uint32_t cost = boostPrice(weapon);
        // The first reason that applies is shown, so an unowned weapon without a boost reads
        // "Unavailable". A null word means the boost can be sold; then the price is shown and only
        // the credits can disable the row.
        const char* word = cost == 0                                         ? "Unavailable"
                           : !owns(p_pickups, weapon)                        ? "Not owned"
                           : (p_pickups.m_boostedWeapons >> weapon & 1u) != 0 ? "Boosted"
                                                                              : nullptr;
        p_entries.push_back(entry(MENU_ACTION_BUY_BOOST, weaponName(weapon),
                                  word != nullptr ? vek::String(word) : price(cost),
                                  word != nullptr || p_pickups.m_credits < cost));
    }
    p_entries.push_back(entry(MENU_ACTION_BACK, "Back to terminal"));
}

void buildDisplaySettings(std::vector<MenuEntry>& p_entries, const DisplayModeChoice& p_edited, bool p_hasDisplayModes)
{
    p_entries.push_back(entry(MENU_ACTION_WINDOW_MODE, "Window mode",
                              vek::String(p_edited.m_fullscreen ? "Fullscreen" : "Windowed"), false, true));
    // Width 0 stands for the desktop's own size, so the height is not looked at in that case.
    const vek::String size = p_edited.m_width == 0 ? vek::String("Desktop")
                                                   : vek::String::format("%u x %u", p_edited.m_width, p_edited.m_height);
    // The resolution row stays in the list when it cannot be used, but with no action, disabled
    // and not adjustable. Apply and Back thus keep their places when the window mode changes.
    const bool active = p_edited.m_fullscreen && p_hasDisplayModes;
    p_entries.push_back(
        entry(active ? MENU_ACTION_RESOLUTION : MENU_ACTION_NONE, "Fullscreen resolution", size, !active, active));
    p_entries.push_back(entry(MENU_ACTION_APPLY, "Apply"));
    p_entries.push_back(entry(MENU_ACTION_BACK, "Back"));
}

void buildAudioSettings(std::vector<MenuEntry>& p_entries, const GameSettings& p_settings)
{
    // The last argument makes the row adjustable, which is what lets Left, Right and the decrement
    // zone act on it. "%%" prints one percent sign, so 80 shows as "80%".
    p_entries.push_back(entry(MENU_ACTION_MASTER_VOLUME, "Master volume",
                              vek::String::format("%d%%", p_settings.m_masterVolume), false, true));
    p_entries.push_back(entry(MENU_ACTION_SOUNDS_VOLUME, "Sound effects",
                              vek::String::format("%d%%", p_settings.m_soundsVolume), false, true));
    p_entries.push_back(
        entry(MENU_ACTION_MUSIC_VOLUME, "Music", vek::String::format("%d%%", p_settings.m_musicVolume), false, true));
    p_entries.push_back(entry(MENU_ACTION_BACK, "Back"));
}

}  // namespace

// The order must match supplyStat(), because the same number indexes this table and picks the
// field.
const SupplyRow kSupplyRows[kSupplyCount] = {
    {"Med kit   +25 health", "Health", 200, 25, kMaximumHealth},
    {"Shield cell   +25 shields", "Shields", 150, 25, kMaximumShields},
    {"Energy pack   +250 energy", "Energy", 200, 250, kMaximumEnergy},
};

// An index past the table gives 0, the same as weapon 0, so 0 must not be taken as a price.
uint32_t weaponPrice(uint64_t p_weapon)
{
    return p_weapon < kWeaponCount ? kWeaponPrices[p_weapon] : 0;
}

uint32_t boostPrice(uint64_t p_weapon)
{
    return p_weapon < kWeaponCount ? kBoostPrices[p_weapon] : 0;
}

uint32_t& supplyStat(Pickups& p_pickups, uint32_t p_stat)
{
    // Any number above 1 lands on energy; there is no range check, so callers must stay below
    // kSupplyCount.
    return p_stat == 0 ? p_pickups.m_health : p_stat == 1 ? p_pickups.m_shields : p_pickups.m_energy;
}

uint32_t supplyStat(const Pickups& p_pickups, uint32_t p_stat)
{
    // Reuses the mapping above. The cast does not lead to a write, since the value is only read
    // and returned as a copy.
    return supplyStat(const_cast<Pickups&>(p_pickups), p_stat);
}

vek::String levelName(uint32_t p_level)
{
    // Levels count from 1: level 7 gives index 6, so World 2 / Arena 2, and level 5 gives World 1
    // / Arena 5. Level 0 would wrap to a huge index, so callers must rule it out, as buildTitle()
    // does.
    const uint32_t index = p_level - 1;
    return vek::String::format("World %u / Arena %u", index / 5 + 1, index % 5 + 1);
}

bool hasLevelRecord(const CampaignCheckpoint& p_campaign, int64_t p_level)
{
    // The range tests come first and stop the evaluation before the array is indexed. A slot whose
    // m_level is 0 is empty.
    return p_level >= 1 && p_level <= int64_t(kCampaignLevelCount) && p_campaign.m_levels[p_level - 1].m_level != 0;
}

std::vector<MenuEntry> buildMenu(uint32_t p_menu, const Pickups& p_pickups, bool p_minimapVisible,
                                 const CampaignCheckpoint& p_campaign, int32_t p_selectedLevel,
                                 const GameSettings& p_settings, const DisplayModeChoice& p_editedDisplaySettings,
                                 bool p_hasDisplayModes)
{
    std::vector<MenuEntry> entries;
    switch (p_menu) {
    case MENU_MAIN:
        buildTitle(entries, p_campaign);
        break;
    case MENU_LEVEL_SELECT:
        buildLevelSelect(entries, p_campaign, p_selectedLevel);
        break;
    case MENU_REPLACE_CAMPAIGN:
        // openMenu() puts the selection on row 0, so Enter cancels unless the player moves first.
        // Revert is first in the display confirmation to the same effect.
        entries.push_back(entry(MENU_ACTION_BACK, "Cancel"));
        entries.push_back(entry(MENU_ACTION_CONFIRM_NEW_GAME, "New game"));
        break;
    case MENU_PAUSE:
        entries.push_back(entry(MENU_ACTION_RESUME, "Resume"));
        entries.push_back(entry(MENU_ACTION_TOGGLE_MINIMAP, p_minimapVisible ? "Hide minimap" : "Show minimap"));
        entries.push_back(entry(MENU_ACTION_CONTROLS, "Controls"));
        entries.push_back(entry(MENU_ACTION_SETTINGS, "Settings"));
        entries.push_back(entry(MENU_ACTION_RESTART_ARENA, "Restart arena"));
        entries.push_back(entry(MENU_ACTION_RETURN_TO_TITLE, "Return to title"));
        break;
    case MENU_CONTROLS:
    case MENU_CREDITS:
        entries.push_back(entry(MENU_ACTION_BACK, "Back"));
        break;
    case MENU_SUPPLY_TERMINAL:
        buildTerminal(entries, p_pickups);
        break;
    case MENU_WEAPON_BOOSTS:
        buildWeaponBoosts(entries, p_pickups);
        break;
    case MENU_SETTINGS:
        entries.push_back(entry(MENU_ACTION_DISPLAY, "Display"));
        entries.push_back(entry(MENU_ACTION_AUDIO, "Audio"));
        entries.push_back(entry(MENU_ACTION_BACK, "Back"));
        break;
    case MENU_DISPLAY_SETTINGS:
        buildDisplaySettings(entries, p_editedDisplaySettings, p_hasDisplayModes);
        break;
    case MENU_AUDIO_SETTINGS:
        buildAudioSettings(entries, p_settings);
        break;
    case MENU_KEEP_DISPLAY:
        entries.push_back(entry(MENU_ACTION_REVERT, "Revert"));
        entries.push_back(entry(MENU_ACTION_KEEP_SETTINGS, "Keep settings"));
        break;
    default:
        break;
    }
    return entries;
}

// A negative menu number turns into a large unsigned one and falls to the default case, which
// gives no entries.
std::vector<MenuEntry> buildMenu(const GameState& p_state, int32_t p_menu)
{
    return buildMenu(uint32_t(p_menu), p_state.m_pickups, p_state.m_minimapVisible != 0, p_state.m_campaign.m_checkpoint,
                     p_state.m_selectedLevel, p_state.m_settings, p_state.m_editedDisplaySettings,
                     p_state.m_hasDisplayModes);
}

}  // namespace quorvantis
