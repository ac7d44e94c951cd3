/*
 * Loads the icon image beside the executable, scales it to each icon size and stores the result as
 * a property of the X11 window. Each step that fails or finds nothing returns quietly, leaving the
 * window's icon as it was. The image is needed only until the pixel data is built, so it is
 * released before the first X call.
 */
#include "game/loaders/quorvantis_window_icon.h"

#include "game/support/quorvantis_display_kinds.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"

#include <cstdint>

// Xlib last: its macros (Complex, None, Status) clash with framework names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace quorvantis {

namespace {

constexpr uint32_t kIconSizes[] = {32, 64, 128};

void appendPixels(std::vector<unsigned long>& p_data, const vek::IImage* p_image)
{
    // Width and height lead each block, so a reader can find the next one: size 32 adds 2 + 1024 =
    // 1026 elements, and all three sizes together 21510.
    const uint32_t width = p_image->getWidth();
    const uint32_t height = p_image->getHeight();
    p_data.push_back(width);
    p_data.push_back(height);
    const uint8_t* rows = static_cast<const uint8_t*>(p_image->getData());
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, which may exceed width * 4; the cast keeps the product
        // from wrapping at 32 bits.
        const uint8_t* pixel = rows + static_cast<size_t>(y) * p_image->getPitch();
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            // Bytes R 1, G 2, B 3, A 255 become 0xFF010203.
            p_data.push_back(static_cast<unsigned long>(pixel[3]) << 24 | static_cast<unsigned long>(pixel[0]) << 16 |
                             static_cast<unsigned long>(pixel[1]) << 8 | static_cast<unsigned long>(pixel[2]));
        }
    }
}

}  // namespace

std::vector<unsigned long> buildWindowIconData(const vek::IImage* p_image)
{
    std::vector<unsigned long> data;
    vek::IImage* scratch = dynamic_cast<vek::IImage*>(
        vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String()));
    if (scratch == nullptr) {
        return data;
    }
    for (uint32_t size : kIconSizes) {
        // One scratch image is set up anew for each size, in the source's format, so the byte
        // order appendPixels relies on carries over.
        scratch->init(size, size, 0, p_image->getFormat(), p_image->getColorSpace(), vek::PixelFormatEnum(0), 0);
        if (p_image->stretch(scratch, vek::VEK_INTERPOLATION_LINEAR, vek::VEK_SUBSAMPLING_AREA)) {
            appendPixels(data, scratch);
        }
    }
    scratch->release();
    return data;
}

void setWindowIcon(vek::IWindow* p_window)
{
    if (p_window == nullptr || p_window->getSystemDisplayType() != kX11DisplayKind || p_window->getOSWindow() == 0 ||
        p_window->getOSDisplay() == 0) {
        return;
    }
    vek::String path;
    if (!vek_getExecutableDirectory(path) || path.isEmpty()) {
        return;
    }
    path += "Quorvantis.png";
    if (!vek_pathExists(path)) {
        return;
    }
    vek::IObject* imported =
        vek_importFromFile(vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, path, vek::String("png"), nullptr);
    vek::IImage* image = dynamic_cast<vek::IImage*>(imported);
    if (image == nullptr) {
        // An object of another type still holds the import's reference and must be released.
        if (imported != nullptr) {
            imported->release();
        }
        return;
    }
    // appendPixels reads four bytes per pixel in R, G, B, A order, so other formats are converted
    // first.
    if (!image->convertInPlace(vek::VEK_PIXEL_FORMAT_RGBA_32, vek::PixelFormatEnum(0))) {
        image->release();
        return;
    }
    const std::vector<unsigned long> data = buildWindowIconData(image);
    image->release();
    if (data.empty()) {
        return;
    }
    // No call on a connection found lost, before or between the calls: Xlib
    // would spin or wait there for ever.
    Display* display = reinterpret_cast<Display*>(p_window->getOSDisplay());
    if (vek_isDisplayConnectionLost(display)) {
        return;
    }
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (vek_isDisplayConnectionLost(display)) {
        return;
    }
    // With format 32 Xlib reads an array of C longs, even where a long has 64 bits; hence the
    // unsigned long elements and a length counted in elements, not bytes.
    XChangeProperty(display, static_cast<::Window>(p_window->getOSWindow()), property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    if (!vek_isDisplayConnectionLost(display)) {
        XFlush(display);
    }
}

}  // namespace quorvantis
