// Device materials over their life: creation, texture slots, updates,
// refusals, deletion, the last release and the surface rebuilds that
// refresh them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_materials_setup.h"
#include "vek_lib_vulkan/materials/vek_test_vulkan_pipeline_capture.h"

namespace test_vulkan_device_materials {

using namespace vek;
using namespace vek_test;

const uint32_t kNoSlot = 0xFFFFFFFEu;

class VulkanDeviceMaterialsTest : public VulkanMaterialsTest {};

// "texture/slot:index" per entry of the texture-reference map, in order.
std::string slotText(const IDeviceMaterial* p_material, const std::vector<ITexture*>& p_textures)
{
    std::string text;
    for (const auto& entry : *p_material->getImageTextureIndices()) {
        int texture = -1;
        for (size_t i = 0; i < p_textures.size(); ++i) {
            texture = p_textures[i] == entry.m_first.m_first ? int(i) : texture;
        }
        text += std::to_string(texture) + "/" +
                (entry.m_first.m_second == kNoSlot ? std::string("-") : std::to_string(entry.m_first.m_second)) +
                ":" + std::to_string(entry.m_second) + " ";
    }
    return text;
}

// A material is registered, owned by the caller and has its pipelines;
// its source material stays the one of its creation.
TEST_F(VulkanDeviceMaterialsTest, CreationRegistersAMaterialWithPipelines)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    IMaterial* source = newMaterial();
    VulkanMaterial* material = createMaterial(source);
    ASSERT_NE(nullptr, material) << logText();
    EXPECT_TRUE(isRegistered(material));
    EXPECT_EQ(1u, m_device->m_deviceMaterials.getSize());
    EXPECT_EQ(0u, material->getReferenceCount());
    EXPECT_EQ(m_device->outermostDevice(), material->getGraphicsDevice(0));
    EXPECT_EQ(source, material->getMaterial(0));
    EXPECT_NE(VK_NULL_HANDLE, material->m_pipeline);
    EXPECT_NE(VK_NULL_HANDLE, material->m_linePipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_alphaModePipeline);

    // Updating from another material refills the slots only.
    IMaterial* other = newMaterial(VEK_ALPHA_MODE_BLEND);
    addImageNodes(other, {4});
    ASSERT_TRUE(m_device->updateDeviceMaterial(material, other, m_resources)) << logText();
    EXPECT_EQ(source, material->getMaterial(0));
    EXPECT_EQ("-1/4:0 ", slotText(material, {}));
    EXPECT_EQ(VK_NULL_HANDLE, material->m_alphaModePipeline);
}

// Slots are numbered in node order: a source met before shares its slot, a
// texture without a device resource gets none, and past eight slots the
// nodes get none, with one warning.
TEST_F(VulkanDeviceMaterialsTest, TextureSlotsStopAtEight)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    std::vector<ITexture*> textures;
    for (int i = 0; i < 2; ++i) {
        textures.push_back(vek_createObject<ITexture>());
    }
    m_resources->pushBack(textures[0], m_device->m_emptyImageTexture2D, nullptr);
    IMaterial* source = newMaterial();
    // Node 0 and 2 read slot 0; node 1 the first texture, node 3 the second
    // (no device resource), node 4 the first again; then slots 1 to 8.
    addImageNodes(source, {0, kNoSlot, 0, kNoSlot, kNoSlot, 1, 2, 3, 4, 5, 6, 7, 8});
    IHashMapOfObjects<GUID_t>* nodes = source->getMutableNodes(0);
    auto setTexture = [&](uint8_t p_byte, ITexture* p_texture) {
        IImageTexture2DMaterialNode* node =
            dynamic_cast<IImageTexture2DMaterialNode*>(nodes->find(materialGUID(p_byte))->m_second);
        ASSERT_NE(nullptr, node);
        node->getMutableTexture().staticValue.setObject(p_texture, GUID_t());
    };
    setTexture(101, textures[0]);
    setTexture(103, textures[1]);
    setTexture(104, textures[0]);
    source->relocateMaterialNodes();

    LogCapture log;
    VulkanMaterial* material = createMaterial(source);
    ASSERT_NE(nullptr, material) << logText();
    EXPECT_EQ("-1/0:0 0/-:1 -1/1:2 -1/2:3 -1/3:4 -1/4:5 -1/5:6 -1/6:7 ", slotText(material, textures));
    IHashMapOfObjects<unsigned int>* deviceTextures = material->getImageTextures();
    ASSERT_NE(nullptr, deviceTextures);
    ASSERT_EQ(1u, deviceTextures->getCount());
    EXPECT_EQ(1u, deviceTextures->begin()->m_first);
    EXPECT_EQ(static_cast<IObject*>(m_device->m_emptyImageTexture2D), deviceTextures->begin()->m_second);
    EXPECT_EQ(8u, material->getFilteringControls()->getSize());
    EXPECT_EQ(1u, countLogged("more than 8 texture sources"));
    EXPECT_NE(VK_NULL_HANDLE, material->m_pipeline);

    // Without resources the slots are emptied.
    ASSERT_TRUE(m_device->updateDeviceMaterial(material, source, nullptr)) << logText();
    EXPECT_EQ("", slotText(material, textures));
    EXPECT_EQ(nullptr, material->getImageTextures());
    releaseMaterial(material);
    for (ITexture* texture : textures) {
        texture->release();
    }
}

