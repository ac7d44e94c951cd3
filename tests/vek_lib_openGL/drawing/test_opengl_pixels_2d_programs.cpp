// 2D material draws through the programs made for their attribute bits draw
// the same pixels as through the material's own program, in frames whose
// scene changes between them.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>

#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_switched_frames.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

namespace {

using namespace vek;

// At 4 bytes a pixel, a frame read back is 160 * 120 * 4 = 76800 bytes.
const uint32_t kProgramsWidth = 160;
const uint32_t kProgramsHeight = 120;

Matrix3x3<float> programsPlace(float p_x, float p_y, float p_scale = 1.0f)
{
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    m.scale(Vector2<float>(p_scale, p_scale));
    return m;
}

// 4 x 3 texels, all different.
std::vector<uint8_t> programsTexels()
{
    std::vector<uint8_t> bytes;
    for (uint32_t v = 0; v < 3; ++v) {
        for (uint32_t u = 0; u < 4; ++u) {
            // Red tells the column and green the row, so a shifted or mirrored sample changes the
            // colour. The last texel, u = 3 and v = 2, is {200, 210, 70, 255}: no channel leaves
            // the range of a byte.
            const uint8_t texel[4] = {uint8_t(20 + 60 * u), uint8_t(30 + 90 * v), uint8_t(250 - 40 * u - 30 * v), 255};
            bytes.insert(bytes.end(), texel, texel + 4);
        }
    }
    return bytes;
}

ExtVector2<float> programsAt(float p_x, float p_y)
{
    return ExtVector2<float>(Vector2<float>(p_x, p_y), 0, 0);
}

// An octagon over 60 x 30; count 0, the caller's one release deletes it.
Path2D<float>* programsOctagon()
{
    Path2D<float>* path = new Path2D<float>(programsAt(0, 0), 60, 30);
    // The 60 x 30 rectangle with each corner cut by 6. Seven lines join the eight points, and the
    // close adds the edge from (0, 6) back to (6, 0).
    const float points[8][2] = {{6, 0}, {54, 0}, {60, 6}, {60, 24}, {54, 30}, {6, 30}, {0, 24}, {0, 6}};
    path->pushBackMoveTo(programsAt(points[0][0], points[0][1]));
    for (int i = 1; i < 8; ++i) {
        path->pushBackLineTo(programsAt(points[i][0], points[i][1]));
    }
    path->pushBackClose();
    return path;
}

class OpenGLPixels2DProgramsTest : public vek_test::OpenGLSwitchedFramesTest {
protected:
    // Set in the constructor because gtest runs it before SetUp.
    OpenGLPixels2DProgramsTest() { setWindowSize(kProgramsWidth, kProgramsHeight); }

