// The template's operations, alike in its three classes: its levels,
// descriptors, content, clearing, copies and GUID walks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/elements/vek_w_template_2d.h"
#include "vek_common/elements/vek_w_template_3d.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_project/templates/vek_test_template_fixture.h"

namespace test_template {

using namespace vek;
using namespace vek_test;

// Expected values for one class under test, filled by the TemplateTraits specialisations with
// braces in member order, so a field added or moved here has to be matched in each of them.
// AnswersItsClassChain compares the variable type, size and chain with a live object; the death
// test uses the two names to build its regular expression.
struct TemplateIdentity {
    const char* m_className;
    const char* m_typeName;
    const GUID_t* m_classGUID;
    VariableTypeEnum m_typeVariableType;
    size_t m_typeSize;
    // The class GUIDs answered true before the resource's and IObject's.
    std::vector<const GUID_t*> m_chain;
};

// Declared without a body, so adding a class to a type list without a specialisation stops the
// build instead of testing against empty expectations.
template <class C>
struct TemplateTraits;

template <>
struct TemplateTraits<Template> {
    static TemplateIdentity identity()
    {
        // The plain class has no element type, hence the empty type name, VEK_VARIABLE_NONE and
        // size 0, and its chain holds its own GUID alone.
        return {"Template", "", &VEK_TEMPLATE_CLASS_GUID, VEK_VARIABLE_NONE, 0, {&VEK_TEMPLATE_CLASS_GUID}};
    }
};

template <typename T>
struct TemplateTraits<Template2D<T>> {
    static TemplateIdentity identity()
    {
        // The size tells the two element types apart: 4 bytes is taken as float, anything else as
        // double. That holds for the two types listed in TemplateTypes; a third type would need a
        // case of its own.
        const bool isFloat = sizeof(T) == 4;
        return {isFloat ? "Template2D{float}" : "Template2D{double}",
                isFloat ? "float" : "double",
                &VEK_TEMPLATE_2D_CLASS_GUID,
                isFloat ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE,
                sizeof(T),
                {&VEK_TEMPLATE_2D_CLASS_GUID, &VEK_TEMPLATE_CLASS_GUID}};
    }
};

template <typename T>
struct TemplateTraits<Template3D<T>> {
    static TemplateIdentity identity()
    {
        const bool isFloat = sizeof(T) == 4;
        return {isFloat ? "Template3D{float}" : "Template3D{double}",
                isFloat ? "float" : "double",
                &VEK_TEMPLATE_3D_CLASS_GUID,
                isFloat ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE,
                sizeof(T),
                {&VEK_TEMPLATE_3D_CLASS_GUID, &VEK_TEMPLATE_CLASS_GUID}};
    }
};

template <class C>
class TemplateTest : public testing::Test {
protected:
    // A fixture member is built before the test body and destroyed after it, so the objects a body
    // owns are gone before the setup is.
    AttributeSetup m_setup;
};

// The list needs a name of its own because the preprocessor would split it at its commas if it
// were written inside the macro call.
typedef testing::Types<Template, Template2D<float>, Template2D<double>, Template3D<float>, Template3D<double>>
    TemplateTypes;
TYPED_TEST_SUITE(TemplateTest, TemplateTypes);

// Which GUIDs the class answers is in the module's identity table; here who
// answers them: the class's own chain with the template, the resource's and
// IObject's GUIDs with the inner resource.
TYPED_TEST(TemplateTest, AnswersItsClassChain)
{
    const TemplateIdentity identity = TemplateTraits<TypeParam>::identity();
    Owned<TypeParam> object(new TypeParam());
    // Comparing addresses shows that both calls refer to one lasting string, not to one made for
    // each call.
    EXPECT_EQ(&object->getClassName(), &object->getClassName());
    EXPECT_EQ(identity.m_typeVariableType, object->getTypeVariableType());
    EXPECT_EQ(identity.m_typeSize, object->getTypeSize());
    for (const GUID_t* own : identity.m_chain) {
        // The cast gives the address of the IObject part, which is what has to match; with several
        // bases it may differ from the address of the object itself.
        EXPECT_EQ(static_cast<IObject*>(object.get()), object->queryInterface(*own));
    }
    for (const GUID_t* inner : {&VEK_RESOURCE_CLASS_GUID, &IObject::getClassGUIDStatic()}) {
        EXPECT_EQ(object->m_interfaceObject, object->queryInterface(*inner));
    }
    // The way back: the inner resource names the outer template as its top level, so a caller
    // holding the inner pointer can still reach the whole object.
    EXPECT_EQ(static_cast<IObject*>(object.get()), object->m_interfaceObject->getTopLevelInterface());
}

// A new template: zero GUIDs, no descriptors, no content.
TYPED_TEST(TemplateTest, DescriptorsAreKeptByNameInOrder)
{
    Owned<TypeParam> object(new TypeParam());
    EXPECT_EQ(GUID_t{}, object->getCompatibleClassGUID());
    EXPECT_EQ(GUID_t{}, object->getCompatibleItemClassGUID());
    EXPECT_EQ(nullptr, object->getContent(0));
    // The map is fetched once and read again after each change below, so it has to be the
    // template's live map and not a snapshot. The check further down that a second call gives the
    // same pointer confirms this.
    const VariableDescriptorMap* map = object->getVariableDescriptors();
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(map->isEmpty());

    VariableDescriptor* first = makeTemplateDescriptor("speed", VEK_VARIABLE_FLOAT, 0, nullptr);
    // Same name, different variable type: the name alone decides what counts as a duplicate, and
    // the descriptor already there wins.
    VariableDescriptor* second = makeTemplateDescriptor("speed", VEK_VARIABLE_DOUBLE, 0, nullptr);
    VariableDescriptor* third = makeTemplateDescriptor("angle", VEK_VARIABLE_FLOAT, 0, nullptr);
    EXPECT_EQ(1, object->insertVariableDescriptor(first));
    EXPECT_EQ(0, object->insertVariableDescriptor(second));
    EXPECT_EQ(1, object->insertVariableDescriptor(third));
    EXPECT_EQ(0, object->insertVariableDescriptor(nullptr));
    // Counts here leave out one holder: a new object has 0 while its creator holds it, and
    // insertion raises it to 1. The refused descriptor stays at 0, so the test is still its only
    // holder and has to release it.
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(0u, second->getReferenceCount());
    second->release();
    ASSERT_EQ(2u, map->getSize());
    // Insertion order, not sorted order: "speed" stays ahead of "angle", which sorting by name
    // would reverse.
    EXPECT_EQ(first, map->front());
    EXPECT_EQ(third, map->back());
    EXPECT_EQ(map, object->getVariableDescriptors());

    EXPECT_EQ(0, object->removeVariableDescriptor(String("missing")));
    EXPECT_EQ(1, object->removeVariableDescriptor(String("angle")));
    // Removal gives up the template's reference but leaves the test's, so the descriptor can still
    // be read here and needs the release that follows.
    EXPECT_EQ(0u, third->getReferenceCount());
    third->release();
    EXPECT_EQ(1u, map->getSize());

    // The count goes from 1 to 2 here and back to 1 when clearing drops the template's reference.
    // Two releases then remain for the test: one for this call and one for having created the
    // descriptor.
    first->addRef();
    object->clearAllVariableDescriptors();
    EXPECT_TRUE(map->isEmpty());
    EXPECT_EQ(1u, first->getReferenceCount());
    first->release();
    first->release();
}

// One reference from the template whatever the calls; a replaced content
// keeps its template-source flag.
TYPED_TEST(TemplateTest, ContentHoldsOneReference)
{
    Owned<TypeParam> object(new TypeParam());
    Owned<Element> element(new Element());
    Owned<Element> other(new Element());
    object->setContent(element.get());
    // Setting the same content again must not add a second reference, or the count would be 2
    // below and the later replacement would leave one behind.
    object->setContent(element.get());
    EXPECT_EQ(1u, element->getReferenceCount());
    EXPECT_EQ(1, element->isTemplateSource());
    EXPECT_EQ(0, other->isTemplateSource());

    EXPECT_EQ(static_cast<IElement*>(element.get()), object->getContent(0));
    EXPECT_EQ(1u, element->getReferenceCount());
    // The argument chooses whether the caller receives a reference of its own. With 0 the count
    // stays at 1 and the pointer is only borrowed; with 1 it rises to 2 and the caller must
    // release it.
    EXPECT_EQ(static_cast<IElement*>(element.get()), object->getContent(1));
    EXPECT_EQ(2u, element->getReferenceCount());
    element->release();

    object->setContent(other.get());
    EXPECT_EQ(0u, element->getReferenceCount());
    EXPECT_EQ(1, element->isTemplateSource());
    EXPECT_EQ(1u, other->getReferenceCount());
    // Null is a valid content: it drops the held element, taking its count from 1 back to 0, and
    // holds nothing in its place.
    object->setContent(nullptr);
    EXPECT_EQ(nullptr, object->getContent(1));
    EXPECT_EQ(0u, other->getReferenceCount());
}

// The new content may live only through the old one (a child of it): it is
// held before the old tree goes.
TYPED_TEST(TemplateTest, ContentFromInsideTheOldContentSurvives)
{
    Owned<TypeParam> object(new TypeParam());
    // Raw pointers, because the test hands both elements over. After its two releases the root
    // holds the child and the template holds the root, with nothing else keeping either alive.
    Element* root = new Element();
    Element* child = new Element();
    EXPECT_EQ(1, root->pushBack(child));
    child->release();
    object->setContent(root);
    root->release();
    object->setContent(child);
    ASSERT_EQ(static_cast<IElement*>(child), object->getContent(0));
    EXPECT_EQ(1, child->isTemplateSource());
    // The child's count rises from 0 to 1 when the template takes it and falls back to 0 when the
    // old root lets go, which leaves the template as its single holder.
    EXPECT_EQ(0u, child->getReferenceCount());
}

// Clearing gives everything up and keeps the GUID.
TYPED_TEST(TemplateTest, ClearingEmptiesTheTemplate)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    // Taken by value, so the comparison after the clear is against the old GUID and not against
    // the member itself.
    const GUID_t guid = object->getGUID();
    // This reference and the one added to the descriptor keep both objects readable after the
    // clear. Counts of 0 then show that the template gave up its own references, and the test
    // releases the last ones.
    IElement* content = object->getContent(1);
    VariableDescriptor* speed = object->getVariableDescriptors()->front();
    speed->addRef();
    object->clear();
    EXPECT_EQ(guid, object->getGUID());
    EXPECT_EQ(GUID_t{}, object->getCompatibleClassGUID());
    EXPECT_TRUE(object->getVariableDescriptors()->isEmpty());
    EXPECT_EQ(nullptr, object->getContent(0));
    EXPECT_TRUE(object->getName().isEmpty());
    EXPECT_EQ(0u, content->getReferenceCount());
    EXPECT_EQ(0u, speed->getReferenceCount());
    content->release();
    speed->release();
}

