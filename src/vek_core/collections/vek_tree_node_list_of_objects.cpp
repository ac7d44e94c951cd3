#include "vek_core/collections/vek_tree_node_list_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_structure_epoch.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

namespace {

const String& listNodesField()
{
    static const String s_name("nodes");
    return s_name;
}

}  // namespace

TreeNodeListOfObjects::TreeNodeListOfObjects()
    : Object(),
      m_parent(nullptr),
      m_parentLock(),
      m_nodes(nullptr),
      m_guidNodes(nullptr),
      m_treeNodeListOfObjectsReserved(nullptr)
{
    m_treeNodeListOfObjectsReserved = new TreeNodeListOfObjectsCoreReserved(this);
    init_Backwards();
}

TreeNodeListOfObjects::~TreeNodeListOfObjects()
{
    release_Backwards();
    m_treeNodeListOfObjectsReserved->destroy();
    m_treeNodeListOfObjectsReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(TreeNodeListOfObjects, Object, ITreeNodeListOfObjects,
                           VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(TreeNodeListOfObjects, Object)
VEK_DEFINE_OBJECT_READING(TreeNodeListOfObjects)

void TreeNodeListOfObjects::init_Backwards()
{
    m_parentLock.writeLock();
    m_parent = nullptr;
    m_parentLock.unlock();
    m_nodes = nullptr;
    m_guidNodes = nullptr;
}

void TreeNodeListOfObjects::release_Backwards()
{
    clearNodes();
}

VariableReference* TreeNodeListOfObjects::getVariableReferenceByPath(const String& p_path)
{
    return Object::getVariableReferenceByPath(p_path);
}

bool_t TreeNodeListOfObjects::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return Object::setVariableValueByPath(p_path, p_value);
}

bool_t TreeNodeListOfObjects::writeSerialized(ISerializer* p_serializer, bool_t p_header,
                                              bool_t& p_hasObjectMembers)
{
    const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
    if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0) : 1;
}

// The children are checked before any is added: a stored child of another
// kind fails the read and leaves the node empty.
bool_t TreeNodeListOfObjects::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    static const String s_defaultClass("ListOfObjects");
    bool_t exists = 0;
    IListOfObjects* nodes = nullptr;
    if (!p_deserializer->readSingleObject<IListOfObjects>(listNodesField(), exists, &nodes, s_defaultClass)) {
        if (nodes != nullptr) {
            nodes->release();
        }
        return 0;
    }
    if (!exists || nodes == nullptr) {
        return 1;
    }
    uint64_t index = 0;
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it, ++index) {
        if (*it != nullptr && (!(*it)->findClassGUID(ITreeNodeListOfObjects::getClassGUIDStatic()) ||
                               dynamic_cast<ITreeNodeListOfObjects*>(*it) == nullptr)) {
            VEK_LOG_WARN("Stored child %llu is of class %s, not a tree node of the list kind",
                         static_cast<unsigned long long>(index), (*it)->getClassName().getData());
            nodes->release();
            return 0;
        }
    }
    ITreeNodeListOfObjects* top = getTopLevelNode();
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        top->pushBack(dynamic_cast<ITreeNodeListOfObjects*>(*it));
    }
    nodes->release();
    return 1;
}

bool_t TreeNodeListOfObjects::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                        bool_t p_header, bool_t& p_hasObjectMembers,
                                                        bool_t p_omitNodes)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (!p_header && p_firstPass) {
        return 1;
    }
    IListOfObjects* nodes = p_omitNodes ? nullptr : m_nodes;
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject(listNodesField(), nodes, p_hasObjectMembers);
    }
    return p_serializer->writeSingleObject(listNodesField(), nodes);
}

// A source that is not a TreeNodeListOfObjects (nor a wrapper of one)
// changes nothing.
void TreeNodeListOfObjects::copyFromSameClass(const IObject* p_src)
{
    const TreeNodeListOfObjects* source = dynamic_cast<const TreeNodeListOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from an object of class %s: not a TreeNodeListOfObjects",
                     p_src != nullptr ? p_src->getClassName().getData() : "NULL");
        return;
    }
    copy(source, 1);
}

IObject* TreeNodeListOfObjects::clone()
{
    TreeNodeListOfObjects* object = new TreeNodeListOfObjects();
    object->copy(this, 1);
    return object;
}

