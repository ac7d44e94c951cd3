// The stream the material draws of one 2D execution write to, bound both as
// their vertex buffer and as their two push blocks: per draw its vertex
// block, its fragment block (each at a multiple of the implementation's
// uniform-buffer alignment) and its vertices (28 bytes each: position with
// z 0, the corner's texture coordinate, the path position; at a multiple of
// 28, so that the draw picks them by its first index), written with one
// map. Sized for the most a call's commands can draw: two material draws
// per rectangle or path command, at most 8 vertices each, in either layout
// (an indexed draw's records and 48-byte vertices), and the records of the
// paths the commands draw.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_MATERIAL_DRAW_STREAMS_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_MATERIAL_DRAW_STREAMS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_lib_openGL/buffers/vek_opengl_stream_buffer.h"

#include <cstddef>

namespace vek {

struct Material2DVertex {
    float m_position[3];
    float m_corner[2];
    float m_path[2];
};
static_assert(sizeof(Material2DVertex) == 28, "a material vertex is 28 bytes");

// A vertex of a draw that reads its values from record arrays: the
// vertex, then the index of its vertex record and the indices of its
// fragment record, material record, first contour and first segment.
struct IndexedMaterial2DVertex {
    Material2DVertex m_vertex;
    uint32_t m_vertexRecord;
    uint32_t m_drawIndices[4];
};
static_assert(sizeof(IndexedMaterial2DVertex) == 48, "an indexed material vertex is 48 bytes");

// Where a path buffer's records lie in the stream, as indices of its
// contour (48-byte) and segment (64-byte) arrays.
struct OpenGLIndexedPathRecords {
    const void* m_pathBuffer;
    uint32_t m_firstContour;
    uint32_t m_firstSegment;
};

struct OpenGLMaterialDrawStreams {
    OpenGLStreamBuffer m_stream;
    size_t m_blockAlignment = 1;
    // The stream was made.
    bool_t m_ready = 0;
    // The vertex array reads the material vertices from the stream (set by
    // the first material draw, cleared by a colour draw); which layout.
    bool_t m_vertexLayoutBound = 0;
    bool_t m_indexedLayoutBound = 0;
    // The box records' attributes are enabled (for the box form's draws).
    bool_t m_boxAttributesEnabled = 0;
    // The draws may read their values from records in the stream (bound
    // whole as the record and path arrays).
    bool_t m_indexed = 0;
    // The path buffers whose records the stream holds.
    Array<OpenGLIndexedPathRecords> m_paths;
};

// Where one indexed draw's pieces go, from the stream's first free offset
// p_free: the vertex record (a multiple of 80), the fragment record (of
// 64), the material record (of p_materialStride; none when 0), the
// vertices (of 48).
struct OpenGLIndexedDrawLayout {
    size_t m_vertexRecord;
    size_t m_fragmentRecord;
    size_t m_materialRecord;
    size_t m_vertices;
    size_t m_end;
};
OpenGLIndexedDrawLayout vek_openGLIndexedDrawLayout(size_t p_free, size_t p_materialStride, size_t p_vertexCount);

// The most bytes an indexed draw's material record takes.
constexpr size_t VEK_OPENGL_INDEXED_MATERIAL_RECORD_LIMIT = 256;

// Where one draw's pieces go, from the stream's first free offset p_free.
struct OpenGLMaterialDrawLayout {
    size_t m_vertexBlock;
    size_t m_fragmentBlock;
    size_t m_vertices;
    size_t m_end;
};
OpenGLMaterialDrawLayout vek_openGLMaterialDrawLayout(size_t p_free, size_t p_blockAlignment,
                                                      size_t p_vertexCount);

// Makes the stream for p_commands rectangle and path commands; when it
// cannot be made (logged) the material draws draw nothing (their
// attributes' flat colours instead).
// p_pathBytes more for the path records of indexed draws (their sizes,
// summed over the path commands, see vek_openGLIndexedPathBytes).
void vek_openGLCreateMaterialDrawStreams(OpenGLMaterialDrawStreams& p_streams, size_t p_commands,
                                         size_t p_pathBytes = 0);

// The stream bytes the records of a path of p_contours contours and
// p_segments segments take at most.
size_t vek_openGLIndexedPathBytes(size_t p_contours, size_t p_segments);

}  // namespace vek

#endif