// Clones hold clones: equal values in objects of their own, the GUIDs kept.
TYPED_TEST(TemplateTest, ClonesAreDeep)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    object->setCompatibleItemClassGUID(VEK_ELEMENT_2D_CLASS_GUID);
    // The owner keeps the clone through its IObject pointer; the cast pointer below only borrows
    // it and must not be released.
    Owned<IObject> cloned(object->clone());
    TypeParam* clone = dynamic_cast<TypeParam*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(0u, clone->getReferenceCount());
    EXPECT_STREQ("crate", clone->getName().getData());
    expectSameTemplate(object.get(), clone);

    // Copying from itself changes nothing; through IObject it copies again.
    IElement* content = clone->getContent(0);
    // Clearing the target before reading the source would empty both here, as they are one object.
    // An unchanged content pointer shows that nothing was cleared or cloned again.
    clone->copyFromSameClass(clone);
    EXPECT_EQ(content, clone->getContent(0));
    Owned<TypeParam> target(new TypeParam());
    EXPECT_EQ(1, target->copy(object.get()));
    expectSameTemplate(object.get(), target.get());
}

// A source held only inside the target's content outlives the clear.
TYPED_TEST(TemplateTest, CopyFromAnObjectInsideTheContent)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    TypeParam* inner = new TypeParam();
    fillTemplate(inner);
    inner->setName(String("inner"));
    // Leaves the source with one descriptor against the target's two, so the size check below can
    // tell a real copy from old values left in place.
    inner->removeVariableDescriptor(String("label"));
    object->getContent(0)->setUserObject(inner);
    // From here the source is held only as user data of the target's content, so the copy, which
    // replaces that content, also removes the last outside hold on its own source.
    inner->release();
    object->copyFromSameClass(inner);
    EXPECT_STREQ("inner", object->getName().getData());
    EXPECT_EQ(1u, object->getVariableDescriptors()->getSize());
    ASSERT_NE(nullptr, object->getContent(0));
    // The old content carried the source as user data and the source's content carries none, so
    // null shows that the content was replaced. The source pointer is not used after the copy,
    // since the object may be gone by then.
    EXPECT_EQ(nullptr, object->getContent(0)->getUserObject(0));
}

