/*
 * Moves the player for one frame and derives the eye and camera from the result. The input becomes
 * a world speed, which is applied in short physics sub-steps; each follows the floor, resolves
 * collisions and then handles the block stood on. Floor triggers and damage act only in game state
 * 7. A raised exit or teleport request ends the sub-steps early, and checkLevelTriggers turns it
 * into a state change. PlayerMotion carries the head bob, footstep timing, floor block and step
 * glide from one frame to the next.
 */
#include "game/play/quorvantis_play_step.h"

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/sound/quorvantis_game_audio.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

constexpr double kPi = 3.14159265;
constexpr float kPiF = 3.14159265f;
constexpr uint32_t kEffectTerminal = 11;
constexpr uint32_t kEffectTeleport = 15;
constexpr uint32_t kEffectActiveEnemy = 17;
// Damage per second on a floor, indexed by the low two bits of triggerSides: bits with value 2
// cost 5 each second.
constexpr uint32_t kFloorDamage[4] = {0, 2, 5, 10};
constexpr float kCapsuleRadius = 0.3f;
constexpr float kCapsuleHalfHeight = 0.5f;
constexpr int64_t kSecondNs = 1000000000;

bool hasFloor(const GLDMapBlock& p_block)
{
    return p_block.floorMaterial >= 0;
}

// Gives null when attribute 1 is absent or is not a rigid body, so callers must check the result.
vek::IRigidBody3DAttribute<float>* rigidBodyOf(vek::ICapsuleElement3D<float>* p_player)
{
    return dynamic_cast<vek::IRigidBody3DAttribute<float>*>(p_player->getPhysicsAttribute(1));
}

// (0, 0, 1) turned about Y by -yaw.
vek::Vector2<float> facingOf(float p_playerYaw)
{
    // The y of the result is the world Z. Yaw 0 gives (0, 1) and yaw 90 gives about (-1, 0).
    const double a = -double(p_playerYaw) * kPi / 180.0;
    return vek::Vector2<float>(float(std::sin(a)), float(std::cos(a)));
}

// The result points into the level's own array and its entries may be null, so callers check each
// one. An unknown group gives null and a count of 0.
const GLDEffect* const* groupEffects(const GLDLevel& p_level, uint32_t p_group, size_t* p_count)
{
    auto group = p_level.m_effectGroups.find(p_group);
    if (group == p_level.m_effectGroups.end()) {
        *p_count = 0;
        return nullptr;
    }
    *p_count = group->m_values.getSize();
    return group->m_values.m_data;
}

// The rest of a glide at p_playClock (0 when over).
float remainingGlide(const StepSmoothing& p_smoothing, int64_t p_playClock)
{
    const int64_t elapsed = p_playClock - p_smoothing.m_start;
    // The duration test also protects the division below from zero.
    if (p_smoothing.m_offset == 0.0f || elapsed >= p_smoothing.m_duration || p_smoothing.m_duration <= 0) {
        return 0.0f;
    }
    const float u = float(double(elapsed) / double(p_smoothing.m_duration));
    // An ease curve that is flat at both ends: the full offset at u 0, half at 0.5 and none at 1,
    // so the eye neither starts nor stops with a jerk.
    return p_smoothing.m_offset * (1.0f - u) * (1.0f - u) * (2.0f * u + 1.0f);
}

