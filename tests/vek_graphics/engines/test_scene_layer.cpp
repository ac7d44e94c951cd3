// The 3D scene layer: its environment (time, camera, fog, light volume,
// shadow settings), the lights with their statuses and shadow views, the
// default head light, the depth clear, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace test_scene_layer {

using namespace vek;
using namespace vek_test;

// Filled by position in braces, so the field order matters: {VEK_LIGHT_TYPE_POINT, 1.0f, false,
// true} is a visible point light without shadows, and swapping the two flags would still compile.
struct LightSpec {
    uint32_t m_type;
    float m_intensity;
    bool m_castShadows;
    bool m_visible;
};

// The helpers work in order: addLight and addNode fill the space, frame renders it, and
// environment reads what the device recorded for that frame. GoogleTest builds a new object for
// each test, so no light or setting carries over.
class SceneLayerTest : public ::testing::Test {
protected:
    // A light element in the space at (p_index, 0, 0).
    IElement3D<float>* addLight(const LightSpec& p_spec, int p_index = 0)
    {
        IElement3D<float>* element = vek_createObject<IElement3D<float>>();
        ElementLight3D light;
        light.type = p_spec.m_type;
        light.intensity = p_spec.m_intensity;
        light.castShadows = p_spec.m_castShadows ? 1 : 0;
        light.range = 20.0f;
        element->setLight(&light);
        // The x coordinate marks the light, so a test can tell from a position which element an
        // entry came from.
        element->getMutableTransform().position = Vector3<float>(static_cast<float>(p_index), 0.0f, 0.0f);
        element->setVisible(p_spec.m_visible ? 1 : 0);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this helper
        // returns a pointer.
        EXPECT_EQ(1, m_fixture.space()->pushBack(element));
        // Gives up the creation reference after the space has taken the element. The returned
        // pointer is borrowed and good only while the space holds the element.
        element->release();
        return element;
    }

    // Refers to the device's own record, so anything kept from it has to be read before the next
    // frame changes it.
    const Draw3DEnvironment& environment() { return m_fixture.device().m_lastEnvironment3D; }

    // An empty node: the geometry engine copies the camera only into a
    // scene whose space has children.
    void addNode()
    {
        IElement3D<float>* node = vek_createObject<IElement3D<float>>();
        EXPECT_EQ(1, m_fixture.space()->pushBack(node));
        node->release();
    }

    // One frame with statuses (and the default light when asked).
    void frame(Array<SceneLightStatus3D>* p_statuses, bool p_defaultLight = false)
    {
        IDraw3DRenderingLayer* layer = m_fixture.frame(0, p_defaultLight, p_statuses);
        // A failure leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(nullptr, layer);
        layer->release();
    }

    GraphicsEngine3DFixture m_fixture;
};

