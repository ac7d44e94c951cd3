// Creating objects and values from the allocator registries, and the
// directory getters.
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace test_application_data_objects {

using vek_test::LoggingApplicationData;
using vek_test::TestObject;

namespace {

// Both canvas classes carry this GUID, so a lookup by GUID needs the type name to tell them apart.
constexpr GUID_t kCanvasGUID = {{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x10, 0x32, 0x54, 0x76, 0x98, 0xba,
                                 0xdc, 0xfe}};

// Supplies the identity that TestObject reports: the class name is the key of one registry, and
// the GUID with the type name is the key of the other.
struct CanvasFloat {
    static const char* className() { return "Canvas{float}"; }
    static const char* typeName() { return "float"; }
    static GUID_t guid() { return kCanvasGUID; }
};
struct CanvasDouble {
    static const char* className() { return "Canvas{double}"; }
    static const char* typeName() { return "double"; }
    static GUID_t guid() { return kCanvasGUID; }
};

// The initial 11 shows that the allocator really constructed the value and did not just reserve
// memory for it.
struct Counter {
    int m_value = 11;
};

// Stands for an allocator that is registered but yields no object, which the death test below
// expects to be caught after the call.
vek::IObject* allocateNothing()
{
    return nullptr;
}

void* allocateNoValue()
{
    return nullptr;
}

}  // namespace

TEST(ObjectCreation, ByNameAndByGUIDAndTypeName)
{
    // Has to exist before the registrations, which go into the current application data. It also
    // collects the log text that is compared at the end.
    LoggingApplicationData data;
    vek_addObjectAllocator<TestObject<CanvasFloat>>();
    vek_addObjectAllocator<TestObject<CanvasDouble>>();

    // Pairs a creation call with the class name it must produce; a null name means that the call
    // must return null.
    struct Case {
        std::function<vek::IObject*()> m_create;
        const char* m_className;
    };
    // Names match by exact case, so "canvas{double}" finds nothing. The GUID and the type name
    // must both match: the shared GUID with "double" or "float" selects one class, and a known
    // type name under another GUID selects none.
    std::vector<Case> cases = {
        {[] { return vek_createObjectFromName(vek::String("Canvas{double}")); }, "Canvas{double}"},
        {[] { return vek_createObjectFromName(vek::String("Canvas{float}")); }, "Canvas{float}"},
        {[] { return vek_createObjectFromName(vek::String("canvas{double}")); }, nullptr},
        {[] { return vek_createObjectFromName(vek::String("")); }, nullptr},
        {[] { return vek_createObjectFromGUIDAndTypeName(kCanvasGUID, vek::String("double")); }, "Canvas{double}"},
        {[] { return vek_createObjectFromGUIDAndTypeName(kCanvasGUID, vek::String("float")); }, "Canvas{float}"},
        {[] { return vek_createObjectFromGUIDAndTypeName(kCanvasGUID, vek::String("")); }, nullptr},
        {[] { return vek_createObjectFromGUIDAndTypeName(GUID_t{}, vek::String("float")); }, nullptr},
    };
    for (const Case& c : cases) {
        vek::IObject* object = c.m_create();
        if (c.m_className == nullptr) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        // Stops the test here, since the checks below dereference the object.
        ASSERT_NE(object, nullptr) << c.m_className;
        EXPECT_STREQ(object->getClassName().getData(), c.m_className);
        // A created object starts with a reference count of 0, so the caller has to release it or
        // take a reference. The release below destroys it, as the count of live objects after the
        // loop confirms.
        EXPECT_EQ(object->getReferenceCount(), 0u);
        object->release();
    }
    EXPECT_EQ(vek_test::liveTestObjects(), 0);
    // Unknown keys are not errors.
    EXPECT_EQ(data.logText(), "");
}

TEST(ObjectCreation, EmptyRegistriesGiveNull)
{
    // Nothing is registered in this test, so each lookup runs on an empty registry and must return
    // null without logging.
    LoggingApplicationData data;
    EXPECT_EQ(vek_createObjectFromName(vek::String("Canvas{double}")), nullptr);
    EXPECT_EQ(vek_createObjectFromGUIDAndTypeName(kCanvasGUID, vek::String("")), nullptr);
    EXPECT_EQ(vek_createUnknownVariableFromName(vek::String("Counter")), nullptr);
    EXPECT_EQ(data.logText(), "");
}

TEST(ObjectCreation, UnknownVariableByName)
{
    LoggingApplicationData data;
    // Written straight into the registry, so the key is the text given here and Counter needs no
    // type name function.
    data->m_unknownVariableAllocators.insert(vek::String("Counter"), &vek_allocateUnknownVariable<Counter>);
    // The registry hands out an untyped pointer that the caller owns. It must be cast back to the
    // registered type before it is deleted, because deleting through void* is undefined.
    Counter* counter = static_cast<Counter*>(vek_createUnknownVariableFromName(vek::String("Counter")));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->m_value, 11);
    delete counter;
    EXPECT_EQ(vek_createUnknownVariableFromName(vek::String("counter")), nullptr);
}

