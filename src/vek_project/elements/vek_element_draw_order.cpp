// The children's draw order: a layer per rank, the flattened order cached
// until the next change, and the child operations that keep it in step.
#include "vek_project/elements/vek_element.h"

#include <cstdint>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_object_casts.h"

namespace vek {

namespace {

typedef IHashMapOfObjects<GUID_t> ElementDrawOrderLayer;

// The object as a layer: a GUID-keyed map of objects, or null.
ElementDrawOrderLayer* vek_drawOrderLayerOf(IObject* p_layer)
{
    if (p_layer->getClassGUID() != ElementDrawOrderLayer::getClassGUIDStatic()) {
        return nullptr;
    }
    return dynamic_cast<ElementDrawOrderLayer*>(p_layer);
}

// The layer an entry of the rank map holds; a missing layer or one of
// another class ends the process under the caller's name.
ElementDrawOrderLayer* vek_checkedDrawOrderLayer(IObject* p_layer, const char* p_function)
{
    if (p_layer == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, p_function, "it1->m_second != NULL");
    }
    ElementDrawOrderLayer* layer = vek_drawOrderLayerOf(p_layer);
    if (layer == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, p_function,
                            "it1->m_second->getClassGUID() == IHashMapOfObjects<GUID_t>::getClassGUIDStatic()");
    }
    return layer;
}

Element* vek_drawOrderElementClassOf(IObject* p_object)
{
    return const_cast<Element*>(vek_classObjectOf<Element>(p_object));
}

}  // namespace

namespace element_draw_order_detail {

// The order is handed out to be walked: the first two cache lines of every
// entry (where an element's vtable pointer and its flags are) are asked for
// at once instead of one entry after the other, then the line of each
// entry's element interface (with the interfaces' vtable pointers, at the
// object's end).
void prefetchEntries(IArrayOfObjects* p_order)
{
    IObject* const* entries = p_order->getData();
    const uint64_t size = p_order->getSize();
    for (uint64_t i = 0; i < size; ++i) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(entries[i]);
        if (address != 0) {
            __builtin_prefetch(reinterpret_cast<const void*>(address));
            __builtin_prefetch(reinterpret_cast<const void*>(address + 64));
        }
    }
    thread_local ObjectCasts<IElement> s_elementCasts;
    for (uint64_t i = 0; i < size; ++i) {
        if (const IElement* element = s_elementCasts.cast(entries[i])) {
            __builtin_prefetch(element);
        }
    }
}

// Empties p_order as its destruction would: the entries are taken out
// first, then released in index order; the storage stays for the refill.
void emptyOrder(IArrayOfObjects* p_order)
{
    constexpr uint64_t kOnStack = 64;
    const uint64_t size = p_order->getSize();
    IObject* onStack[kOnStack];
    std::vector<IObject*> onHeap;
    IObject** taken = onStack;
    if (size > kOnStack) {
        onHeap.resize(size);
        taken = onHeap.data();
    }
    p_order->popBack(taken, size);
    for (uint64_t i = 0; i < size; ++i) {
        if (taken[i] != nullptr) {
            taken[i]->release();
        }
    }
}

}  // namespace element_draw_order_detail

// Walks the parent links up from the outermost object.
bool_t Element::isSelfOrAncestor(ITreeNodeListOfObjects* p_node)
{
    const IObject* node = p_node->getTopLevelInterface();
    IElement* outermost = getOutermostElement();
    if (node == outermost->getTopLevelInterface()) {
        return 1;
    }
    ITreeNodeListOfObjects* ancestor = outermost->getParent(1);
    while (ancestor != nullptr) {
        if (ancestor->getTopLevelInterface() == node) {
            ancestor->release();
            return 1;
        }
        ITreeNodeListOfObjects* next = ancestor->getParent(1);
        ancestor->release();
        ancestor = next;
    }
    return 0;
}

bool_t Element::pushChildInDrawOrder(ITreeNodeListOfObjects* p_child, bool_t p_front, const char* p_function)
{
    raiseWalkChangeSignals();
    if (p_child != nullptr && isSelfOrAncestor(p_child)) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                "Unable to add a child to element %s: the child is the element itself or one of its ancestors",
                m_name.getData());
        return 0;
    }
    if (!(p_front ? WTreeNodeListOfObjects::pushFront(p_child) : WTreeNodeListOfObjects::pushBack(p_child)) ||
        p_child == nullptr) {
        return 0;
    }
    IElement* child = getElementOfNode(p_child);
    if (child == nullptr) {
        return 1;
    }
    IElement* outermost = getOutermostElement();
    if (p_front) {
        outermost->setChildDrawOrderBack(child->getDrawOrderRank(), child->getGUID(), child);
    } else {
        outermost->setChildDrawOrderFront(child->getDrawOrderRank(), child->getGUID(), child);
    }
    return 1;
}

