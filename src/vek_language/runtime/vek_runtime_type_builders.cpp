// Runtime types from the syntax tree: base types from specifiers (through
// typedef names), pointer, array and function parts, return types,
// signatures and parameters.
#include "vek_language/runtime/vek_runtime_type.h"

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_type_builders_detail {

// The node as the class of the kind, null for none or another kind.
template <typename NodeType>
const NodeType* nodeOfKind(const ASTNode* p_node, ASTNodeKindEnum p_kind)
{
    // The stored kind is checked before the cast. Null stands both for no node and for a node of
    // another kind, so callers that must refuse the latter also test the original pointer.
    return p_node != nullptr && p_node->getStoredKind() == p_kind ? static_cast<const NodeType*>(p_node) : nullptr;
}

// Looks at the outermost level only: void itself matches, while a pointer to void does not,
// because its outer kind is pointer.
bool_t isVoidType(const RuntimeType& p_type)
{
    return p_type.m_kind == RUNTIME_TYPE_KIND_BASIC && p_type.m_aggregateId == 0 &&
           p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
}

// One array level of the bound over the type; refused over void and functions.
bool_t deriveArray(RuntimeType& p_type, uint64_t p_bound)
{
    // Tested before deriving, since afterwards the outer level is an array and the refused element
    // type would be hidden one level down. On refusal the type is unchanged.
    if (isVoidType(p_type) || p_type.m_kind == RUNTIME_TYPE_KIND_FUNCTION) {
        return 0;
    }
    // The array level repeats the const of its element, so const int a[3] is const on both levels.
    // The bound has to follow derive(), which resets it to 0.
    p_type.derive(RUNTIME_TYPE_KIND_ARRAY, p_type.m_isConst);
    p_type.m_elementCount = p_bound;
    return 1;
}

// Each entry adds one level, the first entry lying closest to the base type. Entries 1, 0 over int
// give a const pointer to int, then a plain pointer to that.
void derivePointers(const PointersASTNode& p_pointers, RuntimeType& p_type)
{
    for (auto it = p_pointers.m_constQualifiers.begin(); it != p_pointers.m_constQualifiers.end(); ++it) {
        p_type.derive(RUNTIME_TYPE_KIND_POINTER, *it != 0);
    }
}

// The builtin code of the specifier words; 0 for a word that names none.
uint32_t builtinCodeOf(const TypeNameASTNode& p_typeName)
{
    const String& word = p_typeName.m_typeSpecifier;
    // Tested before the word, so an enum is int whatever its specifier text holds.
    if (p_typeName.m_isEnum) {
        return VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
    // Plain char keeps a code of its own, apart from signed char and unsigned char, and so is not
    // compatible with either.
    if (word == "char") {
        return p_typeName.m_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR
               : p_typeName.m_isSigned ? VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR
                                       : VEK_ANSI_C_BUILTIN_TYPE_CHAR;
    }
    if (word == "int" || word == "short" || word == "long") {
        // The order settles mixed flags: short wins over both long forms, and long long is tested
        // before long so that a node with both flags set is not cut down to long. The word int
        // with m_isLong and m_isUnsigned gives unsigned long.
        if (p_typeName.m_isShort || word == "short") {
            return p_typeName.m_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_SHORT : VEK_ANSI_C_BUILTIN_TYPE_SHORT;
        }
        if (p_typeName.m_isLongLong) {
            return p_typeName.m_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG_LONG
                                           : VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG;
        }
        if (p_typeName.m_isLong || word == "long") {
            return p_typeName.m_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG : VEK_ANSI_C_BUILTIN_TYPE_LONG;
        }
        return p_typeName.m_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT : VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
    if (word == "float") {
        return VEK_ANSI_C_BUILTIN_TYPE_FLOAT;
    }
    if (word == "double") {
        return p_typeName.m_isLong ? VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE : VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
    }
    if (word == "void") {
        return VEK_ANSI_C_BUILTIN_TYPE_VOID;
    }
    return VEK_ANSI_C_BUILTIN_TYPE_NONE;
}

// The type a typedef name stands for.
bool_t resolveTypedefType(const TypeNameASTNode& p_typeName, RuntimeType& p_type, bool_t p_forBitField)
{
    const ASTNode* definition = p_typeName.m_typedefTypeName;
    const TypeNameASTNode* specifiers = nodeOfKind<TypeNameASTNode>(definition, VEK_AST_NODE_KIND_TYPE_NAME);
    // A typedef without specifiers passes on as null and becomes int; a definition node of another
    // kind is refused rather than taken for a missing one.
    if (definition != nullptr && specifiers == nullptr) {
        return 0;
    }
    const ASTNode* declarator = p_typeName.m_typedefDeclarator;
    if (const VariableDeclaratorASTNode* variable =
            nodeOfKind<VariableDeclaratorASTNode>(declarator, VEK_AST_NODE_KIND_VARIABLE_DECLARATOR)) {
        // This recurses through vek_resolveRuntimeBaseType, so a typedef of a typedef is followed
        // one name at a time until real specifiers are reached.
        return vek_resolveRuntimeDeclaratorType(specifiers, variable, p_type, p_forBitField);
    }
    const FunctionDeclaratorASTNode* function =
        nodeOfKind<FunctionDeclaratorASTNode>(declarator, VEK_AST_NODE_KIND_FUNCTION_DECLARATOR);
    if (function == nullptr) {
        return 0;
    }
    // Built apart from p_type, which is replaced only once the return type and the signature have
    // both succeeded.
    RuntimeType returnType;
    if (!vek_resolveRuntimeReturnType(specifiers, function, returnType)) {
        return 0;
    }
    std::shared_ptr<RuntimeFunctionSignature> signature = vek_makeRuntimeFunctionSignature(function, returnType, 0);
    if (signature == nullptr) {
        return 0;
    }
    p_type = RuntimeType();
    p_type.m_kind = RUNTIME_TYPE_KIND_FUNCTION;
    p_type.m_signature = signature;
    return 1;
}

}  // namespace runtime_type_builders_detail

// Applies the parts from the inside out: base type, its const, pointers, then arrays, so pointers
// and arrays together give an array of pointers. p_type should come in freshly constructed,
// because the tag id is not cleared here and const is only ever added to.
bool_t vek_resolveRuntimeBaseType(const TypeNameASTNode* p_typeName, const PointersASTNode* p_pointers,
                                  const StaticArrayASTNode* p_arrays, RuntimeType& p_type, bool_t p_forBitField)
{
    using namespace runtime_type_builders_detail;
    if (p_typeName == nullptr) {
        p_type.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
        p_type.m_isUnsignedBitField = 0;
    } else {
        if (p_typeName->m_typedefTypeName != nullptr || p_typeName->m_typedefDeclarator != nullptr) {
            if (!resolveTypedefType(*p_typeName, p_type, p_forBitField)) {
                return 0;
            }
        } else if (p_typeName->m_isStruct || p_typeName->m_isUnion) {
            // A tag id of 0 means "no aggregate" in RuntimeType, so accepting it would turn the
            // struct into a plain int.
            if (p_typeName->m_tagId == 0) {
                return 0;
            }
            p_type.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
            p_type.m_aggregateId = p_typeName->m_tagId;
        } else {
            const uint32_t code = builtinCodeOf(*p_typeName);
            p_type.m_builtinType = code;
            if (code == VEK_ANSI_C_BUILTIN_TYPE_NONE) {
                return 0;
            }
            // Set only when a bit-field member is being resolved. The typedef branch hands
            // p_forBitField down, so an unsigned typedef sets it as well.
            p_type.m_isUnsignedBitField = p_forBitField && vek_getAnsiCBuiltinTypeLayout(code).m_isUnsigned;
        }
        // Keeps a const that came from the typedef and adds the one written here. As this runs
        // before the pointers, const char *p makes the pointee const, while const on a typedef for
        // char * makes that pointer const.
        p_type.m_isConst = p_type.m_isConst || p_typeName->m_isConst;
    }
    if (p_pointers != nullptr) {
        derivePointers(*p_pointers, p_type);
    }
    if (p_arrays != nullptr) {
        const List<unsigned long>& bounds = p_arrays->m_dimensions;
        // No dimensions at all is the form [], one incomplete level with bound 0.
        if (bounds.isEmpty()) {
            return deriveArray(p_type, 0);
        }
        // The last dimension is the innermost, so the list is walked backwards: for int a[2][3]
        // the 3 is applied first, then the 2 over int[3].
        for (auto it = bounds.end(); it != bounds.begin();) {
            --it;
            if (!deriveArray(p_type, *it)) {
                return 0;
            }
        }
    }
    return 1;
}

// Parts are stored from the name outwards and applied from the last to the first, so the first
// part ends as the outermost level. An array part followed by a pointer part over int gives an
// array of pointers, as in int *a[3]; the reverse order gives a pointer to an array.
bool_t vek_applyRuntimeDerivedDeclarators(const List<ASTNode*>& p_parts, RuntimeType& p_type)
{
    using namespace runtime_type_builders_detail;
    for (auto it = p_parts.end(); it != p_parts.begin();) {
        --it;
        const ASTNode* part = *it;
        if (const StaticArrayASTNode* array = nodeOfKind<StaticArrayASTNode>(part, VEK_AST_NODE_KIND_STATIC_ARRAY)) {
            // Only the first dimension of a part is read, so int a[2][3] takes two array parts
            // here.
            const uint64_t bound = array->m_dimensions.isEmpty() ? 0 : array->m_dimensions.front();
            if (!deriveArray(p_type, bound)) {
                return 0;
            }
        } else if (const FunctionDeclaratorASTNode* function =
                       nodeOfKind<FunctionDeclaratorASTNode>(part, VEK_AST_NODE_KIND_FUNCTION_DECLARATOR)) {
            // At this point p_type is what the function returns, and C allows neither an array nor
            // a function there.
            if (p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY || p_type.m_kind == RUNTIME_TYPE_KIND_FUNCTION) {
                return 0;
            }
            // The signature copies p_type as its return type, so it must be made before p_type is
            // reset to become the function level.
            std::shared_ptr<RuntimeFunctionSignature> signature = vek_makeRuntimeFunctionSignature(function, p_type, 0);
            if (signature == nullptr) {
                return 0;
            }
            p_type = RuntimeType();
            p_type.m_kind = RUNTIME_TYPE_KIND_FUNCTION;
            p_type.m_signature = signature;
        } else if (const PointersASTNode* pointers = nodeOfKind<PointersASTNode>(part, VEK_AST_NODE_KIND_POINTERS)) {
            // Pointers go over any type, void and functions included; this is how void * and
            // function pointers arise.
            derivePointers(*pointers, p_type);
        } else {
            return 0;
        }
    }
    return 1;
}

bool_t vek_resolveRuntimeDeclaratorType(const TypeNameASTNode* p_typeName,
                                        const VariableDeclaratorASTNode* p_declarator, RuntimeType& p_type,
                                        bool_t p_forBitField)
{
    using namespace runtime_type_builders_detail;
    // The base type must be complete before the declarator's parts are laid over it; the short
    // circuit keeps that order and stops at the first failure.
    if (p_declarator == nullptr || !vek_resolveRuntimeBaseType(p_typeName, nullptr, nullptr, p_type, p_forBitField) ||
        !vek_applyRuntimeDerivedDeclarators(p_declarator->m_derivedDeclarators, p_type)) {
        return 0;
    }
    // An array of unspecified size takes the count the initializer gave.
    const StaticArrayASTNode* summary =
        nodeOfKind<StaticArrayASTNode>(p_declarator->m_staticArray, VEK_AST_NODE_KIND_STATIC_ARRAY);
    // Touches only the outermost level, and only when its bound is still 0: int a[] with a summary
    // of 3 becomes int[3], while a written bound stays. Shared inner levels are not changed.
    if (p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY && p_type.m_elementCount == 0 && summary != nullptr &&
        !summary->m_dimensions.isEmpty()) {
        p_type.m_elementCount = summary->m_dimensions.front();
    }
    return 1;
}

bool_t vek_resolveRuntimeReturnType(const TypeNameASTNode* p_typeName, const FunctionDeclaratorASTNode* p_declarator,
                                    RuntimeType& p_type)
{
    using namespace runtime_type_builders_detail;
    if (p_declarator == nullptr) {
        return 0;
    }
    // When the derived parts are present they describe the whole return type, and m_pointers is
    // not read.
    if (!p_declarator->m_derivedDeclarators.isEmpty()) {
        if (!vek_resolveRuntimeBaseType(p_typeName, nullptr, nullptr, p_type, 0) ||
            !vek_applyRuntimeDerivedDeclarators(p_declarator->m_derivedDeclarators, p_type)) {
            return 0;
        }
    } else {
        const ASTNode* pointerPart = p_declarator->m_pointers;
        const PointersASTNode* pointers = nodeOfKind<PointersASTNode>(pointerPart, VEK_AST_NODE_KIND_POINTERS);
        // A pointer part of another kind is refused; passing it on as null would silently drop the
        // pointer from the type.
        if ((pointerPart != nullptr && pointers == nullptr) ||
            !vek_resolveRuntimeBaseType(p_typeName, pointers, nullptr, p_type, 0)) {
            return 0;
        }
    }
    // Tested last because a typedef name can also bring in an array or a function. Void passes.
    return p_type.m_kind != RUNTIME_TYPE_KIND_ARRAY && p_type.m_kind != RUNTIME_TYPE_KIND_FUNCTION;
}

std::shared_ptr<RuntimeFunctionSignature> vek_makeRuntimeFunctionSignature(
    const FunctionDeclaratorASTNode* p_declarator, const RuntimeType& p_returnType, bool_t p_forcePrototype)
{
    if (p_declarator == nullptr) {
        return nullptr;
    }
    std::shared_ptr<RuntimeFunctionSignature> signature = std::make_shared<RuntimeFunctionSignature>();
    signature->m_returnType = p_returnType;
    signature->m_isVariadic = p_declarator->m_isVariadic;
    // Without a prototype the parameter list stays empty, and m_hasPrototype tells this apart from
    // a function that takes no parameters.
    if (!p_declarator->m_hasPrototype && !p_forcePrototype) {
        signature->m_hasPrototype = 0;
        return signature;
    }
    signature->m_hasPrototype = 1;
    for (auto it = p_declarator->m_parameters.begin(); it != p_declarator->m_parameters.end(); ++it) {
        // A fresh int for each parameter: a bare identifier relies on that default, and a const
        // left from the previous parameter would stick.
        RuntimeType parameterType;
        const ASTNode* name = nullptr;
        // One refused parameter drops the whole signature. Void is refused too, so a function
        // without parameters needs an empty list here.
        if (!vek_resolveRuntimeParameterType(*it, parameterType, name)) {
            return nullptr;
        }
        signature->m_parameterTypes.pushBack(parameterType);
    }
    return signature;
}

bool_t vek_resolveRuntimeParameterType(const ASTNode* p_parameter, RuntimeType& p_type, const ASTNode*& p_nameOut)
{
    using namespace runtime_type_builders_detail;
    if (const ParameterDeclarationASTNode* parameter =
            nodeOfKind<ParameterDeclarationASTNode>(p_parameter, VEK_AST_NODE_KIND_PARAMETER_DECLARATION)) {
        p_nameOut = parameter->m_name;
        const TypeNameASTNode* typeName =
            nodeOfKind<TypeNameASTNode>(parameter->m_typeName, VEK_AST_NODE_KIND_TYPE_NAME);
        const PointersASTNode* pointers =
            nodeOfKind<PointersASTNode>(parameter->m_pointers, VEK_AST_NODE_KIND_POINTERS);
        const StaticArrayASTNode* arrays =
            nodeOfKind<StaticArrayASTNode>(parameter->m_staticArray, VEK_AST_NODE_KIND_STATIC_ARRAY);
        // A missing part is fine, and a missing type name means int, but a part that is present
        // with another kind is refused.
        if ((parameter->m_typeName != nullptr && typeName == nullptr) ||
            (parameter->m_pointers != nullptr && pointers == nullptr) ||
            (parameter->m_staticArray != nullptr && arrays == nullptr) ||
            !vek_resolveRuntimeBaseType(typeName, pointers, arrays, p_type, 0)) {
            return 0;
        }
    } else if (nodeOfKind<IdentifierExpressionASTNode>(p_parameter, VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) !=
               nullptr) {
        // A bare name says nothing about its type, so p_type keeps what the caller put in, int by
        // default.
        p_nameOut = p_parameter;
    } else if (const VariableAndOrFunctionDeclarationASTNode* declaration =
                   nodeOfKind<VariableAndOrFunctionDeclarationASTNode>(
                       p_parameter, VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION)) {
        if (declaration->m_declarators.getSize() != 1) {
            return 0;
        }
        const VariableDeclaratorASTNode* declarator = nodeOfKind<VariableDeclaratorASTNode>(
            declaration->m_declarators.front(), VEK_AST_NODE_KIND_VARIABLE_DECLARATOR);
        const TypeNameASTNode* typeName =
            nodeOfKind<TypeNameASTNode>(declaration->m_typeName, VEK_AST_NODE_KIND_TYPE_NAME);
        if (declarator == nullptr || (declaration->m_typeName != nullptr && typeName == nullptr)) {
            return 0;
        }
        p_nameOut = declarator->m_name;
        if (!vek_resolveRuntimeDeclaratorType(typeName, declarator, p_type, 0)) {
            return 0;
        }
    } else {
        return 0;
    }
    // Arrays and functions are passed as pointers.
    if (p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY) {
        // The element type already hangs below this level, so changing the kind is enough: int
        // a[2][3] becomes a pointer to int[3]. The bound is cleared because compatibility compares
        // it on pointer levels too, and the const belonged to the elements, which keep their own.
        p_type.m_kind = RUNTIME_TYPE_KIND_POINTER;
        p_type.m_elementCount = 0;
        p_type.m_isConst = 0;
    } else if (p_type.m_kind == RUNTIME_TYPE_KIND_FUNCTION) {
        // A function level has no element type to reuse, so it is wrapped whole in a new pointer
        // level.
        p_type.derive(RUNTIME_TYPE_KIND_POINTER, 0);
    }
    // Tested after the adjustment; void * passes, as its outer level is a pointer.
    return !isVoidType(p_type);
}

}  // namespace vek
