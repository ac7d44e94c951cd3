#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_expression_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_type_sizes {

constexpr uint32_t kKnown = VEK_ANSI_C_INTEGER_CONSTANT_KNOWN;
constexpr uint32_t kUnavailable = VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE;
constexpr uint32_t kInvalid = VEK_ANSI_C_INTEGER_CONSTANT_INVALID;
constexpr uint64_t kPointerSize = 8;

const char* const kIncompleteTentative =
    "tentative definition requires a complete object type at end of translation unit";

// The layouts found so far: an aggregate held by value in many places is
// laid out once. Only successes are kept; they do not depend on the chain
// (a definition that leads back into the chain fails on its own as well).
typedef HashMap<const TypeNameASTNode*, AnsiCTypeSize> LayoutMemo;

uint32_t typeSize(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type, AnsiCTypeSize& p_size,
                  const AnsiCAggregateChain* p_chain, LayoutMemo& p_memo);

size_t chainLength(const AnsiCAggregateChain* p_chain)
{
    size_t length = 0;
    for (; p_chain != nullptr; p_chain = p_chain->m_outer) {
        ++length;
    }
    return length;
}

// p_value rounded up to a multiple of p_alignment (at least 1).
bool_t roundUp(uint64_t& p_value, uint64_t p_alignment)
{
    if (p_alignment <= 1) {
        return 1;
    }
    const uint64_t rest = p_value % p_alignment;
    if (rest == 0) {
        return 1;
    }
    return !__builtin_add_overflow(p_value, p_alignment - rest, &p_value);
}

bool_t addTo(uint64_t& p_value, uint64_t p_added)
{
    return !__builtin_add_overflow(p_value, p_added, &p_value);
}

// One member declarator into the running layout.
struct LayoutState {
    bool_t m_isUnion;
    uint64_t m_size;
    uint64_t m_alignment;
    // Bits used of the byte at m_size, 0 to 7.
    uint64_t m_bitPosition;
};

// A partly used byte is closed.
bool_t closeByte(LayoutState& p_state)
{
    if (p_state.m_bitPosition == 0) {
        return 1;
    }
    p_state.m_bitPosition = 0;
    return addTo(p_state.m_size, 1);
}

uint32_t placeBitField(AnsiCParserPrivatePart* p_part, const VariableDeclaratorASTNode* p_declarator,
                       const AnsiCResolvedType& p_type, const AnsiCTypeSize& p_member, LayoutState& p_state)
{
    const AnsiCIntegerConstant width = vek_evaluateAnsiCIntegerConstant(p_part, p_declarator->m_bitWidth);
    if (width.m_status != kKnown) {
        return width.m_status;
    }
    if (!vek_isAnsiCIntegerType(p_type) || vek_isAnsiCNegativeIntegerConstant(width.m_value, width.m_builtinType)) {
        return kInvalid;
    }
    // Integer types are at most 8 bytes: the product fits.
    const uint64_t bits = width.m_value;
    if (p_member.m_size > 8 || bits > p_member.m_size * 8) {
        return kInvalid;
    }
    if (p_declarator->m_name != nullptr && p_member.m_alignment > p_state.m_alignment) {
        p_state.m_alignment = p_member.m_alignment;
    }
    if (p_state.m_isUnion) {
        const uint64_t bytes = (bits + 7) / 8;
        if (bytes > p_state.m_size) {
            p_state.m_size = bytes;
        }
        return kKnown;
    }
    // Each term is below 2^7: no overflow.
    const uint64_t used = (p_member.m_size == 0 ? 0 : (p_state.m_size % p_member.m_size) * 8) + p_state.m_bitPosition;
    uint64_t total = bits;
    if (bits == 0 || p_member.m_size * 8 < bits + used) {
        if (!closeByte(p_state) || !roundUp(p_state.m_size, p_member.m_alignment)) {
            return kInvalid;
        }
    } else {
        total += p_state.m_bitPosition;
    }
    if (!addTo(p_state.m_size, total / 8)) {
        return kInvalid;
    }
    p_state.m_bitPosition = total % 8;
    return kKnown;
}