    // The frame p_draw records, rendered with the material's own programs
    // when p_general, read back before it is presented.
    std::vector<uint8_t> drawn(bool p_general, const std::function<void(IGraphicsContext&)>& p_draw)
    {
        // The device's switch is passed as a pointer to member: 1 draws with the material's own
        // programs, 0 with those made for the attribute bits.
        return drawnWith(&OpenGLDevice::m_general2DPrograms, p_general ? 1 : 0, 0, p_draw);
    }
};

TEST_P(OpenGLPixels2DProgramsTest, EveryDrawFormShowsTheSamePixelsFrameAfterFrame)
{
    ASSERT_NE(nullptr, device());
    IImageTexture2D* image = texture(4, 3, programsTexels());
    UVMapping2D mapping;
    IDrawingAttribute* nearest = textureAttribute(image, mapping);
    IDrawingAttribute* linear = textureAttribute(image, mapping, 1, 2, 1);
    // Red and blue are translucent, so where draws overlap the pixels also depend on their order
    // and blending. The same attributes serve as fill in some draws and as stroke in others.
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 0.6f));
    IDrawingAttribute* green = colorAttribute(ColorRGBA<float>(0, 1, 0, 1), 3);
    IDrawingAttribute* blue = colorAttribute(ColorRGBA<float>(0.2f, 0.3f, 1, 0.8f), 2);
    Circle<float> circle;
    circle.radius = 14;
    IDevicePathBuffer* circlePath =
        keep(m_context->createDevicePathBufferFromShape2D(&circle, Rect<float>(0, 0, 28, 28)));
    Path2D<float>* outline = programsOctagon();
    const Vector2<float> radii[4] = {Vector2<float>(6, 6), Vector2<float>(3, 5), Vector2<float>(6, 6),
                                     Vector2<float>(5, 3)};
    // Leaves a band of 4 on every side: 4 + 52 + 4 = 60 across and 4 + 22 + 4 = 30 down.
    const Rect<float> inner(4, 4, 52, 22);
    BoxRegion2D* box = new BoxRegion2D(outline, Rect<float>(0, 0, 60, 30), radii, &inner, radii, 0);
    IDevicePathBuffer* boxPath = keep(m_context->createDevicePathBufferFromShape2D(box, Rect<float>(0, 0, 60, 30)));
    // Let go once the path buffer has been made; the octagon goes last because the box was built
    // on it.
    box->release();
    outline->release();
    ASSERT_NE(nullptr, circlePath) << pixelsLogText();
    ASSERT_NE(nullptr, boxPath) << pixelsLogText();

    // Frame 1 draws everything; frame 2 moves some draws, hides one, drops
    // a clip and moves a draw from inside one clip into another.
    const auto scene = [&](int p_frame) {
        // p_frame is captured by value because the outer call has returned by the time this lambda
        // runs. The rest is captured by reference and lives until the test ends.
        return [&, p_frame](IGraphicsContext& p_context) {
            // The half pixel in 7.5 makes the moved edges fall elsewhere within their pixels than
            // in frame 1.
            const float shift = p_frame == 0 ? 0.0f : 7.5f;
            const Rect<float> tile(0, 0, 4, 3);
            const Matrix3x3<float> tilePlace = programsPlace(4 + shift, 6, 6);
            p_context.cmdDraw2DRect(tile, tile, &tilePlace, nullptr, nearest, nullptr);
            const Rect<float> wide(0, 0, 9, 7);
            const Matrix3x3<float> widePlace = programsPlace(34, 4 + shift, 3.5f);
            p_context.cmdDraw2DRect(wide, wide, &widePlace, nullptr, linear, green);
            if (p_frame == 0) {
                const Rect<float> hidden(70, 8, 30, 20);
                p_context.cmdDraw2DRect(hidden, hidden, nullptr, nullptr, red, blue);
            }
            const Matrix3x3<float> circlePlace = programsPlace(104 - shift, 4);
            p_context.cmdDraw2DPathBuffer(circlePath, &circlePlace, nullptr, red, green);
            const Rect<float> left(0, 50, 80, 70);
            const Rect<float> right(80, 40, 80, 80);
            const Rect<float> low(20, 90, 120, 20);
            // The clip has to move with the box. At x = 10 the box spans 10 to 70, inside left (0
            // to 80); at x = 90 it spans 90 to 150, inside right (80 to 160), and left would hide
            // it entirely.
            p_context.cmdDraw2DSetClipRect(p_frame == 0 ? left : right, Matrix3x3<float>());
            const Matrix3x3<float> boxPlace = programsPlace(p_frame == 0 ? 10 : 90, 60);
            p_context.cmdDraw2DPathBuffer(boxPath, &boxPlace, nullptr, blue, green);
            p_context.cmdDraw2DRestoreClipRect(p_frame == 0 ? left : right, Matrix3x3<float>());
            if (p_frame == 0) {
                // Covers x 20 to 140 and y 90 to 110, so the bar below, x 50 to 150 and y 100 to
                // 112, is cut at its right and bottom edges. In frame 2 it is drawn whole.
                p_context.cmdDraw2DSetClipRect(low, Matrix3x3<float>());
            }
            const Matrix3x3<float> lowPlace = programsPlace(shift, 88, 0.75f);
            p_context.cmdDraw2DPathBuffer(boxPath, &lowPlace, nullptr, red, nullptr);
            const Rect<float> bar(50, 100, 100, 12);
            p_context.cmdDraw2DRect(bar, bar, nullptr, nullptr, blue, red);
            if (p_frame == 0) {
                p_context.cmdDraw2DRestoreClipRect(low, Matrix3x3<float>());
            }
        };
    };
    // An empty frame gives the background that painted pixels are told from.
    const std::vector<uint8_t> cleared = drawn(false, [](IGraphicsContext&) {});
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<uint8_t> fixed = drawn(false, scene(frame));
        const std::vector<uint8_t> general = drawn(true, scene(frame));
        // Fatal, because std::equal below reads general by the length of fixed without a bound of
        // its own.
        ASSERT_EQ(general.size(), fixed.size());
        size_t differing = 0;
        // The size stands for "none yet", as no pixel starts there; the loop replaces it once, at
        // the first difference.
        size_t first = fixed.size();
        size_t painted = 0;
        for (size_t i = 0; i < fixed.size(); i += 4) {
            const bool same = std::equal(fixed.begin() + i, fixed.begin() + i + 4, general.begin() + i);
            differing += same ? 0 : 1;
            first = !same && first == fixed.size() ? i : first;
            painted += std::equal(fixed.begin() + i, fixed.begin() + i + 4, cleared.begin() + i) ? 0 : 1;
        }
        // Turns the byte index into a pixel, with rows read back from the bottom up. Byte 1300 is
        // pixel 325: x = 325 % 160 = 5, row 325 / 160 = 2, so y = 119 - 2 = 117.
        EXPECT_EQ(0u, differing) << "first at pixel " << first / 4 % kProgramsWidth << ", "
                                 << kProgramsHeight - 1 - first / 4 / kProgramsWidth;
        // More than 3840 of the 19200 pixels must differ from the background, or two equally empty
        // frames would count as a match.
        EXPECT_GT(painted, size_t(kProgramsWidth) * kProgramsHeight / 5);
    }
    // Both colour programs' forms were made for their bits: rectangle, path
    // fill and stroke, box fill and stroke.
    const OpenGLMaterial* colors = vek_classObjectOf<OpenGLMaterial>(m_colorDeviceMaterial);
    // Five low bits, one for each form. A bit tells just that the form was tried, so the loop
    // below also asks for a program that exists and is not the material's own; otherwise both
    // renderings could have used the same one.
    EXPECT_EQ(0x1Fu, colors->m_draw2DProgramsTried);
    for (GLuint program : colors->m_draw2DPrograms) {
        EXPECT_NE(0u, program);
        EXPECT_NE(colors->m_program, program);
    }
}

// The TEST_P body runs once for each value given here, which is the OpenGL kit alone;
// pixelsKitName supplies the name of that run.
INSTANTIATE_TEST_SUITE_P(OpenGL, OpenGLPixels2DProgramsTest, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace
