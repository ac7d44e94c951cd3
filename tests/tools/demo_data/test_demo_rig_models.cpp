// The rig-take soldier models in the poses the game shows: every death take
// ends with the body down on the floor (the hips low, the top far below the
// standing height), the walk keeps a foot on the floor,
// and at the shot's release the muzzle lies ahead of the body and within
// the reach of the eye that the game allows for the kind's height (beyond
// it the bolt would leave from the eye).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/enemies/quorvantis_model_bounds.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "tools/demo_data/quorvantis_demo_rig.h"
#include "tools/demo_data/vek_test_model_poses.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/serialization/vek_object_files.h"

namespace test_demo_rig_models {

using vek_test::Owned;
using V3 = vek::Vector3<float>;
using quorvantis::demo::kRigModelHeight;

struct RigModel {
    uint32_t m_slot;
    const char* m_kind;
    const char* m_muzzle;
};

const RigModel kRigModels[] = {
    {EnemyEncounter::MODEL_SLOT_ENEMY01, "CYB1", "Rig:LeftHand"},
    {EnemyEncounter::MODEL_SLOT_CYB2, "CYB2", "Muzzle"},
    {EnemyEncounter::MODEL_SLOT_TERM, "TERM", "Muzzle"},
    {EnemyEncounter::MODEL_SLOT_KONG, "KONG", "Muzzle"},
};

void PrintTo(const RigModel& p_model, std::ostream* p_stream)
{
    *p_stream << quorvantis::kEnemyModelSlots[p_model.m_slot].m_name;
}

class DemoRigModelsTest : public testing::TestWithParam<RigModel> {
protected:
    void SetUp() override
    {
        const vek_test::ToolResult& run = vek_test::gameDemoDataRun();
        ASSERT_TRUE(run.m_ran);
        ASSERT_EQ(run.m_status, 0) << run.m_output;
        const quorvantis::EnemyModelSlotInfo& info = quorvantis::kEnemyModelSlots[GetParam().m_slot];
        const std::string path =
            vek_test::gameDemoData() + "/gfx/" + info.m_folder + "/" + info.m_name + ".v3d";
        m_loaded.reset(vek_loadFromFile(vek::String(path.c_str()), vek::String("v3d"), vek::String()));
        m_root = quorvantis::interfaceOf<vek::IElement3D<float>>(m_loaded.get());
        ASSERT_NE(m_root, nullptr) << path;
        ASSERT_NE(m_root->getAnimation(), nullptr);
        vek_test::measureModel(m_bounds, m_root);
        ASSERT_TRUE(m_bounds.m_valid);
    }

    // The take of the number, or null.
    vek::IAnimationAction<float>* take(int p_number) const
    {
        const vek::IHashMapOfObjects<vek::String>* clips = m_root->getAnimation()->getActions();
        auto found = clips->find(vek::String(quorvantis::demo::rigTakeName(p_number).c_str()));
        return found != clips->end() ? quorvantis::interfaceOf<vek::IAnimationAction<float>>(found->m_second)
                                     : nullptr;
    }

    // The model's box at the time of the take.
    quorvantis::BoundingBox boxAt(vek::IAnimationAction<float>* p_take, double p_time)
    {
        return vek_test::poseModel(m_bounds, p_take, p_time);
    }

    vek_test::GraphicsSetup m_setup;
    Owned<vek::IObject> m_loaded;
    vek::IElement3D<float>* m_root = nullptr;
    quorvantis::ModelBounds m_bounds;
};

TEST_P(DemoRigModelsTest, EveryDeathEndsDownOnTheFloor)
{
    int deaths = 0;
    for (int number = quorvantis::demo::RIG_TAKE_FIRST_DEATH; number <= quorvantis::demo::RIG_TAKE_LAST_DEATH;
         ++number) {
        vek::IAnimationAction<float>* death = take(number);
        if (death == nullptr) {
            continue;
        }
        SCOPED_TRACE(number);
        ++deaths;
        // Down: the hips near the floor, the top well below the standing
        // height (kneeling keeps about four fifths of it), nothing sunk
        // through the floor.
        const quorvantis::BoundingBox box = boxAt(death, death->getDuration());
        size_t hips = 0;
        while (hips < m_bounds.m_nodes.size() &&
               !(m_bounds.m_nodes[hips].m_element->getName() == vek::String(quorvantis::demo::rigHipsName()))) {
            ++hips;
        }
        ASSERT_LT(hips, m_bounds.m_nodes.size());
        EXPECT_LT((m_bounds.m_transforms[hips].m_transform * V3(0.0f, 0.0f, 0.0f)).y, 0.25f * kRigModelHeight);
        EXPECT_LT(box.m_maximum.y, 0.65f * kRigModelHeight);
        EXPECT_GT(box.m_minimum.y, -0.06f * kRigModelHeight);
    }
    EXPECT_GE(deaths, 2);
}

TEST_P(DemoRigModelsTest, TheWalkKeepsAFootOnTheFloor)
{
    vek::IAnimationAction<float>* walk = take(quorvantis::demo::RIG_TAKE_WALK);
    ASSERT_NE(walk, nullptr);
    for (int step = 0; step <= 16; ++step) {
        SCOPED_TRACE(step);
        const quorvantis::BoundingBox box = boxAt(walk, walk->getDuration() * step / 16.0);
        EXPECT_NEAR(box.m_minimum.y, 0.0f, 0.03f * kRigModelHeight);
    }
}

TEST_P(DemoRigModelsTest, TheMuzzleAtTheReleaseIsAheadWithinTheEyesReach)
{
    vek::IAnimationAction<float>* shoot = take(quorvantis::demo::RIG_TAKE_SHOOT);
    ASSERT_NE(shoot, nullptr);
    vek_test::poseModel(m_bounds, shoot, EnemyEncounter::kShootReleaseMs);
    size_t muzzle = m_bounds.m_nodes.size();
    for (size_t k = 1; k < m_bounds.m_nodes.size() && muzzle == m_bounds.m_nodes.size(); ++k) {
        if (m_bounds.m_nodes[k].m_element->getName() == vek::String(GetParam().m_muzzle)) {
            muzzle = k;
        }
    }
    ASSERT_LT(muzzle, m_bounds.m_nodes.size());
    const V3 point = m_bounds.m_transforms[muzzle].m_transform * V3(0.0f, 0.0f, 0.0f);
    EXPECT_GT(point.z, 0.15f * kRigModelHeight) << "ahead of the body";
    EXPECT_GT(point.y, 0.5f * kRigModelHeight);
    // The game scales the model to the kind's height and takes the muzzle
    // only within 1.0 of the eye.
    float height = 0.0f;
    for (const quorvantis::EnemyKind& kind : quorvantis::kEnemyKinds) {
        if (std::strcmp(kind.m_code, GetParam().m_kind) == 0) {
            height = float(kind.m_height) / 64.0f;
        }
    }
    ASSERT_GT(height, 0.0f);
    const V3 offset = point - V3(0.0f, 0.69f * kRigModelHeight, 0.0f);
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    EXPECT_LT(distance * height / kRigModelHeight, 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Soldiers, DemoRigModelsTest, testing::ValuesIn(kRigModels),
                         [](const testing::TestParamInfo<RigModel>& p_info) {
                             return std::string(quorvantis::kEnemyModelSlots[p_info.param.m_slot].m_name);
                         });

}  // namespace test_demo_rig_models
