/*
 * Implements the texture wrapper and its three dimension levels. WTexture sits on WResource and
 * forwards the operations common to textures; WTexture1D, WTexture2D and WTexture3D sit on
 * WTexture and forward only what their dimension adds. Each level calls through its own interface
 * pointer and hands its own reserved part to the state, copy and serialization steps, so a 2D
 * texture has separate parts for the resource, texture and 2D levels.
 */
#include "vek_common/rendering/vek_w_texture.h"

namespace vek {

// The base argument is WResource here and WTexture in the three blocks that follow, mirroring the
// class declarations. All three kinds of steps are given the same reserved getter within a block;
// a new level needs its own getter in all of them, or its data would be handled through another
// level's part. VEK_FORWARD has to be undefined before the next block, because redefining a macro
// with a different body is an error.
VEK_DEFINE_WRAPPER_CLASS(WTexture, WResource, ITexture, Texture, interfaceTexture)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WTexture, ITexture, m_interfaceTexture, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TEXTURE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTexture, m_interfaceTexture->getTextureReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTexture, m_interfaceTexture->getTextureReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTexture, m_interfaceTexture->getTextureReserved())

VEK_DEFINE_WRAPPER_CLASS(WTexture1D, WTexture, ITexture1D, Texture1D, interfaceTexture1D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WTexture1D, ITexture1D, m_interfaceTexture1D, p_ret, p_name, p_params, p_args,       \
                                 p_qual)
VEK_I_TEXTURE_1D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTexture1D, m_interfaceTexture1D->getTexture1DReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTexture1D, m_interfaceTexture1D->getTexture1DReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTexture1D, m_interfaceTexture1D->getTexture1DReserved())

VEK_DEFINE_WRAPPER_CLASS(WTexture2D, WTexture, ITexture2D, Texture2D, interfaceTexture2D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WTexture2D, ITexture2D, m_interfaceTexture2D, p_ret, p_name, p_params, p_args,       \
                                 p_qual)
VEK_I_TEXTURE_2D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTexture2D, m_interfaceTexture2D->getTexture2DReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTexture2D, m_interfaceTexture2D->getTexture2DReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTexture2D, m_interfaceTexture2D->getTexture2DReserved())

VEK_DEFINE_WRAPPER_CLASS(WTexture3D, WTexture, ITexture3D, Texture3D, interfaceTexture3D)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WTexture3D, ITexture3D, m_interfaceTexture3D, p_ret, p_name, p_params, p_args,       \
                                 p_qual)
VEK_I_TEXTURE_3D_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTexture3D, m_interfaceTexture3D->getTexture3DReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTexture3D, m_interfaceTexture3D->getTexture3DReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTexture3D, m_interfaceTexture3D->getTexture3DReserved())

}  // namespace vek
