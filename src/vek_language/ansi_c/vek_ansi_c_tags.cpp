// Struct, union and enum tags: ids, definitions and the member checks.
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace c_tags {

constexpr uint32_t kEnumForwardCode = 0x0007;
constexpr uint32_t kTagConflictCode = 0x0008;
constexpr uint32_t kMemberTypeCode = 0x000B;
constexpr uint32_t kBitFieldCode = 0x000E;

// Falls back to "enum" for whatever is neither struct nor union, so it fits only specifiers that
// declareTag has already found to be one of the three.
const char* keywordOf(const TypeNameASTNode* p_specifier)
{
    return p_specifier->m_isStruct ? "struct" : p_specifier->m_isUnion ? "union" : "enum";
}

// The format must take the keyword first and then the tag as "%.*s", which consumes an int length
// and a pointer; the length bounds the read, so no terminator is relied on.
String tagMessage(const char* p_format, const TypeNameASTNode* p_specifier)
{
    const String& tag = p_specifier->m_structTagName;
    String text;
    text.assignFormat(p_format, keywordOf(p_specifier), static_cast<int>(tag.getLength()), tag.getData());
    return text;
}

// The width of a bit-field of the given member type: accepted widths of
// status 0 are stored on the declarator; an unavailable one (reported
// where it arose) is accepted without a width.
bool_t checkBitField(AnsiCParserPrivatePart* p_part, const TypeNameASTNode* p_specifier,
                     VariableDeclaratorASTNode* p_declarator, bool_t p_named)
{
    // The width is evaluated before the type is looked at, so a problem inside the width
    // expression is reported even when the member type is not an integer.
    const AnsiCIntegerConstant width = vek_evaluateAnsiCIntegerConstant(p_part, p_declarator->m_bitWidth);
    AnsiCResolvedType type;
    vek_resolveAnsiCDeclaratorType(p_part, p_specifier, &p_declarator->m_derivedDeclarators, type);
    if (!vek_isAnsiCIntegerType(type)) {
        return 0;
    }
    if (width.m_status == VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE) {
        return 1;
    }
    // The sign is judged from the value together with its builtin type, and this has to come
    // before the comparison with the type's width below.
    if (width.m_status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN ||
        vek_isAnsiCNegativeIntegerConstant(width.m_value, width.m_builtinType)) {
        return 0;
    }
    // An integer type's size is its row in the layout table, at most 8.
    const uint64_t bits = vek_getAnsiCBuiltinTypeLayout(type.m_builtinType).m_size * 8;
    // Zero is accepted only for an unnamed field, so "int : 0" passes and "int x : 0" fails. For a
    // type of size 4 the limit is 32 bits: 32 fits and 33 does not.
    const bool_t fits = width.m_value == 0 ? !p_named : width.m_value <= bits;
    // An accepted width is at most 64, so narrowing it to int32_t loses nothing. A rejected width
    // leaves the declarator without a stored value.
    if (fits) {
        p_declarator->m_bitWidthValue = static_cast<int32_t>(width.m_value);
        p_declarator->m_hasBitWidthValue = 1;
    }
    return fits;
}

// Every member is checked, a failure does not stop the walk.
bool_t checkMembers(AnsiCParserPrivatePart* p_part, const Token& p_token, TypeNameASTNode* p_specifier)
{
    AnsiCParser* parser = p_part->m_object;
    bool_t accepted = 1;
    // One set serves the whole member list, so "int a; char a;" is caught as a duplicate although
    // the names come from separate declarations.
    HashSet<String> names;
    for (auto it = p_specifier->m_structFields.begin(); it != p_specifier->m_structFields.end(); ++it) {
        VariableAndOrFunctionDeclarationASTNode* member = vek_asAnsiCDeclaration(*it);
        if (member == nullptr) {
            continue;
        }
        TypeNameASTNode* specifier = vek_asAnsiCTypeName(member->m_typeName);
        // A member may itself define or mention a tag. No scope is opened for the member list, so
        // a tag defined inside a struct lands in the same scope as the struct around it. The last
        // argument tells a bare "struct T;" from a use such as "struct T *p;".
        if (!p_part->declareTag(p_token, specifier, !member->m_declarators.isEmpty())) {
            accepted = 0;
        }
        for (auto at = member->m_declarators.begin(); at != member->m_declarators.end(); ++at) {
            if (*at == nullptr) {
                continue;
            }
            // A function declarator is refused before the variable checks, which need a variable
            // declarator. A pointer to a function is not meant by this, only a member that is
            // itself a function.
            if ((*at)->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
                parser->reportDiagnostic(p_token, *at, kMemberTypeCode,
                                         String("member cannot have function type"));
                accepted = 0;
                continue;
            }
            VariableDeclaratorASTNode* declarator = vek_asAnsiCVariableDeclarator(*at);
            if (declarator == nullptr) {
                continue;
            }
            const String* name = vek_ansiCDeclaredName(declarator->m_name);
            if (!vek_checkAnsiCArrayBounds(parser, p_part, p_token, declarator)) {
                accepted = 0;
            }
            if (declarator->m_bitWidth != nullptr && !checkBitField(p_part, specifier, declarator, name != nullptr)) {
                parser->reportDiagnostic(
                    p_token, declarator, kBitFieldCode,
                    String("bit-field width must be a nonnegative integer constant within the type's width, and "
                           "nonzero for a named field"));
                accepted = 0;
            }
            AnsiCResolvedType type;
            vek_resolveAnsiCDeclaratorType(p_part, specifier, &declarator->m_derivedDeclarators, type);
            AnsiCTypeSize size = {0, 1};
            // Unavailable is a cause reported elsewhere; invalid has no size.
            if (vek_computeAnsiCTypeSize(p_part, type, size, nullptr) == VEK_ANSI_C_INTEGER_CONSTANT_INVALID &&
                declarator->m_parserLogMessage == nullptr) {
                parser->reportDiagnostic(p_token, declarator, kMemberTypeCode,
                                         String("member requires a complete object type"));
                accepted = 0;
            }
            // pushBack yields false for a name already in the set. Unnamed members, such as
            // padding bit-fields, skip this test and may occur repeatedly.
            if (name != nullptr && !names.pushBack(*name)) {
                parser->reportRedeclaration(p_token, *name, declarator, "duplicate member");
                accepted = 0;
            }
        }
    }
    return accepted;
}

}  // namespace c_tags

