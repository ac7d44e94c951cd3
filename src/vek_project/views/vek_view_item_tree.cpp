// The view item as a tree node: the child operations with their bumps and
// the refusal of cycles, the searches by name and index, and member access
// by name, directly or through child addresses nodes[pattern,range].
#include "vek_project/views/vek_view_item.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

namespace {

constexpr uint32_t kItemTreeAnyIndex = 0xFFFFFFFE;

// Bits of the handed-out members reached by path.
constexpr uint32_t kItemTreeHiddenAccess = 0x08;
constexpr uint32_t kItemTreeEnabledAccess = 0x10;

enum ItemTreeMember : uint32_t {
    ITEM_TREE_MEMBER_NAME,
    ITEM_TREE_MEMBER_INDEX,
    ITEM_TREE_MEMBER_COLUMN,
    ITEM_TREE_MEMBER_ENABLED,
    ITEM_TREE_MEMBER_VISIBLE,
    ITEM_TREE_MEMBER_HIDDEN
};

uint32_t findItemTreeMember(const String& p_name)
{
    static const char* const s_names[] = {"name", "index", "column", "enabled", "visible", "hidden"};
    static const HashMap<String, uint32_t>* const s_map =
        vek_createNameIndexMap(static_cast<uint32_t>(sizeof(s_names) / sizeof(s_names[0])), s_names);
    const HashMap<String, uint32_t>::const_iterator found = s_map->find(p_name);
    return found != s_map->end() ? found->m_second : VEK_NAME_INDEX_NOT_FOUND;
}

// A path split at its first '.' outside brackets, so that a range such as
// 2..5 stays in its address; an address head gives its pattern and bounds
// (0xFFFFFFFE where a bound is not given).
struct ItemTreePathHead {
    String m_rest;
    String m_pattern;
    uint32_t m_first = kItemTreeAnyIndex;
    uint32_t m_last = kItemTreeAnyIndex;
};

// Whether the path starts with nodes[pattern] or nodes[pattern,range] and
// a non-empty pattern.
bool_t splitItemTreeChildAddress(const String& p_path, ItemTreePathHead& p_head)
{
    String head;
    if (!p_path.splitAtCharacter('.', &head, &p_head.m_rest, 0, 1) || head.isEmpty()) {
        return 0;
    }
    IndexRange range{-2, -2};
    p_head.m_pattern = vek_getEnclosedSubStringWithRange(head, String("nodes"), '[', ']', &range);
    p_head.m_first = static_cast<uint32_t>(range.m_first);
    p_head.m_last = static_cast<uint32_t>(range.m_last);
    return !p_head.m_pattern.isEmpty();
}

// The outermost object as a view item of this T; the item itself when the
// outermost object is not one.
template <typename T>
IViewItem<T>* itemTreeOutermost(const ViewItem<T>* p_item)
{
    IViewItem<T>* outermost = ViewItem<T>::getViewItemOfNode(p_item->getTopLevelInterface());
    return outermost != nullptr ? outermost : const_cast<ViewItem<T>*>(p_item);
}

// Whether p_child would close a cycle; logs the refusal under p_function.
template <typename T>
bool_t itemTreeRefusesChild(ViewItem<T>& p_item, ITreeNodeListOfObjects* p_child, const char* p_function)
{
    if (p_child == nullptr || !p_item.isSelfOrAncestor(p_child)) {
        return 0;
    }
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
            "Unable to add a child to view item %s: the child is the item itself or one of its ancestors",
            p_item.getName().getData());
    return 1;
}

// Assigns the value through the reference and deletes it.
bool_t assignItemTreeMember(VariableReference* p_reference, VariableValue* p_value)
{
    if (p_reference == nullptr) {
        return 0;
    }
    const bool_t assigned = p_value->assignToReference(p_reference);
    delete p_reference;
    return assigned;
}

}  // namespace

template <typename T>
IViewItem<T>* ViewItem<T>::getViewItemOfNode(IObject* p_node)
{
    if (p_node == nullptr || !p_node->findClassGUID(IViewItem<T>::getClassGUIDStatic())) {
        return nullptr;
    }
    // Both number types share the class GUID.
    return dynamic_cast<IViewItem<T>*>(p_node);
}

