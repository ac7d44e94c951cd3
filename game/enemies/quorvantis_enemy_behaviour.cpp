/*
 * Runs the enemy fight for one frame: enemies wake, chase, strike, shoot and animate while the
 * player's weapon and all bolts advance. update cuts the frame into sub-steps of at most 20 ms and
 * calls step for each; step moves the bolts, fires the weapon, refreshes the distance maps and
 * then runs stepEnemy on the enemies. The linked lists in m_cellHeads and m_nextInCell are shared:
 * update rebuilds them once per frame, tryMove keeps them current, and updateBolts searches them
 * for victims. The distance maps that step builds are what pickTarget follows when an enemy cannot
 * walk straight at the player.
 */
#include "game/enemies/quorvantis_enemy_encounter.h"

#include "game/level/quorvantis_gld_grid.h"

#include <algorithm>
#include <cmath>

using quorvantis::EnemyKind;
using quorvantis::kEnemyKinds;
using V3 = vek::Vector3<float>;

namespace {


int64_t secondsToNanoseconds(double p_seconds)
{
    return int64_t(std::trunc(p_seconds * 1e9));
}

// stepEnemy plays the shoot clip of these kinds at its own rate and cuts it at 450 ms.
// afterShotPause tests the same two conditions one by one, so a change here has to be matched
// there.
bool isSteadyKind(const EnemyKind& p_kind)
{
    return p_kind.m_flying != 0 || (p_kind.m_flags & quorvantis::kEnemyTimedThinker) != 0;
}

float horizontalLength(const V3& p_v)
{
    return std::sqrt(p_v.x * p_v.x + p_v.z * p_v.z);
}

// (x, z) turned about the vertical axis by p_degrees.
V3 turnedAboutVertical(const V3& p_v, float p_degrees)
{
    const float a = p_degrees * 0.017453292519943295f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Agrees with the yaw that stepEnemy takes from atan2(x, z): (0, 0, 1) turned by 90 degrees
    // becomes (1, 0, 0).
    return V3(p_v.x * c + p_v.z * s, p_v.y, p_v.z * c - p_v.x * s);
}

// Rows grow towards negative z, so row 2, column 3 gives (3.5, 0, -2.5). The height is a plain 0,
// and callers may use only x and z.
V3 cellCentre(uint32_t p_cell)
{
    return V3(float(p_cell % GLD_GRID_SIDE) + 0.5f, 0.0f, -(float(p_cell / GLD_GRID_SIDE) + 0.5f));
}

}  // namespace

// Xorshift generator. The top 24 bits fit a float exactly, so the result lies in [0, 1) and never
// rounds up to 1. A state of zero would stay zero for good, so seeds must be nonzero.
float EnemyEncounter::drawRandom(uint32_t& p_state)
{
    uint32_t s = p_state;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p_state = s;
    return float(s >> 8) * (1.0f / 16777216.0f);
}

// Shields take about three quarters of the damage, rounded, as far as they last. Damage 10 gives
// (30 + 2) / 4 = 8 to the shields and 2 to health; with 5 shields left it is 5 and 5. The share
// never exceeds the damage, so the unsigned subtraction cannot wrap.
void EnemyEncounter::applyDamage(uint32_t p_damage, uint32_t* p_health, uint32_t* p_shields)
{
    const uint32_t absorbed = std::min(*p_shields, (3 * p_damage + 2) / 4);
    *p_shields -= absorbed;
    *p_health -= std::min(*p_health, p_damage - absorbed);
}

void EnemyEncounter::reportSound(uint32_t p_sound, const V3& p_position) const
{
    // Kinds use sound 0 for "no sound", so callers pass table entries on without testing them.
    if (p_sound == 0) {
        return;
    }
    if (m_soundCallback != nullptr) {
        m_soundCallback(p_sound, p_position, m_listener);
    } else if (m_combatEffects.m_soundCallback != nullptr) {
        m_combatEffects.m_soundCallback(p_sound, m_listener, p_position);
    }
}

// Gives the bottom and height of the body for sight, contact and bolt hits. The one model singled
// out here is measured where it is drawn, from its scaled animation bounds: drawn at y 1 with
// scale 2 and bounds -0.2 to 0.3, its base is 0.6 and its height 1.0. Movement in tryMove still
// uses m_position and m_height.
void EnemyEncounter::bodyOf(const GLDLevel& p_level, const Enemy& p_enemy, int64_t p_now, V3& p_base,
                            float& p_height) const
{
    if (p_enemy.m_model == &m_models[MODEL_SLOT_EYE1]) {
        const float scale = p_enemy.m_element->getTransform().scale.y;
        p_base = drawnPosition(p_level, p_enemy, p_now);
        p_base.y += scale * p_enemy.m_model->m_animMinY;
        p_height = (p_enemy.m_model->m_animMaxY - p_enemy.m_model->m_animMinY) * scale;
        return;
    }
    p_base = p_enemy.m_position;
    p_height = p_enemy.m_height;
}

