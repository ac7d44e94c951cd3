// What the 3D graphics engine does whenever a shape changes: a mesh slice
// made from the whole polygon hull with a vertex per corner, then its
// normals with the hull's face normals recomputed and blended within 35
// degrees, on a 128 x 128 grid of cells (two triangles each, a wavy height
// so that some faces blend and some do not). The peer does the same with
// std::vector: the corner vertices and faces, the face normals, the corner
// records sorted by hull point and the same blend. Reported per vertex.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_core_setup.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"

namespace {

using namespace vek;

// Times building a mesh slice with smoothed normals from a hull, and the same work on plain
// vectors. gridHull supplies both sides with equal points and triangles, and reportPerVertex turns
// both results into time per vertex. In each round the peer first makes vertices, triangles and
// face normals, then sorts corner records so that the corners at one hull point lie together, and
// finally blends within each such group. The face normals have to be complete before blending,
// since a corner reads those of its neighbours.
constexpr uint32_t kCells = 128;
// One more point than cells along each side: 129 x 129 = 16,641 points for 32,768 triangles, which
// have 98,304 corners.
constexpr uint32_t kSide = kCells + 1;
constexpr float kSmoothingAngle = 35.0f;

float heightAt(uint32_t p_x, uint32_t p_y)
{
    return 0.8f * std::sin(0.45f * float(p_x)) * std::cos(0.3f * float(p_y));
}

// The grid's points and triangles, both sides' input.
PolygonHull3D<float> gridHull()
{
    PolygonHull3D<float> hull;
    hull.points.resize(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            hull.points.m_data[y * kSide + x] = Vector3<float>(float(x), float(y), heightAt(x, y));
        }
    }
    hull.triangles.resize(2 * kCells * kCells);
    PolyTriangle3D<float>* triangle = hull.triangles.m_data;
    for (uint32_t y = 0; y < kCells; ++y) {
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t p = y * kSide + x;
            // Both triangles share the diagonal from p + 1 to p + kSide and wind the same way, so
            // their normals all point towards positive z. For x = 2, y = 1, p is 131 and the
            // triangles are 131, 132, 260 and 260, 132, 261.
            const uint32_t corners[2][3] = {{p, p + 1, p + kSide}, {p + kSide, p + 1, p + kSide + 1}};
            for (const auto& face : corners) {
                std::copy(face, face + 3, triangle->indices);
                ++triangle;
            }
        }
    }
    return hull;
}

