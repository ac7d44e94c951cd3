// GUI item visuals drawn on the recording device: the commands and their
// order, matrices, attributes, clips and texts; what the geometry build
// reuses and what makes it build again; the parts a visual draws and leaves
// out; failures that keep the previous geometry; device switches and the
// release of everything a visual holds (counted by live instances).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_w_device_path_buffer.h"
#include "vek_common/rendering/vek_w_device_uniform_buffer.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_gui_item_drawing {

using namespace vek;
using namespace vek_test;

namespace {

// Raised by the constructors and lowered by the destructors of the two buffer classes below. The
// counts are shared by all tests of the program, so a test that leaves a buffer alive fails its
// own teardown and the teardowns after it as well.
int g_drawingBuffersAlive = 0;
int g_drawingUniformBuffersAlive = 0;

// The buffer carries no outline. The tests tell buffers apart by address and judge a draw by its
// matrix, so what matters here is the lifetime.
class DrawingPathBuffer : public WDevicePathBuffer {
public:
    DrawingPathBuffer() { initObjectInterface(); ++g_drawingBuffersAlive; }
    ~DrawingPathBuffer() override { --g_drawingBuffersAlive; }
};

// Counted apart from the path buffers, so that a failed teardown shows which of the two kinds was
// kept too long.
class DrawingUniformBuffer : public WDeviceUniformBuffer {
public:
    DrawingUniformBuffer() { initObjectInterface(); ++g_drawingUniformBuffersAlive; }
    ~DrawingUniformBuffer() override { --g_drawingUniformBuffersAlive; }
};

// The recording device making path and uniform buffers that count their
// live instances.
class DrawingDevice : public RecordingGraphicsDevice {
public:
    // Shape and rectangle are ignored, so two buffers made from different shapes differ by address
    // alone. A test that needs to know what a buffer was made for asks the cache or the render
    // resources for it and compares the pointers.
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect) override
    {
        (void)p_shape;
        (void)p_rect;
        // Entered in the same list as the draw commands, which lets a test state that a repeated
        // draw made no buffers by counting this name and expecting 0.
        note("createDevicePathBufferFromShape2D");
        DrawingPathBuffer* buffer = new DrawingPathBuffer();
        buffer->setGraphicsDevice(this);
        return buffer;
    }

    // The device buffer is tied to the uniform buffer it was made for, while the descriptor plays
    // no part in these tests.
    IDeviceUniformBuffer* createDeviceUniformBuffer(IUniformBuffer* p_buffer,
                                                    const IUniformBufferDescriptor* p_descriptor) override
    {
        (void)p_descriptor;
        note("createDeviceUniformBuffer");
        DrawingUniformBuffer* buffer = new DrawingUniformBuffer();
        buffer->setGraphicsDevice(this);
        buffer->setUniformBuffer(p_buffer);
        return buffer;
    }

private:
    // Fills in the name and leaves the other fields of the entry as they are constructed. That is
    // enough for count(), but a test must not read rectangles or matrices from such an entry.
    void note(const char* p_name)
    {
        // Appended at the end, so creations and draws stay in the order in which they happened.
        // drawingIsDrawCall() later leaves the creations out.
        m_calls.emplace_back();
        m_calls.back().m_name = p_name;
    }
};

// All five colours differ on purpose. A part drawn with another part's colour is noticed, and the
// full row can expect exactly five attributes and no hit in the colour cache; two equal colours
// would upset those numbers.
const ColorRGBA<float> kDrawingBackground(0.1f, 0.2f, 0.3f, 1.0f);
const ColorRGBA<float> kDrawingText(0.9f, 0.8f, 0.7f, 1.0f);
const ColorRGBA<float> kDrawingBorder(0.4f, 0.5f, 0.6f, 1.0f);
const ColorRGBA<float> kDrawingFocus(0.0f, 0.5f, 1.0f, 1.0f);
const ColorRGBA<float> kDrawingSwatch(1.0f, 0.0f, 0.5f, 1.0f);

// A scale of 2 and a move, so that every place shows in the matrices.
Matrix3x3<float> drawingTransform()
{
    Matrix3x3<float> m;
    m.setTranslation(Vector2<float>(30.0f, 40.0f));
    m.scale(Vector2<float>(2.0f, 2.0f));
    return m;
}

// Literal colours, border widths 1, corners 3, focus ring 2 wide at 1.
GuiItemStateStyleSet drawingStyles()
{
    // Only the base style is filled in; the entries for states such as selected stay as
    // constructed. Border widths, background alpha and focus width are all above zero, so a test
    // makes a part vanish by setting the one value that controls it.
    GuiItemStateStyleSet styles;
    GuiItemStyle& base = styles.base;
    base.background = GuiColor(kDrawingBackground);
    base.foreground = GuiColor(kDrawingText);
    base.borderColor = GuiColor(kDrawingBorder);
    base.focusColor = GuiColor(kDrawingFocus);
    base.padding = vek_setFloat4(2.0f, 2.0f, 2.0f, 2.0f);
    base.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
    base.corners = vek_setFloat4B(3.0f, 3.0f, 3.0f, 3.0f);
    base.focusWidth = 2.0f;
    base.focusSpacing = 1.0f;
    return styles;
}

// A row with every part of the row: check mark, expanded sign, swatch,
// caption, shortcut and submenu arrow.
GuiItemCaptionData drawingFullRow()
{
    GuiItemCaptionData data;
    data.text = "Open";
    data.shortcutText = "F3";
    // The value 2 is what draws the mark. With 1 the column stays empty, as the table of single
    // parts further down shows.
    data.checkState = 2;
    data.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
    // The swatch is drawn in the icon's rectangle, so a row shows either a swatch or an icon image
    // there. The icon test switches this off before it sets an image.
    data.showSwatch = 1;
    data.reserveIcon = 1;
    data.swatchColor = kDrawingSwatch;
    data.submenuArrow = 1;
    return data;
}

// Where p_matrix takes the point p_point.
Vector2<float> drawingMap(const Matrix3x3<float>& p_matrix, float p_x, float p_y)
{
    return p_matrix * Vector2<float>(p_x, p_y);
}

