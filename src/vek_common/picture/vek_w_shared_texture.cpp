#include "vek_common/picture/vek_w_shared_texture.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WSharedTexture, WObject, ISharedTexture, SharedTexture, interfaceSharedTexture)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                   \
    VEK_DEFINE_WRAPPER_FORWARDER(WSharedTexture, ISharedTexture, m_interfaceSharedTexture, p_ret, p_name, p_params, \
                                 p_args, p_qual)
VEK_I_SHARED_TEXTURE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WSharedTexture, m_interfaceSharedTexture->getSharedTextureReserved())

}  // namespace vek
