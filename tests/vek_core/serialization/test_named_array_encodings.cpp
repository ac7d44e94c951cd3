// Arrays written with a converter: XML and JSON write each value's name (a
// number where the value has none), raw and vbf the numbers; all four read
// back through the same converter.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_named_array_encodings {

using namespace vek;

// Texts marked with a leading '=' (so a reader tells them from plain texts).
bool_t namedArrayMarkConverter(String& p_text, String& p_value, bool_t p_toValue)
{
    // One function serves both directions. Here p_value is the input and p_text the result, so t"1
    // is stored as =t"1; past this branch the roles are reversed.
    if (!p_toValue) {
        p_text = String("=");
        p_text += p_value;
        return 1;
    }
    const std::string text(p_text.getData(), p_text.getLength());
    // A text without the mark is refused instead of being passed through, so a reader that gets
    // unconverted text fails visibly. A lone "=" is accepted and gives an empty value.
    if (text.empty() || text[0] != '=') {
        return 0;
    }
    p_value = String(text.substr(1).c_str());
    return 1;
}

// Names 1 "ONE"; gives an empty name for 5.
bool_t namedArrayEmptyFiveConverter(String& p_text, int16_t& p_value, bool_t p_toValue)
{
    if (p_toValue) {
        if (std::string(p_text.getData(), p_text.getLength()) != "ONE") {
            return 0;
        }
        p_value = 1;
        return 1;
    }
    if (p_value == 1) {
        p_text = String("ONE");
        return 1;
    }
    // For 5 this reports success without touching p_text, so the name stays as the caller passed
    // it in. Other values return 0, meaning they have no name. Reading accepts ONE alone, so a 5
    // can come back only as a number.
    return p_value == 5 ? 1 : 0;
}

// "extend" (int16 through the extend names) and "texts" (marked strings).
struct NamedArrayRecord {
    std::vector<int16_t> m_extends;
    std::vector<std::string> m_texts;
    uint32_t m_perLine = 0;
    ValueTextConverter<int16_t> m_converter = &vek_convertExtendEnum;
    // Separate from m_converter because writing and reading use different record objects in these
    // tests; the setting counts on the object that does the reading.
    ValueTextConverter<int16_t> m_readConverter = &vek_convertExtendEnum;

    static const String& getClassNameStatic()
    {
        static const String s_name("NamedArrayRecord");
        return s_name;
    }

    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        const uint32_t count = static_cast<uint32_t>(m_extends.size());
        // The serializer takes a contiguous array of String, so the texts are converted first. The
        // vector is a local of the whole function and outlives the calls that receive its data
        // pointer.
        std::vector<String> texts;
        for (const std::string& text : m_texts) {
            texts.push_back(String(text.c_str()));
        }
        const uint32_t textCount = static_cast<uint32_t>(texts.size());
        if (p_header) {
            return p_serializer->writeHeaderMultipleInt16Variables(String("extend"), count, m_extends.data(),
                                                                   p_flag) &&
                   p_serializer->writeHeaderMultipleStringVariables(String("texts"), textCount, texts.data(), p_flag);
        }
        // A null m_converter switches off the marking of the texts as well, so one member yields a
        // record written entirely without converters. Reading always expects marked texts, so such
        // a record suits byte comparison, not a round trip through XML or JSON.
        return p_serializer->writeMultipleInt16Variables(String("extend"), count, m_extends.data(), m_perLine, 0,
                                                         m_converter) &&
               p_serializer->writeMultipleStringVariables(String("texts"), textCount, texts.data(), m_perLine,
                                                          m_converter != nullptr ? &namedArrayMarkConverter
                                                                                 : nullptr);
    }

    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        Array<int16_t> extends;
        Array<String> texts;
        // Both arrays are read into locals, and the members are replaced after both calls succeed.
        // A failed read therefore leaves the record as it was. The second call reuses exists,
        // whose content is not looked at.
        if (!p_deserializer->readMultipleInt16Variables(String("extend"), exists, extends, m_readConverter) ||
            !p_deserializer->readMultipleStringVariables(String("texts"), exists, texts, &namedArrayMarkConverter)) {
            return 0;
        }
        m_extends.assign(extends.getData(), extends.getData() + extends.getSize());
        m_texts.clear();
        for (size_t index = 0; index < texts.getSize(); ++index) {
            m_texts.push_back(std::string(texts.getData()[index].getData(), texts.getData()[index].getLength()));
        }
        return 1;
    }
};

std::string namedArrayText(const std::vector<uint8_t>& p_bytes)
{
    return std::string(p_bytes.begin(), p_bytes.end());
}

class NamedArrayEncodingsTest : public ::testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

