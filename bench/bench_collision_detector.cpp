// The collision detector in the physics engine's two hot loops, float and
// double: collideCapsuleWithQuad over 10^4 wall quads around a standing
// capsule (about 40 % of them touched), and collideCapsuleWithPolygonHull3D
// on a terrain hull of 10^4 triangles that the capsule stands in. Peer: a
// plain loop over std::vector of corner arrays with the same closest-point
// arithmetic written inline. Reference: FCL's distance between a capsule
// and a one-triangle mesh, per triangle (double).
#include "vek_common/app/vek_application_data.h"
#include "vek_common/collision/vek_i_collision_detector.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_geometry/vek_geometry_initialize.h"

#include "vek_bench_core_setup.h"

#include <benchmark/benchmark.h>

#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/math/bv/OBBRSS.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Length of the quad loops: Scene makes this many quads, and the per-quad counters multiply by it,
// so the two must stay equal.
constexpr int kQuads = 10000;
// Cells along x and y. Each direction has one more point than cells, so the terrain has 101 * 51 =
// 5,151 points.
constexpr int kColumns = 100;
constexpr int kRows = 50;  // 2 * 100 * 50 triangles

// The detector of precision T, created as the physics engine creates it.
template <typename T>
vek::ICollisionDetector<T>& detector()
{
    // The lambda runs on the first call for each T, so float and double each get their own
    // detector, and a failure ends the process before anything is timed. Nothing releases the
    // detector; it lives until the process ends.
    static vek::ICollisionDetector<T>* s_detector = [] {
        vek_bench::setUpCore();
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_geometryInitialize = &vek::geometryInitialize;
        vek::ICollisionDetector<T>* created =
            data->geometryInitialize() == 1 ? vek_createObject<vek::ICollisionDetector<T>>() : nullptr;
        if (created == nullptr) {
            std::fprintf(stderr, "no collision detector\n");
            std::exit(1);
        }
        return created;
    }();
    return *s_detector;
}

