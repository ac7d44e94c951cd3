// HashMap insertion, lookup (hit and miss) and removal next to
// std::unordered_map on the same keys: 32-bit integers and texts.
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Distinct random keys, and as many others that are not among them.
struct IntegerKeys {
    // Both lists have the same length, so the hit and miss benchmarks of one count do the same
    // number of lookups.
    std::vector<uint32_t> m_present;
    std::vector<uint32_t> m_absent;
};

const IntegerKeys& getIntegerKeys(size_t p_count)
{
    // The cache lives until the program ends. References to elements of an std::unordered_map
    // survive later insertions, so a returned reference stays good when another count is added.
    static std::unordered_map<size_t, IntegerKeys> s_keys;
    IntegerKeys& keys = s_keys[p_count];
    // An empty list marks a count whose keys are not made yet. The fixed seed gives the same keys
    // on each run of the program.
    if (keys.m_present.empty()) {
        std::mt19937 rng(12345);
        // One set serves both loops, so a draw that repeats a present key is refused for m_absent
        // too. With a separate set for each loop, a lookup meant to miss could hit.
        std::unordered_set<uint32_t> seen;
        while (keys.m_present.size() < p_count) {
            uint32_t key = rng();
            if (seen.insert(key).second) {
                keys.m_present.push_back(key);
            }
        }
        while (keys.m_absent.size() < p_count) {
            uint32_t key = rng();
            if (seen.insert(key).second) {
                keys.m_absent.push_back(key);
            }
        }
    }
    return keys;
}

// Resource-like names of 16 to 30 characters.
std::string makeName(size_t p_index, std::mt19937& p_rng)
{
    // Different indexes give different names: the prefixes differ within their first three
    // letters, and behind an equal prefix the index ends at the underscore. Index 42 with the
    // second prefix starts as sfx/42_ and goes on with a number below 100000. Each name takes two
    // draws from p_rng, so the texts depend on the order of the calls.
    static const char* const s_prefixes[] = {"textures/wall_", "sfx/", "materials/m", "templates/enemy_"};
    std::string name = s_prefixes[p_rng() % 4];
    name += std::to_string(p_index);
    name += '_';
    name += std::to_string(p_rng() % 100000);
    return name;
}

struct TextKeys {
    std::vector<std::string> m_present;
    std::vector<std::string> m_absent;
};

const TextKeys& getTextKeys(size_t p_count)
{
    static std::unordered_map<size_t, TextKeys> s_keys;
    TextKeys& keys = s_keys[p_count];
    if (keys.m_present.empty()) {
        std::mt19937 rng(777);
        for (size_t i = 0; i < p_count; ++i) {
            keys.m_present.push_back(makeName(i, rng));
        }
        for (size_t i = 0; i < p_count; ++i) {
            // The index continues where the present names stop: for a count of 1000 they use 0 to
            // 999 and the absent ones 1000 to 1999. That keeps the lists apart without a set of
            // seen names.
            keys.m_absent.push_back(makeName(p_count + i, rng));
        }
    }
    return keys;
}

// The two containers behind one interface; keys are built before timing.
struct VekInteger {
    typedef vek::HashMap<uint32_t, int> Map;
    typedef uint32_t Key;
    static std::vector<Key> convert(const std::vector<uint32_t>& p_keys) { return p_keys; }
    static void insert(Map& p_map, const Key& p_key, int p_value) { p_map.insert(p_key, p_value); }
    static int find(Map& p_map, const Key& p_key)
    {
        auto it = p_map.find(p_key);
        // A miss yields 0, which is also the value that fill gives the first key. The result is
        // fit for summing but does not tell a hit from a miss.
        return it != p_map.end() ? it->m_second : 0;
    }
    static void erase(Map& p_map, const Key& p_key) { p_map.remove(p_key); }
};

