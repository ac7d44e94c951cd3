// A frame that holds only a shared texture: the image is downloaded once,
// on the first getSystemMemory that asks for it, and kept by the frame.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_picture/frames/vek_shared_texture.h"
#include "vek_picture/image/vek_image.h"
#include "vek_system/display/vek_screen_data.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_screen_data_shared_texture {

using namespace vek;
using namespace vek_test;

// A texture whose download gives a new 4 x 3 image, or fails; it counts the
// downloads and keeps the last image it gave.
class DownloadingTexture : public SharedTexture {
public:
    IImage* copyToSystemMemory(IImage* p_image) const override
    {
        EXPECT_EQ(nullptr, p_image);
        ++m_downloads;
        if (m_fails) {
            return nullptr;
        }
        Image* image = new Image();
        image->init(4, 3, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        m_downloaded = image;
        return image;
    }

    bool m_fails = false;
    mutable int m_downloads = 0;
    mutable IImage* m_downloaded = nullptr;
};

// A reference count counts the owners besides the first.
TEST(ScreenDataSharedTexture, TheTextureIsDownloadedOnceAndKept)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    ScreenData* data = new ScreenData();
    DownloadingTexture* texture = new DownloadingTexture();
    EXPECT_EQ(nullptr, data->getSharedTexture(1));
    data->getScreenDataReserved()->setSharedTexture(texture);
    EXPECT_EQ(1u, texture->getReferenceCount());
    EXPECT_EQ(static_cast<ISharedTexture*>(texture), data->getSharedTexture(0));
    EXPECT_EQ(1u, texture->getReferenceCount());
    EXPECT_EQ(static_cast<ISharedTexture*>(texture), data->getSharedTexture(1));
    EXPECT_EQ(2u, texture->getReferenceCount());
    texture->release();

    // Not asked to download: nothing.
    EXPECT_EQ(nullptr, data->getSystemMemory(1, 0));
    EXPECT_EQ(0, texture->m_downloads);

    // The first download: the frame keeps the image, the caller has a second reference.
    IImage* image = data->getSystemMemory(1, 1);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(texture->m_downloaded, image);
    EXPECT_EQ(1, texture->m_downloads);
    EXPECT_EQ(1u, image->getReferenceCount());
    EXPECT_EQ(4u, image->getWidth());

    // Later calls answer the kept image without downloading.
    EXPECT_EQ(image, data->getSystemMemory(0, 1));
    EXPECT_EQ(image, data->getSystemMemory(1, 1));
    EXPECT_EQ(1, texture->m_downloads);
    EXPECT_EQ(2u, image->getReferenceCount());
    image->release();
    image->release();
    EXPECT_EQ(0u, image->getReferenceCount());

    // The frame's release gives up the texture and the image.
    image->addRef();
    data->release();
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(0u, texture->getReferenceCount());
    image->release();
    texture->release();
    EXPECT_EQ(std::string(), logSince(setup, mark));
}

TEST(ScreenDataSharedTexture, ADownloadWithoutReferenceIsOwnedByTheFrame)
{
    CoreSetup setup(true);
    ScreenData* data = new ScreenData();
    DownloadingTexture* texture = new DownloadingTexture();
    data->getScreenDataReserved()->setSharedTexture(texture);
    texture->release();
    IImage* image = data->getSystemMemory(0, 1);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(image, data->getSystemMemory(0, 0));

    // clear gives both up; a frame without a texture downloads nothing.
    image->addRef();
    data->clear();
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(nullptr, data->getSharedTexture(0));
    EXPECT_EQ(nullptr, data->getSystemMemory(1, 1));
    image->release();
    data->release();
}

TEST(ScreenDataSharedTexture, AFailedDownloadWarnsEachTime)
{
    CoreSetup setup(true);
    ScreenData* data = new ScreenData();
    DownloadingTexture* texture = new DownloadingTexture();
    texture->m_fails = true;
    data->getScreenDataReserved()->setSharedTexture(texture);
    LogCapture capture;
    EXPECT_EQ(nullptr, data->getSystemMemory(1, 1));
    EXPECT_EQ(nullptr, data->getSystemMemory(0, 1));
    EXPECT_EQ(2, texture->m_downloads);
    ASSERT_EQ(2u, loggedLines().size());
    for (const LoggedLine& line : loggedLines()) {
        EXPECT_EQ("system", line.m_module);
        EXPECT_EQ(2, line.m_level);
        EXPECT_FALSE(line.m_echo);
        EXPECT_EQ("Unable to get system memory from GPU memory", line.m_message);
    }
    texture->release();
    data->release();
}

}  // namespace test_screen_data_shared_texture
