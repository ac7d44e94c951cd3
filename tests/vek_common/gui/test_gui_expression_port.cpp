// Expression ports through the recording serializer and the replaying
// deserializer: the six simple values in one pass, the GUID as its text, the
// first failing call ending a write or a read, and "sourceNode" texts that
// are not a whole GUID.
#include "vek_common/gui/vek_gui_expression_port.h"
#include "vek_common/guids/vek_guid.h"

#include "vek_common/vek_test_value_serializer.h"
#include "vek_test_stdout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_gui_expression_port {

namespace {

using namespace vek;

const char* const kSourceText = "98880ce6-8e7d-4d88-89a8-8a97997c03b1";
const char* const kKeptText = "0f1e2d3c-4b5a-4968-8786-a5b4c3d2e1f0";
const char* const kZeroText = "00000000-0000-0000-0000-000000000000";

GUID_t guidOf(const char* p_text)
{
    GUID_t guid{};
    EXPECT_EQ(vek_parseGUID(guid, p_text), 1) << p_text;
    return guid;
}

GuiExpressionPort makePort()
{
    GuiExpressionPort port;
    port.m_key = "albedo";
    port.m_label = "Base colour";
    port.m_type = "ColorRGBA{float}";
    port.m_output = 0;
    port.m_sourceNode = guidOf(kSourceText);
    port.m_sourcePort = "rgba";
    return port;
}

// A port whose every field differs from makePort's.
GuiExpressionPort makeOtherPort()
{
    GuiExpressionPort port;
    port.m_key = "k";
    port.m_label = "l";
    port.m_type = "t";
    port.m_output = 1;
    port.m_sourceNode = guidOf(kKeptText);
    port.m_sourcePort = "p";
    return port;
}

std::vector<std::string> fields(const GuiExpressionPort& p_port)
{
    return {p_port.m_key.getData(), p_port.m_label.getData(), p_port.m_type.getData(),
            p_port.m_output ? "1" : "0", vek_convertGUIDToString(p_port.m_sourceNode).getData(),
            p_port.m_sourcePort.getData()};
}

using vek_test::captureStdout;

const std::vector<std::string> kHeaderCalls = {
    "writeHeaderSingleStringVariable key",        "writeHeaderSingleStringVariable label",
    "writeHeaderSingleStringVariable type",       "writeHeaderSingleBooleanVariable output",
    "writeHeaderSingleStringVariable sourceNode", "writeHeaderSingleStringVariable sourcePort",
};

}  // namespace

TEST(GuiExpressionPort, ClassName)
{
    EXPECT_STREQ(GuiExpressionPort::getClassNameStatic().getData(), "GuiExpressionPort");
    EXPECT_EQ(&GuiExpressionPort::getClassNameStatic(), &GuiExpressionPort::getClassNameStatic());
}

// Binary encodings get one pass, text encodings the six values as
// attributes in their first pass and nothing in the second; the header pass
// declares each field once. A zero GUID is written as its 36-character text.
TEST(GuiExpressionPort, WritesSixSimpleValues)
{
    const std::vector<std::string> values = {
        "writeSingleStringVariable key=albedo attr",
        "writeSingleStringVariable label=Base colour attr",
        "writeSingleStringVariable type=ColorRGBA{float} attr",
        "writeSingleBooleanVariable output=0 attr",
        std::string("writeSingleStringVariable sourceNode=") + kSourceText + " attr",
        "writeSingleStringVariable sourcePort=rgba attr",
    };
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const GuiExpressionPort port = makePort();
        bool_t flag = 0;
        vek_test::RecordingValueSerializer header(binary);
        ASSERT_EQ(port.writeSerialized(&header, 1, flag), 1);
        EXPECT_EQ(header.m_calls, kHeaderCalls);
        EXPECT_EQ(flag, 0);

        vek_test::RecordingValueSerializer serializer(binary);
        ASSERT_EQ(port.writeSerialized(&serializer, 0, flag), 1);
        EXPECT_EQ(serializer.m_calls, values);
        EXPECT_TRUE(serializer.m_unexpected.empty());

        GuiExpressionPort unlinked;
        vek_test::RecordingValueSerializer zero(binary);
        ASSERT_EQ(unlinked.writeSerialized(&zero, 0, flag), 1);
        EXPECT_EQ(zero.m_values["sourceNode"], kZeroText);
        EXPECT_EQ(zero.m_values["sourceNode"].size(), VEK_GUID_TEXT_LENGTH);
        EXPECT_EQ(zero.m_values["key"], "");
        EXPECT_EQ(zero.m_values["output"], "0");
    }
}

