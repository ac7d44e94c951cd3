/*
 * Gives a vertex attribute record its defaults, copying, access to fields by path and
 * serialization. The two name tables feed converters that the read and write code hands to the
 * serializer, so that format and type can travel as names while the record holds integers. Reading
 * and writing handle the same four fields in the same order; offset and size stay out of the
 * stored data and are reachable only in memory or by path. The name tables and lookup maps are
 * shared by all records and built on first use.
 */
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"

#include "vek_common/math/vek_value_type.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/typeinfo/vek_name_value_maps.h"

namespace {

// The cast turns -1 into 4294967295, whose low 16 bits are those of an int16_t -1, the width the
// converter works in.
const vek::NameValueEntry kFormatNames[] = {
    {static_cast<uint32_t>(-1), "CUSTOM"},
    {0, "POSITION"},
    {1, "NORMAL"},
    {2, "TANGENT"},
    {3, "BITANGENT"},
    {4, "COLOR1"},
    {5, "COLOR2"},
    {6, "TEXCOORD1"},
    {7, "TEXCOORD2"},
    {8, "TEXCOORD3"},
    {9, "TEXCOORD4"},
    {10, "BONE_WEIGHT"},
    {11, "BONE_INDEX"},
    {12, "BONE_TOTAL"},
};

// The codes have gaps (12, 35 to 52, 65 to 70), so a row is found by its value and not by its
// position.
const vek::NameValueEntry kTypeNames[] = {
    {6, "INT32"},
    {7, "UINT32"},
    {8, "INT64"},
    {9, "UINT64"},
    {10, "FLOAT"},
    {11, "DOUBLE"},
    {13, "VECTOR2_UINT32"},
    {14, "VECTOR2_INT32"},
    {15, "VECTOR2_UINT64"},
    {16, "VECTOR2_INT64"},
    {17, "VECTOR2_FLOAT"},
    {18, "VECTOR2_DOUBLE"},
    {19, "VECTOR3_UINT32"},
    {20, "VECTOR3_INT32"},
    {21, "VECTOR3_UINT64"},
    {22, "VECTOR3_INT64"},
    {23, "VECTOR3_FLOAT"},
    {24, "VECTOR3_DOUBLE"},
    {25, "VECTOR4_UINT32"},
    {26, "VECTOR4_INT32"},
    {27, "VECTOR4_UINT64"},
    {28, "VECTOR4_INT64"},
    {29, "VECTOR4_FLOAT"},
    {30, "VECTOR4_DOUBLE"},
    {31, "MATRIX3x3_FLOAT"},
    {32, "MATRIX3x3_DOUBLE"},
    {33, "MATRIX4x4_FLOAT"},
    {34, "MATRIX4x4_DOUBLE"},
    {53, "RECT_SIZE_INT32"},
    {54, "RECT_SIZE_INT64"},
    {55, "RECT_SIZE_FLOAT"},
    {56, "RECT_SIZE_DOUBLE"},
    {57, "RECT_INT32"},
    {58, "RECT_INT64"},
    {59, "RECT_FLOAT"},
    {60, "RECT_DOUBLE"},
    {61, "BOX_SIZE_FLOAT"},
    {62, "BOX_SIZE_DOUBLE"},
    {63, "BOX_FLOAT"},
    {64, "BOX_DOUBLE"},
    {71, "COLOR_RGB_FLOAT"},
    {72, "COLOR_RGB_DOUBLE"},
    {73, "COLOR_RGBA_FLOAT"},
    {74, "COLOR_RGBA_DOUBLE"},
};

// The position of a name is the case number in getVariableReferenceByPath, so reordering this list
// means renumbering that switch.
const char* const kVertexAttributeMemberNames[] = {"format", "type", "location", "items", "offset", "size"};

// Index 0 to 3 in stored order; there is no range check, so callers pass constants below 4.
const vek::String& vertexAttributeFieldName(uint32_t p_index)
{
    static const vek::String s_names[4] = {vek::String("format"), vek::String("type"), vek::String("location"),
                                           vek::String("items")};
    return s_names[p_index];
}

}  // namespace

// Each converter's maps and locks are built once, on the first call (other
// first callers wait for it), and kept for the whole process.
bool_t vek_convertVertexAttributeFormatEnum(vek::String& p_name, int16_t& p_value, bool_t p_nameToValue)
{
    // Allocated and not deleted, so no destructor runs at exit and a late caller still finds the
    // maps. The count comes from the table, so a new row needs no other change here.
    static vek::NameValueMaps<int16_t>& s_maps =
        *new vek::NameValueMaps<int16_t>(kFormatNames, sizeof(kFormatNames) / sizeof(kFormatNames[0]));
    // With p_nameToValue set, p_name is the input and p_value the result; otherwise the roles are
    // swapped.
    return s_maps.convert(p_name, p_value, p_nameToValue);
}

bool_t vek_convertVertexAttributeVariableTypeEnum(vek::String& p_name, int16_t& p_value, bool_t p_nameToValue)
{
    static vek::NameValueMaps<int16_t>& s_maps =
        *new vek::NameValueMaps<int16_t>(kTypeNames, sizeof(kTypeNames) / sizeof(kTypeNames[0]));
    return s_maps.convert(p_name, p_value, p_nameToValue);
}

