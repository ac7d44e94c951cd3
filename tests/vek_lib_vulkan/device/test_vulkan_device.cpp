// The Vulkan device without a driver: its registration and identity, the
// defaults of a new device, the records and helpers that work through its
// entry-point table (driven through recording stand-ins), the format names
// and the choices initialize makes from what a physical device reports.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_hash.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_choices.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/loader/vek_test_vulkan_loader.h"

namespace test_vulkan_device {

using namespace vek_test;

namespace {

// The calls the stand-in entry points saw, as "name handle..." texts.
std::vector<std::string>& recordedCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

// Gives the handle as a decimal number, so that fakeHandle(5) reads as "5" in the expected calls.
// It relies on a 64-bit build, where Vulkan's non-dispatchable handles are pointers as well.
std::string handleText(const void* p_handle)
{
    return std::to_string(reinterpret_cast<uintptr_t>(p_handle));
}

// Makes a handle that points to nothing real. It may be stored, compared and printed, but never
// dereferenced; 0 gives the null handle, which the cases use for "not set".
template <typename H>
H fakeHandle(uintptr_t p_value)
{
    return reinterpret_cast<H>(p_value);
}

// Writes down the count but only the first buffer, so it must not be called with an empty list.
void VKAPI_CALL recordFreeCommandBuffers(VkDevice, VkCommandPool p_pool, uint32_t p_count,
                                         const VkCommandBuffer* p_buffers)
{
    recordedCalls().push_back("vkFreeCommandBuffers " + handleText(p_pool) + " " + std::to_string(p_count) + " " +
                              handleText(p_buffers[0]));
}

void VKAPI_CALL recordDestroyFramebuffer(VkDevice, VkFramebuffer p_framebuffer, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyFramebuffer " + handleText(p_framebuffer));
}

void VKAPI_CALL recordDestroyImageView(VkDevice, VkImageView p_view, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyImageView " + handleText(p_view));
}

void VKAPI_CALL recordFreeMemory(VkDevice, VkDeviceMemory p_memory, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkFreeMemory " + handleText(p_memory));
}

void VKAPI_CALL recordDestroyImage(VkDevice, VkImage p_image, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyImage " + handleText(p_image));
}

// This one goes into the system's factory table and not into the device's, yet it writes to the
// same list, so the order of font faces and Vulkan calls can be compared.
bool_t recordDeleteFontFace(vek::FontFace p_face)
{
    recordedCalls().push_back("deleteFontFace " + handleText(p_face));
    return 1;
}

VkResult VKAPI_CALL recordDeviceWaitIdle(VkDevice p_device)
{
    recordedCalls().push_back("vkDeviceWaitIdle " + handleText(p_device));
    return VK_SUCCESS;
}

void VKAPI_CALL recordDestroyFence(VkDevice, VkFence p_fence, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyFence " + handleText(p_fence));
}

void VKAPI_CALL recordDestroyCommandPool(VkDevice, VkCommandPool p_pool, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyCommandPool " + handleText(p_pool));
}

void VKAPI_CALL recordDestroyDevice(VkDevice p_device, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyDevice " + handleText(p_device));
}

void VKAPI_CALL recordDestroyInstance(VkInstance p_instance, const VkAllocationCallbacks*)
{
    recordedCalls().push_back("vkDestroyInstance " + handleText(p_instance));
}

// Holds the last barrier by value, since the array passed to the call need not outlive it and the
// test looks at the fields afterwards.
VkImageMemoryBarrier g_recordedBarrier;

// The text lists the command buffer, the source and destination stages, the dependency flags, then
// the numbers of memory, buffer and image barriers. It reads the first image barrier without
// looking at the count, so there must be at least one.
void VKAPI_CALL recordPipelineBarrier(VkCommandBuffer p_commandBuffer, VkPipelineStageFlags p_srcStage,
                                      VkPipelineStageFlags p_dstStage, VkDependencyFlags p_dependencies,
                                      uint32_t p_memoryCount, const VkMemoryBarrier*, uint32_t p_bufferCount,
                                      const VkBufferMemoryBarrier*, uint32_t p_imageCount,
                                      const VkImageMemoryBarrier* p_images)
{
    recordedCalls().push_back("vkCmdPipelineBarrier " + handleText(p_commandBuffer) + " " +
                              std::to_string(p_srcStage) + " " + std::to_string(p_dstStage) + " " +
                              std::to_string(p_dependencies) + " " + std::to_string(p_memoryCount) + " " +
                              std::to_string(p_bufferCount) + " " + std::to_string(p_imageCount));
    g_recordedBarrier = p_images[0];
}

// The Vulkan module started on the system's loader, so that devices can be
// made (their GLSL generator comes from the graphics module); no driver is
// needed.
class VulkanDeviceWithoutDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test makes a device on
        // a module that did not start.
        ASSERT_EQ(1, startVulkanModule(m_setup)) << m_setup.logText();
        recordedCalls().clear();
    }

