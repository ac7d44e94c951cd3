// Every material of the generated models, as its file stores it, becomes a
// device material on the Vulkan device (lavapipe, validation layer on): the
// enemies are drawn with their materials unchanged, and the pickups' are the
// source of what the placement makes of them. Each samples a texture of its
// model's own, and a pickup drawn by the 3D graphics engine shows the
// texture's pattern across a face.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/enemies/quorvantis_model_bounds.h"
#include "game/play/quorvantis_pickup_models.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_graphics/context/vek_test_device_pixels_3d.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"
#include "vek_test_owned.h"

namespace test_demo_model_materials {

using vek_test::Owned;

class DemoModelMaterialsTest : public vek_test::VulkanDeviceTest {};

TEST_F(DemoModelMaterialsTest, EveryModelMaterialBecomesADeviceMaterial)
{
    vek_test::TemporaryDirectory folder("vek_demo_model_materials");
    quorvantis::demo::Lettering lettering;
    Owned<vek::IHashMapOfObjects<vek::IObject*>> resources(vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>());
    uint32_t models = 0;
    uint32_t made = 0;
    uint32_t seen = 0;
    for (const quorvantis::demo::DemoFile& file : quorvantis::demo::demoDataFiles()) {
        if (file.m_path.size() < 4 || file.m_path.compare(file.m_path.size() - 4, 4, ".v3d") != 0) {
            continue;
        }
        SCOPED_TRACE(file.m_path);
        ++models;
        const bool enemy = file.m_path.rfind("gfx/enemies/", 0) == 0 || file.m_path == "gfx/pickups/Enemy01.v3d";
        const std::string path = folder.directory() + file.m_path.substr(file.m_path.rfind('/') + 1);
        ASSERT_TRUE(file.m_write(path, lettering));
        Owned<vek::IObject> loaded(vek_loadFromFile(vek::String(path.c_str()), vek::String("v3d"), vek::String()));
        vek::IElement3D<float>* root = quorvantis::interfaceOf<vek::IElement3D<float>>(loaded.get());
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getEmbeddedResourcesPack(), nullptr);
        vek::IResourcesCategory* materials = root->getEmbeddedResourcesPack()->findCategory(0, vek::String("Materials"));
        ASSERT_NE(materials, nullptr);
        vek::IResourcesCategory* textures = root->getEmbeddedResourcesPack()->findCategory(0, vek::String("Textures"));
        ASSERT_NE(textures, nullptr);
        ASSERT_NE(textures->getResources(), nullptr);
        vek::IHashMapOfObjects<GUID_t>* entries = materials->getResources();
        ASSERT_NE(entries, nullptr);
        for (auto it = entries->begin(); it != entries->end(); ++it) {
            vek::IMaterial* material = quorvantis::interfaceOf<vek::IMaterial>(it->m_second);
            ASSERT_NE(material, nullptr);
            material->relocateMaterialNodes();
            // The colour samples a texture of the model's pack, by texture
            // coordinates 0, repeated: the pickups' base colour (their
            // placement lights them its own way), the enemies' diffuse
            // colour of the fixed-light shading they are drawn with.
            ASSERT_NE(material->getLightingStage(), nullptr);
            vek::IObject* colour = nullptr;
            if (enemy) {
                EXPECT_EQ(material->getShadingModel(), vek::VEK_SHADING_MODEL_LEGACY);
                colour = material->getLightingStage()->getDiffuse().getObject();
            } else {
                EXPECT_EQ(material->getShadingModel(), vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
                const vek::IBaseColorMaterialStage* baseColor = material->getBaseColorStage();
                ASSERT_NE(baseColor, nullptr);
                colour = baseColor->getInput().getObject();
            }
            vek::IImageTexture2DMaterialNode* sample = quorvantis::interfaceOf<vek::IImageTexture2DMaterialNode>(colour);
            ASSERT_NE(sample, nullptr) << material->getName().getData();
            EXPECT_EQ(sample->getTexCoordIndex(), 0u);
            EXPECT_EQ(sample->getHExtend().staticValue, 1);
            EXPECT_EQ(sample->getVExtend().staticValue, 1);
            auto texture = textures->getResources()->find(sample->getTexture().staticValue.getGUID());
            ASSERT_NE(texture, textures->getResources()->end()) << material->getName().getData();
            vek::IImageTexture2D* image = quorvantis::interfaceOf<vek::IImageTexture2D>(texture->m_second);
            ASSERT_NE(image, nullptr);
            ASSERT_NE(image->getImage(), nullptr);
            EXPECT_EQ(image->getWidth(), 64u);
            Owned<vek::IDeviceMaterial> device(m_device->createDeviceMaterial(material, resources.get()));
            EXPECT_NE(device.get(), nullptr) << material->getName().getData() << logText();
            made += device.get() != nullptr;
            ++seen;
        }
    }
    // The nine pickups and the twelve enemy models.
    EXPECT_EQ(models, 9u + quorvantis::kEnemyModelSlotCount);
    EXPECT_EQ(made, seen);
}

// A scene drawn as the game draws its models: the model's textures,
// materials and template in the resources handler's categories, an
// instance of the template in the scene, a sun over the camera's shoulder,
// the geometry engine's frame, then the 3D graphics engine's layer.
class DemoModelPixelsTest : public vek_test::DevicePixels3DTest {
protected:
    void SetUp() override
    {
        DevicePixels3DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        vek::ApplicationData* data = m_x11->get();
        data->m_engineInitialize = &vek::engineInitialize;
        ASSERT_EQ(1, data->engineInitialize()) << pixelsLogText();
        m_handler = vek_createObject<vek::IResourcesHandler>();
        vek::IResourcesPack* pack = vek_createObject<vek::IResourcesPack>();
        for (const char* name : {"Textures", "Materials", "Templates"}) {
            vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
            category->setName(vek::String(name));
            pack->insertCategory(category);
            category->release();
        }
        m_textures = pack->findCategory(0, vek::String("Textures"));
        m_materials = pack->findCategory(0, vek::String("Materials"));
        m_templates = pack->findCategory(0, vek::String("Templates"));
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_scene = vek_createObject<vek::IScene3D<float>>();
        m_geometry = vek_createObject<vek::IGeometryEngine3D>();
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
        m_engine = vek_createObject<vek::IGraphicsEngine3D>();
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
        // The camera at the origin looking down -z.
        m_environment.m_worldViewMatrix.setIdentity();
        m_environment.m_projectionMatrix = vek_test::perspectiveProjection(45.0f, 0.1f, 100.0f);
        vek::Matrix4x4<double> view;
        vek::Matrix4x4<double> projection;
        for (uint32_t index = 0; index < 16; ++index) {
            view.v[index] = m_environment.m_worldViewMatrix.v[index];
            projection.v[index] = m_environment.m_projectionMatrix.v[index];
        }
        m_geometry->setViewMatrix(view);
        m_geometry->setProjectionMatrix(projection);
        m_sun = vek_createObject<vek::IElement3D<float>>();
        m_sun->getMutableTransform().rotation = vek::Vector3<float>(-30.0f, 20.0f, 0.0f);
        m_scene->getMutableSpace(0)->pushBack(m_sun);
        m_sun->release();
    }

