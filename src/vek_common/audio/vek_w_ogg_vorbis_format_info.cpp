/*
 * Defines the wrapper around Ogg Vorbis format information: the listed operations are forwarded to
 * m_interfaceOggVorbisFormatInfo, and the state, copy and serialization steps go through its
 * reserved part.
 */
#include "vek_common/audio/vek_w_ogg_vorbis_format_info.h"

namespace vek {

// The second argument has to name the base class given in the header, here WNativeFormatInfo and
// not WObject.
VEK_DEFINE_WRAPPER_CLASS(WOggVorbisFormatInfo, WNativeFormatInfo, IOggVorbisFormatInfo, OggVorbisFormatInfo,
                         interfaceOggVorbisFormatInfo)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                        \
    VEK_DEFINE_WRAPPER_FORWARDER(WOggVorbisFormatInfo, IOggVorbisFormatInfo, m_interfaceOggVorbisFormatInfo, p_ret, \
                                 p_name, p_params, p_args, p_qual)
VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WOggVorbisFormatInfo, m_interfaceOggVorbisFormatInfo->getOggVorbisFormatInfoReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WOggVorbisFormatInfo, m_interfaceOggVorbisFormatInfo->getOggVorbisFormatInfoReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WOggVorbisFormatInfo,
                                       m_interfaceOggVorbisFormatInfo->getOggVorbisFormatInfoReserved())

}  // namespace vek
