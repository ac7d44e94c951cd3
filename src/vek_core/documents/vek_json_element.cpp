/*
 * Keeps one object or array of a JSON text as a tree node whose memory comes from the arena of the
 * running parse. A tree can go in two ways: release() on an untouched root lets the arena drop it
 * whole, otherwise the destructor moves items and children into one queue and releases them from
 * there. Operations that take references or change the children, attributes or items call
 * noteOutsideUse(), which rules out the first way. The adopt functions make no such call on this
 * element, since they serve the parser while it builds the tree.
 */
#include "vek_core/documents/vek_json_element.h"

#include "vek_common/base/vek_log.h"
#include "vek_core/documents/vek_xml_json_arena.h"

#include <new>
#include <typeinfo>

const vek::String& vek_getVariableTypeName(const vek::JsonElement*)
{
    static const vek::String s_name("JsonElement");
    return s_name;
}

namespace vek {

JsonElement::JsonElement()
    : Node(), m_name(), m_attributes(), m_value(), m_flag(0), m_arenaBlock(DocumentArena::isLastCut(this)), m_items()
{
    // The allocators are set while the map and the array are still empty, so that their first
    // storage already comes from the same memory as the element.
    m_attributes.setAllocator(DocumentArena::getAllocator());
    m_items.setAllocator(DocumentArena::getAllocator());
    init_This();
}

// The items, then the children, go through one queue
// (vek_releaseDocumentQueue), so that the tree-node part finds no children
// map.
JsonElement::~JsonElement()
{
    // A leaf holds no references to hand over and needs neither a queue nor a release bracket.
    if (m_items.getSize() == 0 && m_nodes == nullptr) {
        return;
    }
    DocumentArena::beginRelease();
    Array<Node*> queue;
    handOverNodes(queue);
    vek_releaseDocumentQueue<JsonElement>(queue);
    DocumentArena::endRelease();
}

void* JsonElement::operator new(size_t p_size)
{
    return DocumentArena::allocate(p_size);
}

void JsonElement::operator delete(void* p_block)
{
    DocumentArena::free(p_block);
}

RefCountedData* JsonElement::addRef()
{
    noteOutsideUse();
    return Node::addRef();
}

// Only the root of a tree has no parent: when nothing else could hold or
// have changed any of its elements, the tree goes with its arena.
uint32_t JsonElement::release()
{
    if (m_arenaBlock != 0) {
        // A count of 0 means that the caller is the sole holder. After releaseWhole() succeeds the
        // element's memory is gone, so no member may be touched; the value returned is what a
        // count of 0 gives when one is taken off.
        if (m_parent == nullptr && getReferenceCount() == 0 && DocumentArena::releaseWhole(this)) {
            return 0xFFFFFFFFu;
        }
        DocumentArena::noteOutsideUse(this);
    }
    return Node::release();
}

// Builds the children map on first use, so leaves carry none. It must run before any base-class
// push, and handOverChildren() is its counterpart.
void JsonElement::prepareNodes()
{
    if (m_nodes == nullptr) {
        m_nodes = new (DocumentArena::allocate(sizeof(NodeMap))) NodeMap();
        m_nodes->setAllocator(DocumentArena::getAllocator());
    }
}

void JsonElement::releaseNodes()
{
    if (m_nodes == nullptr) {
        return;
    }
    DocumentArena::beginRelease();
    Array<Node*> queue;
    handOverChildren(queue);
    vek_releaseDocumentQueue<JsonElement>(queue);
    DocumentArena::endRelease();
}

// The exact type test is needed because a children map holds plain Node pointers; it makes the
// static_cast below valid.
JsonElement* JsonElement::soleElement(Node* p_node)
{
    if (p_node == nullptr || p_node->getReferenceCount() != 0 || typeid(*p_node) != typeid(JsonElement)) {
        return nullptr;
    }
    return static_cast<JsonElement*>(p_node);
}

void JsonElement::prefetchParts() const
{
    if (m_nodes != nullptr) {
        vek_prefetchLines(reinterpret_cast<const char*>(m_nodes) - 16, 3);
    }
    if (m_items.m_data != nullptr) {
        vek_prefetchLines(reinterpret_cast<const char*>(m_items.m_data) - 16, 2);
    }
}

void JsonElement::handOverNodes(Array<Node*>& p_queue)
{
    JsonElement** items = m_items.getData();
    size_t count = m_items.getSize();
    for (size_t n = 0; n < count; ++n) {
        if (items[n] == nullptr) {
            // The document records report under the common module.
            vek_assertionFailed("common", __PRETTY_FUNCTION__, "m_items.getData()[n] != NULL");
        }
        p_queue.pushBack(items[n]);
    }
    // Emptying the array releases nothing: the references now belong to the queue.
    m_items.clear();
    handOverChildren(p_queue);
}

void JsonElement::handOverChildren(Array<Node*>& p_queue)
{
    if (m_nodes == nullptr) {
        return;
    }
    for (NodeMap::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        p_queue.pushBack(it->m_second);
    }
    // The map was built with placement new, so its destructor is called by hand before the block
    // goes back. The null pointer afterwards makes a second call return at once and lets
    // prepareNodes() build a new map.
    m_nodes->~NodeMap();
    DocumentArena::free(m_nodes);
    m_nodes = nullptr;
}

void JsonElement::clear()
{
    // Noted before the parent link goes, because an element without a parent looks like a root to
    // release().
    noteOutsideUse();
    releaseNodes();
    m_parent = nullptr;
}

void JsonElement::clearNodes()
{
    noteOutsideUse();
    releaseNodes();
}

void JsonElement::pushFront(const WrappedString& p_key, Node* p_node)
{
    noteOutsideUse();
    prepareNodes();
    Node::pushFront(p_key, p_node);
}

void JsonElement::pushBack(const WrappedString& p_key, Node* p_node)
{
    noteOutsideUse();
    prepareNodes();
    Node::pushBack(p_key, p_node);
}

void JsonElement::adoptChild(JsonElement* p_child)
{
    prepareNodes();
    // The name is the key in the children map, so the parser must set it before the child is
    // adopted.
    pushBackHeld(p_child->getName(), p_child);
}

void JsonElement::adoptItems(JsonElement* const* p_items, size_t p_count)
{
    if (p_count == 0) {
        return;
    }
    const size_t size = m_items.getSize();
    m_items.pushBack(p_items, p_count);
    // The growth in size tells how many items were taken: with 2 items before, 3 offered and a
    // size of 5 after, stored is 3 and all get their parent. Items beyond that number lose the
    // reference the parser held.
    const size_t stored = m_items.getSize() - size;
    for (size_t i = 0; i < p_count; ++i) {
        if (i < stored) {
            p_items[i]->setParent(this);
        } else {
            p_items[i]->release();
        }
    }
}

const String& JsonElement::getClassNameStatic()
{
    return vek_getVariableTypeName(static_cast<const JsonElement*>(nullptr));
}

void JsonElement::init_This()
{
    m_flag = 0;
}

void JsonElement::release_This()
{
    noteOutsideUse();
    JsonElement** items = m_items.getData();
    size_t count = m_items.getSize();
    for (size_t n = 0; n < count; ++n) {
        if (items[n] == nullptr) {
            // The document records report under the common module.
            vek_assertionFailed("common", __PRETTY_FUNCTION__, "m_items.getData()[n] != NULL");
        }
        // Items have this element as parent, so their release() does not try to drop a whole
        // arena.
        items[n]->release();
    }
    m_items.clear();
}

const WrappedString& JsonElement::getName() const
{
    return m_name;
}

const JsonElement::AttributeMap& JsonElement::getAttributes() const
{
    return m_attributes;
}

JsonElement::AttributeMap& JsonElement::getMutableAttributes()
{
    // Noted on handing out the map, since later changes through the reference pass no code of this
    // class.
    noteOutsideUse();
    return m_attributes;
}

const WrappedString& JsonElement::getValue() const
{
    return m_value;
}

bool_t JsonElement::getFlag() const
{
    return m_flag;
}

uint64_t JsonElement::getItemCount() const
{
    return m_items.getSize();
}

JsonElement* JsonElement::getItem(uint32_t p_index) const
{
    return p_index < m_items.getSize() ? m_items.m_data[p_index] : nullptr;
}

void JsonElement::setName(const WrappedString& p_name)
{
    m_name = p_name;
}

void JsonElement::setAttributes(const AttributeMap& p_attributes)
{
    // Clearing the map first would empty the source as well if both were the same.
    if (&p_attributes == &m_attributes) {
        return;
    }
    noteOutsideUse();
    m_attributes.clear();
    for (AttributeMap::const_iterator it = p_attributes.begin(); it != p_attributes.end(); ++it) {
        m_attributes.insert(it->m_first, it->m_second);
    }
}

void JsonElement::setValue(const WrappedString& p_value)
{
    m_value = p_value;
}

void JsonElement::setFlag(bool_t p_flag)
{
    m_flag = p_flag;
}

void JsonElement::insertItem(JsonElement* p_item)
{
    if (p_item == nullptr) {
        vek_assertionFailed("common", __PRETTY_FUNCTION__, "p_item != NULL");
    }
    noteOutsideUse();
    p_item->addRef();
    size_t size = m_items.getSize();
    m_items.pushBack(p_item);
    if (m_items.getSize() == size) {
        // Not stored (the array cannot grow): the reference goes back.
        p_item->release();
    }
    p_item->setParent(this);
}

}  // namespace vek
