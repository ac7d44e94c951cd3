// The types of declarations: a specifier node with declarator parts turned
// into a resolved type, the declared object of a variable or parameter and
// the linkage record of a function; the checks of array bounds and of
// element and return types; decay, indirection and the semantic summary of
// a resolved type.
// Other names: resolveDeclaratorType, buildFunctionDerivedType,
// buildDeclaredObject, buildFunctionLinkageDeclaration, checkArrayBounds,
// checkDerivedTypeValidity, toSemanticType, decayType, removeIndirection.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_DECLARATOR_TYPES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_DECLARATOR_TYPES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_language/ansi_c/vek_ansi_c_declared_object.h"
#include "vek_language/ansi_c/vek_ansi_c_resolved_type.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"

#include <cstdint>

namespace vek {

class AnsiCParser;
class AnsiCParserPrivatePart;
class ASTNode;
class FunctionDeclaratorASTNode;
class Token;
class TypeNameASTNode;
class VariableDeclaratorASTNode;

// The deepest a type may nest (its m_nestingDepth); deeper declarations
// are refused.
constexpr uint32_t VEK_ANSI_C_MAX_TYPE_DEPTH = 256;

// The type of the specifiers (null: implicit int) with the declarator parts
// (null: none), outermost first; a typedef name's derivations follow the
// parts. p_part may be null: typedef names and tags are then not resolved.
// False when the type nests deeper than VEK_ANSI_C_MAX_TYPE_DEPTH (the type
// is still filled).
bool_t vek_resolveAnsiCDeclaratorType(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                                      const List<ASTNode*>* p_parts, AnsiCResolvedType& p_type);

// The function derivation of a function part: its prototype and variadic
// flags, and one parameter type per prototype parameter (arrays and
// functions decayed to pointers).
AnsiCDerivedType vek_buildAnsiCFunctionDerivedType(AnsiCParserPrivatePart* p_part,
                                                   const FunctionDeclaratorASTNode* p_function);

// The object of a variable or parameter declarator; an array declared
// without length takes the first dimension its summary part holds. False
// as for vek_resolveAnsiCDeclaratorType.
bool_t vek_buildAnsiCDeclaredObject(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                                    const VariableDeclaratorASTNode* p_declarator, AnsiCDeclaredObject& p_object);

// The linkage record of a function declarator; an old-style definition
// also gets its parameters' promoted types. False as for
// vek_resolveAnsiCDeclaratorType.
bool_t vek_buildAnsiCFunctionLinkageDeclaration(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                                                const FunctionDeclaratorASTNode* p_function, bool_t p_isDefinition,
                                                AnsiCLinkageDeclaration& p_declaration);

// Evaluates the bounds of the declarator's array parts: a known bound
// becomes the part's dimension (and the summary's at the same position); a
// bound that is not a positive integer constant is reported (code 0x000E,
// at the token, on the part) through p_target when it is given. False
// after such a bound.
bool_t vek_checkAnsiCArrayBounds(AnsiCParser* p_target, AnsiCParserPrivatePart* p_part, const Token& p_token,
                                 VariableDeclaratorASTNode* p_declarator);

// The message for an array of incomplete elements or a function returning
// an array or a function, the outermost fault first; null when the type is
// sound. The caller reports it.
const char* vek_checkAnsiCDerivedTypeValidity(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type);

// The semantic summary of a resolved type: its class from the outermost
// derivation, one pointer level and " *" per pointer derivation.
AnsiCSemanticType vek_toAnsiCSemanticType(const AnsiCResolvedType& p_type);

// An outermost array becomes a pointer; a function gets a pointer in front.
void vek_decayAnsiCType(AnsiCResolvedType& p_type);

// Drops an outermost pointer or array; false, unchanged, for anything else.
bool_t vek_removeAnsiCIndirection(AnsiCResolvedType& p_type);

}  // namespace vek

#endif
