// The buffer wrappers: every operation forwarded to a recording double,
// each step member reaching the part through its own accessor, and the
// assertion lines of misuse. The layout and vertex buffer wrappers take a
// map argument the recording doubles cannot hold;
// WrappedLayoutAndVertexBuffer runs them over the real classes.
#include <gtest/gtest.h>

#include "vek_common/rendering/vek_w_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_w_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_w_device_index_buffer.h"
#include "vek_common/rendering/vek_w_device_path_buffer.h"
#include "vek_common/rendering/vek_w_device_storage_buffer.h"
#include "vek_common/rendering/vek_w_device_uniform_buffer.h"
#include "vek_common/rendering/vek_w_device_vertex_buffer.h"
#include "vek_common/rendering/vek_w_uniform_buffer.h"
#include "vek_common/rendering/vek_w_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_w_vertex_attributes_layout.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_graphics/buffers/vek_test_buffers_setup.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"

namespace test_buffer_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingUniformBufferDescriptor, RecordingObject, IUniformBufferDescriptor,
                          VEK_I_UNIFORM_BUFFER_DESCRIPTOR_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingUniformBuffer, RecordingObject, IUniformBuffer, VEK_I_UNIFORM_BUFFER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceUniformBuffer, RecordingObject, IDeviceUniformBuffer,
                          VEK_I_DEVICE_UNIFORM_BUFFER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceIndexBuffer, RecordingObject, IDeviceIndexBuffer,
                          VEK_I_DEVICE_INDEX_BUFFER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceCommandBuffer2D, RecordingObject, IDeviceCommandBuffer2D,
                          VEK_I_DEVICE_COMMAND_BUFFER_2D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceCommandBuffer3D, RecordingObject, IDeviceCommandBuffer3D,
                          VEK_I_DEVICE_COMMAND_BUFFER_3D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDevicePathBuffer, RecordingObject, IDevicePathBuffer,
                          VEK_I_DEVICE_PATH_BUFFER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceStorageBuffer, RecordingObject, IDeviceStorageBuffer,
                          VEK_I_DEVICE_STORAGE_BUFFER_OPERATIONS)

}  // namespace

// Each check pairs a graphics registry slot with the class name written without its prefix. A
// wrapper added later needs a recording double above, a line here and an entry in the misuse list
// at the end.
TEST(BufferWrapperForwarding, EveryOperationReachesTheImplementationUnchanged)
{
    // The setup is the first local, so it stays alive until everything the test creates has been
    // released.
    BuffersSetup setup;
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_UNIFORM_BUFFER_DESCRIPTOR, UniformBufferDescriptor);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_UNIFORM_BUFFER, UniformBuffer);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_UNIFORM_BUFFER, DeviceUniformBuffer);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_INDEX_BUFFER, DeviceIndexBuffer);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_2D, DeviceCommandBuffer2D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_3D, DeviceCommandBuffer3D);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_PATH_BUFFER, DevicePathBuffer);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_STORAGE_BUFFER, DeviceStorageBuffer);
}

TEST(BufferWrapperForwarding, WrappedLayoutAndVertexBuffer)
{
    // Real objects are used from here on, so the results come from working classes behind the
    // wrappers and not from a log of forwarded calls.
    BuffersSetup setup;
    WVertexAttributesLayout* layout = new WVertexAttributesLayout();
    layout->initObjectInterface();
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    // Nothing sets a stride before this point. It follows from the attributes: two vectors of
    // three 4-byte floats make 12 + 12 = 24.
    EXPECT_EQ(24u, layout->getVertexStride());
    // An explicit stride replaces the computed 24 and may be larger than the attributes need.
    layout->setVertexStride(30);
    EXPECT_EQ(30u, layout->getVertexStride());
    // The clone comes back as a plain IObject, so the layout interface is reached by a cast. Both
    // pointers name one object, which is released once, through copy.
    IObject* copy = layout->clone();
    IVertexAttributesLayout* cloned = dynamic_cast<IVertexAttributesLayout*>(copy);
    ASSERT_NE(nullptr, cloned);
    EXPECT_EQ(2u, cloned->getVertexAttributes().getSize());

    WDeviceVertexBuffer* vertices = new WDeviceVertexBuffer();
    vertices->initObjectInterface();
    // The vertex buffer must take its own copy of the attributes. The source map is emptied on the
    // next line, and the two entries have to remain readable from the buffer.
    vertices->setVertexAttributes(layout->getVertexAttributes());
    layout->getMutableVertexAttributes().clear();
    EXPECT_EQ(2u, vertices->getVertexAttributes().getSize());
    // Key 1 finds the normal, which starts right after the 12 bytes of the position.
    EXPECT_EQ(12u, vertices->getMutableVertexAttributes().get(1).offset);
    // The device slot takes the cloned layout here, since the test only needs some counted object
    // to follow.
    vertices->setGraphicsDevice(copy);
    EXPECT_EQ(copy, vertices->getGraphicsDevice(0));
    // A new object counts 0, so the number shows the references beyond the creator's own. The 1 is
    // the reference the vertex buffer took; reading the device with 0 added none.
    EXPECT_EQ(1u, copy->getReferenceCount());
    // Destroying the buffer must give back its device reference. The clone then stands at 0 again,
    // and the release after the check is the one that ends it.
    vertices->release();
    EXPECT_EQ(0u, copy->getReferenceCount());
    copy->release();
    layout->release();
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters and
// should be kept.
TEST(BufferWrapperDeathTest, MisusesEndTheProcessWithTheirAssertionLines)
{
    // Ten wrappers are listed: the eight checked through recording doubles, and the layout and
    // vertex buffer wrappers that only the test above exercises.
    expectWrapperMisusesEndTheProcess({
        VEK_TEST_WRAPPER_MISUSES(WUniformBufferDescriptor),
        VEK_TEST_WRAPPER_MISUSES(WUniformBuffer),
        VEK_TEST_WRAPPER_MISUSES(WDeviceUniformBuffer),
        VEK_TEST_WRAPPER_MISUSES(WVertexAttributesLayout),
        VEK_TEST_WRAPPER_MISUSES(WDeviceVertexBuffer),
        VEK_TEST_WRAPPER_MISUSES(WDeviceIndexBuffer),
        VEK_TEST_WRAPPER_MISUSES(WDevicePathBuffer),
        VEK_TEST_WRAPPER_MISUSES(WDeviceStorageBuffer),
        VEK_TEST_WRAPPER_MISUSES(WDeviceCommandBuffer2D),
        VEK_TEST_WRAPPER_MISUSES(WDeviceCommandBuffer3D),
    });
}

}  // namespace test_buffer_wrappers