void EnemyEncounter::alert(Enemy& p_enemy, int64_t p_time)
{
    p_enemy.m_alerted = true;
    const float r = drawRandom(p_enemy.m_random);
    // The first shot waits 0.1 to 0.65 s (a draw of 0.5 gives 0.375 s), which keeps enemies
    // alerted together from firing in unison.
    p_enemy.m_nextThink = p_time + secondsToNanoseconds(double(r * 0.55f + 0.1f));
}

// Restarts the clip and all gait bookkeeping, so calling it with the current gait rewinds the
// animation. The model must have a clip for the gait, since the clip is used at once; for
// GAIT_DEAD, m_deathClip has to index a valid death clip.
void EnemyEncounter::setGait(Enemy& p_enemy, uint32_t p_gait)
{
    p_enemy.m_gait = p_gait;
    p_enemy.m_shotFired = false;
    vek::IAnimationAction<float>* clip = p_gait == GAIT_DEAD ? p_enemy.m_model->m_deathClips[p_enemy.m_deathClip]
                                                              : p_enemy.m_model->m_gaitClips[p_gait];
    p_enemy.m_element->selectAnimationAction(clip->getName());
    p_enemy.m_element->setAnimationTime(0.0);
    p_enemy.m_pendingGait = p_gait;
    p_enemy.m_gaitHold = 0.0;
    p_enemy.m_gaitRatio = 0.0;
    p_enemy.m_clipDuration = clip->getDuration();
}

// Sets the earliest time of the next shot and returns the enemy to idle. p_leftover is the part of
// the shoot clip that was cut off, in seconds; the timed formula leaves it out.
void EnemyEncounter::afterShotPause(Enemy& p_enemy, int64_t p_time, double p_leftover)
{
    const EnemyKind& kind = kEnemyKinds[p_enemy.m_kind];
    const float r = drawRandom(p_enemy.m_random);
    const double ticks = double(kind.m_thinkTicks);
    // With 10 ticks and a draw of 0.5 this is (10 + 5 * 4 + 8) / 25 = 1.52 s.
    const double timed = (ticks + std::trunc(ticks * double(r)) * 4.0 + 8.0) / 25.0;
    if (kind.m_flying != 0) {
        p_enemy.m_nextThink = p_time + secondsToNanoseconds(timed);
        static const float s_strafeAngles[4] = {-45.0f, 45.0f, 0.0f, 0.0f};
        const float r2 = drawRandom(p_enemy.m_random);
        // Half of the draws give no strafe and a quarter go to each side. The angle stays until
        // the next shot ends.
        p_enemy.m_strafeAngle = s_strafeAngles[std::min(3, int(r2 * 4.0f))];
    } else if ((kind.m_flags & quorvantis::kEnemyTimedThinker) != 0) {
        p_enemy.m_nextThink = p_time + secondsToNanoseconds(timed);
    } else {
        // Between 0.75 and 1.25 times m_thinkTime, plus the clip time that was cut off.
        p_enemy.m_nextThink =
            p_time + secondsToNanoseconds(double((r * 0.5f + 0.75f) * p_enemy.m_thinkTime) + p_leftover);
    }
    setGait(p_enemy, GAIT_IDLE);
}

