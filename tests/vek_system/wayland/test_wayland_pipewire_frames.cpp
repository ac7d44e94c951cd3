// Real frames from the private PipeWire daemon: a GStreamer source of one
// solid colour, captured through a descriptor connected to the daemon as a
// portal hands it over, linked by hand for the private display and by the
// test (pw-link) for a stream that connects automatically. The first frame
// is the colour pixel for pixel with every block changed, the next of the
// same colour changes none; BGRx comes with alpha 255, xRGB is converted;
// an I420 source never negotiates.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_system/wayland/vek_test_pipewire.h"
#include "vek_system/wayland/vek_test_pipewire_seams.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"
#include "vek_test_owned.h"

namespace test_wayland_pipewire_frames {

using namespace vek;
using namespace vek_test;

namespace {

const uint32_t kWidth = 64;
const uint32_t kHeight = 48;
// Alpha 0x10: what a BGRx or xRGB source puts in its padding byte.
const uint32_t kColour = 0x10336699;
const uint8_t kCapturedPixel[4] = {0x99, 0x66, 0x33, 0xff};  // BGRA

class PipeWireFramesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programPipeWire().started()) << programPipeWire().failure(); }
    void TearDown() override
    {
        if (m_capture.get() != nullptr && m_capture->m_initialized) {
            m_capture->deinitialize();
        }
        m_capture.reset(nullptr);
    }

    // A portal session on p_source's node, the capture the display makes for
    // it, initialised; the link made by the test unless p_private.
    void startCapture(const PipeWireVideoSource& p_source, bool_t p_private)
    {
        WaylandSystemDisplay& display = *m_setup.m_display;
        display.m_privateDisplay = p_private;
        display.m_stateMutex.lock();
        display.m_portalConnection = this;
        display.m_portalScreenCastStream = String("/org/freedesktop/portal/desktop/session/test/stream");
        display.m_portalPipeWireNodeId = p_source.nodeId();
        display.m_stateMutex.unlock();
        const int descriptor = programPipeWire().connect();
        ASSERT_GE(descriptor, 0);
        m_portal.reset();  // before the next one is installed
        m_portal.reset(new ScopedPortalPipeWireFd(descriptor));
        m_capture.reset(dynamic_cast<WaylandScreenCapture*>(display.createScreenCapture()));
        ASSERT_NE(nullptr, m_capture.get());
        ASSERT_EQ(1, m_capture->initialize());
        ASSERT_NE(nullptr, m_capture->m_stream);
        EXPECT_EQ(p_private ? p_source.nodeId() : 0u, m_capture->m_stream->m_privateNodeId);
        if (!p_private) {
            ASSERT_TRUE(programPipeWire().link(p_source.outputPort(), "vek-wayland-screen-capture:in_0"));
        }
    }

    // The next new frame, waiting at most p_milliseconds; null when none came.
    IScreenData* nextFrame(int p_milliseconds = 10000)
    {
        for (int waited = 0; waited <= p_milliseconds; waited += 5) {
            bool_t refreshNeeded = 2;
            bool_t captured = 2;
            IScreenData* data = m_capture->captureScreenData(&refreshNeeded, &captured);
            EXPECT_EQ(0, refreshNeeded);
            EXPECT_EQ(1, captured);
            if (data != nullptr) {
                return data;
            }
            usleep(5000);
        }
        return nullptr;
    }

    WaylandSetup m_setup;
    std::unique_ptr<ScopedPortalPipeWireFd> m_portal;
    Owned<WaylandScreenCapture> m_capture;
};

