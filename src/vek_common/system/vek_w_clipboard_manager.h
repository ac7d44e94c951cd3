// The public wrapper of IClipboardManager.
#ifndef VEK_COMMON_SYSTEM_VEK_W_CLIPBOARD_MANAGER_H
#define VEK_COMMON_SYSTEM_VEK_W_CLIPBOARD_MANAGER_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_clipboard_manager.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
//
// Other names met for the same operations:
//   getImplementationName         getBackendName
//   getImplementationFlags        getBackendCode
//   isSupported                   isBackendAvailable
//   restart                       stop
//   getClipboardUpdateCallback    getUserPointer
//   setClipboardUpdateCallback    setUserPointer
//   getRemoteConnection           getListenerObject
//   setRemoteConnection           setListenerObject
class WClipboardManager : public WObject, public virtual IClipboardManager {
    VEK_WRAPPER_CLASS(WClipboardManager, IClipboardManager, ClipboardManager)

    VEK_I_CLIPBOARD_MANAGER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
