// The stored fields of a sound: five scalars, then either one embedded audio
// track (a sound with a data format info) or its three channel arrays.
#include "vek_audio/sounds/vek_sound.h"
#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

namespace vek {

namespace {

// The stored names, shared by writing and reading so that both sides use the same spelling.
// Changing one makes fields stored under the old name unreachable by it.
struct SoundFieldNames {
    String m_numOfChannels{"numOfChannels"};
    String m_numOfSamples{"numOfSamples"};
    String m_samplesPerSec{"samplesPerSec"};
    String m_format{"format"};
    String m_model{"model"};
    String m_audioTrack{"audioTrack"};
    String m_regularChannels{"regularChannels"};
    String m_subwooferChannels{"subwooferChannels"};
    String m_overheadChannels{"overheadChannels"};
    String m_arrayClass{"ArrayOfObjects"};
    String m_noClass;
};

const SoundFieldNames& soundFieldNames()
{
    // Built on the first call and shared afterwards; the language makes this initialisation happen
    // once even when several threads arrive together.
    static const SoundFieldNames s_names;
    return s_names;
}

// Reads an array field; an array holding a null or a non-track element is
// refused, since export and upload take every element as a track.
bool_t readSoundChannels(IDeserializer* p_deserializer, const String& p_name, IArrayOfObjects*& p_field)
{
    bool_t exists = 0;
    IArrayOfObjects* array = nullptr;
    // Three outcomes follow: no array, where the call's own result is passed on and p_field stays
    // as it was; an array with a failed read, which is released; and an array whose elements still
    // have to be checked.
    const bool_t read =
        p_deserializer->readSingleObject<IArrayOfObjects>(p_name, exists, &array, soundFieldNames().m_arrayClass);
    if (array == nullptr) {
        return read;
    }
    if (!read) {
        array->release();
        return 0;
    }
    // One bad element refuses the whole array: with a track at 0 and 1 and a null at 2, the array
    // is released and p_field is not touched.
    for (uint64_t index = 0; index < array->getSize(); ++index) {
        IObject* element = array->get(static_cast<uint32_t>(index));
        if (element == nullptr || !element->findClassGUID(IAudioTrack::getClassGUIDStatic())) {
            VEK_LOG_WARN("Unable to read %s: element %llu is not an audio track", p_name.getData(),
                         static_cast<unsigned long long>(index));
            array->release();
            return 0;
        }
    }
    // Assigned only after every element has passed, and without a release here, so the field takes
    // over the array.
    p_field = array;
    return 1;
}

}  // namespace

// Called once per pass. With p_header set it writes the headers of all fields. Otherwise the
// scalars go out on the first pass, or on any pass of a binary format, and the object fields on a
// pass that is not the first. A text format thus separates scalars and objects, while a binary one
// writes both together on the later pass. The field order is the same in each branch and in
// readSerialized_Backwards; keep them in step.
bool_t Sound::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers)
{
    if (!WResource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const SoundFieldNames& names = soundFieldNames();
    // Both enums are stored in one byte, so their values have to stay below 256; a value of 256
    // would be stored as 0.
    uint8_t format = static_cast<uint8_t>(m_format);
    uint8_t model = static_cast<uint8_t>(m_model);
    if (p_header) {
        if (!p_serializer->writeHeaderSingleUInt8Variable(names.m_numOfChannels, m_numOfChannels,
                                                          p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt64Variable(names.m_numOfSamples, m_numOfSamples, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt32Variable(names.m_samplesPerSec, m_samplesPerSec,
                                                           p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt8Variable(names.m_format, format, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt8Variable(names.m_model, model, p_hasObjectMembers)) {
            return 0;
        }
    } else if (p_firstPass || p_serializer->isBinaryFormat()) {
        if (!p_serializer->writeSingleUInt8Variable(names.m_numOfChannels, m_numOfChannels, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt64Variable(names.m_numOfSamples, m_numOfSamples, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt32Variable(names.m_samplesPerSec, m_samplesPerSec, 0, 1, nullptr) ||
            !p_serializer->writeSingleUInt8Variable(names.m_format, format, 0, 1, &vek_convertAudioFormatEnum) ||
            !p_serializer->writeSingleUInt8Variable(names.m_model, model, 0, 1, &vek_convertAudioModelEnum)) {
            return 0;
        }
    }

    IAudioTrack* audioTrack = nullptr;
    // A data format info selects the track form: the channels are gathered into one temporary
    // track, which also carries the info so that reading can recover it. The track is built anew
    // on each pass.
    if (m_dataFormatInfo != nullptr) {
        audioTrack = vek_createRegisteredObject<IAudioTrack>();
        VEK_ASSERT(audioTrack != NULL);
        outermostSound()->exportToAudioTrack(audioTrack);
        audioTrack->setDataFormatInfo(m_dataFormatInfo);
    }
    // All four object fields are written in either form, with null for those of the form not in
    // use. In the track form the three arrays are null; in the array form the track is.
    const bool_t trackForm = audioTrack != nullptr;
    IArrayOfObjects* regular = trackForm ? nullptr : m_regularChannels;
    IArrayOfObjects* subwoofer = trackForm ? nullptr : m_subwooferChannels;
    IArrayOfObjects* overhead = trackForm ? nullptr : m_overheadChannels;
    bool_t written = 1;
    if (p_header) {
        // Set to 1 again before each object header, so that no call starts from a value the one
        // before may have left in it.
        p_hasObjectMembers = 1;
        written = p_serializer->writeHeaderSingleObject<IAudioTrack>(names.m_audioTrack, audioTrack,
                                                                    p_hasObjectMembers);
        p_hasObjectMembers = 1;
        // After a failure the remaining headers are skipped, but control still reaches the release
        // of the temporary track below.
        written = written && p_serializer->writeHeaderSingleObject<IArrayOfObjects>(names.m_regularChannels, regular,
                                                                                    p_hasObjectMembers);
        p_hasObjectMembers = 1;
        written = written && p_serializer->writeHeaderSingleObject<IArrayOfObjects>(
                                 names.m_subwooferChannels, subwoofer, p_hasObjectMembers);
        p_hasObjectMembers = 1;
        written = written && p_serializer->writeHeaderSingleObject<IArrayOfObjects>(names.m_overheadChannels,
                                                                                    overhead, p_hasObjectMembers);
    } else if (!p_firstPass) {
        written = p_serializer->writeSingleObject<IAudioTrack>(names.m_audioTrack, audioTrack) &&
                  p_serializer->writeSingleObject<IArrayOfObjects>(names.m_regularChannels, regular) &&
                  p_serializer->writeSingleObject<IArrayOfObjects>(names.m_subwooferChannels, subwoofer) &&
                  p_serializer->writeSingleObject<IArrayOfObjects>(names.m_overheadChannels, overhead);
    }
    if (audioTrack != nullptr) {
        audioTrack->release();
    }
    return written;
}

// Reads the scalars first and then the track field, whose presence decides the form: with a track
// the arrays are not read at all, without one all three are.
bool_t Sound::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WResource::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const SoundFieldNames& names = soundFieldNames();
    // The calls need this flag as an output, but nothing here looks at it; only their return
    // values and the returned object decide what happens.
    bool_t exists = 0;
    uint8_t format = 0;
    uint8_t model = 0;
    if (!p_deserializer->readSingleUInt8Variable(names.m_numOfChannels, exists, m_numOfChannels, nullptr) ||
        !p_deserializer->readSingleUInt64Variable(names.m_numOfSamples, exists, m_numOfSamples, nullptr) ||
        !p_deserializer->readSingleUInt32Variable(names.m_samplesPerSec, exists, m_samplesPerSec, nullptr)) {
        return 0;
    }
    const bool_t formatRead =
        p_deserializer->readSingleUInt8Variable(names.m_format, exists, format, &vek_convertAudioFormatEnum);
    // The byte is stored before the result is checked, so after a failed read the member holds
    // whatever arrived, or the initial 0. The model below is handled the same way.
    m_format = static_cast<AudioFormatEnum>(format);
    if (!formatRead) {
        return 0;
    }
    const bool_t modelRead =
        p_deserializer->readSingleUInt8Variable(names.m_model, exists, model, &vek_convertAudioModelEnum);
    m_model = static_cast<AudioModelEnum>(model);
    if (!modelRead) {
        return 0;
    }

    IAudioTrack* audioTrack = nullptr;
    exists = 0;
    if (!p_deserializer->readSingleObject<IAudioTrack>(names.m_audioTrack, exists, &audioTrack, names.m_noClass)) {
        // A failed read may still have produced a track, which has to be released before leaving.
        if (audioTrack != nullptr) {
            audioTrack->release();
        }
        return 0;
    }
    if (audioTrack != nullptr) {
        // Fetched before the old info is released and stored without adding a reference here. If
        // the track has no info the member becomes null, and a later write uses the array form.
        IDataFormatInfo* info = audioTrack->getDataFormatInfo(1);
        if (m_dataFormatInfo != nullptr) {
            m_dataFormatInfo->release();
        }
        m_dataFormatInfo = info;
        // Once the track passes the import's size check, its own values replace the five scalars
        // read above, and its channels are appended to the arrays.
        outermostSound()->importFromAudioTrack(audioTrack);
        audioTrack->release();
        return 1;
    }
    // Stops at the first array that fails; arrays read before it stay in their fields.
    return readSoundChannels(p_deserializer, names.m_regularChannels, m_regularChannels) &&
           readSoundChannels(p_deserializer, names.m_subwooferChannels, m_subwooferChannels) &&
           readSoundChannels(p_deserializer, names.m_overheadChannels, m_overheadChannels);
}

}  // namespace vek
