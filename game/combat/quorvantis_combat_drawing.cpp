/*
 * Turns the live effects and the bolts in flight into camera-facing quads and rocket placements,
 * then records them as one 3D layer. beginFrame must come first: it stores the visibility, the
 * time and the camera that culling, screen angles and quad placement read, and queues the effects
 * other than sparks. The bolt calls then append to the same batch, testing visibility before they
 * add anything. endFrame appends the sparks last, uploads the batch and draws rockets before
 * sprites. Positions and fades are worked out from age or distance each frame, so drawing leaves
 * the stored effects unchanged.
 */
#include "game/combat/quorvantis_combat_curves.h"
#include "game/combat/quorvantis_combat_effects.h"
#include "game/level/quorvantis_level_visibility.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

// The procedural tiles.
constexpr uint32_t kEffectGlowTile = 0;
constexpr uint32_t kEffectStreakTile = 1;
constexpr uint32_t kEffectSparkleTile = 2;
constexpr float kEffectTileSide = 32.0f;

// Widens a box's cell range slightly, so rounding at a cell border cannot hide something that
// touches the next cell.
constexpr double kEffectCellMargin = 0.0002;
constexpr double kEffectPlaneTolerance = -0.001;

const vek::ColorRGBA<float> kEffectWhite(1.0f, 1.0f, 1.0f, 1.0f);

vek::ColorRGBA<float> effectColour(const vek::ColorRGBA<float>& p_colour, float p_alpha)
{
    return vek::ColorRGBA<float>(p_colour.r, p_colour.g, p_colour.b, p_alpha);
}

vek::ColorRGBA<float> effectWhite(float p_alpha)
{
    return vek::ColorRGBA<float>(1.0f, 1.0f, 1.0f, p_alpha);
}

vek::Vector3<float> raisedBy(const vek::Vector3<float>& p_point, float p_dy)
{
    return vek::Vector3<float>(p_point.x, p_point.y + p_dy, p_point.z);
}

// The visible cell range along one axis, clamped to the grid; empty when
// first > last (a NaN bound gives the whole grid side).
void visibleCellSpan(double p_min, double p_max, int32_t& p_first, int32_t& p_last)
{
    // The clamps come before the integer casts, so huge bounds cannot overflow int32_t. A box past
    // the far edge gives first = GLD_GRID_SIDE and last = GLD_GRID_SIDE - 1, one before zero gives
    // 0 and -1; both make the caller's loop empty.
    const double first = std::floor(p_min - kEffectCellMargin);
    const double last = std::floor(p_max + kEffectCellMargin);
    const double side = double(GLD_GRID_SIDE);
    p_first = first >= 0.0 ? int32_t(std::min(first, side)) : 0;
    p_last = last <= side - 1.0 ? int32_t(std::max(last, -1.0)) : int32_t(GLD_GRID_SIDE - 1);
}

}  // namespace

bool CombatEffects::beginFrame(vek::IGraphicsContext& p_context, const LevelVisibility* p_visibility,
                               const vek::Matrix4x4<double>* p_view, const vek::Matrix4x4<double>* p_projection,
                               int64_t p_now)
{
    // Expiry runs before prepare can fail, so effects still age out when the sprites are
    // unavailable. remove_if keeps the remaining order, which addEffect relies on to find the
    // oldest effect at the front.
    m_effects.erase(std::remove_if(m_effects.begin(), m_effects.end(),
                                   [p_now](const Effect& p_effect) {
                                       return effectAge(p_now, p_effect.spawnTime) >= p_effect.lifetime;
                                   }),
                    m_effects.end());
    if (!prepare(p_context)) {
        return false;
    }
    // A null matrix leaves the previous frame's values in m_environment.
    for (uint32_t k = 0; k < 16; ++k) {
        if (p_view != nullptr) {
            m_environment.m_worldViewMatrix.v[k] = float(p_view->v[k]);
        }
        if (p_projection != nullptr) {
            m_environment.m_projectionMatrix.v[k] = float(p_projection->v[k]);
        }
    }
    // Set before the first drawEffect, because isVisible reads m_visibility, and kept for
    // endFrame, where drawSparks ages the sparks by the same m_now.
    m_visibility = p_visibility;
    m_now = p_now;
    m_rocketTransforms.clear();
    m_batch.clearQuads();
    m_batch.setCamera(m_environment.m_worldViewMatrix.v);
    // Sparks wait for endFrame so that they enter the batch after the bolts; when the batch fills
    // up, they are the first to go without.
    for (const Effect& effect : m_effects) {
        if (effect.kind != SPARK) {
            drawEffect(effect, effectAge(p_now, effect.spawnTime));
        }
    }
    return true;
}

