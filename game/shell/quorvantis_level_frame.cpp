/*
 * Runs a level from loading through its frames to its exit. startLoadingLevel fills the state and
 * enters the warm-up; runLevelFrame then draws one frame per call and moves on through deploy,
 * fade-in, play and teleport, while runLevelExit chooses what follows the exit. Inside a frame the
 * order is input, camera, triggers, weapons, transforms, drawing and last the player's movement,
 * so a move shows in the next frame. Fades and state changes are timed on the play clock against
 * m_stateStartTime, but the weapon loop's volume follows real time.
 */
#include "game/shell/quorvantis_level_frame.h"

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/interface/quorvantis_game_interface.h"
#include "game/interface/quorvantis_screen_image.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/loaders/quorvantis_sound_loader.h"
#include "game/persistence/quorvantis_campaign_state.h"
#include "game/play/quorvantis_doors_and_keys.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_pickups.h"
#include "game/play/quorvantis_level_world.h"
#include "game/scenery/quorvantis_sky_backdrop.h"
#include "game/play/quorvantis_play_view.h"
#include "game/shell/quorvantis_current_weapon.h"
#include "game/shell/quorvantis_frame_input.h"
#include "game/shell/quorvantis_game_states.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/sound/quorvantis_game_audio.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

constexpr int64_t kSecondNs = 1000000000;
constexpr uint32_t kLastLevel = 20;
constexpr uint32_t kLoopingWeaponSound = 28;
constexpr uint32_t kEmptyClickSound = 26;
const vek::ColorRGBA<float> kWarmUpClear(0.0f, 0.0f, 0.0f, 1.0f);
const vek::ColorRGBA<float> kPlayClear(0.5f, 0.6f, 0.7f, 1.0f);

// Asks the display for the key's state now, unlike the recorded presses; without a display no key
// is down.
bool keyDown(const GameState& p_state, uint32_t p_key)
{
    return p_state.m_display != nullptr && p_state.m_display->isKeyDown(vek::SystemKeyEnum(p_key)) != 0;
}

// The states in which the player can look and move. Weapons are narrower: they run in
// GAME_STATE_PLAY alone.
bool isPlayState(int32_t p_state)
{
    return p_state == GAME_STATE_PLAY || p_state == GAME_STATE_TELEPORT_OUT || p_state == GAME_STATE_TELEPORT_IN;
}

void probeFramePart(const GameState& p_state, FramePartEnum p_part, bool p_begins)
{
    if (p_state.m_frameProbe != nullptr) {
        p_state.m_frameProbe(p_state.m_frameProbeContext, p_part, p_begins);
    }
}

// Adapts hurtPlayer to the plain function pointer with context that PlayFrame carries; the context
// must be the GameState set in makePlayFrame.
void hurtFromPlay(void* p_state)
{
    hurtPlayer(*static_cast<GameState*>(p_state));
}

// Most entries point into the state, so the play code changes yaw, game state or exit flag
// directly. The clock and frame times are copies, so a frame should be used only within the call
// that built it.
PlayFrame makePlayFrame(GameState& p_state)
{
    PlayFrame frame;
    frame.m_level = currentLevel();
    frame.m_player = p_state.m_level.m_playerElement3D;
    frame.m_geometryEngine3D = p_state.m_geometryEngine3D;
    frame.m_physicsEngine3D = p_state.m_physicsEngine3D;
    frame.m_pickups = &p_state.m_pickups;
    frame.m_motion = &p_state.m_motion;
    frame.m_playerYaw = &p_state.m_playerYaw;
    frame.m_playerPitch = &p_state.m_playerPitch;
    frame.m_gameState = &p_state.m_gameState;
    frame.m_stateStartTime = &p_state.m_stateStartTime;
    frame.m_exitReached = &p_state.m_exitReached;
    frame.m_teleportRequested = &p_state.m_teleportRequested;
    frame.m_playClock = p_state.m_playClock;
    // Seconds to nanoseconds, cut to a whole number: 0.016 s gives about 16000000.
    frame.m_playDt = int64_t(double(p_state.m_frameSeconds) * 1e9);
    frame.m_frameSeconds = p_state.m_frameSeconds;
    frame.m_hurtPlayer = &hurtFromPlay;
    frame.m_hurtContext = &p_state;
    frame.m_activateBlock = &activateBlock;
    return frame;
}

