// The graphics engine base: creation through the graphics
// slots, the frame iteration with its category sweeps, the used dynamic
// resources and the caches dropped on a new scene or context.
#include <gtest/gtest.h>

#include "vek_common/graphics_engines/vek_w_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace test_graphics_engine_iteration {

using namespace vek;
using namespace vek_test;

const char* const kNoHandler = "Graphics engine doesn't have a resources handler. Cannot do anything.";

TEST(GraphicsEngineIterationTest, SlotsAndWrapperGiveBothEngines)
{
    GraphicsEngineSetup setup;
    IGraphicsEngine* base = vek_createObject<IGraphicsEngine>();
    ASSERT_NE(nullptr, base);
    EXPECT_EQ("GraphicsEngine", std::string(base->getClassName().getData()));
    base->release();

    WGraphicsEngine3D* wrapper = new WGraphicsEngine3D();
    wrapper->initObjectInterface();
    EXPECT_EQ("GraphicsEngine3D", std::string(wrapper->getClassName().getData()));
    EXPECT_TRUE(wrapper->findClassGUID(VEK_GRAPHICS_ENGINE_CLASS_GUID));
    EXPECT_TRUE(wrapper->findClassGUID(VEK_GRAPHICS_ENGINE_3D_CLASS_GUID));
    EXPECT_EQ(1024u, wrapper->getSettings()->shadowMapSize);
    GraphicsEngine3DSettings settings;
    settings.shadowCascadeCount = 3;
    wrapper->setSettings(settings);
    EXPECT_EQ(3u, wrapper->getSettings()->shadowCascadeCount);
    // The layer goes through the wrapper's drawScene: without a handler both refuse.
    LogCapture log;
    EXPECT_EQ(nullptr, wrapper->renderSceneLayer(0));
    EXPECT_EQ(0, wrapper->beginIteration());
    EXPECT_EQ(std::vector<std::string>({kNoHandler, kNoHandler}), graphicsWarnings());
    wrapper->release();
}

TEST(GraphicsEngineIterationTest, CategoriesAreFoundPerIteration)
{
    GraphicsEngine3DFixture fixture;
    GraphicsEngine3D& engine = fixture.engine();
    ASSERT_TRUE(engine.beginIteration());
    ASSERT_NE(nullptr, engine.m_texturesCategories);
    EXPECT_EQ(1u, engine.m_texturesCategories->getCount());
    ASSERT_NE(nullptr, engine.m_materialsCategories);
    engine.endIteration();
    EXPECT_EQ(nullptr, engine.m_texturesCategories);
    EXPECT_EQ(nullptr, engine.m_materialsCategories);

    // Without a "Textures" category the iteration still begins, and a
    // lookup says why nothing is found.
    EXPECT_EQ(1, fixture.m_pack->removeCategory(String("Textures")));
    ASSERT_TRUE(engine.beginIteration());
    EXPECT_EQ(nullptr, engine.m_texturesCategories);
    ObjectGUIDReference reference;
    GUID_t guid = GUID_t();
    guid.m_bytes[0] = 0xab;
    guid.m_bytes[15] = 0x01;
    reference.setGUID(guid);
    IDeviceTexture* device = nullptr;
    loggedLines().clear();
    engine.updateDeviceTextureAssociatedToReference(reference, &device, nullptr, "test");
    EXPECT_EQ(std::vector<std::string>({"There is no textures category on current resources packs. Cannot find "
                                        "texture with guid:ab000000-0000-0000-0000-000000000001"}),
              graphicsWarnings());
    engine.endIteration();

    // No handler: refused, logged once per call, nothing found.
    fixture.m_engine->setResourcesHandler(nullptr);
    loggedLines().clear();
    EXPECT_EQ(0, engine.beginIteration());
    EXPECT_EQ(0, engine.beginIteration());
    EXPECT_EQ(std::vector<std::string>({kNoHandler, kNoHandler}), graphicsWarnings());
    EXPECT_EQ(nullptr, engine.m_texturesCategories);
}

