// The skull, walker and eye models as the game uses them: the skull, which
// the game does not lift, floats its own height above the floor in every
// gait; each death ends with the body lying on the floor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/enemies/quorvantis_model_bounds.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/vek_test_game_interface.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

namespace test_demo_enemy_creatures {

using vek_test::Owned;

// The encounter and the categories a slot's model loads into, from the data
// the program wrote once for the test program.
class CreatureModelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const vek_test::ToolResult& run = vek_test::gameDemoDataRun();
        ASSERT_TRUE(run.m_ran);
        ASSERT_EQ(run.m_status, 0) << run.m_output;
    }

    EnemyEncounter::Model* load(EnemyEncounter::ModelSlot p_slot)
    {
        return m_encounter.loadModel(p_slot, vek::String((vek_test::gameDemoData() + "/").c_str()),
                                     m_materials.get(), m_textures.get(), m_templates.get());
    }

    vek_test::GraphicsSetup m_setup;
    Owned<vek::IResourcesCategory> m_materials{vek_createObject<vek::IResourcesCategory>()};
    Owned<vek::IResourcesCategory> m_textures{vek_createObject<vek::IResourcesCategory>()};
    Owned<vek::IResourcesCategory> m_templates{vek_createObject<vek::IResourcesCategory>()};
    EnemyEncounter m_encounter;
};

// The box of the model's shape vertices posed at p_time of the clip (exact,
// where the bounds' boxes of turned shapes grow beyond them).
quorvantis::BoundingBox poseBox(const EnemyEncounter::Model& p_model, vek::IAnimationAction<float>* p_clip,
                                double p_time)
{
    quorvantis::BoundingBox box = quorvantis::makeEmptyBoundingBox();
    vek::IElement3D<float>* root =
        quorvantis::interfaceOf<vek::IElement3D<float>>(p_model.m_template->getContent(false));
    if (root == nullptr) {
        return box;
    }
    quorvantis::ModelBounds bounds;
    bounds.addNode(root, 0);
    const vek::IArrayOfObjects* nodes = p_clip->getNodes();
    for (uint64_t i = 0; i < nodes->getSize(); ++i) {
        vek::IAnimationNode<float>* node =
            quorvantis::interfaceOf<vek::IAnimationNode<float>>(nodes->get(uint32_t(i)));
        const size_t index =
            node != nullptr ? bounds.findNodeOfGUID(node->getNodeRef().getGUID()) : bounds.m_nodes.size();
        if (index < bounds.m_nodes.size() && bounds.m_nodes[index].m_animationNode == nullptr) {
            bounds.m_nodes[index].m_animationNode = node;
        }
    }
    bounds.computeBounds(p_time, p_time);
    for (size_t k = 0; k < bounds.m_nodes.size() && k < bounds.m_transforms.size(); ++k) {
        vek::IShapeElement3D<float>* shape =
            quorvantis::interfaceOf<vek::IShapeElement3D<float>>(bounds.m_nodes[k].m_element);
        const vek::PolygonHull3D<float>* hull =
            shape != nullptr ? shape->getShapeElement3DReserved()->getPolygonHull3D() : nullptr;
        for (size_t v = 0; hull != nullptr && v < hull->points.getSize(); ++v) {
            quorvantis::includePointInBox(box, bounds.m_transforms[k].m_transform * hull->points.m_data[v]);
        }
    }
    return box;
}

TEST_F(CreatureModelsTest, TheSkullFloatsItsOwnHeightAboveTheFloor)
{
    EnemyEncounter::Model* model = load(EnemyEncounter::MODEL_SLOT_SKUL);
    ASSERT_NE(model, nullptr) << m_setup.logText();
    // The gap below the rest box about as tall as the box; no gait clip
    // brings it near the floor.
    EXPECT_GT(model->m_restMinY, 0.4f * model->m_restHeight);
    EXPECT_LT(model->m_restMinY, 0.6f * model->m_restHeight);
    EXPECT_GT(model->m_animMinY, 0.3f * model->m_restHeight);
}

// A model slot and how high its body may stand at the end of its death, as
// a share of its rest height (the eyeball lies on the floor but stays round).
struct DeathCase {
    EnemyEncounter::ModelSlot m_slot;
    float m_topShare;
};

class CreatureDeathTest : public CreatureModelsTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(CreatureDeathTest, EndsLyingOnTheFloor)
{
    EnemyEncounter::Model* model = load(GetParam().m_slot);
    ASSERT_NE(model, nullptr) << m_setup.logText();
    ASSERT_EQ(model->m_deathClips.size(), 1u);
    vek::IAnimationAction<float>* death = model->m_deathClips[0];
    const quorvantis::BoundingBox end = poseBox(*model, death, death->getDuration());
    ASSERT_FALSE(quorvantis::isBoundingBoxEmpty(end));
    const float height = model->m_restHeight;
    EXPECT_NEAR(end.m_minimum.y, 0.0f, 0.03f * height);
    EXPECT_LT(end.m_maximum.y, GetParam().m_topShare * height);
    // A quarter of the way through it is still on its way down.
    const quorvantis::BoundingBox middle = poseBox(*model, death, death->getDuration() * 0.25);
    EXPECT_GT(middle.m_maximum.y, end.m_maximum.y);
}

INSTANTIATE_TEST_SUITE_P(Slots, CreatureDeathTest,
                         testing::Values(DeathCase{EnemyEncounter::MODEL_SLOT_SKUL, 0.6f},
                                         DeathCase{EnemyEncounter::MODEL_SLOT_WALK, 0.6f},
                                         DeathCase{EnemyEncounter::MODEL_SLOT_EYE1, 0.85f}),
                         [](const testing::TestParamInfo<DeathCase>& p_info) {
                             return std::string(quorvantis::kEnemyModelSlots[p_info.param.m_slot].m_name);
                         });

}  // namespace test_demo_enemy_creatures
