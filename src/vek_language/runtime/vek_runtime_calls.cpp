// Call expressions: the callee by name or through a function value, the
// argument checks and conversions, and the dispatch to a script function,
// a host function or a built-in one.
#include <memory>
#include <new>
#include <utility>

#include "vek_language/ansi_c/vek_ansi_c_builtin_types.h"
#include "vek_language/runtime/vek_runtime_context.h"
#include "vek_language/runtime/vek_runtime_library.h"
#include "vek_language/runtime/vek_runtime_plan.h"
#include "vek_language/runtime/vek_runtime_printf.h"
#include "vek_language/syntax/vek_ast_expression_nodes.h"

namespace vek {

namespace runtime_calls_detail {

// The callee of one call: its name (owned by the tree or the value's
// source) and the signature the arguments are checked against.
struct CallTarget {
    // Both ways findCallee can succeed set the name, so dispatch reads it without a null check.
    const String* m_name = nullptr;
    // Shared ownership keeps the signature alive after the local value it was taken from ends with
    // findCallee.
    std::shared_ptr<RuntimeFunctionSignature> m_signature;
    // A call by name of a script function: no signature, no promotions.
    bool_t m_isScriptByName = 0;
    // That function's definition.
    const FunctionDefinitionASTNode* m_definition = nullptr;
};

// The argument buffer of one call expression, taken from the context's
// buffers for its nesting level and given back emptied, so a call does not
// allocate for its arguments.
class ArgumentBuffer {
public:
    // Calls nested in the arguments use the next level: in f(g(1), h(2)), f holds level 0 while g
    // takes level 1, gives it back, and h takes it again. The context stores pointers to the
    // arrays, so adding a level does not move an array that an outer call is still filling.
    explicit ArgumentBuffer(RuntimeContext& p_context) : m_context(p_context), m_values(nullptr)
    {
        const uint64_t level = p_context.m_argumentDepth;
        if (level < p_context.m_argumentBuffers.getSize()) {
            m_values = p_context.m_argumentBuffers.m_data[level];
        } else {
            m_values = new (std::nothrow) Array<RuntimeValue>();
            if (m_values != nullptr) {
                p_context.m_argumentBuffers.pushBack(m_values);
                // The size shows whether the append took effect. If it did not, nothing else owns
                // the new array, so it is freed here and take will answer null.
                if (p_context.m_argumentBuffers.getSize() != level + 1) {
                    delete m_values;
                    m_values = nullptr;
                }
            }
        }
        // The depth is raised even without a buffer, because the destructor lowers it in either
        // case.
        ++p_context.m_argumentDepth;
    }
    ArgumentBuffer(const ArgumentBuffer&) = delete;
    ArgumentBuffer& operator=(const ArgumentBuffer&) = delete;
    // The values end here, as a buffer of the call's own would.
    ~ArgumentBuffer()
    {
        if (m_values != nullptr) {
            for (size_t index = 0; index < m_values->getSize(); ++index) {
                // Shrinking the size keeps the element storage, so each value is reset by hand;
                // otherwise the next call at this level could find an old argument in its slot.
                m_values->m_data[index].reset();
            }
            m_values->setSizeWithinCapacity(0);
        }
        --m_context.m_argumentDepth;
    }

