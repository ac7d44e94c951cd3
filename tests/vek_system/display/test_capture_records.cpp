// The capture records and the screen-capture base: defaults, what the
// producers store through the private parts, the reference rules, and the
// base grabber's answers and initialized state.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_picture/diffmap/vek_diffmap.h"
#include "vek_picture/image/vek_image.h"
#include "vek_system/display/vek_pointer_cursor_data.h"
#include "vek_system/display/vek_screen_capture.h"
#include "vek_system/display/vek_screen_data.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_capture_records {

using namespace vek;
using namespace vek_test;

Image* newImage(uint32_t p_width, uint32_t p_height)
{
    Image* image = new Image();
    image->init(p_width, p_height, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    return image;
}

TEST(ScreenData, StoredFieldsAndReferences)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    ScreenData* data = new ScreenData();
    EXPECT_EQ(0u, data->getWidth());
    EXPECT_EQ(0u, data->getHeight());
    EXPECT_EQ(nullptr, data->getSystemMemory(0, 0));
    EXPECT_EQ(nullptr, data->getSystemMemory(1, 1));
    EXPECT_EQ(nullptr, data->getDiffmap(1));

    Image* image = newImage(4, 3);
    Diffmap* diffmap = new Diffmap();
    ScreenDataReserved* reserved = data->getScreenDataReserved();
    reserved->setWidth(4);
    reserved->setHeight(3);
    reserved->setSystemMemory(image);
    reserved->setSystemMemory(image);
    reserved->setDiffmap(diffmap);
    EXPECT_EQ(4u, data->getWidth());
    EXPECT_EQ(3u, data->getHeight());
    EXPECT_EQ(1u, image->getReferenceCount());
    EXPECT_EQ(static_cast<IImage*>(image), data->getSystemMemory(0, 0));
    EXPECT_EQ(1u, image->getReferenceCount());
    EXPECT_EQ(static_cast<IImage*>(image), data->getSystemMemory(1, 1));
    EXPECT_EQ(2u, image->getReferenceCount());
    image->release();
    EXPECT_EQ(static_cast<IDiffmap*>(diffmap), data->getDiffmap(0));
    EXPECT_EQ(1u, diffmap->getReferenceCount());
    EXPECT_EQ(static_cast<IDiffmap*>(diffmap), data->getDiffmap(1));
    EXPECT_EQ(2u, diffmap->getReferenceCount());
    diffmap->release();

    // clear gives every reference up and zeroes the sizes.
    data->clear();
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(0u, diffmap->getReferenceCount());
    EXPECT_EQ(0u, data->getWidth());
    EXPECT_EQ(nullptr, data->getSystemMemory(0, 0));

    // So does the destructor.
    reserved->setSystemMemory(image);
    reserved->setDiffmap(diffmap);
    data->release();
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(0u, diffmap->getReferenceCount());
    image->release();
    diffmap->release();
    EXPECT_EQ(std::string(), logSince(setup, mark));
}

TEST(PointerCursorData, ImagesHotSpotAndType)
{
    CoreSetup setup(true);
    PointerCursorData* cursor = new PointerCursorData();
    EXPECT_EQ(VEK_POINTER_CURSOR_TYPE_COLOR, cursor->getCursorType());
    EXPECT_EQ(0, cursor->getHotSpot().x);
    EXPECT_EQ(0, cursor->getHotSpot().y);
    EXPECT_EQ(nullptr, cursor->getFirstImage(1));
    EXPECT_EQ(nullptr, cursor->getSecondImage(1));
    EXPECT_EQ(nullptr, cursor->getThirdImage(1));
    EXPECT_EQ(0u, cursor->getWidth());
    EXPECT_EQ(0u, cursor->getHeight());

    // The size is the first present image's, in the order first, second, third.
    Image* first = newImage(8, 9);
    Image* second = newImage(5, 6);
    Image* third = newImage(3, 2);
    PointerCursorDataReserved* reserved = cursor->getPointerCursorDataReserved();
    reserved->setThirdImage(third);
    EXPECT_EQ(3u, cursor->getWidth());
    EXPECT_EQ(2u, cursor->getHeight());
    reserved->setSecondImage(second);
    EXPECT_EQ(5u, cursor->getWidth());
    reserved->setFirstImage(first);
    EXPECT_EQ(8u, cursor->getWidth());
    EXPECT_EQ(9u, cursor->getHeight());
    EXPECT_EQ(static_cast<IImage*>(second), cursor->getSecondImage(0));
    EXPECT_EQ(1u, second->getReferenceCount());
    EXPECT_EQ(static_cast<IImage*>(third), cursor->getThirdImage(1));
    EXPECT_EQ(2u, third->getReferenceCount());
    third->release();
    reserved->setFirstImage(nullptr);
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(5u, cursor->getWidth());

    reserved->setHotSpot(Vector2<int32_t>(3, 4));
    reserved->setCursorType(VEK_POINTER_CURSOR_TYPE_MONOCHROME);
    EXPECT_EQ(3, cursor->getHotSpot().x);
    EXPECT_EQ(4, cursor->getHotSpot().y);
    EXPECT_EQ(VEK_POINTER_CURSOR_TYPE_MONOCHROME, cursor->getCursorType());

    cursor->clear();
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(0u, third->getReferenceCount());
    EXPECT_EQ(0, cursor->getHotSpot().x);
    EXPECT_EQ(VEK_POINTER_CURSOR_TYPE_COLOR, cursor->getCursorType());
    reserved->setSecondImage(second);
    cursor->release();
    EXPECT_EQ(0u, second->getReferenceCount());
    first->release();
    second->release();
    third->release();
}

