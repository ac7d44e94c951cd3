#include "vek_project/aspects/vek_layer_binding_cache.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

namespace {

// A bound of a step's range: -2 (no bound) reads as 0xFFFFFFFE.
uint32_t layerStepBound(int32_t p_bound)
{
    return static_cast<uint32_t>(p_bound);
}

bool_t layerIndexInRange(uint32_t p_index, const VariablePath::Step& p_step)
{
    const uint32_t minimum = layerStepBound(p_step.m_firstIndex);
    const uint32_t maximum = layerStepBound(p_step.m_lastIndex);
    return (minimum == 0xFFFFFFFEu || minimum <= p_index) && (maximum == 0xFFFFFFFEu || maximum >= p_index);
}

// The element of p_object or null; without the cast when p_object is
// p_expected's object (the node that the check compares it with).
IElement* layerElementOf(IObject* p_object, IElement* p_expected = nullptr)
{
    if (p_object == nullptr || !p_object->findClassGUID(VEK_ELEMENT_CLASS_GUID)) {
        return nullptr;
    }
    if (p_expected != nullptr && static_cast<IObject*>(p_expected) == p_object) {
        return p_expected;
    }
    return dynamic_cast<IElement*>(p_object);
}

// The classes whose children, names and indices the nodes can stand for:
// the plain elements and the 2D kinds that search and set members as they
// do.
bool_t isCacheableLayerClass(const GUID_t& p_classGUID)
{
    static const GUID_t* const s_classes[] = {
        &VEK_ELEMENT_CLASS_GUID,           &VEK_ELEMENT_2D_CLASS_GUID,          &VEK_ELEMENT_3D_CLASS_GUID,
        &VEK_RECT_ELEMENT_2D_CLASS_GUID,   &VEK_ITEM_ELEMENT_2D_CLASS_GUID,     &VEK_CLIENT_AREA_ELEMENT_2D_CLASS_GUID,
        &VEK_FRAMED_RECT_ELEMENT_2D_CLASS_GUID, &VEK_TEXT_ELEMENT_2D_CLASS_GUID,
    };
    for (const GUID_t* guid : s_classes) {
        if (*guid == p_classGUID) {
            return 1;
        }
    }
    return 0;
}

bool_t isNodesStep(const VariablePath::Step& p_step)
{
    static const String s_nodes("nodes");
    return p_step.m_name == s_nodes && !p_step.m_firstArgument.isEmpty();
}

// A value along the path that may rename, renumber or reshape the trees.
bool_t isStructuralPath(const Array<VariablePath::Step>& p_steps)
{
    static const String s_nodes("nodes");
    static const String s_aspects("aspects");
    static const String s_last[] = {String("name"), String("index"), String("clientArea"), String("clientPage")};
    if (p_steps.getSize() > 1 && (p_steps.m_data[1].m_name == s_nodes || p_steps.m_data[1].m_name == s_aspects)) {
        return 1;
    }
    const String& last = p_steps.m_data[p_steps.getSize() - 1].m_path;
    for (const String& name : s_last) {
        if (last == name) {
            return 1;
        }
    }
    return 0;
}

// Calls p_visit with each element p_step selects in the layers, the cache
// serving when it can; p_visit answers false to stop. p_structural is run
// on a serving cache first.
template <typename Visit, typename Structural>
void visitSelectedLayerElements(const Array<ObjectGUIDReference>* p_layers, const VariablePath::Step& p_step,
                                LayerBindingCache* p_cache, Structural p_structural, Visit p_visit)
{
    const Array<IElement*>* selected = p_cache != nullptr ? p_cache->selectElements(p_layers, p_step) : nullptr;
    if (selected != nullptr) {
        p_structural(p_cache);
        for (size_t index = 0; index < selected->getSize(); ++index) {
            if (!p_visit(selected->m_data[index])) {
                return;
            }
        }
        return;
    }
    IListOfObjects* list = vek_collectLayerElements(p_layers, p_step, 1);
    for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
        IElement* element = layerElementOf(*it);
        if (element != nullptr && !p_visit(element)) {
            break;
        }
    }
    list->release();
}

}  // namespace

LayerBindingCache::LayerBindingCache() : m_valid(0), m_cacheable(1), m_nodes(), m_selections()
{
}

LayerBindingCache::~LayerBindingCache()
{
    clearSelections();
    clearNodes();
}

IElement* LayerBindingCache::getLayerElement(const ObjectGUIDReference& p_layer)
{
    return layerElementOf(p_layer.getObject());
}

