// Declarations of a C script: the file scope's two passes (function
// declarators and zero-filled globals, then the globals' initialisers in
// source order) and the block declarations the statement executor performs
// (automatic objects, statics once per run, extern bindings, prototypes).
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_declarations_detail {

// Puts the context's current node back on every exit.
class CurrentNodeScope {
public:
    // Saves the node at construction, so scopes may nest: an inner one puts back the outer one's
    // node, and the outer one the caller's. Nothing moves until enter is called.
    explicit CurrentNodeScope(RuntimeContext& p_context) : m_context(p_context), m_saved(p_context.m_currentNode) {}
    CurrentNodeScope(const CurrentNodeScope&) = delete;
    CurrentNodeScope& operator=(const CurrentNodeScope&) = delete;
    ~CurrentNodeScope() { m_context.m_currentNode = m_saved; }

    // A node without a line does not position diagnostics.
    void enter(const ASTNode* p_node)
    {
        if (p_node != nullptr && p_node->m_line != 0) {
            m_context.m_currentNode = p_node;
        }
    }

private:
    RuntimeContext& m_context;
    const ASTNode* m_saved;
};

// p_before has to end with the opening quote, as only the closing one is added here: "Duplicate
// variable '" and count give Duplicate variable 'count'.
String quotedName(const char* p_before, const String& p_name)
{
    String text(p_before);
    text += p_name;
    text.pushBackAsciiCharacter('\'');
    return text;
}

bool_t reportDuplicate(RuntimeContext& p_context, const String& p_name)
{
    return p_context.reportError(p_context.m_currentNode, quotedName("Duplicate variable '", p_name));
}

FunctionDeclaratorASTNode* asFunctionDeclarator(ASTNode* p_node)
{
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR
               ? static_cast<FunctionDeclaratorASTNode*>(p_node)
               : nullptr;
}

// The declarator's type; void, and a function type without a signature,
// are refused.
bool_t resolveDeclaredType(RuntimeContext& p_context, const TypeNameASTNode* p_specifiers,
                           const VariableDeclaratorASTNode* p_declarator, const String& p_name, RuntimeType& p_type)
{
    // Cleared first because the tests below read p_type even when the resolver fails.
    p_type = RuntimeType();
    const bool_t resolved = vek_resolveRuntimeDeclaratorType(p_specifiers, p_declarator, p_type, 0);
    // Only void itself is caught: void *p has the pointer kind, and so is not refused here.
    const bool_t isVoid = p_type.m_kind == RUNTIME_TYPE_KIND_BASIC && p_type.m_aggregateId == 0 &&
                          p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
    const bool_t lacksSignature = p_type.m_kind == RUNTIME_TYPE_KIND_FUNCTION && p_type.m_signature == nullptr;
    if (!resolved || isVoid || lacksSignature) {
        return p_context.reportError(p_context.m_currentNode, quotedName("Unsupported declaration of '", p_name));
    }
    return 1;
}

// A function declared through a variable declarator: its signature is kept
// for the designators of a name the unit does not define.
bool_t declareFunctionType(RuntimeContext& p_context, const VariableDeclaratorASTNode* p_declarator,
                           const String& p_name, const RuntimeType& p_type)
{
    if (p_declarator->m_init != nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Function declaration cannot have an initializer"));
    }
    if (!p_context.m_functionDefinitions.contains(p_name)) {
        // A signature already entered stays.
        p_context.m_functionSignatures.insert(p_name, p_type.m_signature);
    }
    return 1;
}

// The first prototype with a parameter list wins over one without.
void declareFileScopeFunction(RuntimeContext& p_context, const TypeNameASTNode* p_specifiers,
                              const FunctionDeclaratorASTNode* p_declarator)
{
    const String* name = vek_ansiCDeclaredName(p_declarator->m_name);
    if (name == nullptr) {
        return;
    }
    RuntimeFunctionDeclaration declaration;
    declaration.m_specifiers = p_specifiers;
    declaration.m_declarator = p_declarator;
    RuntimeFunctionDeclaration* existing = nullptr;
    // insert refuses a name already present and hands back its entry, which is overwritten in
    // place only to gain a parameter list: int f(); then int f(int); keeps the second, the other
    // order keeps the first, and of two prototypes the first stays.
    if (!p_context.m_functionDeclarations.insert(*name, declaration, &existing) && existing != nullptr &&
        p_declarator->m_hasPrototype && !existing->m_declarator->m_hasPrototype) {
        *existing = declaration;
    }
}

// Pass 0 of one variable declarator: a function signature, or a global
// object with zero-filled storage (a second declaration reuses the first).
// A top object of static storage, zero-filled. With the shortcuts a scalar
// array is built with its elements zeroed, so only its own cell is reset
// here.
bool_t createZeroFilledObject(RuntimeContext& p_context, RuntimeVariable& p_object, const RuntimeType& p_type,
                              uint64_t& p_ownerBytes)
{
    const bool_t zeroFill = p_context.m_takeShortcuts;
    // The flag lives in the context and acts while the object is built, so it is raised for this
    // one call. It is cleared before the result is tested: left set, it would also reach the
    // automatic objects that declareAutomatic creates with the same call.
    p_context.m_zeroFillScalarElements = zeroFill;
    const bool_t created = p_context.createOwnedScriptObject(p_object, p_type, p_ownerBytes);
    p_context.m_zeroFillScalarElements = 0;
    if (!created) {
        return 0;
    }
    const RuntimeType* element =
        zeroFill && p_type.m_kind == RUNTIME_TYPE_KIND_ARRAY ? p_type.m_elementType.get() : nullptr;
    // int a[4] and char *s[4] have scalar elements and take the short reset. For int m[2][3] the
    // element is itself an array, and for an array of structs it is an aggregate, so the storage
    // is reset throughout.
    if (element != nullptr && (element->m_kind == RUNTIME_TYPE_KIND_POINTER ||
                               (element->m_kind == RUNTIME_TYPE_KIND_BASIC && element->m_aggregateId == 0))) {
        p_object.resetOwnStorage(1);
    } else {
        p_object.resetStorage(1);
    }
    return 1;
}

// Pass 0 for one variable declarator: checks the declaration, then enters a function signature or
// a zero-filled object in the global scope. The initializer is not run here; initializeGlobal does
// that in pass 1, when the objects of the whole unit exist.
bool_t declareGlobal(RuntimeContext& p_context, const ASTNode* p_rawSpecifiers, const TypeNameASTNode* p_specifiers,
                     const VariableDeclaratorASTNode* p_declarator)
{
    // extern int x; makes no object, while extern int x = 3; is a definition and goes on.
    if (p_specifiers != nullptr && p_specifiers->m_isExtern && p_declarator->m_init == nullptr) {
        return 1;
    }
    CurrentNodeScope position(p_context);
    position.enter(p_declarator);
    const String* name = vek_ansiCDeclaredName(p_declarator->m_name);
    if (name == nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Missing variable name"));
    }
    if (p_rawSpecifiers != nullptr && p_specifiers == nullptr) {
        return p_context.reportError(p_context.m_currentNode, quotedName("Unsupported declaration of '", *name));
    }
    RuntimeType type;
    if (!resolveDeclaredType(p_context, p_specifiers, p_declarator, *name, type)) {
        return 0;
    }
    if (type.m_kind == RUNTIME_TYPE_KIND_FUNCTION) {
        return declareFunctionType(p_context, p_declarator, *name, type);
    }
    RuntimeScope& scope = p_context.m_globalScope;
    RuntimeVariable* existing = nullptr;
    // For int x; int x = 5; the second insertion fails and hands back the first object, on which
    // pass 1 then runs the initializer 5.
    if (!scope.m_variables.insert(*name, RuntimeVariable(), &existing)) {
        // A tentative redeclaration: the first declaration's object stays.
        // Without one the table could not grow.
        return existing != nullptr ? 1 : p_context.refuseObject(type);
    }
    auto found = scope.m_variables.find(*name);
    if (found == scope.m_variables.end()) {
        return p_context.reportError(p_context.m_currentNode, quotedName("Unsupported declaration of '", *name));
    }
    RuntimeVariable& object = found->m_second;
    // performNewDeclarations numbers block declarations from 1, so 0 comes before them all.
    object.m_declarationPosition = 0;
    // The record is charged before the storage is made, both to the global scope's byte count; if
    // the charge is refused, no storage is created.
    return p_context.holdObjectRecord(type, scope.m_objectBytes) &&
           createZeroFilledObject(p_context, object, type, scope.m_objectBytes);
}

// Pass 1 of one variable declarator: its initializer on the global of its
// name.
bool_t initializeGlobal(RuntimeContext& p_context, const VariableDeclaratorASTNode* p_declarator)
{
    if (p_declarator->m_init == nullptr) {
        return 1;
    }
    const String* name = vek_ansiCDeclaredName(p_declarator->m_name);
    if (name == nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Missing variable name"));
    }
    // Relies on a finished pass 0: each name with an initializer was entered there, or that pass
    // failed.
    auto found = p_context.m_globalScope.m_variables.find(*name);
    if (found == p_context.m_globalScope.m_variables.end()) {
        return p_context.reportError(p_context.m_currentNode, quotedName("Unsupported declaration of '", *name));
    }
    return p_context.initializeObject(p_declarator->m_init, found->m_second, p_context.m_globalScope);
}

// Handles one declaration, which can mix kinds: in int a = 1, f(int), *p; pass 0 sends f to
// declareFileScopeFunction and a and p to declareGlobal, and pass 1 only gives a its 1.
bool_t declareFileScopeDeclaration(RuntimeContext& p_context, const VariableAndOrFunctionDeclarationASTNode& p_node,
                                   uint32_t p_pass)
{
    CurrentNodeScope position(p_context);
    position.enter(&p_node);
    const ASTNode* rawSpecifiers = p_node.m_typeName;
    const TypeNameASTNode* specifiers = vek_asAnsiCTypeName(rawSpecifiers);
    if (specifiers != nullptr && specifiers->m_isTypedef) {
        return 1;
    }
    for (auto it = p_node.m_declarators.begin(); it != p_node.m_declarators.end(); ++it) {
        ASTNode* declarator = *it;
        if (const FunctionDeclaratorASTNode* function = asFunctionDeclarator(declarator)) {
            if (p_pass == 0) {
                declareFileScopeFunction(p_context, specifiers, function);
            }
            continue;
        }
        const VariableDeclaratorASTNode* variable = vek_asAnsiCVariableDeclarator(declarator);
        if (variable == nullptr) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Unsupported file-scope declaration in C script"));
        }
        // A pass number other than 0 means initialising. The first failure ends the declaration,
        // leaving its later declarators undone.
        const bool_t done = p_pass == 0 ? declareGlobal(p_context, rawSpecifiers, specifiers, variable)
                                        : initializeGlobal(p_context, variable);
        if (!done) {
            return 0;
        }
    }
    return 1;
}

