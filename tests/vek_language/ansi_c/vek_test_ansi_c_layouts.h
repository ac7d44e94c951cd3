// The tag table of a parsed unit for the layout tests, filled from the tree
// when the parse has not numbered the tags itself.
#ifndef VEK_TEST_ANSI_C_LAYOUTS_H
#define VEK_TEST_ANSI_C_LAYOUTS_H

#include <map>
#include <string>

#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/syntax/vek_syntax_tree.h"
#include "vek_test_ansi_c_parser.h"

namespace vek_test {

// Numbers the named struct and union tags of the unit's declarations and
// their members by name, the specifier with members defining the tag, and
// records the definitions in the part's table. Tags the parse has
// numbered already are left as they are.
class AnsiCTagLinker {
public:
    explicit AnsiCTagLinker(vek::AnsiCParserPrivatePart* p_part) : m_part(p_part) {}

    void linkUnit(vek::TranslationUnitASTNode* p_unit)
    {
        if (m_part == nullptr || p_unit == nullptr) {
            return;
        }
        for (auto it = p_unit->m_body.begin(); it != p_unit->m_body.end(); ++it) {
            linkDeclaration(*it, 0);
        }
    }

private:
    void linkDeclaration(vek::ASTNode* p_node, int p_depth)
    {
        if (p_node == nullptr || p_depth > 64 ||
            p_node->getKind() != vek::VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            return;
        }
        vek::ASTNode* typeName = static_cast<vek::VariableAndOrFunctionDeclarationASTNode*>(p_node)->m_typeName;
        if (typeName == nullptr || typeName->getKind() != vek::VEK_AST_NODE_KIND_TYPE_NAME) {
            return;
        }
        vek::TypeNameASTNode* specifier = static_cast<vek::TypeNameASTNode*>(typeName);
        if (!specifier->m_isStruct && !specifier->m_isUnion) {
            return;
        }
        if (specifier->m_tagId == 0 && !specifier->m_structTagName.isEmpty()) {
            const std::string name(specifier->m_structTagName.getData());
            auto found = m_ids.find(name);
            uint64_t id = 0;
            if (found == m_ids.end()) {
                id = ++m_part->m_lastTagId;
                m_ids[name] = id;
            } else {
                id = found->second;
            }
            specifier->m_tagId = id;
            if (!specifier->m_structFields.isEmpty()) {
                m_part->m_tagDefinitions.remove(static_cast<unsigned long>(id));
                m_part->m_tagDefinitions.insert(static_cast<unsigned long>(id), specifier);
            } else if (m_part->m_tagDefinitions.find(static_cast<unsigned long>(id)) ==
                       m_part->m_tagDefinitions.end()) {
                m_part->m_tagDefinitions.insert(static_cast<unsigned long>(id), specifier);
            }
        }
        for (auto it = specifier->m_structFields.begin(); it != specifier->m_structFields.end(); ++it) {
            linkDeclaration(*it, p_depth + 1);
        }
    }

    vek::AnsiCParserPrivatePart* m_part;
    std::map<std::string, uint64_t> m_ids;
};

}  // namespace vek_test

#endif
