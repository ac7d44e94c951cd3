// The Vulkan font face object: identity, a fresh face, the glyph lookup of
// the table and the map, and the deletion of glyphs by releaseGlyphs and by
// the last release, with and without a device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"

namespace test_vulkan_font_face {

using namespace vek;
using namespace vek_test;

const char* const g_deleteSignature =
    "virtual bool_t vek::VulkanGraphicsDevice::deleteDeviceFontFace(vek::IDeviceFontFace*)";
const char* const g_notInitialized =
    "This graphics device has not been initialized yet. Unable to delete device font face";

class VulkanFontFaceTest : public VulkanDeviceTest {
protected:
    void TearDown() override
    {
        for (VulkanImageTexture2D* texture : m_textures) {
            texture->release();
        }
        m_textures.clear();
        VulkanDeviceTest::TearDown();
    }

    IGraphicsDevice* graphicsDevice(VulkanGraphicsDevice* p_device)
    {
        return dynamic_cast<IGraphicsDevice*>(p_device->outermostDevice());
    }

    // A glyph with a texture of the device (no Vulkan objects) when
    // p_withTexture; the test keeps a reference on the texture to watch the
    // glyph's own.
    VulkanGlyph* glyph(float p_advance, bool p_withTexture)
    {
        VulkanGlyph* made = new VulkanGlyph();
        made->m_advance = Vector2<float>(p_advance, 0.0f);
        if (p_withTexture) {
            made->m_texture = new VulkanImageTexture2D();
            made->m_texture->setGraphicsDevice(m_device->getTopLevelInterface());
            made->m_texture->addRef();
            m_textures.push_back(made->m_texture);
        }
        return made;
    }

    // Glyphs of codes 0x41 and 255 in the table, 256 and 0x41 with the
    // emoji flag in the map, each with a texture.
    void fill(VulkanFontFace* p_face)
    {
        p_face->m_glyphTable[0x41] = glyph(1.0f, true);
        p_face->m_glyphTable[255] = glyph(2.0f, true);
        p_face->m_glyphs.insert(256, glyph(3.0f, true));
        p_face->m_glyphs.insert(0x41 | 0x400000, glyph(4.0f, true));
    }

    // Every texture of the test is held by the test alone.
    void expectTexturesReleased()
    {
        for (VulkanImageTexture2D* texture : m_textures) {
            EXPECT_EQ(0u, texture->getReferenceCount());
        }
    }

    void expectEmpty(VulkanFontFace* p_face)
    {
        for (uint32_t code = 0; code < 256; ++code) {
            EXPECT_EQ(nullptr, p_face->m_glyphTable[code]) << code;
        }
        EXPECT_TRUE(p_face->m_glyphs.isEmpty());
        EXPECT_EQ(nullptr, p_face->m_systemFontFace);
        EXPECT_TRUE(p_face->m_fontDescription == FontDescription());
    }

