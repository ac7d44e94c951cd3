/*
 * Turns the channel tracks of a sound into OpenAL buffers of one channel each and finds them again
 * by channel type. An update checks the use count, context, model and channel counts before it
 * touches anything, then makes and fills the buffers. Two tables drive this: one says how many
 * channels a model needs, the other where a channel type's buffer lies. The context generation
 * stored with the buffers decides whether their names may still be used or deleted. The use count,
 * raised by sources, blocks both update and release while it is above 0.
 */
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_audio_track.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_lib_openAL/loader/vek_openal_context_generation.h"

#include <climits>

namespace vek {

namespace {

// What update needs for one model.
struct OpenALSoundModelNeeds {
    AudioModelEnum m_model;
    // Both the least number of channels accepted and the exact number of buffers made.
    uint32_t m_regular;
    uint32_t m_subwoofer;
    const char* m_warning;
};

// Channels beyond the need are ignored: a 5.1 update given 8 regular channels loads the first 5
// and makes 5 buffers. A model without a row is refused.
const OpenALSoundModelNeeds kOpenALSoundModelNeeds[] = {
    {VEK_AUDIO_MODEL_MONO, 1, 0, "Mono requires at least 1 regular channel. Unable to update data"},
    {VEK_AUDIO_MODEL_STEREO, 2, 0, "Stereo requires at least 2 regular channels. Unable to update data"},
    {VEK_AUDIO_MODEL_QUADRAPHONIC, 4, 0, "Quadraphonic requires at least 4 regular channels. Unable to update data"},
    {VEK_AUDIO_MODEL_SURROUND_5_1, 5, 1,
     "Surround 5.1 requires at least 5 regular channels and 1 subwoofer channel. Unable to update data"},
    {VEK_AUDIO_MODEL_SURROUND_6_1, 6, 1,
     "Surround 6.1 requires at least 6 regular channels and 1 subwoofer channel. Unable to update data"},
    {VEK_AUDIO_MODEL_SURROUND_7_1, 7, 1,
     "Surround 7.1 requires at least 7 regular channels and 1 subwoofer channel. Unable to update data"},
};

// These are format strings: each takes the channel's name, then its number, in that order. The
// logging call in getALBufferFromChannel passes exactly these two.
const char kOpenALSoundNeeds1[] = "Channel:%s(%d) at least 1 regular channel. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds1Plural[] = "Channel:%s(%d) at least 1 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds2[] = "Channel:%s(%d) at least 2 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds3[] = "Channel:%s(%d) at least 3 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds4[] = "Channel:%s(%d) at least 4 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds5[] = "Channel:%s(%d) at least 5 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds6[] = "Channel:%s(%d) at least 6 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeeds7[] = "Channel:%s(%d) at least 7 regular channels. Unable to get OpenAL buffer";
const char kOpenALSoundNeedsSubwoofer[] =
    "Channel:%s(%d) at least 1 subwoofer channel. Unable to get OpenAL buffer";

// Where the buffer of a channel type is: element m_index of the regular
// buffers, or the subwoofer buffer when m_index is kOpenALSoundSubwoofer.
struct OpenALSoundChannelBuffer {
    // Zero-based, so the warning beside it names one channel more: index 4 needs at least 5
    // regular channels.
    int32_t m_index;
    const char* m_warning;
};

// Negative, so it can't clash with an element index; it must be tested before the index is cast to
// size_t.
const int32_t kOpenALSoundSubwoofer = -1;

// Indexed by channel type, 1 to 28 (row 0 is NONE, refused like any value
// past the table).
const OpenALSoundChannelBuffer kOpenALSoundChannelBuffers[] = {
    {0, nullptr},
    {0, kOpenALSoundNeeds1},                              // MONO
    {0, kOpenALSoundNeeds1},                              // STEREO_LEFT
    {1, kOpenALSoundNeeds2},                              // STEREO_RIGHT
    {0, kOpenALSoundNeeds1Plural},                        // QUADRAPHONIC_FRONT_LEFT
    {1, kOpenALSoundNeeds2},                              // QUADRAPHONIC_FRONT_RIGHT
    {2, kOpenALSoundNeeds3},                              // QUADRAPHONIC_BACK_LEFT
    {3, kOpenALSoundNeeds4},                              // QUADRAPHONIC_BACK_RIGHT
    {0, kOpenALSoundNeeds1},                              // SURROUND_5_1_FRONT_LEFT
    {1, kOpenALSoundNeeds2},                              // SURROUND_5_1_FRONT_RIGHT
    {2, kOpenALSoundNeeds3},                              // SURROUND_5_1_FRONT_CENTER
    {3, kOpenALSoundNeeds4},                              // SURROUND_5_1_SIDE_LEFT
    {4, kOpenALSoundNeeds5},                              // SURROUND_5_1_SIDE_RIGHT
    {kOpenALSoundSubwoofer, kOpenALSoundNeedsSubwoofer},  // SURROUND_5_1_SUBWOOFER
    {0, kOpenALSoundNeeds1},                              // SURROUND_6_1_FRONT_LEFT
    {1, kOpenALSoundNeeds2},                              // SURROUND_6_1_FRONT_RIGHT
    {2, kOpenALSoundNeeds3},                              // SURROUND_6_1_FRONT_CENTER
    {3, kOpenALSoundNeeds4},                              // SURROUND_6_1_SIDE_LEFT
    {4, kOpenALSoundNeeds5},                              // SURROUND_6_1_SIDE_RIGHT
    {5, kOpenALSoundNeeds6},                              // SURROUND_6_1_BACK_CENTER
    {kOpenALSoundSubwoofer, kOpenALSoundNeedsSubwoofer},  // SURROUND_6_1_SUBWOOFER
    {0, kOpenALSoundNeeds1},                              // SURROUND_7_1_FRONT_LEFT
    {1, kOpenALSoundNeeds2},                              // SURROUND_7_1_FRONT_RIGHT
    {2, kOpenALSoundNeeds3},                              // SURROUND_7_1_FRONT_CENTER
    {3, kOpenALSoundNeeds4},                              // SURROUND_7_1_SIDE_LEFT
    {4, kOpenALSoundNeeds5},                              // SURROUND_7_1_SIDE_RIGHT
    {5, kOpenALSoundNeeds6},                              // SURROUND_7_1_BACK_LEFT
    {6, kOpenALSoundNeeds7},                              // SURROUND_7_1_BACK_RIGHT
    {kOpenALSoundSubwoofer, kOpenALSoundNeedsSubwoofer},  // SURROUND_7_1_SUBWOOFER
};

// 29 with the NONE row, so 28 is the last channel type accepted. The rows must stay in the order
// of the enum's values, as the value itself is the index.
const uint32_t kOpenALSoundChannelBufferCount =
    sizeof(kOpenALSoundChannelBuffers) / sizeof(kOpenALSoundChannelBuffers[0]);

const OpenALSoundModelNeeds* openALSoundModelNeeds(AudioModelEnum p_model)
{
    // A linear search by value, so the rows' order doesn't matter here. Null tells the caller that
    // the model is unsupported.
    for (const OpenALSoundModelNeeds& needs : kOpenALSoundModelNeeds) {
        if (needs.m_model == p_model) {
            return &needs;
        }
    }
    return nullptr;
}

uint64_t openALSoundChannelCount(const IArrayOfObjects* p_channels)
{
    // A null array counts as no channels, so update can be given null for a group the model
    // doesn't need, such as the subwoofer for stereo.
    return p_channels == nullptr ? 0 : p_channels->getSize();
}

// The OpenAL format and sample size of a track format; 0 when unsupported.
ALenum openALSoundFormat(AudioFormatEnum p_format, uint32_t& p_bytesPerSample)
{
    // Only mono formats appear, because each buffer holds a single channel; the layout comes from
    // playing several buffers.
    switch (p_format) {
    case VEK_AUDIO_FORMAT_UINT_8:
        p_bytesPerSample = 1;
        return AL_FORMAT_MONO8;
    case VEK_AUDIO_FORMAT_INT_16_LE:
        p_bytesPerSample = 2;
        return AL_FORMAT_MONO16;
    case VEK_AUDIO_FORMAT_FLOAT_32_LE:
        p_bytesPerSample = 4;
        return AL_FORMAT_MONO_FLOAT32;
    default:
        // The size is 0 here, so a caller must test the returned format before dividing by it.
        p_bytesPerSample = 0;
        return 0;
    }
}

}  // namespace

OpenALSound::OpenALSound() : WDeviceSound(), m_alContextGeneration(0), m_sourceUseCount(0)
{
    WDeviceSound::initObjectInterface();
}

// The device deletes the buffers while it can; the own release then forgets
// whatever is left.
OpenALSound::~OpenALSound()
{
    // Without a device the buffers are still dropped by the release below.
    IAudioDevice* device = getDevice(0);
    if (device != nullptr) {
        device->deleteDeviceSound(dynamic_cast<IDeviceSound*>(getTopLevelInterface()));
    }
    releaseDeviceResources_This();
}

VEK_DEFINE_CLASS_IDENTITY(OpenALSound, WDeviceSound, VEK_OPENAL_SOUND_CLASS_GUID)

bool_t OpenALSound::ownsCurrentBuffers() const
{
    // The test against 0 matters: with no context current both numbers can be 0, and without it
    // they would count as a match.
    return m_alContextGeneration != 0 && m_alContextGeneration == openALCurrentContextGeneration();
}

void OpenALSound::dropBuffers(Array<unsigned int>& p_buffers, const char* p_dataAssertion)
{
    if (p_buffers.getSize() != 0) {
        if (p_buffers.getData() == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, __PRETTY_FUNCTION__, p_dataAssertion);
        }
        // In another context the same numbers may name someone else's buffers, so the names are
        // then only forgotten.
        if (ownsCurrentBuffers()) {
            alDeleteBuffers(static_cast<ALsizei>(p_buffers.getSize()), p_buffers.getData());
        }
    }
    p_buffers.clear();
}

