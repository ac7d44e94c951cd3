// Chains of shared 2D templates, each showing instances of the next: the
// transform pass walks at most its budget of template elements through
// instances, warns once a pass, and what it did walk is listed as a pass
// without the limit lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/serialization/vek_object_files.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"
#include "vek_engine/resources/vek_test_instance_walk_budget.h"
#include "vek_test_fuzz_seeds.h"

namespace test_instance_walk_budget_2d {

using namespace vek;
using namespace vek_test;

namespace {

typedef Engine2DFixture<float> Fixture;

// Each record's element and parent.
typedef std::pair<const IElement2D<float>*, const IElement2D<float>*> Drawn2D;

std::vector<Drawn2D> drawnRecords(const UnfoldedScene2DData<float>& p_data)
{
    std::vector<Drawn2D> drawn;
    auto& records = const_cast<Array<UnfoldedElement2DMetadata<float>>&>(p_data.m_elements);
    for (size_t index = 0; index < records.getSize(); ++index) {
        drawn.emplace_back(records.getData()[index].m_element, records.getData()[index].m_parent);
    }
    return drawn;
}

}  // namespace

// Under the budget every instance's template is walked: the records of the
// whole chain, no warning, frame after frame.
TEST(InstanceWalkBudget2DTest, ChainsUnderTheBudgetAreWalkedWhole)
{
    EngineSetup setup;
    const struct {
        int m_levels;
        int m_fanOut;
    } chains[] = {{1, 1}, {4, 3}, {6, 4}};
    for (const auto& chain : chains) {
        SCOPED_TRACE(std::to_string(chain.m_levels) + " levels of " + std::to_string(chain.m_fanOut));
        Fixture fixture;
        buildTemplateChain2D(fixture, fixture.space(), chain.m_levels, chain.m_fanOut);
        LogCapture capture;
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(fixture.frame());
            EXPECT_EQ(fullChainRecordCount(chain.m_levels, chain.m_fanOut), fixture.data().m_elements.getSize());
        }
        EXPECT_EQ(0u, instanceWalkStopWarnings());
    }
}

// Past the budget the pass walks no further instance's template: each pass
// warns once, lists no more than its budget and what the chain's first
// templates add, and every record it made is the one a whole walk makes.
TEST(InstanceWalkBudget2DTest, PassesStopAtTheirBudget)
{
    EngineSetup setup;
    Fixture fixture;
    const int levels = 6;
    buildTemplateChain2D(fixture, fixture.space(), levels, 3);
    ASSERT_TRUE(fixture.frame());
    const std::vector<Drawn2D> whole = drawnRecords(fixture.data());
    ASSERT_EQ(fullChainRecordCount(levels, 3), whole.size());

    expectPassesStopAtTheirBudget({0u, 1u, 200u, 1000u}, levels, 3, whole, [&] {
        EXPECT_TRUE(fixture.frame());
        return drawnRecords(fixture.data());
    });
    // The limit gone, the whole chain is listed again.
    LogCapture capture;
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ(whole.size(), fixture.data().m_elements.getSize());
    EXPECT_EQ(0u, instanceWalkStopWarnings());
}

// Twenty templates of two instances (a million leaves) under the default
// budget: three frames end quickly, each with one warning and a bounded
// list, and the re-linking walk, which walks each template root once,
// links every template of the chain.
TEST(InstanceWalkBudget2DTest, DeepChainsEndQuickly)
{
    EngineSetup setup;
    Fixture fixture;
    const int levels = 20;
    std::vector<ITemplate2D<float>*> templates = buildTemplateChain2D(fixture, fixture.space(), levels, 2);
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 3; ++frame) {
        LogCapture capture;
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(1u, instanceWalkStopWarnings());
        EXPECT_LE(fixture.data().m_elements.getSize(),
                  size_t(1) + VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS + size_t(levels + 1) * 2);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    // The last template's instances were linked, though no pass reached
    // them.
    EXPECT_TRUE(chainEndIsLinked<IInstanceElement2D<float>>(templates));
}

// A scene that brings its chain of templates in its embedded resources
// pack, stored and read back, with that pack in the handler: each pass ends
// at its budget with one warning. With VEK_FUZZ_CORPUS set the stored scene
// is the engine fuzz target's seed "chain2d_float_raw" (the target puts the
// scene's pack into its handler and limits its passes to 4,096 elements).
TEST(InstanceWalkBudget2DTest, StoredChainsStopAtTheBudget)
{
    EngineSetup setup;
    const int levels = 13;
    std::string stored;
    {
        Fixture fixture;
        IResourcesCategory* own = vek_createObject<IResourcesCategory>();
        own->setName(String("Templates"));
        ASSERT_EQ(1, fixture.m_scene->getMutableEmbeddedResourcesPack(0)->insertCategory(own));
        own->release();
        buildTemplateChain2D(fixture, fixture.space(), levels, 2, own);
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(fixture.m_scene, bytes, String("raw"), 0, String("/tmp/")));
        stored.assign(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    }
    writeFuzzSeed("fuzz_engine_scene_frames", "chain2d_float_raw", 0, stored);

    Fixture fixture;
    Array<unsigned char> bytes;
    bytes.resize(stored.size());
    std::copy(stored.begin(), stored.end(), bytes.getData());
    IScene2D<float>* loaded = dynamic_cast<IScene2D<float>*>(vek_loadFromData(bytes, String("raw"), String("/tmp/")));
    ASSERT_NE(nullptr, loaded) << setup.logText();
    ASSERT_NE(nullptr, loaded->getEmbeddedResourcesPack());
    fixture.m_handler->getMutableResourcesPacks(0)->pushBack(loaded->getEmbeddedResourcesPack());
    fixture.m_engine->setCurrentScene(loaded);
    InstanceWalkLimit walkLimit(4096);
    for (int frame = 0; frame < 3; ++frame) {
        LogCapture capture;
        ASSERT_TRUE(fixture.frame());
        EXPECT_EQ(1u, instanceWalkStopWarnings());
        EXPECT_GT(loaded->getScene2DReserved()->getUnfoldedData().m_elements.getSize(), 4096u);
        EXPECT_LE(loaded->getScene2DReserved()->getUnfoldedData().m_elements.getSize(),
                  size_t(1) + 4096 + size_t(levels + 1) * 2);
    }
    fixture.m_engine->setCurrentScene(fixture.m_scene);
    loaded->release();
}

}  // namespace test_instance_walk_budget_2d
