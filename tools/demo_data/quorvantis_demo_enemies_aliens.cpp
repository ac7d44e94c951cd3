// The alien and demon enemy models on the shared creature skeleton; each
// stands 188.8 units tall with its soles at y 0 and faces +z.
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_model_parts.h"

#include "tools/demo_data/quorvantis_demo_enemies_aliens_rig.h"
#include "tools/demo_data/quorvantis_demo_rig.h"

#include <string>

namespace quorvantis::demo {

namespace creature_models {

using creature::addSegment;
using creature::addTaper;
using creature::CreatureRig;
using creature::curve;
using creature::Element;
using creature::FallStyle;
using creature::GaitStyle;
using creature::Pose;
using creature::sideSign;
using creature::turnX;
using creature::turnXY;
using creature::turnXZ;
using creature::turnYZ;
using creature::V3;

// "Left" or "Right" after the name.
std::string sided(const char* p_name, int p_side) { return std::string(p_name) + (p_side == 0 ? "Left" : "Right"); }

// The hips bone at its height with the torso joint above it.
void addSpine(ModelBuilder& p_model, CreatureRig& p_rig, float p_hipHeight, float p_legLength, float p_torsoRise)
{
    // Both measures are recorded in the rig as given. The hip height also places the hips joint,
    // but the leg length shapes nothing here, so a change to a leg's joints has to be matched by
    // hand in the values the build functions pass.
    p_rig.m_hipHeight = p_hipHeight;
    p_rig.m_legLength = p_legLength;
    // Each joint is placed relative to its parent, so hips at 92 with a rise of 6 put the torso
    // joint at 98. This has to run before any leg, arm, tail or head is added, because they hang
    // from m_hips and m_torso.
    p_rig.m_hips = p_model.addGroup(p_model.root(), rigHipsName(), V3(0.0f, p_hipHeight, 0.0f));
    p_rig.m_torso = p_model.addGroup(p_rig.m_hips, "Torso", V3(0.0f, p_torsoRise, 0.0f));
}

// ---- ALN1: the alien warrior -------------------------------------------

void warriorLeg(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_shell, size_t p_claw)
{
    // The heights add up to the floor: hips at 92, less 2 to the thigh joint, less 40 to the knee,
    // less 50 to the underside of the foot (centre at -46, half of its height 8 below) gives 0. A
    // change to one of these has to be made up in another, or the soles leave y 0.
    const float s = sideSign(p_side);
    Element* thigh = p_model.addGroup(p_rig.m_hips, sided("Thigh", p_side), V3(14.0f * s, -2.0f, 0.0f));
    p_rig.m_thighs[p_side] = thigh;
    addTaper(p_model, thigh, "Thigh", p_shell, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -40.0f, 16.0f), 10.0f, 7.0f);
    // The knee joint sits exactly where the thigh taper ends, so a bend turns shin, foot and toes
    // about the visible end of the thigh. The thigh runs 16 forward and the shin 16 back, which
    // brings the ankle under the hip again.
    Element* knee = p_model.addGroup(thigh, sided("Knee", p_side), V3(0.0f, -40.0f, 16.0f));
    p_rig.m_knees[p_side] = knee;
    p_model.addSphere(knee, "Joint", p_shell, V3(0.0f, 0.0f, 0.0f), 7.5f);
    addTaper(p_model, knee, "Shin", p_shell, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -40.0f, -16.0f), 6.5f, 4.5f);
    p_model.addBox(knee, "Foot", p_shell, V3(0.0f, -46.0f, -8.0f), V3(12.0f, 8.0f, 30.0f));
    // The index runs -1, 0, 1, which gives the names Toe1 to Toe3 and fans the tips from 4 to 5.5
    // units apart. The same names recur on the other leg, under a different knee joint.
    for (int toe = -1; toe <= 1; ++toe) {
        addTaper(p_model, knee, "Toe" + std::to_string(toe + 2), p_claw, V3(4.0f * float(toe), -47.0f, 6.0f),
                 V3(5.5f * float(toe), -49.0f, 16.0f), 2.5f, 0.3f);
    }
}

void warriorArm(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_shell, size_t p_claw, size_t p_sac)
{
    // The sign mirrors the x offsets, and p_side itself (0 left, 1 right) is the index into the
    // rig's arrays. The poses use the same index, so it decides which arm the shoot take raises.
    const float s = sideSign(p_side);
    Element* shoulder = p_model.addGroup(p_rig.m_torso, sided("Shoulder", p_side), V3(24.0f * s, 52.0f, 26.0f));
    p_rig.m_shoulders[p_side] = shoulder;
    p_model.addSphere(shoulder, "Joint", p_shell, V3(0.0f, 0.0f, 0.0f), 8.0f);
    addTaper(p_model, shoulder, "UpperArm", p_shell, V3(0.0f, 0.0f, 0.0f), V3(4.0f * s, -30.0f, 8.0f), 7.0f, 5.0f);
    Element* elbow = p_model.addGroup(shoulder, sided("Elbow", p_side), V3(4.0f * s, -30.0f, 8.0f));
    p_rig.m_elbows[p_side] = elbow;
    if (p_side == 0) {
        addTaper(p_model, elbow, "Forearm", p_shell, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -26.0f, 16.0f), 5.0f, 4.0f);
        for (int claw = -1; claw <= 1; ++claw) {
            // The square is 0 for the middle claw and 1 for the outer two, so the middle tip
            // reaches z 26 and the others z 23, as on a spread hand.
            addTaper(p_model, elbow, "Claw" + std::to_string(claw + 2), p_claw, V3(3.0f * float(claw), -26.0f, 16.0f),
                     V3(5.0f * float(claw), -44.0f, 26.0f - 3.0f * float(claw * claw)), 2.5f, 0.3f);
        }
        // The left arm is complete here. The cannon and its Muzzle joint are thus built once in
        // the model, on side 1, the arm that the shoot take levels.
        return;
    }
    // The bio-cannon: a glowing sac under a horn barrel; the bolt leaves at
    // the barrel's mouth.
    addTaper(p_model, elbow, "Forearm", p_shell, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -22.0f, 14.0f), 6.0f, 6.0f);
    p_model.addSphere(elbow, "Sac", p_sac, V3(0.0f, -22.0f, 16.0f), 10.0f, V3(1.0f, 0.9f, 1.4f));
    addTaper(p_model, elbow, "Barrel", p_shell, V3(0.0f, -22.0f, 22.0f), V3(0.0f, -25.0f, 44.0f), 6.5f, 4.0f);
    p_model.addTorus(elbow, "Lip", p_sac, V3(0.0f, -25.0f, 44.0f), 4.2f, 1.5f, V3(82.0f, 0.0f, 0.0f));
    // An empty joint that marks a place, 2 units ahead of the barrel's end at z 44. At rest it
    // stands at 92 + 6 + 52 - 30 - 25.2 = 94.8 above the floor. As a child of the elbow it follows
    // the arm when the take raises it.
    p_model.addGroup(elbow, "Muzzle", V3(0.0f, -25.2f, 46.0f));
}

