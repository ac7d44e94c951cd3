// What both graphics devices read of a drawing attribute when they draw it
// with its material in 2D: its display scaling and the matrix that takes a
// drawing point to the texel of its texture.
#ifndef VEK_GRAPHICS_ATTRIBUTES_VEK_MATERIAL_TEXTURE_MATRIX_H
#define VEK_GRAPHICS_ATTRIBUTES_VEK_MATERIAL_TEXTURE_MATRIX_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"

#include <cstdint>

namespace vek {

class IDrawingAttribute;

// The display scaling of the attribute's private part (1 without one).
double vek_drawingAttributeDisplayScaling(IDrawingAttribute* p_attribute);

// The texture lies in drawing space through the UV mapping's transform and
// the display scaling (per axis as the mapping asks), with its texel (0, 0)
// at p_corner moved by the mapping's origin (resolved against the
// p_textureWidth x p_textureHeight texture). The shaders multiply a drawing
// point by this matrix to find its texel: the inverse of transform x
// scaling after the move by -(corner + origin). A singular transform keeps
// its elements.
Matrix3x3<float> vek_materialTextureMatrix(IDrawingAttribute* p_attribute, uint32_t p_textureWidth,
                                           uint32_t p_textureHeight, const Vector2<float>& p_corner);

}  // namespace vek

#endif
