/*
 * Builds the device's default resources: a transform uniform buffer holding two default matrices,
 * a black texture, and path contour and segment storage buffers of one element each. A resource
 * already held in a member is released before its replacement is created, so a previous set can be
 * replaced. The transform descriptor filled by initializeInstanceAndDevice must exist first.
 * Finally, the references on the device that were gained along the way are given back and counted.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_lib_vulkan/device/vek_vulkan_initialize_log.h"

namespace {

const uint32_t g_vulkanEmptyTextureSize = 32;

}  // namespace

namespace vek {

void VulkanGraphicsDevice::initializeDefaultResources()
{
    const uint32_t referencesBefore = getReferenceCount();
    IUniformBuffer* uniformBuffer = vek_createObject<IUniformBuffer>();
    VEK_VULKAN_INITIALIZE_ASSERT(uniformBuffer != NULL);
    uniformBuffer->setName(String("transform"));
    // Indices 0 and 1 follow the order of the transform layout, modelMatrix and then normalMatrix.
    for (uint32_t i = 0; i < 2; ++i) {
        VariableValue* identity = new VariableValue(VEK_VARIABLE_MATRIX4x4_FLOAT);
        identity->setValueMatrix4x4Float(Matrix4x4<float>());
        uniformBuffer->insertUniform(i, identity);
    }
    if (m_defaultTransformUniformBuffer != nullptr) {
        m_defaultTransformUniformBuffer->release();
    }
    m_defaultTransformUniformBuffer = createDeviceUniformBuffer(uniformBuffer, m_transformUniformBufferDescriptor);
    // The source object only feeds the creation call, so the local reference ends here and the
    // member keeps just the device buffer.
    uniformBuffer->release();
    VEK_VULKAN_INITIALIZE_ASSERT(m_defaultTransformUniformBuffer != NULL);

    if (m_emptyImageTexture2D != nullptr) {
        m_emptyImageTexture2D->release();
        m_emptyImageTexture2D = nullptr;
    }
    IImage* image = vek_createRegisteredObject<IImage>();
    VEK_VULKAN_INITIALIZE_ASSERT(image != NULL);
    image->init(g_vulkanEmptyTextureSize, g_vulkanEmptyTextureSize, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB,
                static_cast<PixelFormatEnum>(0), 0);
    // Alpha is 1, which makes the texture opaque black rather than transparent.
    image->clearWithColor(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f));
    m_emptyImageTexture2D = createDeviceImageTexture2DFromImage(g_vulkanEmptyTextureSize, g_vulkanEmptyTextureSize,
                                                                VEK_PIXEL_FORMAT_RGBA_32, image);
    image->release();
    VEK_VULKAN_INITIALIZE_ASSERT(m_emptyImageTexture2D != NULL);

    if (m_emptyPathContoursStorageBuffer != nullptr) {
        m_emptyPathContoursStorageBuffer->release();
    }
    GPUPathContourShaderData contour;
    // One default-constructed element gives the buffer a nonzero size, as Vulkan requires of every
    // buffer.
    m_emptyPathContoursStorageBuffer = createDeviceStorageBuffer(sizeof(contour), &contour);
    VEK_VULKAN_INITIALIZE_ASSERT(m_emptyPathContoursStorageBuffer != NULL);
    if (m_emptyPathSegmentsStorageBuffer != nullptr) {
        m_emptyPathSegmentsStorageBuffer->release();
    }
    GPUPathSegmentShaderData segment;
    m_emptyPathSegmentsStorageBuffer = createDeviceStorageBuffer(sizeof(segment), &segment);
    VEK_VULKAN_INITIALIZE_ASSERT(m_emptyPathSegmentsStorageBuffer != NULL);

    // The resources hold the device; handed back, they no longer keep it
    // alive (its holders do).
    const uint32_t referencesAfter = getReferenceCount();
    // With 3 references before and 7 after, taken is 4. If the count has not grown, the result is
    // 0, because the unsigned subtraction could otherwise wrap to a huge number of releases.
    const uint32_t taken = referencesAfter > referencesBefore ? referencesAfter - referencesBefore : 0;
    for (uint32_t i = 0; i < taken; ++i) {
        release();
    }
    // Accumulates how many references were handed back early.
    m_defaultResourceDeviceReferences += taken;
}

}  // namespace vek

