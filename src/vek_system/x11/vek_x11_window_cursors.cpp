/*
 * Turns framework images into X cursors and shows them on the window. Colour and masked-colour
 * images go straight to a shared helper, while a monochrome mask is first redrawn as a black shape
 * with a white outline and then takes the same path. The helper uploads the pixels through an
 * XImage and a pixmap, wraps them in an XRender picture and swaps the resulting cursor into the
 * window. The window must have been started, since its connection, screen and window id are used
 * throughout. The cursor in use is replaced only after the server has accepted every request for
 * the new one.
 */
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_picture_enums.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>

#include <cstdlib>

namespace vek {

namespace {

const char* cursorTypeName(PointerCursorTypeEnum p_type)
{
    switch (p_type) {
    case VEK_POINTER_CURSOR_TYPE_COLOR:
        return "Color";
    case VEK_POINTER_CURSOR_TYPE_MASKED_COLOR:
        return "MaskedColor";
    default:
        return "Monochrome";
    }
}

// p_value x p_scale truncated, 0 when it is not a size X accepts.
uint32_t scaledSize(uint32_t p_value, double p_scale)
{
    // The range is tested on the double, because converting an out-of-range double to an integer
    // is undefined. 32 at 1.5 gives 48, while 3 at 0.25 gives 0.75 and so 0.
    const double size = double(p_value) * p_scale;
    return size >= 1.0 && size <= 32767.0 ? static_cast<uint32_t>(size) : 0;
}

IImage* newImage()
{
    IImage* image = vek_createObject<IImage>();
    return image;
}

}  // namespace

// Makes a cursor of p_image (BGRA after conversion or stretching to p_width x
// p_height) and defines it; false with a warning when a step fails.
static bool_t defineImageCursor(X11Window* p_window, const IImage* p_image, uint32_t p_width, uint32_t p_height,
                                bool_t p_stretch, int p_hotX, int p_hotY, const char* p_failure)
{
    Display* display = p_window->m_display;
    const ::Window window = static_cast<::Window>(p_window->m_window);
    // X errors arrive asynchronously, so the mark is taken before the first request and checked
    // after the XSync below.
    const unsigned long mark = vek_markX11Errors(display);
    // Depth 32 leaves room for an alpha channel and matches the ARGB32 picture format used below.
    const Pixmap pixmap = XCreatePixmap(display, window, p_width, p_height, 32);
    XImage* xImage = XCreateImage(display, DefaultVisual(display, p_window->m_screen), 32, ZPixmap, 0, nullptr,
                                  p_width, p_height, 32, 0);
    if (xImage == nullptr) {
        XFreePixmap(display, pixmap);
        VEK_LOG_WARN("%s", p_failure);
        return 0;
    }
    // XDestroyImage frees this buffer along with the image, so it has to come from malloc. Xlib
    // computed bytes_per_line, as 0 was passed for it, and the size_t cast keeps the product out
    // of int range limits: 131068 bytes by 32767 rows exceeds an int.
    xImage->data = static_cast<char*>(std::malloc(size_t(xImage->bytes_per_line) * p_height));
    IImage* bound = newImage();
    VEK_ASSERT(bound != NULL);
    bool_t converted = 0;
    if (xImage->data != nullptr) {
        // The bound image writes directly into the XImage's memory, so it is released before
        // XDestroyImage frees that memory.
        bound->bindFixedSizeData(xImage->data, p_width, p_height, static_cast<uint32_t>(xImage->bytes_per_line),
                                 VEK_PIXEL_FORMAT_BGRA_32, static_cast<ColorSpaceEnum>(1),
                                 static_cast<PixelFormatEnum>(0), 0);
        converted = p_stretch ? p_image->stretch(bound, VEK_INTERPOLATION_LINEAR, VEK_SUBSAMPLING_NONE)
                              : p_image->convert(0, 0, 0, bound, 0, 0);
    }
    bound->release();
    if (!converted) {
        VEK_LOG_WARN("%s", p_failure);
        XDestroyImage(xImage);
        XFreePixmap(display, pixmap);
        return 0;
    }
    // The GC is made for the pixmap, not the window, because a GC works only with drawables of its
    // own depth.
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, xImage, 0, 0, 0, 0, p_width, p_height);
    XFreeGC(display, gc);
    XDestroyImage(xImage);
    const Picture picture =
        XRenderCreatePicture(display, pixmap, XRenderFindStandardFormat(display, PictStandardARGB32), 0, nullptr);
    // A negative hot spot becomes 0, as the cast to unsigned would turn it into a huge coordinate.
    const Cursor cursor = XRenderCreateCursor(display, picture, static_cast<unsigned int>(p_hotX < 0 ? 0 : p_hotX),
                                              static_cast<unsigned int>(p_hotY < 0 ? 0 : p_hotY));
    XRenderFreePicture(display, picture);
    XFreePixmap(display, pixmap);
    XSync(display, False);
    // A request failed: the previous cursor stays.
    if (vek_hasX11ErrorSince(display, mark)) {
        VEK_LOG_WARN("Unable to create the cursor of %ux%u", p_width, p_height);
        return 0;
    }
    // The new cursor is defined before the old one is freed, and m_cursor then holds the one to
    // free next time.
    XDefineCursor(display, window, cursor);
    XFlush(display);
    if (p_window->m_cursor != 0) {
        XFreeCursor(display, p_window->m_cursor);
    }
    p_window->m_cursor = cursor;
    return 1;
}

