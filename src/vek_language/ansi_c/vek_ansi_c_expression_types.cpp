/*
 * Works out the resolved C type of an expression by walking its tree, and uses that type to judge
 * conditions, null pointer constants and assignments. The outer functions enter through typeOf,
 * which hands a node to typeOfNode; that picks a step for the node's kind, and the step calls
 * typeOf again for the operands it needs. Types of operator nodes are kept in the parser's private
 * part and reused. An expression the walk can't type yields 0, which callers read as "unknown":
 * the condition check then stays silent, and the assignment check falls back to comparing the two
 * coarse summaries.
 */
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_expression_types {

constexpr uint32_t kScalarConditionCode = 0x000B;
// The parser bounds expression depth (1024); this only keeps a hand-made
// tree from exhausting the stack. The operator steps are not inlined, so
// that each level of the walk keeps a small frame.
constexpr uint32_t kMaxDepth = 1200;

// Declared ahead because the steps below and typeOf call each other. A return of 0 means the type
// is unknown, and p_type may then hold a half-built type that must not be used.
bool_t typeOf(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, AnsiCResolvedType& p_type,
              uint32_t p_depth);

bool_t hasDerivations(const AnsiCResolvedType& p_type)
{
    return !p_type.m_derivedTypes.isEmpty();
}

// The front of the list is the outermost derivation: "int *a[3]" is an array first and a pointer
// second, with int as the base. Taking an address adds at the front, while a dereference or call
// works from the front.
bool_t frontIs(const AnsiCResolvedType& p_type, uint32_t p_kind)
{
    return hasDerivations(p_type) && p_type.m_derivedTypes.front().m_kind == p_kind;
}

// The derivations must be tested first, because m_builtinType describes the base only: an "int *"
// also has int there and would otherwise pass for a number.
bool_t isArithmetic(const AnsiCResolvedType& p_type)
{
    return !hasDerivations(p_type) &&
           vek_getAnsiCBuiltinTypeLayout(p_type.m_builtinType).m_rank != VEK_ANSI_C_RANK_NONE;
}

// Qualifiers are not looked at, so "const void" counts too; callers that care test them
// separately.
bool_t isPlainVoid(const AnsiCResolvedType& p_type)
{
    return !hasDerivations(p_type) && p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
}

bool_t builtin(uint32_t p_code, AnsiCResolvedType& p_type)
{
    return vek_makeAnsiCBuiltinResolvedType(p_code, p_type);
}

// The status is tested before the value, so an expression that can't be evaluated to a known
// constant is never taken for zero.
bool_t isKnownZero(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    const AnsiCIntegerConstant value = vek_evaluateAnsiCIntegerConstant(p_part, p_expression);
    return value.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN && value.m_value == 0;
}

// The qualifiers of a type: those its first pointer level carries (arrays
// pass them on), or its base type's; a function has none.
void qualifiersOf(const AnsiCResolvedType& p_type, bool_t& p_isConst, bool_t& p_isVolatile)
{
    // Walks from the outermost derivation inwards. For "char *const p" the pointer is const, so
    // the answer is const; for "const char *p" the pointer is not, and the const of the base is
    // left out. An array has no qualifiers of its own, so "const int a[3]" runs through to the
    // base and gives const.
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        if (it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
            p_isConst = it->m_isConst;
            p_isVolatile = it->m_isVolatile;
            return;
        }
        if (it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
            p_isConst = 0;
            p_isVolatile = 0;
            return;
        }
    }
    p_isConst = p_type.m_semanticType.m_isConst;
    p_isVolatile = p_type.m_isVolatile;
}

// Every qualifier of p_source is also on p_target.
bool_t keepsQualifiers(const AnsiCResolvedType& p_target, const AnsiCResolvedType& p_source)
{
    bool_t targetConst = 0;
    bool_t targetVolatile = 0;
    bool_t sourceConst = 0;
    bool_t sourceVolatile = 0;
    qualifiersOf(p_target, targetConst, targetVolatile);
    qualifiersOf(p_source, sourceConst, sourceVolatile);
    // The test runs one way only: the target may add qualifiers but not drop them. From "char" to
    // "const char" passes, from "const char" to "char" fails.
    return (!sourceConst || targetConst) && (!sourceVolatile || targetVolatile);
}

