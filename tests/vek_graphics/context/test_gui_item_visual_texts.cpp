// GUI item visuals measuring on the recording device (8 units per character,
// extents (0, -10, 8n x 20) in pixels: the context's line height): caption and shortcut measurement,
// refusals that invalidate, fitted texts with an ellipsis, and the icon
// image references the caption data holds.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_graphics/context/vek_test_gui_item_visual.h"

namespace test_gui_item_visual_texts {

using namespace vek;
using namespace vek_test;

namespace {

// U+2026.
const char* const kEllipsis = "\xE2\x80\xA6";

// The helpers read the device's call record and call the fitting function with a shared font. The
// framework builds a new fixture for each test, so a test may change m_font without affecting the
// others.
class GuiItemVisualTextsTest : public GuiItemVisualTest {
protected:
    // The font size of the n-th measurement.
    float measuredFontSize(size_t p_nth)
    {
        const RecordedCall* call = device().find(kGuiItemVisualMeasure, p_nth);
        if (call == nullptr) {
            // A non-fatal failure, because the fatal assertion macros only compile in functions
            // that return void. The 0 returned then also fails the caller's size comparison.
            ADD_FAILURE() << "no measurement " << p_nth;
            return 0.0f;
        }
        // The dynamic cast gives null for a face that is not the recording one, and the function
        // then returns 0.
        const RecordingFontFace* face =
            dynamic_cast<const RecordingFontFace*>(static_cast<const IDeviceFontFace*>(call->m_object));
        return face != nullptr ? face->m_description.size : 0.0f;
    }

    // Copies the result into a std::string, so comparisons go by content and an earlier result
    // survives later calls on the same visual.
    std::string fitted(GuiItemVisual2D& p_visual, const char* p_text, float p_width, float p_scale = 1.0f)
    {
        return p_visual.getFittedText(m_context, String(p_text), m_font, p_width, p_scale).getData();
    }

