// The execution of a 2D command buffer inside the frame: clips as stencil
// levels, lines and flat-coloured shapes with the built-in colour program,
// material draws with the materials' own programs; per-call vertex array,
// colour vertex buffer, environment blocks and material streams; the
// device's viewport, scissor and bindings restored at the end.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_graphics/attributes/vek_material_texture_matrix.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_commands.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_attribute_color.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_material_draw_streams.h"
#include "vek_lib_openGL/drawing/vek_opengl_text_vertices.h"
#include "vek_lib_openGL/fonts/vek_opengl_font_face.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"

#include <algorithm>

namespace vek {

namespace {

// The GL state of one execution, its colour draws and its text draws.
class Execution2D {
public:
    // Takes no ownership: the device, the buffer name and the streams belong to
    // execCommandBuffer2D and must outlive this object. Streams are held by reference, so the
    // sizes and the indexed flag set on them after construction are still seen by the draws.
    Execution2D(OpenGLDevice& p_device, GLuint p_colorBuffer, OpenGLMaterialDrawStreams& p_streams)
        : m_device(p_device), m_buffer(p_colorBuffer), m_streams(p_streams)
    {
    }

    // The colour program's uColor location.
    GLint m_colorLocation = -1;
    // The stencil value drawing currently requires.
    uint32_t m_level = 0;

    // n points from p_points drawn as p_mode in p_color (no colour for clips).
    void colorDraw(const ColorRGBA<float>* p_color, const Vector2<float>* p_points, size_t p_count, GLenum p_mode,
                   float p_lineWidth = 0.0f)
    {
        // The program has to be current before glUniform4f below, since that call writes to
        // whichever program is in use.
        glUseProgram(m_device.m_colorProgram2D);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        // Attribute 0 is about to point at the colour buffer, so both material layouts are marked
        // as not bound; otherwise a later material draw could rely on attribute pointers that are
        // gone.
        m_streams.m_vertexLayoutBound = 0;
        m_streams.m_indexedLayoutBound = 0;
        // Material and glyph draws share this vertex array and may leave these arrays enabled. An
        // enabled array is read for each vertex drawn, so a leftover one would be fetched from a
        // buffer unrelated to this draw.
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(6);
        glDisableVertexAttribArray(7);
        glDisableVertexAttribArray(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION);
        glDisableVertexAttribArray(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION);
        // Positions are two tightly packed floats, hence the stride of 8. The pointer records the
        // buffer name and not its storage, so it may be set before glBufferData replaces the
        // contents.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        if (p_color != nullptr && m_colorLocation >= 0) {
            glUniform4f(m_colorLocation, p_color->r, p_color->g, p_color->b, p_color->a);
        }
        // The default of 0 leaves the current line width alone, which suits the triangle draws.
        if (p_lineWidth > 0.0f) {
            glLineWidth(p_lineWidth);
        }
        // Each call replaces the whole contents of the one shared buffer, so points always start
        // at offset 0 and draws need no bookkeeping between them.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(p_count * sizeof(Vector2<float>)), p_points, GL_DYNAMIC_DRAW);
        glDrawArrays(p_mode, 0, GLsizei(p_count));
    }

