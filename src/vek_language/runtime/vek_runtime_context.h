// The per-run state of the C script executor: one RuntimeContext on the run
// entry's frame, with the run's address ids, scopes, tables of objects and
// definitions, budget and console. The interpreter's operations are its
// members; each answers false (or null) after reporting one diagnostic.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_CONTEXT_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_CONTEXT_H

#include <cstdint>
#include <memory>

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/runtime/vek_runtime_storage.h"
#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

class ASTNode;
class FunctionDeclaratorASTNode;
class FunctionDefinitionASTNode;
class LiteralExpressionASTNode;
class TypeNameASTNode;
class VariableDeclaratorASTNode;
struct RuntimeLexicalScope;
struct RuntimePlan;

// The run's address identities: ids count up from 1 and are never reused.
struct RuntimeObjectRegistry {
    // Ends the identity of an object tree (the records keep their ids).
    void unregisterVariable(RuntimeVariable& p_object);

    uint64_t m_lastObjectId = 0;
    // Objects whose address was taken, by id; not owned.
    HashMap<unsigned long, RuntimeVariable*> m_liveObjects;
};

// A name of a scope bound to storage elsewhere (an extern declaration's
// global, a block-scope static).
struct RuntimeStorageBinding {
    // Null when an extern declaration found no global.
    RuntimeVariable* m_storage = nullptr;
    uint64_t m_position = 0;
};

// A file-scope function declarator.
struct RuntimeFunctionDeclaration {
    const TypeNameASTNode* m_specifiers = nullptr;
    const FunctionDeclaratorASTNode* m_declarator = nullptr;
};

// A run-time scope: the file scope, or one executing block. Destroying it
// ends the ids of its objects.
struct RuntimeScope {
    RuntimeScope() = default;
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;
    ~RuntimeScope();

    RuntimeScope* m_parent = nullptr;
    const RuntimeLexicalScope* m_lexicalScope = nullptr;
    RuntimeObjectRegistry* m_objectRegistry = nullptr;
    // A variable or binding is visible when its position is not above this.
    uint64_t m_visibleDeclarations = 0;
    uint64_t m_performedDeclarations = 0;
    HashMap<String, RuntimeVariable> m_variables;
    HashMap<String, RuntimeStorageBinding> m_bindings;
};

// One run. Built with every table empty; the run entry (or a test) sets the
// pointers and copies the executor's configuration into it.
struct RuntimeContext {
    RuntimeContext();
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;
    ~RuntimeContext();

    // Diagnostics, budget and console output.
    bool_t reportError(const ASTNode*& p_position, const String& p_text);
    bool_t consumeSteps(uint64_t p_cost);
    bool_t writeOutput(const String& p_text, RuntimeValue& p_result, int32_t p_value);

    // Reads and snapshots.
    bool_t readScalar(const RuntimeScalarCell& p_cell, RuntimeValue& p_value);
    bool_t copyToSnapshot(const RuntimeVariable& p_object, RuntimeSnapshot& p_snapshot);

    // Script objects and string literals.
    bool_t createScriptObject(RuntimeVariable& p_variable, const RuntimeType& p_type, uint64_t p_depth);
    RuntimeAggregate* getAggregateLayout(uint64_t p_aggregateId);
    RuntimeVariable* getStringLiteralObject(const LiteralExpressionASTNode* p_literal);
    bool_t fillStringLiteralObject(RuntimeVariable& p_variable, const String& p_bytes);
    bool_t applyStringInitializer(const LiteralExpressionASTNode* p_literal, RuntimeVariable& p_array);

    // Arithmetic, conversions and stores.
    bool_t applyBinaryOperator(const String& p_operator, const RuntimeValue& p_left, const RuntimeValue& p_right,
                               RuntimeValue& p_result);
    bool_t storeScalar(RuntimeScalarCell& p_cell, const RuntimeValue& p_value, RuntimeValue* p_out);
    bool_t checkPointerConversion(RuntimePointer& p_pointer, const RuntimeType& p_destinationPointee);
    bool_t assignObject(RuntimeVariable& p_object, const RuntimeValue& p_value, RuntimeValue* p_out);

    String* m_lastError = nullptr;
    HashMap<String, RuntimeCHostBinding>* m_hostBindings = nullptr;
    RuntimeOutputCallback* m_outputCallback = nullptr;
    void* m_outputUserData = nullptr;
    RuntimeInputCallback* m_inputCallback = nullptr;
    void* m_inputUserData = nullptr;
    RuntimeCancelCallback* m_cancelCallback = nullptr;
    void* m_cancelUserData = nullptr;
    // The last node reached that carries a source line.
    const ASTNode* m_currentNode = nullptr;
    // Console input read ahead: -2 none, -1 end of input, else 0..255.
    int32_t m_inputLookahead = -2;
    RuntimeObjectRegistry m_objects;
    HashMap<unsigned long, RuntimeHeapBlock> m_heapBlocks;
    uint64_t m_heapBytes = 0;
    RuntimeScope m_globalScope;
    HashMap<const VariableDeclaratorASTNode*, RuntimeVariable> m_staticLocals;
    HashMap<const LiteralExpressionASTNode*, RuntimeVariable> m_stringLiterals;
    HashMap<String, RuntimeVariable> m_hostStrings;
    HashMap<String, const FunctionDefinitionASTNode*> m_functionDefinitions;
    HashMap<String, RuntimeFunctionDeclaration> m_functionDeclarations;
    HashMap<String, std::shared_ptr<const RuntimeFunctionSignature>> m_functionSignatures;
    // Owned.
    HashMap<const FunctionDefinitionASTNode*, RuntimePlan*> m_plans;
    HashMap<unsigned long, const TypeNameASTNode*> m_aggregateDefinitions;
    // Owned.
    HashMap<unsigned long, RuntimeAggregate*> m_aggregateLayouts;
    uint64_t m_stepBudget = 1000000;
    uint64_t m_stepsLeft = 1000000;
    bool_t m_refillStepsOnOutput = 0;
    uint64_t m_callDepth = 0;
};

// The bytes of a string literal's text, adjacent quoted pieces joined and
// escapes decoded; false when the text does not decode.
bool_t vek_decodeRuntimeStringLiteral(const LiteralExpressionASTNode* p_literal, String& p_bytes);

}  // namespace vek

#endif
