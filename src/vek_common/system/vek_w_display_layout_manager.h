// The public wrapper of IDisplayLayoutManager.
#ifndef VEK_COMMON_SYSTEM_VEK_W_DISPLAY_LAYOUT_MANAGER_H
#define VEK_COMMON_SYSTEM_VEK_W_DISPLAY_LAYOUT_MANAGER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_display_layout_manager.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
//
// Other names met for the same operations:
//   getImplementationName     getBackendName
//   getImplementationFlags    getBackendCode
//   isSupported               isBackendAvailable
//   restart                   stop
//   getAuxiliaryValue         getUserPointer
//   setAuxiliaryValue         setUserPointer
//   getAuxiliaryPointer       getListenerObject
//   setAuxiliaryPointer       setListenerObject
class WDisplayLayoutManager : public WObject, public virtual IDisplayLayoutManager {
    VEK_WRAPPER_CLASS(WDisplayLayoutManager, IDisplayLayoutManager, DisplayLayoutManager)

    VEK_I_DISPLAY_LAYOUT_MANAGER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