// Takes the values that follow the player from level to level out of the pickups;
// restoreCarriedState is the way back. A value added to one must be added to the other, or a
// restart would not bring it back.
LevelStartState carriedState(const Pickups& p_pickups, uint32_t p_level)
{
    LevelStartState record;
    record.m_level = p_level;
    record.m_health = p_pickups.m_health;
    record.m_shields = p_pickups.m_shields;
    record.m_energy = p_pickups.m_energy;
    record.m_credits = p_pickups.m_credits;
    record.m_score = p_pickups.m_score;
    record.m_ownedWeapons = p_pickups.m_ownedWeapons;
    record.m_selectedWeapon = uint32_t(p_pickups.m_selectedWeapon);
    record.m_boostedWeapons = p_pickups.m_boostedWeapons;
    return record;
}

void restoreCarriedState(Pickups& p_pickups, const LevelStartState& p_record)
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

// Stores the player's present values as the start of the next level, so that level can later be
// started from the campaign with them. The caller keeps level 20 out; from level 19, next is 20
// and the record index 19.
void advanceLevel(GameState& p_state)
{
    const uint32_t next = uint32_t(p_state.m_levelNumber) + 1;
    p_state.m_levelNumber = int32_t(next);
    CampaignCheckpoint& campaign = p_state.m_campaign.m_checkpoint;
    campaign.m_levels[next - 1] = carriedState(p_state.m_pickups, next);
    campaign.m_currentLevel = next;
    // The maximum keeps later levels open when an early one is replayed: finishing level 3 with 10
    // unlocked leaves 10.
    campaign.m_highestUnlockedLevel = std::max(campaign.m_highestUnlockedLevel, next);
    saveCampaign(p_state.m_campaign);
    // Comes after the new level number is set, because the title and picture are chosen from it.
    showLoadingScreen(p_state);
}

// Weapon selection, firing through the encounter and the shot's sounds
// (state 7, not paused).
uint32_t runWeapons(GameState& p_state, const PlayInput& p_input, const vek::Vector3<float>& p_eye)
{
    EnemyEncounter& encounter = enemyEncounter();
    Pickups& pickups = p_state.m_pickups;
    // Bit w of each mask stands for weapon w: an owned mask of 5 allows weapons 0 and 2. With
    // several digits down the highest owned one wins, as later passes overwrite. The encounter and
    // the current weapon are both told, so they stay in step.
    for (uint32_t w = 0; w < 6; ++w) {
        if ((pickups.m_ownedWeapons >> w & 1) != 0 && p_input.m_digits[w]) {
            pickups.m_selectedWeapon = w;
            encounter.selectWeapon(w, (pickups.m_boostedWeapons >> w & 1) != 0);
            selectCurrentWeapon(w, (pickups.m_boostedWeapons >> w & 1) != 0);
        }
    }
    // Turns the forward axis +z by the view angles. Rotations keep length, so aim stays a unit
    // vector; their order matters, as turns about different axes do not commute.
    vek::Matrix4x4<float> turn;
    turn.setIdentity();
    turn.rotateY(-p_state.m_playerYaw);
    turn.rotateX(-p_state.m_playerPitch);
    const vek::Vector3<float> aim = turn * vek::Vector3<float>(0.0f, 0.0f, 1.0f);
    const FireCommand fire = takeFireCommand(p_state, p_input);
    vek::ICapsuleElement3D<float>* player = p_state.m_level.m_playerElement3D;
    const auto* body = dynamic_cast<const vek::IRigidBody3DAttribute<float>*>(player->getPhysicsAttribute(1));
    // The level part of the velocity along the aim. Looking up or down shortens aim's x and z, so
    // at 60 degrees up a forward speed of 4 counts as 2.
    const float forwardSpeed = body == nullptr ? 0.0f : body->getLinearSpeed().x * aim.x + body->getLinearSpeed().z * aim.z;
    // The score passes through a signed local, and a negative result is stored as 0 rather than
    // wrapping to a huge unsigned number. Health, shields and energy are changed in place.
    int32_t score = int32_t(pickups.m_score);
    const uint32_t flags =
        encounter.update(*currentLevel(), player->getTransform().position, p_eye, aim, fire.m_hold, forwardSpeed,
                         double(p_state.m_frameSeconds), fire.m_trigger, p_state.m_playClock, &pickups.m_health,
                         &pickups.m_shields, &pickups.m_energy, &score);
    pickups.m_score = uint32_t(std::max(score, 0));
    const uint32_t sound = encounter.currentWeaponSound();
    if ((flags & ENCOUNTER_PLAYER_FIRED) != 0) {
        if (sound == kLoopingWeaponSound) {
            // One loop serves a whole burst: further shots find the playback set and start no
            // second one. It begins quietly, and the 40 ms hold lets even a single shot be heard
            // before fadeWeaponLoop may lower it.
            if (p_state.m_weaponLoopPlayback == 0) {
                p_state.m_weaponLoopPlayback = playCombatSound(sound, true, 0.06f);
                p_state.m_weaponLoopVolume = 0.06f;
                p_state.m_weaponLoopHoldUntil = p_state.now() + 40000000;
            }
        } else if (playCombatSound(sound, false, 1.0f) == 0) {
            // Used when the weapon's own sound yields no playback.
            playSoundEffect(SOUND_EFFECT_PLAYER_SHOOT);
        }
    }
    if ((flags & ENCOUNTER_EMPTY_CLICK) != 0) {
        playCombatSound(kEmptyClickSound, false, 1.0f);
    }
    if ((flags & ENCOUNTER_PLAYER_HIT) != 0) {
        hurtPlayer(p_state);
    }
    if ((flags & ENCOUNTER_ENEMY_KILLED) != 0) {
        pickups.m_message = vek::String("Enemy down");
        pickups.m_messageUntil = p_state.m_playClock + kSecondNs;
    }
    return flags;
}

