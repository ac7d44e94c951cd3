/*
 * Summarises the type of an expression as a class, a base class, a pointer depth and a text, found
 * by walking the tree from the operands up. summaryOf guards each step and keeps results in the
 * parser's private part, summaryOfNode picks the helper for the node kind, and the helpers for
 * operators call summaryOf again for their operands. Calls and subscripts also consult the
 * resolved types, under the same depth count. A default-constructed summary is the answer wherever
 * the type cannot be told, so callers must be ready for it.
 */
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"

#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_expression_semantic_types {

// The parser bounds expression depth (1024); this only keeps a hand-made
// tree from exhausting the stack. The steps are not inlined, so that each
// level of the walk keeps a small frame.
constexpr uint32_t kMaxDepth = 1200;

// Declared ahead because the member, unary and binary helpers recurse through it, while its
// definition needs them.
AnsiCExpressionType summaryOf(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, uint32_t p_depth);

// Without pointer levels a type is its own base, so both kinds start equal. A caller that wants a
// pointer has to set the base kind and the depth itself, as literalSummary does for strings.
AnsiCExpressionType named(uint32_t p_class, const char* p_text)
{
    AnsiCExpressionType type;
    type.m_kind = p_class;
    type.m_baseKind = p_class;
    type.m_text = p_text;
    return type;
}

AnsiCExpressionType intType()
{
    return named(VEK_ANSI_C_TYPE_CLASS_INTEGER, "int");
}

// The digits of an integer literal are all zeros (at least one), after a
// radix prefix and before the suffix letters.
bool_t isWrittenAsZero(const String& p_value)
{
    const char* text = p_value.getData();
    size_t length = p_value.getLength();
    if (length >= 2 && text[0] == '0' &&
        (text[1] == 'x' || text[1] == 'X' || text[1] == 'b' || text[1] == 'B')) {
        if (length == 2) {
            return 0;
        }
        text += 2;
        length -= 2;
    }
    // Requires a real zero digit, so suffix letters alone do not count. "0x0UL" is cut to "0UL"
    // and gives 1; "0b10" is cut to "10" and fails at the "1".
    bool_t hasZero = 0;
    for (size_t index = 0; index < length; ++index) {
        const char c = text[index];
        if (c == '0') {
            hasZero = 1;
        } else if (c != 'u' && c != 'U' && c != 'l' && c != 'L') {
            return 0;
        }
    }
    return hasZero;
}

[[gnu::noinline]]
AnsiCExpressionType literalSummary(const LiteralExpressionASTNode* p_literal)
{
    // A string literal is summarised as the pointer it decays to. The integer base and the depth
    // of 1 let a later dereference arrive at the character, an integer.
    if (p_literal->m_literalKind == 2) {
        const bool_t wide = p_literal->m_stringLiteralType == 2;
        AnsiCExpressionType type = named(VEK_ANSI_C_TYPE_CLASS_POINTER, wide ? "const wchar_t*" : "const char*");
        type.m_baseKind = VEK_ANSI_C_TYPE_CLASS_INTEGER;
        type.m_pointerDepth = 1;
        type.m_isConst = 1;
        type.m_isChar = !wide;
        return type;
    }
    // The fields read below describe numbers and characters, so other kinds of literal get the
    // empty summary.
    if (p_literal->m_literalKind != 1) {
        return AnsiCExpressionType();
    }
    // The floating type is asked first; a literal without one falls through to the character and
    // integer cases.
    switch (p_literal->m_floatLiteralType) {
    case 1:
        return named(VEK_ANSI_C_TYPE_CLASS_FLOATING, "float");
    case 2:
        return named(VEK_ANSI_C_TYPE_CLASS_FLOATING, "double");
    case 3:
        return named(VEK_ANSI_C_TYPE_CLASS_FLOATING, "long double");
    default:
        break;
    }
    // In C a plain character constant has type int, not char.
    if (p_literal->m_characterLiteralType != 0) {
        return named(VEK_ANSI_C_TYPE_CLASS_INTEGER, p_literal->m_characterLiteralType == 2 ? "wchar_t" : "int");
    }
    // Indexed by the literal's integer type. Entry 0 is the empty text of a literal whose type was
    // not determined.
    static const char* const kIntegerTexts[] = {"",         "int",           "unsigned int",
                                                "long int", "unsigned long int", "long long int",
                                                "unsigned long long int"};
    const uint32_t literalType = p_literal->m_integerLiteralType;
    // The bound matches the seven entries of the table; a larger type number keeps the integer
    // class but gets no text.
    AnsiCExpressionType type =
        named(VEK_ANSI_C_TYPE_CLASS_INTEGER, literalType <= 6 ? kIntegerTexts[literalType] : "");
    // Only a literal with a determined integer type can be a null pointer constant: "0" and "0x0"
    // qualify, "10" does not.
    type.m_isNullPointerConstant = literalType != 0 && isWrittenAsZero(p_literal->m_value);
    return type;
}