// Check phase: allocates nothing and leaves everything when the trees match.
bool_t LayerBindingCache::matchesLayers(const Array<ObjectGUIDReference>& p_layers) const
{
    size_t counter = 0;
    for (size_t index = 0; index < p_layers.getSize(); ++index) {
        IElement* element = layerElementOf(p_layers.m_data[index].getObject(), expectedElement(counter));
        if (element == nullptr || counter >= m_nodes.getSize()) {
            return 0;
        }
        const Node& node = m_nodes.m_data[counter++];
        if (node.m_element != element || node.m_parent != nullptr || node.m_name != element->getName() ||
            node.m_index != element->getIndex() || node.m_clientPage != element->isClientPage()) {
            return 0;
        }
        IListOfObjects* children = node.m_clientPage ? nullptr : element->getNodes();
        if (children == nullptr) {
            continue;
        }
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            IElement* child = layerElementOf(*it, expectedElement(counter));
            if (child == nullptr || !matchesSubtree(child, element, counter)) {
                return 0;
            }
        }
    }
    return counter == m_nodes.getSize();
}

IElement* LayerBindingCache::expectedElement(size_t p_counter) const
{
    return p_counter < m_nodes.getSize() ? m_nodes.m_data[p_counter].m_element : nullptr;
}

bool_t LayerBindingCache::matchesSubtree(IElement* p_element, IElement* p_parent, size_t& p_counter) const
{
    if (p_counter >= m_nodes.getSize()) {
        return 0;
    }
    const Node& node = m_nodes.m_data[p_counter++];
    if (node.m_element != p_element || node.m_parent != p_parent || node.m_name != p_element->getName() ||
        node.m_index != p_element->getIndex() || node.m_clientPage != p_element->isClientPage()) {
        return 0;
    }
    IListOfObjects* children = node.m_clientPage ? nullptr : p_element->getNodes();
    if (children == nullptr) {
        return 1;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        IElement* child = layerElementOf(*it, expectedElement(p_counter));
        if (child == nullptr || !matchesSubtree(child, p_element, p_counter)) {
            return 0;
        }
    }
    return 1;
}

void LayerBindingCache::refresh(const Array<ObjectGUIDReference>* p_layers)
{
    if (p_layers == nullptr ? m_nodes.getSize() == 0 : matchesLayers(*p_layers)) {
        m_valid = 1;
        return;
    }
    clearSelections();
    clearNodes();
    m_valid = 0;
    m_cacheable = 1;
    if (p_layers != nullptr) {
        for (size_t index = 0; index < p_layers->getSize(); ++index) {
            IElement* element = getLayerElement(p_layers->m_data[index]);
            if (element == nullptr) {
                m_cacheable = 0;
                continue;
            }
            addNode(element, nullptr);
        }
    }
    m_valid = 1;
}

void LayerBindingCache::addNode(IElement* p_element, IElement* p_parent)
{
    p_element->addRef();
    Node node;
    node.m_element = p_element;
    node.m_parent = p_parent;
    node.m_name = p_element->getName();
    node.m_index = p_element->getIndex();
    node.m_clientPage = p_element->isClientPage();
    m_nodes.pushBack(node);
    if (!isCacheableLayerClass(p_element->getClassGUID())) {
        m_cacheable = 0;
    }
    if (node.m_clientPage) {
        return;
    }
    IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        IElement* child = layerElementOf(*it);
        if (child == nullptr) {
            m_cacheable = 0;
            continue;
        }
        addNode(child, p_element);
    }
}

void LayerBindingCache::clearNodes()
{
    for (size_t index = 0; index < m_nodes.getSize(); ++index) {
        m_nodes.m_data[index].m_element->release();
    }
    m_nodes.clear();
}

void LayerBindingCache::clearSelections()
{
    for (HashMap<String, Array<IElement*>*>::iterator it = m_selections.begin(); it != m_selections.end(); ++it) {
        delete it->m_second;
    }
    m_selections.clear();
}

const Array<IElement*>* LayerBindingCache::selectElements(const Array<ObjectGUIDReference>* p_layers,
                                                          const VariablePath::Step& p_step)
{
    if (!m_valid) {
        refresh(p_layers);
    }
    if (!m_cacheable) {
        return nullptr;
    }
    HashMap<String, Array<IElement*>*>::iterator found = m_selections.find(p_step.m_arguments);
    if (found != m_selections.end()) {
        return found->m_second;
    }
    if (m_selections.getSize() > 63) {
        clearSelections();
    }
    Array<IElement*>* selection = new Array<IElement*>();
    for (size_t index = 0; index < m_nodes.getSize(); ++index) {
        const Node& node = m_nodes.m_data[index];
        if (node.m_name.matchWildcard(p_step.m_firstArgument) && layerIndexInRange(node.m_index, p_step)) {
            selection->pushBack(node.m_element);
        }
    }
    m_selections.insert(p_step.m_arguments, selection);
    return selection;
}

