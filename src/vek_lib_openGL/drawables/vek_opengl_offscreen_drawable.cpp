/*
 * Adds only a class identity to the base drawable; the constructor names the base's
 * initObjectInterface explicitly, so no override is called.
 */
#include "vek_lib_openGL/drawables/vek_opengl_offscreen_drawable.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"

namespace vek {

OpenGLOffscreenDrawable::OpenGLOffscreenDrawable() : WDeviceOffscreenDrawable()
{
    WDeviceOffscreenDrawable::initObjectInterface();
}

OpenGLOffscreenDrawable::~OpenGLOffscreenDrawable() = default;

VEK_DEFINE_CLASS_IDENTITY(OpenGLOffscreenDrawable, WDeviceOffscreenDrawable, VEK_OPENGL_OFFSCREEN_DRAWABLE_CLASS_GUID)

}  // namespace vek
