// Reading an audio track: the members in the order the writer stores them,
// then the samples by the form the data format info names. A compressed
// size is checked before anything is allocated for it.
#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_deferred_file_paths.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_load_budget.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_sample/track/vek_audio_track.h"
#include "vek_sample/track/vek_audio_track_layout.h"
#include "vek_sample/track/vek_audio_track_stored_form.h"

#include <cstring>

namespace vek {

namespace {

// The object as an audio track, or null (the object released).
IAudioTrack* importedAsTrack(IObject* p_object)
{
    if (p_object == nullptr) {
        return nullptr;
    }
    IAudioTrack* track =
        p_object->findClassGUID(IAudioTrack::getClassGUIDStatic()) ? dynamic_cast<IAudioTrack*>(p_object) : nullptr;
    // Callers receive either null or a track they have to release, so they need no cleanup of
    // their own when the import yields another class.
    if (track == nullptr) {
        p_object->release();
    }
    return track;
}

}  // namespace

VEK_DEFINE_CLASS_READ(AudioTrack)

bool_t AudioTrack::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    // The enums travel as single bytes, so they are read into locals and stored in the members
    // once all six reads have succeeded. The three numbers go directly into the members and may
    // already be changed when a later read fails.
    uint8_t format = static_cast<uint8_t>(m_format);
    uint8_t model = static_cast<uint8_t>(m_model);
    uint8_t order = static_cast<uint8_t>(m_order);
    // The condition stops at the first failed read, and its order is the stored order, so a member
    // cannot be moved or added here without the same change in the writer.
    if (!p_deserializer->readSingleUInt8Variable(audioTrackChannelsField(), exists, m_numOfChannels, nullptr) ||
        !p_deserializer->readSingleUInt64Variable(audioTrackSamplesField(), exists, m_numOfSamples, nullptr) ||
        !p_deserializer->readSingleUInt32Variable(audioTrackRateField(), exists, m_samplesPerSec, nullptr) ||
        !p_deserializer->readSingleUInt8Variable(audioTrackFormatField(), exists, format,
                                                 &vek_convertAudioFormatEnum) ||
        !p_deserializer->readSingleUInt8Variable(audioTrackModelField(), exists, model, &vek_convertAudioModelEnum) ||
        !p_deserializer->readSingleUInt8Variable(audioTrackOrderField(), exists, order, &vek_convertAudioOrderEnum)) {
        return 0;
    }
    m_format = static_cast<AudioFormatEnum>(format);
    m_model = static_cast<AudioModelEnum>(model);
    m_order = static_cast<AudioOrderEnum>(order);

    static const String s_noDefaultClass;
    IDataFormatInfo* info = nullptr;
    // info may be set even when the read reports failure, so both paths release it.
    if (!p_deserializer->readSingleObject<IDataFormatInfo>(audioTrackInfoField(), exists, &info, s_noDefaultClass)) {
        if (info != nullptr) {
            info->release();
        }
        return 0;
    }
    if (info != nullptr) {
        setDataFormatInfo(info);
        info->release();
    }

    ICompressionInfo* compression = nullptr;
    INativeFormatInfo* native = nullptr;
    // Decides how the data field is to be read and supplies the pointer that the compressed or the
    // native case uses.
    const AudioTrackDataFormEnum form = vek_getAudioTrackDataForm(m_dataFormatInfo, compression, native);
    Array<uint8_t> stored;
    switch (form) {
        // The byte count read here is not compared with the sample count, so m_data.m_size is what
        // has to bound later access, as it does in getChannel and convert.
        case VEK_AUDIO_TRACK_DATA_PLAIN:
            return p_deserializer->readMultipleUInt8Variables(audioTrackDataField(), exists, m_data, nullptr);
        case VEK_AUDIO_TRACK_DATA_COMPRESSED: {
            const String& formatName = compression->getFormatName();
            if (!p_deserializer->readMultipleUInt8Variables(audioTrackDataField(), exists, stored, nullptr)) {
                return 0;
            }
            // Decompressed bytes come from at most
            // VEK_MAXIMUM_DECOMPRESSION_RATIO times as many compressed ones.
            const uint64_t size = compression->getDecompressSize();
            // Dividing the stated size avoids the overflow that multiplying the stored size could
            // bring. If the ratio were 1000, 10 stored bytes would admit up to 10999 bytes and
            // refuse 11000.
            if (size / VEK_MAXIMUM_DECOMPRESSION_RATIO > stored.getSize() || size > SIZE_MAX) {
                VEK_LOG_WARN("Unable to decompress audio track data with %s: %llu bytes cannot come from %zu "
                             "compressed bytes",
                             formatName.getData(), static_cast<unsigned long long>(size), stored.getSize());
                return 0;
            }
            // Nothing stored and nothing expected is a valid empty track. A size of 0 with stored
            // bytes present goes on and is refused by the size == 0 test below.
            if (size == 0 && stored.getSize() == 0) {
                m_data.clear();
                return 1;
            }
            // The buffer must exist before the decompressor writes to it, and the result has to
            // match the expected size exactly; one byte fewer counts as failure, and the partly
            // filled buffer is dropped.
            if (!m_data.resize(static_cast<size_t>(size)) || size == 0 ||
                vek_decompressData(formatName, stored.m_data, stored.getSize(), m_data.m_data,
                                   static_cast<size_t>(size)) != size) {
                VEK_LOG_WARN("Unable to decompress audio track data with %s", formatName.getData());
                m_data.clear();
                return 0;
            }
            return 1;
        }
        case VEK_AUDIO_TRACK_DATA_NATIVE:
            // Read in every access type: the writer always stores it.
            if (!p_deserializer->readMultipleUInt8Variables(audioTrackDataField(), exists, stored, nullptr)) {
                return 0;
            }
            return readNativeData(p_deserializer, native, stored);
        case VEK_AUDIO_TRACK_DATA_UNSUPPORTED:
        default:
            // An unknown form does not fail the read: the members already read are kept and m_data
            // is not filled.
            VEK_LOG_WARN("Unsupported data format info: %s for audio track", m_dataFormatInfo->getClassName().getData());
            return 1;
    }
}

