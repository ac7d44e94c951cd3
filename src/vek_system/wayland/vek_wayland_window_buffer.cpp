// The Wayland window's pixels: the shared-memory buffer that follows the
// window rectangle, drawImage into its mapping, and device rendering,
// during which the window keeps no buffer.
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"

#include <cstdint>
#include <cstdio>

#include <sys/mman.h>
#include <unistd.h>

namespace vek {

namespace {

// The shm pool's size is an int32.
constexpr uint64_t kLargestBufferSize = 0x7FFFFFFF;

}  // namespace

int32_t WaylandWindow::createShmFile(uint32_t p_size, const char* p_name)
{
    char path[256];
    std::snprintf(path, sizeof(path), "/tmp/%s-XXXXXX", p_name);
    const int fd = mkstemp(path);
    if (fd < 0) {
        return -1;
    }
    unlink(path);
    if (ftruncate(fd, static_cast<off_t>(p_size)) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void WaylandWindow::destroyBuffer()
{
    if (m_buffer == nullptr) {
        return;
    }
    vek_waylandRequestDestroy(m_buffer, WL_BUFFER_DESTROY);
    if (m_bufferData != nullptr) {
        munmap(m_bufferData, size_t(m_bufferWidth) * 4 * size_t(m_bufferHeight));
    }
}

void WaylandWindow::setWindowGeometry(int32_t p_width, int32_t p_height)
{
    if (m_xdgSurface != nullptr) {
        vek_waylandRequest(m_xdgSurface, XDG_SURFACE_SET_WINDOW_GEOMETRY, 0, 0, p_width, p_height);
        m_geometryWidth = p_width;
        m_geometryHeight = p_height;
    }
}

// A size below 1 pixel, a pool above the int32 range, or a file that cannot
// be made, sized or mapped leave the window without a buffer (drawImage then
// refuses), with a warning. The geometry set at start stays with the surface
// while a device renders: it follows every configured size, or the
// compositor finds the device's frames outside the configured state.
void WaylandWindow::updateSurfaceBuffer()
{
    // Checked in 64 bits before anything is truncated to 32.
    const double width = m_rect.width;
    const double height = m_rect.height;
    const bool_t inRange = width >= 1.0 && height >= 1.0 && width <= double(kLargestBufferSize) &&
                           height <= double(kLargestBufferSize);
    if (m_graphicsDeviceAttached) {
        if (inRange) {
            setWindowGeometry(static_cast<int32_t>(width), static_cast<int32_t>(height));
        }
        return;
    }
    destroyBuffer();
    m_buffer = nullptr;
    m_bufferData = nullptr;
    m_bufferWidth = 0;
    m_bufferHeight = 0;
    WaylandSystemDisplay* display = getWaylandDisplay();
    const uint64_t stride = inRange ? static_cast<uint64_t>(width) * 4 : 0;
    const uint64_t rows = inRange ? static_cast<uint64_t>(height) : 0;
    if (!inRange || rows > kLargestBufferSize / stride) {
        VEK_LOG_WARN("Cannot make a window buffer of %gx%g pixels", width, height);
        return;
    }
    const int32_t bufferWidth = static_cast<int32_t>(stride / 4);
    const int32_t bufferHeight = static_cast<int32_t>(rows);
    const uint64_t size = stride * rows;
    const int32_t fd = createShmFile(static_cast<uint32_t>(size), "wayland-shm");
    if (fd < 0) {
        VEK_LOG_WARN("Unable to create shared memory file of %llu bytes", static_cast<unsigned long long>(size));
        return;
    }
    void* data = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        VEK_LOG_WARN("Unable to map shared memory file of %llu bytes", static_cast<unsigned long long>(size));
        close(fd);
        return;
    }
    wl_shm_pool* pool = vek_waylandCreate<wl_shm_pool>(display->m_shm, WL_SHM_CREATE_POOL, &vek_wl_shm_pool_interface,
                                                       nullptr, fd, static_cast<int32_t>(size));
    if (pool != nullptr) {
        m_buffer = vek_waylandCreate<wl_buffer>(pool, WL_SHM_POOL_CREATE_BUFFER, &vek_wl_buffer_interface, nullptr,
                                                0, bufferWidth, bufferHeight, static_cast<int32_t>(stride),
                                                static_cast<uint32_t>(WL_SHM_FORMAT_XRGB8888));
    }
    vek_waylandRequestDestroy(pool, WL_SHM_POOL_DESTROY);
    close(fd);
    if (m_buffer == nullptr) {
        VEK_LOG_WARN("Unable to create a window buffer of %dx%d pixels", bufferWidth, bufferHeight);
        munmap(data, size_t(size));
        return;
    }
    m_bufferData = data;
    m_bufferWidth = bufferWidth;
    m_bufferHeight = bufferHeight;
    setWindowGeometry(bufferWidth, bufferHeight);
    vek_waylandRequest(m_surface, WL_SURFACE_ATTACH, m_buffer, 0, 0);
    vek_waylandRequest(m_surface, WL_SURFACE_DAMAGE_BUFFER, 0, 0, bufferWidth, bufferHeight);
    vek_waylandRequest(m_surface, WL_SURFACE_COMMIT);
}

// The image is converted straight into the buffer's mapping through an
// image bound to it; buffer pixels outside the image keep their values.
bool_t WaylandWindow::drawImage(const IImage* p_image)
{
    if (m_surface == nullptr) {
        VEK_LOG_WARN("Window is not started yet");
        return 0;
    }
    if (m_buffer == nullptr) {
        VEK_LOG_WARN("No buffer is attached to window surface");
        return 0;
    }
    if (p_image == nullptr) {
        VEK_LOG_WARN("Cannot draw NULL image");
        return 0;
    }
    IImage* tmpImage = vek_createObject<IImage>();
    VEK_ASSERT(tmpImage != NULL);
    tmpImage->bindFixedSizeData(m_bufferData, static_cast<uint32_t>(m_bufferWidth),
                                static_cast<uint32_t>(m_bufferHeight), static_cast<uint32_t>(m_bufferWidth) * 4,
                                VEK_PIXEL_FORMAT_BGRA_32, VEK_COLOR_SPACE_RGB, static_cast<PixelFormatEnum>(0), 0);
    const bool_t converted = p_image->convert(0, 0, 0, tmpImage, 0, 0);
    tmpImage->release();
    if (!converted) {
        VEK_LOG_WARN("Unable to draw image");
        return 0;
    }
    vek_waylandRequest(m_surface, WL_SURFACE_ATTACH, m_buffer, 0, 0);
    vek_waylandRequest(m_surface, WL_SURFACE_DAMAGE_BUFFER, 0, 0, m_bufferWidth, m_bufferHeight);
    vek_waylandRequest(m_surface, WL_SURFACE_COMMIT);
    return 1;
}

void WaylandWindow::applyImage()
{
    if (m_surface != nullptr && m_buffer != nullptr && m_image != nullptr) {
        getTopLevelWindow()->drawImage(m_image);
    }
}

void WaylandWindow::setGraphicsDeviceAttached(bool_t p_attached)
{
    Window::setGraphicsDeviceAttached(p_attached);
    if (m_surface == nullptr) {
        return;
    }
    if (!p_attached) {
        updateSurfaceBuffer();
        return;
    }
    destroyBuffer();
    m_buffer = nullptr;
    m_bufferData = nullptr;
    m_bufferWidth = 0;
    m_bufferHeight = 0;
    vek_waylandRequest(m_surface, WL_SURFACE_ATTACH, static_cast<wl_buffer*>(nullptr), 0, 0);
    vek_waylandRequest(m_surface, WL_SURFACE_COMMIT);
}

}  // namespace vek
