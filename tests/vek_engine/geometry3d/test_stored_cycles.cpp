// Scenes from files that hold shortcut cycles (an element naming itself,
// one naming an ancestor, two elements naming each other through their
// draw orders) and null entries (in the space's children, a template's
// children and the stage list), in each encoding and both number types:
// three frames run and end, and draw what the scene drew before it was
// stored. With VEK_FUZZ_CORPUS naming the fuzz corpus folder (fuzz/corpus)
// the stored scenes are also written as the seeds of the engine's fuzz
// target (first byte: the encoding's index):
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/dev/tests/vek_engine/vek_engine_tests --gtest_filter='StoredCycles*'
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"
#include "vek_test_fuzz_seeds.h"

namespace test_stored_cycles {

using namespace vek;
using namespace vek_test;

// The GUID the fuzz target's template has.
const char* const kSeedTemplateGUID = "5eed3d00-0000-4000-8000-0000000000e1";

template <typename T>
IElement3D<T>* addChildOf(IElement* p_parent, const char* p_name)
{
    return addChild3D<IElement3D<T>>(p_parent, p_name);
}

// The engine with a handler whose "Templates" category holds a template of
// "root" (children "part" and a null entry) under the seed GUID, and an
// empty scene of number type T.
template <typename T>
struct StoredSceneEngine {
    StoredSceneEngine()
        : m_handler(vek_createObject<IResourcesHandler>()),
          m_engine(vek_createObject<IGeometryEngine3D>()),
          m_scene(vek_createObject<IScene3D<T>>())
    {
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* templates = vek_createObject<IResourcesCategory>();
        templates->setName(String("Templates"));
        IElement3D<T>* root = newElement3D<IElement3D<T>>("root");
        addChildOf<T>(root, "part");
        root->pushBack(nullptr);
        ITemplate3D<T>* shown = vek_createObject<ITemplate3D<T>>();
        GUID_t guid{};
        EXPECT_EQ(1, vek_parseGUID(guid, kSeedTemplateGUID));
        HashMap<GUID_t, GUID_t> renamed;
        renamed.insert(shown->getGUID(), guid);
        shown->replaceGUIDsWhereAvailable(0, renamed);
        shown->setContent(root);
        root->release();
        EXPECT_EQ(1, templates->pushBackResource(shown));
        shown->release();
        EXPECT_EQ(1, pack->insertCategory(templates));
        templates->release();
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    ~StoredSceneEngine()
    {
        m_engine->release();
        m_scene->release();
        m_handler->release();
    }
    StoredSceneEngine(const StoredSceneEngine&) = delete;
    StoredSceneEngine& operator=(const StoredSceneEngine&) = delete;

    bool frame()
    {
        if (!m_engine->beginIteration()) {
            return false;
        }
        const bool updated = m_engine->updateTransforms(0.016) == 1;
        m_engine->endIteration();
        return updated;
    }

    IResourcesHandler* m_handler;
    IGeometryEngine3D* m_engine;
    IScene3D<T>* m_scene;
};

// A space of "outer" (arrival "up") with "self" naming itself and "inner"
// whose child "back" names "outer"; "left" and "right" naming each other;
// a looping hull; an instance of the seed template; null entries among the
// space's children and the stages, and a grid stage with its aspect.
template <typename T>
void buildCycles(IScene3D<T>* p_scene)
{
    IElement3D<T>* space = p_scene->getMutableSpace(0);
    space->setShortcutArrivalKeyword(String("top"));
    IElement3D<T>* outer = addChildOf<T>(space, "outer");
    outer->setShortcutArrivalKeyword(String("up"));
    addChildOf<T>(outer, "self")->setShortcutDeparture(String("up"), String("self"), 0);
    IElement3D<T>* inner = addChildOf<T>(outer, "inner");
    addChildOf<T>(inner, "back")->setShortcutDeparture(String("top"), String("outer"), 0);
    space->pushBack(nullptr);
    IElement3D<T>* left = addChildOf<T>(space, "left");
    left->setShortcutDeparture(String("top"), String("right"), 0);
    addChildOf<T>(left, "leftChild");
    IElement3D<T>* right = addChildOf<T>(space, "right");
    right->setShortcutDeparture(String("top"), String("left"), 0);
    addChildOf<T>(right, "rightChild");
    IPolygonHullElement3D<T>* hull = addChild3D<IPolygonHullElement3D<T>>(space, "hull");
    PolygonHull3D<T>* shape = hull->getMutablePolygonHull3D(0, 1);
    shape->points.pushBack(Vector3<T>(T(-1.5), T(-0.5), T(0)));
    shape->points.pushBack(Vector3<T>(T(0.5), T(0.5), T(0)));
    hull->setHLoop(1);

    IInstanceElement3D<T>* instance = addChild3D<IInstanceElement3D<T>>(space, "instance");
    instance->setMoldedAspect(0);
    ObjectGUIDReference reference;
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, kSeedTemplateGUID));
    reference.setGUID(guid);
    instance->setReference(reference);

