#include "vek_common/system/vek_w_pointer_cursor_data.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPointerCursorData, WObject, IPointerCursorData, PointerCursorData, interfacePointerCursorData)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WPointerCursorData, IPointerCursorData, m_interfacePointerCursorData, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_POINTER_CURSOR_DATA_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPointerCursorData, m_interfacePointerCursorData->getPointerCursorDataReserved())

}  // namespace vek