uint32_t placeMember(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifiers,
                     const VariableDeclaratorASTNode* p_declarator, const AnsiCAggregateChain& p_chain,
                     LayoutState& p_state, LayoutMemo& p_memo)
{
    AnsiCResolvedType type;
    if (!vek_resolveAnsiCDeclaratorType(p_part, p_specifiers, &p_declarator->m_derivedDeclarators, type)) {
        return kInvalid;
    }
    AnsiCTypeSize member = {0, 1};
    const uint32_t status = typeSize(p_part, type, member, &p_chain, p_memo);
    if (status != kKnown) {
        return status;
    }
    if (p_declarator->m_bitWidth != nullptr) {
        return placeBitField(p_part, p_declarator, type, member, p_state);
    }
    if (member.m_alignment > p_state.m_alignment) {
        p_state.m_alignment = member.m_alignment;
    }
    if (p_state.m_isUnion) {
        if (member.m_size > p_state.m_size) {
            p_state.m_size = member.m_size;
        }
        return kKnown;
    }
    if (!closeByte(p_state) || !roundUp(p_state.m_size, member.m_alignment) || !addTo(p_state.m_size, member.m_size)) {
        return kInvalid;
    }
    return kKnown;
}

// The tag table holds a reference on its nodes until it is emptied: no
// other node takes the address meanwhile.
bool_t isTableDefinition(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifier)
{
    if (p_part == nullptr || p_specifier->m_tagId == 0) {
        return 0;
    }
    auto found = p_part->m_tagDefinitions.find(static_cast<unsigned long>(p_specifier->m_tagId));
    return found != p_part->m_tagDefinitions.end() && found->m_second == p_specifier;
}

uint32_t structLayout(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifier, AnsiCTypeSize& p_size,
                      const AnsiCAggregateChain* p_chain, LayoutMemo& p_memo)
{
    if (p_specifier == nullptr) {
        return kInvalid;
    }
    if (p_part != nullptr) {
        TypeNameASTNode* definition = nullptr;
        if (p_part->resolveTagDefinition(const_cast<TypeNameASTNode*>(p_specifier), definition) &&
            definition != nullptr) {
            p_specifier = definition;
        }
    }
    if (p_specifier->m_structFields.isEmpty() || vek_isInAnsiCAggregateChain(p_chain, p_specifier) ||
        chainLength(p_chain) > VEK_ANSI_C_MAX_TYPE_DEPTH) {
        return kInvalid;
    }
    // A definition of the unit's tag table keeps its layout for the unit.
    LayoutMemo& memo = isTableDefinition(p_part, p_specifier) ? p_part->m_structLayouts : p_memo;
    auto known = memo.find(p_specifier);
    if (known != memo.end()) {
        p_size = known->m_second;
        return kKnown;
    }
    const AnsiCAggregateChain chain = {p_specifier, p_chain};
    LayoutState state = {p_specifier->m_isUnion, p_size.m_size, p_size.m_alignment, 0};
    uint32_t status = kKnown;
    vek_visitAnsiCMemberDeclarators(p_specifier, [&](const VariableAndOrFunctionDeclarationASTNode&,
                                                     const TypeNameASTNode* p_specifiers,
                                                     const VariableDeclaratorASTNode* p_declarator) -> bool_t {
        status = p_declarator != nullptr ? placeMember(p_part, p_specifiers, p_declarator, chain, state, p_memo)
                                         : kInvalid;
        return status == kKnown;
    });
    if (status != kKnown) {
        return status;
    }
    if (!closeByte(state) || !roundUp(state.m_size, state.m_alignment) || state.m_size == 0) {
        return kInvalid;
    }
    p_size.m_size = state.m_size;
    p_size.m_alignment = state.m_alignment;
    memo.insert(p_specifier, p_size);
    return kKnown;
}

