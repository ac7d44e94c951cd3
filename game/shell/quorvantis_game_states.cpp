/*
 * Moves the game between title, loading screen, deploy and end screen by changing the shared
 * GameState. A level request left in m_pendingLevel is taken by runStateWork and goes through
 * startLevel, which loads the carried state from the campaign and ends in showLoadingScreen.
 * During a level exit the request is handed to runLevelExit instead. runStateWork reads the
 * frame's pressed keys and clicks, so these must be gathered before it is called.
 */
#include "game/shell/quorvantis_game_states.h"

#include "game/interface/quorvantis_screen_image.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/shell/quorvantis_level_frame.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/system/vek_i_system_display.h"

#include <cstdio>

namespace quorvantis {

namespace {

const char* const kOrdinals[5] = {"First", "Second", "Third", "Fourth", "Fifth"};
// Just under 100 seconds.
constexpr int64_t kEndScreenTimeoutNs = 99999999999LL;

// Copies a level's stored start values over the live ones; the fields of the pickups not named
// here keep their values.
void takeCarriedState(Pickups& p_pickups, const LevelStartState& p_record)
{
    p_pickups.m_health = p_record.m_health;
    p_pickups.m_shields = p_record.m_shields;
    p_pickups.m_energy = p_record.m_energy;
    p_pickups.m_credits = p_record.m_credits;
    p_pickups.m_score = p_record.m_score;
    p_pickups.m_ownedWeapons = p_record.m_ownedWeapons;
    p_pickups.m_boostedWeapons = p_record.m_boostedWeapons;
    p_pickups.m_selectedWeapon = p_record.m_selectedWeapon;
}

}  // namespace

vek::String formatLevelTitle(int32_t p_level, bool p_retry)
{
    // Zero based, so five arenas make a world: level 7 gives arena 6, world index 1 and arena
    // index 1, "Second World - Second Arena".
    const int32_t arena = p_level - 1;
    const int32_t world = arena / 5;
    // The range test comes first, so the table is indexed with worlds 0 to 4 only.
    const char* worldName = arena > 24 || arena < 0 ? "Unknown" : kOrdinals[world];
    // A C++ remainder keeps the sign of a negative number; adding 5 brings it back into 0 to 4.
    // Level 0 gives arena -1 and index 4.
    const char* arenaName = kOrdinals[((arena % 5) + 5) % 5];
    char title[96];
    std::snprintf(title, sizeof(title), p_retry ? "%s World - %s Arena\nRetry arena" : "%s World - %s Arena", worldName,
                  arenaName);
    return vek::String(title);
}

void showLoadingScreen(GameState& p_state)
{
    const int32_t arena = p_state.m_levelNumber - 1;
    // Must read the restart flag before it is cleared below, or a retry would lose its second
    // title line.
    p_state.m_levelTitle = formatLevelTitle(p_state.m_levelNumber, p_state.m_restartRequested != 0);
    const int32_t world = arena / 5 + 1;
    if (p_state.m_loadScreenWorld != world) {
        releaseScreenImage(p_state.m_loaderScreen);
        char name[48];
        std::snprintf(name, sizeof(name), "gfx/screens/load_screen%d.png", world);
        const vek::String path = p_state.m_resourcesDirectory + vek::String(name);
        // The picture is optional: the screen is drawn without it.
        if (vek_fileExists(path)) {
            loadScreenImage(p_state.m_graphicsContext, vek::String("QuorvantisLoaderScreen"), path,
                            p_state.m_loaderScreen, false, false);
        }
        // Recorded even when no picture was found, so the file is not looked for again until the
        // world changes. Levels 1 to 5 share world 1, level 6 is the first of world 2.
        p_state.m_loadScreenWorld = world;
    }
    p_state.m_restartRequested = 0;
    p_state.m_deployReady = 0;
    playMusic(p_state.m_loaderMusic, true);
    p_state.m_gameState = GAME_STATE_LOADING_SCREEN;
    openMenu(p_state, 0);
}

void startLevel(GameState& p_state, int32_t p_level)
{
    p_state.m_levelNumber = p_level;
    CampaignCheckpoint& campaign = p_state.m_campaign.m_checkpoint;
    if (p_level >= 1 && p_level <= int32_t(kCampaignLevelCount)) {
        takeCarriedState(p_state.m_pickups, campaign.m_levels[p_level - 1]);
    }
    // Starting the level that is already current leaves the campaign file unwritten.
    if (campaign.m_currentLevel != uint32_t(p_level)) {
        campaign.m_currentLevel = uint32_t(p_level);
        saveCampaign(p_state.m_campaign);
    }
    showLoadingScreen(p_state);
}

// The loader picture and its world number stay, so starting a level of the same world again reuses
// them.
void returnToTitle(GameState& p_state)
{
    playMusic(p_state.m_titleMusic, true);
    unloadLevelOfFrame(p_state);
    releaseScreenImage(p_state.m_endScreenImage);
    p_state.m_levelNumber = 1;
    p_state.m_pickups = Pickups();
    p_state.m_exploredCells.fill(0);
    p_state.m_minimapVisible = 0;
    p_state.m_returnToTitleRequested = 0;
    p_state.m_restartRequested = 0;
    p_state.m_gameState = GAME_STATE_TITLE;
    openMenu(p_state, 1);
}

void runStateWork(GameState& p_state, int64_t p_now)
{
    const int32_t pending = p_state.m_pendingLevel;
    // Cleared at once, so a request lasts for one call, even when the current state does not use
    // it.
    p_state.m_pendingLevel = 0;
    if (p_state.m_gameState == GAME_STATE_CAMPAIGN_COMPLETE) {
        // A play key let go since the end screen appeared counts again once
        // it is up at two state works with no press between them.
        for (uint32_t i = 0; i < kPlayKeyCount && p_state.m_endScreenHeldKeys != 0; ++i) {
            const uint32_t bit = 1u << i;
            if ((p_state.m_endScreenHeldKeys & bit) == 0) {
                continue;
            }
            if (p_state.m_display != nullptr && p_state.m_display->isKeyDown(vek::SystemKeyEnum(kPlayKeys[i])) != 0) {
                p_state.m_endScreenUpKeys &= ~bit;
            } else if ((p_state.m_endScreenUpKeys & bit) != 0) {
                p_state.m_endScreenHeldKeys &= ~bit;
                p_state.m_endScreenUpKeys &= ~bit;
            } else {
                p_state.m_endScreenUpKeys |= bit;
            }
        }
        // A click, a new key or the timeout wins over a pending level, which is then dropped.
        if (p_state.m_clickedThisFrame != 0 || p_state.m_anyKeyThisFrame != 0 ||
            p_now - p_state.m_endScreenStart > kEndScreenTimeoutNs) {
            returnToTitle(p_state);
        } else if (pending != 0) {
            startLevel(p_state, pending);
        }
        return;
    }
    if (p_state.m_gameState == GAME_STATE_LEVEL_EXIT) {
        runLevelExit(p_state, pending, p_now);
        return;
    }
    if (pending != 0) {
        startLevel(p_state, pending);
    }
    // A level started just above has already changed the state to the loading screen, so the same
    // key press cannot also deploy.
    if (p_state.m_gameState == GAME_STATE_DEPLOY && p_state.m_deployReady != 0 &&
        (p_state.m_keyPressed[TRACKED_KEY_ENTER] != 0 || p_state.m_keyPressed[TRACKED_KEY_SPACE] != 0)) {
        discardPointerDelta(p_state);
        playMusic(p_state.m_levelMusic, true);
        playSoundEffect(SOUND_EFFECT_TELEPORTATION);
        // The fade is timed on the play clock from this moment.
        p_state.m_stateStartTime = p_state.m_playClock;
        p_state.m_gameState = GAME_STATE_LEVEL_FADE_IN;
    }
}

}  // namespace quorvantis
