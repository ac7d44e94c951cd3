// The window decoration layer: what is drawn for a window with its own
// decoration (rectangles, title, buttons and their states, scaling), what is
// not, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_draw_2d_context.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_context_decoration {

using namespace vek;
using namespace vek_test;

namespace {

// The four window colours differ from each other and from the black of icons and title, so a band
// drawn with the wrong setting cannot pass for the right one.
const ColorRGBA<float> kDecorationTestBlack(0, 0, 0, 1);
const ColorRGB<float> kDecorationTestBorder(0.1f, 0.2f, 0.3f);
const ColorRGB<float> kDecorationTestBar(0.9f, 0.8f, 0.7f);
const ColorRGB<float> kDecorationTestFrame(0.4f, 0.5f, 0.6f);
const ColorRGB<float> kDecorationTestInner(0.3f, 0.3f, 0.1f);

// The window's colours carry no alpha while the draws are noted with one, so an expected colour is
// the window's colour at full opacity.
ColorRGBA<float> decorationTestOpaque(const ColorRGB<float>& p_color)
{
    return ColorRGBA<float>(p_color.r, p_color.g, p_color.b, 1.0f);
}

// A context whose drawable for rendering is a window drawable of an 800 x
// 600 window that draws its own decoration: border 2, title bar 30, frame 4,
// inner frame 1, scaling 1, buttons in state 0.
class DecorationFixture {
public:
    DecorationFixture()
    {
        TestWindow& window = *m_window.m_window;
        window.decorate(800, 600);
        window.setTitle(String("Quorvantis"));
        window.setBorderWidth(2);
        window.setBorderColor(kDecorationTestBorder);
        window.setTitleBarHeight(30);
        window.setTitleBarColor(kDecorationTestBar);
        window.setFrameWidth(4);
        window.setFrameColor(kDecorationTestFrame);
        window.setInnerBorderWidth(1);
        window.setInnerBorderColor(kDecorationTestInner);
        IDeviceDrawable* drawable = m_context.device().createWindowDrawable(&window);
        EXPECT_NE(nullptr, drawable);
        // EXPECT is used here because the fatal ASSERT macros return from the function, which a
        // constructor does not allow. The log text is added to the message to show why the
        // drawable was turned down.
        EXPECT_EQ(1, m_context.context().setDrawableForRendering(drawable)) << m_context.setup().logText();
        // Gives up the creator's reference. The drawable stays in use through the context it was
        // set on.
        drawable->release();
        // Setting up has already called the device and the context. Clearing both records lets the
        // tests address calls by index, starting with the first one made for the decoration.
        m_context.device().clearCalls();
        m_context.context().clearNotes();
    }

    TestWindow& window() { return *m_window.m_window; }
    NotingGraphicsContext& context() { return m_context.context(); }
    Draw2DContextFixture& base() { return m_context; }

    // Makes the layer, checks it was begun and ended, and releases it.
    void decorate()
    {
        IDraw2DRenderingLayer* layer = context().createWindowDecorationLayer();
        // A failed ASSERT leaves this function but not the test that called it, so the tests check
        // the number of draws before they index into them.
        ASSERT_NE(nullptr, layer) << m_context.setup().logText();
        EXPECT_EQ(0u, layer->getReferenceCount()) << "the caller's only";
        EXPECT_EQ(1u, context().count("beginDraw2DRenderingLayer"));
        EXPECT_EQ(1u, context().count("endDraw2DRenderingLayer"));
        // The end being the last call means that nothing of the decoration is recorded after the
        // layer was closed.
        EXPECT_EQ("endDraw2DRenderingLayer", context().m_calls.back());
        layer->release();
    }

