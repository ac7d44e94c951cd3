// The capsule-triangle test skips an end that is bit for bit a candidate
// already taken, and the capsule-quad test the triangle surely beyond its
// diagonal. Here they are compared, bit for bit, with the tests that
// measure all six candidates of both triangles, on upright capsules and
// spheres against floors, ceilings and walls of axis-aligned quads, tilted
// axes, signed zeros, touching, far and non-number inputs.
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
struct Axis {
    Vector3<T> start;
    Vector3<T> end;
    T radius;
};

// Axis-aligned quads of a cell (x 64..65, z -65..-64): floor at 0,
// ceiling at 2, the walls x = 65 and z = -64, and a tilted one.
template <typename T>
std::vector<std::vector<Vector3<T>>> cellQuads()
{
    const T x0 = 64, x1 = 65, z0 = -65, z1 = -64;
    return {
        {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}},
        {{x0, 2, z0}, {x1, 2, z0}, {x1, 2, z1}, {x0, 2, z1}},
        {{x1, 0, z0}, {x1, 2, z0}, {x1, 2, z1}, {x1, 0, z1}},
        {{x0, 0, z1}, {x0, 2, z1}, {x1, 2, z1}, {x1, 0, z1}},
        {{-0.0f, 0, -0.0f}, {0, 0, 1}, {1, 0, 1}, {1, 0, -0.0f}},
        {{0, 0, 0}, {1, 0.5f, 0}, {1, 0.5f, 1}, {0, 0, 1}},
    };
}

// Upright capsules, spheres and upside-down capsules over the cell, tilted,
// piercing, touching and non-number ones.
template <typename T>
std::vector<Axis<T>> cellAxes()
{
    const T nan = std::numeric_limits<T>::quiet_NaN();
    std::vector<Axis<T>> axes;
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
    return axes;
}

template <typename T>
class CapsuleCandidatesTest : public testing::Test {};

typedef testing::Types<float, double> Precisions;
TYPED_TEST_SUITE(CapsuleCandidatesTest, Precisions);

TYPED_TEST(CapsuleCandidatesTest, SkippedEndsGiveTheSameContactsBitForBit)
{
    typedef TypeParam T;
    int contacts = 0;
    for (const auto& quad : cellQuads<T>()) {
        for (const Axis<T>& axis : cellAxes<T>()) {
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

// The quad test skips the triangle beyond its diagonal from the axis; here
// it is compared, bit for bit, with both triangles measured in full, on the
// cell's quads, a room's floor of 16 x 16 and a bent quad, with axes at the
// diagonal, just inside and outside the skip's margin and far from it.
TYPED_TEST(CapsuleCandidatesTest, SkippedTrianglesGiveTheSameQuadContactsBitForBit)
{
    typedef TypeParam T;
    std::vector<std::vector<Vector3<T>>> quads = cellQuads<T>();
    quads.push_back({{0, 0, -16}, {0, 0, 0}, {16, 0, 0}, {16, 0, -16}});
    quads.push_back({{0, 0, 0}, {1, 0.25f, 0}, {1, 0, 1}, {0, 0.5f, 1}});
    std::vector<Axis<T>> axes = cellAxes<T>();
    // Across the diagonals of the cell's floor, the room's floor and the
    // bent quad, at distances around the radius.
    const T offsets[] = {0, 0.2f, 0.29f, 0.3f, 0.30001f, 0.3001f, 0.301f, 0.31f, 0.35f, 0.5f, 3, 7};
    for (const T offset : offsets) {
        for (const T side : {T(1), T(-1)}) {
            const T shift = side * offset * T(0.70710678f);
            axes.push_back({{64.5f + shift, 0.25f, -64.5f - shift}, {64.5f + shift, 0.65f, -64.5f - shift}, T(0.3f)});
            axes.push_back({{64.5f + shift, 0.3f, -64.5f - shift}, {64.5f + shift, 0.3f, -64.5f - shift}, T(0.3f)});
            axes.push_back({{8 + shift, 0.25f, -8 - shift}, {8 + shift, 0.65f, -8 - shift}, T(0.3f)});
            axes.push_back({{8 + shift, 0.29f, -8 - shift}, {8 + shift, 0.29f, -8 - shift}, T(0.3f)});
            axes.push_back({{0.5f + shift, 0.2f, 0.5f - shift}, {0.5f + shift, 0.6f, 0.5f - shift}, T(0.3f)});
        }
    }
    const T infinity = std::numeric_limits<T>::infinity();
    axes.push_back({{infinity, 0.3f, -8}, {8, 0.3f, -8}, T(0.3f)});
    axes.push_back({{8, 0.3f, -8}, {8, 0.3f, -8}, infinity});
    int contacts = 0;
    int skipped = 0;
    for (const auto& quad : quads) {
        for (const Axis<T>& axis : axes) {
            Contact<T> fast{{7, 7, 7}, 7};
            Contact<T> first{{7, 7, 7}, 7};
            Contact<T> second{{7, 7, 7}, 7};
            Contact<T> full{{7, 7, 7}, 7};
            const bool fastHit =
                collideCapsuleWithQuad(axis.start, axis.end, quad[0], quad[1], quad[2], quad[3], axis.radius, fast);
            const bool firstHit = allCandidates(axis.start, axis.end, quad[0], quad[1], quad[2], axis.radius, first);
            const bool secondHit = allCandidates(axis.start, axis.end, quad[0], quad[2], quad[3], axis.radius, second);
            const bool fullHit = deeperOfTwo(firstHit, first, secondHit, second, full);
            ASSERT_EQ(fastHit, fullHit);
            ASSERT_TRUE(sameContact(fast, full));
            contacts += fastHit ? 1 : 0;
            const T limit = axis.radius * T(1.01f);
            skipped += triangleSurelyApart(axis.start, axis.end, quad[0], quad[1], quad[2], quad[3], limit) != 0;
        }
    }
    // Contacts and skips are both reached.
    EXPECT_GT(contacts, 100);
    EXPECT_GT(skipped, 100);
}

}  // namespace test_collision_capsule_candidates
