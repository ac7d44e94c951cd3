#include <gtest/gtest.h>

#include <string>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_sorted_map_of_objects_storage {

using namespace vek;
using namespace vek_test;

namespace sorted_map_storage_test {

// Sorted maps are stored as their GUID alone, in every encoding.
class SortedMapOfObjectsStorageTest : public testing::TestWithParam<const char*> {
protected:
    SortedMapOfObjectsStorageTest() : m_setup(true)
    {
        registerTestCountedClass();
    }

    // Stores the object and reads it back; null when either step fails. The
    // objects stored have no deferred files: no directory is needed.
    IObject* roundTrip(IObject* p_object)
    {
        Array<unsigned char> bytes;
        EXPECT_EQ(vek_saveToData(p_object, bytes, String(GetParam()), 1, String()), 1);
        m_text.assign(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
        return vek_loadFromData(bytes, String(GetParam()), String());
    }

    // A new map of K from the factory with a new object under the key.
    template <typename K>
    ISortedMapOfObjects<K>* filledMap(const K& p_key)
    {
        ISortedMapOfObjects<K>* map = vek_createObject<ISortedMapOfObjects<K>>();
        TestCounted* object = new TestCounted(7, "kept out");
        map->insert(p_key, object, nullptr);
        object->release();
        return map;
    }

    CoreSetup m_setup;
    std::string m_text;
};

}  // namespace sorted_map_storage_test

using namespace sorted_map_storage_test;

TEST_P(SortedMapOfObjectsStorageTest, KeepsOnlyItsGUIDAndLeavesTheEntries)
{
    Owned<ISortedMapOfObjects<String>> map(filledMap<String>(String("entry1")));
    const GUID_t guid = map->getGUID();
    Owned<IObject> loaded(roundTrip(map.get()));
    EXPECT_EQ(m_text.find("kept out"), std::string::npos);
    EXPECT_EQ(m_text.find("entry1"), std::string::npos);
    if (std::string(GetParam()) == "xml" || std::string(GetParam()) == "json") {
        EXPECT_NE(m_text.find("guid"), std::string::npos) << m_text;
        EXPECT_NE(m_text.find(vek_convertGUIDToString(guid).getData()), std::string::npos) << m_text;
    }
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_STREQ(loaded->getClassName().getData(), "SortedMapOfObjects{String}");
    ISortedMapOfObjects<String>* copy = dynamic_cast<ISortedMapOfObjects<String>*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getGUID() == guid);
    EXPECT_EQ(copy->getCount(), 0u);
    EXPECT_EQ(loaded->getReferenceCount(), 0u);
    EXPECT_EQ(map->getCount(), 1u);
    EXPECT_NE(map->get(String("entry1")), nullptr);
}

TEST_P(SortedMapOfObjectsStorageTest, MapsInAnArrayComeBackWithTheirKeyTypes)
{
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    ISortedMapOfObjects<int>* ints = filledMap<int>(1);
    ISortedMapOfObjects<GUID_t>* guids = filledMap<GUID_t>(GUID_t{});
    ISortedMapOfObjects<IObject*>* objects = filledMap<IObject*>(nullptr);
    ISortedMapOfObjects<WrappedString>* texts = filledMap<WrappedString>(WrappedString("key"));
    const GUID_t guid = guids->getGUID();
    array->pushBack(ints);
    array->pushBack(guids);
    array->pushBack(objects);
    array->pushBack(texts);
    for (IObject* map : std::initializer_list<IObject*>{ints, guids, objects, texts}) {
        map->release();
    }
    Owned<IObject> loaded(roundTrip(array.get()));
    IArrayOfObjects* copy = dynamic_cast<IArrayOfObjects*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getSize(), 4u);
    const char* const typeNames[] = {"int32", "guid", "ObjectPtr", "WrappedString"};
    for (uint32_t index = 0; index < 4; ++index) {
        IObject* map = copy->get(index);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getClassGUID(), VEK_SORTED_MAP_OF_OBJECTS_CLASS_GUID);
        EXPECT_STREQ(map->getTypeName().getData(), typeNames[index]);
    }
    EXPECT_NE(dynamic_cast<ISortedMapOfObjects<int>*>(copy->get(0)), nullptr);
    EXPECT_NE(dynamic_cast<ISortedMapOfObjects<IObject*>*>(copy->get(2)), nullptr);
    ISortedMapOfObjects<GUID_t>* guidMap = dynamic_cast<ISortedMapOfObjects<GUID_t>*>(copy->get(1));
    ASSERT_NE(guidMap, nullptr);
    EXPECT_TRUE(guidMap->getGUID() == guid);
    EXPECT_EQ(guidMap->getCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Encodings, SortedMapOfObjectsStorageTest, testing::Values("raw", "vbf", "xml", "json"));

}  // namespace test_sorted_map_of_objects_storage
