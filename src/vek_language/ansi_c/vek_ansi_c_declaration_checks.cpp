// What a declaration or a function definition declares in the current
// scope: storage classes, complete types, redeclarations and linkage.
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/parsing/vek_token.h"
#include "vek_language/ansi_c/vek_ansi_c_builtin_type_code.h"
#include "vek_language/ansi_c/vek_ansi_c_declarator_types.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_operations.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_language/syntax/vek_ast_node_steps.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

// Named for the unity build, whose batches share anonymous namespaces.
namespace c_declaration_checks {

// Goes out with each message sent through reportConstraint; name clashes go through
// reportRedeclaration instead.
constexpr uint32_t kDeclarationCode = 0x000B;

// findDeclaratorFault hands these out by pointer, with null for no fault, so they must outlive the
// call; string literals do.
const char* const kInvalidStorageClass = "storage class is invalid for this declaration";
const char* const kIdentifierList = "identifier-only parameter list requires a function definition";
const char* const kExternInitializer = "block-scope extern declaration cannot have an initializer";
const char* const kIncompleteObject = "object declaration requires a complete object type";
const char* const kTooDeep = "type nested deeper than 256 levels";

// The front of m_derivedTypes is the outermost level, so only a type that is itself a function
// matches; one with a function further down gives null. The result points into p_type and lasts no
// longer than that list.
const AnsiCDerivedType* topFunction(const AnsiCResolvedType& p_type)
{
    if (p_type.m_derivedTypes.isEmpty() || p_type.m_derivedTypes.front().m_kind != VEK_ANSI_C_DERIVED_FUNCTION) {
        return nullptr;
    }
    return &p_type.m_derivedTypes.front();
}

// The value is returned in place, so a write through the pointer changes the table entry itself;
// null means the name is absent.
template <class Value>
Value* findIn(HashMap<String, Value>& p_table, const String& p_name)
{
    auto found = p_table.find(p_name);
    return found != p_table.end() ? &found->m_second : nullptr;
}

// A declaration constraint (bare text, code 0x000B) on the node; false.
bool_t reportConstraint(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node, const char* p_message)
{
    // The constant 0 lets a caller report and fail in one return statement.
    p_parser->reportDiagnostic(p_token, p_node, kDeclarationCode, String(p_message));
    return 0;
}

// A constraint on a declarator that has none yet; false when it was
// reported.
bool_t reportOnFreshNode(AnsiCParser* p_parser, const Token& p_token, ASTNode* p_node, const char* p_message)
{
    // A node that already carries a message keeps it. The 1 only means that nothing new was
    // refused: the caller combines it with its own result, so an earlier failure is not lost.
    if (p_node->m_parserLogMessage != nullptr) {
        return 1;
    }
    return reportConstraint(p_parser, p_token, p_node, p_message);
}

// Two declarations of one name with linkage agree.
bool_t areCompatible(AnsiCParserPrivatePart& p_part, const AnsiCLinkageDeclaration& p_old,
                     const AnsiCLinkageDeclaration& p_new)
{
    // The flags are negated before the comparison so that only their truth counts, not the stored
    // value. Two definitions clash, but int x; sets no definition flag, so int x; int x = 1;
    // passes and int x = 1; int x = 2; does not.
    if (p_old.m_isTypedef || p_new.m_isTypedef || !p_old.m_isFunction != !p_new.m_isFunction ||
        !p_old.m_hasInternalLinkage != !p_new.m_hasInternalLinkage || (p_old.m_isDefinition && p_new.m_isDefinition)) {
        return 0;
    }
    if (!vek_areAnsiCResolvedTypesCompatible(p_old.m_resolvedType, p_new.m_resolvedType, 0, 0)) {
        return 0;
    }
    if (!p_old.m_isFunction) {
        return 1;
    }
    const AnsiCDerivedType* oldFunction = topFunction(p_old.m_resolvedType);
    const AnsiCDerivedType* newFunction = topFunction(p_new.m_resolvedType);
    if (oldFunction == nullptr || newFunction == nullptr) {
        return 1;
    }
    // Either side may be the definition with an identifier list, so each record is held against
    // the other's parameters. A call whose first argument is not such a definition accepts at
    // once.
    return p_part.checkOldStyleParameterTypes(p_old, newFunction->m_parameters, newFunction->m_hasPrototype) &&
           p_part.checkOldStyleParameterTypes(p_new, oldFunction->m_parameters, oldFunction->m_hasPrototype);
}

// The old record updated from the new one: array lengths and prototypes
// once known stay, the definition flag never clears.
void makeComposite(AnsiCLinkageDeclaration& p_old, const AnsiCLinkageDeclaration& p_new)
{
    // Both lists are walked level by level, outermost first. This relies on the caller having
    // passed areCompatible, so that equal positions describe the same level.
    auto from = p_new.m_resolvedType.m_derivedTypes.begin();
    auto to = p_old.m_resolvedType.m_derivedTypes.begin();
    for (; from != p_new.m_resolvedType.m_derivedTypes.end() && to != p_old.m_resolvedType.m_derivedTypes.end();
         ++from, ++to) {
        // Length 0 stands for a length not given. After extern int a[]; int a[10]; the old 0
        // becomes 10; in the reverse order the 10 is nonzero and stays.
        if (to->m_kind == VEK_ANSI_C_DERIVED_ARRAY && to->m_length == 0) {
            to->m_length = from->m_length;
        } else if (to->m_kind == VEK_ANSI_C_DERIVED_FUNCTION && !to->m_hasPrototype && from->m_hasPrototype) {
            // Parameters, prototype flag and variadic flag move together, since the list is only
            // compared as a prototype when the flag is set.
            to->m_parameters = from->m_parameters;
            to->m_hasPrototype = 1;
            to->m_isVariadic = from->m_isVariadic;
        }
    }
    p_old.m_isDefinition = p_old.m_isDefinition || p_new.m_isDefinition;
    // checkOldStyleParameterTypes reads m_parameterTypes once the definition flag is set, so the
    // types must arrive together with the flag. areCompatible has refused a second definition, so
    // no earlier definition's types are overwritten.
    if (p_new.m_isFunction && p_new.m_isDefinition) {
        p_old.m_parameterTypes = p_new.m_parameterTypes;
    }
}

// The type has no size: its layout is invalid. An unavailable size (a
// width or name already reported elsewhere) is not refused again.
bool_t hasNoSize(AnsiCParserPrivatePart* p_part, const AnsiCResolvedType& p_type)
{
    // Only the returned state matters here; the computed size is dropped.
    AnsiCTypeSize size = {0, 1};
    return vek_computeAnsiCTypeSize(p_part, p_type, size, nullptr) == VEK_ANSI_C_INTEGER_CONSTANT_INVALID;
}

// The storage of one declaration, read once from its specifiers.
struct DeclarationContext {
    // Null when the declaration has no type name; the storage flags below are then all false.
    TypeNameASTNode* m_specifiers;
    bool_t m_isTypedef;
    bool_t m_isExtern;
    bool_t m_isStatic;
    bool_t m_isAutoOrRegister;
    bool_t m_fileScope;
    // File scope or extern. It is also set for a typedef at file scope, so code using it must rule
    // out m_isTypedef first.
    bool_t m_mayHaveLinkage;
    // In a block and with specifiers present; findDeclaratorFault needs it to refuse an extern
    // with an initializer there.
    bool_t m_blockWithSpecifiers;
};

// The message of the first storage or type rule the declarator breaks;
// null for none.
const char* findDeclaratorFault(AnsiCParserPrivatePart* p_part, const DeclarationContext& p_context,
                                ASTNode* p_declarator, const AnsiCLinkageDeclaration& p_record)
{
    // Computed first but returned last, so a storage class, parameter list or initializer fault
    // takes precedence over an invalid derived type.
    const char* validity = vek_checkAnsiCDerivedTypeValidity(p_part, p_record.m_resolvedType);
    // Refuses auto or register at file scope, and auto, register or static on a function declared
    // in a block. m_isFunction also covers functions declared through a typedef name, so static F
    // f; in a block is refused too when F is a function type.
    if (p_context.m_specifiers != nullptr &&
        ((p_context.m_fileScope && p_context.m_isAutoOrRegister) ||
         (p_record.m_isFunction && !p_context.m_fileScope && (p_context.m_isAutoOrRegister || p_context.m_isStatic)))) {
        return kInvalidStorageClass;
    }
    if (p_declarator->getKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        const FunctionDeclaratorASTNode* function = static_cast<const FunctionDeclaratorASTNode*>(p_declarator);
        // Catches int f(a, b); while int f(); passes because its list is empty. Definitions go
        // through checkFunctionDefinition and do not meet this rule.
        if (!function->m_hasPrototype && !function->m_parameters.isEmpty()) {
            return kIdentifierList;
        }
    } else if (static_cast<const VariableDeclaratorASTNode*>(p_declarator)->m_init != nullptr &&
               p_context.m_blockWithSpecifiers && p_context.m_isExtern) {
        return kExternInitializer;
    }
    // A typedef may name void or an incomplete structure, so it leaves before the completeness
    // test.
    if (p_context.m_isTypedef) {
        return validity;
    }
    if (p_record.m_isFunction) {
        return nullptr;
    }
    const AnsiCResolvedType& type = p_record.m_resolvedType;
    // Plain void is refused in any scope, while void *p has a derived level and passes this half.
    // The size is only demanded of objects without linkage: at file scope or with extern, a type
    // such as int a[] may be completed by a later declaration.
    if ((type.m_derivedTypes.isEmpty() && type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID) ||
        (!p_context.m_mayHaveLinkage && hasNoSize(p_part, type))) {
        return kIncompleteObject;
    }
    return validity;
}

// The record of a variable declarator; false when its type nests too deep.
bool_t buildVariableRecord(AnsiCParserPrivatePart* p_part, const DeclarationContext& p_context,
                           const VariableDeclaratorASTNode* p_declarator, AnsiCDeclaredObject& p_object,
                           AnsiCLinkageDeclaration& p_record)
{
    // The caller's record is overwritten whole, so nothing set in it beforehand survives.
    p_record = AnsiCLinkageDeclaration();
    p_record.m_isTypedef = p_context.m_isTypedef;
    p_record.m_isExtern = p_context.m_isExtern;
    p_record.m_hasInternalLinkage = p_context.m_isStatic;
    const bool_t fits = vek_buildAnsiCDeclaredObject(p_part, p_context.m_specifiers, p_declarator, p_object);
    p_record.m_resolvedType = p_object.m_resolvedType;
    if (topFunction(p_record.m_resolvedType) != nullptr) {
        // A function type reached through a typedef name.
        p_record.m_isFunction = 1;
        // A function declared without static behaves as if extern were written, which lets
        // mergeLinkageDeclaration pass on the visible linkage: after static F f; a plain F f;
        // stays internal.
        p_record.m_isExtern = !p_record.m_hasInternalLinkage;
        // Dropping the function level from a copy leaves the return type, while the record keeps
        // the full function type.
        AnsiCResolvedType returned = p_record.m_resolvedType;
        returned.m_derivedTypes.popFront();
        p_record.m_semanticType = vek_toAnsiCSemanticType(returned);
    }
    // Only an initializer makes a definition here; a plain int x; at file scope is noted as
    // tentative by checkDeclarator.
    p_record.m_isDefinition = p_declarator->m_init != nullptr;
    return fits;
}

// Enters the name and, for an object, its declared object with the
// record's type.
void declareName(AnsiCParserPrivatePart& p_part, const String& p_name, bool_t p_isVariable,
                 AnsiCDeclaredObject& p_object, const AnsiCLinkageDeclaration& p_record)
{
    p_part.m_identifierScopes.back()->pushBack(p_name);
    if (p_isVariable && !p_record.m_isFunction) {
        // The object was built before the static storage flag was set and before any merge, so the
        // record's type replaces the one it started with.
        p_object.m_resolvedType = p_record.m_resolvedType;
        p_part.m_declaredObjectScopes.back()->insert(p_name, p_object);
    }
}

// A typedef name enters the innermost scope; its type records the
// declaration it comes from, whose nodes the part holds for the unit.
void declareTypedef(AnsiCParserPrivatePart& p_part, const DeclarationContext& p_context, const String& p_name,
                    ASTNode* p_declarator, AnsiCLinkageDeclaration& p_record)
{
    // Set before the inserts below, so that the entry stored in the scope carries both pointers.
    p_record.m_resolvedType.m_typedefTypeName = p_context.m_specifiers;
    p_record.m_resolvedType.m_typedefDeclarator = p_declarator;
    if (p_context.m_specifiers != nullptr) {
        // The record keeps bare pointers to these nodes; the reference taken here is given back by
        // releaseHeldTableNodes. In typedef int A, B; the specifiers are referenced and listed
        // twice, once per declarator.
        p_context.m_specifiers->addRef();
        p_part.m_heldTableNodes.pushBack(p_context.m_specifiers);
    }
    p_declarator->addRef();
    p_part.m_heldTableNodes.pushBack(p_declarator);
    // Typedef records share the table with linkage records. Lookups must therefore test
    // m_isTypedef or look at m_typedefNameScopes first.
    p_part.m_linkageScopes.back()->insert(p_name, p_record);
    p_part.m_typedefNameScopes.back()->pushBack(p_name);
    if (p_declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR) {
        p_part.m_typedefScopes.back()->insert(
            p_name, vek_buildAnsiCDeclaratorSemanticType(&p_part, p_context.m_specifiers,
                                                         static_cast<VariableDeclaratorASTNode*>(p_declarator)));
    }
}

// One declarator of a declaration; false when anything was refused.
bool_t checkDeclarator(AnsiCParserPrivatePart& p_part, const Token& p_token,
                       VariableAndOrFunctionDeclarationASTNode* p_declaration, const DeclarationContext& p_context,
                       ASTNode* p_declarator)
{
    AnsiCParser* parser = p_part.m_object;
    bool_t result = 1;
    // checkDeclaration passes on only variable and function declarators, so what is not a variable
    // can be cast to a function declarator.
    const bool_t isVariable = p_declarator->getKind() == VEK_AST_NODE_KIND_VARIABLE_DECLARATOR;
    VariableDeclaratorASTNode* variable = isVariable ? static_cast<VariableDeclaratorASTNode*>(p_declarator) : nullptr;
    FunctionDeclaratorASTNode* function =
        isVariable ? nullptr : static_cast<FunctionDeclaratorASTNode*>(p_declarator);
    if (isVariable) {
        // Both checks are stored before they are combined; joined directly by &&, a bad bound
        // would skip the initializer check and its messages.
        const bool_t bounds = vek_checkAnsiCArrayBounds(parser, &p_part, p_token, variable);
        const bool_t initializer = p_part.checkInitializer(p_token, p_declaration, variable);
        result = bounds && initializer;
    }
    // Without a name there is nothing to enter, but a failed bound or initializer still counts.
    const String* name = vek_ansiCDeclaredName(isVariable ? variable->m_name : function->m_name);
    if (name == nullptr) {
        return result;
    }
    AnsiCDeclaredObject object;
    AnsiCLinkageDeclaration record;
    const bool_t fits =
        isVariable ? buildVariableRecord(&p_part, p_context, variable, object, record)
                   : vek_buildAnsiCFunctionLinkageDeclaration(&p_part, p_context.m_specifiers, function, 0, record);
    if (!fits) {
        // Too deep to be entered: its uses would walk it again.
        if (p_declarator->m_parserLogMessage == nullptr) {
            reportConstraint(parser, p_token, p_declarator, kTooDeep);
        }
        return 0;
    }
    // Neither branch is relied on for this flag: the function builder is not given the typedef
    // state, so it is set here for both.
    record.m_isTypedef = p_context.m_isTypedef;
    // True for file scope objects, extern ones and static ones in a block: { static int n; } sets
    // it, { int n; } does not.
    record.m_resolvedType.m_hasStaticStorage =
        !p_context.m_isTypedef && (p_context.m_mayHaveLinkage || p_context.m_isStatic);
    // A fault does not end the work: the name is still entered, so that later uses of it can be
    // found. The report stands left of && so that it runs even when the result is already 0.
    if (const char* fault = findDeclaratorFault(&p_part, p_context, p_declarator, record)) {
        result = reportOnFreshNode(parser, p_token, p_declarator, fault) && result;
    }
    // A function declared in a block has linkage even without extern, so it is merged like a file
    // scope name.
    const bool_t linkage = !p_context.m_isTypedef && (p_context.m_mayHaveLinkage || record.m_isFunction);
    const AnsiCLinkageDeclaration* scopeEntry = findIn(*p_part.m_linkageScopes.back(), *name);
    // Only a linkage name met again in the same scope may be redeclared; it skips the clash test
    // below and is judged by the merge.
    const bool_t existing = linkage && scopeEntry != nullptr && !scopeEntry->m_isTypedef;
    if (!existing) {
        // Only the innermost scope counts, so an inner int x; may hide an outer one, while typedef
        // int T; int T; in one scope is refused, as is a repeated typedef.
        if (p_part.m_identifierScopes.back()->contains(*name) || p_part.m_typedefNameScopes.back()->contains(*name)) {
            parser->reportRedeclaration(p_token, *name, p_declaration, "redeclaration of");
            return 0;
        }
        if (!linkage) {
            if (p_context.m_isTypedef) {
                declareTypedef(p_part, p_context, *name, p_declarator, record);
            } else {
                declareName(p_part, *name, isVariable, object, record);
            }
            return result;
        }
    }
    // On success the record comes back as the composite of old and new, which the steps below rely
    // on.
    if (!p_part.mergeLinkageDeclaration(*name, record)) {
        parser->reportRedeclaration(p_token, *name, p_declaration, "conflicting declaration of");
        return 0;
    }
    if (isVariable && p_context.m_fileScope && !record.m_isFunction && variable->m_init == nullptr &&
        !p_context.m_isExtern) {
        // A tentative definition; the first one of the name stays.
        if (!p_part.m_tentativeObjects.contains(*name)) {
            // The table keeps the node beyond this call, so a reference is taken and given back by
            // releaseHeldTableNodes.
            variable->addRef();
            p_part.m_heldTableNodes.pushBack(variable);
            p_part.m_tentativeObjects.insert(*name, AnsiCTentativeObject(variable, p_token));
        }
    }
    if (existing) {
        // The name is already listed in this scope, so only its type is refreshed: after int a[];
        // int a[4]; the declared object has length 4.
        if (AnsiCDeclaredObject* declared = findIn(*p_part.m_declaredObjectScopes.back(), *name)) {
            declared->m_resolvedType = record.m_resolvedType;
        }
    } else {
        declareName(p_part, *name, isVariable, object, record);
    }
    return result;
}

}  // namespace c_declaration_checks

