/*
 * Implements WImage by expanding IImage's operation list into forwarders to m_interfaceImage;
 * state, copy and serialization steps go to the part returned by getImageReserved().
 */
#include "vek_common/picture/vek_w_image.h"

namespace vek {

// The last argument corresponds to the m_interfaceImage member used below.
VEK_DEFINE_WRAPPER_CLASS(WImage, WObject, IImage, Image, interfaceImage)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                \
    VEK_DEFINE_WRAPPER_FORWARDER(WImage, IImage, m_interfaceImage, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_IMAGE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WImage, m_interfaceImage->getImageReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WImage, m_interfaceImage->getImageReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WImage, m_interfaceImage->getImageReserved())

}  // namespace vek
