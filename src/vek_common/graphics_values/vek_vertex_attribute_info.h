// One attribute of a vertex: what it means, the type and number of its
// values, where it lies inside the vertex and its location number.
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_VERTEX_ATTRIBUTE_INFO_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_VERTEX_ATTRIBUTE_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

namespace vek {

class VariableReference;

enum VertexAttributeFormatEnum : int32_t {
    VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM = -1,
    VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION = 0,
    VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL = 1,
    VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT = 2,
    VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT = 3,
    VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1 = 4,
    VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2 = 5,
    VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1 = 6,
    VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2 = 7,
    VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3 = 8,
    VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD4 = 9,
    VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT = 10,
    VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX = 11,
    VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL = 12,
};

// Six 32-bit fields without padding, no virtual operations. Nothing checks the fields against each
// other; "offset" and "size" are not stored (the layout derives them).
struct VertexAttributeInfo {
    uint32_t location;
    int32_t format;
    int32_t type;
    uint32_t items;
    uint32_t offset;
    uint32_t size;

    VertexAttributeInfo() { init_This(); }
    VertexAttributeInfo(uint32_t p_location, VertexAttributeFormatEnum p_format, VariableTypeEnum p_type,
                        uint32_t p_items, uint32_t p_offset, uint32_t p_size)
        : location(p_location), format(p_format), type(p_type), items(p_items), offset(p_offset), size(p_size)
    {
    }
    VertexAttributeInfo(const VertexAttributeInfo& p_src) { copy_This(p_src); }
    ~VertexAttributeInfo() {}
    VertexAttributeInfo& operator=(const VertexAttributeInfo& p_src)
    {
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    // Location 0, POSITION, VECTOR3_FLOAT, 1 item, offset 0, size 12.
    void init_This();
    void release_This() { init_This(); }
    void copy_This(const VertexAttributeInfo& p_src);

    // "format", "type" (int32 references, the rest of the path ignored),
    // "location", "items", "offset", "size" (uint32, nothing after them).
    // The caller deletes the reference; null for any other path.
    VariableReference* getVariableReferenceByPath(const String& p_path);

    // "format", "type" (16 bits, by name in the text encodings), "location",
    // "items"; false at the first failing read.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Binary encodings: one pass; text encodings: all four as attributes in
    // the first pass, nothing in the second.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_headerPass,
                                bool_t& p_flag) const;

    static const String& getTypeName();
    static const String& getClassNameStatic() { return getTypeName(); }
};
static_assert(sizeof(VertexAttributeInfo) == 24, "six 32-bit fields without padding");

}  // namespace vek

const vek::String& vek_getVariableTypeName(const vek::VertexAttributeInfo*);

// Name converters of the 16-bit serialized fields; safe from any thread,
// built on first use.
bool_t vek_convertVertexAttributeFormatEnum(vek::String& p_name, int16_t& p_value, bool_t p_nameToValue);
bool_t vek_convertVertexAttributeVariableTypeEnum(vek::String& p_name, int16_t& p_value, bool_t p_nameToValue);

#endif
