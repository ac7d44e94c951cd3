// The ANSI C parser: a program text parser for C scripts that expands their
// includes, parses them with the C rules and checks them while it parses.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_ANSI_C_PARSER_H
#define VEK_COMMON_LANGUAGE_VEK_I_ANSI_C_PARSER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/language/vek_i_program_text_parsers.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

namespace vek {

class AnsiCParser;
class AnsiCParserReserved;
class AnsiCSemanticType;
class ASTNode;
class FunctionDeclaratorASTNode;
class FunctionDefinitionASTNode;
class MemberExpressionASTNode;
class StaticArrayASTNode;
class Token;
class TypeNameASTNode;
class VariableAndOrFunctionDeclarationASTNode;
class VariableDeclaratorASTNode;

// Finds a quoted include: the user data, the name of the including source
// (empty for the main text), the name between the quotes; fills the
// resolved name (which identifies the source in spans, messages and the
// circular-include test) and the source's text. False: not found.
typedef bool_t IncludeResolverFunction(void* p_userData, const String& p_includingName,
                                       const String& p_includeName, String& p_resolvedName, String& p_text);

// The defaults of the parser's two bounds: compilers stop after a few
// hundred errors; far more includes than a script has.
constexpr uint32_t VEK_ANSI_C_DEFAULT_DIAGNOSTIC_LIMIT = 500;
constexpr uint32_t VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT = 10000;

// A stretch of the include-expanded text: from its first output line (from
// 1) up to the next span's, the lines of the named source from
// m_sourceLine on. An empty name is the main text.
class AnsiCSourceSpan {
public:
    AnsiCSourceSpan() : m_outputLine(1), m_sourceLine(1), m_fileName() {}
    AnsiCSourceSpan(uint64_t p_outputLine, uint64_t p_sourceLine, const String& p_fileName)
        : m_outputLine(p_outputLine), m_sourceLine(p_sourceLine), m_fileName(p_fileName)
    {
    }

    uint64_t m_outputLine;
    uint64_t m_sourceLine;
    String m_fileName;
};

}  // namespace vek

// The operations of the parser's private part besides its steps: the
// semantic seams the syntax rules call while a translation unit is parsed.
#define VEK_ANSI_C_PARSER_RESERVED_OPERATIONS(X)                                                                  \
    /* Appends the constant subscripts of a member-access chain. */                                              \
    X(void, fromMemberAccess, (StaticArrayASTNode * p_staticArray, MemberExpressionASTNode * p_memberAccess),    \
      (p_staticArray, p_memberAccess), )                                                                         \
    /* One line through the rules as one node (a new reference) or null. */                                     \
    X(ASTNode*, parseAndUnfoldLine,                                                                              \
      (bool_t p_asStatement, uint32_t p_precedence, ASTNode* p_parent, const String* p_closing,                  \
       const String* p_terminator, Token*& p_lastToken, ParserExitReasonEnum& p_exitReason, size_t& p_nextIndex), \
      (p_asStatement, p_precedence, p_parent, p_closing, p_terminator, p_lastToken, p_exitReason, p_nextIndex), ) \
    /* The parameters of a definition's declarator, for its body's scope. */                                    \
    X(void, declareFunctionParameters, (FunctionDeclaratorASTNode * p_declarator), (p_declarator), )             \
    X(bool_t, checkDeclaration, (const Token& p_token, VariableAndOrFunctionDeclarationASTNode* p_declaration),  \
      (p_token, p_declaration), )                                                                                \
    X(bool_t, checkFunctionDefinition, (const Token& p_token, FunctionDefinitionASTNode* p_definition),          \
      (p_token, p_definition), )                                                                                 \
    X(bool_t, isTypedefName, (const String& p_name), (p_name), )                                                 \
    X(bool_t, lookupIdentifierType, (const String& p_name, AnsiCSemanticType& p_type), (p_name, p_type), )      \
    X(bool_t, lookupEnumeratorType, (const String& p_name, AnsiCSemanticType& p_type), (p_name, p_type), )      \
    X(bool_t, lookupTypedefType, (const String& p_name, AnsiCSemanticType& p_type), (p_name, p_type), )         \
    X(bool_t, lookupFunctionReturnType, (const String& p_name, AnsiCSemanticType& p_type), (p_name, p_type), )  \
    /* The specifier that defines the tag of a struct or union specifier. */                                    \
    X(bool_t, resolveTagDefinition, (TypeNameASTNode * p_specifier, TypeNameASTNode*& p_definition),             \
      (p_specifier, p_definition), )                                                                             \
    X(bool_t, declareTag, (const Token& p_token, TypeNameASTNode* p_specifier, bool_t p_usedWithDeclarators),    \
      (p_token, p_specifier, p_usedWithDeclarators), )                                                           \
    X(bool_t, checkInitializer,                                                                                  \
      (const Token& p_token, VariableAndOrFunctionDeclarationASTNode* p_declaration,                             \
       VariableDeclaratorASTNode* p_declarator),                                                                 \
      (p_token, p_declaration, p_declarator), )                                                                  \
    /* Enters, and leaves, one scope on every scope stack together. */                                          \
    X(void, pushScope, (), (), )                                                                                 \
    X(void, popScope, (), (), )

// The operations of IAnsiCParser after those of IExecutableProgramTextParser.
#define VEK_I_ANSI_C_PARSER_OPERATIONS(X)                                                                 \
    X(AnsiCParserReserved*, getAnsiCParserReserved, (), (), )                                             \
    /* Either may be null; without a resolver every quoted include fails. */                             \
    X(void, setIncludeResolver, (IncludeResolverFunction * p_resolver, void* p_userData),                 \
      (p_resolver, p_userData), )                                                                         \
    /* Rebuilt by every initialisation that expands the includes. */                                     \
    X(const Array<AnsiCSourceSpan>*, getSourceSpans, (), (), )                                            \
    /* The diagnostics one initialisation or parse records; past them one more says the rest were */      \
    /* dropped. VEK_ANSI_C_DEFAULT_DIAGNOSTIC_LIMIT by default. */                                        \
    X(void, setDiagnosticLimit, (uint32_t p_count), (p_count), )                                          \
    /* The quoted includes one initialisation expands; the next fails it with a diagnostic naming */      \
    /* it. VEK_ANSI_C_DEFAULT_INCLUDE_LIMIT by default. */                                                \
    X(void, setIncludeLimit, (uint32_t p_count), (p_count), )

namespace vek {

// The private part: the parser's steps and the semantic operations above.
class AnsiCParserReserved : public CopyablePartSteps {
public:
    explicit AnsiCParserReserved(AnsiCParser* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    VEK_ANSI_C_PARSER_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    AnsiCParser* m_object;
};

// Give it C text through the text-parser operations and, optionally, an
// include resolver; initialize, then parse: the tree and the numbered
// diagnostics are those of the program text parser.
class IAnsiCParser : public virtual IExecutableProgramTextParser {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ANSI_C_PARSER_CLASS_GUID; }

    VEK_I_ANSI_C_PARSER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IAnsiCParser)

#endif