// Accepts when there is nothing to check or no scope is open. Otherwise the declarators are taken
// in order, and a refused one makes the result 0 without stopping those after it.
bool_t AnsiCParserPrivatePart::checkDeclaration(const Token& p_token,
                                                VariableAndOrFunctionDeclarationASTNode* p_declaration)
{
    if (p_declaration == nullptr || m_identifierScopes.isEmpty()) {
        return 1;
    }
    c_declaration_checks::DeclarationContext context;
    context.m_specifiers = vek_asAnsiCTypeName(p_declaration->m_typeName);
    // Comes before the declarators are examined, and is told whether any follow: struct S; passes
    // 0 and struct S *p; passes 1.
    bool_t result = declareTag(p_token, context.m_specifiers, !p_declaration->m_declarators.isEmpty());
    const TypeNameASTNode* specifiers = context.m_specifiers;
    context.m_isTypedef = specifiers != nullptr && specifiers->m_isTypedef;
    context.m_isExtern = specifiers != nullptr && specifiers->m_isExtern;
    context.m_isStatic = specifiers != nullptr && specifiers->m_isStatic;
    context.m_isAutoOrRegister = specifiers != nullptr && (specifiers->m_isAuto || specifiers->m_isRegister);
    // Depth 1 is the file scope; any deeper scope counts as a block.
    context.m_fileScope = getScopeDepth() == 1;
    context.m_mayHaveLinkage = context.m_fileScope || context.m_isExtern;
    context.m_blockWithSpecifiers = !context.m_fileScope && specifiers != nullptr;
    for (auto it = p_declaration->m_declarators.begin(); it != p_declaration->m_declarators.end(); ++it) {
        ASTNode* declarator = *it;
        // This filter is what makes the casts in checkDeclarator valid.
        if (declarator == nullptr || (declarator->getKind() != VEK_AST_NODE_KIND_VARIABLE_DECLARATOR &&
                                      declarator->getKind() != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR)) {
            continue;
        }
        if (!c_declaration_checks::checkDeclarator(*this, p_token, p_declaration, context, declarator)) {
            result = 0;
        }
    }
    return result;
}

