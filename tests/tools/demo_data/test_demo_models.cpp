// The generated models and sprite sheets, read as the game reads them: each
// pickup model is a 3D element with an embedded pack whose "Materials" the
// placement converts (metallic-roughness with a base colour, the names the
// shield and coin code look for) and a rest box about 0.4 high standing at
// y 0; the spider passes the enemy model loader with all its clips; the
// sheets load as RGBA and build the full atlas with visible sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/combat/quorvantis_combat_atlas.h"
#include "game/combat/quorvantis_combat_effects.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/enemies/quorvantis_model_bounds.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/vek_test_game_interface.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"

namespace test_demo_models {

using vek_test::Owned;

const char* const kPickupModels[9] = {"health",    "shields",    "energy",  "credits",     "key_green",
                                      "key_yellow", "key_red", "key_blue", "energy_large"};

// The tree the program wrote once for the test program, which the suites
// only read.
class DemoModelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const vek_test::ToolResult& run = vek_test::gameDemoDataRun();
        ASSERT_TRUE(run.m_ran);
        ASSERT_EQ(run.m_status, 0) << run.m_output;
    }

    static std::string path(const std::string& p_file) { return vek_test::gameDemoData() + "/" + p_file; }

    vek_test::GraphicsSetup m_setup;
};

// The names of the resources of the category, in order.
std::vector<std::string> resourceNames(vek::IResourcesCategory* p_category)
{
    std::vector<std::string> names;
    vek::IHashMapOfObjects<GUID_t>* resources = p_category->getResources();
    for (auto it = resources->begin(); it != resources->end(); ++it) {
        vek::IResource* resource = quorvantis::interfaceOf<vek::IResource>(it->m_second);
        names.push_back(resource != nullptr ? resource->getName().getData() : "");
    }
    return names;
}

bool contains(const std::vector<std::string>& p_names, const char* p_name)
{
    return std::find(p_names.begin(), p_names.end(), p_name) != p_names.end();
}

TEST_F(DemoModelsTest, PickupModelsLoadAsTheirPlacementNeeds)
{
    for (const char* name : kPickupModels) {
        SCOPED_TRACE(name);
        const std::string file = path(std::string("gfx/pickups/") + name + ".v3d");
        vek::IObject* loaded = vek_loadFromFile(vek::String(file.c_str()), vek::String("v3d"), vek::String());
        ASSERT_NE(loaded, nullptr) << m_setup.logText();
        Owned<vek::IObject> owner(loaded);
        ASSERT_TRUE(loaded->findClassGUID(vek::IElement3D<float>::getClassGUIDStatic()));
        vek::IElement3D<float>* root = dynamic_cast<vek::IElement3D<float>*>(loaded);
        vek::IResourcesPack* pack = root->getEmbeddedResourcesPack();
        ASSERT_NE(pack, nullptr);
        vek::IResourcesCategory* materials = pack->findCategory(0, vek::String("Materials"));
        ASSERT_NE(materials, nullptr);
        ASSERT_NE(materials->getResources(), nullptr);
        const std::vector<std::string> names = resourceNames(materials);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(std::string(name) == "credits", contains(names, "CoinFace"));
        EXPECT_EQ(std::string(name) == "shields", contains(names, "ShieldGlass"));
        EXPECT_EQ(std::string(name) == "shields", contains(names, "ShieldCore"));

        // Every material is one the placement turns into the lit model
        // (shading model 1 with a base colour stage and a lighting stage).
        vek::IHashMapOfObjects<GUID_t>* resources = materials->getResources();
        for (auto it = resources->begin(); it != resources->end(); ++it) {
            vek::IMaterial* material = quorvantis::interfaceOf<vek::IMaterial>(it->m_second);
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->getShadingModel(), vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
            ASSERT_NE(material->getBaseColorStage(), nullptr);
            EXPECT_NE(material->getBaseColorStage()->getInput().getGUID(), GUID_t{});
            EXPECT_NE(material->getLightingStage(), nullptr);
        }

        // The rest box: valid, about 0.4 high, standing at y 0.
        quorvantis::ModelBounds bounds;
        bounds.addNode(root, 0);
        for (size_t node = 0; node < bounds.m_nodes.size() && bounds.m_valid; ++node) {
            bounds.includeNode(node);
        }
        ASSERT_TRUE(bounds.m_valid);
        const quorvantis::BoundingBox box = bounds.computeBounds(0.0, 0.0);
        ASSERT_FALSE(quorvantis::isBoundingBoxEmpty(box));
        EXPECT_NEAR(box.m_minimum.y, 0.0f, 0.03f);
        EXPECT_NEAR(box.m_maximum.y, 0.4f, 0.06f);
        EXPECT_LT(box.m_maximum.x - box.m_minimum.x, 0.5f);
        EXPECT_LT(box.m_maximum.z - box.m_minimum.z, 0.5f);
    }
    EXPECT_EQ(m_setup.countInLog("WARN "), 0u) << m_setup.logText();
}