// Whether p_matrix takes the corners of p_local where p_transform takes
// those of p_target.
::testing::AssertionResult drawingMapsRect(const Matrix3x3<float>& p_matrix, const Rect<float>& p_local,
                                           const Matrix3x3<float>& p_transform, const Rect<float>& p_target)
{
    // Laid out in pairs: an even index holds where the draw puts a corner, the next odd index
    // where that corner belongs. Two opposite corners settle both the offset and the size along
    // each axis for matrices that scale and move.
    const Vector2<float> points[4] = {
        drawingMap(p_matrix, p_local.x, p_local.y),
        drawingMap(p_transform, p_target.x, p_target.y),
        drawingMap(p_matrix, p_local.x + p_local.width, p_local.y + p_local.height),
        drawingMap(p_transform, p_target.x + p_target.width, p_target.y + p_target.height),
    };
    // Steps over the pairs, origin first and far corner second. The tolerance of 1e-4 leaves room
    // for rounding, since the two sides reach the same point through different products.
    for (int i = 0; i < 4; i += 2) {
        if (std::fabs(points[i].x - points[i + 1].x) > 1e-4f || std::fabs(points[i].y - points[i + 1].y) > 1e-4f) {
            return ::testing::AssertionFailure() << (i == 0 ? "origin" : "far corner") << " at (" << points[i].x
                                                 << ", " << points[i].y << ") for (" << points[i + 1].x << ", "
                                                 << points[i + 1].y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A draw at p_rect: the built-in shapes fill a 10 by 10 box, the others
// are laid out in item units from the rectangle's origin.
::testing::AssertionResult drawingPlaces(const Matrix3x3<float>& p_matrix, const Matrix3x3<float>& p_transform,
                                         const Rect<float>& p_rect, bool p_unitShape)
{
    // For a rectangle of 16 by 16, a built-in shape has its far corner at (10, 10), so its matrix
    // must enlarge by 1.6 before the item's transform applies. A shape laid out in item units has
    // it at (16, 16) and needs just the move to the rectangle's origin.
    const Rect<float> local(0.0f, 0.0f, p_unitShape ? 10.0f : p_rect.width, p_unitShape ? 10.0f : p_rect.height);
    return drawingMapsRect(p_matrix, local, p_transform, p_rect);
}

// Setting and restoring the clip count as draws here because their place among the others is part
// of what is tested. Creations and other device calls are dropped, so indexes into the filtered
// list do not shift when a buffer is made or found in a cache.
bool drawingIsDrawCall(const RecordedCall& p_call)
{
    const std::string name = p_call.m_name;
    return name == "cmdDraw2DPathBuffer" || name == "cmdDraw2DRect" || name == "cmdDraw2DText" ||
           name == "cmdDraw2DSetClipRect" || name == "cmdDraw2DRestoreClipRect";
}

// Each test changes m_styles, m_transform or a caption record, passes the record to update() and
// then calls draw(), which runs the real drawing code against the recording device. The results
// are read from the device's call list and from the visual's slots. Style changes take effect
// through update(), whereas the transform, size and scale are handed over with each draw.
class GuiItemDrawingTest : public ::testing::Test {
protected:
    GuiItemDrawingTest()
        : m_device(new DrawingDevice()), m_context(vek_createObject<IGraphicsContext>()), m_cache(64)
    {
        // The order matters: the context gets its device before it is initialised, the cache gets
        // the initialised context, the draw context is built on the cache, and the layer that
        // receives the commands is opened last.
        m_context->setDevice(m_device);
        EXPECT_TRUE(m_context->initialize(nullptr, GraphicsDeviceSettings())) << m_setup.logText();
        m_cache.setGraphicsContext(m_context);
        m_drawContext.init(&m_cache);
        beginLayer();
    }
    ~GuiItemDrawingTest() override
    {
        // Taken down from the users to the owners: the layer with its commands, the visual, the
        // draw context, the cache, then the context and the device. The counts are compared last,
        // because any one of these can hold a buffer. Member destructors run after this body, so a
        // buffer still held by a member at this point is reported as alive.
        endLayer();
        m_visual.releaseRenderData();
        m_drawContext.release();
        m_cache.setGraphicsContext(nullptr);
        m_context->release();
        m_device->release();
        EXPECT_EQ(0, g_drawingBuffersAlive);
        EXPECT_EQ(0, g_drawingUniformBuffersAlive);
    }

    void beginLayer()
    {
        // Opening a layer may itself reach the device, so the list is cleared afterwards and a
        // test starts with no calls recorded. The layer returned here is given back in endLayer().
        m_layer = m_context->beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment());
        EXPECT_NE(nullptr, m_layer) << m_setup.logText();
        m_device->clearCalls();
    }
    void endLayer()
    {
        // The null check makes a second call harmless. Tests that close the layer themselves still
        // pass through the fixture's destructor, which calls this again.
        if (m_layer != nullptr) {
            m_context->endDraw2DRenderingLayer();
            vek_releaseObject(m_layer);
            m_layer = nullptr;
        }
    }

    // Returns the change flags of the update, so a test can check which kind of change its new
    // data was taken for. The styles come from m_styles, which has to be altered before the call.
    uint32_t update(const GuiItemCaptionData& p_data, uint32_t p_state = 0)
    {
        return m_visual.update(m_styles, p_state, p_data, nullptr);
    }
    // Clears the call list first, so whatever a test reads afterwards belongs to this draw alone.
    // The default scale of 2 equals the scale in drawingTransform(). Without an update() before
    // it, the call draws the data given last, which is how the tests observe reuse.
    bool_t draw(const RectSize<float>& p_size = RectSize<float>(160.0f, 24.0f), float p_scale = 2.0f,
                bool_t p_useRegions = 1)
    {
        m_device->clearCalls();
        return vek_drawGuiItemVisual2D(m_drawContext, m_visual, p_size, m_transform, p_useRegions, p_scale);
    }
    // The draw commands of the last draw, in order.
    std::vector<const RecordedCall*> drawCalls() const
    {
        // The pointers lead into the device's call list. They have to be used before the next
        // draw(), which clears that list. The same goes for pathDraws().
        std::vector<const RecordedCall*> calls;
        for (const RecordedCall& call : m_device->m_calls) {
            if (drawingIsDrawCall(call)) {
                calls.push_back(&call);
            }
        }
        return calls;
    }
    // The path buffer draws of the last draw, in order.
    std::vector<const RecordedCall*> pathDraws() const { return m_device->callsNamed("cmdDraw2DPathBuffer"); }
    const Rect<float>& rect(uint32_t p_index) const { return m_visual.getLayoutRect(p_index); }
    IDrawingAttribute* attribute(uint32_t p_slot) const { return m_visual.getAttribute(p_slot); }
    IDevicePathBuffer* buffer(uint32_t p_slot) const { return m_visual.getPathBuffer(p_slot); }

    // Declared first, and therefore constructed before the other members and destroyed after them.
    // The context, the cache and the visual live entirely within its lifetime, and so does the
    // second device that some tests borrow from it.
    GraphicsContextSetup m_setup;
    DrawingDevice* m_device;
    IGraphicsContext* m_context;
    GuiBoxBufferCache m_cache;
    GuiItemDrawContext m_drawContext;
    IDraw2DRenderingLayer* m_layer = nullptr;
    GuiItemStateStyleSet m_styles = drawingStyles();
    Matrix3x3<float> m_transform = drawingTransform();
    GuiItemVisual2D m_visual;
};

}  // namespace

// Compares the whole command sequence with a table, index by index. Fill and border come before
// the clip is set, the signs, swatch and texts lie inside it, and the focus ring follows the
// restore, so the content rectangle does not cut the ring.
TEST_F(GuiItemDrawingTest, AFullRowDrawsEveryPartInOrderAtItsPlaceWithItsColour)
{
    update(drawingFullRow(), kGuiItemStateFocused);
    ASSERT_TRUE(draw()) << m_setup.logText();

    struct Expected {
        const char* m_name;
        uint32_t m_buffer;
        uint32_t m_attribute;
        uint32_t m_rect;
        bool m_unitShape;
    };
    // Marks a table column that does not apply to a call and skips its check. It has to stay
    // outside the range of the buffer and colour slots.
    const uint32_t none = 99;
    const Expected expected[] = {
        {"cmdDraw2DPathBuffer", kGuiItemBufferBoxFill, kGuiItemColorBackground, kGuiItemRectFrame, false},
        {"cmdDraw2DPathBuffer", kGuiItemBufferBorder, kGuiItemColorBorder, kGuiItemRectFrame, false},
        {"cmdDraw2DSetClipRect", none, none, kGuiItemRectContent, false},
        {"cmdDraw2DPathBuffer", kGuiItemBufferGlyph, kGuiItemColorText, kGuiItemRectGlyph, true},
        {"cmdDraw2DPathBuffer", kGuiItemBufferMark, kGuiItemColorText, kGuiItemRectCheck, true},
        {"cmdDraw2DPathBuffer", kGuiItemBufferArrow, kGuiItemColorText, kGuiItemRectArrow, true},
        {"cmdDraw2DPathBuffer", kGuiItemBufferSwatch, kGuiItemColorSwatch, kGuiItemRectIcon, false},
        {"cmdDraw2DText", none, kGuiItemColorText, kGuiItemRectCaption, false},
        {"cmdDraw2DText", none, kGuiItemColorText, kGuiItemRectShortcut, false},
        {"cmdDraw2DRestoreClipRect", none, none, kGuiItemRectContent, false},
        {"cmdDraw2DPathBuffer", kGuiItemBufferFocusRing, kGuiItemColorFocus, kGuiItemRectFocus, false},
    };
    const std::vector<const RecordedCall*> calls = drawCalls();
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), calls.size());
    const float scale = 2.0f;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Expected& want = expected[i];
        const RecordedCall& call = *calls[i];
        SCOPED_TRACE(testing::Message() << "draw " << i << " " << want.m_name);
        ASSERT_EQ(std::string(want.m_name), call.m_name);
        // An empty rectangle would have both corners at one point and make the placement check say
        // little, so each expected part must first have an area.
        const Rect<float>& place = rect(want.m_rect);
        EXPECT_TRUE(place.width > 0.0f && place.height > 0.0f);
        if (want.m_buffer != none) {
            ASSERT_NE(nullptr, buffer(want.m_buffer));
            EXPECT_EQ(static_cast<const void*>(buffer(want.m_buffer)), call.m_object);
            EXPECT_TRUE(drawingPlaces(call.m_transform2D, m_transform, place, want.m_unitShape));
            EXPECT_EQ(nullptr, call.m_uniformBuffer);
            EXPECT_EQ(nullptr, call.m_stroke);
        }
        if (want.m_attribute != none) {
            ASSERT_NE(nullptr, attribute(want.m_attribute));
            EXPECT_EQ(attribute(want.m_attribute), call.m_fill);
        }
        if (std::string(want.m_name) == "cmdDraw2DText") {
            // Texts are passed in display pixels: a caption 40 units wide and 20 high becomes a
            // box of 80 by 40 at scale 2. Multiplying by 2 is exact for floats, which permits
            // comparing the boxes without a tolerance.
            const Rect<float> box(place.x * scale, place.y * scale, place.width * scale, place.height * scale);
            EXPECT_EQ(box, call.m_rect);
            EXPECT_EQ(want.m_rect == kGuiItemRectCaption ? "Open" : "F3", call.m_text);
            EXPECT_EQ(VEK_TEXT_INDENTATION_LEFT, call.m_indentation);
            ASSERT_NE(nullptr, call.m_textPage);
            const TextPage* page = static_cast<const TextPage*>(call.m_textPage);
            EXPECT_EQ(VEK_VERTICAL_PLACEMENT_CENTER, page->vPlacement);
            EXPECT_EQ(VEK_TEXT_PAGE_TYPE_ELLIPSIS, page->pageType);
            // Text laid out in display pixels goes back through the transform.
            EXPECT_TRUE(drawingMapsRect(call.m_transform2D, box, m_transform, place));
            EXPECT_EQ(nullptr, call.m_stroke);
            EXPECT_EQ(nullptr, call.m_cursor);
            EXPECT_EQ(nullptr, call.m_selection);
        }
        // Unlike the texts, the clip keeps item units and the item's own transform. The restore is
        // expected to carry the same rectangle and matrix as the set.
        if (std::string(want.m_name).find("Clip") != std::string::npos) {
            EXPECT_EQ(place, call.m_rect);
            EXPECT_EQ(m_transform, call.m_transform2D);
        }
    }
    // The colours as given, each its own attribute.
    const ColorRGBA<float> colors[] = {kDrawingBackground, kDrawingText, kDrawingBorder, kDrawingFocus,
                                       kDrawingSwatch};
    // The colours are looked up by slot number, so their order in the array above has to follow
    // the slots, and the array needs an entry for each one.
    for (uint32_t slot = 0; slot < kGuiItemColorCount; ++slot) {
        IUniformBuffer* uniforms = attribute(slot)->getMutableMaterialUniforms(0);
        ASSERT_NE(nullptr, uniforms);
        EXPECT_EQ(colors[slot], uniforms->getUniform(0)->getValueColorRGBAFloat()) << slot;
    }

    const GuiItemDrawCounters counters = m_drawContext.getCounters();
    // Five different colours give five attributes. The text colour serves the sign, the mark, the
    // arrow and both captions, yet it counts once, because those parts share one slot.
    EXPECT_EQ(5u, counters.render.attributesCreated);
    EXPECT_EQ(0u, counters.render.colorCacheHits);
    // The expanded sign, the check mark and the arrow's collapsed sign.
    EXPECT_EQ(3u, counters.render.pathBuffersCreated);
    // The counters add up to the table: fill, border, ring, one swatch counted as an image and
    // three glyphs make the 7 path buffer draws. With 2 texts, and the set and restore of the clip
    // as 2 clips, that gives the 11 calls.
    EXPECT_EQ(1u, counters.fills);
    EXPECT_EQ(1u, counters.borders);
    EXPECT_EQ(1u, counters.focusRings);
    EXPECT_EQ(1u, counters.images);
    EXPECT_EQ(3u, counters.glyphs);
    EXPECT_EQ(2u, counters.texts);
    EXPECT_EQ(2u, counters.clips);
    m_drawContext.resetCounters();
    EXPECT_EQ(0u, m_drawContext.getCounters().clips);
}

