// AgentDescription stored in the four encodings: round trips with and without
// a token, the attributes and the token's element as pugixml and RapidJSON
// read them, the fields of each pass and of the header in order, and a token
// text that is not a GUID failing the load.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_i_agent_description.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/transport/vek_agent_description.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_test_owned.h"
#include "vek_test_saved_text.h"

namespace test_agent_description_encodings {

using namespace vek;
using vek_test::loadText;
using vek_test::Owned;
using vek_test::rapidJsonText;
using vek_test::savedText;

constexpr GUID_t kToken = vek_makeGUID("0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3");
const char* const kTokenText = "0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3";

// Writes the stored layout of an agent with any token text.
class AnyTokenAgent : public AgentDescription {
public:
    explicit AnyTokenAgent(const std::string& p_tokenText) : m_tokenText(p_tokenText.c_str()) {}

    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        if (p_serializer->isBinaryFormat()) {
            return writePass(p_serializer, 0, p_header, p_hasObjectMembers);
        }
        return writePass(p_serializer, 1, p_header, p_hasObjectMembers) &&
               writePass(p_serializer, 0, p_header, p_hasObjectMembers);
    }

    bool_t writePass(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
    {
        if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
            return 0;
        }
        if (p_header) {
            return p_serializer->writeHeaderSingleStringVariable(String("tokenGUID"), m_tokenText,
                                                                 p_hasObjectMembers) &&
                   p_serializer->writeHeaderSingleUInt32Variable(String("pid"), m_pid, p_hasObjectMembers) &&
                   p_serializer->writeHeaderSingleUInt32Variable(String("sid"), m_sid, p_hasObjectMembers) &&
                   p_serializer->writeHeaderSingleBooleanVariable(String("system"), m_system, p_hasObjectMembers);
        }
        const bool_t binary = p_serializer->isBinaryFormat();
        if ((binary || !p_firstPass) && !p_serializer->writeSingleStringVariable(String("tokenGUID"), m_tokenText, 0)) {
            return 0;
        }
        if (binary || p_firstPass) {
            return p_serializer->writeSingleUInt32Variable(String("pid"), m_pid, 0, 1) &&
                   p_serializer->writeSingleUInt32Variable(String("sid"), m_sid, 0, 1) &&
                   p_serializer->writeSingleBooleanVariable(String("system"), m_system, 1);
        }
        return 1;
    }

    String m_tokenText;
};

// Notes the uint32 and boolean fields too.
class AgentRecordingSerializer : public vek_test::RecordingSerializer {
public:
    explicit AgentRecordingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t& p_value, bool_t, bool_t p_asAttribute,
                                     ValueTextConverter<uint32_t>) override
    {
        m_fields.push_back({"uint32", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
        return 1;
    }
    bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t& p_value, bool_t&) override
    {
        m_fields.push_back({"header uint32", p_name.getData(), std::to_string(p_value), false});
        return 1;
    }
    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                      ValueTextConverter<bool_t>) override
    {
        m_fields.push_back({"boolean", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
        return 1;
    }
    bool_t writeHeaderSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t&) override
    {
        m_fields.push_back({"header boolean", p_name.getData(), std::to_string(p_value), false});
        return 1;
    }
};

class AgentDescriptionEncodingsTest : public testing::Test {
protected:
    AgentDescriptionEncodingsTest() : m_setup(true) {}

    static IAgentDescription* makeAgent(bool p_withToken)
    {
        IAgentDescription* agent = vek_createObject<IAgentDescription>();
        agent->getGUID();
        if (p_withToken) {
            agent->setTokenGUID(kToken);
        }
        agent->setPid(4000000000u);
        agent->setSid(7);
        agent->setSystem(1);
        return agent;
    }

    // The stored text with its one occurrence of p_from replaced.
    static std::string replaced(std::string p_text, const std::string& p_from, const std::string& p_to)
    {
        const size_t at = p_text.find(p_from);
        EXPECT_NE(at, std::string::npos);
        EXPECT_EQ(p_text.find(p_from, at + 1), std::string::npos);
        if (at != std::string::npos) {
            p_text.replace(at, p_from.size(), p_to);
        }
        return p_text;
    }

