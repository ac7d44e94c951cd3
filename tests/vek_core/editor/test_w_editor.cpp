// WEditor over the core Editor: the same answers as a bare editor, held
// objects counted on the objects handed in, steps that reach the editor's
// part, and the assertions.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/editor/vek_w_editor.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"

namespace test_w_editor {

using namespace vek;
using namespace vek_test;

namespace {

// An ordered transcript: two runs match only when the same answers come in the same places, and a
// test may pick an entry by its index.
typedef std::vector<std::string> Notes;

// Construction and initObjectInterface together put an implementation behind the wrapper. Without
// an Editor to be had from the factory this ends the process, as the death test shows. The caller
// gives the wrapper up with release().
WEditor* makeWrapper()
{
    WEditor* editor = new WEditor();
    editor->initObjectInterface();
    return editor;
}

EditorRequirement makeRequirement(const char* p_name, uint32_t p_index, const GUID_t& p_classGUID, bool_t p_required)
{
    EditorRequirement requirement;
    requirement.m_name = String(p_name);
    requirement.m_index = p_index;
    requirement.m_classGUID = p_classGUID;
    requirement.m_required = p_required;
    return requirement;
}

// brush[0] takes any object, canvas[4] an editor, note[1] is optional.
Array<EditorRequirement> makeRequirements()
{
    Array<EditorRequirement> list;
    list.pushBack(makeRequirement("brush", 0, GUID_t{}, 1));
    // The index is not the place in the list: canvas comes second but carries 4, so code that
    // confuses the two finds the wrong entry or none.
    list.pushBack(makeRequirement("canvas", 4, VEK_EDITOR_CLASS_GUID, 1));
    list.pushBack(makeRequirement("note", 1, GUID_t{}, 0));
    return list;
}

// Joins the entries in list order, for example "brush[0] canvas[4] note[1] ", so a lost, added or
// reordered requirement changes the note.
std::string requirementNames(const IEditor* p_editor)
{
    std::string names;
    const Array<EditorRequirement>& list = p_editor->getRequirements();
    for (size_t index = 0; index < list.getSize(); ++index) {
        names += std::string(list.m_data[index].m_name.getData()) + "[" + std::to_string(list.m_data[index].m_index) +
                 "] ";
    }
    return names;
}

// Turns a pointer into a word, because the two runs use different objects and their addresses
// could not be compared. A null pointer is sorted out first.
std::string which(IObject* p_object, IObject* p_target, IObject* p_other)
{
    return p_object == nullptr ? "null" : p_object == p_target ? "target" : p_object == p_other ? "other" : "unknown";
}

// Runs the same calls on an editor, noting every answer and the reference
// counts of the objects it holds.
Notes exerciseEditor(IEditor* p_editor)
{
    Notes notes;
    // Fresh objects for each run, so the counts start alike. The creator's own reference counts as
    // 0, and a holder adds one to that.
    IObject* target = vek_createObject<IObject>();
    IEditor* other = vek_createObject<IEditor>();
    auto counts = [&] {
        notes.push_back(std::to_string(target->getReferenceCount()) + "/" +
                        std::to_string(other->getReferenceCount()));
    };

    p_editor->setName(String("painter"));
    // The flags get 7 and 2 rather than 1, so the transcript shows whether both editors treat such
    // values alike.
    p_editor->setEnabled(7);
    p_editor->setEditorReadOnly(2);
    notes.push_back(p_editor->getName().getData());
    notes.push_back(std::to_string(p_editor->isEnabled()) + std::to_string(p_editor->isEditorReadOnly()));

    notes.push_back(std::to_string(p_editor->setTargetObject(target)));
    // The editor as its own target. This note has index 3 in the transcript, which the caller
    // checks by number, so a note added above would shift it.
    notes.push_back(std::to_string(p_editor->setTargetObject(p_editor)));
    notes.push_back(which(p_editor->getTargetObject(0), target, other));
    // An argument of 1 asks for a counted reference, so the counts are noted while it is held and
    // release() follows. The calls with 0 are not paired with a release. The first target must
    // have survived the self-target above, or held would be null here.
    IObject* held = p_editor->getTargetObject(1);
    counts();
    held->release();

    notes.push_back(std::to_string(p_editor->setRequirements(makeRequirements())));
    // The same three requirements plus a second brush[0]. The names noted after the call show
    // which list the editor has kept.
    Array<EditorRequirement> twice = makeRequirements();
    twice.pushBack(makeRequirement("brush", 0, GUID_t{}, 0));
    notes.push_back(std::to_string(p_editor->setRequirements(twice)));
    notes.push_back(requirementNames(p_editor));
    String message;
    // Answer and message go into one note, so the wording has to match as well as the result.
    notes.push_back(std::to_string(p_editor->checkRequirements(message)) + message.getData());

    // Four bindings in turn: a plain object for brush[0], the same object for canvas[4], which
    // asks for an editor, an index that no brush has, and at last an editor for canvas[4].
    notes.push_back(std::to_string(p_editor->setRequirementObject(String("brush"), 0, target)));
    notes.push_back(std::to_string(p_editor->setRequirementObject(String("canvas"), 4, target)));
    notes.push_back(std::to_string(p_editor->setRequirementObject(String("brush"), 3, target)));
    notes.push_back(std::to_string(p_editor->setRequirementObject(String("canvas"), 4, other)));
    notes.push_back(which(p_editor->getRequirementObject(String("brush"), 0, 0), target, other));
    notes.push_back(which(p_editor->getRequirementObject(String("canvas"), 4, 0), target, other));
    notes.push_back(which(p_editor->getRequirementObject(String("note"), 1, 0), target, other));
    // Emptied so that the second check's text cannot mix with what the first one left.
    message.clear();
    notes.push_back(std::to_string(p_editor->checkRequirements(message)) + message.getData());
    counts();
    // Stored while the target and the bindings are still held, so the way they are written is
    // compared too.
    notes.push_back(storedForm(p_editor, "xml"));
    notes.push_back(storedForm(p_editor, "json"));

    IObject* clone = p_editor->clone();
    notes.push_back(clone->getClassName().getData());
    notes.push_back(storedForm(clone, "xml"));
    notes.push_back(which(dynamic_cast<IEditor*>(clone)->getTargetObject(0), target, other));
    clone->release();

    // Bindings and the rest are given up in two steps with the counts noted after each, which
    // shows which call lets go of which object.
    p_editor->releaseRequirementObjects();
    counts();
    notes.push_back(requirementNames(p_editor));
    p_editor->clear();
    counts();
    notes.push_back(storedForm(p_editor, "xml"));

    target->release();
    other->release();
    return notes;
}

// The set-up exists before a test body runs. The wrapper tests need it, because makeWrapper ends
// the process when the factory cannot supply an Editor.
class WEditorTest : public testing::Test {
protected:
    CoreSetup m_setup{true};
};

}  // namespace

TEST_F(WEditorTest, WrappedAndBareEditorsAnswerAlike)
{
    IEditor* bare = vek_createObject<IEditor>();
    WEditor* wrapped = makeWrapper();
    const Notes bareNotes = exerciseEditor(bare);
    EXPECT_EQ(exerciseEditor(wrapped), bareNotes);
    // An editor never holds its own top-level interface, the wrapper here.
    EXPECT_EQ(bareNotes.at(3), "0");
    bare->release();
    wrapped->release();
}

TEST_F(WEditorTest, TheWrapperIsTheEditorsTopLevelInterface)
{
    WEditor* editor = makeWrapper();
    IObject* implementation = editor->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    EXPECT_STREQ(implementation->getClassName().getData(), "Editor");
    // A second call must keep the implementation made before, or the pointer taken above would no
    // longer be the one in use.
    editor->initObjectInterface();
    EXPECT_EQ(editor->m_interfaceObject, implementation);
    EXPECT_EQ(implementation->getTopLevelInterface(), editor);
    // Handing in the implementation counts as handing in the wrapper.
    EXPECT_EQ(editor->setTargetObject(implementation), 0);
    // The same refusal from the other side: the wrapper is handed to the implementation whose
    // top-level interface it is.
    EXPECT_EQ(editor->m_interfaceEditor->setTargetObject(editor), 0);

    // The clone is made from the implementation, so no wrapper surrounds it and it is its own
    // top-level interface.
    IObject* clone = editor->clone();
    EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
    EXPECT_STREQ(clone->getClassName().getData(), "Editor");
    EXPECT_EQ(clone->getTopLevelInterface(), clone);
    clone->release();
    editor->release();
}

// The steps reach the Editor's part: its copy keeps the bindings the copied
// requirements accept (copyFromSameClass clears first), its release gives
// up what the editor holds.
TEST_F(WEditorTest, StepsReachTheEditorsPart)
{
    WEditor* source = makeWrapper();
    source->setName(String("painter"));
    source->setEditorReadOnly(1);
    source->setRequirements(makeRequirements());
    source->getGUID();
    IObject* brush = vek_createObject<IObject>();
    IEditor* canvas = vek_createObject<IEditor>();

    WEditor* copy = makeWrapper();
    copy->setRequirements(makeRequirements());
    // Bound before the copying starts, so the two ways to copy can be told apart: canvas survives
    // copy_Backwards and is gone after copyFromSameClass.
    ASSERT_TRUE(copy->setRequirementObject(String("canvas"), 4, canvas));
    ASSERT_TRUE(copy->setTargetObject(brush));
    copy->copy_Backwards(source);
    EXPECT_STREQ(copy->getName().getData(), "painter");
    EXPECT_EQ(copy->isEditorReadOnly(), 1);
    EXPECT_EQ(copy->getGUID(), source->getGUID());
    EXPECT_EQ(copy->getRequirementObject(String("canvas"), 4, 0), canvas);
    // Only the creator's reference is left: the copy step keeps no hold on its source.
    EXPECT_EQ(source->getReferenceCount(), 0u);
    copy->copyFromSameClass(source);
    EXPECT_EQ(copy->getRequirementObject(String("canvas"), 4, 0), nullptr);
    EXPECT_EQ(canvas->getReferenceCount(), 0u);

    ASSERT_TRUE(copy->setRequirementObject(String("brush"), 0, brush));
    ASSERT_TRUE(copy->setTargetObject(brush));
    // Set to 0 so the checks below can tell the steps apart: the release step leaves the flag at
    // 0, and the init step puts it back to 1.
    copy->setEnabled(0);
    // One reference for the brush[0] binding and one for the target make 2; the release step has
    // to give up both to reach 0.
    EXPECT_EQ(brush->getReferenceCount(), 2u);
    copy->release_Backwards();
    EXPECT_EQ(brush->getReferenceCount(), 0u);
    EXPECT_TRUE(copy->getName().isEmpty());
    EXPECT_EQ(copy->getRequirements().getSize(), 0u);
    EXPECT_EQ(copy->isEnabled(), 0);
    copy->init_Backwards();
    EXPECT_EQ(copy->isEnabled(), 1);
    EXPECT_EQ(copy->isEditorReadOnly(), 0);
    // The GUID taken over by the copy step outlasts both the release and the init step.
    EXPECT_EQ(copy->getGUID(), source->getGUID());

    // Reading without a clear keeps what the stream lacks. The script
    // serves no record arrays: the read ends at "requirements".
    FieldScript script;
    // Only name and enabled are supplied. guid and readOnly are asked for without an answer, so
    // readOnly keeps its earlier 1.
    script.m_values = {{"name", "mixer"}, {"enabled", "0"}};
    source->readSerialized_Backwards(&script);
    EXPECT_EQ(script.m_reads, (std::vector<std::string>{"guid", "name", "enabled", "readOnly"}));
    EXPECT_STREQ(source->getName().getData(), "mixer");
    EXPECT_EQ(source->isEnabled(), 0);
    EXPECT_EQ(source->isEditorReadOnly(), 1);
    EXPECT_EQ(source->getRequirements().getSize(), 3u);
    // The recorder takes no record arrays either: both writes end there.
    IEditor* bare = vek_createObject<IEditor>();
    // Gives the bare editor the source's state, so both writes have the same values to record, the
    // GUID included.
    bare->copyFromSameClass(source);
    FieldRecorder fromStep(1);
    FieldRecorder fromBare(1);
    bool_t flag = 0;
    source->writeSerialized_Backwards(&fromStep, 0, 0, flag);
    bare->writeSerialized(&fromBare, 0, flag);
    EXPECT_EQ(fromStep.m_fields, fromBare.m_fields);
    EXPECT_EQ(fromStep.names(), (std::vector<std::string>{"guid", "name", "enabled", "readOnly"}));
    bare->release();

    brush->release();
    canvas->release();
    copy->release();
    source->release();
}

TEST(WEditorDeathTest, MissingImplementationsAndSourcesEndTheProcess)
{
    // EXPECT_EXIT matches what the child writes to standard error, so dup2(2, 1) sends standard
    // output there too. The middle of the pattern lets other text and line breaks stand between
    // the two messages.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            makeWrapper();
        },
        testing::ExitedWithCode(1), "cannot create object from name Editor(.|\n)*assert\\(editor != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            makeWrapper();
        },
        testing::ExitedWithCode(1), "assert\\(editor != NULL\\)");
    // Here the wrapper gets its editor, so it is the null source that ends the process and not a
    // missing implementation.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            makeWrapper()->copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

}  // namespace test_w_editor
