// The compositor's frame protocol: refusals with their messages, the
// accessors and scale factors, the composition record and root rectangle,
// endIteration after the scene or handler went, and the re-linking of
// instances through the top-level interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/engine/vek_w_compositor_engine.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_engine/compositor/vek_test_compositor_setup.h"

namespace test_compositor_protocol {

using namespace vek;
using namespace vek_test;

namespace {

// An object that claims to be a scene the engine does not take (variable type 12).
using OddTypeCanvas = OddTypeSceneOf<ICanvas<float>>;

// A wrapper whose display scaling is 4 whatever the engine's member says.
class ScalingByFourWrapper : public WCompositorEngine {
public:
    double getDisplayScaling() override { return 4.0; }
};

}  // namespace

// Each refusal of beginIteration logs one WARN line under "engine" with the
// operation's signature and answers 0; updateTransforms and endIteration
// then refuse outside an iteration.
TEST(CompositorProtocolTest, RefusalsNameTheirCause)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    IScene2D<float>* scene2D = vek_createObject<IScene2D<float>>();
    OddTypeCanvas* odd = new OddTypeCanvas();
    const std::vector<RefusedIterationCase> cases = {
        {"no handler", false, fixture.m_canvas,
         "Compositor engine doesn't have a resources handler. Cannot do anything."},
        {"no scene", true, nullptr, "Current scene is NULL. Cannot do anything."},
        {"a 2D scene", true, scene2D, "Current scene is not a canvas. Cannot do anything."},
        {"type 12", true, odd,
         "Current canvas:" + engineMessageAddress(static_cast<IObject*>(odd)) + " class variable type:0xC is not supported"},
    };
    expectRefusedIterations<ICompositorEngine>(
        cases, fixture.m_handler, [](auto* p_engine) { return p_engine->updateTransforms(); },
        "virtual bool_t vek::CompositorEngine::beginIteration()",
        "virtual bool_t vek::CompositorEngine::updateTransforms()",
        "virtual void vek::CompositorEngine::endIteration()");
    scene2D->release();
    odd->release();
}

// A root without a child list begins no iteration; a scene swapped for a 2D
// scene during one is refused by updateTransforms.
TEST(CompositorProtocolTest, UpdateNeedsABegunIterationOnACanvas)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    LogCapture capture;
    EXPECT_EQ(1, fixture.m_engine->beginIteration());
    EXPECT_EQ(0, fixture.m_engine->updateTransforms());
    EXPECT_EQ(std::vector<std::string>{"Iteration has not begun. Cannot do anything."}, engineMessages());

    loggedLines().clear();
    fixture.addBox(fixture.root(), "box", Rect<float>(0, 0, 10, 10));
    ASSERT_EQ(1, fixture.m_engine->beginIteration());
    IScene2D<float>* scene2D = vek_createObject<IScene2D<float>>();
    fixture.m_engine->setCurrentScene(scene2D);
    EXPECT_EQ(0, fixture.m_engine->updateTransforms());
    EXPECT_EQ(std::vector<std::string>{"Current scene is not a canvas. Cannot do anything."}, engineMessages());
    fixture.m_engine->setCurrentScene(fixture.m_canvas);
    fixture.m_engine->endIteration();
    scene2D->release();
}

// Defaults, setters and the reference rules of the held objects.
TEST(CompositorProtocolTest, AccessorsKeepWhatTheyAreGiven)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    ICompositorEngine* engine = fixture.m_engine;
    EXPECT_EQ(1.0, engine->getDisplayScaling());
    EXPECT_EQ(1.0, engine->getContentScaling());
    EXPECT_EQ(1.0, engine->getContentZoom());
    engine->setDisplayScaling(2.0);
    engine->setContentScaling(3.0);
    engine->setContentZoom(0.5);
    EXPECT_EQ(2.0, engine->getDisplayScaling());
    EXPECT_EQ(3.0, engine->getContentScaling());
    EXPECT_EQ(0.5, engine->getContentZoom());
    EXPECT_EQ(Rect<double>(), engine->getViewport());
    EXPECT_EQ(Matrix3x3<double>(), engine->getViewMatrix());
    EXPECT_EQ(&engine->getViewport(), &engine->getMutableViewport());
    EXPECT_NE(nullptr, engine->getCompositorEngineReserved());

    const uint32_t handlerCount = fixture.m_handler->getReferenceCount();
    EXPECT_EQ(fixture.m_handler, engine->getResourcesHandler(1));
    EXPECT_EQ(handlerCount + 1, fixture.m_handler->getReferenceCount());
    fixture.m_handler->release();
    EXPECT_EQ(1, engine->setResourcesHandler(fixture.m_handler));
    EXPECT_EQ(handlerCount, fixture.m_handler->getReferenceCount());
    EXPECT_EQ(1, engine->setResourcesHandler(nullptr));
    EXPECT_EQ(handlerCount - 1, fixture.m_handler->getReferenceCount());
    EXPECT_EQ(nullptr, engine->getResourcesHandler(1));
    engine->setResourcesHandler(fixture.m_handler);
}