[[gnu::noinline]]
bool_t literalType(const LiteralExpressionASTNode* p_literal, AnsiCResolvedType& p_type)
{
    // A string literal becomes an array, not a pointer, so its length stays available; callers
    // that need a pointer decay the type themselves. The nesting depth is set to 1 to match the
    // single derivation added here.
    if (p_literal->m_literalKind == 2) {
        const uint32_t code = p_literal->m_stringLiteralType == 2
                                  ? static_cast<uint32_t>(VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T)
                                  : static_cast<uint32_t>(VEK_ANSI_C_BUILTIN_TYPE_CHAR);
        builtin(code, p_type);
        AnsiCDerivedType array;
        array.m_kind = VEK_ANSI_C_DERIVED_ARRAY;
        array.m_length = vek_countAnsiCStringLiteralElements(*p_literal);
        p_type.m_derivedTypes.pushBack(array);
        p_type.m_nestingDepth = 1;
        return 1;
    }
    // The order of the tests matters: a literal is taken for an integer only when neither its
    // floating type nor its character type is set.
    switch (p_literal->m_floatLiteralType) {
    case 1:
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_FLOAT, p_type);
    case 2:
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_DOUBLE, p_type);
    case 3:
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE, p_type);
    default:
        break;
    }
    // A character constant's digits are no integer literal's.
    if (p_literal->m_characterLiteralType != 0) {
        // A plain character constant is an int in C, not a char.
        return builtin(p_literal->m_characterLiteralType == 2 ? static_cast<uint32_t>(VEK_ANSI_C_BUILTIN_TYPE_WCHAR_T)
                                                              : static_cast<uint32_t>(VEK_ANSI_C_BUILTIN_TYPE_INT),
                       p_type);
    }
    return builtin(vek_getAnsiCIntegerLiteralType(*p_literal), p_type);
}

[[gnu::noinline]]
bool_t identifierType(AnsiCParserPrivatePart* p_part, const IdentifierExpressionASTNode* p_identifier,
                      AnsiCResolvedType& p_type)
{
    // Without a private part there are no declarations to look the name up in, so it stays
    // unknown.
    if (p_part == nullptr) {
        return 0;
    }
    // Declared names are looked up before enumerators. An enumerator has the type int, whichever
    // enumeration it belongs to.
    const AnsiCResolvedType* found = p_part->lookupResolvedType(p_identifier->m_name, 0);
    if (found != nullptr) {
        p_type = *found;
        return 1;
    }
    if (p_part->lookupEnumerator(p_identifier->m_name) != nullptr) {
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_INT, p_type);
    }
    return 0;
}

// The return type of a function or of a pointer to one.
[[gnu::noinline]]
bool_t callType(AnsiCParserPrivatePart* p_part, const CallExpressionASTNode* p_call, AnsiCResolvedType& p_type,
                uint32_t p_depth)
{
    if (!typeOf(p_part, p_call->m_callee, p_type, p_depth)) {
        return 0;
    }
    List<AnsiCDerivedType>& derivations = p_type.m_derivedTypes;
    // Strips at most one pointer and then the function, leaving what the function returns. For
    // "int *(*fp)(void)" the list is pointer, function, pointer; after both removals one pointer
    // to int is left. A callee that is no function after the first step gives an unknown type, and
    // p_type is cleared.
    if (frontIs(p_type, VEK_ANSI_C_DERIVED_POINTER)) {
        derivations.popFront();
    }
    if (!frontIs(p_type, VEK_ANSI_C_DERIVED_FUNCTION)) {
        p_type = AnsiCResolvedType();
        return 0;
    }
    derivations.popFront();
    return 1;
}

