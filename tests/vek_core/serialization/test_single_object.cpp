#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_test_null_objects.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_compressed_object.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_core/vek_test_trees.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_single_object {

using namespace vek;
using vek_test::Owned;
using namespace vek_test;

VEK_DEFINE_GUID_CONSTANT(TEST_BOX_CLASS_GUID, "b2e47c19-58d0-4f6a-93c1-7e0a5d2f8b36");

// Named rather than anonymous: the fixtures stay warning-free in unity builds.
namespace single_object_test {

typedef std::vector<uint8_t> Bytes;

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// A template instance: registered by class GUID and the type name "double",
// but not under the class name it reports.
class TestBox : public TestLeaf {
public:
    const String& getClassName() const override
    {
        static const String s_name("TestBox{double}");
        return s_name;
    }
    const String& getTypeName() const override
    {
        static const String s_name("double");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_BOX_CLASS_GUID; }
};

class SingleObjectTest : public testing::Test {
protected:
    SingleObjectTest() : m_setup(true)
    {
        registerTestNodeClasses();
        m_directory = m_folder.directory();
    }

    // The bytes the writing steps give on a raw serializer; empty on failure.
    Bytes write(const std::function<bool_t(ISerializer*)>& p_steps, bool_t p_savingDeferredFiles = 1)
    {
        Owned<RawSerializer> serializer(new RawSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        serializer->setBaseDirectory(String(m_directory.c_str()));
        serializer->setSavingDeferredFiles(p_savingDeferredFiles);
        Bytes bytes;
        if (p_steps(serializer.get())) {
            bytes.assign(serializer->getData(), serializer->getData() + serializer->getDataSize());
        }
        serializer->end();
        return bytes;
    }

    bool_t read(const Bytes& p_bytes, const std::function<bool_t(IDeserializer*)>& p_steps)
    {
        Owned<RawDeserializer> deserializer(new RawDeserializer());
        EXPECT_EQ(deserializer->begin(p_bytes.data(), p_bytes.size()), 1);
        deserializer->setBaseDirectory(String(m_directory.c_str()));
        const bool_t result = p_steps(deserializer.get());
        deserializer->end();
        return result;
    }

    // Reads one "fileObject" of interface T.
    template <typename T>
    bool_t readOne(const Bytes& p_bytes, bool_t& p_exists, T*& p_object, const char* p_defaultClassName = "")
    {
        return read(p_bytes, [&](IDeserializer* d) {
            return d->readSingleObject<T>(String("fileObject"), p_exists, &p_object, String(p_defaultClassName));
        });
    }

    Bytes writeOne(IObject* p_object, bool_t p_savingDeferredFiles = 1)
    {
        return write([&](ISerializer* s) { return s->writeSingleObject(String("fileObject"), p_object); },
                     p_savingDeferredFiles);
    }

    bool fileExists(const std::string& p_path) const
    {
        struct stat status;
        return stat((m_directory + p_path).c_str(), &status) == 0;
    }

    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_single_object"};
    std::string m_directory;
};

// A chain of nodes, each the child of the one before; returns the first.
TestNode* makeChain(uint32_t p_length)
{
    TestNode* first = new TestNode();
    TestNode* current = first;
    for (uint32_t index = 1; index < p_length; ++index) {
        TestNode* next = new TestNode();
        next->m_int32 = static_cast<int32_t>(index);
        current->setChild(next);
        next->release();
        current = next;
    }
    return first;
}

}  // namespace single_object_test

using namespace single_object_test;

TEST_F(SingleObjectTest, TreeRoundTripsThroughAWholeStream)
{
    Owned<TestNode> tree(makeTestTree());
    FileFormatHeader header;
    header.m_format = "raw";
    const Bytes bytes = write([&](ISerializer* s) { return s->writeFileContent(header, tree.get()); });
    ASSERT_GT(bytes.size(), 10u);
    // "raw" as long text, version 100, empty info, then the object.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{0x04, 0x63, 0x6D, 0x46, 0x33, 0x64, 0, 0, 0, 0}));

    FileFormatHeader readHeader;
    bool_t headerFound = 0;
    bool_t exists = 0;
    IObject* object = nullptr;
    EXPECT_EQ(read(bytes,
                   [&](IDeserializer* d) {
                       return d->readHeaderFromFile(headerFound, readHeader) &&
                              d->readSingleObject<IObject>(String("fileObject"), exists, &object, String());
                   }),
              1);
    Owned<IObject> owned(object);
    EXPECT_EQ(headerFound, 1);
    EXPECT_EQ(readHeader.m_format, "raw");
    EXPECT_EQ(readHeader.m_version, 100u);
    EXPECT_EQ(exists, 1);
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(object));

