// The skeleton of the alien and demon enemy models: a hips bone carrying two
// legs and a torso with head and two arms (a tail and swaying extras where
// the model has them), every joint at rest unturned, and the takes written
// as poses sampled over time: the gaits from a style, the falls from a
// style, the shots from the model's own pose function.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMIES_ALIENS_RIG_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_ENEMIES_ALIENS_RIG_H

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo_data/quorvantis_demo_model_parts.h"

#include "vek_common/math/vek_vector4.h"

namespace quorvantis::demo::creature {

using Element = vek::IElement3D<float>;
using V3 = vek::Vector3<float>;
using Turn = vek::Vector4<float>;

// Joint sides: 0 the left (+x, the model faces +z), 1 the right.
inline float sideSign(int p_side) { return p_side == 0 ? 1.0f : -1.0f; }

// A cylinder of the radius from p_from to p_to.
Element* addSegment(ModelBuilder& p_model, Element* p_parent, const std::string& p_name, size_t p_material,
                    const V3& p_from, const V3& p_to, float p_radius);
// A cone from p_from (radius p_fromRadius) to p_to (radius p_toRadius).
Element* addTaper(ModelBuilder& p_model, Element* p_parent, const std::string& p_name, size_t p_material,
                  const V3& p_from, const V3& p_to, float p_fromRadius, float p_toRadius);

// A joint beyond the biped's own that the gaits sway about p_axis by up to
// p_degrees (p_phase in radians against the gait's cycle).
struct Sway {
    Element* m_joint = nullptr;
    V3 m_axis;
    float m_degrees = 0.0f;
    float m_phase = 0.0f;
};

struct CreatureRig {
    Element* m_hips = nullptr;
    float m_hipHeight = 0.0f;
    // How far the hips sink per unit of (1 - cosine) of the legs' swing: a
    // part of the leg's length, as the toes ahead of the hips rise less
    // than the ankles.
    float m_legLength = 0.0f;
    Element* m_torso = nullptr;
    Element* m_head = nullptr;
    Element* m_thighs[2] = {};
    Element* m_knees[2] = {};
    Element* m_shoulders[2] = {};
    Element* m_elbows[2] = {};
    Element* m_tail = nullptr;
    std::vector<Sway> m_sways;
};

// The turns of every joint and the hips' place at one instant; joints not
// set stay unturned.
struct Pose {
    V3 m_hips;
    Turn m_hipsTurn = Turn(0.0f, 0.0f, 0.0f, 1.0f);
    Turn m_torso = Turn(0.0f, 0.0f, 0.0f, 1.0f);
    Turn m_head = Turn(0.0f, 0.0f, 0.0f, 1.0f);
    Turn m_thighs[2] = {Turn(0.0f, 0.0f, 0.0f, 1.0f), Turn(0.0f, 0.0f, 0.0f, 1.0f)};
    Turn m_knees[2] = {Turn(0.0f, 0.0f, 0.0f, 1.0f), Turn(0.0f, 0.0f, 0.0f, 1.0f)};
    Turn m_shoulders[2] = {Turn(0.0f, 0.0f, 0.0f, 1.0f), Turn(0.0f, 0.0f, 0.0f, 1.0f)};
    Turn m_elbows[2] = {Turn(0.0f, 0.0f, 0.0f, 1.0f), Turn(0.0f, 0.0f, 0.0f, 1.0f)};
    Turn m_tail = Turn(0.0f, 0.0f, 0.0f, 1.0f);
    std::vector<Turn> m_sways;
};

// The rest pose of the rig (the hips at their height, every sway unturned).
Pose restPose(const CreatureRig& p_rig);

// Turns about the axes (degrees, right-handed) as key values; the two-axis
// ones turn about the first axis first.
Turn turnAbout(float p_degrees, const V3& p_axis);
Turn turnX(float p_degrees);
Turn turnY(float p_degrees);
Turn turnZ(float p_degrees);
Turn turnXZ(float p_x, float p_z);
Turn turnXY(float p_x, float p_y);
Turn turnYZ(float p_y, float p_z);

// The value at p_time of a curve through (time, value) points, eased
// between them and held beyond the ends.
float curve(double p_time, std::initializer_list<std::pair<double, float>> p_points);

// The take p_take of p_duration ms: p_pose sampled at p_steps + 1 even
// times into keys of every joint of the rig.
void addPoseTake(ModelBuilder& p_model, const CreatureRig& p_rig, int p_take, double p_duration, int p_steps,
                 const std::function<Pose(double)>& p_pose);

// A gait cycle: the legs swing by up to m_legSwing degrees (the hips sink
// so that the standing foot keeps to the floor), the swinging leg's knee
// bends by up to m_kneeLift, the arms swing against the legs, the torso
// leans forward by m_lean and twists by up to m_twist, the tail and the
// sways follow m_sway times their own swing, the hips bob by m_bob.
struct GaitStyle {
    double m_duration = 1000.0;
    float m_legSwing = 0.0f;
    float m_kneeLift = 0.0f;
    float m_armSwing = 0.0f;
    float m_lean = 0.0f;
    float m_twist = 0.0f;
    float m_tailSwing = 0.0f;
    float m_sway = 1.0f;
    float m_bob = 0.0f;
};
void addGaitTake(ModelBuilder& p_model, const CreatureRig& p_rig, int p_take, const GaitStyle& p_style);

// A fall: the knees buckle, then the hips turn by m_degrees about m_axis and
// come down to m_lyingHeight, the torso ends turned by m_torso about x, the
// arms spread by m_armSpread (negative: across the body) and swing back by
// m_armSwing, the tail lifts by m_tail, the head rolls.
struct FallStyle {
    int m_take = 6;
    double m_duration = 1200.0;
    V3 m_axis = V3(1.0f, 0.0f, 0.0f);
    float m_degrees = 90.0f;
    float m_lyingHeight = 20.0f;
    float m_torso = 0.0f;
    float m_armSpread = 40.0f;
    float m_tail = 0.0f;
    float m_armSwing = 0.0f;
};
void addFallTake(ModelBuilder& p_model, const CreatureRig& p_rig, const FallStyle& p_style);

}  // namespace quorvantis::demo::creature

#endif
