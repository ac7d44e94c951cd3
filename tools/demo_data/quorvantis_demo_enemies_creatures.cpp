// The flying skull, the mech walker and the floating eye: shapes on group
// elements, their clips key tracks on those groups, all facing +z.
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_model_parts.h"

#include "tools/demo_data/quorvantis_demo_model_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quorvantis::demo {

// Kept apart from the other model files' helpers, which share a unity
// build with these.
namespace creatures {
namespace {

using V3 = vek::Vector3<float>;
using Q4 = vek::Vector4<float>;
using Element = vek::IElement3D<float>;
using Clip = vek::IAnimationAction<float>;

constexpr float kTwoPi = 6.2831853f;
constexpr float kDegrees = 57.29578f;
// Key steps of a looping clip: fine enough for the bounds to follow the
// limbs closely.
constexpr int kSteps = 16;

// The clip's animation node driving the element.
vek::IAnimationNode<float>* nodeOf(Clip* p_clip, Element* p_element)
{
    return model_kit::addClipNode(p_clip, p_element->getGUID());
}

// A track of kSteps + 1 keys spread evenly over the clip, each p_value of
// the phase (0 to 2 pi over the clip).
template <typename Key, typename F>
void fillSteps(vek::Array<Key>& p_track, double p_duration, F p_value)
{
    p_track.resize(kSteps + 1);
    for (int step = 0; step <= kSteps; ++step) {
        const float phase = kTwoPi * float(step) / float(kSteps);
        p_track.getData()[step].time = p_duration * step / kSteps;
        p_track.getData()[step].value = p_value(phase);
    }
}

// The rotation key of the element angles (degrees): about x first, then y,
// then z, as an element's own rotation turns.
Q4 turnXYZ(float p_x, float p_y, float p_z)
{
    return model_kit::compose(model_kit::compose(model_kit::keyTurn(p_x, 1, 0, 0), model_kit::keyTurn(p_y, 0, 1, 0)),
                              model_kit::keyTurn(p_z, 0, 0, 1));
}

// A cylinder from (y0, z0) to (y1, z1) in the y-z plane.
void segmentYZ(ModelBuilder& p_model, Element* p_parent, const std::string& p_name, size_t p_material, float p_y0,
               float p_z0, float p_y1, float p_z1, float p_radius)
{
    const float dy = p_y1 - p_y0;
    const float dz = p_z1 - p_z0;
    const float length = std::sqrt(dy * dy + dz * dz);
    p_model.addCylinder(p_parent, p_name, p_material, V3(0.0f, (p_y0 + p_y1) / 2.0f, (p_z0 + p_z1) / 2.0f), p_radius,
                        length, V3(std::atan2(dz, dy) * kDegrees, 0.0f, 0.0f));
}

// ---- The flying skull.

// The skull's centre; its lowest point, the flames' tips, lies 0.5 up.
constexpr float kSkullHeight = 0.75f;
// The skull's centre when it lies dead on its side.
constexpr float kSkullFloorY = 0.26f;

struct SkullRig {
    Element* skull = nullptr;
    Element* jaw = nullptr;
    Element* flames[2] = {};
};

// The skull's shapes: cranium, face, sockets with glowing eyes, a metal
// crest, a jet on each temple and the hinged jaw; the muzzle between the
// teeth.
SkullRig buildSkull(ModelBuilder& p_model)
{
    const size_t bone = p_model.addMaterial("SkullBone", {0.86f, 0.82f, 0.68f}, 0.0f, 0.55f);
    const size_t teeth = p_model.addMaterial("SkullTeeth", {0.97f, 0.96f, 0.88f}, 0.0f, 0.35f);
    const size_t metal = p_model.addMaterial("SkullMetal", {0.62f, 0.66f, 0.72f}, 1.0f, 0.25f);
    const size_t socket = p_model.addMaterial("SkullSockets", {0.05f, 0.04f, 0.04f}, 0.0f, 0.9f);
    const size_t glow = p_model.addMaterial("SkullEyes", {0.2f, 0.9f, 1.0f}, 0.0f, 0.2f);
    const size_t flame = p_model.addMaterial("SkullFlame", {1.0f, 0.6f, 0.1f}, 0.0f, 0.6f);
    SkullRig rig;
    rig.skull = p_model.addGroup(p_model.root(), "Skull", V3(0.0f, kSkullHeight, 0.0f));
    p_model.addSphere(rig.skull, "Cranium", bone, V3(0.0f, 0.06f, -0.02f), 0.2f, V3(1.0f, 0.95f, 1.12f));
    p_model.addBox(rig.skull, "Face", bone, V3(0.0f, -0.05f, 0.11f), V3(0.28f, 0.14f, 0.2f));
    p_model.addBox(rig.skull, "Crest", metal, V3(0.0f, 0.22f, -0.04f), V3(0.06f, 0.08f, 0.34f));
    p_model.addBox(rig.skull, "Nose", socket, V3(0.0f, -0.04f, 0.212f), V3(0.045f, 0.05f, 0.02f));
    p_model.addBox(rig.skull, "UpperTeeth", teeth, V3(0.0f, -0.13f, 0.17f), V3(0.2f, 0.04f, 0.07f));
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 0.075f : -0.075f;
        const std::string suffix = side == 0 ? "Left" : "Right";
        p_model.addSphere(rig.skull, "Socket" + suffix, socket, V3(x, 0.04f, 0.17f), 0.055f);
        p_model.addSphere(rig.skull, "EyeLight" + suffix, glow, V3(x, 0.04f, 0.215f), 0.022f);
        // A jet on each temple, its flame pointing down and back.
        Element* jet = p_model.addGroup(rig.skull, "Jet" + suffix, V3(x * 2.7f, -0.04f, -0.08f),
                                        V3(20.0f, 0.0f, 0.0f));
        p_model.addCylinder(jet, "Nozzle", metal, V3(0.0f, 0.0f, 0.0f), 0.05f, 0.16f);
        p_model.addTorus(jet, "Rim", metal, V3(0.0f, -0.08f, 0.0f), 0.05f, 0.012f);
        rig.flames[side] = p_model.addCone(jet, "Flame", flame, V3(0.0f, -0.15f, 0.0f), 0.005f, 0.04f, 0.14f);
    }
    rig.jaw = p_model.addGroup(rig.skull, "Jaw", V3(0.0f, -0.09f, 0.0f));
    p_model.addBox(rig.jaw, "Mandible", bone, V3(0.0f, -0.07f, 0.1f), V3(0.24f, 0.05f, 0.2f));
    p_model.addBox(rig.jaw, "LowerTeeth", teeth, V3(0.0f, -0.035f, 0.17f), V3(0.18f, 0.035f, 0.05f));
    p_model.addGroup(rig.skull, "Muzzle", V3(0.0f, -0.12f, 0.24f));
    return rig;
}

// A hovering clip: the skull bobs by p_bob, pitches forward by p_pitch and
// sways about y by p_sway (degrees), the flames flicker at p_flame of their
// length.
void skullHover(const SkullRig& p_rig, ModelBuilder& p_model, const char* p_name, double p_duration, float p_bob,
                float p_pitch, float p_sway, float p_flame)
{
    Clip* clip = model_kit::addClip(p_model.root(), p_name, p_duration);
    vek::IAnimationNode<float>* skull = nodeOf(clip, p_rig.skull);
    fillSteps(skull->getMutablePositionKeys(), p_duration,
              [&](float p_phase) { return V3(0.0f, kSkullHeight + p_bob * std::sin(p_phase), 0.0f); });
    fillSteps(skull->getMutableRotationKeys(), p_duration, [&](float p_phase) {
        return turnXYZ(p_pitch + 3.0f * std::cos(p_phase), p_sway * std::sin(p_phase), 0.0f);
    });
    for (int side = 0; side < 2; ++side) {
        vek::IAnimationNode<float>* flame = nodeOf(clip, p_rig.flames[side]);
        fillSteps(flame->getMutableScaleKeys(), p_duration, [&](float p_phase) {
            const float flicker = 1.0f + 0.2f * std::sin(3.0f * p_phase + float(side) * 2.0f);
            return V3(1.0f, p_flame * flicker, 1.0f);
        });
    }
}

// The skull with its clips.
void skull(ModelBuilder& p_model)
{
    const SkullRig rig = buildSkull(p_model);
    skullHover(rig, p_model, "Idle", 2000.0, 0.03f, 0.0f, 6.0f, 1.0f);
    skullHover(rig, p_model, "Walk", 1000.0, 0.045f, 10.0f, 3.0f, 1.3f);
    skullHover(rig, p_model, "Run", 600.0, 0.05f, 18.0f, 2.0f, 1.6f);

    // Shoot: the jaw drops open before the bolt leaves (350 ms), the skull
    // kicks up and back and settles.
    Clip* shoot = model_kit::addClip(p_model.root(), "Shoot", 700.0);
    vek::IAnimationNode<float>* skull = nodeOf(shoot, rig.skull);
    model_kit::setKeys(skull->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kSkullHeight, 0.0f)},
                                                         {380.0, V3(0.0f, kSkullHeight + 0.02f, -0.06f)},
                                                         {700.0, V3(0.0f, kSkullHeight, 0.0f)}});
    model_kit::setKeys(skull->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                         {250.0, turnXYZ(4.0f, 0.0f, 0.0f)},
                                                         {380.0, turnXYZ(-12.0f, 0.0f, 0.0f)},
                                                         {700.0, turnXYZ(0.0f, 0.0f, 0.0f)}});
    vek::IAnimationNode<float>* jaw = nodeOf(shoot, rig.jaw);
    model_kit::setKeys(jaw->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                       {250.0, turnXYZ(28.0f, 0.0f, 0.0f)},
                                                       {450.0, turnXYZ(28.0f, 0.0f, 0.0f)},
                                                       {650.0, turnXYZ(0.0f, 0.0f, 0.0f)}});
    for (Element* flame : rig.flames) {
        model_kit::setKeys(nodeOf(shoot, flame)->getMutableScaleKeys(), {std::pair{0.0, V3(1.0f, 1.0f, 1.0f)},
                                                                          {380.0, V3(1.2f, 1.8f, 1.2f)},
                                                                          {700.0, V3(1.0f, 1.0f, 1.0f)}});
    }

    // Death: the jets die, the skull jerks up, then drops, rolls onto its
    // side, bounces once and lies on the floor, the jaw hanging open.
    Clip* death = model_kit::addClip(p_model.root(), "Death", 1400.0);
    vek::IAnimationNode<float>* fall = nodeOf(death, rig.skull);
    model_kit::setKeys(fall->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kSkullHeight, 0.0f)},
                                                        {200.0, V3(0.0f, kSkullHeight + 0.05f, -0.03f)},
                                                        {850.0, V3(0.0f, kSkullFloorY, -0.1f)},
                                                        {1050.0, V3(0.0f, kSkullFloorY + 0.06f, -0.12f)},
                                                        {1400.0, V3(0.0f, kSkullFloorY, -0.14f)}});
    model_kit::setKeys(fall->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                        {200.0, turnXYZ(-10.0f, 0.0f, 0.0f)},
                                                        {850.0, turnXYZ(20.0f, 0.0f, 70.0f)},
                                                        {1400.0, turnXYZ(15.0f, 0.0f, 82.0f)}});
    model_kit::setKeys(nodeOf(death, rig.jaw)->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                                          {600.0, turnXYZ(35.0f, 0.0f, 0.0f)},
                                                                          {1400.0, turnXYZ(22.0f, 0.0f, 0.0f)}});
    for (Element* flame : rig.flames) {
        model_kit::setKeys(nodeOf(death, flame)->getMutableScaleKeys(), {std::pair{0.0, V3(1.0f, 1.0f, 1.0f)},
                                                                          {600.0, V3(0.1f, 0.05f, 0.1f)},
                                                                          {1400.0, V3(0.1f, 0.05f, 0.1f)}});
    }
}