// Named and unnamed values, one per line and all on one line, read back in
// every encoding.
TEST_F(NamedArrayEncodingsTest, RoundTrips)
{
    for (const char* encoding : vek_test::kEncodings) {
        for (uint32_t perLine : {0u, 1u, 2u}) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(perLine));
            NamedArrayRecord written;
            written.m_extends = {0, 1, 2, 3, -1, 2};
            // The texts hold a space, quotes and angle brackets, characters that a text encoding
            // has to quote or escape to keep the items apart and unchanged.
            written.m_texts = {"a b", "\"q\"", "<x>"};
            written.m_perLine = perLine;
            NamedArrayRecord read;
            ASSERT_TRUE(vek_test::read(encoding, vek_test::write(encoding, written), read));
            EXPECT_EQ(written.m_extends, read.m_extends);
            EXPECT_EQ(written.m_texts, read.m_texts);
        }
    }
}

// The names as pugixml and RapidJSON read them: XML tokens, JSON strings
// for names and numbers for the rest.
TEST_F(NamedArrayEncodingsTest, OutsideParsersReadNames)
{
    NamedArrayRecord record;
    record.m_extends = {2, 0, 3, 1, -7};
    record.m_texts = {"t\"1"};
    // A leading "#" stands for a value without a name. It is stripped before comparing and, for
    // JSON, also selects the check for a number instead of a string.
    const std::vector<std::string> expected = {"MIRROR", "NONE", "#3", "REPEAT", "#-7"};

    pugi::xml_document document;
    const std::string xml = namedArrayText(vek_test::write("xml", record));
    ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
    // Extraction splits on any whitespace, so the comparison does not depend on how the writer
    // spaces the values or breaks the lines.
    std::istringstream tokens(document.child("value").child("extend").text().get());
    std::vector<std::string> xmlTokens;
    for (std::string token; tokens >> token;) {
        xmlTokens.push_back(token);
    }
    ASSERT_EQ(expected.size(), xmlTokens.size()) << xml;

    const std::string json = namedArrayText(vek_test::write("json", record));
    rapidjson::Document parsed;
    // The writer's output is a bare "value" member; the added braces make it an object that
    // RapidJSON can parse as a document.
    parsed.Parse(("{" + json + "}").c_str());
    ASSERT_FALSE(parsed.HasParseError()) << json;
    const rapidjson::Value& extend = parsed["value"]["extend"];
    ASSERT_TRUE(extend.IsArray()) << json;
    ASSERT_EQ(expected.size(), extend.Size()) << json;
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(expected[index]);
        const bool number = expected[index][0] == '#';
        const std::string shown = number ? expected[index].substr(1) : expected[index];
        EXPECT_EQ(shown, xmlTokens[index]);
        if (number) {
            // The type is asserted first because GetInt on a value of another type trips
            // RapidJSON's own assertion instead of giving a readable test failure.
            ASSERT_TRUE(extend[static_cast<rapidjson::SizeType>(index)].IsInt());
            EXPECT_EQ(std::stoi(shown), extend[static_cast<rapidjson::SizeType>(index)].GetInt());
        } else {
            ASSERT_TRUE(extend[static_cast<rapidjson::SizeType>(index)].IsString());
            EXPECT_EQ(shown, extend[static_cast<rapidjson::SizeType>(index)].GetString());
        }
    }
    const rapidjson::Value& texts = parsed["value"]["texts"];
    ASSERT_TRUE(texts.IsArray() && texts.Size() == 1) << json;
    // The mark shows that the converter ran for strings too, and the inner quote shows that its
    // result was escaped properly for JSON.
    EXPECT_EQ(std::string("=t\"1"), texts[0].GetString());
}

// An empty name would leave no item: the number is written instead.
TEST_F(NamedArrayEncodingsTest, EmptyNameWritesTheNumber)
{
    NamedArrayRecord written;
    // The named 1 stands between two values with an empty name, so an item dropped on either side
    // would change the count or the order read back.
    written.m_extends = {5, 1, 5};
    written.m_converter = &namedArrayEmptyFiveConverter;
    written.m_readConverter = &namedArrayEmptyFiveConverter;
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = vek_test::write(encoding, written);
        // Finding ONE proves that the converter was in use; otherwise the numbers written for 5
        // could simply mean that it had been ignored.
        EXPECT_NE(std::string::npos, namedArrayText(bytes).find("ONE"));
        NamedArrayRecord read;
        // The default extend converter did not produce these names, so the reading record needs
        // the one that did.
        read.m_readConverter = &namedArrayEmptyFiveConverter;
        ASSERT_TRUE(vek_test::read(encoding, bytes, read));
        EXPECT_EQ(written.m_extends, read.m_extends);
    }
}

// Raw and vbf ignore the converter: the same bytes as without one.
TEST_F(NamedArrayEncodingsTest, BinaryEncodingsIgnoreConverter)
{
    NamedArrayRecord named;
    named.m_extends = {0, 1, 2, 3};
    named.m_texts = {"x"};
    // A copy that differs in its converter alone, so any difference between the two outputs has to
    // come from it.
    NamedArrayRecord plain = named;
    plain.m_converter = nullptr;
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        EXPECT_EQ(vek_test::write(encoding, plain), vek_test::write(encoding, named));
    }
}

}  // namespace test_named_array_encodings
