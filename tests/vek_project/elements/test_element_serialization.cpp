// The element's stored fields: their order and passes as a serializer sees
// them, round trips through the four encodings in memory and in files, and
// what reading does with absent or malformed data.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <sstream>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_project/elements/vek_test_animation_counting.h"
#include "vek_project/elements/vek_test_element_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_temporary_trees.h"

namespace test_element_serialization {

using namespace vek;
using namespace vek_test;

// The recording serializer, noting the other value kinds, object fields,
// arrays and declarations too. m_failAt counts every noted entry.
class ElementRecordingSerializer : public RecordingSerializer {
public:
    explicit ElementRecordingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                      ValueTextConverter<bool_t>) override
    {
        return noteEntry({"boolean", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
    }
    bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t& p_value, bool_t p_hexadecimal,
                                     bool_t p_asAttribute, ValueTextConverter<uint32_t>) override
    {
        return noteEntry({p_hexadecimal ? "hex uint32" : "uint32", p_name.getData(), std::to_string(p_value),
                          p_asAttribute != 0});
    }
    bool_t writeNullSingleObject() override { return noteEntry({"null object", "", "", false}); }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t) override
    {
        return noteEntry({"array", p_name.getData(), std::to_string(p_count), false});
    }
    void endWriteMultipleVariables() override {}
    bool_t beginWriteSingleVariableItem(uint32_t) override { return 1; }
    void endWriteSingleVariableItem() override {}
    bool_t writeHeaderSingleBooleanVariable(const String& p_name, const bool_t&, bool_t&) override
    {
        return noteEntry({"header boolean", p_name.getData(), "", false});
    }
    bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t&) override
    {
        return noteEntry({"header uint32", p_name.getData(), "", false});
    }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t,
                                     const String& p_structure) override
    {
        return noteEntry({"header " + std::to_string(p_typeCode), p_name.getData(), p_structure.getData(), false});
    }

    // Writes into m_fields as the base class does, failing at m_failAt.
    bool_t noteEntry(const WrittenField& p_field)
    {
        const bool fail = static_cast<int>(m_fields.size()) == m_failAt;
        m_fields.push_back(p_field);
        return fail ? 0 : 1;
    }
};

// What a new element writes in one run, in stored order.
std::vector<WrittenField> newElementFields()
{
    return {{"string", "guid", "", true},
            {"null object", "", "", false},  // nodes
            {"string", "name", "Unnamed", true},
            {"uint32", "index", "0", true},
            {"boolean", "enabled", "1", false},
            {"boolean", "visible", "1", false},
            {"boolean", "audible", "1", false},
            {"boolean", "collision", "1", false},
            {"boolean", "clientPage", "0", false},
            {"boolean", "hidden", "0", false},
            {"boolean", "overlayed", "0", false},
            {"boolean", "hLoop", "0", false},
            {"boolean", "vLoop", "0", false},
            {"null object", "", "", false},  // graphicsAttributes
            {"null object", "", "", false},  // physicsAttributes
            {"null object", "", "", false},  // audioAttributes
            {"string", "graphicsFeedbackPath", "", false},
            {"uint32", "graphicsFeedbackParentCount", "0", false},
            {"int32", "drawOrderRank", "0", false},
            {"array", "drawOrder", "0", false},
            {"string", "shortcutArrivalKeyword", "", false},
            {"string", "shortcutDepartureTargetParentKeyword", "", false},
            {"string", "shortcutDepartureTargetName", "", false},
            {"uint32", "shortcutDepartureTargetIndex", "0", false},
            {"uint32", "parentToResize", "0", false},
            {"uint32", "signalEventToParent", "0", false},
            {"boolean", "relevantForContentRect", "0", false},
            {"null object", "", "", false}};  // embeddedResourcesPack
}

// The binary encodings take all 28 fields in one run; the text ones take
// "guid", "name" and "index" as attributes first, then the rest in order.
TEST(ElementSerialization, NewElementWritesItsFieldsInOrderAndPasses)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    const std::vector<WrittenField> binary = newElementFields();
    ASSERT_EQ(28u, binary.size());
    std::vector<WrittenField> text;
    for (const WrittenField& field : binary) {
        if (field.m_asAttribute) {
            text.push_back(field);
        }
    }
    for (const WrittenField& field : binary) {
        if (!field.m_asAttribute) {
            text.push_back(field);
        }
    }
    for (bool_t single : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(single ? "single pass" : "two passes");
        ElementRecordingSerializer serializer(single);
        bool_t hasObjectMembers = 0;
        EXPECT_EQ(1, element->writeSerialized(&serializer, 0, hasObjectMembers));
        EXPECT_EQ(single ? binary : text, serializer.m_fields);
    }
}

