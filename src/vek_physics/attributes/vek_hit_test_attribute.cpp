/*
 * Adds an event parent number and an event string to the base physics attribute and answers
 * identity queries for its own class GUID before passing others to the base. Copying, reading and
 * writing run the base class's share first, then the two fields through the shared event field
 * functions.
 */
#include "vek_physics/attributes/vek_hit_test_attribute.h"

#include "vek_physics/attributes/vek_event_attribute_fields.h"

namespace vek {

HitTestAttribute::HitTestAttribute()
    : WPhysicsAttribute(), m_eventParent(1), m_eventString(), m_reservedHitTestAttribute(nullptr)
{
    WPhysicsAttribute::initObjectInterface();
    // Owned by this attribute and built on it as the owner; it is released through destroy() in
    // the destructor.
    m_reservedHitTestAttribute = new SerializableClassPart<HitTestAttribute, HitTestAttributeReserved>(this);
    init_Backwards();
}

HitTestAttribute::~HitTestAttribute()
{
    release_Backwards();
    m_reservedHitTestAttribute->destroy();
}

const GUID_t& HitTestAttribute::getClassGUIDOf()
{
    return VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID;
}

const String& HitTestAttribute::getClassName() const
{
    // Only the pointer's type matters here; it selects the name of the interface.
    return vek_getVariableTypeName(static_cast<const IHitTestAttribute*>(nullptr));
}

const GUID_t& HitTestAttribute::getClassGUID() const
{
    return VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID;
}

bool_t HitTestAttribute::findClassGUID(const GUID_t& p_guid) const
{
    // Must accept the same GUIDs as queryInterface, which also tests this one first and then asks
    // the base.
    return p_guid == VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID ? 1 : WPhysicsAttribute::findClassGUID(p_guid);
}

IObject* HitTestAttribute::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID) {
        // The caller gets the object's IHitTestAttribute side as an IObject pointer; this branch
        // adds no reference.
        return static_cast<IHitTestAttribute*>(this);
    }
    return WPhysicsAttribute::queryInterface(p_guid);
}

VEK_DEFINE_CLASS_CLEARING_AND_COPYING(HitTestAttribute, WPhysicsAttribute)
VEK_DEFINE_CLASS_READ(HitTestAttribute)
VEK_DEFINE_CLASS_WRITE(HitTestAttribute)

void HitTestAttribute::init_Backwards()
{
    // The string is not reset here but in release_Backwards.
    m_eventParent = 1;
}

void HitTestAttribute::release_Backwards()
{
    m_eventString = String();
}

void HitTestAttribute::copy_Backwards(const HitTestAttribute* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // Base fields first, then the two below; the reserved part stays with its own attribute, since
    // a shared one would be destroyed twice.
    WPhysicsAttribute::copy_Backwards(p_src);
    m_eventParent = p_src->m_eventParent;
    m_eventString = p_src->m_eventString;
}

bool_t HitTestAttribute::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return WPhysicsAttribute::readSerialized_Backwards(p_deserializer) &&
           vek_readEventAttributeFields(p_deserializer, m_eventParent, m_eventString);
}

bool_t HitTestAttribute::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    // Keeps the order of the read: base fields, then event fields. A failing base write skips the
    // event fields.
    return WPhysicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeEventAttributeFields(p_serializer, m_eventParent, m_eventString, p_firstPass, p_header,
                                         p_hasObjectMembers);
}

uint32_t HitTestAttribute::getEventParent() const
{
    return m_eventParent;
}

void HitTestAttribute::setEventParent(uint32_t p_eventParent)
{
    m_eventParent = p_eventParent;
}

const String& HitTestAttribute::getEventString() const
{
    return m_eventString;
}

void HitTestAttribute::setEventString(const String& p_eventString)
{
    m_eventString = p_eventString;
}

HitTestAttributeReserved* HitTestAttribute::getHitTestAttributeReserved()
{
    return m_reservedHitTestAttribute;
}

}  // namespace vek
