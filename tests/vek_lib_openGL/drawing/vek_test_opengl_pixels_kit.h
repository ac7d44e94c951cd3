// The OpenGL device in the shared pixel tests of 2D drawing
// (vek_test_device_pixels_2d.h): llvmpipe through GLX, the debug output
// hooked after initialize, frames read back from the window only (the
// device captures nothing); lines follow their skew and thickness, and a
// stretched framed rectangle outlines its rectangle with the frame.
#ifndef VEK_TEST_OPENGL_PIXELS_KIT_H
#define VEK_TEST_OPENGL_PIXELS_KIT_H

#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"

namespace vek_test {

inline const PixelsDeviceKit& openGLPixelsKit()
{
    static const PixelsDeviceKit s_kit = {
        "OpenGL",
        "OpenGLDevice",
        [] { return std::string(); },
        [] {},
        [](vek::ApplicationData* p_data) { return startOpenGLModule(p_data); },
        [](vek::IGraphicsDevice*) {
            OpenGLDebugLog::instance().hook();
            keepGLDriverMapped();
            return true;
        },
        [] { return OpenGLDebugLog::instance().takeErrors(); },
        false,
        true,
        true,
        true,
    };
    return s_kit;
}

}  // namespace vek_test

#endif
