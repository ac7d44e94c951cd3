// The platform-neutral display: every back-end's base. It answers each
// window-system operation with false, null or 0 (silently) and finds the
// monitor under a point for every back-end.
#ifndef VEK_SYSTEM_DISPLAY_VEK_SYSTEM_DISPLAY_H
#define VEK_SYSTEM_DISPLAY_VEK_SYSTEM_DISPLAY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_system_class.h"

namespace vek {

class SystemDisplay : public WObject, public virtual ISystemDisplay {
public:
    SystemDisplay();
    ~SystemDisplay() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_SYSTEM_DISPLAY_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The private part's checkConnection: the base asks only whether the
    // connection of getOSDisplay is marked lost.
    virtual bool_t checkConnection(bool_t p_roundTrip);

    // Display-wide lock for back-end code; the base never takes it.
    Mutex m_mutex;
    SystemDisplayReserved* m_reservedSystemDisplay;
};

}  // namespace vek

#endif