    // A clip level up (set) or down (restore) over the rectangle.
    void clip(const Matrix3x3<float>& p_m, const Rect<float>& p_rect, bool_t p_restore)
    {
        // A restore without a matching set is ignored; going on would wrap the unsigned level from
        // 0 to its maximum.
        if (p_restore && m_level == 0) {
            return;
        }
        Array<Vector2<float>> points;
        appendRectTriangles(points, p_m, p_rect);
        // Only the stencil may change here: with colour writes off, the rectangle selects pixels
        // without showing on screen.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(0xFF);
        // Only pixels already at the current level are changed, which makes nested clips
        // intersect. From level 1, a second clip raises to 2 just the pixels inside both
        // rectangles; its restore tests for 2 and brings them back to 1. A restore therefore needs
        // the same rectangle and transform as its set, and nesting has to fit the 8-bit mask.
        glStencilFunc(GL_EQUAL, GLint(m_level), 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, p_restore ? GL_DECR : GL_INCR);
        colorDraw(nullptr, points.getData(), points.getSize(), GL_TRIANGLES);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The level follows the stencil only after the draw, because the test above needs the old
        // value. From here on drawing passes only at the new level and leaves the stencil as it
        // is.
        m_level = p_restore ? m_level - 1 : m_level + 1;
        glStencilFunc(GL_EQUAL, GLint(m_level), 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // Draws the line as a strip of two points, or of four when it is not a bezier: out from the
    // start, across, then on to the end. Points are transformed on the CPU, so the colour program
    // needs no matrix.
    void line(const Matrix3x3<float>& p_m, const OpenGLDraw2DLineCommand& p_line)
    {
        ColorRGBA<float> color;
        if (!vekOpenGLGetDrawingAttributeColor(p_line.m_drawingAttribute, color)) {
            return;
        }
        Vector2<float> points[4];
        size_t count = 0;
        points[count++] = p_m * p_line.m_from;
        if (!p_line.m_bezier) {
            // The skew is a percentage of the horizontal distance that spreads the two inner
            // points around the middle. From (0,0) to (100,40) with skew 50, middle is 50 and half
            // is 25, giving (25,0) and (75,40). Skew 0 puts both at x 50, a vertical step; skew
            // 100 puts them on the end points, a straight line.
            const float middle = (p_line.m_from.x + p_line.m_to.x) * 0.5f;
            const float half = 0.5f * float(p_line.m_skew / 100.0 * double(p_line.m_to.x - p_line.m_from.x));
            points[count++] = p_m * Vector2<float>(middle - half, p_line.m_from.y);
            points[count++] = p_m * Vector2<float>(middle + half, p_line.m_to.y);
        }
        points[count++] = p_m * p_line.m_to;
        colorDraw(&color, points, count, GL_LINE_STRIP, lineWidth(p_line.m_drawingAttribute));
    }

    // Fill first, then stroke, so the outline lies over the fill. Each part tries the attribute's
    // material and falls back to a flat colour only if that draw returns false. The material draw
    // gets the command's own transform, since the environment matrix reaches it through the
    // uniform block; the flat draw gets the combined matrix.
    void rect(const Matrix3x3<float>& p_m, const OpenGLDraw2DRectCommand& p_rect)
    {
        ColorRGBA<float> color;
        if (!m_device.tryDraw2DRectMaterial(m_streams, p_rect.getTransform(), p_rect.m_materialRect, p_rect.m_rect,
                                            p_rect.m_fillAttribute, 0, nullptr) &&
            vekOpenGLGetDrawingAttributeColor(p_rect.m_fillAttribute, color)) {
            Array<Vector2<float>> points;
            appendRectTriangles(points, p_m, p_rect.m_rect);
            colorDraw(&color, points.getData(), points.getSize(), GL_TRIANGLES);
        }
        if (!m_device.tryDraw2DRectMaterial(m_streams, p_rect.getTransform(), p_rect.m_materialRect, p_rect.m_rect,
                                            p_rect.m_strokeAttribute, 1, nullptr) &&
            vekOpenGLGetDrawingAttributeColor(p_rect.m_strokeAttribute, color)) {
            const Rect<float>& r = p_rect.m_rect;
            // Corners are transformed one by one, so a rotated or sheared rectangle keeps its true
            // outline. The eight points form four separate GL_LINES segments, with each corner
            // listed twice.
            const Vector2<float> c0 = p_m * Vector2<float>(r.x, r.y);
            const Vector2<float> c1 = p_m * Vector2<float>(r.x + r.width, r.y);
            const Vector2<float> c2 = p_m * Vector2<float>(r.x + r.width, r.y + r.height);
            const Vector2<float> c3 = p_m * Vector2<float>(r.x, r.y + r.height);
            const Vector2<float> points[8] = {c0, c1, c1, c2, c2, c3, c3, c0};
            colorDraw(&color, points, 8, GL_LINES, lineWidth(p_rect.m_strokeAttribute));
        }
    }

    // Takes no combined matrix because paths are drawn by materials alone, which read the
    // environment from the uniform block. There is no flat-colour fallback, so the results of the
    // material draws are not checked.
    void path(const OpenGLDraw2DPathBufferCommand& p_path)
    {
        OpenGLPathBuffer* pathBuffer =
            p_path.m_pathBuffer != nullptr
                ? const_cast<OpenGLPathBuffer*>(vek_classObjectOf<OpenGLPathBuffer>(p_path.m_pathBuffer))
                : nullptr;
        // A path without segments also has no useful bounds, so neither fill nor stroke is
        // attempted.
        if (pathBuffer == nullptr || pathBuffer->m_gpuPathData.segments.isEmpty()) {
            return;
        }
        const Rect<float>& bounds = pathBuffer->m_gpuPathData.bounds;
        const Rect<float> origin(0, 0, bounds.width, bounds.height);
        m_device.tryDraw2DRectMaterial(m_streams, p_path.getTransform(), origin, bounds, p_path.m_fillAttribute, 0,
                                       pathBuffer);
        IDrawingAttribute* stroke = p_path.m_strokeAttribute;
        if (stroke == nullptr) {
            return;
        }
        // Thickness is raised to at least 1 before display scaling, whereas lineWidth scales first
        // and clamps afterwards.
        const float thickness = stroke->getThickness() > 1.0f ? stroke->getThickness() : 1.0f;
        float radius = thickness * 0.5f;
        if (stroke->isThicknessDS()) {
            radius *= float(vek_drawingAttributeDisplayScaling(stroke));
        }
        // A mitred corner can reach well beyond half the thickness, so the quad is given ten times
        // the radius to avoid cutting its tips off.
        if (stroke->getLineJoin() == VEK_LINE_JOIN_MITER) {
            radius *= 10.0f;
        }
        // The stroke lies partly outside the path's bounds, so the quad grows on all sides, with
        // one more unit as margin. Thickness 4 with a miter join and no display scaling gives
        // radius 2, then 20, and grow 21: a path 100 wide gets a quad 142 wide. The material
        // rectangle stays the ungrown one.
        const float grow = radius + 1.0f;
        const Rect<float> grown(bounds.x - grow, bounds.y - grow, bounds.width + 2 * grow, bounds.height + 2 * grow);
        m_device.tryDraw2DRectMaterial(m_streams, p_path.getTransform(), origin, grown, stroke, 1, pathBuffer);
    }

    // Selection under the glyphs, glyphs, then the caret over them.
    void text(const Matrix3x3<float>& p_m, OpenGLDraw2DTextCommand& p_text)
    {
        ColorRGBA<float> color;
        if (vekOpenGLGetDrawingAttributeColor(p_text.m_selectionAttribute, color)) {
            for (size_t i = 0; i < p_text.m_selectionRects.getSize(); ++i) {
                Array<Vector2<float>> points;
                appendRectTriangles(points, p_m, *p_text.m_selectionRects.m_data[i]);
                colorDraw(&color, points.getData(), points.getSize(), GL_TRIANGLES);
            }
        }
        // Without a texture program, font face or bitmap colour the glyphs are skipped but the
        // caret is still drawn. Only a false result from glyphs ends the method early.
        if (m_device.m_textureProgram2D != 0 && p_text.m_fontFace != nullptr &&
            vekOpenGLGetDrawingAttributeColor(p_text.m_bitmapAttribute, color) && !glyphs(p_m, p_text, color)) {
            return;
        }
        if (p_text.m_cursorRect != nullptr && vekOpenGLGetDrawingAttributeColor(p_text.m_cursorAttribute, color)) {
            Array<Vector2<float>> points;
            appendRectTriangles(points, p_m, *p_text.m_cursorRect);
            colorDraw(&color, points.getData(), points.getSize(), GL_TRIANGLES);
        }
    }

private:
    // The glyph quads, rebuilt when stale; false when their buffer could not
    // be made (the caret is skipped too).
    bool_t glyphs(const Matrix3x3<float>& p_m, OpenGLDraw2DTextCommand& p_text, const ColorRGBA<float>& p_color)
    {
        const OpenGLFontFace* face = vek_classObjectOf<OpenGLFontFace>(p_text.m_fontFace);
        // Vertices are kept in the command between executions and already include the transform,
        // so a changed matrix calls for a rebuild just as changed text does.
        if (vek_openGLTextVerticesStale(p_text, *face, p_m)) {
            Array<VEKOpenGLTextured2DVertex> vertices;
            vek_openGLBuildTextVertices(p_text, *face, p_m, vertices);
            if (!vertices.isEmpty()) {
                if (p_text.m_vertexBuffer == 0) {
                    glGenBuffers(1, &p_text.m_vertexBuffer);
                }
                // Returning before the dirty flag is cleared leaves the vertices stale, so the
                // next execution tries again.
                if (p_text.m_vertexBuffer == 0) {
                    return 0;
                }
                glBindBuffer(GL_ARRAY_BUFFER, p_text.m_vertexBuffer);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.getSize() * sizeof(VEKOpenGLTextured2DVertex)),
                             vertices.getData(), GL_STATIC_DRAW);
            }
            // Records what the vertices were built from. This also happens when the build gave no
            // vertices, so text without visible glyphs is not rebuilt each time.
            p_text.m_verticesTransform = p_m;
            p_text.m_verticesDirty = 0;
            p_text.m_glyphsVersion = face->m_glyphsVersion;
        }
        // Having nothing to draw is a success, so the caret still appears in an empty text.
        if (p_text.m_drawRanges.isEmpty()) {
            return 1;
        }
        const GLuint program = m_device.m_textureProgram2D;
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, p_text.m_vertexBuffer);
        // The glyph layout replaces attributes 0 and 1, so the material layouts have to be set up
        // again before their next use, as in colorDraw.
        m_streams.m_vertexLayoutBound = 0;
        m_streams.m_indexedLayoutBound = 0;
        glDisableVertexAttribArray(6);
        glDisableVertexAttribArray(7);
        glDisableVertexAttribArray(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION);
        glDisableVertexAttribArray(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION);
        glEnableVertexAttribArray(1);
        // Vertices are interleaved: the position comes first and the texture coordinate follows
        // directly after it. Attribute 0 is already enabled for the whole execution; attribute 1
        // is enabled here and switched off again by the next colorDraw.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(VEKOpenGLTextured2DVertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(VEKOpenGLTextured2DVertex),
                              reinterpret_cast<const void*>(sizeof(Vector2<float>)));
        const GLint colorLocation = m_device.m_programLocations.uniform(program, "uColor");
        if (colorLocation >= 0) {
            glUniform4f(colorLocation, p_color.r, p_color.g, p_color.b, p_color.a);
        }
        // 1: a coverage glyph (red is the alpha), 2: a colour glyph.
        const GLint redAsAlpha = m_device.m_programLocations.uniform(program, "uUseRedAsAlpha");
        if (redAsAlpha >= 0) {
            glUniform1i(redAsAlpha, 1);
        }
        glActiveTexture(GL_TEXTURE0);
        // One draw per range, since the texture and the kind of glyph can change only between
        // draws. All ranges index into the same vertex buffer.
        for (size_t i = 0; i < p_text.m_drawRanges.getSize(); ++i) {
            const OpenGLTextDrawRange& range = p_text.m_drawRanges.m_data[i];
            if (redAsAlpha >= 0) {
                glUniform1i(redAsAlpha, range.m_colorGlyphs ? 2 : 1);
            }
            glBindTexture(GL_TEXTURE_2D, range.m_texture);
            glDrawArrays(GL_TRIANGLES, GLint(range.m_firstVertex), GLsizei(range.m_vertexCount));
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        return 1;
    }

