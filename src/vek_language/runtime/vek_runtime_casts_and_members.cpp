// Casts of C scripts (to pointers through a store, to numbers through the
// checked conversion, to void for the effects alone) and member access:
// through storage for objects, through the shared snapshot for struct and
// union values that live in no object.
#include <cstdint>
#include <memory>
#include <utility>

#include "vek_language/runtime/vek_runtime_expression_parts.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_casts_members_detail {

// Evaluates two kinds of expression node, cast and member access, each entry point returning false
// as soon as one step fails. A cast resolves and checks its target type, then evaluates the
// operand, then converts it, so a refused type leaves the operand's side effects undone. A member
// access first decides from the syntax alone whether its object has storage. If so, the lvalue
// machinery of the context finds and reads it; otherwise the object is evaluated to a value and
// the member is picked out of its snapshot.
bool_t resolveCastType(const CStyleCastExpressionASTNode& p_cast, RuntimeType& p_type)
{
    const ASTNode* typeName = p_cast.m_typeName;
    const ASTNode* pointers = p_cast.m_pointers;
    // The stored kinds are checked before the static_casts below, which check nothing themselves.
    // Absent pointers are allowed; a missing type name is not.
    if (typeName == nullptr || typeName->getStoredKind() != VEK_AST_NODE_KIND_TYPE_NAME ||
        (pointers != nullptr && pointers->getStoredKind() != VEK_AST_NODE_KIND_POINTERS)) {
        return 0;
    }
    const TypeNameASTNode* specifiers = static_cast<const TypeNameASTNode*>(typeName);
    const ASTNode* abstract = specifiers->m_abstractDeclarator;
    bool_t built = 0;
    // An abstract declarator decides the type alone, and the cast's separate pointers are then not
    // consulted.
    if (abstract != nullptr) {
        built = abstract->getStoredKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR &&
                vek_resolveRuntimeDeclaratorType(specifiers, static_cast<const VariableDeclaratorASTNode*>(abstract),
                                                 p_type, 0);
    } else {
        built = vek_resolveRuntimeBaseType(specifiers, static_cast<const PointersASTNode*>(pointers), nullptr, p_type,
                                           0);
    }
    // Only the outermost kind is refused: a cast to an array type fails here, while one to a
    // pointer to an array passes.
    return built && p_type.m_kind != RUNTIME_TYPE_KIND_ARRAY && p_type.m_kind != RUNTIME_TYPE_KIND_FUNCTION;
}

// An object expression that names storage rather than a value.
bool_t designatesStorage(const ASTNode* p_node)
{
    if (p_node == nullptr) {
        return 0;
    }
    switch (p_node->getStoredKind()) {
    case VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return 1;
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION:
        return static_cast<const UnaryExpressionASTNode*>(p_node)->m_operator == "*";
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION: {
        const MemberExpressionASTNode* member = static_cast<const MemberExpressionASTNode*>(p_node);
        // For a dotted chain the answer comes from its innermost object: s.a.b reaches the
        // identifier s and gives true, f().a.b reaches the call and gives false.
        return member->m_computed || member->m_pointerAccess || designatesStorage(member->m_object);
    }
    default:
        return 0;
    }
}

[[gnu::noinline]] bool_t reportMemberValue(RuntimeContext& p_context)
{
    return vek_reportRuntimeExpressionError(p_context, "Member access requires a struct or union value");
}

// A member of a struct or union value already evaluated.
[[gnu::noinline]] bool_t readMemberOfValue(RuntimeContext& p_context, const ASTNode* p_property, RuntimeValue& p_whole,
                                           RuntimeValue& p_value)
{
    if (p_whole.m_aggregate == nullptr || p_property == nullptr ||
        p_property->getStoredKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return reportMemberValue(p_context);
    }
    RuntimeSnapshot& snapshot = *p_whole.m_aggregate;
    const uint64_t aggregateId = snapshot.m_cell.m_aggregateId;
    const RuntimeAggregate* layout = p_context.getAggregateLayout(aggregateId);
    uint64_t index = 0;
    // Nothing is reported here, since the context's operations report their own failures.
    if (layout == nullptr ||
        !p_context.findMemberIndex(aggregateId, static_cast<const IdentifierExpressionASTNode*>(p_property)->m_name,
                                   index)) {
        return 0;
    }
    // The index comes from the layout, not from this snapshot, so it is checked before it
    // subscripts the children.
    if (index >= snapshot.m_children.getSize()) {
        return reportMemberValue(p_context);
    }
    // A negative active member matches no index, so every read is refused then. With member 0
    // active, reading index 1 is refused as well; bytes are not reinterpreted.
    if (layout->m_isUnion && (snapshot.m_activeMember < 0 || static_cast<uint64_t>(snapshot.m_activeMember) != index)) {
        return vek_reportRuntimeExpressionError(p_context, "Read of an inactive union member");
    }
    RuntimeSnapshot& member = snapshot.m_children.getData()[index];
    if (member.m_isArray) {
        return vek_reportRuntimeExpressionError(p_context, "Runtime array members require an addressable aggregate");
    }
    // A nested struct or union stays an aggregate value, so f().a.b can apply the same steps to
    // the result. A pointer member is read as a scalar even when its cell carries an aggregate id.
    if (!member.m_cell.m_isPointer && member.m_cell.m_aggregateId != 0) {
        // Shares the whole snapshot rather than copying the member.
        RuntimeValue value;
        value.m_kind = RUNTIME_C_VALUE_NONE;
        // The pointer addresses the member but shares ownership with the whole, so the outer
        // snapshot lives as long as this value does.
        value.m_aggregate = std::shared_ptr<RuntimeSnapshot>(p_whole.m_aggregate, &member);
        p_value = std::move(value);
        return 1;
    }
    return p_context.readScalar(member.m_cell, p_value);
}

