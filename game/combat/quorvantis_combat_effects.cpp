/*
 * Creates the short-lived combat effects, lights the level from them and from the bolts, and
 * manages the sprite and model resources. The spawn methods fill in an Effect and pass it to
 * addEffect, whose bounded list the drawing code and addEffectLights read later. Variation comes
 * from one shared random state, so the order of spawns decides how each effect looks. prepare does
 * its work once and remembers success or failure until release resets it.
 */
#include "game/combat/quorvantis_combat_effects.h"

#include "game/combat/quorvantis_combat_curves.h"
#include "game/level/quorvantis_gld_level.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

// Lifetimes in seconds; they set when beginFrame drops an effect and how fast its light and
// sprites fade.
constexpr float kFlashLifetime = 0.075f;
constexpr float kImpactLifetime = 0.18f;
constexpr float kExplosionLifetime = 0.32f;
constexpr float kBlastLifetime = 0.53f;
constexpr float kPuffLifetime = 0.15f;
constexpr uint32_t kBlastSparks = 14;

vek::Vector3<float> effectRgb(const vek::ColorRGBA<float>& p_colour)
{
    return vek::Vector3<float>(p_colour.r, p_colour.g, p_colour.b);
}

}  // namespace

// The random state starts from a constant, so the same spawns in the same order look the same in
// every run.
CombatEffects::CombatEffects()
    : m_groups{},
      m_atlasWidth(0),
      m_atlasHeight(0),
      m_tileRow(0),
      m_fullAtlas(0),
      m_visibility(nullptr),
      m_randomState(kInitialRandomState),
      m_now(0),
      m_spritesAttempted(0),
      m_spritesReady(0)
{
}

CombatEffects::~CombatEffects()
{
    release();
}

// Keeps the atlas, the model and the random state, so a reset needs no reloading. The visibility
// is a borrowed pointer and must not outlast its level.
void CombatEffects::clear()
{
    m_effects.clear();
    m_rocketTransforms.clear();
    m_visibility = nullptr;
}

void CombatEffects::setDataDirectory(const vek::String& p_directory)
{
    // The same directory changes nothing, not even the live effects. A new one empties them
    // through release, and the next prepare builds the atlas again.
    if (p_directory != m_dataDirectory) {
        release();
        m_dataDirectory = p_directory;
    }
}

bool CombatEffects::prepare(vek::IGraphicsContext& p_context)
{
    // beginFrame comes through here every frame. A failure is remembered too, so it is neither
    // retried nor logged again until release.
    if (m_spritesAttempted != 0) {
        return m_spritesReady != 0;
    }
    m_spritesAttempted = 1;
    vek::IImageTexture2D* atlas = buildAtlas();
    if (atlas != nullptr) {
        m_spritesReady = m_batch.prepare(p_context, atlas) ? 1 : 0;
        // Gives up the reference that buildAtlas handed over, whether or not the batch could be
        // prepared.
        atlas->release();
    }
    if (m_spritesReady == 0) {
        // The signature as written, whatever the compiler prints for it.
        vek_log(VEK_MODULE_NAME, 0, 2, "bool quorvantis::CombatEffects::prepare(vek::IGraphicsContext&)",
                "Unable to prepare Quorvantis combat sprites");
    }
    // The result is not counted: sprites can be ready without the model, and endFrame asks the
    // model again before drawing rockets.
    m_rocketModel.prepare(p_context);
    return m_spritesReady != 0;
}

void CombatEffects::release()
{
    clear();
    m_batch.release();
    m_rocketModel.release();
    // Resetting both flags lets the next prepare do its work again.
    m_spritesAttempted = 0;
    m_spritesReady = 0;
}

float CombatEffects::nextRandom()
{
    // The unsigned product wraps at 2^32 by design. The top 24 bits fit a float exactly, so the
    // result is at least 0 and stays below 1; a state of 2147483648 gives 0.5.
    m_randomState = m_randomState * 1664525u + 1013904223u;
    return float(m_randomState >> 8) * (1.0f / 16777216.0f);
}