    // Scales first and then clamps, so a thickness of 0.25 at scale 2 gives 0.5 and is drawn as 1.
    // The attribute is dereferenced unchecked; callers get here only after reading a colour from
    // it.
    static float lineWidth(IDrawingAttribute* p_attribute)
    {
        const double scale = p_attribute->isThicknessDS() ? vek_drawingAttributeDisplayScaling(p_attribute) : 1.0;
        return std::max(float(p_attribute->getThickness() * scale), 1.0f);
    }

    OpenGLDevice& m_device;
    GLuint m_buffer;
    OpenGLMaterialDrawStreams& m_streams;
};

}  // namespace

// Runs in three stages: check the arguments and scan the list, set up programs, objects and state,
// then replay the commands in list order. Once the viewport has been changed there is no early
// return, so the restore at the end is always reached.
void OpenGLDevice::execCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return;
    }
    if (!m_renderingStarted) {
        VEK_LOG_WARN("Unable to draw if the frame rendering hasn't been started before");
        return;
    }
    if (p_commandBuffer == nullptr) {
        VEK_LOG_WARN("The argument commandBuffer is NULL");
        return;
    }
    if (p_commandBuffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID) {
        VEK_LOG_WARN("The argument commandBuffer:0x%p is not an OpenGL command buffer 2D",
                     static_cast<void*>(p_commandBuffer));
        return;
    }
    const DeviceDraw2DCommandList& commands = p_commandBuffer->getDrawCommands();
    if (!vek_openGLIsLinked() || commands.isEmpty()) {
        return;
    }
    // A first pass over the list, made before any GL object exists, finds out whether the text
    // program is needed and how large the material streams should be.
    bool_t hasText = 0;
    size_t materialCommands = 0;
    // The path records indexed draws may copy into the stream.
    const bool_t indexed = m_indexed2DDraws && !usesTextureStorageBuffers();
    size_t pathBytes = 0;
    for (DeviceDraw2DCommandList::const_iterator it = commands.begin(); it != commands.end(); ++it) {
        const uint32_t id = (*it)->getID();
        hasText = hasText || id == VEK_DEVICE_DRAW_2D_TEXT;
        materialCommands += id == VEK_DEVICE_DRAW_2D_RECT || id == VEK_DEVICE_DRAW_2D_PATH_BUFFER ? 1 : 0;
        // The class check comes before the cast, because the command id alone does not prove the
        // concrete type. A path used by two commands is counted twice.
        if (indexed && id == VEK_DEVICE_DRAW_2D_PATH_BUFFER &&
            (*it)->findClassGUID(VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID)) {
            const IDevicePathBuffer* path = static_cast<const OpenGLDraw2DPathBufferCommand*>(*it)->m_pathBuffer;
            const OpenGLPathBuffer* records = path != nullptr ? vek_classObjectOf<OpenGLPathBuffer>(path) : nullptr;
            if (records != nullptr) {
                pathBytes += vek_openGLIndexedPathBytes(records->m_contourRecords.getSize(),
                                                        records->m_segmentRecords.getSize());
            }
        }
    }
    if (!ensure2DPrograms(hasText)) {
        return;
    }
    GLuint vertexArray = 0;
    GLuint streamingBuffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &streamingBuffer);
    // If only one of the two names was created it is deleted here, so a partial failure leaks
    // nothing.
    if (vertexArray == 0 || streamingBuffer == 0) {
        if (vertexArray != 0) {
            glDeleteVertexArrays(1, &vertexArray);
        }
        if (streamingBuffer != 0) {
            glDeleteBuffers(1, &streamingBuffer);
        }
        return;
    }
    const OpenGLCommandBuffer2D* commandBuffer = vek_classObjectOf<OpenGLCommandBuffer2D>(p_commandBuffer);
    // Copied before setViewport replaces the device's value; the scissor is saved the same way
    // further down.
    const Rect<int> savedViewport = m_viewport;
    setViewport(commandBuffer->m_viewport);
    // An empty viewport counts as 1 by 1, so neither the shaders' size uniforms nor the
    // environment block receive a zero size.
    const float width = float(std::max(int(commandBuffer->m_viewport.width), 1));
    const float height = float(std::max(int(commandBuffer->m_viewport.height), 1));

    OpenGLMaterialDrawStreams streams;
    Execution2D execution(*this, streamingBuffer, streams);
    glUseProgram(m_colorProgram2D);
    execution.m_colorLocation = m_programLocations.uniform(m_colorProgram2D, "uColor");
    const GLint colorSize = m_programLocations.uniform(m_colorProgram2D, "uFramebufferSize");
    if (colorSize >= 0) {
        glUniform2f(colorSize, width, height);
    }
    // Uniform values stay with their program, so size and sampler are set once here and survive
    // the program switches between draws. Sampler 0 matches the GL_TEXTURE0 unit that glyphs binds
    // to.
    if (hasText && m_textureProgram2D != 0) {
        glUseProgram(m_textureProgram2D);
        const GLint textureSize = m_programLocations.uniform(m_textureProgram2D, "uFramebufferSize");
        const GLint sampler = m_programLocations.uniform(m_textureProgram2D, "uTexture");
        if (textureSize >= 0) {
            glUniform2f(textureSize, width, height);
        }
        if (sampler >= 0) {
            glUniform1i(sampler, 0);
        }
        glUseProgram(m_colorProgram2D);
    }
    // The vertex array must be bound first, because it is what records the enabled attributes and
    // their pointers. Attribute 0 stays enabled from here on; colorDraw and glyphs only repoint
    // it.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, streamingBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    // With depth testing off, list order alone decides what lies on top. Blending uses plain
    // source alpha: a colour with alpha 0.25 keeps three quarters of what is below it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Rect<int> savedScissor = m_scissor;
    glEnable(GL_SCISSOR_TEST);
    setScissor(commandBuffer->m_scissor);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // Matches the starting level 0 of the execution, so drawing expects a stencil that holds 0
    // wherever no clip is active.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    uint8_t environmentBlock[VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE];
    uint8_t transformBlock[VEK_OPENGL_TRANSFORM_BLOCK_SIZE];
    const Matrix3x3<float>& environment = p_commandBuffer->getWorldViewMatrix();
    vek_openGLFillEnvironmentBlock2D(environmentBlock, width, height, environment);
    vek_openGLFillTransformBlock(transformBlock);
    GLuint environmentBuffer = 0;
    GLuint transformBuffer = 0;
    // Environment goes to uniform binding 0 and transform to binding 1. If the first creation
    // fails the second is not tried and its name stays 0, which is why the cleanup tests each one.
    if (!createBoundUniformBuffer(0, sizeof(environmentBlock), environmentBlock, environmentBuffer) ||
        !createBoundUniformBuffer(1, sizeof(transformBlock), transformBlock, transformBuffer)) {
        VEK_LOG_WARN("Unable to create OpenGL 2D generated-shader uniform buffers. Skipping command buffer execution");
        if (transformBuffer != 0) {
            vekOpenGLDeleteBuffer(transformBuffer);
        }
        if (environmentBuffer != 0) {
            vekOpenGLDeleteBuffer(environmentBuffer);
        }
    } else {
        vek_openGLCreateMaterialDrawStreams(streams, materialCommands, pathBytes);
        streams.m_indexed = indexed;
        for (DeviceDraw2DCommandList::const_iterator it = commands.begin(); it != commands.end(); ++it) {
            DeviceDraw2DCommand* command = *it;
            // Text commands have a class id of their own, so both are accepted. Anything else is
            // skipped, since the casts below rely on this check together with the command id.
            if (!command->findClassGUID(VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID) &&
                command->getClassGUID() != VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID) {
                continue;
            }
            // The command's transform applies first, then the environment's.
            const Matrix3x3<float> m = environment * command->getTransform();
            switch (command->getID()) {
            case VEK_DEVICE_DRAW_2D_SET_CLIP_RECT:
                execution.clip(m, static_cast<OpenGLDraw2DSetClipRectCommand*>(command)->m_clipRect, 0);
                break;
            case VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT:
                execution.clip(m, static_cast<OpenGLDraw2DRestoreClipRectCommand*>(command)->m_clipRect, 1);
                break;
            case VEK_DEVICE_DRAW_2D_LINE:
                execution.line(m, *static_cast<OpenGLDraw2DLineCommand*>(command));
                break;
            case VEK_DEVICE_DRAW_2D_RECT:
                execution.rect(m, *static_cast<OpenGLDraw2DRectCommand*>(command));
                break;
            case VEK_DEVICE_DRAW_2D_PATH_BUFFER:
                execution.path(*static_cast<OpenGLDraw2DPathBufferCommand*>(command));
                break;
            case VEK_DEVICE_DRAW_2D_TEXT:
                execution.text(m, *static_cast<OpenGLDraw2DTextCommand*>(command));
                break;
            default:
                break;
            }
        }
        // The stream and both uniform buffers are released only after the last command, as the
        // material draws share them throughout the loop.
        streams.m_stream.release();
        vekOpenGLDeleteBuffer(transformBuffer);
        vekOpenGLDeleteBuffer(environmentBuffer);
        glStencilMask(0xFF);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    // Reached with or without the uniform buffers, so the viewport and scissor are put back even
    // when no command was executed.
    glDisable(GL_STENCIL_TEST);
    setScissor(savedScissor);
    setViewport(savedViewport);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteBuffers(1, &streamingBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

}  // namespace vek
