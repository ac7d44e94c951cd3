// The type predicates of the expression checks: lvalues, const
// qualification through struct members, null pointer values, complete
// pointees and compatible pointees.
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_checks.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_expression_predicates {

// The front entry is the outermost derivation, so an array of pointers answers to array and not to
// pointer. The emptiness test must come first: a plain "int" has no front to read, and matches no
// kind.
bool_t frontIs(const AnsiCResolvedType& p_type, uint32_t p_kind)
{
    return !p_type.m_derivedTypes.isEmpty() && p_type.m_derivedTypes.front().m_kind == p_kind;
}

bool_t isAggregate(const TypeNameASTNode* p_specifier)
{
    // Null has to be accepted here, since hasConst passes a type's tag definition on without
    // testing it.
    return p_specifier != nullptr && (p_specifier->m_isStruct || p_specifier->m_isUnion);
}

bool_t isListed(const List<const TypeNameASTNode*>& p_definitions, const TypeNameASTNode* p_definition)
{
    for (auto it = p_definitions.begin(); it != p_definitions.end(); ++it) {
        if (*it == p_definition) {
            return 1;
        }
    }
    return 0;
}

// One walk over a type and its members. Definitions found without a const
// member are remembered, so that an aggregate held by value in many places
// is walked once.
class ConstWalk {
public:
    // The part may be null; definitions are then walked as the type holds them, without a search
    // for the complete one.
    explicit ConstWalk(AnsiCParserPrivatePart* p_part) : m_part(p_part) {}

    bool_t hasConst(const AnsiCResolvedType& p_type, const AnsiCAggregateChain* p_chain, uint32_t p_depth);

private:
    bool_t hasConstMember(const TypeNameASTNode* p_definition, const AnsiCAggregateChain* p_chain,
                          uint32_t p_depth);

    AnsiCParserPrivatePart* m_part;
    // Lives as long as one walk, which vek_hasAnsiCConstQualification starts anew for each
    // question, so a kept definition cannot outlive its answer.
    List<const TypeNameASTNode*> m_withoutConst;
};

bool_t ConstWalk::hasConst(const AnsiCResolvedType& p_type, const AnsiCAggregateChain* p_chain, uint32_t p_depth)
{
    // Goes from the outermost derivation inwards. Arrays are passed over because an array is as
    // const as its elements; the first pointer decides alone. "const int *p" gives 0 and "int
    // *const p" gives 1, as does "int *const a[3]" once its array is skipped.
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        if (it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
            return it->m_isConst;
        }
        // A const behind a function belongs to what it returns, not to the function itself.
        if (it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
            return 0;
        }
    }
    // Reached only when there are no derivations or just arrays, so the const of the specifiers
    // applies to the object itself and not to something it points to.
    if (p_type.m_semanticType.m_isConst) {
        return 1;
    }
    TypeNameASTNode* definition = p_type.m_tagDefinition;
    if (!isAggregate(definition)) {
        return 0;
    }
    if (m_part != nullptr) {
        // The type may hold a declaration of the tag without its members. If no complete
        // definition is found, the walk goes on with the one at hand.
        TypeNameASTNode* complete = nullptr;
        if (m_part->resolveTagDefinition(definition, complete) && complete != nullptr) {
            definition = complete;
        }
    }
    return hasConstMember(definition, p_chain, p_depth);
}

bool_t ConstWalk::hasConstMember(const TypeNameASTNode* p_definition, const AnsiCAggregateChain* p_chain,
                                 uint32_t p_depth)
{
    // Types deeper than the cap are refused where they are declared; the
    // bound only keeps the walk finite.
    if (vek_isInAnsiCAggregateChain(p_chain, p_definition) || p_depth >= VEK_ANSI_C_MAX_TYPE_DEPTH ||
        isListed(m_withoutConst, p_definition)) {
        return 0;
    }
    // The link lives in this stack frame and is valid only during the visit below. It lets a
    // nested hasConstMember notice an aggregate that is already being walked further out, whose
    // members that outer call is still examining.
    const AnsiCAggregateChain chain = {p_definition, p_chain};
    // The callback answers 1 to go on and 0 at the first const member, so the answer of the visit
    // is 1 when no member was const.
    const bool_t withoutConst = vek_visitAnsiCMemberDeclarators(
        p_definition, [&](const VariableAndOrFunctionDeclarationASTNode&, const TypeNameASTNode* p_specifiers,
                          const VariableDeclaratorASTNode* p_declarator) -> bool_t {
            // The declarator is dereferenced below, so an entry without one is passed over.
            if (p_declarator == nullptr) {
                return 1;
            }
            AnsiCResolvedType type;
            vek_resolveAnsiCDeclaratorType(m_part, p_specifiers, &p_declarator->m_derivedDeclarators, type);
            return !hasConst(type, &chain, p_depth + 1);
        });
    if (!withoutConst) {
        return 1;
    }
    // Stored only after the visit has found nothing. A definition with a const member needs no
    // entry, because that answer ends the whole walk.
    m_withoutConst.pushBack(p_definition);
    return 0;
}

}  // namespace c_expression_predicates

bool_t vek_isAnsiCArithmeticType(const AnsiCResolvedType& p_type)
{
    // The derivation test keeps "int *" out, whose builtin type alone would still have a rank.
    return p_type.m_derivedTypes.isEmpty() &&
           vek_getAnsiCBuiltinTypeLayout(p_type.m_builtinType).m_rank != VEK_ANSI_C_RANK_NONE;
}

