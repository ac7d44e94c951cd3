// The per-run state of the C script executor: one RuntimeContext on the run
// entry's frame, with the run's address ids, scopes, tables of objects and
// definitions, budget and console. The interpreter's operations are its
// members; each answers false (or null) after reporting one diagnostic.
#ifndef VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_CONTEXT_H
#define VEK_LANGUAGE_RUNTIME_VEK_RUNTIME_CONTEXT_H

#include <cstdint>
#include <memory>

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/language/vek_runtime_c_value.h"
#include "vek_common/text/vek_string.h"
#include "vek_language/runtime/vek_runtime_storage.h"
#include "vek_language/runtime/vek_runtime_type.h"

namespace vek {

class ASTNode;
class CallExpressionASTNode;
class FunctionDeclaratorASTNode;
class FunctionDefinitionASTNode;
class LiteralExpressionASTNode;
class MemberExpressionASTNode;
class TranslationUnitASTNode;
class TypeNameASTNode;
class VariableDeclaratorASTNode;
struct RuntimeLexicalScope;
struct RuntimePlan;
struct RuntimeResolvedNode;
struct RuntimeScopedFunction;

// The framework allocator without its abort: the buffers of the run's
// objects and snapshots and the tables that a script grows take their
// memory from it, and a block it cannot give is a refusal.
Allocator* vek_getRuntimeObjectAllocator();

// What one entry of a run's table costs the process: the entry, the
// allocators' headers around it and its share of the buckets (a table keeps
// at most two buckets to 0.7 entries).
template <typename Table>
constexpr uint64_t kRuntimeEntryBytes = sizeof(typename Table::Entry) + 32 + 3 * sizeof(void*);
// A top object's own record in the table that holds it (a scope's
// variables, the largest of them).
constexpr uint64_t kRuntimeObjectRecordBytes = kRuntimeEntryBytes<HashMap<String, RuntimeVariable>>;
// A heap block's record in the heap table.
constexpr uint64_t kRuntimeHeapBlockBytes = kRuntimeEntryBytes<HashMap<unsigned long, RuntimeHeapBlock>>;
// An address id's entry in the live-object table.
constexpr uint64_t kRuntimeAddressBytes = kRuntimeEntryBytes<HashMap<unsigned long, RuntimeVariable*>>;

// The run's address identities: ids count up from 1 and are never reused.
// It also counts the bytes its objects hold.
struct RuntimeObjectRegistry {
    // Ends the identity of an object tree (the records keep their ids); the
    // entries' bytes go back.
    void unregisterVariable(RuntimeVariable& p_object);

    uint64_t m_lastObjectId = 0;
    // Objects whose address was taken, by id; not owned.
    HashMap<unsigned long, RuntimeVariable*> m_liveObjects;
    // What the live objects hold, in bytes: their records, their children
    // buffers, the live-object and heap entries and the snapshots of their
    // values. Whoever owns a tree or a copy gives its bytes back when it
    // ends.
    uint64_t m_objectBytes = 0;
};

// Bytes of the registry held by something that lives a while (a copy of a
// value, a staging buffer), given back when this ends.
struct RuntimeHeldBytes {
    explicit RuntimeHeldBytes(RuntimeObjectRegistry& p_registry) : m_registry(p_registry) {}
    RuntimeHeldBytes(const RuntimeHeldBytes&) = delete;
    RuntimeHeldBytes& operator=(const RuntimeHeldBytes&) = delete;
    ~RuntimeHeldBytes() { m_registry.m_objectBytes -= m_bytes; }

    RuntimeObjectRegistry& m_registry;
    uint64_t m_bytes = 0;
};

// The snapshot of a struct or union value, whose bytes count while a value
// holds it.
struct RuntimeHeldSnapshot : RuntimeSnapshot {
    explicit RuntimeHeldSnapshot(RuntimeObjectRegistry& p_registry) : m_held(p_registry) {}

