// Everything the game keeps between frames: the objects the start-up
// creates, the settings and campaign, the frame state of the states and
// menus, and the input the window's callbacks record. The start-up owns one
// instance and hands it by reference to the frame and the menus.
#ifndef GAME_SHELL_QUORVANTIS_GAME_STATE_H
#define GAME_SHELL_QUORVANTIS_GAME_STATE_H

#include "game/interface/quorvantis_screen_image.h"
#include "game/persistence/quorvantis_campaign_state.h"
#include "game/persistence/quorvantis_checkpoint.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_loading.h"
#include "game/play/quorvantis_play_step.h"
#include "game/play/quorvantis_play_view.h"
#include "game/support/quorvantis_pickups.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/system/vek_system_key_enum.h"
#include "vek_common/text/vek_string.h"

#include <bitset>
#include <cstdint>

namespace vek {
class IDeviceDrawable;
class IDeviceSound;
class IGeometryEngine3D;
class IGraphicsContext;
class IGraphicsEngine3D;
class IPhysicsEngine3D;
class IResourcesCategory;
class IResourcesHandler;
class ISystemDisplay;
class IWindow;
}  // namespace vek

namespace quorvantis {

class DisplayController;
class GameInterface;

// The game's states.
enum GameStateEnum : int32_t {
    GAME_STATE_TITLE = 0,
    GAME_STATE_LOADING_SCREEN = 1,
    GAME_STATE_LOADING_LEVEL = 2,
    GAME_STATE_LEVEL_WARM_UP = 3,
    GAME_STATE_DEPLOY = 4,
    GAME_STATE_CAMPAIGN_COMPLETE = 5,
    GAME_STATE_LEVEL_FADE_IN = 6,
    GAME_STATE_PLAY = 7,
    GAME_STATE_LEVEL_EXIT = 8,
    GAME_STATE_TELEPORT_OUT = 9,
    GAME_STATE_TELEPORT_IN = 10,
};

// The keys a player may hold while playing: arrows and W, S, A, D, run,
// fire (left button and F), use (Space and E), weapons 1 to 6.
inline constexpr uint32_t kPlayKeys[] = {
    vek::VEK_SYSTEM_KEY_UP, vek::VEK_SYSTEM_KEY_DOWN, vek::VEK_SYSTEM_KEY_LEFT, vek::VEK_SYSTEM_KEY_RIGHT,
    vek::VEK_SYSTEM_KEY_W, vek::VEK_SYSTEM_KEY_S, vek::VEK_SYSTEM_KEY_A, vek::VEK_SYSTEM_KEY_D,
    vek::VEK_SYSTEM_KEY_R_BUTTON, vek::VEK_SYSTEM_KEY_L_BUTTON, vek::VEK_SYSTEM_KEY_F, vek::VEK_SYSTEM_KEY_SPACE,
    vek::VEK_SYSTEM_KEY_E, vek::VEK_SYSTEM_KEY_1, vek::VEK_SYSTEM_KEY_1 + 1, vek::VEK_SYSTEM_KEY_1 + 2,
    vek::VEK_SYSTEM_KEY_1 + 3, vek::VEK_SYSTEM_KEY_1 + 4, vek::VEK_SYSTEM_KEY_1 + 5};
inline constexpr uint32_t kPlayKeyCount = sizeof(kPlayKeys) / sizeof(kPlayKeys[0]);

// The keys whose presses the frame tracks, in the order of the key arrays.
inline constexpr uint32_t kTrackedKeyCount = 9;
enum TrackedKeyEnum : uint32_t {
    TRACKED_KEY_UP = 0,
    TRACKED_KEY_DOWN = 1,
    TRACKED_KEY_ENTER = 2,
    TRACKED_KEY_SPACE = 3,
    TRACKED_KEY_ESCAPE = 4,
    TRACKED_KEY_M = 5,
    TRACKED_KEY_E = 6,
    TRACKED_KEY_LEFT = 7,
    TRACKED_KEY_RIGHT = 8,
};
// Their system key codes.
extern const uint32_t trackedKeys[kTrackedKeyCount];
// The weapon keys 1 to 6.
inline constexpr uint32_t kWeaponKeyCount = 6;

inline constexpr uint32_t kIntroScreenCount = 2;
// The index at which the intro is over.
inline constexpr int64_t kIntroOver = 2;

// Below "gfx/screens/", without ".png", in the order they are shown.
inline constexpr const char* kIntroScreenNames[kIntroScreenCount] = {"intro_veldmorrick", "intro_amiga"};

struct IntroScreen {
    const char* m_name;  // below "gfx/screens/", without ".png"
    int64_t m_durationNs;
    ScreenImage m_image;
};

// What the window's callbacks record between two frames.
struct InputState {
    bool m_rightButtonDown = false;
    bool m_leftButtonDown = false;
    bool m_leftButtonPressed = false;  // went down while not held
    // Since the frame's edges last took them: the left button went up, and
    // went down after going up.
    bool m_leftButtonReleased = false;
    bool m_leftButtonPressedAgain = false;
    bool m_leftButtonClicked = false;  // went down
    vek::Vector2<float> m_clickPosition = vek::Vector2<float>(0.0f, 0.0f);
    bool m_pointerMoved = false;
    vek::Vector2<float> m_pointerPosition = vek::Vector2<float>(0.0f, 0.0f);
    bool m_fireKeyPressed = false;  // F went down
    bool m_anyKeyPressed = false;   // a key went down on the campaign-complete screen
    // The tracked keys (in their order) and the weapon keys that went down:
    // a press released before the frame looks still counts.
    bool m_trackedKeyWentDown[kTrackedKeyCount] = {};
    bool m_weaponKeyWentDown[kWeaponKeyCount] = {};
};

// The display mode being edited in the display settings.
struct DisplayModeChoice {
    bool_t m_fullscreen = 1;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};


// The parts of a level frame a caller may time (the frame probe).
enum FramePartEnum : uint32_t {
    FRAME_PART_PICKUPS = 0,    // the pickups' update
    FRAME_PART_PLAY_STEP = 1,  // the weapons and the movement and physics step
};
inline constexpr uint32_t kFramePartCount = 2;

// Called just before (p_begins) and just after each timed part of a level
// frame, with its context.
using FrameProbe = void (*)(void* p_context, uint32_t p_part, bool p_begins);

struct GameState {
    // --- objects of the start-up (not owned here) ---
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    vek::IGraphicsContext* m_graphicsContext = nullptr;
    vek::IDeviceDrawable* m_windowDrawable = nullptr;
    DisplayController* m_displayController = nullptr;
    bool m_hasDisplayModes = false;  // more than the desktop's resolution
    GameInterface* m_gameInterface = nullptr;
    vek::IResourcesCategory* m_texturesCategory = nullptr;
    vek::IResourcesCategory* m_materialsCategory = nullptr;
    vek::IResourcesCategory* m_templatesCategory = nullptr;
    vek::IResourcesHandler* m_resourcesHandler = nullptr;
    vek::IGeometryEngine3D* m_geometryEngine3D = nullptr;
    vek::IGraphicsEngine3D* m_graphicsEngine3D = nullptr;
    vek::IPhysicsEngine3D* m_physicsEngine3D = nullptr;
    bool m_isWaylandDisplay = false;
    // The audio context, its slots, the effects and the music playback are
    // the process-wide GameAudio (getGameAudio()).
    vek::IDeviceSound* m_titleMusic = nullptr;
    vek::IDeviceSound* m_loaderMusic = nullptr;
    vek::IDeviceSound* m_levelMusic = nullptr;
    uint32_t m_weaponLoopPlayback = 0;
    float m_weaponLoopVolume = 0.0f;
    int64_t m_weaponLoopHoldUntil = 0;