    // The colour rectangles (not the lines) in order.
    std::vector<NotedColorDraw> rectangles()
    {
        // The normal maximize icon is a stroked rectangle and so is found here as well: of the 16
        // draws of a full decoration 3 are lines, which leaves 13.
        std::vector<NotedColorDraw> found;
        for (const NotedColorDraw& draw : context().m_colorDraws) {
            if (!draw.m_line) {
                found.push_back(draw);
            }
        }
        return found;
    }
    std::vector<NotedColorDraw> lines()
    {
        // A full decoration has three of them: one for the minimize icon, then the two diagonals
        // of the close icon.
        std::vector<NotedColorDraw> found;
        for (const NotedColorDraw& draw : context().m_colorDraws) {
            if (draw.m_line) {
                found.push_back(draw);
            }
        }
        return found;
    }

private:
    Draw2DContextFixture m_context;
    WindowOnDisplay m_window;
};

void expectFilled(const NotedColorDraw& p_draw, const Rect<float>& p_rect, const ColorRGBA<float>& p_color)
{
    EXPECT_FALSE(p_draw.m_line);
    // The comparison is exact, as the expected positions are whole numbers or quarters, which a
    // float holds without rounding. The coordinates are streamed because a failed == would say
    // nothing more than false.
    EXPECT_TRUE(p_draw.m_rect == p_rect) << p_draw.m_rect.x << " " << p_draw.m_rect.y << " " << p_draw.m_rect.width
                                         << " " << p_draw.m_rect.height;
    EXPECT_TRUE(p_draw.m_hasFill);
    EXPECT_TRUE(p_draw.m_fill == p_color);
    EXPECT_FALSE(p_draw.m_hasStroke);
    EXPECT_FALSE(p_draw.m_hasTransform);
    EXPECT_FALSE(p_draw.m_hasUniformBuffer);
    EXPECT_EQ(1.0f, p_draw.m_thickness);
    EXPECT_FALSE(p_draw.m_thicknessDS);
}

void expectLine(const NotedColorDraw& p_draw, float p_x1, float p_y1, float p_x2, float p_y2)
{
    // Only the end points differ between the icons. Stroke colour, thickness and m_width are
    // expected to be the same for each of their lines.
    EXPECT_TRUE(p_draw.m_line);
    EXPECT_TRUE(p_draw.m_from == Vector2<float>(p_x1, p_y1)) << p_draw.m_from.x << " " << p_draw.m_from.y;
    EXPECT_TRUE(p_draw.m_to == Vector2<float>(p_x2, p_y2)) << p_draw.m_to.x << " " << p_draw.m_to.y;
    EXPECT_EQ(100.0, p_draw.m_width);
    EXPECT_FALSE(p_draw.m_flag);
    EXPECT_FALSE(p_draw.m_hasTransform);
    EXPECT_FALSE(p_draw.m_hasUniformBuffer);
    EXPECT_TRUE(p_draw.m_stroke == kDecorationTestBlack);
    EXPECT_EQ(1.0f, p_draw.m_thickness);
    EXPECT_FALSE(p_draw.m_thicknessDS);
}

}  // namespace