// Builds from the hips outward and returns the rig, whose pointers name the joints that
// alienWarriorTakes animates. A joint that is not entered in the rig stays fixed to its parent in
// the takes. The materials are handed to the leg and arm builders as the indices addMaterial
// returned.
CreatureRig buildWarrior(ModelBuilder& p_model)
{
    const size_t shell = p_model.addMaterial("WarriorShell", {0.22f, 0.36f, 0.13f}, 0.15f, 0.4f);
    const size_t belly = p_model.addMaterial("WarriorBelly", {0.66f, 0.68f, 0.32f}, 0.0f, 0.6f);
    const size_t claw = p_model.addMaterial("WarriorClaw", {0.16f, 0.12f, 0.07f}, 0.1f, 0.35f);
    const size_t eyes = p_model.addMaterial("WarriorEyes", {1.0f, 0.45f, 0.04f}, 0.0f, 0.2f);
    const size_t sac = p_model.addMaterial("WarriorSac", {0.5f, 0.98f, 0.12f}, 0.0f, 0.25f);
    CreatureRig rig;
    addSpine(p_model, rig, 92.0f, 40.0f, 6.0f);
    p_model.addSphere(rig.m_hips, "Pelvis", shell, V3(0.0f, 0.0f, 0.0f), 18.0f, V3(1.2f, 0.9f, 1.1f));
    for (int side = 0; side < 2; ++side) {
        warriorLeg(p_model, rig, side, shell, claw);
    }
    // Both tail pieces hang from this one joint, so the tail turns as a stiff whole. Its parent is
    // the hips, so a lean or twist of the torso does not carry it along.
    rig.m_tail = p_model.addGroup(rig.m_hips, "Tail", V3(0.0f, 4.0f, -14.0f));
    addTaper(p_model, rig.m_tail, "TailBase", shell, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -16.0f, -44.0f), 10.0f, 6.0f);
    addTaper(p_model, rig.m_tail, "TailTip", belly, V3(0.0f, -16.0f, -44.0f), V3(0.0f, -24.0f, -88.0f), 6.0f, 1.0f);

    // A hunched torso: belly, chest ahead of it, spines along the back.
    Element* torso = rig.m_torso;
    p_model.addSphere(torso, "Abdomen", shell, V3(0.0f, 26.0f, 8.0f), 21.0f, V3(1.0f, 1.3f, 0.9f));
    p_model.addSphere(torso, "BellyPlate", belly, V3(0.0f, 24.0f, 20.0f), 15.0f, V3(0.8f, 1.2f, 0.6f));
    p_model.addSphere(torso, "Chest", shell, V3(0.0f, 50.0f, 24.0f), 20.0f, V3(1.3f, 0.9f, 1.0f));
    for (int spine = 0; spine < 3; ++spine) {
        // The three roots climb forward along the hunched back, from y 36, z -6 to y 60, z 14.
        // Each tip lies 14 up and 14 back from its root, so the spines slant at 45 degrees.
        const float y = 36.0f + 12.0f * float(spine);
        const float z = -6.0f + 10.0f * float(spine);
        addTaper(p_model, torso, "Spine" + std::to_string(spine + 1), claw, V3(0.0f, y, z),
                 V3(0.0f, y + 14.0f, z - 14.0f), 4.5f, 0.3f);
    }
    // The head: a long crest swept back, a snout with mandibles, amber eyes.
    rig.m_head = p_model.addGroup(torso, "Head", V3(0.0f, 60.0f, 40.0f));
    Element* head = rig.m_head;
    p_model.addSphere(head, "Skull", shell, V3(0.0f, 6.0f, 2.0f), 13.0f, V3(0.9f, 0.85f, 1.2f));
    // The crest's tip is the top of the figure at rest: 92 for the hips, 6 for the torso joint, 60
    // for the head and 29 here put its centre at 187. Any of these offsets therefore changes the
    // model's height.
    addTaper(p_model, head, "Crest", shell, V3(0.0f, 10.0f, -2.0f), V3(0.0f, 29.0f, -36.0f), 11.0f, 2.0f);
    p_model.addSphere(head, "Snout", belly, V3(0.0f, -2.0f, 14.0f), 10.0f, V3(0.8f, 0.6f, 1.3f));
    for (int side = 0; side < 2; ++side) {
        const float s = sideSign(side);
        addTaper(p_model, head, sided("Mandible", side), claw, V3(6.0f * s, -4.0f, 18.0f), V3(9.0f * s, -12.0f, 30.0f),
                 3.0f, 0.4f);
        p_model.addSphere(head, sided("Eye", side), eyes, V3(7.5f * s, 7.0f, 13.0f), 3.5f);
    }
    for (int side = 0; side < 2; ++side) {
        warriorArm(p_model, rig, side, shell, claw, sac);
    }
    return rig;
}

void alienWarriorTakes(ModelBuilder& p_model, const CreatureRig& p_rig)
{
    // Only the fields that matter for standing still are set by name; the others keep the defaults
    // of GaitStyle.
    GaitStyle idle;
    idle.m_duration = 1800.0;
    idle.m_armSwing = 4.0f;
    idle.m_lean = 3.0f;
    idle.m_twist = 3.0f;
    idle.m_tailSwing = 10.0f;
    idle.m_bob = 2.0f;
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_IDLE, idle);
    // The values go in by position, unlike those of the idle above, so their order has to follow
    // the declaration of GaitStyle.
    GaitStyle walk{800.0, 24.0f, 32.0f, 16.0f, 6.0f, 6.0f, 14.0f, 1.0f, 1.0f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_WALK, walk);
    GaitStyle run{520.0, 32.0f, 48.0f, 26.0f, 16.0f, 8.0f, 20.0f, 1.0f, 1.5f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_RUN, run);

    // Shoot: the cannon arm comes up level, kicks at 350 ms and drops back;
    // the claw arm braces, the torso rocks back with the kick.
    creature::addPoseTake(p_model, p_rig, RIG_TAKE_SHOOT, 620.0, 16, [&](double p_time) {
        // Each call starts from the rest pose and overrides some joints, so those not named below
        // stay at rest. The function captures by reference, and the rig behind p_rig is a
        // temporary that ends with the call of this takes function; it must not be kept for later
        // use.
        Pose pose = creature::restPose(p_rig);
        // The arm is up from 220 to 480 ms and back at 0 at 620 ms, the length of the take, so the
        // last pose is the rest pose again.
        const float raise = curve(p_time, {{0.0, 0.0f}, {220.0, 1.0f}, {480.0, 1.0f}, {620.0, 0.0f}});
        // The kick is half way up at 350 ms, peaks at 370 ms and is gone at 480 ms, just as the
        // arm starts down. These keys span only a part of the take, so the pose relies on 0 before
        // the first and after the last.
        const float kick = curve(p_time, {{330.0, 0.0f}, {370.0, 1.0f}, {480.0, 0.0f}});
        // A negative turn about x lifts a hanging arm forward. With the arm fully raised the
        // shoulder turns -62 and the elbow gives back 38, so the forearm is pitched up by 24
        // against the torso; the kick adds 14 at the shoulder and takes 10 of it back at the
        // elbow.
        pose.m_shoulders[1] = turnX(-62.0f * raise - 14.0f * kick);
        pose.m_elbows[1] = turnX(38.0f * raise + 10.0f * kick);
        pose.m_shoulders[0] = turnXZ(-30.0f * raise, 20.0f * raise);
        pose.m_elbows[0] = turnX(-30.0f * raise);
        // While the arm is up the torso leans 8 degrees forward; at the peak of the kick the two
        // terms cancel and it stands upright, which is the rocking back.
        pose.m_torso = turnXY(8.0f * raise - 8.0f * kick, -10.0f * raise);
        pose.m_head = turnX(-6.0f * raise);
        pose.m_tail = creature::turnY(8.0f * kick);
        return pose;
    });

    // Deaths (the game skips takes 8 and 11 for this model): forward on
    // the belly, and onto either side.
    creature::addFallTake(p_model, p_rig,
                          FallStyle{6, 1200.0, V3(1.0f, 0.0f, 0.0f), 84.0f, 36.0f, -30.0f, 60.0f, -70.0f, 50.0f});
    // A positive turn about z carries the upright body towards -x, onto one side. Values left off
    // the end of the list keep the defaults of FallStyle.
    creature::addFallTake(p_model, p_rig,
                          FallStyle{7, 1100.0, V3(0.0f, 0.0f, 1.0f), 86.0f, 33.0f, 10.0f, -40.0f, -20.0f});
    // The same angle about the negated axis lays the body on the opposite side, towards +x.
    creature::addFallTake(p_model, p_rig,
                          FallStyle{9, 1300.0, V3(0.0f, 0.0f, -1.0f), 86.0f, 30.0f, 20.0f, -40.0f, -20.0f});
}

