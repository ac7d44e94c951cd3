// The Wayland window's pointer: the cursor shown over it (a theme cursor or
// an image in a shared-memory buffer, on a cursor surface of the window),
// and, while the cursor is hidden, the persistent pointer lock whose
// unaccelerated relative motion consumePointerDelta reads.
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_cursors.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"

#include <climits>
#include <cmath>

namespace vek {

namespace {

// Callers reach this only from the branch for the two colour kinds, so anything that is not COLOR
// may read as MaskedColor.
const char* waylandCursorTypeName(PointerCursorTypeEnum p_type)
{
    return p_type == VEK_POINTER_CURSOR_TYPE_COLOR ? "Color" : "MaskedColor";
}

// Saturates instead of wrapping, so a huge motion sum keeps its direction: 3000000000 becomes
// 2147483647, not a negative number.
int32_t clampToInt32(int64_t p_value)
{
    return p_value < INT32_MIN ? INT32_MIN : p_value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(p_value);
}

// p_value pixels in 24.8 fixed point, to the nearest unit.
wl_fixed_t toFixed(double p_value)
{
    const double units = std::round(p_value * 256.0);
    // The range is tested on the double, before the cast, because converting an out-of-range
    // double to an integer is undefined. 12.5 gives 3200 units; NaN, infinity and anything beyond
    // the 32-bit range give 0.
    return std::isfinite(units) && units >= double(INT32_MIN) && units <= double(INT32_MAX)
               ? static_cast<wl_fixed_t>(units)
               : 0;
}

}  // namespace

// p_surface refers to the window's own member, so the surface made on the first call is stored
// there and later calls return the same one. The result is null when there is no compositor or the
// creation gives nothing, and callers have to test for it.
wl_surface* WaylandWindow::createCursorSurface(wl_surface*& p_surface)
{
    WaylandSystemDisplay* display = getWaylandDisplay();
    if (p_surface == nullptr && display->m_compositor != nullptr) {
        p_surface = vek_waylandCreate<wl_surface>(display->m_compositor, WL_COMPOSITOR_CREATE_SURFACE,
                                                  &vek_wl_surface_interface, nullptr);
    }
    return p_surface;
}

// The protocol ties set_cursor to the serial of an enter event, hence m_enterSerial. A null
// surface hides the cursor, which is how showPointerCursor uses it. Without a pointer device the
// call does nothing.
void WaylandWindow::setPointerSurface(wl_surface* p_surface, int32_t p_hotX, int32_t p_hotY)
{
    WaylandSystemDisplay* display = getWaylandDisplay();
    if (display->m_pointer != nullptr) {
        vek_waylandRequest(display->m_pointer, WL_POINTER_SET_CURSOR, m_enterSerial, p_surface, p_hotX, p_hotY);
    }
}

// The cursor shows at once, even while it is hidden; the shown flag stays.
bool_t WaylandWindow::setSystemPointerCursor(SystemPointerCursorEnum p_cursor, bool_t p_temporary)
{
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot set pointer cursor with NULL system display");
        return 0;
    }
    WaylandSystemDisplay* display = getWaylandDisplay();
    if (display->m_cursorTheme == nullptr) {
        VEK_LOG_WARN("Cannot set pointer cursor with NULL cursor theme");
        return 0;
    }
    // A cursor can have two names: name 0 is looked up first, and name 1 only when the theme lacks
    // the first. The warning below mentions name 0 alone.
    wl_cursor* cursor =
        VEK_WAYLAND_CURSOR(wl_cursor_theme_get_cursor)(display->m_cursorTheme, vek_getWaylandCursorName(p_cursor, 0));
    if (cursor == nullptr) {
        cursor = VEK_WAYLAND_CURSOR(wl_cursor_theme_get_cursor)(display->m_cursorTheme,
                                                                vek_getWaylandCursorName(p_cursor, 1));
    }
    // The image count is tested as well because images[0] is read next.
    if (cursor == nullptr || cursor->image_count == 0) {
        VEK_LOG_WARN("Unable to get cursor with name:%s", vek_getWaylandCursorName(p_cursor, 0));
        return 0;
    }
    // An animated cursor shows its first frame.
    wl_cursor_image* image = cursor->images[0];
    // The buffer belongs to the cursor theme. It is attached but not stored in m_cursorBuffer,
    // because installCursorBuffer destroys whatever that member holds.
    wl_buffer* buffer = VEK_WAYLAND_CURSOR(wl_cursor_image_get_buffer)(image);
    // A temporary cursor gets a surface of its own, so m_cursorSurface keeps the content that
    // showPointerCursor later shows again.
    wl_surface* surface = createCursorSurface(p_temporary ? m_temporaryCursorSurface : m_cursorSurface);
    if (surface == nullptr) {
        VEK_LOG_WARN("Unable to create cursor surface");
        return 1;
    }
    const int32_t hotX = static_cast<int32_t>(image->hotspot_x);
    const int32_t hotY = static_cast<int32_t>(image->hotspot_y);
    // Attach and damage are pending surface state and take effect together at the commit. The
    // damage covers the whole image, since the new frame may differ from the old one everywhere.
    vek_waylandRequest(surface, WL_SURFACE_ATTACH, buffer, 0, 0);
    vek_waylandRequest(surface, WL_SURFACE_DAMAGE_BUFFER, 0, 0, static_cast<int32_t>(image->width),
                       static_cast<int32_t>(image->height));
    vek_waylandRequest(surface, WL_SURFACE_COMMIT);
    setPointerSurface(surface, hotX, hotY);
    // showPointerCursor never shows a temporary cursor again.
    if (!p_temporary) {
        m_cursorHotspot = Vector2<int32_t>(hotX, hotY);
    }
    return 1;
}

