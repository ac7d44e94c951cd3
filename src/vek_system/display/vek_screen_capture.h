// The base of the screen grabbers: the monitor to grab, the display to grab
// from, and the initialized state.
#ifndef VEK_SYSTEM_DISPLAY_VEK_SCREEN_CAPTURE_H
#define VEK_SYSTEM_DISPLAY_VEK_SCREEN_CAPTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_screen_capture.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_system/display/vek_system_class.h"

namespace vek {

class ScreenCapture : public WObject, public virtual IScreenCapture {
public:
    ScreenCapture();
    ~ScreenCapture() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_SCREEN_CAPTURE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    String m_monitorName;  // "CRTC%u" under X11
    bool_t m_initialized;
    ISystemDisplay* m_systemDisplay;
    ScreenCaptureReserved* m_reservedScreenCapture;
};

}  // namespace vek

#endif
