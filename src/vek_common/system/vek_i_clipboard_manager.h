// A clipboard that lives apart from any window: the back-ends watch and
// serve it from a thread of their own.
#ifndef VEK_COMMON_SYSTEM_VEK_I_CLIPBOARD_MANAGER_H
#define VEK_COMMON_SYSTEM_VEK_I_CLIPBOARD_MANAGER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/system/vek_clipboard_operations.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IClipboardManager, in order (vek_operation_lists.h).
#define VEK_I_CLIPBOARD_MANAGER_OPERATIONS(X)                                                 \
    /* "xlib" for the Xlib manager; empty in the base. */                                     \
    X(const String&, getImplementationName, (), (), )                                         \
    X(uint32_t, getImplementationFlags, (), (), )                                             \
    X(uint32_t, getSystemDisplayType, (), (), )                                               \
    X(bool_t, isSupported, (), (), )                                                          \
    X(ISystemDisplay*, getSystemDisplay, (), (), )                                            \
    /* Adds a reference to the new display and gives up the old one. */                       \
    X(void, setSystemDisplay, (ISystemDisplay * p_systemDisplay), (p_systemDisplay), )        \
    X(bool_t, start, (), (), )                                                                \
    X(void, restart, (), (), )                                                                \
    X(ClipboardUpdateCallback, getClipboardUpdateCallback, (), (), )                          \
    X(void, setClipboardUpdateCallback, (ClipboardUpdateCallback p_callback), (p_callback), ) \
    /* The object that fetches a remote peer's files; no reference is held. */                \
    X(IObject*, getRemoteConnection, (), (), )                                                \
    X(void, setRemoteConnection, (IObject * p_remoteConnection), (p_remoteConnection), )      \
    VEK_CLIPBOARD_OPERATIONS(X)                                                               \
    X(ClipboardManagerReserved*, getClipboardManagerReserved, (), (), )

namespace vek {

class ISystemDisplay;
class IClipboardManager;

// Raised by a back-end when the clipboard's content changed.
typedef void (*ClipboardUpdateCallback)(IClipboardManager* p_manager);

VEK_DECLARE_PRIVATE_PART(ClipboardManagerReserved, ClipboardManager, StatePartSteps)

// Other names met for the same operations:
//   getReserved    getClipboardManagerReserved
class IClipboardManager : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CLIPBOARD_MANAGER_CLASS_GUID; }

    VEK_I_CLIPBOARD_MANAGER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IClipboardManager)

#endif
