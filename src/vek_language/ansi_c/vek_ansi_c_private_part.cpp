/*
 * Keeps what the C parser knows while it reads one translation unit: the open scopes with their
 * names, objects, enumerators, typedefs, linkage and tags, and the types noted for expressions.
 * Seven scope stacks are pushed and popped as one, and the identifier stack stands for all of them
 * when the code asks whether a scope is open. A function's parameters are gathered by
 * declareFunctionParameters before its body is read, wait in pending tables, and move into the
 * next scope pushScope opens. Opening the outermost scope first empties what an earlier unit left
 * behind; releaseParseState empties everything at the end.
 */
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"

#include <cstdlib>

#include "vek_common/base/vek_log.h"
#include "vek_language/ansi_c/vek_ansi_c_constant_expressions.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace {

// Deletes the innermost element of one scope stack; an empty stack gives
// the list's own warning.
template <class Table>
void popInnermost(List<Table*>& p_stack)
{
    if (p_stack.isEmpty()) {
        VEK_LOG_WARN("Cannot pop further, the list is empty");
        return;
    }
    // The list holds bare pointers, so the table is deleted while back() still reaches it; popBack
    // then drops only the pointer.
    delete p_stack.back();
    p_stack.popBack();
}

// The declaration specifiers of a declaration or an old-style parameter.
TypeNameASTNode* specifierOf(ASTNode* p_node)
{
    // Stays null for a node of another kind, and the view below turns that into a null answer. The
    // node itself must not be null, since its kind is read at once.
    ASTNode* specifier = nullptr;
    if (p_node->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
        specifier = static_cast<VariableAndOrFunctionDeclarationASTNode*>(p_node)->m_typeName;
    } else if (p_node->getKind() == VEK_AST_NODE_KIND_PARAMETER_DECLARATION) {
        specifier = static_cast<ParameterDeclarationASTNode*>(p_node)->m_typeName;
    }
    return vek_asAnsiCTypeName(specifier);
}

// An old-style parameter after its declaration list: the specifiers with
// its pointer part in front; an array part is one more pointer, a function
// decays. False when the type nests too deep.
bool_t buildOldStyleParameterObject(AnsiCParserPrivatePart* p_part, ParameterDeclarationASTNode* p_parameter,
                                    AnsiCDeclaredObject& p_object)
{
    const TypeNameASTNode* specifier = specifierOf(p_parameter);
    const PointersASTNode* pointers =
        p_parameter->m_pointers != nullptr && p_parameter->m_pointers->getKind() == VEK_AST_NODE_KIND_POINTERS
            ? static_cast<const PointersASTNode*>(p_parameter->m_pointers)
            : nullptr;
    const ASTNode* arrayPart = p_parameter->m_staticArray;
    const StaticArrayASTNode* array = arrayPart != nullptr && arrayPart->getKind() == VEK_AST_NODE_KIND_STATIC_ARRAY
                                          ? static_cast<const StaticArrayASTNode*>(arrayPart)
                                          : nullptr;
    // The declarator parser bounds the levels far below 2^32.
    const uint32_t levels = pointers != nullptr ? static_cast<uint32_t>(pointers->m_constQualifiers.getSize()) : 0;
    // The text of the type is the specifiers as written, or the bare type specifier where no raw
    // text was kept, followed by the pointer part and the array part. "char", "*" and "[]" give
    // "char * []".
    String text;
    if (specifier != nullptr) {
        text = !specifier->m_raw.isEmpty() ? specifier->m_raw : specifier->m_typeSpecifier;
    }
    if (pointers != nullptr && !pointers->m_raw.isEmpty()) {
        text += " ";
        text += pointers->m_raw;
    }
    if (array != nullptr && !array->m_raw.isEmpty()) {
        text += " ";
        text += array->m_raw;
    }
    p_object.m_semanticType = vek_buildAnsiCSemanticType(p_part, specifier, levels, array != nullptr, text);
    AnsiCResolvedType& type = p_object.m_resolvedType;
    // Resolved without a declarator, so the type holds only what the specifiers bring, such as the
    // derivations of a typedef. The parameter's own pointer and array parts are put in front
    // afterwards.
    if (!vek_resolveAnsiCDeclaratorType(p_part, specifier, nullptr, type)) {
        return 0;
    }
    vek_prependAnsiCPointerDerivations(type.m_derivedTypes, pointers);
    uint64_t depth = static_cast<uint64_t>(type.m_nestingDepth) + levels;
    // The front of the derivations is the part nearest the name, so the array's pointer goes in
    // after the "*" levels: char *argv[] becomes pointer, pointer, char, with two levels added to
    // the depth. Only this outermost array turns into a pointer; an array that comes from a
    // typedef below it stays an array, so no decay follows here.
    if (array != nullptr) {
        AnsiCDerivedType pointer;
        pointer.m_kind = VEK_ANSI_C_DERIVED_POINTER;
        type.m_derivedTypes.pushFront(pointer);
        ++depth;
    } else {
        // Read before the decay, which changes the front of the list. A function gains a pointer
        // before it and so one level, while an array typedef trades its array for a pointer and
        // keeps its depth.
        const bool_t isFunction =
            !type.m_derivedTypes.isEmpty() && type.m_derivedTypes.front().m_kind == VEK_ANSI_C_DERIVED_FUNCTION;
        vek_decayAnsiCType(type);
        depth += isFunction ? 1 : 0;
    }
    // The sum is kept in 64 bits so that adding the levels cannot wrap before this test. On
    // failure the object is already partly filled, and the caller must not record it.
    if (depth > VEK_ANSI_C_MAX_TYPE_DEPTH) {
        return 0;
    }
    type.m_nestingDepth = static_cast<uint32_t>(depth);
    return 1;
}

}  // namespace

