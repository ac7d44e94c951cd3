/*
 * Derives the types of C declarations and compares them. Specifiers, pointers and an array part
 * are folded into a semantic type, with typedefs and tags resolved through the parser, and that
 * can be turned into an expression type, whose struct members can then be looked up by name. A
 * resolved type keeps its pointers, arrays and functions as a list with the level nearest the
 * identifier first; the helpers add pointer levels and qualifiers to it, and the compatibility
 * test walks two such lists in step. The only link to outside state is the parser passed in, which
 * may be null where a semantic type is built.
 */
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"

#include "vek_common/language/vek_i_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_type_ops {

bool_t isAggregateSpecifier(const TypeNameASTNode* p_specifiers)
{
    return p_specifiers->m_isStruct || p_specifiers->m_isUnion;
}

// The members' specifier, or the definition of its tag when the parser
// knows one.
TypeNameASTNode* findAggregate(AnsiCParserReserved* p_parser, const TypeNameASTNode* p_specifiers)
{
    TypeNameASTNode* aggregate = const_cast<TypeNameASTNode*>(p_specifiers);
    // A specifier with its own member list is already the definition. Otherwise the parser is
    // asked, and if it knows none the memberless node is returned, so the result is not null.
    if (!p_specifiers->m_structFields.isEmpty() || p_parser == nullptr) {
        return aggregate;
    }
    TypeNameASTNode* definition = nullptr;
    if (p_parser->resolveTagDefinition(aggregate, definition) && definition != nullptr) {
        return definition;
    }
    return aggregate;
}

uint32_t countPointerLevels(const PointersASTNode* p_pointers)
{
    // The qualifier list has one entry per "*", whether qualified or not, so "int **p" gives 2.
    return p_pointers != nullptr ? static_cast<uint32_t>(p_pointers->m_constQualifiers.getSize()) : 0;
}

// The specifiers' own text: raw, else the type word.
String specifierText(const TypeNameASTNode* p_specifiers)
{
    if (p_specifiers == nullptr) {
        return String();
    }
    return !p_specifiers->m_raw.isEmpty() ? p_specifiers->m_raw : p_specifiers->m_typeSpecifier;
}

// Joins parts with one space and skips empty ones, so "int" and "*" become "int *" without a stray
// blank.
void appendPartText(String& p_text, const String& p_part)
{
    if (p_part.isEmpty()) {
        return;
    }
    if (!p_text.isEmpty()) {
        p_text += " ";
    }
    p_text += p_part;
}

// The derivations of one pointer part, nearest the identifier first.
void collectPointerDerivations(const PointersASTNode* p_pointers, List<AnsiCDerivedType>& p_derivations)
{
    if (p_pointers == nullptr) {
        return;
    }
    const size_t levels = static_cast<size_t>(p_pointers->m_constQualifiers.getSize());
    const size_t volatileLevels = static_cast<size_t>(p_pointers->m_volatileQualifiers.getSize());
    // Read both flag lists once, then walk them from the last level.
    List<AnsiCDerivedType> inSourceOrder;
    auto isVolatile = p_pointers->m_volatileQualifiers.begin();
    size_t index = 0;
    for (auto isConst = p_pointers->m_constQualifiers.begin(); index < levels; ++isConst, ++index) {
        AnsiCDerivedType pointer;
        pointer.m_kind = VEK_ANSI_C_DERIVED_POINTER;
        pointer.m_isConst = *isConst != 0;
        // The volatile list may be shorter than the const list, which alone sets the number of
        // levels. Levels past its end keep the default flag.
        if (index < volatileLevels) {
            pointer.m_isVolatile = *isVolatile != 0;
            ++isVolatile;
        }
        // pushFront turns the source order round, because the last "*" is nearest the identifier.
        // For "int * const * p" the result is the plain pointer first and then the const one.
        inSourceOrder.pushFront(pointer);
    }
    for (auto it = inSourceOrder.begin(); it != inSourceOrder.end(); ++it) {
        p_derivations.pushBack(*it);
    }
}

