// The Vulkan graphics device (device type 3): instance, physical and logical
// device, queues, its own table of Vulkan entry points, the frame's
// synchronisation objects and command pools, the default resources draws
// fall back on, the device-memory pool and the state of the current frame.
// The module's resource classes (buffers, textures) use its fields directly.
//
// Other names: some users call m_frameRenderingStarted m_renderingStarted,
// m_surfaceWidth/m_surfaceHeight m_surfaceExtent,
// m_textureUpdateTileWidth/Height m_tileWidth/Height, m_vkGraphicsQueue and
// m_vkPresentQueue m_graphicsQueue and m_presentQueue, m_maxSampleCount
// m_sampleCount, m_vkGraphicsCommandPool m_commandPool,
// m_vkFrameCommandBuffer m_frameCommandBuffer, m_vkFrameFence m_frameFence,
// m_vkImageAcquiredSemaphore m_imageAcquiredSemaphore,
// m_vkRenderingFinishedSemaphore m_renderFinishedSemaphore,
// m_vkPresentReadySemaphore m_presentOwnershipSemaphore, m_vkPipelineCache
// m_pipelineCache, m_vkDescriptorSetLayout m_descriptorSetLayout,
// m_vkPipelineLayout m_pipelineLayout, m_vkUploadCommandBuffer
// m_preRenderingCommandBuffer, m_pendingBufferReleases
// m_preRenderingStagingBuffers, m_deviceMaterials m_vulkanMaterials,
// m_freeDeviceMemory m_freeDeviceMemoryLists, m_deviceMemorySizes
// m_deviceMemoryPoolKeys, m_updateCounter m_bufferUpdateCounter,
// vulkanFormatName getVkFormatName, recordImageLayoutTransition
// recordImageBarrier, selectMaterialTexture getMaterialTexture.
#ifndef VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_GRAPHICS_DEVICE_H
#define VEK_LIB_VULKAN_DEVICE_VEK_VULKAN_GRAPHICS_DEVICE_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/language/vek_shader_stage.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_graphics_device_types.h"
#include "vek_common/rendering/vek_w_graphics_device.h"
#include "vek_common/text/vek_string.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"
#include "vek_lib_vulkan/device/vek_vulkan_material_set_table.h"
#include "vek_lib_vulkan/device/vek_vulkan_recording_lists.h"
#include "vek_lib_vulkan/device/vek_vulkan_recycled_descriptor_pools.h"
#include "vek_lib_vulkan/device/vek_vulkan_recycled_index_arrays.h"
#include "vek_lib_vulkan/device/vek_vulkan_shadow_caster_states.h"
#include "vek_lib_vulkan/device/vek_vulkan_staging_arena.h"
#include "vek_lib_vulkan/device/vek_vulkan_uniform_pages.h"

#include <cstdint>
#include <vector>

namespace vek {

class IDeviceDrawable;
class IDeviceImageTexture2D;
class IDeviceStorageBuffer;
class IDeviceTexture;
class IDeviceUniformBuffer;
class IGLSLGenerator;
class IListOfObjects;
class IMaterialGraphicsAttribute;
class IShaderProgramCompiler;
class IUniformBufferDescriptor;
class Std140UniformLayout;
class VulkanBuffer;
class GlyphBitmapInfo;
class VulkanCommandBuffer2D;
class VulkanCommandBuffer3D;
class VulkanFontFace;
struct VulkanGlyph;
class VulkanGraphicsDevice;
class VulkanImageTexture2D;
class VulkanMaterial;
class VulkanStorageBuffer;
class VulkanTextRectBlocks;
struct MaterialTextureSampling;
class VulkanUniformBuffer;
class VulkanWindowDrawable;

// One record per swapchain image. Releasing it frees its present command
// buffer (when pool and buffer are set), destroys the framebuffer and the
// view, frees the memory and destroys the device-made image, each when set;
// nothing at all without a device. The swapchain's own image is never
// destroyed here.
struct VulkanSwapchainImage {
    VulkanGraphicsDevice* m_device = nullptr;
    VkImage m_ownImage = VK_NULL_HANDLE;
    VkDeviceMemory m_ownMemory = VK_NULL_HANDLE;
    VkImage m_swapchainImage = VK_NULL_HANDLE;
    VkImageView m_view = VK_NULL_HANDLE;
    VkFramebuffer m_framebuffer = VK_NULL_HANDLE;
    VkCommandPool m_presentCommandPool = VK_NULL_HANDLE;
    VkCommandBuffer m_presentCommandBuffer = VK_NULL_HANDLE;

    VulkanSwapchainImage() = default;
    ~VulkanSwapchainImage();
    VulkanSwapchainImage(const VulkanSwapchainImage&) = delete;
    VulkanSwapchainImage& operator=(const VulkanSwapchainImage&) = delete;
};

class VulkanGraphicsDevice : public WGraphicsDevice {
public:
    VulkanGraphicsDevice();
    ~VulkanGraphicsDevice() override;
    VulkanGraphicsDevice(const VulkanGraphicsDevice&) = delete;
    VulkanGraphicsDevice& operator=(const VulkanGraphicsDevice&) = delete;

    VEK_CLASS_IDENTITY

    // Every field to its default; creates and configures the GLSL generator.
    void init_This();
    // Destroys every Vulkan object the device made (after waiting for the
    // device to be idle), then the logical device, then the instance.
    void release_This();
    // The part of release_This that destroys what was made from m_vkDevice.
    void releaseDeviceObjects();

    // ---- Start (initialize)
    // Refused (warning) once an instance exists. The two stages below, in
    // order; false (logged) when the first fails.
    bool_t initialize(IWindow* p_window, const GraphicsDeviceSettings& p_settings) override;
    // Instance, physical and logical device, queues, entry points, the frame
    // objects and the two uniform-buffer layouts; sets m_initialized. What was
    // made before a failure stays for release_This, but for p_surface, the
    // temporary surface of the queue-family choice, which the caller destroys.
    bool_t initializeInstanceAndDevice(IWindow* p_window, const GraphicsDeviceSettings& p_settings,
                                       VkSurfaceKHR& p_surface);
    // The default transform uniform buffer, the empty texture and the two
    // empty path storage buffers, made through the device's own create
    // operations; a missing one is an assertion.
    void initializeDefaultResources();
    bool_t setDrawableForRendering(IDeviceDrawable* p_drawable) override;

