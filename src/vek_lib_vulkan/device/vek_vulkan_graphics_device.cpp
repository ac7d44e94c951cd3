/*
 * Brings a new graphics device object to its blank state and prepares its GLSL generator; no
 * Vulkan object is made at this point. The constructor runs the base class's initObjectInterface,
 * then init_This, and the destructor hands over to release_This. init_This first resets the
 * fields, mostly to null or zero, and then creates the generator and gives it the binding counts.
 * Handles, queues and entry points stay null until the device is initialized.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"

#include <cstring>

namespace vek {

VulkanGraphicsDevice::VulkanGraphicsDevice() : WGraphicsDevice()
{
    // Holds only until init_This assigns a fresh GraphicsDeviceSettings to the whole struct.
    m_settings.m_reserved10 = 0;
    WGraphicsDevice::initObjectInterface();
    init_This();
}

VulkanGraphicsDevice::~VulkanGraphicsDevice()
{
    release_This();
}

VEK_DEFINE_CLASS_IDENTITY(VulkanGraphicsDevice, WGraphicsDevice, VEK_VULKAN_GRAPHICS_DEVICE_CLASS_GUID)

void VulkanGraphicsDevice::init_This()
{
    // The resets below overwrite handles and pointers without releasing them, so this may only run
    // on an object that holds nothing yet.
    m_settings = GraphicsDeviceSettings();
    m_initialized = 0;
    m_frameRenderingStarted = 0;
    m_viewport = Rect<int>();
    m_scissor = Rect<int>();
    m_surfaceWidth = 0;
    m_surfaceHeight = 0;
    // A tile of 1 x 1 is also what vek_vulkan_textureUploadTileSize answers for a vendor it has no
    // entry for.
    m_textureUpdateTileWidth = 1;
    m_textureUpdateTileHeight = 1;
    m_displayScaling = 1.0;
    m_vkInstance = VK_NULL_HANDLE;
    m_vkPhysicalDevice = VK_NULL_HANDLE;
    m_vkDevice = VK_NULL_HANDLE;
    std::memset(&m_vkPhysicalDeviceProperties, 0, sizeof(m_vkPhysicalDeviceProperties));
    std::memset(&m_vkPhysicalDeviceMemoryProperties, 0, sizeof(m_vkPhysicalDeviceMemoryProperties));
    m_queueFamilyCount = 0;
    m_queueFamilyProperties = nullptr;
    // Family 0 is a real index, unlike VEK_VULKAN_NO_QUEUE_FAMILY, so this value does not show
    // that no family was chosen yet; the null queue handle does.
    m_graphicsQueueFamilyIndex = 0;
    m_vkGraphicsQueue = VK_NULL_HANDLE;
    m_presentQueueFamilyIndex = 0;
    m_vkPresentQueue = VK_NULL_HANDLE;
    m_separatePresentQueue = 0;
    m_glyphsConversionStarted = 0;
    m_glyphsConversionFace = nullptr;
    m_environmentUniformBufferDescriptor = nullptr;
    m_environmentUniformLayout = nullptr;
    m_transformUniformBufferDescriptor = nullptr;
    m_defaultTransformUniformBuffer = nullptr;
    m_emptyImageTexture2D = nullptr;
    m_emptyPathContoursStorageBuffer = nullptr;
    m_emptyPathSegmentsStorageBuffer = nullptr;
    m_vkFrameFence = VK_NULL_HANDLE;
    m_vkImageAcquiredSemaphore = VK_NULL_HANDLE;
    m_vkRenderingFinishedSemaphore = VK_NULL_HANDLE;
    m_vkPresentReadySemaphore = VK_NULL_HANDLE;
    m_vkSwapchain = VK_NULL_HANDLE;
    m_swapchainImages = nullptr;
    m_currentSwapchainImageIndex = 0;
    m_swapchainFormat = 0;
    m_vkGraphicsCommandPool = VK_NULL_HANDLE;
    m_vkPresentCommandPool = VK_NULL_HANDLE;
    m_vkFrameCommandBuffer = VK_NULL_HANDLE;
    m_vkUploadCommandBuffer = VK_NULL_HANDLE;
    m_vkWindowRenderPass = VK_NULL_HANDLE;
    m_vkPipelineCache = VK_NULL_HANDLE;
    // One sample is the lowest answer vek_vulkan_maxSampleCount gives, so it holds before the
    // device's limits are known.
    m_maxSampleCount = 1;
    m_vkDepthImage = VK_NULL_HANDLE;
    m_vkDepthMemory = VK_NULL_HANDLE;
    m_vkDepthImageView = VK_NULL_HANDLE;
    m_depthFormat = 0;
    m_vkMultisampleImage = VK_NULL_HANDLE;
    std::memset(&m_multisampleMemoryAllocateInfo, 0, sizeof(m_multisampleMemoryAllocateInfo));
    m_vkMultisampleMemory = VK_NULL_HANDLE;
    m_vkMultisampleImageView = VK_NULL_HANDLE;
    m_vkLinearSampler = VK_NULL_HANDLE;
    m_vkFontSampler = VK_NULL_HANDLE;
    m_vkPipelineLayout = VK_NULL_HANDLE;
    m_vkDescriptorSetLayout = VK_NULL_HANDLE;
    m_vkScissorLevelPipelines[0] = VK_NULL_HANDLE;
    m_vkScissorLevelPipelines[1] = VK_NULL_HANDLE;
    // A fresh table has every entry point null, so nothing may be called through m_vk before the
    // entry points are resolved.
    m_vk = VulkanDeviceEntryPoints();
    m_currDrawable = nullptr;
    m_swapchainDrawable = nullptr;
    m_renderToDeviceImages = 0;
    m_preRenderingObjectsQueue = nullptr;
    m_glslGenerator = nullptr;
    m_shaderProgramCompiler = nullptr;
    m_vkFilterDescriptorSetLayout = VK_NULL_HANDLE;
    m_vkFilterPipelineLayout = VK_NULL_HANDLE;
    m_vkColorMaskPipeline = VK_NULL_HANDLE;
    m_vkImageMaskPipeline = VK_NULL_HANDLE;
    m_vkGaussianBlurPipeline = VK_NULL_HANDLE;
    m_vkFilterDescriptorPool = VK_NULL_HANDLE;
    m_vkFilterSampler = VK_NULL_HANDLE;
    m_blurScratchTexture = nullptr;
    m_blurScratchFormat = 0;
    m_surfaceSupportsTransferSource = 0;
    m_vkOffscreenRenderPass = VK_NULL_HANDLE;
    m_offscreenColorFormat = 0;
    m_offscreenSampleCount = 1;
    m_vkPresentLinearPipeline = VK_NULL_HANDLE;
    m_vkOffscreenCommandBuffer = VK_NULL_HANDLE;
    m_vkDepthOnlyRenderPass = VK_NULL_HANDLE;
    m_depthOnlyFormat = 0;
    m_updateCounter = 0;
    m_cubicFilterExtension = nullptr;
    m_defaultResourceDeviceReferences = 0;
    m_offscreenCommandBufferStarted = 0;
    m_surfaceRebuildWanted = 0;
    m_swapchainImageCount = 0;
    m_vkFrameCopyImage = VK_NULL_HANDLE;
    m_vkFrameCopyMemory = VK_NULL_HANDLE;
    m_frameCopyValid = 0;
    m_lastCommandBuffer3D = nullptr;
    m_lastShadowAtlas = nullptr;
    m_lastShadowResolution = 0;
    m_lastShadowFilterRadius = 0;
    m_lastShadowDistance = 0.0f;
    m_lastShadowsEnabled = 0;
    // Clearing the flag is enough to make the remembered states unusable, but
    // ShadowCasterStates::operator== ignores it, so m_valid has to be tested before a comparison.
    m_lastShadowCasterStates.m_valid = 0;
    m_linearTargetsUsed = 0;
    m_frame2DLayersRecorded = 0;

    // Must come after the resets, which set m_glslGenerator to null: created earlier, the
    // generator's pointer would be lost.
    m_glslGenerator = vek_createObject<IGLSLGenerator>();
    VEK_ASSERT(m_glslGenerator != NULL);
    // The descriptor-set layout initialize makes: 3 uniform buffers, 3
    // storage buffers, a texture mask, a light-volume texture, 8 material
    // textures.
    m_glslGenerator->setShaderTarget(3);
    // These counts (3 + 3 + 1 + 1 + 8 = 16 resources) have to change together with the
    // descriptor-set layout; otherwise generated shaders could refer to bindings the layout does
    // not have.
    m_glslGenerator->setUniformBindingsCount(3);
    m_glslGenerator->setStorageBindingsCount(3);
    m_glslGenerator->setImageTextureMasksCount(1);
    m_glslGenerator->setLightVolumeTexturesCount(1);
    m_glslGenerator->setImageTexturesCount(8);
}

bool_t VulkanGraphicsDevice::setDrawableForRendering(IDeviceDrawable* p_drawable)
{
    // Null is accepted too, and the answer is 1 for any argument. m_swapchainDrawable is left as
    // it is, so the current drawable and the swapchain's can differ after this call.
    m_currDrawable = p_drawable;
    return 1;
}

}  // namespace vek
