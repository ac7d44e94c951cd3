// Expression ports through the raw, vbf, XML and JSON encodings: all six
// fields back, the zero GUID as its 36-character text, "sourceNode" texts
// that are empty or not a whole GUID, and the documents as pugixml and
// RapidJSON read them.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_expression_port.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_gui_expression_port_encodings {

using namespace vek;

namespace {

using vek_test::read;
using vek_test::write;

// Contains hex letters, so the upper-case variant used later really differs as text while naming
// the same GUID.
const char* const kSourceText = "98880ce6-8e7d-4d88-89a8-8a97997c03b1";
const char* const kKeptText = "0f1e2d3c-4b5a-4968-8786-a5b4c3d2e1f0";
const char* const kZeroText = "00000000-0000-0000-0000-000000000000";
// The binary encodings store strings in base64.
const char* const kZeroTextBase64 = "MDAwMDAwMDAtMDAwMC0wMDAwLTAwMDAtMDAwMDAwMDAwMDAw";

// Keeps zero bytes, so the binary streams can be searched for base64 text too.
std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

// Reports a text that does not parse through EXPECT, because ASSERT cannot be used in a function
// that returns a value.
GUID_t guidOf(const char* p_text)
{
    GUID_t guid{};
    EXPECT_EQ(vek_parseGUID(guid, p_text), 1) << p_text;
    return guid;
}

// The GUID comes as text and is parsed by guidOf, so only whole GUIDs can be given here. Broken
// texts have to go through PortImage instead.
GuiExpressionPort makePort(const char* p_key, const char* p_label, const char* p_type, bool_t p_output,
                           const char* p_sourceNode, const char* p_sourcePort)
{
    GuiExpressionPort port;
    port.m_key = p_key;
    port.m_label = p_label;
    port.m_type = p_type;
    port.m_output = p_output;
    port.m_sourceNode = guidOf(p_sourceNode);
    port.m_sourcePort = p_sourcePort;
    return port;
}

// Every field differs from those of the ports written below.
GuiExpressionPort keptPort() { return makePort("k", "l", "t", 1, kKeptText, "p"); }

// Turns a port into a list of strings so that one EXPECT_EQ compares all fields and prints both
// lists when they differ. The flag becomes "1" or "0", so any nonzero value counts as set.
std::vector<std::string> fields(const GuiExpressionPort& p_port)
{
    return {p_port.m_key.getData(), p_port.m_label.getData(), p_port.m_type.getData(),
            p_port.m_output ? "1" : "0", vek_convertGUIDToString(p_port.m_sourceNode).getData(),
            p_port.m_sourcePort.getData()};
}

// A port's fields with any "sourceNode" text, written in the port's shape:
// the streams a reader may meet.
struct PortImage {
    // Supplies every field except the source node: the GUID inside this port is ignored and the
    // text below is written in its place.
    GuiExpressionPort m_port;
    String m_sourceNode;

    // Returns the class name of the port, so the stream carries the type name that a reader of
    // ports expects.
    static const String& getClassNameStatic() { return GuiExpressionPort::getClassNameStatic(); }

    // Leaves the split into passes to the helper, which receives the object itself;
    // writeSerialized_This does the writing for a pass.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        // The text encodings get the fields in the attributes pass only, and the other pass
        // reports success without writing. Without this return the fields would be written a
        // second time. The binary encodings are not stopped here.
        if (!p_attributesPass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        const bool_t output = m_port.m_output;
        // Header and data must list the same fields in the same order. That order is also the one
        // in which the reader meets them, so "sourcePort" comes after "sourceNode", which the test
        // of broken GUID texts relies on.
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleStringVariable(String("key"), m_port.m_key, p_flag) &&
                   p_serializer->writeHeaderSingleStringVariable(String("label"), m_port.m_label, p_flag) &&
                   p_serializer->writeHeaderSingleStringVariable(String("type"), m_port.m_type, p_flag) &&
                   p_serializer->writeHeaderSingleBooleanVariable(String("output"), output, p_flag) &&
                   p_serializer->writeHeaderSingleStringVariable(String("sourceNode"), m_sourceNode, p_flag) &&
                   p_serializer->writeHeaderSingleStringVariable(String("sourcePort"), m_port.m_sourcePort, p_flag);
        }
        return p_serializer->writeSingleStringVariable(String("key"), m_port.m_key, 1) &&
               p_serializer->writeSingleStringVariable(String("label"), m_port.m_label, 1) &&
               p_serializer->writeSingleStringVariable(String("type"), m_port.m_type, 1) &&
               p_serializer->writeSingleBooleanVariable(String("output"), output, 1) &&
               p_serializer->writeSingleStringVariable(String("sourceNode"), m_sourceNode, 1) &&
               p_serializer->writeSingleStringVariable(String("sourcePort"), m_port.m_sourcePort, 1);
    }
};

