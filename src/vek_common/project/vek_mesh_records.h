// The records of mesh slices and bone bindings: one bone's weight on one
// vertex, and a triangle or quad as vertex indices plus its source polygon.
#ifndef VEK_COMMON_PROJECT_VEK_MESH_RECORDS_H
#define VEK_COMMON_PROJECT_VEK_MESH_RECORDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class VariableReference;

// Instances for float and double.
template <typename T>
struct BoneWeight {
    T weight;
    uint32_t pointIndex;

    BoneWeight() { init_This(); }
    BoneWeight(const BoneWeight& p_src) { copy_This(p_src); }
    BoneWeight& operator=(const BoneWeight& p_src)
    {
        if (this != &p_src) {
            clear();
            copy_This(p_src);
        }
        return *this;
    }

    void init_This()
    {
        weight = 0;
        pointIndex = 0;
    }
    void release_This() {}
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const BoneWeight& p_src)
    {
        weight = p_src.weight;
        pointIndex = p_src.pointIndex;
    }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const BoneWeight*>(nullptr));
    }

    // "weight" (FLOAT or DOUBLE), "pointIndex" (UINT32), both without a rest.
    VariableReference* getVariableReferenceByPath(const String& p_path);
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Both members are attributes: a text encoding's second pass writes nothing.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
};

extern template struct BoneWeight<float>;
extern template struct BoneWeight<double>;

// N vertex indices and the source polygon's index: the shared part of the
// triangle (N 3) and the quad (N 4).
template <uint32_t N>
struct MeshIndexFields {
    uint32_t indices[N];
    uint32_t polygonIndex;

    MeshIndexFields() { init_This(); }
    MeshIndexFields(const MeshIndexFields& p_src) { copy_This(p_src); }
    MeshIndexFields& operator=(const MeshIndexFields& p_src)
    {
        if (this != &p_src) {
            clear();
            copy_This(p_src);
        }
        return *this;
    }

    void init_This()
    {
        for (uint32_t index = 0; index < N; ++index) {
            indices[index] = 0;
        }
        polygonIndex = 0;
    }
    void release_This() {}
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const MeshIndexFields& p_src)
    {
        for (uint32_t index = 0; index < N; ++index) {
            indices[index] = p_src.indices[index];
        }
        polygonIndex = p_src.polygonIndex;
    }

    // "indices" (UINT32, the first index, whatever the rest), "indices[n]"
    // with n < N and no rest, "polygonIndex" without a rest.
    VariableReference* getVariableReferenceByPath(const String& p_path);
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // Reads exactly N indices in place.
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Text encodings: polygonIndex in the first pass, the indices array in
    // the second; binary encodings: the indices first.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
};

extern template struct MeshIndexFields<3>;
extern template struct MeshIndexFields<4>;

// The same layout in both instances; T only names the instance.
template <typename T>
struct MeshTriangle3D : MeshIndexFields<3> {
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const MeshTriangle3D*>(nullptr));
    }
};

template <typename T>
struct MeshQuad3D : MeshIndexFields<4> {
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const MeshQuad3D*>(nullptr));
    }
};

}  // namespace vek

#endif