    // --- files and settings ---
    vek::String m_resourcesDirectory;  // ends with a separator
    vek::String m_settingsPath;        // empty without a user data directory
    GameSettings m_settings;
    DisplayModeChoice m_editedDisplaySettings;
    vek::String m_displayNotice;
    // The live campaign with its status ("checkpointStatus"), path and
    // notice ("checkpointNotice").
    CampaignState m_campaign;
    CampaignCheckpoint m_defaultCampaign = makeFreshCampaign();

    // --- screens ---
    IntroScreen m_introScreens[kIntroScreenCount] = {{kIntroScreenNames[0], 5000000000LL, {}},
                                                     {kIntroScreenNames[1], 8000000000LL, {}}};
    ScreenImage m_loaderScreen;
    ScreenImage m_endScreenImage;

    // --- states and menus ---
    int32_t m_gameState = GAME_STATE_TITLE;
    bool m_quitRequested = false;
    int32_t m_activeMenu = 1;  // 0: none
    uint64_t m_menuSelection = 0;
    int32_t m_returnMenu = 0;
    vek::String m_menuMessage;
    int32_t m_selectedLevel = 1;
    uint8_t m_terminalKind = 0;
    int64_t m_revertDeadline = 0;
    uint8_t m_minimapVisible = 0;
    int32_t m_pendingLevel = 0;  // the level a menu asked to start this frame; 0 none
    uint8_t m_returnToTitleRequested = 0;
    uint8_t m_restartRequested = 0;
    bool m_teleportRequested = false;
    bool m_exitReached = false;
    int32_t m_levelNumber = 1;
    vek::String m_levelTitle;
    int32_t m_loadScreenWorld = 0;
    uint8_t m_deployReady = 0;
    int64_t m_endScreenStart = 0;
    // The play keys (bits in kPlayKeys' order) held since the end screen
    // appeared: their repeats do not leave it.
    uint32_t m_endScreenHeldKeys = 0;
    // Of those, the keys up at the last state work with no press since: up
    // again at the next, they are let go (a repeat queued before the release
    // is handled one frame after it).
    uint32_t m_endScreenUpKeys = 0;
    LevelStartState m_levelStartRecord;
    Pickups m_pickups;
    ExploredCells m_exploredCells = {};
    UseTarget m_useTarget;
    float m_playerYaw = 0.0f;
    float m_playerPitch = -1.5f;
    int64_t m_damageFlashUntil = 0;
    vek::Vector2<float> m_teleportDestination = vek::Vector2<float>(0.0f, 0.0f);  // cell x, z

