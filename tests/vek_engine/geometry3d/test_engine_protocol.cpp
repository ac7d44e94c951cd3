// The 3D geometry engine's frame protocol and the relocation of template
// references: refusals with their messages, the accessors, the walk of
// instance elements and the sweep of the "Templates" categories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/object/vek_w_object.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_engine_protocol {

using namespace vek;
using namespace vek_test;

namespace {

// An object that claims to be a scene the engine does not take (variable type 12).
using OddTypeScene = OddTypeSceneOf<IScene3D<float>>;

}  // namespace

// Each refusal logs one WARN line under "engine" with the operation's
// signature, answers 0 and leaves the engine outside an iteration.
TEST(GeometryEngineProtocolTest, RefusalsNameTheirCause)
{
    EngineSetup setup;
    IScene2D<float>* scene2D = vek_createObject<IScene2D<float>>();
    OddTypeScene* odd = new OddTypeScene();
    EngineFixture fixture;
    const std::vector<RefusedIterationCase> cases = {
        {"no handler", false, fixture.m_scene, "Geometry engine doesn't have a resources handler. Cannot do anything."},
        {"no scene", true, nullptr, "Current scene is NULL. Cannot do anything."},
        {"a 2D scene", true, scene2D, "Current scene is not a scene 3D. Cannot do anything."},
        {"type 12", true, odd, "Current scene:" + engineMessageAddress(static_cast<IObject*>(odd)) +
                                   " class variable type:0xC is not supported"},
    };
    expectRefusedIterations<IGeometryEngine3D>(
        cases, fixture.m_handler, [](auto* p_engine) { return p_engine->updateTransforms(0.0); },
        "virtual bool_t vek::GeometryEngine3D::beginIteration()",
        "virtual bool_t vek::GeometryEngine3D::updateTransforms(double)",
        "virtual void vek::GeometryEngine3D::endIteration()");
    scene2D->release();
    odd->release();
}

// The getters hand the held object (with a reference on request); setting
// the held object again keeps it; a new scene stops the sequence; the camera
// state is stored as given.
TEST(GeometryEngineProtocolTest, AccessorsHoldTheirObjects)
{
    EngineSetup setup;
    EngineFixture fixture;
    IGeometryEngine3D* engine = fixture.m_engine;
    EXPECT_EQ(1u, fixture.m_handler->getReferenceCount());
    EXPECT_EQ(1, engine->setResourcesHandler(fixture.m_handler));
    EXPECT_EQ(1u, fixture.m_handler->getReferenceCount());
    EXPECT_EQ(fixture.m_handler, engine->getResourcesHandler(1));
    EXPECT_EQ(2u, fixture.m_handler->getReferenceCount());
    fixture.m_handler->release();
    engine->setAttachedObject1(fixture.m_pack);
    engine->setAttachedObject2(fixture.m_templates);
    EXPECT_EQ(fixture.m_pack, engine->getAttachedObject1(0));
    EXPECT_EQ(fixture.m_templates, engine->getAttachedObject2(0));
    engine->setAttachedObject1(nullptr);
    engine->setAttachedObject2(nullptr);
    EXPECT_EQ(nullptr, engine->getAttachedObject1(0));
    engine->setCurrentScene(fixture.m_scene);
    EXPECT_EQ(fixture.m_scene, engine->getCurrentScene(0));
    EXPECT_EQ(GUID_t{}, engine->getGeometryEngine3DReserved()->findSequenceCameraGUID());
    const Rect<double> viewport(0, 0, 640, 480);
    engine->setViewport(viewport);
    engine->setViewport(engine->getViewport());
    EXPECT_EQ(viewport, engine->getViewport());
    Matrix4x4<double> projection;
    projection.v[0] = 2.0;
    engine->setProjectionMatrix(projection);
    engine->getMutableViewMatrix().v[5] = 3.0;
    EXPECT_EQ(projection, engine->getProjectionMatrix());
    EXPECT_EQ(3.0, engine->getViewMatrix().v[5]);
    EXPECT_EQ(&engine->getViewport(), &engine->getMutableViewport());
}

