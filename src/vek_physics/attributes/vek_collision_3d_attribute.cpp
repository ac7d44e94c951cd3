/*
 * Adds an event parent number and an event string to the base physics attribute, for float and
 * double. T changes the class identity, not the two fields. Copying, reading and writing do the
 * base class's share first and then these fields, whose stored form comes from the shared event
 * field functions.
 */
#include "vek_physics/attributes/vek_collision_3d_attribute.h"

#include "vek_common/math/vek_number_class_identity.h"
#include "vek_physics/attributes/vek_event_attribute_fields.h"

namespace vek {

namespace {

// Adds nothing to SerializableClassPart but its inherited constructors, through which the
// attribute passes itself as the owner.
template <typename T>
class Collision3DAttributePart final
    : public SerializableClassPart<Collision3DAttribute<T>, Collision3DAttributeReserved<T>> {
public:
    using SerializableClassPart<Collision3DAttribute<T>, Collision3DAttributeReserved<T>>::SerializableClassPart;
};

}  // namespace

template <typename T>
Collision3DAttribute<T>::Collision3DAttribute()
    : WPhysicsAttribute(), m_eventParent(1), m_eventString(), m_reservedCollision3DAttribute(nullptr)
{
    WPhysicsAttribute::initObjectInterface();
    // The attribute owns this part from here on; the destructor ends it with destroy(), not
    // delete.
    m_reservedCollision3DAttribute = new Collision3DAttributePart<T>(this);
    init_Backwards();
}

template <typename T>
Collision3DAttribute<T>::~Collision3DAttribute()
{
    release_Backwards();
    m_reservedCollision3DAttribute->destroy();
}

template <typename T>
const String& Collision3DAttribute<T>::getClassName() const
{
    // The null pointer only carries a type: the name is looked up for the interface, not for this
    // implementing class.
    return vek_getVariableTypeName(static_cast<const ICollision3DAttribute<T>*>(nullptr));
}

VEK_DEFINE_NUMBER_CLASS_GUID_IDENTITY(Collision3DAttribute, WPhysicsAttribute, ICollision3DAttribute,
                                      VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(Collision3DAttribute)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(Collision3DAttribute, WPhysicsAttribute)
VEK_DEFINE_NUMBER_CLASS_SERIALIZED(Collision3DAttribute)

template <typename T>
void Collision3DAttribute<T>::init_Backwards()
{
    // Leaves the string alone; release_Backwards empties that, so a full reset of both fields
    // needs both methods.
    m_eventParent = 1;
}

template <typename T>
void Collision3DAttribute<T>::release_Backwards()
{
    m_eventString = String();
}

template <typename T>
void Collision3DAttribute<T>::copy_Backwards(const Collision3DAttribute* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The reserved part is left out of the copy on purpose: with a shared pointer, two destructors
    // would destroy the same part.
    WPhysicsAttribute::copy_Backwards(p_src);
    m_eventParent = p_src->m_eventParent;
    m_eventString = p_src->m_eventString;
}

template <typename T>
bool_t Collision3DAttribute<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // If the base read fails, && stops here and both event fields keep their values.
    return WPhysicsAttribute::readSerialized_Backwards(p_deserializer) &&
           vek_readEventAttributeFields(p_deserializer, m_eventParent, m_eventString);
}

template <typename T>
bool_t Collision3DAttribute<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                          bool_t p_header, bool_t& p_hasObjectMembers)
{
    return WPhysicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeEventAttributeFields(p_serializer, m_eventParent, m_eventString, p_firstPass, p_header,
                                         p_hasObjectMembers);
}

template <typename T>
uint32_t Collision3DAttribute<T>::getEventParent() const
{
    return m_eventParent;
}

template <typename T>
void Collision3DAttribute<T>::setEventParent(uint32_t p_eventParent)
{
    m_eventParent = p_eventParent;
}

template <typename T>
const String& Collision3DAttribute<T>::getEventString() const
{
    return m_eventString;
}

template <typename T>
void Collision3DAttribute<T>::setEventString(const String& p_eventString)
{
    m_eventString = p_eventString;
}

template <typename T>
Collision3DAttributeReserved<T>* Collision3DAttribute<T>::getCollision3DAttributeReserved()
{
    return m_reservedCollision3DAttribute;
}

// These match the extern declarations in the header; another T would compile against the header
// but find no definitions when linking.
template class Collision3DAttribute<float>;
template class Collision3DAttribute<double>;

}  // namespace vek
