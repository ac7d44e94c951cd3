// Transport requests and proposals in the four encodings: round trips, the
// version first and as an attribute in the text encodings, the requirements
// by name (a number where a value has none), absent requirements read as
// NONE, and names a record does not know.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/transport/vek_test_negotiation_records.h"
#include "vek_common/transport/vek_transport_proposal.h"
#include "vek_common/transport/vek_transport_request.h"
#include "vek_core/serialization/vek_test_enum_field_texts.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_transport_record_encodings {

namespace {

using namespace vek;
using vek_test::fieldsOf;

const char* const kRequestKeys[] = {"version",          "fecRaid5",            "fecReedSolomon",
                                    "fec",              "sendDatagramSize",    "recvDatagramSize",
                                    "sendMinDatagramSize", "sendMaxDatagramSize", "recvMinDatagramSize",
                                    "recvMaxDatagramSize"};
const size_t kProposalKeyCount = 6;

TransportRequest makeRequest()
{
    TransportRequest request;
    request.m_version = 0xFFFFFFF0u;
    request.m_fecRaid5 = VEK_REQUIREMENT_MANDATORY_16;
    request.m_fecReedSolomon = VEK_REQUIREMENT_OPTIONAL_3;
    request.m_fec = 1;
    request.m_sendDatagramSize = 1200;
    request.m_recvDatagramSize = 0;
    request.m_sendMinDatagramSize = 51;
    request.m_sendMaxDatagramSize = 65507;
    request.m_recvMinDatagramSize = 576;
    request.m_recvMaxDatagramSize = 0xFFFFFFFFu;
    return request;
}

TransportProposal makeProposal()
{
    TransportProposal proposal;
    proposal.m_version = 3;
    proposal.m_fecRaid5 = VEK_REQUIREMENT_MANDATORY;
    proposal.m_fecReedSolomon = VEK_REQUIREMENT_OPTIONAL;
    proposal.m_fec = 1;
    proposal.m_sendDatagramSize = 2920;
    proposal.m_recvDatagramSize = 1400;
    return proposal;
}

template <typename R>
std::string writeText(const char* p_encoding, const R& p_record)
{
    const std::vector<uint8_t> bytes = vek_test::write(p_encoding, p_record, p_record.getTypeName());
    return std::string(bytes.begin(), bytes.end());
}

template <typename R>
bool_t readText(const char* p_encoding, const std::string& p_text, R& p_record)
{
    return vek_test::read(p_encoding, std::vector<uint8_t>(p_text.begin(), p_text.end()), p_record);
}

// Records a read has to overwrite.
TransportRequest filledRequest()
{
    TransportRequest request;
    request.m_version = 5;
    request.m_fecRaid5 = VEK_REQUIREMENT_OPTIONAL_1;
    request.m_fecReedSolomon = VEK_REQUIREMENT_MANDATORY_9;
    for (uint32_t* size : {&request.m_sendDatagramSize, &request.m_recvDatagramSize, &request.m_sendMinDatagramSize,
                           &request.m_sendMaxDatagramSize, &request.m_recvMinDatagramSize,
                           &request.m_recvMaxDatagramSize}) {
        *size = 77;
    }
    return request;
}

TransportProposal filledProposal()
{
    TransportProposal proposal;
    proposal.m_version = 5;
    proposal.m_fecRaid5 = VEK_REQUIREMENT_OPTIONAL;
    proposal.m_fecReedSolomon = VEK_REQUIREMENT_MANDATORY;
    proposal.m_sendDatagramSize = 77;
    proposal.m_recvDatagramSize = 77;
    return proposal;
}

class TransportRecordEncodingsTest : public testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

}  // namespace

