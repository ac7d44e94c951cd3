// The operand checks of assignments, operators, sizeof, the conditional,
// casts, calls, member access and subscripts.
#include "vek_language/ansi_c/vek_ansi_c_expression_checks.h"

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_expression_checks {

// Every check in this file except the call check reports under this code, the sizeof evaluation
// included.
constexpr uint32_t kOperandCode = 0x000B;
constexpr uint32_t kCallCode = 0x000C;

// The front of m_derivedTypes is the outermost derivation: a pointer to a function has the pointer
// in front and the function behind it. The empty test has to come first, because a plain type such
// as int has no front element.
bool_t frontIs(const AnsiCResolvedType& p_type, uint32_t p_kind)
{
    return !p_type.m_derivedTypes.isEmpty() && p_type.m_derivedTypes.front().m_kind == p_kind;
}

// The decayed type of an operand; false when it cannot be determined.
bool_t decayedTypeOf(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression, AnsiCResolvedType& p_type)
{
    // A missing operand counts as undetermined too, so callers can hand over child nodes without
    // testing them. They all return without a report on false, which keeps one unresolved operand
    // from causing follow-up diagnostics.
    if (p_expression == nullptr || !vek_ansiCExpressionType(p_part, p_expression, p_type)) {
        return 0;
    }
    // Decay turns arrays and functions into pointers, so the pointer tests of the callers cover
    // array operands as well.
    vek_decayAnsiCType(p_type);
    return 1;
}

// Compares whole strings, so "<<" does not match "<<=". The loop has no count and stops only at
// the closing nullptr, which each table passed here must keep.
bool_t isOneOf(const String& p_text, const char* const* p_texts)
{
    for (; *p_texts != nullptr; ++p_texts) {
        if (p_text == *p_texts) {
            return 1;
        }
    }
    return 0;
}

// The operators that take integers on both sides. The assignment forms have a table of their own
// because the symbol compared there is the full token text, "=" included.
const char* const kIntegerOperators[] = {"%", "<<", ">>", "&", "^", "|", nullptr};
const char* const kIntegerAssignments[] = {"%=", "<<=", ">>=", "&=", "^=", "|=", nullptr};

// Shared by the binary operators and the compound assignments, so "a % b" and "a %= b" fail with
// the same wording.
void reportInvalidOperands(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node, const String& p_operator)
{
    p_parser->reportDiagnostic(p_token, p_node, kOperandCode,
                               String::format("invalid operands for '%s'", p_operator.getData()));
}

// Whether an assignment may store into a target of that type.
bool_t isModifiable(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType* p_type,
                    const AnsiCExpressionType& p_summary)
{
    // Without a resolved type only the summary is left to judge by. Its const flag blocks the
    // store at pointer depth 0 only: a const int is refused, while a const flag at depth 1, as for
    // "const int *p", is let through because p itself can still be changed.
    if (p_type == nullptr) {
        return !(p_summary.m_isConst && p_summary.m_pointerDepth == 0) &&
               p_summary.m_kind != VEK_ANSI_C_TYPE_CLASS_VOID && p_summary.m_kind != VEK_ANSI_C_TYPE_CLASS_ARRAY;
    }
    // With derivations only the outermost level decides. "const int *p" has a pointer without
    // const in front and may be stored into, "int *const p" has a const pointer in front and may
    // not, and arrays and functions are refused outright.
    if (!p_type->m_derivedTypes.isEmpty()) {
        const AnsiCDerivedType& front = p_type->m_derivedTypes.front();
        return front.m_kind == VEK_ANSI_C_DERIVED_POINTER && !front.m_isConst;
    }
    // A plain type must be neither const nor void, and must not hold a const member: after "struct
    // S { const int a; } s;" the assignment "s = t" is refused though s itself is not const. The
    // null chain starts the member search with no definition visited yet.
    return !p_type->m_semanticType.m_isConst && p_type->m_builtinType != VEK_ANSI_C_BUILTIN_TYPE_VOID &&
           !vek_hasAnsiCConstQualification(p_part, *p_type, nullptr);
}

// "+=" and "-=" move a pointer by an integer; the bitwise and remainder
// forms need integers; the others numbers.
bool_t isCompoundAccepted(AnsiCParserPrivatePart* p_part, const String& p_operator, const AnsiCResolvedType& p_target,
                          const AnsiCResolvedType& p_value)
{
    // A pointer target is settled here for these two operators. "p += 1.5" fails on the value and
    // "v += 1" with a void pointer v fails because the step would need the size of the pointee.
    if ((p_operator == "+=" || p_operator == "-=") && vek_isAnsiCPointerType(p_target)) {
        return vek_isAnsiCIntegerType(p_value) && vek_pointsToAnsiCCompleteObject(p_part, p_target);
    }
    // This returns for either outcome, so with an int x "x %= 2.0" is refused here, while "x *=
    // 2.0" goes on to the arithmetic rule below and passes.
    if (isOneOf(p_operator, kIntegerAssignments)) {
        return vek_isAnsiCIntegerType(p_target) && vek_isAnsiCIntegerType(p_value);
    }
    // A pointer target with "*=" or "/=" also ends here and is refused, since a type with
    // derivations is not arithmetic.
    return vek_isAnsiCArithmeticType(p_target) && vek_isAnsiCArithmeticType(p_value);
}

// Expects both types decayed already. The rules run from the strictest operators to the pointer
// forms, and the order matters because each step relies on what the earlier ones have returned
// for.
bool_t isBinaryAccepted(AnsiCParserPrivatePart* p_part, const BinaryExpressionASTNode& p_binary,
                        const AnsiCResolvedType& p_left, const AnsiCResolvedType& p_right)
{
    const String& symbol = p_binary.m_operator;
    if (isOneOf(symbol, kIntegerOperators)) {
        return vek_isAnsiCIntegerType(p_left) && vek_isAnsiCIntegerType(p_right);
    }
    // Two numbers suit every operator that is left, so from here on at least one operand is not
    // arithmetic and only pointer rules can still accept the pair.
    if (vek_isAnsiCArithmeticType(p_left) && vek_isAnsiCArithmeticType(p_right)) {
        return 1;
    }
    const bool_t leftPointer = vek_isAnsiCPointerType(p_left);
    const bool_t rightPointer = vek_isAnsiCPointerType(p_right);
    // Equality is the one comparison that takes a null pointer constant, on either side: "p == 0"
    // and "0 == p" pass, "p == 1" does not. The operand nodes are passed along with the types
    // because the answer depends on the constant's value. Between two pointers void is allowed to
    // match an object pointee.
    if (symbol == "==" || symbol == "!=") {
        return (leftPointer && vek_isAnsiCNullPointerValue(p_part, p_binary.m_right, p_right)) ||
               (rightPointer && vek_isAnsiCNullPointerValue(p_part, p_binary.m_left, p_left)) ||
               (leftPointer && rightPointer && vek_areAnsiCPointeeTypesCompatible(p_left, p_right, 1));
    }
    // Ordering needs two pointers to matching objects. "p < 0" is refused because no null constant
    // is considered, and void pointers are refused because the last argument is 0.
    if (symbol == "<" || symbol == "<=" || symbol == ">" || symbol == ">=") {
        return leftPointer && rightPointer && vek_areAnsiCPointeeTypesCompatible(p_left, p_right, 0);
    }
    if (symbol == "+" || symbol == "-") {
        // Pointer plus or minus integer. The pointee needs a known size, as the integer counts
        // elements.
        if (leftPointer && vek_isAnsiCIntegerType(p_right) && vek_pointsToAnsiCCompleteObject(p_part, p_left)) {
            return 1;
        }
        // Addition may also have the integer on the left. Returning here refuses the sum of two
        // pointers, and leaves "1 - p" to fail in the subtraction rule below.
        if (symbol == "+") {
            return rightPointer && vek_isAnsiCIntegerType(p_left) && vek_pointsToAnsiCCompleteObject(p_part, p_right);
        }
        // The difference of two pointers is a count of elements, so both pointees have to match
        // and be complete.
        return leftPointer && rightPointer && vek_areAnsiCPointeeTypesCompatible(p_left, p_right, 0) &&
               vek_pointsToAnsiCCompleteObject(p_part, p_left) && vek_pointsToAnsiCCompleteObject(p_part, p_right);
    }
    // Reached, for example, by "*" or "/" when an operand is a pointer or a struct.
    return 0;
}

// Takes the operand's type before decay and decays it in place once "&" is out of the way, so the
// caller's copy may be changed on return. The node's m_argument must not be null.
bool_t isUnaryAccepted(AnsiCParserPrivatePart* p_part, const UnaryExpressionASTNode& p_unary,
                       AnsiCResolvedType& p_operand)
{
    const String& symbol = p_unary.m_operator;
    if (symbol == "&") {
        // C gives neither a bit-field nor a register object an address. This comes before the
        // lvalue test, which such operands could otherwise pass.
        if (p_operand.m_isBitField || p_operand.m_isRegister) {
            return 0;
        }
        const ASTNode* argument = p_unary.m_argument;
        // Functions and literals are tested apart because they are not among the forms that
        // vek_isAnsiCLvalue accepts.
        return frontIs(p_operand, VEK_ANSI_C_DERIVED_FUNCTION) || vek_isAnsiCLvalue(p_part, argument) ||
               (argument->getKind() == VEK_AST_NODE_KIND_LITERAL_EXPRESSION &&
                static_cast<const LiteralExpressionASTNode*>(argument)->m_literalKind == 2);
    }
    // Must stay below the "&" branch: decay would turn a function into a pointer and the function
    // test there would fail. The operators below need it, so that "*a" and "!a" work on an array.
    vek_decayAnsiCType(p_operand);
    if (symbol == "*") {
        return vek_isAnsiCPointerType(p_operand);
    }
    if (symbol == "!") {
        return vek_isAnsiCPointerType(p_operand) || vek_isAnsiCArithmeticType(p_operand);
    }
    if (symbol == "~") {
        return vek_isAnsiCIntegerType(p_operand);
    }
    // What remains, "+" and "-", takes numbers only. "++" and "--" do not arrive here through
    // vek_checkAnsiCExpressionNode, which sends them to the assignment check.
    return vek_isAnsiCArithmeticType(p_operand);
}

// Any derivation rules a type out, since a pointer to a struct is matched by the pointer rules
// instead. A tag definition that is neither struct nor union does not count as an aggregate.
bool_t isSameAggregate(const AnsiCResolvedType& p_left, const AnsiCResolvedType& p_right)
{
    const TypeNameASTNode* left = p_left.m_tagDefinition;
    const TypeNameASTNode* right = p_right.m_tagDefinition;
    if (!p_left.m_derivedTypes.isEmpty() || !p_right.m_derivedTypes.isEmpty() || left == nullptr ||
        right == nullptr || !(left->m_isStruct || left->m_isUnion) || !(right->m_isStruct || right->m_isUnion)) {
        return 0;
    }
    // Two different nodes can stand for one type if they share a tag id. Id 0 never matches by
    // value, so two definitions that both have 0 are the same only if they are the same node.
    return left == right || (left->m_tagId != 0 && left->m_tagId == right->m_tagId);
}

bool_t isCastAccepted(const AnsiCResolvedType& p_destination, const AnsiCResolvedType& p_operand)
{
    // A cast to void discards the value, so any operand will do, a struct included.
    if (vek_isAnsiCVoidType(p_destination)) {
        return 1;
    }
    // A pointer may become an integer but not a floating type: "(long)p" passes, "(double)p" does
    // not.
    if (vek_isAnsiCArithmeticType(p_destination)) {
        return vek_isAnsiCArithmeticType(p_operand) ||
               (vek_isAnsiCPointerType(p_operand) && vek_isAnsiCIntegerType(p_destination));
    }
    // The reverse direction follows the same line, so "(char *)1.5" is refused. A destination that
    // is neither void, arithmetic nor a pointer, such as a struct, is refused here as well.
    return vek_isAnsiCPointerType(p_destination) &&
           (vek_isAnsiCIntegerType(p_operand) || vek_isAnsiCPointerType(p_operand));
}

// The callee's function level: its own, or that of the function it points
// to; null for any other type.
const AnsiCDerivedType* calledFunction(const AnsiCResolvedType& p_callee)
{
    // The result points into p_callee's own list, so it is valid only as long as that type lives
    // and its derivations stay unchanged.
    const List<AnsiCDerivedType>& levels = p_callee.m_derivedTypes;
    if (levels.isEmpty()) {
        return nullptr;
    }
    auto it = levels.begin();
    if (it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION) {
        return &*it;
    }
    if (it->m_kind != VEK_ANSI_C_DERIVED_POINTER) {
        return nullptr;
    }
    // Exactly one pointer level is looked through. For a pointer to int the list ends here, and
    // for a pointer to a pointer to a function the next level is another pointer; both give null.
    ++it;
    return it != levels.end() && it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION ? &*it : nullptr;
}

}  // namespace c_expression_checks