// Gives a struct, union or enum specifier its tag id and records the node that defines it. Returns
// 1 when there is nothing to declare: a null specifier, no open tag scope, or a specifier of
// another kind. Otherwise the specifier either joins an id already known or gets a new one, and a
// new or defining specifier then has its enumerators or members checked.
bool_t AnsiCParserPrivatePart::declareTag(const Token& p_token, TypeNameASTNode* p_specifier,
                                          bool_t p_usedWithDeclarators)
{
    namespace c = c_tags;
    if (p_specifier == nullptr || m_tagScopes.isEmpty() ||
        (!p_specifier->m_isStruct && !p_specifier->m_isUnion && !p_specifier->m_isEnum)) {
        return 1;
    }
    // Makes repeated calls on one specifier harmless: a node that already has an id or a message
    // is not declared again, and the answer rests on whether the node itself carries a message.
    if (p_specifier->m_tagId != 0 || p_specifier->m_parserLogMessage != nullptr) {
        return p_specifier->m_parserLogMessage == nullptr;
    }
    const String& tag = p_specifier->m_structTagName;
    const bool_t hasList = !p_specifier->m_structFields.isEmpty();
    uint64_t tagId = 0;
    if (!tag.isEmpty()) {
        // A definition or a bare "struct S;" looks in the innermost scope alone, so inside a block
        // it gets a new id and hides an outer S. A use with declarators, such as "struct S *p;",
        // goes through lookupTagId instead.
        if (hasList || !p_usedWithDeclarators) {
            HashMap<String, unsigned long>* innermost = m_tagScopes.back();
            auto found = innermost->find(tag);
            tagId = found != innermost->end() ? found->m_second : 0;
        } else {
            tagId = lookupTagId(tag);
        }
        // An unknown struct or union tag without a list may go on as an incomplete type, but an
        // enum has to be defined before its tag is used.
        if (tagId == 0 && !hasList && p_specifier->m_isEnum) {
            return m_object->reportCodedDiagnostic(
                p_token, p_specifier, c::kEnumForwardCode,
                c::tagMessage("forward declaration of %s tag '%.*s' is not supported", p_specifier));
        }
    }
    if (tagId != 0) {
        auto stored = m_tagDefinitions.find(static_cast<unsigned long>(tagId));
        TypeNameASTNode* previous = stored != m_tagDefinitions.end() ? stored->m_second : nullptr;
        // The negations compare truth values, not raw flag values. Two comparisons separate all
        // three kinds: struct is 1,0, union is 0,1 and enum is 0,0.
        if (previous != nullptr && (!previous->m_isStruct != !p_specifier->m_isStruct ||
                                    !previous->m_isUnion != !p_specifier->m_isUnion)) {
            return m_object->reportCodedDiagnostic(
                p_token, p_specifier, c::kTagConflictCode,
                c::tagMessage("conflicting declaration of %s tag '%.*s'", p_specifier));
        }
        // A mere mention takes over the id and leaves the stored definition as it is.
        if (!hasList) {
            p_specifier->m_tagId = tagId;
            return 1;
        }
        // With a list present the id came from the innermost scope, so this is a second definition
        // in that same scope and not one that hides an outer tag.
        if (previous != nullptr && !previous->m_structFields.isEmpty()) {
            return m_object->reportCodedDiagnostic(
                p_token, p_specifier, c::kTagConflictCode,
                c::tagMessage("redefinition of %s tag '%.*s' in the same scope", p_specifier));
        }
        // The forward declaration gives way to the definition, once.
        if (stored != m_tagDefinitions.end()) {
            // The id stays the same, so specifiers that took it from the forward declaration now
            // lead to the node with the members.
            stored->m_second = p_specifier;
        } else {
            m_tagDefinitions.insert(static_cast<unsigned long>(tagId), p_specifier);
        }
    } else {
        // An id of 0 means "none" in the tests above, so the counter is raised before it is used.
        // A specifier without a tag gets an id and a definition too, but no scope entry, so no
        // later name can find it.
        tagId = ++m_lastTagId;
        m_tagDefinitions.insert(static_cast<unsigned long>(tagId), p_specifier);
        if (!tag.isEmpty()) {
            m_tagScopes.back()->insert(tag, static_cast<unsigned long>(tagId));
        }
    }
    // The definition map stores a bare pointer. The reference taken here goes with the entry in
    // m_tagDefinitionNodes and keeps the node alive for the map, including a forward node that a
    // definition later replaces.
    p_specifier->addRef();
    m_tagDefinitionNodes.pushBack(p_specifier);
    // The id is set before the members are walked, so in "struct Node { struct Node *next; };" the
    // inner mention finds the tag already registered. The tag also stays registered when a member
    // is refused.
    p_specifier->m_tagId = tagId;
    if (p_specifier->m_isEnum) {
        return declareEnumerators(p_token, p_specifier);
    }
    return c::checkMembers(this, p_token, p_specifier);
}

}  // namespace vek
