// The CPU side of one frame of combat visuals with 176 live effects and 64
// bolts in flight: beginFrame (expiry, camera, every effect but the sparks),
// the 64 bolt draws, the sparks and the batch's far-to-near sort and vertex
// expansion (the device upload excluded; the context runs on the tests'
// recording device, which logs no calls). The quads overflow the batch, which
// keeps its 384.
// Peer: a plain loop that makes the same 384 quads (position, size, uv,
// colour, angle, depth) into a std::vector, std::stable_sorts them by depth
// and expands the same 1,536 vertices.
// "allocations" counts the allocations of the measured frames (0: a warm
// frame allocates nothing).
#include "vek_bench_graphics_setup.h"
#include "game/combat/quorvantis_combat_effects.h"
#include "game/level/quorvantis_level_visibility.h"
#include "vek_bench_allocation_counter.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/vek_graphics_initialize.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using quorvantis::CombatEffects;
using V3 = vek::Vector3<float>;

// The effects are spawned at one time and drawn at a later one that never advances, so they have
// the same age in every measured frame.
constexpr int64_t kSpawnTime = 1000000000;
constexpr int64_t kFrameTime = kSpawnTime + 40000000;
constexpr uint32_t kBolts = 64;

// The arguments of one bolt's draw call, stored so that each run repeats the same calls.
struct Bolt {
    uint8_t kind;
    V3 position;
    V3 direction;
    bool playerShot;
    float travelled;
    float age;
};

// The effects prepared on a recording device with 176 live effects, a
// visibility that sees every cell, and 64 bolts of every kind.
class CombatFrame {
public:
    CombatFrame() : m_visibility(new quorvantis::LevelVisibility())
    {
        // The graphics module is set up before the device and the context are created, and the
        // effects are prepared only on an initialized context.
        vek_bench::setUpGraphics();
        m_device = new vek_test::RecordingGraphicsDevice();
        m_device->m_logCalls = false;
        m_context = vek_createObject<vek::IGraphicsContext>();
        m_context->setDevice(m_device);
        if (!m_context->initialize(nullptr, vek::GraphicsDeviceSettings()) || !m_effects.prepare(*m_context)) {
            std::fprintf(stderr, "the combat effects did not prepare\n");
            std::exit(1);
        }
        m_visibility->frameNumber = 1;
        m_visibility->isValid = 1;
        for (uint32_t plane = 0; plane < 6; ++plane) {
            // The last of each plane's four numbers, at indexes 3, 7 and so on up to 23; the large
            // value keeps the frustum from culling anything near the scene.
            m_visibility->viewFrustum[4 * plane + 3] = 1000.0;
        }
        for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
            // Matches the frameNumber set above, which marks the cell as seen in the current
            // frame.
            m_visibility->visibleFrame[cell] = 1;
        }
        m_view.setIdentity();
        // With the translation in elements 12 to 14, the point (40, 0, -40) moves to the origin,
        // amid the effects, which lie at x 36 to 44 and z -42 to -36.
        m_view.v[5] = -1.0;
        m_view.v[12] = -40.0;
        m_view.v[14] = 40.0;
        m_projection.setIdentity();
        // The loop watches the number of live effects, not of calls, so it ends with a full list
        // however many effects one spawn adds. The remainders of k vary place and kind without
        // random numbers.
        for (uint32_t k = 0; m_effects.m_effects.size() < CombatEffects::kMaxEffects; ++k) {
            const V3 at(36.0f + float(k % 9), 1.0f + 0.1f * float(k % 3), -36.0f - float(k % 7));
            switch (k % 4) {
                case 0:
                    m_effects.spawnImpact(uint8_t(k % 11), at, V3(0, 0, 1), kSpawnTime);
                    break;
                case 1:
                    m_effects.spawnMuzzleFlash(uint8_t(k % 11), at, V3(1, 0, 0), k % 2 == 0, kSpawnTime);
                    break;
                case 2:
                    m_effects.spawnBlast(at, kSpawnTime, 1.2f);
                    break;
                default:
                    m_effects.spawnImpact(3, at, V3(0, 1, 0), kSpawnTime);
                    break;
            }
        }
        // Angles from 0 to 6.3 radians spread the directions around the full circle; every third
        // bolt is a player's shot.
        for (uint32_t k = 0; k < kBolts; ++k) {
            const float angle = 0.1f * float(k);
            m_bolts.push_back({uint8_t(k % 11), V3(37.0f + float(k % 5), 1.2f, -37.0f - float(k % 6)),
                               V3(std::cos(angle), 0.0f, std::sin(angle)), k % 3 == 0, 1.5f + 0.05f * float(k),
                               0.1f + 0.01f * float(k)});
        }
    }
    // Reverse of the setup: the effects let go of what they hold while the context still exists,
    // and the device goes last.
    ~CombatFrame()
    {
        m_effects.release();
        m_context->release();
        m_device->release();
    }

    // One frame up to the vertices; the quads held.
    size_t run()
    {
        // The order matters: beginFrame sets the camera before anything is drawn, and
        // buildVertices comes last because it sorts and expands the quads that the draws have
        // added.
        m_effects.beginFrame(*m_context, m_visibility.get(), &m_view, &m_projection, kFrameTime);
        for (const Bolt& bolt : m_bolts) {
            // The flame kind has a draw call of its own, which takes an extra 0.4 and no
            // playerShot.
            if (bolt.kind == quorvantis::kFlameBoltKind) {
                m_effects.drawFlameBolt(bolt.position, bolt.direction, bolt.travelled, 0.4f, bolt.age);
            } else {
                m_effects.drawBolt(bolt.kind, bolt.position, bolt.direction, bolt.playerShot, bolt.travelled, bolt.age);
            }
        }
        m_effects.drawSparks();
        m_effects.m_batch.buildVertices();
        return m_effects.m_batch.m_quads.size();
    }

    // Public because the benchmarks read its batch directly.
    CombatEffects m_effects;

