#include "vek_project/aspects/vek_multi_aspect_element_core.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_sequential_blocks.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_pointer_array_serialization.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/aspects/vek_element_aspect.h"

#include <typeinfo>

namespace vek {

namespace {

enum MultiAspectField {
    MULTI_ASPECT_FIELD_VARIABLE_DESCRIPTORS,
    MULTI_ASPECT_FIELD_ASPECTS,
    MULTI_ASPECT_FIELD_SELECTED_FEATURE,
    MULTI_ASPECT_FIELD_SELECTED_STATE,
    MULTI_ASPECT_FIELD_SELECTED_ACTION,
};

const String& multiAspectField(MultiAspectField p_field)
{
    static const String s_names[] = {String("variableDescriptors"), String("aspects"),
                                     String("selectedAspectFeature"), String("selectedAspectState"),
                                     String("selectedAspectAction")};
    return s_names[p_field];
}

const String& multiAspectNormalKey()
{
    static const String s_key("Normal");
    return s_key;
}

IElementAspect* elementAspectOf(IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(VEK_ELEMENT_ASPECT_CLASS_GUID)) {
        return nullptr;
    }
    return dynamic_cast<IElementAspect*>(p_object);
}

String aspectKeyOf(IElementAspect* p_aspect)
{
    return vek_getAspectKey(p_aspect->getAction(), p_aspect->getState(), p_aspect->getFeature());
}

bool_t isSelectorStep(const VariablePath::Step& p_step, const char* p_member)
{
    return p_step.m_name == p_member && !p_step.m_arguments.isEmpty();
}

// Empties the shared map, then gives up the descriptors and the element's
// reference on it: aspects that keep the map find it empty.
void releaseDescriptorMap(VariableDescriptorMap*& p_map)
{
    Array<VariableDescriptor*> descriptors;
    for (VariableDescriptorMap::iterator it = p_map->begin(); it != p_map->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        descriptors.pushBack(it->m_second);
    }
    p_map->clear();
    for (size_t index = 0; index < descriptors.getSize(); ++index) {
        descriptors.m_data[index]->release();
    }
    p_map->release();
    p_map = nullptr;
}

}  // namespace

String vek_getAspectKey(const String& p_action, const String& p_state, const String& p_feature)
{
    String key(p_action);
    key += "|";
    key += p_state;
    key += "|";
    key += p_feature;
    return key;
}

// The stamp of the selected layers.

namespace {

Allocator* sequentialBlockAllocator()
{
    static Allocator s_allocator = {vek_allocateSequentialBlock, vek_reallocateMemoryOrAbort, vek_freeMemory};
    return &s_allocator;
}

// Moves the entries of a direct binding, when it is recorded, into a block
// carved after the one moved before it, so that a walk over the elements in
// the order they were bound reads the entries as one run. The block is a
// framework block: the array keeps the framework allocator, its mode,
// policy, size, capacity and every slot, past the size too. Other arrays,
// and carved ones, stay.
void carveEntries(Array<ObjectGUIDReference>& p_layers)
{
    if (p_layers.m_data == nullptr || p_layers.m_allocator != vek_getDefaultAllocator() ||
        p_layers.getStorageMode() != ARRAY_STORAGE_FITTED || p_layers.getGrowthPolicy() != ARRAY_GROWTH_POWER_OF_TWO ||
        vek_isSequentialBlock(p_layers.m_data)) {
        return;
    }
    Array<ObjectGUIDReference> carved;
    carved.setAllocator(sequentialBlockAllocator());
    if (!carved.resize(p_layers.m_size) || carved.m_capacity != p_layers.m_capacity) {
        return;
    }
    for (size_t index = 0; index < p_layers.m_capacity; ++index) {
        ObjectGUIDReference& from = p_layers.m_data[index];
        ObjectGUIDReference& to = carved.m_data[index];
        // The reference on the object moves with it.
        to.m_object = from.m_object;
        to.m_guid = from.m_guid;
        to.m_guidSet = from.m_guidSet;
        from.m_object = nullptr;
    }
    p_layers.swap(carved);
    p_layers.setAllocator(vek_getDefaultAllocator());
}

}  // namespace