// ---- ALN2: the alien brute ---------------------------------------------

void bruteLeg(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_hide, size_t p_claw)
{
    // The sum to the floor is 70 for the hips, less 4, less 30 to the knee, less 36 to the
    // underside of the foot, a cylinder 10 high centred at -31. The result is 0, so a new leg
    // length needs a new hip height.
    const float s = sideSign(p_side);
    Element* thigh = p_model.addGroup(p_rig.m_hips, sided("Thigh", p_side), V3(30.0f * s, -4.0f, 0.0f));
    p_rig.m_thighs[p_side] = thigh;
    addTaper(p_model, thigh, "Thigh", p_hide, V3(0.0f, 0.0f, 0.0f), V3(4.0f * s, -30.0f, 8.0f), 16.0f, 13.0f);
    Element* knee = p_model.addGroup(thigh, sided("Knee", p_side), V3(4.0f * s, -30.0f, 8.0f));
    p_rig.m_knees[p_side] = knee;
    addTaper(p_model, knee, "Shin", p_hide, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -27.0f, -4.0f), 13.0f, 14.0f);
    p_model.addCylinder(knee, "Foot", p_hide, V3(0.0f, -31.0f, -2.0f), 17.0f, 10.0f);
    for (int toe = -1; toe <= 1; ++toe) {
        addTaper(p_model, knee, "Toe" + std::to_string(toe + 2), p_claw, V3(8.0f * float(toe), -32.0f, 10.0f),
                 V3(10.0f * float(toe), -33.0f, 22.0f), 4.0f, 0.5f);
    }
}

// The big clawed arms on the shoulders; the small lower arms sway.
void bruteArms(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_hide, size_t p_claw)
{
    // The big arms fill the rig's shoulder and elbow slots, which hold one pair. The small lower
    // arms have no slot of their own and are entered as sways instead.
    const float s = sideSign(p_side);
    Element* shoulder = p_model.addGroup(p_rig.m_torso, sided("Shoulder", p_side), V3(52.0f * s, 70.0f, 8.0f));
    p_rig.m_shoulders[p_side] = shoulder;
    p_model.addSphere(shoulder, "Joint", p_hide, V3(0.0f, 0.0f, 0.0f), 17.0f);
    addTaper(p_model, shoulder, "UpperArm", p_hide, V3(0.0f, 0.0f, 0.0f), V3(14.0f * s, -40.0f, 12.0f), 15.0f, 12.0f);
    Element* elbow = p_model.addGroup(shoulder, sided("Elbow", p_side), V3(14.0f * s, -40.0f, 12.0f));
    p_rig.m_elbows[p_side] = elbow;
    addTaper(p_model, elbow, "Forearm", p_hide, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -38.0f, 22.0f), 12.0f, 14.0f);
    for (int claw = -1; claw <= 1; ++claw) {
        addTaper(p_model, elbow, "Claw" + std::to_string(claw + 2), p_claw, V3(7.0f * float(claw), -40.0f, 24.0f),
                 V3(9.0f * float(claw), -62.0f, 36.0f - 4.0f * float(claw * claw)), 5.0f, 0.5f);
    }
    Element* lower = p_model.addGroup(p_rig.m_torso, sided("LowerArm", p_side), V3(34.0f * s, 32.0f, 26.0f));
    // The place in m_sways is the only link between this joint and its angle in a pose. The left
    // arm is entered before the right one, and alienBruteTakes counts on that order.
    p_rig.m_sways.push_back(creature::Sway{lower, V3(1.0f, 0.0f, 0.0f), 25.0f, p_side == 0 ? 1.6f : -1.6f});
    addTaper(p_model, lower, "Arm", p_hide, V3(0.0f, 0.0f, 0.0f), V3(8.0f * s, -20.0f, 18.0f), 7.0f, 5.0f);
    for (int claw = 0; claw < 2; ++claw) {
        // The arm ends at x 8; the two claw tips lie at 6 and 12, one on either side of it,
        // mirrored by the sign.
        addTaper(p_model, lower, "Claw" + std::to_string(claw + 1), p_claw, V3(8.0f * s, -20.0f, 18.0f),
                 V3((6.0f + 6.0f * float(claw)) * s, -30.0f, 28.0f), 3.0f, 0.3f);
    }
}