void CombatEffects::drawEffect(const Effect& p_effect, float p_age)
{
    // A full batch drops every quad: nothing to work out.
    if (m_batch.isFull()) {
        return;
    }
    const float p = std::clamp(p_age / p_effect.lifetime, 0.0f, 1.0f);
    const float q = 1.0f - p;
    // Motion is evaluated from the spawn state rather than accumulated, so the path does not
    // depend on the frame rate.
    vek::Vector3<float> position = p_effect.position + p_effect.velocity * p_age;
    if (p_effect.kind == SPARK) {
        // The fall must match the SPARK case below, which uses its derivative, 6.2 times the age,
        // to turn the streak. At 0.2 s a spark has dropped 0.124 units and gained 1.24 units per
        // second downwards.
        position.y -= 3.1f * p_age * p_age;
    }
    if (!isVisible(position, 1.45f * p_effect.size)) {
        return;
    }
    const vek::ColorRGBA<float>& colour = p_effect.colour;
    switch (p_effect.kind) {
        case FLASH:
        case IMPACT: {
            // The sprites grow from 0.78 to 1.3 times the effect's size while q fades them out.
            const float s = (0.78f + 0.52f * p) * p_effect.size;
            addTileQuad(kEffectGlowTile, position, effectColour(colour, 0.48f * q), 2.4f * s, 2.4f * s, 0.0f);
            addTileQuad(kEffectSparkleTile, position, effectColour(colour, q), s, s, p_effect.angle);
            addTileQuad(kEffectSparkleTile, position, vek::ColorRGBA<float>(1.0f, 0.96f, 0.8f, q), 0.6f * s, 0.6f * s,
                        p_effect.angle + 0.2f);
            break;
        }
        case EXPLOSION:
        case BLAST: {
            const FrameGroup& group = m_groups[p_effect.kind == EXPLOSION ? kExplosionGroup : kBlastGroup];
            // An empty group must leave here, as count - 1 would wrap around.
            if (group.count == 0) {
                break;
            }
            const uint32_t last = group.count - 1;
            const float height = m_fullAtlas != 0 ? 1.18f * p_effect.size : p_effect.size;
            // With the full atlas x runs from 0 to the last frame and neighbours are blended;
            // otherwise the frames get equal shares of the lifetime. With 8 frames at p = 0.5, x
            // is 3.5 (frame 3 blending into 4) or 4 (frame 4 alone). At p = 1 the second form
            // gives 8, which the min below brings back to 7.
            const float x = m_fullAtlas != 0 ? float(last) * p : float(group.count) * p;
            const uint32_t i = std::min(uint32_t(x), last);
            addTileQuad(kEffectGlowTile, position, effectColour(colour, 0.53f * q), 2.4f * p_effect.size,
                        2.4f * p_effect.size, 0.0f);
            // Full strength until 60% of the lifetime, then an eased fall to zero at its end.
            const float fade = clampedFall((p - 0.6f) / 0.4f);
            // An anchored frame rises from its base point, so the base is lowered by half the
            // height to centre the explosion on its position.
            const vek::Vector3<float> base = raisedBy(position, -height / 2.0f);
            if (m_fullAtlas != 0 && i + 1 < group.count) {
                // Each frame holds alone for the first 42% of its step and then blends into the
                // next. The two alphas add up to fade.
                const float k = clampedRise((x - float(i) - 0.42f) / 0.58f);
                addFrameQuad(group.first + i, base, true, effectWhite(fade * (1.0f - k)), height, 0.0f, 1.0f);
                if (k > 0.0f) {
                    addFrameQuad(group.first + i + 1, base, true, effectWhite(fade * k), height, 0.0f, 1.0f);
                }
            } else {
                addFrameQuad(group.first + i, base, true, effectWhite(fade), height, 0.0f, 1.0f);
            }
            break;
        }
        case SPARK: {
            const vek::Vector3<float> velocity = raisedBy(p_effect.velocity, -6.2f * p_age);
            // The height is the streak's long side, and screenAngle lines it up with the current
            // velocity, fall included.
            addTileQuad(kEffectStreakTile, position, effectColour(colour, q * q), 0.62f * p_effect.size,
                        (1.75f - 0.55f * p) * p_effect.size, screenAngle(velocity));
            break;
        }
        case PUFF:
            // A puff borrows the explosion frames, starting 22% into the sequence and at no more
            // than 0.3 alpha.
            addGroupAnimation(position, p_effect.size, 0.22f + 0.78f * p, 0.3f * q * q, p_effect.angle, 1.0f);
            break;
        default:
            break;
    }
}

