// The cursors of the Wayland windows: the theme names looked up for each
// system cursor, and the pixels of an image cursor in a shared-memory file
// (ARGB8888, blue, green, red, alpha in memory) that becomes a wl_buffer.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_CURSORS_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_CURSORS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_system_enums.h"
#include "vek_system/wayland/vek_wayland_protocols.h"

#include <cstdint>

// The theme names of each cursor, primary first; the alternative is looked
// up when the theme has no cursor of the primary name.
#define VEK_WAYLAND_CURSOR_NAMES(X)                                                  \
    X(VEK_SYSTEM_POINTER_CURSOR_DEFAULT, "left_ptr", "left_ptr")                     \
    X(VEK_SYSTEM_POINTER_CURSOR_WAIT, "watch", "watch")                              \
    X(VEK_SYSTEM_POINTER_CURSOR_ARROW, "left_ptr", "left_ptr")                       \
    X(VEK_SYSTEM_POINTER_CURSOR_CROSS, "cross", "cross")                             \
    X(VEK_SYSTEM_POINTER_CURSOR_HELP, "help", "question_arrow")                      \
    X(VEK_SYSTEM_POINTER_CURSOR_ICON, "icon", "icon")                                \
    X(VEK_SYSTEM_POINTER_CURSOR_NOT_ALLOWED, "not-allowed", "crossed_circle")        \
    X(VEK_SYSTEM_POINTER_CURSOR_SIZE_ALL, "size_all", "fleur")                       \
    X(VEK_SYSTEM_POINTER_CURSOR_MOVE, "size_all", "fleur")                           \
    X(VEK_SYSTEM_POINTER_CURSOR_SIZE_BDIAG, "size_bdiag", "fd_double_arrow")         \
    X(VEK_SYSTEM_POINTER_CURSOR_SIZE_VERTICAL, "size_ver", "sb_v_double_arrow")      \
    X(VEK_SYSTEM_POINTER_CURSOR_SIZE_FDIAG, "size_fdiag", "bd_double_arrow")         \
    X(VEK_SYSTEM_POINTER_CURSOR_SIZE_HORIZONTAL, "size_hor", "sb_h_double_arrow")    \
    X(VEK_SYSTEM_POINTER_CURSOR_UP_ARROW, "arrow", "arrow")                          \
    X(VEK_SYSTEM_POINTER_CURSOR_BUSY, "wait", "watch")                               \
    X(VEK_SYSTEM_POINTER_CURSOR_RESERVED_15, "left_ptr", "left_ptr")                 \
    X(VEK_SYSTEM_POINTER_CURSOR_RESERVED_16, "left_ptr", "left_ptr")                 \
    X(VEK_SYSTEM_POINTER_CURSOR_TEXT, "text", "xterm")

namespace vek {

// The primary or the alternative name of p_cursor; "left_ptr" for a value
// the table does not hold. Also called cursorName.
const char* vek_getWaylandCursorName(SystemPointerCursorEnum p_cursor, bool_t p_alternative);

// p_size x p_scale truncated toward zero; 0 when that is below 1 pixel or
// too wide for an int32 stride, or p_scale is not finite.
uint32_t vek_scaleWaylandCursorSize(uint32_t p_size, double p_scale);

// The XOR mask's shape in black with a one-pixel white outline, drawn into
// p_colorImage (BGRA, of the mask's size) inside a one-pixel border; the
// results of the draws are not looked at.
void vek_drawSimulatedMonochromeCursor(IImage* p_colorImage, const IImage* p_xorMaskImage);

// The pixels of one image cursor: a "cursor-shm" file of width x height
// ARGB8888 pixels mapped shared, made into a buffer by createBuffer. The
// file and the mapping go with the object at the latest.
class WaylandCursorPixels {
public:
    WaylandCursorPixels() = default;
    ~WaylandCursorPixels();
    WaylandCursorPixels(const WaylandCursorPixels&) = delete;
    WaylandCursorPixels& operator=(const WaylandCursorPixels&) = delete;

    // False when the file cannot be made, sized or mapped, or its size
    // exceeds an shm pool's int32.
    bool_t map(uint32_t p_width, uint32_t p_height);
    // A new image bound to the mapping as BGRA_32 in RGB.
    IImage* newBoundImage() const;
    // The pool's buffer (format ARGB8888) of the file; the pool, the
    // mapping and the file go. Null when the client library fails.
    wl_buffer* createBuffer(wl_shm* p_shm);

    uint64_t getSize() const { return uint64_t(m_stride) * m_height; }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_stride = 0;

private:
    void unmap();

    int32_t m_fd = -1;
    void* m_data = nullptr;
};

}  // namespace vek

#endif