class GuiExpressionPortEncodings : public testing::Test {
protected:
    // The setup exists before the test body runs and is destroyed with the fixture after it.
    vek_test::CoreSetup m_setup{true};
};

}  // namespace

// Each port reads back whole into a port whose every field differs; the
// zero GUID is stored as its 36-character text.
TEST_F(GuiExpressionPortEncodings, PortsRoundTrip)
{
    // The first port has quotes, an ampersand and angle brackets that the text encodings must
    // escape, the second a non-ASCII letter, a line break, the zero GUID and an empty source port,
    // and the last is left as constructed.
    const GuiExpressionPort ports[] = {
        makePort("albedo", "Base \"colour\" <&>", "ColorRGBA{float}", 0, kSourceText, "rgba"),
        makePort("out", "Résultat\nline two", "float", 1, kZeroText, ""),
        GuiExpressionPort(),
    };
    for (const char* encoding : vek_test::kEncodings) {
        for (const GuiExpressionPort& port : ports) {
            SCOPED_TRACE(std::string(encoding) + " " + port.m_key.getData());
            const std::vector<uint8_t> bytes = write(encoding, port);
            GuiExpressionPort readBack = keptPort();
            ASSERT_EQ(read(encoding, bytes, readBack), 1) << text(bytes);
            EXPECT_EQ(fields(readBack), fields(port));
            // A zero GUID must be present in the stream and not merely be absent and read as a
            // default. Its 36 characters divide evenly by three, so base64 makes them 48
            // characters without padding, and the whole constant can be searched for.
            if (port.m_sourceNode == GUID_t{}) {
                const bool binary = std::string(encoding) == "raw" || std::string(encoding) == "vbf";
                EXPECT_NE(text(bytes).find(binary ? kZeroTextBase64 : kZeroText), std::string::npos) << text(bytes);
            }
        }
    }
}

// An empty "sourceNode" keeps the GUID; a text that is not a whole GUID
// fails the read and keeps it, leaving "sourcePort" unread.
TEST_F(GuiExpressionPortEncodings, SourceNodeTexts)
{
    // Base for the cases that alter it: adding "0" makes 37 characters, one more than a whole GUID
    // has.
    const std::string whole(kSourceText);
    struct Case {
        const char* what;
        std::string text;
        bool_t result;
        const char* guid;
    };
    // Each case gives the stored text, the expected result of the read and the GUID held
    // afterwards. Upper case is accepted and converts back to the lower-case text; the empty text
    // succeeds but leaves the GUID alone.
    const Case cases[] = {
        {"whole", whole, 1, kSourceText},
        {"upper case", "98880CE6-8E7D-4D88-89A8-8A97997C03B1", 1, kSourceText},
        {"empty", "", 1, kKeptText},
        {"two digits", "12", 0, kKeptText},
        {"37 characters", whole + "0", 0, kKeptText},
        {"non-hex digit", "z8880ce6-8e7d-4d88-89a8-8a97997c03b1", 0, kKeptText},
    };
    for (const char* encoding : vek_test::kEncodings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(encoding) + " " + c.what);
            // The port inside the image has the zero GUID, which is never written; c.text takes
            // its place in the stream.
            PortImage image{makePort("in", "In", "float", 0, kZeroText, "value"), String(c.text.c_str())};
            const std::vector<uint8_t> bytes = write(encoding, image);
            GuiExpressionPort port = keptPort();
            // EXPECT lets the checks below run after a refused text as well, since the state left
            // behind by a failed read is part of what is tested.
            EXPECT_EQ(read(encoding, bytes, port), c.result) << text(bytes);
            EXPECT_STREQ(vek_convertGUIDToString(port.m_sourceNode).getData(), c.guid);
            // The fields stored before "sourceNode" are applied even when the read fails there:
            // the type changes from "t" to "float" and the flag from 1 to 0.
            EXPECT_STREQ(port.m_type.getData(), "float");
            EXPECT_EQ(port.m_output, 0);
            // This field is stored after "sourceNode", so it becomes "value" on success and stays
            // "p" when the read stops early.
            EXPECT_STREQ(port.m_sourcePort.getData(), c.result ? "value" : "p");
        }
    }
    // The image writes what the port writes.
    const GuiExpressionPort port = makePort("in", "In", "float", 0, kSourceText, "value");
    const PortImage image{port, String(kSourceText)};
    for (const char* encoding : vek_test::kEncodings) {
        // Equal bytes for an intact GUID show that PortImage has the shape of a real port, so the
        // results above hold for streams of ports. A change to how ports are written has to be
        // repeated in PortImage.
        EXPECT_EQ(write(encoding, image), write(encoding, port)) << encoding;
    }
}