// A block-scope static: one object per declarator for the whole run,
// bound under its name in each scope that reaches it.
bool_t declareStaticLocal(RuntimeContext& p_context, const VariableDeclaratorASTNode* p_declarator,
                          const String& p_name, const RuntimeType& p_type, RuntimeScope& p_scope,
                          uint64_t p_position, RuntimeVariable*& p_object)
{
    bool_t firstDeclaration = 0;
    // The key is the declarator's node, not its name: two blocks that each have static int n get
    // separate objects, while recursive calls of one function share one.
    auto found = p_context.m_staticLocals.find(p_declarator);
    if (found == p_context.m_staticLocals.end()) {
        p_context.m_staticLocals.insert(p_declarator, RuntimeVariable());
        found = p_context.m_staticLocals.find(p_declarator);
        if (found == p_context.m_staticLocals.end()) {
            return p_context.reportError(p_context.m_currentNode, String("Unable to allocate static local"));
        }
        // Held for the run, as the globals are.
        uint64_t& heldForTheRun = p_context.m_globalScope.m_objectBytes;
        if (!p_context.holdObjectRecord(p_type, heldForTheRun) ||
            !createZeroFilledObject(p_context, found->m_second, p_type, heldForTheRun)) {
            return 0;
        }
        firstDeclaration = 1;
    }
    RuntimeVariable& object = found->m_second;
    p_object = &object;
    RuntimeStorageBinding binding;
    // The binding holds the address of the table's entry, so an entry must stay where it is as
    // long as a scope can reach it.
    binding.m_storage = &object;
    binding.m_position = p_position;
    // A name declared twice in one block, whatever the storage class.
    if (p_scope.m_variables.contains(p_name) || !p_scope.m_bindings.insert(p_name, binding)) {
        return reportDuplicate(p_context, p_name);
    }
    // The initializer runs only when the object was just made: with static int n = 5; and n since
    // raised to 6, a second pass through the block finds 6.
    if (!firstDeclaration || p_declarator->m_init == nullptr) {
        return 1;
    }
    // The initializer sees the name.
    p_scope.m_visibleDeclarations = p_position;
    return p_context.initializeObject(p_declarator->m_init, object, p_scope);
}