// The continuous weapon's loop: up while firing, down and deleted after.
void fadeWeaponLoop(GameState& p_state, const PlayInput& p_input, uint32_t p_flags, bool p_startedNow,
                    float p_realSeconds)
{
    // A loop started in this frame keeps its starting volume until the next one.
    if (p_state.m_weaponLoopPlayback == 0 || p_startedNow) {
        return;
    }
    const Pickups& pickups = p_state.m_pickups;
    // Not every frame of a burst fires a shot, so a held trigger with energy and health left also
    // counts as firing; otherwise the volume would dip between shots.
    const bool firing = (p_flags & ENCOUNTER_PLAYER_FIRED) != 0 ||
                        (p_input.m_fireHeld && p_state.m_fireLatch == 0 && pickups.m_energy > 0 && pickups.m_health > 0);
    const float before = p_state.m_weaponLoopVolume;
    vek::IAudioContext* audio = getGameAudio().m_audioContext;
    if (firing || p_state.now() < p_state.m_weaponLoopHoldUntil) {
        // Full volume takes 40 ms: a 16 ms frame adds 0.4, so 0.06 becomes 0.46, 0.86, then 1. The
        // fall below takes 110 ms, about seven such frames from full volume.
        p_state.m_weaponLoopVolume = std::min(1.0f, before + p_realSeconds / 0.04f);
    } else {
        p_state.m_weaponLoopVolume = before - p_realSeconds / 0.11f;
        if (p_state.m_weaponLoopVolume <= 0.0f) {
            if (audio != nullptr) {
                audio->deleteSoundPlayback(p_state.m_weaponLoopPlayback);
            }
            // The handle is forgotten even without an audio context, so the next shot can start a
            // new loop.
            p_state.m_weaponLoopPlayback = 0;
            p_state.m_weaponLoopVolume = 0.0f;
            return;
        }
    }
    // At a steady full volume nothing changed and no call is made. The factors scale full volume
    // to 0.3125.
    if (p_state.m_weaponLoopVolume != before && audio != nullptr) {
        audio->setSoundPlaybackVolume(p_state.m_weaponLoopPlayback, p_state.m_weaponLoopVolume * 0.5f * 40.0f / 64.0f);
    }
}

// The fade of states 6, 8, 9 and 10: black or white, in or out.
void drawFadeMask(GameState& p_state)
{
    const int32_t state = p_state.m_gameState;
    // Seconds since the state began, used as the mask's opacity. A quarter second into the level
    // exit gives black at 0.25; into a teleport's arrival it gives white at 0.75. The clamp covers
    // frames that run past the second.
    float t = float(double(p_state.m_playClock - p_state.m_stateStartTime) / 1e9);
    if (state == GAME_STATE_LEVEL_FADE_IN || state == GAME_STATE_TELEPORT_IN) {
        t = 1.0f - t;
    }
    const float shade = state == GAME_STATE_TELEPORT_OUT || state == GAME_STATE_TELEPORT_IN ? 1.0f : 0.0f;
    p_state.m_graphicsContext->drawFilterColorMask(vek::ColorRGBA<float>(shade, shade, shade, std::clamp(t, 0.0f, 1.0f)));
}

