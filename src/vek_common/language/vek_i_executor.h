// The common interface of the objects that run programs.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_EXECUTOR_H
#define VEK_COMMON_LANGUAGE_VEK_I_EXECUTOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// Six operations without an effect (the fourth answers nothing, the others
// 0), then execute, then the accessor.
#define VEK_I_EXECUTOR_OPERATIONS(X)                  \
    X(bool_t, reservedExecutorOperation1, (), (), )   \
    X(bool_t, reservedExecutorOperation2, (), (), )   \
    X(bool_t, reservedExecutorOperation3, (), (), )   \
    X(void, reservedExecutorOperation4, (), (), )     \
    X(bool_t, reservedExecutorOperation5, (), (), )   \
    X(bool_t, reservedExecutorOperation6, (), (), )   \
    /* Runs the executor: 1 when it ran. */           \
    X(bool_t, execute, (), (), )                      \
    X(ExecutorReserved*, getExecutorReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ExecutorReserved, Executor, CopyablePartSteps)

class IExecutor : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_EXECUTOR_CLASS_GUID; }

    VEK_I_EXECUTOR_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IExecutor)

#endif
