// Placement, measurement and hit testing with the real glyphs of
// "Liberation Sans" made by a graphics device, the same tests on every
// device, checked against FreeType called directly on the same font file at
// the same size: one line laid out by the device from a pen, the extents
// the device and the graphics context measure, and the caret positions of
// points in each half of each character.
#ifndef VEK_TEST_TEXT_REAL_GLYPHS_H
#define VEK_TEST_TEXT_REAL_GLYPHS_H

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test_text_real_glyphs {

using namespace vek;

const char* const kRealGlyphsFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const float kRealGlyphsPoints = 14.0f;

// One glyph as FreeType renders it at 96 dpi, without the device's border.
struct RealGlyphReference {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

std::vector<RealGlyphReference> realGlyphsFromFreeType(const std::string& p_text)
{
    std::vector<RealGlyphReference> glyphs;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        ADD_FAILURE() << "FT_Init_FreeType";
        return glyphs;
    }
    if (FT_New_Face(library, kRealGlyphsFontFile, 0, &face) == 0) {
        const FT_F26Dot6 size = FT_F26Dot6(kRealGlyphsPoints * 64.0f);
        EXPECT_EQ(0, FT_Set_Char_Size(face, size, size, 96, 96));
        for (char character : p_text) {
            EXPECT_EQ(0, FT_Load_Char(face, FT_ULong(character), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT));
            RealGlyphReference glyph;
            glyph.left = float(face->glyph->bitmap_left);
            glyph.top = float(face->glyph->bitmap_top);
            glyph.width = float(face->glyph->metrics.width) / 64.0f;
            glyph.height = float(face->glyph->metrics.height) / 64.0f;
            glyph.advance = float(face->glyph->advance.x) / 64.0f;
            glyphs.push_back(glyph);
        }
        FT_Done_Face(face);
    } else {
        ADD_FAILURE() << "cannot open " << kRealGlyphsFontFile;
    }
    FT_Done_FreeType(library);
    return glyphs;
}

class DeviceTextRealGlyphsTest : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_face = keep(m_device->createDeviceFontFace(font()));
        ASSERT_NE(nullptr, m_face) << pixelsLogText();
        HashMap<unsigned int, unsigned int> used;
        for (char character : std::string(kText)) {
            used.insert(static_cast<unsigned int>(character), static_cast<unsigned int>(character));
        }
        ASSERT_EQ(1, m_device->updateDeviceFontFaceUsedGlyphs(m_face, used)) << pixelsLogText();
        ASSERT_TRUE(emptyFrame());
        m_used = used;
        m_reference = realGlyphsFromFreeType(kText);
        ASSERT_EQ(std::strlen(kText), m_reference.size());
    }

    // One empty frame: the uploads of new glyphs run (a device released with
    // uploads pending is kept alive by them), and the samplers the device
    // draws with may come with the rendering surface.
    ::testing::AssertionResult emptyFrame()
    {
        if (!m_context->prepareForRendering() ||
            !m_context->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) {
            return ::testing::AssertionFailure() << "the frame was refused\n" << pixelsLogText();
        }
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    static FontDescription font() { return FontDescription(String("Liberation Sans"), 0, 0, 0, 0, kRealGlyphsPoints); }

    // The pen before each character, from the origin 0.
    std::vector<float> pens() const
    {
        std::vector<float> list;
        float pen = 0.0f;
        for (const RealGlyphReference& glyph : m_reference) {
            list.push_back(pen);
            pen += glyph.advance;
        }
        return list;
    }

    static constexpr const char* kText = "Quorvantis";
    IDeviceFontFace* m_face = nullptr;
    HashMap<unsigned int, unsigned int> m_used;
    std::vector<RealGlyphReference> m_reference;
};