void reportPerVertex(benchmark::State& p_state, size_t p_vertices)
{
    p_state.counters["vertices"] = double(p_vertices);
    // The rate flag multiplies by the iterations and divides by the time, and kInvert turns that
    // into seconds per vertex: 98,304 vertices in a round of 10 ms give about 102 ns.
    p_state.counters["per_vertex"] = benchmark::Counter(double(p_vertices), benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}

void BM_SliceFromHullWithNormals(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    PolygonHull3D<float> hull = gridHull();
    MeshSlice3D<float>* slice = new MeshSlice3D<float>();
    for (auto _ : p_state) {
        slice->copyFromPolygonHull3D(hull, 0, -1, 0, -1, 0);
        // Asked after the copy in every round, so that calculateNormals has a normal channel to
        // write to.
        if (slice->getNormals() == nullptr) {
            slice->enableNormals();
        }
        slice->calculateNormals(hull, 1, kSmoothingAngle);
        benchmark::DoNotOptimize(slice->getNormals());
    }
    reportPerVertex(p_state, slice->getNumberOfVertices());
    slice->release();
}
BENCHMARK(BM_SliceFromHullWithNormals)->Unit(benchmark::kMicrosecond);

// The peer's plain records.
struct PeerVector {
    float x, y, z;
};

// The indices name entries of the vertex list, not hull points; polygonIndex selects the face
// normal.
struct PeerTriangle {
    uint32_t indices[3];
    uint32_t polygonIndex;
};

// One corner of one triangle: pointIndex is the sort key that brings neighbours together,
// vertexIndex says where the blended normal goes.
struct PeerCorner {
    uint32_t pointIndex;
    uint32_t vertexIndex;
    uint32_t polygonIndex;
};

PeerVector peerSubtract(const PeerVector& p_a, const PeerVector& p_b)
{
    return {p_a.x - p_b.x, p_a.y - p_b.y, p_a.z - p_b.z};
}

float peerLength(const PeerVector& p_v)
{
    return std::sqrt(p_v.x * p_v.x + p_v.y * p_v.y + p_v.z * p_v.z);
}

PeerVector peerNormalized(const PeerVector& p_v)
{
    const float length = peerLength(p_v);
    // A triangle without area has a zero cross product; it is passed on as it is instead of being
    // divided by zero.
    return length == 0 ? p_v : PeerVector{p_v.x / length, p_v.y / length, p_v.z / length};
}

// Degrees between two vectors; 0 for vectors closer than 0.001.
float peerAngle(const PeerVector& p_a, const PeerVector& p_b)
{
    // Also keeps equal normals away from acos, where rounding could lift the quotient above 1 and
    // give NaN.
    if (peerLength(peerSubtract(p_a, p_b)) < 0.001f) {
        return 0;
    }
    const float dot = p_a.x * p_b.x + p_a.y * p_b.y + p_a.z * p_b.z;
    // Dividing by both lengths means the inputs need not be normalized. A zero vector against a
    // unit one gives NaN, which fails the caller's less-than test, so that face is not blended in.
    return float(std::acos(double(dot) / double(peerLength(p_a) * peerLength(p_b))) * 180.0 / 3.14159265358979);
}

void BM_PeerVectorsWithNormals(benchmark::State& p_state)
{
    const PolygonHull3D<float> hull = gridHull();
    const size_t triangleCount = hull.triangles.m_size;
    std::vector<PeerVector> points(hull.points.m_size);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = {hull.points.m_data[i].x, hull.points.m_data[i].y, hull.points.m_data[i].z};
    }
    std::vector<uint32_t> hullIndices(3 * triangleCount);
    for (size_t t = 0; t < triangleCount; ++t) {
        std::copy(hull.triangles.m_data[t].indices, hull.triangles.m_data[t].indices + 3, &hullIndices[3 * t]);
    }
    // Declared outside the loop, so their storage is kept and later rounds do not pay for
    // allocating it again.
    std::vector<PeerVector> faceNormals;
    std::vector<uint32_t> vertices;
    std::vector<PeerTriangle> triangles;
    std::vector<PeerVector> normals;
    std::vector<PeerCorner> corners;
    for (auto _ : p_state) {
        vertices.resize(3 * triangleCount);
        triangles.resize(triangleCount);
        normals.resize(vertices.size());
        faceNormals.resize(triangleCount);
        for (size_t t = 0; t < triangleCount; ++t) {
            for (uint32_t k = 0; k < 3; ++k) {
                // No vertex is shared between triangles: triangle 5 owns vertices 15, 16 and 17,
                // and each remembers its hull point.
                triangles[t].indices[k] = uint32_t(3 * t + k);
                vertices[3 * t + k] = hullIndices[3 * t + k];
            }
            triangles[t].polygonIndex = uint32_t(t);
            const PeerVector& a = points[hullIndices[3 * t]];
            const PeerVector u = peerSubtract(points[hullIndices[3 * t + 1]], a);
            const PeerVector v = peerSubtract(points[hullIndices[3 * t + 2]], a);
            faceNormals[t] = peerNormalized({u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x});
        }
        corners.clear();
        for (const PeerTriangle& face : triangles) {
            for (uint32_t vertex : face.indices) {
                corners.push_back({vertices[vertex], vertex, face.polygonIndex});
            }
        }
        // Only grouping matters here. The order within one point is left open, which can change
        // the order of the sums below but not which faces are blended.
        std::sort(corners.begin(), corners.end(),
                  [](const PeerCorner& p_a, const PeerCorner& p_b) { return p_a.pointIndex < p_b.pointIndex; });
        // Each pass handles one run of corners with the same hull point; end starts one past
        // begin, so the loop always advances. An inner grid point has a run of six.
        for (size_t begin = 0; begin < corners.size();) {
            size_t end = begin + 1;
            while (end < corners.size() && corners[end].pointIndex == corners[begin].pointIndex) {
                ++end;
            }
            for (size_t r = begin; r < end; ++r) {
                const PeerVector& own = faceNormals[corners[r].polygonIndex];
                PeerVector sum = own;
                uint32_t count = 1;
                for (size_t s = begin; s < end; ++s) {
                    const PeerVector& other = faceNormals[corners[s].polygonIndex];
                    // Every face is compared with the corner's own normal, not with the growing
                    // sum. With normals at 0, 30 and 60 degrees the middle corner blends all
                    // three, while each outer one takes only itself and the middle.
                    if (s != r && peerAngle(own, other) < kSmoothingAngle) {
                        sum = {sum.x + other.x, sum.y + other.y, sum.z + other.z};
                        ++count;
                    }
                }
                // Dividing by the count gives the mean, and normalizing brings it back to unit
                // length.
                normals[corners[r].vertexIndex] =
                    peerNormalized({sum.x / float(count), sum.y / float(count), sum.z / float(count)});
            }
            begin = end;
        }
        benchmark::DoNotOptimize(normals.data());
    }
    reportPerVertex(p_state, vertices.size());
}
BENCHMARK(BM_PeerVectorsWithNormals)->Unit(benchmark::kMicrosecond);

}  // namespace
