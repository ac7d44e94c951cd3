// Declaration specifiers: storage classes, qualifiers, sign and size words,
// the type word or typedef name, and struct, union and enum specifiers with
// their bodies.
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_own_nesting.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_parsing.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/syntax/vek_ast_node_steps.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace {

// These codes go to reportTypeNameDiagnostic with the message text and say which rule a specifier
// list broke. Reporting one does not end the parse: parseDeclarationSpecifiers carries on and
// still answers a node.
enum SpecifierCodeEnum : uint32_t {
    VEK_SPECIFIER_DUPLICATE_QUALIFIER = 0x0001,
    VEK_SPECIFIER_DUPLICATE_SPECIFIER = 0x0002,
    VEK_SPECIFIER_STORAGE_CLASSES = 0x0003,
    VEK_SPECIFIER_INVALID_MODIFIERS = 0x0004,
    VEK_SPECIFIER_INCOMPATIBLE = 0x0005,
    VEK_SPECIFIER_FOLLOWS_TYPE = 0x0006,
};

// Without a private part the diagnostic is dropped and the caller goes on as if it had been
// reported, so no caller needs its own null check.
void reportSpecifierDiagnostic(AnsiCParserPrivatePart* p_part, TypeNameASTNode* p_node, const Token& p_token,
                               uint32_t p_code, const String& p_message)
{
    if (p_part != nullptr) {
        p_part->m_object->reportTypeNameDiagnostic(p_node, p_token, p_code, p_message);
    }
}

// The separator goes in only when text is already there: "unsigned" and then "long" give "unsigned
// long", with no space at either end.
void appendSpecifierWord(String& p_raw, const String& p_word)
{
    if (!p_raw.isEmpty()) {
        p_raw += " ";
    }
    p_raw += p_word;
}

// A null token, which the parser gives at the end of the text, counts as no match, so callers can
// pass getCurrentToken() straight in.
bool_t isSpecifierPunctuator(const Token* p_token, const char* p_text)
{
    return p_token != nullptr && p_token->m_type == VEK_TOKEN_PUNCTUATOR && p_token->m_text == p_text;
}

// The keyword, then " " and the tag when there is one.
void finishTagSpecifier(TypeNameASTNode* p_node, const String& p_keyword)
{
    // m_typeSpecifier holds the keyword alone and the tag stays in m_structTagName; only m_raw
    // joins them, as in "struct point". An unnamed specifier has just "struct" in m_raw.
    p_node->m_typeSpecifier = p_keyword;
    p_node->m_raw = p_keyword;
    if (!p_node->m_structTagName.isEmpty()) {
        p_node->m_raw += " ";
        p_node->m_raw += p_node->m_structTagName;
    }
}

// After "enum": the tag, the enumerator list, or both.
bool_t parseEnumSpecifier(IProgramTextParser* p_parser, const Token& p_keyword, TypeNameASTNode*& p_node)
{
    // The level object lives until the function returns, so it covers the enumerator values parsed
    // below. A refused level fails the specifier before a node exists, leaving nothing to release.
    AnsiCOwnNestingLevel level(vek_getAnsiCParserPrivatePart(p_parser), p_keyword);
    if (!level.isEntered()) {
        return 0;
    }
    TypeNameASTNode* node = new TypeNameASTNode();
    node->m_isEnum = 1;
    const Token* token = p_parser->getCurrentToken();
    if (token != nullptr && token->m_type == VEK_TOKEN_IDENTIFIER) {
        node->m_structTagName = String(token->m_text);
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
    }
    // Without a brace the specifier only names a tag, as in "enum color x;", and m_structFields
    // stays empty.
    if (acceptPunctuator(p_parser, "{")) {
        static const String s_closing("}");
        for (;;) {
            token = p_parser->getCurrentToken();
            // Testing for the closing brace at the top of each round accepts both an empty list
            // and a trailing comma: in "{ A, }" the comma leads back here and the brace ends the
            // loop.
            if (isSpecifierPunctuator(token, "}")) {
                p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
                break;
            }
            if (token == nullptr || token->m_type != VEK_TOKEN_IDENTIFIER) {
                node->release();
                return 0;
            }
            IdentifierExpressionASTNode* key = new IdentifierExpressionASTNode();
            key->m_name = String(token->m_text);
            key->m_line = token->m_position.m_line + 1;
            key->m_column = token->m_position.m_column + 1;
            PropertyASTNode* enumerator = new PropertyASTNode();
            enumerator->m_key = key;
            enumerator->m_line = key->m_line;
            enumerator->m_column = key->m_column;
            // The list takes over the creation reference, so there is no addRef. Adding the
            // enumerator before its value is parsed lets the failure paths below release just the
            // outer node.
            node->m_structFields.pushBack(enumerator);
            p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
            if (acceptPunctuator(p_parser, "=")) {
                // Level 2 leaves a comma unread, so in "{ A = 1, B }" the value of A stops before
                // the comma, which the next step accepts. An "=" with no value after it fails the
                // whole specifier.
                enumerator->m_value = parseOperand(p_parser, 2, &s_closing);
                if (enumerator->m_value == nullptr) {
                    node->release();
                    return 0;
                }
            }
            if (acceptPunctuator(p_parser, ",")) {
                continue;
            }
            // The brace is only looked at here, not consumed; the top of the loop steps over it.
            // Anything other than a comma or the brace after an enumerator fails the specifier.
            if (!isSpecifierPunctuator(p_parser->getCurrentToken(), "}")) {
                node->release();
                return 0;
            }
        }
    }
    // A specifier needs a tag or at least one member. "enum E { }" passes because of its tag,
    // while "enum { }" and a bare "enum" are refused.
    if (node->m_structTagName.isEmpty() && node->m_structFields.isEmpty()) {
        node->release();
        return 0;
    }
    finishTagSpecifier(node, "enum");
    // The creation reference passes to the caller, which must release the node. On failure p_node
    // is left untouched, so the caller has to start it at null.
    p_node = node;
    return 1;
}

}  // namespace

