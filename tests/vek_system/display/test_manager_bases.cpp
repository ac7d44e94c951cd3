// The clipboard, display-layout and audio-capture manager bases: silent
// answers, stored values and callbacks, the display reference, and the
// cached layout with its out-of-date flag.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_system/display/vek_audio_capture.h"
#include "vek_system/display/vek_clipboard_manager.h"
#include "vek_system/display/vek_display_layout_manager.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_manager_bases {

using namespace vek;
using namespace vek_test;

void onClipboardUpdate(IClipboardManager*) {}
void onLayoutChanged(IDisplayLayoutManager*) {}

TEST(ClipboardManager, BaseAnswersAndStoredState)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    ClipboardManager* manager = new ClipboardManager();
    EXPECT_STREQ("ClipboardManager", manager->getClassName().getData());
    EXPECT_TRUE(manager->getClassGUID() == VEK_CLIPBOARD_MANAGER_CLASS_GUID);
    EXPECT_STREQ("", manager->getImplementationName().getData());
    EXPECT_EQ(0x80000000u, manager->getImplementationFlags());
    EXPECT_EQ(0u, manager->getSystemDisplayType());

    String text("kept");
    IImage* image = nullptr;
    IObject* object = nullptr;
    List<String> formats;
    Array<unsigned char> data;
    List<ClipboardFileDescriptor> files;
    const bool_t answers[] = {
        manager->isSupported(),
        manager->start(),
        manager->clearClipboard(),
        manager->isStringAvailableFromClipboard(),
        manager->getStringFromClipboard(text),
        manager->setStringToClipboard(text),
        manager->isImageAvailableFromClipboard(),
        manager->getImageFromClipboard(image),
        manager->setImageToClipboard(nullptr),
        manager->isCustomDataAvailableFromClipboard(text),
        manager->getAvailableCustomFormatsFromClipboard(formats),
        manager->getCustomDataFromClipboard(text, data),
        manager->setCustomDataToClipboard(text, data),
        manager->isFileListAvailableFromClipboard(),
        manager->getFileListFromClipboard(files),
        manager->setFileListToClipboard(files),
        manager->getCustomObjectFromClipboard(text, object),
        manager->setCustomObjectToClipboard(text, nullptr),
    };
    for (size_t index = 0; index < sizeof(answers) / sizeof(answers[0]); ++index) {
        EXPECT_EQ(0, answers[index]) << "operation " << index;
    }
    manager->restart();
    EXPECT_STREQ("kept", text.getData());
    EXPECT_EQ(std::string(), logSince(setup, mark));

    EXPECT_EQ(nullptr, manager->getClipboardUpdateCallback());
    manager->setClipboardUpdateCallback(&onClipboardUpdate);
    EXPECT_EQ(&onClipboardUpdate, manager->getClipboardUpdateCallback());

    // The remote connection is not counted; the display is.
    TestDisplay* display = new TestDisplay();
    manager->setRemoteConnection(display);
    EXPECT_EQ(static_cast<IObject*>(display), manager->getRemoteConnection());
    EXPECT_EQ(0u, display->getReferenceCount());
    manager->setSystemDisplay(display);
    EXPECT_EQ(static_cast<ISystemDisplay*>(display), manager->getSystemDisplay());
    EXPECT_EQ(1u, display->getReferenceCount());

    manager->clear();
    EXPECT_EQ(0u, display->getReferenceCount());
    EXPECT_EQ(nullptr, manager->getSystemDisplay());
    EXPECT_EQ(nullptr, manager->getRemoteConnection());
    EXPECT_EQ(nullptr, manager->getClipboardUpdateCallback());
    manager->setSystemDisplay(display);
    manager->release();
    EXPECT_EQ(0u, display->getReferenceCount());
    display->release();
}

