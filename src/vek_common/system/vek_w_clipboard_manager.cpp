#include "vek_common/system/vek_w_clipboard_manager.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WClipboardManager, WObject, IClipboardManager, ClipboardManager, interfaceClipboardManager)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WClipboardManager, IClipboardManager, m_interfaceClipboardManager, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_CLIPBOARD_MANAGER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WClipboardManager, m_interfaceClipboardManager->getClipboardManagerReserved())

}  // namespace vek