AnsiCParserPrivatePart::AnsiCParserPrivatePart(AnsiCParser* p_object)
    : CopyableClassPart<AnsiCParser, AnsiCParserReserved>(p_object),
      m_pendingDeclarations(nullptr),
      m_currentFunctionContext(nullptr),
      m_lastTagId(0),
      m_pendingFunctionDeclarator(nullptr),
      m_pendingFunctionToken(),
      m_pendingParameterNames(nullptr),
      m_pendingParameterObjects(nullptr)
{
}

// The owner's release has popped every scope.
AnsiCParserPrivatePart::~AnsiCParserPrivatePart()
{
    // The lookup in the parser's source keeps a bare pointer to this part per thread. Raising the
    // generation makes each kept answer stale, so that a new parser placed at the same address is
    // not handed the part destroyed here.
    vek_forgetAnsiCParserParts();
}

// The two pointers are overwritten, not deleted. On a part that has been in use, releaseParseState
// must run first, as the parser's copy does, or pending tables would leak.
void AnsiCParserPrivatePart::initParseState()
{
    m_pendingParameterNames = nullptr;
    m_pendingParameterObjects = nullptr;
}

// Scopes go first, then the tables that outlive a single scope. pushScope repeats most of this
// clearing for a new translation unit, but leaves the expression types alone.
void AnsiCParserPrivatePart::releaseParseState()
{
    while (!m_identifierScopes.isEmpty()) {
        popScope();
    }
    clearTagDefinitions();
    m_linkageTable.clear();
    m_tentativeObjects.clear();
    releaseHeldTableNodes();
    discardPendingParameters();
    forgetExpressionTypes();
}

// Null when nothing was noted for the node. The answer points into the map's own entry, so it must
// not be used after forgetExpressionTypes has cleared the map.
AnsiCExpressionTypes* AnsiCParserPrivatePart::findExpressionTypes(const ASTNode* p_expression)
{
    if (m_expressionTypes.isEmpty()) {
        return nullptr;
    }
    auto found = m_expressionTypes.find(p_expression);
    return found != m_expressionTypes.end() ? &found->m_second : nullptr;
}