// Refusals leave everything as it was.
TEST_F(VulkanDeviceMaterialsTest, RefusalsWarnAndChangeNothing)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    IMaterial* source = newMaterial();
    VulkanMaterial* material = createMaterial(source);
    ASSERT_NE(nullptr, material) << logText();
    VulkanGraphicsDevice* other = createDevice();
    ASSERT_NE(nullptr, other);
    VulkanMaterial* foreign = new VulkanMaterial();
    foreign->setGraphicsDevice(other);
    foreign->setMaterial(source);
    addImageNodes(source, {3});

    struct Case {
        const char* m_name;
        std::function<bool_t()> m_call;
        const char* m_message;
    };
    const Case cases[] = {
        {"create: no material", [&] { return bool_t(m_device->createDeviceMaterial(nullptr, m_resources) != nullptr); },
         "System resource is NULL. Unable to create device material"},
        {"create: not initialized", [&] { return bool_t(other->createDeviceMaterial(source, m_resources) != nullptr); },
         "This graphics device has not been initialized yet"},
        {"update: not initialized", [&] { return other->updateDeviceMaterial(foreign, source, m_resources); },
         "This graphics device has not been initialized yet. Unable to update device material"},
        {"update: no material", [&] { return m_device->updateDeviceMaterial(material, nullptr, m_resources); },
         "System resource is NULL. Unable to update device material"},
        {"update: no device material", [&] { return m_device->updateDeviceMaterial(nullptr, source, m_resources); },
         "Device material is NULL. Unable to update"},
        {"update: other device", [&] { return m_device->updateDeviceMaterial(foreign, source, m_resources); },
         "Device material has been created by a different graphics device. Unable to update"},
        {"delete: not initialized", [&] { return other->deleteDeviceMaterial(foreign); },
         "This graphics device has not been initialized yet. Unable to delete device material"},
        {"delete: no device material", [&] { return m_device->deleteDeviceMaterial(nullptr); },
         "Device material is NULL. Unable to delete"},
        {"delete: other device", [&] { return m_device->deleteDeviceMaterial(foreign); },
         "Device material has been created by a different graphics device. Unable to delete"},
    };
    const VkPipeline pipeline = material->m_pipeline;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        PipelineCapture capture(m_device);
        LogCapture log;
        EXPECT_FALSE(item.m_call());
        EXPECT_EQ(1u, countLogged(item.m_message));
        EXPECT_EQ(0, capture.m_pipelineCalls);
        EXPECT_EQ(1u, m_device->m_deviceMaterials.getSize());
        EXPECT_EQ(pipeline, material->m_pipeline);
        EXPECT_TRUE(foreign->getImageTextureIndices()->isEmpty());
        EXPECT_TRUE(material->getImageTextureIndices()->isEmpty());
    }
    foreign->release();
    other->release();
}

// A material without source material cannot be refreshed.
TEST_F(VulkanDeviceMaterialsTest, MaterialWithoutSourceIsNotRefreshed)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    IMaterial* source = newMaterial();
    VulkanMaterial* material = createMaterial(source);
    ASSERT_NE(nullptr, material) << logText();
    material->setMaterial(nullptr);
    LogCapture log;
    EXPECT_FALSE(m_device->updateDeviceMaterial(material, source, m_resources));
    EXPECT_EQ(1u, countLogged("The device material has no material. Unable to refresh"));
    EXPECT_EQ(VK_NULL_HANDLE, material->m_pipeline);
}