[[gnu::noinline]]
bool_t unaryType(AnsiCParserPrivatePart* p_part, const UnaryExpressionASTNode* p_unary, AnsiCResolvedType& p_type,
                 uint32_t p_depth)
{
    const String& op = p_unary->m_operator;
    // Answered before the operand is typed, since the result is int whatever the operand is; "!x"
    // thus has a type even when x has none.
    if (op == "!") {
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_INT, p_type);
    }
    if (!typeOf(p_part, p_unary->m_argument, p_type, p_depth)) {
        return 0;
    }
    // The operand is not decayed first: for "int a[3]", "&a" must be a pointer to the whole array,
    // not a pointer to a pointer. The nesting depth grows with the list so that the two stay in
    // step.
    if (op == "&") {
        AnsiCDerivedType pointer;
        pointer.m_kind = VEK_ANSI_C_DERIVED_POINTER;
        p_type.m_derivedTypes.pushFront(pointer);
        ++p_type.m_nestingDepth;
        return 1;
    }
    if (op == "*") {
        // Something without a derivation, such as an int, can't be dereferenced and stays unknown.
        if (!hasDerivations(p_type)) {
            return 0;
        }
        // A function designator stays a function.
        return frontIs(p_type, VEK_ANSI_C_DERIVED_FUNCTION) || vek_removeAnsiCIndirection(p_type);
    }
    // These promote their operand, so "-c" with a char c is an int.
    if (op == "+" || op == "-" || op == "~") {
        return builtin(vek_promoteAnsiCIntegerType(p_type.m_builtinType), p_type);
    }
    // Increment and decrement keep the operand's type, already in p_type. An operator not handled
    // above returns 0 although p_type is filled, so the caller must go by the result.
    return op == "++" || op == "--";
}

bool_t isComparison(const String& p_operator)
{
    return p_operator == "<" || p_operator == "<=" || p_operator == ">" || p_operator == ">=" ||
           p_operator == "==" || p_operator == "!=";
}

[[gnu::noinline]]
bool_t binaryType(AnsiCParserPrivatePart* p_part, const BinaryExpressionASTNode* p_binary, AnsiCResolvedType& p_type,
                  uint32_t p_depth)
{
    const String& op = p_binary->m_operator;
    // A comparison is an int whatever it compares, so its operands are not walked.
    if (isComparison(op)) {
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_INT, p_type);
    }
    AnsiCResolvedType left;
    AnsiCResolvedType right;
    if (!typeOf(p_part, p_binary->m_left, left, p_depth) || !typeOf(p_part, p_binary->m_right, right, p_depth)) {
        return 0;
    }
    // Arrays must become pointers before the tests below, which treat whatever still has a
    // derivation as a pointer. With "int a[3]", "a + 1" then comes out as "int *".
    vek_decayAnsiCType(left);
    vek_decayAnsiCType(right);
    const bool_t leftPointer = hasDerivations(left);
    const bool_t rightPointer = hasDerivations(right);
    if (!leftPointer && !rightPointer) {
        // A shift takes its type from the promoted left operand alone: with a char c, "c << 1L" is
        // an int, whereas "c + 1L" is converted to long.
        const uint32_t code = op == "<<" || op == ">>"
                                  ? vek_promoteAnsiCIntegerType(left.m_builtinType)
                                  : vek_convertAnsiCArithmeticTypes(left.m_builtinType, right.m_builtinType);
        return builtin(code, p_type);
    }
    if (op == "-" && leftPointer && rightPointer) {
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_PTRDIFF_T, p_type);
    }
    // The pointer may stand on either side, so "1 + p" has the type of p. Other operators on a
    // pointer, such as "p * 2", reach the end and stay unknown.
    if (op == "+") {
        p_type = leftPointer ? left : right;
        return 1;
    }
    if (op == "-") {
        p_type = left;
        return 1;
    }
    return 0;
}