bool CombatEffects::isVisible(const vek::Vector3<float>& p_position, float p_radius) const
{
    const LevelVisibility* visibility = m_visibility;
    // Without visibility data, or before its first numbered frame, nothing is culled.
    if (visibility == nullptr || visibility->frameNumber == 0) {
        return true;
    }
    const double position[3] = {double(p_position.x), double(p_position.y), double(p_position.z)};
    const double radius = double(p_radius);
    const double minimum[3] = {position[0] - radius, position[1] - radius, position[2] - radius};
    const double maximum[3] = {position[0] + radius, position[1] + radius, position[2] + radius};
    for (uint32_t plane = 0; plane < 6; ++plane) {
        const double* abcd = visibility->viewFrustum + 4 * plane;
        double distance = abcd[3];
        for (uint32_t axis = 0; axis < 3; ++axis) {
            // Takes the box corner farthest along the plane's normal: if even that one is outside,
            // the whole box is. For plane (1, 0, 0, -5), x = 3 and radius 1, the corner at 4 gives
            // -1 and the box is culled.
            distance += abcd[axis] * (abcd[axis] >= 0.0 ? maximum[axis] : minimum[axis]);
        }
        if (distance < kEffectPlaneTolerance) {
            return false;
        }
    }
    // Without valid cell data the frustum test alone decides.
    if (visibility->isValid == 0) {
        return true;
    }
    int32_t firstColumn, lastColumn, firstRow, lastRow;
    visibleCellSpan(minimum[0], maximum[0], firstColumn, lastColumn);
    // Rows count along negative z, so the largest z gives the first row: a box from z = -3.2 to
    // -2.1 covers rows 2 to 3.
    visibleCellSpan(-maximum[2], -minimum[2], firstRow, lastRow);
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            // A cell counts as visible when its stamp equals the current frame number, so older
            // stamps need no clearing. A box entirely off the grid runs no iterations and is
            // hidden.
            if (visibility->visibleFrame[uint32_t(row) * GLD_GRID_SIDE + uint32_t(column)] == visibility->frameNumber) {
                return true;
            }
        }
    }
    return false;
}

float CombatEffects::screenAngle(const vek::Vector3<float>& p_direction) const
{
    const float* m = m_environment.m_worldViewMatrix.v;
    // The direction's view-space x and y, using only the rotation part of the column-major matrix.
    // A direction along view -y gives angle 0, one along +y a half turn.
    const float a = p_direction.x * m[0] + p_direction.y * m[4] + p_direction.z * m[8];
    const float b = p_direction.x * m[1] + p_direction.y * m[5] + p_direction.z * m[9];
    // A direction pointing almost straight along the view has no steady screen angle, so it gets 0
    // instead of jittering.
    if (a * a + b * b < 0.001f) {
        return 0.0f;
    }
    return std::atan2(-a, -b);
}

