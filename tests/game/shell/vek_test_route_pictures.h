// Pictures of the game's frames: read back right after their presentation
// (on a device that captures them, the context's capture; else the window's
// pixels with XGetImage, on the game's own X connection), and compared: a
// picture matches when every channel is within kRoutePictureTolerance of
// the other's for all but kRoutePictureDifferingShare of the pixels (edges
// and the rasterisers' rounding).
#ifndef VEK_TEST_ROUTE_PICTURES_H
#define VEK_TEST_ROUTE_PICTURES_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_game_state.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/system/vek_i_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vek_test {

constexpr int kRoutePictureTolerance = 2;
constexpr double kRoutePictureDifferingShare = 0.0005;

// RGBA rows without padding, the top row first.
struct RoutePicture {
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;

    const uint8_t* at(uint32_t p_x, uint32_t p_y) const { return &m_rgba[(size_t(p_y) * m_width + p_x) * 4]; }
};

// Why p_picture does not match p_reference (red, green and blue), or empty.
inline std::string routePictureMismatch(const RoutePicture& p_picture, const RoutePicture& p_reference)
{
    if (p_picture.m_width != p_reference.m_width || p_picture.m_height != p_reference.m_height ||
        p_picture.m_rgba.size() != size_t(p_picture.m_width) * p_picture.m_height * 4 ||
        p_reference.m_rgba.size() != p_picture.m_rgba.size()) {
        return std::to_string(p_picture.m_width) + " x " + std::to_string(p_picture.m_height) + " instead of " +
               std::to_string(p_reference.m_width) + " x " + std::to_string(p_reference.m_height);
    }
    struct Differing {
        uint32_t m_x;
        uint32_t m_y;
        int m_difference;
    };
    std::vector<Differing> differing;
    for (uint32_t y = 0; y < p_picture.m_height; ++y) {
        for (uint32_t x = 0; x < p_picture.m_width; ++x) {
            int largest = 0;
            for (int channel = 0; channel < 3; ++channel) {
                largest =
                    std::max(largest, std::abs(int(p_picture.at(x, y)[channel]) - int(p_reference.at(x, y)[channel])));
            }
            if (largest > kRoutePictureTolerance) {
                differing.push_back({x, y, largest});
            }
        }
    }
    const size_t allowed =
        size_t(kRoutePictureDifferingShare * double(size_t(p_picture.m_width) * p_picture.m_height));
    if (differing.size() <= allowed) {
        return std::string();
    }
    std::stable_sort(differing.begin(), differing.end(),
                     [](const Differing& p_a, const Differing& p_b) { return p_a.m_difference > p_b.m_difference; });
    std::ostringstream text;
    text << differing.size() << " pixels differ by more than " << kRoutePictureTolerance << " (at most " << allowed
         << " may); the worst:";
    for (size_t i = 0; i < differing.size() && i < 8; ++i) {
        const uint8_t* a = p_picture.at(differing[i].m_x, differing[i].m_y);
        const uint8_t* e = p_reference.at(differing[i].m_x, differing[i].m_y);
        char line[96];
        std::snprintf(line, sizeof(line), "\n  (%u, %u): %02X%02X%02X instead of %02X%02X%02X", differing[i].m_x,
                      differing[i].m_y, a[0], a[1], a[2], e[0], e[1], e[2]);
        text << line;
    }
    return text.str();
}

// The presented frame: with p_captures the context's capture, else the
// window's pixels. Empty, with the reason in p_error, when it cannot be read.
inline RoutePicture presentedRoutePicture(quorvantis::GameState& p_game, bool p_captures, std::string& p_error)
{
    RoutePicture picture;
    vek::IImage* image = p_game.m_graphicsContext->captureFramebufferToImage(nullptr);
    if (image != nullptr && (!p_captures || image->getData() == nullptr)) {
        image->release();
        p_error = p_captures ? "the capture has no pixels" : "the capture of a device that captures nothing gave an image";
        return picture;
    }
    if (p_captures) {
        if (image == nullptr) {
            p_error = "no capture";
            return picture;
        }
        picture.m_width = image->getWidth();
        picture.m_height = image->getHeight();
        picture.m_rgba.resize(size_t(picture.m_width) * picture.m_height * 4);
        const uint8_t* rows = static_cast<const uint8_t*>(image->getData());
        for (uint32_t y = 0; y < picture.m_height; ++y) {
            std::copy(rows + size_t(y) * image->getPitch(),
                      rows + size_t(y) * image->getPitch() + size_t(picture.m_width) * 4,
                      picture.m_rgba.begin() + std::ptrdiff_t(size_t(y) * picture.m_width * 4));
        }
        image->release();
        return picture;
    }
    // Xlib's requests on the game's connection come after the presentation's.
    Display* connection = reinterpret_cast<Display*>(p_game.m_window->getOSDisplay());
    const ::Window window = ::Window(p_game.m_window->getOSWindow());
    picture.m_width = uint32_t(p_game.m_gameInterface->m_viewWidth);
    picture.m_height = uint32_t(p_game.m_gameInterface->m_viewHeight);
    XImage* shot = connection == nullptr || picture.m_width == 0 || picture.m_height == 0
                       ? nullptr
                       : XGetImage(connection, window, 0, 0, picture.m_width, picture.m_height, AllPlanes, ZPixmap);
    if (shot == nullptr) {
        p_error = "the window's pixels could not be read";
        return RoutePicture();
    }
    picture.m_rgba.resize(size_t(picture.m_width) * picture.m_height * 4);
    for (uint32_t y = 0; y < picture.m_height; ++y) {
        for (uint32_t x = 0; x < picture.m_width; ++x) {
            const unsigned long pixel = XGetPixel(shot, int(x), int(y));
            uint8_t* rgba = &picture.m_rgba[(size_t(y) * picture.m_width + x) * 4];
            rgba[0] = uint8_t(pixel >> 16);
            rgba[1] = uint8_t(pixel >> 8);
            rgba[2] = uint8_t(pixel);
            rgba[3] = 255;
        }
    }
    XDestroyImage(shot);
    return picture;
}

}  // namespace vek_test

#endif
