// The GUI box geometry cache on the tests' recording device (calls not
// logged):
// - hits: 200 distinct boxes (flattened form) requested in rotation, all
//   cached, each request handing its buffer out and releasing the previous;
// - the same requests against std::unordered_map with the same key and hash
//   and a std::list recency list, doing the same work around the lookup
//   (normalization, transform check, key, reference hand-over);
// - misses: 200 boxes in rotation through a cache of 16, so that every
//   request builds, flattens (or takes the region), makes a buffer and evicts.
// "allocs" counts allocations per request.
#include "vek_bench_graphics_setup.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/vek_graphics_initialize.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vek_bench_allocation_counter.h"

namespace {

using namespace vek;

// The count sits between the two cache capacities used below: a cache of 256 holds every box,
// while a cache of 16 has lost a box long before the rotation returns to it. A change here must
// keep that order, or the hit and miss cases stop measuring what they are named for.
const int kBoxes = 200;

struct BenchBox {
    RectSize<float> m_size;
    GuiCorners m_radii;
    GuiEdges m_widths;
};

// The width grows by one with each index, so no two boxes share a key even though heights and
// radii repeat. Index 0 gives 40 by 20 with radius 2, and index 199 gives 239 by 23 with radius 6.
// The radius stays under half the smallest height, so the corners always fit.
std::vector<BenchBox> makeBoxes()
{
    std::vector<BenchBox> boxes;
    for (int index = 0; index < kBoxes; ++index) {
        const float radius = static_cast<float>(index % 5) + 2.0f;
        boxes.push_back({RectSize<float>(40.0f + static_cast<float>(index), 20.0f + static_cast<float>(index % 7)),
                         GuiCorners{radius, radius, radius, radius}, GuiEdges{0.0f, 0.0f, 0.0f, 0.0f}});
    }
    return boxes;
}

// An initialised context on a recording device that logs no calls, and a
// cache on it.
class BenchCache {
public:
    explicit BenchCache(uint64_t p_capacity) : m_cache(p_capacity), m_buffer(nullptr)
    {
        vek_bench::setUpGraphics();
        m_device = new vek_test::RecordingGraphicsDevice();
        m_device->m_logCalls = false;
        m_context = vek_createObject<IGraphicsContext>();
        m_context->setDevice(m_device);
        if (!m_context->initialize(nullptr, GraphicsDeviceSettings())) {
            std::fprintf(stderr, "the context did not initialise\n");
            std::exit(1);
        }
        m_cache.setGraphicsContext(m_context);
    }
    // The order matters: the held buffer goes first, then the cache is detached from the context,
    // then the context and the device are released. m_cache itself is destroyed only after this
    // body, so it must have let go of the context by then.
    ~BenchCache()
    {
        if (m_buffer != nullptr) {
            m_buffer->release();
        }
        m_cache.setGraphicsContext(nullptr);
        m_context->release();
        m_device->release();
    }
    BenchCache(const BenchCache&) = delete;
    BenchCache& operator=(const BenchCache&) = delete;

    // The same m_buffer slot is passed each time, so at most one handed-out reference is held
    // between requests and the destructor has one to release.
    bool_t request(const BenchBox& p_box, bool_t p_region)
    {
        return m_cache.getBoxBuffer(p_box.m_size, p_box.m_radii, p_box.m_widths, 0, p_region, m_transform, &m_buffer);
    }