void CombatEffects::addEffect(const Effect& p_effect)
{
    // New effects go to the back, so the front is the oldest and makes room. With 176 live, a
    // blast and its 14 sparks can push out 15 effects.
    if (m_effects.size() >= kMaxEffects) {
        m_effects.erase(m_effects.begin());
    }
    m_effects.push_back(p_effect);
}

void CombatEffects::spawnMuzzleFlash(uint8_t p_boltKind, const vek::Vector3<float>& p_origin,
                                     const vek::Vector3<float>& p_direction, bool p_playerShot, int64_t p_now)
{
    // Flame bolts have no flash and leave before the random draw, so they do not advance the
    // sequence.
    if (p_boltKind == kFlameBoltKind) {
        return;
    }
    const BoltStyle& style = boltStyle(p_boltKind);
    Effect flash;
    flash.kind = FLASH;
    if (p_playerShot) {
        // The player's flash sits further ahead and 0.105 lower, the same drop drawBolt gives the
        // start of the player's shot.
        flash.position = p_origin + p_direction * 0.53f + vek::Vector3<float>(0.0f, -0.105f, 0.0f);
    } else {
        flash.position = p_origin + p_direction * 0.1f;
    }
    flash.velocity = p_direction * 0.26f;
    flash.colour = style.colour;
    flash.spawnTime = p_now;
    flash.lifetime = kFlashLifetime;
    flash.size = p_playerShot ? 0.65f * style.flashSize : style.flashSize;
    // Just under a quarter turn.
    flash.angle = 1.55f * nextRandom();
    addEffect(flash);
}

void CombatEffects::spawnImpact(uint8_t p_boltKind, const vek::Vector3<float>& p_position,
                                const vek::Vector3<float>& p_normal, int64_t p_now)
{
    const BoltStyle& style = boltStyle(p_boltKind);
    Effect effect;
    effect.position = p_position;
    effect.colour = style.colour;
    effect.spawnTime = p_now;
    effect.size = style.impactSize;
    // A flame bolt leaves a rising puff, turned by anything up to nearly a full circle, and no
    // sparks.
    if (p_boltKind == kFlameBoltKind) {
        effect.kind = PUFF;
        effect.velocity = p_normal * 0.16f + vek::Vector3<float>(0.0f, 0.3f, 0.0f);
        effect.lifetime = kPuffLifetime;
        effect.angle = 6.28f * nextRandom();
        addEffect(effect);
        return;
    }
    // Kinds 2 and 5 use the explosion frames and last 0.32 s instead of 0.18 s; the others get the
    // glow and sparkle tiles.
    const bool explodes = p_boltKind == 2 || p_boltKind == 5;
    effect.kind = explodes ? EXPLOSION : IMPACT;
    effect.velocity = vek::Vector3<float>(0.0f, 0.09f, 0.0f);
    effect.lifetime = explodes ? kExplosionLifetime : kImpactLifetime;
    effect.angle = 1.55f * nextRandom();
    addEffect(effect);
    spawnSparks(p_position, p_normal, style.colour, p_boltKind == 5 ? 9 : 4, p_now, 0.83f + style.impactSize);
}

