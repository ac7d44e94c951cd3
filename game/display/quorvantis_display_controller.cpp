/*
 * Chooses the window's rectangle and the list of full-screen resolutions at construction, then
 * applies settings to the monitor first and the window second. The desktop layout read at the
 * start is the model for each later change and is never altered by one, so the way back stays
 * known. A layout manager is kept only if that layout was read; without it only the desktop's
 * resolution can be applied. stop has to restore the desktop before it lets the manager go.
 */
#include "game/display/quorvantis_display_controller.h"

#include "game/support/quorvantis_display_kinds.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_display_layout_manager.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

// The display kinds whose resolution may change (the X11 display is 2; the
// Wayland display, 3, never changes it).
bool changesResolutions(uint32_t p_kind)
{
    return p_kind == 1 || p_kind == kX11DisplayKind;
}

// The scale of the display's scaled units under the window: its monitor's
// scale factor, values below 1 (and unusable ones) counting as 1, as in the
// placement.
double scaledUnitsScale(vek::IWindow* p_window)
{
    const double scale = p_window->getDisplayScaling();
    return std::isfinite(scale) && scale >= 1.0 ? scale : 1.0;
}

// The window's native pixels per logical unit of its size.
double nativePixelRatio(vek::IWindow* p_window)
{
    const double ratio = p_window->getDisplayScalingRatio();
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

// The controller keeps the window's rectangle in the display's scaled units
// (screen pixels over the scale factor); the window takes its position in
// screen pixels and its size in logical units, which it multiplies by its
// own ratio, one that need not be the scale factor (the X11 window's is the
// scale factor's ceiling over the scale factor). The pixels are whole ones,
// so that the window's truncation keeps them.
vek::Rect<double> toWindowRect(vek::IWindow* p_window, const vek::Rect<double>& p_rect)
{
    // With scale 1.25 and ratio 1.6, a width of 1280 becomes 1600 pixels and is passed as 1000
    // logical units, while an x of 100 becomes 125 pixels.
    const double scale = scaledUnitsScale(p_window);
    const double ratio = nativePixelRatio(p_window);
    return vek::Rect<double>(std::round(p_rect.x * scale), std::round(p_rect.y * scale),
                             std::round(p_rect.width * scale) / ratio, std::round(p_rect.height * scale) / ratio);
}

vek::Rect<double> fromWindowRect(vek::IWindow* p_window, const vek::Rect<double>& p_rect)
{
    // The inverse of toWindowRect: a width of 1000 at ratio 1.6 is 1600 pixels, and 1280 at scale
    // 1.25. The position is in screen pixels already and is only divided.
    const double scale = scaledUnitsScale(p_window);
    const double ratio = nativePixelRatio(p_window);
    return vek::Rect<double>(p_rect.x / scale, p_rect.y / scale, std::round(p_rect.width * ratio) / scale,
                             std::round(p_rect.height * ratio) / scale);
}

}  // namespace

DisplayController::DisplayController(vek::ISystemDisplay* p_display)
    : m_layoutManager(nullptr), m_resolutions{Resolution()}, m_windowRect(100.0, 100.0, 1280.0, 720.0)
{
    if (p_display == nullptr) {
        return;
    }
    // Done before the kind is tested, since the window needs a place even where resolutions cannot
    // change.
    placeWindow(p_display);
    const uint32_t kind = p_display->getSystemDisplayType();
    if (!changesResolutions(kind) || !startLayoutManager(p_display)) {
        return;
    }
    listResolutions(kind);
}

DisplayController::~DisplayController()
{
    stop();
}

void DisplayController::placeWindow(vek::ISystemDisplay* p_display)
{
    vek::HashMap<vek::String, vek::MonitorDisplay> monitors;
    vek::String primaryName;
    if (!p_display->getActiveMonitorDisplays(monitors, primaryName) || monitors.isEmpty()) {
        return;
    }
    // If the primary name is not among the monitors, whichever comes first in the map is used.
    vek::HashMap<vek::String, vek::MonitorDisplay>::iterator chosen = monitors.find(primaryName);
    if (chosen == monitors.end()) {
        chosen = monitors.begin();
    }
    const vek::MonitorDisplay& monitor = chosen->m_second;
    const double scale = monitor.m_scaleFactor < 1.0 ? 1.0 : monitor.m_scaleFactor;
    const double width = monitor.m_rect.width;
    const double height = monitor.m_rect.height;
    // Each side limited on its own, not keeping the aspect ratio.
    const double w = std::min(width * 0.8 / scale, 1280.0);
    const double h = std::min(height * 0.8 / scale, 720.0);
    // Centred on the monitor. For 1920 x 1080 at the origin with scale 1.5 the size is 1024 x 576
    // and the place 128, 72. A size that is not positive leaves the constructor's default.
    if (w > 0.0 && h > 0.0) {
        m_windowRect = vek::Rect<double>((monitor.m_rect.x + width * 0.5) / scale - w / 2.0,
                                         (monitor.m_rect.y + height * 0.5) / scale - h / 2.0, w, h);
    }
}

bool DisplayController::startLayoutManager(vek::ISystemDisplay* p_display)
{
    vek::IDisplayLayoutManager* manager = p_display->createDisplayLayoutManager();
    if (manager == nullptr) {
        return false;
    }
    // The layout is read a second time if the first attempt fails. On failure the manager is
    // released and a partly read layout cleared, so a non-null m_layoutManager means
    // m_desktopLayout was read.
    if (!manager->start() ||
        (!manager->getDisplayLayout(m_desktopLayout) && !manager->getDisplayLayout(m_desktopLayout))) {
        manager->release();
        m_desktopLayout.clear();
        return false;
    }
    m_layoutManager = manager;
    return true;
}