bool_t AudioTrack::readNativeData(IDeserializer* p_deserializer, INativeFormatInfo* p_info,
                                  const Array<uint8_t>& p_bytes)
{
    // Imports a track from one of three sources, lays this track out from the members read before
    // and converts the import into it. p_bytes serves the data access type alone. A failed import
    // returns 0, while an unknown access type returns 1.
    const String& formatName = p_info->getFormatName();
    const GUID_t& classGUID = IAudioTrack::getClassGUIDStatic();
    IAudioTrack* imported = nullptr;
    switch (p_info->getAccessType()) {
        case VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE:
            imported = importedAsTrack(
                vek_importFromData(classGUID, VEK_VARIABLE_NONE, p_info->getOriginalFile(), formatName, p_info));
            if (imported == nullptr) {
                VEK_LOG_WARN("Unable to deserialize audio track from original file data with format: %s",
                             formatName.getData());
            }
            break;
        case VEK_NATIVE_FORMAT_ACCESS_FILE_PATH: {
            const String& storedPath = p_info->getContentFilePath();
            String path;
            // The path comes from the stream, so it has to lie inside the stream's directory
            // before a file is opened. A refusal leaves path empty, and the message further down
            // then prints the stored one.
            if (!vek_isContainedRelativePath(storedPath)) {
                VEK_LOG_WARN("Audio track file path %s is not a relative path inside the directory of its stream",
                             storedPath.getData());
            } else {
                String directory;
                vek_resolveStoredFilePath(storedPath, p_deserializer->getBaseDirectory(), path, directory);
                imported =
                    importedAsTrack(vek_importFromFile(classGUID, VEK_VARIABLE_NONE, path, formatName, p_info));
            }
            if (imported == nullptr) {
                VEK_LOG_WARN("Unable to deserialize audio track from physical file %s with format: %s",
                             path.isEmpty() ? storedPath.getData() : path.getData(), formatName.getData());
            }
            break;
        }
        case VEK_NATIVE_FORMAT_ACCESS_DATA:
            imported = importedAsTrack(vek_importFromData(classGUID, VEK_VARIABLE_NONE, p_bytes, formatName, p_info));
            if (imported == nullptr) {
                VEK_LOG_WARN("Unable to deserialize audio track from native file data with format: %s",
                             formatName.getData());
            }
            break;
        default:
            VEK_LOG_WARN("Unsupported native format access type: %d for audio track",
                         static_cast<int>(p_info->getAccessType()));
            // The layout read, with samples of zero.
            layOutForRead(0);
            return 1;
    }
    if (imported == nullptr) {
        return 0;
    }
    // The layout read, filled from the imported track; the info and the base
    // object read stay.
    if (layOutForRead(imported->getDataSize())) {
        // convert takes rate, format and order from its target, so the stored members decide the
        // outcome rather than the imported file. Channel count and model have to agree, or the
        // zeros from the layout remain.
        IAudioTrack* self = dynamic_cast<IAudioTrack*>(getTopLevelInterface());
        imported->convert(self != nullptr ? self : this);
    }
    imported->release();
    return 1;
}

// The stored members name the layout; only the imported samples came from
// the input, so what goes beyond them is paid for like decompressed bytes.
bool_t AudioTrack::layOutForRead(uint64_t p_importedBytes)
{
    // Charges the budget for the bytes the import does not account for. 1000 stereo frames of
    // 16-bit need 4000 bytes, so with 1500 imported the charge is 2500, and with 4000 or more
    // there is none.
    uint64_t size = 0;
    const uint32_t width = vek_getAudioSampleWidth(m_format);
    if (width != 0 && vek_getAudioByteCount(m_numOfSamples, vek_getAudioTrackChannels(m_model), width, size) &&
        size > p_importedBytes) {
        LoadBudget budget;
        if (!budget.takeDecompressed(size - p_importedBytes, "audio track layout")) {
            return 0;
        }
    }
    if (!layOut(m_numOfSamples, m_samplesPerSec, m_format, m_model, m_order)) {
        return 0;
    }
    // Conversion may write fewer samples than the layout holds, and an unsupported access type
    // writes none, so these zeros are what remains there.
    if (m_data.m_size != 0) {
        std::memset(m_data.m_data, 0, m_data.m_size);
    }
    return 1;
}

}  // namespace vek