// ---- The mech walker.

// The hips' height: thigh, shin and foot reach from there to the floor.
constexpr float kWalkerHip = 0.94f;
// How far below the hip the foot stands when the leg is straight down.
constexpr float kWalkerLegReach = 0.93f;

struct WalkerRig {
    Element* body = nullptr;
    Element* hull = nullptr;
    Element* guns[2] = {};
    Element* legs[2] = {};
    Element* shins[2] = {};
    Element* feet[2] = {};
};

const V3 kWalkerGunAt[2] = {V3(0.38f, 0.18f, 0.04f), V3(-0.38f, 0.18f, 0.04f)};

// The walker's shapes: the hull (cabin, roof, canopy, chin, stripe,
// engine, antenna) with a gun on each side, the right one holding the
// muzzle, and the two legs of hip, shin and foot groups.
WalkerRig buildWalker(ModelBuilder& p_model)
{
    const size_t hull = p_model.addMaterial("WalkerHull", {0.36f, 0.42f, 0.2f}, 0.5f, 0.45f);
    const size_t stripe = p_model.addMaterial("WalkerStripe", {0.95f, 0.75f, 0.1f}, 0.2f, 0.4f);
    const size_t frame = p_model.addMaterial("WalkerFrame", {0.2f, 0.21f, 0.22f}, 0.9f, 0.35f);
    const size_t glass = p_model.addMaterial("WalkerGlass", {0.3f, 0.85f, 0.95f}, 0.1f, 0.05f);
    WalkerRig rig;
    rig.body = p_model.addGroup(p_model.root(), "Body", V3(0.0f, kWalkerHip, 0.0f));
    rig.hull = p_model.addGroup(rig.body, "Hull", V3(0.0f, 0.0f, 0.0f));
    p_model.addBox(rig.hull, "Cabin", hull, V3(0.0f, 0.2f, 0.0f), V3(0.6f, 0.36f, 0.66f));
    p_model.addBox(rig.hull, "Roof", hull, V3(0.0f, 0.41f, -0.06f), V3(0.5f, 0.06f, 0.5f));
    p_model.addBox(rig.hull, "Canopy", glass, V3(0.0f, 0.26f, 0.33f), V3(0.42f, 0.12f, 0.04f));
    p_model.addBox(rig.hull, "Chin", frame, V3(0.0f, 0.07f, 0.33f), V3(0.5f, 0.12f, 0.12f), V3(35.0f, 0.0f, 0.0f));
    p_model.addBox(rig.hull, "Stripe", stripe, V3(0.0f, 0.12f, 0.0f), V3(0.62f, 0.05f, 0.68f));
    p_model.addBox(rig.hull, "Engine", frame, V3(0.0f, 0.22f, -0.38f), V3(0.4f, 0.26f, 0.12f));
    p_model.addCylinder(rig.hull, "Antenna", frame, V3(0.18f, 0.54f, -0.2f), 0.012f, 0.2f);
    for (int side = 0; side < 2; ++side) {
        const std::string suffix = side == 0 ? "Left" : "Right";
        rig.guns[side] = p_model.addGroup(rig.hull, "Gun" + suffix, kWalkerGunAt[side]);
        p_model.addBox(rig.guns[side], "Pod", hull, V3(0.0f, 0.0f, 0.0f), V3(0.14f, 0.18f, 0.34f));
        p_model.addCylinder(rig.guns[side], "Barrel", frame, V3(0.0f, 0.0f, 0.32f), 0.035f, 0.34f,
                            V3(90.0f, 0.0f, 0.0f));
        p_model.addCylinder(rig.guns[side], "Brake", stripe, V3(0.0f, 0.0f, 0.5f), 0.05f, 0.06f,
                            V3(90.0f, 0.0f, 0.0f));
        if (side == 1) {
            p_model.addGroup(rig.guns[side], "Muzzle", V3(0.0f, 0.0f, 0.54f));
        }

        // The leg: a thigh down and forward to the knee, a shin down and
        // back to the ankle, a flat foot with toes and a spur.
        rig.legs[side] = p_model.addGroup(rig.body, "Leg" + suffix, V3(side == 0 ? 0.24f : -0.24f, 0.0f, 0.0f));
        p_model.addSphere(rig.legs[side], "Hip", frame, V3(0.0f, 0.0f, 0.0f), 0.08f);
        segmentYZ(p_model, rig.legs[side], "Thigh", hull, 0.0f, 0.0f, -0.36f, 0.2f, 0.055f);
        rig.shins[side] = p_model.addGroup(rig.legs[side], "Shin" + suffix, V3(0.0f, -0.36f, 0.2f));
        p_model.addSphere(rig.shins[side], "Knee", frame, V3(0.0f, 0.0f, 0.0f), 0.065f);
        segmentYZ(p_model, rig.shins[side], "ShinBone", frame, 0.0f, 0.0f, -0.42f, -0.2f, 0.04f);
        rig.feet[side] = p_model.addGroup(rig.shins[side], "Foot" + suffix, V3(0.0f, -0.42f, -0.2f));
        p_model.addSphere(rig.feet[side], "Ankle", frame, V3(0.0f, 0.0f, 0.0f), 0.045f);
        segmentYZ(p_model, rig.feet[side], "Strut", frame, 0.0f, 0.0f, -0.12f, 0.03f, 0.03f);
        p_model.addBox(rig.feet[side], "Toes", hull, V3(0.0f, -0.13f, 0.08f), V3(0.16f, 0.05f, 0.3f));
        p_model.addBox(rig.feet[side], "Spur", frame, V3(0.0f, -0.13f, -0.1f), V3(0.06f, 0.04f, 0.1f));
    }
    return rig;
}