void DisplayController::listResolutions(uint32_t p_displayKind)
{
    typedef vek::HashMap<vek::String, vek::MonitorDisplay> DisplayMap;
    DisplayMap& displays = m_desktopLayout.m_monitorDisplays;
    DisplayMap::iterator chosen = displays.find(m_desktopLayout.m_primaryDisplay);
    // Prefers the primary display, then the first active one. With none active the list keeps only
    // its desktop entry.
    if (chosen == displays.end() || !chosen->m_second.m_active) {
        chosen = displays.begin();
        while (chosen != displays.end() && !chosen->m_second.m_active) {
            ++chosen;
        }
    }
    if (chosen == displays.end()) {
        return;
    }
    vek::MonitorDisplay& display = chosen->m_second;
    m_monitorName = display.m_name;
    const uint32_t currentWidth = static_cast<uint32_t>(display.m_rect.width);
    const uint32_t currentHeight = static_cast<uint32_t>(display.m_rect.height);
    for (size_t i = 0; i < display.m_modes.getSize(); ++i) {
        const Resolution mode{display.m_modes.getData()[i].m_width, display.m_modes.getData()[i].m_height};
        // The current size is left out because the desktop entry stands for it, and repeated sizes
        // are listed once. On X11 a mode larger on either side is dropped: on a 1920 x 1080
        // desktop 1600 x 1200 goes, 1280 x 720 stays.
        if (mode.m_width == 0 || mode.m_height == 0 || (mode.m_width == currentWidth && mode.m_height == currentHeight) ||
            (p_displayKind == kX11DisplayKind && (mode.m_width > currentWidth || mode.m_height > currentHeight)) ||
            offersResolution(mode)) {
            continue;
        }
        m_resolutions.push_back(mode);
    }
    // The desktop entry stays first, as the modes kept have no zero side.
    std::sort(m_resolutions.begin(), m_resolutions.end());
}

bool DisplayController::offersResolution(const Resolution& p_resolution) const
{
    return std::find(m_resolutions.begin(), m_resolutions.end(), p_resolution) != m_resolutions.end();
}

bool_t DisplayController::applyResolution(const Resolution& p_resolution)
{
    // Tested before the manager, so a request for the desktop succeeds even where resolutions
    // cannot change, which windowed play there depends on.
    if (p_resolution == m_currentResolution) {
        return 1;
    }
    if (!p_resolution.isDesktop() && !offersResolution(p_resolution)) {
        return 0;
    }
    const vek::HashMap<vek::String, vek::MonitorDisplay>& displays = m_desktopLayout.m_monitorDisplays;
    const vek::HashMap<vek::String, vek::MonitorDisplay>::const_iterator saved = displays.find(m_monitorName);
    if (m_layoutManager == nullptr || saved == displays.end()) {
        return 0;
    }
    // A copy of the saved entry, in which only the size is replaced. For the desktop it goes back
    // just as it was read.
    vek::MonitorDisplay display = saved->m_second;
    if (!p_resolution.isDesktop()) {
        display.m_rect.width = static_cast<int32_t>(p_resolution.m_width);
        display.m_rect.height = static_cast<int32_t>(p_resolution.m_height);
    }
    // The monitor devices as they are, and this one display only.
    vek::DisplayLayout layout;
    layout.m_monitorDevices = m_desktopLayout.m_monitorDevices;
    layout.m_monitorDisplays.insert(m_monitorName, display);
    if (!m_layoutManager->changeDisplayLayout(layout, nullptr)) {
        return 0;
    }
    // Recorded only after the change succeeded, so a refusal leaves the previous value standing.
    m_currentResolution = p_resolution;
    return 1;
}

bool_t DisplayController::applyDisplaySettings(vek::IWindow* p_window, const GameSettings& p_settings)
{
    // Windowed play asks for the desktop's resolution, whatever size the settings hold.
    const Resolution requested =
        p_settings.m_fullscreen ? Resolution{p_settings.m_width, p_settings.m_height} : Resolution();
    const bool started = p_window->isStarted() != 0;
    const bool enteringFullScreen = started && p_settings.m_fullscreen && !p_window->isFullScreen();
    // Read before the resolution changes, which could move or resize the window. A maximized
    // window is skipped, so the last ordinary rectangle is kept for the way back.
    if (enteringFullScreen && !p_window->isMaximized()) {
        m_windowRect = fromWindowRect(p_window, p_window->getRect());
    }
    // Comes before any change to the window, so that a refusal leaves it untouched.
    if (!applyResolution(requested)) {
        return 0;
    }
    if (!started) {
        p_window->setRect(toWindowRect(p_window, m_windowRect), 0);
        p_window->setFullScreen(p_settings.m_fullscreen);
        return 1;
    }
    // Already in the wanted state: at most the resolution changed, and a window the player has
    // moved stays where it is.
    if ((p_window->isFullScreen() != 0) == (p_settings.m_fullscreen != 0)) {
        return 1;
    }
    if (enteringFullScreen && p_window->isMaximized()) {
        p_window->setMaximized(0);
    }
    p_window->setFullScreen(p_settings.m_fullscreen);
    // The rectangle is set only after full screen has been left, to put the window back where it
    // was.
    if (!p_settings.m_fullscreen) {
        p_window->setRect(toWindowRect(p_window, m_windowRect), 0);
    }
    return 1;
}

void DisplayController::stop()
{
    if (m_layoutManager == nullptr) {
        return;
    }
    // Needs the manager, so it comes before the release. If the desktop is already current it
    // returns at once without changing the layout; if it fails, the manager is released all the
    // same.
    if (!applyResolution(Resolution())) {
        VEK_LOG_WARN("Unable to restore the desktop resolution");
    }
    m_layoutManager->release();
    m_layoutManager = nullptr;
}

}  // namespace quorvantis