TEST_P(DeviceTextRealGlyphsTest, QuadsSitWhereFreeTypePlacesTheBitmaps)
{
    IDeviceCommandBuffer2D* commandBuffer = m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment());
    ASSERT_NE(nullptr, commandBuffer) << pixelsLogText();
    const FontDescription description = font();
    const TextPage page;
    const Rect<float> rect(0, 0, 1000, 100);
    DeviceDraw2DTextCommand* record =
        m_device->cmdDraw2DText(commandBuffer, kText, std::strlen(kText), VEK_TEXT_INDENTATION_LEFT, &description,
                                &page, &rect, nullptr, nullptr, colorAttribute(ColorRGBA<float>(1, 1, 1, 1)), nullptr,
                                nullptr, nullptr);
    ASSERT_NE(nullptr, record) << pixelsLogText();
    m_device->cmdDraw2DTextPrepareResources(commandBuffer, record, m_face, m_used);
    const Vector2<float> origin(20.0f, 40.0f);
    m_device->cmdDraw2DTextBitmapRendering(commandBuffer, record, origin, rect, kText, std::strlen(kText), nullptr,
                                           nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, 0.0f, 0.0f);
    const std::vector<Rect<float>> quads = kit().m_textGlyphRects(record);
    const std::vector<uint32_t> codes = kit().m_textGlyphCodes(record);
    const std::vector<float> pen = pens();
    ASSERT_EQ(m_reference.size(), quads.size());
    ASSERT_EQ(m_reference.size(), codes.size());
    for (size_t i = 0; i < m_reference.size(); ++i) {
        SCOPED_TRACE(kText[i]);
        const RealGlyphReference& glyph = m_reference[i];
        // One pixel of border on every side of FreeType's bitmap.
        const std::vector<float> expected = {origin.x + pen[i] + glyph.left - 1.0f, origin.y - glyph.top - 1.0f,
                                             glyph.width + 2.0f, glyph.height + 2.0f};
        EXPECT_EQ(expected, (std::vector<float>{quads[i].x, quads[i].y, quads[i].width, quads[i].height}));
        EXPECT_EQ(static_cast<unsigned int>(kText[i]), codes[i]);
    }
    commandBuffer->release();
}

TEST_P(DeviceTextRealGlyphsTest, ExtentsAndBreakFollowFreeTypeMetrics)
{
    const std::vector<float> pen = pens();
    float right = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
    float left = 0.0f;
    std::vector<float> rightAfter;
    for (size_t i = 0; i < m_reference.size(); ++i) {
        right = std::max(right, pen[i] + m_reference[i].width + 2.0f);
        top = std::max(top, m_reference[i].top + 1.0f);
        height = std::max(height, m_reference[i].height + 2.0f);
        left = std::max(left, m_reference[i].left - 1.0f);
        rightAfter.push_back(right);
    }
    const float advance = pen.back() + m_reference.back().advance;
    TextExtents extents;
    const size_t length = std::strlen(kText);
    EXPECT_EQ(kText + length,
              m_device->calculateTextExtentsBitmapRendering(m_face, kText, length, nullptr, 0.0f, extents));
    EXPECT_EQ((std::vector<float>{left, -top, right, height, advance, 0.0f}),
              (std::vector<float>{extents.m_x, extents.m_y, extents.m_width, extents.m_height, extents.m_advanceX,
                                  extents.m_advanceY}));

    // A maximum that the first four characters fit: the fifth is the first
    // that does not.
    ASSERT_GT(rightAfter[4], rightAfter[3]);
    TextExtents broken;
    EXPECT_EQ(kText + 4,
              m_device->calculateTextExtentsBitmapRendering(m_face, kText, length, nullptr, rightAfter[3], broken));
    EXPECT_FLOAT_EQ(pen[4], broken.m_advanceX);
    EXPECT_FLOAT_EQ(rightAfter[4], broken.m_width);

    // The graphics context measures through the device (the height is its
    // line height).
    Rect<float> measured;
    Vector2<float> measuredAdvance;
    ASSERT_TRUE(m_context->calculateTextExtents(String(kText), font(), measured, measuredAdvance)) << pixelsLogText();
    EXPECT_TRUE(emptyFrame());
    EXPECT_EQ((std::vector<float>{left, -top, right, advance, 0.0f}),
              (std::vector<float>{measured.x, measured.y, measured.width, measuredAdvance.x, measuredAdvance.y}));
}

TEST_P(DeviceTextRealGlyphsTest, PointsInEachHalfOfEachCharacter)
{
    const std::vector<float> pen = pens();
    const Vector2<float> origin(10.0f, 30.0f);
    for (size_t i = 0; i < m_reference.size(); ++i) {
        SCOPED_TRACE(kText[i]);
        const float advance = m_reference[i].advance;
        ASSERT_GE(advance, 4.0f);  // the points below stay clear of the cell edges
        uint32_t index = 777;
        EXPECT_EQ(1, m_device->pointInTextToRender(m_face, origin, kText, std::strlen(kText), nullptr,
                                                   Vector2<float>(origin.x + pen[i] + advance * 0.25f, 40.0f),
                                                   20.0f, index));
        EXPECT_EQ(i, index);
        EXPECT_EQ(1, m_device->pointInTextToRender(m_face, origin, kText, std::strlen(kText), nullptr,
                                                   Vector2<float>(origin.x + pen[i] + advance * 0.8f, 40.0f), 20.0f,
                                                   index));
        EXPECT_EQ(i + 1, index);
    }
}

}  // namespace vek_test_text_real_glyphs

#endif