// The resource's GUIDs, then the content's with the same flag.
TYPED_TEST(TemplateTest, GUIDWalksReachTheContent)
{
    Owned<TypeParam> object(new TypeParam());
    fillTemplate(object.get());
    IElement* root = object->getContent(0);
    // A copy, because the replacement below changes the root's GUID while the old value is still
    // needed as the key to look up.
    const GUID_t rootGUID = root->getGUID();
    List<GUID_t> guids;
    object->collectGUIDsWhereAvailable(1, guids);
    // Asserted and not just expected, because the iterator below steps to the second entry. The
    // bound is a minimum, as the content may add further GUIDs after its root's.
    ASSERT_LE(2u, guids.getSize());
    EXPECT_EQ(object->getGUID(), guids.front());
    List<GUID_t>::iterator second = guids.begin();
    ++second;
    EXPECT_EQ(rootGUID, *second);

    GUID_t replacement{};
    replacement.m_bytes[0] = 7;
    HashMap<GUID_t, GUID_t> replacements;
    replacements.insert(rootGUID, replacement);
    object->replaceGUIDsWhereAvailable(1, replacements);
    EXPECT_EQ(replacement, root->getGUID());
}

// A Template3D replaces setContent: each replacement advances the version.
template <typename T>
void checkContentVersion()
{
    Owned<Template3D<T>> object(new Template3D<T>());
    Owned<Element> element(new Element());
    EXPECT_EQ(1u, object->getContentVersion());
    // Resets the changed flag so that the check below shows setContent itself set it.
    object->setChanged(0);
    object->setContent(element.get());
    EXPECT_EQ(2u, object->getContentVersion());
    EXPECT_EQ(1, object->isChanged());
    // The same element again is no replacement, so the version stays at 2; null in place of an
    // element is one and takes it to 3.
    object->setContent(element.get());
    EXPECT_EQ(2u, object->getContentVersion());
    object->setContent(nullptr);
    EXPECT_EQ(3u, object->getContentVersion());
    object->increaseContentVersion();
    object->increaseContentVersion();
    EXPECT_EQ(5u, object->getContentVersion());

    // Neither copied nor stored.
    Owned<IObject> clone(object->clone());
    // The source stands at 5 by now, so a 1 here and after loading can only be a fresh start.
    EXPECT_EQ(1u, dynamic_cast<Template3D<T>*>(clone.get())->getContentVersion());
    Owned<Template3D<T>> read(loadedAs<Template3D<T>>(savedText(object.get(), "vbf"), "vbf"));
    ASSERT_NE(nullptr, read.get());
    EXPECT_EQ(1u, read->getContentVersion());
    object->clear();
    EXPECT_EQ(1u, object->getContentVersion());

    // Through the interface and its wrapper.
    WTemplate3D<T> wrapper;
    wrapper.initObjectInterface();
    wrapper.setContent(element.get());
    EXPECT_EQ(2u, wrapper.getContentVersion());
    EXPECT_EQ(1, element->isTemplateSource());
}