// Chooses idle, walk or run from the distance really covered rather than from the intent, so an
// enemy held up by a wall stops walking on the spot.
void EnemyEncounter::locomotion(Enemy& p_enemy, float p_moved, bool p_slide, double p_dt)
{
    // A frame time of zero reaches this point as a zero sub-step and would divide by zero below.
    if (p_dt <= 0.0) {
        return;
    }
    double ratio = double(p_moved) / (double(p_enemy.m_speed) * p_dt);
    if (p_slide) {
        // 0.3 lies above the 0.25 needed to start walking, so an enemy scraping along a wall keeps
        // its legs moving.
        ratio = std::max(ratio, 0.3);
    }
    const double dt = p_dt;
    // Low-pass filter with a 0.05 s time constant. At 20 ms the weight is 0.02 / 0.07, so a start
    // from rest at full speed gives 0.286 after one step, just enough to want a walk.
    const double smoothed = p_enemy.m_gaitRatio + dt / (dt + 0.05) * (ratio - p_enemy.m_gaitRatio);
    // The limits depend on the current gait to stop flicker: walking starts at 0.25 but ends below
    // 0.15, and running starts at 1.3 but ends below 1.15. The 1.6 speed factor in stepEnemy is
    // what carries the ratio past 1.3.
    double low = 0.25;
    double high = 1.3;
    if (p_enemy.m_gait == GAIT_RUN) {
        low = 0.15;
        high = 1.15;
    } else if (p_enemy.m_gait == GAIT_WALK) {
        low = 0.15;
    }
    const uint32_t wanted = smoothed < low ? GAIT_IDLE : smoothed < high ? GAIT_WALK : GAIT_RUN;
    if (wanted == p_enemy.m_gait) {
        p_enemy.m_pendingGait = wanted;
        p_enemy.m_gaitHold = 0.0;
    } else {
        // A new gait must be wanted without a break for 0.25 s between walk and run, or 0.1 s
        // otherwise; a different wish restarts the count.
        if (p_enemy.m_pendingGait == wanted) {
            p_enemy.m_gaitHold += dt;
        } else {
            p_enemy.m_pendingGait = wanted;
            p_enemy.m_gaitHold = dt;
        }
        const bool moving = (p_enemy.m_gait == GAIT_WALK || p_enemy.m_gait == GAIT_RUN) &&
                            (wanted == GAIT_WALK || wanted == GAIT_RUN);
        if (p_enemy.m_gaitHold >= (moving ? 0.25 : 0.1)) {
            const double oldTime = p_enemy.m_element->getAnimationTime();
            const double oldDuration = p_enemy.m_clipDuration;
            setGait(p_enemy, wanted);
            if (moving && oldDuration > 0.0) {
                // Keeps the stride in phase across the change: 300 ms into a 600 ms walk becomes
                // 200 ms into a 400 ms run.
                p_enemy.m_element->setAnimationTime(oldTime / oldDuration * p_enemy.m_clipDuration);
            }
        }
    }
    // Stored after setGait, which zeroes the ratio; otherwise each change would restart the filter
    // from standstill.
    p_enemy.m_gaitRatio = smoothed;
    if ((p_enemy.m_gait == GAIT_WALK || p_enemy.m_gait == GAIT_RUN) && p_enemy.m_clipDuration > 0.0) {
        p_enemy.m_element->setAnimationTime(
            std::fmod(p_enemy.m_element->getAnimationTime() + dt * 1000.0, p_enemy.m_clipDuration));
    }
}

void EnemyEncounter::removeFromCell(size_t p_index, uint32_t p_cell)
{
    // link points either at the list head or at the m_nextInCell that leads to the current entry,
    // so the first entry needs no special case. An enemy that is not in the list changes nothing.
    int32_t* link = &m_cellHeads[p_cell];
    while (*link != -1) {
        if (size_t(*link) == p_index) {
            *link = m_enemies[p_index].m_nextInCell;
            m_enemies[p_index].m_nextInCell = -1;
            return;
        }
        link = &m_enemies[size_t(*link)].m_nextInCell;
    }
}

// Overwrites the enemy's link, so it must already be out of any other list.
void EnemyEncounter::addToCell(size_t p_index, uint32_t p_cell)
{
    m_enemies[p_index].m_nextInCell = m_cellHeads[p_cell];
    m_cellHeads[p_cell] = int32_t(p_index);
}

