#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_array_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_array_of_objects {

using namespace vek;
using namespace vek_test;

class ArrayOfObjectsTest : public testing::Test {
protected:
    ArrayOfObjectsTest() : m_setup(true), m_before(TestCounted::tally()) { registerTestCountedClass(); }
    ~ArrayOfObjectsTest() override
    {
        // Everything a test made is gone when it ends.
        EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live);
    }

    static std::vector<IObject*> entries(IArrayOfObjects* p_array)
    {
        std::vector<IObject*> result;
        for (uint64_t index = 0; index < p_array->getSize(); ++index) {
            result.push_back(p_array->getData()[index]);
        }
        return result;
    }

    int64_t live() const { return TestCounted::tally().m_live - m_before.m_live; }

    CoreSetup m_setup;
    CountedTally m_before;
};

// Every replace case on fresh arrays of counted objects: the entries after
// it and the references each object holds. The array's references are its
// own; the test keeps one more on a, b and c.
TEST_F(ArrayOfObjectsTest, ReplaceKeepsEntriesAndReferencesExact)
{
    Owned<TestCounted> a(new TestCounted(1)), b(new TestCounted(2)), c(new TestCounted(3)), x(new TestCounted(9));
    IObject* const A = a.get();
    IObject* const B = b.get();
    IObject* const C = c.get();
    IObject* const X = x.get();
    struct Case {
        const char* m_name;
        std::vector<IObject*> m_start;
        uint32_t m_position;
        IObject* m_object;
        std::vector<IObject*> m_expected;
    };
    const std::vector<Case> cases = {
        {"grow past the end", {}, 5, X, {nullptr, nullptr, nullptr, nullptr, nullptr, X}},
        {"append at the size", {A}, 1, X, {A, X}},
        {"overwrite inside", {A, B, C}, 1, X, {A, X, C}},
        {"overwrite the last", {A, B}, 1, X, {A, X}},
        {"null inside stays", {A, B, C}, 1, nullptr, {A, nullptr, C}},
        {"null last trims", {A, nullptr, nullptr, B}, 3, nullptr, {A}},
        {"null last empties", {nullptr, nullptr, B}, 2, nullptr, {}},
        {"null past the end", {A}, 4, nullptr, {A}},
        {"same object again", {A, B}, 0, A, {A, B}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
        ASSERT_NE(array.get(), nullptr);
        for (IObject* entry : test.m_start) {
            array->pushBack(entry);
        }
        array->replace(test.m_position, test.m_object);
        EXPECT_EQ(entries(array.get()), test.m_expected);
        for (TestCounted* object : {a.get(), b.get(), c.get(), x.get()}) {
            uint32_t held = 0;
            for (IObject* entry : test.m_expected) {
                held += entry == object ? 1 : 0;
            }
            EXPECT_EQ(object->references(), 1 + held) << object->m_value;
        }
        if (test.m_expected.empty()) {
            EXPECT_EQ(array->getData(), nullptr);
            EXPECT_EQ(array->getCapacity(), 0u);
        }
    }
    EXPECT_EQ(live(), 4);
}

// Re-storing the object at its place, when the array holds its only
// reference, keeps it alive; a null over it releases it once.
TEST_F(ArrayOfObjectsTest, ReplaceWithTheOnlyHeldObject)
{
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    TestCounted* only = new TestCounted(5);
    array->pushBack(only);
    array->pushBack(nullptr);
    only->release();
    array->replace(0, only);
    ASSERT_EQ(live(), 1);
    EXPECT_EQ(only->references(), 1u);
    EXPECT_EQ(only->m_value, 5);
    array->replace(0, nullptr);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(array->getSize(), 2u);
}

// Up to 16777216 places past the end the array grows; one more is refused
// with the warning and nothing changes.
TEST_F(ArrayOfObjectsTest, ReplaceFarPastTheEnd)
{
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    Owned<TestCounted> object(new TestCounted());
    array->pushBack(nullptr);
    array->replace(1 + 16777217, object.get());
    EXPECT_EQ(array->getSize(), 1u);
    EXPECT_EQ(object->references(), 1u);
    EXPECT_NE(m_setup.logText().find("WARN  core"), std::string::npos);
    EXPECT_NE(m_setup.logText().find("The array (size: 1) is going to be too large after insertion in position "
                                     "16777218"),
              std::string::npos);
    array->replace(1 + 16777216, object.get());
    ASSERT_EQ(array->getSize(), 16777218u);
    EXPECT_EQ(array->get(16777217), object.get());
    EXPECT_EQ(array->get(16777216), nullptr);
    EXPECT_EQ(object->references(), 2u);
    array->replace(16777217, nullptr);
    EXPECT_EQ(array->getSize(), 0u);
    EXPECT_EQ(object->references(), 1u);
}

// get, pushBack and popBack: popBack hands the references over in index
// order and releases nothing.
TEST_F(ArrayOfObjectsTest, PushGetAndPop)
{
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    TestCounted* a = new TestCounted(1);
    TestCounted* b = new TestCounted(2);
    array->pushBack(a);
    array->pushBack(nullptr);
    array->pushBack(b);
    a->release();
    b->release();
    EXPECT_EQ(array->get(0), a);
    EXPECT_EQ(array->get(1), nullptr);
    EXPECT_EQ(array->get(3), nullptr);
    EXPECT_EQ(array->getSize(), 3u);
    EXPECT_EQ(array->getCapacity(), 4u);

    array->popBack(nullptr, 0);
    EXPECT_EQ(array->getSize(), 3u);
    IObject* out[3] = {};
    array->popBack(out, 10);
    EXPECT_EQ(array->getSize(), 0u);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], nullptr);
    EXPECT_EQ(out[2], b);
    EXPECT_EQ(live(), 2);
    EXPECT_EQ(a->references(), 1u);
    array->popBack(out, 1);
    a->release();
    b->release();
    EXPECT_EQ(live(), 0);
}

