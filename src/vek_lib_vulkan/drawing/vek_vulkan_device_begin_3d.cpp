/*
 * Starts the recording of a 3D layer by turning a draw environment into a new Vulkan command
 * buffer. Optional textures are taken over only if they belong to this device, and an unusable
 * probe or light volume is left out rather than failing the call. The environment values go into
 * numbered slots of a uniform buffer, while lights, shadow settings, viewport and tone mapping are
 * stored on the command buffer itself. The shadow list and resolution must be final when this
 * returns, since queuing a vertex buffer later computes its shadow mask from them.
 */
#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

#include <cmath>

namespace {

// The Vulkan image texture behind p_texture when this device made it, else null.
vek::VulkanImageTexture2D* begin3DOwnTexture(vek::IDeviceImageTexture2D* p_texture, const vek::IObject* p_device)
{
    if (p_texture == nullptr || !p_texture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)) {
        return nullptr;
    }
    // Callers pass outermostDevice() rather than this, the same identity the command buffers are
    // given as their device. A texture reporting any other device yields null.
    if (p_texture->getGraphicsDevice(0) != p_device) {
        return nullptr;
    }
    return const_cast<vek::VulkanImageTexture2D*>(vek::vek_classObjectOf<vek::VulkanImageTexture2D>(p_texture));
}

}  // namespace

