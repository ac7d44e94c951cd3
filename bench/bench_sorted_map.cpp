// SortedMap insertion and lookup next to std::map on the same keys.
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/text/vek_string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

// Declared without a general definition. A new key type needs its own specialisation, or the
// program does not link.
template <typename K>
K makeKey(uint64_t p_random);

template <>
uint64_t makeKey<uint64_t>(uint64_t p_random)
{
    // Uses the 64 random bits unchanged, which makes duplicate keys very unlikely.
    return p_random;
}

// Hex texts of 9 to 16 characters, so both the length and the bytes decide the order.
template <>
vek::String makeKey<vek::String>(uint64_t p_random)
{
    char text[32];
    // The low five bits choose a shift of 0 to 31. A shift of 0 keeps 64 bits, up to 16 hex
    // digits, and a shift of 31 keeps 33 bits, up to nine.
    unsigned long long bits = p_random >> (p_random & 31);
    // At most 16 digits and the terminator, well within the 32 bytes. The result is the length
    // without the terminator, which the String takes directly.
    int length = std::snprintf(text, sizeof(text), "%llx", bits);
    return vek::String(text, static_cast<size_t>(length));
}

template <typename K>
std::vector<K> makeKeys(size_t p_count)
{
    // The fixed seed gives both maps the same keys in the same order, and a larger count starts
    // with the keys of a smaller one.
    std::mt19937_64 rng(12345);
    std::vector<K> keys;
    keys.reserve(p_count);
    for (size_t i = 0; i < p_count; ++i) {
        keys.push_back(makeKey<K>(rng()));
    }
    return keys;
}

// Both maps behind one interface: set, get and contains.
template <typename K>
struct VekMap {
    vek::SortedMap<K, uint64_t> m_map;
    void set(const K& p_key, uint64_t p_value) { m_map.set(p_key, p_value); }
    uint64_t get(const K& p_key) const { return m_map.get(p_key); }
    bool contains(const K& p_key) const { return m_map.contains(p_key) != 0; }
};

template <typename K>
struct StdMap {
    std::map<K, uint64_t> m_map;
    // Replaces the value of a key that is already present, where insert would keep the old one.
    void set(const K& p_key, uint64_t p_value) { m_map.insert_or_assign(p_key, p_value); }
    uint64_t get(const K& p_key) const
    {
        auto it = m_map.find(p_key);
        // An absent key gives 0 and is not inserted, as operator[] would do.
        return it != m_map.end() ? it->second : 0;
    }
    bool contains(const K& p_key) const { return m_map.count(p_key) != 0; }
};

template <typename Map, typename K>
void BM_Set(benchmark::State& p_state)
{
    std::vector<K> keys = makeKeys<K>(static_cast<size_t>(p_state.range(0)));
    for (auto _ : p_state) {
        // Each iteration starts from an empty map, and the map is destroyed at the end of the
        // iteration, so the time covers filling and destruction.
        Map map;
        uint64_t value = 0;
        for (const K& key : keys) {
            map.set(key, ++value);
        }
        benchmark::DoNotOptimize(map.m_map);
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Lookups of every key, in an order unrelated to the insertion order.
template <typename Map, typename K>
void BM_Get(benchmark::State& p_state)
{
    std::vector<K> keys = makeKeys<K>(static_cast<size_t>(p_state.range(0)));
    Map map;
    for (const K& key : keys) {
        // With the value 1 for each key, the sum in the loop below equals the number of keys.
        map.set(key, 1);
    }
    // Shuffled after filling and with a fixed seed, so both map types are probed in the same
    // order.
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(7));
    for (auto _ : p_state) {
        uint64_t sum = 0;
        for (const K& key : keys) {
            // Adding up the results keeps the compiler from dropping lookups whose value is
            // unused.
            sum += map.get(key);
        }
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0));
}

// Half of the probed keys are absent.
template <typename Map, typename K>
void BM_Contains(benchmark::State& p_state)
{
    // Twice as many keys as the argument says. For 1000 there are 2000 keys: those at even
    // positions are stored and the other 1000 are looked up in vain.
    std::vector<K> keys = makeKeys<K>(static_cast<size_t>(p_state.range(0)) * 2);
    Map map;
    for (size_t i = 0; i < keys.size(); i += 2) {
        map.set(keys[i], 1);
    }
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(7));
    for (auto _ : p_state) {
        size_t found = 0;
        for (const K& key : keys) {
            found += map.contains(key);
        }
        benchmark::DoNotOptimize(found);
    }
    // Counts all probes, present and absent, hence the factor 2.
    p_state.SetItemsProcessed(p_state.iterations() * p_state.range(0) * 2);
}

}  // namespace

// NAME must be a string literal, as it is joined to the literal before it: "Set/SortedMap/" and
// "uint64" give "Set/SortedMap/uint64". The commas within the template arguments require BENCHMARK
// to be a variadic macro.
#define VEK_SORTED_MAP_BENCHMARKS(K, NAME)                                                       \
    BENCHMARK(BM_Set<VekMap<K>, K>)->Name("Set/SortedMap/" NAME)->Arg(1000)->Arg(100000);        \
    BENCHMARK(BM_Set<StdMap<K>, K>)->Name("Set/std::map/" NAME)->Arg(1000)->Arg(100000);         \
    BENCHMARK(BM_Get<VekMap<K>, K>)->Name("Get/SortedMap/" NAME)->Arg(1000)->Arg(100000);        \
    BENCHMARK(BM_Get<StdMap<K>, K>)->Name("Get/std::map/" NAME)->Arg(1000)->Arg(100000);         \
    BENCHMARK(BM_Contains<VekMap<K>, K>)->Name("Contains/SortedMap/" NAME)->Arg(1000)->Arg(100000); \
    BENCHMARK(BM_Contains<StdMap<K>, K>)->Name("Contains/std::map/" NAME)->Arg(1000)->Arg(100000);

// Each expansion registers six benchmarks at two sizes, 12 measurements per key type.
VEK_SORTED_MAP_BENCHMARKS(uint64_t, "uint64")
VEK_SORTED_MAP_BENCHMARKS(vek::String, "String")
