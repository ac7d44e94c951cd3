// Names and lvalues: the object an identifier designates in the scope
// chain, the storage an expression designates (with the const flags met on
// the way), the address of an expression, and member look-up by name.
#include <cstdint>

#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_lvalues_detail {

// Finds the storage that names and lvalue expressions designate, and makes pointers to it. Object
// resolution and address evaluation call each other: identifiers and named members lead straight
// to an object, while indirections and most subscripts first give a pointer that is then resolved.
// Const flags met on the way are gathered in one flag, which the writable variant checks before it
// hands out storage. Names are looked up through a recorded resolution when its conditions still
// hold, and otherwise by walking the scope chain with the declarations visible so far.
String quotedMessage(const char* p_before, const String& p_name, const char* p_after)
{
    String text(p_before);
    text += p_name;
    text += p_after;
    return text;
}

// A struct or union object (not an array, not a pointer).
bool_t isAggregateObject(const RuntimeVariable& p_object)
{
    return !p_object.m_isArray && !p_object.m_cell.m_isPointer && p_object.m_cell.m_aggregateId != 0;
}

// The evaluation of one operand node in progress, as the evaluator counts
// and positions it.
struct OperandPosition {
    OperandPosition(RuntimeContext& p_context, const ASTNode* p_node)
        : m_context(p_context), m_saved(p_context.m_currentNode)
    {
        // A node without a line does not become the current node, so reports keep pointing at the
        // last one that had a position.
        if (p_node->m_line != 0) {
            p_context.m_currentNode = p_node;
        }
        // Counted before the caller compares the depth with its limit; the destructor takes it
        // back on every way out, early returns included.
        ++p_context.m_evaluationDepth;
    }
    ~OperandPosition()
    {
        --m_context.m_evaluationDepth;
        m_context.m_currentNode = m_saved;
    }
    // A copy would lower the depth a second time when destroyed.
    OperandPosition(const OperandPosition&) = delete;
    OperandPosition& operator=(const OperandPosition&) = delete;

    RuntimeContext& m_context;
    const ASTNode* m_saved;
};

// The const flags of the object and of every object that encloses it.
bool_t isConstThroughParents(const RuntimeVariable& p_object)
{
    // Starts at the object itself, so a member of a const struct counts as const even when its own
    // flag is clear. The walk ends at the object without a parent.
    for (const RuntimeVariable* object = &p_object; object != nullptr; object = object->m_parent) {
        if (object->m_isConst) {
            return 1;
        }
    }
    return 0;
}

}  // namespace runtime_lvalues_detail

