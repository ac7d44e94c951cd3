// The audio module's container instances: where their warnings go, how the
// channel-type key hashes, and the playback's sound-source records.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_audio/containers/vek_audio_containers.h"
#include "vek_common/base/vek_test_log_capture.h"

namespace test_audio_containers {

using namespace vek;
using namespace vek_test;

// Misuse of a list is one WARN line under "audio" naming the element type;
// the list is left as it was.
TEST(AudioContainers, ListWarningsNameTheModuleAndElementType)
{
    // The misuse is kept as a function so that it runs inside the loop, under the log capture of
    // its own case.
    struct Case {
        std::function<void()> m_misuse;
        const char* m_operation;
        const char* m_element;
        const char* m_message;
    };
    List<IDeviceSound*> deviceSounds;
    List<AudioChannelTypeEnum> channels;
    List<AudioChannelTypeEnum> oneChannel;
    // This list needs an entry: the refused remove is then tried on a list that has something to
    // lose, and the size check at the end can show that nothing went.
    oneChannel.pushBack(VEK_AUDIO_CHANNEL_TYPE_MONO);
    const Case cases[] = {
        {[&] { deviceSounds.popFront(); }, "::popFront()", "vek::IDeviceSound",
         "Cannot pop further, the list is empty"},
        {[&] { channels.popBack(); }, "::popBack()", "vek::AudioChannelTypeEnum",
         "Cannot pop further, the list is empty"},
        {[&] {
             List<AudioChannelTypeEnum>::iterator end = oneChannel.end();
             oneChannel.remove(end);
         },
         "::remove(", "vek::AudioChannelTypeEnum",
         "Unable to remove NULL entry from the list"},
    };
    for (const Case& item : cases) {
        // A new capture for each case, so that the one line expected is the line of this misuse
        // alone.
        LogCapture capture;
        item.m_misuse();
        // This has to be an ASSERT, since the next statement takes the first line and there may be
        // none.
        ASSERT_EQ(1u, loggedLines().size()) << item.m_operation;
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ("audio", line.m_module);
        EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
        EXPECT_FALSE(line.m_echo);
        // The signature's wording is the compiler's.
        EXPECT_NE(std::string::npos, line.m_function.find(item.m_operation)) << line.m_function;
        EXPECT_NE(std::string::npos, line.m_function.find(item.m_element)) << line.m_function;
        EXPECT_EQ(item.m_message, line.m_message);
    }
    // Checked after all three misuses: the empty lists are still empty and the third keeps its one
    // entry.
    EXPECT_TRUE(deviceSounds.isEmpty());
    EXPECT_TRUE(channels.isEmpty());
    EXPECT_EQ(1u, oneChannel.getSize());
}

// Unlike popFront, front on an empty list logs nothing; it answers with a null pointer or the
// enum's zero value, so a caller can't tell that from a stored zero.
TEST(AudioContainers, FrontOfAnEmptyListIsZeroAndSilent)
{
    LogCapture capture;
    List<IDeviceSound*> deviceSounds;
    List<AudioChannelTypeEnum> channels;
    EXPECT_EQ(nullptr, deviceSounds.front());
    EXPECT_EQ(VEK_AUDIO_CHANNEL_TYPE_NONE, channels.front());
    EXPECT_TRUE(loggedLines().empty());
}

// A channel type folds its four bytes, least significant first, with base
// 101; an unsigned id is its own hash.
TEST(AudioContainers, KeyHashes)
{
    struct Case {
        AudioChannelTypeEnum m_channel;
        uint32_t m_hash;
        uint32_t m_bucketOfEight;
    };
    // The first byte is multiplied by 101 three times, the second twice. So 1 gives 101 * 101 *
    // 101 = 1030301, which leaves 5 when divided by 8, and 0x100, whose second byte is 1, gives
    // 101 * 101 = 10201, which leaves 1.
    const Case cases[] = {{VEK_AUDIO_CHANNEL_TYPE_NONE, 0u, 0u},
                          {static_cast<AudioChannelTypeEnum>(1), 1030301u, 5u},
                          {static_cast<AudioChannelTypeEnum>(2), 2060602u, 2u},
                          {static_cast<AudioChannelTypeEnum>(4), 4121204u, 4u},
                          {static_cast<AudioChannelTypeEnum>(0x100), 10201u, 1u}};
    for (const Case& item : cases) {
        const uint32_t hash = Hash<AudioChannelTypeEnum>()(item.m_channel);
        EXPECT_EQ(item.m_hash, hash) << item.m_channel;
        EXPECT_EQ(item.m_bucketOfEight, hash % 8u) << item.m_channel;
    }
    EXPECT_EQ(8u, Hash<unsigned int>()(8u));
    EXPECT_EQ(0xFFFFFFFFu, Hash<unsigned int>()(0xFFFFFFFFu));

    HashMap<AudioChannelTypeEnum, AudioChannelTypeEnum> map;
    EXPECT_TRUE(map.insert(VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, VEK_AUDIO_CHANNEL_TYPE_MONO));
    AudioChannelTypeEnum* existing = nullptr;
    // A second insert under the same key is refused and hands back a pointer to the value already
    // stored, which stays MONO.
    EXPECT_FALSE(map.insert(VEK_AUDIO_CHANNEL_TYPE_STEREO_LEFT, VEK_AUDIO_CHANNEL_TYPE_STEREO_RIGHT, &existing));
    ASSERT_NE(nullptr, existing);
    EXPECT_EQ(VEK_AUDIO_CHANNEL_TYPE_MONO, *existing);
    // The map has 8 buckets here, the number by which the cases above take their remainder.
    EXPECT_EQ(8u, map.getBucketCount());
}

// The records keep both fields as appended, in order.
TEST(AudioContainers, PlaybackSoundSourcesKeepTheirOrder)
{
    Array<PlaybackSoundSource> sources;
    for (uint32_t id = 1; id <= 5; ++id) {
        // Ids run from 10 to 50 and channels from 1 to 5, so a swapped field or a record out of
        // place would show.
        sources.pushBack(PlaybackSoundSource{id * 10u, static_cast<AudioChannelTypeEnum>(id)});
    }
    ASSERT_EQ(5u, sources.getSize());
    for (uint32_t index = 0; index < 5; ++index) {
        EXPECT_EQ((index + 1) * 10u, sources.getData()[index].soundSourceID);
        EXPECT_EQ(index + 1, static_cast<uint32_t>(sources.getData()[index].channel));
    }
    // Five records leave room for eight, so the growth of the array is pinned down as well as its
    // size.
    EXPECT_EQ(8u, sources.getCapacity());
}

}  // namespace test_audio_containers
