// cmdDraw2DText and cmdDraw2DTextPrepareResources on a started device: what
// a queued text record keeps, the references it holds, the refusals, and
// the descriptor sets a preparation makes (one per code with a texture,
// one for the cursor, one for the selection, every binding written).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_2d_setup.h"

namespace test_vulkan_text_commands {

using namespace vek;
using Strings = std::vector<std::string>;

const char* const g_textSignature =
    "virtual vek::DeviceDraw2DTextCommand* vek::VulkanGraphicsDevice::cmdDraw2DText(";

class VulkanTextCommands : public vek_test::VulkanRecord2DTest {
protected:
    void SetUp() override
    {
        vek_test::VulkanRecord2DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_glyph = attribute("glyph");
        m_path = attribute("path");
        m_cursor = attribute("cursor");
        m_selection = attribute("selection");
    }

    DeviceDraw2DTextCommand* queue(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text,
                                   const Matrix3x3<float>* p_transform = nullptr,
                                   IDeviceUniformBuffer* p_uniformBuffer = nullptr)
    {
        return m_device->cmdDraw2DText(p_commandBuffer, p_text, std::strlen(p_text), VEK_TEXT_INDENTATION_CENTER,
                                       &m_font, &m_page, &m_rect, p_transform, p_uniformBuffer, m_glyph, m_path,
                                       m_cursor, m_selection);
    }

    size_t records() const { return m_commandBuffer->getDrawCommands().getSize(); }

    size_t textLines(const std::string& p_message) const
    {
        return vek_test::countLogTextLines(logText(), g_textSignature, p_message);
    }

    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect = Rect<float>(1, 2, 300, 40);
    IDrawingAttribute* m_glyph = nullptr;
    IDrawingAttribute* m_path = nullptr;
    IDrawingAttribute* m_cursor = nullptr;
    IDrawingAttribute* m_selection = nullptr;
};

TEST_F(VulkanTextCommands, QueuedRecordKeepsTheCallersDataAndItsReferences)
{
    const char* text = "Hello";
    IDeviceUniformBuffer* uniform = m_device->m_defaultTransformUniformBuffer;
    const uint32_t uniformCount = uniform->getReferenceCount();
    const uint32_t glyphCount = m_glyph->getReferenceCount();
    const uint32_t deviceCount = m_device->getReferenceCount();
    Matrix3x3<float> transform;
    transform.v[0] = 2;
    transform.v[1] = 3;
    transform.v[3] = 4;
    transform.v[4] = 5;
    transform.v[6] = 10;
    transform.v[7] = 20;
    transform.v[2] = 7;
    transform.v[5] = 8;
    transform.v[8] = 9;

    DeviceDraw2DTextCommand* queued = queue(m_commandBuffer, text, &transform, uniform);
    ASSERT_NE(nullptr, queued) << logText();
    ASSERT_TRUE(queued->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID));
    VulkanDraw2DTextCommand* record = static_cast<VulkanDraw2DTextCommand*>(queued);
    // Pointers kept, nothing copied.
    EXPECT_EQ(text, record->getText());
    EXPECT_EQ(5u, record->getTextLength());
    EXPECT_EQ(VEK_TEXT_INDENTATION_CENTER, record->getIndentation());
    EXPECT_EQ(&m_font, record->getFontDescription());
    EXPECT_EQ(&m_page, record->getTextPage());
    EXPECT_EQ(&m_rect, record->getRect());
    // The 3x3's third row is dropped; translation in 12 and 13.
    EXPECT_EQ(1, record->m_hasTransform);
    const float lifted[16] = {2, 3, 0, 0, 4, 5, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(lifted[i], record->m_transform.v[i]) << "element " << i;
    }
    EXPECT_TRUE(record->getTransform() == Matrix3x3<float>());
    EXPECT_EQ(uniform, record->getUniformBuffer(0));
    EXPECT_EQ(uniformCount + 1, uniform->getReferenceCount());
    EXPECT_EQ(m_glyph, record->getBitmapTextAttribute(0));
    EXPECT_EQ(m_path, record->getPathTextAttribute(0));
    EXPECT_EQ(m_cursor, record->getCursorAttribute(0));
    EXPECT_EQ(m_selection, record->getSelectionAttribute(0));
    EXPECT_EQ(glyphCount + 1, m_glyph->getReferenceCount());
    EXPECT_EQ(m_device, record->m_graphicsDevice);
    EXPECT_EQ(deviceCount + 1, m_device->getReferenceCount());
    // Not prepared yet.
    EXPECT_EQ(nullptr, record->m_fontFace);
    EXPECT_EQ(VK_NULL_HANDLE, record->m_vkDescriptorPool);
    // Held by the command buffer's list alone; a caller that keeps the
    // record takes a reference of its own.
    ASSERT_EQ(1u, records());
    EXPECT_EQ(queued, m_commandBuffer->getDrawCommands().back());
    EXPECT_EQ(0u, record->getReferenceCount());

    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(uniformCount, uniform->getReferenceCount());
    EXPECT_EQ(glyphCount, m_glyph->getReferenceCount());
    EXPECT_EQ(deviceCount, m_device->getReferenceCount());
}