// An element of an array named by an identifier, with an int subscript: the
// identifier's step, position and address id as evaluating it gives them,
// without a pointer value to the first element. False when the subscript
// is of another form, with nothing done; p_element is then left alone.
bool_t RuntimeContext::resolveNamedArrayElement(const MemberExpressionASTNode* p_subscript, RuntimeScope& p_scope,
                                                bool_t& p_isConst, RuntimeVariable*& p_element)
{
    // A result of 1 means the subscript was dealt with here, even if it failed, and p_element is
    // null in that case. Only 0 lets the caller take the general path.
    const ASTNode* objectNode = p_subscript->m_object;
    if (objectNode == nullptr || objectNode->getStoredKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return 0;
    }
    const IdentifierExpressionASTNode* identifier = static_cast<const IdentifierExpressionASTNode*>(objectNode);
    // An identifier that carries an enum value is a constant and not an array.
    if (identifier->m_hasEnumValue) {
        return 0;
    }
    RuntimeVariable* array = vek_findNamedVariable(*this, identifier, identifier->m_name, p_scope);
    // The last test that returns 0. No step has been consumed and no operand evaluated up to here,
    // so the general path can start over without doing anything twice. The empty test also guards
    // the use of the first element below.
    if (array == nullptr || !array->m_isArray || array->m_children.isEmpty()) {
        return 0;
    }
    // Cleared now so that every failure below, each of which returns 1, leaves null for the
    // caller.
    p_element = nullptr;
    RuntimeVariable* elements = array->m_children.getData();
    // An array whose address was taken before and whose elements link to
    // it: the first element's pointer is its id, index 0, and the const
    // flags up from that element; its type is only made when a subscript
    // other than an int needs the arithmetic.
    const bool_t direct = elements[0].m_parent == array && array->m_addressId != 0;
    RuntimePointer pointer;
    {
        // Lives only for this block, so depth and position are restored before the subscript is
        // evaluated.
        runtime_lvalues_detail::OperandPosition position(*this, objectNode);
        if (m_evaluationDepth > VEK_RUNTIME_MAX_EVALUATION_DEPTH) {
            reportError(m_currentNode, String("Runtime expression nesting limit exceeded"));
            return 1;
        }
        if (!consumeSteps(1)) {
            return 1;
        }
        if (direct) {
            pointer.m_objectId = array->m_addressId;
            pointer.m_isElementPointer = 1;
            pointer.m_isConst = runtime_lvalues_detail::isConstThroughParents(elements[0]);
        } else {
            // What reading the array gives: the first element's address.
            pointer = makeObjectPointer(elements[0]);
            // An object id of 0 means that no pointer could be made.
            if (pointer.m_objectId == 0) {
                return 1;
            }
        }
        // The array's own flag is added separately, because the elements' parent links need not
        // lead to this array when direct is false.
        pointer.m_isConst = pointer.m_isConst || array->m_isConst;
    }
    // An int subscript taken without a value record, as a binary
    // operator's operand is.
    RuntimeOperandValue index;
    int32_t number = 0;
    // Evaluated after the array's step, which keeps the order of the operands. The result is
    // either a made value in index or, when none was made, the plain int in number.
    if (!vek_evaluateRuntimeOperand(*this, p_subscript->m_property, p_scope, index, number)) {
        return 1;
    }
    // An unmade index is an int by itself; a made one must be tested. Everything but an int on a
    // direct array goes through the pointer arithmetic.
    if (!direct || (index.isMade() && !vek_isRuntimeIntValue(index.get()))) {
        if (direct) {
            // The same pointer with its type; the id is the one above.
            pointer = makeObjectPointer(elements[0]);
            pointer.m_isConst = pointer.m_isConst || array->m_isConst;
        }
        // Any other subscript takes the general arithmetic.
        static const String s_plus("+");
        RuntimeValue element;
        if (!applyPointerOperator(s_plus, RuntimeValue(pointer), index.getOrMakeInt(number), element)) {
            return 1;
        }
        pointer = element.m_pointer;
    } else {
        // The array is live: its id resolves to it, so the element is taken
        // straight from it. The sum stays within 0 to the count (the
        // arithmetic's check), and an access needs an element (the
        // resolution's); both fail with the same report.
        const int64_t offset = index.isMade() ? index.get().m_intValue : number;
        // With four elements, 0 to 3 are taken, while 4 and -1 are reported. Testing for a
        // negative number first keeps the unsigned cast to values it does not change.
        if (offset < 0 || static_cast<uint64_t>(offset) >= array->m_children.getSize()) {
            reportError(m_currentNode, String("Pointer or array subscript out of bounds"));
            return 1;
        }
        RuntimeVariable* element = &elements[offset];
        // Joins the flags of the enclosing objects, held in the pointer, with the element's own,
        // and adds them to what the caller gathered before.
        p_isConst = p_isConst || pointer.m_isConst || element->m_isConst;
        p_element = element;
        return 1;
    }
    // The general route ends with a pointer, which still has to be turned into an object before
    // its flag can be read.
    RuntimeVariable* element = resolvePointer(pointer, 1);
    if (element == nullptr) {
        return 1;
    }
    p_isConst = p_isConst || pointer.m_isConst || element->m_isConst;
    p_element = element;
    return 1;
}

// Finds the function declaration of this name that is visible after the given number of
// declarations, looking in one scope only. The result points into the scope's own list, so it must
// not outlive that list.
const RuntimeScopedFunction* vek_findScopedFunction(const String& p_name, const RuntimeLexicalScope* p_scope,
                                                    uint64_t p_declarationCount)
{
    if (p_scope == nullptr || p_scope->m_functions.isEmpty()) {
        return nullptr;
    }
    // Among several matches the last one with a parameter list wins, or the first match if none
    // has one. After "int f(int); int f();" the first stays, and after "int f(); int f(int);" the
    // second replaces it.
    const RuntimeScopedFunction* kept = nullptr;
    for (auto it = p_scope->m_functions.begin(); it != p_scope->m_functions.end(); ++it) {
        const RuntimeScopedFunction& entry = *it;
        // Stopping here relies on entries stored in rising order of their declaration count; one
        // out of order would hide those behind it.
        if (entry.m_declarationCount > p_declarationCount) {
            break;
        }
        const ASTNode* node = entry.m_declarator;
        if (node == nullptr || node->getStoredKind() != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
            continue;
        }
        const FunctionDeclaratorASTNode* declarator = static_cast<const FunctionDeclaratorASTNode*>(node);
        const String* name = vek_ansiCDeclaredName(declarator->m_name);
        if (name == nullptr || !(*name == p_name)) {
            continue;
        }
        // A later declaration with a parameter list says more than an
        // earlier one without.
        if (kept == nullptr || declarator->m_hasPrototype) {
            kept = &entry;
        }
    }
    return kept;
}

