// The face records of 3D polygon hulls: a triangle (PolyTriangle3D) and a
// quad (PolyQuad3D) of point indices, each with its normal. Plain values held
// inline in arrays and copied as bytes; every byte is a member or a zero word
// (RecordPadding), so arrays of them compare as byte blocks.
#ifndef VEK_COMMON_GEOMETRY_VEK_POLY_RECORDS3D_H
#define VEK_COMMON_GEOMETRY_VEK_POLY_RECORDS3D_H

#include "vek_common/geometry/vek_poly_records2d.h"

namespace vek {
template <typename T>
class PolyTriangle3D;
template <typename T>
class PolyQuad3D;
}  // namespace vek

// "PolyTriangle3D{float}" or "PolyTriangle3D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolyTriangle3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolyTriangle3D", vek::ValueElement<T>::kWord));
    return s_name;
}
// "PolyQuad3D{float}" or "PolyQuad3D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::PolyQuad3D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("PolyQuad3D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// A face of N point indices and its normal; R is the record class, which
// names itself.
template <typename R, typename T, uint32_t N>
class PolyFace3D {
    static_assert(kIsFloatingElementType<T>, "the 3D face records exist for float and double");

public:
    uint32_t indices[N];
    [[no_unique_address]] RecordPadding<(sizeof(T) - N * sizeof(uint32_t) % sizeof(T)) % sizeof(T)> m_padding;
    Vector3<T> normal;

    PolyFace3D() { init_This(); }

    void init_This()
    {
        for (uint32_t k = 0; k < N; ++k) {
            indices[k] = 0;
        }
    }
    void release_This()
    {
        normal.release_This();
        init_This();
    }
    void clear() { release_This(); }
    void copy_Backwards(const PolyFace3D& p_src)
    {
        std::memcpy(indices, p_src.indices, sizeof(indices));
        normal = p_src.normal;
    }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const R*>(nullptr)); }

    // "indices" (the first, whatever follows it), "indices[n]" (n < N, with
    // nothing after it), "normal" (code 23 or 24) or one of its members. A
    // new reference the caller deletes, or null.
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
        return vek_getRecordIndexReference<N>(member, arrayIndex, rest, indices);
    }

    // "indices" (N values), then "normal" (nested); absent fields keep their
    // values.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        if (!vek_readRecordIndices<N>(p_deserializer, indices)) {
            return 0;
        }
        return vek_readNestedValueField(p_deserializer, vek_getRecordNormalName(), normal);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // "indices" and "normal", both in the element pass of a text encoding.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!vek_writeRecordIndices<N>(p_serializer, indices, p_firstPass, p_header, p_flag)) {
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

template <typename T>
class PolyTriangle3D : public PolyFace3D<PolyTriangle3D<T>, T, 3> {};

template <typename T>
class PolyQuad3D : public PolyFace3D<PolyQuad3D<T>, T, 4> {};

// No byte of a record is padding.
static_assert(sizeof(PolyTriangle3D<float>) == 24 && sizeof(PolyTriangle3D<double>) == 40);
static_assert(sizeof(PolyQuad3D<float>) == 28 && sizeof(PolyQuad3D<double>) == 40);
static_assert(std::is_trivially_copyable_v<PolyTriangle3D<double>> && std::is_trivially_copyable_v<PolyQuad3D<float>>);

}  // namespace vek

#endif