    vek_test::RecordingGraphicsDevice* m_device;
    IGraphicsContext* m_context;
    GuiBoxBufferCache m_cache;
    Matrix3x3<float> m_transform;
    IDevicePathBuffer* m_buffer;
};

// The divisor is at least 1, so a run without iterations reports a finite value.
void setRequestCounters(benchmark::State& p_state, uint64_t p_allocations)
{
    p_state.SetItemsProcessed(p_state.iterations());
    p_state.counters["allocs"] =
        static_cast<double>(p_allocations) / static_cast<double>(std::max<int64_t>(p_state.iterations(), 1));
}

void cacheHits(benchmark::State& p_state)
{
    const std::vector<BenchBox> boxes = makeBoxes();
    BenchCache bench(256);
    for (const BenchBox& box : boxes) {
        bench.request(box, 0);
    }
    // Read after the filling loop, so that the allocations for building the 200 buffers are not
    // charged to the timed requests.
    const uint64_t before = s_allocations;
    size_t index = 0;
    for (auto _ : p_state) {
        if (!bench.request(boxes[index], 0)) {
            p_state.SkipWithError("a request failed");
            break;
        }
        index = index + 1 == boxes.size() ? 0 : index + 1;
    }
    setRequestCounters(p_state, s_allocations - before);
    const GuiBoxBufferCacheStatistics statistics = bench.m_cache.getStatistics();
    // Filling the new cache accounts for exactly one miss per box; a higher count means that a
    // timed request missed.
    if (statistics.misses != static_cast<uint64_t>(kBoxes)) {
        p_state.SkipWithError("the rotation missed");
    }
}

// The same requests on standard containers: the key as the cache builds it
// for a plain box in the flattened form.
class PeerCache {
public:
    // The most recently requested entry is at the front. Each entry owns one reference to its
    // buffer.
    typedef std::list<std::pair<GuiBoxBufferKey, IDevicePathBuffer*>> Recency;

    ~PeerCache()
    {
        for (auto& entry : m_recency) {
            entry.second->release();
        }
    }

    // Expects distinct boxes: a repeated key would add a second list entry, but the map would keep
    // pointing to the first. A box without a valid key is left out, and a later request for it
    // returns 0.
    void add(const BenchBox& p_box, IDevicePathBuffer* p_buffer)
    {
        GuiBoxBufferKey key;
        if (!makeKey(p_box, key)) {
            return;
        }
        p_buffer->addRef();
        m_recency.emplace_front(key, p_buffer);
        m_map.emplace(key, m_recency.begin());
    }

    // On success the caller's slot must hold null or a reference it owns, which is released after
    // the new one is taken. On failure the slot is left as it was.
    bool_t request(const BenchBox& p_box, IDevicePathBuffer** p_buffer)
    {
        GuiBoxBufferKey key;
        if (!makeKey(p_box, key)) {
            return 0;
        }
        auto found = m_map.find(key);
        if (found == m_map.end()) {
            return 0;
        }
        // Splicing relinks the node without allocating, and the iterator stored in the map stays
        // valid.
        m_recency.splice(m_recency.begin(), m_recency, found->second);
        IDevicePathBuffer* result = found->second->second;
        result->addRef();
        if (*p_buffer != nullptr) {
            (*p_buffer)->release();
        }
        *p_buffer = result;
        return 1;
    }

    Matrix3x3<float> m_transform;

private:
    // Negative zero compares equal to zero, so both become positive zero and give the key the same
    // bits.
    static float foldZero(float p_value) { return p_value == 0.0f ? 0.0f : p_value; }