// A scale that is not finite or not above 0, an image or scaled size below
// one pixel, and a scaled copy or shared-memory file that cannot be had are
// refused with a warning, the cursor unchanged. Types other than the three
// image kinds change nothing.
bool_t WaylandWindow::setPointerCursor(const IImage* p_colorImage, const IImage* p_andMaskImage,
                                       const IImage* p_xorMaskImage, const Vector2<int32_t>& p_hotSpot,
                                       PointerCursorTypeEnum p_type, double p_scale, bool_t)
{
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot set pointer cursor with NULL system display");
        return 0;
    }
    // Holds the shared-memory pixels of whichever branch runs. installCursorBuffer makes the
    // wl_buffer from it before it goes out of scope.
    WaylandCursorPixels pixels;
    if (p_type == VEK_POINTER_CURSOR_TYPE_COLOR || p_type == VEK_POINTER_CURSOR_TYPE_MASKED_COLOR) {
        // The AND mask of a masked colour cursor is not used.
        if (p_colorImage == nullptr) {
            VEK_LOG_WARN("Cannot set NULL color image with cursor type:%s", waylandCursorTypeName(p_type));
            return 0;
        }
        // Tested before the sizes are computed, so that NaN, infinity, 0 and negative scales never
        // reach the size calculation.
        if (!(std::isfinite(p_scale) && p_scale > 0.0)) {
            VEK_LOG_WARN("Cannot set pointer cursor with scale:%g", p_scale);
            return 0;
        }
        const uint32_t width = vek_scaleWaylandCursorSize(p_colorImage->getWidth(), p_scale);
        const uint32_t height = vek_scaleWaylandCursorSize(p_colorImage->getHeight(), p_scale);
        if (width == 0 || height == 0) {
            VEK_LOG_WARN("Cannot set pointer cursor of %ux%u pixels at scale:%g", p_colorImage->getWidth(),
                         p_colorImage->getHeight(), p_scale);
            return 0;
        }
        // Stays null at scale 1, where the caller's image is read directly. When it is set, this
        // method owns it and has to release it on every path below.
        IImage* scaled = nullptr;
        if (p_scale != 1.0) {
            // The stretch changes the image in place, so it works on a clone and the caller's
            // const image keeps its size.
            scaled = dynamic_cast<IImage*>(const_cast<IImage*>(p_colorImage)->clone());
            if (scaled != nullptr &&
                !scaled->stretchInPlace(width, height, 1, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE)) {
                // Released and set to null, so that the one check below covers both a failed clone
                // and a failed stretch.
                scaled->release();
                scaled = nullptr;
            }
            if (scaled == nullptr) {
                VEK_LOG_WARN("Unable to scale color image for the cursor to set with type:%s",
                             waylandCursorTypeName(p_type));
                return 0;
            }
        }
        const IImage* source = scaled != nullptr ? scaled : p_colorImage;
        // The mapping takes its size from the source image, which is already scaled here, so the
        // conversion below needs no stretching.
        if (!pixels.map(source->getWidth(), source->getHeight())) {
            VEK_LOG_WARN("Unable to create shared memory file of %llu bytes for the cursor",
                         static_cast<unsigned long long>(pixels.getSize()));
            if (scaled != nullptr) {
                scaled->release();
            }
            return 0;
        }
        // The image is bound to the mapped memory: converting into it writes the cursor's pixels
        // where the compositor will read them. Releasing it drops only this wrapper, and the
        // pixels go on to installCursorBuffer.
        IImage* tmpImage = pixels.newBoundImage();
        const bool_t converted = source->convert(0, 0, 0, tmpImage, 0, 0);
        tmpImage->release();
        if (scaled != nullptr) {
            scaled->release();
        }
        // Tested after both images are released, so the failure path has nothing left to free.
        // Nothing has been attached yet, so the old cursor stays.
        if (!converted) {
            VEK_LOG_WARN("Unable to convert color image for the cursor to set with type:%s",
                         waylandCursorTypeName(p_type));
            return 0;
        }
        return installCursorBuffer(pixels, p_hotSpot);
    }
    if (p_type != VEK_POINTER_CURSOR_TYPE_MONOCHROME) {
        return 1;
    }
    if (p_andMaskImage == nullptr) {
        VEK_LOG_WARN("Cannot set NULL AND mask image with cursor type:Monochrome");
        return 0;
    }
    if (p_xorMaskImage == nullptr) {
        VEK_LOG_WARN("Cannot set NULL XOR mask image with cursor type:Monochrome");
        return 0;
    }
    // The AND mask gives only the size.
    const uint32_t width = p_andMaskImage->getWidth();
    const uint32_t height = p_andMaskImage->getHeight();
    // A mask of at most 2 pixels in either direction, such as 2x32, counts as success and leaves
    // the current cursor. This comes before the scale test, so even a bad scale is not reported
    // for it.
    if (width <= 2 || height <= 2) {
        return 1;
    }
    if (!(std::isfinite(p_scale) && p_scale > 0.0)) {
        VEK_LOG_WARN("Cannot set pointer cursor with scale:%g", p_scale);
        return 0;
    }
    const uint32_t scaledWidth = vek_scaleWaylandCursorSize(width, p_scale);
    const uint32_t scaledHeight = vek_scaleWaylandCursorSize(height, p_scale);
    if (scaledWidth == 0 || scaledHeight == 0) {
        VEK_LOG_WARN("Cannot set pointer cursor of %ux%u pixels at scale:%g", width, height, p_scale);
        return 0;
    }
    // The XOR mask is brought to one luminance byte per pixel at the AND mask's unscaled size, the
    // form in which the simulated cursor is drawn from it.
    IImage* xorMaskImage = vek_createObject<IImage>();
    VEK_ASSERT(xorMaskImage != NULL);
    xorMaskImage->init(width, height, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB,
                       static_cast<PixelFormatEnum>(0), 0);
    if (!p_xorMaskImage->convert(0, 0, 0, xorMaskImage, 0, 0)) {
        VEK_LOG_WARN("Unable to convert XOR mask image for the cursor to set with type:Monochrome");
        xorMaskImage->release();
        return 0;
    }
    IImage* colorImage = vek_createObject<IImage>();
    VEK_ASSERT(colorImage != NULL);
    colorImage->init(width, height, 0, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0),
                     0);
    // Starts fully transparent, so pixels the drawing leaves alone do not show.
    colorImage->clearWithColor(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f));
    vek_drawSimulatedMonochromeCursor(colorImage, xorMaskImage);
    // Mapped at the scaled size, while colorImage keeps the mask's size; the stretch below bridges
    // the two. A 32x32 mask at scale 2 is drawn at its own size and only then enlarged.
    if (!pixels.map(scaledWidth, scaledHeight)) {
        VEK_LOG_WARN("Unable to create shared memory file of %llu bytes for the cursor",
                     static_cast<unsigned long long>(pixels.getSize()));
        colorImage->release();
        xorMaskImage->release();
        return 0;
    }
    IImage* tmpImage = pixels.newBoundImage();
    const bool_t stretch = p_scale != 1.0;
    // Nearest-neighbour stretching repeats existing pixels and blends none, which keeps the mask's
    // hard edges. Colour cursors are stretched linearly instead.
    const bool_t done = stretch ? colorImage->stretch(tmpImage, VEK_INTERPOLATION_NEAREST, VEK_SUBSAMPLING_NONE)
                                : colorImage->convert(0, 0, 0, tmpImage, 0, 0);
    tmpImage->release();
    colorImage->release();
    xorMaskImage->release();
    if (!done) {
        if (stretch) {
            VEK_LOG_WARN("Unable to stretch simulated XOR image for the cursor to set with type:Monochrome");
        } else {
            VEK_LOG_WARN("Unable to convert simulated XOR image for the cursor to set with type:Monochrome");
        }
        return 0;
    }
    return installCursorBuffer(pixels, p_hotSpot);
}