void TreeNodeListOfObjects::collectResourceGUIDReferences(bool_t p_recursive,
                                                          HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (*it != nullptr) {
            (*it)->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

void TreeNodeListOfObjects::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (*it != nullptr) {
            (*it)->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

void TreeNodeListOfObjects::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (*it != nullptr) {
            (*it)->replaceGUIDsWhereAvailable(1, p_guids);
        }
    }
    fileChildren();
}

void TreeNodeListOfObjects::clearGUID(bool_t p_recursive)
{
    Object::clearGUID(p_recursive);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (*it != nullptr) {
            (*it)->clearGUID(1);
        }
    }
    fileChildren();
}

// The source is held while this node is cleared: it may be one of the
// children, kept alive by this node alone.
void TreeNodeListOfObjects::copy(const ITreeNodeListOfObjects* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    if (Object::getObjectOf(p_src) == this) {
        return;
    }
    IObject* source = const_cast<ITreeNodeListOfObjects*>(p_src)->addRef();
    clear();
    copy_Backwards(p_src, p_deep);
    source->release();
}

bool_t TreeNodeListOfObjects::pushFront(ITreeNodeListOfObjects* p_child)
{
    if (m_nodes == nullptr) {
        m_nodes = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_nodes != NULL);
    }
    if (!m_nodes->pushFront(p_child)) {
        return 0;
    }
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    adopt(p_child, 1);
    return 1;
}

bool_t TreeNodeListOfObjects::pushBack(ITreeNodeListOfObjects* p_child)
{
    if (m_nodes == nullptr) {
        m_nodes = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_nodes != NULL);
    }
    if (!m_nodes->pushBack(p_child)) {
        return 0;
    }
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    adopt(p_child, 0);
    return 1;
}

// The child is held to the end: the entry removed may be the last
// reference this node had on it. Its index entry is found by the child
// itself, whatever its GUID has become, and goes only once the child stands
// in the list no more; the child is then unlinked if its link names this
// node.
bool_t TreeNodeListOfObjects::remove(ITreeNodeListOfObjects* p_child)
{
    if (m_nodes == nullptr) {
        return 0;
    }
    IListOfObjects::iterator position = m_nodes->find(p_child);
    if (position == m_nodes->end()) {
        return 0;
    }
    if (p_child != nullptr) {
        p_child->addRef();
    }
    m_nodes->remove(position);
    bool_t result = 1;
    if (m_guidNodes == nullptr) {
        result = 0;
    } else if (p_child != nullptr && m_nodes->find(p_child) == m_nodes->end()) {
        result = 0;
        for (IHashMapOfObjects<GUID_t>::iterator it = m_guidNodes->begin(); it != m_guidNodes->end(); ++it) {
            if (it->m_second == static_cast<IObject*>(p_child)) {
                result = m_guidNodes->remove(it);
                break;
            }
        }
        if (isLinkedHere(p_child)) {
            p_child->setParent(nullptr);
        }
    }
    if (p_child != nullptr) {
        p_child->release();
    }
    return result;
}

// The parent's own getParent climbs on while this node's read lock is held.
ITreeNodeListOfObjects* TreeNodeListOfObjects::getParent(uint32_t p_level)
{
    if (p_level == 0) {
        return nullptr;
    }
    ITreeNodeListOfObjects* result = nullptr;
    m_parentLock.readLock();
    if (m_parent != nullptr) {
        if (p_level == 1) {
            m_parent->addRef();
            result = m_parent;
        } else {
            result = m_parent->getParent(p_level - 1);
        }
    }
    m_parentLock.unlock();
    return result;
}

void TreeNodeListOfObjects::setParent(ITreeNodeListOfObjects* p_parent)
{
    m_parentLock.writeLock();
    m_parent = p_parent;
    m_parentLock.unlock();
}

ITreeNodeListOfObjects* TreeNodeListOfObjects::findParent(const GUID_t& p_guid)
{
    ITreeNodeListOfObjects* result = nullptr;
    m_parentLock.readLock();
    if (m_parent != nullptr) {
        if (m_parent->getGUID() == p_guid) {
            m_parent->addRef();
            result = m_parent;
        } else {
            result = m_parent->findParent(p_guid);
        }
    }
    m_parentLock.unlock();
    return result;
}

ITreeNodeListOfObjects* TreeNodeListOfObjects::findNode(const GUID_t& p_guid, bool_t p_recursive)
{
    if (m_guidNodes == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<GUID_t>::iterator found = m_guidNodes->find(p_guid);
    if (found != m_guidNodes->end()) {
        return dynamic_cast<ITreeNodeListOfObjects*>(found->m_second);
    }
    if (!p_recursive || m_nodes == nullptr) {
        return nullptr;
    }
    for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        ITreeNodeListOfObjects* child = dynamic_cast<ITreeNodeListOfObjects*>(*it);
        ITreeNodeListOfObjects* node = child != nullptr ? child->findNode(p_guid, 1) : nullptr;
        if (node != nullptr) {
            return node;
        }
    }
    return nullptr;
}