Array<ObjectGUIDReference>* SelectedLayersStamp::directLayers(Array<ObjectGUIDReference>& p_layers,
                                                              bool_t p_direct) const
{
    // Another aspect class may hand out another array each time.
    return p_direct && m_aspect != nullptr && typeid(*m_aspect) == typeid(ElementAspect) ? &p_layers : nullptr;
}

void SelectedLayersStamp::record(IElementAspect* p_aspect, IListOfObjects* p_nodes,
                                 Array<ObjectGUIDReference>& p_layers, bool_t p_direct)
{
    m_epoch = vek_getObjectStructureEpoch();
    if (p_nodes != m_nodes) {
        if (m_nodes != nullptr) {
            m_nodes->getReserved()->removeChangeSignal(&m_signal);
            m_nodes->release();
            m_nodes = nullptr;
        }
        if (p_nodes != nullptr) {
            p_nodes->addRef();
            p_nodes->getReserved()->addChangeSignal(&m_signal);
            m_nodes = p_nodes;
        }
    }
    m_signal.m_changeCount = 0;
    m_aspect = p_aspect;
    m_directLayers = directLayers(p_layers, p_direct);
    if (m_directLayers != nullptr) {
        carveEntries(p_layers);
    }
    m_layersData = p_layers.m_data;
    m_count = p_layers.getSize();
    if (m_count > kInlineEntries) {
        m_entries.resize(m_count);
    }
    Entry* entries = entriesFor(m_count);
    for (size_t index = 0; index < m_count; ++index) {
        entries[index].m_object = p_layers.m_data[index].m_object;
        entries[index].m_guid = p_layers.m_data[index].m_guid;
    }
    m_valid = 1;
}

void SelectedLayersStamp::restamp(Array<ObjectGUIDReference>& p_layers, bool_t p_direct)
{
    m_epoch = vek_getObjectStructureEpoch();
    m_layersData = p_layers.m_data;
    m_directLayers = directLayers(p_layers, p_direct);
}

void SelectedLayersStamp::release()
{
    m_valid = 0;
    m_aspect = nullptr;
    m_directLayers = nullptr;
    m_layersData = nullptr;
    if (m_nodes != nullptr) {
        m_nodes->getReserved()->removeChangeSignal(&m_signal);
        m_nodes->release();
        m_nodes = nullptr;
    }
    m_count = 0;
    m_entries.clear();
}

// The core.

template <class M>
MultiAspectElementCore<M>::MultiAspectElementCore()
    : m_variableDescriptors(nullptr),
      m_aspects(nullptr),
      m_currentAspect(nullptr),
      m_layerBindingCaches(nullptr)
{
}

template <class M>
void MultiAspectElementCore<M>::init()
{
    m_variableDescriptors = nullptr;
    m_aspects = nullptr;
    m_selectedAspectFeature = multiAspectNormalKey();
    m_selectedAspectState = multiAspectNormalKey();
    m_selectedAspectAction = multiAspectNormalKey();
    m_currentAspect = nullptr;
    m_layerBindingCaches = nullptr;
}

template <class M>
void MultiAspectElementCore<M>::release()
{
    deleteLayerBindingCaches();
    m_selectedLayers.release();
    if (m_variableDescriptors != nullptr) {
        releaseDescriptorMap(m_variableDescriptors);
    }
    if (m_aspects != nullptr) {
        IHashMapOfObjects<String>* aspects = m_aspects;
        m_aspects = nullptr;
        m_currentAspect = nullptr;
        aspects->release();
    }
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
}

template <class M>
void MultiAspectElementCore<M>::deleteLayerBindingCaches()
{
    if (m_layerBindingCaches == nullptr) {
        return;
    }
    vek_dropLayerBindingCaches(m_layerBindingCaches);
    delete m_layerBindingCaches;
    m_layerBindingCaches = nullptr;
}

template <class M>
void MultiAspectElementCore<M>::emptyLayerBindingCaches()
{
    if (m_layerBindingCaches != nullptr) {
        vek_dropLayerBindingCaches(m_layerBindingCaches);
    }
}