bool_t isHexDigit(unsigned char p_char)
{
    return (p_char >= '0' && p_char <= '9') || (p_char >= 'a' && p_char <= 'f') || (p_char >= 'A' && p_char <= 'F');
}

bool_t isOctalDigit(unsigned char p_char)
{
    return p_char >= '0' && p_char <= '7';
}

// Counts the elements of p_text from p_at up to p_end (or the closing quote
// when p_quoted); p_at ends on the quote or at p_end.
uint64_t countLiteralCharacters(const unsigned char* p_text, size_t& p_at, size_t p_end, bool_t p_quoted,
                                bool_t p_wide)
{
    uint64_t count = 0;
    while (p_at < p_end) {
        const unsigned char c = p_text[p_at];
        if (p_quoted && c == '"') {
            // Stops on the quote without stepping over it; the caller does that.
            return count;
        }
        ++count;
        ++p_at;
        if (c == '\\') {
            // A lone backslash at the end of the text counts as one element, and this test keeps
            // the next read within bounds.
            if (p_at >= p_end) {
                return count;
            }
            // The character after the backslash is consumed here, so an escaped quote is not taken
            // for the closing one.
            const unsigned char escaped = p_text[p_at++];
            if (escaped == 'x') {
                // A hex escape takes as many digits as follow: \x41G is two elements, the escape
                // and the G.
                while (p_at < p_end && isHexDigit(p_text[p_at])) {
                    ++p_at;
                }
            } else if (isOctalDigit(escaped)) {
                // An octal escape has at most three digits, the first already read: \1234 is two
                // elements, \123 and the 4.
                for (int more = 0; more < 2 && p_at < p_end && isOctalDigit(p_text[p_at]); ++more) {
                    ++p_at;
                }
            }
        } else if (p_wide && c >= 0x80) {
            // In a wide literal a UTF-8 sequence is one element, so the continuation bytes are
            // skipped. The bytes C3 A9 count as 1 here and as 2 in a narrow literal.
            while (p_at < p_end && p_text[p_at] >= 0x80 && p_text[p_at] <= 0xBF) {
                ++p_at;
            }
        }
    }
    return count;
}

// The test has a direction: when relaxed, the left side may have a qualifier the right side lacks,
// but not the reverse. Callers therefore pass the receiving type on the left.
bool_t mayAdd(bool_t p_left, bool_t p_right, bool_t p_relaxed)
{
    return p_left == p_right || (p_left && !p_right && p_relaxed);
}

// One side has a prototype, the other none: the prototype must not be
// variadic and no plain parameter may change under the default promotions.
bool_t isPrototypeCompatibleWithNone(const AnsiCDerivedType& p_prototype)
{
    if (p_prototype.m_isVariadic) {
        return 0;
    }
    for (auto it = p_prototype.m_parameters.begin(); it != p_prototype.m_parameters.end(); ++it) {
        // Pointers and other derived parameters are not touched by the default promotions.
        if (!it->m_derivedTypes.isEmpty()) {
            continue;
        }
        // "int f()" agrees with "int f(int)", but not with "int f(char)" or "int f(float)", whose
        // arguments would be passed as int and double without a prototype.
        if (it->m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_FLOAT ||
            vek_promoteAnsiCIntegerType(it->m_builtinType) != it->m_builtinType) {
            return 0;
        }
    }
    return 1;
}