void CombatEffects::drawBolt(uint8_t p_boltKind, const vek::Vector3<float>& p_position,
                             const vek::Vector3<float>& p_direction, bool p_playerShot, float p_travelled, float p_age)
{
    const BoltStyle& style = boltStyle(p_boltKind);
    // The weights add up to 1, so flicker stays within -1 .. 1, and it depends on the bolt's age
    // alone.
    const float flicker = 0.65f * std::sin(31.0f * p_age) + 0.35f * std::sin(57.0f * p_age + 1.3f);
    const float h = m_fullAtlas != 0 ? style.headHeight * (1.0f + 0.043f * flicker) : style.headHeight;
    // The player's own shot stays hidden for its first 0.24 units of travel.
    if (p_playerShot && p_travelled < 0.24f) {
        return;
    }
    // Starts the player's shot 0.105 lower, matching the offset in spawnMuzzleFlash, and eases it
    // onto its true path by 1.25 units. Halfway, at 0.625, it is still 0.0525 low.
    const float dy = p_playerShot ? -0.105f * clampedFall(p_travelled / 1.25f) : 0.0f;
    const vek::Vector3<float> head = raisedBy(p_position, dy);
    // The last trail glow sits a full trailSpacing behind the head, hence the larger radius.
    if (!isVisible(head, 0.75f * h + style.trailSpacing)) {
        return;
    }
    if (p_boltKind != kRocketBoltKind) {
        if (m_batch.isFull()) {
            return;
        }
        addTileQuad(kEffectGlowTile, head, effectColour(style.colour, 0.37f * (1.0f + 0.22f * flicker)), 2.0f * h,
                    2.0f * h, 0.0f);
        const FrameGroup& group = m_groups[p_boltKind < kBoltKindCount ? p_boltKind : kBoltKindCount - 1];
        if (group.count != 0) {
            // The head loops at 15 frames a second: at 0.5 s step is 7, which shows frame 3 of a
            // group of 4. The test keeps a negative age out of the unsigned conversion.
            const uint32_t step = p_age > 0.0f ? uint32_t(15.0f * p_age) : 0;
            const float angle = m_fullAtlas != 0 ? 0.11f * std::sin(9.0f * p_age) : 0.0f;
            addFrameQuad(group.first + step % group.count, head, false, kEffectWhite, h, angle, 1.0f);
        }
        for (uint32_t i = 1; i <= 4; ++i) {
            const float along = float(i) * style.trailSpacing * 0.25f;
            float offset = 0.0f;
            if (p_playerShot) {
                // No glow may sit in the hidden first stretch, and since along only grows, the
                // first one too far back ends the trail. With trailSpacing 0.4 and 0.5 travelled,
                // glows at 0.1 and 0.2 are drawn and the one at 0.3 stops the loop.
                if (along + 0.24f >= p_travelled) {
                    break;
                }
                // Uses the lowering the head had at that distance, so the trail bends along the
                // path actually shown.
                offset = -0.105f * clampedFall((p_travelled - along) / 1.25f);
            } else if (along >= p_travelled) {
                break;
            }
            // share falls from 0.8 to 0.2, shrinking the glows from about 0.63 to 0.37 of h as
            // they fade.
            const float share = 1.0f - float(i) / 5.0f;
            const float size = (0.28f + 0.44f * share) * h;
            addTileQuad(kEffectGlowTile, raisedBy(p_position - p_direction * along, offset),
                        effectColour(style.colour, 0.63f * share), size, size, 0.0f);
        }
        return;
    }
    // Stored before the batch test, because the model is drawn without quads and must appear even
    // when the batch is full.
    m_rocketTransforms.push_back(RocketModel::placement(head, p_direction, p_age));
    if (m_batch.isFull()) {
        return;
    }
    const vek::Vector3<float> tail = head - p_direction * 0.104f;
    const float glow = 0.88f + 0.12f * flicker;
    addTileQuad(kEffectGlowTile, tail - p_direction * 0.013f, vek::ColorRGBA<float>(1.0f, 0.35f, 0.07f, 0.65f * glow),
                0.12f, 0.12f, 0.0f);
    addTileQuad(kEffectGlowTile, tail - p_direction * 0.024f, vek::ColorRGBA<float>(1.0f, 0.92f, 0.55f, glow), 0.066f,
                0.066f, 0.0f);
    for (uint32_t i = 1; i <= 5; ++i) {
        // The exhaust puffs come in one by one: the first needs more than 0.279 units of travel,
        // and each further one 0.035 more.
        if (0.035f * float(i) + 0.104f >= p_travelled - 0.14f) {
            break;
        }
        const float size = 0.082f + 0.008f * float(i);
        addTileQuad(kEffectGlowTile, tail - p_direction * (0.035f * float(i)),
                    vek::ColorRGBA<float>(1.0f, 0.24f + 0.07f * float(5 - i), 0.07f, (0.6f - 0.09f * float(i)) * glow),
                    size, size, 0.0f);
    }
}

