/*
 * Checks the descriptors of data formats: their initial values, copies, field order when written,
 * behaviour when fields are absent or fail, and a full save and load. Most tests start from
 * makeFilledInfo, which sets the fields to values other than the initial ones, so that a lost
 * field shows. FieldRecorder and FieldScript take the place of a serializer and a deserializer
 * where single fields matter; the last test goes through the real encodings. Tests that create
 * objects construct CoreSetup first and release what they created before it goes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/storage/vek_data_format_info.h"
#include "vek_core/storage/vek_native_format_info.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"

namespace test_data_format_info {

using namespace vek;
using namespace vek_test;

namespace {

// A vector, so that EXPECT_EQ compares contents and can print both sides when they differ.
std::vector<uint8_t> bytesOf(const Array<uint8_t>& p_array)
{
    return std::vector<uint8_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

// Lets a test write its bytes as a braced list.
Array<uint8_t> makeBytes(const std::vector<uint8_t>& p_bytes)
{
    Array<uint8_t> array;
    array.pushBack(p_bytes.data(), p_bytes.size());
    return array;
}

// Whether the encoding's serializer class is part of the build.
bool hasEncoding(const char* p_format)
{
    // Creates a serializer just to learn whether there is one. Null means no; otherwise the new
    // object has to be released here.
    ISerializer* serializer = vek_getSerializerFromFileExtension(String(p_format));
    if (serializer == nullptr) {
        return false;
    }
    serializer->release();
    return true;
}

// The caller releases the object. A field added to the class should get a value here that differs
// from its initial one, or the copy and round trip tests cannot notice its loss.
INativeFormatInfo* makeFilledInfo()
{
    INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
    info->setFormatName(String("png"));
    info->setAccessType(VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
    info->setContentFilePath(String("textures/wall.png"));
    info->setContentReadOnly(1);
    info->setKeepNative(1);
    // Ten bytes from 1 to 10. Later checks rely on the count and on the first byte being 1.
    info->setOriginalFile(makeBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    return info;
}

}  // namespace

TEST(DataFormatInfoTest, NewDescriptorsAreEmpty)
{
    CoreSetup setup(true);
    INativeFormatInfo* info = vek_createObject<INativeFormatInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->getFormatName().isEmpty());
    // DATA is the value 0 of the enumeration, as the list of names further down shows.
    EXPECT_EQ(info->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_DATA);
    EXPECT_TRUE(info->getContentFilePath().isEmpty());
    EXPECT_EQ(info->isContentReadOnly(), 0);
    EXPECT_EQ(info->getKeepNative(), 0);
    EXPECT_EQ(info->getOriginalFile().getSize(), 0u);
    // The object's own deferred file is another member than the content's path.
    EXPECT_EQ(info->getFilePath(), nullptr);

    // The interfaces it answers are of their kinds; both descriptors made by
    // name are data format infos.
    EXPECT_EQ(dynamic_cast<INativeFormatInfo*>(info->queryInterface(VEK_NATIVE_FORMAT_INFO_CLASS_GUID)), info);
    // The base sits behind another pointer type, so the check is that the cast succeeds, not that
    // the address is the same.
    EXPECT_NE(dynamic_cast<IDataFormatInfo*>(info->queryInterface(VEK_DATA_FORMAT_INFO_CLASS_GUID)), nullptr);
    info->release();
    // Creation by name goes by the class name as text, a separate way in from the template used
    // above.
    for (const char* name : {"DataFormatInfo", "NativeFormatInfo"}) {
        IObject* byName = vek_createObjectFromName(String(name));
        ASSERT_NE(byName, nullptr) << name;
        EXPECT_NE(dynamic_cast<IDataFormatInfo*>(byName), nullptr) << name;
        byName->release();
    }
}

// The source is cloned, the clone is changed and then overwritten from an empty object, and at the
// end the source is emptied. The order matters, as each step relies on the values the one before
// has left.
TEST(DataFormatInfoTest, CopiesAndClonesCarryEveryField)
{
    CoreSetup setup(true);
    INativeFormatInfo* source = makeFilledInfo();
    IObject* cloned = source->clone();
    INativeFormatInfo* copy = dynamic_cast<INativeFormatInfo*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getFormatName().getData(), "png");
    EXPECT_EQ(copy->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
    EXPECT_STREQ(copy->getContentFilePath().getData(), "textures/wall.png");
    EXPECT_EQ(copy->isContentReadOnly(), 1);
    EXPECT_EQ(copy->getKeepNative(), 1);
    EXPECT_EQ(bytesOf(copy->getOriginalFile()), bytesOf(source->getOriginalFile()));
    // A separate array: changing the copy leaves the source alone.
    copy->getMutableOriginalFile().getData()[0] = 99;
    // Still 1 although the copy's first byte is now 99; a shared array would show 99 here too.
    EXPECT_EQ(source->getOriginalFile().m_data[0], 1);

    // A source without original bytes empties the target's.
    INativeFormatInfo* empty = vek_createObject<INativeFormatInfo>();
    // The copy holds ten bytes and the name "png" at this point, so both have to be removed, not
    // merely left unassigned.
    copy->copyFromSameClass(empty);
    EXPECT_EQ(copy->getOriginalFile().getSize(), 0u);
    EXPECT_TRUE(copy->getFormatName().isEmpty());
    // Copying from itself keeps everything.
    source->copyFromSameClass(source);
    // A copy that emptied the target before reading the source would lose the ten bytes here, as
    // both are the same object.
    EXPECT_EQ(source->getOriginalFile().getSize(), 10u);
    EXPECT_STREQ(source->getFormatName().getData(), "png");

    // Setting an empty array drops the old bytes, just as copying from an empty object does.
    source->setOriginalFile(Array<uint8_t>());
    EXPECT_EQ(source->getOriginalFile().getSize(), 0u);
    source->clear();
    EXPECT_TRUE(source->getFormatName().isEmpty());
    EXPECT_EQ(source->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_DATA);
    EXPECT_TRUE(source->getContentFilePath().isEmpty());
    empty->release();
    // The pointers cloned and copy name one object, so it is released once.
    cloned->release();
    source->release();
}

// The last argument gives the direction: 0 turns the number into its name, 1 the name into the
// number. No CoreSetup is needed, since no object is created.
TEST(DataFormatInfoTest, AccessTypeNamesConvertBothWays)
{
    // The position in the list is the value, so FILE_PATH is 2.
    const char* const names[] = {"DATA", "ORIGINAL_FILE", "FILE_PATH"};
    for (uint8_t value = 0; value < 3; ++value) {
        String text;
        // The function takes the number by reference, so it gets a copy and the loop counter stays
        // out of its reach.
        uint8_t copy = value;
        EXPECT_TRUE(vek_convertNativeFormatAccessTypeEnum(text, copy, 0));
        EXPECT_STREQ(text.getData(), names[value]);
        // None of the three values, so a conversion that reported success without storing a result
        // would be caught.
        uint8_t read = 77;
        EXPECT_TRUE(vek_convertNativeFormatAccessTypeEnum(text, read, 1));
        EXPECT_EQ(read, value);
    }
    // Differs from a valid name in case alone, which is enough to be refused.
    String unknown("file_path");
    uint8_t value = 5;
    EXPECT_FALSE(vek_convertNativeFormatAccessTypeEnum(unknown, value, 1));
    // A refused name leaves the number as it was, so a caller can keep its previous value.
    EXPECT_EQ(value, 5);
    // The other direction fails as well, since 5 has no name, and the text is left as it was.
    EXPECT_FALSE(vek_convertNativeFormatAccessTypeEnum(unknown, value, 0));
    EXPECT_STREQ(unknown.getData(), "file_path");
}

// Declarations, the single pass of binary encodings and the two runs of
// text encodings (simple values as attributes first, the bytes second).
TEST(DataFormatInfoTest, WritesItsFieldsPerPass)
{
    CoreSetup setup(true);
    INativeFormatInfo* info = makeFilledInfo();
    bool_t flag = 0;

    // Recorder 1 acts as an encoding that needs declarations, recorder 0 further down as a text
    // encoding.
    FieldRecorder header(1);
    ASSERT_TRUE(info->writeSerialized(&header, 1, flag));
    // Declarations carry kinds and names but no values, and none is marked as an attribute.
    EXPECT_EQ(header.m_fields, (std::vector<NotedField>{{"header string", "guid", "", false},
                                                        {"header string", "formatName", "", false},
                                                        {"header uint8", "accessType", "", false},
                                                        {"header string", "filePath", "", false},
                                                        {"header bool", "readOnly", "", false},
                                                        {"header bool", "keepNative", "", false},
                                                        {"header bytes", "originalFile", "", false}}));

    FieldRecorder text(0);
    ASSERT_TRUE(info->writeSerialized(&text, 0, flag));
    // The GUID differs from object to object, so it is taken from the recording itself. The
    // comparison below then checks its kind and place, not its value.
    const std::string guid = text.m_fields.at(0).m_value;
    // The access type is a uint8 but is recorded by its name here. The last member of each entry
    // tells whether it was an attribute: true for the simple values, false for the bytes.
    EXPECT_EQ(text.m_fields, (std::vector<NotedField>{{"string", "guid", guid, true},
                                                      {"string", "formatName", "png", true},
                                                      {"uint8", "accessType", "FILE_PATH", true},
                                                      {"string", "filePath", "textures/wall.png", true},
                                                      {"bool", "readOnly", "1", true},
                                                      {"bool", "keepNative", "1", true},
                                                      {"bytes", "originalFile", "10/3", false}}));

    FieldRecorder binary(1);
    ASSERT_TRUE(info->writeSerialized(&binary, 0, flag));
    // The same order as in the declarations above, and each name once, so the single pass repeats
    // nothing.
    EXPECT_EQ(binary.names(), (std::vector<std::string>{"guid", "formatName", "accessType", "filePath", "readOnly",
                                                        "keepNative", "originalFile"}));

    // The first failing field ends the writing.
    FieldRecorder failing(1);
    // Counted from 0, so the fourth field, "filePath", is the one that fails.
    failing.m_failAt = 3;
    EXPECT_FALSE(info->writeSerialized(&failing, 0, flag));
    // Fields 0 to 3 were recorded, the failing one among them; "readOnly" and those after it were
    // not tried.
    EXPECT_EQ(failing.m_fields.size(), 4u);
    info->release();
}

// The two classes treat an absent field in opposite ways: one keeps the old value, the other falls
// back to the initial one. Code that reads into an object already in use depends on this
// difference.
TEST(DataFormatInfoTest, ReadingKeepsOrClearsAbsentFieldsByClass)
{
    CoreSetup setup(true);
    // DataFormatInfo does not clear: a stream without "formatName" keeps it.
    IDataFormatInfo* plain = vek_createObject<IDataFormatInfo>();
    plain->setFormatName(String("tga"));
    // An empty script answers that no field is there, which is not an error: the read still
    // succeeds.
    FieldScript withoutName;
    EXPECT_TRUE(plain->readSerialized(&withoutName));
    EXPECT_STREQ(plain->getFormatName().getData(), "tga");

    // NativeFormatInfo clears first: absent fields take their initial values.
    INativeFormatInfo* native = makeFilledInfo();
    FieldScript onlyPath;
    // One field is present, so the others show what the clearing left: no name, DATA, 0 and no
    // bytes in place of the filled values.
    onlyPath.m_values["filePath"] = "other.png";
    EXPECT_TRUE(native->readSerialized(&onlyPath));
    EXPECT_TRUE(native->getFormatName().isEmpty());
    EXPECT_EQ(native->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_DATA);
    EXPECT_STREQ(native->getContentFilePath().getData(), "other.png");
    EXPECT_EQ(native->getKeepNative(), 0);
    EXPECT_EQ(native->getOriginalFile().getSize(), 0u);

    // Names and numbers of the access type; the bytes.
    FieldScript full;
    // The script holds values as text and the access type by name; bytes go in a map of their own.
    full.m_values = {{"formatName", "wav"}, {"accessType", "ORIGINAL_FILE"}, {"readOnly", "1"}, {"keepNative", "1"}};
    full.m_bytes["originalFile"] = {9, 8, 7};
    EXPECT_TRUE(native->readSerialized(&full));
    EXPECT_STREQ(native->getFormatName().getData(), "wav");
    EXPECT_EQ(native->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE);
    EXPECT_EQ(native->isContentReadOnly(), 1);
    EXPECT_EQ(bytesOf(native->getOriginalFile()), (std::vector<uint8_t>{9, 8, 7}));

    // A failing field ends the read; the fields before it keep their new values.
    FieldScript failing;
    // The access type as a number this time: "2" has to come out as FILE_PATH, just as the name
    // would.
    failing.m_values = {{"formatName", "ogg"}, {"accessType", "2"}};
    // Comes right after the two scripted fields, so both have been stored by the time the read
    // stops.
    failing.m_failOn = "filePath";
    EXPECT_FALSE(native->readSerialized(&failing));
    // The earlier name "wav" is gone: a failed read does not roll back, and the object is left
    // partly filled.
    EXPECT_STREQ(native->getFormatName().getData(), "ogg");
    EXPECT_EQ(native->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
    // The last field asked for is the failing one, so reading did not go on to the fields after
    // it.
    EXPECT_EQ(failing.m_reads.back(), "filePath");
    native->release();
    plain->release();
}

// Stored and loaded again through the real encodings.
TEST(DataFormatInfoTest, SurvivesSaveAndLoadInEveryEncoding)
{
    CoreSetup setup(true);
    INativeFormatInfo* info = makeFilledInfo();
    // Taken once ahead of the loop, since each of the four loaded objects has to carry this same
    // GUID.
    const GUID_t guid = info->getGUID();
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        // Names an encoding that is absent from the build here, before the save could fail for
        // that reason.
        ASSERT_TRUE(hasEncoding(format)) << format;
        Array<uint8_t> data;
        ASSERT_TRUE(vek_saveToData(info, data, String(format), 0, String("/tmp/"))) << format;
        // Built with its length, as binary forms can hold zero bytes that would end a plain C
        // string early.
        const std::string stored(reinterpret_cast<const char*>(data.m_data), data.m_size);
        if (std::strcmp(format, "xml") == 0) {
            // The access type by name.
            EXPECT_NE(stored.find("accessType=\"FILE_PATH\""), std::string::npos) << stored;
        }
        IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
        ASSERT_NE(loaded, nullptr) << format;
        INativeFormatInfo* copy = dynamic_cast<INativeFormatInfo*>(loaded);
        ASSERT_NE(copy, nullptr) << format;
        // Identity survives as well: the loaded object is a new one but has the GUID of the stored
        // one.
        EXPECT_EQ(copy->getGUID(), guid);
        EXPECT_STREQ(copy->getFormatName().getData(), "png");
        EXPECT_EQ(copy->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
        EXPECT_STREQ(copy->getContentFilePath().getData(), "textures/wall.png");
        EXPECT_EQ(copy->isContentReadOnly(), 1);
        EXPECT_EQ(copy->getKeepNative(), 1);
        EXPECT_EQ(bytesOf(copy->getOriginalFile()), bytesOf(info->getOriginalFile()));
        // The copy pointer is the same object under another type, so this one release covers both.
        loaded->release();
    }
    info->release();
}

}  // namespace test_data_format_info
