// Chains of templates, each showing shared instances of the next: linking
// an instance checks the content below it once per template, however often
// the chain shows it, and a search through the chain finds every element
// it shows (one entry for each instance that shows it) up to a budget of
// elements of unfolded aspects, past which it stops with one warning.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_project/elements/vek_element_search_budget.h"
#include "vek_project/instances/vek_test_instance_pass.h"

namespace test_instance_shared_chains {

using namespace vek;
using namespace vek_test;

const char* const kSearchStop = "Search stops here";

template <class K>
class InstanceSharedChainsTest : public testing::Test {
protected:
    // p_levels templates: the content "level<i>" of template i holds
    // p_fanOut shared instances of template i + 1, the last one's content
    // is "leaf". The instances are linked from the last template up, so
    // that each links onto content that shows the whole chain below it.
    void buildChain(int p_levels, int p_fanOut)
    {
        std::vector<Owned<typename K::Template>> made(static_cast<size_t>(p_levels) + 1);
        m_templates.swap(made);
        for (int level = p_levels; level >= 0; --level) {
            m_templates[level].reset(new typename K::Template());
            typename K::Content* content = new typename K::Content();
            content->setName(String(level == p_levels ? "leaf" : ("level" + std::to_string(level)).c_str()));
            for (int copy = 0; copy < (level == p_levels ? 0 : p_fanOut); ++copy) {
                addLinked(content, level + 1);
            }
            m_templates[level]->setContent(content);
            content->release();
        }
        m_scene.reset(new typename K::Content());
        m_scene->setName(String("scene"));
        addLinked(m_scene.get(), 0);
    }

    // A shared instance of template p_level under p_parent, showing its
    // content.
    void addLinked(typename K::Content* p_parent, int p_level)
    {
        typename K::Instance* instance = new typename K::Instance();
        instance->setMoldedAspect(0);
        instance->setReference(ObjectGUIDReference(nullptr, m_templates[p_level]->getGUID()));
        EXPECT_EQ(1, p_parent->pushBack(instance));
        instance->release();
        typename K::IContent* content = dynamic_cast<typename K::IContent*>(m_templates[p_level]->getContent(0));
        ASSERT_NE(nullptr, content);
        instance->setUnfoldedAspect(content);
        EXPECT_EQ(content, instance->getUnfoldedAspect());
    }

    // The entries a recursive search of the scene for p_pattern finds.
    size_t found(const char* p_pattern)
    {
        IListOfObjects* list = m_scene->findElementsByNameAndIndexRange(String(p_pattern), 0xFFFFFFFEu, 0xFFFFFFFEu, 1,
                                                                        nullptr);
        const size_t count = list != nullptr ? list->getCount() : 0;
        if (list != nullptr) {
            list->release();
        }
        return count;
    }

    static size_t searchStops()
    {
        size_t count = 0;
        for (const LoggedLine& line : loggedLines()) {
            count += line.m_message.find(kSearchStop) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    InstanceSetup m_setup;
    std::vector<Owned<typename K::Template>> m_templates;
    Owned<typename K::Content> m_scene;
};

typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceSharedChainsTest, InstanceKinds);

// Under the budget a search finds each shown element once per instance that
// shows it, as often on every search, and warns of nothing.
TYPED_TEST(InstanceSharedChainsTest, SearchesUnderTheBudgetFindEveryShownElement)
{
    this->buildChain(4, 3);
    LogCapture capture;
    for (int search = 0; search < 2; ++search) {
        EXPECT_EQ(81u, this->found("leaf"));
        EXPECT_EQ(27u, this->found("level3"));
        EXPECT_EQ(1u, this->found("level0"));
    }
    EXPECT_EQ(0u, this->searchStops());
}

// Twenty-four templates of two (sixteen million leaves): linking every
// instance and two searches end quickly; each search warns once and finds
// no more leaves than its budget of elements holds.
TYPED_TEST(InstanceSharedChainsTest, DeepChainsLinkAndSearchQuickly)
{
    const auto started = std::chrono::steady_clock::now();
    this->buildChain(24, 2);
    LogCapture capture;
    for (int search = 0; search < 2; ++search) {
        loggedLines().clear();
        const size_t leaves = this->found("leaf");
        EXPECT_GT(leaves, 0u);
        EXPECT_LE(leaves, size_t(VEK_MAX_SEARCHED_ASPECT_ELEMENTS));
        EXPECT_EQ(1u, this->searchStops());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace test_instance_shared_chains