void CombatEffects::drawFlameBolt(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_direction,
                                  float p_travelled, float p_progress, float p_phase)
{
    if (m_batch.isFull()) {
        return;
    }
    // Invisible up to 0.26 units of travel, then rising to 0.7 at 0.58.
    float alpha = 0.7f * clampedRise((p_travelled - 0.26f) / 0.32f);
    // The second fade runs over progress 0.48 to 1 and multiplies the first, so a short flight may
    // never reach full strength.
    const float m = (p_progress - 0.48f) / 0.52f;
    if (m >= 1.0f) {
        alpha = 0.0f;
    } else if (m >= 0.0f) {
        alpha *= smoothFall(m);
    }
    // Written as a negation so that a NaN alpha also draws nothing.
    if (!(alpha > 0.0f)) {
        return;
    }
    const float across = std::hypot(p_direction.z, p_direction.x);
    const float* view = m_environment.m_worldViewMatrix.v;
    // A horizontal unit vector square to the flight. A vertical shot has none and would divide by
    // zero, so it takes the camera's right axis from the view matrix.
    const vek::Vector3<float> side = across > 0.001f
                                         ? vek::Vector3<float>(p_direction.z / across, 0.0f, -p_direction.x / across)
                                         : vek::Vector3<float>(view[0], view[4], view[8]);
    // The flame starts 0.3 to the side and 0.25 below its path. As s goes from 0 to 1 this offset
    // vanishes while the sway grows, so the start is steady; p_phase shifts the sway from bolt to
    // bolt.
    const vek::Vector3<float> offset = raisedBy(side * 0.3f, -0.25f);
    const float s = clampedRise(p_progress);
    const float sn = std::sin(4.0f * p_progress + p_phase);
    const float cs = std::cos(4.0f * p_progress + p_phase);
    const vek::Vector3<float> centre =
        raisedBy(p_position + offset * (1.0f - s) + side * (0.12f * s * sn), (0.05f + 0.06f * cs) * s);
    // Grows from 0.32 to 0.75 over the first 76% of the range; the branches meet at both ends, so
    // the size never jumps.
    float size = 0.75f;
    if (p_progress < 0.0f) {
        size = 0.32f;
    } else if (p_progress < 0.76f) {
        size = 0.32f + 0.43f * smoothRise(p_progress / 0.76f);
    }
    if (!isVisible(centre, size)) {
        return;
    }
    addGroupAnimation(centre, size, 0.12f + 0.88f * p_progress, alpha, 0.52f * sn + screenAngle(offset),
                      0.62f + 0.2f * s);
}

void CombatEffects::drawSparks()
{
    for (const Effect& effect : m_effects) {
        if (effect.kind == SPARK) {
            drawEffect(effect, effectAge(m_now, effect.spawnTime));
        }
    }
}

