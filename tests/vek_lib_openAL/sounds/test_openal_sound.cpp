// The OpenAL device sound over OpenAL Soft's null driver: buffers read back
// from OpenAL per format, the buffer of every channel type for every reachable
// buffer layout, the model refusals, buffer reuse, the upload refusals and
// the refusals while a source uses the buffers.
#include "vek_lib_openAL/sounds/vek_test_openal_sounds_setup.h"

#include <map>

#include "vek_common/audio/vek_audio_enum_names.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_lib_openAL/device/vek_openal_audio_device.h"
#include "vek_lib_openAL/sounds/vek_openal_sound.h"

namespace test_openal_sound {

using namespace vek_test;

namespace {

// Put into an out parameter before a lookup, so that a refused lookup which still writes to it is
// caught by comparing afterwards.
const ALuint kUntouched = 0xDEADBEEFu;

// A device sound over an initialized device (whose context is current).
class OpenALSoundTest : public OpenALSoundsTest {
protected:
    // The base starts the module first, and the device is built on top of it. OpenAL calls act on
    // the current context, so the tests' direct alGenBuffers and alGetBufferi calls depend on the
    // initialize here having succeeded.
    void SetUp() override
    {
        OpenALSoundsTest::SetUp();
        m_device.reset(new vek::OpenALAudioDevice());
        ASSERT_EQ(1, m_device->initialize(nullptr, vek::AudioDeviceSettings{}));
    }

    void TearDown() override
    {
        // The device goes before the base stops the module, while the OpenAL entry points are
        // still loaded. Device sounds that are locals of a test body are already destroyed by
        // then, so they too end with the context in place.
        m_device.reset(nullptr);
        OpenALSoundsTest::TearDown();
    }

    // Loads p_sound's channels into p_deviceSound.
    static bool_t load(vek::OpenALSound& p_deviceSound, vek::ISound* p_sound)
    {
        // Hands on update's result, 1 or 0, so that callers can expect a refusal as well as a
        // success. Sounds from newOpenALTestSound get no overhead tracks, so these loads turn on
        // the regular and subwoofer arrays.
        return p_deviceSound.update(p_sound->getModel(), p_sound->getRegularChannels(), p_sound->getSubwooferChannels(),
                                    p_sound->getOverheadChannels());
    }

    static ALuint bufferOf(const vek::OpenALSound& p_deviceSound, vek::AudioChannelTypeEnum p_channel)
    {
        // A failed lookup is recorded with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. The caller then gets kUntouched back, and its own comparisons fail too.
        ALuint buffer = kUntouched;
        EXPECT_EQ(1, p_deviceSound.getALBufferFromChannel(p_channel, buffer)) << p_channel;
        return buffer;
    }

