// Everything transient that combat shows: muzzle flashes, impacts,
// explosions, sparks and puffs, the bolts in flight (sprites, or the rocket
// model) and the light that bolts and explosions throw on the level. Pure
// visuals: nothing here touches game state. One object lives in the enemy
// encounter; main thread only.
//
// Frame protocol: clear / setDataDirectory when the encounter is reset,
// prepare while a level loads, spawn* during the update, addBoltLight for
// every bolt then addEffectLights before the level refreshes its light,
// and after the 3D scene beginFrame, drawBolt / drawFlameBolt for every
// bolt, endFrame (the frame's one 3D layer, or null). release at shutdown.
#ifndef GAME_COMBAT_QUORVANTIS_COMBAT_EFFECTS_H
#define GAME_COMBAT_QUORVANTIS_COMBAT_EFFECTS_H

#include "game/combat/quorvantis_billboard_batch.h"
#include "game/combat/quorvantis_bolt_styles.h"
#include "game/combat/quorvantis_rocket_model.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>
#include <vector>

class GLDLevel;

namespace vek {
class IDraw3DRenderingLayer;
class IGraphicsContext;
class IImageTexture2D;
}  // namespace vek

namespace quorvantis {

struct LevelVisibility;

// Seconds from p_spawnTime to p_now (ns), worked out in double precision.
inline float effectAge(int64_t p_now, int64_t p_spawnTime)
{
    return float(double(p_now - p_spawnTime) / 1e9);
}

class CombatEffects {
public:
    static constexpr uint32_t kMaxEffects = 176;
    static constexpr uint32_t kGroupCount = 13;
    // Group 11: explosion (also flame bolt and puff); 12: large explosion;
    // 0..10: the head of bolt kind k.
    static constexpr uint32_t kExplosionGroup = 11;
    static constexpr uint32_t kBlastGroup = 12;
    static constexpr uint32_t kInitialRandomState = 2454133035u;

    // An atlas rectangle; the anchor column from the left edge and the
    // anchor's distance below the bottom edge.
    struct Frame {
        uint32_t x;
        uint32_t y;
        uint32_t width;
        uint32_t height;
        uint32_t anchorX;
        uint32_t anchorY;
    };

    struct FrameGroup {
        uint32_t first;
        uint32_t count;
    };

    enum EffectKind : uint32_t {
        FLASH = 0,
        IMPACT = 1,
        EXPLOSION = 2,
        BLAST = 3,
        SPARK = 4,
        PUFF = 5,
    };

    struct Effect {
        uint32_t kind;                 // EffectKind
        vek::Vector3<float> position;  // at spawn
        vek::Vector3<float> velocity;  // units per second
        vek::ColorRGBA<float> colour;
        int64_t spawnTime;  // ns
        float lifetime;     // s
        float size;
        float angle;  // radians
    };

    // A combat sound heard at the listener's position from the source's:
    // (sound number, listener, source).
    typedef void (*SoundCallback)(uint32_t p_sound, const vek::Vector3<float>& p_listener,
                                  const vek::Vector3<float>& p_source);

    CombatEffects();
    ~CombatEffects();
    CombatEffects(const CombatEffects&) = delete;
    CombatEffects& operator=(const CombatEffects&) = delete;

    // Empties the effects and rocket placements, forgets the visibility.
    void clear();
    // A different directory releases the device resources first.
    void setDataDirectory(const vek::String& p_directory);
    // The atlas, the sprite batch and the rocket model; only the first call
    // of a cycle (until release) does work. Whether the sprites are ready.
    bool prepare(vek::IGraphicsContext& p_context);
    void release();

    void spawnMuzzleFlash(uint8_t p_boltKind, const vek::Vector3<float>& p_origin,
                          const vek::Vector3<float>& p_direction, bool p_playerShot, int64_t p_now);
    void spawnImpact(uint8_t p_boltKind, const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_normal,
                     int64_t p_now);
    void spawnBlast(const vek::Vector3<float>& p_position, int64_t p_now, float p_size);

    // Light of one bolt (p_age seconds of flight, p_progress of its range).
    void addBoltLight(GLDLevel& p_level, uint8_t p_boltKind, const vek::Vector3<float>& p_position, float p_age,
                      float p_progress);
    // Light of the live impacts and explosions.
    void addEffectLights(GLDLevel& p_level, int64_t p_now);

    // Drops expired effects, then (sprites ready) sets up the frame and
    // draws every effect but the sparks; false: draw nothing this frame.
    bool beginFrame(vek::IGraphicsContext& p_context, const LevelVisibility* p_visibility,
                    const vek::Matrix4x4<double>* p_view, const vek::Matrix4x4<double>* p_projection, int64_t p_now);
    // A bolt of any kind but the flame bolt; p_direction is of unit length.
    void drawBolt(uint8_t p_boltKind, const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_direction,
                  bool p_playerShot, float p_travelled, float p_age);
    void drawFlameBolt(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_direction, float p_travelled,
                       float p_progress, float p_phase);
    // The sparks, then one 3D layer with the rockets and the sprites (the
    // caller's), or null when there is nothing to show.
    vek::IDraw3DRenderingLayer* endFrame(vek::IGraphicsContext& p_context);

    // Internals, open to the tests.
    float nextRandom();
    bool isVisible(const vek::Vector3<float>& p_position, float p_radius) const;
    float screenAngle(const vek::Vector3<float>& p_direction) const;
    void addEffect(const Effect& p_effect);
    void spawnSparks(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_direction,
                     const vek::ColorRGBA<float>& p_colour, uint32_t p_count, int64_t p_now, float p_scale);
    void drawEffect(const Effect& p_effect, float p_age);
    // drawEffect for every spark at the frame's time (the start of endFrame).
    void drawSparks();

    // The atlas texture (the caller's) and its description in the members.
    vek::IImageTexture2D* buildAtlas();
    vek::IImageTexture2D* buildAtlasFromFiles(const vek::String& p_directory);
    vek::Rect<float> atlasUV(uint32_t p_x, uint32_t p_y, uint32_t p_w, uint32_t p_h) const;
    void addTileQuad(uint32_t p_tile, const vek::Vector3<float>& p_position, const vek::ColorRGBA<float>& p_colour,
                     float p_width, float p_height, float p_angle);
    void addFrameQuad(uint32_t p_frame, const vek::Vector3<float>& p_position, bool p_anchored,
                      const vek::ColorRGBA<float>& p_colour, float p_height, float p_angle, float p_widthScale);
    void addGroupAnimation(const vek::Vector3<float>& p_position, float p_height, float p_phase, float p_alpha,
                           float p_angle, float p_widthScale);

    vek::BillboardBatch m_batch;
    RocketModel m_rocketModel;
    std::vector<vek::Matrix4x4<float>> m_rocketTransforms;
    vek::Draw3DEnvironment m_environment;
    std::vector<Effect> m_effects;
    std::vector<Frame> m_frames;
    FrameGroup m_groups[kGroupCount];
    uint32_t m_atlasWidth;
    uint32_t m_atlasHeight;
    uint32_t m_tileRow;
    uint8_t m_fullAtlas;
    vek::String m_dataDirectory;
    const LevelVisibility* m_visibility;
    uint32_t m_randomState;
    int64_t m_now;
    uint8_t m_spritesAttempted;
    uint8_t m_spritesReady;
    // Where the encounter's sounds are played; null: silent. The game sets
    // it at start-up; clear and release keep it.
    SoundCallback m_soundCallback = nullptr;
};

}  // namespace quorvantis

#endif