CreatureRig buildBrute(ModelBuilder& p_model)
{
    const size_t hide = p_model.addMaterial("BruteHide", {0.36f, 0.1f, 0.4f}, 0.1f, 0.5f);
    const size_t belly = p_model.addMaterial("BruteBelly", {0.72f, 0.52f, 0.7f}, 0.0f, 0.6f);
    const size_t bone = p_model.addMaterial("BruteBone", {0.88f, 0.82f, 0.64f}, 0.0f, 0.45f);
    const size_t claw = p_model.addMaterial("BruteClaw", {0.1f, 0.07f, 0.12f}, 0.1f, 0.35f);
    const size_t glow = p_model.addMaterial("BruteGlow", {0.1f, 0.92f, 0.78f}, 0.0f, 0.2f);
    // The brute has no tail, so m_tail is left as CreatureRig initialises it.
    CreatureRig rig;
    addSpine(p_model, rig, 70.0f, 30.0f, 10.0f);
    p_model.addSphere(rig.m_hips, "Pelvis", hide, V3(0.0f, 0.0f, 0.0f), 30.0f, V3(1.3f, 0.8f, 1.0f));
    for (int side = 0; side < 2; ++side) {
        bruteLeg(p_model, rig, side, hide, claw);
    }
    Element* torso = rig.m_torso;
    p_model.addSphere(torso, "Belly", hide, V3(0.0f, 30.0f, 6.0f), 38.0f, V3(1.25f, 1.0f, 0.95f));
    p_model.addSphere(torso, "BellyPlate", belly, V3(0.0f, 32.0f, 30.0f), 26.0f, V3(1.0f, 1.1f, 0.5f));
    p_model.addSphere(torso, "Hump", hide, V3(0.0f, 64.0f, 0.0f), 42.0f, V3(1.4f, 0.85f, 0.9f));
    const V3 sacs[4] = {V3(-20.0f, 84.0f, -24.0f), V3(20.0f, 84.0f, -24.0f), V3(0.0f, 92.0f, -14.0f),
                        V3(0.0f, 80.0f, -28.0f)};
    for (int sac = 0; sac < 4; ++sac) {
        // The third sac, on the midline and highest at y 92, is the large one with radius 10; the
        // others have 8.
        p_model.addSphere(torso, "Sac" + std::to_string(sac + 1), glow, sacs[sac], sac == 2 ? 10.0f : 8.0f);
    }
    // The head sits low and forward between the shoulders: a fan crest of
    // bone over it, four eyes, a hinged jaw with tusks; the spit leaves
    // the mouth.
    rig.m_head = p_model.addGroup(torso, "Head", V3(0.0f, 62.0f, 44.0f));
    Element* head = rig.m_head;
    p_model.addSphere(head, "Skull", hide, V3(0.0f, 4.0f, 6.0f), 20.0f, V3(1.2f, 0.85f, 1.1f));
    const V3 crest[5] = {V3(0.0f, 43.0f, -14.0f), V3(-17.0f, 38.0f, -16.0f), V3(17.0f, 38.0f, -16.0f),
                         V3(-31.0f, 26.0f, -18.0f), V3(31.0f, 26.0f, -18.0f)};
    for (int ray = 0; ray < 5; ++ray) {
        // All five rays start at one root above the skull and differ in their tips: the centre ray
        // first, then two mirrored pairs that get lower towards the sides.
        addTaper(p_model, head, "Crest" + std::to_string(ray + 1), bone, V3(0.0f, 12.0f, 0.0f), crest[ray], 6.0f, 1.0f);
    }
    p_model.addTorus(head, "CrestRim", bone, V3(0.0f, 14.0f, -4.0f), 13.0f, 3.0f, V3(-60.0f, 0.0f, 0.0f));
    for (int eye = 0; eye < 4; ++eye) {
        // Odd and even give the side, the first two against the last two give the row. Eye1 is at
        // x 8, y 10, z 26 and Eye2 mirrors it; Eye3 is at x 15, y 6, z 22, lower and further back,
        // and Eye4 mirrors that.
        const float s = eye % 2 == 0 ? 1.0f : -1.0f;
        const bool inner = eye < 2;
        p_model.addSphere(head, "Eye" + std::to_string(eye + 1), glow,
                          V3((inner ? 8.0f : 15.0f) * s, inner ? 10.0f : 6.0f, inner ? 26.0f : 22.0f), 3.5f);
    }
    Element* jaw = p_model.addGroup(head, "Jaw", V3(0.0f, -6.0f, 10.0f));
    // The jaw is entered before the arms add theirs, so it is the first sway. Moving this below
    // the arm loop would make the shoot take swing an arm with the jaw's angle.
    rig.m_sways.push_back(creature::Sway{jaw, V3(1.0f, 0.0f, 0.0f), 4.0f, 0.0f});
    p_model.addSphere(jaw, "LowerJaw", belly, V3(0.0f, -4.0f, 10.0f), 15.0f, V3(1.1f, 0.55f, 1.2f));
    for (int side = 0; side < 2; ++side) {
        const float s = sideSign(side);
        addTaper(p_model, jaw, sided("Tusk", side), bone, V3(10.0f * s, -4.0f, 22.0f), V3(13.0f * s, 12.0f, 30.0f),
                 3.5f, 0.5f);
    }
    // The muzzle belongs to the head and not to the jaw, so opening the mouth leaves the starting
    // point of the spit where it is, while a nod of the head carries it along.
    p_model.addGroup(head, "Muzzle", V3(0.0f, -2.0f, 32.0f));
    // This loop adds the second and third sways, left then right.
    for (int side = 0; side < 2; ++side) {
        bruteArms(p_model, rig, side, hide, claw);
    }
    return rig;
}

void alienBruteTakes(ModelBuilder& p_model, const CreatureRig& p_rig)
{
    GaitStyle idle;
    idle.m_duration = 2200.0;
    idle.m_armSwing = 5.0f;
    idle.m_lean = 2.0f;
    idle.m_twist = 4.0f;
    idle.m_sway = 0.4f;
    idle.m_bob = 2.5f;
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_IDLE, idle);
    GaitStyle walk{1100.0, 24.0f, 28.0f, 14.0f, 4.0f, 10.0f, 0.0f, 1.0f, 2.0f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_WALK, walk);
    GaitStyle run{720.0, 28.0f, 40.0f, 22.0f, 12.0f, 12.0f, 0.0f, 1.4f, 1.5f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_RUN, run);

    // Shoot: it rears up with the big arms spread and the jaw wide, lunges
    // and spits at 350 ms, and settles.
    creature::addPoseTake(p_model, p_rig, RIG_TAKE_SHOOT, 900.0, 18, [&](double p_time) {
        Pose pose = creature::restPose(p_rig);
        // Rearing is over at 340 ms, exactly when the lunge below is complete; both start that
        // exchange at 240 ms. One fades out as the other fades in, so the body swings through
        // without a pause.
        const float rear = curve(p_time, {{0.0, 0.0f}, {240.0, 1.0f}, {340.0, 0.0f}});
        const float lunge = curve(p_time, {{240.0, 0.0f}, {340.0, 1.0f}, {560.0, 1.0f}, {900.0, 0.0f}});
        // The jaw is fully open from 240 to 420 ms, which keeps the mouth wide around the spit at
        // 350 ms.
        const float open = curve(p_time, {{0.0, 0.0f}, {240.0, 1.0f}, {420.0, 1.0f}, {700.0, 0.0f}});
        pose.m_torso = turnX(-14.0f * rear + 12.0f * lunge);
        // The head rides on the torso, so their pitches add: at 240 ms -14 and -18 throw it 32
        // degrees back, at 340 ms 12 and 4 bring it 16 degrees forward.
        pose.m_head = turnX(-18.0f * rear + 4.0f * lunge);
        for (int side = 0; side < 2; ++side) {
            // The sign mirrors the sideways part, so both arms open outwards: 40 degrees each at
            // the height of the rearing, 15 in the lunge.
            pose.m_shoulders[side] =
                turnXZ(-40.0f * rear - 20.0f * lunge, sideSign(side) * (40.0f * rear + 15.0f * lunge));
            pose.m_elbows[side] = turnX(-40.0f * rear - 10.0f * lunge);
        }
        // One angle for each sway in the order buildBrute entered them: jaw, left lower arm, right
        // lower arm. The assignment replaces the whole list, so a sway added to the rig needs an
        // entry here too.
        pose.m_sways = {turnX(34.0f * open), turnX(-30.0f * open), turnX(-30.0f * open)};
        return pose;
    });

    creature::addFallTake(p_model, p_rig, FallStyle{6, 1500.0, V3(1.0f, 0.0f, 0.0f), 80.0f, 42.0f, -15.0f, 70.0f});
    // The same axis as the fall before it but a negative angle, so the brute goes over backwards
    // instead of onto its face.
    creature::addFallTake(p_model, p_rig, FallStyle{7, 1600.0, V3(1.0f, 0.0f, 0.0f), -82.0f, 61.0f, -35.0f, 70.0f});
}

