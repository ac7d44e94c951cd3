#include "vek_core/collections/vek_tree_node_hash_map_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"

namespace vek {

template <typename K>
void TreeNodeHashMapOfObjectsCoreReserved<K>::init_This()
{
    this->m_object->init_Backwards();
}

template <typename K>
void TreeNodeHashMapOfObjectsCoreReserved<K>::release_This()
{
    this->m_object->release_Backwards();
}

VEK_DEFINE_KEYED_PART_COPY_STEP(TreeNodeHashMapOfObjectsCoreReserved, ITreeNodeHashMapOfObjects)

template <typename K>
TreeNodeHashMapOfObjects<K>::TreeNodeHashMapOfObjects()
    : Object(),
      TreeNodeParentLink<ITreeNodeHashMapOfObjects<K>>(),
      m_nodes(nullptr),
      m_guidNodes(nullptr),
      m_treeNodeHashMapOfObjectsReserved(nullptr)
{
    m_treeNodeHashMapOfObjectsReserved = new TreeNodeHashMapOfObjectsCoreReserved<K>(this);
    init_Backwards();
}

template <typename K>
TreeNodeHashMapOfObjects<K>::~TreeNodeHashMapOfObjects()
{
    release_Backwards();
    m_treeNodeHashMapOfObjectsReserved->destroy();
    m_treeNodeHashMapOfObjectsReserved = nullptr;
}

VEK_DEFINE_KEYED_OBJECT_COPYING(TreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects)
VEK_DEFINE_KEYED_OBJECT_IDENTITY(TreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects, VEK_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID)

template <typename K>
IObject* TreeNodeHashMapOfObjects<K>::clone()
{
    TreeNodeHashMapOfObjects* object = new TreeNodeHashMapOfObjects();
    object->copy(this, 1);
    return object;
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::collectResourceGUIDReferences(bool_t p_recursive,
                                                                HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename IHashMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_second != nullptr) {
            it->m_second->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename IHashMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_second != nullptr) {
            it->m_second->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    for (typename IHashMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_second != nullptr) {
            it->m_second->replaceGUIDsWhereAvailable(p_recursive, p_guids);
            m_guidNodes->pushBack(it->m_second->getGUID(), it->m_second, nullptr);
        }
    }
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::clearGUID(bool_t p_recursive)
{
    Object::clearGUID(p_recursive);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    for (typename IHashMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (it->m_second != nullptr) {
            it->m_second->clearGUID(1);
            m_guidNodes->pushBack(it->m_second->getGUID(), it->m_second, nullptr);
        }
    }
}

// The source is held while this node is cleared: it may be one of the
// descendants, kept alive by this node alone.
template <typename K>
void TreeNodeHashMapOfObjects<K>::copy(const ITreeNodeHashMapOfObjects<K>* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    TreeNodeHashMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    source->addRef();
    TreeNodeHashMapOfObjects::clear();
    copy_Backwards(source, p_deep);
    source->release();
}

template <typename K>
bool_t TreeNodeHashMapOfObjects<K>::pushFront(const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node)
{
    if (!store(p_key, p_node, 1)) {
        return 0;
    }
    if (p_node == nullptr) {
        return 1;
    }
    p_node->setParent(getTopLevelNode());
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    file(p_node, 1);
    return 1;
}

template <typename K>
bool_t TreeNodeHashMapOfObjects<K>::pushBack(const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node)
{
    if (!store(p_key, p_node, 0)) {
        return 0;
    }
    if (p_node == nullptr) {
        return 1;
    }
    p_node->setParent(getTopLevelNode());
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    file(p_node, 0);
    return 1;
}

template <typename K>
ITreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getNode(const K& p_key)
{
    if (m_nodes == nullptr) {
        return nullptr;
    }
    typename IHashMapOfObjects<K>::iterator found = m_nodes->find(p_key);
    if (found == m_nodes->end()) {
        return nullptr;
    }
    return dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(found->m_second);
}

template <typename K>
ITreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::findNode(const GUID_t& p_guid,
                                                                                 bool_t p_recursive)
{
    if (m_guidNodes == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<GUID_t>::iterator found = m_guidNodes->find(p_guid);
    if (found != m_guidNodes->end()) {
        return dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(found->m_second);
    }
    if (!p_recursive || m_nodes == nullptr) {
        return nullptr;
    }
    for (typename IHashMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        ITreeNodeHashMapOfObjects<K>* child = dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(it->m_second);
        ITreeNodeHashMapOfObjects<K>* node = child != nullptr ? child->findNode(p_guid, 1) : nullptr;
        if (node != nullptr) {
            return node;
        }
    }
    return nullptr;
}

template <typename K>
ITreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getParent(uint32_t p_level)
{
    return this->getParentAt(p_level);
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::setParent(ITreeNodeHashMapOfObjects<K>* p_parent)
{
    this->setParentLink(p_parent);
}

template <typename K>
IHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getNodes()
{
    return m_nodes;
}

// A child whose link names another node (it was pushed there since) keeps
// its link.
template <typename K>
void TreeNodeHashMapOfObjects<K>::clearNodes()
{
    if (m_nodes != nullptr) {
        for (typename IHashMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            if (it->m_second == nullptr) {
                continue;
            }
            VEK_ASSERT(it->m_second->findClassGUID(ITreeNodeHashMapOfObjects<K>::getClassGUIDStatic()));
            ITreeNodeHashMapOfObjects<K>* child = dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(it->m_second);
            if (child != nullptr && this->isLinkedTo(child, this)) {
                child->setParent(nullptr);
            }
        }
        IHashMapOfObjects<K>* nodes = m_nodes;
        m_nodes = nullptr;
        nodes->release();
    }
    releaseIndex();
}

template <typename K>
TreeNodeHashMapOfObjectsReserved<K>* TreeNodeHashMapOfObjects<K>::getReserved()
{
    return m_treeNodeHashMapOfObjectsReserved;
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::init_Backwards()
{
    this->setParentLink(nullptr);
    m_nodes = nullptr;
    m_guidNodes = nullptr;
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::release_Backwards()
{
    clearNodes();
}

// Each copy goes in through the top-level pushBack, which links and files
// it, and is then released once: the node keeps the references of its map
// and index (none when the key was refused, so a refused clone goes).
template <typename K>
void TreeNodeHashMapOfObjects<K>::copy_Backwards(const ITreeNodeHashMapOfObjects<K>* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const TreeNodeHashMapOfObjects* source = getImplementationOf(p_src);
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
    ITreeNodeHashMapOfObjects<K>* top = getTopLevelNode();
    for (typename IHashMapOfObjects<K>::iterator it = source->m_nodes->begin(); it != source->m_nodes->end(); ++it) {
        if (it->m_second == nullptr) {
            top->pushBack(it->m_first, nullptr);
            continue;
        }
        ITreeNodeHashMapOfObjects<K>* child = dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(it->m_second);
        if (child == nullptr) {
            VEK_LOG_WARN("Child of class %s is not a %s, not copied", it->m_second->getClassName().getData(),
                         getClassName().getData());
            continue;
        }
        IObject* added = p_deep ? child->clone() : child->addRef();
        ITreeNodeHashMapOfObjects<K>* node = dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(added);
        if (node != nullptr) {
            top->pushBack(it->m_first, node);
        }
        if (added != nullptr) {
            added->release();
        }
    }
}

template <typename K>
TreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getImplementationOf(const IObject* p_object)
{
    const Object* object = Object::getObjectOf(p_object);
    return const_cast<TreeNodeHashMapOfObjects*>(dynamic_cast<const TreeNodeHashMapOfObjects*>(object));
}

template <typename K>
ITreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getTopLevelNode() const
{
    ITreeNodeHashMapOfObjects<K>* node = dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(getTopLevelInterface());
    return node != nullptr ? node : const_cast<TreeNodeHashMapOfObjects*>(this);
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::releaseIndex()
{
    IHashMapOfObjects<GUID_t>* index = m_guidNodes;
    m_guidNodes = nullptr;
    if (index != nullptr) {
        index->release();
    }
}

// The children map is built here, not through the factory table.
template <typename K>
bool_t TreeNodeHashMapOfObjects<K>::store(const K& p_key, ITreeNodeHashMapOfObjects<K>* p_node, bool_t p_front)
{
    if (m_nodes == nullptr) {
        m_nodes = new HashMapOfObjects<K>();
    }
    return p_front ? m_nodes->pushFront(p_key, p_node, nullptr) : m_nodes->pushBack(p_key, p_node, nullptr);
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::file(ITreeNodeHashMapOfObjects<K>* p_node, bool_t p_front)
{
    if (p_front) {
        m_guidNodes->pushFront(p_node->getGUID(), p_node, nullptr);
    } else {
        m_guidNodes->pushBack(p_node->getGUID(), p_node, nullptr);
    }
}

#define VEK_DEFINE_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class TreeNodeHashMapOfObjectsCoreReserved<p_key>;                                               \
    template class TreeNodeHashMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_TREE_NODE_HASH_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
