// The capsule-triangle test skips an end that is bit for bit a candidate
// already taken. Here it is compared, bit for bit, with the test that
// measures all six candidates, on upright capsules and spheres against
// floors, ceilings and walls of axis-aligned quads, tilted axes, signed
// zeros, touching, far and non-number inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "vek_geometry/collision/vek_collision_queries.h"

namespace test_collision_capsule_candidates {

using namespace vek;
using namespace vek::collision;

// Every candidate, in order.
template <typename T>
bool allCandidates(const Vector3<T>& p_start, const Vector3<T>& p_end, const Vector3<T>& p_a, const Vector3<T>& p_b,
                   const Vector3<T>& p_c, T p_radius, Contact<T>& p_contact)
{
    const Vector3<T> n = faceNormal(p_a, p_b, p_c);
    const T h0 = (p_start - p_a).dotProduct(n);
    const T h1 = (p_end - p_a).dotProduct(n);
    if ((h0 > p_radius && h1 > p_radius) || (h0 < -p_radius && h1 < -p_radius)) {
        return false;
    }
    const T t = std::fabs(h1 - h0) > kEpsilon<T> ? clampToUnit(h0 / (h0 - h1)) : 0;
    const Vector3<T> crossing = p_start + (p_end - p_start) * t;
    NearestPair<T> nearest;
    nearest.squaredDistance = kFarSquaredDistance<T>;
    nearest.consider(crossing, closestPointOnTriangle(crossing, p_a, p_b, p_c));
    nearest.consider(p_start, closestPointOnTriangle(p_start, p_a, p_b, p_c));
    nearest.consider(p_end, closestPointOnTriangle(p_end, p_a, p_b, p_c));
    Vector3<T> onAxis;
    Vector3<T> onEdge;
    closestPointsOfSegments(p_start, p_end, p_a, p_b, onAxis, onEdge);
    nearest.consider(onAxis, onEdge);
    closestPointsOfSegments(p_start, p_end, p_b, p_c, onAxis, onEdge);
    nearest.consider(onAxis, onEdge);
    closestPointsOfSegments(p_start, p_end, p_c, p_a, onAxis, onEdge);
    nearest.consider(onAxis, onEdge);
    const T best = nearest.squaredDistance;
    if (!(best <= p_radius * p_radius) || !(best < kFarSquaredDistance<T>)) {
        return false;
    }
    const T d = std::sqrt(best);
    const Vector3<T> normal = d > kEpsilon<T> ? unitVector(nearest.onAxis - nearest.onTriangle) : n;
    const T depth = p_radius - d;
    if (!isSoundContact(normal, depth)) {
        return false;
    }
    p_contact.normal = normal;
    p_contact.depth = depth;
    return true;
}

template <typename T>
bool sameContact(const Contact<T>& p_a, const Contact<T>& p_b)
{
    const T a[4] = {p_a.normal.x, p_a.normal.y, p_a.normal.z, p_a.depth};
    const T b[4] = {p_b.normal.x, p_b.normal.y, p_b.normal.z, p_b.depth};
    return std::memcmp(a, b, sizeof a) == 0;
}

template <typename T>
class CapsuleCandidatesTest : public testing::Test {};

typedef testing::Types<float, double> Precisions;
TYPED_TEST_SUITE(CapsuleCandidatesTest, Precisions);

TYPED_TEST(CapsuleCandidatesTest, SkippedEndsGiveTheSameContactsBitForBit)
{
    typedef TypeParam T;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // Axis-aligned quads of a cell (x 64..65, z -65..-64): floor at 0,
    // ceiling at 2, the walls x = 65 and z = -64, and a tilted one.
    const T x0 = 64, x1 = 65, z0 = -65, z1 = -64;
    const std::vector<std::vector<Vector3<T>>> quads = {
        {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}},
        {{x0, 2, z0}, {x1, 2, z0}, {x1, 2, z1}, {x0, 2, z1}},
        {{x1, 0, z0}, {x1, 2, z0}, {x1, 2, z1}, {x1, 0, z1}},
        {{x0, 0, z1}, {x0, 2, z1}, {x1, 2, z1}, {x1, 0, z1}},
        {{-0.0f, 0, -0.0f}, {0, 0, 1}, {1, 0, 1}, {1, 0, -0.0f}},
        {{0, 0, 0}, {1, 0.5f, 0}, {1, 0.5f, 1}, {0, 0, 1}},
    };
    struct Axis {
        Vector3<T> start;
        Vector3<T> end;
        T radius;
    };
    std::vector<Axis> axes;
    const T xs[] = {64.85f, 64.5f, 65.0f, 65.2f, 64.0f, -0.0f, 0.0f, 0.3f};
    const T zs[] = {-64.5f, -64.15f, -64.0f, -63.8f, -0.0f, 0.0f, 0.5f};
    const T lows[] = {0.25f, 0.29f, 0.3f, -0.1f, 1.7f, 0.0f, -0.0f};
    for (T x : xs) {
        for (T z : zs) {
            for (T low : lows) {
                axes.push_back({{x, low, z}, {x, low + T(0.4f), z}, T(0.3f)});  // upright capsule
                axes.push_back({{x, low, z}, {x, low, z}, T(0.3f)});            // sphere
                axes.push_back({{x, low + T(0.4f), z}, {x, low, z}, T(0.3f)});  // upside down
            }
        }
    }
    axes.push_back({{64.5f, 0.2f, -64.5f}, {65.5f, 0.6f, -64.2f}, T(0.3f)});  // tilted
    axes.push_back({{64.5f, -0.2f, -64.5f}, {64.5f, 0.6f, -64.5f}, T(0.3f)});  // piercing
    axes.push_back({{64.5f, 0.3f, -64.5f}, {64.5f, 0.3f, -64.5f}, T(0.3f)});   // touching exactly
    axes.push_back({{nan, 0.3f, -64.5f}, {64.5f, 0.6f, -64.5f}, T(0.3f)});
    axes.push_back({{64.5f, 0.3f, -64.5f}, {64.5f, 0.3f, -64.5f}, nan});
    axes.push_back({{64.5f, 0.3f, -64.5f}, {64.5f, 0.3f, -64.5f}, T(-0.3f)});
    int contacts = 0;
    for (const auto& quad : quads) {
        for (const Axis& axis : axes) {
            for (int half = 0; half < 2; ++half) {
                const Vector3<T>& c = half == 0 ? quad[1] : quad[2];
                const Vector3<T>& d = half == 0 ? quad[2] : quad[3];
                Contact<T> fast{{7, 7, 7}, 7};
                Contact<T> full{{7, 7, 7}, 7};
                const bool fastHit = collideCapsuleWithTriangle(axis.start, axis.end, quad[0], c, d, axis.radius, fast);
                const bool fullHit = allCandidates(axis.start, axis.end, quad[0], c, d, axis.radius, full);
                ASSERT_EQ(fastHit, fullHit);
                ASSERT_TRUE(sameContact(fast, full));
                contacts += fastHit ? 1 : 0;
            }
        }
    }
    // The table reaches contacts, not only misses.
    EXPECT_GT(contacts, 100);
}

}  // namespace test_collision_capsule_candidates
