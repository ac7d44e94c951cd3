/*
 * Exercises storing objects as data and as files, reading them back, the callbacks for foreign
 * formats and compression by method name. The round trips build a sample with makeObject, save it,
 * and pass what was loaded to takeFormatName, which gives a name to compare and drops the loaded
 * reference. Failures show as a null or 0 result and, in many checks, as a message in the log that
 * CoreSetup collects. The import callbacks share s_importedObject and s_calls with the test that
 * registers them, which sets both before the first import. The last test runs without a CoreSetup,
 * because it needs the application data to be absent.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/os/vek_process.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/io/vek_test_fifo.h"
#include "vek_test_temporary_trees.h"

namespace test_object_files {

using namespace vek;
using namespace vek_test;

namespace {

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// A directory of its own for a test's files, removed afterwards. Its path
// ends with '/'.
class TempDirectory {
public:
    // Reads m_folder, which is already constructed because it is declared before m_path.
    TempDirectory() : m_path(m_folder.directory()) {}
    // A test may leave the directory closed to its owner.
    ~TempDirectory() { chmod(m_path.c_str(), 0700); }

    // Joins by plain concatenation, so the name must not start with '/'. An empty name gives the
    // directory itself, with its trailing '/'.
    std::string file(const std::string& p_relative) const { return m_path + p_relative; }
    String path(const std::string& p_relative = std::string()) const { return String(file(p_relative).c_str()); }

    // The names in the directory.
    std::vector<std::string> entries() const
    {
        // The names come in the order readdir gives them, which is unspecified. Comparing the
        // result with a fixed list is therefore reliable only for a single entry, as the callers
        // here do.
        std::vector<std::string> names;
        DIR* directory = opendir(m_path.c_str());
        // A directory that could not be opened ends the loop before its first pass, so the result
        // is then an empty list rather than a crash in readdir.
        while (dirent* entry = directory != nullptr ? readdir(directory) : nullptr) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.push_back(entry->d_name);
            }
        }
        if (directory != nullptr) {
            closedir(directory);
        }
        return names;
    }

private:
    // Must stay above m_path, whose initializer uses it. It is destroyed after the destructor's
    // body has run, so the owner's permissions are back by the time the folder is cleaned up.
    vek_test::TemporaryDirectory m_folder{"vek_files_test"};
    std::string m_path;
};

// A file that cannot be opened gives an empty vector, the same as an empty file. Callers that go
// on to look at the bytes have to allow for that.
std::vector<uint8_t> readFile(const std::string& p_path)
{
    std::ifstream stream(p_path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& p_path, const std::vector<uint8_t>& p_bytes)
{
    // Truncation matters where a test writes the same path again with fewer bytes: without it, the
    // tail of the earlier content would remain.
    std::ofstream stream(p_path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(p_bytes.data()), static_cast<std::streamsize>(p_bytes.size()));
}

std::vector<uint8_t> bytesOf(const Array<uint8_t>& p_array)
{
    return std::vector<uint8_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

Array<uint8_t> arrayOf(const std::vector<uint8_t>& p_bytes)
{
    Array<uint8_t> array;
    array.pushBack(p_bytes.data(), p_bytes.size());
    return array;
}

// Reads eight bytes as a little-endian number, whatever the byte order of the machine, by starting
// at the highest byte and shifting. The bytes 02 01 followed by six zeros give 0x0102, which is
// 258. The caller must provide eight readable bytes.
uint64_t readUInt64(const uint8_t* p_bytes)
{
    uint64_t value = 0;
    for (int index = 7; index >= 0; --index) {
        value = (value << 8) | p_bytes[index];
    }
    return value;
}

// Returns an object whose reference belongs to the caller, who has to release it. The byte count
// sets how large the stored form gets, which the truncation and size-limit tests rely on.
INativeFormatInfo* makeObject(const char* p_formatName, size_t p_byteCount = 16)
{
    INativeFormatInfo* object = vek_createObject<INativeFormatInfo>();
    object->setFormatName(String(p_formatName));
    Array<uint8_t> bytes;
    for (size_t index = 0; index < p_byteCount; ++index) {
        // The cast keeps the low eight bits, so the pattern wraps: index 9 gives 279, stored as
        // 23. As 31 is odd, the values repeat only after 256 bytes.
        bytes.pushBack(static_cast<uint8_t>(index * 31));
    }
    object->setOriginalFile(bytes);
    object->getGUID();
    return object;
}

// The format name of a loaded object, or "<null>"; releases it.
std::string takeFormatName(IObject* p_object)
{
    if (p_object == nullptr) {
        // Distinct texts for null and for an object of another class let one string comparison
        // tell a failed load from a wrong result.
        return "<null>";
    }
    INativeFormatInfo* info = dynamic_cast<INativeFormatInfo*>(p_object);
    // Copies the characters into a std::string before the release below, so the returned name does
    // not depend on the object still existing.
    std::string name = info != nullptr ? info->getFormatName().getData() : "<other>";
    p_object->release();
    return name;
}

// An object whose writing always fails.
class UnwritableObject : public Object {
public:
    // Fails at once, with nothing handed to the serializer and the flag left untouched, so a save
    // has to cope with the failure of the object itself.
    bool_t writeSerialized(ISerializer*, bool_t, bool_t&) override { return 0; }
};

// What importSecond returns. The test creates it, releases it and sets it back to null; the
// callback adds no reference of its own.
IObject* s_importedObject = nullptr;
// A trace of the import callbacks, one entry ending in ';' per call. It outlives a test, so it has
// to be cleared before use.
std::string s_calls;

// Registered first and expected to be passed over. Were it called, its entry in s_calls and its
// null result would both give it away.
IObject* importFirst(VariableTypeEnum, const String& p_path, const String& p_format, IDataFormatInfo*)
{
    s_calls += std::string("first ") + p_path.getData() + " " + p_format.getData() + ";";
    return nullptr;
}

IObject* importSecond(VariableTypeEnum p_type, const String& p_path, const String& p_format, IDataFormatInfo*)
{
    // Writes the type as a number, then the path and format as the callback received them, so the
    // test can check what was resolved before the call.
    s_calls += std::string("second ") + std::to_string(p_type) + " " + p_path.getData() + " " + p_format.getData() +
               ";";
    return s_importedObject;
}

// Appends the format's name as the exported bytes, which shows both that the callback ran and
// which format it was given.
bool_t exportToData(IObject*, Array<uint8_t>& p_data, const String& p_format, const IDataFormatInfo*)
{
    p_data.pushBack(reinterpret_cast<const uint8_t*>(p_format.getData()), p_format.getLength());
    return 1;
}

// The class under which the foreign-format callbacks are registered. No class in these tests has
// to carry it, since the callbacks are looked up by the GUID passed in.
constexpr GUID_t kImageGUID = vek_makeGUID("0f0e0d0c-0b0a-4908-8706-050403020100");

}  // namespace

TEST(ObjectFilesTest, SerializersAreFoundByExtension)
{
    CoreSetup setup(true);
    vek_associateSerializerToFileExtension(String("vsc3d"), String("vbf"));
    // Points at an extension that has no serializer, so the lookup fails one step later than for
    // an unknown extension, with a message that names both.
    vek_associateSerializerToFileExtension(String("yml"), String("yaml"));
    struct Case {
        const char* m_extension;
        const char* m_serializer;
        const char* m_deserializer;
    };
    for (const Case& entry : {Case{"raw", "RawSerializer", "RawDeserializer"},
                              Case{"vbf", "VbfSerializer", "VbfDeserializer"},
                              Case{"vsc3d", "VbfSerializer", "VbfDeserializer"}}) {
        ISerializer* serializer = vek_getSerializerFromFileExtension(String(entry.m_extension));
        IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String(entry.m_extension));
        ASSERT_NE(serializer, nullptr) << entry.m_extension;
        ASSERT_NE(deserializer, nullptr) << entry.m_extension;
        // A newly created object reports 0 references and still needs one release, which the end
        // of the loop body makes.
        EXPECT_EQ(serializer->getReferenceCount(), 0u);
        EXPECT_STREQ(serializer->getClassName().getData(), entry.m_serializer);
        EXPECT_STREQ(deserializer->getClassName().getData(), entry.m_deserializer);
        serializer->release();
        deserializer->release();
    }
    // Extensions are matched with regard to case: "vbf" was found above, "VBF" is not.
    EXPECT_EQ(vek_getSerializerFromFileExtension(String("VBF")), nullptr);
    EXPECT_EQ(vek_getDeserializerFromFileExtension(String("png")), nullptr);
    EXPECT_EQ(vek_getSerializerFromFileExtension(String("yml")), nullptr);
    EXPECT_EQ(vek_getDeserializerFromFileExtension(String("yml")), nullptr);
    const std::string log = setup.logText();
    EXPECT_TRUE(contains(log, "Serializer not found for file format: VBF"));
    EXPECT_TRUE(contains(log, "Deserializer not found for file format: png"));
    EXPECT_TRUE(contains(log, "Unable to find serializer (yaml) for format: yml"));
    EXPECT_TRUE(contains(log, "Unable to find deserializer (yaml) for format: yml"));
}

// The generic file code asks the encodings, not their class names, which
// format and container they use and whether an XML declaration comes first.
TEST(ObjectFilesTest, EveryEncodingAnswersItsFormatQuestions)
{
    CoreSetup setup(true);
    for (const SerializationEncoding& encoding : SERIALIZATION_ENCODINGS) {
        SCOPED_TRACE(encoding.m_name);
        // Only the encoding named "xml" is expected to answer 1; the comparison gives 0 for the
        // rest.
        const bool_t xml = std::strcmp(encoding.m_name, "xml") == 0 ? 1 : 0;
        // The IObject pointers hold the references. The casts below are further views of the same
        // two objects and add none, so each object is released once.
        IObject* writing = vek_createObjectFromName(String(encoding.m_serializer));
        IObject* reading = vek_createObjectFromName(String(encoding.m_deserializer));
        ISerializer* serializer = dynamic_cast<ISerializer*>(writing);
        IDeserializer* deserializer = dynamic_cast<IDeserializer*>(reading);
        ASSERT_NE(serializer, nullptr);
        ASSERT_NE(deserializer, nullptr);
        EXPECT_STREQ(serializer->getFormatName().getData(), encoding.m_name);
        EXPECT_STREQ(deserializer->getFormatName().getData(), encoding.m_name);
        EXPECT_EQ(serializer->hasXmlDeclaration(), xml);
        EXPECT_EQ(deserializer->hasXmlDeclaration(), xml);
        writing->release();
        reading->release();
    }
}

// The binary encodings wrap the payload: identifier, XXH64 with the
// encoding's seed, length.
TEST(ObjectFilesTest, BinaryDataCarriesTheContainerAndLoadsBack)
{
    CoreSetup setup(true);
    INativeFormatInfo* object = makeObject("png");
    struct Case {
        const char* m_format;
        const uint8_t* m_identifier;
        uint64_t m_seed;
    };
    for (const Case& entry : {Case{"raw", VEK_RAW_CONTAINER_IDENTIFIER, VEK_RAW_CONTAINER_SEED},
                              Case{"vbf", VEK_VBF_CONTAINER_IDENTIFIER, VEK_VBF_CONTAINER_SEED}}) {
        SCOPED_TRACE(entry.m_format);
        Array<uint8_t> data;
        ASSERT_TRUE(vek_saveToData(object, data, String(entry.m_format), 0, String("/tmp/")));
        // Has to stop the test here: with less than a header, the subtraction below would wrap
        // around to a huge size and the reads would leave the array.
        ASSERT_GT(data.getSize(), VEK_CONTAINER_HEADER_SIZE);
        const uint8_t* bytes = data.getData();
        EXPECT_EQ(std::memcmp(bytes, entry.m_identifier, 16), 0);
        const size_t payloadSize = data.getSize() - VEK_CONTAINER_HEADER_SIZE;
        // The header holds the identifier in bytes 0 to 15, the checksum in 16 to 23 and the
        // payload's length in 24 to 31. The payload starts at 32, and neither the length nor the
        // checksum covers the header.
        EXPECT_EQ(readUInt64(bytes + 24), payloadSize);
        EXPECT_EQ(readUInt64(bytes + 16), vek_xxHash64(bytes + 32, payloadSize, entry.m_seed));
        EXPECT_EQ(takeFormatName(vek_loadFromData(data, String(entry.m_format), String())), "png");

        // Appending a second stored form: the first one is read.
        INativeFormatInfo* other = makeObject("jpg");
        ASSERT_TRUE(vek_saveToData(other, data, String(entry.m_format), 0, String()));
        other->release();
        // Saving appends to the array instead of replacing its content. The total is exactly
        // double because both objects store equally long data: format names of three letters and
        // 16 bytes each.
        EXPECT_EQ(data.getSize(), 2 * (payloadSize + VEK_CONTAINER_HEADER_SIZE));
        EXPECT_EQ(takeFormatName(vek_loadFromData(data, String(entry.m_format), String())), "png");
    }
    // A failed save leaves the array as it was.
    Array<uint8_t> data;
    // One byte already present makes a change visible, whether a failed save clears the array or
    // leaves part of its output behind.
    data.pushBack(7);
    UnwritableObject* unwritable = new UnwritableObject();
    // Three ways to fail: the object refuses to be written, there is no object, and the format has
    // no serializer.
    EXPECT_FALSE(vek_saveToData(unwritable, data, String("raw"), 0, String()));
    EXPECT_FALSE(vek_saveToData(nullptr, data, String("raw"), 0, String()));
    EXPECT_FALSE(vek_saveToData(object, data, String("png"), 0, String()));
    EXPECT_EQ(bytesOf(data), std::vector<uint8_t>{7});
    unwritable->release();
    const std::string log = setup.logText();
    EXPECT_TRUE(contains(log, "The object cannot be serialized into data: bad object content"));
    EXPECT_TRUE(contains(log, "Unable to find serializer for format: png"));
    object->release();
}

TEST(ObjectFilesTest, DamagedDataFailsWithAReason)
{
    CoreSetup setup(true);
    INativeFormatInfo* object = makeObject("png");
    Array<uint8_t> raw;
    Array<uint8_t> vbf;
    ASSERT_TRUE(vek_saveToData(object, raw, String("raw"), 0, String()));
    ASSERT_TRUE(vek_saveToData(object, vbf, String("vbf"), 0, String()));
    object->release();
    const std::vector<uint8_t> good = bytesOf(raw);

    struct Case {
        const char* m_name;
        std::vector<uint8_t> m_bytes;
        const char* m_format;
        const char* m_logged;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "raw", "Unable to deserialize data. Not enough data"});
    // The cuts sit on the edges of the 32-byte header: 15 is one byte short of the identifier, 31
    // one byte short of the header, and 32 leaves a whole header with no payload.
    cases.push_back({"15 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 15), "raw",
                     "Unable to deserialize data. Not enough data"});
    cases.push_back({"31 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 31), "raw",
                     "Unable to deserialize data. Not enough data"});
    cases.push_back({"only the container", std::vector<uint8_t>(good.begin(), good.begin() + 32), "raw",
                     "Unable to deserialize data. Not enough data"});
    std::vector<uint8_t> zeroLength = good;
    // Clears the length field, bytes 24 to 31. A length of 0 counts as missing data even though
    // the payload is still there.
    std::memset(zeroLength.data() + 24, 0, 8);
    cases.push_back({"length 0", zeroLength, "raw", "Unable to deserialize data. Not enough data"});
    std::vector<uint8_t> flipped = good;
    // Byte 40 is the payload's byte 8, as 40 - 32 = 8. The length still fits, so it is the
    // checksum that has to notice.
    flipped[40] ^= 0x10;
    cases.push_back({"payload byte changed", flipped, "raw", "Unable to deserialize data. Corrupted data"});
    std::vector<uint8_t> checksum = good;
    // Byte 17 is the second byte of the stored checksum; here the payload is intact and the value
    // it is compared with is wrong.
    checksum[17] ^= 0x01;
    cases.push_back({"checksum changed", checksum, "raw", "Unable to deserialize data. Corrupted data"});
    // The header is whole but promises one byte more than is left. That is reported as corruption,
    // unlike a payload that is missing altogether.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    cases.push_back({"last byte missing", truncated, "raw", "Unable to deserialize data. Corrupted data"});
    std::vector<uint8_t> identifier = good;
    // The changed identifier belongs to neither container, so the message cannot name a format.
    // The next two cases carry the identifier of the other encoding, which is recognized and
    // named.
    identifier[3] ^= 0xff;
    cases.push_back(
        {"unknown identifier", identifier, "raw", "Unable to deserialize data. Corrupted header identifier"});
    cases.push_back(
        {"vbf read as raw", bytesOf(vbf), "raw", "Unable to deserialize raw format because file format is vbf"});
    cases.push_back({"raw read as vbf", good, "vbf", "Unable to deserialize vbf format because file format is raw"});
    cases.push_back({"no such format", good, "", "Unable to find deserializer for format: "});

    for (const Case& entry : cases) {
        EXPECT_EQ(vek_loadFromData(arrayOf(entry.m_bytes), String(entry.m_format), String()), nullptr)
            << entry.m_name;
        EXPECT_TRUE(contains(setup.logText(), entry.m_logged)) << entry.m_name;
    }
    // Bytes after the payload are ignored.
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0xAB);
    EXPECT_EQ(takeFormatName(vek_loadFromData(arrayOf(trailing), String("raw"), String())), "png");
}

TEST(ObjectFilesTest, FilesTakeTheirEncodingFromTheExtension)
{
    CoreSetup setup(true);
    vek_associateSerializerToFileExtension(String("vsc3d"), String("vbf"));
    TempDirectory directory;
    INativeFormatInfo* object = makeObject("scene");
    // The names are relative, so the save and the load both have to resolve them against the
    // directory passed as the last argument.
    for (const char* name : {"a.raw", "b.vbf", "level.vsc3d"}) {
        ASSERT_TRUE(vek_saveToFile(object, String(name), String(), 0, directory.path())) << name;
        EXPECT_EQ(takeFormatName(vek_loadFromFile(String(name), String(), directory.path())), "scene") << name;
    }
    const std::vector<uint8_t> vbfBytes = readFile(directory.file("b.vbf"));
    // Guards the memcmp below, which reads 16 bytes whatever the file's size.
    ASSERT_GE(vbfBytes.size(), 16u);
    EXPECT_EQ(std::memcmp(vbfBytes.data(), VEK_VBF_CONTAINER_IDENTIFIER, 16), 0);
    EXPECT_EQ(std::memcmp(readFile(directory.file("a.raw")).data(), VEK_RAW_CONTAINER_IDENTIFIER, 16), 0);

    // The header keeps the extension: asking for "vbf" does not match it.
    EXPECT_EQ(vek_loadFromFile(directory.path("level.vsc3d"), String("vbf"), String()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "The file format: vsc3d doesn't match the requested format: vbf"));
    // A copy without any '.' reads as vbf, without comparing formats.
    writeFile(directory.file("noextension"), readFile(directory.file("level.vsc3d")));
    EXPECT_EQ(takeFormatName(vek_loadFromFile(directory.path("noextension"), String(), String())), "scene");
    // Saving there needs a format.
    EXPECT_FALSE(vek_saveToFile(object, directory.path("noextension"), String(), 0, String()));
    EXPECT_TRUE(contains(setup.logText(), "Unable to find serializer for format: \n"));

    // Relative paths with backslashes go below the directory given.
    ASSERT_EQ(mkdir(directory.file("sub").c_str(), 0700), 0);
    ASSERT_TRUE(vek_saveToFile(object, String("sub\\c.raw"), String(), 0, directory.path()));
    EXPECT_FALSE(readFile(directory.file("sub/c.raw")).empty());
    // The path already names the file in full, so the directory argument, which does not exist,
    // plays no part.
    EXPECT_EQ(takeFormatName(vek_loadFromFile(directory.path("sub/c.raw"), String(), String("/nowhere/"))), "scene");

    EXPECT_EQ(vek_loadFromFile(String("missing.raw"), String(), directory.path()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "Unable to open file: " + directory.file("missing.raw") + " for reading"));
    // Here the path exists but is a directory. It is refused with the same message as a missing
    // file instead of being read as an empty one.
    EXPECT_EQ(vek_loadFromFile(String("sub"), String("raw"), directory.path()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "Unable to open file: " + directory.file("sub") + " for reading"));
    object->release();
}

// Every cut of a valid file fails cleanly; so do damaged bytes.
TEST(ObjectFilesTest, TruncatedAndDamagedFilesFailCleanly)
{
    CoreSetup setup(true);
    TempDirectory directory;
    INativeFormatInfo* object = makeObject("mesh", 200);
    for (const char* name : {"whole.raw", "whole.vbf"}) {
        ASSERT_TRUE(vek_saveToFile(object, directory.path(name), String(), 0, String()));
        const std::vector<uint8_t> whole = readFile(directory.file(name));
        // "whole." has six characters, so this leaves "raw" or "vbf". The cut file needs that
        // extension to be read with the same encoding.
        const std::string extension = std::string(name).substr(6);
        const std::string cut = directory.file("cut." + extension);
        // Tries every length through the header and a little beyond it, then samples: 38, 39, 40,
        // 57, 74 and so on. The whole length is left out, because that file is valid.
        for (size_t length = 0; length < whole.size(); length += (length < 40 ? 1 : 17)) {
            writeFile(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
            EXPECT_EQ(vek_loadFromFile(String(cut.c_str()), String(), String()), nullptr) << name << " " << length;
        }
        const std::string log = setup.logText();
        // Short cuts lack the header or the payload, longer ones contradict the stored length, so
        // the loop must have produced both messages.
        EXPECT_TRUE(contains(log, "Unable to deserialize file: " + cut + ". Not enough data"));
        EXPECT_TRUE(contains(log, "Unable to deserialize file: " + cut + ". Corrupted data"));

        std::vector<uint8_t> damaged = whole;
        damaged[0] ^= 1;
        writeFile(cut, damaged);
        EXPECT_EQ(vek_loadFromFile(String(cut.c_str()), String(), String()), nullptr);
        EXPECT_TRUE(contains(setup.logText(), "Unable to deserialize file: " + cut + ". Corrupted header identifier"));
        damaged = whole;
        damaged[damaged.size() / 2] ^= 0x40;
        writeFile(cut, damaged);
        EXPECT_EQ(vek_loadFromFile(String(cut.c_str()), String(), String()), nullptr);
    }
    // The other binary encoding's file.
    writeFile(directory.file("swapped.raw"), readFile(directory.file("whole.vbf")));
    EXPECT_EQ(vek_loadFromFile(directory.path("swapped.raw"), String(), String()), nullptr);
    EXPECT_TRUE(contains(setup.logText(), "Unable to deserialize raw format because file format is vbf"));
    object->release();
}

// A save that fails leaves the previous file as it was and no other file
// behind.
TEST(ObjectFilesTest, FailedSavesKeepThePreviousFile)
{
    CoreSetup setup(true);
    TempDirectory directory;
    INativeFormatInfo* original = makeObject("original");
    ASSERT_TRUE(vek_saveToFile(original, directory.path("kept.raw"), String(), 0, String()));
    // The reference for the checks below: after each failed save the file must still hold exactly
    // these bytes.
    const std::vector<uint8_t> before = readFile(directory.file("kept.raw"));
    original->release();

    // The object cannot be written.
    UnwritableObject* unwritable = new UnwritableObject();
    EXPECT_FALSE(vek_saveToFile(unwritable, directory.path("kept.raw"), String(), 0, String()));
    unwritable->release();
    EXPECT_TRUE(contains(setup.logText(), "The object cannot be serialized into data: bad object content"));
    EXPECT_EQ(readFile(directory.file("kept.raw")), before);
    // Comparing the whole listing also catches a leftover under an unexpected name, such as a
    // partly written temporary file.
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"kept.raw"});

    // A write fails part way: the file-size limit stops it.
    INativeFormatInfo* large = makeObject("large", 3 << 20);
    struct rlimit previousLimit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct rlimit limit = previousLimit;
    // Lowers the soft limit only. The hard limit stays, so an unprivileged process may raise the
    // soft one again afterwards.
    limit.rlim_cur = 1 << 20;
    // By default SIGXFSZ ends the process. Ignored, it lets the write that passes the limit return
    // an error, which is what the save must handle. It has to be in place before the limit is.
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit and the handler are restored, since both
    // apply to the whole process, including the test's own output.
    const bool_t saved = vek_saveToFile(large, directory.path("kept.raw"), String(), 0, String());
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    // The message gives the path the caller asked for.
    EXPECT_TRUE(contains(setup.logText(), "Unable to write file: " + directory.file("kept.raw")));
    EXPECT_EQ(readFile(directory.file("kept.raw")), before);
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"kept.raw"});
    // Without the limit the same save replaces the file.
    ASSERT_TRUE(vek_saveToFile(large, directory.path("kept.raw"), String(), 0, String()));
    EXPECT_EQ(takeFormatName(vek_loadFromFile(directory.path("kept.raw"), String(), String())), "large");
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"kept.raw"});

    // A directory that does not exist, or that takes no files.
    EXPECT_FALSE(vek_saveToFile(large, directory.path("none/a.raw"), String(), 0, String()));
    EXPECT_TRUE(contains(setup.logText(), "Unable to open file: " + directory.file("none/a.raw") + " for writing"));
    // A directory that exists but in which no file can be created.
    EXPECT_FALSE(vek_saveToFile(large, String("/proc/vek_test.raw"), String(), 0, String()));
    if (geteuid() != 0) {
        const std::vector<uint8_t> current = readFile(directory.file("kept.raw"));
        ASSERT_EQ(chmod(directory.file("").c_str(), 0500), 0);
        EXPECT_FALSE(vek_saveToFile(original, directory.path("kept.raw"), String(), 0, String()));
        ASSERT_EQ(chmod(directory.file("").c_str(), 0700), 0);
        EXPECT_EQ(readFile(directory.file("kept.raw")), current);
    }
    large->release();
}

// A named pipe in place of the file fails at once with a log line instead
// of waiting for a writer; a save does not replace it.
TEST(ObjectFilesTest, NamedPipesFailAtOnce)
{
    CoreSetup setup(true);
    TempDirectory directory;
    INativeFormatInfo* object = makeObject("piped");
    // One name for a binary and one for a text encoding, so both ways of reading a file have to
    // refuse the pipe.
    for (const char* name : {"pipe.raw", "pipe.xml"}) {
        const std::string pipe = directory.file(name);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        const auto loaded =
            callOnFifo(pipe, [&] { return vek_loadFromFile(String(pipe.c_str()), String(), String()); });
        // Checked apart from the value: a call stuck in opening the pipe would show here as not
        // having returned.
        EXPECT_TRUE(loaded.m_returned) << name;
        EXPECT_EQ(loaded.m_value, nullptr) << name;
        EXPECT_TRUE(contains(setup.logText(), "Unable to open file: " + pipe + " for reading")) << name;

        const auto saved =
            callOnFifo(pipe, [&] { return vek_saveToFile(object, String(pipe.c_str()), String(), 0, String()); });
        EXPECT_TRUE(saved.m_returned) << name;
        EXPECT_FALSE(saved.m_value) << name;
        EXPECT_TRUE(contains(setup.logText(), "Unable to open file: " + pipe + " for writing")) << name;
        struct stat status;
        // A save that renames a finished file over the path could succeed on a pipe, so the type
        // is checked too. lstat looks at the entry itself and does not follow a link.
        ASSERT_EQ(lstat(pipe.c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << name;
    }
    object->release();
}

TEST(ObjectFilesTest, ForeignFormatsGoToTheNewestCallback)
{
    CoreSetup setup(true);
    s_calls.clear();
    s_importedObject = new Object();
    // Both callbacks are registered for the same class and format, so the lookup has to choose
    // between them.
    vek_addImportFromFileCallback(kImageGUID, String("png"), &importFirst);
    vek_addImportFromFileCallback(kImageGUID, String("png"), &importSecond);
    vek_addExportToDataCallback(kImageGUID, String("qoi"), &exportToData);

    String cwd;
    // The callback is expected to receive the full path. The comparison below appends "pics/a.png"
    // directly, so the working directory has to come with its trailing '/'.
    ASSERT_TRUE(vek_getCurrentWorkingDirectory(cwd));
    // The format is left empty and has to come from the extension; the backslash has to arrive as
    // '/'.
    IObject* imported = vek_importFromFile(kImageGUID, VEK_VARIABLE_UINT8, String("pics\\a.png"), String(), nullptr);
    EXPECT_EQ(imported, s_importedObject);
    // VEK_VARIABLE_UINT8 prints as 3. Comparing the whole trace also proves that importFirst was
    // not tried.
    EXPECT_EQ(s_calls, std::string("second 3 ") + cwd.getData() + "pics/a.png png;");
    EXPECT_EQ(vek_importFromFile(kImageGUID, VEK_VARIABLE_UINT8, String("/a.jpg"), String(), nullptr), nullptr);
    // Callbacks for files and for data are kept apart: png has one for files only, so importing it
    // from data finds nothing.
    EXPECT_EQ(vek_importFromData(kImageGUID, VEK_VARIABLE_UINT8, Array<uint8_t>(), String("png"), nullptr), nullptr);

    Array<uint8_t> exported;
    EXPECT_TRUE(vek_exportToData(kImageGUID, s_importedObject, exported, String("qoi"), nullptr));
    EXPECT_EQ(bytesOf(exported), (std::vector<uint8_t>{'q', 'o', 'i'}));
    // The same format under another class GUID finds no callback, so both are part of the key. The
    // next call fails because qoi is registered for data, not for files.
    EXPECT_FALSE(vek_exportToData(VEK_OBJECT_CLASS_GUID, s_importedObject, exported, String("qoi"), nullptr));
    EXPECT_FALSE(vek_exportToFile(kImageGUID, s_importedObject, String("out.qoi"), String(), nullptr));
    // The import handed back this same pointer without a further reference, so one release covers
    // both variables.
    s_importedObject->release();
    s_importedObject = nullptr;

    // Compression by method name; an unknown name gives 0 without a message.
    const std::string text(3000, 'x');
    for (const char* method : {"lz4", "zip"}) {
        Array<uint8_t> compressed;
        const size_t size = vek_compressData(String(method), text.data(), text.size(), compressed, 1);
        ASSERT_GT(size, 0u) << method;
        EXPECT_EQ(compressed.getSize(), size);
        // The output buffer must have its full size beforehand, as decompression writes into it
        // and returns the number of bytes produced, here 3000.
        std::string back(text.size(), '\0');
        EXPECT_EQ(vek_decompressData(String(method), compressed.getData(), size, back.data(), back.size()),
                  text.size());
        EXPECT_EQ(back, text);
    }
    Array<uint8_t> output;
    EXPECT_EQ(vek_compressData(String("rar"), text.data(), text.size(), output, 1), 0u);
    EXPECT_EQ(vek_decompressData(String("rar"), text.data(), text.size(), output.getData(), 0), 0u);
    EXPECT_FALSE(contains(setup.logText(), "rar"));
}

TEST(ObjectFilesTest, WithoutApplicationDataEveryFunctionWarns)
{
    // Application data left over from another test would send the calls below down their normal
    // paths, so the test stops here if there is any.
    ASSERT_EQ(vek_getApplicationData(), nullptr);
    // There is no CoreSetup to collect a log, so the warnings are taken from standard output.
    testing::internal::CaptureStdout();
    Array<uint8_t> data;
    EXPECT_EQ(vek_getSerializerFromFileExtension(String("raw")), nullptr);
    EXPECT_EQ(vek_getDeserializerFromFileExtension(String("raw")), nullptr);
    // The null object is harmless here: the missing application data is reported before the object
    // matters.
    EXPECT_FALSE(vek_saveToData(nullptr, data, String("raw"), 0, String()));
    EXPECT_FALSE(vek_saveToFile(nullptr, String("/x/a.raw"), String("raw"), 0, String()));
    EXPECT_EQ(vek_loadFromData(data, String("raw"), String()), nullptr);
    EXPECT_EQ(vek_loadFromFile(String("/x/a.raw"), String(), String()), nullptr);
    EXPECT_EQ(vek_importFromData(kImageGUID, VEK_VARIABLE_NONE, data, String("png"), nullptr), nullptr);
    EXPECT_FALSE(vek_exportToData(kImageGUID, nullptr, data, String("png"), nullptr));
    EXPECT_EQ(vek_importFromFile(kImageGUID, VEK_VARIABLE_NONE, String("/x/a.png"), String(), nullptr), nullptr);
    EXPECT_FALSE(vek_exportToFile(kImageGUID, nullptr, String("/x/a.png"), String("png"), nullptr));
    EXPECT_EQ(vek_compressData(String("lz4"), "a", 1, data, 1), 0u);
    EXPECT_EQ(vek_decompressData(String("lz4"), "a", 1, nullptr, 0), 0u);
    const std::string output = testing::internal::GetCapturedStdout();
    // The two spaces in "format  from file" surround an empty format: the warning prints the
    // argument as given, before the extension is consulted.
    for (const char* line : {"cannot get serializer from file format: raw",
                             "cannot get deserializer from file format: raw",
                             "cannot save file format raw to data",
                             "cannot export file format raw to file /x/a.raw",
                             "cannot load file format raw from data",
                             "cannot import file format  from file /x/a.raw",
                             "cannot import file format png from data",
                             "cannot export file format png to data",
                             "cannot import file format  from file /x/a.png",
                             "cannot export file format png to file /x/a.png",
                             "cannot compress data with format lz4",
                             "cannot decompress data with format lz4"}) {
        EXPECT_TRUE(contains(output, std::string("Application data is NULL, ") + line)) << line;
    }
}

}  // namespace test_object_files