// Key tracks of the three joints of a leg: the hip swung about x by
// p_swing, the knee bent by up to p_lift while the leg swings forward (the
// foot off the floor), the foot kept level; p_phase shifts the cycle.
void walkerLegKeys(vek::IAnimationAction<float>* p_clip, const WalkerRig& p_rig, int p_side, double p_duration,
                   float p_swing, float p_lift, float p_phase)
{
    const auto hip = [=](float p_at) { return p_swing * std::cos(p_at + p_phase); };
    const auto knee = [=](float p_at) { return p_lift * std::max(0.0f, std::sin(p_at + p_phase)); };
    fillSteps(nodeOf(p_clip, p_rig.legs[p_side])->getMutableRotationKeys(), p_duration,
              [&](float p_at) { return turnXYZ(hip(p_at), 0.0f, 0.0f); });
    fillSteps(nodeOf(p_clip, p_rig.shins[p_side])->getMutableRotationKeys(), p_duration,
              [&](float p_at) { return turnXYZ(knee(p_at), 0.0f, 0.0f); });
    fillSteps(nodeOf(p_clip, p_rig.feet[p_side])->getMutableRotationKeys(), p_duration,
              [&](float p_at) { return turnXYZ(-hip(p_at) - knee(p_at), 0.0f, 0.0f); });
}