TEST_F(SceneLayerTest, EnvironmentCarriesTimeCameraFogAndSettings)
{
    Matrix4x4<double> view;
    view.setTranslation(Vector3<double>(1.0, 2.0, -3.0));
    Matrix4x4<double> projection;
    projection.setPerspective(60.0, 1.5, 0.1, 100.0);
    m_fixture.m_geometry->setViewMatrix(view);
    m_fixture.m_geometry->setProjectionMatrix(projection);
    addNode();
    m_fixture.m_scene->setFogStartDistance(4.0f);
    m_fixture.m_scene->setFogEndDistance(31.0f);
    m_fixture.m_scene->setFogMaxDecay(ColorRGB<float>(0.25f, 0.5f, 0.75f));
    // Nanoseconds are cut to whole milliseconds, toward zero, before they become seconds:
    // 1999999999 gives 1999 ms and 1.999, while 999999 is less than one millisecond and gives 0.
    // The negative case tells cutting from rounding down, which would give -2.0.
    struct {
        int64_t m_time;
        float m_seconds;
    } times[] = {{1999999999, 1.999f}, {-1999999999, -1.999f}, {999999, 0.0f}};
    for (const auto& time : times) {
        IDraw3DRenderingLayer* layer = m_fixture.frame(time.m_time);
        ASSERT_NE(nullptr, layer);
        layer->release();
        EXPECT_FLOAT_EQ(time.m_seconds, environment().m_time) << time.m_time;
    }
    // Matrices are stored column by column, so elements 12 to 14 hold the translation and 14 is
    // the z of -3 set above.
    EXPECT_FLOAT_EQ(-3.0f, environment().m_worldViewMatrix.v[14]);
    EXPECT_FLOAT_EQ(static_cast<float>(projection.v[0]), environment().m_projectionMatrix.v[0]);
    EXPECT_EQ(4.0f, environment().m_fogStartDistance);
    EXPECT_EQ(31.0f, environment().m_fogEndDistance);
    EXPECT_EQ(0.5f, environment().m_fogMaxDecay.g);
    // This test sets none of the values from here to m_shadowsEnabled; they are what the scene and
    // the engine start with.
    EXPECT_EQ(1.0f, environment().m_environmentProbeIntensity);
    EXPECT_EQ(1024u, environment().m_shadowResolution);
    EXPECT_EQ(1u, environment().m_shadowFilterRadius);
    EXPECT_EQ(60.0f, environment().m_shadowDistance);
    EXPECT_EQ(1, environment().m_shadowsEnabled);
    // The short form clears no depth; the full form clears the whole layer.
    EXPECT_EQ(0u, m_fixture.device().count("cmdDraw3DClearDepthBuffer"));
    Array<SceneLightStatus3D> statuses;
    frame(&statuses);
    ASSERT_EQ(1u, m_fixture.device().count("cmdDraw3DClearDepthBuffer"));
    const Rect<float> rect = m_fixture.device().find("cmdDraw3DClearDepthBuffer")->m_rect;
    // Corner (-1, -1) and size 2 by 2 span -1 to 1 on both axes.
    EXPECT_EQ(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), rect);
    EXPECT_EQ(1.0, m_fixture.device().find("cmdDraw3DClearDepthBuffer")->m_value);
}

TEST_F(SceneLayerTest, DefaultLightOnlyWithoutLightElements)
{
    Matrix4x4<double> view;
    // A turned camera is needed here: with an identity view the direction would be (0, 0, 1)
    // whether or not it followed the camera.
    view.setRotationY(0.5);
    m_fixture.m_geometry->setViewMatrix(view);
    addNode();
    Array<SceneLightStatus3D> statuses;
    frame(&statuses, true);
    ASSERT_EQ(1u, environment().m_lights.getSize());
    const Draw3DLight& head = environment().m_lights.m_data[0];
    EXPECT_EQ(1u, head.m_type);
    EXPECT_EQ(2.5f, head.m_intensity);
    EXPECT_EQ(0, head.m_castShadows);
    // Elements 2 and 10 belong to the third row of the view matrix, which is the camera's z axis
    // in world space.
    EXPECT_FLOAT_EQ(static_cast<float>(view.v[2]), head.m_direction.x);
    EXPECT_FLOAT_EQ(static_cast<float>(view.v[10]), head.m_direction.z);
    // The flag tells whether the scene has light elements, not whether the layer has lights: here
    // it is 0 with one light, and below it is 1 with none.
    EXPECT_EQ(0, environment().m_sceneLightsEnabled);
    // Statuses describe light elements, and the head light has no element behind it.
    EXPECT_TRUE(statuses.isEmpty());

    // Only invisible lights: a light was found, so no head light, and none
    // enters the layer or the statuses.
    addLight({VEK_LIGHT_TYPE_POINT, 1.0f, false, false});
    frame(&statuses, true);
    EXPECT_EQ(0u, environment().m_lights.getSize());
    EXPECT_EQ(1, environment().m_sceneLightsEnabled);
    EXPECT_TRUE(statuses.isEmpty());
}

