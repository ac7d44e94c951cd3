// The rig-take soldiers, facing +z with their feet at y 0 and
// kRigModelHeight tall: the light cyborg "Enemy01" with a pistol in its left
// hand (that hand is its muzzle), the armoured trooper "CYB2" with an arm
// rifle, the chrome android marksman "TERM" with a long rifle, and the
// knuckle-walking ape "KONG" with a shoulder cannon.
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_enemy_rig_kit.h"
#include "tools/demo_data/quorvantis_demo_model_kit.h"
#include "tools/demo_data/quorvantis_demo_model_parts.h"
#include "tools/demo_data/quorvantis_demo_rig.h"

#include <cmath>
#include <string>

namespace quorvantis::demo {

namespace {

using V3 = vek::Vector3<float>;

constexpr float kSoldierTwoPi = 6.2831853f;

// Indexed by side, so the order has to match RIG_LEFT and RIG_RIGHT as 0 and 1. The model
// functions put these words before their part names, which gives names such as "LeftThigh".
const char* const kSides[2] = {"Left", "Right"};

// The idle take: slow breathing of the spine and a look about.
void addIdleTake(ModelBuilder& p_model, const HumanoidRig& p_rig, const HumanoidPose& p_base, float p_look)
{
    // The phase runs from 0 to 1 over the 2400 ms, one full sine period, so the last of the 17
    // keys repeats the first and the take can loop without a jump. addSteppedTake calls the
    // function before it returns, so capturing the locals by reference is enough.
    addSteppedTake(p_model, p_rig, RIG_TAKE_IDLE, 2400.0, 16, [&](float p_phase) {
        HumanoidPose pose = p_base;
        const float s = std::sin(kSoldierTwoPi * p_phase);
        pose.m_spinePitch += 2.0f * s;
        // The look is 1 radian ahead of the breathing, so the head does not turn in time with the
        // chest. At phase 0 the breath is 0 while the head is already at 0.84 of p_look: for a
        // p_look of 14 that is about 11.8 degrees away from the base.
        pose.m_headYaw += p_look * std::sin(kSoldierTwoPi * p_phase + 1.0f);
        for (LimbPose& arm : pose.m_arms) {
            arm.m_bend += 3.0f * s;
        }
        // groundPose reads only the legs and the hips' pitch. Neither changes here, so the hips
        // keep one height through the whole take while the parts above them move.
        return groundPose(p_rig.m_build, pose);
    });
}

// The walk and run takes; the steady arms (those holding a gun) swing by
// p_steadySwing only.
void addGaitTakes(ModelBuilder& p_model, const HumanoidRig& p_rig, const HumanoidPose& p_base, const GaitStyle& p_walk,
                  const GaitStyle& p_run, bool p_steadyLeft, bool p_steadyRight, float p_steadySwing)
{
    // Indexed by side like the pose's arms, the left one first.
    const bool steady[2] = {p_steadyLeft, p_steadyRight};
    // Takes the full gait from gaitPose, then puts back the arms that hold a gun. This can follow
    // the grounding inside gaitPose because arms have no part in the hips' height.
    const auto gait = [&p_rig, p_base, steady, p_steadySwing](const GaitStyle& p_style, float p_phase) {
        HumanoidPose pose = gaitPose(p_rig, p_base, p_style, p_phase);
        for (int side = 0; side < 2; ++side) {
            if (steady[side]) {
                // The same sense as the free arms in gaitPose: each arm moves against the leg of
                // its own side, so a steady arm sways in step with the gait, just less.
                const float sign = side == RIG_LEFT ? -1.0f : 1.0f;
                // Starting again from the base arm drops both the swing and the extra elbow bend
                // of the gait, which would otherwise pull the gun off its line.
                pose.m_arms[side] = p_base.m_arms[side];
                pose.m_arms[side].m_swing += sign * p_steadySwing * std::sin(kSoldierTwoPi * p_phase);
            }
        }
        return pose;
    };
    // Both takes use 16 steps over one stride cycle, so the shorter run has denser keys: one every
    // 38.75 ms against 62.5 ms for the walk.
    addSteppedTake(p_model, p_rig, RIG_TAKE_WALK, 1000.0, 16, [&](float p_phase) { return gait(p_walk, p_phase); });
    addSteppedTake(p_model, p_rig, RIG_TAKE_RUN, 620.0, 16, [&](float p_phase) { return gait(p_run, p_phase); });
}

// The death takes from 6 up: back, face down (unless p_faceDown is false),
// side.
void addDeathTakes(ModelBuilder& p_model, const HumanoidRig& p_rig, const HumanoidPose& p_base, float p_lieHeight,
                   bool p_faceDown = true)
{
    // The number goes up only when a take is added, so the deaths stay consecutive. Without the
    // face-down one, the sideways death moves up to RIG_TAKE_FIRST_DEATH + 1 and leaves no gap.
    int take = RIG_TAKE_FIRST_DEATH;
    addSteppedTake(p_model, p_rig, take++, 1300.0, 20,
                   [&](float p_progress) { return deathBackward(p_base, p_lieHeight, p_rig, p_progress); });
    if (p_faceDown) {
        addSteppedTake(p_model, p_rig, take++, 1500.0, 20,
                       [&](float p_progress) { return deathForward(p_base, p_lieHeight, p_rig, p_progress); });
    }
    addSteppedTake(p_model, p_rig, take, 1400.0, 20,
                   [&](float p_progress) { return deathSideways(p_base, p_lieHeight, p_rig, p_progress); });
}

// A gun along the hand's -y (forward while the forearm points ahead): a
// barrel of p_length, a box stock back along the forearm, and the "Muzzle"
// at the barrel's end.
vek::IElement3D<float>* addHandGun(ModelBuilder& p_model, vek::IElement3D<float>* p_hand, size_t p_body, size_t p_barrel,
                                   float p_length, float p_radius)
{
    // With the forearm raised ahead, the hand's +z points up, so this offset lays the gun on top
    // of the hand. It grows with the radius to keep a thicker barrel clear.
    vek::IElement3D<float>* gun = p_model.addGroup(p_hand, "Gun", V3(0.0f, 0.0f, p_radius + 2.0f));
    p_model.addBox(gun, "Receiver", p_body, V3(0.0f, -4.0f, 0.0f), V3(p_radius * 2.4f, 26.0f, p_radius * 3.0f));
    // The cylinder is placed by its middle, so it runs from y -12 to -12 - p_length. The receiver
    // reaches down to y -17, and the overlap of 5 hides the joint between them.
    p_model.addCylinder(gun, "Barrel", p_barrel, V3(0.0f, -p_length / 2.0f - 12.0f, 0.0f), p_radius, p_length);
    // Has to stay at the barrel's far end: a p_length of 34 puts it at y -46, one of 60 at y -72.
    // A change to the barrel's offset of 12 must be made here too.
    p_model.addGroup(gun, "Muzzle", V3(0.0f, -p_length - 12.0f, 0.0f));
    // Returned so that a caller can hang more parts on the gun, as android does with its scope.
    return gun;
}

// The aim of a hand gun: the gun arm straight ahead, the other arm
// steadying the gun when p_twoHanded, the chest turned toward the gun side.
HumanoidPose aimPose(const HumanoidPose& p_base, int p_gunSide, bool p_twoHanded)
{
    // Starts from the base so that the legs, the hips and the spine's pitch carry over; only the
    // arms, the spine's yaw and the head are changed.
    HumanoidPose aim = p_base;
    // In LimbPose order: swing, spread, bend, end. The swing of 86 and the bend of 4 add up to 90
    // degrees, which brings the forearm and the gun along it level in the chest's frame. The
    // negative spread draws the arm inward.
    aim.m_arms[p_gunSide] = LimbPose{86.0f, -6.0f, 4.0f, 0.0f};
    if (p_twoHanded) {
        // The other side is found as 1 - p_gunSide, which needs the sides to be 0 and 1. The
        // spread of -30 carries this hand across the body to the gun.
        aim.m_arms[1 - p_gunSide] = LimbPose{70.0f, -30.0f, 35.0f, 0.0f};
    }
    aim.m_spineYaw += p_gunSide == RIG_LEFT ? -8.0f : 8.0f;
    // Must follow the change to the spine's yaw: it takes off the whole chest turn, so the face
    // keeps looking ahead. A chest at 8 gives a head at -8 when both start from 0.
    aim.m_headYaw -= aim.m_spineYaw;
    aim.m_headPitch = 0.0f;
    return aim;
}

// The aim kicked back by p_kick degrees at the gun arm.
HumanoidPose recoilPose(const HumanoidPose& p_aim, int p_gunSide, float p_kick)
{
    // Touches the arm, the spine and the head but no leg and not the hips' pitch, so a grounded
    // aim gives a grounded recoil and callers need no second groundPose. A kick of 16 raises the
    // upper arm by 16 and folds the elbow by another 12.8, while the spine goes back 4 degrees and
    // the head 3.2.
    HumanoidPose recoil = p_aim;
    recoil.m_arms[p_gunSide].m_swing += p_kick;
    recoil.m_arms[p_gunSide].m_bend += p_kick * 0.8f;
    recoil.m_spinePitch -= p_kick * 0.25f;
    recoil.m_headPitch -= p_kick * 0.2f;
    return recoil;
}

// The light cyborg soldier: olive fatigues, grey cyber limbs, a red visor
// slit in a round steel head, a pistol in its left hand.
void lightCyborg(ModelBuilder& p_model)
{
    const size_t cloth = p_model.addMaterial("Cyb1Fatigues", {0.33f, 0.38f, 0.2f}, 0.0f, 0.8f);
    const size_t metal = p_model.addMaterial("Cyb1Metal", {0.6f, 0.62f, 0.66f}, 0.85f, 0.35f);
    const size_t dark = p_model.addMaterial("Cyb1Dark", {0.12f, 0.12f, 0.13f}, 0.5f, 0.6f);
    const size_t visor = p_model.addMaterial("Cyb1Visor", {1.0f, 0.12f, 0.08f}, 0.0f, 0.2f);
    const size_t skin = p_model.addMaterial("Cyb1Skin", {0.78f, 0.6f, 0.5f}, 0.0f, 0.6f);
    // The numbers are tied to the parts below. The thigh of 45 and the shin of 44 are the lengths
    // given to addBoneSegment, and 97 less both leaves 8, which is how far the boot reaches under
    // the foot bone. Changing one of them alone opens gaps at the joints or moves the soles off
    // the floor.
    const HumanoidBuild build{97.0f, 10.0f, 45.0f, 44.0f, 20.0f, 44.0f, 21.0f, 32.0f, 28.0f, 7.0f};
    HumanoidPose base;
    base.m_legs[RIG_LEFT].m_spread = 3.0f;
    base.m_legs[RIG_RIGHT].m_spread = 3.0f;
    // A swing of 22 and a bend of 58 put the forearm 80 degrees up from hanging, so the pistol
    // already points nearly ahead at rest. The right arm just hangs.
    base.m_arms[RIG_LEFT] = LimbPose{22.0f, 4.0f, 58.0f, 0.0f};
    base.m_arms[RIG_RIGHT] = LimbPose{6.0f, 8.0f, 14.0f, 0.0f};
    // Grounded before the rig is built, since this pose becomes the bones' rest placement and the
    // base of the takes. The order also matters for the parts: they hang on bones that
    // buildHumanoidRig creates.
    base = groundPose(build, base);
    HumanoidRig rig = buildHumanoidRig(p_model, build, base);

    p_model.addBox(rig.m_hips, "Pelvis", cloth, V3(0.0f, 2.0f, 0.0f), V3(30.0f, 16.0f, 18.0f));
    p_model.addBox(rig.m_hips, "Belt", dark, V3(0.0f, 9.0f, 0.0f), V3(32.0f, 5.0f, 20.0f));
    p_model.addCone(rig.m_spine, "Torso", cloth, V3(0.0f, 20.0f, 0.0f), 13.0f, 18.0f, 40.0f);
    p_model.addBox(rig.m_spine, "ChestPlate", metal, V3(0.0f, 28.0f, 9.0f), V3(24.0f, 18.0f, 8.0f));
    p_model.addBox(rig.m_spine, "Pack", dark, V3(0.0f, 24.0f, -13.0f), V3(20.0f, 24.0f, 9.0f));
    p_model.addCylinder(rig.m_head, "Neck", skin, V3(0.0f, -2.0f, 0.0f), 5.0f, 10.0f);
    p_model.addSphere(rig.m_head, "Skull", metal, V3(0.0f, 9.0f, 1.0f), 11.0f, V3(0.95f, 1.05f, 1.0f));
    p_model.addBox(rig.m_head, "Visor", visor, V3(0.0f, 10.0f, 9.0f), V3(16.0f, 4.0f, 5.0f));
    p_model.addBox(rig.m_head, "Antenna", dark, V3(-8.0f, 16.0f, -3.0f), V3(2.0f, 10.0f, 2.0f));
    for (int side = 0; side < 2; ++side) {
        const std::string name = kSides[side];
        // The left arm is the cyborg one, the right a sleeve.
        const size_t arm = side == RIG_LEFT ? metal : cloth;
        p_model.addSphere(rig.m_arms[side], name + "Shoulder", side == RIG_LEFT ? metal : cloth, V3(0.0f, -2.0f, 0.0f),
                          8.0f);
        addBoneSegment(p_model, rig.m_arms[side], name + "UpperArm", arm, 32.0f, 6.0f, 5.0f);
        addBoneSegment(p_model, rig.m_foreArms[side], name + "Forearm", side == RIG_LEFT ? metal : skin, 28.0f, 5.0f,
                       4.0f);
        p_model.addSphere(rig.m_hands[side], name + "Fist", side == RIG_LEFT ? dark : skin, V3(0.0f, -4.0f, 0.0f),
                          5.0f);
        addBoneSegment(p_model, rig.m_upLegs[side], name + "Thigh", cloth, 45.0f, 8.5f, 6.5f);
        // The metal shin is on the right, the opposite side to the metal arm.
        addBoneSegment(p_model, rig.m_legs[side], name + "Shin", side == RIG_RIGHT ? metal : cloth, 44.0f, 6.5f, 5.0f);
        p_model.addBox(rig.m_feet[side], name + "Boot", dark, V3(0.0f, -4.0f, 4.0f), V3(11.0f, 8.0f, 22.0f));
    }
    // A pistol: the wrist bone is where its bolts leave.
    vek::IElement3D<float>* pistol = p_model.addGroup(rig.m_hands[RIG_LEFT], "Pistol", V3(0.0f, 0.0f, 0.0f));
    // The parts lie along the hand's -y, which points ahead once the forearm is raised. The slide
    // covers y 0 to -18, and its larger z sets it above the grip.
    p_model.addBox(pistol, "Slide", dark, V3(0.0f, -9.0f, 4.0f), V3(4.0f, 18.0f, 5.0f));
    p_model.addBox(pistol, "Grip", dark, V3(0.0f, -3.0f, -1.0f), V3(3.5f, 5.0f, 9.0f));
    p_model.addBox(pistol, "Sight", visor, V3(0.0f, -15.0f, 7.0f), V3(1.5f, 2.0f, 1.5f));

    addIdleTake(p_model, rig, base, 14.0f);
    // Only the left arm is steady, as it holds the pistol; the right one swings freely with the
    // gait.
    addGaitTakes(p_model, rig, base, GaitStyle{24.0f, 38.0f, 20.0f, 8.0f, 0.0f, 5.0f, 3.0f},
                 GaitStyle{38.0f, 75.0f, 34.0f, 55.0f, 6.0f, 9.0f, 12.0f}, true, false, 6.0f);
    const HumanoidPose aim = groundPose(build, aimPose(base, RIG_LEFT, false));
    // The aim is keyed twice, at 220 and 350, to hold it still between them. With one key the arm
    // would start drifting into the kick at once. The last key is the base at the take's full
    // length, so the soldier ends as it began.
    addKeyedTake(p_model, rig, RIG_TAKE_SHOOT, 800.0,
                 {std::pair{0.0, base},
                  {220.0, aim},
                  {350.0, aim},
                  {410.0, recoilPose(aim, RIG_LEFT, 16.0f)},
                  {560.0, aim},
                  {800.0, base}});
    addDeathTakes(p_model, rig, base, 13.0f);
}

// The heavy trooper: broad blue armour plates over a black suit, big
// shoulder guards, a crested helmet with an amber visor, an arm rifle on the
// right forearm.
void heavyTrooper(ModelBuilder& p_model)
{
    const size_t armour = p_model.addMaterial("Cyb2Armour", {0.16f, 0.27f, 0.56f}, 0.7f, 0.35f);
    const size_t suit = p_model.addMaterial("Cyb2Suit", {0.08f, 0.08f, 0.1f}, 0.2f, 0.7f);
    const size_t trim = p_model.addMaterial("Cyb2Trim", {0.85f, 0.75f, 0.2f}, 0.9f, 0.3f);
    const size_t visor = p_model.addMaterial("Cyb2Visor", {1.0f, 0.6f, 0.05f}, 0.0f, 0.15f);
    const size_t gunMetal = p_model.addMaterial("Cyb2Gun", {0.25f, 0.26f, 0.28f}, 0.9f, 0.4f);
    // As in the lighter build, 92 less the thigh of 42 and the shin of 40 leaves 10, the depth of
    // the boot under its bone.
    const HumanoidBuild build{92.0f, 14.0f, 42.0f, 40.0f, 20.0f, 46.0f, 30.0f, 33.0f, 28.0f, 6.0f};
    HumanoidPose base;
    base.m_legs[RIG_LEFT].m_spread = 5.0f;
    base.m_legs[RIG_RIGHT].m_spread = 5.0f;
    // Slightly bent knees shorten the legs' reach, so groundPose has to lower the hips to keep the
    // feet down.
    base.m_legs[RIG_LEFT].m_bend = 6.0f;
    base.m_legs[RIG_RIGHT].m_bend = 6.0f;
    base.m_arms[RIG_RIGHT] = LimbPose{32.0f, 10.0f, 58.0f, 0.0f};
    base.m_arms[RIG_LEFT] = LimbPose{8.0f, 14.0f, 20.0f, 0.0f};
    base.m_spinePitch = 4.0f;
    base = groundPose(build, base);
    HumanoidRig rig = buildHumanoidRig(p_model, build, base);

    p_model.addBox(rig.m_hips, "Pelvis", suit, V3(0.0f, 2.0f, 0.0f), V3(38.0f, 18.0f, 22.0f));
    p_model.addBox(rig.m_hips, "Codpiece", armour, V3(0.0f, 0.0f, 11.0f), V3(16.0f, 16.0f, 4.0f));
    p_model.addBox(rig.m_spine, "Abdomen", suit, V3(0.0f, 10.0f, 0.0f), V3(32.0f, 22.0f, 22.0f));
    p_model.addBox(rig.m_spine, "Breastplate", armour, V3(0.0f, 32.0f, 2.0f), V3(50.0f, 30.0f, 30.0f));
    p_model.addBox(rig.m_spine, "ChestBand", trim, V3(0.0f, 24.0f, 17.0f), V3(36.0f, 4.0f, 2.0f));
    p_model.addBox(rig.m_spine, "PowerPack", gunMetal, V3(0.0f, 30.0f, -19.0f), V3(34.0f, 30.0f, 12.0f));
    p_model.addCylinder(rig.m_head, "Neck", suit, V3(0.0f, -1.0f, 0.0f), 8.0f, 10.0f);
    p_model.addSphere(rig.m_head, "Helmet", armour, V3(0.0f, 11.0f, 0.0f), 13.5f, V3(1.0f, 1.0f, 1.1f));
    p_model.addBox(rig.m_head, "Crest", trim, V3(0.0f, 22.0f, -2.0f), V3(4.0f, 8.0f, 24.0f));
    p_model.addBox(rig.m_head, "Visor", visor, V3(0.0f, 11.0f, 12.0f), V3(20.0f, 6.0f, 6.0f));
    p_model.addBox(rig.m_head, "Jaw", gunMetal, V3(0.0f, 2.0f, 9.0f), V3(16.0f, 6.0f, 8.0f));
    for (int side = 0; side < 2; ++side) {
        const std::string name = kSides[side];
        // The left side is +x because the figure faces +z, so a positive multiple of this moves a
        // part outward on either side. Here it sets the shoulder guards 3 units out from the
        // joint.
        const float out = side == RIG_LEFT ? 1.0f : -1.0f;
        p_model.addSphere(rig.m_arms[side], name + "Pauldron", armour, V3(out * 3.0f, 2.0f, 0.0f), 13.0f,
                          V3(1.1f, 0.8f, 1.1f));
        addBoneSegment(p_model, rig.m_arms[side], name + "UpperArm", suit, 33.0f, 8.0f, 7.0f);
        addBoneSegment(p_model, rig.m_foreArms[side], name + "Gauntlet", armour, 28.0f, 8.5f, 7.5f);
        p_model.addSphere(rig.m_hands[side], name + "Fist", suit, V3(0.0f, -5.0f, 0.0f), 7.0f);
        addBoneSegment(p_model, rig.m_upLegs[side], name + "Thigh", suit, 42.0f, 10.5f, 8.5f);
        p_model.addBox(rig.m_upLegs[side], name + "ThighPlate", armour, V3(0.0f, -20.0f, 6.0f), V3(18.0f, 28.0f, 10.0f));
        addBoneSegment(p_model, rig.m_legs[side], name + "Greave", armour, 40.0f, 9.0f, 8.0f);
        p_model.addSphere(rig.m_legs[side], name + "Knee", trim, V3(0.0f, 0.0f, 6.0f), 6.0f);
        p_model.addBox(rig.m_feet[side], name + "Boot", suit, V3(0.0f, -5.0f, 5.0f), V3(16.0f, 10.0f, 26.0f));
    }
    addHandGun(p_model, rig.m_hands[RIG_RIGHT], gunMetal, trim, 34.0f, 4.0f);

    addIdleTake(p_model, rig, base, 10.0f);
    // The right arm carries the rifle and is held steady; the left one swings.
    addGaitTakes(p_model, rig, base, GaitStyle{20.0f, 30.0f, 14.0f, 6.0f, 0.0f, 4.0f, 4.0f},
                 GaitStyle{32.0f, 60.0f, 26.0f, 45.0f, 4.0f, 6.0f, 12.0f}, false, true, 4.0f);
    // Two shots of a burst; the bolt leaves with the first.
    const HumanoidPose aim = groundPose(build, aimPose(base, RIG_RIGHT, true));
    // One recoil pose serves both kicks, at 400 and 530. The aim keyed between them at 480 brings
    // the arm down again, without which the two shots would merge into one long kick.
    const HumanoidPose recoil = recoilPose(aim, RIG_RIGHT, 12.0f);
    addKeyedTake(p_model, rig, RIG_TAKE_SHOOT, 900.0,
                 {std::pair{0.0, base},
                  {250.0, aim},
                  {350.0, aim},
                  {400.0, recoil},
                  {480.0, aim},
                  {530.0, recoil},
                  {640.0, aim},
                  {900.0, base}});
    addDeathTakes(p_model, rig, base, 17.0f);
}

// The android marksman: a chrome skeleton of thin rods, a rib cage of
// rings, a skull with red eyes, a long rifle held in both hands.
void android(ModelBuilder& p_model)
{
    const size_t chrome = p_model.addMaterial("TermChrome", {0.82f, 0.84f, 0.88f}, 1.0f, 0.12f);
    const size_t joint = p_model.addMaterial("TermJoint", {0.3f, 0.3f, 0.34f}, 1.0f, 0.3f);
    const size_t eyes = p_model.addMaterial("TermEyes", {1.0f, 0.0f, 0.0f}, 0.0f, 0.1f);
    const size_t rifle = p_model.addMaterial("TermRifle", {0.1f, 0.1f, 0.12f}, 0.8f, 0.4f);
    // 101 less the thigh of 47 and the shin of 46 leaves 8, the depth at which the toes' underside
    // lies below the foot bone.
    const HumanoidBuild build{101.0f, 9.0f, 47.0f, 46.0f, 24.0f, 42.0f, 20.0f, 35.0f, 32.0f, 8.0f};
    HumanoidPose base;
    base.m_legs[RIG_LEFT].m_spread = 2.0f;
    base.m_legs[RIG_RIGHT].m_spread = 2.0f;
    base.m_arms[RIG_RIGHT] = LimbPose{30.0f, 6.0f, 60.0f, 0.0f};
    // The left arm is swung up and spread inward by 22 degrees, so that its hand comes across
    // toward the rifle in the right one.
    base.m_arms[RIG_LEFT] = LimbPose{46.0f, -22.0f, 54.0f, 0.0f};
    base.m_headPitch = 6.0f;
    base = groundPose(build, base);
    HumanoidRig rig = buildHumanoidRig(p_model, build, base);

    p_model.addTorus(rig.m_hips, "Pelvis", chrome, V3(0.0f, 0.0f, 0.0f), 10.0f, 3.0f);
    p_model.addBox(rig.m_hips, "HipBar", joint, V3(0.0f, 0.0f, 0.0f), V3(24.0f, 5.0f, 5.0f));
    p_model.addCylinder(rig.m_spine, "Backbone", joint, V3(0.0f, 12.0f, -3.0f), 3.0f, 50.0f);
    p_model.addSphere(rig.m_spine, "Core", eyes, V3(0.0f, 22.0f, 2.0f), 4.0f);
    for (int rib = 0; rib < 3; ++rib) {
        // The ribs widen upward: radii 12, 14 and 16 at heights 18, 26 and 34.
        const float radius = 12.0f + 2.0f * float(rib);
        p_model.addTorus(rig.m_spine, "Rib" + std::to_string(rib + 1), chrome,
                         V3(0.0f, 18.0f + 8.0f * float(rib), 0.0f), radius, 2.2f);
    }
    p_model.addBox(rig.m_spine, "Collar", chrome, V3(0.0f, 42.0f, 0.0f), V3(42.0f, 5.0f, 12.0f));
    p_model.addCylinder(rig.m_head, "Neck", joint, V3(0.0f, -2.0f, -1.0f), 2.5f, 10.0f);
    p_model.addSphere(rig.m_head, "Skull", chrome, V3(0.0f, 8.0f, 1.0f), 9.5f, V3(0.9f, 1.05f, 1.0f));
    p_model.addBox(rig.m_head, "Jaw", chrome, V3(0.0f, 0.0f, 4.0f), V3(11.0f, 5.0f, 10.0f));
    for (int side = 0; side < 2; ++side) {
        const std::string name = kSides[side];
        const float out = side == RIG_LEFT ? 1.0f : -1.0f;
        p_model.addSphere(rig.m_head, name + "Eye", eyes, V3(out * 3.8f, 8.5f, 8.5f), 2.4f);
        p_model.addSphere(rig.m_arms[side], name + "Shoulder", joint, V3(0.0f, 0.0f, 0.0f), 5.0f);
        addBoneSegment(p_model, rig.m_arms[side], name + "UpperArm", chrome, 35.0f, 3.0f, 2.5f);
        p_model.addSphere(rig.m_foreArms[side], name + "Elbow", joint, V3(0.0f, 0.0f, 0.0f), 3.8f);
        addBoneSegment(p_model, rig.m_foreArms[side], name + "Forearm", chrome, 32.0f, 2.5f, 2.2f);
        p_model.addBox(rig.m_hands[side], name + "Hand", chrome, V3(0.0f, -5.0f, 0.0f), V3(3.0f, 10.0f, 7.0f));
        p_model.addSphere(rig.m_upLegs[side], name + "Hip", joint, V3(0.0f, 0.0f, 0.0f), 5.0f);
        addBoneSegment(p_model, rig.m_upLegs[side], name + "Thigh", chrome, 47.0f, 3.8f, 3.2f);
        p_model.addSphere(rig.m_legs[side], name + "Knee", joint, V3(0.0f, 0.0f, 0.0f), 4.5f);
        addBoneSegment(p_model, rig.m_legs[side], name + "Shin", chrome, 46.0f, 3.2f, 2.6f);
        p_model.addCone(rig.m_feet[side], name + "Foot", chrome, V3(0.0f, -4.5f, 5.0f), 6.0f, 2.0f, 9.0f);
        p_model.addBox(rig.m_feet[side], name + "Toes", joint, V3(0.0f, -7.0f, 10.0f), V3(9.0f, 2.0f, 12.0f));
    }
    vek::IElement3D<float>* gun = addHandGun(p_model, rig.m_hands[RIG_RIGHT], rifle, chrome, 60.0f, 2.6f);
    // Covers y -9 to -27 along the gun, and its z of 7 places it above the barrel when the rifle
    // is levelled.
    p_model.addCylinder(gun, "Scope", chrome, V3(0.0f, -18.0f, 7.0f), 2.5f, 18.0f);

    addIdleTake(p_model, rig, base, 24.0f);
    // Both arms are steady because both hold the rifle, so the arm motion of the gait is discarded
    // and only the sway of 3 degrees remains.
    addGaitTakes(p_model, rig, base, GaitStyle{22.0f, 34.0f, 0.0f, 0.0f, 0.0f, 3.0f, 2.0f},
                 GaitStyle{34.0f, 65.0f, 0.0f, 0.0f, 4.0f, 5.0f, 9.0f}, true, true, 3.0f);
    // A quick, still shot: aimed by 200 ms, the kick at the release.
    const HumanoidPose aim = groundPose(build, aimPose(base, RIG_RIGHT, true));
    // The last key is the aim and not the base, so unlike the other three shoot takes this one
    // ends with the rifle still up.
    addKeyedTake(p_model, rig, RIG_TAKE_SHOOT, 520.0,
                 {std::pair{0.0, base},
                  {200.0, aim},
                  {350.0, aim},
                  {390.0, recoilPose(aim, RIG_RIGHT, 5.0f)},
                  {520.0, aim}});
    addDeathTakes(p_model, rig, base, 9.0f);
}

// The ape: a hunched brown brute on short legs and long arms, its weight
// on its fists, a grey face, a cannon strapped over its right shoulder.
void ape(ModelBuilder& p_model)
{
    const size_t fur = p_model.addMaterial("KongFur", {0.3f, 0.17f, 0.08f}, 0.0f, 0.9f);
    const size_t hide = p_model.addMaterial("KongHide", {0.42f, 0.38f, 0.36f}, 0.0f, 0.7f);
    const size_t cannonMetal = p_model.addMaterial("KongCannon", {0.35f, 0.36f, 0.3f}, 0.9f, 0.45f);
    const size_t glow = p_model.addMaterial("KongGlow", {0.3f, 1.0f, 0.2f}, 0.0f, 0.2f);
    const size_t strap = p_model.addMaterial("KongStrap", {0.12f, 0.08f, 0.05f}, 0.1f, 0.8f);
    // The arm lengths of 74 and 58 far exceed the leg lengths of 40 and 38, which gives the ape
    // its build. 88 less both leg lengths leaves 10, the depth of the foot box.
    const HumanoidBuild build{88.0f, 18.0f, 40.0f, 38.0f, 30.0f, 64.0f, 36.0f, 74.0f, 58.0f, 4.0f};
    HumanoidPose base;
    base.m_hipsPitch = 22.0f;
    base.m_spinePitch = 30.0f;
    // The pitches add up down the chain: hips 22 and spine 30 lean the chest by 52 degrees, and
    // -48 at the head leaves the face only 4 degrees down.
    base.m_headPitch = -48.0f;
    for (int side = 0; side < 2; ++side) {
        // The foot's -8 makes the sole level: hips 22, less the swing of 28, plus the bend of 14,
        // less 8 gives 0.
        base.m_legs[side] = LimbPose{28.0f, 10.0f, 14.0f, -8.0f};
        base.m_arms[side] = LimbPose{62.0f, 12.0f, 14.0f, 10.0f};
    }
    // Worked through: the thigh stands at 28 - 22 = 6 degrees and the shin at 6 - 14 = -8. The
    // reach is (40 cos 6 + 38 cos 8) cos 10, about 76.2 of 78, so the hips go down by about 1.8.
    base = groundPose(build, base);
    HumanoidRig rig = buildHumanoidRig(p_model, build, base);

    p_model.addSphere(rig.m_hips, "Belly", fur, V3(0.0f, 12.0f, 2.0f), 26.0f, V3(1.1f, 1.0f, 0.9f));
    p_model.addSphere(rig.m_spine, "Chest", fur, V3(0.0f, 36.0f, 0.0f), 36.0f, V3(1.15f, 1.0f, 0.85f));
    p_model.addSphere(rig.m_spine, "ChestPlate", hide, V3(0.0f, 34.0f, 18.0f), 22.0f, V3(1.2f, 0.9f, 0.5f));
    p_model.addSphere(rig.m_spine, "Hump", fur, V3(0.0f, 58.0f, -8.0f), 22.0f, V3(1.5f, 0.8f, 1.0f));
    p_model.addBox(rig.m_spine, "Strap", strap, V3(0.0f, 40.0f, 0.0f), V3(76.0f, 8.0f, 62.0f), V3(0.0f, 0.0f, 35.0f));
    p_model.addSphere(rig.m_head, "Skull", fur, V3(0.0f, 8.0f, 2.0f), 15.0f);
    p_model.addSphere(rig.m_head, "Snout", hide, V3(0.0f, 3.0f, 13.0f), 10.0f, V3(1.2f, 0.8f, 0.8f));
    p_model.addBox(rig.m_head, "Brow", hide, V3(0.0f, 12.0f, 12.0f), V3(24.0f, 5.0f, 6.0f));
    for (int side = 0; side < 2; ++side) {
        const std::string name = kSides[side];
        const float out = side == RIG_LEFT ? 1.0f : -1.0f;
        p_model.addSphere(rig.m_head, name + "Eye", glow, V3(out * 5.5f, 9.5f, 14.0f), 2.2f);
        p_model.addSphere(rig.m_arms[side], name + "Shoulder", fur, V3(0.0f, -6.0f, 0.0f), 17.0f);
        addBoneSegment(p_model, rig.m_arms[side], name + "UpperArm", fur, 74.0f, 14.0f, 11.0f);
        addBoneSegment(p_model, rig.m_foreArms[side], name + "Forearm", fur, 58.0f, 12.0f, 9.0f);
        p_model.addSphere(rig.m_hands[side], name + "Fist", hide, V3(0.0f, -9.0f, 2.0f), 11.0f);
        addBoneSegment(p_model, rig.m_upLegs[side], name + "Thigh", fur, 40.0f, 15.0f, 11.0f);
        addBoneSegment(p_model, rig.m_legs[side], name + "Shin", fur, 38.0f, 10.0f, 8.0f);
        p_model.addBox(rig.m_feet[side], name + "Foot", hide, V3(0.0f, -5.0f, 6.0f), V3(18.0f, 10.0f, 28.0f));
    }
    // The cannon over the right shoulder, its barrel ahead; the shot kicks
    // it back along its cradle.
    vek::IElement3D<float>* mount = p_model.addGroup(rig.m_spine, "CannonMount", V3(-30.0f, 68.0f, -4.0f),
                                                     V3(-20.0f, 0.0f, 0.0f));
    // Used for the group's placement and for the resting keys of the kick, so the cannon starts
    // and ends the shot where it sits in the other takes.
    const V3 cannonRest(0.0f, 0.0f, 0.0f);
    // A group of its own below the mount, so that the kick moves the breech, barrel, ring and
    // muzzle while the cradle stays on the shoulder.
    vek::IElement3D<float>* cannon = p_model.addGroup(mount, "Cannon", cannonRest);
    p_model.addBox(mount, "Cradle", strap, V3(0.0f, -8.0f, 0.0f), V3(14.0f, 8.0f, 30.0f));
    p_model.addCylinder(cannon, "Breech", cannonMetal, V3(0.0f, 0.0f, -6.0f), 12.0f, 28.0f, V3(90.0f, 0.0f, 0.0f));
    // The 90 degree turn lays the cylinder's long axis along z. The barrel then runs from z 4 to
    // 44, where the glowing ring sits, with the muzzle 2 beyond it.
    p_model.addCylinder(cannon, "Barrel", cannonMetal, V3(0.0f, 0.0f, 24.0f), 7.0f, 40.0f, V3(90.0f, 0.0f, 0.0f));
    p_model.addTorus(cannon, "MuzzleRing", glow, V3(0.0f, 0.0f, 44.0f), 7.0f, 2.2f, V3(90.0f, 0.0f, 0.0f));
    p_model.addGroup(cannon, "Muzzle", V3(0.0f, 0.0f, 46.0f));

    addIdleTake(p_model, rig, base, 18.0f);
    addGaitTakes(p_model, rig, base, GaitStyle{20.0f, 30.0f, 14.0f, 0.0f, 0.0f, 7.0f, 0.0f},
                 GaitStyle{30.0f, 55.0f, 24.0f, 0.0f, 3.0f, 9.0f, 4.0f}, false, false, 0.0f);
    // Rears up on its legs to aim the cannon, then the kick.
    HumanoidPose aim = base;
    // Straightening up also levels the cannon. Its mount is tilted by -20, so in the base the
    // barrel dips by 22 + 30 - 20 = 32 degrees, while here 6 + 10 - 20 leaves it 4 degrees above
    // level.
    aim.m_hipsPitch = 6.0f;
    aim.m_spinePitch = 10.0f;
    aim.m_headPitch = -14.0f;
    for (int side = 0; side < 2; ++side) {
        aim.m_legs[side] = LimbPose{10.0f, 12.0f, 18.0f, -4.0f};
        aim.m_arms[side] = LimbPose{50.0f, 30.0f, 70.0f, 0.0f};
    }
    // Needed again because the hips' pitch and the legs differ from the base; the copied offset
    // belongs to the old stance.
    aim = groundPose(build, aim);
    // recoilPose is built around a gun arm, so the shoulder cannon's kick is written out here.
    // Only the spine and head move, and the grounding stays valid.
    HumanoidPose recoil = aim;
    recoil.m_spinePitch -= 8.0f;
    recoil.m_headPitch -= 6.0f;
    vek::IAnimationAction<float>* shoot = addKeyedTake(
        p_model, rig, RIG_TAKE_SHOOT, 600.0,
        {std::pair{0.0, base}, {250.0, aim}, {350.0, aim}, {400.0, recoil}, {450.0, aim}, {600.0, base}});
    // addKeyedTake writes tracks for the rig's bones only, and the cannon is not one of them, so
    // it gets its own node in the same take.
    vek::IAnimationNode<float>* kick = model_kit::addClipNode(shoot, cannon->getGUID());
    // The cannon jumps back 10 units in the 30 ms after 350, then slides home more slowly by 520,
    // before the take ends at 600. The body's recoil peaks a little later, at 400.
    model_kit::setKeys(kick->getMutablePositionKeys(), {std::pair{0.0, cannonRest},
                                                        {350.0, cannonRest},
                                                        {380.0, V3(0.0f, 0.0f, -10.0f)},
                                                        {520.0, cannonRest}});
    // Not on its face: the cannon would dig into the floor.
    addDeathTakes(p_model, rig, base, 24.0f, false);
}

}  // namespace

// Appends one entry per soldier and leaves earlier ones in place. Each entry pairs a file path
// with the function that fills its ModelBuilder. Growing the vector can move its elements, so
// references into p_files must not be kept across this call.
void addSoldierModelFiles(std::vector<DemoFile>& p_files)
{
    p_files.push_back(enemyModelFile("gfx/pickups/Enemy01.v3d", lightCyborg));
    p_files.push_back(enemyModelFile("gfx/enemies/CYB2.v3d", heavyTrooper));
    p_files.push_back(enemyModelFile("gfx/enemies/TERM.v3d", android));
    p_files.push_back(enemyModelFile("gfx/enemies/KONG.v3d", ape));
}

}  // namespace quorvantis::demo
