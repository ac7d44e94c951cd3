// HashMultiMapOfObjects<String> next to
// std::unordered_multimap<std::string, std::shared_ptr<T>>: filling with
// pushBack, countOf of every key and iteration over every stored object.
// Four objects per key; the keys come round in turn while filling, so the
// map's last-used shortcut does not help. The objects are made before
// timing; each side holds one reference per stored object.
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/object/vek_object.h"
#include "vek_bench_object_map_values.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using vek_bench::getValues;
using vek_bench::makeName;
using vek_bench::Values;

// Divides the object count into keys: 1000 objects give 250 keys. Counts should be multiples of
// this number, or some keys get an extra object.
constexpr size_t c_objectsPerKey = 4;

// The distinct keys of one side, for p_count objects.
template <typename Key>
std::vector<Key> makeKeys(size_t p_count)
{
    // The seed is the same for both sides, so they get the same texts. p_count must be at least 4:
    // below that the list is empty, and fill would take an index modulo zero.
    std::mt19937 rng(777);
    std::vector<Key> keys;
    for (size_t index = 0; index < p_count / c_objectsPerKey; ++index) {
        keys.push_back(Key(makeName(index, rng).c_str()));
    }
    return keys;
}

struct VekSide {
    typedef vek::String Key;
    typedef vek::HashMultiMapOfObjects<Key> Map;
    static Map* make() { return new Map(); }
    // The map is given up through release() here and through delete in StdSide; make and destroy
    // hide that difference from the benchmarks.
    static void destroy(Map* p_map) { p_map->release(); }
    static void fill(Map& p_map, const std::vector<Key>& p_keys, const Values& p_values)
    {
        for (size_t index = 0; index < p_values.m_objects.size(); ++index) {
            // With 1000 objects and 250 keys, objects 0, 250, 500 and 750 go to key 0, and two
            // successive calls use different keys.
            p_map.pushBack(p_keys[index % p_keys.size()], p_values.m_objects[index], nullptr);
        }
    }
    static uint64_t count(const Map& p_map, const Key& p_key) { return p_map.countOf(p_key); }
    static uintptr_t walk(const Map& p_map)
    {
        // Adding up the addresses forces each stored pointer to be read without touching the
        // object behind it. The type is unsigned, so an overflow merely wraps around.
        uintptr_t sum = 0;
        for (typename Map::const_iterator it = p_map.begin(); it != p_map.end(); ++it) {
            // One map entry holds all the objects of its key in an array, hence the inner loop.
            // StdSide has one entry per object and needs a single loop.
            const vek::Array<vek::IObject*>& values = it->m_values;
            for (size_t i = 0; i < values.m_size; ++i) {
                sum += reinterpret_cast<uintptr_t>(values.m_data[i]);
            }
        }
        return sum;
    }
};

struct StdSide {
    typedef std::string Key;
    typedef std::unordered_multimap<std::string, std::shared_ptr<vek::Object>> Map;
    static Map* make() { return new Map(); }
    static void destroy(Map* p_map) { delete p_map; }
    static void fill(Map& p_map, const std::vector<Key>& p_keys, const Values& p_values)
    {
        for (size_t index = 0; index < p_values.m_shared.size(); ++index) {
            // Each entry stores its own copy of the key text, so a key with four objects is stored
            // four times.
            p_map.emplace(p_keys[index % p_keys.size()], p_values.m_shared[index]);
        }
    }
    static uint64_t count(const Map& p_map, const Key& p_key) { return p_map.count(p_key); }
    static uintptr_t walk(const Map& p_map)
    {
        uintptr_t sum = 0;
        for (const auto& entry : p_map) {
            sum += reinterpret_cast<uintptr_t>(entry.second.get());
        }
        return sum;
    }
};

// p_state.range(0) objects in every benchmark.
template <typename Side>
void BM_PushBack(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    // Keys and values are prepared ahead of the loop, so the timed part is creating the map and
    // filling it.
    const std::vector<typename Side::Key> keys = makeKeys<typename Side::Key>(count);
    const Values& values = getValues(count);
    for (auto _ : p_state) {
        typename Side::Map* map = Side::make();
        Side::fill(*map, keys, values);
        benchmark::DoNotOptimize(map);
        p_state.PauseTiming();
        Side::destroy(map);
        p_state.ResumeTiming();
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Every key once, in an order unrelated to the filling order; items are keys.
template <typename Side>
void BM_CountOf(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    std::vector<typename Side::Key> keys = makeKeys<typename Side::Key>(count);
    typename Side::Map* map = Side::make();
    Side::fill(*map, keys, getValues(count));
    // The shuffle has to follow the fill, which takes its order from this same vector.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    for (auto _ : p_state) {
        // The total equals the number of objects: 250 keys with 4 objects each give 1000.
        uint64_t found = 0;
        for (const auto& key : keys) {
            found += Side::count(*map, key);
        }
        benchmark::DoNotOptimize(found);
    }
    Side::destroy(map);
    p_state.SetItemsProcessed(p_state.iterations() * keys.size());
}

// The map is built once and just read inside the loop, so neither filling nor destruction is
// timed. Items are objects here, not keys as in BM_CountOf.
template <typename Side>
void BM_Iterate(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    typename Side::Map* map = Side::make();
    Side::fill(*map, makeKeys<typename Side::Key>(count), getValues(count));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(Side::walk(*map));
    }
    Side::destroy(map);
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Puts the two sides of one benchmark next to each other, at 250 and 25000 keys.
#define VEK_BENCH_SIDES(p_benchmark)                                 \
    BENCHMARK_TEMPLATE(p_benchmark, VekSide)->Arg(1000)->Arg(100000); \
    BENCHMARK_TEMPLATE(p_benchmark, StdSide)->Arg(1000)->Arg(100000);

VEK_BENCH_SIDES(BM_PushBack)
VEK_BENCH_SIDES(BM_CountOf)
VEK_BENCH_SIDES(BM_Iterate)

}  // namespace
