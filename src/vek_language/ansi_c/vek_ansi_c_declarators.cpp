// Declarators: the pointer prefix with its qualifiers, the name or an inner
// declarator in parentheses, array and function suffixes with their
// parameter lists; and the summary of a declarator's leading parts.
#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_own_nesting.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace {

// Derived levels (each "*", array and function suffix) one declarator may
// have, inner declarators included: deeper types are refused.
constexpr uint32_t VEK_MAX_DECLARATOR_LEVELS = 256;
constexpr uint32_t VEK_PARAMETER_DIAGNOSTIC_CODE = 0x000B;

// A null token, as at the end of the input, matches nothing, so callers can pass getCurrentToken's
// result without a test.
bool_t isDeclaratorPunctuator(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_type == VEK_TOKEN_PUNCTUATOR && p_token->m_text == p_text;
}

bool_t isDeclaratorKeyword(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_type == VEK_TOKEN_KEYWORD && p_token->m_text == p_text;
}

void advanceDeclaratorToken(IProgramTextParser* p_parser)
{
    p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
}

void setDeclaratorPosition(ASTNode* p_node, const Token& p_token)
{
    p_node->m_line = p_token.m_position.m_line + 1;
    p_node->m_column = p_token.m_position.m_column + 1;
}

// A repeated qualifier after one "*": logged at the qualifier, attached to
// nothing; the declarator goes on.
void reportDuplicatePointerQualifier(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                                     const Token& p_token)
{
    // The excerpt is built through the private part, so without one the repeated qualifier passes
    // unreported.
    if (p_part == nullptr) {
        return;
    }
    const String word(p_token.m_text);
    ParserLogMessage* message = new ParserLogMessage(p_token.m_position, p_token.m_position,
                                                     ParserLogMessage::VEK_PARSER_LOG_ERROR, 0x0001, 0);
    message->m_text = String::format("duplicate pointer qualifier '%s'", word.getData());
    p_part->m_object->appendSourceExcerpt(p_token, p_token, message->m_sourceText);
    p_parser->addLogMessage(message);
    message->release();
}

// One more derived level at the token; false, with the refusal reported
// and noted, past the bound.
bool_t countDeclaratorLevel(AnsiCParserPrivatePart* p_part, const Token& p_token, uint32_t& p_levels)
{
    // The count is raised before the comparison, so the 256th level passes and the 257th is
    // refused. The counter is the caller's, shared by the pointer prefix, the suffixes and the
    // inner declarators of one parseDeclarator call.
    if (++p_levels <= VEK_MAX_DECLARATOR_LEVELS) {
        return 1;
    }
    // Without a private part the refusal is silent, yet the caller still gets false and gives up
    // the declarator.
    if (p_part != nullptr) {
        p_part->m_object->reportTokenDiagnostic(
            p_token, String::format("declarator nested deeper than %u levels at '%.*s'", VEK_MAX_DECLARATOR_LEVELS,
                                    static_cast<int>(p_token.m_text.getLength()), p_token.m_text.getData()));
        p_part->m_object->setDeclaratorRefused(1);
    }
    return 0;
}

// The "(void)" form: only the type word void, no name, no derivation.
bool_t isVoidParameter(const TypeNameASTNode* p_specifiers, const VariableDeclaratorASTNode* p_declarator)
{
    // "void x" has a name and "void *" a derivation, so neither counts as the empty list and both
    // go on as ordinary parameters.
    return p_declarator->m_name == nullptr && p_declarator->m_derivedDeclarators.isEmpty() &&
           !p_specifiers->m_isStruct && !p_specifiers->m_isUnion && !p_specifiers->m_isEnum &&
           p_specifiers->m_typeSpecifier == "void";
}

