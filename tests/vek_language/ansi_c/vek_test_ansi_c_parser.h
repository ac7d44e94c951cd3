// An ANSI C parser for the tests: made through the factory under the
// language module, given a text and optionally include sources served from a
// map; then initialize and parse, the compact JSON dump of the translation
// unit and the diagnostics as rows.
//
//     LanguageSetup setup;
//     AnsiCParse c("int main() { return 0; }");
//     ASSERT_TRUE(c.run());
//     EXPECT_EQ(c.dump(), R"({"kind":"TranslationUnit",...})");
//     EXPECT_TRUE(c.diagnostics().empty());
#ifndef VEK_TEST_ANSI_C_PARSER_H
#define VEK_TEST_ANSI_C_PARSER_H

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/object/vek_test_language_setup.h"
#include "vek_language/parsers/vek_test_parser_texts.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_language/syntax/vek_test_ast_nodes.h"

namespace vek_test {

// Include name -> source text.
typedef std::map<std::string, std::string> IncludeSources;

// One log message of a parse.
struct AnsiCDiagnostic {
    uint32_t m_code;
    uint64_t m_line;
    uint64_t m_column;
    std::string m_text;
    // The source excerpt shown with the message (empty for none).
    std::string m_excerpt;

    bool operator==(const AnsiCDiagnostic& p_other) const
    {
        return m_code == p_other.m_code && m_line == p_other.m_line && m_column == p_other.m_column &&
               m_text == p_other.m_text && m_excerpt == p_other.m_excerpt;
    }
};

inline std::ostream& operator<<(std::ostream& p_stream, const AnsiCDiagnostic& p_row)
{
    return p_stream << "{0x" << std::hex << p_row.m_code << std::dec << ", " << p_row.m_line << ", " << p_row.m_column
                    << ", \"" << p_row.m_text << "\", \"" << p_row.m_excerpt << "\"}";
}

// The compact dump of one node, "{...}"; "null" for none.
inline std::string dumpJson(const vek::ASTNode* p_node)
{
    if (p_node == nullptr) {
        return "null";
    }
    std::string text = compactJson(writeJson(*p_node));
    // The writer names the outermost member with the empty name.
    const std::string unnamed = "\"\":";
    if (text.compare(0, unnamed.size(), unnamed) == 0) {
        text.erase(0, unnamed.size());
    }
    return text;
}

// One parser over one text; construct it while a LanguageSetup lives.
class AnsiCParse {
public:
    // Without p_sources no include resolver is set (every quoted include
    // fails); with them each quoted include is looked up by its name, which
    // is also its resolved name.
    explicit AnsiCParse(const std::string& p_text, const IncludeSources* p_sources = nullptr)
        : m_parser(vek_createObject<vek::IAnsiCParser>())
    {
        EXPECT_NE(m_parser, nullptr) << "no AnsiCParser registered";
        if (m_parser == nullptr) {
            return;
        }
        if (p_sources != nullptr) {
            m_sources = *p_sources;
            m_parser->setIncludeResolver(&resolve, this);
        }
        vek::Array<unsigned char>* input = new vek::Array<unsigned char>();
        input->pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
        m_parser->setData(input);
        input->release();
    }
    ~AnsiCParse()
    {
        if (m_parser != nullptr) {
            m_parser->release();
        }
    }
    AnsiCParse(const AnsiCParse&) = delete;
    AnsiCParse& operator=(const AnsiCParse&) = delete;

    vek::IAnsiCParser* parser() const { return m_parser; }
    bool initialize() { return m_parser != nullptr && m_parser->initialize(); }
    bool parse() { return m_parser != nullptr && m_parser->parse(); }
    // Both; false when either fails.
    bool run() { return initialize() && parse(); }

    vek::TranslationUnitASTNode* unit() const
    {
        return m_parser != nullptr ? m_parser->getTranslationUnit() : nullptr;
    }
    // The compact dump of the translation unit ("null" before a parse).
    std::string dump() const { return dumpJson(unit()); }
    // The unit's p_index-th top-level node, null when there is none.
    vek::ASTNode* bodyAt(size_t p_index) const
    {
        const vek::TranslationUnitASTNode* root = unit();
        if (root == nullptr || p_index >= root->m_body.getSize()) {
            return nullptr;
        }
        size_t index = 0;
        for (auto it = root->m_body.begin(); it != root->m_body.end(); ++it, ++index) {
            if (index == p_index) {
                return *it;
            }
        }
        return nullptr;
    }
    // The dump of the unit's p_index-th top-level node.
    std::string dumpBody(size_t p_index) const { return dumpJson(bodyAt(p_index)); }