uint32_t typeSize(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type, AnsiCTypeSize& p_size,
                  const AnsiCAggregateChain* p_chain, LayoutMemo& p_memo)
{
    if (p_type.m_isBitField || p_type.m_nestingDepth > VEK_ANSI_C_MAX_TYPE_DEPTH) {
        return kInvalid;
    }
    uint64_t count = 1;
    for (auto it = p_type.m_derivedTypes.begin(); it != p_type.m_derivedTypes.end(); ++it) {
        if (it->m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
            if (it->m_length == 0 || __builtin_mul_overflow(count, it->m_length, &count)) {
                return kInvalid;
            }
            continue;
        }
        if (it->m_kind == VEK_ANSI_C_DERIVED_POINTER) {
            if (__builtin_mul_overflow(kPointerSize, count, &p_size.m_size)) {
                return kInvalid;
            }
            p_size.m_alignment = kPointerSize;
            return kKnown;
        }
        return kInvalid;
    }
    AnsiCTypeSize base = {0, 1};
    const TypeNameASTNode* definition = p_type.m_tagDefinition;
    if (definition != nullptr && (definition->m_isStruct || definition->m_isUnion)) {
        const uint32_t status = structLayout(p_part, definition, base, p_chain, p_memo);
        if (status != kKnown) {
            return status;
        }
    } else {
        const AnsiCBuiltinTypeLayout layout = vek_getAnsiCBuiltinTypeLayout(p_type.m_builtinType);
        if (layout.m_size == 0) {
            return p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID ? kInvalid : kUnavailable;
        }
        base.m_size = layout.m_size;
        base.m_alignment = layout.m_alignment;
    }
    if (__builtin_mul_overflow(base.m_size, count, &p_size.m_size)) {
        return kInvalid;
    }
    p_size.m_alignment = base.m_alignment;
    return kKnown;
}

// The type of a sizeof operand written as a type name.
bool_t typeNameType(AnsiCParserPrivatePart* p_part, const SizeofExpressionASTNode* p_sizeof,
                    AnsiCResolvedType& p_type)
{
    const TypeNameASTNode* typeName = vek_asAnsiCTypeName(p_sizeof->m_typeName);
    const ASTNode* abstract = typeName != nullptr ? typeName->m_abstractDeclarator : nullptr;
    if (abstract != nullptr && abstract->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        return vek_resolveAnsiCDeclaratorType(
            p_part, typeName, &static_cast<const VariableDeclaratorASTNode*>(abstract)->m_derivedDeclarators, p_type);
    }
    const bool_t fits = vek_resolveAnsiCDeclaratorType(p_part, typeName, nullptr, p_type);
    const ASTNode* pointers = p_sizeof->m_pointers;
    if (pointers == nullptr || pointers->getKind() != VEK_AST_NODE_KIND_POINTERS) {
        return fits;
    }
    const PointersASTNode* prefix = static_cast<const PointersASTNode*>(pointers);
    vek_prependAnsiCPointerDerivations(p_type.m_derivedTypes, prefix);
    const uint64_t depth = static_cast<uint64_t>(p_type.m_nestingDepth) + prefix->m_constQualifiers.getSize();
    p_type.m_nestingDepth = depth > VEK_ANSI_C_MAX_TYPE_DEPTH + 1 ? VEK_ANSI_C_MAX_TYPE_DEPTH + 1
                                                                 : static_cast<uint32_t>(depth);
    return fits && p_type.m_nestingDepth <= VEK_ANSI_C_MAX_TYPE_DEPTH;
}

// The layouts of the unit's struct and union definitions, in tag order.
void layOutDefinitions(AnsiCParserPrivatePart* p_part, TranslationUnitASTNode* p_unit)
{
    LayoutMemo memo;
    for (auto it = p_part->m_tagDefinitions.begin(); it != p_part->m_tagDefinitions.end(); ++it) {
        TypeNameASTNode* definition = it->m_second;
        if (definition == nullptr || !(definition->m_isStruct || definition->m_isUnion) ||
            definition->m_structFields.isEmpty()) {
            continue;
        }
        AnsiCTypeSize size = {0, 1};
        if (structLayout(p_part, definition, size, nullptr, memo) == kKnown) {
            definition->m_structSize = size.m_size;
        }
        definition->addRef();
        p_unit->m_typeNames.pushBack(definition);
    }
}

