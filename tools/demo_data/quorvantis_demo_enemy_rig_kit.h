// A humanoid skeleton for the rig-take enemy models: group elements named
// as the rigging tool names its bones ("Rig:Hips", "Rig:LeftHand", ...),
// poses of joint angles, and takes written as key tracks on the bones
// (evenly stepped gaits, key-posed shots and deaths). The model hangs its
// shapes on the bones; the bones stand at rest along y, the limbs hanging
// down, facing +z, the left side at +x.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMY_RIG_KIT_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMY_RIG_KIT_H

#include "tools/demo_data/quorvantis_demo_model_parts.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "vek_common/elements/vek_i_animation.h"

namespace quorvantis::demo {

// The bone name of the rig for p_bone ("Spine" gives "Rig:Spine").
std::string rigBoneName(const char* p_bone);

// Lengths of a humanoid in model units; the ankles stand
// m_hipHeight - m_thighLength - m_shinLength above the floor.
struct HumanoidBuild {
    float m_hipHeight;
    // x of each leg's root from the middle.
    float m_hipHalfWidth;
    float m_thighLength;
    float m_shinLength;
    // The hips pivot to the spine's pivot (the waist).
    float m_waistLength;
    // The waist to the shoulder line.
    float m_chestLength;
    float m_shoulderHalfWidth;
    float m_upperArmLength;
    float m_forearmLength;
    // The shoulder line to the head's pivot.
    float m_neckLength;
};

// Sides of the limbs.
enum RigSide : int { RIG_LEFT = 0, RIG_RIGHT = 1 };

// One limb's angles (degrees): m_swing forward about x at its root,
// m_spread outward, m_bend at the knee (the shin back) or the elbow (the
// forearm forward), m_end at the foot (the toe down) or the hand (the
// fingers forward).
struct LimbPose {
    float m_swing = 0.0f;
    float m_spread = 0.0f;
    float m_bend = 0.0f;
    float m_end = 0.0f;
};

// A pose: the hips' offset from rest and turns, the spine (at the waist)
// and head turns and the limbs; pitch leans forward, yaw turns toward +x,
// roll tips toward +x.
struct HumanoidPose {
    vek::Vector3<float> m_hipsOffset = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
    float m_hipsPitch = 0.0f;
    float m_hipsYaw = 0.0f;
    float m_hipsRoll = 0.0f;
    float m_spinePitch = 0.0f;
    float m_spineYaw = 0.0f;
    float m_spineRoll = 0.0f;
    float m_headPitch = 0.0f;
    float m_headYaw = 0.0f;
    LimbPose m_legs[2];
    LimbPose m_arms[2];
};

// The sum of two poses, angle by angle.
HumanoidPose addPoses(const HumanoidPose& p_a, const HumanoidPose& p_b);

// The bones of a humanoid built under a model's root.
struct HumanoidRig {
    HumanoidBuild m_build{};
    vek::IElement3D<float>* m_hips = nullptr;
    vek::IElement3D<float>* m_spine = nullptr;
    vek::IElement3D<float>* m_head = nullptr;
    vek::IElement3D<float>* m_upLegs[2] = {};
    vek::IElement3D<float>* m_legs[2] = {};
    vek::IElement3D<float>* m_feet[2] = {};
    vek::IElement3D<float>* m_arms[2] = {};
    vek::IElement3D<float>* m_foreArms[2] = {};
    vek::IElement3D<float>* m_hands[2] = {};
};

// The bones under the model's root, posed at rest by p_rest (the pose the
// rest bounds see).
HumanoidRig buildHumanoidRig(ModelBuilder& p_model, const HumanoidBuild& p_build, const HumanoidPose& p_rest);

// A limb's segment on the bone: a cylinder (or a cone when the radii
// differ) from the bone down to p_length below it.
vek::IElement3D<float>* addBoneSegment(ModelBuilder& p_model, vek::IElement3D<float>* p_bone, const std::string& p_name,
                                       size_t p_material, float p_length, float p_topRadius, float p_bottomRadius);

// The pose with the hips at the height that puts the lower ankle at its
// rest height (the legs' swing, spread, bend and the hips' pitch taken into
// account).
HumanoidPose groundPose(const HumanoidBuild& p_build, const HumanoidPose& p_pose);

// How a gait moves: leg swing and knee lift, arm swing, elbow bend, hips
// bob (model units) and twist, and the lean of the spine (degrees).
struct GaitStyle {
    float m_stride;
    float m_kneeLift;
    float m_armSwing;
    float m_elbowBend;
    float m_bob;
    float m_twist;
    float m_lean;
};

// The gait's pose at p_phase (0 to 1, one stride of each leg) over p_base,
// grounded; the left leg leads from phase 0, the arms swing against the legs.
HumanoidPose gaitPose(const HumanoidRig& p_rig, const HumanoidPose& p_base, const GaitStyle& p_style, float p_phase);

// The take (rigTakeName(p_take)) of p_duration ms: p_steps + 1 evenly spaced
// keys of p_pose(phase 0 to 1) on every bone; the model adds tracks of its
// own bones to the take it returns.
vek::IAnimationAction<float>* addSteppedTake(ModelBuilder& p_model, const HumanoidRig& p_rig, int p_take,
                                             double p_duration, int p_steps,
                                             const std::function<HumanoidPose(float)>& p_pose);

// The take of p_duration ms through key poses at their times (ms), with
// p_between poses blended evenly between each two (fine steps keep the
// measured bounds close to the body).
vek::IAnimationAction<float>* addKeyedTake(ModelBuilder& p_model, const HumanoidRig& p_rig, int p_take,
                                           double p_duration,
                                           std::initializer_list<std::pair<double, HumanoidPose>> p_keys,
                                           int p_between = 3);

// The pose p_share of the way from p_a to p_b, angle by angle.
HumanoidPose blendPoses(const HumanoidPose& p_a, const HumanoidPose& p_b, float p_share);

// Death poses over p_base ending on the floor, the hips p_lieHeight above
// it: backward onto the back, forward onto the face after the knees give,
// and twisting down onto the side.
HumanoidPose deathBackward(const HumanoidPose& p_base, float p_lieHeight, const HumanoidRig& p_rig, float p_progress);
HumanoidPose deathForward(const HumanoidPose& p_base, float p_lieHeight, const HumanoidRig& p_rig, float p_progress);
HumanoidPose deathSideways(const HumanoidPose& p_base, float p_lieHeight, const HumanoidRig& p_rig, float p_progress);

}  // namespace quorvantis::demo

#endif
