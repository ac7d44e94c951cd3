// The instance elements of both dimensions: initial state and number type, the
// template reference, counters, selection, unfolding (molded and shared),
// the search through the unfolded aspect, clearing and the remembered
// template of the 3D instance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_project/instances/vek_test_instance_doubles.h"
#include "vek_project/instances/vek_test_instance_pass.h"

namespace test_instance_element {

using namespace vek;
using namespace vek_test;

// Checks single instance elements by calling their setters directly, without running a pass: a
// test gives an instance a reference or some content, then reads back its state and the reference
// counts of what it holds. The typed tests run one body for 2D and 3D, each with float and double;
// the kind K supplies the matching instance, content and template types. Behaviour of one
// dimension only is in the plain tests at the end, which make their own InstanceSetup. Throughout,
// a reference count of 0 means one holder, here usually the Owned, so each count a test expects is
// the number of further holders.
template <class K>
class InstanceElementTest : public testing::Test {
protected:
    typedef typename K::Instance Instance;
    typedef typename K::Content Content;
    // As a fixture member it is built before the locals of a test body and destroyed after them,
    // so every Owned in a body lets go of its object while the setup still exists.
    InstanceSetup m_setup;
};

// The typedef keeps the commas of this list out of TYPED_TEST_SUITE, where the preprocessor would
// take them for argument separators. The death test suite below uses the same list.
typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceElementTest, InstanceKinds);


// Everything that is not float answers false, and the callers read false as double. A third number
// type in InstanceKinds would need expectations of its own.
template <class K>
bool isFloatKind()
{
    return std::is_same<typename K::Number, float>::value;
}

// A new element of the content kind named p_name (count 0).
template <class K>
typename K::Content* newContent(const char* p_name)
{
    // The caller is the one holder. It either hands the element to an Owned, or pushes it into a
    // parent and calls release() once, which leaves the parent as the only holder.
    typename K::Content* content = new typename K::Content();
    content->setName(String(p_name));
    return content;
}

// What the class answers is in the module's identity table.
TYPED_TEST(InstanceElementTest, StartsEmptyWithItsNumberType)
{
    // The fixture is a dependent base class here, so its typedef of the same name is not found by
    // plain lookup and each typed test declares its own.
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectFeature());
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectState());
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectAction());
    EXPECT_EQ(1, instance->isMoldedAspect());
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(nullptr, instance->getAspectVariables(1));
    EXPECT_EQ(GUID_t{}, instance->getReference().getGUID());
    EXPECT_EQ(nullptr, instance->getReference().getObject());
    // The flag is 1 although the GUID is still GUID_t{}, so isGUIDSet() alone does not tell that a
    // template has been named.
    EXPECT_EQ(1, instance->getReference().isGUIDSet());
    EXPECT_EQ(0, instance->isInsideUnfoldCallback());
    EXPECT_EQ(0, instance->isInsideItemCallback());

    EXPECT_EQ(isFloatKind<TypeParam>() ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE, instance->getTypeVariableType());
    EXPECT_EQ(isFloatKind<TypeParam>() ? 4u : 8u, instance->getTypeSize());
    const GUID_t& own = TypeParam::kIs3D ? VEK_INSTANCE_ELEMENT_3D_CLASS_GUID : VEK_INSTANCE_ELEMENT_2D_CLASS_GUID;
    EXPECT_EQ(own, TypeParam::IInstance::getClassGUIDStatic());
    // Both sides are compared as IObject pointers. The cast goes through the instance interface
    // first, so the expected address is that of the IObject base reached through it.
    EXPECT_EQ(static_cast<IObject*>(static_cast<typename TypeParam::IInstance*>(instance.get())),
              instance->queryInterface(own));
    EXPECT_EQ(nullptr, instance->getVariableReferenceByPath(String("selectedAspectState")));
}