// Compares only the parameter side of two function levels. The return type lies in the levels
// after them and in the base, which the caller goes on to compare.
bool_t areFunctionLevelsCompatible(const AnsiCDerivedType& p_left, const AnsiCDerivedType& p_right)
{
    if (p_left.m_hasPrototype && p_right.m_hasPrototype) {
        // Equal counts are settled first, because the loop below tests the end of the left list
        // alone while advancing both.
        if (p_left.m_isVariadic != p_right.m_isVariadic ||
            p_left.m_parameters.getSize() != p_right.m_parameters.getSize()) {
            return 0;
        }
        auto right = p_right.m_parameters.begin();
        for (auto left = p_left.m_parameters.begin(); left != p_left.m_parameters.end(); ++left, ++right) {
            // Qualifiers on the parameter itself do not matter, so "f(const int)" matches
            // "f(int)". Those behind a pointer must be the same.
            if (!vek_areAnsiCResolvedTypesCompatible(*left, *right, 1, 0)) {
                return 0;
            }
        }
        return 1;
    }
    if (p_left.m_hasPrototype) {
        return isPrototypeCompatibleWithNone(p_left);
    }
    if (p_right.m_hasPrototype) {
        return isPrototypeCompatibleWithNone(p_right);
    }
    return 1;
}

bool_t areBasesCompatible(const AnsiCResolvedType& p_left, const AnsiCResolvedType& p_right)
{
    // Different nodes still mean the same type when they share a nonzero tag id, as a forward
    // declaration and its definition do. An id of 0 means undeclared and matches no other node.
    if (p_left.m_tagDefinition != p_right.m_tagDefinition) {
        if (p_left.m_tagDefinition == nullptr || p_right.m_tagDefinition == nullptr ||
            p_left.m_tagDefinition->m_tagId == 0 ||
            p_left.m_tagDefinition->m_tagId != p_right.m_tagDefinition->m_tagId) {
            return 0;
        }
    }
    return p_left.m_builtinType == p_right.m_builtinType;
}

}  // namespace c_type_ops

// Works out the base kind from the specifiers and then the overall kind from the array flag and
// the pointer depth. A null specifier leaves the base at its default, and a null parser rules out
// typedef and tag lookup.
AnsiCSemanticType vek_buildAnsiCSemanticType(AnsiCParserReserved* p_parser, const TypeNameASTNode* p_specifiers,
                                             uint32_t p_pointerDepth, bool_t p_isArray, const String& p_text)
{
    AnsiCSemanticType type;
    type.m_text = p_text;
    type.m_pointerDepth = p_pointerDepth;
    if (p_specifiers != nullptr) {
        type.m_isConst = p_specifiers->m_isConst;
        const String& word = p_specifiers->m_typeSpecifier;
        const bool_t isAggregate = c_type_ops::isAggregateSpecifier(p_specifiers);
        AnsiCSemanticType typedefType;
        // Typedef names are tried first. The assignment overwrites the whole type, so the text is
        // put back and the depth added after it: with "typedef int *P;", "P *q" gets 1 + 1 = 2
        // levels.
        if (!word.isEmpty() && p_parser != nullptr && p_parser->lookupTypedefType(word, typedefType)) {
            type = typedefType;
            type.m_text = p_text;
            type.m_pointerDepth += p_pointerDepth;
        } else if (isAggregate) {
            type.m_isChar = 0;
            type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION;
            type.m_aggregate = c_type_ops::findAggregate(p_parser, p_specifiers);
        } else if (!word.isEmpty()) {
            type.m_isChar = !p_specifiers->m_isEnum && word == "char";
            if (p_specifiers->m_isEnum) {
                type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
            } else if (word == "void") {
                type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_VOID;
            } else if (word == "float" || word == "double") {
                type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_FLOATING;
            } else if (word == "char" || word == "short" || word == "int" || word == "long") {
                type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
            }
        }
    }
    // An array wins over pointers: "char *a[3]" has kind ARRAY, while its pointer depth of 1 and
    // its base kind still describe the element.
    if (p_isArray) {
        type.m_kind = VEK_ANSI_C_TYPE_CLASS_ARRAY;
    } else if (type.m_pointerDepth > 0) {
        type.m_kind = VEK_ANSI_C_TYPE_CLASS_POINTER;
    } else {
        type.m_kind = type.m_baseKind;
    }
    return type;
}

