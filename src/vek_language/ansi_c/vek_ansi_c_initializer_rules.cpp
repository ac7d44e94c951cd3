/*
 * Checks whether an initializer fits the type it initializes, including C's rule that inner braces
 * may be left out, and leaves the reason for a refusal in the context's message. A whole
 * initializer enters through vek_checkAnsiCInitializerForType, which opens a cursor over a brace
 * list and passes it to vek_checkAnsiCAggregateElements. That walks array elements or members, and
 * for each one vek_checkAnsiCElementInitializer either takes the element at the cursor whole or
 * lets the nested aggregate draw from the same list. The cursor is shared by reference, so what an
 * inner level takes is gone for the outer one. A chain of the aggregates being walked stops types
 * that contain themselves.
 */
#include "vek_language/ansi_c/vek_ansi_c_initializer_rules.h"

#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_initializer_rules {

// Always false, so that a refusal ends the check where it is found.
bool_t refuse(AnsiCInitializerContext& p_context, const String& p_message)
{
    p_context.m_message = p_message;
    return 0;
}

// A message with the target's text in its one "%s".
bool_t refuseFor(AnsiCInitializerContext& p_context, const char* p_format, const AnsiCSemanticType& p_target)
{
    return refuse(p_context, String::format(p_format, static_cast<int>(p_target.m_text.getLength()),
                                            p_target.m_text.getData()));
}

// The parser represents a brace list as an array expression node. A null node is no list.
bool_t isBraceList(const ASTNode* p_node)
{
    return p_node != nullptr && p_node->getKind() == VEK_AST_NODE_KIND_ARRAY_EXPRESSION;
}

// Null for any other node and for a null one, so a list element can be passed in untested.
const LiteralExpressionASTNode* asStringLiteral(const ASTNode* p_node)
{
    if (p_node == nullptr || p_node->getKind() != VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return nullptr;
    }
    const LiteralExpressionASTNode* literal = static_cast<const LiteralExpressionASTNode*>(p_node);
    return literal->m_literalKind == 2 ? literal : nullptr;
}

// Looks at the outermost derivation only: an array of pointers is an array, a pointer to an array
// is not.
bool_t isArray(const AnsiCResolvedType& p_type)
{
    return !p_type.m_derivedTypes.isEmpty() && p_type.m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_ARRAY;
}

// Exactly one array level over the literal's character type: char of any
// signedness for an ordinary literal, a 4-byte signed int-ranked type for
// a wide one.
bool_t isCharacterArrayFor(const AnsiCResolvedType& p_target, const LiteralExpressionASTNode& p_literal)
{
    // With more than one level the string belongs to a row: for char[2][4] and {"ab", "cd"} the
    // array is walked first, and each string then meets a char[4].
    if (p_target.m_derivedTypes.getSize() != 1 || !isArray(p_target)) {
        return 0;
    }
    if (p_literal.m_stringLiteralType == 2) {
        return vek_isAnsiCIntSizedSignedType(p_target);
    }
    const uint32_t code = p_target.m_builtinType;
    return code == VEK_ANSI_C_BUILTIN_TYPE_CHAR || code == VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR ||
           code == VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR;
}

// The terminating null character may be dropped: "abc" fits char[3].
bool_t checkStringInitializer(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                              const AnsiCResolvedType& p_target, const LiteralExpressionASTNode& p_literal,
                              uint64_t* p_count)
{
    // The count includes the terminating null, hence the - 1 below: "abcd" counts 5, so char[3] is
    // refused (3 < 4) and char[4] fits. A zero on either side skips the test; a zero length is an
    // array without a stated bound.
    const uint64_t elements = vek_countAnsiCStringLiteralElements(p_literal);
    const uint64_t length = p_target.m_derivedTypes.front().m_length;
    if (length != 0 && elements != 0 && length < elements - 1) {
        return refuseFor(p_context, "string initializer is too long for '%.*s'", p_targetSummary);
    }
    // The literal's own count, not cut to the target: "abc" reports 4 for char[] and for char[3]
    // alike.
    if (p_count != nullptr) {
        *p_count = elements;
    }
    return 1;
}

// A struct or union base type without derivations.
TypeNameASTNode* aggregateOf(const AnsiCResolvedType& p_type)
{
    // Arrays of structs and pointers to structs give null, as does a tag that is neither struct
    // nor union, such as an enum.
    TypeNameASTNode* specifier = p_type.m_tagDefinition;
    if (!p_type.m_derivedTypes.isEmpty() || specifier == nullptr ||
        (!specifier->m_isStruct && !specifier->m_isUnion)) {
        return nullptr;
    }
    return specifier;
}

