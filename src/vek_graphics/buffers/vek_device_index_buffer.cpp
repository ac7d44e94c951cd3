/*
 * Stores the index type and a counted reference to the device; it holds no index data itself.
 */
#include "vek_graphics/buffers/vek_device_index_buffer.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class DeviceIndexBufferPart : public StepsClassPart<DeviceIndexBuffer, DeviceIndexBufferReserved> {
public:
    using StepsClassPart<DeviceIndexBuffer, DeviceIndexBufferReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceIndexBuffer, WObject, DeviceIndexBufferPart, DeviceIndexBufferReserved,
                          getDeviceIndexBufferReserved, VEK_DEVICE_INDEX_BUFFER_CLASS_GUID,
                          WObject::initObjectInterface())

void DeviceIndexBuffer::init_Backwards()
{
    // Must be null before setGraphicsDevice first runs, which would otherwise release a garbage
    // pointer.
    m_graphicsDevice = nullptr;
}

void DeviceIndexBuffer::release_Backwards()
{
    vek_replaceCountedReference(m_graphicsDevice, static_cast<IObject*>(nullptr));
}

// With no indices stored at this level, the count is 0 whatever type has been set.
uint32_t DeviceIndexBuffer::getIndexCount() const
{
    return 0;
}

VariableTypeEnum DeviceIndexBuffer::getIndexType() const
{
    return m_indexType;
}

// Changes only the recorded type; no index data is converted.
void DeviceIndexBuffer::setIndexType(VariableTypeEnum p_type)
{
    m_indexType = p_type;
}

IObject* DeviceIndexBuffer::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

// Passing null detaches the buffer from its device.
void DeviceIndexBuffer::setGraphicsDevice(IObject* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
