// 3D layers drawn through the graphics context, the same tests on every
// graphics device, read back and compared with what the test computes: a
// turned cube's faces, depth clears between draws, one layer drawn twice in
// a frame, the alpha modes of a material, and vertices read at the stride of
// each draw's material layout.
#ifndef VEK_TEST_PIXELS_3D_MESHES_H
#define VEK_TEST_PIXELS_3D_MESHES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_3d.h"

namespace vek_test_pixels_3d_meshes {

using namespace vek;
using vek_test::PixelPicture;

// These tests draw flat-coloured geometry through a perspective camera and compare the pixels read
// back with colours worked out in the test. Each one builds its meshes and attributes first, then
// records its draws in a callback given to renderLayer3D, or to record3D when the layer itself is
// needed again. Results are checked either at single pixels of one capture, where shape edges
// would be awkward to predict, or as a whole picture filled with rectangles. The whole-picture
// tests rely on geometry that overfills the view and on splits at x = 0, which fall between pixel
// columns 49 and 50.
class DevicePixels3DMeshesTest : public vek_test::DevicePixels3DTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    // A camera at the origin looking down -z.
    static Draw3DEnvironment perspectiveEnvironment()
    {
        Draw3DEnvironment environment;
        environment.m_projectionMatrix = vek_test::perspectiveProjection(60.0f, 1.0f, 20.0f);
        return environment;
    }

    // The alpha mode test repeats these three channels in its own background array to compute
    // blended results, so the two must change together.
    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f);
};

TEST_P(DevicePixels3DMeshesTest, TurnedCubeShowsEachVisibleFaceAtItsCentre)
{
    // A face of a cube of side 2 centred on the origin. The normal is also the face's centre
    // point, and u and v are the half-edges that span it.
    struct Face {
        Vector3<float> m_normal;
        Vector3<float> m_u;
        Vector3<float> m_v;
        ColorRGBA<float> m_color;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.0f, 0.0f, 0.0f, 1.0f}},
        {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.0f, 1.0f, 0.0f, 1.0f}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0.0f, 0.0f, 1.0f, 1.0f}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {1.0f, 1.0f, 0.0f, 1.0f}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1.0f, 0.0f, 1.0f, 1.0f}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0.0f, 1.0f, 1.0f, 1.0f}},
    };
    // The product applies to a point from right to left: the cube turns about y, then about x,
    // both around its own centre, and only then moves away from the camera. With the translation
    // applied first, the turns would swing the cube around the camera.
    Matrix4x4<float> translation;
    translation.setTranslation(Vector3<float>(0.3f, -0.2f, -6.0f));
    Matrix4x4<float> aboutX;
    aboutX.setRotation(25.0f, Vector3<float>(1, 0, 0));
    Matrix4x4<float> aboutY;
    aboutY.setRotation(35.0f, Vector3<float>(0, 1, 0));
    const Matrix4x4<float> transform = translation * aboutX * aboutY;
    const Draw3DEnvironment environment = perspectiveEnvironment();

    std::vector<vek_test::TestMesh> meshes;
    std::vector<IDrawingAttribute*> attributes;
    for (const Face& face : faces) {
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        const Vector3<float>& n = face.m_normal;
        const Vector3<float>& u = face.m_u;
        const Vector3<float>& v = face.m_v;
        // The corners go round the face. For the +x face they are (1,-1,-1), (1,1,-1), (1,1,1) and
        // (1,-1,1). The cross product of u and v points along the normal for +x but against it for
        // -x, so the faces do not all wind the same way seen from outside.
        const Vector3<float> corners[4] = {
            {n.x - u.x - v.x, n.y - u.y - v.y, n.z - u.z - v.z}, {n.x + u.x - v.x, n.y + u.y - v.y, n.z + u.z - v.z},
            {n.x + u.x + v.x, n.y + u.y + v.y, n.z + u.z + v.z}, {n.x - u.x + v.x, n.y - u.y + v.y, n.z - u.z + v.z}};
        appendQuad(vertices, indices, corners, nullptr, true);
        meshes.push_back(mesh(vertices, indices, false));
        attributes.push_back(opaqueColor3D(face.m_color));
    }
    ASSERT_TRUE(renderLayer3D(m_clear, environment, [&](IGraphicsContext&) {
        // The -z face is drawn last although it is turned away from the camera, so a correct
        // picture cannot come from draw order alone.
        for (size_t i = 0; i < meshes.size(); ++i) {
            draw(meshes[i], attributes[i], &transform);
        }
    }));

    const PixelPicture captured = shownPicture();
    int visible = 0;
    for (const Face& face : faces) {
        SCOPED_TRACE(std::to_string(face.m_normal.x) + " " + std::to_string(face.m_normal.y) + " " +
                     std::to_string(face.m_normal.z));
        // Subtracting the transformed origin removes the translation and leaves only the turned
        // normal. The centre itself must keep the translation, because it is both the point to
        // project and the start of the direction to the camera.
        const Vector3<float> centre = transform * face.m_normal;
        const Vector3<float> origin = transform * Vector3<float>(0, 0, 0);
        const Vector3<float> outward(centre.x - origin.x, centre.y - origin.y, centre.z - origin.z);
        // Seen from the camera at the origin when it faces it.
        if (outward.x * -centre.x + outward.y * -centre.y + outward.z * -centre.z <= 0.0f) {
            continue;
        }
        ++visible;
        // The probe is projected with the same environment the layer was rendered with, so it
        // follows any change to the camera or the transform.
        const std::pair<int, int> at = windowPosition(environment, centre);
        EXPECT_TRUE(pixelIs(captured, at.first, at.second, face.m_color));
    }
    // The facing test gives d - 1 for one face and -d - 1 for its opposite, so at most one of each
    // pair passes and three is the most a cube can show. A lower count would mean that the chosen
    // turn leaves fewer colours checked.
    EXPECT_EQ(3, visible);
    EXPECT_TRUE(pixelIs(captured, 1, 1, m_clear));
    EXPECT_TRUE(pixelIs(captured, 98, 98, m_clear));
    const PixelPicture window = settledWindowPicture(captured);
    EXPECT_TRUE(vek_test::picturesMatch(window, captured, "window", false));
}

