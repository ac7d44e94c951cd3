/*
 * Works out where the pieces of a 2D material draw lie in one shared buffer, and creates that
 * buffer large enough for a whole execution. The two layout functions are plain arithmetic from a
 * free offset and touch no GL state. The creation function runs both with the largest vertex count
 * to size the stream, so a change to either layout changes the reservation with it.
 */
#include "vek_lib_openGL/drawing/vek_opengl_material_draw_streams.h"

#include "vek_common/base/vek_log.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"

#include <algorithm>

namespace vek {

namespace {

// The draws of one command and the vertices of one draw, at most.
const size_t g_openGLMaterialDrawsPerCommand = 2;
const size_t g_openGLMaterialVerticesPerDraw = 8;

}  // namespace

OpenGLMaterialDrawLayout vek_openGLMaterialDrawLayout(size_t p_free, size_t p_blockAlignment, size_t p_vertexCount)
{
    OpenGLMaterialDrawLayout layout;
    layout.m_vertexBlock = vek_openGLAlignedOffset(p_free, p_blockAlignment);
    layout.m_fragmentBlock =
        vek_openGLAlignedOffset(layout.m_vertexBlock + sizeof(OpenGLVertexPushBlock), p_blockAlignment);
    layout.m_vertices =
        vek_openGLAlignedOffset(layout.m_fragmentBlock + sizeof(OpenGLFragmentPushBlock), sizeof(Material2DVertex));
    layout.m_end = layout.m_vertices + p_vertexCount * sizeof(Material2DVertex);
    return layout;
}

OpenGLIndexedDrawLayout vek_openGLIndexedDrawLayout(size_t p_free, size_t p_materialStride, size_t p_vertexCount)
{
    OpenGLIndexedDrawLayout layout;
    layout.m_vertexRecord = vek_openGLAlignedOffset(p_free, sizeof(OpenGLVertexPushBlock));
    layout.m_fragmentRecord =
        vek_openGLAlignedOffset(layout.m_vertexRecord + sizeof(OpenGLVertexPushBlock), sizeof(OpenGLFragmentPushBlock));
    size_t end = layout.m_fragmentRecord + sizeof(OpenGLFragmentPushBlock);
    // With a stride of 0 there is no material record: its offset is 0, which then marks no place
    // to read, and the vertices follow the fragment record directly.
    layout.m_materialRecord = p_materialStride != 0 ? vek_openGLAlignedOffset(end, p_materialStride) : 0;
    end = p_materialStride != 0 ? layout.m_materialRecord + p_materialStride : end;
    layout.m_vertices = vek_openGLAlignedOffset(end, sizeof(IndexedMaterial2DVertex));
    layout.m_end = layout.m_vertices + p_vertexCount * sizeof(IndexedMaterial2DVertex);
    return layout;
}

// The one record added to each array pays for its alignment, which pads by less than a record. For
// 2 contours and 10 segments that is 3 * 48 + 11 * 64 = 848 bytes.
size_t vek_openGLIndexedPathBytes(size_t p_contours, size_t p_segments)
{
    // Each array's records at a multiple of their size, after padding.
    return (p_contours + 1) * 48 + (p_segments + 1) * 64;
}

void vek_openGLCreateMaterialDrawStreams(OpenGLMaterialDrawStreams& p_streams, size_t p_commands,
                                         size_t p_pathBytes)
{
    // Cleared first, so that both early returns below leave the stream marked as not usable.
    p_streams.m_ready = 0;
    if (p_commands == 0) {
        return;
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // The queried value stays 0 if GL writes nothing; 256 is then used as the alignment.
    p_streams.m_blockAlignment = alignment > 0 ? size_t(alignment) : 256;
    // The most one draw takes, padding before it included.
    const OpenGLMaterialDrawLayout largest =
        vek_openGLMaterialDrawLayout(1, p_streams.m_blockAlignment, g_openGLMaterialVerticesPerDraw);
    // An indexed draw with the largest material record, padding included.
    const OpenGLIndexedDrawLayout indexed = vek_openGLIndexedDrawLayout(
        1, VEK_OPENGL_INDEXED_MATERIAL_RECORD_LIMIT, g_openGLMaterialVerticesPerDraw);
    // A draw may use either layout, so the larger one counts. The padding before the vertices
    // changes with the draw's start, as 28 divides no power of two such as 256, hence the extra
    // vertex.
    const size_t perDraw = std::max(largest.m_end + sizeof(Material2DVertex),
                                    indexed.m_end + sizeof(IndexedMaterial2DVertex));
    const size_t draws = p_commands * g_openGLMaterialDrawsPerCommand;
    // The entries are positions inside the stream, so those of an earlier stream must not outlive
    // it.
    p_streams.m_paths.clear();
    if (!p_streams.m_stream.create(GL_UNIFORM_BUFFER, draws * perDraw + p_pathBytes)) {
        VEK_LOG_WARN("Unable to create the OpenGL 2D material stream. Material draws show their flat colour");
        return;
    }
    p_streams.m_ready = 1;
}

}  // namespace vek