// Finds the entry of the node or makes an empty one, so a second call for the same node gives the
// same record. Null for no node, outside every scope, or when the insertion fails; callers must be
// ready for that.
AnsiCExpressionTypes* AnsiCParserPrivatePart::keepExpressionTypes(const ASTNode* p_expression)
{
    if (p_expression == nullptr || m_identifierScopes.isEmpty()) {
        return nullptr;
    }
    AnsiCExpressionTypes* kept = findExpressionTypes(p_expression);
    if (kept != nullptr) {
        return kept;
    }
    if (!m_expressionTypes.insert(p_expression, AnsiCExpressionTypes())) {
        return nullptr;
    }
    kept = findExpressionTypes(p_expression);
    ASTNode* node = const_cast<ASTNode*>(p_expression);
    // The map is keyed by the node's address. The reference keeps the node alive as long as its
    // entry, since a freed address could be given to another node, which would then inherit these
    // types.
    node->addRef();
    m_expressionTypeNodes.pushFront(node);
    return kept;
}

// Newest first: a node goes before the operands it holds, so that none of
// them is freed down a chain of releases.
void AnsiCParserPrivatePart::forgetExpressionTypes()
{
    // The entries go before the nodes, so that no key is left naming a node already released.
    m_expressionTypes.clear();
    for (auto it = m_expressionTypeNodes.begin(); it != m_expressionTypeNodes.end(); ++it) {
        (*it)->release();
    }
    m_expressionTypeNodes.clear();
}

void AnsiCParserPrivatePart::discardPendingParameters()
{
    setPendingFunctionDeclarator(Token(), nullptr);
    delete m_pendingParameterNames;
    m_pendingParameterNames = nullptr;
    delete m_pendingParameterObjects;
    m_pendingParameterObjects = nullptr;
}

// Swaps the map in without taking ownership: the earlier one is handed back, so that a caller
// nested in another can restore it when done. Nothing here deletes either map, and
// releaseParseState does not touch it.
HashMap<String, AnsiCDeclaredObject>* AnsiCParserPrivatePart::setPendingDeclarations(
    HashMap<String, AnsiCDeclaredObject>* p_pending)
{
    HashMap<String, AnsiCDeclaredObject>* previous = m_pendingDeclarations;
    m_pendingDeclarations = p_pending;
    return previous;
}

// Counted: a body that never opens its scope may leave the declarator
// pending after its tree has gone.
void AnsiCParserPrivatePart::setPendingFunctionDeclarator(const Token& p_token, FunctionDeclaratorASTNode* p_declarator)
{
    // The new declarator is counted before the old one is released because both may be the same
    // node; the other order could free it between the two calls.
    if (p_declarator != nullptr) {
        p_declarator->addRef();
    }
    if (m_pendingFunctionDeclarator != nullptr) {
        m_pendingFunctionDeclarator->release();
    }
    m_pendingFunctionToken = p_token;
    m_pendingFunctionDeclarator = p_declarator;
}

void AnsiCParserPrivatePart::clearTagDefinitions()
{
    for (auto it = m_tagDefinitionNodes.begin(); it != m_tagDefinitionNodes.end(); ++it) {
        if (*it != nullptr) {
            (*it)->release();
        }
    }
    m_tagDefinitionNodes.clear();
    m_tagDefinitions.clear();
    // Ids start over with each translation unit, so the definitions and layouts of the last one
    // are emptied in the same call. Id 0 is reserved for "no tag": lookupTagId answers it when
    // nothing is found.
    m_lastTagId = 0;
    m_structLayouts.clear();
}

AnsiCDeclaredObject* AnsiCParserPrivatePart::findPendingDeclaration(const String& p_name)
{
    if (m_pendingDeclarations == nullptr) {
        return nullptr;
    }
    auto found = m_pendingDeclarations->find(p_name);
    return found != m_pendingDeclarations->end() ? &found->m_second : nullptr;
}

