/*
 * Fires the player's weapon and flies the bolts of both sides until they hit something or run out
 * of range. fireWeapon pays the energy and calls spawnBolt, which the enemies use too; updateBolts
 * then moves the entries of m_bolts, finds the nearest hit and applies damage, sounds, effects and
 * score. Victims are found through the cell lists, so those must be built before updateBolts runs.
 * Results go back to the caller as flag bits and through the health, shield, energy and score
 * pointers.
 */
#include "game/enemies/quorvantis_enemy_encounter.h"

#include "game/level/quorvantis_gld_grid.h"
#include "game/support/quorvantis_weapons.h"

#include <algorithm>
#include <cmath>
#include <limits>

using quorvantis::kBoltKinds;
using quorvantis::kEnemyKinds;
using V3 = vek::Vector3<float>;

namespace {

constexpr uint32_t kFlameThrower = 3;
constexpr uint32_t kImpactSound = 30;

// These types also burst when their range runs out; others just vanish there.
bool explodesAtEnd(uint8_t p_type)
{
    return p_type == 2 || p_type == 5;
}

}  // namespace

void EnemyEncounter::selectWeapon(uint64_t p_weapon, bool p_boosted)
{
    if (p_weapon >= quorvantis::kWeaponCount) {
        return;
    }
    // Drops the old firing rhythm, so a newly chosen weapon does not inherit a pending flame time.
    if (p_weapon != m_weapon) {
        m_nextFlameShot = 0;
    }
    m_weapon = p_weapon;
    m_twinShot = p_boosted && p_weapon != kFlameThrower;
}

const char* EnemyEncounter::currentWeaponName() const
{
    return quorvantis::weaponName(m_weapon);
}

uint32_t EnemyEncounter::currentWeaponSound() const
{
    // The weapon number is also the bolt type; fireWeapon relies on the same match.
    return kBoltKinds[m_weapon].m_sound;
}

void EnemyEncounter::spawnBolt(const V3& p_origin, const V3& p_direction, bool p_playerShot, uint8_t p_type,
                               int64_t p_time, float p_extraSpeed)
{
    const quorvantis::BoltKind& kind = kBoltKinds[p_type];
    Bolt bolt;
    bolt.m_position = p_origin;
    bolt.m_direction = p_direction;
    // Table speeds are scaled by 50/64, so 32 becomes 25 units per second. The extra speed is not
    // added to the top speed; a bolt that starts above its top speed simply keeps its pace.
    bolt.m_speed = float(kind.m_initialSpeed) * 0.78125f + p_extraSpeed;
    bolt.m_topSpeed = float(kind.m_topSpeed) * 0.78125f;
    bolt.m_acceleration = float(kind.m_acceleration) * 0.78125f * 50.0f;
    bolt.m_rangeLeft = float(kind.m_range) / 64.0f;
    bolt.m_travelled = 0.0f;
    bolt.m_radius = float(kind.m_radius) / 64.0f;
    bolt.m_damage = kind.m_damage;
    bolt.m_type = p_type;
    bolt.m_spawnTime = p_time;
    bolt.m_playerShot = p_playerShot;
    // The vector may reallocate here, so this must not be called while updateBolts holds a
    // reference to one of its bolts.
    m_bolts.push_back(bolt);
    m_combatEffects.spawnMuzzleFlash(p_type, p_origin, p_direction, p_playerShot, p_time);
}

