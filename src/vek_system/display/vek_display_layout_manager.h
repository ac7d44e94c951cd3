// The base of the display-layout managers: the display, the cached layout
// with its lock and out-of-date flag, the change callback and two stored
// values. Reading and changing the layout is a back-end's work.
#ifndef VEK_SYSTEM_DISPLAY_VEK_DISPLAY_LAYOUT_MANAGER_H
#define VEK_SYSTEM_DISPLAY_VEK_DISPLAY_LAYOUT_MANAGER_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_display_layout_manager.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_system_class.h"

#include <cstdint>

namespace vek {

class DisplayLayoutManager : public WObject, public virtual IDisplayLayoutManager {
public:
    DisplayLayoutManager();
    ~DisplayLayoutManager() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_DISPLAY_LAYOUT_MANAGER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    DisplayLayout m_displayLayout;  // the last layout a back-end read
    mutable Mutex m_displayLayoutMutex;
    Atomic<uint32_t> m_layoutChanged;  // 1 while m_displayLayout is out of date
    ISystemDisplay* m_systemDisplay;
    void* m_auxiliaryPointer;
    uint64_t m_auxiliaryValue;
    DisplayLayoutChangedCallback m_displayLayoutChangedCallback;
    DisplayLayoutManagerReserved* m_reservedDisplayLayoutManager;
};

}  // namespace vek

#endif
