/*
 * Puts a bare container and a wrapped one through the same scripted calls and requires the same
 * text after every step. No expected values are written down for these scripts: the bare
 * implementation is the reference, and a call that the wrapper passes on differently shows up as a
 * differing line. runSteps builds a fresh scene around the container, and each line joins what a
 * step returned with what the scene's state() reads afterwards. Steps work on the content their
 * predecessors left, so their order is part of the script. One further test compares list
 * iterators directly, because equal text cannot show that two iterators are the same position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_w_array_of_objects.h"
#include "vek_common/collections/vek_w_list_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_array_of_objects.h"
#include "vek_core/collections/vek_list_of_objects.h"
#include "vek_core/collections/vek_tree_node_array_of_objects.h"
#include "vek_core/collections/vek_tree_node_list_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_element.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_w_array_and_list_containers {

using namespace vek;
using namespace vek_test;

// Guards the tests against leaked references: a counted object that outlives its test raises the
// live tally, and the destructor reports it.
class WContainersTest : public testing::Test {
protected:
    // The members are set up in the order of their declaration, so the tally is taken with the
    // core already running.
    WContainersTest() : m_setup(true), m_before(TestCounted::tally()) {}
    // The body runs before m_setup is torn down and after the test's own locals are gone, so it
    // sees a running core and no object still in legitimate use.
    ~WContainersTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live); }

    CoreSetup m_setup;
    CountedTally m_before;
};

// ---------------------------------------------------------------------------
// The same calls on a bare implementation and on a wrapper give the same
// results, step by step: each step notes its results and the container's
// content, the references of the objects involved included.

template <class I, class Scene>
struct Step {
    // Starts the trace line, so that a mismatch names the step it came from.
    const char* m_name;
    // Returns the call's own results as text, or an empty string where the container's content
    // tells enough.
    std::function<std::string(I*, Scene&)> m_call;
};

// Takes over the caller's reference to p_container and releases it at the end. The scene outlives
// that release, so its destructor must not touch m_self.
template <class I, class Scene>
std::vector<std::string> runSteps(I* p_container, const std::vector<Step<I, Scene>>& p_steps)
{
    Scene scene(p_container);
    std::vector<std::string> trace;
    for (const Step<I, Scene>& step : p_steps) {
        // The call needs a statement of its own: within one expression, state() might be evaluated
        // before the call has changed anything.
        const std::string results = step.m_call(p_container, scene);
        trace.push_back(std::string(step.m_name) + ": " + results + " | " + scene.state());
    }
    p_container->release();
    return trace;
}

// The two runs follow one another, each with objects of its own. A trace may therefore hold names,
// counts and flags but no addresses or new GUIDs, which would differ from run to run.
template <class I, class Scene>
void expectSameTraces(I* p_bare, I* p_wrapped, const std::vector<Step<I, Scene>>& p_steps)
{
    const std::vector<std::string> bare = runSteps(p_bare, p_steps);
    const std::vector<std::string> wrapped = runSteps(p_wrapped, p_steps);
    // The loop below indexes both traces by the length of the first, so unequal lengths must stop
    // here.
    ASSERT_EQ(bare.size(), wrapped.size());
    for (size_t index = 0; index < bare.size(); ++index) {
        EXPECT_EQ(wrapped[index], bare[index]);
    }
}

std::string flag(bool_t p_value)
{
    return p_value ? "1" : "0";
}

// Two counted objects and a source container [a, null, b] of the kind; the
// container under test is "self".
template <class I>
struct FlatScene {
    // m_a and m_b start with the scene's own reference and gain one more from the source. Before
    // the first step both counts read 2.
    explicit FlatScene(I* p_self) : m_self(p_self), m_a(new TestCounted(1)), m_b(new TestCounted(2)), m_source(nullptr)
    {
        m_source = vek_createObject<I>();
        m_source->pushBack(m_a);
        m_source->pushBack(nullptr);
        m_source->pushBack(m_b);
        // Settles the source's GUID up front, so that the step that compares GUIDs after a copy
        // has a fixed value to look at.
        m_source->getGUID();
    }
    ~FlatScene()
    {
        m_source->release();
        m_a->release();
        m_b->release();
    }

    // Turns a pointer into text that is the same in both runs. Identity is checked first, so a
    // shared object reads "a"; a TestCounted at another address is taken for a copy and reads, for
    // value 1, "clone 1".
    std::string name(IObject* p_object) const
    {
        if (p_object == nullptr) {
            return "null";
        }
        if (p_object == m_a || p_object == m_b) {
            return p_object == m_a ? "a" : "b";
        }
        TestCounted* counted = dynamic_cast<TestCounted*>(p_object);
        return counted != nullptr ? "clone " + std::to_string(counted->m_value) : p_object->getClassName().getData();
    }
    std::string owners() const
    {
        // references() includes the scene's own hold, so a reading of 1 means that no container
        // holds the object any more.
        return "a:" + std::to_string(m_a->references()) + " b:" + std::to_string(m_b->references());
    }
    std::string state() const;

    I* m_self;
    TestCounted* m_a;
    TestCounted* m_b;
    I* m_source;
};

// The capacity is part of the text, so a wrapper whose array grows differently is noticed even
// when the entries agree.
template <>
std::string FlatScene<IArrayOfObjects>::state() const
{
    std::string text = "[";
    for (uint32_t index = 0; index < m_self->getSize(); ++index) {
        text += (index > 0 ? " " : "") + name(m_self->get(index));
    }
    return text + "] capacity " + std::to_string(m_self->getCapacity()) + " " + owners();
}

// Walked with the iterators the container under test hands out.
template <>
std::string FlatScene<IListOfObjects>::state() const
{
    // After the "push" step the entries read "b a null a". a is then held by the scene, the source
    // and two entries, b by the scene, the source and one, which gives "a:4 b:3".
    std::string text = "[";
    for (IListOfObjects::iterator it = m_self->begin(); it != m_self->end(); ++it) {
        text += (it == m_self->begin() ? "" : " ") + name(*it);
    }
    return text + "] count " + std::to_string(m_self->getCount()) + " changed " + flag(m_self->isChanged()) + " " +
           owners();
}

typedef FlatScene<IArrayOfObjects> ArrayScene;
typedef FlatScene<IListOfObjects> ListScene;

// The same part of the same implementation, seen through the interface.
template <class I>
std::string partOwner(I* p_container)
{
    return p_container->getReserved()->m_object->getClassName().getData();
}

TEST_F(WContainersTest, AWrappedArrayAnswersAsTheArray)
{
    const std::vector<Step<IArrayOfObjects, ArrayScene>> steps = {
        {"pushBack",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // Gives the array the same layout as the source: a, null, b at 0 to 2. The following
             // steps count on these positions.
             p_array->pushBack(p_scene.m_a);
             p_array->pushBack(nullptr);
             p_array->pushBack(p_scene.m_b);
             return std::string();
         }},
        {"get",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // Index 3 is one past the last entry, so the step also records how a read beyond the
             // end is answered.
             return p_scene.name(p_array->get(0)) + " " + p_scene.name(p_array->get(2)) + " " +
                    p_scene.name(p_array->get(3)) + " data " + flag(p_array->getData() != nullptr);
         }},
        {"replace past the end",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // The entries end at 2, so writing to 6 leaves a gap at 3, 4 and 5. The trace shows
             // the size and what fills the gap.
             p_array->replace(6, p_scene.m_a);
             return std::string();
         }},
        {"replace the last with null",
         [](IArrayOfObjects* p_array, ArrayScene&) {
             // Writes to the same index again, now with null. The count of a in the trace tells
             // whether the entry's old reference was given back.
             p_array->replace(6, nullptr);
             return std::string();
         }},
        {"replace too far",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // The call returns nothing, so the content and the capacity have to tell whether it
             // was refused. An array that accepted index 16777220 would put that many entries into
             // the trace.
             p_array->replace(0x1000004, p_scene.m_b);
             return std::string();
         }},
        {"replace in place",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // One entry changes from a to b, so one reference must move from a's count to b's.
             p_array->replace(0, p_scene.m_b);
             return std::string();
         }},
        {"popBack",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // popBack hands the entries' references to the caller. The names are taken before the
             // releases, as an object may end with its last one.
             IObject* popped[2] = {nullptr, nullptr};
             p_array->popBack(popped, 2);
             const std::string names = p_scene.name(popped[0]) + " " + p_scene.name(popped[1]);
             for (IObject* object : popped) {
                 if (object != nullptr) {
                     object->release();
                 }
             }
             return names;
         }},
        {"shallow copy",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             // A shallow copy shares the source's objects, which therefore keep their names; the
             // deep copy in the next step shows as "clone 1" and "clone 2".
             p_array->copy(p_scene.m_source, 0);
             return std::string();
         }},
        {"deep copy",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             p_array->copy(p_scene.m_source, 1);
             return std::string();
         }},
        {"copyFromSameClass",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             p_array->copyFromSameClass(p_scene.m_source);
             // The copy takes over the source's GUID as well, which the entries alone would not
             // show.
             return flag(p_array->getGUID() == p_scene.m_source->getGUID());
         }},
        {"clone",
         [](IArrayOfObjects* p_array, ArrayScene& p_scene) {
             IObject* clone = p_array->clone();
             IArrayOfObjects* array = dynamic_cast<IArrayOfObjects*>(clone);
             // The class name is part of the result, so the clone of a wrapper must report the
             // same class as the clone of the bare array.
             const std::string text = std::string(clone->getClassName().getData()) + " " +
                                      p_scene.name(array->get(0)) + " " + std::to_string(array->getSize());
             clone->release();
             return text;
         }},
        {"identity",
         [](IArrayOfObjects* p_array, ArrayScene&) {
             return std::string(p_array->getClassName().getData()) + " '" + p_array->getTypeName().getData() + "' " +
                    flag(p_array->findClassGUID(IArrayOfObjects::getClassGUIDStatic())) + " " + partOwner(p_array);
         }},
        {"clear",
         [](IArrayOfObjects* p_array, ArrayScene&) {
             p_array->clear();
             return std::string();
         }},
    };
    // The cast to the interface lets both arguments deduce the same I. Each call hands over one
    // reference, which runSteps gives back.
    expectSameTraces(vek_createObject<IArrayOfObjects>(), static_cast<IArrayOfObjects*>(makeWrapper<WArrayOfObjects>()),
                     steps);
}

TEST_F(WContainersTest, AWrappedListAnswersAsTheList)
{
    const std::vector<Step<IListOfObjects, ListScene>> steps = {
        {"empty",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // The const pointer selects the const overloads, which the wrapper has to pass on
             // separately. Popping from an empty list comes first, so that the reads afterwards
             // would show any damage.
             const IListOfObjects* list = p_list;
             p_list->popFront();
             return flag(p_list->isEmpty()) + " " + flag(p_list->begin() == p_list->end()) + " " +
                    p_scene.name(p_list->front()) + " " + p_scene.name(list->back());
         }},
        {"push",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // Builds "b a null a": a stands there twice and null once, which the counting,
             // finding and removing steps below rely on.
             std::string text = flag(p_list->pushBack(p_scene.m_a));
             text += flag(p_list->pushFront(p_scene.m_b));
             text += flag(p_list->pushBack(nullptr));
             return text + flag(p_list->pushBack(p_scene.m_a));
         }},
        {"ends",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // With "b a null a" the step reads "b b a a 2 1": both ends through both overloads,
             // then the entries of a and of null.
             const IListOfObjects* list = p_list;
             return p_scene.name(p_list->front()) + " " + p_scene.name(list->front()) + " " +
                    p_scene.name(p_list->back()) + " " + p_scene.name(list->back()) + " " +
                    std::to_string(p_list->countOf(p_scene.m_a)) + " " + std::to_string(list->countOf(nullptr));
         }},
        {"find",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             const IListOfObjects* list = p_list;
             std::string text;
             // find stops at the first match, so the walk from there covers "a null a". The
             // iterator must therefore lead on through the list and reach the same end() that the
             // list gives.
             for (IListOfObjects::iterator it = p_list->find(p_scene.m_a); it != p_list->end(); ++it) {
                 text += p_scene.name(*it) + " ";
             }
             // Null is a value that can be searched for, not a sign of nothing found. The source
             // was not put into the list, so its search has to come back as end().
             return text + flag(list->find(nullptr) != list->end()) + " " +
                    flag(p_list->find(p_scene.m_source) == p_list->end());
         }},
        {"insert",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // Tries a position at the front, in the middle and at end(), with both values of the
             // flag. With 1 the new entry goes behind the position.
             p_list->insert(p_list->begin(), 0, p_scene.m_a);
             p_list->insert(p_list->find(nullptr), 1, p_scene.m_b);
             p_list->insert(p_list->end(), 0, nullptr);
             return std::string();
         }},
        {"remove",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // Two entries are b by now, and the single-position form has to take out the first of
             // them.
             IListOfObjects::iterator position = p_list->find(p_scene.m_b);
             p_list->remove(position);
             IListOfObjects::iterator first = p_list->find(nullptr);
             // last is derived from first before the removal, because an iterator cannot be moved
             // on once its entry is gone.
             IListOfObjects::iterator last = first;
             ++last;
             p_list->remove(first, last);
             return std::string();
         }},
        {"pop",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // The pops do not give the entry's reference back; it passes to the caller. Both ends
             // are therefore read before they are popped and released afterwards, or the tally in
             // the fixture would not come out even.
             IObject* first = p_list->front();
             p_list->popFront();
             IObject* last = p_list->back();
             p_list->popBack();
             const std::string names = p_scene.name(first) + " " + p_scene.name(last);
             for (IObject* object : {first, last}) {
                 if (object != nullptr) {
                     object->release();
                 }
             }
             return names;
         }},
        {"swap",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             // Resets the flag that earlier steps have set, so that "changed" in the trace tells
             // what swap itself does.
             p_list->setChanged(0);
             IListOfObjects* other = vek_createObject<IListOfObjects>();
             other->pushBack(p_scene.m_b);
             // The list under test now holds b alone and other has its former content. Releasing
             // other drops those entries, which shows in the owner counts.
             p_list->swap(other);
             const std::string text = p_scene.name(other->front()) + " " + std::to_string(other->getCount());
             other->release();
             return text;
         }},
        {"shallow copy",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             p_list->copy(p_scene.m_source, 0);
             return std::string();
         }},
        {"deep copy",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             p_list->copy(p_scene.m_source, 1);
             return std::string();
         }},
        {"clone",
         [](IListOfObjects* p_list, ListScene& p_scene) {
             IObject* clone = p_list->clone();
             IListOfObjects* list = dynamic_cast<IListOfObjects*>(clone);
             // The list is a deep copy of the source here, so its clone ends in "clone 2" and
             // counts 3 entries, the null included.
             const std::string text = std::string(clone->getClassName().getData()) + " " +
                                      p_scene.name(list->back()) + " " + std::to_string(list->getCount());
             clone->release();
             return text;
         }},
        {"identity",
         [](IListOfObjects* p_list, ListScene&) {
             return std::string(p_list->getClassName().getData()) + " '" + p_list->getTypeName().getData() + "' " +
                    flag(p_list->findClassGUID(IListOfObjects::getClassGUIDStatic())) + " " + partOwner(p_list);
         }},
        {"clear",
         [](IListOfObjects* p_list, ListScene&) {
             // As with swap, the flag is reset so that the trace shows the effect of clear alone.
             p_list->setChanged(0);
             p_list->clear();
             return std::string();
         }},
    };
    expectSameTraces(vek_createObject<IListOfObjects>(), static_cast<IListOfObjects*>(makeWrapper<WListOfObjects>()),
                     steps);
}

// The iterators a wrapped list hands out are its implementation's: equal to
// those the list gives itself, and walking the list's own nodes.
TEST_F(WContainersTest, AWrappedListHandsOutItsListsIterators)
{
    Owned<TestCounted> a(new TestCounted(1)), b(new TestCounted(2));
    Owned<WListOfObjects> wrapper(makeWrapper<WListOfObjects>());
    // The list behind the wrapper, reached directly, so that both views can be compared on one and
    // the same content.
    IListOfObjects* list = wrapper->m_interfaceListOfObjects;
    const IListOfObjects* constList = list;
    // Needed to call the const begin, end and find, which give another iterator type.
    const WListOfObjects* constWrapper = wrapper.get();
    wrapper->pushBack(a.get());
    wrapper->pushBack(b.get());

    EXPECT_TRUE(wrapper->begin() == list->begin());
    EXPECT_TRUE(wrapper->end() == list->end());
    EXPECT_TRUE(wrapper->find(b.get()) == list->find(b.get()));
    EXPECT_TRUE(constWrapper->begin() == constList->begin());
    EXPECT_TRUE(constWrapper->end() == constList->end());
    EXPECT_TRUE(constWrapper->find(a.get()) == constList->find(a.get()));
    // An object that is not in the list must give the list's own end(), or loops that compare
    // against end() would run on.
    EXPECT_TRUE(wrapper->find(wrapper.get()) == list->end());

    std::vector<IObject*> walked;
    for (IListOfObjects::iterator it = wrapper->begin(); it != wrapper->end(); ++it) {
        walked.push_back(*it);
    }
    EXPECT_EQ(walked, (std::vector<IObject*>{a.get(), b.get()}));
    walked.clear();
    for (IListOfObjects::const_iterator it = constWrapper->begin(); it != constWrapper->end(); ++it) {
        walked.push_back(*it);
    }
    EXPECT_EQ(walked, (std::vector<IObject*>{a.get(), b.get()}));

    // A position the wrapper gave works in the list, and the other way round.
    IListOfObjects::iterator position = wrapper->find(a.get());
    list->remove(position);
    // The removal above took away the entry that position stood on, so it is set anew before it is
    // used again.
    position = list->begin();
    // The list holds b alone and position stands on it. The flag 1 puts a behind it, which makes a
    // the last entry.
    wrapper->insert(position, 1, a.get());
    EXPECT_EQ(list->back(), a.get());
    // One reference for the test and one for the new entry: the removed entry has given its own
    // back.
    EXPECT_EQ(a->references(), 2u);
}

// ---------------------------------------------------------------------------
// Tree nodes: two children c1 and c2, a grandchild g under c1, and a source
// node of the kind holding c2; "self" is the node under test (the wrapper,
// or the element, when wrapped).

template <class Node>
struct TreeScene {
    // The node under test is not touched here; c1 and c2 come to it with the first step. Until
    // then g has c1 as its parent and c2 has the source.
    explicit TreeScene(Node* p_self)
        : m_self(p_self),
          m_c1(vek_createObject<Node>()),
          m_c2(vek_createObject<Node>()),
          m_g(vek_createObject<Node>()),
          m_source(vek_createObject<Node>())
    {
        m_c1->pushBack(m_g);
        // c2 has a home already, so adding it to the node under test also shows how a child in two
        // nodes changes its parent.
        m_source->pushBack(m_c2);
    }
    ~TreeScene()
    {
        // runSteps has released the node under test before this, and that node unlinked its
        // children as it ended, so none of them still names it.
        for (Node* node : {m_source, m_g, m_c2, m_c1}) {
            node->release();
        }
    }

    std::string name(IObject* p_object) const
    {
        if (p_object == nullptr) {
            return "null";
        }
        if (p_object == m_self || p_object == m_source) {
            return p_object == m_self ? "self" : "source";
        }
        const Node* nodes[] = {m_c1, m_c2, m_g};
        const char* names[] = {"c1", "c2", "g"};
        // A deep copy of a node keeps its GUID. Another address with c1's GUID therefore reads
        // "clone c1", which is why the address is compared before the GUID.
        for (int index = 0; index < 3; ++index) {
            if (p_object == nodes[index]) {
                return names[index];
            }
            if (p_object->getGUID() == const_cast<Node*>(nodes[index])->getGUID()) {
                return std::string("clone ") + names[index];
            }
        }
        return p_object->getClassName().getData();
    }
    // The parent p_level steps up; the reference it comes with is given back.
    std::string parent(Node* p_node, uint32_t p_level) const
    {
        Node* parent = p_node->getParent(p_level);
        const std::string text = name(parent);
        if (parent != nullptr) {
            parent->release();
        }
        return text;
    }
    // Specialised for each kind, since one container is read by index and the other walked with
    // iterators.
    std::string children(Node* p_node) const;
    std::string state() const
    {
        // The marks count the steps up: "c1^" is c1's parent and "g^^" the parent of g's parent.
        // The two counts at the end are printed without a gap and leave out one owner each: with
        // c1 in self, and c2 in both self and the source, they read 24.
        return children(m_self) + " c1^" + parent(m_c1, 1) + " c2^" + parent(m_c2, 1) + " g^^" + parent(m_g, 2) +
               " owners " + std::to_string(m_c1->getReferenceCount()) + std::to_string(m_c2->getReferenceCount());
    }

    Node* m_self;
    Node* m_c1;
    Node* m_c2;
    Node* m_g;
    Node* m_source;
};

template <>
std::string TreeScene<ITreeNodeArrayOfObjects>::children(ITreeNodeArrayOfObjects* p_node) const
{
    IArrayOfObjects* nodes = p_node->getNodes();
    // A node without a container reads differently from one with an empty container, so a wrapper
    // that creates one too early is noticed.
    if (nodes == nullptr) {
        return "no nodes";
    }
    std::string text = "[";
    for (uint32_t index = 0; index < nodes->getSize(); ++index) {
        text += (index > 0 ? " " : "") + name(nodes->get(index));
    }
    return text + "]";
}

template <>
std::string TreeScene<ITreeNodeListOfObjects>::children(ITreeNodeListOfObjects* p_node) const
{
    IListOfObjects* nodes = p_node->getNodes();
    // As for the array, no container and an empty one must not read alike. The container is used
    // without a release, as getNodes gives no reference away.
    if (nodes == nullptr) {
        return "no nodes";
    }
    std::string text = "[";
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        text += (it == nodes->begin() ? "" : " ") + name(*it);
    }
    return text + "]";
}

// The steps both kinds share, given the kind's own first steps.
template <class Node>
std::vector<Step<Node, TreeScene<Node>>> treeSteps(std::vector<Step<Node, TreeScene<Node>>> p_steps)
{
    typedef TreeScene<Node> Scene;
    // The kinds arrive here with different content: the array node still has c2, the list node has
    // had it removed. The steps therefore record what they find and assume no fixed set of
    // children.
    const std::vector<Step<Node, Scene>> shared = {
        {"parents",
         [](Node* p_node, Scene& p_scene) {
             // The node under test is a root, so it has no parent at level 1. From g, level 3 goes
             // one past it: c1, self, then nothing.
             return p_scene.parent(p_node, 0) + " " + p_scene.parent(p_node, 1) + " " + p_scene.parent(p_scene.m_g, 3);
         }},
        {"findNode",
         [](Node* p_node, Scene& p_scene) {
             // For the array node this reads "c2 null g": g is filed in c1's index, so it is found
             // with the recursive flag alone.
             return p_scene.name(p_node->findNode(p_scene.m_c2->getGUID(), 0)) + " " +
                    p_scene.name(p_node->findNode(p_scene.m_g->getGUID(), 0)) + " " +
                    p_scene.name(p_node->findNode(p_scene.m_g->getGUID(), 1));
         }},
        {"GUID walks",
         [](Node* p_node, Scene&) {
             // Just the number is traced, because the GUIDs are new in each run. The array node
             // gives 4, for itself, c1, g and c2.
             List<GUID_t> guids;
             p_node->collectGUIDsWhereAvailable(1, guids);
             return std::to_string(guids.getSize());
         }},
        {"clone",
         [](Node* p_node, Scene& p_scene) {
             // The children of the clone are recognised by their GUIDs, so for the array node they
             // read "[clone c1 null clone c2]".
             IObject* clone = p_node->clone();
             Node* node = dynamic_cast<Node*>(clone);
             const std::string text = std::string(clone->getClassName().getData()) + " " + p_scene.children(node);
             clone->release();
             return text;
         }},
        {"identity",
         [](Node* p_node, Scene&) {
             return std::string(p_node->getClassName().getData()) + " '" + p_node->getTypeName().getData() + "' " +
                    flag(p_node->findClassGUID(Node::getClassGUIDStatic())) + " " + partOwner(p_node);
         }},
        {"clearNodes",
         [](Node* p_node, Scene&) {
             // c2 is still in the source, but its link named this node until now. Clearing leaves
             // it without a parent; the link does not go back to the source.
             p_node->clearNodes();
             return std::string();
         }},
        {"shallow copy",
         [](Node* p_node, Scene& p_scene) {
             // The source holds c2 itself, so "c2^" shows whether the copy relinks a shared child.
             // The two kinds differ in this, while wrapped and bare must agree.
             p_node->copy(p_scene.m_source, 0);
             return std::string();
         }},
        {"deep copy",
         [](Node* p_node, Scene& p_scene) {
             // Replaces the shared c2 with a clone, so c2's owner count must fall back by the
             // container's and the index's references.
             p_node->copy(p_scene.m_source, 1);
             return std::string();
         }},
        {"clear",
         [](Node* p_node, Scene&) {
             p_node->clear();
             return std::string();
         }},
    };
    // The kind's own steps go first because they put in the children that the shared ones look at.
    p_steps.insert(p_steps.end(), shared.begin(), shared.end());
    return p_steps;
}

TEST_F(WContainersTest, AWrappedTreeNodeArrayAnswersAsTheNode)
{
    typedef TreeScene<ITreeNodeArrayOfObjects> Scene;
    // The template argument has to be written out, as a braced list gives the compiler nothing to
    // deduce Node from.
    const std::vector<Step<ITreeNodeArrayOfObjects, Scene>> steps = treeSteps<ITreeNodeArrayOfObjects>({
        {"pushBack",
         [](ITreeNodeArrayOfObjects* p_node, Scene& p_scene) {
             // Builds "[c1 null c2]". c2 gains two owners, changes its parent from the source to
             // this node and stays in the source.
             std::string text = flag(p_node->pushBack(p_scene.m_c1));
             text += flag(p_node->pushBack(nullptr));
             return text + flag(p_node->pushBack(p_scene.m_c2));
         }},
    });
    expectSameTraces(vek_createObject<ITreeNodeArrayOfObjects>(),
                     static_cast<ITreeNodeArrayOfObjects*>(makeWrapper<WTreeNodeArrayOfObjects>()), steps);
}

TEST_F(WContainersTest, AnElementAnswersAsItsTreeNodeList)
{
    typedef TreeScene<ITreeNodeListOfObjects> Scene;
    // An element stands in for the wrapper here: it is a tree node list itself and must give the
    // traces of the plain one.
    const std::vector<Step<ITreeNodeListOfObjects, Scene>> steps = treeSteps<ITreeNodeListOfObjects>({
        {"push",
         [](ITreeNodeListOfObjects* p_node, Scene& p_scene) {
             // The pushes at the front turn the order round, giving "[c2 null c1]".
             std::string text = flag(p_node->pushBack(p_scene.m_c1));
             text += flag(p_node->pushFront(nullptr));
             return text + flag(p_node->pushFront(p_scene.m_c2));
         }},
        {"findParent and getRoot",
         [](ITreeNodeListOfObjects* p_node, Scene& p_scene) {
             // Both searches climb from g through c1 and end at the node under test. Each brings a
             // reference of its own, so a node that was found twice is rightly released twice.
             ITreeNodeListOfObjects* found = p_scene.m_g->findParent(p_node->getGUID());
             ITreeNodeListOfObjects* root = p_scene.m_g->getRoot();
             const std::string text = p_scene.name(found) + " " + p_scene.name(root);
             for (ITreeNodeListOfObjects* node : {found, root}) {
                 if (node != nullptr) {
                     node->release();
                 }
             }
             return text;
         }},
        {"remove",
         [](ITreeNodeListOfObjects* p_node, Scene& p_scene) {
             // The second call asks for a child that has just been taken out, and the third for
             // the null entry. The trace shows the answers along with what is left in the list.
             std::string text = flag(p_node->remove(p_scene.m_c2));
             text += flag(p_node->remove(p_scene.m_c2));
             return text + flag(p_node->remove(nullptr));
         }},
        {"variables by path",
         [](ITreeNodeListOfObjects* p_node, Scene&) {
             // Both calls answer with a value that is traced as a flag, so an element that looks
             // up paths differently from the bare list would show here.
             std::string text = flag(p_node->getVariableReferenceByPath(String("nodes")) == nullptr);
             return text + flag(p_node->setVariableValueByPath(String("nodes"), nullptr));
         }},
    });
    // The new element comes with the one reference that runSteps gives back, just as the created
    // list does.
    expectSameTraces(vek_createObject<ITreeNodeListOfObjects>(),
                     static_cast<ITreeNodeListOfObjects*>(new TestElement()), steps);
}

}  // namespace test_w_array_and_list_containers
