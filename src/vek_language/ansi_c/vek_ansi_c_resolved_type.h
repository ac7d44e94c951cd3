// A C type as a base type with its pointer, array and function derivations,
// outermost first. A function derivation holds its parameters as resolved
// types again, so the two records nest to any depth; copies are deep.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_RESOLVED_TYPE_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_RESOLVED_TYPE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_semantic_type.h"
#include "vek_language/syntax/vek_ast_node_kind.h"

#include <cstdint>

namespace vek {

class ASTNode;
class AnsiCResolvedType;
class TypeNameASTNode;

// Values of AnsiCDerivedType::m_kind: the kinds of the declarator parts
// that produce them; 0 only in a default derivation.
constexpr uint32_t VEK_ANSI_C_DERIVED_NONE = 0;
constexpr uint32_t VEK_ANSI_C_DERIVED_POINTER = VEK_AST_NODE_KIND_POINTERS;
constexpr uint32_t VEK_ANSI_C_DERIVED_ARRAY = VEK_AST_NODE_KIND_STATIC_ARRAY;
constexpr uint32_t VEK_ANSI_C_DERIVED_FUNCTION = VEK_AST_NODE_KIND_FUNCTION_DECLARATOR;

// One pointer, array or function level of a type.
class AnsiCDerivedType {
public:
    // Kind 0, no qualifiers, length 0, no parameters, no prototype.
    AnsiCDerivedType();
    AnsiCDerivedType(const AnsiCDerivedType& p_source);
    AnsiCDerivedType& operator=(const AnsiCDerivedType& p_source);
    ~AnsiCDerivedType();

    void init_This();
    void release_This();
    void copy_This(const AnsiCDerivedType& p_source);

    // 6 pointer, 7 array, 11 function.
    uint32_t m_kind;
    // Pointer only: the qualifiers of the pointer object itself.
    bool_t m_isConst;
    bool_t m_isVolatile;
    // Array only: the element count, 0 when unknown.
    uint64_t m_length;
    // Function only: the parameter types in declaration order.
    List<AnsiCResolvedType> m_parameters;
    // Function only: a parameter type list was written ("(void)" included).
    bool_t m_hasPrototype;
    bool_t m_isVariadic;
};

// A whole C type.
class AnsiCResolvedType {
public:
    // Default semantic type, no derivations, builtin 0, no tag, no flags.
    AnsiCResolvedType();
    AnsiCResolvedType(const AnsiCResolvedType& p_source);
    // Replaces the target's derivations with copies of the source's.
    AnsiCResolvedType& operator=(const AnsiCResolvedType& p_source);
    ~AnsiCResolvedType();

    void init_This();
    void release_This();
    void copy_This(const AnsiCResolvedType& p_source);

    // The compact summary; its m_isConst qualifies the base type.
    AnsiCSemanticType m_semanticType;
    // Outermost first: the front derivation is the type itself.
    List<AnsiCDerivedType> m_derivedTypes;
    // An AnsiCBuiltinTypeEnum.
    uint32_t m_builtinType;
    // Not owned: the struct, union or enum specifier of the base type.
    TypeNameASTNode* m_tagDefinition;
    bool_t m_isBitField;
    bool_t m_isRegister;
    bool_t m_hasStaticStorage;
    // The base type is volatile-qualified.
    bool_t m_isVolatile;
    // Levels the type nests: its derivations (parameters' own included),
    // the typedef names it passes through and the aggregates it holds by
    // value; 0 for a plain base type.
    uint32_t m_nestingDepth;
    // Not owned, set only in a typedef's own type: the declaration's
    // specifiers and the declarator that declares the name.
    ASTNode* m_typedefTypeName;
    ASTNode* m_typedefDeclarator;
};

// The parameter list of the function that a callee of this type designates:
// a function type, or a pointer to one. Null for anything else.
const List<AnsiCResolvedType>* vek_findCalledFunctionParameterTypes(const AnsiCResolvedType& p_type);

// The derivation and parameter lists, compiled once in
// vek_ansi_c_resolved_type.cpp.
extern template class List<AnsiCDerivedType>;
extern template class List<AnsiCResolvedType>;

}  // namespace vek

#endif
