// execCommandBuffer2D runs a recorded 2D command buffer inside a frame: its
// refusals, nothing for a buffer that has no recording, and a recorded
// buffer executed in a real frame with the validation layer watching.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_2d_setup.h"

namespace test_vulkan_exec_2d {

using namespace vek;

// Answers findClassGUID for the Vulkan 2D command buffer but is another class.
class ExecLookAlike : public VulkanCommandBuffer2D {
public:
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID; }
};

class VulkanExec2D : public vek_test::VulkanRecord2DTest {
protected:
    void SetUp() override
    {
        VulkanRecord2DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Real frames: every call reaches the driver, so only real handles
        // are recorded here.
        m_hooks->m_forward = true;
        m_device->m_vkScissorLevelPipelines[0] = m_savedClipPipelines[0];
        m_device->m_vkScissorLevelPipelines[1] = m_savedClipPipelines[1];
    }

    size_t execLines(const std::string& p_message) const
    {
        return vek_test::countLogTextLines(logText(), "vek::VulkanGraphicsDevice::execCommandBuffer2D(", p_message);
    }

    // The command buffers executed into the frame's command buffer so far.
    std::vector<uint64_t> executed() const
    {
        std::vector<uint64_t> buffers;
        for (const vek_test::RecordedCall& call : m_hooks->m_calls) {
            if (call.m_name == "vkCmdExecuteCommands") {
                EXPECT_EQ(m_device->m_vkFrameCommandBuffer, call.m_commandBuffer);
                EXPECT_EQ(1u, call.m_args[0]);
                buffers.push_back(call.m_args[1]);
            }
        }
        return buffers;
    }

    // A new attribute drawn with p_material and the device's empty texture.
    IDrawingAttribute* paintWith(IDeviceMaterial* p_material)
    {
        IDrawingAttribute* paint = attribute("");
        paint->setDeviceMaterial(p_material);
        Array<IDeviceTexture*> textures;
        m_device->m_emptyImageTexture2D->addRef();
        textures.pushBack(m_device->m_emptyImageTexture2D);
        paint->setDeviceTextures(textures);
        return paint;
    }

    // The device material of a new material of p_shading, its base colour
    // from attribute slot 0's texture when p_textured; null when refused.
    // Both live to the end of the test.
    IDeviceMaterial* realMaterial(bool p_textured, ShadingModelEnum p_shading = VEK_SHADING_MODEL_LEGACY)
    {
        IHashMapOfObjects<IObject*>* resources = vek_createObject<IHashMapOfObjects<IObject*>>();
        IMaterial* source = vek_createObject<IMaterial>();
        EXPECT_NE(nullptr, resources);
        EXPECT_NE(nullptr, source);
        if (resources == nullptr || source == nullptr) {
            return nullptr;
        }
        m_owned.push_back(resources);
        m_owned.push_back(source);
        source->setShadingModel(p_shading);
        if (p_textured) {
            IImageTexture2DMaterialNode* node = vek_test::addMaterialNode<IImageTexture2DMaterialNode>(source, 100);
            node->getMutableTexture().attributeSlot = 0;
            source->relocateMaterialNodes();
        }
        IDeviceMaterial* made = m_device->createDeviceMaterial(source, resources);
        if (made != nullptr) {
            m_owned.push_back(made);
        }
        return made;
    }

    // Per binding of p_set, how many writes the recording made.
    std::vector<int> writesOf(VkDescriptorSet p_set) const
    {
        std::vector<int> counts(18, 0);
        for (const auto& write : m_hooks->m_descriptorWrites) {
            if (write.first == p_set && write.second < 18) {
                ++counts[write.second];
            }
        }
        return counts;
    }

    // A rectangle whose material has no pipelines: the recording holds the
    // shared state and no draw.
    void queueUndrawnRect()
    {
        VulkanMaterial* empty = material("empty");
        empty->m_pipeline = VK_NULL_HANDLE;
        empty->m_linePipeline = VK_NULL_HANDLE;
        IDrawingAttribute* fill = attribute("");
        fill->setDeviceMaterial(empty);
        m_device->cmdDraw2DRect(m_commandBuffer, Rect<float>(0, 0, 4, 4), Rect<float>(0, 0, 4, 4), nullptr, nullptr,
                                fill, nullptr);
    }
};

