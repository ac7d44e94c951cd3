// Initialisation of script objects: string initialisers of character
// arrays, single-value braces around scalars, and braced lists over
// aggregates with brace elision, the list's position shared by the nested
// members through one cursor.
#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_initializers_detail {

// Fills script objects from their initialisers. initializeObject chooses the form: a string for a
// character array, a plain expression, one braced value for a scalar, or a braced list, for which
// it resets the object and starts a cursor. initializeAggregateElements walks the members and
// feeds them from that cursor. For a nested aggregate without braces it calls itself on the same
// cursor; for an element with braces it goes back to initializeObject, which starts afresh. Since
// the two recurse through each other, both take a depth guard.
const LiteralExpressionASTNode* asStringLiteral(const ASTNode* p_node)
{
    if (p_node == nullptr || p_node->getStoredKind() != VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return nullptr;
    }
    const LiteralExpressionASTNode* literal = static_cast<const LiteralExpressionASTNode*>(p_node);
    return literal->m_literalKind == 2 ? literal : nullptr;
}

const ArrayExpressionASTNode* asBracedList(const ASTNode* p_node)
{
    // Null and every other node kind give null, so callers can test and cast in one step.
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_ARRAY_EXPRESSION
               ? static_cast<const ArrayExpressionASTNode*>(p_node)
               : nullptr;
}

// An array of char, signed char or unsigned char.
bool_t isCharacterArray(const RuntimeVariable& p_object)
{
    if (!p_object.m_isArray || p_object.m_type.m_kind != RUNTIME_TYPE_KIND_ARRAY) {
        return 0;
    }
    const RuntimeType* element = p_object.m_type.m_elementType.get();
    // Comparing the rank covers all three character types at once. An array of char pointers fails
    // earlier, on the element's kind.
    return element != nullptr && element->m_kind == RUNTIME_TYPE_KIND_BASIC && element->m_aggregateId == 0 &&
           vek_getAnsiCBuiltinTypeLayout(element->m_builtinType).m_rank == VEK_ANSI_C_RANK_CHAR;
}

bool_t isStructOrUnion(const RuntimeVariable& p_object)
{
    return !p_object.m_isArray && !p_object.m_cell.m_isPointer && p_object.m_cell.m_aggregateId != 0;
}

// Past the current element; a value evaluated for it is no longer pending.
void advance(RuntimeInitializerCursor& p_cursor)
{
    // Only the flag is cleared, not m_pendingValue, so a caller may advance first and still assign
    // the value afterwards.
    ++p_cursor.m_currentElement;
    p_cursor.m_hasPendingValue = 0;
}

}  // namespace runtime_initializers_detail

bool_t RuntimeContext::initializeObject(const ASTNode* p_initializer, RuntimeVariable& p_object, RuntimeScope& p_scope)
{
    using namespace runtime_initializers_detail;
    RuntimeEvaluationDepthGuard depth(*this);
    if (!depth.check()) {
        return 0;
    }
    const ArrayExpressionASTNode* list = asBracedList(p_initializer);
    if (isCharacterArray(p_object)) {
        const LiteralExpressionASTNode* literal = asStringLiteral(p_initializer);
        // Covers char s[4] = {"abc"}, where the braces mean nothing. A list of several elements,
        // or of one that is no string, is treated as an ordinary list below.
        if (literal == nullptr && list != nullptr && list->m_elements.getSize() == 1) {
            literal = asStringLiteral(list->m_elements.front());
        }
        if (literal != nullptr) {
            return applyStringInitializer(literal, p_object);
        }
    }
    if (list == nullptr) {
        RuntimeValue value;
        return evaluateExpression(p_initializer, p_scope, value) && assignObject(p_object, value, nullptr);
    }
    // A scalar or pointer takes exactly one braced value. The recursion removes one pair of braces
    // at a time, so {{5}} also reaches 5, while {} and {1, 2} are errors.
    if (!p_object.m_isArray && (p_object.m_cell.m_isPointer || p_object.m_cell.m_aggregateId == 0)) {
        if (list->m_elements.getSize() != 1) {
            return reportError(m_currentNode, String("Scalar initializer must contain one value"));
        }
        return initializeObject(list->m_elements.front(), p_object, p_scope);
    }
    // Must come before the elements are assigned: members the list does not reach, such as the
    // last two of int a[3] = {1}, keep what the reset gave them.
    p_object.resetStorage(1);
    RuntimeInitializerCursor cursor;
    cursor.m_currentElement = list->m_elements.begin();
    cursor.m_endElement = list->m_elements.end();
    if (!initializeAggregateElements(cursor, p_scope, p_object)) {
        return 0;
    }
    // Only the level that owns the braces can judge this. For int a[2] = {1, 2, 3} the cursor
    // still stands at 3; in a nested call without braces the rest belongs to the enclosing
    // aggregate.
    if (cursor.m_currentElement != cursor.m_endElement) {
        return reportError(m_currentNode, String("Too many values in aggregate initializer"));
    }
    return 1;
}

bool_t RuntimeContext::initializeAggregateElements(RuntimeInitializerCursor& p_cursor, RuntimeScope& p_scope,
                                                   RuntimeVariable& p_aggregate)
{
    using namespace runtime_initializers_detail;
    RuntimeEvaluationDepthGuard depth(*this);
    if (!depth.check()) {
        return 0;
    }
    size_t count = p_aggregate.m_children.getSize();
    // A list initialises only the first member of a union.
    if (p_aggregate.m_isUnion && count > 1) {
        count = 1;
    }
    // Members without braces draw on the shared cursor. With int m[2][2] = {1, 2, 3, 4} the nested
    // call for row 0 takes 1 and 2, and the one for row 1 goes on at 3. Running out of elements
    // early is a success.
    for (size_t index = 0; index < count; ++index) {
        if (p_cursor.m_currentElement == p_cursor.m_endElement) {
            return 1;
        }
        RuntimeVariable& child = p_aggregate.m_children.getData()[index];
        const ASTNode* element = *p_cursor.m_currentElement;
        if (asBracedList(element) != nullptr) {
            // The inner list gets its own cursor, so this one steps past the whole braced element
            // at once.
            advance(p_cursor);
            if (!initializeObject(element, child, p_scope)) {
                return 0;
            }
        } else if (!child.m_isArray) {
            // The value is evaluated once and kept while the recursion looks for its target. If
            // f() returns an int and the member is a struct, the nested call finds the value
            // pending and assigns it; without the flag f() would run again at each level.
            if (!p_cursor.m_hasPendingValue) {
                if (!evaluateExpression(element, p_scope, p_cursor.m_pendingValue)) {
                    return 0;
                }
                p_cursor.m_hasPendingValue = 1;
            }
            // A value that is itself an aggregate is assigned to the member whole.
            if (isStructOrUnion(child) && p_cursor.m_pendingValue.m_aggregate == nullptr) {
                // The value goes to the member's first scalar.
                if (!initializeAggregateElements(p_cursor, p_scope, child)) {
                    return 0;
                }
            } else {
                advance(p_cursor);
                if (!assignObject(child, p_cursor.m_pendingValue, nullptr)) {
                    return 0;
                }
            }
        } else if (isCharacterArray(child) && asStringLiteral(element) != nullptr) {
            // The string fills the entire array and uses up one element, so char n[2][4] = {"ab",
            // "cd"} gives one string to each row.
            advance(p_cursor);
            if (!applyStringInitializer(asStringLiteral(element), child)) {
                return 0;
            }
        } else if (!initializeAggregateElements(p_cursor, p_scope, child)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
