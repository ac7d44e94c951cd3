// Measuring a run with a font face of hand-made glyphs: the six extents,
// where a maximum width breaks the run, carriage returns, replacement
// characters, zero bytes, runs cut inside a UTF-8 sequence; the refusals;
// and the path-rendering measurement this device does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_lib_vulkan/text/vek_test_vulkan_text_layout_setup.h"

namespace test_vulkan_text_extents {

using namespace vek;

// Measures runs of glyphs whose sizes are known in advance, so that every expected number can be
// worked out by hand. A test passes a run to the device, then compares the returned stop pointer
// and the six extents. This helper flattens the extents into a vector, and its order must match
// the one in the case tables: x, y, width, height, advanceX, advanceY. The sentinel below holds
// values that no measurement here expects, so a field left unwritten, or written by a refused
// call, shows up.
std::vector<float> extentsValues(const TextExtents& p_extents)
{
    return {p_extents.m_x,      p_extents.m_y,        p_extents.m_width,
            p_extents.m_height, p_extents.m_advanceX, p_extents.m_advanceY};
}

// Values a measurement must overwrite or, when refused, keep.
TextExtents extentsSentinel()
{
    TextExtents extents;
    extents.m_x = 91.0f;
    extents.m_y = 92.0f;
    extents.m_width = 93.0f;
    extents.m_height = 94.0f;
    extents.m_advanceX = 95.0f;
    extents.m_advanceY = 96.0f;
    return extents;
}

class VulkanTextExtentsTest : public vek_test::VulkanTextLayoutTest {};

TEST_F(VulkanTextExtentsTest, MeasuresAndBreaksRuns)
{
    // a: 6 x 7, bearing (1, 6), advance 5; b: 6 x 11, (1, 10), 6;
    // c: 5 x 7, (0, 6), 4; *: 5 x 5, (1, 8), 6; the replacement character:
    // 9 x 13, (0, 11), 11; Q has no glyph.
    struct Case {
        const char* name;
        // A std::string because one run holds a zero byte that the length must count: 4 bytes are
        // passed and the measurement stops at offset 2.
        std::string text;
        const char* replacement;
        float maxWidth;
        // Counted in bytes, not characters: in h, e acute, l, l, o the second l is the fourth
        // character but sits at offset 4, since the accented letter takes two bytes.
        size_t stop;  // offset of the result
        // The width is the largest pen plus glyph width, without the bearing; x and -y are the
        // largest bearings. For abc the pens are 0, 5 and 11, the right edges 6, 11 and 16, and
        // the advance ends at 11 + 4 = 15.
        std::vector<float> extents;  // x, y, width, height, advanceX, advanceY
    };
    // A run breaks where a right edge exceeds the maximum; an equal edge still fits. The breaking
    // character counts in the size but not in the advance: with 13, c reaches 16, so the width is
    // 16 while the advance stays 5 + 6 = 11. With * for every character the edges are 5, 11, 17
    // and 23, so 20 breaks at the fourth.
    const std::vector<Case> cases = {
        {"whole run without a maximum", "abc", nullptr, 0.0f, 3, {1, -10, 16, 11, 15, 0}},
        {"negative maximum is none", "abc", nullptr, -5.0f, 3, {1, -10, 16, 11, 15, 0}},
        {"maximum that ab fits and abc does not", "abc", nullptr, 13.0f, 2, {1, -10, 16, 11, 11, 0}},
        {"maximum exactly the width of abc", "abc", nullptr, 16.0f, 3, {1, -10, 16, 11, 15, 0}},
        {"first character too wide", "abc", nullptr, 4.0f, 0, {1, -6, 6, 7, 0, 0}},
        {"carriage return skipped", "a\rb", nullptr, 0.0f, 3, {1, -10, 11, 11, 11, 0}},
        {"character without a glyph skipped", "aQb", nullptr, 0.0f, 3, {1, -10, 11, 11, 11, 0}},
        {"zero byte stops the measurement", std::string("ab\0c", 4), nullptr, 0.0f, 2, {1, -10, 11, 11, 11, 0}},
        {"replacement over a two-byte character", "h\xC3\xA9llo", "*", 0.0f, 6, {1, -8, 29, 5, 30, 0}},
        {"replacement breaks by its own glyph", "h\xC3\xA9llo", "*", 20.0f, 4, {1, -8, 23, 5, 18, 0}},
        {"only carriage returns", "\r\r", nullptr, 0.0f, 2, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextExtents extents = extentsSentinel();
        const char* stop = m_device->calculateTextExtentsBitmapRendering(m_fontFace, c.text.data(), c.text.size(),
                                                                         c.replacement, c.maxWidth, extents);
        EXPECT_EQ(c.text.data() + c.stop, stop);
        EXPECT_EQ(c.extents, extentsValues(extents));
    }
}

TEST_F(VulkanTextExtentsTest, RunCutInsideASequenceReadsNothingPastIt)
{
    // The run is copied into a block of its exact size so that a read past
    // it shows; the cut character measures as the replacement character.
    struct Case {
        const char* name;
        const char* bytes;
        size_t cut;
        // The replacement glyph after a gives width 5 + 9 = 14 and advance 5 + 11 = 16. The uncut
        // e acute has its own glyph, hence 5 + 6 = 11 and 5 + 5 = 10.
        std::vector<float> extents;
    };
    const std::vector<Case> cases = {
        {"two-byte sequence cut after its lead", "a\xC3\xA9", 2, {1, -11, 14, 13, 16, 0}},
        {"three-byte sequence cut after its lead", "a\xE2\x82\xAC", 2, {1, -11, 14, 13, 16, 0}},
        {"three-byte sequence cut after two bytes", "a\xE2\x82\xAC", 3, {1, -11, 14, 13, 16, 0}},
        {"uncut two-byte sequence", "a\xC3\xA9", 3, {1, -10, 11, 11, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vek_test::ExactTextRun text(c.bytes, c.cut);
        TextExtents extents;
        const char* stop =
            m_device->calculateTextExtentsBitmapRendering(m_fontFace, text.data(), text.size(), nullptr, 0.0f, extents);
        // The cut bytes are consumed together as one character: two bytes left of three still add
        // a single advance of 11.
        EXPECT_EQ(text.data() + text.size(), stop);
        EXPECT_EQ(c.extents, extentsValues(extents));
    }
}

TEST_F(VulkanTextExtentsTest, EmptyRunGivesZeroExtents)
{
    const char* text = "abc";
    TextExtents extents = extentsSentinel();
    // An empty run is a valid measurement, not a refusal: the start comes back in both cases, but
    // here the extents are overwritten with zeros.
    EXPECT_EQ(text, m_device->calculateTextExtentsBitmapRendering(m_fontFace, text, 0, nullptr, 0.0f, extents));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 0, 0}), extentsValues(extents));
}

TEST_F(VulkanTextExtentsTest, RefusalsKeepTheExtents)
{
    VulkanFontFace* unowned = makeFontFace(nullptr);
    VulkanFontFace* foreign = makeFontFace(makeOtherDevice());
    struct Case {
        const char* name;
        IDeviceFontFace* fontFace;
        std::string message;
    };
    // The log folds a line repeated at once: equal messages are kept apart.
    const std::vector<Case> cases = {
        {"font face of no device", unowned,
         "Device font face has been created by a different graphics device. Unable to calculate text extents"},
        {"no font face", nullptr, "The argument fontFace is NULL. Unable to calculate text extents"},
        {"font face of another device", foreign,
         "Device font face has been created by a different graphics device. Unable to calculate text extents"},
    };
    const char* text = "abc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases share one message, so the growth of the count is checked, not its mere
        // presence in the log.
        const size_t before = countIn(c.message);
        TextExtents extents = extentsSentinel();
        EXPECT_EQ(text, m_device->calculateTextExtentsBitmapRendering(c.fontFace, text, 3, nullptr, 0.0f, extents));
        EXPECT_EQ(extentsValues(extentsSentinel()), extentsValues(extents));
        EXPECT_EQ(before + 1, countIn(c.message)) << logText();
    }
}

TEST_F(VulkanTextExtentsTest, PathRenderingMeasuresNothing)
{
    struct Case {
        const char* name;
        IDeviceFontFace* fontFace;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"with a font face", m_fontFace, "Path rendering is not supported"},
        {"without a font face", nullptr, "The argument fontFace is NULL. Unable to calculate text extents"},
    };
    const char* text = "abc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = countIn(c.message);
        // The log must also name the call itself once more, whichever of the two messages follows
        // from the font face.
        const size_t calls = countIn("VulkanGraphicsDevice::calculateTextExtentsPathRendering(");
        TextExtents extents = extentsSentinel();
        EXPECT_EQ(text, m_device->calculateTextExtentsPathRendering(c.fontFace, text, 3, nullptr, 0.0f, extents));
        EXPECT_EQ(extentsValues(extentsSentinel()), extentsValues(extents));
        EXPECT_EQ(before + 1, countIn(c.message)) << logText();
        EXPECT_EQ(calls + 1, countIn("VulkanGraphicsDevice::calculateTextExtentsPathRendering("));
    }
}

}  // namespace test_vulkan_text_extents