// Separates three things that could each cause work: drawing again, building the geometry again
// and creating device objects. A repeated draw issues all its commands anew but does neither of
// the other two.
TEST_F(GuiItemDrawingTest, ASecondDrawReusesTheGeometryAndAColourChangeRebuildsOnlyIt)
{
    update(drawingFullRow());
    ASSERT_TRUE(draw());
    const GuiItemRevisions first = m_visual.getRevisions();
    EXPECT_EQ(1u, first.geometry);
    const size_t drawn = drawCalls().size();
    IDevicePathBuffer* fill = buffer(kGuiItemBufferBoxFill);
    IDrawingAttribute* background = attribute(kGuiItemColorBackground);

    ASSERT_TRUE(draw());
    EXPECT_EQ(first.geometry, m_visual.getRevisions().geometry) << "built once";
    EXPECT_EQ(first.layout, m_visual.getRevisions().layout);
    EXPECT_EQ(0u, m_device->count("createDevicePathBufferFromShape2D"));
    EXPECT_EQ(0u, m_device->count("createDeviceUniformBuffer"));
    EXPECT_EQ(drawn, drawCalls().size()) << "drawn again all the same";
    EXPECT_EQ(fill, buffer(kGuiItemBufferBoxFill));

    m_styles.base.background = GuiColor(0.5f, 0.5f, 0.0f, 1.0f);
    // The flags must equal the appearance bit exactly. A layout or text bit beside it would mean
    // that a plain colour change also sets off more costly work.
    EXPECT_EQ(kGuiItemChangeAppearance, update(drawingFullRow()));
    ASSERT_TRUE(draw());
    const GuiItemRevisions second = m_visual.getRevisions();
    EXPECT_EQ(first.layout, second.layout) << "a colour is no layout";
    EXPECT_EQ(first.text, second.text);
    // The attributes belong to the geometry build, so a new colour raises this revision by one
    // although the box itself is found again in the cache.
    EXPECT_EQ(first.geometry + 1, second.geometry);
    EXPECT_EQ(fill, buffer(kGuiItemBufferBoxFill)) << "the same box from the cache";
    ASSERT_NE(nullptr, attribute(kGuiItemColorBackground));
    EXPECT_NE(background, attribute(kGuiItemColorBackground));
    EXPECT_EQ(attribute(kGuiItemColorBackground), pathDraws().front()->m_fill);
    // A successful draw uses up the flags. If they stayed set, the next draw would build once more
    // for a change already dealt with.
    EXPECT_EQ(0u, m_visual.getChangeFlags());
}