[[gnu::noinline]]
AnsiCExpressionType identifierSummary(AnsiCParserPrivatePart* p_part, const IdentifierExpressionASTNode* p_identifier)
{
    AnsiCSemanticType type;
    // An unknown name gives the empty summary rather than a guess such as int.
    if (p_part == nullptr || !p_part->lookupIdentifierType(p_identifier->m_name, type)) {
        return AnsiCExpressionType();
    }
    return vek_toAnsiCExpressionType(type);
}

[[gnu::noinline]]
AnsiCExpressionType callSummary(AnsiCParserPrivatePart* p_part, const ASTNode* p_call, uint32_t p_depth)
{
    AnsiCResolvedType type;
    // The return type comes from the resolved types and is then reduced to a summary. Passing the
    // depth on makes both walks count against one bound instead of starting again at 0.
    if (p_part == nullptr || !vek_ansiCExpressionTypeBelow(p_part, p_call, type, p_depth)) {
        return AnsiCExpressionType();
    }
    return vek_toAnsiCExpressionType(vek_toAnsiCSemanticType(type));
}

// The result depends on the written type name alone; the operand is never visited, which is why no
// depth is needed.
[[gnu::noinline]]
AnsiCExpressionType castSummary(AnsiCParserPrivatePart* p_part, const CStyleCastExpressionASTNode* p_cast)
{
    const ASTNode* typeName = p_cast->m_typeName;
    if (typeName == nullptr || typeName->getKind() != VEK_AST_NODE_KIND_TYPE_NAME) {
        return AnsiCExpressionType();
    }
    const TypeNameASTNode* specifiers = static_cast<const TypeNameASTNode*>(typeName);
    // The raw text is preferred as it stands in the source; the type specifier fills in when there
    // is none.
    String text = !specifiers->m_raw.isEmpty() ? specifiers->m_raw : specifiers->m_typeSpecifier;
    uint32_t depth = 0;
    const ASTNode* pointers = p_cast->m_pointers;
    if (pointers != nullptr && pointers->getKind() == VEK_AST_NODE_KIND_POINTERS) {
        const PointersASTNode* part = static_cast<const PointersASTNode*>(pointers);
        // The list of const qualifiers has one entry per "*", so its size is the pointer depth: 2
        // for "(char **)".
        depth = static_cast<uint32_t>(part->m_constQualifiers.getSize());
        if (!part->m_raw.isEmpty()) {
            // The space is added only between two parts, giving "char **" and no leading blank
            // when the specifier text is empty.
            if (!text.isEmpty()) {
                text += " ";
            }
            text += part->m_raw;
        }
    }
    return vek_toAnsiCExpressionType(vek_buildAnsiCSemanticType(p_part, specifiers, depth, 0, text));
}

[[gnu::noinline]]
AnsiCExpressionType memberSummary(AnsiCParserPrivatePart* p_part, const MemberExpressionASTNode* p_member,
                                  uint32_t p_depth)
{
    if (p_member->m_computed) {
        // The summary cannot express a function type, so the resolved type of the whole subscript
        // is examined first. One leading pointer is skipped: an element of a table of function
        // pointers reads pointer, then function, and gets the empty summary. An element of type
        // "int *" passes on to the code below.
        AnsiCResolvedType whole;
        if (p_part != nullptr && vek_ansiCExpressionTypeBelow(p_part, p_member, whole, p_depth)) {
            const List<AnsiCDerivedType>& derivations = whole.m_derivedTypes;
            auto it = derivations.begin();
            if (it != derivations.end() && it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
                ++it;
            }
            if (it != derivations.end() && it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
                return AnsiCExpressionType();
            }
        }
        const AnsiCExpressionType object = summaryOf(p_part, p_member->m_object, p_depth);
        // Subscripting takes one level off the object, as "*" would; anything but a pointer or an
        // array cannot be subscripted this way.
        if (object.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER || object.m_kind == VEK_ANSI_C_TYPE_CLASS_ARRAY) {
            return vek_dereferenceAnsiCSemanticType(object);
        }
        return AnsiCExpressionType();
    }
    const ASTNode* property = p_member->m_property;
    const String name = property != nullptr && property->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION
                            ? static_cast<const IdentifierExpressionASTNode*>(property)->m_name
                            : String();
    AnsiCExpressionType object = summaryOf(p_part, p_member->m_object, p_depth);
    // "p->m" is looked up as "(*p).m". When the left side is no pointer, its class is replaced so
    // that a struct reached by the wrong operator is not presented to the lookup as a struct.
    if (p_member->m_pointerAccess) {
        if (object.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER && object.m_pointerDepth != 0) {
            object = vek_dereferenceAnsiCSemanticType(object);
        } else {
            object.m_kind = VEK_ANSI_C_TYPE_CLASS_OTHER;
        }
    }
    TypeNameASTNode* specifiers = nullptr;
    // The lookup also fills in the specifiers. Both are needed, since in "int a, *b;" the members
    // share the specifiers and differ only in the declarator.
    const VariableDeclaratorASTNode* declarator = vek_findAnsiCStructMember(object, name, specifiers);
    if (declarator == nullptr) {
        return AnsiCExpressionType();
    }
    return vek_toAnsiCExpressionType(vek_buildAnsiCDeclaratorSemanticType(p_part, specifiers, declarator));
}

