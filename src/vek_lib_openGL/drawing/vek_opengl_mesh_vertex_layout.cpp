/*
 * Translates the engine's attribute and index types into the values GL calls take, and derives and
 * checks the size of one vertex. The type table is the base: the fit check looks each attribute up
 * in it and passes over types it does not hold. The stride and the fit check are separate steps,
 * the second taking the stride as an argument.
 */
#include "vek_lib_openGL/drawing/vek_opengl_mesh_vertex_layout.h"

#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

// Searches the table from the start and copies the matching entry. p_type is left as it was when
// nothing matches, so the result must be tested before it is used.
bool_t vek_openGLVertexAttributeType(int32_t p_variableType, OpenGLVertexAttributeType& p_type)
{
    struct Entry {
        int32_t m_variableType;
        OpenGLVertexAttributeType m_type;
    };
    // Each entry is GL type, component count and integer flag. Integer types carry flag 1, so the
    // shader gets them as integers; float and double carry 0. A colour type has the same values as
    // the vector with as many components, and an enum is read as one signed 32-bit integer.
    static const Entry entries[] = {
        {VEK_VARIABLE_INT8, {GL_BYTE, 1, 1}},
        {VEK_VARIABLE_UINT8, {GL_UNSIGNED_BYTE, 1, 1}},
        {VEK_VARIABLE_INT16, {GL_SHORT, 1, 1}},
        {VEK_VARIABLE_UINT16, {GL_UNSIGNED_SHORT, 1, 1}},
        {VEK_VARIABLE_INT32, {GL_INT, 1, 1}},
        {VEK_VARIABLE_UINT32, {GL_UNSIGNED_INT, 1, 1}},
        {VEK_VARIABLE_FLOAT, {GL_FLOAT, 1, 0}},
        {VEK_VARIABLE_DOUBLE, {GL_DOUBLE, 1, 0}},
        {VEK_VARIABLE_VECTOR2_UINT32, {GL_UNSIGNED_INT, 2, 1}},
        {VEK_VARIABLE_VECTOR2_INT32, {GL_INT, 2, 1}},
        {VEK_VARIABLE_VECTOR2_FLOAT, {GL_FLOAT, 2, 0}},
        {VEK_VARIABLE_VECTOR2_DOUBLE, {GL_DOUBLE, 2, 0}},
        {VEK_VARIABLE_VECTOR3_UINT32, {GL_UNSIGNED_INT, 3, 1}},
        {VEK_VARIABLE_VECTOR3_INT32, {GL_INT, 3, 1}},
        {VEK_VARIABLE_VECTOR3_FLOAT, {GL_FLOAT, 3, 0}},
        {VEK_VARIABLE_COLOR_RGB_FLOAT, {GL_FLOAT, 3, 0}},
        {VEK_VARIABLE_VECTOR3_DOUBLE, {GL_DOUBLE, 3, 0}},
        {VEK_VARIABLE_COLOR_RGB_DOUBLE, {GL_DOUBLE, 3, 0}},
        {VEK_VARIABLE_VECTOR4_UINT32, {GL_UNSIGNED_INT, 4, 1}},
        {VEK_VARIABLE_VECTOR4_INT32, {GL_INT, 4, 1}},
        {VEK_VARIABLE_VECTOR4_FLOAT, {GL_FLOAT, 4, 0}},
        {VEK_VARIABLE_COLOR_RGBA_FLOAT, {GL_FLOAT, 4, 0}},
        {VEK_VARIABLE_VECTOR4_DOUBLE, {GL_DOUBLE, 4, 0}},
        {VEK_VARIABLE_COLOR_RGBA_DOUBLE, {GL_DOUBLE, 4, 0}},
        {VEK_VARIABLE_ENUM, {GL_INT, 1, 1}},
    };
    for (const Entry& entry : entries) {
        if (entry.m_variableType == p_variableType) {
            p_type = entry.m_type;
            return 1;
        }
    }
    return 0;
}

