// 2D material draws that read their values from the execution's record
// arrays draw the same pixels as draws with their blocks bound per draw:
// frames of GUI items and a scene of rectangles, paths, strokes and clips,
// each changed between frames (colours, states, clips, order, hidden draws).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/gui_visuals/vek_gui_item_visual_update.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_graphics/materials/vek_test_uniform_color_material.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_switched_frames.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

namespace {

using namespace vek;

// The window is exactly filled by the grid of GUI items (8 x 20 = 160 wide, 10 x 12 = 120 high),
// and the failure message divides by these sizes to name a pixel, so changing them means redoing
// the scenes' coordinates.
const uint32_t kIndexedWidth = 160;
const uint32_t kIndexedHeight = 120;

Matrix3x3<float> indexedPlace(float p_x, float p_y, float p_scale = 1.0f)
{
    // Translation and scale do not commute, so the order of the two calls matters: with a place of
    // 110 and a scale of 1.25, swapping them would change the offset by that factor.
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    m.scale(Vector2<float>(p_scale, p_scale));
    return m;
}

// p_attribute's uniform "color" set to p_color.
void recolor(IDrawingAttribute* p_attribute, const ColorRGBA<float>& p_color)
{
    VariableValue* color = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
    color->setName("color");
    color->setValueColorRGBAFloat(p_color);
    // Slot 0 fits materials whose only value is the colour. The materials of several values keep
    // their colour in the last slot and are changed through setValues instead.
    p_attribute->insertMaterialUniform(0, color);
}

// One GUI item of the grid: its style set, state, size and place.
struct IndexedGuiItem {
    GuiItemStyleSet m_set;
    uint32_t m_state = 0;
    RectSize<float> m_size;
    Matrix3x3<float> m_transform;
    // Kept from frame to frame and shared by both ways of drawing; the scene updates it in place
    // before each draw instead of making a new one.
    std::unique_ptr<GuiItemVisual2D> m_visual;
};

// The texts of the shaders attached to p_program.
std::string programSources(GLuint p_program)
{
    // Room for two shaders; GL writes no more than that and reports in attached how many of the
    // entries are filled. A program with none attached gives an empty string.
    GLuint shaders[2] = {0, 0};
    GLsizei attached = 0;
    glGetAttachedShaders(p_program, 2, &attached, shaders);
    std::string sources;
    for (GLsizei i = 0; i < attached; ++i) {
        GLint length = 0;
        glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
        // GL counts the closing null in the length and reports 0 for a shader without source. The
        // minimum of one zeroed byte keeps text.data() a valid empty string in that case.
        std::vector<char> text(size_t(std::max(length, 1)));
        glGetShaderSource(shaders[i], GLsizei(text.size()), nullptr, text.data());
        sources += text.data();
    }
    return sources;
}

// A test hands expectBothWaysSame a scene: a function that takes a frame number and returns the
// function recording that frame. The fixture runs it with the device's indexed switch off and on
// and compares the bytes read back; afterwards a test can look into the materials to see which
// programs were made.
class OpenGLPixelsIndexed2DTest : public vek_test::OpenGLSwitchedFramesTest {
protected:
    // googletest runs the constructor before SetUp, so the size is already set when the fixture is
    // set up.
    OpenGLPixelsIndexed2DTest() { setWindowSize(kIndexedWidth, kIndexedHeight); }

    // The frame p_draw records, its draws indexed or not, read back before
    // it is presented.
    std::vector<uint8_t> drawn(bool p_indexed, const std::function<void(IGraphicsContext&)>& p_draw)
    {
        // The switch is named by a pointer to member, so the shared frame code can turn this one
        // device setting without knowing which it is.
        return drawnWith(&OpenGLDevice::m_indexed2DDraws, p_indexed ? 1 : 0, 1, p_draw);
    }

    // Frames 0 and 1 of p_scene drawn both ways show the same pixels, and
    // paint at least a fifth of the window.
    void expectBothWaysSame(const std::function<std::function<void(IGraphicsContext&)>(int)>& p_scene)
    {
        // A frame without draws gives the background as it reads back, so painted pixels can be
        // counted without naming the clear colour here.
        const std::vector<uint8_t> cleared = drawn(false, [](IGraphicsContext&) {});
        // The order is bound 0, indexed 0, bound 1, indexed 1. Scenes change shared attributes in
        // frame 1 and never set them back, so frame 0 must come first, and a scene must set the
        // same values each time the same frame is recorded.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            const std::vector<uint8_t> bound = drawn(false, p_scene(frame));
            const std::vector<uint8_t> indexed = drawn(true, p_scene(frame));
            // The loop indexes both pictures by the size of the first, so unequal sizes must stop
            // here. The assertion leaves only this method, not the calling test.
            ASSERT_EQ(bound.size(), indexed.size());
            size_t differing = 0;
            // The size itself stands for no difference found, as no pixel starts at that offset.
            size_t first = bound.size();
            size_t painted = 0;
            // Four bytes make one pixel, so i is the byte offset of a pixel and a difference in
            // one channel counts the pixel once.
            for (size_t i = 0; i < bound.size(); i += 4) {
                const bool same = std::equal(bound.begin() + i, bound.begin() + i + 4, indexed.begin() + i);
                differing += same ? 0 : 1;
                // Only the first mismatch is kept: once first has moved off the end value, later
                // ones leave it alone.
                first = !same && first == bound.size() ? i : first;
                painted += std::equal(bound.begin() + i, bound.begin() + i + 4, cleared.begin() + i) ? 0 : 1;
            }
            // Turns the byte offset into a column and a row, with rows counted from the opposite
            // end of the picture. Offset 2000 is pixel 500: column 500 % 160 = 20, row 500 / 160 =
            // 3, printed as 119 - 3 = 116.
            EXPECT_EQ(0u, differing) << "first at pixel " << first / 4 % kIndexedWidth << ", "
                                     << kIndexedHeight - 1 - first / 4 / kIndexedWidth;
            // Two empty pictures would also be equal, so more than 3840 of the 19200 pixels must
            // differ from the background. Counting in the bound picture is enough, since the check
            // before requires the indexed one to match it.
            EXPECT_GT(painted, size_t(kIndexedWidth) * kIndexedHeight / 5);
        }
    }
};

// Both ways draw the same 80 items through one cache and one draw context, so the second way meets
// visuals and cached buffers that the first has already used.
TEST_P(OpenGLPixelsIndexed2DTest, GuiItemFramesShowTheSamePixelsBothWays)
{
    ASSERT_NE(nullptr, device());
    GuiBoxBufferCache cache(256);
    cache.setGraphicsContext(m_context);
    GuiItemDrawContext drawContext;
    drawContext.init(&cache);
    // 8 x 10 cells of 20 x 12 pixels: buttons, rows, progress bars, tabs.
    std::vector<IndexedGuiItem> items(80);
    for (size_t i = 0; i < items.size(); ++i) {
        IndexedGuiItem& item = items[i];
        // Item 11 lands in column 3, row 1, at (60, 12). The size of 19 x 11 leaves one pixel free
        // between neighbours.
        item.m_transform.setTranslation(Vector2<float>(float(i % 8) * 20.0f, float(i / 8) * 12.0f));
        item.m_size = RectSize<float>(19.0f, 11.0f);
        item.m_visual.reset(new GuiItemVisual2D());
        // Eight columns and four kinds give each column a single kind: columns 0 and 4 hold
        // buttons, 3 and 7 tabs.
        const uint32_t kinds[4] = {VEK_GUI_ITEM_BUTTON, VEK_GUI_ITEM_ROW, VEK_GUI_ITEM_PROGRESS, VEK_GUI_ITEM_TAB};
        item.m_set.kind = kinds[i % 4];
        item.m_set.text = i % 4 == 0 ? "OK" : i % 4 == 1 ? "Row" : i % 4 == 3 ? "Tab" : "";
        item.m_set.progress = 0.25f;
        vek_applyGuiItemThemeDefaults(item.m_set);
    }
    // The index is (item + frame) % 3, so each item changes state between the frames: item 0 goes
    // from focused to selected, item 2 from no state to focused. Three states against four kinds
    // bring every pairing about within twelve items.
    const uint32_t states[3] = {kGuiItemStateFocused, kGuiItemStateSelected, 0};
    // Frame 1 changes the states (and so the colours) and the bars, hides
    // every seventh item and draws the second half in reverse order.
    const auto scene = [&](int p_frame) {
        // The returned function runs after the outer call has ended, so p_frame is copied; the
        // other captures refer to locals of the test, which outlive both frames.
        return [&, p_frame](IGraphicsContext&) {
            const Rect<float> iconSource(0.0f, 0.0f, 16.0f, 16.0f);
            std::vector<size_t> order;
            for (size_t i = 0; i < items.size(); ++i) {
                // In frame 1 the first 40 items keep their place and the rest run backwards:
                // position 40 draws item 79, position 79 draws item 40.
                order.push_back(p_frame == 1 && i >= items.size() / 2 ? items.size() - 1 - (i - items.size() / 2) : i);
            }
            for (size_t i : order) {
                IndexedGuiItem& item = items[i];
                // Goes by the item's number, not by its place in the order, so items 3, 10, 17 and
                // so on up to 73 are left out, eleven in all.
                if (p_frame == 1 && i % 7 == 3) {
                    continue;
                }
                item.m_state = states[(i + size_t(p_frame)) % 3];
                item.m_set.progress = p_frame == 0 ? 0.25f : 0.7f;
                // Must come before the draw, which takes its content from the visual; the new
                // state and progress in the set reach the picture only through this update.
                vek_updateGuiItemVisual(item.m_set, item.m_visual.get(), item.m_state, nullptr, iconSource, nullptr);
                EXPECT_TRUE(vek_drawGuiItemVisual2D(drawContext, *item.m_visual, item.m_size, item.m_transform, 1,
                                                    1.0f));
            }
        };
    };
    expectBothWaysSame(scene);
    // Destroys the visuals while the draw context and the cache they were drawn through still
    // exist.
    items.clear();
}