// Unlike checkDeclarator, this stops at the first fault, and a refused definition is not entered
// in any table by this function.
bool_t AnsiCParserPrivatePart::checkFunctionDefinition(const Token& p_token, FunctionDefinitionASTNode* p_definition)
{
    if (p_definition == nullptr || p_definition->m_declarator == nullptr ||
        p_definition->m_declarator->getKind() != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR ||
        m_identifierScopes.isEmpty()) {
        return 1;
    }
    FunctionDeclaratorASTNode* declarator = static_cast<FunctionDeclaratorASTNode*>(p_definition->m_declarator);
    const String* name = vek_ansiCDeclaredName(declarator->m_name);
    if (name == nullptr) {
        return 1;
    }
    AnsiCLinkageDeclaration record;
    // The argument 1 asks for the record of a definition, where checkDeclarator passes 0.
    if (!vek_buildAnsiCFunctionLinkageDeclaration(this, vek_asAnsiCTypeName(p_definition->m_typeName), declarator, 1,
                                                  record)) {
        return c_declaration_checks::reportConstraint(m_object, p_token, p_definition,
                                                      c_declaration_checks::kTooDeep);
    }
    if (const char* validity = vek_checkAnsiCDerivedTypeValidity(this, record.m_resolvedType)) {
        return c_declaration_checks::reportConstraint(m_object, p_token, p_definition, validity);
    }
    const bool_t isIdentifier = m_identifierScopes.back()->contains(*name);
    // An earlier prototype is both an identifier and a linkage entry, so it goes on to the merge;
    // an identifier without linkage or a typedef name clashes at once. The merge stands last
    // because it writes to the tables.
    if ((isIdentifier && !m_linkageScopes.back()->contains(*name)) || m_typedefNameScopes.back()->contains(*name) ||
        !mergeLinkageDeclaration(*name, record)) {
        m_object->reportRedeclaration(p_token, *name, p_definition, "conflicting definition of");
        return 0;
    }
    // After an earlier prototype the name is listed a second time, which does not change what
    // contains answers.
    m_identifierScopes.back()->pushBack(*name);
    return 1;
}