// A gait clip: the legs swing by p_swing in turn, the lifted one bending its
// knee by p_lift; the body dips as the standing leg slants (its foot stays
// on the floor), leans forward by p_lean and rolls over the standing leg;
// the hull and its guns sweep about y by p_scan.
void walkerGait(const WalkerRig& p_rig, ModelBuilder& p_model, const char* p_name, double p_duration, float p_swing,
                float p_lift, float p_lean, float p_scan)
{
    Clip* clip = model_kit::addClip(p_model.root(), p_name, p_duration);
    for (int side = 0; side < 2; ++side) {
        walkerLegKeys(clip, p_rig, side, p_duration, p_swing, p_lift, side == 0 ? 0.0f : kTwoPi / 2.0f);
    }
    vek::IAnimationNode<float>* body = nodeOf(clip, p_rig.body);
    fillSteps(body->getMutablePositionKeys(), p_duration, [&](float p_phase) {
        const float slant = p_swing * std::cos(p_phase) / kDegrees;
        const float breath = p_swing == 0.0f ? 0.012f * std::sin(p_phase) : 0.0f;
        return V3(0.0f, kWalkerHip - kWalkerLegReach * (1.0f - std::cos(slant)) + breath, 0.0f);
    });
    fillSteps(body->getMutableRotationKeys(), p_duration, [&](float p_phase) {
        return turnXYZ(p_lean, 0.0f, p_swing * 0.12f * std::sin(p_phase));
    });
    fillSteps(nodeOf(clip, p_rig.hull)->getMutableRotationKeys(), p_duration,
              [&](float p_phase) { return turnXYZ(0.0f, p_scan * std::sin(p_phase), 0.0f); });
}