// The two counters are independent and leaving at 0 stays at 0. Unfold: 0, refused leave 0, two
// enters 2, one leave 1. Item: one enter 1, then two leaves that both answer 0, while the unfold
// counter is still 1.
TYPED_TEST(InstanceElementTest, CountersNeverGoBelowZero)
{
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    EXPECT_EQ(0u, instance->leaveUnfoldCallback());
    EXPECT_EQ(0, instance->isInsideUnfoldCallback());
    instance->enterUnfoldCallback();
    instance->enterUnfoldCallback();
    EXPECT_EQ(1u, instance->leaveUnfoldCallback());
    EXPECT_EQ(1, instance->isInsideUnfoldCallback());
    EXPECT_EQ(0, instance->isInsideItemCallback());
    instance->enterItemCallback();
    EXPECT_EQ(1, instance->isInsideItemCallback());
    EXPECT_EQ(0u, instance->leaveItemCallback());
    EXPECT_EQ(0u, instance->leaveItemCallback());
    EXPECT_EQ(1, instance->isInsideUnfoldCallback());
}

// The source carries an object and a cleared flag, and neither arrives: the instance ends with the
// GUID, a null object and the flag at 1. A held template therefore has to be set through
// getMutableReference().
TYPED_TEST(InstanceElementTest, SetReferenceTakesTheGUIDOnly)
{
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    Owned<typename TypeParam::Template> target(new typename TypeParam::Template());
    ObjectGUIDReference source(target.get(), target->getGUID());
    source.setGUIDSet(0);
    instance->setReference(source);
    EXPECT_EQ(target->getGUID(), instance->getReference().getGUID());
    EXPECT_EQ(nullptr, instance->getReference().getObject());
    EXPECT_EQ(1, instance->getReference().isGUIDSet());

    // Through the member itself nothing changes, not even a held object.
    instance->getMutableReference().setObject(target.get(), target->getGUID());
    // A held object and a flag of 0 are just what an ordinary setReference would turn into null
    // and 1. That both survive shows that passing the member itself is treated as a case of its
    // own.
    instance->getMutableReference().setGUIDSet(0);
    instance->setReference(instance->getReference());
    EXPECT_EQ(target.get(), instance->getReference().getObject());
    EXPECT_EQ(0, instance->getReference().isGUIDSet());
}

// Walks through the two refusals, no aspect at all and a shared aspect, before the case that
// works. A refused call answers 0 and leaves the selection at "Normal".
TYPED_TEST(InstanceElementTest, SelectionNeedsAMoldedUnfoldedAspect)
{
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    EXPECT_EQ(0, instance->setSelectedAspectFeature(String("Open")));
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectFeature());

    Owned<typename TypeParam::Content> content(newContent<TypeParam>("content"));
    instance->setMoldedAspect(0);
    instance->setUnfoldedAspect(content.get());
    EXPECT_EQ(0, instance->setSelectedAspectState(String("Open")));
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectState());

    // A plain copy takes any name, the empty one included.
    instance->setMoldedAspect(1);
    // The content held so far is the shared object itself. The copy is made by setUnfoldedAspect
    // according to the mode at that moment, so the content is unfolded again after the mode has
    // changed.
    instance->setUnfoldedAspect(content.get());
    const char* const names[] = {"Open", ""};
    for (const char* name : names) {
        EXPECT_EQ(1, instance->setSelectedAspectState(String(name)));
        EXPECT_EQ(String(name), instance->getSelectedAspectState());
    }
}

// A multi-aspect copy decides: the instance keeps what it took, and a new
// copy receives the kept selection, "Normal" where it refuses one.
template <class K, class Multi>
void checkMultiAspectSelection()
{
    typedef typename K::Instance Instance;
    Owned<Instance> instance(new Instance());
    Owned<Multi> content(new Multi());
    instance->setUnfoldedAspect(content.get());
    // A new instance is molded, so this is a clone and not the content. The cast relies on the
    // clone keeping the class Multi.
    Multi* copy = dynamic_cast<Multi*>(instance->getUnfoldedAspect());
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(content.get(), copy);

    EXPECT_EQ(1, instance->setSelectedAspectFeature(String("Lit")));
    EXPECT_EQ(String("Lit"), copy->m_feature);
    EXPECT_EQ(String("Lit"), instance->getSelectedAspectFeature());
    // The copy refuses this name, so the instance stays at "Normal" and does not keep a selection
    // its copy never took.
    EXPECT_EQ(0, instance->setSelectedAspectAction(String("!Action")));
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectAction());
    EXPECT_EQ(1, instance->setSelectedAspectState(String("Pressed")));

    // The content's own selection is not the instance's business.
    EXPECT_EQ(String("Normal"), content->m_feature);
    // With "Dim" in the source, a new copy that merely kept what it was cloned with would show
    // "Dim". Finding "Lit" proves that the instance passed on its own selection after cloning.
    content->m_feature = String("Dim");
    instance->setUnfoldedAspect(content.get());
    copy = dynamic_cast<Multi*>(instance->getUnfoldedAspect());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(String("Lit"), copy->m_feature);
    EXPECT_EQ(String("Pressed"), copy->m_state);
    EXPECT_EQ(String("Normal"), copy->m_action);
}