// The transform counts only where the geometry depends on it: without
// regions, and for the selected tab whose shape is always flattened.
TEST_F(GuiItemDrawingTest, AMovedTransformRebuildsOnlyWhereTheGeometryDependsOnIt)
{
    struct Case {
        const char* m_name;
        bool_t m_useRegions;
        uint32_t m_kind;
        uint32_t m_state;
        bool m_rebuilds;
    };
    const Case cases[] = {
        {"row with regions", 1, VEK_GUI_ITEM_ROW, 0, false},
        {"row flattened", 0, VEK_GUI_ITEM_ROW, 0, true},
        {"unselected tab with regions", 1, VEK_GUI_ITEM_TAB, 0, false},
        {"selected tab with regions", 1, VEK_GUI_ITEM_TAB, kGuiItemStateSelected, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        GuiItemCaptionData data;
        data.text = "Tab";
        data.kind = c.m_kind;
        update(data, c.m_state);
        // The previous case moved the transform, so it is put back before the first draw. The
        // visual itself is carried over from case to case, which is why the revisions are compared
        // with the count taken here and not with fixed numbers.
        m_transform = drawingTransform();
        ASSERT_TRUE(draw(RectSize<float>(60.0f, 20.0f), 2.0f, c.m_useRegions));
        const uint64_t built = m_visual.getRevisions().geometry;
        // The key is the transform the geometry was built for. Where the geometry does not depend
        // on it, the key stays a default matrix, so a move leaves it equal and nothing is rebuilt.
        EXPECT_EQ(c.m_rebuilds ? m_transform : Matrix3x3<float>(), m_visual.getGeometryKey()) << "key";
        m_transform.translate(Vector2<float>(5.0f, 0.0f));
        ASSERT_TRUE(draw(RectSize<float>(60.0f, 20.0f), 2.0f, c.m_useRegions));
        // If a row with regions stands at revision 4 after the first draw, the move leaves it at 4
        // and the switch to flattened shapes makes it 5. A flattened row goes from 4 to 5 by the
        // move and to 6 by the switch.
        EXPECT_EQ(built + (c.m_rebuilds ? 1 : 0), m_visual.getRevisions().geometry);
        ASSERT_TRUE(draw(RectSize<float>(60.0f, 20.0f), 2.0f, !c.m_useRegions));
        EXPECT_EQ(built + (c.m_rebuilds ? 2 : 1), m_visual.getRevisions().geometry) << "the region choice counts";
    }
}

// Which path buffers a visual draws, in order, with which attribute.
TEST_F(GuiItemDrawingTest, EachPartIsDrawnOnlyWhenItsInputsAskForIt)
{
    struct Draw {
        uint32_t m_buffer;
        uint32_t m_attribute;
        uint32_t m_rect;
    };
    const Draw fill = {kGuiItemBufferBoxFill, kGuiItemColorBackground, kGuiItemRectFrame};
    const Draw border = {kGuiItemBufferBorder, kGuiItemColorBorder, kGuiItemRectFrame};
    // Check mark, separator line and progress band all sit in the mark slot and differ in colour
    // and rectangle. The slot holds one buffer, so the kind and the flags decide which of them it
    // is.
    const Draw check = {kGuiItemBufferMark, kGuiItemColorText, kGuiItemRectCheck};
    const Draw line = {kGuiItemBufferMark, kGuiItemColorBorder, kGuiItemRectLine};
    const Draw glyph = {kGuiItemBufferGlyph, kGuiItemColorText, kGuiItemRectGlyph};
    const Draw band = {kGuiItemBufferMark, kGuiItemColorFocus, kGuiItemRectBand};
    const Draw checker = {kGuiItemBufferSwatch, kGuiItemColorText, kGuiItemRectFrame};
    struct Case {
        const char* m_name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. Each gets
        // the caption record and the styles to alter before the update.
        void (*m_change)(GuiItemCaptionData&, GuiItemStateStyleSet&);
        std::vector<Draw> m_draws;
    };
    const Case cases[] = {
        {"check state 2 draws the mark", [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) { p_data.checkState = 2; },
         {fill, border, check}},
        {"check state 1 draws nothing in its column",
         [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) { p_data.checkState = 1; },
         {fill, border}},
        {"a separator never draws a check mark",
         [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) {
             // Both are set at once to show which one wins: the line takes the mark slot and no
             // check mark appears.
             p_data.checkState = 2;
             p_data.separator = 1;
         },
         {fill, border, line}},
        {"a transparent background is not filled",
         [](GuiItemCaptionData&, GuiItemStateStyleSet& p_styles) {
             // The colour parts are full white, so it is the alpha of 0 alone that leaves the fill
             // out.
             p_styles.base.background = GuiColor(1.0f, 1.0f, 1.0f, 0.0f);
         },
         {border}},
        {"no border widths draw no border",
         [](GuiItemCaptionData&, GuiItemStateStyleSet& p_styles) {
             p_styles.base.borderWidth = vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f);
         },
         {fill}},
        {"a reserved disclosure draws no sign",
         [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) { p_data.disclosure = VEK_GUI_DISCLOSURE_RESERVED; },
         {fill, border}},
        {"a collapsed disclosure draws its sign",
         [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) { p_data.disclosure = VEK_GUI_DISCLOSURE_COLLAPSED; },
         {fill, border, glyph}},
        {"a progress band is filled with the focus colour",
         [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) {
             p_data.kind = VEK_GUI_ITEM_PROGRESS;
             p_data.progress = 0.5f;
         },
         {fill, border, band}},
        {"a checkerboard covers the frame before the border",
         [](GuiItemCaptionData& p_data, GuiItemStateStyleSet&) {
             // The pattern goes into the swatch slot but covers the frame, not the icon's
             // rectangle. It comes before the border, which therefore stays visible on top.
             p_data.kind = VEK_GUI_ITEM_CHECKERBOARD;
             p_data.checkerSize = 4.0f;
         },
         {fill, checker, border}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        GuiItemCaptionData data;
        data.text = "Item";
        // The previous case may have altered the styles, so each case starts again from the common
        // ones and then applies its own change.
        m_styles = drawingStyles();
        c.m_change(data, m_styles);
        update(data);
        ASSERT_TRUE(draw());
        const std::vector<const RecordedCall*> draws = pathDraws();
        ASSERT_EQ(c.m_draws.size(), draws.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            const Draw& want = c.m_draws[i];
            EXPECT_EQ(static_cast<const void*>(buffer(want.m_buffer)), draws[i]->m_object) << i;
            EXPECT_EQ(attribute(want.m_attribute), draws[i]->m_fill) << i;
            // Check mark and sign are built-in shapes in a 10 by 10 box. Line, band, checkerboard,
            // fill and border are made at the size of their rectangle.
            const bool unitShape = want.m_rect == kGuiItemRectCheck || want.m_rect == kGuiItemRectGlyph;
            EXPECT_TRUE(drawingPlaces(draws[i]->m_transform2D, m_transform, rect(want.m_rect), unitShape)) << i;
        }
        if (data.kind == VEK_GUI_ITEM_CHECKERBOARD) {
            IDevicePathBuffer* expected = nullptr;
            // Asks the cache with the frame's size and the same cell size of 4. Getting the very
            // buffer the visual holds shows that it was made with these values. The reference
            // received here has to be given back, or the teardown would count a buffer still
            // alive.
            ASSERT_TRUE(m_cache.getCheckerBuffer(RectSize<float>(rect(kGuiItemRectFrame).width,
                                                                 rect(kGuiItemRectFrame).height),
                                                 m_transform, &expected, 4.0f));
            EXPECT_EQ(expected, buffer(kGuiItemBufferSwatch));
            vek_releaseCountedReference(expected);
        }
    }
}

TEST_F(GuiItemDrawingTest, DisclosureSignsAndGlyphsComeFromTheRenderResources)
{
    struct Case {
        uint32_t m_glyph;
        uint32_t m_disclosure;
        bool_t m_plusMinus;
        uint32_t m_state;
        uint32_t m_slot;
    };
    // Signs take slot 0 when collapsed and 1 when expanded, with 2 added for the plus and minus
    // form. A glyph numbered g takes slot 5 + 2g, and the next one when the item is selected, so a
    // g of 3 would give 11 and 12. The fifth case has a glyph and a disclosure at once, and the
    // glyph wins.
    const Case cases[] = {
        {VEK_GUI_GLYPH_NONE, VEK_GUI_DISCLOSURE_COLLAPSED, 0, 0, 0},
        {VEK_GUI_GLYPH_NONE, VEK_GUI_DISCLOSURE_EXPANDED, 0, 0, 1},
        {VEK_GUI_GLYPH_NONE, VEK_GUI_DISCLOSURE_COLLAPSED, 1, 0, 2},
        {VEK_GUI_GLYPH_NONE, VEK_GUI_DISCLOSURE_EXPANDED, 1, 0, 3},
        {VEK_GUI_GLYPH_CHECK, VEK_GUI_DISCLOSURE_EXPANDED, 0, 0, 5 + 2 * VEK_GUI_GLYPH_CHECK},
        {VEK_GUI_GLYPH_CHECK, VEK_GUI_DISCLOSURE_NONE, 0, kGuiItemStateSelected, 6 + 2 * VEK_GUI_GLYPH_CHECK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "glyph " << c.m_glyph << " disclosure " << c.m_disclosure);
        GuiItemCaptionData data;
        data.glyph = c.m_glyph;
        data.disclosure = c.m_disclosure;
        data.plusMinus = c.m_plusMinus;
        update(data, c.m_state);
        ASSERT_TRUE(draw());
        ASSERT_NE(nullptr, buffer(kGuiItemBufferGlyph));
        EXPECT_EQ(m_drawContext.getRenderResources()->getPathBufferSlot(c.m_slot), buffer(kGuiItemBufferGlyph));
    }
}

TEST_F(GuiItemDrawingTest, TabsSelectedWithTheTabShapeUnselectedSquareWithADivider)
{
    // Four different widths show which of them count. The selected tab's border band is 3 wide,
    // the largest of 1, 3 and 2; the 5 at the end is larger but has no say.
    m_styles.base.borderWidth = vek_setFloat4(1.0f, 3.0f, 2.0f, 5.0f);
    m_styles.base.corners = vek_setFloat4B(4.0f, 4.0f, 4.0f, 4.0f);
    GuiItemCaptionData data;
    data.kind = VEK_GUI_ITEM_TAB;
    data.text = "Tab";
    const RectSize<float> size(60.0f, 24.0f);

    // The selected tab comes from the cache's tab shapes, made for the current transform. It has
    // no divider, so fill and border are its only path draws.
    update(data, kGuiItemStateSelected);
    ASSERT_TRUE(draw(size));
    IDevicePathBuffer* expected = nullptr;
    ASSERT_TRUE(m_cache.getTabBuffer(size, m_styles.base.corners, m_transform, &expected));
    EXPECT_EQ(expected, buffer(kGuiItemBufferBoxFill));
    ASSERT_TRUE(m_cache.getTabBorderBuffer(size, m_styles.base.corners, m_transform, &expected, 3.0f));
    EXPECT_EQ(expected, buffer(kGuiItemBufferBorder)) << "a band of max(left, top, right)";
    EXPECT_EQ(nullptr, buffer(kGuiItemBufferMark)) << "no divider";
    EXPECT_EQ(2u, pathDraws().size());

    update(data, 0);
    ASSERT_TRUE(draw(size));
    // The fill is looked up with corners of 0 although the style asks for 4, while the border
    // lookup below keeps the style's corners.
    ASSERT_TRUE(m_cache.getBoxBuffer(size, vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f), m_styles.base.borderWidth, 0, 1,
                                     m_transform, &expected));
    EXPECT_EQ(expected, buffer(kGuiItemBufferBoxFill)) << "square corners";
    ASSERT_TRUE(m_cache.getBoxBuffer(size, m_styles.base.corners, m_styles.base.borderWidth, 1, 1, m_transform,
                                     &expected));
    EXPECT_EQ(expected, buffer(kGuiItemBufferBorder));
    const Rect<float>& line = rect(kGuiItemRectLine);
    // In a tab of 60 by 24 the divider takes the last unit of the width, from 59 to 60, and the
    // middle third of the height, from 8 to 16.
    EXPECT_EQ(Rect<float>(59.0f, 8.0f, 1.0f, 8.0f), line);
    ASSERT_TRUE(m_cache.getBoxBuffer(RectSize<float>(1.0f, 8.0f), vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f),
                                     vek_setFloat4(0.0f, 0.0f, 0.0f, 0.0f), 0, 1, m_transform, &expected));
    EXPECT_EQ(expected, buffer(kGuiItemBufferMark));
    vek_releaseCountedReference(expected);
    const std::vector<const RecordedCall*> draws = pathDraws();
    ASSERT_EQ(3u, draws.size());
    EXPECT_EQ(static_cast<const void*>(buffer(kGuiItemBufferMark)), draws[2]->m_object);
    EXPECT_EQ(attribute(kGuiItemColorBorder), draws[2]->m_fill);
    EXPECT_TRUE(drawingPlaces(draws[2]->m_transform2D, m_transform, line, false));
    // The divider lies outside the content: drawn before the clip is set.
    const std::vector<const RecordedCall*> calls = drawCalls();
    // Guards the access to the fourth call below.
    ASSERT_LT(3u, calls.size());
    EXPECT_EQ(draws[2], calls[2]);
    EXPECT_EQ(std::string("cmdDraw2DSetClipRect"), calls[3]->m_name);
    // The content must end at or before 59, where the divider starts. If it reached further, the
    // captions could run over the line.
    EXPECT_FALSE(rect(kGuiItemRectContent).x + rect(kGuiItemRectContent).width > line.x);
}

