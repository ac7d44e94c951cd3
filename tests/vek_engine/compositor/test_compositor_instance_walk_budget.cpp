// Chains of shared templates on a canvas, each showing instances of the
// next: an updateTransforms pass walks at most its budget of template
// elements through instances (its look-ahead layouts included), warns once,
// and what it did walk is listed as a pass without the limit lists it; the
// re-linking walk walks each template root once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_engine/compositor/vek_test_compositor_setup.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"
#include "vek_engine/resources/vek_test_instance_walk_budget.h"

namespace test_compositor_instance_walk_budget {

using namespace vek;
using namespace vek_test;

namespace {

typedef CompositorFixture<float> Fixture;

// The elements of the templates' content (each root and its instances)
// still flagged laid out.
size_t flaggedTemplateElements(const std::vector<ITemplate2D<float>*>& p_templates)
{
    size_t flagged = 0;
    for (ITemplate2D<float>* item : p_templates) {
        IElement2D<float>* root = dynamic_cast<IElement2D<float>*>(item->getContent(0));
        flagged += root->isTransformUpdated() ? 1 : 0;
        IListOfObjects* children = root->getNodes();
        if (children == nullptr) {
            continue;
        }
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            flagged += dynamic_cast<IElement2D<float>*>(*it)->isTransformUpdated() ? 1 : 0;
        }
    }
    return flagged;
}

}  // namespace

// Under the budget the whole chain is listed without a warning; past it
// each pass warns once, lists no more than its budget and what the chain's
// first templates add, and every record it made is one a whole walk makes.
TEST(CompositorInstanceWalkBudgetTest, PassesStopAtTheirBudget)
{
    EngineSetup setup;
    Fixture fixture;
    const int levels = 6;
    buildTemplateChain2D(fixture, fixture.root(), levels, 3);
    std::vector<std::string> whole;
    {
        LogCapture capture;
        ASSERT_TRUE(fixture.update());
        whole = fixture.records();
        fixture.m_engine->endIteration();
        EXPECT_EQ(fullChainRecordCount(levels, 3), whole.size());
        EXPECT_EQ(0u, instanceWalkStopWarnings());
    }
    expectPassesStopAtTheirBudget({0u, 1u, 200u}, levels, 3, whole, [&] {
        EXPECT_TRUE(fixture.update());
        const std::vector<std::string> part = fixture.records();
        fixture.m_engine->endIteration();
        return part;
    });
}

// Twenty templates of two instances (a million leaves) under the default
// budget: beginIteration, which walks each template root once, links every
// template of the chain at once; the passes end quickly, each with one
// warning and a bounded list.
TEST(CompositorInstanceWalkBudgetTest, DeepChainsEndQuickly)
{
    EngineSetup setup;
    Fixture fixture;
    const int levels = 20;
    const std::vector<ITemplate2D<float>*> templates = buildTemplateChain2D(fixture, fixture.root(), levels, 2);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(1, fixture.m_engine->beginIteration());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_TRUE(chainEndIsLinked<IInstanceElement2D<float>>(templates));
    fixture.m_engine->endIteration();

    for (int frame = 0; frame < 3; ++frame) {
        LogCapture capture;
        ASSERT_TRUE(fixture.update());
        EXPECT_EQ(1u, instanceWalkStopWarnings());
        EXPECT_LE(fixture.records().size(),
                  size_t(1) + VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS + size_t(levels + 1) * 2);
        fixture.m_engine->endIteration();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

// An element whose next link names a deep chain's instance lays the chain
// out ahead from the link's second iteration: the look-ahead spends the
// pass's budget (one warning a pass), its reset clears what it laid out
// without walking the chain again, and no template element stays flagged
// laid out after the iteration.
TEST(CompositorInstanceWalkBudgetTest, LookAheadLayoutsShareThePassBudget)
{
    EngineSetup setup;
    Fixture fixture;
    fixture.m_engine->setViewport(Rect<double>(0, 0, 200, 100));
    IElement2D<float>* panel = fixture.addBox(fixture.root(), "panel", Rect<float>(0, 0, 200, 100));
    IElement2D<float>* leader =
        fixture.addBox(panel, "leader", Rect<float>(0, 0, 10, 10), VEK_POSITION_X_ANCHOR_NEXT_LEFT);
    const int levels = 20;
    const std::vector<ITemplate2D<float>*> templates = buildTemplateChain2D(fixture, panel, levels, 2);
    ObjectGUIDReference link;
    link.setGUID(panel->findByNameAndIndex(String("top"), 0, 0)->getGUID());
    leader->setHConstraintNext(link);
    const auto started = std::chrono::steady_clock::now();
    for (uint32_t limit : {VEK_MAX_INSTANCE_WALK_ELEMENTS_PER_PASS, 100u}) {
        SCOPED_TRACE(limit);
        InstanceWalkLimit walkLimit(limit);
        for (int frame = 0; frame < 2; ++frame) {
            LogCapture capture;
            ASSERT_TRUE(fixture.frame());
            EXPECT_EQ(1u, instanceWalkStopWarnings());
            EXPECT_EQ(0u, flaggedTemplateElements(templates));
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace test_compositor_instance_walk_budget
