// What the pickup tests share: pickup model files (a box mesh whose first
// material it refers to, and an embedded pack of materials and a texture),
// and pickups placed by hand in a space over the enemy tests' level.
#ifndef VEK_TEST_PICKUP_FIXTURES_H
#define VEK_TEST_PICKUP_FIXTURES_H

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "game/enemies/vek_test_enemy_fixtures.h"
#include "game/interface/quorvantis_color_material.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_pickups.h"
#include "game/play/quorvantis_pickup_table.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"

namespace vek_test {

// The model box of every test pickup model.
inline quorvantis::BoundingBox pickupTestModelBox()
{
    return quorvantis::BoundingBox{vek::Vector3<float>(-0.1f, 0.0f, -0.3f), vek::Vector3<float>(0.5f, 0.4f, 0.1f)};
}

// A material named p_name with a base colour node, physically shaded.
inline vek::IMaterial* makePickupTestMaterial(const std::string& p_name)
{
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    material->setName(vek::String(p_name.c_str()));
    material->setShadingModel(vek::ShadingModelEnum(1));
    vek::IColorRGBAMaterialNode* colour = vek_createObject<vek::IColorRGBAMaterialNode>();
    colour->getMutableValue().staticValue = vek::ColorRGBA<float>(0.5f, 0.4f, 0.3f, 1.0f);
    quorvantis::addBaseColorNode(material, colour, 0);
    colour->release();
    material->relocateMaterialNodes();
    return material;
}

// A model root holding a box mesh that uses the first material; the pack
// holds the materials (none: no "Materials" category) and one texture.
inline vek::IElement3D<float>* makePickupModelTree(const std::vector<std::string>& p_materials)
{
    using V3 = vek::Vector3<float>;
    vek::IElement3D<float>* root = vek_createObject<vek::IElement3D<float>>();
    vek::IMeshElement3D<float>* mesh = vek_createObject<vek::IMeshElement3D<float>>();
    const quorvantis::BoundingBox box = pickupTestModelBox();
    vek::Array<V3>& points = mesh->getMutablePolygonHull3D(0, 1)->points;
    points.resize(8);
    for (uint32_t i = 0; i < 8; ++i) {
        points.m_data[i] = V3((i & 1) ? box.m_maximum.x : box.m_minimum.x, (i & 2) ? box.m_maximum.y : box.m_minimum.y,
                              (i & 4) ? box.m_maximum.z : box.m_minimum.z);
    }
    vek::IResourcesPack* pack = root->getMutableEmbeddedResourcesPack(0);
    vek::IResourcesCategory* textures = vek_createObject<vek::IResourcesCategory>();
    textures->setName(vek::String("Textures"));
    vek::IResource* texture = vek_createObject<vek::IResource>();
    texture->setName(vek::String("Skin"));
    textures->pushBackResource(texture);
    texture->release();
    pack->insertCategory(textures);
    textures->release();
    if (!p_materials.empty()) {
        vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
        category->setName(vek::String("Materials"));
        for (const std::string& name : p_materials) {
            vek::IMaterial* material = makePickupTestMaterial(name);
            if (name == p_materials.front()) {
                vek::IMaterialGraphicsAttribute* attribute = vek_createObject<vek::IMaterialGraphicsAttribute>();
                attribute->getMutableMaterial().setGUID(material->getGUID());
                mesh->setGraphicsAttribute(0, attribute);
                attribute->release();
            }
            category->pushBackResource(material);
            material->release();
        }
        pack->insertCategory(category);
        category->release();
    }
    root->pushBack(mesh);
    mesh->release();
    return root;
}

// The materials of each test model.
inline std::vector<std::string> pickupTestMaterials(const std::string& p_model)
{
    if (p_model == "credits") {
        return {"CoinFace", "CoinRim"};
    }
    if (p_model == "shields") {
        return {"ShieldGlass", "ShieldCore"};
    }
    return {"Body"};
}

// A data folder (with a final '/') with pickup models.
class PickupDataFolder {
public:
    PickupDataFolder()
    {
        mkdir(m_folder.file("gfx").c_str(), 0700);
        mkdir(m_folder.file("gfx/pickups").c_str(), 0700);
    }
    std::string directory() const { return m_folder.path() + "/"; }
    std::string modelPath(const std::string& p_model) const { return directory() + "gfx/pickups/" + p_model + ".v3d"; }
    void save(const std::string& p_model, const std::vector<std::string>& p_materials)
    {
        Owned<vek::IElement3D<float>> root(makePickupModelTree(p_materials));
        ASSERT_EQ(1, vek_saveToFile(root.get(), vek::String(modelPath(p_model).c_str()), vek::String(), 0,
                                    vek::String((directory() + "gfx/pickups/").c_str())));
    }
    // Every model, "energy_large" only when asked.
    void saveAll(bool p_largeEnergy)
    {
        for (const char* model : quorvantis::pickupModelNames) {
            if (p_largeEnergy || std::string(model) != "energy_large") {
                save(model, pickupTestMaterials(model));
            }
        }
    }

private:
    TemporaryDirectory m_folder;
};

// The definition row of a pickup name.
inline const quorvantis::PickupDefinition& pickupRow(const char* p_name)
{
    const quorvantis::PickupDefinition* row = quorvantis::findPickupDefinition(vek::String(p_name));
    EXPECT_NE(row, nullptr) << p_name;
    return row != nullptr ? *row : quorvantis::pickupDefinitions[0];
}

// Pickups put by hand into a space: an instance per pickup at a cell
// centre, with the test model's box.
struct PickupScene {
    PickupScene() : space(vek_createObject<vek::IElement3D<float>>()) {}
    ~PickupScene() { quorvantis::switchContacts().clear(); }

    size_t add(const char* p_name, uint32_t p_row, uint32_t p_column)
    {
        vek::IInstanceElement3D<float>* instance = vek_createObject<vek::IInstanceElement3D<float>>();
        instance->getMutableTransform().position = enemyCellCentre(p_row, p_column);
        space->pushBack(instance);
        instance->release();
        const quorvantis::BoundingBox box = pickupTestModelBox();
        pickups.m_items.pushBack(quorvantis::LevelPickup{&pickupRow(p_name), p_row * 128 + p_column, instance,
                                                         box.m_minimum, box.m_maximum});
        return pickups.m_items.getSize() - 1;
    }
    quorvantis::LevelPickup& item(size_t p_index) { return pickups.m_items.m_data[p_index]; }
    void update(EnemyTestLevel& p_level, const vek::Vector3<float>& p_player, bool p_paused = false,
                int64_t p_time = 1000)
    {
        quorvantis::updatePickups(pickups, *p_level, space.get(), p_player, p_paused ? 1 : 0, p_time, *visibility);
    }
    size_t spaceChildren() const
    {
        vek::IListOfObjects* nodes = space->getNodes();
        return nodes != nullptr ? size_t(nodes->getCount()) : 0;
    }

    quorvantis::Pickups pickups;
    Owned<vek::IElement3D<float>> space;
    std::unique_ptr<quorvantis::LevelVisibility> visibility = std::make_unique<quorvantis::LevelVisibility>();
};

// The player (capsule centre) standing on the floor of a cell.
inline vek::Vector3<float> pickupTestPlayer(uint32_t p_row, uint32_t p_column, float p_floor = 0.0f)
{
    return enemyCellCentre(p_row, p_column, p_floor + 0.5f);
}

}  // namespace vek_test

#endif