// Checks run from the target to the value and stop at the first report, so one assignment gives at
// most one diagnostic. p_token has to be the operator's token, because its text selects the rule.
void vek_checkAnsiCAssignment(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node, const ASTNode* p_target,
                              const ASTNode* p_value)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_target == nullptr) {
        return;
    }
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType target;
    // An unresolved target does not end the check. isModifiable then falls back on the summary,
    // whereas the later steps for "++", "--" and the compound forms require typed.
    const bool_t typed = vek_ansiCExpressionType(part, p_target, target);
    const AnsiCExpressionType summary = vek_ansiCExpressionSemanticType(part, p_target);
    if (!vek_isAnsiCLvalue(part, p_target) || !isModifiable(part, typed ? &target : nullptr, summary)) {
        p_parser->reportDiagnostic(p_token, p_node, kOperandCode,
                                   String::format("operator '%.*s' requires a modifiable lvalue",
                                                  static_cast<int>(p_token.m_text.getLength()),
                                                  p_token.m_text.getData()));
        return;
    }
    // Only "++" and "--" arrive with a unary node. They step by one element, so a pointer to void
    // is refused, and so is a struct.
    if (p_node != nullptr && p_node->getKind() == VEK_AST_NODE_KIND_UNARY_EXPRESSION && typed &&
        !vek_isAnsiCArithmeticType(target) && !vek_pointsToAnsiCCompleteObject(part, target)) {
        p_parser->reportDiagnostic(
            p_token, p_node, kOperandCode,
            String("increment and decrement require an arithmetic operand or pointer to a complete object type"));
        return;
    }
    if (p_value == nullptr) {
        return;
    }
    const String symbol(p_token.m_text);
    // Plain assignment has its own compatibility rule and, unlike the compound forms, does not
    // require typed.
    if (symbol == "=") {
        const AnsiCExpressionType value = vek_ansiCExpressionSemanticType(part, p_value);
        // The compatibility test takes an AnsiCSemanticType, so the summary's fields are carried
        // over one by one. A field added to the comparison has to be copied here too. The type's
        // text is not needed, as the message takes it from summary.
        AnsiCSemanticType targetSummary;
        targetSummary.m_kind = summary.m_kind;
        targetSummary.m_baseKind = summary.m_baseKind;
        targetSummary.m_pointerDepth = summary.m_pointerDepth;
        targetSummary.m_isChar = summary.m_isChar;
        targetSummary.m_isConst = summary.m_isConst;
        targetSummary.m_aggregate = summary.m_aggregate;
        if (!vek_isAnsiCAssignmentCompatible(part, targetSummary, target, p_value, value)) {
            p_parser->reportDiagnostic(
                p_token, p_node, kOperandCode,
                String::format("cannot assign '%s' to '%s'", value.m_text.getData(), summary.m_text.getData()));
        }
        return;
    }
    AnsiCResolvedType value;
    // The value is decayed but the target is not: an array target has already been refused as not
    // modifiable.
    if (!typed || !decayedTypeOf(part, p_value, value)) {
        return;
    }
    if (!isCompoundAccepted(part, symbol, target, value)) {
        reportInvalidOperands(p_parser, p_token, p_node, symbol);
    }
}