    // The same through the data functions and their container.
    Array<unsigned char> stored;
    ASSERT_EQ(vek_saveToData(tree.get(), stored, String("raw"), 1, String(m_directory.c_str())), 1);
    Owned<IObject> loaded(vek_loadFromData(stored, String("raw"), String(m_directory.c_str())));
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(loaded.get()));

    // A stream without a header.
    headerFound = 1;
    EXPECT_EQ(read(Bytes{}, [&](IDeserializer* d) { return d->readHeaderFromFile(headerFound, readHeader); }), 0);
    EXPECT_EQ(writeOne(nullptr), Bytes{0x00});
    EXPECT_TRUE(write([&](ISerializer* s) { return s->writeFileContent(header, nullptr); }).empty());
}

// A small object: class name, class GUID, 00, then "guid" and "value".
TEST_F(SingleObjectTest, ObjectByteLayoutAndNullObjects)
{
    Owned<TestLeaf> leaf(new TestLeaf());
    leaf->m_value = 5;
    const Bytes bytes = writeOne(leaf.get());
    Bytes expected = {0x0C, 'V', 'G', 'V', 'z', 'd', 'E', 'x', 'l', 'Y', 'W', 'Y', '='};
    expected.insert(expected.end(), TEST_LEAF_CLASS_GUID.m_bytes, TEST_LEAF_CLASS_GUID.m_bytes + 16);
    expected.insert(expected.end(), {0x00, 0x00, 0x05, 0x00, 0x00, 0x00});
    EXPECT_EQ(bytes, expected);

    // A null object reads as absent and leaves the pointer alone.
    ITestNode* untouched = reinterpret_cast<ITestNode*>(0x10);
    bool_t exists = 1;
    EXPECT_EQ(readOne(Bytes{0x00}, exists, untouched), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(untouched, reinterpret_cast<ITestNode*>(0x10));

    // An array of objects whose pointer is null is an empty array.
    uint32_t count = 5;
    ITestNode** items = reinterpret_cast<ITestNode**>(0x10);
    EXPECT_EQ(write([](ISerializer* s) { return s->writeMultipleObjects<ITestNode>(String("items"), 3, nullptr); }),
              Bytes{0x00});
    EXPECT_EQ(read(Bytes{0x00},
                   [&](IDeserializer* d) {
                       return d->readMultipleObjects<ITestNode>(String("items"), exists, &count, &items, String());
                   }),
              1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(items, nullptr);
}

// Which class a stored identity creates.
TEST_F(SingleObjectTest, CreationFromStoredIdentity)
{
    vek_addObjectAllocator<TestBox>();
    const String noGUID;
    const String unknownGUID("00000000-0000-4000-8000-0000000000aa");
    const String boxGUID = vek_convertGUIDToString(TEST_BOX_CLASS_GUID);
    // The members of a TestLeaf (empty guid, value 9) after a header.
    auto stored = [&](const char* p_className, const String& p_classGUID) {
        return write([&](ISerializer* s) {
            return s->beginWriteSingleObject(String("fileObject"), String(p_className), p_classGUID) &&
                   s->writeSingleStringVariable(String("guid"), String(), 1) &&
                   s->writeSingleInt32Variable(String("value"), 9, 0, 1);
        });
    };
    struct Case {
        const char* m_what;
        Bytes m_bytes;
        const char* m_default;
        const char* m_created;  // null: absent
        bool_t m_read;
    } cases[] = {
        {"unknown GUID, known name", stored("TestLeaf", unknownGUID), "", "TestLeaf", 1},
        {"GUID and braced type name", stored("Renamed{double}", boxGUID), "", "TestBox{double}", 1},
        {"GUID with the default's type name", stored("Renamed{float}", boxGUID), "Other{double}", "TestBox{double}", 1},
        // Raw cannot pass over the members of a class it cannot make.
        {"nothing known, no default", stored("Nobody", noGUID), "", nullptr, 0},
        {"nothing known, a default", stored("Nobody", unknownGUID), "TestLeaf", "TestLeaf", 1},
        {"not of the interface, no default", stored("TestStranger", noGUID), "", nullptr, 1},
        {"not of the interface, a default", stored("TestStranger", noGUID), "TestLeaf", "TestLeaf", 1},
    };
    for (const Case& c : cases) {
        bool_t exists = 7;
        ITestNode* object = reinterpret_cast<ITestNode*>(0x10);
        EXPECT_EQ(readOne(c.m_bytes, exists, object, c.m_default), c.m_read) << c.m_what;
        Owned<ITestNode> owned(object);
        if (c.m_created == nullptr) {
            EXPECT_EQ(exists, c.m_read ? 0 : 7) << c.m_what;
            EXPECT_EQ(object, nullptr) << c.m_what;
            continue;
        }
        EXPECT_EQ(exists, 1) << c.m_what;
        ASSERT_NE(object, nullptr) << c.m_what;
        EXPECT_EQ(object->getClassName(), c.m_created) << c.m_what;
        EXPECT_EQ(dynamic_cast<TestLeaf*>(object)->m_value, 9) << c.m_what;
    }
    // A default class that creates nothing is a violated precondition.
    const Bytes nobody = stored("Nobody", noGUID);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            bool_t exists = 0;
            ITestNode* object = nullptr;
            readOne(nobody, exists, object, "AlsoNobody");
        },
        testing::ExitedWithCode(1), "assert\\(object != NULL\\)");
}

