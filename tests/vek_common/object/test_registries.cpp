// Registration of allocators, callbacks and file extensions.
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_registries.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace test_registries {

using vek_test::LoggingApplicationData;
using vek_test::TestObject;

// A value type of the global namespace with its type name.
struct PointValue {
    // Differs from the 4 in OtherPointValue, so a value read after allocation tells which type was
    // built.
    int m_x = 3;
};
// The pointer parameter only selects the overload and is never read. Standing in the namespace of
// PointValue, the function can be found by argument-dependent lookup from a template.
const vek::String& vek_getVariableTypeName(const PointValue*)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const vek::String name("PointValue");
    return name;
}
// Reports the same type name as PointValue, so the two types compete for one registry key.
struct OtherPointValue {
    int m_y = 4;
};
const vek::String& vek_getVariableTypeName(const OtherPointValue*)
{
    static const vek::String name("PointValue");
    return name;
}

namespace {

// Shared by the two canvas classes, whose type names keep their keys apart.
constexpr GUID_t kCanvasGUID = {{0xaa, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
constexpr GUID_t kOtherGUID = {{0xbb, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}};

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
// Takes Canvas{float}'s name under a class of its own.
struct Impostor {
    // Collides with CanvasFloat in the registry by name, while the GUID and type name below form a
    // pair that no other class here uses.
    static const char* className() { return "Canvas{float}"; }
    static const char* typeName() { return ""; }
    static GUID_t guid() { return kOtherGUID; }
};

// The callbacks from here on are only registered and compared by address; no test calls them, so
// their results carry no meaning.
size_t compressA(const void*, size_t, vek::Array<uint8_t>&, bool_t)
{
    return 1;
}
size_t compressB(const void*, size_t, vek::Array<uint8_t>&, bool_t)
{
    return 2;
}
size_t decompressA(const void*, size_t, void*, size_t)
{
    return 1;
}
vek::IObject* importFromData(vek::VariableTypeEnum, const vek::Array<uint8_t>&, const vek::String&,
                             vek::IDataFormatInfo*)
{
    return nullptr;
}
bool_t exportToData(vek::IObject*, vek::Array<uint8_t>&, const vek::String&, const vek::IDataFormatInfo*)
{
    return 1;
}
vek::IObject* importFromFile(vek::VariableTypeEnum, const vek::String&, const vek::String&, vek::IDataFormatInfo*)
{
    return nullptr;
}
bool_t exportToFile(vek::IObject*, const vek::String&, const vek::String&, const vek::IDataFormatInfo*)
{
    return 1;
}

// Follows the registry's linked entries from the first to the last and returns the keys in that
// order, without sorting. The key type needs getData(), so this does not fit registries keyed by a
// pair.
template <typename Registry>
std::vector<std::string> keyNames(const Registry& p_registry)
{
    std::vector<std::string> names;
    for (auto* entry = p_registry.m_first; entry != nullptr; entry = entry->m_next) {
        names.push_back(entry->m_first.getData());
    }
    return names;
}

// Builds the key used by registries that distinguish classes: the same format under another GUID
// is a separate entry.
vek::Pair<GUID_t, vek::String> key(const GUID_t& p_guid, const char* p_name)
{
    return vek::Pair<GUID_t, vek::String>(p_guid, vek::String(p_name));
}

}  // namespace

TEST(Registries, WithoutApplicationDataEachRegistrationWarns)
{
    // Holds one registration call and the complete text it must print.
    struct Case {
        std::function<void()> m_call;
        const char* m_output;
    };
    // Captured by reference in some of the lambdas, so it has to outlive the cases.
    const GUID_t guid = kCanvasGUID;
    // The formats text is printed as it was passed: "lz4, zip" gives one warning, not one per
    // format. The messages are compared word for word and do not follow the function names, for
    // instance loadFromData for the import callback.
    std::vector<Case> cases = {
        {[] { vek_addCompressDataCallback(vek::String("lz4, zip"), compressA); },
         "WARN : Application data is NULL, cannot add compressData callback for formats: lz4, zip\n"},
        {[] { vek_addDecompressDataCallback(vek::String("lz4"), decompressA); },
         "WARN : Application data is NULL, cannot add decompressData callback for formats: lz4\n"},
        {[&] { vek_addImportFromDataCallback(guid, vek::String("png"), importFromData); },
         "WARN : Application data is NULL, cannot add loadFromData callback for formats: png\n"},
        {[&] { vek_addExportToDataCallback(guid, vek::String("png"), exportToData); },
         "WARN : Application data is NULL, cannot add saveToData callback for formats: png\n"},
        {[&] { vek_addImportFromFileCallback(guid, vek::String("png"), importFromFile); },
         "WARN : Application data is NULL, cannot add loadFromFile callback for formats: png\n"},
        {[&] { vek_addExportToFileCallback(guid, vek::String("png"), exportToFile); },
         "WARN : Application data is NULL, cannot add SaveToFile callback for formats: png\n"},
        {[] { vek_associateSerializerToFileExtension(vek::String("rprj"), vek::String("raw")); },
         "WARN : Application data is NULL, cannot add serializer raw for file format: rprj\n"},
        {[] { vek_addObjectAllocator<TestObject<CanvasFloat>>(); },
         "WARN : Application data is NULL, cannot create object from name Canvas{float}\n"},
        {[] { vek_addUnknownVariableAllocator<PointValue>(); },
         "WARN : Application data is NULL, cannot allocate variable from name PointValue\n"},
    };
    vek_setApplicationData(nullptr);
    for (const Case& c : cases) {
        // The capture ends before the comparison, so that a failure message still reaches the real
        // output.
        testing::internal::CaptureStdout();
        c.m_call();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.m_output);
    }
    // The temporary object of the allocator registration is gone again.
    EXPECT_EQ(vek_test::liveTestObjects(), 0);
}

TEST(Registries, FormatsTextSplitsIntoKeys)
{
    // A formats text and the exact set of keys it must produce.
    struct Case {
        const char* m_formats;
        std::set<std::string> m_keys;
    };
    for (const Case& c : std::vector<Case>{{"bmp, jpg, png", {"bmp", "jpg", "png"}},
                                           {"a,b", {"a", "b"}},
                                           {"a,  b", {"a", " b"}},
                                           {"a,,b", {"a", "b"}},
                                           {"a,", {"a"}},
                                           {"", {""}},
                                           {"???", {"???"}}}) {
        // New application data for each case, otherwise keys from earlier cases would still be
        // registered.
        LoggingApplicationData data;
        vek_addCompressDataCallback(vek::String(c.m_formats), compressA);
        vek_addImportFromFileCallback(kCanvasGUID, vek::String(c.m_formats), importFromFile);
        std::vector<std::string> names = keyNames(data->m_compressDataCallbacks);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.m_keys) << c.m_formats;
        // A set hides repeated keys, so the number of entries is compared as well.
        EXPECT_EQ(names.size(), c.m_keys.size()) << c.m_formats;
        for (const std::string& name : c.m_keys) {
            // The file callbacks are split in the same way, but each key is combined with the
            // GUID.
            auto entry = data->m_importFromFileCallbacks.find(key(kCanvasGUID, name.c_str()));
            // The end iterator must not be dereferenced, so a missing key stops the test here.
            ASSERT_NE(entry, data->m_importFromFileCallbacks.end()) << name;
            EXPECT_EQ(entry->m_second->getSize(), 1u);
        }
        EXPECT_EQ(data.logText(), "") << "registrations log nothing";
    }
}

TEST(Registries, LatestCallbackStandsInFront)
{
    LoggingApplicationData data;
    // Each registration puts its callback in front of the list for its format. The list for png
    // becomes A, then B, A; the one for jpg becomes B, then B, B. The order of these three calls
    // decides all the checks below.
    vek_addCompressDataCallback(vek::String("png"), compressA);
    vek_addCompressDataCallback(vek::String("png, jpg"), compressB);
    vek_addCompressDataCallback(vek::String("jpg"), compressB);
    vek::List<vek::compressData_FUNC>* png = data->m_compressDataCallbacks.find(vek::String("png"))->m_second;
    vek::List<vek::compressData_FUNC>* jpg = data->m_compressDataCallbacks.find(vek::String("jpg"))->m_second;
    EXPECT_EQ(png->getSize(), 2u);
    EXPECT_EQ(png->front(), compressB);
    EXPECT_EQ(png->back(), compressA);
    // Nothing checks for repetition.
    EXPECT_EQ(jpg->getSize(), 2u);
    EXPECT_EQ(jpg->front(), compressB);
    EXPECT_EQ(jpg->back(), compressB);
    // A new key goes in front of the registry's entries.
    EXPECT_EQ(keyNames(data->m_compressDataCallbacks), (std::vector<std::string>{"jpg", "png"}));

    // Keys by class GUID: another GUID is another key.
    vek_addExportToDataCallback(kCanvasGUID, vek::String("png"), exportToData);
    // Registering twice under the second GUID lengthens that key's list to 2 but adds no key, so
    // the registry holds two entries.
    vek_addExportToDataCallback(kOtherGUID, vek::String("png"), exportToData);
    vek_addExportToDataCallback(kOtherGUID, vek::String("png"), exportToData);
    EXPECT_EQ(data->m_exportToDataCallbacks.getSize(), 2u);
    EXPECT_EQ(data->m_exportToDataCallbacks.find(key(kOtherGUID, "png"))->m_second->getSize(), 2u);
    // Formats are compared by exact case, so "PNG" does not find the entry for "png".
    EXPECT_EQ(data->m_exportToDataCallbacks.find(key(kCanvasGUID, "PNG")), data->m_exportToDataCallbacks.end());

    // One callback for each registry not touched so far in this test, to show that every function
    // writes to its own registry.
    vek_addDecompressDataCallback(vek::String("png"), decompressA);
    vek_addImportFromDataCallback(kCanvasGUID, vek::String("png"), importFromData);
    vek_addExportToFileCallback(kCanvasGUID, vek::String("png"), exportToFile);
    EXPECT_EQ(data->m_decompressDataCallbacks.find(vek::String("png"))->m_second->front(), decompressA);
    EXPECT_EQ(data->m_importFromDataCallbacks.find(key(kCanvasGUID, "png"))->m_second->front(), importFromData);
    EXPECT_EQ(data->m_exportToFileCallbacks.find(key(kCanvasGUID, "png"))->m_second->front(), exportToFile);
}

TEST(Registries, FirstFileExtensionAssociationStays)
{
    LoggingApplicationData data;
    vek_associateSerializerToFileExtension(vek::String("png"), vek::String("raw"));
    // Ignored without a message because png already has a serializer. This is the opposite of the
    // callbacks, where the latest registration comes first.
    vek_associateSerializerToFileExtension(vek::String("png"), vek::String("xml"));
    vek_associateSerializerToFileExtension(vek::String("vprj"), vek::String("vbf"));
    EXPECT_EQ(data->m_fileExtensionSerializers.getSize(), 2u);
    EXPECT_STREQ(data->m_fileExtensionSerializers.find(vek::String("png"))->m_second.getData(), "raw");
    EXPECT_EQ(data.logText(), "");
}

TEST(Registries, ObjectAllocatorsKeepTheFirstClassPerKey)
{
    LoggingApplicationData data;
    // The order matters: CanvasFloat must come before Impostor to own the shared name. The last
    // call repeats a class whose keys both exist and changes nothing.
    vek_addObjectAllocator<TestObject<CanvasFloat>>();
    vek_addObjectAllocator<TestObject<CanvasDouble>>();
    vek_addObjectAllocator<TestObject<Impostor>>();
    vek_addObjectAllocator<TestObject<CanvasFloat>>();
    // Registration creates an object to ask it for its names and GUID, so the count shows that it
    // is destroyed again.
    EXPECT_EQ(vek_test::liveTestObjects(), 0) << "every temporary is released";

    // Three classes leave two names. The keys appear in the order of registration here, unlike in
    // the compression test above, so a caller should not rely on newer keys coming first.
    EXPECT_EQ(keyNames(data->m_objectAllocatorsByName), (std::vector<std::string>{"Canvas{float}", "Canvas{double}"}));
    // The address of the allocator instance identifies the class, which the name alone could not
    // do because Impostor uses it too.
    EXPECT_EQ(data->m_objectAllocatorsByName.find(vek::String("Canvas{float}"))->m_second,
              &vek_allocateObject<TestObject<CanvasFloat>>);
    // Two instances share the class GUID and differ in the type name; the
    // impostor's pair is new and is added.
    auto& byGUID = data->m_objectAllocatorsByGUIDAndTypeName;
    // The pairs are (canvas GUID, "float"), (canvas GUID, "double") and the impostor's own. A
    // class can thus be refused under its name and still be reachable by its GUID.
    EXPECT_EQ(byGUID.getSize(), 3u);
    EXPECT_EQ(byGUID.find(key(kCanvasGUID, "float"))->m_second, &vek_allocateObject<TestObject<CanvasFloat>>);
    EXPECT_EQ(byGUID.find(key(kCanvasGUID, "double"))->m_second, &vek_allocateObject<TestObject<CanvasDouble>>);
    EXPECT_EQ(byGUID.find(key(kOtherGUID, ""))->m_second, &vek_allocateObject<TestObject<Impostor>>);
    EXPECT_EQ(data.logText(), "");

    // Calls the stored allocator directly. The object arrives with a reference count of 0, and the
    // single release below destroys it.
    vek::IObject* object = data->m_objectAllocatorsByName.find(vek::String("Canvas{double}"))->m_second();
    EXPECT_EQ(object->getReferenceCount(), 0u);
    EXPECT_STREQ(object->getClassName().getData(), "Canvas{double}");
    object->release();
    EXPECT_EQ(vek_test::liveTestObjects(), 0);
}

TEST(Registries, UnknownVariableAllocatorsKeepTheFirstType)
{
    LoggingApplicationData data;
    vek_addUnknownVariableAllocator<PointValue>();
    vek_addUnknownVariableAllocator<OtherPointValue>();
    ASSERT_EQ(data->m_unknownVariableAllocators.getSize(), 1u);
    // The cast below is valid only because the first registration was kept; had the second
    // replaced it, the pointer would refer to an OtherPointValue.
    auto allocator = data->m_unknownVariableAllocators.find(vek::String("PointValue"))->m_second;
    PointValue* value = static_cast<PointValue*>(allocator());
    // A value of 3 proves that PointValue's allocator ran.
    EXPECT_EQ(value->m_x, 3);
    delete value;
}

TEST(Registries, PairKeyHashAddsTheTwoFolds)
{
    // The two parts are hashed separately and added: "a" contributes its character code 97, and
    // the GUID with a 1 in it raises the sum to 98. Different pairs can reach the same sum, so a
    // lookup must still compare the keys themselves.
    vek::Hash<vek::Pair<GUID_t, vek::String>> hash;
    EXPECT_EQ(hash(key(GUID_t{}, "")), 0u);
    EXPECT_EQ(hash(key(GUID_t{}, "a")), 97u);
    EXPECT_EQ(hash(key(vek_test::makeGUID(0, 1), "a")), 98u);
}

}  // namespace test_registries
