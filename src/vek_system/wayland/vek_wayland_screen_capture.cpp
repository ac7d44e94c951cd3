/*
 * Hands the frames that a PipeWire thread stores to a caller that polls for them. initialize reads
 * the node id, descriptor and screen-cast generation under the display's state mutex, then starts
 * the stream, whose thread puts images into the stream record. captureScreenData takes the newest
 * one under the record's frame mutex, compares it with the frame handed out before, and keeps it
 * for the next comparison. Teardown stops the stream before anything else is let go, and the
 * generation ties late reports to the screen cast they came from.
 */
#include "vek_system/wayland/vek_wayland_screen_capture.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

#include <unistd.h>

namespace vek {

namespace {

constexpr uint32_t kDiffmapBlockSize = 32;

// The Wayland display behind the capture's display, or null.
WaylandSystemDisplay* captureDisplayOf(ISystemDisplay* p_systemDisplay)
{
    return const_cast<WaylandSystemDisplay*>(vek_classObjectOf<WaylandSystemDisplay>(p_systemDisplay));
}

void closeDescriptor(int32_t& p_descriptor)
{
    // Descriptor 0 is valid, so only negative values count as none.
    if (p_descriptor >= 0) {
        ::close(p_descriptor);
    }
    // The reset makes a second call do nothing, so the teardown paths can overlap.
    p_descriptor = -1;
}

void setOutput(bool_t* p_output, bool_t p_value)
{
    if (p_output != nullptr) {
        *p_output = p_value;
    }
}

}  // namespace

WaylandScreenCapture::WaylandScreenCapture() : ScreenCapture(), m_stream(nullptr), m_previousFrame(nullptr)
{
    init_Backwards();
}

WaylandScreenCapture::~WaylandScreenCapture()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(WaylandScreenCapture, ScreenCapture, VEK_WAYLAND_SCREEN_CAPTURE_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(WaylandScreenCapture, ScreenCapture)

void WaylandScreenCapture::init_Backwards()
{
    // These are plain overwrites that close and release nothing, so a live stream, descriptor or
    // previous frame has to go through release_Backwards first.
    m_nodeId = 0;
    m_generation = 0;
    m_descriptor = -1;
    m_stream = nullptr;
    m_previousFrame = nullptr;
    m_width = 0;
    m_height = 0;
    m_initialized = 0;
}

void WaylandScreenCapture::release_Backwards()
{
    // The stream goes first because its handlers reach this capture through m_owner.
    stopPipeWireStream(*this);
    closeDescriptor(m_descriptor);
    m_nodeId = 0;
    m_width = 0;
    m_height = 0;
    vek_releaseCountedReference(m_previousFrame);
}

const String& WaylandScreenCapture::getImplementationName()
{
    static const String s_name("pipewire");
    return s_name;
}

uint32_t WaylandScreenCapture::getImplementationFlags()
{
    return 0;
}

uint32_t WaylandScreenCapture::getSystemDisplayType()
{
    return 3;
}

bool_t WaylandScreenCapture::isSupported()
{
    return isPipeWireSupported();
}

uint32_t WaylandScreenCapture::getWidth()
{
    // Stays 0 after initialize until captureScreenData hands out a frame, even when the stream has
    // already negotiated its size.
    return m_width;
}

uint32_t WaylandScreenCapture::getHeight()
{
    return m_height;
}

void WaylandScreenCapture::describeCaptureSource(CaptureSourceDescription& p_description)
{
    p_description.clear();
    p_description.m_sourceID = m_nodeId;
    p_description.m_name = String("PipeWire");
    p_description.m_flag = 0;
    p_description.m_value = 0;
}

// Without a portal node or descriptor the answer is false without a message.
bool_t WaylandScreenCapture::initialize()
{
    if (m_initialized) {
        VEK_LOG_WARN("Screen capture is already initialized");
        return 0;
    }
    // From here on, each failing path has to undo the base with ScreenCapture::deinitialize.
    if (!ScreenCapture::initialize()) {
        return 0;
    }
    ISystemDisplay* systemDisplay = m_systemDisplay;
    VEK_ASSERT(systemDisplay != NULL);
    VEK_ASSERT(systemDisplay->findClassGUID(VEK_WAYLAND_SYSTEM_DISPLAY_CLASS_GUID));
    WaylandSystemDisplay* display = captureDisplayOf(systemDisplay);
    VEK_ASSERT(display != NULL);

    // Held across all three reads so that the node id, descriptor and generation describe the same
    // screen cast.
    display->m_stateMutex.lock();
    // The node id is tested first, so no descriptor is requested when there is no node.
    if (display->m_portalPipeWireNodeId == 0 || !display->getPortalPipeWireFd(m_descriptor)) {
        m_nodeId = 0;
        ScreenCapture::deinitialize();
        display->m_stateMutex.unlock();
        return 0;
    }
    m_nodeId = display->m_portalPipeWireNodeId;
    m_generation = display->m_screenCastGeneration.load();
    display->m_stateMutex.unlock();

    if (startPipeWireStream(*this)) {
        m_initialized = 1;
        return 1;
    }
    // Closes the descriptor if the failed start left it with the capture; a field already at -1
    // makes this a no-op.
    closeDescriptor(m_descriptor);
    m_nodeId = 0;
    ScreenCapture::deinitialize();
    return 0;
}

// The previous frame stays until clear or destruction.
bool_t WaylandScreenCapture::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("Screen capture is not initialized");
        return 0;
    }
    // Since the previous frame is kept, the first frame after a new initialize is compared with it
    // when the sizes match.
    stopPipeWireStream(*this);
    closeDescriptor(m_descriptor);
    m_nodeId = 0;
    m_width = 0;
    m_height = 0;
    m_initialized = 0;
    return ScreenCapture::deinitialize();
}