bool_t OpenALSound::makeBuffers(Array<unsigned int>& p_buffers, uint32_t p_count, const char* p_dataAssertion)
{
    // The existing names are reused and get new data. This relies on update having cleared names
    // of an ended context first.
    if (p_buffers.getSize() == p_count) {
        return 1;
    }
    // A different count replaces the whole set: going from stereo to mono deletes both buffers and
    // makes one new.
    dropBuffers(p_buffers, p_dataAssertion);
    if (p_count == 0) {
        return 1;
    }
    if (!p_buffers.resize(p_count)) {
        VEK_LOG_WARN("Unable to allocate %u OpenAL buffer names", p_count);
        return 0;
    }
    // Clears an error left by an earlier call, so that the one read after alGenBuffers belongs to
    // it.
    alGetError();
    alGenBuffers(static_cast<ALsizei>(p_count), p_buffers.getData());
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        VEK_LOG_WARN("Unable to generate %u OpenAL buffers with error:%d", p_count, static_cast<int>(error));
        // On an error no names were generated, so the array is emptied; otherwise its elements
        // would later be taken for buffers.
        p_buffers.clear();
        return 0;
    }
    return 1;
}

bool_t OpenALSound::uploadChannel(const IArrayOfObjects* p_channels, uint32_t p_index, ALuint p_buffer)
{
    IObject* audioObject = p_channels->get(p_index);
    VEK_ASSERT(audioObject != NULL);
    VEK_ASSERT(audioObject->findClassGUID(IAudioTrack::getClassGUIDStatic()));
    IAudioTrack* track = dynamic_cast<IAudioTrack*>(audioObject);
    if (track == nullptr) {
        // The object may offer the track interface without deriving from it, so the query is tried
        // when the cast fails.
        track = dynamic_cast<IAudioTrack*>(audioObject->queryInterface(IAudioTrack::getClassGUIDStatic()));
    }
    VEK_ASSERT(track != NULL);
    return uploadOpenALAudioTrack(p_buffer, track);
}

