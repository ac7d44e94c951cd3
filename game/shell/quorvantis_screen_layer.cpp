// The 2D screen layer of a frame: the ending, loading and deploy screens,
// the heads-up display in play and the open menu.
#include "game/shell/quorvantis_screen_layer.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/screens/quorvantis_menu_layout.h"
#include "game/shell/quorvantis_current_weapon.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/support/quorvantis_fatal.h"
#include "game/support/quorvantis_weapons.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

namespace quorvantis {

namespace {

// Draws either the image or the text, never both; the text is what remains when no image is
// loaded.
void drawEndingScreen(GameState& p_state, GameInterface& p_interface)
{
    if (p_state.m_endScreenImage.isLoaded()) {
        drawScreenImageFitted(p_state.m_graphicsContext, p_state.m_endScreenImage, true, p_interface.m_viewWidth,
                              p_interface.m_viewHeight);
        return;
    }
    // Text rectangles are in canvas units, so the layout must be set first. Here 120 units on each
    // side of the 1040 wide box fill the 1280 wide canvas.
    p_interface.setCenteredLayout();
    p_interface.drawText(vek::String("CAMPAIGN COMPLETE"), rect(120, 324, 1040, 72), 30, TEXT_COLOR_WHITE,
                         kPlaceCenter);
}

// The loading screen of the level, with the deploy prompt in state 4.
void drawLoadingScreen(GameState& p_state, GameInterface& p_interface)
{
    p_interface.setCenteredLayout();
    vek::ColorRGBA<float> black(0.0f, 0.0f, 0.0f, 1.0f);
    // Covers the full view in pixels and has to come first, since it would hide the image and the
    // text if drawn later. Without a loaded image the text stands on plain black.
    p_state.m_graphicsContext->cmdDraw2DRectColor(rect(0, 0, p_interface.m_viewWidth, p_interface.m_viewHeight),
                                                  nullptr, nullptr, &black, nullptr, 0.0f, 0);
    if (p_state.m_loaderScreen.isLoaded()) {
        drawScreenImageFitted(p_state.m_graphicsContext, p_state.m_loaderScreen, false, p_interface.m_viewWidth,
                              p_interface.m_viewHeight);
    }
    vek::String title;
    vek::String second;
    // The title may hold two lines: "A\nB" gives title "A" and second line "B". Without a line
    // break the split returns false, the whole text becomes the title and the second line is left
    // out.
    if (!p_state.m_levelTitle.splitAtCharacter('\n', &title, &second, 0, 0)) {
        title = p_state.m_levelTitle;
    }
    p_interface.drawText(title, rect(120, 39, 1040, 54), 28, TEXT_COLOR_WHITE, kPlaceCenter);
    if (!second.isEmpty()) {
        p_interface.drawText(second, rect(120, 95, 1040, 27), 14, TEXT_COLOR_AMBER, kPlaceCenter);
    }
    if (!p_state.m_campaign.m_notice.isEmpty()) {
        p_interface.drawText(p_state.m_campaign.m_notice, rect(120, 124, 1040, 29), 13, TEXT_COLOR_AMBER,
                             kPlaceCenter);
    }
    // Loading and warm-up share the waiting text; the prompt to press a key appears only in the
    // deploy state.
    const char* prompt = p_state.m_gameState == GAME_STATE_DEPLOY ? "ENTER OR SPACE TO DEPLOY" : "LOADING ARENA...";
    p_interface.drawText(vek::String(prompt), rect(320, 622, 640, 45), 16, TEXT_COLOR_CYAN, kPlaceCenter);
}

void drawPlayHud(GameState& p_state, GameInterface& p_interface)
{
    const Pickups& pickups = p_state.m_pickups;
    const CurrentWeapon& weapon = getCurrentWeapon();
    // An open menu hides the pickup message but does not stop its time. The message is gone as
    // soon as the play clock equals m_messageUntil.
    const bool showMessage = p_state.m_activeMenu == MENU_NONE && p_state.m_playClock < pickups.m_messageUntil;
    // The flag is read only while a target is present, so an old value cannot reach the display; 0
    // means no target.
    const uint8_t target = p_state.m_useTarget.m_present ? p_state.m_useTarget.m_flag : 0;
    p_interface.drawHud(pickups.m_health, pickups.m_shields, pickups.m_energy, pickups.m_credits, pickups.m_score,
                        p_state.m_playerYaw, pickups.m_selectedWeapon, weaponName(weapon.m_weapon), weapon.m_boosted,
                        pickups.m_keys, showMessage ? pickups.m_message : vek::String(), target);
}

}  // namespace

// Picks the one line of text shown with the open menu. p_now must come from the same clock as
// m_revertDeadline.
vek::String menuStatusLine(const GameState& p_state, int64_t p_now)
{
    switch (p_state.m_activeMenu) {
    case MENU_MAIN:
    case MENU_LEVEL_SELECT:
        return p_state.m_campaign.m_notice;
    case MENU_SETTINGS:
    case MENU_DISPLAY_SETTINGS:
    case MENU_AUDIO_SETTINGS:
        return p_state.m_displayNotice;
    case MENU_KEEP_DISPLAY: {
        // Held at 0 once the deadline has passed, so the countdown does not go negative.
        const int64_t left = p_state.m_revertDeadline > p_now ? p_state.m_revertDeadline - p_now : 0;
        // Rounds up to whole seconds: 14.2 s left shows 15 and a single nanosecond shows 1, so 0
        // appears only when the time is over.
        return vek::String::format("Reverting in %lld seconds", static_cast<long long>((left + 999999999) / 1000000000));
    }
    default:
        return p_state.m_menuMessage;
    }
}

// Draws the screen of the game state first and the open menu after it, so the menu lies on top.
// Both go into one layer, which is closed before it is returned.
vek::IDraw2DRenderingLayer* drawScreenLayer(GameState& p_state)
{
    vek::IDraw2DRenderingLayer* layer =
        p_state.m_graphicsContext->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
    if (layer == nullptr) {
        QUORVANTIS_FATAL("Graphics context is unable to create the screen rendering layer");
    }
    GameInterface& gi = *p_state.m_gameInterface;
    switch (p_state.m_gameState) {
    case GAME_STATE_CAMPAIGN_COMPLETE:
        drawEndingScreen(p_state, gi);
        break;
    case GAME_STATE_LOADING_SCREEN:
    case GAME_STATE_LEVEL_WARM_UP:
    case GAME_STATE_DEPLOY:
        drawLoadingScreen(p_state, gi);
        break;
    case GAME_STATE_PLAY:
        drawPlayHud(p_state, gi);
        break;
    // The remaining states, the title among them, have no screen of their own here and show just
    // the open menu.
    default:
        break;
    }
    if (p_state.m_activeMenu != MENU_NONE) {
        // Built anew from the current state and not kept from runMenuInput(), so a value changed
        // by an action is shown the next time the menu is drawn.
        const std::vector<MenuEntry> entries = buildMenu(p_state, p_state.m_activeMenu);
        gi.drawMenus(uint32_t(p_state.m_activeMenu), entries, p_state.m_menuSelection,
                     p_state.m_gameState == GAME_STATE_TITLE, p_state.m_terminalKind, p_state.m_pickups.m_credits,
                     menuStatusLine(p_state, p_state.now()), &p_state.m_campaign.m_checkpoint,
                     uint32_t(p_state.m_selectedLevel));
    }
    p_state.m_graphicsContext->endDraw2DRenderingLayer();
    return layer;
}

}  // namespace quorvantis