// An object whose own reading fails is left to the caller; an array whose
// stored count the data cannot hold fails at the first missing item.
TEST_F(SingleObjectTest, FailingReads)
{
    Owned<TestLeaf> leaf(new TestLeaf());
    Bytes bytes = writeOne(leaf.get());
    bytes.resize(bytes.size() - 2);
    bool_t exists = 7;
    ITestNode* object = nullptr;
    EXPECT_EQ(readOne(bytes, exists, object), 0);
    Owned<ITestNode> owned(object);
    EXPECT_EQ(exists, 7);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getClassName(), "TestLeaf");

    // A count of 4294967295 over one null item and a truncated one.
    const Bytes items = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x0C, 'V', 'G'};
    uint32_t count = 0;
    ITestNode** objects = nullptr;
    exists = 7;
    EXPECT_EQ(read(items,
                   [&](IDeserializer* d) {
                       return d->readMultipleObjects<ITestNode>(String("items"), exists, &count, &objects, String());
                   }),
              0);
    EXPECT_EQ(exists, 7);
    EXPECT_EQ(count, 1u);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects[0], nullptr);
    vek_freeMemory(objects);
}

// Nesting is bounded: writing or reading deeper than the limit fails with a
// warning instead of exhausting the stack; an object holding itself fails.
TEST_F(SingleObjectTest, NestingLimitAndSelfContainment)
{
    Owned<TestNode> fits(makeChain(VEK_MAXIMUM_OBJECT_NESTING));
    const Bytes bytes = writeOne(fits.get());
    ASSERT_FALSE(bytes.empty());
    bool_t exists = 0;
    ITestNode* object = nullptr;
    EXPECT_EQ(readOne(bytes, exists, object), 1);
    Owned<ITestNode> owned(object);
    TestNode* deepest = dynamic_cast<TestNode*>(object);
    uint32_t depth = 1;
    while (deepest != nullptr && deepest->m_child != nullptr) {
        deepest = dynamic_cast<TestNode*>(deepest->m_child);
        ++depth;
    }
    EXPECT_EQ(depth, VEK_MAXIMUM_OBJECT_NESTING);
    EXPECT_EQ(ObjectNesting::getDepth(), 0u);

    Owned<TestNode> tooDeep(makeChain(VEK_MAXIMUM_OBJECT_NESTING + 1));
    EXPECT_TRUE(writeOne(tooDeep.get()).empty());
    EXPECT_TRUE(contains(m_setup.logText(), "Objects nest deeper than 256 levels, unable to go on"));
    EXPECT_EQ(ObjectNesting::getDepth(), 0u);

    // Reading the chain that fits, with one level already open.
    {
        ObjectNesting outer;
        ASSERT_EQ(outer.enter(nullptr), 1);
        ITestNode* partial = nullptr;
        EXPECT_EQ(readOne(bytes, exists, partial), 0);
        Owned<ITestNode> partialOwned(partial);
    }
    EXPECT_EQ(ObjectNesting::getDepth(), 0u);

    TestNode* node = new TestNode();
    Owned<TestNode> selfHolding(node);
    node->setChild(node);
    ITestNode* children[] = {node};
    node->setChildren(1, children);
    EXPECT_TRUE(writeOne(node).empty());
    EXPECT_TRUE(contains(m_setup.logText(), "Object of class TestNode contains itself, unable to go on"));
    node->setChild(nullptr);
    node->setChildren(0, nullptr);
}