LayerBindingCache* vek_obtainLayerBindingCache(LayerBindingCacheMap*& p_caches, const IElementAspect* p_aspect,
                                               const Array<ObjectGUIDReference>* p_layers)
{
    if (p_aspect == nullptr || p_layers == nullptr) {
        return nullptr;
    }
    if (p_caches == nullptr) {
        p_caches = new LayerBindingCacheMap();
    }
    const unsigned long key = reinterpret_cast<unsigned long>(p_aspect);
    if (!p_caches->isEmpty()) {
        LayerBindingCacheMap::iterator found = p_caches->find(key);
        if (found != p_caches->end()) {
            found->m_second->refresh(p_layers);
            return found->m_second;
        }
    }
    LayerBindingCache* cache = new LayerBindingCache();
    p_caches->insert(key, cache);
    cache->refresh(p_layers);
    return cache;
}

IListOfObjects* vek_collectLayerElements(const Array<ObjectGUIDReference>* p_layers, const VariablePath::Step& p_step,
                                         bool_t p_includeLayers)
{
    IListOfObjects* list = vek_createObject<IListOfObjects>();
    VEK_ASSERT(list != NULL);
    if (p_layers == nullptr) {
        return list;
    }
    const uint32_t minimum = layerStepBound(p_step.m_firstIndex);
    const uint32_t maximum = layerStepBound(p_step.m_lastIndex);
    for (size_t index = 0; index < p_layers->getSize(); ++index) {
        IElement* element = LayerBindingCache::getLayerElement(p_layers->m_data[index]);
        if (element == nullptr) {
            continue;
        }
        if (p_includeLayers) {
            if (element->getName().matchWildcard(p_step.m_firstArgument) &&
                layerIndexInRange(element->getIndex(), p_step)) {
                list->pushBack(element);
            }
            if (element->isClientPage()) {
                continue;
            }
        }
        element->findElementsByNameAndIndexRange(p_step.m_firstArgument, minimum, maximum, 1, list);
    }
    return list;
}

void vek_setVariableValueInLayers(const Array<ObjectGUIDReference>* p_layers, const VariableDescriptor* p_descriptor,
                                  VariableValue* p_value, LayerBindingCache* p_cache)
{
    if (p_descriptor == nullptr) {
        return;
    }
    const List<VariablePath*>& paths = p_descriptor->getVariablePaths();
    for (List<VariablePath*>::const_iterator it = paths.begin(); it != paths.end(); ++it) {
        const VariablePath* path = *it;
        if (path == nullptr || path->getSteps().getSize() == 0 || !isNodesStep(path->getSteps().m_data[0])) {
            continue;
        }
        visitSelectedLayerElements(
            p_layers, path->getSteps().m_data[0], p_cache,
            [&](LayerBindingCache* p_serving) {
                if (isStructuralPath(path->getSteps())) {
                    p_serving->m_valid = 0;
                }
            },
            [&](IElement* p_element) {
                p_element->setVariableValueByVariablePath(*path, 1, p_value);
                return true;
            });
    }
}

VariableReference* vek_getVariableReferenceInLayers(const Array<ObjectGUIDReference>* p_layers,
                                                    const VariableDescriptor* p_descriptor, LayerBindingCache* p_cache)
{
    if (p_descriptor == nullptr) {
        return nullptr;
    }
    const List<VariablePath*>& paths = p_descriptor->getVariablePaths();
    for (List<VariablePath*>::const_iterator it = paths.begin(); it != paths.end(); ++it) {
        const VariablePath* path = *it;
        if (path == nullptr || path->getSteps().getSize() == 0 || !isNodesStep(path->getSteps().m_data[0])) {
            continue;
        }
        VariableReference* reference = nullptr;
        visitSelectedLayerElements(
            p_layers, path->getSteps().m_data[0], p_cache, [](LayerBindingCache*) {},
            [&](IElement* p_element) {
                reference = p_element->getVariableReferenceByVariablePath(*path, 1);
                return reference == nullptr;
            });
        if (reference != nullptr) {
            return reference;
        }
    }
    return nullptr;
}

void vek_dropLayerBindingCaches(LayerBindingCacheMap* p_caches)
{
    for (LayerBindingCacheMap::iterator it = p_caches->begin(); it != p_caches->end(); ++it) {
        delete it->m_second;
    }
    p_caches->clear();
}

}  // namespace vek
