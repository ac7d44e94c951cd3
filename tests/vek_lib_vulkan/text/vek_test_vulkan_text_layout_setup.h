// What the text layout tests share: a started device with a Vulkan 2D
// command buffer, a font face of this device filled with hand-made glyphs
// (known sizes, bearings and advances; a stand-in texture where a glyph
// needs a quad) and a text record prepared by hand: its font face, its
// attributes, a stand-in descriptor set per textured code, a cursor and a
// selection set. Nothing here depends on a font's real metrics.
#ifndef VEK_TEST_VULKAN_TEXT_LAYOUT_SETUP_H
#define VEK_TEST_VULKAN_TEXT_LAYOUT_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"

namespace vek_test {

// One hand-made glyph: bitmap size, bearing, x advance, and whether it has
// pixels (a texture) and a descriptor set in the prepared record.
struct TextLayoutGlyph {
    uint32_t code;
    float width;
    float height;
    float bearingX;
    float bearingY;
    float advance;
    bool textured;
    bool hasSet;
};

// The glyphs of every text layout test. Codes without an entry have no glyph.
inline const std::vector<TextLayoutGlyph>& textLayoutGlyphs()
{
    static const std::vector<TextLayoutGlyph> s_glyphs = {
        {'A', 8, 10, 1, 9, 7, true, true},
        {'B', 6, 10, 0, 9, 6, true, true},
        {'C', 7, 10, 1, 9, 8, true, false},  // pixels but no set: advances, no quad
        {'\r', 4, 12, 0, 9, 5, true, true}, // a font's glyph for a carriage return, which is never used
        {' ', 0, 0, 0, 0, 4, false, false},  // no pixels
        {'*', 5, 5, 1, 8, 6, true, true},
        {'W', 12, 10, 0, 9, 10, true, true},
        {'a', 6, 7, 1, 6, 5, true, true},
        {'b', 6, 11, 1, 10, 6, true, true},
        {'c', 5, 7, 0, 6, 4, true, true},
        {0xE9, 6, 11, 1, 10, 5, true, true},    // e with acute accent
        {0x20AC, 9, 10, 0, 9, 9, true, true},   // euro sign
        {0xFFFD, 9, 13, 0, 11, 11, true, true}, // replacement character
    };
    return s_glyphs;
}

class VulkanTextLayoutTest : public VulkanDeviceTest {
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        vek::IDeviceCommandBuffer2D* made = m_device->beginCommandBuffer2D(nullptr, vek::Draw2DEnvironment());
        ASSERT_NE(nullptr, made);
        m_commandBuffer =
            const_cast<vek::VulkanCommandBuffer2D*>(vek::vek_classObjectOf<vek::VulkanCommandBuffer2D>(made));
        ASSERT_NE(nullptr, m_commandBuffer);
        m_fontFace = makeFontFace(dynamic_cast<vek::IGraphicsDevice*>(m_device->outermostDevice()));
        m_cursorAttribute = vek_createObject<vek::IDrawingAttribute>();
        m_selectionAttribute = vek_createObject<vek::IDrawingAttribute>();
        ASSERT_NE(nullptr, m_cursorAttribute);
        ASSERT_NE(nullptr, m_selectionAttribute);
        m_command = makePreparedCommand();
    }

    void TearDown() override
    {
        for (vek::VulkanDraw2DTextCommand* command : m_commands) {
            command->release();
        }
        m_commands.clear();
        for (vek::VulkanFontFace* fontFace : m_fontFaces) {
            // The glyphs are the test's: the font face must not delete them.
            for (vek::VulkanGlyph*& glyph : fontFace->m_glyphTable) {
                glyph = nullptr;
            }
            fontFace->m_glyphs.clear();
            fontFace->release();
        }
        m_fontFaces.clear();
        for (vek::VulkanGraphicsDevice* device : m_otherDevices) {
            device->release();
        }
        m_otherDevices.clear();
        for (vek::IObject* object : std::vector<vek::IObject*>{m_commandBuffer, m_cursorAttribute,
                                                               m_selectionAttribute}) {
            if (object != nullptr) {
                object->release();
            }
        }
        VulkanDeviceTest::TearDown();
    }

    // A font face of p_device (none when null) holding the hand-made glyphs.
    vek::VulkanFontFace* makeFontFace(vek::IGraphicsDevice* p_device)
    {
        vek::VulkanFontFace* fontFace = new vek::VulkanFontFace();
        m_fontFaces.push_back(fontFace);
        if (p_device != nullptr) {
            fontFace->setGraphicsDevice(p_device);
        }
        for (const TextLayoutGlyph& made : textLayoutGlyphs()) {
            m_glyphs.emplace_back(new vek::VulkanGlyph());
            vek::VulkanGlyph* glyph = m_glyphs.back().get();
            glyph->m_width = made.width;
            glyph->m_height = made.height;
            glyph->m_bearing = vek::Vector2<float>(made.bearingX, made.bearingY);
            glyph->m_advance = vek::Vector2<float>(made.advance, 0.0f);
            // Never read through: only whether a glyph has pixels matters here.
            glyph->m_texture = made.textured ? reinterpret_cast<vek::VulkanImageTexture2D*>(&m_textureStandIn)
                                             : nullptr;
            if (made.code < 256) {
                fontFace->m_glyphTable[made.code] = glyph;
            } else {
                fontFace->m_glyphs.insert(made.code, glyph);
            }
        }
        return fontFace;
    }

