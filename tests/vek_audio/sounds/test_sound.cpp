// The sound resource: its initial state, init per model, the channel arrays,
// import and export in every supported model, copies and clones.
#include "vek_test_sounds_setup.h"

#include "vek_audio/sounds/vek_sound.h"
#include "vek_common/audio/vek_audio_channel_layouts.h"
#include "vek_common/audio/vek_audio_sample_formats.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"

namespace test_sound {

using namespace vek;
using namespace vek_test;

// One row per supported model, shared by the import and export test and the shortage test. The
// rows are written positionally, so the order of the fields must match the initialisers in
// kModelCases.
struct ModelCase {
    AudioModelEnum m_model;
    // The order an exported track must have, whatever order the imported track came in.
    AudioOrderEnum m_exportOrder;
    // A track order other than the layout's, where the model has one.
    AudioOrderEnum m_otherOrder;
    // Doubles as the index of the subwoofer entry in m_channels. For surround 7.1 that is index 7,
    // the last of the eight slots.
    uint32_t m_numOfRegular;
    // Regular channel types in layout order, then the subwoofer's (0: none).
    int m_channels[8];
    // The message expected from an export when the sound has fewer regular channels than the model
    // needs.
    const char* m_shortage;
};

// Slots of m_channels without an initialiser are zero, which is how mono, stereo and quadraphonic
// come to have no subwoofer entry. The numbers are cast to AudioChannelTypeEnum by the tests, so
// they must agree with that enum. Mono and quadraphonic repeat their export order because they
// have no second one here.
const ModelCase kModelCases[] = {
    {VEK_AUDIO_MODEL_MONO, VEK_AUDIO_ORDER_MONO, VEK_AUDIO_ORDER_MONO, 1, {1}, "No mono channel to export"},
    {VEK_AUDIO_MODEL_STEREO, VEK_AUDIO_ORDER_STEREO_L_R, VEK_AUDIO_ORDER_STEREO_R_L, 2, {2, 3},
     "No stereo channels to export"},
    {VEK_AUDIO_MODEL_QUADRAPHONIC, VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR, VEK_AUDIO_ORDER_QUADRAPHONIC_FL_FR_BL_BR,
     4, {4, 5, 6, 7}, "No quadraphonic channels to export"},
    {VEK_AUDIO_MODEL_SURROUND_5_1, VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE,
     VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, 5, {8, 9, 10, 11, 12, 13}, "No surround 5.1 channels to export"},
    {VEK_AUDIO_MODEL_SURROUND_6_1, VEK_AUDIO_ORDER_SURROUND_6_1_FL_FC_FR_SL_SR_BC_LFE,
     VEK_AUDIO_ORDER_SURROUND_6_1_FL_FR_FC_LFE_BC_SL_SR, 6, {14, 15, 16, 17, 18, 19, 20},
     "No surround 6.1 channels to export"},
    {VEK_AUDIO_MODEL_SURROUND_7_1, VEK_AUDIO_ORDER_SURROUND_7_1_FL_FC_FR_SL_SR_BL_BR_LFE,
     VEK_AUDIO_ORDER_SURROUND_7_1_FL_FR_FC_LFE_BL_BR_SL_SR, 7, {21, 22, 23, 24, 25, 26, 27, 28},
     "No surround 7.1 channels to export"},
};

// Adds one when the slot behind the regular channels is filled. Stereo reads m_channels[2], which
// is 0, and gives 2; surround 5.1 reads m_channels[5], which is 13, and gives 6.
uint32_t channelCount(const ModelCase& p_case)
{
    return p_case.m_numOfRegular + (p_case.m_channels[p_case.m_numOfRegular] != 0 ? 1 : 0);
}

// The samples of one channel, taken straight from the interleaved bytes.
std::vector<uint8_t> interleavedChannel(IAudioTrack* p_track, AudioChannelTypeEnum p_type)
{
    // Mono skips the lookup and uses position 0. For the other models the position comes from the
    // track's own order, so the same channel type can be compared between tracks that interleave
    // differently.
    uint32_t position = 0;
    if (p_track->getModel() != VEK_AUDIO_MODEL_MONO) {
        EXPECT_TRUE(vek_getAudioChannelIndexFromType(p_track->getOrder(), p_type, position));
    }
    // Fixed at two bytes, so only tracks with 16-bit samples may be passed in.
    const uint32_t width = 2;
    const uint32_t frame = p_track->getNumOfChannels() * width;
    std::vector<uint8_t> bytes;
    for (uint64_t sample = 0; sample < p_track->getNumOfSamples(); ++sample) {
        // Skips whole frames, then the channels in front. In a stereo track a frame is 4 bytes, so
        // sample 2 of the channel at position 1 starts at byte 2 * 4 + 1 * 2 = 10.
        const uint8_t* at = p_track->getData() + sample * frame + position * width;
        bytes.insert(bytes.end(), at, at + width);
    }
    return bytes;
}

// Checks the defaults of a fresh sound first, then runs init() over model numbers that are
// accepted and refused. The same sound is reused for all of them.
TEST(SoundTest, NewSoundAndInitPerModel)
{
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    EXPECT_EQ(1, sound->getNumOfChannels());
    EXPECT_EQ(0u, sound->getNumOfSamples());
    EXPECT_EQ(14400u, sound->getSamplesPerSec());
    EXPECT_EQ(VEK_AUDIO_FORMAT_UINT_8, sound->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_MONO, sound->getModel());
    EXPECT_EQ(nullptr, sound->getRegularChannels());
    EXPECT_EQ(nullptr, sound->getSubwooferChannels());
    EXPECT_EQ(nullptr, sound->getOverheadChannels());
    EXPECT_EQ(nullptr, sound->getDataFormatInfo(1));
    EXPECT_STREQ("Sound", sound->getClassName().getData());

    const struct {
        int m_model;
        int m_channels;  // 0: refused
        const char* m_display;
    } cases[] = {{1, 1, ""},        {2, 2, ""},         {3, 4, ""},          {4, 6, ""},
                 {5, 7, ""},        {6, 8, ""},         {0, 0, "None"},      {7, 0, "Atmos"},
                 {9, 0, "Unknown"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_model);
        // Puts known values in place before each case. A refused init() must leave exactly these,
        // 5 samples at 8000 in mono, so that a partial change would show.
        sound->init(5, 8000, VEK_AUDIO_FORMAT_UINT_8, VEK_AUDIO_MODEL_MONO);
        sound->init(77, 44100, VEK_AUDIO_FORMAT_INT_16_LE, static_cast<AudioModelEnum>(entry.m_model));
        if (entry.m_channels == 0) {
            // Each refused model has its own display name, so a count of 1 holds although the log
            // gathers the messages of all the cases.
            EXPECT_EQ(1u, setup.count(std::string("Unsupported audio model:") + entry.m_display));
            EXPECT_EQ(1, sound->getNumOfChannels());
            EXPECT_EQ(5u, sound->getNumOfSamples());
            EXPECT_EQ(8000u, sound->getSamplesPerSec());
            EXPECT_EQ(VEK_AUDIO_FORMAT_UINT_8, sound->getFormat());
            EXPECT_EQ(VEK_AUDIO_MODEL_MONO, sound->getModel());
        } else {
            EXPECT_EQ(entry.m_channels, sound->getNumOfChannels());
            EXPECT_EQ(77u, sound->getNumOfSamples());
            EXPECT_EQ(44100u, sound->getSamplesPerSec());
            EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, sound->getFormat());
            EXPECT_EQ(entry.m_model, static_cast<int>(sound->getModel()));
        }
        // Accepted or refused, init() makes no channel array; it only sets the description of the
        // sound.
        EXPECT_EQ(nullptr, sound->getRegularChannels());
    }
}