TEST(ScreenCapture, BaseAnswers)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    ScreenCapture* capture = new ScreenCapture();
    EXPECT_STREQ("", capture->getImplementationName().getData());
    EXPECT_EQ(0x80000000u, capture->getImplementationFlags());
    EXPECT_EQ(0u, capture->getSystemDisplayType());
    EXPECT_EQ(0, capture->isSupported());
    EXPECT_EQ(0u, capture->getWidth());
    EXPECT_EQ(0u, capture->getHeight());
    EXPECT_EQ(0, capture->refresh());
    EXPECT_EQ(nullptr, capture->getSystemDisplay());

    bool_t refreshNeeded = 1;
    bool_t captured = 1;
    EXPECT_EQ(nullptr, capture->captureScreenData(&refreshNeeded, &captured));
    EXPECT_EQ(0, refreshNeeded);
    EXPECT_EQ(0, captured);
    EXPECT_EQ(nullptr, capture->captureScreenData(nullptr, nullptr));

    CaptureSourceDescription description;
    description.m_name = String("old");
    description.m_sourceID = 9;
    description.m_value = 8;
    description.m_flag = 1;
    capture->describeCaptureSource(description);
    EXPECT_STREQ("Unspecified", description.m_name.getData());
    EXPECT_EQ(0u, description.m_sourceID);
    EXPECT_EQ(0u, description.m_value);
    EXPECT_EQ(0, description.m_flag);

    capture->setMonitorName(String("CRTC1"));
    EXPECT_STREQ("CRTC1", capture->getMonitorName().getData());
    EXPECT_EQ(std::string(), logSince(setup, mark));
    capture->clear();
    EXPECT_STREQ("", capture->getMonitorName().getData());
    capture->release();
}

TEST(ScreenCapture, InitializedStateAndDisplay)
{
    CoreSetup setup(true);
    ScreenCapture* capture = new ScreenCapture();
    size_t mark = setup.logText().size();
    EXPECT_EQ(0, capture->initialize());
    EXPECT_NE(std::string::npos,
              logSince(setup, mark).find("Cannot initialize screen capture with NULL system display"));

    TestDisplay* display = new TestDisplay();
    capture->setSystemDisplay(display);
    capture->setSystemDisplay(display);
    EXPECT_EQ(static_cast<ISystemDisplay*>(display), capture->getSystemDisplay());
    EXPECT_EQ(1u, display->getReferenceCount());

    EXPECT_EQ(1, capture->initialize());
    mark = setup.logText().size();
    EXPECT_EQ(0, capture->initialize());
    EXPECT_NE(std::string::npos, logSince(setup, mark).find("Screen capture is already initialized"));
    EXPECT_EQ(1, capture->deinitialize());
    mark = setup.logText().size();
    EXPECT_EQ(0, capture->deinitialize());
    EXPECT_NE(std::string::npos, logSince(setup, mark).find("Screen capture is not initialized"));
    EXPECT_EQ(1, capture->initialize());

    // clear: not initialized, no display.
    capture->clear();
    EXPECT_EQ(0u, display->getReferenceCount());
    EXPECT_EQ(nullptr, capture->getSystemDisplay());
    EXPECT_EQ(0, capture->deinitialize());
    capture->setSystemDisplay(display);
    capture->release();
    EXPECT_EQ(0u, display->getReferenceCount());
    display->release();
}

}  // namespace test_capture_records
