// The illustrator engine: its creation, the refusals of both
// drawing operations, the layer's environment, the clip records and the
// layer break, double canvases, the pending pointer query, and the element
// drawing in the draw rectangles of a canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/graphics_engines/vek_w_illustrator_engine.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_graphics/engines/vek_test_illustrator_engine_fixture.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/scenes/vek_canvas.h"

namespace test_illustrator_engine {

using namespace vek;
using namespace vek_test;

// A GUI item as the engines tell it: by its exact class.
template <typename T>
class CanvasItemElement2D : public Element2D<T> {
public:
    const GUID_t& getClassGUID() const override { return VEK_ITEM_ELEMENT_2D_CLASS_GUID; }
};

// A canvas whose value type is neither float nor double.
class Int32Canvas : public Canvas<float> {
public:
    VariableTypeEnum getTypeVariableType() const override { return VEK_VARIABLE_INT32; }
};

// The clip and rect commands the device saw, in order ("Set 50": a clip
// set to a width of 50, "Rect 2": a rect drawn at x 2), with "callback"
// where the break callback ran.
struct BreakLog {
    RecordingGraphicsDevice* m_device;
    std::vector<size_t> m_callbackAt;
    bool m_result;

    static bool_t callback(void* p_userData)
    {
        BreakLog* log = static_cast<BreakLog*>(p_userData);
        log->m_callbackAt.push_back(log->m_device->names().size());
        return log->m_result ? 1 : 0;
    }