TEST_F(GuiItemDrawingTest, AnIconOfAnotherDeviceFailsTheBuildAndKeepsThePreviousGeometry)
{
    // Icon images with a device material of this device and of another one.
    IDrawingAttribute* icons[2] = {};
    // The second device comes from the setup and is not the one the fixture's context draws on, so
    // a material tied to it cannot be used for this draw.
    IGraphicsDevice* devices[2] = {m_device, &m_setup.device()};
    for (int i = 0; i < 2; ++i) {
        icons[i] = vek_createObject<IDrawingAttribute>();
        IDeviceMaterial* material = vek_createObject<IDeviceMaterial>();
        material->setGraphicsDevice(devices[i]);
        icons[i]->setDeviceMaterial(material);
        material->release();
    }
    GuiItemCaptionData data = drawingFullRow();
    // Swatch and image share the icon's rectangle, so the swatch gives way here.
    data.showSwatch = 0;
    data.iconImage = icons[0];
    data.iconSourceRect = Rect<float>(4.0f, 4.0f, 32.0f, 16.0f);
    update(data);
    ASSERT_TRUE(draw());
    ASSERT_EQ(1u, m_device->count("cmdDraw2DRect"));
    // Refers to an entry in the call list and is valid until the next draw() clears it.
    const RecordedCall& image = *m_device->find("cmdDraw2DRect");
    EXPECT_EQ(data.iconSourceRect, image.m_rect);
    // The image is drawn at its source size from the origin, 32 by 16, and the matrix does the
    // shrinking and placing.
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 32.0f, 16.0f), image.m_rect2);
    EXPECT_EQ(icons[0], image.m_fill);
    EXPECT_EQ(nullptr, image.m_stroke);
    // Fitted into the 16 x 16 slot: half size, centred vertically.
    const Rect<float>& slot = rect(kGuiItemRectIcon);
    // The slot is 16 wide and the source 32, which gives a factor of 0.5 and an image of 16 by 8.
    // The 8 units left over in height are split evenly, hence the 4 added to y.
    EXPECT_TRUE(drawingMapsRect(image.m_transform2D, image.m_rect2, m_transform,
                                Rect<float>(slot.x, slot.y + 4.0f, 16.0f, 8.0f)));
    EXPECT_EQ(1u, m_drawContext.getCounters().images);

    IDevicePathBuffer* kept[kGuiItemBufferCount];
    for (uint32_t i = 0; i < kGuiItemBufferCount; ++i) {
        kept[i] = buffer(i);
    }
    const uint64_t built = m_visual.getRevisions().geometry;
    data.iconImage = icons[1];
    update(data);
    // The failure has to come before the first command, or half an item would be on the layer. The
    // slots keep their old buffers and the revision stays, but the geometry is marked invalid, so
    // the next draw tries to build again.
    EXPECT_FALSE(draw());
    EXPECT_TRUE(drawCalls().empty());
    EXPECT_FALSE(m_visual.isGeometryValid());
    EXPECT_EQ(built, m_visual.getRevisions().geometry);
    for (uint32_t i = 0; i < kGuiItemBufferCount; ++i) {
        EXPECT_EQ(kept[i], buffer(i)) << i;
    }

    // With a usable icon the same visual recovers without being released or reset.
    data.iconImage = icons[0];
    update(data);
    EXPECT_TRUE(draw());
    for (IDrawingAttribute* icon : icons) {
        icon->release();
    }
}

