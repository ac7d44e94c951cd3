// The element records of contours and 2D polygon hulls: a contour point
// (PolyPoint2D), a contour edge (PolyEdge2D), a triangle and a quad of point
// indices (PolyTriangle2D, PolyQuad2D). Plain values held inline in arrays:
// no virtual table, no counter, copied as bytes. Every byte of a record is a
// member or a zero word (see RecordPadding), so arrays of them compare as
// byte blocks (vek_isSameRecordBlock).
#ifndef VEK_COMMON_GEOMETRY_VEK_POLY_RECORDS2D_H
#define VEK_COMMON_GEOMETRY_VEK_POLY_RECORDS2D_H

// The type-code overloads first: the field helpers below call them.
#include "vek_common/geometry/vek_geometry_variable_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_transform_fields.h"

#include "vek_common/serialization/vek_record_array_serialization.h"

#include <cstring>

namespace vek {
template <typename T>
class PolyPoint2D;
template <typename T>
class PolyEdge2D;
template <typename T>
class PolyTriangle2D;
template <typename T>
class PolyQuad2D;
}  // namespace vek

// "PolyPoint2D{float}" or "PolyPoint2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolyPoint2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolyPoint2D", vek::ValueElement<T>::kWord));
    return s_name;
}
// "PolyEdge2D{float}" or "PolyEdge2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolyEdge2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolyEdge2D", vek::ValueElement<T>::kWord));
    return s_name;
}
// "PolyTriangle2D{float}" or "PolyTriangle2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolyTriangle2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolyTriangle2D", vek::ValueElement<T>::kWord));
    return s_name;
}
// "PolyQuad2D{float}" or "PolyQuad2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolyQuad2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolyQuad2D", vek::ValueElement<T>::kWord));
    return s_name;
}

// Same count and byte-identical storage: -0 and +0 differ, equal NaN bit
// patterns match.
template <typename R>
inline bool_t vek_isSameRecordBlock(const vek::Array<R>& p_a, const vek::Array<R>& p_b)
{
    if (p_a.getSize() != p_b.getSize()) {
        return 0;
    }
    if (p_a.getSize() == 0) {
        return 1;
    }
    return std::memcmp(p_a.m_data, p_b.m_data, p_a.getSize() * sizeof(R)) == 0;
}

// Shared by the records: the "indices" field of N unsigned 32-bit values.
// "indices" names the first index whatever follows it; "indices[n]" with
// n < N and nothing after it names index n.
template <uint32_t N>
inline vek::VariableReference* vek_getRecordIndexReference(uint32_t p_member, uint32_t p_arrayIndex, const vek::String& p_rest,
                                                      uint32_t* p_indices)
{
    if (p_member == 0) {
        return vek_createMemberReference(vek::VEK_VARIABLE_UINT32, &p_indices[0]);
    }
    if (p_arrayIndex >= N || !p_rest.isEmpty()) {
        return nullptr;
    }
    return vek_createMemberReference(vek::VEK_VARIABLE_UINT32, &p_indices[p_arrayIndex]);
}

inline const vek::String& vek_getRecordIndicesName()
{
    static const vek::String s_name("indices");
    return s_name;
}

// The header declaration, or in the element pass (the only pass of a binary
// encoding) the values, at least three to a text line; nothing in a text
// encoding's attribute pass.
template <uint32_t N>
inline bool_t vek_writeRecordIndices(vek::ISerializer* p_serializer, const uint32_t* p_indices, bool_t p_firstPass,
                                     bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderMultipleUInt32Variables(vek_getRecordIndicesName(), N, p_indices, p_flag);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeMultipleUInt32Variables(vek_getRecordIndicesName(), N, p_indices, N < 3 ? 3 : N, 0);
}

template <uint32_t N>
inline bool_t vek_readRecordIndices(vek::IDeserializer* p_deserializer, uint32_t* p_indices)
{
    bool_t exists = 0;
    return p_deserializer->readMultipleUInt32Variables(vek_getRecordIndicesName(), exists, N, p_indices, nullptr);
}

inline const vek::String& vek_getRecordNormalName()
{
    static const vek::String s_name("normal");
    return s_name;
}

// "name[n].<rest>" on an array of records: element n's path access for
// p_rest; null for an empty p_rest or n not below the count.
template <typename R>
inline vek::VariableReference* vek_getRecordElementReference(vek::Array<R>& p_records, uint32_t p_arrayIndex,
                                                             const vek::String& p_rest)
{
    if (p_rest.isEmpty() || p_arrayIndex >= p_records.getSize()) {
        return nullptr;
    }
    return p_records.getData()[p_arrayIndex].getVariableReferenceByPath(p_rest);
}

// Declares the list field p_name of records R; an empty list describes its
// structure with a default record, since the field names it either way.
template <typename R>
inline bool_t vek_writeRecordListHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                        const vek::Array<R>& p_records, bool_t& p_flag)
{
    if (p_records.isEmpty()) {
        R defaults;
        return p_serializer->writeHeaderMultipleRecords(p_name, 1, &defaults, p_flag);
    }
    return p_serializer->writeHeaderMultipleRecords(p_name, static_cast<uint32_t>(p_records.getSize()),
                                                    p_records.m_data, p_flag);
}

namespace vek {

// P zero bytes that hold a following member on its natural alignment, so the
// record has no padding of undefined value; none for P = 0.
template <size_t P>
struct RecordPadding {
    uint32_t m_zero[P / 4] = {};
};
template <>
struct RecordPadding<0> {};

// One point of a contour: the index of its vertex and its normal.
template <typename T>
class PolyPoint2D {
    static_assert(kIsFloatingElementType<T>, "PolyPoint2D exists for float and double");

public:
    uint32_t index;
    [[no_unique_address]] RecordPadding<sizeof(T) - sizeof(uint32_t)> m_padding;
    Vector2<T> normal;

