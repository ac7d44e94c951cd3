/*
 * Runs the array, list and tree-node wrappers against working implementations: how
 * initObjectInterface attaches them, what the members ending in _Backwards do, how a class derived
 * from the tree-node list wrapper behaves, and which assertions end the process. The fixture sets
 * up the core before each test and compares the number of live TestCounted objects afterwards, so
 * tests and helpers must give back what they create, mostly through Owned. The death cases do
 * without the fixture, because each one builds its own setup in a child process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_w_array_of_objects.h"
#include "vek_common/collections/vek_w_list_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_array_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_element.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_test_owned.h"
#include "vek_test_saved_text.h"

namespace test_w_container_members {

using namespace vek;
using namespace vek_test;

// Gives one character per flag, so that recorded steps can be compared as text; any nonzero value
// becomes "1".
std::string flag(bool_t p_value)
{
    return p_value ? "1" : "0";
}

// Brings the core up for a test and balances the TestCounted objects across it.
class WContainerMembersTest : public testing::Test {
protected:
    WContainerMembersTest() : m_setup(true), m_before(TestCounted::tally()) {}
    // Runs after the test body's locals are gone but before m_setup is destroyed. A clone whose
    // reference was not dropped still counts as live here and fails the test.
    ~WContainerMembersTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live); }

    // Declared before m_before, and so constructed first: the tally is read with the core already
    // set up.
    CoreSetup m_setup;
    CountedTally m_before;
};

// The pointer to member lets one template check wrappers that keep their implementation in
// differently named fields. The helper takes over p_wrapper and releases it at the end, so callers
// must not use it again.
template <class W, class I>
void expectAttachedOnce(W* p_wrapper, I* W::*p_implementation)
{
    I* implementation = p_wrapper->*p_implementation;
    ASSERT_NE(implementation, nullptr);
    // Both sides are compared as IObject*, since converting to a base class may change the
    // address.
    EXPECT_EQ(p_wrapper->m_interfaceObject, static_cast<IObject*>(implementation));
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(p_wrapper));
    // A second attachment that created another implementation would show up as a different pointer
    // in the next check.
    p_wrapper->initObjectInterface();
    EXPECT_EQ(p_wrapper->*p_implementation, implementation);
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(p_wrapper));
    // Neither count was raised by the attaching. If wrapper and implementation held counted
    // references to each other, the pair would keep itself alive.
    EXPECT_EQ(implementation->getReferenceCount(), 0u);
    EXPECT_EQ(p_wrapper->getReferenceCount(), 0u);
    p_wrapper->release();
}

// The implementation comes from the interface's factory, with the wrapper
// (the element, for the tree-node list) as its top-level interface; a
// second initObjectInterface changes nothing.
TEST_F(WContainerMembersTest, InitObjectInterfaceAttachesTheImplementationOnce)
{
    expectAttachedOnce(makeWrapper<WArrayOfObjects>(), &WArrayOfObjects::m_interfaceArrayOfObjects);
    expectAttachedOnce(makeWrapper<WListOfObjects>(), &WListOfObjects::m_interfaceListOfObjects);
    expectAttachedOnce(makeWrapper<WTreeNodeArrayOfObjects>(),
                       &WTreeNodeArrayOfObjects::m_interfaceTreeNodeArrayOfObjects);
    // W is spelled out because the two arguments disagree: the object is a TestElement, while the
    // field belongs to WTreeNodeListOfObjects.
    expectAttachedOnce<WTreeNodeListOfObjects>(new TestElement(),
                                               &WTreeNodeListOfObjects::m_interfaceTreeNodeListOfObjects);
}

// Gives the elements in index order, null ones included, and an empty vector for a null array. The
// pointers carry no reference of their own, so they are good only while the container or another
// holder keeps the objects.
std::vector<IObject*> contentOf(IArrayOfObjects* p_array)
{
    std::vector<IObject*> content;
    for (uint32_t index = 0; p_array != nullptr && index < p_array->getSize(); ++index) {
        content.push_back(p_array->get(index));
    }
    return content;
}

// Same result for lists, so the templates below can call contentOf on either kind of container.
// The null test has to come first, because the loop needs begin() to start.
std::vector<IObject*> contentOf(IListOfObjects* p_list)
{
    std::vector<IObject*> content;
    if (p_list == nullptr) {
        return content;
    }
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        content.push_back(*it);
    }
    return content;
}

// copy_Backwards appends the source implementation's content: the same
// objects, or with the deep flag clones; the Object part comes along.
template <class W>
void expectFlatCopyBackwards()
{
    // The value 7 is what later identifies the clone as a copy of this object.
    Owned<TestCounted> a(new TestCounted(7));
    Owned<W> source(makeWrapper<W>()), shallow(makeWrapper<W>()), deep(makeWrapper<W>());
    source->pushBack(a.get());
    // A null element must survive both kinds of copy in its place, which the comparisons at index
    // 1 check.
    source->pushBack(nullptr);
    // The result is dropped on purpose: asking now makes sure that the source has its GUID before
    // the copies are made, so the later comparison covers a value that existed at copy time.
    source->getGUID();

    shallow->copy_Backwards(source.get(), 0);
    EXPECT_EQ(contentOf(shallow.get()), (std::vector<IObject*>{a.get(), nullptr}));
    EXPECT_TRUE(shallow->getGUID() == source->getGUID());
    // Three references: the holder a, the source and the flat copy, which shares the object.
    EXPECT_EQ(a->references(), 3u);

    deep->copy_Backwards(source.get(), 1);
    const std::vector<IObject*> content = contentOf(deep.get());
    ASSERT_EQ(content.size(), 2u);
    TestCounted* clone = dynamic_cast<TestCounted*>(content[0]);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, a.get());
    EXPECT_EQ(clone->m_value, 7);
    EXPECT_EQ(content[1], nullptr);
    // Still three, because the deep copy holds a clone and takes no reference to the original.
    EXPECT_EQ(a->references(), 3u);
}

// Node appears in no parameter and must be given by the caller, while W can be deduced. The three
// wrappers pass into Owned holders here, so callers hand over fresh objects and keep no use of
// them.
template <class Node, class W>
void expectTreeCopyBackwards(W* p_source, W* p_shallow, W* p_deep)
{
    Owned<W> source(p_source), shallow(p_shallow), deep(p_deep);
    Owned<Node> child(vek_createObject<Node>());
    source->pushBack(child.get());

    shallow->copy_Backwards(source.get(), 0);
    // The flat copy lists the very same child object, which now sits in the containers of both
    // source and copy.
    EXPECT_EQ(contentOf(shallow->getNodes()), (std::vector<IObject*>{child.get()}));
    EXPECT_EQ(shallow->findNode(child->getGUID(), 0), child.get());

    deep->copy_Backwards(source.get(), 1);
    const std::vector<IObject*> content = contentOf(deep->getNodes());
    ASSERT_EQ(content.size(), 1u);
    Node* clone = dynamic_cast<Node*>(content[0]);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, child.get());
    // A cloned child keeps the GUID of its original, so a GUID alone does not tell the two apart;
    // the pointer comparison above does.
    EXPECT_TRUE(clone->getGUID() == child->getGUID());
    // getParent hands out a reference that the caller has to drop, hence the release below. The
    // parent must be the wrapper itself, not the implementation inside it.
    Node* parent = clone->getParent(1);
    EXPECT_EQ(parent, static_cast<Node*>(deep.get()));
    parent->release();
}

TEST_F(WContainerMembersTest, CopyBackwardsCopiesFromTheSourcesImplementation)
{
    expectFlatCopyBackwards<WArrayOfObjects>();
    expectFlatCopyBackwards<WListOfObjects>();
    expectTreeCopyBackwards<ITreeNodeArrayOfObjects>(makeWrapper<WTreeNodeArrayOfObjects>(),
                                                     makeWrapper<WTreeNodeArrayOfObjects>(),
                                                     makeWrapper<WTreeNodeArrayOfObjects>());
    // Without the explicit second argument W would be deduced as TestElement, and the template
    // would not be working on the wrapper class under test.
    expectTreeCopyBackwards<ITreeNodeListOfObjects, WTreeNodeListOfObjects>(new TestElement(), new TestElement(),
                                                                            new TestElement());
}

// An array whose private part notes the steps it is asked for, and the
// source its copy step is given, before running them.
class RecordingArrayPart : public ArrayOfObjectsReserved {
public:
    // p_part is the part that does the real work; this object wraps it and passes each step on.
    RecordingArrayPart(ArrayOfObjects* p_owner, ArrayOfObjectsReserved* p_part)
        : ArrayOfObjectsReserved(p_owner), m_part(p_part), m_source(nullptr)
    {
    }

    // Frees the recorder alone and leaves m_part untouched. It relies on the recorder having been
    // created with new, as RecordingArray does.
    void destroy() override { delete this; }
    void init_This() override
    {
        m_steps.push_back("init");
        m_part->init_This();
    }
    void release_This() override
    {
        m_steps.push_back("release");
        m_part->release_This();
    }
    // Notes the source exactly as received, before the real part can act on it, so the test can
    // tell an implementation from a wrapper.
    void copy_This(const IObject* p_src, bool_t p_deep) override
    {
        m_steps.push_back("copy " + flag(p_deep));
        m_source = p_src;
        m_part->copy_This(p_src, p_deep);
    }
    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        m_steps.push_back("read");
        return m_part->readSerialized_This(p_deserializer);
    }
    // The text holds the first-pass flag and then the header flag: a first pass without header
    // gives "write 10". p_hasObjectMembers is handed on by reference, so the real part's answer
    // reaches the caller.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override
    {
        m_steps.push_back("write " + flag(p_firstPass) + flag(p_header));
        return m_part->writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    }

    ArrayOfObjectsReserved* m_part;
    // Holds the source of the latest copy step; each further copy overwrites it.
    const IObject* m_source;
    std::vector<std::string> m_steps;
};

// An array that behaves as usual but hands out the recorder whenever its part is asked for.
class RecordingArray : public ArrayOfObjects {
public:
    // The qualified call fetches the base class's part. An unqualified one would select the
    // override below and return m_recording before it has a value.
    RecordingArray() : m_recording(new RecordingArrayPart(this, ArrayOfObjects::getReserved())) {}
    ~RecordingArray() override { m_recording->destroy(); }

    using ArrayOfObjects::getReserved;
    // The override would hide other overloads of getReserved in the base class; the using
    // declaration above keeps them visible.
    ArrayOfObjectsReserved* getReserved() override { return m_recording; }

    RecordingArrayPart* m_recording;
};

// Has the form the factory table stores as a creator: no arguments, and a new array returned
// through its interface.
IArrayOfObjects* createRecordingArray()
{
    return new RecordingArray();
}

// Each step member runs the step of the implementation's own part, found
// through the array's accessor; the copy step gets the source's
// implementation, never the source wrapper, and the deep flag as given.
TEST_F(WContainerMembersTest, TheStepMembersRunTheImplementationsPart)
{
    // The creator must be replaced before any wrapper is made, since a wrapper gets its
    // implementation from the factory when it is attached. The entry is changed under the table's
    // write lock.
    CoreFactoryTable* table = m_setup->m_core;
    table->m_lock.writeLock();
    table->setEntry(VEK_CORE_SLOT_ARRAY_OF_OBJECTS, &createRecordingArray);
    table->m_lock.unlock();

    Owned<TestCounted> a(new TestCounted(1));
    Owned<WArrayOfObjects> wrapper(makeWrapper<WArrayOfObjects>()), source(makeWrapper<WArrayOfObjects>());
    // The cast succeeds because the replaced creator built this implementation. The source has a
    // recorder of its own, so its steps do not mix with those read here.
    RecordingArrayPart* part = dynamic_cast<RecordingArray*>(wrapper->m_interfaceArrayOfObjects)->m_recording;
    source->pushBack(a.get());
    wrapper->pushBack(a.get());

    // Releasing empties the wrapper, and initialising follows before anything is copied in, so the
    // flat copy starts at index 0.
    wrapper->release_Backwards();
    EXPECT_EQ(wrapper->getSize(), 0u);
    wrapper->init_Backwards();
    wrapper->copy_Backwards(source.get(), 0);
    EXPECT_EQ(part->m_source, source->m_interfaceObject);
    EXPECT_EQ(wrapper->get(0), a.get());
    // Copying appends: the flat copy put the original at index 0, and this deep one adds a clone
    // at index 1.
    wrapper->copy_Backwards(source.get(), 1);
    EXPECT_EQ(part->m_source, source->m_interfaceObject);
    EXPECT_NE(wrapper->get(1), a.get());

    CallNoting<NullDeserializer> deserializer;
    // The step's result of 0 has to come back through the wrapper.
    EXPECT_EQ(wrapper->readSerialized_Backwards(&deserializer), 0);
    RecordingSerializer serializer(0);
    bool_t hasObjectMembers = 0;
    // The differing flags 1 and 0 would reveal swapped arguments, which would be recorded as
    // "write 01".
    EXPECT_EQ(wrapper->writeSerialized_Backwards(&serializer, 1, 0, hasObjectMembers), 1);
    // The list is exact, so the pushBack calls above must leave no entry, and each step member
    // must run its step once.
    EXPECT_EQ(part->m_steps,
              (std::vector<std::string>{"release", "init", "copy 0", "copy 1", "read", "write 10"}));

    // The part refuses a source of another class, which changes nothing.
    part->m_part->copy_This(a.get(), 1);
    // The two elements are the original from the flat copy and the clone from the deep one. The
    // three references to a are its holder, the source and the wrapper's index 0. Because the call
    // goes to m_part directly, the recorder does not see it.
    EXPECT_EQ(wrapper->getSize(), 2u);
    EXPECT_EQ(a->references(), 3u);
}

// A tree node that leaves its children out of its stored form on demand,
// through its wrapper's write step.
template <class W>
class WithoutNodesWriter : public W {
public:
    // Attaches the implementation at once, so a plain new yields a usable node. The call needs
    // this-> because W is a template parameter.
    WithoutNodesWriter() : m_withoutNodes(0) { this->initObjectInterface(); }

    // A text format gets two calls of the write step, with first-pass flag 1 and then 0; a binary
    // format gets a single call with 0. If the first call fails, 0 is returned and no second one
    // is made. Both passes use the same m_withoutNodes, so they agree on whether the children are
    // written.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
        if (!this->writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers, m_withoutNodes)) {
            return 0;
        }
        return twoPasses ? this->writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers,
                                                           m_withoutNodes)
                         : 1;
    }

    // Read anew at each write, so a test can switch it between two saves of the same node.
    bool_t m_withoutNodes;
};

// With the last flag set the node is written as a node without children
// is: its own members and an absent "nodes" object; without it, with its
// children.
template <class Node, class W>
void expectWrittenWithoutNodes(W* p_node, bool_t& p_withoutNodes)
{
    // p_withoutNodes refers to a field inside this very node, so setting it steers the next save,
    // and it must not be touched once the holder has let the node go.
    Owned<W> node(p_node);
    Owned<Node> child(vek_createObject<Node>());
    node->pushBack(child.get());
    // Requested before the first save so that the texts compared below carry the same GUID.
    node->getGUID();
    // The child's GUID serves as its fingerprint: it is in the text exactly when the child was
    // written.
    const std::string childGUID = vek_convertGUIDToString(child->getGUID()).getData();
    for (const char* format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        p_withoutNodes = 0;
        const std::string full = savedText(node.get(), format);
        p_withoutNodes = 1;
        const std::string without = savedText(node.get(), format);
        EXPECT_NE(full.find(childGUID), std::string::npos) << full;
        EXPECT_EQ(without.find(childGUID), std::string::npos) << without;

        // Builds the reference case, a node that really has no children and is saved with the flag
        // off. The child outlives the clearing through its own holder and is put back for the next
        // format.
        node->clearNodes();
        p_withoutNodes = 0;
        EXPECT_EQ(savedText(node.get(), format), without);
        node->pushBack(child.get());
    }

    // The child container goes to the serializer as an absent object.
    RecordingSerializer serializer(0);
    bool_t hasObjectMembers = 0;
    // The flag is passed directly here, so m_withoutNodes plays no part. The child is in the node
    // again, so the single null object stands for a container that was left out, not one that was
    // empty.
    node->writeSerialized_Backwards(&serializer, 0, 0, hasObjectMembers, 1);
    EXPECT_EQ(std::count(serializer.m_calls.begin(), serializer.m_calls.end(), "writeNullSingleObject"), 1);
}

TEST_F(WContainerMembersTest, TheTreeNodeWriteStepCanLeaveTheChildrenOut)
{
    // The raw pointer is kept just long enough to pass the flag's reference along with the node;
    // the helper takes ownership. TestElement below brings a flag of the same name.
    WithoutNodesWriter<WTreeNodeArrayOfObjects>* array = new WithoutNodesWriter<WTreeNodeArrayOfObjects>();
    expectWrittenWithoutNodes<ITreeNodeArrayOfObjects>(array, array->m_withoutNodes);
    TestElement* element = new TestElement();
    expectWrittenWithoutNodes<ITreeNodeListOfObjects>(element, element->m_withoutNodes);
}

// ---------------------------------------------------------------------------
// A class derived from the tree-node list wrapper.

// The element's node names it as its top-level interface, so its children,
// and their children's root, name the element; its own part comes after the
// node. Clones and copies are elements with the node's children and the
// element's value.
TEST_F(WContainerMembersTest, AnElementIsTheParentOfItsChildren)
{
    Owned<TestElement> element(new TestElement());
    ASSERT_NE(element->m_elementReserved, nullptr);
    EXPECT_EQ(element->m_elementReserved->m_object, element.get());
    EXPECT_EQ(element->m_interfaceTreeNodeListOfObjects->getTopLevelInterface(), static_cast<IObject*>(element.get()));

    // The child is a node straight from the factory and the grandchild is an element, so the
    // parent chain crosses both kinds.
    Owned<ITreeNodeListOfObjects> child(vek_createObject<ITreeNodeListOfObjects>());
    Owned<TestElement> grandchild(new TestElement());
    element->pushBack(child.get());
    child->pushBack(grandchild.get());
    element->m_value = 5;
    ITreeNodeListOfObjects* parent = child->getParent(1);
    EXPECT_EQ(parent, static_cast<ITreeNodeListOfObjects*>(element.get()));
    parent->release();
    // The climb goes from the grandchild through the child up to the element. Like getParent,
    // getRoot gives a reference to be dropped; one kept here would hold the element alive past the
    // reset at the end.
    ITreeNodeListOfObjects* root = grandchild->getRoot();
    EXPECT_EQ(root, static_cast<ITreeNodeListOfObjects*>(element.get()));
    root->release();
    EXPECT_EQ(element->findNode(grandchild->getGUID(), 1), static_cast<ITreeNodeListOfObjects*>(grandchild.get()));

    Owned<IObject> cloned(element->clone());
    TestElement* clone = dynamic_cast<TestElement*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_value, 5);
    const std::vector<IObject*> children = contentOf(clone->getNodes());
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NE(children[0], static_cast<IObject*>(child.get()));
    parent = dynamic_cast<ITreeNodeListOfObjects*>(children[0])->getParent(1);
    EXPECT_EQ(parent, static_cast<ITreeNodeListOfObjects*>(clone));
    parent->release();
    // Clones keep their GUIDs, so the original's GUID finds the copy inside the cloned tree. The
    // cast shows that the copy two levels down is still a TestElement and not a bare node.
    TestElement* grandclone =
        dynamic_cast<TestElement*>(clone->findNode(grandchild->getGUID(), 1));
    ASSERT_NE(grandclone, nullptr);
    EXPECT_NE(grandclone, grandchild.get());

    // The element's end unlinks its children.
    element.reset(nullptr);
    // The holder had the last reference, so the reset destroyed the element. The child lives on
    // through its own holder and must report no parent; with null returned there is nothing to
    // release.
    EXPECT_EQ(child->getParent(1), nullptr);
}

// ---------------------------------------------------------------------------
// Assertions: the wrapper's under "common" with its member's signature, the
// core part's under "core" with the owner's copy step (clang spells a
// pointer "T *").

struct DeathCase {
    const char* m_name;
    // False leaves the factory without creators, so attaching fails; true gives working wrappers,
    // so that the scenario gets as far as the null copy.
    bool m_initializeCore;
    std::function<void()> m_scenario;
    // A regular expression, so parentheses and stars are escaped; the optional space before a star
    // accepts either compiler's spelling of a pointer.
    const char* m_pattern;
};

// Googletest runs suites whose names end in DeathTest ahead of the others, so the suffix matters.
TEST(WContainerMembersDeathTest, BrokenPreconditionsEndTheProcess)
{
    const std::vector<DeathCase> cases = {
        {"array without a creator", false, [] { WArrayOfObjects().initObjectInterface(); },
         "ERROR common void vek::WArrayOfObjects::initObjectInterface\\(\\) - "
         "assert\\(interfaceArrayOfObjects != NULL\\)"},
        {"list without a creator", false, [] { WListOfObjects().initObjectInterface(); },
         "ERROR common void vek::WListOfObjects::initObjectInterface\\(\\) - "
         "assert\\(interfaceListOfObjects != NULL\\)"},
        {"tree-node array without a creator", false, [] { WTreeNodeArrayOfObjects().initObjectInterface(); },
         "ERROR common void vek::WTreeNodeArrayOfObjects::initObjectInterface\\(\\) - "
         "assert\\(interfaceTreeNodeArrayOfObjects != NULL\\)"},
        {"element without a creator", false, [] { TestElement(); },
         "ERROR common void vek::WTreeNodeListOfObjects::initObjectInterface\\(\\) - "
         "assert\\(interfaceTreeNodeListOfObjects != NULL\\)"},
        {"array copy from null", true, [] { makeWrapper<WArrayOfObjects>()->copy_Backwards(nullptr, 0); },
         "ERROR common void vek::WArrayOfObjects::copy_Backwards\\(const vek::WArrayOfObjects ?\\*, bool_t\\) - "
         "assert\\(p_src != NULL\\)"},
        {"list copy from null", true, [] { makeWrapper<WListOfObjects>()->copy_Backwards(nullptr, 1); },
         "ERROR common void vek::WListOfObjects::copy_Backwards\\(const vek::WListOfObjects ?\\*, bool_t\\) - "
         "assert\\(p_src != NULL\\)"},
        {"tree-node array copy from null", true,
         [] { makeWrapper<WTreeNodeArrayOfObjects>()->copy_Backwards(nullptr, 0); },
         "ERROR common void vek::WTreeNodeArrayOfObjects::copy_Backwards\\(const vek::WTreeNodeArrayOfObjects ?\\*, "
         "bool_t\\) - assert\\(p_src != NULL\\)"},
        {"tree-node list copy from null", true,
         [] { static_cast<WTreeNodeListOfObjects*>(new TestElement())->copy_Backwards(nullptr, 1); },
         "ERROR common void vek::WTreeNodeListOfObjects::copy_Backwards\\(const vek::WTreeNodeListOfObjects ?\\*, "
         "bool_t\\) - assert\\(p_src != NULL\\)"},
        {"array part copy from null", true,
         [] { makeWrapper<WArrayOfObjects>()->m_interfaceArrayOfObjects->getReserved()->copy_This(nullptr, 0); },
         "ERROR core void vek::ArrayOfObjects::copy_Backwards\\(const vek::IArrayOfObjects ?\\*, bool_t\\) - "
         "assert\\(p_src != NULL\\)"},
        {"list part copy from null", true,
         [] { makeWrapper<WListOfObjects>()->m_interfaceListOfObjects->getReserved()->copy_This(nullptr, 0); },
         "ERROR core void vek::ListOfObjects::copy_Backwards\\(const vek::IListOfObjects ?\\*, bool_t\\) - "
         "assert\\(p_src != NULL\\)"},
        {"tree-node array part copy from null", true,
         [] {
             // Calling the part directly skips the wrapper, whose own check would stop the null
             // first under "common"; this way the assertion under "core" is reached.
             makeWrapper<WTreeNodeArrayOfObjects>()->m_interfaceTreeNodeArrayOfObjects->getReserved()->copy_This(
                 nullptr, 0);
         },
         "ERROR core void vek::TreeNodeArrayOfObjects::copy_Backwards\\(const vek::ITreeNodeArrayOfObjects ?\\*, "
         "bool_t\\) - assert\\(p_src != NULL\\)"},
        {"tree-node list part copy from null", true,
         [] { (new TestElement())->m_interfaceTreeNodeListOfObjects->getReserved()->copy_This(nullptr, 0); },
         "ERROR core void vek::TreeNodeListOfObjects::copy_Backwards\\(const vek::ITreeNodeListOfObjects ?\\*, "
         "bool_t\\) - assert\\(p_src != NULL\\)"},
    };
    // The check after the loop runs with no CoreSetup at all. Its pattern joins two messages, the
    // factory's and the assertion's, with an expression that also matches line breaks.
    for (const DeathCase& test : cases) {
        SCOPED_TRACE(test.m_name);
        // The block runs in a child process and must end with exit code 1. Googletest matches the
        // pattern against standard error, so standard output is redirected there first, before the
        // setup or the scenario can print.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(test.m_initializeCore, false);
                test.m_scenario();
            },
            testing::ExitedWithCode(1), test.m_pattern);
    }
    // Without application data the factory gives nothing either.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            WListOfObjects().initObjectInterface();
        },
        testing::ExitedWithCode(1),
        "Application data is NULL, cannot create object from name ListOfObjects. Return NULL(.|\n)*"
        "assert\\(interfaceListOfObjects != NULL\\)");
}

}  // namespace test_w_container_members
