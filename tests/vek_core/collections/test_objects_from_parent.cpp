// Creating one object of every registered class derived from a parent class.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_create_objects_from_parent.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_objects_from_parent {

using namespace vek;
using namespace vek_test;

namespace {

// Copies the names into std::string in list order, so they outlast the list, which the callers
// release after comparing. Entries must not be null, as each one is used without a check.
std::vector<std::string> classNames(IListOfObjects* p_list)
{
    std::vector<std::string> names;
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        names.push_back((*it)->getClassName().getData());
        // The list is the only owner.
        EXPECT_EQ((*it)->getReferenceCount(), 0u) << names.back();
    }
    return names;
}

// The registered classes (in registration order) that derive from the
// parent, by asking one object of each.
std::vector<std::string> derivedClasses(ApplicationData* p_data, const GUID_t& p_parent)
{
    std::vector<std::string> names;
    // Follows the registry's linked entries from m_first, which fixes the order of the expected
    // names. m_second is the class's creation function; each call makes an object this function
    // owns.
    for (auto* it = p_data->m_objectAllocatorsByGUIDAndTypeName.m_first; it != nullptr; it = it->m_next) {
        IObject* object = it->m_second();
        // The second condition leaves out the parent class itself, so the result holds derived
        // classes only.
        if (object->findClassGUID(p_parent) && !(object->getClassGUID() == p_parent)) {
            names.push_back(object->getClassName().getData());
        }
        // Runs for matching and other objects alike; the name was copied before, so it does not
        // depend on the object.
        object->release();
    }
    return names;
}

}  // namespace

TEST(ObjectsFromParentTest, CreatesEveryDerivedClassInRegistrationOrder)
{
    // Must stand before the cases: the Object row reads the registry while the array is being
    // built.
    CoreSetup setup(true);
    struct Case {
        const char* m_parentName;
        GUID_t m_parentGUID;
        std::vector<std::string> m_expected;
    };
    const Case cases[] = {
        {"CompressionInfo", VEK_COMPRESSION_INFO_CLASS_GUID, {"Lz4CompressionInfo", "ZipCompressionInfo"}},
        {"Object", VEK_OBJECT_CLASS_GUID, derivedClasses(setup.get(), VEK_OBJECT_CLASS_GUID)},
        // Nothing derives from a leaf class.
        {"ZipCompressionInfo", VEK_ZIP_COMPRESSION_INFO_CLASS_GUID, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_parentName);
        // The caller owns the returned list and releases it. The lookup by name below must give
        // the same classes in the same order.
        IListOfObjects* byGUID = vek_createObjectsFromParentGUID(entry.m_parentGUID);
        ASSERT_NE(byGUID, nullptr);
        EXPECT_EQ(classNames(byGUID), entry.m_expected);
        byGUID->release();
        IListOfObjects* byName = vek_createObjectsFromParentName(String(entry.m_parentName));
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(classNames(byName), entry.m_expected);
        byName->release();
    }
    // Every core class but Object itself derives from Object.
    EXPECT_EQ(cases[1].m_expected.size(), setup->m_objectAllocatorsByGUIDAndTypeName.getSize() - 1);

    // An unknown GUID gives an empty list, an unknown name null, neither logs.
    GUID_t unknown{};
    unknown.m_bytes[0] = 0x42;
    IListOfObjects* none = vek_createObjectsFromParentGUID(unknown);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isEmpty());
    none->release();
    // Differs from the registered CompressionInfo only in the case of its first letter, so this
    // pins the name lookup as case-sensitive.
    EXPECT_EQ(vek_createObjectsFromParentName(String("compressionInfo")), nullptr);
    EXPECT_EQ(vek_createObjectsFromParentName(String()), nullptr);
    EXPECT_EQ(setup.logText().find(" WARN "), std::string::npos) << setup.logText();
}

TEST(ObjectsFromParentTest, WithoutApplicationDataWarnsAndReturnsNull)
{
    // The null return and the warnings depend on no core setup being alive, so the test stops here
    // if one is.
    ASSERT_EQ(vek_getApplicationData(), nullptr);
    // The warnings are expected on standard output here, so the capture has to begin before both
    // calls and end before the text is searched.
    testing::internal::CaptureStdout();
    EXPECT_EQ(vek_createObjectsFromParentGUID(VEK_COMPRESSION_INFO_CLASS_GUID), nullptr);
    EXPECT_EQ(vek_createObjectsFromParentName(String("CompressionInfo")), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("WARN : Application data is NULL, cannot create objects from GUID "
                          "ec790a5c-5313-4441-a3d7-786e2b3beaa2. Return NULL"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("WARN : Application data is NULL, cannot create objects from name CompressionInfo. Return "
                          "NULL"),
              std::string::npos)
        << output;
}

TEST(ObjectsFromParentDeathTest, WithoutAListClassTheProcessEnds)
{
    // The block runs in a child process, so the emptied slot does not reach other tests.
    // EXPECT_EXIT matches its pattern against standard error, hence dup2 sends standard output
    // there too. With a null creation function in the slot no list can be made, and the assertion
    // ends the process with code 1.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            setup->m_core->m_lock.writeLock();
            setup->m_core->setEntry(VEK_CORE_SLOT_LIST_OF_OBJECTS, static_cast<IListOfObjects* (*)()>(nullptr));
            setup->m_core->m_lock.unlock();
            vek_createObjectsFromParentGUID(VEK_OBJECT_CLASS_GUID);
        },
        testing::ExitedWithCode(1), "assert\\(rtnList != NULL\\)");
}

}  // namespace test_objects_from_parent
