// Editor: requirement limits, bindings of the target and requirement objects
// with their references, the requirement check, copying and the stored form.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/editor/vek_i_editor.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/editor/vek_editor.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_saved_text.h"

namespace test_editor {

using namespace vek;
using namespace vek_test;

namespace {

// Exercises an editor that carries a list of requirements, keyed by name and index, and holds
// objects bound to them plus one target object. The helpers build such lists, turn them into
// comparable strings and create plain objects whose reference count starts at 0, so a count read
// later tells how many holds the editor took. Typically a test sets the requirements first, since
// binding needs a listed name and index, then binds objects and checks bindings and counts after
// each step. Copying, saving and loading carry the description but not the held objects.
EditorRequirement makeRequirement(const char* p_name, uint32_t p_index, const GUID_t& p_classGUID = GUID_t{},
                                  bool_t p_required = 1)
{
    EditorRequirement requirement;
    requirement.m_name = String(p_name);
    requirement.m_index = p_index;
    requirement.m_classGUID = p_classGUID;
    requirement.m_required = p_required;
    return requirement;
}

Array<EditorRequirement> makeList(const std::vector<EditorRequirement>& p_requirements)
{
    Array<EditorRequirement> list;
    for (const EditorRequirement& requirement : p_requirements) {
        list.pushBack(requirement);
    }
    return list;
}

// Each entry becomes its name with the index in brackets, in list order: canvas with index 4 gives
// canvas[4]. checkRequirements names a slot in the same form.
std::vector<std::string> namesOf(const IEditor* p_editor)
{
    std::vector<std::string> names;
    const Array<EditorRequirement>& list = p_editor->getRequirements();
    for (size_t index = 0; index < list.getSize(); ++index) {
        names.push_back(std::string(list.m_data[index].m_name.getData()) + "[" +
                        std::to_string(list.m_data[index].m_index) + "]");
    }
    return names;
}

// An object the test owns (count 0): the count is the number of references
// others took.
IObject* makeObject()
{
    return vek_createObject<IObject>();
}

// Only the first occurrence is replaced, so the search text has to be specific enough to hit the
// intended place. A failed ASSERT leaves this helper but not the test that called it.
void replaceOnce(std::string& p_text, const std::string& p_search, const std::string& p_replacement)
{
    size_t position = p_text.find(p_search);
    ASSERT_NE(position, std::string::npos) << p_search << " in " << p_text;
    p_text.replace(position, p_search.size(), p_replacement);
}

}  // namespace

TEST(EditorTest, IsACoreClassWithItsDefaults)
{
    CoreSetup setup(true);
    IEditor* editor = vek_createObject<IEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->getClassName().getData(), "Editor");
    EXPECT_EQ(editor->getClassGUID(), VEK_EDITOR_CLASS_GUID);
    EXPECT_TRUE(editor->findClassGUID(VEK_OBJECT_CLASS_GUID));
    // The cast gives both sides the IObject type, so the comparison is about the same object.
    EXPECT_EQ(editor->queryInterface(VEK_EDITOR_CLASS_GUID), static_cast<IObject*>(editor));
    EXPECT_TRUE(editor->getTypeName().isEmpty());
    EXPECT_TRUE(editor->getName().isEmpty());
    EXPECT_EQ(editor->isEnabled(), 1);
    EXPECT_EQ(editor->isEditorReadOnly(), 0);
    EXPECT_EQ(editor->getRequirements().getSize(), 0u);
    EXPECT_EQ(editor->getTargetObject(0), nullptr);
    // The flags keep the byte as given.
    editor->setEnabled(7);
    editor->setEditorReadOnly(2);
    EXPECT_EQ(editor->isEnabled(), 7);
    EXPECT_EQ(editor->isEditorReadOnly(), 2);
    editor->release();