// ---- DEV1: the demon ---------------------------------------------------

void demonLeg(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_skin, size_t p_dark)
{
    // Hips at 92, less 4, less 36 to the knee, less 52 to the underside of the hoof (centre at
    // -48, half of its height 8 below) gives 0.
    const float s = sideSign(p_side);
    Element* thigh = p_model.addGroup(p_rig.m_hips, sided("Thigh", p_side), V3(11.0f * s, -4.0f, 0.0f));
    p_rig.m_thighs[p_side] = thigh;
    addTaper(p_model, thigh, "Thigh", p_skin, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -36.0f, 14.0f), 9.0f, 6.5f);
    Element* knee = p_model.addGroup(thigh, sided("Knee", p_side), V3(0.0f, -36.0f, 14.0f));
    p_rig.m_knees[p_side] = knee;
    addTaper(p_model, knee, "Shin", p_dark, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -32.0f, -16.0f), 6.5f, 4.5f);
    // The pastern starts where the shin ends and runs forward again, which gives the leg its
    // second bend. It has no joint of its own: shin, pastern and hoof turn together with the knee.
    addSegment(p_model, knee, "Pastern", p_dark, V3(0.0f, -32.0f, -16.0f), V3(0.0f, -45.0f, -8.0f), 4.0f);
    p_model.addCone(knee, "Hoof", p_dark, V3(0.0f, -48.0f, -7.0f), 7.0f, 5.0f, 8.0f);
}

// The right hand holds a ball of fire; the bolt leaves its heart.
void demonArm(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_skin, size_t p_dark, size_t p_fire,
              size_t p_core)
{
    const float s = sideSign(p_side);
    Element* shoulder = p_model.addGroup(p_rig.m_torso, sided("Shoulder", p_side), V3(25.0f * s, 48.0f, 0.0f));
    p_rig.m_shoulders[p_side] = shoulder;
    p_model.addSphere(shoulder, "Joint", p_skin, V3(0.0f, 0.0f, 0.0f), 8.0f);
    addTaper(p_model, shoulder, "Spike", p_dark, V3(2.0f * s, 4.0f, 0.0f), V3(8.0f * s, 14.0f, -2.0f), 3.5f, 0.3f);
    addTaper(p_model, shoulder, "UpperArm", p_skin, V3(0.0f, 0.0f, 0.0f), V3(4.0f * s, -28.0f, 4.0f), 6.0f, 4.8f);
    Element* elbow = p_model.addGroup(shoulder, sided("Elbow", p_side), V3(4.0f * s, -28.0f, 4.0f));
    p_rig.m_elbows[p_side] = elbow;
    addTaper(p_model, elbow, "Forearm", p_skin, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -24.0f, 10.0f), 4.8f, 3.8f);
    p_model.addSphere(elbow, "Hand", p_skin, V3(0.0f, -26.0f, 11.0f), 5.0f);
    for (int claw = -1; claw <= 1; ++claw) {
        addTaper(p_model, elbow, "Claw" + std::to_string(claw + 2), p_dark, V3(2.5f * float(claw), -28.0f, 13.0f),
                 V3(3.5f * float(claw), -36.0f, 19.0f), 1.6f, 0.2f);
    }
    // Only the right hand gets the fire and the muzzle. They are children of the elbow, so the
    // throw carries them, and the muzzle at z 24 lies within the core, which is centred at z 23
    // with radius 5.
    if (p_side == 1) {
        p_model.addSphere(elbow, "Fire", p_fire, V3(0.0f, -26.0f, 20.0f), 8.0f);
        p_model.addSphere(elbow, "FireCore", p_core, V3(0.0f, -26.0f, 23.0f), 5.0f);
        p_model.addCone(elbow, "Flame", p_fire, V3(0.0f, -16.0f, 20.0f), 6.0f, 0.0f, 14.0f);
        p_model.addGroup(elbow, "Muzzle", V3(0.0f, -26.0f, 24.0f));
    }
}

CreatureRig buildDemon(ModelBuilder& p_model)
{
    const size_t skin = p_model.addMaterial("DemonSkin", {0.7f, 0.09f, 0.05f}, 0.05f, 0.55f);
    const size_t dark = p_model.addMaterial("DemonDark", {0.12f, 0.06f, 0.06f}, 0.1f, 0.5f);
    const size_t horn = p_model.addMaterial("DemonHorn", {0.2f, 0.15f, 0.1f}, 0.1f, 0.3f);
    const size_t eyes = p_model.addMaterial("DemonEyes", {1.0f, 0.92f, 0.2f}, 0.0f, 0.2f);
    const size_t fire = p_model.addMaterial("DemonFire", {1.0f, 0.45f, 0.04f}, 0.0f, 0.3f);
    const size_t core = p_model.addMaterial("DemonFireCore", {1.0f, 0.93f, 0.5f}, 0.0f, 0.2f);
    CreatureRig rig;
    addSpine(p_model, rig, 92.0f, 40.0f, 6.0f);
    p_model.addSphere(rig.m_hips, "Pelvis", skin, V3(0.0f, 0.0f, 0.0f), 16.0f, V3(1.3f, 0.9f, 1.0f));
    p_model.addBox(rig.m_hips, "Loincloth", dark, V3(0.0f, -12.0f, 14.0f), V3(22.0f, 24.0f, 3.0f));
    for (int side = 0; side < 2; ++side) {
        demonLeg(p_model, rig, side, skin, dark);
    }
    // One joint carries all three tail pieces. It hangs from the hips, which lets the shoot take
    // turn the tail against the torso.
    rig.m_tail = p_model.addGroup(rig.m_hips, "Tail", V3(0.0f, 0.0f, -14.0f));
    addSegment(p_model, rig.m_tail, "TailBase", dark, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -30.0f, -30.0f), 2.6f);
    addSegment(p_model, rig.m_tail, "TailEnd", dark, V3(0.0f, -30.0f, -30.0f), V3(0.0f, -48.0f, -44.0f), 2.0f);
    addTaper(p_model, rig.m_tail, "Spade", skin, V3(0.0f, -46.0f, -43.0f), V3(0.0f, -58.0f, -50.0f), 6.0f, 0.3f);

    Element* torso = rig.m_torso;
    p_model.addSphere(torso, "Abdomen", skin, V3(0.0f, 16.0f, 2.0f), 15.0f, V3(1.1f, 1.2f, 0.85f));
    p_model.addSphere(torso, "Chest", skin, V3(0.0f, 42.0f, 2.0f), 20.0f, V3(1.35f, 1.0f, 0.9f));
    // The neck ends at the very point where the head joint sits, and it belongs to the torso: a
    // turn of the head pivots on its upper end and leaves the neck still.
    addSegment(p_model, torso, "Neck", skin, V3(0.0f, 54.0f, 2.0f), V3(0.0f, 64.0f, 4.0f), 7.0f);
    // The head: two horns curving up and back, burning yellow eyes.
    rig.m_head = p_model.addGroup(torso, "Head", V3(0.0f, 64.0f, 4.0f));
    Element* head = rig.m_head;
    p_model.addSphere(head, "Skull", skin, V3(0.0f, 8.0f, 2.0f), 11.0f, V3(0.95f, 1.1f, 1.0f));
    p_model.addSphere(head, "Chin", skin, V3(0.0f, 1.0f, 7.0f), 7.5f, V3(0.9f, 0.7f, 1.0f));
    for (int side = 0; side < 2; ++side) {
        const float s = sideSign(side);
        p_model.addSphere(head, sided("Eye", side), eyes, V3(4.5f * s, 10.0f, 11.5f), 2.5f);
        addTaper(p_model, head, sided("HornBase", side), horn, V3(7.0f * s, 13.0f, 0.0f), V3(15.0f * s, 20.0f, -2.0f),
                 4.2f, 2.8f);
        // The tip starts at the end point of the base and with the same radius, 2.8, so the two
        // straight tapers read as one bent horn. Change both together.
        addTaper(p_model, head, sided("HornTip", side), horn, V3(15.0f * s, 20.0f, -2.0f), V3(17.0f * s, 28.0f, -10.0f),
                 2.8f, 0.3f);
    }
    for (int side = 0; side < 2; ++side) {
        demonArm(p_model, rig, side, skin, dark, fire, core);
    }
    return rig;
}

