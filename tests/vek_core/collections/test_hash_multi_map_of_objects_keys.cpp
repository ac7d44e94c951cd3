/*
 * Runs the same multimap tests for eleven key types: numbers, texts and pointers. KeyCase supplies
 * the sample keys and the expected type name, code and size for each type, so the test bodies name
 * no key type of their own. The fixture compares the number of live TestCounted objects before and
 * after a test, which catches a reference left over in any of them. One test follows the naming
 * and creation of the map, one its reference counts, and one the end of the process on a null copy
 * source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_test_owned.h"

namespace test_hash_multi_map_of_objects_keys {

using namespace vek;
using namespace vek_test;

namespace hash_multi_map_keys_test {

// The live count is taken in the constructor and compared in the destructor. The test body's
// locals are gone by then, so the maps and objects it owned should have left no trace.
template <typename K>
class HashMultiMapOfObjectsKeyTest : public testing::Test {
protected:
    typedef HashMultiMapOfObjects<K> Map;
    typedef KeyCase<K> Case;

    HashMultiMapOfObjectsKeyTest() : m_liveBefore(TestCounted::tally().m_live) {}
    ~HashMultiMapOfObjectsKeyTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_liveBefore); }

    // The values of every key's objects, keys in order.
    static std::vector<std::vector<int32_t>> valuesOf(const IHashMultiMapOfObjects<K>* p_map)
    {
        std::vector<std::vector<int32_t>> values;
        for (typename IHashMultiMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
            values.emplace_back();
            for (size_t i = 0; i < it->m_values.getSize(); ++i) {
                values.back().push_back(dynamic_cast<const TestCounted*>(it->m_values.m_data[i])->m_value);
            }
        }
        return values;
    }

    // The tally is shared by the whole process, so it is compared with this starting value rather
    // than with zero.
    int64_t m_liveBefore;
};

// A type added here also needs a KeyCase with make, c_typeName, c_code and c_size.
typedef testing::Types<int, long, unsigned int, unsigned long, float, double, String, WrappedString,
                       unsigned char*, String*, IObject*>
    KeyTypes;

}  // namespace hash_multi_map_keys_test

using namespace hash_multi_map_keys_test;

TYPED_TEST_SUITE(HashMultiMapOfObjectsKeyTest, KeyTypes);

TYPED_TEST(HashMultiMapOfObjectsKeyTest, NamesItsKeyTypeAndIsMadeByEveryFactory)
{
    typedef typename TestFixture::Case Case;
    const std::string className = objectMapClassName<TypeParam>("HashMultiMapOfObjects");
    Owned<typename TestFixture::Map> map(new typename TestFixture::Map());
    EXPECT_EQ(map->getClassName().getData(), className);
    EXPECT_STREQ(map->getTypeName().getData(), Case::c_typeName);
    EXPECT_EQ(static_cast<uint32_t>(map->getTypeVariableType()), Case::c_code);
    EXPECT_EQ(map->getTypeSize(), Case::c_size);
    EXPECT_EQ(map->getClassGUID(), IHashMultiMapOfObjects<TypeParam>::getClassGUIDStatic());
    // The int map answers with the same class GUID, so the GUID alone never tells the key type.
    EXPECT_EQ(map->getClassGUID(), IHashMultiMapOfObjects<int>::getClassGUIDStatic());
    // Compares addresses, not texts: two maps of one key type return the same name object.
    EXPECT_EQ(&map->getClassName(),
              &Owned<typename TestFixture::Map>(new typename TestFixture::Map())->getClassName());

    // No core module: no object.
    EXPECT_EQ(vek_createObject<IHashMultiMapOfObjects<TypeParam>>(), nullptr);
    // From here on the factories work. The created objects are declared after the setup, so they
    // are released before it is torn down.
    CoreSetup setup(true);
    Owned<IHashMultiMapOfObjects<TypeParam>> created(vek_createObject<IHashMultiMapOfObjects<TypeParam>>());
    ASSERT_NE(created.get(), nullptr);
    EXPECT_EQ(created->getClassName().getData(), className);
    EXPECT_EQ(created->getReferenceCount(), 0u);
    // The full class name includes the key type, so a single string is enough to select the right
    // map.
    Owned<IObject> byName(vek_createObjectFromName(String(className.c_str())));
    ASSERT_NE(byName.get(), nullptr);
    EXPECT_NE(dynamic_cast<IHashMultiMapOfObjects<TypeParam>*>(byName.get()), nullptr);
    // The class GUID is shared by all key types, so the type name has to be passed along to choose
    // among them.
    Owned<IObject> byGUID(
        vek_createObjectFromGUIDAndTypeName(VEK_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID, String(Case::c_typeName)));
    ASSERT_NE(byGUID.get(), nullptr);
    EXPECT_EQ(byGUID->getClassName().getData(), className);
    EXPECT_NE(dynamic_cast<IHashMultiMapOfObjects<TypeParam>*>(byGUID.get()), nullptr);
}

TYPED_TEST(HashMultiMapOfObjectsKeyTest, HoldsOneReferencePerStoredOccurrence)
{
    typedef typename TestFixture::Case Case;
    typedef typename TestFixture::Map Map;
    Owned<Map> map(new Map());
    Owned<TestCounted> a(new TestCounted(0));
    Owned<TestCounted> b(new TestCounted(1));
    Owned<TestCounted> c(new TestCounted(2));
    bool_t existed = 1;
    map->pushBack(Case::make(0), a.get(), &existed);
    EXPECT_EQ(existed, 0);
    map->pushBack(Case::make(1), b.get(), nullptr);
    map->pushFront(Case::make(2), c.get(), nullptr);
    // The key is present, so it stays behind key 2 although this is a push to the front, and a is
    // stored under it a second time.
    map->pushFront(Case::make(0), a.get(), &existed);
    EXPECT_EQ(existed, 1);
    map->pushBack(Case::make(1), a.get(), nullptr);
    EXPECT_EQ(TestFixture::valuesOf(map.get()), (std::vector<std::vector<int32_t>>{{2}, {0, 0}, {1, 0}}));
    // One owner is the test, two are the places under key 0 and one is the place under key 1.
    EXPECT_EQ(a->references(), 4u);
    EXPECT_EQ(map->countOf(Case::make(1)), 2u);
    EXPECT_EQ(map->countOf(Case::make(3)), 0u);
    EXPECT_EQ(map->find(Case::make(1))->m_values.m_data[0], b.get());

    // Both places of a go at once, leaving a with the test and key 1 as owners. The second removal
    // finds nothing and reports 0.
    EXPECT_EQ(map->remove(Case::make(0)), 2u);
    EXPECT_EQ(a->references(), 2u);
    EXPECT_EQ(map->remove(Case::make(0)), 0u);

    // A shallow copy shares, a clone copies.
    Owned<Map> shared(new Map());
    shared->copy(map.get(), 0);
    // The owners of b are the test, the map and the shallow copy.
    EXPECT_EQ(b->references(), 3u);
    const int64_t live = TestCounted::tally().m_live;
    Owned<IObject> clone(map->clone());
    // Three places are left, c under key 2 and b and a under key 1, so the clone makes three
    // objects.
    EXPECT_EQ(TestCounted::tally().m_live - live, 3);
    EXPECT_EQ(TestFixture::valuesOf(dynamic_cast<Map*>(clone.get())),
              (std::vector<std::vector<int32_t>>{{2}, {1, 0}}));
    clone.reset(nullptr);
    EXPECT_EQ(TestCounted::tally().m_live, live);

    // A pop hands over the map's references.
    EXPECT_EQ(map->popBack(), 2u);
    // Still three: the map's reference now belongs to the test, which has to release b and a once
    // each.
    EXPECT_EQ(b->references(), 3u);
    b->release();
    a->release();
    shared.reset(nullptr);
    map.reset(nullptr);
    EXPECT_EQ(a->references(), 1u);
    EXPECT_EQ(b->references(), 1u);
    EXPECT_EQ(c->references(), 1u);
}

TYPED_TEST(HashMultiMapOfObjectsKeyTest, CopyingFromANullSourceEndsTheProcess)
{
    // A null source is not refused with a log message, as a null partner is in a swap: it ends the
    // process, whatever the key type.
    expectCopyingFromNullEndsTheProcess<HashMultiMapKind, TypeParam>();
}

}  // namespace test_hash_multi_map_of_objects_keys