    RuntimeHeldBytes m_held;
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

// The parameters and declarations of a scope that resolved names reach
// directly; later ones are found by name.
constexpr uint64_t kRuntimeScopeSlots = 16;

// A run-time scope: the file scope, or one executing block. Destroying it
// ends the ids of its objects.
struct RuntimeScope {
    // The variables come from the runtime's allocator: a table that cannot
    // grow refuses the declaration.
    RuntimeScope();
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
    // The registry's bytes that m_variables hold, their records included.
    uint64_t m_objectBytes = 0;
    // The objects of the first parameters and declarations, for resolved
    // names: a function scope's parameters from 0, then its declarations
    // from m_slotBase by position; a block's declarations from 0. Null where
    // nothing was declared.
    RuntimeVariable* m_slots[kRuntimeScopeSlots] = {};
    uint64_t m_slotBase = 0;
    // A function scope record between calls: how many entries of
    // m_variables are the parameters of its last call, their objects ended,
    // left for the next call of the same definition at its level to take
    // over; and that definition (set while the parameters are bound).
    uint64_t m_keptParameters = 0;
    const FunctionDefinitionASTNode* m_keptDefinition = nullptr;
};

// The place in a braced initializer list that the nested calls of one
// aggregate initialisation share.
struct RuntimeInitializerCursor {
    List<ASTNode*>::const_iterator m_currentElement;
    List<ASTNode*>::const_iterator m_endElement;
    // The current element's value, evaluated but not yet stored.
    RuntimeValue m_pendingValue;
    bool_t m_hasPendingValue = 0;
};

// Bytes a character pointer designates.
struct RuntimeCharacterBuffer {
    RuntimeVariable* m_object = nullptr;
    // The first byte's index among m_object's children.
    uint64_t m_first = 0;
    // Bytes from m_first to the end of the object.
    uint64_t m_count = 0;
    // True when the bytes are m_object's children; false when m_object is
    // the one character.
    bool_t m_elements = 0;
};

// A parameter of a script function as its calls bind it.
struct RuntimeResolvedParameter {
    RuntimeType m_type;
    // The declared name's node; null when the parameter is refused.
    const ASTNode* m_name = nullptr;
};

// The signature of a script function definition as its calls check it:
// whether the return type is one a call supports, the type, and the
// parameters in order.
struct RuntimeResolvedSignature {
    bool_t m_returnTypeSupported = 0;
    RuntimeType m_returnType;
    Array<RuntimeResolvedParameter> m_parameters;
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
    bool_t consumeSteps(uint64_t p_cost)
    {
        // Without a cancel poll and within the budget the steps are only
        // counted.
        if (m_cancelCallback == nullptr && m_stepsLeft >= p_cost) {
            m_stepsLeft -= p_cost;
            return 1;
        }
        return pollAndConsumeSteps(p_cost);
    }
    // The poll, then the budget.
    bool_t pollAndConsumeSteps(uint64_t p_cost);
    bool_t writeOutput(const String& p_text, RuntimeValue& p_result, int32_t p_value);

    // Reads and snapshots. A snapshot's children count against the memory
    // bound; whoever holds the copy gives them back.
    bool_t readScalar(const RuntimeScalarCell& p_cell, RuntimeValue& p_value);
    bool_t copyToSnapshot(const RuntimeVariable& p_object, RuntimeSnapshot& p_snapshot);
    // The same, with the copy's bytes added to p_held (a partial copy's as
    // well).
    bool_t copyToHeldSnapshot(const RuntimeVariable& p_object, RuntimeSnapshot& p_snapshot, RuntimeHeldBytes& p_held);

    // The memory bound. Counts p_bytes more for the run's objects; false,
    // with nothing counted, when they would hold more than the bound or the
    // process cannot hold them. It reports nothing.
    bool_t holdObjectBytes(uint64_t p_bytes);
    // Whether the process can hold the buckets that one more entry may make
    // a table of p_size entries in p_bucketCount buckets double to: a large
    // growth is asked for as a large buffer is.
    bool_t canGrowTable(uint64_t p_size, uint64_t p_bucketCount);
    // Sizes an empty children array to p_count records, counted; false with
    // nothing sized or counted when the bytes cannot be held or had.
    bool_t sizeObjectChildren(Array<RuntimeVariable>& p_children, uint64_t p_count);
    bool_t sizeSnapshotChildren(Array<RuntimeSnapshot>& p_children, uint64_t p_count);
    // Counts the record of a top object just entered in one of the run's
    // tables, added to p_ownerBytes; a refusal is reported as refuseObject's.
    bool_t holdObjectRecord(const RuntimeType& p_type, uint64_t& p_ownerBytes);
    // Reports that an object of the type does not fit within the runtime
    // limit; false.
    bool_t refuseObject(const RuntimeType& p_type);
    // Enters the object in the live-object table under p_id, its entry
    // counted; false, reporting nothing, when it cannot be held or entered.
    bool_t registerObject(RuntimeVariable& p_object, uint64_t p_id);

