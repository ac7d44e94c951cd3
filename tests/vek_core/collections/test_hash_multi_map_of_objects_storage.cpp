/*
 * Checks what survives when the multimap is saved and loaded: its class, key type and GUID, but
 * none of its entries. The parameterised tests save to memory in four formats and load the bytes
 * again, once with a single map and once with several maps inside an array. The last test works
 * directly on the raw serializer and deserializer, and reads into a map that already has entries
 * to show that they stay. A core setup has to exist before maps are made through the factory, and
 * it must outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_multi_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_multi_map_of_objects.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"

namespace test_hash_multi_map_of_objects_storage {

using namespace vek;
using namespace vek_test;

namespace hash_multi_map_storage_test {

// A multimap with a GUID and three stored objects under two keys; only the
// GUID is stored.
class HashMultiMapOfObjectsStorageTest : public testing::TestWithParam<const char*> {
protected:
    // Order matters: the core setup comes first, because the factory needs it to create the map,
    // and the GUID is noted last for comparison with the loaded map.
    HashMultiMapOfObjectsStorageTest() : m_setup(true)
    {
        registerTestCountedClass();
        m_map.reset(vek_createObject<IHashMultiMapOfObjects<String>>());
        fill(m_map.get(), 1);
        m_guid = m_map->getGUID();
    }

    // Three objects, values from p_first on, the last two under one key.
    static void fill(IHashMultiMapOfObjects<String>* p_map, int32_t p_first)
    {
        // With p_first 1, value 1 goes under "entry one", and values 2 and 3 go under "entry two".
        // The text "kept out" is a marker that the tests look for in the saved data.
        for (int32_t value = p_first; value < p_first + 3; ++value) {
            TestCounted* object = new TestCounted(value, "kept out");
            p_map->pushBack(String(value == p_first ? "entry one" : "entry two"), object, nullptr);
            // Leaves the map as the sole owner.
            object->release();
        }
    }

    // Declared before m_map, so it is destroyed after the map has been released.
    CoreSetup m_setup;
    Owned<IHashMultiMapOfObjects<String>> m_map;
    GUID_t m_guid;
};

}  // namespace hash_multi_map_storage_test

using namespace hash_multi_map_storage_test;

TEST_P(HashMultiMapOfObjectsStorageTest, KeepsOnlyItsGUID)
{
    const String format(GetParam());
    Array<unsigned char> bytes;
    ASSERT_EQ(vek_saveToData(m_map.get(), bytes, format, 1, String("/tmp/")), 1);
    // Built with an explicit length, since the binary formats may contain zero bytes that would
    // otherwise cut the text short.
    const std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    EXPECT_EQ(text.find("kept out"), std::string::npos);
    EXPECT_EQ(text.find("entry"), std::string::npos);
    const std::string guid = vek_convertGUIDToString(m_guid).getData();
    if (format == "xml") {
        // The element closes right after the guid attribute, so the map has no child elements and
        // no further attribute behind it.
        EXPECT_NE(text.find("guid=\"" + guid + "\" />"), std::string::npos) << text;
    } else if (format == "json") {
        EXPECT_NE(text.find("\"guid\""), std::string::npos) << text;
        EXPECT_NE(text.find(guid), std::string::npos) << text;
    }
    Owned<IObject> loaded(vek_loadFromData(bytes, format, String("/tmp/")));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_STREQ(loaded->getClassName().getData(), "HashMultiMapOfObjects{String}");
    IHashMultiMapOfObjects<String>* map = dynamic_cast<IHashMultiMapOfObjects<String>*>(loaded.get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getGUID(), m_guid);
    // The source had two keys, so an empty result shows that loading doesn't bring them back.
    EXPECT_EQ(map->isEmpty(), 1);
    EXPECT_EQ(loaded->getReferenceCount(), 0u);
    // Saving must leave the source as it was, with both objects under the second key.
    EXPECT_EQ(m_map->countOf(String("entry two")), 2u);
}

// Maps of several key types stored as entries of an array come back as the
// same class and key type.
TEST_P(HashMultiMapOfObjectsStorageTest, MapsInAnArrayComeBackAsTheirKeyType)
{
    const String format(GetParam());
    Owned<IArrayOfObjects> array(vek_createObject<IArrayOfObjects>());
    // The extra reference on the fixture's map makes up for the release in the loop below, so all
    // four pointers can be treated alike.
    std::vector<IObject*> maps = {m_map->addRef(), vek_createObject<IHashMultiMapOfObjects<float>>(),
                                  vek_createObject<IHashMultiMapOfObjects<IObject*>>(),
                                  vek_createObject<IHashMultiMapOfObjects<WrappedString>>()};
    std::vector<GUID_t> guids;
    for (IObject* map : maps) {
        ASSERT_NE(map, nullptr);
        guids.push_back(map->getGUID());
        array->pushBack(map);
        // The array now keeps the map alive, which is why maps can still be read after saving and
        // loading.
        map->release();
    }
    Array<unsigned char> bytes;
    ASSERT_EQ(vek_saveToData(array.get(), bytes, format, 1, String("/tmp/")), 1);
    Owned<IObject> loaded(vek_loadFromData(bytes, format, String("/tmp/")));
    IArrayOfObjects* loadedArray = dynamic_cast<IArrayOfObjects*>(loaded.get());
    ASSERT_NE(loadedArray, nullptr);
    ASSERT_EQ(loadedArray->getSize(), maps.size());
    for (uint32_t i = 0; i < maps.size(); ++i) {
        SCOPED_TRACE(maps[i]->getClassName().getData());
        IObject* map = loadedArray->get(i);
        ASSERT_NE(map, nullptr);
        EXPECT_STREQ(map->getClassName().getData(), maps[i]->getClassName().getData());
        EXPECT_EQ(map->getTypeName(), maps[i]->getTypeName());
        EXPECT_EQ(map->getGUID(), guids[i]);
    }
    // Goes beyond comparing names: the loaded object really has to implement the interface for its
    // key type.
    EXPECT_NE(dynamic_cast<IHashMultiMapOfObjects<float>*>(loadedArray->get(1)), nullptr);
    EXPECT_NE(dynamic_cast<IHashMultiMapOfObjects<IObject*>*>(loadedArray->get(2)), nullptr);
}

// Both parameterised tests run once per format, which makes eight runs.
INSTANTIATE_TEST_SUITE_P(Encodings, HashMultiMapOfObjectsStorageTest,
                         testing::Values("raw", "vbf", "xml", "json"));

// Reading into a map takes the stored GUID and leaves its entries.
TEST(HashMultiMapOfObjectsReadTest, ReadingLeavesTheEntries)
{
    CoreSetup setup(true);
    // Taken before the inner block and compared after it, when both maps are gone and have
    // released their objects.
    const int64_t liveBefore = TestCounted::tally().m_live;
    {
        Owned<HashMultiMapOfObjects<int>> stored(new HashMultiMapOfObjects<int>());
        const GUID_t guid = stored->getGUID();
        Owned<RawSerializer> serializer(new RawSerializer());
        ASSERT_EQ(serializer->begin(), 1);
        bool_t hasObjectMembers = 0;
        ASSERT_EQ(stored->writeSerialized(serializer.get(), 0, hasObjectMembers), 1);
        // Copied out before end() is called, so the bytes don't depend on the serializer's buffer
        // any longer.
        const std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
        serializer->end();

        Owned<HashMultiMapOfObjects<int>> target(new HashMultiMapOfObjects<int>());
        TestCounted* object = new TestCounted(5);
        target->pushBack(5, object, nullptr);
        target->pushBack(5, object, nullptr);
        object->release();
        Owned<RawDeserializer> deserializer(new RawDeserializer());
        ASSERT_EQ(deserializer->begin(bytes.data(), bytes.size()), 1);
        // Reading replaces the target's GUID with the stored one, but neither clears nor adds
        // entries, even though the stored map was empty.
        ASSERT_EQ(target->readSerialized(deserializer.get()), 1);
        deserializer->end();
        EXPECT_EQ(target->getGUID(), guid);
        EXPECT_EQ(target->countOf(5), 2u);
        // The two places under key 5 are the owners, since the test has released its own
        // reference.
        EXPECT_EQ(object->references(), 2u);
    }
    EXPECT_EQ(TestCounted::tally().m_live, liveBefore);
}

}  // namespace test_hash_multi_map_of_objects_storage