    // Made once the module has started (the wrapper needs its factory).
    Owned<vek::OpenALAudioDevice> m_device;
};

// Builds a channel's warning text. p_format must hold %s and then %d, as the name is passed before
// the number although the parameters come the other way round: "Channel:%s(%d)" with STEREO_RIGHT
// and 3 gives "Channel:STEREO_RIGHT(3)". Text beyond 255 characters is cut off.
std::string channelText(const char* p_format, vek::AudioChannelTypeEnum p_channel, const char* p_name)
{
    char text[256];
    snprintf(text, sizeof(text), p_format, p_name, static_cast<int>(p_channel));
    return text;
}

}  // namespace

TEST_F(OpenALSoundTest, Identity)
{
    vek::OpenALSound deviceSound;
    EXPECT_STREQ("OpenALSound", deviceSound.getClassName().getData());
    EXPECT_EQ(VEK_OPENAL_SOUND_CLASS_GUID, deviceSound.getClassGUID());
    EXPECT_EQ(1, deviceSound.findClassGUID(VEK_OPENAL_SOUND_CLASS_GUID));
    EXPECT_EQ(1, deviceSound.findClassGUID(vek::IDeviceSound::getClassGUIDStatic()));
    // The refusal counterpart of the two checks above: a lookup that answered 1 to any GUID would
    // pass those and fail here.
    EXPECT_EQ(0, deviceSound.findClassGUID(VEK_OPENAL_AUDIO_DEVICE_CLASS_GUID));
    EXPECT_EQ(static_cast<vek::IObject*>(&deviceSound), deviceSound.queryInterface(VEK_OPENAL_SOUND_CLASS_GUID));
    // This sound was constructed directly, not created by a device, and has loaded nothing.
    EXPECT_EQ(nullptr, deviceSound.getDevice(0));
}

// A mono sound of n 16-bit samples at 22050 Hz fills one buffer of 2n bytes.
TEST_F(OpenALSoundTest, MonoSoundFillsOneBuffer)
{
    Owned<vek::ISound> sound(newOpenALTestSound(vek::VEK_AUDIO_MODEL_MONO, 1, 0, 441));
    vek::OpenALSound deviceSound;
    ASSERT_EQ(1, load(deviceSound, sound.get())) << logText();
    const ALuint buffer = bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_MONO);
    EXPECT_EQ(AL_TRUE, vek::alIsBuffer(buffer));
    // 441 samples of 2 bytes make 882 bytes.
    EXPECT_EQ(882, openALTestBufferValue(buffer, AL_SIZE));
    EXPECT_EQ(22050, openALTestBufferValue(buffer, AL_FREQUENCY));
    EXPECT_EQ(16, openALTestBufferValue(buffer, AL_BITS));
    EXPECT_EQ(1, openALTestBufferValue(buffer, AL_CHANNELS));
    // A mono load leaves only regular index 0 filled, while STEREO_RIGHT needs index 1. The lookup
    // must return 0, leave the out parameter alone and log one warning.
    ALuint other = kUntouched;
    EXPECT_EQ(0, deviceSound.getALBufferFromChannel(vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, other));
    EXPECT_EQ(kUntouched, other);
    EXPECT_EQ(1u, count("Channel:STEREO_RIGHT(3) at least 2 regular channels. Unable to get OpenAL buffer"));
}

// The three formats OpenAL takes, each read back; every other one is refused
// and leaves the buffer empty.
TEST_F(OpenALSoundTest, UploadsThreeFormats)
{
    struct Case {
        vek::AudioFormatEnum m_format;
        ALint m_bits;
    };
    const Case accepted[] = {{vek::VEK_AUDIO_FORMAT_UINT_8, 8},
                             {vek::VEK_AUDIO_FORMAT_INT_16_LE, 16},
                             {vek::VEK_AUDIO_FORMAT_FLOAT_32_LE, 32}};
    for (const Case& item : accepted) {
        // The rate differs from the helper's default of 22050, so reading 11025 back shows that
        // the track's own rate reached OpenAL.
        Owned<vek::IAudioTrack> track(newOpenALTestTrack(100, item.m_format, 11025));
        ALuint buffer = 0;
        vek::alGenBuffers(1, &buffer);
        EXPECT_EQ(1, vek::uploadOpenALAudioTrack(buffer, track.get())) << item.m_format;
        // For 100 samples the sizes are 100, 200 and 400 bytes at 8, 16 and 32 bits.
        EXPECT_EQ(100 * item.m_bits / 8, openALTestBufferValue(buffer, AL_SIZE)) << item.m_format;
        EXPECT_EQ(item.m_bits, openALTestBufferValue(buffer, AL_BITS)) << item.m_format;
        EXPECT_EQ(1, openALTestBufferValue(buffer, AL_CHANNELS)) << item.m_format;
        EXPECT_EQ(11025, openALTestBufferValue(buffer, AL_FREQUENCY)) << item.m_format;
        vek::alDeleteBuffers(1, &buffer);
    }
    // Indexed by the format's number, which each text repeats in brackets: entry 3 ends in "(3)".
    // The loop below passes over blank entries and has its bound written out as 12, so a new
    // format needs its entry at its own position and a larger bound.
    const char* const refused[] = {"None(0)", "", "", "Int16(BigEndian)(3)", "Int32(LittleEndian)(4)",
                                   "Int32(BigEndian)(5)", "HalfFloat(LittleEndian)(6)", "HalfFloat(BigEndian)(7)",
                                   "", "Float(BigEndian)(9)", "Double(LittleEndian)(10)", "Double(BigEndian)(11)"};
    for (uint32_t format = 0; format < 12; ++format) {
        if (refused[format][0] == '\0') {
            continue;
        }
        Owned<vek::IAudioTrack> track(newOpenALTestTrack(100));
        // The track is built in the helper's default 16-bit format and relabelled afterwards, so a
        // number such as None(0) can be tried without asking init to build a track of that format.
        track->getAudioTrackReserved()->setFormat(static_cast<vek::AudioFormatEnum>(format));
        ALuint buffer = 0;
        vek::alGenBuffers(1, &buffer);
        EXPECT_EQ(0, vek::uploadOpenALAudioTrack(buffer, track.get())) << format;
        // A newly generated buffer has size 0, so 0 here means that no data was uploaded.
        EXPECT_EQ(0, openALTestBufferValue(buffer, AL_SIZE)) << format;
        // The log gathers over the whole loop, but each text carries its own format number, so
        // exactly one match is expected per format.
        EXPECT_EQ(1u, count(std::string("Unable to update data from unsupported audio format:") + refused[format]))
            << format << logText();
        vek::alDeleteBuffers(1, &buffer);
    }
}

