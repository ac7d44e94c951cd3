// Sounds saved and loaded in the four encodings: the channel form, the track
// form, absent fields, the text layout, and stored arrays that hold
// something other than tracks.
#include "vek_test_sounds_setup.h"

#include "vek_audio/sounds/vek_sound.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"

namespace test_sound_serialization {

using namespace vek;
using namespace vek_test;

// Gives a 5.1 sound of seven samples per channel, owned by the caller. The source track is
// released when this returns, so the sound has to carry all it needs after the import. Different
// seeds give different sample bytes, so two sounds cannot be mistaken for each other.
ISound* newSurroundSound(uint8_t p_seed)
{
    Owned<IAudioTrack> source(newSoundTestTrack(7, VEK_AUDIO_FORMAT_INT_16_LE, VEK_AUDIO_MODEL_SURROUND_5_1,
                                                VEK_AUDIO_ORDER_SURROUND_5_1_FL_FR_FC_LFE_SL_SR, p_seed));
    ISound* sound = new Sound();
    EXPECT_TRUE(sound->importFromAudioTrack(source.get()));
    return sound;
}

// p_expected must not be null, since it is dereferenced unchecked. A failed ASSERT leaves only
// this helper: the calling test goes on with its next line.
void expectSameChannels(const IArrayOfObjects* p_expected, const IArrayOfObjects* p_read)
{
    ASSERT_NE(nullptr, p_read);
    ASSERT_EQ(p_expected->getSize(), p_read->getSize());
    for (uint32_t index = 0; index < p_expected->getSize(); ++index) {
        const IAudioTrack* read = soundTestChannel(p_read, index);
        ASSERT_NE(nullptr, read) << index;
        // Only sample bytes are compared, channel by channel in array order, so two channels that
        // swapped places fail here. Rate and format are checked by the caller.
        EXPECT_EQ(soundTestTrackBytes(soundTestChannel(p_expected, index)), soundTestTrackBytes(read)) << index;
    }
}

TEST(SoundSerializationTest, NewSoundComesBackAsNew)
{
    // Declared first so that it is destroyed last, after every sound that the test holds.
    SoundsSetup setup;
    Owned<ISound> sound(new Sound());
    for (const char* encoding : kSoundEncodings) {
        SCOPED_TRACE(encoding);
        Owned<ISound> read(loadedSound(savedSound(sound.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        // A new sound reports one channel although all three of its arrays are null, so the count
        // cannot be taken as proof that a regular array exists.
        EXPECT_EQ(1, read->getNumOfChannels());
        EXPECT_EQ(0u, read->getNumOfSamples());
        EXPECT_EQ(14400u, read->getSamplesPerSec());
        EXPECT_EQ(VEK_AUDIO_FORMAT_UINT_8, read->getFormat());
        EXPECT_EQ(VEK_AUDIO_MODEL_MONO, read->getModel());
        EXPECT_EQ(nullptr, read->getRegularChannels());
        EXPECT_EQ(nullptr, read->getSubwooferChannels());
        EXPECT_EQ(nullptr, read->getOverheadChannels());
        EXPECT_EQ(nullptr, read->getDataFormatInfo(0));
    }
}

// Without a data format info the arrays are stored as they are, in layout
// order; with one, a single track is stored and the arrays are rebuilt from
// it on reading.
TEST(SoundSerializationTest, ChannelAndTrackFormsComeBack)
{
    SoundsSetup setup;
    Owned<ISound> plain(newSurroundSound(5));
    plain->setName(String("wind"));
    // Called for its effect alone: the sound gets an overhead array with no elements. Loading must
    // then give back an empty array and not null, and the channel count stays at 6.
    plain->getMutableOverheadChannels(0);
    Owned<ISound> packed(newSurroundSound(9));
    Owned<ICompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    info->setFormatName(String("lz4"));
    packed->setDataFormatInfo(info.get());
    for (const char* encoding : kSoundEncodings) {
        SCOPED_TRACE(encoding);
        Owned<ISound> read(loadedSound(savedSound(plain.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        EXPECT_STREQ("wind", read->getName().getData());
        EXPECT_EQ(6, read->getNumOfChannels());
        EXPECT_EQ(7u, read->getNumOfSamples());
        EXPECT_EQ(22050u, read->getSamplesPerSec());
        EXPECT_EQ(VEK_AUDIO_FORMAT_INT_16_LE, read->getFormat());
        EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, read->getModel());
        expectSameChannels(plain->getRegularChannels(), read->getRegularChannels());
        expectSameChannels(plain->getSubwooferChannels(), read->getSubwooferChannels());
        expectSameChannels(plain->getOverheadChannels(), read->getOverheadChannels());
        EXPECT_EQ(nullptr, read->getDataFormatInfo(0));

        // The argument is evaluated first, so the packed sound is already loaded when the plain
        // one is let go.
        read.reset(loadedSound(savedSound(packed.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, read->getModel());
        expectSameChannels(packed->getRegularChannels(), read->getRegularChannels());
        expectSameChannels(packed->getSubwooferChannels(), read->getSubwooferChannels());
        // No overhead array was ever made for the packed sound, and rebuilding from a 5.1 track
        // must not make an empty one.
        EXPECT_EQ(nullptr, read->getOverheadChannels());
        IDataFormatInfo* readInfo = read->getDataFormatInfo(0);
        ASSERT_NE(nullptr, readInfo);
        // The info has to come back as its own class, which is looked up by GUID.
        EXPECT_TRUE(readInfo->findClassGUID(ILz4CompressionInfo::getClassGUIDStatic()));
    }
}

// Scalars come in the attribute pass, by name; the object fields follow.
TEST(SoundSerializationTest, TextLayoutAndAbsentFields)
{
    SoundsSetup setup;
    Owned<ISound> sound(newSurroundSound(1));
    const std::vector<uint8_t> bytes = savedSound(sound.get(), "xml");
    std::string text(bytes.begin(), bytes.end());
    // The leading space makes the search match a whole attribute name and not the end of a longer
    // one.
    const size_t format = text.find(" format=\"INT_16_LE\"");
    const size_t model = text.find(" model=\"SURROUND_5_1\"");
    const size_t channels = text.find("<regularChannels");
    const size_t track = text.find("<audioTrack");
    ASSERT_NE(std::string::npos, format) << text;
    ASSERT_NE(std::string::npos, model) << text;
    ASSERT_NE(std::string::npos, channels) << text;
    EXPECT_LT(format, channels);
    EXPECT_LT(model, channels);
    // An audioTrack element may be missing altogether, but if it is written it has to stand before
    // the arrays.
    EXPECT_TRUE(track == std::string::npos || track < channels) << text;

    // Erasing moves everything behind it, so the later attribute goes first. The offset of format
    // stays right only while format is written ahead of model.
    text.erase(model, std::string(" model=\"SURROUND_5_1\"").size());
    text.erase(format, std::string(" format=\"INT_16_LE\"").size());
    Owned<ISound> read(loadedSound(std::vector<uint8_t>(text.begin(), text.end()), "xml"));
    ASSERT_NE(nullptr, read.get()) << setup.logText();
    // Absent fields read as NONE, not as the UINT_8 and MONO that a new sound starts with.
    EXPECT_EQ(VEK_AUDIO_FORMAT_NONE, read->getFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_NONE, read->getModel());
    // With the model gone the count still comes out as 6: five regular channels and one subwoofer.
    EXPECT_EQ(6, read->getNumOfChannels());
    ASSERT_NE(nullptr, read->getRegularChannels());
    EXPECT_EQ(5u, read->getRegularChannels()->getSize());
}

// A stored array with a null element or one that is no track is refused:
// export and the devices take every element as a track.
TEST(SoundSerializationTest, ArraysOfOtherThanTracksAreRefused)
{
    SoundsSetup setup;
    struct Case {
        const char* m_name;
        bool m_nullElement;
        // Picks the array to spoil: 0 is regular, 1 is subwoofer, anything else is overhead.
        int m_group;
    };
    const Case cases[] = {{"null regular", true, 0}, {"array as subwoofer", false, 1}, {"null overhead", true, 2}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        Owned<ISound> sound(newSurroundSound(2));
        // The bad element is appended behind the tracks already there, so for the regular array it
        // is the sixth, after five good ones. The overhead array starts out empty and holds
        // nothing else.
        IArrayOfObjects* target = entry.m_group == 0   ? sound->getMutableRegularChannels(0)
                                  : entry.m_group == 1 ? sound->getMutableSubwooferChannels(0)
                                                       : sound->getMutableOverheadChannels(0);
        if (entry.m_nullElement) {
            target->pushBack(nullptr);
        } else {
            IArrayOfObjects* other = vek_createObject<IArrayOfObjects>();
            target->pushBack(other);
            // Drops the reference from creation, which leaves the element to the array it was
            // pushed into.
            other->release();
        }
        for (const char* encoding : kSoundEncodings) {
            SCOPED_TRACE(encoding);
            // The log keeps growing across encodings and cases, so only the difference from this
            // count tells what one load wrote.
            const size_t before = setup.count("is not an audio track");
            Owned<ISound> read(loadedSound(savedSound(sound.get(), encoding), encoding));
            // Saving such a sound still succeeds, as savedSound expects; the refusal comes on
            // loading, with exactly one message.
            EXPECT_EQ(nullptr, read.get());
            EXPECT_EQ(before + 1, setup.count("is not an audio track")) << setup.logText();
        }
    }
}

}  // namespace test_sound_serialization
