// GPU path data and its shader records built from a shape, next to a plain
// loop that writes as many segment and shader records into reserved
// vectors: a 1,000-command Path2D (lines, cubics, arcs) and a circle.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"

namespace {

using namespace vek;

ExtVector2<float> at(float p_x, float p_y)
{
    return ExtVector2<float>(Vector2<float>(p_x, p_y), 0, 0);
}

// One move, then lines, cubics and arcs in turn (999 of them), with a close
// every hundred commands; without p_arcs a line stands for each arc (the
// same random numbers drawn), which leaves the arcs' geometry out.
Path2D<float>* newMixedPath(bool p_arcs)
{
    Path2D<float>* path = new Path2D<float>(at(0, 0), 1000, 1000);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0, 1000);
    std::uniform_real_distribution<float> radius(50, 400);
    path->pushBackMoveTo(at(500, 500));
    auto arcOrLine = [&](const Vector2<float>& p_radii, float p_rotation, bool p_large, bool p_sweep,
                         const ExtVector2<float>& p_end) {
        if (p_arcs) {
            path->pushBackArc(p_radii, p_rotation, p_large, p_sweep, p_end);
        } else {
            path->pushBackLineTo(p_end);
        }
    };
    for (int i = 1; i < 1000; ++i) {
        if (i % 100 == 0) {
            path->pushBackClose();
            continue;
        }
        switch (i % 3) {
        case 0:
            path->pushBackLineTo(at(coordinate(random), coordinate(random)));
            break;
        case 1:
            path->pushBackCurveTo(at(coordinate(random), coordinate(random)),
                                  at(coordinate(random), coordinate(random)),
                                  at(coordinate(random), coordinate(random)));
            break;
        default:
            // One call with the arguments of pushBackArc, so that the
            // random numbers are drawn in the same order either way.
            arcOrLine(Vector2<float>(radius(random), radius(random)), coordinate(random) * 0.36f, i % 4 == 0,
                      i % 5 == 0, at(coordinate(random), coordinate(random)));
            break;
        }
    }
    return path;
}

void buildBoth(benchmark::State& p_state, Shape2D<float>* p_shape)
{
    const Rect<float> rect(0, 0, 1000, 1000);
    GPUPathData data;
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    for (auto _ : p_state) {
        const bool_t built = extern_buildGPUPathDataFromShape2D(p_shape, rect, data) &&
                             extern_buildGPUPathShaderData(data, contours, segments);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(segments.getData());
    }
    p_state.counters["segments"] = static_cast<double>(data.segments.getSize());
    p_state.SetItemsProcessed(p_state.iterations() * static_cast<int64_t>(data.segments.getSize()));
}

// The floor: as many segments set from computed points and copied into
// shader records, in vectors that keep their capacity.
void plainLoop(benchmark::State& p_state, Shape2D<float>* p_shape)
{
    GPUPathData reference;
    extern_buildGPUPathDataFromShape2D(p_shape, Rect<float>(0, 0, 1000, 1000), reference);
    const size_t count = reference.segments.getSize();
    std::vector<GPUPathSegment> pathSegments;
    std::vector<GPUPathSegmentShaderData> shaderSegments;
    pathSegments.reserve(count);
    shaderSegments.reserve(count);
    for (auto _ : p_state) {
        pathSegments.clear();
        shaderSegments.clear();
        Vector2<float> current(0, 0);
        for (size_t i = 0; i < count; ++i) {
            const float f = static_cast<float>(i);
            const Vector2<float> end(f, 1000 - f);
            GPUPathSegment segment;
            segment.set(1, current, Vector2<float>(f + 1, f), Vector2<float>(f, f + 1), end, 0);
            pathSegments.push_back(segment);
            current = end;
        }
        for (const GPUPathSegment& segment : pathSegments) {
            GPUPathSegmentShaderData record;
            record.p0p1 = Vector4<float>(segment.p0.x, segment.p0.y, segment.p1.x, segment.p1.y);
            record.p2p3 = Vector4<float>(segment.p2.x, segment.p2.y, segment.p3.x, segment.p3.y);
            record.bounds = Vector4<float>(segment.bounds.x, segment.bounds.y, segment.bounds.width,
                                           segment.bounds.height);
            record.type = segment.type;
            record.contourIndex = segment.contourIndex;
            shaderSegments.push_back(record);
        }
        benchmark::DoNotOptimize(pathSegments.data());
        benchmark::DoNotOptimize(shaderSegments.data());
        benchmark::ClobberMemory();
    }
    p_state.counters["segments"] = static_cast<double>(count);
    p_state.SetItemsProcessed(p_state.iterations() * static_cast<int64_t>(count));
}

Path2D<float>* mixedPath()
{
    static Path2D<float>* s_path = newMixedPath(true);
    return s_path;
}

Path2D<float>* pathWithoutArcs()
{
    static Path2D<float>* s_path = newMixedPath(false);
    return s_path;
}

Circle<float>* circle()
{
    static Circle<float> s_circle(at(0, 0), 100);
    return &s_circle;
}

void BM_GPUPathData_Path2D(benchmark::State& p_state) { buildBoth(p_state, mixedPath()); }
void BM_PlainLoop_Path2D(benchmark::State& p_state) { plainLoop(p_state, mixedPath()); }
void BM_GPUPathData_Path2DWithoutArcs(benchmark::State& p_state) { buildBoth(p_state, pathWithoutArcs()); }
void BM_PlainLoop_Path2DWithoutArcs(benchmark::State& p_state) { plainLoop(p_state, pathWithoutArcs()); }
void BM_GPUPathData_Circle(benchmark::State& p_state) { buildBoth(p_state, circle()); }
void BM_PlainLoop_Circle(benchmark::State& p_state) { plainLoop(p_state, circle()); }

BENCHMARK(BM_GPUPathData_Path2D);
BENCHMARK(BM_PlainLoop_Path2D);
BENCHMARK(BM_GPUPathData_Path2DWithoutArcs);
BENCHMARK(BM_PlainLoop_Path2DWithoutArcs);
BENCHMARK(BM_GPUPathData_Circle);
BENCHMARK(BM_PlainLoop_Circle);

}  // namespace
