/*
 * Saves a map with two entries in each of four formats and loads it back, in memory and through a
 * file, to show that the GUID survives while the entries are left out. The constructor starts the
 * core, registers the TestCounted class and fills the map; both tests then save it and pass what
 * they load to expectOnlyTheGUID. The in-memory test also searches the saved bytes for traces of
 * the entries.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <ftw.h>

#include <string>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_hash_map_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_hash_map_of_objects_storage {

using namespace vek;
using namespace vek_test;

namespace hash_map_storage_test {

// A map with a GUID and two entries; only the GUID is stored.
class HashMapOfObjectsStorageTest : public testing::TestWithParam<const char*> {
protected:
    HashMapOfObjectsStorageTest() : m_setup(true)
    {
        registerTestCountedClass();
        m_directory = m_folder.directory();
        m_map.reset(vek_createObject<IHashMapOfObjects<String>>());
        for (int32_t value = 1; value <= 2; ++value) {
            TestCounted* object = new TestCounted(value, "kept out");
            m_map->pushBack(String(("entry" + std::to_string(value)).c_str()), object, nullptr);
            object->release();
        }
        // Asked for before saving, so that the map has a GUID to store and the loaded map can be
        // compared with it.
        m_guid = m_map->getGUID();
    }
    ~HashMapOfObjectsStorageTest() override
    {
        m_map.reset(nullptr);
    }

    void expectOnlyTheGUID(IObject* p_loaded) const
    {
        // A failed ASSERT leaves only this function, which has to return void for it; the calling
        // test goes on.
        ASSERT_NE(p_loaded, nullptr);
        EXPECT_STREQ(p_loaded->getClassName().getData(), "HashMapOfObjects{String}");
        IHashMapOfObjects<String>* map = dynamic_cast<IHashMapOfObjects<String>*>(p_loaded);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getGUID(), m_guid);
        EXPECT_EQ(map->getCount(), 0u);
        EXPECT_EQ(p_loaded->getReferenceCount(), 0u);
    }

    // Declared first, so the core exists before the map is created and is torn down after it.
    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_hash_map_storage"};
    std::string m_directory;
    Owned<IHashMapOfObjects<String>> m_map;
    GUID_t m_guid;
};

}  // namespace hash_map_storage_test

using namespace hash_map_storage_test;

TEST_P(HashMapOfObjectsStorageTest, KeepsOnlyItsGUIDInMemory)
{
    const String format(GetParam());
    Array<unsigned char> bytes;
    ASSERT_EQ(vek_saveToData(m_map.get(), bytes, format, 1, String(m_directory.c_str())), 1);
    // Built with an explicit size, because the bytes may contain zeros, which would end a plain C
    // string early.
    const std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    EXPECT_EQ(text.find("kept out"), std::string::npos);
    EXPECT_EQ(text.find("entry1"), std::string::npos);
    const std::string guid = vek_convertGUIDToString(m_guid).getData();
    // In XML the element closes directly after the GUID, so it has no nested content. For raw and
    // vbf the missing texts and the loading below are the whole check.
    if (format == "xml") {
        EXPECT_NE(text.find("guid=\"" + guid + "\" />"), std::string::npos) << text;
    } else if (format == "json") {
        EXPECT_NE(text.find("\"guid\""), std::string::npos) << text;
        EXPECT_NE(text.find(guid), std::string::npos) << text;
        EXPECT_EQ(text.find("\"objects\""), std::string::npos) << text;
    }
    Owned<IObject> loaded(vek_loadFromData(bytes, format, String(m_directory.c_str())));
    expectOnlyTheGUID(loaded.get());
}

TEST_P(HashMapOfObjectsStorageTest, KeepsOnlyItsGUIDInAFile)
{
    const std::string path = m_directory + "map." + GetParam();
    ASSERT_EQ(vek_saveToFile(m_map.get(), String(path.c_str()), String(), 1, String()), 1);
    Owned<IObject> loaded(vek_loadFromFile(String(path.c_str()), String(), String()));
    expectOnlyTheGUID(loaded.get());
    // Saving leaves the entries of the map itself in place.
    EXPECT_EQ(m_map->getCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Encodings, HashMapOfObjectsStorageTest, testing::Values("raw", "vbf", "xml", "json"));

}  // namespace test_hash_map_of_objects_storage
