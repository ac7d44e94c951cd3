#include "vek_core/object/vek_object.h"

#include "vek_core/object/vek_object_core_reserved.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_structure_epoch.h"
#include "vek_common/text/vek_string.h"

namespace vek {

namespace {

bool_t isZeroGUID(const GUID_t& p_guid)
{
    return p_guid == GUID_t{};
}

}  // namespace

Object::Object()
    : m_attachedObject(nullptr),
      m_reserved(nullptr),
      m_guid{},
      m_filePath(nullptr),
      m_readOnly(0),
      m_referenceCounter(0),
      m_changed(1),
      m_flagged(0),
      m_tli(this)
{
    m_reserved = new ObjectCoreReserved(this);
    init_Backwards();
}

Object::~Object()
{
    release_Backwards();
    m_reserved->destroy();
    m_reserved = nullptr;
}

// Whichever object contains the other's most derived class receives that
// class's part. A destination whose class derives from the source's class is
// refused: its own copy step would read members the source does not have.
// The instances of one class template share its class GUID: two that name
// different template arguments (type names) are refused too.
bool_t Object::copy(const IObject* p_src)
{
    IObject* srcTLIObject = p_src != nullptr ? p_src->getTopLevelInterface() : nullptr;
    VEK_ASSERT(srcTLIObject != NULL);
    IObject* mine = queryInterfaceObject(srcTLIObject->getClassGUID(), nullptr);
    if (mine != nullptr && srcTLIObject->findClassGUID(mine->getClassGUID())) {
        const String& myTypeName = mine->getTypeName();
        const String& theirTypeName = srcTLIObject->getTypeName();
        if (!myTypeName.isEmpty() && !theirTypeName.isEmpty() && myTypeName != theirTypeName) {
            return 0;
        }
        mine->copyFromSameClass(srcTLIObject);
        return 1;
    }
    IObject* dstTLIObject = getTopLevelInterface();
    VEK_ASSERT(dstTLIObject != NULL);
    IObject* theirs = p_src->queryInterfaceObject(dstTLIObject->getClassGUID(), nullptr);
    if (theirs == nullptr) {
        return 0;
    }
    dstTLIObject->copyFromSameClass(theirs);
    return 1;
}

// A copy from the object itself keeps everything as it is.
void Object::copyFromSameClass(const IObject* p_src)
{
    const Object* source = getObjectOf(p_src);
    if (source == this) {
        return;
    }
    release_Backwards();
    init_Backwards();
    copy_This(source);
}

IObject* Object::clone()
{
    Object* object = new Object();
    object->Object::copyFromSameClass(this);
    return object;
}

void Object::clear()
{
    release_Backwards();
    init_Backwards();
}

const String& Object::getClassName() const
{
    static const String s_className("Object");
    return s_className;
}

const String& Object::getTypeName() const
{
    static const String s_typeName;
    return s_typeName;
}

VariableTypeEnum Object::getTypeVariableType() const
{
    return static_cast<VariableTypeEnum>(0);
}

size_t Object::getTypeSize() const
{
    return 0;
}

const GUID_t& Object::getClassGUID() const
{
    return VEK_OBJECT_CLASS_GUID;
}

bool_t Object::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_OBJECT_CLASS_GUID ? 1 : 0;
}

IObject* Object::queryInterface(const GUID_t& p_classGUID)
{
    return p_classGUID == VEK_OBJECT_CLASS_GUID ? this : nullptr;
}

void Object::collectResourceGUIDReferences(bool_t, HashMultiSet<String, GUID_t>&) const
{
}

void Object::collectGUIDsWhereAvailable(bool_t, List<GUID_t>& p_guids) const
{
    if (!isZeroGUID(m_guid)) {
        p_guids.pushBack(m_guid);
    }
}

void Object::replaceGUIDsWhereAvailable(bool_t, HashMap<GUID_t, GUID_t>& p_guids)
{
    if (isZeroGUID(m_guid)) {
        return;
    }
    HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(m_guid);
    if (it != p_guids.end()) {
        m_guid = it->m_second;
    }
}

VariableReference* Object::getVariableReference(const String& p_name)
{
    return getTopLevelInterface()->getVariableReferenceByPath(p_name);
}

VariableReference* Object::getVariableReferenceByPath(const String&)
{
    return nullptr;
}

bool_t Object::setVariableValueByPath(const String&, VariableValue*)
{
    return 0;
}

void Object::clearGUID(bool_t)
{
    m_guid = GUID_t{};
}

const GUID_t& Object::getGUID()
{
    if (isZeroGUID(m_guid)) {
        vek_generateGUID(m_guid);
    }
    return m_guid;
}

void Object::regenerateGUIDs(bool_t p_recursive)
{
    replaceAllGUIDs(p_recursive, 0);
}

void Object::renumberGUIDs(bool_t p_recursive)
{
    replaceAllGUIDs(p_recursive, 1);
}

