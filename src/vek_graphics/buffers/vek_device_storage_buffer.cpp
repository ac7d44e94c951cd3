/*
 * Ties a storage buffer to its graphics device by one counted reference; the contents of the
 * storage are not kept here.
 */
#include "vek_graphics/buffers/vek_device_storage_buffer.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

class DeviceStorageBufferPart : public StepsClassPart<DeviceStorageBuffer, DeviceStorageBufferReserved> {
public:
    using StepsClassPart<DeviceStorageBuffer, DeviceStorageBufferReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceStorageBuffer, WObject, DeviceStorageBufferPart, DeviceStorageBufferReserved,
                          getDeviceStorageBufferReserved, VEK_DEVICE_STORAGE_BUFFER_CLASS_GUID,
                          WObject::initObjectInterface())

void DeviceStorageBuffer::init_Backwards()
{
    // The setter treats a non-null slot as an owned reference, so it has to start empty.
    m_graphicsDevice = nullptr;
}

void DeviceStorageBuffer::release_Backwards()
{
    vek_releaseCountedReference(m_graphicsDevice);
}

// The result can be null, and it is only borrowed unless p_addReference asks for a reference of
// the caller's own.
IGraphicsDevice* DeviceStorageBuffer::getMutableGraphicsDevice(bool_t p_addReference)
{
    return vek_getCountedReference(m_graphicsDevice, p_addReference);
}

void DeviceStorageBuffer::setGraphicsDevice(IGraphicsDevice* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