// The nearest declaration wins. With a tag of id 3 at file scope and one of the same name with id
// 7 in a block, the answer is 7 until the block's scope is popped, then 3 again; 0 means the tag
// is not visible.
uint64_t AnsiCParserPrivatePart::lookupTagId(const String& p_name)
{
    // Innermost first: end() remembers the last node.
    for (auto it = m_tagScopes.end(); it != m_tagScopes.begin();) {
        --it;
        auto found = (*it)->find(p_name);
        if (found != (*it)->end()) {
            return found->m_second;
        }
    }
    return 0;
}

bool_t AnsiCParserPrivatePart::declareParameterName(const Token& p_token, ASTNode* p_node, const String& p_name)
{
    if (p_node == nullptr || m_identifierScopes.isEmpty()) {
        return 1;
    }
    // The set refuses a name it already holds, and that refusal is the whole duplicate test: in
    // f(int a, int a) the second "a" is reported. Only the innermost scope is asked, so a
    // parameter may hide an outer name.
    if (m_identifierScopes.back()->pushBack(p_name)) {
        return 1;
    }
    m_object->reportRedeclaration(p_token, p_name, p_node, "redeclaration of parameter");
    return 0;
}

bool_t AnsiCParserPrivatePart::declareEnumerators(const Token& p_token, TypeNameASTNode* p_specifier)
{
    if (p_specifier == nullptr || !p_specifier->m_isEnum || m_identifierScopes.isEmpty() ||
        m_typedefNameScopes.isEmpty()) {
        return 1;
    }
    HashSet<String>* identifiers = m_identifierScopes.back();
    HashSet<String>* typedefNames = m_typedefNameScopes.back();
    // The value for an enumerator without one of its own, starting at 0 and moved on by
    // enterEnumerator. In enum { A, B = 5, C } the values are 0, 5 and 6.
    AnsiCIntegerConstant next = vek_makeAnsiCIntegerConstant(0, VEK_ANSI_C_BUILTIN_TYPE_INT);
    bool_t declared = 1;
    for (auto it = p_specifier->m_structFields.begin(); it != p_specifier->m_structFields.end(); ++it) {
        if (*it == nullptr || (*it)->getKind() != VEK_AST_NODE_KIND_PROPERTY) {
            continue;
        }
        PropertyASTNode* enumerator = static_cast<PropertyASTNode*>(*it);
        if (enumerator->m_key == nullptr || enumerator->m_key->getKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
            continue;
        }
        const String& name = static_cast<IdentifierExpressionASTNode*>(enumerator->m_key)->m_name;
        // Ordinary identifiers and typedef names share one name space in C, so both sets of the
        // innermost scope are asked. A duplicate is skipped whole: its value is not evaluated and
        // the running value does not move, so enum { A, A, B } still gives B the value 1.
        if (identifiers->contains(name) || typedefNames->contains(name)) {
            m_object->reportRedeclaration(p_token, name, p_specifier, "redeclaration of enumerator");
            declared = 0;
            continue;
        }
        // Evaluated only once the enumerators before it are entered, so that B = A + 1 can refer
        // to A.
        const AnsiCIntegerConstant candidate =
            enumerator->m_value != nullptr ? vek_evaluateAnsiCIntegerConstant(this, enumerator->m_value) : next;
        if (!enterEnumerator(p_token, enumerator, name, candidate, next)) {
            declared = 0;
        }
    }
    return declared;
}