bool_t OpenALSound::update(AudioModelEnum p_model, const IArrayOfObjects* p_regular,
                           const IArrayOfObjects* p_subwoofer, const IArrayOfObjects*)
{
    // OpenAL refuses new data for a buffer that is attached to a source, so the sources must let
    // go first.
    if (getSourceUseCount() > 0) {
        VEK_LOG_WARN("Device sound is used by %u sound sources. Unable to update data", getSourceUseCount());
        return 0;
    }
    const uint64_t generation = openALCurrentContextGeneration();
    if (generation == 0) {
        VEK_LOG_WARN("No OpenAL context is current. Unable to update data");
        return 0;
    }
    const OpenALSoundModelNeeds* needs = openALSoundModelNeeds(p_model);
    if (needs == nullptr) {
        VEK_LOG_WARN("Unable to update data from unsupported audio model:%s(%d)", vek_getAudioModelDisplayName(p_model),
                     static_cast<int>(p_model));
        return 0;
    }
    // Both groups are checked before any buffer changes, so a sound with too few channels keeps
    // its old data. This also means that p_regular isn't null below.
    if (openALSoundChannelCount(p_regular) < needs->m_regular ||
        openALSoundChannelCount(p_subwoofer) < needs->m_subwoofer) {
        VEK_LOG_WARN("%s", needs->m_warning);
        return 0;
    }

    // Names made in a context that is gone went with it.
    if (!ownsCurrentBuffers()) {
        // Cleared directly, without deletion, so that makeBuffers starts from nothing and
        // generates names in the current context.
        m_regularChannels.clear();
        m_subwooferChannels.clear();
        m_overheadChannels.clear();
    }
    // Stored before any name is made: if an upload below fails, the names made so far are still
    // owned and can be deleted later.
    m_alContextGeneration = generation;

    if (!makeBuffers(m_regularChannels, needs->m_regular, "m_regularChannels.getData() != NULL")) {
        return 0;
    }
    for (uint32_t index = 0; index < needs->m_regular; ++index) {
        if (!uploadChannel(p_regular, index, m_regularChannels.getData()[index])) {
            return 0;
        }
    }
    // A model without a subwoofer asks for 0 buffers, which deletes the one left by an earlier
    // surround model.
    if (!makeBuffers(m_subwooferChannels, needs->m_subwoofer, "m_subwooferChannels.getData() != NULL")) {
        return 0;
    }
    // Only the first subwoofer channel is used. A need of 1 has already proved that p_subwoofer
    // isn't null and holds an element.
    if (needs->m_subwoofer != 0 && !uploadChannel(p_subwoofer, 0, m_subwooferChannels.getData()[0])) {
        return 0;
    }
    dropBuffers(m_overheadChannels, "m_overheadChannels.getData() != NULL");
    return 1;
}