TEST(ContextDecoration, DrawsBorderTitleBarButtonsFrameAndInnerFrameInOrder)
{
    DecorationFixture fixture;
    fixture.decorate();
    NotingGraphicsContext& context = fixture.context();

    ASSERT_EQ(1u, context.m_viewports.size());
    EXPECT_TRUE(context.m_viewports[0] == Rect<int>(0, 0, 800, 600));
    ASSERT_EQ(1u, context.m_scissors.size());
    EXPECT_TRUE(context.m_scissors[0] == Rect<int>(0, 0, 800, 600));
    Matrix3x3<float> identity;
    identity.setIdentity();
    EXPECT_TRUE(context.m_environment.m_worldViewMatrix == identity);
    ASSERT_GE(context.m_calls.size(), 3u);
    EXPECT_EQ("setViewport", context.m_calls[0]);
    EXPECT_EQ("setScissor", context.m_calls[1]);
    EXPECT_EQ("beginDraw2DRenderingLayer", context.m_calls[2]);

    const ColorRGBA<float> border = decorationTestOpaque(kDecorationTestBorder);
    const ColorRGBA<float> bar = decorationTestOpaque(kDecorationTestBar);
    const ColorRGBA<float> frame = decorationTestOpaque(kDecorationTestFrame);
    const ColorRGBA<float> inner = decorationTestOpaque(kDecorationTestInner);
    const std::vector<NotedColorDraw>& draws = context.m_colorDraws;
    // Four borders, the bar, one line for minimize, one rectangle for maximize, two lines for
    // close, three frame bands and four inner bands make 16. The frame has no top band.
    ASSERT_EQ(16u, draws.size());
    // The far borders start at the window's size less the border: 600 - 2 = 598 and 800 - 2 = 798.
    // The bar then fills the width between them, 800 - 2 * 2 = 796.
    expectFilled(draws[0], Rect<float>(0, 0, 800, 2), border);
    expectFilled(draws[1], Rect<float>(0, 598, 800, 2), border);
    expectFilled(draws[2], Rect<float>(0, 0, 2, 600), border);
    expectFilled(draws[3], Rect<float>(798, 0, 2, 600), border);
    expectFilled(draws[4], Rect<float>(2, 2, 796, 30), bar);
    // Buttons of 46 at 660, 706 and 752; icons of 10 around y 17.
    expectLine(draws[5], 678, 17, 688, 17);
    EXPECT_TRUE(draws[6].m_rect == Rect<float>(724, 12, 10, 10));
    EXPECT_FALSE(draws[6].m_hasFill);
    EXPECT_TRUE(draws[6].m_hasStroke);
    EXPECT_TRUE(draws[6].m_stroke == kDecorationTestBlack);
    expectLine(draws[7], 770, 12, 780, 22);
    expectLine(draws[8], 770, 22, 780, 12);
    // The bottom band starts at 600 - 2 - 4 = 594. The side bands start below border and bar at 2
    // + 30 = 32 and reach down to the border at 598, hence the height of 566.
    expectFilled(draws[9], Rect<float>(2, 594, 796, 4), frame);
    expectFilled(draws[10], Rect<float>(2, 32, 4, 566), frame);
    expectFilled(draws[11], Rect<float>(794, 32, 4, 566), frame);
    // The inner frame lies within border and frame, from 2 + 4 = 6, and is 800 - 2 * 6 = 788 wide.
    // Its sides run from 32 to the frame's bottom band at 594, which gives 562.
    expectFilled(draws[12], Rect<float>(6, 32, 788, 1), inner);
    expectFilled(draws[13], Rect<float>(6, 593, 788, 1), inner);
    expectFilled(draws[14], Rect<float>(6, 32, 1, 562), inner);
    expectFilled(draws[15], Rect<float>(793, 32, 1, 562), inner);

    ASSERT_EQ(1u, context.m_texts.size());
    const NotedText& title = context.m_texts[0];
    EXPECT_EQ("Quorvantis", title.m_text);
    EXPECT_EQ(VEK_TEXT_INDENTATION_LEFT, title.m_indentation);
    EXPECT_STREQ("Liberation Sans", title.m_font.family.getData());
    EXPECT_EQ(10.0f, title.m_font.size);
    EXPECT_FALSE(title.m_font.bold || title.m_font.italic || title.m_font.underline || title.m_font.strikeOut);
    EXPECT_EQ(VEK_TEXT_PAGE_TYPE_ELLIPSIS, title.m_page.pageType);
    EXPECT_EQ(VEK_VERTICAL_PLACEMENT_CENTER, title.m_page.vPlacement);
    // The left edge is 2 + 16 = 18, and the width is what remains up to the first button, 660 - 18
    // = 642. The rectangle has the bar's full height, and the centred placement puts the text in
    // its middle.
    EXPECT_TRUE(title.m_rect == Rect<float>(18, 2, 642, 30)) << "from 16 right of the border to the first button";
    EXPECT_EQ(1.0f, title.m_scale);
    EXPECT_FALSE(title.m_hasTransform);
    EXPECT_FALSE(title.m_hasUniformBuffer);
    EXPECT_TRUE(title.m_hasFill);
    EXPECT_TRUE(title.m_fill == kDecorationTestBlack);
    EXPECT_FALSE(title.m_otherAttributes);
    EXPECT_FALSE(title.m_feedback);
}

TEST(ContextDecoration, NothingButTheEmptyLayerWithoutBorderTitleBarAndFrames)
{
    DecorationFixture fixture;
    fixture.window().setBorderWidth(0);
    fixture.window().setTitleBarHeight(0);
    fixture.window().setFrameWidth(0);
    fixture.window().setInnerBorderWidth(0);
    // decorate insists on a layer, so a window with all widths at zero still gets one, with
    // nothing in it. Null is kept for windows that are not to be decorated and for failures.
    fixture.decorate();
    EXPECT_TRUE(fixture.context().m_colorDraws.empty());
    EXPECT_TRUE(fixture.context().m_texts.empty());
}

TEST(ContextDecoration, NoTitleNorButtonsWithoutATitleBar)
{
    DecorationFixture fixture;
    fixture.window().setTitleBarHeight(0);
    fixture.decorate();
    EXPECT_TRUE(fixture.context().m_texts.empty());
    EXPECT_TRUE(fixture.lines().empty());
    const std::vector<NotedColorDraw> rectangles = fixture.rectangles();
    // Without the bar, the buttons go too: 4 borders, 3 frame bands and 4 inner bands are left.
    // The side bands now start right below the border, so their height grows to 598 - 2 = 596.
    ASSERT_EQ(11u, rectangles.size()) << "border, frame and inner frame";
    expectFilled(rectangles[4], Rect<float>(2, 594, 796, 4), decorationTestOpaque(kDecorationTestFrame));
    expectFilled(rectangles[5], Rect<float>(2, 2, 4, 596), decorationTestOpaque(kDecorationTestFrame));
}

