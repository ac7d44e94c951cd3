// The eleven tests driven from one table of argument lists (points as three
// numbers each, then the radii; the hull tests build their hull's four
// points from the list): nothing written on false, null outputs accepted on
// true, and for degenerate shapes, non-numbers, infinities and overflowing
// values in any argument either false or sound, finite outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_geometry/collision/vek_test_collision_detector.h"

namespace test_collision_operation_table {

using namespace vek;
using namespace vek_test_collision;

// What a test may write: a point (segments), a normal and a depth or a
// segment parameter.
template <typename T>
struct Outputs {
    Vector3<T> point;
    Vector3<T> normal;
    T value;
};

template <typename T>
Vector3<T> pointAt(const std::vector<T>& p_numbers, size_t p_index)
{
    return Vector3<T>(p_numbers[3 * p_index], p_numbers[3 * p_index + 1], p_numbers[3 * p_index + 2]);
}

// The hull of points p_first to p_first + 3: one triangle, one quad.
template <typename T>
PolygonHull3D<T> hullAt(const std::vector<T>& p_numbers, size_t p_first)
{
    return makeHull<T>({pointAt(p_numbers, p_first), pointAt(p_numbers, p_first + 1), pointAt(p_numbers, p_first + 2),
                        pointAt(p_numbers, p_first + 3)},
                       {{0, 1, 2}}, {{0, 1, 2, 3}});
}

// One operation: its numbers for a hit and for a miss, how many leading
// points it takes and which of them are corners (of a triangle, quad or
// hull), and the call (outputs null: null pointers).
template <typename T>
struct Operation {
    const char* m_name;
    bool m_segment;
    std::vector<T> m_hit;
    std::vector<T> m_miss;
    size_t m_points;
    size_t m_firstCorner;
    bool (*m_call)(ICollisionDetector<T>&, const std::vector<T>&, Outputs<T>*);
};

template <typename T>
T* valueOf(Outputs<T>* p_out)
{
    return p_out != nullptr ? &p_out->value : nullptr;
}
template <typename T>
Vector3<T>* normalOf(Outputs<T>* p_out)
{
    return p_out != nullptr ? &p_out->normal : nullptr;
}
template <typename T>
Vector3<T>* pointOf(Outputs<T>* p_out)
{
    return p_out != nullptr ? &p_out->point : nullptr;
}

// The triangle (-1, -1, 0), (1, -1, 0), (0, 1, 0) and the quad
// (-1, -1, 0), (1, -1, 0), (1, 1, 0), (-1, 1, 0) as numbers.
#define VEK_TEST_TRIANGLE -1, -1, 0, 1, -1, 0, 0, 1, 0
#define VEK_TEST_QUAD -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0

template <typename T>
std::vector<Operation<T>> operations()
{
    typedef ICollisionDetector<T> D;
    typedef const std::vector<T>& N;
    return {
        {"collideSphereWithSphere", false, {0, 0, 0, 3, 0, 0, 2, 2}, {0, 0, 0, 5, 0, 0, 2, 2}, 2, 2,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.collideSphereWithSphere(pointAt(n, 0), pointAt(n, 1), n[6], n[7], normalOf(o), valueOf(o));
         }},
        {"collideSphereWithTriangle", false, {0, 0, 0.5, VEK_TEST_TRIANGLE, 1}, {0, 0, 5, VEK_TEST_TRIANGLE, 1}, 4, 1,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.collideSphereWithTriangle(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3), n[12],
                                                     normalOf(o), valueOf(o));
         }},
        {"collideSphereWithQuad", false, {0, 0, 0.5, VEK_TEST_QUAD, 1}, {0, 0, 5, VEK_TEST_QUAD, 1}, 5, 1,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.collideSphereWithQuad(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3),
                                                 pointAt(n, 4), n[15], normalOf(o), valueOf(o));
         }},
        {"collideSphereWithPolygonHull3D", false, {0, 0, 0.5, VEK_TEST_QUAD, 1}, {0, 0, 5, VEK_TEST_QUAD, 1}, 5, 1,
         [](D& d, N n, Outputs<T>* o) {
             const PolygonHull3D<T> hull = hullAt(n, 1);
             return 1 == d.collideSphereWithPolygonHull3D(pointAt(n, 0), hull, nullptr, n[15], normalOf(o), valueOf(o));
         }},
        {"intersectSegmentWithTriangle", true, {0, 0, 1, 0, 0, -1, VEK_TEST_TRIANGLE},
         {0, 0, 1, 0, 0, 0.5, VEK_TEST_TRIANGLE}, 5, 2,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.intersectSegmentWithTriangle(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3),
                                                        pointAt(n, 4), pointOf(o), normalOf(o), valueOf(o));
         }},
        {"intersectSegmentWithQuad", true, {0, 0, 1, 0, 0, -1, VEK_TEST_QUAD}, {0, 0, 1, 0, 0, 0.5, VEK_TEST_QUAD}, 6, 2,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.intersectSegmentWithQuad(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3),
                                                    pointAt(n, 4), pointAt(n, 5), pointOf(o), normalOf(o), valueOf(o));
         }},
        {"intersectSegmentWithPolygonHull3D", true, {0, 0, 1, 0, 0, -1, VEK_TEST_QUAD},
         {0, 0, 1, 0, 0, 0.5, VEK_TEST_QUAD}, 6, 2,
         [](D& d, N n, Outputs<T>* o) {
             const PolygonHull3D<T> hull = hullAt(n, 2);
             return 1 == d.intersectSegmentWithPolygonHull3D(pointAt(n, 0), pointAt(n, 1), hull, nullptr, pointOf(o),
                                                             normalOf(o), valueOf(o));
         }},
        {"collideCapsuleWithCapsule", false, {0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 0, 3, 0.5, 0.75},
         {0, 0, 0, 0, 0, 2, 3, 0, 1, 3, 0, 3, 0.5, 0.75}, 4, 4,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.collideCapsuleWithCapsule(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3), n[12],
                                                     n[13], normalOf(o), valueOf(o));
         }},
        {"collideCapsuleWithTriangle", false, {0, 0, 2, 0, 0, 0.3, VEK_TEST_TRIANGLE, 0.5},
         {0, 0, 2, 0, 0, 3, VEK_TEST_TRIANGLE, 0.5}, 5, 2,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.collideCapsuleWithTriangle(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3),
                                                      pointAt(n, 4), n[15], normalOf(o), valueOf(o));
         }},
        {"collideCapsuleWithQuad", false, {0, 0, 2, 0, 0, 0.3, VEK_TEST_QUAD, 0.5},
         {0, 0, 2, 0, 0, 3, VEK_TEST_QUAD, 0.5}, 6, 2,
         [](D& d, N n, Outputs<T>* o) {
             return 1 == d.collideCapsuleWithQuad(pointAt(n, 0), pointAt(n, 1), pointAt(n, 2), pointAt(n, 3),
                                                  pointAt(n, 4), pointAt(n, 5), n[18], normalOf(o), valueOf(o));
         }},
        {"collideCapsuleWithPolygonHull3D", false, {0, 0, 2, 0, 0, 0.3, VEK_TEST_QUAD, 0.5},
         {0, 0, 2, 0, 0, 3, VEK_TEST_QUAD, 0.5}, 6, 2,
         [](D& d, N n, Outputs<T>* o) {
             const PolygonHull3D<T> hull = hullAt(n, 2);
             return 1 == d.collideCapsuleWithPolygonHull3D(pointAt(n, 0), pointAt(n, 1), hull, nullptr, n[18],
                                                           normalOf(o), valueOf(o));
         }},
    };
}

