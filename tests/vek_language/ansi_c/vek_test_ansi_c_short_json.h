// Shortened syntax-tree dumps for test tables.
#ifndef VEK_TEST_ANSI_C_SHORT_JSON_H
#define VEK_TEST_ANSI_C_SHORT_JSON_H

#include <regex>
#include <string>

namespace vek_test {

// The dump with identifiers as $name, literals as #value, a lone type
// word without qualifiers or storage class as <int> and statements calling a name without arguments as name(), so
// that the table reads.
inline std::string shortenJson(const std::string& p_json)
{
    static const std::regex kIdentifier("\\{\"kind\":\"IdentifierExpression\",\"name\":\"(\\w+)\"\\}");
    static const std::regex kLiteral("\\{\"kind\":\"LiteralExpression\"[^}]*\"raw\":\"(\\w+)\"\\}");
    static const std::regex kCall(
        "\\{\"kind\":\"ExpressionStatement\",\"expression\":\\{\"kind\":\"CallExpression\",\"callee\":\\$(\\w+),"
        "\"arguments\":\\[\\]\\}\\}");
    static const std::regex kTypeName(
        "\\{\"kind\":\"TypeName\",\"isTypedef\":\"false\",\"isStruct\":\"false\",\"isUnion\":\"false\","
        "\"isEnum\":\"false\",\"isStatic\":\"false\",\"isConst\":\"false\",\"isShort\":\"false\",\"isLong\":\"false\","
        "\"isSigned\":\"false\",\"isUnsigned\":\"false\",\"typeSpecifier\":\"(\\w+)\",\"structTagName\":\"\","
        "\"structFields\":\\[\\],\"raw\":\"\\w+\",\"abstractDeclarator\":\\{\\}\\}");
    std::string text = std::regex_replace(p_json, kIdentifier, "$$$1");
    text = std::regex_replace(text, kTypeName, "<$1>");
    text = std::regex_replace(text, kLiteral, "#$1");
    return std::regex_replace(text, kCall, "$1()");
}

}  // namespace vek_test

#endif
