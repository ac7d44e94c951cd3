// The draw-time resolution of a device material's samplers against the slot
// arrays of 10,000 elements (8 image-texture indices, a texture and 5
// controls each), next to the same lookups with the material's tables in
// std::unordered_map and in std::vector.
#include "vek_graphics/materials/vek_device_material_samplers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

using vek::Array;
using vek::DeviceMaterialElementSlots;
using vek::DeviceMaterialResolvedSampler;
using vek::DeviceMaterialSampler;
using vek::IDeviceTexture;
using vek::SamplerControl;

// Marks a texture or control as static, so that the value stored with the material is taken and
// the element's arrays are not read.
const uint32_t kNoSlot = 0xFFFFFFFEu;
const size_t kElements = 10000;
const uint32_t kIndices = 8;

// Distinct addresses standing for device textures; never dereferenced.
IDeviceTexture* fakeTexture(uintptr_t p_number)
{
    // Adding one keeps number 0 from becoming a null pointer, which the std lookups return for a
    // texture slot past the end. Number 0 gives address 64 and number 100 gives 6464.
    return reinterpret_cast<IDeviceTexture*>((p_number + 1) * 64);
}

// Even indices are static sources, odd ones texture slots 0 to 3 (slot 3
// past the end of some elements' arrays); controls alternate between static
// values and slots 0 to 4 (4 past every array's end).
std::vector<DeviceMaterialSampler> makeSamplers()
{
    std::vector<DeviceMaterialSampler> samplers;
    for (uint32_t index = 0; index < kIndices; ++index) {
        DeviceMaterialSampler sampler;
        sampler.m_index = index;
        const bool isStatic = index % 2 == 0;
        sampler.m_textureSlot = isStatic ? kNoSlot : index / 2;
        sampler.m_staticTexture = isStatic ? fakeTexture(index) : nullptr;
        // Only index 4 gets slot 4, which no element has, so its m_subImageID, m_hExtend and
        // m_subsampling take the out-of-range path for every element.
        const uint32_t slot = index % 5;
        const bool controlStatic = index % 3 == 0;
        sampler.m_subImageID = SamplerControl<uint32_t>(index, controlStatic ? kNoSlot : slot);
        sampler.m_hExtend = SamplerControl<int16_t>(1, controlStatic ? kNoSlot : slot);
        sampler.m_vExtend = SamplerControl<int16_t>(2, index % 2 == 0 ? kNoSlot : slot);
        // The choice is the reverse of the one for m_subImageID: indices 0, 3 and 6 read slots 0,
        // 3 and 1 here, and the others are static. Most samplers thus mix both kinds of control.
        sampler.m_filtering = SamplerControl<int16_t>(1, controlStatic ? slot : kNoSlot);
        sampler.m_subsampling = SamplerControl<int16_t>(0, slot);
        samplers.push_back(sampler);
    }
    return samplers;
}

// One element's slot arrays, 3 or 4 entries each.
struct ElementData {
    Array<IDeviceTexture*> m_textures;
    Array<uint32_t> m_subImageIDs;
    Array<int16_t> m_extends;
    Array<int16_t> m_filterings;
    Array<int16_t> m_subsamplings;
    // The same values as in the arrays above, in the same order, for the std lookups to read.
    std::vector<IDeviceTexture*> m_textureVector;
    std::vector<uint32_t> m_subImageIDVector;
    std::vector<int16_t> m_extendVector;
    std::vector<int16_t> m_filteringVector;
    std::vector<int16_t> m_subsamplingVector;
    // Points at the arrays of this same object, so an element must stay where it is once these
    // pointers are set.
    DeviceMaterialElementSlots m_slots;
};

