// The base of the desktop-audio captures: every operation answers false, 0
// or null and changes nothing.
#ifndef VEK_SYSTEM_DISPLAY_VEK_AUDIO_CAPTURE_H
#define VEK_SYSTEM_DISPLAY_VEK_AUDIO_CAPTURE_H

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_audio_capture.h"
#include "vek_system/display/vek_system_class.h"

namespace vek {

class AudioCapture : public WObject, public virtual IAudioCapture {
public:
    AudioCapture();
    ~AudioCapture() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_AUDIO_CAPTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    AudioCaptureReserved* m_reservedAudioCapture;
};

}  // namespace vek

#endif
