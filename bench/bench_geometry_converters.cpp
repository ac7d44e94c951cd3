// The geometry enumeration converters, name to code and code to name, next to
// std::unordered_map lookups of the same names and codes. The converters take
// their read lock on every call; the standard maps take none.
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_geometry_enum_names.h"
#include "vek_common/text/vek_string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times four loops over one shared table of width-anchor names and codes: the library converter in
// each direction and a hash-map lookup in each direction. getWidthAnchorLookups builds the table
// on its first call by asking the converter for the code of each listed name, so both sides work
// from the same pairs. Each benchmark walks 1024 prepared lookups per iteration and reports the
// items processed, which makes the four rates comparable per lookup.
constexpr size_t kLookupCount = 1024;

// The 39 width anchors (codes and names), looked up in a shuffled order.
struct WidthAnchorLookups {
    std::vector<vek::String> m_names;
    std::vector<std::string> m_standardNames;
    std::vector<uint8_t> m_codes;
    std::unordered_map<std::string, uint8_t> m_nameMap;
    std::unordered_map<uint8_t, std::string> m_codeMap;
};

const WidthAnchorLookups& getWidthAnchorLookups()
{
    // The lambda runs once, on the first call. The benchmarks fetch the table before their timed
    // loops, so building it is not measured.
    static const WidthAnchorLookups s_lookups = [] {
        WidthAnchorLookups lookups;
        vek::List<vek::String> names;
        vek_appendSizeWidthAnchorNames(names);
        std::vector<std::pair<std::string, uint8_t>> pairs;
        for (vek::List<vek::String>::iterator it = names.begin(); it != names.end(); ++it) {
            vek::String name(*it);
            uint8_t code = 0;
            // The last argument picks the direction: 1 reads the name and writes the code, 0 (in
            // BM_ConverterCodeToName) reads the code and writes the name.
            vek_convertSizeWidthAnchorEnum(name, code, 1);
            pairs.emplace_back(std::string(name.getData(), name.getLength()), code);
        }
        for (const std::pair<std::string, uint8_t>& pair : pairs) {
            lookups.m_nameMap.emplace(pair.first, pair.second);
            // emplace keeps an entry that is already there, so if two names shared a code, this
            // map would answer with the first of them.
            lookups.m_codeMap.emplace(pair.second, pair.first);
        }
        std::mt19937 rng(2024);
        for (size_t index = 0; index < kLookupCount; ++index) {
            // Draws with replacement, so a name can come up several times or not at all. Each draw
            // appends to all three vectors, which keeps them parallel. The modulo needs at least
            // one pair.
            const std::pair<std::string, uint8_t>& pair = pairs[rng() % pairs.size()];
            lookups.m_names.emplace_back(pair.first.c_str());
            lookups.m_standardNames.push_back(pair.first);
            lookups.m_codes.push_back(pair.second);
        }
        return lookups;
    }();
    return s_lookups;
}

void BM_ConverterNameToCode(benchmark::State& p_state)
{
    const WidthAnchorLookups& lookups = getWidthAnchorLookups();
    // The shared table is const, so the loop works on a copy whose elements can be passed as
    // modifiable arguments.
    std::vector<vek::String> names(lookups.m_names);
    for (auto _ : p_state) {
        for (vek::String& name : names) {
            uint8_t code = 0;
            benchmark::DoNotOptimize(vek_convertSizeWidthAnchorEnum(name, code, 1));
            benchmark::DoNotOptimize(code);
        }
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * names.size()));
}
BENCHMARK(BM_ConverterNameToCode);

void BM_UnorderedMapNameToCode(benchmark::State& p_state)
{
    const WidthAnchorLookups& lookups = getWidthAnchorLookups();
    for (auto _ : p_state) {
        for (const std::string& name : lookups.m_standardNames) {
            std::unordered_map<std::string, uint8_t>::const_iterator found = lookups.m_nameMap.find(name);
            uint8_t code = found != lookups.m_nameMap.end() ? found->second : 0;
            benchmark::DoNotOptimize(code);
        }
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * lookups.m_standardNames.size()));
}
BENCHMARK(BM_UnorderedMapNameToCode);

void BM_ConverterCodeToName(benchmark::State& p_state)
{
    const WidthAnchorLookups& lookups = getWidthAnchorLookups();
    std::vector<uint8_t> codes(lookups.m_codes);
    vek::String name;
    for (auto _ : p_state) {
        for (uint8_t& code : codes) {
            benchmark::DoNotOptimize(vek_convertSizeWidthAnchorEnum(name, code, 0));
            benchmark::DoNotOptimize(name.getData());
        }
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * codes.size()));
}
BENCHMARK(BM_ConverterCodeToName);

void BM_UnorderedMapCodeToName(benchmark::State& p_state)
{
    const WidthAnchorLookups& lookups = getWidthAnchorLookups();
    std::string name;
    for (auto _ : p_state) {
        for (uint8_t code : lookups.m_codes) {
            std::unordered_map<uint8_t, std::string>::const_iterator found = lookups.m_codeMap.find(code);
            if (found != lookups.m_codeMap.end()) {
                // Copies the text out, since the converter fills a caller's string too. The one
                // string is reused, so once it has grown large enough the assignment needs no new
                // storage.
                name = found->second;
            }
            benchmark::DoNotOptimize(name.data());
        }
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations() * lookups.m_codes.size()));
}
BENCHMARK(BM_UnorderedMapCodeToName);

}  // namespace
