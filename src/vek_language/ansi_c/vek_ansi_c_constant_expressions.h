// Integer constant expressions over the syntax tree, and the test of an
// initializer of an object with static storage. Neither reports.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_CONSTANT_EXPRESSIONS_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_CONSTANT_EXPRESSIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"

namespace vek {

class AnsiCParserPrivatePart;
class ASTNode;

// The value of an integer constant expression: known, unavailable (its
// cause was reported already) or invalid. p_part may be null: identifiers,
// conditionals and casts are then not typed; a null node is invalid.
//
// Other names: evaluateIntegerConstant.
AnsiCIntegerConstant vek_evaluateAnsiCIntegerConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression);

// A binary or logical operator over two operands, && and || short-circuited.
//
// Other names: evaluateBinaryConstant.
AnsiCIntegerConstant vek_evaluateAnsiCBinaryConstant(AnsiCParserPrivatePart* p_part, const String& p_operator,
                                                     const ASTNode* p_left, const ASTNode* p_right);

// Whether the expression may initialize an object with static storage: in
// address mode it must designate an object or function of constant
// address, else be a constant value.
//
// Other names: isStaticInitializerConstant.
bool_t vek_isAnsiCStaticInitializerConstant(AnsiCParserPrivatePart* p_part, const ASTNode* p_expression,
                                            bool_t p_addressMode);

}  // namespace vek

#endif
