// The 2D graphics engine: its creation, the refusals of both
// drawing operations, the layer's environment, the walk of the unfolded list
// with its dispatch by class, double scenes, and the pending pointer query.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "vek_common/graphics_engines/vek_w_graphics_engine_2d.h"
#include "vek_common/shapes/vek_i_framed_rect_element_2d.h"
#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_graphics/engines/vek_test_graphics_engine_2d_fixture.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements2d/vek_shape_kind_elements_2d.h"
#include "vek_project/scenes/vek_scene_2d.h"

namespace test_graphics_engine_2d {

using namespace vek;
using namespace vek_test;

const GUID_t kDerivedCircleGUID = {{0xde, 0x71, 0x0e, 0xd2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}};

// A GUI item as the engines tell it: by its exact class.
template <typename T>
class TestItemElement2D : public Element2D<T> {
public:
    const GUID_t& getClassGUID() const override { return VEK_ITEM_ELEMENT_2D_CLASS_GUID; }
};

// A circle of a class of its own: a shape, but no kind the engine draws.
class DerivedCircleElement2D : public CircleElement2D<float> {
public:
    const GUID_t& getClassGUID() const override { return kDerivedCircleGUID; }
};

// A 2D scene whose value type is neither float nor double.
class Int32Scene2D : public Scene2D<float> {
public:
    VariableTypeEnum getTypeVariableType() const override { return VEK_VARIABLE_INT32; }
};

TEST(GraphicsEngine2DTest, SlotAndWrapperGiveTheEngine)
{
    GraphicsEngineSetup setup;
    IGraphicsEngine2D* engine = vek_createObject<IGraphicsEngine2D>();
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ("GraphicsEngine2D", std::string(engine->getClassName().getData()));
    EXPECT_NE(nullptr, engine->getGraphicsEngine2DReserved());
    engine->release();

    // The layer goes through the wrapper's drawScene; without a handler both refuse.
    WGraphicsEngine2D* wrapper = new WGraphicsEngine2D();
    wrapper->initObjectInterface();
    EXPECT_EQ("GraphicsEngine2D", std::string(wrapper->getClassName().getData()));
    EXPECT_TRUE(wrapper->findClassGUID(VEK_GRAPHICS_ENGINE_2D_CLASS_GUID));
    EXPECT_EQ(1, wrapper->setPointerFeedbackQuery(Vector2<float>(1.0f, 2.0f), 0, 0));
    ASSERT_NE(nullptr, wrapper->getPointerFeedbackQuery());
    EXPECT_EQ(2.0f, wrapper->getPointerFeedbackQuery()->point.y);
    LogCapture log;
    EXPECT_EQ(nullptr, wrapper->renderSceneIntoLayer(0));
    EXPECT_EQ(0, wrapper->drawScene());
    const std::string noHandler = "Graphics engine doesn't have a resources handler. Cannot do anything.";
    EXPECT_EQ(std::vector<std::string>({noHandler, noHandler}), graphicsWarnings());
    wrapper->release();
}

// Each missing piece refuses both operations with its warning, in the
// order of the checks; a failed drawScene gives null with its own warning,
// a context refusing the layer gives null with none of the engine's.
TEST(GraphicsEngine2DTest, BothOperationsRefuseWhatTheyCannotDraw)
{
    GraphicsEngine2DFixture fixture;
    IScene3D<float>* scene3D = vek_createObject<IScene3D<float>>();
    Int32Scene2D* intScene = new Int32Scene2D();
    char intSceneText[96];
    std::snprintf(intSceneText, sizeof intSceneText, "Current scene:0x%p class variable type:0x%X is not supported",
                  static_cast<void*>(static_cast<IObject*>(intScene)), 6u);
    struct Case {
        IResourcesHandler* m_handler;
        IGraphicsContext* m_context;
        IObject* m_scene;
        std::string m_warning;
    } cases[] = {
        {nullptr, fixture.m_context, fixture.m_scene,
         "Graphics engine doesn't have a resources handler. Cannot do anything."},
        {fixture.m_handler, nullptr, fixture.m_scene,
         "Graphics engine doesn't have a graphics context. Cannot do anything."},
        {fixture.m_handler, fixture.m_context, nullptr, "Current scene is NULL. Cannot do anything."},
        {fixture.m_handler, fixture.m_context, scene3D, "Current scene is not a 2D scene. Cannot do anything."},
        {fixture.m_handler, fixture.m_context, intScene, intSceneText},
    };
    for (const Case& c : cases) {
        fixture.m_engine->setResourcesHandler(c.m_handler);
        fixture.m_engine->setGraphicsContext(c.m_context);
        fixture.m_engine->setCurrentScene(c.m_scene);
        loggedLines().clear();
        EXPECT_EQ(nullptr, fixture.m_engine->renderSceneIntoLayer(0)) << c.m_warning;
        EXPECT_EQ(0, fixture.m_engine->drawScene()) << c.m_warning;
        EXPECT_EQ(std::vector<std::string>({c.m_warning, c.m_warning}), graphicsWarnings());
    }
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    fixture.m_engine->setGraphicsContext(fixture.m_context);
    fixture.m_engine->setResourcesHandler(fixture.m_handler);
    scene3D->release();
    intScene->release();

    // A failed drawScene ends the layer and gives it up.
    fixture.m_engine->m_failDrawScene = true;
    loggedLines().clear();
    EXPECT_FALSE(fixture.drawFrame());
    EXPECT_EQ(std::vector<std::string>({"Graphics engine 2D is unable to draw current scene"}), graphicsWarnings());
    EXPECT_EQ(1u, fixture.device().count("endCommandBuffer2D"));
    fixture.m_engine->m_failDrawScene = false;
    fixture.device().clearCalls();

    fixture.device().m_buffer2DMode = RecordingGraphicsDevice::BUFFER_REFUSE;
    loggedLines().clear();
    EXPECT_FALSE(fixture.drawFrame());
    for (const std::string& warning : graphicsWarnings()) {
        EXPECT_EQ(std::string::npos, warning.find("Graphics engine 2D")) << warning;
    }
    EXPECT_EQ(0u, fixture.device().count("endCommandBuffer2D"));
}

// The layer is begun with the scene's view matrix (a double one converted)
// and the time in whole milliseconds, truncated toward zero.
TEST(GraphicsEngine2DTest, LayerCarriesViewMatrixAndTime)
{
    GraphicsEngine2DFixture fixture;
    Matrix3x3<float> view;
    view.v[6] = 12.5f;
    fixture.unfolded().m_viewMatrix = view;
    struct {
        int64_t m_time;
        float m_seconds;
    } times[] = {{1999999, 0.001f}, {-1999999, -0.001f}, {999999, 0.0f}, {2500000000, 2.5f}};
    for (const auto& time : times) {
        ASSERT_TRUE(fixture.drawFrame(time.m_time));
        EXPECT_FLOAT_EQ(time.m_seconds, fixture.device().m_lastEnvironment2D.m_time) << time.m_time;
    }
    EXPECT_EQ(12.5f, fixture.device().m_lastEnvironment2D.m_worldViewMatrix.v[6]);
    // An empty list gives an empty layer.
    EXPECT_EQ(0u, fixture.device().count("cmdDraw2DRect") + fixture.device().count("cmdDraw2DPathBuffer"));

    IScene2D<double>* scene = vek_createObject<IScene2D<double>>();
    scene->getScene2DReserved()->getMutableUnfoldedData().m_viewMatrix.v[7] = -0.25;
    fixture.m_engine->setCurrentScene(scene);
    ASSERT_TRUE(fixture.drawFrame());
    EXPECT_EQ(-0.25f, fixture.device().m_lastEnvironment2D.m_worldViewMatrix.v[7]);
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    scene->release();
}

// The list is drawn in its order, one command per drawn element: GUI items
// by their exact class (with the entry's parent), the shape family by is-a
// and then exact class, lines, rects and texts by exact class. Entries of
// kind 0 and 1 are drawn; those of kind 2 and above and invisible elements
// are passed over and keep their graphicsUpdateNeeded flag; every other
// non-item element has it cleared.
TEST(GraphicsEngine2DTest, ListIsDrawnInOrderByClass)
{
    GraphicsEngine2DFixture fixture;
    IElement2D<float>* parent = vek_createObject<IElement2D<float>>();
    IElement2D<float>* item = fixture.adopt(new TestItemElement2D<float>(), parent);
    parent->release();
    ILineElement2D<float>* line = fixture.adopt(vek_createObject<ILineElement2D<float>>());
    ICircleElement2D<float>* circle = fixture.adopt(vek_createObject<ICircleElement2D<float>>());
    IFramedRectElement2D<float>* framed = fixture.adopt(vek_createObject<IFramedRectElement2D<float>>());
    DerivedCircleElement2D* derived = fixture.adopt(new DerivedCircleElement2D());
    IRectElement2D<float>* clipped = fixture.adopt(vek_createObject<IRectElement2D<float>>(), nullptr, 2);
    IRectElement2D<float>* hidden = fixture.adopt(vek_createObject<IRectElement2D<float>>());
    IRectElement2D<float>* rect = fixture.adopt(vek_createObject<IRectElement2D<float>>(), nullptr, 1);
    ITextElement2D<float>* text = fixture.adopt(vek_createObject<ITextElement2D<float>>());
    text->setText(String("ab"));
    IElement2D<float>* elements[] = {item, line, circle, framed, derived, clipped, hidden, rect, text};
    for (IElement2D<float>* element : elements) {
        for (uint32_t index = 0; index < 2; ++index) {
            fixture.giveAttribute(element, index);
        }
        if (element != hidden) {
            GraphicsEngine2DFixture::show(element);
        }
        EXPECT_EQ(1, element->isGraphicsUpdateNeeded());
    }

    ASSERT_TRUE(fixture.drawFrame());
    ASSERT_EQ(1u, fixture.m_engine->m_items.size());
    EXPECT_EQ(static_cast<const void*>(item), fixture.m_engine->m_items[0].m_element);
    EXPECT_EQ(static_cast<IElement*>(parent), fixture.m_engine->m_items[0].m_owner);
    EXPECT_FALSE(fixture.m_engine->m_items[0].m_double);
    const std::set<std::string> commands = {"cmdDraw2DLine", "cmdDraw2DRect", "cmdDraw2DFramedRect",
                                            "cmdDraw2DPathBuffer", "cmdDraw2DText"};
    std::vector<std::string> draws;
    for (const std::string& name : fixture.device().names()) {
        if (commands.count(name) != 0) {
            draws.push_back(name);
        }
    }
    EXPECT_EQ(std::vector<std::string>({"cmdDraw2DLine", "cmdDraw2DPathBuffer", "cmdDraw2DRect", "cmdDraw2DText"}),
              draws);
    for (IElement2D<float>* element : elements) {
        const bool kept = element == item || element == clipped || element == hidden;
        EXPECT_EQ(kept ? 1 : 0, element->isGraphicsUpdateNeeded()) << element->getClassName().getData();
    }
}

// A double scene draws its GUI items only, through the double item drawing,
// and both operations succeed.
TEST(GraphicsEngine2DTest, DoubleScenesDrawTheirItemsOnly)
{
    GraphicsEngine2DFixture fixture;
    IScene2D<double>* scene = vek_createObject<IScene2D<double>>();
    UnfoldedScene2DData<double>& data = scene->getScene2DReserved()->getMutableUnfoldedData();
    IRectElement2D<double>* rect =
        GraphicsEngine2DFixture::adopt(data, vek_createObject<IRectElement2D<double>>());
    IElement2D<double>* item = GraphicsEngine2DFixture::adopt(data, new TestItemElement2D<double>(), rect);
    GraphicsEngine2DFixture::show(rect);
    fixture.m_engine->setCurrentScene(scene);
    ASSERT_TRUE(fixture.drawFrame());
    ASSERT_EQ(1u, fixture.m_engine->m_items.size());
    EXPECT_EQ(static_cast<const void*>(item), fixture.m_engine->m_items[0].m_element);
    EXPECT_EQ(static_cast<IElement*>(rect), fixture.m_engine->m_items[0].m_owner);
    EXPECT_TRUE(fixture.m_engine->m_items[0].m_double);
    EXPECT_EQ(0u, fixture.device().count("cmdDraw2DRect"));
    EXPECT_EQ(1, rect->isGraphicsUpdateNeeded());
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    scene->release();
}

// The pending query is handed over once; drawScene takes it, so only the
// texts of the next frame are hit-tested. The barrier query goes to the
// context, and without one its data is released.
TEST(GraphicsEngine2DTest, PointerQueryIsTakenOnceAndBarrierQueriesGoToTheContext)
{
    GraphicsEngine2DFixture fixture;
    EXPECT_EQ(1, fixture.m_engine->setPointerFeedbackQuery(Vector2<float>(3.0f, 4.0f), 2, 1));
    PointerFeedbackQuery* query = fixture.m_engine->getPointerFeedbackQuery();
    ASSERT_NE(nullptr, query);
    EXPECT_EQ(Vector2<float>(3.0f, 4.0f), query->point);
    EXPECT_EQ(2, query->lineOffset);
    EXPECT_EQ(1, query->inLayerCoordinates);
    EXPECT_EQ(query, fixture.m_engine->takePointerFeedbackQuery());
    EXPECT_EQ(nullptr, fixture.m_engine->takePointerFeedbackQuery());
    delete query;

    ITextElement2D<float>* text = fixture.adopt(vek_createObject<ITextElement2D<float>>());
    text->setText(String("abc"));
    fixture.giveAttribute(text, 0);
    GraphicsEngine2DFixture::show(text);
    fixture.m_engine->setPointerFeedbackQuery(Vector2<float>(1.0f, 5.0f), 0, 0);
    for (const bool withQuery : {true, false}) {
        IDraw2DRenderingLayer* layer = fixture.frame();
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(nullptr, fixture.m_engine->getPointerFeedbackQuery());
        const std::vector<ComposedDraw2DTextCommand*> texts = GraphicsEngine2DFixture::textCommands(layer);
        ASSERT_EQ(1u, texts.size());
        if (withQuery) {
            ASSERT_NE(nullptr, texts[0]->m_pointerFeedbackQuery);
            EXPECT_EQ(Vector2<float>(1.0f, 5.0f), texts[0]->m_pointerFeedbackQuery->point);
        } else {
            EXPECT_EQ(nullptr, texts[0]->m_pointerFeedbackQuery);
        }
        layer->release();
    }

    // Ours, and one reference for each of the two queries.
    RefCountedData* data = new RefCountedData();
    data->addRef();
    data->addRef();
    EXPECT_EQ(1, fixture.m_engine->addRenderingBarrierQuery(nullptr, data));
    EXPECT_EQ(2u, data->getReferenceCount());
    fixture.m_engine->setGraphicsContext(nullptr);
    EXPECT_EQ(0, fixture.m_engine->addRenderingBarrierQuery(nullptr, data));
    EXPECT_EQ(1u, data->getReferenceCount());
    data->release();
}

}  // namespace test_graphics_engine_2d
