/*
 * Turns parsed declaration specifiers and declarator parts into resolved types: a base type, a
 * list of derivations (array, function, pointer) ordered outermost first, and a nesting depth held
 * against VEK_ANSI_C_MAX_TYPE_DEPTH. The core is a recursion in which resolveType calls
 * buildFunction for parameter lists and aggregateDepth for structs held by value, and both of
 * these call back into resolveType. One DepthContext and a chain of enclosing aggregates travel
 * through that recursion to save repeated work and stop cycles. The exported functions start it
 * with a fresh context, then add what a declared object or function needs, while the remaining
 * ones check, convert, decay or dereference a finished type.
 */
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_aggregate_chain.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_declarator_types {

constexpr uint32_t kArrayBoundCode = 0x000E;
// One past the limit stands for every depth beyond it. Sums stop at this value, so a type once
// found too deep stays too deep however much is added later.
constexpr uint32_t kTooDeep = VEK_ANSI_C_MAX_TYPE_DEPTH + 1;

// The aggregates being measured: a struct met again contains itself (the
// layout refuses it) and adds nothing here.
using AggregateChain = AnsiCAggregateChain;

// One measurement: each aggregate's depth is found once.
struct DepthContext {
    // Keyed by the address of the definition node, so a context must not outlive the syntax tree
    // it measured.
    HashMap<const TypeNameASTNode*, uint32_t> m_aggregateDepths;
};

// Adds in 64 bits so that the sum cannot wrap, then caps it at kTooDeep. With a limit of N, adding
// 3 to N gives N + 1, not N + 3.
uint32_t addDepths(uint32_t p_left, uint32_t p_right)
{
    const uint64_t sum = static_cast<uint64_t>(p_left) + p_right;
    return sum > kTooDeep ? kTooDeep : static_cast<uint32_t>(sum);
}

uint32_t largerDepth(uint32_t p_left, uint32_t p_right)
{
    return p_left > p_right ? p_left : p_right;
}

// A missing bound, one not known and one negative in its type give 0.
uint64_t arrayLength(AnsiCParserPrivatePart* p_part, const StaticArrayASTNode* p_array)
{
    // A stored dimension wins over the bound expression. vek_checkAnsiCArrayBounds stores one for
    // each bound it accepts, so such a bound is not evaluated a second time here.
    if (!p_array->m_dimensions.isEmpty()) {
        return p_array->m_dimensions.front();
    }
    if (p_array->m_bound == nullptr) {
        return 0;
    }
    const AnsiCIntegerConstant bound = vek_evaluateAnsiCIntegerConstant(p_part, p_array->m_bound);
    if (bound.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN ||
        vek_isAnsiCNegativeIntegerConstant(bound.m_value, bound.m_builtinType)) {
        return 0;
    }
    return bound.m_value;
}

// Maps the specifier flags and the type word to a builtin code. The unsigned codes for short, int,
// long and long long are reached by adding 1 to the signed code, so those enumerators must stay in
// adjacent pairs. A word not listed gives VEK_ANSI_C_BUILTIN_TYPE_NONE.
uint32_t builtinCodeOf(const TypeNameASTNode* p_specifiers)
{
    const String& word = p_specifiers->m_typeSpecifier;
    const uint32_t isUnsigned = p_specifiers->m_isUnsigned ? 1 : 0;
    // Enums come before the word tests because an enum is treated as a plain int, whatever its
    // type word holds.
    if (p_specifiers->m_isEnum) {
        return VEK_ANSI_C_BUILTIN_TYPE_INT;
    }
    if (p_specifiers->m_isStruct || p_specifiers->m_isUnion) {
        return VEK_ANSI_C_BUILTIN_TYPE_NONE;
    }
    // Plain char has a code of its own, apart from signed char, so the + isUnsigned step used for
    // the other integers does not fit here.
    if (word == "char") {
        return p_specifiers->m_isUnsigned ? VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR
               : p_specifiers->m_isSigned ? VEK_ANSI_C_BUILTIN_TYPE_SIGNED_CHAR
                                          : VEK_ANSI_C_BUILTIN_TYPE_CHAR;
    }
    if (word == "int" || word == "short" || word == "long") {
        if (p_specifiers->m_isShort || word == "short") {
            return VEK_ANSI_C_BUILTIN_TYPE_SHORT + isUnsigned;
        }
        // Tested before m_isLong, so that a long long whose word is "long" or whose m_isLong is
        // also set is not taken for a plain long.
        if (p_specifiers->m_isLongLong) {
            return VEK_ANSI_C_BUILTIN_TYPE_LONG_LONG + isUnsigned;
        }
        if (p_specifiers->m_isLong || word == "long") {
            return VEK_ANSI_C_BUILTIN_TYPE_LONG + isUnsigned;
        }
        return VEK_ANSI_C_BUILTIN_TYPE_INT + isUnsigned;
    }
    if (word == "float") {
        return VEK_ANSI_C_BUILTIN_TYPE_FLOAT;
    }
    if (word == "double") {
        return p_specifiers->m_isLong ? VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE : VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
    }
    if (word == "void") {
        return VEK_ANSI_C_BUILTIN_TYPE_VOID;
    }
    return VEK_ANSI_C_BUILTIN_TYPE_NONE;
}

// Declared ahead because buildFunction and aggregateDepth call it while it calls them. p_level
// counts the levels already entered above this type and bounds the recursion; p_chain lists the
// aggregates whose members are being walked.
bool_t resolveType(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                   const List<ASTNode*>* p_parts, AnsiCResolvedType& p_type, DepthContext& p_context,
                   const AggregateChain* p_chain, uint32_t p_level);

// Builds the function derivation and raises p_parameterDepth to the deepest parameter found. The
// value is only ever raised, so one variable can gather the maximum over several function parts of
// the same declarator.
AnsiCDerivedType buildFunction(AnsiCParserPrivatePart* p_part, const FunctionDeclaratorASTNode* p_function,
                               DepthContext& p_context, const AggregateChain* p_chain, uint32_t p_level,
                               uint32_t& p_parameterDepth)
{
    AnsiCDerivedType function;
    function.m_kind = VEK_ANSI_C_DERIVED_FUNCTION;
    function.m_hasPrototype = p_function->m_hasPrototype;
    function.m_isVariadic = p_function->m_isVariadic;
    // Without a prototype the parameter list stays empty and adds no depth. An old-style
    // definition gets its parameter types from promotedOldStyleParameter instead.
    if (!p_function->m_hasPrototype) {
        return function;
    }
    for (auto it = p_function->m_parameters.begin(); it != p_function->m_parameters.end(); ++it) {
        // An element that is not a declaration with a variable declarator in front keeps this
        // default type. It is still appended, so the count and positions of the parameters match
        // the source.
        AnsiCResolvedType parameter;
        const ASTNode* element = *it;
        if (element != nullptr && element->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            const VariableAndOrFunctionDeclarationASTNode* declaration =
                static_cast<const VariableAndOrFunctionDeclarationASTNode*>(element);
            const ASTNode* first = declaration->m_declarators.isEmpty() ? nullptr : declaration->m_declarators.front();
            if (first != nullptr && first->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
                const VariableDeclaratorASTNode* declarator = static_cast<const VariableDeclaratorASTNode*>(first);
                const TypeNameASTNode* specifiers = vek_asAnsiCTypeName(declaration->m_typeName);
                resolveType(p_part, specifiers, &declarator->m_derivedDeclarators, parameter, p_context, p_chain,
                            p_level + 1);
                // The text stays the specifiers': the semantic form adds one
                // " *" per pointer level, the declarator's own included.
                vek_decayAnsiCType(parameter);
            }
        }
        // Parameters lie side by side, so the deepest one counts and not their sum: depths 1 and 3
        // give 3.
        p_parameterDepth = largerDepth(p_parameterDepth, parameter.m_nestingDepth);
        function.m_parameters.pushBack(parameter);
    }
    return function;
}

// The levels a struct or union adds when held by value: one, and its
// deepest member.
uint32_t aggregateDepth(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_definition,
                        DepthContext& p_context, const AggregateChain* p_chain, uint32_t p_level)
{
    // The chain test must come before the table lookup and the walk, because an aggregate still
    // being walked has no table entry yet and would be entered again without end.
    if (p_definition == nullptr || vek_isInAnsiCAggregateChain(p_chain, p_definition)) {
        return 0;
    }
    // This result depends on how deep the aggregate was reached and not on the aggregate alone, so
    // it is returned without being stored in the table.
    if (p_level > VEK_ANSI_C_MAX_TYPE_DEPTH) {
        return kTooDeep;
    }
    auto known = p_context.m_aggregateDepths.find(p_definition);
    if (known != p_context.m_aggregateDepths.end()) {
        return known->m_second;
    }
    // The link lives in this stack frame and points to the caller's link. Nested calls may use it
    // only until this function returns.
    const AggregateChain chain = {p_definition, p_chain};
    uint32_t deepest = 0;
    // Members after the one that reached the cap are not walked.
    const VariableAndOrFunctionDeclarationASTNode* current = nullptr;
    // Resolves each member as a type of its own and keeps the greatest depth. For struct A { int
    // x[2]; } the member gives 1 and A gives 2; for struct B { struct A a[3]; } the member gives 1
    // + 2 = 3 and B gives 4.
    vek_visitAnsiCMemberDeclarators(p_definition, [&](const VariableAndOrFunctionDeclarationASTNode& p_member,
                                                      const TypeNameASTNode* p_specifiers,
                                                      const VariableDeclaratorASTNode* p_declarator) -> bool_t {
        // The cap is tested only when a new member declaration begins, so the declarators that
        // share one declaration are all resolved before the walk ends.
        if (&p_member != current) {
            current = &p_member;
            if (deepest >= kTooDeep) {
                return 0;
            }
        }
        if (p_declarator == nullptr) {
            return 1;
        }
        AnsiCResolvedType memberType;
        resolveType(p_part, p_specifiers, &p_declarator->m_derivedDeclarators, memberType, p_context, &chain,
                    p_level + 1);
        deepest = largerDepth(deepest, memberType.m_nestingDepth);
        return 1;
    });
    // The table entry is written after the walk, once the depth is final. Later members or
    // parameters of the same aggregate type reuse it within this measurement.
    const uint32_t depth = addDepths(1, deepest);
    p_context.m_aggregateDepths.insert(p_definition, depth);
    return depth;
}

// Appends the declarator's own derivations first and those of a typedef after them, then adds up
// the depth. p_type is overwritten at the start, so it must not be an object this call still
// reads. Returns 0 when the depth passes the limit; the type is then still filled in, unless
// p_level itself was already too great.
bool_t resolveType(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                   const List<ASTNode*>* p_parts, AnsiCResolvedType& p_type, DepthContext& p_context,
                   const AggregateChain* p_chain, uint32_t p_level)
{
    p_type = AnsiCResolvedType();
    if (p_level > VEK_ANSI_C_MAX_TYPE_DEPTH) {
        // Too deep already: nothing below is walked.
        p_type.m_nestingDepth = kTooDeep;
        return 0;
    }
    uint32_t ownLevels = 0;
    // Kept apart from ownLevels because parameters contribute a maximum while the declarator's
    // parts contribute a sum.
    uint32_t parameterDepth = 0;
    bool_t hasPointer = 0;
    if (p_parts != nullptr) {
        for (auto it = p_parts->begin(); it != p_parts->end(); ++it) {
            const ASTNode* part = *it;
            if (part == nullptr) {
                continue;
            }
            if (part->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
                AnsiCDerivedType array;
                array.m_kind = VEK_ANSI_C_DERIVED_ARRAY;
                array.m_length = arrayLength(p_part, static_cast<const StaticArrayASTNode*>(part));
                p_type.m_derivedTypes.pushBack(array);
                ownLevels = addDepths(ownLevels, 1);
            } else if (part->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
                const FunctionDeclaratorASTNode* function = static_cast<const FunctionDeclaratorASTNode*>(part);
                p_type.m_derivedTypes.pushBack(
                    buildFunction(p_part, function, p_context, p_chain, p_level, parameterDepth));
                ownLevels = addDepths(ownLevels, 1);
            } else if (part->getKind() == VEK_AST_NODE_KIND_POINTERS) {
                const PointersASTNode* pointers = static_cast<const PointersASTNode*>(part);
                vek_appendAnsiCPointerDerivations(p_type.m_derivedTypes, pointers);
                // m_constQualifiers holds one entry per pointer level, so its size is the number
                // of stars. It is capped before the cast, as a large 64-bit size could otherwise
                // shrink when narrowed.
                const uint64_t levels = pointers->m_constQualifiers.getSize();
                ownLevels = addDepths(ownLevels, levels > kTooDeep ? kTooDeep : static_cast<uint32_t>(levels));
                hasPointer = hasPointer || levels > 0;
            }
        }
    }
    uint32_t baseDepth = 0;
    if (p_specifiers == nullptr) {
        // Missing specifiers mean the implicit int of C89.
        p_type.m_semanticType = vek_buildAnsiCPointerDeclaratorSemanticType(p_part, nullptr, nullptr);
        p_type.m_builtinType = VEK_ANSI_C_BUILTIN_TYPE_INT;
    } else {
        const AnsiCResolvedType* named = nullptr;
        if (p_part != nullptr && !p_specifiers->m_typeSpecifier.isEmpty()) {
            named = p_part->lookupResolvedType(p_specifiers->m_typeSpecifier, 1);
        }
        if (named != nullptr) {
            // Remembers where the typedef's derivations will begin. Qualifiers written beside a
            // typedef name belong to the type it names and not to the pointers or arrays this
            // declarator adds in front.
            const size_t ownDerivations = static_cast<size_t>(p_type.m_derivedTypes.getSize());
            p_type.m_semanticType = named->m_semanticType;
            p_type.m_builtinType = named->m_builtinType;
            p_type.m_tagDefinition = named->m_tagDefinition;
            p_type.m_isVolatile = named->m_isVolatile;
            // The typedef's derivations are inner ones, so they go behind. With typedef int A[3],
            // the declaration A *p becomes pointer, then array of 3, over int.
            for (auto it = named->m_derivedTypes.begin(); it != named->m_derivedTypes.end(); ++it) {
                p_type.m_derivedTypes.pushBack(*it);
            }
            vek_pushAnsiCQualifiersThroughArrays(p_type, p_specifiers->m_isConst, p_specifiers->m_isVolatile,
                                                 ownDerivations);
            // The typedef name itself is one level.
            baseDepth = addDepths(named->m_nestingDepth, 1);
        } else {
            p_type.m_isVolatile = p_specifiers->m_isVolatile;
            const String& text = !p_specifiers->m_raw.isEmpty() ? p_specifiers->m_raw : p_specifiers->m_typeSpecifier;
            p_type.m_semanticType = vek_buildAnsiCSemanticType(p_part, p_specifiers, 0, 0, text);
            p_type.m_builtinType = builtinCodeOf(p_specifiers);
            if (p_specifiers->m_isStruct || p_specifiers->m_isUnion || p_specifiers->m_isEnum) {
                // Prefers the aggregate found while building the semantic type, since these
                // specifiers may only mention a tag defined elsewhere. Otherwise the specifier
                // node stands for itself.
                p_type.m_tagDefinition = p_type.m_semanticType.m_aggregate != nullptr
                                             ? p_type.m_semanticType.m_aggregate
                                             : const_cast<TypeNameASTNode*>(p_specifiers);
            }
            // Members count only when the aggregate is held by value. A pointer anywhere in this
            // declarator ends the descent, so struct node *next costs one level and does not walk
            // node.
            if ((p_specifiers->m_isStruct || p_specifiers->m_isUnion) && !hasPointer) {
                baseDepth = aggregateDepth(p_part, p_type.m_tagDefinition, p_context, p_chain, p_level + ownLevels);
            }
        }
        p_type.m_isRegister = p_specifiers->m_isRegister;
    }
    // For int (*f)(char *), the pointer and the function give 2 own levels, the parameter gives 1
    // and the int base 0, so the depth is 3.
    p_type.m_nestingDepth = addDepths(addDepths(ownLevels, parameterDepth), baseDepth);
    return p_type.m_nestingDepth <= VEK_ANSI_C_MAX_TYPE_DEPTH;
}

// The levels the function derivation in front of p_type adds.
bool_t addFunctionLevel(AnsiCResolvedType& p_type, uint32_t p_parameterDepth)
{
    p_type.m_nestingDepth = addDepths(addDepths(p_type.m_nestingDepth, 1), p_parameterDepth);
    return p_type.m_nestingDepth <= VEK_ANSI_C_MAX_TYPE_DEPTH;
}

uint32_t pointerLevels(const PointersASTNode* p_pointers)
{
    if (p_pointers == nullptr) {
        return 0;
    }
    const uint64_t levels = p_pointers->m_constQualifiers.getSize();
    return levels > kTooDeep ? kTooDeep : static_cast<uint32_t>(levels);
}

// Wraps the whole type in one unqualified pointer and counts its level, keeping the derivation
// list and the depth in step.
void pushPointerInFront(AnsiCResolvedType& p_type)
{
    AnsiCDerivedType pointer;
    pointer.m_kind = VEK_ANSI_C_DERIVED_POINTER;
    p_type.m_derivedTypes.pushFront(pointer);
    p_type.m_nestingDepth = addDepths(p_type.m_nestingDepth, 1);
}

// An old-style parameter as the caller passes it: arrays and functions
// as pointers, then the default argument promotions.
AnsiCResolvedType promotedOldStyleParameter(AnsiCParserPrivatePart* p_part, const ASTNode* p_element)
{
    AnsiCResolvedType type;
    if (p_element == nullptr || p_element->getKind() != VEK_AST_NODE_KIND_PARAMETER_DECLARATION) {
        // Null specifiers resolve to int, the type of an old-style parameter that has no
        // declaration.
        vek_resolveAnsiCDeclaratorType(p_part, nullptr, nullptr, type);
        return type;
    }
    const ParameterDeclarationASTNode* parameter = static_cast<const ParameterDeclarationASTNode*>(p_element);
    vek_resolveAnsiCDeclaratorType(p_part, vek_asAnsiCTypeName(parameter->m_typeName), nullptr, type);
    const PointersASTNode* pointers =
        parameter->m_pointers != nullptr && parameter->m_pointers->getKind() == VEK_AST_NODE_KIND_POINTERS
            ? static_cast<const PointersASTNode*>(parameter->m_pointers)
            : nullptr;
    // The declarator's pointers go in front of any typedef derivations, and their levels must be
    // added by hand because resolving with null parts did not see them.
    vek_prependAnsiCPointerDerivations(type.m_derivedTypes, pointers);
    type.m_nestingDepth = addDepths(type.m_nestingDepth, pointerLevels(pointers));
    // The resolved type is that of the array element, so one pointer in front gives the passed
    // type and the bound is not needed: char *v[] becomes pointer to pointer to char. Without
    // brackets of its own, the parameter may still be an array or function through a typedef,
    // which decay handles.
    if (parameter->m_staticArray != nullptr) {
        pushPointerInFront(type);
    } else {
        vek_decayAnsiCType(type);
    }
    // Only a bare arithmetic value is promoted, float to double and char to int. With derivations
    // present the builtin type describes what lies beneath them and must stay as it is: a float *
    // does not become a double *.
    if (type.m_derivedTypes.isEmpty()) {
        type.m_builtinType = type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_FLOAT
                                 ? static_cast<uint32_t>(VEK_ANSI_C_BUILTIN_TYPE_DOUBLE)
                                 : vek_promoteAnsiCIntegerType(type.m_builtinType);
    }
    return type;
}

// The element type of an array, when it has no derivations, must have a
// size: void has none, nor has a struct or union without members.
bool_t isIncompleteBase(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type)
{
    if (p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID) {
        return 1;
    }
    TypeNameASTNode* definition = p_type.m_tagDefinition;
    if (definition == nullptr || !(definition->m_isStruct || definition->m_isUnion)) {
        return 0;
    }
    // The size computation decides here once it exists; until then an
    // aggregate counts as incomplete when its tag has no member list.
    if (p_part != nullptr && definition->m_structFields.isEmpty()) {
        TypeNameASTNode* found = nullptr;
        if (p_part->resolveTagDefinition(definition, found) && found != nullptr) {
            definition = found;
        }
    }
    return definition->m_structFields.isEmpty();
}

}  // namespace c_declarator_types