// The walker's folded pose at the end of its death: the hips swung
// forward, the knees bent hard.
constexpr float kWalkerDeadHip = -60.0f;
constexpr float kWalkerDeadKnee = 124.0f;
constexpr float kWalkerDeadBodyY = 0.25f;

// The walker with its clips.
void walker(ModelBuilder& p_model)
{
    const WalkerRig rig = buildWalker(p_model);
    walkerGait(rig, p_model, "Idle", 2400.0, 0.0f, 0.0f, 0.0f, 8.0f);
    walkerGait(rig, p_model, "Walk", 1100.0, 18.0f, 35.0f, 2.0f, 0.0f);
    walkerGait(rig, p_model, "Run", 650.0, 26.0f, 50.0f, 7.0f, 0.0f);

    // Shoot: the hull dips to aim, both guns kick back as the bolt leaves
    // (350 ms), the hull rocks back and settles.
    Clip* shoot = model_kit::addClip(p_model.root(), "Shoot", 700.0);
    model_kit::setKeys(nodeOf(shoot, rig.hull)->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                                           {300.0, turnXYZ(3.0f, 0.0f, 0.0f)},
                                                                           {400.0, turnXYZ(-7.0f, 0.0f, 0.0f)},
                                                                           {700.0, turnXYZ(0.0f, 0.0f, 0.0f)}});
    for (int side = 0; side < 2; ++side) {
        const V3 at = kWalkerGunAt[side];
        const V3 back(at.x, at.y, at.z - 0.1f);
        model_kit::setKeys(nodeOf(shoot, rig.guns[side])->getMutablePositionKeys(),
                           {std::pair{0.0, at}, {340.0, at}, {380.0, back}, {700.0, at}});
    }

    // Death: the knees buckle, the body drops and tips over to its side
    // and forward, the hull slumps and lies on the folded legs.
    Clip* death = model_kit::addClip(p_model.root(), "Death", 1600.0);
    vek::IAnimationNode<float>* body = nodeOf(death, rig.body);
    model_kit::setKeys(body->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kWalkerHip, 0.0f)},
                                                        {300.0, V3(0.0f, kWalkerHip - 0.05f, 0.0f)},
                                                        {1000.0, V3(0.0f, kWalkerDeadBodyY - 0.03f, 0.05f)},
                                                        {1200.0, V3(0.0f, kWalkerDeadBodyY + 0.03f, 0.06f)},
                                                        {1600.0, V3(0.0f, kWalkerDeadBodyY, 0.06f)}});
    model_kit::setKeys(body->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                        {300.0, turnXYZ(-6.0f, 0.0f, 4.0f)},
                                                        {1000.0, turnXYZ(8.0f, 0.0f, 10.0f)},
                                                        {1600.0, turnXYZ(6.0f, 0.0f, 8.0f)}});
    model_kit::setKeys(nodeOf(death, rig.hull)->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                                           {700.0, turnXYZ(8.0f, 10.0f, 0.0f)},
                                                                           {1600.0, turnXYZ(6.0f, 12.0f, 0.0f)}});
    for (int side = 0; side < 2; ++side) {
        const float hip = kWalkerDeadHip + (side == 0 ? 0.0f : 6.0f);
        const float knee = kWalkerDeadKnee - (side == 0 ? 0.0f : 6.0f);
        model_kit::setKeys(nodeOf(death, rig.legs[side])->getMutableRotationKeys(),
                           {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                            {1000.0, turnXYZ(hip, 0.0f, side == 0 ? 6.0f : -6.0f)},
                            {1600.0, turnXYZ(hip, 0.0f, side == 0 ? 8.0f : -8.0f)}});
        model_kit::setKeys(nodeOf(death, rig.shins[side])->getMutableRotationKeys(),
                           {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)}, {1000.0, turnXYZ(knee, 0.0f, 0.0f)},
                            {1600.0, turnXYZ(knee, 0.0f, 0.0f)}});
        model_kit::setKeys(nodeOf(death, rig.feet[side])->getMutableRotationKeys(),
                           {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)}, {1000.0, turnXYZ(-hip - knee, 0.0f, 0.0f)},
                            {1600.0, turnXYZ(-hip - knee, 0.0f, 0.0f)}});
    }
}

