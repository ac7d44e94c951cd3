// Templates that show themselves: content holding an instance of its own
// template, shared or molded, two templates showing each other, and the
// instance as its own content. Every pass ends, the instance that would
// close the circle shows nothing and holds no template, and releasing the
// roots frees everything; nested instances of one template as plain
// children are not affected.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_instance_cycles {

using namespace vek;
using namespace vek_test;

const char* const kRefusal = "shows this instance itself";

template <class K>
class InstanceCyclesTest : public testing::Test {
protected:
    // A template with an empty content of the kind, in the category.
    typename K::Template* addTemplate(const char* p_name)
    {
        typename K::Template* result = new typename K::Template();
        result->setName(String(p_name));
        typename K::Content* content = new typename K::Content();
        content->setName(String(p_name));
        result->setContent(content);
        content->release();
        EXPECT_EQ(1, m_templates->pushBackResource(result));
        result->release();
        return result;
    }

    // A new instance of p_template under p_parent; the parent holds it.
    typename K::Instance* addInstance(IElement* p_parent, typename K::Template* p_template, bool_t p_molded)
    {
        typename K::Instance* instance = new typename K::Instance();
        ObjectGUIDReference reference(nullptr, p_template->getGUID());
        instance->setReference(reference);
        instance->setMoldedAspect(p_molded);
        EXPECT_EQ(1, p_parent->pushBack(instance));
        instance->release();
        return instance;
    }

    IElement* contentOf(typename K::Template* p_template) { return p_template->getContent(0); }

    InstanceSetup m_setup;
    Owned<IResourcesCategory> m_templates{newTemplatesCategory()};
};

typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceCyclesTest, InstanceKinds);

TYPED_TEST(InstanceCyclesTest, SharedContentHoldingItsOwnInstance)
{
    typename TypeParam::Template* loop = this->addTemplate("loop");
    typename TypeParam::Instance* inner = this->addInstance(this->contentOf(loop), loop, 0);
    Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
    typename TypeParam::Instance* outer = this->addInstance(scene.get(), loop, 0);
    for (int pass = 0; pass < 3; ++pass) {
        runInstancePass<TypeParam>(scene.get(), this->m_templates.get());
    }
    EXPECT_EQ(static_cast<IObject*>(this->contentOf(loop)), static_cast<IObject*>(outer->getUnfoldedAspect()));
    EXPECT_EQ(nullptr, inner->getUnfoldedAspect());
    EXPECT_NE(std::string::npos, this->m_setup.logText().find(kRefusal));
    // The refused instance lets its template go: nothing holds the template
    // through its own content.
    EXPECT_EQ(nullptr, inner->getReference().getObject());
    EXPECT_EQ(loop->getGUID(), inner->getReference().getGUID());
    EXPECT_EQ(1, inner->getReference().isGUIDSet());
}

TYPED_TEST(InstanceCyclesTest, MoldedContentHoldingItsOwnInstance)
{
    typename TypeParam::Template* loop = this->addTemplate("loop");
    this->addInstance(this->contentOf(loop), loop, 1);
    Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
    typename TypeParam::Instance* outer = this->addInstance(scene.get(), loop, 1);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(2, runInstancePass<TypeParam>(scene.get(), this->m_templates.get()));
    }
    IElement* copy = outer->getUnfoldedAspect();
    ASSERT_NE(nullptr, copy);
    IListOfObjects* children = copy->getNodes();
    ASSERT_NE(nullptr, children);
    typename TypeParam::IInstance* innerCopy = dynamic_cast<typename TypeParam::IInstance*>(children->front());
    ASSERT_NE(nullptr, innerCopy);
    EXPECT_EQ(nullptr, innerCopy->getUnfoldedAspect());
    EXPECT_NE(std::string::npos, this->m_setup.logText().find(kRefusal));
}

TYPED_TEST(InstanceCyclesTest, TwoTemplatesShowingEachOther)
{
    const bool_t molded[] = {1, 0};
    for (bool_t isMolded : molded) {
        SCOPED_TRACE(isMolded);
        typename TypeParam::Template* first = this->addTemplate("first");
        typename TypeParam::Template* second = this->addTemplate("second");
        this->addInstance(this->contentOf(first), second, isMolded);
        this->addInstance(this->contentOf(second), first, isMolded);
        Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
        typename TypeParam::Instance* outer = this->addInstance(scene.get(), first, isMolded);
        for (int pass = 0; pass < 3; ++pass) {
            runInstancePass<TypeParam>(scene.get(), this->m_templates.get());
        }
        EXPECT_NE(nullptr, outer->getUnfoldedAspect());
        this->m_templates->clearResources();
    }
}

