/*
 * Turns packed audio data into a track. The sample type and model are first checked against the
 * info agreed by the decoder, then an extra LZ4 or zip layer is undone if one was agreed, and the
 * resulting Ogg bytes go through the general import, whose result must be an audio track. The
 * context holds a counted reference to its decoder from setDecoder until it is replaced, released
 * or the context is destroyed. A decoder with its codec info stored must be set before decoding.
 */
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_decoder_context.h"

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

namespace vek {

OggVorbisAudioDecoderContext::OggVorbisAudioDecoderContext() : WAudioDecoderContext(), m_decoder(nullptr)
{
    WAudioDecoderContext::initObjectInterface();
}

OggVorbisAudioDecoderContext::~OggVorbisAudioDecoderContext()
{
    releaseDecoder();
}

VEK_DEFINE_CLASS_IDENTITY(OggVorbisAudioDecoderContext, WAudioDecoderContext,
                          VEK_OGG_VORBIS_AUDIO_DECODER_CONTEXT_CLASS_GUID)

bool_t OggVorbisAudioDecoderContext::setDecoder(IAudioDecoder* p_decoder)
{
    vek_replaceCountedReference(m_decoder, p_decoder);
    return 1;
}

bool_t OggVorbisAudioDecoderContext::releaseDecoder()
{
    // The destructor comes through here too, possibly after an explicit release, so m_decoder must
    // be left in a state that a second call accepts.
    vek_releaseCountedReference(m_decoder);
    return 1;
}

IAudioDecoder* OggVorbisAudioDecoderContext::getDecoder() const
{
    return m_decoder;
}

namespace {

// The Ogg bytes of a stream compressed once more with p_format into
// p_output; false (logged) when the stored size is missing, impossible for
// the packed byte count, or not what decompression gives.
bool_t decompressStream(const Array<unsigned char>& p_packed, uint32_t p_uncompressedSize, const String& p_format,
                        Array<unsigned char>& p_output)
{
    // The encoder context stores this size only when it adds the extra compression, so zero means
    // there is no length to size the output by.
    if (p_uncompressedSize == 0) {
        VEK_LOG_WARN("Unable to retrieve original data size. Cannot decode");
        return 0;
    }
    // Bounds the allocation by the bytes really present before the stored size is used. If the
    // ratio were 1000, a stored size of 5000000 would need at least 5000 packed bytes, and 4000
    // would be refused. Dividing rounds down and cannot overflow, as multiplying the packed size
    // could.
    if (p_uncompressedSize / VEK_MAXIMUM_DECOMPRESSION_RATIO > p_packed.getSize()) {
        VEK_LOG_WARN("Original uncompressed data size:%u cannot come from %llu packed bytes. Cannot decode",
                     p_uncompressedSize, static_cast<unsigned long long>(p_packed.getSize()));
        return 0;
    }
    if (!p_output.resize(p_uncompressedSize)) {
        VEK_LOG_WARN("Unable to allocate %u bytes for the uncompressed data. Cannot decode", p_uncompressedSize);
        return 0;
    }
    const size_t produced =
        vek_decompressData(p_format, p_packed.m_data, p_packed.getSize(), p_output.getData(), p_output.getSize());
    // The stored size must be met exactly. The output is emptied on a mismatch, so no partly
    // filled buffer reaches the caller.
    if (produced != p_uncompressedSize) {
        VEK_LOG_WARN("Original uncompressed data size:%u is different than decompressed data size:%u. Cannot decode",
                     p_uncompressedSize, static_cast<uint32_t>(produced));
        p_output.clear();
        return 0;
    }
    return 1;
}

}  // namespace

IAudioTrack* OggVorbisAudioDecoderContext::decode(IPackedAudioData* p_packedData)
{
    if (p_packedData == nullptr) {
        VEK_LOG_WARN("Cannot decode from NULL packedAudio");
        return nullptr;
    }
    VEK_ASSERT(m_decoder != NULL);
    const AudioCodecInfo* codecInfo = m_decoder->getCodecInfo();
    VEK_ASSERT(codecInfo != NULL);
    const AudioTypeBitsEnum format = p_packedData->getCodecAudioFormat();
    // The packed data carries its own sample type and model; both must be in the agreed lists
    // before its bytes are touched.
    if (!codecInfo->m_formats.contains(format)) {
        VEK_LOG_WARN("Audio format:%s is not in the codec info list", vek_getAudioTypeBitsDisplayName(format));
        return nullptr;
    }
    const AudioModelEnum model = p_packedData->getCodecAudioModel();
    if (!codecInfo->m_models.contains(model)) {
        VEK_LOG_WARN("Audio model:%s is not in the codec info list", vek_getAudioModelDisplayName(model));
        return nullptr;
    }
    // The front entry of the list is the one in use, and an empty list means no extra layer. The
    // encoder context chooses by the same rule, so both sides need the same first entry.
    const CompressionTypeEnum compression =
        codecInfo->m_compressions.isEmpty() ? VEK_COMPRESSION_TYPE_NONE : codecInfo->m_compressions.front();
    const Array<unsigned char>* packed = p_packedData->getPackedData();
    Array<unsigned char> uncompressed;
    // Points at the caller's bytes to avoid a copy, and is moved to the local buffer only when a
    // layer was undone. A compression other than LZ4 or zip leaves the bytes to be read as plain
    // Ogg.
    const Array<unsigned char>* oggBytes = packed;
    if (compression == VEK_COMPRESSION_TYPE_LZ4 || compression == VEK_COMPRESSION_TYPE_ZIP) {
        static const String s_lz4("lz4");
        static const String s_zip("zip");
        if (!decompressStream(*packed, p_packedData->getUncompressedSize(),
                              compression == VEK_COMPRESSION_TYPE_LZ4 ? s_lz4 : s_zip, uncompressed)) {
            return nullptr;
        }
        oggBytes = &uncompressed;
    }
    // The class GUID and the codec name together ask for an audio track read from Ogg data.
    IObject* decoded =
        vek_importFromData(VEK_AUDIO_TRACK_CLASS_GUID, static_cast<VariableTypeEnum>(0), *oggBytes,
                           vek_getOggVorbisCodecName(), nullptr);
    // oggBytes may point to this array, so it must not be read from here on.
    uncompressed.clear();
    if (decoded == nullptr) {
        VEK_LOG_WARN("Unable to decode ogg data. Decoded object is NULL");
        return nullptr;
    }
    // The exact class is compared before the cast, so an object of another class is refused even
    // if it implements IAudioTrack.
    IAudioTrack* track = decoded->getClassGUID() == VEK_AUDIO_TRACK_CLASS_GUID ? dynamic_cast<IAudioTrack*>(decoded)
                                                                                : nullptr;
    if (track == nullptr) {
        VEK_LOG_WARN("Unable to decode ogg data. Decoded object is not an audio track");
        // The refused object is not handed to the caller, so it is released here.
        decoded->release();
        return nullptr;
    }
    return track;
}

}  // namespace vek
