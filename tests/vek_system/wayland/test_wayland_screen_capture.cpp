// The Wayland screen capture without a daemon: its identity and source
// description, the refusals of initialize and deinitialize, and frames
// handed out by captureScreenData from a stream record fed with crafted
// buffers: each new frame once, with a diffmap of the 32 x 32 blocks that
// changed, every block after a size change, and the lost-stream report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "vek_system/wayland/vek_test_pipewire_buffers.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"

namespace test_wayland_screen_capture {

using namespace vek;
using namespace vek_test;

namespace {

bool isOpen(int p_descriptor)
{
    return fcntl(p_descriptor, F_GETFD) != -1 || errno != EBADF;
}

// A capture made by class name on the setup's (unstarted) display.
class ScreenCaptureTest : public testing::Test {
protected:
    ScreenCaptureTest()
    {
        IObject* object = vek_createObjectFromName(String("WaylandScreenCapture"));
        m_capture = dynamic_cast<WaylandScreenCapture*>(object);
        EXPECT_NE(nullptr, m_capture);
        m_capture->setSystemDisplay(m_setup.m_display);
    }
    ~ScreenCaptureTest() override
    {
        // The fake record is the test's, not PipeWire's.
        m_capture->m_stream = nullptr;
        m_capture->release();
    }

    // The capture as initialize leaves it, streaming from p_fake's record.
    void attach(FakePipeWireStream& p_fake)
    {
        m_capture->m_stream = p_fake.record();
        m_capture->m_initialized = 1;
        p_fake.record()->m_owner = m_capture;
        p_fake.record()->m_generation = 7;
    }

    IScreenData* capture(bool_t& p_refreshNeeded, bool_t& p_captured)
    {
        p_refreshNeeded = 2;
        p_captured = 2;
        return m_capture->captureScreenData(&p_refreshNeeded, &p_captured);
    }

    size_t count(const std::string& p_text) const { return m_setup.countInLog(p_text); }

