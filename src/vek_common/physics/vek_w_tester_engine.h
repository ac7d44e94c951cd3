// The public wrapper of ITesterEngine.
#ifndef VEK_COMMON_PHYSICS_VEK_W_TESTER_ENGINE_H
#define VEK_COMMON_PHYSICS_VEK_W_TESTER_ENGINE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/physics/vek_i_tester_engine.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation the interface declares, the
// redeclared identity ones included.
class WTesterEngine : public WObject, public virtual ITesterEngine {
    VEK_WRAPPER_CLASS(WTesterEngine, ITesterEngine, TesterEngine)

public:
    VEK_I_PHYSICS_ENGINE_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_TESTER_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
