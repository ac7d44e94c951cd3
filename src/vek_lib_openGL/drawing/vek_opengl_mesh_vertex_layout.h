// How the mesh pass reads a vertex buffer: the GL type, component count and
// integer flag of each supported attribute type, the stride of a layout and
// whether every attribute lies inside it, and the GL type and size of an
// index type.
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_MESH_VERTEX_LAYOUT_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_MESH_VERTEX_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstdint>

namespace vek {

struct OpenGLVertexAttributeType {
    GLenum m_type;
    GLint m_components;
    // Read through glVertexAttribIPointer.
    bool_t m_integer;
};

// False for a type the pass does not read.
bool_t vek_openGLVertexAttributeType(int32_t p_variableType, OpenGLVertexAttributeType& p_type);

// The bytes per vertex of a buffer of p_attributes: the stride of
// p_materialLayout when it holds the same records (the layout the buffer
// was filled with), else the largest offset + size of the attributes.
uint32_t vek_openGLVertexStride(const VertexAttributesMap& p_attributes,
                                const IVertexAttributesLayout* p_materialLayout);

// False, with the GL index of the first one, when a supported attribute
// ends past p_stride: the last vertex would be read past the buffer.
bool_t vek_openGLVertexAttributesFit(const VertexAttributesMap& p_attributes, uint32_t p_stride, uint32_t& p_index);

// GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT or GL_UNSIGNED_INT and the bytes per
// index of UINT8, UINT16 and UINT32; false for any other type.
bool_t vek_openGLIndexType(int32_t p_variableType, GLenum& p_type, uint32_t& p_size);

}  // namespace vek

#endif
