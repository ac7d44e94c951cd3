// The flat colour of a drawing attribute: the static colour of its
// material's base-colour node, or the colour its uniform values give that
// node.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_DRAWING_ATTRIBUTE_COLOR_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_DRAWING_ATTRIBUTE_COLOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_color.h"

namespace vek {

class IDrawingAttribute;

// p_color is (1, 1, 1, 1) first; false when the attribute is null or off, or
// its material has no enabled base-colour stage fed by a colour node.
bool_t vekOpenGLGetDrawingAttributeColor(IDrawingAttribute* p_drawingAttribute, ColorRGBA<float>& p_color);

}  // namespace vek

#endif