bool_t WaylandScreenCapture::refresh()
{
    return m_stream != nullptr && m_stream->m_lost.load() == 0;
}

// Null with refresh 0 and captured 1 means that there is no new frame or the stream is gone. Only
// an uninitialised capture answers refresh 1 and captured 0.
IScreenData* WaylandScreenCapture::captureScreenData(bool_t* p_refreshNeeded, bool_t* p_captured)
{
    if (!m_initialized) {
        VEK_LOG_WARN("Unable to capture screen. Screen capture is not initialized");
        setOutput(p_refreshNeeded, 1);
        setOutput(p_captured, 0);
        return nullptr;
    }
    setOutput(p_refreshNeeded, 0);
    setOutput(p_captured, 1);
    WaylandPipeWireStream* stream = m_stream;
    if (stream == nullptr) {
        return nullptr;
    }
    if (stream->m_lost.load() != 0) {
        WaylandSystemDisplay* display = captureDisplayOf(m_systemDisplay);
        if (display != nullptr) {
            // Reports the generation recorded at initialize, not the display's current one, so a
            // newer screen cast is not marked as lost.
            exchange(display->m_lostScreenCastGeneration.m_value, stream->m_generation);
        }
        return nullptr;
    }

    stream->m_frameMutex.lock();
    IImage* image = stream->m_latestFrame;
    if (!stream->m_newFrame || image == nullptr) {
        stream->m_frameMutex.unlock();
        return nullptr;
    }
    // Must happen under the mutex: once it is unlocked, the PipeWire thread may replace the latest
    // frame and release its reference.
    image->addRef();
    // The image stays in the record as the latest frame; clearing the flag is what prevents a
    // second hand-out.
    stream->m_newFrame = 0;
    const uint64_t frameCounter = stream->m_frameCounter;
    const uint64_t frameTime = stream->m_frameTime;
    // The size comes from the image because a renegotiation may already have changed the stream's
    // own size.
    m_width = image->getWidth();
    m_height = image->getHeight();
    stream->m_frameMutex.unlock();

    // Pending is the time from storing to consuming: 16600000 ns is logged as 16.6 ms.
    VEK_LOG_DEBUG("Consume PipeWire frame %llu for monitor:%s, pending:%lf ms",
                  static_cast<unsigned long long>(frameCounter),
                  m_monitorName.getSize() <= 1 ? "" : m_monitorName.getData(),
                  static_cast<double>(vek_getMonotonicTimeNanoseconds() - frameTime) / 1000000.0);

    // Only the blocks that changed since the frame handed out before; a
    // first frame, a new size, or two frames the image cannot compare give
    // every block set.
    IDiffmap* screenDiffmap = nullptr;
    if (m_previousFrame != nullptr && m_previousFrame->getWidth() == m_width &&
        m_previousFrame->getHeight() == m_height) {
        screenDiffmap = image->extractDiffmap(nullptr, m_previousFrame, kDiffmapBlockSize, kDiffmapBlockSize);
    }
    // Released only now because extractDiffmap above still reads it.
    vek_releaseCountedReference(m_previousFrame);
    if (screenDiffmap == nullptr) {
        screenDiffmap = vek_createObject<IDiffmap>();
        VEK_ASSERT(screenDiffmap != NULL);
        screenDiffmap->init(m_width, m_height, kDiffmapBlockSize, kDiffmapBlockSize, 1);
    }

    IScreenData* screenData = vek_createObject<IScreenData>();
    VEK_ASSERT(screenData != NULL);
    ScreenDataReserved* reserved = screenData->getScreenDataReserved();
    reserved->setWidth(m_width);
    reserved->setHeight(m_height);
    reserved->setSystemMemory(image);
    reserved->setDiffmap(screenDiffmap);
    screenDiffmap->release();

    // The reference taken under the frame mutex moves here, so no release follows.
    m_previousFrame = image;
    return screenData;
}

// Called from the PipeWire thread. The generation is compared under the mutex, so a late report is
// dropped: a stream of generation 4 changes nothing once the display is at 5. Width and height
// change under one lock and so stay a pair.
void WaylandSystemDisplay::setScreenCastSize(uint32_t p_generation, uint32_t p_width, uint32_t p_height)
{
    m_screenCastMutex.lock();
    if (p_generation == m_screenCastGeneration.load()) {
        exchange(m_screenCastWidth.m_value, p_width);
        exchange(m_screenCastHeight.m_value, p_height);
    }
    m_screenCastMutex.unlock();
}

}  // namespace vek
