// What the graphics engine tests share: the engine module started over the
// graphics module and its recording device, a context on it, a resources
// handler whose pack has "Textures" and "Materials" categories, and for the
// 3D engine a float 3D scene driven by the geometry engine and the 3D
// graphics engine on all of them.
#ifndef VEK_TEST_GRAPHICS_ENGINE_SETUP_H
#define VEK_TEST_GRAPHICS_ENGINE_SETUP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"

namespace vek_test {

class GraphicsEngineSetup : public GraphicsContextSetup {
public:
    GraphicsEngineSetup()
    {
        get()->m_engineInitialize = &vek::engineInitialize;
        EXPECT_EQ(1, get()->engineInitialize()) << logText();
    }
};

// Lines of module "graphics" at level WARN.
inline std::vector<std::string> graphicsWarnings()
{
    std::vector<std::string> messages;
    for (const LoggedLine& line : loggedLines()) {
        if (line.m_module == "graphics" && line.m_level == 2) {
            messages.push_back(line.m_message);
        }
    }
    return messages;
}

// A context on the recording device and a resources handler whose one pack
// has a "Textures" and a "Materials" category.
struct GraphicsEngineResources {
    GraphicsEngineResources()
        : m_context(m_setup.createContext()),
          m_handler(vek_createObject<vek::IResourcesHandler>()),
          m_pack(vek_createObject<vek::IResourcesPack>()),
          m_textures(vek_createObject<vek::IResourcesCategory>()),
          m_materials(vek_createObject<vek::IResourcesCategory>())
    {
        m_textures->setName(vek::String("Textures"));
        m_materials->setName(vek::String("Materials"));
        EXPECT_EQ(1, m_pack->insertCategory(m_textures));
        EXPECT_EQ(1, m_pack->insertCategory(m_materials));
        m_textures->release();
        m_materials->release();
        m_handler->getMutableResourcesPacks(0)->pushBack(m_pack);
        m_pack->release();
    }
    ~GraphicsEngineResources() { m_handler->release(); }
    GraphicsEngineResources(const GraphicsEngineResources&) = delete;
    GraphicsEngineResources& operator=(const GraphicsEngineResources&) = delete;

    RecordingGraphicsDevice& device() { return m_setup.device(); }

    // A new material in the "Materials" category (the category holds it).
    vek::IMaterial* addMaterial(vek::IResourcesCategory* p_category = nullptr)
    {
        vek::IMaterial* material = vek_createObject<vek::IMaterial>();
        EXPECT_EQ(1, (p_category != nullptr ? p_category : m_materials)->pushBackResource(material));
        material->release();
        return material;
    }

    // A new p_width x p_height RGBA texture in the "Textures" category.
    vek::IImageTexture2D* addTexture(vek::IResourcesCategory* p_category = nullptr)
    {
        vek::IImageTexture2D* texture = vek_createObject<vek::IImageTexture2D>();
        EXPECT_EQ(1, (p_category != nullptr ? p_category : m_textures)->pushBackResource(texture));
        texture->release();
        return texture;
    }

    GraphicsEngineSetup m_setup;
    LogCapture m_log;
    vek::IGraphicsContext* m_context;
    vek::IResourcesHandler* m_handler;
    vek::IResourcesPack* m_pack;
    vek::IResourcesCategory* m_textures;
    vek::IResourcesCategory* m_materials;
};

struct GraphicsEngine3DFixture : GraphicsEngineResources {
    GraphicsEngine3DFixture()
        : m_engine(vek_createObject<vek::IGraphicsEngine3D>()),
          m_geometry(vek_createObject<vek::IGeometryEngine3D>()),
          m_scene(vek_createObject<vek::IScene3D<float>>())
    {
        m_setup.device().m_keepBytes = true;
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~GraphicsEngine3DFixture()
    {
        m_engine->release();
        m_geometry->release();
        m_scene->release();
    }
    GraphicsEngine3DFixture(const GraphicsEngine3DFixture&) = delete;
    GraphicsEngine3DFixture& operator=(const GraphicsEngine3DFixture&) = delete;

    vek::GraphicsEngine3D& engine() { return *dynamic_cast<vek::GraphicsEngine3D*>(m_engine); }
    vek::IElement3D<float>* space() { return m_scene->getMutableSpace(0); }

    // A new mesh attribute (count 0, the caller's) naming p_material by GUID.
    static vek::IMeshGraphicsAttribute* newMeshAttribute(vek::IMaterial* p_material)
    {
        vek::IMeshGraphicsAttribute* attribute = vek_createObject<vek::IMeshGraphicsAttribute>();
        vek::GUIDReference<vek::IMaterial> reference;
        reference.setGUID(p_material->getGUID());
        attribute->setMaterial(reference);
        return attribute;
    }

    // The geometry engine's frame, then the graphics engine's; the layer (or
    // null) belongs to the caller.
    vek::IDraw3DRenderingLayer* frame(int64_t p_time = 0, bool p_defaultLight = false,
                                      vek::Array<vek::SceneLightStatus3D>* p_statuses = nullptr)
    {
        if (m_geometry->beginIteration()) {
            m_geometry->updateTransforms(0.016);
            m_geometry->endIteration();
        }
        if (!m_engine->beginIteration()) {
            return nullptr;
        }
        vek::IDraw3DRenderingLayer* layer =
            p_defaultLight || p_statuses != nullptr ? m_engine->renderSceneLayer(p_time, p_defaultLight, p_statuses)
                                                    : m_engine->renderSceneLayer(p_time);
        m_engine->endIteration();
        return layer;
    }

    // A frame whose layer is given up at once; whether there was one.
    bool drawFrame(int64_t p_time = 0)
    {
        vek::IDraw3DRenderingLayer* layer = frame(p_time);
        if (layer == nullptr) {
            return false;
        }
        layer->release();
        return true;
    }

    vek::IGraphicsEngine3D* m_engine;
    vek::IGeometryEngine3D* m_geometry;
    vek::IScene3D<float>* m_scene;
};

}  // namespace vek_test

#endif