bool_t Element::pushFront(ITreeNodeListOfObjects* p_child)
{
    return pushChildInDrawOrder(p_child, 1, __PRETTY_FUNCTION__);
}

bool_t Element::pushBack(ITreeNodeListOfObjects* p_child)
{
    return pushChildInDrawOrder(p_child, 0, __PRETTY_FUNCTION__);
}

// A child whose entry stays in the list (it was added twice) keeps its
// place in the draw order. One that leaves the list leaves the draw order
// even when the tree node's GUID index missed it.
bool_t Element::remove(ITreeNodeListOfObjects* p_child)
{
    raiseWalkChangeSignals();
    if (p_child == nullptr) {
        return 0;
    }
    IListOfObjects* nodes = WTreeNodeListOfObjects::getNodes();
    if (nodes == nullptr || nodes->find(p_child) == nodes->end()) {
        return 0;
    }
    p_child->addRef();
    const bool_t removed = WTreeNodeListOfObjects::remove(p_child);
    nodes = WTreeNodeListOfObjects::getNodes();
    if (nodes == nullptr || nodes->find(p_child) == nodes->end()) {
        removeFromDrawOrder(p_child, __PRETTY_FUNCTION__);
        Element* child = vek_drawOrderElementClassOf(p_child);
        if (child != nullptr) {
            child->releaseSurroundingReferences();
        }
    }
    p_child->release();
    return removed;
}

void Element::clearNodes()
{
    raiseWalkChangeSignals();
    releaseChildrenSurroundingReferences();
    WTreeNodeListOfObjects::clearNodes();
    clearDrawOrder();
}

void Element::releaseChildrenSurroundingReferences()
{
    IListOfObjects* nodes = WTreeNodeListOfObjects::getNodes();
    if (nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        Element* child = vek_drawOrderElementClassOf(*it);
        if (child != nullptr) {
            child->releaseSurroundingReferences();
        }
    }
}

void Element::releaseSurroundingReferences()
{
    releaseShortcutCaches();
}

int32_t Element::getDrawOrderRank()
{
    return m_drawOrderRank;
}

void Element::setDrawOrderRank(int32_t p_rank)
{
    raiseWalkChangeSignals();
    m_drawOrderRank = p_rank;
}

// The parent with a reference, or null without one.
IElement* Element::getDrawOrderParent(const char* p_function)
{
    ITreeNodeListOfObjects* parent = getOutermostElement()->getParent(1);
    if (parent == nullptr) {
        return nullptr;
    }
    IElement* element = getElementOfNode(parent);
    if (element == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, p_function, "parent->findClassGUID(IElement::getClassGUIDStatic())");
    }
    return element;
}

void Element::setDrawOrderFront(int32_t p_rank)
{
    IElement* parent = getDrawOrderParent(__PRETTY_FUNCTION__);
    if (parent != nullptr) {
        IElement* outermost = getOutermostElement();
        parent->setChildDrawOrderFront(p_rank, outermost->getGUID(), outermost);
        parent->release();
    }
}

void Element::setDrawOrderBack(int32_t p_rank)
{
    IElement* parent = getDrawOrderParent(__PRETTY_FUNCTION__);
    if (parent != nullptr) {
        IElement* outermost = getOutermostElement();
        parent->setChildDrawOrderBack(p_rank, outermost->getGUID(), outermost);
        parent->release();
    }
}

void Element::moveDrawOrderForward()
{
    IElement* parent = getDrawOrderParent(__PRETTY_FUNCTION__);
    if (parent != nullptr) {
        IElement* outermost = getOutermostElement();
        parent->moveChildDrawOrderForward(outermost->getGUID(), outermost);
        parent->release();
    }
}

void Element::moveDrawOrderBackward()
{
    IElement* parent = getDrawOrderParent(__PRETTY_FUNCTION__);
    if (parent != nullptr) {
        IElement* outermost = getOutermostElement();
        parent->moveChildDrawOrderBackward(outermost->getGUID(), outermost);
        parent->release();
    }
}

void Element::createDrawOrder(const char* p_function)
{
    if (m_drawOrder == nullptr) {
        m_drawOrder = vek_createObject<ISortedMapOfObjects<int>>();
        if (m_drawOrder == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, p_function, "m_drawOrder != NULL");
        }
    }
}