TYPED_TEST(InstanceElementTest, MultiAspectCopiesTakeTheSelection)
{
    typedef typename TypeParam::Number Number;
    // Only the branch that fits is instantiated, so a 3D instance is never compiled against the 2D
    // double or the other way round.
    if constexpr (TypeParam::kIs3D) {
        checkMultiAspectSelection<TypeParam, MultiAspectDouble3D<Number>>();
    } else {
        checkMultiAspectSelection<TypeParam, MultiAspectDouble2D<Number>>();
    }
}

TYPED_TEST(InstanceElementTest, SharedContentIsHeldAsItIs)
{
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    Owned<typename TypeParam::Content> content(newContent<TypeParam>("content"));
    // Owned alone counts as 0, this reference makes it 1 and the shared hold 2. The extra
    // reference also keeps the content alive for the checks should the instance release once too
    // often.
    content->addRef();
    instance->setMoldedAspect(0);
    instance->setUnfoldedAspect(content.get());
    EXPECT_EQ(content.get(), instance->getUnfoldedAspect());
    EXPECT_EQ(2u, content->getReferenceCount());
    // Shared content belongs to others as well, so holding it changes nothing in it: it gets
    // neither the mark of an unfolded aspect nor the instance as its parent.
    EXPECT_EQ(0, content->isUnfoldedAspect());
    EXPECT_EQ(nullptr, content->getParent(1));

    // Setting the aspect it holds keeps it alive.
    instance->setUnfoldedAspect(instance->getUnfoldedAspect());
    EXPECT_EQ(content.get(), instance->getUnfoldedAspect());
    EXPECT_EQ(2u, content->getReferenceCount());

    instance->setUnfoldedAspect(nullptr);
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(1u, content->getReferenceCount());
    // Gives back the test's own reference; the count returns to 0 and the Owned frees the content.
    content->release();
}

TYPED_TEST(InstanceElementTest, MoldedContentIsACopyHangingUnderTheInstance)
{
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    Owned<typename TypeParam::Content> content(newContent<TypeParam>("content"));
    typename TypeParam::Content* leaf = newContent<TypeParam>("leaf");
    ASSERT_EQ(1, content->pushBack(leaf));
    leaf->release();
    instance->setUnfoldedAspect(content.get());
    typename TypeParam::IContent* copy = instance->getUnfoldedAspect();
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(static_cast<IObject*>(content.get()), static_cast<IObject*>(copy));
    // A molded unfolding keeps no reference to its source, only to the copy, so the source may go
    // away afterwards.
    EXPECT_EQ(0u, content->getReferenceCount());
    EXPECT_EQ(String("content"), copy->getName());
    // With 1 as argument getParent hands out a reference that the caller must release, as done
    // below.
    ITreeNodeListOfObjects* parent = copy->getParent(1);
    EXPECT_EQ(static_cast<ITreeNodeListOfObjects*>(instance.get()), parent);
    if (parent != nullptr) {
        parent->release();
    }
    // The link goes one way: the copy names the instance as its parent, but the instance does not
    // list it among its children. Code that walks only getNodes() does not meet the copy.
    EXPECT_EQ(nullptr, instance->getNodes());
    IElement* copiedLeaf = childNamed(copy, "leaf");
    ASSERT_NE(nullptr, copiedLeaf);
    // In 2D the copy and its descendants are marked as unfolded; in 3D isUnfoldedAspect() stays 0
    // for both.
    const bool_t flagged = TypeParam::kIs3D ? 0 : 1;
    EXPECT_EQ(flagged, copy->isUnfoldedAspect());
    EXPECT_EQ(flagged, copiedLeaf->isUnfoldedAspect());
    EXPECT_EQ(0, content->isUnfoldedAspect());

    // Unfolding its own copy again takes a new copy of it first; the copy
    // let go no longer names the instance as its parent.
    copy->addRef();
    instance->setUnfoldedAspect(copy);
    EXPECT_NE(static_cast<IObject*>(copy), static_cast<IObject*>(instance->getUnfoldedAspect()));
    EXPECT_EQ(String("content"), instance->getUnfoldedAspect()->getName());
    // The reference added above keeps the old copy alive after the instance has dropped it, so its
    // parent can still be read; the release below then frees it.
    EXPECT_EQ(nullptr, copy->getParent(1));
    copy->release();
}