// Joins a declaration with what is known of the name in the current scope, in a visible outer
// scope and in the unit-wide table. Both comparisons come before the first table write, so a
// refusal leaves the tables as they were. On success p_declaration becomes the composite.
bool_t AnsiCParserPrivatePart::mergeLinkageDeclaration(const String& p_name, AnsiCLinkageDeclaration& p_declaration)
{
    if (m_linkageScopes.isEmpty()) {
        return 1;
    }
    AnsiCLinkageDeclaration* visible = findVisibleLinkageDeclaration(p_name);
    // With extern the name takes over the linkage already visible, so static int x; extern int x;
    // stays internal. Without this step areCompatible would refuse the pair for differing linkage.
    if (visible != nullptr && p_declaration.m_isExtern) {
        p_declaration.m_hasInternalLinkage = visible->m_hasInternalLinkage;
    }
    AnsiCLinkageDeclaration working(p_declaration);
    HashMap<String, AnsiCLinkageDeclaration>& scope = *m_linkageScopes.back();
    AnsiCLinkageDeclaration* base = c_declaration_checks::findIn(scope, p_name);
    // An extern in an inner scope builds on the outer declaration: with int a[10]; outside, extern
    // int a[]; in a block also gets length 10.
    if (base == nullptr && p_declaration.m_isExtern) {
        base = visible;
    }
    if (base != nullptr) {
        if (!c_declaration_checks::areCompatible(*this, *base, p_declaration)) {
            return 0;
        }
        // The composite is made on a copy, because base may belong to an outer scope whose entry
        // must not learn what only the inner declaration says.
        working = *base;
        c_declaration_checks::makeComposite(working, p_declaration);
    }
    // This table has no scopes, so it catches clashes between blocks that cannot see each other:
    // extern int x; in one function and extern char x; in another.
    if (AnsiCLinkageDeclaration* stored = c_declaration_checks::findIn(m_linkageTable, p_name)) {
        if (!c_declaration_checks::areCompatible(*this, *stored, p_declaration)) {
            return 0;
        }
        c_declaration_checks::makeComposite(*stored, p_declaration);
    } else {
        m_linkageTable.insert(p_name, p_declaration);
    }
    if (AnsiCLinkageDeclaration* entry = c_declaration_checks::findIn(scope, p_name)) {
        *entry = working;
    } else {
        // An inner extern gets an entry of its own in the innermost scope, holding the composite.
        scope.insert(p_name, working);
    }
    p_declaration = working;
    return 1;
}