// The complete definition of the aggregate, or its own specifier.
TypeNameASTNode* definitionOf(AnsiCParserPrivatePart* p_part, TypeNameASTNode* p_specifier)
{
    TypeNameASTNode* definition = p_specifier;
    if (p_part != nullptr) {
        p_part->resolveTagDefinition(p_specifier, definition);
    }
    return definition;
}

// Separate specifier nodes can name one type, so equal tag ids count as a match. An id of 0 never
// matches by id; such specifiers are the same only when they are the same node.
bool_t isSameAggregate(const TypeNameASTNode* p_left, const TypeNameASTNode* p_right)
{
    if (p_left == nullptr || p_right == nullptr) {
        return 0;
    }
    return p_left == p_right || (p_left->m_tagId != 0 && p_left->m_tagId == p_right->m_tagId);
}

// Takes the element at the cursor whole: it initializes the target alone.
bool_t takeElement(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                   const AnsiCResolvedType& p_target, AnsiCInitializerCursor& p_cursor,
                   const AnsiCAggregateChain* p_chain)
{
    // The cursor moves on before the check, so the element is used up even when it is refused. The
    // chain is passed along so that a nested brace list still knows the aggregates around it.
    const ASTNode* element = *p_cursor;
    ++p_cursor;
    return vek_checkAnsiCInitializerForType(p_context, p_targetSummary, p_target, element, p_chain, nullptr);
}

// Fills the array from the cursor until the list ends, the bound is reached or an element is
// refused; what is left over stays for the caller. For int[2][2] and {1, 2, 3}, the first row
// takes 1 and 2, the second takes 3 and meets the end, and the count is 2.
bool_t checkArrayElements(AnsiCInitializerContext& p_context, const AnsiCResolvedType& p_target,
                          AnsiCInitializerCursor& p_cursor, const AnsiCInitializerCursor& p_end,
                          const AnsiCAggregateChain* p_chain, uint64_t* p_count)
{
    // 0 means no stated bound: the loop then takes the rest of the list, and int[] with {1, 2, 3}
    // counts 3.
    const uint64_t length = p_target.m_derivedTypes.front().m_length;
    AnsiCResolvedType element = p_target;
    vek_removeAnsiCIndirection(element);
    const AnsiCSemanticType elementSummary = vek_toAnsiCSemanticType(element);
    uint64_t taken = 0;
    bool_t fits = 1;
    while (p_cursor != p_end && (length == 0 || taken < length)) {
        if (!vek_checkAnsiCElementInitializer(p_context, elementSummary, element, p_cursor, p_end, p_chain)) {
            fits = 0;
            break;
        }
        ++taken;
    }
    // Written on a refusal too, with the number of elements that fitted before it.
    if (p_count != nullptr) {
        *p_count = taken;
    }
    return fits;
}

