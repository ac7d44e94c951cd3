// Contour2D::computeNormals on a GLU outline of 10^4 points next to the same
// algorithm with std::unordered_map as the vertex-to-edges table.
#include "vek_common/geometry/vek_contour2d.h"

#include "vek_common/geometry/vek_test_glu_tessellation.h"

#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>

namespace {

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
        const std::vector<uint32_t>& loop = output.loops.at(0);
        for (size_t k = 0; k < loop.size(); ++k) {
            vek::PolyPoint2D<T> point;
            point.index = loop[k];
            m_contour.points.pushBack(point);
            vek::PolyEdge2D<T> edge;
            edge.indices[0] = loop[k];
            edge.indices[1] = loop[(k + 1) % loop.size()];
            m_contour.edges.pushBack(edge);
        }
        m_contour.computeAreaAndOrientation(m_points);
    }
};

template <typename T>
const Outline<T>& outline()
{
    static const Outline<T> s_outline;
    return s_outline;
}

// The same steps as Contour2D::computeNormals.
template <typename T>
void computeNormalsWithStdMap(vek::Contour2D<T>& p_contour, const vek::Array<vek::Vector2<T>>& p_vertices)
{
    const size_t vertexCount = p_vertices.getSize();
    const bool flip = p_contour.hole ? !p_contour.clockwise : p_contour.clockwise;
    const vek::Vector2<T>* v = p_vertices.m_data;
    vek::PolyEdge2D<T>* edge = p_contour.edges.m_data;
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> junctions;
    auto record = [&junctions](uint32_t p_vertex, uint32_t p_edge) {
        auto inserted = junctions.emplace(p_vertex, std::make_pair(p_edge, 0xFFFFFFFFu));
        if (!inserted.second) {
            inserted.first->second.second = p_edge;
        }
    };
    for (size_t e = 0; e < p_contour.edges.getSize(); ++e) {
        const uint32_t i0 = edge[e].indices[0];
        const uint32_t i1 = edge[e].indices[1];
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
    for (size_t p = 0; p < p_contour.points.getSize(); ++p) {
        if (point[p].index >= vertexCount) {
            continue;
        }
        auto found = junctions.find(point[p].index);
        if (found == junctions.end()) {
            continue;
        }
        vek::Vector2<T> normal = edge[found->second.first].normal;
        if (found->second.second != 0xFFFFFFFFu) {
            normal = (normal + edge[found->second.second].normal) / T(2);
        }
        point[p].normal = normal;
    }
}

template <typename T>
void BM_ContourComputeNormals(benchmark::State& p_state)
{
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

}  // namespace