// A value unavailable was reported where it arose; the constants after it
// without a value of their own stay silent too.
bool_t AnsiCParserPrivatePart::enterEnumerator(const Token& p_token, PropertyASTNode* p_enumerator,
                                               const String& p_name, const AnsiCIntegerConstant& p_candidate,
                                               AnsiCIntegerConstant& p_next)
{
    if (m_identifierScopes.isEmpty() || m_enumeratorScopes.isEmpty()) {
        return 1;
    }
    static constexpr int64_t kSmallestInt = -2147483647LL - 1;
    static constexpr int64_t kLargestInt = 2147483647LL;
    AnsiCEnumerator record;
    bool_t accepted = 1;
    bool_t representable = 0;
    int64_t value = 0;
    if (p_candidate.m_status == VEK_ANSI_C_INTEGER_CONSTANT_KNOWN) {
        // Negative values are brought to their signed form and tested against the smallest int;
        // the others are compared unsigned. An unsigned 4294967295 therefore fails against
        // 2147483647 instead of being taken for -1.
        if (vek_isAnsiCNegativeIntegerConstant(p_candidate.m_value, p_candidate.m_builtinType)) {
            value = vek_wrapAnsiCIntegerToType(p_candidate);
            representable = value >= kSmallestInt;
        } else {
            representable = p_candidate.m_value <= static_cast<uint64_t>(kLargestInt);
            value = static_cast<int64_t>(p_candidate.m_value);
        }
    }
    if (representable) {
        // The step to the next value is made in 64 bits, so value + 1 cannot overflow. In enum { A
        // = 2147483647, B, C } A is accepted and leaves an invalid next value, B is reported for
        // it and leaves an unavailable one, and C passes in silence.
        record = AnsiCEnumerator(value, 1);
        // The next constant without a value fails past the largest int.
        p_next = value + 1 <= kLargestInt
                     ? vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(value + 1), VEK_ANSI_C_BUILTIN_TYPE_INT)
                     : AnsiCIntegerConstant{VEK_ANSI_C_INTEGER_CONSTANT_INVALID, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
    } else {
        // Reached by a known value outside int and by an invalid constant, both reported here, and
        // by an unavailable one, which is not an error of this enumerator and leaves the result
        // true.
        if (p_candidate.m_status != VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE) {
            String text;
            text.assignFormat("enumerator '%.*s' requires a constant value representable as int",
                              static_cast<int>(p_name.getLength()), p_name.getData());
            m_object->reportCodedDiagnostic(p_token, p_enumerator, 0x000E, text);
            accepted = 0;
        }
        p_next = {VEK_ANSI_C_INTEGER_CONSTANT_UNAVAILABLE, 0, VEK_ANSI_C_BUILTIN_TYPE_INT};
    }
    // Entered also without a value, so that later uses find the name.
    m_identifierScopes.back()->pushBack(p_name);
    m_enumeratorScopes.back()->insert(p_name, record);
    return accepted;
}

void AnsiCParserPrivatePart::redeclareTagsAndEnumerators(const Token& p_token, TypeNameASTNode* p_specifier)
{
    if (p_specifier == nullptr || p_specifier->m_tagId == 0 || m_tagScopes.isEmpty()) {
        return;
    }
    // Entered only where the name does not already lead to this very tag. For f(struct s { int x;
    // } *p) the body's scope gets "s" with the id it had in the parameter list, so both mean the
    // same type.
    if (!p_specifier->m_structTagName.isEmpty() &&
        lookupTagId(p_specifier->m_structTagName) != p_specifier->m_tagId) {
        m_tagScopes.back()->insert(p_specifier->m_structTagName, static_cast<unsigned long>(p_specifier->m_tagId));
    }
    if (p_specifier->m_isEnum && !p_specifier->m_structFields.isEmpty()) {
        declareEnumerators(p_token, p_specifier);
        return;
    }
    // Members can define tags and enumerators of their own, as in struct s { enum { A } e; }, so
    // their specifiers are visited too. A member without specifiers or without a tag ends at the
    // test at the top.
    for (auto it = p_specifier->m_structFields.begin(); it != p_specifier->m_structFields.end(); ++it) {
        if (*it != nullptr && (*it)->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            redeclareTagsAndEnumerators(p_token, specifierOf(*it));
        }
    }
}

