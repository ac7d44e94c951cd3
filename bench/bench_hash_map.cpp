// HashMap insertion, lookup (hit and miss) and removal next to
// std::unordered_map on the same keys: 32-bit integers and texts.
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Distinct random keys, and as many others that are not among them.
struct IntegerKeys {
    std::vector<uint32_t> m_present;
    std::vector<uint32_t> m_absent;
};

const IntegerKeys& getIntegerKeys(size_t p_count)
{
    static std::unordered_map<size_t, IntegerKeys> s_keys;
    IntegerKeys& keys = s_keys[p_count];
    if (keys.m_present.empty()) {
        std::mt19937 rng(12345);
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
        return it != p_map.end() ? it->m_second : 0;
    }
    static void erase(Map& p_map, const Key& p_key) { p_map.remove(p_key); }
};

struct StdInteger {
    typedef std::unordered_map<uint32_t, int> Map;
    typedef uint32_t Key;
    static std::vector<Key> convert(const std::vector<uint32_t>& p_keys) { return p_keys; }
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

template <typename Side>
auto getKeys(size_t p_count)
{
    if constexpr (std::is_same_v<Side, VekInteger> || std::is_same_v<Side, StdInteger>) {
        const IntegerKeys& keys = getIntegerKeys(p_count);
        return std::make_pair(Side::convert(keys.m_present), Side::convert(keys.m_absent));
    } else {
        const TextKeys& keys = getTextKeys(p_count);
        return std::make_pair(Side::convert(keys.m_present), Side::convert(keys.m_absent));
    }
}

template <typename Side>
void fill(typename Side::Map& p_map, const std::vector<typename Side::Key>& p_keys)
{
    int value = 0;
    for (const auto& key : p_keys) {
        Side::insert(p_map, key, value++);
    }
}

// Fills an empty map with every key; the map's destruction is not timed.
template <typename Side>
void BM_Insert(benchmark::State& p_state)
{
    auto keys = getKeys<Side>(static_cast<size_t>(p_state.range(0)));
    for (auto _ : p_state) {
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
    auto keys = getKeys<Side>(static_cast<size_t>(p_state.range(0)));
    typename Side::Map map;
    fill<Side>(map, keys.first);
    std::shuffle(keys.first.begin(), keys.first.end(), std::mt19937(7));
    for (auto _ : p_state) {
        int64_t sum = 0;
        for (const auto& key : keys.first) {
            sum += Side::find(map, key);
        }
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

template <typename Side>
void BM_FindMiss(benchmark::State& p_state)
{
    auto keys = getKeys<Side>(static_cast<size_t>(p_state.range(0)));
    typename Side::Map map;
    fill<Side>(map, keys.first);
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
    auto keys = getKeys<Side>(static_cast<size_t>(p_state.range(0)));
    std::vector<typename Side::Key> order = keys.first;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    for (auto _ : p_state) {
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