    std::vector<AnsiCDiagnostic> diagnostics() const
    {
        std::vector<AnsiCDiagnostic> rows;
        if (m_parser == nullptr) {
            return rows;
        }
        const vek::List<vek::ParserLogMessage*>& messages = m_parser->getLogMessages();
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            const vek::ParserLogMessage* message = *it;
            rows.push_back({static_cast<uint32_t>(message->m_code), message->m_start.m_line,
                            message->m_start.m_column, message->m_text.getData(), message->m_sourceText.getData()});
        }
        return rows;
    }
    // Only the message texts, in order.
    std::vector<std::string> diagnosticTexts() const
    {
        std::vector<std::string> texts;
        for (const AnsiCDiagnostic& row : diagnostics()) {
            texts.push_back(row.m_text);
        }
        return texts;
    }

    // Every (including name, include name) the resolver was asked, in order.
    const std::vector<std::pair<std::string, std::string>>& includeRequests() const { return m_requests; }

private:
    static bool_t resolve(void* p_userData, const vek::String& p_includingName, const vek::String& p_includeName,
                               vek::String& p_resolvedName, vek::String& p_text)
    {
        AnsiCParse* self = static_cast<AnsiCParse*>(p_userData);
        const std::string name(p_includeName.getData(), p_includeName.getLength());
        self->m_requests.emplace_back(std::string(p_includingName.getData(), p_includingName.getLength()), name);
        auto found = self->m_sources.find(name);
        if (found == self->m_sources.end()) {
            return false;
        }
        p_resolvedName = vek::String(name);
        p_text = vek::String(found->second);
        return true;
    }

    vek::IAnsiCParser* m_parser;
    IncludeSources m_sources;
    std::vector<std::pair<std::string, std::string>> m_requests;
};

// The p_index-th top-level node when it is a declaration, else null.
inline vek::VariableAndOrFunctionDeclarationASTNode* declarationAt(const AnsiCParse& p_parse, size_t p_index)
{
    vek::ASTNode* node = p_parse.bodyAt(p_index);
    return node != nullptr && node->getKind() == vek::VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION
               ? static_cast<vek::VariableAndOrFunctionDeclarationASTNode*>(node)
               : nullptr;
}

// The specifier of the p_index-th top-level declaration, else null.
inline vek::TypeNameASTNode* specifierAt(const AnsiCParse& p_parse, size_t p_index)
{
    vek::VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(p_parse, p_index);
    if (declaration == nullptr || declaration->m_typeName == nullptr ||
        declaration->m_typeName->getKind() != vek::VEK_AST_NODE_KIND_TYPE_NAME) {
        return nullptr;
    }
    return static_cast<vek::TypeNameASTNode*>(declaration->m_typeName);
}

// The first declarator of the p_index-th top-level declaration when it is a
// variable declarator, else null.
inline vek::VariableDeclaratorASTNode* variableDeclaratorAt(const AnsiCParse& p_parse, size_t p_index)
{
    vek::VariableAndOrFunctionDeclarationASTNode* declaration = declarationAt(p_parse, p_index);
    if (declaration == nullptr || declaration->m_declarators.isEmpty()) {
        return nullptr;
    }
    vek::ASTNode* declarator = declaration->m_declarators.front();
    return declarator != nullptr && declarator->getKind() == vek::VEK_AST_NODE_KIND_VARIABLE_DECLARATOR
               ? static_cast<vek::VariableDeclaratorASTNode*>(declarator)
               : nullptr;
}

// The parser's private part, for tests that call the checks directly.
inline vek::AnsiCParserPrivatePart* partOf(const AnsiCParse& p_parse)
{
    return vek::vek_getAnsiCParserPrivatePart(p_parse.parser());
}

// The language module started for each test; derive a fixture of your own
// from it (class AnsiCExpressionTest : public AnsiCParserFixture {}) so that
// each file keeps its own test suite name.
class AnsiCParserFixture : public ::testing::Test {
protected:
    LanguageSetup m_setup;
};

}  // namespace vek_test

#endif
