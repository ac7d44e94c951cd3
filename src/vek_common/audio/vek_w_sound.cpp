/*
 * Defines the wrapper around a sound: ISound's own operations are forwarded to m_interfaceSound,
 * and the state, copy and serialization steps go through its reserved part.
 */
#include "vek_common/audio/vek_w_sound.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WSound, WResource, ISound, Sound, interfaceSound)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_WRAPPER_FORWARDER(WSound, ISound, m_interfaceSound, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_SOUND_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSound, m_interfaceSound->getSoundReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WSound, m_interfaceSound->getSoundReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WSound, m_interfaceSound->getSoundReserved())

}  // namespace vek
