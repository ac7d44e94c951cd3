#include "vek_system/x11/vek_xlib_screen_capture.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_common/system/vek_i_system_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>

// The pixel format of an XImage by its bytes per pixel: when the red mask
// lies below the blue mask, and otherwise. The byte formats are named in
// memory order, the packed 16-bit ones from the highest bits: red in the low
// bytes is RGB_24 and RGBA_32, red in the high bits of a 16-bit pixel is
// RGB_565_16_LE.
#define VEK_XLIB_IMAGE_PIXEL_FORMATS(X)                                          \
    X(1, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_PIXEL_FORMAT_LUMINANCE_8)             \
    X(2, VEK_PIXEL_FORMAT_BGR_565_16_LE, VEK_PIXEL_FORMAT_RGB_565_16_LE)         \
    X(3, VEK_PIXEL_FORMAT_RGB_24, VEK_PIXEL_FORMAT_BGR_24)                       \
    X(4, VEK_PIXEL_FORMAT_RGBA_32, VEK_PIXEL_FORMAT_BGRA_32)

namespace vek {

namespace {

constexpr uint32_t kDiffmapBlockSize = 32;
constexpr uint32_t kAlphaChannel = 3;
constexpr ColorSpaceEnum kColorSpaceRGB = static_cast<ColorSpaceEnum>(1);
constexpr PixelFormatEnum kNoPaletteFormat = static_cast<PixelFormatEnum>(0);

XlibScreenResourcesSource g_screenResourcesSource = nullptr;

XRRScreenResources* readScreenResources(Display* p_display)
{
    const ::Window root = DefaultRootWindow(p_display);
    if (g_screenResourcesSource != nullptr) {
        return g_screenResourcesSource(p_display, root);
    }
    return XRRGetScreenResources(p_display, root);
}

void setOutput(bool_t* p_output, bool_t p_value)
{
    if (p_output != nullptr) {
        *p_output = p_value;
    }
}

// Null with both flags set as given.
IScreenData* noScreenData(bool_t* p_refreshNeeded, bool_t* p_captured, bool_t p_refresh)
{
    setOutput(p_refreshNeeded, p_refresh);
    setOutput(p_captured, 0);
    return nullptr;
}

// The XImage as a new BGRA_32 image of p_modeSize (the caller's), or null,
// with a warning, for an unsupported pixel size. The XImage stays.
IImage* convertScreenImage(const XImage* p_shot, const XlibModeSize& p_modeSize)
{
    const int bytesPerPixel = p_shot->bits_per_pixel / 8;
    const PixelFormatEnum format = vek_getXImagePixelFormat(bytesPerPixel, p_shot->red_mask, p_shot->blue_mask);
    if (format == 0) {
        VEK_LOG_WARN("Unable to convert unsupported number of bytes per pixel: %d", bytesPerPixel);
        return nullptr;
    }
    const uint32_t width = static_cast<uint32_t>(p_shot->width);
    const uint32_t height = static_cast<uint32_t>(p_shot->height);
    IImage* currScreenImage = vek_createObject<IImage>();
    VEK_ASSERT(currScreenImage != NULL);
    currScreenImage->init(width, height, static_cast<uint32_t>(p_shot->bytes_per_line), format, kColorSpaceRGB,
                          kNoPaletteFormat, 0);
    const size_t shotSize = size_t(p_shot->bytes_per_line) * height;
    const size_t imageSize = currScreenImage->getDataSize();
    void* data = const_cast<void*>(currScreenImage->getData());
    if (data != nullptr && p_shot->data != nullptr) {
        std::memcpy(data, p_shot->data, shotSize < imageSize ? shotSize : imageSize);
    }
    if (width != p_modeSize.m_width || height != p_modeSize.m_height) {
        currScreenImage->stretchInPlace(p_modeSize.m_width, p_modeSize.m_height, 1, VEK_INTERPOLATION_LINEAR,
                                        VEK_SUBSAMPLING_NONE);
    }
    if (bytesPerPixel == 4) {
        currScreenImage->setChannelValue(1.0f, kAlphaChannel);
    }
    if (format != VEK_PIXEL_FORMAT_BGRA_32) {
        currScreenImage->convertInPlace(VEK_PIXEL_FORMAT_BGRA_32, kNoPaletteFormat);
    }
    return currScreenImage;
}

}  // namespace

PixelFormatEnum vek_getXImagePixelFormat(int p_bytesPerPixel, unsigned long p_redMask, unsigned long p_blueMask)
{
    const bool_t redBelowBlue = p_redMask < p_blueMask ? 1 : 0;
    switch (p_bytesPerPixel) {
#define VEK_XLIB_IMAGE_PIXEL_FORMAT_CASE(p_bytes, p_redBelowBlueFormat, p_otherFormat) \
    case p_bytes:                                                                      \
        return redBelowBlue ? p_redBelowBlueFormat : p_otherFormat;
        VEK_XLIB_IMAGE_PIXEL_FORMATS(VEK_XLIB_IMAGE_PIXEL_FORMAT_CASE)
#undef VEK_XLIB_IMAGE_PIXEL_FORMAT_CASE
    default:
        return static_cast<PixelFormatEnum>(0);
    }
}

void setXlibScreenResourcesSource(XlibScreenResourcesSource p_source)
{
    g_screenResourcesSource = p_source;
}

XlibScreenCapture::XlibScreenCapture() : ScreenCapture(), m_previousImage(nullptr)
{
    init_Backwards();
}

XlibScreenCapture::~XlibScreenCapture()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(XlibScreenCapture, ScreenCapture, VEK_XLIB_SCREEN_CAPTURE_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(XlibScreenCapture, ScreenCapture)

void XlibScreenCapture::init_Backwards()
{
    m_display = nullptr;
    m_crtc = 0;
    m_crtcRect = XlibCrtcRect{0, 0, 0, 0};
    m_modeSize = XlibModeSize{0, 0};
    m_previousImage = nullptr;
    m_initialized = 0;
}

void XlibScreenCapture::release_Backwards()
{
    vek_releaseCountedReference(m_previousImage);
}

const String& XlibScreenCapture::getImplementationName()
{
    static const String s_name("xlib");
    return s_name;
}

uint32_t XlibScreenCapture::getImplementationFlags()
{
    return 0;
}

uint32_t XlibScreenCapture::getSystemDisplayType()
{
    return 2;
}

bool_t XlibScreenCapture::isSupported()
{
    return 1;
}

uint32_t XlibScreenCapture::getWidth()
{
    return m_modeSize.m_width;
}

uint32_t XlibScreenCapture::getHeight()
{
    return m_modeSize.m_height;
}

bool_t XlibScreenCapture::isCapturing() const
{
    return m_initialized && ScreenCapture::m_initialized;
}

bool_t XlibScreenCapture::initialize()
{
    if (isCapturing()) {
        VEK_LOG_WARN("Screen capture is already initialized");
        return 0;
    }
    m_initialized = 0;
    if (!ScreenCapture::initialize()) {
        return 0;
    }
    if (!vek_getTopLevelAs<IScreenCapture>(this, this)->refresh()) {
        VEK_LOG_DEBUG("Unable to initialize screen capture with Xlib");
        ScreenCapture::deinitialize();
        return 0;
    }
    m_initialized = 1;
    return 1;
}

// Without screen resources no CRTC can be selected: the same answer as for a
// monitor name that matches none.
bool_t XlibScreenCapture::refresh()
{
    vek_releaseCountedReference(m_previousImage);
    m_crtc = 0;
    m_display = m_systemDisplay != nullptr ? reinterpret_cast<Display*>(m_systemDisplay->getOSDisplay()) : nullptr;
    XRRScreenResources* resources = m_display != nullptr ? readScreenResources(m_display) : nullptr;
    uint32_t number = 0;
    for (int index = 0; resources != nullptr && index < resources->ncrtc; ++index) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(m_display, resources, resources->crtcs[index]);
        if (info == nullptr) {
            continue;
        }
        ++number;
        if (String::format("CRTC%u", number) != m_monitorName) {
            XRRFreeCrtcInfo(info);
            continue;
        }
        m_crtc = resources->crtcs[index];
        m_crtcRect = XlibCrtcRect{info->x, info->y, info->width, info->height};
        m_modeSize = XlibModeSize{info->width, info->height};
        for (int mode = 0; mode < resources->nmode; ++mode) {
            if (resources->modes[mode].id == info->mode) {
                m_modeSize = XlibModeSize{resources->modes[mode].width, resources->modes[mode].height};
                break;
            }
        }
        XRRFreeCrtcInfo(info);
        XRRFreeScreenResources(resources);
        return 1;
    }
    if (resources != nullptr) {
        XRRFreeScreenResources(resources);
    }
    VEK_LOG_WARN("Unable to select a valid crtc id from monitor name: %s",
                 m_monitorName.getSize() <= 1 ? "" : m_monitorName.getData());
    return 0;
}

IScreenData* XlibScreenCapture::captureScreenData(bool_t* p_refreshNeeded, bool_t* p_captured)
{
    if (!isCapturing()) {
        VEK_LOG_WARN("Unable to capture screen. Screen capture is not initialized");
        return noScreenData(p_refreshNeeded, p_captured, 1);
    }
    XRRScreenResources* resources = readScreenResources(m_display);
    XRRCrtcInfo* info = resources != nullptr ? XRRGetCrtcInfo(m_display, resources, m_crtc) : nullptr;
    if (info == nullptr) {
        if (resources != nullptr) {
            XRRFreeScreenResources(resources);
        }
        VEK_LOG_DEBUG("Unable to get crtc info. Try to refresh in order to get a valid one");
        return noScreenData(p_refreshNeeded, p_captured, 1);
    }
    m_crtcRect.m_x = info->x;
    m_crtcRect.m_y = info->y;
    const uint32_t width = info->width;
    const uint32_t height = info->height;
    XRRFreeCrtcInfo(info);
    XRRFreeScreenResources(resources);
    if (width != m_crtcRect.m_width || height != m_crtcRect.m_height) {
        VEK_LOG_DEBUG("Monitor resolution changed. Try to refresh in order to get a valid one");
        return noScreenData(p_refreshNeeded, p_captured, 1);
    }

    XImage* shot = XGetImage(m_display, DefaultRootWindow(m_display), m_crtcRect.m_x, m_crtcRect.m_y, width, height,
                             AllPlanes, ZPixmap);
    if (shot == nullptr) {
        VEK_LOG_WARN("Unable to capture screen. XGetImage returned NULL");
        return noScreenData(p_refreshNeeded, p_captured, 0);
    }
    IImage* currScreenImage = convertScreenImage(shot, m_modeSize);
    XDestroyImage(shot);
    if (currScreenImage == nullptr) {
        return noScreenData(p_refreshNeeded, p_captured, 0);
    }

    // Against the previous frame; every block changed after initialize or
    // refresh (and for two frames the image cannot compare).
    IDiffmap* screenDiffmap = nullptr;
    if (m_previousImage != nullptr) {
        screenDiffmap =
            currScreenImage->extractDiffmap(nullptr, m_previousImage, kDiffmapBlockSize, kDiffmapBlockSize);
        vek_releaseCountedReference(m_previousImage);
    }
    if (screenDiffmap == nullptr) {
        screenDiffmap = vek_createObject<IDiffmap>();
        VEK_ASSERT(screenDiffmap != NULL);
        screenDiffmap->init(m_modeSize.m_width, m_modeSize.m_height, kDiffmapBlockSize, kDiffmapBlockSize, 1);
    }

    IScreenData* screenData = vek_createObject<IScreenData>();
    VEK_ASSERT(screenData != NULL);
    ScreenDataReserved* reserved = screenData->getScreenDataReserved();
    reserved->setWidth(m_modeSize.m_width);
    reserved->setHeight(m_modeSize.m_height);
    reserved->setSystemMemory(currScreenImage);
    reserved->setDiffmap(screenDiffmap);
    screenDiffmap->release();

    m_previousImage = currScreenImage;
    setOutput(p_refreshNeeded, 0);
    setOutput(p_captured, 1);
    return screenData;
}

}  // namespace vek
