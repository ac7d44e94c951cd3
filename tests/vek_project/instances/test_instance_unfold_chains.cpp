// Stored chains of templates, each molding instances of the next, unfolded
// by walks that hold no pass (as the 3D geometry engine walks a scene): one
// budget covers a top-level unfolding and every unfolding inside its copy,
// however deep, and what passes it is refused with one warning, as in a
// pass. A chain under the budget unfolds as it does in a pass, and
// unfolding its changed leaves again and again does not use the budget up.
#include <gtest/gtest.h>

#include <string>

#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_instance_unfold_chains {

using namespace vek;
using namespace vek_test;

const char* const kTreeStop = "Unfolding stops here: one unfolding with those below it unfolds at most 16384";
const char* const kAnyStop = "Unfolding stops here";

// The names of p_node's tree, unfolded aspects included: "name[aspect](children)".
template <class K>
std::string shapeOf(IObject* p_node)
{
    IElement* element = dynamic_cast<IElement*>(p_node);
    if (element == nullptr) {
        return "-";
    }
    std::string shape = element->getName().getData();
    typename K::IInstance* instance = dynamic_cast<typename K::IInstance*>(p_node);
    if (instance != nullptr) {
        shape += "[" + shapeOf<K>(instance->getUnfoldedAspect()) + "]";
    }
    IListOfObjects* children = element->getNodes();
    if (children != nullptr && children->getCount() > 0) {
        shape += "(";
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            shape += shapeOf<K>(*it) + ",";
        }
        shape += ")";
    }
    return shape;
}

template <class K>
class InstanceUnfoldChainsFixture : public testing::Test {
protected:
    // Stores a category of the templates "level0" to "level<p_levels>" and
    // reads it back: "level0"'s content has p_leafChildren children, that of
    // each level above p_fanOut molded instances of the level below. None of
    // the loaded templates is marked changed.
    void loadChain(int p_levels, int p_fanOut, int p_leafChildren)
    {
        Owned<IResourcesCategory> made(newTemplatesCategory());
        GUID_t below{};
        for (int level = 0; level <= p_levels; ++level) {
            const String name(("level" + std::to_string(level)).c_str());
            typename K::Template* levelTemplate = new typename K::Template();
            levelTemplate->setName(name);
            typename K::Content* content = new typename K::Content();
            content->setName(name);
            for (int index = 0; index < (level == 0 ? p_leafChildren : p_fanOut); ++index) {
                IElement* child = nullptr;
                if (level == 0) {
                    child = new typename K::Content();
                } else {
                    typename K::Instance* instance = new typename K::Instance();
                    instance->setReference(ObjectGUIDReference(nullptr, below));
                    child = instance;
                }
                EXPECT_EQ(1, content->pushBack(child));
                child->release();
            }
            levelTemplate->setContent(content);
            content->release();
            EXPECT_EQ(1, made->pushBackResource(levelTemplate));
            below = levelTemplate->getGUID();
            levelTemplate->release();
        }
        m_stored = savedText(made.get(), "raw");
        m_templates.reset(loadedAs<IResourcesCategory>(m_stored, "raw"));
        ASSERT_NE(nullptr, m_templates.get());
        for (int level = 0; level <= p_levels; ++level) {
            ASSERT_NE(nullptr, levelTemplate(level));
            levelTemplate(level)->setChanged(0);
        }
    }

    typename K::ITemplate* levelTemplate(int p_level)
    {
        return dynamic_cast<typename K::ITemplate*>(
            m_templates->findResourceByName(0, String(("level" + std::to_string(p_level)).c_str())));
    }

    // A new molded instance of "level<p_level>" under p_scene.
    typename K::Instance* showIn(typename K::Content* p_scene, int p_level)
    {
        typename K::Instance* instance = new typename K::Instance();
        instance->setReference(ObjectGUIDReference(nullptr, levelTemplate(p_level)->getGUID()));
        EXPECT_EQ(1, p_scene->pushBack(instance));
        instance->release();
        return instance;
    }

    InstanceSetup m_setup;
    std::string m_stored;
    Owned<IResourcesCategory> m_templates;
};

// The deep chains copy a budget of elements in each walk: one 2D and one 3D
// kind.
template <class K>
class InstanceUnfoldChainsTest : public InstanceUnfoldChainsFixture<K> {};
typedef testing::Types<Instance2DKind<float>, Instance3DKind<float>> DeepChainKinds;
TYPED_TEST_SUITE(InstanceUnfoldChainsTest, DeepChainKinds);

template <class K>
class InstanceShortChainsTest : public InstanceUnfoldChainsFixture<K> {};
typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceShortChainsTest, InstanceKinds);

