// The Xlib screen capture on the program's private 960x720x24 server (one
// CRTC): its creation by the X11 display, the CRTC selection, the stretch to
// the mode size, the diffmaps of successive frames, and the failures with
// their flags and log lines.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/system/vek_capture_source_description.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_system/x11/vek_test_xlib_capture.h"
#include "vek_system/x11/vek_xlib_screen_capture.h"

#include <X11/extensions/Xrandr.h>

namespace test_xlib_screen_capture {

using namespace vek;
using namespace vek_test;

namespace {

// The test server's screen size, from which the block counts below follow: with blocks of 32
// pixels, 960 / 32 = 30 columns and 720 / 32 = 22.5, rounded up to 23 rows.
constexpr unsigned int kScreenWidth = 960;
constexpr unsigned int kScreenHeight = 720;

// Red follows x, green follows y and blue their sum, so a frame that is shifted or has swapped
// channels gives another value. At (517, 389): 3619 & 0xFF = 0x23, 4279 & 0xFF = 0xB7 and 4530 &
// 0xFF = 0xB2, hence 0x23B7B2.
unsigned long patternPixel(int p_x, int p_y)
{
    return (static_cast<unsigned long>(p_x * 7 & 0xFF) << 16) | (static_cast<unsigned long>(p_y * 11 & 0xFF) << 8) |
           static_cast<unsigned long>((p_x + p_y) * 5 & 0xFF);
}

// The pattern never yields this colour: red 0x30 needs x = 80 and green 0xC0 needs y = 64 (both
// modulo 256), where blue is 0xD0 and not 0x50. Drawing it therefore changes every pixel of the
// rectangle.
unsigned long changedPixel(int, int)
{
    return 0x30C050;
}

// While held, the capture reads no screen resources.
class NoScreenResources {
public:
    NoScreenResources() { setXlibScreenResourcesSource(&none); }
    // Null puts the usual source back; WithoutScreenResources relies on this when it initializes
    // again after its inner scope.
    ~NoScreenResources() { setXlibScreenResourcesSource(nullptr); }
    // A copy's destructor would put the usual source back while the first object is still held.
    NoScreenResources(const NoScreenResources&) = delete;
    NoScreenResources& operator=(const NoScreenResources&) = delete;

private:
    // Null is also what XRRGetScreenResources returns when it fails.
    static _XRRScreenResources* none(Display*, unsigned long) { return nullptr; }
};

// While held, the capture reads screen resources whose modes have half their
// width and height: the CRTC then scans a mode out at twice its size.
class HalvedModes {
public:
    HalvedModes() { setXlibScreenResourcesSource(&halved); }
    ~HalvedModes() { setXlibScreenResourcesSource(nullptr); }
    HalvedModes(const HalvedModes&) = delete;
    HalvedModes& operator=(const HalvedModes&) = delete;

private:
    // Makes the real request and changes only the client's copy of the answer, so the server's
    // modes stay as they are. The caller owns the result, as with a direct call.
    static _XRRScreenResources* halved(Display* p_display, unsigned long p_root)
    {
        XRRScreenResources* resources = XRRGetScreenResources(p_display, p_root);
        // The null test belongs to the loop condition so that a failed request skips the loop and
        // is passed on as null.
        for (int index = 0; resources != nullptr && index < resources->nmode; ++index) {
            resources->modes[index].width /= 2;
            resources->modes[index].height /= 2;
        }
        return resources;
    }
};

// Two flat halves that meet at screen x = 480: away from that edge, stretching blends only equal
// colours, so exact values can be expected.
unsigned long halvesPixel(int p_x, int)
{
    return p_x < static_cast<int>(kScreenWidth / 2) ? 0x204080 : 0xC06020;
}

// The block string of a 960x720 map with the blocks of columns p_first to
// p_last of row p_row set.
std::string blocksWithRowPart(uint32_t p_row, uint32_t p_first, uint32_t p_last)
{
    // Has to match the text of blocksOf character for character: 23 rows of 30 digits. For (2, 1,
    // 3) the third row is 0111 followed by 26 zeros, and the other rows are all zeros.
    std::string blocks;
    for (uint32_t y = 0; y < 23; ++y) {
        for (uint32_t x = 0; x < 30; ++x) {
            blocks += y == p_row && x >= p_first && x <= p_last ? '1' : '0';
        }
        // The slash stands between rows only, with none after the last.
        blocks += y + 1 < 23 ? "/" : "";
    }
    return blocks;
}

}  // namespace

TEST(XlibScreenCapture, CreatedByTheX11Display)
{
    CaptureSetup setup(programPrivateXDisplayName());
    VEK_REQUIRE_SCREEN_CAPTURE(setup);
    IScreenCapture* capture = setup.m_capture;
    EXPECT_STREQ("XlibScreenCapture", capture->getClassName().getData());
    EXPECT_EQ(setup.m_display, capture->getSystemDisplay());
    // The capture keeps a reference (a count of owners besides the first).
    EXPECT_EQ(1u, setup.m_display->getReferenceCount());
    EXPECT_STREQ("xlib", capture->getImplementationName().getData());
    EXPECT_EQ(0u, capture->getImplementationFlags());
    EXPECT_EQ(2u, capture->getSystemDisplayType());
    EXPECT_TRUE(capture->isSupported());
    // The size is unknown until initialize has selected a CRTC.
    EXPECT_EQ(0u, capture->getWidth());
    CaptureSourceDescription description;
    capture->describeCaptureSource(description);
    EXPECT_STREQ("Unspecified", description.m_name.getData());
    EXPECT_EQ(0u, description.m_sourceID);

    ASSERT_TRUE(capture->initialize());
    EXPECT_EQ(kScreenWidth, capture->getWidth());
    EXPECT_EQ(kScreenHeight, capture->getHeight());
    // clear gives the display up and leaves a capture to set up again.
    capture->clear();
    EXPECT_EQ(0u, setup.m_display->getReferenceCount());
    EXPECT_EQ(0u, capture->getWidth());
    // Opened after the successful steps, so that the count covers just the failed capture.
    LogCapture log;
    EXPECT_EQ(nullptr, setup.capture(false));
    // A failed capture also reports through its flag that a refresh is needed.
    EXPECT_EQ(1, setup.m_refreshNeeded);
    EXPECT_EQ(1u, countLogged(2, "Unable to capture screen. Screen capture is not initialized"));
}

TEST(XlibScreenCapture, FramesCarryTheBlocksChangedSinceThePreviousFrame)
{
    CaptureSetup setup(programPrivateXDisplayName());
    VEK_REQUIRE_SCREEN_CAPTURE(setup);
    // Covers the whole screen, so every captured pixel has a known value, and stays in place until
    // the end of the test.
    PatternWindow window(setup.m_peer, 0, 0, kScreenWidth, kScreenHeight, &patternPixel);
    ASSERT_TRUE(setup.m_capture->initialize());

    IScreenData* first = setup.capture();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(kScreenWidth, first->getWidth());
    EXPECT_EQ(kScreenHeight, first->getHeight());
    IDiffmap* diffmap = first->getDiffmap(0);
    ASSERT_NE(nullptr, diffmap);
    EXPECT_EQ(30u, diffmap->getHBlocks());
    EXPECT_EQ(23u, diffmap->getVBlocks());
    // With no previous frame to compare with, all 690 blocks count as changed.
    EXPECT_EQ(30u * 23u, diffmap->getNumOfSetBlocks());
    const IImage* image = first->getSystemMemory(0, 0);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
    // The pattern has no alpha; the frame's fourth byte is filled with 0xFF.
    EXPECT_EQ(0xFF000000u | patternPixel(517, 389), bgraAt(image, 517, 389));
    first->release();

    IScreenData* unchanged = setup.capture();
    ASSERT_NE(nullptr, unchanged);
    EXPECT_EQ(0u, unchanged->getDiffmap(0)->getNumOfSetBlocks());
    unchanged->release();

    // x 40 to 99, y 70 to 89: columns 1 to 3 of row 2.
    window.draw(40, 70, 60, 20, &changedPixel);
    IScreenData* changed = setup.capture();
    ASSERT_NE(nullptr, changed);
    // 40 / 32 = 1 and 99 / 32 = 3, while 70 / 32 and 89 / 32 are both 2. A block is set as a whole
    // even where the rectangle covers only part of it.
    EXPECT_EQ(blocksWithRowPart(2, 1, 3), blocksOf(changed->getDiffmap(0)));
    // (99, 89) is the last pixel drawn, as 40 + 60 - 1 = 99 and 70 + 20 - 1 = 89. Its right
    // neighbour lies in the same block but must still show the pattern.
    EXPECT_EQ(0xFF30C050u, bgraAt(changed->getSystemMemory(0, 0), 99, 89));
    EXPECT_EQ(0xFF000000u | patternPixel(100, 89), bgraAt(changed->getSystemMemory(0, 0), 100, 89));
    changed->release();

    // A refresh drops the previous frame: every block again.
    ASSERT_TRUE(setup.m_capture->refresh());
    IScreenData* refreshed = setup.capture();
    ASSERT_NE(nullptr, refreshed);
    EXPECT_EQ(30u * 23u, refreshed->getDiffmap(0)->getNumOfSetBlocks());
    refreshed->release();
}

TEST(XlibScreenCapture, FramesAreStretchedToTheModeSize)
{
    CaptureSetup setup(programPrivateXDisplayName());
    VEK_REQUIRE_SCREEN_CAPTURE(setup);
    PatternWindow window(setup.m_peer, 0, 0, kScreenWidth, kScreenHeight, &halvesPixel);
    // Must be held before initialize, which takes the size from the mode, and through the capture,
    // which reads the screen resources again.
    HalvedModes modes;
    ASSERT_TRUE(setup.m_capture->initialize());
    EXPECT_EQ(kScreenWidth / 2, setup.m_capture->getWidth());
    EXPECT_EQ(kScreenHeight / 2, setup.m_capture->getHeight());
    IScreenData* frame = setup.capture();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(kScreenWidth / 2, frame->getWidth());
    EXPECT_EQ(kScreenHeight / 2, frame->getHeight());
    const IImage* image = frame->getSystemMemory(0, 0);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(kScreenWidth / 2, image->getWidth());
    EXPECT_EQ(kScreenHeight / 2, image->getHeight());
    EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
    // Tells stretching from cropping: frame x 400 comes from about screen x 800, in the right
    // half. A cropped frame would show screen x 400 there, which has the left colour.
    EXPECT_EQ(0xFF204080u, bgraAt(image, 100, 100));
    EXPECT_EQ(0xFFC06020u, bgraAt(image, 400, 300));
    // 480 x 360 in blocks of 32: 15 x 12.
    EXPECT_EQ(15u, frame->getDiffmap(0)->getHBlocks());
    EXPECT_EQ(12u, frame->getDiffmap(0)->getVBlocks());
    EXPECT_EQ(15u * 12u, frame->getDiffmap(0)->getNumOfSetBlocks());
    frame->release();
}

// Only CRTC1 answers on the server; a refused name leaves the base
// deinitialized, so that another name can be tried.
TEST(XlibScreenCapture, AMonitorNameWithoutItsCrtcIsRefused)
{
    CaptureSetup setup(programPrivateXDisplayName());
    VEK_REQUIRE_SCREEN_CAPTURE(setup);
    // The server has one CRTC and the numbers start at 1, so 2 is too high, 0 too low, and the
    // empty name has no number at all.
    for (const char* name : {"CRTC2", "CRTC0", ""}) {
        // A new log for each name, so the counts start from zero in every round.
        LogCapture log;
        setup.m_capture->setMonitorName(String(name));
        EXPECT_FALSE(setup.m_capture->initialize()) << name;
        EXPECT_EQ(1u, countLogged(2, std::string("Unable to select a valid crtc id from monitor name: ") + name));
        EXPECT_EQ(1u, countLogged(4, "Unable to initialize screen capture with Xlib"));
        EXPECT_EQ(nullptr, setup.capture(false));
        EXPECT_EQ(1, setup.m_refreshNeeded);
        EXPECT_EQ(1u, countLogged(2, "Unable to capture screen. Screen capture is not initialized"));
        // The selection, the initialization and the capture log one line each, and nothing else
        // may be logged.
        EXPECT_EQ(3u, loggedLines().size());
    }
    setup.m_capture->setMonitorName(String("CRTC1"));
    EXPECT_TRUE(setup.m_capture->initialize());
    // Both flags may be left out.
    IScreenData* frame = setup.m_capture->captureScreenData(nullptr, nullptr);
    ASSERT_NE(nullptr, frame);
    frame->release();
}

TEST(XlibScreenCapture, InitializeOnceUntilDeinitialize)
{
    CaptureSetup setup(programPrivateXDisplayName());
    VEK_REQUIRE_SCREEN_CAPTURE(setup);
    LogCapture log;
    ASSERT_TRUE(setup.m_capture->initialize());
    // The refused call leaves the first initialization in force, which is why the deinitialize
    // below still succeeds.
    EXPECT_FALSE(setup.m_capture->initialize());
    EXPECT_EQ(1u, countLogged(2, "Screen capture is already initialized"));

    // The base's deinitialize ends the captures; a second one warns.
    EXPECT_TRUE(setup.m_capture->deinitialize());
    EXPECT_EQ(nullptr, setup.capture(false));
    EXPECT_EQ(1, setup.m_refreshNeeded);
    EXPECT_FALSE(setup.m_capture->deinitialize());
    // A failed capture logs a longer line ending in the same words, so the count of 1 needs a
    // match on the whole line.
    EXPECT_EQ(1u, countLogged(2, "Screen capture is not initialized"));
    // The display and the monitor name outlive deinitialize, whereas clear gives the display up.
    ASSERT_TRUE(setup.m_capture->initialize());
    IScreenData* frame = setup.capture();
    ASSERT_NE(nullptr, frame);
    frame->release();

    // Without a display.
    IScreenCapture* alone = dynamic_cast<IScreenCapture*>(vek_createObjectFromName(String("XlibScreenCapture")));
    ASSERT_NE(nullptr, alone);
    // A valid name, so that the missing display is the only reason to fail.
    alone->setMonitorName(String("CRTC1"));
    EXPECT_FALSE(alone->initialize());
    EXPECT_EQ(1u, countLogged(2, "Cannot initialize screen capture with NULL system display"));
    alone->release();
}

TEST(XlibScreenCapture, WithoutScreenResources)
{
    CaptureSetup setup(programPrivateXDisplayName());
    VEK_REQUIRE_SCREEN_CAPTURE(setup);
    {
        // Ends with the inner scope, so the initialize after it finds the real resources again.
        NoScreenResources none;
        LogCapture log;
        EXPECT_FALSE(setup.m_capture->initialize());
        EXPECT_EQ(1u, countLogged(2, "Unable to select a valid crtc id from monitor name: CRTC1"));
        EXPECT_EQ(1u, countLogged(4, "Unable to initialize screen capture with Xlib"));
    }
    ASSERT_TRUE(setup.m_capture->initialize());
    // Now the resources vanish under a capture that is already initialized: the capture fails and
    // asks for a refresh, and the refresh fails too because it selects the CRTC anew.
    NoScreenResources none;
    LogCapture log;
    EXPECT_EQ(nullptr, setup.capture(false));
    EXPECT_EQ(1, setup.m_refreshNeeded);
    EXPECT_EQ(1u, countLogged(4, "Unable to get crtc info. Try to refresh in order to get a valid one"));
    EXPECT_FALSE(setup.m_capture->refresh());
    EXPECT_EQ(1u, countLogged(2, "Unable to select a valid crtc id from monitor name: CRTC1"));
}

}  // namespace test_xlib_screen_capture
