// The demo models: the nine pickups (about 0.4 units tall, standing at
// y 0), the spider enemy with its named clips and its muzzle, and the
// registration of the other enemy models.
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_model_kit.h"
#include "tools/demo_data/quorvantis_demo_model_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quorvantis::demo {

namespace {

using V3 = vek::Vector3<float>;

constexpr float kModelTwoPi = 6.2831853f;
constexpr Rgb kModelMetal = {0.55f, 0.58f, 0.62f};
constexpr Rgb kModelDarkMetal = {0.16f, 0.17f, 0.2f};

// A white case with a red cross on its faces, on a dark foot.
void health(ModelBuilder& p_model)
{
    const size_t body = p_model.addMaterial("HealthCase", {0.92f, 0.93f, 0.95f}, 0.0f, 0.45f);
    const size_t cross = p_model.addMaterial("HealthCross", {0.85f, 0.06f, 0.08f}, 0.0f, 0.35f);
    const size_t foot = p_model.addMaterial("HealthFoot", kModelDarkMetal, 0.6f, 0.5f);
    vek::IElement3D<float>* root = p_model.root();
    p_model.addBox(root, "Foot", foot, V3(0.0f, 0.02f, 0.0f), V3(0.3f, 0.04f, 0.18f));
    p_model.addBox(root, "Case", body, V3(0.0f, 0.21f, 0.0f), V3(0.34f, 0.34f, 0.16f));
    p_model.addBox(root, "CrossBar", cross, V3(0.0f, 0.21f, 0.0f), V3(0.22f, 0.07f, 0.18f));
    p_model.addBox(root, "CrossPost", cross, V3(0.0f, 0.21f, 0.0f), V3(0.07f, 0.22f, 0.18f));
    p_model.addBox(root, "Handle", foot, V3(0.0f, 0.39f, 0.0f), V3(0.12f, 0.02f, 0.04f));
}

// A glass ball round a glowing core, on a metal foot.
void shields(ModelBuilder& p_model)
{
    const size_t glass = p_model.addMaterial("ShieldGlass", {0.45f, 0.75f, 1.0f}, 0.1f, 0.05f);
    const size_t core = p_model.addMaterial("ShieldCore", {1.0f, 0.55f, 0.15f}, 0.0f, 0.3f);
    const size_t foot = p_model.addMaterial("ShieldFoot", kModelMetal, 0.8f, 0.35f);
    vek::IElement3D<float>* root = p_model.root();
    p_model.addCylinder(root, "Foot", foot, V3(0.0f, 0.03f, 0.0f), 0.12f, 0.06f);
    p_model.addTorus(root, "Collar", foot, V3(0.0f, 0.07f, 0.0f), 0.09f, 0.015f);
    p_model.addSphere(root, "Core", core, V3(0.0f, 0.23f, 0.0f), 0.075f);
    p_model.addSphere(root, "Glass", glass, V3(0.0f, 0.23f, 0.0f), 0.16f);
}

// A battery cell between two metal caps; the large one is wider with two
// bands.
void energyCell(ModelBuilder& p_model, float p_radius, float p_height, bool p_bands)
{
    const size_t cell = p_model.addMaterial("EnergyCell", {0.35f, 0.95f, 0.3f}, 0.1f, 0.25f);
    const size_t cap = p_model.addMaterial("EnergyCap", kModelMetal, 0.9f, 0.3f);
    vek::IElement3D<float>* root = p_model.root();
    const float capHeight = 0.04f;
    p_model.addCylinder(root, "LowerCap", cap, V3(0.0f, capHeight / 2.0f, 0.0f), p_radius + 0.01f, capHeight);
    p_model.addCylinder(root, "Cell", cell, V3(0.0f, capHeight + p_height / 2.0f, 0.0f), p_radius, p_height);
    p_model.addCylinder(root, "UpperCap", cap, V3(0.0f, capHeight * 1.5f + p_height, 0.0f), p_radius + 0.01f,
                        capHeight);
    p_model.addCylinder(root, "Pole", cap, V3(0.0f, capHeight * 2.0f + p_height + 0.015f, 0.0f), p_radius * 0.35f,
                        0.03f);
    if (p_bands) {
        for (int band = 1; band <= 2; ++band) {
            p_model.addTorus(root, "Band" + std::to_string(band), cap,
                             V3(0.0f, capHeight + p_height * float(band) / 3.0f, 0.0f), p_radius, 0.012f);
        }
    }
}

// An upright coin: a face disc in a gold rim, facing along z.
void credits(ModelBuilder& p_model)
{
    const size_t face = p_model.addMaterial("CoinFace", {0.95f, 0.78f, 0.28f}, 1.0f, 0.3f);
    const size_t rim = p_model.addMaterial("CoinRim", {0.8f, 0.6f, 0.18f}, 1.0f, 0.4f);
    vek::IElement3D<float>* root = p_model.root();
    const V3 upright(90.0f, 0.0f, 0.0f);
    p_model.addCylinder(root, "Face", face, V3(0.0f, 0.2f, 0.0f), 0.17f, 0.03f, upright);
    p_model.addTorus(root, "Rim", rim, V3(0.0f, 0.2f, 0.0f), 0.175f, 0.022f, upright);
    p_model.addBox(root, "Mark", rim, V3(0.0f, 0.2f, 0.0f), V3(0.05f, 0.16f, 0.05f));
}

// An upright key of the colour: a ring bow above a shaft with two bits.
void key(ModelBuilder& p_model, const char* p_material, const Rgb& p_color)
{
    const size_t body = p_model.addMaterial(p_material, p_color, 0.7f, 0.3f);
    vek::IElement3D<float>* root = p_model.root();
    const V3 upright(90.0f, 0.0f, 0.0f);
    p_model.addTorus(root, "Bow", body, V3(0.0f, 0.315f, 0.0f), 0.065f, 0.02f, upright);
    p_model.addBox(root, "Shaft", body, V3(0.0f, 0.13f, 0.0f), V3(0.03f, 0.24f, 0.03f));
    p_model.addBox(root, "Bit1", body, V3(0.04f, 0.03f, 0.0f), V3(0.05f, 0.035f, 0.025f));
    p_model.addBox(root, "Bit2", body, V3(0.035f, 0.085f, 0.0f), V3(0.04f, 0.03f, 0.025f));
}

// The spider, facing +z: a body group (its pivot 0.57 up) with thorax,
// abdomen, head, eyes and a gun whose end holds the muzzle, and eight legs
// of two segments each, hinged at the body.
constexpr float kSpiderBodyHeight = 0.57f;
constexpr int kSpiderLegs = 8;
// Spread of the right legs about y, front to back (degrees); the left legs
// mirror them.
constexpr float kSpiderSpread[4] = {-50.0f, -18.0f, 14.0f, 44.0f};

struct SpiderRig {
    vek::IElement3D<float>* body = nullptr;
    vek::IElement3D<float>* gun = nullptr;
    vek::IElement3D<float>* legs[kSpiderLegs] = {};
    float spread[kSpiderLegs] = {};
};

// A cylinder from p_from to p_to in the x-y plane.
void spiderSegment(ModelBuilder& p_model, vek::IElement3D<float>* p_parent, const std::string& p_name, size_t p_material,
                   float p_x0, float p_y0, float p_x1, float p_y1, float p_radius)
{
    const float dx = p_x1 - p_x0;
    const float dy = p_y1 - p_y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(-dx, dy) * 57.29578f;
    p_model.addCylinder(p_parent, p_name, p_material, V3((p_x0 + p_x1) / 2.0f, (p_y0 + p_y1) / 2.0f, 0.0f), p_radius,
                        length, V3(0.0f, 0.0f, angle));
}

SpiderRig buildSpider(ModelBuilder& p_model)
{
    const size_t shell = p_model.addMaterial("SpiderShell", {0.28f, 0.12f, 0.32f}, 0.4f, 0.35f);
    const size_t legs = p_model.addMaterial("SpiderLegs", {0.36f, 0.36f, 0.4f}, 0.7f, 0.4f);
    const size_t eyes = p_model.addMaterial("SpiderEyes", {1.0f, 0.1f, 0.05f}, 0.0f, 0.2f);
    const size_t gun = p_model.addMaterial("SpiderGun", kModelDarkMetal, 0.9f, 0.3f);
    SpiderRig rig;
    rig.body = p_model.addGroup(p_model.root(), "Body", V3(0.0f, kSpiderBodyHeight, 0.0f));
    p_model.addSphere(rig.body, "Thorax", shell, V3(0.0f, 0.0f, 0.1f), 0.2f, V3(1.0f, 0.75f, 1.0f));
    p_model.addSphere(rig.body, "Abdomen", shell, V3(0.0f, 0.08f, -0.3f), 0.3f, V3(0.9f, 0.75f, 1.15f));
    p_model.addSphere(rig.body, "Head", shell, V3(0.0f, 0.02f, 0.36f), 0.12f);
    for (int side = 0; side < 2; ++side) {
        p_model.addSphere(rig.body, side == 0 ? "EyeRight" : "EyeLeft", eyes,
                          V3(side == 0 ? 0.05f : -0.05f, 0.08f, 0.46f), 0.03f);
    }
    rig.gun = p_model.addGroup(rig.body, "Gun", V3(0.0f, -0.1f, 0.42f));
    p_model.addCylinder(rig.gun, "Barrel", gun, V3(0.0f, 0.0f, 0.1f), 0.035f, 0.22f, V3(90.0f, 0.0f, 0.0f));
    p_model.addGroup(rig.gun, "Muzzle", V3(0.0f, 0.0f, 0.22f));
    for (int leg = 0; leg < kSpiderLegs; ++leg) {
        const bool right = leg < 4;
        const float spread = right ? kSpiderSpread[leg] : 180.0f - kSpiderSpread[leg - 4];
        const float hipX = right ? 0.14f : -0.14f;
        const float hipZ = 0.2f - 0.12f * float(leg % 4);
        rig.spread[leg] = spread;
        rig.legs[leg] = p_model.addGroup(rig.body, "Leg" + std::to_string(leg + 1), V3(hipX, 0.0f, hipZ),
                                         V3(0.0f, spread, 0.0f));
        // In the leg's frame x points outward: up to the knee, down to the
        // foot 0.03 above the floor.
        const float footY = 0.03f - kSpiderBodyHeight;
        spiderSegment(p_model, rig.legs[leg], "Thigh", legs, 0.0f, 0.0f, 0.3f, 0.22f, 0.035f);
        spiderSegment(p_model, rig.legs[leg], "Shin", legs, 0.3f, 0.22f, 0.55f, footY, 0.025f);
    }
    return rig;
}

// The leg's turn: its spread plus a swing about y and a lift about its
// own z (the knee up for positive values).
vek::Vector4<float> legTurn(float p_spread, float p_swing, float p_lift)
{
    return model_kit::compose(model_kit::turn(p_spread + p_swing, 0, 1, 0), model_kit::turn(p_lift, 0, 0, 1));
}

// A gait clip of sixteen key steps (fine enough for the model bounds to
// follow the feet closely): the legs swing by p_swing in two
// alternating groups (legs 1, 3, 6, 8 against 2, 4, 5, 7), each leg lifted by
// up to p_lift while it swings forward, and the body bobs by p_bob twice
// per cycle.
void spiderGait(SpiderRig& p_rig, ModelBuilder& p_model, const char* p_name, double p_duration, float p_swing,
                float p_lift, float p_bob)
{
    constexpr int kSteps = 16;
    vek::IAnimationAction<float>* clip = model_kit::addClip(p_model.root(), p_name, p_duration);
    for (int leg = 0; leg < kSpiderLegs; ++leg) {
        const bool first = (leg % 4 == 0 || leg % 4 == 2) == (leg < 4);
        vek::IAnimationNode<float>* node = model_kit::addClipNode(clip, p_rig.legs[leg]->getGUID());
        vek::Array<vek::AnimationRotationKey<float>>& keys = node->getMutableRotationKeys();
        keys.resize(kSteps + 1);
        for (int step = 0; step <= kSteps; ++step) {
            const float phase = kModelTwoPi * float(step) / float(kSteps) + (first ? 0.0f : kModelTwoPi / 2.0f);
            keys.getData()[step].time = p_duration * step / kSteps;
            keys.getData()[step].value =
                legTurn(p_rig.spread[leg], p_swing * std::cos(phase), p_lift * std::max(0.0f, std::sin(phase)));
        }
    }
    vek::IAnimationNode<float>* body = model_kit::addClipNode(clip, p_rig.body->getGUID());
    vek::Array<vek::AnimationPositionKey<float>>& keys = body->getMutablePositionKeys();
    keys.resize(kSteps + 1);
    for (int step = 0; step <= kSteps; ++step) {
        const float phase = 2.0f * kModelTwoPi * float(step) / float(kSteps);
        keys.getData()[step].time = p_duration * step / kSteps;
        keys.getData()[step].value = V3(0.0f, kSpiderBodyHeight + p_bob * 0.5f * (1.0f - std::cos(phase)), 0.0f);
    }
}

void spider(ModelBuilder& p_model)
{
    SpiderRig rig = buildSpider(p_model);
    spiderGait(rig, p_model, "Idle", 1600.0, 2.0f, 3.0f, 0.015f);
    spiderGait(rig, p_model, "Walk", 900.0, 14.0f, 12.0f, 0.03f);
    spiderGait(rig, p_model, "Run", 500.0, 22.0f, 18.0f, 0.05f);

    // Shoot: the body rises and rears (its back staying above the floor),
    // the gun kicks back and returns.
    vek::IAnimationAction<float>* shoot = model_kit::addClip(p_model.root(), "Shoot", 600.0);
    vek::IAnimationNode<float>* body = model_kit::addClipNode(shoot, rig.body->getGUID());
    model_kit::setKeys(body->getMutableRotationKeys(), {std::pair{0.0, model_kit::turn(0.0, 1, 0, 0)},
                                                        {150.0, model_kit::turn(-6.0, 1, 0, 0)},
                                                        {600.0, model_kit::turn(0.0, 1, 0, 0)}});
    model_kit::setKeys(body->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kSpiderBodyHeight, 0.0f)},
                                                        {150.0, V3(0.0f, kSpiderBodyHeight + 0.08f, 0.0f)},
                                                        {600.0, V3(0.0f, kSpiderBodyHeight, 0.0f)}});
    vek::IAnimationNode<float>* gun = model_kit::addClipNode(shoot, rig.gun->getGUID());
    model_kit::setKeys(gun->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, -0.1f, 0.42f)},
                                                       {100.0, V3(0.0f, -0.1f, 0.36f)},
                                                       {600.0, V3(0.0f, -0.1f, 0.42f)}});

    // Death: the body sinks and tips, the legs curl up.
    vek::IAnimationAction<float>* death = model_kit::addClip(p_model.root(), "Death", 1200.0);
    vek::IAnimationNode<float>* fall = model_kit::addClipNode(death, rig.body->getGUID());
    model_kit::setKeys(fall->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, kSpiderBodyHeight, 0.0f)},
                                                        {700.0, V3(0.0f, 0.24f, 0.0f)},
                                                        {1200.0, V3(0.0f, 0.22f, 0.0f)}});
    model_kit::setKeys(fall->getMutableRotationKeys(), {std::pair{0.0, model_kit::turn(0.0, 0, 0, 1)},
                                                        {700.0, model_kit::turn(12.0, 0, 0, 1)},
                                                        {1200.0, model_kit::turn(15.0, 0, 0, 1)}});
    for (int leg = 0; leg < kSpiderLegs; ++leg) {
        vek::IAnimationNode<float>* node = model_kit::addClipNode(death, rig.legs[leg]->getGUID());
        model_kit::setKeys(node->getMutableRotationKeys(),
                           {std::pair{0.0, legTurn(rig.spread[leg], 0.0f, 0.0f)},
                            {800.0, legTurn(rig.spread[leg], 0.0f, 55.0f)},
                            {1200.0, legTurn(rig.spread[leg], 0.0f, 60.0f)}});
    }
}

}  // namespace