// An empty box is a valid result, not a failure: the draw answers true, the geometry counts as
// valid and all slots are emptied. A failed build does the opposite and answers false, is invalid
// and keeps its slots.
TEST_F(GuiItemDrawingTest, AnEmptyBoxDrawsNothingAndAnswersTrue)
{
    update(drawingFullRow(), kGuiItemStateFocused);
    ASSERT_TRUE(draw());
    ASSERT_NE(nullptr, buffer(kGuiItemBufferBoxFill));
    // A width or a height of zero is enough on its own. The full size drawn first makes sure that
    // there is something to clear.
    for (const RectSize<float>& size : {RectSize<float>(0.0f, 24.0f), RectSize<float>(160.0f, 0.0f)}) {
        EXPECT_TRUE(draw(size));
        EXPECT_TRUE(drawCalls().empty());
        EXPECT_TRUE(m_visual.isGeometryValid());
        for (uint32_t i = 0; i < kGuiItemBufferCount; ++i) {
            EXPECT_EQ(nullptr, buffer(i)) << i;
        }
        for (uint32_t i = 0; i < kGuiItemColorCount; ++i) {
            EXPECT_EQ(nullptr, attribute(i)) << i;
        }
    }
}

TEST_F(GuiItemDrawingTest, BadScalesTransformsAndAMissingContextFailWithoutDrawing)
{
    update(drawingFullRow());
    ASSERT_TRUE(draw());
    IDevicePathBuffer* fill = buffer(kGuiItemBufferBoxFill);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* m_name;
        float m_scale;
        Matrix3x3<float> m_transform;
    };
    // The value 1e-39 is above zero and finite, but its inverse of 1e39 exceeds the largest float,
    // about 3.4e38, and becomes infinite. A check for positive, finite scales alone would let it
    // through.
    const Case cases[] = {
        {"scale 0", 0.0f, drawingTransform()},
        {"negative scale", -1.0f, drawingTransform()},
        {"NaN scale", nan, drawingTransform()},
        {"infinite scale", inf, drawingTransform()},
        {"scale whose inverse is infinite", 1e-39f, drawingTransform()},
        {"projective transform", 1.0f, Matrix3x3<float>(1, 0, 0.5f, 0, 1, 0, 0, 0, 1)},
        {"NaN in the transform", 1.0f, Matrix3x3<float>(1, 0, 0, 0, nan, 0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        m_transform = c.m_transform;
        EXPECT_FALSE(draw(RectSize<float>(160.0f, 24.0f), c.m_scale));
        EXPECT_TRUE(drawCalls().empty());
        // The fill buffer from the good draw survives each failed one, while the geometry no
        // longer counts as valid.
        EXPECT_FALSE(m_visual.isGeometryValid());
        EXPECT_EQ(fill, buffer(kGuiItemBufferBoxFill));
    }
    // Put back to a good transform, so that the missing context is the one reason left for the
    // next failure.
    m_transform = drawingTransform();
    m_cache.setGraphicsContext(nullptr);
    EXPECT_FALSE(draw());
    // The draw context gives up its resources when the cache has no context, yet the visual keeps
    // its own buffers. Once the context is back, the draw below works without another update().
    EXPECT_EQ(nullptr, m_drawContext.getRenderResources()) << "dropped without a context";
    EXPECT_EQ(fill, buffer(kGuiItemBufferBoxFill));
    m_cache.setGraphicsContext(m_context);
    EXPECT_TRUE(draw());
}

// No update() follows the switch: the draw itself has to notice that the resources belong to
// another device and build everything anew.
TEST_F(GuiItemDrawingTest, ADeviceSwitchMakesNewResourcesAndRebuilds)
{
    update(drawingFullRow());
    ASSERT_TRUE(draw());
    GuiItemRenderResources2D* first = m_drawContext.getRenderResources();
    EXPECT_EQ(first, m_visual.getRenderResources());
    const uint64_t generation = m_drawContext.getGeneration();
    const uint64_t built = m_visual.getRevisions().geometry;
    ASSERT_TRUE(draw());
    EXPECT_EQ(first, m_drawContext.getRenderResources()) << "kept while nothing changed";

    // The layer is closed before the context is taken down, and the new device is set while the
    // context is not initialised. beginLayer() is not used afterwards because it clears the calls
    // of m_device, whereas the commands now go to the other device.
    endLayer();
    ASSERT_TRUE(m_context->deinitialize());
    RecordingGraphicsDevice& other = m_setup.device();
    m_context->setDevice(&other);
    ASSERT_TRUE(m_context->initialize(nullptr, GraphicsDeviceSettings()));
    m_layer = m_context->beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment());
    ASSERT_NE(nullptr, m_layer);
    other.clearCalls();

    ASSERT_TRUE(draw());
    GuiItemRenderResources2D* second = m_drawContext.getRenderResources();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second, m_visual.getRenderResources());
    // The generation tells new resources from old ones even if an object were created at the same
    // address as the one before it.
    EXPECT_NE(generation, m_drawContext.getGeneration());
    EXPECT_EQ(&other, second->getDevice());
    EXPECT_EQ(built + 1, m_visual.getRevisions().geometry);
    EXPECT_EQ(0u, m_device->count("cmdDraw2DPathBuffer"));
    // Fill, border, expanded sign, check mark, arrow and swatch make six. The item is not focused
    // here, so there is no ring.
    EXPECT_EQ(6u, other.count("cmdDraw2DPathBuffer"));
    for (const RecordedCall* call : other.callsNamed("cmdDraw2DPathBuffer")) {
        const IDevicePathBuffer* drawn = static_cast<const IDevicePathBuffer*>(call->m_object);
        // Checks the owner of every buffer drawn, since a single one kept from the first device
        // would be handed to a device that did not make it.
        EXPECT_EQ(static_cast<IGraphicsDevice*>(&other),
                  const_cast<IDevicePathBuffer*>(drawn)->getMutableGraphicsDevice(0));
    }
}