TEST(ContextDecoration, ButtonsAndIconsGrowWithTheScaling)
{
    struct Case {
        double m_scaling;
        float m_button;
        float m_icon;
    };
    const Case cases[] = {{1.0, 46, 10}, {1.5, 69, 15}, {2.0, 92, 20}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_scaling);
        DecorationFixture fixture;
        fixture.window().m_decorationScaling = item.m_scaling;
        // The hovered state adds a background of the button's full size, which makes the scaled
        // button measurable.
        fixture.window().m_minimizeButtonState = 1;
        fixture.decorate();
        // With a scaling of 1.5 the bar is 45 high and the first button starts at 800 - 2 - 3 * 69
        // = 591. Its centre is 591 + 34 = 625 across and 2 + 22 = 24 down. Half of the 15 wide
        // icon is cut to 7, so the line runs from 618 to 632.
        const float t = std::floor(30.0f * static_cast<float>(item.m_scaling));
        const float first = 800 - 2 - 3 * item.m_button;
        const std::vector<NotedColorDraw> rectangles = fixture.rectangles();
        ASSERT_GE(rectangles.size(), 6u);
        expectFilled(rectangles[5], Rect<float>(first, 2, item.m_button, t),
                     ColorRGBA<float>(229.0f / 255.0f, 229.0f / 255.0f, 229.0f / 255.0f, 1.0f));
        const std::vector<NotedColorDraw> lines = fixture.lines();
        ASSERT_EQ(3u, lines.size());
        const float cx = first + std::floor(item.m_button / 2);
        const float cy = 2 + std::floor(t / 2);
        const float half = std::floor(item.m_icon / 2);
        expectLine(lines[0], cx - half, cy, cx + half, cy);
        ASSERT_EQ(1u, fixture.context().m_texts.size());
        EXPECT_EQ(static_cast<float>(item.m_scaling), fixture.context().m_texts[0].m_scale);
        // Both borders, the buttons and the gap of 16 are taken off. Border and gap do not grow
        // with this scaling: at 1.5 the width is 800 - 4 - 207 - 16 = 573.
        EXPECT_EQ(800 - 4 - 3 * item.m_button - 16, fixture.context().m_texts[0].m_rect.width);
    }
}

TEST(ContextDecoration, ButtonBackgroundsFollowTheirStates)
{
    const ColorRGBA<float> hovered(229.0f / 255.0f, 229.0f / 255.0f, 229.0f / 255.0f, 1.0f);
    const ColorRGBA<float> pressed(0.8f, 0.8f, 0.8f, 1.0f);
    const ColorRGBA<float> closeHovered(232.0f / 255.0f, 17.0f / 255.0f, 35.0f / 255.0f, 1.0f);
    const ColorRGBA<float> closePressed(241.0f / 255.0f, 112.0f / 255.0f, 122.0f / 255.0f, 1.0f);
    struct Case {
        uint32_t m_button;
        uint32_t m_state;
        float m_x;
        ColorRGBA<float> m_color;
    };
    // Minimize and maximize share their two colours, while the close button has a pair of its own.
    // The positions are one button width of 46 apart.
    const Case cases[] = {
        {0, 1, 660, hovered},      {0, 2, 660, pressed},      {1, 1, 706, hovered},
        {1, 2, 706, pressed},      {2, 1, 752, closeHovered}, {2, 2, 752, closePressed},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.m_button) + " in state " + std::to_string(item.m_state));
        DecorationFixture fixture;
        // Pointers to the three state fields, in the order of the buttons from left to right, let
        // a case choose its button by number.
        uint32_t* states[3] = {&fixture.window().m_minimizeButtonState, &fixture.window().m_maximizeButtonState,
                               &fixture.window().m_closeButtonState};
        *states[item.m_button] = item.m_state;
        fixture.decorate();
        const std::vector<NotedColorDraw> rectangles = fixture.rectangles();
        ASSERT_EQ(14u, rectangles.size()) << "one background more";
        // After the bar; the close button's comes after the maximize icon.
        expectFilled(rectangles[item.m_button == 2 ? 6 : 5], Rect<float>(item.m_x, 2, 46, 30), item.m_color);
    }

    DecorationFixture normal;
    normal.decorate();
    EXPECT_EQ(13u, normal.rectangles().size()) << "no background in state 0";
}