// A track whose members disagree with its data, or whose sizes OpenAL cannot
// take, is refused before OpenAL reads anything.
TEST_F(OpenALSoundTest, UploadRefusesTracksOpenALWouldMisread)
{
    struct Case {
        const char* m_name;
        uint64_t m_samples;
        uint32_t m_rate;
        const char* m_warning;
    };
    // Each case spoils one member of a good track of 100 samples and 200 bytes. 101 samples would
    // need 202 bytes and 99 only 198. 2^30 samples of 2 bytes are 2147483648 bytes, one more than
    // a signed 32-bit ALsizei can hold, and the last rate exceeds it by one as well. The 2^30 case
    // also disagrees with the 200 bytes, yet the range warning is the one expected.
    const Case cases[] = {
        {"data shorter than the samples", 101, 22050, "Audio track holds 200 data bytes for 101 samples of 2 bytes"},
        {"data longer than the samples", 99, 22050, "Audio track holds 200 data bytes for 99 samples of 2 bytes"},
        {"rate 0", 100, 0, "Audio track has a rate of 0 samples per second"},
        {"samples beyond ALsizei", 1ull << 30, 22050, "Audio track of 1073741824 samples at 22050 Hz is beyond"},
        {"rate beyond ALsizei", 100, 0x80000000u, "Audio track of 100 samples at 2147483648 Hz is beyond"},
    };
    for (const Case& item : cases) {
        Owned<vek::IAudioTrack> track(newOpenALTestTrack(100));
        // Both setters run for every case; the member that is not under test is simply given its
        // good value again.
        track->getAudioTrackReserved()->setNumOfSamples(item.m_samples);
        track->getAudioTrackReserved()->setSamplesPerSec(item.m_rate);
        ALuint buffer = 0;
        vek::alGenBuffers(1, &buffer);
        EXPECT_EQ(0, vek::uploadOpenALAudioTrack(buffer, track.get())) << item.m_name;
        EXPECT_EQ(0, openALTestBufferValue(buffer, AL_SIZE)) << item.m_name;
        EXPECT_EQ(1u, count(item.m_warning)) << item.m_name << logText();
        vek::alDeleteBuffers(1, &buffer);
    }
    // A null track is refused by the return value alone; no warning is checked for it.
    EXPECT_EQ(0, vek::uploadOpenALAudioTrack(0, nullptr));
}