// The named members in declaration order, each from the cursor on; a union
// takes its first named member only.
bool_t checkMembers(AnsiCInitializerContext& p_context, TypeNameASTNode* p_definition,
                    AnsiCInitializerCursor& p_cursor, const AnsiCInitializerCursor& p_end,
                    const AnsiCAggregateChain* p_chain)
{
    // Must come before the walk. In struct S { struct S s; } each descent into s would use up no
    // element, so without this test the recursion would not end.
    if (vek_isInAnsiCAggregateChain(p_chain, p_definition)) {
        return refuse(p_context, String("aggregate contains itself by value"));
    }
    // This link lives on the stack and points at the caller's link, so it is valid only while the
    // walk below runs.
    const AnsiCAggregateChain chain = {p_definition, p_chain};
    const AnsiCInitializerCursor start = p_cursor;
    // What the walk answers when it stops early.
    bool_t answer = 1;
    // The visitor returns false to stop the walk, and the walk then returns false as well; answer
    // tells whether that stop was a refusal.
    const bool_t walked = vek_visitAnsiCMemberDeclarators(
        p_definition, [&](const VariableAndOrFunctionDeclarationASTNode&, const TypeNameASTNode* p_specifiers,
                          const VariableDeclaratorASTNode* p_declarator) -> bool_t {
            // Unnamed bit-fields take no initializer.
            if (p_declarator == nullptr || p_declarator->m_name == nullptr) {
                return 1;
            }
            // Members without an initializer are no error: with members a and b and the list {1},
            // the walk stops at b and the answer stays 1.
            if (p_cursor == p_end) {
                return 0;
            }
            // The summary supplies the text for messages, the resolved type the structure to
            // descend into; both must describe the same member.
            const AnsiCSemanticType memberSummary =
                vek_buildAnsiCDeclaratorSemanticType(p_context.m_part, p_specifiers, p_declarator);
            AnsiCResolvedType memberType;
            vek_resolveAnsiCDeclaratorType(p_context.m_part, p_specifiers, &p_declarator->m_derivedDeclarators,
                                           memberType);
            if (!vek_checkAnsiCElementInitializer(p_context, memberSummary, memberType, p_cursor, p_end, &chain)) {
                answer = 0;
                return 0;
            }
            // For a union this stops the walk after one member was accepted, with the answer still
            // 1.
            return !p_definition->m_isUnion;
        });
    if (!walked) {
        return answer;
    }
    // Getting here means the walk ran to its end. If nothing was taken, the definition has no
    // named members, for instance because it is incomplete. Accepting that would also leave the
    // loop in checkArrayElements turning forever on an array without a bound, since its cursor
    // would not move.
    if (p_cursor != start) {
        return 1;
    }
    return refuse(p_context, String("initializer requires a complete aggregate type"));
}

}  // namespace c_initializer_rules

// Checks one whole initializer, either a single expression or a brace list; a null one passes.
// p_count may be null, and is written only for arrays and matching string literals, so a caller
// that reads it has to set it beforehand.
bool_t vek_checkAnsiCInitializerForType(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                                        const AnsiCResolvedType& p_target, const ASTNode* p_initializer,
                                        const AnsiCAggregateChain* p_chain, uint64_t* p_count)
{
    if (p_initializer == nullptr) {
        return 1;
    }
    if (!c_initializer_rules::isBraceList(p_initializer)) {
        const LiteralExpressionASTNode* literal = c_initializer_rules::asStringLiteral(p_initializer);
        // Must come before the general test below, which refuses any other unbraced expression for
        // an array.
        if (literal != nullptr && c_initializer_rules::isCharacterArrayFor(p_target, *literal)) {
            return c_initializer_rules::checkStringInitializer(p_context, p_targetSummary, p_target, *literal,
                                                               p_count);
        }
        const AnsiCExpressionType source = vek_ansiCExpressionSemanticType(p_context.m_part, p_initializer);
        // An array cannot be initialized from an expression, not even from another array, so
        // compatibility is not asked for one.
        if (c_initializer_rules::isArray(p_target) ||
            !vek_isAnsiCAssignmentCompatible(p_context.m_part, p_targetSummary, p_target, p_initializer, source)) {
            const String sourceText = source.m_text.isEmpty() ? String("unknown") : source.m_text;
            return c_initializer_rules::refuse(
                p_context,
                String::format("cannot convert '%.*s' to '%.*s' in initialization",
                               static_cast<int>(sourceText.getLength()), sourceText.getData(),
                               static_cast<int>(p_targetSummary.m_text.getLength()), p_targetSummary.m_text.getData()));
        }
        return 1;
    }
    const List<ASTNode*>& elements = static_cast<const ArrayExpressionASTNode*>(p_initializer)->m_elements;
    // Empty braces are refused whatever the target is.
    if (elements.isEmpty()) {
        return c_initializer_rules::refuse(p_context, String("expected an initializer inside braces"));
    }
    if (elements.getSize() == 1) {
        // The braces around a string initializer are optional.
        const LiteralExpressionASTNode* literal = c_initializer_rules::asStringLiteral(elements.front());
        if (literal != nullptr && c_initializer_rules::isCharacterArrayFor(p_target, *literal)) {
            return c_initializer_rules::checkStringInitializer(p_context, p_targetSummary, p_target, *literal,
                                                               p_count);
        }
    }
    // The list gets a cursor of its own, so elements it leaves over cannot slip out to the
    // enclosing list.
    AnsiCInitializerCursor cursor = elements.begin();
    const AnsiCInitializerCursor end = elements.end();
    if (!vek_checkAnsiCAggregateElements(p_context, p_targetSummary, p_target, cursor, end, p_chain, p_count)) {
        return 0;
    }
    // A braced list has to be used up: int[2] with {1, 2, 3} stops after two elements with the
    // cursor on 3, and {1, 2} for a plain int leaves the 2.
    if (cursor != end) {
        return c_initializer_rules::refuseFor(p_context, "too many initializers for '%.*s'", p_targetSummary);
    }
    return 1;
}

