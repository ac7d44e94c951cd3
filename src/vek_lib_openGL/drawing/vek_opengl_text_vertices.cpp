/*
 * Turns the glyph rectangles of a text record into triangles and the ranges to draw them by. Each
 * glyph is looked up by its code in the font face, its texture rectangle is fitted into the
 * texture and scaled to 0..1, and the result is paired with the four transformed corners. The
 * stale test compares values kept in the record, which the build itself does not update: the
 * caller has to store them, or the record stays stale.
 */
#include "vek_lib_openGL/drawing/vek_opengl_text_vertices.h"

#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include <algorithm>

namespace vek {

namespace {

// Along one axis: 0 for a start at or below 0, else the start moved back so
// that the extent ends inside the texture.
float textVerticesShiftInside(float p_start, float p_extent, float p_size)
{
    // A start of 120 with extent 16 in a size of 128 becomes min(120, 112) = 112. The inner
    // maximum keeps the result from going negative when the extent exceeds the size.
    return p_start <= 0.0f ? 0.0f : std::min(p_start, std::max(p_size - p_extent, 0.0f));
}

}  // namespace

bool_t vek_openGLTextVerticesStale(const OpenGLDraw2DTextCommand& p_command, const OpenGLFontFace& p_fontFace,
                                   const Matrix3x3<float>& p_m)
{
    return p_command.m_verticesDirty || p_command.m_verticesTransform != p_m ||
           p_command.m_glyphsVersion != p_fontFace.m_glyphsVersion;
}

Rect<float> vek_openGLGlyphTextureRect(const Rect<float>& p_rect, float p_width, float p_height)
{
    const float tw = p_width > 0.0f ? p_width : 1.0f;
    const float th = p_height > 0.0f ? p_height : 1.0f;
    Rect<float> t = p_rect;
    if (t.width <= 0.0f || t.height <= 0.0f) {
        return Rect<float>(0, 0, tw, th);
    }
    if (t.x < 0.0f || t.y < 0.0f || t.x + t.width > tw || t.y + t.height > th) {
        // Too large on either axis, the rectangle cannot be shifted inside, so the whole texture
        // is used.
        if (t.width > tw || t.height > th) {
            return Rect<float>(0, 0, tw, th);
        }
        t.x = textVerticesShiftInside(t.x, t.width, tw);
        t.y = textVerticesShiftInside(t.y, t.height, th);
    }
    return t;
}

void vek_openGLBuildTextVertices(OpenGLDraw2DTextCommand& p_command, const OpenGLFontFace& p_fontFace,
                                 const Matrix3x3<float>& p_m, Array<VEKOpenGLTextured2DVertex>& p_vertices)
{
    // The ranges index into p_vertices, so both are emptied and rebuilt together.
    p_command.m_drawRanges.clear();
    p_vertices.clear();
    // A record prepared again keeps its rectangles but not its codes.
    const size_t count = std::min(p_command.m_glyphRects.getSize(), p_command.m_glyphCodes.getSize());
    for (size_t i = 0; i < count; ++i) {
        const OpenGLGlyph* glyph = p_fontFace.findGlyph(p_command.m_glyphCodes.m_data[i]);
        if (glyph == nullptr || glyph->m_texture == nullptr || glyph->m_texture->m_glTexture == 0) {
            // A skipped glyph adds no vertices, so the ranges stay contiguous and its neighbours
            // can still share one.
            continue;
        }
        const GLuint name = glyph->m_texture->m_glTexture;
        const size_t ranges = p_command.m_drawRanges.getSize();
        // Only the last range is compared, which keeps the glyphs in order: textures A, A, B, A
        // make three ranges. The colour flag of a range is that of its first glyph.
        if (ranges == 0 || p_command.m_drawRanges.m_data[ranges - 1].m_texture != name) {
            OpenGLTextDrawRange range;
            range.m_texture = name;
            range.m_firstVertex = uint32_t(p_vertices.getSize());
            range.m_colorGlyphs = glyph->m_isColor;
            p_command.m_drawRanges.pushBack(range);
        }
        const float tw = float(glyph->m_texture->getWidth());
        const float th = float(glyph->m_texture->getHeight());
        const Rect<float> t = vek_openGLGlyphTextureRect(glyph->m_textureRect, tw, th);
        // The same fallback as in vek_openGLGlyphTextureRect, so that rectangle and divisor agree
        // and a texture of size 0 causes no division by zero.
        const float w = tw > 0.0f ? tw : 1.0f;
        const float h = th > 0.0f ? th : 1.0f;
        const float uMin = t.x / w;
        const float vMin = t.y / h;
        const float uMax = (t.x + t.width) / w;
        const float vMax = (t.y + t.height) / h;
        const Rect<float>& r = *p_command.m_glyphRects.m_data[i];
        // The corners go round the rectangle from its origin, and the two triangles share the
        // diagonal q0 to q2. All four are transformed singly, so a rotation or shear in p_m is
        // kept.
        const Vector2<float> q0 = p_m * Vector2<float>(r.x, r.y);
        const Vector2<float> q1 = p_m * Vector2<float>(r.x + r.width, r.y);
        const Vector2<float> q2 = p_m * Vector2<float>(r.x + r.width, r.y + r.height);
        const Vector2<float> q3 = p_m * Vector2<float>(r.x, r.y + r.height);
        const VEKOpenGLTextured2DVertex quad[6] = {
            {q0, Vector2<float>(uMin, vMin)}, {q1, Vector2<float>(uMax, vMin)}, {q2, Vector2<float>(uMax, vMax)},
            {q0, Vector2<float>(uMin, vMin)}, {q2, Vector2<float>(uMax, vMax)}, {q3, Vector2<float>(uMin, vMax)},
        };
        for (const VEKOpenGLTextured2DVertex& vertex : quad) {
            p_vertices.pushBack(vertex);
        }
        // There is a range by now, since the test above adds one when the list is empty. Two
        // glyphs in a range make 12 vertices.
        p_command.m_drawRanges.m_data[p_command.m_drawRanges.getSize() - 1].m_vertexCount += 6;
    }
}

}  // namespace vek