TYPED_TEST(InstanceElementTest, SearchesChildrenThenTheUnfoldedAspect)
{
    typedef typename TypeParam::Instance Instance;
    Owned<Instance> instance(new Instance());
    // With neither children nor an aspect the search answers null. Once there is something to
    // search, a pattern without a match gives an empty list instead, as the "fa*" row shows.
    EXPECT_EQ(nullptr, instance->findElementsByNameAndIndexRange(String("*"), 0xFFFFFFFEu, 0xFFFFFFFEu, 1, nullptr));

    typename TypeParam::Content* child = newContent<TypeParam>("child");
    child->setIndex(3);
    ASSERT_EQ(1, instance->pushBack(child));
    child->release();
    Owned<typename TypeParam::Content> content(newContent<TypeParam>("face"));
    content->setIndex(9);
    typename TypeParam::Content* inner = newContent<TypeParam>("child");
    ASSERT_EQ(1, content->pushBack(inner));
    inner->release();
    instance->setMoldedAspect(0);
    instance->setUnfoldedAspect(content.get());

    // The child has index 3, so the range 3 to 3 finds it and one starting at 4 does not. The
    // aspect "face" is found by its exact name even with the range 0 to 0, although its index is
    // 9, while "*" and "fa*" do not return it. Only the recursive row also reaches the "child"
    // inside the aspect.
    const struct {
        const char* m_pattern;
        uint32_t m_min;
        uint32_t m_max;
        bool_t m_recursive;
        std::vector<std::string> m_expected;
    } cases[] = {
        {"*", 0xFFFFFFFEu, 0xFFFFFFFEu, 0, {"child"}},
        {"face", 0, 0, 0, {"face"}},
        {"fa*", 0xFFFFFFFEu, 0xFFFFFFFEu, 0, {}},
        {"child", 3, 3, 0, {"child"}},
        {"child", 4, 0xFFFFFFFEu, 0, {}},
        {"child", 0xFFFFFFFEu, 0xFFFFFFFEu, 1, {"child", "child"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.m_pattern);
        IListOfObjects* found =
            instance->findElementsByNameAndIndexRange(String(row.m_pattern), row.m_min, row.m_max, row.m_recursive,
                                                      nullptr);
        ASSERT_NE(nullptr, found);
        std::vector<std::string> names;
        for (IListOfObjects::iterator it = found->begin(); it != found->end(); ++it) {
            names.push_back(dynamic_cast<IElement*>(*it)->getName().getData());
        }
        EXPECT_EQ(row.m_expected, names);
        // The list comes with a reference that belongs to the caller.
        found->release();
    }
}

TYPED_TEST(InstanceElementTest, ClearingGivesUpEverythingButTheGUID)
{
    typedef typename TypeParam::Instance Instance;
    Owned<typename TypeParam::Template> target(new typename TypeParam::Template());
    Owned<typename TypeParam::Content> content(newContent<TypeParam>("content"));
    target->addRef();
    content->addRef();
    Owned<Instance> instance(new Instance());
    const GUID_t guid = instance->getGUID();
    instance->getMutableReference().setObject(target.get(), target->getGUID());
    // The flag, the shared mode and the open unfold callback are all moved away from their
    // starting values, so the checks after clear() can see each of them return.
    instance->getMutableReference().setGUIDSet(0);
    instance->setMoldedAspect(0);
    instance->setUnfoldedAspect(content.get());
    instance->enterUnfoldCallback();
    EXPECT_EQ(2u, target->getReferenceCount());
    EXPECT_EQ(2u, content->getReferenceCount());

    instance->clear();
    EXPECT_EQ(1u, target->getReferenceCount());
    EXPECT_EQ(1u, content->getReferenceCount());
    EXPECT_EQ(guid, instance->getGUID());
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(GUID_t{}, instance->getReference().getGUID());
    EXPECT_EQ(1, instance->getReference().isGUIDSet());
    EXPECT_EQ(1, instance->isMoldedAspect());
    EXPECT_EQ(0, instance->isInsideUnfoldCallback());
    EXPECT_EQ(String("Normal"), instance->getSelectedAspectFeature());

    // Destruction gives up the same references.
    instance->getMutableReference().setObject(target.get(), target->getGUID());
    // clear() has put the mode back to molded. Without this line the next call would clone the
    // content and hold no reference to it, and the count after destruction would prove nothing.
    instance->setMoldedAspect(0);
    instance->setUnfoldedAspect(content.get());
    instance.reset(nullptr);
    EXPECT_EQ(1u, target->getReferenceCount());
    EXPECT_EQ(1u, content->getReferenceCount());
    target->release();
    content->release();
}

// There is no setup member because the death test builds one inside its own statement. GoogleTest
// runs suites whose names end in DeathTest before the others.
template <class K>
class InstanceElementDeathTest : public testing::Test {
};

TYPED_TEST_SUITE(InstanceElementDeathTest, InstanceKinds);

TYPED_TEST(InstanceElementDeathTest, ANullCopySourceEndsTheProcess)
{
    const std::string dimension = TypeParam::kIs3D ? "3D" : "2D";
    // The number type is looked for after the signature, since the angle brackets of the class
    // name may show either the parameter T or the actual type.
    const std::string word = isFloatKind<TypeParam>() ? "float" : "double";
    // GCC and Clang spell the signature differently around the template.
    const std::string expected = "void vek::InstanceElement" + dimension + "<[A-Za-z]+>::copy_Backwards\\(const " +
                                 "(vek::)?InstanceElement" + dimension + "<T> ?\\*\\).*" + word +
                                 ".*assert\\(p_src != NULL\\)";
    // The statement runs in a child process, and GoogleTest matches the pattern against that
    // child's stderr only. dup2(2, 1) sends stdout there too, so the assert text is found
    // whichever stream it is written to.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            InstanceSetup setup(false);
            typename TypeParam::Instance instance;
            instance.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), expected);
}

