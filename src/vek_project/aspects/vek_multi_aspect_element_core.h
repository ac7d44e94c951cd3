// The state and the algorithms the 2D and 3D multi-aspect elements share:
// the variable descriptors, the aspects by key, the selection, the binding
// of the selected aspect's layers, the layer binding caches, the paths
// through "aspects" and "nodes", and the stored form. M is the multi-aspect
// interface of the element (IMultiAspectElement2D<T>, IMultiAspectElement3D<T>);
// the operations that take p_top reach the element through it, its
// top-level interface.
#ifndef VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_CORE_H
#define VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_CORE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_multi_aspect_element_operations.h"
#include "vek_common/object/vek_object_structure_epoch.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_variable_path.h"
#include "vek_project/aspects/vek_layer_binding_cache.h"

#include <cstdint>

namespace vek {

class VariableReference;
class VariableValue;

enum MultiAspectSelectionEnum {
    VEK_MULTI_ASPECT_SELECTION_FEATURE = 0,
    VEK_MULTI_ASPECT_SELECTION_STATE = 1,
    VEK_MULTI_ASPECT_SELECTION_ACTION = 2,
};

// The aspect's key: action "|" state "|" feature.
String vek_getAspectKey(const String& p_action, const String& p_state, const String& p_feature);

// The last successful binding of the selected aspect's layers: while the
// aspect, its layer entries, the element's child list and that list's
// content are the same, the entries are bound still. The stamp holds one
// reference on the list, with its change signal registered there.
// A binding recorded as direct (the element is its own top level, of a
// class that takes none of the steps elsewhere, and the aspect is a plain
// ElementAspect) is also checked without asking the element or the aspect
// again: the structure epoch, the signal and the entries, all kept together
// at the end of the stamp. The owner invalidates the stamp whenever its
// selected aspect changes.
class SelectedLayersStamp {
public:
    // The stamp keeps a reference of its own on its signal, so that no
    // registry's release deletes it.
    SelectedLayersStamp() { m_signal.addRef(); }
    ~SelectedLayersStamp() { release(); }
    SelectedLayersStamp(const SelectedLayersStamp&) = delete;
    SelectedLayersStamp& operator=(const SelectedLayersStamp&) = delete;

    bool_t matches(const IElementAspect* p_aspect, const IListOfObjects* p_nodes,
                   const Array<ObjectGUIDReference>& p_layers) const
    {
        const size_t count = p_layers.m_size;
        if (!m_valid || p_aspect != m_aspect || p_nodes != m_nodes || count != m_count ||
            (p_nodes != nullptr && m_signal.m_changeCount != 0)) {
            return 0;
        }
        return sameEntries(p_layers.m_data, count);
    }
    // The layers of the direct binding while nothing they were bound from
    // has changed; null otherwise.
    [[gnu::always_inline]] Array<ObjectGUIDReference>* directlyBound() const
    {
        Array<ObjectGUIDReference>* layers = m_directLayers;
        if (layers == nullptr || m_epoch != vek_getObjectStructureEpoch() || m_signal.m_changeCount != 0) {
            return nullptr;
        }
        // The array is checked before its entries are read through the
        // pointer kept, so that these loads do not wait on the array.
        const size_t count = m_count;
        if (layers->m_data != m_layersData || layers->m_size != count || !sameEntries(m_layersData, count)) {
            return nullptr;
        }
        return layers;
    }
    // Remembers a binding that has just succeeded; p_direct as above.
    void record(IElementAspect* p_aspect, IListOfObjects* p_nodes, Array<ObjectGUIDReference>& p_layers,
                bool_t p_direct);
    // The binding matches still: as recorded now, p_direct as above.
    void restamp(Array<ObjectGUIDReference>& p_layers, bool_t p_direct);
    void invalidate()
    {
        m_valid = 0;
        m_directLayers = nullptr;
    }
    // Asked again on the next call; the general check may still hold.
    void invalidateDirect() { m_directLayers = nullptr; }
    // Invalid, and the list given up.
    void release();

private:
    struct Entry {
        IObject* m_object;
        GUID_t m_guid;
    };
    // The entries of up to this many layers stay with the stamp, in its
    // last places; more go to m_entries. Two, so that the signal's count,
    // the copies and the fields after them make one run of 96 bytes.
    static constexpr size_t kInlineEntries = 2;