// Unlike the check of a whole initializer, this may succeed with elements left over. Whoever
// opened the list decides whether that is an error; an enclosing array or struct goes on with
// them.
bool_t vek_checkAnsiCAggregateElements(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                                       const AnsiCResolvedType& p_target, AnsiCInitializerCursor& p_cursor,
                                       const AnsiCInitializerCursor& p_end, const AnsiCAggregateChain* p_chain,
                                       uint64_t* p_count)
{
    if (c_initializer_rules::isArray(p_target)) {
        return c_initializer_rules::checkArrayElements(p_context, p_target, p_cursor, p_end, p_chain, p_count);
    }
    TypeNameASTNode* aggregate = c_initializer_rules::aggregateOf(p_target);
    if (aggregate != nullptr) {
        return c_initializer_rules::checkMembers(
            p_context, c_initializer_rules::definitionOf(p_context.m_part, aggregate), p_cursor, p_end, p_chain);
    }
    // Neither array nor aggregate, so a scalar or pointer, which takes a single element.
    if (p_cursor == p_end) {
        return 1;
    }
    return c_initializer_rules::takeElement(p_context, p_targetSummary, p_target, p_cursor, p_chain);
}

// Decides, for one member or array element, between taking the element at the cursor whole and
// descending without braces. A success before the end of the list always moves the cursor, which
// the array loop relies on.
bool_t vek_checkAnsiCElementInitializer(AnsiCInitializerContext& p_context, const AnsiCSemanticType& p_targetSummary,
                                        const AnsiCResolvedType& p_target, AnsiCInitializerCursor& p_cursor,
                                        const AnsiCInitializerCursor& p_end, const AnsiCAggregateChain* p_chain)
{
    if (p_cursor == p_end) {
        return 1;
    }
    const ASTNode* element = *p_cursor;
    if (p_target.m_derivedTypes.isEmpty()) {
        TypeNameASTNode* aggregate = c_initializer_rules::aggregateOf(p_target);
        // A brace list belongs to this target alone, and a scalar has nothing to descend into.
        if (aggregate == nullptr || c_initializer_rules::isBraceList(element)) {
            return c_initializer_rules::takeElement(p_context, p_targetSummary, p_target, p_cursor, p_chain);
        }
        // A value of the member's own type initializes it whole.
        const AnsiCExpressionType value = vek_ansiCExpressionSemanticType(p_context.m_part, element);
        // Take a struct with a member a of type struct P (two ints) and an int n. In {p, 3}, p is
        // a struct P and fills a whole; in {1, 2, 3}, the 1 is no struct, so a draws 1 and 2 and n
        // gets 3. The definition is compared, not the member's own specifier, since the two may be
        // different nodes.
        if (value.m_kind == VEK_ANSI_C_TYPE_CLASS_STRUCT_OR_UNION &&
            c_initializer_rules::isSameAggregate(value.m_aggregate,
                                                 c_initializer_rules::definitionOf(p_context.m_part, aggregate))) {
            return c_initializer_rules::takeElement(p_context, p_targetSummary, p_target, p_cursor, p_chain);
        }
        return vek_checkAnsiCAggregateElements(p_context, p_targetSummary, p_target, p_cursor, p_end, p_chain,
                                               nullptr);
    }
    // Pointers and other derived types that are not arrays take one element, just as scalars do.
    if (!c_initializer_rules::isArray(p_target) || c_initializer_rules::isBraceList(element)) {
        return c_initializer_rules::takeElement(p_context, p_targetSummary, p_target, p_cursor, p_chain);
    }
    const LiteralExpressionASTNode* literal = c_initializer_rules::asStringLiteral(element);
    // Without this test the walk would descend and check the string against a single character.
    if (literal != nullptr && c_initializer_rules::isCharacterArrayFor(p_target, *literal)) {
        return c_initializer_rules::takeElement(p_context, p_targetSummary, p_target, p_cursor, p_chain);
    }
    // No count is passed down: only the outermost array's count is reported.
    return vek_checkAnsiCAggregateElements(p_context, p_targetSummary, p_target, p_cursor, p_end, p_chain, nullptr);
}

}  // namespace vek
