// Reads and changes the layout of the monitors; the base keeps the last
// layout a back-end read.
#ifndef VEK_COMMON_SYSTEM_VEK_I_DISPLAY_LAYOUT_MANAGER_H
#define VEK_COMMON_SYSTEM_VEK_I_DISPLAY_LAYOUT_MANAGER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/system/vek_display_layout.h"
#include "vek_common/system/vek_system_enums.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IDisplayLayoutManager, in order (vek_operation_lists.h).
#define VEK_I_DISPLAY_LAYOUT_MANAGER_OPERATIONS(X)                                                             \
    X(const String&, getImplementationName, (), (), )                                                          \
    X(uint32_t, getImplementationFlags, (), (), )                                                              \
    X(uint32_t, getSystemDisplayType, (), (), )                                                                \
    X(bool_t, isSupported, (), (), )                                                                           \
    X(ISystemDisplay*, getSystemDisplay, (), (), )                                                             \
    /* Adds a reference to the new display and gives up the old one. */                                        \
    X(void, setSystemDisplay, (ISystemDisplay * p_systemDisplay), (p_systemDisplay), )                         \
    X(bool_t, start, (), (), )                                                                                 \
    X(void, restart, (), (), )                                                                                 \
    /* A copy of the cached layout. */                                                                         \
    X(bool_t, getDisplayLayout, (DisplayLayout & p_layout), (p_layout), const)                                 \
    /* p_error may be null. */                                                                                 \
    X(bool_t, changeDisplayLayout, (const DisplayLayout& p_layout, ChangeDisplayLayoutErrorTypeEnum* p_error), \
      (p_layout, p_error), )                                                                                   \
    X(uint64_t, getAuxiliaryValue, (), (), )                                                                   \
    X(void, setAuxiliaryValue, (uint64_t p_value), (p_value), )                                                \
    X(DisplayLayoutChangedCallback, getDisplayLayoutChangedCallback, (), (), )                                 \
    X(void, setDisplayLayoutChangedCallback, (DisplayLayoutChangedCallback p_callback), (p_callback), )        \
    X(void*, getAuxiliaryPointer, (), (), )                                                                    \
    X(void, setAuxiliaryPointer, (void* p_pointer), (p_pointer), )                                             \
    X(DisplayLayoutManagerReserved*, getDisplayLayoutManagerReserved, (), (), )

namespace vek {

class ISystemDisplay;
class IDisplayLayoutManager;
class DisplayLayoutManager;

// Raised by a back-end after the layout changed.
typedef void (*DisplayLayoutChangedCallback)(IDisplayLayoutManager* p_manager);

// The back-end's side of the cached layout.
class DisplayLayoutManagerReserved : public StatePartSteps {
public:
    explicit DisplayLayoutManagerReserved(DisplayLayoutManager* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    // Copies p_layout into the cache under the cache's lock.
    virtual void setDisplayLayout(const DisplayLayout& p_layout) = 0;
    // Whether the cache is out of date.
    virtual bool_t isDisplayLayoutChanged() = 0;
    virtual void setDisplayLayoutChanged(bool_t p_changed) = 0;

    DisplayLayoutManager* m_object;
};

// Other names met for the same operations:
//   getReserved    getDisplayLayoutManagerReserved
class IDisplayLayoutManager : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DISPLAY_LAYOUT_MANAGER_CLASS_GUID; }

    VEK_I_DISPLAY_LAYOUT_MANAGER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IDisplayLayoutManager)

#endif
