// The type checks of the expression rule's nodes and the type predicates
// they rest on. The checks only report (code 0x000B, calls 0x000C, at the
// token, on the checked node) and never change the tree; an operand whose
// type cannot be determined keeps every check silent. The predicates never
// report.
//
// Other names: isLvalue, hasConstQualification, isNullPointerValue,
// pointsToCompleteObject, arePointeeTypesCompatible, checkAssignment,
// checkMemberOrSubscript.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_CHECKS_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_EXPRESSION_CHECKS_H

#include "vek_common/base/vek_types.h"
#include "vek_language/ansi_c/vek_ansi_c_aggregate_chain.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"

namespace vek {

class AnsiCParser;
class AnsiCParserPrivatePart;
class ASTNode;
class BinaryExpressionASTNode;
class CallExpressionASTNode;
class ConditionalExpressionASTNode;
class CStyleCastExpressionASTNode;
class LogicalExpressionASTNode;
class MemberExpressionASTNode;
class SizeofExpressionASTNode;
class Token;
class UnaryExpressionASTNode;

// No derivations and a base type of non-zero rank.
bool_t vek_isAnsiCArithmeticType(const AnsiCResolvedType& p_type);
// The outermost derivation is a pointer.
bool_t vek_isAnsiCPointerType(const AnsiCResolvedType& p_type);
// No derivations and the base type void.
bool_t vek_isAnsiCVoidType(const AnsiCResolvedType& p_type);

// "*x", "a[i]", "p->m", "s.m" of an lvalue s, and identifiers other than
// functions, enumeration constants and typedef names (an undeclared one
// included). p_part may be null: identifiers are then all lvalues.
bool_t vek_isAnsiCLvalue(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression);

// The first pointer level's own const (a function level: false), else a
// const base type or a struct or union with a const member at any depth
// of members held by value; definitions on the chain count as not const.
bool_t vek_hasAnsiCConstQualification(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type,
                                      const AnsiCAggregateChain* p_chain);

// A pointer-typed null pointer constant, or an integer-typed constant
// expression of value 0.
bool_t vek_isAnsiCNullPointerValue(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                   const AnsiCResolvedType& p_type);

// A pointer whose pointee has a known size.
bool_t vek_pointsToAnsiCCompleteObject(AnsiCParserPrivatePart* p_part, AnsiCResolvedType p_type);

// The types below an outermost pointer or array of each. Without
// p_allowVoid void and function pointees never match; with it, void
// matches any pointee but a function.
bool_t vek_areAnsiCPointeeTypesCompatible(AnsiCResolvedType p_left, AnsiCResolvedType p_right, bool_t p_allowVoid);

// Assignments, compound assignments and, with a null value, "++" and "--".
void vek_checkAnsiCAssignment(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node, const ASTNode* p_target,
                              const ASTNode* p_value);
// "." and "->" need a declared member; a subscript a pointer to a complete
// object and an integer, in either order.
void vek_checkAnsiCMemberOrSubscript(AnsiCParser* p_parser, const Token& p_token, MemberExpressionASTNode* p_member);

void vek_checkAnsiCBinaryOperands(AnsiCParser* p_parser, const Token& p_token, BinaryExpressionASTNode* p_binary);
// Both operands as conditions.
void vek_checkAnsiCLogicalOperands(AnsiCParser* p_parser, const Token& p_token, LogicalExpressionASTNode* p_logical);
// "&", "*", "!", "~", "+" and "-".
void vek_checkAnsiCUnaryOperand(AnsiCParser* p_parser, const Token& p_token, UnaryExpressionASTNode* p_unary);
// Stores a known size in the node; an invalid one is reported.
void vek_evaluateAnsiCSizeofNode(AnsiCParser* p_parser, const Token& p_token, SizeofExpressionASTNode* p_sizeof);
// The test as a condition, the two results against each other; an
// arithmetic pair sets the node's m_resultType.
void vek_checkAnsiCConditional(AnsiCParser* p_parser, const Token& p_token,
                               ConditionalExpressionASTNode* p_conditional);
void vek_checkAnsiCCast(AnsiCParser* p_parser, const Token& p_token, CStyleCastExpressionASTNode* p_cast);
// The callee's type, and a prototype's parameters against the arguments.
void vek_checkAnsiCCall(AnsiCParser* p_parser, const Token& p_token, CallExpressionASTNode* p_call);

// The check of the node's kind, for a node the expression rule has just
// built; nothing for other kinds or without a parser.
void vek_checkAnsiCExpressionNode(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node);

}  // namespace vek

#endif