TEST(ContextDecoration, MaximizedWindowShowsTwoOverlappingFilledSquares)
{
    struct Case {
        uint32_t m_state;
        ColorRGBA<float> m_background;
    };
    const Case cases[] = {{0, decorationTestOpaque(kDecorationTestBar)},
                          {2, ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f)}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_state);
        DecorationFixture fixture;
        // The qualified name calls the base class's setMaximized directly, even if TestWindow
        // overrides it.
        fixture.window().vek::Window::setMaximized(1);
        fixture.window().m_maximizeButtonState = item.m_state;
        fixture.decorate();
        std::vector<NotedColorDraw> squares;
        for (const NotedColorDraw& draw : fixture.rectangles()) {
            // The stroke picks out the icon's squares, since borders, bands and button backgrounds
            // are filled without one.
            if (draw.m_hasStroke) {
                squares.push_back(draw);
            }
        }
        ASSERT_EQ(2u, squares.size());
        // Centre (729, 17), side 8, offset 2.
        EXPECT_TRUE(squares[0].m_rect == Rect<float>(725, 11, 8, 8));
        EXPECT_TRUE(squares[1].m_rect == Rect<float>(723, 13, 8, 8));
        for (const NotedColorDraw& square : squares) {
            EXPECT_TRUE(square.m_hasFill);
            EXPECT_TRUE(square.m_fill == item.m_background);
            EXPECT_TRUE(square.m_stroke == kDecorationTestBlack);
            EXPECT_EQ(1.0f, square.m_thickness);
        }
    }
}

TEST(ContextDecoration, ScaledSurfaceSizesTheDecorationAndPlacesTheInnerRightBandUntruncated)
{
    DecorationFixture fixture;
    fixture.window().decorate(641, 480);
    fixture.window().m_scalingRatio = 1.25;
    fixture.decorate();
    NotingGraphicsContext& context = fixture.context();
    ASSERT_EQ(1u, context.m_viewports.size());
    // The surface is 641 * 1.25 = 801.25 wide, cut to 801 for the viewport. The height, 480 * 1.25
    // = 600, comes out whole.
    EXPECT_TRUE(context.m_viewports[0] == Rect<int>(0, 0, 801, 600));
    const std::vector<NotedColorDraw> rectangles = fixture.rectangles();
    ASSERT_EQ(13u, rectangles.size());
    expectFilled(rectangles[3], Rect<float>(799, 0, 2, 600), decorationTestOpaque(kDecorationTestBorder));
    expectFilled(rectangles[8], Rect<float>(795, 32, 4, 566), decorationTestOpaque(kDecorationTestFrame));
    // Border and frame are placed from the truncated width, 801 - 2 = 799 and 799 - 4 = 795. The
    // inner band is placed from the untruncated one: 801.25 - 2 - 4 - 1 = 794.25. The bar keeps
    // its height, as m_scalingRatio is not the decoration's scaling.
    expectFilled(rectangles[12], Rect<float>(794.25f, 32, 1, 562), decorationTestOpaque(kDecorationTestInner));
}