// The direct child that carries the GUID: p_node itself, or the child filed
// under the GUID when p_node is null. A child that is no element has no
// draw order.
IElement* Element::findDrawOrderChild(const GUID_t& p_guid, IElement* p_node, const char* p_function)
{
    IElement* outermost = getOutermostElement();
    ITreeNodeListOfObjects* filed = outermost->findNode(p_guid, 0);
    if (p_node == nullptr) {
        if (filed == nullptr) {
            return nullptr;
        }
        IElement* child = getElementOfNode(filed);
        if (child == nullptr) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function, "Child of class %s is no element: no draw order",
                    filed->getClassName().getData());
            return nullptr;
        }
        return child->getGUID() == p_guid ? child : nullptr;
    }
    IObject* node = p_node;
    bool_t isChild = filed != nullptr && static_cast<IObject*>(filed) == node;
    if (!isChild) {
        IListOfObjects* nodes = outermost->getNodes();
        isChild = nodes != nullptr && nodes->find(node) != nodes->end();
    }
    if (!isChild || p_node->getGUID() != p_guid) {
        vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                "Element %s is no direct child of element %s carrying the GUID: draw order unchanged",
                p_node->getName().getData(), m_name.getData());
        return nullptr;
    }
    return p_node;
}

// Out of the first layer (lowest rank first) that holds the GUID; a layer
// left empty goes.
void Element::takeOutOfDrawOrder(const GUID_t& p_guid, const char* p_function)
{
    raiseWalkChangeSignals();
    for (ISortedMapOfObjects<int>::iterator it = m_drawOrder->begin(); it != m_drawOrder->end(); ++it) {
        ElementDrawOrderLayer* layer = vek_checkedDrawOrderLayer(it->m_value, p_function);
        if (layer->remove(p_guid)) {
            if (layer->isEmpty()) {
                const int rank = it->m_key;
                m_drawOrder->remove(rank);
            }
            return;
        }
    }
}

void Element::placeChildInDrawOrder(int32_t p_rank, const GUID_t& p_guid, IElement* p_node, bool_t p_front,
                                    const char* p_function)
{
    raiseWalkChangeSignals();
    createDrawOrder(p_function);
    IElement* node = findDrawOrderChild(p_guid, p_node, p_function);
    if (node == nullptr) {
        return;
    }
    node->addRef();
    takeOutOfDrawOrder(p_guid, p_function);
    ElementDrawOrderLayer* layer = nullptr;
    IObject* layerObject = m_drawOrder->get(p_rank);
    if (layerObject == nullptr) {
        layer = vek_createObject<ElementDrawOrderLayer>();
        if (layer == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, p_function, "drawOrderLayer != NULL");
        }
        if (!m_drawOrder->insert(p_rank, layer, nullptr)) {
            vek_assertionFailed(VEK_MODULE_NAME, p_function, "m_drawOrder->insert(p_rank, drawOrderLayer, NULL)");
        }
        layer->release();
    } else {
        layer = vek_drawOrderLayerOf(layerObject);
        if (layer == nullptr) {
            vek_assertionFailed(
                VEK_MODULE_NAME, p_function,
                "drawOrderLayerObject->getClassGUID() == IHashMapOfObjects<GUID_t>::getClassGUIDStatic()");
        }
    }
    if (p_front) {
        if (!layer->pushBack(p_guid, node, nullptr)) {
            vek_assertionFailed(VEK_MODULE_NAME, p_function, "drawOrderLayer->pushBack(p_guid, p_node, NULL)");
        }
    } else if (!layer->pushFront(p_guid, node, nullptr)) {
        vek_assertionFailed(VEK_MODULE_NAME, p_function, "drawOrderLayer->pushFront(p_guid, p_node, NULL)");
    }
    m_drawOrder->setChanged(1);
    node->setDrawOrderRank(p_rank);
    node->release();
}