// An automatic object: zero-filled at file scope, uninitialised in a block.
bool_t declareAutomatic(RuntimeContext& p_context, const String& p_name, const RuntimeType& p_type,
                        RuntimeScope& p_scope, uint64_t p_position, RuntimeVariable*& p_object)
{
    // The scope is recognised by its address; being the global one changes how a repeated name is
    // treated and whether the object is zeroed.
    const bool_t atFileScope = &p_scope == &p_context.m_globalScope;
    RuntimeVariable* existing = nullptr;
    // Statics and externs of a block live in m_bindings and automatic objects in m_variables, so
    // the insertion below would not notice int n; after static int n;.
    if (!atFileScope && p_scope.m_bindings.contains(p_name)) {
        return reportDuplicate(p_context, p_name);
    }
    if (!p_scope.m_variables.insert(p_name, RuntimeVariable(), &existing)) {
        if (existing == nullptr) {
            // The table could not grow.
            return p_context.refuseObject(p_type);
        }
        if (!atFileScope) {
            return reportDuplicate(p_context, p_name);
        }
        p_object = existing;
        return 1;
    }
    auto found = p_scope.m_variables.find(p_name);
    if (found == p_scope.m_variables.end()) {
        return p_context.reportError(p_context.m_currentNode, quotedName("Unsupported declaration of '", p_name));
    }
    RuntimeVariable& object = found->m_second;
    p_object = &object;
    object.m_declarationPosition = p_position;
    if (!p_context.holdObjectRecord(p_type, p_scope.m_objectBytes) ||
        !p_context.createOwnedScriptObject(object, p_type, p_scope.m_objectBytes)) {
        return 0;
    }
    if (atFileScope) {
        object.resetStorage(1);
    }
    return 1;
}

}  // namespace runtime_declarations_detail

