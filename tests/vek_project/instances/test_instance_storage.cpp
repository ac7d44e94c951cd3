// Storing and copying instances of both dimensions: round trips through the
// four encodings (the variables come back by name and value and find their
// descriptors at the next unfolding), the stored form of a new instance,
// absent fields, foreign item types, copies and clones, and the template
// GUID in the GUID walks.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/instances/vek_test_instance_pass.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_instance_storage {

using namespace vek;
using namespace vek_test;

// These names go straight to savedText and loadedAs, so a round trip must pass the same name to
// both.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// An instance of a template declaring "caption" (name of the content),
// "title" (its shortcut target name), "rank" (its index) and the temporary
// "scratch", after the engines' pass, with a value for each but "rank",
// other selections and the molded flag clear.
template <class K>
struct StoredInstance {
    // The build order matters: the template gets its content and its declarations and enters the
    // category before newInstance runs, because the pass there looks for the template in that
    // category.
    StoredInstance() : m_templates(newTemplatesCategory()), m_template(new typename K::Template())
    {
        typename K::Content* content = new typename K::Content();
        content->setName(String("face"));
        m_template->setContent(content);
        // Drops the creator's reference. The template keeps the content alive from here on, and
        // the clone test fetches it again through getContent(0).
        content->release();
        declareVariable(m_template.get(), "caption", VEK_VARIABLE_STRING, {"name"});
        declareVariable(m_template.get(), "title", VEK_VARIABLE_STRING, {"shortcutDepartureTargetName"});
        declareVariable(m_template.get(), "rank", VEK_VARIABLE_UINT32, {"index"});
        // The last argument marks the variable as temporary: it takes a value like the others, but
        // the round trip expects it to be missing from the stored form.
        declareVariable(m_template.get(), "scratch", VEK_VARIABLE_STRING, {"name"}, 1);
        EXPECT_EQ(1, m_templates->pushBackResource(m_template.get()));
        m_instance.reset(newInstance());
    }

    // Returns a raw pointer that still carries the creator's reference. The caller must put it
    // into an Owned, as the constructor does, or release it after handing it on, as the clone test
    // does.
    typename K::Instance* newInstance()
    {
        typename K::Instance* instance = new typename K::Instance();
        instance->setName(String("shown"));
        // Only the GUID is given and the object is null, so the template has to be found through
        // the category during the pass.
        ObjectGUIDReference reference(nullptr, m_template->getGUID());
        instance->setReference(reference);
        // The pass runs while the molded flag still has its default of 1. The selections and
        // values follow it, and the flag is cleared last.
        runInstancePass<K>(instance, m_templates.get());
        EXPECT_EQ(1, instance->setSelectedAspectFeature(String("Lit")));
        EXPECT_EQ(1, instance->setSelectedAspectState(String("")));
        EXPECT_EQ(1, instance->setAspectVariableValue(String("caption"), String("hello")));
        EXPECT_EQ(1, instance->setAspectVariableValue(String("title"), String("seven")));
        EXPECT_EQ(1, instance->setAspectVariableValue(String("scratch"), String("gone")));
        instance->setMoldedAspect(0);
        // The result is not used here. The tests later compare this GUID with those of the read
        // and cloned instances.
        instance->getGUID();
        return instance;
    }

    Owned<IResourcesCategory> m_templates;
    // Members are destroyed in reverse order, so the instance goes before the template and the
    // category it was linked through.
    Owned<typename K::Template> m_template;
    Owned<typename K::Instance> m_instance;
};

template <class K>
class InstanceStorageTest : public testing::Test {
protected:
    // Built anew for each test and before the test body creates any instance. Its captured log is
    // read by the test on foreign item types.
    InstanceSetup m_setup;
};

// Each test below runs four times, once for each mix of dimension and coordinate type.
typedef testing::Types<Instance2DKind<float>, Instance2DKind<double>, Instance3DKind<float>, Instance3DKind<double>>
    InstanceKinds;
TYPED_TEST_SUITE(InstanceStorageTest, InstanceKinds);