void vek_checkAnsiCMemberOrSubscript(AnsiCParser* p_parser, const Token& p_token, MemberExpressionASTNode* p_member)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_member == nullptr) {
        return;
    }
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType object;
    // With an unknown object nothing can be said about its members or elements, so the diagnostics
    // below appear only for an object whose type is known.
    if (p_member->m_object == nullptr || !vek_ansiCExpressionType(part, p_member->m_object, object)) {
        return;
    }
    if (!p_member->m_computed) {
        AnsiCResolvedType member;
        // Resolving the whole member expression looks the member up. Since the object did resolve,
        // a failure here is put down to the member.
        if (!vek_ansiCExpressionType(part, p_member, member)) {
            p_parser->reportDiagnostic(p_token, p_member, kOperandCode,
                                       String("member access requires a declared struct or union member"));
        }
        return;
    }
    AnsiCResolvedType index;
    if (!decayedTypeOf(part, p_member->m_property, index)) {
        return;
    }
    // Decayed only now, after the member branch, so that indexing an array is checked like
    // indexing a pointer.
    vek_decayAnsiCType(object);
    // C defines a[i] as *(a + i), so the two sides may be swapped and "2[a]" is as valid as
    // "a[2]".
    if ((vek_isAnsiCIntegerType(index) && vek_pointsToAnsiCCompleteObject(part, object)) ||
        (vek_isAnsiCIntegerType(object) && vek_pointsToAnsiCCompleteObject(part, index))) {
        return;
    }
    p_parser->reportDiagnostic(p_token, p_member, kOperandCode,
                               String("subscript requires a pointer to a complete object and an integer"));
}