AnsiCSemanticType vek_buildAnsiCDeclaratorSemanticType(AnsiCParserReserved* p_parser,
                                                       const TypeNameASTNode* p_specifiers,
                                                       const VariableDeclaratorASTNode* p_declarator)
{
    String text = c_type_ops::specifierText(p_specifiers);
    const PointersASTNode* pointers = vek_getAnsiCDeclaratorPointers(p_declarator);
    const StaticArrayASTNode* array = nullptr;
    // The kind is checked before the cast, because m_staticArray can refer to a node of another
    // kind.
    if (p_declarator != nullptr && p_declarator->m_staticArray != nullptr &&
        p_declarator->m_staticArray->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
        array = static_cast<const StaticArrayASTNode*>(p_declarator->m_staticArray);
    }
    if (pointers != nullptr) {
        c_type_ops::appendPartText(text, pointers->m_raw);
    }
    if (array != nullptr) {
        c_type_ops::appendPartText(text, array->m_raw);
    }
    return vek_buildAnsiCSemanticType(p_parser, p_specifiers, c_type_ops::countPointerLevels(pointers),
                                      array != nullptr, text);
}

// Looks at pointers only, so the array flag passed on is 0. For a function declarator this gives
// the type of the returned value.
AnsiCSemanticType vek_buildAnsiCPointerDeclaratorSemanticType(AnsiCParserReserved* p_parser,
                                                              const TypeNameASTNode* p_specifiers,
                                                              const ASTNode* p_declarator)
{
    // Missing specifiers mean int, as in C's implicit int.
    if (p_specifiers == nullptr) {
        AnsiCSemanticType type;
        type.m_kind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
        type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
        type.m_text = "int";
        return type;
    }
    String text = c_type_ops::specifierText(p_specifiers);
    const PointersASTNode* pointers = vek_getAnsiCDeclaratorPointers(p_declarator);
    if (pointers != nullptr) {
        c_type_ops::appendPartText(text, pointers->m_raw);
    }
    return vek_buildAnsiCSemanticType(p_parser, p_specifiers, c_type_ops::countPointerLevels(pointers), 0, text);
}

// Returns a borrowed pointer into the declarator, or null when the declarator is null, is of
// neither kind below, or has no pointer node.
const PointersASTNode* vek_getAnsiCDeclaratorPointers(const ASTNode* p_declarator)
{
    if (p_declarator == nullptr) {
        return nullptr;
    }
    const ASTNode* pointers = nullptr;
    if (p_declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        pointers = static_cast<const VariableDeclaratorASTNode*>(p_declarator)->m_pointers;
    } else if (p_declarator->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        pointers = static_cast<const FunctionDeclaratorASTNode*>(p_declarator)->m_pointers;
    }
    if (pointers == nullptr || pointers->getKind() != VEK_AST_NODE_KIND_POINTERS) {
        return nullptr;
    }
    return static_cast<const PointersASTNode*>(pointers);
}

// The type is reset in every case, even when the code is NONE and the result is 0.
bool_t vek_makeAnsiCBuiltinResolvedType(uint32_t p_code, AnsiCResolvedType& p_type)
{
    p_type = AnsiCResolvedType();
    p_type.m_builtinType = p_code;
    return p_code != VEK_ANSI_C_BUILTIN_TYPE_NONE;
}

void vek_appendAnsiCPointerDerivations(List<AnsiCDerivedType>& p_derivations, const PointersASTNode* p_pointers)
{
    c_type_ops::collectPointerDerivations(p_pointers, p_derivations);
}

void vek_prependAnsiCPointerDerivations(List<AnsiCDerivedType>& p_derivations, const PointersASTNode* p_pointers)
{
    List<AnsiCDerivedType> pointers;
    c_type_ops::collectPointerDerivations(p_pointers, pointers);
    // Moving the levels over from the back keeps their order: A, B before X puts B in front first
    // and then A, giving A, B, X.
    while (!pointers.isEmpty()) {
        p_derivations.pushFront(pointers.back());
        pointers.popBack();
    }
}

