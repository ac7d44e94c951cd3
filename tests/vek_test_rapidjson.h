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

}  // namespace vek_test

#endif
