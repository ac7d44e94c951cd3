/*
 * Turns poses given as joint angles in degrees into a bone hierarchy and animation takes. A
 * HumanoidPose passes through poseBones, which gives each bone a place and a turn in its parent's
 * frame; buildHumanoidRig uses that for the rest placement, and the two take functions use it for
 * their keys, so rest and motion share one set of rules. The pose functions are pure: they return
 * a new pose from a base and a phase or progress. The height of the hips is kept apart from the
 * angles, and a pose whose legs or hips' pitch have changed needs groundPose, or a height of its
 * own as in the deaths, before it is keyed.
 */
#include "tools/demo_data/quorvantis_demo_enemy_rig_kit.h"

#include "tools/demo_data/quorvantis_demo_model_kit.h"
#include "tools/demo_data/quorvantis_demo_rig.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace quorvantis::demo {

namespace {

using V3 = vek::Vector3<float>;
using Quat = vek::Vector4<float>;

constexpr float kKitTwoPi = 6.2831853f;
// Degrees to radians, for the cosines taken here; keyTurn is given degrees.
constexpr float kKitRadians = 0.017453293f;

// The figure faces +z with y up, so its left is +x. Multiplying an outward distance or angle by
// this mirrors it for the right side.
float sideSign(int p_side)
{
    return p_side == RIG_LEFT ? 1.0f : -1.0f;
}

// Adds angle by angle, in LimbPose's own field order.
LimbPose addLimbs(const LimbPose& p_a, const LimbPose& p_b)
{
    return LimbPose{p_a.m_swing + p_b.m_swing, p_a.m_spread + p_b.m_spread, p_a.m_bend + p_b.m_bend,
                    p_a.m_end + p_b.m_end};
}

// p_first, then p_second (in the parent's frame), as the engine applies them.
Quat turnThen(const Quat& p_first, const Quat& p_second)
{
    return model_kit::compose(p_first, p_second);
}

// Roll, then pitch, then yaw (roll positive tips the top toward +x).
Quat bodyTurn(float p_pitch, float p_yaw, float p_roll)
{
    // The roll is negated because a positive turn about z would tip the top toward -x. A positive
    // pitch leans the top forward. With the yaw last, it also swings round the direction of a lean
    // or fall, which deathSideways relies on.
    return turnThen(turnThen(model_kit::keyTurn(-p_roll, 0, 0, 1), model_kit::keyTurn(p_pitch, 1, 0, 0)), model_kit::keyTurn(p_yaw, 0, 1, 0));
}

// A limb's root turn: the swing forward, then the spread outward.
Quat limbRootTurn(const LimbPose& p_limb, int p_side)
{
    // A bone hangs along -y, and a positive turn about x would send its lower end backward, hence
    // the minus for a forward swing. The side's sign makes a positive spread point outward on both
    // sides.
    return turnThen(model_kit::keyTurn(-p_limb.m_swing, 1, 0, 0), model_kit::keyTurn(sideSign(p_side) * p_limb.m_spread, 0, 0, 1));
}

// One bone's place and turn in a pose.
struct BoneState {
    vek::IElement3D<float>* m_bone;
    // Relative to the parent bone, as is the turn.
    V3 m_position;
    Quat m_turn;
};

// Every bone of the rig in the pose, the hips first.
std::vector<BoneState> poseBones(const HumanoidRig& p_rig, const HumanoidPose& p_pose)
{
    // The order of the result is a contract: the take functions match bones between frames by
    // index and treat index 0 as the hips. It holds 15 entries: hips, spine, head, then six for
    // each side. Only the hips' position depends on the pose; the others are fixed lengths from
    // the build.
    const HumanoidBuild& b = p_rig.m_build;
    std::vector<BoneState> bones;
    bones.push_back({p_rig.m_hips, V3(0.0f, b.m_hipHeight, 0.0f) + p_pose.m_hipsOffset,
                     bodyTurn(p_pose.m_hipsPitch, p_pose.m_hipsYaw, p_pose.m_hipsRoll)});
    bones.push_back({p_rig.m_spine, V3(0.0f, b.m_waistLength, 0.0f),
                     bodyTurn(p_pose.m_spinePitch, p_pose.m_spineYaw, p_pose.m_spineRoll)});
    bones.push_back({p_rig.m_head, V3(0.0f, b.m_chestLength + b.m_neckLength, 0.0f),
                     bodyTurn(p_pose.m_headPitch, p_pose.m_headYaw, 0.0f)});
    for (int side = 0; side < 2; ++side) {
        const LimbPose& leg = p_pose.m_legs[side];
        const LimbPose& arm = p_pose.m_arms[side];
        bones.push_back({p_rig.m_upLegs[side], V3(sideSign(side) * b.m_hipHalfWidth, 0.0f, 0.0f),
                         limbRootTurn(leg, side)});
        // Knee and elbow fold in opposite senses: a positive bend takes the shin backward, but the
        // forearm forward through the minus sign below.
        bones.push_back({p_rig.m_legs[side], V3(0.0f, -b.m_thighLength, 0.0f), model_kit::keyTurn(leg.m_bend, 1, 0, 0)});
        bones.push_back({p_rig.m_feet[side], V3(0.0f, -b.m_shinLength, 0.0f), model_kit::keyTurn(leg.m_end, 1, 0, 0)});
        bones.push_back({p_rig.m_arms[side], V3(sideSign(side) * b.m_shoulderHalfWidth, b.m_chestLength, 0.0f),
                         limbRootTurn(arm, side)});
        bones.push_back(
            {p_rig.m_foreArms[side], V3(0.0f, -b.m_upperArmLength, 0.0f), model_kit::keyTurn(-arm.m_bend, 1, 0, 0)});
        bones.push_back({p_rig.m_hands[side], V3(0.0f, -b.m_forearmLength, 0.0f), model_kit::keyTurn(-arm.m_end, 1, 0, 0)});
    }
    return bones;
}

float ease(float p_value)
{
    // Clamping first makes the curve flat outside 0 to 1. The start and end have zero slope: 0.25
    // gives 0.156 and 0.5 gives 0.5.
    const float t = std::clamp(p_value, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 up to p_from, 1 from p_to, eased between.
float span(float p_progress, float p_from, float p_to)
{
    // p_to must be greater than p_from, since their difference is the divisor. For instance,
    // progress 0.5 between 0.15 and 0.85 is halfway and gives 0.5.
    return ease((p_progress - p_from) / (p_to - p_from));
}

float mix(float p_a, float p_b, float p_t)
{
    // Not clamped: a share outside 0 to 1 goes past the ends.
    return p_a + (p_b - p_a) * p_t;
}

// The hips' height while the body tips by p_degrees about them: the feet
// stay at the floor until the hips reach the lying height.
float tippedHipsY(const HumanoidRig& p_rig, float p_degrees, float p_lieHeight)
{
    // For hips at 97 and a lying height of 13, a tip of 60 degrees gives 48.5. From about 82
    // degrees on the cosine term falls below 13 and the lying height holds, so the body does not
    // sink into the floor.
    return std::max(p_lieHeight, p_rig.m_build.m_hipHeight * std::cos(p_degrees * kKitRadians));
}

}  // namespace

std::string rigBoneName(const char* p_bone)
{
    // The prefix of the hips' name, up to and including its first colon, is put before every other
    // bone so that all share it. Without a colon the bone's name is used as it is.
    const char* hips = rigHipsName();
    const char* colon = std::strchr(hips, ':');
    const std::string prefix = colon != nullptr ? std::string(hips, size_t(colon - hips) + 1) : std::string();
    return prefix + p_bone;
}

vek::IElement3D<float>* addBoneSegment(ModelBuilder& p_model, vek::IElement3D<float>* p_bone, const std::string& p_name,
                                       size_t p_material, float p_length, float p_topRadius, float p_bottomRadius)
{
    // The bone's origin is the upper joint, so the segment is centred half its length down. It
    // ends at -p_length, where the next bone sits if the build uses the same length.
    const V3 middle(0.0f, -p_length / 2.0f, 0.0f);
    if (p_topRadius == p_bottomRadius) {
        return p_model.addCylinder(p_bone, p_name, p_material, middle, p_topRadius, p_length);
    }
    // addCone takes the bottom radius before the top one, the reverse of this function's
    // parameters.
    return p_model.addCone(p_bone, p_name, p_material, middle, p_bottomRadius, p_topRadius, p_length);
}

HumanoidPose addPoses(const HumanoidPose& p_a, const HumanoidPose& p_b)
{
    // Sums the angles field by field and does not compose turns. A field newly added to
    // HumanoidPose has to be added here and in blendPoses, or it is lost from the result. The
    // hips' offsets are summed too, so ground the result again if the feet must touch the floor.
    HumanoidPose sum;
    sum.m_hipsOffset = p_a.m_hipsOffset + p_b.m_hipsOffset;
    sum.m_hipsPitch = p_a.m_hipsPitch + p_b.m_hipsPitch;
    sum.m_hipsYaw = p_a.m_hipsYaw + p_b.m_hipsYaw;
    sum.m_hipsRoll = p_a.m_hipsRoll + p_b.m_hipsRoll;
    sum.m_spinePitch = p_a.m_spinePitch + p_b.m_spinePitch;
    sum.m_spineYaw = p_a.m_spineYaw + p_b.m_spineYaw;
    sum.m_spineRoll = p_a.m_spineRoll + p_b.m_spineRoll;
    sum.m_headPitch = p_a.m_headPitch + p_b.m_headPitch;
    sum.m_headYaw = p_a.m_headYaw + p_b.m_headYaw;
    for (int side = 0; side < 2; ++side) {
        sum.m_legs[side] = addLimbs(p_a.m_legs[side], p_b.m_legs[side]);
        sum.m_arms[side] = addLimbs(p_a.m_arms[side], p_b.m_arms[side]);
    }
    return sum;
}

HumanoidPose blendPoses(const HumanoidPose& p_a, const HumanoidPose& p_b, float p_share)
{
    // Share 0 gives p_a and 1 gives p_b. Angles are mixed as plain numbers, so a blend from 350 to
    // 10 passes through 180 and does not take the short way round.
    const auto limb = [p_share](const LimbPose& p_x, const LimbPose& p_y) {
        return LimbPose{mix(p_x.m_swing, p_y.m_swing, p_share), mix(p_x.m_spread, p_y.m_spread, p_share),
                        mix(p_x.m_bend, p_y.m_bend, p_share), mix(p_x.m_end, p_y.m_end, p_share)};
    };
    HumanoidPose pose;
    pose.m_hipsOffset = p_a.m_hipsOffset + (p_b.m_hipsOffset - p_a.m_hipsOffset) * p_share;
    pose.m_hipsPitch = mix(p_a.m_hipsPitch, p_b.m_hipsPitch, p_share);
    pose.m_hipsYaw = mix(p_a.m_hipsYaw, p_b.m_hipsYaw, p_share);
    pose.m_hipsRoll = mix(p_a.m_hipsRoll, p_b.m_hipsRoll, p_share);
    pose.m_spinePitch = mix(p_a.m_spinePitch, p_b.m_spinePitch, p_share);
    pose.m_spineYaw = mix(p_a.m_spineYaw, p_b.m_spineYaw, p_share);
    pose.m_spineRoll = mix(p_a.m_spineRoll, p_b.m_spineRoll, p_share);
    pose.m_headPitch = mix(p_a.m_headPitch, p_b.m_headPitch, p_share);
    pose.m_headYaw = mix(p_a.m_headYaw, p_b.m_headYaw, p_share);
    for (int side = 0; side < 2; ++side) {
        pose.m_legs[side] = limb(p_a.m_legs[side], p_b.m_legs[side]);
        pose.m_arms[side] = limb(p_a.m_arms[side], p_b.m_arms[side]);
    }
    return pose;
}

HumanoidRig buildHumanoidRig(ModelBuilder& p_model, const HumanoidBuild& p_build, const HumanoidPose& p_rest)
{
    static const char* const s_sides[2] = {"Left", "Right"};
    HumanoidRig rig;
    // Must be set before poseBones runs below, which reads the lengths from it.
    rig.m_build = p_build;
    const V3 zero(0.0f, 0.0f, 0.0f);
    // Groups are made parent first and all at zero; their real placement follows in one pass. The
    // legs hang from the hips and the arms from the spine, so a lean of the spine carries the arms
    // but not the legs.
    rig.m_hips = p_model.addGroup(p_model.root(), rigHipsName(), zero);
    rig.m_spine = p_model.addGroup(rig.m_hips, rigBoneName("Spine"), zero);
    rig.m_head = p_model.addGroup(rig.m_spine, rigBoneName("Head"), zero);
    for (int side = 0; side < 2; ++side) {
        const std::string name = s_sides[side];
        rig.m_upLegs[side] = p_model.addGroup(rig.m_hips, rigBoneName((name + "UpLeg").c_str()), zero);
        rig.m_legs[side] = p_model.addGroup(rig.m_upLegs[side], rigBoneName((name + "Leg").c_str()), zero);
        rig.m_feet[side] = p_model.addGroup(rig.m_legs[side], rigBoneName((name + "Foot").c_str()), zero);
        rig.m_arms[side] = p_model.addGroup(rig.m_spine, rigBoneName((name + "Arm").c_str()), zero);
        rig.m_foreArms[side] = p_model.addGroup(rig.m_arms[side], rigBoneName((name + "ForeArm").c_str()), zero);
        rig.m_hands[side] = p_model.addGroup(rig.m_foreArms[side], rigBoneName((name + "Hand").c_str()), zero);
    }
    // Placing the bones through poseBones makes the rest state equal to a key of the same pose, so
    // a take that starts from p_rest does not jump.
    for (const BoneState& bone : poseBones(rig, p_rest)) {
        bone.m_bone->getMutableTransform().position = bone.m_position;
        bone.m_bone->getMutableTransform().rotation = model_kit::keyAngles(bone.m_turn);
    }
    return rig;
}

HumanoidPose groundPose(const HumanoidBuild& p_build, const HumanoidPose& p_pose)
{
    const HumanoidBuild& b = p_build;
    float reach = 0.0f;
    for (const LimbPose& leg : p_pose.m_legs) {
        // The leg hangs from the hips, so their forward pitch cancels that much of the swing. The
        // result is the thigh's angle from the vertical, and the knee's bend then turns the shin
        // back from it.
        const float thigh = (leg.m_swing - p_pose.m_hipsPitch) * kKitRadians;
        const float shin = thigh - leg.m_bend * kKitRadians;
        const float spread = std::cos(leg.m_spread * kKitRadians);
        // The leg that reaches lowest carries the body; the other foot may hang in the air.
        // Starting from 0 keeps the reach from going negative.
        reach = std::max(reach, (b.m_thighLength * std::cos(thigh) + b.m_shinLength * std::cos(shin)) * spread);
    }
    HumanoidPose grounded = p_pose;
    // Replaces the height and does not add to it, so grounding twice changes nothing, and an extra
    // lift must be added afterwards. Straight, upright legs give 0; bent or spread ones give a
    // negative offset. The x and z offsets pass through.
    grounded.m_hipsOffset.y = reach - (b.m_thighLength + b.m_shinLength);
    return grounded;
}

HumanoidPose gaitPose(const HumanoidRig& p_rig, const HumanoidPose& p_base, const GaitStyle& p_style, float p_phase)
{
    // One phase from 0 to 1 is a full cycle of two steps, and its end meets its start.
    const float angle = kKitTwoPi * p_phase;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    HumanoidPose pose = p_base;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == RIG_LEFT ? 1.0f : -1.0f;
        LimbPose& leg = pose.m_legs[side];
        leg.m_swing += sign * p_style.m_stride * s;
        // The cosine is positive while this leg's swing is increasing, so the knee lifts as the
        // foot passes forward and keeps only the extra 4 degrees on the way back. The opposite
        // sign gives the other leg the other half of the cycle.
        leg.m_bend += 4.0f + p_style.m_kneeLift * std::max(0.0f, sign * c);
        // The foot stays level with the floor.
        leg.m_end += leg.m_swing - leg.m_bend - pose.m_hipsPitch;
        LimbPose& arm = pose.m_arms[side];
        arm.m_swing -= sign * p_style.m_armSwing * s;
        arm.m_bend += p_style.m_elbowBend;
    }
    pose.m_hipsYaw += p_style.m_twist * s;
    // The spine turns back by as much as the hips turn, so the chest keeps its direction while the
    // hips twist.
    pose.m_spineYaw -= p_style.m_twist * s;
    pose.m_spinePitch += p_style.m_lean;
    pose = groundPose(p_rig.m_build, pose);
    // Has to come after groundPose, which overwrites y. The lift is greatest at phases 0 and 0.5,
    // when the legs pass each other, so the body rises twice per cycle.
    pose.m_hipsOffset.y += p_style.m_bob * std::fabs(c);
    return pose;
}

vek::IAnimationAction<float>* addSteppedTake(ModelBuilder& p_model, const HumanoidRig& p_rig, int p_take,
                                             double p_duration, int p_steps,
                                             const std::function<HumanoidPose(float)>& p_pose)
{
    vek::IAnimationAction<float>* take = model_kit::addClip(p_model.root(), rigTakeName(p_take), p_duration);
    // At least one step, as the step count is a divisor. There is one key more than there are
    // steps, because both ends are keyed.
    const int steps = std::max(1, p_steps);
    std::vector<std::vector<BoneState>> frames;
    for (int step = 0; step <= steps; ++step) {
        // The pose function is called here once per key, in rising order, and is not kept after
        // the call. Sampling the poses first lets the loop below write each bone's track in one
        // go.
        frames.push_back(poseBones(p_rig, p_pose(float(step) / float(steps))));
    }
    for (size_t bone = 0; bone < frames[0].size(); ++bone) {
        vek::IAnimationNode<float>* node = model_kit::addClipNode(take, frames[0][bone].m_bone->getGUID());
        vek::Array<vek::AnimationRotationKey<float>>& turns = node->getMutableRotationKeys();
        turns.resize(size_t(steps) + 1);
        for (int step = 0; step <= steps; ++step) {
            // The product is taken first and in double: step 3 of 16 in a 1000 ms take is at
            // 187.5.
            turns.getData()[step].time = p_duration * step / steps;
            turns.getData()[step].value = frames[size_t(step)][bone].m_turn;
        }
        // Only the hips travel; the other bones keep the fixed offsets set by buildHumanoidRig, so
        // turns are enough for them.
        if (bone == 0) {
            vek::Array<vek::AnimationPositionKey<float>>& places = node->getMutablePositionKeys();
            places.resize(size_t(steps) + 1);
            for (int step = 0; step <= steps; ++step) {
                places.getData()[step].time = p_duration * step / steps;
                places.getData()[step].value = frames[size_t(step)][bone].m_position;
            }
        }
    }
    return take;
}

vek::IAnimationAction<float>* addKeyedTake(ModelBuilder& p_model, const HumanoidRig& p_rig, int p_take,
                                           double p_duration,
                                           std::initializer_list<std::pair<double, HumanoidPose>> p_keys,
                                           int p_between)
{
    std::vector<std::pair<double, HumanoidPose>> keys;
    // Points into p_keys, which lives for the whole call. A pointer into keys would be left
    // dangling when that vector grows.
    const std::pair<double, HumanoidPose>* previous = nullptr;
    for (const std::pair<double, HumanoidPose>& key : p_keys) {
        if (previous != nullptr) {
            // Adds p_between evenly spaced poses between two given ones, so the motion follows a
            // blend of joint angles and of the hips' offset. With p_between 1, keys at 0 and 220
            // gain one at 110. The given times are not sorted, so they must already rise.
            for (int step = 1; step <= p_between; ++step) {
                const float share = float(step) / float(p_between + 1);
                keys.emplace_back(previous->first + (key.first - previous->first) * share,
                                  blendPoses(previous->second, key.second, share));
            }
        }
        keys.push_back(key);
        previous = &key;
    }
    vek::IAnimationAction<float>* take = model_kit::addClip(p_model.root(), rigTakeName(p_take), p_duration);
    // An empty list still yields a take, but without tracks; the code below reads frames[0] and
    // needs at least one key.
    if (keys.empty()) {
        return take;
    }
    std::vector<std::vector<BoneState>> frames;
    for (const std::pair<double, HumanoidPose>& key : keys) {
        frames.push_back(poseBones(p_rig, key.second));
    }
    for (size_t bone = 0; bone < frames[0].size(); ++bone) {
        vek::IAnimationNode<float>* node = model_kit::addClipNode(take, frames[0][bone].m_bone->getGUID());
        vek::Array<vek::AnimationRotationKey<float>>& turns = node->getMutableRotationKeys();
        turns.resize(keys.size());
        for (size_t key = 0; key < keys.size(); ++key) {
            turns.getData()[key].time = keys[key].first;
            turns.getData()[key].value = frames[key][bone].m_turn;
        }
        if (bone == 0) {
            vek::Array<vek::AnimationPositionKey<float>>& places = node->getMutablePositionKeys();
            places.resize(keys.size());
            for (size_t key = 0; key < keys.size(); ++key) {
                places.getData()[key].time = keys[key].first;
                places.getData()[key].value = frames[key][bone].m_position;
            }
        }
    }
    return take;
}

HumanoidPose deathBackward(const HumanoidPose& p_base, float p_lieHeight, const HumanoidRig& p_rig, float p_progress)
{
    // A jolt back, then the fall on the back with the arms thrown out.
    const float jolt = span(p_progress, 0.0f, 0.2f) * (1.0f - span(p_progress, 0.45f, 0.9f));
    const float fall = span(p_progress, 0.15f, 0.85f);
    // Squaring makes the body start tipping slowly and gather speed: halfway through the fall the
    // tip is 23 of the 92 degrees.
    const float tip = 92.0f * fall * fall;
    HumanoidPose pose = p_base;
    pose.m_hipsPitch = mix(p_base.m_hipsPitch, -tip, fall);
    pose.m_spinePitch = mix(p_base.m_spinePitch, 4.0f, fall) - 18.0f * jolt;
    pose.m_headPitch = mix(p_base.m_headPitch, 10.0f, fall) - 25.0f * jolt;
    for (int side = 0; side < 2; ++side) {
        LimbPose& leg = pose.m_legs[side];
        leg.m_swing = mix(p_base.m_legs[side].m_swing, side == RIG_LEFT ? 8.0f : -4.0f, fall);
        leg.m_bend = mix(p_base.m_legs[side].m_bend, 10.0f, fall) + 35.0f * jolt;
        leg.m_end = mix(p_base.m_legs[side].m_end, -20.0f, fall);
        LimbPose& arm = pose.m_arms[side];
        arm.m_swing = mix(p_base.m_arms[side].m_swing, side == RIG_LEFT ? 5.0f : -5.0f, fall) + 30.0f * jolt;
        arm.m_spread = mix(p_base.m_arms[side].m_spread, 70.0f, fall);
        arm.m_bend = mix(p_base.m_arms[side].m_bend, 15.0f, fall);
    }
    // The offset is counted from the standing hip height, so that height is taken off again. This
    // replaces whatever height the base had.
    pose.m_hipsOffset.y = tippedHipsY(p_rig, tip, p_lieHeight) - p_rig.m_build.m_hipHeight;
    return pose;
}

HumanoidPose deathForward(const HumanoidPose& p_base, float p_lieHeight, const HumanoidRig& p_rig, float p_progress)
{
    // The knees give (kneeling), then the body topples onto its face.
    const float kneel = span(p_progress, 0.0f, 0.35f);
    // Starts at 0.3, before the kneeling ends at 0.35, so the motion does not stop between the
    // two.
    const float fall = span(p_progress, 0.3f, 0.9f);
    const float tip = 90.0f * fall * fall;
    HumanoidPose pose = p_base;
    // The base pitch fades out while kneeling and the tip is added separately, so the hips end at
    // 90 degrees, face down.
    pose.m_hipsPitch = mix(p_base.m_hipsPitch, 0.0f, kneel) + tip;
    pose.m_spinePitch = mix(p_base.m_spinePitch, 15.0f, kneel) - 12.0f * fall;
    pose.m_headPitch = mix(p_base.m_headPitch, 20.0f, kneel) - 35.0f * fall;
    // Turns the face aside as the body comes down.
    pose.m_headYaw = 30.0f * fall;
    for (int side = 0; side < 2; ++side) {
        LimbPose& leg = pose.m_legs[side];
        const float kneelSwing = mix(p_base.m_legs[side].m_swing, 60.0f, kneel);
        leg.m_swing = mix(kneelSwing, side == RIG_LEFT ? 0.0f : 6.0f, fall);
        // The inner mix folds the knee to 110 for kneeling, the outer one opens it again to 25 for
        // lying.
        leg.m_bend = mix(mix(p_base.m_legs[side].m_bend, 110.0f, kneel), 25.0f, fall);
        leg.m_end = mix(p_base.m_legs[side].m_end, -40.0f, kneel);
        leg.m_spread = 6.0f * fall;
        LimbPose& arm = pose.m_arms[side];
        // One arm ends stretched past the head, the other along the body.
        arm.m_swing = mix(mix(p_base.m_arms[side].m_swing, 20.0f, kneel), side == RIG_LEFT ? 175.0f : 0.0f, fall);
        arm.m_spread = mix(p_base.m_arms[side].m_spread, 25.0f, fall);
        arm.m_bend = mix(p_base.m_arms[side].m_bend, 5.0f, fall);
    }
    // Kneeling on the shins, then down to the lying height.
    const HumanoidBuild& b = p_rig.m_build;
    // Kneeling lowers the hips by 0.8 of the shin: a height of 97 and a shin of 44 give 61.8.
    const float kneelY = b.m_hipHeight - b.m_shinLength * 0.8f;
    // Uses the squared fall like the tip, so the height drops together with the turn.
    const float hipsY = mix(mix(b.m_hipHeight, kneelY, kneel), p_lieHeight, fall * fall);
    pose.m_hipsOffset.y = hipsY - b.m_hipHeight;
    return pose;
}

HumanoidPose deathSideways(const HumanoidPose& p_base, float p_lieHeight, const HumanoidRig& p_rig, float p_progress)
{
    // A spin toward the hit side, then down onto the left side, the chest
    // tipped up so that the shoulders rest on the floor as the hips do.
    const HumanoidBuild& b = p_rig.m_build;
    const float spin = span(p_progress, 0.0f, 0.4f);
    const float fall = span(p_progress, 0.2f, 0.85f);
    const float tip = 88.0f * fall * fall;
    // The angle between a line along the hips' side and one to the wider shoulders. Shoulders 11
    // further out than the hips over a torso of 64 give about 9.8 degrees; the spine rolls back by
    // that much as the body lands.
    const float shoulderTilt =
        std::atan2(b.m_shoulderHalfWidth - b.m_hipHalfWidth, b.m_waistLength + b.m_chestLength) / kKitRadians;
    HumanoidPose pose = p_base;
    pose.m_hipsYaw = p_base.m_hipsYaw + 50.0f * spin;
    pose.m_hipsRoll = p_base.m_hipsRoll + tip;
    pose.m_hipsPitch = mix(p_base.m_hipsPitch, 10.0f, fall);
    pose.m_spinePitch = mix(p_base.m_spinePitch, 20.0f, fall);
    pose.m_spineYaw = mix(p_base.m_spineYaw, -20.0f, spin);
    pose.m_spineRoll = mix(p_base.m_spineRoll, -shoulderTilt, fall);
    pose.m_headPitch = mix(p_base.m_headPitch, 15.0f, fall);
    pose.m_headYaw = mix(p_base.m_headYaw, 0.0f, fall);
    for (int side = 0; side < 2; ++side) {
        LimbPose& leg = pose.m_legs[side];
        leg.m_swing = mix(p_base.m_legs[side].m_swing, side == RIG_LEFT ? 35.0f : 15.0f, fall);
        leg.m_bend = mix(p_base.m_legs[side].m_bend, side == RIG_LEFT ? 60.0f : 30.0f, fall);
        leg.m_spread = mix(p_base.m_legs[side].m_spread, side == RIG_LEFT ? -6.0f : 0.0f, fall);
        LimbPose& arm = pose.m_arms[side];
        arm.m_swing = mix(p_base.m_arms[side].m_swing, side == RIG_LEFT ? 80.0f : 30.0f, fall);
        arm.m_spread = mix(p_base.m_arms[side].m_spread, 0.0f, fall);
        arm.m_bend = mix(p_base.m_arms[side].m_bend, side == RIG_LEFT ? 40.0f : 30.0f, fall);
    }
    // On its side the body rests on the edge of the hips, so their centre stays half a hip width
    // higher than when lying flat: 13 + 10 = 23 for a half width of 10.
    pose.m_hipsOffset.y = tippedHipsY(p_rig, tip, p_lieHeight + b.m_hipHalfWidth) - b.m_hipHeight;
    return pose;
}

}  // namespace quorvantis::demo