void updateHeadBob(PlayerMotion& p_motion, bool p_moving, bool p_running, bool p_backOnly, int64_t p_playDt)
{
    // The bob clock runs 1.5 times as fast as play time, and 1.15 times faster again when running.
    // A cycle is 1000000000 clock units, so walking takes about 0.67 seconds per cycle and running
    // about 0.58.
    const int64_t b = p_playDt * 3 / 2;
    if (p_moving) {
        p_motion.m_bobClock += p_running ? b * 46 / 40 : b;
        if (!p_motion.m_walking) {
            p_motion.m_walking = true;
            // Shifts the phase start back by the settling phase, so walking on before the bob has
            // settled continues from the same height. Walking straight back starts from phase 0
            // instead.
            p_motion.m_bobPhaseStart = p_motion.m_bobClock - (p_backOnly ? 0 : p_motion.m_bobSettleTime);
            p_motion.m_lastFootstepTime = p_motion.m_bobPhaseStart;
            p_motion.m_footstepDue = false;
        }
        p_motion.m_headBobOffset =
            float(std::sin(double(p_motion.m_bobClock - p_motion.m_bobPhaseStart) / 1e9 * kPi * 2.0) * 0.07);
        return;
    }
    p_motion.m_bobClock += b;
    if (p_motion.m_walking) {
        // Stores where in the cycle the player stopped. The phase start is then reused as the
        // start of the settling, so the stop phase has to be computed before it is overwritten.
        p_motion.m_bobStopPhase = (p_motion.m_bobClock - p_motion.m_bobPhaseStart) % kSecondNs;
        p_motion.m_bobPhaseStart = p_motion.m_bobClock;
        p_motion.m_walking = false;
        p_motion.m_bobSettling = true;
    }
    if (p_motion.m_bobSettling) {
        const int64_t t = p_motion.m_bobClock - p_motion.m_bobPhaseStart;
        bool done;
        // From a quarter cycle on, the bob runs forward at double rate to the end of the cycle;
        // before that it runs back to 0. Stopping at 600000000 takes 200000000 more clock units,
        // and stopping at 100000000 takes 100000000.
        if (p_motion.m_bobStopPhase > 249999999) {
            p_motion.m_bobSettleTime = 2 * t + p_motion.m_bobStopPhase;
            done = p_motion.m_bobSettleTime > 999999999;
        } else {
            p_motion.m_bobSettleTime = p_motion.m_bobStopPhase - t;
            done = p_motion.m_bobSettleTime < 1;
        }
        if (done) {
            p_motion.m_bobSettling = false;
            // Phase 0 makes the sine below exactly 0, so the view rests level once settled.
            p_motion.m_bobSettleTime = 0;
        }
    }
    p_motion.m_headBobOffset = float(std::sin(double(p_motion.m_bobSettleTime) / 1e9 * kPi * 2.0) * 0.07);
}

// A footstep falls due every bob cycle.
bool footstepFallsDue(PlayerMotion& p_motion)
{
    bool due = false;
    // A step falls due once past the half cycle, and the flag blocks repeats until the full cycle
    // has passed. Walking on from a settling phase of 600000000 is already past the half, so that
    // step is due at once.
    if (p_motion.m_bobClock - p_motion.m_lastFootstepTime > 500000000 && !p_motion.m_footstepDue) {
        p_motion.m_footstepDue = true;
        due = true;
    }
    if (p_motion.m_bobClock - p_motion.m_lastFootstepTime > kSecondNs) {
        p_motion.m_lastFootstepTime = p_motion.m_bobClock;
        p_motion.m_footstepDue = false;
    }
    return due;
}

// Prefers the frame's callback over the level's own trigger when one is set. Both are told whether
// the block was just entered.
uint32_t fireWalkIn(PlayFrame& p_frame, uint32_t p_cell, bool p_justEntered)
{
    if (p_frame.m_activateBlock != nullptr) {
        return p_frame.m_activateBlock(*p_frame.m_pickups, p_cell, 0, 0, p_justEntered ? 1 : 0);
    }
    return p_frame.m_level->fireTrigger(p_cell, TRIGGER_KIND_WALK_IN, p_frame.m_pickups->m_keys, 0,
                                        p_justEntered ? 1 : 0);
}