TEST_F(VulkanExec2D, RefusalsAreLoggedAndExecuteNothing)
{
    queueUndrawnRect();
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    ExecLookAlike* lookAlike = new ExecLookAlike();
    m_owned.push_back(lookAlike);
    VulkanCommandBuffer2D* orphan = new VulkanCommandBuffer2D();
    m_owned.push_back(orphan);
    char notVulkan[128];
    std::snprintf(notVulkan, sizeof(notVulkan), "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer2D*>(lookAlike)));
    struct Case {
        const char* m_name;
        bool m_initialized;
        bool m_inFrame;
        IDeviceCommandBuffer2D* m_argument;
        std::string m_message;
    };
    const Case cases[] = {
        {"not initialised", false, true, m_commandBuffer, "This graphics device has not been initialized yet"},
        {"outside a frame", true, false, m_commandBuffer,
         "Unable to draw if the frame rendering hasn't been started before"},
        {"null", true, true, nullptr, "The argument commandBuffer is NULL"},
        {"another class", true, true, lookAlike, notVulkan},
        {"another device", true, true, orphan,
         "Command buffer has been created by a different graphics device. Unable to execute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const size_t before = execLines(c.m_message);
        m_device->m_initialized = c.m_initialized ? 1 : 0;
        m_device->m_frameRenderingStarted = c.m_inFrame ? 1 : 0;
        m_device->execCommandBuffer2D(c.m_argument);
        m_device->m_initialized = 1;
        m_device->m_frameRenderingStarted = 0;
        EXPECT_EQ(before + 1, execLines(c.m_message)) << logText();
        EXPECT_TRUE(executed().empty());
    }
}

TEST_F(VulkanExec2D, RecordedBufferRunsInARealFrameAndOthersDoNothing)
{
    queueUndrawnRect();
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    VulkanCommandBuffer2D* neverEnded = beginCommandBuffer();
    ASSERT_NE(nullptr, neverEnded);
    m_owned.push_back(neverEnded);
    m_device->cmdDraw2DRect(neverEnded, Rect<float>(0, 0, 4, 4), Rect<float>(0, 0, 4, 4), nullptr, nullptr, m_fill,
                            nullptr);

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f), 1.0f)) << logText();
        m_hooks->m_calls.clear();
        m_device->execCommandBuffer2D(neverEnded);
        m_device->execCommandBuffer2D(m_commandBuffer);
        // A 2D layer goes into the frame with what follows it, here its end.
        m_device->endFrameRendering(1);
        EXPECT_EQ(std::vector<uint64_t>{vek_test::handleValue(m_commandBuffer->m_vkCommandBuffer)}, executed());
    }
    EXPECT_TRUE(windowShows(80, 60, ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f)));
}

// Clips need a stencil.
class VulkanExec2DClipped : public VulkanExec2D {
protected:
    void SetUp() override
    {
        m_stencil = true;
        VulkanExec2D::SetUp();
    }
};