    FontDescription m_font;
};

// The ellipsis is three bytes but one character, so it adds 8 units to a width and 3 to a byte
// count.
std::string withEllipsis(const char* p_prefix) { return std::string(p_prefix) + kEllipsis; }

}  // namespace

// Font size 10 at scale 2 is measured as size 20, and the pixel results are divided by 2 again.
// "Hello" is 5 * 8 = 40 pixels wide and so 20 units.
TEST_F(GuiItemVisualTextsTest, MeasuresCaptionAndShortcutAtTheScale)
{
    m_styles.base.font.size = 10.0f;
    GuiItemCaptionData data;
    data.text = "Hello";
    data.shortcutText = "Ctrl+S";
    GuiItemVisual2D visual;
    visual.update(m_styles, 0, data, nullptr);
    EXPECT_EQ(0.0f, visual.getShortcutWidth());

    ASSERT_TRUE(visual.measureTexts(m_context, 2.0f));
    // Fatal on a mismatch, since the next lines read both measurements by index.
    ASSERT_EQ(2u, measureCount());
    EXPECT_EQ(20.0f, measuredFontSize(0));
    EXPECT_EQ(20.0f, measuredFontSize(1));
    // Pixels divided by the scale.
    EXPECT_EQ(Rect<float>(0, -5, 20, 10), visual.getStyleState()->getTextBounds());
    // Six characters are 48 pixels, at scale 2 that is 24 units. The offset -10 and height 20
    // halve in the same way.
    EXPECT_EQ(Rect<float>(0, -5, 24, 10), visual.getShortcutExtents());
    EXPECT_EQ(Vector2<float>(24, 0), visual.getShortcutAdvance());
    EXPECT_EQ(24.0f, visual.getShortcutWidth());
    EXPECT_EQ(m_context, visual.getMeasuringContext());
    EXPECT_EQ(2.0f, visual.getMeasuringScale());
    // A successful measurement leaves no text change pending, and measuring both texts counts as
    // one revision.
    EXPECT_EQ(0u, visual.getChangeFlags() & kGuiItemChangeText);
    EXPECT_EQ(1u, visual.getRevisions().text);

    struct Step {
        const char* name;
        IGraphicsContext* context;
        float scale;
        size_t measurements;
        uint64_t revision;
    };
    IGraphicsContext* other = m_setup.createContext();
    // The steps build on each other: each starts from the context and scale the previous one left.
    // Only one of the two changes at a time, and the last step shows that the new pair is now the
    // remembered one.
    const Step steps[] = {
        {"same context and scale", m_context, 2.0f, 0, 1},
        {"another scale", m_context, 1.0f, 2, 2},
        {"another context", other, 1.0f, 2, 3},
        {"unchanged again", other, 1.0f, 0, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        device().clearCalls();
        ASSERT_TRUE(visual.measureTexts(step.context, step.scale));
        EXPECT_EQ(step.measurements, measureCount());
        EXPECT_EQ(step.revision, visual.getRevisions().text);
    }
    // The last measurement was at scale 1, so the 48 pixels are 48 units.
    EXPECT_EQ(48.0f, visual.getShortcutWidth());
}

// With nothing to measure the call still succeeds, without device calls or a new revision. The
// shortcut must count as measured, because its width is 0 both before a measurement and for an
// empty text.
TEST_F(GuiItemVisualTextsTest, EmptyTextsMeasureNothing)
{
    GuiItemVisual2D visual;
    visual.update(m_styles, 0, GuiItemCaptionData(), nullptr);
    ASSERT_TRUE(visual.measureTexts(m_context, 1.0f));
    EXPECT_EQ(0u, measureCount());
    EXPECT_EQ(0u, visual.getRevisions().text);
    EXPECT_TRUE(visual.isShortcutMeasured());
    EXPECT_EQ(0.0f, visual.getShortcutWidth());
}

// Each case starts from a visual that is measured, laid out and has a fitted text cached, so the
// checks show that the refusal discards state that was there.
TEST_F(GuiItemVisualTextsTest, RefusedMeasurementInvalidates)
{
    struct Case {
        const char* name;
        IGraphicsContext* context;
        float scale;
        std::function<void(GuiItemCaptionData&)> change;
        // Makes the device refuse new font faces during the measurement. Faces that already exist
        // are not affected, so the case needs a scale not used before.
        bool refuseFace;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto none = [](GuiItemCaptionData&) {};
    const Case cases[] = {
        {"null context", nullptr, 1.0f, none, false},
        {"scale 0", m_context, 0.0f, none, false},
        {"NaN scale", m_context, nan, none, false},
        {"infinite scale", m_context, std::numeric_limits<float>::infinity(), none, false},
        {"bad parameters", m_context, 1.0f, [](GuiItemCaptionData& d) { d.glyph = 16; }, false},
        // A scale whose font face the context has to make, and cannot.
        {"failed measurement", m_context, 3.0f, none, true},
        // 40 / 1e-38 is past the largest float.
        {"extents not finite", m_context, 1.0e-38f, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemCaptionData data;
        data.text = "Hello";
        data.shortcutText = "F2";
        GuiItemVisual2D visual;
        ASSERT_TRUE(layOut(visual, data, RectSize<float>(200.0f, 24.0f)));
        // Only fills the fitted-text cache; the result does not matter here.
        fitted(visual, "Hello", 20.0f);
        c.change(data);
        // Where the case leaves the data alone this update changes nothing, so the flags checked
        // below come from the refused measurement.
        visual.update(m_styles, 0, data, nullptr);
        device().m_refuseFontFace = c.refuseFace;

        EXPECT_FALSE(visual.measureTexts(c.context, c.scale));
        device().m_refuseFontFace = false;
        EXPECT_FALSE(visual.isLayoutValid());
        EXPECT_FALSE(visual.isShortcutMeasured());
        EXPECT_FALSE(visual.getStyleState()->isTextMeasured());
        EXPECT_EQ(nullptr, visual.getMeasuringContext());
        // The mask selects the bits of value 8, 2 and 1 and ignores the one of value 4.
        EXPECT_EQ(0xBu, visual.getChangeFlags() & 0xBu);
        EXPECT_FALSE(visual.layout(RectSize<float>(200.0f, 24.0f)));
        // The fitted-text cache was dropped too.
        device().clearCalls();
        // The same inputs as before the refusal: a surviving cache entry would answer without any
        // measurement.
        fitted(visual, "Hello", 20.0f);
        EXPECT_LT(0u, measureCount());
    }

    // Context and scale are good here; the measurement is refused because no update has supplied a
    // style and data.
    GuiItemVisual2D neverUpdated;
    EXPECT_FALSE(neverUpdated.measureTexts(m_context, 1.0f));
    EXPECT_EQ(0xBu, neverUpdated.getChangeFlags());
}

// The width is in units and compared after scaling. Width 15 at scale 2 gives 30 pixels; less 8
// for the ellipsis, 22 remain, enough for two characters (16) but not three (24). Width 12 leaves
// 4, so only the ellipsis remains, and below 8 the result is empty.
TEST_F(GuiItemVisualTextsTest, FittedText)
{
    struct Case {
        const char* name;
        const char* text;
        float width;
        float scale;
        std::string expected;
    };
    // "Hello" is 40 wide, the ellipsis 8.
    const Case cases[] = {
        {"fits", "Hello", 40.0f, 1.0f, "Hello"},
        {"fits at scale 2", "Hello", 20.0f, 2.0f, "Hello"},
        {"cut", "Hello", 30.0f, 1.0f, withEllipsis("He")},
        {"cut at scale 2", "Hello", 15.0f, 2.0f, withEllipsis("He")},
        {"not even the first character", "Hello", 12.0f, 1.0f, kEllipsis},
        {"the ellipsis does not fit", "Hello", 7.0f, 1.0f, ""},
        {"width 0", "Hello", 0.0f, 1.0f, ""},
        {"scale 0", "Hello", 40.0f, 0.0f, ""},
        {"empty text", "", 40.0f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new visual for each case, so no result can come from an earlier case's cache.
        GuiItemVisual2D visual;
        EXPECT_EQ(c.expected, fitted(visual, c.text, c.width, c.scale));
    }
    GuiItemVisual2D visual;
    EXPECT_EQ("", std::string(visual.getFittedText(nullptr, String("Hello"), m_font, 40.0f, 1.0f).getData()));
}

TEST_F(GuiItemVisualTextsTest, FittedTextIsCachedOnAllItsInputs)
{
    GuiItemVisual2D visual;
    // The text, the ellipsis and three prefixes ("Hel", "H", then "He").
    EXPECT_EQ(withEllipsis("He"), fitted(visual, "Hello", 30.0f));
    // The prefixes are tried by halving. With the ellipsis "Hel" needs 32 and fails against 30,
    // "H" needs 16 and fits, then "He" needs 24 and fits. "Hell" is ruled out by the failure of
    // "Hel".
    EXPECT_EQ(5u, measureCount());

    IGraphicsContext* other = m_setup.createContext();
    struct Step {
        const char* name;
        std::function<std::string()> call;
        bool measures;
    };
    // The order matters, as each step is compared with the call before it. Going back to width 30
    // measures again because only the latest result is kept. The bold flag set in one step stays
    // on for the later ones.
    const Step steps[] = {
        {"identical", [&] { return fitted(visual, "Hello", 30.0f); }, false},
        {"another width", [&] { return fitted(visual, "Hello", 31.0f); }, true},
        {"the width again", [&] { return fitted(visual, "Hello", 30.0f); }, true},
        {"another scale", [&] { return fitted(visual, "Hello", 15.0f, 2.0f); }, true},
        {"a bold font",
         [&] {
             m_font.bold = 1;
             return fitted(visual, "Hello", 15.0f, 2.0f);
         },
         true},
        {"another context",
         [&] {
             // Called directly, since the helper is tied to the fixture's own context.
             return std::string(visual.getFittedText(other, String("Hello"), m_font, 15.0f, 2.0f).getData());
         },
         true},
        {"identical again",
         [&] {
             return std::string(visual.getFittedText(other, String("Hello"), m_font, 15.0f, 2.0f).getData());
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        device().clearCalls();
        // Every step gives the same text (31 - 8 = 23 still holds two characters), so only the
        // measurement count tells a cached answer from a new one.
        EXPECT_EQ(withEllipsis("He"), step.call());
        EXPECT_EQ(step.measures, measureCount() > 0);
    }
}

// A failed measurement yields the uncut text, unlike a null context or scale 0, which yield an
// empty one. The failure must not be cached: the identical second call measures and cuts, with 20
// - 8 = 12 leaving room for one character.
TEST_F(GuiItemVisualTextsTest, FailedFitMeasurementGivesTheWholeTextAndMeasuresAgain)
{
    GuiItemVisual2D visual;
    // A size the context has no face for yet.
    m_font.size = 13.0f;
    device().m_refuseFontFace = true;
    EXPECT_EQ("Hello", fitted(visual, "Hello", 20.0f));
    device().m_refuseFontFace = false;
    device().clearCalls();
    EXPECT_EQ(withEllipsis("H"), fitted(visual, "Hello", 20.0f));
    EXPECT_LT(0u, measureCount());
}

// Widths count characters while cuts are byte offsets, so a cut inside a multi-byte sequence would
// show here. The literal is split before "bc" because b and c are hex digits and would extend the
// last escape.
TEST_F(GuiItemVisualTextsTest, FittedTextCutsOnlyAtCharacterEnds)
{
    // 'a', 2-byte e acute, 3-byte euro, 4-byte emoji, 'b', 'c': 48 wide.
    const char* const text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                             "bc";
    const std::string source(text);
    // Byte offsets after each character: lengths 1, 2, 3, 4, 1 and 1 add up to 12. Offset 0 stands
    // for the ellipsis alone.
    const std::set<size_t> ends = {0, 1, 3, 6, 10, 11, 12};
    struct Case {
        float width;
        std::string expected;
    };
    // Width 40 less the ellipsis leaves 32, which is four characters or 10 bytes. At 48 the whole
    // text fits and needs no ellipsis.
    const Case cases[] = {
        {8.0f, kEllipsis},
        {24.0f, withEllipsis("a\xC3\xA9")},
        {32.0f, withEllipsis("a\xC3\xA9\xE2\x82\xAC")},
        {40.0f, withEllipsis("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {48.0f, source},
    };
    for (const Case& c : cases) {
        GuiItemVisual2D visual;
        EXPECT_EQ(c.expected, fitted(visual, text, c.width)) << c.width;
    }
    GuiItemVisual2D visual;
    // One visual serves all widths, so a stale cached result would show up as well.
    for (int width = 0; width <= 50; ++width) {
        SCOPED_TRACE(width);
        const std::string result = fitted(visual, text, static_cast<float>(width));
        // Widths below 8 give an empty text and those from 48 the whole one; neither has an
        // ellipsis to check.
        if (result.empty() || result == source) {
            continue;
        }
        const std::string ellipsis(kEllipsis);
        // Fatal, because the unsigned subtractions below would wrap for a result shorter than the
        // ellipsis.
        ASSERT_GE(result.size(), ellipsis.size());
        EXPECT_EQ(ellipsis, result.substr(result.size() - ellipsis.size()));
        const size_t prefix = result.size() - ellipsis.size();
        EXPECT_EQ(1u, ends.count(prefix));
        EXPECT_EQ(source.substr(0, prefix), result.substr(0, prefix));
    }
}

// The count reads 0 while only the test's own reference exists, so each 1 below is the reference
// the visual holds.
TEST_F(GuiItemVisualTextsTest, IconImageReferences)
{
    IDrawingAttribute* first = vek_createObject<IDrawingAttribute>();
    IDrawingAttribute* second = vek_createObject<IDrawingAttribute>();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    {
        // The inner block ends the visual's life before the final counts are read.
        GuiItemVisual2D visual;
        GuiItemCaptionData data;
        data.text = "Hello";
        data.iconImage = first;
        EXPECT_EQ(15u, visual.update(m_styles, 0, data, nullptr));
        EXPECT_EQ(1u, first->getReferenceCount());
        // The same image again: no second reference.
        EXPECT_EQ(0u, visual.update(m_styles, 0, data, nullptr));
        EXPECT_EQ(1u, first->getReferenceCount());

        data.iconImage = second;
        // Exchanging one image for another reports an appearance change only, with no text or
        // layout change.
        EXPECT_EQ(kGuiItemChangeAppearance, visual.update(m_styles, 0, data, nullptr));
        EXPECT_EQ(0u, first->getReferenceCount());
        EXPECT_EQ(1u, second->getReferenceCount());
        EXPECT_EQ(second, visual.getMutableCaptionData()->iconImage);

        // Parts under a point: the icon slot (5, 4, 16 x 16) before the caption.
        ASSERT_TRUE(visual.measureTexts(m_context, 1.0f));
        ASSERT_TRUE(visual.layout(RectSize<float>(200.0f, 24.0f)));
        // The 16-unit slot is centred in the 18-unit content height, hence y 3 + 1. The caption
        // starts at 5 + 16 + 8 = 29, so the probe at x 30 is just inside it.
        EXPECT_EQ(Rect<float>(5, 4, 16, 16), visual.getLayoutRect(kGuiItemRectIcon));
        EXPECT_EQ(kGuiItemPartIcon, visual.hitTestPart(Vector2<float>(6, 5)));
        EXPECT_EQ(kGuiItemPartCaption, visual.hitTestPart(Vector2<float>(30, 5)));
    }
    // The destructor gave its reference up.
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(0u, first->getReferenceCount());
    // Gives up the test's own references, after the last use of both images.
    first->release();
    second->release();
}

TEST_F(GuiItemVisualTextsTest, IconSourceRectangleIsCheckedWithAnImage)
{
    IDrawingAttribute* image = vek_createObject<IDrawingAttribute>();
    ASSERT_NE(nullptr, image);
    struct Case {
        const char* name;
        Rect<float> source;
        bool valid;
    };
    // Width and height must be positive and the far edges finite. 3.0e38 + 3.0e38 overflows a
    // float, while -3.0e38 + 3.0e38 is 0, so large values alone are no reason to refuse.
    const Case cases[] = {
        {"default", {0, 0, 16, 16}, true},
        {"width 0", {0, 0, 0, 16}, false},
        {"negative height", {0, 0, 16, -1}, false},
        {"x + width past the largest float", {3.0e38f, 0, 3.0e38f, 16}, false},
        {"y + height past the largest float", {0, 3.0e38f, 16, 3.0e38f}, false},
        {"large but finite sums", {-3.0e38f, -3.0e38f, 3.0e38f, 3.0e38f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiItemCaptionData data;
        data.iconImage = image;
        data.iconSourceRect = c.source;
        // The check takes just a resolved style and the data, so no visual, context or measurement
        // is needed.
        GuiItemResolvedStyle style;
        style.update(m_styles, 0, data.text, nullptr);
        EXPECT_EQ(c.valid, vek_checkGuiItemParameters(style, data) != 0);
    }
    image->release();
}

}  // namespace test_gui_item_visual_texts