// Descriptors.

template <class M>
const VariableDescriptorMap& MultiAspectElementCore<M>::getVariableDescriptors() const
{
    static const VariableDescriptorMap s_empty;
    return m_variableDescriptors != nullptr ? *m_variableDescriptors : s_empty;
}

// The first descriptor makes the map, which the aspects pushed before get.
template <class M>
bool_t MultiAspectElementCore<M>::addVariableDescriptor(VariableDescriptor* p_descriptor)
{
    if (p_descriptor == nullptr) {
        return 0;
    }
    const bool_t made = m_variableDescriptors == nullptr;
    if (made) {
        m_variableDescriptors = new VariableDescriptorMap();
    }
    if (!m_variableDescriptors->insert(p_descriptor->getName(), p_descriptor)) {
        return 0;
    }
    p_descriptor->addRef();
    if (made) {
        handDescriptorsToAspects();
    }
    return 1;
}

template <class M>
void MultiAspectElementCore<M>::handDescriptorsToAspects()
{
    if (m_aspects == nullptr) {
        return;
    }
    for (IHashMapOfObjects<String>::iterator it = m_aspects->begin(); it != m_aspects->end(); ++it) {
        IElementAspect* aspect = elementAspectOf(it->m_second);
        if (aspect != nullptr) {
            aspect->setVariableDescriptors(m_variableDescriptors);
        }
    }
}

template <class M>
bool_t MultiAspectElementCore<M>::removeVariableDescriptor(const String& p_name)
{
    if (m_variableDescriptors == nullptr) {
        return 0;
    }
    VariableDescriptorMap::iterator it = m_variableDescriptors->find(p_name);
    if (it == m_variableDescriptors->end()) {
        return 0;
    }
    VariableDescriptor* descriptor = it->m_second;
    m_variableDescriptors->remove(it);
    if (descriptor != nullptr) {
        descriptor->release();
    }
    if (m_variableDescriptors->isEmpty()) {
        releaseDescriptorMap(m_variableDescriptors);
    }
    return 1;
}

template <class M>
void MultiAspectElementCore<M>::clearAllVariableDescriptors()
{
    if (m_variableDescriptors != nullptr) {
        releaseDescriptorMap(m_variableDescriptors);
    }
}

// Aspects.

template <class M>
IElementAspect* MultiAspectElementCore<M>::findAspect(const String& p_key) const
{
    if (m_aspects == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<String>::iterator it = m_aspects->find(p_key);
    return it != m_aspects->end() ? elementAspectOf(it->m_second) : nullptr;
}

// The aspect gets the descriptors even when its key is taken.
template <class M>
bool_t MultiAspectElementCore<M>::pushBackAspect(IElementAspect* p_aspect)
{
    if (p_aspect == nullptr) {
        return 0;
    }
    if (m_aspects == nullptr) {
        m_aspects = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_aspects != NULL);
    }
    deleteLayerBindingCaches();
    m_selectedLayers.invalidate();
    p_aspect->setVariableDescriptors(m_variableDescriptors);
    const bool_t stored = m_aspects->pushBack(aspectKeyOf(p_aspect), p_aspect, nullptr);
    if (m_currentAspect != nullptr) {
        m_currentAspect = findAspect(vek_getAspectKey(m_selectedAspectAction, m_selectedAspectState,
                                                      m_selectedAspectFeature));
    }
    return stored;
}

template <class M>
bool_t MultiAspectElementCore<M>::removeAspect(IElementAspect* p_aspect)
{
    if (m_aspects == nullptr || p_aspect == nullptr) {
        return 0;
    }
    const IObject* object = p_aspect;
    for (IHashMapOfObjects<String>::iterator it = m_aspects->begin(); it != m_aspects->end(); ++it) {
        if (it->m_second != object) {
            continue;
        }
        if (m_currentAspect == p_aspect) {
            m_currentAspect = nullptr;
        }
        deleteLayerBindingCaches();
        m_selectedLayers.invalidate();
        return m_aspects->remove(it);
    }
    return 0;
}