// Each group's array is made once, handed out with or without a reference
// of the caller's, and dropped by its delete.
TEST(SoundTest, ChannelArraysAreMadeOnceAndCounted)
{
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    // Pointers to members let one loop apply the same steps to the regular, subwoofer and overhead
    // groups.
    struct Group {
        const IArrayOfObjects* (ISound::*m_get)() const;
        IArrayOfObjects* (ISound::*m_mutable)(bool_t);
        void (ISound::*m_delete)();
    };
    const Group groups[] = {
        {&ISound::getRegularChannels, &ISound::getMutableRegularChannels, &ISound::deleteRegularChannels},
        {&ISound::getSubwooferChannels, &ISound::getMutableSubwooferChannels, &ISound::deleteSubwooferChannels},
        {&ISound::getOverheadChannels, &ISound::getMutableOverheadChannels, &ISound::deleteOverheadChannels},
    };
    for (const Group& group : groups) {
        ISound* target = sound.get();
        // The first mutable call makes the array, even with flag 0, so asking for it is enough to
        // turn a null group into an empty one.
        IArrayOfObjects* made = (target->*group.m_mutable)(0);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(0u, made->getSize());
        EXPECT_EQ(made, (target->*group.m_get)());
        // Read while only the sound's side holds the array. Flag 1 must then add exactly one, and
        // the delete must take exactly one away.
        const uint32_t count = made->getReferenceCount();
        IArrayOfObjects* counted = (target->*group.m_mutable)(1);
        EXPECT_EQ(made, counted);
        EXPECT_EQ(count + 1, made->getReferenceCount());
        (target->*group.m_delete)();
        EXPECT_EQ(nullptr, (target->*group.m_get)());
        // The caller's reference keeps the array alive.
        EXPECT_EQ(count, counted->getReferenceCount());
        // Gives back the reference taken with flag 1. The delete that follows finds the group
        // already empty and must cope with that.
        counted->release();
        (target->*group.m_delete)();
    }
}

