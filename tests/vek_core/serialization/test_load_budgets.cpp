#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/bytes/vek_compression.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_load_budgets {

using namespace vek;
using namespace vek_test;

VEK_DEFINE_GUID_CONSTANT(TEST_COUNTED_NODE_CLASS_GUID, "5f0c7e21-9a34-4b6d-8e12-c47a0b9d3e58");

namespace load_budgets_test {

bool contains(const std::string& p_text, const std::string& p_part)
{
    return p_text.find(p_part) != std::string::npos;
}

// A TestNode that counts how often one is read on this thread: one read per
// file loaded in the chains below.
class CountedNode : public TestNode {
public:
    static uint32_t& reads()
    {
        static thread_local uint32_t s_reads = 0;
        return s_reads;
    }
    const String& getClassName() const override
    {
        static const String s_name("CountedNode");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_COUNTED_NODE_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_COUNTED_NODE_CLASS_GUID ? 1 : TestNode::findClassGUID(p_classGUID);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        ++reads();
        return TestNode::readSerialized(p_deserializer);
    }
};

// The largest output a zip decompression was given on this thread: the
// buffer allocated for it.
size_t& largestZipOutput()
{
    static thread_local size_t s_largest = 0;
    return s_largest;
}

size_t recordingZipDecompression(const void* p_data, size_t p_size, void* p_output, size_t p_outputSize)
{
    largestZipOutput() = std::max(largestZipOutput(), p_outputSize);
    return vek_decompressDataZip(p_data, p_size, p_output, p_outputSize);
}

// The node is stored zip-compressed.
void compressWithZip(IObject* p_object)
{
    IZipCompressionInfo* zip = vek_createObject<IZipCompressionInfo>();
    zip->setFormatName(String("zip"));
    p_object->setAttachedObject(zip);
    zip->release();
}

// p_levels nodes, each the compressed child of the next, around a node
// holding p_values; the caller holds the only reference to the outermost.
TestNode* makeCompressedLevels(const std::vector<uint16_t>& p_values, uint32_t p_levels)
{
    TestNode* node = new TestNode();
    node->m_shorts.pushBack(p_values.data(), p_values.size());
    compressWithZip(node);
    for (uint32_t level = 1; level < p_levels; ++level) {
        TestNode* outer = new TestNode();
        outer->setChild(node);
        node->release();
        compressWithZip(outer);
        node = outer;
    }
    return node;
}

// Runs of eight equal values of four random bits: zip compresses them
// about sixteen to one.
std::vector<uint16_t> noise(size_t p_count)
{
    std::vector<uint16_t> values(p_count);
    uint32_t state = 12345;
    for (size_t index = 0; index < p_count; ++index) {
        if (index % 8 == 0) {
            state = state * 1103515245u + 12345u;
        }
        values[index] = static_cast<uint16_t>((state >> 16) & 15);
    }
    return values;
}

class LoadBudgetTest : public testing::Test {
protected:
    LoadBudgetTest() : m_setup(true)
    {
        registerTestNodeClasses();
        vek_addObjectAllocator<CountedNode>();
        vek_addDecompressDataCallback(String("zip"), recordingZipDecompression);
        m_directory = m_folder.directory();
        CountedNode::reads() = 0;
        largestZipOutput() = 0;
    }

    String path(const std::string& p_file) const { return String((m_directory + p_file).c_str()); }
    String directory() const { return String(m_directory.c_str()); }

    // Saves a CountedNode to p_file whose children are references to the
    // files p_next (only the references are written).
    void saveReferences(const std::string& p_file, const std::vector<std::string>& p_next, int32_t p_value = 0)
    {
        Owned<CountedNode> node(new CountedNode());
        node->m_int32 = p_value;
        std::vector<ITestNode*> children;
        for (const std::string& next : p_next) {
            TestLeaf* standIn = new TestLeaf();
            standIn->setFilePath(String(next.c_str()));
            children.push_back(standIn);
        }
        node->setChildren(static_cast<uint32_t>(children.size()), children.data());
        for (ITestNode* child : children) {
            child->release();
        }
        ASSERT_EQ(vek_saveToFile(node.get(), path(p_file), String(), 0, directory()), 1);
    }

