// Elements sized to the image of their first graphics attribute: measured by
// a graphics context on the recording device, written by exact class, and
// a missing fill material prepared through the graphics engine first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_client_area_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"
#include "vek_graphics/context/vek_test_recording_graphics_device.h"
#include "vek_graphics/engines/vek_graphics_engine.h"

namespace test_image_sizing_2d {

using namespace vek;
using namespace vek_test;

namespace {

// The graphics engine's three calls the sizing makes, by name; the
// association resolves the attribute's material when p_resolved is set.
class FillPreparingEngine : public GraphicsEngine {
public:
    bool_t beginIteration() override
    {
        m_calls.push_back("beginIteration");
        return m_begins;
    }
    void endIteration() override { m_calls.push_back("endIteration"); }
    bool_t updateMaterialAssociatedToAttribute(IMaterialGraphicsAttribute* p_attribute, const char* p_name) override
    {
        m_calls.push_back(std::string("update ") + p_name);
        if (m_material != nullptr) {
            p_attribute->getMutableMaterial().setObject(m_material, m_material->getGUID());
            p_attribute->getMutableMaterial().setGUIDSet(0);
        }
        return 1;
    }

    bool_t m_begins = 1;
    IMaterial* m_material = nullptr;
    std::vector<std::string> m_calls;
};

// An initialised context on a recording device, and a drawing attribute
// whose resolved material shows a 40 x 10 texture.
struct MeasuredImage {
    MeasuredImage()
        : m_device(new RecordingGraphicsDevice()),
          m_context(vek_createObject<IGraphicsContext>()),
          m_attribute(vek_createObject<IDrawingAttribute>()),
          m_material(vek_createObject<IMaterial>()),
          m_texture(vek_createObject<IImageTexture2D>())
    {
        m_context->setDevice(m_device);
        EXPECT_EQ(1, m_context->initialize(nullptr, GraphicsDeviceSettings()));
        m_texture->initImageData(40, 10, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_RGBA_32, 0);
        IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
        node->getMutableTexture().attributeSlot = 0xFFFFFFFEu;
        node->getMutableSubImageID().attributeSlot = 0xFFFFFFFEu;
        node->getMutableTexture().staticValue.setObject(m_texture, m_texture->getGUID());
        node->getMutableTexture().staticValue.setGUIDSet(0);
        m_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        node->release();
        resolveMaterial();
    }
    ~MeasuredImage()
    {
        m_attribute->release();
        m_material->release();
        m_texture->release();
        m_context->release();
        m_device->release();
    }
    MeasuredImage(const MeasuredImage&) = delete;
    MeasuredImage& operator=(const MeasuredImage&) = delete;

    void resolveMaterial()
    {
        m_attribute->getMutableMaterial().setObject(m_material, m_material->getGUID());
        m_attribute->getMutableMaterial().setGUIDSet(0);
    }

    // An element of kind I under p_parent with the attribute and the fit
    // modes given.
    template <class I>
    I* addFitted(IElement* p_parent, const char* p_name, bool p_width, bool p_height)
    {
        I* element = addChild2D<I>(p_parent, p_name);
        element->setGraphicsAttribute(0, m_attribute);
        element->setFitToResourceWidth(p_width ? VEK_FIT_TO_RESOURCE_IMAGE : VEK_FIT_TO_RESOURCE_NONE);
        element->setFitToResourceHeight(p_height ? VEK_FIT_TO_RESOURCE_IMAGE : VEK_FIT_TO_RESOURCE_NONE);
        return element;
    }

    RecordingGraphicsDevice* m_device;
    IGraphicsContext* m_context;
    IDrawingAttribute* m_attribute;
    IMaterial* m_material;
    IImageTexture2D* m_texture;
};

}  // namespace

// A circle measured 40 x 10 in both modes gets radius 5, in width mode 20;
// a rectangle in height mode gets height 10 only; a text element is
// measured but unchanged; a client area (a rect element, not of the exact
// class) is not resized; a double element gets the values converted.
TEST(ImageSizing2DTest, ShapesTakeTheMeasuredSizeByExactClass)
{
    EngineSetup setup;
    MeasuredImage image;
    Engine2DFixture<float> fixture;
    fixture.m_engine->setGraphicsContext(image.m_context);
    IElement2D<float>* space = fixture.space();
    ICircleElement2D<float>* both = image.addFitted<ICircleElement2D<float>>(space, "both", true, true);
    ICircleElement2D<float>* wide = image.addFitted<ICircleElement2D<float>>(space, "wide", true, false);
    IRectangleElement2D<float>* tall = image.addFitted<IRectangleElement2D<float>>(space, "tall", false, true);
    tall->getMutableRoundedRectangle(0)->width = 3;
    ITextElement2D<float>* text = image.addFitted<ITextElement2D<float>>(space, "text", true, true);
    text->setText(String("kept"));
    IClientAreaElement2D<float>* area = image.addFitted<IClientAreaElement2D<float>>(space, "area", true, true);
    area->setCropRect(Rect<float>(1, 2, 3, 4));
    ICircleElement2D<float>* none = image.addFitted<ICircleElement2D<float>>(space, "none", false, false);
    none->getMutableCircle(0)->radius = 7;
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(5.0f, both->getCircle()->radius);
    EXPECT_EQ(20.0f, wide->getCircle()->radius);
    EXPECT_EQ(3.0f, tall->getRoundedRectangle()->width);
    EXPECT_EQ(10.0f, tall->getRoundedRectangle()->height);
    EXPECT_EQ(std::string("kept"), text->getText().getData());
    EXPECT_EQ(Rect<float>(1, 2, 3, 4), area->getCropRect());
    EXPECT_EQ(7.0f, none->getCircle()->radius);

    Engine2DFixture<double> doubles;
    doubles.m_engine->setGraphicsContext(image.m_context);
    ICircleElement2D<double>* circle = image.addFitted<ICircleElement2D<double>>(doubles.space(), "circle", false, true);
    ASSERT_TRUE(doubles.frame());
    EXPECT_EQ(5.0, circle->getCircle()->radius);
}

// A material not yet resolved: the graphics engine associates the fill
// (inside an iteration of its own) and the second measure sizes the
// element; an engine that refuses to begin is not asked to associate, and
// the element stays as it was.
TEST(ImageSizing2DTest, AMissingMaterialIsPreparedThroughTheGraphicsEngine)
{
    EngineSetup setup;
    MeasuredImage image;
    Engine2DFixture<float> fixture;
    FillPreparingEngine* graphics = new FillPreparingEngine();
    fixture.m_engine->setGraphicsContext(image.m_context);
    fixture.m_engine->setGraphicsEngine(graphics);
    ICircleElement2D<float>* circle = image.addFitted<ICircleElement2D<float>>(fixture.space(), "circle", true, true);
    circle->getMutableCircle(0)->radius = 1;

    image.m_attribute->getMutableMaterial().setObject(nullptr, image.m_material->getGUID());
    graphics->m_begins = 0;
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{"beginIteration"}), graphics->m_calls);
    EXPECT_EQ(1.0f, circle->getCircle()->radius);

    graphics->m_calls.clear();
    graphics->m_begins = 1;
    graphics->m_material = image.m_material;
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{"beginIteration", "update fill", "endIteration"}), graphics->m_calls);
    EXPECT_EQ(5.0f, circle->getCircle()->radius);
    fixture.m_engine->setGraphicsEngine(nullptr);
    graphics->release();
}

}  // namespace test_image_sizing_2d
