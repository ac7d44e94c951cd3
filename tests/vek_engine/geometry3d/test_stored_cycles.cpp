// Scenes from files that hold shortcut cycles (an element naming itself,
// one naming an ancestor, two elements naming each other through their
// draw orders) and null entries (in the space's children, a template's
// children and the stage list), in each encoding: three frames run and
// end, and draw what the scene drew before it was stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_engine/vek_test_engine_setup.h"

namespace test_stored_cycles {

using namespace vek;
using namespace vek_test;

// A space of "outer" (arrival "up") with "self" naming itself and "inner"
// whose child "back" names "outer"; "left" and "right" naming each other;
// an instance of a template whose content has a null child; null entries
// among the space's children and the stages.
void buildCycles(EngineFixture& p_fixture)
{
    IElement3D<float>* space = p_fixture.space();
    space->setShortcutArrivalKeyword(String("top"));
    IElement3D<float>* outer = addChild3D(space, "outer");
    outer->setShortcutArrivalKeyword(String("up"));
    addChild3D(outer, "self")->setShortcutDeparture(String("up"), String("self"), 0);
    IElement3D<float>* inner = addChild3D(outer, "inner");
    addChild3D(inner, "back")->setShortcutDeparture(String("top"), String("outer"), 0);
    space->pushBack(nullptr);
    IElement3D<float>* left = addChild3D(space, "left");
    left->setShortcutDeparture(String("top"), String("right"), 0);
    addChild3D(left, "leftChild");
    IElement3D<float>* right = addChild3D(space, "right");
    right->setShortcutDeparture(String("top"), String("left"), 0);
    addChild3D(right, "rightChild");

    IElement3D<float>* root = newElement3D("root");
    addChild3D(root, "part");
    root->pushBack(nullptr);
    ITemplate3D<float>* shown = p_fixture.addTemplate(root);
    root->release();
    p_fixture.addInstance(space, "instance", shown->getGUID());
    p_fixture.m_scene->getMutableStages(0)->pushBack(nullptr);
}

std::vector<std::string> recordNamesOf(IScene3D<float>* p_scene)
{
    std::vector<std::string> names;
    auto& records = const_cast<Array<UnfoldedElement3DMetadata<float>>&>(
        p_scene->getScene3DReserved()->getUnfoldedData().m_elements);
    for (size_t index = 0; index < records.getSize(); ++index) {
        names.push_back(records.getData()[index].m_element->getName().getData());
    }
    return names;
}

size_t nullChildrenOf(IElement* p_element)
{
    size_t count = 0;
    IListOfObjects* children = p_element->getNodes();
    if (children == nullptr) {
        return 0;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        count += *it == nullptr ? 1 : 0;
    }
    return count;
}

TEST(StoredCyclesTest, EveryEncodingRunsThreeFrames)
{
    EngineSetup setup;
    EngineFixture fixture;
    buildCycles(fixture);
    ASSERT_TRUE(fixture.frame(0.016));
    const std::vector<std::string> drawn = recordNamesOf(fixture.m_scene);
    EXPECT_EQ((std::vector<std::string>{"outer", "self", "inner", "back", "left", "rightChild", "leftChild", "right",
                                        "leftChild", "rightChild", "instance", "root", "part"}),
              drawn);

    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(fixture.m_scene, bytes, String(encoding), 0, String("/tmp/")));
        IScene3D<float>* loaded =
            dynamic_cast<IScene3D<float>*>(vek_loadFromData(bytes, String(encoding), String("/tmp/")));
        ASSERT_NE(nullptr, loaded) << setup.logText();
        // The null entries came back from the file.
        EXPECT_EQ(1u, nullChildrenOf(loaded->getMutableSpace(0)));
        EXPECT_EQ(1u, loaded->getStages()->getCount());
        fixture.m_engine->setCurrentScene(loaded);
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(fixture.frame(0.016)) << frame;
        }
        EXPECT_EQ(drawn, recordNamesOf(loaded));
        fixture.m_engine->setCurrentScene(fixture.m_scene);
        loaded->release();
    }
}

}  // namespace test_stored_cycles
