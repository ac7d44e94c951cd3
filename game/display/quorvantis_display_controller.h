// Switches the game between a window on the desktop and full screen, in
// full screen at a resolution of the monitor (through the system display's
// layout manager), puts the desktop's resolution back when the game stops,
// and decides the window's first size and place.
#ifndef GAME_DISPLAY_QUORVANTIS_DISPLAY_CONTROLLER_H
#define GAME_DISPLAY_QUORVANTIS_DISPLAY_CONTROLLER_H

#include "game/persistence/quorvantis_settings.h"
#include "game/support/quorvantis_container_instances.h"
#include "game/support/quorvantis_resolution.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/system/vek_display_layout.h"
#include "vek_common/text/vek_string.h"

#include <vector>

namespace vek {
class IDisplayLayoutManager;
class ISystemDisplay;
class IWindow;
}  // namespace vek

namespace quorvantis {

class DisplayController {
public:
    // Never fails: without monitors, a layout manager that starts and reads
    // the layout, or an active display, it offers only the desktop's
    // resolution (and without monitors keeps the window at 100, 100,
    // 1280 x 720). A null display gives that too.
    explicit DisplayController(vek::ISystemDisplay* p_display);
    // stop, then the rest goes.
    ~DisplayController();
    DisplayController(const DisplayController&) = delete;
    DisplayController& operator=(const DisplayController&) = delete;

    // Makes the resolution current on the monitor (0 by 0: the desktop's):
    // true at once for the current one; false for one not offered, without
    // a monitor or when the layout manager refuses it (the current one stays).
    bool_t applyResolution(const Resolution& p_resolution);

    // Applies the full-screen flag and size of the settings to the monitor
    // and the window: false, with the window unchanged, when the resolution
    // is not applied. Before the window starts, sets its rectangle and
    // full-screen state; later, switches between window and full screen,
    // keeping the window's rectangle for the way back.
    bool_t applyDisplaySettings(vek::IWindow* p_window, const GameSettings& p_settings);

    // Gives back the desktop's resolution (a warning when that fails) and
    // releases the layout manager; safe to call more than once.
    void stop();

    // The resolutions offered, ascending by width then height; the first is
    // always 0 by 0 (the desktop).
    const std::vector<Resolution>& getResolutions() const { return m_resolutions; }
    // Whether the resolution is in the list.
    bool offersResolution(const Resolution& p_resolution) const;
    const Resolution& getCurrentResolution() const { return m_currentResolution; }
    // Where the window goes when it is not full screen, in the display's
    // scaled units (screen pixels over the monitor's scale factor); the
    // window is given it in its own units.
    const vek::Rect<double>& getWindowRect() const { return m_windowRect; }
    const vek::String& getMonitorName() const { return m_monitorName; }

private:
    void placeWindow(vek::ISystemDisplay* p_display);
    bool startLayoutManager(vek::ISystemDisplay* p_display);
    void listResolutions(uint32_t p_displayKind);

    vek::IDisplayLayoutManager* m_layoutManager;  // null when resolutions cannot change
    vek::DisplayLayout m_desktopLayout;           // the desktop before the game changed anything
    vek::String m_monitorName;                    // the monitor the game changes
    std::vector<Resolution> m_resolutions;
    Resolution m_currentResolution;               // the one last applied
    vek::Rect<double> m_windowRect;
};

}  // namespace quorvantis

#endif