// Every channel type against every buffer layout the device sound can reach:
// fresh, each model loaded, and a failed upload that stops a load part way
// (the buffers made so far stay, the last regular one left empty).
TEST_F(OpenALSoundTest, BufferOfEveryChannelForEveryLayout)
{
    // Per channel type 1 to 28: the regular index (-1: the subwoofer) and
    // the refusal's wording.
    struct Row {
        int m_index;
        // Inserted after "at least " in the expected warning, so it carries its own full stop and
        // must match the logged wording to the letter, singular or plural.
        const char* m_needs;
    };
    const char* const one = "1 regular channel.";
    // The position is the channel type's number. Types 1, 2 to 3, 4 to 7, 8 to 13, 14 to 20 and 21
    // to 28 form one group per model, each counting its regular indexes from 0, with the subwoofer
    // last in the three surround groups. Entry 0 only fills the place: the loop deals with value 0
    // before it reads a row.
    const Row rows[29] = {
        {0, nullptr},
        {0, one}, {0, one}, {1, "2 regular channels."},
        {0, "1 regular channels."}, {1, "2 regular channels."}, {2, "3 regular channels."}, {3, "4 regular channels."},
        {0, one}, {1, "2 regular channels."}, {2, "3 regular channels."}, {3, "4 regular channels."},
        {4, "5 regular channels."}, {-1, "1 subwoofer channel."},
        {0, one}, {1, "2 regular channels."}, {2, "3 regular channels."}, {3, "4 regular channels."},
        {4, "5 regular channels."}, {5, "6 regular channels."}, {-1, "1 subwoofer channel."},
        {0, one}, {1, "2 regular channels."}, {2, "3 regular channels."}, {3, "4 regular channels."},
        {4, "5 regular channels."}, {5, "6 regular channels."}, {6, "7 regular channels."},
        {-1, "1 subwoofer channel."},
    };
    // Indexed by the number of regular channels, so 5 gives surround 5.1. Entries 0 and 3 are
    // never used: no load is made for 0, and regularSizes leaves out 3.
    const vek::AudioModelEnum modelOf[8] = {
        vek::VEK_AUDIO_MODEL_NONE, vek::VEK_AUDIO_MODEL_MONO, vek::VEK_AUDIO_MODEL_STEREO, vek::VEK_AUDIO_MODEL_NONE,
        vek::VEK_AUDIO_MODEL_QUADRAPHONIC, vek::VEK_AUDIO_MODEL_SURROUND_5_1, vek::VEK_AUDIO_MODEL_SURROUND_6_1,
        vek::VEK_AUDIO_MODEL_SURROUND_7_1};
    // Regular element i has 10 + i samples and the subwoofer 110, giving 20, 22, 24 and so on
    // against 220 bytes. A buffer's size therefore tells which track filled it.
    const uint64_t first = 10;
    // The same refusal comes back under several layouts while the log keeps growing, so the
    // expected number per text is added up here and compared once at the end.
    std::map<std::string, size_t> expectedWarnings;
    const uint32_t regularSizes[] = {0, 1, 2, 4, 5, 6, 7};
    for (uint32_t regular : regularSizes) {
        for (uint32_t subwoofer = 0; subwoofer < 2; ++subwoofer) {
            // Leaves 13 layouts: the fresh sound, and six regular counts each with and without a
            // subwoofer.
            if (regular == 0 && subwoofer == 1) {
                continue;
            }
            const bool surround = regular >= 5;
            // A layout whose subwoofer count differs from its model's comes
            // from a load whose last regular upload fails.
            const bool partial = regular != 0 && (subwoofer == 1) != surround;
            vek::OpenALSound deviceSound;
            // A model without a subwoofer cannot make that buffer itself, so a full 5.1 load makes
            // it first. The smaller load then fails at its last regular track, before the
            // subwoofer's turn, and the 5.1 subwoofer buffer stays. A partial surround load starts
            // from a fresh sound instead and stops before it makes one.
            if (regular != 0 && partial && !surround) {
                Owned<vek::ISound> fiveOne(newOpenALTestSound(vek::VEK_AUDIO_MODEL_SURROUND_5_1, 5, 1, first));
                ASSERT_EQ(1, load(deviceSound, fiveOne.get()));
            }
            if (regular != 0) {
                Owned<vek::ISound> sound(newOpenALTestSound(modelOf[regular], regular, surround ? 1 : 0, first));
                if (partial) {
                    vek::IAudioTrack* last =
                        dynamic_cast<vek::IAudioTrack*>(sound->getMutableRegularChannels(0)->get(regular - 1));
                    // A big-endian format is among those the upload refuses. Spoiling the last
                    // regular track lets the ones before it load, so the failure comes as late as
                    // possible among the regular channels.
                    last->getAudioTrackReserved()->setFormat(vek::VEK_AUDIO_FORMAT_INT_16_BE);
                }
                ASSERT_EQ(partial ? 0 : 1, load(deviceSound, sound.get())) << regular << "/" << subwoofer;
            }
            // Runs well past 28, the last type with a row, so that the types without a buffer are
            // checked too. 94 is expected to be logged as "Unknown".
            for (uint32_t value = 0; value <= 94; ++value) {
                const vek::AudioChannelTypeEnum channel = static_cast<vek::AudioChannelTypeEnum>(value);
                const std::string name = value == 94 ? "Unknown" : vek_getAudioChannelTypeName(channel);
                ALuint buffer = kUntouched;
                const bool_t found = deviceSound.getALBufferFromChannel(channel, buffer);
                const std::string where = std::to_string(regular) + "/" + std::to_string(subwoofer) + " " + name;
                if (value == 0 || value > 28) {
                    EXPECT_EQ(0, found) << where;
                    EXPECT_EQ(kUntouched, buffer) << where;
                    // The map starts a new text at 0. Unsupported types are refused in every
                    // layout, so each of these texts ends at 13.
                    ++expectedWarnings[channelText("Unable to get OpenAL buffer from unsupported channel:%s(%d)\n",
                                                   channel, name.c_str())];
                    continue;
                }
                const Row& row = rows[value];
                // The sign is tested before the cast, because -1 as an unsigned number would be
                // compared as a huge index. In layout 4/1, type 12 (index 4) is missing while type
                // 13 (the subwoofer) is present.
                const bool present = row.m_index < 0 ? subwoofer == 1 : static_cast<uint32_t>(row.m_index) < regular;
                if (!present) {
                    EXPECT_EQ(0, found) << where;
                    EXPECT_EQ(kUntouched, buffer) << where;
                    ++expectedWarnings[channelText((std::string("Channel:%s(%d) at least ") + row.m_needs +
                                                    " Unable to get OpenAL buffer\n")
                                                       .c_str(),
                                                   channel, name.c_str())];
                    continue;
                }
                ASSERT_EQ(1, found) << where;
                // Starts as the subwoofer's size, 220 bytes, which also holds for one left over
                // from the earlier 5.1 load, as that sound uses the same first. Regular channels
                // replace it below.
                ALint size = static_cast<ALint>(2 * (first + 100));
                if (row.m_index >= 0) {
                    // In layout 5/0 the buffer at index 4 exists but is empty, since its upload
                    // was refused, while index 3 holds 2 * 13 = 26 bytes.
                    const bool empty = partial && static_cast<uint32_t>(row.m_index) == regular - 1;
                    size = empty ? 0 : static_cast<ALint>(2 * (first + static_cast<uint64_t>(row.m_index)));
                }
                EXPECT_EQ(size, openALTestBufferValue(buffer, AL_SIZE)) << where;
            }
        }
    }
    for (const auto& entry : expectedWarnings) {
        // The leading " - " and the line break kept at the end of each text tie the match to a
        // whole message. A type missing from few layouts has a small count: type 3 needs index 1
        // and is refused in 0/0, 1/0 and 1/1, so 3 times.
        EXPECT_EQ(entry.second, count(" - " + entry.first)) << entry.first;
    }
}