// The hot spot is the caller's, not scaled.
bool_t WaylandWindow::installCursorBuffer(WaylandCursorPixels& p_pixels, const Vector2<int32_t>& p_hotSpot)
{
    WaylandSystemDisplay* display = getWaylandDisplay();
    // Tested before the old buffer is destroyed, so a refusal here leaves the shown cursor as it
    // was.
    if (display->m_shm == nullptr) {
        VEK_LOG_WARN("Unable to create cursor buffer");
        return 0;
    }
    // The window owns one cursor buffer at a time: the previous one is destroyed and its member
    // overwritten at once by the new one.
    vek_waylandRequestDestroy(m_cursorBuffer, WL_BUFFER_DESTROY);
    m_cursorBuffer = p_pixels.createBuffer(display->m_shm);
    // The surface may already exist from an earlier image or from a non-temporary system cursor;
    // both kinds share it, and the last one committed is the one shown again later.
    if (createCursorSurface(m_cursorSurface) == nullptr) {
        VEK_LOG_WARN("Unable to create cursor surface");
        return 1;
    }
    vek_waylandRequest(m_cursorSurface, WL_SURFACE_ATTACH, m_cursorBuffer, 0, 0);
    // This request counts in surface coordinates, unlike the DAMAGE_BUFFER that
    // setSystemPointerCursor sends, which counts in buffer pixels.
    vek_waylandRequest(m_cursorSurface, WL_SURFACE_DAMAGE, 0, 0, static_cast<int32_t>(p_pixels.m_width),
                       static_cast<int32_t>(p_pixels.m_height));
    vek_waylandRequest(m_cursorSurface, WL_SURFACE_COMMIT);
    setPointerSurface(m_cursorSurface, p_hotSpot.x, p_hotSpot.y);
    // Kept together with the surface's content, because showPointerCursor has to send the hot spot
    // again when it shows this surface.
    m_cursorHotspot = p_hotSpot;
    return 1;
}

