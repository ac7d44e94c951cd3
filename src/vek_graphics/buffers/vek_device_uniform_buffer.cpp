/*
 * Pairs a device with the uniform buffer object it serves, holding one counted reference on each.
 * The two slots are independent: setting one leaves the other as it was.
 */
#include "vek_graphics/buffers/vek_device_uniform_buffer.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class DeviceUniformBufferPart : public StepsClassPart<DeviceUniformBuffer, DeviceUniformBufferReserved> {
public:
    using StepsClassPart<DeviceUniformBuffer, DeviceUniformBufferReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceUniformBuffer, WObject, DeviceUniformBufferPart, DeviceUniformBufferReserved,
                          getDeviceUniformBufferReserved, VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID,
                          WObject::initObjectInterface())

void DeviceUniformBuffer::init_Backwards()
{
    // Both slots start empty, because their setters release any non-null pointer already there.
    m_graphicsDevice = nullptr;
    m_uniformBuffer = nullptr;
}

void DeviceUniformBuffer::release_Backwards()
{
    // Storing null gives up the held reference and leaves the slot empty, so a second release
    // would do nothing.
    vek_replaceCountedReference(m_graphicsDevice, static_cast<IObject*>(nullptr));
    vek_replaceCountedReference(m_uniformBuffer, static_cast<IUniformBuffer*>(nullptr));
}

IObject* DeviceUniformBuffer::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

void DeviceUniformBuffer::setGraphicsDevice(IObject* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

// The caller must release the result only if it passed p_addRef; null means none is set.
IUniformBuffer* DeviceUniformBuffer::getUniformBuffer(bool_t p_addRef)
{
    return vek_getCountedReference(m_uniformBuffer, p_addRef);
}

void DeviceUniformBuffer::setUniformBuffer(IUniformBuffer* p_uniformBuffer)
{
    vek_replaceCountedReference(m_uniformBuffer, p_uniformBuffer);
}

}  // namespace vek