// A null p_parts resolves the specifiers alone. p_type is assigned even when the result is 0, so
// callers must test the return value to learn that the type is too deep.
bool_t vek_resolveAnsiCDeclaratorType(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                                      const List<ASTNode*>* p_parts, AnsiCResolvedType& p_type)
{
    // Built apart: the target may be the table entry a typedef name finds.
    c_declarator_types::DepthContext context;
    AnsiCResolvedType type;
    const bool_t fits = c_declarator_types::resolveType(p_part, p_specifiers, p_parts, type, context, nullptr, 0);
    p_type = type;
    return fits;
}

AnsiCDerivedType vek_buildAnsiCFunctionDerivedType(AnsiCParserPrivatePart* p_part,
                                                   const FunctionDeclaratorASTNode* p_function)
{
    // A null declarator still yields a function derivation, with no parameters and default flags.
    if (p_function == nullptr) {
        AnsiCDerivedType function;
        function.m_kind = VEK_ANSI_C_DERIVED_FUNCTION;
        return function;
    }
    c_declarator_types::DepthContext context;
    uint32_t parameterDepth = 0;
    return c_declarator_types::buildFunction(p_part, p_function, context, nullptr, 0, parameterDepth);
}

// Fills both the semantic and the resolved form of a declared variable. Without a declarator only
// the resolved type is set, from the specifiers alone.
bool_t vek_buildAnsiCDeclaredObject(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                                    const VariableDeclaratorASTNode* p_declarator, AnsiCDeclaredObject& p_object)
{
    p_object = AnsiCDeclaredObject();
    if (p_declarator == nullptr) {
        return vek_resolveAnsiCDeclaratorType(p_part, p_specifiers, nullptr, p_object.m_resolvedType);
    }
    p_object.m_semanticType = vek_buildAnsiCDeclaratorSemanticType(p_part, p_specifiers, p_declarator);
    AnsiCResolvedType& type = p_object.m_resolvedType;
    const bool_t fits = vek_resolveAnsiCDeclaratorType(p_part, p_specifiers, &p_declarator->m_derivedDeclarators, type);
    const ASTNode* summary = p_declarator->m_staticArray;
    if (summary == nullptr || summary->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY || type.m_derivedTypes.isEmpty()) {
        return fits;
    }
    const List<unsigned long>& dimensions = static_cast<const StaticArrayASTNode*>(summary)->m_dimensions;
    AnsiCDerivedType& outermost = type.m_derivedTypes.front();
    // Takes the first summary dimension when the outermost array has no length yet: a length of 0
    // with a summary starting at 3 becomes 3. Inner arrays and lengths already known are left
    // alone.
    if (!dimensions.isEmpty() && outermost.m_kind == VEK_ANSI_C_DERIVED_ARRAY && outermost.m_length == 0) {
        outermost.m_length = dimensions.front();
    }
    return fits;
}