TEST(SoundTest, DataFormatInfoIsCounted)
{
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    Owned<ICompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(nullptr, info.get());
    const uint32_t count = info->getReferenceCount();
    // Set twice on purpose: the second call must not count the same object again, so the total
    // rises by one only.
    sound->setDataFormatInfo(info.get());
    sound->setDataFormatInfo(info.get());
    EXPECT_EQ(count + 1, info->getReferenceCount());
    EXPECT_EQ(info.get(), sound->getDataFormatInfo(0));
    EXPECT_EQ(count + 1, info->getReferenceCount());
    // The returned pointer is ignored because it is the same object as info, through which the
    // added reference is released below.
    sound->getDataFormatInfo(1);
    EXPECT_EQ(count + 2, info->getReferenceCount());
    info->release();
    // Null drops the sound's reference and brings the count back to its start. Asking again with
    // flag 1 then has nothing to count and answers null.
    sound->setDataFormatInfo(nullptr);
    EXPECT_EQ(count, info->getReferenceCount());
    EXPECT_EQ(nullptr, sound->getDataFormatInfo(1));
}

// Import puts every channel in layout order whatever the track's order;
// export gives back the samples in the model's own order. A second import
// appends behind the first.
TEST(SoundTest, ImportAndExportFollowTheLayoutOfEveryModel)
{
    SoundsSetup setup;
    for (const ModelCase& entry : kModelCases) {
        SCOPED_TRACE(entry.m_model);
        // Uses the other order where the model has one, so stereo arrives as right, left and must
        // be rearranged. With the export order as input, an import that merely split the track by
        // position would pass as well.
        Owned<IAudioTrack> source(
            newSoundTestTrack(9, VEK_AUDIO_FORMAT_INT_16_LE, entry.m_model, entry.m_otherOrder, 3));
        Owned<ISound> sound(new Sound());
        ASSERT_TRUE(sound->importFromAudioTrack(source.get())) << setup.logText();
        EXPECT_EQ(channelCount(entry), sound->getNumOfChannels());
        EXPECT_EQ(9u, sound->getNumOfSamples());
        EXPECT_EQ(22050u, sound->getSamplesPerSec());
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, sound->getFormat());
        EXPECT_EQ(entry.m_model, sound->getModel());
        const IArrayOfObjects* regular = sound->getRegularChannels();
        ASSERT_NE(nullptr, regular);
        ASSERT_EQ(entry.m_numOfRegular, regular->getSize());
        for (uint32_t index = 0; index < channelCount(entry); ++index) {
            SCOPED_TRACE(index);
            // True only for the index behind the last regular channel. Models without a subwoofer
            // never reach it, because the loop ends at channelCount().
            const bool sub = index == entry.m_numOfRegular;
            const IAudioTrack* channel =
                soundTestChannel(sub ? sound->getSubwooferChannels() : regular, sub ? 0 : index);
            ASSERT_NE(nullptr, channel);
            EXPECT_EQ(1, const_cast<IAudioTrack*>(channel)->getNumOfChannels());
            // The expected bytes are found by channel type in the source, while the actual ones
            // sit at the layout index in the sound. Equality therefore proves both the position
            // and the content.
            EXPECT_EQ(interleavedChannel(source.get(), static_cast<AudioChannelTypeEnum>(entry.m_channels[index])),
                      soundTestTrackBytes(channel));
        }
        // A model without a subwoofer must leave that group null and not make an empty array for
        // it.
        EXPECT_EQ(entry.m_numOfRegular == channelCount(entry), sound->getSubwooferChannels() == nullptr);

        Owned<IAudioTrack> exported(vek_createObject<IAudioTrack>());
        ASSERT_TRUE(sound->exportToAudioTrack(exported.get())) << setup.logText();
        EXPECT_EQ(entry.m_exportOrder, exported->getOrder());
        // Compared one channel type at a time, since the source and the exported track may
        // interleave in different orders and their raw bytes need not match.
        for (uint32_t index = 0; index < channelCount(entry); ++index) {
            const AudioChannelTypeEnum type = static_cast<AudioChannelTypeEnum>(entry.m_channels[index]);
            EXPECT_EQ(interleavedChannel(source.get(), type), interleavedChannel(exported.get(), type)) << index;
        }

        // The sound is not cleared first. For surround 5.1 the second import gives 10 regular
        // channels and 2 subwoofer channels, so a caller who wants a replacement has to clear the
        // sound before importing.
        ASSERT_TRUE(sound->importFromAudioTrack(source.get()));
        EXPECT_EQ(2 * entry.m_numOfRegular, sound->getRegularChannels()->getSize());
        if (sound->getSubwooferChannels() != nullptr) {
            EXPECT_EQ(2u, sound->getSubwooferChannels()->getSize());
        }
    }
}

