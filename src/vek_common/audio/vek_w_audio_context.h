// The public wrapper of IAudioContext.
#ifndef VEK_COMMON_AUDIO_VEK_W_AUDIO_CONTEXT_H
#define VEK_COMMON_AUDIO_VEK_W_AUDIO_CONTEXT_H

#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The list that declares the overrides here also generates their definitions in the source file,
// so an operation added to it reaches both without an edit to either.
class WAudioContext : public WObject, public virtual IAudioContext {
    VEK_WRAPPER_CLASS(WAudioContext, IAudioContext, AudioContext)

    VEK_I_AUDIO_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
};

}  // namespace vek

#endif