void CombatEffects::spawnSparks(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_direction,
                                const vek::ColorRGBA<float>& p_colour, uint32_t p_count, int64_t p_now, float p_scale)
{
    for (uint32_t attempt = 0; attempt < p_count; ++attempt) {
        // Each number goes into its own local, because C++ does not fix the order in which
        // arguments are evaluated and the sequence must not depend on it.
        const float a = nextRandom();
        const float b = nextRandom();
        const float c = nextRandom();
        // A random point in a unit cube, pushed along p_direction. The y range of -0.32 to 0.68
        // makes sparks lean upwards even without a direction.
        vek::Vector3<float> dir(a - 0.5f + 0.56f * p_direction.x, b - 0.32f + 0.56f * p_direction.y,
                                c - 0.5f + 0.56f * p_direction.z);
        const float squared = dir.x * dir.x + dir.y * dir.y + dir.z * dir.z;
        // Too short to normalise reliably. The attempt is used up, so fewer than p_count sparks
        // may appear.
        if (squared < 0.0001f) {
            continue;
        }
        const float length = std::sqrt(squared);
        dir = vek::Vector3<float>(dir.x / length, dir.y / length, dir.z / length);
        const float r4 = nextRandom();
        const float r5 = nextRandom();
        const float r6 = nextRandom();
        Effect spark;
        spark.kind = SPARK;
        spark.position = p_position;
        // The scale acts on speed, lifetime and size alike. At a blast's 1.65, speeds run from
        // about 1.24 to 4.87 and lifetimes from 0.165 to 0.396 s.
        spark.velocity = dir * ((0.75f + 2.2f * r4) * p_scale);
        spark.colour = p_colour;
        spark.spawnTime = p_now;
        spark.lifetime = (0.1f + 0.14f * r5) * p_scale;
        spark.size = (0.036f + 0.043f * r6) * p_scale;
        spark.angle = 0.0f;
        addEffect(spark);
    }
}

void CombatEffects::spawnBlast(const vek::Vector3<float>& p_position, int64_t p_now, float p_size)
{
    const vek::ColorRGBA<float> colour(1.0f, 0.4f, 0.13f, 1.0f);
    Effect blast;
    blast.kind = BLAST;
    blast.position = p_position;
    blast.velocity = vek::Vector3<float>(0.0f, 0.14f, 0.0f);
    blast.colour = colour;
    blast.spawnTime = p_now;
    blast.lifetime = kBlastLifetime;
    blast.size = p_size;
    blast.angle = 0.0f;
    addEffect(blast);
    // The direction is deliberately not of unit length: 0.3 upwards adds only 0.168 to y, so the
    // sparks still fly to all sides.
    spawnSparks(p_position, vek::Vector3<float>(0.0f, 0.3f, 0.0f), colour, kBlastSparks, p_now, 1.65f);
}

void CombatEffects::addBoltLight(GLDLevel& p_level, uint8_t p_boltKind, const vek::Vector3<float>& p_position,
                                 float p_age, float p_progress)
{
    if (p_boltKind == kRocketBoltKind) {
        return;
    }
    const vek::Vector3<float> colour = effectRgb(boltStyle(p_boltKind).colour);
    if (p_boltKind == kFlameBoltKind) {
        // Dims as the flame nears the end of its range: 0.11 at the start, 0.055 halfway, nothing
        // at the end.
        p_level.addDynamicLight(p_position, colour, 1.5f, 0.11f * clampedFall(p_progress));
        return;
    }
    // Flickers between 88% and 100% of 0.38, following the bolt's age.
    p_level.addDynamicLight(p_position, colour, 2.35f, 0.38f * (0.94f + 0.06f * std::sin(23.0f * p_age)));
}

void CombatEffects::addEffectLights(GLDLevel& p_level, int64_t p_now)
{
    for (const Effect& effect : m_effects) {
        float radius;
        float intensity;
        switch (effect.kind) {
            case IMPACT:
                radius = 1.65f;
                intensity = 0.26f;
                break;
            case EXPLOSION:
                radius = 2.85f;
                intensity = 0.57f;
                break;
            case BLAST:
                radius = 3.5f;
                intensity = 0.72f;
                break;
            default:
                // Flashes, sparks and puffs give no light; continue goes on to the next effect,
                // not just out of the switch.
                continue;
        }
        const float age = effectAge(p_now, effect.spawnTime);
        // The list may still hold expired effects, since only beginFrame removes them. The negated
        // test also skips a NaN age and effects not yet begun.
        if (!(age >= 0.0f && age < effect.lifetime)) {
            continue;
        }
        const float p = age / effect.lifetime;
        // The light stays at the spawn position, although the sprite drifts, and eases to zero
        // over the lifetime.
        p_level.addDynamicLight(effect.position, effectRgb(effect.colour), radius, intensity * clampedFall(p));
    }
}

}  // namespace quorvantis