// Object-level calls go to the top-level interface; the members to the
// serializer itself.
TEST_F(SingleObjectTest, TopLevelInterfaceDrivesTheObjectCalls)
{
    class Outer : public NullSerializer {
    public:
        bool_t beginWriteSingleObject(const String& p_name, const String& p_className, const String&) override
        {
            m_calls.push_back(std::string("begin ") + p_name.getData() + " " + p_className.getData());
            return 1;
        }
        void endWriteSingleObject() override { m_calls.push_back("end"); }
        std::vector<std::string> m_calls;
    } outer;
    Owned<TestLeaf> leaf(new TestLeaf());
    leaf->m_value = 6;
    const Bytes bytes = write([&](ISerializer* s) {
        s->setTopLevelInterface(&outer);
        const bool_t written = s->writeSingleObject(String("leaf"), leaf.get());
        s->setTopLevelInterface(nullptr);
        return written;
    });
    EXPECT_EQ(outer.m_calls, (std::vector<std::string>{"begin leaf TestLeaf", "end"}));
    EXPECT_EQ(bytes, (Bytes{0x00, 0x06, 0x00, 0x00, 0x00}));

    class OuterReader : public NullDeserializer {
    public:
        bool_t beginReadSingleObject(const String&, bool_t& p_exists) override
        {
            p_exists = 1;
            return 1;
        }
        void endReadSingleObject() override { ++m_ends; }
        int m_ends = 0;
    } outerReader;
    outerReader.m_text = "TestLeaf";
    bool_t exists = 0;
    ITestNode* object = nullptr;
    EXPECT_EQ(read(bytes,
                   [&](IDeserializer* d) {
                       d->setTopLevelInterface(&outerReader);
                       const bool_t result = d->readSingleObject(String("leaf"), exists, &object, String());
                       d->setTopLevelInterface(nullptr);
                       return result;
                   }),
              1);
    Owned<ITestNode> owned(object);
    EXPECT_EQ(outerReader.m_ends, 1);
    ASSERT_NE(dynamic_cast<TestLeaf*>(object), nullptr);
    EXPECT_EQ(dynamic_cast<TestLeaf*>(object)->m_value, 6);
}