namespace vek {

// Unlike the 2D counterpart, this does not return the buffer passed in: a valid one only passes
// the class test, and a new buffer is built on each successful call. No device uniform buffer is
// created here either; only the list of values is filled.
IDeviceCommandBuffer3D* VulkanGraphicsDevice::beginCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer,
                                                                   const Draw3DEnvironment& p_environment)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    // A layer's previous buffer is only checked; the caller releases it.
    if (p_commandBuffer != nullptr && p_commandBuffer->getClassGUID() != VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        VEK_LOG_WARN("update:0x%p is not a Vulkan draw 3D rendering layer", static_cast<void*>(p_commandBuffer));
        return nullptr;
    }

    VulkanCommandBuffer3D* commandBuffer = new VulkanCommandBuffer3D();
    commandBuffer->setGraphicsDevice(outermostDevice());
    commandBuffer->m_vkCommandPool = m_vkGraphicsCommandPool;
    commandBuffer->setWorldViewMatrix(p_environment.m_worldViewMatrix);

    // The probe is an equirectangular RGBA texture of this device, at least
    // 3 x 8 texels with a height divisible by 8; anything else is ignored.
    VulkanImageTexture2D* probe = begin3DOwnTexture(p_environment.m_environmentProbe, outermostDevice());
    // An unusable probe is dropped without a warning, and the layer is still begun with no probe
    // texture set by this method.
    if (probe != nullptr) {
        const IDeviceImageTexture2D* texture = p_environment.m_environmentProbe;
        const PixelFormatEnum format = texture->getPixelFormat();
        const uint32_t width = texture->getWidth();
        const uint32_t height = texture->getHeight();
        // A 1024 x 512 texture passes, as 512 is a multiple of 8. One of 200 x 100 does not, since
        // 100 % 8 is 4, and neither does one only 2 texels wide.
        if ((format == VEK_PIXEL_FORMAT_RGBA_32 || format == VEK_PIXEL_FORMAT_RGBA_64_LE_HALF_FLOAT) && width > 2 &&
            height > 7 && height % 8 == 0) {
            vek_replaceCountedReference(commandBuffer->m_environmentProbeTexture, probe);
        }
    }

    commandBuffer->m_environmentUniformBuffer = vek_createObject<IUniformBuffer>();
    VEK_ASSERT(commandBuffer->m_environmentUniformBuffer != NULL);
    IUniformBuffer* values = commandBuffer->m_environmentUniformBuffer;
    values->setName(String("environment"));

    // Clip depth from -w..w to Vulkan's 0..w: row 2 becomes the mean of rows 2 and 3.
    Matrix4x4<float> projection = p_environment.m_projectionMatrix;
    // Elements 4 * c + 2 and 4 * c + 3 are rows 2 and 3 of column c. With w = 2, a depth of -2
    // becomes (-2 + 2) / 2 = 0 and a depth of 2 stays 2. The loop works on a copy, so the
    // environment keeps its own matrix.
    for (int c = 0; c < 4; ++c) {
        projection.v[4 * c + 2] = (projection.v[4 * c + 2] + projection.v[4 * c + 3]) * 0.5f;
    }
    values->insertUniform(0, vek_createVariableValueMatrix4x4Float(String("projectionMatrix"), projection));
    values->insertUniform(1, vek_createVariableValueMatrix4x4Float(String("worldViewMatrix"),
                                                                   p_environment.m_worldViewMatrix));
    values->insertUniform(2, vek_createVariableValueFloat(String("time"), p_environment.m_time));
    values->insertUniform(3, vek_createVariableValueFloat(String("fogStartDistance"), p_environment.m_fogStartDistance));
    values->insertUniform(4, vek_createVariableValueFloat(String("fogEndDistance"), p_environment.m_fogEndDistance));

    // The first light volume with a usable texture; mode 2 when it also drives the fog.
    uint32_t lightVolumeMode = 0;
    // The environment's fog colour applies unless the chosen light volume has a positive fog
    // factor, in which case the volume's colour replaces it.
    ColorRGB<float> fogColor = p_environment.m_fogMaxDecay;
    Matrix4x4<float> lightVolumeTransform;
    const List<LightVolume>& volumes = p_environment.m_lightVolumes;
    // The order of the list decides which volume wins. Given one without a texture, one from
    // another device and two usable ones, the first two are skipped and the third is used; the
    // fourth is not looked at.
    for (auto it = volumes.begin(); it != volumes.end(); ++it) {
        const LightVolume& volume = *it;
        if (volume.m_texture == nullptr) {
            continue;
        }
        // The class is tested here although begin3DOwnTexture tests it again, so that a null from
        // that call can only mean a foreign device and each warning names the right cause.
        if (!volume.m_texture->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)) {
            VEK_LOG_WARN("Light volume texture:0x%p is not a Vulkan image texture 2D. Skipping light volume",
                         static_cast<void*>(volume.m_texture));
            continue;
        }
        VulkanImageTexture2D* texture = begin3DOwnTexture(volume.m_texture, outermostDevice());
        if (texture == nullptr) {
            // Another device's image cannot be bound here.
            VEK_LOG_WARN("Light volume texture:0x%p has been created by a different graphics device. Skipping light "
                         "volume",
                         static_cast<void*>(volume.m_texture));
            continue;
        }
        vek_replaceCountedReference(commandBuffer->m_lightVolumeTexture, texture);
        lightVolumeTransform = volume.m_transform;
        if (volume.m_fogFactor > 0.0f) {
            lightVolumeMode = 2;
            fogColor = volume.m_fogMaxDecay;
        } else {
            lightVolumeMode = 1;
        }
        // The command buffer has room for a single light volume texture, transform and mode, so
        // the search ends at the first match.
        break;
    }
    // Slots 5 to 7 are written after the loop because their values depend on the volume it chose.
    // Without one, the mode stays 0 and the transform keeps its default value.
    values->insertUniform(5, vek_createVariableValueColorRGBFloat(String("fogMaxDecay"), fogColor));
    values->insertUniform(6, vek_createVariableValueMatrix4x4Float(String("lightVolumeTransformMatrix"),
                                                                   lightVolumeTransform));
    values->insertUniform(7, vek_createVariableValueUInt32(String("lightVolumeEnabled"), lightVolumeMode));
    // The variant is derived from the same mode that went into slot 7 and from the fog distances
    // and light switch that the uniforms carry. Both must come from the same inputs, or the
    // selected shader variant would disagree with its values.
    commandBuffer->m_environmentVariant =
        vekGLSL3DEnvironmentVariant(lightVolumeMode, p_environment.m_fogStartDistance, p_environment.m_fogEndDistance,
                                    p_environment.m_sceneLightsEnabled);
    // Turns keep the sign of the yaw: -90 degrees is -0.25.
    values->insertUniform(8, vek_createVariableValueFloat(String("environmentProbeYawTurns"),
                                                          std::fmod(p_environment.m_environmentProbeYaw, 360.0f) /
                                                              360.0f));
    values->insertUniform(9, vek_createVariableValueFloat(String("environmentProbeIntensity"),
                                                          p_environment.m_environmentProbeIntensity));

    commandBuffer->m_lights = p_environment.m_lights;
    commandBuffer->m_shadows = p_environment.m_shadows;
    commandBuffer->m_shadowResolution = p_environment.m_shadowResolution;
    commandBuffer->m_shadowFilterRadius = p_environment.m_shadowFilterRadius;
    commandBuffer->m_shadowDistance = p_environment.m_shadowDistance;
    commandBuffer->m_shadowsEnabled = p_environment.m_shadowsEnabled;
    // Slots 10 to 39 are not written in this method; the light switch has its fixed place at 40,
    // behind them.
    values->insertUniform(40, vek_createVariableValueUInt32(String("sceneLightsEnabled"),
                                                            p_environment.m_sceneLightsEnabled ? 1u : 0u));

    // The atlas (columns x rows views) must fit the largest 2D image of the device.
    if (commandBuffer->m_shadowResolution != 0) {
        // At most 10 shadow views count towards the atlas, however many shadows the environment
        // lists.
        const uint32_t views = commandBuffer->m_shadows.getSize() < 10 ? uint32_t(commandBuffer->m_shadows.getSize())
                                                                      : 10u;
        uint32_t columns = 1;
        // Finds the smallest column count whose square holds all views: 5 views give 3 columns and
        // 10 give 4. With no views it stays at 1, which keeps the division by largest below from
        // dividing by zero.
        while (columns * columns < views) {
            ++columns;
        }
        // Rounds up so that a partly filled last row is counted: 5 views in 3 columns need (5 + 2)
        // / 3 = 2 rows.
        const uint32_t rows = (views + columns - 1) / columns;
        const uint32_t largest = rows > columns ? rows : columns;
        const uint32_t limit = m_vkPhysicalDeviceProperties.limits.maxImageDimension2D / largest;
        // For 5 views the larger side is 3 tiles, so an image limit of 4096 allows 4096 / 3 = 1365
        // texels per view, and a requested 2048 is lowered to that. Lowering it here means that
        // the masks of later draws are computed with the reduced resolution.
        if (commandBuffer->m_shadowResolution > limit) {
            commandBuffer->m_shadowResolution = limit;
        }
    }

    commandBuffer->m_viewport = m_viewport;
    commandBuffer->m_scissor = m_scissor;
    commandBuffer->m_backgroundColor = p_environment.m_backgroundColor;
    commandBuffer->m_exposureStops = p_environment.m_exposureStops;
    commandBuffer->m_toneMapping = p_environment.m_toneMapping;
    // The conditions are tested from left to right, so the render pass is prepared only when
    // linear rendering was asked for and the viewport is at least 1 x 1. If the preparation fails,
    // the layer is still begun with the flag at 0.
    commandBuffer->m_linearTargetRendering = p_environment.m_linearTargetRendering && m_viewport.width >= 1 &&
                                                     m_viewport.height >= 1 && prepareLinearTargetRenderPass()
                                                 ? 1
                                                 : 0;
    return commandBuffer;
}

}  // namespace vek