// Walks the three scope lists together from the innermost outwards, so they must be pushed and
// popped in step. The nearest scope that knows the name decides, even when the answer is null.
AnsiCLinkageDeclaration* AnsiCParserPrivatePart::findVisibleLinkageDeclaration(const String& p_name)
{
    auto typedefNames = m_typedefNameScopes.end();
    auto identifiers = m_identifierScopes.end();
    auto linkage = m_linkageScopes.end();
    while (typedefNames != m_typedefNameScopes.begin() && identifiers != m_identifierScopes.begin() &&
           linkage != m_linkageScopes.begin()) {
        --typedefNames;
        --identifiers;
        --linkage;
        // Tested before the linkage table, since declareTypedef puts typedef records there too and
        // they would otherwise be returned as linkage.
        if ((*typedefNames)->contains(p_name)) {
            return nullptr;
        }
        AnsiCLinkageDeclaration* declaration = c_declaration_checks::findIn(**linkage, p_name);
        // A name without linkage hides the outer one. With a file scope int x; and a local int x;
        // an extern int x; in a nested block stops at the local and gets null, not the file scope
        // record.
        if (declaration != nullptr || (*identifiers)->contains(p_name)) {
            return declaration;
        }
    }
    return nullptr;
}

bool_t AnsiCParserPrivatePart::checkOldStyleParameterTypes(const AnsiCLinkageDeclaration& p_declaration,
                                                           const List<AnsiCResolvedType>& p_parameters,
                                                           bool_t p_hasPrototype)
{
    const AnsiCDerivedType* own = c_declaration_checks::topFunction(p_declaration.m_resolvedType);
    // The comparison only applies to a definition with an identifier list set against a prototype;
    // every other pairing is accepted here.
    if (!p_declaration.m_isDefinition || own == nullptr || own->m_hasPrototype || !p_hasPrototype) {
        return 1;
    }
    // A definition f(a, b) against a prototype with one parameter is refused, 2 against 1. Equal
    // counts also keep the second iterator within its list in the loop below.
    if (p_declaration.m_parameterTypes.getSize() != p_parameters.getSize()) {
        return 0;
    }
    auto other = p_parameters.begin();
    for (auto it = p_declaration.m_parameterTypes.begin(); it != p_declaration.m_parameterTypes.end();
         ++it, ++other) {
        // As prototype parameters are compared: their own qualifiers aside.
        if (!vek_areAnsiCResolvedTypesCompatible(*it, *other, 1, 0)) {
            return 0;
        }
    }
    return 1;
}

// Gives back each reference taken by declareTypedef and for tentative objects. The tables still
// hold bare pointers to these nodes, so it must run only when those entries are no longer used.
void AnsiCParserPrivatePart::releaseHeldTableNodes()
{
    for (auto it = m_heldTableNodes.begin(); it != m_heldTableNodes.end(); ++it) {
        vek_releaseASTChild(*it);
    }
    // Emptying the list keeps a second call from releasing the same references again.
    m_heldTableNodes.clear();
}

}  // namespace vek
