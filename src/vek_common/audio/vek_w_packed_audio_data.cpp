/*
 * Defines the wrapper around a piece of encoded audio: the getters are forwarded to
 * m_interfacePackedAudioData, and the state, copy and serialization steps go through its reserved
 * part. getPackedData passes on a pointer, so callers see the wrapped object's array, not a copy.
 */
#include "vek_common/audio/vek_w_packed_audio_data.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPackedAudioData, WObject, IPackedAudioData, PackedAudioData, interfacePackedAudioData)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WPackedAudioData, IPackedAudioData, m_interfacePackedAudioData, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_PACKED_AUDIO_DATA_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPackedAudioData, m_interfacePackedAudioData->getPackedAudioDataReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WPackedAudioData, m_interfacePackedAudioData->getPackedAudioDataReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WPackedAudioData, m_interfacePackedAudioData->getPackedAudioDataReserved())

}  // namespace vek