// Tries one complete move: on success position, cell list and step easing are updated together, on
// failure nothing of the enemy changes. p_levelRefused is set only when the level blocks the way,
// not for a neighbour, and is never cleared here, so the caller must start it at false.
bool EnemyEncounter::tryMove(const GLDLevel& p_level, size_t p_index, const V3& p_delta, int64_t p_time,
                             bool* p_levelRefused)
{
    Enemy& enemy = m_enemies[p_index];
    // Squared length, so moves shorter than 0.001 count as no move.
    if (p_delta.getSquaredLength() < 1e-6f) {
        return false;
    }
    float floor = 0.0f;
    if (!quorvantis::stepTest(p_level, enemy.m_position, p_delta, false, &floor, enemy.m_radius, enemy.m_height,
                              0.375f)) {
        *p_levelRefused = true;
        return false;
    }
    const V3 target = enemy.m_position + p_delta;
    const uint32_t oldCell = gldCellOfPosition(enemy.m_position.x, enemy.m_position.z);
    const uint32_t newCell = gldCellOfPosition(target.x, target.z);
    // Checked only on entering another cell, so a flyer already over such a block can still move
    // within it.
    if (kEnemyKinds[enemy.m_kind].m_flying != 0 && newCell != oldCell &&
        quorvantis::isNoFlyBlock(*gldOpenBlock(p_level, newCell))) {
        return false;
    }
    // A neighbour's centre can lie in another cell. This reach finds overlapping neighbours with a
    // radius of up to 0.29; larger ones could be missed. The row range is taken from -z because
    // rows grow towards negative z.
    const float reach = 0.29f + enemy.m_radius;
    const GLDCellRange rows = gldCellRange(-target.z - reach, -target.z + reach);
    const GLDCellRange columns = gldCellRange(target.x - reach, target.x + reach);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            for (int32_t other = m_cellHeads[row * int32_t(GLD_GRID_SIDE) + column]; other != -1;
                 other = m_enemies[size_t(other)].m_nextInCell) {
                const Enemy& neighbour = m_enemies[size_t(other)];
                // An enemy killed during this frame stays in its list until the next update, so
                // the dead are skipped here and do not block the way.
                if (size_t(other) == p_index || neighbour.m_health == 0) {
                    continue;
                }
                const float dx = neighbour.m_position.x - target.x;
                const float dz = neighbour.m_position.z - target.z;
                const float radii = neighbour.m_radius + enemy.m_radius;
                // Neighbours whose height differs by 0.45 or more from the new floor do not block.
                if (std::fabs(neighbour.m_position.y - floor) < 0.45f && dx * dx + dz * dz < radii * radii) {
                    return false;
                }
            }
        }
    }
    // update rebuilds the lists once per frame, while enemies later in this sub-step and bolts in
    // the next one already search them, so the move is recorded at once.
    if (newCell != oldCell) {
        removeFromCell(p_index, oldCell);
        addToCell(p_index, newCell);
    }
    const float change = floor - enemy.m_position.y;
    enemy.m_position = V3(target.x, floor, target.z);
    // The position jumps to the new floor, and an offset that fades to zero hides the jump. It
    // starts at what is left of the previous offset minus the change, so position plus offset
    // stays continuous: a step up of 0.25 from rest starts at -0.25.
    if (std::fabs(change) > 0.002f) {
        float eased = 0.0f;
        const int64_t elapsed = p_time - enemy.m_stepStart;
        if (enemy.m_stepOffset != 0.0f && elapsed < enemy.m_stepDuration) {
            const float f = float(double(elapsed) / double(enemy.m_stepDuration));
            // Smooth fade from the full offset to zero; halfway through, 0.25 * 2 leaves one half.
            eased = f < 0.0f ? enemy.m_stepOffset : enemy.m_stepOffset * (1.0f - f) * (1.0f - f) * (1.0f + 2.0f * f);
        }
        float offset = eased - change;
        float o = 1.0f;
        if (offset > 0.375f || offset < -0.375f) {
            offset = std::max(-0.375f, std::min(0.375f, offset));
        } else {
            o = std::fabs(offset) / 0.375f;
        }
        enemy.m_stepStart = p_time;
        enemy.m_stepOffset = offset;
        // Larger offsets take longer: for 0.25, o is 0.667, giving about 128 ms upwards and 110 ms
        // downwards.
        enemy.m_stepDuration =
            secondsToNanoseconds(change > 0.0f ? double(o) * 0.05 + 0.095 : double(o) * 0.045 + 0.08);
    }
    return true;
}

// Finds the next cell on the way to the player by going downhill in the distance map. It takes the
// first lower neighbour in side order, not the lowest: from 5 with neighbours 6, 4, -1 and 3 it
// takes the 4. On failure p_goal and m_targetCell are left as they were.
bool EnemyEncounter::pickTarget(const GLDLevel& p_level, Enemy& p_enemy, V3& p_goal)
{
    const int16_t* map = kEnemyKinds[p_enemy.m_kind].m_flying != 0 ? m_flyDistances : m_walkDistances;
    const uint32_t cell = gldCellOfPosition(p_enemy.m_position.x, p_enemy.m_position.z);
    const int16_t here = map[cell];
    // A value of zero or less has no valid lower neighbour to go to.
    if (here <= 0) {
        return false;
    }
    for (uint32_t side = 0; side < 4; ++side) {
        const uint32_t next = gldNeighbourCell(cell, side);
        if (next == GLD_NO_CELL || map[next] < 0 || map[next] >= here ||
            !quorvantis::isWalkableCrossing(p_level, cell, side, p_enemy.m_height)) {
            continue;
        }
        p_enemy.m_targetCell = next;
        p_goal = cellCentre(next);
        return true;
    }
    return false;
}