// The pointer is not read: its type alone selects this overload, which is why getTypeName can pass
// null.
const vek::String& vek_getVariableTypeName(const vek::VertexAttributeInfo*)
{
    static const vek::String s_name("VertexAttributeInfo");
    return s_name;
}

namespace vek {

const String& VertexAttributeInfo::getTypeName()
{
    return vek_getVariableTypeName(static_cast<const VertexAttributeInfo*>(nullptr));
}

// Also runs as release_This, so a released record goes back to these defaults.
void VertexAttributeInfo::init_This()
{
    location = 0;
    format = VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION;
    type = VEK_VARIABLE_VECTOR3_FLOAT;
    items = 1;
    offset = 0;
    // Agrees with the type and count above: 3 floats of 4 bytes, times 1 item, is 12 bytes.
    size = 12;
}

// The copy constructor relies on this to set every field, since it initializes none itself; a
// field added to the struct must be added here too.
void VertexAttributeInfo::copy_This(const VertexAttributeInfo& p_src)
{
    location = p_src.location;
    format = p_src.format;
    type = p_src.type;
    items = p_src.items;
    offset = p_src.offset;
    size = p_src.size;
}

VariableReference* VertexAttributeInfo::getVariableReferenceByPath(const String& p_path)
{
    // One map for all records, made on the first call and kept.
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(6, kVertexAttributeMemberNames);
    String rest;
    uint32_t arrayIndex = 0;
    // Splits the path into a member's position and the remaining text; arrayIndex is only there
    // because the helper fills it.
    const uint32_t index = vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex);
    switch (index) {
    case 0:
        // The reference is given the field's address and its full 32-bit type, although the stored
        // form has 16 bits.
        return vek_createMemberReference(VEK_VARIABLE_INT32, &format);
    case 1:
        return vek_createMemberReference(VEK_VARIABLE_INT32, &type);
    case 2:
    case 3:
    case 4:
    case 5: {
        if (!rest.isEmpty()) {
            return nullptr;
        }
        // The array starts at case 2: "offset" has index 4 and takes fields[2].
        uint32_t* const fields[4] = {&location, &items, &offset, &size};
        return vek_createMemberReference(VEK_VARIABLE_UINT32, fields[index - 2]);
    }
    default:
        return nullptr;
    }
}

// format and type change only after their own read succeeded; an absent
// field reads as 0 for them and leaves location and items alone.
bool_t VertexAttributeInfo::readSerialized_This(IDeserializer* p_deserializer)
{
    // Filled by each read but not tested, so a missing field is no error.
    bool_t exists = 0;
    int16_t value = 0;
    if (!p_deserializer->readSingleInt16Variable(vertexAttributeFieldName(0), exists, value, &vek_convertVertexAttributeFormatEnum)) {
        return 0;
    }
    format = value;
    // Without this reset a missing type would take over the format just read, for example 2 after
    // TANGENT.
    value = 0;
    if (!p_deserializer->readSingleInt16Variable(vertexAttributeFieldName(1), exists, value,
                                                 &vek_convertVertexAttributeVariableTypeEnum)) {
        return 0;
    }
    type = value;
    // These reads go straight into the members. If one fails, format and type have already been
    // replaced.
    if (!p_deserializer->readSingleUInt32Variable(vertexAttributeFieldName(2), exists, location, nullptr)) {
        return 0;
    }
    return p_deserializer->readSingleUInt32Variable(vertexAttributeFieldName(3), exists, items, nullptr);
}

bool_t VertexAttributeInfo::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
}

// Called with the header pass for the field descriptions, otherwise for the values. A false from
// any field ends the chain, and the later ones are not written.
bool_t VertexAttributeInfo::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass,
                                                 bool_t p_headerPass, bool_t& p_flag) const
{
    // The stored form has 16 bits; the named values, -1 to 12 for formats and 6 to 74 for types,
    // fit without loss.
    const int16_t formatBits = static_cast<int16_t>(format);
    const int16_t typeBits = static_cast<int16_t>(type);
    if (p_headerPass) {
        return p_serializer->writeHeaderSingleInt16Variable(vertexAttributeFieldName(0), formatBits, p_flag) &&
               p_serializer->writeHeaderSingleInt16Variable(vertexAttributeFieldName(1), typeBits, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(vertexAttributeFieldName(2), location, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(vertexAttributeFieldName(3), items, p_flag);
    }
    // In a text encoding the four fields were written as attributes, so the other pass succeeds
    // with nothing to do. A binary encoding goes on whatever the pass.
    if (!p_serializer->isBinaryFormat() && !p_attributePass) {
        return 1;
    }
    // Must keep the order of readSerialized_This.
    return p_serializer->writeSingleInt16Variable(vertexAttributeFieldName(0), formatBits, 0, 1,
                                                  &vek_convertVertexAttributeFormatEnum) &&
           p_serializer->writeSingleInt16Variable(vertexAttributeFieldName(1), typeBits, 0, 1,
                                                  &vek_convertVertexAttributeVariableTypeEnum) &&
           p_serializer->writeSingleUInt32Variable(vertexAttributeFieldName(2), location, 0, 1, nullptr) &&
           p_serializer->writeSingleUInt32Variable(vertexAttributeFieldName(3), items, 0, 1, nullptr);
}

}  // namespace vek
