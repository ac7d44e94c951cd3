/*
 * Holds what a run of a translation unit needs and leaves behind: the unit, host functions,
 * callbacks, limits, return value and error message. The executor keeps one reference to its unit,
 * taken in setTranslationUnit and given back in releaseState. Resetting only overwrites fields, so
 * releasing has to come first, as clear does it. While m_running is set, most changes are silently
 * ignored; the output and input callbacks can still be replaced.
 */
#include "vek_language/runtime/vek_runtime_ast_executor.h"

#include "vek_language/syntax/vek_ast_declaration_nodes.h"

namespace vek {

namespace runtime_ast_executor_detail {

// The executor's private part: its steps run the executor's own.
class RuntimeASTExecutorPart : public RuntimeASTExecutorReserved {
public:
    using RuntimeASTExecutorReserved::RuntimeASTExecutorReserved;

    void destroy() override { delete this; }
    void init_This() override { m_object->resetState(); }
    void release_This() override { m_object->releaseState(); }
    void copy_This(const IObject* p_src) override
    {
        // Goes straight to the copy step without a clear, so that step has to replace the old unit
        // and bindings itself.
        m_object->copy_Backwards(vek_classObjectOf<RuntimeASTExecutor>(p_src));
    }
};

}  // namespace runtime_ast_executor_detail

RuntimeASTExecutor::RuntimeASTExecutor()
    : ASTExecutor(),
      m_reservedRuntimeASTExecutor(nullptr),
      m_translationUnit(nullptr),
      m_errorMessage(),
      m_returnValue(0),
      m_hasReturnValue(0),
      m_running(0),
      m_hostFunctions(),
      m_outputCallback(nullptr),
      m_inputCallback(nullptr),
      m_cancelCallback(nullptr),
      m_outputUserData(nullptr),
      m_inputUserData(nullptr),
      m_cancelUserData(nullptr),
      m_executionLimit(kDefaultExecutionLimit),
      m_refillStepsOnOutput(0),
      m_memoryLimit(kDefaultMemoryLimit)
{
    m_reservedRuntimeASTExecutor = new runtime_ast_executor_detail::RuntimeASTExecutorPart(this);
    // Relies on m_running being 0 from the initializer list, since a running executor ignores the
    // reset.
    resetState();
}

RuntimeASTExecutor::~RuntimeASTExecutor()
{
    releaseState();
    m_reservedRuntimeASTExecutor->destroy();
    m_reservedRuntimeASTExecutor = nullptr;
}

VEK_DEFINE_CLASS_IDENTITY(RuntimeASTExecutor, ASTExecutor, VEK_RUNTIME_AST_EXECUTOR_CLASS_GUID)

RuntimeASTExecutorReserved* RuntimeASTExecutor::getRuntimeASTExecutorReserved()
{
    return m_reservedRuntimeASTExecutor;
}

// Not while running: a host function must not take the unit or the
// bindings from under the run.
void RuntimeASTExecutor::resetState()
{
    if (m_running) {
        return;
    }
    // Drops the pointer without releasing the unit; a unit still held here would keep its
    // reference for good.
    m_translationUnit = nullptr;
    m_returnValue = 0;
    m_hasReturnValue = 0;
    m_outputCallback = nullptr;
    m_inputCallback = nullptr;
    m_cancelCallback = nullptr;
    m_outputUserData = nullptr;
    m_inputUserData = nullptr;
    m_cancelUserData = nullptr;
    m_executionLimit = kDefaultExecutionLimit;
    m_refillStepsOnOutput = 0;
    m_memoryLimit = kDefaultMemoryLimit;
}

void RuntimeASTExecutor::releaseState()
{
    if (m_running) {
        return;
    }
    if (m_translationUnit != nullptr) {
        TranslationUnitASTNode* unit = m_translationUnit;
        // Emptied before the release, so that code run by the release cannot find the unit through
        // this executor.
        m_translationUnit = nullptr;
        unit->release();
    }
    m_errorMessage.clear();
}

void RuntimeASTExecutor::clear()
{
    if (m_running) {
        return;
    }
    // Comes before resetState, which would lose the pointer to the unit.
    releaseState();
    m_hostFunctions.clear();
    ASTExecutor::clear();
    resetState();
}

void RuntimeASTExecutor::copyFromSameClass(const IObject* p_src)
{
    const RuntimeASTExecutor* source = vek_classObjectOf<RuntimeASTExecutor>(p_src);
    VEK_ASSERT(source != NULL);
    // Copying from itself has to stop here, because the clear below would wipe the source.
    if (m_running || source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

IObject* RuntimeASTExecutor::clone()
{
    // The new executor starts with m_running at 0 and the copy does not carry that flag over, so a
    // clone made during a run is not running itself.
    RuntimeASTExecutor* object = new RuntimeASTExecutor();
    object->copyFromSameClass(this);
    return object;
}

// Also reached through a wrapper's copy step, so it refuses a running
// executor itself.
void RuntimeASTExecutor::copy_Backwards(const RuntimeASTExecutor* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (m_running) {
        return;
    }
    ASTExecutor::copy_Backwards(p_src);
    // Has to precede the next three lines: attaching a unit resets the return value and clears the
    // error message.
    setTranslationUnit(p_src->m_translationUnit);
    m_returnValue = p_src->m_returnValue;
    m_hasReturnValue = p_src->m_hasReturnValue;
    m_errorMessage = p_src->m_errorMessage;
    // When the source is this executor, clearing first would empty the very map being read.
    if (&p_src->m_hostFunctions != &m_hostFunctions) {
        m_hostFunctions.clear();
        for (auto it = p_src->m_hostFunctions.begin(); it != p_src->m_hostFunctions.end(); ++it) {
            m_hostFunctions.insert(it->m_first, it->m_second);
        }
    }
    // Only the pointers are copied, so both executors then hand the same user data to the same
    // callbacks.
    m_outputCallback = p_src->m_outputCallback;
    m_outputUserData = p_src->m_outputUserData;
    m_inputCallback = p_src->m_inputCallback;
    m_inputUserData = p_src->m_inputUserData;
    m_cancelCallback = p_src->m_cancelCallback;
    m_cancelUserData = p_src->m_cancelUserData;
    m_executionLimit = p_src->m_executionLimit;
    m_refillStepsOnOutput = p_src->m_refillStepsOnOutput;
    m_memoryLimit = p_src->m_memoryLimit;
}

// The new reference is taken first, so attaching the unit already held is
// safe.
void RuntimeASTExecutor::setTranslationUnit(TranslationUnitASTNode* p_unit)
{
    if (m_running) {
        return;
    }
    if (p_unit != nullptr) {
        p_unit->addRef();
    }
    // Clears the old error message too, so a new unit starts without the results of the last one.
    releaseState();
    m_translationUnit = p_unit;
    m_returnValue = 0;
    m_hasReturnValue = 0;
}

// A null p_out only asks whether there is a value.
bool_t RuntimeASTExecutor::getReturnValue(int32_t* p_out) const
{
    // *p_out keeps its old content when there is no value.
    if (!m_hasReturnValue) {
        return 0;
    }
    if (p_out != nullptr) {
        *p_out = m_returnValue;
    }
    return 1;
}

const String* RuntimeASTExecutor::getErrorMessage() const
{
    // Never null; the text is empty after a clear. The pointer leads into the executor and must
    // not outlive it.
    return &m_errorMessage;
}

void RuntimeASTExecutor::setOutputCallback(RuntimeOutputCallback* p_callback, void* p_userData)
{
    m_outputCallback = p_callback;
    m_outputUserData = p_userData;
}

void RuntimeASTExecutor::setInputCallback(RuntimeInputCallback* p_callback, void* p_userData)
{
    m_inputCallback = p_callback;
    m_inputUserData = p_userData;
}

void RuntimeASTExecutor::setCancelCallback(RuntimeCancelCallback* p_callback, void* p_userData)
{
    if (m_running) {
        return;
    }
    m_cancelCallback = p_callback;
    m_cancelUserData = p_userData;
}

void RuntimeASTExecutor::setExecutionLimit(uint64_t p_steps, bool_t p_refill)
{
    if (m_running) {
        return;
    }
    // 0 selects the default limit; it means neither "no steps" nor "unlimited".
    m_executionLimit = p_steps != 0 ? p_steps : kDefaultExecutionLimit;
    m_refillStepsOnOutput = p_refill;
}

void RuntimeASTExecutor::setMemoryLimit(uint64_t p_bytes)
{
    if (m_running) {
        return;
    }
    // As with the steps, 0 brings back the default.
    m_memoryLimit = p_bytes != 0 ? p_bytes : kDefaultMemoryLimit;
}

}  // namespace vek
