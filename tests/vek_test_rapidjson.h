#ifndef VEK_TEST_RAPIDJSON_H
#define VEK_TEST_RAPIDJSON_H

// RapidJSON, the independent reader of the JSON forms. Its stack adds offsets
// to its null pointer before its first allocation (internal/stack.h,
// Reserve), which clang's UndefinedBehaviorSanitizer reports: its functions
// go without that one check, so that the files using it still compile in
// their area's unity batches.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek_test {

// The names of p_object's members in document order.
inline std::vector<std::string> memberNames(const rapidjson::Value& p_object)
{
    std::vector<std::string> names;
    for (rapidjson::Value::ConstMemberIterator it = p_object.MemberBegin(); it != p_object.MemberEnd(); ++it) {
        names.push_back(it->name.GetString());
    }
    return names;
}

// p_json with the framework's upper-case Booleans (":TRUE", ":FALSE")
// lowered, which RapidJSON requires.
inline std::string withLowerCaseBooleans(std::string p_json)
{
    for (const char* word : {":TRUE", ":FALSE"}) {
        std::string lower(word);
        for (char& character : lower) {
            character = character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
        }
        for (size_t at = p_json.find(word); at != std::string::npos; at = p_json.find(word, at)) {
            p_json.replace(at, lower.size(), lower);
        }
    }
    return p_json;
}

// A stored JSON text (the members of one object) as one document RapidJSON
// reads: in braces, its Booleans in lower case.
inline std::string rapidJsonText(const std::string& p_stored)
{
    return withLowerCaseBooleans("{" + p_stored + "}");
}

// p_document parsed from the stored JSON text p_stored (rapidJsonText); a
// text RapidJSON refuses fails the test.
inline void parseStoredJson(const std::string& p_stored, rapidjson::Document& p_document)
{
    const std::string json = rapidJsonText(p_stored);
    p_document.Parse(json.c_str(), json.size());
    ASSERT_FALSE(p_document.HasParseError()) << json;
}

}  // namespace vek_test

#endif
