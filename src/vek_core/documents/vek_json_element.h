// A node of a JSON document tree: named children, scalar members, items.
#ifndef VEK_CORE_DOCUMENTS_VEK_JSON_ELEMENT_H
#define VEK_CORE_DOCUMENTS_VEK_JSON_ELEMENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_tree_node_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/documents/vek_xml_json_arena.h"
#include "vek_core/documents/vek_xml_json_teardown.h"

namespace vek {
class JsonElement;
}  // namespace vek

// "JsonElement", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::JsonElement*);

namespace vek {

// An object or an array of a JSON text. Members whose value is an object or
// an array are children under the member name (the first of a name stays);
// scalar members are attributes, name to value text. An array keeps its
// objects and arrays as items, in order, and its scalar text as the value.
// Every text is a view into the parsed input, which must outlive the tree.
//
// Elements, their maps and item arrays take their memory from the document
// arena of the parse that builds them (from the heap outside a parse).
// A tree whose elements nobody referenced, changed through their operations
// or released since the parse goes with that arena in one step when its
// root is released (the children maps handed out by getNodes are for
// reading).
class JsonElement final : public TreeNodeHashMap<WrappedString> {
public:
    typedef TreeNodeHashMap<WrappedString> Node;
    typedef HashMap<WrappedString, WrappedString> AttributeMap;

    JsonElement();
    ~JsonElement() override;

    static void* operator new(size_t p_size);
    static void operator delete(void* p_block);

    // A reference taken or dropped on an element of a parsed tree keeps the
    // tree from going with its arena in one step.
    RefCountedData* addRef() override;
    uint32_t release() override;

    void pushFront(const WrappedString& p_key, Node* p_node) override;
    void pushBack(const WrappedString& p_key, Node* p_node) override;
    // Children and the parent link go; the element's own members and its
    // items stay.
    void clear() override;
    void clearNodes() override;

    // The static type name, "JsonElement".
    static const String& getClassNameStatic();
    const String& getClassName() const { return getClassNameStatic(); }

    virtual const WrappedString& getName() const;
    virtual const AttributeMap& getAttributes() const;
    virtual AttributeMap& getMutableAttributes();
    virtual const WrappedString& getValue() const;
    virtual bool_t getFlag() const;
    virtual uint64_t getItemCount() const;
    // The item at the index without a reference added; null past the end.
    virtual JsonElement* getItem(uint32_t p_index) const;
    virtual void setName(const WrappedString& p_name);
    // Empties the attributes, then adds every pair of the map in its order.
    virtual void setAttributes(const AttributeMap& p_attributes);
    virtual void setValue(const WrappedString& p_value);
    virtual void setFlag(bool_t p_flag);
    // Appends the item with one reference taken and makes this its parent;
    // an item the array cannot take keeps no reference but gets the parent.
    virtual void insertItem(JsonElement* p_item);

    void init_This();
    // Releases every item and empties the item array.
    void release_This();

private:
    friend class JsonParser;
    // pushBack and insertItem for the parser: the reference it held passes
    // to this element (a child or item refused is released).
    void adoptChild(JsonElement* p_child);
    void adoptItems(JsonElement* const* p_items, size_t p_count);

    // The parts of tearing a tree down.
    friend void vek_releaseDocumentQueue<JsonElement>(Array<Node*>& p_queue);
    static constexpr size_t kElementLines = 7;
    // The items and children are handed over in document order.
    static constexpr bool kReleaseInDocumentOrder = true;
    // Append a pointer to p_queue for every reference the items (the first)
    // and the children map hold, and empty them.
    void handOverNodes(Array<Node*>& p_queue);
    void handOverChildren(Array<Node*>& p_queue);
    // The node as an element when nothing but its holder keeps it.
    static JsonElement* soleElement(Node* p_node);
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
    WrappedString m_value;
    uint8_t m_flag;
    // 1 when the element was cut from a document arena.
    uint8_t m_arenaBlock;
    Array<JsonElement*> m_items;
};

}  // namespace vek

#endif
