// The public wrapper of IAudioCapture.
#ifndef VEK_COMMON_SYSTEM_VEK_W_AUDIO_CAPTURE_H
#define VEK_COMMON_SYSTEM_VEK_W_AUDIO_CAPTURE_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_audio_capture.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface.
//
// Other names met for the same operations:
//   getChannelCount    getChannelsCount
//   isSupported        isCaptureSupported
class WAudioCapture : public WObject, public virtual IAudioCapture {
    VEK_WRAPPER_CLASS(WAudioCapture, IAudioCapture, AudioCapture)

    VEK_I_AUDIO_CAPTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
