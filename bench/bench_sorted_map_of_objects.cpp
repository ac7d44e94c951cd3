// SortedMapOfObjects with int and String keys next to
// std::map<…, std::shared_ptr<T>>: filling with insert, lookup (hit and
// miss), iteration in key order and clearing. The objects are made before
// timing; each side holds one reference per stored object.
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"
#include "vek_core/object/vek_object.h"
#include "vek_bench_object_map_values.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vek_bench;

// Present and absent keys, in random order.
template <typename Key>
struct Keys {
    // The present keys are the ones fill stores, each paired with the object at the same index.
    // The absent ones serve as probes for misses.
    std::vector<Key> m_present;
    std::vector<Key> m_absent;
};

// Even numbers are present, the odd ones between them absent.
struct VekIntKeys {
    // Index 3 gives 6 as the present key and 7 as the absent one. The unused generator parameters
    // keep the signatures equal to those of the text makers, so makeKeys can call either kind.
    typedef int Key;
    static Key make(size_t p_index, std::mt19937&) { return static_cast<int>(p_index) * 2; }
    static Key absent(size_t p_index, size_t, std::mt19937&) { return static_cast<int>(p_index) * 2 + 1; }
};
// The same integers for both containers. The separate name lets the registration macros pair each
// side with its own maker.
struct StdIntKeys : VekIntKeys {};
struct VekTextKeys {
    typedef vek::String Key;
    static Key make(size_t p_index, std::mt19937& p_rng) { return Key(makeName(p_index, p_rng).c_str()); }
    // Continues the numbering after the present keys: with 1000 keys, absent key 0 is made from
    // index 1000. These keys are missing from the map as long as makeName gives different names
    // for different indexes.
    static Key absent(size_t p_index, size_t p_count, std::mt19937& p_rng) { return make(p_count + p_index, p_rng); }
};
// Same names as VekTextKeys, but held in std::string, so each container uses its own library's
// text type.
struct StdTextKeys {
    typedef std::string Key;
    static Key make(size_t p_index, std::mt19937& p_rng) { return makeName(p_index, p_rng); }
    static Key absent(size_t p_index, size_t p_count, std::mt19937& p_rng) { return make(p_count + p_index, p_rng); }
};

template <typename Maker>
Keys<typename Maker::Key> makeKeys(size_t p_count)
{
    // One generator runs through all present keys and then all absent ones. The fixed seed and
    // this order give both text makers the same sequence of names.
    std::mt19937 rng(777);
    Keys<typename Maker::Key> keys;
    for (size_t index = 0; index < p_count; ++index) {
        keys.m_present.push_back(Maker::make(index, rng));
    }
    for (size_t index = 0; index < p_count; ++index) {
        keys.m_absent.push_back(Maker::absent(index, p_count, rng));
    }
    // Separate generators with their own seeds, so the shuffles do not depend on how many random
    // numbers the makers used. Present keys are inserted in this random order, not in ascending
    // order.
    std::shuffle(keys.m_present.begin(), keys.m_present.end(), std::mt19937(5));
    std::shuffle(keys.m_absent.begin(), keys.m_absent.end(), std::mt19937(6));
    return keys;
}

// The two containers behind one interface.
template <typename Maker>
struct VekSide {
    // VekSide and StdSide offer the same static functions, and the benchmark templates reach the
    // containers only through these. A change to one interface has to be made in the other too.
    typedef typename Maker::Key Key;
    typedef vek::SortedMapOfObjects<Key> Map;
    static Map* make() { return new Map(); }
    // The map is itself reference-counted, so the reference from new is given back with release(),
    // whereas StdSide uses delete.
    static void destroy(Map* p_map) { p_map->release(); }
    static void fill(Map& p_map, const std::vector<Key>& p_keys, const Values& p_values)
    {
        for (size_t index = 0; index < p_keys.size(); ++index) {
            p_map.insert(p_keys[index], p_values.m_objects[index], nullptr);
        }
    }
    static const void* find(Map& p_map, const Key& p_key) { return p_map.get(p_key); }
    static uintptr_t walk(const Map& p_map)
    {
        uintptr_t sum = 0;
        for (typename Map::const_iterator it = p_map.begin(); it != p_map.end(); ++it) {
            // Adding up the addresses makes the walk read each entry's stored pointer without
            // touching the object behind it.
            sum += reinterpret_cast<uintptr_t>(it->m_value);
        }
        return sum;
    }
    static void clear(Map& p_map) { p_map.clear(); }
};

template <typename Maker>
struct StdSide {
    typedef typename Maker::Key Key;
    typedef std::map<Key, std::shared_ptr<vek::Object>> Map;
    static Map* make() { return new Map(); }
    static void destroy(Map* p_map) { delete p_map; }
    static void fill(Map& p_map, const std::vector<Key>& p_keys, const Values& p_values)
    {
        for (size_t index = 0; index < p_keys.size(); ++index) {
            // Copying the shared_ptr raises its reference count, so this cost is part of the timed
            // filling.
            p_map.insert_or_assign(p_keys[index], p_values.m_shared[index]);
        }
    }
    static const void* find(Map& p_map, const Key& p_key)
    {
        typename Map::iterator it = p_map.find(p_key);
        // Returns null for an absent key, which BM_Get counts as a miss.
        return it != p_map.end() ? it->second.get() : nullptr;
    }
    static uintptr_t walk(const Map& p_map)
    {
        uintptr_t sum = 0;
        for (const auto& entry : p_map) {
            sum += reinterpret_cast<uintptr_t>(entry.second.get());
        }
        return sum;
    }
    static void clear(Map& p_map) { p_map.clear(); }
};