[[gnu::noinline]]
AnsiCExpressionType unarySummary(AnsiCParserPrivatePart* p_part, const UnaryExpressionASTNode* p_unary,
                                 uint32_t p_depth)
{
    const String& op = p_unary->m_operator;
    // Answered before the operand is visited, as its type does not matter to the result.
    if (op == "!" || op == "~") {
        return intType();
    }
    AnsiCExpressionType operand = summaryOf(p_part, p_unary->m_argument, p_depth);
    if (op == "+" || op == "-" || op == "++" || op == "--") {
        return operand;
    }
    // The base kind stays untouched so that "*" can restore it. For an int x, "&x" has depth 1 and
    // class pointer; "*&x" returns to depth 0 and takes the class integer from the base. An
    // operand of class OTHER has nothing sound to point to.
    if (op == "&") {
        if (operand.m_kind == VEK_ANSI_C_TYPE_CLASS_OTHER) {
            return AnsiCExpressionType();
        }
        ++operand.m_pointerDepth;
        operand.m_kind = VEK_ANSI_C_TYPE_CLASS_POINTER;
        return operand;
    }
    // Indirection needs a level to remove; on any other operand it falls through to the empty
    // summary.
    if (op == "*" && operand.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER && operand.m_pointerDepth != 0) {
        return vek_dereferenceAnsiCSemanticType(operand);
    }
    return AnsiCExpressionType();
}

bool_t isNumberClass(uint32_t p_kind)
{
    return p_kind == VEK_ANSI_C_TYPE_CLASS_INTEGER || p_kind == VEK_ANSI_C_TYPE_CLASS_FLOATING;
}

[[gnu::noinline]]
AnsiCExpressionType binarySummary(AnsiCParserPrivatePart* p_part, const BinaryExpressionASTNode* p_binary,
                                  uint32_t p_depth)
{
    const String& op = p_binary->m_operator;
    // Comparisons give int whatever they compare, so neither operand is visited.
    if (op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=") {
        return intType();
    }
    const AnsiCExpressionType left = summaryOf(p_part, p_binary->m_left, p_depth);
    const AnsiCExpressionType right = summaryOf(p_part, p_binary->m_right, p_depth);
    // A pointer on the left keeps its whole summary when an integer is added or subtracted: "p +
    // 1" has the type of p. With any other right operand the result is left empty.
    if ((op == "+" || op == "-") && left.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER) {
        return right.m_kind == VEK_ANSI_C_TYPE_CLASS_INTEGER ? left : AnsiCExpressionType();
    }
    // Decided by class and not by width: two integers give int, and a floating operand on either
    // side gives double, so "1 + 2.0f" is summarised as double.
    if (isNumberClass(left.m_kind) && isNumberClass(right.m_kind)) {
        if (left.m_kind == VEK_ANSI_C_TYPE_CLASS_INTEGER && right.m_kind == VEK_ANSI_C_TYPE_CLASS_INTEGER) {
            return intType();
        }
        return named(VEK_ANSI_C_TYPE_CLASS_FLOATING, "double");
    }
    return AnsiCExpressionType();
}

