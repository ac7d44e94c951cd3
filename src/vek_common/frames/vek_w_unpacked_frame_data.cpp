/*
 * Implements WUnpackedFrameData as forwarders to the wrapped frame, generated from the interface's
 * operation list. The state steps use the reserved part, the same object through which producers
 * set the frame's fields.
 */
#include "vek_common/frames/vek_w_unpacked_frame_data.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WUnpackedFrameData, WObject, IUnpackedFrameData, UnpackedFrameData, interfaceUnpackedFrameData)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WUnpackedFrameData, IUnpackedFrameData, m_interfaceUnpackedFrameData, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_UNPACKED_FRAME_DATA_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WUnpackedFrameData, m_interfaceUnpackedFrameData->getUnpackedFrameDataReserved())

}  // namespace vek