// Walks the parent links up from the outermost object.
template <typename T>
bool_t ViewItem<T>::isSelfOrAncestor(ITreeNodeListOfObjects* p_node)
{
    const IObject* node = p_node->getTopLevelInterface();
    IViewItem<T>* outermost = itemTreeOutermost(this);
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

template <typename T>
bool_t ViewItem<T>::pushFront(ITreeNodeListOfObjects* p_child)
{
    m_layoutChangeSignals.raise();
    m_treeChangeSignals.raise();
    if (itemTreeRefusesChild(*this, p_child, __PRETTY_FUNCTION__)) {
        return 0;
    }
    return WTreeNodeListOfObjects::pushFront(p_child);
}

template <typename T>
bool_t ViewItem<T>::pushBack(ITreeNodeListOfObjects* p_child)
{
    m_layoutChangeSignals.raise();
    m_treeChangeSignals.raise();
    if (itemTreeRefusesChild(*this, p_child, __PRETTY_FUNCTION__)) {
        return 0;
    }
    return WTreeNodeListOfObjects::pushBack(p_child);
}

template <typename T>
bool_t ViewItem<T>::remove(ITreeNodeListOfObjects* p_child)
{
    const bool_t removed = WTreeNodeListOfObjects::remove(p_child);
    if (removed) {
        m_layoutChangeSignals.raise();
        m_treeChangeSignals.raise();
    }
    return removed;
}

template <typename T>
void ViewItem<T>::clearNodes()
{
    m_layoutChangeSignals.raise();
    m_treeChangeSignals.raise();
    WTreeNodeListOfObjects::clearNodes();
}

// Pre-order: a child before its own children, its subtree before the next
// child.
template <typename T>
IViewItem<T>* ViewItem<T>::findByNameAndIndex(const String& p_name, uint32_t p_index, bool_t p_recursive) const
{
    IListOfObjects* nodes = itemTreeOutermost(this)->getNodes();
    if (nodes == nullptr) {
        return nullptr;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IViewItem<T>* child = getViewItemOfNode(*it);
        if (child == nullptr) {
            continue;
        }
        if (child->getName() == p_name && (p_index == kItemTreeAnyIndex || child->getIndex() == p_index)) {
            return child;
        }
        if (p_recursive) {
            IViewItem<T>* found = child->findByNameAndIndex(p_name, p_index, 1);
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
IListOfObjects* ViewItem<T>::findViewItemsByNameAndIndexRange(const String& p_pattern, uint32_t p_first,
                                                              uint32_t p_last, bool_t p_recursive,
                                                              IListOfObjects* p_list) const
{
    IListOfObjects* nodes = itemTreeOutermost(this)->getNodes();
    if (nodes == nullptr) {
        return p_list;
    }
    IListOfObjects* tempList = p_list;
    if (tempList == nullptr) {
        tempList = vek_createObject<IListOfObjects>();
        VEK_ASSERT(tempList != NULL);
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IViewItem<T>* child = getViewItemOfNode(*it);
        if (child == nullptr) {
            continue;
        }
        const uint32_t index = child->getIndex();
        if (child->getName().matchWildcard(p_pattern) && (p_first == kItemTreeAnyIndex || index >= p_first) &&
            (p_last == kItemTreeAnyIndex || index <= p_last)) {
            tempList->pushBack(child);
        }
        if (p_recursive) {
            child->findViewItemsByNameAndIndexRange(p_pattern, p_first, p_last, 1, tempList);
        }
    }
    return tempList;
}

// A child address answers the first selected descendant's reference; any
// other name is one of the outermost object's own members.
template <typename T>
VariableReference* ViewItem<T>::getVariableReference(const String& p_name)
{
    if (p_name.isEmpty()) {
        return nullptr;
    }
    IViewItem<T>* outermost = itemTreeOutermost(this);
    ItemTreePathHead head;
    if (splitItemTreeChildAddress(p_name, head)) {
        IListOfObjects* selected =
            outermost->findViewItemsByNameAndIndexRange(head.m_pattern, head.m_first, head.m_last, 1, nullptr);
        if (selected != nullptr) {
            VariableReference* reference = nullptr;
            for (IListOfObjects::iterator it = selected->begin(); it != selected->end() && reference == nullptr;
                 ++it) {
                IViewItem<T>* item = getViewItemOfNode(*it);
                if (item != nullptr) {
                    reference = item->getVariableReference(head.m_rest);
                }
            }
            selected->release();
            if (reference != nullptr) {
                return reference;
            }
        }
    }
    return outermost->getVariableReferenceByPath(p_name);
}

// Writing through a reference neither bumps nor marks; "hidden" and
// "enabled" tell the container view to watch those members.
template <typename T>
VariableReference* ViewItem<T>::getVariableReferenceByPath(const String& p_path)
{
    if (p_path == "hidden") {
        m_reservedViewItem->addMutableAccessFlags(kItemTreeHiddenAccess);
    } else if (p_path == "enabled") {
        m_reservedViewItem->addMutableAccessFlags(kItemTreeEnabledAccess);
    }
    String name;
    String rest;
    p_path.splitAtFirstDot(name, rest);
    const uint32_t member = findItemTreeMember(name);
    if (member == VEK_NAME_INDEX_NOT_FOUND) {
        return WTreeNodeListOfObjects::getVariableReferenceByPath(p_path);
    }
    if (!rest.isEmpty()) {
        return nullptr;
    }
    switch (member) {
    case ITEM_TREE_MEMBER_NAME:
        return new VariableReference(VEK_VARIABLE_STRING, &m_name);
    case ITEM_TREE_MEMBER_INDEX:
        return new VariableReference(VEK_VARIABLE_UINT32, &m_index);
    case ITEM_TREE_MEMBER_COLUMN:
        return new VariableReference(VEK_VARIABLE_STRING, &m_column);
    case ITEM_TREE_MEMBER_ENABLED:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_enabled);
    case ITEM_TREE_MEMBER_VISIBLE:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_visible);
    default:
        return new VariableReference(VEK_VARIABLE_UINT8, &m_hidden);
    }
}

// No member is set by path: setVariableValue writes through references.
template <typename T>
bool_t ViewItem<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return WTreeNodeListOfObjects::setVariableValueByPath(p_path, p_value);
}

// A child address sets every selected descendant and leaves no fallback to
// the outermost object's own members. The caller keeps the value.
template <typename T>
bool_t ViewItem<T>::setVariableValue(const String& p_name, VariableValue* p_value)
{
    if (p_name.isEmpty() || p_value == nullptr) {
        return 0;
    }
    IViewItem<T>* outermost = itemTreeOutermost(this);
    ItemTreePathHead head;
    if (splitItemTreeChildAddress(p_name, head)) {
        IListOfObjects* selected =
            outermost->findViewItemsByNameAndIndexRange(head.m_pattern, head.m_first, head.m_last, 1, nullptr);
        if (selected == nullptr) {
            return 0;
        }
        bool_t anySet = 0;
        for (IListOfObjects::iterator it = selected->begin(); it != selected->end(); ++it) {
            IViewItem<T>* item = getViewItemOfNode(*it);
            if (item != nullptr && item->setVariableValue(head.m_rest, p_value)) {
                anySet = 1;
            }
        }
        selected->release();
        return anySet;
    }
    if (outermost->setVariableValueByPath(p_name, p_value)) {
        return 1;
    }
    return assignItemTreeMember(outermost->getVariableReference(p_name), p_value);
}

// The class itself is compiled with its other members (vek_view_item.cpp).
#define VEK_VIEW_ITEM_TREE_MEMBERS(p_type)                                                                           \
    template IViewItem<p_type>* ViewItem<p_type>::getViewItemOfNode(IObject*);                                     \
    template bool_t ViewItem<p_type>::isSelfOrAncestor(ITreeNodeListOfObjects*);                                   \
    template bool_t ViewItem<p_type>::pushFront(ITreeNodeListOfObjects*);                                          \
    template bool_t ViewItem<p_type>::pushBack(ITreeNodeListOfObjects*);                                           \
    template bool_t ViewItem<p_type>::remove(ITreeNodeListOfObjects*);                                             \
    template void ViewItem<p_type>::clearNodes();                                                                  \
    template IViewItem<p_type>* ViewItem<p_type>::findByNameAndIndex(const String&, uint32_t, bool_t) const;       \
    template IListOfObjects* ViewItem<p_type>::findViewItemsByNameAndIndexRange(const String&, uint32_t, uint32_t, \
                                                                                bool_t, IListOfObjects*) const;    \
    template VariableReference* ViewItem<p_type>::getVariableReference(const String&);                             \
    template VariableReference* ViewItem<p_type>::getVariableReferenceByPath(const String&);                       \
    template bool_t ViewItem<p_type>::setVariableValueByPath(const String&, VariableValue*);                       \
    template bool_t ViewItem<p_type>::setVariableValue(const String&, VariableValue*);
VEK_VIEW_ITEM_TREE_MEMBERS(float)
VEK_VIEW_ITEM_TREE_MEMBERS(double)
#undef VEK_VIEW_ITEM_TREE_MEMBERS

}  // namespace vek
