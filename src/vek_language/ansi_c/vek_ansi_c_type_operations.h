// Building and comparing C types from the syntax tree: the semantic type of
// specifiers and declarators, pointer derivations, qualifiers through
// arrays, compatibility of resolved types, struct member lookup and the
// element count of a string literal. None of them reports a diagnostic.
// Other names: buildSemanticType, buildDeclaratorSemanticType,
// buildPointerDeclaratorSemanticType, makeBuiltinResolvedType,
// appendPointerDerivations, prependPointerDerivations,
// pushQualifiersThroughArrays, areResolvedTypesCompatible, findStructMember,
// countStringLiteralElements, toExpressionType.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_TYPE_OPERATIONS_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_TYPE_OPERATIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_type.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

#include <cstdint>

namespace vek {

class AnsiCParserReserved;
class ASTNode;
class LiteralExpressionASTNode;
class PointersASTNode;
class TypeNameASTNode;
class VariableDeclaratorASTNode;

// The semantic type of the specifiers (either argument may be null) with
// p_pointerDepth levels, an array when p_isArray, and the text. A typedef
// name the parser knows gives its record with the depth added; a struct or
// union without members takes its tag's definition as aggregate.
AnsiCSemanticType vek_buildAnsiCSemanticType(AnsiCParserReserved* p_parser, const TypeNameASTNode* p_specifiers,
                                             uint32_t p_pointerDepth, bool_t p_isArray, const String& p_text);

// The semantic type of a declaration: the specifiers' text followed by the
// declarator's pointer and array texts.
AnsiCSemanticType vek_buildAnsiCDeclaratorSemanticType(AnsiCParserReserved* p_parser,
                                                       const TypeNameASTNode* p_specifiers,
                                                       const VariableDeclaratorASTNode* p_declarator);

// The specifiers with the pointer part of a variable or function
// declarator (either may be null), never an array; int without specifiers.
AnsiCSemanticType vek_buildAnsiCPointerDeclaratorSemanticType(AnsiCParserReserved* p_parser,
                                                              const TypeNameASTNode* p_specifiers,
                                                              const ASTNode* p_declarator);

// The pointer part of a variable or function declarator; null for none.
const PointersASTNode* vek_getAnsiCDeclaratorPointers(const ASTNode* p_declarator);

// A default resolved type of that code; true when the code is not 0.
bool_t vek_makeAnsiCBuiltinResolvedType(uint32_t p_code, AnsiCResolvedType& p_type);

// One pointer derivation per "*" with its own qualifiers, the one nearest
// the identifier (the last written) first: int * const * volatile p gives
// the volatile pointer, then the const one. Nothing for a null part.
void vek_appendAnsiCPointerDerivations(List<AnsiCDerivedType>& p_derivations, const PointersASTNode* p_pointers);
// The same derivations in the same order, in front of the existing ones.
void vek_prependAnsiCPointerDerivations(List<AnsiCDerivedType>& p_derivations, const PointersASTNode* p_pointers);

// Qualifiers written on the type that starts at derivation p_position:
// arrays pass them to their elements, the first pointer (or else the base
// type) takes them, a function stops them.
void vek_pushAnsiCQualifiersThroughArrays(AnsiCResolvedType& p_type, bool_t p_isConst, bool_t p_isVolatile,
                                          size_t p_position);

// Whether A and B are compatible. p_ignoreTopQualifiers skips the
// qualifiers of the top level (the front derivation, or the base type);
// p_allowAddedQualifiers lets A carry qualifiers B lacks at its top level
// (and the level below it when the top's are ignored).
bool_t vek_areAnsiCResolvedTypesCompatible(const AnsiCResolvedType& p_left, const AnsiCResolvedType& p_right,
                                           bool_t p_ignoreTopQualifiers, bool_t p_allowAddedQualifiers);

// The first member declarator of that name in the struct or union of the
// type (members of nested aggregates are not searched), with its
// declaration's specifiers in p_specifiers; null when there is none.
VariableDeclaratorASTNode* vek_findAnsiCStructMember(const AnsiCExpressionType& p_type, const String& p_name,
                                                     TypeNameASTNode*& p_specifiers);

// The elements of a string literal, its terminator included: an escape
// counts once, so does a UTF-8 sequence of a wide literal. 0 when the
// written form is no quoted literal.
uint64_t vek_countAnsiCStringLiteralElements(const LiteralExpressionASTNode& p_literal);

// The same fields, not a null pointer constant.
AnsiCExpressionType vek_toAnsiCExpressionType(const AnsiCSemanticType& p_type);

}  // namespace vek

#endif
