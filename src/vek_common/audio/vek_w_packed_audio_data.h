// The public wrapper of IPackedAudioData.
#ifndef VEK_COMMON_AUDIO_VEK_W_PACKED_AUDIO_DATA_H
#define VEK_COMMON_AUDIO_VEK_W_PACKED_AUDIO_DATA_H

#include "vek_common/audio/vek_i_packed_audio_data.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// The interface is inherited virtually, as IPackedAudioData inherits IObject, so a class that
// reaches the interface by several such paths still holds one subobject of it.
class WPackedAudioData : public WObject, public virtual IPackedAudioData {
    VEK_WRAPPER_CLASS(WPackedAudioData, IPackedAudioData, PackedAudioData)

    VEK_I_PACKED_AUDIO_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WPackedAudioData)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
