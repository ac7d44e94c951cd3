// The glyph quads of a text record as the execution uploads them: six
// textured vertices a glyph (two triangles) transformed by the execution's
// matrix, gathered into ranges of consecutive glyphs with the same texture.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_TEXT_VERTICES_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_TEXT_VERTICES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"

namespace vek {

class OpenGLFontFace;

// The vertices need building again: the record is dirty, its transform
// differs from p_m or its face's glyphs were released since.
bool_t vek_openGLTextVerticesStale(const OpenGLDraw2DTextCommand& p_command, const OpenGLFontFace& p_fontFace,
                                   const Matrix3x3<float>& p_m);

// Fills p_vertices and the record's draw ranges from its glyph quads; a
// glyph the face lacks, or without a GL texture, is left out.
void vek_openGLBuildTextVertices(OpenGLDraw2DTextCommand& p_command, const OpenGLFontFace& p_fontFace,
                                 const Matrix3x3<float>& p_m, Array<VEKOpenGLTextured2DVertex>& p_vertices);

// The texture rectangle a glyph's quad samples, in texels of a texture of
// p_width x p_height (each 1 where 0): the whole texture for an empty or
// oversized rectangle, one reaching outside shifted inside.
Rect<float> vek_openGLGlyphTextureRect(const Rect<float>& p_rect, float p_width, float p_height);

}  // namespace vek

#endif