// A zero GUID is silent; a handler without "Templates" warns on every call;
// with the GUID in two categories the first in pack order wins; a GUID in
// none warns with the GUID's text. The reference keeps its GUID with the
// flag cleared.
TEST(GeometryEngineRelocationTest, LooksTemplatesUpInTheTemplatesCategories)
{
    EngineSetup setup;
    EngineFixture fixture;
    LogCapture capture;
    ObjectGUIDReference zero;
    EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&zero));
    EXPECT_EQ(0, zero.isGUIDSet());
    EXPECT_TRUE(loggedLines().empty());

    IElement3D<float>* content = newElement3D("content");
    ITemplate3D<float>* first = fixture.addTemplate(content);
    content->release();
    IResourcesPack* second = vek_createObject<IResourcesPack>();
    IResourcesCategory* otherTemplates = vek_createObject<IResourcesCategory>();
    otherTemplates->setName(String("Templates"));
    second->insertCategory(otherTemplates);
    otherTemplates->release();
    fixture.m_handler->getMutableResourcesPacks(0)->pushBack(second);
    second->release();
    ITemplate3D<float>* same = vek_createObject<ITemplate3D<float>>();
    same->copyFromSameClass(first);
    ASSERT_EQ(first->getGUID(), same->getGUID());
    otherTemplates->pushBackResource(same);
    same->release();

    ObjectGUIDReference reference;
    reference.setGUID(first->getGUID());
    EXPECT_EQ(first, fixture.m_engine->relocateTemplateReference(&reference));
    EXPECT_EQ(first, reference.getObject());
    EXPECT_EQ(0, reference.isGUIDSet());
    EXPECT_TRUE(loggedLines().empty());

    GUID_t unknown;
    vek_generateGUID(unknown);
    ObjectGUIDReference missing;
    missing.setGUID(unknown);
    EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&missing));
    EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&missing));
    const std::string text = vek_convertGUIDToString(unknown).getData();
    EXPECT_EQ(std::vector<std::string>(2, "Template with guid:" + text + " is NULL. Set object reference to NULL."),
              engineMessages());
    EXPECT_EQ(unknown, missing.getGUID());
    EXPECT_EQ(0, missing.isGUIDSet());

    loggedLines().clear();
    fixture.m_handler->releaseResourcesPacks();
    missing.setGUID(unknown);
    EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&missing));
    EXPECT_EQ(std::vector<std::string>{"No resources associated to resource handler. Set object reference to NULL."},
              engineMessages());
}

// Dynamic templates: a reference holding the dynamic resource records it as
// used and its content stays at endIteration; one resolved by GUID holds
// the content itself, so the content is dropped (and discarded) at
// endIteration; the next relocation then clears the reference and the one
// after looks the GUID up again.
TEST(GeometryEngineRelocationTest, DynamicTemplatesKeepTheirContentOnlyWhenUsed)
{
    EngineSetup setup;
    EngineFixture fixture;
    struct Case {
        const char* m_name;
        bool m_holdsDynamic;
    };
    for (const Case& item : {Case{"held", true}, Case{"by GUID", false}}) {
        SCOPED_TRACE(item.m_name);
        IDynamicResource* dynamic = vek_createObject<IDynamicResource>();
        ITemplate3D<float>* content = vek_createObject<ITemplate3D<float>>();
        dynamic->setResource(content);
        content->release();
        fixture.m_templates->pushBackResource(dynamic);
        dynamic->release();
        ObjectGUIDReference reference;
        if (item.m_holdsDynamic) {
            reference.setObject(dynamic, dynamic->getGUID());
            reference.setGUIDSet(0);
        } else {
            reference.setGUID(dynamic->getGUID());
        }
        ASSERT_EQ(1, fixture.m_engine->beginIteration());
        EXPECT_EQ(content, fixture.m_engine->relocateTemplateReference(&reference));
        EXPECT_EQ(item.m_holdsDynamic ? static_cast<IObject*>(dynamic) : content, reference.getObject());
        fixture.m_engine->endIteration();
        IResource* kept = dynamic->getResource();
        EXPECT_EQ(item.m_holdsDynamic ? content : nullptr, kept);
        if (kept != nullptr) {
            kept->release();
            continue;
        }
        EXPECT_TRUE(content->isFlagged());
        LogCapture capture;
        EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&reference));
        EXPECT_EQ(nullptr, reference.getObject());
        EXPECT_EQ(1, reference.isGUIDSet());
        EXPECT_TRUE(loggedLines().empty());
        // Looked up again: nothing packed to unpack.
        EXPECT_EQ(nullptr, fixture.m_engine->relocateTemplateReference(&reference));
        EXPECT_EQ(std::vector<std::string>{"Unable to unpack content from dynamic resource with guid:" +
                                           std::string(vek_convertGUIDToString(dynamic->getGUID()).getData()) +
                                           ". Set object reference to NULL."},
                  engineMessages());
    }
}