TEST_F(DemoModelsTest, TheSpiderPassesTheEnemyModelLoader)
{
    Owned<vek::IResourcesCategory> materials(vek_createObject<vek::IResourcesCategory>());
    Owned<vek::IResourcesCategory> textures(vek_createObject<vek::IResourcesCategory>());
    Owned<vek::IResourcesCategory> templates(vek_createObject<vek::IResourcesCategory>());
    EnemyEncounter encounter;
    EnemyEncounter::Model* model =
        encounter.loadModel(EnemyEncounter::MODEL_SLOT_SPID, vek::String((vek_test::gameDemoData() + "/").c_str()),
                            materials.get(), textures.get(), templates.get());
    ASSERT_NE(model, nullptr) << m_setup.logText();
    EXPECT_EQ(m_setup.countInLog("WARN "), 0u) << m_setup.logText();
    const char* const gaits[4] = {"Idle", "Walk", "Run", "Shoot"};
    for (int gait = 0; gait < 4; ++gait) {
        ASSERT_NE(model->m_gaitClips[gait], nullptr);
        EXPECT_EQ(model->m_gaitClips[gait]->getName(), vek::String(gaits[gait]));
    }
    EXPECT_GE(model->m_gaitClips[EnemyEncounter::GAIT_SHOOT]->getDuration(), EnemyEncounter::kShootReleaseMs);
    ASSERT_EQ(model->m_deathClips.size(), 1u);
    EXPECT_EQ(model->m_deathClips[0]->getName(), vek::String("Death"));
    ASSERT_FALSE(model->m_muzzlePath.empty());
    EXPECT_EQ(model->m_muzzlePath.back().first->getName(), vek::String("Muzzle"));
    // The shoot clip drives the gun above the muzzle.
    EXPECT_NE(model->m_muzzlePath[model->m_muzzlePath.size() - 2].second, nullptr);
    // A rest box above the floor, the walk staying near it, the fall below it.
    EXPECT_GT(model->m_restHeight, 0.5f);
    EXPECT_NEAR(model->m_restMinY, 0.0f, 0.05f);
    EXPECT_GE(model->m_animMinY, -0.1f);
    EXPECT_GT(model->m_animMaxY, model->m_restHeight - 0.01f);
    EXPECT_FALSE(materials->getResources() == nullptr || materials->getResources()->isEmpty());
    EXPECT_EQ(model->m_template->getName(), vek::String("SPID"));
}