// The walk-over triggers and the damage of the floor stood on; false when
// the damage ended the level.
bool standOnFloor(PlayFrame& p_frame, const GLDMapBlock& p_block, uint32_t p_cell, int32_t p_previousBlock,
                  double p_step)
{
    GLDLevel& level = *p_frame.m_level;
    // Pointer subtraction, so p_block must be an element of the level's block array.
    const int32_t blockIndex = int32_t(&p_block - level.m_blocks.m_data);
    PlayerMotion& motion = *p_frame.m_motion;
    // Recorded before the state test, so the floor block stays current in the other game states
    // too.
    motion.m_floorBlock = blockIndex;
    if (*p_frame.m_gameState != 7) {
        return true;
    }
    // Entry is judged by block index and not by cell, so standing still on a teleport does not
    // fire it again.
    const bool justEntered = blockIndex != p_previousBlock;
    // The high four bits mark switches on the block's sides, as findUseTarget reads them; a group
    // with such a switch is not fired by walking.
    if (p_block.triggerGroup != 0 && (p_block.triggerSides & 0xF0) == 0) {
        size_t count = 0;
        const GLDEffect* const* effects = groupEffects(level, p_block.triggerGroup, &count);
        for (size_t i = 0; i < count; ++i) {
            if (effects[i] == nullptr) {
                continue;
            }
            // An active enemy effect fires on every sub-step stood on, a teleport only on entry.
            // The break keeps one group from being fired twice in a sub-step.
            if (effects[i]->type == kEffectActiveEnemy || (effects[i]->type == kEffectTeleport && justEntered)) {
                fireWalkIn(p_frame, p_cell, justEntered);
                break;
            }
        }
    }
    const uint32_t damage = kFloorDamage[p_block.triggerSides & 3];
    if (damage == 0) {
        // Stepping on harmless floor discards the partial second, so damage takes a full second to
        // fall due again.
        motion.m_floorDamageTime = 0.0;
        return true;
    }
    motion.m_floorDamageTime += p_step;
    // The margin below 1.0 allows for rounding, since twenty steps of 0.05 may add up to slightly
    // less than 1. The remainder is kept, so 1.03 leaves 0.03 towards the next hit.
    if (motion.m_floorDamageTime >= 0.999999) {
        motion.m_floorDamageTime = std::max(0.0, motion.m_floorDamageTime - 1.0);
        EnemyEncounter::applyDamage(damage, &p_frame.m_pickups->m_health, &p_frame.m_pickups->m_shields);
        if (p_frame.m_hurtPlayer != nullptr) {
            p_frame.m_hurtPlayer(p_frame.m_hurtContext);
        }
        // Read after the hurt callback, which may have changed the state; 8 tells the caller to
        // stop the sub-steps.
        return *p_frame.m_gameState != 8;
    }
    return true;
}

}  // namespace

const GLDMapBlock* blockAt(const GLDLevel& p_level, float p_x, float p_z, uint32_t* p_cell)
{
    // The map spans x from 0 up to 128 and z from 0 down to -128. Written as a negated test so
    // that NaN is refused too, before the conversions to unsigned. A position off the map leaves
    // p_cell untouched.
    if (!(p_x >= 0.0f && p_x < 128.0f && p_z > -128.0f && p_z <= 0.0f) || p_level.m_grid == nullptr) {
        return nullptr;
    }
    const uint32_t column = std::min(uint32_t(p_x), 127u);
    const uint32_t row = std::min(uint32_t(-p_z), 127u);
    // Rows grow towards negative z: x 5.7 and z -3.2 give column 5, row 3 and cell 389.
    const uint32_t cell = column + 128 * row;
    if (p_cell != nullptr) {
        *p_cell = cell;
    }
    return gldBlockOfCell(p_level, cell);
}

// p_cell may be written even when the result is null, because a block without a floor is rejected
// only after the lookup.
const GLDMapBlock* floorBlockAt(const GLDLevel& p_level, const vek::Vector3<float>& p_position, uint32_t* p_cell)
{
    const GLDMapBlock* block = blockAt(p_level, p_position.x, p_position.z, p_cell);
    return block != nullptr && hasFloor(*block) ? block : nullptr;
}

