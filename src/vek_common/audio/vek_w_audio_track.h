// The public wrapper of IAudioTrack.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_TRACK_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_TRACK_H

#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares copy and serialization steps besides the state steps; each of the three step macros
// here needs its VEK_DEFINE_ counterpart in the source file, unlike the operations, which share
// one list.
class WAudioTrack : public WObject, public virtual IAudioTrack {
    VEK_WRAPPER_CLASS(WAudioTrack, IAudioTrack, AudioTrack)

    VEK_I_AUDIO_TRACK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WAudioTrack)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