TYPED_TEST(InstanceCyclesTest, NestedInstancesOfOneTemplateAsChildren)
{
    typename TypeParam::Template* plain = this->addTemplate("plain");
    Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
    typename TypeParam::Instance* outer = this->addInstance(scene.get(), plain, 1);
    typename TypeParam::Instance* inner = this->addInstance(outer, plain, 1);
    EXPECT_EQ(2, runInstancePass<TypeParam>(scene.get(), this->m_templates.get()));
    EXPECT_NE(nullptr, outer->getUnfoldedAspect());
    EXPECT_NE(nullptr, inner->getUnfoldedAspect());
    EXPECT_EQ(std::string::npos, this->m_setup.logText().find(kRefusal));
}

TYPED_TEST(InstanceCyclesTest, AnInstanceIsNotItsOwnContent)
{
    const bool_t molded[] = {1, 0};
    for (bool_t isMolded : molded) {
        Owned<typename TypeParam::Instance> instance(new typename TypeParam::Instance());
        instance->setMoldedAspect(isMolded);
        instance->setUnfoldedAspect(instance.get());
        EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
        EXPECT_EQ(0u, instance->getReferenceCount());
    }
}

// Templates holding 8 molded instances of the next one, 6 deep, unfold to
// 8^6 instances. A pass unfolds at most its budget of elements (16,384
// unless it asks for another), then stops with one warning; the scene stays
// usable and the next pass, which unfolds the changed templates again, has
// a budget of its own.
TYPED_TEST(InstanceCyclesTest, APassUnfoldsAtMostItsBudget)
{
    constexpr int kFanOut = 8;
    constexpr int kLevels = 6;
    typename TypeParam::Template* level = this->addTemplate("leaf");
    for (int depth = 1; depth <= kLevels; ++depth) {
        typename TypeParam::Template* next = this->addTemplate(("level" + std::to_string(depth)).c_str());
        for (int index = 0; index < kFanOut; ++index) {
            this->addInstance(this->contentOf(next), level, 1);
        }
        level = next;
    }
    Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
    typename TypeParam::Instance* outer = this->addInstance(scene.get(), level, 1);
    const char* const kStop = "Unfolding stops here: one pass unfolds at most";
    // The default once; the other kinds with a smaller budget.
    const uint32_t budgets[] = {
        std::is_same<TypeParam, Instance2DKind<float>>::value ? VEK_MAX_UNFOLDED_ELEMENTS_PER_PASS : 500u, 90u};
    for (size_t pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(budgets[pass]);
        runInstancePass<TypeParam>(scene.get(), this->m_templates.get(), 100000, budgets[pass]);
        // An unfolding copies a content element and its 8 instances (one
        // element for the leaf): the budget is used up to less than 9.
        const size_t unfolded = unfoldedElements<TypeParam>(scene.get(), false);
        EXPECT_LE(unfolded, budgets[pass]);
        EXPECT_GT(unfolded, budgets[pass] - 9);
        EXPECT_EQ(pass + 1, countOf(this->m_setup.logText(), kStop));
        EXPECT_NE(std::string::npos,
                  this->m_setup.logText().find("at most " + std::to_string(budgets[pass]) + " elements"));
        ASSERT_NE(nullptr, outer->getUnfoldedAspect());
        EXPECT_EQ(uint64_t(kFanOut), outer->getUnfoldedAspect()->getNodes()->getCount());
    }
    // A refused unfolding leaves the instance showing what it showed.
    UnfoldBudget small(8);
    IElement* shown = outer->getUnfoldedAspect();
    outer->setUnfoldedAspect(dynamic_cast<typename TypeParam::IContent*>(this->contentOf(level)));
    EXPECT_EQ(shown, outer->getUnfoldedAspect());
    EXPECT_EQ(3u, countOf(this->m_setup.logText(), kStop));
}

// A file can hold such a template: loaded from each encoding, the pass
// still ends.
TYPED_TEST(InstanceCyclesTest, LoadedSelfShowingTemplatesEndTheirPass)
{
    const bool_t molded[] = {1, 0};
    const char* const encodings[] = {"raw", "vbf", "xml", "json"};
    for (bool_t isMolded : molded) {
        typename TypeParam::Template* loop = this->addTemplate("loop");
        this->addInstance(this->contentOf(loop), loop, isMolded);
        for (const char* encoding : encodings) {
            SCOPED_TRACE(encoding);
            Owned<IResourcesCategory> templates(newTemplatesCategory());
            typename TypeParam::Template* read =
                loadedAs<typename TypeParam::Template>(savedText(loop, encoding), encoding);
            ASSERT_NE(nullptr, read);
            EXPECT_EQ(loop->getGUID(), read->getGUID());
            EXPECT_EQ(1, templates->pushBackResource(read));
            read->release();
            Owned<typename TypeParam::Content> scene(new typename TypeParam::Content());
            typename TypeParam::Instance* outer = this->addInstance(scene.get(), read, isMolded);
            for (int pass = 0; pass < 3; ++pass) {
                runInstancePass<TypeParam>(scene.get(), templates.get());
            }
            EXPECT_NE(nullptr, outer->getUnfoldedAspect());
        }
        this->m_templates->clearResources();
    }
}

}  // namespace test_instance_cycles