    // chain0.raw .. chain<p_files - 1>.raw, each naming the next p_fanOut
    // times; a load of chain0.raw loads sum(p_fanOut^i) files.
    void saveFanOutChain(uint32_t p_files, uint32_t p_fanOut)
    {
        for (uint32_t file = 0; file < p_files; ++file) {
            const std::string next = "chain" + std::to_string(file + 1) + ".raw";
            const std::vector<std::string> references(file + 1 < p_files ? p_fanOut : 0, next);
            saveReferences("chain" + std::to_string(file) + ".raw", references);
        }
    }

    // top.raw -> a.raw, b.raw; a.raw names shared.raw three times, b.raw twice.
    void saveSharedTree()
    {
        saveReferences("shared.raw", {}, 7);
        saveReferences("a.raw", {"shared.raw", "shared.raw", "shared.raw"});
        saveReferences("b.raw", {"shared.raw", "shared.raw"});
        saveReferences("top.raw", {"a.raw", "b.raw"});
    }

    IObject* load(const std::string& p_file) { return vek_loadFromFile(path(p_file), String(), directory()); }

    // Reads p_object's stored form straight from a raw stream, outside any load.
    IObject* readFromStream(IObject* p_object)
    {
        Owned<RawSerializer> serializer(new RawSerializer());
        EXPECT_EQ(serializer->begin(), 1);
        serializer->setBaseDirectory(directory());
        EXPECT_EQ(serializer->writeSingleObject(String("fileObject"), p_object), 1);
        const std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
        serializer->end();
        Owned<RawDeserializer> deserializer(new RawDeserializer());
        EXPECT_EQ(deserializer->begin(bytes.data(), bytes.size()), 1);
        deserializer->setBaseDirectory(directory());
        bool_t exists = 0;
        ITestNode* read = nullptr;
        if (!deserializer->readSingleObject(String("fileObject"), exists, &read, String()) && read != nullptr) {
            read->release();
            read = nullptr;
        }
        deserializer->end();
        return read;
    }

    CoreSetup m_setup;
    vek_test::TemporaryDirectory m_folder{"vek_load_budgets"};
    std::string m_directory;
};

// The children of a loaded node as nodes, with their values.
std::vector<int32_t> childValues(IObject* p_object)
{
    std::vector<int32_t> values;
    TestNode* node = dynamic_cast<TestNode*>(p_object);
    for (uint32_t index = 0; node != nullptr && index < node->m_childCount; ++index) {
        TestNode* child = dynamic_cast<TestNode*>(node->m_children[index]);
        values.push_back(child != nullptr ? child->m_int32 : -1);
    }
    return values;
}

}  // namespace load_budgets_test

using namespace load_budgets_test;

// A file that names the next one four times costs 4^depth loads: a chain of
// eight files (21,845 loads) spends the budget and fails without loading
// the rest; a tree that shares one file a few times loads.
TEST_F(LoadBudgetTest, SharedDeferredFilesSpendOneBudget)
{
    saveSharedTree();
    Owned<IObject> tree(load("top.raw"));
    ASSERT_NE(tree.get(), nullptr);
    EXPECT_EQ(CountedNode::reads(), 1u + 2u + 5u);
    TestNode* top = dynamic_cast<TestNode*>(tree.get());
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->m_childCount, 2u);
    EXPECT_EQ(childValues(top->m_children[0]), (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(childValues(top->m_children[1]), (std::vector<int32_t>{7, 7}));

    saveFanOutChain(8, 4);
    CountedNode::reads() = 0;
    EXPECT_EQ(load("chain0.raw"), nullptr);
    EXPECT_LE(CountedNode::reads(), VEK_MAX_FILE_LOADS_PER_LOAD);
    const std::string log = m_setup.logText();
    EXPECT_TRUE(contains(log, "one load may load at most 16384 files")) << log.substr(0, 2000);
    EXPECT_TRUE(contains(log, "chain0.raw: what it refers to exceeds the budget of one load")) << log.substr(0, 2000);
    // Once spent, the budget fails the remaining nested loads without a line
    // for each.
    EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 64);
}