// Expects the keyword to be consumed already, with the current token being the tag or the opening
// brace. On success the caller owns the node in p_node; on failure p_node is null and the tokens
// read so far stay consumed.
bool_t parseStructOrUnionSpecifier(IProgramTextParser* p_parser, const Token& p_keyword, const String& p_keywordText,
                                   bool_t p_isUnion, TypeNameASTNode*& p_node)
{
    p_node = nullptr;
    // p_keywordText becomes the type word of the node, so it has to be the very text of the token;
    // a mismatch is refused before anything is built.
    if (!(p_keyword.m_text == WrappedString(p_keywordText.getData(), p_keywordText.getLength()))) {
        return 0;
    }
    // A member that is itself a struct or union comes back here through parseDeclarationSpecifiers
    // while this level is still held, so nested bodies add up and a refused level stops the
    // recursion.
    AnsiCOwnNestingLevel level(vek_getAnsiCParserPrivatePart(p_parser), p_keyword);
    if (!level.isEntered()) {
        return 0;
    }
    TypeNameASTNode* node = new TypeNameASTNode();
    node->m_isUnion = p_isUnion;
    node->m_isStruct = !p_isUnion;
    const Token* token = p_parser->getCurrentToken();
    if (token != nullptr && token->m_type == VEK_TOKEN_IDENTIFIER) {
        node->m_structTagName = String(token->m_text);
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
    }
    if (acceptPunctuator(p_parser, "{")) {
        for (;;) {
            token = p_parser->getCurrentToken();
            if (isSpecifierPunctuator(token, "}")) {
                p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
                break;
            }
            // The end of the text, or a member that is no declaration, fails
            // the specifier; the caller reports the line.
            TypeNameASTNode* specifiers = token != nullptr ? parseDeclarationSpecifiers(p_parser) : nullptr;
            if (specifiers == nullptr) {
                node->release();
                return 0;
            }
            // The text that parseInitDeclaratorList may put here goes no further: a failing member
            // reaches the caller only as a failed specifier.
            String message;
            ASTNode* member = parseInitDeclaratorList(p_parser, specifiers, 1, message);
            // The declaration holds its own reference to the specifiers.
            specifiers->release();
            if (member == nullptr) {
                node->release();
                return 0;
            }
            // One entry is added per member declaration, not per name: "int a, b;" adds a single
            // node that covers both declarators.
            node->m_structFields.pushBack(member);
        }
    }
    // The same rule as for enums: "struct s { }" and "struct s" pass because of the tag, "struct {
    // }" does not.
    if (node->m_structTagName.isEmpty() && node->m_structFields.isEmpty()) {
        node->release();
        return 0;
    }
    finishTagSpecifier(node, p_keywordText);
    p_node = node;
    return 1;
}

