// The stream the material draws of one 2D execution write to, bound both as
// their vertex buffer and as their two push blocks: per draw its vertex
// block, its fragment block (each at a multiple of the implementation's
// uniform-buffer alignment) and its vertices (28 bytes each: position with
// z 0, the corner's texture coordinate, the path position; at a multiple of
// 28, so that the draw picks them by its first index), written with one
// map. Sized for the most a call's commands can draw: two material draws
// per rectangle or path command, at most 8 vertices each.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_MATERIAL_DRAW_STREAMS_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_MATERIAL_DRAW_STREAMS_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_openGL/buffers/vek_opengl_stream_buffer.h"

#include <cstddef>

namespace vek {

struct Material2DVertex {
    float m_position[3];
    float m_corner[2];
    float m_path[2];
};
static_assert(sizeof(Material2DVertex) == 28, "a material vertex is 28 bytes");

struct OpenGLMaterialDrawStreams {
    OpenGLStreamBuffer m_stream;
    size_t m_blockAlignment = 1;
    // The stream was made.
    bool_t m_ready = 0;
    // The vertex array reads the material vertices from the stream (set by
    // the first material draw, cleared by a colour draw).
    bool_t m_vertexLayoutBound = 0;
};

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
void vek_openGLCreateMaterialDrawStreams(OpenGLMaterialDrawStreams& p_streams, size_t p_commands);

}  // namespace vek

#endif