    // As a member it lasts for the whole test body and goes with the fixture; the tests release
    // their devices before that.
    CoreSetup m_setup{false};
};

}  // namespace

// What the class answers is in the module's identity table; both ways of
// creating it make the C++ class, which is no image texture.
TEST_F(VulkanDeviceWithoutDriverTest, IsRegisteredByNameAndByGUID)
{
    vek::IObject* object = vek_createObjectFromName(vek::String("VulkanGraphicsDevice"));
    // The cast shows that the registry made the real C++ class and not some other object under
    // that name.
    vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(object);
    ASSERT_NE(nullptr, device);
    // Two calls give the same address: the name is one lasting object, not a new one for each
    // call.
    EXPECT_EQ(&device->getClassName(), &device->getClassName());
    // An unrelated class GUID gets 0 from the one lookup and null from the other.
    EXPECT_EQ(0, device->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    EXPECT_EQ(nullptr, device->queryInterface(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    device->release();

    const vek::String noType;
    vek::IObject* byGuid = vek_createObjectFromGUIDAndTypeName(VEK_VULKAN_GRAPHICS_DEVICE_CLASS_GUID, noType);
    EXPECT_NE(nullptr, dynamic_cast<vek::VulkanGraphicsDevice*>(byGuid));
    // The EXPECT above does not end the test on a null object, so the release needs its own check.
    if (byGuid != nullptr) {
        byGuid->release();
    }
    EXPECT_EQ(nullptr, vek_createObjectFromName(vek::String("VulkanImageTexture2D")));
}

// A new device holds defaults only, with its GLSL generator set up for the
// device's descriptor layout; released without ever being initialised it
// makes no Vulkan call (its table is empty, so any call would crash).
TEST_F(VulkanDeviceWithoutDriverTest, NewDeviceHasItsDefaults)
{
    vek::VulkanGraphicsDevice* device = new vek::VulkanGraphicsDevice();
    // Compares the start of the settings as raw bytes, so a change in the order or size of its
    // fields fails here as well as a changed default.
    const uint8_t settings[11] = {249, 1, 0, 0, 32, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(settings, &device->m_settings, sizeof(settings)));
    EXPECT_EQ(0, device->m_initialized);
    EXPECT_EQ(0, device->m_frameRenderingStarted);
    EXPECT_EQ(1u, device->m_textureUpdateTileWidth);
    EXPECT_EQ(1u, device->m_textureUpdateTileHeight);
    EXPECT_EQ(1.0, device->m_displayScaling);
    EXPECT_EQ(1u, device->m_maxSampleCount);
    EXPECT_EQ(1u, device->m_offscreenSampleCount);
    EXPECT_EQ(VK_NULL_HANDLE, device->m_vkInstance);
    EXPECT_EQ(VK_NULL_HANDLE, device->m_vkDevice);
    EXPECT_EQ(VK_NULL_HANDLE, device->m_vkFrameFence);
    EXPECT_EQ(VK_NULL_HANDLE, device->m_vkGraphicsCommandPool);
    EXPECT_EQ(nullptr, device->m_swapchainImages);
    EXPECT_EQ(nullptr, device->m_emptyImageTexture2D);
    EXPECT_EQ(nullptr, device->m_cubicFilterExtension);
    // Reads the table as a plain array of pointers. That holds only while the struct has nothing
    // but entry points and the count matches their number.
    const void* const* table = reinterpret_cast<const void* const*>(&device->m_vk);
    for (size_t i = 0; i < VEK_VULKAN_DEVICE_ENTRY_POINT_COUNT; ++i) {
        EXPECT_EQ(nullptr, table[i]) << "entry point " << i;
    }
    ASSERT_NE(nullptr, device->m_glslGenerator);
    EXPECT_EQ(3u, device->m_glslGenerator->getShaderTarget());
    EXPECT_EQ(3u, device->m_glslGenerator->getUniformBindingsCount());
    EXPECT_EQ(3u, device->m_glslGenerator->getStorageBindingsCount());
    EXPECT_EQ(1u, device->m_glslGenerator->getImageTextureMasksCount());
    EXPECT_EQ(1u, device->m_glslGenerator->getLightVolumeTexturesCount());
    EXPECT_EQ(8u, device->m_glslGenerator->getImageTexturesCount());

    // The address is made up, so setting a drawable may only store the pointer; a call through it
    // would crash. It is set back to null before the release for the same reason.
    vek::IDeviceDrawable* drawable = reinterpret_cast<vek::IDeviceDrawable*>(uintptr_t(0x40));
    EXPECT_EQ(1, device->setDrawableForRendering(drawable));
    EXPECT_EQ(drawable, device->m_currDrawable);
    EXPECT_EQ(1, device->setDrawableForRendering(nullptr));
    EXPECT_EQ(nullptr, device->m_currDrawable);
    device->release();
    // The module must not have logged anything, neither when the device was made nor when it was
    // released.
    EXPECT_EQ(std::string::npos, m_setup.logText().find(" lib_vulkan ")) << m_setup.logText();
}

// Releasing a swapchain image record: nothing without a device; with one,
// each set handle is destroyed once, the command buffer only when its pool
// is set too, and the swapchain's own image never.
TEST_F(VulkanDeviceWithoutDriverTest, SwapchainImageRecordReleasesWhatIsSet)
{
    // Only these five entry points are filled in. A call through any other one would go through a
    // null pointer and crash the test.
    vek::VulkanGraphicsDevice* device = new vek::VulkanGraphicsDevice();
    device->m_vk.vkFreeCommandBuffers = &recordFreeCommandBuffers;
    device->m_vk.vkDestroyFramebuffer = &recordDestroyFramebuffer;
    device->m_vk.vkDestroyImageView = &recordDestroyImageView;
    device->m_vk.vkFreeMemory = &recordFreeMemory;
    device->m_vk.vkDestroyImage = &recordDestroyImage;

    // The fields that differ between the cases; 0 leaves a handle unset. The swapchain image, view
    // and framebuffer are 1, 2 and 3 in each case.
    struct Case {
        const char* m_name;
        bool m_device;
        uintptr_t m_pool;
        uintptr_t m_commandBuffer;
        uintptr_t m_ownImage;
        uintptr_t m_ownMemory;
        std::vector<std::string> m_calls;
    };
    // The framebuffer has to go before the view it was made from. Without its pool command buffer
    // 6 cannot be freed, since vkFreeCommandBuffers takes the pool, so the second list of calls is
    // the one without it. In the last case the record's own image is destroyed although it has no
    // memory.
    const Case cases[] = {
        {"no device", false, 5, 6, 7, 8, {}},
        {"all set", true, 5, 6, 7, 8,
         {"vkFreeCommandBuffers 5 1 6", "vkDestroyFramebuffer 3", "vkDestroyImageView 2", "vkFreeMemory 8",
          "vkDestroyImage 7"}},
        {"no pool", true, 0, 6, 0, 0, {"vkDestroyFramebuffer 3", "vkDestroyImageView 2"}},
        {"no command buffer", true, 5, 0, 7, 0,
         {"vkDestroyFramebuffer 3", "vkDestroyImageView 2", "vkDestroyImage 7"}},
    };
    for (const Case& c : cases) {
        recordedCalls().clear();
        {
            // The record releases its handles in its destructor, so this inner block has to end
            // before the calls are compared.
            vek::VulkanSwapchainImage record;
            // The record reaches the entry points through its device; with none it makes no call,
            // even though its handles are set.
            record.m_device = c.m_device ? device : nullptr;
            // This image belongs to the swapchain. Destroying it would add "vkDestroyImage 1",
            // which is in none of the expected lists.
            record.m_swapchainImage = fakeHandle<VkImage>(1);
            record.m_view = fakeHandle<VkImageView>(2);
            record.m_framebuffer = fakeHandle<VkFramebuffer>(3);
            record.m_presentCommandPool = fakeHandle<VkCommandPool>(c.m_pool);
            record.m_presentCommandBuffer = fakeHandle<VkCommandBuffer>(c.m_commandBuffer);
            record.m_ownImage = fakeHandle<VkImage>(c.m_ownImage);
            record.m_ownMemory = fakeHandle<VkDeviceMemory>(c.m_ownMemory);
        }
        EXPECT_EQ(c.m_calls, recordedCalls()) << c.m_name;
    }
    device->m_vk = vek::VulkanDeviceEntryPoints();
    device->release();
}

// Release: the system font faces first, then, once the device is idle, the
// objects made from the logical device, the device and the instance; only
// what is set, each once.
TEST_F(VulkanDeviceWithoutDriverTest, ReleaseGoesInOrder)
{
    vek::SystemFactoryTable* table = m_setup->m_system;
    ASSERT_NE(nullptr, table);
    // The table serves the whole system and not just this device, so the present entry is kept to
    // be put back after the release.
    auto previous = table->getEntry<vek::DeleteFontFaceFunction>(vek::VEK_SYSTEM_SLOT_DELETE_FONT_FACE);
    // The write lock covers only the exchange of the entry and is given up before the device is
    // released, which calls the new entry.
    table->m_lock.writeLock();
    table->setEntry(vek::VEK_SYSTEM_SLOT_DELETE_FONT_FACE, &recordDeleteFontFace);
    table->m_lock.unlock();

    vek::VulkanGraphicsDevice* device = new vek::VulkanGraphicsDevice();
    device->m_systemFontFaces.insert(vek::String("Sans 12"), fakeHandle<void*>(21));
    device->m_systemFontFaces.insert(vek::String("Mono 9"), fakeHandle<void*>(22));
    device->m_vkInstance = fakeHandle<VkInstance>(31);
    device->m_vkDevice = fakeHandle<VkDevice>(32);
    device->m_vkFrameFence = fakeHandle<VkFence>(33);
    device->m_vkGraphicsCommandPool = fakeHandle<VkCommandPool>(34);
    // Only the calls a release needs for the handles set above are filled in; a destroy call for
    // anything unset would hit a null pointer.
    device->m_vk.vkDeviceWaitIdle = &recordDeviceWaitIdle;
    device->m_vk.vkDestroyFence = &recordDestroyFence;
    device->m_vk.vkDestroyCommandPool = &recordDestroyCommandPool;
    device->m_vk.vkDestroyDevice = &recordDestroyDevice;
    device->m_vk.vkDestroyInstance = &recordDestroyInstance;
    device->release();

    table->m_lock.writeLock();
    table->setEntry(vek::VEK_SYSTEM_SLOT_DELETE_FONT_FACE, previous);
    table->m_lock.unlock();
    // The wait comes before the first destroy, because Vulkan forbids destroying objects the
    // device still uses. The fence and the pool belong to the device and the device to the
    // instance, so each goes before its parent. The font faces follow the order in which they were
    // inserted.
    const std::vector<std::string> expected = {
        "deleteFontFace 21", "deleteFontFace 22", "vkDeviceWaitIdle 32", "vkDestroyFence 33",
        "vkDestroyCommandPool 34", "vkDestroyDevice 32", "vkDestroyInstance 31",
    };
    EXPECT_EQ(expected, recordedCalls());
}

TEST_F(VulkanDeviceWithoutDriverTest, LayoutTransitionRecordsOneColorBarrier)
{
    vek::VulkanGraphicsDevice* device = new vek::VulkanGraphicsDevice();
    device->m_vk.vkCmdPipelineBarrier = &recordPipelineBarrier;
    device->recordImageLayoutTransition(fakeHandle<VkCommandBuffer>(9), fakeHandle<VkImage>(4),
                                        VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT,
                                        VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                                        VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    ASSERT_EQ(1u, recordedCalls().size());
    // 4096 is the transfer stage and 128 the fragment shader stage. The three zeros are no
    // dependency flags, no memory barriers and no buffer barriers; the 1 is the single image
    // barrier.
    EXPECT_EQ("vkCmdPipelineBarrier 9 4096 128 0 0 0 1", recordedCalls()[0]);
    EXPECT_EQ(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER, g_recordedBarrier.sType);
    EXPECT_EQ(nullptr, g_recordedBarrier.pNext);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_TRANSFER_WRITE_BIT), g_recordedBarrier.srcAccessMask);
    EXPECT_EQ(VkAccessFlags(VK_ACCESS_SHADER_READ_BIT), g_recordedBarrier.dstAccessMask);
    EXPECT_EQ(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, g_recordedBarrier.oldLayout);
    EXPECT_EQ(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, g_recordedBarrier.newLayout);
    // Ignored on both sides means that the image stays with its queue family and only its layout
    // and access change.
    EXPECT_EQ(VK_QUEUE_FAMILY_IGNORED, g_recordedBarrier.srcQueueFamilyIndex);
    EXPECT_EQ(VK_QUEUE_FAMILY_IGNORED, g_recordedBarrier.dstQueueFamilyIndex);
    EXPECT_EQ(fakeHandle<VkImage>(4), g_recordedBarrier.image);
    EXPECT_EQ(VkImageAspectFlags(VK_IMAGE_ASPECT_COLOR_BIT), g_recordedBarrier.subresourceRange.aspectMask);
    // The barrier covers the first mip level of the first layer only; further levels or layers
    // would keep their old layout.
    EXPECT_EQ(0u, g_recordedBarrier.subresourceRange.baseMipLevel);
    EXPECT_EQ(1u, g_recordedBarrier.subresourceRange.levelCount);
    EXPECT_EQ(0u, g_recordedBarrier.subresourceRange.baseArrayLayer);
    EXPECT_EQ(1u, g_recordedBarrier.subresourceRange.layerCount);
    device->m_vk = vek::VulkanDeviceEntryPoints();
    device->release();
}

// The texture bound for one texture input: the keyed table (index -2) or
// the attribute's textures, then a sub-texture of the atlas chosen by the
// material's selection, statically or through the attribute's slots. Every
// miss gives the empty texture or the texture found so far.
TEST_F(VulkanDeviceWithoutDriverTest, SelectsTheMaterialTexture)
{
    vek::VulkanGraphicsDevice* device = new vek::VulkanGraphicsDevice();
    vek::IDeviceImageTexture2D* empty = vek_createObject<vek::IDeviceImageTexture2D>();
    vek::IDeviceImageTexture2D* plain = vek_createObject<vek::IDeviceImageTexture2D>();
    vek::IDeviceImageTexture2D* atlased = vek_createObject<vek::IDeviceImageTexture2D>();
    vek::IDeviceImageTexture2D* part0 = vek_createObject<vek::IDeviceImageTexture2D>();
    vek::IDeviceImageTexture2D* part1 = vek_createObject<vek::IDeviceImageTexture2D>();
    ASSERT_TRUE(empty != nullptr && plain != nullptr && atlased != nullptr && part0 != nullptr && part1 != nullptr);
    // The device takes over the test's reference: the other textures are released one by one at
    // the end, this one is not.
    device->m_emptyImageTexture2D = empty;
    // The atlas gets part0 at 0, part1 at 1 and a null entry at 2. Index 2 is thus inside the
    // atlas but has no texture, while 3 is past its end, and the two give different results below.
    vek::IArrayOfObjects* atlas = atlased->getMutableTextureAtlas(0);
    ASSERT_NE(nullptr, atlas);
    atlas->pushBack(part0);
    atlas->pushBack(part1);
    atlas->pushBack(nullptr);

    vek::IDeviceMaterial* material = vek_createObject<vek::IDeviceMaterial>();
    // Key 1 has a texture without an atlas, keys 2 to 7 share the one with an atlas and differ
    // only in their selection. Key 8 has a selection but no texture here, so it is used with the
    // attribute's textures; key 9 has neither.
    vek::IHashMapOfObjects<unsigned int>* keyed = material->getMutableImageTextures(0);
    ASSERT_NE(nullptr, keyed);
    keyed->pushBack(1, plain, nullptr);
    keyed->pushBack(2, atlased, nullptr);
    keyed->pushBack(3, atlased, nullptr);
    keyed->pushBack(4, atlased, nullptr);
    keyed->pushBack(5, atlased, nullptr);
    keyed->pushBack(6, atlased, nullptr);
    keyed->pushBack(7, atlased, nullptr);
    // Marks a part of a selection as not set: in the first place there is no fixed sub-texture, in
    // the second no slot of the attribute.
    const uint32_t none = 0xFFFFFFFEu;
    vek::DeviceMaterialSubImageIDMap* selections = material->getMutableSubImageIDControls();
    // A selection is a fixed sub-texture index followed by a slot of the attribute. A slot that is
    // set wins over the fixed index: key 7 has the fixed index 0, which would give part0, but its
    // slot 9 does not exist, so the whole texture is the answer.
    selections->insert(1, vek::SamplerControl<uint32_t>(1, none));
    selections->insert(3, vek::SamplerControl<uint32_t>(1, none));
    selections->insert(4, vek::SamplerControl<uint32_t>(none, none));
    selections->insert(5, vek::SamplerControl<uint32_t>(3, none));
    selections->insert(6, vek::SamplerControl<uint32_t>(0, 1));
    selections->insert(7, vek::SamplerControl<uint32_t>(0, 9));
    selections->insert(8, vek::SamplerControl<uint32_t>(2, none));

    vek::IMaterialGraphicsAttribute* attribute = vek_createObject<vek::IMaterialGraphicsAttribute>();
    vek::IMaterialGraphicsAttribute* bare = vek_createObject<vek::IMaterialGraphicsAttribute>();
    attribute->setDeviceMaterial(material);
    // Slot 1 selects sub-texture 0, which key 6 reaches through its second value and which gives
    // part0.
    attribute->setSubImageIDSlot(1, 0);
    vek::Array<vek::IDeviceTexture*> textures;
    // The array holds plain pointers, so the attribute needs a reference of its own for each
    // texture: hence the two addRef calls, while the test itself releases both textures only once
    // at the end.
    plain->addRef();
    atlased->addRef();
    textures.pushBack(plain);
    textures.pushBack(nullptr);
    textures.pushBack(atlased);
    attribute->setDeviceTextures(textures);

    struct Case {
        const char* m_name;
        vek::IMaterialGraphicsAttribute* m_attribute;
        int32_t m_index;
        uint32_t m_key;
        vek::IObject* m_expected;
    };
    // Index -2 looks the texture up by key, while 0 and above pick from the attribute's three
    // textures and use the key for the selection alone. Index 2 with key 3 finds the atlas
    // texture, then selection 1, so part1. Index 2 with key 8 selects the null entry and ends at
    // the empty texture, while an index past the atlas keeps the whole texture. Index -1 is
    // neither kind.
    const Case cases[] = {
        {"no attribute", nullptr, -2, 1, empty},
        {"no device material", bare, -2, 1, empty},
        {"key not in the table", attribute, -2, 9, empty},
        {"keyed texture without atlas", attribute, -2, 1, plain},
        {"atlas without a selection", attribute, -2, 2, atlased},
        {"static sub-texture", attribute, -2, 3, part1},
        {"no sub-texture", attribute, -2, 4, atlased},
        {"sub-texture past the atlas", attribute, -2, 5, atlased},
        {"sub-texture through the attribute's slot", attribute, -2, 6, part0},
        {"slot past the attribute's slots", attribute, -2, 7, atlased},
        {"attribute texture", attribute, 0, 1, plain},
        {"null attribute texture", attribute, 1, 1, empty},
        {"attribute texture with a selection", attribute, 2, 3, part1},
        {"null sub-texture", attribute, 2, 8, empty},
        {"index past the attribute's textures", attribute, 3, 1, empty},
        {"negative index", attribute, -1, 1, empty},
    };
    for (const Case& c : cases) {
        vek::IDeviceTexture* selected = device->selectMaterialTexture(c.m_attribute, c.m_index, c.m_key);
        // Both sides are compared as IObject pointers, since pointers to different interfaces of
        // one object need not be the same address.
        EXPECT_EQ(c.m_expected, static_cast<vek::IObject*>(selected)) << c.m_name;
    }
    attribute->release();
    bare->release();
    material->release();
    plain->release();
    atlased->release();
    part0->release();
    part1->release();
    device->release();
}

// Every VK_FORMAT_* enumerant with a number that the installed Vulkan header
// defines in the listed ranges, by the name the header gives it; the one
// value the registry has renamed since goes by its new name.
TEST(VulkanFormatName, MatchesTheInstalledHeader)
{
    // Maps a value to the name the device gives it, whichever name the installed header uses.
    const std::map<uint32_t, std::string> renamed = {{1000464000u, "VK_FORMAT_R16G16_SFIXED5_NV"}};
    std::ifstream header("/usr/include/vulkan/vulkan_core.h");
    ASSERT_TRUE(header.good()) << "the Vulkan headers (libvulkan-dev) are missing";
    // Takes only enumerants with a plain decimal number. An alias, which is set to another name,
    // does not match, and neither does a hexadecimal value, because a comma has to follow the
    // digits.
    const std::regex enumerant("^\\s*(VK_FORMAT_[A-Za-z0-9_]+) = ([0-9]+),");
    std::string line;
    size_t checked = 0;
    while (std::getline(header, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, enumerant)) {
            continue;
        }
        const uint32_t value = static_cast<uint32_t>(std::stoul(match[2].str()));
        const bool listed = value <= 184 || (value >= 1000054000u && value <= 1000054007u) ||
                            (value >= 1000066000u && value <= 1000066013u) ||
                            (value >= 1000156000u && value <= 1000156033u) ||
                            (value >= 1000330000u && value <= 1000330003u) || value == 1000340000u ||
                            value == 1000340001u || value == 1000464000u || value == 1000470000u ||
                            value == 1000470001u;
        // A header may define formats outside these ranges; they are passed over, so that an
        // update of the header alone does not fail the test.
        if (!listed) {
            continue;
        }
        const auto newName = renamed.find(value);
        const std::string expected = newName != renamed.end() ? newName->second : match[1].str();
        EXPECT_EQ(expected, vek::VulkanGraphicsDevice::vulkanFormatName(value)) << value;
        ++checked;
    }
    // The ranges hold 250 numbers, so up to three may be absent from the installed header. Without
    // this check a pattern that matched no line at all would pass.
    EXPECT_GE(checked, 247u);
}

TEST(VulkanFormatName, NamesTheExamplesAndRefusesTheRest)
{
    // Apart from the last, the refused numbers lie one past the end of a range: 184 still has a
    // name, 185 does not. A refused number gives a fixed text and not a null pointer, so the
    // result can be printed as it is.
    const std::vector<std::pair<uint32_t, const char*>> cases = {
        {44, "VK_FORMAT_B8G8R8A8_UNORM"},
        {184, "VK_FORMAT_ASTC_12x12_SRGB_BLOCK"},
        {185, "Unhandled VkFormat"},
        {1000054008u, "Unhandled VkFormat"},
        {1000066014u, "Unhandled VkFormat"},
        {1000156000u, "VK_FORMAT_G8B8G8R8_422_UNORM"},
        {1000156034u, "Unhandled VkFormat"},
        {1000340002u, "Unhandled VkFormat"},
        {1000464000u, "VK_FORMAT_R16G16_SFIXED5_NV"},
        {1000470000u, "VK_FORMAT_A1B5G5R5_UNORM_PACK16_KHR"},
        {1000470001u, "VK_FORMAT_A8_UNORM_KHR"},
        {1000470002u, "Unhandled VkFormat"},
        {0xFFFFFFFFu, "Unhandled VkFormat"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.second, vek::VulkanGraphicsDevice::vulkanFormatName(c.first)) << c.first;
    }
}

// Queue families: flags and whether each can present to the window.
TEST(VulkanDeviceChoices, QueueFamilies)
{
    // A graphics family needs both of these flags; the transfer flag makes no difference to the
    // choice.
    const VkQueueFlags gc = VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_COMPUTE_BIT;
    const VkQueueFlags gct = gc | VK_QUEUE_TRANSFER_BIT;
    const uint32_t none = VEK_VULKAN_NO_QUEUE_FAMILY;
    // The two lists run in parallel: entry i of each describes queue family i, and the expected
    // values are such indices.
    struct Case {
        const char* m_name;
        std::vector<VkQueueFlags> m_flags;
        std::vector<VkBool32> m_present;
        uint32_t m_graphics;
        uint32_t m_present_;
    };
    // A family that does both jobs wins even when an earlier one has graphics and compute: with
    // present {0, 1} the answer is 1 for both. Failing that, each job gets the first family that
    // can do it, so present {0, 0, 1} gives 0 and 2. The two are independent: with no graphics
    // family, family 0 is still chosen to present.
    const Case cases[] = {
        {"one family does everything", {gct}, {1}, 0, 0},
        {"graphics family that presents is preferred", {gc, gc}, {0, 1}, 1, 1},
        {"present on a transfer family", {gc, VK_QUEUE_TRANSFER_BIT}, {0, 1}, 0, 1},
        {"graphics without compute never qualifies", {VK_QUEUE_GRAPHICS_BIT, gc}, {1, 0}, 1, 0},
        {"compute without graphics never qualifies", {VK_QUEUE_COMPUTE_BIT, gc}, {1, 1}, 1, 1},
        {"first presenting family of all", {gc, VK_QUEUE_TRANSFER_BIT, VK_QUEUE_TRANSFER_BIT}, {0, 0, 1}, 0, 2},
        {"no graphics family", {VK_QUEUE_TRANSFER_BIT, VK_QUEUE_GRAPHICS_BIT}, {1, 1}, none, 0},
        {"no family presents", {gc, gc}, {0, 0}, 0, none},
        {"no families", {}, {}, none, none},
    };
    for (const Case& c : cases) {
        std::vector<VkQueueFamilyProperties> families(c.m_flags.size());
        for (size_t i = 0; i < families.size(); ++i) {
            families[i] = VkQueueFamilyProperties{};
            families[i].queueFlags = c.m_flags[i];
            families[i].queueCount = 1;
        }
        // In the case without families both pointers may be null, so the count of 0 has to keep
        // the function from reading them.
        const VekVulkanQueueFamilies chosen = vek_vulkan_chooseQueueFamilies(
            families.data(), c.m_present.data(), static_cast<uint32_t>(families.size()));
        EXPECT_EQ(c.m_graphics, chosen.m_graphics) << c.m_name;
        EXPECT_EQ(c.m_present_, chosen.m_present) << c.m_name;
    }
}

TEST(VulkanDeviceChoices, MaxSampleCount)
{
    struct Case {
        VkSampleCountFlags m_color;
        VkSampleCountFlags m_depth;
        uint32_t m_expected;
    };
    // Each sample count is its own bit in Vulkan's flags, so the answer is the highest bit that
    // both masks share: 0x7F and 0x3F share 0x3F, whose top bit is 32. Masks with nothing in
    // common, such as 16 and 2, fall back to 1 sample.
    const Case cases[] = {
        {1 | 2 | 4 | 8, 1 | 2 | 4, 4},
        {1, 1 | 2 | 4, 1},
        {1 | 4, 1 | 4, 4},
        {0x7F, 0x7F, 64},
        {0x7F, 0x3F, 32},
        {2 | 8, 8 | 16, 8},
        {0, 0, 1},
        {16, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m_expected, vek_vulkan_maxSampleCount(c.m_color, c.m_depth)) << c.m_color << " " << c.m_depth;
    }
}

TEST(VulkanDeviceChoices, TextureUploadTileByVendor)
{
    struct Case {
        uint32_t m_vendor;
        uint32_t m_width;
        uint32_t m_height;
    };
    // The last three vendor numbers get 1 by 1, the same tile size a new device starts with.
    const Case cases[] = {
        {0x13B5, 32, 32}, {0x14E4, 128, 128}, {0x1010, 64, 64}, {0x10DE, 1, 1}, {0x10005, 1, 1}, {0, 1, 1},
    };
    for (const Case& c : cases) {
        const VekVulkanTileSize tile = vek_vulkan_textureUploadTileSize(c.m_vendor);
        EXPECT_EQ(c.m_width, tile.m_width) << c.m_vendor;
        EXPECT_EQ(c.m_height, tile.m_height) << c.m_vendor;
    }
}

// The device's memory maps fold the key's 8 bytes, least significant first.
TEST(VulkanDeviceMaps, KeysHashByTheirBytes)
{
    // The hash starts at 0 and for each byte multiplies by 101 and adds the byte, in 32 bits. For
    // the key 1 the set byte comes first and seven multiplications follow: 101 to the 7th, which
    // wraps to 2561567949.
    EXPECT_EQ(2561567949u, vek::Hash<unsigned long>()(1ul));
    // Here the set byte is the fifth, so three multiplications follow: 101 * 101 * 101 = 1030301.
    // The upper half of a key, where the pool keeps the memory type, thus counts as well.
    EXPECT_EQ(1030301u, vek::Hash<unsigned long>()(1ul << 32));
    // Byte 2 is 1 and byte 4 is 3: 101 to the 5th plus 3 * 1030301 is 10513191404, which wraps to
    // 1923256812.
    EXPECT_EQ(1923256812u, vek::Hash<unsigned long>()((3ul << 32) + 65536ul));
    // Pointers hash by their address, so the same numbers come out as for the integers above.
    // These addresses are made up and must not be dereferenced by the hash.
    VkDeviceMemory_T* memory = reinterpret_cast<VkDeviceMemory_T*>(uintptr_t(1));
    EXPECT_EQ(2561567949u, vek::Hash<VkDeviceMemory_T*>()(memory));
    vek::VulkanMaterial* material = reinterpret_cast<vek::VulkanMaterial*>(uintptr_t(1) << 32);
    EXPECT_EQ(1030301u, vek::Hash<vek::VulkanMaterial*>()(material));
}

}  // namespace test_vulkan_device