void addModelFiles(std::vector<DemoFile>& p_files)
{
    p_files.push_back(modelFile("gfx/pickups/health.v3d", health));
    p_files.push_back(modelFile("gfx/pickups/shields.v3d", shields));
    p_files.push_back(modelFile("gfx/pickups/energy.v3d", [](ModelBuilder& p_model) {
        energyCell(p_model, 0.075f, 0.28f, false);
    }));
    p_files.push_back(modelFile("gfx/pickups/energy_large.v3d", [](ModelBuilder& p_model) {
        energyCell(p_model, 0.12f, 0.3f, true);
    }));
    p_files.push_back(modelFile("gfx/pickups/credits.v3d", credits));
    p_files.push_back(modelFile("gfx/pickups/key_green.v3d", [](ModelBuilder& p_model) {
        key(p_model, "KeyGreen", {0.1f, 0.8f, 0.25f});
    }));
    p_files.push_back(modelFile("gfx/pickups/key_yellow.v3d", [](ModelBuilder& p_model) {
        key(p_model, "KeyYellow", {0.95f, 0.85f, 0.15f});
    }));
    p_files.push_back(modelFile("gfx/pickups/key_red.v3d", [](ModelBuilder& p_model) {
        key(p_model, "KeyRed", {0.9f, 0.12f, 0.1f});
    }));
    p_files.push_back(modelFile("gfx/pickups/key_blue.v3d", [](ModelBuilder& p_model) {
        key(p_model, "KeyBlue", {0.15f, 0.35f, 0.95f});
    }));
    p_files.push_back(enemyModelFile("gfx/enemies/SPID.v3d", spider));
    addCreatureModelFiles(p_files);
    addSoldierModelFiles(p_files);
    addAlienModelFiles(p_files);
}

}  // namespace quorvantis::demo