    WaylandSetup m_setup;
    WaylandScreenCapture* m_capture = nullptr;
};

// What the class answers is in the module's identity table.
TEST_F(ScreenCaptureTest, SourceDescription)
{
    EXPECT_STREQ("pipewire", m_capture->getImplementationName().getData());
    EXPECT_EQ(0u, m_capture->getImplementationFlags());
    EXPECT_EQ(3u, m_capture->getSystemDisplayType());
    EXPECT_EQ(0u, m_capture->getWidth());
    EXPECT_EQ(-1, m_capture->m_descriptor);

    CaptureSourceDescription description;
    description.m_name = String("old");
    description.m_value = 9;
    description.m_flag = 1;
    m_capture->m_nodeId = 0x51;
    m_capture->describeCaptureSource(description);
    EXPECT_EQ(0x51u, description.m_sourceID);
    EXPECT_STREQ("PipeWire", description.m_name.getData());
    EXPECT_EQ(0u, description.m_value);
    EXPECT_EQ(0, description.m_flag);
}

TEST_F(ScreenCaptureTest, InitializeWithoutAPortalSessionFailsQuietly)
{
    // No node id.
    EXPECT_EQ(0, m_capture->initialize());
    // No descriptor from the portal.
    m_setup.m_display->m_portalPipeWireNodeId = 42;
    EXPECT_EQ(0, m_capture->initialize());
    EXPECT_EQ(0u, m_capture->m_nodeId);
    EXPECT_EQ(-1, m_capture->m_descriptor);
    EXPECT_EQ(0u, count("Screen capture is already initialized"));
    EXPECT_EQ(0u, count("PipeWire"));
    // The base was left again: nothing to deinitialize.
    EXPECT_EQ(0, m_capture->deinitialize());
    EXPECT_EQ(1u, count("Screen capture is not initialized"));

    m_capture->setSystemDisplay(nullptr);
    EXPECT_EQ(0, m_capture->initialize());
    EXPECT_EQ(1u, count("Cannot initialize screen capture with NULL system display"));
}

int g_portalDescriptor = -1;

bool_t givePortalDescriptor(WaylandSystemDisplay&, int32_t& p_descriptor)
{
    p_descriptor = g_portalDescriptor;
    return 1;
}

// The stream does not start (no PipeWire library): the portal's descriptor
// is closed and forgotten.
TEST_F(ScreenCaptureTest, AFailedStreamStartClosesThePortalDescriptor)
{
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    g_portalDescriptor = pipeEnds[0];
    setPortalPipeWireFdSource(&givePortalDescriptor);
    setPipeWireLibraryName("libvek-no-such-pipewire.so.0");
    m_setup.m_display->m_portalPipeWireNodeId = 42;

    EXPECT_EQ(0, m_capture->initialize());
    EXPECT_FALSE(isOpen(pipeEnds[0]));
    EXPECT_EQ(-1, m_capture->m_descriptor);
    EXPECT_EQ(0u, m_capture->m_nodeId);
    EXPECT_EQ(0, m_capture->m_initialized);
    EXPECT_FALSE(m_capture->isSupported());

    setPipeWireLibraryName(nullptr);
    setPortalPipeWireFdSource(nullptr);
    close(pipeEnds[1]);
}

TEST_F(ScreenCaptureTest, InitializeTwiceAndDeinitialize)
{
    FakePipeWireStream fake;
    attach(fake);
    EXPECT_EQ(0, m_capture->initialize());
    EXPECT_EQ(1u, count("Screen capture is already initialized"));

    // Deinitialize forgets descriptor, node and size, and keeps the previous
    // frame until clear.
    m_capture->m_stream = nullptr;
    m_capture->ScreenCapture::m_initialized = 1;
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    m_capture->m_descriptor = pipeEnds[0];
    m_capture->m_nodeId = 5;
    m_capture->m_generation = 3;
    m_capture->m_width = 8;
    m_capture->m_height = 4;
    IImage* previous = vek_createObject<IImage>();
    m_capture->m_previousFrame = previous;
    EXPECT_EQ(1, m_capture->deinitialize());
    EXPECT_FALSE(isOpen(pipeEnds[0]));
    EXPECT_EQ(-1, m_capture->m_descriptor);
    EXPECT_EQ(0u, m_capture->m_nodeId);
    EXPECT_EQ(0u, m_capture->getWidth());
    EXPECT_EQ(0u, m_capture->getHeight());
    EXPECT_EQ(0, m_capture->m_initialized);
    EXPECT_EQ(previous, m_capture->m_previousFrame);
    EXPECT_EQ(0, m_capture->deinitialize());
    EXPECT_EQ(1u, count("Screen capture is not initialized"));

    m_capture->clear();
    EXPECT_EQ(nullptr, m_capture->m_previousFrame);
    EXPECT_EQ(0u, m_capture->m_generation);
    EXPECT_EQ(nullptr, m_capture->getSystemDisplay());
    close(pipeEnds[1]);
}

TEST_F(ScreenCaptureTest, CaptureAnswersWithoutAFrame)
{
    bool_t refreshNeeded;
    bool_t captured;
    EXPECT_EQ(nullptr, capture(refreshNeeded, captured));
    EXPECT_EQ(1, refreshNeeded);
    EXPECT_EQ(0, captured);
    EXPECT_EQ(1u, count("Unable to capture screen. Screen capture is not initialized"));
    EXPECT_EQ(nullptr, m_capture->captureScreenData(nullptr, nullptr));
    EXPECT_EQ(0, m_capture->refresh());

    FakePipeWireStream fake(VEK_PIXEL_FORMAT_BGRX_32, 8, 8);
    attach(fake);
    EXPECT_EQ(1, m_capture->refresh());
    EXPECT_EQ(nullptr, capture(refreshNeeded, captured));
    EXPECT_EQ(0, refreshNeeded);
    EXPECT_EQ(1, captured);
}

// While lost, every capture reports the stream's generation to the display
// again.
TEST_F(ScreenCaptureTest, ALostStreamIsReportedAtEachCapture)
{
    FakePipeWireStream fake(VEK_PIXEL_FORMAT_BGRX_32, 8, 8);
    attach(fake);
    CraftedBuffer buffer(8 * 8 * 4);
    fake.push(buffer);
    handlePipeWireStreamProcess(fake.record());
    exchange(fake.record()->m_lost.m_value, 1u);
    EXPECT_EQ(0, m_capture->refresh());
    for (int round = 0; round < 2; ++round) {
        exchange(m_setup.m_display->m_lostScreenCastGeneration.m_value, 0u);
        bool_t refreshNeeded;
        bool_t captured;
        EXPECT_EQ(nullptr, capture(refreshNeeded, captured));
        EXPECT_EQ(0, refreshNeeded);
        EXPECT_EQ(1, captured);
        EXPECT_EQ(7u, m_setup.m_display->m_lostScreenCastGeneration.load());
    }
    EXPECT_EQ(1, fake.record()->m_newFrame);
}

// Frames of 96 x 64 pixels, 3 x 2 blocks; pixel (x, y) of frame p_seed is
// (x + p_seed, y, x ^ y, 0x22), a square of it changed on demand.
class ScreenCaptureFrames : public ScreenCaptureTest {
protected:
    static constexpr uint32_t kWidth = 96;
    static constexpr uint32_t kHeight = 64;