    PolyPoint2D() { init_This(); }

    void init_This() { index = 0; }
    void release_This() { normal.release_This(); }
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_Backwards(const PolyPoint2D& p_src)
    {
        index = p_src.index;
        normal = p_src.normal;
    }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const PolyPoint2D*>(nullptr));
    }

    // "index" (code 7) with nothing after it; "normal" (code 17 or 18) or one
    // of its members. A new reference the caller deletes, or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT32, &index) : nullptr;
        case 1:
            return vek_getTransformFieldReference(normal, rest);
        default:
            return nullptr;
        }
    }

    // "index", then "normal" (nested); an absent field keeps its value.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        if (!p_deserializer->readSingleUInt32Variable(getIndexName(), exists, index, nullptr)) {
            return 0;
        }
        return vek_readNestedValueField(p_deserializer, vek_getRecordNormalName(), normal);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

    // "index" as an attribute, "normal" nested.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const uint32_t* const members[1] = {&index};
        if (!vek_writePlainAttributeMembers(p_serializer, &getIndexName(), members, 1, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        return vek_writeTransformField(p_serializer, vek_getRecordNormalName(), normal, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

private:
    static const String& getIndexName()
    {
        static const String s_name("index");
        return s_name;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"index", "normal"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

// One edge of a contour: from the vertex of indices[0] to that of
// indices[1], and its normal.
template <typename T>
class PolyEdge2D {
    static_assert(kIsFloatingElementType<T>, "PolyEdge2D exists for float and double");

public:
    uint32_t indices[2];
    Vector2<T> normal;

    PolyEdge2D() { init_This(); }

    void init_This()
    {
        indices[0] = 0;
        indices[1] = 0;
    }
    void release_This() { normal.release_This(); }
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_Backwards(const PolyEdge2D& p_src)
    {
        indices[0] = p_src.indices[0];
        indices[1] = p_src.indices[1];
        normal = p_src.normal;
    }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const PolyEdge2D*>(nullptr));
    }

    // "indices" (the first), "indices[0]", "indices[1]" (code 7); "normal"
    // or one of its members. A new reference the caller deletes, or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const uint32_t member = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        if (member == 2) {
            return vek_getTransformFieldReference(normal, rest);
        }
        if (member > 2) {
            return nullptr;
        }
        return vek_getRecordIndexReference<2>(member, arrayIndex, rest, indices);
    }

    // "indices" (two values), then "normal" (nested); an absent field keeps
    // its value.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        if (!vek_readRecordIndices<2>(p_deserializer, indices)) {
            return 0;
        }
        return vek_readNestedValueField(p_deserializer, vek_getRecordNormalName(), normal);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }

    // "indices" and "normal", both in the element pass of a text encoding.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!vek_writeRecordIndices<2>(p_serializer, indices, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        return vek_writeTransformField(p_serializer, vek_getRecordNormalName(), normal, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

private:
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[3] = {"indices", "indices[i]", "normal"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, s_names);
        return *s_map;
    }
};

// A face of N point indices (3: triangle, 4: quad); R is the record class,
// which names itself.
template <typename R, uint32_t N>
class PolyFace2D {
public:
    uint32_t indices[N];

    PolyFace2D() { init_This(); }

    void init_This()
    {
        for (uint32_t k = 0; k < N; ++k) {
            indices[k] = 0;
        }
    }
    void release_This() {}
    void clear() { init_This(); }
    void copy_Backwards(const PolyFace2D& p_src) { std::memcpy(indices, p_src.indices, sizeof(indices)); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const R*>(nullptr)); }

    // "indices" (the first, whatever follows it) or "indices[n]", n < N, with
    // nothing after it (code 7). A new reference the caller deletes, or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const uint32_t member = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        if (member > 1) {
            return nullptr;
        }
        return vek_getRecordIndexReference<N>(member, arrayIndex, rest, indices);
    }

    // "indices" (N values); absent: unchanged.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readRecordIndices<N>(p_deserializer, indices);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // "indices" as a nested list: in the element pass of a text encoding.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeRecordIndices<N>(p_serializer, indices, p_firstPass, p_header, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

private:
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"indices", "indices[i]"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

// Three point indices of a hull; the layout is the same for float and double.
template <typename T>
class PolyTriangle2D : public PolyFace2D<PolyTriangle2D<T>, 3> {
    static_assert(kIsFloatingElementType<T>, "PolyTriangle2D exists for float and double");
};

// Four point indices of a hull; the layout is the same for float and double.
template <typename T>
class PolyQuad2D : public PolyFace2D<PolyQuad2D<T>, 4> {
    static_assert(kIsFloatingElementType<T>, "PolyQuad2D exists for float and double");
};

// No byte of a record is padding.
static_assert(sizeof(PolyPoint2D<float>) == 12 && sizeof(PolyPoint2D<double>) == 24);
static_assert(sizeof(PolyEdge2D<float>) == 16 && sizeof(PolyEdge2D<double>) == 24);
static_assert(sizeof(PolyTriangle2D<float>) == 12 && sizeof(PolyQuad2D<double>) == 16);
static_assert(std::is_trivially_copyable_v<PolyPoint2D<double>> && std::is_trivially_copyable_v<PolyEdge2D<float>> &&
              std::is_trivially_copyable_v<PolyQuad2D<float>>);

}  // namespace vek

#endif
