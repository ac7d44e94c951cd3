// A parsed C unit laid into a hand-built context: its struct and union
// definitions known, each top-level variable created in the file scope,
// each function definition and prototype entered by name, and the
// expression statements of the function "probe" at hand for the lvalue and
// pointer tests.
//
//     ScriptUnit unit("int x; void probe(void) { x; }", m_run.m_context);
//     unit.expression(0);  // the node "x"
#ifndef VEK_TEST_RUNTIME_SCRIPT_UNIT_H
#define VEK_TEST_RUNTIME_SCRIPT_UNIT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek_test {

// Loads a script into a runtime context during construction, so a test can go straight to
// evaluating nodes against real objects. The constructor parses the text, enters tagged type
// definitions, then hands function definitions to addDefinition and other declarations to
// addDeclaration, in source order. What it enters goes into the caller's context, while the
// statements and prototypes picked out of "probe" stay here. Those lists hold plain node pointers
// and take no reference, so keep the unit alive while the nodes or the context's entries are in
// use.
class ScriptUnit {
public:
    // p_checked: the text must pass the parser's checks; off for texts that
    // probe what the runtime itself refuses.
    ScriptUnit(const std::string& p_text, vek::RuntimeContext& p_context, bool p_checked = true)
        : m_parse(p_text), m_context(p_context)
    {
        // The result matters only under p_checked. Otherwise a text with diagnostics is still
        // loaded as far as the parser produced a tree.
        const bool parsed = m_parse.run();
        if (p_checked) {
            EXPECT_TRUE(parsed);
            EXPECT_TRUE(m_parse.diagnostics().empty());
            for (const std::string& text : m_parse.diagnosticTexts()) {
                ADD_FAILURE() << text;
            }
        }
        vek::TranslationUnitASTNode* unit = m_parse.unit();
        if (unit == nullptr) {
            return;
        }
        // Tagged types go in before the body is walked, so the context already knows a struct when
        // a variable of that type is created. A tag id of 0 gives no key to enter the type under.
        for (vek::TypeNameASTNode* definition : unit->m_typeNames) {
            if (definition->m_tagId != 0) {
                p_context.m_aggregateDefinitions.insert(definition->m_tagId, definition);
            }
        }
        for (vek::ASTNode* item : unit->m_body) {
            if (item->getKind() == vek::VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
                addDefinition(static_cast<vek::FunctionDefinitionASTNode*>(item));
            } else if (vek::VariableAndOrFunctionDeclarationASTNode* declaration = vek::vek_asAnsiCDeclaration(item)) {
                addDeclaration(*declaration);
            }
        }
    }

    // The p_index-th expression statement of probe's body.
    const vek::ASTNode* expression(size_t p_index) const
    {
        // The index counts expression statements alone: in "int a; x; int b; y;" expression(1) is
        // y. Past the end the result is nullptr.
        return p_index < m_expressions.size() ? m_expressions[p_index] : nullptr;
    }

    // The name must be a file-scope variable of the text. The reference is to the scope's own
    // entry, so a change made through it is seen by the context.
    vek::RuntimeVariable& variable(const char* p_name)
    {
        auto found = m_context.m_globalScope.m_variables.find(vek::String(p_name));
        EXPECT_TRUE(found != m_context.m_globalScope.m_variables.end()) << p_name;
        return found->m_second;
    }