    ScreenCaptureFrames() : m_fake(VEK_PIXEL_FORMAT_BGRX_32, kWidth, kHeight), m_buffer(kWidth * kHeight * 4)
    {
        attach(m_fake);
    }

    // Sends the buffer as the stream's next frame and takes it as screen data.
    IScreenData* nextScreenData()
    {
        m_fake.push(m_buffer);
        handlePipeWireStreamProcess(m_fake.record());
        bool_t refreshNeeded;
        bool_t captured;
        IScreenData* screenData = capture(refreshNeeded, captured);
        EXPECT_EQ(0, refreshNeeded);
        EXPECT_EQ(1, captured);
        return screenData;
    }

    // The set blocks as a string of '0' and '1', row by row.
    static std::string blocksOf(IScreenData* p_screenData)
    {
        IDiffmap* diffmap = p_screenData->getDiffmap(0);
        std::string blocks;
        if (diffmap == nullptr) {
            return "none";
        }
        EXPECT_EQ(32u, diffmap->getBlockWidth());
        EXPECT_EQ(32u, diffmap->getBlockHeight());
        const uint8_t* data = diffmap->getData();
        for (uint32_t y = 0; y < diffmap->getVBlocks(); ++y) {
            for (uint32_t x = 0; x < diffmap->getHBlocks(); ++x) {
                blocks += data[y * diffmap->getHBlocks() + x] != 0 ? '1' : '0';
            }
            blocks += y + 1 < diffmap->getVBlocks() ? "/" : "";
        }
        return blocks;
    }

    void changeSquare(uint32_t p_left, uint32_t p_top, uint32_t p_side)
    {
        for (uint32_t y = p_top; y < p_top + p_side; ++y) {
            for (uint32_t x = p_left; x < p_left + p_side; ++x) {
                m_buffer.pixel(x, y, kWidth * 4)[1] ^= 0x80;
            }
        }
    }