    // Another device, never started (released after the font faces).
    vek::IGraphicsDevice* makeOtherDevice()
    {
        vek::VulkanGraphicsDevice* device = createDevice();
        if (device == nullptr) {
            ADD_FAILURE() << "no second device";
            return nullptr;
        }
        m_otherDevices.push_back(device);
        return dynamic_cast<vek::IGraphicsDevice*>(device->outermostDevice());
    }

    // A record as the text preparation leaves it: the font face, both
    // attributes, one set per code that has one, the cursor and the
    // selection sets.
    vek::VulkanDraw2DTextCommand* makePreparedCommand()
    {
        vek::VulkanDraw2DTextCommand* command = makeCommand();
        command->m_fontFace = m_fontFace;
        m_fontFace->addRef();
        command->setCursorAttribute(m_cursorAttribute);
        command->setSelectionAttribute(m_selectionAttribute);
        uintptr_t set = 0x1000;
        for (const TextLayoutGlyph& made : textLayoutGlyphs()) {
            if (made.hasSet) {
                command->m_descriptorSetsGlyphs.insert(
                    made.code, vek::Pair<VkDescriptorSet_T*, vek::Array<unsigned int>*>(
                                   reinterpret_cast<VkDescriptorSet_T*>(set++), new vek::Array<unsigned int>()));
            }
        }
        command->m_descriptorSetsCursorRect.m_first = reinterpret_cast<VkDescriptorSet_T*>(set++);
        command->m_descriptorSetsSelectionRects.m_first = reinterpret_cast<VkDescriptorSet_T*>(set++);
        command->m_descriptorSetsSelectionRects.m_second = new vek::Array<unsigned int>();
        return command;
    }

    // A record that was never prepared (no font face, no sets).
    vek::VulkanDraw2DTextCommand* makeCommand()
    {
        // Count 0: the one release of TearDown deletes it.
        vek::VulkanDraw2DTextCommand* command = new vek::VulkanDraw2DTextCommand();
        m_commands.push_back(command);
        return command;
    }

    // The quads of a record as {x, y, width, height}.
    static std::vector<std::vector<float>> glyphQuads(const vek::VulkanDraw2DTextCommand* p_command)
    {
        std::vector<std::vector<float>> quads;
        for (size_t i = 0; i < p_command->m_glyphRects.getSize(); ++i) {
            const vek::Rect<float>* r = p_command->m_glyphRects.m_data[i];
            quads.push_back({r->x, r->y, r->width, r->height});
        }
        return quads;
    }

    static std::vector<unsigned int> glyphCodes(const vek::VulkanDraw2DTextCommand* p_command)
    {
        std::vector<unsigned int> codes;
        for (size_t i = 0; i < p_command->m_glyphCodes.getSize(); ++i) {
            codes.push_back(p_command->m_glyphCodes.m_data[i]);
        }
        return codes;
    }

    // The quad indices filed under a code's set (empty when it has none).
    static std::vector<unsigned int> quadIndicesOf(const vek::VulkanDraw2DTextCommand* p_command, uint32_t p_code)
    {
        std::vector<unsigned int> indices;
        auto it = p_command->m_descriptorSetsGlyphs.find(p_code);
        if (it != p_command->m_descriptorSetsGlyphs.end()) {
            const vek::Array<unsigned int>& array = *it->m_second.m_second;
            for (size_t i = 0; i < array.getSize(); ++i) {
                indices.push_back(array.m_data[i]);
            }
        }
        return indices;
    }

    size_t countIn(const std::string& p_text) const { return m_x11->countInLog(p_text); }

    vek::VulkanCommandBuffer2D* m_commandBuffer = nullptr;
    vek::VulkanFontFace* m_fontFace = nullptr;
    vek::VulkanDraw2DTextCommand* m_command = nullptr;
    vek::IDrawingAttribute* m_cursorAttribute = nullptr;
    vek::IDrawingAttribute* m_selectionAttribute = nullptr;
    std::vector<vek::VulkanFontFace*> m_fontFaces;
    std::vector<vek::VulkanDraw2DTextCommand*> m_commands;
    std::vector<vek::VulkanGraphicsDevice*> m_otherDevices;
    std::vector<std::unique_ptr<vek::VulkanGlyph>> m_glyphs;
    int m_textureStandIn = 0;
};

// A copy of p_bytes in a heap block of exactly p_size bytes, so that the
// address sanitizer reports any read past the run.
class ExactTextRun {
public:
    ExactTextRun(const char* p_bytes, size_t p_size) : m_data(new char[p_size]), m_size(p_size)
    {
        std::memcpy(m_data.get(), p_bytes, p_size);
    }
    const char* data() const { return m_data.get(); }
    size_t size() const { return m_size; }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_size;
};

}  // namespace vek_test

#endif