[[gnu::noinline]]
bool_t conditionalType(AnsiCParserPrivatePart* p_part, const ConditionalExpressionASTNode* p_conditional,
                       AnsiCResolvedType& p_type, uint32_t p_depth)
{
    AnsiCResolvedType second;
    AnsiCResolvedType third;
    if (!typeOf(p_part, p_conditional->m_consequent, second, p_depth) ||
        !typeOf(p_part, p_conditional->m_alternate, third, p_depth)) {
        return 0;
    }
    vek_decayAnsiCType(second);
    vek_decayAnsiCType(third);
    // A non-pointer second operand gives way to a pointer third one, so "c ? 0 : p" has the type
    // of p. Two numbers are converted to their common type, as in "c ? 1 : 2.0", which is a
    // double. What remains, such as two structs or two void operands, takes the second operand's
    // type.
    if (!hasDerivations(second)) {
        if (hasDerivations(third)) {
            p_type = third;
        } else if (isArithmetic(second) && isArithmetic(third)) {
            return builtin(vek_convertAnsiCArithmeticTypes(second.m_builtinType, third.m_builtinType), p_type);
        } else {
            p_type = second;
        }
        return 1;
    }
    // Reached with a pointer as second operand and something else as third, as in "c ? p : 0": the
    // pointer's type wins.
    if (!frontIs(second, VEK_ANSI_C_DERIVED_POINTER) || !frontIs(third, VEK_ANSI_C_DERIVED_POINTER)) {
        p_type = second;
        return 1;
    }
    // The targets are stripped on copies, because the result must keep its own pointer level.
    AnsiCResolvedType secondTarget = second;
    AnsiCResolvedType thirdTarget = third;
    secondTarget.m_derivedTypes.popFront();
    thirdTarget.m_derivedTypes.popFront();
    // A pointer to void on either side makes the result a pointer to void: the third is chosen
    // when it is one, and otherwise the second stands.
    p_type = isPlainVoid(thirdTarget) ? third : second;
    bool_t secondConst = 0;
    bool_t secondVolatile = 0;
    bool_t thirdConst = 0;
    bool_t thirdVolatile = 0;
    qualifiersOf(secondTarget, secondConst, secondVolatile);
    qualifiersOf(thirdTarget, thirdConst, thirdVolatile);
    // The result points to a type with the qualifiers of both targets. With "const char *a" and
    // "char *b", "c ? b : a" starts from the type of b and gains const, so it is a "const char *".
    vek_pushAnsiCQualifiersThroughArrays(p_type, secondConst || thirdConst, secondVolatile || thirdVolatile, 1);
    return 1;
}

[[gnu::noinline]]
bool_t castType(AnsiCParserPrivatePart* p_part, const CStyleCastExpressionASTNode* p_cast, AnsiCResolvedType& p_type)
{
    // The cast's argument is not typed at all; the type name decides alone.
    const ASTNode* typeName = p_cast->m_typeName;
    if (typeName == nullptr || typeName->getKind() != VEK_AST_NODE_KIND_TYPE_NAME) {
        return 0;
    }
    const TypeNameASTNode* specifiers = static_cast<const TypeNameASTNode*>(typeName);
    const ASTNode* abstract = specifiers->m_abstractDeclarator;
    // A type name with a declarator of its own, such as one for a pointer to a function, is
    // resolved through that declarator's derivations. Otherwise the specifiers are resolved alone
    // and the cast's separate pointers are put in front: for "(char *)" the base char comes first,
    // then one pointer level.
    if (abstract != nullptr && abstract->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        return vek_resolveAnsiCDeclaratorType(
            p_part, specifiers, &static_cast<const VariableDeclaratorASTNode*>(abstract)->m_derivedDeclarators, p_type);
    }
    const bool_t fits = vek_resolveAnsiCDeclaratorType(p_part, specifiers, nullptr, p_type);
    const ASTNode* pointers = p_cast->m_pointers;
    if (pointers != nullptr && pointers->getKind() == VEK_AST_NODE_KIND_POINTERS) {
        vek_prependAnsiCPointerDerivations(p_type.m_derivedTypes, static_cast<const PointersASTNode*>(pointers));
    }
    return fits;
}