TEST(Template3DTest, ContentVersionCountsReplacements)
{
    AttributeSetup setup;
    checkContentVersion<float>();
    checkContentVersion<double>();
}

// The boundary is the member itself; clones and clearing leave the source's.
template <typename T>
void checkSuggestedItemBoundary()
{
    Owned<Template2D<T>> object(new Template2D<T>());
    const ItemBoundary<T> defaults;
    EXPECT_EQ(defaults, object->getSuggestedItemBoundary());
    ItemBoundary<T> changed;
    // Some fields are moved off their defaults so that a lost copy shows. The values 2.5 and 40
    // are exact in both float and double, so plain equality is enough.
    changed.fitRowHeight = 1;
    changed.marginLeft = static_cast<T>(2.5);
    changed.fixedSize.width = static_cast<T>(40);
    object->setSuggestedItemBoundary(changed);
    // One address for both getters means that a write through the mutable one is seen at once
    // through the other.
    EXPECT_EQ(&object->getSuggestedItemBoundary(), &object->getMutableSuggestedItemBoundary());
    EXPECT_EQ(changed, object->getSuggestedItemBoundary());

    Owned<IObject> cloned(object->clone());
    Template2D<T>* clone = dynamic_cast<Template2D<T>*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(changed, clone->getSuggestedItemBoundary());
    // Writing to the clone and then reading the source would expose a boundary shared between the
    // two.
    clone->getMutableSuggestedItemBoundary().maxWidth = static_cast<T>(3);
    EXPECT_EQ(changed, object->getSuggestedItemBoundary());
    object->clear();
    EXPECT_EQ(defaults, object->getSuggestedItemBoundary());

    WTemplate2D<T> wrapper;
    wrapper.initObjectInterface();
    wrapper.setSuggestedItemBoundary(changed);
    EXPECT_EQ(changed, wrapper.getSuggestedItemBoundary());
}

TEST(Template2DTest, SuggestedItemBoundaryIsOwnedAndCopied)
{
    AttributeSetup setup;
    checkSuggestedItemBoundary<float>();
    checkSuggestedItemBoundary<double>();
}