    // The declarators of probe's block-scope function prototypes, in order.
    const std::vector<vek::ASTNode*>& probePrototypes() const { return m_prototypes; }
    const vek::TypeNameASTNode* probePrototypeSpecifiers(size_t p_index) const
    {
        // Shares its index with probePrototypes(), because both lists grow together in
        // addDefinition.
        return p_index < m_prototypeSpecifiers.size() ? m_prototypeSpecifiers[p_index] : nullptr;
    }

private:
    void addDefinition(vek::FunctionDefinitionASTNode* p_definition)
    {
        const vek::ASTNode* declarator = p_definition->m_declarator;
        if (declarator == nullptr || declarator->getKind() != vek::VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            return;
        }
        const vek::String* name =
            vek::vek_ansiCDeclaredName(static_cast<const vek::FunctionDeclaratorASTNode*>(declarator)->m_name);
        if (name == nullptr) {
            return;
        }
        // Entered before the test for "probe", so probe itself can be found by name like the other
        // functions.
        m_context.m_functionDefinitions.insert(*name, p_definition);
        if (!(*name == "probe") || p_definition->m_body == nullptr ||
            p_definition->m_body->getKind() != vek::VEK_AST_NODE_KIND_BLOCK_STATEMENT) {
            return;
        }
        // Looks at the outermost block only; statements inside nested blocks, branches or loops
        // are not collected. Local variables are passed over too, and no object is created for
        // them here.
        for (vek::ASTNode* statement : static_cast<vek::BlockStatementASTNode*>(p_definition->m_body)->m_body) {
            if (statement->getKind() == vek::VEK_AST_NODE_KIND_EXPRESSION_STATEMENT) {
                m_expressions.push_back(static_cast<vek::ExpressionStatementASTNode*>(statement)->m_expression);
            } else if (vek::VariableAndOrFunctionDeclarationASTNode* local = vek::vek_asAnsiCDeclaration(statement)) {
                for (vek::ASTNode* declarator : local->m_declarators) {
                    if (declarator->getKind() == vek::VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
                        m_prototypes.push_back(declarator);
                        // Repeated for each declarator to keep the two lists in step: "int
                        // f(void), g(void);" adds two entries with the same specifiers.
                        m_prototypeSpecifiers.push_back(vek::vek_asAnsiCTypeName(local->m_typeName));
                    }
                }
            }
        }
    }

    void addDeclaration(const vek::VariableAndOrFunctionDeclarationASTNode& p_declaration)
    {
        const vek::TypeNameASTNode* specifiers = vek::vek_asAnsiCTypeName(p_declaration.m_typeName);
        // One declaration may mix both sorts, as in "int x, f(int);", so the choice is made per
        // declarator: x becomes an object and f a prototype entry.
        for (vek::ASTNode* item : p_declaration.m_declarators) {
            if (item->getKind() == vek::VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
                const vek::FunctionDeclaratorASTNode* function = static_cast<vek::FunctionDeclaratorASTNode*>(item);
                if (const vek::String* name = vek::vek_ansiCDeclaredName(function->m_name)) {
                    m_context.m_functionDeclarations.insert(*name,
                                                            vek::RuntimeFunctionDeclaration{specifiers, function});
                }
                continue;
            }
            const vek::VariableDeclaratorASTNode* declarator = vek::vek_asAnsiCVariableDeclarator(item);
            const vek::String* name = declarator != nullptr ? vek::vek_ansiCDeclaredName(declarator->m_name) : nullptr;
            if (name == nullptr) {
                continue;
            }
            vek::RuntimeType type;
            EXPECT_TRUE(vek::vek_resolveRuntimeDeclaratorType(specifiers, declarator, type, 0));
            vek::RuntimeScope& scope = m_context.m_globalScope;
            EXPECT_TRUE(scope.m_variables.insert(*name, vek::RuntimeVariable()));
            // The entry is inserted empty and looked up again, so the object is created in the
            // map's own storage and not in a local that would have to be copied in.
            vek::RuntimeVariable& object = scope.m_variables.find(*name)->m_second;
            // Only the resolved type is passed on, not the declarator, so an initializer such as
            // the 5 in "int x = 5;" is not applied here.
            EXPECT_TRUE(m_context.createScriptObject(object, type, 0));
        }
    }

    AnsiCParse m_parse;
    // Borrowed from the caller, and must outlive this object because variable() reads it on later
    // calls.
    vek::RuntimeContext& m_context;
    std::vector<const vek::ASTNode*> m_expressions;
    std::vector<vek::ASTNode*> m_prototypes;
    std::vector<const vek::TypeNameASTNode*> m_prototypeSpecifiers;
};

}  // namespace vek_test

#endif