// A struct or union member through the object's type.
[[gnu::noinline]]
bool_t memberType(AnsiCParserPrivatePart* p_part, const MemberExpressionASTNode* p_member, AnsiCResolvedType& p_type,
                  uint32_t p_depth)
{
    AnsiCResolvedType object;
    if (!typeOf(p_part, p_member->m_object, object, p_depth)) {
        return 0;
    }
    // Subscripts come through here as computed members; they only remove one level of indirection
    // and need no struct.
    if (p_member->m_computed) {
        // i[a] is a[i].
        if (!hasDerivations(object) && !typeOf(p_part, p_member->m_property, object, p_depth)) {
            return 0;
        }
        if (!hasDerivations(object) || !vek_removeAnsiCIndirection(object)) {
            return 0;
        }
        p_type = object;
        return 1;
    }
    // "->" needs something to dereference and "." needs an object with no derivation left. A
    // pointer to a pointer still has one after "->" and is turned away by the next test.
    if (p_member->m_pointerAccess ? !vek_removeAnsiCIndirection(object) : hasDerivations(object)) {
        return 0;
    }
    TypeNameASTNode* definition = object.m_tagDefinition;
    if (hasDerivations(object) || definition == nullptr || !(definition->m_isStruct || definition->m_isUnion)) {
        return 0;
    }
    const ASTNode* property = p_member->m_property;
    if (property == nullptr || property->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return 0;
    }
    // A specifier without fields may only name the tag, as "struct s" does after its definition
    // elsewhere. The complete definition is then looked up; if there is none, the member search
    // goes on with the one at hand.
    if (definition->m_structFields.isEmpty() && p_part != nullptr) {
        TypeNameASTNode* complete = nullptr;
        p_part->resolveTagDefinition(definition, complete);
        if (complete != nullptr) {
            definition = complete;
        }
    }
    // The member search takes a coarse type, so one is filled with just what names the aggregate.
    // It borrows the definition and does not own it.
    AnsiCExpressionType aggregate;
    aggregate.m_kind = VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION;
    aggregate.m_baseKind = VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION;
    aggregate.m_aggregate = definition;
    TypeNameASTNode* memberSpecifiers = nullptr;
    const VariableDeclaratorASTNode* declarator = vek_findAnsiCStructMember(
        aggregate, static_cast<const IdentifierExpressionASTNode*>(property)->m_name, memberSpecifiers);
    if (declarator == nullptr) {
        return 0;
    }
    const bool_t fits =
        vek_resolveAnsiCDeclaratorType(p_part, memberSpecifiers, &declarator->m_derivedDeclarators, p_type);
    // Set after the resolve call, which fills p_type from the declarator's derivations and is not
    // given the bit width.
    p_type.m_isBitField = declarator->m_bitWidth != nullptr;
    // A member takes on the qualifiers of its object: with "const struct s v", "v.a" is const even
    // if a was declared without it. They go through arrays, so the elements of an array member get
    // them as well.
    vek_pushAnsiCQualifiersThroughArrays(p_type, object.m_semanticType.m_isConst, object.m_isVolatile, 0);
    return fits;
}