void vek_checkAnsiCBinaryOperands(AnsiCParser* p_parser, const Token& p_token, BinaryExpressionASTNode* p_binary)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_binary == nullptr) {
        return;
    }
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType left;
    AnsiCResolvedType right;
    if (!decayedTypeOf(part, p_binary->m_left, left) || !decayedTypeOf(part, p_binary->m_right, right)) {
        return;
    }
    // The node goes along with the two types because the equality rules look at the operand
    // expressions for a null constant.
    if (!isBinaryAccepted(part, *p_binary, left, right)) {
        reportInvalidOperands(p_parser, p_token, p_binary, p_binary->m_operator);
    }
}

void vek_checkAnsiCLogicalOperands(AnsiCParser* p_parser, const Token& p_token, LogicalExpressionASTNode* p_logical)
{
    if (p_parser == nullptr || p_logical == nullptr) {
        return;
    }
    // Each side is checked on its own, so a bad left operand does not keep the right one from
    // being checked.
    vek_checkAnsiCScalarCondition(p_parser, p_token, p_logical->m_left);
    vek_checkAnsiCScalarCondition(p_parser, p_token, p_logical->m_right);
}

void vek_checkAnsiCUnaryOperand(AnsiCParser* p_parser, const Token& p_token, UnaryExpressionASTNode* p_unary)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_unary == nullptr || p_unary->m_argument == nullptr) {
        return;
    }
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType operand;
    // Deliberately not decayedTypeOf: isUnaryAccepted needs the type before decay to judge "&".
    if (!vek_ansiCExpressionType(part, p_unary->m_argument, operand)) {
        return;
    }
    if (!isUnaryAccepted(part, *p_unary, operand)) {
        p_parser->reportDiagnostic(
            p_token, p_unary, kOperandCode,
            String::format("invalid operand for unary '%s'", p_unary->m_operator.getData()));
    }
}

