/*
 * Turns a track into packed audio data holding an Ogg Vorbis stream. Encoding picks a sample type
 * from the encoder's agreed info, converts a clone of the track when its format or channel order
 * differs, exports it as Ogg into the result's own buffer and may compress that once more with LZ4
 * or zip. The values a decoder needs are stored last. An encoder with its codec info stored must
 * be set first, and the quality held here applies to each later encode call.
 */
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_audio_encoder_context.h"

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_i_ogg_vorbis_format_info.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_lib_oggVorbis/codecs/vek_ogg_vorbis_codec_terms.h"

#include <cstdint>

namespace vek {

// 60 is the quality used until setQuality is called.
OggVorbisAudioEncoderContext::OggVorbisAudioEncoderContext()
    : WAudioEncoderContext(), m_quality(60), m_encoder(nullptr)
{
    WAudioEncoderContext::initObjectInterface();
}

OggVorbisAudioEncoderContext::~OggVorbisAudioEncoderContext()
{
    releaseEncoder();
}

VEK_DEFINE_CLASS_IDENTITY(OggVorbisAudioEncoderContext, WAudioEncoderContext,
                          VEK_OGG_VORBIS_AUDIO_ENCODER_CONTEXT_CLASS_GUID)

bool_t OggVorbisAudioEncoderContext::setEncoder(IAudioEncoder* p_encoder)
{
    vek_replaceCountedReference(m_encoder, p_encoder);
    return 1;
}

bool_t OggVorbisAudioEncoderContext::releaseEncoder()
{
    vek_releaseCountedReference(m_encoder);
    return 1;
}

IAudioEncoder* OggVorbisAudioEncoderContext::getEncoder() const
{
    return m_encoder;
}

uint8_t OggVorbisAudioEncoderContext::getQuality() const
{
    return m_quality;
}

bool_t OggVorbisAudioEncoderContext::setQuality(uint8_t p_quality)
{
    // Stored without a range check; the value is passed to the format info at the next encode.
    m_quality = p_quality;
    return 1;
}

namespace {

// Releases a working copy when it is not the caller's track.
void releaseWorkingTrack(IAudioTrack* p_working, IAudioTrack* p_track)
{
    // Equal pointers mean that no clone was made, and the caller's own track must not be released
    // here.
    if (p_working != p_track) {
        p_working->release();
    }
}

// Compresses the Ogg stream in p_packed once more with p_format, in place,
// and gives its size in p_streamSize; false (logged) when that fails or the
// size does not fit the stored 32 bits.
bool_t compressStream(Array<unsigned char>& p_packed, const String& p_format, uint32_t& p_streamSize)
{
    // Taken before compressing, because p_packed is then overwritten and its Ogg length would be
    // lost.
    const size_t streamSize = p_packed.getSize();
    // A stream of 4294967295 bytes still fits; one byte more is refused, as the cast below would
    // turn it into 0.
    if (streamSize > UINT32_MAX) {
        VEK_LOG_WARN("Encoded data size:%llu does not fit the uncompressed size. Unable to compress encoded data",
                     static_cast<unsigned long long>(streamSize));
        return 0;
    }
    // The result is written to p_packed, so the input has to be a separate copy.
    Array<unsigned char> stream(p_packed);
    const size_t compressed = vek_compressData(p_format, stream.getData(), stream.getSize(), p_packed, 1);
    if (compressed == 0) {
        VEK_LOG_WARN("Unable to compress encoded data with %s", p_format.getData());
        return 0;
    }
    p_streamSize = static_cast<uint32_t>(streamSize);
    return 1;
}

}  // namespace

IPackedAudioData* OggVorbisAudioEncoderContext::encode(IAudioTrack* p_track)
{
    // The checks cover setup mistakes: an encoder must be set, and its agreed info must list at
    // least one sample type and one model.
    VEK_ASSERT(m_encoder != NULL);
    const AudioCodecInfo* codecInfo = m_encoder->getCodecInfo();
    VEK_ASSERT(codecInfo != NULL);
    VEK_ASSERT(codecInfo->m_formats.getSize() > 0);
    VEK_ASSERT(codecInfo->m_models.getSize() > 0);

    const AudioFormatEnum trackFormat = p_track->getFormat();
    const AudioTypeBitsEnum trackType = vek_getOggVorbisTrackSampleType(trackFormat);
    if (trackType == VEK_AUDIO_TYPE_BITS_NONE) {
        VEK_LOG_WARN("Unsupported audio track format:%s", vek_getAudioSampleFormatName(trackFormat));
        return nullptr;
    }
    // The choice depends on both the agreed list and the track's own type. Its result fixes the
    // format the samples must have before export.
    const AudioTypeBitsEnum codecType = vek_chooseOggVorbisSampleType(codecInfo->m_formats, trackType);
    if (codecType == VEK_AUDIO_TYPE_BITS_NONE) {
        VEK_LOG_WARN("Unable to select a valid codec audio format");
        return nullptr;
    }
    const AudioFormatEnum targetFormat = vek_getOggVorbisTargetFormat(codecType);

    const AudioModelEnum model = p_track->getModel();
    const uint8_t numOfChannels = p_track->getNumOfChannels();
    if (!codecInfo->m_models.contains(model)) {
        VEK_LOG_WARN("Unsupported codec audio model:%s", vek_getAudioModelDisplayName(model));
        return nullptr;
    }
    // The channel order follows from the model alone, so a track with the right sample format may
    // still need its channels rearranged.
    const AudioOrderEnum targetOrder = vek_getOggVorbisChannelOrder(model);
    if (targetOrder == VEK_AUDIO_ORDER_NONE) {
        VEK_LOG_WARN("Unexpected codec audio model:%s", vek_getAudioModelDisplayName(model));
        return nullptr;
    }

    IAudioTrack* working = p_track;
    // Conversion works on a clone, so the caller's track stays as it was. When format and order
    // already fit, working is the caller's track itself.
    if (trackFormat != targetFormat || p_track->getOrder() != targetOrder) {
        IObject* copy = p_track->clone();
        working = dynamic_cast<IAudioTrack*>(copy);
        if (working == nullptr || !working->changeFormat(0, targetFormat, model, targetOrder)) {
            VEK_LOG_WARN("Unable to change audio format");
            // Released through copy, because working is null when the cast fails; copy itself is
            // null when cloning gave nothing.
            if (copy != nullptr) {
                copy->release();
            }
            return nullptr;
        }
    }

    IPackedAudioData* encodedAudio = vek_createObject<IPackedAudioData>();
    VEK_ASSERT(encodedAudio != NULL);
    PackedAudioDataReserved* result = encodedAudio->getPackedAudioDataReserved();
    result->setNumOfSamples(working->getNumOfSamples());
    // A reference into the result's buffer: the export and the compression write there directly,
    // and it must not be used once encodedAudio is released.
    Array<unsigned char>& packed = *result->getMutablePackedData();

    IOggVorbisFormatInfo* oggVorbisInfo = vek_createObject<IOggVorbisFormatInfo>();
    VEK_ASSERT(oggVorbisInfo != NULL);
    oggVorbisInfo->setQuality(m_quality);
    if (!vek_exportToData(VEK_AUDIO_TRACK_CLASS_GUID, working, packed, vek_getOggVorbisCodecName(), oggVorbisInfo)) {
        VEK_LOG_WARN("Unable to encode audio track to data");
        // From here each failure has to give up the result and the working clone; the format info
        // is still held only at this point.
        oggVorbisInfo->release();
        encodedAudio->release();
        releaseWorkingTrack(working, p_track);
        return nullptr;
    }
    // The quality settings are needed only for the export.
    oggVorbisInfo->release();

    // The front entry decides, as in the decoder context; other values leave the plain Ogg stream
    // in place.
    const CompressionTypeEnum compression =
        codecInfo->m_compressions.isEmpty() ? VEK_COMPRESSION_TYPE_NONE : codecInfo->m_compressions.front();
    if (compression == VEK_COMPRESSION_TYPE_LZ4 || compression == VEK_COMPRESSION_TYPE_ZIP) {
        static const String s_lz4("lz4");
        static const String s_zip("zip");
        uint32_t streamSize = 0;
        if (!compressStream(packed, compression == VEK_COMPRESSION_TYPE_LZ4 ? s_lz4 : s_zip, streamSize)) {
            encodedAudio->release();
            releaseWorkingTrack(working, p_track);
            return nullptr;
        }
        // Stored only for a compressed stream. The decoder context sizes its buffer by it and
        // refuses zero.
        result->setUncompressedSize(streamSize);
    }

    // The sample count and rate come from the track that was really exported. The sample type and
    // model are the values the decoder context later looks up in its own agreed lists.
    result->setNumOfChannels(numOfChannels);
    result->setNumOfSamples(working->getNumOfSamples());
    result->setSamplesPerSec(working->getSamplesPerSec());
    result->setCodecAudioFormat(codecType);
    result->setCodecAudioModel(model);
    // Must follow the last read from working, since a clone may be destroyed here.
    releaseWorkingTrack(working, p_track);
    return encodedAudio;
}

}  // namespace vek
