// The screen capture of the X11 back-end: grabs the area of one XRandR CRTC
// from the root window with XGetImage over the system display's connection,
// turns it into a BGRA_32 image at the size of the CRTC's mode, and hands it
// out with a diffmap of the 32 x 32 blocks that changed since the previous
// frame. The CRTCs that answer XRRGetCrtcInfo are named "CRTC1", "CRTC2", ...
// in the order of the screen resources; the monitor name picks one.
#ifndef VEK_SYSTEM_X11_VEK_XLIB_SCREEN_CAPTURE_H
#define VEK_SYSTEM_X11_VEK_XLIB_SCREEN_CAPTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/display/vek_screen_capture.h"

#include <cstdint>

// Xlib's and XRandR's types, without their names.
typedef struct _XDisplay Display;
struct _XRRScreenResources;

namespace vek {

class IImage;

// A CRTC's position on the root window and its size.
struct XlibCrtcRect {
    int32_t m_x;
    int32_t m_y;
    uint32_t m_width;
    uint32_t m_height;
};

struct XlibModeSize {
    uint32_t m_width;
    uint32_t m_height;
};

class XlibScreenCapture : public ScreenCapture {
public:
    XlibScreenCapture();
    // Releases the previous frame.
    ~XlibScreenCapture() override;

    VEK_CLASS_IDENTITY
    // The previous frame released, the base's clear, then the start values.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // "xlib". Also called getBackendName.
    const String& getImplementationName() override;
    uint32_t getImplementationFlags() override;
    // 2, the X11 kind. Also called getSystemKind.
    uint32_t getSystemDisplayType() override;
    bool_t isSupported() override;
    // The mode size: the size of every frame.
    uint32_t getWidth() override;
    uint32_t getHeight() override;
    // The base's initialize, then the first refresh (through the outermost
    // object); a failed refresh deinitializes the base again.
    bool_t initialize() override;
    // Selects the CRTC of the monitor name and drops the previous frame.
    bool_t refresh() override;
    // The refresh flag is set when the CRTC is gone or changed its size.
    IScreenData* captureScreenData(bool_t* p_refreshNeeded, bool_t* p_captured) override;

    Display* m_display;  // the system display's connection, taken by refresh
    uint64_t m_crtc;     // the selected CRTC; 0 none
    XlibCrtcRect m_crtcRect;
    XlibModeSize m_modeSize;
    IImage* m_previousImage;  // the last frame, one reference; the next diffmap's reference
    // Set by a successful initialize; the base keeps its own flag, and its
    // deinitialize ends the captures.
    bool_t m_initialized;

private:
    bool_t isCapturing() const;
};

// The pixel format of an XImage of p_bytesPerPixel with the red and blue
// masks; 0 for a pixel size of no format.
PixelFormatEnum vek_getXImagePixelFormat(int p_bytesPerPixel, unsigned long p_redMask, unsigned long p_blueMask);

// Where the capture reads the screen resources of a root window: XRRGetScreenResources,
// or, while set, another source (null restores XRRGetScreenResources).
using XlibScreenResourcesSource = _XRRScreenResources* (*)(Display* p_display, unsigned long p_root);
void setXlibScreenResourcesSource(XlibScreenResourcesSource p_source);

}  // namespace vek

#endif