TEST(ContextDecoration, GivesNullSilentlyWhenThereIsNothingToDecorate)
{
    struct Case {
        const char* m_what;
        // A plain function pointer is enough, as lambdas without captures convert to it.
        // Everything they need comes in through the fixture.
        void (*m_change)(DecorationFixture&);
    };
    const Case cases[] = {
        {"not decorated", [](DecorationFixture& f) { f.window().setDecorated(0); }},
        {"decorated by the desktop", [](DecorationFixture& f) { f.window().setCustomDecoration(0); }},
        {"offscreen drawable",
         [](DecorationFixture& f) {
             IDeviceDrawable* drawable = f.base().device().createOffscreenDrawable(8, 8, VEK_PIXEL_FORMAT_RGBA_32);
             EXPECT_EQ(1, f.context().setDrawableForRendering(drawable));
             drawable->release();
         }},
        {"window drawable without window",
         [](DecorationFixture& f) {
             IDeviceDrawable* drawable = f.base().device().createWindowDrawable(nullptr);
             EXPECT_EQ(1, f.context().setDrawableForRendering(drawable));
             drawable->release();
         }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        DecorationFixture fixture;
        item.m_change(fixture);
        // Cleared after the change, because changing the drawable makes calls of its own that
        // would be taken for calls of the decoration.
        fixture.base().device().clearCalls();
        fixture.context().clearNotes();
        const LogDelta warnings(fixture.base().setup(), "GraphicsContext::");
        EXPECT_EQ(nullptr, fixture.context().createWindowDecorationLayer());
        EXPECT_EQ(0u, warnings.added());
        EXPECT_TRUE(fixture.context().m_calls.empty());
        EXPECT_TRUE(fixture.base().device().m_calls.empty());
    }

    // The last case has no fixture with a window: a context on which no drawable was set gives
    // null as well.
    Draw2DContextFixture withoutDrawable;
    EXPECT_EQ(nullptr, withoutDrawable.context().createWindowDecorationLayer());
    EXPECT_TRUE(withoutDrawable.context().m_calls.empty());
}

TEST(ContextDecoration, GivesNullWithAWarningWhenTheLayerCannotBeBegun)
{
    const char* const message = "Unable to create draw2D rendering layer for window decoration";
    // The begin fails in two places: in a frame the context itself refuses, and otherwise the
    // device gives no command buffer. Both have to end in the same warning and in null.
    for (bool inFrame : {true, false}) {
        SCOPED_TRACE(inFrame ? "during frame rendering" : "device refuses");
        DecorationFixture fixture;
        if (inFrame) {
            ASSERT_TRUE(fixture.base().beginFrame());
        } else {
            fixture.base().device().m_buffer2DMode = RecordingGraphicsDevice::BUFFER_REFUSE;
        }
        const LogDelta warned(fixture.base().setup(), message);
        EXPECT_EQ(nullptr, fixture.context().createWindowDecorationLayer());
        EXPECT_EQ(1u, warned.added());
        EXPECT_TRUE(fixture.context().m_colorDraws.empty());
        EXPECT_TRUE(fixture.context().m_texts.empty());
        // No layer was begun, so none may be ended. The same goes for the draws, which would
        // otherwise each be refused with a warning of their own.
        EXPECT_EQ(0u, fixture.context().count("endDraw2DRenderingLayer"));
    }
}

TEST(ContextDecoration, ALayerAlreadyBeingRecordedIsNotDisturbed)
{
    DecorationFixture fixture;
    IDraw2DRenderingLayer* layer = fixture.base().beginLayer();
    ASSERT_NE(nullptr, layer);
    const LogDelta warned(fixture.base().setup(), "Unable to create draw2D rendering layer for window decoration");
    EXPECT_EQ(nullptr, fixture.context().createWindowDecorationLayer());
    EXPECT_EQ(1u, warned.added());
    // One reference beyond the first means that the caller and the context both still hold the
    // layer, so it is still the current one and can be ended normally below.
    EXPECT_EQ(1u, layer->getReferenceCount());
    fixture.context().endDraw2DRenderingLayer();
    layer->release();
}

TEST(ContextDecoration, LongTitleIsCutWithAnEllipsisBeforeTheFirstButton)
{
    DecorationFixture fixture;
    // At the recording font's fixed advance, 200 letters are far wider than the space for the
    // title, so the text has to be cut.
    fixture.window().setTitle(String(std::string(200, 'Q').c_str()));
    fixture.decorate();
    std::vector<const RecordedCall*> runs;
    // The context's note holds the title as it was given, so the cut is looked for in the device's
    // record. The pointers kept here stay good while no further device call is recorded.
    for (const RecordedCall& call : fixture.base().device().m_calls) {
        if (RecordingGraphicsDevice::isRunDraw(call)) {
            runs.push_back(&call);
        }
    }
    // Shortened title and dots come as one run, so the text's end and the run's width can be
    // checked together.
    ASSERT_EQ(1u, runs.size());
    const RecordedCall& run = *runs[0];
    ASSERT_GE(run.m_text.size(), 4u);
    EXPECT_EQ("...", run.m_text.substr(run.m_text.size() - 3));
    EXPECT_EQ(18.0f, run.m_position.x) << "16 right of the border";
    const float end = run.m_position.x + kRecordingFontAdvance * static_cast<float>(run.m_text.size());
    EXPECT_LE(end, 660.0f) << "ends before the first button";
    // The lower bound keeps the cut from being too early: less than one advance is left before the
    // button, so one more letter would not have fitted.
    EXPECT_GT(end, 660.0f - kRecordingFontAdvance);
}

}  // namespace test_context_decoration
