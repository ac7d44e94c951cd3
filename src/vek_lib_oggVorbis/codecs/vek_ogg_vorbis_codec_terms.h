// The Ogg Vorbis terms of a codec negotiation: the decoder's request, the
// encoder's proposal, and how the encoder brings a track to what was agreed.
#ifndef VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_CODEC_TERMS_H
#define VEK_LIB_OGGVORBIS_CODECS_VEK_OGG_VORBIS_CODEC_TERMS_H

#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// "ogg", the codec name both sides negotiate.
const String& vek_getOggVorbisCodecName();

// The decoder's request: every sample type but DOUBLE_64 and every model but
// ATMOS optional, variable quality mandatory, LZ4 (level 0) or zip (level 1)
// optional.
void vek_fillOggVorbisCodecRequest(AudioCodecRequest& p_request);
// The encoder's proposal: the same types and models, variable quality
// always, no compression of its own.
void vek_fillOggVorbisCodecProposal(AudioCodecProposal& p_proposal);

// The sample type a track format stands for: UINT_8, INT_16_LE, INT_32_LE
// and FLOAT_32_LE; NONE for every other format.
AudioTypeBitsEnum vek_getOggVorbisTrackSampleType(AudioFormatEnum p_format);
// The sample type the encoder uses for a track of p_type: p_type itself when
// agreed, otherwise the first agreed type of a higher code, otherwise the
// last agreed one. NONE when p_formats is empty.
AudioTypeBitsEnum vek_chooseOggVorbisSampleType(const HashSet<AudioTypeBitsEnum>& p_formats, AudioTypeBitsEnum p_type);
// The track format the encoder converts to for a chosen sample type; NONE
// (keep the format) for HALF_FLOAT_16, DOUBLE_64 and every other value.
AudioFormatEnum vek_getOggVorbisTargetFormat(AudioTypeBitsEnum p_type);
// The Vorbis channel order of a model; NONE outside MONO to ATMOS.
AudioOrderEnum vek_getOggVorbisChannelOrder(AudioModelEnum p_model);

}  // namespace vek

#endif