TEST_F(GuiItemDrawingTest, ReleasingTheRenderDataLeavesNothingAlive)
{
    // Stands outside the tree of m_visual, so releasing that tree does not touch it. Its buffers
    // are the ones expected to be left over further down.
    GuiItemVisual2D held;
    // Asking for child 1 makes two children, which the count after the loop confirms. Parent,
    // child and the separate visual are each drawn, so all three hold render data.
    for (GuiItemVisual2D* visual : {&m_visual, m_visual.getChild(1), &held}) {
        GuiItemCaptionData data = drawingFullRow();
        data.swatchColor = ColorRGBA<float>(0.0f, 1.0f, 0.0f, 1.0f);
        visual->update(m_styles, kGuiItemStateFocused, data, nullptr);
        ASSERT_TRUE(vek_drawGuiItemVisual2D(m_drawContext, *visual, RectSize<float>(160.0f, 24.0f), m_transform, 1,
                                            2.0f));
    }
    EXPECT_EQ(2u, m_visual.getChildCount());

    // Releases the children together with the visual, so the pointer to the child used in the loop
    // must not be used after this.
    m_visual.releaseRenderData();
    EXPECT_EQ(0u, m_visual.getChildCount());
    EXPECT_EQ(nullptr, m_visual.getRenderResources());
    for (uint32_t i = 0; i < kGuiItemBufferCount; ++i) {
        EXPECT_EQ(nullptr, buffer(i)) << i;
    }
    for (uint32_t i = 0; i < kGuiItemColorCount; ++i) {
        EXPECT_EQ(nullptr, attribute(i)) << i;
    }
    EXPECT_FALSE(m_visual.isGeometryValid());
    EXPECT_FALSE(m_visual.isLayoutValid());
    // The frame flag is set again, so the next update and draw start from the beginning instead of
    // relying on a layout that is gone.
    EXPECT_NE(0u, m_visual.getChangeFlags() & kGuiItemChangeFrame);

    // The engine lets go of its cache and resources, the layer of its
    // commands: only what "held" keeps stays.
    endLayer();
    m_drawContext.release();
    m_cache.setGraphicsContext(nullptr);
    // Counts above zero show that a visual holds references of its own, which outlast the cache,
    // the resources and the layer. The drop to zero after the release below shows that nothing
    // else held them.
    EXPECT_LT(0, g_drawingBuffersAlive);
    EXPECT_LT(0, g_drawingUniformBuffersAlive);
    held.releaseRenderData();
    EXPECT_EQ(0, g_drawingBuffersAlive);
    EXPECT_EQ(0, g_drawingUniformBuffersAlive);

    // And the visual draws again once there is a context.
    m_cache.setGraphicsContext(m_context);
    // The draw context was released but is not initialised again here. Setting the cache's context
    // and opening a layer are enough for it to provide resources once more.
    beginLayer();
    update(drawingFullRow());
    EXPECT_TRUE(draw());
}

