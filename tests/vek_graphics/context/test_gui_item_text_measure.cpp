// Resolved GUI item styles measuring their text through a graphics context
// on the recording device: refusals, the cache by context and scale, the
// division by the scale, and the preferred size of a measured text.
#include <gtest/gtest.h>

#include <limits>

#include "vek_common/gui_visuals/vek_gui_item_resolved_style.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_gui_item_text_measure {

using namespace vek;
using namespace vek_test;

namespace {

// Name under which the recording device logs a text measurement. Counting and finding calls both
// go through this one string, so a spelling that differs from the device's log would make every
// count 0.
const char* const kMeasure = "calculateTextExtentsBitmapRendering";

// The members are built in declaration order, so m_setup has to stay above m_context, which is
// created from it. Tests edit m_set and hand it to update() again, which is how a style change
// reaches the resolved style.
class GuiItemTextMeasureTest : public ::testing::Test {
protected:
    GuiItemTextMeasureTest() : m_context(m_setup.createContext()) {}

    RecordingGraphicsDevice& device() { return m_setup.device(); }
    size_t measureCount() { return device().count(kMeasure); }
    // The font size the context was asked to measure with (its n-th measurement).
    float measuredFontSize(size_t p_nth = 0)
    {
        // p_nth counts from 0 over the measurements logged since the last clearCalls(), so a test
        // that wants its own first measurement clears the log beforehand.
        const RecordedCall* call = device().find(kMeasure, p_nth);
        if (call == nullptr) {
            ADD_FAILURE() << "no measurement";
            return 0.0f;
        }
        // The size is read from the description of the face passed to the call. A face of another
        // type gives 0, which fails the callers' comparison, since they expect 12 times a positive
        // scale.
        const RecordingFontFace* face = dynamic_cast<const RecordingFontFace*>(
            static_cast<const IDeviceFontFace*>(call->m_object));
        return face != nullptr ? face->m_description.size : 0.0f;
    }

    GraphicsContextSetup m_setup;
    IGraphicsContext* m_context;
    GuiItemStateStyleSet m_set;
};

}  // namespace

// Each case first measures successfully and then has a second call refused. The refusal must
// return false, raise the change bits, leave the text unmeasured and also discard the earlier good
// result.
TEST_F(GuiItemTextMeasureTest, RefusalsDropTheMeasurement)
{
    const float largest = std::numeric_limits<float>::max();
    IGraphicsContext* context = m_context;
    struct Case {
        const char* name;
        IGraphicsContext* context;
        float scale;
        float fontSize;
        bool refuseFace;
        // Expected number of measurements that reach the device during the refused call. It is 0
        // throughout: the refusal comes before any text is measured.
        size_t calls;
    };
    const Case cases[] = {
        {"scale 0", context, 0.0f, 12.0f, false, 0},
        {"negative scale", context, -1.0f, 12.0f, false, 0},
        {"scale 3.5e38", context, static_cast<float>(3.5e38), 12.0f, false, 0},
        {"NaN scale", context, std::numeric_limits<float>::quiet_NaN(), 12.0f, false, 0},
        {"null context", nullptr, 1.0f, 12.0f, false, 0},
        {"scaled size above the largest float", context, largest / 4.0f, 12.0f, false, 0},
        {"font size 0", context, 1.0f, 0.0f, false, 0},
        // A scale whose face the context has not made yet.
        {"no font face", context, 3.0f, 12.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_set.base.font.size = 12.0f;
        GuiItemResolvedStyle resolved;
        resolved.update(m_set, 0, String("Hello"), nullptr);
        ASSERT_TRUE(resolved.measureText(context, 1.0f));
        // Only the "font size 0" case changes the style here. For the others this update repeats
        // the previous one, so the good measurement is still in place when the refused call
        // begins.
        m_set.base.font.size = c.fontSize;
        resolved.update(m_set, 0, String("Hello"), nullptr);
        // Clears the bits left by the updates and the first measurement, so that the 0xB expected
        // below can only come from the refused call.
        resolved.clearChangeFlags(0xF);
        device().clearCalls();
        device().m_refuseFontFace = c.refuseFace;

        EXPECT_FALSE(resolved.measureText(c.context, c.scale));
        // 0xB is 0x8 + 0x2 + 0x1, the same bits a new text raises. Bit 0x4 stays clear.
        EXPECT_EQ(0xBu, resolved.getChangeFlags());
        EXPECT_FALSE(resolved.isTextMeasured());
        EXPECT_EQ(c.calls, measureCount());
        // Has to be lifted before the style is measured again, or the refusal would carry over
        // into the check below and the next case.
        device().m_refuseFontFace = false;

        // Nothing of the earlier measurement is reused.
        m_set.base.font.size = 12.0f;
        resolved.update(m_set, 0, String("Hello"), nullptr);
        device().clearCalls();
        // Context, scale, text and font size equal those of the first measurement, so a result
        // that had survived the refusal would be answered without a device call and the count
        // would be 0 instead of 1.
        EXPECT_TRUE(resolved.measureText(context, 1.0f));
        EXPECT_EQ(1u, measureCount());
    }

    // A style without any update() has nothing to measure, even with a valid context and scale.
    // Its bits are not cleared first, so 0xB is simply what it reports after the refusal.
    GuiItemResolvedStyle neverUpdated;
    EXPECT_FALSE(neverUpdated.measureText(context, 1.0f));
    EXPECT_EQ(0xBu, neverUpdated.getChangeFlags());
}

// Empty text counts as a successful measurement with all-zero bounds. It does not even get the
// line height that a text with characters has.
TEST_F(GuiItemTextMeasureTest, EmptyTextIsNotGivenToTheContext)
{
    GuiItemResolvedStyle resolved;
    resolved.update(m_set, 0, String(), nullptr);
    EXPECT_TRUE(resolved.measureText(m_context, 2.0f));
    EXPECT_TRUE(resolved.isTextMeasured());
    EXPECT_EQ(0u, measureCount());
    // The log has not been cleared since the fixture was built, so this also shows that creating
    // the context makes no font face by itself.
    EXPECT_EQ(0u, device().count("createDeviceFontFace"));
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 0.0f, 0.0f), resolved.getTextBounds());
    EXPECT_EQ(Vector2<float>(0.0f, 0.0f), resolved.getTextAdvance());
}