    // p_count default values (each reset when its call ended, or never
    // used); null when no buffer could be had.
    Array<RuntimeValue>* take(size_t p_count)
    {
        if (m_values == nullptr) {
            return nullptr;
        }
        m_values->setSizeWithinCapacity(0);
        if (!m_values->resize(p_count)) {
            return nullptr;
        }
        return m_values;
    }

private:
    RuntimeContext& m_context;
    Array<RuntimeValue>* m_values;
};

bool_t hasDiagnostic(const RuntimeContext& p_context)
{
    return p_context.m_lastError != nullptr && !p_context.m_lastError->isEmpty();
}

// Follows C's name rules: a variable in scope hides a function of the same name, so with a
// function add and a local pointer add, the call add(1) goes through the pointer. A name that is
// no variable is tried as a script definition, then as a declared function, and is otherwise left
// for dispatch to find.
bool_t findCallee(RuntimeContext& p_context, const ASTNode* p_callee, RuntimeScope& p_scope, CallTarget& p_target)
{
    if (p_callee != nullptr && p_callee->getStoredKind() == VEK_AST_NODE_KIND_IDENTIFIER_EXPRESSION) {
        const IdentifierExpressionASTNode* identifier = static_cast<const IdentifierExpressionASTNode*>(p_callee);
        const RuntimeResolvedNode* resolution = nullptr;
        if (!identifier->m_hasEnumValue &&
            vek_findNamedVariable(p_context, identifier, identifier->m_name, p_scope, &resolution) == nullptr) {
            // The name is set before the lookups, so a function without a declaration can still be
            // reached by name among the host and built-in functions.
            p_target.m_name = &identifier->m_name;
            // The definitions stay as they are for the whole run.
            if (resolution != nullptr && resolution->m_definition != nullptr) {
                p_target.m_isScriptByName = 1;
                p_target.m_definition = resolution->m_definition;
                return 1;
            }
            // The map is searched when the resolved node brought no definition with it.
            auto definition = p_context.m_functionDefinitions.find(identifier->m_name);
            if (definition != p_context.m_functionDefinitions.end()) {
                p_target.m_isScriptByName = 1;
                p_target.m_definition = definition->m_second;
                return 1;
            }
            RuntimeValue designator;
            if (p_context.resolveFunctionDesignator(identifier->m_name, p_scope, designator)) {
                // The declared type governs the argument checks where there is one; the function's
                // own signature stands in for it.
                p_target.m_signature = designator.m_declaredSignature != nullptr ? designator.m_declaredSignature
                                                                                 : designator.m_functionSignature;
                return 1;
            }
            // Without a declaration the call goes on unchecked.
            return !hasDiagnostic(p_context);
        }
    }
    // A callee that is not a plain function name is evaluated like any other expression, and this
    // happens before the arguments are.
    RuntimeValue value;
    if (!p_context.evaluateExpression(p_callee, p_scope, value)) {
        return 0;
    }
    // The tests go from the general to the specific, each with its own message: a value that is no
    // function pointer at all, one that points nowhere, then one whose type does not fit its
    // function.
    if (value.m_declaredSignature == nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Called expression requires a function pointer"));
    }
    if (value.m_functionName == nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Call through a null function pointer"));
    }
    // Compares the pointer's declared type with the signature of the function it points to, so a
    // mismatch is stopped before an argument is evaluated.
    if (!vek_isRuntimeSignatureCompatible(value.m_declaredSignature, value.m_functionSignature)) {
        return p_context.reportError(p_context.m_currentNode, String("Call through an incompatible function pointer"));
    }
    // Only the name goes on, not a definition, so dispatch has to look up a script function that
    // is called through a pointer.
    p_target.m_name = value.m_functionName;
    p_target.m_signature = value.m_declaredSignature;
    return 1;
}

// Each prototyped parameter converts its argument as an assignment would.
bool_t convertToParameters(RuntimeContext& p_context, const RuntimeFunctionSignature& p_signature,
                           Array<RuntimeValue>& p_arguments)
{
    // The loop ends with the shorter list. For a prototype of one parameter followed by an
    // ellipsis and 3 arguments, only argument 0 is converted; 1 and 2 are left to
    // promoteArguments.
    size_t index = 0;
    for (auto it = p_signature.m_parameterTypes.begin();
         it != p_signature.m_parameterTypes.end() && index < p_arguments.getSize(); ++it, ++index) {
        const RuntimeType& parameter = *it;
        RuntimeValue& argument = p_arguments.m_data[index];
        // A struct or union has no scalar conversion: it must already be a snapshot of the same
        // aggregate type, and not of an array, and is then passed on unchanged.
        if (parameter.m_kind == RUNTIME_TYPE_KIND_BASIC && parameter.m_aggregateId != 0) {
            const std::shared_ptr<RuntimeSnapshot>& snapshot = argument.m_aggregate;
            if (snapshot == nullptr || snapshot->m_isArray ||
                snapshot->m_cell.m_aggregateId != parameter.m_aggregateId) {
                return p_context.reportError(p_context.m_currentNode,
                                             String("Function pointer parameter requires a compatible struct or union "
                                                    "value"));
            }
            continue;
        }
        // A temporary cell of the parameter's type makes storeScalar apply the assignment
        // conversion and hand back the stored value, so 3.9 given to an int parameter arrives as
        // 3.
        RuntimeScalarCell cell;
        cell.setType(parameter);
        RuntimeValue converted;
        if (!p_context.storeScalar(cell, argument, &converted)) {
            return 0;
        }
        argument = std::move(converted);
    }
    return 1;
}

// float to double, the small integer types to their promoted type.
bool_t promoteArguments(Array<RuntimeValue>& p_arguments, size_t p_first)
{
    // p_first is the number of prototyped parameters, already converted to their exact types.
    // Without a prototype it is 0 and the whole list is promoted, so a char 65 becomes an int 65
    // and a float 1.5 a double 1.5.
    for (size_t index = p_first; index < p_arguments.getSize(); ++index) {
        RuntimeValue& argument = p_arguments.m_data[index];
        const uint32_t type = vek_getRuntimeNumberType(argument);
        const uint32_t rank = vek_getAnsiCBuiltinTypeLayout(type).m_rank;
        uint32_t promoted = type;
        if (type == VEK_ANSI_C_BUILTIN_TYPE_FLOAT) {
            // float has a rule of its own; the integer branch goes by rank, and a type outside
            // that range keeps its value as it is.
            promoted = VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
        } else if (rank >= VEK_ANSI_C_RANK_CHAR && rank <= VEK_ANSI_C_RANK_LONG_LONG) {
            promoted = vek_promoteAnsiCIntegerType(type);
        }
        if (promoted == type) {
            continue;
        }
        RuntimeValue converted;
        if (!argument.convertTo(promoted, converted)) {
            // A number of its own type always converts; nothing else gets here.
            continue;
        }
        argument = std::move(converted);
    }
    return 1;
}

bool_t isNamed(const String& p_name, const char* p_text) { return p_name == p_text; }

// The order sets who wins a shared name: a script definition comes before a host function, and a
// host function before a built-in one. A host that binds printf therefore replaces the built-in
// printf.
bool_t dispatch(RuntimeContext& p_context, const CallTarget& p_target, Array<RuntimeValue>& p_arguments,
                RuntimeValue& p_result)
{
    // The definitions stay as they are for the whole run.
    if (p_target.m_isScriptByName) {
        return p_context.callScriptFunction(p_target.m_definition, p_arguments, p_result);
    }
    const String& name = *p_target.m_name;
    // Catches script functions called through a pointer, which arrive here with a name but no
    // definition.
    auto definition = p_context.m_functionDefinitions.find(name);
    if (definition != p_context.m_functionDefinitions.end()) {
        return p_context.callScriptFunction(definition->m_second, p_arguments, p_result);
    }
    // The bindings pointer may be null, in which case the search goes straight to the built-in
    // names.
    if (p_context.m_hostBindings != nullptr) {
        auto binding = p_context.m_hostBindings->find(name);
        if (binding != p_context.m_hostBindings->end()) {
            return vek_callRuntimeHostFunction(p_context, name, binding->m_second, p_target.m_signature, p_arguments,
                                               p_result);
        }
    }
    // The functions named from here to printf receive the runtime values themselves; the library
    // functions after them get the converted host form.
    if (isNamed(name, "malloc") || isNamed(name, "calloc") || isNamed(name, "realloc") || isNamed(name, "free")) {
        return vek_callHeapFunction(p_context, name, p_arguments, p_result);
    }
    if (isNamed(name, "memset")) {
        return p_context.callMemset(p_arguments, p_result);
    }
    if (isNamed(name, "strlen") || isNamed(name, "strcmp") || isNamed(name, "memcpy")) {
        return p_context.callStringFunction(name, p_arguments, p_result);
    }
    if (isNamed(name, "printf")) {
        return vek_callRuntimePrintf(p_context, p_arguments, p_result);
    }
    Array<RuntimeCValue> values;
    Array<RuntimeScalarCell*> cells;
    // Conversion comes before the name is known to exist, so an argument that cannot be converted
    // is what gets reported, even for an unknown function.
    if (!vek_convertRuntimeHostArguments(p_context, p_arguments, values, cells)) {
        return 0;
    }
    // found tells an unknown name from a failed call: a failure returns 0 at once, while success
    // with found still 0 means the library has no such function.
    bool_t found = 0;
    if (!vek_callRuntimeLibraryFunction(p_context, name, values, cells, p_result, found)) {
        return 0;
    }
    if (!found) {
        String message("Function '");
        message += name;
        message += "' is unavailable in this C script";
        return p_context.reportError(p_context.m_currentNode, message);
    }
    return 1;
}

}  // namespace runtime_calls_detail

// The callee is settled first, then the count, then the arguments are evaluated, converted and
// promoted, and only then does the call run. A failure at one stage keeps the later ones from
// starting.
bool vek_evaluateCallExpression(RuntimeContext& p_context, const CallExpressionASTNode* p_call, RuntimeScope& p_scope,
                                RuntimeValue& p_result)
{
    using namespace runtime_calls_detail;
    if (p_call == nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Missing expression"));
    }
    CallTarget target;
    if (!findCallee(p_context, p_call->m_callee, p_scope, target)) {
        return 0;
    }
    const size_t count = p_call->m_arguments.getSize();
    size_t fixedCount = 0;
    // This borrowed pointer stays valid because target holds the signature until the function
    // returns.
    const RuntimeFunctionSignature* signature = target.m_signature.get();
    if (signature != nullptr && signature->m_hasPrototype) {
        const size_t parameters = signature->m_parameterTypes.getSize();
        // The count is checked before evaluation, so a wrong call has no side effects from its
        // arguments. With 2 parameters, 1 argument fails, 2 pass, and 3 pass only for a variadic
        // function. A script function called by name has no signature here, so its count is not
        // checked at this point.
        if (count < parameters || (count > parameters && !signature->m_isVariadic)) {
            return p_context.reportError(p_context.m_currentNode,
                                         String("Wrong number of arguments for function call"));
        }
        fixedCount = parameters;
    }

    // The buffer is taken after the callee's own calls have finished and before the arguments are
    // evaluated, so calls inside the arguments get a deeper level. Its destructor empties it on
    // each return below.
    ArgumentBuffer buffer(p_context);
    Array<RuntimeValue>* taken = buffer.take(count);
    if (taken == nullptr) {
        return p_context.reportError(p_context.m_currentNode, String("Unable to allocate function arguments"));
    }
    Array<RuntimeValue>& arguments = *taken;
    // Arguments are evaluated from left to right. C leaves the order open, so scripts run here get
    // a fixed one.
    size_t index = 0;
    for (auto it = p_call->m_arguments.begin(); it != p_call->m_arguments.end(); ++it, ++index) {
        if (!p_context.evaluateIntoNewValue(*it, p_scope, arguments.m_data[index])) {
            return 0;
        }
    }
    if (signature != nullptr && signature->m_hasPrototype && !convertToParameters(p_context, *signature, arguments)) {
        return 0;
    }
    // A script function called by name gets its arguments as evaluated. Other calls promote what
    // no prototype covers, after the conversion, so that a char or float parameter keeps its
    // declared type.
    if (!target.m_isScriptByName) {
        promoteArguments(arguments, fixedCount);
    }
    return dispatch(p_context, target, arguments, p_result) ? true : false;
}

}  // namespace vek