// One prototype parameter; false fails the list.
bool_t parsePrototypeParameter(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                               FunctionDeclaratorASTNode* p_function, bool_t p_first, bool_t& p_isVoidList)
{
    const Token* at = p_parser->getCurrentToken();
    if (at == nullptr) {
        return 0;
    }
    // Copied because parsing moves on from this token, while the diagnostics and the parameter's
    // position below still need it.
    const Token first = *at;
    TypeNameASTNode* specifiers = parseDeclarationSpecifiers(p_parser);
    if (specifiers == nullptr) {
        return 0;
    }
    if (p_part != nullptr) {
        // The tag is declared before the declarator is parsed, and goes into the scope that
        // parseFunctionSuffix pushed for this list.
        p_part->declareTag(first, specifiers, 1);
    }
    // This starts a new level count, so a parameter's levels are not added to those of the
    // enclosing declarator. Its name may be absent.
    VariableDeclaratorASTNode* declarator = parseDeclarator(p_parser, 1);
    if (declarator == nullptr) {
        specifiers->release();
        return 0;
    }
    // parseDeclarator does not fill the array and pointer summary, so it is done here, before the
    // declarator is handed to the private part.
    collectDeclaratorParts(declarator);
    if (isVoidParameter(specifiers, declarator)) {
        specifiers->release();
        declarator->release();
        // A lone void is accepted only as the first parameter with ")" right after it; "(int,
        // void)" and "(void, int)" fail the list. Both nodes are released because nothing is
        // stored: "(void)" ends with the prototype flag set and no parameters. The ")" is left for
        // parseParameterList to consume.
        if (p_first && isDeclaratorPunctuator(p_parser->getCurrentToken(), ")")) {
            p_isVoidList = 1;
            return 1;
        }
        return 0;
    }
    // The parameter's array bounds, type and derived-type checks run here.
    if (p_part != nullptr) {
        // These reports do not fail the list; the parameter is still declared and stored. An
        // unnamed plain void has already returned above, so the second case catches a named one
        // such as "void x". "static void x" gets the storage class report alone.
        if (specifiers->m_isStatic || specifiers->m_isExtern || specifiers->m_isAuto || specifiers->m_isTypedef) {
            p_part->m_object->reportDiagnostic(first, declarator, VEK_PARAMETER_DIAGNOSTIC_CODE,
                                               String("parameter storage class must be register"));
        } else if (declarator->m_derivedDeclarators.isEmpty() && !specifiers->m_isStruct &&
                   !specifiers->m_isUnion && !specifiers->m_isEnum && specifiers->m_typeSpecifier == "void") {
            p_part->m_object->reportDiagnostic(first, declarator, VEK_PARAMETER_DIAGNOSTIC_CODE,
                                               String("void parameter must appear alone and without a name"));
        }
        // The cast holds because parseDeclaratorLevels sets the name to an identifier node. An
        // unnamed parameter declares nothing.
        if (declarator->m_name != nullptr) {
            p_part->declareParameterName(first, declarator,
                                         static_cast<IdentifierExpressionASTNode*>(declarator->m_name)->m_name);
        }
    }
    VariableAndOrFunctionDeclarationASTNode* parameter = new VariableAndOrFunctionDeclarationASTNode();
    setDeclaratorPosition(parameter, first);
    // The references to the specifiers and the declarator pass to the parameter, and the
    // parameter's to the function, without an addRef. If a later parameter fails,
    // parseFunctionSuffix therefore has just the function to release.
    parameter->m_typeName = specifiers;
    parameter->m_declarators.pushBack(declarator);
    p_function->m_parameters.pushBack(parameter);
    return 1;
}

// After "(" that is not followed by ")": the parameters up to and with ")".
bool_t parseParameterList(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                          FunctionDeclaratorASTNode* p_function)
{
    // The first token decides the form of the whole list: if it starts declaration specifiers,
    // each entry is parsed as a prototype parameter, otherwise each must be a bare identifier, as
    // in the old-style "f(a, b)".
    p_function->m_hasPrototype = startsDeclarationSpecifiers(p_parser, p_parser->getCurrentToken());
    for (bool_t first = 1;; first = 0) {
        if (p_function->m_hasPrototype) {
            bool_t isVoidList = 0;
            if (!parsePrototypeParameter(p_parser, p_part, p_function, first, isVoidList)) {
                return 0;
            }
            if (isVoidList) {
                // parsePrototypeParameter has seen the ")" but not consumed it.
                advanceDeclaratorToken(p_parser);
                return 1;
            }
        } else {
            const Token* token = p_parser->getCurrentToken();
            // An old-style entry is one identifier; its type is not known here, so the bare name
            // node is stored as the parameter.
            if (token == nullptr || token->m_type != VEK_TOKEN_IDENTIFIER) {
                return 0;
            }
            IdentifierExpressionASTNode* name = new IdentifierExpressionASTNode();
            name->m_name = String(token->m_text);
            setDeclaratorPosition(name, *token);
            p_function->m_parameters.pushBack(name);
            if (p_part != nullptr) {
                p_part->declareParameterName(*token, name, name->m_name);
            }
            advanceDeclaratorToken(p_parser);
        }
        if (acceptPunctuator(p_parser, ")")) {
            return 1;
        }
        if (!acceptPunctuator(p_parser, ",")) {
            return 0;
        }
        // The ellipsis is looked for only after a comma, so at least one parameter precedes it,
        // and ")" must follow at once: "(int a, ...)" passes, "(int a, ..., int b)" fails.
        if (p_function->m_hasPrototype && acceptPunctuator(p_parser, "...")) {
            p_function->m_isVariadic = 1;
            return acceptPunctuator(p_parser, ")");
        }
    }
}