std::vector<ElementData>& getElements()
{
    // Sized once to its full length and never grown, because each element's m_slots points into
    // the element itself. The benchmarks share this one set, and the fixed seed below gives the
    // same values on every run.
    static std::vector<ElementData> s_elements(kElements);
    static bool s_made = false;
    if (!s_made) {
        std::mt19937 rng(777);
        for (size_t e = 0; e < kElements; ++e) {
            ElementData& element = s_elements[e];
            const uint32_t size = 3 + rng() % 2;
            for (uint32_t i = 0; i < size; ++i) {
                // Four numbers are set aside per element, so textures never repeat between
                // elements: element 0 uses 100 to 103 and element 1 starts at 104. The static
                // textures use numbers 0 to 6 and stay apart from these.
                element.m_textureVector.push_back(fakeTexture(100 + e * 4 + i));
                element.m_subImageIDVector.push_back(rng() % 6);
                element.m_extendVector.push_back(static_cast<int16_t>(rng() % 4));
                element.m_filteringVector.push_back(static_cast<int16_t>(rng() % 3));
                element.m_subsamplingVector.push_back(static_cast<int16_t>(rng() % 2));
                // Copied from the vector instead of drawn again, since a second draw from rng
                // would give the two containers different values.
                element.m_textures.pushBack(element.m_textureVector.back());
                element.m_subImageIDs.pushBack(element.m_subImageIDVector.back());
                element.m_extends.pushBack(element.m_extendVector.back());
                element.m_filterings.pushBack(element.m_filteringVector.back());
                element.m_subsamplings.pushBack(element.m_subsamplingVector.back());
            }
            element.m_slots.m_deviceTextures = &element.m_textures;
            element.m_slots.m_subImageIDSlots = &element.m_subImageIDs;
            element.m_slots.m_extendSlots = &element.m_extends;
            element.m_slots.m_filteringSlots = &element.m_filterings;
            element.m_slots.m_subsamplingSlots = &element.m_subsamplings;
        }
        s_made = true;
    }
    return s_elements;
}

// Folds every resolved field into one number, so that no part of a lookup can be dropped as
// unused. The differing weights make the sum depend on which field holds a value: m_hExtend 1 and
// m_vExtend 2 add 13, the other way round 11.
uint64_t mixResult(const DeviceMaterialResolvedSampler& p_result)
{
    return reinterpret_cast<uintptr_t>(p_result.m_texture) + p_result.m_subImageID +
           static_cast<uint64_t>(p_result.m_hExtend * 3 + p_result.m_vExtend * 5 + p_result.m_filtering * 7 +
                                 p_result.m_subsampling * 11);
}