// pugixml sees the six fields as the element's attributes, RapidJSON as the
// object's keys, in field order, with their values.
TEST_F(GuiExpressionPortEncodings, OutsideParsersSeeTheSixKeys)
{
    const GuiExpressionPort port = makePort("albedo", "Base \"colour\" <&>", "float", 1, kSourceText, "rgba");
    const std::vector<std::string> keys = {"key", "label", "type", "output", "sourceNode", "sourcePort"};
    // Runs parallel to keys. The entry for "output" is empty because that field is skipped in both
    // loops and checked as a boolean.
    const std::vector<std::string> values = {"albedo", "Base \"colour\" <&>", "float", "", kSourceText, "rgba"};

    const std::string xmlText = text(write("xml", port));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(xmlText.c_str())) << xmlText;
    const pugi::xml_node value = xml.child("value");
    std::vector<std::string> attributes;
    for (const pugi::xml_attribute attribute : value.attributes()) {
        attributes.push_back(attribute.name());
    }
    // Comparing whole vectors checks number, names and order of the attributes at once.
    EXPECT_EQ(attributes, keys) << xmlText;
    // The fields sit in the attributes alone; a child element would mean that the other pass had
    // written something too.
    EXPECT_TRUE(value.first_child().empty()) << xmlText;
    for (size_t index = 0; index < keys.size(); ++index) {
        if (keys[index] != "output") {
            EXPECT_EQ(std::string(value.attribute(keys[index].c_str()).value()), values[index]) << keys[index];
        }
    }
    // Read through as_bool, so the test does not fix how the flag is spelled in the XML.
    EXPECT_TRUE(value.attribute("output").as_bool()) << xmlText;

    const std::string jsonText = text(write("json", port));
    rapidjson::Document json;
    // The temporary string lives until the end of this statement, which is enough because Parse
    // copies the strings into the document.
    json.Parse(vek_test::rapidJsonText(jsonText).c_str());
    ASSERT_FALSE(json.HasParseError()) << jsonText;
    // Has to come before the lookup below, because operator[] of RapidJSON asserts on a missing
    // key instead of returning an error.
    ASSERT_TRUE(json.HasMember("value")) << jsonText;
    const rapidjson::Value& top = json["value"];
    ASSERT_TRUE(top.IsObject()) << jsonText;
    EXPECT_EQ(vek_test::memberNames(top), keys) << jsonText;
    for (size_t index = 0; index < keys.size(); ++index) {
        if (keys[index] != "output") {
            // GetString asserts on any other type, so the type is checked first, with ASSERT to
            // leave the test before the call.
            ASSERT_TRUE(top[keys[index].c_str()].IsString()) << keys[index];
            EXPECT_EQ(std::string(top[keys[index].c_str()].GetString()), values[index]) << keys[index];
        }
    }
    // JSON has a boolean type, so unlike in the XML the flag must be a real true or false and not
    // a string or a number.
    ASSERT_TRUE(top["output"].IsBool()) << jsonText;
    EXPECT_TRUE(top["output"].GetBool());
}

}  // namespace test_gui_expression_port_encodings