// Deep copies clone, shallow ones share; a copy clears first, a copy from
// the array itself changes nothing, and a source that only the destination
// held survives the clearing.
TEST_F(ArrayOfObjectsTest, CopiesAndClones)
{
    Owned<IArrayOfObjects> source(vek_createObject<IArrayOfObjects>());
    Owned<TestCounted> a(new TestCounted(7, "a"));
    source->pushBack(a.get());
    source->pushBack(nullptr);

    Owned<IObject> clone(source->clone());
    IArrayOfObjects* cloned = dynamic_cast<IArrayOfObjects*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->getSize(), 2u);
    TestCounted* copyOfA = dynamic_cast<TestCounted*>(cloned->get(0));
    ASSERT_NE(copyOfA, nullptr);
    EXPECT_NE(copyOfA, a.get());
    EXPECT_EQ(copyOfA->m_value, 7);
    EXPECT_EQ(copyOfA->references(), 1u);
    EXPECT_EQ(cloned->get(1), nullptr);
    EXPECT_EQ(a->references(), 2u);

    Owned<IArrayOfObjects> shallow(vek_createObject<IArrayOfObjects>());
    shallow->pushBack(copyOfA);
    shallow->copy(source.get(), 0);
    EXPECT_EQ(entries(shallow.get()), (std::vector<IObject*>{a.get(), nullptr}));
    EXPECT_EQ(a->references(), 3u);
    EXPECT_EQ(copyOfA->references(), 1u);

    const int64_t clones = TestCounted::tally().m_clones;
    shallow->copy(shallow.get(), 1);
    shallow->copyFromSameClass(shallow.get());
    EXPECT_EQ(entries(shallow.get()), (std::vector<IObject*>{a.get(), nullptr}));
    EXPECT_EQ(a->references(), 3u);
    EXPECT_EQ(TestCounted::tally().m_clones, clones);

    // The inner array lives only in the outer one.
    IArrayOfObjects* inner = vek_createObject<IArrayOfObjects>();
    inner->pushBack(a.get());
    shallow->pushBack(inner);
    inner->release();
    shallow->copy(inner, 1);
    ASSERT_EQ(shallow->getSize(), 1u);
    TestCounted* second = dynamic_cast<TestCounted*>(shallow->get(0));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, a.get());
    EXPECT_EQ(a->references(), 2u);

    // copyFromSameClass is deep.
    shallow->copyFromSameClass(source.get());
    EXPECT_NE(shallow->get(0), a.get());
    EXPECT_EQ(a->references(), 2u);
    EXPECT_EQ(live(), 3);
}