TEST_F(TransportRecordEncodingsTest, RoundTrips)
{
    TransportRequest unnamedRequest;
    unnamedRequest.m_fecRaid5 = static_cast<RequestRequirementEnum>(200);
    unnamedRequest.m_fecReedSolomon = static_cast<RequestRequirementEnum>(35);
    TransportProposal unnamedProposal;
    unnamedProposal.m_fecRaid5 = static_cast<ProposalRequirementEnum>(3);
    unnamedProposal.m_fecReedSolomon = static_cast<ProposalRequirementEnum>(255);

    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        for (const TransportRequest& request : {makeRequest(), TransportRequest(), unnamedRequest}) {
            TransportRequest read = filledRequest();
            ASSERT_EQ(readText(encoding, writeText(encoding, request), read), 1);
            EXPECT_EQ(fieldsOf(read), fieldsOf(request));
        }
        for (const TransportProposal& proposal : {makeProposal(), TransportProposal(), unnamedProposal}) {
            TransportProposal read = filledProposal();
            ASSERT_EQ(readText(encoding, writeText(encoding, proposal), read), 1);
            EXPECT_EQ(fieldsOf(read), fieldsOf(proposal));
        }
    }
}

// pugixml and RapidJSON read the documents: "version" is the element's one
// attribute (XML) and the first member (JSON); the other keys follow in
// order, the requirements by name, or as numbers where they have none.
TEST_F(TransportRecordEncodingsTest, OutsideParsersReadTheDocuments)
{
    TransportRequest unnamed = makeRequest();
    unnamed.m_fecReedSolomon = static_cast<RequestRequirementEnum>(35);
    TransportProposal proposal = makeProposal();
    proposal.m_fecReedSolomon = static_cast<ProposalRequirementEnum>(3);

    struct Document {
        const char* m_label;
        std::string m_xml;
        std::string m_json;
        size_t m_keyCount;
        std::string m_version;
        std::vector<std::string> m_requirements;
    };
    const Document documents[] = {
        {"request", writeText("xml", makeRequest()), writeText("json", makeRequest()), 10, "4294967280",
         {"MANDATORY_16", "OPTIONAL_3"}},
        {"request without a name", writeText("xml", unnamed), writeText("json", unnamed), 10, "4294967280",
         {"MANDATORY_16", "#35"}},
        {"proposal", writeText("xml", proposal), writeText("json", proposal), kProposalKeyCount, "3",
         {"MANDATORY", "#3"}},
    };
    for (const Document& document : documents) {
        SCOPED_TRACE(document.m_label);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(document.m_xml.c_str())) << document.m_xml;
        const pugi::xml_node value = xml.child("value");
        std::vector<std::string> attributes;
        for (const pugi::xml_attribute attribute : value.attributes()) {
            attributes.push_back(std::string(attribute.name()) + "=" + attribute.value());
        }
        EXPECT_EQ(attributes, std::vector<std::string>{"version=" + document.m_version}) << document.m_xml;
        std::vector<std::string> children;
        for (const pugi::xml_node child : value.children()) {
            children.push_back(child.name());
        }
        EXPECT_EQ(children, std::vector<std::string>(kRequestKeys + 1, kRequestKeys + document.m_keyCount))
            << document.m_xml;

        rapidjson::Document json;
        json.Parse(vek_test::rapidJsonText(document.m_json).c_str());
        ASSERT_FALSE(json.HasParseError()) << document.m_json;
        const rapidjson::Value& top = json["value"];
        ASSERT_TRUE(top.IsObject()) << document.m_json;
        std::vector<std::string> members;
        for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
            members.push_back(it->name.GetString());
        }
        EXPECT_EQ(members, std::vector<std::string>(kRequestKeys, kRequestKeys + document.m_keyCount))
            << document.m_json;
        ASSERT_TRUE(top["version"].IsUint()) << document.m_json;
        EXPECT_EQ(std::to_string(top["version"].GetUint()), document.m_version);

        vek_test::expectEnumFieldTexts(document.m_xml, vek_test::withLowerCaseBooleans(document.m_json),
                                       kRequestKeys + 1, document.m_requirements);
    }
}