UseTarget findUseTarget(const GLDLevel* p_level, const vek::Vector3<float>& p_position, float p_playerYaw)
{
    UseTarget target;
    uint32_t cell = kNoCell;
    if (p_level == nullptr || floorBlockAt(*p_level, p_position, &cell) == nullptr) {
        return target;
    }
    const vek::Vector2<float> facing = facingOf(p_playerYaw);
    // Index 0 is +x, 1 is -z, 2 is -x and 3 is +z, matching the cell steps and edge flags below.
    const float alignments[4] = {facing.x, -facing.y, -facing.x, facing.y};
    const int32_t steps[4] = {1, 128, -1, -128};
    const uint32_t column = cell % 128;
    const uint32_t row = cell / 128;
    // Without these flags a step across the edge would land in another row: cell 127 plus 1 is the
    // first cell of row 1.
    const bool atEdge[4] = {column == 127, row == 127, column == 0, row == 0};
    // Sides more than about 69 degrees off the view are ignored. At a diagonal two sides can pass,
    // and best rises only on a hit, so the better aligned terminal wins and a neighbour without
    // one does not hide the other.
    float best = 0.35f;
    for (uint32_t i = 0; i < 4; ++i) {
        if (!(alignments[i] > best) || atEdge[i]) {
            continue;
        }
        const uint32_t neighbour = uint32_t(int32_t(cell) + steps[i]);
        const GLDMapBlock* block = gldBlockOfCell(*p_level, neighbour);
        // The switch of the neighbour's side that faces the player.
        const uint32_t facingSide = (i + 2) % 4;
        if (block == nullptr || !hasFloor(*block) || block->triggerGroup == 0 ||
            (block->triggerSides & (16u << facingSide)) == 0) {
            continue;
        }
        size_t count = 0;
        const GLDEffect* const* effects = groupEffects(*p_level, block->triggerGroup, &count);
        for (size_t k = 0; k < count; ++k) {
            if (effects[k] != nullptr && effects[k]->type == kEffectTerminal && effects[k]->terminalKind != 0) {
                target.m_present = true;
                target.m_cell = neighbour;
                target.m_side = facingSide + 2;
                target.m_flag = effects[k]->terminalKind;
                best = alignments[i];
                break;
            }
        }
    }
    return target;
}

void applyMouseLook(float& p_playerYaw, float& p_playerPitch, const vek::Vector2<float>& p_delta)
{
    // Ten units of vertical movement make one degree, and five of horizontal. Pitch stops at
    // straight up and down; yaw is left unbounded because it is used only as an angle.
    p_playerPitch = std::clamp(p_playerPitch - p_delta.y / 10.0f, -90.0f, 90.0f);
    p_playerYaw = p_playerYaw - p_delta.x / 5.0f;
}

vek::Vector3<float> eyePosition(const GLDLevel* p_level, const vek::Vector3<float>& p_centre,
                                const PlayerMotion& p_motion, int64_t p_playClock)
{
    const float base = p_centre.y + 0.4f;
    float offset = remainingGlide(p_motion.m_stepSmoothing, p_playClock);
    // A positive offset follows a step down, when the eye still hangs near its old height and
    // could rise through a lower ceiling. A negative one lowers the eye and needs no limit.
    if (offset > 0.0f && p_level != nullptr) {
        const GLDMapBlock* block = floorBlockAt(*p_level, p_centre, nullptr);
        if (block != nullptr) {
            const float ceiling = block->ceilingHeight / 64.0f;
            // Leaves 0.05 below the ceiling with the bob counted in. With the base at 0.9, a
            // ceiling at 1.0 and no bob, the offset is cut to 0.05; it never drops below 0.
            offset = std::min(offset, std::max(0.0f, ceiling - base - p_motion.m_headBobOffset - 0.05f));
        }
    }
    return vek::Vector3<float>(p_centre.x, base + offset + p_motion.m_headBobOffset, p_centre.z);
}