// A model OpenAL cannot take or too few channels: refused with the model's
// text, the buffers loaded before stay as they were.
TEST_F(OpenALSoundTest, ModelRefusalsKeepTheBuffers)
{
    struct Case {
        vek::AudioModelEnum m_model;
        uint32_t m_regular;
        uint32_t m_subwoofer;
        const char* m_warning;
    };
    // The surround cases fall short in either way: 5 regular channels without the subwoofer, or
    // the subwoofer with only 4 regular ones. The last two have channels enough but a model that
    // is not supported.
    const Case cases[] = {
        {vek::VEK_AUDIO_MODEL_MONO, 0, 0, "Mono requires at least 1 regular channel. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_STEREO, 1, 0, "Stereo requires at least 2 regular channels. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_QUADRAPHONIC, 3, 0,
         "Quadraphonic requires at least 4 regular channels. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_SURROUND_5_1, 5, 0,
         "Surround 5.1 requires at least 5 regular channels and 1 subwoofer channel. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_SURROUND_6_1, 6, 0,
         "Surround 6.1 requires at least 6 regular channels and 1 subwoofer channel. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_SURROUND_5_1, 4, 1,
         "Surround 5.1 requires at least 5 regular channels and 1 subwoofer channel. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_SURROUND_7_1, 6, 1,
         "Surround 7.1 requires at least 7 regular channels and 1 subwoofer channel. Unable to update data"},
        {vek::VEK_AUDIO_MODEL_NONE, 1, 0, "Unable to update data from unsupported audio model:None(0)"},
        {vek::VEK_AUDIO_MODEL_ATMOS, 8, 1, "Unable to update data from unsupported audio model:Atmos(7)"},
    };
    // 50 and 51 samples give 100 and 102 bytes. The refused tracks start at 7 samples, or 14
    // bytes, so any of them reaching a buffer would change the sizes checked in the loop.
    Owned<vek::ISound> stereo(newOpenALTestSound(vek::VEK_AUDIO_MODEL_STEREO, 2, 0, 50));
    vek::OpenALSound deviceSound;
    ASSERT_EQ(1, load(deviceSound, stereo.get()));
    const ALuint left = bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT);
    const ALuint right = bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT);
    for (const Case& item : cases) {
        Owned<vek::IArrayOfObjects> regular(newOpenALTestChannels(item.m_regular, 7));
        Owned<vek::IArrayOfObjects> subwoofer(newOpenALTestChannels(item.m_subwoofer, 7));
        // Two cases share the 5.1 text, so each one is checked by how much the count grows, not by
        // its total.
        const size_t before = count(item.m_warning);
        EXPECT_EQ(0, deviceSound.update(item.m_model, regular.get(), subwoofer.get(), nullptr)) << item.m_warning;
        EXPECT_EQ(before + 1, count(item.m_warning)) << item.m_warning;
        EXPECT_EQ(left, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT));
        EXPECT_EQ(right, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT));
        EXPECT_EQ(100, openALTestBufferValue(left, AL_SIZE));
        EXPECT_EQ(102, openALTestBufferValue(right, AL_SIZE));
    }
    // A null array counts as an empty one.
    EXPECT_EQ(0, deviceSound.update(vek::VEK_AUDIO_MODEL_SURROUND_7_1, nullptr, nullptr, nullptr));
    // One match comes from the 7.1 case in the table, the other from the call with null arrays.
    EXPECT_EQ(2u, count("Surround 7.1 requires at least 7 regular channels and 1 subwoofer channel."));
}