private:
    vek_test::RecordingGraphicsDevice* m_device;
    vek::IGraphicsContext* m_context;
    std::unique_ptr<quorvantis::LevelVisibility> m_visibility;
    vek::Matrix4x4<double> m_view;
    vek::Matrix4x4<double> m_projection;
    std::vector<Bolt> m_bolts;
};

CombatFrame& combatFrame()
{
    // One scene for both benchmarks, so the peer copies its quads from the same effects and bolts.
    static CombatFrame s_frame;
    return s_frame;
}

void BM_CombatEffectsFrame(benchmark::State& p_state)
{
    CombatFrame& frame = combatFrame();
    // An untimed frame first, so that containers reach their size before allocations are counted.
    frame.run();
    uint64_t allocations = 0;
    size_t quads = 0;
    for (auto _ : p_state) {
        // Only the difference across run() is added, which leaves the benchmark library's own
        // allocations out.
        const uint64_t before = s_allocations;
        quads = frame.run();
        allocations += s_allocations - before;
        benchmark::DoNotOptimize(frame.m_effects.m_batch.m_vertices.data());
    }
    p_state.counters["quads"] = double(quads);
    // The sum over all iterations, not a mean per frame.
    p_state.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_CombatEffectsFrame);

// The peer's quad and vertex, the same fields as the batch's.
struct PeerQuad {
    float px, py, pz, width, height, u, v, uw, vh, r, g, b, a, angle, depth;
};
struct PeerVertex {
    float x, y, z, r, g, b, a, u, v;
};

void BM_PlainQuadLoop(benchmark::State& p_state)
{
    CombatFrame& frame = combatFrame();
    // Fills the batch even when this benchmark runs alone; the quads and camera axes copied below
    // come from this frame.
    frame.run();
    std::vector<PeerQuad> source;
    for (const vek::BillboardBatch::Quad& quad : frame.m_effects.m_batch.m_quads) {
        source.push_back({quad.position.x, quad.position.y, quad.position.z, quad.size.x, quad.size.y, quad.uv.x,
                          quad.uv.y, quad.uv.width, quad.uv.height, quad.colour.r, quad.colour.g, quad.colour.b,
                          quad.colour.a, quad.angle, 0.0f});
    }
    const V3 right = frame.m_effects.m_batch.m_right, up = frame.m_effects.m_batch.m_up;
    const V3 forward = frame.m_effects.m_batch.m_forward;
    const float offset = frame.m_effects.m_batch.m_forwardOffset;
    std::vector<PeerQuad> quads;
    // Four vertices per quad, 384 * 4 = 1,536. The write pointer below relies on this size, as
    // each pass makes exactly one quad per source entry.
    std::vector<PeerVertex> vertices(source.size() * 4);
    for (auto _ : p_state) {
        // Clearing keeps the capacity, so the vector grows only in the first iteration.
        quads.clear();
        for (const PeerQuad& made : source) {
            PeerQuad quad = made;
            // Larger means farther. With forward (0, 0, 1) and offset 40, z = -50 gives 10 and z =
            // -42 gives 2, so the first is expanded earlier.
            quad.depth = -(quad.px * forward.x + quad.py * forward.y + quad.pz * forward.z + offset);
            quads.push_back(quad);
        }
        // Stable, so quads of equal depth keep the order they were made in.
        std::stable_sort(quads.begin(), quads.end(),
                         [](const PeerQuad& p_a, const PeerQuad& p_b) { return p_a.depth > p_b.depth; });
        PeerVertex* out = vertices.data();
        for (const PeerQuad& q : quads) {
            const float c = std::cos(q.angle), s = std::sin(q.angle);
            const float hw = q.width / 2, hh = q.height / 2;
            // x and y are the camera's right and up turned by the quad's angle and scaled to half
            // its width and height. At angle 0 they are right * hw and up * hh; a quarter turn
            // makes them up * hw and -right * hh. The corners follow as upper left, lower left,
            // lower right and upper right, with v growing downwards.
            const V3 x((right.x * c + up.x * s) * hw, (right.y * c + up.y * s) * hw, (right.z * c + up.z * s) * hw);
            const V3 y((up.x * c - right.x * s) * hh, (up.y * c - right.y * s) * hh, (up.z * c - right.z * s) * hh);
            *out++ = {q.px - x.x + y.x, q.py - x.y + y.y, q.pz - x.z + y.z, q.r, q.g, q.b, q.a, q.u, q.v};
            *out++ = {q.px - x.x - y.x, q.py - x.y - y.y, q.pz - x.z - y.z, q.r, q.g, q.b, q.a, q.u, q.v + q.vh};
            *out++ = {q.px + x.x - y.x, q.py + x.y - y.y, q.pz + x.z - y.z, q.r, q.g, q.b, q.a, q.u + q.uw, q.v + q.vh};
            *out++ = {q.px + x.x + y.x, q.py + x.y + y.y, q.pz + x.z + y.z, q.r, q.g, q.b, q.a, q.u + q.uw, q.v};
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    p_state.counters["quads"] = double(quads.size());
}
BENCHMARK(BM_PlainQuadLoop);

}  // namespace