// The binary encodings store the requirements as numbers: no name reaches
// their bytes.
TEST_F(TransportRecordEncodingsTest, BinaryEncodingsStoreNumbers)
{
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string bytes = writeText(encoding, makeRequest());
        EXPECT_EQ(bytes.find("MANDATORY"), std::string::npos);
        EXPECT_EQ(bytes.find("OPTIONAL"), std::string::npos);
    }
}

// A requirement the document lacks reads as NONE, whatever the record held;
// another key it lacks keeps its value.
TEST_F(TransportRecordEncodingsTest, AbsentKeys)
{
    struct Document {
        const char* m_encoding;
        std::string m_text;
    };
    const Document documents[] = {
        {"xml", "<value version=\"9\">\n    <fec> TRUE </fec>\n    <recvDatagramSize> 1300 </recvDatagramSize>\n"
                "</value>"},
        {"json", "\"value\":{\"version\":9, \"fec\":TRUE, \"recvDatagramSize\":1300}"},
    };
    for (const Document& document : documents) {
        SCOPED_TRACE(document.m_encoding);
        TransportRequest request = filledRequest();
        ASSERT_EQ(readText(document.m_encoding, document.m_text, request), 1) << m_setup.logText();
        EXPECT_EQ(fieldsOf(request), (std::vector<uint32_t>{9, 0, 0, 1, 77, 1300, 77, 77, 77, 77}));

        TransportProposal proposal = filledProposal();
        ASSERT_EQ(readText(document.m_encoding, document.m_text, proposal), 1) << m_setup.logText();
        EXPECT_EQ(fieldsOf(proposal), (std::vector<uint32_t>{9, 0, 0, 1, 77, 1300}));
    }
}

// Text documents give a requirement by name or by number; a name outside the
// record's table is no value of it.
TEST_F(TransportRecordEncodingsTest, StoredRequirementTexts)
{
    struct Case {
        const char* m_encoding;
        const char* m_record;  // "request" or "proposal"
        const char* m_text;    // of fecRaid5
        bool m_read;
        uint32_t m_value;
    };
    const Case cases[] = {
        {"xml", "request", "OPTIONAL_12", true, VEK_REQUIREMENT_OPTIONAL_12},
        {"xml", "request", "34", true, VEK_REQUIREMENT_MANDATORY_16},
        {"xml", "proposal", "MANDATORY", true, VEK_REQUIREMENT_MANDATORY},
        {"xml", "proposal", "OPTIONAL_1", false, 0},
        {"xml", "request", "optional", false, 0},
        {"json", "request", "\"MANDATORY_1\"", true, VEK_REQUIREMENT_MANDATORY_1},
        {"json", "proposal", "\"OPTIONAL\"", true, VEK_REQUIREMENT_OPTIONAL},
        {"json", "proposal", "\"MANDATORY_2\"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_encoding) + " " + c.m_record + " " + c.m_text);
        const std::string text = std::string(c.m_encoding) == "xml"
                                     ? std::string("<value version=\"1\">\n    <fecRaid5> ") + c.m_text +
                                           " </fecRaid5>\n</value>"
                                     : std::string("\"value\":{\"version\":1, \"fecRaid5\":") + c.m_text + "}";
        uint32_t read = 0;
        uint32_t version = 0;
        bool_t result = 0;
        if (std::string(c.m_record) == "request") {
            TransportRequest request;
            result = readText(c.m_encoding, text, request);
            read = request.m_fecRaid5;
            version = request.m_version;
        } else {
            TransportProposal proposal;
            result = readText(c.m_encoding, text, proposal);
            read = proposal.m_fecRaid5;
            version = proposal.m_version;
        }
        EXPECT_EQ(result, c.m_read ? 1 : 0) << text;
        if (c.m_read) {
            EXPECT_EQ(read, c.m_value);
        }
        // Read before the failing key, it keeps its new value.
        EXPECT_EQ(version, 1u);
    }
}

}  // namespace test_transport_record_encodings