TEST_P(DevicePixels3DMeshesTest, DepthClearLetsLaterDrawsThroughOnlyInItsRectangle)
{
    const ColorRGBA<float> red(1.0f, 0.0f, 0.0f, 1.0f);
    const ColorRGBA<float> green(0.0f, 1.0f, 0.0f, 1.0f);
    struct Case {
        const char* m_name;
        bool m_nearRed;
        float m_clearDepth;
        ColorRGBA<float> m_left;
        ColorRGBA<float> m_right;
    };
    // In the first case red fills the depth buffer, the left half is reset to the farthest depth,
    // and green lands there while red still hides it on the right. In the second case there is no
    // red: a depth of 0 on the left rejects green, so the clear colour stays, and green passes on
    // the right.
    const Case cases[] = {
        {"far draw through the cleared half", true, 1.0f, green, red},
        {"nothing passes a depth of 0", false, 0.0f, m_clear, green},
    };
    // Both squares have the same ratio of half-size to distance, 3/4 and 6/8, so they cover the
    // same area on screen. Both must overfill the view, since the expected picture leaves no
    // border.
    const vek_test::TestMesh nearSquare = facingSquare(-3.0f, 3.0f, -4.0f);
    const vek_test::TestMesh farSquare = facingSquare(-6.0f, 6.0f, -8.0f);
    IDrawingAttribute* redAttribute = opaqueColor3D(red);
    IDrawingAttribute* greenAttribute = opaqueColor3D(green);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The order matters: the depth clear has to come after the near square and before the far
        // one. Its rectangle is x, y, width and height, so it spans x from -1 to 0 and the full
        // height.
        ASSERT_TRUE(renderLayer3D(m_clear, perspectiveEnvironment(), [&](IGraphicsContext& p_context) {
            if (c.m_nearRed) {
                draw(nearSquare, redAttribute);
            }
            // The left half, in normalised device coordinates.
            p_context.cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 1.0f, 2.0f), c.m_clearDepth);
            draw(farSquare, greenAttribute);
        }));
        PixelPicture expected(kWidth, kHeight, c.m_right);
        expected.fillRect(0, 0, 50, 100, c.m_left);
        EXPECT_TRUE(framesShow(expected, false));
    }
}

// One recorded layer drawn twice in one frame: its command buffer is
// executed twice.
TEST_P(DevicePixels3DMeshesTest, LayerDrawnTwiceInOneFrame)
{
    const ColorRGBA<float> red(1.0f, 0.0f, 0.0f, 1.0f);
    const vek_test::TestMesh square = facingSquare(-3.0f, 3.0f, -4.0f);
    IDrawingAttribute* redAttribute = material3D(red, VEK_ALPHA_MODE_OPAQUE);
    IDraw3DRenderingLayer* layer =
        record3D(perspectiveEnvironment(), [&](IGraphicsContext&) { draw(square, redAttribute); });
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(renderFrame3D(m_clear, {layer, layer}));
    // The test holds the layer from record3D itself and releases it once, after the frame that
    // lists it twice has been rendered.
    layer->release();
    EXPECT_TRUE(framesShow(PixelPicture(kWidth, kHeight, red), false));
}