// The visibility of the warm-up frame: never flooded.
LevelVisibility& warmUpVisibility()
{
    // Separate from levelVisibility(), so the warm-up leaves the visibility of the played level
    // untouched.
    static LevelVisibility s_visibility;
    return s_visibility;
}

// The level's sky behind the scene: its backdrop prepared over the sky
// texture, then drawn around the eye; null without a sky.
vek::IDraw3DRenderingLayer* drawSkyLayer(GameState& p_state, const GLDLevel& p_level, const vek::Vector3<float>& p_eye,
                                         const vek::Matrix4x4<double>& p_projection,
                                         const vek::Matrix4x4<double>& p_view)
{
    vek::IArrayOfObjects* textures = p_state.m_level.m_importedTextures;
    // A negative index means the level has no sky; the upper bound keeps the lookup inside the
    // texture array.
    if (p_level.m_skyMaterial < 0 || textures == nullptr || uint32_t(p_level.m_skyMaterial) >= textures->getSize()) {
        return nullptr;
    }
    const auto* wall = dynamic_cast<const vek::IImageTexture2D*>(textures->get(uint32_t(p_level.m_skyMaterial)));
    if (wall == nullptr) {
        return nullptr;
    }
    vek::IGraphicsContext& context = *p_state.m_graphicsContext;
    SkyBackdrop& backdrop = skyBackdrop();
    backdrop.prepare(context, *wall, p_level.m_skyNumber);
    if (!backdrop.isReady()) {
        return nullptr;
    }
    // The engine works in double precision and the drawing environment in float, so the 16 entries
    // are narrowed one by one.
    vek::Draw3DEnvironment environment;
    for (uint32_t k = 0; k < 16; ++k) {
        environment.m_worldViewMatrix.v[k] = float(p_view.v[k]);
        environment.m_projectionMatrix.v[k] = float(p_projection.v[k]);
    }
    vek::IDraw3DRenderingLayer* layer = context.beginDraw3DRenderingLayer(nullptr, environment);
    if (layer == nullptr) {
        return nullptr;
    }
    // Has to stand between begin and end of the layer. The caller owns the returned layer and
    // releases it.
    backdrop.draw(context, p_eye);
    context.endDraw3DRenderingLayer();
    return layer;
}

[[noreturn]] void engineFailure(const char* p_message)
{
    // The message goes in as an argument, so a percent sign in it is not read as a format.
    QUORVANTIS_FATAL("%s", p_message);
}

// Takes the pointer by reference and clears it, so a second call on the same variable does
// nothing.
void releaseLayer(vek::IDraw3DRenderingLayer*& p_layer)
{
    if (p_layer != nullptr) {
        p_layer->release();
        p_layer = nullptr;
    }
}

}  // namespace

LevelEngines levelEngines(const GameState& p_state)
{
    LevelEngines engines;
    engines.m_texturesCategory = p_state.m_texturesCategory;
    engines.m_materialsCategory = p_state.m_materialsCategory;
    engines.m_templatesCategory = p_state.m_templatesCategory;
    engines.m_resourcesHandler = p_state.m_resourcesHandler;
    engines.m_geometryEngine3D = p_state.m_geometryEngine3D;
    engines.m_graphicsEngine3D = p_state.m_graphicsEngine3D;
    engines.m_physicsEngine3D = p_state.m_physicsEngine3D;
    return engines;
}

void unloadLevelOfFrame(GameState& p_state)
{
    // The scene marks a loaded level. Without one the call does nothing, so it may be repeated.
    if (p_state.m_level.m_scene == nullptr) {
        return;
    }
    unloadLevel(levelEngines(p_state), p_state.m_level);
    if (p_state.m_levelMusic != nullptr) {
        p_state.m_levelMusic->release();
        p_state.m_levelMusic = nullptr;
    }
}