TEST_F(GuiItemDrawingTest, CaptionsAreCentredForTilesAndForButtonsWithTheCaptionAboveOrBelow)
{
    struct Case {
        uint32_t m_kind;
        uint32_t m_placement;
        TextIndentationEnum m_indentation;
    };
    // The placement matters for buttons and toggles, where above and below centre the caption and
    // left or default do not. A row stays left-aligned even with the caption above, and a tile is
    // centred even with it on the right.
    const Case cases[] = {
        {VEK_GUI_ITEM_ROW, VEK_GUI_CAPTION_PLACEMENT_TOP, VEK_TEXT_INDENTATION_LEFT},
        {VEK_GUI_ITEM_ICON_TILE, VEK_GUI_CAPTION_PLACEMENT_RIGHT, VEK_TEXT_INDENTATION_CENTER},
        {VEK_GUI_ITEM_BUTTON, VEK_GUI_CAPTION_PLACEMENT_TOP, VEK_TEXT_INDENTATION_CENTER},
        {VEK_GUI_ITEM_BUTTON, VEK_GUI_CAPTION_PLACEMENT_BOTTOM, VEK_TEXT_INDENTATION_CENTER},
        {VEK_GUI_ITEM_BUTTON, VEK_GUI_CAPTION_PLACEMENT_LEFT, VEK_TEXT_INDENTATION_LEFT},
        {VEK_GUI_ITEM_TOGGLE, VEK_GUI_CAPTION_PLACEMENT_BOTTOM, VEK_TEXT_INDENTATION_CENTER},
        {VEK_GUI_ITEM_TOGGLE, VEK_GUI_CAPTION_PLACEMENT_DEFAULT, VEK_TEXT_INDENTATION_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.m_kind << " placement " << c.m_placement);
        GuiItemCaptionData data;
        data.kind = c.m_kind;
        data.captionPlacement = c.m_placement;
        data.text = "Caption";
        data.reserveIcon = 1;
        update(data);
        ASSERT_TRUE(draw(RectSize<float>(90.0f, 60.0f)));
        ASSERT_EQ(1u, m_device->count("cmdDraw2DText"));
        EXPECT_EQ(c.m_indentation, m_device->find("cmdDraw2DText")->m_indentation);
    }
}

// A group box as high as its title strip has no frame to fill: the fill is
// left out and the caption drawn.
TEST_F(GuiItemDrawingTest, AGroupAsHighAsItsStripDrawsItsCaption)
{
    GuiItemCaptionData data;
    data.kind = VEK_GUI_ITEM_GROUP;
    data.text = "Group";
    update(data);
    // The title strip is the font size plus 6, so a font size of 12 would give 18. With the box
    // exactly that high, nothing is left for the frame below the strip.
    const float strip = m_styles.base.font.size + 6.0f;
    ASSERT_TRUE(draw(RectSize<float>(100.0f, strip)));
    EXPECT_TRUE(rect(kGuiItemRectFrame).height == 0.0f);
    EXPECT_EQ(nullptr, buffer(kGuiItemBufferBoxFill));
    EXPECT_EQ(nullptr, buffer(kGuiItemBufferBorder));
    // An empty frame is not the same as an empty box: the box still has an area, so the draw goes
    // on to the caption instead of ending early.
    EXPECT_EQ(1u, m_device->count("cmdDraw2DText"));
    EXPECT_TRUE(pathDraws().empty());
}

}  // namespace test_gui_item_drawing
