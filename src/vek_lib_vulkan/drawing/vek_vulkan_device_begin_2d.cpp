/*
 * Starts the recording of a 2D layer: it either hands back the layer's existing Vulkan command
 * buffer or builds a new one. A new buffer receives the world-view matrix, a list of environment
 * values and, built from that list, a device uniform buffer. The values must all be in place
 * before the device buffer is created, because that call takes the finished list. The result is
 * null when the device is not initialized, the given object has another class or the device buffer
 * cannot be made.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

IDeviceCommandBuffer2D* VulkanGraphicsDevice::beginCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer,
                                                                   const Draw2DEnvironment& p_environment)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_commandBuffer != nullptr) {
        // A layer's own buffer comes back untouched, environment and records included.
        if (p_commandBuffer->getClassGUID() == VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
            return p_commandBuffer;
        }
        VEK_LOG_WARN("The argument update:0x%p is not a Vulkan command buffer 2D", static_cast<void*>(p_commandBuffer));
        return nullptr;
    }

    VulkanCommandBuffer2D* commandBuffer = new VulkanCommandBuffer2D();
    commandBuffer->setWorldViewMatrix(p_environment.m_worldViewMatrix);
    commandBuffer->m_environmentUniformBuffer = vek_createObject<IUniformBuffer>();
    VEK_ASSERT(commandBuffer->m_environmentUniformBuffer != NULL);

    Matrix4x4<float> projection;
    // The projection spans the current viewport in its own units, so a viewport of 800 x 600 maps
    // x from 0 to 800 and y from 0 to 600.
    projection.setOrthographic(0.0f, float(m_viewport.width), 0.0f, float(m_viewport.height), -1.0f, 1.0f);
    Matrix4x4<float> identity;
    IUniformBuffer* values = commandBuffer->m_environmentUniformBuffer;
    values->setName(String("environment"));
    values->insertUniform(0, vek_createVariableValueMatrix4x4Float(String("projectionMatrix"), projection));
    values->insertUniform(1, vek_createVariableValueMatrix4x4Float(
                                 String("worldViewMatrix"), vek_vulkanLiftTransform2D(p_environment.m_worldViewMatrix)));
    values->insertUniform(2, vek_createVariableValueFloat(String("time"), p_environment.m_time));
    // 2D drawing has no fog or light volume, but slots 3 to 7 are still filled with zero, black
    // and identity values. Slots 0 to 7 have the same names and order as in beginCommandBuffer3D,
    // so a change to one list must be matched in the other.
    values->insertUniform(3, vek_createVariableValueFloat(String("fogStartDistance"), 0.0f));
    values->insertUniform(4, vek_createVariableValueFloat(String("fogEndDistance"), 0.0f));
    values->insertUniform(5, vek_createVariableValueColorRGBFloat(String("fogMaxDecay"), ColorRGB<float>(0, 0, 0)));
    values->insertUniform(6, vek_createVariableValueMatrix4x4Float(String("lightVolumeTransformMatrix"), identity));
    values->insertUniform(7, vek_createVariableValueUInt32(String("lightVolumeEnabled"), 0u));
    // One slot per member of the layout; the ones not set stay empty.
    const size_t memberCount = m_environmentUniformBufferDescriptor->getDescriptors().getSize();
    // Touching index memberCount - 1 stretches the list to the layout's length: 41 members means
    // index 40. With exactly 8 members that index would be 7, which already holds a value, hence
    // the strict comparison.
    if (memberCount > 8) {
        values->insertUniform(uint32_t(memberCount - 1), nullptr);
    }

    commandBuffer->setGraphicsDevice(outermostDevice());
    commandBuffer->m_vkCommandPool = m_vkGraphicsCommandPool;
    commandBuffer->m_environmentDeviceUniformBuffer =
        createDeviceUniformBuffer(values, m_environmentUniformBufferDescriptor);
    // Without its environment buffer the half-built command buffer is given up through release(),
    // and the caller sees only null.
    if (commandBuffer->m_environmentDeviceUniformBuffer == nullptr) {
        commandBuffer->release();
        return nullptr;
    }
    return commandBuffer;
}

}  // namespace vek