// Every GUID found under the top-level interface gets a new value; a GUID met
// again keeps its first new value, so references inside the tree stay
// consistent. Sequential values number the list entries from 1 (repeats
// included) as a little-endian 64-bit number in bytes 0 to 7.
void Object::replaceAllGUIDs(bool_t p_recursive, bool_t p_sequential)
{
    IObject* top = getTopLevelInterface();
    List<GUID_t> guids;
    HashMap<GUID_t, GUID_t> replacements;
    top->collectGUIDsWhereAvailable(p_recursive, guids);
    uint64_t counter = 1;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        GUID_t fresh{};
        if (p_sequential) {
            for (int index = 0; index < 8; ++index) {
                fresh.m_bytes[index] = static_cast<uint8_t>(counter >> (8 * index));
            }
            ++counter;
        } else {
            vek_generateGUID(fresh);
        }
        replacements.insert(*it, fresh);
    }
    top->replaceGUIDsWhereAvailable(p_recursive, replacements);
}

uint32_t Object::getReferenceCount() const
{
    return m_referenceCounter.load();
}

IObject* Object::addRef()
{
    increment(m_referenceCounter.m_value);
    return this;
}

void Object::release()
{
    if (decrement(m_referenceCounter.m_value) == 0xFFFFFFFFu) {
        delete this;
    }
}

bool_t Object::isChanged() const
{
    return m_changed;
}

void Object::setChanged(bool_t p_changed)
{
    m_changed = p_changed;
}

bool_t Object::isFlagged() const
{
    return m_flagged;
}

void Object::setFlagged()
{
    m_flagged = 1;
}

const String* Object::getFilePath() const
{
    return m_filePath;
}

// The argument is copied before the current path goes, so the current path
// may be passed.
void Object::setFilePath(const String& p_path)
{
    String* path = p_path.isEmpty() ? nullptr : new String(p_path);
    if (m_filePath != nullptr) {
        m_filePath->release();
    }
    m_filePath = path;
}

bool_t Object::isReadOnly() const
{
    return m_readOnly;
}

void Object::setReadOnly(bool_t p_readOnly)
{
    m_readOnly = p_readOnly;
}

IObject* Object::getAttachedObject(bool_t p_addReference)
{
    if (p_addReference && m_attachedObject != nullptr) {
        return m_attachedObject->addRef();
    }
    return m_attachedObject;
}

// The new object's reference is taken before the previous one is given up,
// so setting the current object again keeps it alive.
void Object::setAttachedObject(IObject* p_object)
{
    IObject* attached = p_object != nullptr ? p_object->addRef() : nullptr;
    if (m_attachedObject != nullptr) {
        m_attachedObject->release();
    }
    m_attachedObject = attached;
}

IObject* Object::getTopLevelInterface() const
{
    return m_tli;
}

// Any change of the top-level interface is a change of structure.
void Object::setTopLevelInterface(IObject* p_object)
{
    IObject* top = p_object != nullptr ? p_object : this;
    if (m_tli != top) {
        vek_raiseObjectStructureEpoch();
    }
    m_tli = top;
}

IObject* Object::queryInterfaceObject(const GUID_t& p_classGUID, IObject** p_topLevel) const
{
    VEK_ASSERT(m_tli != NULL);
    if (p_topLevel != nullptr) {
        *p_topLevel = m_tli;
    }
    return m_tli->queryInterface(p_classGUID);
}

ObjectReserved* Object::getReserved() const
{
    return m_reserved;
}

const Object* Object::getObjectOf(const IObject* p_object)
{
    const ObjectReserved* reserved = p_object != nullptr ? p_object->getReserved() : nullptr;
    return reserved != nullptr ? reserved->m_object : nullptr;
}

void Object::init_Backwards()
{
    m_filePath = nullptr;
    m_attachedObject = nullptr;
    m_readOnly = 0;
    m_changed = 1;
}

void Object::release_Backwards()
{
    if (m_filePath != nullptr) {
        m_filePath->release();
        m_filePath = nullptr;
    }
    if (m_attachedObject != nullptr) {
        m_attachedObject->release();
        m_attachedObject = nullptr;
    }
}

// Callers clear first; whatever the object still holds is given up all the
// same, after the source's values are taken (the source may be the object).
void Object::copy_This(const Object* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (isZeroGUID(m_guid) && !isZeroGUID(p_src->m_guid)) {
        m_guid = p_src->m_guid;
    }
    String* path = p_src->m_filePath != nullptr ? new String(*p_src->m_filePath) : nullptr;
    IObject* attached = p_src->m_attachedObject != nullptr ? p_src->m_attachedObject->clone() : nullptr;
    release_Backwards();
    m_filePath = path;
    m_attachedObject = attached;
    m_readOnly = p_src->m_readOnly;
    m_changed = 1;
}

}  // namespace vek