// Clearing and destroying release every non-null entry once; the storage
// returns to its defaults.
TEST_F(ArrayOfObjectsTest, ClearAndDestructionReleaseOnce)
{
    Owned<TestCounted> kept(new TestCounted());
    {
        Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
        for (int round = 0; round < 2; ++round) {
            array->pushBack(kept.get());
            array->pushBack(nullptr);
            TestCounted* loose = new TestCounted();
            array->pushBack(loose);
            array->pushBack(kept.get());
            loose->release();
            EXPECT_EQ(kept->references(), 3u);
            if (round == 0) {
                array->clear();
                EXPECT_EQ(array->getSize(), 0u);
                EXPECT_EQ(array->getData(), nullptr);
                EXPECT_EQ(array->getCapacity(), 0u);
                EXPECT_EQ(kept->references(), 1u);
                EXPECT_EQ(live(), 1);
            }
        }
    }
    EXPECT_EQ(kept->references(), 1u);
    EXPECT_EQ(live(), 1);
}

// The GUID walks take the array's own GUID first, then each non-null entry
// in index order, whatever the flag.
TEST_F(ArrayOfObjectsTest, GUIDWalksVisitTheEntries)
{
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    Owned<TestCounted> a(new TestCounted()), b(new TestCounted());
    array->pushBack(a.get());
    array->pushBack(nullptr);
    array->pushBack(b.get());
    const GUID_t own = array->getGUID();
    const GUID_t guidA = a->getGUID();
    const GUID_t guidB = b->getGUID();

    List<GUID_t> guids;
    array->collectGUIDsWhereAvailable(0, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    ASSERT_EQ(collected.size(), 3u);
    EXPECT_TRUE(collected[0] == own);
    EXPECT_TRUE(collected[1] == guidA);
    EXPECT_TRUE(collected[2] == guidB);

    HashMap<GUID_t, GUID_t> replacements;
    GUID_t fresh{};
    fresh.m_bytes[0] = 0x5A;
    replacements.insert(guidB, fresh);
    array->replaceGUIDsWhereAvailable(0, replacements);
    EXPECT_TRUE(b->peekGUID() == fresh);
    EXPECT_TRUE(a->peekGUID() == guidA);

    array->clearGUID(1);
    EXPECT_TRUE(a->peekGUID() == guidA);
    array->regenerateGUIDs(1);
    EXPECT_FALSE(a->peekGUID() == guidA);
    EXPECT_FALSE(b->peekGUID() == fresh);
}

// The array is made through its factory slot, by class name and by class
// GUID with the empty type name, and answers its own class.
TEST_F(ArrayOfObjectsTest, CreationAndIdentity)
{
    Owned<IObject> byName(vek_createObjectFromName(String("ArrayOfObjects")));
    Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(VEK_ARRAY_OF_OBJECTS_CLASS_GUID, String()));
    Owned<IArrayOfObjects> bySlot(vek_createObject<IArrayOfObjects>());
    for (IObject* object : {byName.get(), byGUID.get(), static_cast<IObject*>(bySlot.get())}) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getClassName(), "ArrayOfObjects");
        EXPECT_TRUE(object->getClassGUID() == VEK_ARRAY_OF_OBJECTS_CLASS_GUID);
        EXPECT_TRUE(object->findClassGUID(IArrayOfObjects::getClassGUIDStatic()));
        EXPECT_TRUE(object->findClassGUID(IObject::getClassGUIDStatic()));
        EXPECT_NE(object->queryInterface(VEK_ARRAY_OF_OBJECTS_CLASS_GUID), nullptr);
        EXPECT_TRUE(object->getTypeName().isEmpty());
        EXPECT_EQ(object->getReferenceCount(), 0u);
    }
    ArrayOfObjects* array = dynamic_cast<ArrayOfObjects*>(bySlot.get());
    ASSERT_NE(array, nullptr);
    ASSERT_NE(array->getReserved(), nullptr);
    EXPECT_EQ(array->getReserved()->m_object, array);
}

// The assertions log the condition with the operation's signature (the
// log goes to the standard output here; clang spells a pointer "T *") and
// end the process with status 1.
TEST(ArrayOfObjectsDeathTest, BrokenPreconditionsEndTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            ArrayOfObjects array;
            array.copy(nullptr, 1);
        },
        testing::ExitedWithCode(1),
        "ERROR core void vek::ArrayOfObjects::copy_Backwards\\(const vek::IArrayOfObjects ?\\*, bool_t\\) - "
        "assert\\(p_src != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            ArrayOfObjectsCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1),
        "vek::ArrayOfObjectsReserved::ArrayOfObjectsReserved\\(vek::ArrayOfObjects ?\\*\\) - "
        "assert\\(m_object != NULL\\)");
}

}  // namespace test_array_of_objects
