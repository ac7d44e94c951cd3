#include "vek_core/collections/vek_tree_node_array_of_objects.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

namespace {

const String& arrayNodesField()
{
    static const String s_name("nodes");
    return s_name;
}

}  // namespace

TreeNodeArrayOfObjects::TreeNodeArrayOfObjects()
    : Object(),
      m_parent(nullptr),
      m_parentLock(),
      m_nodes(nullptr),
      m_guidNodes(nullptr),
      m_treeNodeArrayOfObjectsReserved(nullptr)
{
    m_treeNodeArrayOfObjectsReserved = new TreeNodeArrayOfObjectsCoreReserved(this);
    init_Backwards();
}

TreeNodeArrayOfObjects::~TreeNodeArrayOfObjects()
{
    release_Backwards();
    m_treeNodeArrayOfObjectsReserved->destroy();
    m_treeNodeArrayOfObjectsReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(TreeNodeArrayOfObjects, Object, ITreeNodeArrayOfObjects,
                           VEK_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(TreeNodeArrayOfObjects, Object)
VEK_DEFINE_OBJECT_READING(TreeNodeArrayOfObjects)

void TreeNodeArrayOfObjects::init_Backwards()
{
    m_parentLock.writeLock();
    m_parent = nullptr;
    m_parentLock.unlock();
    m_nodes = nullptr;
    m_guidNodes = nullptr;
}

void TreeNodeArrayOfObjects::release_Backwards()
{
    clearNodes();
}

bool_t TreeNodeArrayOfObjects::writeSerialized(ISerializer* p_serializer, bool_t p_header,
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
bool_t TreeNodeArrayOfObjects::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    static const String s_defaultClass("ArrayOfObjects");
    bool_t exists = 0;
    IArrayOfObjects* nodes = nullptr;
    if (!p_deserializer->readSingleObject<IArrayOfObjects>(arrayNodesField(), exists, &nodes, s_defaultClass)) {
        if (nodes != nullptr) {
            nodes->release();
        }
        return 0;
    }
    if (!exists || nodes == nullptr) {
        return 1;
    }
    const uint64_t count = nodes->getSize();
    for (uint64_t index = 0; index < count; ++index) {
        IObject* entry = nodes->getData()[index];
        if (entry != nullptr && (!entry->findClassGUID(ITreeNodeArrayOfObjects::getClassGUIDStatic()) ||
                                 dynamic_cast<ITreeNodeArrayOfObjects*>(entry) == nullptr)) {
            VEK_LOG_WARN("Stored child %llu is of class %s, not a tree node of the array kind",
                         static_cast<unsigned long long>(index), entry->getClassName().getData());
            nodes->release();
            return 0;
        }
    }
    ITreeNodeArrayOfObjects* top = getTopLevelNode();
    for (uint64_t index = 0; index < count; ++index) {
        top->pushBack(dynamic_cast<ITreeNodeArrayOfObjects*>(nodes->getData()[index]));
    }
    nodes->release();
    if (m_nodes != nullptr) {
        releaseIndex();
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
        fileChildren();
    }
    return 1;
}

bool_t TreeNodeArrayOfObjects::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                         bool_t p_header, bool_t& p_hasObjectMembers,
                                                         bool_t p_omitNodes)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (!p_header && p_firstPass) {
        return 1;
    }
    IArrayOfObjects* nodes = p_omitNodes ? nullptr : m_nodes;
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject(arrayNodesField(), nodes, p_hasObjectMembers);
    }
    return p_serializer->writeSingleObject(arrayNodesField(), nodes);
}

// A source that is not a TreeNodeArrayOfObjects (nor a wrapper of one)
// changes nothing.
void TreeNodeArrayOfObjects::copyFromSameClass(const IObject* p_src)
{
    const TreeNodeArrayOfObjects* source = dynamic_cast<const TreeNodeArrayOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from an object of class %s: not a TreeNodeArrayOfObjects",
                     p_src != nullptr ? p_src->getClassName().getData() : "NULL");
        return;
    }
    copy(source, 1);
}