// a[2][3] gives the dimensions 2, 3 and the text "[2][3]".
void AnsiCParserPrivatePart::fromMemberAccess(StaticArrayASTNode* p_staticArray,
                                              MemberExpressionASTNode* p_memberAccess)
{
    VEK_ASSERT(p_staticArray != NULL);
    VEK_ASSERT(p_memberAccess != NULL);
    if (!p_memberAccess->m_computed || p_memberAccess->m_property == nullptr ||
        p_memberAccess->m_property->getKind() != VEK_AST_NODE_KIND_LITERAL_EXPRESSION) {
        return;
    }
    ASTNode* object = p_memberAccess->m_object;
    if (object != nullptr && object->getKind() == VEK_AST_NODE_KIND_MEMBER_EXPRESSION &&
        static_cast<MemberExpressionASTNode*>(object)->m_computed) {
        // The tree of a[2][3] has [3] at its root and a[2] as its object. Descending first appends
        // 2 before 3, which keeps the dimensions and the text in source order.
        fromMemberAccess(p_staticArray, static_cast<MemberExpressionASTNode*>(object));
    }
    const String& text = static_cast<LiteralExpressionASTNode*>(p_memberAccess->m_property)->m_value;
    const long long value = std::strtoll(text.getData(), nullptr, 10);
    p_staticArray->m_dimensions.pushBack(static_cast<unsigned long>(value));
    String subscript;
    subscript.assignFormat("[%d]", static_cast<int>(value));
    p_staticArray->m_raw += subscript;
}

// The parameters wait for the body's scope: every name, and the declared
// object of each named one, arrays and functions taken as pointers. A type
// nested too deep leaves the name without object.
void AnsiCParserPrivatePart::declareFunctionParameters(FunctionDeclaratorASTNode* p_declarator)
{
    if (p_declarator == nullptr) {
        return;
    }
    // The tables are made on first need and added to if they already exist. They belong to this
    // part until pushScope copies them into a scope or discardPendingParameters drops them.
    if (m_pendingParameterNames == nullptr) {
        m_pendingParameterNames = new HashSet<String>();
    }
    if (m_pendingParameterObjects == nullptr) {
        m_pendingParameterObjects = new HashMap<String, AnsiCDeclaredObject>();
    }
    for (auto it = p_declarator->m_parameters.begin(); it != p_declarator->m_parameters.end(); ++it) {
        ASTNode* parameter = *it;
        if (parameter == nullptr) {
            continue;
        }
        const String* name = nullptr;
        AnsiCDeclaredObject object;
        if (parameter->getKind() == VEK_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION) {
            VariableAndOrFunctionDeclarationASTNode* declaration =
                static_cast<VariableAndOrFunctionDeclarationASTNode*>(parameter);
            for (auto at = declaration->m_declarators.begin(); at != declaration->m_declarators.end(); ++at) {
                if (*at == nullptr || (*at)->getKind() != VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
                    continue;
                }
                VariableDeclaratorASTNode* declarator = static_cast<VariableDeclaratorASTNode*>(*at);
                name = vek_ansiCDeclaredName(declarator->m_name);
                if (name == nullptr) {
                    continue;
                }
                // The name is entered before its object is built, so a type that cannot be built
                // still leaves the name taken in the body's scope.
                m_pendingParameterNames->pushBack(*name);
                if (vek_buildAnsiCDeclaredObject(this, specifierOf(parameter), declarator, object)) {
                    // A parameter declared int a[10] is recorded as a pointer to int, as C adjusts
                    // it, so uses in the body see the pointer.
                    vek_decayAnsiCType(object.m_resolvedType);
                    m_pendingParameterObjects->insert(*name, object);
                }
            }
            continue;
        }
        if (parameter->getKind() == VEK_AST_NODE_KIND_PARAMETER_DECLARATION) {
            ParameterDeclarationASTNode* oldStyle = static_cast<ParameterDeclarationASTNode*>(parameter);
            name = vek_ansiCDeclaredName(oldStyle->m_name);
            if (name != nullptr) {
                m_pendingParameterNames->pushBack(*name);
                if (buildOldStyleParameterObject(this, oldStyle, object)) {
                    m_pendingParameterObjects->insert(*name, object);
                }
            }
        } else if (parameter->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
            // A bare declarator carries no specifiers to build a type from, so only its name is
            // kept.
            name = vek_ansiCDeclaredName(static_cast<VariableDeclaratorASTNode*>(parameter)->m_name);
            if (name != nullptr) {
                m_pendingParameterNames->pushBack(*name);
            }
        }
    }
}

