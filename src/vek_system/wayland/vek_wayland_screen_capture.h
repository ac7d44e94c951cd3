// The screen capture of the Wayland back-end: initialize takes the portal's
// PipeWire descriptor and node id from the Wayland display and starts the
// capture stream. On the PipeWire thread the stream negotiates a 32-bit raw
// video format, turns the newest good buffer of each process event into a
// BGRA_32 image and hands cursor metadata to the display as pointer-cursor
// data; captureScreenData hands each new frame out once, with a diffmap of
// the 32 x 32 blocks that changed since the frame handed out before.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_SCREEN_CAPTURE_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_SCREEN_CAPTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/display/vek_screen_capture.h"

#include <cstdint>

struct spa_pod;
struct spa_buffer;

namespace vek {

class IImage;
class IPointerCursorData;
struct WaylandPipeWireStream;

class WaylandScreenCapture : public ScreenCapture {
public:
    WaylandScreenCapture();
    // Stops the stream and releases the previous frame.
    ~WaylandScreenCapture() override;

    VEK_CLASS_IDENTITY
    // The release step, the base's clear, then the start values.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // "pipewire". Also called getBackendName.
    const String& getImplementationName() override;
    uint32_t getImplementationFlags() override;
    // 3, the Wayland kind. Also called getSystemKind.
    uint32_t getSystemDisplayType() override;
    // The PipeWire library probe.
    bool_t isSupported() override;
    // The size of the last frame handed out.
    uint32_t getWidth() override;
    uint32_t getHeight() override;
    // The node id and "PipeWire".
    void describeCaptureSource(CaptureSourceDescription& p_description) override;
    bool_t initialize() override;
    bool_t deinitialize() override;
    // True while a stream exists and has not been lost.
    bool_t refresh() override;
    IScreenData* captureScreenData(bool_t* p_refreshNeeded, bool_t* p_captured) override;

    uint32_t m_nodeId;  // the portal's PipeWire node; 0 none
    uint32_t m_generation;  // the display's screen-cast generation at initialize
    int32_t m_descriptor;  // the portal's PipeWire descriptor; -1 none (PipeWire owns it once the stream started)
    WaylandPipeWireStream* m_stream;  // null when none
    IImage* m_previousFrame;  // the last frame handed out, one reference
    uint32_t m_width;
    uint32_t m_height;
    // Set by a successful initialize; the base keeps its own flag.
    bool_t m_initialized;
};

// The SPA video formats with a 32-bit framework pixel format (RGBx, BGRx,
// xRGB, xBGR, RGBA, BGRA); 0 for every other value.
PixelFormatEnum vek_getPipeWirePixelFormat(uint32_t p_spaFormat);

// The stream's param-changed and process events, on the PipeWire thread; the
// user data is the stream record. The first negotiates the format (Format
// parameters only) and offers the buffer and metadata parameters; the
// second keeps the newest good buffer of the event as the latest frame and
// hands cursor metadata to the display.
void handlePipeWireStreamParamChanged(void* p_data, uint32_t p_id, const spa_pod* p_param);
void handlePipeWireStreamProcess(void* p_data);

// The cursor of p_buffer's cursor metadata as new pointer-cursor data (the
// caller's), or null when there is none or it is malformed.
IPointerCursorData* getPipeWireCursorData(const spa_buffer* p_buffer);

}  // namespace vek

#endif