// The viewport and view matrix reach the canvas's record; the root's
// children are laid out in the viewport divided by the display scaling,
// read through the top-level interface (a wrapper's answer wins).
TEST(CompositorProtocolTest, RootRectangleIsTheViewportInLayoutUnits)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    IElement2D<float>* box = fixture.addBox(fixture.root(), "box", Rect<float>(0, 0, 10, 10));
    fixture.m_engine->setViewport(Rect<double>(0, 0, 800, 600));
    fixture.m_engine->getMutableViewMatrix().v[2] = 7.0;
    fixture.m_engine->setDisplayScaling(2.0);
    ASSERT_TRUE(fixture.update());
    const UnfoldedCanvasData<float>& data = fixture.m_canvas->getCanvasReserved()->getUnfoldedData();
    EXPECT_EQ(Rect<float>(0, 0, 800, 600), data.m_viewport);
    EXPECT_EQ(7.0f, data.m_viewMatrix.v[2]);
    EXPECT_EQ(Rect<float>(0, 0, 400, 300), box->getElement2DReserved()->getSolvedParentRect());
    fixture.m_engine->endIteration();

    WCompositorEngine* wrapper = new ScalingByFourWrapper();
    wrapper->initObjectInterface();
    wrapper->setResourcesHandler(fixture.m_handler);
    wrapper->setCurrentScene(fixture.m_canvas);
    wrapper->setViewport(Rect<double>(0, 0, 800, 600));
    ASSERT_EQ(1, wrapper->beginIteration());
    ASSERT_EQ(1, wrapper->updateTransforms());
    EXPECT_EQ(Rect<float>(0, 0, 200, 150), box->getElement2DReserved()->getSolvedParentRect());
    EXPECT_EQ(4.0f, box->getElement2DReserved()->getSolvedDisplayScaling());
    wrapper->endIteration();
    wrapper->release();
}

// endIteration after the scene or the handler was taken away warns, skips
// what needs it and still ends the iteration.
TEST(CompositorProtocolTest, EndIterationWithoutSceneOrHandlerStillEnds)
{
    EngineSetup setup;
    struct Case {
        const char* m_name;
        bool m_dropScene;
        std::string m_message;
    };
    for (const Case& item : {Case{"scene", true, "Current scene is NULL. Cannot do anything."},
                             Case{"handler", false,
                                  "Compositor engine doesn't have a resources handler. Cannot do anything."}}) {
        SCOPED_TRACE(item.m_name);
        CompositorFixture<float> fixture;
        IElement2D<float>* box = fixture.addBox(fixture.root(), "box", Rect<float>(0, 0, 10, 10));
        ASSERT_TRUE(fixture.update());
        EXPECT_EQ(1, box->isTransformUpdated());
        if (item.m_dropScene) {
            fixture.m_engine->setCurrentScene(nullptr);
        } else {
            fixture.m_engine->setResourcesHandler(nullptr);
        }
        LogCapture capture;
        fixture.m_engine->endIteration();
        fixture.m_engine->endIteration();
        EXPECT_EQ((std::vector<std::string>{item.m_message, "Iteration has not begun"}), engineMessages());
        // Without the scene its records are not reset.
        EXPECT_EQ(item.m_dropScene ? 1 : 0, box->isTransformUpdated());
    }
}

// The relocation takes 2D templates only and logs under the compositor's
// signature; beginIteration hands a template's root to its instance. A
// template flagged for removal leaves its category at the end of the next
// iteration, which sets the instance's reference to look the GUID up
// again; the one after finds nothing and takes the root away.
TEST(CompositorRelocationTest, InstancesFollowTheirTemplates)
{
    EngineSetup setup;
    CompositorFixture<float> fixture;
    IElement2D<float>* content = newElementOf<IElement2D<float>>("content");
    ITemplate2D<float>* shown = fixture.addTemplateOf<ITemplate2D<float>>(content);
    content->release();
    IElement3D<float>* content3D = newElement3D("content3D");
    ITemplate3D<float>* other = fixture.addTemplateOf<ITemplate3D<float>>(content3D);
    content3D->release();

    LogCapture capture;
    ObjectGUIDReference zero;
    EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&zero));
    EXPECT_EQ(0, zero.isGUIDSet());
    ObjectGUIDReference wrongKind;
    wrongKind.setGUID(other->getGUID());
    EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&wrongKind));
    ASSERT_EQ(1u, loggedLines().size());
    EXPECT_NE(std::string::npos, loggedLines()[0].m_function.find("vek::CompositorEngine::relocateTemplateReference("));
    EXPECT_EQ("Template with guid:" + std::string(vek_convertGUIDToString(other->getGUID()).getData()) +
                  " is not valid template 2D. Set object reference to NULL.",
              loggedLines()[0].m_message);

    IInstanceElement2D<float>* instance = addInstanceOf<float>(fixture.root(), "instance", shown);
    ASSERT_TRUE(fixture.frame());
    ASSERT_NE(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(std::string("content"), instance->getUnfoldedAspect()->getName().getData());

    const GUID_t shownGUID = shown->getGUID();
    shown->setFlagged();
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(nullptr, fixture.m_templates->findResource(0, shownGUID));
    EXPECT_EQ(nullptr, instance->getReference().getObject());
    EXPECT_EQ(1, instance->getReference().isGUIDSet());
    loggedLines().clear();
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    const std::string text = vek_convertGUIDToString(shownGUID).getData();
    EXPECT_EQ(std::vector<std::string>{"Template with guid:" + text + " is NULL. Set object reference to NULL."},
              engineMessages());
}

}  // namespace test_compositor_protocol