// The steps form one sequence on a single resolved style and style set, so each row depends on
// those above it. Moving or inserting a row changes the expected calls and bits of the following
// ones.
TEST_F(GuiItemTextMeasureTest, MeasuresAgainOnlyWhenNeeded)
{
    // The second context comes from the same setup, so measurements through either one are counted
    // by the same device log.
    IGraphicsContext* other = m_setup.createContext();
    GuiItemResolvedStyle resolved;
    resolved.update(m_set, 0, String("Hello"), nullptr);
    resolved.clearChangeFlags(0xF);

    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture. They get the resolved
        // style and the set as arguments instead.
        void (*action)(GuiItemResolvedStyle&, GuiItemStateStyleSet&);
        IGraphicsContext* context;
        float scale;
        size_t calls;
        uint32_t flags;
    };
    auto nothing = [](GuiItemResolvedStyle&, GuiItemStateStyleSet&) {};
    // Underlining changes the font but not the extents: only bit 0x8 is raised and the measurement
    // is kept. The set stays underlined for the later steps.
    auto underline = [](GuiItemResolvedStyle& r, GuiItemStateStyleSet& s) {
        s.base.font.underline = 1;
        EXPECT_EQ(0x8u, r.update(s, 0, String("Hello"), nullptr));
        EXPECT_TRUE(r.isTextMeasured());
    };
    auto identical = [](GuiItemResolvedStyle& r, GuiItemStateStyleSet& s) {
        EXPECT_EQ(0x0u, r.update(s, 0, String("Hello"), nullptr));
        EXPECT_TRUE(r.isTextMeasured());
    };
    auto text = [](GuiItemResolvedStyle& r, GuiItemStateStyleSet& s) {
        EXPECT_EQ(0xBu, r.update(s, 0, String("Hi"), nullptr));
        EXPECT_FALSE(r.isTextMeasured());
    };
    // Passes "Hi" because the text step has already run; "Hello" would count as a text change and
    // drop the measurement. Padding lies outside the measured text, so bits 0x2 and 0x8 are raised
    // without a new measurement.
    auto padding = [](GuiItemResolvedStyle& r, GuiItemStateStyleSet& s) {
        s.base.padding.left = 3.0f;
        EXPECT_EQ(0xAu, r.update(s, 0, String("Hi"), nullptr));
        EXPECT_TRUE(r.isTextMeasured());
    };
    auto invalidate = [](GuiItemResolvedStyle& r, GuiItemStateStyleSet&) { r.invalidateText(); };
    const Step steps[] = {
        {"first", nothing, m_context, 1.0f, 1, 0xB},
        {"same context and scale", nothing, m_context, 1.0f, 0, 0x0},
        {"identical update", identical, m_context, 1.0f, 0, 0x0},
        {"underline", underline, m_context, 1.0f, 0, 0x8},
        {"new scale", nothing, m_context, 2.0f, 1, 0xB},
        {"new context", nothing, other, 2.0f, 1, 0xB},
        {"text", text, other, 2.0f, 1, 0xB},
        {"padding", padding, other, 2.0f, 0, 0xA},
        {"invalidated", invalidate, other, 2.0f, 1, 0xB},
        {"back to the first", nothing, m_context, 1.0f, 1, 0xB},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        device().clearCalls();
        s.action(resolved, m_set);
        EXPECT_TRUE(resolved.measureText(s.context, s.scale));
        EXPECT_TRUE(resolved.isTextMeasured());
        EXPECT_EQ(s.calls, measureCount());
        // These are the bits of the action and of measureText() together. For "text" the update
        // has already raised 0xB; for "new scale" the measurement alone raises it. Clearing them
        // afterwards keeps each row's bits its own.
        EXPECT_EQ(s.flags, resolved.getChangeFlags());
        resolved.clearChangeFlags(0xF);
    }
}