// Returns true without touching the cursor for an unknown type or a monochrome mask under 3 pixels
// on a side. The last parameter is ignored.
bool_t X11Window::setPointerCursor(const IImage* p_colorImage, const IImage* p_andMaskImage,
                                   const IImage* p_xorMaskImage, const Vector2<int32_t>& p_hotSpot,
                                   PointerCursorTypeEnum p_type, double p_scale, bool_t)
{
    if (m_window == 0) {
        VEK_LOG_WARN("Window is not started yet");
        return 0;
    }
    // The hot spot scales with the image and truncates towards zero: 5 at 1.5 becomes 7.
    const int hotX = static_cast<int>(p_hotSpot.x * p_scale);
    const int hotY = static_cast<int>(p_hotSpot.y * p_scale);
    if (p_type == VEK_POINTER_CURSOR_TYPE_COLOR || p_type == VEK_POINTER_CURSOR_TYPE_MASKED_COLOR) {
        if (p_colorImage == nullptr) {
            VEK_LOG_WARN("Cannot set NULL color image with cursor type:%s", cursorTypeName(p_type));
            return 0;
        }
        const bool_t stretch = p_scale != 1.0;
        const uint32_t width = stretch ? scaledSize(p_colorImage->getWidth(), p_scale) : p_colorImage->getWidth();
        const uint32_t height = stretch ? scaledSize(p_colorImage->getHeight(), p_scale) : p_colorImage->getHeight();
        String failure;
        failure.format("Unable to convert color image for the cursor to set with type:%s", cursorTypeName(p_type));
        // scaledSize already limits stretched sizes; the upper bound matters for unscaled images,
        // whose size comes directly from the image.
        if (width == 0 || height == 0 || width > 32767 || height > 32767) {
            VEK_LOG_WARN("%s", failure.getData());
            return 0;
        }
        return defineImageCursor(this, p_colorImage, width, height, stretch, hotX, hotY, failure.getData());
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
    // The AND mask supplies only the cursor's size; the shape comes from the XOR mask.
    const uint32_t width = p_andMaskImage->getWidth();
    const uint32_t height = p_andMaskImage->getHeight();
    // The outline needs a one-pixel border on each side, so a smaller mask would have no inner
    // pixels to draw.
    if (width < 3 || height < 3) {
        return 1;
    }
    if (width > 32767 || height > 32767) {
        VEK_LOG_WARN("Unable to convert XOR mask image for the cursor to set with type:Monochrome");
        return 0;
    }
    IImage* xorMaskImage = newImage();
    VEK_ASSERT(xorMaskImage != NULL);
    xorMaskImage->init(width, height, 0, static_cast<PixelFormatEnum>(53), static_cast<ColorSpaceEnum>(1),
                       static_cast<PixelFormatEnum>(0), 0);
    // Copies only the area both masks share: a 32x32 AND mask with a 32x64 XOR mask converts
    // 32x32.
    const uint32_t convertWidth = p_xorMaskImage->getWidth() < width ? p_xorMaskImage->getWidth() : width;
    const uint32_t convertHeight = p_xorMaskImage->getHeight() < height ? p_xorMaskImage->getHeight() : height;
    if (!p_xorMaskImage->convert(0, convertWidth, convertHeight, xorMaskImage, 0, 0)) {
        VEK_LOG_WARN("Unable to convert XOR mask image for the cursor to set with type:Monochrome");
        xorMaskImage->release();
        return 0;
    }
    IImage* colorImage = newImage();
    VEK_ASSERT(colorImage != NULL);
    colorImage->init(width, height, 0, VEK_PIXEL_FORMAT_BGRA_32, static_cast<ColorSpaceEnum>(1),
                     static_cast<PixelFormatEnum>(0), 0);
    colorImage->clearWithColor(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f));
    // The inner rectangle of the image; the mask is read from the origins.
    const Rect<int> maskRect(1, 1, static_cast<int>(width) - 2, static_cast<int>(height) - 2);
    const ColorRGBA<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    // Each origin is one pixel off (1, 1), so the four white passes shift the shape right, left,
    // down and up. For a width of 32 the inner rectangle is 30 wide, and reading from column 2
    // ends at column 31, still inside the mask.
    const Vector2<int> whiteOrigins[] = {Vector2<int>(0, 1), Vector2<int>(2, 1), Vector2<int>(1, 0),
                                         Vector2<int>(1, 2)};
    for (const Vector2<int>& origin : whiteOrigins) {
        colorImage->drawMask(origin, xorMaskImage, maskRect, white);
    }
    // Drawn last and unshifted, the black shape covers the white except where it sticks out, which
    // leaves the outline.
    colorImage->drawMask(Vector2<int>(1, 1), xorMaskImage, maskRect, ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f));
    xorMaskImage->release();
    const bool_t stretch = p_scale != 1.0;
    // Scaling happens after the outline is drawn, so the outline grows with the shape: about two
    // pixels at a scale of 2.
    const uint32_t scaledWidth = stretch ? scaledSize(width, p_scale) : width;
    const uint32_t scaledHeight = stretch ? scaledSize(height, p_scale) : height;
    const char* failure = stretch ? "Unable to stretch simulated XOR image for the cursor to set with type:Monochrome"
                                  : "Unable to convert simulated XOR image for the cursor to set with type:Monochrome";
    bool_t done = 0;
    if (scaledWidth == 0 || scaledHeight == 0 || scaledWidth > 32767 || scaledHeight > 32767) {
        VEK_LOG_WARN("%s", failure);
    } else {
        done = defineImageCursor(this, colorImage, scaledWidth, scaledHeight, stretch, hotX, hotY, failure);
    }
    colorImage->release();
    return done;
}

}  // namespace vek