uint32_t EnemyEncounter::update(const GLDLevel& p_level, const V3& p_player, const V3& p_muzzle, const V3& p_aim,
                                bool p_fireHeld, float p_forwardSpeed, double p_frameTime, bool p_firePressed,
                                int64_t p_now, uint32_t* p_health, uint32_t* p_shields, uint32_t* p_energy,
                                int32_t* p_score)
{
    if (m_stage == nullptr || *p_health == 0) {
        return 0;
    }
    uint32_t count = 25;
    double subStep = 0.02;
    // A 0.05 s frame becomes 3 sub-steps of 16.7 ms. Frames of 0.5 s or more run 25 steps of 20 ms
    // and the rest of the time is dropped, which bounds the work after a stall.
    if (p_frameTime < 0.5) {
        count = std::max(1u, uint32_t(std::ceil(p_frameTime / 0.02)));
        subStep = p_frameTime / double(count);
    }
    // A new press fires in the last sub-step only, so one click is one shot. A button held since
    // an earlier frame counts as automatic fire in each sub-step.
    const bool pressed = p_firePressed || (p_fireHeld && !m_fireHeld);
    const bool automatic = p_fireHeld && !p_firePressed && m_fireHeld;
    if (!automatic) {
        m_emptyClickPlayed = false;
    }
    m_fireHeld = p_fireHeld;

    // Only living enemies inside the grid are listed. This has to precede the sub-steps, since
    // bolts and moves search these lists.
    std::fill(m_cellHeads, m_cellHeads + GLD_GRID_CELLS, -1);
    for (size_t i = 0; i < m_enemies.size(); ++i) {
        Enemy& enemy = m_enemies[i];
        const uint32_t cell = gldCellOfPosition(enemy.m_position.x, enemy.m_position.z);
        enemy.m_nextInCell = -1;
        if (cell != GLD_NO_CELL && enemy.m_health > 0) {
            addToCell(i, cell);
        }
    }

    uint32_t flags = 0;
    for (uint32_t i = 1; i <= count && *p_health != 0; ++i) {
        const bool last = i == count;
        // Sub-step times count up to p_now: with three steps of 16.7 ms they are 33.3 ms before,
        // 16.7 ms before and p_now itself.
        const int64_t time = p_now - secondsToNanoseconds(double(count - i) * subStep);
        flags |= step(p_level, p_player, p_muzzle, p_aim, automatic || (last && pressed), last && pressed,
                      p_forwardSpeed, time, subStep, p_health, p_shields, p_energy, p_score);
    }
    return flags;
}

uint32_t EnemyEncounter::step(const GLDLevel& p_level, const V3& p_player, const V3& p_muzzle, const V3& p_aim,
                              bool p_fire, bool p_pressedNow, float p_forwardSpeed, int64_t p_time, double p_dt,
                              uint32_t* p_health, uint32_t* p_shields, uint32_t* p_energy, int32_t* p_score)
{
    // Set first because updateBolts may already report sounds, which need the listener.
    m_listener = p_player;
    uint32_t flags = updateBolts(p_level, p_player, p_time, p_health, p_shields, float(p_dt), p_score);
    if (*p_health == 0) {
        return flags;
    }
    // Comes after updateBolts, so a new bolt first moves in the next sub-step. The bolts that
    // stepEnemy adds wait in the same way.
    fireWeapon(p_muzzle, p_aim, p_fire, p_pressedNow, p_forwardSpeed, p_time, p_dt, p_energy, flags);
    // The maps are rebuilt at most every 250 ms, so they can lag behind the player's cell.
    if (p_time >= m_nextDistanceUpdate) {
        const uint32_t playerCell = gldCellOfPosition(p_player.x, p_player.z);
        quorvantis::buildDistanceMap(p_level, playerCell, m_walkDistances, false);
        quorvantis::buildDistanceMap(p_level, playerCell, m_flyDistances, true);
        m_nextDistanceUpdate = p_time + 250 * EnemyEncounter::kMillisecond;
    }
    for (size_t i = 0; i < m_enemies.size(); ++i) {
        const Enemy& enemy = m_enemies[i];
        if (gldOpenBlock(p_level, gldCellOfPosition(enemy.m_position.x, enemy.m_position.z)) == nullptr) {
            continue;
        }
        flags |= stepEnemy(p_level, i, p_player, p_time, p_dt, p_health, p_shields);
        if (*p_health == 0) {
            return flags;
        }
    }
    return flags;
}