    // Script objects and string literals.
    bool_t createScriptObject(RuntimeVariable& p_variable, const RuntimeType& p_type, uint64_t p_depth);
    // A top object whose owner gives its bytes back when it ends it: they
    // are added to p_ownerBytes, a partly built tree's as well.
    bool_t createOwnedScriptObject(RuntimeVariable& p_variable, const RuntimeType& p_type, uint64_t& p_ownerBytes);
    RuntimeAggregate* getAggregateLayout(uint64_t p_aggregateId);
    RuntimeVariable* getStringLiteralObject(const LiteralExpressionASTNode* p_literal);
    // Counts the new array's record and tree; a failure leaves nothing of
    // them counted.
    bool_t fillStringLiteralObject(RuntimeVariable& p_variable, const String& p_bytes);
    bool_t applyStringInitializer(const LiteralExpressionASTNode* p_literal, RuntimeVariable& p_array);

    // Arithmetic, conversions and stores.
    bool_t applyBinaryOperator(const String& p_operator, const RuntimeValue& p_left, const RuntimeValue& p_right,
                               RuntimeValue& p_result);
    bool_t storeScalar(RuntimeScalarCell& p_cell, const RuntimeValue& p_value, RuntimeValue* p_out);
    bool_t checkPointerConversion(RuntimePointer& p_pointer, const RuntimeType& p_destinationPointee);
    bool_t assignObject(RuntimeVariable& p_object, const RuntimeValue& p_value, RuntimeValue* p_out);
    // The same for an int value given as the int.
    bool_t assignInt(RuntimeVariable& p_object, int32_t p_number, RuntimeValue* p_out);

    // Declarations.
    bool_t declareFileScope(const TranslationUnitASTNode* p_unit, uint32_t p_pass);
    bool_t declareLocal(const TypeNameASTNode* p_specifiers, const VariableDeclaratorASTNode* p_declarator,
                        RuntimeScope& p_scope, uint64_t p_position, RuntimeVariable** p_object);
    bool_t performDeclarations(RuntimeScope& p_scope, uint64_t p_target)
    {
        // Nothing new to declare: only the visible count changes.
        if (p_scope.m_performedDeclarations >= p_target) {
            p_scope.m_visibleDeclarations = p_target;
            return 1;
        }
        return performNewDeclarations(p_scope, p_target);
    }
    // The declarations from the performed count up to p_target.
    bool_t performNewDeclarations(RuntimeScope& p_scope, uint64_t p_target);

    // Statements and script function calls.
    bool_t callScriptFunction(const FunctionDefinitionASTNode* p_definition, const Array<RuntimeValue>& p_arguments,
                              RuntimeValue& p_result);

    // Expressions and initialisers.
    bool_t evaluateExpression(const ASTNode* p_node, RuntimeScope& p_scope, RuntimeValue& p_value);
    // The same into a value that holds the default value (just made or
    // reset), which is then not reset again.
    bool_t evaluateIntoNewValue(const ASTNode* p_node, RuntimeScope& p_scope, RuntimeValue& p_value);
    bool_t evaluateCondition(const ASTNode* p_node, RuntimeScope& p_scope, bool_t& p_truth);
    bool_t initializeObject(const ASTNode* p_initializer, RuntimeVariable& p_object, RuntimeScope& p_scope);
    bool_t initializeAggregateElements(RuntimeInitializerCursor& p_cursor, RuntimeScope& p_scope,
                                       RuntimeVariable& p_aggregate);

    // Lvalues, pointers and function designators.
    RuntimeVariable* resolvePointer(const RuntimePointer& p_pointer, bool_t p_access);
    RuntimePointer makeObjectPointer(RuntimeVariable& p_object);
    RuntimeVariable* resolveLvalue(const ASTNode* p_node, RuntimeScope& p_scope, bool_t& p_isConst);
    RuntimeVariable* resolveWritableLvalue(const ASTNode* p_node, RuntimeScope& p_scope);
    bool_t resolveNamedArrayElement(const MemberExpressionASTNode* p_subscript, RuntimeScope& p_scope,
                                    bool_t& p_isConst, RuntimeVariable*& p_element);
    bool_t evaluateAddress(const ASTNode* p_node, RuntimeScope& p_scope, RuntimePointer& p_pointer);
    bool_t readObject(RuntimeVariable& p_object, RuntimeValue& p_value, bool_t p_isConst);
    bool_t applyPointerOperator(const String& p_operator, const RuntimeValue& p_left, const RuntimeValue& p_right,
                                RuntimeValue& p_result);
    bool_t findMemberIndex(uint64_t p_aggregateId, const String& p_name, uint64_t& p_index);
    bool_t resolveFunctionDesignator(const String& p_name, RuntimeScope& p_scope, RuntimeValue& p_value);