void demonTakes(ModelBuilder& p_model, const CreatureRig& p_rig)
{
    GaitStyle idle;
    idle.m_duration = 1500.0;
    idle.m_armSwing = 5.0f;
    idle.m_lean = 2.0f;
    idle.m_twist = 5.0f;
    idle.m_tailSwing = 20.0f;
    idle.m_bob = 2.0f;
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_IDLE, idle);
    GaitStyle walk{760.0, 26.0f, 34.0f, 20.0f, 5.0f, 8.0f, 20.0f, 1.0f, 1.0f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_WALK, walk);
    GaitStyle run{500.0, 34.0f, 50.0f, 30.0f, 14.0f, 10.0f, 26.0f, 1.0f, 1.5f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_RUN, run);

    // Shoot: the fire hand swings back, hurls forward at 350 ms and follows
    // through; the torso twists into the throw.
    creature::addPoseTake(p_model, p_rig, RIG_TAKE_SHOOT, 760.0, 19, [&](double p_time) {
        Pose pose = creature::restPose(p_rig);
        // Positive swings the hanging arm back, negative forward: 50 degrees back at 200 ms, 100
        // forward at 350 ms when the fire is hurled, then a slower return over the rest of the
        // take.
        const float arm =
            curve(p_time, {{0.0, 0.0f}, {200.0, 50.0f}, {350.0, -100.0f}, {460.0, -80.0f}, {760.0, 0.0f}});
        // The elbow is bent by 70 degrees at the back of the swing and nearly straight, at 10, at
        // the release, so the forearm whips out as the shoulder comes forward.
        const float bend = curve(p_time, {{0.0, 0.0f}, {200.0, -70.0f}, {350.0, -10.0f}, {760.0, 0.0f}});
        const float twist = curve(p_time, {{0.0, 0.0f}, {200.0, -20.0f}, {350.0, 15.0f}, {760.0, 0.0f}});
        pose.m_shoulders[1] = turnX(arm);
        pose.m_elbows[1] = turnX(bend);
        // The left arm swings against the right at three tenths of its angle: 15 degrees forward
        // while the other is drawn back, 30 back at the release. The 15 degrees sideways do not
        // depend on the time.
        pose.m_shoulders[0] = turnXZ(-0.3f * arm, 15.0f);
        pose.m_torso = turnXY(curve(p_time, {{0.0, 0.0f}, {200.0, -6.0f}, {350.0, 12.0f}, {760.0, 0.0f}}), twist);
        // The head undoes seven tenths of the torso's twist, so it keeps looking nearly ahead: at
        // 350 ms the torso is at 15 and the head at -10.5, which leaves 4.5.
        pose.m_head = creature::turnY(-0.7f * twist);
        // The tail hangs from the hips and does not share the twist, so this turns it fully to the
        // opposite side as a counterweight.
        pose.m_tail = creature::turnY(-twist);
        return pose;
    });

    creature::addFallTake(p_model, p_rig,
                          FallStyle{6, 1100.0, V3(1.0f, 0.0f, 0.0f), -86.0f, 20.0f, -5.0f, 60.0f, -45.0f});
    // The angle is positive here, so this fall goes onto the face, where the one before it goes
    // onto the back. The warrior's take 6 is the forward fall, so the take numbers do not mean the
    // same direction in every model.
    creature::addFallTake(p_model, p_rig,
                          FallStyle{7, 1200.0, V3(1.0f, 0.0f, 0.0f), 86.0f, 25.0f, 0.0f, 45.0f, -45.0f});
    creature::addFallTake(p_model, p_rig, FallStyle{9, 1300.0, V3(0.0f, 0.0f, 1.0f), 84.0f, 26.0f, 10.0f, -40.0f});
}

// ---- DEV2: the arch-demon ----------------------------------------------

void archDemonLeg(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_skin, size_t p_bronze)
{
    // Hips at 84, less 4, less 40 to the knee, less 40 to the underside of the foot (centre at
    // -35.5, half of its height 9 below) gives 0.
    const float s = sideSign(p_side);
    Element* thigh = p_model.addGroup(p_rig.m_hips, sided("Thigh", p_side), V3(16.0f * s, -4.0f, 0.0f));
    p_rig.m_thighs[p_side] = thigh;
    addTaper(p_model, thigh, "Thigh", p_skin, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -40.0f, 6.0f), 12.0f, 9.0f);
    Element* knee = p_model.addGroup(thigh, sided("Knee", p_side), V3(0.0f, -40.0f, 6.0f));
    p_rig.m_knees[p_side] = knee;
    p_model.addSphere(knee, "KneeGuard", p_bronze, V3(0.0f, 0.0f, 3.0f), 9.0f);
    addTaper(p_model, knee, "Greave", p_bronze, V3(0.0f, -4.0f, 0.0f), V3(0.0f, -32.0f, -3.0f), 9.5f, 7.5f);
    p_model.addBox(knee, "Foot", p_skin, V3(0.0f, -35.5f, 4.0f), V3(18.0f, 9.0f, 30.0f));
    for (int toe = -1; toe <= 1; ++toe) {
        addTaper(p_model, knee, "Toe" + std::to_string(toe + 2), p_bronze, V3(6.0f * float(toe), -37.0f, 18.0f),
                 V3(7.0f * float(toe), -38.0f, 27.0f), 3.0f, 0.3f);
    }
}

