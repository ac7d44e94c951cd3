/*
 * Carries the game through one frame, from the window's events to the presented picture, and
 * returns whether the game should go on. runFrame gathers input, lets the menus and the state work
 * act on the shared GameState, and only then picks who draws: the screen layer for the 2D states,
 * runLevelFrame for the others. While the intro lasts, runIntroStep takes over after the input
 * step and none of the later steps run. The order matters, since each step reads what earlier ones
 * have just stored.
 */
#include "game/shell/quorvantis_frame.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_world.h"
#include "game/shell/quorvantis_game_states.h"
#include "game/shell/quorvantis_level_frame.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/system/vek_i_window.h"

#include <algorithm>

namespace quorvantis {

namespace {

constexpr int64_t kIntroFadeNs = 200000000;
const vek::ColorRGBA<float> kBlack(0.0f, 0.0f, 0.0f, 1.0f);
constexpr uint32_t kControlKey = 17;
constexpr uint32_t kCKey = 67;

// Without a display every key reads as up.
bool isKeyDown(const GameState& p_state, uint32_t p_key)
{
    return p_state.m_display != nullptr && p_state.m_display->isKeyDown(vek::SystemKeyEnum(p_key)) != 0;
}

// States 0, 1, 4 and 5: the screen layer alone.
bool isScreenOnlyState(int32_t p_state)
{
    return p_state == GAME_STATE_TITLE || p_state == GAME_STATE_LOADING_SCREEN || p_state == GAME_STATE_DEPLOY ||
           p_state == GAME_STATE_CAMPAIGN_COMPLETE;
}

// Its result becomes that of runFrame, so a context that cannot be prepared or a missing layer
// ends the game.
bool drawScreenFrame(GameState& p_state, int64_t p_now)
{
    if (!prepareContextForRendering(p_state)) {
        return false;
    }
    vek::IDraw2DRenderingLayer* layer = drawScreenLayer(p_state);
    if (layer == nullptr) {
        return false;
    }
    vek::IGraphicsContext* context = p_state.m_graphicsContext;
    if (context->beginFrameRendering(kBlack, 1.0f)) {
        context->draw2DRenderingLayer(layer);
        context->endFrameRendering(1);
        // The state moves on only once the picture has been handed over. The loading screen is
        // therefore already showing when a later frame starts the loading work, and if the frame
        // could not begin, the state stays and the next frame tries again.
        if (p_state.m_gameState == GAME_STATE_LOADING_SCREEN) {
            p_state.m_gameState = GAME_STATE_LOADING_LEVEL;
        } else if (p_state.m_gameState == GAME_STATE_DEPLOY) {
            p_state.m_deployReady = 1;
        }
    }
    // Outside the branch, so the layer is given back whether or not the frame was drawn.
    layer->release();
    p_state.m_lastFrameTime = p_now;
    return !p_state.m_quitRequested;
}


}  // namespace

float introFadeAlpha(int64_t p_elapsed, int64_t p_duration)
{
    // The distance to the nearer end of the screen's time drives both fades. With 3 s in all, 50
    // ms in gives 0.25 and an opacity of 0.75, 1 s in gives 0, and 100 ms before the end gives
    // 0.5. An elapsed time between 0 and the duration keeps the result between 0 and 1.
    const float fade = float(std::min(p_elapsed, p_duration - p_elapsed)) / float(kIntroFadeNs);
    return fade <= 1.0f ? 1.0f - fade : 0.0f;
}

bool runIntroStep(GameState& p_state, int64_t p_now)
{
    IntroScreen* screen = &p_state.m_introScreens[p_state.m_introScreenIndex];
    // A negative start means the screen has not been presented yet, so it cannot run out before it
    // was seen.
    if (p_state.m_introScreenStart >= 0 && p_now - p_state.m_introScreenStart >= screen->m_durationNs) {
        releaseScreenImage(screen->m_image);
        ++p_state.m_introScreenIndex;
        // The first slot without a loaded image ends the intro. The index test comes first because
        // it guards the array access after it.
        if (p_state.m_introScreenIndex >= kIntroOver ||
            !p_state.m_introScreens[p_state.m_introScreenIndex].m_image.isLoaded()) {
            p_state.m_introScreenIndex = kIntroOver;
        }
        p_state.m_introScreenStart = -1;
    }
    if (!prepareContextForRendering(p_state)) {
        return false;
    }
    vek::IGraphicsContext* context = p_state.m_graphicsContext;
    if (p_state.m_introScreenIndex >= kIntroOver) {
        // An empty black frame closes the intro; the menu opened next is drawn from the following
        // frame on, as runFrame no longer comes here.
        if (context->beginFrameRendering(kBlack, 1.0f)) {
            context->endFrameRendering(1);
        }
        openMenu(p_state, 1);
        p_state.m_lastFrameTime = p_now;
        return !p_state.m_quitRequested;
    }
    // Taken again because the index may have moved on since the top.
    screen = &p_state.m_introScreens[p_state.m_introScreenIndex];
    const int64_t elapsed = p_state.m_introScreenStart < 0 ? 0 : std::max<int64_t>(p_now - p_state.m_introScreenStart, 0);
    const float alpha = introFadeAlpha(elapsed, screen->m_durationNs);

    vek::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
    if (layer == nullptr) {
        QUORVANTIS_FATAL("Graphics context is unable to create the intro rendering layer");
    }
    GameInterface& gameInterface = *p_state.m_gameInterface;
    const float width = gameInterface.m_viewWidth;
    const float height = gameInterface.m_viewHeight;
    drawScreenImageFitted(context, screen->m_image, true, width, height);
    if (alpha > 0.0f) {
        // A scale of 1 without offset makes the view-sized rectangle cover the whole view. It is
        // drawn after the image so that it darkens it.
        gameInterface.setLayout(1.0f, 0.0f, 0.0f);
        gameInterface.fillRect(vek::Rect<float>(0.0f, 0.0f, width, height), vek::ColorRGBA<float>(0, 0, 0, alpha));
    }
    context->endDraw2DRenderingLayer();
    if (context->beginFrameRendering(kBlack, 1.0f)) {
        context->draw2DRenderingLayer(layer);
        context->endFrameRendering(1);
        // Timed from the presentation: a first frame that takes seconds
        // (the device's first pipelines) does not eat the screen's time.
        if (p_state.m_introScreenStart < 0) {
            p_state.m_introScreenStart = p_state.now();
        }
    }
    layer->release();
    p_state.m_lastFrameTime = p_now;
    return !p_state.m_quitRequested;
}

bool runFrame(GameState& p_state)
{
    // Read before the menu input can change it: computePlayTime needs to know whether a menu was
    // open when the frame began.
    const int32_t menuAtStart = p_state.m_activeMenu;
    // 1. Events and the quit keys. A display that can no longer pump has
    // lost its connection: the game cannot go on.
    if (p_state.m_display != nullptr && !p_state.m_display->handleEvents()) {
        endOnLostDisplay();
    }
    if (p_state.m_display == nullptr || (isKeyDown(p_state, kControlKey) && isKeyDown(p_state, kCKey))) {
        p_state.m_quitRequested = true;
        return false;
    }
    // The level's callbacks act on this state.
    p_state.m_frameLink = FrameLink{&p_state.m_pickups,        &p_state.m_gameState,          &p_state.m_playClock,
                                    &enemyEncounter(),         &p_state.m_teleportRequested, &p_state.m_teleportDestination,
                                    &p_state.m_exitReached};
    // The link holds addresses of members of p_state, so it is good only while p_state lives and
    // stays in place.
    registerFrameLink(&p_state.m_frameLink);
    // The display-mode confirmation's timeout.
    if (p_state.m_activeMenu == 12 && p_state.now() >= p_state.m_revertDeadline) {
        revertDisplayMode(p_state);
        return true;
    }
    updateCaption(p_state, p_state.now());
    // A missing window or one smaller than a pixel skips the rest of the frame, but the game keeps
    // running.
    if (!updateDrawableSize(p_state)) {
        return true;
    }
    const bool hasFocus = p_state.m_window != nullptr && p_state.m_window->isInactive() == 0;
    // Has to precede the intro branch as well as the menus, so that events are used up in the
    // frame they belong to.
    updateInputEdges(p_state, hasFocus, readHeldKeys(p_state));
    if (p_state.m_introScreenIndex < kIntroOver) {
        return runIntroStep(p_state, p_state.now());
    }
    // The switch, door or terminal in front of the player.
    p_state.m_useTarget = UseTarget();
    // The target was cleared just before, so none is left over when play stops, a menu opens or
    // the player's element is missing.
    if (p_state.m_gameState == GAME_STATE_PLAY && p_state.m_activeMenu == 0 &&
        p_state.m_level.m_playerElement3D != nullptr) {
        p_state.m_useTarget = findUseTarget(currentLevel(), p_state.m_level.m_playerElement3D->getTransform().position,
                                            p_state.m_playerYaw);
    }
    // Uses the press, not the held key, so holding M switches the map once instead of every frame.
    if (p_state.m_gameState == GAME_STATE_PLAY && p_state.m_keyPressed[TRACKED_KEY_M] != 0) {
        p_state.m_minimapVisible = p_state.m_minimapVisible != 0 ? 0 : 1;
    }
    if (!runMenuInput(p_state)) {
        p_state.m_quitRequested = true;
        return false;
    }
    const int64_t now = p_state.now();
    updateFrameTiming(p_state, now, menuAtStart);
    runStateWork(p_state, now);
    // (A deploy this frame has left state 4: it is drawn in 3D.)
    if (isScreenOnlyState(p_state.m_gameState)) {
        return drawScreenFrame(p_state, now);
    }
    // A successful start goes straight on to the level frame below; a failed one ends the game.
    if (p_state.m_gameState == GAME_STATE_LOADING_LEVEL && !startLoadingLevel(p_state, now)) {
        return false;
    }
    return runLevelFrame(p_state, hasFocus, now);
}

}  // namespace quorvantis