TEST_P(DevicePixels3DMeshesTest, AlphaModesDecideWhatOfTheMaterialsAlphaReachesTheFrame)
{
    const float background[3] = {0.2f, 0.4f, 0.6f};
    const float color[3] = {0.9f, 0.5f, 0.1f};
    struct Case {
        const char* m_name;
        AlphaModeEnum m_mode;
        float m_alpha;
        // Share of the material's colour in the result.
        float m_cover;
    };
    // The cutout alphas lie on either side of one half, and a kept pixel shows the full colour,
    // not 0.6 of it. Only blend mixes: red becomes 0.2 + 0.7 * 0.25 = 0.375.
    const Case cases[] = {
        {"default is opaque in 3D", VEK_ALPHA_MODE_DEFAULT, 0.3f, 1.0f},
        {"opaque", VEK_ALPHA_MODE_OPAQUE, 0.3f, 1.0f},
        {"cutout below one half", VEK_ALPHA_MODE_CUTOUT, 0.4f, 0.0f},
        {"cutout from one half", VEK_ALPHA_MODE_CUTOUT, 0.6f, 1.0f},
        {"blend", VEK_ALPHA_MODE_BLEND, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Drawing both sides of the blended square would cover the background twice, for a share
        // of 1 - 0.75 * 0.75 = 0.4375 instead of 0.25.
        IDrawingAttribute* attribute =
            material3D(ColorRGBA<float>(color[0], color[1], color[2], c.m_alpha), c.m_mode);
        // Blended draws are not culled: one side only, drawn once.
        const vek_test::TestMesh square = facingSquare(-1.0f, 1.0f, -5.0f, c.m_mode != VEK_ALPHA_MODE_BLEND);
        ASSERT_TRUE(renderLayer3D(m_clear, perspectiveEnvironment(),
                                  [&](IGraphicsContext&) { draw(square, attribute); }));
        const ColorRGBA<float> expected(background[0] + (color[0] - background[0]) * c.m_cover,
                                        background[1] + (color[1] - background[1]) * c.m_cover,
                                        background[2] + (color[2] - background[2]) * c.m_cover, 1.0f);
        const PixelPicture captured = shownPicture();
        EXPECT_TRUE(pixelIs(captured, 50, 50, expected));
        EXPECT_TRUE(pixelIs(captured, 2, 2, m_clear));
    }
}

// A layout whose position has two items: 24-byte vertices, the second item
// holding a point behind the camera, read where the layout puts each vertex;
// the next draw of the same layer, of the plain 12-byte layout, is read at
// its own stride.
TEST_P(DevicePixels3DMeshesTest, VerticesAreReadAtTheStrideOfTheMaterialsLayout)
{
    const ColorRGBA<float> red(1.0f, 0.0f, 0.0f, 1.0f);
    // The alpha mode and the extra position item are set before the device material is created, so
    // that it is created from the finished layout. The stride of 24 is two items of three 4-byte
    // floats.
    IMaterial* material = newColorMaterial();
    material->setAlphaMode(VEK_ALPHA_MODE_OPAQUE);
    IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 2);
    ASSERT_EQ(24u, layout->getVertexStride());
    IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, nullptr));
    ASSERT_NE(nullptr, deviceMaterial) << pixelsLogText();
    IDrawingAttribute* attribute = colorAttributeOf(material, deviceMaterial, red);

    // The left half of the view.
    const std::vector<float> vertices = {-3, -3, -4, 9, 9, 9, 0, -3, -4, 9, 9, 9,
                                         0,  3,  -4, 9, 9, 9, -3, 3, -4, 9, 9, 9};
    // The last two triangles repeat the first two with reversed winding, so the square shows
    // whichever side is culled.
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    vek_test::TestMesh square;
    // Four vertices of 24 bytes make 96 bytes. Vertex 1 starts at byte 24 and is (0,-3,-4); at a
    // stride of 12 it would be read as (9,9,9), behind the camera, and the red half would be
    // wrong.
    square.m_vertexBuffer = keep(m_context->createDeviceVertexBuffer(
        layout->getVertexAttributes(), vertices.size() * sizeof(float), const_cast<float*>(vertices.data())));
    square.m_indexBuffer = keep(m_context->createDeviceIndexBuffer(
        VEK_VARIABLE_UINT32, indices.size() * sizeof(uint32_t), const_cast<uint32_t*>(indices.data())));
    square.m_indexCount = uint32_t(indices.size());
    ASSERT_NE(nullptr, square.m_vertexBuffer) << pixelsLogText();
    ASSERT_NE(nullptr, square.m_indexBuffer) << pixelsLogText();

    const ColorRGBA<float> green(0.0f, 1.0f, 0.0f, 1.0f);
    IDrawingAttribute* greenAttribute = material3D(green, VEK_ALPHA_MODE_OPAQUE);
    // The right half.
    const vek_test::TestMesh right = facingRect(0.0f, 3.0f, -3.0f, 3.0f, -4.0f);

    // The wide layout is drawn first, so a stride of 24 carried over to the green draw would skip
    // every other vertex and spoil the right half.
    ASSERT_TRUE(renderLayer3D(m_clear, perspectiveEnvironment(), [&](IGraphicsContext&) {
        draw(square, attribute);
        draw(right, greenAttribute);
    }));
    // The two halves replace the whole clear colour, so a gap in either one shows up as a
    // mismatch.
    PixelPicture expected(kWidth, kHeight, m_clear);
    expected.fillRect(0, 0, 50, 100, red);
    expected.fillRect(50, 0, 50, 100, green);
    EXPECT_TRUE(framesShow(expected, false));
}

}  // namespace vek_test_pixels_3d_meshes

#endif
