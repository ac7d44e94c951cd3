// An executor that runs program objects.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_EXECUTOR_H
#define VEK_COMMON_LANGUAGE_VEK_I_PROGRAM_EXECUTOR_H

#include "vek_common/language/vek_i_executor.h"

// A level between IExecutor and the program launcher that adds only its private part's accessor;
// execute is inherited, and operations for keeping programs first appear in the derived launcher
// interface.
#define VEK_I_PROGRAM_EXECUTOR_OPERATIONS(X) X(ProgramExecutorReserved*, getProgramExecutorReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProgramExecutorReserved, ProgramExecutor, CopyablePartSteps)

class IProgramExecutor : public virtual IExecutor {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROGRAM_EXECUTOR_CLASS_GUID; }

    VEK_I_PROGRAM_EXECUTOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IProgramExecutor)

#endif