// The declarator's first dimension becomes p_length unless it has one.
void recordFirstDimension(VariableDeclaratorASTNode* p_declarator, uint64_t p_length)
{
    StaticArrayASTNode* summary = nullptr;
    if (p_declarator->m_staticArray == nullptr) {
        summary = new StaticArrayASTNode();
        summary->m_line = p_declarator->m_line;
        summary->m_column = p_declarator->m_column;
        p_declarator->m_staticArray = summary;
    } else if (p_declarator->m_staticArray->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY) {
        summary = static_cast<StaticArrayASTNode*>(p_declarator->m_staticArray);
    } else {
        return;
    }
    if (summary->m_dimensions.isEmpty()) {
        summary->m_dimensions.pushBack(static_cast<unsigned long>(p_length));
    } else if (summary->m_dimensions.front() == 0) {
        summary->m_dimensions.front() = static_cast<unsigned long>(p_length);
    }
}

// Completes a tentative array of unknown length, or reports an object
// type that stays incomplete.
void checkTentativeObject(AnsiCParserPrivatePart* p_part, const String& p_name, const AnsiCTentativeObject& p_entry)
{
    VariableDeclaratorASTNode* declarator = p_entry.m_declarator;
    if (declarator == nullptr || declarator->m_parserLogMessage != nullptr) {
        return;
    }
    auto found = p_part->m_linkageTable.find(p_name);
    if (found == p_part->m_linkageTable.end()) {
        return;
    }
    AnsiCResolvedType type = found->m_second.m_resolvedType;
    if (!type.m_derivedTypes.isEmpty() && type.m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_ARRAY) {
        AnsiCDerivedType& outermost = type.m_derivedTypes.front();
        if (outermost.m_length == 0) {
            outermost.m_length = 1;
        }
        // A length the composite gained from a later declaration is
        // recorded on this declarator too.
        recordFirstDimension(declarator, outermost.m_length);
    }
    AnsiCTypeSize size = {0, 1};
    if (vek_computeAnsiCTypeSize(p_part, type, size, nullptr) != kKnown) {
        p_part->m_object->reportCodedDiagnostic(p_entry.m_token, declarator, 0x000B, String(kIncompleteTentative));
    }
}

}  // namespace c_type_sizes

uint32_t vek_computeAnsiCTypeSize(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type,
                                  AnsiCTypeSize& p_size, const AnsiCAggregateChain* p_chain)
{
    c_type_sizes::LayoutMemo memo;
    return c_type_sizes::typeSize(p_part, p_type, p_size, p_chain, memo);
}

uint32_t vek_computeAnsiCStructLayout(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifier,
                                      AnsiCTypeSize& p_size, const AnsiCAggregateChain* p_chain)
{
    c_type_sizes::LayoutMemo memo;
    return c_type_sizes::structLayout(p_part, p_specifier, p_size, p_chain, memo);
}

uint32_t vek_evaluateAnsiCSizeof(AnsiCParserPrivatePart* p_part, const SizeofExpressionASTNode* p_sizeof,
                                 uint64_t& p_size)
{
    if (p_sizeof == nullptr) {
        return c_type_sizes::kInvalid;
    }
    if (p_sizeof->m_hasSize) {
        p_size = p_sizeof->m_size;
        return c_type_sizes::kKnown;
    }
    AnsiCResolvedType type;
    if (p_sizeof->m_typeName != nullptr) {
        if (!c_type_sizes::typeNameType(p_part, p_sizeof, type)) {
            return c_type_sizes::kInvalid;
        }
    } else if (!vek_ansiCExpressionType(p_part, p_sizeof->m_argument, type)) {
        return c_type_sizes::kUnavailable;
    }
    AnsiCTypeSize size = {0, 1};
    const uint32_t status = vek_computeAnsiCTypeSize(p_part, type, size, nullptr);
    if (status == c_type_sizes::kKnown) {
        p_size = size.m_size;
    }
    return status;
}

void vek_checkAnsiCEndOfTranslationUnit(AnsiCParserPrivatePart* p_part, TranslationUnitASTNode* p_unit)
{
    if (p_part == nullptr || p_unit == nullptr) {
        return;
    }
    c_type_sizes::layOutDefinitions(p_part, p_unit);
    if (!p_part->m_linkageTable.isEmpty()) {
        for (auto it = p_part->m_tentativeObjects.begin(); it != p_part->m_tentativeObjects.end(); ++it) {
            c_type_sizes::checkTentativeObject(p_part, it->m_first, it->m_second);
        }
    }
    p_part->m_tentativeObjects.clear();
}

}  // namespace vek