    // Heap, character buffers and memory functions.
    bool_t bindHeapBlockType(RuntimeVariable& p_storage, RuntimeType p_elementType);
    bool_t resolveCharacterBuffer(const RuntimeValue& p_pointer, RuntimeCharacterBuffer& p_buffer);
    bool_t readCString(const RuntimeValue& p_pointer, String& p_text);
    bool_t callStringFunction(const String& p_name, Array<RuntimeValue>& p_arguments, RuntimeValue& p_result);
    bool_t callMemset(Array<RuntimeValue>& p_arguments, RuntimeValue& p_result);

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
    // Resolved at each definition's first call.
    HashMap<const FunctionDefinitionASTNode*, RuntimeResolvedSignature> m_signatures;
    // The definition last called with its signature and plan held by the
    // tables above, and those two; null before.
    const FunctionDefinitionASTNode* m_lastCalledDefinition = nullptr;
    const RuntimeResolvedSignature* m_lastCalledSignature = nullptr;
    const RuntimePlan* m_lastCalledPlan = nullptr;
    HashMap<unsigned long, const TypeNameASTNode*> m_aggregateDefinitions;
    // Owned.
    HashMap<unsigned long, RuntimeAggregate*> m_aggregateLayouts;
    uint64_t m_stepBudget = 1000000;
    uint64_t m_stepsLeft = 1000000;
    bool_t m_refillStepsOnOutput = 0;
    // The bound on m_objects.m_objectBytes: the executor's memory limit.
    uint64_t m_objectByteLimit = uint64_t(512) << 20;
    // Bytes held since the process's headroom was last asked.
    uint64_t m_uncheckedObjectBytes = 0;
    uint64_t m_callDepth = 0;
    // An empty function scope record for the next call nesting level, and
    // back: its objects end as a destroyed scope's would, and it is kept
    // for the next call at its level.
    RuntimeScope& takeFunctionScope();
    void giveBackFunctionScope(RuntimeScope& p_scope);
    // The function scope records by call nesting level; owned.
    Array<RuntimeScope*> m_functionScopes;
    uint64_t m_functionScopeDepth = 0;
    // The argument buffers of the call expressions in progress, one per
    // nesting level; owned, each kept for the next call at its level.
    Array<Array<RuntimeValue>*> m_argumentBuffers;
    uint64_t m_argumentDepth = 0;
    // Expression evaluations and initialisations in progress over the whole
    // run (all calls): bounds the native recursion.
    uint64_t m_evaluationDepth = 0;
    // While set, a scalar array's elements are built zero-filled: the first
    // one is reset before the others copy it.
    bool_t m_zeroFillScalarElements = 0;
    // The int shortcuts of reads, stores and binary operators, element
    // pointers sharing their array's element type, and planned name
    // resolutions; off, every value takes the general path and every name
    // is searched for (tests compare the two).
    bool_t m_takeShortcuts = 1;
};

// The bytes of a string literal's text, adjacent quoted pieces joined and
// escapes decoded; false when the text does not decode.
bool_t vek_decodeRuntimeStringLiteral(const LiteralExpressionASTNode* p_literal, String& p_bytes);
// One escape sequence of a character or string literal: p_at is just after
// the backslash and moves past the sequence; false when it is no escape or
// its value exceeds 255.
bool_t vek_decodeRuntimeEscape(const char* p_text, size_t p_length, size_t& p_at, uint32_t& p_value);

// The object a name designates in a scope, or null; reports nothing.
RuntimeVariable* vek_findVisibleVariable(const String& p_name, RuntimeScope& p_scope);
// The same for an identifier node of the name, through its planned
// resolution where the scope chain has the planned shape; p_resolution, when
// given, gets that resolution, or null when the name was searched for.
RuntimeVariable* vek_findNamedVariable(RuntimeContext& p_context, const ASTNode* p_identifier, const String& p_name,
                                       RuntimeScope& p_scope, const RuntimeResolvedNode** p_resolution = nullptr);
// Enters in the plan's scopes where each identifier of the function's
// instructions finds its object (the definition gives the parameters).
void vek_resolveRuntimePlanNames(RuntimeContext& p_context, const FunctionDefinitionASTNode* p_definition,
                                 RuntimePlan& p_plan);
// The block-scope prototype of a name in effect at a declaration count of
// one lexical scope, or null.
const RuntimeScopedFunction* vek_findScopedFunction(const String& p_name, const RuntimeLexicalScope* p_scope,
                                                    uint64_t p_declarationCount);
// A call node: the callee by name or function value, then the call.
bool vek_evaluateCallExpression(RuntimeContext& p_context, const CallExpressionASTNode* p_call, RuntimeScope& p_scope,
                                RuntimeValue& p_result);
// malloc, calloc, realloc and free.
bool vek_callHeapFunction(RuntimeContext& p_context, const String& p_name, Array<RuntimeValue>& p_arguments,
                          RuntimeValue& p_result);

}  // namespace vek

#endif
