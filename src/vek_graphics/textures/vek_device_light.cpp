/*
 * Routes the light's object through the counted-reference helpers: it starts as null, setObject
 * replaces it, getObject passes on the caller's wish for a further reference, and
 * release_Backwards gives up the held one.
 */
#include "vek_graphics/textures/vek_device_light.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

VEK_DEFINE_DEVICE_RESOURCE_CLASS(DeviceLight, WObject, DeviceLightReserved, getDeviceLightReserved,
                                 VEK_DEVICE_LIGHT_CLASS_GUID, WObject::initObjectInterface())

void DeviceLight::init_Backwards()
{
    m_object = nullptr;
}

void DeviceLight::release_Backwards()
{
    vek_releaseCountedReference(m_object);
}

IObject* DeviceLight::getObject(bool_t p_addRef) const
{
    return vek_getCountedReference(m_object, p_addRef);
}

void DeviceLight::setObject(IObject* p_object)
{
    vek_replaceCountedReference(m_object, p_object);
}

}  // namespace vek