    IGridSceneStage3D<T>* stage = vek_createObject<IGridSceneStage3D<T>>();
    stage->getMutableGraphicsAspect(0)->setName(String("stage"));
    p_scene->getMutableStages(0)->pushBack(nullptr);
    p_scene->getMutableStages(0)->pushBack(stage);
    stage->release();
}

template <typename T>
std::vector<std::string> recordNamesOf(IScene3D<T>* p_scene)
{
    std::vector<std::string> names;
    auto& records = const_cast<Array<UnfoldedElement3DMetadata<T>>&>(
        p_scene->getScene3DReserved()->getUnfoldedData().m_elements);
    for (size_t index = 0; index < records.getSize(); ++index) {
        names.push_back(std::to_string(records.getData()[index].m_kind) + ":" +
                        records.getData()[index].m_element->getName().getData());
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

// The folder of the engine fuzz target's seeds, or empty.
std::string seedFolder()
{
    return vek_test::fuzzCorpusFolder("fuzz_engine_scene_frames");
}

template <typename T>
class StoredCyclesTest : public testing::Test {
protected:
    EngineSetup m_setup;
};

typedef testing::Types<float, double> StoredNumberTypes;
TYPED_TEST_SUITE(StoredCyclesTest, StoredNumberTypes);

TYPED_TEST(StoredCyclesTest, EveryEncodingRunsThreeFrames)
{
    typedef TypeParam T;
    StoredSceneEngine<T> fixture;
    buildCycles(fixture.m_scene);
    ASSERT_TRUE(fixture.frame());
    const std::vector<std::string> drawn = recordNamesOf(fixture.m_scene);
    // Only float scenes draw their grid stages' aspects.
    std::vector<std::string> expected = {"0:outer", "0:self",      "0:inner",     "0:back",  "0:left",
                                         "0:rightChild", "0:leftChild", "0:right", "0:leftChild",
                                         "0:rightChild", "1:hull",      "0:hull",  "0:instance",
                                         "0:root",       "0:part"};
    if (sizeof(T) == sizeof(float)) {
        expected.insert(expected.begin(), "0:stage");
    }
    EXPECT_EQ(expected, drawn);

    const std::string folder = seedFolder();
    const char* const encodings[] = {"raw", "vbf", "xml", "json"};
    for (int encoding = 0; encoding < 4; ++encoding) {
        SCOPED_TRACE(encodings[encoding]);
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(fixture.m_scene, bytes, String(encodings[encoding]), 0, String("/tmp/")));
        if (!folder.empty()) {
            std::ofstream seed(folder + "/cycles_" + (sizeof(T) == sizeof(float) ? "float_" : "double_") +
                                   encodings[encoding],
                               std::ios::binary);
            seed.put(static_cast<char>(encoding));
            seed.write(reinterpret_cast<const char*>(bytes.getData()), static_cast<std::streamsize>(bytes.getSize()));
        }
        IScene3D<T>* loaded =
            dynamic_cast<IScene3D<T>*>(vek_loadFromData(bytes, String(encodings[encoding]), String("/tmp/")));
        ASSERT_NE(nullptr, loaded) << this->m_setup.logText();
        // The null entries came back from the file.
        EXPECT_EQ(1u, nullChildrenOf(loaded->getMutableSpace(0)));
        EXPECT_EQ(2u, loaded->getStages()->getCount());
        fixture.m_engine->setCurrentScene(loaded);
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(fixture.frame()) << frame;
        }
        EXPECT_EQ(drawn, recordNamesOf(loaded));
        fixture.m_engine->setCurrentScene(fixture.m_scene);
        loaded->release();
    }
}

}  // namespace test_stored_cycles
