// What the play tests share: the graphics, physics and engine modules, the
// game's categories, resources handler and three engines, level files
// written below "gfx/" of a data folder, and a level loaded into them.
// The categories and engines alone (levelEngines) serve a test that starts
// the modules on an application data of its own.
#ifndef VEK_TEST_PLAY_LEVEL_H
#define VEK_TEST_PLAY_LEVEL_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/level/vek_test_gld_level.h"
#include "game/play/quorvantis_level_loading.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_world.h"
#include "game/play/quorvantis_play_step.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_engine/vek_engine_initialize.h"

namespace vek_test {

// A room of 20 x 20 open cells from (row 10, column 10), without walls
// between its cells, with the player start (kind 0) at cell (15, 15)'s
// centre, heading 0.
inline gld_writer::Level playRoomLevel()
{
    gld_writer::Level level = gldRoomLevel();
    for (int32_t& side : level.blocks[1].sides) {
        side = -1;
    }
    level.fill(10, 10, 20, 20, 1);
    gld_writer::Object start;
    start.x = 15 * 64 + 32;
    start.z = 15 * 64 + 32;
    level.objects.push_back(start);
    return level;
}

// The game's three categories in one pack of a resources handler and its
// three engines on that handler, as the game makes them (the engine and
// physics modules started); the graphics engine draws with p_context when
// one is given.
inline quorvantis::LevelEngines levelEngines(vek::IGraphicsContext* p_context = nullptr)
{
    quorvantis::LevelEngines engines;
    vek::IResourcesPack* pack = vek_createObject<vek::IResourcesPack>();
    EXPECT_NE(nullptr, pack);
    vek::IResourcesCategory** categories[3] = {&engines.m_texturesCategory, &engines.m_materialsCategory,
                                               &engines.m_templatesCategory};
    const char* names[3] = {"Textures", "Materials", "Templates"};
    for (uint32_t k = 0; k < 3; ++k) {
        *categories[k] = vek_createObject<vek::IResourcesCategory>();
        EXPECT_NE(nullptr, *categories[k]);
        (*categories[k])->setName(vek::String(names[k]));
        pack->insertCategory(*categories[k]);
    }
    engines.m_resourcesHandler = dynamic_cast<vek::IResourcesHandler*>(
        vek_createObjectFromGUIDAndTypeName(VEK_RESOURCES_HANDLER_CLASS_GUID, vek::String()));
    EXPECT_NE(nullptr, engines.m_resourcesHandler);
    engines.m_resourcesHandler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();
    engines.m_geometryEngine3D = dynamic_cast<vek::IGeometryEngine3D*>(
        vek_createObjectFromGUIDAndTypeName(VEK_GEOMETRY_ENGINE_3D_CLASS_GUID, vek::String()));
    engines.m_graphicsEngine3D = vek_createObject<vek::IGraphicsEngine3D>();
    engines.m_physicsEngine3D = dynamic_cast<vek::IPhysicsEngine3D*>(
        vek_createObjectFromGUIDAndTypeName(VEK_PHYSICS_ENGINE_3D_CLASS_GUID, vek::String()));
    EXPECT_NE(nullptr, engines.m_geometryEngine3D);
    EXPECT_NE(nullptr, engines.m_graphicsEngine3D);
    EXPECT_NE(nullptr, engines.m_physicsEngine3D);
    engines.m_geometryEngine3D->setResourcesHandler(engines.m_resourcesHandler);
    if (p_context != nullptr) {
        engines.m_graphicsEngine3D->setGraphicsContext(p_context);
    }
    engines.m_graphicsEngine3D->setResourcesHandler(engines.m_resourcesHandler);
    engines.m_physicsEngine3D->setResourcesHandler(engines.m_resourcesHandler);
    return engines;
}

// Unloads p_loaded and releases what levelEngines made.
inline void releaseLevelEngines(quorvantis::LevelEngines& p_engines, quorvantis::LoadedLevel& p_loaded)
{
    quorvantis::unloadLevel(p_engines, p_loaded);
    p_engines.m_physicsEngine3D->release();
    p_engines.m_graphicsEngine3D->release();
    p_engines.m_geometryEngine3D->release();
    p_engines.m_resourcesHandler->release();
    p_engines.m_templatesCategory->release();
    p_engines.m_materialsCategory->release();
    p_engines.m_texturesCategory->release();
    p_engines = quorvantis::LevelEngines();
}

class PlayLevelSetup : public GldSetup {
public:
    PlayLevelSetup()
    {
        get()->m_engineInitialize = &vek::engineInitialize;
        EXPECT_EQ(1, get()->engineInitialize());
        std::filesystem::create_directories(folder() + "gfx");
        m_engines = levelEngines();
    }
    ~PlayLevelSetup() { releaseLevelEngines(m_engines, m_loaded); }

    // Writes p_data as the file of level p_level.
    void writeLevel(const gld_writer::Level& p_data, uint32_t p_level = 1)
    {
        std::string error;
        const std::string file = folder() + quorvantis::levelFileName(p_level).getData();
        ASSERT_TRUE(gld_writer::writeLevelFile(file, p_data, gld_writer::Packing::Greedy, &error)) << error;
    }
    // Writes and loads p_data as level p_level.
    bool load(const gld_writer::Level& p_data, uint32_t p_level = 1)
    {
        writeLevel(p_data, p_level);
        return loadWritten(p_level);
    }
    bool loadWritten(uint32_t p_level = 1)
    {
        return quorvantis::loadLevel(vek::String(folder().c_str()), p_level, m_engines, m_loaded, m_yaw,
                                     m_pickups) != 0;
    }

    vek::Vector3<float>& playerPosition() { return m_loaded.m_playerElement3D->getMutableTransform().position; }
    vek::IRigidBody3DAttribute<float>* body()
    {
        return dynamic_cast<vek::IRigidBody3DAttribute<float>*>(m_loaded.m_playerElement3D->getPhysicsAttribute(1));
    }

    quorvantis::LevelEngines m_engines;
    quorvantis::LoadedLevel m_loaded;
    float m_yaw = 0.0f;
    quorvantis::Pickups m_pickups;
};

}  // namespace vek_test

#endif