// Hiding also locks the pointer; showing unlocks it and shows the last image
// or non-temporary system cursor again ("left_ptr" when none was set).
void WaylandWindow::showPointerCursor(bool_t p_show)
{
    // The base call comes first and runs even without a system display. lockPointer, called below,
    // refuses while m_pointerCursorShown is set.
    Window::showPointerCursor(p_show);
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot set pointer cursor with NULL system display");
        return;
    }
    if (!p_show) {
        setPointerSurface(nullptr, 0, 0);
        lockPointer();
        return;
    }
    // The lock and its motion state go before the cursor is shown, so later deltas come from
    // ordinary pointer motion.
    unlockPointer();
    // The surface still holds its last committed buffer, so setting it on the pointer again is
    // enough; nothing is attached anew.
    if (m_cursorSurface != nullptr) {
        setPointerSurface(m_cursorSurface, m_cursorHotspot.x, m_cursorHotspot.y);
    } else {
        setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_RESERVED_15, 0);
    }
}

// A lock that is not possible is not reported.
bool_t WaylandWindow::lockPointer()
{
    // A shown cursor is never locked. showPointerCursor calls this on hiding, and
    // consumePointerDelta calls it again on each read while the cursor is hidden.
    if (m_surface == nullptr || m_systemDisplay == nullptr || m_pointerCursorShown) {
        return 0;
    }
    // A result of 1 means that both objects exist, not that the lock is active; only
    // lockedPointerLocked sets m_pointerLocked.
    if (m_relativePointer != nullptr && m_lockedPointer != nullptr) {
        return 1;
    }
    WaylandSystemDisplay* display = getWaylandDisplay();
    // All three are needed, and nothing is created when one is absent. A later call can still
    // succeed once they are there.
    if (display->m_pointer == nullptr || display->m_relativePointerManager == nullptr ||
        display->m_pointerConstraints == nullptr) {
        return 0;
    }
    // Each object is created only if it is missing, so a call after a partial failure adds just
    // the other one.
    if (m_relativePointer == nullptr) {
        m_relativePointer = vek_waylandCreate<zwp_relative_pointer_v1>(
            display->m_relativePointerManager, ZWP_RELATIVE_POINTER_MANAGER_V1_GET_RELATIVE_POINTER,
            &vek_zwp_relative_pointer_v1_interface, nullptr, display->m_pointer);
        if (m_relativePointer != nullptr) {
            // libwayland keeps a pointer to the listener table, not a copy, so the table is a
            // member of the window and not a local.
            m_relativePointerListener = {&relativePointerMotion};
            vek_waylandListen(m_relativePointer, &m_relativePointerListener, this);
        }
    }
    if (m_lockedPointer == nullptr) {
        // Persistent: the compositor locks again whenever it can.
        m_lockedPointer = vek_waylandCreate<zwp_locked_pointer_v1>(
            display->m_pointerConstraints, ZWP_POINTER_CONSTRAINTS_V1_LOCK_POINTER, &vek_zwp_locked_pointer_v1_interface,
            nullptr, m_surface, display->m_pointer, static_cast<wl_region*>(nullptr),
            static_cast<uint32_t>(ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_PERSISTENT));
        // The relative pointer is kept, and the next attempt reuses it.
        if (m_lockedPointer == nullptr) {
            return 0;
        }
        m_lockedPointerListener = {&lockedPointerLocked, &lockedPointerUnlocked};
        vek_waylandListen(m_lockedPointer, &m_lockedPointerListener, this);
        // The hint is the window's centre, where the compositor may place the pointer once the
        // lock ends. A width of 1280 sends 640 * 256 = 163840 units.
        vek_waylandRequest(m_lockedPointer, ZWP_LOCKED_POINTER_V1_SET_CURSOR_POSITION_HINT, toFixed(m_rect.width / 2.0),
                           toFixed(m_rect.height / 2.0));
        // The position hint takes effect only with a commit of the surface, which also applies
        // anything else pending on it. The flush then sends the requests without waiting for the
        // next dispatch.
        vek_waylandRequest(m_surface, WL_SURFACE_COMMIT);
        VEK_WAYLAND_CLIENT(wl_display_flush)(display->m_display);
    }
    return m_relativePointer != nullptr && m_lockedPointer != nullptr ? 1 : 0;
}