// After "(": a function suffix up to and with ")"; null on failure.
FunctionDeclaratorASTNode* parseFunctionSuffix(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                                               const Token& p_opening)
{
    FunctionDeclaratorASTNode* function = new FunctionDeclaratorASTNode();
    setDeclaratorPosition(function, p_opening);
    // "()" returns before a nesting level or scope is entered, and leaves the prototype flag as
    // the constructor set it.
    if (acceptPunctuator(p_parser, ")")) {
        return function;
    }
    // Parameters can have function suffixes of their own, which come back here through
    // parseDeclarator with a new level count. The nesting level is what covers that recursion.
    AnsiCOwnNestingLevel level(p_part, p_opening);
    if (!level.isEntered()) {
        function->release();
        return nullptr;
    }
    // The parameters live in a scope of their own.
    if (p_part != nullptr) {
        p_part->pushScope();
    }
    const bool_t parsed = parseParameterList(p_parser, p_part, function);
    // The scope is popped before the result is tested, so a failed list leaves the scopes balanced
    // too.
    if (p_part != nullptr) {
        p_part->popScope();
    }
    if (!parsed) {
        function->release();
        return nullptr;
    }
    return function;
}

// After "[": an array suffix up to and with "]"; null on failure.
StaticArrayASTNode* parseArraySuffix(IProgramTextParser* p_parser, const Token& p_opening)
{
    static const String s_closing("]");
    StaticArrayASTNode* array = new StaticArrayASTNode();
    setDeclaratorPosition(array, p_opening);
    // "[]" keeps a null bound and no dimension, which collectDeclaratorParts records as 0.
    if (acceptPunctuator(p_parser, "]")) {
        array->m_raw = "[]";
        return array;
    }
    // The operand gets "]" as its closing text, and the bracket itself is consumed by the test
    // below.
    array->m_bound = parseOperand(p_parser, 2, &s_closing);
    if (array->m_bound == nullptr || !acceptPunctuator(p_parser, "]")) {
        array->release();
        return nullptr;
    }
    uint64_t value = 0;
    // Only a bound that is a single integer literal gets its value here: "[10]" gives dimension 10
    // and the text "[10]". For a bound such as 5 + 5 the dimension list stays empty at this stage,
    // and vek_checkAnsiCArrayBounds can fill it in.
    if (array->m_bound->getKind() == VEK_AST_NODE_KIND_LITERAL_EXPRESSION &&
        vek_parseAnsiCIntegerLiteral(*static_cast<LiteralExpressionASTNode*>(array->m_bound), value)) {
        array->m_dimensions.pushBack(static_cast<unsigned long>(value));
        array->m_raw = "[";
        array->m_raw += static_cast<LiteralExpressionASTNode*>(array->m_bound)->m_raw;
        array->m_raw += "]";
    } else {
        array->m_raw = "[expression]";
    }
    return array;
}

