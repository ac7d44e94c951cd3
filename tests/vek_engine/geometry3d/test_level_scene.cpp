// A level-like scene: a grid stage's graphics aspect, 200 elements (20
// groups of a parent, 8 children, one of them a light in every fifth
// group, and an instance of a 10-element template). The records come in
// draw order with the stage's aspect first, one pose per instance walk, and
// every reference the records hold goes back at the next clear and when the
// scene goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"
#include "vek_project/elements/vek_element_3d.h"

namespace test_level_scene {

using namespace vek;
using namespace vek_test;

// An item that counts the items alive.
class LevelItem3D : public Element3D<float> {
public:
    LevelItem3D() { ++s_alive; }
    ~LevelItem3D() override { --s_alive; }
    static int s_alive;
};

int LevelItem3D::s_alive = 0;

TEST(LevelSceneTest, RecordsPosesAndReferences)
{
    EngineSetup setup;
    EngineFixture fixture;
    IGridSceneStage3D<float>* stage = vek_createObject<IGridSceneStage3D<float>>();
    IMeshElement3D<float>* aspect = stage->getMutableGraphicsAspect(0);
    fixture.m_scene->getMutableStages(0)->pushBack(stage);
    stage->release();

    IElement3D<float>* root = newElement3D("root");
    for (int index = 0; index < 9; ++index) {
        addChild3D(root, "piece")->setParentTransform(1);
    }
    ITemplate3D<float>* shown = fixture.addTemplate(root);
    root->release();

    std::vector<IElement3D<float>*> elements;
    for (int group = 0; group < 20; ++group) {
        IElement3D<float>* parent = addChild3D(fixture.space(), "group");
        elements.push_back(parent);
        for (int index = 0; index < 8; ++index) {
            LevelItem3D* item = new LevelItem3D();
            item->setName(String("item"));
            elements.push_back(adopt(parent, item));
        }
        if (group % 5 == 0) {
            ElementLight3D light;
            light.type = VEK_LIGHT_TYPE_POINT;
            elements.back()->setLight(&light);
        }
        IInstanceElement3D<float>* instance = fixture.addInstance(parent, "instance", shown->getGUID());
        instance->setMoldedAspect(0);
        elements.push_back(instance);
    }
    // The first frame builds the draw orders (they hold their elements).
    ASSERT_TRUE(fixture.frame(0.016));
    fixture.m_scene->getScene3DReserved()->clearUnfoldedData();
    std::vector<uint32_t> counts;
    for (IElement3D<float>* element : elements) {
        counts.push_back(element->getReferenceCount());
    }
    ASSERT_TRUE(fixture.frame(0.016));
    const UnfoldedScene3DData<float>& data = fixture.data();
    ASSERT_EQ(1u + 200u + 20u * 10u, data.m_elements.getSize());
    EXPECT_EQ(20u, data.m_instancePoses.getSize());
    auto* records = const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData();
    EXPECT_EQ(static_cast<IElement3D<float>*>(aspect), records[0].m_element);
    EXPECT_EQ(elements[0], records[1].m_element);
    size_t posed = 0;
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        posed += records[index].m_pose != nullptr ? 1 : 0;
    }
    EXPECT_EQ(200u, posed);
    // The template's root records name the instance, which also holds one
    // record of its own: each element holds one reference per record, its
    // parent one per child record.
    EXPECT_EQ(counts[0] + 1 + 9, elements[0]->getReferenceCount());
    fixture.m_scene->getScene3DReserved()->clearUnfoldedData();
    for (size_t index = 0; index < elements.size(); ++index) {
        EXPECT_EQ(counts[index], elements[index]->getReferenceCount()) << index;
    }

    // Released with a frame's records in it, the scene gives their
    // references back: every item goes with it.
    ASSERT_TRUE(fixture.frame(0.016));
    EXPECT_EQ(20 * 8, LevelItem3D::s_alive);
    fixture.m_engine->setCurrentScene(nullptr);
    fixture.m_scene->release();
    fixture.m_scene = vek_createObject<IScene3D<float>>();
    EXPECT_EQ(0, LevelItem3D::s_alive);
}

}  // namespace test_level_scene
