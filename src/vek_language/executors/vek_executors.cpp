#include "vek_language/executors/vek_executors.h"

namespace vek {

VEK_DEFINE_CLASS_WITH_PART(Executor, WObject, ExecutorReserved, getExecutorReserved, VEK_EXECUTOR_CLASS_GUID,
                          WObject::initObjectInterface())
VEK_DEFINE_STATELESS_CLASS_STEPS(Executor, WObject::copy_This(p_src))

bool_t Executor::reservedExecutorOperation1()
{
    return 0;
}

bool_t Executor::reservedExecutorOperation2()
{
    return 0;
}

bool_t Executor::reservedExecutorOperation3()
{
    return 0;
}

void Executor::reservedExecutorOperation4()
{
}

bool_t Executor::reservedExecutorOperation5()
{
    return 0;
}

bool_t Executor::reservedExecutorOperation6()
{
    return 0;
}

bool_t Executor::execute()
{
    return 0;
}

VEK_DEFINE_CLASS_WITH_PART(ASTExecutor, Executor, ASTExecutorReserved, getASTExecutorReserved,
                          VEK_AST_EXECUTOR_CLASS_GUID, (void)0)
VEK_DEFINE_STATELESS_CLASS_STEPS(ASTExecutor, Executor::copy_Backwards(p_src))

VEK_DEFINE_CLASS_WITH_PART(ProgramExecutor, Executor, ProgramExecutorReserved, getProgramExecutorReserved,
                          VEK_PROGRAM_EXECUTOR_CLASS_GUID, (void)0)
VEK_DEFINE_STATELESS_CLASS_STEPS(ProgramExecutor, Executor::copy_Backwards(p_src))

VEK_DEFINE_CLASS_WITH_PART(ExecutableProgramLauncher, ProgramExecutor, ExecutableProgramLauncherReserved,
                          getExecutableProgramLauncherReserved, VEK_EXECUTABLE_PROGRAM_LAUNCHER_CLASS_GUID, (void)0)
VEK_DEFINE_PROGRAM_MAP_OPERATIONS(ExecutableProgramLauncher, m_programMap)

void ExecutableProgramLauncher::init_Backwards()
{
}

void ExecutableProgramLauncher::release_Backwards()
{
    m_programMap.clear();
}

// Also reached without clearing first (a wrapper's copy step): the map
// ends up as the source's either way.
void ExecutableProgramLauncher::copy_Backwards(const ExecutableProgramLauncher* p_src)
{
    VEK_ASSERT(p_src != NULL);
    ProgramExecutor::copy_Backwards(p_src);
    m_programMap.cloneFrom(p_src->m_programMap);
}

}  // namespace vek
