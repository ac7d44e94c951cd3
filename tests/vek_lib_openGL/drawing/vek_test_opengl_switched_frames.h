// A 2D pixel fixture on the OpenGL device whose frames are drawn with one
// of the device's execution switches set for the draw only, and read back
// before they are presented.
#ifndef VEK_TEST_OPENGL_SWITCHED_FRAMES_H
#define VEK_TEST_OPENGL_SWITCHED_FRAMES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

namespace vek_test {

class OpenGLSwitchedFramesTest : public DevicePixelsTest {
protected:
    vek::OpenGLDevice* device() const { return dynamic_cast<vek::OpenGLDevice*>(m_device); }

    // The window's pixels of the frame p_draw records, drawn with
    // p_switch at p_value and set back to p_after.
    std::vector<uint8_t> drawnWith(bool_t vek::OpenGLDevice::*p_switch, bool_t p_value, bool_t p_after,
                                   const std::function<void(vek::IGraphicsContext&)>& p_draw)
    {
        std::vector<uint8_t> pixels(size_t(windowWidth()) * windowHeight() * 4);
        vek::IDraw2DRenderingLayer* layer = recordLayer(p_draw);
        if (layer == nullptr ||
            !m_context->beginFrameRendering(vek::ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), 1.0f)) {
            ADD_FAILURE() << "no frame\n" << pixelsLogText();
            return pixels;
        }
        device()->*p_switch = p_value;
        m_context->draw2DRenderingLayer(layer);
        device()->*p_switch = p_after;
        vek::glPixelStorei(GL_PACK_ALIGNMENT, 1);
        vek::glReadPixels(0, 0, GLsizei(windowWidth()), GLsizei(windowHeight()), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        m_context->endFrameRendering(1);
        layer->release();
        return pixels;
    }
};

}  // namespace vek_test

#endif
