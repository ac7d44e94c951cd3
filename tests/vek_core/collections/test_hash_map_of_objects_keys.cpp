/*
 * Repeats the central map checks for every key type in MapKeyTypes, since class name, type code
 * and key size depend on that type. KeyCase supplies the expected values, and its make() turns
 * small numbers into keys. The first test creates maps directly and through the factories, the
 * second follows reference counts through storing, removing, copying and popping, and the third
 * calls a shared helper for a null source. The fixture compares the number of live objects before
 * and after each test, so a leaked object fails it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_test_owned.h"

namespace test_hash_map_of_objects_keys {

using namespace vek;
using namespace vek_test;

namespace hash_map_keys_test {

template <typename K>
class HashMapOfObjectsKeyTest : public testing::Test {
protected:
    typedef HashMapOfObjects<K> Map;
    typedef KeyCase<K> Case;

    HashMapOfObjectsKeyTest() : m_liveBefore(TestCounted::tally().m_live) {}
    // Runs after the test's local owners are gone, so the objects it created must be released by
    // then. Comparing with the count at construction, not with 0, leaves out objects that were
    // alive before.
    ~HashMapOfObjectsKeyTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_liveBefore); }

    // The values of the entries, in order.
    static std::vector<int32_t> valuesOf(const IHashMapOfObjects<K>* p_map)
    {
        std::vector<int32_t> values;
        for (typename IHashMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
            // Relies on each entry holding a TestCounted: a null object would be dereferenced
            // here, so the tests that use this store no nulls.
            values.push_back(dynamic_cast<const TestCounted*>(it->m_second)->m_value);
        }
        return values;
    }

    int64_t m_liveBefore;
};

}  // namespace hash_map_keys_test

using namespace hash_map_keys_test;

TYPED_TEST_SUITE(HashMapOfObjectsKeyTest, MapKeyTypes);

TYPED_TEST(HashMapOfObjectsKeyTest, NamesItsKeyTypeAndIsMadeByEveryFactory)
{
    typedef typename TestFixture::Case Case;
    Owned<typename TestFixture::Map> map(new typename TestFixture::Map());
    EXPECT_EQ(map->getClassName().getData(), objectMapClassName<TypeParam>("HashMapOfObjects"));
    EXPECT_STREQ(map->getTypeName().getData(), Case::c_typeName);
    EXPECT_EQ(static_cast<uint32_t>(map->getTypeVariableType()), Case::c_code);
    EXPECT_EQ(map->getTypeSize(), Case::c_size);
    EXPECT_EQ(map->getClassGUID(), IHashMapOfObjects<TypeParam>::getClassGUIDStatic());
    EXPECT_EQ(map->getClassGUID(), IHashMapOfObjects<int>::getClassGUIDStatic());
    EXPECT_EQ(&map->getTypeName(), &Owned<typename TestFixture::Map>(new typename TestFixture::Map())->getTypeName());

    // No core module: no object.
    EXPECT_EQ(vek_createObject<IHashMapOfObjects<TypeParam>>(), nullptr);
    // Creation without the core has to be tried before this line, because from here on the
    // factories can make the class.
    CoreSetup setup(true);
    Owned<IHashMapOfObjects<TypeParam>> created(vek_createObject<IHashMapOfObjects<TypeParam>>());
    ASSERT_NE(created.get(), nullptr);
    EXPECT_EQ(created->getClassName().getData(), objectMapClassName<TypeParam>("HashMapOfObjects"));
    EXPECT_EQ(created->getReferenceCount(), 0u);
    Owned<IObject> byName(vek_createObjectFromName(String(objectMapClassName<TypeParam>("HashMapOfObjects").c_str())));
    ASSERT_NE(byName.get(), nullptr);
    EXPECT_NE(dynamic_cast<IHashMapOfObjects<TypeParam>*>(byName.get()), nullptr);
    // Maps of different key types share one class GUID, as checked above, so the type name is
    // needed to choose the key type.
    Owned<IObject> byGUID(
        vek_createObjectFromGUIDAndTypeName(VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID, String(Case::c_typeName)));
    ASSERT_NE(byGUID.get(), nullptr);
    EXPECT_EQ(byGUID->getClassName().getData(), objectMapClassName<TypeParam>("HashMapOfObjects"));
}

TYPED_TEST(HashMapOfObjectsKeyTest, HoldsOneReferencePerStoredObject)
{
    typedef typename TestFixture::Case Case;
    typedef typename TestFixture::Map Map;
    Owned<Map> map(new Map());
    Owned<TestCounted> a(new TestCounted(0));
    Owned<TestCounted> b(new TestCounted(1));
    Owned<TestCounted> c(new TestCounted(2));
    EXPECT_EQ(map->pushBack(Case::make(0), a.get(), nullptr), 1);
    EXPECT_EQ(map->pushBack(Case::make(1), b.get(), nullptr), 1);
    EXPECT_EQ(map->pushFront(Case::make(2), c.get(), nullptr), 1);
    IObject* existing = nullptr;
    EXPECT_EQ(map->pushFront(Case::make(0), b.get(), &existing), 0);
    EXPECT_EQ(existing, a.get());
    // Keys 0 and 1 were appended and 2 went to the front; the refused push of 0 changed nothing,
    // hence 2, 0, 1.
    EXPECT_EQ(TestFixture::valuesOf(map.get()), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(a->references(), 2u);
    EXPECT_EQ(b->references(), 2u);
    EXPECT_EQ(map->find(Case::make(1))->m_second, b.get());
    EXPECT_EQ(map->contains(Case::make(3)), 0);

    EXPECT_EQ(map->remove(Case::make(0)), 1);
    EXPECT_EQ(a->references(), 1u);
    EXPECT_EQ(map->remove(Case::make(0)), 0);

    // A shallow copy shares, a clone copies.
    Owned<Map> shared(new Map());
    shared->copy(map.get(), 0);
    // Held by the test, the map and the shared copy.
    EXPECT_EQ(b->references(), 3u);
    const int64_t live = TestCounted::tally().m_live;
    Owned<IObject> clone(map->clone());
    EXPECT_EQ(TestCounted::tally().m_live - live, 2);
    EXPECT_EQ(TestFixture::valuesOf(dynamic_cast<Map*>(clone.get())), (std::vector<int32_t>{2, 1}));
    clone.reset(nullptr);
    EXPECT_EQ(TestCounted::tally().m_live, live);

    // A pop hands over the map's reference.
    EXPECT_EQ(map->popBack(), 1);
    // Still 3: the pop took the entry away but left its reference, which the next line gives up in
    // the map's place. Without that release b would not get back to 1.
    EXPECT_EQ(b->references(), 3u);
    b->release();
    shared.reset(nullptr);
    map.reset(nullptr);
    EXPECT_EQ(b->references(), 1u);
    EXPECT_EQ(c->references(), 1u);
}

TYPED_TEST(HashMapOfObjectsKeyTest, CopyingFromANullSourceEndsTheProcessAfterClearing)
{
    expectCopyingFromNullEndsTheProcess<HashMapKind, TypeParam>();
}

}  // namespace test_hash_map_of_objects_keys