// The peer's plain vector.
template <typename T>
struct P {
    T x, y, z;
};
template <typename T>
inline P<T> sub(P<T> a, P<T> b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <typename T>
inline P<T> add(P<T> a, P<T> b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <typename T>
inline P<T> mul(P<T> a, T s)
{
    return {a.x * s, a.y * s, a.z * s};
}
template <typename T>
inline T dot(P<T> a, P<T> b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
template <typename T>
inline P<T> cross(P<T> a, P<T> b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back unchanged instead of being divided by zero, so a triangle without area
// gets a zero normal.
template <typename T>
inline P<T> unit(P<T> a)
{
    const T length = std::sqrt(dot(a, a));
    return length == 0 ? a : mul(a, 1 / length);
}
// The comparison is written as !(v < 1) so that a NaN, for instance from 0 / 0, gives 1 and not a
// NaN that would spread into the points.
template <typename T>
inline T clamp01(T v)
{
    return !(v < 1) ? 1 : (v < 0 ? 0 : v);
}

// Finds the region of the triangle that p projects into, trying corners and edges before the face.
// For a (0,0,0), b (1,0,0), c (0,1,0) and p (0.5,-1,0), d1 = 0.5, d3 = -0.5 and vc = -1, so the
// edge ab answers with a + ab * 0.5 = (0.5,0,0).
template <typename T>
inline P<T> peerClosestOnTriangle(P<T> p, P<T> a, P<T> b, P<T> c)
{
    const P<T> ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
    const T d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const P<T> bp = sub(p, b);
    const T d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    // vc, vb and va are the unscaled barycentric weights of c, b and a. A weight of zero or less
    // puts the projection on or beyond the opposite edge; the two further signs make sure that it
    // falls between that edge's ends.
    const T vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return add(a, mul(ab, d1 / (d1 - d3)));
    }
    const P<T> cp = sub(p, c);
    const T d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const T vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return add(a, mul(ac, d2 / (d2 - d6)));
    }
    const T va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return add(b, mul(sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    }
    // Inside the face the weights are scaled to sum to 1. With the triangle above and p
    // (0.25,0.25,5), va = 0.5 and vb = vc = 0.25, which gives (0.25,0.25,0).
    const T denom = 1 / (va + vb + vc);
    return add(a, add(mul(ab, vb * denom), mul(ac, vc * denom)));
}

// Minimises the distance over s on p1-q1 and t on p2-q2, both kept in 0 to 1. For (0,0,0)-(1,0,0)
// against (2,1,0)-(2,3,0), s comes out as 2 and is clamped to 1, t is then -0.5 and is set to 0,
// and the points are (1,0,0) and (2,1,0).
template <typename T>
inline void peerClosestOfSegments(P<T> p1, P<T> q1, P<T> p2, P<T> q2, P<T>& c1, P<T>& c2)
{
    // Compared with squared lengths below, so a segment shorter than about 0.001 is treated as a
    // point.
    const T eps = static_cast<T>(1e-6f);
    const P<T> d1 = sub(q1, p1), d2 = sub(q2, p2), r = sub(p1, p2);
    const T a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    T s = 0, t = 0;
    // Two points: s and t stay 0 and the starts are the answer, with no division by a or e.
    if (a <= eps && e <= eps) {
    } else if (a <= eps) {
        t = clamp01(f / e);
    } else {
        const T c = dot(d1, r);
        if (e <= eps) {
            s = clamp01(-c / a);
        } else {
            const T b = dot(d1, d2), denom = a * e - b * b;
            // denom is 0 for parallel segments, where no single pair is closest; s = 0 is taken
            // and t follows from it.
            s = denom != 0 ? clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            // Once t is moved to an end of the second segment, the s found before no longer
            // belongs to it and is computed again for that end.
            if (t < 0) {
                t = 0;
                s = clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01((b - c) / a);
            }
        }
    }
    c1 = add(p1, mul(d1, s));
    c2 = add(p2, mul(d2, t));
}

// Touch test of one triangle. It takes the smallest of six candidate distances between the axis
// and the triangle and compares it with the radius. normal points from the triangle towards the
// axis and depth is r minus the distance; both are written only when the result is true.
template <typename T>
inline bool peerCapsuleTriangle(P<T> s0, P<T> s1, P<T> a, P<T> b, P<T> c, T r, P<T>& normal, T& depth)
{
    const T eps = static_cast<T>(1e-6f);
    const P<T> n = unit(cross(sub(b, a), sub(c, a)));
    const T h0 = dot(sub(s0, a), n), h1 = dot(sub(s1, a), n);
    // Height above the plane changes linearly along the axis, so two ends beyond r on the same
    // side rule out a touch. With r = 0.4, heights 0.5 and 2.3 return here without any
    // closest-point work.
    if ((h0 > r && h1 > r) || (h0 < -r && h1 < -r)) {
        return false;
    }
    // Where the axis meets the plane: heights -0.2 and 1.6 give t = -0.2 / -1.8 = 0.11. Without a
    // crossing, the clamp picks the end nearer the plane; an axis parallel to the plane takes its
    // start, which also avoids dividing by zero.
    const T t = std::fabs(h1 - h0) > eps ? clamp01(h0 / (h0 - h1)) : 0;
    const P<T> x = add(s0, mul(sub(s1, s0), t));
    P<T> bestAxis{0, 0, 0}, bestTriangle{0, 0, 0};
    T best = static_cast<T>(3.4028235e38f);
    // The strict comparison keeps the earlier candidate when two are equally near.
    auto consider = [&](P<T> onAxis, P<T> onTriangle) {
        const P<T> v = sub(onAxis, onTriangle);
        const T squared = dot(v, v);
        if (squared < best) {
            best = squared;
            bestAxis = onAxis;
            bestTriangle = onTriangle;
        }
    };
    // The nearest pair is a crossing of the face, an axis end against the triangle, or the axis
    // against one of the edges. The three point tests and three segment tests cover these cases.
    consider(x, peerClosestOnTriangle(x, a, b, c));
    consider(s0, peerClosestOnTriangle(s0, a, b, c));
    consider(s1, peerClosestOnTriangle(s1, a, b, c));
    P<T> c1, c2;
    peerClosestOfSegments(s0, s1, a, b, c1, c2);
    consider(c1, c2);
    peerClosestOfSegments(s0, s1, b, c, c1, c2);
    consider(c1, c2);
    peerClosestOfSegments(s0, s1, c, a, c1, c2);
    consider(c1, c2);
    // Squares are compared so that a miss needs no square root. A distance of exactly r counts as
    // a touch of depth 0.
    if (best > r * r) {
        return false;
    }
    const T d = std::sqrt(best);
    // When the axis passes through the triangle the two points coincide and give no direction, so
    // the face normal stands in. Its sign follows the winding of a, b, c, not the side the capsule
    // is on.
    normal = d > eps ? unit(sub(bestAxis, bestTriangle)) : n;
    depth = r - d;
    return true;
}

// The input shared by detector and peer. The terrain is held twice, as the indexed hull for the
// detector and as corner arrays for the plain loop, with the same triangles in the same order.
template <typename T>
struct Scene {
    // The axis is 1.8 long; with the 0.4 caps the capsule spans z from -0.6 to 2.0.
    P<T> start{0, 0, -0.2};
    P<T> end{0, 0, 1.6};
    T radius = 0.4;
    // Vertical unit squares facing the axis, 0 to 1 from it.
    std::vector<std::array<P<T>, 4>> quads;
    // A terrain of gentle waves the capsule stands in.
    vek::PolygonHull3D<T> terrain;
    std::vector<std::array<P<T>, 3>> terrainTriangles;

    Scene()
    {
        // The fixed seed gives the same quads on every run. Numbers are drawn as double for either
        // T, so the two precisions differ only by rounding.
        std::mt19937 random(64);
        std::uniform_real_distribution<double> angle(0, 6.283185307179586), distance(0, 1), height(-1, 1);
        for (int k = 0; k < kQuads; ++k) {
            const double a = angle(random), u = distance(random), z = height(random);
            // (cx, cy) lies u from the axis in direction a, and (tx, ty) is half a unit along the
            // tangent. For a = 0 and u = 0.3 the quad stands at x = 0.3 with y from -0.5 to 0.5.
            // Its height range always overlaps the axis, so its distance is u and it is touched
            // when u is at most 0.4.
            const double cx = u * std::cos(a), cy = u * std::sin(a), tx = -std::sin(a) * 0.5, ty = std::cos(a) * 0.5;
            auto corner = [&](double side, double up) {
                return P<T>{T(cx + side * tx), T(cy + side * ty), T(0.8 + z + up * 0.5)};
            };
            quads.push_back({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
        }
        for (int row = 0; row <= kRows; ++row) {
            for (int column = 0; column <= kColumns; ++column) {
                // Centres the grid on the capsule: x runs from -12.5 to 12.5 and y from -6.25 to
                // 6.25, with heights within 0.05 of zero.
                const double x = (column - kColumns / 2) * 0.25, y = (row - kRows / 2) * 0.25;
                terrain.points.pushBack(vek::Vector3<T>(T(x), T(y), T(0.05 * std::sin(x) * std::cos(y))));
            }
        }
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // Relies on the points having been pushed row by row. Row 1, column 2 gives i =
                // 103 and the faces (103, 104, 205) and (103, 205, 204), both counterclockwise
                // seen from above.
                const uint32_t i = row * (kColumns + 1) + column;
                const uint32_t faces[2][3] = {{i, i + 1, i + kColumns + 2}, {i, i + kColumns + 2, i + kColumns + 1}};
                for (const auto& face : faces) {
                    vek::PolyTriangle3D<T> triangle;
                    std::array<P<T>, 3> corners;
                    for (int k = 0; k < 3; ++k) {
                        triangle.indices[k] = face[k];
                        // Read back from the hull, so the peer works on exactly the coordinates
                        // the detector sees.
                        const vek::Vector3<T>& p = terrain.points.getData()[face[k]];
                        corners[k] = P<T>{p.x, p.y, p.z};
                    }
                    terrain.triangles.pushBack(triangle);
                    terrainTriangles.push_back(corners);
                }
            }
        }
    }
};

template <typename T>
const Scene<T>& scene()
{
    // Built on the first call, which the benchmarks make before their timed loops.
    static const Scene<T> s_scene;
    return s_scene;
}

template <typename T>
vek::Vector3<T> v(P<T> p)
{
    return vek::Vector3<T>(p.x, p.y, p.z);
}

template <typename T>
void BM_DetectorCapsuleWithQuads(benchmark::State& p_state)
{
    const Scene<T>& s = scene<T>();
    vek::ICollisionDetector<T>& d = detector<T>();
    const vek::Vector3<T> start = v(s.start), end = v(s.end);
    int hits = 0;
    for (auto _ : p_state) {
        // Reset in each iteration, so the counter reports the hits of one pass. Detector and peer
        // should report nearly the same number.
        hits = 0;
        vek::Vector3<T> normal;
        T depth = 0;
        for (const std::array<P<T>, 4>& q : s.quads) {
            hits += d.collideCapsuleWithQuad(start, end, v(q[0]), v(q[1]), v(q[2]), v(q[3]), s.radius, &normal, &depth);
        }
        // Keeps the compiler from dropping results that nothing else reads.
        benchmark::DoNotOptimize(normal);
        benchmark::DoNotOptimize(depth);
    }
    p_state.counters["hits"] = hits;
    // A rate that is then inverted gives seconds per quad: 1,000 iterations in 0.5 s make 0.5 /
    // 10,000,000 = 50 ns.
    p_state.counters["ns_per_quad"] =
        benchmark::Counter(double(kQuads) * p_state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename T>
void BM_PeerCapsuleWithQuads(benchmark::State& p_state)
{
    const Scene<T>& s = scene<T>();
    int hits = 0;
    for (auto _ : p_state) {
        hits = 0;
        P<T> normal{0, 0, 0};
        T depth = 0;
        for (const std::array<P<T>, 4>& q : s.quads) {
            P<T> n1, n2;
            T d1 = 0, d2 = 0;
            // The quad is split along the diagonal from corner 0 to corner 2. A quad touched in
            // both halves counts once and keeps the deeper contact; equal depths take the second
            // half.
            const bool first = peerCapsuleTriangle(s.start, s.end, q[0], q[1], q[2], s.radius, n1, d1);
            const bool second = peerCapsuleTriangle(s.start, s.end, q[0], q[2], q[3], s.radius, n2, d2);
            if (first && (!second || d1 > d2)) {
                normal = n1;
                depth = d1;
                ++hits;
            } else if (second) {
                normal = n2;
                depth = d2;
                ++hits;
            }
        }
        benchmark::DoNotOptimize(normal);
        benchmark::DoNotOptimize(depth);
    }
    p_state.counters["hits"] = hits;
    p_state.counters["ns_per_quad"] =
        benchmark::Counter(double(kQuads) * p_state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename T>
void BM_DetectorCapsuleWithHull(benchmark::State& p_state)
{
    const Scene<T>& s = scene<T>();
    vek::ICollisionDetector<T>& d = detector<T>();
    const vek::Vector3<T> start = v(s.start), end = v(s.end);
    bool hit = false;
    for (auto _ : p_state) {
        vek::Vector3<T> normal;
        T depth = 0;
        hit = d.collideCapsuleWithPolygonHull3D(start, end, s.terrain, nullptr, s.radius, &normal, &depth);
        benchmark::DoNotOptimize(normal);
        benchmark::DoNotOptimize(depth);
    }
    p_state.counters["hit"] = hit;
    p_state.counters["ns_per_triangle"] = benchmark::Counter(double(s.terrainTriangles.size()) * p_state.iterations(),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename T>
void BM_PeerCapsuleWithHull(benchmark::State& p_state)
{
    const Scene<T>& s = scene<T>();
    bool found = false;
    for (auto _ : p_state) {
        found = false;
        P<T> best{0, 0, 0};
        T bestDepth = 0;
        for (const std::array<P<T>, 3>& t : s.terrainTriangles) {
            P<T> normal;
            T depth = 0;
            // The found flag lets the first touch in even at depth 0; after that only a deeper one
            // replaces it.
            if (peerCapsuleTriangle(s.start, s.end, t[0], t[1], t[2], s.radius, normal, depth) &&
                (!found || depth > bestDepth)) {
                best = normal;
                bestDepth = depth;
                found = true;
            }
        }
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(bestDepth);
    }
    p_state.counters["hit"] = found;
    p_state.counters["ns_per_triangle"] = benchmark::Counter(double(s.terrainTriangles.size()) * p_state.iterations(),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// FCL: the same capsule against one-triangle meshes of the terrain's first
// thousand triangles.
void BM_FclCapsuleWithTriangles(benchmark::State& p_state)
{
    const Scene<double>& s = scene<double>();
    std::vector<std::unique_ptr<fcl::CollisionObjectd>> triangles;
    // Two triangles per cell and 100 cells per row make these the first five rows, y from -6.25 to
    // -5, so the queries measure separated pairs.
    for (size_t k = 0; k < 1000; ++k) {
        std::vector<fcl::Vector3d> corners;
        for (const P<double>& p : s.terrainTriangles[k]) {
            corners.emplace_back(p.x, p.y, p.z);
        }
        // FCL builds the bounding volume tree in endModel, so that cost stays outside the timed
        // loop.
        auto mesh = std::make_shared<fcl::BVHModel<fcl::OBBRSSd>>();
        mesh->beginModel();
        mesh->addSubModel(corners, {fcl::Triangle(0, 1, 2)});
        mesh->endModel();
        triangles.push_back(std::make_unique<fcl::CollisionObjectd>(mesh));
    }
    fcl::Transform3d placement = fcl::Transform3d::Identity();
    // FCL centres a capsule on its origin along z; 0.7 is the middle of the axis from -0.2 to 1.6,
    // and 1.8 its length without the caps.
    placement.translation() = fcl::Vector3d(0, 0, 0.7);
    fcl::CollisionObjectd capsule(std::make_shared<fcl::Capsuled>(s.radius, 1.8), placement);
    fcl::DistanceRequestd request;
    for (auto _ : p_state) {
        double nearest = 1e300;
        for (const std::unique_ptr<fcl::CollisionObjectd>& triangle : triangles) {
            // A new result for each pair, because FCL keeps the smallest distance already held in
            // a result that is passed in again.
            fcl::DistanceResultd result;
            fcl::distance(&capsule, triangle.get(), request, result);
            nearest = std::fmin(nearest, result.min_distance);
        }
        benchmark::DoNotOptimize(nearest);
    }
    p_state.counters["ns_per_triangle"] = benchmark::Counter(double(triangles.size()) * p_state.iterations(),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_DetectorCapsuleWithQuads<float>);
BENCHMARK(BM_PeerCapsuleWithQuads<float>);
BENCHMARK(BM_DetectorCapsuleWithQuads<double>);
BENCHMARK(BM_PeerCapsuleWithQuads<double>);
BENCHMARK(BM_DetectorCapsuleWithHull<float>);
BENCHMARK(BM_PeerCapsuleWithHull<float>);
BENCHMARK(BM_DetectorCapsuleWithHull<double>);
BENCHMARK(BM_PeerCapsuleWithHull<double>);
BENCHMARK(BM_FclCapsuleWithTriangles);