    // --- the loaded level ---
    LoadedLevel m_level;
    PlayerMotion m_motion;
    // When set, the play input of every frame (tests); else the display's.
    const PlayInput* m_scriptedInput = nullptr;
    bool m_combatEffectsPrepared = false;
    // When set, the probe around the timed parts of every level frame
    // (benchmarks); unset it costs one test per part.
    FrameProbe m_frameProbe = nullptr;
    void* m_frameProbeContext = nullptr;
    // What the level's callbacks reach, registered every frame.
    FrameLink m_frameLink = {};

    // --- clocks (monotonic nanoseconds) ---
    int64_t m_lastCaptionTime = 0;
    int64_t m_frameCounter = 0;
    int64_t m_introScreenIndex = 0;
    int64_t m_introScreenStart = -1;
    int64_t m_lastFrameTime = 0;
    int64_t m_playClock = 0;
    int64_t m_clockOrigin = 0;
    int64_t m_stateStartTime = 0;
    float m_frameSeconds = 0.0f;      // play time of the current frame
    float m_realFrameSeconds = 0.0f;  // its clock time

    // --- input ---
    InputState m_input;
    uint8_t m_keyDown[kTrackedKeyCount] = {};
    uint8_t m_keyPressed[kTrackedKeyCount] = {};
    uint8_t m_weaponKeyPressed[kWeaponKeyCount] = {};  // went down since the previous frame
    uint8_t m_pointerMovedThisFrame = 0;
    uint8_t m_clickedThisFrame = 0;
    uint8_t m_anyKeyThisFrame = 0;
    bool m_firePressed = false;
    // F or the left button held at this frame's look at the keys.
    bool m_fireHeld = false;
    uint8_t m_fireKeyHeldLastFrame = 0;
    uint8_t m_leftButtonHeldLastFrame = 0;
    uint8_t m_fireLatch = 1;
    // The cursor was shown since the pointer delta was last taken: the
    // pointer went where it liked, and its next delta is no look.
    bool m_pointerDeltaStale = false;

    // The clock the frame reads; tests replace it.
    int64_t (*m_clock)() = nullptr;
    int64_t now() const;
};

}  // namespace quorvantis

#endif
