// Field helpers of the 2D shapes: enumerations held in 32 bits and stored as
// one byte through their name converter, point arrays reached by path and
// stored as lists of structures, and the byte comparison of arrays.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE2D_FIELDS_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE2D_FIELDS_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_transform_fields.h"
#include "vek_common/serialization/vek_record_array_serialization.h"

#include <cstring>

// Name converter of an enumeration stored as one byte.
typedef bool_t (*ShapeEnumConverter)(vek::String& p_name, uint8_t& p_value, bool_t p_toValue);

// Reads an enumeration stored as one byte; a field the data lacks gives 0.
template <typename E>
inline bool_t vek_readShapeEnumField(vek::IDeserializer* p_deserializer, const vek::String& p_name, E& p_member,
                                     ShapeEnumConverter p_converter)
{
    uint8_t stored = 0;
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt8Variable(p_name, exists, stored, p_converter)) {
        return 0;
    }
    p_member = static_cast<E>(stored);
    return 1;
}

// One write pass of an enumeration as one byte (its low byte): the
// declaration in a header pass, else the value (a text encoding shows the
// name) as an attribute in a binary encoding or the attribute pass.
template <typename E>
inline bool_t vek_writeShapeEnumField(vek::ISerializer* p_serializer, const vek::String& p_name, E p_member,
                                      ShapeEnumConverter p_converter, bool_t p_attributesPass, bool_t p_headerPass,
                                      bool_t& p_flag)
{
    const uint8_t stored = static_cast<uint8_t>(static_cast<uint32_t>(p_member));
    if (p_headerPass) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_name, stored, p_flag);
    }
    if (!p_attributesPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(p_name, stored, 0, 1, p_converter);
}

// A new reference to a plain member when nothing follows its name; null
// otherwise.
inline vek::VariableReference* vek_getShapeScalarReference(vek::VariableTypeEnum p_type, void* p_member,
                                                           const vek::String& p_rest)
{
    return p_rest.isEmpty() ? vek_createMemberReference(p_type, p_member) : nullptr;
}

// Path access of a point array: p_byIndex false is the array's bare name,
// which gives the first point whatever follows it; true is "name[n]", which
// gives point n, or with a rest that point's own member. Null for an empty
// array or an index past the end.
template <typename P>
inline vek::VariableReference* vek_getShapePointReference(vek::Array<P>& p_points, bool_t p_byIndex,
                                                          uint32_t p_index, const vek::String& p_rest)
{
    if (!p_byIndex) {
        if (p_points.getSize() == 0) {
            return nullptr;
        }
        return vek_createMemberReference(vek_getVariableType(static_cast<const P*>(nullptr)), p_points.getData());
    }
    if (p_index >= p_points.getSize()) {
        return nullptr;
    }
    return vek_getTransformFieldReference(p_points.getData()[p_index], p_rest);
}

// Equal counts and identical bytes.
template <typename P>
inline bool_t vek_isSameArrayBytes(const vek::Array<P>& p_a, const vek::Array<P>& p_b)
{
    if (p_a.getSize() != p_b.getSize()) {
        return 0;
    }
    if (p_a.getSize() == 0) {
        return 1;
    }
    return std::memcmp(p_a.m_data, p_b.m_data, p_a.getSize() * sizeof(P)) == 0;
}

// One write pass of a point array as a list of structures named after the
// point type: the declaration in a header pass (structures on the top-level
// interface), the items in a binary encoding or a text encoding's element
// pass.
template <typename P>
inline bool_t vek_writeShapePoints(vek::ISerializer* p_serializer, const vek::String& p_name,
                                   const vek::Array<P>& p_points, bool_t p_attributesPass, bool_t p_headerPass,
                                   bool_t& p_flag)
{
    const uint32_t count = static_cast<uint32_t>(p_points.getSize());
    if (p_headerPass) {
        return p_serializer->writeHeaderMultipleRecords(p_name, count, static_cast<const P*>(p_points.m_data), p_flag);
    }
    if (p_attributesPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(p_name, count, static_cast<const P*>(p_points.m_data));
}

// Reads a point array through the record-array reader: absent, it stays;
// present, it holds the items read, in order, packed to the front, growing
// with the items actually read. A failing item keeps the items before it.
template <typename P>
inline bool_t vek_readShapePoints(vek::IDeserializer* p_deserializer, const vek::String& p_name,
                                  vek::Array<P>& p_points)
{
    bool_t exists = 0;
    return p_deserializer->readMultipleRecords(p_name, exists, p_points);
}

#endif