TEST(ObjectCreation, WithoutApplicationDataEachFunctionWarns)
{
    // The call returns true when the function reported failure, and the output is the complete
    // text expected on standard output.
    struct Case {
        std::function<bool()> m_call;
        const char* m_output;
    };
    // The getters receive this string by reference. It must still read "kept" after all of them
    // have failed, so a failing getter may not clear or overwrite its output.
    vek::String directory("kept");
    std::vector<Case> cases = {
        {[] { return vek_createObjectFromName(vek::String("Canvas{double}")) == nullptr; },
         "WARN : Application data is NULL, cannot create object from name Canvas{double}. Return NULL\n"},
        {[] { return vek_createObjectFromGUIDAndTypeName(kCanvasGUID, vek::String("float")) == nullptr; },
         "WARN : Application data is NULL, cannot create object from GUID 01234567-89ab-cdef-1032-547698badcfe. "
         "Return NULL\n"},
        {[] { return vek_createUnknownVariableFromName(vek::String("Counter")) == nullptr; },
         "WARN : Application data is NULL, cannot create variable from name Counter. Return NULL\n"},
        {[&] { return vek_getExecutableDirectory(directory) == 0; },
         "WARN : Application data is NULL, cannot get executable directory\n"},
        {[&] { return vek_getApplicationDirectory(directory) == 0; },
         "WARN : Application data is NULL, cannot get application directory\n"},
        {[&] { return vek_getLibrariesDirectory(directory) == 0; },
         "WARN : Application data is NULL, cannot get libraries directory\n"},
        {[&] { return vek_getPluginsDirectory(directory) == 0; },
         "WARN : Application data is NULL, cannot get plugins directory\n"},
        {[&] { return vek_getResourcesDirectory(directory) == 0; },
         "WARN : Application data is NULL, cannot get resources directory\n"},
        {[&] { return vek_getUserDataDirectory(directory) == 0; },
         "WARN : Application data is NULL, cannot get user data directory\n"},
    };
    // Without application data there is no log to collect from, so the warnings are read from
    // standard output.
    vek_setApplicationData(nullptr);
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        // The result is only stored while the capture is active. GoogleTest prints failures to
        // standard output, so a check made here would lose its message in the captured text.
        bool failed = c.m_call();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.m_output);
        EXPECT_TRUE(failed) << c.m_output;
    }
    EXPECT_STREQ(directory.getData(), "kept");
}

TEST(ObjectCreation, DirectoryGettersCopyTheirOwnDirectory)
{
    LoggingApplicationData data;
    // Six different values reveal a getter that copies a neighbour's directory.
    data->m_executableDirectory = "/e/";
    data->m_applicationDirectory = "/a/";
    data->m_librariesDirectory = "/l/";
    data->m_pluginsDirectory = "/p/";
    data->m_resourcesDirectory = "/r/";
    data->m_userDataDirectory = "/u/";
    // Plain function pointers are enough here because the getters share one signature.
    struct Case {
        bool_t (*m_get)(vek::String&);
        const char* m_expected;
    };
    for (Case c : {Case{vek_getExecutableDirectory, "/e/"}, Case{vek_getApplicationDirectory, "/a/"},
                   Case{vek_getLibrariesDirectory, "/l/"}, Case{vek_getPluginsDirectory, "/p/"},
                   Case{vek_getResourcesDirectory, "/r/"}, Case{vek_getUserDataDirectory, "/u/"}}) {
        // A fresh string per getter, so that a value left by the previous one cannot pass for a
        // result.
        vek::String directory;
        EXPECT_EQ(c.m_get(directory), 1);
        EXPECT_STREQ(directory.getData(), c.m_expected);
    }
}

TEST(ObjectCreationDeathTest, BrokenRegistrationsAreAssertions)
{
    // The statement runs in a child process, and GoogleTest matches the pattern against its
    // standard error. The dup2 call sends standard output there too, so an assertion text printed
    // to either stream is seen. Here the key exists but its allocator is null, which must be
    // caught before the call.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoggingApplicationData data;
            data->m_objectAllocatorsByName.insert(vek::String("Broken"), nullptr);
            vek_createObjectFromName(vek::String("Broken"));
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(it->m_second != NULL\\)");
    // In this case the allocator can be called but returns null, so it is the check on the result
    // that ends the process with code 1. An unknown key, by contrast, just returns null.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoggingApplicationData data;
            data->m_objectAllocatorsByGUIDAndTypeName.insert(
                vek::Pair<GUID_t, vek::String>(kCanvasGUID, vek::String("")), allocateNothing);
            vek_createObjectFromGUIDAndTypeName(kCanvasGUID, vek::String(""));
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(rtnObject != NULL\\)");
    // The registry of untyped values makes the same check on the pointer its allocator returns.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoggingApplicationData data;
            data->m_unknownVariableAllocators.insert(vek::String("Nothing"), allocateNoValue);
            vek_createUnknownVariableFromName(vek::String("Nothing"));
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(rtnVar != NULL\\)");
}

}  // namespace test_application_data_objects