void vek_evaluateAnsiCSizeofNode(AnsiCParser* p_parser, const Token& p_token, SizeofExpressionASTNode* p_sizeof)
{
    if (p_parser == nullptr || p_sizeof == nullptr) {
        return;
    }
    uint64_t size = 0;
    // There is a third outcome besides the two handled below: when the size is neither known nor
    // invalid, the node is left as it was and nothing is reported.
    const uint32_t status = vek_evaluateAnsiCSizeof(p_parser->getPrivatePart(), p_sizeof, size);
    if (status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        p_sizeof->m_size = size;
        p_sizeof->m_hasSize = 1;
    } else if (status == VEK_ANSI_C_INTEGER_CONSTANT_INVALID) {
        p_parser->reportDiagnostic(p_token, p_sizeof, c_expression_checks::kOperandCode,
                                   String("sizeof requires a complete object type other than a bit-field"));
    }
}

void vek_checkAnsiCConditional(AnsiCParser* p_parser, const Token& p_token,
                               ConditionalExpressionASTNode* p_conditional)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_conditional == nullptr) {
        return;
    }
    // The test is checked first and independently, so it is covered even when a result type cannot
    // be determined.
    vek_checkAnsiCScalarCondition(p_parser, p_token, p_conditional->m_test);
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType second;
    AnsiCResolvedType third;
    if (!decayedTypeOf(part, p_conditional->m_consequent, second) ||
        !decayedTypeOf(part, p_conditional->m_alternate, third)) {
        return;
    }
    if (vek_isAnsiCArithmeticType(second) && vek_isAnsiCArithmeticType(third)) {
        // The only place here that sets m_resultType. The other accepted pairs return without
        // touching it.
        p_conditional->m_resultType = vek_convertAnsiCArithmeticTypes(second.m_builtinType, third.m_builtinType);
        return;
    }
    const bool_t secondPointer = vek_isAnsiCPointerType(second);
    const bool_t thirdPointer = vek_isAnsiCPointerType(third);
    // The pairs accepted besides numbers: two voids, the same struct or union, a pointer with a
    // null constant on either side, and two compatible pointers, where void may match an object
    // pointee. So "c ? p : 0" passes and "c ? p : 1" is reported.
    if ((vek_isAnsiCVoidType(second) && vek_isAnsiCVoidType(third)) || isSameAggregate(second, third) ||
        (secondPointer && vek_isAnsiCNullPointerValue(part, p_conditional->m_alternate, third)) ||
        (thirdPointer && vek_isAnsiCNullPointerValue(part, p_conditional->m_consequent, second)) ||
        (secondPointer && thirdPointer && vek_areAnsiCPointeeTypesCompatible(second, third, 1))) {
        return;
    }
    p_parser->reportDiagnostic(p_token, p_conditional, kOperandCode,
                               String("incompatible second and third operands of conditional expression"));
}