// Nine templates, each molding four instances of the next, unfold to
// 87,381 instances when every unfolding has a budget of its own. Walked
// without a pass, the chain under one instance stops at one budget; later
// walks add nothing. Unfolded again after its template changed, under a
// pass that stops after the top, the rest of the chain shares one budget
// that its outermost instance opens.
TYPED_TEST(InstanceUnfoldChainsTest, ALoadedDeepChainUnfoldsAtMostOneBudget)
{
    this->loadChain(8, 4, 0);
    // An unfolding copies a content element and its 4 instances (one
    // element for the leaf): a budget is used up to less than 5.
    constexpr size_t kBudget = VEK_MAX_UNFOLDED_ELEMENTS_PER_TREE;
    Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
    typename TypeParam::Instance* outer = this->showIn(scene.get(), 8);
    for (int walk = 0; walk < 2; ++walk) {
        runInstanceWalk<TypeParam>(scene.get(), this->m_templates.get(), 200000);
        const size_t unfolded = unfoldedElements<TypeParam>(scene.get(), false);
        EXPECT_LE(unfolded, kBudget);
        EXPECT_GT(unfolded, kBudget - 5);
        EXPECT_EQ(1u, countOf(this->m_setup.logText(), kTreeStop));
    }
    ASSERT_NE(nullptr, outer->getUnfoldedAspect());
    EXPECT_EQ(4u, outer->getUnfoldedAspect()->getNodes()->getCount());
    // The pass copies the top and the first instance of each level down to
    // the leaves.
    this->levelTemplate(8)->setChanged(1);
    runInstancePass<TypeParam>(scene.get(), this->m_templates.get(), 1000, 40);
    this->levelTemplate(8)->setChanged(0);
    EXPECT_EQ(40u, unfoldedElements<TypeParam>(scene.get(), false));
    runInstanceWalk<TypeParam>(scene.get(), this->m_templates.get(), 200000);
    const size_t unfolded = unfoldedElements<TypeParam>(scene.get(), false) - 40;
    EXPECT_LE(unfolded, kBudget);
    EXPECT_GT(unfolded, kBudget - 5);
    EXPECT_EQ(2u, countOf(this->m_setup.logText(), kTreeStop));
}

// Five levels, fan-out 3, leaves of 16 elements: walked without a pass the
// chain unfolds as a pass unfolds it.
TYPED_TEST(InstanceShortChainsTest, AChainUnderTheBudgetUnfoldsAsInAPass)
{
    this->loadChain(4, 3, 15);
    Owned<typename TypeParam::Content> passed(new typename TypeParam::Content());
    Owned<typename TypeParam::Content> walked(new typename TypeParam::Content());
    this->showIn(passed.get(), 4);
    this->showIn(walked.get(), 4);
    EXPECT_EQ(121, runInstancePass<TypeParam>(passed.get(), this->m_templates.get()));
    EXPECT_EQ(121, runInstanceWalk<TypeParam>(walked.get(), this->m_templates.get()));
    EXPECT_EQ(shapeOf<TypeParam>(passed.get()), shapeOf<TypeParam>(walked.get()));
    // 40 copies of 4 elements, 81 of 16.
    EXPECT_EQ(1456u, unfoldedElements<TypeParam>(walked.get(), false));
    EXPECT_EQ(std::string::npos, this->m_setup.logText().find(kAnyStop));
}

// That chain unfolded again in 14 walks from its leaves (a copy replaced
// gives back what it took) or from the level above them (the leaves'
// instances, gone with the copies that held them, give back what theirs
// took) copies more than a budget in all, and keeps unfolding. Both
// dimensions share the accounting: the 3D kind, as the engine walks it.
class InstanceUnfoldAgainTest : public InstanceUnfoldChainsFixture<Instance3DKind<float>> {};

TEST_F(InstanceUnfoldAgainTest, CopiesUnfoldedAgainGiveTheirElementsBack)
{
    typedef Instance3DKind<float> K;
    this->loadChain(4, 3, 15);
    for (int changed = 0; changed < 2; ++changed) {
        SCOPED_TRACE(changed);
        Owned<K::Content> walked(new K::Content());
        K::Instance* outer = this->showIn(walked.get(), 4);
        runInstanceWalk<K>(walked.get(), this->m_templates.get());
        const std::string shape = shapeOf<K>(walked.get());
        this->levelTemplate(changed)->setChanged(1);
        for (int walk = 0; walk < 14; ++walk) {
            SCOPED_TRACE(walk);
            IElement* copy = outer->getUnfoldedAspect();
            for (int level = 4; level > changed && copy != nullptr; --level) {
                copy = dynamic_cast<K::IInstance*>(copy->getNodes()->front())->getUnfoldedAspect();
            }
            ASSERT_NE(nullptr, copy);
            copy->addRef();
            runInstanceWalk<K>(walked.get(), this->m_templates.get());
            EXPECT_EQ(0u, copy->getReferenceCount()) << "not unfolded again";
            copy->release();
        }
        this->levelTemplate(changed)->setChanged(0);
        EXPECT_EQ(1456u, unfoldedElements<K>(walked.get(), false));
        EXPECT_EQ(shape, shapeOf<K>(walked.get()));
    }
    EXPECT_EQ(std::string::npos, this->m_setup.logText().find(kAnyStop));
}

}  // namespace test_instance_unfold_chains