// The header pass declares every field in the same order, raising the
// header flag for the object fields.
TEST(ElementSerialization, HeaderPassDeclaresEveryField)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    ElementRecordingSerializer serializer(1);
    bool_t hasObjectMembers = 0;
    EXPECT_EQ(1, element->writeSerialized(&serializer, 1, hasObjectMembers));
    EXPECT_EQ(1, hasObjectMembers);
    std::vector<std::string> declared;
    for (const WrittenField& field : serializer.m_fields) {
        declared.push_back(field.m_kind + " " + field.m_name);
    }
    const std::vector<std::string> expected = {
        "header string guid", "header 255 nodes", "header string name", "header uint32 index",
        "header boolean enabled", "header boolean visible", "header boolean audible", "header boolean collision",
        "header boolean clientPage", "header boolean hidden", "header boolean overlayed", "header boolean hLoop",
        "header boolean vLoop", "header 255 graphicsAttributes", "header 255 physicsAttributes",
        "header 255 audioAttributes", "header string graphicsFeedbackPath",
        "header uint32 graphicsFeedbackParentCount", "header int32 drawOrderRank", "header 253 drawOrder",
        "header string shortcutArrivalKeyword", "header string shortcutDepartureTargetParentKeyword",
        "header string shortcutDepartureTargetName", "header uint32 shortcutDepartureTargetIndex",
        "header uint32 parentToResize", "header uint32 signalEventToParent",
        "header boolean relevantForContentRect", "header 255 embeddedResourcesPack"};
    EXPECT_EQ(expected, declared);
    EXPECT_EQ("RankGUIDPair", serializer.m_fields[19].m_value);
}

// A writer that fails ends the write at once: nothing after it is written.
TEST(ElementSerialization, AFailingWriteEndsTheWrite)
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    for (bool_t single : {bool_t(1), bool_t(0)}) {
        for (int failAt : {0, 1, 2, 3, 4, 13, 18, 19, 26, 27}) {
            SCOPED_TRACE(testing::Message() << (single ? "single pass" : "two passes") << ", failing at " << failAt);
            ElementRecordingSerializer serializer(single);
            serializer.m_failAt = failAt;
            bool_t hasObjectMembers = 0;
            EXPECT_EQ(0, element->writeSerialized(&serializer, 0, hasObjectMembers));
            EXPECT_EQ(static_cast<size_t>(failAt + 1), serializer.m_fields.size());
        }
    }
}

// Without children the child list is written as an absent object, the
// element's own fields as always.
TEST(ElementSerialization, WithoutChildrenWritesNoList)
{
    ElementSetup setup;
    ElementTree tree;
    ElementRecordingSerializer serializer(1);
    bool_t hasObjectMembers = 0;
    EXPECT_EQ(1, tree.m_root->writeSerialized_Backwards(&serializer, 0, 0, hasObjectMembers, 1));
    // The three records add a rank and a GUID each.
    ASSERT_EQ(28u + 6u, serializer.m_fields.size());
    EXPECT_EQ("null object", serializer.m_fields[1].m_kind);
    EXPECT_EQ("root", serializer.m_fields[2].m_value);
    EXPECT_EQ((WrittenField{"array", "drawOrder", "3", false}), serializer.m_fields[19]);
}

class ElementRoundTripTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.made()); }

    // The object read back from p_object saved in the encoding, in memory
    // or through a file.
    Element* roundTrip(IObject* p_object, const char* p_encoding, bool p_file)
    {
        if (!p_file) {
            return loadedAs<Element>(savedText(p_object, p_encoding), p_encoding);
        }
        const std::string path = m_folder.file(std::string("tree.") + p_encoding);
        const String directory(m_folder.directory().c_str());
        EXPECT_EQ(1, vek_saveToFile(p_object, String(path.c_str()), String(p_encoding), 0, directory));
        IObject* object = vek_loadFromFile(String(path.c_str()), String(p_encoding), directory);
        Element* element = dynamic_cast<Element*>(object);
        if (element == nullptr && object != nullptr) {
            object->release();
        }
        return element;
    }

    ElementSetup m_setup;
    const TemporaryDirectory m_folder{"vek_element_files"};
};

