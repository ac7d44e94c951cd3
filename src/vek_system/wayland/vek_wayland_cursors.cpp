#include "vek_system/wayland/vek_wayland_cursors.h"

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_window.h"

#include <cmath>

#include <sys/mman.h>
#include <unistd.h>

namespace vek {

namespace {

// The shm pool's size and the buffer's stride are int32 values.
constexpr uint64_t kLargestPoolSize = 0x7FFFFFFF;

}  // namespace

const char* vek_getWaylandCursorName(SystemPointerCursorEnum p_cursor, bool_t p_alternative)
{
    switch (p_cursor) {
#define VEK_WAYLAND_CURSOR_NAME_CASE(p_value, p_primary, p_other) \
    case p_value:                                                 \
        return p_alternative ? p_other : p_primary;
        VEK_WAYLAND_CURSOR_NAMES(VEK_WAYLAND_CURSOR_NAME_CASE)
#undef VEK_WAYLAND_CURSOR_NAME_CASE
    default:
        return "left_ptr";
    }
}

uint32_t vek_scaleWaylandCursorSize(uint32_t p_size, double p_scale)
{
    const double size = double(p_size) * p_scale;
    return std::isfinite(size) && size >= 1.0 && size <= double(kLargestPoolSize / 4) ? static_cast<uint32_t>(size)
                                                                                       : 0;
}

// The image module's drawMask reads the mask from the position and paints
// the rectangle: the inner rectangle of the image, with the mask read one
// pixel left, right, up and down of its place for the outline.
void vek_drawSimulatedMonochromeCursor(IImage* p_colorImage, const IImage* p_xorMaskImage)
{
    const Rect<int> inside(1, 1, static_cast<int>(p_colorImage->getWidth()) - 2,
                           static_cast<int>(p_colorImage->getHeight()) - 2);
    const Vector2<int> outlineOrigins[] = {Vector2<int>(0, 1), Vector2<int>(2, 1), Vector2<int>(1, 0),
                                           Vector2<int>(1, 2)};
    const ColorRGBA<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    for (const Vector2<int>& origin : outlineOrigins) {
        p_colorImage->drawMask(origin, p_xorMaskImage, inside, white);
    }
    p_colorImage->drawMask(Vector2<int>(1, 1), p_xorMaskImage, inside, ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f));
}

WaylandCursorPixels::~WaylandCursorPixels()
{
    unmap();
}

void WaylandCursorPixels::unmap()
{
    if (m_data != nullptr) {
        munmap(m_data, size_t(getSize()));
        m_data = nullptr;
    }
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool_t WaylandCursorPixels::map(uint32_t p_width, uint32_t p_height)
{
    unmap();
    m_width = p_width;
    m_height = p_height;
    m_stride = p_width <= kLargestPoolSize / 4 ? p_width * 4 : 0;
    const uint64_t size = getSize();
    if (size == 0 || size > kLargestPoolSize) {
        return 0;
    }
    m_fd = WaylandWindow::createShmFile(static_cast<uint32_t>(size), "cursor-shm");
    if (m_fd < 0) {
        return 0;
    }
    void* data = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (data == MAP_FAILED) {
        unmap();
        return 0;
    }
    m_data = data;
    return 1;
}

IImage* WaylandCursorPixels::newBoundImage() const
{
    IImage* tmpImage = vek_createObject<IImage>();
    VEK_ASSERT(tmpImage != NULL);
    tmpImage->bindFixedSizeData(m_data, m_width, m_height, m_stride, VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB,
                                static_cast<PixelFormatEnum>(0), 0);
    return tmpImage;
}

wl_buffer* WaylandCursorPixels::createBuffer(wl_shm* p_shm)
{
    wl_shm_pool* pool = vek_waylandCreate<wl_shm_pool>(p_shm, WL_SHM_CREATE_POOL, &vek_wl_shm_pool_interface, nullptr,
                                                       m_fd, static_cast<int32_t>(getSize()));
    wl_buffer* buffer = nullptr;
    if (pool != nullptr) {
        buffer = vek_waylandCreate<wl_buffer>(pool, WL_SHM_POOL_CREATE_BUFFER, &vek_wl_buffer_interface, nullptr, 0,
                                              static_cast<int32_t>(m_width), static_cast<int32_t>(m_height),
                                              static_cast<int32_t>(m_stride),
                                              static_cast<uint32_t>(WL_SHM_FORMAT_ARGB8888));
    }
    vek_waylandRequestDestroy(pool, WL_SHM_POOL_DESTROY);
    unmap();
    return buffer;
}

}  // namespace vek
