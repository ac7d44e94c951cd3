// The public wrapper of IScreenCapture.
#ifndef VEK_COMMON_SYSTEM_VEK_W_SCREEN_CAPTURE_H
#define VEK_COMMON_SYSTEM_VEK_W_SCREEN_CAPTURE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_screen_capture.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
//
// Other names met for the same operations:
//   getImplementationName     getBackendName
//   getImplementationFlags    getBackendCode
//   isSupported               isBackendAvailable
//   describeCaptureSource     getMonitorDisplay
class WScreenCapture : public WObject, public virtual IScreenCapture {
    VEK_WRAPPER_CLASS(WScreenCapture, IScreenCapture, ScreenCapture)

    VEK_I_SCREEN_CAPTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