    Entry* entriesFor(size_t p_count)
    {
        return p_count <= kInlineEntries ? m_inline + (kInlineEntries - p_count) : m_entries.m_data;
    }
    const Entry* entriesFor(size_t p_count) const
    {
        return p_count <= kInlineEntries ? m_inline + (kInlineEntries - p_count) : m_entries.m_data;
    }
    [[gnu::always_inline]] bool_t sameEntries(const ObjectGUIDReference* p_layers, size_t p_count) const
    {
        const Entry* entries = entriesFor(p_count);
        for (size_t index = 0; index < p_count; ++index) {
            if (p_layers[index].m_object != entries[index].m_object ||
                p_layers[index].m_guid != entries[index].m_guid) {
                return 0;
            }
        }
        return 1;
    }
    // p_layers when the binding is direct (p_direct as above), else null.
    Array<ObjectGUIDReference>* directLayers(Array<ObjectGUIDReference>& p_layers, bool_t p_direct) const;

    bool_t m_valid = 0;
    const IElementAspect* m_aspect = nullptr;
    IListOfObjects* m_nodes = nullptr;
    Array<Entry> m_entries;
    // What the direct check reads, together and last, from the signal's
    // count on: the element's interface pointer follows.
    // Registered with m_nodes; set to 0 on each recording, which a raise
    // never gives back. Its count is its last field.
    ObjectChangeSignal m_signal;
    Entry m_inline[kInlineEntries] = {};
    uint64_t m_epoch = 0;
    const ObjectGUIDReference* m_layersData = nullptr;
    size_t m_count = 0;
    // Null unless the binding is direct.
    Array<ObjectGUIDReference>* m_directLayers = nullptr;
};

template <class M>
class MultiAspectElementCore {
public:
    MultiAspectElementCore();
    ~MultiAspectElementCore() = default;
    MultiAspectElementCore(const MultiAspectElementCore&) = delete;
    MultiAspectElementCore& operator=(const MultiAspectElementCore&) = delete;

    // The defaults of a new element; gives up nothing.
    void init();
    // Gives up everything held; the shared descriptor map is emptied first,
    // so that aspects kept elsewhere reach no descriptor through it.
    void release();

    const VariableDescriptorMap& getVariableDescriptors() const;
    bool_t addVariableDescriptor(VariableDescriptor* p_descriptor);
    bool_t removeVariableDescriptor(const String& p_name);
    void clearAllVariableDescriptors();

    bool_t pushBackAspect(IElementAspect* p_aspect);
    bool_t removeAspect(IElementAspect* p_aspect);
    void releaseAspects();
    IHashMapOfObjects<String>* getAspects(bool_t p_addRef) const;
    IElementAspect* getCurrentAspect() const { return m_currentAspect; }
    // The caches by aspect, or null while there is no map.
    const LayerBindingCacheMap* getLayerBindingCaches() const { return m_layerBindingCaches; }

    // A selection setter: p_which names the key set to p_name.
    bool_t select(M* p_top, MultiAspectSelectionEnum p_which, const String& p_name);
    const String& getSelected(MultiAspectSelectionEnum p_which) const;
    // The selected aspect's layers, each bound to the direct child its GUID
    // names; null without a selected aspect or when an entry does not bind
    // (that entry keeps its GUID only, and the caches are emptied).
    // p_direct: the element is its own top level and of a class that takes
    // none of the steps elsewhere.
    Array<ObjectGUIDReference>* bindSelectedLayers(M* p_top, bool_t p_direct);
    // The layers of the last direct binding while it holds; null otherwise.
    [[gnu::always_inline]] Array<ObjectGUIDReference>* directlyBoundLayers() const
    {
        return m_selectedLayers.directlyBound();
    }
    // Pushes the current aspect's variables into its layers.
    void applyCurrentAspectVariables(M* p_top);

    // The "aspects" and "nodes" steps at p_stepIndex (within the path);
    // p_base is set when the base element answers instead.
    VariableReference* getVariableReferenceAtStep(M* p_top, const VariablePath& p_path, uint32_t p_stepIndex,
                                                  bool_t& p_base);
    bool_t setVariableValueAtStep(M* p_top, const VariablePath& p_path, uint32_t p_stepIndex, VariableValue* p_value,
                                  bool_t& p_base);

    // The members of p_src but the selection; this core has been cleared.
    void copyFrom(const MultiAspectElementCore& p_src);
    bool_t read(IDeserializer* p_deserializer);
    bool_t write(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers);
    void replaceGUIDs(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids);

private:
    String& selectedMember(MultiAspectSelectionEnum p_which);
    IElementAspect* findAspect(const String& p_key) const;
    void handDescriptorsToAspects();
    void deleteLayerBindingCaches();
    void emptyLayerBindingCaches();

    VariableDescriptorMap* m_variableDescriptors;
    IHashMapOfObjects<String>* m_aspects;
    String m_selectedAspectFeature;
    String m_selectedAspectState;
    String m_selectedAspectAction;
    // No reference: the aspect lives in m_aspects.
    IElementAspect* m_currentAspect;
    LayerBindingCacheMap* m_layerBindingCaches;
    SelectedLayersStamp m_selectedLayers;
};

}  // namespace vek

#endif