// The pointer prefix: null without one; p_failed on a refusal.
PointersASTNode* parsePointerPrefix(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part,
                                    uint32_t& p_levels, bool_t& p_failed)
{
    // One node holds the whole run of stars and is placed at the first. For "* const *" its text
    // becomes "* const *", its const list 1, 0 and its volatile list 0, 0.
    PointersASTNode* pointers = nullptr;
    p_failed = 0;
    for (;;) {
        const Token* star = p_parser->getCurrentToken();
        if (!isDeclaratorPunctuator(star, "*")) {
            break;
        }
        // The star is counted before it is consumed or stored; on a refusal the node built for the
        // earlier stars is released here. p_failed is needed because null alone means that there
        // was no star.
        if (!countDeclaratorLevel(p_part, *star, p_levels)) {
            if (pointers != nullptr) {
                pointers->release();
            }
            p_failed = 1;
            return nullptr;
        }
        if (pointers == nullptr) {
            pointers = new PointersASTNode();
            setDeclaratorPosition(pointers, *star);
        }
        advanceDeclaratorToken(p_parser);
        if (!pointers->m_raw.isEmpty()) {
            pointers->m_raw += " ";
        }
        pointers->m_raw += "*";
        bool_t isConst = 0;
        bool_t isVolatile = 0;
        for (;;) {
            const Token* qualifier = p_parser->getCurrentToken();
            // The flag pointer picks which qualifier this token sets and ends the loop on anything
            // else. In "* const const" the second const finds its flag set and is reported, and
            // the pointer is const once.
            bool_t* flag = isDeclaratorKeyword(qualifier, "const") ? &isConst
                           : isDeclaratorKeyword(qualifier, "volatile") ? &isVolatile
                                                               : nullptr;
            if (flag == nullptr) {
                break;
            }
            if (*flag) {
                reportDuplicatePointerQualifier(p_parser, p_part, *qualifier);
            }
            *flag = 1;
            advanceDeclaratorToken(p_parser);
        }
        // Both lists get one entry per star, qualified or not, so an index means the same star in
        // each, in source order.
        pointers->m_constQualifiers.pushBack(isConst);
        pointers->m_volatileQualifiers.pushBack(isVolatile);
        if (isConst) {
            pointers->m_raw += " const";
        }
        if (isVolatile) {
            pointers->m_raw += " volatile";
        }
    }
    return pointers;
}

// With abstract declarators allowed, "(" starts an inner declarator only
// when "*", "(", "[" or an identifier that is no typedef name follows.
bool_t opensInnerDeclarator(IProgramTextParser* p_parser, AnsiCParserPrivatePart* p_part)
{
    // The current token is the "(", so the one that decides is the next. After "int", "(x)" is a
    // parenthesized name, while "(T)" with T a typedef name is left to the suffix loop as a
    // function taking a T. Without a private part each identifier counts as a name.
    const Token* next = p_parser->getToken(p_parser->getTokenIndex() + 1);
    if (next == nullptr) {
        return 0;
    }
    if (next->m_type == VEK_TOKEN_IDENTIFIER) {
        return p_part == nullptr || !p_part->isTypedefName(String(next->m_text));
    }
    return isDeclaratorPunctuator(next, "*") || isDeclaratorPunctuator(next, "(") || isDeclaratorPunctuator(next, "[");
}

