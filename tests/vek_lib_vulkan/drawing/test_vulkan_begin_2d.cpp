// Beginning a 2D layer on a started device: the new command buffer, its
// environment values (projection, world view, time, the neutral fog and
// light-volume values, one slot per member of the layout), a layer's own
// buffer handed back untouched, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"

namespace test_vulkan_begin_2d {

using namespace vek;

// Each test fills a Draw2DEnvironment, begins a layer on the fixture's device and reads the result
// back through the fields of the Vulkan class. Values are looked up by slot number in the layer's
// environment uniform buffer, so the order of the members matters as much as their names. A new
// layer comes back with a reference count of zero and the test that began it must release it, as
// nothing here keeps a list. Failures are provoked by swapping an entry of the device's function
// table, by passing a buffer of another class, or by leaving the device uninitialized.
const char* const kBegin = "VulkanGraphicsDevice::beginCommandBuffer2D(";

// vkCreateBuffer failing while installed.
struct Begin2DBufferFailure {
    // The signature has to match PFN_vkCreateBuffer, calling convention included, because its
    // address is stored in the device's function table. The output handle is left unwritten, so a
    // caller has to go by the result code alone.
    static VkResult VKAPI_CALL createBuffer(VkDevice, const VkBufferCreateInfo*, const VkAllocationCallbacks*,
                                            VkBuffer*)
    {
        return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    }
};

class VulkanBegin2DTest : public vek_test::VulkanDeviceTest {
protected:
    // Passes null as the buffer to update, which asks for a new layer, and hands a null result on
    // so that callers can assert on it. The caller releases what it gets.
    VulkanCommandBuffer2D* begin(const Draw2DEnvironment& p_environment)
    {
        IDeviceCommandBuffer2D* made = m_device->beginCommandBuffer2D(nullptr, p_environment);
        if (made == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(made->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID);
        return const_cast<VulkanCommandBuffer2D*>(vek_classObjectOf<VulkanCommandBuffer2D>(made));
    }

    size_t countIn(const std::string& p_text) const { return m_x11->countInLog(p_text); }

    // Gives 0 when the device buffer is not a Vulkan one. Two failed lookups would therefore
    // compare equal, which is why the layout test first checks that the size is above 0.
    static size_t environmentSize(VulkanCommandBuffer2D* p_commandBuffer)
    {
        const VulkanUniformBuffer* buffer =
            vek_classObjectOf<VulkanUniformBuffer>(p_commandBuffer->m_environmentDeviceUniformBuffer);
        return buffer != nullptr ? buffer->getBufferSize() : 0;
    }
};

TEST_F(VulkanBegin2DTest, NewBufferHoldsTheEnvironmentOfTheLayer)
{
    // Set before the begin, because the projection is worked out from the viewport at that moment.
    m_device->m_viewport = Rect<int>(0, 0, 1280, 720);
    Draw2DEnvironment environment;
    environment.m_worldViewMatrix.translate(Vector2<float>(12.0f, -3.0f));
    environment.m_worldViewMatrix.scale(Vector2<float>(2.0f, 0.5f));
    environment.m_time = 4.25f;
    VulkanCommandBuffer2D* commandBuffer = begin(environment);
    ASSERT_NE(nullptr, commandBuffer);
    EXPECT_EQ(0u, commandBuffer->getReferenceCount());
    EXPECT_EQ(m_device->outermostDevice(), commandBuffer->getGraphicsDevice(0));
    EXPECT_EQ(m_device, commandBuffer->vulkanDevice());
    EXPECT_EQ(m_device->m_vkGraphicsCommandPool, commandBuffer->m_vkCommandPool);
    EXPECT_TRUE(commandBuffer->getWorldViewMatrix() == environment.m_worldViewMatrix);
    EXPECT_EQ(0u, commandBuffer->getDrawCommands().getSize());
    // Only the pool is known so far; the Vulkan handle is still null right after a begin.
    EXPECT_EQ(VK_NULL_HANDLE, commandBuffer->m_vkCommandBuffer);
    ASSERT_NE(nullptr, commandBuffer->m_environmentDeviceUniformBuffer);
    EXPECT_TRUE(commandBuffer->m_environmentDeviceUniformBuffer->findClassGUID(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID));

    IUniformBuffer* values = commandBuffer->m_environmentUniformBuffer;
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(String("environment"), values->getName());
    // The position in this list is the slot number, and the value checks further down use the same
    // numbers.
    const char* const names[] = {"projectionMatrix",  "worldViewMatrix",     "time",
                                 "fogStartDistance",  "fogEndDistance",      "fogMaxDecay",
                                 "lightVolumeTransformMatrix", "lightVolumeEnabled"};
    for (uint32_t i = 0; i < 8; ++i) {
        ASSERT_NE(nullptr, values->getUniform(i)) << names[i];
        EXPECT_EQ(String(names[i]), values->getUniform(i)->getName());
    }
    // One slot per member of the layout; the ones after the eight stay empty.
    const size_t members = m_device->m_environmentUniformBufferDescriptor->getDescriptors().getSize();
    // Without a member beyond the eighth, the loop over the empty slots would check nothing.
    ASSERT_GT(members, 8u);
    EXPECT_EQ(members, values->getUniforms().getSize());
    for (uint32_t i = 8; i < members; ++i) {
        EXPECT_EQ(nullptr, values->getUniform(i)) << "slot " << i;
    }

    // (0, 0) and the viewport's far corner land on the corners of clip space.
    const Matrix4x4<float>& projection = values->getUniform(0)->getValueMatrix4x4Float();
    // Each row holds a pixel position and the clip position expected for it. Pixel (0, 0) leaves
    // only the translation, so v[12] and v[13] must be -1. The far corner then needs v[0] * 1280 +
    // v[4] * 720 to be 2, which gives 2 - 1 = 1. Elements are stored by column, hence the steps of
    // four within a row.
    const float corners[2][4] = {{0.0f, 0.0f, -1.0f, -1.0f}, {1280.0f, 720.0f, 1.0f, 1.0f}};
    for (const auto& corner : corners) {
        const float x = projection.v[0] * corner[0] + projection.v[4] * corner[1] + projection.v[12];
        const float y = projection.v[1] * corner[0] + projection.v[5] * corner[1] + projection.v[13];
        EXPECT_FLOAT_EQ(corner[2], x);
        EXPECT_FLOAT_EQ(corner[3], y);
    }
    // The layer keeps the 3 x 3 matrix, while the uniform holds it lifted to 4 x 4.
    EXPECT_TRUE(values->getUniform(1)->getValueMatrix4x4Float() ==
                vek_vulkanLiftTransform2D(environment.m_worldViewMatrix));
    EXPECT_EQ(4.25f, values->getUniform(2)->getValueFloat());
    EXPECT_EQ(0.0f, values->getUniform(3)->getValueFloat());
    EXPECT_EQ(0.0f, values->getUniform(4)->getValueFloat());
    EXPECT_TRUE(values->getUniform(5)->getValueColorRGBFloat() == ColorRGB<float>(0, 0, 0));
    EXPECT_TRUE(values->getUniform(6)->getValueMatrix4x4Float() == Matrix4x4<float>());
    EXPECT_EQ(0u, values->getUniform(7)->getValueUInt32());
    commandBuffer->release();
}

TEST_F(VulkanBegin2DTest, EnvironmentBuffersFollowTheDevicesLayout)
{
    // The layout is worked out once: a second layer's block is the first one's.
    VulkanCommandBuffer2D* first = begin(Draw2DEnvironment());
    VulkanCommandBuffer2D* second = begin(Draw2DEnvironment());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    const size_t size = environmentSize(first);
    EXPECT_LT(0u, size);
    EXPECT_EQ(size, environmentSize(second));
    // A member added to the device's layout (a 4 x 4 matrix after a block
    // of 16-byte alignment) gives the next block its place.
    m_device->m_environmentUniformBufferDescriptor->appendDescriptor(
        new VariableDescriptor(VEK_VARIABLE_MATRIX4x4_FLOAT, VEK_VARIABLE_CATEGORY_MATRIX, 0));
    VulkanCommandBuffer2D* third = begin(Draw2DEnvironment());
    ASSERT_NE(nullptr, third);
    // The matrix takes 16 floats of 4 bytes, 64 bytes in all, with no padding before it. A size
    // remembered from the shorter layout would give a difference of 0 here.
    EXPECT_EQ(size + 64, environmentSize(third));
    for (VulkanCommandBuffer2D* commandBuffer : {first, second, third}) {
        commandBuffer->release();
    }
}

TEST_F(VulkanBegin2DTest, OwnBufferComesBackUntouched)
{
    Draw2DEnvironment first;
    first.m_time = 1.0f;
    VulkanCommandBuffer2D* commandBuffer = begin(first);
    ASSERT_NE(nullptr, commandBuffer);
    // Puts one command into the list, so that a begin that cleared the list would show in the
    // count below.
    m_device->cmdDraw2DSetClipRect(commandBuffer, Rect<float>(1, 2, 3, 4), Matrix3x3<float>());
    IUniformBuffer* values = commandBuffer->m_environmentUniformBuffer;
    IDeviceUniformBuffer* deviceValues = commandBuffer->m_environmentDeviceUniformBuffer;

    Draw2DEnvironment second;
    second.m_time = 9.0f;
    second.m_worldViewMatrix.translate(Vector2<float>(5.0f, 5.0f));
    EXPECT_EQ(static_cast<IDeviceCommandBuffer2D*>(commandBuffer),
              m_device->beginCommandBuffer2D(commandBuffer, second));
    EXPECT_EQ(values, commandBuffer->m_environmentUniformBuffer);
    EXPECT_EQ(deviceValues, commandBuffer->m_environmentDeviceUniformBuffer);
    // Still the time of the first environment, not 9: the second environment is ignored when a
    // layer's own buffer is passed in.
    EXPECT_EQ(1.0f, values->getUniform(2)->getValueFloat());
    // The first layer had a default world view, so the translation by (5, 5) must not turn up in
    // the uniform or in the layer.
    EXPECT_TRUE(values->getUniform(1)->getValueMatrix4x4Float() == Matrix4x4<float>());
    EXPECT_TRUE(commandBuffer->getWorldViewMatrix() == Matrix3x3<float>());
    EXPECT_EQ(1u, commandBuffer->getDrawCommands().getSize());
    EXPECT_EQ(0u, commandBuffer->getReferenceCount());
    commandBuffer->release();
}

TEST_F(VulkanBegin2DTest, ForeignBufferIsRefused)
{
    // An object of the plain interface class: it fits the parameter type but has no Vulkan class
    // behind it.
    IDeviceCommandBuffer2D* foreign = vek_createObject<IDeviceCommandBuffer2D>();
    ASSERT_NE(nullptr, foreign);
    char expected[128];
    // The address is part of the text, so only a message about this very object counts.
    snprintf(expected, sizeof(expected), "The argument update:0x%p is not a Vulkan command buffer 2D",
             static_cast<void*>(foreign));
    EXPECT_EQ(nullptr, m_device->beginCommandBuffer2D(foreign, Draw2DEnvironment()));
    EXPECT_EQ(1u, countIn(expected)) << logText();
    // A refusal leaves the reference count alone, and the release below is still the test's to
    // make.
    EXPECT_EQ(0u, foreign->getReferenceCount());
    foreign->release();
}

TEST_F(VulkanBegin2DTest, FailedDeviceUniformBufferGivesNone)
{
    // The device calls Vulkan through its own table, so replacing one entry makes just that call
    // fail. The real pointer is kept to be put back.
    PFN_vkCreateBuffer real = m_device->m_vk.vkCreateBuffer;
    m_device->m_vk.vkCreateBuffer = &Begin2DBufferFailure::createBuffer;
    // EXPECT rather than ASSERT, so that a failure here does not leave the test before the real
    // function is restored.
    EXPECT_EQ(nullptr, m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment()));
    m_device->m_vk.vkCreateBuffer = real;
    // The next begin works again.
    VulkanCommandBuffer2D* commandBuffer = begin(Draw2DEnvironment());
    ASSERT_NE(nullptr, commandBuffer);
    commandBuffer->release();
}

class VulkanBegin2DUnstartedTest : public VulkanBegin2DTest {
protected:
    // The constructor runs before SetUp, so the flag is already cleared when SetUp starts.
    VulkanBegin2DUnstartedTest() { m_initializeInSetUp = false; }
};

TEST_F(VulkanBegin2DUnstartedTest, NothingBeforeInitialize)
{
    EXPECT_EQ(nullptr, m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment()));
    EXPECT_EQ(1u, countIn("This graphics device has not been initialized yet")) << logText();
    // The prefix ends at the opening parenthesis, so the match does not depend on how the
    // arguments are printed.
    EXPECT_EQ(1u, countIn(kBegin)) << logText();
}

}  // namespace test_vulkan_begin_2d