// The type of one node from those of its operands.
bool_t typeOfNode(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, AnsiCResolvedType& p_type,
                  uint32_t p_depth)
{
    // Each step passes this deeper count to typeOf, which compares it with kMaxDepth.
    const uint32_t depth = p_depth + 1;
    switch (p_expression->getKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return identifierType(p_part, static_cast<const IdentifierExpressionASTNode*>(p_expression), p_type);
    case VEK_AST_NODE_KIND_LITERAL_EXPRESSION:
        return literalType(static_cast<const LiteralExpressionASTNode*>(p_expression), p_type);
    case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION:
        // An assignment has the type of its left side; the right side plays no part.
        return typeOf(p_part, static_cast<const AssignmentExpressionASTNode*>(p_expression)->m_left, p_type, depth);
    case VEK_AST_NODE_KIND_CALL_EXPRESSION:
        return callType(p_part, static_cast<const CallExpressionASTNode*>(p_expression), p_type, depth);
    case VEK_AST_NODE_KIND_SEQUENCE_EXPRESSION: {
        const List<ASTNode*>& expressions = static_cast<const SequenceExpressionASTNode*>(p_expression)->m_expressions;
        // A comma expression has the type of its last expression; an empty list has none.
        return !expressions.isEmpty() && typeOf(p_part, expressions.back(), p_type, depth);
    }
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        return unaryType(p_part, static_cast<const UnaryExpressionASTNode*>(p_expression), p_type, depth);
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION:
        return binaryType(p_part, static_cast<const BinaryExpressionASTNode*>(p_expression), p_type, depth);
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION:
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_INT, p_type);
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
        return conditionalType(p_part, static_cast<const ConditionalExpressionASTNode*>(p_expression), p_type, depth);
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        return castType(p_part, static_cast<const CStyleCastExpressionASTNode*>(p_expression), p_type);
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        return memberType(p_part, static_cast<const MemberExpressionASTNode*>(p_expression), p_type, depth);
    case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
        // The operand of sizeof is not walked, since the result is size_t in either form.
        return builtin(VEK_ANSI_C_BUILTIN_TYPE_SIZE_T, p_type);
    default:
        return 0;
    }
}

// Leaves are typed at once; an operator node once per line, its type then
// kept, so that the checks of the nodes above it do not walk down to the
// leaves again. The parser's bound keeps every parsed tree within
// kMaxDepth: no kept answer stems from the walk's own bound.
bool_t typeOf(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, AnsiCResolvedType& p_type,
              uint32_t p_depth)
{
    // Cleared first, so that no step starts from a type left over from an earlier use. memberType
    // relies on this when it types its second operand into the same object.
    p_type = AnsiCResolvedType();
    if (p_expression == nullptr || p_depth > kMaxDepth) {
        return 0;
    }
    const ASTNodeKindEnum kind = p_expression->getKind();
    // Without a private part there is nowhere to keep a type, so each node is worked out afresh.
    if (p_part == nullptr || kind == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION ||
        kind == VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return typeOfNode(p_part, p_expression, p_type, p_depth);
    }
    const AnsiCExpressionTypes* kept = p_part->findExpressionTypes(p_expression);
    // A record can exist before a type is stored in it, hence the test of m_hasType. An unknown
    // type is kept as well: m_isTyped then returns 0 without a second walk.
    if (kept != nullptr && kept->m_hasType) {
        p_type = kept->m_type;
        return kept->m_isTyped;
    }
    // Counts the walks of operator nodes that no kept type could answer.
    ++p_part->m_operatorNodeEvaluations;
    const bool_t typed = typeOfNode(p_part, p_expression, p_type, p_depth);
    // Asked for after the walk, during which the operands may have kept records of their own.
    // Without a record the type is still returned, only not kept.
    AnsiCExpressionTypes* record = p_part->keepExpressionTypes(p_expression);
    if (record != nullptr) {
        record->m_hasType = 1;
        record->m_isTyped = typed;
        record->m_type = p_type;
    }
    return typed;
}

// Whether two pointed-to types match for an assignment of pointers.
bool_t pointedToTypesMatch(const AnsiCResolvedType& p_target, const AnsiCResolvedType& p_source)
{
    // Both types must begin with a pointer, which is removed on copies to compare what they point
    // to; the caller has checked this.
    AnsiCResolvedType target = p_target;
    AnsiCResolvedType source = p_source;
    target.m_derivedTypes.popFront();
    source.m_derivedTypes.popFront();
    // A pointer to void takes or gives any object pointer but no function pointer, and only if no
    // qualifier is lost: "char *" to "const void *" matches, "const char *" to "void *" does not.
    if (isPlainVoid(target)) {
        return !frontIs(source, VEK_ANSI_C_DERIVED_FUNCTION) && keepsQualifiers(target, source);
    }
    if (isPlainVoid(source)) {
        return !frontIs(target, VEK_ANSI_C_DERIVED_FUNCTION) && keepsQualifiers(target, source);
    }
    return vek_areAnsiCResolvedTypesCompatible(target, source, 0, 1);
}

