// The base of the clipboard managers: the display, the remote connection
// and the update callback; every clipboard operation answers false.
#ifndef VEK_SYSTEM_DISPLAY_VEK_CLIPBOARD_MANAGER_H
#define VEK_SYSTEM_DISPLAY_VEK_CLIPBOARD_MANAGER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_clipboard_manager.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_system/display/vek_system_class.h"

namespace vek {

class ClipboardManager : public WObject, public virtual IClipboardManager {
public:
    ClipboardManager();
    ~ClipboardManager() override;

    VEK_CLASS_IDENTITY
    void clear() override;
    VEK_CLASS_STATE_STEPS

    VEK_I_CLIPBOARD_MANAGER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    ISystemDisplay* m_systemDisplay;
    IObject* m_remoteConnection;  // not counted
    ClipboardUpdateCallback m_clipboardUpdateCallback;
    ClipboardManagerReserved* m_reservedClipboardManager;
};

}  // namespace vek

#endif
