// What a multi-aspect element keeps per aspect to push values through the
// aspect's element layers: the layer trees flattened in pre-order and, per
// selector text, the elements a "nodes" step selects among them, checked
// against the live trees before each use. The free functions set values and
// fetch references through the layers with such a cache or, when there is
// none or it cannot be trusted, by searching the trees.
#ifndef VEK_PROJECT_ASPECTS_VEK_LAYER_BINDING_CACHE_H
#define VEK_PROJECT_ASPECTS_VEK_LAYER_BINDING_CACHE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_variable_path.h"

#include <cstdint>

namespace vek {

class VariableDescriptor;
class VariableReference;
class VariableValue;

// A plain record owned by its element's cache map. The nodes hold one
// reference on their elements; the selection arrays hold plain pointers,
// valid until the selections are cleared, the nodes rebuilt or the cache
// dropped. No locks: one thread at a time.
class LayerBindingCache {
public:
    struct Node {
        IElement* m_element = nullptr;
        // The element whose child list holds m_element; null for a layer root.
        IElement* m_parent = nullptr;
        // As they were when the node was made.
        String m_name;
        uint32_t m_index = 0;
        bool_t m_clientPage = 0;
    };

    // Not valid, cacheable, no nodes, no selections.
    LayerBindingCache();
    ~LayerBindingCache();
    LayerBindingCache(const LayerBindingCache&) = delete;
    LayerBindingCache& operator=(const LayerBindingCache&) = delete;

    // Compares the nodes with the trees of p_layers (null allowed) without
    // allocating; flattens the trees again when anything differs. Valid
    // afterwards.
    void refresh(const Array<ObjectGUIDReference>* p_layers);
    // The elements of the nodes whose recorded name matches the step's
    // pattern and whose recorded index lies in its range, in node order,
    // kept under the step's selector text (the index is emptied before a
    // 65th selector); refreshed first when not valid. Null when the trees
    // cannot be cached.
    const Array<IElement*>* selectElements(const Array<ObjectGUIDReference>* p_layers, const VariablePath::Step& p_step);

    // The element of a layer entry, or null when its object is no element.
    static IElement* getLayerElement(const ObjectGUIDReference& p_layer);

    bool_t m_valid;
    bool_t m_cacheable;
    Array<Node> m_nodes;
    HashMap<String, Array<IElement*>*> m_selections;

private:
    bool_t matchesLayers(const Array<ObjectGUIDReference>& p_layers) const;
    bool_t matchesSubtree(IElement* p_element, IElement* p_parent, size_t& p_counter) const;
    // The element of the node at p_counter, null past the last node.
    IElement* expectedElement(size_t p_counter) const;
    void addNode(IElement* p_element, IElement* p_parent);
    void clearNodes();
    void clearSelections();
};

typedef HashMap<unsigned long, LayerBindingCache*> LayerBindingCacheMap;

// The cache of p_aspect in p_caches (the map made when null), refreshed
// against p_layers; null, with nothing made, for a null aspect or layers.
LayerBindingCache* vek_obtainLayerBindingCache(LayerBindingCacheMap*& p_caches, const IElementAspect* p_aspect,
                                               const Array<ObjectGUIDReference>* p_layers);
// A new list (the caller releases it) of the elements that p_step selects:
// the layer roots too when p_includeLayers (then a client-page root is not
// searched inside), and their descendants in pre-order, client pages not
// entered. The same elements in the same order as a cached selection.
IListOfObjects* vek_collectLayerElements(const Array<ObjectGUIDReference>* p_layers, const VariablePath::Step& p_step,
                                         bool_t p_includeLayers);
// Applies p_value along every path of p_descriptor whose first step is a
// "nodes" selector, from its second step on, to each selected element (an
// element selected twice gets it twice), through p_cache when it serves.
void vek_setVariableValueInLayers(const Array<ObjectGUIDReference>* p_layers, const VariableDescriptor* p_descriptor,
                                  VariableValue* p_value, LayerBindingCache* p_cache);
// The first reference that the selected elements give along the paths, in
// path order, then layer order and pre-order; the caller deletes it.
VariableReference* vek_getVariableReferenceInLayers(const Array<ObjectGUIDReference>* p_layers,
                                                    const VariableDescriptor* p_descriptor, LayerBindingCache* p_cache);
// Deletes every cache of the map and empties it; the map itself stays.
void vek_dropLayerBindingCaches(LayerBindingCacheMap* p_caches);

}  // namespace vek

#endif
