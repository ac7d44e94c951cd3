// The player acting in the level: the use target in front of the player,
// mouse look and the camera, walking with head bob and footsteps, the
// physics sub-steps with the level's floors and steps, floor damage and
// walk-over triggers, the exit and teleport triggers and the teleport.
// The frame's input comes as a record, read from the display or made by a
// test.
#ifndef GAME_PLAY_QUORVANTIS_PLAY_STEP_H
#define GAME_PLAY_QUORVANTIS_PLAY_STEP_H

#include "game/support/quorvantis_pickups.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

class GLDLevel;
struct GLDMapBlock;

namespace vek {
class IGeometryEngine3D;
class IPhysicsEngine3D;
template <typename T>
class ICapsuleElement3D;
}  // namespace vek

namespace quorvantis {

inline constexpr uint32_t kNoCell = 16384;

// The held inputs of one play frame.
struct PlayInput {
    bool m_forward = false;  // Up or W
    bool m_back = false;     // Down or S
    bool m_left = false;     // Left or A
    bool m_right = false;    // Right or D
    bool m_run = false;      // the right button, with focus
    bool m_hasFocus = true;
    bool m_fireHeld = false;  // the left button or F
    bool m_digits[6] = {};    // keys 1 to 6: the weapons
    vek::Vector2<float> m_pointerDelta = vek::Vector2<float>(0.0f, 0.0f);
};

// The switch, door or terminal in front of the player; none is
// {16384, 2, 0}.
struct UseTarget {
    bool m_present = false;
    uint32_t m_cell = kNoCell;
    uint32_t m_side = 2;
    uint8_t m_flag = 0;  // what the heads-up display shows; 0 none
};

// The camera glide after a step: offset (m) left to glide from m_start over
// m_duration (ns).
struct StepSmoothing {
    float m_offset = 0.0f;
    int64_t m_start = 0;
    int64_t m_duration = 0;
};

// The player's floor, head bob and footstep state; zero at a level's start
// and after a teleport.
struct PlayerMotion {
    int32_t m_floorBlock = -1;  // the block stood on; -1 none
    StepSmoothing m_stepSmoothing;
    bool m_walking = false;
    bool m_bobSettling = false;
    int64_t m_bobClock = 0;
    int64_t m_bobPhaseStart = 0;
    int64_t m_bobStopPhase = 0;
    int64_t m_bobSettleTime = 0;
    int64_t m_lastFootstepTime = 0;
    bool m_footstepDue = false;
    float m_headBobOffset = 0.0f;
    double m_floorDamageTime = 0.0;
};

// What the play step reads and changes of the frame's state.
struct PlayFrame {
    GLDLevel* m_level = nullptr;
    vek::ICapsuleElement3D<float>* m_player = nullptr;
    vek::IGeometryEngine3D* m_geometryEngine3D = nullptr;
    vek::IPhysicsEngine3D* m_physicsEngine3D = nullptr;
    Pickups* m_pickups = nullptr;
    PlayerMotion* m_motion = nullptr;
    float* m_playerYaw = nullptr;
    float* m_playerPitch = nullptr;
    int32_t* m_gameState = nullptr;
    int64_t* m_stateStartTime = nullptr;
    bool* m_exitReached = nullptr;
    bool* m_teleportRequested = nullptr;
    int64_t m_playClock = 0;
    int64_t m_playDt = 0;         // the frame's play time (ns)
    float m_frameSeconds = 0.0f;  // the same in seconds
    // The player took damage (flash, sound, death); set by the frame.
    void (*m_hurtPlayer)(void* p_context) = nullptr;
    void* m_hurtContext = nullptr;
    // Fires a block's trigger group with the player's keys and shows the
    // key messages; null: the level's trigger alone.
    uint32_t (*m_activateBlock)(Pickups& p_pickups, uint32_t p_cell, uint32_t p_kind, bool_t p_allowTerminal,
                                bool_t p_allowTeleport) = nullptr;
};

// The block of a cell inside the grid, or null outside it or for a closed
// cell. The block must have a floor for *p_onMap.
const GLDMapBlock* blockAt(const GLDLevel& p_level, float p_x, float p_z, uint32_t* p_cell);
// The block stood on at a position with a floor; null off the map.
const GLDMapBlock* floorBlockAt(const GLDLevel& p_level, const vek::Vector3<float>& p_position, uint32_t* p_cell);

// The most aligned side of the player's cell whose neighbour holds a
// terminal effect switched on the side facing the player.
UseTarget findUseTarget(const GLDLevel* p_level, const vek::Vector3<float>& p_position, float p_playerYaw);

// Pitch and yaw from the frame's pointer delta.
void applyMouseLook(float& p_playerYaw, float& p_playerPitch, const vek::Vector2<float>& p_delta);
// The eye: capsule centre + 0.4, the step glide's rest (kept below the
// ceiling) and the head bob.
vek::Vector3<float> eyePosition(const GLDLevel* p_level, const vek::Vector3<float>& p_centre,
                                const PlayerMotion& p_motion, int64_t p_playClock);
// 45 degrees vertical, near 0.1, far 1000.
vek::Matrix4x4<double> cameraProjection(double p_aspect);
vek::Matrix4x4<double> cameraView(const vek::Vector3<float>& p_eye, float p_playerYaw, float p_playerPitch);

// State 7: the exit (-> 8) or a teleport (-> 9) the collisions reported.
void checkLevelTriggers(PlayFrame& p_frame);

// Moves the player to the centre of cell (x, z) on its floor, stopped, with
// the motion state reset. False, after a warning, for no level or player, a
// destination outside the map or a closed cell.
bool_t teleportPlayer(GLDLevel* p_level, vek::ICapsuleElement3D<float>* p_player, float p_x, float p_z,
                      PlayerMotion* p_motion = nullptr);

// Movement, head bob, physics sub-steps, floor handling, the footstep and
// the step glide (states 7, 9, 10, not paused). Whether a footstep played.
bool runPlayMovement(PlayFrame& p_frame, const PlayInput& p_input);

// The number of physics sub-steps of a frame and their length (s).
uint32_t physicsSubSteps(double p_frameSeconds, double* p_step);

}  // namespace quorvantis

#endif