TEST(InstanceElement2DTest, SelectionReachesTheBoundViewItem)
{
    InstanceSetup setup;
    Owned<InstanceElement2D<float>> instance(new InstanceElement2D<float>());
    Owned<Element2D<float>> content(new Element2D<float>());
    Owned<ViewItemDouble<float>> item(new ViewItemDouble<float>());
    // A selection is refused without a molded aspect, so one is unfolded first. The content is a
    // plain element that takes any name, which leaves the bound item as the only one that can
    // refuse.
    instance->setUnfoldedAspect(content.get());
    instance->getInstanceElement2DReserved()->setBoundViewItem(item.get());
    EXPECT_EQ(1u, item->getReferenceCount());
    EXPECT_EQ(item.get(), instance->getInstanceElement2DReserved()->getBoundViewItem(0));

    EXPECT_EQ(1, instance->setSelectedAspectFeature(String("Lit")));
    EXPECT_EQ(String("Lit"), item->m_feature);
    // The item's refusal is the answer; the instance keeps what it took.
    EXPECT_EQ(0, instance->setSelectedAspectState(String("!State")));
    // This differs from a refusing multi-aspect copy, where the instance keeps its old name. Here
    // the call answers 0 and yet the instance has moved to "!State" while the item stays at
    // "Normal".
    EXPECT_EQ(String("!State"), instance->getSelectedAspectState());
    EXPECT_EQ(String("Normal"), item->m_state);

    instance->clear();
    EXPECT_EQ(0u, item->getReferenceCount());
    EXPECT_EQ(nullptr, instance->getInstanceElement2DReserved()->getBoundViewItem(1));
}