// A dynamic texture keeps its content while a reference to the dynamic
// resource itself uses it each iteration, and loses it after one without;
// discarded resources leave their category at the end of the iteration.
TEST(GraphicsEngineIterationTest, SweepsDropUnusedContentAndDiscardedResources)
{
    GraphicsEngine3DFixture fixture;
    GraphicsEngine3D& engine = fixture.engine();
    IDynamicResource* dynamic = vek_createObject<IDynamicResource>();
    IImageTexture2D* content = vek_createObject<IImageTexture2D>();
    dynamic->setResource(content);
    content->release();
    ASSERT_EQ(1, fixture.m_textures->pushBackResource(dynamic));
    dynamic->release();
    IMaterial* discarded = fixture.addMaterial();
    const GUID_t discardedGUID = discarded->getGUID();
    IImageTexture2D* plain = fixture.addTexture();

    ITextureGraphicsAttribute* attribute = vek_createObject<ITextureGraphicsAttribute>();
    attribute->getMutableTexture().setObject(dynamic, dynamic->getGUID());
    attribute->getMutableTexture().setGUIDSet(0);
    dynamic->setChanged(0);

    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(engine.beginIteration());
        engine.updateTextureAssociatedToAttribute(attribute, "dynamic");
        EXPECT_TRUE(engine.m_usedDynamicResources.contains(dynamic->getGUID()));
        engine.endIteration();
        IResource* held = dynamic->getResource();
        EXPECT_EQ(static_cast<IResource*>(content), held) << frame;
        vek_releaseCountedReference(held);
        EXPECT_TRUE(engine.m_usedDynamicResources.isEmpty());
    }
    discarded->setFlagged();
    ASSERT_TRUE(engine.beginIteration());
    engine.endIteration();
    EXPECT_EQ(nullptr, dynamic->getResource());
    EXPECT_EQ(nullptr, fixture.m_materials->findResource(0, discardedGUID));
    EXPECT_EQ(static_cast<IResource*>(plain), fixture.m_textures->findResource(0, plain->getGUID()));

    // A handler taken away mid-iteration skips the sweeps.
    plain->setFlagged();
    ASSERT_TRUE(engine.beginIteration());
    fixture.m_engine->setResourcesHandler(nullptr);
    EXPECT_EQ(nullptr, engine.m_texturesCategories);
    engine.endIteration();
    EXPECT_EQ(static_cast<IResource*>(plain), fixture.m_textures->findResource(0, plain->getGUID()));
    attribute->release();
}

// The GUI-colour attributes are held until an iteration does not use them,
// until the scene changes or until a context is set; the same scene again
// keeps them.
TEST(GraphicsEngineIterationTest, CachesFollowSceneAndContext)
{
    GraphicsEngine3DFixture fixture;
    GraphicsEngine3D& engine = fixture.engine();
    IMaterial* material = fixture.addMaterial();
    IMeshGraphicsAttribute* attribute = GraphicsEngine3DFixture::newMeshAttribute(material);
    attribute->insertMaterialUniform(0, vek_createVariableValueGuiColor(String("tint"), GuiColor()));
    const uint32_t alone = attribute->getReferenceCount();
    auto use = [&]() {
        ASSERT_TRUE(engine.beginIteration());
        EXPECT_EQ(1, engine.updateMaterialAssociatedToAttribute(attribute, "test"));
        engine.endIteration();
    };
    use();
    EXPECT_EQ(1u, engine.m_guiColorUniformStamps.getSize());
    EXPECT_EQ(alone + 1, attribute->getReferenceCount());
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    EXPECT_EQ(1u, engine.m_guiColorUniformStamps.getSize());
    // The context setter always drops the base's device caches.
    fixture.m_engine->setGraphicsContext(fixture.m_context);
    EXPECT_EQ(0u, engine.m_guiColorUniformStamps.getSize());
    use();

    IScene3D<float>* other = vek_createObject<IScene3D<float>>();
    fixture.m_engine->setCurrentScene(other);
    EXPECT_EQ(0u, engine.m_guiColorUniformStamps.getSize());
    EXPECT_EQ(alone, attribute->getReferenceCount());
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    other->release();

    use();
    ASSERT_TRUE(engine.beginIteration());
    engine.endIteration();
    EXPECT_EQ(0u, engine.m_guiColorUniformStamps.getSize());
    EXPECT_EQ(alone, attribute->getReferenceCount());
    attribute->release();
}

}  // namespace test_graphics_engine_iteration