    IObject* byName = vek_createObjectFromName(String("Editor"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getClassGUID(), VEK_EDITOR_CLASS_GUID);
    byName->release();
    IObject* byGUID = vek_createObjectFromGUIDAndTypeName(VEK_EDITOR_CLASS_GUID, String());
    ASSERT_NE(byGUID, nullptr);
    byGUID->release();
}

TEST(EditorTest, RequirementListsOutsideTheLimitsAreRefusedAndChangeNothing)
{
    CoreSetup setup(true);
    Editor editor;
    IObject* bound = makeObject();
    ASSERT_TRUE(editor.setRequirements(makeList({makeRequirement("keep", 0)})));
    ASSERT_TRUE(editor.setRequirementObject(String("keep"), 0, bound));

    Array<EditorRequirement> full;
    // The key is name and index together, so one name with 1024 different indices holds no
    // duplicate.
    for (uint32_t index = 0; index < 1024; ++index) {
        full.pushBack(makeRequirement("slot", index));
    }
    Array<EditorRequirement> tooMany(full);
    // The extra entry is valid in itself, so only the size of 1025 can be the reason for the
    // refusal.
    tooMany.pushBack(makeRequirement("slot", 1024));

    struct Case {
        const char* m_what;
        Array<EditorRequirement> m_list;
        bool_t m_accepted;
    };
    const Case refused[] = {
        {"1025 entries", tooMany, 0},
        {"an empty name", makeList({makeRequirement("tool", 0), makeRequirement("", 1)}), 0},
        {"a name and index twice", makeList({makeRequirement("tool", 1), makeRequirement("tool", 1)}), 0},
    };
    // After each refusal the old list, its binding and its single reference have to be intact. In
    // the row with the empty name the bad entry comes second, so replacing entries while still
    // checking them would show here.
    for (const Case& entry : refused) {
        SCOPED_TRACE(entry.m_what);
        EXPECT_EQ(editor.setRequirements(entry.m_list), entry.m_accepted);
        EXPECT_EQ(namesOf(&editor), std::vector<std::string>{"keep[0]"});
        EXPECT_EQ(editor.getRequirementObject(String("keep"), 0, 0), bound);
        EXPECT_EQ(bound->getReferenceCount(), 1u);
    }

    EXPECT_TRUE(editor.setRequirements(makeList({makeRequirement("tool", 0), makeRequirement("tool", 1)})));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(namesOf(&editor), (std::vector<std::string>{"tool[0]", "tool[1]"}));
    // The binding of a requirement that went away is released.
    EXPECT_EQ(bound->getReferenceCount(), 0u);
    // 1024 entries are still accepted, which puts the limit exactly between this list and the
    // refused one.
    EXPECT_TRUE(editor.setRequirements(full));
    EXPECT_EQ(editor.getRequirements().getSize(), 1024u);
    bound->release();
}

TEST(EditorTest, BindsOnlyLiveObjectsOfTheRequiredClassThatAreNotItself)
{
    CoreSetup setup(true);
    IEditor* editor = vek_createObject<IEditor>();
    // With the count at 1 the editor needs two releases at the end: the first takes it back to 0,
    // the second deletes it.
    editor->addRef();
    IObject* plain = makeObject();
    IObject* other = vek_createObject<IEditor>();
    ASSERT_TRUE(editor->setRequirements(makeList({makeRequirement("any", 0),
                                                  makeRequirement("editor", 0, VEK_EDITOR_CLASS_GUID)})));

    struct Case {
        const char* m_name;
        IObject* m_object;
        bool_t m_bound;
    };
    // The rows build on each other. The slot any takes plain and then other, which releases plain;
    // the slot editor refuses plain for its class and takes other; the editor itself and an
    // unlisted name are refused. That leaves other held twice and plain not at all, as the counts
    // below confirm.
    const Case cases[] = {
        {"any", plain, 1},      {"any", other, 1},        {"editor", plain, 0},
        {"editor", other, 1},   {"any", editor, 0},       {"missing", plain, 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(entry.m_name) + " " + entry.m_object->getClassName().getData());
        EXPECT_EQ(editor->setRequirementObject(String(entry.m_name), 0, entry.m_object), entry.m_bound);
    }
    EXPECT_EQ(editor->getRequirementObject(String("any"), 0, 0), other);
    EXPECT_EQ(editor->getRequirementObject(String("editor"), 0, 0), other);
    EXPECT_EQ(plain->getReferenceCount(), 0u);
    EXPECT_EQ(other->getReferenceCount(), 2u);
    // The last argument 1 adds a reference for the caller, so the count goes from 2 to 3 and the
    // pointer has to be released. With 0 the pointer is only borrowed.
    IObject* held = editor->getRequirementObject(String("any"), 0, 1);
    EXPECT_EQ(other->getReferenceCount(), 3u);
    held->release();

    // Null clears a listed binding; an unlisted one stays false.
    EXPECT_TRUE(editor->setRequirementObject(String("any"), 0, nullptr));
    EXPECT_EQ(editor->getRequirementObject(String("any"), 0, 0), nullptr);
    EXPECT_FALSE(editor->setRequirementObject(String("missing"), 0, nullptr));
    EXPECT_EQ(other->getReferenceCount(), 1u);

    // The target: the editor itself and a deleted object are refused.
    EXPECT_FALSE(editor->setTargetObject(editor));
    EXPECT_TRUE(editor->setTargetObject(plain));
    EXPECT_EQ(plain->getReferenceCount(), 1u);
    // Replacing the target releases the old object and takes the new one: plain falls to 0, and
    // other rises to 2, one for the target and one for the slot editor.
    EXPECT_TRUE(editor->setTargetObject(other));
    EXPECT_EQ(plain->getReferenceCount(), 0u);
    IObject* deleted = makeObject();
    // This marks the object as deleted while it still exists in memory. The refused call must
    // leave the earlier target in place.
    deleted->setFlagged();
    EXPECT_FALSE(editor->setTargetObject(deleted));
    EXPECT_EQ(editor->getTargetObject(0), other);
    EXPECT_TRUE(editor->setTargetObject(nullptr));
    EXPECT_EQ(other->getReferenceCount(), 1u);

    // Releasing the editor releases what it holds.
    EXPECT_TRUE(editor->setTargetObject(plain));
    // One object may be the target and fill a requirement at the same time, with a reference for
    // each.
    EXPECT_TRUE(editor->setRequirementObject(String("any"), 0, plain));
    EXPECT_EQ(plain->getReferenceCount(), 2u);
    editor->release();
    editor->release();
    EXPECT_EQ(plain->getReferenceCount(), 0u);
    EXPECT_EQ(other->getReferenceCount(), 0u);
    deleted->release();
    other->release();
    plain->release();
}

TEST(EditorTest, AWrappedEditorRefusesItsWrapperAndHoldsTopLevelInterfaces)
{
    CoreSetup setup(true);
    Editor editor;
    IObject* wrapper = makeObject();
    // The wrapper becomes the editor's outer object. Binding it would make the editor hold the
    // object it is itself a part of, so it is refused just like the editor.
    editor.setTopLevelInterface(wrapper);
    ASSERT_TRUE(editor.setRequirements(makeList({makeRequirement("any", 0)})));
    EXPECT_FALSE(editor.setTargetObject(wrapper));
    EXPECT_FALSE(editor.setTargetObject(&editor));
    EXPECT_FALSE(editor.setRequirementObject(String("any"), 0, wrapper));

    // An aggregated object is held as its outer object.
    IObject* outer = makeObject();
    IObject* inner = makeObject();
    // From here inner is represented by outer. Both bindings below resolve to outer before they
    // take a reference, which gives outer 2 and leaves inner at 0.
    inner->setTopLevelInterface(outer);
    EXPECT_TRUE(editor.setTargetObject(inner));
    EXPECT_EQ(editor.getTargetObject(0), outer);
    EXPECT_TRUE(editor.setRequirementObject(String("any"), 0, inner));
    EXPECT_EQ(editor.getRequirementObject(String("any"), 0, 0), outer);
    EXPECT_EQ(outer->getReferenceCount(), 2u);
    EXPECT_EQ(inner->getReferenceCount(), 0u);
    editor.clear();
    EXPECT_EQ(outer->getReferenceCount(), 0u);
    // The links are cut before the objects are released, so nothing is left pointing at an outer
    // object that is gone.
    editor.setTopLevelInterface(nullptr);
    inner->setTopLevelInterface(nullptr);
    inner->release();
    outer->release();
    wrapper->release();
}

TEST(EditorTest, NewRequirementsKeepTheBindingsTheyStillAccept)
{
    CoreSetup setup(true);
    Editor editor;
    IObject* a = makeObject();
    IObject* b = makeObject();
    ASSERT_TRUE(editor.setRequirements(makeList({makeRequirement("a", 0), makeRequirement("b", 0)})));
    ASSERT_TRUE(editor.setRequirementObject(String("a"), 0, a));
    ASSERT_TRUE(editor.setRequirementObject(String("b"), 0, b));

    // "a" now wants an editor: its plain object is dropped and released;
    // "b" moves to the front and keeps its object.
    ASSERT_TRUE(editor.setRequirements(
        makeList({makeRequirement("b", 0), makeRequirement("a", 0, VEK_EDITOR_CLASS_GUID), makeRequirement("c", 0)})));
    // Bindings are carried over by name and index rather than by position, and each is checked
    // again against the class of its new entry.
    EXPECT_EQ(editor.getRequirementObject(String("a"), 0, 0), nullptr);
    EXPECT_EQ(editor.getRequirementObject(String("b"), 0, 0), b);
    EXPECT_EQ(a->getReferenceCount(), 0u);
    EXPECT_EQ(b->getReferenceCount(), 1u);

    // The editor's own list given back keeps every binding, and a binding
    // held only by the editor survives the exchange.
    b->release();
    ASSERT_TRUE(editor.setRequirements(editor.getRequirements()));
    EXPECT_EQ(editor.getRequirementObject(String("b"), 0, 0), b);
    EXPECT_EQ(b->getReferenceCount(), 0u);

    // This drops the last hold on b, so only a is released by hand at the end. The three
    // requirements themselves stay.
    editor.releaseRequirementObjects();
    EXPECT_EQ(editor.getRequirements().getSize(), 3u);
    EXPECT_EQ(editor.getRequirementObject(String("b"), 0, 0), nullptr);
    a->release();
}

TEST(EditorTest, CheckNamesTheFirstRequiredSlotWithoutALiveObject)
{
    CoreSetup setup(true);
    Editor editor;
    // The old text shows that a successful check empties the message instead of leaving it as it
    // was. An editor without requirements passes.
    String message("old");
    EXPECT_TRUE(editor.checkRequirements(message));
    EXPECT_TRUE(message.isEmpty());

    IObject* mesh = makeObject();
    IObject* tool = makeObject();
    ASSERT_TRUE(editor.setRequirements(makeList({makeRequirement("optional", 0, GUID_t{}, 0),
                                                 makeRequirement("tool", 1), makeRequirement("mesh", 2),
                                                 makeRequirement("later", 3)})));
    // The slot optional is empty too, but it is not required, so the check passes over it and
    // stops at tool, the first required entry in list order.
    EXPECT_FALSE(editor.checkRequirements(message));
    EXPECT_STREQ(message.getData(), "Missing or unavailable editor requirement: tool[1]");
    ASSERT_TRUE(editor.setRequirementObject(String("tool"), 1, tool));
    ASSERT_TRUE(editor.setRequirementObject(String("mesh"), 2, mesh));
    EXPECT_FALSE(editor.checkRequirements(message));
    EXPECT_STREQ(message.getData(), "Missing or unavailable editor requirement: later[3]");

    // A held object marked deleted stays held but counts as absent.
    ASSERT_TRUE(editor.setRequirementObject(String("later"), 3, tool));
    ASSERT_TRUE(editor.setTargetObject(mesh));
    mesh->setFlagged();
    EXPECT_EQ(editor.getRequirementObject(String("mesh"), 2, 0), nullptr);
    EXPECT_EQ(editor.getTargetObject(0), nullptr);
    // One reference belongs to the slot mesh[2] and one to the target; marking the object released
    // neither.
    EXPECT_EQ(mesh->getReferenceCount(), 2u);
    EXPECT_FALSE(editor.checkRequirements(message));
    EXPECT_STREQ(message.getData(), "Missing or unavailable editor requirement: mesh[2]");
    ASSERT_TRUE(editor.setRequirementObject(String("mesh"), 2, tool));
    // The target is still the marked mesh, yet the check passes, because it looks at the
    // requirements only.
    EXPECT_TRUE(editor.checkRequirements(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(mesh->getReferenceCount(), 1u);
    // The clear has to release the target as well, although getTargetObject no longer shows it.
    editor.clear();
    EXPECT_EQ(mesh->getReferenceCount(), 0u);
    EXPECT_EQ(tool->getReferenceCount(), 0u);
    mesh->release();
    tool->release();
}

TEST(EditorTest, CopiesTheDescriptionButNoHeldObject)
{
    CoreSetup setup(true);
    Editor source;
    IObject* object = makeObject();
    source.setName(String("painter"));
    source.setEnabled(0);
    source.setEditorReadOnly(1);
    ASSERT_TRUE(source.setRequirements(makeList({makeRequirement("brush", 0), makeRequirement("canvas", 4)})));
    ASSERT_TRUE(source.setRequirementObject(String("brush"), 0, object));
    ASSERT_TRUE(source.setTargetObject(object));

    IObject* clone = source.clone();
    Editor* copy = dynamic_cast<Editor*>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getName().getData(), "painter");
    EXPECT_EQ(copy->isEnabled(), 0);
    EXPECT_EQ(copy->isEditorReadOnly(), 1);
    EXPECT_EQ(namesOf(copy), (std::vector<std::string>{"brush[0]", "canvas[4]"}));
    EXPECT_EQ(copy->getTargetObject(0), nullptr);
    EXPECT_EQ(copy->getRequirementObject(String("brush"), 0, 0), nullptr);
    // Cloning took no reference. The two counted here are the source's own, one for brush and one
    // for the target.
    EXPECT_EQ(object->getReferenceCount(), 2u);

    // The private part's copy does not clear: bindings the copied list
    // still accepts stay.
    ASSERT_TRUE(copy->setRequirementObject(String("canvas"), 4, object));
    // The source lists canvas with index 4 as well, which is why the binding made just above
    // survives this call.
    copy->getEditorReserved()->copy_This(&source);
    EXPECT_EQ(copy->getRequirementObject(String("canvas"), 4, 0), object);
    // copyFromSameClass clears first.
    copy->copyFromSameClass(&source);
    EXPECT_EQ(copy->getRequirementObject(String("canvas"), 4, 0), nullptr);
    // A copy from itself must change nothing: clearing first would empty the very list that is to
    // be copied.
    copy->copyFromSameClass(copy);
    EXPECT_EQ(namesOf(copy), (std::vector<std::string>{"brush[0]", "canvas[4]"}));
    clone->release();
    // source lives until the end of the test, so it has to let go of the object before the test
    // releases its own hold.
    source.clear();
    EXPECT_EQ(object->getReferenceCount(), 0u);
    object->release();
}

TEST(EditorTest, StoresTheDescriptionInEveryEncoding)
{
    CoreSetup setup(true);
    Editor editor;
    IObject* object = makeObject();
    editor.setName(String("painter"));
    editor.setEnabled(0);
    editor.setEditorReadOnly(1);
    ASSERT_TRUE(editor.setRequirements(makeList(
        {makeRequirement("brush", 0, VEK_EDITOR_CLASS_GUID, 0), makeRequirement("canvas", 4), makeRequirement("a", 1)})));
    // A binding and a target are set so that the loop can show that neither is stored.
    ASSERT_TRUE(editor.setRequirementObject(String("canvas"), 4, object));
    ASSERT_TRUE(editor.setTargetObject(object));
    // This GUID belongs to the single object, not to its class. It is stored too, so each loaded
    // copy carries it although the original still exists.
    const GUID_t guid = editor.getGUID();
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Array<uint8_t> data;
        ASSERT_TRUE(vek_saveToData(&editor, data, String(format), 0, String("/tmp/")));
        IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
        Editor* copy = dynamic_cast<Editor*>(loaded);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getGUID(), guid);
        EXPECT_STREQ(copy->getName().getData(), "painter");
        EXPECT_EQ(copy->isEnabled(), 0);
        EXPECT_EQ(copy->isEditorReadOnly(), 1);
        // The list order is kept. Sorting by name would put a first and sorting by index would put
        // it second, so either would be noticed.
        ASSERT_EQ(namesOf(copy), (std::vector<std::string>{"brush[0]", "canvas[4]", "a[1]"}));
        // The first entry differs from the defaults in both class and required flag, so a lost
        // field could not pass for a stored one.
        EXPECT_EQ(copy->getRequirements().m_data[0].m_classGUID, VEK_EDITOR_CLASS_GUID);
        EXPECT_EQ(copy->getRequirements().m_data[0].m_required, 0);
        EXPECT_EQ(copy->getRequirements().m_data[1].m_required, 1);
        EXPECT_EQ(copy->getTargetObject(0), nullptr);
        EXPECT_EQ(copy->getRequirementObject(String("canvas"), 4, 0), nullptr);
        loaded->release();
    }
    // The simple values are attributes, the requirements a child.
    const std::string xml = savedText(&editor, "xml");
    // The flags are stored as the words TRUE and FALSE, and the search text also fixes the order
    // and spacing of the attributes.
    EXPECT_NE(xml.find("name=\"painter\" enabled=\"FALSE\" readOnly=\"TRUE\""), std::string::npos) << xml;
    EXPECT_LT(xml.find("readOnly="), xml.find("requirements")) << xml;
    editor.clear();
    object->release();
}