// Ten visible lights: all get statuses, the first eight with intensity
// above 0 are active; a light of intensity 0 is inactive without views.
TEST_F(SceneLayerTest, AtMostEightLightsWithStatuses)
{
    std::vector<IElement3D<float>*> lights;
    for (int index = 0; index < 10; ++index) {
        lights.push_back(addLight({VEK_LIGHT_TYPE_POINT, index == 1 ? 0.0f : 1.0f, false, true}, index));
    }
    Array<SceneLightStatus3D> statuses;
    frame(&statuses);
    ASSERT_EQ(10u, statuses.getSize());
    EXPECT_EQ(8u, environment().m_lights.getSize());
    // Light 1 has intensity 0 and uses up no place, so the eight places go to lights 0 and 2 to 8.
    // Light 9 is lit but comes ninth.
    const std::vector<int> active = {1, 0, 1, 1, 1, 1, 1, 1, 1, 0};
    for (size_t index = 0; index < 10; ++index) {
        const SceneLightStatus3D& status = statuses.m_data[index];
        EXPECT_EQ(active[index], status.active) << index;
        EXPECT_EQ(0u, status.shadowViewCount) << index;
        // Statuses keep the order of the elements in the space, inactive ones included.
        EXPECT_EQ(lights[index]->getGUID(), status.elementGUID) << index;
        EXPECT_EQ(static_cast<float>(index), status.position.x) << index;
    }
    // Inactive lights leave no gap: light 1 is skipped, so the second entry is light 2 at x = 2.
    EXPECT_EQ(2.0f, environment().m_lights.m_data[1].m_position.x);
    // Without statuses the eight lights come all the same.
    IDraw3DRenderingLayer* layer = m_fixture.frame(0);
    ASSERT_NE(nullptr, layer);
    layer->release();
    EXPECT_EQ(8u, environment().m_lights.getSize());
}

// Three casters: the first two get shadow views; the shadow map size is
// clamped, and 0 turns every view off.
TEST_F(SceneLayerTest, TwoShadowedLightsAndTheMapSize)
{
    for (int index = 0; index < 3; ++index) {
        addLight({VEK_LIGHT_TYPE_DIRECTIONAL, 1.0f, true, true}, index);
    }
    // Sizes are held between 64 and 2048: 32 is raised to 64 and 4096 lowered to 2048. 0 is not
    // raised to 64 but stays 0 and means no shadows.
    struct {
        uint32_t m_setting;
        uint32_t m_resolution;
        std::vector<uint32_t> m_views;
    } sizes[] = {{1024, 1024, {1, 1, 0}}, {32, 64, {1, 1, 0}}, {4096, 2048, {1, 1, 0}}, {0, 0, {0, 0, 0}}};
    for (const auto& size : sizes) {
        // A new settings object each time, so the rounds differ only in the map size.
        GraphicsEngine3DSettings settings;
        settings.shadowMapSize = size.m_setting;
        m_fixture.m_engine->setSettings(settings);
        Array<SceneLightStatus3D> statuses;
        frame(&statuses);
        EXPECT_EQ(size.m_resolution, environment().m_shadowResolution) << size.m_setting;
        ASSERT_EQ(3u, statuses.getSize());
        for (size_t index = 0; index < 3; ++index) {
            EXPECT_EQ(size.m_views[index], statuses.m_data[index].shadowViewCount) << size.m_setting << " " << index;
        }
        EXPECT_EQ(size.m_setting == 0 ? 0u : 2u, environment().m_shadows.getSize());
        if (size.m_setting != 0) {
            // m_lightIndex ties a view to its light's place in m_lights; the third caster has no
            // entry here.
            EXPECT_EQ(0, environment().m_shadows.m_data[0].m_lightIndex);
            EXPECT_EQ(1, environment().m_shadows.m_data[1].m_lightIndex);
        }
    }
}