vek::Matrix4x4<double> cameraProjection(double p_aspect)
{
    vek::Matrix4x4<double> projection;
    // Half the height of the near plane at distance 0.1; a half angle of 22.5 degrees gives a 45
    // degree vertical view.
    const double height = std::tan(22.5 * 0.0174532925) * 0.1;
    projection.setFrustum(-height * p_aspect, height * p_aspect, -height, height, 0.1, 1000.0);
    return projection;
}

vek::Matrix4x4<double> cameraView(const vek::Vector3<float>& p_eye, float p_playerYaw, float p_playerPitch)
{
    vek::Matrix4x4<double> view;
    view.setIdentity();
    // The half turn about X flips Y and Z. Rotations and the translation do not commute, so these
    // calls must keep their order.
    view.rotateX(180.0);
    view.rotateX(double(p_playerPitch));
    view.rotateY(double(p_playerYaw));
    view.translate(vek::Vector3<double>(-p_eye.x, -p_eye.y, -p_eye.z));
    return view;
}

void checkLevelTriggers(PlayFrame& p_frame)
{
    if (*p_frame.m_gameState != 7) {
        return;
    }
    // The exit takes precedence and clears a teleport request raised with it, so that request
    // cannot act later. Exit leads to state 8 and teleport to 9, both timed from the play clock.
    if (*p_frame.m_exitReached) {
        *p_frame.m_exitReached = false;
        *p_frame.m_teleportRequested = false;
        playSoundEffect(SOUND_EFFECT_TELEPORTATION);
        *p_frame.m_stateStartTime = p_frame.m_playClock;
        *p_frame.m_gameState = 8;
    } else if (*p_frame.m_teleportRequested) {
        *p_frame.m_teleportRequested = false;
        playSoundEffect(SOUND_EFFECT_TELEPORTATION);
        *p_frame.m_stateStartTime = p_frame.m_playClock;
        *p_frame.m_gameState = 9;
    }
}

// Takes map coordinates, with p_z counting rows upwards from 0, and returns 0 without moving the
// player if the destination is refused. A non-null p_motion is reset after the move.
bool_t teleportPlayer(GLDLevel* p_level, vek::ICapsuleElement3D<float>* p_player, float p_x, float p_z,
                      PlayerMotion* p_motion)
{
    if (p_level == nullptr || p_player == nullptr || p_x < 0.0f || p_z < 0.0f) {
        VEK_LOG_WARN("Invalid teleport destination");
        return 0;
    }
    const uint32_t bx = uint32_t(std::floor(p_x));
    const uint32_t bz = uint32_t(std::floor(p_z));
    if (bx > 127 || bz > 127) {
        VEK_LOG_WARN("Teleport destination is outside the level map: %u, %u", bx, bz);
        return 0;
    }
    const GLDMapBlock* block = gldBlockOfCell(*p_level, bx + 128 * bz);
    if (block == nullptr) {
        VEK_LOG_WARN("Teleport destination references an invalid map block: %u, %u", bx, bz);
        return 0;
    }
    vek::Vector3<float>& position = p_player->getMutableTransform().position;
    // Column 10 and row 20 with a floor height of 96 place the player at (10.5, 2.0, -20.5): the
    // cell's centre, 0.5 above the floor.
    position = vek::Vector3<float>(p_x + 0.5f, block->floorHeight / 64.0f + 0.5f, -(p_z + 0.5f));
    vek::IRigidBody3DAttribute<float>* body = rigidBodyOf(p_player);
    if (body != nullptr) {
        // Clears the motion from before the jump, so a fall or walk does not carry on at the
        // destination.
        body->setLinearSpeed(vek::Vector3<float>(0.0f, 0.0f, 0.0f));
        body->getMutableLinearAcceleration() = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
    }
    if (p_motion != nullptr) {
        *p_motion = PlayerMotion();
        const GLDMapBlock* floor = floorBlockAt(*p_level, position, nullptr);
        // Recording the destination as the current block means the next sub-step there is no
        // entry, so a teleport on it does not fire straight away.
        p_motion->m_floorBlock = floor == nullptr ? -1 : int32_t(floor - p_level->m_blocks.m_data);
    }
    return 1;
}