// Builds the function type from the inside out: return type first, then its pointers, then the
// function derivation in front. For char *f(int) the list is function, pointer over char, with a
// depth of 2.
bool_t vek_buildAnsiCFunctionLinkageDeclaration(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                                                const FunctionDeclaratorASTNode* p_function, bool_t p_isDefinition,
                                                AnsiCLinkageDeclaration& p_declaration)
{
    p_declaration = AnsiCLinkageDeclaration();
    p_declaration.m_semanticType = vek_buildAnsiCPointerDeclaratorSemanticType(p_part, p_specifiers, p_function);
    p_declaration.m_isFunction = 1;
    p_declaration.m_isDefinition = p_isDefinition;
    // Extern and internal linkage are exact opposites here: only a static specifier gives internal
    // linkage, and missing specifiers count as extern.
    p_declaration.m_isExtern = p_specifiers == nullptr || !p_specifiers->m_isStatic;
    p_declaration.m_hasInternalLinkage = p_specifiers != nullptr && p_specifiers->m_isStatic;
    AnsiCResolvedType& type = p_declaration.m_resolvedType;
    if (p_function == nullptr) {
        return vek_resolveAnsiCDeclaratorType(p_part, p_specifiers, nullptr, type);
    }
    c_declarator_types::DepthContext context;
    // The result can be ignored because the depth carries the answer: a return type at the cap
    // stays there through the later additions, and addFunctionLevel makes the final test.
    c_declarator_types::resolveType(p_part, p_specifiers, &p_function->m_derivedDeclarators, type, context, nullptr,
                                    0);
    // The pointers of the return type are taken from the declarator only when its derived list is
    // empty. Doing so after a filled list would count them twice.
    if (p_function->m_derivedDeclarators.isEmpty()) {
        const PointersASTNode* pointers = vek_getAnsiCDeclaratorPointers(p_function);
        vek_prependAnsiCPointerDerivations(type.m_derivedTypes, pointers);
        const uint32_t levels = c_declarator_types::pointerLevels(pointers);
        type.m_nestingDepth = c_declarator_types::addDepths(type.m_nestingDepth, levels);
    }
    uint32_t parameterDepth = 0;
    type.m_derivedTypes.pushFront(
        c_declarator_types::buildFunction(p_part, p_function, context, nullptr, 0, parameterDepth));
    const bool_t fits = c_declarator_types::addFunctionLevel(type, parameterDepth);
    // An old-style definition has no parameters in its function derivation, so the promoted types
    // are kept beside it.
    if (p_isDefinition && !p_function->m_hasPrototype) {
        for (auto it = p_function->m_parameters.begin(); it != p_function->m_parameters.end(); ++it) {
            p_declaration.m_parameterTypes.pushBack(c_declarator_types::promotedOldStyleParameter(p_part, *it));
        }
    }
    return fits;
}

