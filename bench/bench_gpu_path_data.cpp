// GPU path data and its shader records built from a shape, next to plain
// code that writes the same records (same arc geometry, same bounds) into
// reserved vectors: a 1,000-command Path2D (lines, cubics, arcs) and a
// circle. Each plain loop checks once that its records are the built ones.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_bench_gpu_path_peer.h"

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

// The path's commands as plain records with their points solved (every
// point of these paths is absolute and the origin is (0, 0)).
std::vector<vek_bench::PlainPathCommand> plainCommands(const Path2D<float>& p_path)
{
    std::vector<vek_bench::PlainPathCommand> commands;
    for (const Path2DCommand<float>* command : *p_path.getCommands()) {
        vek_bench::PlainPathCommand plain{};
        if (const auto* move = dynamic_cast<const MoveToPath2DCommand<float>*>(command)) {
            plain.type = vek_bench::PLAIN_MOVE;
            plain.p[0] = move->position.getVector();
        } else if (const auto* line = dynamic_cast<const LineToPath2DCommand<float>*>(command)) {
            plain.type = vek_bench::PLAIN_LINE;
            plain.p[0] = line->position.getVector();
        } else if (const auto* curve = dynamic_cast<const CurveToPath2DCommand<float>*>(command)) {
            plain.type = vek_bench::PLAIN_CUBIC;
            plain.p[0] = curve->p1.getVector();
            plain.p[1] = curve->p2.getVector();
            plain.p[2] = curve->p3.getVector();
        } else if (const auto* arc = dynamic_cast<const ArcPath2DCommand<float>*>(command)) {
            plain.type = vek_bench::PLAIN_ARC;
            plain.p[0] = arc->endArc.getVector();
            plain.rx = arc->radius.x;
            plain.ry = arc->radius.y;
            plain.rotation = arc->rotation;
            plain.largeArc = arc->largeArc != 0;
            plain.clockwise = arc->clockwise != 0;
        } else {
            plain.type = vek_bench::PLAIN_CLOSE;
        }
        commands.push_back(plain);
    }
    return commands;
}

bool sameRect(const Rect<float>& p_a, const Rect<float>& p_b)
{
    return p_a.x == p_b.x && p_a.y == p_b.y && p_a.width == p_b.width && p_a.height == p_b.height;
}

// Whether the plain loop wrote the same values as the build, record by record.
bool sameData(const vek_bench::PlainPathData& p_plain, Shape2D<float>* p_shape)
{
    GPUPathData data;
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    if (!extern_buildGPUPathDataFromShape2D(p_shape, Rect<float>(0, 0, 1000, 1000), data) ||
        !extern_buildGPUPathShaderData(data, contours, segments) || !sameRect(data.bounds, p_plain.bounds) ||
        data.contours.getSize() != p_plain.contours.size() || data.segments.getSize() != p_plain.segments.size() ||
        contours.getSize() != p_plain.contourRecords.size() || segments.getSize() != p_plain.segmentRecords.size()) {
        return false;
    }
    for (size_t i = 0; i < p_plain.contours.size(); ++i) {
        const GPUPathContour& ours = data.contours.m_data[i];
        const GPUPathContour& plain = p_plain.contours[i];
        if (ours.firstSegment != plain.firstSegment || ours.segmentsCount != plain.segmentsCount ||
            ours.closed != plain.closed || !(ours.startPoint == plain.startPoint) ||
            !(ours.endPoint == plain.endPoint) || !sameRect(ours.bounds, plain.bounds)) {
            return false;
        }
    }
    // The other records have no padding: their bytes are their values.
    return std::memcmp(data.segments.m_data, p_plain.segments.data(),
                       p_plain.segments.size() * sizeof(GPUPathSegment)) == 0 &&
           std::memcmp(contours.m_data, p_plain.contourRecords.data(),
                       p_plain.contourRecords.size() * sizeof(GPUPathContourShaderData)) == 0 &&
           std::memcmp(segments.m_data, p_plain.segmentRecords.data(),
                       p_plain.segmentRecords.size() * sizeof(GPUPathSegmentShaderData)) == 0;
}

// The peer: the same records written by plain code into vectors that keep
// their capacity; p_write replays the shape into the writer.
template <typename Write>
void plainLoop(benchmark::State& p_state, Shape2D<float>* p_shape, Write p_write)
{
    GPUPathData reference;
    extern_buildGPUPathDataFromShape2D(p_shape, Rect<float>(0, 0, 1000, 1000), reference);
    vek_bench::PlainPathData plain;
    plain.reserve(reference.contours.getSize(), reference.segments.getSize());
    for (auto _ : p_state) {
        vek_bench::PlainPathWriter writer(plain);
        p_write(writer);
        vek_bench::plainShaderRecords(plain);
        benchmark::DoNotOptimize(plain.segments.data());
        benchmark::DoNotOptimize(plain.segmentRecords.data());
        benchmark::ClobberMemory();
    }
    if (!sameData(plain, p_shape)) {
        p_state.SkipWithError("the plain loop's records differ from the built ones");
    }
    p_state.counters["segments"] = static_cast<double>(plain.segments.size());
    p_state.SetItemsProcessed(p_state.iterations() * static_cast<int64_t>(plain.segments.size()));
}

void plainPathLoop(benchmark::State& p_state, Path2D<float>* p_path)
{
    const std::vector<vek_bench::PlainPathCommand> commands = plainCommands(*p_path);
    plainLoop(p_state, p_path,
              [&](vek_bench::PlainPathWriter& p_writer) { vek_bench::plainReplay(p_writer, commands); });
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
void BM_PlainLoop_Path2D(benchmark::State& p_state) { plainPathLoop(p_state, mixedPath()); }
void BM_GPUPathData_Path2DWithoutArcs(benchmark::State& p_state) { buildBoth(p_state, pathWithoutArcs()); }
void BM_PlainLoop_Path2DWithoutArcs(benchmark::State& p_state) { plainPathLoop(p_state, pathWithoutArcs()); }
void BM_GPUPathData_Circle(benchmark::State& p_state) { buildBoth(p_state, circle()); }
void BM_PlainLoop_Circle(benchmark::State& p_state)
{
    // The circle's centre and radius as the build solves them.
    const float radius = circle()->radius;
    plainLoop(p_state, circle(), [&](vek_bench::PlainPathWriter& p_writer) {
        vek_bench::plainEllipse(p_writer, Vector2<float>(radius, radius), Vector2<float>(radius, radius));
    });
}

BENCHMARK(BM_GPUPathData_Path2D);
BENCHMARK(BM_PlainLoop_Path2D);
BENCHMARK(BM_GPUPathData_Path2DWithoutArcs);
BENCHMARK(BM_PlainLoop_Path2DWithoutArcs);
BENCHMARK(BM_GPUPathData_Circle);
BENCHMARK(BM_PlainLoop_Circle);

}  // namespace