// One step inside the layer of the child's rank; its rank stays.
void Element::moveChildInDrawOrder(const GUID_t& p_guid, IElement* p_node, bool_t p_forward, const char* p_function)
{
    raiseWalkChangeSignals();
    createDrawOrder(p_function);
    IElement* node = findDrawOrderChild(p_guid, p_node, p_function);
    if (node == nullptr) {
        return;
    }
    IObject* layerObject = m_drawOrder->get(node->getDrawOrderRank());
    if (layerObject == nullptr) {
        return;
    }
    ElementDrawOrderLayer* layer = vek_drawOrderLayerOf(layerObject);
    if (layer == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, p_function,
                            "drawOrderLayerObject->getClassGUID() == IHashMapOfObjects<GUID_t>::getClassGUIDStatic()");
    }
    ElementDrawOrderLayer::iterator position = layer->find(p_guid);
    if (position == layer->end() || position->m_second != static_cast<IObject*>(node)) {
        return;
    }
    ElementDrawOrderLayer::iterator neighbour = position;
    if (p_forward) {
        ++neighbour;
        if (neighbour == layer->end()) {
            return;
        }
    } else {
        if (position == layer->begin()) {
            return;
        }
        --neighbour;
    }
    const GUID_t neighbourGUID = neighbour->m_first;
    node->addRef();
    layer->remove(position);
    layer->insert(p_guid, layer->find(neighbourGUID), p_forward, node, nullptr);
    node->release();
    m_drawOrder->setChanged(1);
}

void Element::setChildDrawOrderFront(int32_t p_rank, const GUID_t& p_guid, IElement* p_node)
{
    placeChildInDrawOrder(p_rank, p_guid, p_node, 1, __PRETTY_FUNCTION__);
}

void Element::setChildDrawOrderBack(int32_t p_rank, const GUID_t& p_guid, IElement* p_node)
{
    placeChildInDrawOrder(p_rank, p_guid, p_node, 0, __PRETTY_FUNCTION__);
}

void Element::moveChildDrawOrderForward(const GUID_t& p_guid, IElement* p_node)
{
    moveChildInDrawOrder(p_guid, p_node, 1, __PRETTY_FUNCTION__);
}

void Element::moveChildDrawOrderBackward(const GUID_t& p_guid, IElement* p_node)
{
    moveChildInDrawOrder(p_guid, p_node, 0, __PRETTY_FUNCTION__);
}

// The entry is found by its GUID when it holds the child, else by the
// child itself (its GUID changed since it was placed). The flattened order
// lets go of its entries at once: it holds the leaving child, which must not
// outlive its removal there. A caller still walking it holds its own
// reference, and the order is then given up untouched.
void Element::removeFromDrawOrder(ITreeNodeListOfObjects* p_child, const char* p_function)
{
    raiseWalkChangeSignals();
    if (m_drawOrder == nullptr) {
        return;
    }
    IObject* child = p_child;
    const GUID_t guid = p_child->getGUID();
    bool_t removed = 0;
    for (int32_t pass = 0; pass < 2 && !removed; ++pass) {
        for (ISortedMapOfObjects<int>::iterator it = m_drawOrder->begin(); it != m_drawOrder->end(); ++it) {
            ElementDrawOrderLayer* layer = vek_checkedDrawOrderLayer(it->m_value, p_function);
            ElementDrawOrderLayer::iterator position = layer->find(guid);
            if (pass == 1) {
                for (position = layer->begin(); position != layer->end(); ++position) {
                    if (position->m_second == child) {
                        break;
                    }
                }
            }
            if (position != layer->end() && position->m_second == child) {
                layer->remove(position);
                if (layer->isEmpty()) {
                    const int rank = it->m_key;
                    m_drawOrder->remove(rank);
                }
                removed = 1;
                break;
            }
        }
    }
    m_drawOrder->setChanged(1);
    if (removed && m_unfoldedDrawOrder != nullptr) {
        // Held by no one else, it is emptied and kept for the rebuild the
        // raised flag asks for.
        if (m_unfoldedDrawOrder->getReferenceCount() == 0) {
            element_draw_order_detail::emptyOrder(m_unfoldedDrawOrder);
        } else {
            m_unfoldedDrawOrder->release();
            m_unfoldedDrawOrder = nullptr;
        }
    }
}

