/*
 * Stores a map of vertex attributes by value and a counted reference to the device. Attributes can
 * be replaced as a whole or edited in place through the mutable getter.
 */
#include "vek_graphics/buffers/vek_device_vertex_buffer.h"

#include "vek_common/object/vek_counted_reference.h"

namespace vek {

namespace {

class DeviceVertexBufferPart : public StepsClassPart<DeviceVertexBuffer, DeviceVertexBufferReserved> {
public:
    using StepsClassPart<DeviceVertexBuffer, DeviceVertexBufferReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(DeviceVertexBuffer, WObject, DeviceVertexBufferPart, DeviceVertexBufferReserved,
                          getDeviceVertexBufferReserved, VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID,
                          WObject::initObjectInterface())

void DeviceVertexBuffer::init_Backwards()
{
    // Only the raw pointer needs a start value here, so that the first set releases nothing.
    m_graphicsDevice = nullptr;
}

void DeviceVertexBuffer::release_Backwards()
{
    vek_replaceCountedReference(m_graphicsDevice, static_cast<IObject*>(nullptr));
}

const VertexAttributesMap& DeviceVertexBuffer::getVertexAttributes() const
{
    return m_attributes;
}

// Edits through this reference change the buffer's own map at once.
VertexAttributesMap& DeviceVertexBuffer::getMutableVertexAttributes()
{
    return m_attributes;
}

void DeviceVertexBuffer::setVertexAttributes(const VertexAttributesMap& p_attributes)
{
    // Setting the map to itself must stop here: the clear below would empty the source before it
    // is copied.
    if (&p_attributes == &m_attributes) {
        return;
    }
    // Keys missing from the new map must not survive from the old one.
    m_attributes.clear();
    for (VertexAttributesMap::const_iterator it = p_attributes.begin(); it != p_attributes.end(); ++it) {
        m_attributes.set(it->m_key, it->m_value);
    }
}

IObject* DeviceVertexBuffer::getGraphicsDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_graphicsDevice, p_addRef);
}

void DeviceVertexBuffer::setGraphicsDevice(IObject* p_device)
{
    vek_replaceCountedReference(m_graphicsDevice, p_device);
}

}  // namespace vek
