#include "vek_core/documents/vek_xml_element.h"

#include "vek_common/base/vek_log.h"
#include "vek_core/documents/vek_xml_json_arena.h"

#include <new>
#include <typeinfo>

const vek::String& vek_getVariableTypeName(const vek::XmlElement*)
{
    static const vek::String s_name("XmlElement");
    return s_name;
}

namespace vek {

XmlElement::XmlElement()
    : Node(),
      m_name(),
      m_attributes(),
      m_text(),
      m_declaration(0),
      m_endTag(0),
      m_arenaBlock(DocumentArena::isLastCut(this)),
      m_itemsCache(nullptr)
{
    m_attributes.setAllocator(DocumentArena::getAllocator());
    init_This();
}

// The children go first, so that the tree-node part finds no children map.
XmlElement::~XmlElement()
{
    releaseNodes();
}

void* XmlElement::operator new(size_t p_size)
{
    return DocumentArena::allocate(p_size);
}

void XmlElement::operator delete(void* p_block)
{
    DocumentArena::free(p_block);
}

RefCountedData* XmlElement::addRef()
{
    noteOutsideUse();
    return Node::addRef();
}

// Only the root of a tree has no parent: when nothing else could hold or
// have changed any of its elements, the tree goes with its arena.
uint32_t XmlElement::release()
{
    if (m_arenaBlock != 0) {
        if (m_parent == nullptr && getReferenceCount() == 0 && DocumentArena::releaseWhole(this)) {
            return 0xFFFFFFFFu;
        }
        DocumentArena::noteOutsideUse(this);
    }
    return Node::release();
}

void XmlElement::prepareNodes()
{
    if (m_nodes == nullptr) {
        m_nodes = new (DocumentArena::allocate(sizeof(NodeMap))) NodeMap();
        m_nodes->setAllocator(DocumentArena::getAllocator());
    }
}

// The children go through one queue (vek_releaseDocumentQueue).
void XmlElement::releaseNodes()
{
    m_itemsCache = nullptr;
    if (m_nodes == nullptr) {
        return;
    }
    DocumentArena::beginRelease();
    NodeArray queue;
    handOverNodes(queue);
    vek_releaseDocumentQueue<XmlElement>(queue);
    DocumentArena::endRelease();
}

XmlElement* XmlElement::soleElement(Node* p_node)
{
    if (p_node == nullptr || p_node->getReferenceCount() != 0 || typeid(*p_node) != typeid(XmlElement)) {
        return nullptr;
    }
    return static_cast<XmlElement*>(p_node);
}

// The children map with its buckets, entries and arrays, made in one piece
// when the parse ended the element.
void XmlElement::prefetchParts() const
{
    if (m_nodes != nullptr) {
        vek_prefetchLines(reinterpret_cast<const char*>(m_nodes) - 16, 12);
    }
}

void XmlElement::handOverNodes(NodeArray& p_queue)
{
    m_itemsCache = nullptr;
    if (m_nodes == nullptr) {
        return;
    }
    for (NodeMap::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        NodeArray& nodes = it->m_values;
        Node** data = nodes.getData();
        size_t count = nodes.getSize();
        for (size_t i = 0; i < count; ++i) {
            VEK_ASSERT(data[i] != NULL);
            p_queue.pushBack(data[i]);
        }
    }
    m_nodes->~NodeMap();
    DocumentArena::free(m_nodes);
    m_nodes = nullptr;
}

namespace {

// The children array of a new name starts on the heap (the multimap makes
// it so): its one child moves into document memory, so that the array
// grows there and goes with the document.
void moveIntoDocumentMemory(XmlElement::NodeArray* p_nodes)
{
    Allocator* documentAllocator = DocumentArena::getAllocator();
    if (p_nodes == nullptr || p_nodes->m_allocator == documentAllocator) {
        return;
    }
    XmlElement::NodeArray moved;
    moved.setAllocator(documentAllocator);
    moved.pushBack(p_nodes->getData(), p_nodes->getSize());
    if (moved.getSize() == p_nodes->getSize()) {
        p_nodes->swap(moved);
    }
}

}  // namespace

XmlElement::NodeArray* XmlElement::pushFront(const WrappedString& p_key, Node* p_node)
{
    noteOutsideUse();
    prepareNodes();
    NodeArray* nodes = Node::pushFront(p_key, p_node);
    moveIntoDocumentMemory(nodes);
    return nodes;
}

XmlElement::NodeArray* XmlElement::pushBack(const WrappedString& p_key, Node* p_node)
{
    noteOutsideUse();
    prepareNodes();
    NodeArray* nodes = Node::pushBack(p_key, p_node);
    moveIntoDocumentMemory(nodes);
    return nodes;
}

void XmlElement::adoptChildren(XmlElement* const* p_children, size_t p_count)
{
    if (p_count == 0) {
        return;
    }
    prepareNodes();
    m_itemsCache = nullptr;
    for (size_t i = 0; i < p_count; ++i) {
        moveIntoDocumentMemory(pushBackHeld(p_children[i]->getName(), p_children[i]));
    }
}

const String& XmlElement::getClassNameStatic()
{
    return vek_getVariableTypeName(static_cast<const XmlElement*>(nullptr));
}

void XmlElement::init_This()
{
    m_declaration = 0;
    m_endTag = 0;
    m_itemsCache = nullptr;
}

void XmlElement::copy(const Node& p_source)
{
    noteOutsideUse();
    m_itemsCache = nullptr;
    Node::copy(p_source);
}

void XmlElement::clear()
{
    noteOutsideUse();
    releaseNodes();
    m_parent = nullptr;
}

void XmlElement::clearNodes()
{
    noteOutsideUse();
    releaseNodes();
}

const WrappedString& XmlElement::getName() const
{
    return m_name;
}

void XmlElement::setName(const WrappedString& p_name)
{
    m_name = p_name;
}

const XmlElement::AttributeMap& XmlElement::getAttributes() const
{
    return m_attributes;
}

void XmlElement::setAttributes(const AttributeMap& p_attributes)
{
    if (&p_attributes == &m_attributes) {
        return;
    }
    noteOutsideUse();
    m_attributes.clear();
    for (AttributeMap::const_iterator it = p_attributes.begin(); it != p_attributes.end(); ++it) {
        m_attributes.insert(it->m_first, it->m_second);
    }
}

XmlElement::AttributeMap& XmlElement::getMutableAttributes()
{
    noteOutsideUse();
    return m_attributes;
}

const WrappedString& XmlElement::getText() const
{
    return m_text;
}

void XmlElement::setText(const WrappedString& p_text)
{
    m_text = p_text;
}

bool_t XmlElement::isDeclaration() const
{
    return m_declaration;
}

void XmlElement::setDeclaration(bool_t p_declaration)
{
    m_declaration = p_declaration;
}

bool_t XmlElement::isEndTag() const
{
    return m_endTag;
}

void XmlElement::setEndTag(bool_t p_endTag)
{
    m_endTag = p_endTag;
}

Array<XmlElement::Node*>* XmlElement::getItems()
{
    if (m_itemsCache != nullptr) {
        return m_itemsCache;
    }
    static const char kItem[] = "item";
    m_itemsCache = findNodes(WrappedString(kItem, sizeof(kItem) - 1));
    return m_itemsCache;
}

}  // namespace vek
