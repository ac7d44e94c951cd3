/*
 * Builds a reference-counted shell around one implementation object. initObjectInterface obtains
 * that object and names the shell as its top-level interface; from then on the generated
 * forwarders and the _This steps reach it through m_interfaceObject. Lifetime runs one way: the
 * wrapper's last release deletes the wrapper, whose destructor then releases the implementation.
 */
#include "vek_common/object/vek_w_object.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_object_reserved.h"
#include "vek_common/object/vek_operation_lists.h"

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

// Every operation but the counting ones goes to the implementation.
#define VEK_W_OBJECT_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_FORWARDING_OPERATION(WObject, m_interfaceObject, p_ret, p_name, p_params, p_args, p_qual)

// The operation list is split in two so that the counting operations, written by hand below, get
// no forwarder.
VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(VEK_W_OBJECT_FORWARD)
VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(VEK_W_OBJECT_FORWARD)

#undef VEK_W_OBJECT_FORWARD

// The wrapper's own count: the implementation's stays with its one owner.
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
    // The count starts at 0 for the first owner. After one addRef it is 1, the first release
    // brings it back to 0, and the second wraps it to 0xFFFFFFFF, which deletes the wrapper.
    if (decrement(m_referenceCounter.m_value) == 0xFFFFFFFFu) {
        delete this;
    }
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
    // The part is handed the source's implementation, not the source wrapper.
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
    // A derived wrapper's attachInterface fills this pointer too, so a call here afterwards keeps
    // the derived implementation instead of replacing it with a plain IObject one.
    if (m_interfaceObject != nullptr) {
        return;
    }
    attachInterface(vek_createObject<IObject>());
    VEK_ASSERT(m_interfaceObject != NULL);
    m_interfaceObject->setTopLevelInterface(this);
}

}  // namespace vek
