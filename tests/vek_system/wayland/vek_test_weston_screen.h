// What weston shows: the pixels of the root of its X server, read with
// XGetImage, as 0xRRGGBB. Its outputs' windows all lie at the root's
// origin, the last one on top: each output's screen is read after raising
// its window.
//
//     for (const std::vector<uint32_t>& output : vek_test::westonOutputScreens(weston, 100, 80)) { ... }
#ifndef VEK_TEST_WESTON_SCREEN_H
#define VEK_TEST_WESTON_SCREEN_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "vek_system/wayland/vek_test_weston.h"

namespace vek_test {

// The size of weston's X screen, (0, 0) when it cannot be opened.
inline std::pair<uint32_t, uint32_t> westonScreenSize(const NestedWeston& p_weston)
{
    Display* display = XOpenDisplay(p_weston.xDisplayName().c_str());
    if (display == nullptr) {
        return {0, 0};
    }
    const std::pair<uint32_t, uint32_t> size(static_cast<uint32_t>(DisplayWidth(display, DefaultScreen(display))),
                                             static_cast<uint32_t>(DisplayHeight(display, DefaultScreen(display))));
    XCloseDisplay(display);
    return size;
}

// The top-left p_width x p_height pixels of the root, row after row, as
// 0xRRGGBB; empty when they cannot be read.
inline std::vector<uint32_t> rootPixels(Display* p_display, uint32_t p_width, uint32_t p_height)
{
    std::vector<uint32_t> pixels;
    Display* display = p_display;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), 0, 0, p_width, p_height, AllPlanes, ZPixmap);
    if (shot != nullptr) {
        pixels.reserve(size_t(p_width) * p_height);
        for (uint32_t y = 0; y < p_height; ++y) {
            for (uint32_t x = 0; x < p_width; ++x) {
                pixels.push_back(static_cast<uint32_t>(XGetPixel(shot, static_cast<int>(x), static_cast<int>(y))) &
                                 0xFFFFFF);
            }
        }
        XDestroyImage(shot);
    }
    return pixels;
}

// The screen with each mapped top-level window raised in turn, given the
// time of a repaint (50 ms).
inline std::vector<std::vector<uint32_t>> westonOutputScreens(const NestedWeston& p_weston, uint32_t p_width,
                                                              uint32_t p_height)
{
    std::vector<std::vector<uint32_t>> screens;
    Display* display = XOpenDisplay(p_weston.xDisplayName().c_str());
    if (display == nullptr) {
        return screens;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) && children != nullptr) {
        const std::vector<::Window> windows(children, children + count);
        XFree(children);
        for (const ::Window window : windows) {
            XWindowAttributes attributes = {};
            if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
                continue;
            }
            XRaiseWindow(display, window);
            XSync(display, False);
            usleep(50000);
            screens.push_back(rootPixels(display, p_width, p_height));
        }
    }
    XCloseDisplay(display);
    return screens;
}

}  // namespace vek_test

#endif
