// The public wrapper of ISound.
#ifndef VEK_COMMON_AUDIO_VEK_W_SOUND_H
#define VEK_COMMON_AUDIO_VEK_W_SOUND_H

#include "vek_common/audio/vek_i_sound.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/resources/vek_w_resource.h"

namespace vek {

// WResource is the base because ISound extends IResource; the list below holds only the operations
// that ISound adds, so IResource's are not declared here.
class WSound : public WResource, public virtual ISound {
    VEK_WRAPPER_CLASS(WSound, ISound, Sound)

    VEK_I_SOUND_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WSound)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
