// Writing an audio track: its six layout members, its data format info, then
// its samples in the form that info chooses.
#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_deferred_file_paths.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_sample/track/vek_audio_track.h"
#include "vek_sample/track/vek_audio_track_stored_form.h"

#include <cmath>

namespace vek {

namespace {

bool_t writeTrackBytes(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers, const uint8_t* p_bytes,
                       size_t p_count)
{
    if (p_header) {
        return p_serializer->writeHeaderMultipleUInt8Variables(audioTrackDataField(), 0, nullptr, p_hasObjectMembers);
    }
    if (p_count > UINT32_MAX) {
        VEK_LOG_WARN("Unable to serialize audio track: %zu bytes exceed one array field", p_count);
        return 0;
    }
    const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(p_count)));
    return p_serializer->writeMultipleUInt8Variables(audioTrackDataField(), static_cast<uint32_t>(p_count), p_bytes,
                                                     perLine, 0);
}

}  // namespace

VEK_DEFINE_CLASS_WRITE(AudioTrack)

bool_t AudioTrack::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                             bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    uint8_t format = static_cast<uint8_t>(m_format);
    uint8_t model = static_cast<uint8_t>(m_model);
    uint8_t order = static_cast<uint8_t>(m_order);
    if (p_header) {
        if (!p_serializer->writeHeaderSingleUInt8Variable(audioTrackChannelsField(), m_numOfChannels,
                                                          p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt64Variable(audioTrackSamplesField(), m_numOfSamples,
                                                           p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt32Variable(audioTrackRateField(), m_samplesPerSec,
                                                           p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt8Variable(audioTrackFormatField(), format, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt8Variable(audioTrackModelField(), model, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt8Variable(audioTrackOrderField(), order, p_hasObjectMembers)) {
            return 0;
        }
    } else if (p_firstPass || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeSingleUInt8Variable(audioTrackChannelsField(), m_numOfChannels, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt64Variable(audioTrackSamplesField(), m_numOfSamples, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt32Variable(audioTrackRateField(), m_samplesPerSec, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt8Variable(audioTrackFormatField(), format, 0, 1, &vek_convertAudioFormatEnum) ||
            !p_serializer->writeSingleUInt8Variable(audioTrackModelField(), model, 0, 1, &vek_convertAudioModelEnum) ||
            !p_serializer->writeSingleUInt8Variable(audioTrackOrderField(), order, 0, 1, &vek_convertAudioOrderEnum)) {
            return 0;
        }
    }

    ICompressionInfo* compression = nullptr;
    INativeFormatInfo* native = nullptr;
    const AudioTrackDataFormEnum form = vek_getAudioTrackDataForm(m_dataFormatInfo, compression, native);
    if (compression != nullptr) {
        compression->setDecompressSize(m_data.m_size);
    }
    if (p_header) {
        p_hasObjectMembers = 1;
        if (!p_serializer->writeHeaderSingleObject<IDataFormatInfo>(audioTrackInfoField(), m_dataFormatInfo,
                                                                    p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_firstPass &&
               !p_serializer->writeSingleObject<IDataFormatInfo>(audioTrackInfoField(), m_dataFormatInfo)) {
        return 0;
    }
    const bool_t plain = !p_header && !p_firstPass;
    if (!p_header && p_firstPass) {
        return 1;
    }

    switch (form) {
        case VEK_AUDIO_TRACK_DATA_PLAIN:
            return writeTrackBytes(p_serializer, p_header, p_hasObjectMembers, m_data.m_data, m_data.m_size);
        case VEK_AUDIO_TRACK_DATA_COMPRESSED: {
            Array<uint8_t> compressed;
            size_t count = 0;
            if (plain && m_data.m_size != 0) {
                count = vek_compressData(compression->getFormatName(), m_data.m_data, m_data.m_size, compressed, 0);
                if (count == 0) {
                    VEK_LOG_WARN("Unable to compress audio track data with %s",
                                 compression->getFormatName().getData());
                    return 0;
                }
            }
            return writeTrackBytes(p_serializer, p_header, p_hasObjectMembers, compressed.m_data, count);
        }
        case VEK_AUDIO_TRACK_DATA_NATIVE: {
            Array<uint8_t> bytes;
            if (plain && !writeNativeData(p_serializer, native, bytes)) {
                return 0;
            }
            return writeTrackBytes(p_serializer, p_header, p_hasObjectMembers, bytes.m_data, bytes.m_size);
        }
        case VEK_AUDIO_TRACK_DATA_UNSUPPORTED:
        default:
            if (plain) {
                VEK_LOG_WARN("Unsupported data format info: %s for audio track",
                             m_dataFormatInfo->getClassName().getData());
            }
            return 1;
    }
}

// The bytes "data" holds for a native format info (empty unless the track
// is exported to data).
bool_t AudioTrack::writeNativeData(ISerializer* p_serializer, INativeFormatInfo* p_info, Array<uint8_t>& p_bytes)
{
    const String& formatName = p_info->getFormatName();
    IObject* outermost = getTopLevelInterface();
    switch (p_info->getAccessType()) {
        case VEK_NATIVE_FORMAT_ACCESS_DATA:
            if (!vek_exportToData(IAudioTrack::getClassGUIDStatic(), outermost, p_bytes, formatName, p_info)) {
                VEK_LOG_WARN("Unable to serialize audio track to native file data with file format: %s",
                             formatName.getData());
                return 0;
            }
            return 1;
        case VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE:
            if (p_info->getOriginalFile().getSize() == 0) {
                VEK_LOG_WARN("Unable to serialize audio track with file format: %s. Original file data is null",
                             formatName.getData());
            }
            return 1;
        case VEK_NATIVE_FORMAT_ACCESS_FILE_PATH: {
            // A path that reading refuses is not stored either.
            const String& storedPath = p_info->getContentFilePath();
            if (!vek_isContainedRelativePath(storedPath)) {
                VEK_LOG_WARN("Audio track file path %s is not a relative path inside the directory of its stream",
                             storedPath.getData());
                return 0;
            }
            if (!p_serializer->isSavingDeferredFiles() || p_info->isContentReadOnly()) {
                return 1;
            }
            String path;
            String directory;
            vek_resolveStoredFilePath(storedPath, p_serializer->getBaseDirectory(), path, directory);
            if (!vek_exportToFile(IAudioTrack::getClassGUIDStatic(), outermost, path, formatName, p_info)) {
                VEK_LOG_WARN("Unable to serialize audio track data to physical file %s with format: %s", path.getData(),
                             formatName.getData());
                return 0;
            }
            return 1;
        }
        default:
            VEK_LOG_WARN("Unsupported native format access type: %d for audio track",
                         static_cast<int>(p_info->getAccessType()));
            return 1;
    }
}

}  // namespace vek