template <class M>
void MultiAspectElementCore<M>::releaseAspects()
{
    m_currentAspect = nullptr;
    deleteLayerBindingCaches();
    m_selectedLayers.invalidate();
    if (m_aspects != nullptr) {
        IHashMapOfObjects<String>* aspects = m_aspects;
        m_aspects = nullptr;
        aspects->release();
    }
}

template <class M>
IHashMapOfObjects<String>* MultiAspectElementCore<M>::getAspects(bool_t p_addRef) const
{
    if (p_addRef && m_aspects != nullptr) {
        m_aspects->addRef();
    }
    return m_aspects;
}

// Selection.

template <class M>
String& MultiAspectElementCore<M>::selectedMember(MultiAspectSelectionEnum p_which)
{
    switch (p_which) {
    case VEK_MULTI_ASPECT_SELECTION_FEATURE:
        return m_selectedAspectFeature;
    case VEK_MULTI_ASPECT_SELECTION_STATE:
        return m_selectedAspectState;
    default:
        return m_selectedAspectAction;
    }
}

template <class M>
const String& MultiAspectElementCore<M>::getSelected(MultiAspectSelectionEnum p_which) const
{
    return const_cast<MultiAspectElementCore*>(this)->selectedMember(p_which);
}

// The two other keys are repaired to "Normal" when empty, even when no
// aspect has the new key.
template <class M>
bool_t MultiAspectElementCore<M>::select(M* p_top, MultiAspectSelectionEnum p_which, const String& p_name)
{
    if (m_aspects == nullptr) {
        return 0;
    }
    String* keys[] = {&m_selectedAspectFeature, &m_selectedAspectState, &m_selectedAspectAction};
    for (uint32_t index = 0; index < 3; ++index) {
        if (index != static_cast<uint32_t>(p_which) && keys[index]->isEmpty()) {
            *keys[index] = multiAspectNormalKey();
        }
    }
    const String& feature = p_which == VEK_MULTI_ASPECT_SELECTION_FEATURE ? p_name : m_selectedAspectFeature;
    const String& state = p_which == VEK_MULTI_ASPECT_SELECTION_STATE ? p_name : m_selectedAspectState;
    const String& action = p_which == VEK_MULTI_ASPECT_SELECTION_ACTION ? p_name : m_selectedAspectAction;
    IElementAspect* aspect = findAspect(vek_getAspectKey(action, state, feature));
    if (aspect == nullptr) {
        return 0;
    }
    selectedMember(p_which) = p_name;
    IElementAspect* previous = m_currentAspect;
    m_currentAspect = aspect;
    if (aspect != previous) {
        m_selectedLayers.invalidateDirect();
        applyCurrentAspectVariables(p_top);
    }
    return 1;
}

// Each entry binds to the first direct child, in list order, that carries
// its GUID and is an element. A binding that held last time is checked
// against its stamp alone.
template <class M>
Array<ObjectGUIDReference>* MultiAspectElementCore<M>::bindSelectedLayers(M* p_top, bool_t p_direct)
{
    IElementAspect* aspect = p_top->getSelectedAspect();
    if (aspect == nullptr) {
        return nullptr;
    }
    Array<ObjectGUIDReference>& layers = aspect->getMutableElementLayers();
    IListOfObjects* nodes = p_top->getNodes();
    if (m_selectedLayers.matches(aspect, nodes, layers)) {
        m_selectedLayers.restamp(layers, p_direct);
        return &layers;
    }
    for (size_t index = 0; index < layers.getSize(); ++index) {
        ObjectGUIDReference& layer = layers.m_data[index];
        const GUID_t guid = layer.getGUID();
        IObject* child = nullptr;
        if (guid != GUID_t{} && nodes != nullptr) {
            for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
                if (*it != nullptr && (*it)->getGUID() == guid) {
                    child = *it;
                    break;
                }
            }
        }
        if (child == nullptr || !child->findClassGUID(VEK_ELEMENT_CLASS_GUID)) {
            layer.setObject(nullptr, guid);
            emptyLayerBindingCaches();
            m_selectedLayers.invalidate();
            return nullptr;
        }
        if (layer.getObject() != child) {
            layer.setObject(child, guid);
        }
    }
    m_selectedLayers.record(aspect, nodes, layers, p_direct);
    return &layers;
}

