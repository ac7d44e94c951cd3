// The compositor's shape sizing: each class's geometry from the device
// size, the drawing matrix under stretchToBoundary, and content anchors
// measured through the graphics context (rectangle records and texts).
#include <gtest/gtest.h>

#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"

namespace test_compositor_shapes {

using namespace vek;
using namespace vek_test;

// Over a 40 x 10 device size: a rectangle takes the size, an ellipse half
// of it as radii, a circle the smaller half in a square centred along the
// longer side, a plain element keeps the size as its record; a stretched
// rect element keeps its own rectangle and scales its drawing matrix.
TEST(CompositorShapesTest, ShapesTakeTheDeviceSizeByClass)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    const Rect<float> box(0, 0, 40, 10);
    IRectangleElement2D<float>* rectangle =
        fixture.addBox<IRectangleElement2D<float>>(fixture.root(), "rectangle", box);
    IEllipseElement2D<float>* ellipse = fixture.addBox<IEllipseElement2D<float>>(fixture.root(), "ellipse", box);
    ICircleElement2D<float>* circle = fixture.addBox<ICircleElement2D<float>>(fixture.root(), "circle", box);
    IElement2D<float>* plain = fixture.addBox(fixture.root(), "plain", box);
    IRectElement2D<float>* stretched = fixture.addBox<IRectElement2D<float>>(fixture.root(), "stretched", box);
    stretched->setStretchToBoundary(1);
    stretched->setCropRect(Rect<float>(0, 0, 10, 5));
    ASSERT_TRUE(fixture.frame());

    const RoundedRectangle<float>* rounded = rectangle->getMutableRoundedRectangle(0);
    EXPECT_EQ(40.0f, static_cast<float>(rounded->width));
    EXPECT_EQ(10.0f, static_cast<float>(rounded->height));
    EXPECT_EQ(Rect<float>(0, 0, 40, 10), rectangle->getElement2DReserved()->getResourceRect());
    const Ellipse<float>* radii = ellipse->getMutableEllipse(0);
    EXPECT_EQ(20.0f, static_cast<float>(radii->axis.x));
    EXPECT_EQ(5.0f, static_cast<float>(radii->axis.y));
    EXPECT_EQ(5.0f, static_cast<float>(circle->getMutableCircle(0)->radius));
    EXPECT_EQ(Rect<float>(15, 0, 10, 10), circle->getElement2DReserved()->getResourceRect());
    EXPECT_EQ(Rect<float>(0, 0, 40, 10), plain->getElement2DReserved()->getResourceRect());
    EXPECT_EQ(Rect<float>(0, 0, 10, 5), stretched->getElement2DReserved()->getResourceRect());
    const Matrix3x3<float>& drawing = stretched->getElement2DReserved()->getSolvedRenderMatrix();
    EXPECT_EQ(4.0f, drawing.v[0]);
    EXPECT_EQ(2.0f, drawing.v[4]);
    EXPECT_EQ(1.0f, stretched->getElement2DReserved()->getSolvedMatrix().v[0]);
}

// Content anchors take a rect element's own rectangle when the engine has
// a graphics context, nothing without one.
TEST(CompositorShapesTest, ContentAnchorsMeasureThroughTheGraphicsContext)
{
    EngineSetup setup;
    for (const bool withContext : {true, false}) {
        SCOPED_TRACE(withContext ? "context" : "no context");
        CompositorFixture<float> fixture;
        fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
        RecordingGraphicsDevice* device = new RecordingGraphicsDevice();
        IGraphicsContext* context = vek_createObject<IGraphicsContext>();
        context->setDevice(device);
        ASSERT_EQ(1, context->initialize(nullptr, GraphicsDeviceSettings()));
        if (withContext) {
            fixture.m_engine->setGraphicsContext(context);
        }
        IRectElement2D<float>* sized =
            fixture.addBox<IRectElement2D<float>>(fixture.root(), "sized", Rect<float>(0, 0, 0, 0), 0, 0,
                                                  VEK_SIZE_WIDTH_ANCHOR_CONTENT_WIDTH,
                                                  VEK_SIZE_HEIGHT_ANCHOR_CONTENT_HEIGHT);
        sized->setCropRect(Rect<float>(0, 0, 30, 12));
        ASSERT_TRUE(fixture.frame());
        const Rect<float> solved = fixture.solvedRectOf(sized);
        EXPECT_EQ(withContext ? 30.0f : 0.0f, static_cast<float>(solved.width));
        EXPECT_EQ(withContext ? 12.0f : 0.0f, static_cast<float>(solved.height));
        fixture.m_engine->setGraphicsContext(nullptr);
        context->release();
        device->release();
    }
}

// A text measured for content anchors: with its font scaled by the display
// scaling, brought back to layout units (the recording font: 8 per
// character, lines 20 high).
TEST(CompositorShapesTest, ContentAnchorsMeasureTextsAtTheDisplayScaling)
{
    EngineSetup setup;
    struct Case {
        double scaling;
        float fontSize;
        Rect<float> solved;
    };
    const Case cases[] = {{1.0, 12.0f, Rect<float>(0, 0, 32, 20)}, {2.0, 24.0f, Rect<float>(0, 0, 16, 10)}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.scaling);
        CompositorFixture<float> fixture;
        fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
        fixture.m_engine->setDisplayScaling(item.scaling);
        RecordingGraphicsDevice* device = new RecordingGraphicsDevice();
        IGraphicsContext* context = vek_createObject<IGraphicsContext>();
        context->setDevice(device);
        ASSERT_EQ(1, context->initialize(nullptr, GraphicsDeviceSettings()));
        fixture.m_engine->setGraphicsContext(context);
        ITextElement2D<float>* text = addMeasuredText(fixture, fixture.root(), "text");
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(item.solved, fixture.solvedRectOf(text));
        const RecordedCall* made = device->find("createDeviceFontFace");
        ASSERT_NE(nullptr, made);
        const RecordingFontFace* face =
            dynamic_cast<const RecordingFontFace*>(static_cast<const IDeviceFontFace*>(made->m_result));
        ASSERT_NE(nullptr, face);
        EXPECT_EQ(item.fontSize, face->m_description.size);
        fixture.m_engine->setGraphicsContext(nullptr);
        context->release();
        device->release();
    }
}

}  // namespace test_compositor_shapes
