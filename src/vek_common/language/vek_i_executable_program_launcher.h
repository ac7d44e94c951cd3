// An executor that keeps executable programs by name.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_H
#define VEK_COMMON_LANGUAGE_VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_H

#include "vek_common/language/vek_i_program_executor.h"
#include "vek_common/language/vek_program_map_operations.h"

// Joins a map of programs to an executor: the shared program-map operations come first, the same
// list the executable program compiler expands, and the accessor of the private part comes last.
// Running goes through execute, inherited from IExecutor by way of IProgramExecutor, which is
// given no program name.
#define VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_OPERATIONS(X) \
    VEK_PROGRAM_MAP_OPERATIONS(X)                       \
    X(ExecutableProgramLauncherReserved*, getExecutableProgramLauncherReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ExecutableProgramLauncherReserved, ExecutableProgramLauncher, CopyablePartSteps)

class IExecutableProgramLauncher : public virtual IProgramExecutor {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EXECUTABLE_PROGRAM_LAUNCHER_CLASS_GUID; }

    VEK_I_EXECUTABLE_PROGRAM_LAUNCHER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IExecutableProgramLauncher)

#endif