// The sets the recording writes: every binding once, whatever the
// material's slots and shading (the empty resources never replace what the
// material's own writes put there).
TEST_F(VulkanExec2D, EverySetBindingIsWrittenOnce)
{
    struct Case {
        const char* m_name;
        ShadingModelEnum m_shading;
        bool m_textured;
    };
    const Case cases[] = {
        {"plain", VEK_SHADING_MODEL_LEGACY, false},
        {"textured", VEK_SHADING_MODEL_LEGACY, true},
        {"metallic-roughness", VEK_SHADING_MODEL_METALLIC_ROUGHNESS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IDeviceMaterial* made = realMaterial(c.m_textured, c.m_shading);
        ASSERT_NE(nullptr, made) << logText();
        IDrawingAttribute* paint = paintWith(made);

        VulkanCommandBuffer2D* commandBuffer = beginCommandBuffer();
        ASSERT_NE(nullptr, commandBuffer);
        m_owned.push_back(commandBuffer);
        m_device->cmdDraw2DSetClipRect(commandBuffer, Rect<float>(0, 0, 9, 9), Matrix3x3<float>());
        m_device->cmdDraw2DRect(commandBuffer, Rect<float>(0, 0, 4, 4), Rect<float>(0, 0, 4, 4), nullptr, nullptr,
                                paint, nullptr);
        m_hooks->m_descriptorWrites.clear();
        m_device->endCommandBuffer2D(commandBuffer);
        ASSERT_NE(VK_NULL_HANDLE, commandBuffer->m_vkCommandBuffer) << logText();
        for (uint32_t i = 0; i < 2; ++i) {
            const VkDescriptorSet set = commandBuffer->m_vkDescriptorSets[i];
            ASSERT_NE(VK_NULL_HANDLE, set);
            EXPECT_EQ(std::vector<int>(18, 1), writesOf(set)) << "set " << i;
        }
    }
}

// Records of one attribute and transform buffer would get sets of the same
// contents: the first one's set is written, each binding once, and the
// others draw with it and take its texture size; another transform buffer
// or attribute gets a set written anew. A run of records of one set binds
// it once. The shared sets run in a real frame.
TEST_F(VulkanExec2D, RecordsOfOneAttributeAndTransformShareTheFirstOnesSet)
{
    IDeviceMaterial* made = realMaterial(true);
    ASSERT_NE(nullptr, made) << logText();
    IDrawingAttribute* paints[2] = {paintWith(made), paintWith(made)};
    // Any uniform buffer of the device serves as another transform buffer.
    VulkanCommandBuffer2D* other = beginCommandBuffer();
    ASSERT_NE(nullptr, other);
    m_owned.push_back(other);
    IDeviceUniformBuffer* transform = other->m_environmentDeviceUniformBuffer;

    struct Case {
        IDrawingAttribute* m_paint;
        IDeviceUniformBuffer* m_transform;
        int m_sharedFrom;  // -1: written anew
    };
    const Case cases[] = {
        {paints[0], nullptr, -1},   {paints[0], nullptr, 0}, {paints[0], transform, -1},
        {paints[0], transform, 2}, {paints[1], nullptr, -1}, {paints[0], nullptr, 0},
    };
    for (const Case& c : cases) {
        m_device->cmdDraw2DRect(m_commandBuffer, Rect<float>(0, 0, 4, 4), Rect<float>(0, 0, 4, 4), nullptr,
                                c.m_transform, c.m_paint, nullptr);
    }
    m_hooks->m_descriptorWrites.clear();
    m_hooks->m_descriptorCopies.clear();
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    EXPECT_TRUE(m_hooks->m_descriptorCopies.empty());
    const VkDescriptorSet* sets = m_commandBuffer->m_vkDescriptorSets;
    const VulkanDraw2DRectCommand* first = nullptr;
    size_t index = 0;
    const DeviceDraw2DCommandList& records = m_commandBuffer->getDrawCommands();
    for (auto it = records.begin(); it != records.end(); ++it, ++index) {
        SCOPED_TRACE(index);
        const Case& c = cases[index];
        const VkDescriptorSet set = sets[index];
        ASSERT_NE(VK_NULL_HANDLE, set);
        if (c.m_sharedFrom >= 0) {
            EXPECT_EQ(sets[c.m_sharedFrom], set);
        } else {
            EXPECT_EQ(std::vector<int>(18, 1), writesOf(set));
            for (size_t earlier = 0; earlier < index; ++earlier) {
                EXPECT_NE(sets[earlier], set) << "set " << earlier;
            }
        }
        const VulkanDraw2DRectCommand* rect = static_cast<const VulkanDraw2DRectCommand*>(*it);
        first = first != nullptr ? first : rect;
        EXPECT_NE(0u, rect->m_fillTextureWidth);
        EXPECT_EQ(first->m_fillTextureWidth, rect->m_fillTextureWidth);
        EXPECT_EQ(first->m_fillTextureHeight, rect->m_fillTextureHeight);
    }
    // Records 0 and 1 share one bind; every other record binds its set.
    EXPECT_EQ((std::vector<std::string>{"set=0", "set=2", "set=4", "set=0"}), only(draws(), "set="));

    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) << logText();
    m_device->execCommandBuffer2D(m_commandBuffer);
    m_device->endFrameRendering(1);
}