IListOfObjects* TreeNodeListOfObjects::getNodes()
{
    return m_nodes;
}

// A child whose link names another node (it was added there since) keeps
// its link.
void TreeNodeListOfObjects::clearNodes()
{
    if (m_nodes != nullptr) {
        for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            if (*it == nullptr) {
                continue;
            }
            VEK_ASSERT((*it)->findClassGUID(ITreeNodeListOfObjects::getClassGUIDStatic()));
            ITreeNodeListOfObjects* child = dynamic_cast<ITreeNodeListOfObjects*>(*it);
            if (child != nullptr && isLinkedHere(child)) {
                child->setParent(nullptr);
            }
        }
        IListOfObjects* nodes = m_nodes;
        m_nodes = nullptr;
        vek_raiseObjectStructureEpoch();
        nodes->release();
    }
    releaseIndex();
}

ITreeNodeListOfObjects* TreeNodeListOfObjects::getRoot()
{
    ITreeNodeListOfObjects* root = nullptr;
    m_parentLock.readLock();
    if (m_parent != nullptr) {
        root = m_parent->getRoot();
    } else {
        root = getTopLevelNode();
        root->addRef();
    }
    m_parentLock.unlock();
    return root;
}

TreeNodeListOfObjectsReserved* TreeNodeListOfObjects::getReserved()
{
    return m_treeNodeListOfObjectsReserved;
}

// Each copy goes in through the top-level pushBack, which links and files
// it, and is then released once: the node keeps its two references.
void TreeNodeListOfObjects::copy_Backwards(const ITreeNodeListOfObjects* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const TreeNodeListOfObjects* source = dynamic_cast<const TreeNodeListOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from a tree node of class %s: not a TreeNodeListOfObjects",
                     p_src->getClassName().getData());
        return;
    }
    if (source == this) {
        return;
    }
    Object::copy_This(source);
    if (source->m_nodes == nullptr) {
        return;
    }
    ITreeNodeListOfObjects* top = getTopLevelNode();
    for (IListOfObjects::iterator it = source->m_nodes->begin(); it != source->m_nodes->end(); ++it) {
        if (*it == nullptr) {
            top->pushBack(nullptr);
            continue;
        }
        ITreeNodeListOfObjects* child = dynamic_cast<ITreeNodeListOfObjects*>(*it);
        if (child == nullptr) {
            VEK_LOG_WARN("Child of class %s is not a tree node of the list kind, not copied",
                         (*it)->getClassName().getData());
            continue;
        }
        IObject* added = p_deep ? child->clone() : child->addRef();
        ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(added);
        if (node != nullptr) {
            top->pushBack(node);
        }
        if (added != nullptr) {
            added->release();
        }
    }
}

ITreeNodeListOfObjects* TreeNodeListOfObjects::getTopLevelNode() const
{
    ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(getTopLevelInterface());
    return node != nullptr ? node : const_cast<TreeNodeListOfObjects*>(this);
}

// The link is compared by the Object part it leads to, so that a link to
// this node's wrapper counts, also while the wrapper is being destroyed.
bool_t TreeNodeListOfObjects::isLinkedHere(ITreeNodeListOfObjects* p_child) const
{
    TreeNodeListOfObjects* child =
        dynamic_cast<TreeNodeListOfObjects*>(const_cast<Object*>(Object::getObjectOf(p_child)));
    if (child == nullptr) {
        return 1;
    }
    child->m_parentLock.readLock();
    const bool_t linked = child->m_parent != nullptr && Object::getObjectOf(child->m_parent) == this;
    child->m_parentLock.unlock();
    return linked;
}

void TreeNodeListOfObjects::releaseIndex()
{
    IHashMapOfObjects<GUID_t>* index = m_guidNodes;
    m_guidNodes = nullptr;
    if (index != nullptr) {
        index->release();
    }
}

void TreeNodeListOfObjects::fileChildren()
{
    for (IListOfObjects::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
        if (*it != nullptr) {
            m_guidNodes->pushBack((*it)->getGUID(), *it, nullptr);
        }
    }
}

void TreeNodeListOfObjects::adopt(ITreeNodeListOfObjects* p_child, bool_t p_front)
{
    if (p_child == nullptr) {
        return;
    }
    p_child->setParent(getTopLevelNode());
    if (p_front) {
        m_guidNodes->pushFront(p_child->getGUID(), p_child, nullptr);
    } else {
        m_guidNodes->pushBack(p_child->getGUID(), p_child, nullptr);
    }
}

}  // namespace vek