struct StdInteger {
    typedef std::unordered_map<uint32_t, int> Map;
    typedef uint32_t Key;
    static std::vector<Key> convert(const std::vector<uint32_t>& p_keys) { return p_keys; }
    // emplace keeps the old value when the key exists. The keys of one list are distinct, so
    // during fill each call adds an entry.
    static void insert(Map& p_map, const Key& p_key, int p_value) { p_map.emplace(p_key, p_value); }
    static int find(Map& p_map, const Key& p_key)
    {
        auto it = p_map.find(p_key);
        return it != p_map.end() ? it->second : 0;
    }
    static void erase(Map& p_map, const Key& p_key) { p_map.erase(p_key); }
};

struct VekText {
    typedef vek::HashMap<vek::String, int> Map;
    typedef vek::String Key;
    static std::vector<Key> convert(const std::vector<std::string>& p_keys)
    {
        std::vector<Key> keys;
        keys.reserve(p_keys.size());
        for (const std::string& key : p_keys) {
            // The text is handed over as a C string, which carries the whole name because makeName
            // puts no null character in it.
            keys.emplace_back(key.c_str());
        }
        return keys;
    }
    static void insert(Map& p_map, const Key& p_key, int p_value) { p_map.insert(p_key, p_value); }
    static int find(Map& p_map, const Key& p_key)
    {
        auto it = p_map.find(p_key);
        return it != p_map.end() ? it->m_second : 0;
    }
    static void erase(Map& p_map, const Key& p_key) { p_map.remove(p_key); }
};

struct StdText {
    typedef std::unordered_map<std::string, int> Map;
    typedef std::string Key;
    static std::vector<Key> convert(const std::vector<std::string>& p_keys) { return p_keys; }
    static void insert(Map& p_map, const Key& p_key, int p_value) { p_map.emplace(p_key, p_value); }
    static int find(Map& p_map, const Key& p_key)
    {
        auto it = p_map.find(p_key);
        return it != p_map.end() ? it->second : 0;
    }
    static void erase(Map& p_map, const Key& p_key) { p_map.erase(p_key); }
};

// The side's keys of a count: converted once for all its benchmarks (two
// million texts take longer to convert and free than most benchmarks run).
template <typename Side>
const std::pair<std::vector<typename Side::Key>, std::vector<typename Side::Key>>& getKeys(size_t p_count)
{
    // A static in a function template exists once per Side, so each side has its own cache and its
    // own key type.
    static std::unordered_map<size_t, std::pair<std::vector<typename Side::Key>, std::vector<typename Side::Key>>>
        s_keys;
    auto found = s_keys.find(p_count);
    if (found == s_keys.end()) {
        // The lambda lets one reference bind to either key struct. The test must be if constexpr:
        // the branch not taken is dropped, which leaves a single return type to deduce. With a
        // plain if, the two returns would conflict.
        const auto& keys = [p_count]() -> const auto& {
            if constexpr (std::is_same_v<Side, VekInteger> || std::is_same_v<Side, StdInteger>) {
                return getIntegerKeys(p_count);
            } else {
                return getTextKeys(p_count);
            }
        }();
        found = s_keys.emplace(p_count, std::make_pair(Side::convert(keys.m_present), Side::convert(keys.m_absent)))
                    .first;
    }
    return found->second;
}

// Values count up from 0 in the order of the keys, so both sides end up with the same pairs. The
// map is not given a size beforehand, so its growth is part of the work.
template <typename Side>
void fill(typename Side::Map& p_map, const std::vector<typename Side::Key>& p_keys)
{
    int value = 0;
    for (const auto& key : p_keys) {
        Side::insert(p_map, key, value++);
    }
}

// A map holding every present key of a count, filled once for the lookups
// of hits and of misses, which leave it as it is.
template <typename Side>
typename Side::Map& getFilledMap(size_t p_count)
{
    static std::unordered_map<size_t, typename Side::Map> s_maps;
    auto found = s_maps.find(p_count);
    if (found == s_maps.end()) {
        // The empty second tuple default-constructs the map in its place inside the cache, so Map
        // needs no copy or move. It is filled there afterwards, once per count.
        found = s_maps.emplace(std::piecewise_construct, std::forward_as_tuple(p_count), std::forward_as_tuple()).first;
        fill<Side>(found->second, getKeys<Side>(p_count).first);
    }
    return found->second;
}