// The base classes of two pointer summaries of equal depth agree.
bool_t pointerSummariesMatch(const AnsiCSemanticType& p_target, const AnsiCExpressionType& p_source,
                             uint32_t p_sourceDepth)
{
    if (p_target.m_pointerDepth != p_sourceDepth) {
        return 0;
    }
    // Only a single level of void is generic. At two levels the base classes must agree, so "void
    // **" and "int **" do not match here.
    if (p_sourceDepth == 1 &&
        (p_target.m_baseKind == VEK_ANSI_C_TYPE_CLASS_VOID || p_source.m_baseKind == VEK_ANSI_C_TYPE_CLASS_VOID)) {
        return 1;
    }
    // The negations compare the flags as truth values, not as stored numbers. The flag sets char
    // pointers apart from pointers to other types of the same class.
    return p_target.m_baseKind == p_source.m_baseKind && !p_target.m_isChar == !p_source.m_isChar;
}

bool_t isNumberClass(uint32_t p_kind)
{
    return p_kind == VEK_ANSI_C_TYPE_CLASS_INTEGER || p_kind == VEK_ANSI_C_TYPE_CLASS_FLOATING;
}

// The comparison of the two summaries, when the types do not decide.
bool_t summariesCompatible(const AnsiCSemanticType& p_target, const AnsiCExpressionType& p_source)
{
    // An unknown side counts as compatible, so that a type that could not be worked out raises no
    // complaint.
    if (p_target.m_kind == VEK_ANSI_C_TYPE_CLASS_OTHER || p_source.m_kind == VEK_ANSI_C_TYPE_CLASS_OTHER) {
        return 1;
    }
    switch (p_source.m_kind) {
    case VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION:
        // Aggregates match by the identity of their definition, and a missing one matches nothing.
        return p_target.m_kind == VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION && p_source.m_aggregate != nullptr &&
               p_target.m_aggregate == p_source.m_aggregate;
    case VEK_ANSI_C_TYPE_CLASS_ARRAY:
        // An array stands for a pointer to its first element.
        return p_target.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER &&
               pointerSummariesMatch(p_target, p_source, p_source.m_pointerDepth + 1);
    case VEK_ANSI_C_TYPE_CLASS_POINTER:
        return p_target.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER &&
               pointerSummariesMatch(p_target, p_source, p_source.m_pointerDepth);
    case VEK_ANSI_C_TYPE_CLASS_INTEGER:
    case VEK_ANSI_C_TYPE_CLASS_FLOATING:
        // Numbers convert to each other freely. For a pointer target, only an integer marked as a
        // null pointer constant will do.
        if (isNumberClass(p_target.m_kind)) {
            return 1;
        }
        return p_target.m_kind == VEK_ANSI_C_TYPE_CLASS_POINTER &&
               p_source.m_kind == VEK_ANSI_C_TYPE_CLASS_INTEGER && p_source.m_isNullPointerConstant;
    default:
        return 0;
    }
}

}  // namespace c_expression_types

bool_t vek_ansiCExpressionType(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                               AnsiCResolvedType& p_type)
{
    return vek_ansiCExpressionTypeBelow(p_part, p_expression, p_type, 0);
}

bool_t vek_ansiCExpressionTypeBelow(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                    AnsiCResolvedType& p_type, uint32_t p_depth)
{
    // Built apart: the target may be a table entry a lookup finds.
    AnsiCResolvedType type;
    const bool_t typed = c_expression_types::typeOf(p_part, p_expression, type, p_depth);
    // A failed walk can leave a partial type behind, so the caller gets a cleared one instead.
    p_type = typed ? type : AnsiCResolvedType();
    return typed;
}

