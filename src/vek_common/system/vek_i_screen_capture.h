// A screen grabber of one monitor of a display.
#ifndef VEK_COMMON_SYSTEM_VEK_I_SCREEN_CAPTURE_H
#define VEK_COMMON_SYSTEM_VEK_I_SCREEN_CAPTURE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/system/vek_capture_source_description.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IScreenCapture, in order (vek_operation_lists.h).
#define VEK_I_SCREEN_CAPTURE_OPERATIONS(X)                                                        \
    /* "xlib", "pipewire"; empty in the base. */                                                  \
    X(const String&, getImplementationName, (), (), )                                             \
    X(uint32_t, getImplementationFlags, (), (), )                                                 \
    /* 2 X11, 3 Wayland, 0 none. */                                                               \
    X(uint32_t, getSystemDisplayType, (), (), )                                                   \
    X(bool_t, isSupported, (), (), )                                                              \
    X(const String&, getMonitorName, (), (), )                                                    \
    X(void, setMonitorName, (const String& p_name), (p_name), )                                   \
    X(ISystemDisplay*, getSystemDisplay, (), (), )                                                \
    /* Adds a reference to the new display and gives up the old one. */                           \
    X(void, setSystemDisplay, (ISystemDisplay * p_systemDisplay), (p_systemDisplay), )            \
    X(uint32_t, getWidth, (), (), )                                                               \
    X(uint32_t, getHeight, (), (), )                                                              \
    X(void, describeCaptureSource, (CaptureSourceDescription & p_description), (p_description), ) \
    X(bool_t, initialize, (), (), )                                                               \
    X(bool_t, deinitialize, (), (), )                                                             \
    X(bool_t, refresh, (), (), )                                                                  \
    /* A new frame (one reference for the caller) or null; either output may be null. */          \
    X(IScreenData*, captureScreenData, (bool_t * p_refreshNeeded, bool_t * p_captured),           \
      (p_refreshNeeded, p_captured), )                                                            \
    X(ScreenCaptureReserved*, getScreenCaptureReserved, (), (), )

namespace vek {

class ISystemDisplay;

VEK_DECLARE_PRIVATE_PART(ScreenCaptureReserved, ScreenCapture, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getScreenCaptureReserved
class IScreenCapture : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCREEN_CAPTURE_CLASS_GUID; }

    VEK_I_SCREEN_CAPTURE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IScreenCapture)

#endif
