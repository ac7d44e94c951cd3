#include "vek_core/collections/vek_tree_node_sorted_map_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"

namespace vek {

template <typename K>
void TreeNodeSortedMapOfObjectsCoreReserved<K>::init_This()
{
    this->m_object->init_Backwards();
}

template <typename K>
void TreeNodeSortedMapOfObjectsCoreReserved<K>::release_This()
{
    this->m_object->release_Backwards();
}

VEK_DEFINE_KEYED_PART_COPY_STEP(TreeNodeSortedMapOfObjectsCoreReserved, ITreeNodeSortedMapOfObjects)

template <typename K>
bool_t TreeNodeSortedMapOfObjectsCoreReserved<K>::insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node)
{
    return this->m_object->insert_Backwards(p_key, p_node);
}

template <typename K>
TreeNodeSortedMapOfObjects<K>::TreeNodeSortedMapOfObjects()
    : Object(),
      TreeNodeParentLink<ITreeNodeSortedMapOfObjects<K>>(),
      m_nodes(nullptr),
      m_treeNodeSortedMapOfObjectsReserved(nullptr)
{
    m_treeNodeSortedMapOfObjectsReserved = new TreeNodeSortedMapOfObjectsCoreReserved<K>(this);
    init_Backwards();
}

template <typename K>
TreeNodeSortedMapOfObjects<K>::~TreeNodeSortedMapOfObjects()
{
    release_Backwards();
    m_treeNodeSortedMapOfObjectsReserved->destroy();
    m_treeNodeSortedMapOfObjectsReserved = nullptr;
}

VEK_DEFINE_KEYED_OBJECT_COPYING(TreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects)
VEK_DEFINE_KEYED_OBJECT_IDENTITY(TreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects,
                                 VEK_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID)

template <typename K>
IObject* TreeNodeSortedMapOfObjects<K>::clone()
{
    TreeNodeSortedMapOfObjects* object = new TreeNodeSortedMapOfObjects();
    object->copy(this, 1);
    return object;
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::collectResourceGUIDReferences(bool_t p_recursive,
                                                                  HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename ISortedMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename ISortedMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename ISortedMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->replaceGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::clearGUID(bool_t p_recursive)
{
    Object::clearGUID(p_recursive);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename ISortedMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_value != nullptr) {
            it->m_value->clearGUID(p_recursive);
        }
    }
}

// The source is held while this node is cleared: it may be one of the
// descendants, kept alive by this node alone.
template <typename K>
void TreeNodeSortedMapOfObjects<K>::copy(const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    TreeNodeSortedMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    source->addRef();
    TreeNodeSortedMapOfObjects::clear();
    copy_Backwards(source, p_deep);
    source->release();
}

template <typename K>
bool_t TreeNodeSortedMapOfObjects<K>::insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node)
{
    return insert_Backwards(p_key, p_node);
}

template <typename K>
ITreeNodeSortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getNode(const K& p_key)
{
    if (m_nodes == nullptr) {
        return nullptr;
    }
    return dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(m_nodes->get(p_key));
}