uint32_t physicsSubSteps(double p_frameSeconds, double* p_step)
{
    // Time beyond half a second is dropped, so a long stall cannot cause a burst of steps.
    if (p_frameSeconds >= 0.5) {
        *p_step = 0.05;
        return 10;
    }
    // Rounding up keeps a step at 0.05 seconds or less: a frame of 0.12 becomes 3 steps of 0.04. A
    // zero or negative frame time gives no steps.
    const double n = std::ceil(p_frameSeconds / 0.05);
    if (n <= 0.0) {
        *p_step = 0.0;
        return 0;
    }
    *p_step = p_frameSeconds / std::max(n, 1.0);
    return uint32_t(n);
}

// Returns true only when a footstep sound was played, and false at once if the player has no rigid
// body.
bool runPlayMovement(PlayFrame& p_frame, const PlayInput& p_input)
{
    vek::ICapsuleElement3D<float>* player = p_frame.m_player;
    GLDLevel& level = *p_frame.m_level;
    PlayerMotion& motion = *p_frame.m_motion;
    vek::IRigidBody3DAttribute<float>* body = rigidBodyOf(player);
    if (body == nullptr) {
        return false;
    }
    // Only the horizontal speed is reset; the vertical part keeps a fall going across frames.
    body->getMutableLinearSpeed().x = 0.0f;
    body->getMutableLinearSpeed().z = 0.0f;

    const bool run = p_input.m_hasFocus && p_input.m_run;
    float localX = 0.0f;
    float localZ = 0.0f;
    // Forward and back take precedence over sideways input, so there is no diagonal walking;
    // forward wins over back and left over right.
    if (p_input.m_forward || p_input.m_back) {
        localZ = (p_input.m_forward ? 1.0f : -1.0f) * (run ? 4.6875f : 2.8f);
    } else if (p_input.m_left || p_input.m_right) {
        localX = (p_input.m_left ? -1.0f : 1.0f) * (run ? 4.6875f : 1.8f);
    }
    const bool moving = localX != 0.0f || localZ != 0.0f;
    const float yaw = *p_frame.m_playerYaw;
    const double a = -double(yaw) * kPi / 180.0;
    // Turns the local speed by the same angle as facingOf, so forward at yaw 90 moves towards -x.
    const float worldX = float(localX * std::cos(a) + localZ * std::sin(a));
    const float worldZ = float(localZ * std::cos(a) - localX * std::sin(a));
    updateHeadBob(motion, moving, run, !p_input.m_forward && p_input.m_back, p_frame.m_playDt);
    bool footstepDue = false;
    if (moving) {
        body->getMutableLinearSpeed().x = worldX;
        body->getMutableLinearSpeed().z = worldZ;
        // Must follow updateHeadBob, which advances the clock and sets the last footstep time that
        // this reads.
        footstepDue = footstepFallsDue(motion);
    }
    player->getMutableTransform().rotation.y = -yaw;

    double step = 0.0;
    const uint32_t steps = physicsSubSteps(double(p_frame.m_frameSeconds), &step);
    float climbTotal = 0.0f;
    for (uint32_t i = 0; i < steps; ++i) {
        vek::Vector3<float>& speed = body->getMutableLinearSpeed();
        // Set again in each sub-step, since the previous one may have altered the speed through
        // collisions or clamping.
        speed.x = worldX;
        speed.z = worldZ;
        vek::Vector3<float>& position = player->getMutableTransform().position;
        // A copy, because position refers to the live transform that the physics step changes.
        const vek::Vector3<float> start = position;
        const float startVerticalSpeed = speed.y;
        if (!p_frame.m_physicsEngine3D->beginIteration(step)) {
            QUORVANTIS_FATAL("Physics engine 3D is unable to begin iteration. Exit");
        }
        p_frame.m_physicsEngine3D->updateMovements();
        // Floor following is skipped while the player is rising, so an upward movement is not
        // pulled back to the floor.
        if (startVerticalSpeed <= 0.0f) {
            vek::Vector3<float> walked = position;
            float climb = 0.0f;
            if (level.followFloor(start, walked, &climb, kCapsuleRadius, kCapsuleHalfHeight)) {
                climbTotal += climb;
                body->getMutableLinearSpeed().y = 0.0f;
            }
            position = walked;
        }
        p_frame.m_geometryEngine3D->updateTransforms(0.0);
        // Collisions may change only the horizontal movement: height and vertical speed are saved
        // here and restored afterwards, leaving the vertical limits to followFloor and
        // clampCapsule.
        const float keptY = position.y;
        const float keptVerticalSpeed = body->getLinearSpeed().y;
        p_frame.m_physicsEngine3D->updateCollisions(nullptr);
        position.y = keptY;
        body->getMutableLinearSpeed().y = keptVerticalSpeed;
        level.clampCapsule(start, position, body->getMutableLinearSpeed().y, kCapsuleRadius, kCapsuleHalfHeight);
        p_frame.m_physicsEngine3D->endIteration();

        // Read before standOnFloor overwrites it, as the entry test needs the old value.
        const int32_t previousBlock = motion.m_floorBlock;
        uint32_t cell = kNoCell;
        const GLDMapBlock* block = floorBlockAt(level, position, &cell);
        // Standing means the feet, 0.5 below the centre, are at most 0.002 above the floor. With
        // the floor at 1.0, a centre at 1.501 stands and 1.51 is in the air.
        if (block != nullptr && block->floorHeight / 64.0f + 0.002f >= position.y - 0.5f) {
            if (!standOnFloor(p_frame, *block, cell, previousBlock, step)) {
                break;
            }
        } else {
            // In the air there is no floor block, so landing on the same block again counts as an
            // entry.
            motion.m_floorBlock = -1;
            if (*p_frame.m_gameState == 7) {
                motion.m_floorDamageTime = 0.0;
            }
        }
        // Stops before the remaining sub-steps carry the player on past the spot that raised the
        // request.
        if (*p_frame.m_teleportRequested || *p_frame.m_exitReached) {
            break;
        }
    }

    bool footstep = false;
    // The index test comes first because -1 must not index the blocks. A step that falls due in
    // the air or over liquid is dropped, not delayed.
    if (motion.m_floorBlock >= 0 && footstepDue &&
        !level.isLiquidFloor(&level.m_blocks.m_data[motion.m_floorBlock])) {
        playSoundEffect(SOUND_EFFECT_FOOTSTEP);
        footstep = true;
    }
    if (std::fabs(climbTotal) > 0.002f) {
        const float remaining = remainingGlide(motion.m_stepSmoothing, p_frame.m_playClock);
        // Subtracting the climb holds the eye near its old height while the body jumps: a climb of
        // 0.25 with no glide left gives -0.25, which then eases to 0 over about 0.128 seconds.
        // Going down 0.25 gives +0.25 over 0.11. What is left of an earlier glide is carried in,
        // so stairs blend together.
        const float offset = std::clamp(remaining - climbTotal, -0.375f, 0.375f);
        const double seconds = climbTotal > 0.0f ? 0.095 + 0.05 * std::fabs(offset) / 0.375
                                                 : 0.08 + 0.045 * std::fabs(offset) / 0.375;
        motion.m_stepSmoothing = StepSmoothing{offset, p_frame.m_playClock, int64_t(seconds * 1e9)};
    }
    return footstep;
}

}  // namespace quorvantis
