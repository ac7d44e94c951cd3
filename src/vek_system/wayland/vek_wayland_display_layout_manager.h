// The display-layout manager of the Wayland back-end. It lists the Wayland
// display's outputs (vek_listWaylandMonitors) into the base's cached layout,
// rebuilt only while the cache is out of date; a started manager is in the
// display's set, whose handleEvents marks the cache out of date and calls
// the manager's display-layout-changed callback after each output change.
// A Wayland client cannot arrange the outputs: a change request applies
// nothing. The base's isDisplayLayoutChanged, setDisplayLayoutChanged,
// setDisplayLayout and getDisplayLayoutChangedCallback are also called
// isDisplayLayoutStale, setDisplayLayoutStale, storeDisplayLayout and
// getDisplayLayoutUpdateCallback.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_DISPLAY_LAYOUT_MANAGER_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_DISPLAY_LAYOUT_MANAGER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/display/vek_display_layout_manager.h"

#include <cstdint>

namespace vek {

class WaylandDisplayLayoutManager : public DisplayLayoutManager {
public:
    WaylandDisplayLayoutManager();
    // Leaves the display's set first.
    ~WaylandDisplayLayoutManager() override;

    VEK_CLASS_IDENTITY
    // Leaves the display's set, then the base's clear.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // "wayland". Also called getBackendName.
    const String& getImplementationName() override;
    uint32_t getImplementationFlags() override;
    // 3, the Wayland kind. Also called getSystemKind.
    uint32_t getSystemDisplayType() override;
    bool_t isSupported() override;
    // Joins the display's set (once, however often it starts); true.
    bool_t start() override;
    // From the cache while it is up to date; otherwise listed again from
    // the display's outputs. Always true.
    bool_t getDisplayLayout(DisplayLayout& p_layout) const override;
    // Marks the cache out of date, p_error (when given) no error; true.
    bool_t changeDisplayLayout(const DisplayLayout& p_layout, ChangeDisplayLayoutErrorTypeEnum* p_error) override;

    // Leaves the display's set, waiting for a notification pass that runs
    // on another thread; nothing for a manager without a display.
    void unregisterFromSystemDisplay();
};

}  // namespace vek

#endif
