// The public wrapper of IPackedFrameData.
#ifndef VEK_COMMON_FRAMES_VEK_W_PACKED_FRAME_DATA_H
#define VEK_COMMON_FRAMES_VEK_W_PACKED_FRAME_DATA_H

#include "vek_common/frames/vek_i_packed_frame_data.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Besides the state and copy steps, this wrapper declares serialization steps, so a packed frame
// can be read and written through it. Each step macro here is paired with a definition macro in
// the .cpp.
class WPackedFrameData : public WObject, public virtual IPackedFrameData {
    VEK_WRAPPER_CLASS(WPackedFrameData, IPackedFrameData, PackedFrameData)

    VEK_I_PACKED_FRAME_DATA_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WPackedFrameData)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
