// The picture module's start: dependencies, version check, registrations.
#include <gtest/gtest.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_picture_initialize {

using namespace vek;
using namespace vek_test;

namespace {

std::string serializerOf(ApplicationData* p_data, const char* p_extension)
{
    auto found = p_data->m_fileExtensionSerializers.find(String(p_extension));
    if (found.m_entry == nullptr) {
        return std::string();
    }
    return found->m_second.getData();
}

}  // namespace

TEST(PictureInitialize, InitialisesCoreAndRegistersTheClasses)
{
    PictureSetup setup;
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_pictureState);
    EXPECT_EQ("raw", serializerOf(setup.get(), "rmg"));
    EXPECT_EQ("vbf", serializerOf(setup.get(), "vmg"));

    IObject* byName = vek_createObjectFromName(String("JpegFormatInfo"));
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ("JpegFormatInfo", std::string(byName->getClassName().getData()));
    byName->release();

    IJpegFormatInfo* byInterface = vek_createObject<IJpegFormatInfo>();
    ASSERT_NE(nullptr, byInterface);
    EXPECT_EQ(80, byInterface->getQuality());
    byInterface->release();

    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_JPEG_FORMAT_INFO_CLASS_GUID, String("float")));
}

TEST(PictureInitialize, RefusesNullApplicationData)
{
    EXPECT_EQ(0, pictureInitialize(nullptr));
}

// An application of another major or minor version is refused; the patch
// number does not matter.
TEST(PictureInitialize, ChecksMajorAndMinorVersion)
{
    struct Case {
        int m_majorStep;
        int m_minorStep;
        uint32_t m_patch;
        bool_t m_accepted;
    };
    const Case cases[] = {{0, 0, 7, 1}, {0, -1, 0, 0}, {1, 0, 0, 0}};
    for (const Case& item : cases) {
        CoreSetup setup(false);
        const uint64_t own = vek_getFrameworkVersion();
        setup->m_frameworkVersion = vek_makeVersion(vek_getVersionMajor(own) + item.m_majorStep,
                                                    vek_getVersionMinor(own) + item.m_minorStep, item.m_patch);
        setup->m_pictureInitialize = &pictureInitialize;
        EXPECT_EQ(item.m_accepted, setup->pictureInitialize()) << item.m_majorStep << " " << item.m_minorStep;
        if (!item.m_accepted) {
            EXPECT_NE(std::string::npos, setup.logText().find("Cannot initialize component module: picture"));
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_coreState);
        }
    }
}

}  // namespace test_picture_initialize