template <class M>
void MultiAspectElementCore<M>::applyCurrentAspectVariables(M* p_top)
{
    Array<ObjectGUIDReference>* layers = p_top->getSelectedElementLayers();
    if (layers == nullptr || m_currentAspect == nullptr) {
        return;
    }
    LayerBindingCache* cache = vek_obtainLayerBindingCache(m_layerBindingCaches, m_currentAspect, layers);
    AspectVariableMap* variables = m_currentAspect->getAspectVariables(0);
    if (variables == nullptr) {
        return;
    }
    for (AspectVariableMap::iterator it = variables->begin(); it != variables->end(); ++it) {
        AspectVariable* variable = it->m_second;
        if (variable == nullptr || variable->getVariableDescriptor() == nullptr || variable->getValue() == nullptr) {
            continue;
        }
        vek_setVariableValueInLayers(layers, variable->getVariableDescriptor(), variable->getValue(), cache);
    }
}

// Paths.

template <class M>
VariableReference* MultiAspectElementCore<M>::getVariableReferenceAtStep(M* p_top, const VariablePath& p_path,
                                                                         uint32_t p_stepIndex, bool_t& p_base)
{
    p_base = 0;
    const VariablePath::Step& step = p_path.getSteps().m_data[p_stepIndex];
    if (m_aspects != nullptr && isSelectorStep(step, "aspects")) {
        for (IHashMapOfObjects<String>::iterator it = m_aspects->begin(); it != m_aspects->end(); ++it) {
            IElementAspect* aspect = elementAspectOf(it->m_second);
            if (aspect == nullptr || !it->m_first.matchWildcard(step.m_arguments)) {
                continue;
            }
            VariableReference* reference = aspect->getVariableReference(step.m_nextPath);
            if (reference != nullptr) {
                return reference;
            }
            const VariableDescriptorMap& descriptors = p_top->getVariableDescriptors();
            VariableDescriptorMap::const_iterator found = descriptors.find(step.m_nextPath);
            if (found == descriptors.end()) {
                continue;
            }
            Array<ObjectGUIDReference>* layers = p_top->getSelectedElementLayers();
            LayerBindingCache* cache =
                vek_obtainLayerBindingCache(m_layerBindingCaches, p_top->getSelectedAspect(), layers);
            reference = vek_getVariableReferenceInLayers(layers, found->m_second, cache);
            if (reference != nullptr) {
                return reference;
            }
        }
        return p_top->getVariableReferenceByPath(step.m_path);
    }
    if (isSelectorStep(step, "nodes")) {
        IListOfObjects* list = vek_collectLayerElements(p_top->getSelectedElementLayers(), step, 0);
        VariableReference* reference = nullptr;
        for (IListOfObjects::iterator it = list->begin(); it != list->end() && reference == nullptr; ++it) {
            IObject* object = *it;
            if (object == nullptr || !object->findClassGUID(VEK_ELEMENT_CLASS_GUID)) {
                continue;
            }
            IElement* element = dynamic_cast<IElement*>(object);
            if (element != nullptr) {
                reference = element->getVariableReferenceByVariablePath(p_path, p_stepIndex + 1);
            }
        }
        list->release();
        if (reference != nullptr) {
            return reference;
        }
    }
    p_base = 1;
    return nullptr;
}