// A refused load leaves nothing behind: the next top-level load has a whole
// budget of its own, on either side of the refusal.
TEST_F(LoadBudgetTest, AFailedLoadDoesNotSpendTheNextOne)
{
    saveFanOutChain(8, 4);
    saveSharedTree();
    Owned<TestNode> nest(makeCompressedLevels(std::vector<uint16_t>(16 << 20, 0), 2));
    ASSERT_EQ(vek_saveToFile(nest.get(), path("nest.raw"), String(), 0, directory()), 1);
    for (const char* refused : {"chain0.raw", "nest.raw"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(load(refused), nullptr);
        CountedNode::reads() = 0;
        Owned<IObject> tree(load("top.raw"));
        EXPECT_NE(tree.get(), nullptr);
        EXPECT_EQ(CountedNode::reads(), 8u);
    }
}

// Decompressed bytes are counted across the levels of one load against the
// ratio times the bytes that came from outside, plus a floor. Two zip
// levels around 32 MiB of zeros (a file of a few KB) are refused before the
// inner buffer is allocated, wherever the load starts; one level of the
// same content, or two levels around content that compresses normally,
// load.
TEST_F(LoadBudgetTest, NestedDecompressionIsBoundedByTheInput)
{
    const std::vector<uint16_t> zeros(16 << 20, 0);
    Owned<TestNode> nest(makeCompressedLevels(zeros, 2));
    ASSERT_EQ(vek_saveToFile(nest.get(), path("nest.raw"), String(), 0, directory()), 1);
    Array<unsigned char> nestData;
    ASSERT_EQ(vek_saveToData(nest.get(), nestData, String("raw"), 0, directory()), 1);
    EXPECT_LT(nestData.getSize(), size_t(8) << 10);
    saveReferences("refers.raw", {"nest.raw"});

    struct Start {
        const char* m_name;
        std::function<IObject*()> m_load;
    };
    const Start starts[] = {
        {"file", [&] { return load("nest.raw"); }},
        {"data", [&] { return vek_loadFromData(nestData, String("raw"), directory()); }},
        {"deferred file", [&] { return load("refers.raw"); }},
        {"stream", [&] { return readFromStream(nest.get()); }},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.m_name);
        largestZipOutput() = 0;
        Owned<IObject> loaded(start.m_load());
        EXPECT_EQ(loaded.get(), nullptr);
        EXPECT_GT(largestZipOutput(), 0u);
        EXPECT_LT(largestZipOutput(), size_t(1) << 20);
    }
    EXPECT_TRUE(contains(m_setup.logText(), "more than one load may decompress")) << m_setup.logText();

    struct Accepted {
        const char* m_name;
        std::vector<uint16_t> m_values;
        uint32_t m_levels;
    };
    const Accepted accepted[] = {
        {"one level of zeros", zeros, 1},
        {"two levels of noise", noise(size_t(9) << 20), 2},
    };
    for (const Accepted& entry : accepted) {
        SCOPED_TRACE(entry.m_name);
        // More than the floor alone allows.
        EXPECT_GT(entry.m_values.size() * sizeof(uint16_t), VEK_DECOMPRESSION_FLOOR_PER_LOAD);
        Owned<TestNode> levels(makeCompressedLevels(entry.m_values, entry.m_levels));
        ASSERT_EQ(vek_saveToFile(levels.get(), path("levels.raw"), String(), 0, directory()), 1);
        Owned<IObject> loaded(load("levels.raw"));
        TestNode* node = dynamic_cast<TestNode*>(loaded.get());
        for (uint32_t level = 1; level < entry.m_levels && node != nullptr; ++level) {
            node = dynamic_cast<TestNode*>(node->m_child);
        }
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->m_shorts.getSize(), entry.m_values.size());
        EXPECT_TRUE(std::equal(entry.m_values.begin(), entry.m_values.end(), node->m_shorts.getData()));
    }
}

}  // namespace test_load_budgets