// Replaces the current level by the one in m_levelNumber. False means loadLevel failed and the
// state did not advance; missing music ends the program instead.
bool startLoadingLevel(GameState& p_state, int64_t p_now)
{
    // Must come first: the new music and level overwrite the pointers through which the old ones
    // are released.
    unloadLevelOfFrame(p_state);
    const uint32_t level = uint32_t(p_state.m_levelNumber);
    p_state.m_levelMusic =
        createDeviceSoundFromFile(getGameAudio().m_audioContext, p_state.m_resourcesDirectory + levelMusicName(level));
    if (p_state.m_levelMusic == nullptr) {
        QUORVANTIS_FATAL("Unable to load music for level %u", level);
    }
    p_state.m_playerPitch = -1.5f;
    p_state.m_playerYaw = 0.0f;
    if (!loadLevel(p_state.m_resourcesDirectory, level, levelEngines(p_state), p_state.m_level, p_state.m_playerYaw,
                   p_state.m_pickups)) {
        return false;
    }
    const Pickups& pickups = p_state.m_pickups;
    selectCurrentWeapon(pickups.m_selectedWeapon, (pickups.m_boostedWeapons >> pickups.m_selectedWeapon & 1) != 0);
    // Taken after loading and before play: this is what runLevelExit gives back on a restart
    // without a pending level.
    p_state.m_levelStartRecord = carriedState(pickups, level);
    p_state.m_exploredCells.fill(0);
    p_state.m_motion = PlayerMotion();
    const GLDMapBlock* floor =
        floorBlockAt(*currentLevel(), p_state.m_level.m_playerElement3D->getTransform().position, nullptr);
    // The block's index from the pointer's distance to the array start: the fourth block gives 3.
    // Without a floor below the player it is -1.
    p_state.m_motion.m_floorBlock = floor == nullptr ? -1 : int32_t(floor - currentLevel()->m_blocks.m_data);
    p_state.m_damageFlashUntil = 0;
    p_state.m_exitReached = false;
    p_state.m_teleportRequested = false;
    p_state.m_lastFrameTime = p_now;
    p_state.m_gameState = GAME_STATE_LEVEL_WARM_UP;
    return true;
}

void showCampaignComplete(GameState& p_state, int64_t p_now)
{
    CampaignCheckpoint& campaign = p_state.m_campaign.m_checkpoint;
    campaign.m_campaignComplete = 1;
    // No level has number 0, so startLevel sees a change for whichever level comes next and saves
    // it.
    campaign.m_currentLevel = 0;
    saveCampaign(p_state.m_campaign);
    const vek::String picture = p_state.m_resourcesDirectory + vek::String("gfx/screens/endgame.png");
    // Without the picture the screen shows its text.
    if (vek_fileExists(picture)) {
        loadScreenImage(p_state.m_graphicsContext, vek::String("QuorvantisEndingScreen"), picture,
                        p_state.m_endScreenImage, false, false);
    }
    vek::IDeviceSound* music = createDeviceSoundFromFile(
        getGameAudio().m_audioContext, p_state.m_resourcesDirectory + vek::String("sfx/musics/ending.ogg"));
    playMusic(music, false);
    // The music was created for this one use, so the local reference is given up right after the
    // call.
    if (music != nullptr) {
        music->release();
    }
    p_state.m_endScreenStart = p_now;
    p_state.m_endScreenHeldKeys = 0;
    p_state.m_endScreenUpKeys = 0;
    for (uint32_t i = 0; i < kPlayKeyCount; ++i) {
        // Bit i stands for kPlayKeys[i]: holding W, at index 4, sets 16. onKeyDown ignores repeats
        // of these keys, so walking through the last exit with W down does not dismiss the screen.
        p_state.m_endScreenHeldKeys |= keyDown(p_state, kPlayKeys[i]) ? 1u << i : 0u;
    }
    p_state.m_gameState = GAME_STATE_CAMPAIGN_COMPLETE;
}

void runLevelExit(GameState& p_state, int32_t p_pending, int64_t p_now)
{
    // The exit lasts one second of play clock while the screen fades to black. A level chosen in a
    // menu does not wait for it.
    if (p_state.m_playClock - p_state.m_stateStartTime < kSecondNs) {
        if (p_pending != 0) {
            startLevel(p_state, p_pending);
        }
        return;
    }
    // The order decides when several requests meet: the title wins over a restart, a restart over
    // the next level. A pending level replaces the restart or the next level, but not the title or
    // the ending.
    if (p_state.m_returnToTitleRequested != 0) {
        returnToTitle(p_state);
    } else if (p_state.m_restartRequested != 0) {
        if (p_pending != 0) {
            startLevel(p_state, p_pending);
        } else {
            // Undoes what was gained or lost in the level. The restart flag stays set until
            // showLoadingScreen has built the retry title.
            restoreCarriedState(p_state.m_pickups, p_state.m_levelStartRecord);
            showLoadingScreen(p_state);
        }
    } else if (uint32_t(p_state.m_levelNumber) != kLastLevel) {
        if (p_pending != 0) {
            startLevel(p_state, p_pending);
        } else {
            advanceLevel(p_state);
        }
    } else {
        showCampaignComplete(p_state, p_now);
    }
}