bool_t OpenALSound::getALBufferFromChannel(AudioChannelTypeEnum p_channel, ALuint& p_buffer) const
{
    // The unsigned cast turns a negative value into a large one, so the single upper test refuses
    // it too.
    const uint32_t value = static_cast<uint32_t>(p_channel);
    if (value == 0 || value >= kOpenALSoundChannelBufferCount) {
        VEK_LOG_WARN("Unable to get OpenAL buffer from unsupported channel:%s(%d)",
                     vek_getAudioChannelTypeName(p_channel), static_cast<int>(p_channel));
        return 0;
    }
    const OpenALSoundChannelBuffer& row = kOpenALSoundChannelBuffers[value];
    // Buffers of a context that is gone no longer exist.
    const bool_t current = ownsCurrentBuffers();
    // SURROUND_7_1_BACK_RIGHT is row 28 with index 6, so it needs seven regular buffers; a
    // subwoofer row takes element 0 of the other array. The model isn't compared: STEREO_LEFT on a
    // 5.1 sound answers its first buffer.
    const Array<unsigned int>& buffers = row.m_index == kOpenALSoundSubwoofer ? m_subwooferChannels : m_regularChannels;
    const size_t index = row.m_index == kOpenALSoundSubwoofer ? 0 : static_cast<size_t>(row.m_index);
    // The size test comes before the element is read, and p_buffer is written only once all tests
    // have passed.
    if (!current || buffers.getSize() <= index || buffers.m_data == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, row.m_warning, vek_getAudioChannelTypeName(p_channel),
                static_cast<int>(p_channel));
        return 0;
    }
    p_buffer = buffers.m_data[index];
    return 1;
}