TEST(DisplayLayoutManager, CachedLayout)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    DisplayLayoutManager* manager = new DisplayLayoutManager();
    EXPECT_STREQ("", manager->getImplementationName().getData());
    EXPECT_EQ(0x80000000u, manager->getImplementationFlags());
    EXPECT_EQ(0u, manager->getSystemDisplayType());
    EXPECT_EQ(0, manager->isSupported());
    EXPECT_EQ(0, manager->start());
    manager->restart();

    // Never read: true and empty.
    DisplayLayout layout;
    layout.m_primaryDisplay = String("stale");
    EXPECT_EQ(1, manager->getDisplayLayout(layout));
    EXPECT_TRUE(layout.m_monitorDisplays.isEmpty());
    EXPECT_STREQ("", layout.m_primaryDisplay.getData());

    ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NO_VALID_MODE;
    EXPECT_EQ(0, manager->changeDisplayLayout(layout, &error));
    EXPECT_EQ(VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NO_VALID_MODE, error);
    EXPECT_EQ(0, manager->changeDisplayLayout(layout, nullptr));
    EXPECT_EQ(std::string(), logSince(setup, mark));

    // A back-end stores a layout; readers get copies.
    DisplayLayoutManagerReserved* reserved = manager->getDisplayLayoutManagerReserved();
    EXPECT_EQ(1, reserved->isDisplayLayoutChanged());
    DisplayLayout read;
    MonitorDisplay monitor;
    monitor.m_name = String("CRTC1");
    monitor.m_rect = Rect<int32_t>(0, 0, 960, 720);
    read.m_monitorDisplays.insert(monitor.m_name, monitor);
    read.m_primaryDisplay = String("CRTC1");
    reserved->setDisplayLayout(read);
    reserved->setDisplayLayoutChanged(0);
    EXPECT_EQ(0, reserved->isDisplayLayoutChanged());
    read.m_primaryDisplay = String("changed after");
    DisplayLayout copy;
    EXPECT_EQ(1, manager->getDisplayLayout(copy));
    EXPECT_STREQ("CRTC1", copy.m_primaryDisplay.getData());
    ASSERT_EQ(1u, copy.m_monitorDisplays.getSize());
    EXPECT_EQ(720, copy.m_monitorDisplays.begin()->m_second.m_rect.height);
    reserved->setDisplayLayoutChanged(1);
    EXPECT_EQ(1, reserved->isDisplayLayoutChanged());
    reserved->setDisplayLayoutChanged(0);

    // Stored values.
    int marker = 0;
    manager->setAuxiliaryValue(0x1234567890ull);
    manager->setAuxiliaryPointer(&marker);
    manager->setDisplayLayoutChangedCallback(&onLayoutChanged);
    EXPECT_EQ(0x1234567890ull, manager->getAuxiliaryValue());
    EXPECT_EQ(&marker, manager->getAuxiliaryPointer());
    EXPECT_EQ(&onLayoutChanged, manager->getDisplayLayoutChangedCallback());
    TestDisplay* display = new TestDisplay();
    manager->setSystemDisplay(display);
    EXPECT_EQ(1u, display->getReferenceCount());

    // clear: empty cache, out of date again, nothing stored.
    manager->clear();
    EXPECT_EQ(1, reserved->isDisplayLayoutChanged());
    EXPECT_EQ(1, manager->getDisplayLayout(copy));
    EXPECT_TRUE(copy.m_monitorDisplays.isEmpty());
    EXPECT_EQ(0u, manager->getAuxiliaryValue());
    EXPECT_EQ(nullptr, manager->getAuxiliaryPointer());
    EXPECT_EQ(nullptr, manager->getDisplayLayoutChangedCallback());
    EXPECT_EQ(0u, display->getReferenceCount());
    manager->setSystemDisplay(display);
    manager->release();
    EXPECT_EQ(0u, display->getReferenceCount());
    display->release();
}

// A writer thread replaces the layout while this thread reads it: every
// copy is one of the layouts written whole.
TEST(DisplayLayoutManager, CacheUnderConcurrentWrites)
{
    CoreSetup setup(true);
    DisplayLayoutManager* manager = new DisplayLayoutManager();
    DisplayLayoutManagerReserved* reserved = manager->getDisplayLayoutManagerReserved();
    std::atomic<bool> done(false);
    std::thread writer([&]() {
        for (int round = 0; round < 2000; ++round) {
            DisplayLayout layout;
            const int count = 1 + round % 3;
            for (int index = 0; index < count; ++index) {
                MonitorDisplay monitor;
                monitor.m_name = String::format("CRTC%d", index + 1);
                layout.m_monitorDisplays.insert(monitor.m_name, monitor);
            }
            layout.m_primaryDisplay = String::format("%d", count);
            reserved->setDisplayLayout(layout);
            reserved->setDisplayLayoutChanged(round % 2);
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        DisplayLayout copy;
        manager->getDisplayLayout(copy);
        if (!copy.m_primaryDisplay.isEmpty()) {
            EXPECT_EQ(std::string(copy.m_primaryDisplay.getData()),
                      std::to_string(copy.m_monitorDisplays.getSize()));
        }
        ++reads;
    }
    writer.join();
    manager->release();
}

TEST(AudioCapture, BaseAnswers)
{
    CoreSetup setup(true);
    const size_t mark = setup.logText().size();
    AudioCapture* capture = new AudioCapture();
    EXPECT_EQ(capture, capture->getAudioCaptureReserved()->m_object);
    EXPECT_EQ(0, capture->initialize(20000));
    EXPECT_EQ(0, capture->deinitialize());
    EXPECT_EQ(0, capture->start());
    EXPECT_EQ(0, capture->stop());
    EXPECT_EQ(0u, capture->getChannelCount());
    EXPECT_EQ(0u, capture->getSampleRate());
    EXPECT_EQ(static_cast<AudioFormatEnum>(0), capture->getAudioFormat());
    EXPECT_EQ(static_cast<AudioModelEnum>(0), capture->getAudioModel());
    EXPECT_EQ(static_cast<AudioOrderEnum>(0), capture->getAudioOrder());
    EXPECT_EQ(0, capture->isSupported());
    bool_t error = 7;
    EXPECT_EQ(nullptr, capture->captureAudioTrack(10000, &error));
    EXPECT_EQ(7, error);
    EXPECT_EQ(nullptr, capture->captureAudioTrack(10000, nullptr));
    capture->clear();
    EXPECT_EQ(std::string(), logSince(setup, mark));
    capture->release();
}

}  // namespace test_manager_bases