// The float and double classes share the class GUID; a copy between them is
// refused and changes nothing.
TEST(TemplateLevelsTest, CopyBetweenElementTypesIsRefused)
{
    AttributeSetup setup;
    Owned<Template2D<float>> single(new Template2D<float>());
    Owned<Template2D<double>> twice(new Template2D<double>());
    fillTemplate(twice.get());
    // The GUID cannot tell these two apart, so the copy has to check the concrete class. The
    // filled source makes the refusal visible: the target's content stays null, and the log names
    // the class that was expected.
    single->copyFromSameClass(twice.get());
    EXPECT_EQ(nullptr, single->getContent(0));
    EXPECT_NE(std::string::npos, setup.logText().find("Source of the copy is not a Template2D{float}"));
    Owned<Template3D<double>> solid(new Template3D<double>());
    fillTemplate(solid.get());
    Owned<Template3D<float>> target(new Template3D<float>());
    target->copyFromSameClass(solid.get());
    EXPECT_TRUE(target->getVariableDescriptors()->isEmpty());
}

// The project's factory slots create the classes through their interfaces.
TEST(TemplateFactoriesTest, InterfacesCreateTheirClasses)
{
    AttributeSetup setup;
    Owned<ITemplate> plain(vek_createObject<ITemplate>());
    // A successful cast shows that the slot made this very class or one derived from it; an empty
    // slot or a different element type would give null.
    EXPECT_NE(nullptr, dynamic_cast<Template*>(plain.get()));
    Owned<ITemplate2D<float>> single2D(vek_createObject<ITemplate2D<float>>());
    EXPECT_NE(nullptr, dynamic_cast<Template2D<float>*>(single2D.get()));
    Owned<ITemplate2D<double>> double2D(vek_createObject<ITemplate2D<double>>());
    EXPECT_NE(nullptr, dynamic_cast<Template2D<double>*>(double2D.get()));
    Owned<ITemplate3D<float>> single3D(vek_createObject<ITemplate3D<float>>());
    EXPECT_NE(nullptr, dynamic_cast<Template3D<float>*>(single3D.get()));
    Owned<ITemplate3D<double>> double3D(vek_createObject<ITemplate3D<double>>());
    EXPECT_NE(nullptr, dynamic_cast<Template3D<double>*>(double3D.get()));
}

// Has no setup member: each death statement builds its own inside the child process, after the
// output is redirected. The suffix DeathTest matters too, as gtest runs suites with such names
// before the others.
template <class C>
class TemplateDeathTest : public testing::Test {
};

// The plain Template is left out because its signature has no type parameter and would not match
// the pattern built below; it has a test of its own at the end.
typedef testing::Types<Template2D<float>, Template2D<double>, Template3D<float>, Template3D<double>>
    TemplateLevelTypes;
TYPED_TEST_SUITE(TemplateDeathTest, TemplateLevelTypes);

TYPED_TEST(TemplateDeathTest, ANullCopySourceEndsTheProcess)
{
    const std::string className = TemplateTraits<TypeParam>::identity().m_className;
    // Cuts "Template2D{float}" down to "Template2D", the part before the brace; the length 10 fits
    // the 2D and 3D names alike.
    const std::string level = className.substr(0, 10);
    // For float, gcc writes the class as Template2D<T> and ends with [with T = float], while clang
    // writes Template2D<float> and [T = float]. The optional groups in the pattern accept both.
    const std::string type = TemplateTraits<TypeParam>::identity().m_typeName;
    // gcc and clang write the signature slightly differently.
    const std::string expected = "void vek::" + level + "<(T|" + type + ")>::copy_Backwards\\(const (vek::)?" +
                                 level + "<T> ?\\*\\) \\[(with )?T = " + type + "\\].*assert\\(p_src != NULL\\)";
    // The statement runs in a child process and gtest matches only what that process writes to
    // stderr. Pointing descriptor 1 at descriptor 2 first brings text printed to stdout into the
    // match as well. The process has to end by exiting with code 1; death by a signal would fail
    // the test.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            AttributeSetup setup(false);
            TypeParam object;
            object.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), expected);
}

TEST(TemplateDeathTest, ANullCopySourceEndsTheProcessForTheBase)
{
    // No type parameter here, so the signature has no bracketed part and can be written out in
    // full; only the space before the star differs between compilers.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            AttributeSetup setup(false);
            Template object;
            object.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "void vek::Template::copy_Backwards\\(const vek::Template ?\\*\\).*assert\\(p_src != NULL\\)");
}

}  // namespace test_template
