/*
 * Implements the image texture wrappers for one, two and three dimensions, each on top of the
 * plain texture wrapper of the same dimension. A block forwards just the operations its image
 * interface adds; the inherited ones pass through the bodies of WTexture1D, WTexture2D or
 * WTexture3D, then WTexture and WResource. Besides the state steps, each class has a copy step and
 * serialization steps, and all of them receive the reserved part of that class's own level.
 */
#include "vek_common/rendering/vek_w_image_textures.h"

namespace vek {

// The three blocks differ only in the dimension, which appears in the class, base, interface,
// pointer, operation list and reserved getter. A mixed-up base or getter would tie one level to
// another's part, so change them together. VEK_FORWARD is undefined after each block because the
// next one gives it a different body.
VEK_DEFINE_WRAPPER_CLASS(WImageTexture1D, WTexture1D, IImageTexture1D, ImageTexture1D, interfaceImageTexture1D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WImageTexture1D, IImageTexture1D, m_interfaceImageTexture1D, p_ret, p_name,          \
                                 p_params, p_args, p_qual)
VEK_I_IMAGE_TEXTURE_1D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WImageTexture1D, m_interfaceImageTexture1D->getImageTexture1DReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WImageTexture1D, m_interfaceImageTexture1D->getImageTexture1DReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WImageTexture1D, m_interfaceImageTexture1D->getImageTexture1DReserved())

VEK_DEFINE_WRAPPER_CLASS(WImageTexture2D, WTexture2D, IImageTexture2D, ImageTexture2D, interfaceImageTexture2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WImageTexture2D, IImageTexture2D, m_interfaceImageTexture2D, p_ret, p_name,          \
                                 p_params, p_args, p_qual)
VEK_I_IMAGE_TEXTURE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WImageTexture2D, m_interfaceImageTexture2D->getImageTexture2DReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WImageTexture2D, m_interfaceImageTexture2D->getImageTexture2DReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WImageTexture2D, m_interfaceImageTexture2D->getImageTexture2DReserved())

VEK_DEFINE_WRAPPER_CLASS(WImageTexture3D, WTexture3D, IImageTexture3D, ImageTexture3D, interfaceImageTexture3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WImageTexture3D, IImageTexture3D, m_interfaceImageTexture3D, p_ret, p_name,          \
                                 p_params, p_args, p_qual)
VEK_I_IMAGE_TEXTURE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WImageTexture3D, m_interfaceImageTexture3D->getImageTexture3DReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WImageTexture3D, m_interfaceImageTexture3D->getImageTexture3DReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WImageTexture3D, m_interfaceImageTexture3D->getImageTexture3DReserved())

}  // namespace vek