    // The sun over the camera's shoulder shines with p_intensity.
    void shine(float p_intensity)
    {
        vek::ElementLight3D light;
        light.type = vek::VEK_LIGHT_TYPE_DIRECTIONAL;
        light.intensity = p_intensity;
        m_sun->setLight(&light);
    }

    void TearDown() override
    {
        if (m_engine != nullptr) {
            m_engine->release();
            m_geometry->release();
            m_scene->release();
            m_handler->release();
        }
        DevicePixels3DTest::TearDown();
    }

    // The generated file at p_path below the data folder, written there.
    void write(const std::string& p_path)
    {
        quorvantis::demo::Lettering lettering;
        for (const quorvantis::demo::DemoFile& file : quorvantis::demo::demoDataFiles()) {
            if (file.m_path == p_path) {
                const std::string path = m_folder.directory() + file.m_path;
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                ASSERT_TRUE(file.m_write(path, lettering)) << p_path;
                return;
            }
        }
        FAIL() << p_path << " is not generated";
    }

    // An instance of the template at p_position, facing the camera; the
    // scene holds it.
    vek::IInstanceElement3D<float>* place(vek::ITemplate3D<float>* p_template, const vek::Vector3<float>& p_position)
    {
        vek::IInstanceElement3D<float>* instance = vek_createObject<vek::IInstanceElement3D<float>>();
        vek::ObjectGUIDReference reference;
        reference.setGUID(p_template->getGUID());
        instance->setReference(reference);
        instance->getMutableTransform().position = p_position;
        m_scene->getMutableSpace(0)->pushBack(instance);
        instance->release();
        return instance;
    }

