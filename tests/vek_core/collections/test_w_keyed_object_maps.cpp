/*
 * Runs identical call lists against bare implementations of the object maps and against the
 * wrappers around them, and fails where the recorded text differs. A call is a named lambda that
 * returns its result as text; the transcript functions append the container's state after it,
 * owner counts included, so a forwarding mistake and a reference mistake both show up as a
 * differing line. Calls in a list build on what earlier ones left behind, so their order matters.
 * Flat maps and tree nodes have separate scene, call and transcript types but share the formatting
 * of keys and objects. Later tests check the wrappers' own steps, attachment and assertions
 * against fixed expectations.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "vek_common/collections/vek_w_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_sorted_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/collections/vek_tree_node_hash_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_tree_node_sorted_map_of_objects.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_w_keyed_object_maps {

using namespace vek;
using namespace vek_test;

// ---------------------------------------------------------------------------
// The same calls on a bare implementation and on a wrapper, over a few key
// types: every result and every state in between must be the same.

// What one run of the calls works with: its own objects and keys.
template <typename K>
struct Scene {
    Scene()
    {
        // Values run from 1 to 5, so m_objects[2] appears as 3 in the texts. The scene owns one
        // reference to each object, which is why an object held by one map entry as well prints
        // with two owners.
        for (int i = 0; i < 5; ++i) {
            m_objects.push_back(new TestCounted(i + 1));
        }
    }
    ~Scene()
    {
        // Gives back only the scene's own references. In transcript the scene goes before the map
        // does, so an object still stored there lives on until the map lets go of it.
        for (TestCounted* object : m_objects) {
            object->release();
        }
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes the key afresh on each use, so lookups depend on equal keys and not on one shared key
    // object.
    static K key(int p_index) { return KeyCase<K>::make(p_index); }

    std::vector<TestCounted*> m_objects;
};

// A key as the index it was made from.
template <typename K>
std::string keyText(const K& p_key)
{
    // Covers the indexes 0 to 7, and 7 is the highest one the calls use; a test that needs more
    // keys must raise this bound or they all print as "k?". For IObject* keys the comparison is
    // between pointers, so make has to return the same pointer each time for an index.
    for (int i = 0; i < 8; ++i) {
        if (p_key == KeyCase<K>::make(i)) {
            return "k" + std::to_string(i);
        }
    }
    return "k?";
}

// An object as its value and number of owners; comparable between runs.
inline std::string objectText(const IObject* p_object)
{
    // The reference count starts at 0 for a single owner, hence the + 1 below: object 1 held by
    // the scene and one map prints as "1#2". A null object has neither value nor count and prints
    // as "null".
    if (p_object == nullptr) {
        return "null";
    }
    // Objects that are not TestCounted, such as tree nodes, print their class name in place of a
    // value, so two nodes with equal owner counts look alike here.
    const TestCounted* counted = dynamic_cast<const TestCounted*>(p_object);
    return (counted != nullptr ? std::to_string(counted->m_value) : std::string(p_object->getClassName().getData())) +
           "#" + std::to_string(p_object->getReferenceCount() + 1);
}

inline std::string arrayText(const Array<IObject*>* p_array)
{
    // Keeps three cases apart: "none" when there is no array, "[]" for an array without elements
    // and "[null]" for an array that holds one null object.
    if (p_array == nullptr) {
        return "none";
    }
    std::string text = "[";
    for (size_t i = 0; i < p_array->getSize(); ++i) {
        text += (i > 0 ? " " : "") + objectText(p_array->m_data[i]);
    }
    return text + "]";
}

// Takes the map by const pointer, so the walk uses the const begin and end. Entries are listed in
// iteration order, which makes a wrong position show up as well as a wrong entry. The two
// overloads below do the same for their kind of map.
template <typename K>
std::string stateText(const IHashMapOfObjects<K>* p_map)
{
    std::string text;
    for (auto it = p_map->begin(); it != p_map->end(); ++it) {
        text += keyText(it->m_first) + "=" + objectText(it->m_second) + " ";
    }
    return text;
}

template <typename K>
std::string stateText(const IHashMultiMapOfObjects<K>* p_map)
{
    std::string text;
    for (auto it = p_map->begin(); it != p_map->end(); ++it) {
        text += keyText(it->m_key) + "=" + arrayText(&it->m_values) + " ";
    }
    return text;
}

template <typename K>
std::string stateText(const ISortedMapOfObjects<K>* p_map)
{
    std::string text;
    for (auto it = p_map->begin(); it != p_map->end(); ++it) {
        text += keyText(it->m_key) + "=" + objectText(it->m_value) + " ";
    }
    return text;
}

// The identity and type group, answered by the implementation either way.
inline std::string identityText(IObject* p_object)
{
    return std::string(p_object->getClassName().getData()) + " " + p_object->getTypeName().getData() + " " +
           std::to_string(static_cast<uint32_t>(p_object->getTypeVariableType())) + " " +
           std::to_string(p_object->getTypeSize());
}

// One step of a run. The lambda receives the map and the scene as arguments and keeps neither, so
// the same list can run twice, on different maps with different objects.
template <class I, typename K>
struct Call {
    const char* m_name;
    std::function<std::string(I* p_map, Scene<K>& p_scene)> m_run;
};

// Runs the calls on p_map, noting each result and the state after it.
template <class I, typename K>
std::vector<std::string> transcript(I* p_map, const std::vector<Call<I, K>>& p_calls)
{
    // A new scene for each run makes the owner counts start from the same point, so the lines of
    // two runs can be compared directly.
    Scene<K> scene;
    std::vector<std::string> lines;
    for (const Call<I, K>& call : p_calls) {
        // The result is taken before the state is read, and locals of the call are gone by then. A
        // line therefore shows counts during the call on the left of the bar and counts after it
        // on the right, as in "push back: 1 | k0=1#2 ".
        const std::string result = call.m_run(p_map, scene);
        lines.push_back(std::string(call.m_name) + ": " + result + " | " + stateText<K>(p_map));
    }
    return lines;
}

template <class I, class W, typename K>
void expectSameTranscripts(const std::vector<Call<I, K>>& p_calls)
{
    Owned<I> bare(vek_createObject<I>());
    ASSERT_NE(bare.get(), nullptr);
    // The bare implementation runs first and supplies the expected lines, so these tests state no
    // results of their own; they show agreement between the two and not that a result is right in
    // itself.
    const std::vector<std::string> expected = transcript<I, K>(bare.get(), p_calls);
    Owned<W> wrapper(makeWrapper<W>());
    const std::vector<std::string> wrapped = transcript<I, K>(wrapper.get(), p_calls);
    // Stops before the loop if the lengths differ, since the loop indexes both vectors with one
    // counter. The call's name is part of the line, so a mismatch tells which call went astray.
    ASSERT_EQ(wrapped.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(wrapped[i], expected[i]);
    }
}

inline std::string flag(bool_t p_value)
{
    return p_value ? "1" : "0";
}

template <typename K>
class WrappedKeyedMapsTest : public testing::Test {
protected:
    // The core is set up before the tally is read, following the order of the members, so objects
    // made by the setup itself do not count as leaks.
    WrappedKeyedMapsTest() : m_setup(true), m_before(TestCounted::tally()) {}
    // Runs after the test body's locals are gone and before m_setup is torn down. A reference kept
    // too long leaves more live objects than before and fails here, even when both transcripts
    // agree.
    ~WrappedKeyedMapsTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live); }

    CoreSetup m_setup;
    CountedTally m_before;
};

// A plain value, a class type and a pointer to an object. The list needs a typedef because commas
// between template arguments would be read by the macro as separate macro arguments.
typedef testing::Types<int, String, IObject*> SomeKeyTypes;
TYPED_TEST_SUITE(WrappedKeyedMapsTest, SomeKeyTypes);

TYPED_TEST(WrappedKeyedMapsTest, HashMapsAnswerAlikeBareAndWrapped)
{
    typedef TypeParam K;
    typedef IHashMapOfObjects<K> I;
    typedef Scene<K> S;
    // Lends an object from the scene as the interface pointer the maps take; no reference is
    // added, so what a call stores must be counted by the map itself.
    auto o = [](S& p_scene, int p_index) -> IObject* { return p_scene.m_objects[p_index]; };
    const std::vector<Call<I, K>> calls = {
        {"empty",
         [](I* p_map, S&) {
             const I* map = p_map;
             const std::string before = flag(p_map->isEmpty()) + std::to_string(p_map->getCount()) +
                                        objectText(p_map->front()) + objectText(map->back()) +
                                        flag(p_map->begin() == p_map->end()) + flag(map->begin() == map->end());
             // The pops are separate from the text above and from each other because the operands
             // of + may be evaluated in either order. Two calls that change the map must not share
             // one expression, or the runs could differ for no real reason.
             const bool_t popped = p_map->popFront();
             return before + flag(popped) + flag(p_map->popBack());
         }},
        {"push back", [o](I* p_map, S& p_s) { return flag(p_map->pushBack(S::key(0), o(p_s, 0), nullptr)); }},
        {"push front", [o](I* p_map, S& p_s) { return flag(p_map->pushFront(S::key(1), o(p_s, 1), nullptr)); }},
        {"push a present key",
         [o](I* p_map, S& p_s) {
             // Starts as null, so a call that leaves it untouched is noted as "null" and can be
             // told from one that reports the object already stored under the key.
             IObject* existing = nullptr;
             const bool_t pushed = p_map->pushBack(S::key(0), o(p_s, 2), &existing);
             return flag(pushed) + objectText(existing);
         }},
        {"insert after a position",
         [o](I* p_map, S& p_s) {
             // At this point k1 stands before k0, so a position after k1 puts k2 between them; the
             // order of the state text shows whether the 1 was passed on.
             return flag(p_map->insert(S::key(2), p_map->find(S::key(1)), 1, o(p_s, 2), nullptr));
         }},
        {"insert null at the end",
         [](I* p_map, S&) { return flag(p_map->insert(S::key(3), p_map->end(), 0, nullptr, nullptr)); }},
        {"lookups",
         [](I* p_map, S&) {
             // Calls through this pointer choose the const overloads, which the wrapper has to
             // forward separately from the others.
             const I* map = p_map;
             return flag(p_map->contains(S::key(2))) + flag(map->contains(S::key(5))) +
                    flag(p_map->find(S::key(5)) == p_map->end()) + keyText(map->find(S::key(2))->m_first) +
                    objectText(p_map->front()) + objectText(map->back()) + std::to_string(p_map->getCount());
         }},
        {"remove by key",
         [](I* p_map, S&) {
             // The first removal finds the key and the second does not, so both answers are noted.
             // The first is stored to make sure it happens first.
             const bool_t removed = p_map->remove(S::key(0));
             return flag(removed) + flag(p_map->remove(S::key(0)));
         }},
        {"remove at a position",
         [](I* p_map, S&) {
             // The entry at k3 holds a null object, so this removal also covers an entry with
             // nothing to release.
             typename I::iterator position = p_map->find(S::key(3));
             return flag(p_map->remove(position));
         }},
        {"shallow copy",
         [o](I* p_map, S& p_s) {
             // The returned text is built while source still exists. Object 4 is then held by the
             // scene, the source and the map and prints "4#3"; the state after the call, with
             // source gone, shows "4#2".
             Owned<I> source(vek_createObject<I>());
             source->pushBack(S::key(4), o(p_s, 3), nullptr);
             source->pushBack(S::key(0), o(p_s, 4), nullptr);
             p_map->copy(source.get(), 0);
             return stateText<K>(source.get());
         }},
        {"deep copy",
         [o](I* p_map, S& p_s) {
             // A deep copy clones what it takes over: the source's text shows object 1 with two
             // owners, the scene and the source, while the clone in the map has the same value but
             // a single owner.
             Owned<I> source(vek_createObject<I>());
             source->pushBack(S::key(1), o(p_s, 0), nullptr);
             p_map->copy(source.get(), 1);
             return stateText<K>(source.get());
         }},
        {"swap",
         [o](I* p_map, S& p_s) {
             // The text is read from other after the swap, so it lists what the map held before,
             // and the state after the call lists k6 and k7. Both directions of the exchange are
             // recorded.
             Owned<I> other(vek_createObject<I>());
             other->pushBack(S::key(6), o(p_s, 1), nullptr);
             other->pushBack(S::key(7), nullptr, nullptr);
             p_map->swap(other.get());
             return stateText<K>(other.get());
         }},
        {"remove a range",
         [](I* p_map, S&) {
             // Spans the whole map and so leaves it empty, which the next call relies on when it
             // expects its own first push at the front.
             typename I::iterator first = p_map->begin();
             typename I::iterator last = p_map->end();
             return flag(p_map->remove(first, last));
         }},
        {"pop", [o](I* p_map, S& p_s) {
             p_map->pushBack(S::key(2), o(p_s, 2), nullptr);
             p_map->pushBack(S::key(3), o(p_s, 3), nullptr);
             // Noted before the pop, since the entry cannot be reached through the map afterwards.
             const std::string popped = objectText(p_map->front());
             const bool_t done = p_map->popFront();
             // Gives back the reference the map had held, which popFront leaves to the caller.
             // Without this the object would outlive the test and the fixture's live count would
             // be off; the scene's own reference must remain for its destructor.
             o(p_s, 2)->release();
             return flag(done) + popped;
         }},
        {"identity", [](I* p_map, S&) { return identityText(p_map); }},
        {"clear", [](I* p_map, S&) {
             p_map->clear();
             return flag(p_map->isEmpty());
         }},
    };
    expectSameTranscripts<I, WHashMapOfObjects<K>, K>(calls);
}

TYPED_TEST(WrappedKeyedMapsTest, HashMultiMapsAnswerAlikeBareAndWrapped)
{
    typedef TypeParam K;
    typedef IHashMultiMapOfObjects<K> I;
    typedef Scene<K> S;
    auto o = [](S& p_scene, int p_index) -> IObject* { return p_scene.m_objects[p_index]; };
    const std::vector<Call<I, K>> calls = {
        {"empty",
         [](I* p_map, S&) {
             const I* map = p_map;
             const std::string before = flag(p_map->isEmpty()) + std::to_string(p_map->getCount()) +
                                        arrayText(p_map->front()) + arrayText(map->back()) +
                                        flag(p_map->begin() == p_map->end());
             const uint64_t popped = p_map->popFront();
             return before + std::to_string(popped) + std::to_string(p_map->popBack());
         }},
        {"push back",
         [o](I* p_map, S& p_s) {
             // Starts opposite to the answer for a new key, so a wrapper that fails to pass the
             // pointer on leaves a 1 in the text. The next call starts it at 0 for the same
             // reason.
             bool_t existed = 1;
             return arrayText(p_map->pushBack(S::key(0), o(p_s, 0), &existed)) + flag(existed);
         }},
        {"push back to a present key",
         [o](I* p_map, S& p_s) {
             bool_t existed = 0;
             return arrayText(p_map->pushBack(S::key(0), o(p_s, 1), &existed)) + flag(existed);
         }},
        {"push front", [o](I* p_map, S& p_s) { return arrayText(p_map->pushFront(S::key(1), o(p_s, 2), nullptr)); }},
        {"push null", [](I* p_map, S&) { return arrayText(p_map->pushBack(S::key(2), nullptr, nullptr)); }},
        {"lookups",
         [](I* p_map, S&) {
             const I* map = p_map;
             return std::to_string(p_map->countOf(S::key(0))) + std::to_string(map->countOf(S::key(5))) +
                    flag(p_map->find(S::key(5)) == p_map->end()) + keyText(map->find(S::key(1))->m_key) +
                    arrayText(p_map->front()) + arrayText(map->back()) + std::to_string(p_map->getCount());
         }},
        {"remove by key", [](I* p_map, S&) { return std::to_string(p_map->remove(S::key(0))); }},
        {"remove at a position",
         [](I* p_map, S&) {
             // The key was filed with a null object, so the array being removed holds nothing to
             // release.
             typename I::iterator position = p_map->find(S::key(2));
             return std::to_string(p_map->remove(position));
         }},
        {"shallow copy",
         [o](I* p_map, S& p_s) {
             Owned<I> source(vek_createObject<I>());
             // Files one object twice under the same key. While source exists, object 4 has five
             // owners: the scene, two places in the source and two in the map. Once source is gone
             // three remain.
             source->pushBack(S::key(4), o(p_s, 3), nullptr);
             source->pushBack(S::key(4), o(p_s, 3), nullptr);
             p_map->copy(source.get(), 0);
             return stateText<K>(source.get());
         }},
        {"deep copy",
         [o](I* p_map, S& p_s) {
             Owned<I> source(vek_createObject<I>());
             source->pushBack(S::key(1), o(p_s, 4), nullptr);
             p_map->copy(source.get(), 1);
             return stateText<K>(source.get());
         }},
        {"swap",
         [o](I* p_map, S& p_s) {
             Owned<I> other(vek_createObject<I>());
             // Two separate keys are needed here, because the range removal that follows starts at
             // the first entry and stops at k7.
             other->pushBack(S::key(6), o(p_s, 1), nullptr);
             other->pushBack(S::key(7), o(p_s, 1), nullptr);
             p_map->swap(other.get());
             return stateText<K>(other.get());
         }},
        {"remove a range",
         [](I* p_map, S&) {
             typename I::iterator first = p_map->begin();
             // Ends at an entry inside the map and not at end(), so a partial range is covered. It
             // depends on the swap having brought k7 in.
             typename I::iterator last = p_map->find(S::key(7));
             return std::to_string(p_map->remove(first, last));
         }},
        {"identity", [](I* p_map, S&) { return identityText(p_map); }},
        {"clear", [](I* p_map, S&) {
             p_map->clear();
             return flag(p_map->isEmpty());
         }},
    };
    expectSameTranscripts<I, WHashMultiMapOfObjects<K>, K>(calls);
}

TYPED_TEST(WrappedKeyedMapsTest, SortedMapsAnswerAlikeBareAndWrapped)
{
    typedef TypeParam K;
    typedef ISortedMapOfObjects<K> I;
    typedef Scene<K> S;
    auto o = [](S& p_scene, int p_index) -> IObject* { return p_scene.m_objects[p_index]; };
    const std::vector<Call<I, K>> calls = {
        {"empty",
         [](I* p_map, S&) {
             const I* map = p_map;
             const std::string before = flag(p_map->isEmpty()) + std::to_string(p_map->getCount()) +
                                        flag(p_map->begin() == p_map->end()) + flag(map->begin() == map->end()) +
                                        objectText(map->get(S::key(0)));
             // Removing from an empty map is noted as well; the text above it is finished first,
             // so it describes the map before the attempt.
             return before + flag(p_map->remove(S::key(0)));
         }},
        {"insert", [o](I* p_map, S& p_s) { return flag(p_map->insert(S::key(3), o(p_s, 0), nullptr)); }},
        {"insert more",
         [o](I* p_map, S& p_s) {
             const bool_t inserted = p_map->insert(S::key(1), o(p_s, 1), nullptr);
             // Stores a null object. The state text then shows "k2=null", which differs from the
             // key being absent.
             return flag(inserted) + flag(p_map->insert(S::key(2), nullptr, nullptr));
         }},
        {"replace, keeping the previous",
         [o](I* p_map, S& p_s) {
             // Passing an address here asks for the replaced object instead of having the map
             // release it.
             IObject* previous = nullptr;
             const bool_t stored = p_map->insert(S::key(3), o(p_s, 2), &previous);
             // Taken before the release, so it includes the reference just handed over: object 1
             // is held by the scene and by this pointer and prints "1#2". The null check covers an
             // entry that held no object.
             const std::string text = objectText(previous);
             if (previous != nullptr) {
                 previous->release();
             }
             return flag(stored) + text;
         }},
        {"replace, releasing the previous",
         [o](I* p_map, S& p_s) { return flag(p_map->insert(S::key(1), o(p_s, 3), nullptr)); }},
        {"lookups",
         [](I* p_map, S&) {
             const I* map = p_map;
             return objectText(map->get(S::key(3))) + objectText(p_map->get(S::key(6))) +
                    std::to_string(p_map->getCount());
         }},
        {"remove",
         [](I* p_map, S&) {
             const bool_t removed = p_map->remove(S::key(2));
             return flag(removed) + flag(p_map->remove(S::key(2)));
         }},
        {"shallow copy",
         [o](I* p_map, S& p_s) {
             Owned<I> source(vek_createObject<I>());
             // The higher key goes in first, so the text shows that the order of the entries comes
             // from the keys and not from the order of insertion.
             source->insert(S::key(4), o(p_s, 4), nullptr);
             source->insert(S::key(0), o(p_s, 0), nullptr);
             p_map->copy(source.get(), 0);
             return stateText<K>(source.get());
         }},
        {"deep copy",
         [o](I* p_map, S& p_s) {
             Owned<I> source(vek_createObject<I>());
             source->insert(S::key(5), o(p_s, 1), nullptr);
             p_map->copy(source.get(), 1);
             return stateText<K>(source.get());
         }},
        {"identity", [](I* p_map, S&) { return identityText(p_map); }},
        {"clear", [](I* p_map, S&) {
             p_map->clear();
             return flag(p_map->isEmpty());
         }},
    };
    expectSameTranscripts<I, WSortedMapOfObjects<K>, K>(calls);
}

// Iterators come from the implementation by value: the wrapper's equal the
// implementation's and walk its storage.
TYPED_TEST(WrappedKeyedMapsTest, IteratorsAreTheImplementations)
{
    typedef TypeParam K;
    Owned<TestCounted> a(new TestCounted(1));
    const K k0 = KeyCase<K>::make(0), k1 = KeyCase<K>::make(1);

    Owned<WHashMapOfObjects<K>> hash(makeWrapper<WHashMapOfObjects<K>>());
    // The interface the wrapper forwards to. Iterators taken from both must be equal, which holds
    // only if the wrapper keeps no entries of its own.
    IHashMapOfObjects<K>* hashImplementation = hash->m_interfaceHashMapOfObjects;
    const IHashMapOfObjects<K>* constHash = hash.get();
    const IHashMapOfObjects<K>* constHashImplementation = hashImplementation;
    // Equality of begin and end is checked on the empty map first; the comparisons below would
    // prove little if the map had stayed empty.
    EXPECT_TRUE(hash->begin() == hash->end());
    hash->pushBack(k0, a.get(), nullptr);
    hash->pushBack(k1, nullptr, nullptr);
    EXPECT_TRUE(hash->begin() == hashImplementation->begin());
    EXPECT_TRUE(hash->end() == hashImplementation->end());
    EXPECT_TRUE(hash->find(k1) == hashImplementation->find(k1));
    // The const overloads are separate functions on the wrapper, so they are compared on their
    // own.
    EXPECT_TRUE(constHash->begin() == constHashImplementation->begin());
    EXPECT_TRUE(constHash->end() == constHashImplementation->end());
    EXPECT_TRUE(constHash->find(k0) == constHashImplementation->find(k0));
    EXPECT_EQ(hash->begin()->m_second, a.get());
    // Both ends of the range belong to the same map, and the end position of a filled map still
    // refers to a previous entry.
    EXPECT_EQ(hash->begin().m_map, hash->end().m_map);
    EXPECT_NE(hash->end().m_prev, nullptr);

    Owned<WHashMultiMapOfObjects<K>> multi(makeWrapper<WHashMultiMapOfObjects<K>>());
    IHashMultiMapOfObjects<K>* multiImplementation = multi->m_interfaceHashMultiMapOfObjects;
    const IHashMultiMapOfObjects<K>* constMulti = multi.get();
    const IHashMultiMapOfObjects<K>* constMultiImplementation = multiImplementation;
    EXPECT_TRUE(multi->begin() == multi->end());
    multi->pushBack(k0, a.get(), nullptr);
    multi->pushBack(k0, a.get(), nullptr);
    EXPECT_TRUE(multi->begin() == multiImplementation->begin());
    EXPECT_TRUE(multi->end() == multiImplementation->end());
    EXPECT_TRUE(multi->find(k0) == multiImplementation->find(k0));
    EXPECT_TRUE(constMulti->begin() == constMultiImplementation->begin());
    // An absent key must give the implementation's end, so the comparison is with end() and not
    // with another find.
    EXPECT_TRUE(constMulti->find(k1) == constMultiImplementation->end());
    // Two pushes under one key make one entry with two values, even though both values are the
    // same object.
    EXPECT_EQ(multi->begin()->m_values.getSize(), 2u);

    Owned<WSortedMapOfObjects<K>> sorted(makeWrapper<WSortedMapOfObjects<K>>());
    ISortedMapOfObjects<K>* sortedImplementation = sorted->m_interfaceSortedMapOfObjects;
    const ISortedMapOfObjects<K>* constSorted = sorted.get();
    const ISortedMapOfObjects<K>* constSortedImplementation = sortedImplementation;
    EXPECT_TRUE(sorted->begin() == sorted->end());
    // The keys go in from high to low, so begin has to be the entry inserted last.
    sorted->insert(k1, a.get(), nullptr);
    sorted->insert(k0, nullptr, nullptr);
    EXPECT_TRUE(sorted->begin() == sortedImplementation->begin());
    EXPECT_TRUE(sorted->end() == sortedImplementation->end());
    EXPECT_TRUE(constSorted->begin() == constSortedImplementation->begin());
    EXPECT_TRUE(constSorted->end() == constSortedImplementation->end());
    // Compares through the index text, which reads the keys by way of the iterators and not just
    // the iterators' own equality.
    EXPECT_EQ(keyText(sorted->begin()->m_key), keyText(sortedImplementation->begin()->m_key));
    EXPECT_EQ(sorted->end().m_index, 2u);
    // One reference belongs to the test, one to the hash map, two to the multi map and one to the
    // sorted map. A wrapper that added references of its own would raise the sum.
    EXPECT_EQ(a->references(), 5u);
}

// ---------------------------------------------------------------------------
// Tree nodes: the same calls on a bare node and on a wrapper; children are
// bare nodes, and a child's link names the node under test by its top-level
// interface, the wrapper when there is one.

// The three tree kinds: how a node files a child and lists its children.
template <typename K>
struct TreeHashKind {
    typedef ITreeNodeHashMapOfObjects<K> Node;
    typedef WTreeNodeHashMapOfObjects<K> Wrapper;
    static bool_t file(Node* p_node, const K& p_key, Node* p_child) { return p_node->pushBack(p_key, p_child); }
    static std::vector<std::pair<K, IObject*>> children(Node* p_node)
    {
        std::vector<std::pair<K, IObject*>> result;
        // A node without children may have no map at all, so getNodes can be null and the result
        // is then empty. The pointers returned carry no references.
        if (IHashMapOfObjects<K>* nodes = p_node->getNodes()) {
            for (auto it = nodes->begin(); it != nodes->end(); ++it) {
                result.push_back({it->m_first, it->m_second});
            }
        }
        return result;
    }
};

template <typename K>
struct TreeMultiKind {
    typedef ITreeNodeHashMultiMapOfObjects<K> Node;
    typedef WTreeNodeHashMultiMapOfObjects<K> Wrapper;
    static bool_t file(Node* p_node, const K& p_key, Node* p_child)
    {
        // This kind's pushBack returns the array of the key, so the answer is reduced to whether
        // there is one, to match the flag of the other kinds.
        return p_node->pushBack(p_key, p_child) != nullptr;
    }
    static std::vector<std::pair<K, IObject*>> children(Node* p_node)
    {
        std::vector<std::pair<K, IObject*>> result;
        if (IHashMultiMapOfObjects<K>* nodes = p_node->getNodes()) {
            for (auto it = nodes->begin(); it != nodes->end(); ++it) {
                // Flattens the arrays to one pair for each child, so a key with two children
                // appears twice in the result, in the order of its array.
                for (size_t i = 0; i < it->m_values.getSize(); ++i) {
                    result.push_back({it->m_key, it->m_values.m_data[i]});
                }
            }
        }
        return result;
    }
};

template <typename K>
struct TreeSortedKind {
    typedef ITreeNodeSortedMapOfObjects<K> Node;
    typedef WTreeNodeSortedMapOfObjects<K> Wrapper;
    static bool_t file(Node* p_node, const K& p_key, Node* p_child) { return p_node->insert(p_key, p_child); }
    static std::vector<std::pair<K, IObject*>> children(Node* p_node)
    {
        std::vector<std::pair<K, IObject*>> result;
        if (ISortedMapOfObjects<K>* nodes = p_node->getNodes()) {
            for (auto it = nodes->begin(); it != nodes->end(); ++it) {
                result.push_back({it->m_key, it->m_value});
            }
        }
        return result;
    }
};

// The node under test and the bare nodes a run files under it.
template <class Kind, typename K>
struct TreeScene {
    typedef typename Kind::Node Node;

    // The node is borrowed: the caller must keep it alive for as long as the scene. The four
    // children are owned by the scene and can therefore still be asked for their parent after the
    // node has dropped them.
    explicit TreeScene(Node* p_node) : m_node(p_node)
    {
        for (int i = 0; i < 4; ++i) {
            m_children.push_back(vek_createObject<Node>());
        }
    }
    ~TreeScene()
    {
        for (Node* child : m_children) {
            child->release();
        }
    }
    TreeScene(const TreeScene&) = delete;
    TreeScene& operator=(const TreeScene&) = delete;

    static K key(int p_index) { return KeyCase<K>::make(p_index); }

    // "c1" for a child of the scene, "this" for the node under test.
    std::string name(const IObject* p_node) const
    {
        if (p_node == nullptr) {
            return "null";
        }
        // Both sides are brought to IObject before comparing, because a pointer to another base of
        // the same object may hold a different address. Under a wrapper this matches only a link
        // to the wrapper itself, not one to its implementation.
        if (p_node == static_cast<const IObject*>(m_node)) {
            return "this";
        }
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (p_node == static_cast<const IObject*>(m_children[i])) {
                return "c" + std::to_string(i);
            }
        }
        // Stands for a node the scene does not know, such as a clone from a deep copy or a source
        // node local to a call. A non-null map from getNodes gets this name too.
        return "other";
    }
    // The ancestor p_level steps up, by name; the reference it came with is
    // given back.
    std::string ancestor(Node* p_child, uint32_t p_level) const
    {
        // getParent adds a reference for its caller. Dropping it here keeps the counts printed by
        // state unchanged, however many ancestors a call asks for.
        Node* parent = p_child->getParent(p_level);
        const std::string text = name(parent);
        if (parent != nullptr) {
            parent->release();
        }
        return text;
    }
    // Every child by key, with its owners and its parent.
    std::string state() const
    {
        std::string text;
        for (const std::pair<K, IObject*>& child : Kind::children(m_node)) {
            text += keyText(child.first) + "=" + name(child.second);
            // The cast yields null for a null child, so such an entry prints as "k2=null" alone. A
            // filed child prints as "k0=c0#2^this": two owners, the scene and the node, and the
            // node under test as its parent.
            if (Node* node = dynamic_cast<Node*>(child.second)) {
                text += "#" + std::to_string(node->getReferenceCount() + 1) + "^" + ancestor(node, 1);
            }
            text += " ";
        }
        return text;
    }

    Node* m_node;
    std::vector<Node*> m_children;
};

template <class Kind, typename K>
struct TreeCall {
    const char* m_name;
    // The node under test is reached through the scene, so one argument is enough for every call.
    std::function<std::string(TreeScene<Kind, K>& p_scene)> m_run;
};

template <class Kind, typename K>
std::vector<std::string> treeTranscript(typename Kind::Node* p_node, const std::vector<TreeCall<Kind, K>>& p_calls)
{
    // Lives only for this run, so the nodes the run has filed go back to their other owners before
    // the caller compares the lines.
    TreeScene<Kind, K> scene(p_node);
    std::vector<std::string> lines;
    for (const TreeCall<Kind, K>& call : p_calls) {
        const std::string result = call.m_run(scene);
        lines.push_back(std::string(call.m_name) + ": " + result + " | " + scene.state());
    }
    return lines;
}

template <class Kind, typename K>
void expectSameTreeTranscripts(const std::vector<TreeCall<Kind, K>>& p_calls)
{
    typedef typename Kind::Node Node;
    Owned<Node> bare(vek_createObject<Node>());
    ASSERT_NE(bare.get(), nullptr);
    const std::vector<std::string> expected = treeTranscript<Kind, K>(bare.get(), p_calls);
    Owned<typename Kind::Wrapper> wrapper(makeWrapper<typename Kind::Wrapper>());
    const std::vector<std::string> wrapped = treeTranscript<Kind, K>(wrapper.get(), p_calls);
    ASSERT_EQ(wrapped.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(wrapped[i], expected[i]);
    }
}

// The calls every tree kind answers the same way: links, lookups by GUID
// where the kind has them, copies, clearing.
template <class Kind, typename K>
std::vector<TreeCall<Kind, K>> commonTreeCalls()
{
    typedef TreeScene<Kind, K> S;
    typedef typename Kind::Node Node;
    return {
        {"parents of a root",
         [](S& p_s) {
             // The last part only tells whether a node without children has a map: "null" if it
             // has none, "other" if it has.
             return p_s.ancestor(p_s.m_node, 0) + p_s.ancestor(p_s.m_node, 1) + p_s.name(p_s.m_node->getNodes());
         }},
        {"file", [](S& p_s) { return flag(Kind::file(p_s.m_node, S::key(0), p_s.m_children[0])); }},
        {"file more",
         [](S& p_s) {
             // The first answer is stored so that c1 is filed before the null child, whatever
             // order the operands of + are evaluated in.
             const bool_t first = Kind::file(p_s.m_node, S::key(1), p_s.m_children[1]);
             return flag(first) + flag(Kind::file(p_s.m_node, S::key(2), nullptr));
         }},
        {"grandchild",
         [](S& p_s) {
             // Files c2 under c0, which already sits under the node under test. Asking c2 for
             // levels 1, 2 and 3 then gives c0, this and null, so the text shows the walk passing
             // through the node and stopping above it.
             Kind::file(p_s.m_children[0], S::key(3), p_s.m_children[2]);
             return p_s.ancestor(p_s.m_children[2], 1) + p_s.ancestor(p_s.m_children[2], 2) +
                    p_s.ancestor(p_s.m_children[2], 3);
         }},
        {"set and reset a parent",
         [](S& p_s) {
             // Sets the link alone; the node is not filed among the children of c3. By now the
             // kind's own calls have filed c3 under this node, so the two point at each other for
             // a moment, and the link has to be dropped again before later calls.
             p_s.m_node->setParent(p_s.m_children[3]);
             const std::string set = p_s.ancestor(p_s.m_node, 1);
             p_s.m_node->setParent(nullptr);
             return set + p_s.ancestor(p_s.m_node, 1);
         }},
        {"shallow copy",
         [](S& p_s) {
             // The parent of c3 is read while source still exists, so the text shows which of the
             // two nodes holding c3 its link names after the copy.
             Owned<Node> source(vek_createObject<Node>());
             Kind::file(source.get(), S::key(4), p_s.m_children[3]);
             p_s.m_node->copy(source.get(), 0);
             return p_s.ancestor(p_s.m_children[3], 1);
         }},
        {"deep copy from a child",
         [](S& p_s) {
             // The copy clones c1, so c1 itself should keep its link to source. That node is local
             // to this call and unknown to the scene, and so it appears as "other".
             Owned<Node> source(vek_createObject<Node>());
             Kind::file(source.get(), S::key(5), p_s.m_children[1]);
             p_s.m_node->copy(source.get(), 1);
             return p_s.ancestor(p_s.m_children[1], 1) + p_s.name(p_s.m_children[1]);
         }},
        {"clear nodes",
         [](S& p_s) {
             // A child is filed first so that there is something to clear. The scene's reference
             // keeps c3 alive afterwards, which allows asking whether its link was dropped.
             Kind::file(p_s.m_node, S::key(6), p_s.m_children[3]);
             p_s.m_node->clearNodes();
             return p_s.name(p_s.m_node->getNodes()) + p_s.ancestor(p_s.m_children[3], 1);
         }},
        {"identity", [](S& p_s) { return identityText(p_s.m_node); }},
        {"clear",
         [](S& p_s) {
             // The same question for clear as for clearNodes above, after a fresh child has been
             // filed.
             Kind::file(p_s.m_node, S::key(7), p_s.m_children[3]);
             p_s.m_node->clear();
             return p_s.ancestor(p_s.m_children[3], 1);
         }},
    };
}

TYPED_TEST(WrappedKeyedMapsTest, TreeHashMapNodesAnswerAlikeBareAndWrapped)
{
    typedef TreeHashKind<TypeParam> Kind;
    typedef TreeScene<Kind, TypeParam> S;
    std::vector<TreeCall<Kind, TypeParam>> calls = commonTreeCalls<Kind, TypeParam>();
    // Position 4 is right after "grandchild" in the common list. The lookups need c2 filed under
    // c0 and must run before the copies and clears change the tree; a call added near the start of
    // the common list means adjusting this number here and in the two tests below.
    calls.insert(calls.begin() + 4,
                 {{"push front and a present key",
                   [](S& p_s) {
                       // A new key first, then k0, which is already in use, so the answer for a
                       // refused or accepted duplicate is compared too.
                       const bool_t front = p_s.m_node->pushFront(S::key(3), p_s.m_children[3]);
                       return flag(front) + flag(p_s.m_node->pushBack(S::key(0), p_s.m_children[1]));
                   }},
                  {"lookups",
                   [](S& p_s) {
                       // One present and one absent key, then c2 by its GUID with both values of
                       // the second argument. As c2 is a grandchild and not a direct child, that
                       // argument can change the answer. The count at the end relies on the node
                       // having a map by now.
                       return p_s.name(p_s.m_node->getNode(S::key(1))) + p_s.name(p_s.m_node->getNode(S::key(5))) +
                              p_s.name(p_s.m_node->findNode(p_s.m_children[2]->getGUID(), 0)) +
                              p_s.name(p_s.m_node->findNode(p_s.m_children[2]->getGUID(), 1)) +
                              std::to_string(p_s.m_node->getNodes()->getCount());
                   }}});
    expectSameTreeTranscripts<Kind, TypeParam>(calls);
}

TYPED_TEST(WrappedKeyedMapsTest, TreeHashMultiMapNodesAnswerAlikeBareAndWrapped)
{
    typedef TreeMultiKind<TypeParam> Kind;
    typedef TreeScene<Kind, TypeParam> S;
    std::vector<TreeCall<Kind, TypeParam>> calls = commonTreeCalls<Kind, TypeParam>();
    calls.insert(calls.begin() + 4,
                 {{"push front and a filed GUID",
                   [](S& p_s) {
                       // Puts c3 under k1, where c1 already is, then offers c1 again under another
                       // key. The array text shows only class name and owners, so which node
                       // stands where has to be read from the state part of the line.
                       const std::string front = arrayText(p_s.m_node->pushFront(S::key(1), p_s.m_children[3]));
                       return front + arrayText(p_s.m_node->pushBack(S::key(0), p_s.m_children[1]));
                   }},
                  {"lookups",
                   [](S& p_s) {
                       return arrayText(p_s.m_node->getNodes(S::key(1))) +
                              arrayText(p_s.m_node->getNodes(S::key(5))) +
                              p_s.name(p_s.m_node->getNode(S::key(1), 1)) +
                              p_s.name(p_s.m_node->getNode(S::key(1), 2)) +
                              p_s.name(p_s.m_node->findNode(p_s.m_children[2]->getGUID(), 0)) +
                              p_s.name(p_s.m_node->findNode(p_s.m_children[2]->getGUID(), 1)) +
                              std::to_string(p_s.m_node->getNodes()->getCount());
                   }}});
    expectSameTreeTranscripts<Kind, TypeParam>(calls);
}

TYPED_TEST(WrappedKeyedMapsTest, TreeSortedMapNodesAnswerAlikeBareAndWrapped)
{
    typedef TreeSortedKind<TypeParam> Kind;
    typedef TreeScene<Kind, TypeParam> S;
    std::vector<TreeCall<Kind, TypeParam>> calls = commonTreeCalls<Kind, TypeParam>();
    calls.insert(calls.begin() + 4,
                 {{"replace a child",
                   [](S& p_s) {
                       // k1 holds c1 at this point, so c3 takes its place. c1 lives on in the
                       // scene and tells what became of its parent link.
                       const bool_t replaced = p_s.m_node->insert(S::key(1), p_s.m_children[3]);
                       return flag(replaced) + p_s.ancestor(p_s.m_children[1], 1);
                   }},
                  {"lookups",
                   [](S& p_s) {
                       return p_s.name(p_s.m_node->getNode(S::key(1))) + p_s.name(p_s.m_node->getNode(S::key(5))) +
                              std::to_string(p_s.m_node->getNodes()->getCount());
                   }}});
    expectSameTreeTranscripts<Kind, TypeParam>(calls);
}

// A child filed under a wrapped node names the wrapper as its parent, and
// the walk up goes through the wrappers' forwarders.
template <class Kind, typename K>
void expectParentsThroughWrappers()
{
    typedef typename Kind::Node Node;
    typedef typename Kind::Wrapper Wrapper;
    Owned<Wrapper> root(makeWrapper<Wrapper>());
    Owned<Wrapper> middle(makeWrapper<Wrapper>());
    Owned<Node> leaf(vek_createObject<Node>());
    ASSERT_EQ(Kind::file(root.get(), KeyCase<K>::make(0), middle.get()), 1);
    ASSERT_EQ(Kind::file(middle.get(), KeyCase<K>::make(1), leaf.get()), 1);
    // The wrapper holds the only reference on its implementation.
    EXPECT_EQ(middle->m_interfaceObject->getReferenceCount(), 0u);
    // Indexed by level - 1: the leaf's parent, its grandparent and nothing above the root. The
    // wrappers are cast to the node interface so that they compare with what getParent returns.
    const std::vector<Node*> expected = {static_cast<Node*>(middle.get()), static_cast<Node*>(root.get()), nullptr};
    for (uint32_t level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // Read before getParent, because the test below is that the call adds exactly one
        // reference. The release that follows restores the count for the next level.
        const uint32_t before = expected[level - 1] != nullptr ? expected[level - 1]->getReferenceCount() : 0;
        Node* ancestor = leaf->getParent(level);
        EXPECT_EQ(ancestor, expected[level - 1]);
        if (ancestor != nullptr) {
            // A reference for the caller, on the wrapper.
            EXPECT_EQ(ancestor->getReferenceCount(), before + 1);
            ancestor->release();
        }
    }
    Node* parent = middle->getParent(1);
    EXPECT_EQ(parent, static_cast<Node*>(root.get()));
    parent->release();
    // middle is still owned by this function after root has let go of it, so it can be asked for
    // its link, which must be gone.
    root->clearNodes();
    EXPECT_EQ(middle->getParent(1), nullptr);
}

TYPED_TEST(WrappedKeyedMapsTest, ParentsAreTheWrappers)
{
    expectParentsThroughWrappers<TreeHashKind<TypeParam>, TypeParam>();
    expectParentsThroughWrappers<TreeMultiKind<TypeParam>, TypeParam>();
    expectParentsThroughWrappers<TreeSortedKind<TypeParam>, TypeParam>();
}

// The private part's insertion step and the node's insert leave the same
// tree, replacements included.
TYPED_TEST(WrappedKeyedMapsTest, InsertBackwardsFilesAsInsert)
{
    typedef TreeSortedKind<TypeParam> Kind;
    typedef TreeScene<Kind, TypeParam> S;
    typedef WTreeNodeSortedMapOfObjects<TypeParam> Wrapper;
    Owned<Wrapper> byInsert(makeWrapper<Wrapper>());
    Owned<Wrapper> byStep(makeWrapper<Wrapper>());
    S insertScene(byInsert.get());
    S stepScene(byStep.get());
    // Pairs of key index and child index, with -1 for a null child. The third step replaces c0 by
    // c2 at k2, the fourth files null, and the last puts c0 back in at k0 in place of c1.
    const std::vector<std::pair<int, int>> steps = {{2, 0}, {0, 1}, {2, 2}, {1, -1}, {0, 0}};
    for (const std::pair<int, int>& step : steps) {
        SCOPED_TRACE(step.first);
        const bool_t inserted =
            byInsert->insert(S::key(step.first), step.second < 0 ? nullptr : insertScene.m_children[step.second]);
        const bool_t stepped =
            byStep->insert_Backwards(S::key(step.first), step.second < 0 ? nullptr : stepScene.m_children[step.second]);
        EXPECT_EQ(stepped, inserted);
        EXPECT_EQ(stepScene.state(), insertScene.state());
        // state lists only nodes that are filed, so replaced ones have to be asked directly; c1,
        // pushed out by the last step, would otherwise go unchecked.
        for (size_t i = 0; i < stepScene.m_children.size(); ++i) {
            EXPECT_EQ(stepScene.ancestor(stepScene.m_children[i], 1),
                      insertScene.ancestor(insertScene.m_children[i], 1));
        }
    }
    // A literal result guards against both trees being wrong in the same way. c0 and c2 each have
    // two owners, their scene and the node.
    EXPECT_EQ(stepScene.state(), "k0=c0#2^this k1=null k2=c2#2^this ");
}

// ---------------------------------------------------------------------------
// The wrappers' own members.

// What the copy step of a NotingMap's private part was handed last.
struct CopyNote {
    const IObject* m_source = nullptr;
    bool_t m_deep = 0;
    int m_copies = 0;
};

CopyNote& copyNote()
{
    // Kept in a static because the maps are created by a plain function without arguments, which
    // leaves no way to hand them a note of their own. Tests reset it before use.
    static CopyNote s_note;
    return s_note;
}

// Notes the copy step's arguments, then runs the core part's steps.
class NotingPart final : public HashMapOfObjectsReserved<int> {
public:
    // The base gets the owning map as usual, while m_core is the part that does the work. It is
    // borrowed: destroy deletes only this object.
    NotingPart(HashMapOfObjects<int>* p_owner, HashMapOfObjectsReserved<int>* p_core)
        : HashMapOfObjectsReserved<int>(p_owner), m_core(p_core)
    {
    }

    void init_This() override { m_core->init_This(); }
    void release_This() override { m_core->release_This(); }
    void copy_This(const IObject* p_src, bool_t p_deep) override
    {
        copyNote().m_source = p_src;
        copyNote().m_deep = p_deep;
        ++copyNote().m_copies;
        // Carries the copy out as well as noting it, so the target's contents can be checked
        // afterwards.
        m_core->copy_This(p_src, p_deep);
    }
    void addChangeSignal(ObjectChangeSignal* p_signal) override { m_core->addChangeSignal(p_signal); }
    void removeChangeSignal(ObjectChangeSignal* p_signal) override { m_core->removeChangeSignal(p_signal); }
    void destroy() override { delete this; }

    HashMapOfObjectsReserved<int>* m_core;
};

// A hash map whose private part is a NotingPart over its own.
class NotingMap final : public HashMapOfObjects<int> {
public:
    // The base constructor has already set its own part. It must be saved here before the body
    // replaces the pointer, or the new part would end up forwarding to itself.
    NotingMap() : m_corePart(m_hashMapOfObjectsReserved)
    {
        m_hashMapOfObjectsReserved = new NotingPart(this, m_corePart);
    }
    ~NotingMap() override
    {
        // Puts the base's part back before the base destructor runs, so that one finds the part it
        // made and not the deleted NotingPart.
        m_hashMapOfObjectsReserved->destroy();
        m_hashMapOfObjectsReserved = m_corePart;
    }

    HashMapOfObjectsReserved<int>* m_corePart;
};

IHashMapOfObjects<int>* createNotingMap()
{
    return new NotingMap();
}

class KeyedWrapperMembersTest : public testing::Test {
protected:
    KeyedWrapperMembersTest() : m_setup(true), m_before(TestCounted::tally()) {}
    ~KeyedWrapperMembersTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live); }

    CoreSetup m_setup;
    CountedTally m_before;
};

// copy_Backwards hands the private part the source wrapper's implementation
// and the deep flag as it came.
TEST_F(KeyedWrapperMembersTest, CopyBackwardsHandsTheSourceImplementationAndTheFlag)
{
    // The slot is changed under the core's write lock and before the first wrapper is made, since
    // wrappers made earlier would already have an ordinary hash map behind them.
    m_setup->m_core->m_lock.writeLock();
    m_setup->m_core->setEntry(VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_INT32, &createNotingMap);
    m_setup->m_core->m_lock.unlock();
    Owned<TestCounted> a(new TestCounted(7));
    Owned<WHashMapOfObjects<int>> source(makeWrapper<WHashMapOfObjects<int>>());
    source->pushBack(1, a.get(), nullptr);
    struct Row {
        bool_t m_deep;
        bool m_sharesTheObject;
    };
    // The value 2 is there besides 1 to show that the flag is not reduced to 0 or 1 on the way,
    // and that it still counts as deep.
    for (const Row& row : {Row{0, true}, Row{1, false}, Row{2, false}}) {
        SCOPED_TRACE(static_cast<int>(row.m_deep));
        Owned<WHashMapOfObjects<int>> target(makeWrapper<WHashMapOfObjects<int>>());
        // Makes sure the replaced slot was used; otherwise no copy would be noted and the checks
        // below would fail for a misleading reason.
        ASSERT_NE(dynamic_cast<NotingMap*>(target->m_interfaceObject), nullptr);
        // Reset after the target is made and right before the step, so the count of 1 covers this
        // call alone.
        copyNote() = CopyNote();
        target->copy_Backwards(source.get(), row.m_deep);
        EXPECT_EQ(copyNote().m_copies, 1);
        EXPECT_EQ(copyNote().m_source, source->m_interfaceObject);
        // The wrapper and its implementation are both IObjects, so passing the wrapper itself
        // would compile; this check tells the two apart.
        EXPECT_NE(copyNote().m_source, static_cast<const IObject*>(source.get()));
        EXPECT_EQ(copyNote().m_deep, row.m_deep);
        ASSERT_EQ(target->getCount(), 1u);
        EXPECT_EQ(target->front() == a.get(), row.m_sharesTheObject);
        EXPECT_EQ(dynamic_cast<TestCounted*>(target->front())->m_value, 7);
        // The test and the source hold one reference each, and a shared copy adds a third. The
        // target goes at the end of each round, so the rounds do not add up.
        EXPECT_EQ(a->references(), row.m_sharesTheObject ? 3u : 2u);
    }
}

// Over the implementation's own parts: a shallow copy step shares what the
// source holds, a deep one clones it; the release step empties and the init
// step of a tree node drops its parent link.
template <typename K>
void expectFlatSteps()
{
    const K k0 = KeyCase<K>::make(0);
    Owned<TestCounted> a(new TestCounted(3));
    {
        Owned<WHashMapOfObjects<K>> source(makeWrapper<WHashMapOfObjects<K>>());
        Owned<WHashMapOfObjects<K>> shallow(makeWrapper<WHashMapOfObjects<K>>());
        Owned<WHashMapOfObjects<K>> deep(makeWrapper<WHashMapOfObjects<K>>());
        source->pushBack(k0, a.get(), nullptr);
        shallow->copy_Backwards(source.get(), 0);
        deep->copy_Backwards(source.get(), 1);
        EXPECT_EQ(shallow->front(), a.get());
        EXPECT_NE(deep->front(), a.get());
        // Held by the test, the source and the shallow copy. The deep copy holds a clone and adds
        // nothing.
        EXPECT_EQ(a->references(), 3u);
        shallow->release_Backwards();
        EXPECT_EQ(shallow->isEmpty(), 1);
        EXPECT_EQ(a->references(), 2u);
        // Runs on the map just emptied, and must leave it empty and usable.
        shallow->init_Backwards();
        EXPECT_EQ(shallow->isEmpty(), 1);
    }
    {
        Owned<WHashMultiMapOfObjects<K>> source(makeWrapper<WHashMultiMapOfObjects<K>>());
        Owned<WHashMultiMapOfObjects<K>> shallow(makeWrapper<WHashMultiMapOfObjects<K>>());
        Owned<WHashMultiMapOfObjects<K>> deep(makeWrapper<WHashMultiMapOfObjects<K>>());
        source->pushBack(k0, a.get(), nullptr);
        source->pushBack(k0, a.get(), nullptr);
        shallow->copy_Backwards(source.get(), 0);
        deep->copy_Backwards(source.get(), 1);
        // The object has value 3 and five owners: the test, two places in the source and two in
        // the shallow copy.
        EXPECT_EQ(arrayText(shallow->front()), "[3#5 3#5]");
        // Each place got a clone of its own with one owner. A single clone shared by both places
        // would print as "3#2" twice.
        EXPECT_EQ(arrayText(deep->front()), "[3#1 3#1]");
        shallow->release_Backwards();
        EXPECT_EQ(shallow->isEmpty(), 1);
        EXPECT_EQ(a->references(), 3u);
    }
    {
        Owned<WSortedMapOfObjects<K>> source(makeWrapper<WSortedMapOfObjects<K>>());
        Owned<WSortedMapOfObjects<K>> shallow(makeWrapper<WSortedMapOfObjects<K>>());
        Owned<WSortedMapOfObjects<K>> deep(makeWrapper<WSortedMapOfObjects<K>>());
        source->insert(k0, a.get(), nullptr);
        shallow->copy_Backwards(source.get(), 0);
        deep->copy_Backwards(source.get(), 1);
        EXPECT_EQ(shallow->get(k0), a.get());
        // Comes before the comparison with a, because a missing entry would also differ from a and
        // let that check pass.
        ASSERT_NE(deep->get(k0), nullptr);
        EXPECT_NE(deep->get(k0), a.get());
        shallow->release_Backwards();
        EXPECT_EQ(shallow->isEmpty(), 1);
        EXPECT_EQ(a->references(), 2u);
    }
    // The wrappers of all three blocks are gone by now, so only the test's own reference may be
    // left.
    EXPECT_EQ(a->references(), 1u);
}

template <class Kind, typename K>
void expectTreeSteps()
{
    typedef typename Kind::Node Node;
    typedef typename Kind::Wrapper Wrapper;
    Owned<Wrapper> source(makeWrapper<Wrapper>());
    Owned<Wrapper> shallow(makeWrapper<Wrapper>());
    Owned<Wrapper> deep(makeWrapper<Wrapper>());
    Owned<Node> child(vek_createObject<Node>());
    Kind::file(source.get(), KeyCase<K>::make(0), child.get());
    // The child moves its parent link with a shallow copy: it was filed under source, but
    // afterwards it names shallow, as checked below. The deep copy made next works on a clone and
    // leaves that link alone.
    shallow->copy_Backwards(source.get(), 0);
    deep->copy_Backwards(source.get(), 1);
    // Plain pointers without references, valid here because the two nodes still hold their
    // children.
    const std::vector<std::pair<K, IObject*>> shared = Kind::children(shallow.get());
    const std::vector<std::pair<K, IObject*>> cloned = Kind::children(deep.get());
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_EQ(cloned.size(), 1u);
    EXPECT_EQ(shared[0].second, static_cast<IObject*>(child.get()));
    EXPECT_NE(cloned[0].second, static_cast<IObject*>(child.get()));
    Node* parent = child->getParent(1);
    EXPECT_EQ(parent, static_cast<Node*>(shallow.get()));
    if (parent != nullptr) {
        parent->release();
    }
    // Releasing must drop the map and also clear the link of a child that lives on elsewhere, here
    // in the local owner and in source.
    shallow->release_Backwards();
    EXPECT_EQ(shallow->getNodes(), nullptr);
    EXPECT_EQ(child->getParent(1), nullptr);

    // The init step drops the node's own link.
    Kind::file(source.get(), KeyCase<K>::make(1), shallow.get());
    parent = shallow->getParent(1);
    EXPECT_EQ(parent, static_cast<Node*>(source.get()));
    if (parent != nullptr) {
        parent->release();
    }
    shallow->init_Backwards();
    EXPECT_EQ(shallow->getParent(1), nullptr);
}

TEST_F(KeyedWrapperMembersTest, StepsReachTheImplementationsParts)
{
    expectFlatSteps<int>();
    expectFlatSteps<String>();
    expectTreeSteps<TreeHashKind<int>, int>();
    expectTreeSteps<TreeMultiKind<int>, int>();
    expectTreeSteps<TreeSortedKind<int>, int>();
    expectTreeSteps<TreeSortedKind<IObject*>, IObject*>();
}

// initObjectInterface attaches once and makes the wrapper the implementation's
// top-level interface; clone gives an implementation object; the wrapper
// counts its own references.
template <class W, class Implementation>
void expectAttachment()
{
    SCOPED_TRACE(typeid(W).name());
    // Handled by plain pointer, as the counts are what is being tested. A new wrapper reports 0,
    // which means one owner, and has no implementation until initObjectInterface is called.
    W* wrapper = new W();
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    wrapper->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(dynamic_cast<Implementation*>(implementation), nullptr);
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));
    // The second call must not create another implementation or change the top-level interface.
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_EQ(implementation->getTopLevelInterface(), static_cast<IObject*>(wrapper));
    // The extra reference is counted on the wrapper alone; the implementation stays at 0 because
    // the wrapper remains its only owner.
    EXPECT_EQ(wrapper->addRef(), static_cast<IObject*>(wrapper));
    EXPECT_EQ(wrapper->getReferenceCount(), 1u);
    EXPECT_EQ(implementation->getReferenceCount(), 0u);
    wrapper->release();
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    // The clone is a bare object with no wrapper around it, so it is its own top-level interface.
    // It comes with a reference, which Owned gives back.
    Owned<IObject> clone(wrapper->clone());
    EXPECT_NE(dynamic_cast<Implementation*>(clone.get()), nullptr);
    EXPECT_EQ(dynamic_cast<WObject*>(clone.get()), nullptr);
    EXPECT_EQ(clone->getTopLevelInterface(), clone.get());
    // The count is back at 0 here, so this gives up the last reference and ends the wrapper's
    // life.
    wrapper->release();
}

TEST_F(KeyedWrapperMembersTest, AttachmentTopLevelInterfaceAndClones)
{
    // Each kind is paired with the implementation class expected behind it. The key types go
    // beyond those of the typed tests, so further instantiations get created as well.
    expectAttachment<WHashMapOfObjects<String>, HashMapOfObjects<String>>();
    expectAttachment<WHashMultiMapOfObjects<float>, HashMultiMapOfObjects<float>>();
    expectAttachment<WSortedMapOfObjects<unsigned char*>, SortedMapOfObjects<unsigned char*>>();
    expectAttachment<WTreeNodeHashMapOfObjects<long>, TreeNodeHashMapOfObjects<long>>();
    expectAttachment<WTreeNodeHashMultiMapOfObjects<WrappedString>, TreeNodeHashMultiMapOfObjects<WrappedString>>();
    expectAttachment<WTreeNodeSortedMapOfObjects<String*>, TreeNodeSortedMapOfObjects<String*>>();
}

// ---------------------------------------------------------------------------
// Assertions: under "common", with the member's signature.

std::string wrapperAssertion(const std::string& p_signature, const std::string& p_condition)
{
#if defined(__GNUC__) && !defined(__clang__)
    // GCC writes the member's signature together with its template arguments, so the whole text
    // can be matched. Clang defines __GNUC__ too but spells signatures differently, hence the
    // second condition on the branch.
    return "ERROR common " + escapedPattern(p_signature) + " - " + escapedPattern("assert(" + p_condition + ")");
#else
    (void)p_signature;
    // Accepts whatever signature the compiler writes and still checks the group and the condition.
    return "ERROR common .* - " + escapedPattern("assert(" + p_condition + ")");
#endif
}

// Every key type of a kind fails initObjectInterface with the kind's text:
// with no application data, and with the core module's slots empty.
template <class W>
void expectInitialisationFailure(const char* p_kind, const char* p_key)
{
    SCOPED_TRACE(std::string(p_kind) + " " + p_key);
    const std::string condition = std::string("interface") + p_kind + " != NULL";
    // Runs in a child process, so neither the redirection nor the wrapper left behind reaches this
    // one. dup2 sends standard output to standard error, the only stream EXPECT_EXIT matches
    // against. Without application data only the assertion text is looked for, not the group or
    // the signature.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            W* wrapper = new W();
            wrapper->initObjectInterface();
        },
        testing::ExitedWithCode(1), escapedPattern("assert(" + condition + ")"));
    // The core exists here but offers nothing to create, so the same condition fails, and now the
    // message has to carry the group and the member's signature too.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            W* wrapper = new W();
            wrapper->initObjectInterface();
        },
        testing::ExitedWithCode(1),
        wrapperAssertion(std::string("void vek::W") + p_kind + "<K>::initObjectInterface() [with K = " + p_key + "]",
                         condition));
    // Here the wrapper is created successfully and the failure comes from the null source. The
    // expected signature spells out bool_t as well, as GCC lists each dependent name it prints.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            W* wrapper = makeWrapper<W>();
            wrapper->copy_Backwards(nullptr, 1);
        },
        testing::ExitedWithCode(1),
        wrapperAssertion(std::string("void vek::W") + p_kind + "<K>::copy_Backwards(const vek::W" + p_kind +
                             "<K>*, bool_t) [with K = " + p_key + "; bool_t = unsigned char]",
                         "p_src != NULL"));
}

TEST(KeyedWrapperDeathTest, AssertionsNameTheKindAndTheMember)
{
    // In this style the child starts the program again and runs only this test, instead of going
    // on from a copy of the current process. It must be set before the first EXPECT_EXIT. No
    // fixture is used, so no core setup exists when the first case of each call runs.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    expectInitialisationFailure<WHashMapOfObjects<int>>("HashMapOfObjects", "int");
    expectInitialisationFailure<WHashMapOfObjects<IObject*>>("HashMapOfObjects", "vek::IObject*");
    expectInitialisationFailure<WHashMultiMapOfObjects<int>>("HashMultiMapOfObjects", "int");
    // The key's name is given as GCC prints it, which is not always how it is written in code:
    // unsigned long appears as "long unsigned int" and long as "long int".
    expectInitialisationFailure<WHashMultiMapOfObjects<unsigned long>>("HashMultiMapOfObjects", "long unsigned int");
    expectInitialisationFailure<WSortedMapOfObjects<int>>("SortedMapOfObjects", "int");
    expectInitialisationFailure<WSortedMapOfObjects<String>>("SortedMapOfObjects", "vek::String");
    expectInitialisationFailure<WTreeNodeHashMapOfObjects<int>>("TreeNodeHashMapOfObjects", "int");
    expectInitialisationFailure<WTreeNodeHashMapOfObjects<double>>("TreeNodeHashMapOfObjects", "double");
    expectInitialisationFailure<WTreeNodeHashMultiMapOfObjects<int>>("TreeNodeHashMultiMapOfObjects", "int");
    expectInitialisationFailure<WTreeNodeHashMultiMapOfObjects<unsigned char*>>("TreeNodeHashMultiMapOfObjects",
                                                                                "unsigned char*");
    expectInitialisationFailure<WTreeNodeSortedMapOfObjects<int>>("TreeNodeSortedMapOfObjects", "int");
    expectInitialisationFailure<WTreeNodeSortedMapOfObjects<long>>("TreeNodeSortedMapOfObjects", "long int");
}

}  // namespace test_w_keyed_object_maps
