// Chains of shared templates, each showing instances of the next: the
// re-linking walk of beginIteration walks each template once, the
// transform pass walks at most its budget of template elements through
// instances, warns once a pass, and what it did walk is drawn as a pass
// without the limit draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"
#include "vek_engine/resources/vek_test_engine_setup.h"
#include "vek_engine/resources/vek_test_instance_walk_budget.h"
#include "vek_test_fuzz_seeds.h"

namespace test_instance_walk_budget {

using namespace vek;
using namespace vek_test;

namespace {

// p_levels templates: the content of template i is "level<i>" holding
// p_fanOut shared instances of template i + 1, each one step further
// along x; the last one's content is "leaf". The space shows template 0
// through the shared instance "top"; returns the templates, first to last.
// The templates go into p_category, by default the fixture's.
std::vector<ITemplate3D<float>*> buildChain(EngineFixture& p_fixture, int p_levels, int p_fanOut,
                                            IResourcesCategory* p_category = nullptr)
{
    std::vector<ITemplate3D<float>*> templates(static_cast<size_t>(p_levels) + 1);
    IElement3D<float>* leaf = newElement3D("leaf");
    leaf->setParentTransform(1);
    templates[p_levels] = p_fixture.addTemplate(leaf, p_category);
    leaf->release();
    for (int level = p_levels - 1; level >= 0; --level) {
        IElement3D<float>* root = newElement3D(("level" + std::to_string(level)).c_str());
        root->setParentTransform(1);
        for (int copy = 0; copy < p_fanOut; ++copy) {
            IInstanceElement3D<float>* instance =
                p_fixture.addInstance(root, ("copy" + std::to_string(copy)).c_str(), templates[level + 1]->getGUID());
            instance->setMoldedAspect(0);
            instance->setParentTransform(1);
            Transform3D<float> transform;
            transform.position = Vector3<float>(float(copy + 1), float(level), 0);
            instance->setTransform(transform);
        }
        templates[level] = p_fixture.addTemplate(root, p_category);
        root->release();
    }
    p_fixture.addInstance(p_fixture.space(), "top", templates[0]->getGUID())->setMoldedAspect(0);
    return templates;
}

struct Drawn {
    const IElement3D<float>* m_element;
    const IElement3D<float>* m_parent;
    const IInstanceElement3D<float>* m_instance;
    Matrix4x4<float> m_matrix;

    bool operator==(const Drawn& p_other) const
    {
        return m_element == p_other.m_element && m_parent == p_other.m_parent && m_instance == p_other.m_instance &&
               m_matrix == p_other.m_matrix;
    }
};

std::vector<Drawn> drawnRecords(const UnfoldedScene3DData<float>& p_data)
{
    std::vector<Drawn> drawn;
    auto& records = const_cast<Array<UnfoldedElement3DMetadata<float>>&>(p_data.m_elements);
    for (size_t index = 0; index < records.getSize(); ++index) {
        const UnfoldedElement3DMetadata<float>& record = records.getData()[index];
        drawn.push_back({record.m_element, record.m_parent, record.m_instance, record.m_matrix});
    }
    return drawn;
}

}  // namespace

// Under the budget every instance is walked: the records of the whole
// chain, a pose per instance walk, no warning, frame after frame.
TEST(InstanceWalkBudgetTest, ChainsUnderTheBudgetAreWalkedWhole)
{
    EngineSetup setup;
    const struct {
        int m_levels;
        int m_fanOut;
    } chains[] = {{1, 1}, {4, 3}, {6, 4}};
    for (const auto& chain : chains) {
        SCOPED_TRACE(std::to_string(chain.m_levels) + " levels of " + std::to_string(chain.m_fanOut));
        EngineFixture fixture;
        buildChain(fixture, chain.m_levels, chain.m_fanOut);
        LogCapture capture;
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(fixture.frame());
            EXPECT_EQ(fullChainRecordCount(chain.m_levels, chain.m_fanOut), fixture.data().m_elements.getSize());
            size_t walks = 0;
            for (size_t visits = 1, level = 0; level <= size_t(chain.m_levels); ++level, visits *= chain.m_fanOut) {
                walks += visits;
            }
            EXPECT_EQ(walks, fixture.data().m_instancePoses.getSize());
        }
        EXPECT_EQ(0u, instanceWalkStopWarnings());
    }
}