// A discarded template in a category leaves it at endIteration; the others
// end the iteration with their changed flag cleared.
TEST(GeometryEngineRelocationTest, EndIterationRemovesDiscardedTemplates)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* content = newElement3D("content");
    ITemplate3D<float>* kept = fixture.addTemplate(content);
    content->release();
    ITemplate3D<float>* gone = vek_createObject<ITemplate3D<float>>();
    fixture.m_templates->pushBackResource(gone);
    const GUID_t goneGUID = gone->getGUID();
    gone->release();
    gone->setFlagged();
    kept->setChanged(1);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(nullptr, fixture.m_templates->findResource(0, goneGUID));
    EXPECT_EQ(kept, fixture.m_templates->findResource(0, kept->getGUID()));
    EXPECT_EQ(0, kept->isChanged());
}

// beginIteration re-links instances: an unchanged template leaves the
// instance's (molded) copy alone, a new version makes a new one; a hidden
// instance is re-linked but its template is not walked; the target of a
// shortcut is walked even when hidden.
TEST(GeometryEngineRelocationTest, InstancesFollowTheirTemplates)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* innerContent = newElement3D("inner");
    ITemplate3D<float>* inner = fixture.addTemplate(innerContent);
    innerContent->release();
    IElement3D<float>* outerContent = newElement3D("outer");
    IInstanceElement3D<float>* nested = fixture.addInstance(outerContent, "nested", inner->getGUID());
    ITemplate3D<float>* outer = fixture.addTemplate(outerContent);
    outerContent->release();

    IInstanceElement3D<float>* molded = fixture.addInstance(fixture.space(), "molded", inner->getGUID());
    molded->setMoldedAspect(1);
    IInstanceElement3D<float>* hidden = fixture.addInstance(fixture.space(), "hidden", outer->getGUID());
    hidden->setHidden(1);
    ASSERT_TRUE(fixture.frame());
    IElement3D<float>* copy = molded->getUnfoldedAspect();
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(innerContent, copy);
    // Hidden children of the space are not walked at all.
    EXPECT_EQ(nullptr, hidden->getUnfoldedAspect());
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(copy, molded->getUnfoldedAspect());
    // A new version: a new copy (the old one, renamed, is gone).
    copy->setName(String("stale"));
    inner->increaseContentVersion();
    ASSERT_TRUE(fixture.frame());
    ASSERT_NE(nullptr, molded->getUnfoldedAspect());
    EXPECT_EQ(std::string("inner"), molded->getUnfoldedAspect()->getName().getData());

    // Reached through a shortcut, the hidden instance is re-linked; its
    // template (holding the nested instance) is not walked.
    fixture.space()->setShortcutArrivalKeyword(String("hub"));
    IElement3D<float>* departure = addChild3D(fixture.space(), "departure");
    departure->setShortcutDeparture(String("hub"), String("hidden"), 0);
    ASSERT_EQ(hidden, departure->findByShortcut());
    ASSERT_TRUE(fixture.frame());
    IElement3D<float>* shown = hidden->getUnfoldedAspect();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(std::string("outer"), shown->getName().getData());
    IInstanceElement3D<float>* nestedCopy =
        dynamic_cast<IInstanceElement3D<float>*>(shown->findByNameAndIndex(String("nested"), 0, 0));
    ASSERT_NE(nullptr, nestedCopy);
    EXPECT_EQ(nullptr, nestedCopy->getUnfoldedAspect());
    EXPECT_EQ(nullptr, nested->getUnfoldedAspect());
    hidden->setHidden(0);
    ASSERT_TRUE(fixture.frame());
    ASSERT_NE(nullptr, nestedCopy->getUnfoldedAspect());
    EXPECT_EQ(std::string("inner"), nestedCopy->getUnfoldedAspect()->getName().getData());
}

}  // namespace test_engine_protocol
