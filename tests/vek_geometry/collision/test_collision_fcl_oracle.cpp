// The double detector against FCL's distances as an outside oracle, on
// seeded random configurations: spheres and capsules against a triangle, a
// quad, a small box hull and a capsule. FCL measures from a sphere or
// capsule of radius 1e-3 standing for the centre or axis; that distance
// plus the stand-ins' radii is the axis distance d. A radius d + 1e-3 must
// collide with depth 1e-3, a radius d - 1e-3 must not, and where the axis
// stays clear of the shape our normal must lie along the line from FCL's
// nearest point on the shape to the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/math/bv/OBBRSS.h>
#include <fcl/geometry/shape/sphere.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include "vek_geometry/collision/vek_test_collision_detector.h"
#include "vek_test_whole_sets.h"

namespace test_collision_fcl_oracle {

using namespace vek;
using namespace vek_test_collision;

namespace {

constexpr double kStandIn = 1e-3;
constexpr double kDelta = 1e-3;

typedef Vector3<double> V;

fcl::Vector3d toFcl(const V& p_v)
{
    return fcl::Vector3d(p_v.x, p_v.y, p_v.z);
}

// The stand-in of a centre (a == b) or an axis: an FCL sphere or capsule of
// radius 1e-3, placed and turned onto it.
std::unique_ptr<fcl::CollisionObjectd> standIn(const V& p_a, const V& p_b)
{
    const fcl::Vector3d a = toFcl(p_a);
    const fcl::Vector3d b = toFcl(p_b);
    const double length = (b - a).norm();
    fcl::Transform3d placement = fcl::Transform3d::Identity();
    placement.translation() = (a + b) / 2;
    if (length == 0) {
        return std::make_unique<fcl::CollisionObjectd>(std::make_shared<fcl::Sphered>(kStandIn), placement);
    }
    placement.linear() =
        Eigen::Quaterniond::FromTwoVectors(fcl::Vector3d::UnitZ(), (b - a) / length).toRotationMatrix();
    return std::make_unique<fcl::CollisionObjectd>(std::make_shared<fcl::Capsuled>(kStandIn, length), placement);
}

// FCL's distance between a shape and the stand-in, with FCL's nearest
// point on the shape (the first object's, in world coordinates); false
// where they overlap or touch (FCL reports a stand-in crossing a face of
// a mesh as a distance near 0).
struct Measured {
    double m_distance;
    fcl::Vector3d m_onShape;
};

bool measure(const fcl::CollisionObjectd& p_shape, const fcl::CollisionObjectd& p_standIn, Measured& p_measured)
{
    fcl::DistanceRequestd request(true, false, 0, 0, 1e-10, fcl::GST_LIBCCD);
    fcl::DistanceResultd result;
    fcl::distance(&p_shape, &p_standIn, request, result);
    if (!(result.min_distance > 1e-9)) {
        return false;
    }
    p_measured = {result.min_distance, result.nearest_points[0]};
    return true;
}

// The point of segment a-b nearest to p (a itself when a == b).
fcl::Vector3d nearestOnSegment(const V& p_a, const V& p_b, const fcl::Vector3d& p_p)
{
    const fcl::Vector3d a = toFcl(p_a);
    const fcl::Vector3d ab = toFcl(p_b) - a;
    const double squared = ab.squaredNorm();
    const double t = squared == 0 ? 0 : std::clamp((p_p - a).dot(ab) / squared, 0.0, 1.0);
    return a + ab * t;
}

// FCL's distance to several triangles (a triangle, a quad's two, a hull's
// faces) as one mesh.
bool measureTriangles(const fcl::CollisionObjectd& p_standIn, const std::vector<std::array<V, 3>>& p_triangles,
                      Measured& p_measured)
{
    std::vector<fcl::Vector3d> vertices;
    std::vector<fcl::Triangle> triangles;
    for (const std::array<V, 3>& triangle : p_triangles) {
        triangles.emplace_back(vertices.size(), vertices.size() + 1, vertices.size() + 2);
        for (const V& corner : triangle) {
            vertices.push_back(toFcl(corner));
        }
    }
    auto mesh = std::make_shared<fcl::BVHModel<fcl::OBBRSSd>>();
    mesh->beginModel();
    mesh->addSubModel(vertices, triangles);
    mesh->endModel();
    return measure(fcl::CollisionObjectd(mesh), p_standIn, p_measured);
}

// One configuration: the axis (start == end for a sphere), the shape for
// FCL, and our test as a function of the radius.
struct Trial {
    V m_start;
    V m_end;
    bool (*m_ours)(ICollisionDetector<double>&, const Trial&, double, V*, double*);
    // The shape's triangles, or the other capsule's axis and no triangles.
    std::vector<std::array<V, 3>> m_triangles;
    V m_otherStart;
    V m_otherEnd;
    std::vector<V> m_corners;
    PolygonHull3D<double> m_hull;
};

class RandomShapes {
public:
    explicit RandomShapes(unsigned p_seed) : m_engine(p_seed) {}

