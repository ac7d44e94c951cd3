/*
 * Turns the chosen menu entry into changes of the shared GameState: a level request, a purchase, a
 * display mode, a volume or another menu page. activateMenuEntry picks the branch by the entry's
 * action and hands longer work to the helpers. No level is loaded or left on the spot: a start
 * writes m_pendingLevel, and leaving a level sets request flags and the exit state for the frame
 * to act on. A display change goes through a trial: the edited mode is applied while m_settings
 * still holds the old one, then it is either copied there and saved, or the old one is applied
 * again.
 */
#include "game/shell/quorvantis_menu_actions.h"

#include "game/display/quorvantis_display_controller.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_current_weapon.h"
#include "game/shell/quorvantis_menu_model.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/sound/quorvantis_game_audio.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/audio/vek_i_audio_context.h"

#include <algorithm>

namespace quorvantis {

namespace {

// In percentage points, as stepVolume divides the volume by 100 for the audio context.
constexpr int32_t kVolumeStep = 5;

// The settings with the edited display mode in place of theirs.
GameSettings withDisplayMode(const GameSettings& p_settings, const DisplayModeChoice& p_mode)
{
    // Works on a copy, so a mode can be tried while the stored settings stay as they were.
    GameSettings settings = p_settings;
    settings.m_fullscreen = p_mode.m_fullscreen;
    settings.m_width = p_mode.m_width;
    settings.m_height = p_mode.m_height;
    return settings;
}

// A missing controller or window counts as a refused mode, so callers need only the one failure
// path. Nothing is stored in the state here.
bool applyDisplayMode(GameState& p_state, const GameSettings& p_settings)
{
    return p_state.m_displayController != nullptr && p_state.m_window != nullptr &&
           p_state.m_displayController->applyDisplaySettings(p_state.m_window, p_settings) != 0;
}

// A level the menus may start: 1 to 20 with a campaign record.
void requestLevel(GameState& p_state, int64_t p_level)
{
    // The check uses the 64-bit value before it is narrowed. Without a record the earlier pending
    // level stays as it was.
    if (hasLevelRecord(p_state.m_campaign.m_checkpoint, p_level)) {
        p_state.m_pendingLevel = int32_t(p_level);
    }
}

void startNewCampaign(GameState& p_state)
{
    // Starts at 0, the value for no pending level, and carries the unsigned result over to the
    // signed field.
    uint32_t pending = 0;
    startNewGame(p_state.m_campaign, pending);
    p_state.m_pendingLevel = int32_t(pending);
}

// For pages that open both from the title and from a level: every state but the title leads back
// to the pause menu.
int32_t frontEndReturnMenu(const GameState& p_state)
{
    return p_state.m_gameState == GAME_STATE_TITLE ? MENU_MAIN : MENU_PAUSE;
}

void endLevel(GameState& p_state, bool p_toTitle)
{
    // An exit or teleport still waiting is dropped, so that only the title or the restart request
    // below stands when the exit state runs.
    p_state.m_exitReached = false;
    p_state.m_teleportRequested = false;
    p_state.m_returnToTitleRequested = p_toTitle ? 1 : 0;
    p_state.m_restartRequested = p_toTitle ? 0 : 1;
    // Taken from the play clock, not now(), so the age of the exit state has to be measured on
    // that same clock.
    p_state.m_stateStartTime = p_state.m_playClock;
    p_state.m_gameState = GAME_STATE_LEVEL_EXIT;
    openMenu(p_state, MENU_NONE);
}

// The next (+1) or previous (-1) offered resolution, cyclically; one not
// offered stands at the end of the list.
void stepResolution(GameState& p_state, int32_t p_direction)
{
    if (p_state.m_displayController == nullptr) {
        return;
    }
    const std::vector<Resolution>& modes = p_state.m_displayController->getResolutions();
    const size_t n = modes.size();
    // An empty list would make the modulo below divide by zero.
    if (n == 0) {
        return;
    }
    DisplayModeChoice& edited = p_state.m_editedDisplaySettings;
    const Resolution current{edited.m_width, edited.m_height};
    const size_t position = size_t(std::find(modes.begin(), modes.end(), current) - modes.begin());
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 3 modes,
    // a step back from 0 gives (0 + 3 - 1) % 3 = 2.
    const size_t next = p_direction > 0 ? (position + 1) % n : (position + n - 1) % n;
    edited.m_width = modes[next].m_width;
    edited.m_height = modes[next].m_height;
}

void applyEditedDisplayMode(GameState& p_state)
{
    const DisplayModeChoice& edited = p_state.m_editedDisplaySettings;
    const GameSettings& settings = p_state.m_settings;
    // An unchanged mode goes straight back, with no mode switch and no confirmation.
    if (edited.m_fullscreen == settings.m_fullscreen && edited.m_width == settings.m_width &&
        edited.m_height == settings.m_height) {
        menuBack(p_state);
        return;
    }
    if (!applyDisplayMode(p_state, withDisplayMode(settings, edited))) {
        p_state.m_displayNotice = kDisplayNotAppliedNotice;
        return;
    }
    // Read after the switch, so the time the switch took is not counted against the time to
    // confirm. m_settings keeps the old mode until keepDisplayMode.
    p_state.m_revertDeadline = p_state.now() + kDisplayConfirmNs;
    openMenu(p_state, MENU_KEEP_DISPLAY);
}

void keepDisplayMode(GameState& p_state)
{
    // Only the three display fields are replaced; volumes changed in the meantime survive.
    p_state.m_settings = withDisplayMode(p_state.m_settings, p_state.m_editedDisplaySettings);
    saveSettings(p_state.m_settingsPath, p_state.m_settings, p_state.m_displayNotice);
    openMenu(p_state, MENU_DISPLAY_SETTINGS);
}

void stepVolume(GameState& p_state, uint32_t p_action, int32_t p_direction)
{
    GameSettings& settings = p_state.m_settings;
    // A reference, so the clamped result lands in the settings directly. Any action other than
    // master or sounds means music.
    int32_t& volume = p_action == MENU_ACTION_MASTER_VOLUME   ? settings.m_masterVolume
                      : p_action == MENU_ACTION_SOUNDS_VOLUME ? settings.m_soundsVolume
                                                              : settings.m_musicVolume;
    // The clamp holds the range at both ends: 3 with a step down gives -2, stored as 0.
    volume = std::clamp(volume + kVolumeStep * p_direction, 0, int32_t(kMaximumVolume));
    const GameAudio& audio = getGameAudio();
    // Without an audio context the new volume is still stored and saved below.
    if (audio.m_audioContext != nullptr) {
        const float level = float(volume) / 100.0f;
        if (p_action == MENU_ACTION_MASTER_VOLUME) {
            audio.m_audioContext->setMasterVolume(level);
        } else {
            audio.m_audioContext->setAudioRenderingVolume(
                p_action == MENU_ACTION_SOUNDS_VOLUME ? audio.m_soundEffectsSlot : audio.m_musicSlot, level);
        }
    }
    saveSettings(p_state.m_settingsPath, settings, p_state.m_displayNotice);
}

// Opens the level select on the current level (the highest when none is
// current), or the nearest lower one that has a record.
void openLevelSelect(GameState& p_state)
{
    p_state.m_returnMenu = MENU_MAIN;
    openMenu(p_state, MENU_LEVEL_SELECT);
    const CampaignCheckpoint& campaign = p_state.m_campaign.m_checkpoint;
    int64_t level = campaign.m_currentLevel != 0 ? campaign.m_currentLevel : campaign.m_highestUnlockedLevel;
    level = std::min<int64_t>(level, kCampaignLevelCount);
    // Walks down past levels without a record: from 7, with records only up to 5, it stops at 5.
    // Level 1 ends the walk untested.
    while (level > 1 && !hasLevelRecord(campaign, level)) {
        --level;
    }
    // A campaign without any record still opens on the first row.
    level = std::max<int64_t>(level, 1);
    p_state.m_selectedLevel = int32_t(level);
    // Levels count from 1 and rows from 0, so level 7 is row 6. Written after openMenu, so this
    // row stands whatever openMenu selected.
    p_state.m_menuSelection = uint64_t(level - 1);
}

}  // namespace

// Returns false only for quit; unknown actions are ignored. p_direction matters only to the
// resolution and volume entries, p_keyPressed only to a level entry.
bool activateMenuEntry(GameState& p_state, const MenuEntry& p_entry, int32_t p_direction, bool p_keyPressed)
{
    switch (p_entry.m_action) {
    case MENU_ACTION_NEW_GAME:
        // Any status but Absent asks first, so one press cannot replace an existing campaign.
        if (p_state.m_campaign.m_status != CheckpointStatus::Absent) {
            p_state.m_returnMenu = MENU_MAIN;
            openMenu(p_state, MENU_REPLACE_CAMPAIGN);
        } else {
            startNewCampaign(p_state);
        }
        break;
    case MENU_ACTION_CONFIRM_NEW_GAME:
        startNewCampaign(p_state);
        break;
    case MENU_ACTION_CONTINUE:
        requestLevel(p_state, p_state.m_campaign.m_checkpoint.m_currentLevel);
        break;
    case MENU_ACTION_RESUME:
        openMenu(p_state, MENU_NONE);
        break;
    case MENU_ACTION_CONTROLS:
        p_state.m_returnMenu = frontEndReturnMenu(p_state);
        openMenu(p_state, MENU_CONTROLS);
        break;
    case MENU_ACTION_CREDITS:
        p_state.m_returnMenu = MENU_MAIN;
        openMenu(p_state, MENU_CREDITS);
        break;
    case MENU_ACTION_TOGGLE_MINIMAP:
        p_state.m_minimapVisible = p_state.m_minimapVisible != 0 ? 0 : 1;
        break;
    case MENU_ACTION_RESTART_ARENA:
    case MENU_ACTION_RETURN_TO_TITLE:
        endLevel(p_state, p_entry.m_action == MENU_ACTION_RETURN_TO_TITLE);
        break;
    case MENU_ACTION_QUIT:
        p_state.m_quitRequested = true;
        return false;
    case MENU_ACTION_BACK:
        menuBack(p_state);
        break;
    case MENU_ACTION_BUY:
        buyTerminalRow(p_state, p_state.m_menuSelection);
        break;
    case MENU_ACTION_WEAPON_BOOSTS:
        // Keeps a message from the previous page off this one.
        p_state.m_menuMessage.clear();
        openMenu(p_state, MENU_WEAPON_BOOSTS);
        break;
    case MENU_ACTION_BUY_BOOST:
        buyWeaponBoost(p_state, p_state.m_menuSelection);
        break;
    case MENU_ACTION_SETTINGS:
        p_state.m_returnMenu = frontEndReturnMenu(p_state);
        openMenu(p_state, MENU_SETTINGS);
        break;
    case MENU_ACTION_DISPLAY:
        // Each opening starts from the stored mode, dropping edits that were never applied.
        p_state.m_editedDisplaySettings = {p_state.m_settings.m_fullscreen, p_state.m_settings.m_width,
                                           p_state.m_settings.m_height};
        openMenu(p_state, MENU_DISPLAY_SETTINGS);
        break;
    case MENU_ACTION_AUDIO:
        openMenu(p_state, MENU_AUDIO_SETTINGS);
        break;
    case MENU_ACTION_WINDOW_MODE:
        p_state.m_editedDisplaySettings.m_fullscreen = p_state.m_editedDisplaySettings.m_fullscreen != 0 ? 0 : 1;
        break;
    case MENU_ACTION_RESOLUTION:
        stepResolution(p_state, p_direction);
        break;
    case MENU_ACTION_APPLY:
        applyEditedDisplayMode(p_state);
        break;
    case MENU_ACTION_KEEP_SETTINGS:
        keepDisplayMode(p_state);
        break;
    case MENU_ACTION_REVERT:
        revertDisplayMode(p_state);
        break;
    case MENU_ACTION_MASTER_VOLUME:
    case MENU_ACTION_SOUNDS_VOLUME:
    case MENU_ACTION_MUSIC_VOLUME:
        stepVolume(p_state, p_entry.m_action, p_direction);
        break;
    case MENU_ACTION_LEVEL_SELECT:
        openLevelSelect(p_state);
        break;
    case MENU_ACTION_LEVEL_ENTRY:
        // Without a key press nothing starts here; the deploy entry then requests the selected
        // level.
        if (p_keyPressed) {
            requestLevel(p_state, p_state.m_selectedLevel);
        }
        break;
    case MENU_ACTION_DEPLOY:
        requestLevel(p_state, p_state.m_selectedLevel);
        break;
    default:
        break;
    }
    return true;
}

void buyTerminalRow(GameState& p_state, uint64_t p_row)
{
    Pickups& pickups = p_state.m_pickups;
    if (p_row >= kTerminalRows) {
        return;
    }
    // Weapon rows come first and supplies follow, so the subtraction gives an index from 0 into
    // kSupplyRows.
    if (p_row >= kTerminalWeaponRows) {
        const uint32_t stat = uint32_t(p_row - kTerminalWeaponRows);
        const SupplyRow& row = kSupplyRows[stat];
        uint32_t& value = supplyStat(pickups, stat);
        // Tested before the price, so a full stat is never charged for.
        if (value >= row.m_maximum) {
            p_state.m_menuMessage = "Full";
        } else if (pickups.m_credits < row.m_price) {
            p_state.m_menuMessage = "Insufficient credits";
        } else {
            pickups.m_credits -= row.m_price;
            // The last purchase is cut at the maximum but costs the full price: with a maximum of
            // 100, 90 plus 25 becomes 100.
            value = std::min(row.m_maximum, value + row.m_amount);
            playSoundEffect(SOUND_EFFECT_ITEM);
            p_state.m_menuMessage = vek::String::format("Purchased %s", row.m_stat);
        }
        return;
    }
    // Row 0 sells weapon 1; weapon 0 has no row. Ownership is one bit per weapon, so weapon 3 is
    // tested as bit 3.
    const uint64_t weapon = p_row + 1;
    const uint32_t price = weaponPrice(weapon);
    if ((pickups.m_ownedWeapons >> weapon & 1u) != 0) {
        p_state.m_menuMessage = "Owned";
    } else if (pickups.m_credits < price) {
        p_state.m_menuMessage = "Insufficient credits";
    } else {
        pickups.m_credits -= price;
        pickups.m_ownedWeapons |= 1u << weapon;
        // The bought weapon is taken in hand at once; the pickups and the current weapon are set
        // together so that they agree.
        pickups.m_selectedWeapon = weapon;
        selectCurrentWeapon(weapon, (pickups.m_boostedWeapons >> weapon & 1u) != 0);
        playSoundEffect(SOUND_EFFECT_ITEM);
        p_state.m_menuMessage = vek::String::format("Purchased %s", weaponName(weapon));
    }
}

void buyWeaponBoost(GameState& p_state, uint64_t p_weapon)
{
    Pickups& pickups = p_state.m_pickups;
    // Here the row is the weapon index itself, without the offset of the terminal rows.
    if (p_weapon >= kWeaponCount) {
        return;
    }
    const uint32_t price = boostPrice(p_weapon);
    // A price of 0 marks a weapon without a boost. It has to be tested first, or the credit check
    // would let it through for nothing.
    if (price == 0) {
        p_state.m_menuMessage = "Unavailable";
    } else if ((pickups.m_ownedWeapons >> p_weapon & 1u) == 0) {
        p_state.m_menuMessage = "Not owned";
    } else if ((pickups.m_boostedWeapons >> p_weapon & 1u) != 0) {
        p_state.m_menuMessage = "Boosted";
    } else if (pickups.m_credits < price) {
        p_state.m_menuMessage = "Insufficient credits";
    } else {
        pickups.m_credits -= price;
        pickups.m_boostedWeapons |= 1u << p_weapon;
        const uint64_t selected = pickups.m_selectedWeapon;
        // The weapon in hand is selected again, as it may be the one just boosted. The range test
        // comes before the shift, so an invalid selection is never used as a bit number.
        selectCurrentWeapon(selected, selected < kWeaponCount && (pickups.m_boostedWeapons >> selected & 1u) != 0);
        playSoundEffect(SOUND_EFFECT_ITEM);
        p_state.m_menuMessage = vek::String::format("%s boosted", weaponName(p_weapon));
    }
}

void revertDisplayMode(GameState& p_state)
{
    // m_settings was not touched during the trial, so it still describes the mode to return to.
    if (applyDisplayMode(p_state, p_state.m_settings)) {
        p_state.m_displayNotice.clear();
    } else {
        // The fallback uses a copy with a size of 0 by 0, so the stored resolution is kept.
        GameSettings desktop = p_state.m_settings;
        desktop.m_width = 0;
        desktop.m_height = 0;
        applyDisplayMode(p_state, desktop);
        p_state.m_displayNotice = kDesktopFallbackNotice;
    }
    // Brings the edited choice back in line with the settings, so applying it again unchanged just
    // goes back.
    p_state.m_editedDisplaySettings = {p_state.m_settings.m_fullscreen, p_state.m_settings.m_width,
                                       p_state.m_settings.m_height};
    openMenu(p_state, MENU_DISPLAY_SETTINGS);
}

}  // namespace quorvantis