// The first light volume with a texture attribute goes into the layer;
// null parts (a file may hold them) are passed over.
TEST_F(SceneLayerTest, LightVolumeAfterNullParts)
{
    IImageTexture2D* texture = m_fixture.addTexture();
    ILightVolumeSceneEnvironmentPart3D<float>* volume = vek_createObject<ILightVolumeSceneEnvironmentPart3D<float>>();
    ITextureGraphicsAttribute* attribute = vek_createObject<ITextureGraphicsAttribute>();
    GUIDReference<ITexture> reference;
    reference.setGUID(texture->getGUID());
    attribute->setTexture(reference);
    volume->setTextureAttribute(attribute);
    // The volume keeps the attribute alive from here, and the scene's part list keeps the volume,
    // so the pointer can still be used after the frame.
    attribute->release();
    Matrix4x4<float> transform;
    transform.setScale(Vector3<float>(1.0f / 128.0f, 1.0f, -1.0f / 128.0f));
    volume->setTransformMatrix(transform);
    IListOfObjects* parts = m_fixture.m_scene->getMutableEnvironmentParts(0);
    // The null comes first, so the volume is reached only if the search goes on past it.
    parts->pushBack(nullptr);
    parts->pushBack(volume);
    volume->release();
    m_fixture.m_scene->setLightVolumeFogMaxDecay(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.5f));
    ASSERT_TRUE(m_fixture.drawFrame());
    ASSERT_EQ(1u, environment().m_lightVolumes.getSize());
    const LightVolume& light = *environment().m_lightVolumes.begin();
    EXPECT_NE(nullptr, light.m_texture);
    // The cast brings both sides to the same interface pointer type. The layer has to use the very
    // device texture the attribute holds.
    EXPECT_EQ(static_cast<IDeviceTexture*>(light.m_texture), attribute->getMutableDeviceTexture(0));
    EXPECT_EQ(-1.0f / 128.0f, light.m_transform.v[10]);
    EXPECT_EQ(0.2f, light.m_fogMaxDecay.g);
    // The alpha of the decay colour set above travels apart from its red, green and blue, as the
    // fog factor.
    EXPECT_EQ(0.5f, light.m_fogFactor);
}

TEST_F(SceneLayerTest, RefusalsAndDoubleScenes)
{
    // Without a graphics context nothing is drawn.
    m_fixture.m_engine->setGraphicsContext(nullptr);
    // Emptied before each refusal, so the comparison with the whole list also proves that nothing
    // else was warned about.
    loggedLines().clear();
    EXPECT_EQ(nullptr, m_fixture.frame());
    EXPECT_EQ(std::vector<std::string>({"Graphics engine doesn't have a graphics context. Cannot do anything."}),
              graphicsWarnings());
    // Put back so that the refusals below come from the scene alone.
    m_fixture.m_engine->setGraphicsContext(m_fixture.m_context);

    // Any object that is not a scene would do; a material is simply one that can be set as the
    // current scene.
    IObject* notScene = vek_createObject<IMaterial>();
    m_fixture.m_engine->setCurrentScene(notScene);
    loggedLines().clear();
    EXPECT_EQ(nullptr, m_fixture.frame());
    // Rendering into a layer and drawing directly refuse separately, hence the same message twice
    // below.
    EXPECT_EQ(0, m_fixture.m_engine->drawScene());
    EXPECT_EQ(std::vector<std::string>({"Current scene is not a 3D scene. Cannot do anything.",
                                        "Current scene is not a 3D scene. Cannot do anything."}),
              graphicsWarnings());
    m_fixture.m_engine->setCurrentScene(nullptr);
    notScene->release();
    loggedLines().clear();
    EXPECT_EQ(nullptr, m_fixture.frame());
    EXPECT_EQ(std::vector<std::string>({"Current scene is NULL. Cannot do anything."}), graphicsWarnings());

    // A double scene gets its environment and lights, no draw commands.
    IScene3D<double>* scene = vek_createObject<IScene3D<double>>();
    IElement3D<double>* light = vek_createObject<IElement3D<double>>();
    ElementLight3D record;
    record.type = VEK_LIGHT_TYPE_DIRECTIONAL;
    light->setLight(&record);
    scene->getMutableSpace(0)->pushBack(light);
    light->release();
    // The geometry engine and the graphics engine each keep their own current scene, so both have
    // to be switched, and both switched back before the scene is released.
    m_fixture.m_geometry->setCurrentScene(scene);
    m_fixture.m_engine->setCurrentScene(scene);
    // Drops the calls recorded so far, so the count of zero below speaks for this frame only.
    m_fixture.device().clearCalls();
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(1u, environment().m_lights.getSize());
    EXPECT_EQ(0u, m_fixture.device().count("cmdDraw3DVertexBuffer"));
    m_fixture.m_geometry->setCurrentScene(m_fixture.m_scene);
    m_fixture.m_engine->setCurrentScene(m_fixture.m_scene);
    scene->release();
}

}  // namespace test_scene_layer
