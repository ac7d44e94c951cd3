// Contour2D::computeNormals on a GLU outline of 10^4 points next to the same
// algorithm with std::unordered_map as the vertex-to-edges table; and a
// PolygonHull3D of 10^5 triangles (copy, calculateNormals, getBoundingBox,
// transform) next to std::vector records and plain loops.
#include "vek_common/geometry/vek_contour2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"

#include "vek_common/geometry/vek_test_glu_tessellation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Pairs each library operation with a hand-written equivalent and times both on identical input.
// The inputs come from fixed random seeds and are built once, in function-local statics, then
// shared as const objects. Benchmarks that write normals or move points therefore take a private
// copy before their timed loop, while the copy and bounding box benchmarks read the shared mesh
// directly. Results are passed to DoNotOptimize or followed by ClobberMemory, because otherwise
// the optimizer could drop work nobody reads.
constexpr uint32_t kPoints = 10000;

// One closed outline from the tessellator, its points and the contour.
template <typename T>
struct Outline {
    vek::Array<vek::Vector2<T>> m_points;
    vek::Contour2D<T> m_contour;

    Outline()
    {
        std::mt19937 random(42);
        const vek_test::GluOutput output =
            vek_test::gluTessellateRings(vek_test::randomPolygonWithHoles(random, kPoints, 0), true);
        for (const vek_test::GluPoint& point : output.vertices) {
            m_points.pushBack(vek::Vector2<T>(static_cast<T>(point[0]), static_cast<T>(point[1])));
        }
        // Only the first loop becomes the contour; at() throws if the tessellator returned none.
        const std::vector<uint32_t>& loop = output.loops.at(0);
        for (size_t k = 0; k < loop.size(); ++k) {
            vek::PolyPoint2D<T> point;
            point.index = loop[k];
            m_contour.points.pushBack(point);
            vek::PolyEdge2D<T> edge;
            edge.indices[0] = loop[k];
            // The modulo closes the outline: with 4 indices, edge 3 runs from loop[3] back to
            // loop[0].
            edge.indices[1] = loop[(k + 1) % loop.size()];
            m_contour.edges.pushBack(edge);
        }
        // Needs the points and edges filled in above. The map version below reads the clockwise
        // and hole flags to choose the side of its normals, so orientation is settled before a
        // benchmark copies the contour.
        m_contour.computeAreaAndOrientation(m_points);
    }
};

template <typename T>
const Outline<T>& outline()
{
    // One instance per T, built on the first call; later calls return the same object.
    static const Outline<T> s_outline;
    return s_outline;
}

// The same steps as Contour2D::computeNormals.
template <typename T>
void computeNormalsWithStdMap(vek::Contour2D<T>& p_contour, const vek::Array<vek::Vector2<T>>& p_vertices)
{
    const size_t vertexCount = p_vertices.getSize();
    // The unflipped normal (d.y, -d.x) lies to the right of the edge: (0,0) to (1,0) gives (0,-1),
    // which is outward on a counterclockwise outline with y up. A clockwise outline needs the
    // opposite sign. For a hole the rule reverses, so that normals point into the hole, away from
    // the filled area.
    const bool flip = p_contour.hole ? !p_contour.clockwise : p_contour.clockwise;
    const vek::Vector2<T>* v = p_vertices.m_data;
    vek::PolyEdge2D<T>* edge = p_contour.edges.m_data;
    // Rebuilt on every call, so node allocation and hashing are part of the measured time.
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> junctions;
    auto record = [&junctions](uint32_t p_vertex, uint32_t p_edge) {
        // The first edge to reach a vertex stays in first, and a later one goes to second, where
        // 0xFFFFFFFF means no second edge. In a closed loop of 4, the starting vertex ends up with
        // edges 0 and 3. A third edge would replace the second.
        auto inserted = junctions.emplace(p_vertex, std::make_pair(p_edge, 0xFFFFFFFFu));
        if (!inserted.second) {
            inserted.first->second.second = p_edge;
        }
    };
    for (size_t e = 0; e < p_contour.edges.getSize(); ++e) {
        const uint32_t i0 = edge[e].indices[0];
        const uint32_t i1 = edge[e].indices[1];
        // A skipped edge keeps its old normal and is not recorded, so it never contributes to a
        // point normal.
        if (i0 >= vertexCount || i1 >= vertexCount) {
            continue;
        }
        const vek::Vector2<T> d = v[i1] - v[i0];
        vek::Vector2<T> normal(d.y, -d.x);
        normal.normalize();
        if (flip) {
            normal = normal * T(-1);
        }
        edge[e].normal = normal;
        record(i0, static_cast<uint32_t>(e));
        record(i1, static_cast<uint32_t>(e));
    }
    vek::PolyPoint2D<T>* point = p_contour.points.m_data;
    // A separate pass, since a point may need the normal of an edge that comes late in the array,
    // as the starting point does.
    for (size_t p = 0; p < p_contour.points.getSize(); ++p) {
        if (point[p].index >= vertexCount) {
            continue;
        }
        auto found = junctions.find(point[p].index);
        // A point that no valid edge touches keeps its previous normal.
        if (found == junctions.end()) {
            continue;
        }
        vek::Vector2<T> normal = edge[found->second.first].normal;
        if (found->second.second != 0xFFFFFFFFu) {
            // The mean is stored without renormalizing: (0,-1) and (1,0) give (0.5,-0.5), about
            // 0.71 long.
            normal = (normal + edge[found->second.second].normal) / T(2);
        }
        point[p].normal = normal;
    }
}