// Stereo after 5.1 deletes the six buffers and makes two; stereo after
// stereo keeps both names and reloads them.
TEST_F(OpenALSoundTest, LoadsReplaceOrReuseBuffers)
{
    Owned<vek::ISound> fiveOne(newOpenALTestSound(vek::VEK_AUDIO_MODEL_SURROUND_5_1, 5, 1, 10));
    Owned<vek::ISound> stereo(newOpenALTestSound(vek::VEK_AUDIO_MODEL_STEREO, 2, 0, 30));
    Owned<vek::ISound> otherStereo(newOpenALTestSound(vek::VEK_AUDIO_MODEL_STEREO, 2, 0, 60));
    vek::OpenALSound deviceSound;
    ASSERT_EQ(1, load(deviceSound, fiveOne.get()));
    std::vector<ALuint> old;
    // Types 8 to 13 are the 5.1 group: five regular channels and the subwoofer.
    for (int channel = 8; channel <= 13; ++channel) {
        old.push_back(bufferOf(deviceSound, static_cast<vek::AudioChannelTypeEnum>(channel)));
    }

    ASSERT_EQ(1, load(deviceSound, stereo.get()));
    const ALuint left = bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT);
    const ALuint right = bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT);
    // OpenAL may hand freed names out again: the two new ones aside, the old
    // names are gone.
    for (ALuint buffer : old) {
        if (buffer != left && buffer != right) {
            EXPECT_EQ(AL_FALSE, vek::alIsBuffer(buffer)) << buffer;
        }
    }
    EXPECT_EQ(60, openALTestBufferValue(left, AL_SIZE));
    ALuint none = kUntouched;
    // The stereo load must drop the 5.1 subwoofer buffer as well, or this lookup would still find
    // it.
    EXPECT_EQ(0, deviceSound.getALBufferFromChannel(vek::VEK_AUDIO_CHANNEL_TYPE_SURROUND_5_1_SUBWOOFER, none));
    EXPECT_EQ(1u,
              count("Channel:SURROUND_5_1_SUBWOOFER(13) at least 1 subwoofer channel. Unable to get OpenAL buffer"));

    ASSERT_EQ(1, load(deviceSound, otherStereo.get()));
    EXPECT_EQ(left, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT));
    EXPECT_EQ(right, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT));
    // The names are the same, so only the sizes show that the data was replaced: left grows from
    // 60 to 120 bytes, and right holds 61 samples, or 122 bytes.
    EXPECT_EQ(120, openALTestBufferValue(left, AL_SIZE));
    EXPECT_EQ(122, openALTestBufferValue(right, AL_SIZE));

    EXPECT_EQ(1, deviceSound.releaseDeviceResources());
    EXPECT_EQ(AL_FALSE, vek::alIsBuffer(left));
    EXPECT_EQ(AL_FALSE, vek::alIsBuffer(right));
    // After the release the sound has no buffers, as if fresh, so the lookup is refused. The
    // variable still holds the value it was given before the first refused lookup.
    EXPECT_EQ(0, deviceSound.getALBufferFromChannel(vek::VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, none));
    EXPECT_EQ(kUntouched, none);
}

