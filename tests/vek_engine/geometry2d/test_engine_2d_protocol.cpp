// The 2D geometry engine's frame protocol and the re-linking of 2D
// instances: refusals with their messages, the accessors, the relocation's
// template class and the instance walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"

namespace test_engine_2d_protocol {

using namespace vek;
using namespace vek_test;

namespace {

// An object that claims to be a scene the engine does not take (variable type 12).
using OddType2DScene = OddTypeSceneOf<IScene2D<float>>;

}  // namespace

// Each refusal logs one WARN line under "engine" with the operation's
// signature and answers 0; updateTransforms and endIteration then refuse
// outside an iteration.
TEST(GeometryEngine2DProtocolTest, RefusalsNameTheirCause)
{
    EngineSetup setup;
    Engine2DFixture<float> fixture;
    IScene3D<float>* scene3D = vek_createObject<IScene3D<float>>();
    OddType2DScene* odd = new OddType2DScene();
    const std::vector<RefusedIterationCase> cases = {
        {"no handler", false, fixture.m_scene, "Geometry engine doesn't have a resources handler. Cannot do anything."},
        {"no scene", true, nullptr, "Current scene is NULL. Cannot do anything."},
        {"a 3D scene", true, scene3D, "Current scene is not a scene 2D. Cannot do anything."},
        {"type 12", true, odd,
         "Current scene:" + engineMessageAddress(static_cast<IObject*>(odd)) + " class variable type:0xC is not supported"},
    };
    expectRefusedIterations<IGeometryEngine2D>(
        cases, fixture.m_handler, [](auto* p_engine) { return p_engine->updateTransforms(); },
        "virtual bool_t vek::GeometryEngine2D::beginIteration()",
        "virtual bool_t vek::GeometryEngine2D::updateTransforms()",
        "virtual void vek::GeometryEngine2D::endIteration()");
    // A scene of another number type set inside an iteration: endIteration
    // warns and the iteration stays open.
    ASSERT_EQ(1, fixture.m_engine->beginIteration());
    fixture.m_engine->setCurrentScene(odd);
    {
        LogCapture capture;
        fixture.m_engine->endIteration();
        EXPECT_EQ((std::vector<std::string>{"Current scene:" + engineMessageAddress(static_cast<IObject*>(odd)) +
                                            " class variable type:0xC is not supported"}),
                  engineMessages());
    }
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    EXPECT_EQ(1, fixture.m_engine->updateTransforms());
    fixture.m_engine->endIteration();
    scene3D->release();
    odd->release();
}

// The class GUID's value; the getters hand the held object (with a reference on
// request); setting the held object again keeps it; the view state is stored
// as given and the release step gives everything up.
TEST(GeometryEngine2DProtocolTest, ClassGUIDValueAndAccessors)
{
    EngineSetup setup;
    Engine2DFixture<float> fixture;
    IGeometryEngine2D* engine = fixture.m_engine;
    GUID_t guid{};
    ASSERT_EQ(1, vek_parseGUID(guid, "fd3708d1-5aac-4519-ae4f-e5c92a130124"));
    EXPECT_EQ(guid, engine->getClassGUID());

    EXPECT_EQ(1u, fixture.m_handler->getReferenceCount());
    EXPECT_EQ(1, engine->setResourcesHandler(fixture.m_handler));
    EXPECT_EQ(1u, fixture.m_handler->getReferenceCount());
    EXPECT_EQ(fixture.m_handler, engine->getResourcesHandler(1));
    EXPECT_EQ(2u, fixture.m_handler->getReferenceCount());
    fixture.m_handler->release();
    IGraphicsContext* context = vek_createObject<IGraphicsContext>();
    ASSERT_NE(nullptr, context);
    engine->setGraphicsContext(context);
    engine->setGraphicsContext(context);
    EXPECT_EQ(1u, context->getReferenceCount());
    EXPECT_EQ(context, engine->getGraphicsContext(0));
    EXPECT_EQ(nullptr, engine->getGraphicsEngine(0));
    engine->setViewport(Rect<double>(1, 2, 640, 480));
    engine->setViewport(engine->getViewport());
    EXPECT_EQ(Rect<double>(1, 2, 640, 480), engine->getViewport());
    EXPECT_EQ(&engine->getViewport(), &engine->getMutableViewport());
    EXPECT_EQ(Matrix3x3<double>(), engine->getViewMatrix());
    engine->getMutableViewMatrix().v[4] = 3.0;
    EXPECT_EQ(3.0, engine->getViewMatrix().v[4]);

    // Copied into the scene's record, converted to float.
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(Rect<float>(1, 2, 640, 480), fixture.data().m_viewport);
    EXPECT_EQ(3.0f, fixture.data().m_viewMatrix.v[4]);

    engine->getGeometryEngine2DReserved()->release_This();
    EXPECT_EQ(0u, context->getReferenceCount());
    EXPECT_EQ(nullptr, engine->getCurrentScene(0));
    EXPECT_EQ(Rect<double>(), engine->getViewport());
    EXPECT_EQ(Matrix3x3<double>(), engine->getViewMatrix());
    context->release();
}

// The relocation accepts 2D templates only; an instance gets its template's
// content as its unfolded tree, the changed template is applied again, a
// template without content is dropped with its GUID in the warning, and a
// template flagged for removal empties the reference.
TEST(GeometryEngine2DRelocationTest, InstancesShowTheirTemplates)
{
    EngineSetup setup;
    Engine2DFixture<float> fixture;
    IElement2D<float>* root = newElementOf<IElement2D<float>>("root");
    addChild2D(root, "part");
    ITemplate2D<float>* shown = fixture.addTemplateOf<ITemplate2D<float>>(root);
    root->release();
    IElement3D<float>* root3D = newElementOf<IElement3D<float>>("root3D");
    ITemplate3D<float>* other = fixture.addTemplateOf<ITemplate3D<float>>(root3D);
    root3D->release();
    ITemplate2D<float>* empty = vek_createObject<ITemplate2D<float>>();
    ASSERT_EQ(1, fixture.m_templates->pushBackResource(empty));
    empty->release();

    IInstanceElement2D<float>* instance = fixture.addInstance(fixture.space(), "instance", shown->getGUID());
    IInstanceElement2D<float>* wrong = fixture.addInstance(fixture.space(), "wrong", other->getGUID());
    IInstanceElement2D<float>* hollow = fixture.addInstance(fixture.space(), "hollow", empty->getGUID());
    LogCapture capture;
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{
                  "Template with guid:" + std::string(vek_convertGUIDToString(other->getGUID()).getData()) +
                      " is not valid template 2D. Set object reference to NULL.",
                  "Template with guid:" + std::string(vek_convertGUIDToString(empty->getGUID()).getData()) +
                      " found in resources doesn't have valid content. Cleanup object reference to null."}),
              engineMessages());
    ASSERT_NE(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(nullptr, wrong->getUnfoldedAspect());
    EXPECT_EQ(nullptr, hollow->getUnfoldedAspect());
    EXPECT_EQ(GUID_t{}, hollow->getReference().getGUID());
    EXPECT_EQ((std::vector<std::string>{"instance<", "root<instance", "part<root", "wrong<", "hollow<"}),
              fixture.records());

    // Unchanged: the tree stays; changed: a new one.
    IElement2D<float>* first = instance->getUnfoldedAspect();
    loggedLines().clear();
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(first, instance->getUnfoldedAspect());
    shown->setChanged(1);
    ASSERT_EQ(1, fixture.m_engine->beginIteration());
    EXPECT_NE(nullptr, instance->getUnfoldedAspect());
    fixture.m_engine->endIteration();
    EXPECT_EQ(0, shown->isChanged());

    // Flagged for removal: the held template is dropped, the tree kept;
    // once the sweep removed it, the look-up fails and the tree goes.
    const GUID_t shownGUID = shown->getGUID();
    shown->setFlagged();
    ASSERT_TRUE(fixture.frame());
    EXPECT_NE(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(nullptr, fixture.m_templates->findResource(0, shownGUID));
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
}

}  // namespace test_engine_2d_protocol