// Walks outwards from the innermost scope and returns the first visible match. Null means either
// that nothing was found or that a function hides the name.
RuntimeVariable* vek_findVisibleVariable(const String& p_name, RuntimeScope& p_scope)
{
    for (RuntimeScope* scope = &p_scope; scope != nullptr; scope = scope->m_parent) {
        auto variable = scope->m_variables.find(p_name);
        // A name already in the table but declared later does not count yet. In "int x = 1; { int
        // y = x; int x = 2; }" the initialiser of y therefore passes over the inner x and finds
        // the outer one.
        if (variable != scope->m_variables.end() &&
            variable->m_second.m_declarationPosition <= scope->m_visibleDeclarations) {
            return &variable->m_second;
        }
        auto binding = scope->m_bindings.find(p_name);
        // Bindings follow the same visibility rule, but they refer to storage instead of holding
        // the variable.
        if (binding != scope->m_bindings.end() && binding->m_second.m_position <= scope->m_visibleDeclarations) {
            return binding->m_second.m_storage;
        }
        // A block-scope function declaration hides outer objects of its name.
        const RuntimeLexicalScope* lexical = scope->m_lexicalScope;
        // Checked after the variables and bindings of the same scope and before moving outwards,
        // so the function hides only what lies further out.
        if (lexical != nullptr && !lexical->m_functions.isEmpty() &&
            vek_findScopedFunction(p_name, lexical, scope->m_visibleDeclarations) != nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

// Tries the resolution recorded for this identifier node and checks it against the live scopes;
// any mismatch falls through to the walk by name. p_resolution, if given, is set only when the
// recorded one was used.
RuntimeVariable* vek_findNamedVariable(RuntimeContext& p_context, const ASTNode* p_identifier, const String& p_name,
                                       RuntimeScope& p_scope, const RuntimeResolvedNode** p_resolution)
{
    if (p_resolution != nullptr) {
        *p_resolution = nullptr;
    }
    const RuntimeLexicalScope* lexical = p_scope.m_lexicalScope;
    const RuntimeResolvedNode* resolved =
        p_context.m_takeShortcuts && lexical != nullptr ? lexical->m_resolved.find(p_identifier) : nullptr;
    // The record holds for one count of visible declarations. If the node is reached with another
    // count, a different declaration might be meant.
    if (resolved != nullptr && resolved->m_declarationCount == p_scope.m_visibleDeclarations) {
        RuntimeScope* holder = &p_scope;
        // Two hops lead to the parent's parent. A chain that ends sooner leaves null, which both
        // branches below refuse.
        for (uint32_t hop = 0; hop < resolved->m_hops && holder != nullptr; ++hop) {
            holder = holder->m_parent;
        }
        if (holder != nullptr && resolved->m_kind == RUNTIME_RESOLVED_NODE_KIND_LOCAL) {
            // The slot's object is used only if this scope comes from the lexical scope of the
            // record, its declaration has been reached, and the slot is filled.
            RuntimeVariable* object = holder->m_slots[resolved->m_slot];
            if (holder->m_lexicalScope == resolved->m_holder &&
                holder->m_visibleDeclarations >= resolved->m_position && object != nullptr) {
                if (p_resolution != nullptr) {
                    *p_resolution = resolved;
                }
                return object;
            }
        } else if (resolved->m_kind == RUNTIME_RESOLVED_NODE_KIND_GLOBAL && holder == resolved->m_fileScope &&
                   holder != nullptr &&
                   holder->m_variables.m_size + holder->m_bindings.m_size == resolved->m_fileScopeEntries) {
            // Reached only while the file scope holds as many variables and bindings as the record
            // says. An added name changes the sum and sends the look-up to the walk.
            if (p_resolution != nullptr) {
                *p_resolution = resolved;
            }
            return resolved->m_global;
        }
    }
    return vek_findVisibleVariable(p_name, p_scope);
}

// Returns the object behind an expression, or null on failure. p_isConst is only ever raised and
// never cleared, so a caller must set it to 0 before the outermost call.
RuntimeVariable* RuntimeContext::resolveLvalue(const ASTNode* p_node, RuntimeScope& p_scope, bool_t& p_isConst)
{
    namespace detail = runtime_lvalues_detail;
    if (p_node == nullptr) {
        reportError(m_currentNode, String("Missing assignment or read operand"));
        return nullptr;
    }
    RuntimeVariable* result = nullptr;
    const ASTNodeKindEnum kind = p_node->getStoredKind();
    // Null for every other kind of node, which the branches below use to tell member expressions
    // apart.
    const MemberExpressionASTNode* member =
        kind == VEK_AST_NODE_KIND_MEMBER_EXPRESSION ? static_cast<const MemberExpressionASTNode*>(p_node) : nullptr;
    if (kind == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        const String& name = static_cast<const IdentifierExpressionASTNode*>(p_node)->m_name;
        result = vek_findNamedVariable(*this, p_node, name, p_scope);
        if (result == nullptr) {
            reportError(m_currentNode, detail::quotedMessage("Variable '", name, "' is unavailable in this C script"));
            return nullptr;
        }
    } else if (member != nullptr && !member->m_computed) {
        RuntimeVariable* aggregate = nullptr;
        // The left side of an arrow is evaluated as a value, so only the const flag inside the
        // pointer counts, not that of the variable holding it. A const pointer to a plain struct
        // still allows writes to its members.
        if (member->m_pointerAccess) {
            RuntimeValue value;
            if (!evaluateExpression(member->m_object, p_scope, value)) {
                return nullptr;
            }
            if (!value.m_isPointer) {
                reportError(m_currentNode, String("Operator '->' requires a pointer to a struct or union"));
                return nullptr;
            }
            aggregate = resolvePointer(value.m_pointer, 1);
            if (aggregate == nullptr) {
                return nullptr;
            }
            p_isConst = p_isConst || value.m_pointer.m_isConst;
        } else {
            // The recursion passes the same flag on, so for a.b.c the const flags of a and a.b are
            // in before c is looked at.
            aggregate = resolveLvalue(member->m_object, p_scope, p_isConst);
            if (aggregate == nullptr) {
                return nullptr;
            }
        }
        const ASTNode* property = member->m_property;
        // The aggregate test comes before the member look-up, which needs an aggregate id.
        if (!detail::isAggregateObject(*aggregate) || property == nullptr ||
            property->getStoredKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
            reportError(m_currentNode, String("Member access requires a struct or union"));
            return nullptr;
        }
        uint64_t index = 0;
        if (!findMemberIndex(aggregate->m_cell.m_aggregateId,
                             static_cast<const IdentifierExpressionASTNode*>(property)->m_name, index)) {
            return nullptr;
        }
        if (index >= aggregate->m_children.getSize()) {
            // The object was shaped from another layout than the one found.
            reportError(m_currentNode, String("Member access requires a struct or union"));
            return nullptr;
        }
        p_isConst = p_isConst || aggregate->m_isConst;
        // Children are stored in the order of the layout's fields, so the field index is also the
        // child index.
        result = &aggregate->m_children.getData()[index];
    } else if (member != nullptr && m_takeShortcuts && resolveNamedArrayElement(member, p_scope, p_isConst, result)) {
        // Returned at once, because result may be null after a failed subscript and the code below
        // reads its flag. The element's flag has already been added.
        return result;
    } else {
        // Indirections, remaining subscripts and string literals end here. evaluateAddress calls
        // back only for identifiers and named members, which the branches above handle, so the two
        // cannot call each other endlessly on one node.
        RuntimePointer pointer;
        if (!evaluateAddress(p_node, p_scope, pointer)) {
            return nullptr;
        }
        result = resolvePointer(pointer, 1);
        if (result == nullptr) {
            return nullptr;
        }
        p_isConst = p_isConst || pointer.m_isConst;
    }
    // Adds the object's own flag, as the branches above added only those met on the way to it.
    p_isConst = p_isConst || result->m_isConst;
    return result;
}

// The entry for writes: any const flag on the path refuses the object, so a member of a const
// struct is refused even if the member itself is not const.
RuntimeVariable* RuntimeContext::resolveWritableLvalue(const ASTNode* p_node, RuntimeScope& p_scope)
{
    bool_t isConst = 0;
    RuntimeVariable* object = resolveLvalue(p_node, p_scope, isConst);
    // A null object has already failed, so no const report is added to that failure.
    if (object != nullptr && isConst) {
        reportError(m_currentNode, String("Cannot write to const storage"));
        return nullptr;
    }
    return object;
}

// Makes a pointer to what the expression designates. p_pointer may have been written on failure
// too, so it counts only when the result is 1.
bool_t RuntimeContext::evaluateAddress(const ASTNode* p_node, RuntimeScope& p_scope, RuntimePointer& p_pointer)
{
    if (p_node == nullptr) {
        return reportError(m_currentNode, String("Missing operand for address expression"));
    }
    const ASTNodeKindEnum kind = p_node->getStoredKind();
    if (kind == VEK_AST_NODE_KIND_UNARY_EXPRESSION) {
        const UnaryExpressionASTNode* unary = static_cast<const UnaryExpressionASTNode*>(p_node);
        // Other unary operators fall through to the report at the end.
        if (unary->m_operator == "*" && !unary->m_postfix) {
            RuntimeValue value;
            if (!evaluateExpression(unary->m_argument, p_scope, value)) {
                return 0;
            }
            if (!value.m_isPointer) {
                return reportError(m_currentNode, String("Indirection requires a pointer"));
            }
            // The address of an indirection is the pointer itself, checked
            // only when it is used.
            p_pointer = value.m_pointer;
            return 1;
        }
    } else if (kind == VEK_AST_NODE_KIND_MEMBER_EXPRESSION &&
               static_cast<const MemberExpressionASTNode*>(p_node)->m_computed) {
        const MemberExpressionASTNode* subscript = static_cast<const MemberExpressionASTNode*>(p_node);
        RuntimeValue object;
        RuntimeValue index;
        // The object is evaluated first, and if it fails the subscript is not evaluated at all.
        if (!evaluateExpression(subscript->m_object, p_scope, object) ||
            !evaluateExpression(subscript->m_property, p_scope, index)) {
            return 0;
        }
        // Either side may be the pointer, since C defines 2[a] as the same element as a[2].
        if (!object.m_isPointer && !index.m_isPointer) {
            return reportError(m_currentNode, String("Array subscript requires a pointer"));
        }
        static const String s_plus("+");
        RuntimeValue element;
        // The sum is not resolved to an object here; resolveLvalue does that when it needs the
        // storage.
        if (!applyPointerOperator(s_plus, object, index, element)) {
            return 0;
        }
        p_pointer = element.m_pointer;
        return 1;
    } else if (kind == VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        const LiteralExpressionASTNode* literal = static_cast<const LiteralExpressionASTNode*>(p_node);
        // Only strings have an object of their own; numbers and characters go on to the report at
        // the end.
        if (literal->m_literalKind == 2) {
            RuntimeVariable* text = getStringLiteralObject(literal);
            if (text == nullptr) {
                return 0;
            }
            p_pointer = makeObjectPointer(*text);
            return p_pointer.m_objectId != 0;
        }
    } else if (kind == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION || kind == VEK_AST_NODE_KIND_MEMBER_EXPRESSION) {
        // Starts from 0 and is then merged into the pointer, so the address of a member of a const
        // struct points to const even if the member's own flag is clear.
        bool_t isConst = 0;
        RuntimeVariable* object = resolveLvalue(p_node, p_scope, isConst);
        if (object == nullptr) {
            return 0;
        }
        // C does not allow the address of a bit-field, so this is checked before any pointer is
        // made.
        if (object->m_cell.m_bitWidth != 0) {
            return reportError(m_currentNode, String("Runtime cannot take the address of a bit-field"));
        }
        p_pointer = makeObjectPointer(*object);
        p_pointer.m_isConst = p_pointer.m_isConst || isConst;
        return p_pointer.m_objectId != 0;
    }
    // The common end for everything that designates no storage, such as other operators and
    // numeric literals.
    return reportError(m_currentNode, String("Operand must designate an addressable object"));
}

// Searches the fields in order and gives the position of the first match. p_index is written only
// on success, and a null layout fails without a report from here.
bool_t RuntimeContext::findMemberIndex(uint64_t p_aggregateId, const String& p_name, uint64_t& p_index)
{
    const RuntimeAggregate* layout = getAggregateLayout(p_aggregateId);
    if (layout == nullptr) {
        return 0;
    }
    uint64_t index = 0;
    for (auto it = layout->m_fields.begin(); it != layout->m_fields.end(); ++it, ++index) {
        if ((*it).m_name == p_name) {
            p_index = index;
            return 1;
        }
    }
    return reportError(m_currentNode, runtime_lvalues_detail::quotedMessage("Unknown struct or union member '",
                                                                            p_name, "'"));
}

}  // namespace vek