bool_t vek_isAnsiCPointerType(const AnsiCResolvedType& p_type)
{
    return c_expression_predicates::frontIs(p_type, VEK_ANSI_C_DERIVED_POINTER);
}

bool_t vek_isAnsiCVoidType(const AnsiCResolvedType& p_type)
{
    // "void *" and "void f()" also have void as their builtin type; only a type without
    // derivations is void itself.
    return p_type.m_derivedTypes.isEmpty() && p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
}

bool_t vek_isAnsiCLvalue(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression)
{
    // "s.m" is an lvalue as s is: walked as a loop, member chains being as
    // long as the expression bound lets them.
    while (p_expression != nullptr && p_expression->getKind() == VEK_AST_NODE_KIND_MEMBER_EXPRESSION) {
        const MemberExpressionASTNode* member = static_cast<const MemberExpressionASTNode*>(p_expression);
        // "a[i]" and "p->m" designate an object whatever their operand is, which ends the loop. In
        // "p->a.b" the outer "." steps to "p->a", which answers 1; "f().m" steps to the call,
        // which is refused below.
        if (member->m_computed || member->m_pointerAccess) {
            return 1;
        }
        p_expression = member->m_object;
    }
    if (p_expression == nullptr) {
        return 0;
    }
    if (p_expression->getKind() == VEK_AST_NODE_KIND_UNARY_EXPRESSION) {
        // Of the unary operators only indirection gives an lvalue; "-x", "&x" and "x++" do not.
        return static_cast<const UnaryExpressionASTNode*>(p_expression)->m_operator == "*";
    }
    if (p_expression->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return 0;
    }
    // With no declarations to consult, a name gets the benefit of the doubt.
    if (p_part == nullptr) {
        return 1;
    }
    const String& name = static_cast<const IdentifierExpressionASTNode*>(p_expression)->m_name;
    // Functions, enumerators and typedef names designate no object. A name that none of the three
    // lookups knows still counts as an lvalue.
    return p_part->lookupFunctionDeclaration(name) == nullptr && p_part->lookupEnumerator(name) == nullptr &&
           !p_part->isTypedefName(name);
}

bool_t vek_hasAnsiCConstQualification(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type,
                                      const AnsiCAggregateChain* p_chain)
{
    // The caller's chain names the aggregates it is already inside; the depth starts at 0 for each
    // question.
    c_expression_predicates::ConstWalk walk(p_part);
    return walk.hasConst(p_type, p_chain, 0);
}

bool_t vek_isAnsiCNullPointerValue(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                   const AnsiCResolvedType& p_type)
{
    // A pointer must be a null pointer constant by its form, while an integer is judged by its
    // value, so that "1 - 1" passes like "0".
    if (vek_isAnsiCPointerType(p_type)) {
        return vek_isAnsiCNullPointerConstant(p_part, p_expression, p_type);
    }
    if (!vek_isAnsiCIntegerType(p_type)) {
        return 0;
    }
    const AnsiCIntegerConstant value = vek_evaluateAnsiCIntegerConstant(p_part, p_expression);
    // The status is tested first, since an expression whose value is not known must not pass as
    // zero.
    return value.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN && value.m_value == 0;
}

bool_t vek_pointsToAnsiCCompleteObject(AnsiCParserPrivatePart* p_part, AnsiCResolvedType p_type)
{
    // The type is taken by value because removing the indirection changes it in place. An array is
    // refused here, as only a pointer at the front passes.
    if (!vek_isAnsiCPointerType(p_type) || !vek_removeAnsiCIndirection(p_type)) {
        return 0;
    }
    AnsiCTypeSize size = {0, 1};
    // Complete means that a size can be computed; the size itself is not used.
    return vek_computeAnsiCTypeSize(p_part, p_type, size, nullptr) == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
}

bool_t vek_areAnsiCPointeeTypesCompatible(AnsiCResolvedType p_left, AnsiCResolvedType p_right, bool_t p_allowVoid)
{
    using c_expression_predicates::frontIs;
    // One level is taken off each side, an array being treated as the pointer it decays to: "int
    // a[3]" and "int *p" both leave "int". Only the copies held by the parameters change.
    if (frontIs(p_left, VEK_ANSI_C_DERIVED_POINTER) || frontIs(p_left, VEK_ANSI_C_DERIVED_ARRAY)) {
        p_left.m_derivedTypes.popFront();
    }
    if (frontIs(p_right, VEK_ANSI_C_DERIVED_POINTER) || frontIs(p_right, VEK_ANSI_C_DERIVED_ARRAY)) {
        p_right.m_derivedTypes.popFront();
    }
    const bool_t leftVoid = vek_isAnsiCVoidType(p_left);
    const bool_t rightVoid = vek_isAnsiCVoidType(p_right);
    const bool_t leftFunction = frontIs(p_left, VEK_ANSI_C_DERIVED_FUNCTION);
    const bool_t rightFunction = frontIs(p_right, VEK_ANSI_C_DERIVED_FUNCTION);
    // Without the void allowance, void and function pointees are refused even when both sides are
    // the same type.
    if (!p_allowVoid) {
        if (leftVoid || rightVoid || leftFunction || rightFunction) {
            return 0;
        }
        return vek_areAnsiCResolvedTypesCompatible(p_left, p_right, 1, 0);
    }
    if (vek_areAnsiCResolvedTypesCompatible(p_left, p_right, 1, 0)) {
        return 1;
    }
    // Void pairs with any pointee except a function: "void *" with "char *" gives 1, "void *" with
    // a pointer to function gives 0.
    return (leftVoid && !rightFunction) || (rightVoid && !leftFunction);
}

}  // namespace vek
