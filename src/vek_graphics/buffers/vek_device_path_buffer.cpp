/*
 * Ties a path buffer to its graphics device through one counted reference, taken in
 * setGraphicsDevice and given back in release_Backwards.
 */
#include "vek_graphics/buffers/vek_device_path_buffer.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

class DevicePathBufferPart : public StepsClassPart<DevicePathBuffer, DevicePathBufferReserved> {
public:
    using StepsClassPart<DevicePathBuffer, DevicePathBufferReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DevicePathBuffer, WObject, DevicePathBufferPart, DevicePathBufferReserved,
                          getDevicePathBufferReserved, VEK_DEVICE_PATH_BUFFER_CLASS_GUID,
                          WObject::initObjectInterface())

void DevicePathBuffer::init_Backwards()
{
    // Null marks the slot as empty, so the first setGraphicsDevice has nothing to release.
    m_graphicsDevice = nullptr;
}

void DevicePathBuffer::release_Backwards()
{
    vek_releaseCountedReference(m_graphicsDevice);
}

// Null when no device is set. With p_addReference the caller owns an extra reference and must
// release it.
IGraphicsDevice* DevicePathBuffer::getMutableGraphicsDevice(bool_t p_addReference)
{
    return vek_getCountedReference(m_graphicsDevice, p_addReference);
}

void DevicePathBuffer::setGraphicsDevice(IGraphicsDevice* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