// Builds the derivations outermost first by adding the inner declarator's parts, then this level's
// suffixes, then its stars. "*a[3]" gives array, pointer: an array of 3 pointers. "(*a)[3]" gives
// pointer, array: a pointer to an array of 3. The caller owns the result; on failure the nodes
// built here are released and null is returned.
VariableDeclaratorASTNode* parseDeclaratorLevels(IProgramTextParser* p_parser, bool_t p_abstractAllowed,
                                                 uint32_t& p_levels)
{
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    bool_t failed = 0;
    PointersASTNode* pointers = parsePointerPrefix(p_parser, part, p_levels, failed);
    if (failed) {
        return nullptr;
    }
    VariableDeclaratorASTNode* declarator = nullptr;
    const Token* token = p_parser->getCurrentToken();
    // An identifier at this place is taken as the declared name without asking whether it is a
    // typedef name, so a typedef name can be redeclared.
    if (token != nullptr && token->m_type == VEK_TOKEN_IDENTIFIER) {
        declarator = new VariableDeclaratorASTNode();
        setDeclaratorPosition(declarator, *token);
        IdentifierExpressionASTNode* name = new IdentifierExpressionASTNode();
        name->m_name = String(token->m_text);
        setDeclaratorPosition(name, *token);
        declarator->m_name = name;
        advanceDeclaratorToken(p_parser);
    } else if (isDeclaratorPunctuator(token, "(") && (!p_abstractAllowed || opensInnerDeclarator(p_parser, part))) {
        const Token opening = *token;
        // The level is held during the recursion and ends with this block, before the suffixes are
        // read.
        AnsiCOwnNestingLevel level(part, opening);
        if (level.isEntered()) {
            advanceDeclaratorToken(p_parser);
            // The same counter goes down by reference, so stars and suffixes inside and outside
            // the parentheses add up against one bound.
            declarator = parseDeclaratorLevels(p_parser, p_abstractAllowed, p_levels);
            if (declarator != nullptr && !acceptPunctuator(p_parser, ")")) {
                declarator->release();
                declarator = nullptr;
            }
        }
        // Reached when the level was refused, the inner declarator failed or its ")" was missing;
        // the stars read before the "(" still belong to this call.
        if (declarator == nullptr) {
            if (pointers != nullptr) {
                pointers->release();
            }
            return nullptr;
        }
    } else if (p_abstractAllowed) {
        // An abstract declarator consumes no token: in "int *, char" it is created at the comma
        // with no name. At the end of the input there is no token to take a position from.
        declarator = new VariableDeclaratorASTNode();
        if (token != nullptr) {
            setDeclaratorPosition(declarator, *token);
        }
    } else {
        if (pointers != nullptr) {
            pointers->release();
        }
        return nullptr;
    }
    for (;;) {
        const Token* suffix = p_parser->getCurrentToken();
        const bool_t isArray = isDeclaratorPunctuator(suffix, "[");
        if (!isArray && !isDeclaratorPunctuator(suffix, "(")) {
            break;
        }
        // Copied because the suffix is parsed after this token has been consumed and still needs
        // its position.
        const Token opening = *suffix;
        ASTNode* derived = nullptr;
        // The level is counted before the bracket is consumed. A refused level and a failed suffix
        // both leave derived null and share the cleanup below.
        if (countDeclaratorLevel(part, opening, p_levels)) {
            advanceDeclaratorToken(p_parser);
            derived = isArray ? static_cast<ASTNode*>(parseArraySuffix(p_parser, opening))
                            : static_cast<ASTNode*>(parseFunctionSuffix(p_parser, part, opening));
        }
        if (derived == nullptr) {
            declarator->release();
            if (pointers != nullptr) {
                pointers->release();
            }
            return nullptr;
        }
        declarator->m_derivedDeclarators.pushBack(derived);
    }
    // The stars go last because suffixes bind tighter; adding them earlier would turn "*f()" from
    // a function returning a pointer into a pointer to a function. The list takes over the node's
    // reference.
    if (pointers != nullptr) {
        declarator->m_derivedDeclarators.pushBack(pointers);
    }
    return declarator;
}

}  // namespace

VariableDeclaratorASTNode* parseDeclarator(IProgramTextParser* p_parser, bool_t p_abstractAllowed)
{
    // Each outermost declarator starts at zero; the inner ones continue this count.
    uint32_t levels = 0;
    return parseDeclaratorLevels(p_parser, p_abstractAllowed, levels);
}

// Fills the summary from the leading array parts and the first pointer node after them. "*a[2][3]"
// gives the text "[2][3]", dimensions 2 and 3, and the pointers. "(*a)[3]" starts with a pointer,
// so it gets no array summary. Call it once per declarator, since a second call would append the
// same arrays again.
void collectDeclaratorParts(VariableDeclaratorASTNode* p_declarator)
{
    if (p_declarator == nullptr) {
        return;
    }
    auto it = p_declarator->m_derivedDeclarators.begin();
    for (; it != p_declarator->m_derivedDeclarators.end(); ++it) {
        if ((*it)->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY) {
            break;
        }
        const StaticArrayASTNode* part = static_cast<const StaticArrayASTNode*>(*it);
        if (p_declarator->m_staticArray == nullptr) {
            p_declarator->m_staticArray = new StaticArrayASTNode();
        }
        StaticArrayASTNode* summary = static_cast<StaticArrayASTNode*>(p_declarator->m_staticArray);
        summary->m_raw += part->m_raw;
        // An array without a known bound still adds an entry, 0, so that summary positions match
        // the array parts; vek_checkAnsiCArrayBounds updates the summary by that position.
        summary->m_dimensions.pushBack(part->m_dimensions.isEmpty() ? 0 : part->m_dimensions.front());
    }
    // Function parts and later arrays are passed over until a pointer node is found: "*f(void)"
    // has its function part first and still gets its pointers.
    for (; it != p_declarator->m_derivedDeclarators.end() && p_declarator->m_pointers == nullptr; ++it) {
        // The node stays in the derivation list as well, so the summary field needs a reference of
        // its own.
        if ((*it)->getKind() == VEK_AST_NODE_KIND_POINTERS) {
            (*it)->addRef();
            p_declarator->m_pointers = *it;
        }
    }
}

}  // namespace vek