void EnemyEncounter::fireWeapon(const V3& p_muzzle, const V3& p_aim, bool p_fire, bool p_pressedNow,
                                float p_forwardSpeed, int64_t p_time, double p_dt, uint32_t* p_energy,
                                uint32_t& p_flags)
{
    const auto emptyClick = [&]() {
        // Reported once, until a shot succeeds or update sees the trigger released or pressed
        // anew.
        if (!m_emptyClickPlayed) {
            m_emptyClickPlayed = true;
            p_flags |= ENCOUNTER_EMPTY_CLICK;
        }
    };
    if (m_weapon == kFlameThrower) {
        if (!p_fire || m_nextFlameShot > p_time) {
            return;
        }
        if (*p_energy < 1) {
            emptyClick();
            return;
        }
        *p_energy -= 1;
        int64_t base = p_time;
        // In steady fire the next shot is timed from when this one was due, not from now. If it
        // was due at 100 ms and comes at 112 ms, the next is due at 120 instead of 132. After a
        // longer gap the count restarts from now, so no backlog builds up.
        if (!p_pressedNow && !m_emptyClickPlayed && m_nextFlameShot != 0 &&
            p_time - m_nextFlameShot <= int64_t(std::trunc(p_dt * 1e9)) + 1) {
            base = m_nextFlameShot;
        }
        m_nextFlameShot = base + 20 * EnemyEncounter::kMillisecond;
    } else {
        // Other weapons fire once per press, however long the trigger is held.
        if (!p_pressedNow) {
            return;
        }
        const uint32_t cost = quorvantis::kWeapons[m_weapon].m_energyPerShot;
        if (*p_energy < cost) {
            emptyClick();
            return;
        }
        *p_energy -= cost;
    }
    // Half the forward speed is added, so 4 adds 2; walking backwards does not slow the bolt.
    const float extra = p_forwardSpeed >= 0.0f ? 0.5f * p_forwardSpeed : 0.0f;
    if (m_twinShot) {
        // Two bolts, 1.40625 degrees to either side of the aim, for the energy of one shot.
        for (const float degrees : {-1.40625f, 1.40625f}) {
            const float a = degrees * 0.017453292519943295f;
            const float c = std::cos(a);
            const float s = std::sin(a);
            const V3 direction(p_aim.x * c + p_aim.z * s, p_aim.y, p_aim.z * c - p_aim.x * s);
            spawnBolt(p_muzzle, direction, true, uint8_t(m_weapon), p_time, extra);
        }
    } else {
        spawnBolt(p_muzzle, p_aim, true, uint8_t(m_weapon), p_time, extra);
    }
    p_flags |= ENCOUNTER_PLAYER_FIRED;
    m_emptyClickPlayed = false;
}