IObject* TreeNodeArrayOfObjects::clone()
{
    TreeNodeArrayOfObjects* object = new TreeNodeArrayOfObjects();
    object->copy(this, 1);
    return object;
}

void TreeNodeArrayOfObjects::collectResourceGUIDReferences(bool_t p_recursive,
                                                           HashMultiSet<String, GUID_t>& p_references) const
{
    Object::collectResourceGUIDReferences(p_recursive, p_references);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
        if (IObject* child = m_nodes->getData()[index]) {
            child->collectResourceGUIDReferences(p_recursive, p_references);
        }
    }
}

void TreeNodeArrayOfObjects::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Object::collectGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
        if (IObject* child = m_nodes->getData()[index]) {
            child->collectGUIDsWhereAvailable(p_recursive, p_guids);
        }
    }
}

void TreeNodeArrayOfObjects::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Object::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
        if (IObject* child = m_nodes->getData()[index]) {
            child->replaceGUIDsWhereAvailable(1, p_guids);
        }
    }
    fileChildren();
}

void TreeNodeArrayOfObjects::clearGUID(bool_t p_recursive)
{
    Object::clearGUID(p_recursive);
    if (!p_recursive || m_nodes == nullptr) {
        return;
    }
    releaseIndex();
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
        if (IObject* child = m_nodes->getData()[index]) {
            child->clearGUID(1);
        }
    }
    fileChildren();
}

// The source is held while this node is cleared: it may be one of the
// children, kept alive by this node alone.
void TreeNodeArrayOfObjects::copy(const ITreeNodeArrayOfObjects* p_src, bool_t p_deep)
{
    if (p_src == nullptr) {
        copy_Backwards(p_src, p_deep);
        return;
    }
    if (Object::getObjectOf(p_src) == this) {
        return;
    }
    IObject* source = const_cast<ITreeNodeArrayOfObjects*>(p_src)->addRef();
    clear();
    copy_Backwards(p_src, p_deep);
    source->release();
}

bool_t TreeNodeArrayOfObjects::pushBack(ITreeNodeArrayOfObjects* p_child)
{
    if (m_nodes == nullptr) {
        m_nodes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_nodes != NULL);
    }
    if (p_child != nullptr) {
        p_child->setParent(getTopLevelNode());
    }
    m_nodes->pushBack(p_child);
    if (m_guidNodes == nullptr) {
        m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
        VEK_ASSERT(m_guidNodes != NULL);
    }
    if (p_child != nullptr) {
        m_guidNodes->pushBack(p_child->getGUID(), p_child, nullptr);
    }
    return 1;
}

// The parent's own getParent climbs on while this node's read lock is held.
ITreeNodeArrayOfObjects* TreeNodeArrayOfObjects::getParent(uint32_t p_level)
{
    if (p_level == 0) {
        return nullptr;
    }
    ITreeNodeArrayOfObjects* result = nullptr;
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

void TreeNodeArrayOfObjects::setParent(ITreeNodeArrayOfObjects* p_parent)
{
    m_parentLock.writeLock();
    m_parent = p_parent;
    m_parentLock.unlock();
}

ITreeNodeArrayOfObjects* TreeNodeArrayOfObjects::findNode(const GUID_t& p_guid, bool_t p_recursive)
{
    if (m_guidNodes == nullptr) {
        return nullptr;
    }
    IHashMapOfObjects<GUID_t>::iterator found = m_guidNodes->find(p_guid);
    if (found != m_guidNodes->end()) {
        return dynamic_cast<ITreeNodeArrayOfObjects*>(found->m_second);
    }
    if (!p_recursive || m_nodes == nullptr) {
        return nullptr;
    }
    for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
        ITreeNodeArrayOfObjects* child = dynamic_cast<ITreeNodeArrayOfObjects*>(m_nodes->getData()[index]);
        ITreeNodeArrayOfObjects* node = child != nullptr ? child->findNode(p_guid, 1) : nullptr;
        if (node != nullptr) {
            return node;
        }
    }
    return nullptr;
}