const IArrayOfObjects* Element::getUnfoldedDrawOrder() const
{
    if (m_drawOrder == nullptr) {
        return nullptr;
    }
    if (m_unfoldedDrawOrder != nullptr && !m_drawOrder->isChanged()) {
        element_draw_order_detail::prefetchEntries(m_unfoldedDrawOrder);
        return m_unfoldedDrawOrder;
    }
    // Rebuilt: what a walk kept of the order no longer holds.
    Element* self = const_cast<Element*>(this);
    self->raiseWalkChangeSignals();
    if (self->m_unfoldedDrawOrder != nullptr && self->m_unfoldedDrawOrder->getReferenceCount() == 0) {
        // Held by no one else: emptied and filled again in its storage.
        element_draw_order_detail::emptyOrder(self->m_unfoldedDrawOrder);
    } else {
        if (self->m_unfoldedDrawOrder != nullptr) {
            self->m_unfoldedDrawOrder->release();
        }
        self->m_unfoldedDrawOrder = vek_createObject<IArrayOfObjects>();
    }
    if (m_unfoldedDrawOrder == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, __PRETTY_FUNCTION__, "m_unfoldedDrawOrder != NULL");
    }
    for (ISortedMapOfObjects<int>::iterator it = m_drawOrder->begin(); it != m_drawOrder->end(); ++it) {
        ElementDrawOrderLayer* layer = vek_checkedDrawOrderLayer(it->m_value, __PRETTY_FUNCTION__);
        for (ElementDrawOrderLayer::iterator entry = layer->begin(); entry != layer->end(); ++entry) {
            self->m_unfoldedDrawOrder->pushBack(entry->m_second);
        }
    }
    m_drawOrder->setChanged(0);
    return m_unfoldedDrawOrder;
}

// Handed out, the layers may change later without a signal.
ISortedMapOfObjects<int>* Element::getDrawOrder()
{
    raiseWalkChangeSignals();
    m_drawOrderHandedOut = 1;
    return m_drawOrder;
}

ISortedMapOfObjects<int>* Element::getMutableDrawOrder(bool_t p_addRef)
{
    raiseWalkChangeSignals();
    m_drawOrderHandedOut = 1;
    if (m_drawOrder == nullptr) {
        m_drawOrder = vek_createObject<ISortedMapOfObjects<int>>();
        VEK_ASSERT(m_drawOrder != NULL);
    }
    if (p_addRef) {
        m_drawOrder->addRef();
    }
    return m_drawOrder;
}

void Element::clearDrawOrder()
{
    raiseWalkChangeSignals();
    if (m_drawOrder == nullptr) {
        return;
    }
    m_drawOrder->release();
    m_drawOrder = nullptr;
    if (m_unfoldedDrawOrder != nullptr) {
        m_unfoldedDrawOrder->release();
        m_unfoldedDrawOrder = nullptr;
    }
}

void Element::collectDrawOrderRecords(Array<RankGUIDPair>& p_records, const char* p_function) const
{
    if (m_drawOrder == nullptr) {
        return;
    }
    for (ISortedMapOfObjects<int>::iterator it = m_drawOrder->begin(); it != m_drawOrder->end(); ++it) {
        ElementDrawOrderLayer* layer = vek_checkedDrawOrderLayer(it->m_value, p_function);
        for (ElementDrawOrderLayer::iterator entry = layer->begin(); entry != layer->end(); ++entry) {
            p_records.pushBack(RankGUIDPair(it->m_key, entry->m_first));
        }
    }
}

void Element::applyDrawOrderRecords(const Array<RankGUIDPair>& p_records)
{
    raiseWalkChangeSignals();
    IElement* outermost = getOutermostElement();
    for (size_t i = 0; i < p_records.m_size; ++i) {
        outermost->setChildDrawOrderFront(p_records.m_data[i].m_rank, p_records.m_data[i].m_guid, nullptr);
    }
}

void Element::copyDrawOrderFrom(const Element* p_src, const char* p_function)
{
    raiseWalkChangeSignals();
    if (p_src == nullptr || p_src->m_drawOrder == nullptr || getOutermostElement()->getNodes() == nullptr) {
        return;
    }
    Array<RankGUIDPair> records;
    p_src->collectDrawOrderRecords(records, p_function);
    applyDrawOrderRecords(records);
}

// The old layers keep the children until the new order holds them.
void Element::replaceDrawOrderGUIDs(const HashMap<GUID_t, GUID_t>& p_guids, const char* p_function)
{
    raiseWalkChangeSignals();
    if (m_drawOrder == nullptr || getOutermostElement()->getNodes() == nullptr) {
        return;
    }
    Array<RankGUIDPair> records;
    collectDrawOrderRecords(records, p_function);
    for (size_t i = 0; i < records.m_size; ++i) {
        HashMap<GUID_t, GUID_t>::const_iterator found = p_guids.find(records.m_data[i].m_guid);
        if (found != p_guids.end()) {
            records.m_data[i].m_guid = found->m_second;
        }
    }
    ISortedMapOfObjects<int>* previous = m_drawOrder;
    m_drawOrder = nullptr;
    if (m_unfoldedDrawOrder != nullptr) {
        m_unfoldedDrawOrder->release();
        m_unfoldedDrawOrder = nullptr;
    }
    applyDrawOrderRecords(records);
    previous->release();
}

}  // namespace vek