// Runs one pass over the unit and stops at the first failure. Pass 0 has to cover the whole unit
// before pass 1 starts, as initializeGlobal looks up the objects that declareGlobal enters.
bool_t RuntimeContext::declareFileScope(const TranslationUnitASTNode* p_unit, uint32_t p_pass)
{
    namespace detail = runtime_declarations_detail;
    detail::CurrentNodeScope position(*this);
    if (p_unit == nullptr) {
        return reportError(m_currentNode, String("Unsupported file-scope AST node"));
    }
    for (auto it = p_unit->m_body.begin(); it != p_unit->m_body.end(); ++it) {
        const ASTNode* node = *it;
        if (node != nullptr && node->getStoredKind() == VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
            continue;
        }
        const VariableAndOrFunctionDeclarationASTNode* declaration = vek_asAnsiCDeclaration(node);
        if (declaration == nullptr) {
            return reportError(m_currentNode, String("Unsupported file-scope AST node"));
        }
        if (!detail::declareFileScopeDeclaration(*this, *declaration, p_pass)) {
            return 0;
        }
    }
    return 1;
}

// Declares one name in a scope by its storage class. p_object, when given, receives the object, or
// null for a function type, for an extern without a matching global and for a failure before an
// object exists. It can be non-null although the result is 0 (a duplicate static sets it first),
// so test the result before using it.
bool_t RuntimeContext::declareLocal(const TypeNameASTNode* p_specifiers, const VariableDeclaratorASTNode* p_declarator,
                                    RuntimeScope& p_scope, uint64_t p_position, RuntimeVariable** p_object)
{
    namespace detail = runtime_declarations_detail;
    RuntimeVariable* declared = nullptr;
    if (p_object != nullptr) {
        *p_object = nullptr;
    }
    detail::CurrentNodeScope position(*this);
    position.enter(p_declarator);
    const String* name = p_declarator != nullptr ? vek_ansiCDeclaredName(p_declarator->m_name) : nullptr;
    if (name == nullptr) {
        return reportError(m_currentNode, String("Missing variable name"));
    }
    RuntimeType type;
    if (!detail::resolveDeclaredType(*this, p_specifiers, p_declarator, *name, type)) {
        return 0;
    }
    if (type.m_kind == RUNTIME_TYPE_KIND_FUNCTION) {
        return detail::declareFunctionType(*this, p_declarator, *name, type);
    }

    bool_t done = 0;
    // Tested before the storage class, so at file scope extern and static are not looked at.
    if (&p_scope == &m_globalScope || p_specifiers == nullptr) {
        done = detail::declareAutomatic(*this, *name, type, p_scope, p_position, declared);
    } else if (p_specifiers->m_isExtern) {
        auto global = m_globalScope.m_variables.find(*name);
        // An extern whose global does not exist is still bound, with null storage, and the
        // declaration itself succeeds.
        declared = global != m_globalScope.m_variables.end() ? &global->m_second : nullptr;
        RuntimeStorageBinding binding;
        binding.m_storage = declared;
        binding.m_position = p_position;
        // A name bound before keeps its first binding.
        p_scope.m_bindings.insert(*name, binding);
        done = 1;
    } else if (p_specifiers->m_isStatic) {
        done = detail::declareStaticLocal(*this, p_declarator, *name, type, p_scope, p_position, declared);
    } else {
        done = detail::declareAutomatic(*this, *name, type, p_scope, p_position, declared);
    }
    if (p_object != nullptr) {
        *p_object = declared;
    }
    return done;
}

