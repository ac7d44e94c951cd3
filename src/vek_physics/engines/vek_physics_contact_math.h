// The arithmetic both contact responses of the 3D physics engine share:
// inverse masses, combined restitution, the friction coefficient of a pair
// and the clamped friction impulse.
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_CONTACT_MATH_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_CONTACT_MATH_H

#include "vek_common/math/vek_vector3.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vek {

// The depth a contact keeps: only what lies beyond it is corrected.
constexpr double kPhysicsContactSlop = 0.001;
// Tangential speeds whose square is below this get no friction.
constexpr double kPhysicsMinimumTangentSquare = 1e-6;

// 0 for an infinite mass, 1 for a mass of exactly 0, else 1 / mass.
template <typename T>
T vek_physicsInverseMass(const IRigidBody3DAttribute<T>& p_body)
{
    if (p_body.getInfiniteMass()) {
        return 0;
    }
    const T mass = p_body.getMass();
    return mass == 0 ? T(1) : T(1) / mass;
}

// The smaller of the two combine modes, compared as bytes.
template <typename T>
uint8_t vek_physicsCombineMode(const IRigidBody3DAttribute<T>& p_a, const IRigidBody3DAttribute<T>& p_b)
{
    return std::min(static_cast<uint8_t>(p_a.getRestitutionCombine()), static_cast<uint8_t>(p_b.getRestitutionCombine()));
}

// The restitution of factors p_a and p_b under p_mode; p_other for a mode
// that is none of the four.
template <typename T>
T vek_physicsCombinedRestitution(uint8_t p_mode, T p_a, T p_b, T p_other)
{
    switch (p_mode) {
    case 0:
        return std::max(p_a, p_b);
    case 1:
        return p_a * p_b;
    case 2:
        return (p_a + p_b) * T(0.5);
    case 3:
        return std::min(p_a, p_b);
    default:
        return p_other;
    }
}

// sqrt(p_a * p_b), taken in double; a product that is negative or not a
// number gives 0.
template <typename T>
T vek_physicsPairFriction(T p_a, T p_b)
{
    const double product = static_cast<double>(p_a) * static_cast<double>(p_b);
    if (!(product >= 0.0)) {
        return 0;
    }
    return static_cast<T>(std::sqrt(product));
}

// The friction impulse along the unit tangent: -(p_relative . t) / p_sum
// clamped to [-p_mu p_j, p_mu p_j] (the upper bound first).
template <typename T>
T vek_physicsFrictionImpulse(const Vector3<T>& p_relative, const Vector3<T>& p_tangent, T p_sum, T p_mu, T p_j)
{
    const T impulse = std::min(-p_relative.dotProduct(p_tangent) / p_sum, p_mu * p_j);
    return std::max(impulse, -p_mu * p_j);
}

// The part of p_relative across p_normal, normalized, when its square is at
// least the minimum; false otherwise.
template <typename T>
bool vek_physicsContactTangent(const Vector3<T>& p_relative, const Vector3<T>& p_normal, Vector3<T>& p_tangent)
{
    p_tangent = p_relative - p_normal * p_relative.dotProduct(p_normal);
    if (!(p_tangent.dotProduct(p_tangent) >= static_cast<T>(kPhysicsMinimumTangentSquare))) {
        return false;
    }
    p_tangent.normalize();
    return true;
}

// Whether the gap p_gap along one axis is surely wider than rounding in the
// detector could bridge: such shapes cannot touch, and the detector need
// not be asked. A gap that is not a number is never wide.
template <typename T>
T vek_physicsApartMargin(T p_scale)
{
    return static_cast<T>(1e-4) * (1 + std::fabs(p_scale));
}

template <typename T>
bool vek_physicsSurelyApart(T p_gap, T p_scale)
{
    return p_gap > vek_physicsApartMargin(p_scale);
}

// Half the axis length of a capsule (0 for a sphere) and its radius: no
// point of it lies farther from the axis's middle.
template <typename T>
T vek_physicsCapsuleReach(const Vector3<T>& p_start, const Vector3<T>& p_end, T p_radius)
{
    return (p_end - p_start).getLength() * T(0.5) + p_radius;
}

// Whether two capsules whose axis middles are p_middleA and p_middleB and
// whose reaches are p_reachA and p_reachB are surely apart.
template <typename T>
bool vek_physicsCapsulesSurelyApart(const Vector3<T>& p_middleA, T p_reachA, const Vector3<T>& p_middleB, T p_reachB)
{
    const T reach = p_reachA + p_reachB;
    const T bound = reach + static_cast<T>(1e-4) * (1 + std::fabs(reach));
    const Vector3<T> between = p_middleB - p_middleA;
    // Not a number never counts as apart.
    return between.getSquaredLength() > bound * bound && bound > 0;
}

template <typename T>
bool vek_physicsIsFinite(const Vector3<T>& p_value)
{
    return std::isfinite(p_value.x) && std::isfinite(p_value.y) && std::isfinite(p_value.z);
}

}  // namespace vek

#endif