IArrayOfObjects* TreeNodeArrayOfObjects::getNodes()
{
    return m_nodes;
}

// A child whose link names another node (it was added there since) keeps
// its link.
void TreeNodeArrayOfObjects::clearNodes()
{
    releaseIndex();
    if (m_nodes == nullptr) {
        return;
    }
    for (uint64_t i = 0; i < m_nodes->getSize(); ++i) {
        if (m_nodes->getData()[i] == nullptr) {
            continue;
        }
        VEK_ASSERT(m_nodes->getData()[i]->findClassGUID(ITreeNodeArrayOfObjects::getClassGUIDStatic()));
        ITreeNodeArrayOfObjects* child = dynamic_cast<ITreeNodeArrayOfObjects*>(m_nodes->getData()[i]);
        if (child != nullptr && isLinkedHere(child)) {
            child->setParent(nullptr);
        }
    }
    IArrayOfObjects* nodes = m_nodes;
    m_nodes = nullptr;
    nodes->release();
}

TreeNodeArrayOfObjectsReserved* TreeNodeArrayOfObjects::getReserved()
{
    return m_treeNodeArrayOfObjectsReserved;
}

// Clones are parented here; shared children keep their link.
void TreeNodeArrayOfObjects::copy_Backwards(const ITreeNodeArrayOfObjects* p_src, bool_t p_deep)
{
    VEK_ASSERT(p_src != NULL);
    const TreeNodeArrayOfObjects* source = dynamic_cast<const TreeNodeArrayOfObjects*>(Object::getObjectOf(p_src));
    if (source == nullptr) {
        VEK_LOG_WARN("Unable to copy from a tree node of class %s: not a TreeNodeArrayOfObjects",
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
    if (m_nodes != nullptr || m_guidNodes != nullptr) {
        clearNodes();
    }
    m_nodes = vek_createObject<IArrayOfObjects>();
    VEK_ASSERT(m_nodes != NULL);
    m_nodes->copy(source->m_nodes, p_deep);
    if (p_deep) {
        ITreeNodeArrayOfObjects* top = getTopLevelNode();
        for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
            if (ITreeNodeArrayOfObjects* child = dynamic_cast<ITreeNodeArrayOfObjects*>(m_nodes->getData()[index])) {
                child->setParent(top);
            }
        }
    }
    m_guidNodes = vek_createObject<IHashMapOfObjects<GUID_t>>();
    VEK_ASSERT(m_guidNodes != NULL);
    fileChildren();
}

ITreeNodeArrayOfObjects* TreeNodeArrayOfObjects::getTopLevelNode() const
{
    ITreeNodeArrayOfObjects* node = dynamic_cast<ITreeNodeArrayOfObjects*>(getTopLevelInterface());
    return node != nullptr ? node : const_cast<TreeNodeArrayOfObjects*>(this);
}

// The link is compared by the Object part it leads to, so that a link to
// this node's wrapper counts, also while the wrapper is being destroyed.
bool_t TreeNodeArrayOfObjects::isLinkedHere(ITreeNodeArrayOfObjects* p_child) const
{
    TreeNodeArrayOfObjects* child =
        dynamic_cast<TreeNodeArrayOfObjects*>(const_cast<Object*>(Object::getObjectOf(p_child)));
    if (child == nullptr) {
        return 1;
    }
    child->m_parentLock.readLock();
    const bool_t linked = child->m_parent != nullptr && Object::getObjectOf(child->m_parent) == this;
    child->m_parentLock.unlock();
    return linked;
}

void TreeNodeArrayOfObjects::releaseIndex()
{
    IHashMapOfObjects<GUID_t>* index = m_guidNodes;
    m_guidNodes = nullptr;
    if (index != nullptr) {
        index->release();
    }
}

void TreeNodeArrayOfObjects::fileChildren()
{
    for (uint64_t index = 0; index < m_nodes->getSize(); ++index) {
        if (IObject* child = m_nodes->getData()[index]) {
            m_guidNodes->pushBack(child->getGUID(), child, nullptr);
        }
    }
}

}  // namespace vek
