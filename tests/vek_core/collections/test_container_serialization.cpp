/*
 * Saves arrays, lists and their tree node forms in four encodings, loads them again and compares
 * the result with what was saved. The fixture supplies builders for mixed containers and trees, a
 * recursive comparison and a check of parent links and lookups. Other tests read the saved XML and
 * JSON with independent parsers, or feed hand-written and damaged data to the readers. Ownership
 * runs through all of it: fill passes the creation references to the containers, reference counts
 * are compared after loading, and the tally of live counted objects must be back at its starting
 * value when a test ends.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/collections/vek_array_of_objects.h"
#include "vek_core/collections/vek_list_of_objects.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/collections/vek_test_counted_object.h"
#include "vek_core/vek_test_nodes.h"
#include "vek_core/vek_test_trees.h"
#include "vek_test_owned.h"
#include "vek_test_temporary_trees.h"

namespace test_container_serialization {

using namespace vek;
using namespace vek_test;

// Each entry serves both as the format name given to the save and load calls and as the extension
// of the files written, as in "container.xml" or "sub/deferred.xml".
const char* const kFormats[] = {"raw", "vbf", "xml", "json"};

// The file header that loading expects before the object, per text format.
const char* const kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<fileHeader format=\"xml\" version=\"100\"><info> \"\" </info></fileHeader>\n";

class ContainerSerializationTest : public testing::Test {
protected:
    ContainerSerializationTest() : m_setup(true), m_before(TestCounted::tally())
    {
        // Loading creates entries from their stored class name and GUID, so the test classes have
        // to be registered before anything is read. An item of a class that is not known comes
        // back as null, which would look like a lost entry.
        registerTestNodeClasses();
        registerTestCountedClass();
        m_directory = m_folder.directory();
        // The deferred entries name files below "sub", and this directory is made once here for
        // all of them.
        EXPECT_EQ(mkdir((m_directory + "sub").c_str(), 0700), 0);
    }
    ~ContainerSerializationTest() override
    {
        // This runs after the locals of the test are gone and while the core setup still exists. A
        // counted object left alive by a test, by a failed load or by a missing release shows up
        // here.
        EXPECT_EQ(TestCounted::tally().m_live, m_before.m_live);
    }

    static TestCounted* makeCounted(int32_t p_value, const char* p_label)
    {
        TestCounted* counted = new TestCounted(p_value, p_label);
        // Called for its effect, not its result. An object that was never asked for its GUID is
        // written with an empty one, and expectSame could then not match the loaded object with
        // the saved one.
        counted->getGUID();
        return counted;
    }

    // Takes over the creation reference of every object given.
    static void fill(IObject* p_container, const std::vector<IObject*>& p_values)
    {
        for (IObject* value : p_values) {
            // The tree node kinds take only children of their own interface, so the value is cast
            // as well. A value of another kind would turn into null in the cast and be stored as a
            // null child, so callers must pass nodes that match the container.
            if (ITreeNodeArrayOfObjects* node = dynamic_cast<ITreeNodeArrayOfObjects*>(p_container)) {
                node->pushBack(dynamic_cast<ITreeNodeArrayOfObjects*>(value));
            } else if (ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(p_container)) {
                node->pushBack(dynamic_cast<ITreeNodeListOfObjects*>(value));
            } else if (IArrayOfObjects* array = dynamic_cast<IArrayOfObjects*>(p_container)) {
                array->pushBack(value);
            } else {
                // The last branch does not test its cast: a container that is none of the four
                // kinds must not be passed in.
                dynamic_cast<IListOfObjects*>(p_container)->pushBack(value);
            }
            // The container has taken its own reference by now, so giving up the creator's leaves
            // the container as the holder. The caller's pointer stays usable only while the
            // container keeps the entry.
            if (value != nullptr) {
                value->release();
            }
        }
    }

    // Every kind of entry: counted objects, a null, a test tree, nested
    // containers (an empty one among them), an entry kept in a file of its
    // own and one stored compressed.
    IObject* makeMixed(bool p_list, const char* p_format)
    {
        // Both branches are cast to IObject* because the two interface pointers have no common
        // type that the conditional operator could pick by itself.
        IObject* container = p_list ? static_cast<IObject*>(vek_createObject<IListOfObjects>())
                                    : static_cast<IObject*>(vek_createObject<IArrayOfObjects>());
        container->getGUID();
        IObject* innerList = vek_createObject<IListOfObjects>();
        innerList->getGUID();
        IObject* innerArray = vek_createObject<IArrayOfObjects>();
        innerArray->getGUID();
        TestLeaf* leaf = new TestLeaf();
        leaf->m_value = -12;
        leaf->getGUID();
        // The containers are filled from the inside out. Once innerArray is handed to innerList
        // its creation reference is gone, so whatever it should contain has to be in it before.
        // The leaf ends up three levels deep, at the path "/3/2/0" in the traces of expectSame.
        fill(innerArray, {leaf, nullptr});
        fill(innerList, {makeCounted(2, "two"), nullptr, innerArray});
        IObject* empty = vek_createObject<IListOfObjects>();
        empty->getGUID();

        TestCounted* deferred = makeCounted(4, "kept apart");
        // The path is relative to the directory given when saving. Its extension follows the
        // format under test, so the runs for different formats do not share a file.
        deferred->setFilePath(String((std::string("sub/deferred.") + p_format).c_str()));
        TestCounted* compressed = makeCounted(5, std::string(300, 'z').c_str());
        Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
        info->setFormatName(String("lz4"));
        // The entry keeps its own reference to the compression info; the local Owned drops the
        // creation reference at the end of this function, and the round trip test still reads the
        // info from the entry afterwards.
        compressed->setAttachedObject(info.get());

        // The positions matter: MixedEntriesRoundTripEverywhere takes the deferred entry from
        // index 4 and the compressed one from index 5. A new kind of entry belongs at the end, or
        // those indices have to move with it.
        fill(container, {makeCounted(1, "one <&> \"q\"\n"), nullptr, makeTestTree(), innerList, deferred, compressed,
                         empty});
        return container;
    }

    // The entries of an array or list, the children of a tree node.
    static size_t countOf(const std::string& p_text, const std::string& p_part)
    {
        size_t count = 0;
        // The search resumes one character after each match, so overlapping matches count too:
        // "aa" occurs twice in "aaa".
        for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
            ++count;
        }
        return count;
    }

    static bool isTreeNode(IObject* p_object)
    {
        return dynamic_cast<ITreeNodeArrayOfObjects*>(p_object) != nullptr ||
               dynamic_cast<ITreeNodeListOfObjects*>(p_object) != nullptr;
    }

    static IObject* makeNode(bool p_list)
    {
        IObject* node = p_list ? static_cast<IObject*>(vek_createObject<ITreeNodeListOfObjects>())
                               : static_cast<IObject*>(vek_createObject<ITreeNodeArrayOfObjects>());
        node->getGUID();
        return node;
    }

    // A tree of every kind of child: nodes with and without children, a
    // null, a node kept in a file of its own and one stored compressed.
    IObject* makeMixedTree(bool p_list, const char* p_format)
    {
        IObject* root = makeNode(p_list);
        IObject* first = makeNode(p_list);
        fill(first, {makeNode(p_list), nullptr});
        IObject* deferred = makeNode(p_list);
        deferred->setFilePath(String((std::string("sub/deferred_node.") + p_format).c_str()));
        fill(deferred, {makeNode(p_list)});
        IObject* compressed = makeNode(p_list);
        Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
        info->setFormatName(String("lz4"));
        compressed->setAttachedObject(info.get());
        fill(compressed, {makeNode(p_list), makeNode(p_list)});
        // TreesRoundTripEverywhere relies on this order. It expects five children, with the
        // deferred node at index 2 and the compressed one at index 3.
        fill(root, {first, nullptr, deferred, compressed, makeNode(p_list)});
        return root;
    }

    // Every child names its node as its parent and is found by its GUID,
    // from its node and, through the tree, from the root.
    static void expectLinkedTree(IObject* p_root, IObject* p_node)
    {
        for (IObject* child : entriesOf(p_node)) {
            // A null child has no parent or GUID to check, but it keeps its place among the
            // entries.
            if (child == nullptr) {
                continue;
            }
            IObject* parent = nullptr;
            IObject* found = nullptr;
            IObject* foundFromRoot = nullptr;
            if (ITreeNodeArrayOfObjects* node = dynamic_cast<ITreeNodeArrayOfObjects*>(child)) {
                // getParent(1) hands out a reference, which is released after the comparison.
                // Without that release the parent's count would stay raised, and the next check of
                // the same tree would fail on it.
                parent = node->getParent(1);
                found = dynamic_cast<ITreeNodeArrayOfObjects*>(p_node)->findNode(child->getGUID(), 0);
                foundFromRoot = dynamic_cast<ITreeNodeArrayOfObjects*>(p_root)->findNode(child->getGUID(), 1);
            } else if (ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(child)) {
                parent = node->getParent(1);
                found = dynamic_cast<ITreeNodeListOfObjects*>(p_node)->findNode(child->getGUID(), 0);
                foundFromRoot = dynamic_cast<ITreeNodeListOfObjects*>(p_root)->findNode(child->getGUID(), 1);
            }
            // A fatal failure leaves only this level of the recursion; the calling levels go on
            // with their remaining children.
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(parent, p_node);
            parent->release();
            EXPECT_EQ(found, child);
            EXPECT_EQ(foundFromRoot, child);
            // The count reads 0 for an object with a single holder, so 1 means two references,
            // which is what a child of a tree node has. As it is read after both lookups, it also
            // shows that findNode adds no reference of its own.
            EXPECT_EQ(child->getReferenceCount(), 1u);
            expectLinkedTree(p_root, child);
        }
    }

    static std::vector<IObject*> entriesOf(IObject* p_container)
    {
        // The pointers returned are borrowed: they hold no references and are valid only while the
        // container lives and keeps its entries. An object that is neither a container nor a tree
        // node gives an empty vector, so expectSame can call this for objects of any class.
        std::vector<IObject*> entries;
        if (ITreeNodeArrayOfObjects* node = dynamic_cast<ITreeNodeArrayOfObjects*>(p_container)) {
            // A node without children may have no child container at all, so null is treated like
            // an empty one. Otherwise the call repeats itself on the array or list inside the
            // node.
            return node->getNodes() != nullptr ? entriesOf(node->getNodes()) : entries;
        }
        if (ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(p_container)) {
            return node->getNodes() != nullptr ? entriesOf(node->getNodes()) : entries;
        }
        if (IArrayOfObjects* array = dynamic_cast<IArrayOfObjects*>(p_container)) {
            for (uint64_t index = 0; index < array->getSize(); ++index) {
                entries.push_back(array->getData()[index]);
            }
        } else if (IListOfObjects* list = dynamic_cast<IListOfObjects*>(p_container)) {
            for (IListOfObjects::iterator it = list->begin(); it != list->end(); ++it) {
                entries.push_back(*it);
            }
        }
        return entries;
    }

    // Class, GUID and content, recursively. A loaded object is held by its
    // container alone: once, or twice as a tree node's child.
    static void expectSame(IObject* p_expected, IObject* p_actual, const std::string& p_path,
                           uint32_t p_references = 0)
    {
        SCOPED_TRACE(p_path);
        if (p_expected == nullptr) {
            EXPECT_EQ(p_actual, nullptr);
            return;
        }
        ASSERT_NE(p_actual, nullptr);
        // The count leaves out the first holder. A loaded root, held by the caller, and an entry
        // of a plain array or list are both expected at 0, while a tree node's child is expected
        // at 1.
        EXPECT_EQ(p_actual->getReferenceCount(), p_references);
        EXPECT_EQ(treeText(p_actual->getClassName()), treeText(p_expected->getClassName()));
        EXPECT_TRUE(p_actual->getClassGUID() == p_expected->getClassGUID());
        // Test trees have a comparison of their own, so the function returns here and skips the
        // GUID and entry checks below.
        if (TestNode* node = dynamic_cast<TestNode*>(p_expected)) {
            expectSameTree(node, dynamic_cast<TestNode*>(p_actual));
            return;
        }
        EXPECT_TRUE(p_actual->getGUID() == p_expected->getGUID());
        if (TestCounted* counted = dynamic_cast<TestCounted*>(p_expected)) {
            TestCounted* actual = dynamic_cast<TestCounted*>(p_actual);
            ASSERT_NE(actual, nullptr);
            EXPECT_EQ(actual->m_value, counted->m_value);
            EXPECT_EQ(treeText(actual->m_label), treeText(counted->m_label));
            const String* path = counted->getFilePath();
            // Either both objects have a file path or neither has. This has to be a fatal check,
            // because the path of the loaded object is dereferenced next.
            ASSERT_EQ(actual->getFilePath() != nullptr, path != nullptr);
            if (path != nullptr) {
                EXPECT_EQ(treeText(*actual->getFilePath()), treeText(*path));
            }
            // Only the presence of an attached object is compared, not its content: it shows that
            // a compressed entry is still marked as such after loading.
            EXPECT_EQ(actual->getAttachedObject(0) != nullptr, counted->getAttachedObject(0) != nullptr);
        } else if (TestLeaf* leaf = dynamic_cast<TestLeaf*>(p_expected)) {
            ASSERT_NE(dynamic_cast<TestLeaf*>(p_actual), nullptr);
            EXPECT_EQ(dynamic_cast<TestLeaf*>(p_actual)->m_value, leaf->m_value);
        }
        const std::vector<IObject*> expected = entriesOf(p_expected);
        const std::vector<IObject*> actual = entriesOf(p_actual);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t index = 0; index < expected.size(); ++index) {
            // The bool from isTreeNode becomes the expected count, 1 below a tree node and 0
            // elsewhere. The index is added to the path, so a failure trace such as "/3/2/0" leads
            // straight to the entry.
            expectSame(expected[index], actual[index], p_path + "/" + std::to_string(index), isTreeNode(p_actual));
        }
    }

    std::string saveText(IObject* p_object, const char* p_format)
    {
        Array<unsigned char> data;
        // EXPECT and not ASSERT, since the fatal macros need a function that returns void. After a
        // failed save the caller gets whatever the array holds and fails on its content.
        EXPECT_EQ(vek_saveToData(p_object, data, String(p_format), 0, String(m_directory.c_str())), 1);
        // The length is passed explicitly, so bytes with the value zero do not end the text early.
        return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
    }

    IObject* loadText(const std::string& p_text, const char* p_format)
    {
        Array<unsigned char> data;
        data.pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
        // The caller owns the returned object, or gets null when the reading failed.
        return vek_loadFromData(data, String(p_format), String(m_directory.c_str()));
    }

    // The order of declaration is the order of construction. The tally is taken once the setup
    // stands, and the folder exists before the constructor body asks for its directory.
    // Destruction runs the other way round, so the core setup goes last.
    CoreSetup m_setup;
    CountedTally m_before;
    vek_test::TemporaryDirectory m_folder{"vek_containers"};
    std::string m_directory;
};

// Arrays and lists of every kind of entry come back with the same classes,
// GUIDs, values and nulls from every encoding, in memory and in files.
TEST_F(ContainerSerializationTest, MixedEntriesRoundTripEverywhere)
{
    const String directory(m_directory.c_str());
    for (bool list : {false, true}) {
        for (const char* format : kFormats) {
            // The same container is saved twice, first to memory and then to a file. The second
            // pass therefore also fails if the first save changed the entries it wrote.
            Owned<IObject> container(makeMixed(list, format));
            IObject* deferred = entriesOf(container.get())[4];
            IObject* info = entriesOf(container.get())[5]->getAttachedObject(0);
            ASSERT_NE(info, nullptr);
            // Remembered before any saving, so that a reference taken or dropped on the
            // compression info during a save is noticed.
            const uint32_t infoCount = info->getReferenceCount();
            for (bool inFile : {false, true}) {
                SCOPED_TRACE(std::string(list ? "list " : "array ") + format + (inFile ? " file" : " memory"));
                IObject* loaded = nullptr;
                if (inFile) {
                    const String path((std::string("container.") + format).c_str());
                    ASSERT_EQ(vek_saveToFile(container.get(), path, String(), 1, directory), 1);
                    loaded = vek_loadFromFile(path, String(), directory);
                } else {
                    Array<unsigned char> data;
                    ASSERT_EQ(vek_saveToData(container.get(), data, String(format), 1, directory), 1);
                    loaded = vek_loadFromData(data, String(format), directory);
                }
                // Taken into ownership before the checks, because a fatal failure below returns at
                // once and would otherwise leak the loaded object.
                Owned<IObject> owned(loaded);
                // Saving leaves the entries as it found them.
                EXPECT_EQ(entriesOf(container.get())[5]->getAttachedObject(0), info);
                EXPECT_EQ(info->getReferenceCount(), infoCount);
                ASSERT_NE(deferred->getFilePath(), nullptr);
                EXPECT_EQ(treeText(*deferred->getFilePath()), std::string("sub/deferred.") + format);
                struct stat status;
                // The memory pass comes first, so for the array this shows that saving to memory
                // also writes the deferred entry's file. The list run finds a file from the array
                // run, but its deferred entry has a GUID of its own, so expectSame would not
                // accept the old content.
                EXPECT_EQ(stat((m_directory + "sub/deferred." + format).c_str(), &status), 0);
                expectSame(container.get(), loaded, "");
            }
        }
    }
}

// Trees of both kinds come back with the same classes, GUIDs and nulls at
// every level, each child linked to its node and found by its GUID.
TEST_F(ContainerSerializationTest, TreesRoundTripEverywhere)
{
    const String directory(m_directory.c_str());
    for (bool list : {false, true}) {
        for (const char* format : kFormats) {
            Owned<IObject> tree(makeMixedTree(list, format));
            for (bool inFile : {false, true}) {
                SCOPED_TRACE(std::string(list ? "list tree " : "array tree ") + format + (inFile ? " file" : " memory"));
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
                expectSame(tree.get(), loaded, "");
                // The loaded root is both the root and the first node; the recursion then moves
                // the node down and keeps the root, so that the lookup from the top is tried for
                // each level.
                expectLinkedTree(loaded, loaded);
                const std::vector<IObject*> children = entriesOf(loaded);
                ASSERT_EQ(children.size(), 5u);
                // expectSame compares file paths and attached objects for counted objects only, so
                // for the tree nodes both are checked here by index.
                ASSERT_NE(children[2]->getFilePath(), nullptr);
                EXPECT_EQ(treeText(*children[2]->getFilePath()), std::string("sub/deferred_node.") + format);
                EXPECT_NE(children[3]->getAttachedObject(0), nullptr);
                // The saved tree keeps its own links.
                expectLinkedTree(tree.get(), tree.get());
            }
        }
    }
}

// "guid" comes before "nodes", which holds the child container with its
// class name and its items; a node without children stores no container.
TEST_F(ContainerSerializationTest, TreesAsOtherParsersReadThem)
{
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list tree" : "array tree");
        Owned<IObject> tree(makeNode(list));
        fill(tree.get(), {makeNode(list), nullptr});
        const char* nodeClass = list ? "TreeNodeListOfObjects" : "TreeNodeArrayOfObjects";
        const char* containerClass = list ? "ListOfObjects" : "ArrayOfObjects";

        const std::string xml = saveText(tree.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment))
            << xml;
        pugi::xml_node object = document.child("fileObject");
        EXPECT_STREQ(object.attribute("className").value(), nodeClass);
        EXPECT_STREQ(object.attribute("guid").value(), vek_convertGUIDToString(tree->getGUID()).getData());
        pugi::xml_node nodes = object.first_child();
        ASSERT_STREQ(nodes.name(), "nodes") << xml;
        // A null handle as the next sibling means that "nodes" is the only thing stored inside the
        // object.
        EXPECT_EQ(nodes.next_sibling(), pugi::xml_node());
        EXPECT_STREQ(nodes.attribute("className").value(), containerClass);
        ASSERT_STREQ(nodes.first_child().name(), "objects") << xml;
        // The children are copied into a vector to reach them by index. The handles point into the
        // document, which therefore has to outlive them.
        std::vector<pugi::xml_node> items(nodes.first_child().children().begin(),
                                          nodes.first_child().children().end());
        ASSERT_EQ(items.size(), 2u);
        EXPECT_STREQ(items[0].attribute("className").value(), nodeClass);
        // The null child is an item without attributes. The item before it is a node without
        // children, and its missing first child shows that no "nodes" element is written for it.
        EXPECT_EQ(items[1].first_attribute(), pugi::xml_attribute());
        EXPECT_EQ(items[0].first_child(), pugi::xml_node());

        const std::string json = "{" + saveText(tree.get(), "json") + "}";
        rapidjson::Document parsed;
        parsed.Parse(json.c_str(), json.size());
        ASSERT_FALSE(parsed.HasParseError()) << json;
        const rapidjson::Value& top = parsed["fileObject"];
        std::vector<std::string> members;
        for (auto it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
            members.push_back(it->name.GetString());
        }
        // Comparing vectors checks the order as well as the names, since rapidjson keeps the
        // members in the order of the text.
        EXPECT_EQ(members, (std::vector<std::string>{"className", "classGUID", "guid", "nodes"}));
        ASSERT_TRUE(top["nodes"].IsObject()) << json;
        EXPECT_STREQ(top["nodes"]["className"].GetString(), containerClass);
        ASSERT_TRUE(top["nodes"]["objects"].IsArray()) << json;
        EXPECT_EQ(top["nodes"]["objects"].Size(), 2u);
        EXPECT_STREQ(top["nodes"]["objects"][0]["className"].GetString(), nodeClass);
    }
}

// A stored child that is not a tree node of the node's kind fails the read
// with a warning and leaks nothing. A missing or empty "nodes", or one of
// another class (read as the default container), gives a node without
// children.
TEST_F(ContainerSerializationTest, TreesReadOnlyChildrenOfTheirKind)
{
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list tree" : "array tree");
        const std::string nodeClass = list ? "TreeNodeListOfObjects" : "TreeNodeArrayOfObjects";
        const std::string otherClass = list ? "TreeNodeArrayOfObjects" : "TreeNodeListOfObjects";
        // The class name and the GUID text have to be switched together: both are written into the
        // stored element to identify its class.
        const std::string nodeGUID =
            list ? VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID_TEXT : VEK_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID_TEXT;
        const std::string otherGUID =
            list ? VEK_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID_TEXT : VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID_TEXT;
        const std::string containerClass = list ? "ListOfObjects" : "ArrayOfObjects";
        const std::string containerGUID =
            list ? VEK_LIST_OF_OBJECTS_CLASS_GUID_TEXT : VEK_ARRAY_OF_OBJECTS_CLASS_GUID_TEXT;
        // The start tag is left open on purpose. The loads below close it with ">" and append a
        // body and the end tag.
        const std::string object = "<fileObject className=\"" + nodeClass + "\" classGUID=\"" + nodeGUID + "\" guid=\"\"";
        const std::string nodes = "<nodes className=\"" + containerClass + "\" classGUID=\"" + containerGUID +
                                  "\" guid=\"\"><objects>";
        const std::string child =
            "<item className=\"" + nodeClass + "\" classGUID=\"" + nodeGUID + "\" guid=\"\" />";
        struct Case {
            const char* m_name;
            std::string m_body;
            const char* m_warning;
        };
        // The first case puts a valid node before the wrong entry, so a child that was read
        // correctly has to be given up along with the rest. In the second the wrong kind is the
        // only child.
        const Case failing[] = {
            {"a counted child",
             nodes + child + "<item className=\"TestCounted\" classGUID=\"" + TEST_COUNTED_CLASS_GUID_TEXT +
                 "\" value=\"8\" /></objects></nodes>",
             ", not a tree node of the "},
            {"a child of the other kind",
             nodes + "<item className=\"" + otherClass + "\" classGUID=\"" + otherGUID +
                 "\" guid=\"\" /></objects></nodes>",
             ", not a tree node of the "},
        };
        for (const Case& test : failing) {
            SCOPED_TRACE(test.m_name);
            const int64_t live = TestCounted::tally().m_live;
            // The log keeps the warnings of earlier cases, and both cases look for the same text.
            // Only the difference of one shows that this load has warned.
            const size_t warnings = countOf(m_setup.logText(), test.m_warning);
            EXPECT_EQ(loadText(kXmlHeader + object + ">" + test.m_body + "</fileObject>", "xml"), nullptr);
            // In the first case a counted object stands among the children, and it must not
            // outlive the failed load.
            EXPECT_EQ(TestCounted::tally().m_live, live);
            EXPECT_EQ(countOf(m_setup.logText(), test.m_warning), warnings + 1);
        }
        const std::string counted = "<nodes className=\"TestCounted\" classGUID=\"" +
                                    std::string(TEST_COUNTED_CLASS_GUID_TEXT) + "\" value=\"8\" />";
        for (const std::string& body :
             {std::string(), nodes + "</objects></nodes>", counted, nodes + child + "</objects></nodes>"}) {
            Owned<IObject> loaded(loadText(kXmlHeader + object + ">" + body + "</fileObject>", "xml"));
            ASSERT_NE(loaded.get(), nullptr) << body;
            EXPECT_STREQ(loaded->getClassName().getData(), nodeClass.c_str());
            // Only the last of the four bodies contains an item, so it alone gives one child. The
            // counted object stored as "nodes" is a whole element of the wrong class and counts as
            // no children.
            EXPECT_EQ(entriesOf(loaded.get()).size(), body.find("<item") != std::string::npos ? 1u : 0u);
            // The child was stored with an empty "guid" and still has to be found under the GUID
            // it answers with after loading.
            expectLinkedTree(loaded.get(), loaded.get());
        }
    }
}

// The text encodings write "guid" in the first pass, so it comes before
// "objects"; each entry is an item with its class name and GUID, a null one
// an item without either.
TEST_F(ContainerSerializationTest, TextEncodingsAsOtherParsersReadThem)
{
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "array");
        Owned<IObject> container(list ? static_cast<IObject*>(vek_createObject<IListOfObjects>())
                                      : static_cast<IObject*>(vek_createObject<IArrayOfObjects>()));
        // The inner list is never asked for its GUID, unlike the counted object and the outer
        // container, so it is the entry that shows how a missing one is written.
        IObject* inner = vek_createObject<IListOfObjects>();
        fill(container.get(), {makeCounted(3, "three"), nullptr, inner});
        // Asking for the GUID has to come before the saves: the container would otherwise be
        // written with an empty "guid" and there would be nothing to compare.
        const std::string guid = vek_convertGUIDToString(container->getGUID()).getData();
        const char* className = list ? "ListOfObjects" : "ArrayOfObjects";
        const char* classGUID = list ? VEK_LIST_OF_OBJECTS_CLASS_GUID_TEXT : VEK_ARRAY_OF_OBJECTS_CLASS_GUID_TEXT;

        const std::string xml = saveText(container.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment))
            << xml;
        pugi::xml_node object = document.child("fileObject");
        std::vector<std::string> attributes;
        for (pugi::xml_attribute attribute : object.attributes()) {
            attributes.push_back(attribute.name());
        }
        // The order is part of the check, so a "guid" written before the class attributes would
        // fail.
        EXPECT_EQ(attributes, (std::vector<std::string>{"className", "classGUID", "guid"}));
        EXPECT_STREQ(object.attribute("className").value(), className);
        EXPECT_STREQ(object.attribute("classGUID").value(), classGUID);
        EXPECT_EQ(object.attribute("guid").value(), guid);
        ASSERT_STREQ(object.first_child().name(), "objects");
        EXPECT_EQ(object.first_child().next_sibling(), pugi::xml_node());
        std::vector<pugi::xml_node> items;
        for (pugi::xml_node item : object.first_child().children()) {
            EXPECT_STREQ(item.name(), "item");
            items.push_back(item);
        }
        ASSERT_EQ(items.size(), 3u);
        EXPECT_STREQ(items[0].attribute("className").value(), "TestCounted");
        EXPECT_STREQ(items[0].attribute("classGUID").value(), TEST_COUNTED_CLASS_GUID_TEXT);
        EXPECT_STREQ(items[0].attribute("value").value(), "3");
        EXPECT_EQ(items[1].first_attribute(), pugi::xml_attribute());
        EXPECT_EQ(items[1].first_child(), pugi::xml_node());
        EXPECT_STREQ(items[2].attribute("className").value(), "ListOfObjects");
        // A zero GUID is written empty.
        EXPECT_STREQ(items[2].attribute("guid").value(), "");
        // An empty list still writes its "objects" element, in contrast to a tree node, which
        // leaves out "nodes" when it has no children.
        EXPECT_STREQ(items[2].first_child().name(), "objects");

        // The encoding writes the members of an unbraced top-level object.
        const std::string json = "{" + saveText(container.get(), "json") + "}";
        rapidjson::Document parsed;
        parsed.Parse(json.c_str(), json.size());
        ASSERT_FALSE(parsed.HasParseError()) << json;
        ASSERT_TRUE(parsed.HasMember("fileObject"));
        const rapidjson::Value& top = parsed["fileObject"];
        std::vector<std::string> members;
        for (auto it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
            members.push_back(it->name.GetString());
        }
        EXPECT_EQ(members, (std::vector<std::string>{"className", "classGUID", "guid", "objects"}));
        EXPECT_STREQ(top["className"].GetString(), className);
        EXPECT_EQ(top["guid"].GetString(), guid);
        const rapidjson::Value& objects = top["objects"];
        ASSERT_TRUE(objects.IsArray());
        ASSERT_EQ(objects.Size(), 3u);
        EXPECT_STREQ(objects[0]["className"].GetString(), "TestCounted");
        EXPECT_STREQ(objects[0]["classGUID"].GetString(), TEST_COUNTED_CLASS_GUID_TEXT);
        EXPECT_EQ(objects[0]["value"].GetInt(), 3);
        // In JSON the null entry is an object without members, which keeps the array at three
        // elements and the later entries at their index.
        EXPECT_TRUE(objects[1].IsObject() && objects[1].ObjectEmpty());
        EXPECT_STREQ(objects[2]["className"].GetString(), "ListOfObjects");
        EXPECT_TRUE(objects[2]["objects"].IsArray() && objects[2]["objects"].Empty());
    }
}

// What reading makes of stored containers it did not write: a missing
// "objects", an empty "guid", an item of an unknown class, an item found
// by its class name alone, and an entry whose reading fails.
TEST_F(ContainerSerializationTest, ReadingWhatOthersWrote)
{
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "array");
        // The tag is left open, so the first block can end it as an empty element and the others
        // can put items inside.
        const std::string object = std::string("<fileObject className=\"") +
                                   (list ? "ListOfObjects" : "ArrayOfObjects") + "\" classGUID=\"" +
                                   (list ? VEK_LIST_OF_OBJECTS_CLASS_GUID_TEXT : VEK_ARRAY_OF_OBJECTS_CLASS_GUID_TEXT) +
                                   "\" guid=\"\"";
        {
            Owned<IObject> loaded(loadText(kXmlHeader + object + " />", "xml"));
            ASSERT_NE(loaded.get(), nullptr);
            EXPECT_TRUE(entriesOf(loaded.get()).empty());
        }
        {
            const std::string items =
                "<objects>"
                "<item className=\"NoSuchClass\" classGUID=\"0b9e3a5c-1d2f-4e60-8a71-9c3b5d7e1f20\" />"
                "<item className=\"TestCounted\" classGUID=\"00000000-0000-0000-0000-000000000000\" value=\"8\" />"
                "<item />"
                "</objects>";
            Owned<IObject> loaded(loadText(kXmlHeader + object + ">" + items + "</fileObject>", "xml"));
            ASSERT_NE(loaded.get(), nullptr);
            const std::vector<IObject*> entries = entriesOf(loaded.get());
            // An item that yields no object still takes up its place as null, so the counted
            // object is at index 1 and the total stays at three.
            ASSERT_EQ(entries.size(), 3u);
            EXPECT_EQ(entries[0], nullptr);
            ASSERT_NE(dynamic_cast<TestCounted*>(entries[1]), nullptr);
            EXPECT_EQ(dynamic_cast<TestCounted*>(entries[1])->m_value, 8);
            EXPECT_EQ(entries[2], nullptr);
        }
        {
            // A deferred file may not name an absolute path: its reading fails.
            const std::string items =
                "<objects>"
                "<item className=\"TestCounted\" classGUID=\"" + std::string(TEST_COUNTED_CLASS_GUID_TEXT) +
                "\" value=\"9\" />"
                "<item className=\"DeferredFileObject\" classGUID=\"a03b5026-7714-4049-a21b-f4d78362fd25\" "
                "filePath=\"/etc/passwd\" readOnly=\"1\" />"
                "</objects>";
            // The counted item stands before the one that fails, so an object may already exist
            // when the reading is given up. An unchanged number of live objects afterwards shows
            // that it was released with the container.
            const int64_t live = TestCounted::tally().m_live;
            EXPECT_EQ(loadText(kXmlHeader + object + ">" + items + "</fileObject>", "xml"), nullptr);
            EXPECT_EQ(TestCounted::tally().m_live, live);
            EXPECT_GT(TestCounted::tally().m_destroyed, m_before.m_destroyed);
        }
    }

    // Reading into a container clears it first and keeps its GUID when the
    // stored one is empty.
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list read in place" : "array read in place");
        Owned<IObject> stored(list ? static_cast<IObject*>(vek_createObject<IListOfObjects>())
                                   : static_cast<IObject*>(vek_createObject<IArrayOfObjects>()));
        fill(stored.get(), {makeCounted(6, "six")});
        Owned<RawSerializer> serializer(new RawSerializer());
        ASSERT_EQ(serializer->begin(), 1);
        // writeSerialized takes this by reference and needs a variable to be passed; the test
        // makes no use of its value.
        bool_t hasObjectMembers = 0;
        ASSERT_EQ(stored->writeSerialized(serializer.get(), 0, hasObjectMembers), 1);
        // The bytes are copied out before end() is called, so what follows does not depend on the
        // serializer's buffer.
        const std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
        serializer->end();

        Owned<IObject> target(stored->clone());
        // The clone starts with a copy of the entry 6 and gets 7 and a null on top, three entries
        // in all. After reading, a single entry with the value 6 must be left; appending to the
        // old content would give four.
        fill(target.get(), {makeCounted(7, "seven"), nullptr});
        // Taken before the read, since this value has to survive it. The stored container was
        // never asked for its GUID, so the data has an empty one that must not replace it.
        const GUID_t guid = target->getGUID();
        Owned<RawDeserializer> deserializer(new RawDeserializer());
        ASSERT_EQ(deserializer->begin(bytes.data(), bytes.size()), 1);
        ASSERT_EQ(target->readSerialized(deserializer.get()), 1);
        deserializer->end();
        EXPECT_TRUE(target->getGUID() == guid);
        const std::vector<IObject*> entries = entriesOf(target.get());
        ASSERT_EQ(entries.size(), 1u);
        ASSERT_NE(dynamic_cast<TestCounted*>(entries[0]), nullptr);
        EXPECT_EQ(dynamic_cast<TestCounted*>(entries[0])->m_value, 6);
        // Zero means one holder: the target alone keeps the new entry, and the reading has given
        // up its own reference.
        EXPECT_EQ(entries[0]->getReferenceCount(), 0u);
    }
}

// A stored count larger than the items the data holds fails the read
// without allocating for the count; what was read is released.
TEST_F(ContainerSerializationTest, AStoredCountBeyondTheDataFailsCleanly)
{
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "array");
        Owned<IObject> stored(list ? static_cast<IObject*>(vek_createObject<IListOfObjects>())
                                   : static_cast<IObject*>(vek_createObject<IArrayOfObjects>()));
        fill(stored.get(), {makeCounted(6, "six")});
        Owned<RawSerializer> serializer(new RawSerializer());
        ASSERT_EQ(serializer->begin(), 1);
        bool_t hasObjectMembers = 0;
        ASSERT_EQ(stored->writeSerialized(serializer.get(), 0, hasObjectMembers), 1);
        std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
        serializer->end();
        // An empty "guid", then the count.
        ASSERT_GE(bytes.size(), 2u);
        // The two checks fix the layout that the edits below depend on: the GUID takes byte 0, the
        // count of one takes byte 1, and the item starts at byte 2. A change of the raw encoding
        // stops the test here instead of damaging some other byte.
        ASSERT_EQ(bytes[0], 0x00);
        ASSERT_EQ(bytes[1], 0x01);

        // With 0x02 the reader finds the one item that is there and then reaches the end of the
        // data while looking for the second. The other count is five bytes long and takes the
        // place of a single byte, so the item behind it starts four bytes later.
        const std::vector<std::vector<uint8_t>> counts = {{0x02}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}};
        for (const std::vector<uint8_t>& count : counts) {
            // The damaged copy is put together from byte 0, the new count and everything from byte
            // 2 on. Only the count differs from what was written.
            std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + 1);
            damaged.insert(damaged.end(), count.begin(), count.end());
            damaged.insert(damaged.end(), bytes.begin() + 2, bytes.end());
            Owned<IObject> target(stored->clone());
            // Taken after the cloning, so it includes the counted object inside the target as well
            // as the one in the stored container.
            const int64_t live = TestCounted::tally().m_live;
            Owned<RawDeserializer> deserializer(new RawDeserializer());
            ASSERT_EQ(deserializer->begin(damaged.data(), damaged.size()), 1);
            EXPECT_EQ(target->readSerialized(deserializer.get()), 0);
            deserializer->end();
            // A failed read does not bring the old entries back: the target was cleared before the
            // reading began and stays empty.
            EXPECT_TRUE(entriesOf(target.get()).empty());
            // Exactly one object fewer: the target's old entry is gone, and an item read before
            // the failure is gone too. If such an item were leaked, the number would be unchanged.
            EXPECT_EQ(TestCounted::tally().m_live, live - 1);
        }
    }
}

}  // namespace test_container_serialization