vek::IDraw3DRenderingLayer* CombatEffects::endFrame(vek::IGraphicsContext& p_context)
{
    // The sparks must be queued before the upload below, which sends the finished batch.
    drawSparks();
    // The model is prepared only when a rocket is waiting. The sprites are uploaded whatever its
    // result, so either can be shown without the other.
    const bool rockets = !m_rocketTransforms.empty() && m_rocketModel.prepare(p_context);
    const bool sprites = m_batch.upload(p_context);
    if (!rockets && !sprites) {
        return nullptr;
    }
    vek::IDraw3DRenderingLayer* layer = p_context.beginDraw3DRenderingLayer(nullptr, m_environment);
    if (layer == nullptr) {
        return nullptr;
    }
    // Rockets go first so that the translucent glows blend over them.
    if (rockets) {
        for (const vek::Matrix4x4<float>& placement : m_rocketTransforms) {
            m_rocketModel.draw(p_context, placement);
        }
    }
    if (sprites) {
        m_batch.draw(p_context);
    }
    p_context.endDraw3DRenderingLayer();
    return layer;
}

void CombatEffects::addTileQuad(uint32_t p_tile, const vek::Vector3<float>& p_position,
                                const vek::ColorRGBA<float>& p_colour, float p_width, float p_height, float p_angle)
{
    const float w = float(m_atlasWidth);
    const float h = float(m_atlasHeight);
    // Inset by half a texel on each side so that filtering does not pick up the neighbouring tile:
    // tile 1 spans 32.5 to 63.5 across.
    const vek::Rect<float> uv((kEffectTileSide * float(p_tile) + 0.5f) / w, (float(m_tileRow) + 0.5f) / h,
                              (kEffectTileSide - 1.0f) / w, (kEffectTileSide - 1.0f) / h);
    m_batch.addQuad(p_position, vek::Vector2<float>(p_width, p_height), uv, p_colour, p_angle);
}

void CombatEffects::addFrameQuad(uint32_t p_frame, const vek::Vector3<float>& p_position, bool p_anchored,
                                 const vek::ColorRGBA<float>& p_colour, float p_height, float p_angle,
                                 float p_widthScale)
{
    // An index past the table draws nothing.
    if (p_frame >= m_frames.size()) {
        return;
    }
    const Frame& frame = m_frames[p_frame];
    vek::Vector3<float> position = p_position;
    float s;
    if (p_anchored) {
        // Scales so that the frame plus the gap down to its anchor fills p_height, then moves from
        // the anchor to the quad's centre. With height 60, anchorY 4 and p_height 1, s is 1/64 and
        // the centre lies 34/64 above the base. Frames of different shapes thus stay on one spot.
        s = p_height / float(frame.anchorY + frame.height);
        position += m_batch.m_right * ((float(frame.width) * 0.5f - float(frame.anchorX)) * s);
        position.y += (float(frame.anchorY) + float(frame.height) * 0.5f) * s;
    } else {
        s = p_height / float(frame.height);
    }
    // Takes in a one-texel border around the frame. The coordinates are unsigned, so frame.x and
    // frame.y must be at least 1.
    const vek::Rect<float> uv = atlasUV(frame.x - 1, frame.y - 1, frame.width + 2, frame.height + 2);
    const vek::Vector2<float> size(float(frame.width + 1) * s * p_widthScale, float(frame.height + 1) * s);
    m_batch.addQuad(position, size, uv, p_colour, p_angle);
}

void CombatEffects::addGroupAnimation(const vek::Vector3<float>& p_position, float p_height, float p_phase,
                                      float p_alpha, float p_angle, float p_widthScale)
{
    const FrameGroup& group = m_groups[kExplosionGroup];
    if (group.count == 0) {
        return;
    }
    const float phase = std::clamp(p_phase, 0.0f, 1.0f);
    // With 8 frames, phase 0.5 gives x = 3.5 and shows frames 3 and 4 at half strength each. At
    // phase 1, x is exactly the last index and k is 0, so the frame after the group is not
    // touched.
    const float x = float(group.count - 1) * phase;
    const uint32_t i = uint32_t(x);
    const float k = smoothRise(x - float(i));
    addFrameQuad(group.first + i, p_position, false, effectWhite(p_alpha * (1.0f - k)), p_height, p_angle,
                 p_widthScale);
    if (k > 0.0f) {
        addFrameQuad(group.first + i + 1, p_position, false, effectWhite(p_alpha * k), p_height, p_angle, p_widthScale);
    }
}

}  // namespace quorvantis