// Destroyed objects deliver no more events, so no unlocked event will reset the state; the flag,
// the sums and the remembered position are cleared here by hand. This drops motion not yet
// consumed.
void WaylandWindow::unlockPointer()
{
    vek_waylandRequestDestroy(m_lockedPointer, ZWP_LOCKED_POINTER_V1_DESTROY);
    m_lockedPointer = nullptr;
    vek_waylandRequestDestroy(m_relativePointer, ZWP_RELATIVE_POINTER_V1_DESTROY);
    m_relativePointer = nullptr;
    m_pointerLocked = 0;
    m_pointerDelta = Vector2<int32_t>(0, 0);
    m_hasPointerPosition = 0;
    m_relativeMotion[0] = 0;
    m_relativeMotion[1] = 0;
}

// The sums keep the remainders, so fractions of a pixel carry over.
bool_t WaylandWindow::consumePointerDelta(Vector2<int32_t>& p_delta)
{
    // The lock may not have been possible when the cursor was hidden, for example before the
    // surface existed, so each read while hidden tries again.
    if (!m_pointerCursorShown) {
        lockPointer();
    }
    if (m_pointerLocked) {
        // The sums are in 1/256 pixel. Division truncates toward zero and the remainder keeps its
        // sign: -300 gives a delta of -1 and leaves -44 for the next call. Whatever the clamp cuts
        // off is lost, since only the remainder is kept.
        p_delta = Vector2<int32_t>(clampToInt32(m_relativeMotion[0] / 256), clampToInt32(m_relativeMotion[1] / 256));
        m_relativeMotion[0] %= 256;
        m_relativeMotion[1] %= 256;
    } else {
        p_delta = m_pointerDelta;
    }
    // Cleared in both cases, so a delta is handed out once.
    m_pointerDelta = Vector2<int32_t>(0, 0);
    // With either lock object present the result is 1 even before the lock is active; otherwise it
    // tells whether the pointer is inside the window.
    return m_relativePointer != nullptr || m_lockedPointer != nullptr ? 1 : m_pointerInside;
}

