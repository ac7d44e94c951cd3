// A sound's conversions to and from one multi-channel audio track.
#include "vek_audio/sounds/vek_sound.h"
#include "vek_audio/sounds/vek_sound_layouts.h"
#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_audio_sample_formats.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_create_registered_object.h"

#include <cstdio>

namespace vek {

namespace {

// p_name with blanks for hyphens, as the import messages write it.
void soundImportChannelName(const char* p_name, char (&p_out)[64])
{
    // Cuts the name at 63 characters and always terminates it; the longest layout names, such as
    // "surround 5.1 front-center", have 25.
    std::snprintf(p_out, sizeof(p_out), "%s", p_name);
    for (char& letter : p_out) {
        if (letter == '-') {
            letter = ' ';
        }
    }
}

// Whether p_track holds exactly the bytes its members describe: a read
// track may not, and its channels would be taken from beyond its data.
bool_t soundTrackDataMatches(IAudioTrack* p_track, uint32_t p_numOfChannels)
{
    AudioSampleFormatInfo info = {};
    // Without a known number of bytes per sample there is no size to compare with, so such a track
    // passes this check.
    if (!vek_getAudioSampleFormatInfo(p_track->getFormat(), info)) {
        return 1;
    }
    uint64_t frameBytes = 0;
    uint64_t size = 0;
    // Both products are checked for overflow, because a wrapped size could match by accident: 2^62
    // samples of 4 bytes would wrap to 0 and fit an empty track. In the plain case, 2 channels of
    // 2 bytes make a 4-byte frame, so 1000 samples need exactly 4000 bytes, and 3999 or 4001 are
    // refused.
    if (__builtin_mul_overflow(static_cast<uint64_t>(p_numOfChannels), static_cast<uint64_t>(info.bytesPerSample),
                               &frameBytes) ||
        __builtin_mul_overflow(p_track->getNumOfSamples(), frameBytes, &size) || size != p_track->getDataSize()) {
        VEK_LOG_WARN("Unable to import from audio track: it holds %llu bytes, its %llu samples need more or fewer",
                     static_cast<unsigned long long>(p_track->getDataSize()),
                     static_cast<unsigned long long>(p_track->getNumOfSamples()));
        return 0;
    }
    return 1;
}

// Whether some track of p_channels holds p_numOfSamples samples.
bool_t soundChannelsHoldSamples(const IArrayOfObjects* p_channels, uint64_t p_numOfSamples)
{
    // A null array counts as empty, so the answer for it is 0.
    const uint64_t count = p_channels == nullptr ? 0 : p_channels->getSize();
    for (uint64_t index = 0; index < count; ++index) {
        IAudioTrack* track = dynamic_cast<IAudioTrack*>(p_channels->get(static_cast<uint32_t>(index)));
        // A longer track also counts, and one such track is enough: for 48000 samples, tracks of
        // 10 and 48000 samples give 1. A track that states a count but has no data does not count.
        if (track != nullptr && track->getNumOfSamples() >= p_numOfSamples && track->getDataSize() > 0) {
            return 1;
        }
    }
    return 0;
}

// Element p_index of p_channels, which must be an audio track.
const IAudioTrack* soundExportChannel(const IArrayOfObjects* p_channels, uint32_t p_index)
{
    // The caller checks the array's size first; the asserts here cover the element's presence and
    // class, which readSoundChannels has already tested for arrays that were read.
    IObject* channelObject = p_channels->get(p_index);
    VEK_ASSERT(channelObject != NULL);
    VEK_ASSERT(channelObject->findClassGUID(IAudioTrack::getClassGUIDStatic()));
    return dynamic_cast<const IAudioTrack*>(channelObject);
}

}  // namespace

// Splits p_track into one new track per channel of its model and appends each to the outermost
// sound's arrays; channels already there stay in front. The scalars are set on this object. A
// channel that cannot be taken ends the import with 0, and the ones before it remain appended.
bool_t Sound::importFromAudioTrack(IAudioTrack* p_track)
{
    if (p_track == nullptr) {
        VEK_LOG_WARN("Unable to import from null audio track");
        return 0;
    }
    // Checked before anything is taken, so that no size the data does not
    // back reaches the sound.
    const SoundLayout* trackLayout = vek_getSoundLayout(p_track->getModel());
    // The count comes from the layout and not from the track's own member, since the layout
    // decides which channels are taken below. A model without a layout has no count to check and
    // is refused further down, after the scalars have been copied.
    if (trackLayout != nullptr && !soundTrackDataMatches(p_track, trackLayout->m_numOfChannels)) {
        return 0;
    }
    m_numOfChannels = p_track->getNumOfChannels();
    m_numOfSamples = p_track->getNumOfSamples();
    m_samplesPerSec = p_track->getSamplesPerSec();
    m_format = p_track->getFormat();
    m_model = p_track->getModel();
    const SoundLayout* layout = vek_getSoundLayout(m_model);
    if (layout == nullptr) {
        VEK_LOG_WARN("Unable to import from unsupported audio model:%s(%d)", vek_getAudioModelDisplayName(m_model),
                     static_cast<int>(m_model));
        return 0;
    }
    ISound* outer = outermostSound();
    for (uint32_t index = 0; index < layout->m_numOfChannels; ++index) {
        IAudioTrack* audioTrackChannel = vek_createRegisteredObject<IAudioTrack>();
        VEK_ASSERT(audioTrackChannel != NULL);
        if (!p_track->getChannel(audioTrackChannel, layout->m_channels[index])) {
            char name[64];
            soundImportChannelName(layout->m_names[index], name);
            VEK_LOG_WARN("Unable to import %s channel from audio track data", name);
            audioTrackChannel->release();
            return 0;
        }
        // The layout lists the subwoofer last, so the index alone picks the array: for surround
        // 5.1, indexes 0 to 4 are regular and index 5 goes to the subwoofer array.
        IArrayOfObjects* channels = index < layout->m_numOfRegular ? outer->getMutableRegularChannels(0)
                                                                    : outer->getMutableSubwooferChannels(0);
        channels->pushBack(audioTrackChannel);
        // Gives up this method's own claim on the new track once the array has it, as the failure
        // path does before it returns.
        audioTrackChannel->release();
    }
    return 1;
}

bool_t Sound::exportToAudioTrack(IAudioTrack* p_track) const
{
    if (p_track == nullptr) {
        VEK_LOG_WARN("Unable to export to null audio track");
        return 0;
    }
    const ISound* outer = outermostSound();
    // Model 7 passes this test because it has an export order, but it has no layout: its track is
    // initialised, no channel is set, and the result is 1.
    const int model = static_cast<int>(m_model);
    if (model < 1 || model > 7) {
        VEK_LOG_WARN("Unsupported audio model:%s", vek_getAudioModelDisplayName(m_model));
    }
    // A read sound may carry a sample count that none of its channels
    // backs; the track would be sized for it before any channel check.
    if (m_numOfSamples > 0 && vek_getSoundLayout(m_model) != nullptr &&
        !soundChannelsHoldSamples(outer->getRegularChannels(), m_numOfSamples) &&
        !soundChannelsHoldSamples(outer->getSubwooferChannels(), m_numOfSamples)) {
        VEK_LOG_WARN("Unable to export: no channel holds the sound's %llu samples",
                     static_cast<unsigned long long>(m_numOfSamples));
        return 0;
    }
    // The track must be initialised before setChannel can fill it. A failure further down
    // therefore leaves it initialised, with the channels set so far.
    p_track->init(m_numOfSamples, m_samplesPerSec, m_format, m_model, vek_getSoundExportOrder(m_model));
    const SoundLayout* layout = vek_getSoundLayout(m_model);
    if (layout == nullptr) {
        VEK_LOG_WARN("Unsupported audio model:%s", vek_getAudioModelDisplayName(m_model));
        return 1;
    }
    const IArrayOfObjects* regular = outer->getRegularChannels();
    if (regular == nullptr) {
        VEK_LOG_WARN("No regular channels to export");
        return 0;
    }
    // Keeps every index of the loop below inside the array. Surplus channels are ignored: a stereo
    // sound with three regular channels exports the first two.
    if (regular->getSize() < layout->m_numOfRegular) {
        VEK_LOG_WARN("%s", layout->m_shortage);
        return 0;
    }
    for (uint32_t index = 0; index < layout->m_numOfRegular; ++index) {
        if (!p_track->setChannel(soundExportChannel(regular, index), layout->m_channels[index])) {
            VEK_LOG_WARN("Unable to export %s channel to audio track data", layout->m_names[index]);
            return 0;
        }
    }
    if (!layout->m_hasSubwoofer) {
        return 1;
    }
    const IArrayOfObjects* subwoofer = outer->getSubwooferChannels();
    if (subwoofer == nullptr || subwoofer->getSize() < 1) {
        VEK_LOG_WARN("No subwoofer channels to export");
        return 0;
    }
    // The subwoofer's entry follows the regular ones, so its index equals their count: 5 for
    // surround 5.1, which is channel type 13, and 7 for surround 7.1, which is type 28.
    const uint32_t last = layout->m_numOfRegular;
    if (!p_track->setChannel(soundExportChannel(subwoofer, 0), layout->m_channels[last])) {
        VEK_LOG_WARN("Unable to export %s channel to audio track data", layout->m_names[last]);
        return 0;
    }
    return 1;
}

}  // namespace vek