TEST_F(ElementRoundTripTest, EveryEncodingKeepsEveryField)
{
    StoredTree stored;
    Owned<Element> plain(new Element());
    plain->getGUID();
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        for (bool file : {false, true}) {
            SCOPED_TRACE(testing::Message() << encoding << (file ? " file" : " memory"));
            Owned<Element> read(roundTrip(stored.m_root.get(), encoding, file));
            ASSERT_NE(nullptr, read.get()) << m_setup.logText();
            EXPECT_STREQ("Element", read->getClassName().getData());
            expectSameTree(stored.m_root.get(), read.get());
            // The collections are read as collections of their own.
            ASSERT_NE(nullptr, read->getGraphicsAttributes());
            EXPECT_NE(stored.m_root->getGraphicsAttributes(), read->getGraphicsAttributes());

            // Null collections and pack stay null.
            Owned<Element> readPlain(roundTrip(plain.get(), encoding, file));
            ASSERT_NE(nullptr, readPlain.get()) << m_setup.logText();
            expectSameTree(plain.get(), readPlain.get());
            EXPECT_EQ(nullptr, readPlain->getGraphicsAttributes());
            EXPECT_EQ(nullptr, readPlain->getPhysicsAttributes());
            EXPECT_EQ(nullptr, readPlain->getAudioAttributes());
            EXPECT_EQ(nullptr, readPlain->getEmbeddedResourcesPack());
        }
    }
}