// The accelerated deltas and the time stamp are not used; motion before the
// compositor activates the lock is dropped.
void WaylandWindow::relativePointerMotion(void* p_data, zwp_relative_pointer_v1*, uint32_t, uint32_t, wl_fixed_t,
                                          wl_fixed_t, wl_fixed_t p_dxUnaccel, wl_fixed_t p_dyUnaccel)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    if (window->m_pointerLocked) {
        window->m_relativeMotion[0] += int64_t(p_dxUnaccel);
        window->m_relativeMotion[1] += int64_t(p_dyUnaccel);
    }
}

// An active lock starts from zero: the ordinary delta gathered until now is dropped, so movement
// from before the lock is not mixed with relative motion.
void WaylandWindow::lockedPointerLocked(void* p_data, zwp_locked_pointer_v1*)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    window->m_pointerLocked = 1;
    window->m_pointerDelta = Vector2<int32_t>(0, 0);
    window->m_hasPointerPosition = 0;
    window->m_relativeMotion[0] = 0;
    window->m_relativeMotion[1] = 0;
}

// The lock is persistent: it stays requested.
void WaylandWindow::lockedPointerUnlocked(void* p_data, zwp_locked_pointer_v1*)
{
    WaylandWindow* window = static_cast<WaylandWindow*>(p_data);
    VEK_ASSERT(window != NULL);
    // From here on consumePointerDelta returns m_pointerDelta again, until the compositor reports
    // the lock once more. Relative motion not yet read is dropped.
    window->m_pointerLocked = 0;
    window->m_hasPointerPosition = 0;
    window->m_relativeMotion[0] = 0;
    window->m_relativeMotion[1] = 0;
}

}  // namespace vek
