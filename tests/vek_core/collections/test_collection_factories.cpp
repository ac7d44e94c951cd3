/*
 * Builds a table with one row per collection interface and checks the object factories against it
 * in different situations. The rows come from collections(), which fills them through unkeyed and
 * addKind, and they carry function pointers, so the tests can loop over unrelated template
 * instances as plain data. With a core in place a factory must create the class its row names;
 * with its slot emptied, or with no application data at all, it must return null and log a warning
 * that names the object. The last test asks for the class names from several threads at once and
 * compares the addresses they get.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/app/vek_factory_table.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_sorted_map_of_objects.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_collection_factories {

using namespace vek;
using vek_test::LogCapture;
using vek_test::LoggedLine;
using vek_test::loggedLines;
using namespace vek_test;

// One collection interface: what its factory, its objects and its static
// class name must give.
struct Collection {
    std::string m_interface;  // as gcc spells it: "vek::IHashMapOfObjects<long int>"
    std::string m_className;
    std::string m_typeName;
    // The name the factory puts into its warnings. For a keyed row it differs from m_className:
    // the class name has the key's form in braces, this one has the key's type name between
    // underscores.
    std::string m_factoryName;
    uint32_t m_slot;
    IObject* (*m_create)();
    const String& (*m_classNameStatic)();
};

template <class I>
IObject* createThroughFactory()
{
    // The result is converted from the interface pointer to IObject*, which gives all the
    // instances one signature, so m_create can point to any of them.
    return vek_createObject<I>();
}

template <class I>
Collection unkeyed(const char* p_name, uint32_t p_slot)
{
    return {std::string("vek::I") + p_name, p_name, "", p_name, p_slot, &createThroughFactory<I>,
            &I::getClassNameStatic};
}

// The key types of a keyed kind, in the order of their factory slots.
template <template <typename> class I, bool t_withGUID, typename... K>
void addKeyed(std::vector<Collection>& p_rows, const char* p_kind, uint32_t p_firstSlot)
{
    // The counter moves on only when a row is added, so a kind without a GUID key leaves no gap.
    // From 13, IHashMapOfObjects gives GUID_t slot 21 and unsigned char* slot 22; from 25,
    // ITreeNodeHashMapOfObjects gives WrappedString slot 32 and unsigned char* slot 33.
    uint32_t slot = p_firstSlot;
    // The parameter is a std::type_identity object that only carries the type, so no key value has
    // to be constructed.
    auto add = [&](auto p_key) {
        typedef typename decltype(p_key)::type Key;
        // In a generic lambda the discarded branch is not instantiated, so a kind without a GUID
        // key never needs its interface to compile for GUID_t.
        if constexpr (t_withGUID || !std::is_same<Key, GUID_t>::value) {
            typedef KeyCase<Key> Case;
            p_rows.push_back({std::string("vek::I") + p_kind + "<" + Case::c_spelling + ">",
                              std::string(p_kind) + "{" + Case::c_form + "}", Case::c_typeName,
                              std::string(p_kind) + "_" + Case::c_typeName + "_", slot++,
                              &createThroughFactory<I<Key>>, &I<Key>::getClassNameStatic});
        }
    };
    (add(std::type_identity<K>()), ...);
}

template <template <typename> class I, bool t_withGUID>
void addKind(std::vector<Collection>& p_rows, const char* p_kind, uint32_t p_firstSlot)
{
    // The order of these types decides the slot numbers, because the fold over the comma operator
    // in addKeyed runs from left to right. Moving a type here shifts the expected slot of the
    // types after it.
    addKeyed<I, t_withGUID, int, long, unsigned int, unsigned long, float, double, String, WrappedString, GUID_t,
             unsigned char*, String*, IObject*>(p_rows, p_kind, p_firstSlot);
}

// The 72 collection interfaces with the core factory slots they read.
std::vector<Collection> collections()
{
    std::vector<Collection> rows = {
        unkeyed<IArrayOfObjects>("ArrayOfObjects", 9),
        unkeyed<ITreeNodeArrayOfObjects>("TreeNodeArrayOfObjects", 10),
        unkeyed<IListOfObjects>("ListOfObjects", 11),
        unkeyed<ITreeNodeListOfObjects>("TreeNodeListOfObjects", 12),
    };
    // Each first slot is the previous one plus the number of keys added: 12 with GUID_t, 11
    // without. So 13 + 12 = 25, then 36, 47 and 58, and 58 + 12 = 70; the last kind ends at 80.
    addKind<IHashMapOfObjects, true>(rows, "HashMapOfObjects", 13);
    addKind<ITreeNodeHashMapOfObjects, false>(rows, "TreeNodeHashMapOfObjects", 25);
    addKind<IHashMultiMapOfObjects, false>(rows, "HashMultiMapOfObjects", 36);
    addKind<ITreeNodeHashMultiMapOfObjects, false>(rows, "TreeNodeHashMultiMapOfObjects", 47);
    addKind<ISortedMapOfObjects, true>(rows, "SortedMapOfObjects", 58);
    addKind<ITreeNodeSortedMapOfObjects, false>(rows, "TreeNodeSortedMapOfObjects", 70);
    return rows;
}

std::string replaced(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    // The search goes on behind the inserted text. Replacing "*" by " *" would otherwise find its
    // own star again and never end.
    for (size_t at = p_text.find(p_from); at != std::string::npos; at = p_text.find(p_from, at + p_to.size())) {
        p_text.replace(at, p_from.size(), p_to);
    }
    return p_text;
}

// The factory's signature as the compiler writes it: gcc names the template
// argument, clang writes the specialization's result type with the key as
// the key table spells it (::vek::String).
std::string factorySignature(const Collection& p_collection)
{
#if defined(__clang__)
    // For example "vek::IHashMapOfObjects<long int>" becomes "vek::IHashMapOfObjects<long>
    // *vek_createObject()". The leading "vek::" stays as it is, since only one that directly
    // follows "<" gets the extra colons.
    std::string spelled = replaced(p_collection.m_interface, "long unsigned int", "unsigned long");
    spelled = replaced(replaced(spelled, "long int", "long"), "*", " *");
    spelled = replaced(spelled, "<vek::", "< ::vek::");
    return spelled + " *vek_createObject()";
#else
    return "T* vek_createObject() [with T = " + p_collection.m_interface + "]";
#endif
}

TEST(CollectionFactoriesTest, SeventyTwoInterfacesReadTheirSlotsAndNameTheirClasses)
{
    const std::vector<Collection> rows = collections();
    ASSERT_EQ(rows.size(), 72u);
    std::set<uint32_t> slots;
    for (const Collection& row : rows) {
        slots.insert(row.m_slot);
    }
    // 72 different numbers whose smallest is 9 and largest is 80 fill that range without a hole,
    // so comparing the two ends with the slot constants pins the whole block.
    EXPECT_EQ(slots.size(), 72u);
    EXPECT_EQ(*slots.begin(), VEK_CORE_SLOT_ARRAY_OF_OBJECTS);
    EXPECT_EQ(*slots.rbegin(), VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_OBJECT_PTR);

    CoreSetup setup(true);
    for (const Collection& row : rows) {
        SCOPED_TRACE(row.m_interface);
        Owned<IObject> object(row.m_create());
        ASSERT_NE(object.get(), nullptr);
        EXPECT_EQ(object->getClassName().getData(), row.m_className);
        EXPECT_EQ(object->getTypeName().getData(), row.m_typeName);
        EXPECT_EQ(row.m_classNameStatic().getData(), row.m_className);
        if (!row.m_typeName.empty()) {
            // The keyed implementations answer with the interface's String.
            EXPECT_EQ(&object->getClassName(), &row.m_classNameStatic());
        }

        // With its slot emptied the factory gives nothing and says which
        // slot and name it was asked for.
        const FactoryFunction creator = setup->m_core->getEntry<FactoryFunction>(row.m_slot);
        // The creator was read beforehand and is put back below, so the core keeps its full table
        // for the rest of the loop. The write lock covers only the change of the entry; the
        // factory is called after it is released.
        setup->m_core->m_lock.writeLock();
        setup->m_core->setEntry(row.m_slot, static_cast<FactoryFunction>(nullptr));
        setup->m_core->m_lock.unlock();
        EXPECT_EQ(row.m_create(), nullptr);
        setup->m_core->m_lock.writeLock();
        setup->m_core->setEntry(row.m_slot, creator);
        setup->m_core->m_lock.unlock();
        const std::string line = "WARN  common " + factorySignature(row) + " - No creator in the core factory slot " +
                                 std::to_string(row.m_slot) + ", cannot create object from name " +
                                 row.m_factoryName + ". Return NULL\n";
        // Searching the whole log is enough: the line contains the row's own slot and name, so a
        // warning from an earlier row cannot match.
        EXPECT_NE(setup.logText().find(line), std::string::npos) << line;
    }
}

TEST(CollectionFactoriesTest, WithoutApplicationDataEachFactoryWarnsWithItsName)
{
    ASSERT_EQ(vek_getApplicationData(), nullptr);
    LogCapture capture;
    for (const Collection& row : collections()) {
        SCOPED_TRACE(row.m_interface);
        // Emptied for each row, so that the size check below counts the warnings of this one call.
        loggedLines().clear();
        EXPECT_EQ(row.m_create(), nullptr);
        ASSERT_EQ(loggedLines().size(), 1u);
        const LoggedLine& line = loggedLines().front();
        EXPECT_EQ(line.m_module, "common");
        EXPECT_EQ(line.m_echo, 0);
        EXPECT_EQ(line.m_level, LOG_LEVEL_WARN);
        EXPECT_EQ(line.m_function, factorySignature(row));
        EXPECT_EQ(line.m_message,
                  "Application data is NULL, cannot create object from name " + row.m_factoryName + ". Return NULL");
    }
}

// Threads started together make the first calls: each name is built once and
// every caller gets that one String.
TEST(CollectionFactoriesTest, ClassNamesAreBuiltOnceUnderConcurrentFirstCalls)
{
    // Building the rows only takes the addresses of the class name functions and calls none of
    // them.
    const std::vector<Collection> rows = collections();
    constexpr size_t c_threads = 8;
    // Sized in full before the threads start. Each thread writes only to its own inner vector, so
    // the results need no lock, and they are read after the joins.
    std::vector<std::vector<const String*>> seen(c_threads, std::vector<const String*>(rows.size(), nullptr));
    std::atomic<size_t> ready(0);
    std::atomic<bool> start(false);
    std::vector<std::thread> threads;
    for (size_t thread = 0; thread < c_threads; ++thread) {
        threads.emplace_back([&, thread] {
            // A thread reports itself and then spins until the start flag is set. The main thread
            // sets it once all eight have reported, which makes the calls overlap as far as
            // possible.
            ++ready;
            while (!start.load()) {
            }
            // Every thread asks for every name, each from another starting row.
            for (size_t step = 0; step < rows.size(); ++step) {
                // The starting rows lie 9 apart, at 0, 9, 18 and so on up to 63, and the remainder
                // wraps them round the 72 rows: thread 3 begins at 27 and at step 50 reads row 77
                // % 72 = 5.
                const size_t row = (step + thread * 9) % rows.size();
                seen[thread][row] = &rows[row].m_classNameStatic();
            }
        });
    }
    while (ready.load() < c_threads) {
    }
    start = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(rows[row].m_interface);
        EXPECT_EQ(seen[0][row], &rows[row].m_classNameStatic());
        EXPECT_EQ(seen[0][row]->getData(), rows[row].m_className);
        for (size_t thread = 1; thread < c_threads; ++thread) {
            // Addresses are compared, not texts: a second String with the same content would fail
            // here.
            EXPECT_EQ(seen[thread][row], seen[0][row]);
        }
    }
}

}  // namespace test_collection_factories