namespace {

// The bytes one vertex of the attribute reads.
uint32_t vertexAttributeBytes(const OpenGLVertexAttributeType& p_type)
{
    // The default serves the 4-byte types of the table (int, unsigned int, float). A type of
    // another width added to the table needs its own case here, or the fit check would count wrong
    // bytes. Three doubles give 8 * 3 = 24.
    switch (p_type.m_type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return uint32_t(p_type.m_components);
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2 * uint32_t(p_type.m_components);
    case GL_DOUBLE:
        return 8 * uint32_t(p_type.m_components);
    default:
        return 4 * uint32_t(p_type.m_components);
    }
}

bool_t sameVertexAttributes(const VertexAttributesMap& p_first, const VertexAttributesMap& p_second)
{
    // Equal sizes let the loop advance both iterators in step while testing only the first for its
    // end.
    if (p_first.getSize() != p_second.getSize()) {
        return 0;
    }
    VertexAttributesMap::const_iterator other = p_second.begin();
    for (VertexAttributesMap::const_iterator it = p_first.begin(); it != p_first.end(); ++it, ++other) {
        const VertexAttributeInfo& a = it->m_value;
        const VertexAttributeInfo& b = other->m_value;
        if (it->m_key != other->m_key || a.format != b.format || a.type != b.type || a.items != b.items ||
            a.offset != b.offset || a.size != b.size) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

uint32_t vek_openGLVertexStride(const VertexAttributesMap& p_attributes,
                                const IVertexAttributesLayout* p_materialLayout)
{
    // The layout's stride can include padding that the attributes do not reveal. If they end at
    // byte 28 of a 32-byte vertex, the calculation below would give 28 and each vertex after the
    // first would be read from the wrong place.
    if (p_materialLayout != nullptr && sameVertexAttributes(p_attributes, p_materialLayout->getVertexAttributes())) {
        return p_materialLayout->getVertexStride();
    }
    uint64_t stride = 0;
    for (VertexAttributesMap::const_iterator it = p_attributes.begin(); it != p_attributes.end(); ++it) {
        // Added in 64 bits so that a large offset does not wrap round to a small end. A total
        // beyond 32 bits is clamped on return, and an empty map gives 0.
        const uint64_t end = uint64_t(it->m_value.offset) + it->m_value.size;
        stride = end > stride ? end : stride;
    }
    return stride > UINT32_MAX ? UINT32_MAX : uint32_t(stride);
}

bool_t vek_openGLVertexAttributesFit(const VertexAttributesMap& p_attributes, uint32_t p_stride, uint32_t& p_index)
{
    for (VertexAttributesMap::const_iterator it = p_attributes.begin(); it != p_attributes.end(); ++it) {
        const VertexAttributeInfo& attribute = it->m_value;
        OpenGLVertexAttributeType type;
        // Counts the bytes GL reads for the type, not the size noted in the attribute. Three
        // floats at offset 8 end at 8 + 12 = 20, so they fail a stride of 16 and fit one of 20.
        // p_index is written only on failure.
        if (vek_openGLVertexAttributeType(attribute.type, type) &&
            uint64_t(attribute.offset) + vertexAttributeBytes(type) > p_stride) {
            p_index = vek_getVertexAttributeKey(attribute.format, attribute.location);
            return 0;
        }
    }
    return 1;
}

// Neither output is written when the result is false.
bool_t vek_openGLIndexType(int32_t p_variableType, GLenum& p_type, uint32_t& p_size)
{
    switch (p_variableType) {
    case VEK_VARIABLE_UINT8:
        p_type = GL_UNSIGNED_BYTE;
        p_size = 1;
        return 1;
    case VEK_VARIABLE_UINT16:
        p_type = GL_UNSIGNED_SHORT;
        p_size = 2;
        return 1;
    case VEK_VARIABLE_UINT32:
        p_type = GL_UNSIGNED_INT;
        p_size = 4;
        return 1;
    default:
        return 0;
    }
}

}  // namespace vek