    // The game's frame, read back from the device.
    ::testing::AssertionResult frame()
    {
        if (m_geometry->beginIteration()) {
            m_geometry->updateTransforms(0.016);
            m_geometry->endIteration();
        }
        if (!m_context->prepareForRendering() || !m_engine->beginIteration()) {
            return ::testing::AssertionFailure() << "no frame\n" << pixelsLogText();
        }
        vek::IDraw3DRenderingLayer* layer = m_engine->renderSceneLayer(0, 0, nullptr);
        m_engine->endIteration();
        if (layer == nullptr) {
            return ::testing::AssertionFailure() << "no layer\n" << pixelsLogText();
        }
        ::testing::AssertionResult rendered = renderFrame3D(m_clear, {layer});
        layer->release();
        m_captured = capturedPicture();
        return rendered;
    }

    // The spread of the brightest channel over the pixels of the world
    // rectangle p_from to p_to (a face seen square on), corners left out:
    // a plain colour under a directional light spreads by a step or two.
    ::testing::AssertionResult varies(const vek::Vector3<float>& p_from, const vek::Vector3<float>& p_to,
                                      const char* p_name)
    {
        int lowest = 255;
        int highest = 0;
        const int steps = 12;
        for (int i = 1; i < steps; ++i) {
            for (int j = 1; j < steps; ++j) {
                const float u = float(i) / float(steps);
                const float v = float(j) / float(steps);
                const vek::Vector3<float> point(p_from.x + (p_to.x - p_from.x) * u, p_from.y + (p_to.y - p_from.y) * v,
                                                p_from.z);
                const std::pair<int, int> at = windowPosition(m_environment, point);
                if (at.first < 0 || at.second < 0 || at.first >= int(kWidth) || at.second >= int(kHeight)) {
                    return ::testing::AssertionFailure() << p_name << " is outside the window";
                }
                const uint8_t* pixel = m_captured.at(uint32_t(at.first), uint32_t(at.second));
                const int value = std::max({int(pixel[0]), int(pixel[1]), int(pixel[2])});
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
        if (highest - lowest >= 24 && lowest > 8) {
            return ::testing::AssertionSuccess();
        }
        const std::string path = vek_test::writePicturePNG(m_captured, std::string("demo_model_") + p_name);
        return ::testing::AssertionFailure() << p_name << " runs from " << lowest << " to " << highest << " (" << path
                                             << ")";
    }

    vek_test::TemporaryDirectory m_folder{"vek_demo_model_pixels"};
    vek::IResourcesHandler* m_handler = nullptr;
    vek::IResourcesCategory* m_textures = nullptr;
    vek::IResourcesCategory* m_materials = nullptr;
    vek::IResourcesCategory* m_templates = nullptr;
    vek::IScene3D<float>* m_scene = nullptr;
    vek::IElement3D<float>* m_sun = nullptr;
    vek::IGeometryEngine3D* m_geometry = nullptr;
    vek::IGraphicsEngine3D* m_engine = nullptr;
    vek::Draw3DEnvironment m_environment;
    vek_test::PixelPicture m_captured;
    const vek::ColorRGBA<float> m_clear = vek::ColorRGBA<float>(0.0f, 0.0f, 0.2f, 1.0f);
};

// The template of the model file as the enemy model loader leaves it: its
// textures and materials, unchanged, in the game's categories.
vek::ITemplate3D<float>* loadUnchanged(const std::string& p_path, vek::IResourcesCategory* p_textures,
                                       vek::IResourcesCategory* p_materials, vek::IResourcesCategory* p_templates)
{
    Owned<vek::IObject> loaded(vek_loadFromFile(vek::String(p_path.c_str()), vek::String("v3d"), vek::String()));
    vek::IElement3D<float>* root = quorvantis::interfaceOf<vek::IElement3D<float>>(loaded.get());
    vek::IResourcesPack* pack = root != nullptr ? root->getEmbeddedResourcesPack() : nullptr;
    if (pack == nullptr) {
        return nullptr;
    }
    for (const auto& [name, target] : {std::pair{"Textures", p_textures}, std::pair{"Materials", p_materials}}) {
        vek::IResourcesCategory* source = pack->findCategory(0, vek::String(name));
        if (source == nullptr || source->getResources() == nullptr) {
            return nullptr;
        }
        for (auto it = source->getResources()->begin(); it != source->getResources()->end(); ++it) {
            target->pushBackResource(quorvantis::interfaceOf<vek::IResource>(it->m_second));
        }
    }
    root->clearEmbeddedResourcesPack();
    vek::ITemplate3D<float>* made = vek_createObject<vek::ITemplate3D<float>>();
    made->setContent(root);
    p_templates->pushBackResource(made);
    made->release();
    return made;
}

// The health pack as the pickup placement makes it (lit by its own ambient
// light and a faint sun) and with its materials as the file stores them, as
// the enemy models are drawn (lit by a bright sun): the flat front of its
// case, beside the cross, shows the texture's pattern.
TEST_P(DemoModelPixelsTest, PickupFaceShowsItsTexture)
{
    write("gfx/pickups/health.v3d");
    ASSERT_FALSE(HasFatalFailure());
    const std::string path = m_folder.directory() + "gfx/pickups/health.v3d";
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed" : "unchanged");
        m_textures->clearResources();
        m_materials->clearResources();
        m_templates->clearResources();
        vek::ITemplate3D<float>* health =
            placed ? quorvantis::loadPickupModel(vek::String(path.c_str()), "health",
                                                 quorvantis::PickupCategories{m_textures, m_materials, m_templates},
                                                 nullptr)
                         .m_template
                   : loadUnchanged(path, m_textures, m_materials, m_templates);
        ASSERT_NE(health, nullptr);
        EXPECT_FALSE(m_textures->getResources() == nullptr || m_textures->getResources()->isEmpty());
        vek::IInstanceElement3D<float>* instance = place(health, vek::Vector3<float>(0.0f, -0.21f, -0.75f));
        shine(placed ? 0.25f : 3.0f);
        ASSERT_TRUE(frame());
        // The case's front lies 0.08 before its centre; its upper right
        // quarter holds no part of the cross.
        EXPECT_TRUE(varies(vek::Vector3<float>(0.05f, 0.26f - 0.21f, -0.67f),
                           vek::Vector3<float>(0.15f, 0.36f - 0.21f, -0.67f),
                           placed ? "health_placed" : "health_unchanged"));
        EXPECT_EQ(1, m_scene->getMutableSpace(0)->remove(instance));
    }
}

INSTANTIATE_TEST_SUITE_P(Vulkan, DemoModelPixelsTest, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_demo_model_materials
