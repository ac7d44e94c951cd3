/*
 * Stands shapes between two points and turns pose functions into animation takes. A gait or a fall
 * hands a function from time to pose to the shared take writer, which samples it at even steps and
 * writes one key per step for each joint the rig has. Such a function starts from the rest pose
 * and changes what moves, with eased curves shaping the falls and sines the gaits. The rig's
 * joints must exist before a take is written, since each track is bound to its joint's GUID.
 */
#include "tools/demo_data/quorvantis_demo_enemies_aliens_rig.h"

#include "tools/demo_data/quorvantis_demo_model_kit.h"
#include "tools/demo_data/quorvantis_demo_rig.h"

#include <algorithm>
#include <cmath>

namespace quorvantis::demo::creature {

namespace {

constexpr float kRigDegrees = 57.29578f;
constexpr float kRigTwoPi = 6.2831853f;

// The shape turn (x first, then z) that stands a y-axis shape along the
// direction from p_from to p_to; its length.
float aim(const V3& p_from, const V3& p_to, V3& p_rotation)
{
    const float dx = p_to.x - p_from.x;
    const float dy = p_to.y - p_from.y;
    const float dz = p_to.z - p_from.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Two equal points give no direction to divide out, so the shape stays unturned with length
    // zero.
    if (length <= 0.0f) {
        p_rotation = V3(0.0f, 0.0f, 0.0f);
        return 0.0f;
    }
    // The x turn takes the y axis to (0, cos a, sin a), so a comes from dz; the z turn then swings
    // the rest towards dx and dy. For the direction (1, 0, 0) this gives 0 and -90 degrees. The
    // clamp keeps a ratio rounded just past 1 from making asin return NaN.
    p_rotation =
        V3(std::asin(std::clamp(dz / length, -1.0f, 1.0f)) * kRigDegrees, 0.0f, std::atan2(-dx, dy) * kRigDegrees);
    return length;
}

// The point halfway between.
V3 middle(const V3& p_a, const V3& p_b)
{
    return V3((p_a.x + p_b.x) / 2.0f, (p_a.y + p_b.y) / 2.0f, (p_a.z + p_b.z) / 2.0f);
}

// Writes the turn key of the step (the keys are sized already).
void addTurnKey(vek::IAnimationNode<float>* p_node, int p_step, double p_time, const Turn& p_turn)
{
    vek::AnimationRotationKey<float>& key = p_node->getMutableRotationKeys().getData()[p_step];
    key.time = p_time;
    key.value = p_turn;
}

}  // namespace

Element* addSegment(ModelBuilder& p_model, Element* p_parent, const std::string& p_name, size_t p_material,
                    const V3& p_from, const V3& p_to, float p_radius)
{
    V3 rotation;
    // A statement of its own, because aim also fills rotation and C++ does not fix the order in
    // which a call's arguments are evaluated.
    const float length = aim(p_from, p_to, rotation);
    return p_model.addCylinder(p_parent, p_name, p_material, middle(p_from, p_to), p_radius, length, rotation);
}

Element* addTaper(ModelBuilder& p_model, Element* p_parent, const std::string& p_name, size_t p_material,
                  const V3& p_from, const V3& p_to, float p_fromRadius, float p_toRadius)
{
    V3 rotation;
    const float length = aim(p_from, p_to, rotation);
    return p_model.addCone(p_parent, p_name, p_material, middle(p_from, p_to), p_fromRadius, p_toRadius, length,
                           rotation);
}

Pose restPose(const CreatureRig& p_rig)
{
    Pose pose;
    pose.m_hips = V3(0.0f, p_rig.m_hipHeight, 0.0f);
    // One unturned entry per sway of the rig, so that the pose functions can write to them by
    // index.
    pose.m_sways.assign(p_rig.m_sways.size(), Turn(0.0f, 0.0f, 0.0f, 1.0f));
    return pose;
}

// A turn made first stands first in the product of key turns.
Turn turnAbout(float p_degrees, const V3& p_axis) { return model_kit::keyTurn(p_degrees, p_axis.x, p_axis.y, p_axis.z); }
Turn turnX(float p_degrees) { return turnAbout(p_degrees, V3(1.0f, 0.0f, 0.0f)); }
Turn turnY(float p_degrees) { return turnAbout(p_degrees, V3(0.0f, 1.0f, 0.0f)); }
Turn turnZ(float p_degrees) { return turnAbout(p_degrees, V3(0.0f, 0.0f, 1.0f)); }
Turn turnXZ(float p_x, float p_z) { return model_kit::compose(turnX(p_x), turnZ(p_z)); }
Turn turnXY(float p_x, float p_y) { return model_kit::compose(turnX(p_x), turnY(p_y)); }
Turn turnYZ(float p_y, float p_z) { return model_kit::compose(turnY(p_y), turnZ(p_z)); }

// The points must come in rising time order. Of two points at the same time, the first gives the
// value at that time and the second starts the next span, which makes a jump.
float curve(double p_time, std::initializer_list<std::pair<double, float>> p_points)
{
    const std::pair<double, float>* previous = nullptr;
    for (const std::pair<double, float>& point : p_points) {
        if (p_time <= point.first) {
            if (previous == nullptr || point.first <= previous->first) {
                return point.second;
            }
            const float f = float((p_time - previous->first) / (point.first - previous->first));
            // Smoothstep: the slope is zero at both ends, so the motion comes to rest at every
            // point. A quarter of the way gives 0.156, halfway 0.5.
            const float eased = f * f * (3.0f - 2.0f * f);
            return previous->second + (point.second - previous->second) * eased;
        }
        previous = &point;
    }
    return previous != nullptr ? previous->second : 0.0f;
}

// The hips and the torso must exist and p_steps must be above zero; the other joints may be null
// and are then skipped. p_pose is called only while this runs, so a lambda may capture by
// reference.
void addPoseTake(ModelBuilder& p_model, const CreatureRig& p_rig, int p_take, double p_duration, int p_steps,
                 const std::function<Pose(double)>& p_pose)
{
    vek::IAnimationAction<float>* clip = model_kit::addClip(p_model.root(), rigTakeName(p_take), p_duration);
    const auto track = [&](Element* p_joint) -> vek::IAnimationNode<float>* {
        if (p_joint == nullptr) {
            return nullptr;
        }
        vek::IAnimationNode<float>* node = model_kit::addClipNode(clip, p_joint->getGUID());
        node->getMutableRotationKeys().resize(size_t(p_steps) + 1);
        return node;
    };
    vek::IAnimationNode<float>* hips = track(p_rig.m_hips);
    hips->getMutablePositionKeys().resize(size_t(p_steps) + 1);
    vek::IAnimationNode<float>* torso = track(p_rig.m_torso);
    vek::IAnimationNode<float>* head = track(p_rig.m_head);
    vek::IAnimationNode<float>* tail = track(p_rig.m_tail);
    // Indexed as 2 * limb + side: thighs, knees, shoulders, elbows. The turns array in the
    // sampling loop must keep the same order.
    vek::IAnimationNode<float>* limbs[8] = {};
    for (int side = 0; side < 2; ++side) {
        limbs[side] = track(p_rig.m_thighs[side]);
        limbs[2 + side] = track(p_rig.m_knees[side]);
        limbs[4 + side] = track(p_rig.m_shoulders[side]);
        limbs[6 + side] = track(p_rig.m_elbows[side]);
    }
    // Null tracks are kept too, so that an index here matches the same sway in the rig and the
    // pose.
    std::vector<vek::IAnimationNode<float>*> sways;
    for (const Sway& sway : p_rig.m_sways) {
        sways.push_back(track(sway.m_joint));
    }
    for (int step = 0; step <= p_steps; ++step) {
        const double time = p_duration * step / p_steps;
        Pose pose = p_pose(time);
        // A pose function may return fewer sways than the rig has; the lacking ones stay unturned.
        pose.m_sways.resize(sways.size(), Turn(0.0f, 0.0f, 0.0f, 1.0f));
        vek::AnimationPositionKey<float>& place = hips->getMutablePositionKeys().getData()[step];
        place.time = time;
        place.value = pose.m_hips;
        addTurnKey(hips, step, time, pose.m_hipsTurn);
        addTurnKey(torso, step, time, pose.m_torso);
        if (head != nullptr) {
            addTurnKey(head, step, time, pose.m_head);
        }
        if (tail != nullptr) {
            addTurnKey(tail, step, time, pose.m_tail);
        }
        for (int side = 0; side < 2; ++side) {
            const Turn* turns[4] = {&pose.m_thighs[side], &pose.m_knees[side], &pose.m_shoulders[side],
                                    &pose.m_elbows[side]};
            for (int limb = 0; limb < 4; ++limb) {
                if (limbs[2 * limb + side] != nullptr) {
                    addTurnKey(limbs[2 * limb + side], step, time, *turns[limb]);
                }
            }
        }
        for (size_t sway = 0; sway < sways.size(); ++sway) {
            if (sways[sway] != nullptr) {
                addTurnKey(sways[sway], step, time, pose.m_sways[sway]);
            }
        }
    }
}

void addGaitTake(ModelBuilder& p_model, const CreatureRig& p_rig, int p_take, const GaitStyle& p_style)
{
    // Every term repeats after a whole cycle, so the last key matches the first and the take
    // loops. Sixteen steps put the swing's extremes, at a quarter and three quarters, right on
    // keys 4 and 12.
    addPoseTake(p_model, p_rig, p_take, p_style.m_duration, 16, [&](double p_time) {
        const float phase = kRigTwoPi * float(p_time / p_style.m_duration);
        Pose pose = restPose(p_rig);
        // Both legs stand at the same angle off the vertical: the hips sink
        // by what the standing leg loses in height.
        const float spread = p_style.m_legSwing * std::sin(phase) / kRigDegrees;
        const float sink = p_rig.m_legLength * (1.0f - std::cos(spread));
        // Dips twice per cycle, deepest when the legs are furthest apart, on top of the sink.
        const float bob = p_style.m_bob * 0.5f * (1.0f - std::cos(2.0f * phase));
        pose.m_hips = V3(0.0f, p_rig.m_hipHeight - sink - bob, 0.0f);
        // The twists of hips, torso and head add up to about zero down the chain, which keeps the
        // face forward: a twist of 10 gives -4, 10 and -6 at the quarter.
        pose.m_hipsTurn = turnY(-0.4f * p_style.m_twist * std::sin(phase));
        pose.m_torso =
            turnXY(p_style.m_lean + 0.3f * p_style.m_lean * std::sin(2.0f * phase), p_style.m_twist * std::sin(phase));
        pose.m_head = turnXY(-0.5f * p_style.m_lean, -0.6f * p_style.m_twist * std::sin(phase));
        for (int side = 0; side < 2; ++side) {
            const float own = phase + (side == 0 ? 0.0f : kRigTwoPi / 2.0f);
            // Negative turns about x swing a hanging limb forward.
            pose.m_thighs[side] = turnX(-p_style.m_legSwing * std::sin(own));
            // The cosine is positive while this thigh moves forward, so the knee bends in the
            // swing and stays straight while the leg carries.
            pose.m_knees[side] = turnX(p_style.m_kneeLift * std::max(0.0f, std::cos(own)));
            pose.m_shoulders[side] = turnX(p_style.m_armSwing * std::sin(own));
            // Runs between 0 and -m_armSwing, so with a positive swing the elbow never bends
            // backwards.
            pose.m_elbows[side] = turnX(-0.5f * p_style.m_armSwing * (1.0f + std::sin(own)));
        }
        pose.m_tail = turnY(p_style.m_tailSwing * std::sin(phase));
        for (size_t sway = 0; sway < p_rig.m_sways.size(); ++sway) {
            const Sway& own = p_rig.m_sways[sway];
            pose.m_sways[sway] = turnAbout(p_style.m_sway * own.m_degrees * std::sin(phase + own.m_phase), own.m_axis);
        }
        return pose;
    });
}

void addFallTake(ModelBuilder& p_model, const CreatureRig& p_rig, const FallStyle& p_style)
{
    const float height = p_rig.m_hipHeight;
    // Keys fall on sixteenths of the duration, so curve points such as 0.72 lie between keys and
    // their exact values are not sampled.
    addPoseTake(p_model, p_rig, p_style.m_take, p_style.m_duration, 16, [&](double p_time) {
        const double u = p_time / p_style.m_duration;
        Pose pose = restPose(p_rig);
        const float lying = p_style.m_lyingHeight;
        // With a height of 100 and a lying height of 20 the hips go 100, 80, 20, 23, 20: the
        // buckle, the drop and a small bounce.
        pose.m_hips = V3(
            0.0f,
            curve(u,
                  {{0.0, height}, {0.3, 0.8f * height}, {0.72, lying}, {0.84, lying + 0.03f * height}, {1.0, lying}}),
            0.0f);
        // Shares its times with the hips' height so that turn and bounce stay together; 90 degrees
        // run 0, 10.8, 90, 85.5, 90.
        const float fall =
            curve(u, {{0.0, 0.0f}, {0.3, 0.12f}, {0.72, 1.0f}, {0.84, 0.95f}, {1.0, 1.0f}}) * p_style.m_degrees;
        pose.m_hipsTurn = turnAbout(fall, p_style.m_axis);
        pose.m_torso = turnX(curve(u, {{0.0, 0.0f}, {0.3, 18.0f}, {0.72, p_style.m_torso}}));
        pose.m_head =
            turnXZ(curve(u, {{0.0, 0.0f}, {0.35, 20.0f}, {1.0, -10.0f}}), curve(u, {{0.3, 0.0f}, {1.0, 25.0f}}));
        for (int side = 0; side < 2; ++side) {
            // The right side moves less, so the body does not fall as a mirror image: its knee
            // bends to 40.6 degrees instead of 58.
            const float limp = side == 0 ? 1.0f : 0.7f;
            pose.m_thighs[side] = turnX(limp * curve(u, {{0.0, 0.0f}, {0.3, -32.0f}, {0.72, -12.0f}}));
            pose.m_knees[side] = turnX(limp * curve(u, {{0.0, 0.0f}, {0.3, 58.0f}, {0.72, 18.0f}}));
            // The arms are thrown forward before they settle. The sign mirrors the spread, so a
            // positive one moves both arms outward: 40 ends as 40 on the left and -28 on the
            // right.
            pose.m_shoulders[side] =
                turnXZ(curve(u, {{0.0, 0.0f}, {0.35, -35.0f}, {1.0, p_style.m_armSwing}}),
                       sideSign(side) * limp * curve(u, {{0.2, 0.0f}, {0.8, p_style.m_armSpread}}));
            pose.m_elbows[side] = turnX(curve(u, {{0.0, 0.0f}, {0.4, -40.0f}, {1.0, -5.0f}}));
        }
        pose.m_tail = turnXY(curve(u, {{0.3, 0.0f}, {0.8, p_style.m_tail}}), curve(u, {{0.4, 0.0f}, {1.0, 30.0f}}));
        for (size_t sway = 0; sway < p_rig.m_sways.size(); ++sway) {
            const Sway& own = p_rig.m_sways[sway];
            // Here m_degrees is an end position that is reached once and held, not a swing;
            // m_phase has no part in it.
            pose.m_sways[sway] = turnAbout(curve(u, {{0.3, 0.0f}, {0.9, own.m_degrees}}), own.m_axis);
        }
        return pose;
    });
}

}  // namespace quorvantis::demo::creature