// ---- The floating eye.

// The eyeball's centre and the height the tentacles hang from: their tips
// end just above y 0.
constexpr float kEyeCentre = 0.52f;
constexpr float kEyeTentacleRoot = 0.31f;
constexpr int kEyeTentacles = 5;
// The tentacles' outward slant at rest (degrees).
constexpr float kEyeSplay = 10.0f;
// Where the eye and the tentacles' ring end when it lies dead on the floor.
constexpr float kEyeDeadCentre = 0.31f;
constexpr float kEyeDeadTentacleRoot = 0.05f;

struct EyeRig {
    Element* eye = nullptr;
    Element* pupil = nullptr;
    Element* fins[2] = {};
    Element* tentacles = nullptr;
    Element* arms[kEyeTentacles] = {};
    Element* tips[kEyeTentacles] = {};
    float spread[kEyeTentacles] = {};
};

const V3 kEyePupilScale(1.0f, 1.0f, 0.4f);

// A tentacle's turn: slanted outward by p_splay, turned about y to its place
// round the ring (its x then points outward), the whole trailing back by
// p_trail (tips toward -z).
Q4 tentacleTurn(float p_spread, float p_splay, float p_trail)
{
    return model_kit::compose(model_kit::compose(model_kit::keyTurn(p_splay, 0, 0, 1), model_kit::keyTurn(p_spread, 0, 1, 0)),
                              model_kit::keyTurn(p_trail, 1, 0, 0));
}

// The eye's shapes: ball, iris, pupil, lid and two fins on the eye group
// with the muzzle before the pupil, and the tentacles of two hinged cones
// each round a ring below it.
EyeRig buildEye(ModelBuilder& p_model)
{
    const size_t white = p_model.addMaterial("EyeWhite", {0.94f, 0.9f, 0.84f}, 0.0f, 0.3f);
    const size_t iris = p_model.addMaterial("EyeIris", {0.25f, 0.8f, 0.2f}, 0.0f, 0.2f);
    const size_t pupil = p_model.addMaterial("EyePupil", {0.02f, 0.02f, 0.03f}, 0.0f, 0.1f);
    const size_t flesh = p_model.addMaterial("EyeFlesh", {0.7f, 0.2f, 0.25f}, 0.0f, 0.6f);
    EyeRig rig;
    rig.eye = p_model.addGroup(p_model.root(), "Eye", V3(0.0f, kEyeCentre, 0.0f));
    p_model.addSphere(rig.eye, "Ball", white, V3(0.0f, 0.0f, 0.0f), 0.3f);
    p_model.addSphere(rig.eye, "Iris", iris, V3(0.0f, 0.0f, 0.255f), 0.14f, V3(1.0f, 1.0f, 0.35f));
    rig.pupil = p_model.addSphere(rig.eye, "Pupil", pupil, V3(0.0f, 0.0f, 0.285f), 0.065f, kEyePupilScale);
    // A heavy lid over the upper half, its brow jutting over the iris.
    p_model.addSphere(rig.eye, "Lid", flesh, V3(0.0f, 0.17f, -0.02f), 0.31f, V3(1.02f, 0.55f, 1.0f));
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 1.0f : -1.0f;
        rig.fins[side] = p_model.addGroup(rig.eye, side == 0 ? "FinLeft" : "FinRight", V3(x * 0.28f, 0.0f, -0.06f));
        p_model.addSphere(rig.fins[side], "Fin", flesh, V3(x * 0.11f, 0.0f, 0.0f), 0.13f, V3(1.0f, 0.15f, 0.7f));
    }
    p_model.addGroup(rig.eye, "Muzzle", V3(0.0f, 0.0f, 0.36f));

    rig.tentacles = p_model.addGroup(p_model.root(), "Tentacles", V3(0.0f, kEyeTentacleRoot, 0.0f));
    for (int arm = 0; arm < kEyeTentacles; ++arm) {
        const float spread = 90.0f + 360.0f * float(arm) / float(kEyeTentacles);
        const float angle = spread / kDegrees;
        rig.spread[arm] = spread;
        rig.arms[arm] = p_model.addGroup(rig.tentacles, "Tentacle" + std::to_string(arm + 1),
                                         V3(0.1f * std::cos(angle), 0.0f, -0.1f * std::sin(angle)),
                                         model_kit::keyAngles(tentacleTurn(spread, kEyeSplay, 0.0f)));
        p_model.addCone(rig.arms[arm], "Upper", flesh, V3(0.0f, -0.08f, 0.0f), 0.028f, 0.04f, 0.16f);
        rig.tips[arm] = p_model.addGroup(rig.arms[arm], "Tip", V3(0.0f, -0.16f, 0.0f));
        p_model.addCone(rig.tips[arm], "Lower", flesh, V3(0.0f, -0.065f, 0.0f), 0.006f, 0.028f, 0.13f);
    }
    return rig;
}

