// The executors: bases whose own operations have no effect, and the
// launcher, which keeps programs by name but runs nothing.
#ifndef VEK_LANGUAGE_EXECUTORS_VEK_EXECUTORS_H
#define VEK_LANGUAGE_EXECUTORS_VEK_EXECUTORS_H

#include "vek_common/language/vek_i_ast_executor.h"
#include "vek_common/language/vek_i_executable_program_launcher.h"
#include "vek_common/language/vek_i_executor.h"
#include "vek_common/language/vek_i_program_executor.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_language/programs/vek_program_map.h"

namespace vek {

// execute answers 0, as do the six leading operations. Stores only what
// the object base stores (its "guid").
class Executor : public WObject, public virtual IExecutor {
public:
    Executor();
    ~Executor() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(Executor)

    VEK_I_EXECUTOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    ExecutorReserved* m_reservedExecutor;
};

class ASTExecutor : public Executor, public virtual IASTExecutor {
public:
    ASTExecutor();
    ~ASTExecutor() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ASTExecutor)

    ASTExecutorReserved* getASTExecutorReserved() override;

private:
    ASTExecutorReserved* m_reservedASTExecutor;
};

class ProgramExecutor : public Executor, public virtual IProgramExecutor {
public:
    ProgramExecutor();
    ~ProgramExecutor() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ProgramExecutor)

    ProgramExecutorReserved* getProgramExecutorReserved() override;

private:
    ProgramExecutorReserved* m_reservedProgramExecutor;
};

// The program map is neither stored nor visited by the GUID operations; a
// copy holds clones of the source's programs.
class ExecutableProgramLauncher : public ProgramExecutor, public virtual IExecutableProgramLauncher {
public:
    ExecutableProgramLauncher();
    ~ExecutableProgramLauncher() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ExecutableProgramLauncher)

    VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    ProgramMap m_programMap;

private:
    ExecutableProgramLauncherReserved* m_reservedExecutableProgramLauncher;
};

}  // namespace vek

#endif