// While a source uses the buffers they are neither reloaded nor deleted.
TEST_F(OpenALSoundTest, BuffersInUseStay)
{
    Owned<vek::ISound> mono(newOpenALTestSound(vek::VEK_AUDIO_MODEL_MONO, 1, 0, 20));
    Owned<vek::ISound> stereo(newOpenALTestSound(vek::VEK_AUDIO_MODEL_STEREO, 2, 0, 40));
    vek::OpenALSound deviceSound;
    ASSERT_EQ(1, load(deviceSound, mono.get()));
    const ALuint buffer = bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_MONO);
    // No OpenAL source is attached here: the use count alone must cause the refusals. Two uses
    // show that it is a number, not a flag, and both warnings report it.
    deviceSound.addSourceUse();
    deviceSound.addSourceUse();
    EXPECT_EQ(2u, deviceSound.getSourceUseCount());
    // OpenAL itself rejects new data for, or deletion of, a buffer that a source is using, so the
    // device sound has to refuse before it touches any buffer.
    EXPECT_EQ(0, load(deviceSound, stereo.get()));
    EXPECT_EQ(0, deviceSound.releaseDeviceResources());
    EXPECT_EQ(1u, count("Device sound is used by 2 sound sources. Unable to update data"));
    EXPECT_EQ(1u, count("Device sound is used by 2 sound sources. Unable to release its OpenAL buffers"));
    EXPECT_EQ(buffer, bufferOf(deviceSound, vek::VEK_AUDIO_CHANNEL_TYPE_MONO));
    // 20 samples make 40 bytes; the left stereo track would have made 80.
    EXPECT_EQ(40, openALTestBufferValue(buffer, AL_SIZE));

    // Each use needs its own release. Once the count is back to 0, the same two calls succeed.
    deviceSound.releaseSourceUse();
    deviceSound.releaseSourceUse();
    EXPECT_EQ(1, load(deviceSound, stereo.get()));
    EXPECT_EQ(1, deviceSound.releaseDeviceResources());
}

// A channel array whose element is no track ends the process (a stored
// sound with such an array is refused when read).
TEST(OpenALSoundDeathTest, ChannelElementsMustBeTracks)
{
    struct Case {
        // True pushes a null element, false an object of another class. Each must stop at its own
        // assertion.
        bool m_null;
        // A regular expression matched against what the child process writes to stderr, hence the
        // escaped brackets.
        const char* m_assertion;
    };
    const Case cases[] = {
        {true, "assert\\(audioObject != NULL\\)"},
        {false, "assert\\(audioObject->findClassGUID\\(IAudioTrack::getClassGUIDStatic\\(\\)\\)\\)"},
    };
    for (const Case& item : cases) {
        // The statement runs in a child process, which starts the module itself because this test
        // has no fixture. dup2 sends stdout to stderr, the stream that googletest matches against.
        // Nothing is released, as the child is meant to end inside update; returning from the
        // block would fail the test. The end must be an ordinary exit with status 1, not a signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                setenv("ALSOFT_DRIVERS", "null", 1);
                CoreSetup setup(false, false);
                setup->m_librariesDirectory = vek::String((getProgramDirectory() + "/").c_str());
                setup->m_libOpenALInitialize = &vek::libOpenALInitialize;
                setup->libOpenALInitialize();
                vek::OpenALAudioDevice* device = new vek::OpenALAudioDevice();
                device->initialize(nullptr, vek::AudioDeviceSettings{});
                vek::IArrayOfObjects* regular = vek_createObject<vek::IArrayOfObjects>();
                regular->pushBack(item.m_null ? nullptr : vek_createObject<vek::IArrayOfObjects>());
                vek::OpenALSound deviceSound;
                deviceSound.update(vek::VEK_AUDIO_MODEL_MONO, regular, nullptr, nullptr);
            },
            testing::ExitedWithCode(1), item.m_assertion);
    }
}

}  // namespace test_openal_sound