// An element without a draw order stores an empty one; reading it leaves
// the order that adding the children gave, by their own ranks.
TEST_F(ElementRoundTripTest, NoDrawOrderReadsBackInTheOrderOfAdding)
{
    ElementTree tree;
    tree.m_c->setDrawOrderBack(1);
    tree.m_root->clearDrawOrder();
    ASSERT_EQ(nullptr, tree.m_root->getDrawOrder());
    const std::vector<std::string> byRank = {"b", "a", "c"};
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<Element> read(loadedAs<Element>(savedText(tree.m_root.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_EQ(byRank, drawOrderNames(read.get()));
    }
}

// The whole stored bytes read back as the tree, which saves as the source
// does. Cut short they give nothing, or an element that saves again; what a
// read made is freed with it, and some cuts are refused.
TEST_F(ElementRoundTripTest, CutStreamsReadSafely)
{
    // Elements read from now on count themselves.
    vek_test_animation::replaceObjectAllocator<LiveElement>();
    StoredTree stored;
    const int alive = LiveElement::s_alive;
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string bytes = savedText(stored.m_root.get(), encoding);
        {
            Owned<Element> whole(loadedAs<Element>(bytes, encoding));
            ASSERT_NE(nullptr, whole.get()) << m_setup.logText();
            expectSameTree(stored.m_root.get(), whole.get());
            EXPECT_EQ(savedText(stored.m_root.get(), "xml"), savedText(whole.get(), "xml"));
            // A raw stream is not the same from one save to the next.
            if (std::string(encoding) != "raw") {
                EXPECT_EQ(bytes, savedText(whole.get(), encoding));
            }
            // The root, its four descendants and the three collection entries.
            EXPECT_EQ(alive + 8, LiveElement::s_alive);
        }
        EXPECT_EQ(alive, LiveElement::s_alive);
        size_t refused = 0;
        for (size_t size = 0; size < bytes.size(); size += 1 + bytes.size() / 97) {
            SCOPED_TRACE(testing::Message() << "cut at " << size);
            {
                Owned<Element> read(loadedAs<Element>(bytes.substr(0, size), encoding));
                if (read.get() == nullptr) {
                    ++refused;
                } else {
                    EXPECT_FALSE(savedText(read.get(), encoding).empty());
                }
            }
            EXPECT_EQ(alive, LiveElement::s_alive);
        }
        EXPECT_LT(0u, refused);
    }
}

// In XML "guid", "name" and "index" are attributes of the element's entry,
// in decimal; the other fields follow as child entries in stored order,
// "nodes" first. JSON holds the same names.
TEST_F(ElementRoundTripTest, TextEncodingsHoldGuidNameAndIndexAsAttributes)
{
    StoredTree stored;
    const std::string guid = vek_convertGUIDToString(stored.m_root->getGUID()).getData();
    const std::string xml = savedText(stored.m_root.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    pugi::xml_node object = document.child("fileObject");
    ASSERT_TRUE(object) << xml;
    EXPECT_EQ(guid, object.attribute("guid").value());
    EXPECT_STREQ("changed", object.attribute("name").value());
    EXPECT_STREQ("7", object.attribute("index").value());
    std::vector<std::string> entries;
    for (pugi::xml_node child : object.children()) {
        entries.push_back(child.name());
    }
    const std::vector<std::string> expected = {"nodes",
                                               "enabled",
                                               "visible",
                                               "audible",
                                               "collision",
                                               "clientPage",
                                               "hidden",
                                               "overlayed",
                                               "hLoop",
                                               "vLoop",
                                               "graphicsAttributes",
                                               "physicsAttributes",
                                               "audioAttributes",
                                               "graphicsFeedbackPath",
                                               "graphicsFeedbackParentCount",
                                               "drawOrderRank",
                                               "drawOrder",
                                               "shortcutArrivalKeyword",
                                               "shortcutDepartureTargetParentKeyword",
                                               "shortcutDepartureTargetName",
                                               "shortcutDepartureTargetIndex",
                                               "parentToResize",
                                               "signalEventToParent",
                                               "relevantForContentRect",
                                               "embeddedResourcesPack"};
    EXPECT_EQ(expected, entries) << xml;
    EXPECT_EQ(-3, object.child("drawOrderRank").text().as_int()) << xml;

    // The stored form is the members of one object.
    const std::string json = rapidJsonText(savedText(stored.m_root.get(), "json"));
    rapidjson::Document parsed;
    parsed.Parse(json.c_str(), json.size());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    ASSERT_TRUE(parsed.IsObject() && parsed.HasMember("fileObject")) << json;
    const rapidjson::Value& top = parsed["fileObject"];
    ASSERT_TRUE(top.HasMember("guid") && top.HasMember("name") && top.HasMember("index")) << json;
    EXPECT_EQ(guid, top["guid"].GetString());
    EXPECT_STREQ("changed", top["name"].GetString());
    std::vector<std::string> members;
    for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
        const std::string member = it->name.GetString();
        if (member != "className" && member != "classGUID") {
            members.push_back(member);
        }
    }
    ASSERT_LE(3u, members.size()) << json;
    const std::vector<std::string> firstThree(members.begin(), members.begin() + 3);
    const std::vector<std::string> attributes = {"guid", "name", "index"};
    EXPECT_EQ(attributes, std::vector<std::string>(firstThree)) << json;
}

// The XML of p_object with p_edit applied to its top entry.
template <typename Edit>
std::string editedXml(IObject* p_object, Edit p_edit)
{
    const std::string xml = savedText(p_object, "xml");
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    p_edit(document.child("fileObject"));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// A stream holding only "name" gives that name and every other default.
TEST_F(ElementRoundTripTest, AbsentFieldsKeepTheirDefaults)
{
    StoredTree stored;
    const std::string onlyName = editedXml(stored.m_root.get(), [](pugi::xml_node p_object) {
        p_object.remove_attribute("index");
        p_object.remove_attribute("guid");
        while (p_object.first_child()) {
            p_object.remove_child(p_object.first_child());
        }
    });
    Owned<Element> read(loadedAs<Element>(onlyName, "xml"));
    ASSERT_NE(nullptr, read.get()) << onlyName << m_setup.logText();
    ElementFields expected = defaultFields();
    expected[0].second = "changed";
    EXPECT_EQ(expected, ownFields(read.get()));
    EXPECT_TRUE(read->getNodes() == nullptr || read->getNodes()->isEmpty());
    EXPECT_EQ(nullptr, read->getGraphicsAttributes());
    EXPECT_EQ(nullptr, read->getEmbeddedResourcesPack());
}

// A GUID text that is no GUID fails the read, on the element and on a
// draw-order record; a record naming no child is passed over.
TEST_F(ElementRoundTripTest, MalformedGUIDTextFailsTheRead)
{
    StoredTree stored;
    const std::string badGuid = editedXml(stored.m_root.get(), [](pugi::xml_node p_object) {
        p_object.attribute("guid").set_value("not-a-guid");
    });
    EXPECT_EQ(nullptr, loadedAs<Element>(badGuid, "xml"));

    struct Case {
        const char* m_guidRef;
        bool m_reads;
    };
    const Case cases[] = {
        {"0000-zz", false},
        {"2c4368e0-3ab7-41b7-a493-3a417b3a6200", true},
        {"", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_guidRef);
        const std::string withRecord = editedXml(stored.m_root.get(), [&test](pugi::xml_node p_object) {
            pugi::xml_node item = p_object.child("drawOrder").append_child("item");
            item.append_attribute("rank").set_value("1");
            item.append_attribute("guidRef").set_value(test.m_guidRef);
        });
        Owned<Element> read(loadedAs<Element>(withRecord, "xml"));
        EXPECT_EQ(test.m_reads, read.get() != nullptr) << withRecord << m_setup.logText();
        if (read.get() != nullptr) {
            EXPECT_EQ(childNames(stored.m_root.get()), childNames(read.get()));
            EXPECT_EQ(ownFields(stored.m_root.get()), ownFields(read.get()));
        }
    }
}

}  // namespace test_element_serialization