// A true answer's outputs: finite, a unit or zero normal, a depth of at
// least 0, a parameter in [0, 1] and a finite point.
template <typename T>
void expectSound(const Operation<T>& p_operation, const Outputs<T>& p_out, const std::string& p_case)
{
    EXPECT_TRUE(isSoundNormal(p_out.normal)) << p_operation.m_name << " " << p_case << " " << text(p_out.normal);
    EXPECT_TRUE(std::isfinite(p_out.value)) << p_operation.m_name << " " << p_case;
    EXPECT_GE(p_out.value, 0) << p_operation.m_name << " " << p_case;
    if (p_operation.m_segment) {
        EXPECT_LE(p_out.value, 1) << p_operation.m_name << " " << p_case;
        EXPECT_TRUE(std::isfinite(p_out.point.x) && std::isfinite(p_out.point.y) && std::isfinite(p_out.point.z))
            << p_operation.m_name << " " << p_case << " " << text(p_out.point);
    }
}

template <typename T>
class CollisionOperationTableTest : public testing::Test {
protected:
    DetectorSetup<T> detector;
};

typedef testing::Types<float, double> Precisions;
TYPED_TEST_SUITE(CollisionOperationTableTest, Precisions);

// On false every output keeps its value, bit for bit; on true null output
// pointers are accepted and real ones filled.
TYPED_TEST(CollisionOperationTableTest, OutputsOnlyOnAHitAndOnlyThroughPointers)
{
    typedef TypeParam T;
    for (const Operation<T>& operation : operations<T>()) {
        Outputs<T> sentinel;
        sentinel.point = vec<T>(41, 42, 43);
        sentinel.normal = vec<T>(44, 45, 46);
        sentinel.value = 47;
        Outputs<T> out = sentinel;
        EXPECT_FALSE(operation.m_call(*this->detector, operation.m_miss, &out)) << operation.m_name;
        EXPECT_EQ(0, std::memcmp(&sentinel, &out, sizeof out)) << operation.m_name;
        EXPECT_TRUE(operation.m_call(*this->detector, operation.m_hit, nullptr)) << operation.m_name;
        ASSERT_TRUE(operation.m_call(*this->detector, operation.m_hit, &out)) << operation.m_name;
        expectSound(operation, out, "hit");
        EXPECT_NE(sentinel.normal, out.normal) << operation.m_name;
        EXPECT_NE(sentinel.value, out.value) << operation.m_name;
        if (operation.m_segment) {
            EXPECT_NE(sentinel.point, out.point) << operation.m_name;
        }
    }
}