uint32_t EnemyEncounter::updateBolts(const GLDLevel& p_level, const V3& p_player, int64_t p_time,
                                     uint32_t* p_health, uint32_t* p_shields, float p_dt, int32_t* p_score)
{
    uint32_t flags = 0;
    const float infinity = std::numeric_limits<float>::infinity();
    size_t i = 0;
    while (i < m_bolts.size()) {
        Bolt& bolt = m_bolts[i];
        // 1. Distance.
        float distance;
        if (bolt.m_speed < bolt.m_topSpeed) {
            // Time until top speed, at most the step. From speed 10 to 12 at 200 per second
            // squared that is 0.01 s; a 0.02 s step covers 11 * 0.01 + 12 * 0.01 = 0.23.
            const float a = std::min(p_dt, (bolt.m_topSpeed - bolt.m_speed) / bolt.m_acceleration);
            const float speed = bolt.m_speed + bolt.m_acceleration * a;
            distance = (bolt.m_speed + speed) / 2.0f * a + (p_dt - a) * speed;
            bolt.m_speed = speed;
        } else {
            distance = bolt.m_speed * p_dt;
        }
        if (bolt.m_playerShot && bolt.m_travelled == 0.0f) {
            distance += 0.25f;
        }
        // The last step ends exactly at the range, so m_rangeLeft reaches 0 and never goes below
        // it.
        distance = std::min(distance, bolt.m_rangeLeft);
        // 2. The level.
        const V3 end = bolt.m_position + bolt.m_direction * distance;
        const float f = quorvantis::traceLine(p_level, bolt.m_position, end, nullptr);
        // hit is a fraction of this step's segment. Infinity stands for no hit, so a later box
        // entry is accepted whenever it is nearer.
        float hit = f >= 1.0f ? infinity : f;
        // 3. Enemies in reach of the segment.
        int32_t victim = -1;
        if (bolt.m_playerShot) {
            // The cell search ends where the level stops the bolt, as enemies behind the wall
            // cannot be hit.
            const V3 reached = bolt.m_position + (end - bolt.m_position) * std::min(f, 1.0f);
            const float reach = 0.29f + bolt.m_radius;
            const GLDCellRange rows = gldCellRange(-std::max(bolt.m_position.z, reached.z) - reach,
                                                   -std::min(bolt.m_position.z, reached.z) + reach);
            const GLDCellRange columns = gldCellRange(std::min(bolt.m_position.x, reached.x) - reach,
                                                      std::max(bolt.m_position.x, reached.x) + reach);
            for (int32_t row = rows.first; row <= rows.last; ++row) {
                for (int32_t column = columns.first; column <= columns.last; ++column) {
                    for (int32_t e = m_cellHeads[row * int32_t(GLD_GRID_SIDE) + column]; e != -1;
                         e = m_enemies[size_t(e)].m_nextInCell) {
                        const Enemy& enemy = m_enemies[size_t(e)];
                        if (enemy.m_health == 0) {
                            continue;
                        }
                        V3 base;
                        float bodyHeight = 0.0f;
                        bodyOf(p_level, enemy, p_time, base, bodyHeight);
                        // The box is enlarged by the bolt's radius on the sides, top and bottom,
                        // so the bolt itself can be tested as a line.
                        const float t = quorvantis::segmentBoxEntry(
                            bolt.m_position, end, base - V3(0.0f, bolt.m_radius, 0.0f),
                            bolt.m_radius + enemy.m_radius, 2.0f * bolt.m_radius + bodyHeight);
                        if (t < hit) {
                            hit = t;
                            victim = e;
                        }
                    }
                }
            }
        } else if (*p_health != 0) {
            // 4. The player.
            const float t = quorvantis::segmentBoxEntry(
                bolt.m_position, end, p_player - V3(0.0f, bolt.m_radius + 0.5f, 0.0f),
                std::sqrt(bolt.m_radius * bolt.m_radius + 0.09f), 2.0f * (bolt.m_radius + 0.5f));
            if (t < hit) {
                applyDamage(uint32_t(bolt.m_damage), p_health, p_shields);
                flags |= ENCOUNTER_PLAYER_HIT;
                hit = t;
            }
        }
        // 5. The victim.
        if (victim >= 0) {
            Enemy& enemy = m_enemies[size_t(victim)];
            const quorvantis::EnemyKind& kind = kEnemyKinds[enemy.m_kind];
            // Saved before it is cleared, since it decides below whether the alert sound is
            // played.
            const uint8_t tag = enemy.m_tag;
            enemy.m_tag = 0;
            enemy.m_wakeTime = 0;
            // Capped at the remaining health, so 8 damage on 5 health gives 0 instead of wrapping.
            enemy.m_health = uint16_t(enemy.m_health - std::min<uint32_t>(enemy.m_health, uint32_t(bolt.m_damage)));
            if (!enemy.m_alerted) {
                alert(enemy, p_time);
            }
            V3 base;
            float bodyHeight = 0.0f;
            bodyOf(p_level, enemy, p_time, base, bodyHeight);
            if (enemy.m_health > 0) {
                if (tag != 0) {
                    reportSound(kind.m_alertSound, base);
                }
                uint32_t sound = kind.m_hitSound;
                if (kind.m_secondHitSound != 0) {
                    // Called for its effect on m_random, whose lowest bit then picks one of the
                    // two hit sounds.
                    drawRandom(m_random);
                    if ((m_random & 1u) != 0) {
                        sound = kind.m_secondHitSound;
                    }
                }
                reportSound(sound, base);
            } else {
                setGait(enemy, GAIT_DEAD);
                reportSound(kind.m_deathSound, base);
                if (kind.m_deathSound == 24 || kind.m_deathSound == 25) {
                    m_combatEffects.spawnBlast(base + V3(0.0f, 0.56f * bodyHeight, 0.0f), p_time, bodyHeight);
                }
                flags |= ENCOUNTER_ENEMY_KILLED;
                *p_score += enemy.m_score;
            }
        }
        // 6 to 9. Range, impact or flight on.
        bolt.m_rangeLeft -= distance;
        bool removed = false;
        if (hit <= 1.0f) {
            // Pulls the effect back by 0.055 so that it sits in front of the surface: a 0.5 step
            // hit at 0.4 gives 0.145. The max keeps it from landing behind the bolt.
            const float along = std::max(0.0f, (hit < 1.0f ? distance * hit : distance) - 0.055f);
            const V3 point = bolt.m_position + bolt.m_direction * along;
            m_combatEffects.spawnImpact(bolt.m_type, point, -bolt.m_direction, p_time);
            if (explodesAtEnd(bolt.m_type)) {
                reportSound(kImpactSound, point);
            }
            removed = true;
        } else if (bolt.m_rangeLeft <= 0.0f) {
            if (explodesAtEnd(bolt.m_type)) {
                const V3 point = bolt.m_position + bolt.m_direction * std::max(0.0f, distance - 0.055f);
                m_combatEffects.spawnImpact(bolt.m_type, point, -bolt.m_direction, p_time);
                reportSound(kImpactSound, point);
            }
            removed = true;
        } else {
            bolt.m_position = end;
            bolt.m_travelled += distance;
        }
        if (removed) {
            // The last bolt takes the freed place and i stays put, so that bolt is handled next.
            // The order of bolts is not kept, and the reference bolt must not be used after this.
            m_bolts[i] = m_bolts.back();
            m_bolts.pop_back();
        } else {
            ++i;
        }
    }
    return flags;
}