    // ---- Helpers of the other device operations
    bool_t initDescriptorSetForTransform(VulkanUniformBuffer* p_environment, VulkanUniformBuffer* p_transform,
                                         VkDescriptorPool p_pool, VkDescriptorSet_T*& p_set);
    void recordImageLayoutTransition(VkCommandBuffer p_commandBuffer, VkImage p_image, VkAccessFlags p_srcAccess,
                                     VkAccessFlags p_dstAccess, VkImageLayout p_oldLayout, VkImageLayout p_newLayout,
                                     VkPipelineStageFlags p_srcStage, VkPipelineStageFlags p_dstStage);
    // The texture to bind for one texture input of a material; never null
    // once initialize has succeeded (every miss gives m_emptyImageTexture2D).
    IDeviceTexture* selectMaterialTexture(IMaterialGraphicsAttribute* p_attribute, int32_t p_textureIndex,
                                          uint32_t p_key);
    // The enumerant name of a VkFormat, or "Unhandled VkFormat".
    static const char* vulkanFormatName(uint32_t p_format);

    // ---- Device memory pool
    // Blocks are powers of two strictly above the request, kept per (memory
    // type, block size) key and reused last in, first out; only
    // releaseDeviceMemoryPool frees what waits on the free lists.

    // The first memory type the mask allows with every flag of p_required;
    // false (p_index untouched) when there is none.
    bool_t findMemoryType(uint32_t p_typeMask, VkMemoryPropertyFlags p_required, uint32_t& p_index) const;
    static bool_t findMemoryTypeIn(const VkPhysicalDeviceMemoryProperties& p_properties, uint32_t p_typeMask,
                                   VkMemoryPropertyFlags p_required, uint32_t& p_index);
    // The pool key of a request: the memory type in bits 63..32, the block
    // size (the power of two strictly above p_size) in bits 31..0. False for
    // blocks of 4 GiB or more, which the key cannot tell apart.
    static bool_t deviceMemoryPoolKey(VkDeviceSize p_size, uint32_t p_memoryTypeIndex, uint64_t& p_key);
    // A block of at least p_size bytes of that type, bound by the caller at
    // offset 0; null on failure (logged). Blocks of 4 GiB or more are refused.
    VkDeviceMemory_T* allocateDeviceMemory(VkDeviceSize p_size, uint32_t p_memoryTypeIndex);
    // Gives a block back: a pooled block waits for reuse, any other block is
    // freed at once. Nothing without a logical device.
    void freeDeviceMemory(VkDeviceMemory_T* p_memory);
    // Frees every block waiting on the free lists, deletes the lists and
    // empties both maps; blocks given back later are freed at once. Called
    // by release_This before the logical device goes.
    void releaseDeviceMemoryPool();

    // ---- Staging uploads and pending upload work
    // Staging copies and texture uploads made between frames are recorded
    // into m_vkUploadCommandBuffer; their staging buffers wait in
    // m_pendingBufferReleases and the objects they use in
    // m_preRenderingObjectsQueue until the work has run.

    // Allocates and begins m_vkUploadCommandBuffer when there is none.
    // Returns the result of the failing call (p_failedCall names it; a
    // buffer that could not be begun is freed again), else VK_SUCCESS.
    VkResult openUploadCommandBuffer(const char*& p_failedCall);
    // Records the barrier that makes transfer writes visible to vertex,
    // index, uniform and shader reads, then ends m_vkUploadCommandBuffer.
    VkResult endUploadCommandBuffer();
    // Submits the pending upload work, waits for it, then frees the command
    // buffer, destroys the staging buffers and empties
    // m_preRenderingObjectsQueue. True when nothing was pending; false
    // (logged) when the work could not run, its resources freed all the same.
    // Run before anything pending uploads use is destroyed or reused.
    bool_t flushPendingUploads();
    // Frees the upload command buffer, destroys the staging buffers (their
    // memory back to the pool) and empties m_preRenderingObjectsQueue,
    // without running anything.
    void discardPendingUploads();
    // The objects kept for pending uploads each hold the device, so a device
    // whose last other owner lets go runs the uploads first: releasing the
    // kept objects then lets the device go too.
    void release() override;
    // True when every owner of the device but the caller is a distinct kept
    // object that holds it.
    bool_t heldOnlyByKeptObjects() const;
    // The end-of-frame release: only inside a started frame; clears
    // m_frameRenderingStarted and runs the upload work recorded since
    // (flushPendingUploads), so writes made during a frame are not lost;
    // then releases m_lastCommandBuffer3D.
    void releaseFrameResources();
    // Records the 2D layers executed since the last call into the frame
    // command buffer, in order. A layer recorded without depth tests goes in
    // as recorded only when nothing after it in the pass may test depth
    // against what its draws would write: no later one of them has draws off
    // depth 0, and not p_depthTestedLater (what follows in the frame may test
    // depth); else its depth-tested recording goes in. Run before anything
    // else is recorded into the frame command buffer.
    void flushPending2DLayers(bool_t p_depthTestedLater);
    // A new empty buffer (fresh, owned by the caller) holding one reference
    // on this device.
    VulkanBuffer* createVulkanBuffer(uint32_t p_usage, uint32_t p_memoryProperties);
    // Whether a uniform slot given back now may still be written by pending
    // upload work or read by the frame being recorded.
    bool_t uniformSlotsMayBeUsed() const
    {
        return m_vkUploadCommandBuffer != VK_NULL_HANDLE || m_frameRenderingStarted;
    }