void vek_checkAnsiCScalarCondition(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_expression)
{
    if (p_parser == nullptr || p_expression == nullptr) {
        return;
    }
    AnsiCResolvedType type;
    if (!vek_ansiCExpressionType(p_parser->getPrivatePart(), p_expression, type)) {
        return;
    }
    // An array is a valid condition because it becomes a pointer; without this step it would fail
    // the pointer test below.
    vek_decayAnsiCType(type);
    if (c_expression_types::isArithmetic(type) || c_expression_types::frontIs(type, VEK_ANSI_C_DERIVED_POINTER)) {
        return;
    }
    p_parser->reportCodedDiagnostic(p_token, p_expression, c_expression_types::kScalarConditionCode,
                                    String("condition requires a scalar expression"));
}

bool_t vek_isAnsiCNullPointerConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                      const AnsiCResolvedType& p_type)
{
    // Handles only the cast form, such as "(void *)0"; a bare 0 is judged by the callers. p_type
    // must be the type of p_expression.
    if (p_expression == nullptr || p_expression->getKind() != VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION) {
        return 0;
    }
    AnsiCResolvedType target = p_type;
    if (c_expression_types::frontIs(target, VEK_ANSI_C_DERIVED_POINTER) ||
        c_expression_types::frontIs(target, VEK_ANSI_C_DERIVED_ARRAY)) {
        target.m_derivedTypes.popFront();
    }
    // The cast must be to plain "void *": "(const void *)0" and "(char *)0" are typed pointers,
    // not null pointer constants.
    if (!c_expression_types::isPlainVoid(target) || target.m_semanticType.m_isConst || target.m_isVolatile) {
        return 0;
    }
    return c_expression_types::isKnownZero(
        p_part, static_cast<const CStyleCastExpressionASTNode*>(p_expression)->m_argument);
}

bool_t vek_isAnsiCAssignmentCompatible(AnsiCParserPrivatePart* p_part, const AnsiCSemanticType& p_targetSummary,
                                       const AnsiCResolvedType& p_target, const ASTNode* p_source,
                                       const AnsiCExpressionType& p_sourceSummary)
{
    using namespace c_expression_types;
    AnsiCResolvedType source;
    // The full types decide where they can: for pointer, arithmetic and struct or union targets.
    // An unknown source or another kind of target goes on to the summaries.
    if (vek_ansiCExpressionType(p_part, p_source, source)) {
        vek_decayAnsiCType(source);
        if (frontIs(p_target, VEK_ANSI_C_DERIVED_POINTER)) {
            if (!frontIs(source, VEK_ANSI_C_DERIVED_POINTER)) {
                // A non-pointer may be assigned to a pointer only as an integer constant of value
                // zero, as in "p = 0".
                return vek_isAnsiCIntegerType(source) && isKnownZero(p_part, p_source);
            }
            // The second test is needed for function pointers: "(void *)0" fails the match, since
            // void does not pair with a function, but is still a valid null value.
            return pointedToTypesMatch(p_target, source) || vek_isAnsiCNullPointerConstant(p_part, p_source, source);
        }
        if (!hasDerivations(p_target)) {
            if (isArithmetic(p_target)) {
                return isArithmetic(source);
            }
            const TypeNameASTNode* target = p_target.m_tagDefinition;
            if (target != nullptr && (target->m_isStruct || target->m_isUnion)) {
                const TypeNameASTNode* other = source.m_tagDefinition;
                // The same definition, or specifiers of one tag.
                return !hasDerivations(source) &&
                       (other == target ||
                        (other != nullptr && other->m_tagId != 0 && other->m_tagId == target->m_tagId));
            }
        }
    }
    return summariesCompatible(p_targetSummary, p_sourceSummary);
}

}  // namespace vek