template <typename Side, typename Maker>
void BM_Insert(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    const Keys<typename Maker::Key> keys = makeKeys<Maker>(count);
    // Fetched before the loop, so making the objects is not timed.
    const Values& values = getValues(count);
    for (auto _ : p_state) {
        // Each iteration fills a new map. Creating it is timed, while the destruction below takes
        // place with the clock stopped.
        typename Side::Map* map = Side::make();
        Side::fill(*map, keys.m_present, values);
        benchmark::DoNotOptimize(map);
        p_state.PauseTiming();
        Side::destroy(map);
        p_state.ResumeTiming();
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Every key once, in an order unrelated to the filling order.
template <typename Side, typename Maker, bool t_hit>
void BM_Get(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    Keys<typename Maker::Key> keys = makeKeys<Maker>(count);
    const Values& values = getValues(count);
    typename Side::Map* map = Side::make();
    Side::fill(*map, keys.m_present, values);
    // t_hit selects the probes, so found ends up as the full count for hits and as 0 for misses.
    std::vector<typename Maker::Key>& probes = t_hit ? keys.m_present : keys.m_absent;
    // Shuffling the keys in place does not disturb the map, which has been filled already. It
    // gives a probe order different from the one used for insertion.
    std::shuffle(probes.begin(), probes.end(), std::mt19937(7));
    for (auto _ : p_state) {
        size_t found = 0;
        for (const auto& key : probes) {
            found += Side::find(*map, key) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    Side::destroy(map);
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

template <typename Side, typename Maker>
void BM_Iterate(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    const Keys<typename Maker::Key> keys = makeKeys<Maker>(count);
    typename Side::Map* map = Side::make();
    // Filled in random key order before timing, so entries next to each other in key order were
    // usually not inserted one after the other.
    Side::fill(*map, keys.m_present, getValues(count));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(Side::walk(*map));
    }
    Side::destroy(map);
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Clearing a full map; the filling is not timed.
template <typename Side, typename Maker>
void BM_Clear(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    const Keys<typename Maker::Key> keys = makeKeys<Maker>(count);
    const Values& values = getValues(count);
    // One map serves all iterations: it is filled with the clock stopped and then cleared, so
    // clear has to leave it ready for filling again.
    typename Side::Map* map = Side::make();
    for (auto _ : p_state) {
        p_state.PauseTiming();
        Side::fill(*map, keys.m_present, values);
        p_state.ResumeTiming();
        // The values are used again by the next filling, so the objects outlive the clearing. The
        // time is that of removing entries and dropping references, not of destroying objects.
        Side::clear(*map);
    }
    Side::destroy(map);
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Registers one benchmark template for both containers with int and then text keys, at 1000 and
// 100000 entries. The side and the maker are passed separately and must belong together.
#define VEK_BENCH_SIDES(p_benchmark)                                                            \
    BENCHMARK_TEMPLATE(p_benchmark, VekSide<VekIntKeys>, VekIntKeys)->Arg(1000)->Arg(100000);   \
    BENCHMARK_TEMPLATE(p_benchmark, StdSide<StdIntKeys>, StdIntKeys)->Arg(1000)->Arg(100000);   \
    BENCHMARK_TEMPLATE(p_benchmark, VekSide<VekTextKeys>, VekTextKeys)->Arg(1000)->Arg(100000); \
    BENCHMARK_TEMPLATE(p_benchmark, StdSide<StdTextKeys>, StdTextKeys)->Arg(1000)->Arg(100000);

// BM_Get is not listed here because its additional hit-or-miss argument needs the macro below.
VEK_BENCH_SIDES(BM_Insert)
VEK_BENCH_SIDES(BM_Iterate)
VEK_BENCH_SIDES(BM_Clear)

#define VEK_BENCH_GET(p_hit)                                                                        \
    BENCHMARK_TEMPLATE(BM_Get, VekSide<VekIntKeys>, VekIntKeys, p_hit)->Arg(1000)->Arg(100000);     \
    BENCHMARK_TEMPLATE(BM_Get, StdSide<StdIntKeys>, StdIntKeys, p_hit)->Arg(1000)->Arg(100000);     \
    BENCHMARK_TEMPLATE(BM_Get, VekSide<VekTextKeys>, VekTextKeys, p_hit)->Arg(1000)->Arg(100000);   \
    BENCHMARK_TEMPLATE(BM_Get, StdSide<StdTextKeys>, StdTextKeys, p_hit)->Arg(1000)->Arg(100000);

VEK_BENCH_GET(true)
VEK_BENCH_GET(false)

}  // namespace
