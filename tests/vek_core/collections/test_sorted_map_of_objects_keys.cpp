#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_sorted_map_of_objects.h"
#include "vek_core/collections/vek_test_object_map_keys.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/collections/vek_test_map_ownership.h"
#include "vek_test_owned.h"

namespace test_sorted_map_of_objects_keys {

using namespace vek;
using namespace vek_test;

namespace sorted_map_keys_test {

template <typename K>
class SortedMapOfObjectsKeyTest : public testing::Test {
protected:
    typedef SortedMapOfObjects<K> Map;
    typedef KeyCase<K> Case;

    SortedMapOfObjectsKeyTest() : m_liveBefore(TestCounted::tally().m_live) {}
    ~SortedMapOfObjectsKeyTest() override { EXPECT_EQ(TestCounted::tally().m_live, m_liveBefore); }

    static std::string className() { return objectMapClassName<K>("SortedMapOfObjects"); }

    // The values of the entries, in order; -1 for a null object.
    static std::vector<int32_t> valuesOf(const ISortedMapOfObjects<K>* p_map)
    {
        std::vector<int32_t> values;
        for (typename ISortedMapOfObjects<K>::const_iterator it = p_map->begin(); it != p_map->end(); ++it) {
            const TestCounted* object = dynamic_cast<const TestCounted*>(it->m_value);
            values.push_back(object != nullptr ? object->m_value : -1);
        }
        return values;
    }

    int64_t m_liveBefore;
};

}  // namespace sorted_map_keys_test

using namespace sorted_map_keys_test;

TYPED_TEST_SUITE(SortedMapOfObjectsKeyTest, MapKeyTypes);

TYPED_TEST(SortedMapOfObjectsKeyTest, NamesItsKeyTypeAndIsMadeByEveryFactory)
{
    typedef typename TestFixture::Case Case;
    typedef typename TestFixture::Map Map;
    const std::string className = TestFixture::className();
    Owned<Map> map(new Map());
    EXPECT_STREQ(map->getClassName().getData(), className.c_str());
    EXPECT_STREQ(map->getTypeName().getData(), Case::c_typeName);
    EXPECT_EQ(static_cast<uint32_t>(map->getTypeVariableType()), Case::c_code);
    EXPECT_EQ(map->getTypeSize(), Case::c_size);
    EXPECT_EQ(map->getClassGUID(), VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_EQ(ISortedMapOfObjects<TypeParam>::getClassGUIDStatic(), VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_EQ(map->findClassGUID(VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID), 1);
    EXPECT_EQ(map->findClassGUID(VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID), 0);
    EXPECT_EQ(map->queryInterface(VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID),
              static_cast<IObject*>(static_cast<ISortedMapOfObjects<TypeParam>*>(map.get())));
    EXPECT_EQ(&map->getClassName(), &Owned<Map>(new Map())->getClassName());

    // No core module: no object.
    EXPECT_EQ(vek_createObject<ISortedMapOfObjects<TypeParam>>(), nullptr);
    CoreSetup setup(true);
    Owned<ISortedMapOfObjects<TypeParam>> created(vek_createObject<ISortedMapOfObjects<TypeParam>>());
    ASSERT_NE(created.get(), nullptr);
    EXPECT_STREQ(created->getClassName().getData(), className.c_str());
    EXPECT_EQ(created->getReferenceCount(), 0u);
    EXPECT_EQ(created->isEmpty(), 1);
    Owned<IObject> byName(vek_createObjectFromName(String(className.c_str())));
    ASSERT_NE(byName.get(), nullptr);
    EXPECT_NE(dynamic_cast<ISortedMapOfObjects<TypeParam>*>(byName.get()), nullptr);
    Owned<IObject> byGUID(
        vek_createObjectFromGUIDAndTypeName(VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID, String(Case::c_typeName)));
    ASSERT_NE(byGUID.get(), nullptr);
    EXPECT_STREQ(byGUID->getClassName().getData(), className.c_str());
    EXPECT_NE(dynamic_cast<ISortedMapOfObjects<TypeParam>*>(byGUID.get()), nullptr);
}

TYPED_TEST(SortedMapOfObjectsKeyTest, HoldsOneReferencePerStoredObject)
{
    typedef typename TestFixture::Case Case;
    typedef typename TestFixture::Map Map;
    Owned<Map> map(new Map());
    Owned<TestCounted> a(new TestCounted(0));
    Owned<TestCounted> b(new TestCounted(1));
    EXPECT_EQ(map->insert(Case::make(0), a.get(), nullptr), 1);
    EXPECT_EQ(map->insert(Case::make(1), b.get(), nullptr), 1);
    EXPECT_EQ(map->insert(Case::make(2), nullptr, nullptr), 1);
    EXPECT_EQ(map->getCount(), 3u);
    EXPECT_EQ(a->references(), 2u);
    EXPECT_EQ(map->get(Case::make(1)), b.get());
    EXPECT_EQ(map->get(Case::make(2)), nullptr);
    EXPECT_EQ(map->get(Case::make(3)), nullptr);

    // Replacing hands the old object over, or releases it.
    IObject* previous = nullptr;
    EXPECT_EQ(map->insert(Case::make(0), b.get(), &previous), 1);
    EXPECT_EQ(previous, a.get());
    EXPECT_EQ(a->references(), 2u);
    a->release();
    EXPECT_EQ(map->insert(Case::make(1), a.get(), nullptr), 1);
    EXPECT_EQ(a->references(), 2u);
    EXPECT_EQ(b->references(), 2u);
    EXPECT_EQ(map->getCount(), 3u);

    EXPECT_EQ(map->remove(Case::make(2)), 1);
    EXPECT_EQ(map->remove(Case::make(2)), 0);
    EXPECT_EQ(map->remove(Case::make(1)), 1);
    EXPECT_EQ(a->references(), 1u);

    // A clone copies deeply; clearing releases.
    const int64_t live = TestCounted::tally().m_live;
    Owned<IObject> clone(map->clone());
    EXPECT_EQ(TestCounted::tally().m_live - live, 1);
    EXPECT_EQ(TestFixture::valuesOf(dynamic_cast<Map*>(clone.get())), (std::vector<int32_t>{1}));
    clone.reset(nullptr);
    EXPECT_EQ(TestCounted::tally().m_live, live);
    map->clear();
    EXPECT_EQ(b->references(), 1u);
    EXPECT_EQ(map->begin(), map->end());
}

TYPED_TEST(SortedMapOfObjectsKeyTest, CopyingFromANullSourceEndsTheProcessAfterClearing)
{
    expectCopyingFromNullEndsTheProcess<SortedMapKind, TypeParam>();
}

}  // namespace test_sorted_map_of_objects_keys