    std::vector<VulkanImageTexture2D*> m_textures;
};

TEST_F(VulkanFontFaceTest, IdentityAndAFreshFace)
{
    VulkanFontFace* face = new VulkanFontFace();
    EXPECT_EQ(VEK_VULKAN_FONT_FACE_CLASS_GUID, face->getClassGUID());
    EXPECT_EQ(String("VulkanFontFace"), face->getClassName());
    EXPECT_TRUE(face->findClassGUID(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    EXPECT_TRUE(face->findClassGUID(VEK_DEVICE_FONT_FACE_CLASS_GUID));
    EXPECT_FALSE(face->findClassGUID(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID));
    EXPECT_EQ(static_cast<IObject*>(face), face->queryInterface(VEK_VULKAN_FONT_FACE_CLASS_GUID));
    EXPECT_EQ(face, vek_classObjectOf<VulkanFontFace>(static_cast<IDeviceFontFace*>(face)));
    expectEmpty(face);
    EXPECT_EQ(nullptr, face->getGraphicsDevice(0));

    // The font-face operations reach the graphics core's object.
    FontSizeMetrics metrics;
    metrics.m_ascender = 11.0f;
    metrics.m_descender = -3.0f;
    face->setFontSizeMetrics(metrics);
    ASSERT_NE(nullptr, face->getFontSizeMetrics());
    EXPECT_EQ(11.0f, face->getFontSizeMetrics()->m_ascender);
    EXPECT_EQ(-3.0f, face->getMutableFontSizeMetrics()->m_descender);
    face->setUsedForRendering(1);
    EXPECT_TRUE(face->isUsedForRendering());
    face->setGraphicsDevice(graphicsDevice(m_device));
    EXPECT_EQ(graphicsDevice(m_device), face->getGraphicsDevice(0));
    face->release();
}

// Codes up to 255 read the table, larger ones the map by their exact code:
// a flagged code is a glyph of its own. Nothing is ever made by a lookup.
TEST_F(VulkanFontFaceTest, GlyphLookupByCode)
{
    VulkanFontFace* face = new VulkanFontFace();
    fill(face);
    struct Case {
        uint32_t m_code;
        float m_advance;  // 0: no glyph
    };
    const std::vector<Case> cases = {
        {0x41, 1.0f},     {255, 2.0f},           {256, 3.0f},         {0x41 | 0x400000, 4.0f},
        {0, 0.0f},        {0x42, 0.0f},          {257, 0.0f},         {0x41 | 0x200000, 0.0f},
        {0x100 | 0x400000, 0.0f}, {0xFFFFFFFFu, 0.0f},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_code);
        VulkanGlyph* found = face->getGlyph(entry.m_code);
        if (entry.m_advance == 0.0f) {
            EXPECT_EQ(nullptr, found);
        } else {
            ASSERT_NE(nullptr, found);
            EXPECT_EQ(entry.m_advance, found->m_advance.x);
        }
    }
    EXPECT_EQ(2u, face->m_glyphs.getSize());
    face->release();
    expectTexturesReleased();
}

// releaseGlyphs deletes every glyph (each gives its texture back), forgets
// the system font face and resets the description; on an empty face it
// changes nothing else.
TEST_F(VulkanFontFaceTest, ReleaseGlyphsEmptiesTheFace)
{
    int systemFace = 0;
    for (bool withGlyphs : {false, true}) {
        SCOPED_TRACE(withGlyphs);
        VulkanFontFace* face = new VulkanFontFace();
        face->m_fontDescription = FontDescription(String("Liberation Sans"), 1, 1, 1, 0, 30.0f);
        face->m_systemFontFace = &systemFace;
        if (withGlyphs) {
            fill(face);
            face->m_glyphTable[32] = glyph(5.0f, false);
        }
        face->releaseGlyphs();
        expectEmpty(face);
        for (uint32_t code : {0x41u, 255u, 256u, 0x41u | 0x400000u, 32u}) {
            EXPECT_EQ(nullptr, face->getGlyph(code));
        }
        expectTexturesReleased();
        // A second call finds nothing left.
        face->releaseGlyphs();
        expectEmpty(face);
        face->release();
    }
}

// The last release asks the face's device to delete the glyphs; a device
// that refuses (not initialised) leaves them to the face, which deletes them
// itself, as it does without any device.
TEST_F(VulkanFontFaceTest, LastReleaseDeletesTheGlyphs)
{
    VulkanGraphicsDevice* uninitialized = createDevice();
    ASSERT_NE(nullptr, uninitialized);
    struct Case {
        const char* m_name;
        VulkanGraphicsDevice* m_device;
        size_t m_refusals;
    };
    const std::vector<Case> cases = {
        {"initialised device", m_device, 0},
        {"device not initialised", uninitialized, 1},
        {"no device", nullptr, 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        VulkanFontFace* face = new VulkanFontFace();
        if (entry.m_device != nullptr) {
            face->setGraphicsDevice(graphicsDevice(entry.m_device));
        }
        fill(face);
        const size_t before = countModuleLines(logText(), "lib_vulkan", g_deleteSignature, g_notInitialized);
        face->release();
        EXPECT_EQ(before + entry.m_refusals,
                  countModuleLines(logText(), "lib_vulkan", g_deleteSignature, g_notInitialized))
            << logText();
        expectTexturesReleased();
    }
    // The face's reference on the device is gone with it.
    EXPECT_EQ(0u, uninitialized->getReferenceCount());
    uninitialized->release();
}

}  // namespace test_vulkan_font_face