// A folded bat wing on the upper back: the arm bone up to the wrist above
// the shoulders, the finger bones down along the back, a membrane between.
void archDemonWing(ModelBuilder& p_model, CreatureRig& p_rig, int p_side, size_t p_skin, size_t p_membrane)
{
    const float s = sideSign(p_side);
    Element* wing = p_model.addGroup(p_rig.m_torso, sided("Wing", p_side), V3(14.0f * s, 54.0f, -20.0f));
    // The sign makes the two wings move as mirror images. The wings are the first two sways of
    // this rig, left then right, ahead of the staff's grip.
    p_rig.m_sways.push_back(creature::Sway{wing, V3(0.0f, 1.0f, 0.0f), 6.0f * s, 0.0f});
    // The arm bone ends here and the thumb and all three fingers start here, so the wing stays
    // joined when this one point is moved.
    const V3 wrist(12.0f * s, 36.0f, -14.0f);
    addTaper(p_model, wing, "ArmBone", p_skin, V3(0.0f, 0.0f, 0.0f), wrist, 4.5f, 3.0f);
    addTaper(p_model, wing, "Thumb", p_skin, wrist, V3(14.0f * s, 41.0f, -10.0f), 2.5f, 0.3f);
    const V3 tips[3] = {V3(26.0f * s, -46.0f, -30.0f), V3(20.0f * s, -62.0f, -24.0f), V3(14.0f * s, -70.0f, -16.0f)};
    for (int finger = 0; finger < 3; ++finger) {
        addSegment(p_model, wing, "Finger" + std::to_string(finger + 1), p_skin, wrist, tips[finger], 1.8f);
    }
    Element* sheet = p_model.addGroup(wing, "Membrane", V3(17.0f * s, -14.0f, -22.0f), V3(-6.0f, 0.0f, 4.0f * s));
    // The membrane is a sphere squashed to half sizes of 4.8, 50 and 12.8. Around its centre at y
    // -14 it reaches from 36, the height of the wrist, down to -64, among the finger tips, before
    // the slight tilt of its group.
    p_model.addSphere(sheet, "Sheet", p_membrane, V3(0.0f, 0.0f, 0.0f), 40.0f, V3(0.12f, 1.25f, 0.32f));
}

CreatureRig buildArchDemon(ModelBuilder& p_model)
{
    const size_t skin = p_model.addMaterial("ArchDemonSkin", {0.12f, 0.11f, 0.15f}, 0.25f, 0.4f);
    const size_t bronze = p_model.addMaterial("ArchDemonBronze", {0.66f, 0.44f, 0.16f}, 0.9f, 0.35f);
    const size_t membrane = p_model.addMaterial("ArchDemonWing", {0.3f, 0.08f, 0.2f}, 0.0f, 0.6f);
    const size_t horn = p_model.addMaterial("ArchDemonHorn", {0.84f, 0.78f, 0.6f}, 0.0f, 0.4f);
    const size_t flame = p_model.addMaterial("ArchDemonFlame", {0.62f, 0.3f, 1.0f}, 0.0f, 0.2f);
    CreatureRig rig;
    // The hips, torso and leg joints have to exist before the loops below; this rig has no tail,
    // so m_tail is never set.
    addSpine(p_model, rig, 84.0f, 38.0f, 8.0f);
    p_model.addSphere(rig.m_hips, "Pelvis", skin, V3(0.0f, 0.0f, 0.0f), 22.0f, V3(1.35f, 0.85f, 1.0f));
    p_model.addTorus(rig.m_hips, "Belt", bronze, V3(0.0f, 4.0f, 0.0f), 27.0f, 4.0f);
    p_model.addBox(rig.m_hips, "Tasset", bronze, V3(0.0f, -14.0f, 20.0f), V3(26.0f, 22.0f, 3.0f));
    for (int side = 0; side < 2; ++side) {
        archDemonLeg(p_model, rig, side, skin, bronze);
    }
    Element* torso = rig.m_torso;
    p_model.addSphere(torso, "Abdomen", skin, V3(0.0f, 16.0f, 0.0f), 20.0f, V3(1.2f, 1.1f, 0.9f));
    p_model.addSphere(torso, "Chest", skin, V3(0.0f, 44.0f, 2.0f), 27.0f, V3(1.4f, 0.95f, 0.95f));
    p_model.addSphere(torso, "Breastplate", bronze, V3(0.0f, 44.0f, 16.0f), 22.0f, V3(1.3f, 0.9f, 0.55f));
    // The breastplate's front lies at 16 + 22 * 0.55 = 28.1, so a gem centred at z 28 stands half
    // out of the metal. It has to move with the plate.
    p_model.addSphere(torso, "Gem", flame, V3(0.0f, 46.0f, 28.0f), 4.5f);
    for (int side = 0; side < 2; ++side) {
        const float s = sideSign(side);
        p_model.addSphere(torso, sided("Pauldron", side), bronze, V3(36.0f * s, 54.0f, 0.0f), 13.0f,
                          V3(1.0f, 0.8f, 1.0f));
        addTaper(p_model, torso, sided("PauldronSpike", side), bronze, V3(38.0f * s, 60.0f, 0.0f),
                 V3(44.0f * s, 76.0f, -2.0f), 4.0f, 0.3f);
        archDemonWing(p_model, rig, side, skin, membrane);
    }
    // The head: great ram horns curling out and forward, violet eyes.
    rig.m_head = p_model.addGroup(torso, "Head", V3(0.0f, 66.0f, 6.0f));
    Element* head = rig.m_head;
    p_model.addSphere(head, "Skull", skin, V3(0.0f, 8.0f, 2.0f), 13.0f, V3(1.0f, 1.05f, 1.05f));
    p_model.addSphere(head, "Jaw", skin, V3(0.0f, 1.0f, 8.0f), 9.0f, V3(1.0f, 0.7f, 1.0f));
    for (int side = 0; side < 2; ++side) {
        const float s = sideSign(side);
        p_model.addSphere(head, sided("Eye", side), flame, V3(5.5f * s, 10.0f, 13.0f), 2.6f);
        addTaper(p_model, head, sided("HornRoot", side), horn, V3(9.0f * s, 14.0f, -2.0f), V3(22.0f * s, 22.0f, -8.0f),
                 6.0f, 4.8f);
        // The three horn pieces share their end points and radii, 4.8 at the first bend and 3.6 at
        // the second; an edit to one end needs the same edit at the start of the next piece.
        addTaper(p_model, head, sided("HornCurl", side), horn, V3(22.0f * s, 22.0f, -8.0f), V3(29.0f * s, 12.0f, -2.0f),
                 4.8f, 3.6f);
        addTaper(p_model, head, sided("HornTip", side), horn, V3(29.0f * s, 12.0f, -2.0f), V3(26.0f * s, 3.0f, 9.0f),
                 3.6f, 0.4f);
    }
    // The arms; the right hand holds the staff on a grip joint, its violet
    // flame at the head where the bolt leaves.
    for (int side = 0; side < 2; ++side) {
        const float s = sideSign(side);
        Element* shoulder = p_model.addGroup(torso, sided("Shoulder", side), V3(36.0f * s, 46.0f, 2.0f));
        rig.m_shoulders[side] = shoulder;
        addTaper(p_model, shoulder, "UpperArm", skin, V3(0.0f, 0.0f, 0.0f), V3(5.0f * s, -32.0f, 4.0f), 9.0f, 7.5f);
        Element* elbow = p_model.addGroup(shoulder, sided("Elbow", side), V3(5.0f * s, -32.0f, 4.0f));
        rig.m_elbows[side] = elbow;
        addTaper(p_model, elbow, "Forearm", skin, V3(0.0f, 0.0f, 0.0f), V3(0.0f, -28.0f, 12.0f), 7.5f, 6.5f);
        // Both ends lie on the forearm's axis, which is at about z 3.4 for y -8 and z 9.4 for y
        // -22. The radius 8.5 exceeds the forearm's 7.5, so the bracer wraps round it.
        addSegment(p_model, elbow, "Bracer", bronze, V3(0.0f, -8.0f, 3.5f), V3(0.0f, -22.0f, 9.5f), 8.5f);
        p_model.addSphere(elbow, "Fist", skin, V3(0.0f, -30.0f, 13.0f), 7.0f);
        // The left hand stays empty, so the staff, its grip and the Muzzle joint are built once,
        // on the right.
        if (side == 0) {
            continue;
        }
        Element* grip = p_model.addGroup(elbow, "Grip", V3(0.0f, -30.0f, 13.0f));
        // The grip is entered as a sway with zeros for both numbers, so that a pose can turn the
        // staff in the hand. It comes third, after the two wings.
        rig.m_sways.push_back(creature::Sway{grip, V3(1.0f, 0.0f, 0.0f), 0.0f, 0.0f});
        // The shaft is 116 long and centred 2 above the fist, so it runs from -56 to 60, where the
        // foot and the ring sit. At rest the fist is 76 above the floor, which keeps the foot
        // clear of it.
        p_model.addCylinder(grip, "Staff", bronze, V3(0.0f, 2.0f, 0.0f), 2.6f, 116.0f);
        p_model.addSphere(grip, "StaffFoot", bronze, V3(0.0f, -56.0f, 0.0f), 3.5f);
        p_model.addTorus(grip, "StaffRing", bronze, V3(0.0f, 60.0f, 0.0f), 7.0f, 1.6f);
        p_model.addSphere(grip, "StaffFlame", flame, V3(0.0f, 66.0f, 0.0f), 6.5f, V3(1.0f, 1.4f, 1.0f));
        // The muzzle sits within the flame at the staff's upper end, so its place depends on
        // shoulder, elbow and grip together.
        p_model.addGroup(grip, "Muzzle", V3(0.0f, 67.0f, 0.0f));
    }
    return rig;
}