TEST(SoundTest, ImportRefusals)
{
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    EXPECT_FALSE(sound->importFromAudioTrack(nullptr));
    EXPECT_EQ(1u, setup.count("Unable to import from null audio track"));

    // This refusal comes late: the sound has already taken over the track's model and its 3
    // samples, though no channels. A false answer does not mean the sound is unchanged.
    Owned<IAudioTrack> atmos(newSoundTestTrackOfModel(VEK_AUDIO_MODEL_ATMOS));
    EXPECT_FALSE(sound->importFromAudioTrack(atmos.get()));
    EXPECT_EQ(1u, setup.count("Unable to import from unsupported audio model:Atmos(7)"));
    EXPECT_EQ(VEK_AUDIO_MODEL_ATMOS, sound->getModel());
    EXPECT_EQ(3u, sound->getNumOfSamples());
    EXPECT_EQ(nullptr, sound->getRegularChannels());

    // A track whose members promise more samples than its data holds (as a
    // crafted file can give) is refused before anything is taken from it.
    const uint64_t counts[] = {4, 2, uint64_t(1) << 62};
    for (uint64_t count : counts) {
        SCOPED_TRACE(count);
        Owned<IAudioTrack> stereo(newSoundTestTrack(3, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO,
                                                    VEK_AUDIO_ORDER_STEREO_L_R));
        // Changes the count behind the track's back and leaves its data at the original 3 samples.
        stereo->getAudioTrackReserved()->setNumOfSamples(count);
        Owned<ISound> target(new Sound());
        EXPECT_FALSE(target->importFromAudioTrack(stereo.get()));
        // Unlike the ATMOS case, this check runs before anything is copied, so the target keeps
        // the mono model and zero samples of a new sound.
        EXPECT_EQ(nullptr, target->getRegularChannels());
        EXPECT_EQ(VEK_AUDIO_MODEL_MONO, target->getModel());
        EXPECT_EQ(0u, target->getNumOfSamples());
    }
    EXPECT_EQ(3u, setup.count("Unable to import from audio track: it holds 12 bytes"));
}

