// The OpenGL module's offscreen drawable: a width and a height, kept by the
// graphics module's implementation. The device makes none (its
// createOffscreenDrawable answers null).
#ifndef VEK_LIB_OPENGL_DRAWABLES_VEK_OPENGL_OFFSCREEN_DRAWABLE_H
#define VEK_LIB_OPENGL_DRAWABLES_VEK_OPENGL_OFFSCREEN_DRAWABLE_H

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_drawables.h"

namespace vek {

class OpenGLOffscreenDrawable : public WDeviceOffscreenDrawable {
public:
    OpenGLOffscreenDrawable();
    ~OpenGLOffscreenDrawable() override;
    OpenGLOffscreenDrawable(const OpenGLOffscreenDrawable&) = delete;
    OpenGLOffscreenDrawable& operator=(const OpenGLOffscreenDrawable&) = delete;

    VEK_CLASS_IDENTITY
};

}  // namespace vek

#endif