TEST_P(OpenGLPixelsIndexed2DTest, RectanglesPathsAndClipsShowTheSamePixelsBothWays)
{
    ASSERT_NE(nullptr, device());
    // Red and blue are translucent, so where shapes overlap the result depends on the draw order,
    // and a swap of two draws shows in the pixels.
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 0.6f));
    IDrawingAttribute* green = colorAttribute(ColorRGBA<float>(0, 1, 0, 1), 3);
    IDrawingAttribute* blue = colorAttribute(ColorRGBA<float>(0.2f, 0.3f, 1, 0.8f), 2);
    Circle<float> circle;
    circle.radius = 14;
    IDevicePathBuffer* circlePath =
        keep(m_context->createDevicePathBufferFromShape2D(&circle, Rect<float>(0, 0, 28, 28)));
    Path2D<float>* outline = new Path2D<float>(ExtVector2<float>(Vector2<float>(0, 0), 0, 0), 60, 30);
    // A 60 x 30 rectangle with its corners cut off by 6; the closing call joins the last point (0,
    // 6) to the first (6, 0).
    const float points[8][2] = {{6, 0}, {54, 0}, {60, 6}, {60, 24}, {54, 30}, {6, 30}, {0, 24}, {0, 6}};
    outline->pushBackMoveTo(ExtVector2<float>(Vector2<float>(points[0][0], points[0][1]), 0, 0));
    for (int i = 1; i < 8; ++i) {
        outline->pushBackLineTo(ExtVector2<float>(Vector2<float>(points[i][0], points[i][1]), 0, 0));
    }
    outline->pushBackClose();
    const Vector2<float> radii[4] = {Vector2<float>(6, 6), Vector2<float>(3, 5), Vector2<float>(6, 6),
                                     Vector2<float>(5, 3)};
    // Leaves a frame 4 wide on all sides: 60 - 4 - 52 = 4 across and 30 - 4 - 22 = 4 down.
    const Rect<float> inner(4, 4, 52, 22);
    BoxRegion2D* box = new BoxRegion2D(outline, Rect<float>(0, 0, 60, 30), radii, &inner, radii, 0);
    IDevicePathBuffer* boxPath = keep(m_context->createDevicePathBufferFromShape2D(box, Rect<float>(0, 0, 60, 30)));
    // Drops the test's own references once the device buffer is made; the scene draws only from
    // the path buffers.
    box->release();
    outline->release();
    ASSERT_NE(nullptr, circlePath) << pixelsLogText();
    ASSERT_NE(nullptr, boxPath) << pixelsLogText();

    // Frame 1 changes two colours, moves draws, hides one, swaps two draws'
    // order, drops a clip and moves a draw from inside one clip into another.
    const auto scene = [&](int p_frame) {
        return [&, p_frame](IGraphicsContext& p_context) {
            if (p_frame == 1) {
                recolor(red, ColorRGBA<float>(0.9f, 0.5f, 0.1f, 0.7f));
                recolor(green, ColorRGBA<float>(0.3f, 0.8f, 0.6f, 0.5f));
            }
            // The half pixel is deliberate work for the comparison: the wide rectangle moves from
            // 4..44 to 11.5..51.5, so its edges fall in the middle of pixels, where a small
            // difference in position can change the result.
            const float shift = p_frame == 0 ? 0.0f : 7.5f;
            const Rect<float> wide(4, 4, 40, 24);
            const Matrix3x3<float> widePlace = indexedPlace(shift, 0);
            const Matrix3x3<float> circlePlace = indexedPlace(30 - shift, 2);
            // The two shapes overlap in both frames (x from 30 to 44 in frame 0), so drawing them
            // in the wrong order would change the colours there.
            if (p_frame == 0) {
                p_context.cmdDraw2DRect(wide, wide, &widePlace, nullptr, blue, green);
                p_context.cmdDraw2DPathBuffer(circlePath, &circlePlace, nullptr, red, green);
            } else {
                p_context.cmdDraw2DPathBuffer(circlePath, &circlePlace, nullptr, red, green);
                p_context.cmdDraw2DRect(wide, wide, &widePlace, nullptr, blue, green);
            }
            // Despite its name, the rectangle is drawn in frame 0 and missing in frame 1, which
            // moves every later draw one place forward in the recording.
            if (p_frame == 0) {
                const Rect<float> hidden(70, 8, 30, 20);
                p_context.cmdDraw2DRect(hidden, hidden, nullptr, nullptr, red, blue);
            }
            const Matrix3x3<float> secondCircle = indexedPlace(110, 4 + shift, 1.25f);
            p_context.cmdDraw2DPathBuffer(circlePath, &secondCircle, nullptr, blue, red);
            const Rect<float> left(0, 50, 80, 70);
            const Rect<float> right(80, 40, 80, 80);
            const Rect<float> low(20, 90, 120, 20);
            // The box lies wholly inside its clip in both frames: x 10..70 within 0..80, then
            // 90..150 within 80..160. A draw that kept the other frame's clip would therefore
            // vanish. The restore below must pick the same rectangle as this call.
            p_context.cmdDraw2DSetClipRect(p_frame == 0 ? left : right, Matrix3x3<float>());
            const Matrix3x3<float> boxPlace = indexedPlace(p_frame == 0 ? 10 : 90, 60);
            p_context.cmdDraw2DPathBuffer(boxPath, &boxPlace, nullptr, blue, green);
            p_context.cmdDraw2DRestoreClipRect(p_frame == 0 ? left : right, Matrix3x3<float>());
            if (p_frame == 0) {
                // In frame 0 this clip cuts the bar that follows at x = 140 and y = 110; in frame
                // 1 the bar shows in full, to 150 and 112.
                p_context.cmdDraw2DSetClipRect(low, Matrix3x3<float>());
            }
            const Matrix3x3<float> lowPlace = indexedPlace(shift, 88, 0.75f);
            p_context.cmdDraw2DPathBuffer(boxPath, &lowPlace, nullptr, red, nullptr);
            const Rect<float> bar(50, 100, 100, 12);
            p_context.cmdDraw2DRect(bar, bar, nullptr, nullptr, green, red);
            if (p_frame == 0) {
                p_context.cmdDraw2DRestoreClipRect(low, Matrix3x3<float>());
            }
        };
    };
    expectBothWaysSame(scene);
    // The indexed way drew with programs of its own: rectangle, path fill
    // and stroke, box fill and stroke.
    const OpenGLMaterial* colors = vek_classObjectOf<OpenGLMaterial>(m_colorDeviceMaterial);
    // Five bits, one for each form, must be set and no others. The scene therefore has to keep a
    // rectangle, a filled and stroked path and a filled and stroked box, or this check fails.
    EXPECT_EQ(0x1Fu, colors->m_indexed2DProgramsTried);
    for (size_t form = 0; form < VEK_OPENGL_2D_PROGRAM_VARIANTS; ++form) {
        EXPECT_NE(0u, colors->m_indexed2DPrograms[form]) << form;
        // If the indexed way fell back to the bound programs, the pixels would match without
        // testing anything; separate, existing programs rule that out.
        EXPECT_NE(colors->m_draw2DPrograms[form], colors->m_indexed2DPrograms[form]) << form;
    }
}

