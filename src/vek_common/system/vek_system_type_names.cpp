#include "vek_common/system/vek_system_type_names.h"

#define VEK_SYSTEM_TYPE_NAME(p_class)                                \
    const vek::String& vek_getVariableTypeName(const vek::p_class*) \
    {                                                                \
        static const vek::String s_name(#p_class);                  \
        return s_name;                                               \
    }

VEK_SYSTEM_TYPE_NAME(MonitorAdapter)
VEK_SYSTEM_TYPE_NAME(MonitorDevice)
VEK_SYSTEM_TYPE_NAME(MonitorMode)
VEK_SYSTEM_TYPE_NAME(MonitorDisplay)
VEK_SYSTEM_TYPE_NAME(DisplayLayout)
VEK_SYSTEM_TYPE_NAME(ClipboardFileDescriptor)
VEK_SYSTEM_TYPE_NAME(AudioCapture)
VEK_SYSTEM_TYPE_NAME(ClipboardManager)
VEK_SYSTEM_TYPE_NAME(DisplayLayoutManager)
VEK_SYSTEM_TYPE_NAME(ScreenData)
VEK_SYSTEM_TYPE_NAME(PointerCursorData)
VEK_SYSTEM_TYPE_NAME(ScreenCapture)
VEK_SYSTEM_TYPE_NAME(SystemDisplay)
VEK_SYSTEM_TYPE_NAME(Window)

#undef VEK_SYSTEM_TYPE_NAME