// The font is measured at its scaled size and the answer divided by the scale. "Hello" at scale 2
// is measured at size 24; the device's 40 by 20 at y -10 becomes 20 by 10 at y -5.
TEST_F(GuiItemTextMeasureTest, KeepsTheMeasurementInUnits)
{
    // The device answers x 0, y -10, 8 per character, advance 8 per
    // character; the context gives a line height of 20, whatever the size.
    struct Case {
        const char* name;
        const char* text;
        float scale;
        Rect<float> bounds;
        Vector2<float> advance;
    };
    const Case cases[] = {
        {"scale 1", "Hello", 1.0f, Rect<float>(0.0f, -10.0f, 40.0f, 20.0f), Vector2<float>(40.0f, 0.0f)},
        {"scale 2", "Hello", 2.0f, Rect<float>(0.0f, -5.0f, 20.0f, 10.0f), Vector2<float>(20.0f, 0.0f)},
        {"scale 0.5", "Hi", 0.5f, Rect<float>(0.0f, -20.0f, 32.0f, 40.0f), Vector2<float>(32.0f, 0.0f)},
        {"scale 3", "abc", 3.0f, Rect<float>(0.0f, -10.0f / 3.0f, 24.0f / 3.0f, 20.0f / 3.0f),
         Vector2<float>(24.0f / 3.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().clearCalls();
        GuiItemResolvedStyle resolved;
        resolved.update(m_set, 0, String(c.text), nullptr);
        ASSERT_TRUE(resolved.measureText(m_context, c.scale));
        // An assertion rather than an expectation, because the next line dereferences the found
        // call.
        ASSERT_EQ(1u, measureCount());
        EXPECT_EQ(c.text, device().find(kMeasure)->m_text);
        EXPECT_EQ(12.0f * c.scale, measuredFontSize()) << "the style's font at the scale";
        EXPECT_EQ(c.bounds, resolved.getTextBounds());
        EXPECT_EQ(c.advance, resolved.getTextAdvance());
    }
}

// The preferred size is the measured bounds plus padding and border on both sides, raised to the
// minimum size. In the "min size" case the text takes 20 by 10 at scale 2, so both sides become
// 30.
TEST_F(GuiItemTextMeasureTest, PreferredSizeOfAMeasuredText)
{
    struct Case {
        const char* name;
        const char* text;
        float scale;
        GuiEdges padding;
        GuiEdges borderWidth;
        RectSize<float> minSize;
        RectSize<float> size;
    };
    const Case cases[] = {
        // Width 40 + 10 + 10 + 1 + 1, height 20 + 2 + 2 + 1 + 1.
        {"padding and border", "Hello", 1.0f, vek_setFloat4(10, 2, 10, 2), vek_setFloat4(1, 1, 1, 1),
         RectSize<float>(0, 0), RectSize<float>(62, 26)},
        {"min size", "Hello", 2.0f, vek_setFloat4(0, 0, 0, 0), vek_setFloat4(0, 0, 0, 0), RectSize<float>(30, 30),
         RectSize<float>(30, 30)},
        // One character at scale 2^-21: width 2^24 and height 20 x 2^21, to
        // which each single-precision addition of 1 rounds back (in double
        // precision the size would be (2^24 + 3, 20 x 2^21 + 3) before rounding).
        {"single precision", "a", 1.0f / 2097152.0f, vek_setFloat4(1, 1, 1, 1), vek_setFloat4(1, 1, 0, 0),
         RectSize<float>(0, 0), RectSize<float>(16777216.0f, 41943040.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three fields are set for each case because m_set is shared by the loop; one left out
        // would keep the previous case's value.
        m_set.base.padding = c.padding;
        m_set.base.borderWidth = c.borderWidth;
        m_set.base.minSize = c.minSize;
        GuiItemResolvedStyle resolved;
        resolved.update(m_set, 0, String(c.text), nullptr);
        ASSERT_TRUE(resolved.measureText(m_context, c.scale));
        const RectSize<float> size = resolved.getPreferredSize();
        // Compared exactly on purpose. Floats near 2^24 are 2 apart, so a tolerance of a few
        // representable steps would also accept the double-precision result and hide the
        // difference the last case looks for.
        EXPECT_EQ(c.size.width, size.width);
        EXPECT_EQ(c.size.height, size.height);
    }
}

}  // namespace test_gui_item_text_measure
