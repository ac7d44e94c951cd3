// Stored chains of templates, each molding instances of the next, unfolded
// by walks that hold no pass (as the 3D geometry engine walks a scene): one
// budget covers a top-level unfolding and every unfolding inside its copy,
// however deep, and what passes it is refused with one warning, as in a
// pass. A chain under the budget unfolds as it does in a pass, and
// unfolding its changed parts again and again does not use the budget up.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_fuzz_seeds.h"

namespace test_instance_unfold_chains {

using namespace vek;
using namespace vek_test;

const char* const kAnyStop = "Unfolding stops here";

std::string treeStop(uint32_t p_limit)
{
    return "Unfolding stops here: one unfolding with those below it unfolds at most " + std::to_string(p_limit) +
           " elements";
}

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
    // Stores a category of the templates "level<p_levels>" down to "level0"
    // and reads it back: "level0"'s content has p_leafChildren children,
    // that of each level above p_fanOut molded instances of the level
    // below. None of the loaded templates is marked changed.
    void loadChain(int p_levels, int p_fanOut, int p_leafChildren)
    {
        std::vector<Owned<typename K::Template>> levels(p_levels + 1);
        for (int level = 0; level <= p_levels; ++level) {
            const String name(("level" + std::to_string(level)).c_str());
            levels[level].reset(new typename K::Template());
            levels[level]->setName(name);
            typename K::Content* content = new typename K::Content();
            content->setName(name);
            for (int index = 0; index < (level == 0 ? p_leafChildren : p_fanOut); ++index) {
                IElement* child = nullptr;
                if (level == 0) {
                    child = new typename K::Content();
                } else {
                    typename K::Instance* instance = new typename K::Instance();
                    instance->setReference(ObjectGUIDReference(nullptr, levels[level - 1]->getGUID()));
                    child = instance;
                }
                EXPECT_EQ(1, content->pushBack(child));
                child->release();
            }
            levels[level]->setContent(content);
            content->release();
        }
        Owned<IResourcesCategory> made(newTemplatesCategory());
        for (int level = p_levels; level >= 0; --level) {
            EXPECT_EQ(1, made->pushBackResource(levels[level].get()));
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

template <class K>
class InstanceUnfoldChainsTest : public InstanceUnfoldChainsFixture<K> {};
typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceUnfoldChainsTest, InstanceKinds);

// Nine templates (19 KB stored), each molding four instances of the next,
// unfold to 87,381 instances when every unfolding has a budget of its own.
// Walked without a pass, the chain under one instance stops at one budget
// (16,384 elements for the 3D float kind, as the engine walks it; a
// smaller one for the others); later walks add nothing. Unfolded again
// after its template changed, under a pass that stops after the top, the
// rest of the chain shares one budget that its outermost instance opens.
TYPED_TEST(InstanceUnfoldChainsTest, ALoadedDeepChainUnfoldsAtMostOneBudget)
{
    this->loadChain(8, 4, 0);
    const bool real = std::is_same<TypeParam, Instance3DKind<float>>::value;
    const uint32_t limit = real ? VEK_MAX_UNFOLDED_ELEMENTS_PER_TREE : 300u;
    UnfoldTreeLimit scope(limit);
    // An unfolding copies a content element and its 4 instances (one
    // element for the leaf): a budget is used up to less than 5.
    Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
    typename TypeParam::Instance* outer = this->showIn(scene.get(), 8);
    for (int walk = 0; walk < 2; ++walk) {
        runInstanceWalk<TypeParam>(scene.get(), this->m_templates.get(), 200000);
        const size_t unfolded = unfoldedElements<TypeParam>(scene.get(), false);
        EXPECT_LE(unfolded, limit);
        EXPECT_GT(unfolded, limit - 5);
        EXPECT_EQ(1u, countOf(this->m_setup.logText(), treeStop(limit)));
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
    EXPECT_LE(unfolded, limit);
    EXPECT_GT(unfolded, limit - 5);
    EXPECT_EQ(2u, countOf(this->m_setup.logText(), treeStop(limit)));
}

// Five levels, fan-out 3, leaves of 16 elements: walked without a pass the
// chain unfolds as a pass unfolds it.
TYPED_TEST(InstanceUnfoldChainsTest, AChainUnderTheBudgetUnfoldsAsInAPass)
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

// A chain of 268 elements under a budget of 300, unfolded again in 4 walks
// from its leaves (a copy replaced gives back what it took) or from the
// level above them (the leaves' instances, gone with the copies that held
// them, give back what theirs took): more than the budget in all, and it
// keeps unfolding.
TYPED_TEST(InstanceUnfoldChainsTest, CopiesUnfoldedAgainGiveTheirElementsBack)
{
    this->loadChain(3, 3, 7);
    if (std::is_same<TypeParam, Instance3DKind<float>>::value) {
        // The instance fuzz target's seed of a chain past its budget of 64:
        // raw (0), molded (4), walked without a pass (8).
        writeFuzzSeed("fuzz_project_instances", "chain3d_raw", 12, this->m_stored);
    }
    UnfoldTreeLimit scope(300);
    for (int changed = 0; changed < 2; ++changed) {
        SCOPED_TRACE(changed);
        Owned<typename TypeParam::Content> walked(new typename TypeParam::Content());
        typename TypeParam::Instance* outer = this->showIn(walked.get(), 3);
        runInstanceWalk<TypeParam>(walked.get(), this->m_templates.get());
        EXPECT_EQ(268u, unfoldedElements<TypeParam>(walked.get(), false));
        const std::string shape = shapeOf<TypeParam>(walked.get());
        this->levelTemplate(changed)->setChanged(1);
        for (int walk = 0; walk < 4; ++walk) {
            SCOPED_TRACE(walk);
            IElement* copy = outer->getUnfoldedAspect();
            for (int level = 3; level > changed && copy != nullptr; --level) {
                copy = dynamic_cast<typename TypeParam::IInstance*>(copy->getNodes()->front())->getUnfoldedAspect();
            }
            ASSERT_NE(nullptr, copy);
            copy->addRef();
            runInstanceWalk<TypeParam>(walked.get(), this->m_templates.get());
            EXPECT_EQ(0u, copy->getReferenceCount()) << "not unfolded again";
            copy->release();
        }
        this->levelTemplate(changed)->setChanged(0);
        EXPECT_EQ(268u, unfoldedElements<TypeParam>(walked.get(), false));
        EXPECT_EQ(shape, shapeOf<TypeParam>(walked.get()));
    }
    EXPECT_EQ(std::string::npos, this->m_setup.logText().find(kAnyStop));
}

}  // namespace test_instance_unfold_chains