template <typename T>
void BM_ContourComputeNormals(benchmark::State& p_state)
{
    // This first use also builds the outline, which keeps tessellation out of the timed loop.
    vek::Contour2D<T> contour(outline<T>().m_contour);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(contour.computeNormals(outline<T>().m_points));
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(p_state.iterations() * contour.points.getSize());
}

template <typename T>
void BM_StdUnorderedMapComputeNormals(benchmark::State& p_state)
{
    vek::Contour2D<T> contour(outline<T>().m_contour);
    for (auto _ : p_state) {
        computeNormalsWithStdMap(contour, outline<T>().m_points);
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(p_state.iterations() * contour.points.getSize());
}

BENCHMARK_TEMPLATE(BM_ContourComputeNormals, float);
BENCHMARK_TEMPLATE(BM_StdUnorderedMapComputeNormals, float);
BENCHMARK_TEMPLATE(BM_ContourComputeNormals, double);
BENCHMARK_TEMPLATE(BM_StdUnorderedMapComputeNormals, double);

constexpr uint32_t kTriangles = 100000;

struct PlainVector3 {
    float x, y, z;
};
struct PlainTriangle {
    uint32_t indices[3];
    PlainVector3 normal;
};

// The same random mesh as a hull and as plain vectors.
struct Mesh {
    vek::PolygonHull3D<float> m_hull;
    std::vector<PlainVector3> m_points;
    std::vector<PlainTriangle> m_triangles;

    Mesh()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-100, 100);
        const uint32_t pointCount = kTriangles / 2;
        // Both bounds are inclusive, so indices run from 0 to 49999 and each one names an existing
        // point.
        std::uniform_int_distribution<uint32_t> index(0, pointCount - 1);
        for (uint32_t i = 0; i < pointCount; ++i) {
            const PlainVector3 p{coordinate(random), coordinate(random), coordinate(random)};
            m_points.push_back(p);
            m_hull.points.pushBack(vek::Vector3<float>(p.x, p.y, p.z));
        }
        for (uint32_t i = 0; i < kTriangles; ++i) {
            // The three indices are drawn independently, so a triangle can repeat a vertex and
            // have no area.
            PlainTriangle plain{{index(random), index(random), index(random)}, {0, 0, 0}};
            m_triangles.push_back(plain);
            vek::PolyTriangle3D<float> face;
            // Copies 12 bytes, which relies on the hull's face holding three 32-bit indices in the
            // same order.
            std::memcpy(face.indices, plain.indices, sizeof(plain.indices));
            m_hull.triangles.pushBack(face);
        }
    }
};

const Mesh& mesh()
{
    static const Mesh s_mesh;
    return s_mesh;
}

void BM_Hull3DCopy(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        // The copy dies at the end of the iteration, so its destruction is timed along with its
        // construction.
        vek::PolygonHull3D<float> copy(mesh().m_hull);
        benchmark::DoNotOptimize(copy.triangles.m_data);
    }
}

void BM_StdVectorCopy(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        std::vector<PlainVector3> points(mesh().m_points);
        std::vector<PlainTriangle> triangles(mesh().m_triangles);
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(triangles.data());
    }
}

void BM_Hull3DCalculateNormals(benchmark::State& p_state)
{
    vek::PolygonHull3D<float> hull(mesh().m_hull);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(hull.calculateNormals());
        benchmark::ClobberMemory();
    }
}

