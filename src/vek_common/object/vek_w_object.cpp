#include "vek_common/object/vek_w_object.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_object_reserved.h"

namespace vek {

WObject::WObject() : m_interfaceObject(nullptr), m_referenceCounter(0)
{
}

WObject::~WObject()
{
    VEK_ASSERT(m_interfaceObject != NULL);
    m_interfaceObject->release();
    m_interfaceObject = nullptr;
}

bool_t WObject::copy(const IObject* p_src)
{
    return m_interfaceObject->copy(p_src);
}

void WObject::copyFromSameClass(const IObject* p_src)
{
    m_interfaceObject->copyFromSameClass(p_src);
}

IObject* WObject::clone()
{
    return m_interfaceObject->clone();
}

void WObject::clear()
{
    m_interfaceObject->clear();
}

const String& WObject::getClassName() const
{
    return m_interfaceObject->getClassName();
}

const String& WObject::getTypeName() const
{
    return m_interfaceObject->getTypeName();
}

VariableTypeEnum WObject::getTypeVariableType() const
{
    return m_interfaceObject->getTypeVariableType();
}

size_t WObject::getTypeSize() const
{
    return m_interfaceObject->getTypeSize();
}

const GUID_t& WObject::getClassGUID() const
{
    return m_interfaceObject->getClassGUID();
}

bool_t WObject::findClassGUID(const GUID_t& p_classGUID) const
{
    return m_interfaceObject->findClassGUID(p_classGUID);
}

IObject* WObject::queryInterface(const GUID_t& p_classGUID)
{
    return m_interfaceObject->queryInterface(p_classGUID);
}

void WObject::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    m_interfaceObject->collectResourceGUIDReferences(p_recursive, p_references);
}

void WObject::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    m_interfaceObject->collectGUIDsWhereAvailable(p_recursive, p_guids);
}

void WObject::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    m_interfaceObject->replaceGUIDsWhereAvailable(p_recursive, p_guids);
}

VariableReference* WObject::getVariableReference(const String& p_name)
{
    return m_interfaceObject->getVariableReference(p_name);
}

VariableReference* WObject::getVariableReferenceByPath(const String& p_path)
{
    return m_interfaceObject->getVariableReferenceByPath(p_path);
}

bool_t WObject::setVariableValue(const String& p_name, VariableValue* p_value)
{
    return m_interfaceObject->setVariableValue(p_name, p_value);
}

bool_t WObject::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return m_interfaceObject->setVariableValueByPath(p_path, p_value);
}

bool_t WObject::readSerialized(IDeserializer* p_deserializer)
{
    return m_interfaceObject->readSerialized(p_deserializer);
}

bool_t WObject::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    return m_interfaceObject->writeSerialized(p_serializer, p_header, p_hasObjectMembers);
}

void WObject::clearGUID(bool_t p_recursive)
{
    m_interfaceObject->clearGUID(p_recursive);
}

const GUID_t& WObject::getGUID()
{
    return m_interfaceObject->getGUID();
}

void WObject::regenerateGUIDs(bool_t p_recursive)
{
    m_interfaceObject->regenerateGUIDs(p_recursive);
}

void WObject::renumberGUIDs(bool_t p_recursive)
{
    m_interfaceObject->renumberGUIDs(p_recursive);
}

uint32_t WObject::getReferenceCount() const
{
    return m_referenceCounter.load();
}

IObject* WObject::addRef()
{
    increment(m_referenceCounter.m_value);
    return this;
}

void WObject::release()
{
    if (decrement(m_referenceCounter.m_value) == 0xFFFFFFFFu) {
        delete this;
    }
}

bool_t WObject::isChanged() const
{
    return m_interfaceObject->isChanged();
}

void WObject::setChanged(bool_t p_changed)
{
    m_interfaceObject->setChanged(p_changed);
}

bool_t WObject::isFlagged() const
{
    return m_interfaceObject->isFlagged();
}

void WObject::setFlagged()
{
    m_interfaceObject->setFlagged();
}

const String* WObject::getFilePath() const
{
    return m_interfaceObject->getFilePath();
}

void WObject::setFilePath(const String& p_path)
{
    m_interfaceObject->setFilePath(p_path);
}

bool_t WObject::isReadOnly() const
{
    return m_interfaceObject->isReadOnly();
}

void WObject::setReadOnly(bool_t p_readOnly)
{
    m_interfaceObject->setReadOnly(p_readOnly);
}

IObject* WObject::getAttachedObject(bool_t p_addReference)
{
    return m_interfaceObject->getAttachedObject(p_addReference);
}

void WObject::setAttachedObject(IObject* p_object)
{
    m_interfaceObject->setAttachedObject(p_object);
}

IObject* WObject::getTopLevelInterface() const
{
    return m_interfaceObject->getTopLevelInterface();
}

void WObject::setTopLevelInterface(IObject* p_object)
{
    m_interfaceObject->setTopLevelInterface(p_object);
}

IObject* WObject::queryInterfaceObject(const GUID_t& p_classGUID, IObject** p_topLevel) const
{
    return m_interfaceObject->queryInterfaceObject(p_classGUID, p_topLevel);
}

ObjectReserved* WObject::getReserved() const
{
    return m_interfaceObject->getReserved();
}

void WObject::init_This()
{
    m_interfaceObject->getReserved()->init_This();
}

void WObject::release_This()
{
    m_interfaceObject->getReserved()->release_This();
}

void WObject::copy_This(const WObject* p_src)
{
    VEK_ASSERT(p_src != NULL);
    m_interfaceObject->getReserved()->copy_This(p_src->m_interfaceObject);
}

bool_t WObject::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_interfaceObject->getReserved()->readSerialized_This(p_deserializer);
}

bool_t WObject::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers)
{
    return m_interfaceObject->getReserved()->writeSerialized_This(p_serializer, p_firstPass, p_header,
                                                                  p_hasObjectMembers);
}

void WObject::initObjectInterface()
{
    if (m_interfaceObject != nullptr) {
        return;
    }
    m_interfaceObject = vek_createObject<IObject>();
    VEK_ASSERT(m_interfaceObject != NULL);
    m_interfaceObject->setTopLevelInterface(this);
}

}  // namespace vek
