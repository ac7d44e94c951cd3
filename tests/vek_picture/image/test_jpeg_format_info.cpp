// The JPEG options: defaults, identity, clearing, cloning, and the four
// encodings keeping the options and the inherited fields.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_jpeg_format_info.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_jpeg_format_info {

using namespace vek;
using namespace vek_test;

namespace {

// Each test starts a PictureSetup before it creates an object, drives JpegFormatInfo through its
// setters and getters, and releases what it made. Clones and loaded objects arrive as IObject and
// are cast to IJpegFormatInfo, so they are read back through the interface alone. Strings are
// rebuilt from pointer and length, so comparing them does not rely on a terminator.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

}  // namespace

TEST(JpegFormatInfo, Defaults)
{
    PictureSetup setup;
    JpegFormatInfo* info = new JpegFormatInfo();
    EXPECT_EQ(80, info->getQuality());
    EXPECT_EQ(0, info->isProgressive());
    EXPECT_TRUE(info->getFormatName().isEmpty());
    EXPECT_EQ(VEK_NATIVE_FORMAT_ACCESS_DATA, info->getAccessType());
    info->release();
}

TEST(JpegFormatInfo, StoresAnyQualityAndClearsBackToDefaults)
{
    PictureSetup setup;
    JpegFormatInfo* info = new JpegFormatInfo();
    // 0 and 255 are the ends of uint8_t, so the setter may neither clamp nor reject. The last
    // value, 30, differs from the default 80, so the check after clear() cannot pass by accident.
    for (uint8_t quality : {uint8_t(0), uint8_t(255), uint8_t(30)}) {
        info->setQuality(quality);
        EXPECT_EQ(quality, info->getQuality());
    }
    info->setProgressive(1);
    info->setFormatName(String("jpg"));
    info->clear();
    EXPECT_EQ(80, info->getQuality());
    EXPECT_EQ(0, info->isProgressive());
    EXPECT_TRUE(info->getFormatName().isEmpty());
    info->release();
}

TEST(JpegFormatInfo, CloneIsASeparateEqualObject)
{
    PictureSetup setup;
    JpegFormatInfo* info = new JpegFormatInfo();
    info->setQuality(95);
    info->setProgressive(1);
    info->setFormatName(String("jpg"));
    info->setKeepNative(1);
    IObject* copy = info->clone();
    IJpegFormatInfo* clone = dynamic_cast<IJpegFormatInfo*>(copy);
    ASSERT_NE(nullptr, clone);
    // Both pointers have the same interface type, so unequal addresses mean two objects and not
    // two base parts of one.
    EXPECT_NE(static_cast<IJpegFormatInfo*>(info), clone);
    EXPECT_EQ(95, clone->getQuality());
    EXPECT_EQ(1, clone->isProgressive());
    EXPECT_EQ("jpg", text(clone->getFormatName()));
    EXPECT_EQ(1, clone->getKeepNative());
    // Changing the source afterwards shows that the clone holds its own value: info goes to 10,
    // the clone stays at 95.
    info->setQuality(10);
    EXPECT_EQ(95, clone->getQuality());
    copy->release();
    info->release();
}

TEST(JpegFormatInfo, EveryEncodingKeepsTheFields)
{
    PictureSetup setup;
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        JpegFormatInfo* info = new JpegFormatInfo();
        // Quality and the progressive flag are set away from their defaults (7 against 80, 1
        // against 0), so a field lost by an encoding shows up after loading.
        info->setQuality(7);
        info->setProgressive(1);
        info->setFormatName(String("jpg"));
        info->setContentReadOnly(1);
        Array<unsigned char> data;
        ASSERT_EQ(1, vek_saveToData(info, data, String(format), 0, String("/tmp/"))) << format;
        info->release();
        IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
        IJpegFormatInfo* read = dynamic_cast<IJpegFormatInfo*>(loaded);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_EQ(7, read->getQuality()) << format;
        EXPECT_EQ(1, read->isProgressive()) << format;
        EXPECT_EQ("jpg", text(read->getFormatName())) << format;
        EXPECT_EQ(1, read->isContentReadOnly()) << format;
        loaded->release();
    }
}

}  // namespace test_jpeg_format_info