// Evaluates each written bound and stores the accepted ones in the array nodes, where arrayLength
// finds them, and in the declarator's summary list. Returns 0 only if a bound is invalid, zero or
// negative; one that is merely unknown does not fail the check.
bool_t vek_checkAnsiCArrayBounds(AnsiCParser* p_target, AnsiCParserPrivatePart* p_part, const Token& p_token,
                                 VariableDeclaratorASTNode* p_declarator)
{
    if (p_declarator == nullptr) {
        return 1;
    }
    bool_t sound = 1;
    List<unsigned long>* summary = nullptr;
    if (p_declarator->m_staticArray != nullptr &&
        p_declarator->m_staticArray->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
        summary = &static_cast<StaticArrayASTNode*>(p_declarator->m_staticArray)->m_dimensions;
    }
    bool_t cursorActive = summary != nullptr;
    List<unsigned long>::iterator cursor;
    if (cursorActive) {
        cursor = summary->begin();
    }
    for (auto it = p_declarator->m_derivedDeclarators.begin(); it != p_declarator->m_derivedDeclarators.end(); ++it) {
        if (*it == nullptr || (*it)->getKind() != VEK_AST_NODE_KIND_STATIC_ARRAY) {
            // The summary is matched only with the leading run of arrays, and the cursor never
            // resumes after another part. In int (*p[2])[3] the bound 2 may update the summary,
            // but 3 lies behind the pointer and may not.
            cursorActive = 0;
            continue;
        }
        StaticArrayASTNode* array = static_cast<StaticArrayASTNode*>(*it);
        if (array->m_bound != nullptr) {
            const AnsiCIntegerConstant bound = vek_evaluateAnsiCIntegerConstant(p_part, array->m_bound);
            const bool_t isKnown = bound.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
            if (bound.m_status == VEK_ANSI_C_INTEGER_CONSTANT_INVALID ||
                (isKnown && (bound.m_value == 0 ||
                             vek_isAnsiCNegativeIntegerConstant(bound.m_value, bound.m_builtinType)))) {
                if (p_target != nullptr) {
                    p_target->reportCodedDiagnostic(
                        p_token, array, c_declarator_types::kArrayBoundCode,
                        String("array bound requires a positive integer constant expression"));
                }
                // Clearing the list drops any earlier dimension, which arrayLength would otherwise
                // prefer over the bound expression.
                array->m_dimensions.clear();
                sound = 0;
            } else if (!isKnown) {
                // Its cause was reported where it arose.
                array->m_dimensions.clear();
            } else {
                array->m_dimensions.clear();
                array->m_dimensions.pushBack(static_cast<unsigned long>(bound.m_value));
                if (cursorActive && cursor != summary->end()) {
                    *cursor = static_cast<unsigned long>(bound.m_value);
                }
            }
        }
        // Advances for every array of the leading run, even one without a bound or with a rejected
        // one, so that later bounds do not land on the wrong summary entry.
        if (cursorActive && cursor != summary->end()) {
            ++cursor;
        }
    }
    return sound;
}