// Every enemy model slot, as the loader reads it: its clips by the slot's
// naming, a muzzle where the slot needs one, textures of its own, and rest
// bounds standing on the floor (the rig-take models 188.8 units tall, as
// the game scales them).
class EveryEnemyModelTest : public DemoModelsTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(EveryEnemyModelTest, PassesTheEnemyModelLoader)
{
    const uint32_t slot = GetParam();
    const quorvantis::EnemyModelSlotInfo& info = quorvantis::kEnemyModelSlots[slot];
    Owned<vek::IResourcesCategory> materials(vek_createObject<vek::IResourcesCategory>());
    Owned<vek::IResourcesCategory> textures(vek_createObject<vek::IResourcesCategory>());
    Owned<vek::IResourcesCategory> templates(vek_createObject<vek::IResourcesCategory>());
    EnemyEncounter encounter;
    EnemyEncounter::Model* model =
        encounter.loadModel(EnemyEncounter::ModelSlot(slot), vek::String((vek_test::gameDemoData() + "/").c_str()),
                            materials.get(), textures.get(), templates.get());
    ASSERT_NE(model, nullptr) << m_setup.logText();
    EXPECT_EQ(m_setup.countInLog("WARN "), 0u) << m_setup.logText();
    EXPECT_EQ(model->m_template->getName(), vek::String(info.m_name));
    EXPECT_GE(model->m_gaitClips[EnemyEncounter::GAIT_SHOOT]->getDuration(), EnemyEncounter::kShootReleaseMs);
    EXPECT_FALSE(model->m_deathClips.empty());
    // The muzzle (the left hand of the fallback model), driven through the
    // shoot clip somewhere on its way from the root.
    const char* muzzle = slot == EnemyEncounter::MODEL_SLOT_ENEMY01 ? quorvantis::kEnemyRigNames.m_leftHandBone : "Muzzle";
    if (slot >= EnemyEncounter::MODEL_SLOT_TERM || !model->m_muzzlePath.empty()) {
        ASSERT_FALSE(model->m_muzzlePath.empty());
        EXPECT_EQ(model->m_muzzlePath.back().first->getName(), vek::String(muzzle));
        EXPECT_TRUE(std::any_of(model->m_muzzlePath.begin(), model->m_muzzlePath.end(),
                                [](const auto& p_entry) { return p_entry.second != nullptr; }));
    }
    if (info.m_namedClips) {
        EXPECT_GT(model->m_restHeight, 0.1f);
    } else {
        EXPECT_NEAR(model->m_animMaxY, model->m_restHeight, model->m_restHeight * 0.15f);
    }
    EXPECT_GE(model->m_restMinY, -0.02f * model->m_restHeight);
    EXPECT_GE(model->m_animMinY, -0.1f * model->m_restHeight);
    EXPECT_FALSE(materials->getResources() == nullptr || materials->getResources()->isEmpty());
    EXPECT_FALSE(textures->getResources() == nullptr || textures->getResources()->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Slots, EveryEnemyModelTest, testing::Range(0u, quorvantis::kEnemyModelSlotCount),
                         [](const testing::TestParamInfo<uint32_t>& p_info) {
                             return std::string(quorvantis::kEnemyModelSlots[p_info.param].m_name);
                         });

TEST_F(DemoModelsTest, SpriteSheetsBuildTheFullAtlas)
{
    const std::string folder = path("gfx/Effects/");
    for (const char* name : {"projectiles.png", "explosions.png", "projectile-efr2.png"}) {
        Owned<vek::IImage> image(quorvantis::loadImageRGBA(vek::String((folder + name).c_str())));
        ASSERT_NE(image.get(), nullptr) << name;
        EXPECT_EQ(image->getWidth(), image->getHeight()) << name;
    }
    quorvantis::CombatEffects effects;
    Owned<vek::IImageTexture2D> atlas(effects.buildAtlasFromFiles(vek::String(folder.c_str())));
    ASSERT_NE(atlas.get(), nullptr);
    EXPECT_EQ(effects.m_fullAtlas, 1);
    ASSERT_EQ(effects.m_frames.size(), 19u);
    EXPECT_EQ(effects.m_groups[7].first, 18u);
    // Every bolt head, the ring bolt included, has a sprite of its own:
    // its rectangle is cut to what it draws, not the whole cell.
    for (uint32_t frame : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 18u}) {
        const quorvantis::CombatEffects::Frame& rect = effects.m_frames[frame];
        EXPECT_GT(rect.width, 24u) << frame;
        EXPECT_LT(rect.width, 254u) << frame;
        EXPECT_GT(rect.height, 24u) << frame;
        EXPECT_LT(rect.height, 254u) << frame;
    }
}

}  // namespace test_demo_models