// Every shortage is refused with its model's message once the track is
// initialised; a surround sound without its subwoofer fails after the
// regular channels were set.
TEST(SoundTest, ExportRefusals)
{
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    EXPECT_FALSE(sound->exportToAudioTrack(nullptr));
    EXPECT_EQ(1u, setup.count("Unable to export to null audio track"));

    Owned<IAudioTrack> track(vek_createObject<IAudioTrack>());
    // A new sound has zero samples, so it passes the sample count check and is stopped by its
    // missing regular channels.
    EXPECT_FALSE(sound->exportToAudioTrack(track.get()));
    EXPECT_EQ(1u, setup.count("No regular channels to export"));

    // A sample count that no channel holds (as a stored sound may carry) is
    // refused before the track is sized for it.
    sound->init(uint64_t(1) << 40, 22050, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_STEREO);
    EXPECT_FALSE(sound->exportToAudioTrack(track.get()));
    EXPECT_EQ(1u, setup.count("Unable to export: no channel holds the sound's 1099511627776 samples"));
    EXPECT_EQ(0u, track->getNumOfSamples());

    for (const ModelCase& entry : kModelCases) {
        SCOPED_TRACE(entry.m_model);
        // Built in the export order, so the source can also serve as the reference for the partly
        // written target further down.
        Owned<IAudioTrack> source(newSoundTestTrack(6, VEK_AUDIO_FORMAT_INT_16_LE, entry.m_model,
                                                    entry.m_exportOrder, 1));
        Owned<ISound> full(new Sound());
        ASSERT_TRUE(full->importFromAudioTrack(source.get()));
        // Without any track (MONO) only an empty sound reaches the checks.
        const uint64_t samples = entry.m_numOfRegular > 1 ? 6 : 0;
        // Given the model and a sample count by init(), then filled by hand, because an import
        // would supply the complete set of channels.
        Owned<ISound> shortOne(new Sound());
        shortOne->init(samples, 22050, VEK_AUDIO_FORMAT_INT_16_LE, entry.m_model);
        IArrayOfObjects* regular = shortOne->getMutableRegularChannels(0);
        // Stops one channel early: surround 5.1 gets 4 of its 5, stereo 1 of 2, and mono none.
        // This is the smallest shortage, so a check that only looked for an empty array would not
        // be enough.
        for (uint32_t index = 0; index + 1 < entry.m_numOfRegular; ++index) {
            regular->pushBack(full->getMutableRegularChannels(0)->get(index));
        }
        Owned<IAudioTrack> target(vek_createObject<IAudioTrack>());
        EXPECT_FALSE(shortOne->exportToAudioTrack(target.get()));
        EXPECT_EQ(1u, setup.count(entry.m_shortage));
        // The target already has its order and sample count when the export fails, so a caller
        // must not take a track with these values set as a finished export.
        EXPECT_EQ(entry.m_exportOrder, target->getOrder());
        EXPECT_EQ(samples, target->getNumOfSamples());

        if (channelCount(entry) > entry.m_numOfRegular) {
            full->deleteSubwooferChannels();
            // The message is the same for the three surround models and the log keeps growing
            // through the loop, so the count is compared with its value just before the call.
            const size_t before = setup.count("No subwoofer channels to export");
            EXPECT_FALSE(full->exportToAudioTrack(target.get()));
            EXPECT_EQ(before + 1, setup.count("No subwoofer channels to export"));
            // The first regular channel must already be in the target, which shows that the
            // failure leaves a partly filled track and does not roll back.
            const AudioChannelTypeEnum front = static_cast<AudioChannelTypeEnum>(entry.m_channels[0]);
            EXPECT_EQ(interleavedChannel(source.get(), front), interleavedChannel(target.get(), front));
        }
    }
}

// ATMOS is named once, NONE twice (no order, then no layout); both succeed
// without channels.
TEST(SoundTest, ExportOfUnsupportedModelsSucceedsEmpty)
{
    SoundsSetup setup;
    const struct {
        AudioModelEnum m_model;
        const char* m_message;
        size_t m_times;
    } cases[] = {{VEK_AUDIO_MODEL_ATMOS, "Unsupported audio model:Atmos", 1},
                 {VEK_AUDIO_MODEL_NONE, "Unsupported audio model:None", 2}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_message);
        Owned<IAudioTrack> source(newSoundTestTrackOfModel(entry.m_model));
        Owned<ISound> sound(new Sound());
        // The answer is ignored because ATMOS is refused by the import. What matters is that the
        // model is still taken over, which the assertion below confirms before the export is
        // tried.
        sound->importFromAudioTrack(source.get());
        ASSERT_EQ(entry.m_model, sound->getModel());
        Owned<IAudioTrack> track(vek_createObject<IAudioTrack>());
        EXPECT_TRUE(sound->exportToAudioTrack(track.get()));
        // Counts only lines logged by the export itself, since a refused init() writes the same
        // text and would distort the number.
        EXPECT_EQ(entry.m_times, setup.countIn("Sound::exportToAudioTrack", entry.m_message));
    }
}

TEST(SoundDeathTest, ExportOfANonTrackChannelEndsTheProcess)
{
    // The block runs in a child process that must exit with code 1; the empty pattern accepts
    // whatever it prints. Raw pointers are enough because the process ends inside the export call.
    // If that call returned, the block would finish without exiting and the test would fail.
    EXPECT_EXIT(
        {
            SoundsSetup setup;
            Sound* sound = new Sound();
            sound->getMutableRegularChannels(0)->pushBack(nullptr);
            IAudioTrack* track = vek_createObject<IAudioTrack>();
            sound->exportToAudioTrack(track);
        },
        ::testing::ExitedWithCode(1), "");
}