// The driver reads every descriptor of a bound set: a binding left
// unwritten by the recording ends the process here.
TEST_F(VulkanExec2DClipped, RealMaterialsAndClipsRecordAndRunCleanly)
{
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[0]);
    ASSERT_NE(VK_NULL_HANDLE, m_device->m_vkScissorLevelPipelines[1]);
    m_pipelineNames[vek_test::handleValue(m_device->m_vkScissorLevelPipelines[0])] = "set-clip";
    m_pipelineNames[vek_test::handleValue(m_device->m_vkScissorLevelPipelines[1])] = "restore-clip";
    IDeviceMaterial* made = realMaterial(false);
    ASSERT_NE(nullptr, made) << logText();
    VulkanMaterial* real = dynamic_cast<VulkanMaterial*>(made);
    ASSERT_NE(nullptr, real);
    ASSERT_NE(VK_NULL_HANDLE, real->m_pipeline);
    ASSERT_NE(VK_NULL_HANDLE, real->m_linePipeline);
    m_pipelineNames[vek_test::handleValue(real->m_pipeline)] = "real";
    m_pipelineNames[vek_test::handleValue(real->m_linePipeline)] = "real-lines";
    IDrawingAttribute* paint = attribute("");
    paint->setDeviceMaterial(made);

    const Matrix3x3<float> identity;
    m_device->cmdDraw2DSetClipRect(m_commandBuffer, Rect<float>(10, 10, 100, 80), identity);
    m_device->cmdDraw2DRect(m_commandBuffer, Rect<float>(20, 20, 40, 30), Rect<float>(20, 20, 40, 30), nullptr,
                            nullptr, paint, paint);
    m_device->cmdDraw2DLine(m_commandBuffer, Rect<float>(0, 0, 50, 50), Vector2<float>(5, 5), Vector2<float>(50, 40),
                            1.0, 0, nullptr, nullptr, paint);
    m_device->cmdDraw2DRestoreClipRect(m_commandBuffer, Rect<float>(10, 10, 100, 80), identity);
    end();
    ASSERT_NE(VK_NULL_HANDLE, m_commandBuffer->m_vkCommandBuffer) << logText();
    // The draws bind the material's pipelines made for their bits: one of
    // triangles and one of lines for 0x1a, made once.
    ASSERT_EQ(2u, real->m_2DPipelines.size());
    for (const VulkanMaterial::DrawPipeline2D& made : real->m_2DPipelines) {
        ASSERT_NE(VK_NULL_HANDLE, made.m_pipeline) << logText();
        EXPECT_EQ(0x1au, made.m_bits);
        m_pipelineNames[vek_test::handleValue(made.m_pipeline)] = made.m_lines ? "real-lines" : "real";
    }
    // The line keeps the line pipeline the rectangle's stroke bound.
    EXPECT_EQ((std::vector<std::string>{"pipeline=set-clip", "pipeline=real", "pipeline=real-lines",
                                        "pipeline=restore-clip"}),
              only(draws(), "pipeline="));
    EXPECT_EQ((std::vector<std::string>{"draw=6@0", "draw=6@6", "draw=8@8", "draw=2@0", "draw=6@12"}),
              only(draws(), "draw="));
    // The fill, the stroke and the line of one attribute draw with the
    // fill's set.
    EXPECT_EQ((std::vector<std::string>{"draw=6@0 bits=0x1 set=0 pipeline=set-clip vb=rect ib=fill ref=0",
                                        "draw=6@6 bits=0x1a set=1 pipeline=real vb=rect ib=fill ref=1",
                                        "draw=8@8 bits=0x1a set=1 pipeline=real-lines vb=rect ib=outline ref=1",
                                        "draw=2@0 bits=0x1a set=1 pipeline=real-lines vb=line ib=line ref=1",
                                        "draw=6@12 bits=0x1 set=4 pipeline=restore-clip vb=rect ib=fill ref=1"}),
              stateAtDraws());

    ASSERT_TRUE(m_device->prepareForRendering()) << logText();
    ASSERT_TRUE(m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) << logText();
    m_device->execCommandBuffer2D(m_commandBuffer);
    m_device->endFrameRendering(1);
    EXPECT_EQ(std::vector<uint64_t>{vek_test::handleValue(m_commandBuffer->m_vkCommandBuffer)}, executed());
}

}  // namespace test_vulkan_exec_2d