// A hovering clip: the eye and the tentacles bob by p_bob (the tentacles a
// little behind), the eye pitches forward by p_pitch and looks about by
// p_look (degrees); the tentacles sway by p_sway and trail back by p_trail,
// the fins flap by p_flap.
void eyeHover(const EyeRig& p_rig, ModelBuilder& p_model, const char* p_name, double p_duration, float p_bob,
              float p_pitch, float p_look, float p_sway, float p_trail, float p_flap)
{
    Clip* clip = model_kit::addClip(p_model.root(), p_name, p_duration);
    vek::IAnimationNode<float>* eye = nodeOf(clip, p_rig.eye);
    fillSteps(eye->getMutablePositionKeys(), p_duration,
              [&](float p_phase) { return V3(0.0f, kEyeCentre + p_bob * std::sin(p_phase), 0.0f); });
    fillSteps(eye->getMutableRotationKeys(), p_duration, [&](float p_phase) {
        return turnXYZ(p_pitch + 2.0f * std::sin(2.0f * p_phase), p_look * std::sin(p_phase), 0.0f);
    });
    fillSteps(nodeOf(clip, p_rig.tentacles)->getMutablePositionKeys(), p_duration, [&](float p_phase) {
        return V3(0.0f, kEyeTentacleRoot + p_bob * std::sin(p_phase - 0.5f), 0.0f);
    });
    for (int arm = 0; arm < kEyeTentacles; ++arm) {
        const float offset = kTwoPi * float(arm) / float(kEyeTentacles);
        fillSteps(nodeOf(clip, p_rig.arms[arm])->getMutableRotationKeys(), p_duration, [&](float p_phase) {
            return tentacleTurn(p_rig.spread[arm], kEyeSplay + p_sway * std::sin(p_phase + offset),
                                p_trail + p_sway * 0.5f * std::cos(p_phase + offset));
        });
        fillSteps(nodeOf(clip, p_rig.tips[arm])->getMutableRotationKeys(), p_duration, [&](float p_phase) {
            return turnXYZ(0.0f, 0.0f, 1.5f * p_sway * std::sin(p_phase + offset - 1.0f));
        });
    }
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        fillSteps(nodeOf(clip, p_rig.fins[side])->getMutableRotationKeys(), p_duration,
                  [&](float p_phase) { return turnXYZ(0.0f, 0.0f, sign * p_flap * std::sin(2.0f * p_phase)); });
    }
}