// Compares each derivation with the next inner one and returns the first message that applies, or
// null if none does. The messages are string literals, so the caller does not own them. Typedef
// derivations are already in the list, so an array of a typedef'd function type is caught as well.
const char* vek_checkAnsiCDerivedTypeValidity(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type)
{
    const List<AnsiCDerivedType>& derivations = p_type.m_derivedTypes;
    for (auto it = derivations.begin(); it != derivations.end(); ++it) {
        auto next = it;
        ++next;
        const bool_t last = next == derivations.end();
        if (it->m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
            // An unsized array is refused only as the element of another array: int a[][3] passes,
            // int a[2][] does not. The base type matters only to the innermost derivation, so void
            // *a[3] passes because a pointer lies between.
            const bool_t incomplete =
                last ? c_declarator_types::isIncompleteBase(p_part, p_type)
                     : next->m_kind == VEK_ANSI_C_DERIVED_FUNCTION ||
                           (next->m_kind == VEK_ANSI_C_DERIVED_ARRAY && next->m_length == 0);
            if (incomplete) {
                return "array element requires a complete object type";
            }
        } else if (it->m_kind == VEK_ANSI_C_DERIVED_FUNCTION && !last &&
                   (next->m_kind == VEK_ANSI_C_DERIVED_ARRAY || next->m_kind == VEK_ANSI_C_DERIVED_FUNCTION)) {
            return "function cannot return an array or function type";
        }
    }
    return nullptr;
}