    vek_test::CoreSetup m_setup;
};

TEST_F(AgentDescriptionEncodingsTest, RoundTripsWithAndWithoutAToken)
{
    for (const char* format : vek_test::kEncodings) {
        for (bool withToken : {false, true}) {
            SCOPED_TRACE(std::string(format) + (withToken ? " with token" : " without token"));
            Owned<IAgentDescription> agent(makeAgent(withToken));
            Owned<IObject> loaded(loadText(savedText(agent.get(), format), format));
            ASSERT_NE(loaded.get(), nullptr);
            IAgentDescription* read = dynamic_cast<IAgentDescription*>(loaded.get());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->getClassName(), "AgentDescription");
            EXPECT_EQ(read->getGUID(), agent->getGUID());
            EXPECT_EQ(read->getTokenGUID(), withToken ? kToken : GUID_t{});
            EXPECT_EQ(read->getPid(), 4000000000u);
            EXPECT_EQ(read->getSid(), 7u);
            EXPECT_EQ(read->isSystem(), 1);
        }
    }
}

TEST_F(AgentDescriptionEncodingsTest, TextEncodingsKeepTheNumbersAsAttributesAndTheTokenApart)
{
    for (bool withToken : {false, true}) {
        SCOPED_TRACE(withToken ? "with token" : "without token");
        Owned<IAgentDescription> agent(makeAgent(withToken));
        const std::string tokenText = withToken ? kTokenText : "";

        const std::string xml = savedText(agent.get(), "xml");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment)) << xml;
        pugi::xml_node object = document.child("fileObject");
        ASSERT_TRUE(object) << xml;
        EXPECT_STREQ(object.attribute("className").value(), "AgentDescription");
        EXPECT_STREQ(object.attribute("pid").value(), "4000000000");
        EXPECT_STREQ(object.attribute("sid").value(), "7");
        EXPECT_TRUE(object.attribute("system")) << xml;
        EXPECT_FALSE(object.attribute("tokenGUID")) << xml;
        pugi::xml_node token = object.child("tokenGUID");
        ASSERT_TRUE(token) << xml;
        EXPECT_EQ(std::string(token.text().get()), " \"" + tokenText + "\" ") << xml;

        const std::string json = rapidJsonText(savedText(agent.get(), "json"));
        rapidjson::Document parsed;
        parsed.Parse(json.c_str(), json.size());
        ASSERT_FALSE(parsed.HasParseError()) << json;
        ASSERT_TRUE(parsed.HasMember("fileObject")) << json;
        const rapidjson::Value& top = parsed["fileObject"];
        ASSERT_TRUE(top.HasMember("tokenGUID") && top["tokenGUID"].IsString()) << json;
        EXPECT_EQ(std::string(top["tokenGUID"].GetString()), tokenText);
        ASSERT_TRUE(top.HasMember("pid") && top["pid"].IsUint() && top.HasMember("sid") && top.HasMember("system"))
            << json;
        EXPECT_EQ(top["pid"].GetUint(), 4000000000u);
        EXPECT_EQ(top["sid"].GetUint(), 7u);
        EXPECT_TRUE(top["system"].IsTrue()) << json;
    }
}