void vek_checkAnsiCCast(AnsiCParser* p_parser, const Token& p_token, CStyleCastExpressionASTNode* p_cast)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_cast == nullptr) {
        return;
    }
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType destination;
    AnsiCResolvedType operand;
    // The type of the cast expression itself is the destination. It is not decayed, so an array
    // type is not mistaken for a pointer, while an array operand does decay and can be cast like
    // one.
    if (!vek_ansiCExpressionType(part, p_cast, destination) || !decayedTypeOf(part, p_cast->m_argument, operand)) {
        return;
    }
    if (!isCastAccepted(destination, operand)) {
        p_parser->reportDiagnostic(p_token, p_cast, kOperandCode,
                                   String("invalid cast between operand and destination types"));
    }
}

void vek_checkAnsiCCall(AnsiCParser* p_parser, const Token& p_token, CallExpressionASTNode* p_call)
{
    using namespace c_expression_checks;
    if (p_parser == nullptr || p_call == nullptr || p_call->m_callee == nullptr) {
        return;
    }
    AnsiCParserPrivatePart* part = p_parser->getPrivatePart();
    AnsiCResolvedType callee;
    // The callee is left undecayed, since calledFunction accepts both a function and a pointer to
    // one.
    if (!vek_ansiCExpressionType(part, p_call->m_callee, callee)) {
        return;
    }
    const AnsiCDerivedType* function = calledFunction(callee);
    if (function == nullptr) {
        p_parser->reportDiagnostic(p_token, p_call, kCallCode,
                                   String("called expression requires a function or function pointer"));
        return;
    }
    // A declaration like "int f();" says nothing about its parameters, so neither count nor types
    // can be compared.
    if (!function->m_hasPrototype) {
        return;
    }
    String name("indirect call");
    if (p_call->m_callee->getKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        const String& callee = static_cast<const IdentifierExpressionASTNode*>(p_call->m_callee)->m_name;
        name = String::format("call to '%.*s'", static_cast<int>(callee.getLength()), callee.getData());
    }
    const List<AnsiCResolvedType>& parameters = function->m_parameters;
    const size_t parameterCount = parameters.getSize();
    const size_t argumentCount = p_call->m_arguments.getSize();
    // With two parameters, one argument is too few and three are too many, unless the function is
    // variadic, which leaves only the lower bound. The loop below depends on this test: it
    // advances through the arguments without an end check of its own.
    if (argumentCount < parameterCount || (argumentCount > parameterCount && !function->m_isVariadic)) {
        p_parser->reportDiagnostic(p_token, p_call, kCallCode,
                                   String::format("%s arguments in %s",
                                                  argumentCount < parameterCount ? "too few" : "too many",
                                                  name.getData()));
        return;
    }
    unsigned long long number = 1;
    auto argument = p_call->m_arguments.begin();
    // Driven by the parameters, so the extra arguments of a variadic call are not checked. The
    // number starts at 1 for the message.
    for (auto it = parameters.begin(); it != parameters.end(); ++it, ++argument, ++number) {
        const AnsiCExpressionType argumentType = vek_ansiCExpressionSemanticType(part, *argument);
        const AnsiCSemanticType parameterType = vek_toAnsiCSemanticType(*it);
        if (!vek_isAnsiCAssignmentCompatible(part, parameterType, *it, *argument, argumentType)) {
            p_parser->reportDiagnostic(p_token, p_call, kCallCode,
                                       String::format("argument %llu in %s has type '%s', expected '%s'", number,
                                                      name.getData(), argumentType.m_text.getData(),
                                                      parameterType.m_text.getData()));
            // Only the first argument that does not fit is reported.
            return;
        }
    }
}