    // ---- Textures
    // Sub-image updates and copies of this device's textures, the upload of
    // an image texture with its atlas, texture creation and deletion.
    bool_t updateDeviceTexture2DSubImage(IDeviceImageTexture2D* p_texture, const Rect<int>& p_srcRect,
                                         const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                                         IImage* p_subImage) override;
    bool_t copyDeviceTexture2D(IDeviceImageTexture2D* p_dstTexture, const Rect<int>& p_srcRect,
                               const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                               IDeviceImageTexture2D* p_srcTexture) override;
    IDeviceImageTexture2D* createDeviceImageTexture2DFromImage(int32_t p_width, int32_t p_height,
                                                               PixelFormatEnum p_format, IImage* p_image) override;
    // Shared textures cannot become device textures here: always null.
    IDeviceImageTexture2D* createDeviceImageTexture2DFromSharedTexture(ISharedTexture* p_sharedTexture) override;
    bool_t updateImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture) override;
    IDeviceImageTexture2D* createDeviceImageTexture2D(IImageTexture2D* p_texture) override;
    bool_t deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_texture) override;
    // updateImageTexture2D after its argument tests.
    bool_t uploadImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture);

    // ---- Buffers and resource operations
    bool_t updateDeviceVertexBufferSubData(IDeviceVertexBuffer* p_buffer, size_t p_offset, size_t p_size,
                                           void* p_data) override;
    bool_t updateDeviceIndexBufferSubData(IDeviceIndexBuffer* p_buffer, size_t p_offset, size_t p_size,
                                          void* p_data) override;
    bool_t updateDeviceStorageBufferSubData(IDeviceStorageBuffer* p_buffer, size_t p_offset, size_t p_size,
                                            void* p_data) override;
    IDeviceVertexBuffer* createDeviceVertexBuffer(const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes,
                                                  size_t p_size, void* p_data) override;
    IDeviceIndexBuffer* createDeviceIndexBuffer(VariableTypeEnum p_indexType, size_t p_size, void* p_data) override;
    IDeviceStorageBuffer* createDeviceStorageBuffer(size_t p_size, void* p_data) override;
    bool_t deleteDeviceVertexBuffer(IDeviceVertexBuffer* p_buffer) override;
    bool_t deleteDeviceIndexBuffer(IDeviceIndexBuffer* p_buffer) override;
    bool_t deleteDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceBuffer) override;
    bool_t deleteDeviceStorageBuffer(IDeviceStorageBuffer* p_buffer) override;
    bool_t deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer) override;
    // The device's outermost object, which its resources hold as their
    // creating device.
    IObject* outermostDevice() const;

    // Uniform blocks (std140) and path buffers. An update that changes a
    // uniform block's size makes its VulkanBuffer anew after the pending
    // uploads into the old one have run.
    bool_t updateDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer, IUniformBuffer* p_uniformBuffer,
                                     const IUniformBufferDescriptor* p_descriptor) override;
    IDeviceUniformBuffer* createDeviceUniformBuffer(IUniformBuffer* p_uniformBuffer,
                                                    const IUniformBufferDescriptor* p_descriptor) override;
    bool_t updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* p_shape,
                                             const Rect<float>& p_rect) override;
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect) override;

    // ---- Identity and capabilities
    const String& getLongName() override;
    const String& getName() override;
    const String& getDescription() override;
    GraphicsDeviceTypeEnum getGraphicsDeviceType() override;
    // Capabilities 1 to 10 in order; 5 and 8 (path text rendering) absent.
    void getCapabilities(GraphicsDeviceCapabilityMap& p_capabilities) override;
    uint32_t getTileWidth() override;
    uint32_t getTileHeight() override;

    // ---- Frames and the rendering surface
    // One frame in flight: prepareForRendering keeps the surface in step with
    // the window, beginFrameRendering opens the frame's render pass (its
    // contents come from secondary command buffers), endFrameRendering
    // submits, presents and waits for the queue.
    // On an X11 window these four run their work (the ...OnSurface
    // operations) guarded against the connection's loss, which the driver's
    // surface does not survive (vek_vulkan_xlib_guard.h): a loss among them
    // fails them.
    IDeviceDrawable* createWindowDrawable(IWindow* p_window) override;
    IDeviceDrawable* createWindowDrawableOnSurface(IWindow* p_window);
    // The format is not used; the device need not be initialised.
    IDeviceDrawable* createOffscreenDrawable(int32_t p_width, int32_t p_height, PixelFormatEnum p_format) override;
    // False, with nothing rebuilt, while the window has no pixels.
    bool_t prepareForRendering() override;
    bool_t prepareForRenderingOnSurface();
    // The clear alpha is always 1.0.
    bool_t beginFrameRendering(const ColorRGBA<float>& p_clearColor, float p_clearDepth) override;
    bool_t beginFrameRenderingOnSurface(const ColorRGBA<float>& p_clearColor, float p_clearDepth);
    // p_present is not read: every begun frame is submitted and presented.
    void endFrameRendering(bool_t p_present) override;
    void endFrameRenderingOnSurface();
    // The window of the drawable set for rendering, or null.
    IWindow* getRenderingWindow() const;
    void setViewport(const Rect<int>& p_viewport) override;
    void setScissor(const Rect<int>& p_scissor) override;
    void setDisplayScaling(double p_scaling) override;
    // The frame's render pass clears; these only check the state.
    void clearColor(const ColorRGBA<float>& p_color) override;
    void clearDepth(float p_depth) override;
    // Rebuilds what depends on the surface of m_currDrawable: swapchain (or
    // the one image of the drag-resize mode), attachments, samplers, render
    // pass, framebuffers, frame command buffer and fence. A failure leaves no
    // usable surface; every field is cleared as its object goes.
    bool_t resizeRenderingSurface();
    // Destroys the swapchain records, the swapchain, both attachments and
    // both samplers (after the device is idle), clearing each field.
    void destroySurfaceObjects();
    // When p_drawable is the one rendered into, or the one the swapchain was
    // made for, the device drops what it made for its surface; then the
    // surface is destroyed.
    void releaseWindowDrawableSurface(VulkanWindowDrawable* p_drawable);
    void applyViewportAndScissor(VkCommandBuffer p_commandBuffer);
    // Frees what was handed over for release once the GPU is done with it.
    void releaseDeferredObjects();
    void destroyFilterPipelines();
    // Consumes the pending signal of m_vkImageAcquiredSemaphore (an image
    // acquired and then not rendered): a batch that only waits on it, and a
    // wait for that batch. The image itself stays acquired: the surface is
    // marked for a rebuild, whose new swapchain frees it.
    bool_t consumeImageAcquiredSignal();
    // A new signalled m_vkFrameFence in place of the old one.
    bool_t recreateFrameFence();
    // The last frame's pixels, copied into a new host-visible linear image
    // (general layout) whose memory is p_memory; the copy is clamped to the
    // surface. The source is the device-made image of the drag-resize mode,
    // or the device's copy of the last presented frame (a swapchain image
    // may not be used after its present). The caller frees both. Null
    // (logged, nothing left behind) on failure.
    VkImage_T* captureFramebufferToVkImage(uint32_t p_width, uint32_t p_height, VkDeviceMemory_T*& p_memory);
    // The last frame converted into p_destination, or into a new image
    // (fresh, the caller's) when it is null; null on failure.
    IImage* captureFramebufferToImage(IImage* p_destination) override;
    // Records into the frame command buffer, after its render pass, the copy
    // of the frame's swapchain image into m_vkFrameCopyImage.
    void recordFrameCopy();
    // Drag-resize mode: draws the finished frame into the window through
    // the window's own drawing.
    void copyFrameToWindow();

    // ---- 2D command buffers and 2D draw queuing
    // The draw operations queue records on a VulkanCommandBuffer2D between
    // frames; nothing is recorded into Vulkan here.
    IDeviceCommandBuffer2D* beginCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer,
                                                 const Draw2DEnvironment& p_environment) override;
    void cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                              const Matrix3x3<float>& p_transform) override;
    void cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                  const Matrix3x3<float>& p_transform) override;
    void cmdDraw2DLine(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                       const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width, bool_t p_flag,
                       const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                       IDrawingAttribute* p_drawing) override;
    void cmdDraw2DRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                       const Rect<float>& p_drawRect, const Matrix3x3<float>* p_transform,
                       IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                       IDrawingAttribute* p_stroke) override;
    void cmdDraw2DFramedRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect, bool_t p_flag,
                             const Rect<float>& p_rect1, const Rect<float>& p_rect2, const Rect<float>& p_rect3,
                             const Rect<float>& p_rect4, const Rect<float>& p_rect5,
                             const Matrix3x3<float>& p_transform, IDrawingAttribute* p_fill,
                             IDrawingAttribute* p_stroke) override;
    void cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* p_commandBuffer, IDevicePathBuffer* p_pathBuffer,
                             const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                             IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke) override;
    // The first three refusals of a draw operation (not initialised, inside a
    // frame, no command buffer), logged for p_function.
    bool_t mayQueueDraw2D(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_function) const;
    // The Vulkan 2D command buffer behind p_commandBuffer, whose getClassGUID
    // must be exactly its class's; else null, logged for p_function.
    VulkanCommandBuffer2D* queuingCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer,
                                                  const char* p_function) const;
    // Appends a rectangle record (nothing without attributes): descriptor-set
    // index for the fill first, then for the stroke.
    void queueDraw2DRect(VulkanCommandBuffer2D* p_commandBuffer, const Rect<float>& p_bounds,
                         const Rect<float>& p_rect, const Matrix3x3<float>* p_transform,
                         IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                         IDrawingAttribute* p_stroke);

    // ---- Shader modules, materials and their pipelines
    // A shader module of the GLSL text of one stage (vertex 1, fragment 2),
    // owned by the caller; null (logged) when the text does not compile or
    // the module cannot be made. The compiler is made on first use.
    VkShaderModule_T* compileShaderToSPIRV(ShaderStageEnum p_stage, const String& p_source);
    // The vertex and fragment modules of two GLSL texts; false (both null,
    // nothing left made) when either does not compile.
    bool_t compileShaderPair(const String& p_vertex, const String& p_fragment, VkShaderModule_T*& r_vertex,
                             VkShaderModule_T*& r_fragment);
    // The pipeline of p_info over the two modules, which it destroys; null
    // when it cannot be made, warned as "<p_failure>: 0x<result>".
    VkPipeline_T* createPipelineOverShaders(const VkGraphicsPipelineCreateInfo& p_info, VkShaderModule_T* p_vertex,
                                            VkShaderModule_T* p_fragment, const char* p_failure);
    // The pipeline that draws a clip rectangle into the stencil of the main
    // render pass: increments where the stencil equals the reference, or
    // decrements (p_decrement); no colour written. Owned by the caller.
    VkPipeline_T* createScissorLevelPipeline(bool_t p_decrement);
    IDeviceMaterial* createDeviceMaterial(IMaterial* p_material,
                                          const IHashMapOfObjects<IObject*>* p_resources) override;
    bool_t updateDeviceMaterial(IDeviceMaterial* p_deviceMaterial, IMaterial* p_material,
                                const IHashMapOfObjects<IObject*>* p_resources) override;
    bool_t deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial) override;
    // Without a flag: releases the material's Vulkan objects and builds its
    // main, line and (alpha mode not default) alpha-mode pipelines; with one
    // flag the linear-target or the shadow pipeline. True when every pipeline
    // it attempted was made.
    bool_t refreshMaterial(VulkanMaterial* p_material, bool_t p_linearTarget, bool_t p_shadow);
    // Device release: the materials still registered lose their pipelines
    // and samplers (made from m_vkDevice) and the set is emptied.
    void releaseDeviceMaterials();

    // ---- Material descriptor sets
    // Allocates p_descriptorSet from p_descriptorPool and writes all of it:
    // uniform and storage buffers, the placeholder textures and the
    // material's textures. False (logged) when no set could be allocated.
    bool_t initDescriptorSetForMaterial(VulkanUniformBuffer* p_environmentUniformBuffer,
                                        VulkanUniformBuffer* p_transformUniformBuffer,
                                        VulkanUniformBuffer* p_materialUniformBuffer, uint32_t& p_textureWidth,
                                        uint32_t& p_textureHeight, IMaterialGraphicsAttribute* p_attribute,
                                        VkDescriptorPool p_descriptorPool, VkDescriptorSet_T*& p_descriptorSet,
                                        VulkanStorageBuffer* p_pathContoursStorageBuffer,
                                        VulkanStorageBuffer* p_pathSegmentsStorageBuffer);
    // Appends the texture writes of the attribute's material (and the
    // environment probe and shadow map bindings its shading asks for) to
    // p_writes and p_imageInfos, advancing both counters; samplers come from
    // the material's cache. Fills p_sampling when given.
    void bindTextureToDescriptorSet(VkDescriptorSet p_descriptorSet, VkWriteDescriptorSet* p_writes,
                                    uint32_t& p_writeCount, uint32_t p_firstBinding,
                                    VkDescriptorImageInfo* p_imageInfos, uint32_t& p_imageInfoCount,
                                    uint32_t& p_textureWidth, uint32_t& p_textureHeight,
                                    IMaterialGraphicsAttribute* p_attribute, VulkanImageTexture2D* p_environmentProbe,
                                    MaterialTextureSampling* p_sampling, VulkanImageTexture2D* p_shadowMap);
    // The sampler of a texture slot's description: the material's cached
    // one, else a new one cached under the description's key. When none can
    // be made: m_vkFontSampler, not cached (logged).
    VkSampler materialSampler(VulkanMaterial* p_material, const VkSamplerCreateInfo& p_description);
    // Counts the texture bindings that logged a refusal (a material of no
    // Vulkan device or of another one) or fell back to m_vkFontSampler: a
    // set writer that sees it unchanged may use its writes again for a draw
    // of the same attribute, as nothing would be logged or tried again.
    uint32_t m_textureBindingRefusals = 0;
    // The filter of a filtering value (LINEAR, FAST: linear; GAUSSIAN, GOOD,
    // BEST: cubic where canFilterCubic allows it, else linear; anything else:
    // nearest) for a texture of p_format.
    VkFilter materialTextureFilter(int32_t p_filtering, VkFormat p_format);
    // A cubic extension is enabled and optimal-tiling images of p_format
    // filter cubically (with VK_EXT_filter_cubic also through a 2D view).
    bool_t canFilterCubic(VkFormat p_format);

    // ---- 2D recording and execution
    // Turns the queued records into one secondary command buffer kept by the
    // command buffer (a second end releases the first recording).
    void endCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer) override;
    // Inside a frame: executes the recorded secondary command buffer in the
    // frame's render pass; nothing for a buffer without one.
    void execCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer) override;
    // Pushes the texture matrix of an attribute's UV mapping for a texture of
    // p_textureWidth x p_textureHeight drawn over p_rect.
    void pushMaterialTextureMatrix(VkCommandBuffer p_commandBuffer, IDrawingAttribute* p_attribute,
                                   uint32_t p_textureWidth, uint32_t p_textureHeight, const Rect<float>* p_rect,
                                   bool_t p_stroke);

    // ---- 3D command buffers and 3D draw queuing
    // A new VulkanCommandBuffer3D (count 0) holding a copy of the environment
    // and the first environment uniform values; p_commandBuffer is only
    // checked, never reused.
    IDeviceCommandBuffer3D* beginCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer,
                                                 const Draw3DEnvironment& p_environment) override;
    void cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* p_commandBuffer, IDeviceVertexBuffer* p_vertexBuffer,
                               IDeviceIndexBuffer* p_indexBuffer, uint32_t p_first, uint32_t p_count,
                               const Matrix4x4<float>* p_transform, IMaterialGraphicsAttribute* p_material,
                               IDeviceUniformBuffer* p_uniformBuffer, IDeviceStorageBuffer* p_storageBuffer,
                               const Box<float>* p_bounds) override;
    void cmdDraw3DClearDepthBuffer(IDeviceCommandBuffer3D* p_commandBuffer, const Rect<float>& p_rect,
                                   float p_depth) override;

    // ---- 3D recording, scene lights, shadow atlas and execution
    // Turns the queued records into descriptor sets and the main-pass and
    // shadow-pass secondary command buffers.
    void endCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer) override;
    // Records one pass of a layer: p_pass 0xFFFFFFFE the main pass, 0 to 9
    // the shadow pass of that view. p_records, when given, is the layer's
    // list as vek_vulkanClassify3DRecords tells it apart (made once for all
    // passes), else the pass tells the records apart itself.
    void record3DMeshes(VkCommandBuffer p_commandBuffer, VulkanCommandBuffer3D* p_layer,
                        const Array<MaterialTextureSampling>& p_sampling, uint32_t p_pass,
                        const Array<Vulkan3DRecord>* p_records = nullptr);
    // Completes the environment block with lights and shadow views, builds
    // the caster states, prepares the atlas and makes the device uniform
    // buffer; false when that buffer cannot be made.
    bool_t uploadSceneLights(VulkanCommandBuffer3D* p_layer);
    // The last frame's atlas when views and casters are unchanged, else a
    // pooled or new one with its framebuffer; false when none can be had.
    bool_t prepareShadowAtlas(VulkanCommandBuffer3D* p_layer);
    // Inside a frame: the layer's shadow passes and main pass (into the frame
    // or through a linear target).
    void execCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer) override;
    bool_t executeShadowPass(VulkanCommandBuffer3D* p_layer);
    void presentLinearTarget(VulkanCommandBuffer3D* p_layer);

    // ---- Render targets for linear and shadow rendering
    // A linear colour target: single-sample colour (sampled when presented),
    // the multisampled colour resolved into it (null with one sample), depth,
    // and the framebuffer over m_vkOffscreenRenderPass. All zero: empty.
    struct LinearTarget {
        VulkanImageTexture2D* m_colorTexture = nullptr;
        VulkanImageTexture2D* m_multisampleColorTexture = nullptr;
        VulkanImageTexture2D* m_depthTexture = nullptr;
        VkFramebuffer m_framebuffer = VK_NULL_HANDLE;
    };
    // A device-local texture with image, memory and view (layout undefined),
    // one reference for the caller; null (nothing logged) on failure or for
    // a zero size. It does not keep the device alive: whoever holds it lets
    // it go before the device ends (the device itself, or objects that hold
    // the device).
    VulkanImageTexture2D* createTargetTexture(uint32_t p_width, uint32_t p_height, VkFormat p_format,
                                              VkImageUsageFlags p_usage, VkImageAspectFlags p_aspect,
                                              VkSampleCountFlagBits p_samples);
    // The target holds a complete target of that size: kept when its colour
    // texture has it, else made anew (the old one released only on success).
    bool_t prepareLinearTarget(LinearTarget& p_target, uint32_t p_width, uint32_t p_height);
    void releaseLinearTarget(LinearTarget& p_target);
    // Releases a target texture (null afterwards) once the pending upload
    // work that uses it has run.
    void releaseTargetTexture(VulkanImageTexture2D*& p_texture);
    // The colour pass of linear targets and the depth-only pass of shadow
    // atlases, made on first need.
    bool_t createOffscreenRenderPass();
    bool_t createDepthOnlyRenderPass();
    bool_t prepareLinearTargetRenderPass();
    bool_t prepareShadowRenderPass();
    // Gives a shadow atlas back to the pool m_textureFramebuffers (at most
    // four wait), or destroys it.
    void recycleShadowTarget(VulkanImageTexture2D* p_texture, VkFramebuffer p_framebuffer);
    // The frame's offscreen command buffer is recording (begun once a frame).
    bool_t beginOffscreenCommandBuffer();
    // Device release: the reuse state, offscreen command buffer, linear
    // targets, shadow pool and both render passes.
    void releaseLinearRenderingResources();
    // End of frame: the shadow state of m_lastCommandBuffer3D becomes the
    // device's reuse state.
    void keepLastShadowState();

    // ---- Filters
    // Other names: m_vkColorMaskPipeline, m_vkImageMaskPipeline and
    // m_vkGaussianBlurPipeline are m_colorMaskFilterPipeline,
    // m_imageMaskFilterPipeline and m_gaussianBlurFilterPipeline;
    // m_surfaceSupportsTransferSource is m_swapchainImagesTransferSource.
    void drawFilterColorMask(const ColorRGBA<float>& p_color) override;
    void drawFilterImageMask(IDeviceImageTexture2D* p_mask, float p_value) override;
    void drawFilterGaussianBlur(float p_radius) override;
    // A full-screen pipeline of the given fragment source over the frame
    // render pass; null (logged) on failure.
    // A full-screen pipeline needs the frame render pass and the filter
    // pipeline layout (initFilterResources makes it).
    VkPipeline createFilterPipeline(const String& p_fragmentSource, bool_t p_blending);
    // Makes what is missing of the filter layouts, pool (128 sets a frame),
    // sampler and the three pipelines; false, without a log, before the
    // frame render pass exists. A pipeline that fails is tried again later.
    bool_t initFilterResources();
    // A set of this frame showing the texture through m_vkFilterSampler in
    // its recorded layout; the texture is kept until the frame's work is
    // done. Null (warned) once the frame's 128 sets are used.
    VkDescriptorSet allocateFilterDescriptorSet(VulkanImageTexture2D* p_texture);
    // Executes in the frame a secondary command buffer that draws one
    // full-screen triangle over the current viewport and scissor, or over the
    // whole surface. At most 32 push-constant bytes, a multiple of 4.
    void recordFilterDraw(VkPipeline p_pipeline, VkDescriptorSet p_descriptorSet, const void* p_pushConstants,
                          uint32_t p_pushConstantsSize, bool_t p_wholeSurface);
    // The blur's copy target has the surface's size and format (made anew
    // when either changed).
    bool_t prepareFilterTexture();
    // Begins the frame render pass again (colour and depth cleared).
    void restartRenderPass();
    // Device release: deferred releases, filter pipelines, texture, sampler,
    // pool and layouts.
    void releaseFilterResources();
    // Lets go of the blur's copy target.
    void releaseBlurScratchTexture();
    // End of frame (its work has finished): the textures the frame's filter
    // sets showed are released, so that none keeps the device alive.
    void releaseFilterTextures();
    // Sets taken from m_vkFilterDescriptorPool since its last reset: a pool
    // past its maximum is not asked (drivers need not refuse).
    uint32_t m_filterDescriptorSetsUsed = 0;

    // ---- Fonts and glyphs
    IDeviceFontFace* createDeviceFontFace(const FontDescription& p_font) override;
    bool_t updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_fontFace,
                                          const HashMap<unsigned int, unsigned int>& p_usedGlyphs) override;
    bool_t deleteDeviceFontFace(IDeviceFontFace* p_fontFace) override;
    bool_t beginGlyphsConversion(const FontDescription& p_font, void*& p_systemFontFace);
    GlyphBitmapInfo* convertGlyphToBitmap(uint32_t p_code);
    void endGlyphsConversion();
    VulkanGlyph* createVulkanGlyph(uint32_t p_code);

    // ---- Text
    DeviceDraw2DTextCommand* cmdDraw2DText(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text,
                                           size_t p_length, TextIndentationEnum p_indentation,
                                           const FontDescription* p_font, const TextPage* p_page,
                                           const Rect<float>* p_rect, const Matrix3x3<float>* p_transform,
                                           IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_attribute1,
                                           IDrawingAttribute* p_attribute2, IDrawingAttribute* p_attribute3,
                                           IDrawingAttribute* p_attribute4) override;
    void cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command,
                                       IDeviceFontFace* p_fontFace,
                                       const HashMap<unsigned int, unsigned int>& p_glyphs) override;
    void cmdDraw2DTextBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS override;
    void cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command,
                                   const Vector2<float>& p_position, const Rect<float>& p_rect, bool_t p_flag,
                                   float p_value1, float p_value2) override;
    void cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command,
                                          const Rect<float>& p_rect) override;
    const char* calculateTextExtentsBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS override;
    const char* calculateTextExtentsPathRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS override;
    bool_t pointInTextToRender(IDeviceFontFace* p_fontFace, const Vector2<float>& p_origin, const char* p_text,
                               size_t p_length, const char* p_end, const Vector2<float>& p_point, float p_size,
                               uint32_t& p_index) override;
    // Adds the quad of one character (when its glyph has a texture and a
    // set, and starts left of the clip's right edge); returns its glyph.
    // The rectangle is made in p_rectBlocks when given, else alone.
    VulkanGlyph* pushBackGlyphBitmapRendering(VulkanFontFace* p_fontFace, const Rect<float>& p_clipRect,
                                              const Vector2<float>& p_pen, uint32_t p_code,
                                              HashMap<unsigned int, Pair<VkDescriptorSet_T*, Array<unsigned int>*>>&
                                                  p_descriptorSetsGlyphs,
                                              Array<Rect<float>*>& p_glyphRects, Array<unsigned int>& p_glyphCodes,
                                              VulkanTextRectBlocks* p_rectBlocks = nullptr);
    // Widens the extents by one character's glyph; returns it.
    VulkanGlyph* addGlyphToTextExtents(VulkanFontFace* p_fontFace, uint32_t p_code, TextExtents& p_extents);

    // ---- Fields, in declaration order
    GraphicsDeviceSettings m_settings;
    bool_t m_initialized;
    bool_t m_frameRenderingStarted;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    uint32_t m_surfaceWidth;
    uint32_t m_surfaceHeight;
    uint32_t m_textureUpdateTileWidth;
    uint32_t m_textureUpdateTileHeight;
    double m_displayScaling;
    VkInstance m_vkInstance;
    VkPhysicalDevice m_vkPhysicalDevice;
    VkDevice m_vkDevice;
    VkPhysicalDeviceProperties m_vkPhysicalDeviceProperties;
    VkPhysicalDeviceMemoryProperties m_vkPhysicalDeviceMemoryProperties;
    uint32_t m_queueFamilyCount;
    VkQueueFamilyProperties* m_queueFamilyProperties;
    uint32_t m_graphicsQueueFamilyIndex;
    VkQueue m_vkGraphicsQueue;
    uint32_t m_presentQueueFamilyIndex;
    VkQueue m_vkPresentQueue;
    bool_t m_separatePresentQueue;
    HashMap<String, void*> m_systemFontFaces;
    bool_t m_glyphsConversionStarted;
    FontDescription m_glyphsConversionFont;
    void* m_glyphsConversionFace;
    IUniformBufferDescriptor* m_environmentUniformBufferDescriptor;
    // The std140 layout of the environment descriptor, computed at the first
    // environment buffer and dropped with the descriptor.
    Std140UniformLayout* m_environmentUniformLayout;
    // The block a uniform buffer's update is written into before its upload,
    // kept (grown only) across updates.
    Array<uint8_t> m_uniformBlockScratch;
    IUniformBufferDescriptor* m_transformUniformBufferDescriptor;
    IDeviceUniformBuffer* m_defaultTransformUniformBuffer;
    IDeviceImageTexture2D* m_emptyImageTexture2D;
    IDeviceStorageBuffer* m_emptyPathContoursStorageBuffer;
    IDeviceStorageBuffer* m_emptyPathSegmentsStorageBuffer;
    VkFence m_vkFrameFence;
    VkSemaphore m_vkImageAcquiredSemaphore;
    VkSemaphore m_vkRenderingFinishedSemaphore;
    VkSemaphore m_vkPresentReadySemaphore;
    VkSwapchainKHR m_vkSwapchain;
    // The record count is kept just before the first record.
    VulkanSwapchainImage* m_swapchainImages;
    uint32_t m_currentSwapchainImageIndex;
    uint32_t m_swapchainFormat;
    VkCommandPool m_vkGraphicsCommandPool;
    VkCommandPool m_vkPresentCommandPool;
    VkCommandBuffer m_vkFrameCommandBuffer;
    VkCommandBuffer m_vkUploadCommandBuffer;
    VkRenderPass m_vkWindowRenderPass;
    VkPipelineCache m_vkPipelineCache;
    uint32_t m_maxSampleCount;
    VkImage m_vkDepthImage;
    VkDeviceMemory m_vkDepthMemory;
    VkImageView m_vkDepthImageView;
    uint32_t m_depthFormat;
    VkImage m_vkMultisampleImage;
    VkMemoryAllocateInfo m_multisampleMemoryAllocateInfo;
    VkDeviceMemory m_vkMultisampleMemory;
    VkImageView m_vkMultisampleImageView;
    VkSampler m_vkLinearSampler;
    VkSampler m_vkFontSampler;
    VkPipelineLayout m_vkPipelineLayout;
    VkDescriptorSetLayout m_vkDescriptorSetLayout;
    VkPipeline m_vkScissorLevelPipelines[2];
    HashMap<VulkanMaterial*, VulkanMaterial*> m_deviceMaterials;
    VulkanDeviceEntryPoints m_vk;
    IDeviceDrawable* m_currDrawable;
    bool_t m_renderToDeviceImages;
    HashMap<unsigned long, List<VkDeviceMemory_T*>*> m_freeDeviceMemory;
    HashMap<VkDeviceMemory_T*, unsigned long> m_deviceMemorySizes;
    List<Pair<VkBuffer_T*, VkDeviceMemory_T*>> m_pendingBufferReleases;
    // The staging of uniform blocks; its slices are free again whenever the
    // pending upload work has run or been dropped.
    VulkanStagingArena m_uniformStaging;
    // The slots small uniform blocks live in; off (a switch only tests turn),
    // every uniform buffer gets a buffer of its own.
    VulkanUniformPages m_uniformPages;
    bool_t m_uniformSlotsOn = 1;
    VulkanPendingSlotCopies m_pendingSlotCopies;
    // The regions of one page's copy and the order of the copies, kept from
    // recording to recording.
    std::vector<VkBufferCopy> m_slotCopyRegions;
    std::vector<size_t> m_slotCopyOrder;
    IListOfObjects* m_preRenderingObjectsQueue;
    bool_t m_runningKeptUploads = 0;  // release's flush under way
    IGLSLGenerator* m_glslGenerator;
    IShaderProgramCompiler* m_shaderProgramCompiler;
    VkDescriptorSetLayout m_vkFilterDescriptorSetLayout;
    VkPipelineLayout m_vkFilterPipelineLayout;
    VkPipeline m_vkColorMaskPipeline;
    VkPipeline m_vkImageMaskPipeline;
    VkPipeline m_vkGaussianBlurPipeline;
    VkDescriptorPool m_vkFilterDescriptorPool;
    // The text records' pools, given back with their sets when a record goes.
    VulkanRecycledDescriptorPools m_recycledTextPools;
    // The text records' per-code index arrays, given back when a record goes.
    VulkanRecycledIndexArrays m_recycledGlyphIndexArrays;
    // A text record's quad vertices and indices on their way to its buffers
    // (kept between records so that their storage is made once).
    Array<float> m_textVertexScratch;
    Array<uint32_t> m_textIndexScratch;
    // The 2D and 3D recordings' working lists, and the set arrays of the 2D
    // layers whose recording went.
    VulkanRecordingLists m_recordingLists;
    VulkanKeptSetArrays m_kept2DSetArrays;
    // The material sets of the 2D recording under way.
    VulkanMaterialSetTable m_materialSetTable;
    VkSampler m_vkFilterSampler;
    List<VkCommandBuffer_T*> m_filterCommandBuffers;
    List<VulkanImageTexture2D*> m_filterTextures;
    VulkanImageTexture2D* m_blurScratchTexture;
    uint32_t m_blurScratchFormat;
    bool_t m_surfaceSupportsTransferSource;
    VkRenderPass m_vkOffscreenRenderPass;
    uint32_t m_offscreenColorFormat;
    uint32_t m_offscreenSampleCount;
    VkPipeline m_vkPresentLinearPipeline;
    // Writes depth only: one triangle over the viewport at its depth range,
    // depth test always, no colour, stencil or other state (made on first
    // use, with the frame render pass).
    VkPipeline m_vkDepthClearPipeline = VK_NULL_HANDLE;
    VkPipeline depthClearPipeline();
    VkCommandBuffer m_vkOffscreenCommandBuffer;
    VkRenderPass m_vkDepthOnlyRenderPass;
    uint32_t m_depthOnlyFormat;
    List<Pair<VulkanImageTexture2D*, VkFramebuffer_T*>> m_textureFramebuffers;
    uint64_t m_updateCounter;
    // "VK_EXT_filter_cubic" or "VK_IMG_filter_cubic" when initialize enabled
    // one of them, else null.
    const char* m_cubicFilterExtension;
    // References on the device that its own default resources took and
    // initialize handed back, so that they do not keep it alive; release_This
    // takes them again before it releases those resources.
    uint32_t m_defaultResourceDeviceReferences;
    // Frames: the offscreen command buffer was begun in this frame; a present
    // answered VK_SUBOPTIMAL_KHR and the next prepareForRendering rebuilds.
    bool_t m_offscreenCommandBufferStarted;
    bool_t m_surfaceRebuildWanted;
    // The number of records in m_swapchainImages. m_vkLinearSampler is the
    // light-volume sampler (nearest), m_vkFontSampler the font sampler.
    uint32_t m_swapchainImageCount;
    // The device's copy of the last presented frame (swapchain mode, when
    // the surface allows transfer reads), in transfer-source layout once
    // m_frameCopyValid is set.
    VkImage m_vkFrameCopyImage;
    VkDeviceMemory m_vkFrameCopyMemory;
    bool_t m_frameCopyValid;
    // 3D rendering: the shadow-atlas reuse state of the last frame (other
    // names: m_lastShadowResource, m_shadowMapSize, m_shadowSwitch), the
    // linear targets and how many this frame used (m_nextLinearTarget).
    // Other names of fields above: m_textureFramebuffers is the pool of shadow
    // atlases m_shadowTargets, m_blurScratchTexture and m_blurScratchFormat
    // the filters' m_filterTexture and m_filterTextureFormat,
    // m_filterCommandBuffers and m_filterTextures m_releasedCommandBuffers and
    // m_releasedImageTextures, m_vkOffscreenRenderPass and
    // m_vkDepthOnlyRenderPass m_linearTargetRenderPass and m_shadowRenderPass.
    IDeviceCommandBuffer3D* m_lastCommandBuffer3D;
    VulkanImageTexture2D* m_lastShadowAtlas;
    Array<Draw3DShadow> m_lastShadows;
    uint32_t m_lastShadowResolution;
    uint32_t m_lastShadowFilterRadius;
    float m_lastShadowDistance;
    bool_t m_lastShadowsEnabled;
    ShadowCasterStates m_lastShadowCasterStates;
    Array<LinearTarget> m_linearTargets;
    uint32_t m_linearTargetsUsed;
    // The 2D layers executed in the frame, each holding a reference until
    // the frame's resources go; those from m_frame2DLayersRecorded on are
    // not in the frame command buffer yet (flushPending2DLayers).
    Array<IDeviceCommandBuffer2D*> m_frame2DLayers;
    size_t m_frame2DLayersRecorded;
    // The 3D layers executed in the frame, each holding a reference until
    // the frame's resources go.
    Array<IDeviceCommandBuffer3D*> m_frame3DLayers;
    // Measurement only, 0 in every device the framework makes: with 1 a 3D
    // layer's passes allocate and write one set (the first draw's, a second
    // one for the shadow passes) and bind it, the pipeline and the buffers
    // once per pass; the other draws push their transform and draw. Only
    // right for layers whose draws share their buffers, material and
    // pipeline: the benchmarks set it to show what the per-draw sets and
    // bindings cost.
    bool_t m_measureOneBindingPerPass = 0;
    // Test only, 0 in every device the framework makes: with 1 the 3D mesh
    // pipelines made from then on read the bits each pass pushes the same
    // for all its draws and the shadow ones run the material's whole
    // fragment stage, the way to compare their pixels with the fixed ones.
    bool_t m_testUnfixedPassBits = 0;
    // Test only, 0 in every device the framework makes: with 1 the materials
    // refreshed from then on compile their shaders with the tests of single
    // pushed bits as generated, which lavapipe does not fold in 3D
    // pipelines; the way to compare their pixels with the folded ones.
    bool_t m_testUnfoldedBitTests = 0;
    // Test only, 0 in every device the framework makes: with 1 the layers
    // ended from then on leave their scene lights to the environment block
    // in their main-pass pipelines, the way to compare their pixels with
    // the pipelines that fix them.
    bool_t m_testUnfixedSceneLights = 0;
    // Test only, 0 in every device the framework makes: with 1 every 3D mesh
    // draw binds its pipeline and buffers, pushes all its values and sets
    // the stencil reference, as before the passes left out what the command
    // buffer already holds; the way to compare their pixels.
    bool_t m_testBindEveryDraw = 0;
    // Test only, 0 in every device the framework makes: with 1 the layers
    // ended from then on record every depth clear with vkCmdClearAttachments,
    // none drawn and none left out; the way to compare their pixels.
    bool_t m_testClearDepthAttachments = 0;
    // Test only, 0 in every device the framework makes: with 1 the layers
    // ended from then on write each draw's sets and look up each draw's
    // material, pipeline and buffers on their own, and every pass tells the
    // records apart itself, as before a draw with the attribute and buffers
    // of the draw before it took them from it; the way to compare the calls
    // and pixels.
    bool_t m_testLookUpEveryDraw = 0;
    // Test only, 0 in every device the framework makes: with 1 the materials
    // made from then on read a box fill's box records in the fragment stage
    // as generated, the way to compare their pixels with the records passed
    // from the vertex stage (vek_vulkanBoxRecordsFromVertexStage).
    bool_t m_testBoxRecordsInFragment = 0;
    // The drawable the surface objects were last built for: m_vkSwapchain,
    // when set, is of its surface, which may no longer be m_currDrawable's.
    // Not a counted reference: the drawable clears it when it ends.
    IDeviceDrawable* m_swapchainDrawable;
};

}  // namespace vek

#endif
