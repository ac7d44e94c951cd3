// Finding the insertion index under a point in one line of text: each
// glyph's left half gives the index before it, its right half the index
// after it; carriage returns, glyph-less characters, zero bytes, mask
// characters, runs cut inside a UTF-8 sequence and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_lib_vulkan/text/vek_test_vulkan_text_layout_setup.h"

namespace test_vulkan_text_hit_test {

using namespace vek;

const uint32_t kUntouched = 777;

class VulkanTextHitTestTest : public vek_test::VulkanTextLayoutTest {
protected:
    // The index found, or kUntouched when none is.
    uint32_t hit(const std::string& p_text, float p_x, float p_y = 10.0f, const char* p_mask = nullptr)
    {
        return hitIn(p_text.data(), p_text.size(), p_x, p_y, p_mask);
    }

    uint32_t hitIn(const char* p_text, size_t p_length, float p_x, float p_y = 10.0f, const char* p_mask = nullptr)
    {
        uint32_t index = kUntouched;
        const bool_t found = m_device->pointInTextToRender(m_fontFace, Vector2<float>(10.0f, 5.0f), p_text, p_length,
                                                           p_mask, Vector2<float>(p_x, p_y), 12.0f, index);
        EXPECT_EQ(found, index != kUntouched);
        return index;
    }
};

TEST_F(VulkanTextHitTestTest, HalvesOfEachGlyph)
{
    // Origin (10, 5), line height 12. A advances 7: halves [10, 14] and
    // [14, 18]; then B advances 6 from 17: [17, 20] and [20, 23]; then A
    // from 23: [23, 27] and [27, 31].
    struct Case {
        float x;
        float y;
        uint32_t index;
    };
    const std::vector<Case> cases = {
        {9.9f, 10, kUntouched},  // left of the first glyph
        {10, 10, 0},
        {13.9f, 10, 0},
        {14, 10, 0},  // both halves: the left one first
        {14.1f, 10, 1},
        {17, 10, 1},  // A's right half comes before B's left half
        {18.5f, 10, 1},
        {20, 10, 1},  // B's left half first
        {20.5f, 10, 2},
        {23, 10, 2},
        {29, 10, 3},
        {31, 10, 3},
        {31.5f, 10, kUntouched},  // beyond the last glyph
        {12, 5, 0},               // the line's top edge
        {12, 17, 0},              // its bottom edge
        {12, 4.9f, kUntouched},
        {12, 17.1f, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(c.index, hit("ABA", c.x, c.y));
    }
}

TEST_F(VulkanTextHitTestTest, CharactersThatTakeNoRoom)
{
    // A carriage return, a character without a glyph (Q) and a character
    // after a zero byte take no room; indices are byte offsets.
    struct Case {
        const char* name;
        std::string text;
        float x;
        uint32_t index;
    };
    const std::vector<Case> cases = {
        {"after a carriage return", "A\rB", 18.5f, 2},
        {"right half before a carriage return", "A\rB", 16, 1},
        {"right half of the character after it", "A\rB", 21, 3},
        {"after a character without a glyph", "AQB", 21, 3},
        // e acute advances 5: halves [10, 13] and [13, 16]; A's [15, 19] and [19, 23]
        {"after a two-byte character", "\xC3\xA9" "A", 17, 2},
        {"right half of a two-byte character", "\xC3\xA9" "A", 14, 2},
        {"left half of a two-byte character", "\xC3\xA9" "A", 13, 0},
        {"right half of the character after a two-byte one", "\xC3\xA9" "A", 20, 3},
        {"past a zero byte", std::string("A\0B", 3), 18.5f, kUntouched},
        {"before a zero byte", std::string("A\0B", 3), 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.index, hit(c.text, c.x));
    }
}

TEST_F(VulkanTextHitTestTest, MaskCharacterGivesEveryGlyphItsAdvance)
{
    // W advances 10: halves [10, 15] and [15, 20], then [20, 25] and
    // [25, 30]; indices stay the text's byte offsets.
    struct Case {
        float x;
        uint32_t index;
    };
    const std::vector<Case> cases = {{12, 0}, {15, 0}, {16, 2}, {21, 2}, {26, 3}, {30, 3}, {30.5f, kUntouched}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.index, hit("\xC3\xA9" "A", c.x, 10.0f, "W"));
    }
}

TEST_F(VulkanTextHitTestTest, RunCutInsideASequenceReadsNothingPastIt)
{
    // The cut character is the replacement character (advance 11): after
    // A, halves [17, 23] and [23, 29]; the run is copied into a block of
    // its exact size so that a read past it shows.
    struct Case {
        const char* name;
        const char* bytes;
        size_t cut;
        float x;
        uint32_t index;
    };
    const std::vector<Case> cases = {
        {"two-byte sequence cut after its lead", "A\xC3\xA9", 2, 26, 2},
        {"three-byte sequence cut after its lead", "A\xE2\x82\xAC", 2, 26, 2},
        {"three-byte sequence cut after two bytes", "A\xE2\x82\xAC", 3, 26, 3},
        {"three-byte sequence cut after two bytes, beyond", "A\xE2\x82\xAC", 3, 29.5f, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vek_test::ExactTextRun text(c.bytes, c.cut);
        EXPECT_EQ(c.index, hitIn(text.data(), text.size(), c.x));
    }
}

TEST_F(VulkanTextHitTestTest, Refusals)
{
    VulkanFontFace* unowned = makeFontFace(nullptr);
    VulkanFontFace* foreign = makeFontFace(makeOtherDevice());
    const std::string otherDevice =
        "Device font face has been created by a different graphics device. Unable to get point in text to render";
    struct Case {
        const char* name;
        IDeviceFontFace* fontFace;
        size_t length;
        std::string message;
    };
    // The log folds a line repeated at once: equal messages are kept apart.
    const std::vector<Case> cases = {
        {"font face of no device", unowned, 3, otherDevice},
        {"no font face", nullptr, 3, "The argument fontFace is NULL. Unable to get point in text to render"},
        {"font face of another device", foreign, 3, otherDevice},
        {"empty text", m_fontFace, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = c.message.empty() ? 0 : countIn(c.message);
        uint32_t index = kUntouched;
        EXPECT_EQ(0, m_device->pointInTextToRender(c.fontFace, Vector2<float>(10, 5), "ABA", c.length, nullptr,
                                                   Vector2<float>(12, 10), 12.0f, index));
        EXPECT_EQ(kUntouched, index);
        if (!c.message.empty()) {
            EXPECT_EQ(before + 1, countIn(c.message)) << logText();
        }
    }
}

}  // namespace test_vulkan_text_hit_test
