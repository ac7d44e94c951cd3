// A node of an XML document tree: children by tag name, attributes and text.
#ifndef VEK_CORE_DOCUMENTS_VEK_XML_ELEMENT_H
#define VEK_CORE_DOCUMENTS_VEK_XML_ELEMENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_tree_node_hash_multi_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/documents/vek_xml_json_arena.h"
#include "vek_core/documents/vek_xml_json_teardown.h"

namespace vek {
class XmlElement;
}  // namespace vek

// "XmlElement", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::XmlElement*);

namespace vek {

// Every text of an element (name, attribute names and values, text) is a
// view into the parsed input, which must outlive the tree unchanged.
// Children sit under their tag name, several per name in document order;
// names keep the order in which they first appeared.
//
// Elements, their attribute maps and their children maps take their memory
// from the document arena of the parse that builds them (from the heap
// outside a parse).
// A tree whose elements nobody referenced, changed through their operations
// or released since the parse goes with that arena in one step when its
// root is released (the children maps handed out by getNodes are for
// reading).
class XmlElement final : public TreeNodeHashMultiMap<WrappedString> {
public:
    typedef TreeNodeHashMultiMap<WrappedString> Node;
    typedef HashMap<WrappedString, WrappedString> AttributeMap;

    XmlElement();
    ~XmlElement() override;

    static void* operator new(size_t p_size);
    static void operator delete(void* p_block);

    // A reference taken or dropped on an element of a parsed tree keeps the
    // tree from going with its arena in one step.
    RefCountedData* addRef() override;
    uint32_t release() override;

    // The static type name, "XmlElement".
    static const String& getClassNameStatic();
    const String& getClassName() const { return getClassNameStatic(); }

    // The tree operations forget the cached "item" children, which belong
    // to the children multimap.
    void copy(const Node& p_source) override;
    void clear() override;
    NodeArray* pushFront(const WrappedString& p_key, Node* p_node) override;
    NodeArray* pushBack(const WrappedString& p_key, Node* p_node) override;
    void clearNodes() override;

    virtual const WrappedString& getName() const;
    virtual void setName(const WrappedString& p_name);
    virtual const AttributeMap& getAttributes() const;
    // Empties the attributes, then adds every pair of the map in its order.
    virtual void setAttributes(const AttributeMap& p_attributes);
    virtual AttributeMap& getMutableAttributes();
    virtual const WrappedString& getText() const;
    virtual void setText(const WrappedString& p_text);
    virtual bool_t isDeclaration() const;
    virtual void setDeclaration(bool_t p_declaration);
    virtual bool_t isEndTag() const;
    virtual void setEndTag(bool_t p_endTag);
    // The children named "item", or null; a found array is kept until the
    // children change.
    virtual Array<Node*>* getItems();

    void init_This();

private:
    friend class XmlParser;
    // The parser's children of this element, in document order, each with
    // the reference the parser held, which passes to this element.
    void adoptChildren(XmlElement* const* p_children, size_t p_count);

    // The parts of tearing a tree down.
    friend void vek_releaseDocumentQueue<XmlElement>(NodeArray& p_queue);
    static constexpr size_t kElementLines = 7;
    // The children are handed over by name.
    static constexpr bool kReleaseInDocumentOrder = false;
    // Appends a pointer to p_queue for every reference the children map
    // holds and frees the map; the children keep their references.
    void handOverNodes(NodeArray& p_queue);
    // The node as an element when nothing but its holder keeps it.
    static XmlElement* soleElement(Node* p_node);
    void prefetchParts() const;

    // Makes the children map in document memory; only the element itself
    // releases it (with the children), never the tree-node part.
    void prepareNodes();
    void releaseNodes();
    // Tells the arena of a parsed tree that it was kept or changed.
    void noteOutsideUse() const
    {
        if (m_arenaBlock != 0) {
            DocumentArena::noteOutsideUse(this);
        }
    }

    WrappedString m_name;
    AttributeMap m_attributes;
    WrappedString m_text;
    uint8_t m_declaration;
    uint8_t m_endTag;
    // 1 when the element was cut from a document arena.
    uint8_t m_arenaBlock;
    Array<Node*>* m_itemsCache;
};

}  // namespace vek

#endif