// Past the budget the pass walks no further instance's template: each pass
// warns once, draws no more than its budget and what the chain's first
// templates add, and every record it made is the one a whole walk makes.
TEST(InstanceWalkBudgetTest, PassesStopAtTheirBudget)
{
    EngineSetup setup;
    EngineFixture fixture;
    const int levels = 6;
    buildChain(fixture, levels, 3);
    ASSERT_TRUE(fixture.frame());
    const std::vector<Drawn> whole = drawnRecords(fixture.data());
    ASSERT_EQ(fullChainRecordCount(levels, 3), whole.size());

    expectPassesStopAtTheirBudget({0u, 1u, 200u, 1000u}, levels, 3, whole, [&] {
        EXPECT_TRUE(fixture.frame());
        return drawnRecords(fixture.data());
    });
    // The limit gone, the whole chain is drawn again.
    LogCapture capture;
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(whole.size(), fixture.data().m_elements.getSize());
    EXPECT_EQ(0u, instanceWalkStopWarnings());
}

// Twenty templates of two instances (a million leaves): with the default
// budget, three frames end quickly, each with one warning, and the
// re-linking walk links every template of the chain.
TEST(InstanceWalkBudgetTest, DeepChainsEndQuickly)
{
    EngineSetup setup;
    EngineFixture fixture;
    const int levels = 20;
    std::vector<ITemplate3D<float>*> templates = buildChain(fixture, levels, 2);
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 3; ++frame) {
        LogCapture capture;
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(1u, instanceWalkStopWarnings());
        EXPECT_LE(fixture.data().m_elements.getSize(),
                  size_t(1) + VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS + size_t(levels) * 2);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    // The last template's instances were linked, though no pass reached
    // them.
    IElement* last = templates[levels - 1]->getContent(0);
    IInstanceElement3D<float>* deepest =
        dynamic_cast<IInstanceElement3D<float>*>(last->findByNameAndIndex(String("copy1"), 0, 0));
    ASSERT_NE(nullptr, deepest);
    EXPECT_EQ(templates[levels]->getContent(0), deepest->getUnfoldedAspect());
}

// A scene that brings its chain of templates in its embedded resources
// pack, stored and read back, with that pack in the handler: each pass ends
// at its budget with one warning. With VEK_FUZZ_CORPUS set the stored scene
// is the engine fuzz target's seed "chain_float_raw" (the target puts the
// scene's pack into its handler and limits its passes to 4,096 elements).
TEST(InstanceWalkBudgetTest, StoredChainsStopAtTheBudget)
{
    EngineSetup setup;
    const int levels = 14;
    std::string stored;
    {
        EngineFixture fixture;
        IResourcesCategory* own = vek_createObject<IResourcesCategory>();
        own->setName(String("Templates"));
        ASSERT_EQ(1, fixture.m_scene->getMutableEmbeddedResourcesPack(0)->insertCategory(own));
        own->release();
        buildChain(fixture, levels, 2, own);
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(fixture.m_scene, bytes, String("raw"), 0, String("/tmp/")));
        stored.assign(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    }
    writeFuzzSeed("fuzz_engine_scene_frames", "chain_float_raw", 0, stored);

    EngineFixture fixture;
    Array<unsigned char> bytes;
    bytes.resize(stored.size());
    std::copy(stored.begin(), stored.end(), bytes.getData());
    IScene3D<float>* loaded = dynamic_cast<IScene3D<float>*>(vek_loadFromData(bytes, String("raw"), String("/tmp/")));
    ASSERT_NE(nullptr, loaded) << setup.logText();
    ASSERT_NE(nullptr, loaded->getEmbeddedResourcesPack());
    fixture.m_handler->getMutableResourcesPacks(0)->pushBack(loaded->getEmbeddedResourcesPack());
    fixture.m_engine->setCurrentScene(loaded);
    InstanceWalkLimit walkLimit(4096);
    for (int frame = 0; frame < 3; ++frame) {
        LogCapture capture;
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(1u, instanceWalkStopWarnings());
        EXPECT_GT(loaded->getScene3DReserved()->getUnfoldedData().m_elements.getSize(), 4096u);
        EXPECT_LE(loaded->getScene3DReserved()->getUnfoldedData().m_elements.getSize(),
                  size_t(1) + 4096 + size_t(levels + 1) * 2);
    }
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    loaded->release();
}

}  // namespace test_instance_walk_budget