PlayInput readPlayInput(const GameState& p_state, bool p_hasFocus)
{
    if (p_state.m_scriptedInput != nullptr) {
        // Works on a copy, so the script is not altered; it has focus only if the window has it
        // too.
        PlayInput input = *p_state.m_scriptedInput;
        input.m_hasFocus = input.m_hasFocus && p_hasFocus;
        return input;
    }
    PlayInput input;
    input.m_hasFocus = p_hasFocus;
    // The movement and weapon keys are read even without focus, and m_hasFocus tells the receiver
    // so. Run and fire are set only with focus.
    input.m_forward = keyDown(p_state, vek::VEK_SYSTEM_KEY_UP) || keyDown(p_state, vek::VEK_SYSTEM_KEY_W);
    input.m_back = keyDown(p_state, vek::VEK_SYSTEM_KEY_DOWN) || keyDown(p_state, vek::VEK_SYSTEM_KEY_S);
    input.m_left = keyDown(p_state, vek::VEK_SYSTEM_KEY_LEFT) || keyDown(p_state, vek::VEK_SYSTEM_KEY_A);
    input.m_right = keyDown(p_state, vek::VEK_SYSTEM_KEY_RIGHT) || keyDown(p_state, vek::VEK_SYSTEM_KEY_D);
    if (p_hasFocus) {
        // On Wayland the button comes from the window's recorded events instead of a query to the
        // display.
        input.m_run = p_state.m_isWaylandDisplay ? p_state.m_input.m_rightButtonDown : keyDown(p_state, vek::VEK_SYSTEM_KEY_R_BUTTON);
        // As the frame's edges saw it: a press landing after that look
        // counts from the next frame.
        input.m_fireHeld = p_state.m_fireHeld;
    }
    // A weapon key tapped between two frames selects too.
    for (uint32_t w = 0; w < kWeaponKeyCount; ++w) {
        // The query alone would miss a key already up again; the recorded press alone would miss
        // one that stays down.
        input.m_digits[w] = keyDown(p_state, vek::VEK_SYSTEM_KEY_1 + w) || p_state.m_weaponKeyPressed[w] != 0;
    }
    return input;
}

