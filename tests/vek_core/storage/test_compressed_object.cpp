/*
 * Checks that an object carrying a compression descriptor is stored compressed and loaded back as
 * itself. A test attaches an lz4 or zip descriptor to a payload, saves it with vek_saveToData,
 * loads it with vek_loadFromData and compares the result with storedForm, which saves the same
 * payload with the descriptor taken off. Other tests cover the descriptors alone, copies of
 * compressed objects, and descriptors that make a load or a save fail. CoreSetup comes first in
 * each test, ahead of any object. Objects are reference counted, so a test releases its own
 * reference once an owner has taken the descriptor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_compressed_object.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/storage/vek_compressed_object.h"
#include "vek_core/storage/vek_lz4_compression_info.h"
#include "vek_core/storage/vek_zip_compression_info.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"

namespace test_compressed_object {

using namespace vek;
using namespace vek_test;

namespace {

// Copies into a vector so that EXPECT_EQ compares the contents and prints them on a mismatch. An
// empty array gives an empty vector.
std::vector<uint8_t> bytesOf(const Array<uint8_t>& p_array)
{
    return std::vector<uint8_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

// Whether the needle occurs as one unbroken run. An empty needle counts as found in any haystack
// that has bytes, so a caller has to make sure first that it holds something.
bool contains(const Array<uint8_t>& p_haystack, const Array<uint8_t>& p_needle)
{
    const uint8_t* begin = p_haystack.m_data;
    const uint8_t* end = begin + p_haystack.m_size;
    const uint8_t* needle = p_needle.m_data;
    return std::search(begin, end, needle, needle + p_needle.m_size) != end;
}

bool contains(const std::string& p_text, const char* p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// An object with a few thousand compressible bytes and a fixed GUID.
INativeFormatInfo* makePayload()
{
    // The caller releases the payload.
    INativeFormatInfo* payload = vek_createObject<INativeFormatInfo>();
    payload->setFormatName(String("bmp"));
    Array<uint8_t> bytes;
    // The values 0 to 6 repeat 571 times and 0, 1, 2 end the array, which gives any method long
    // repeats to shorten.
    for (int index = 0; index < 4000; ++index) {
        bytes.pushBack(static_cast<uint8_t>(index % 7));
    }
    payload->setOriginalFile(bytes);
    // The result is dropped on purpose. The GUID is part of the stored form, so it has to be
    // settled before the first save for later saves to match that one in size and bytes.
    payload->getGUID();
    return payload;
}

// The caller holds the reference and releases it after handing the descriptor to an object. The
// interface fixes the class, while the format name is free, so an lz4 descriptor can carry a name
// that is no method at all.
template <typename I>
I* makeDescriptor(const char* p_formatName)
{
    I* info = vek_createObject<I>();
    info->setFormatName(String(p_formatName));
    return info;
}

// The stored form of p_object in p_format, without its descriptor.
Array<uint8_t> storedForm(IObject* p_object, const char* p_format)
{
    // With 1 the getter hands out a reference of our own, which is released below. It keeps the
    // descriptor alive while the object lets go of it; calls with 0 in the tests are not paired
    // with a release.
    IObject* info = p_object->getAttachedObject(1);
    p_object->setAttachedObject(nullptr);
    Array<uint8_t> bytes;
    // An EXPECT, because ASSERT macros cannot be used in a function that returns a value; it also
    // lets the descriptor go back on after a failed save.
    EXPECT_TRUE(vek_saveToData(p_object, bytes, String(p_format), 0, String("/tmp/")));
    p_object->setAttachedObject(info);
    // Null when the object had no descriptor, as in the zip level test.
    if (info != nullptr) {
        info->release();
    }
    return bytes;
}

}  // namespace

// A descriptor has several levels: the format name, the decompressed size, and the field of its
// own method. A copy or a clear that forgot to pass on to the level above would lose or keep one
// of them, so one field of each is checked.
TEST(CompressedObjectTest, DescriptorsStartEmptyAndCopyEveryLevel)
{
    CoreSetup setup(true);
    ILz4CompressionInfo* lz4 = vek_createObject<ILz4CompressionInfo>();
    IZipCompressionInfo* zip = vek_createObject<IZipCompressionInfo>();
    ICompressionInfo* plain = vek_createObject<ICompressionInfo>();
    ASSERT_NE(lz4, nullptr);
    ASSERT_NE(zip, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(lz4->getFormatName().isEmpty());
    EXPECT_EQ(lz4->getDecompressSize(), 0u);
    EXPECT_EQ(lz4->getAcceleration(), 0u);
    EXPECT_EQ(zip->getLevel(), 0u);
    // Both sides are brought to ICompressionInfo, so the comparison is between pointers to the
    // same base.
    EXPECT_EQ(dynamic_cast<ICompressionInfo*>(lz4->queryInterface(VEK_COMPRESSION_INFO_CLASS_GUID)),
              static_cast<ICompressionInfo*>(lz4));

    // Copies carry every level's field.
    zip->setFormatName(String("zip"));
    zip->setDecompressSize(1234);
    zip->setLevel(9);
    IObject* cloned = zip->clone();
    IZipCompressionInfo* copy = dynamic_cast<IZipCompressionInfo*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getFormatName().getData(), "zip");
    EXPECT_EQ(copy->getDecompressSize(), 1234u);
    EXPECT_EQ(copy->getLevel(), 9u);
    // The copy held "zip", 1234 and 9, so these checks would fail if clear left out a level.
    copy->clear();
    EXPECT_EQ(copy->getLevel(), 0u);
    EXPECT_EQ(copy->getDecompressSize(), 0u);
    EXPECT_TRUE(copy->getFormatName().isEmpty());
    cloned->release();
    plain->release();
    zip->release();
    lz4->release();
}

TEST(CompressedObjectTest, DescriptorsWriteAndReadTheirSizes)
{
    CoreSetup setup(true);
    ILz4CompressionInfo* lz4 = makeDescriptor<ILz4CompressionInfo>("lz4");
    // Does not fit in 32 bits: cut to them it would be 705032704, and the text compared below
    // would differ.
    lz4->setDecompressSize(5000000000ull);
    lz4->setAcceleration(3);
    bool_t flag = 0;
    // Recorder 0 stands in for a text encoding, recorder 1 further down for one that declares its
    // fields in a header first.
    FieldRecorder text(0);
    ASSERT_TRUE(lz4->writeSerialized(&text, 0, flag));
    // Positions 0 and 1 are taken by fields written ahead of these two, so the order is checked
    // along with the values.
    EXPECT_EQ(text.m_fields.at(2), (NotedField{"uint64", "decompressSize", "5000000000", true}));
    EXPECT_EQ(text.m_fields.at(3), (NotedField{"uint32", "acceleration", "3", true}));
    EXPECT_EQ(text.m_fields.size(), 4u);
    FieldRecorder declarations(1);
    // The second argument 1 asks for declarations, so the kinds get the word "header" in front.
    ASSERT_TRUE(lz4->writeSerialized(&declarations, 1, flag));
    EXPECT_EQ(declarations.m_fields.at(2).m_kind, "header uint64");
    EXPECT_EQ(declarations.m_fields.at(3).m_kind, "header uint32");

    // Reading clears first: an absent field keeps its cleared value.
    FieldScript script;
    script.m_values["acceleration"] = "8";
    ASSERT_TRUE(lz4->readSerialized(&script));
    EXPECT_EQ(lz4->getAcceleration(), 8u);
    // Was 5000000000 before the read; the script has no such field, so only the clearing can have
    // made it 0.
    EXPECT_EQ(lz4->getDecompressSize(), 0u);
    EXPECT_TRUE(lz4->getFormatName().isEmpty());
    lz4->release();
}

TEST(CompressedObjectTest, CopiesHoldSeparateBytesAndACloneOfTheDescriptor)
{
    CoreSetup setup(true);
    ICompressedObject* compressed = vek_createObject<ICompressedObject>();
    ASSERT_NE(compressed, nullptr);
    Array<uint8_t> bytes;
    // Six characters, without the ending zero of the literal.
    bytes.pushBack(reinterpret_cast<const uint8_t*>("abcdef"), 6);
    compressed->setCompressedData(bytes);
    IZipCompressionInfo* zip = makeDescriptor<IZipCompressionInfo>("zip");
    zip->setLevel(4);
    compressed->setAttachedObject(zip);
    // The compressed object now holds the descriptor, so the pointer stays usable for the
    // comparison below until compressed is cleared.
    zip->release();

    IObject* cloned = compressed->clone();
    ICompressedObject* copy = dynamic_cast<ICompressedObject*>(cloned);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(bytesOf(copy->getCompressedData()), bytesOf(bytes));
    // Equal contents at another address: the bytes were copied, not shared.
    EXPECT_NE(copy->getCompressedData().m_data, compressed->getCompressedData().m_data);
    IZipCompressionInfo* copiedInfo = dynamic_cast<IZipCompressionInfo*>(copy->getAttachedObject(0));
    ASSERT_NE(copiedInfo, nullptr);
    // A shared descriptor would pass the value checks below, so the pointers are compared as well.
    EXPECT_NE(copiedInfo, zip);
    EXPECT_EQ(copiedInfo->getLevel(), 4u);
    EXPECT_STREQ(copiedInfo->getFormatName().getData(), "zip");

    copy->setCompressedData(Array<uint8_t>());
    EXPECT_EQ(copy->getCompressedData().getSize(), 0u);
    compressed->clear();
    EXPECT_EQ(compressed->getAttachedObject(0), nullptr);
    EXPECT_EQ(compressed->getCompressedData().getSize(), 0u);
    cloned->release();
    compressed->release();
}

// An object with a descriptor is stored as a compressed object and comes
// back as itself, carrying an equal descriptor.
TEST(CompressedObjectTest, CompressedObjectsSurviveSaveAndLoad)
{
    CoreSetup setup(true);
    // Four encodings with two methods give eight rounds, each with a new payload and descriptor.
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        for (const char* method : {"lz4", "zip"}) {
            SCOPED_TRACE(std::string(format) + " " + method);
            INativeFormatInfo* payload = makePayload();
            // Held as the common base so that the checks after the save serve both methods.
            ICompressionInfo* info = nullptr;
            if (std::string(method) == "lz4") {
                ILz4CompressionInfo* lz4 = makeDescriptor<ILz4CompressionInfo>(method);
                lz4->setAcceleration(7);
                info = lz4;
            } else {
                IZipCompressionInfo* zip = makeDescriptor<IZipCompressionInfo>(method);
                zip->setLevel(9);
                info = zip;
            }
            payload->setAttachedObject(info);
            info->release();
            // Taken before the real save. It is both the size the compressed form has to beat and
            // the decompressed size expected in the loaded descriptor.
            const size_t plainSize = storedForm(payload, format).getSize();

            Array<uint8_t> data;
            ASSERT_TRUE(vek_saveToData(payload, data, String(format), 0, String("/tmp/")));
            EXPECT_LT(data.getSize(), plainSize);
            if (std::string(format) == "xml") {
                // The descriptor is a child element, the bytes an array.
                const std::string stored(reinterpret_cast<const char*>(data.m_data), data.m_size);
                EXPECT_TRUE(contains(stored, "<fileObject className=\"CompressedObject\" classGUID=\"83582bd1-560c-"
                                             "4772-b68e-12b81a8d53cf\""))
                    << stored;
                EXPECT_TRUE(contains(stored, std::string(method) == "lz4"
                                                 ? "<compressionInfo className=\"Lz4CompressionInfo\""
                                                 : "<compressionInfo className=\"ZipCompressionInfo\""))
                    << stored;
                EXPECT_TRUE(contains(stored, "<compressedData>")) << stored;
            }
            // The written object keeps its own descriptor.
            EXPECT_EQ(payload->getAttachedObject(0), static_cast<IObject*>(info));
            // A count of 0 means one holder is left. Attaching raised it to 1, the release above
            // brought it back to 0, and storedForm balances its own changes; a higher number here
            // would be a reference the save kept.
            EXPECT_EQ(info->getReferenceCount(), 0u);

            IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
            ASSERT_NE(loaded, nullptr);
            // The load gives back the payload's own class, not the compressed object seen in the
            // stored text.
            INativeFormatInfo* copy = dynamic_cast<INativeFormatInfo*>(loaded);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getGUID(), payload->getGUID());
            EXPECT_EQ(bytesOf(copy->getOriginalFile()), bytesOf(payload->getOriginalFile()));
            ICompressionInfo* loadedInfo = dynamic_cast<ICompressionInfo*>(copy->getAttachedObject(0));
            ASSERT_NE(loadedInfo, nullptr);
            // Settles the class, so that one of the two casts below is sure to succeed and its
            // check cannot be skipped unnoticed.
            EXPECT_EQ(loadedInfo->getClassGUID(), info->getClassGUID());
            EXPECT_STREQ(loadedInfo->getFormatName().getData(), method);
            // The test sets no size on the descriptor, so this value was filled in on the way
            // through the save.
            EXPECT_EQ(loadedInfo->getDecompressSize(), plainSize);
            if (ILz4CompressionInfo* lz4 = dynamic_cast<ILz4CompressionInfo*>(loadedInfo)) {
                EXPECT_EQ(lz4->getAcceleration(), 7u);
            }
            if (IZipCompressionInfo* zip = dynamic_cast<IZipCompressionInfo*>(loadedInfo)) {
                EXPECT_EQ(zip->getLevel(), 9u);
            }
            loaded->release();
            payload->release();
        }
    }
}

// The level is kept but not handed to the compression: level 9 and level 0
// store the same compressed bytes, those of the library's default.
TEST(CompressedObjectTest, TheZipLevelDoesNotReachTheCompression)
{
    CoreSetup setup(true);
    INativeFormatInfo* payload = makePayload();
    // The payload has no descriptor yet, so these are the bytes that the save hands to the
    // compression.
    const Array<uint8_t> plain = storedForm(payload, "raw");
    Array<uint8_t> expected;
    // Has to be more than 0, since an empty result would be found in any data below and the test
    // would prove nothing.
    ASSERT_GT(vek_compressData(String("zip"), plain.m_data, plain.m_size, expected, 1), 0u);
    for (uint32_t level : {0u, 9u}) {
        IZipCompressionInfo* zip = makeDescriptor<IZipCompressionInfo>("zip");
        zip->setLevel(level);
        payload->setAttachedObject(zip);
        zip->release();
        Array<uint8_t> data;
        ASSERT_TRUE(vek_saveToData(payload, data, String("raw"), 0, String("/tmp/")));
        // Searched for instead of compared as a whole, because the stored data also holds the
        // descriptor, and with it the level that differs between the rounds.
        EXPECT_TRUE(contains(data, expected)) << "level " << level;
        // The payload held the last reference, so this also frees the descriptor before the next
        // round.
        payload->setAttachedObject(nullptr);
    }
    payload->release();
}

// Two directions of failure: hand-made compressed objects that save well but cannot be loaded,
// then a payload whose descriptor stops the save itself.
TEST(CompressedObjectTest, BadDescriptorsFailCleanly)
{
    CoreSetup setup(true);
    INativeFormatInfo* payload = makePayload();
    const Array<uint8_t> plain = storedForm(payload, "raw");
    Array<uint8_t> compressedBytes;
    ASSERT_GT(vek_compressData(String("lz4"), plain.m_data, plain.m_size, compressedBytes, 1), 0u);

    // Compressed objects made by hand, written as they are.
    struct Case {
        const char* m_name;
        // Goes into the descriptor, whose class stays the lz4 one even for "nope".
        const char* m_formatName;
        uint64_t m_decompressSize;
        // When false no descriptor is attached, and the name and size of the entry go unused.
        bool m_withInfo;
        // A part of the message expected in the log after the failed load.
        const char* m_logged;
    };
    // The real size is plain.m_size. One more or one less gets as far as the decompression and
    // fails there, while 2 to the power of 40, about a million million bytes, is turned down with
    // a message of its own. The fourth entry has the right size, so that the method name is its
    // one fault.
    const Case cases[] = {
        {"size one too large", "lz4", plain.m_size + 1, true, "cannot be deserialized from data in lz4: unable to"},
        {"size one too small", "lz4", plain.m_size - 1, true, "cannot be deserialized from data in lz4: unable to"},
        {"size beyond any ratio", "lz4", uint64_t(1) << 40, true, "cannot come from"},
        {"unknown method", "nope", plain.m_size, true, "cannot be deserialized from data in nope: unable to"},
        {"no descriptor", "", 0, false, "The object cannot be deserialized from data: bad data format"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        ICompressedObject* compressed = vek_createObject<ICompressedObject>();
        compressed->setCompressedData(compressedBytes);
        if (entry.m_withInfo) {
            ILz4CompressionInfo* info = makeDescriptor<ILz4CompressionInfo>(entry.m_formatName);
            info->setDecompressSize(entry.m_decompressSize);
            compressed->setAttachedObject(info);
            info->release();
        }
        Array<uint8_t> data;
        // Saving works even with a wrong descriptor: an object that is already a compressed one is
        // written as it stands, and the mistake shows when it is loaded.
        ASSERT_TRUE(vek_saveToData(compressed, data, String("raw"), 0, String("/tmp/")));
        EXPECT_EQ(vek_loadFromData(data, String("raw"), String("/tmp/")), nullptr);
        EXPECT_TRUE(contains(setup.logText(), entry.m_logged)) << setup.logText();
        compressed->release();
    }

    // A method nobody registered cannot compress: the save fails and the
    // object keeps its descriptor.
    ILz4CompressionInfo* unknown = makeDescriptor<ILz4CompressionInfo>("nope");
    payload->setAttachedObject(unknown);
    unknown->release();
    Array<uint8_t> data;
    EXPECT_FALSE(vek_saveToData(payload, data, String("raw"), 0, String("/tmp/")));
    // A failed save leaves no half-written bytes in the output.
    EXPECT_EQ(data.getSize(), 0u);
    EXPECT_EQ(payload->getAttachedObject(0), static_cast<IObject*>(unknown));
    payload->release();
}

}  // namespace test_compressed_object