TEST(EditorTest, ReadingFillsAbsentFieldsWithDefaultsAndRefusesBrokenLists)
{
    CoreSetup setup(true);
    Editor editor;
    editor.setName(String("painter"));
    editor.setEnabled(0);
    ASSERT_TRUE(editor.setRequirements(makeList({makeRequirement("brush", 0, VEK_EDITOR_CLASS_GUID, 0),
                                                 makeRequirement("canvas", 4)})));
    // Each variant below starts from its own copy of this text, so the edits do not add up.
    const std::string json = savedText(&editor, "json");

    // No "enabled", no "required" and no "classGUID" in the first requirement.
    std::string trimmed = json;
    // The search includes the separating comma and blank, so the text stays well formed once the
    // field is gone. The stored value was FALSE, so reading back 1 can only come from the default.
    replaceOnce(trimmed, "\"enabled\":FALSE, ", "");
    // The index is part of the search to tie it to the first requirement; canvas has index 4.
    replaceOnce(trimmed, "\"index\":0, \"classGUID\":\"d5358aa7-0916-48d6-b053-921356477478\"", "\"index\":0");
    // Only brush is stored as not required, so this cannot hit canvas.
    replaceOnce(trimmed, ", \"required\":FALSE", "");
    IEditor* read = loadedAs<IEditor>(trimmed, "json");
    ASSERT_NE(read, nullptr) << trimmed;
    EXPECT_EQ(read->isEnabled(), 1);
    ASSERT_EQ(read->getRequirements().getSize(), 2u);
    EXPECT_EQ(read->getRequirements().m_data[0].m_required, 1);
    EXPECT_EQ(read->getRequirements().m_data[0].m_classGUID, GUID_t{});
    read->release();

    // Without "requirements" the list is empty.
    std::string withoutList = json;
    const size_t start = withoutList.find(", \n    \"requirements\":[");
    ASSERT_NE(start, std::string::npos) << json;
    // The list ends at the first closing bracket, as no name in it contains one. The bracket goes
    // too: from 100 to a bracket at 180 that is 180 + 1 - 100 = 81 characters.
    withoutList.erase(start, withoutList.find(']', start) + 1 - start);
    read = loadedAs<IEditor>(withoutList, "json");
    ASSERT_NE(read, nullptr) << withoutList;
    EXPECT_EQ(read->getRequirements().getSize(), 0u);
    EXPECT_STREQ(read->getName().getData(), "painter");
    read->release();

    // A name and index stored twice, or an empty name, fail the read.
    std::string twice = json;
    // This turns canvas into a second brush[0]. The whole read fails and gives null, not an editor
    // with a shortened list.
    replaceOnce(twice, "\"name\":\"canvas\", \"index\":4", "\"name\":\"brush\", \"index\":0");
    EXPECT_EQ(loadedAs<IEditor>(twice, "json"), nullptr) << twice;
    std::string empty = json;
    replaceOnce(empty, "\"name\":\"canvas\"", "\"name\":\"\"");
    EXPECT_EQ(loadedAs<IEditor>(empty, "json"), nullptr) << empty;
    // Both refusals share one message, so a single search of the log covers them.
    EXPECT_NE(setup.logText().find("Unable to read editor requirements: an empty name, or a name and index stored "
                                   "twice"),
              std::string::npos);
}

TEST(EditorDeathTest, BrokenInvariantsEndTheProcess)
{
    // EXPECT_EXIT runs the block in a child process and matches the pattern against its standard
    // error only. The dup2 call sends standard output there too, so a message printed to either
    // stream is found. The child has to exit with code 1; an end by a signal would not match.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Editor editor;
            editor.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    // The private part needs the object it belongs to, and null is refused in the constructor,
    // before another method could use the pointer.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            EditorCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

}  // namespace test_editor
