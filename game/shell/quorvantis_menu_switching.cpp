// Menu switching, the player's reaction to hits and the render preparation.
#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_window.h"

namespace quorvantis {

namespace {

// A sixth of a second of red flash.
constexpr int64_t kDamageFlashNs = 166666666;

}  // namespace

void openMenu(GameState& p_state, int32_t p_menu)
{
    // Compares the old menu with the new one, so it has to run before m_activeMenu is overwritten.
    // A switch between two menus of the same kind is silent.
    if (isTerminalMenu(uint32_t(p_menu)) != isTerminalMenu(uint32_t(p_state.m_activeMenu))) {
        playSoundEffect(SOUND_EFFECT_CLICK);
    }
    p_state.m_activeMenu = p_menu;
    p_state.m_menuSelection = 0;
    if (p_state.m_window != nullptr) {
        p_state.m_window->showPointerCursor(p_menu != MENU_NONE ? 1 : 0);
    }
    // Closing a menu leaves the flag as it was.
    if (p_menu != MENU_NONE) {
        p_state.m_pointerDeltaStale = true;
    }
    p_state.m_fireLatch = 1;
}

void menuBack(GameState& p_state)
{
    switch (p_state.m_activeMenu) {
    case MENU_WEAPON_BOOSTS:
        // menuStatusLine() shows the same message in both menus, so the outcome of a boost
        // purchase would otherwise still stand on the terminal.
        p_state.m_menuMessage.clear();
        openMenu(p_state, MENU_SUPPLY_TERMINAL);
        break;
    case MENU_DISPLAY_SETTINGS:
    case MENU_AUDIO_SETTINGS:
        // These two have a fixed parent and leave m_returnMenu alone, so Settings can still use it
        // for its own way back.
        openMenu(p_state, MENU_SETTINGS);
        break;
    default:
        openMenu(p_state, p_state.m_returnMenu);
        break;
    }
}

void hurtPlayer(GameState& p_state)
{
    playSoundEffect(SOUND_EFFECT_PLAYER_DAMAGE);
    p_state.m_damageFlashUntil = p_state.m_playClock + kDamageFlashNs;
    // The damage must already be subtracted when this is called, as only the remaining health is
    // tested.
    if (p_state.m_pickups.m_health == 0) {
        // Both flags are cleared so that the restart is the only one of the three requests still
        // set when the level exit begins.
        p_state.m_teleportRequested = false;
        p_state.m_exitReached = false;
        p_state.m_restartRequested = 1;
        // Restarts the time spent in the state, so the level exit counts from this hit.
        p_state.m_stateStartTime = p_state.m_playClock;
        p_state.m_gameState = GAME_STATE_LEVEL_EXIT;
    }
}

bool_t prepareContextForRendering(GameState& p_state)
{
    const vek::Rect<int> r(0, 0, int(p_state.m_gameInterface->m_viewWidth), int(p_state.m_gameInterface->m_viewHeight));
    vek::IGraphicsContext* context = p_state.m_graphicsContext;
    context->setViewport(r);
    context->setScissor(r);
    // The steps depend on each other: without a drawable, prepareForRendering() is not called.
    if (!context->setDrawableForRendering(p_state.m_windowDrawable)) {
        VEK_LOG_WARN("Unable to set drawable for rendering");
        return 0;
    }
    if (!context->prepareForRendering()) {
        VEK_LOG_WARN("Unable to prepare context for rendering");
        return 0;
    }
    return 1;
}

}  // namespace quorvantis