// Corners repeated, collinear or all in one point, zero-length axes and
// segments, zero radii: whatever the answer, a true one is sound.
TYPED_TEST(CollisionOperationTableTest, DegenerateShapesGiveSoundAnswers)
{
    typedef TypeParam T;
    for (const Operation<T>& operation : operations<T>()) {
        std::vector<std::vector<T>> variants;
        std::vector<std::string> names;
        auto copyPoint = [](std::vector<T>& p_numbers, size_t p_from, size_t p_to) {
            for (size_t k = 0; k < 3; ++k) {
                p_numbers[3 * p_to + k] = p_numbers[3 * p_from + k];
            }
        };
        const size_t first = operation.m_firstCorner;
        const size_t corners = operation.m_points - first;
        for (size_t from = first; from < operation.m_points; ++from) {
            for (size_t to = first; to < operation.m_points; ++to) {
                if (from != to) {
                    variants.push_back(operation.m_hit);
                    copyPoint(variants.back(), from, to);
                    names.push_back("corner " + std::to_string(from) + " repeated at " + std::to_string(to));
                }
            }
        }
        if (corners >= 3) {
            // The third corner midway between the first two; all in one point.
            variants.push_back(operation.m_hit);
            for (size_t k = 0; k < 3; ++k) {
                T& third = variants.back()[3 * (first + 2) + k];
                third = (variants.back()[3 * first + k] + variants.back()[3 * (first + 1) + k]) / 2;
            }
            names.push_back("collinear corners");
            variants.push_back(operation.m_hit);
            for (size_t corner = first + 1; corner < operation.m_points; ++corner) {
                copyPoint(variants.back(), first, corner);
            }
            names.push_back("corners in one point");
        }
        if (first >= 2) {
            // The axis or segment shrunk to its start (and, for two capsules, both).
            variants.push_back(operation.m_hit);
            copyPoint(variants.back(), 0, 1);
            names.push_back("zero-length axis");
            if (first == 4) {
                variants.push_back(variants.back());
                copyPoint(variants.back(), 2, 3);
                names.push_back("two zero-length axes");
            }
        }
        for (size_t k = 3 * operation.m_points; k < operation.m_hit.size(); ++k) {
            variants.push_back(operation.m_hit);
            variants.back()[k] = 0;
            names.push_back("radius " + std::to_string(k) + " zero");
        }
        for (size_t v = 0; v < variants.size(); ++v) {
            Outputs<T> out;
            if (operation.m_call(*this->detector, variants[v], &out)) {
                expectSound(operation, out, names[v]);
            }
        }
    }
}

// Each argument number in turn replaced by a non-number, an infinity, the
// largest finite value or one whose square overflows: false or sound
// outputs, never a non-number; a non-number radius: always false.
TYPED_TEST(CollisionOperationTableTest, NonNumbersAndOverflowsNeverReachTheOutputs)
{
    typedef TypeParam T;
    typedef std::numeric_limits<T> L;
    const T replacements[] = {L::quiet_NaN(), -L::quiet_NaN(), L::infinity(), -L::infinity(), L::max(),
                              -L::max(),      std::sqrt(L::max()) * 2,         L::denorm_min()};
    for (const Operation<T>& operation : operations<T>()) {
        for (const std::vector<T>* base : {&operation.m_hit, &operation.m_miss}) {
            for (size_t k = 0; k < base->size(); ++k) {
                for (T replacement : replacements) {
                    std::vector<T> numbers = *base;
                    numbers[k] = replacement;
                    Outputs<T> out;
                    const bool hit = operation.m_call(*this->detector, numbers, &out);
                    const std::string name = "number " + std::to_string(k) + " = " + std::to_string(replacement);
                    if (hit) {
                        expectSound(operation, out, name);
                    }
                    if (k >= 3 * operation.m_points && std::isnan(replacement)) {
                        EXPECT_FALSE(hit) << operation.m_name << " " << name;
                    }
                }
            }
        }
    }
}

}  // namespace test_collision_operation_table