void BM_PlainCalculateNormals(benchmark::State& p_state)
{
    std::vector<PlainVector3> points(mesh().m_points);
    std::vector<PlainTriangle> triangles(mesh().m_triangles);
    for (auto _ : p_state) {
        const size_t count = points.size();
        for (PlainTriangle& face : triangles) {
            // Passes for every face of this mesh; it keeps the cost of a range check in the plain
            // loop.
            if (face.indices[0] >= count || face.indices[1] >= count || face.indices[2] >= count) {
                continue;
            }
            const PlainVector3 p0 = points[face.indices[0]];
            const PlainVector3 p1 = points[face.indices[1]];
            const PlainVector3 p2 = points[face.indices[2]];
            const float ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
            const float bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
            // Cross product of p1 - p0 and p2 - p0. Points (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
            // so swapping two indices reverses the normal.
            PlainVector3 n{ay * bz - by * az, bx * az - ax * bz, ax * by - ay * bx};
            const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // A triangle without area keeps the zero vector instead of dividing by zero.
            if (length != 0) {
                n = PlainVector3{n.x / length, n.y / length, n.z / length};
            }
            face.normal = n;
        }
        benchmark::ClobberMemory();
    }
}

void BM_Hull3DGetBoundingBox(benchmark::State& p_state)
{
    vek::Box<float> box;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(mesh().m_hull.getBoundingBox(box));
        benchmark::DoNotOptimize(box);
    }
}

void BM_PlainBoundingBox(benchmark::State& p_state)
{
    const std::vector<PlainVector3>& points = mesh().m_points;
    for (auto _ : p_state) {
        // Seeding from the first point needs a non-empty array, and lets the loop start at 1.
        PlainVector3 low = points[0];
        PlainVector3 high = points[0];
        for (size_t i = 1; i < points.size(); ++i) {
            const PlainVector3& p = points[i];
            low.x = p.x < low.x ? p.x : low.x;
            low.y = p.y < low.y ? p.y : low.y;
            low.z = p.z < low.z ? p.z : low.z;
            high.x = high.x < p.x ? p.x : high.x;
            high.y = high.y < p.y ? p.y : high.y;
            high.z = high.z < p.z ? p.z : high.z;
        }
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
    }
}

vek::Matrix4x4<float> benchMatrix()
{
    vek::Matrix4x4<float> matrix;
    // Sets elements 0 to 14 to 0.01 through 0.15; element 15 stays as the default constructor left
    // it.
    for (uint32_t k = 0; k < 15; ++k) {
        matrix.v[k] = 0.01f * static_cast<float>(k + 1);
    }
    return matrix;
}

void BM_Hull3DTransform(benchmark::State& p_state)
{
    // Copied once, outside the loop, so each pass starts from the hull the previous one left.
    vek::PolygonHull3D<float> hull(mesh().m_hull);
    const vek::Matrix4x4<float> matrix = benchMatrix();
    for (auto _ : p_state) {
        hull.transform(matrix);
        benchmark::ClobberMemory();
    }
}

void BM_PlainTransform(benchmark::State& p_state)
{
    std::vector<PlainVector3> points(mesh().m_points);
    const vek::Matrix4x4<float> matrix = benchMatrix();
    const float* v = matrix.v;
    for (auto _ : p_state) {
        for (PlainVector3& p : points) {
            // Column-major with an implied w of 1: v[12] to v[14] are the translation and there is
            // no perspective divide. The right side is complete before p is assigned, so y and z
            // still use the old x. Passes accumulate, but the largest row sum is 0.03 + 0.07 +
            // 0.11 = 0.21, so coordinates shrink towards a fixed point and do not overflow.
            p = PlainVector3{v[0] * p.x + v[4] * p.y + v[8] * p.z + v[12], v[1] * p.x + v[5] * p.y + v[9] * p.z + v[13],
                             v[2] * p.x + v[6] * p.y + v[10] * p.z + v[14]};
        }
        benchmark::ClobberMemory();
    }
}

// Each library benchmark is registered directly before its plain counterpart, which puts the two
// on neighbouring lines of the report.
BENCHMARK(BM_Hull3DCopy);
BENCHMARK(BM_StdVectorCopy);
BENCHMARK(BM_Hull3DCalculateNormals);
BENCHMARK(BM_PlainCalculateNormals);
BENCHMARK(BM_Hull3DGetBoundingBox);
BENCHMARK(BM_PlainBoundingBox);
BENCHMARK(BM_Hull3DTransform);
BENCHMARK(BM_PlainTransform);

}  // namespace