// Puts qualifiers on the first level at or after p_position that is not an array, since in C a
// qualified array means qualified elements. With an array of pointers the pointer level gets them;
// with an array of int no level is left and the base gets them. A function level ends the walk
// with nothing changed.
void vek_pushAnsiCQualifiersThroughArrays(AnsiCResolvedType& p_type, bool_t p_isConst, bool_t p_isVolatile,
                                          size_t p_position)
{
    size_t index = 0;
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it, ++index) {
        if (index < p_position || it->m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
            continue;
        }
        if (it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
            it->m_isConst = it->m_isConst || p_isConst;
            it->m_isVolatile = it->m_isVolatile || p_isVolatile;
        }
        return;
    }
    p_type.m_semanticType.m_isConst = p_type.m_semanticType.m_isConst || p_isConst;
    p_type.m_isVolatile = p_type.m_isVolatile || p_isVolatile;
}

// Compares level by level from the identifier outwards, then the base types, then the base
// qualifiers. p_ignoreTopQualifiers skips the qualifiers of the outermost level, and
// p_allowAddedQualifiers lets the left type add qualifiers at one level.
bool_t vek_areAnsiCResolvedTypesCompatible(const AnsiCResolvedType& p_left, const AnsiCResolvedType& p_right,
                                           bool_t p_ignoreTopQualifiers, bool_t p_allowAddedQualifiers)
{
    const bool_t leftPlain = p_left.m_derivedTypes.isEmpty();
    const bool_t rightPlain = p_right.m_derivedTypes.isEmpty();
    if (leftPlain != rightPlain) {
        return 0;
    }
    bool_t relaxed = p_allowAddedQualifiers;
    auto left = p_left.m_derivedTypes.begin();
    auto right = p_right.m_derivedTypes.begin();
    for (bool_t top = 1;; top = 0, ++left, ++right) {
        const bool_t leftEnded = left == p_left.m_derivedTypes.end();
        const bool_t rightEnded = right == p_right.m_derivedTypes.end();
        if (leftEnded || rightEnded) {
            // Both lists must end together: "int *" and "int **" agree on the first level and fail
            // here.
            if (leftEnded != rightEnded) {
                return 0;
            }
            break;
        }
        if (left->m_kind != right->m_kind) {
            return 0;
        }
        const bool_t qualifiersIgnored = top && p_ignoreTopQualifiers;
        if (left->m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
            // A length of 0 stands for an unknown bound and fits any other, so "int[]" matches
            // "int[3]", while "int[3]" and "int[4]" differ.
            if (left->m_length != 0 && right->m_length != 0 && left->m_length != right->m_length) {
                return 0;
            }
        } else if (left->m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
            if (!c_type_ops::areFunctionLevelsCompatible(*left, *right)) {
                return 0;
            }
        } else if (left->m_kind == VEK_ANSI_C_DERIVED_POINTER && !qualifiersIgnored) {
            if (!c_type_ops::mayAdd(left->m_isConst, right->m_isConst, relaxed) ||
                !c_type_ops::mayAdd(left->m_isVolatile, right->m_isVolatile, relaxed)) {
                return 0;
            }
        }
        if (!qualifiersIgnored) {
            // Added qualifiers are allowed only at the first level whose qualifiers count. With
            // both flags set, "const char *" accepts "char *", because the top pointer was skipped
            // and the base is still relaxed. "const char **" does not accept "char **": the second
            // pointer uses up the allowance before the base is reached.
            relaxed = 0;
        }
    }
    if (!c_type_ops::areBasesCompatible(p_left, p_right)) {
        return 0;
    }
    // Without derived levels the base qualifiers are themselves the top ones, so they are ignored
    // too.
    if (leftPlain && p_ignoreTopQualifiers) {
        return 1;
    }
    return c_type_ops::mayAdd(p_left.m_semanticType.m_isConst, p_right.m_semanticType.m_isConst, relaxed) &&
           c_type_ops::mayAdd(p_left.m_isVolatile, p_right.m_isVolatile, relaxed);
}