// Brings the scope up to p_target performed declarations, continuing from where it stopped. With 2
// performed and a target of 4, entries 2 and 3 are declared at positions 3 and 4.
bool_t RuntimeContext::performNewDeclarations(RuntimeScope& p_scope, uint64_t p_target)
{
    const RuntimeLexicalScope* lexical = p_scope.m_lexicalScope;
    // Without a lexical scope nothing is available, so a target that needs a declaration is
    // reported below before lexical could be read as null.
    const uint64_t available = lexical != nullptr ? lexical->m_declarations.getSize() : 0;
    while (p_scope.m_performedDeclarations < p_target) {
        const uint64_t index = p_scope.m_performedDeclarations;
        if (index >= available) {
            return reportError(m_currentNode, String("Declaration count exceeds the block's declarations"));
        }
        const RuntimeLocalDeclaration& entry = lexical->m_declarations.m_data[index];
        // Counted before it is performed: the count doubles as the 1-based position given to
        // declareLocal, and an entry that fails is not tried again.
        p_scope.m_performedDeclarations = index + 1;
        // Block-scope prototypes are counted here and found through the
        // lexical scope.
        const VariableDeclaratorASTNode* declarator = vek_asAnsiCVariableDeclarator(entry.m_declarator);
        RuntimeVariable* declared = nullptr;
        if (declarator != nullptr &&
            !declareLocal(entry.m_specifiers, declarator, p_scope, p_scope.m_performedDeclarations, &declared)) {
            return 0;
        }
        // Slots cover only the indexes that fit in kRuntimeScopeSlots; later declarations are
        // still performed, just without a slot. A prototype stores null in its slot.
        const uint64_t slot = p_scope.m_slotBase + index;
        if (slot < kRuntimeScopeSlots) {
            p_scope.m_slots[slot] = declared;
        }
    }
    // Set even when the loop had nothing to do: with 3 performed and a target of 1, no object is
    // undone, but only the first declaration counts as visible.
    p_scope.m_visibleDeclarations = p_target;
    return 1;
}

}  // namespace vek