// Copies and clones hold clones of the channels and of the data format info;
// clear returns to the initial state.
TEST(SoundTest, CopiesHoldTheirOwnChannels)
{
    SoundsSetup setup;
    // Surround 5.1 fills both the regular and the subwoofer group, so the copies have to carry
    // five channels in one array and one in the other.
    Owned<IAudioTrack> source(newSoundTestTrack(5, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_SURROUND_5_1,
                                                VEK_AUDIO_ORDER_SURROUND_5_1_FL_FC_FR_SL_SR_LFE, 2));
    Owned<ISound> sound(new Sound());
    ASSERT_TRUE(sound->importFromAudioTrack(source.get()));
    // Makes an empty overhead array. The copies must then have an empty array of their own and not
    // null, so the two states are kept apart.
    sound->getMutableOverheadChannels(0);
    Owned<ICompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    sound->setDataFormatInfo(info.get());
    sound->setName(String("rain"));

    Owned<ISound> copied(new Sound());
    copied->copyFromSameClass(sound.get());
    // The cast gives null if the clone is not a sound, and the assertion below catches that before
    // the loop uses it.
    Owned<ISound> cloned(dynamic_cast<ISound*>(sound->clone()));
    ASSERT_NE(nullptr, cloned.get());
    // Both ways of copying must meet the same conditions, so they share one set of checks.
    for (ISound* copy : {copied.get(), cloned.get()}) {
        EXPECT_STREQ("rain", copy->getName().getData());
        EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, copy->getModel());
        EXPECT_EQ(6, copy->getNumOfChannels());
        EXPECT_EQ(5u, copy->getNumOfSamples());
        ASSERT_NE(nullptr, copy->getRegularChannels());
        ASSERT_NE(sound->getRegularChannels(), copy->getRegularChannels());
        ASSERT_EQ(5u, copy->getRegularChannels()->getSize());
        ASSERT_NE(nullptr, copy->getSubwooferChannels());
        ASSERT_NE(nullptr, copy->getOverheadChannels());
        EXPECT_EQ(0u, copy->getOverheadChannels()->getSize());
        ASSERT_NE(nullptr, copy->getDataFormatInfo(0));
        // A different address means that the format info was cloned too. A shared pointer would
        // have passed the check for null above.
        EXPECT_NE(static_cast<IDataFormatInfo*>(info.get()), copy->getDataFormatInfo(0));
        for (uint32_t index = 0; index < 5; ++index) {
            const IAudioTrack* mine = soundTestChannel(copy->getRegularChannels(), index);
            const IAudioTrack* theirs = soundTestChannel(sound->getRegularChannels(), index);
            // Distinct tracks with equal bytes: the array is new and so are the channels in it,
            // not just the list that holds them.
            ASSERT_NE(mine, theirs);
            EXPECT_EQ(soundTestTrackBytes(theirs), soundTestTrackBytes(mine));
        }
        IAudioTrack* first = const_cast<IAudioTrack*>(soundTestChannel(copy->getRegularChannels(), 0));
        const std::vector<uint8_t> before = soundTestTrackBytes(soundTestChannel(sound->getRegularChannels(), 0));
        // Adding one changes the byte whatever it held, as 255 wraps to 0 in the cast. If the copy
        // shared its sample data with the original, the comparison below would see the change.
        first->getData()[0] = static_cast<uint8_t>(first->getData()[0] + 1);
        EXPECT_EQ(before, soundTestTrackBytes(soundTestChannel(sound->getRegularChannels(), 0)));
    }

    // The overhead array was empty, yet it must be null after clear(), so the groups are dropped
    // and not just emptied. The model and the rate of 14400 are the ones a new sound starts with.
    copied->clear();
    EXPECT_EQ(nullptr, copied->getRegularChannels());
    EXPECT_EQ(nullptr, copied->getSubwooferChannels());
    EXPECT_EQ(nullptr, copied->getOverheadChannels());
    EXPECT_EQ(nullptr, copied->getDataFormatInfo(0));
    EXPECT_EQ(VEK_AUDIO_MODEL_MONO, copied->getModel());
    EXPECT_EQ(14400u, copied->getSamplesPerSec());
}

}  // namespace test_sound
