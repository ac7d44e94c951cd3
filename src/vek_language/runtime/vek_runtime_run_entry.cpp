// The run entry: one run of the attached unit on a context of its own.
#include "vek_language/runtime/vek_runtime_ast_executor.h"

#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_type.h"
#include "vek_language/syntax/vek_ast_declaration_nodes.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"
#include "vek_language/syntax/vek_ast_type_nodes.h"

namespace vek {

namespace runtime_run_entry_detail {

// The name a definition's declarator gives the function; null when it has
// no declarator or no name.
const String* definedFunctionName(const FunctionDefinitionASTNode* p_definition)
{
    const ASTNode* declarator = p_definition->m_declarator;
    // The stored kind is tested before the static_cast, which checks nothing itself.
    if (declarator == nullptr || declarator->getStoredKind() != VEK_AST_NODE_KIND_FUNCTION_DECLARATOR) {
        return nullptr;
    }
    const ASTNode* name = static_cast<const FunctionDeclaratorASTNode*>(declarator)->m_name;
    if (name == nullptr || name->getStoredKind() != VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        return nullptr;
    }
    const String& text = static_cast<const IdentifierExpressionASTNode*>(name)->m_name;
    // The pointer leads into the syntax tree and stays valid only as long as the tree does.
    return text.isEmpty() ? nullptr : &text;
}

// main returns int (an enum passes as int) and takes no parameter.
bool_t isIntMainWithoutParameters(const FunctionDefinitionASTNode* p_main)
{
    // Cast without a test of the kind: p_main must come from the function table, where checkEntry
    // enters a definition only after definedFunctionName has verified its declarator.
    const FunctionDeclaratorASTNode* declarator = static_cast<const FunctionDeclaratorASTNode*>(p_main->m_declarator);
    const ASTNode* specifiers = p_main->m_typeName;
    // Missing specifiers are let through as null and left to vek_resolveRuntimeReturnType; only a
    // node of another kind is refused here.
    if (specifiers != nullptr && specifiers->getStoredKind() != VEK_AST_NODE_KIND_TYPE_NAME) {
        return 0;
    }
    RuntimeType returnType;
    if (!vek_resolveRuntimeReturnType(static_cast<const TypeNameASTNode*>(specifiers), declarator, returnType)) {
        return 0;
    }
    return returnType.m_kind == RUNTIME_TYPE_KIND_BASIC && returnType.m_builtinType == VEK_ANSI_C_BUILTIN_TYPE_INT &&
           returnType.m_aggregateId == 0 && declarator->m_parameters.getSize() == 0;
}

}  // namespace runtime_run_entry_detail

// The context ends when this returns, after the flags are set.
bool_t RuntimeASTExecutor::execute()
{
    // A call made while a run is in progress, for example from one of its callbacks, returns 0
    // without touching the message or the flags of that run.
    if (m_running) {
        return 0;
    }
    m_errorMessage.clear();
    m_hasReturnValue = 0;
    m_running = 1;

    RuntimeContext context;
    // The context writes through this pointer into the executor's own string, so the message
    // outlives the context.
    context.m_lastError = &m_errorMessage;
    context.m_hostBindings = &m_hostFunctions;
    context.m_outputCallback = m_outputCallback;
    context.m_outputUserData = m_outputUserData;
    context.m_inputCallback = m_inputCallback;
    context.m_inputUserData = m_inputUserData;
    context.m_cancelCallback = m_cancelCallback;
    context.m_cancelUserData = m_cancelUserData;
    // The budget and the remaining steps both start from the same limit.
    context.m_stepBudget = m_executionLimit;
    context.m_stepsLeft = m_executionLimit;
    context.m_refillStepsOnOutput = m_refillStepsOnOutput;
    context.m_objectByteLimit = m_memoryLimit;

    // The order matters: checkEntry fills the tables of functions and aggregates that the run
    // looks up, and a failed check keeps any script code from starting.
    const bool_t result = checkEntry(context) && runFileScopeAndMain(context);
    m_running = 0;
    // m_returnValue is not reset for a new run, so after a failure it can still hold an earlier
    // result. It counts only while this flag is set.
    m_hasReturnValue = result;
    return result;
}

// Runs before any script code, so the messages carry no position.
bool_t RuntimeASTExecutor::checkEntry(RuntimeContext& p_context)
{
    const TranslationUnitASTNode* unit = m_translationUnit;
    if (unit == nullptr || unit->m_errorState || unit->m_sourceType != "ANSI C") {
        return p_context.reportError(p_context.m_currentNode,
                                     String("RuntimeASTExecutor requires an ANSI C translation unit without parser "
                                            "errors"));
    }
    // The first definition of a tag wins.
    for (auto it = unit->m_typeNames.begin(); it != unit->m_typeNames.end(); ++it) {
        const TypeNameASTNode* definition = *it;
        if (definition != nullptr) {
            // Definitions are entered before anything is declared, so a type can be looked up
            // wherever in the unit it is defined.
            p_context.m_aggregateDefinitions.insert(definition->m_tagId, definition);
        }
    }
    for (auto it = unit->m_body.begin(); it != unit->m_body.end(); ++it) {
        const ASTNode* node = *it;
        if (node == nullptr || node->getStoredKind() != VEK_AST_NODE_KIND_FUNCTION_DEFINITION) {
            // Other nodes of the body are no error; only function definitions are collected here.
            continue;
        }
        const FunctionDefinitionASTNode* definition = static_cast<const FunctionDefinitionASTNode*>(node);
        const String* name = runtime_run_entry_detail::definedFunctionName(definition);
        // The null test must come first, as the name is dereferenced for the insertion. A second
        // function of the same name stops the run even if nothing calls it.
        if (name == nullptr || !p_context.m_functionDefinitions.insert(*name, definition)) {
            return p_context.reportError(p_context.m_currentNode, String("Invalid or duplicate function definition"));
        }
    }
    // Looked up after the loop, so main may stand anywhere in the unit.
    auto found = p_context.m_functionDefinitions.find(String("main"));
    if (found == p_context.m_functionDefinitions.end()) {
        return p_context.reportError(p_context.m_currentNode,
                                     String("C script requires a definition of int main(void)"));
    }
    if (!runtime_run_entry_detail::isIntMainWithoutParameters(found->m_second)) {
        return p_context.reportError(p_context.m_currentNode, String("C script entry point must be int main(void)"));
    }
    return 1;
}

// The globals with zero-filled storage, then their initialisers in source
// order, then main; its int result is the run's return value.
bool_t RuntimeASTExecutor::runFileScopeAndMain(RuntimeContext& p_context)
{
    // The first pass covers the whole unit before the second begins, and the second is skipped if
    // the first fails. main therefore starts only with every global declared and initialised.
    if (!p_context.declareFileScope(m_translationUnit, 0) || !p_context.declareFileScope(m_translationUnit, 1)) {
        return 0;
    }
    auto found = p_context.m_functionDefinitions.find(String("main"));
    if (found == p_context.m_functionDefinitions.end()) {
        return p_context.reportError(p_context.m_currentNode,
                                     String("C script requires a definition of int main(void)"));
    }
    // Empty to match main, which checkEntry has confirmed to have no parameters.
    const Array<RuntimeValue> arguments;
    RuntimeValue result;
    if (!p_context.callScriptFunction(found->m_second, arguments, result)) {
        return 0;
    }
    // The int field can be read without testing the kind because checkEntry accepts only a main
    // that returns int. A failed call leaves m_returnValue as it was.
    m_returnValue = result.m_intValue;
    return 1;
}

}  // namespace vek
