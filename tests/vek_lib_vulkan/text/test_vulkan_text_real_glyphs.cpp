// Placement, measurement and hit testing with the real glyphs of
// "Liberation Sans" made by the device, checked against FreeType called
// directly on the same font file at the same size.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "vek_lib_vulkan/text/vek_test_vulkan_text_layout_setup.h"

namespace test_vulkan_text_real_glyphs {

using namespace vek;

// Compares the device's text placement, extents and hit testing with numbers taken straight from
// FreeType. SetUp creates the device's font face, has it make the glyphs of kText, and only then
// loads the same characters through FreeType into m_reference. The tests turn those advances into
// pen positions with pens() and derive the expected quads, sizes and indices from them. Both sides
// must use the same font file, size and resolution, so this path has to name the file the device
// picks for the family requested in SetUp.
const char* const kRealGlyphsFontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const float kRealGlyphsPoints = 14.0f;

// One glyph as FreeType renders it at 96 dpi, without the device's padding.
struct RealGlyphReference {
    // The bearings are whole pixels of the rendered bitmap; width, height and advance come from
    // FreeType's 26.6 fixed point, where 64 units make one pixel.
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

// Returns one entry per character, in order. A library or file that cannot be opened records a
// failure and gives an empty list, which the size check in SetUp turns into a stop. Failures are
// recorded without ASSERT macros because those need a function that returns void.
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
        // 14 points become 14 * 64 = 896 units; at 96 dpi that is 14 * 96 / 72, about 18.67 pixels
        // per em.
        const FT_F26Dot6 size = FT_F26Dot6(kRealGlyphsPoints * 64.0f);
        EXPECT_EQ(0, FT_Set_Char_Size(face, size, size, 96, 96));
        for (char character : p_text) {
            EXPECT_EQ(0, FT_Load_Char(face, FT_ULong(character), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT));
            // The face has one glyph slot that the next load overwrites, so the numbers are copied
            // out before the loop goes on.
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

class VulkanTextRealGlyphsTest : public vek_test::VulkanTextLayoutTest {
protected:
    void SetUp() override
    {
        VulkanTextLayoutTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        IDeviceFontFace* made =
            m_device->createDeviceFontFace(FontDescription(String("Liberation Sans"), 0, 0, 0, 0, kRealGlyphsPoints));
        ASSERT_NE(nullptr, made) << logText();
        m_realFace = const_cast<VulkanFontFace*>(vek_classObjectOf<VulkanFontFace>(made));
        ASSERT_NE(nullptr, m_realFace);
        HashMap<unsigned int, unsigned int> used;
        for (char character : std::string(kText)) {
            used.insert(static_cast<unsigned int>(character), static_cast<unsigned int>(character));
        }
        ASSERT_EQ(1, m_device->updateDeviceFontFaceUsedGlyphs(m_realFace, used)) << logText();
        m_reference = realGlyphsFromFreeType(kText);
        // The tests index m_reference and kText side by side, and one reads the fifth entry, so a
        // short list must stop them here.
        ASSERT_EQ(std::strlen(kText), m_reference.size());
    }

    void TearDown() override
    {
        // Null when SetUp ended early. This face is not in the fixture's m_fontFaces list, so it
        // is released here, before the base class tears down.
        if (m_realFace != nullptr) {
            m_realFace->release();
            m_realFace = nullptr;
        }
        VulkanTextLayoutTest::TearDown();
    }

    // The pen before each character, from the origin 0.
    std::vector<float> pens() const
    {
        // Running sums of the advances: 5, 6 and 4 would give 0, 5 and 11. The end of the run is
        // not included; callers add the last advance themselves.
        std::vector<float> list;
        float pen = 0.0f;
        for (const RealGlyphReference& glyph : m_reference) {
            list.push_back(pen);
            pen += glyph.advance;
        }
        return list;
    }

    // ASCII only, so a character's position is also its byte offset, which the expected stop and
    // hit indices rely on.
    static constexpr const char* kText = "Quorvantis";
    VulkanFontFace* m_realFace = nullptr;
    std::vector<RealGlyphReference> m_reference;
};

TEST_F(VulkanTextRealGlyphsTest, QuadsSitWhereFreeTypePlacesTheBitmaps)
{
    VulkanDraw2DTextCommand* command = makeCommand();
    command->m_fontFace = m_realFace;
    // The record holds its own reference beside the one TearDown releases.
    m_realFace->addRef();
    // Made-up, distinct handles. A character needs a set in the record to get a quad, and the
    // check below keeps a repeated character to a single set.
    uintptr_t set = 0x2000;
    for (char character : std::string(kText)) {
        if (!command->m_descriptorSetsGlyphs.contains(static_cast<unsigned int>(character))) {
            command->m_descriptorSetsGlyphs.insert(
                static_cast<unsigned int>(character),
                Pair<VkDescriptorSet_T*, Array<unsigned int>*>(reinterpret_cast<VkDescriptorSet_T*>(set++),
                                                               new Array<unsigned int>()));
        }
    }
    const Vector2<float> origin(20.0f, 40.0f);
    m_device->cmdDraw2DTextBitmapRendering(m_commandBuffer, command, origin, Rect<float>(0, 0, 1000, 100), kText,
                                           std::strlen(kText), nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, 0.0f, 0.0f);
    const std::vector<float> pen = pens();
    ASSERT_EQ(m_reference.size(), command->m_glyphRects.getSize());
    for (size_t i = 0; i < m_reference.size(); ++i) {
        SCOPED_TRACE(kText[i]);
        // With origin (20, 40), pen 0, left 1, top 13 and an 11 x 13 bitmap, the quad is at x = 20
        // + 1 - 1 = 20 and y = 40 - 13 - 1 = 26, sized 13 x 15.
        const RealGlyphReference& glyph = m_reference[i];
        // One pixel of padding on every side of FreeType's bitmap.
        const std::vector<float> expected = {origin.x + pen[i] + glyph.left - 1.0f, origin.y - glyph.top - 1.0f,
                                             glyph.width + 2.0f, glyph.height + 2.0f};
        const Rect<float>* quad = command->m_glyphRects.m_data[i];
        EXPECT_EQ(expected, (std::vector<float>{quad->x, quad->y, quad->width, quad->height}));
        EXPECT_EQ(static_cast<unsigned int>(kText[i]), command->m_glyphCodes.m_data[i]);
    }
}

TEST_F(VulkanTextRealGlyphsTest, ExtentsAndBreakFollowFreeTypeMetrics)
{
    const std::vector<float> pen = pens();
    float right = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
    float left = 0.0f;
    std::vector<float> rightAfter;
    for (size_t i = 0; i < m_reference.size(); ++i) {
        // The two padding columns count in the width but the bearing does not: pen 15 and width 10
        // give 27.
        right = std::max(right, pen[i] + m_reference[i].width + 2.0f);
        top = std::max(top, m_reference[i].top + 1.0f);
        height = std::max(height, m_reference[i].height + 2.0f);
        // Starts from 0, so a glyph whose padded bearing is negative leaves it unchanged.
        left = std::max(left, m_reference[i].left - 1.0f);
        rightAfter.push_back(right);
    }
    TextExtents extents;
    const size_t length = std::strlen(kText);
    EXPECT_EQ(kText + length,
              m_device->calculateTextExtentsBitmapRendering(m_realFace, kText, length, nullptr, 0.0f, extents));
    EXPECT_EQ((std::vector<float>{left, -top, right, height, pen.back() + m_reference.back().advance, 0.0f}),
              (std::vector<float>{extents.m_x, extents.m_y, extents.m_width, extents.m_height, extents.m_advanceX,
                                  extents.m_advanceY}));

    // A maximum that the first four characters fit: the fifth is the first
    // that does not.
    ASSERT_GT(rightAfter[4], rightAfter[3]);
    TextExtents broken;
    // The maximum equals the edge of the fourth character, which therefore fits. The fifth breaks
    // the run: its pen is the advance reached, yet its edge still sets the width.
    EXPECT_EQ(kText + 4, m_device->calculateTextExtentsBitmapRendering(m_realFace, kText, length, nullptr,
                                                                       rightAfter[3], broken));
    EXPECT_FLOAT_EQ(pen[4], broken.m_advanceX);
    EXPECT_FLOAT_EQ(rightAfter[4], broken.m_width);
}

TEST_F(VulkanTextRealGlyphsTest, PointsInEachHalfOfEachCharacter)
{
    const std::vector<float> pen = pens();
    const Vector2<float> origin(10.0f, 30.0f);
    for (size_t i = 0; i < m_reference.size(); ++i) {
        SCOPED_TRACE(kText[i]);
        const float advance = m_reference[i].advance;
        ASSERT_GE(advance, 4.0f);  // the points below stay clear of the box edges
        // Reset for each character, so the first call has to write the index; the second must then
        // move it on by one.
        uint32_t index = 777;
        // A quarter of the advance lies in the left half and 0.8 in the right: for an advance of 8
        // the points are 2 and 6.4, either side of 4. The y of 40 is the middle of the line from
        // 30 to 50.
        EXPECT_EQ(1, m_device->pointInTextToRender(m_realFace, origin, kText, std::strlen(kText), nullptr,
                                                   Vector2<float>(origin.x + pen[i] + advance * 0.25f, 40.0f),
                                                   20.0f, index));
        EXPECT_EQ(i, index);
        EXPECT_EQ(1, m_device->pointInTextToRender(m_realFace, origin, kText, std::strlen(kText), nullptr,
                                                   Vector2<float>(origin.x + pen[i] + advance * 0.8f, 40.0f), 20.0f,
                                                   index));
        EXPECT_EQ(i + 1, index);
    }
}

}  // namespace test_vulkan_text_real_glyphs