// Flattens the derivation list into the simpler semantic form, working on a copy. The class comes
// from the outermost derivation alone, while pointers at every position are counted: int *a[3] is
// of array class with one pointer level added and the text "int *".
AnsiCSemanticType vek_toAnsiCSemanticType(const AnsiCResolvedType& p_type)
{
    AnsiCSemanticType type = p_type.m_semanticType;
    if (p_type.m_derivedTypes.isEmpty()) {
        return type;
    }
    const uint32_t outermost = p_type.m_derivedTypes.front().m_kind;
    type.m_kind = outermost == VEK_ANSI_C_DERIVED_ARRAY     ? VEK_ANSI_C_TYPE_CLASS_ARRAY
                  : outermost == VEK_ANSI_C_DERIVED_POINTER ? VEK_ANSI_C_TYPE_CLASS_POINTER
                                                            : VEK_ANSI_C_TYPE_CLASS_OTHER;
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        if (it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
            ++type.m_pointerDepth;
            type.m_text += " *";
        }
    }
    return type;
}

void vek_decayAnsiCType(AnsiCResolvedType& p_type)
{
    if (p_type.m_derivedTypes.isEmpty()) {
        return;
    }
    const uint32_t outermost = p_type.m_derivedTypes.front().m_kind;
    if (outermost == VEK_ANSI_C_DERIVED_ARRAY) {
        AnsiCDerivedType pointer;
        pointer.m_kind = VEK_ANSI_C_DERIVED_POINTER;
        // One level replaces another, so the nesting depth does not change. Only the outermost
        // array decays: int a[2][3] becomes a pointer to an array of 3.
        p_type.m_derivedTypes.front() = pointer;
    } else if (outermost == VEK_ANSI_C_DERIVED_FUNCTION) {
        // A function keeps its derivation and gains a pointer in front, which raises the depth by
        // one.
        c_declarator_types::pushPointerInFront(p_type);
    }
}

// Gives the type reached by one dereference or subscript, by dropping the outermost pointer or
// array. A function or a type without derivations returns 0 and is left unchanged, so a function
// must be decayed first if it is to be dereferenced.
bool_t vek_removeAnsiCIndirection(AnsiCResolvedType& p_type)
{
    if (p_type.m_derivedTypes.isEmpty()) {
        return 0;
    }
    const uint32_t outermost = p_type.m_derivedTypes.front().m_kind;
    if (outermost != VEK_ANSI_C_DERIVED_POINTER && outermost != VEK_ANSI_C_DERIVED_ARRAY) {
        return 0;
    }
    p_type.m_derivedTypes.popFront();
    // Guards the unsigned depth, which would wrap to a huge value if a type with derivations
    // carried a depth of 0.
    if (p_type.m_nestingDepth > 0) {
        --p_type.m_nestingDepth;
    }
    return 1;
}

}  // namespace vek