// An object with a file path of its own is stored as a reference to that
// file and saved into it; reading the reference loads the file.
TEST_F(SingleObjectTest, DeferredFiles)
{
    ASSERT_EQ(mkdir((m_directory + "sub").c_str(), 0700), 0);
    Owned<TestNode> root(new TestNode());
    Owned<TestLeaf> leaf(new TestLeaf());
    leaf->m_value = 31;
    leaf->setFilePath(String("sub/leaf.raw"));
    root->setChild(leaf.get());

    // Saving switched off, then a read-only object: only the reference.
    EXPECT_FALSE(writeOne(root.get(), 0).empty());
    leaf->setReadOnly(1);
    EXPECT_FALSE(writeOne(root.get(), 1).empty());
    EXPECT_FALSE(fileExists("sub/leaf.raw"));
    leaf->setReadOnly(0);

    const Bytes bytes = writeOne(root.get());
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(fileExists("sub/leaf.raw"));
    ASSERT_NE(leaf->getFilePath(), nullptr);
    EXPECT_EQ(*leaf->getFilePath(), "sub/leaf.raw");

    bool_t exists = 0;
    ITestNode* object = nullptr;
    EXPECT_EQ(readOne(bytes, exists, object), 1);
    Owned<ITestNode> owned(object);
    TestNode* node = dynamic_cast<TestNode*>(object);
    ASSERT_NE(node, nullptr);
    TestLeaf* loaded = dynamic_cast<TestLeaf*>(node->m_child);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_value, 31);
    ASSERT_NE(loaded->getFilePath(), nullptr);
    EXPECT_EQ(*loaded->getFilePath(), "sub/leaf.raw");
    EXPECT_EQ(loaded->isReadOnly(), 0);

    // The referred file is gone: the member fails, null and absent.
    ASSERT_EQ(unlink((m_directory + "sub/leaf.raw").c_str()), 0);
    exists = 7;
    ITestNode* missing = reinterpret_cast<ITestNode*>(0x10);
    const Bytes reference = writeOne(leaf.get(), 0);
    EXPECT_EQ(readOne(reference, exists, missing), 0);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(missing, nullptr);
}

// An object with a compression descriptor is stored as a CompressedObject
// and comes back as itself with an equal descriptor.
TEST_F(SingleObjectTest, CompressedObjects)
{
    Owned<TestNode> tree(makeTestTree());
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(info.get(), nullptr);
    info->setFormatName(String("lz4"));
    tree->setAttachedObject(info.get());
    const Bytes bytes = writeOne(tree.get());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(tree->getAttachedObject(0), static_cast<IObject*>(info.get()));
    Array<unsigned char> nested;
    tree->setAttachedObject(nullptr);
    ASSERT_EQ(vek_saveToData(tree.get(), nested, String("raw"), 1, String(m_directory.c_str())), 1);
    EXPECT_EQ(info->getDecompressSize(), nested.getSize());

    bool_t exists = 0;
    IObject* object = nullptr;
    EXPECT_EQ(readOne(bytes, exists, object), 1);
    Owned<IObject> owned(object);
    expectSameTree(tree.get(), dynamic_cast<TestNode*>(object));
    ICompressionInfo* readInfo = dynamic_cast<ICompressionInfo*>(object->getAttachedObject(0));
    ASSERT_NE(readInfo, nullptr);
    EXPECT_EQ(readInfo->getFormatName(), "lz4");
    EXPECT_EQ(readInfo->getDecompressSize(), nested.getSize());

    // A compressed object whose stored size is wrong, or more than its bytes
    // can hold, fails.
    for (uint64_t size : {nested.getSize() + 1, uint64_t(1) << 40}) {
        Owned<ICompressedObject> compressed(vek_createObject<ICompressedObject>());
        Owned<ILz4CompressionInfo> wrongInfo(vek_createObject<ILz4CompressionInfo>());
        wrongInfo->setFormatName(String("lz4"));
        Array<unsigned char>& data = compressed->getMutableCompressedData();
        ASSERT_NE(vek_compressData(String("lz4"), nested.getData(), nested.getSize(), data, 1), 0u);
        wrongInfo->setDecompressSize(size);
        compressed->setAttachedObject(wrongInfo.get());
        const Bytes wrong = writeOne(compressed.get());
        ASSERT_FALSE(wrong.empty());
        exists = 7;
        IObject* failed = reinterpret_cast<IObject*>(0x10);
        EXPECT_EQ(readOne(wrong, exists, failed), 0);
        EXPECT_EQ(exists, 0);
        EXPECT_EQ(failed, nullptr);
    }
    EXPECT_TRUE(contains(m_setup.logText(), "The object cannot be deserialized from data in lz4: unable to decompress data"));
    EXPECT_TRUE(contains(m_setup.logText(), "The object cannot be deserialized from data in lz4: 1099511627776 bytes "
                                            "cannot come from"));
}