    double number(double p_low, double p_high) { return std::uniform_real_distribution<double>(p_low, p_high)(m_engine); }
    V point(double p_extent) { return V(number(-p_extent, p_extent), number(-p_extent, p_extent), number(-p_extent, p_extent)); }

private:
    std::mt19937 m_engine;
};

// A box of random size and place: four side quads, top and bottom as two
// triangles each, as the hull's faces and as FCL triangles (the quads split
// as the detector splits them).
void makeBox(RandomShapes& p_random, Trial& p_trial)
{
    const V centre = p_random.point(0.5);
    const V half(p_random.number(0.2, 0.8), p_random.number(0.2, 0.8), p_random.number(0.2, 0.8));
    std::vector<V> points;
    for (int k = 0; k < 8; ++k) {
        points.push_back(centre + V((k & 1) ? half.x : -half.x, (k & 2) ? half.y : -half.y, (k & 4) ? half.z : -half.z));
    }
    const std::vector<std::vector<uint32_t>> triangles = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}};
    const std::vector<std::vector<uint32_t>> quads = {{0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
    p_trial.m_hull = makeHull<double>(points, triangles, quads);
    for (const std::vector<uint32_t>& face : triangles) {
        p_trial.m_triangles.push_back({points[face[0]], points[face[1]], points[face[2]]});
    }
    for (const std::vector<uint32_t>& face : quads) {
        p_trial.m_triangles.push_back({points[face[0]], points[face[1]], points[face[2]]});
        p_trial.m_triangles.push_back({points[face[0]], points[face[2]], points[face[3]]});
    }
}

enum Shape { TRIANGLE, QUAD, HULL, CAPSULE };

Trial makeTrial(RandomShapes& p_random, bool p_capsule, Shape p_shape)
{
    Trial trial;
    trial.m_start = p_random.point(2);
    trial.m_end = p_capsule ? trial.m_start + p_random.point(1) : trial.m_start;
    switch (p_shape) {
    case TRIANGLE:
        trial.m_corners = {p_random.point(1), p_random.point(1), p_random.point(1)};
        trial.m_triangles.push_back({trial.m_corners[0], trial.m_corners[1], trial.m_corners[2]});
        trial.m_ours = [](ICollisionDetector<double>& p_d, const Trial& p_t, double p_r, V* p_n, double* p_depth) {
            return p_t.m_start == p_t.m_end
                       ? 1 == p_d.collideSphereWithTriangle(p_t.m_start, p_t.m_corners[0], p_t.m_corners[1],
                                                            p_t.m_corners[2], p_r, p_n, p_depth)
                       : 1 == p_d.collideCapsuleWithTriangle(p_t.m_start, p_t.m_end, p_t.m_corners[0],
                                                             p_t.m_corners[1], p_t.m_corners[2], p_r, p_n, p_depth);
        };
        break;
    case QUAD:
        trial.m_corners = {p_random.point(1), p_random.point(1), p_random.point(1), p_random.point(1)};
        trial.m_triangles.push_back({trial.m_corners[0], trial.m_corners[1], trial.m_corners[2]});
        trial.m_triangles.push_back({trial.m_corners[0], trial.m_corners[2], trial.m_corners[3]});
        trial.m_ours = [](ICollisionDetector<double>& p_d, const Trial& p_t, double p_r, V* p_n, double* p_depth) {
            const std::vector<V>& q = p_t.m_corners;
            return p_t.m_start == p_t.m_end
                       ? 1 == p_d.collideSphereWithQuad(p_t.m_start, q[0], q[1], q[2], q[3], p_r, p_n, p_depth)
                       : 1 == p_d.collideCapsuleWithQuad(p_t.m_start, p_t.m_end, q[0], q[1], q[2], q[3], p_r, p_n,
                                                         p_depth);
        };
        break;
    case HULL:
        makeBox(p_random, trial);
        trial.m_ours = [](ICollisionDetector<double>& p_d, const Trial& p_t, double p_r, V* p_n, double* p_depth) {
            return p_t.m_start == p_t.m_end
                       ? 1 == p_d.collideSphereWithPolygonHull3D(p_t.m_start, p_t.m_hull, nullptr, p_r, p_n, p_depth)
                       : 1 == p_d.collideCapsuleWithPolygonHull3D(p_t.m_start, p_t.m_end, p_t.m_hull, nullptr, p_r,
                                                                  p_n, p_depth);
        };
        break;
    case CAPSULE:
        trial.m_otherStart = p_random.point(1);
        trial.m_otherEnd = trial.m_otherStart + p_random.point(1);
        // The two radii share the total.
        trial.m_ours = [](ICollisionDetector<double>& p_d, const Trial& p_t, double p_r, V* p_n, double* p_depth) {
            return 1 == p_d.collideCapsuleWithCapsule(p_t.m_start, p_t.m_end, p_t.m_otherStart, p_t.m_otherEnd,
                                                      p_r * 0.25, p_r * 0.75, p_n, p_depth);
        };
        break;
    }
    return trial;
}

struct PairRow {
    const char* m_name;
    bool m_capsule;
    Shape m_shape;
};

}  // namespace

// For each pair, of 10,000 configurations (1,000 in the shorter run of the
// sanitizer builds): at least nine in ten clear of the shape (the rest,
// where FCL's stand-ins overlap the shape, are left out), every one of them
// a hit of depth 1e-3 at d + 1e-3 and a miss at d - 1e-3, and the normals of
// the axes at least 1e-2 away along FCL's direction.
TEST(CollisionFclOracleTest, DepthsMissesAndNormalsAgreeWithFcl)
{
    DetectorSetup<double> detector;
    const PairRow rows[] = {
        {"sphere-triangle", false, TRIANGLE}, {"sphere-quad", false, QUAD},       {"sphere-hull", false, HULL},
        {"sphere-capsule", false, CAPSULE},   {"capsule-triangle", true, TRIANGLE}, {"capsule-quad", true, QUAD},
        {"capsule-hull", true, HULL},         {"capsule-capsule", true, CAPSULE},
    };
    const int kConfigurations = int(vek_test::wholeSetCount(10000, 1000));
    unsigned seed = 640;
    for (const PairRow& row : rows) {
        SCOPED_TRACE(row.m_name);
        RandomShapes random(++seed);
        int measuredCount = 0;
        int failures = 0;
        for (int k = 0; k < kConfigurations && failures < 10; ++k) {
            const Trial trial = makeTrial(random, row.m_capsule, row.m_shape);
            const std::unique_ptr<fcl::CollisionObjectd> axis = standIn(trial.m_start, trial.m_end);
            Measured measured;
            double standIns = kStandIn;
            if (row.m_shape == CAPSULE) {
                const std::unique_ptr<fcl::CollisionObjectd> other = standIn(trial.m_otherStart, trial.m_otherEnd);
                if (!measure(*other, *axis, measured)) {
                    continue;
                }
                standIns = 2 * kStandIn;
            } else if (!measureTriangles(*axis, trial.m_triangles, measured)) {
                continue;
            }
            ++measuredCount;
            const double d = measured.m_distance + standIns;
            V normal;
            double depth = -1;
            const bool hit = trial.m_ours(*detector, trial, d + kDelta, &normal, &depth);
            const bool miss = !trial.m_ours(*detector, trial, d - kDelta, nullptr, nullptr);
            bool normalAgrees = true;
            fcl::Vector3d direction = fcl::Vector3d::Zero();
            if (hit && d > 1e-2) {
                // FCL's nearest point on the shape seen from the axis; ours
                // points from the shape to the axis for triangles and quads.
                const fcl::Vector3d onAxis = nearestOnSegment(trial.m_start, trial.m_end, measured.m_onShape);
                direction = (measured.m_onShape - onAxis).normalized();
                if (row.m_shape == TRIANGLE || row.m_shape == QUAD) {
                    direction = -direction;
                }
                normalAgrees = (toFcl(normal) - direction).norm() < 1e-4;
            }
            if (!hit || std::fabs(depth - kDelta) > 1e-5 || !miss || !normalAgrees) {
                ++failures;
                ADD_FAILURE() << "configuration " << k << ": d " << d << ", hit " << hit << ", depth " << depth
                              << ", miss " << miss << ", normal " << text(normal) << " against FCL's direction "
                              << direction.transpose();
            }
        }
        EXPECT_GT(measuredCount, kConfigurations * 9 / 10);
    }
}

}  // namespace test_collision_fcl_oracle