// Every matching aspect stores a clone of the value; the current one also
// pushes the caller's value into its layers.
template <class M>
bool_t MultiAspectElementCore<M>::setVariableValueAtStep(M* p_top, const VariablePath& p_path, uint32_t p_stepIndex,
                                                         VariableValue* p_value, bool_t& p_base)
{
    p_base = 0;
    const VariablePath::Step& step = p_path.getSteps().m_data[p_stepIndex];
    if (m_aspects == nullptr || !isSelectorStep(step, "aspects")) {
        p_base = 1;
        return 0;
    }
    bool_t result = 0;
    for (IHashMapOfObjects<String>::iterator it = m_aspects->begin(); it != m_aspects->end(); ++it) {
        IElementAspect* aspect = elementAspectOf(it->m_second);
        if (aspect == nullptr || !it->m_first.matchWildcard(step.m_arguments)) {
            continue;
        }
        aspect->setAspectVariableValue(step.m_nextPath, p_value->clone());
        if (aspect == p_top->getSelectedAspect()) {
            const VariableDescriptorMap& descriptors = p_top->getVariableDescriptors();
            VariableDescriptorMap::const_iterator found = descriptors.find(step.m_nextPath);
            if (found != descriptors.end()) {
                Array<ObjectGUIDReference>* layers = p_top->getSelectedElementLayers();
                LayerBindingCache* cache = vek_obtainLayerBindingCache(m_layerBindingCaches, aspect, layers);
                vek_setVariableValueInLayers(layers, found->m_second, p_value, cache);
            }
        }
        result = 1;
    }
    return result;
}

// Copies and the stored form.

// Descriptors are cloned, aspects cloned and bound to the clones; the
// selection stays at "Normal" with no current aspect.
template <class M>
void MultiAspectElementCore<M>::copyFrom(const MultiAspectElementCore& p_src)
{
    if (p_src.m_variableDescriptors != nullptr) {
        m_variableDescriptors = new VariableDescriptorMap();
        for (VariableDescriptorMap::iterator it = p_src.m_variableDescriptors->begin();
             it != p_src.m_variableDescriptors->end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            VariableDescriptor* copy = it->m_second->clone();
            if (!m_variableDescriptors->insert(it->m_first, copy)) {
                copy->release();
            }
        }
    }
    if (p_src.m_aspects == nullptr) {
        return;
    }
    m_aspects = vek_createObject<IHashMapOfObjects<String>>();
    VEK_ASSERT(m_aspects != NULL);
    for (IHashMapOfObjects<String>::iterator it = p_src.m_aspects->begin(); it != p_src.m_aspects->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        IElementAspect* clone = elementAspectOf(it->m_second->clone());
        VEK_ASSERT(clone != NULL);
        clone->setVariableDescriptors(m_variableDescriptors);
        m_aspects->pushBack(it->m_first, clone, nullptr);
        clone->release();
    }
}

template <class M>
bool_t MultiAspectElementCore<M>::read(IDeserializer* p_deserializer)
{
    static const String s_listClass("ListOfObjects");
    bool_t exists = 0;
    Array<VariableDescriptor*> descriptors;
    if (!vek_readRecordPointers(p_deserializer, multiAspectField(MULTI_ASPECT_FIELD_VARIABLE_DESCRIPTORS), exists,
                                descriptors)) {
        return 0;
    }
    if (descriptors.getSize() > 0) {
        m_variableDescriptors = new VariableDescriptorMap();
        for (size_t index = 0; index < descriptors.getSize(); ++index) {
            VariableDescriptor* descriptor = descriptors.m_data[index];
            if (descriptor != nullptr && !m_variableDescriptors->insert(descriptor->getName(), descriptor)) {
                descriptor->release();
            }
        }
    }
    IListOfObjects* list = nullptr;
    if (!p_deserializer->readSingleObject<IListOfObjects>(multiAspectField(MULTI_ASPECT_FIELD_ASPECTS), exists, &list,
                                                          s_listClass)) {
        if (list != nullptr) {
            list->release();
        }
        return 0;
    }
    if (list != nullptr) {
        m_aspects = vek_createObject<IHashMapOfObjects<String>>();
        VEK_ASSERT(m_aspects != NULL);
        for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
            IElementAspect* aspect = elementAspectOf(*it);
            if (aspect == nullptr) {
                continue;
            }
            aspect->setVariableDescriptors(m_variableDescriptors);
            m_aspects->pushBack(aspectKeyOf(aspect), aspect, nullptr);
        }
        list->release();
    }
    for (uint32_t index = 0; index < 3; ++index) {
        const MultiAspectField field = static_cast<MultiAspectField>(MULTI_ASPECT_FIELD_SELECTED_FEATURE + index);
        if (!p_deserializer->readSingleStringVariable(multiAspectField(field), exists,
                                                      selectedMember(static_cast<MultiAspectSelectionEnum>(index)),
                                                      nullptr)) {
            return 0;
        }
    }
    m_currentAspect =
        findAspect(vek_getAspectKey(m_selectedAspectAction, m_selectedAspectState, m_selectedAspectFeature));
    m_selectedLayers.invalidateDirect();
    if (m_currentAspect == nullptr) {
        m_selectedAspectFeature.clear();
        m_selectedAspectState.clear();
        m_selectedAspectAction.clear();
    }
    return 1;
}