template <typename K>
ITreeNodeSortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getParent(uint32_t p_level)
{
    return this->getParentAt(p_level);
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::setParent(ITreeNodeSortedMapOfObjects<K>* p_parent)
{
    this->setParentLink(p_parent);
}

template <typename K>
ISortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getNodes()
{
    return m_nodes;
}

// A child whose link names another node (it was inserted there since) keeps
// its link.
template <typename K>
void TreeNodeSortedMapOfObjects<K>::clearNodes()
{
    if (m_nodes == nullptr) {
        return;
    }
    // Each child is seen as the second of a pair, as in the other keyed
    // nodes, so that the assertion reads alike.
    struct Entry {
        IObject* m_second;
    };
    for (typename ISortedMapOfObjects<K>::iterator position = m_nodes->begin(); position != m_nodes->end();
         ++position) {
        if (position->m_value == nullptr) {
            continue;
        }
        const Entry entry = {position->m_value};
        const Entry* it = &entry;
        VEK_ASSERT(it->m_second->findClassGUID(ITreeNodeSortedMapOfObjects<K>::getClassGUIDStatic()));
        ITreeNodeSortedMapOfObjects<K>* child = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(it->m_second);
        if (child != nullptr && this->isLinkedTo(child, this)) {
            child->setParent(nullptr);
        }
    }
    ISortedMapOfObjects<K>* nodes = m_nodes;
    m_nodes = nullptr;
    nodes->release();
}

template <typename K>
TreeNodeSortedMapOfObjectsReserved<K>* TreeNodeSortedMapOfObjects<K>::getReserved()
{
    return m_treeNodeSortedMapOfObjectsReserved;
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::init_Backwards()
{
    this->setParentLink(nullptr);
    m_nodes = nullptr;
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::release_Backwards()
{
    clearNodes();
}

// Each copy goes in through the top-level insert, which links it, and is
// then released once: the node keeps the reference of its map (none when the
// key was refused, so a refused clone goes).
template <typename K>
void TreeNodeSortedMapOfObjects<K>::copy_Backwards(const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const TreeNodeSortedMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    Object::copy_This(source);
    if (source->m_nodes == nullptr) {
        return;
    }
    ITreeNodeSortedMapOfObjects<K>* top = getTopLevelNode();
    for (typename ISortedMapOfObjects<K>::iterator it = source->m_nodes->begin(); it != source->m_nodes->end();
         ++it) {
        if (it->m_value == nullptr) {
            top->insert(it->m_key, nullptr);
            continue;
        }
        ITreeNodeSortedMapOfObjects<K>* child = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(it->m_value);
        if (child == nullptr) {
            VEK_LOG_WARN("Child of class %s is not a %s, not copied", it->m_value->getClassName().getData(),
                         getClassName().getData());
            continue;
        }
        IObject* added = p_deep ? child->clone() : child->addRef();
        ITreeNodeSortedMapOfObjects<K>* node = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(added);
        if (node != nullptr) {
            top->insert(it->m_key, node);
        }
        if (added != nullptr) {
            added->release();
        }
    }
}

// The map takes the new reference before the displaced child is handed
// back, so inserting the child the key holds keeps it alive. The displaced
// child is unlinked only when its link names this node and no other key of
// this node holds it; it is released last.
template <typename K>
bool_t TreeNodeSortedMapOfObjects<K>::insert_Backwards(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node)
{
    const bool_t made = m_nodes == nullptr;
    if (made) {
        m_nodes = new SortedMapOfObjects<K>();
    }
    IObject* previous = nullptr;
    if (!m_nodes->insert(p_key, p_node, &previous)) {
        if (made) {
            ISortedMapOfObjects<K>* nodes = m_nodes;
            m_nodes = nullptr;
            nodes->release();
        }
        return 0;
    }
    if (p_node != nullptr) {
        p_node->setParent(getTopLevelNode());
    }
    if (previous == nullptr) {
        return 1;
    }
    ITreeNodeSortedMapOfObjects<K>* displaced = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(previous);
    if (displaced != nullptr && Object::getObjectOf(displaced) != Object::getObjectOf(p_node) &&
        this->isLinkedTo(displaced, this) && !holds(previous)) {
        displaced->setParent(nullptr);
    }
    previous->release();
    return 1;
}

template <typename K>
TreeNodeSortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getImplementationOf(const IObject* p_object)
{
    const Object* object = Object::getObjectOf(p_object);
    return const_cast<TreeNodeSortedMapOfObjects*>(dynamic_cast<const TreeNodeSortedMapOfObjects*>(object));
}

template <typename K>
ITreeNodeSortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getTopLevelNode() const
{
    ITreeNodeSortedMapOfObjects<K>* node = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(getTopLevelInterface());
    return node != nullptr ? node : const_cast<TreeNodeSortedMapOfObjects*>(this);
}

template <typename K>
bool_t TreeNodeSortedMapOfObjects<K>::holds(const IObject* p_object) const
{
    if (m_nodes == nullptr) {
        return 0;
    }
    const Object* object = Object::getObjectOf(p_object);
    for (typename ISortedMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_value != nullptr && Object::getObjectOf(it->m_value) == object) {
            return 1;
        }
    }
    return 0;
}

#define VEK_DEFINE_TREE_NODE_SORTED_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class TreeNodeSortedMapOfObjectsCoreReserved<p_key>;                                               \
    template class TreeNodeSortedMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_TREE_NODE_SORTED_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_TREE_NODE_SORTED_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
