// The C block parser: one scope per block, the statements and declarations
// of a translation unit or block statement line by line, nested blocks, the
// implicit-int declarations and the reports of what file scope does not
// allow.
#include "vek_common/base/vek_log.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/parsers/vek_program_parser_steps.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_result_nodes.h"
#include "vek_language/syntax/vek_ast_statement_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace ansi_c_block {

// Shared by the three file-scope reports: a nested block, a sequence expression, and a statement
// that is neither a declaration nor a function definition.
const char* const kFileScopeMessage = "expected a declaration or function definition";

void setPosition(ASTNode* p_node, const Token& p_token)
{
    if (p_node->m_line == 0) {
        p_node->m_line = p_token.m_position.m_line + 1;
        p_node->m_column = p_token.m_position.m_column + 1;
    }
}

}  // namespace ansi_c_block

// Fills the block's body line by line until the closing token, the end of the tokens or the
// nesting bound. The result is 0 only when the block cannot be started, an inner block fails or an
// implicit-int declaration fails; a missing closing token is reported but still gives 1. A null
// p_closing means that no closing token is expected.
bool_t AnsiCParser::parseBlock(ASTNode* p_block, const String* p_closing)
{
    List<ASTNode*>* body = nullptr;
    IProgramTextParser* outer = startBlock(p_block, body);
    if (outer == nullptr) {
        return 0;
    }
    const bool_t fileScope = p_block->getKind() == VEK_AST_NODE_KIND_TRANSLATION_UNIT;
    {
        // A block one level too deep is left empty; the parse ends there.
        const uint64_t index = outer->getTokenIndex();
        // The token before the current index is taken as the opening one; at index 0 the first
        // token stands in. A null token skips the nesting check.
        const Token* opening = index > 0 ? outer->getToken(index - 1) : outer->getToken(index);
        if (m_nestingExceeded || (opening != nullptr && !enterNesting(outer, *opening))) {
            return 1;
        }
    }
    ParserNestingLevel level(m_nestingDepth);
    if (fileScope) {
        reportInvalidBytes();
    }
    // From here on the loop is left by break and not by return, so popScope at the end matches
    // this call on failure too.
    m_reservedAnsiCParser->pushScope();
    const GrouperMap& groupers = outer->getGroupers();
    bool_t result = 1;
    for (;;) {
        // No expression is being built between two lines.
        m_reservedAnsiCParser->forgetExpressionTypes();
        if (m_nestingExceeded) {
            break;
        }
        const size_t index = outer->getTokenIndex();
        const size_t count = outer->getTokens().getSize();
        const Token* token = index < count ? outer->getToken(index) : nullptr;
        if (token == nullptr) {
            // No token is left to point at, so the report goes to the last one. An empty token
            // list gives no report.
            if (p_closing != nullptr && count > 0) {
                const Token* last = outer->getToken(count - 1);
                String text;
                text.assignFormat("expected '%s' before end of input", p_closing->getData());
                addDiagnostic(outer, *last, text);
            }
            break;
        }
        // Copied by value, so its type and position stay at hand for nodes and reports after the
        // parser has moved on.
        const Token start = *token;
        if (start.m_type == VEK_TOKEN_PUNCTUATOR) {
            const String text(start.m_text);
            auto group = groupers.find(text);
            if (group != groupers.end() && group->m_second.m_isBlock) {
                if (fileScope) {
                    addDiagnostic(outer, start, String(ansi_c_block::kFileScopeMessage));
                }
                // The next pass reads the token index afresh, so parseInnerBlock has to leave it
                // behind the block; otherwise the same opening token would be met again.
                BlockStatementASTNode* block = parseInnerBlock(outer, index, group->m_second.m_closed);
                if (block == nullptr) {
                    result = 0;
                    break;
                }
                ansi_c_block::setPosition(block, start);
                body->pushBack(block);
                continue;
            }
            if (p_closing != nullptr && *p_closing == text) {
                // The closing token is consumed here, so the caller goes on behind it.
                outer->setTokenIndex(index + 1);
                break;
            }
        }
        // At file scope "x;" is read as "int x;". A name that can start declaration specifiers, or
        // one not directly followed by ";", takes the general path below.
        if (fileScope && start.m_type == VEK_TOKEN_IDENTIFIER && !startsDeclarationSpecifiers(outer, &start)) {
            const Token* next = outer->getToken(index + 1);
            if (next != nullptr && next->m_type == VEK_TOKEN_PUNCTUATOR && next->m_text == ";") {
                // An identifier alone declares an int.
                TypeNameASTNode* specifiers = new TypeNameASTNode();
                specifiers->m_typeSpecifier = "int";
                specifiers->m_raw = "int";
                ansi_c_block::setPosition(specifiers, start);
                String message;
                // The identifier has not been consumed, so the list parser meets it as the first
                // declarator, just as after a written "int".
                ASTNode* declaration = parseInitDeclaratorList(outer, specifiers, 0, message);
                // Released before the null check, so both outcomes give up the local reference.
                specifiers->release();
                if (declaration == nullptr) {
                    addDiagnostic(outer, start, message);
                    result = 0;
                    break;
                }
                ansi_c_block::setPosition(declaration, start);
                if (declaration->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
                    m_reservedAnsiCParser->checkDeclaration(
                        start, static_cast<VariableAndOrFunctionDeclarationASTNode*>(declaration));
                }
                body->pushBack(declaration);
                continue;
            }
        }
        ParserExitReasonEnum exitReason = VEK_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t nextIndex = 0;
        ASTNode* parsedNode = vek_parseWholeLine(outer, exitReason, nextIndex);
        if (parsedNode->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED) {
            // Runs before the file-scope check, which judges the line's nodes by kind, so a node
            // wrapped here is judged in its wrapped form.
            wrapLoneTagSpecifier(static_cast<QueueReservedASTNode*>(parsedNode));
        }
        declareTagOnlyDeclaration(outer, start, parsedNode);
        // Past the nesting bound the one diagnostic is the bound's.
        const bool_t report = fileScope && !m_nestingExceeded;
        // A list becomes one sequence statement; a queue gives one body entry for each of its
        // nodes.
        if (parsedNode->getKind() == VEK_AST_NODE_KIND_LIST_RESERVED) {
            if (report) {
                addDiagnostic(outer, start, String(ansi_c_block::kFileScopeMessage));
            }
            ExpressionStatementASTNode* statement =
                vek_makeSequenceStatement(static_cast<ListReservedASTNode*>(parsedNode));
            ansi_c_block::setPosition(statement->m_expression, start);
            ansi_c_block::setPosition(statement, start);
            body->pushBack(statement);
        } else {
            VEK_ASSERT(parsedNode->getKind() == VEK_AST_NODE_KIND_QUEUE_RESERVED);
            QueueReservedASTNode* line = static_cast<QueueReservedASTNode*>(parsedNode);
            // A line without nodes still gets an entry. It is not reported at file scope, as that
            // check sits in the loop below.
            if (line->m_list.isEmpty()) {
                EmptyStatementASTNode* empty = new EmptyStatementASTNode();
                ansi_c_block::setPosition(empty, start);
                body->pushBack(empty);
            }
            for (auto it = line->m_list.begin(); it != line->m_list.end(); ++it) {
                VEK_ASSERT(*it != NULL);
                const ASTNodeKindEnum kind = (*it)->getKind();
                if (report && kind != VEK_AST_NODE_KIND_FUNCTION_DEFINITION &&
                    kind != VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
                    addDiagnostic(outer, start, String(ansi_c_block::kFileScopeMessage));
                }
                (*it)->addRef();
                // The line gives up its own reference when parsedNode is released below; the one
                // just added is for the body.
                body->pushBack(vek_asStatement(*it, 1));
            }
        }
        parsedNode->release();
        if (exitReason == VEK_PARSER_EXIT_REASON_END_OF_TOKENS) {
            // Instead of leaving here, the next pass finds no token and so goes through the check
            // for a missing closing token.
            outer->setTokenIndex(count);
            continue;
        }
        // Every line moves on by at least one token.
        outer->setTokenIndex(nextIndex > index ? nextIndex : index + 1);
    }
    m_reservedAnsiCParser->forgetExpressionTypes();
    // A parsed unit's end-of-unit checks run before its scope closes.
    if (fileScope && result) {
        vek_checkAnsiCEndOfTranslationUnit(getPrivatePart(), static_cast<TranslationUnitASTNode*>(p_block));
    }
    m_reservedAnsiCParser->popScope();
    return result;
}

}  // namespace vek