TEST(InstanceElement2DTest, SiblingsTakeTheOtherAction)
{
    InstanceSetup setup;
    Owned<InstanceElement2D<float>> lonely(new InstanceElement2D<float>());
    // Without a parent there are no siblings to go through, and the answer is 0.
    EXPECT_EQ(0, lonely->setSelectedAspectActionAmongSiblings(String("Own"), String("Other")));

    Owned<Element2D<float>> parent(new Element2D<float>());
    InstanceElement2D<float>* instances[3];
    for (InstanceElement2D<float>*& instance : instances) {
        instance = new InstanceElement2D<float>();
        // The source content is freed at the end of each round; the instance goes on with its
        // molded copy.
        Owned<MultiAspectDouble2D<float>> content(new MultiAspectDouble2D<float>());
        instance->setUnfoldedAspect(content.get());
        ASSERT_EQ(1, parent->pushBack(instance));
        instance->release();
    }
    // A sibling that is no instance element, to show that the walk over the parent's children
    // copes with one.
    Element2D<float>* plain = new Element2D<float>();
    ASSERT_EQ(1, parent->pushBack(plain));
    plain->release();
    // The third refuses the others' action and falls back to "Normal".
    instances[2]->setSelectedAspectAction(String("Earlier"));
    EXPECT_EQ(1, instances[0]->setSelectedAspectActionAmongSiblings(String("Own"), String("Other")));
    EXPECT_EQ(String("Own"), instances[0]->getSelectedAspectAction());
    EXPECT_EQ(String("Other"), instances[1]->getSelectedAspectAction());
    // The first call left the actions at "Own", "Other", "Other". Now the third takes "Mine" and
    // the other two are offered "!Thanks", which their copies refuse, so the first falls from
    // "Own" to "Normal" and does not keep its old action.
    EXPECT_EQ(1, instances[2]->setSelectedAspectActionAmongSiblings(String("Mine"), String("!Thanks")));
    EXPECT_EQ(String("Normal"), instances[0]->getSelectedAspectAction());
    EXPECT_EQ(String("Mine"), instances[2]->getSelectedAspectAction());

    // Alone under a parent it answers true even when it refuses.
    Owned<Element2D<float>> single(new Element2D<float>());
    InstanceElement2D<float>* only = new InstanceElement2D<float>();
    ASSERT_EQ(1, single->pushBack(only));
    only->release();
    // This instance has no unfolded aspect, so it cannot take "Own", and still the answer is 1.
    // The result therefore does not tell whether the action was selected.
    EXPECT_EQ(1, only->setSelectedAspectActionAmongSiblings(String("Own"), String("Other")));
}

// Being up to date needs both the same template and the same content version. The answers run 0
// with nothing remembered, 1 after remembering, 0 for another template, and 0 once the content
// version has grown.
template <typename T>
void checkRememberedTemplate()
{
    Owned<InstanceElement3D<T>> instance(new InstanceElement3D<T>());
    Owned<Template3D<T>> target(new Template3D<T>());
    Owned<Template3D<T>> other(new Template3D<T>());
    InstanceElement3DReserved<T>* part = instance->getInstanceElement3DReserved();
    EXPECT_EQ(0, part->isUpToDateWithTemplate(target.get()));
    part->rememberTemplate(target.get());
    EXPECT_EQ(1, part->isUpToDateWithTemplate(target.get()));
    EXPECT_EQ(0, part->isUpToDateWithTemplate(other.get()));
    target->increaseContentVersion();
    EXPECT_EQ(0, part->isUpToDateWithTemplate(target.get()));
    // Remembered afresh, so that the 0 below can come only from setUnfoldedAspect. Even setting
    // null forgets the template, so rememberTemplate has to follow that call, not precede it.
    part->rememberTemplate(target.get());
    instance->setUnfoldedAspect(nullptr);
    EXPECT_EQ(0, part->isUpToDateWithTemplate(target.get()));
}

TEST(InstanceElement3DTest, RemembersTheUnfoldedTemplateUntilTheNextUnfolding)
{
    InstanceSetup setup;
    checkRememberedTemplate<float>();
    checkRememberedTemplate<double>();
}

}  // namespace test_instance_element