// The first failing call ends the write: nothing after it is written.
TEST(GuiExpressionPort, WriteStopsAtTheFirstFailingCall)
{
    const GuiExpressionPort port = makePort();
    for (bool_t headerPass : {0, 1}) {
        for (int failAt = 0; failAt < 6; ++failAt) {
            SCOPED_TRACE(std::string(headerPass ? "header " : "values ") + std::to_string(failAt));
            vek_test::RecordingValueSerializer serializer(false);
            serializer.m_failAt = failAt;
            bool_t flag = 0;
            EXPECT_EQ(port.writeSerialized(&serializer, headerPass, flag), 0);
            EXPECT_EQ(serializer.m_calls.size(), static_cast<size_t>(failAt + 1));
        }
    }
}

// What was written reads back into a port whose every field differs.
TEST(GuiExpressionPort, ReadsBackWhatWasWritten)
{
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        for (const GuiExpressionPort& written : {makePort(), makeOtherPort(), GuiExpressionPort()}) {
            vek_test::RecordingValueSerializer serializer(binary);
            bool_t flag = 0;
            ASSERT_EQ(written.writeSerialized(&serializer, 0, flag), 1);
            vek_test::ReplayDeserializer reader(serializer.m_values);
            GuiExpressionPort read = written.m_output ? makePort() : makeOtherPort();
            ASSERT_EQ(read.readSerialized(&reader), 1);
            EXPECT_EQ(fields(read), fields(written));
        }
    }
}

// An empty or absent "sourceNode" keeps the GUID; a whole GUID of either
// case replaces it; any other text fails the read with a warning, keeps the
// GUID and leaves "sourcePort" unread.
TEST(GuiExpressionPort, SourceNodeTexts)
{
    const std::string whole(kSourceText);
    struct Case {
        const char* what;
        std::string text;  // "absent": no field
        bool_t result;
        const char* guid;
    };
    const Case cases[] = {
        {"whole", whole, 1, kSourceText},
        {"upper case", "98880CE6-8E7D-4D88-89A8-8A97997C03B1", 1, kSourceText},
        {"zero", kZeroText, 1, kZeroText},
        {"empty", "", 1, kKeptText},
        {"absent", "absent", 1, kKeptText},
        {"two digits", "12", 0, kKeptText},
        {"37 characters", whole + "0", 0, kKeptText},
        {"35 characters", whole.substr(0, 35), 0, kKeptText},
        {"non-hex digit", "98880ce6-8e7d-4d88-89a8-8a97997c03bg", 0, kKeptText},
        {"no hyphens", "98880ce68e7d4d8889a88a97997c03b1", 0, kKeptText},
        {"hyphen moved", "98880ce68-e7d-4d88-89a8-8a97997c03b1", 0, kKeptText},
        {"leading space", " " + whole.substr(0, 35), 0, kKeptText},
        {"sign", "+8880ce6-8e7d-4d88-89a8-8a97997c03b1", 0, kKeptText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vek_test::ValueMap values = {{"key", "in"}, {"label", "In"}, {"type", "float"},
                                     {"output", "0"}, {"sourcePort", "value"}};
        if (c.text != "absent") {
            values["sourceNode"] = c.text;
        }
        vek_test::ReplayDeserializer reader(values);
        GuiExpressionPort port = makeOtherPort();
        bool_t result = 0;
        const std::string log = captureStdout([&]() { result = port.readSerialized(&reader); });
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(vek_convertGUIDToString(port.m_sourceNode).getData(), c.guid);
        EXPECT_STREQ(port.m_key.getData(), "in");
        EXPECT_EQ(port.m_output, 0);
        if (c.result) {
            EXPECT_EQ(log, "");
            EXPECT_STREQ(port.m_sourcePort.getData(), "value");
        } else {
            EXPECT_EQ(log, "WARN : Unable to read expression port: sourceNode \"" + c.text + "\" is not a GUID\n");
            EXPECT_STREQ(port.m_sourcePort.getData(), "p");
            EXPECT_EQ(reader.m_reads.back(), "sourceNode");
        }
    }
}

// The first failing read ends the read: the fields before it hold the new
// values, the later ones their old ones.
TEST(GuiExpressionPort, ReadStopsAtTheFirstFailingRead)
{
    vek_test::RecordingValueSerializer serializer(true);
    bool_t flag = 0;
    ASSERT_EQ(makePort().writeSerialized(&serializer, 0, flag), 1);
    const char* const names[] = {"key", "label", "type", "output", "sourceNode", "sourcePort"};
    const std::vector<std::string> newFields = fields(makePort());
    const std::vector<std::string> oldFields = fields(makeOtherPort());
    for (size_t failing = 0; failing < 6; ++failing) {
        SCOPED_TRACE(names[failing]);
        vek_test::ReplayDeserializer reader(serializer.m_values);
        reader.m_failOn = names[failing];
        GuiExpressionPort port = makeOtherPort();
        EXPECT_EQ(port.readSerialized(&reader), 0);
        std::vector<std::string> expected(newFields.begin(), newFields.begin() + failing);
        expected.insert(expected.end(), oldFields.begin() + failing, oldFields.end());
        EXPECT_EQ(fields(port), expected);
        EXPECT_EQ(reader.m_reads.size(), failing + 1);
    }
}

}  // namespace test_gui_expression_port