// Expects the struct or union itself: for a pointer to one the kind is POINTER and the result is
// null, so "p->x" needs the pointed-to type. p_specifiers is written only on a match, and the
// returned declarator still belongs to the tree.
VariableDeclaratorASTNode* vek_findAnsiCStructMember(const AnsiCExpressionType& p_type, const String& p_name,
                                                     TypeNameASTNode*& p_specifiers)
{
    if (p_type.m_kind != VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION || p_type.m_aggregate == nullptr ||
        p_name.isEmpty()) {
        return nullptr;
    }
    VariableDeclaratorASTNode* found = nullptr;
    vek_visitAnsiCMemberDeclarators(p_type.m_aggregate, [&](const VariableAndOrFunctionDeclarationASTNode&,
                                                            TypeNameASTNode* p_memberSpecifiers,
                                                            VariableDeclaratorASTNode* p_declarator) -> bool_t {
        const String* name = p_declarator != nullptr ? vek_ansiCDeclaredName(p_declarator->m_name) : nullptr;
        // Returning 1 continues the visit and 0 ends it, so the first member with the name is
        // taken. Unnamed members are passed over.
        if (name == nullptr || *name != p_name) {
            return 1;
        }
        p_specifiers = p_memberSpecifiers;
        found = p_declarator;
        return 0;
    });
    return found;
}

// Counts array elements including the terminating zero, so "abc" gives 4. A result of 0 means the
// raw text does not have the expected form, since any readable literal gives at least 1.
uint64_t vek_countAnsiCStringLiteralElements(const LiteralExpressionASTNode& p_literal)
{
    const String& raw = p_literal.m_raw;
    if (raw.isEmpty()) {
        return 1;
    }
    const bool_t wide = p_literal.m_stringLiteralType == 2;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(raw.getData());
    const size_t length = static_cast<size_t>(raw.getLength());
    uint64_t count = 1;
    size_t at = 0;
    // When raw text and value are equal there are no quotes to look for, and the whole text is
    // counted as one run.
    if (raw == p_literal.m_value) {
        return count + c_type_ops::countLiteralCharacters(text, at, length, 0, wide);
    }
    // Adjacent literals share one terminator: for "ab" "c" the count goes 1, 3, 4. Each piece may
    // have its own L prefix, and only spaces are skipped between pieces.
    while (at < length) {
        if (text[at] == 'L') {
            ++at;
        }
        if (at >= length || text[at] != '"') {
            return 0;
        }
        ++at;
        count += c_type_ops::countLiteralCharacters(text, at, length, 1, wide);
        // The index is already at the end if the text stopped before a closing quote, and then
        // there is nothing to step over.
        if (at < length) {
            // The closing quote.
            ++at;
        }
        while (at < length && text[at] == ' ') {
            ++at;
        }
    }
    return count;
}

AnsiCExpressionType vek_toAnsiCExpressionType(const AnsiCSemanticType& p_type)
{
    AnsiCExpressionType type;
    type.m_kind = p_type.m_kind;
    type.m_baseKind = p_type.m_baseKind;
    type.m_pointerDepth = p_type.m_pointerDepth;
    type.m_isChar = p_type.m_isChar;
    type.m_isConst = p_type.m_isConst;
    // A type cannot tell whether an expression is a null pointer constant, so the flag starts at
    // 0, and code that knows the value has to set it.
    type.m_isNullPointerConstant = 0;
    type.m_aggregate = p_type.m_aggregate;
    type.m_text = p_type.m_text;
    return type;
}

}  // namespace vek
