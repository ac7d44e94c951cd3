#include "vek_core/object/vek_object_core_reserved.h"

#include "vek_common/base/vek_log.h"
#include "vek_core/object/vek_object.h"

namespace vek {

void ObjectCoreReserved::init_This()
{
    VEK_ASSERT(m_object != NULL);
    m_object->init_Backwards();
}

void ObjectCoreReserved::release_This()
{
    VEK_ASSERT(m_object != NULL);
    m_object->release_Backwards();
}

// The source is an implementation object or a wrapper of one; either way its
// private part leads to its Object.
void ObjectCoreReserved::copy_This(const IObject* p_src)
{
    VEK_ASSERT(m_object != NULL);
    m_object->copy_This(Object::getObjectOf(p_src));
}

bool_t ObjectCoreReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    VEK_ASSERT(m_object != NULL);
    return m_object->readSerialized_Backwards(p_deserializer);
}

bool_t ObjectCoreReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                            bool_t& p_hasObjectMembers)
{
    VEK_ASSERT(m_object != NULL);
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

void ObjectCoreReserved::destroy()
{
    delete this;
}

}  // namespace vek