// Deletion and the last release take a material out of the set and destroy
// its pipelines; a deleted material lives on with its holder. A later
// render-pass rebuild refreshes only what is left.
TEST_F(VulkanDeviceMaterialsTest, DeletionAndReleaseUnregister)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    VulkanMaterial* deleted = createMaterial(newMaterial());
    VulkanMaterial* released = createMaterial(newMaterial(VEK_ALPHA_MODE_OPAQUE));
    VulkanMaterial* kept = createMaterial(newMaterial());
    ASSERT_TRUE(deleted != nullptr && released != nullptr && kept != nullptr) << logText();
    PipelineCapture capture(m_device);

    const std::vector<VkPipeline> deletedPipelines = {deleted->m_pipeline, deleted->m_linePipeline};
    EXPECT_TRUE(m_device->deleteDeviceMaterial(deleted));
    EXPECT_FALSE(isRegistered(deleted));
    EXPECT_EQ(deletedPipelines, capture.m_destroyedPipelines);
    EXPECT_EQ(VK_NULL_HANDLE, deleted->m_pipeline);
    EXPECT_EQ(VK_NULL_HANDLE, deleted->m_linePipeline);
    EXPECT_EQ(0u, deleted->getReferenceCount());

    capture.clear();
    const std::vector<VkPipeline> releasedPipelines = {released->m_pipeline, released->m_linePipeline,
                                                       released->m_alphaModePipeline};
    releaseMaterial(released);
    EXPECT_FALSE(isRegistered(released));
    EXPECT_EQ(releasedPipelines, capture.m_destroyedPipelines);
    EXPECT_EQ(1u, m_device->m_deviceMaterials.getSize());

    capture.clear();
    m_device->m_swapchainFormat = 0;
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    // Two for the kept material, two clip pipelines.
    EXPECT_EQ(4, capture.m_pipelineCalls);
    EXPECT_EQ(VK_NULL_HANDLE, deleted->m_pipeline);
    EXPECT_NE(VK_NULL_HANDLE, kept->m_pipeline);
}

// Before the surface has a render pass a material gets no pipeline; the
// first rebuild makes them. A plain resize refreshes nothing, a rebuild of
// the render pass refreshes each live material once.
TEST_F(VulkanDeviceMaterialsTest, SurfaceRebuildsRefreshOnARenderPassChangeOnly)
{
    PipelineCapture capture(m_device);
    VulkanMaterial* plain = createMaterial(newMaterial());
    VulkanMaterial* blended = createMaterial(newMaterial(VEK_ALPHA_MODE_BLEND));
    ASSERT_TRUE(plain != nullptr && blended != nullptr) << logText();
    EXPECT_EQ(0, capture.m_pipelineCalls);
    EXPECT_EQ(0, capture.m_moduleCalls);
    EXPECT_EQ(VK_NULL_HANDLE, plain->m_pipeline);

    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    EXPECT_EQ(2 + 3 + 2, capture.m_pipelineCalls);
    ASSERT_NE(VK_NULL_HANDLE, plain->m_pipeline);
    ASSERT_NE(VK_NULL_HANDLE, blended->m_alphaModePipeline);
    for (const CapturedPipeline& pipeline : capture.m_pipelines) {
        EXPECT_EQ(m_device->m_vkWindowRenderPass, pipeline.m_renderPass);
    }

    const VkPipeline before[2] = {plain->m_pipeline, blended->m_alphaModePipeline};
    capture.clear();
    m_x11->m_window->setSize(vek::RectSize<double>(200, 150), 0);
    ASSERT_TRUE(m_x11->pumpUntil([&] { return m_x11->m_window->getRect().width == 200; })) << logText();
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0.0f, 0.0f, 1.0f, 1.0f))) << logText();
    EXPECT_EQ(200u, m_device->m_surfaceWidth);
    EXPECT_EQ(0, capture.m_pipelineCalls);
    EXPECT_EQ(before[0], plain->m_pipeline);
    EXPECT_EQ(before[1], blended->m_alphaModePipeline);

    m_device->m_swapchainFormat = 0;
    ASSERT_TRUE(renderFrame(ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f))) << logText();
    EXPECT_EQ(2 + 3 + 2, capture.m_pipelineCalls);
    // The old pipelines of both materials and both clip pipelines.
    EXPECT_EQ(7u, capture.m_destroyedPipelines.size());
    EXPECT_NE(VK_NULL_HANDLE, plain->m_pipeline);
    EXPECT_NE(VK_NULL_HANDLE, blended->m_alphaModePipeline);
    EXPECT_EQ(capture.m_modulesCreated, capture.m_modulesDestroyed);
}

// The device's release step for materials still registered: their Vulkan
// objects go while the device can destroy them, and the set is emptied.
TEST_F(VulkanDeviceMaterialsTest, DeviceReleaseDropsLiveMaterials)
{
    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    VulkanMaterial* material = createMaterial(newMaterial(VEK_ALPHA_MODE_CUTOUT));
    ASSERT_NE(nullptr, material) << logText();
    PipelineCapture capture(m_device);
    m_device->releaseDeviceMaterials();
    EXPECT_EQ(3u, capture.m_destroyedPipelines.size());
    EXPECT_TRUE(m_device->m_deviceMaterials.isEmpty());
    EXPECT_EQ(VK_NULL_HANDLE, material->m_pipeline);
    EXPECT_EQ(VK_NULL_HANDLE, material->m_alphaModePipeline);
}

}  // namespace test_vulkan_device_materials
