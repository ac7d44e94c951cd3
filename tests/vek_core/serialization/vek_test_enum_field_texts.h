// How outside parsers see a record of enumeration fields written in XML and
// JSON: each field a child element (never an attribute) and a JSON member,
// holding the name where the value has one (a JSON string) and the decimal
// number otherwise (a JSON number).
#ifndef VEK_TEST_ENUM_FIELD_TEXTS_H
#define VEK_TEST_ENUM_FIELD_TEXTS_H

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

namespace vek_test {

// p_text without the blanks around it.
inline std::string trimmedFieldText(const char* p_text)
{
    std::string text(p_text);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// p_xml and p_json hold the record as the member "value"; p_expected gives
// each field's text, a number written "#n".
inline void expectEnumFieldTexts(const std::string& p_xml, const std::string& p_json, const char* const* p_names,
                                 const std::vector<std::string>& p_expected)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(p_xml.c_str())) << p_xml;
    const pugi::xml_node value = document.child("value");
    rapidjson::Document parsed;
    parsed.Parse(("{" + p_json + "}").c_str());
    ASSERT_FALSE(parsed.HasParseError()) << p_json;
    ASSERT_TRUE(parsed.HasMember("value") && parsed["value"].IsObject()) << p_json;
    const rapidjson::Value& object = parsed["value"];
    for (size_t field = 0; field < p_expected.size(); ++field) {
        const char* name = p_names[field];
        const std::string& expected = p_expected[field];
        SCOPED_TRACE(std::string(name) + " " + expected);
        EXPECT_TRUE(value.attribute(name).empty());
        const bool number = expected[0] == '#';
        const std::string shown = number ? expected.substr(1) : expected;
        EXPECT_EQ(shown, trimmedFieldText(value.child(name).text().get())) << p_xml;
        ASSERT_TRUE(object.HasMember(name)) << p_json;
        if (number) {
            ASSERT_TRUE(object[name].IsInt64()) << p_json;
            EXPECT_EQ(std::stoll(shown), object[name].GetInt64());
        } else {
            ASSERT_TRUE(object[name].IsString()) << p_json;
            EXPECT_EQ(shown, object[name].GetString());
        }
    }
}

}  // namespace vek_test

#endif