// The eye with its clips.
void eye(ModelBuilder& p_model)
{
    const EyeRig rig = buildEye(p_model);
    eyeHover(rig, p_model, "Idle", 2400.0, 0.02f, 0.0f, 12.0f, 6.0f, 0.0f, 10.0f);
    eyeHover(rig, p_model, "Walk", 1200.0, 0.025f, 8.0f, 4.0f, 9.0f, 18.0f, 25.0f);
    eyeHover(rig, p_model, "Run", 700.0, 0.03f, 14.0f, 2.0f, 11.0f, 30.0f, 35.0f);

    // Shoot: the pupil widens as the bolt gathers, the eye kicks back and up
    // as it leaves (350 ms), the pupil snaps narrow and the tentacles flare.
    Clip* shoot = model_kit::addClip(p_model.root(), "Shoot", 650.0);
    vek::IAnimationNode<float>* eye = nodeOf(shoot, rig.eye);
    model_kit::setKeys(eye->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kEyeCentre, 0.0f)},
                                                       {380.0, V3(0.0f, kEyeCentre + 0.01f, -0.05f)},
                                                       {650.0, V3(0.0f, kEyeCentre, 0.0f)}});
    model_kit::setKeys(eye->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                       {300.0, turnXYZ(3.0f, 0.0f, 0.0f)},
                                                       {380.0, turnXYZ(-10.0f, 0.0f, 0.0f)},
                                                       {650.0, turnXYZ(0.0f, 0.0f, 0.0f)}});
    const V3 wide(1.6f, 1.6f, kEyePupilScale.z);
    const V3 narrow(0.6f, 0.6f, kEyePupilScale.z);
    model_kit::setKeys(nodeOf(shoot, rig.pupil)->getMutableScaleKeys(),
                       {std::pair{0.0, kEyePupilScale}, {320.0, wide}, {420.0, narrow}, {650.0, kEyePupilScale}});
    for (int arm = 0; arm < kEyeTentacles; ++arm) {
        const float spread = rig.spread[arm];
        model_kit::setKeys(nodeOf(shoot, rig.arms[arm])->getMutableRotationKeys(),
                           {std::pair{0.0, tentacleTurn(spread, kEyeSplay, 0.0f)},
                            {380.0, tentacleTurn(spread, kEyeSplay + 22.0f, 0.0f)},
                            {650.0, tentacleTurn(spread, kEyeSplay, 0.0f)}});
    }

    // Death (the game lowers the eye to the floor meanwhile): the eye sags
    // and rolls back onto the floor staring up, the fins droop, the
    // tentacles go limp and spread flat round it.
    Clip* death = model_kit::addClip(p_model.root(), "Death", 1600.0);
    vek::IAnimationNode<float>* sag = nodeOf(death, rig.eye);
    model_kit::setKeys(sag->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kEyeCentre, 0.0f)},
                                                       {1100.0, V3(0.0f, kEyeDeadCentre, -0.04f)},
                                                       {1600.0, V3(0.0f, kEyeDeadCentre, -0.05f)}});
    model_kit::setKeys(sag->getMutableRotationKeys(), {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)},
                                                       {300.0, turnXYZ(12.0f, 0.0f, 0.0f)},
                                                       {1100.0, turnXYZ(-60.0f, 0.0f, 8.0f)},
                                                       {1600.0, turnXYZ(-68.0f, 0.0f, 10.0f)}});
    model_kit::setKeys(nodeOf(death, rig.tentacles)->getMutablePositionKeys(),
                       {std::pair{0.0, V3(0.0f, kEyeTentacleRoot, 0.0f)},
                        {1100.0, V3(0.0f, kEyeDeadTentacleRoot, 0.0f)},
                        {1600.0, V3(0.0f, kEyeDeadTentacleRoot, 0.0f)}});
    for (int arm = 0; arm < kEyeTentacles; ++arm) {
        const float spread = rig.spread[arm];
        model_kit::setKeys(nodeOf(death, rig.arms[arm])->getMutableRotationKeys(),
                           {std::pair{0.0, tentacleTurn(spread, kEyeSplay, 0.0f)},
                            {500.0, tentacleTurn(spread, kEyeSplay + 30.0f, 0.0f)},
                            {1300.0, tentacleTurn(spread, 84.0f, 0.0f)},
                            {1600.0, tentacleTurn(spread, 86.0f, 0.0f)}});
        model_kit::setKeys(nodeOf(death, rig.tips[arm])->getMutableRotationKeys(),
                           {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)}, {800.0, turnXYZ(0.0f, 0.0f, 25.0f)},
                            {1600.0, turnXYZ(0.0f, 0.0f, 4.0f)}});
    }
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        model_kit::setKeys(nodeOf(death, rig.fins[side])->getMutableRotationKeys(),
                           {std::pair{0.0, turnXYZ(0.0f, 0.0f, 0.0f)}, {1200.0, turnXYZ(0.0f, sign * 45.0f, 0.0f)},
                            {1600.0, turnXYZ(0.0f, sign * 40.0f, 0.0f)}});
    }
}

}  // namespace
}  // namespace creatures

void addCreatureModelFiles(std::vector<DemoFile>& p_files)
{
    p_files.push_back(enemyModelFile("gfx/enemies/SKUL.v3d", creatures::skull));
    p_files.push_back(enemyModelFile("gfx/enemies/WALK.v3d", creatures::walker));
    p_files.push_back(enemyModelFile("gfx/enemies/EYE1.v3d", creatures::eye));
}

}  // namespace quorvantis::demo