    FakePipeWireStream m_fake;
    CraftedBuffer m_buffer;
};

TEST_F(ScreenCaptureFrames, EachFrameIsHandedOutOnceWithTheBlocksThatChanged)
{
    m_buffer.fillRows(kWidth, kHeight, kWidth * 4, 3);
    IScreenData* first = nextScreenData();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(kWidth, first->getWidth());
    EXPECT_EQ(kHeight, first->getHeight());
    EXPECT_EQ(kWidth, m_capture->getWidth());
    EXPECT_EQ(kHeight, m_capture->getHeight());
    EXPECT_EQ("111/111", blocksOf(first));
    const IImage* image = first->getSystemMemory(0, 0);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
    const uint8_t* row = static_cast<const uint8_t*>(image->getData()) + 5 * image->getPitch();
    EXPECT_EQ(uint8_t(7 + 3), row[7 * 4 + 0]);
    EXPECT_EQ(5, row[7 * 4 + 1]);
    EXPECT_EQ(7 ^ 5, row[7 * 4 + 2]);
    EXPECT_EQ(255, row[7 * 4 + 3]);
    EXPECT_EQ(1u, count("Consume PipeWire frame 1 for monitor:"));
    first->release();

    // Consumed: nothing new until the next frame.
    bool_t refreshNeeded;
    bool_t captured;
    EXPECT_EQ(nullptr, capture(refreshNeeded, captured));
    EXPECT_EQ(1, captured);

    const struct {
        uint32_t m_left, m_top, m_side;
        const char* m_blocks;
    } changes[] = {
        {0, 0, 0, "000/000"},
        {40, 40, 8, "000/010"},
        {28, 28, 8, "110/110"},
        {95, 0, 1, "001/000"},
    };
    for (const auto& change : changes) {
        changeSquare(change.m_left, change.m_top, change.m_side);
        IScreenData* screenData = nextScreenData();
        ASSERT_NE(nullptr, screenData);
        EXPECT_EQ(change.m_blocks, blocksOf(screenData)) << change.m_left << "," << change.m_top;
        screenData->release();
    }
}

TEST_F(ScreenCaptureFrames, ANewSizeOrAnIncomparableFrameSetsEveryBlock)
{
    IScreenData* screenData = nextScreenData();
    ASSERT_NE(nullptr, screenData);
    screenData->release();

    m_fake.record()->m_width = 64;
    m_fake.record()->m_height = 32;
    screenData = nextScreenData();
    ASSERT_NE(nullptr, screenData);
    EXPECT_EQ(64u, screenData->getWidth());
    EXPECT_EQ("11", blocksOf(screenData));
    screenData->release();

    // A previous frame of the same size that the image cannot compare with
    // (another pixel format).
    IImage* other = vek_createObject<IImage>();
    other->init(64, 32, 0, VEK_PIXEL_FORMAT_RGBA_32, static_cast<ColorSpaceEnum>(1), static_cast<PixelFormatEnum>(0),
                0);
    m_capture->m_previousFrame->release();
    m_capture->m_previousFrame = other;
    screenData = nextScreenData();
    ASSERT_NE(nullptr, screenData);
    EXPECT_EQ("11", blocksOf(screenData));
    screenData->release();

    // And the next frame compares again.
    screenData = nextScreenData();
    ASSERT_NE(nullptr, screenData);
    EXPECT_EQ("00", blocksOf(screenData));
    screenData->release();
}

TEST_F(ScreenCaptureTest, TheDisplayHandsOutACaptureOnlyForAScreenCastSession)
{
    WaylandSystemDisplay* display = m_setup.m_display;
    EXPECT_EQ(nullptr, display->createScreenCapture());
    int portal = 0;
    display->m_portalConnection = &portal;
    display->m_portalScreenCastStream = String("/org/test/stream/1");
    display->m_portalPipeWireNodeId = 12;
    IScreenCapture* made = display->createScreenCapture();
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->findClassGUID(VEK_WAYLAND_SCREEN_CAPTURE_CLASS_GUID));
    EXPECT_EQ(static_cast<ISystemDisplay*>(display), made->getSystemDisplay());
    made->release();
    display->m_portalConnection = nullptr;
}

}  // namespace

}  // namespace test_wayland_screen_capture
