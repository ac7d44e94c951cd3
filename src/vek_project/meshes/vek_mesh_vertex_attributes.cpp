/*
 * Moves a typed block of raw vertex bytes through the object life cycle of initialising, copying,
 * reading and writing. The type travels as a 16-bit code, which a table-driven converter turns
 * into a name and back. Reading takes type, size, items and data in that order, and writing uses
 * the same order. A text encoding spreads the values over two write calls, while a binary one
 * takes them in a single call. The accessors get and set the same four fields without further
 * processing.
 */
#include "vek_project/meshes/vek_mesh_vertex_attributes.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/typeinfo/vek_name_value_maps.h"

#include <cmath>

namespace {

// The accepted kinds, column by column of the kinds' table.
const vek::NameValueEntry kVertexAttributeTypeNames[] = {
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

// p_field must be 0 to 3, as there is no range check. The strings are built on the first call and
// then shared by reading and writing, so both use identical names.
const vek::String& vertexAttributesField(uint32_t p_field)
{
    static const vek::String s_names[] = {vek::String("type"), vek::String("size"), vek::String("items"),
                                          vek::String("data")};
    return s_names[p_field];
}

}  // namespace

bool_t vek_convertVertexAttributeTypeEnum(vek::String& p_name, int16_t& p_code, bool_t p_toCode)
{
    // The maps object is held by reference and never deleted, so it can still be used while other
    // statics are being destroyed at exit.
    static vek::NameValueMaps<int16_t>& s_maps = *new vek::NameValueMaps<int16_t>(
        kVertexAttributeTypeNames, sizeof(kVertexAttributeTypeNames) / sizeof(kVertexAttributeTypeNames[0]));
    return s_maps.convert(p_name, p_code, p_toCode);
}

namespace vek {

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(MeshVertexAttributes, WObject, MeshVertexAttributesReserved,
                                        getMeshVertexAttributesReserved, VEK_MESH_VERTEX_ATTRIBUTES_CLASS_GUID,
                                        WObject::initObjectInterface())
VEK_DEFINE_CLASS_READ(MeshVertexAttributes)
VEK_DEFINE_CLASS_WRITE(MeshVertexAttributes)
VEK_DEFINE_OBJECT_BASE_GUID_WALKS(MeshVertexAttributes)

// The bytes are left to the release step.
void MeshVertexAttributes::init_Backwards()
{
    // Code 0 is not in the name table, whose lowest code is 6, so the converter has no name for
    // the type until setType has been given a listed one.
    m_type = static_cast<VariableTypeEnum>(0);
    m_size = 0;
    m_items = 0;
}

void MeshVertexAttributes::release_Backwards()
{
    // Only the bytes go here; the type and both counts keep their values until init_Backwards
    // runs.
    m_data.clear();
}

void MeshVertexAttributes::copy_Backwards(const MeshVertexAttributes* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // Copying onto itself stops here, before the byte array would be given itself as the source.
    if (p_src == this) {
        return;
    }
    m_type = p_src->m_type;
    m_size = p_src->m_size;
    m_items = p_src->m_items;
    m_data.copy(p_src->m_data);
}

bool_t MeshVertexAttributes::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    // Each read overwrites this flag and nothing here looks at it; only the return values decide
    // whether reading goes on. A failure midway leaves the fields already read in place.
    bool_t exists = 0;
    int16_t type = 0;
    if (!p_deserializer->readSingleInt16Variable(vertexAttributesField(0), exists, type,
                                                 &vek_convertVertexAttributeTypeEnum)) {
        return 0;
    }
    // Widening through int32_t keeps the sign: a stored -1 becomes 0xFFFFFFFF, while the table's
    // codes, 6 to 74, come through unchanged.
    m_type = static_cast<VariableTypeEnum>(static_cast<uint32_t>(static_cast<int32_t>(type)));
    if (!p_deserializer->readSingleUInt32Variable(vertexAttributesField(1), exists, m_size) ||
        !p_deserializer->readSingleUInt32Variable(vertexAttributesField(2), exists, m_items)) {
        return 0;
    }
    return p_deserializer->readMultipleUInt8Variables(vertexAttributesField(3), exists, m_data);
}

bool_t MeshVertexAttributes::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                       bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // Only the low 16 bits are stored, so a type code has to fit in them to be read back as the
    // same value.
    const int16_t type = static_cast<int16_t>(static_cast<uint32_t>(m_type) & 0xFFFFu);
    const uint32_t count = static_cast<uint32_t>(m_data.getSize());
    // The header call declares the four fields in the order their values follow, and returns
    // before any value is written.
    if (p_header) {
        return p_serializer->writeHeaderSingleInt16Variable(vertexAttributesField(0), type, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(vertexAttributesField(1), m_size, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(vertexAttributesField(2), m_items, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt8Variables(vertexAttributesField(3), count, m_data.getData(),
                                                               p_hasObjectMembers);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    // Binary writes everything in one call, whatever p_firstPass says. Text writes the three
    // single values in the first pass and returns, leaving the bytes to the second.
    if (binary || p_firstPass) {
        if (!p_serializer->writeSingleInt16Variable(vertexAttributesField(0), type, 0, 1,
                                                    &vek_convertVertexAttributeTypeEnum) ||
            !p_serializer->writeSingleUInt32Variable(vertexAttributesField(1), m_size, 0, 1) ||
            !p_serializer->writeSingleUInt32Variable(vertexAttributesField(2), m_items, 0, 1)) {
            return 0;
        }
        if (!binary) {
            return 1;
        }
    }
    // The cast drops the fraction: 100 bytes give 10 to a line, 10 bytes give 3, and no bytes give
    // 0.
    const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(count)));
    return p_serializer->writeMultipleUInt8Variables(vertexAttributesField(3), count, m_data.getData(), perLine, 0);
}

VariableTypeEnum MeshVertexAttributes::getType()
{
    return m_type;
}

void MeshVertexAttributes::setType(VariableTypeEnum p_type)
{
    m_type = p_type;
}

uint32_t MeshVertexAttributes::getSize()
{
    return m_size;
}

void MeshVertexAttributes::setSize(uint32_t p_size)
{
    m_size = p_size;
}

uint32_t MeshVertexAttributes::getItemCount()
{
    return m_items;
}

void MeshVertexAttributes::setItemCount(uint32_t p_count)
{
    m_items = p_count;
}

const Array<uint8_t>& MeshVertexAttributes::getData() const
{
    return m_data;
}

// Edits through this reference do not touch m_size or m_items; a caller that changes the number of
// bytes sets those itself.
Array<uint8_t>& MeshVertexAttributes::getMutableData()
{
    return m_data;
}

void MeshVertexAttributes::setData(const Array<uint8_t>& p_data)
{
    m_data.copy(p_data);
}

}  // namespace vek