// Runs one enemy through the lettered stages in order. Several stages return early, and later ones
// rely on that: past stage e the enemy is alive, awake, alerted and within 24 units of the player.
uint32_t EnemyEncounter::stepEnemy(const GLDLevel& p_level, size_t p_index, const V3& p_player, int64_t p_time,
                                   double p_dt, uint32_t* p_health, uint32_t* p_shields)
{
    Enemy& enemy = m_enemies[p_index];
    const EnemyKind& kind = kEnemyKinds[enemy.m_kind];
    const bool flying = kind.m_flying != 0;
    const bool steady = isSteadyKind(kind);
    vek::IInstanceElement3D<float>* element = enemy.m_element;
    uint32_t flags = 0;

    // a. The clip, except in walk and run (the locomotion advances those).
    if (enemy.m_gait != GAIT_WALK && enemy.m_gait != GAIT_RUN && enemy.m_clipDuration > 0.0) {
        double factor = 1.0;
        if (steady && enemy.m_gait == GAIT_SHOOT) {
            // Clip times are compared with fixed marks below, so this rate changes real timing:
            // 450 ms of clip last about 257 ms at 1.75 and 707 ms at 0.636.
            factor = (kind.m_flags & quorvantis::kEnemyQuickShot) != 0 ? 1.75 : 0.6363636363636364;
        }
        double t = element->getAnimationTime() + p_dt * 1000.0 * factor;
        // Shoot and death clips stop on their last frame. A wrapped shoot clip could jump back
        // before its end mark and keep the enemy shooting.
        if (enemy.m_gait == GAIT_SHOOT || enemy.m_gait == GAIT_DEAD) {
            t = std::min(t, enemy.m_clipDuration);
        } else {
            t = std::fmod(t, enemy.m_clipDuration);
        }
        element->setAnimationTime(t);
    }
    // b, c. The dead and the dormant.
    if (enemy.m_health == 0) {
        return flags;
    }
    V3 base;
    float bodyHeight = 0.0f;
    bodyOf(p_level, enemy, p_time, base, bodyHeight);
    if (enemy.m_tag != 0) {
        // A wake time of 0 means none is set, and the enemy stays dormant here however close the
        // player comes; updateBolts also clears the tag on a hit.
        if (enemy.m_wakeTime == 0 || p_time < enemy.m_wakeTime) {
            return flags;
        }
        enemy.m_tag = 0;
        enemy.m_wakeTime = 0;
        if (!enemy.m_alerted) {
            alert(enemy, p_time);
        }
        reportSound(kind.m_alertSound, base);
    }
    // d. Sight.
    const V3 eye = base + V3(0.0f, 0.69f * bodyHeight, 0.0f);
    const V3 target = p_player + V3(0.0f, 0.12f, 0.0f);
    const V3 toTarget = target - eye;
    const float distance = toTarget.getLength();
    // traceLine fills this in besides returning how far the line gets. Stages i and j read
    // m_dropSeen and m_notWalkable from it.
    SightRecord record;
    record.m_bodyHeight = enemy.m_height;
    record.m_flying = flying;
    bool sees = false;
    // A result of 1 or more means that nothing blocks the whole line.
    if (distance < std::max(16.0f, enemy.m_range) && quorvantis::traceLine(p_level, eye, target, &record) >= 1.0f) {
        sees = true;
        if (!enemy.m_alerted) {
            enemy.m_tag = 0;
            enemy.m_wakeTime = 0;
            alert(enemy, p_time);
            reportSound(kind.m_alertSound, base);
        }
    }
    // e. Out of the chase.
    if (!enemy.m_alerted || distance > 24.0f) {
        // Out of reach, even a shot in progress is dropped. m_alerted stays set, so the chase
        // resumes once the player is near again.
        if (enemy.m_gait != GAIT_IDLE) {
            setGait(enemy, GAIT_IDLE);
        }
        enemy.m_gaitHold = 0.0;
        enemy.m_gaitRatio = 0.0;
        return flags;
    }
    const float contact = 0.3f + enemy.m_radius;
    // f. Contact.
    if (!(flying && enemy.m_gait == GAIT_SHOOT)) {
        const float dx = p_player.x - enemy.m_position.x;
        const float dz = p_player.z - enemy.m_position.z;
        // The slack of 0.012 lets an enemy that stopped at exactly the contact distance in stage k
        // still count as touching.
        if (std::sqrt(dx * dx + dz * dz) <= contact + 0.012f) {
            // The overlap in height of the body and the player's 1.0 tall span. With a body from 0
            // to 0.8 and the player at 0.5 it runs from 0 to 0.8, and the wall test is made at its
            // middle, 0.4.
            const float low = std::max(base.y, p_player.y - 0.5f);
            const float high = std::min(base.y + bodyHeight, p_player.y + 0.5f);
            if (low <= high) {
                const float mid = (low + high) * 0.5f;
                if (quorvantis::traceLine(p_level, V3(enemy.m_position.x, mid, enemy.m_position.z),
                                          V3(p_player.x, mid, p_player.z), nullptr) >= 1.0f) {
                    if (p_time >= enemy.m_meleeReady) {
                        enemy.m_meleeReady = p_time + 400 * EnemyEncounter::kMillisecond;
                        applyDamage(enemy.m_meleeDamage, p_health, p_shields);
                        flags |= ENCOUNTER_PLAYER_HIT;
                        if (*p_health == 0) {
                            return flags;
                        }
                    }
                    // Kinds that do not close in lose their attack for 450 ms after contact, which
                    // makes stage j send them backwards. The time is not extended while it is
                    // still running.
                    if ((kind.m_flags & quorvantis::kEnemyCloseIn) == 0 && enemy.m_attackReady <= p_time) {
                        enemy.m_attackReady = p_time + 450 * EnemyEncounter::kMillisecond;
                    }
                }
            }
        }
    }
    // g, h. Shooting.
    if (enemy.m_gait == GAIT_SHOOT) {
        const double t = element->getAnimationTime();
        if (!enemy.m_shotFired && t >= EnemyEncounter::kShootReleaseMs) {
            // Set even if the player is out of sight, so a shot missed at this moment is lost, not
            // delayed.
            enemy.m_shotFired = true;
            if (sees && distance > 0.01f) {
                V3 muzzle = eye;
                if (!enemy.m_model->m_muzzlePath.empty()) {
                    const V3 placed = muzzlePosition(p_level, enemy, p_time);
                    // The model's muzzle counts only within 1 unit of the eye and with a clear
                    // line from it; otherwise the bolt starts at the eye, so it cannot appear
                    // behind a wall.
                    if ((placed - eye).getLength() <= 1.0f &&
                        quorvantis::traceLine(p_level, eye, placed, nullptr) >= 1.0f) {
                        muzzle = placed;
                    }
                }
                V3 direction = target - muzzle;
                if (direction.getSquaredLength() > 0.0001f) {
                    direction.normalize();
                    spawnBolt(muzzle, direction, false, kind.m_boltType, p_time, 0.0f);
                    reportSound(quorvantis::kBoltKinds[kind.m_boltType].m_sound, muzzle);
                }
            }
        }
        const double end = (kind.m_flags & quorvantis::kEnemyQuickShot) != 0 || steady
                               ? std::min(enemy.m_clipDuration, 450.0)
                               : enemy.m_clipDuration;
        if (t < end) {
            return flags;
        }
        // The gait is idle from here on, so the enemy goes on to the movement stages within the
        // same sub-step.
        afterShotPause(enemy, p_time, (enemy.m_clipDuration - end) / 1000.0);
    }
    // i. Attack decision.
    const bool attackReady = enemy.m_attackReady <= p_time;
    const float range = record.m_dropSeen ? float(kind.m_longRange) / 64.0f : enemy.m_range;
    vek::Transform3D<float>& transform = element->getMutableTransform();
    if (attackReady && sees && range >= distance && p_time >= enemy.m_nextThink) {
        // Turns to the player at once, without the turn limit used while moving.
        transform.rotation.y = float(std::atan2(toTarget.x, toTarget.z) * 57.2957763671875);
        setGait(enemy, GAIT_SHOOT);
        return flags;
    }
    // j. Goal.
    const uint32_t cell = gldCellOfPosition(enemy.m_position.x, enemy.m_position.z);
    const uint32_t playerCell = gldCellOfPosition(p_player.x, p_player.z);
    V3 goal = enemy.m_position;
    if (!attackReady) {
        V3 offset(enemy.m_position.x - p_player.x, 0.0f, enemy.m_position.z - p_player.z);
        // Almost on top of the player the offset gives no usable direction, so the enemy backs
        // away from where it faces.
        if (offset.x * offset.x + offset.z * offset.z < 0.0025f) {
            offset = turnedAboutVertical(V3(0.0f, 0.0f, -1.0f), transform.rotation.y);
        }
        goal = enemy.m_position + V3(offset.x, 0.0f, offset.z);
        enemy.m_targetCell = GLD_NO_CELL;
    } else {
        if (enemy.m_targetCell != GLD_NO_CELL) {
            bool keep = false;
            if (cell == playerCell) {
                keep = false;
            } else if (cell == enemy.m_targetCell) {
                const V3 centre = cellCentre(cell);
                const float dx = centre.x - enemy.m_position.x;
                const float dz = centre.z - enemy.m_position.z;
                // The target cell is kept until the enemy is within 0.1 of its centre, which
                // brings it well clear of the edge before it turns.
                keep = !(dx * dx + dz * dz < 0.01f);
            } else {
                // A target cell next door is kept only while its crossing is still passable; after
                // being pushed elsewhere, the enemy chooses again.
                for (uint32_t side = 0; side < 4; ++side) {
                    if (gldNeighbourCell(cell, side) == enemy.m_targetCell &&
                        quorvantis::isWalkableCrossing(p_level, cell, side, enemy.m_height)) {
                        keep = true;
                    }
                }
            }
            if (keep) {
                goal = cellCentre(enemy.m_targetCell);
            } else {
                enemy.m_targetCell = GLD_NO_CELL;
            }
        }
        if (enemy.m_targetCell == GLD_NO_CELL) {
            if (sees && !record.m_notWalkable) {
                goal = p_player;
            } else {
                // If no cell is found, goal stays at the enemy's own position, so h is 0 and it
                // stands still.
                pickTarget(p_level, enemy, goal);
            }
        }
    }
    // k. Move.
    const bool hasTarget = enemy.m_targetCell != GLD_NO_CELL;
    V3 v(goal.x - enemy.m_position.x, 0.0f, goal.z - enemy.m_position.z);
    const float h = v.getLength();
    float stepLength = h;
    const bool closeIn = flying || (kind.m_flags & quorvantis::kEnemyCloseIn) != 0;
    if (closeIn && attackReady && sees && !hasTarget) {
        stepLength = std::max(0.0f, h - contact);
    }
    const float speed = enemy.m_speed * (attackReady && distance > 3.2f ? 1.6f : 1.0f);
    bool allowed = h > 0.05f && stepLength > 0.002f;
    // Without a cell or sight there is nothing to walk to. Kinds that do not close in also hold at
    // 1.15 from the player.
    if (attackReady && ((!hasTarget && !sees) || (!closeIn && distance <= 1.15f))) {
        allowed = false;
    }
    bool moved = false;
    bool slide = false;
    float movedDistance = 0.0f;
    if (allowed) {
        stepLength = std::min(stepLength, speed * float(p_dt));
        const V3 delta = v * (stepLength / h);
        bool levelRefused = false;
        const bool chasing = sees && !hasTarget && attackReady;
        V3 done;
        if (chasing && h > 1.15f && enemy.m_strafeAngle != 0.0f) {
            const V3 turned = turnedAboutVertical(delta, enemy.m_strafeAngle);
            bool ignored = false;
            if (tryMove(p_level, p_index, turned, p_time, &ignored)) {
                moved = true;
                done = turned;
            }
        }
        if (!moved) {
            if (tryMove(p_level, p_index, delta, p_time, &levelRefused)) {
                moved = true;
                done = delta;
            } else {
                // The straight way is blocked by the level, so a cell is chosen for the next
                // sub-step; this one still tries to slide.
                if (levelRefused && chasing) {
                    V3 ignoredGoal;
                    pickTarget(p_level, enemy, ignoredGoal);
                }
                // Slides along one axis may use the whole step if the level blocked the way. With
                // v (3, 0, 4) and a step of 0.05, delta is (0.03, 0, 0.04) and the tries are x
                // 0.05, x 0.03, z 0.05, z 0.04.
                const float slideX = std::copysign(std::min(std::fabs(v.x), stepLength), v.x);
                const float slideZ = std::copysign(std::min(std::fabs(v.z), stepLength), v.z);
                V3 tries[4];
                int count = 0;
                if (levelRefused && std::fabs(slideX) > std::fabs(delta.x)) {
                    tries[count++] = V3(slideX, 0.0f, 0.0f);
                }
                tries[count++] = V3(delta.x, 0.0f, 0.0f);
                if (levelRefused && std::fabs(slideZ) > std::fabs(delta.z)) {
                    tries[count++] = V3(0.0f, 0.0f, slideZ);
                }
                tries[count++] = V3(0.0f, 0.0f, delta.z);
                for (int t = 0; t < count && !moved; ++t) {
                    bool ignored = false;
                    if (tryMove(p_level, p_index, tries[t], p_time, &ignored)) {
                        moved = true;
                        slide = true;
                        done = tries[t];
                    }
                }
            }
        }
        if (moved) {
            movedDistance = horizontalLength(done);
        }
    }
    if ((moved || (sees && enemy.m_gait != GAIT_WALK && enemy.m_gait != GAIT_RUN)) && h > 0.0f) {
        const float wanted = float(std::atan2(v.x, v.z) * 57.2957763671875);
        // remainder picks the shorter way round: from -170 to 170 is -20, not 340. At 20 ms the
        // limit is 14.4 degrees, so the new yaw is 175.6.
        float difference = std::remainder(wanted - transform.rotation.y, 360.0f);
        const float limit = float(720.0 * p_dt);
        difference = std::max(-limit, std::min(limit, difference));
        transform.rotation.y = std::remainder(transform.rotation.y + difference, 360.0f);
    }
    locomotion(enemy, movedDistance, slide, p_dt);
    return flags;
}
