// What the engines ask of multi-aspect elements. The 3D geometry engine asks
// each of 1,000 elements for its selected layers (two bound children each)
// every frame and visits them; the peer visits the same layer pointers kept
// in plain arrays. A visit loads each pointer into a sum the optimizer must
// keep: a pointer handed to DoNotOptimize in place is never loaded. A GUI
// state switch applies an aspect of 20 variables to 200 layer elements (each
// variable's path selects 10 of them by name and index range): through the
// aspect's layer binding cache, and by searching the layer trees for every
// variable.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_project_setup.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/aspects/vek_element_aspect.h"
#include "vek_project/aspects/vek_layer_binding_cache.h"
#include "vek_project/aspects/vek_multi_aspect_element_2d.h"
#include "vek_project/aspects/vek_multi_aspect_element_3d.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"

namespace {

using namespace vek;

constexpr uint32_t kElements = 1000;
constexpr uint32_t kLayerElements = 200;
constexpr uint32_t kVariables = 20;

// p_prefix followed by the number.
std::string numbered(const char* p_prefix, uint32_t p_number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s%u", p_prefix, p_number);
    return text;
}

template <class C>
C* addChild(IElement* p_parent, const std::string& p_name, uint32_t p_index)
{
    C* child = new C();
    child->setName(String(p_name.c_str()));
    child->setIndex(p_index);
    child->getGUID();
    p_parent->pushBack(child);
    child->release();
    return child;
}

// 1,000 elements, each selecting an aspect whose layers are its two
// children, bound once before the runs.
struct BoundElements {
    BoundElements()
    {
        vek_bench::setUpProject();
        for (uint32_t index = 0; index < kElements; ++index) {
            MultiAspectElement3D<float>* element = new MultiAspectElement3D<float>();
            ElementAspect* aspect = new ElementAspect();
            std::vector<IElement*> layers;
            for (uint32_t layer = 0; layer < 2; ++layer) {
                Element3D<float>* child = addChild<Element3D<float>>(element, numbered("layer", layer), layer);
                aspect->addElementLayer(child->getGUID());
                layers.push_back(child);
            }
            element->pushBackAspect(aspect);
            aspect->release();
            element->setSelectedAspectAction(String("Normal"));
            m_elements.push_back(element);
            m_peer.push_back(layers);
        }
    }
    std::vector<IMultiAspectElement3D<float>*> m_elements;
    std::vector<std::vector<IElement*>> m_peer;
};

BoundElements& boundElements()
{
    // Kept to the end of the process, past the runtime's own objects.
    static BoundElements& s_elements = *new BoundElements();
    return s_elements;
}

void BM_SelectedLayersOfBoundElements(benchmark::State& p_state)
{
    BoundElements& elements = boundElements();
    for (auto _ : p_state) {
        uintptr_t visited = 0;
        for (IMultiAspectElement3D<float>* element : elements.m_elements) {
            Array<ObjectGUIDReference>* layers = element->getSelectedElementLayers();
            const ObjectGUIDReference* entry = layers->m_data;
            for (size_t index = 0; index < layers->m_size; ++index) {
                visited ^= reinterpret_cast<uintptr_t>(entry[index].m_object);
            }
        }
        benchmark::DoNotOptimize(visited);
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kElements);
}
BENCHMARK(BM_SelectedLayersOfBoundElements)->Unit(benchmark::kMicrosecond);

void BM_PeerLayerPointers(benchmark::State& p_state)
{
    BoundElements& elements = boundElements();
    for (auto _ : p_state) {
        uintptr_t visited = 0;
        for (const std::vector<IElement*>& layers : elements.m_peer) {
            for (IElement* layer : layers) {
                visited ^= reinterpret_cast<uintptr_t>(layer);
            }
        }
        benchmark::DoNotOptimize(visited);
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kElements);
}
BENCHMARK(BM_PeerLayerPointers)->Unit(benchmark::kMicrosecond);

// An element whose four layer roots hold 196 children: items 0 to 199 by
// name "item<i>" and index i. Two aspects with the 20 variables "v<k>",
// each driving the visibility of items 10k to 10k + 9, one showing and one
// hiding them.
struct AppliedAspects {
    AppliedAspects()
    {
        vek_bench::setUpProject();
        m_element = new MultiAspectElement2D<float>();
        std::vector<GUID_t> roots;
        uint32_t item = 0;
        for (uint32_t root = 0; root < 4; ++root) {
            Element2D<float>* layer = addChild<Element2D<float>>(m_element, numbered("item", item), item);
            ++item;
            roots.push_back(layer->getGUID());
            for (uint32_t child = 0; child < kLayerElements / 4 - 1; ++child, ++item) {
                addChild<Element2D<float>>(layer, numbered("item", item), item);
            }
        }
        for (uint32_t variable = 0; variable < kVariables; ++variable) {
            const std::string name = numbered("v", variable);
            char path[64];
            std::snprintf(path, sizeof(path), "nodes[item*,%u..%u].visible", 10 * variable, 10 * variable + 9);
            VariableDescriptor* descriptor =
                vek_createVariableDescriptorUInt8(String(name.c_str()), VEK_VARIABLE_CATEGORY_BOOL, 0);
            descriptor->addPropagationPath(String(path));
            m_element->addVariableDescriptor(descriptor);
            descriptor->release();
        }
        const char* const actions[] = {"Shown", "Hidden"};
        for (uint32_t aspectIndex = 0; aspectIndex < 2; ++aspectIndex) {
            ElementAspect* aspect = new ElementAspect();
            aspect->setAction(String(actions[aspectIndex]));
            for (const GUID_t& guid : roots) {
                aspect->addElementLayer(guid);
            }
            m_element->pushBackAspect(aspect);
            for (uint32_t variable = 0; variable < kVariables; ++variable) {
                const std::string name = numbered("v", variable);
                aspect->setAspectVariableValue(String(name.c_str()), uint8_t(aspectIndex == 0 ? 1 : 0));
            }
            m_aspects.push_back(aspect);
            aspect->release();
        }
        m_element->setSelectedAspectAction(String("Shown"));
        m_layers = m_element->getSelectedElementLayers();
    }
    // The aspect's variables through the layers, with the cache or without.
    void apply(ElementAspect* p_aspect, bool p_cached)
    {
        LayerBindingCache* cache = p_cached ? vek_obtainLayerBindingCache(m_caches, p_aspect, m_layers) : nullptr;
        AspectVariableMap* variables = p_aspect->getAspectVariables(0);
        for (AspectVariableMap::iterator it = variables->begin(); it != variables->end(); ++it) {
            vek_setVariableValueInLayers(m_layers, it->m_second->getVariableDescriptor(), it->m_second->getValue(),
                                         cache);
        }
    }

    MultiAspectElement2D<float>* m_element;
    std::vector<ElementAspect*> m_aspects;
    Array<ObjectGUIDReference>* m_layers;
    LayerBindingCacheMap* m_caches = nullptr;
};

AppliedAspects& appliedAspects()
{
    static AppliedAspects& s_aspects = *new AppliedAspects();
    return s_aspects;
}

void runApply(benchmark::State& p_state, bool p_cached)
{
    AppliedAspects& aspects = appliedAspects();
    uint32_t turn = 0;
    for (auto _ : p_state) {
        aspects.apply(aspects.m_aspects[turn & 1], p_cached);
        ++turn;
    }
    p_state.SetItemsProcessed(int64_t(p_state.iterations()) * kVariables);
}

void BM_ApplyAspectThroughCache(benchmark::State& p_state)
{
    runApply(p_state, true);
}
BENCHMARK(BM_ApplyAspectThroughCache)->Unit(benchmark::kMicrosecond);

void BM_ApplyAspectBySearching(benchmark::State& p_state)
{
    runApply(p_state, false);
}
BENCHMARK(BM_ApplyAspectBySearching)->Unit(benchmark::kMicrosecond);

}  // namespace
