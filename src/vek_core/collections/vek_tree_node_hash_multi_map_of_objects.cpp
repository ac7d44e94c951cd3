#include "vek_core/collections/vek_tree_node_hash_multi_map_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"

namespace vek {

template <typename K>
void TreeNodeHashMultiMapOfObjectsCoreReserved<K>::init_This()
{
    this->m_object->init_Backwards();
}

template <typename K>
void TreeNodeHashMultiMapOfObjectsCoreReserved<K>::release_This()
{
    this->m_object->release_Backwards();
}

VEK_DEFINE_KEYED_PART_COPY_STEP(TreeNodeHashMultiMapOfObjectsCoreReserved, ITreeNodeHashMultiMapOfObjects)

template <typename K>
TreeNodeHashMultiMapOfObjects<K>::TreeNodeHashMultiMapOfObjects()
    : Object(),
      TreeNodeParentLink<ITreeNodeHashMultiMapOfObjects<K>>(),
      m_nodes(nullptr),
      m_guidNodes(nullptr),
      m_treeNodeHashMultiMapOfObjectsReserved(nullptr)
{
    m_treeNodeHashMultiMapOfObjectsReserved = new TreeNodeHashMultiMapOfObjectsCoreReserved<K>(this);
    init_Backwards();
}

template <typename K>
TreeNodeHashMultiMapOfObjects<K>::~TreeNodeHashMultiMapOfObjects()
{
    release_Backwards();
    m_treeNodeHashMultiMapOfObjectsReserved->destroy();
    m_treeNodeHashMultiMapOfObjectsReserved = nullptr;
}

VEK_DEFINE_KEYED_OBJECT_COPYING(TreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects)
VEK_DEFINE_KEYED_OBJECT_IDENTITY(TreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects,
                                 VEK_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID)

template <typename K>
IObject* TreeNodeHashMultiMapOfObjects<K>::clone()
{
    TreeNodeHashMultiMapOfObjects* object = new TreeNodeHashMultiMapOfObjects();
    object->copy(this, 1);
    return object;
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::collectResourceGUIDReferences(
    bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            if (it->m_values.m_data[i] != nullptr) {
                it->m_values.m_data[i]->collectResourceGUIDReferences(p_recursive, p_references);
            }
        }
    }
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            if (it->m_values.m_data[i] != nullptr) {
                it->m_values.m_data[i]->collectGUIDsWhereAvailable(p_recursive, p_guids);
            }
        }
    }
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::replaceGUIDsWhereAvailable(bool_t p_recursive,
                                                                  HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            if (it->m_values.m_data[i] != nullptr) {
                it->m_values.m_data[i]->replaceGUIDsWhereAvailable(p_recursive, p_guids);
            }
        }
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    fileChildren();
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::clearGUID(bool_t p_recursive)
{
    Object::clearGUID(p_recursive);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            if (it->m_values.m_data[i] != nullptr) {
                it->m_values.m_data[i]->clearGUID(1);
            }
        }
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    fileChildren();
}