// A binary encoding has one pass in the stored order; a text encoding has
// the attributes in its first pass and the token in its second; the header
// declares "tokenGUID", "pid", "sid", "system" after the Object's "guid".
TEST_F(AgentDescriptionEncodingsTest, FieldsOfEachPassAndOfTheHeader)
{
    Owned<IAgentDescription> agent(makeAgent(true));
    const std::string guid = vek_convertGUIDToString(agent->getGUID()).getData();
    using vek_test::WrittenField;
    const std::vector<WrittenField> binary = {{"string", "guid", guid, true},
                                              {"string", "tokenGUID", kTokenText, false},
                                              {"uint32", "pid", "4000000000", true},
                                              {"uint32", "sid", "7", true},
                                              {"boolean", "system", "1", true}};
    const std::vector<WrittenField> text = {binary[0], binary[2], binary[3], binary[4], binary[1]};
    const std::vector<WrittenField> header = {{"header string", "guid", guid, false},
                                              {"header string", "tokenGUID", kTokenText, false},
                                              {"header uint32", "pid", "4000000000", false},
                                              {"header uint32", "sid", "7", false},
                                              {"header boolean", "system", "1", false}};
    struct Case {
        bool_t m_binary;
        bool_t m_header;
        const std::vector<WrittenField>* m_expected;
    };
    for (const Case& entry : {Case{1, 0, &binary}, Case{0, 0, &text}, Case{1, 1, &header}}) {
        SCOPED_TRACE(std::string(entry.m_binary ? "binary" : "text") + (entry.m_header ? " header" : ""));
        AgentRecordingSerializer serializer(entry.m_binary);
        bool_t hasObjectMembers = 0;
        ASSERT_EQ(agent->writeSerialized(&serializer, entry.m_header, hasObjectMembers), 1);
        EXPECT_EQ(serializer.m_fields, *entry.m_expected);
    }
}

// Stored token texts as a reader meets them: a GUID (either case), the
// empty text (no token), and texts that are not a GUID, which fail the whole
// load in every encoding.
TEST_F(AgentDescriptionEncodingsTest, ATokenThatIsNotAGUIDFailsTheRead)
{
    struct Case {
        const char* m_text;
        bool m_reads;
        GUID_t m_token;
    };
    const Case cases[] = {
        {kTokenText, true, kToken},
        {"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3", true, kToken},
        {"", true, GUID_t{}},
        {"0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2dz", false, GUID_t{}},
        {"0a1b2c3d+4e5f-4a6b-8c7d-8e9fa0b1c2d3", false, GUID_t{}},
        {"0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d", false, GUID_t{}},
        {"0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d33", false, GUID_t{}},
        {"none", false, GUID_t{}},
    };
    size_t failures = 0;
    for (const char* format : vek_test::kEncodings) {
        for (const Case& entry : cases) {
            SCOPED_TRACE(std::string(format) + " \"" + entry.m_text + "\"");
            Owned<AnyTokenAgent> forged(new AnyTokenAgent(entry.m_text));
            forged->setPid(12);
            Owned<IObject> loaded(loadText(savedText(forged.get(), format), format));
            if (!entry.m_reads) {
                EXPECT_EQ(loaded.get(), nullptr);
                ++failures;
                continue;
            }
            ASSERT_NE(loaded.get(), nullptr);
            IAgentDescription* read = dynamic_cast<IAgentDescription*>(loaded.get());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->getTokenGUID(), entry.m_token);
            EXPECT_EQ(read->getPid(), 12u);
        }
    }
    EXPECT_EQ(m_setup.countInLog("tokenGUID is not a GUID"), failures);
}

TEST_F(AgentDescriptionEncodingsTest, CopyCloneAndClear)
{
    Owned<IAgentDescription> agent(makeAgent(true));
    Owned<IAgentDescription> copy(vek_createObject<IAgentDescription>());
    copy->copyFromSameClass(agent.get());
    Owned<IObject> clone(agent->clone());
    for (IObject* object : {static_cast<IObject*>(copy.get()), clone.get()}) {
        IAgentDescription* read = dynamic_cast<IAgentDescription*>(object);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getGUID(), agent->getGUID());
        EXPECT_EQ(read->getTokenGUID(), kToken);
        EXPECT_EQ(read->getPid(), 4000000000u);
        EXPECT_EQ(read->getSid(), 7u);
        EXPECT_EQ(read->isSystem(), 1);
    }
    agent->clear();
    EXPECT_EQ(agent->getTokenGUID(), GUID_t{});
    EXPECT_EQ(agent->getPid(), 0u);
    EXPECT_EQ(agent->getSid(), 0u);
    EXPECT_EQ(agent->isSystem(), 0);
}

}  // namespace test_agent_description_encodings
