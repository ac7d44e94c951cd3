// Stand-ins for the menu operations while the menu model is not in the
// game yet: menus switch and draw without entries, and take no input.
// The menu model's own definitions replace this whole file.
#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_window.h"
#include "game/support/quorvantis_fatal.h"

namespace quorvantis {

void openMenu(GameState& p_state, int32_t p_menu)
{
    p_state.m_activeMenu = p_menu;
    // A row number means nothing in another menu, so each switch starts at the first row.
    p_state.m_menuSelection = 0;
    // The state is switched even when there is no window; only the cursor change is skipped.
    if (p_state.m_window != nullptr) {
        p_state.m_window->showPointerCursor(p_menu != 0 ? 1 : 0);
    }
    // Set on closing a menu as well as on opening one.
    p_state.m_fireLatch = 1;
}

// Every menu goes back to m_returnMenu, so whoever opens a menu must have set that field before
// the player leaves it.
void menuBack(GameState& p_state)
{
    openMenu(p_state, p_state.m_returnMenu);
}

void hurtPlayer(GameState& p_state)
{
    playSoundEffect(SOUND_EFFECT_PLAYER_DAMAGE);
    // The end is a moment on the play clock in nanoseconds. A new hit replaces it and does not add
    // to it: hits at 0 and 100 ms end the flash at about 267 ms, not 333 ms.
    p_state.m_damageFlashUntil = p_state.m_playClock + 166666666;
}

bool_t prepareContextForRendering(GameState& p_state)
{
    // The conversion to int drops any fraction, so a view width of 1279.5 gives 1279 pixels.
    const vek::Rect<int> rect(0, 0, int(p_state.m_gameInterface->m_viewWidth), int(p_state.m_gameInterface->m_viewHeight));
    p_state.m_graphicsContext->setViewport(rect);
    p_state.m_graphicsContext->setScissor(rect);
    // The drawable is set before the context is prepared. If that fails, the preparation is not
    // tried and the caller gets 0, so it must not draw.
    if (!p_state.m_graphicsContext->setDrawableForRendering(p_state.m_windowDrawable)) {
        VEK_LOG_WARN("Unable to set drawable for rendering");
        return 0;
    }
    if (!p_state.m_graphicsContext->prepareForRendering()) {
        VEK_LOG_WARN("Unable to prepare context for rendering");
        return 0;
    }
    return 1;
}

vek::IDraw2DRenderingLayer* drawScreenLayer(GameState& p_state)
{
    // Opens the layer that the menu is drawn into; endDraw2DRenderingLayer() has to close it
    // before it is handed to the caller.
    vek::IDraw2DRenderingLayer* layer =
        p_state.m_graphicsContext->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
    if (layer == nullptr) {
        QUORVANTIS_FATAL("Graphics context is unable to create the screen rendering layer");
    }
    GameInterface& gameInterface = *p_state.m_gameInterface;
    gameInterface.setCenteredLayout();
    if (p_state.m_activeMenu != 0) {
        gameInterface.drawMenus(uint32_t(p_state.m_activeMenu), buildMenu(p_state, p_state.m_activeMenu),
                                p_state.m_menuSelection, p_state.m_gameState == GAME_STATE_TITLE, p_state.m_terminalKind,
                                p_state.m_pickups.m_credits, p_state.m_campaign.m_notice,
                                &p_state.m_campaign.m_checkpoint, uint32_t(p_state.m_selectedLevel));
    }
    p_state.m_graphicsContext->endDraw2DRenderingLayer();
    return layer;
}

// Gives an empty list for every menu number, which drawScreenLayer() passes on to drawMenus().
std::vector<MenuEntry> buildMenu(const GameState&, int32_t)
{
    return std::vector<MenuEntry>();
}

bool runMenuInput(GameState&)
{
    // False would end the game, so true is the answer that keeps it running.
    return true;
}

void revertDisplayMode(GameState& p_state)
{
    openMenu(p_state, 10);
}

}  // namespace quorvantis