    std::vector<std::string> sequence() const
    {
        const std::vector<std::string> names = m_device->names();
        std::vector<std::string> result;
        for (size_t index = 0; index <= names.size(); ++index) {
            for (size_t at : m_callbackAt) {
                if (at == index) {
                    result.push_back("callback");
                }
            }
            if (index == names.size()) {
                break;
            }
            const std::string& name = names[index];
            size_t earlier = 0;
            for (size_t before = 0; before < index; ++before) {
                earlier += names[before] == name ? 1 : 0;
            }
            const RecordedCall* call = m_device->find(name, earlier);
            if (name == "cmdDraw2DSetClipRect" || name == "cmdDraw2DRestoreClipRect") {
                const int width = static_cast<int>(call->m_rect.width);
                result.push_back((name == "cmdDraw2DSetClipRect" ? "Set " : "Restore ") + std::to_string(width));
            } else if (name == "cmdDraw2DRect") {
                result.push_back("Rect " + std::to_string(static_cast<int>(call->m_rect2.x)));
            }
        }
        return result;
    }
};

TEST(IllustratorEngineTest, SlotAndWrapperGiveTheEngine)
{
    GraphicsEngineSetup setup;
    IIllustratorEngine* engine = vek_createObject<IIllustratorEngine>();
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ("IllustratorEngine", std::string(engine->getClassName().getData()));
    ASSERT_NE(nullptr, engine->getIllustratorEngineReserved());
    LogCapture log;
    // The private part reaches the engine's drawing with a layer break.
    EXPECT_EQ(0, engine->getIllustratorEngineReserved()->drawCanvasWithLayerBreak(nullptr, nullptr, nullptr));
    engine->release();

    WIllustratorEngine* wrapper = new WIllustratorEngine();
    wrapper->initObjectInterface();
    EXPECT_EQ("IllustratorEngine", std::string(wrapper->getClassName().getData()));
    EXPECT_EQ(1, wrapper->setPointerFeedbackQuery(Vector2<float>(1.0f, 2.0f), 3, 1));
    ASSERT_NE(nullptr, wrapper->getPointerFeedbackQuery());
    EXPECT_EQ(3, wrapper->getPointerFeedbackQuery()->lineOffset);
    EXPECT_EQ(nullptr, wrapper->renderCanvasIntoLayer(0));
    EXPECT_EQ(0, wrapper->drawCanvas());
    // A refusal leaves the query pending.
    PointerFeedbackQuery* query = wrapper->takePointerFeedbackQuery();
    ASSERT_NE(nullptr, query);
    EXPECT_EQ(2.0f, query->point.y);
    EXPECT_EQ(nullptr, wrapper->getPointerFeedbackQuery());
    delete query;
    const std::string noHandler = "Illustrator engine doesn't have a resources handler. Cannot do anything.";
    EXPECT_EQ(std::vector<std::string>({noHandler, noHandler, noHandler}), graphicsWarnings());
    // Without a context the barrier query is refused and the reference
    // handed over released.
    RefCountedData* data = new RefCountedData();
    data->addRef();
    EXPECT_EQ(0, wrapper->addRenderingBarrierQuery(nullptr, data));
    EXPECT_EQ(0u, data->getReferenceCount());
    data->release();
    wrapper->release();
}

// Each missing piece refuses both operations with its warning, in the
// order of the checks, and leaves the pending query; a failed drawCanvas
// gives null with its own warning.
TEST(IllustratorEngineTest, BothOperationsRefuseWhatTheyCannotDraw)
{
    IllustratorEngineFixture fixture;
    IScene2D<float>* scene2D = vek_createObject<IScene2D<float>>();
    Int32Canvas* int32Canvas = new Int32Canvas();
    char int32Text[128];
    std::snprintf(int32Text, sizeof(int32Text), "0x%p class variable type:0x%X is not supported",
                  static_cast<void*>(static_cast<IObject*>(int32Canvas)),
                  static_cast<unsigned int>(VEK_VARIABLE_INT32));
    struct Case {
        const char* m_missing;
        std::string m_render;
        std::string m_draw;
    } cases[] = {
        {"handler", "Illustrator engine doesn't have a resources handler. Cannot do anything.", ""},
        {"context", "Illustrator engine doesn't have a graphics context. Cannot do anything.", ""},
        {"scene", "Current scene is NULL. Cannot do anything.", ""},
        {"canvas", "Current scene is not a canvas. Cannot do anything.", ""},
        {"type", std::string("Current scene:") + int32Text, std::string("Current canvas:") + int32Text},
    };
    for (const Case& c : cases) {
        const std::string missing = c.m_missing;
        fixture.m_engine->setResourcesHandler(missing == "handler" ? nullptr : fixture.m_handler);
        fixture.m_engine->setGraphicsContext(missing == "context" ? nullptr : fixture.m_context);
        IObject* scene = missing == "scene"    ? nullptr
                         : missing == "canvas" ? static_cast<IObject*>(scene2D)
                         : missing == "type"   ? static_cast<IObject*>(int32Canvas)
                                               : static_cast<IObject*>(fixture.m_canvas);
        fixture.m_engine->setCurrentScene(scene);
        fixture.m_engine->setPointerFeedbackQuery(Vector2<float>(), 0, 0);
        LogCapture log;
        EXPECT_EQ(nullptr, fixture.m_engine->renderCanvasIntoLayer(0)) << missing;
        EXPECT_EQ(0, fixture.m_engine->drawCanvas()) << missing;
        const std::string draw = c.m_draw.empty() ? c.m_render : c.m_draw;
        EXPECT_EQ(std::vector<std::string>({c.m_render, draw}), graphicsWarnings()) << missing;
        EXPECT_NE(nullptr, fixture.m_engine->getPointerFeedbackQuery()) << missing;
    }
    fixture.m_engine->setResourcesHandler(fixture.m_handler);
    fixture.m_engine->setGraphicsContext(fixture.m_context);
    fixture.m_engine->setCurrentScene(fixture.m_canvas);
    scene2D->release();
    int32Canvas->release();

    fixture.m_engine->m_failDrawCanvas = true;
    LogCapture log;
    EXPECT_FALSE(fixture.drawFrame());
    EXPECT_EQ(std::vector<std::string>({"Illustrator engine is unable to draw canvas"}), graphicsWarnings());
    EXPECT_EQ(1u, fixture.device().count("endCommandBuffer2D"));
}

// The layer is begun with the canvas's view matrix (a double one converted)
// and the time in whole milliseconds, truncated toward zero.
TEST(IllustratorEngineTest, LayerCarriesViewMatrixAndTime)
{
    IllustratorEngineFixture fixture;
    fixture.unfolded().m_viewMatrix.v[6] = 12.5f;
    struct {
        int64_t m_time;
        float m_seconds;
    } times[] = {{1234567890, 1.234f}, {-1500000, -0.001f}, {999999, 0.0f}};
    for (const auto& time : times) {
        ASSERT_TRUE(fixture.drawFrame(time.m_time));
        EXPECT_FLOAT_EQ(time.m_seconds, fixture.device().m_lastEnvironment2D.m_time) << time.m_time;
    }
    EXPECT_EQ(12.5f, fixture.device().m_lastEnvironment2D.m_worldViewMatrix.v[6]);

    ICanvas<double>* canvas = vek_createObject<ICanvas<double>>();
    canvas->getCanvasReserved()->getMutableUnfoldedData().m_viewMatrix.v[7] = -0.25;
    fixture.m_engine->setCurrentScene(canvas);
    ASSERT_TRUE(fixture.drawFrame());
    EXPECT_EQ(-0.25f, fixture.device().m_lastEnvironment2D.m_worldViewMatrix.v[7]);
    fixture.m_engine->setCurrentScene(fixture.m_canvas);
    canvas->release();
}

// Clip records set and restore their element's draw rectangle; the break,
// after the break element is drawn, closes the open clips innermost first,
// runs the callback and opens them again outermost first. It happens once,
// at the first kind-0 record of a visible break element; a false callback
// stops the drawing there.
TEST(IllustratorEngineTest, LayerBreakClosesAndReopensTheOpenClips)
{
    IllustratorEngineFixture fixture;
    IRectElement2D<float>* outer = fixture.add<IRectElement2D<float>>(Rect<float>(0, 0, 100, 100), 2);
    IRectElement2D<float>* inner = fixture.add<IRectElement2D<float>>(Rect<float>(10, 10, 50, 50), 2);
    IRectElement2D<float>* before = fixture.add<IRectElement2D<float>>(Rect<float>(1, 0, 1, 1), 1);
    IRectElement2D<float>* target = fixture.add<IRectElement2D<float>>(Rect<float>(2, 0, 1, 1));
    IRectElement2D<float>* after = fixture.add<IRectElement2D<float>>(Rect<float>(3, 0, 1, 1));
    IllustratorEngineFixture::record<float>(fixture.unfolded(), target, 0);
    IllustratorEngineFixture::record<float>(fixture.unfolded(), inner, 3);
    IllustratorEngineFixture::record<float>(fixture.unfolded(), outer, 3);
    for (IRectElement2D<float>* rect : {before, target, after}) {
        fixture.giveAttribute(rect, 0);
    }
    // before and target drawn as kind 1 carry no break.
    IllustratorEngineFixture::record<float>(fixture.unfolded(), before, 1);

    struct Case {
        IElement2D<float>* m_break;
        bool m_visible;
        bool m_result;
        std::vector<std::string> m_sequence;
    } cases[] = {
        // clang-format off
        {target, true, true, {"Set 100", "Set 50", "Rect 1", "Rect 2", "Restore 50", "Restore 100", "callback",
                              "Set 100", "Set 50", "Rect 3", "Rect 2", "Restore 50", "Restore 100", "Rect 1"}},
        {target, true, false, {"Set 100", "Set 50", "Rect 1", "Rect 2", "Restore 50", "Restore 100", "callback"}},
        {before, true, true, {"Set 100", "Set 50", "Rect 1", "Rect 2", "Rect 3", "Rect 2", "Restore 50",
                              "Restore 100", "Rect 1"}},
        {target, false, true, {"Set 100", "Set 50", "Rect 1", "Rect 3", "Restore 50", "Restore 100", "Rect 1"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        target->getElementReserved()->setEffectivelyVisible(c.m_visible ? 1 : 0);
        fixture.device().clearCalls();
        BreakLog log{&fixture.device(), {}, c.m_result};
        ASSERT_TRUE(fixture.m_engine->beginIteration());
        IDraw2DRenderingLayer* layer = fixture.m_context->beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment());
        EXPECT_EQ(c.m_result ? 1 : 0, fixture.m_engine->drawCanvasWithLayerBreak(c.m_break, &BreakLog::callback, &log));
        fixture.m_context->endDraw2DRenderingLayer();
        layer->release();
        fixture.m_engine->endIteration();
        EXPECT_EQ(c.m_sequence, log.sequence()) << c.m_visible << c.m_result;
    }
}

// A text element's clip leaves out its page margins.
TEST(IllustratorEngineTest, TextClipLeavesOutThePageMargins)
{
    IllustratorEngineFixture fixture;
    ITextElement2D<float>* text = fixture.add<ITextElement2D<float>>(Rect<float>(10, 10, 100, 50), 2);
    TextPage& page = text->getMutablePage();
    page.marginLeft = 2;
    page.marginRight = 3;
    page.marginTop = 4;
    page.marginBottom = 5;
    IllustratorEngineFixture::record<float>(fixture.unfolded(), text, 3);
    ASSERT_TRUE(fixture.drawFrame());
    for (const char* name : {"cmdDraw2DSetClipRect", "cmdDraw2DRestoreClipRect"}) {
        const RecordedCall* call = fixture.device().find(name);
        ASSERT_NE(nullptr, call) << name;
        EXPECT_EQ(Rect<float>(12, 14, 95, 41), call->m_rect) << name;
    }
}

// A double canvas draws its GUI items only, through the double item
// drawing, with the record's instance element; clip records and the break
// callback play no part.
TEST(IllustratorEngineTest, DoubleCanvasesDrawTheirItemsOnly)
{
    IllustratorEngineFixture fixture;
    ICanvas<double>* canvas = vek_createObject<ICanvas<double>>();
    UnfoldedCanvasData<double>& data = canvas->getCanvasReserved()->getMutableUnfoldedData();
    IRectElement2D<double>* rect = vek_createObject<IRectElement2D<double>>();
    IElement2D<double>* item = new CanvasItemElement2D<double>();
    IllustratorEngineFixture::record<double>(data, rect, 2);
    IllustratorEngineFixture::record<double>(data, rect, 0);
    IllustratorEngineFixture::record<double>(data, item, 0, rect);
    IllustratorEngineFixture::record<double>(data, rect, 3);
    rect->release();
    item->release();
    fixture.m_engine->setCurrentScene(canvas);
    IDraw2DRenderingLayer* layer = fixture.m_context->beginDraw2DRenderingLayer(nullptr, Draw2DEnvironment());
    BreakLog log{&fixture.device(), {}, true};
    EXPECT_EQ(1, fixture.m_engine->drawCanvasWithLayerBreak(nullptr, &BreakLog::callback, &log));
    fixture.m_context->endDraw2DRenderingLayer();
    layer->release();
    EXPECT_TRUE(log.m_callbackAt.empty());
    ASSERT_EQ(1u, fixture.m_engine->m_items.size());
    EXPECT_EQ(static_cast<const void*>(item), fixture.m_engine->m_items[0].m_element);
    EXPECT_EQ(static_cast<IElement*>(rect), fixture.m_engine->m_items[0].m_owner);
    EXPECT_TRUE(fixture.m_engine->m_items[0].m_double);
    EXPECT_EQ(0u, fixture.device().count("cmdDraw2DSetClipRect") + fixture.device().count("cmdDraw2DRect"));
    fixture.m_engine->setCurrentScene(fixture.m_canvas);
    canvas->release();
}

// Lines, rects, framed rects and texts are drawn in the draw rectangle the
// compositor solved, a circle's path is built against it, an ellipse's
// against its axes; a float item goes to the item drawing with its instance
// element. The pointer query reaches the texts of one drawing only.
TEST(IllustratorEngineTest, KindsAreDrawnInTheirDrawRectangles)
{
    IllustratorEngineFixture fixture;
    const Rect<float> drawRect(4, 5, 30, 20);
    ILineElement2D<float>* line = fixture.add<ILineElement2D<float>>(drawRect);
    IRectElement2D<float>* rect = fixture.add<IRectElement2D<float>>(drawRect);
    IFramedRectElement2D<float>* framed = fixture.add<IFramedRectElement2D<float>>(drawRect);
    ITextElement2D<float>* text = fixture.add<ITextElement2D<float>>(drawRect);
    ICircleElement2D<float>* circle = fixture.add<ICircleElement2D<float>>(drawRect);
    IEllipseElement2D<float>* ellipse = fixture.add<IEllipseElement2D<float>>(drawRect);
    ellipse->getMutableEllipse(0)->axis.x = 3;
    ellipse->getMutableEllipse(0)->axis.y = 2;
    rect->setCropRect(Rect<float>(0, 0, 7, 8));
    framed->setOverRect(Rect<float>(1, 1, 1, 1));
    framed->setStretchToBoundary(1);
    text->setText(String("ab"));
    IElement2D<float>* owner = vek_createObject<IElement2D<float>>();
    IElement2D<float>* item = new CanvasItemElement2D<float>();
    GraphicsEngine2DFixture::show<float>(item);
    IllustratorEngineFixture::record<float>(fixture.unfolded(), item, 0, owner);
    item->release();
    owner->release();
    IElement2D<float>* elements[] = {line, rect, framed, text, circle, ellipse};
    for (IElement2D<float>* element : elements) {
        fixture.giveAttribute(element, 0);
        fixture.giveAttribute(element, 1);
    }
    fixture.m_engine->setPointerFeedbackQuery(Vector2<float>(5, 6), 0, 1);

    IDraw2DRenderingLayer* layer = fixture.frame();
    ASSERT_NE(nullptr, layer);
    const std::vector<ComposedDraw2DTextCommand*> texts = GraphicsEngine2DFixture::textCommands(layer);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(drawRect, texts[0]->m_rect);
    ASSERT_NE(nullptr, texts[0]->m_pointerFeedbackQuery);
    EXPECT_EQ(Vector2<float>(5, 6), texts[0]->m_pointerFeedbackQuery->point);
    layer->release();
    const RecordedCall* lineCall = fixture.device().find("cmdDraw2DLine");
    ASSERT_NE(nullptr, lineCall);
    EXPECT_EQ(Vector2<float>(4, 5), lineCall->m_position);
    EXPECT_EQ(Vector2<float>(34, 25), lineCall->m_position2);
    const RecordedCall* rectCall = fixture.device().find("cmdDraw2DRect");
    ASSERT_NE(nullptr, rectCall);
    EXPECT_EQ(Rect<float>(0, 0, 7, 8), rectCall->m_rect);
    EXPECT_EQ(drawRect, rectCall->m_rect2);
    const RecordedCall* framedCall = fixture.device().find("cmdDraw2DFramedRect");
    ASSERT_NE(nullptr, framedCall);
    EXPECT_EQ(drawRect, framedCall->m_rect);
    ASSERT_EQ(5u, framedCall->m_frameRects.size());
    EXPECT_EQ(Rect<float>(1, 1, 1, 1), framedCall->m_frameRects[1]);
    const std::vector<const RecordedCall*> builds = fixture.device().callsNamed("createDevicePathBufferFromShape2D");
    ASSERT_EQ(2u, builds.size());
    EXPECT_EQ(drawRect, builds[0]->m_rect);
    EXPECT_EQ(Rect<float>(0, 0, 6, 4), builds[1]->m_rect);
    ASSERT_EQ(1u, fixture.m_engine->m_items.size());
    EXPECT_EQ(static_cast<IElement*>(owner), fixture.m_engine->m_items[0].m_owner);
    EXPECT_FALSE(fixture.m_engine->m_items[0].m_double);
    EXPECT_EQ(nullptr, fixture.m_engine->getPointerFeedbackQuery());
}

// A shape keeps its path buffer across drawings until the compositor flags
// it as updated; then a new one replaces it.
TEST(IllustratorEngineTest, PathBuffersAreBuiltOnceUntilFlagged)
{
    IllustratorEngineFixture fixture;
    IRectangleElement2D<float>* shape = fixture.add<IRectangleElement2D<float>>();
    shape->getMutableRoundedRectangle(0)->width = 10;
    shape->getMutableRoundedRectangle(0)->height = 5;
    fixture.giveAttribute(shape, 1);
    ASSERT_TRUE(fixture.drawFrame());
    const IDevicePathBuffer* first = shape->getDevicePathBuffer(0);
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(fixture.drawFrame());
    EXPECT_EQ(first, shape->getDevicePathBuffer(0));
    shape->setGraphicsUpdateNeeded(1);
    ASSERT_TRUE(fixture.drawFrame());
    const std::vector<const RecordedCall*> builds = fixture.device().callsNamed("createDevicePathBufferFromShape2D");
    ASSERT_EQ(2u, builds.size());
    EXPECT_EQ(Rect<float>(0, 0, 10, 5), builds[0]->m_rect);
    EXPECT_EQ(3u, fixture.device().count("cmdDraw2DPathBuffer"));
    EXPECT_EQ(0, shape->isGraphicsUpdateNeeded());
}

}  // namespace test_illustrator_engine
