// A call of a script function: the checks of the definition and the call,
// the cached plan, the parameters bound in the function scope, the body's
// instructions, and the returned value checked against the return type.
#include <memory>
#include <new>

#include "vek_language/ansi_c/vek_ansi_c_node_views.h"
#include "vek_language/runtime/vek_runtime_call_frame.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/runtime/vek_runtime_planner.h"
#include "vek_language/syntax/vek_syntax_tree.h"

namespace vek {

namespace runtime_statements_detail {

// At most this many script calls are active at once, main included.
constexpr uint64_t kMaximumCallDepth = 128;

// Puts the context's current node back on every exit.
class SavedPosition {
public:
    explicit SavedPosition(RuntimeContext& p_context) : m_context(p_context), m_saved(p_context.m_currentNode) {}
    SavedPosition(const SavedPosition&) = delete;
    SavedPosition& operator=(const SavedPosition&) = delete;
    ~SavedPosition() { m_context.m_currentNode = m_saved; }

private:
    RuntimeContext& m_context;
    const ASTNode* m_saved;
};

bool_t reportAbout(RuntimeContext& p_context, const char* p_before, const String& p_name, const char* p_after)
{
    String text(p_before);
    text += p_name;
    text += p_after;
    return p_context.reportError(p_context.m_currentNode, text);
}

const FunctionDeclaratorASTNode* asFunctionDeclarator(const ASTNode* p_node)
{
    return p_node != nullptr && p_node->getStoredKind() == VEK_AST_NODE_KIND_FUNCTION_DECLARATOR
               ? static_cast<const FunctionDeclaratorASTNode*>(p_node)
               : nullptr;
}

// The return type and parameters of a definition with a function
// declarator.
void resolveSignature(const FunctionDefinitionASTNode& p_definition, const FunctionDeclaratorASTNode& p_declarator,
                      RuntimeResolvedSignature& p_signature)
{
    const ASTNode* specifiers = p_definition.m_typeName;
    p_signature.m_returnTypeSupported =
        !p_declarator.m_isVariadic && (specifiers == nullptr || vek_asAnsiCTypeName(specifiers) != nullptr) &&
        vek_resolveRuntimeReturnType(vek_asAnsiCTypeName(specifiers), &p_declarator, p_signature.m_returnType);
    for (const ASTNode* parameter : p_declarator.m_parameters) {
        RuntimeResolvedParameter resolved;
        const ASTNode* nameNode = nullptr;
        if (vek_resolveRuntimeParameterType(parameter, resolved.m_type, nameNode)) {
            resolved.m_name = nameNode;
        }
        p_signature.m_parameters.pushBack(resolved);
    }
}

// The definition's signature, resolved at its first call and kept; when
// the table cannot keep it, resolved into p_spare, made for it. Null when
// the parameters could not all be listed.
const RuntimeResolvedSignature* findSignature(RuntimeContext& p_context, const FunctionDefinitionASTNode& p_definition,
                                              const FunctionDeclaratorASTNode& p_declarator,
                                              std::unique_ptr<RuntimeResolvedSignature>& p_spare)
{
    if (p_context.m_lastCalledDefinition == &p_definition) {
        return p_context.m_lastCalledSignature;
    }
    auto found = p_context.m_signatures.find(&p_definition);
    if (found != p_context.m_signatures.end()) {
        return &found->m_second;
    }
    p_spare = std::make_unique<RuntimeResolvedSignature>();
    resolveSignature(p_definition, p_declarator, *p_spare);
    if (p_spare->m_parameters.getSize() != p_declarator.m_parameters.getSize()) {
        return nullptr;
    }
    if (p_context.m_signatures.insert(&p_definition, *p_spare)) {
        found = p_context.m_signatures.find(&p_definition);
        if (found != p_context.m_signatures.end()) {
            return &found->m_second;
        }
    }
    return p_spare.get();
}

typedef HashMap<String, RuntimeVariable>::Entry VariableEntry;

// The entries a kept function scope record left: those of the same
// definition's parameters, by the same names in the same order; else null.
VariableEntry* findKeptParameters(const FunctionDefinitionASTNode* p_definition, size_t p_count,
                                  RuntimeScope& p_scope)
{
    if (p_scope.m_keptParameters == 0 || p_scope.m_keptDefinition != p_definition ||
        p_scope.m_keptParameters != p_count || p_scope.m_variables.m_size != p_count) {
        return nullptr;
    }
    return p_scope.m_variables.m_first;
}

// Each parameter becomes an object of its resolved type in the function
// scope, holding its argument converted to that type. The entries a kept
// record left for the same definition are taken over, each object made
// anew as an empty record, as a new entry's is.
bool_t bindParameters(RuntimeContext& p_context, const FunctionDefinitionASTNode* p_definition,
                      const RuntimeResolvedSignature& p_signature, const String& p_name,
                      const Array<RuntimeValue>& p_arguments, RuntimeScope& p_scope)
{
    static const RuntimeVariable s_emptyRecord;
    VariableEntry* kept = findKeptParameters(p_definition, p_arguments.getSize(), p_scope);
    if (kept == nullptr && p_scope.m_keptParameters != 0) {
        p_scope.m_variables.clear();
    }
    p_scope.m_keptParameters = 0;
    p_scope.m_keptDefinition = p_definition;
    for (size_t index = 0; index < p_arguments.getSize(); ++index) {
        const RuntimeValue* argument = &p_arguments.m_data[index];
        const RuntimeResolvedParameter& resolved = p_signature.m_parameters.m_data[index];
        const RuntimeType& type = resolved.m_type;
        VariableEntry* entry = kept;
        if (entry != nullptr) {
            kept = kept->m_next;
            entry->m_second.~RuntimeVariable();
            new (&entry->m_second) RuntimeVariable();
        } else {
            const String* name = vek_ansiCDeclaredName(resolved.m_name);
            if (name == nullptr) {
                return reportAbout(p_context, "Unsupported parameter in '", p_name, "'");
            }
            RuntimeVariable* existing = nullptr;
            if (!p_scope.m_variables.insert(*name, s_emptyRecord, &existing)) {
                // Without an earlier parameter of the name the table could
                // not grow.
                return existing != nullptr ? reportAbout(p_context, "Duplicate parameter in '", p_name, "'")
                                           : p_context.refuseObject(type);
            }
            // A new entry goes last (the table keeps no last entry of its
            // own while it holds one).
            entry = p_scope.m_variables.m_last != nullptr ? p_scope.m_variables.m_last : p_scope.m_variables.m_first;
            if (entry == nullptr) {
                return reportAbout(p_context, "Unsupported parameter in '", p_name, "'");
            }
        }
        RuntimeVariable& parameter = entry->m_second;
        if (!p_context.holdObjectRecord(type, p_scope.m_objectBytes) ||
            !p_context.createOwnedScriptObject(parameter, type, p_scope.m_objectBytes) ||
            !p_context.assignObject(parameter, *argument, nullptr)) {
            return 0;
        }
        if (index < kRuntimeScopeSlots) {
            p_scope.m_slots[index] = &parameter;
        }
    }
    p_scope.m_slotBase = p_arguments.getSize();
    return 1;
}

bool_t isEmptyValue(const RuntimeValue& p_value)
{
    return p_value.m_kind == RUNTIME_C_VALUE_NONE && !p_value.m_isPointer && p_value.m_declaredSignature == nullptr &&
           p_value.m_aggregate == nullptr;
}

// The returned value against the declared type: presence against void,
// the struct or union type by tag, any other value converted by a store
// into an object of the return type.
bool_t checkReturnedValue(RuntimeContext& p_context, const RuntimeType& p_type, const String& p_name,
                          RuntimeValue& p_result)
{
    const bool_t isVoid = p_type.m_kind == RUNTIME_TYPE_KIND_BASIC && p_type.m_aggregateId == 0 &&
                          p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_VOID;
    const bool_t isEmpty = isEmptyValue(p_result);
    if (isEmpty != isVoid) {
        return reportAbout(p_context, "Function '", p_name, "' did not return the required value");
    }
    if (isVoid) {
        return 1;
    }
    if (p_type.m_kind == RUNTIME_TYPE_KIND_BASIC && p_type.m_aggregateId != 0) {
        const RuntimeSnapshot* snapshot = p_result.m_aggregate.get();
        if (snapshot == nullptr || snapshot->m_isArray || snapshot->m_cell.m_aggregateId != p_type.m_aggregateId) {
            return reportAbout(p_context, "Function '", p_name, "' requires a compatible struct or union return value");
        }
        return 1;
    }
    // An int value returned as int is itself, with int's code, as the store
    // below would give it.
    if (p_context.m_takeShortcuts && p_type.m_kind == RUNTIME_TYPE_KIND_BASIC &&
        p_type.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT && vek_isRuntimeIntValue(p_result)) {
        p_result.setInt(p_result.m_intValue, VEK_ANSI_C_BUILTIN_TYPE_INT);
        return 1;
    }
    RuntimeScalarCell cell;
    cell.setType(p_type);
    // The store reads the value before it writes the result.
    return p_context.storeScalar(cell, p_result, &p_result);
}

}  // namespace runtime_statements_detail

bool_t RuntimeContext::callScriptFunction(const FunctionDefinitionASTNode* p_definition,
                                          const Array<RuntimeValue>& p_arguments, RuntimeValue& p_result)
{
    namespace detail = runtime_statements_detail;
    detail::SavedPosition position(*this);
    if (p_definition == nullptr) {
        return reportError(m_currentNode, String("Unsupported signature of ''"));
    }
    if (p_definition->m_line != 0) {
        m_currentNode = p_definition;
    }
    const FunctionDeclaratorASTNode* declarator = detail::asFunctionDeclarator(p_definition->m_declarator);
    const String* declaredName = declarator != nullptr ? vek_ansiCDeclaredName(declarator->m_name) : nullptr;
    static const String s_noName;
    const String& name = declaredName != nullptr ? *declaredName : s_noName;

    std::unique_ptr<RuntimeResolvedSignature> spare;
    const RuntimeResolvedSignature* signature =
        declarator != nullptr ? detail::findSignature(*this, *p_definition, *declarator, spare) : nullptr;
    if (signature == nullptr || !signature->m_returnTypeSupported) {
        return detail::reportAbout(*this, "Unsupported signature of '", name, "'");
    }
    const RuntimeType& returnType = signature->m_returnType;
    if (declarator->m_parameters.getSize() != p_arguments.getSize()) {
        return detail::reportAbout(*this, "Wrong number of arguments for '", name, "'");
    }
    if (m_callDepth >= detail::kMaximumCallDepth) {
        return reportError(m_currentNode, String("Runtime AST call depth limit exceeded"));
    }
    if (p_definition->m_body == nullptr) {
        return detail::reportAbout(*this, "Missing body of '", name, "'");
    }
    const RuntimePlan* plan =
        m_lastCalledDefinition == p_definition ? m_lastCalledPlan : vek_getRuntimePlan(*this, p_definition);
    if (plan == nullptr) {
        return detail::reportAbout(*this, "Missing body of '", name, "'");
    }
    // Both kept by their tables for the run: the next call of the
    // definition finds them here.
    if (spare == nullptr) {
        m_lastCalledDefinition = p_definition;
        m_lastCalledSignature = signature;
        m_lastCalledPlan = plan;
    }

    RuntimeCallFrame frame(*this, *plan);
    if (!detail::bindParameters(*this, p_definition, *signature, name, p_arguments, frame.getFunctionScope())) {
        return 0;
    }
    ++m_callDepth;
    const ASTNode* saved = m_currentNode;
    const bool_t ran = frame.run(saved, p_result);
    --m_callDepth;
    m_currentNode = saved;
    return ran && detail::checkReturnedValue(*this, returnType, name, p_result);
}

}  // namespace vek
