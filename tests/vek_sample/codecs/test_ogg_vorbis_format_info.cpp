// The Ogg Vorbis format info: quality 80 when new or cleared, cloning, and the
// four encodings keeping the quality and the native-format-info members.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/audio/vek_w_ogg_vorbis_format_info.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_sample.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_sample/track/test_audio_track_support.h"

namespace test_ogg_vorbis_format_info {

using namespace vek;
using namespace vek_test;

namespace {

// Takes the length from the string itself, so the comparison covers the whole text even if it held
// a null character.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

}  // namespace

TEST(OggVorbisFormatInfo, NewAndClearedHaveQuality80)
{
    SampleSetup setup;
    IOggVorbisFormatInfo* info = vek_createObject<IOggVorbisFormatInfo>();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(80, info->getQuality());
    // The values include both ends of uint8_t, and 255 has to come back as 255: the setter does
    // not limit the quality to 100.
    for (uint8_t quality : {uint8_t(50), uint8_t(0), uint8_t(255)}) {
        info->setQuality(quality);
        EXPECT_EQ(quality, info->getQuality());
    }
    // All three members leave their defaults before clear(), so a member that it missed would show
    // up below.
    info->setQuality(50);
    info->setFormatName(String("ogg"));
    info->setKeepNative(1);
    info->clear();
    EXPECT_EQ(80, info->getQuality());
    EXPECT_TRUE(info->getFormatName().isEmpty());
    EXPECT_EQ(0, info->getKeepNative());
    info->release();
}

// The wrapper reaches the registered class.
TEST(OggVorbisFormatInfo, WrapperForwards)
{
    SampleSetup setup;
    WOggVorbisFormatInfo info;
    info.initObjectInterface();
    EXPECT_EQ(80, info.getQuality());
    info.setQuality(30);
    EXPECT_EQ(30, info.getQuality());
    // From 30 back to 80: the wrapper's clear() restores the same default as the registered class
    // does.
    info.clear();
    EXPECT_EQ(80, info.getQuality());
}

TEST(OggVorbisFormatInfo, CloneCarriesQualityAndNativeMembers)
{
    SampleSetup setup;
    IOggVorbisFormatInfo* info = vek_createObject<IOggVorbisFormatInfo>();
    ASSERT_NE(nullptr, info);
    info->setQuality(95);
    info->setFormatName(String("ogg"));
    info->setKeepNative(1);
    info->setContentReadOnly(1);
    // clone() answers a plain IObject, and the cast gives a second pointer to that same object.
    // One release through copy is therefore enough for both.
    IObject* copy = info->clone();
    IOggVorbisFormatInfo* clone = dynamic_cast<IOggVorbisFormatInfo*>(copy);
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(info, clone);
    EXPECT_EQ(95, clone->getQuality());
    EXPECT_EQ("ogg", text(clone->getFormatName()));
    EXPECT_EQ(1, clone->getKeepNative());
    EXPECT_EQ(1, clone->isContentReadOnly());
    // Changing the source afterwards must not reach the clone, which stays at 95.
    info->setQuality(10);
    EXPECT_EQ(95, clone->getQuality());
    copy->release();
    info->release();
}

TEST(OggVorbisFormatInfo, EveryEncodingKeepsTheFields)
{
    SampleSetup setup;
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        // The values 30 and 255 differ from the default of 80, so an encoding that dropped the
        // quality would read back 80 and fail. The value 80 alone could not show that.
        for (uint8_t quality : {uint8_t(30), uint8_t(80), uint8_t(255)}) {
            IOggVorbisFormatInfo* info = vek_createObject<IOggVorbisFormatInfo>();
            ASSERT_NE(nullptr, info);
            info->setQuality(quality);
            info->setFormatName(String("ogg"));
            info->setContentReadOnly(1);
            // Set after the read-only flag and still expected back as 1, so the flag does not
            // block this setter.
            info->setKeepNative(1);
            Array<unsigned char> data;
            ASSERT_EQ(1, vek_saveToData(info, data, String(format), 0, String("/tmp/"))) << format;
            // The source goes before the load, so the object read below is built from the saved
            // bytes alone.
            info->release();
            IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
            // The cast gives null both when the load failed and when it made an object of another
            // class, so the one assertion below catches either.
            IOggVorbisFormatInfo* read = dynamic_cast<IOggVorbisFormatInfo*>(loaded);
            ASSERT_NE(nullptr, read) << format;
            EXPECT_EQ(quality, read->getQuality()) << format;
            EXPECT_EQ("ogg", text(read->getFormatName())) << format;
            EXPECT_EQ(1, read->isContentReadOnly()) << format;
            EXPECT_EQ(1, read->getKeepNative()) << format;
            loaded->release();
        }
    }
}

}  // namespace test_ogg_vorbis_format_info