// The node's kind is what makes each cast below valid, so a new case has to pair the kind with its
// own node class.
void vek_checkAnsiCExpressionNode(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node)
{
    if (p_parser == nullptr || p_node == nullptr) {
        return;
    }
    switch (p_node->getKind()) {
    case VEK_AST_NODE_KIND_ASSIGNMENT_EXPRESSION: {
        AssignmentExpressionASTNode* assignment = static_cast<AssignmentExpressionASTNode*>(p_node);
        vek_checkAnsiCAssignment(p_parser, p_token, p_node, assignment->m_left, assignment->m_right);
        break;
    }
    case VEK_AST_NODE_KIND_BINARY_EXPRESSION:
        vek_checkAnsiCBinaryOperands(p_parser, p_token, static_cast<BinaryExpressionASTNode*>(p_node));
        break;
    case VEK_AST_NODE_KIND_LOGICAL_EXPRESSION:
        vek_checkAnsiCLogicalOperands(p_parser, p_token, static_cast<LogicalExpressionASTNode*>(p_node));
        break;
    case VEK_AST_NODE_KIND_UNARY_EXPRESSION: {
        UnaryExpressionASTNode* unary = static_cast<UnaryExpressionASTNode*>(p_node);
        // Both operators store into their operand, so they need the modifiable lvalue test; the
        // null value tells that check there is nothing to compare with the target.
        if (unary->m_operator == "++" || unary->m_operator == "--") {
            vek_checkAnsiCAssignment(p_parser, p_token, p_node, unary->m_argument, nullptr);
        } else {
            vek_checkAnsiCUnaryOperand(p_parser, p_token, unary);
        }
        break;
    }
    case VEK_AST_NODE_KIND_SIZEOF_EXPRESSION:
        vek_evaluateAnsiCSizeofNode(p_parser, p_token, static_cast<SizeofExpressionASTNode*>(p_node));
        break;
    case VEK_AST_NODE_KIND_CONDITIONAL_EXPRESSION:
        vek_checkAnsiCConditional(p_parser, p_token, static_cast<ConditionalExpressionASTNode*>(p_node));
        break;
    case VEK_AST_NODE_KIND_C_STYLE_CAST_EXPRESSION:
        vek_checkAnsiCCast(p_parser, p_token, static_cast<CStyleCastExpressionASTNode*>(p_node));
        break;
    case VEK_AST_NODE_KIND_CALL_EXPRESSION:
        vek_checkAnsiCCall(p_parser, p_token, static_cast<CallExpressionASTNode*>(p_node));
        break;
    case VEK_AST_NODE_KIND_MEMBER_EXPRESSION:
        vek_checkAnsiCMemberOrSubscript(p_parser, p_token, static_cast<MemberExpressionASTNode*>(p_node));
        break;
    default:
        break;
    }
}

}  // namespace vek