void BM_DeviceMaterialResolver(benchmark::State& p_state)
{
    const std::vector<DeviceMaterialSampler> samplers = makeSamplers();
    Array<DeviceMaterialSampler> table;
    for (const DeviceMaterialSampler& sampler : samplers) {
        table.pushBack(sampler);
    }
    // The first call builds the elements, so it has to come before the timed loop.
    const std::vector<ElementData>& elements = getElements();
    for (auto _ : p_state) {
        uint64_t sum = 0;
        for (const ElementData& element : elements) {
            for (size_t i = 0; i < table.m_size; ++i) {
                DeviceMaterialResolvedSampler result;
                vek::vek_resolveDeviceMaterialSampler(table.m_data[i], element.m_slots, result);
                sum += mixResult(result);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // An item is one resolved sampler, 80,000 per iteration, and the std benchmarks count the same
    // way.
    p_state.SetItemsProcessed(p_state.iterations() * kElements * kIndices);
}
BENCHMARK(BM_DeviceMaterialResolver);

// The plain control of the resolution, over std containers.
template <typename T>
struct StdControl {
    T m_static;
    uint32_t m_slot;
};

// A slot at or past the end gives the fallback: with 3 entries, slot 2 reads the last one and slot
// 3 returns p_fallback.
template <typename T>
T readStdSlot(const std::vector<T>& p_values, uint32_t p_slot, T p_fallback)
{
    return p_slot < p_values.size() ? p_values[p_slot] : p_fallback;
}

// The static marker is tested first. As a plain slot number it would lie past every array's end
// and yield the fallback instead of the static value.
template <typename T>
T resolveStd(const StdControl<T>& p_control, const std::vector<T>& p_values, T p_fallback)
{
    return p_control.m_slot == kNoSlot ? p_control.m_static : readStdSlot(p_values, p_control.m_slot, p_fallback);
}

// The material's tables keyed by image-texture index, as maps or vectors.
template <template <typename> class Table>
struct StdTables {
    // The order in which the samplers are visited. It is kept apart because an unordered_map has
    // no order of its own, and both table kinds should do their lookups in the same sequence.
    std::vector<uint32_t> m_indices;
    Table<uint32_t> m_textureSlots;
    Table<IDeviceTexture*> m_staticTextures;
    Table<StdControl<uint32_t>> m_subImageIDs;
    Table<StdControl<int16_t>> m_hExtends;
    Table<StdControl<int16_t>> m_vExtends;
    Table<StdControl<int16_t>> m_filterings;
    Table<StdControl<int16_t>> m_subsamplings;
};

// Fixes the key type so that one type parameter is left, the form StdTables expects of its Table.
template <typename V>
using IndexMap = std::unordered_map<uint32_t, V>;
template <typename V>
using IndexVector = std::vector<V>;

template <typename V>
void putStd(IndexMap<V>& p_table, uint32_t p_index, const V& p_value)
{
    p_table[p_index] = p_value;
}

// Grows the table just enough to hold p_index. Entries skipped on the way would be
// value-initialised, and a zero in m_textureSlots means slot 0, not a static texture; the indices
// from makeSamplers run from 0 to 7 without gaps, so none arise.
template <typename V>
void putStd(IndexVector<V>& p_table, uint32_t p_index, const V& p_value)
{
    if (p_table.size() <= p_index) {
        p_table.resize(p_index + 1);
    }
    p_table[p_index] = p_value;
}

template <typename T>
StdControl<T> toStd(const SamplerControl<T>& p_control)
{
    return {p_control.staticValue, p_control.attributeSlot};
}

// Calls makeSamplers again, which has no random input, so these tables describe the same material
// as the resolver's benchmark. Each index is put into every table, and the unchecked lookUp
// functions rely on that.
template <template <typename> class Table>
StdTables<Table> makeStdTables()
{
    StdTables<Table> tables;
    for (const DeviceMaterialSampler& sampler : makeSamplers()) {
        tables.m_indices.push_back(sampler.m_index);
        putStd(tables.m_textureSlots, sampler.m_index, sampler.m_textureSlot);
        putStd(tables.m_staticTextures, sampler.m_index, sampler.m_staticTexture);
        putStd(tables.m_subImageIDs, sampler.m_index, toStd(sampler.m_subImageID));
        putStd(tables.m_hExtends, sampler.m_index, toStd(sampler.m_hExtend));
        putStd(tables.m_vExtends, sampler.m_index, toStd(sampler.m_vExtend));
        putStd(tables.m_filterings, sampler.m_index, toStd(sampler.m_filtering));
        putStd(tables.m_subsamplings, sampler.m_index, toStd(sampler.m_subsampling));
    }
    return tables;
}

// The index must be present, since the result of find is dereferenced without a test against end.
// Callers take their indices from m_indices.
template <typename V>
const V& lookUp(const IndexMap<V>& p_table, uint32_t p_index)
{
    return p_table.find(p_index)->second;
}

template <typename V>
const V& lookUp(const IndexVector<V>& p_table, uint32_t p_index)
{
    return p_table[p_index];
}

// Resolves each sampler field by field, with one table lookup per control and one or two for the
// texture. For an element with 3 entries, index 7 has texture slot 3 and gets a null texture,
// while its m_subImageID reads slot 2 and its m_filtering is the static 1.
template <template <typename> class Table>
void runStdLookups(benchmark::State& p_state)
{
    const StdTables<Table> tables = makeStdTables<Table>();
    const std::vector<ElementData>& elements = getElements();
    for (auto _ : p_state) {
        uint64_t sum = 0;
        for (const ElementData& element : elements) {
            for (uint32_t index : tables.m_indices) {
                DeviceMaterialResolvedSampler result;
                const uint32_t slot = lookUp(tables.m_textureSlots, index);
                // The template argument is spelled out because nullptr would otherwise deduce a
                // type that conflicts with the vector's. The literal 0 passed to resolveStd below
                // needs the same.
                result.m_texture = slot == kNoSlot
                                       ? lookUp(tables.m_staticTextures, index)
                                       : readStdSlot<IDeviceTexture*>(element.m_textureVector, slot, nullptr);
                // Falls back to kNoSlot where the other controls fall back to 0, so a missing
                // entry stays distinct from sub-image 0. Index 4 takes this path for every
                // element.
                result.m_subImageID =
                    resolveStd<uint32_t>(lookUp(tables.m_subImageIDs, index), element.m_subImageIDVector, kNoSlot);
                // Both extends read the same vector, each with its own slot. At index 2, m_hExtend
                // reads slot 2 while m_vExtend is the static 2.
                result.m_hExtend = resolveStd<int16_t>(lookUp(tables.m_hExtends, index), element.m_extendVector, 0);
                result.m_vExtend = resolveStd<int16_t>(lookUp(tables.m_vExtends, index), element.m_extendVector, 0);
                result.m_filtering =
                    resolveStd<int16_t>(lookUp(tables.m_filterings, index), element.m_filteringVector, 0);
                result.m_subsampling =
                    resolveStd<int16_t>(lookUp(tables.m_subsamplings, index), element.m_subsamplingVector, 0);
                sum += mixResult(result);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * kElements * kIndices);
}

void BM_StdUnorderedMapLookups(benchmark::State& p_state)
{
    runStdLookups<IndexMap>(p_state);
}
BENCHMARK(BM_StdUnorderedMapLookups);

void BM_StdVectorLookups(benchmark::State& p_state)
{
    runStdLookups<IndexVector>(p_state);
}
BENCHMARK(BM_StdVectorLookups);

}  // namespace