[[gnu::noinline]] bool_t readStorageMember(RuntimeContext& p_context, const MemberExpressionASTNode* p_member,
                                           RuntimeScope& p_scope, RuntimeValue& p_value)
{
    bool_t isConst = 0;
    // The constness found while resolving the lvalue must reach readObject with the object.
    RuntimeVariable* object = p_context.resolveLvalue(p_member, p_scope, isConst);
    return object != nullptr && p_context.readObject(*object, p_value, isConst);
}

// The operand of a cast already evaluated, converted to the target type.
[[gnu::noinline]] bool_t convertCastOperand(RuntimeContext& p_context, const RuntimeType& p_type,
                                            RuntimeValue& p_operand, RuntimeValue& p_value)
{
    if (p_type.m_kind == RUNTIME_TYPE_KIND_POINTER) {
        // The cell is scratch: it only gives storeScalar a destination of the target type, and the
        // converted value comes back through p_value.
        RuntimeScalarCell cell;
        cell.setType(p_type);
        const std::shared_ptr<RuntimeType>& pointee = p_type.m_elementType;
        // A function pointer that carries a declared signature takes the one named by the cast,
        // before the store sees it. The operand belongs to this cast, so the variable it was read
        // from keeps its own.
        if (pointee != nullptr && pointee->m_kind == RUNTIME_TYPE_KIND_FUNCTION &&
            p_operand.m_declaredSignature != nullptr) {
            p_operand.m_declaredSignature = pointee->m_signature;
        }
        return p_context.storeScalar(cell, p_operand, &p_value);
    }
    // Pointer targets have already returned, so this is plain void. The operand has been evaluated
    // by now, and its value is dropped.
    if (p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID) {
        p_value = RuntimeValue();
        p_value.m_kind = RUNTIME_C_VALUE_NONE;
        return 1;
    }
    if (!p_operand.convertTo(p_type.m_builtinType, p_value)) {
        return vek_reportRuntimeExpressionError(p_context,
                                                "Numeric cast value is not representable in the target type");
    }
    return 1;
}

[[gnu::noinline]] bool_t checkCastType(RuntimeContext& p_context, const CStyleCastExpressionASTNode* p_cast,
                                       RuntimeType& p_type)
{
    if (!resolveCastType(*p_cast, p_type)) {
        return vek_reportRuntimeExpressionError(p_context, "Unsupported cast type in C script");
    }
    // (struct S)x stops here, while (struct S *)p goes on to the pointer conversion.
    if (p_type.m_kind != RUNTIME_TYPE_KIND_POINTER && p_type.m_aggregateId != 0) {
        return vek_reportRuntimeExpressionError(p_context, "Unsupported cast to struct or union");
    }
    return 1;
}

}  // namespace runtime_casts_members_detail

bool_t vek_evaluateRuntimeCastExpression(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                         RuntimeValue& p_value)
{
    using namespace runtime_casts_members_detail;
    const CStyleCastExpressionASTNode* cast = static_cast<const CStyleCastExpressionASTNode*>(p_node);
    RuntimeType type;
    RuntimeValue operand;
    // The order matters: the type is checked first, and conversion needs both the type and the
    // operand filled in.
    return checkCastType(p_context, cast, type) && p_context.evaluateExpression(cast->m_argument, p_scope, operand) &&
           convertCastOperand(p_context, type, operand, p_value);
}

bool_t vek_evaluateRuntimeMemberExpression(RuntimeContext& p_context, const ASTNode* p_node, RuntimeScope& p_scope,
                                           RuntimeValue& p_value)
{
    using namespace runtime_casts_members_detail;
    const MemberExpressionASTNode* member = static_cast<const MemberExpressionASTNode*>(p_node);
    // Subscripts and arrows take the storage path whatever their object is, so f()->x goes through
    // resolveLvalue while f().x is read from the returned value.
    if (member->m_computed || member->m_pointerAccess || designatesStorage(member->m_object)) {
        return readStorageMember(p_context, member, p_scope, p_value);
    }
    RuntimeValue whole;
    return p_context.evaluateExpression(member->m_object, p_scope, whole) &&
           readMemberOfValue(p_context, member->m_property, whole, p_value);
}

}  // namespace vek