bool_t OpenALSound::releaseDeviceResources()
{
    // The work sits in a non-virtual method that the destructor also calls.
    return releaseDeviceResources_This();
}

bool_t OpenALSound::releaseDeviceResources_This()
{
    // Checked before the first deletion, so a refusal leaves all three arrays and the generation
    // as they were.
    if (getSourceUseCount() > 0) {
        VEK_LOG_WARN("Device sound is used by %u sound sources. Unable to release its OpenAL buffers",
                     getSourceUseCount());
        return 0;
    }
    dropBuffers(m_regularChannels, "m_regularChannels.getData() != NULL");
    dropBuffers(m_subwooferChannels, "m_subwooferChannels.getData() != NULL");
    dropBuffers(m_overheadChannels, "m_overheadChannels.getData() != NULL");
    // Reset only after the deletions, since dropBuffers compares this number to decide whether it
    // may call OpenAL.
    m_alContextGeneration = 0;
    return 1;
}

void OpenALSound::addSourceUse()
{
    // Atomic, so counting needs no lock.
    m_sourceUseCount.fetch_add(1);
}

void OpenALSound::releaseSourceUse()
{
    // Must match an earlier addSourceUse: the count is unsigned, and going below 0 would wrap to
    // 4294967295 and block each later update and release.
    m_sourceUseCount.fetch_sub(1);
}

uint32_t OpenALSound::getSourceUseCount() const
{
    return m_sourceUseCount.load();
}

bool_t uploadOpenALAudioTrack(ALuint p_buffer, IAudioTrack* p_track)
{
    if (p_track == nullptr) {
        VEK_LOG_WARN("Audio track is NULL. Unable to update data");
        return 0;
    }
    const AudioFormatEnum format = p_track->getFormat();
    uint32_t bytesPerSample = 0;
    const ALenum alFormat = openALSoundFormat(format, bytesPerSample);
    // Returning here also keeps the sample size of 0 away from the division below.
    if (alFormat == 0) {
        VEK_LOG_WARN("Unable to update data from unsupported audio format:%s(%d)", vek_getAudioSampleFormatName(format),
                     static_cast<int>(format));
        return 0;
    }
    const uint64_t samples = p_track->getNumOfSamples();
    const uint32_t rate = p_track->getSamplesPerSec();
    // Dividing the limit avoids overflow in the multiplication: 16-bit samples allow 2147483647 /
    // 2 = 1073741823 samples, 32-bit floats 536870911. The product then fits ALsizei.
    if (samples > static_cast<uint64_t>(INT32_MAX) / bytesPerSample || rate > static_cast<uint32_t>(INT32_MAX)) {
        VEK_LOG_WARN("Audio track of %llu samples at %u Hz is beyond OpenAL's sizes. Unable to update data",
                     static_cast<unsigned long long>(samples), rate);
        return 0;
    }
    const uint64_t size = samples * bytesPerSample;
    // alBufferData reads exactly size bytes, so the track must hold that many: 1000 samples of 16
    // bits need 2000. An empty track passes, even with null data.
    if (p_track->getDataSize() != size || (size != 0 && p_track->getData() == nullptr)) {
        VEK_LOG_WARN("Audio track holds %llu data bytes for %llu samples of %u bytes. Unable to update data",
                     static_cast<unsigned long long>(p_track->getDataSize()), static_cast<unsigned long long>(samples),
                     bytesPerSample);
        return 0;
    }
    if (rate == 0) {
        VEK_LOG_WARN("Audio track has a rate of 0 samples per second. Unable to update data");
        return 0;
    }
    alBufferData(p_buffer, alFormat, p_track->getData(), static_cast<ALsizei>(size), static_cast<ALsizei>(rate));
    return 1;
}

}  // namespace vek