// The summary of one node from those of its operands.
AnsiCExpressionType summaryOfNode(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, uint32_t p_depth)
{
    // Operands lie one level deeper than this node. callSummary gets the unraised depth instead,
    // because it asks about this same node and not about an operand.
    const uint32_t depth = p_depth + 1;
    switch (p_expression->getKind()) {
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
        return literalSummary(static_cast<const LiteralExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return identifierSummary(p_part, static_cast<const IdentifierExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION:
        // An assignment has the type of its left side, so the right side is not visited.
        return summaryOf(p_part, static_cast<const AssignmentExpressionASTNode*>(p_expression)->m_left, depth);
    case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION: {
        const List<ASTNode*>& expressions = static_cast<const SequenceExpressionASTNode*>(p_expression)->m_expressions;
        // A comma list has the type of its last expression; the emptiness test protects the access
        // to the back.
        return expressions.isEmpty() ? AnsiCExpressionType() : summaryOf(p_part, expressions.back(), depth);
    }
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        return castSummary(p_part, static_cast<const CStyleCastExpressionASTNode*>(p_expression));
    case VEK_AST_NODE_KIND_CALL_EXPRESSION:
        return callSummary(p_part, p_expression, p_depth);
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        return memberSummary(p_part, static_cast<const MemberExpressionASTNode*>(p_expression), depth);
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        return unarySummary(p_part, static_cast<const UnaryExpressionASTNode*>(p_expression), depth);
    case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
        return named(VEK_ANSI_C_TYPE_CLASS_INTEGER, "size_t");
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION:
        return intType();
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION:
        return binarySummary(p_part, static_cast<const BinaryExpressionASTNode*>(p_expression), depth);
    default:
        return AnsiCExpressionType();
    }
}

// As for the types (vek_ansi_c_expression_types.cpp): an operator node's
// summary is found once per line, then kept.
AnsiCExpressionType summaryOf(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, uint32_t p_depth)
{
    // Operand pointers are passed in unchecked by the helpers, so null must be handled here.
    // Beyond the bound the subtree counts as unknown and the levels above still finish.
    if (p_expression == nullptr || p_depth > kMaxDepth) {
        return AnsiCExpressionType();
    }
    const ASTNodeKindEnum kind = p_expression->getKind();
    // Names and literals have no operands to walk again, so they are answered directly and take no
    // record. Without a part there is nowhere to keep one.
    if (p_part == nullptr || kind == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION ||
        kind == VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return summaryOfNode(p_part, p_expression, p_depth);
    }
    const AnsiCExpressionTypes* kept = p_part->findExpressionTypes(p_expression);
    // A record can exist without a summary, so its presence alone does not prove that one was
    // stored.
    if (kept != nullptr && kept->m_hasSummary) {
        return kept->m_summary;
    }
    // Counts only real evaluations, as answers from a kept record return before this.
    ++p_part->m_operatorNodeEvaluations;
    const AnsiCExpressionType summary = summaryOfNode(p_part, p_expression, p_depth);
    // Asked for after the walk, not taken from the earlier lookup, since the nested calls have
    // stored records of their own in the meantime. A null record only means that the summary is
    // not kept; it is still returned.
    AnsiCExpressionTypes* record = p_part->keepExpressionTypes(p_expression);
    if (record != nullptr) {
        record->m_hasSummary = 1;
        record->m_summary = summary;
    }
    return summary;
}

}  // namespace c_expression_semantic_types

// Starts the depth count at 0. The part may be null: names, calls and the like then stay unknown,
// while literals and operators on them are still summarised.
AnsiCExpressionType vek_ansiCExpressionSemanticType(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    return c_expression_semantic_types::summaryOf(p_part, p_expression, 0);
}

AnsiCExpressionType vek_dereferenceAnsiCSemanticType(const AnsiCExpressionType& p_type)
{
    AnsiCExpressionType type = p_type;
    // With no pointer level left, the class becomes OTHER and the text is cleared, which also
    // keeps the unsigned depth from wrapping below 0.
    if (type.m_pointerDepth == 0) {
        type.m_kind = VEK_ANSI_C_TYPE_CLASS_OTHER;
        type.m_text = String();
        return type;
    }
    --type.m_pointerDepth;
    // From depth 2 the result has depth 1 and is still a pointer; from depth 1 it reaches 0 and
    // takes the base class. The cast gives both arms of the conditional the same type.
    type.m_kind = type.m_pointerDepth == 0 ? type.m_baseKind : static_cast<uint32_t>(VEK_ANSI_C_TYPE_CLASS_POINTER);
    return type;
}

}  // namespace vek