// None of the five fields is written in the attribute pass of the text
// encodings.
template <class M>
bool_t MultiAspectElementCore<M>::write(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers)
{
    if (!p_header && p_firstPass) {
        return 1;
    }
    Array<VariableDescriptor*> descriptors;
    if (m_variableDescriptors != nullptr) {
        for (VariableDescriptorMap::iterator it = m_variableDescriptors->begin(); it != m_variableDescriptors->end();
             ++it) {
            VEK_ASSERT(it->m_second != NULL);
            descriptors.pushBack(it->m_second);
        }
    }
    const String& descriptorsField = multiAspectField(MULTI_ASPECT_FIELD_VARIABLE_DESCRIPTORS);
    const uint32_t count = static_cast<uint32_t>(descriptors.getSize());
    if (p_header ? !vek_writeHeaderRecordPointers(p_serializer, descriptorsField, count, descriptors.getData(),
                                                  p_hasObjectMembers)
                 : !vek_writeRecordPointers(p_serializer, descriptorsField, count, descriptors.getData())) {
        return 0;
    }
    IListOfObjects* list = nullptr;
    if (m_aspects != nullptr) {
        IListOfObjects* tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
        list = tempList;
        for (IHashMapOfObjects<String>::iterator it = m_aspects->begin(); it != m_aspects->end(); ++it) {
            list->pushBack(it->m_second);
        }
    }
    const String& aspectsField = multiAspectField(MULTI_ASPECT_FIELD_ASPECTS);
    bool_t written = 0;
    if (p_header) {
        p_hasObjectMembers = 1;
        written = p_serializer->writeHeaderSingleObject<IListOfObjects>(aspectsField, list, p_hasObjectMembers);
    } else {
        written = p_serializer->writeSingleObject<IListOfObjects>(aspectsField, list);
    }
    if (list != nullptr) {
        list->release();
    }
    if (!written) {
        return 0;
    }
    for (uint32_t index = 0; index < 3; ++index) {
        const String& field = multiAspectField(static_cast<MultiAspectField>(MULTI_ASPECT_FIELD_SELECTED_FEATURE + index));
        const String& value = getSelected(static_cast<MultiAspectSelectionEnum>(index));
        if (p_header ? !p_serializer->writeHeaderSingleStringVariable(field, value, p_hasObjectMembers)
                     : !p_serializer->writeSingleStringVariable(field, value, 0, nullptr)) {
            return 0;
        }
    }
    return 1;
}

template <class M>
void MultiAspectElementCore<M>::replaceGUIDs(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    m_selectedLayers.invalidate();
    if (m_aspects == nullptr) {
        return;
    }
    for (IHashMapOfObjects<String>::iterator it = m_aspects->begin(); it != m_aspects->end(); ++it) {
        if (it->m_second != nullptr && it->m_second->findClassGUID(VEK_ELEMENT_ASPECT_CLASS_GUID)) {
            it->m_second->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

template class MultiAspectElementCore<IMultiAspectElement2D<float>>;
template class MultiAspectElementCore<IMultiAspectElement2D<double>>;
template class MultiAspectElementCore<IMultiAspectElement3D<float>>;
template class MultiAspectElementCore<IMultiAspectElement3D<double>>;

}  // namespace vek