// False tells the caller to stop: quit was requested, or the context or the screen layer failed.
// Failures of the engines are fatal and do not return. While a menu is open the level is still
// drawn, but doors, triggers, weapons and movement stand still.
bool runLevelFrame(GameState& p_state, bool p_hasFocus, int64_t p_now)
{
    GLDLevel* level = currentLevel();
    vek::ICapsuleElement3D<float>* player = p_state.m_level.m_playerElement3D;
    if (level == nullptr || player == nullptr) {
        return !p_state.m_quitRequested;
    }
    const bool paused = p_state.m_activeMenu != 0;
    PlayInput input = readPlayInput(p_state, p_hasFocus);
    vek::Vector2<float> delta(0.0f, 0.0f);
    if (!paused && p_hasFocus && isPlayState(p_state.m_gameState)) {
        delta = takePointerDelta(p_state, input);
    }
    EnemyEncounter& encounter = enemyEncounter();
    if (!paused) {
        vek::Vector3<float> feet = player->getTransform().position;
        // Half a unit below the capsule's centre.
        feet.y -= 0.5f;
        level->touchDoors(&feet, 1, 0.3f, 1.0f);
        encounter.touchDoors(*level);
        level->updateVertices(p_state.m_level.m_importedTextures, p_state.m_playClock);
    }
    // Camera.
    if (!paused && isPlayState(p_state.m_gameState)) {
        // The look is applied before the eye and view are computed, so a mouse move shows in the
        // same frame.
        applyMouseLook(p_state.m_playerYaw, p_state.m_playerPitch, delta);
    }
    const vek::Vector3<float> centre = player->getTransform().position;
    const vek::Vector3<float> eye = eyePosition(level, centre, p_state.m_motion, p_state.m_playClock);
    const GameInterface& gameInterface = *p_state.m_gameInterface;
    const vek::Matrix4x4<double> projection =
        cameraProjection(double(gameInterface.m_viewWidth) / double(gameInterface.m_viewHeight));
    const vek::Matrix4x4<double> view = cameraView(eye, p_state.m_playerYaw, p_state.m_playerPitch);
    vek::IGeometryEngine3D* geometry = p_state.m_geometryEngine3D;
    geometry->setProjectionMatrix(projection);
    geometry->setViewMatrix(view);
    PlayFrame frame = makePlayFrame(p_state);
    if (!paused) {
        // May change the game state through the frame's pointers, so it runs before the state is
        // read for the rest of the frame.
        checkLevelTriggers(frame);
    }
    if ((p_state.m_gameState == GAME_STATE_LEVEL_FADE_IN || p_state.m_gameState == GAME_STATE_TELEPORT_IN) &&
        p_state.m_playClock - p_state.m_stateStartTime > 999999999) {
        p_state.m_gameState = GAME_STATE_PLAY;
    }
    // Kept for weapons and drawing, so one frame does not mix two states when a later step changes
    // m_gameState. The steps after drawing read the live value again.
    const int32_t state = p_state.m_gameState;
    const bool warmUp = state == GAME_STATE_LEVEL_WARM_UP;
    LevelVisibility& visibility = warmUp ? warmUpVisibility() : levelVisibility();
    if (!warmUp) {
        updateLevelVisibility(visibility, *level, eye, projection, view);
    }
    probeFramePart(p_state, FRAME_PART_PICKUPS, true);
    updatePickups(p_state.m_pickups, *level, p_state.m_level.m_scene->getMutableSpace(0), centre,
                  !(state == GAME_STATE_PLAY && !paused), p_state.m_playClock, visibility);
    probeFramePart(p_state, FRAME_PART_PICKUPS, false);
    uint32_t flags = 0;
    // Compared after runWeapons to tell a loop started in this frame from one already running.
    const uint32_t loopBefore = p_state.m_weaponLoopPlayback;
    const bool playing = state == GAME_STATE_PLAY && !paused;
    if (playing) {
        probeFramePart(p_state, FRAME_PART_PLAY_STEP, true);
        markExploredCells(p_state.m_exploredCells, visibility, centre);
        // Pickups were updated first, so a weapon or energy taken in this frame already counts.
        flags = runWeapons(p_state, input, eye);
        probeFramePart(p_state, FRAME_PART_PLAY_STEP, false);
    }
    // Called in a pause too: with no shot in the flags the loop can fade out behind a menu.
    fadeWeaponLoop(p_state, input, flags, loopBefore == 0 && p_state.m_weaponLoopPlayback != 0,
                   p_state.m_realFrameSeconds);
    // Lights are added before the volume is refreshed from them, and elements are placed before
    // the transforms are updated.
    encounter.addLights(*level, p_state.m_playClock);
    level->refreshLightVolume();
    encounter.placeElements(*level, visibility, p_state.m_playClock);

    if (!geometry->beginIteration()) {
        engineFailure("Geometry engine 3D is unable to begin iteration. Exit");
    }
    bool transformed;
    // The warm-up updates transforms from a viewpoint moved 144 units along z, with zero seconds
    // so that no time passes. The player's view is put back right after, because later steps rely
    // on it.
    if (warmUp) {
        vek::Matrix4x4<double> distant;
        distant.setTranslation(vek::Vector3<double>(0.0, 0.0, 144.0));
        geometry->setViewMatrix(distant);
        transformed = geometry->updateTransforms(0.0) != 0;
        geometry->setViewMatrix(view);
    } else {
        transformed = geometry->updateTransforms(double(p_state.m_frameSeconds)) != 0;
    }
    if (!transformed) {
        engineFailure("Geometry engine 3D is unable to update transforms. Exit");
    }
    if (!prepareContextForRendering(p_state)) {
        return false;
    }
    vek::IGraphicsContext* context = p_state.m_graphicsContext;
    if (!p_state.m_graphicsEngine3D->beginIteration()) {
        engineFailure("Graphics engine 3D is unable to begin iteration. Exit");
    }
    vek::IDraw3DRenderingLayer* sceneLayer =
        p_state.m_graphicsEngine3D->renderSceneLayer(p_state.m_playClock - p_state.m_clockOrigin, 0, nullptr);
    p_state.m_graphicsEngine3D->endIteration();
    if (sceneLayer == nullptr) {
        engineFailure("Graphics engine 3D is unable to draw current scene. Exit");
    }
    // Normally done in the warm-up; if it failed there, each fade-in frame tries again until it
    // succeeds.
    if (warmUp || (state == GAME_STATE_LEVEL_FADE_IN && !p_state.m_combatEffectsPrepared)) {
        p_state.m_combatEffectsPrepared = encounter.m_combatEffects.prepare(*context);
    }
    vek::IDraw3DRenderingLayer* encounterLayer = nullptr;
    if (!warmUp) {
        encounterLayer = encounter.drawEffects(*context, visibility, view, projection, p_state.m_playClock);
    }
    vek::IDraw3DRenderingLayer* skyLayer = drawSkyLayer(p_state, *level, eye, projection, view);
    vek::IDraw2DRenderingLayer* screenLayer = nullptr;
    // In play a missing screen layer ends the frame, and the three layers made so far must be
    // released first. The warm-up goes on without one.
    if (state == GAME_STATE_PLAY) {
        screenLayer = drawScreenLayer(p_state);
        if (screenLayer == nullptr) {
            releaseLayer(sceneLayer);
            releaseLayer(encounterLayer);
            releaseLayer(skyLayer);
            return false;
        }
    } else if (warmUp) {
        screenLayer = drawScreenLayer(p_state);
    }
    bool presented = false;
    if (context->beginFrameRendering(warmUp ? kWarmUpClear : kPlayClear, 1.0f)) {
        // Later draws cover earlier ones: sky, scene, effects, the colour masks, then the screen
        // layer, which therefore is not tinted by the damage flash.
        if (skyLayer != nullptr) {
            context->draw3DRenderingLayer(skyLayer);
        }
        context->draw3DRenderingLayer(sceneLayer);
        if (encounterLayer != nullptr) {
            context->draw3DRenderingLayer(encounterLayer);
        }
        if (p_state.m_playClock < p_state.m_damageFlashUntil) {
            // The red fades as the time runs out: with 83 ms left of about 167 the opacity is near
            // 0.13, from a start of 0.26.
            const float alpha = float(p_state.m_damageFlashUntil - p_state.m_playClock) / 166666672.0f * 0.26f;
            context->drawFilterColorMask(vek::ColorRGBA<float>(0.85f, 0.02f, 0.02f, alpha));
        }
        if (state == GAME_STATE_LEVEL_FADE_IN || state == GAME_STATE_LEVEL_EXIT ||
            state == GAME_STATE_TELEPORT_OUT || state == GAME_STATE_TELEPORT_IN) {
            drawFadeMask(p_state);
        }
        if (screenLayer != nullptr) {
            context->draw2DRenderingLayer(screenLayer);
        }
        context->endFrameRendering(1);
        presented = true;
    }
    releaseLayer(sceneLayer);
    releaseLayer(encounterLayer);
    releaseLayer(skyLayer);
    if (screenLayer != nullptr) {
        screenLayer->release();
    }
    // Deploy waits for a frame that was really drawn; if the frame could not begin, the warm-up is
    // repeated.
    if (warmUp && presented) {
        p_state.m_gameState = GAME_STATE_DEPLOY;
        p_state.m_lastFrameTime = p_now;
    }
    // Checked after drawing: a full second has passed, so the white mask is opaque and hides the
    // jump. The restarted clock then times the fade back in.
    if (p_state.m_gameState == GAME_STATE_TELEPORT_OUT && p_state.m_playClock - p_state.m_stateStartTime > 999999999) {
        teleportPlayer(level, player, p_state.m_teleportDestination.x, p_state.m_teleportDestination.y,
                       &p_state.m_motion);
        p_state.m_pickups.m_hasPathStart = 0;
        p_state.m_stateStartTime = p_state.m_playClock;
        p_state.m_gameState = GAME_STATE_TELEPORT_IN;
    }
    if (isPlayState(p_state.m_gameState) && !paused) {
        // The second timed stretch of this part in a playing frame, after the one around the
        // weapons; a probe has to add both up.
        probeFramePart(p_state, FRAME_PART_PLAY_STEP, true);
        // Built again, so its copied values and level pointers are those after the steps above.
        frame = makePlayFrame(p_state);
        runPlayMovement(frame, input);
        probeFramePart(p_state, FRAME_PART_PLAY_STEP, false);
    }
    // Closes the iteration begun before the transforms; the movement step runs inside it.
    geometry->endIteration();
    return !p_state.m_quitRequested;
}

}  // namespace quorvantis