// The variable's value as text ("" when there is none).
std::string storedValueText(AspectVariableMap* p_variables, const char* p_name)
{
    AspectVariableMap::iterator it = p_variables->find(String(p_name));
    // A missing variable and a variable without a value give the same text, so a caller that must
    // tell them apart has to check the map itself.
    if (it == p_variables->end() || it->m_second->getValue() == nullptr) {
        return "";
    }
    VariableValue* value = it->m_second->getValue();
    if (value->getType() == VEK_VARIABLE_STRING) {
        return value->getValueString().getData();
    }
    // Every type other than string is read as an unsigned 32-bit number, so use this only for
    // those two kinds. A "rank" of 7 comes back as "7".
    return std::to_string(value->getValueUInt32());
}

TYPED_TEST(InstanceStorageTest, RoundTripsThroughEveryEncoding)
{
    StoredInstance<TypeParam> stored;
    typename TypeParam::Instance* source = stored.m_instance.get();
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<typename TypeParam::Instance> read(
            loadedAs<typename TypeParam::Instance>(savedText(source, encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(source->getGUID(), read->getGUID());
        EXPECT_EQ(String("shown"), read->getName());
        EXPECT_EQ(stored.m_template->getGUID(), read->getReference().getGUID());
        // Only the GUID is stored, not the link to the template object. The reference stays
        // without an object until a pass resolves it.
        EXPECT_EQ(nullptr, read->getReference().getObject());
        EXPECT_EQ(1, read->getReference().isGUIDSet());
        EXPECT_EQ(String("Lit"), read->getSelectedAspectFeature());
        EXPECT_TRUE(read->getSelectedAspectState().isEmpty());
        EXPECT_EQ(String("Normal"), read->getSelectedAspectAction());
        EXPECT_EQ(0, read->isMoldedAspect());
        EXPECT_EQ(nullptr, read->getUnfoldedAspect());
        AspectVariableMap* variables = read->getAspectVariables(0);
        ASSERT_NE(nullptr, variables);
        // Three values were set on the source: "caption", "title" and "scratch". The temporary one
        // is not stored and "rank" never got a value, which leaves 2.
        EXPECT_EQ(2u, variables->getSize());
        EXPECT_EQ("hello", storedValueText(variables, "caption"));
        EXPECT_EQ("seven", storedValueText(variables, "title"));
        EXPECT_FALSE(variables->contains(String("scratch")));
        // Descriptors belong to the template and are not part of the stored form, so each variable
        // comes back with name and value alone.
        for (AspectVariableMap::iterator it = variables->begin(); it != variables->end(); ++it) {
            EXPECT_EQ(nullptr, it->m_second->getVariableDescriptor());
        }
        // Stored again before any unfolding, the variables are kept.
        Owned<typename TypeParam::Instance> again(
            loadedAs<typename TypeParam::Instance>(savedText(read.get(), encoding), encoding));
        ASSERT_NE(nullptr, again.get());
        ASSERT_NE(nullptr, again->getAspectVariables(0));
        EXPECT_EQ("seven", storedValueText(again->getAspectVariables(0), "title"));

        // The next unfolding gives the variables their descriptors and shows
        // the values.
        read->setMoldedAspect(1);
        // The flag came back as 0 and has just been raised again. As the read reference holds no
        // object, this pass must find the template by its GUID.
        runInstancePass<TypeParam>(read.get(), stored.m_templates.get());
        ASSERT_NE(nullptr, read->getUnfoldedAspect());
        // The template's content is named "face", so "hello" here can only come from the stored
        // value of "caption".
        EXPECT_EQ(String("hello"), read->getUnfoldedAspect()->getName());
        EXPECT_EQ(String("seven"), read->getUnfoldedAspect()->getShortcutDepartureTargetName());
        const VariableDescriptorMap* declared = stored.m_template->getVariableDescriptors();
        // The map was fetched before the pass, so this also requires that unfolding fills in the
        // existing map and variables and does not replace them.
        EXPECT_EQ(declared->find(String("caption"))->m_second,
                  variables->find(String("caption"))->m_second->getVariableDescriptor());
    }
}

TYPED_TEST(InstanceStorageTest, ANewInstanceStoresItsDefaults)
{
    Owned<typename TypeParam::Instance> instance(new typename TypeParam::Instance());
    const std::string xml = savedText(instance.get(), "xml");
    // The pattern ends with the closing bracket, so an attribute added after moldedAspect would
    // fail the test too.
    EXPECT_NE(std::string::npos, xml.find("index=\"0\" moldedAspect=\"TRUE\">")) << xml;
    const size_t tail = xml.find("<reference guidRef=\"\" />");
    ASSERT_NE(std::string::npos, tail) << xml;
    // The search starts at the reference and matches one unbroken run up to the closing tag. This
    // fixes the order, the indentation and the absence of further fields after the reference.
    EXPECT_NE(std::string::npos,
              xml.find("<selectedAspectFeature> \"Normal\" </selectedAspectFeature>\n"
                       "    <selectedAspectState> \"Normal\" </selectedAspectState>\n"
                       "    <selectedAspectAction> \"Normal\" </selectedAspectAction>\n"
                       "    <aspectVariables />\n"
                       "</fileObject>",
                       tail))
        << xml;
    const std::string json = savedText(instance.get(), "json");
    EXPECT_NE(std::string::npos, json.find("\"index\":0, \"moldedAspect\":TRUE,")) << json;
    EXPECT_NE(std::string::npos, json.find("\"aspectVariables\":[]")) << json;
    for (const char* encoding : kEncodings) {
        Owned<typename TypeParam::Instance> read(
            loadedAs<typename TypeParam::Instance>(savedText(instance.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        // An empty list of variables reads back as no map at all, not as an empty map.
        EXPECT_EQ(nullptr, read->getAspectVariables(0));
        EXPECT_EQ(1, read->isMoldedAspect());
    }
}

// Works on its own copy of the text and cuts only the first match. If there is none, it records a
// failure and returns the text unchanged.
std::string withoutText(std::string p_text, const std::string& p_part)
{
    const size_t at = p_text.find(p_part);
    // The fatal ASSERT macros need a function returning void, so this uses EXPECT and guards the
    // edit with a separate check.
    EXPECT_NE(std::string::npos, at) << p_part;
    if (at != std::string::npos) {
        p_text.erase(at, p_part.size());
    }
    return p_text;
}

// Replaces only the first match, so with several variable items in a file just one of them changes
// its type.
std::string replacedText(std::string p_text, const std::string& p_part, const std::string& p_by)
{
    const size_t at = p_text.find(p_part);
    EXPECT_NE(std::string::npos, at) << p_part;
    if (at != std::string::npos) {
        p_text.replace(at, p_part.size(), p_by);
    }
    return p_text;
}

TYPED_TEST(InstanceStorageTest, AbsentFieldsReadAsDefaults)
{
    StoredInstance<TypeParam> stored;
    std::string xml = savedText(stored.m_instance.get(), "xml");
    // The leading space belongs to the removed part, which leaves the start tag well formed. The
    // stored value was FALSE, so reading 1 below proves that the default was applied.
    xml = withoutText(xml, " moldedAspect=\"FALSE\"");
    xml = withoutText(xml, "<selectedAspectState> \"\" </selectedAspectState>");
    Owned<typename TypeParam::Instance> read(loadedAs<typename TypeParam::Instance>(xml, "xml"));
    ASSERT_NE(nullptr, read.get());
    EXPECT_EQ(String("Normal"), read->getSelectedAspectState());
    // A field that is still present keeps its stored value, even with absent fields around it.
    EXPECT_EQ(String("Lit"), read->getSelectedAspectFeature());
    EXPECT_EQ(1, read->isMoldedAspect());
}

TYPED_TEST(InstanceStorageTest, VariableItemsOfAnotherRegisteredTypeFailTheRead)
{
    StoredInstance<TypeParam> stored;
    const std::string xml = savedText(stored.m_instance.get(), "xml");
    // The quotes are part of the pattern, so that only the complete type name matches and not a
    // longer name containing it.
    const std::string item = "\"AspectVariable\"";
    ASSERT_NE(std::string::npos, xml.find(item)) << xml;
    ApplicationData* data = vek_getApplicationData();
    // The next line dereferences begin(), which is valid only when at least one type is
    // registered.
    ASSERT_FALSE(data->m_unknownVariableAllocators.isEmpty());
    // Takes whichever registered type comes first, so the test does not depend on a particular
    // type name.
    const std::string foreign = std::string("\"") + data->m_unknownVariableAllocators.begin()->m_first.getData() + "\"";
    // One foreign item is enough to fail the whole read: the result is null, not an instance
    // lacking that variable.
    EXPECT_EQ(nullptr, loadedAs<typename TypeParam::Instance>(replacedText(xml, item, foreign), "xml"));
    EXPECT_NE(std::string::npos, this->m_setup.logText().find("is not AspectVariable"));

    // A name nobody registered reads as the plain record.
    Owned<typename TypeParam::Instance> read(
        loadedAs<typename TypeParam::Instance>(replacedText(xml, item, "\"SomeRecord\""), "xml"));
    ASSERT_NE(nullptr, read.get());
    ASSERT_NE(nullptr, read->getAspectVariables(0));
    // Both variables survive, including the one whose type name was replaced.
    EXPECT_EQ(2u, read->getAspectVariables(0)->getSize());
}

// Values of several types in one instance (the vbf structure table takes
// one field set per structure, so this one leaves vbf out).
TYPED_TEST(InstanceStorageTest, VariablesOfSeveralTypesRoundTrip)
{
    StoredInstance<TypeParam> stored;
    typename TypeParam::Instance* source = stored.m_instance.get();
    source->setMoldedAspect(1);
    runInstancePass<TypeParam>(source, stored.m_templates.get());
    // "rank" holds a number while "caption" and "title" hold strings, so the value structure now
    // occurs with two different field sets.
    EXPECT_EQ(1, source->setAspectVariableValue(String("rank"), uint32_t(7)));
    const char* const encodings[] = {"raw", "xml", "json"};
    for (const char* encoding : encodings) {
        SCOPED_TRACE(encoding);
        Owned<typename TypeParam::Instance> read(
            loadedAs<typename TypeParam::Instance>(savedText(source, encoding), encoding));
        ASSERT_NE(nullptr, read.get());
        ASSERT_NE(nullptr, read->getAspectVariables(0));
        EXPECT_EQ("7", storedValueText(read->getAspectVariables(0), "rank"));
        EXPECT_EQ("hello", storedValueText(read->getAspectVariables(0), "caption"));
    }
    // vbf refuses the second field set of the value structure: the save
    // fails instead of writing a file that reads back wrong.
    Array<unsigned char> bytes;
    // Calls the save function directly because its result is what counts here: 0 reports the
    // failure.
    EXPECT_EQ(0, vek_saveToData(source, bytes, String("vbf"), 0, String("/tmp/")));
}

TYPED_TEST(InstanceStorageTest, ClonesCarryTheStoredStateOnly)
{
    StoredInstance<TypeParam> stored;
    typename TypeParam::Instance* source = stored.m_instance.get();
    // newInstance left the flag clear, so it is raised for another pass. The source then has live
    // state that a clone must not take over.
    source->setMoldedAspect(1);
    runInstancePass<TypeParam>(source, stored.m_templates.get());
    // Sets the template's own content as the unfolded aspect, so the source surely shows one when
    // it is cloned.
    source->setUnfoldedAspect(dynamic_cast<typename TypeParam::IContent*>(stored.m_template->getContent(0)));
    ASSERT_NE(nullptr, source->getUnfoldedAspect());
    // Without a resolved object and an unfolded aspect on the source, the null checks on the copy
    // would prove nothing.
    ASSERT_NE(nullptr, source->getReference().getObject());

    Owned<typename TypeParam::Instance> copy(dynamic_cast<typename TypeParam::Instance*>(source->clone()));
    ASSERT_NE(nullptr, copy.get());
    // The Owned already holds the clone, yet the count must be 0: the clone may carry no reference
    // beyond that of its holder.
    EXPECT_EQ(0u, copy->getReferenceCount());
    EXPECT_EQ(source->getGUID(), copy->getGUID());
    EXPECT_EQ(stored.m_template->getGUID(), copy->getReference().getGUID());
    EXPECT_EQ(nullptr, copy->getReference().getObject());
    EXPECT_EQ(1, copy->getReference().isGUIDSet());
    EXPECT_EQ(nullptr, copy->getUnfoldedAspect());
    EXPECT_EQ(String("Lit"), copy->getSelectedAspectFeature());
    AspectVariableMap* own = source->getAspectVariables(0);
    AspectVariableMap* copied = copy->getAspectVariables(0);
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(own->getSize(), copied->getSize());
    for (AspectVariableMap::iterator it = own->begin(); it != own->end(); ++it) {
        SCOPED_TRACE(it->m_first.getData());
        AspectVariableMap::iterator found = copied->find(it->m_first);
        ASSERT_NE(copied->end(), found);
        // The variable and its value must be separate objects, so that a change in one instance
        // does not reach the other, while the descriptor is shared. Two null values would also
        // fail here, so each variable in the map needs a value.
        EXPECT_NE(it->m_second, found->m_second);
        EXPECT_EQ(it->m_second->getVariableDescriptor(), found->m_second->getVariableDescriptor());
        EXPECT_NE(it->m_second->getValue(), found->m_second->getValue());
    }
    EXPECT_EQ("hello", storedValueText(copied, "caption"));

    // Copying from a child of its own: the child is read before the clear.
    typename TypeParam::Instance* child = stored.newInstance();
    child->setSelectedAspectFeature(String("Child"));
    ASSERT_EQ(1, source->pushBack(child));
    // After this the source's list of children is what keeps the child alive.
    child->release();
    // The copy clears the source's children, which can destroy the very child being copied.
    // Everything needed must be read from it first, and the child pointer must not be used
    // afterwards.
    source->copyFromSameClass(child);
    EXPECT_EQ(String("shown"), source->getName());
    // The child had no children of its own, so the source ends up with none.
    EXPECT_EQ(nullptr, source->getNodes());
    EXPECT_EQ("hello", storedValueText(source->getAspectVariables(0), "caption"));
}

TYPED_TEST(InstanceStorageTest, TheTemplateGUIDIsAResourceReference)
{
    StoredInstance<TypeParam> stored;
    typename TypeParam::Instance* instance = stored.m_instance.get();
    const GUID_t templateGUID = stored.m_template->getGUID();
    static const String s_templates("Templates");

    HashMultiSet<String, GUID_t> references;
    instance->collectResourceGUIDReferences(0, references);
    // The template GUID is reported under the resource category name, and exactly one group exists
    // for it.
    ASSERT_EQ(1u, references.count(s_templates));
    EXPECT_EQ(1, references.find(s_templates)->m_values.contains(templateGUID));
    List<GUID_t> guids;
    instance->collectGUIDsWhereAvailable(0, guids);
    // The general GUID walk must leave the template GUID out, as it is reported only as a resource
    // reference.
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        EXPECT_NE(templateGUID, *it);
    }

    GUID_t replacement{};
    // One byte is enough to make the replacement differ from the zero GUID.
    replacement.m_bytes[0] = 0x42;
    HashMap<GUID_t, GUID_t> map;
    map.insert(templateGUID, replacement);
    IObject* held = instance->getReference().getObject();
    // Clears the flag first, so that finding it set below shows that the replacement itself sets
    // it.
    instance->getMutableReference().setGUIDSet(0);
    instance->replaceGUIDsWhereAvailable(0, map);
    EXPECT_EQ(replacement, instance->getReference().getGUID());
    EXPECT_EQ(1, instance->getReference().isGUIDSet());
    // Only the GUID changes: the reference keeps the object it held before, whose own GUID is not
    // touched by this call.
    EXPECT_EQ(held, instance->getReference().getObject());

    // A zero GUID stays, even when the map holds the zero GUID.
    Owned<typename TypeParam::Instance> blank(new typename TypeParam::Instance());
    HashMap<GUID_t, GUID_t> zeroMap;
    // With this entry a plain lookup would find a match, so an unchanged GUID shows that zero is
    // skipped on purpose.
    zeroMap.insert(GUID_t{}, replacement);
    blank->replaceGUIDsWhereAvailable(0, zeroMap);
    EXPECT_EQ(GUID_t{}, blank->getReference().getGUID());
    HashMultiSet<String, GUID_t> none;
    blank->collectResourceGUIDReferences(0, none);
    // An instance without a template adds no group at all, so a zero GUID never appears as a
    // needed resource.
    EXPECT_EQ(0u, none.count(s_templates));
}

}  // namespace test_instance_storage