namespace single_object_test {

// A name as the binary encodings store it: its Base64 length (below 128
// here), then the Base64 characters.
Bytes storedName(const char* p_base64)
{
    const size_t length = std::strlen(p_base64);
    Bytes bytes(length + 1);
    bytes[0] = static_cast<uint8_t>(length);
    std::memcpy(bytes.data() + 1, p_base64, length);
    return bytes;
}

Bytes joined(std::initializer_list<Bytes> p_parts)
{
    Bytes bytes;
    for (const Bytes& part : p_parts) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// A binary container (identifier, checksum, length) around a payload.
Array<unsigned char> contained(const uint8_t* p_identifier, uint64_t p_seed, const uint8_t* p_payload, size_t p_size)
{
    static const uint8_t s_nothing = 0;
    uint8_t header[VEK_CONTAINER_HEADER_SIZE];
    std::memcpy(header, p_identifier, 16);
    const uint64_t checksum = vek_xxHash64(p_size > 0 ? p_payload : &s_nothing, p_size, p_seed);
    for (int index = 0; index < 8; ++index) {
        header[16 + index] = static_cast<uint8_t>(checksum >> (8 * index));
        header[24 + index] = static_cast<uint8_t>(static_cast<uint64_t>(p_size) >> (8 * index));
    }
    Array<unsigned char> data;
    data.pushBack(header, VEK_CONTAINER_HEADER_SIZE);
    data.pushBack(p_payload, p_size);
    return data;
}

}  // namespace single_object_test

// The stream of a tiny object and of a null object as the member
// "fileObject", byte for byte, in both binary encodings.
TEST_F(SingleObjectTest, TinyObjectsByteForByteInBothEncodings)
{
    Owned<TestLeaf> leaf(new TestLeaf());
    leaf->m_value = 5;
    const Bytes guid(TEST_LEAF_CLASS_GUID.m_bytes, TEST_LEAF_CLASS_GUID.m_bytes + 16);
    // Class name, GUID, 00, then "guid" (empty) and "value".
    const Bytes rawLeaf = joined({storedName("VGVzdExlYWY="), guid, {0x00}, {0x00}, {0x05, 0x00, 0x00, 0x00}});
    EXPECT_EQ(writeOne(leaf.get()), rawLeaf);
    EXPECT_EQ(writeOne(nullptr), Bytes{0x00});

    auto vbf = [&](IObject* p_object) {
        Owned<VbfSerializer> serializer(new VbfSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        bool_t has = 0;
        Bytes bytes;
        if (serializer->beginWriteHeader() &&
            serializer->writeHeaderSingleObject(String("fileObject"), p_object, has)) {
            serializer->endWriteHeader();
            if (serializer->writeSingleObject(String("fileObject"), p_object)) {
                bytes.assign(serializer->getData(), serializer->getData() + serializer->getDataSize());
            }
        }
        serializer->end();
        return bytes;
    };
    // main_header: "fileObject", an object (FF 01); TestLeaf: "guid", a
    // string (0F), and "value", an Int32 stored as base-128 (10).
    const Bytes mainHeader = joined({{0x01}, storedName("bWFpbl9oZWFkZXI="), {0x01}, storedName("ZmlsZU9iamVjdA=="),
                                     {0xFF, 0x01, 0x00, 0x00, 0x00}});
    const Bytes leafStructure = joined({{0x02}, storedName("VGVzdExlYWY="), {0x02}, storedName("Z3VpZA=="),
                                        {0x0F, 0x00, 0x00, 0x00}, storedName("dmFsdWU="), {0x10, 0x00, 0x01, 0x00}});
    // The object block: class name, GUID, 00, the empty string block 00 01,
    // 5 as signed base-128 (0A); 33 content bytes.
    const Bytes vbfLeaf = joined({{0x02}, mainHeader, leafStructure, storedName("VGVzdExlYWY="), guid, {0x00},
                                  {0x00, 0x01}, {0x0A}, {0x21}});
    EXPECT_EQ(vbf(leaf.get()), vbfLeaf);
    EXPECT_EQ(vbf(nullptr), joined({{0x01}, mainHeader, {0x00, 0x01}}));
}

// A small tree with a member kept in a file of its own and a member stored
// compressed, saved and loaded in both binary encodings, in memory and in
// files; compared field by field.
TEST_F(SingleObjectTest, TreeRoundTripsInEveryEncodingAndPlace)
{
    ASSERT_EQ(mkdir((m_directory + "sub").c_str(), 0700), 0);
    const String directory(m_directory.c_str());
    Owned<TestNode> tree(makeTestTree());
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(info.get(), nullptr);
    info->setFormatName(String("lz4"));
    ITestNode* compressed = tree->m_children[2];
    compressed->setAttachedObject(info.get());

    for (const char* format : {"raw", "vbf"}) {
        const std::string deferredPath = std::string("sub/child.") + format;
        tree->m_child->setFilePath(String(deferredPath.c_str()));
        for (bool inFile : {false, true}) {
            SCOPED_TRACE(std::string(format) + (inFile ? " file" : " memory"));
            ::unlink((m_directory + deferredPath).c_str());
            IObject* loaded = nullptr;
            if (inFile) {
                const String path((std::string("tree.") + format).c_str());
                ASSERT_EQ(vek_saveToFile(tree.get(), path, String(), 1, directory), 1);
                loaded = vek_loadFromFile(path, String(), directory);
            } else {
                Array<unsigned char> data;
                ASSERT_EQ(vek_saveToData(tree.get(), data, String(format), 1, directory), 1);
                loaded = vek_loadFromData(data, String(format), directory);
            }
            Owned<IObject> owned(loaded);
            EXPECT_TRUE(fileExists(deferredPath));
            TestNode* node = dynamic_cast<TestNode*>(loaded);
            expectSameTree(tree.get(), node);
            if (node == nullptr) {
                continue;
            }
            // The members come back with their file path and descriptor.
            ASSERT_NE(node->m_child->getFilePath(), nullptr);
            EXPECT_EQ(*node->m_child->getFilePath(), deferredPath.c_str());
            ICompressionInfo* readInfo = dynamic_cast<ICompressionInfo*>(node->m_children[2]->getAttachedObject(0));
            ASSERT_NE(readInfo, nullptr);
            EXPECT_EQ(readInfo->getFormatName(), "lz4");
            EXPECT_GT(readInfo->getDecompressSize(), 0u);
            // The saved tree keeps them too.
            ASSERT_NE(tree->m_child->getFilePath(), nullptr);
            EXPECT_EQ(compressed->getAttachedObject(0), static_cast<IObject*>(info.get()));
        }
    }
}

// The payload of a valid stored tree, cut at every length and put in a
// container whose checksum fits: the reading itself meets the end of the
// data at every field boundary and fails cleanly.
TEST_F(SingleObjectTest, EveryCutOfAStreamFailsCleanly)
{
    Owned<TestNode> tree(makeTestTree());
    struct Case {
        const char* m_format;
        const uint8_t* m_identifier;
        uint64_t m_seed;
    };
    for (const Case& entry : {Case{"raw", VEK_RAW_CONTAINER_IDENTIFIER, VEK_RAW_CONTAINER_SEED},
                              Case{"vbf", VEK_VBF_CONTAINER_IDENTIFIER, VEK_VBF_CONTAINER_SEED}}) {
        SCOPED_TRACE(entry.m_format);
        Array<unsigned char> stored;
        ASSERT_EQ(vek_saveToData(tree.get(), stored, String(entry.m_format), 0, String(m_directory.c_str())), 1);
        const Bytes payload(stored.getData() + VEK_CONTAINER_HEADER_SIZE, stored.getData() + stored.getSize());
        size_t loadedCuts = 0;
        for (size_t length = 1; length < payload.size(); ++length) {
            const Array<unsigned char> data = contained(entry.m_identifier, entry.m_seed, payload.data(), length);
            IObject* object = vek_loadFromData(data, String(entry.m_format), String(m_directory.c_str()));
            if (object != nullptr) {
                ++loadedCuts;
                object->release();
            }
        }
        EXPECT_EQ(loadedCuts, 0u);
        EXPECT_EQ(ObjectNesting::getDepth(), 0u);
        // The whole payload in the same container loads.
        Owned<IObject> whole(vek_loadFromData(contained(entry.m_identifier, entry.m_seed, payload.data(),
                                                        payload.size()),
                                              String(entry.m_format), String(m_directory.c_str())));
        expectSameTree(tree.get(), dynamic_cast<TestNode*>(whole.get()));
    }
}

}  // namespace test_single_object