// The source is held while this node is cleared: it may be one of the
// descendants, kept alive by this node alone.
template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::copy(const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    TreeNodeHashMultiMapOfObjects* source = getImplementationOf(p_src);
    if (source == nullptr) {
        VEK_LOG_WARN("Source of the copy is not a %s, nothing copied", getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    source->addRef();
    TreeNodeHashMultiMapOfObjects::clear();
    copy_Backwards(source, p_deep);
    source->release();
}

template <typename K>
Array<IObject*>* TreeNodeHashMultiMapOfObjects<K>::pushFront(const K& p_key,
                                                             ITreeNodeHashMultiMapOfObjects<K>* p_node)
{
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    return store(p_key, p_node, 1);
}

template <typename K>
Array<IObject*>* TreeNodeHashMultiMapOfObjects<K>::pushBack(const K& p_key,
                                                            ITreeNodeHashMultiMapOfObjects<K>* p_node)
{
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    return store(p_key, p_node, 0);
}

template <typename K>
Array<IObject*>* TreeNodeHashMultiMapOfObjects<K>::getNodes(const K& p_key)
{
    if (m_nodes == nullptr) {
        return nullptr;
    }
    typename IHashMultiMapOfObjects<K>::iterator found = m_nodes->find(p_key);
    if (found == m_nodes->end()) {
        return nullptr;
    }
    return &found->m_values;
}

template <typename K>
ITreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getNode(const K& p_key, uint64_t p_index)
{
    Array<IObject*>* nodes = getNodes(p_key);
    if (nodes == nullptr || p_index >= nodes->m_size) {
        return nullptr;
    }
    return dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(nodes->m_data[p_index]);
}

template <typename K>
ITreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getParent(uint32_t p_level)
{
    return this->getParentAt(p_level);
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::setParent(ITreeNodeHashMultiMapOfObjects<K>* p_parent)
{
    this->setParentLink(p_parent);
}

template <typename K>
ITreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::findNode(const GUID_t& p_guid,
                                                                              bool_t p_recursive)
{
    if (m_guidNodes == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<GUID_t>::iterator found = m_guidNodes->find(p_guid);
    if (found != m_guidNodes->end()) {
        return dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(found->m_second);
    }
    if (!p_recursive || m_nodes == nullptr) {
        return nullptr;
    }
    for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            ITreeNodeHashMultiMapOfObjects<K>* child =
                dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(it->m_values.m_data[i]);
            ITreeNodeHashMultiMapOfObjects<K>* node = child != nullptr ? child->findNode(p_guid, 1) : nullptr;
            if (node != nullptr) {
                return node;
            }
        }
    }
    return nullptr;
}

template <typename K>
IHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getNodes()
{
    return m_nodes;
}

// No kind check on the children. A child whose link names another node (it
// was pushed there since) keeps its link.
template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::clearNodes()
{
    if (m_nodes != nullptr) {
        for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            for (size_t i = 0; i < it->m_values.m_size; ++i) {
                ITreeNodeHashMultiMapOfObjects<K>* child =
                    dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(it->m_values.m_data[i]);
                if (child != nullptr && this->isLinkedTo(child, this)) {
                    child->setParent(nullptr);
                }
            }
        }
        IHashMultiMapOfObjects<K>* nodes = m_nodes;
        m_nodes = nullptr;
        nodes->release();
    }
    releaseIndex();
}

template <typename K>
TreeNodeHashMultiMapOfObjectsReserved<K>* TreeNodeHashMultiMapOfObjects<K>::getReserved()
{
    return m_treeNodeHashMultiMapOfObjectsReserved;
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::init_Backwards()
{
    this->setParentLink(nullptr);
    m_nodes = nullptr;
    m_guidNodes = nullptr;
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::release_Backwards()
{
    clearNodes();
}

// Each copy goes in through the top-level pushBack, which files and links
// it, and is then released once: the node keeps the references of its map
// and index (none when the GUID was filed already, so a refused clone goes).
template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::copy_Backwards(const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const TreeNodeHashMultiMapOfObjects* source = getImplementationOf(p_src);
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
    ITreeNodeHashMultiMapOfObjects<K>* top = getTopLevelNode();
    for (typename IHashMultiMapOfObjects<K>::iterator it = source->m_nodes->begin(); it != source->m_nodes->end();
         ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            IObject* entry = it->m_values.m_data[i];
            if (entry == nullptr) {
                top->pushBack(it->m_key, nullptr);
                continue;
            }
            ITreeNodeHashMultiMapOfObjects<K>* child = dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(entry);
            if (child == nullptr) {
                VEK_LOG_WARN("Child of class %s is not a %s, not copied", entry->getClassName().getData(),
                             getClassName().getData());
                continue;
            }
            IObject* added = p_deep ? child->clone() : child->addRef();
            ITreeNodeHashMultiMapOfObjects<K>* node = dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(added);
            if (node != nullptr) {
                top->pushBack(it->m_key, node);
            }
            if (added != nullptr) {
                added->release();
            }
        }
    }
}

template <typename K>
TreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getImplementationOf(const IObject* p_object)
{
    const Object* object = Object::getObjectOf(p_object);
    return const_cast<TreeNodeHashMultiMapOfObjects*>(dynamic_cast<const TreeNodeHashMultiMapOfObjects*>(object));
}

template <typename K>
ITreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getTopLevelNode() const
{
    ITreeNodeHashMultiMapOfObjects<K>* node =
        dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(getTopLevelInterface());
    return node != nullptr ? node : const_cast<TreeNodeHashMultiMapOfObjects*>(this);
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::releaseIndex()
{
    IHashMapOfObjects<GUID_t>* index = m_guidNodes;
    m_guidNodes = nullptr;
    if (index != nullptr) {
        index->release();
    }
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::fileChildren()
{
    for (typename IHashMultiMapOfObjects<K>::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        for (size_t i = 0; i < it->m_values.m_size; ++i) {
            IObject* child = it->m_values.m_data[i];
            if (child != nullptr) {
                m_guidNodes->pushBack(child->getGUID(), child, nullptr);
            }
        }
    }
}

// The children map is built here, not through the factory table.
template <typename K>
Array<IObject*>* TreeNodeHashMultiMapOfObjects<K>::store(const K& p_key, ITreeNodeHashMultiMapOfObjects<K>* p_node,
                                                         bool_t p_front)
{
    if (p_node != nullptr) {
        const bool_t filed = p_front ? m_guidNodes->pushFront(p_node->getGUID(), p_node, nullptr)
                                     : m_guidNodes->pushBack(p_node->getGUID(), p_node, nullptr);
        if (!filed) {
            return nullptr;
        }
    }
    if (m_nodes == nullptr) {
        m_nodes = new HashMultiMapOfObjects<K>();
    }
    if (p_node != nullptr) {
        p_node->setParent(getTopLevelNode());
    }
    return p_front ? m_nodes->pushFront(p_key, p_node, nullptr) : m_nodes->pushBack(p_key, p_node, nullptr);
}

#define VEK_DEFINE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE(p_key, p_token, p_form, p_typeName, p_variableType) \
    template class TreeNodeHashMultiMapOfObjectsCoreReserved<p_key>;                                                \
    template class TreeNodeHashMultiMapOfObjects<p_key>;
VEK_OBJECT_MAP_KEY_TABLE_WITHOUT_GUID(VEK_DEFINE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE)
#undef VEK_DEFINE_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_INSTANCE

}  // namespace vek