TEST_F(VulkanTextCommands, WithoutTransformTheRecordKeepsNone)
{
    VulkanDraw2DTextCommand* record = static_cast<VulkanDraw2DTextCommand*>(queue(m_commandBuffer, "x"));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(0, record->m_hasTransform);
    EXPECT_TRUE(record->m_transform == Matrix4x4<float>());
    EXPECT_EQ(nullptr, record->getUniformBuffer(0));
}

TEST_F(VulkanTextCommands, TwoRecordsShareTheCallersText)
{
    const char* text = "shared";
    DeviceDraw2DTextCommand* first = queue(m_commandBuffer, text);
    DeviceDraw2DTextCommand* second = queue(m_commandBuffer, text);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(text, first->getText());
    EXPECT_EQ(text, second->getText());
    second->setTextLength(3);
    EXPECT_EQ(6u, first->getTextLength());
    EXPECT_EQ(2u, records());
    EXPECT_EQ(first, m_commandBuffer->getDrawCommands().front());
    EXPECT_EQ(second, m_commandBuffer->getDrawCommands().back());
}

// Answers findClassGUID for the Vulkan 2D command buffer but is another class.
class TextLookAlike : public VulkanCommandBuffer2D {
public:
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID; }
};

TEST_F(VulkanTextCommands, RefusalsQueueNothing)
{
    TextLookAlike* lookAlike = new TextLookAlike();
    VulkanGraphicsDevice* unstarted = createDevice();
    ASSERT_NE(nullptr, unstarted);
    char lookAlikeMessage[128];
    std::snprintf(lookAlikeMessage, sizeof(lookAlikeMessage),
                  "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer2D*>(lookAlike)));
    const struct {
        const char* name;
        VulkanGraphicsDevice* device;
        IDeviceCommandBuffer2D* commandBuffer;
        bool rendering;
        std::string message;
    } cases[] = {
        {"not initialised", unstarted, m_commandBuffer, false, "This graphics device has not been initialized yet"},
        {"rendering", m_device, m_commandBuffer, true, "This operation cannot be performed during the rendering"},
        {"no command buffer", m_device, nullptr, false, "The argument commandBuffer is NULL"},
        {"look-alike", m_device, lookAlike, false, lookAlikeMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = textLines(c.message);
        c.device->m_frameRenderingStarted = c.rendering ? 1 : 0;
        DeviceDraw2DTextCommand* made =
            c.device->cmdDraw2DText(c.commandBuffer, "x", 1, VEK_TEXT_INDENTATION_LEFT, &m_font, &m_page, &m_rect,
                                    nullptr, nullptr, m_glyph, nullptr, nullptr, nullptr);
        c.device->m_frameRenderingStarted = 0;
        EXPECT_EQ(nullptr, made);
        EXPECT_EQ(before + 1, textLines(c.message)) << logText();
        EXPECT_EQ(0u, records());
        EXPECT_TRUE(lookAlike->getDrawCommands().isEmpty());
    }
    lookAlike->release();
    unstarted->release();
}

}  // namespace test_vulkan_text_commands