void archDemonTakes(ModelBuilder& p_model, const CreatureRig& p_rig)
{
    GaitStyle idle;
    idle.m_duration = 2000.0;
    idle.m_armSwing = 3.0f;
    idle.m_lean = 1.0f;
    idle.m_twist = 3.0f;
    idle.m_sway = 0.6f;
    idle.m_bob = 2.0f;
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_IDLE, idle);
    GaitStyle walk{900.0, 24.0f, 30.0f, 12.0f, 4.0f, 8.0f, 0.0f, 1.0f, 1.0f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_WALK, walk);
    GaitStyle run{600.0, 28.0f, 44.0f, 18.0f, 10.0f, 10.0f, 0.0f, 1.5f, 1.0f};
    creature::addGaitTake(p_model, p_rig, RIG_TAKE_RUN, run);

    // Shoot: the wings half open, the staff swings down to point its flame
    // ahead, thrusts at 350 ms and is raised again.
    creature::addPoseTake(p_model, p_rig, RIG_TAKE_SHOOT, 1000.0, 20, [&](double p_time) {
        Pose pose = creature::restPose(p_rig);
        // The staff points ahead from 280 to 620 ms, so the whole thrust, from 280 to 520 ms,
        // happens while it is down.
        const float point = curve(p_time, {{0.0, 0.0f}, {280.0, 1.0f}, {620.0, 1.0f}, {1000.0, 0.0f}});
        const float thrust = curve(p_time, {{280.0, 0.0f}, {350.0, 1.0f}, {520.0, 0.0f}});
        // The wings open a little later than the staff comes down and stay open until 700 ms; all
        // three curves are back at 0 by the end of the take.
        const float spread = curve(p_time, {{0.0, 0.0f}, {300.0, 1.0f}, {700.0, 1.0f}, {1000.0, 0.0f}});
        pose.m_shoulders[1] = turnX(-20.0f * point - 12.0f * thrust);
        // In the thrust the elbow opens by 10 degrees while the shoulder lifts by 12 more, which
        // pushes the fist forward rather than only up.
        pose.m_elbows[1] = turnX(-60.0f * point + 10.0f * thrust);
        pose.m_shoulders[0] = turnXZ(-20.0f * point, 30.0f * spread);
        pose.m_elbows[0] = turnX(-50.0f * point);
        pose.m_torso = turnXY(-4.0f * point + 8.0f * thrust, 8.0f * point);
        pose.m_head = turnX(-4.0f * point);
        // The order is that of buildArchDemon: left wing, right wing, grip. The wings get opposite
        // signs to open as mirror images. The grip's 150 degrees outweigh the -20 and -60 of
        // shoulder and elbow, so the staff ends up tipped 70 degrees forward from upright against
        // the torso, flame first.
        pose.m_sways = {turnYZ(-35.0f * spread, -25.0f * spread), turnYZ(35.0f * spread, 25.0f * spread),
                        turnX(150.0f * point)};
        return pose;
    });

    creature::addFallTake(p_model, p_rig, FallStyle{6, 1500.0, V3(1.0f, 0.0f, 0.0f), 84.0f, 38.0f, 0.0f, 50.0f});
    // The turn about the negated z axis lays the body on its side towards +x, while the fall
    // before it goes forward onto the face.
    creature::addFallTake(p_model, p_rig, FallStyle{7, 1600.0, V3(0.0f, 0.0f, -1.0f), 84.0f, 46.0f, 15.0f, -40.0f});
}

}  // namespace creature_models

void addAlienModelFiles(std::vector<DemoFile>& p_files)
{
    // Joins a build function and a takes function into the one callable that enemyModelFile is
    // given. Plain function pointers are enough, as the functions hold no state.
    const auto model = [](creature::CreatureRig (*p_build)(ModelBuilder&),
                          void (*p_takes)(ModelBuilder&, const creature::CreatureRig&)) {
        // The two pointers are captured by value, so the callable stays valid after this function
        // has returned. The rig is an argument of the takes call, so the model is fully built
        // before the first take is added, and it lives until that call is over.
        return [p_build, p_takes](ModelBuilder& p_model) { p_takes(p_model, p_build(p_model)); };
    };
    // Each pair has to match: the takes address sways by position and joints by the slots its own
    // build function filled, so another model's takes would compile here and still move the wrong
    // parts.
    p_files.push_back(enemyModelFile("gfx/enemies/ALN1.v3d",
                                     model(creature_models::buildWarrior, creature_models::alienWarriorTakes)));
    p_files.push_back(enemyModelFile("gfx/enemies/ALN2.v3d",
                                     model(creature_models::buildBrute, creature_models::alienBruteTakes)));
    p_files.push_back(enemyModelFile("gfx/enemies/DEV1.v3d",
                                     model(creature_models::buildDemon, creature_models::demonTakes)));
    p_files.push_back(enemyModelFile("gfx/enemies/DEV2.v3d",
                                     model(creature_models::buildArchDemon, creature_models::archDemonTakes)));
}

}  // namespace quorvantis::demo