void AnsiCParserPrivatePart::pushScope()
{
    HashSet<String>* identifiers = new HashSet<String>();
    HashSet<String>* typedefNames = new HashSet<String>();
    HashMap<String, AnsiCDeclaredObject>* objects = new HashMap<String, AnsiCDeclaredObject>();
    HashMap<String, AnsiCEnumerator>* enumerators = new HashMap<String, AnsiCEnumerator>();
    HashMap<String, AnsiCSemanticType>* typedefs = new HashMap<String, AnsiCSemanticType>();
    HashMap<String, AnsiCLinkageDeclaration>* linkage = new HashMap<String, AnsiCLinkageDeclaration>();
    // No open scope means this one is the file scope. The clearing must come before the pending
    // tables are read below, or parameters left from an earlier parse would become file-scope
    // names.
    if (m_identifierScopes.isEmpty()) {
        // The file scope of a new translation unit; parameters still pending
        // belong to a body an earlier parse never opened.
        clearTagDefinitions();
        m_linkageTable.clear();
        m_tentativeObjects.clear();
        releaseHeldTableNodes();
        discardPendingParameters();
    }
    m_tagScopes.pushBack(new HashMap<String, unsigned long>());
    if (m_pendingParameterNames != nullptr) {
        for (auto it = m_pendingParameterNames->begin(); it != m_pendingParameterNames->end(); ++it) {
            identifiers->pushBack(*it);
        }
        // Used up by this scope: the blocks nested in the body find nothing pending and start
        // empty, so they may redeclare a parameter's name.
        delete m_pendingParameterNames;
        m_pendingParameterNames = nullptr;
    }
    if (m_pendingParameterObjects != nullptr) {
        for (auto it = m_pendingParameterObjects->begin(); it != m_pendingParameterObjects->end(); ++it) {
            objects->insert(it->m_first, it->m_second);
        }
        delete m_pendingParameterObjects;
        m_pendingParameterObjects = nullptr;
    }
    m_identifierScopes.pushBack(identifiers);
    m_typedefNameScopes.pushBack(typedefNames);
    m_declaredObjectScopes.pushBack(objects);
    m_enumeratorScopes.pushBack(enumerators);
    m_typedefScopes.pushBack(typedefs);
    m_linkageScopes.pushBack(linkage);
    // The tags and enumeration constants of the parameters' specifiers left
    // with the prototype scope; the body sees them again.
    FunctionDeclaratorASTNode* declarator = m_pendingFunctionDeclarator;
    // The reference moves from the member to the local and is given back by the release below. The
    // walk has to wait until all the new tables are pushed, because it writes the tags and
    // enumerators into the innermost scope.
    m_pendingFunctionDeclarator = nullptr;
    if (declarator != nullptr) {
        for (auto it = declarator->m_parameters.begin(); it != declarator->m_parameters.end(); ++it) {
            if (*it != nullptr) {
                redeclareTagsAndEnumerators(m_pendingFunctionToken, specifierOf(*it));
            }
        }
        declarator->release();
    }
}

void AnsiCParserPrivatePart::popScope()
{
    // Calling this with no scope open is harmless. Closing the file scope leaves the tag
    // definitions, the linkage table and the tentative objects in place; they last until the next
    // file scope opens or the parse state is released.
    if (m_identifierScopes.isEmpty()) {
        return;
    }
    // Each stack that pushScope extends must be popped here as well. A stack left out would stay
    // one level deeper than the rest, and its innermost table would belong to a scope already
    // closed.
    popInnermost(m_identifierScopes);
    popInnermost(m_typedefNameScopes);
    popInnermost(m_declaredObjectScopes);
    popInnermost(m_enumeratorScopes);
    popInnermost(m_typedefScopes);
    popInnermost(m_linkageScopes);
    popInnermost(m_tagScopes);
}

}  // namespace vek
