// The shape generator's tessellation of seeded star-shaped polygons with
// three holes (100, 1,000 and 10,000 outline points), triangles only and
// with the traced outlines, next to the GLU tessellator called directly on
// the same rings: once for the triangles, and for the outlines a second
// run with GLU_TESS_BOUNDARY_ONLY.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "vek_bench_core_setup.h"
#include "vek_common/geometry/vek_test_glu_tessellation.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/vek_geometry_initialize.h"

namespace {

using namespace vek;

// The seed depends on the size alone, so 1000 points always use seed 2234. The generator and GLU
// benchmarks of one size therefore work on identical rings, in every run.
std::vector<vek_test::GluRing> ringsOf(uint32_t p_points)
{
    std::mt19937 random(1234 + p_points);
    return vek_test::randomPolygonWithHoles(random, p_points, 3);
}

// The same rings as the generator's input.
class Polygons {
public:
    // Converts the rings in order, one polygon for each, whether outline or hole. The list stores
    // plain pointers carrying the reference from new, and the destructor gives these back.
    explicit Polygons(const std::vector<vek_test::GluRing>& p_rings)
    {
        for (const vek_test::GluRing& ring : p_rings) {
            Polygon2D<double>* polygon = new Polygon2D<double>();
            for (const vek_test::GluPoint& point : ring) {
                polygon->points.pushBack(Vector2<double>(point[0], point[1]));
            }
            m_list.pushBack(polygon);
        }
    }
    ~Polygons()
    {
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            (*it)->release();
        }
    }
    // The reference is valid as long as this object lives, so runGenerator keeps the object until
    // its loop has finished.
    const List<Polygon2D<double>*>& list() const { return m_list; }

private:
    List<Polygon2D<double>*> m_list;
};

// Has no once-only guard, so the core set-up and the initialiser run again at the start of each
// generator run, outside the timing. The initialiser has to return 1 each time, or the process
// ends.
void setUpGeometry()
{
    vek_bench::setUpCore();
    ApplicationData* data = vek_getApplicationData();
    data->m_geometryInitialize = &geometryInitialize;
    if (data->geometryInitialize() != 1) {
        std::fprintf(stderr, "geometry initialisation failed\n");
        std::exit(1);
    }
}

// Adds up the points of the outline and its holes, so the counter can be higher than the size
// argument in the benchmark's name.
void reportPoints(benchmark::State& p_state, const std::vector<vek_test::GluRing>& p_rings)
{
    size_t points = 0;
    for (const vek_test::GluRing& ring : p_rings) {
        points += ring.size();
    }
    p_state.counters["points"] = double(points);
}

// The polygons and the generator are made once and reused, so the loop times the tessellation
// itself. p_contours chooses whether the outlines are traced as well.
void runGenerator(benchmark::State& p_state, bool_t p_contours)
{
    setUpGeometry();
    const std::vector<vek_test::GluRing> rings = ringsOf(static_cast<uint32_t>(p_state.range(0)));
    const Polygons polygons(rings);
    ShapeGenerator<double>* generator = new ShapeGenerator<double>();
    for (auto _ : p_state) {
        PolygonHull2D<double>* hull = generator->tessellatePolygons2DToPolygonHull2D(nullptr, polygons.list(),
                                                                                    p_contours, 0);
        if (hull == nullptr) {
            p_state.SkipWithError("tessellation failed");
            break;
        }
        benchmark::DoNotOptimize(hull->triangles.m_data);
        // Each call hands over a hull that must be released. Doing so inside the loop makes its
        // destruction part of the time, just as the GLU outputs are destroyed within their loop.
        hull->release();
    }
    generator->release();
    reportPoints(p_state, rings);
}

void BM_GeneratorTriangles(benchmark::State& p_state)
{
    runGenerator(p_state, 0);
}

void BM_GeneratorTrianglesAndOutlines(benchmark::State& p_state)
{
    runGenerator(p_state, 1);
}

// Takes the rings directly, without the conversion to polygons or the geometry set-up.
void runGlu(benchmark::State& p_state, bool p_boundary)
{
    const std::vector<vek_test::GluRing> rings = ringsOf(static_cast<uint32_t>(p_state.range(0)));
    for (auto _ : p_state) {
        vek_test::GluOutput triangles = vek_test::gluTessellateRings(rings, false);
        benchmark::DoNotOptimize(triangles.triangles.data());
        // GLU gives either triangles or boundary loops in one run, so getting both takes a second
        // tessellation of the same rings. The generator delivers both from one call.
        if (p_boundary) {
            vek_test::GluOutput loops = vek_test::gluTessellateRings(rings, true);
            benchmark::DoNotOptimize(loops.loops.data());
        }
    }
    reportPoints(p_state, rings);
}

void BM_GluTriangles(benchmark::State& p_state)
{
    runGlu(p_state, false);
}

void BM_GluTrianglesAndBoundary(benchmark::State& p_state)
{
    runGlu(p_state, true);
}

}  // namespace

// Generator and GLU are registered in pairs with the same sizes, so matching results appear next
// to each other.
BENCHMARK(BM_GeneratorTriangles)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GluTriangles)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratorTrianglesAndOutlines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GluTrianglesAndBoundary)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