// Fills an empty map with every key; the map's destruction is not timed.
template <typename Side>
void BM_Insert(benchmark::State& p_state)
{
    const auto& keys = getKeys<Side>(static_cast<size_t>(p_state.range(0)));
    for (auto _ : p_state) {
        // The map is on the heap so that its destruction can be placed inside the pause; a local
        // object would be destroyed at the end of the loop body, with the clock running. Its
        // creation is timed.
        auto* map = new typename Side::Map();
        fill<Side>(*map, keys.first);
        benchmark::DoNotOptimize(map);
        p_state.PauseTiming();
        delete map;
        p_state.ResumeTiming();
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Looks every present key up, in an order unrelated to the insertion order.
template <typename Side>
void BM_FindHit(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    typename Side::Map& map = getFilledMap<Side>(count);
    // A copy is shuffled because getKeys returns the shared list, whose order is the insertion
    // order for the other benchmarks. The fixed seed gives both sides the same permutation.
    std::vector<typename Side::Key> order = getKeys<Side>(count).first;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (auto _ : p_state) {
        // The sum needs 64 bits: the values 0 to 999999 add up to 499999500000. Passing it to
        // DoNotOptimize keeps the lookups from being dropped as unused.
        int64_t sum = 0;
        for (const auto& key : order) {
            sum += Side::find(map, key);
        }
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// None of the keys looked up is in the map, so each find returns 0 and the sum stays 0. They need
// no shuffling, as they were never inserted.
template <typename Side>
void BM_FindMiss(benchmark::State& p_state)
{
    const size_t count = static_cast<size_t>(p_state.range(0));
    typename Side::Map& map = getFilledMap<Side>(count);
    const auto& keys = getKeys<Side>(count);
    for (auto _ : p_state) {
        int64_t sum = 0;
        for (const auto& key : keys.second) {
            sum += Side::find(map, key);
        }
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Removes every key, in shuffled order, from a full map built untimed.
template <typename Side>
void BM_Erase(benchmark::State& p_state)
{
    const auto& keys = getKeys<Side>(static_cast<size_t>(p_state.range(0)));
    std::vector<typename Side::Key> order = keys.first;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    for (auto _ : p_state) {
        // Removal empties the map, so each iteration needs a full one again. The clock runs just
        // for the loop over order; filling and the final delete fall into the two pauses.
        p_state.PauseTiming();
        auto* map = new typename Side::Map();
        fill<Side>(*map, keys.first);
        p_state.ResumeTiming();
        for (const auto& key : order) {
            Side::erase(*map, key);
        }
        p_state.PauseTiming();
        delete map;
        p_state.ResumeTiming();
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// The last line ends in a semicolon, so the uses below go without one. Each use registers four
// benchmarks at two sizes, eight runs for a side.
#define VEK_HASH_BENCHMARKS(Side)                                              \
    BENCHMARK_TEMPLATE(BM_Insert, Side)->Arg(1000)->Arg(1000000);             \
    BENCHMARK_TEMPLATE(BM_FindHit, Side)->Arg(1000)->Arg(1000000);            \
    BENCHMARK_TEMPLATE(BM_FindMiss, Side)->Arg(1000)->Arg(1000000);           \
    BENCHMARK_TEMPLATE(BM_Erase, Side)->Arg(1000)->Arg(1000000);

VEK_HASH_BENCHMARKS(VekInteger)
VEK_HASH_BENCHMARKS(StdInteger)
VEK_HASH_BENCHMARKS(VekText)
VEK_HASH_BENCHMARKS(StdText)

}  // namespace
