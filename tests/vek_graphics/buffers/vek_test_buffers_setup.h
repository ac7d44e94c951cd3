// Application data with the core module started, the buffer classes
// registered by name and class GUID and the graphics function table filled,
// as the graphics module start does.
#ifndef VEK_TEST_BUFFERS_SETUP_H
#define VEK_TEST_BUFFERS_SETUP_H

#include <cstring>
#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/buffers/vek_device_command_buffer_2d.h"
#include "vek_graphics/buffers/vek_device_command_buffer_3d.h"
#include "vek_graphics/buffers/vek_device_index_buffer.h"
#include "vek_graphics/buffers/vek_device_uniform_buffer.h"
#include "vek_graphics/buffers/vek_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_uniform_buffer.h"
#include "vek_graphics/buffers/vek_uniform_buffer_descriptor.h"
#include "vek_graphics/buffers/vek_vertex_attributes_layout.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"

namespace vek_test {

class BuffersSetup : public CoreSetup {
public:
    BuffersSetup() : CoreSetup(true)
    {
        vek_addObjectAllocator<vek::UniformBufferDescriptor>();
        vek_addObjectAllocator<vek::UniformBuffer>();
        vek_addObjectAllocator<vek::VertexAttributesLayout>();
        vek_addObjectAllocator<vek::DeviceUniformBuffer>();
        vek_addObjectAllocator<vek::DeviceVertexBuffer>();
        vek_addObjectAllocator<vek::DeviceIndexBuffer>();
        vek_addObjectAllocator<vek::DeviceCommandBuffer2D>();
        vek_addObjectAllocator<vek::DeviceCommandBuffer3D>();
        // vek_createObject reads the function table.
        vek::fillGraphicsFunctionTable(*(*this)->m_graphics);
    }
};

// The object saved in the encoding and loaded back (null when either fails);
// p_text receives the saved bytes.
inline vek::IObject* vek_roundTrip(vek::IObject* p_object, const char* p_encoding, std::string& p_text)
{
    vek::Array<unsigned char> data;
    if (!vek_saveToData(p_object, data, vek::String(p_encoding), 0, vek::String("/tmp/"))) {
        return nullptr;
    }
    p_text.assign(reinterpret_cast<const char*>(data.m_data), data.m_size);
    return vek_loadFromData(data, vek::String(p_encoding), vek::String("/tmp/"));
}

}  // namespace vek_test

#endif