    // All checks come before the first write, so p_key is untouched when this returns false.
    bool makeKey(const BenchBox& p_box, GuiBoxBufferKey& p_key) const
    {
        RectSize<float> size;
        GuiCorners radii;
        GuiEdges widths;
        if (!vek_normalizeGuiBoxParameters(p_box.m_size, p_box.m_radii, p_box.m_widths, size, radii, widths)) {
            return false;
        }
        // The next check looks at elements 2, 5 and 8 only, so without this loop a NaN or infinity
        // elsewhere could get into the key.
        for (float element : m_transform.v) {
            if (!std::isfinite(element)) {
                return false;
            }
        }
        // Only affine transforms are accepted. Elements 6 and 7, the translation, are left out of
        // the key, so boxes that differ only in position share a buffer.
        if (m_transform.v[2] != 0.0f || m_transform.v[5] != 0.0f || m_transform.v[8] != 1.0f) {
            return false;
        }
        float* values = p_key.m_values;
        // Clears the slots not written below, so that hashing and comparing never read
        // indeterminate values. The border widths are among what is not written: this key suits
        // only boxes without borders, as makeBoxes gives.
        std::memset(values, 0, sizeof(p_key));
        values[0] = foldZero(size.width);
        values[1] = foldZero(size.height);
        values[2] = foldZero(radii.topLeft);
        values[3] = foldZero(radii.topRight);
        values[4] = foldZero(radii.bottomRight);
        values[5] = foldZero(radii.bottomLeft);
        values[GuiBoxBufferKey::kForm] = static_cast<float>(VEK_GUI_BOX_FORM_FLATTENED);
        values[GuiBoxBufferKey::kTransform + 0] = foldZero(m_transform.v[0]);
        values[GuiBoxBufferKey::kTransform + 1] = foldZero(m_transform.v[1]);
        values[GuiBoxBufferKey::kTransform + 2] = foldZero(m_transform.v[3]);
        values[GuiBoxBufferKey::kTransform + 3] = foldZero(m_transform.v[4]);
        values[GuiBoxBufferKey::kKind] = static_cast<float>(VEK_GUI_BOX_SHAPE_BOX);
        return true;
    }

    Recency m_recency;
    std::unordered_map<GuiBoxBufferKey, Recency::iterator, GuiBoxBufferKeyHash, EqualTo<GuiBoxBufferKey>> m_map;
};

void peerHits(benchmark::State& p_state)
{
    const std::vector<BenchBox> boxes = makeBoxes();
    // The buffers come from a cache on the recording device.
    BenchCache bench(256);
    // Declared after bench, so it is destroyed first and gives back its references while the
    // context and device still exist.
    PeerCache peer;
    for (const BenchBox& box : boxes) {
        bench.request(box, 0);
        // Takes the buffer that the request just before left in bench.m_buffer; add takes its own
        // reference, as the next request replaces that one.
        peer.add(box, bench.m_buffer);
    }
    IDevicePathBuffer* buffer = nullptr;
    const uint64_t before = s_allocations;
    size_t index = 0;
    for (auto _ : p_state) {
        if (!peer.request(boxes[index], &buffer)) {
            p_state.SkipWithError("a request failed");
            break;
        }
        index = index + 1 == boxes.size() ? 0 : index + 1;
    }
    setRequestCounters(p_state, s_allocations - before);
    if (buffer != nullptr) {
        buffer->release();
    }
}

// There is no filling loop: the cache starts empty, and a box comes round again only after 199
// others. A single hit therefore invalidates the run. p_region selects the region form when 1 and
// the flattened form when 0.
void cacheMisses(benchmark::State& p_state, bool_t p_region)
{
    const std::vector<BenchBox> boxes = makeBoxes();
    BenchCache bench(16);
    const uint64_t before = s_allocations;
    size_t index = 0;
    for (auto _ : p_state) {
        if (!bench.request(boxes[index], p_region)) {
            p_state.SkipWithError("a request failed");
            break;
        }
        index = index + 1 == boxes.size() ? 0 : index + 1;
    }
    setRequestCounters(p_state, s_allocations - before);
    if (bench.m_cache.getStatistics().hits != 0) {
        p_state.SkipWithError("a request hit");
    }
}

void cacheMissesFlattened(benchmark::State& p_state) { cacheMisses(p_state, 0); }
void cacheMissesRegion(benchmark::State& p_state) { cacheMisses(p_state, 1); }

}  // namespace

BENCHMARK(cacheHits)->Name("GuiBoxBufferCache/hits200");
BENCHMARK(peerHits)->Name("StdUnorderedMapList/hits200");
BENCHMARK(cacheMissesFlattened)->Name("GuiBoxBufferCache/missesFlattened200");
BENCHMARK(cacheMissesRegion)->Name("GuiBoxBufferCache/missesRegion200");