// Gathers the words in any order onto one node and checks the combination only after the last
// word. It answers null without consuming a token when no specifier starts here, and also when a
// struct, union or enum specifier fails, by which time tokens have been consumed. Conflicts
// between words are merely reported, and the node is still answered. The caller releases it.
TypeNameASTNode* parseDeclarationSpecifiers(IProgramTextParser* p_parser)
{
    const Token* current = p_parser->getCurrentToken();
    if (current == nullptr || !startsDeclarationSpecifiers(p_parser, current)) {
        return nullptr;
    }
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(p_parser);
    // The first token is copied because the checks after the loop concern the whole list and are
    // reported at its start, when the parser has long moved on.
    const Token first = *current;
    TypeNameASTNode* node = new TypeNameASTNode();
    bool_t hasStorageClass = 0;
    for (;;) {
        const Token* at = p_parser->getCurrentToken();
        if (at == nullptr || !startsDeclarationSpecifiers(p_parser, at)) {
            break;
        }
        // In "T T;" the first T becomes the type word and the second ends the loop, to be read as
        // the variable's name. "const" alone does not count as a type, so in "const T x" the T is
        // still taken as the type.
        const Token token = *at;
        // After a type, an identifier is the declarator's name.
        if (token.m_type == VEK_TOKEN_IDENTIFIER &&
            (!node->m_typeSpecifier.isEmpty() || node->m_isSigned || node->m_isUnsigned || node->m_isShort ||
             node->m_isLong)) {
            break;
        }
        // The word is consumed before it is classified, because the struct, union and enum parsers
        // expect to start at the token after their keyword.
        p_parser->setTokenIndex(p_parser->getTokenIndex() + 1);
        const String word(token.m_text);
        // At most one of these pointers is set below. If all three stay null, the word is a type
        // word, a typedef name or a tag keyword.
        bool_t* storageClass = nullptr;
        bool_t* qualifier = nullptr;
        bool_t* modifier = nullptr;
        if (token.m_type == VEK_TOKEN_KEYWORD) {
            if (word == "typedef") {
                storageClass = &node->m_isTypedef;
            } else if (word == "extern") {
                storageClass = &node->m_isExtern;
            } else if (word == "static") {
                storageClass = &node->m_isStatic;
            } else if (word == "auto") {
                storageClass = &node->m_isAuto;
            } else if (word == "register") {
                storageClass = &node->m_isRegister;
            } else if (word == "const") {
                qualifier = &node->m_isConst;
            } else if (word == "volatile") {
                qualifier = &node->m_isVolatile;
            } else if (word == "signed") {
                modifier = &node->m_isSigned;
            } else if (word == "unsigned") {
                modifier = &node->m_isUnsigned;
            } else if (word == "short") {
                modifier = &node->m_isShort;
            } else if (word == "long") {
                // The first "long" sets m_isLong, the second m_isLongLong while m_isLong stays
                // set. A third finds m_isLongLong already set and is reported as a duplicate.
                modifier = node->m_isLong ? &node->m_isLongLong : &node->m_isLong;
            }
        }
        if (storageClass != nullptr) {
            // The first storage class wins. In "static extern int x" the second word is reported
            // and m_isExtern stays unset, though the word still goes into m_raw.
            if (hasStorageClass) {
                reportSpecifierDiagnostic(
                    part, node, token, VEK_SPECIFIER_STORAGE_CLASSES,
                    String::format("multiple storage class specifiers near '%s'", word.getData()));
            } else {
                *storageClass = 1;
                hasStorageClass = 1;
            }
        } else if (qualifier != nullptr || modifier != nullptr) {
            bool_t* flag = qualifier != nullptr ? qualifier : modifier;
            // A repeat changes nothing in the node, as the flag is already set; "const const int"
            // only costs a diagnostic.
            if (*flag) {
                const uint32_t code =
                    qualifier != nullptr ? VEK_SPECIFIER_DUPLICATE_QUALIFIER : VEK_SPECIFIER_DUPLICATE_SPECIFIER;
                reportSpecifierDiagnostic(part, node, token, code,
                                          String::format("duplicate type specifier or qualifier '%s'", word.getData()));
            }
            *flag = 1;
        } else {
            TypeNameASTNode* aggregate = nullptr;
            const bool_t isTag =
                token.m_type == VEK_TOKEN_KEYWORD && (word == "struct" || word == "union" || word == "enum");
            if (isTag) {
                const bool_t parsed = word == "enum" ? parseEnumSpecifier(p_parser, token, aggregate)
                                                     : parseStructOrUnionSpecifier(p_parser, token, word,
                                                                                   word == "union", aggregate);
                // A broken tag specifier ends the whole list without a diagnostic from this
                // function; null is the caller's only sign of it.
                if (!parsed) {
                    node->release();
                    return nullptr;
                }
            }
            // The first type word stays: "int char x" is reported and remains an int. A second
            // struct body has been parsed by now, so its tokens are consumed although its members
            // are not kept.
            if (!node->m_typeSpecifier.isEmpty()) {
                reportSpecifierDiagnostic(part, node, token, VEK_SPECIFIER_FOLLOWS_TYPE,
                                          String::format("type specifier '%s' follows '%s'", word.getData(),
                                                         node->m_typeSpecifier.getData()));
            } else if (aggregate != nullptr) {
                // The parts are copied over instead of answering the aggregate itself, because
                // this node already carries the qualifiers and storage class read before, such as
                // the "const" of "const struct s".
                node->m_typeSpecifier = aggregate->m_typeSpecifier;
                node->m_structTagName = aggregate->m_structTagName;
                node->m_isStruct = aggregate->m_isStruct;
                node->m_isUnion = aggregate->m_isUnion;
                node->m_isEnum = aggregate->m_isEnum;
                // Each member needs a reference of its own for this list, since the aggregate is
                // released right after and gives up the ones it holds.
                for (auto it = aggregate->m_structFields.begin(); it != aggregate->m_structFields.end(); ++it) {
                    (*it)->addRef();
                    node->m_structFields.pushBack(*it);
                }
            } else {
                node->m_typeSpecifier = word;
            }
            // This runs on both paths above, so an aggregate that came after another type is
            // released as well.
            if (aggregate != nullptr) {
                aggregate->release();
            }
            // For "const struct point { int x; }" m_raw becomes "const struct point": the keyword,
            // then the tag, and nothing of the body.
            appendSpecifierWord(node->m_raw, word);
            if (isTag && !node->m_structTagName.isEmpty()) {
                node->m_raw += " ";
                node->m_raw += node->m_structTagName;
            }
            // Skips the append at the end of the loop, which would put the word into m_raw a
            // second time.
            continue;
        }
        appendSpecifierWord(node->m_raw, word);
    }
    // A list with no type word means int, as in "unsigned x" or "static x". This has to come
    // before the lookup, which uses the type word as its key. m_raw keeps the words as written.
    if (node->m_typeSpecifier.isEmpty()) {
        node->m_typeSpecifier = "int";
    }
    const IProgramTextParser::BuiltinTypeMap& builtins = p_parser->getBuiltinTypes();
    // A type word that the map does not hold leaves builtin null, and then any sign or size word
    // is refused below, as in "unsigned" with a typedef name.
    auto found = builtins.find(node->m_typeSpecifier);
    const BuiltinTypeSpecifier* builtin = found != builtins.end() ? &found->m_second : nullptr;
    // Contradictions come first, and at most one of the two diagnostics is given. "long long" goes
    // with int only, so "long long double" is refused here, whereas for "long double" the
    // m_allowsLong of the map entry decides.
    if ((node->m_isSigned && node->m_isUnsigned) || (node->m_isShort && node->m_isLong) ||
        (node->m_isLongLong && !(node->m_typeSpecifier == "int"))) {
        reportSpecifierDiagnostic(part, node, first, VEK_SPECIFIER_INCOMPATIBLE,
                                  String("incompatible type specifiers in declaration"));
    } else if ((node->m_isSigned && (builtin == nullptr || !builtin->m_allowsSigned)) ||
               (node->m_isUnsigned && (builtin == nullptr || !builtin->m_allowsUnsigned)) ||
               (node->m_isShort && (builtin == nullptr || !builtin->m_allowsShort)) ||
               (node->m_isLong && (builtin == nullptr || !builtin->m_allowsLong))) {
        reportSpecifierDiagnostic(part, node, first, VEK_SPECIFIER_INVALID_MODIFIERS,
                                  String::format("invalid modifiers for type '%s'", node->m_typeSpecifier.getData()));
    }
    // A typedef name hands over the declaration it comes from.
    if (part != nullptr && builtin == nullptr && !node->m_isStruct && !node->m_isUnion && !node->m_isEnum) {
        // Only struct, union, enum and built-in types skip this lookup. A name with no typedef
        // entry is not reported here; the node is answered without the typedef fields being
        // filled.
        const AnsiCResolvedType* named = part->lookupResolvedType(node->m_typeSpecifier, 1);
        if (named != nullptr && named->m_typedefTypeName != nullptr) {
            node->m_typedefTypeName = vek_shareASTChild(named->m_typedefTypeName);
            node->m_typedefDeclarator = vek_shareASTChild(named->m_typedefDeclarator);
        }
    }
    return node;
}

}  // namespace vek
