// The types of the C script runtime: one RuntimeType level per pointer,
// array or function part over a basic type, built from the syntax tree
// while a script runs; signatures, struct and union members, compatibility
// and sizes.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_TYPE_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_TYPE_H

#include <cstdint>
#include <memory>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"

namespace vek {

class ASTNode;
class FunctionDeclaratorASTNode;
class PointersASTNode;
class StaticArrayASTNode;
class TypeNameASTNode;
class VariableDeclaratorASTNode;
struct RuntimeContext;
struct RuntimeFunctionSignature;

enum RuntimeTypeKindEnum : uint32_t {
    // A builtin scalar, void, an enum, or a struct or union (m_aggregateId).
    RUNTIME_TYPE_KIND_BASIC = 0,
    RUNTIME_TYPE_KIND_POINTER = 1,
    RUNTIME_TYPE_KIND_ARRAY = 2,
    RUNTIME_TYPE_KIND_FUNCTION = 3,
};

// The default is int. Inner levels are shared between copies and never
// change once built.
struct RuntimeType {
    uint32_t m_kind = RUNTIME_TYPE_KIND_BASIC;
    // Basic kind: the builtin code; 7 for enums, structs and unions and in
    // the other kinds' levels.
    uint32_t m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    // Basic kind: the tag id of a struct or union; 0 otherwise.
    uint64_t m_aggregateId = 0;
    // Array kind: the bound; 0 for an incomplete array.
    uint64_t m_elementCount = 0;
    // Array kind: the element type; pointer kind: the pointee type.
    std::shared_ptr<RuntimeType> m_elementType;
    // Function kind.
    std::shared_ptr<RuntimeFunctionSignature> m_signature;
    bool_t m_isConst = 0;
    // A member declared with a bit width whose builtin type is unsigned.
    bool_t m_isUnsignedBitField = 0;

    // This type becomes a pointer or array level over what it was.
    void derive(RuntimeTypeKindEnum p_kind, bool_t p_isConst);
    // char, signed char or unsigned char.
    bool_t isCharacterType() const;
};

struct RuntimeFunctionSignature {
    RuntimeType m_returnType;
    // After adjustment: arrays and functions became pointers.
    List<RuntimeType> m_parameterTypes;
    bool_t m_hasPrototype = 0;
    bool_t m_isVariadic = 0;
};

// One member of a struct or union.
struct RuntimeField {
    String m_name;
    RuntimeType m_type;
    // 0: no bit-field; else 1 to 32.
    uint32_t m_bitWidth = 0;
};

// The member list of one struct or union type.
struct RuntimeAggregate {
    List<RuntimeField> m_fields;
    bool_t m_isUnion = 0;
};

// The builders answer false (or null) and leave the type partly built; the
// caller reports in its own words.
bool_t vek_resolveRuntimeBaseType(const TypeNameASTNode* p_typeName, const PointersASTNode* p_pointers,
                                  const StaticArrayASTNode* p_arrays, RuntimeType& p_type, bool_t p_forBitField);
bool_t vek_applyRuntimeDerivedDeclarators(const List<ASTNode*>& p_parts, RuntimeType& p_type);
bool_t vek_resolveRuntimeDeclaratorType(const TypeNameASTNode* p_typeName, const VariableDeclaratorASTNode* p_declarator,
                                        RuntimeType& p_type, bool_t p_forBitField);
// True when built and neither an array nor a function.
bool_t vek_resolveRuntimeReturnType(const TypeNameASTNode* p_typeName, const FunctionDeclaratorASTNode* p_declarator,
                                    RuntimeType& p_type);
// Null when a parameter is refused.
std::shared_ptr<RuntimeFunctionSignature> vek_makeRuntimeFunctionSignature(const FunctionDeclaratorASTNode* p_declarator,
                                                                           const RuntimeType& p_returnType,
                                                                           bool_t p_forcePrototype);
bool_t vek_resolveRuntimeParameterType(const ASTNode* p_parameter, RuntimeType& p_type, const ASTNode*& p_nameOut);

bool_t vek_isRuntimeTypeCompatible(const RuntimeType& p_left, const RuntimeType& p_right,
                                   bool_t p_ignoreTopQualifiers);
bool_t vek_isRuntimeTypeIdentical(const RuntimeType& p_left, const RuntimeType& p_right);
bool_t vek_isRuntimeSignatureCompatible(const std::shared_ptr<const RuntimeFunctionSignature>& p_left,
                                        const std::shared_ptr<const RuntimeFunctionSignature>& p_right);
// Bytes; 0 for no size (incomplete, function, overflow).
uint64_t vek_getRuntimeTypeSize(RuntimeContext& p_context, const RuntimeType& p_type);

}  // namespace vek

#endif