// Pixels that differ from p_pixel (BGRA bytes); the first one in p_where.
uint32_t countOtherPixels(IImage* p_image, const uint8_t (&p_pixel)[4], std::string& p_where)
{
    uint32_t others = 0;
    const uint8_t* rows = static_cast<const uint8_t*>(p_image->getData());
    for (uint32_t y = 0; y < p_image->getHeight(); ++y) {
        for (uint32_t x = 0; x < p_image->getWidth(); ++x) {
            const uint8_t* pixel = rows + y * p_image->getPitch() + x * 4;
            if (pixel[0] != p_pixel[0] || pixel[1] != p_pixel[1] || pixel[2] != p_pixel[2] ||
                pixel[3] != p_pixel[3]) {
                if (others++ == 0) {
                    char text[64];
                    std::snprintf(text, sizeof(text), "(%u, %u): %02x %02x %02x %02x", x, y, pixel[0], pixel[1],
                                  pixel[2], pixel[3]);
                    p_where = text;
                }
            }
        }
    }
    return others;
}

TEST_F(PipeWireFramesTest, SolidColourFramesAndTheirDiffmaps)
{
    struct Case {
        const char* m_format;
        bool_t m_private;  // linked by hand, else by the test
    };
    for (const Case& item : {Case{"BGRx", 1}, Case{"xRGB", 0}}) {
        SCOPED_TRACE(item.m_format);
        PipeWireVideoSource source(programPipeWire(), item.m_format, kColour, kWidth, kHeight);
        ASSERT_TRUE(source.started()) << source.failure();
        startCapture(source, item.m_private);
        if (HasFatalFailure()) {
            return;
        }

        Owned<IScreenData> first(nextFrame());
        ASSERT_NE(nullptr, first.get()) << "no frame within 10 s";
        EXPECT_EQ(kWidth, first->getWidth());
        EXPECT_EQ(kHeight, first->getHeight());
        Owned<IImage> image(first->getSystemMemory(1, 0));
        ASSERT_NE(nullptr, image.get());
        EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
        ASSERT_EQ(kWidth, image->getWidth());
        ASSERT_EQ(kHeight, image->getHeight());
        std::string where;
        EXPECT_EQ(0u, countOtherPixels(image.get(), kCapturedPixel, where)) << "first at " << where;
        Owned<IDiffmap> diffmap(first->getDiffmap(1));
        ASSERT_NE(nullptr, diffmap.get());
        EXPECT_EQ(32u, diffmap->getBlockWidth());
        EXPECT_EQ(32u, diffmap->getBlockHeight());
        EXPECT_EQ(2u * 2u, diffmap->getNumOfSetBlocks());
        EXPECT_EQ(kWidth, m_capture->getWidth());
        EXPECT_EQ(kHeight, m_capture->getHeight());

        Owned<IScreenData> second(nextFrame());
        ASSERT_NE(nullptr, second.get()) << "no second frame within 10 s";
        Owned<IDiffmap> unchanged(second->getDiffmap(1));
        ASSERT_NE(nullptr, unchanged.get());
        EXPECT_EQ(0u, unchanged->getNumOfSetBlocks());
        EXPECT_EQ(1, m_capture->refresh());

        EXPECT_EQ(1, m_capture->deinitialize());
        EXPECT_EQ(nullptr, m_capture->m_stream);
        m_capture.reset(nullptr);
    }
    EXPECT_EQ(0u, m_setup.countInLog("PipeWire stream was lost"));
}

TEST_F(PipeWireFramesTest, AnI420SourceNeverNegotiates)
{
    PipeWireVideoSource source(programPipeWire(), "I420", kColour, kWidth, kHeight);
    ASSERT_TRUE(source.started()) << source.failure();
    startCapture(source, 1);
    if (HasFatalFailure()) {
        return;
    }
    Owned<IScreenData> frame(nextFrame(1000));
    EXPECT_EQ(nullptr, frame.get());
    EXPECT_EQ(0, m_capture->m_stream->m_formatValid);
    EXPECT_EQ(1, m_capture->refresh());
    EXPECT_EQ(0u, m_setup.countInLog("Unsupported PipeWire stream video format"));
}

}  // namespace

}  // namespace test_wayland_pipewire_frames