// Box regions of each kind (rounded, with a hole, a checker pattern, square
// corners), placed, scaled and turned; frame 1 recolours, moves, hides,
// reorders, clips and gives two draws each other's box.
TEST_P(OpenGLPixelsIndexed2DTest, BoxRegionsShowTheSamePixelsBothWays)
{
    ASSERT_NE(nullptr, device());
    // The cases differ in what a box can carry: equal radii, unequal and elliptical radii with an
    // off-centre hole (3 free on the left, 3.5 on the right), a checker over an inner rectangle as
    // large as the box, and a fractional size without rounding.
    const struct {
        const char* m_name;
        Rect<float> m_rect;
        Vector2<float> m_radii[4];
        // When false, null is passed for both the inner rectangle and its radii, and m_innerRect
        // is not used.
        bool m_inner;
        Rect<float> m_innerRect;
        float m_checker;
    } boxes[] = {
        {"rounded", Rect<float>(0, 0, 34, 22), {{6, 6}, {6, 6}, {6, 6}, {6, 6}}, false, Rect<float>(), 0},
        {"hole", Rect<float>(0, 0, 40, 26), {{8, 4}, {2, 6}, {0, 0}, {5, 5}}, true, Rect<float>(3, 3, 33.5f, 19), 0},
        {"checker", Rect<float>(0, 0, 30, 30), {{4, 4}, {4, 4}, {0, 0}, {0, 0}}, true, Rect<float>(0, 0, 30, 30), 4},
        {"square", Rect<float>(0, 0, 25.5f, 13.25f), {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, false, Rect<float>(), 0},
    };
    std::vector<IDevicePathBuffer*> paths;
    for (const auto& b : boxes) {
        // The outline is the plain rectangle even for rounded boxes; radii, hole and checker reach
        // the region only as its other arguments.
        Path2D<float>* outline = new Path2D<float>(ExtVector2<float>(Vector2<float>(0, 0), 0, 0), b.m_rect.width,
                                                   b.m_rect.height);
        outline->pushBackMoveTo(ExtVector2<float>(Vector2<float>(0, 0), 0, 0));
        outline->pushBackLineTo(ExtVector2<float>(Vector2<float>(b.m_rect.width, 0), 0, 0));
        outline->pushBackLineTo(ExtVector2<float>(Vector2<float>(b.m_rect.width, b.m_rect.height), 0, 0));
        outline->pushBackLineTo(ExtVector2<float>(Vector2<float>(0, b.m_rect.height), 0, 0));
        outline->pushBackClose();
        BoxRegion2D* box = new BoxRegion2D(outline, b.m_rect, b.m_radii, b.m_inner ? &b.m_innerRect : nullptr,
                                           b.m_inner ? b.m_radii : nullptr, b.m_checker);
        paths.push_back(keep(m_context->createDevicePathBufferFromShape2D(box, b.m_rect)));
        box->release();
        outline->release();
        ASSERT_NE(nullptr, paths.back()) << b.m_name << "\n" << pixelsLogText();
    }
    IDrawingAttribute* colors[3] = {colorAttribute(ColorRGBA<float>(1, 0.5f, 0, 1)),
                                    colorAttribute(ColorRGBA<float>(0.2f, 0.9f, 0.4f, 0.7f)),
                                    colorAttribute(ColorRGBA<float>(0.6f, 0.3f, 1, 0.9f))};
    const auto scene = [&](int p_frame) {
        return [&, p_frame](IGraphicsContext& p_context) {
            if (p_frame == 1) {
                // Changes draws 1, 4 and 7, which take this colour through i % 3.
                recolor(colors[1], ColorRGBA<float>(0.1f, 0.4f, 0.9f, 0.5f));
            }
            // Each box twice: as it is (two rows), then scaled and turned.
            std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
            if (p_frame == 1) {
                // The draws at places 1 and 6 trade turns but keep their own position and colour,
                // because those follow the value i and not the place k.
                std::swap(order[1], order[6]);
            }
            const Rect<float> clip(20, 10, 90, 70);
            for (size_t k = 0; k < order.size(); ++k) {
                const int i = order[k];
                if (p_frame == 1 && i == 5) {
                    continue;
                }
                // The kind decides the column and, as a rule, the box. For draws 2 and 3 in frame
                // 1, 5 - kind turns 2 into 3 and 3 into 2, so only the box changes while place and
                // colour stay.
                const size_t kind = size_t(i % 4);
                // Frame 1 gives draws 2 and 3 each other's box.
                const size_t drawn = p_frame == 1 && (i == 2 || i == 3) ? 5 - kind : kind;
                const float shift = p_frame == 0 ? 0.0f : 2.25f;
                Matrix3x3<float> place;
                place.translate(Vector2<float>(4.0f + float(kind) * 40.0f + shift, i < 4 ? 6.0f : 58.0f));
                // Draws 4 to 7 add a turn and unequal scales, so their placing cannot be reduced
                // to an offset and a single factor.
                if (i >= 4) {
                    place.rotate(p_frame == 0 ? 12.0f : -25.0f);
                    place.scale(Vector2<float>(1.3f, 0.8f));
                }
                // The clip starts at y = 10 and the box of draw 1 at y = 6, so its top four pixels
                // are cut. Setting and restoring around this one draw leaves its neighbours
                // unclipped.
                if (i == 1 && p_frame == 1) {
                    p_context.cmdDraw2DSetClipRect(clip, Matrix3x3<float>());
                }
                p_context.cmdDraw2DPathBuffer(paths[drawn], &place, nullptr, colors[size_t(i) % 3], nullptr);
                if (i == 1 && p_frame == 1) {
                    p_context.cmdDraw2DRestoreClipRect(clip, Matrix3x3<float>());
                }
            }
        };
    };
    expectBothWaysSame(scene);
    // The box fills drew with the program whose vertices read the boxes.
    const OpenGLMaterial* material = vek_classObjectOf<OpenGLMaterial>(m_colorDeviceMaterial);
    // Slot 3 is the box fill, in the order rectangle, path fill, path stroke, box fill, box
    // stroke.
    const GLuint boxProgram = material->m_indexed2DPrograms[3];
    ASSERT_NE(0u, boxProgram);
    const std::string sources = programSources(boxProgram);
    // Equal pixels cannot tell in which shader stage a value was read, so the shader text is
    // searched. The match is literal: rewording this line in the shader means changing it here
    // too.
    EXPECT_NE(std::string::npos, sources.find("vekDraw2DOuterBox0 = vekDraw2DOuterBoxRecord0;"));
    // And with the material record read per vertex.
    EXPECT_NE(std::string::npos, sources.find("vekDraw2DMaterial = VEKMaterialRecords[vekDraw2DIndices.y];"));
}

// Materials whose records hold more than their colour (numbers, vectors,
// matrices before it; small enough to pass to the fragments flat, too many
// locations for that, too large for a record) drawn as rectangles,
// outlines, paths, strokes and boxes; frame 1 changes every value, the
// order and hides a draw.
TEST_P(OpenGLPixelsIndexed2DTest, MaterialRecordsOfSeveralValuesShowTheSamePixelsBothWays)
{
    ASSERT_NE(nullptr, device());
    struct Member {
        const char* m_name;
        VariableTypeEnum m_type;
        VariableCategoryEnum m_category;
    };
    const Member scalar = {"scale", VEK_VARIABLE_FLOAT, VEK_VARIABLE_CATEGORY_SCALAR};
    const Member vector = {"offset", VEK_VARIABLE_VECTOR2_FLOAT, VEK_VARIABLE_CATEGORY_VECTOR};
    const Member matrix = {"frame", VEK_VARIABLE_MATRIX4x4_FLOAT, VEK_VARIABLE_CATEGORY_MATRIX};
    const Member color = {"color", VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_CATEGORY_COLOR};
    // The members are laid out in this order with the colour last, so a wrong offset for anything
    // before it would show up as a wrong colour. A 4x4 matrix takes four locations in GLSL, which
    // makes 3 locations for the first material and 10 for the second; the third holds 336 bytes.
    const struct {
        const char* m_name;
        std::vector<Member> m_members;
        // The expected outcome: whether the material record is read per vertex and passed on flat.
        // The shader text is checked against it at the end.
        bool m_flat;
    } materials[] = {
        {"a number and a vector", {scalar, vector, color}, true},
        {"more locations than the flat form takes", {matrix, matrix, scalar, color}, false},
        {"more bytes than a record takes", {matrix, matrix, matrix, matrix, matrix, color}, false},
    };
    Circle<float> circle;
    circle.radius = 16;
    IDevicePathBuffer* circlePath =
        keep(m_context->createDevicePathBufferFromShape2D(&circle, Rect<float>(0, 0, 32, 32)));
    const Vector2<float> radii[4] = {Vector2<float>(5, 5), Vector2<float>(5, 5), Vector2<float>(2, 2),
                                     Vector2<float>(2, 2)};
    const Rect<float> inner(4, 4, 42, 22);
    Path2D<float>* outline = new Path2D<float>(ExtVector2<float>(Vector2<float>(0, 0), 0, 0), 50, 30);
    outline->pushBackMoveTo(ExtVector2<float>(Vector2<float>(0, 0), 0, 0));
    outline->pushBackLineTo(ExtVector2<float>(Vector2<float>(50, 0), 0, 0));
    outline->pushBackLineTo(ExtVector2<float>(Vector2<float>(50, 30), 0, 0));
    outline->pushBackClose();
    BoxRegion2D* box = new BoxRegion2D(outline, Rect<float>(0, 0, 50, 30), radii, &inner, radii, 0);
    IDevicePathBuffer* boxPath = keep(m_context->createDevicePathBufferFromShape2D(box, Rect<float>(0, 0, 50, 30)));
    box->release();
    outline->release();
    ASSERT_NE(nullptr, circlePath) << pixelsLogText();
    ASSERT_NE(nullptr, boxPath) << pixelsLogText();

    for (const auto& m : materials) {
        SCOPED_TRACE(m.m_name);
        IMaterial* material = keep(vek_createObject<IMaterial>());
        // The index given is that of the last member, so every list above must end with the
        // colour.
        IUniformBufferDescriptor* descriptor =
            vek_test::feedBaseColorFromUniform(material, uint32_t(m.m_members.size() - 1));
        for (size_t i = 0; i < m.m_members.size(); ++i) {
            VariableDescriptor* member = new VariableDescriptor(m.m_members[i].m_type, m.m_members[i].m_category, 0);
            // The index in the name keeps repeated members apart, as in frame0 and frame1.
            // setValues builds its names in the same way, and the two must agree.
            member->setName(String::format("%s%u", m.m_members[i].m_name, uint32_t(i)));
            descriptor->appendDescriptor(member);
        }
        IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, nullptr));
        ASSERT_NE(nullptr, deviceMaterial) << pixelsLogText();
        // Every value in its slot; the colour last.
        const auto setValues = [&m](IDrawingAttribute* p_attribute, const ColorRGBA<float>& p_color, float p_scale) {
            for (size_t i = 0; i < m.m_members.size(); ++i) {
                VariableValue* value = new VariableValue(m.m_members[i].m_type);
                value->setName(String::format("%s%u", m.m_members[i].m_name, uint32_t(i)));
                Matrix4x4<float> frame;
                // Scaled by the slot, so matrices in different slots hold different values: with a
                // scale of -4, slot 1 gets -4 and slot 2 gets -8.
                frame.v[3] = p_scale * float(i);
                switch (m.m_members[i].m_type) {
                case VEK_VARIABLE_FLOAT:
                    value->setValueFloat(p_scale);
                    break;
                case VEK_VARIABLE_VECTOR2_FLOAT:
                    value->setValueVector2Float(Vector2<float>(p_scale, -p_scale));
                    break;
                case VEK_VARIABLE_MATRIX4x4_FLOAT:
                    value->setValueMatrix4x4Float(frame);
                    break;
                default:
                    value->setValueColorRGBAFloat(p_color);
                    break;
                }
                p_attribute->insertMaterialUniform(uint32_t(i), value);
            }
        };
        IDrawingAttribute* attributes[2];
        for (int i = 0; i < 2; ++i) {
            IDrawingAttribute* attribute = keep(vek_createObject<IDrawingAttribute>());
            attribute->setEnabled(1);
            attribute->getMutableMaterial().setObject(nullptr, material->getGUID());
            // Both attributes share one device material and so its programs; between them only the
            // values and the thickness differ.
            attribute->setDeviceMaterial(deviceMaterial);
            attribute->setThickness(float(2 + i));
            setValues(attribute,
                      i == 0 ? ColorRGBA<float>(0.9f, 0.2f, 0.1f, 0.8f) : ColorRGBA<float>(0.1f, 0.7f, 1, 1), 1.5f);
            attributes[i] = attribute;
        }
        const auto scene = [&](int p_frame) {
            return [&, p_frame](IGraphicsContext& p_context) {
                // Runs on each recording of frame 1, before any draw, so the bound and the indexed
                // way start from the same values.
                if (p_frame == 1) {
                    setValues(attributes[0], ColorRGBA<float>(0.3f, 0.9f, 0.2f, 0.6f), -4.0f);
                    setValues(attributes[1], ColorRGBA<float>(1, 0.8f, 0.3f, 0.9f), 0.25f);
                }
                // The attributes trade roles in frame 1, so what filled the rectangle now outlines
                // it and the other way round.
                IDrawingAttribute* first = attributes[p_frame];
                IDrawingAttribute* second = attributes[1 - p_frame];
                const Rect<float> wide(6, 6, 70, 40);
                p_context.cmdDraw2DRect(wide, wide, nullptr, nullptr, first, second);
                const Matrix3x3<float> circlePlace = indexedPlace(90, 8 + float(p_frame) * 3.5f);
                p_context.cmdDraw2DPathBuffer(circlePath, &circlePlace, nullptr, second, first);
                if (p_frame == 0) {
                    const Rect<float> hidden(100, 60, 50, 50);
                    p_context.cmdDraw2DRect(hidden, hidden, nullptr, nullptr, second, nullptr);
                }
                for (int i = 0; i < 3; ++i) {
                    // Neighbouring boxes are 30 and 18 apart but 50 x 30 in size, so they overlap,
                    // and the reversed order of frame 1 shows.
                    const int k = p_frame == 0 ? i : 2 - i;
                    const Matrix3x3<float> boxPlace = indexedPlace(4 + float(k) * 30, 55 + float(k) * 18);
                    p_context.cmdDraw2DPathBuffer(boxPath, &boxPlace, nullptr, k % 2 == 0 ? first : second, nullptr);
                }
            };
        };
        expectBothWaysSame(scene);
        // Each form read the record per vertex where the record allows.
        const OpenGLMaterial* made = vek_classObjectOf<OpenGLMaterial>(deviceMaterial);
        // The box stroke is not in the list because this scene draws its boxes without one.
        for (size_t form : {size_t(0), size_t(1), size_t(2), size_t(VEK_OPENGL_2D_BOX_FILL_FORM)}) {
            SCOPED_TRACE(form);
            EXPECT_NE(0u, made->m_indexed2DPrograms[form]);
            // Checks both directions: the line must be present for the small material and absent
            // for the two large ones, which still have to draw the same pixels.
            EXPECT_EQ(m.m_flat, programSources(made->m_indexed2DPrograms[form])
                                        .find("vekDraw2DMaterial = VEKMaterialRecords[") != std::string::npos);
        }
    }
}

// Only the OpenGL kit is given, as the tests turn a switch of OpenGLDevice and look into the
// programs of OpenGLMaterial.
INSTANTIATE_TEST_SUITE_P(OpenGL, OpenGLPixelsIndexed2DTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace
