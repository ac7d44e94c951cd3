/*
 * Checks the small serializable records: format headers, object references, GUID pairs, resource
 * IDs and editor requirements. Most tests hand a record to FieldRecorder, which notes the fields
 * it is given, or to FieldScript, which answers reads from a map of texts, so field names, order
 * and failure handling can be compared directly. rawRoundTrip instead sends a record through the
 * raw serializer into a second object. The second argument of writeSerialized selects values (0)
 * or declarations (1). Tests that create objects or serializers build a CoreSetup first, so that
 * it is destroyed last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_editor_requirement.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"

namespace test_value_records {

using namespace vek;
using namespace vek_test;

namespace {

constexpr GUID_t kFirstGUID = vek_makeGUID("11111111-2222-4333-8444-555555555555");
constexpr GUID_t kSecondGUID = vek_makeGUID("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");

// Writes a record with the raw encoding and reads it into p_target.
template <typename R>
bool rawRoundTrip(R& p_source, R& p_target)
{
    // Both calls hand over an object that this function releases itself. Either pointer may be
    // null, so the steps are chained through result and stop at the first failure: p_source is
    // written only after begin() succeeded, and p_target stays untouched unless writing worked.
    ISerializer* serializer = vek_getSerializerFromFileExtension(String("raw"));
    IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String("raw"));
    bool result = serializer != nullptr && deserializer != nullptr && serializer->begin();
    bool_t flag = 0;
    result = result && p_source.writeSerialized(serializer, 0, flag);
    Array<uint8_t> bytes;
    if (result) {
        // The bytes are copied out before end(), because the serializer's buffer belongs to its
        // open stream. The copy lives until the function returns, so the deserializer can read
        // from it up to its own end().
        bytes.pushBack(serializer->getData(), serializer->getDataSize());
        serializer->end();
    }
    result = result && deserializer->begin(bytes.getData(), bytes.getSize()) && p_target.readSerialized(deserializer);
    if (deserializer != nullptr) {
        // Runs even if an earlier step failed and begin() was skipped, so end() has to accept a
        // reader that was never started.
        deserializer->end();
        deserializer->release();
    }
    if (serializer != nullptr) {
        serializer->release();
    }
    return result;
}

}  // namespace

TEST(CoreValueRecordsTest, RecordsStartWithTheirInitialValues)
{
    FileFormatHeader fileHeader;
    EXPECT_TRUE(fileHeader.m_format.isEmpty());
    EXPECT_EQ(fileHeader.m_version, 100u);
    EXPECT_TRUE(fileHeader.m_info.isEmpty());
    XmlFormatHeader xmlHeader;
    EXPECT_STREQ(xmlHeader.m_version.getData(), "1.0");
    EXPECT_STREQ(xmlHeader.m_encoding.getData(), "utf-8");
    ResourceID resource;
    EXPECT_EQ(resource.m_subDataID, VEK_SUB_DATA_ID_NONE);
    ObjectGUIDReference reference;
    EXPECT_EQ(reference.getObject(), nullptr);
    // A reference without object or key already counts as having its GUID set; the flag goes off
    // only through a call such as setGUIDSet(0) in the reference test.
    EXPECT_EQ(reference.isGUIDSet(), 1);

    struct Case {
        const String& m_name;
        const char* m_expected;
    };
    for (const Case& entry : {Case{FileFormatHeader::getClassNameStatic(), "FileFormatHeader"},
                              Case{XmlFormatHeader::getClassNameStatic(), "XmlFormatHeader"},
                              Case{ObjectNameReference::getClassNameStatic(), "ObjectNameReference"},
                              Case{ObjectGUIDReference::getClassNameStatic(), "ObjectGUIDReference"},
                              Case{ObjectInputGUIDReference::getClassNameStatic(), "ObjectInputGUIDReference"},
                              Case{RankGUIDPair::getClassNameStatic(), "RankGUIDPair"},
                              Case{GUIDDigestPair::getClassNameStatic(), "GUIDDigestPair"},
                              Case{ResourceID::getClassNameStatic(), "ResourceID"},
                              Case{NamedResourceID::getClassNameStatic(), "NamedResourceID"},
                              Case{EditorRequirement::getClassNameStatic(), "EditorRequirement"}}) {
        EXPECT_STREQ(entry.m_name.getData(), entry.m_expected);
    }
}

// Text encodings get the simple values in the first run and "info" (as an
// element) in the second; binary encodings everything once.
TEST(CoreValueRecordsTest, FileHeaderWritesItsFieldsPerPass)
{
    FileFormatHeader header;
    header.m_format = "vsc3d";
    bool_t flag = 0;
    // The constructor argument chooses the kind of encoding the recorder reports: 0 for text, 1
    // for binary. The last member of a noted field separates the simple values (true) from info
    // (false).
    FieldRecorder text(0);
    ASSERT_TRUE(header.writeSerialized(&text, 0, flag));
    EXPECT_EQ(text.m_fields, (std::vector<NotedField>{{"string", "format", "vsc3d", true},
                                                      {"uint32", "version", "100", true},
                                                      {"string", "info", "", false}}));
    FieldRecorder binary(1);
    ASSERT_TRUE(header.writeSerialized(&binary, 0, flag));
    EXPECT_EQ(binary.names(), (std::vector<std::string>{"format", "version", "info"}));
    // Pass 1 asks for declarations: the same three names in the same order but without values, so
    // version is noted with an empty text instead of 100.
    FieldRecorder declarations(1);
    ASSERT_TRUE(header.writeSerialized(&declarations, 1, flag));
    EXPECT_EQ(declarations.m_fields, (std::vector<NotedField>{{"header string", "format", "", false},
                                                              {"header uint32", "version", "", false},
                                                              {"header string", "info", "", false}}));
    FieldRecorder failing(1);
    // The index counts from 0: format succeeds, version is noted and then refused. Two noted
    // fields therefore mean that the write stopped there and info was not attempted.
    failing.m_failAt = 1;
    EXPECT_FALSE(header.writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_fields.size(), 2u);

    // Reading does not clear: absent fields keep their values.
    FieldScript script;
    script.m_values["version"] = "7";
    ASSERT_TRUE(header.readSerialized(&script));
    EXPECT_STREQ(header.m_format.getData(), "vsc3d");
    EXPECT_EQ(header.m_version, 7u);
}

TEST(CoreValueRecordsTest, SubDataIDsAreWrittenAndReadByName)
{
    const std::string firstText = vek_convertGUIDToString(kFirstGUID).getData();
    struct Case {
        uint32_t m_value;
        const char* m_written;
    };
    // The first two IDs are written as names, 12 as its digits. The noted kind stays uint32 in all
    // three cases, so the field keeps its type whichever text is used.
    for (const Case& entry : {Case{VEK_SUB_DATA_ID_NONE, "NONE"}, Case{VEK_SUB_DATA_ID_MAX, "MAX"}, Case{12, "12"}}) {
        ResourceID resource(kFirstGUID, entry.m_value);
        FieldRecorder text(0);
        bool_t flag = 0;
        ASSERT_TRUE(resource.writeSerialized(&text, 0, flag));
        EXPECT_EQ(text.m_fields, (std::vector<NotedField>{{"string", "guidRef", firstText, true},
                                                          {"uint32", "subDataID", entry.m_written, true}}))
            << entry.m_written;
        FieldScript script;
        // The script has no guidRef, which is not an error. The ID is read back from the same text
        // that was written, so both directions have to agree on the names.
        script.m_values["subDataID"] = entry.m_written;
        ResourceID read;
        ASSERT_TRUE(read.readSerialized(&script));
        EXPECT_EQ(read.m_subDataID, entry.m_value);
    }
    // The conversion is tried with both values of its last argument. A name without an ID and an
    // ID without a name (3) both fail, and neither failure may change what the caller passed in.
    String unknown("SOME");
    uint32_t value = 3;
    EXPECT_FALSE(vek_convertSubDataIDName(unknown, value, 1));
    EXPECT_EQ(value, 3u);
    EXPECT_FALSE(vek_convertSubDataIDName(unknown, value, 0));
    EXPECT_STREQ(unknown.getData(), "SOME");
}

TEST(CoreValueRecordsTest, GUIDsAreTextAndZeroIsEmpty)
{
    ObjectGUIDReference reference;
    bool_t flag = 0;
    FieldRecorder zero(1);
    ASSERT_TRUE(reference.writeSerialized(&zero, 0, flag));
    EXPECT_EQ(zero.m_fields, (std::vector<NotedField>{{"string", "guidRef", "", true}}));

    reference.setGUID(kSecondGUID);
    FieldScript empty;
    // An empty text that is present replaces the key with zero. This differs from an absent field,
    // which leaves the member as it was.
    empty.m_values["guidRef"] = "";
    ASSERT_TRUE(reference.readSerialized(&empty));
    EXPECT_EQ(reference.getGUID(), GUID_t{});

    FieldScript text;
    text.m_values["guidRef"] = vek_convertGUIDToString(kSecondGUID).getData();
    ASSERT_TRUE(reference.readSerialized(&text));
    EXPECT_EQ(reference.getGUID(), kSecondGUID);

    // A text that is not a GUID fails the read and sets no byte.
    const char* const broken[] = {"not a guid", "11111111-2222-4333-8444-55555555555",
                                  "11111111-2222-4333-8444-5555555555551", "11111111+2222-4333-8444-555555555555"};
    // Besides plain words, the texts are one digit short (35 characters), one digit too long (37),
    // and complete at 36 characters but with a wrong first separator.
    for (const char* bad : broken) {
        FieldScript script;
        script.m_values["guidRef"] = bad;
        EXPECT_FALSE(reference.readSerialized(&script)) << bad;
        // In the first round the key is still kSecondGUID from the read above, so this shows that
        // a failed read resets it to zero instead of keeping it.
        EXPECT_EQ(reference.getGUID(), GUID_t{}) << bad;

        EditorRequirement requirement;
        requirement.m_classGUID = kFirstGUID;
        script.m_values = {{"classGUID", bad}, {"required", "1"}};
        // EditorRequirement differs from the reference above: the bad text fails the read, yet the
        // old class GUID stays and required is still taken from the script. After a failure the
        // record can thus be partly updated.
        EXPECT_FALSE(requirement.readSerialized_This(&script)) << bad;
        EXPECT_EQ(requirement.m_classGUID, kFirstGUID) << bad;
        EXPECT_EQ(requirement.m_required, 1) << bad;
    }

    GUIDDigestPair pair(String("pack"), kFirstGUID, kSecondGUID);
    FieldRecorder digest(0);
    ASSERT_TRUE(pair.writeSerialized(&digest, 0, flag));
    EXPECT_EQ(digest.names(), (std::vector<std::string>{"name", "guidRef", "digestRef"}));
    pair.clear();
    EXPECT_TRUE(pair.m_name.isEmpty());
    EXPECT_EQ(pair.m_guid, GUID_t{});
    EXPECT_EQ(pair.m_digest, GUID_t{});
}

TEST(CoreValueRecordsTest, ReferencesHoldTheirObjectAndCopiesDoNot)
{
    CoreSetup setup(true);
    // A new object starts with a count of 0. The addRef below makes it 1, and a reference that
    // holds the object adds one more.
    IObject* first = new Object();
    IObject* second = new Object();
    first->addRef();
    second->addRef();

    ObjectGUIDReference reference(first, kFirstGUID);
    EXPECT_EQ(reference.getObject(), first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    reference.setGUIDSet(0);
    // A zero GUID with an object keeps the key; the flag is set again.
    reference.setObject(second, GUID_t{});
    EXPECT_EQ(reference.getGUID(), kFirstGUID);
    EXPECT_EQ(reference.isGUIDSet(), 1);
    // Replacing the object moves one hold: first drops from 2 to 1 while second rises from 1 to 2.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    // The same object again stays alive.
    reference.setObject(second, kSecondGUID);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(reference.getGUID(), kSecondGUID);

    reference.setGUIDSet(0);
    // The copy takes the key alone. It neither holds the object nor inherits the cleared flag, so
    // the count of second is not raised by it.
    ObjectGUIDReference copy(reference);
    EXPECT_EQ(copy.getGUID(), kSecondGUID);
    EXPECT_EQ(copy.getObject(), nullptr);
    EXPECT_EQ(copy.isGUIDSet(), 1);
    ObjectGUIDReference& self = reference;
    // Assignment to itself has to be recognised. Treated like any other assignment it would drop
    // the object and set the flag again.
    reference = self;
    EXPECT_EQ(reference.getObject(), second);
    EXPECT_EQ(reference.isGUIDSet(), 0);

    // Without an object the key is taken as given, even zero.
    reference.setObject(nullptr, GUID_t{});
    EXPECT_EQ(reference.getGUID(), GUID_t{});
    EXPECT_EQ(second->getReferenceCount(), 1u);

    ObjectNameReference byName;
    byName.setObject(first, String("wall"));
    // An empty name given with an object keeps the old key, like the zero GUID above, and setting
    // the same object again leaves the count at 2 rather than 3.
    byName.setObject(first, String());
    EXPECT_STREQ(byName.getName().getData(), "wall");
    EXPECT_EQ(first->getReferenceCount(), 2u);
    byName.clear();
    EXPECT_EQ(byName.getObject(), nullptr);
    EXPECT_TRUE(byName.getName().isEmpty());
    EXPECT_EQ(first->getReferenceCount(), 1u);

    ObjectInputGUIDReference input(second, kFirstGUID, 3);
    EXPECT_EQ(input.getInputIndex(), 3u);
    ObjectInputGUIDReference inputCopy;
    inputCopy = input;
    EXPECT_EQ(inputCopy.getInputIndex(), 3u);
    EXPECT_EQ(inputCopy.getObject(), nullptr);
    input.clear();
    EXPECT_EQ(input.getInputIndex(), 0u);
    EXPECT_EQ(input.getObject(), nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1u);

    // Each object gets two releases, one for the explicit addRef and one for its creation, which
    // the count does not include. By now the references have all let go of their objects, so their
    // destructors at the end of the scope have nothing left to release.
    first->release();
    second->release();
    first->release();
    second->release();
}

TEST(CoreValueRecordsTest, ResourceMembersAreReachableByPath)
{
    NamedResourceID resource(String("door"), kFirstGUID, 4);
    struct Case {
        const char* m_path;
        VariableTypeEnum m_type;
        // Null marks a path that must not be found, such as one that goes on below a string or a
        // GUID.
        void* m_address;
    };
    for (const Case& entry : {Case{"subDataID", VEK_VARIABLE_UINT32, &resource.m_subDataID},
                              Case{"guidRef", VEK_VARIABLE_GUID, &resource.m_guid},
                              Case{"name", VEK_VARIABLE_STRING, &resource.m_name},
                              Case{"name.first", VEK_VARIABLE_NONE, nullptr},
                              Case{"guidRef.x", VEK_VARIABLE_NONE, nullptr},
                              Case{"size", VEK_VARIABLE_NONE, nullptr}}) {
        // The returned reference belongs to the caller and is deleted after use; for an unknown
        // path there is none to delete.
        VariableReference* reference = resource.getVariableReferenceByPath(String(entry.m_path));
        if (entry.m_address == nullptr) {
            EXPECT_EQ(reference, nullptr) << entry.m_path;
            continue;
        }
        ASSERT_NE(reference, nullptr) << entry.m_path;
        EXPECT_EQ(reference->getType(), entry.m_type) << entry.m_path;
        // The reference points at the member itself and not at a copy, which is what lets
        // changeValueUInt32 below alter the resource.
        EXPECT_EQ(reference->getValuePointer(), entry.m_address) << entry.m_path;
        delete reference;
    }
    VariableReference* subData = resource.getVariableReferenceByPath(String("subDataID"));
    ASSERT_NE(subData, nullptr);
    EXPECT_TRUE(subData->changeValueUInt32(9));
    EXPECT_EQ(resource.m_subDataID, 9u);
    delete subData;
    ResourceID plain;
    // The path name exists in NamedResourceID but not in the plain ResourceID, so the lookup
    // depends on the class of the record.
    EXPECT_EQ(plain.getVariableReferenceByPath(String("name")), nullptr);

    resource.clear();
    EXPECT_TRUE(resource.m_name.isEmpty());
    EXPECT_EQ(resource.m_guid, GUID_t{});
    EXPECT_EQ(resource.m_subDataID, VEK_SUB_DATA_ID_NONE);
}

TEST(CoreValueRecordsTest, RecordsSurviveTheRawEncoding)
{
    CoreSetup setup(true);
    NamedResourceID resource(String("door"), kFirstGUID, VEK_SUB_DATA_ID_MAX);
    NamedResourceID resourceRead;
    ASSERT_TRUE(rawRoundTrip(resource, resourceRead));
    EXPECT_STREQ(resourceRead.m_name.getData(), "door");
    EXPECT_EQ(resourceRead.m_guid, kFirstGUID);
    EXPECT_EQ(resourceRead.m_subDataID, VEK_SUB_DATA_ID_MAX);

    RankGUIDPair rank(-5, kSecondGUID);
    RankGUIDPair rankRead;
    ASSERT_TRUE(rawRoundTrip(rank, rankRead));
    EXPECT_EQ(rankRead.m_rank, -5);
    EXPECT_EQ(rankRead.m_guid, kSecondGUID);

    FileFormatHeader header;
    header.m_format = "vbf";
    header.m_info = "made by a test";
    FileFormatHeader headerRead;
    ASSERT_TRUE(rawRoundTrip(header, headerRead));
    EXPECT_STREQ(headerRead.m_format.getData(), "vbf");
    EXPECT_EQ(headerRead.m_version, 100u);
    EXPECT_STREQ(headerRead.m_info.getData(), "made by a test");

    // The zero class GUID is written as zeros and read back as zero.
    for (const GUID_t& guid : {kFirstGUID, GUID_t{}}) {
        EditorRequirement requirement;
        requirement.m_name = "texture";
        requirement.m_index = 2;
        requirement.m_classGUID = guid;
        requirement.m_required = 1;
        EditorRequirement requirementRead;
        // Starts from another GUID, so a read that skipped the zero value would leave kSecondGUID
        // behind and be noticed.
        requirementRead.m_classGUID = kSecondGUID;
        ASSERT_TRUE(rawRoundTrip(requirement, requirementRead));
        EXPECT_STREQ(requirementRead.m_name.getData(), "texture");
        EXPECT_EQ(requirementRead.m_index, 2u);
        EXPECT_EQ(requirementRead.m_classGUID, guid);
        EXPECT_EQ(requirementRead.m_required, 1);
    }
}

TEST(CoreValueRecordsTest, EditorRequirementWritesFourFieldsAndStopsAtAFailure)
{
    EditorRequirement requirement;
    requirement.m_name = "mesh";
    bool_t flag = 0;
    FieldRecorder declarations(1);
    ASSERT_TRUE(requirement.writeSerialized_This(&declarations, 1, flag));
    EXPECT_EQ(declarations.m_fields, (std::vector<NotedField>{{"header string", "name", "", false},
                                                              {"header uint32", "index", "", false},
                                                              {"header string", "classGUID", "", false},
                                                              {"header bool", "required", "", false}}));
    FieldRecorder values(0);
    ASSERT_TRUE(requirement.writeSerialized_This(&values, 0, flag));
    // Unlike guidRef, which writes a zero GUID as an empty text, classGUID writes all 36
    // characters even for zero.
    EXPECT_EQ(values.m_fields.at(2),
              (NotedField{"string", "classGUID", "00000000-0000-0000-0000-000000000000", true}));

    EditorRequirement read;
    read.m_index = 6;
    read.m_required = 1;
    FieldScript failing;
    failing.m_values = {{"index", "1"}, {"required", "0"}};
    // The script holds values for index and required, yet both members keep 6 and 1. A field that
    // fails to read ends the whole read, whereas a bad GUID text still let required through.
    failing.m_failOn = "name";
    EXPECT_FALSE(read.readSerialized_This(&failing));
    EXPECT_EQ(read.m_index, 6u);
    EXPECT_EQ(read.m_required, 1);
}

}  // namespace test_value_records
