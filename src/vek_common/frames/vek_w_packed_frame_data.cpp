/*
 * Implements WPackedFrameData as forwarders to the wrapped packed frame, generated from the
 * interface's operation list. State, copy and serialization steps are all handed the wrapped
 * frame's reserved part, so the frame's contents stay in that object and not in the wrapper.
 */
#include "vek_common/frames/vek_w_packed_frame_data.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPackedFrameData, WObject, IPackedFrameData, PackedFrameData, interfacePackedFrameData)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WPackedFrameData, IPackedFrameData, m_interfacePackedFrameData, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_PACKED_FRAME_DATA_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPackedFrameData, m_interfacePackedFrameData->getPackedFrameDataReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WPackedFrameData, m_interfacePackedFrameData->getPackedFrameDataReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WPackedFrameData, m_interfacePackedFrameData->getPackedFrameDataReserved())

}  // namespace vek
