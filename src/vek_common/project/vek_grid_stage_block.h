// One block of a 3D grid stage: floor and ceiling with heights, speeds and
// physics ids, and four edges, each a wall of up to three stacked parts.
#ifndef VEK_COMMON_PROJECT_VEK_GRID_STAGE_BLOCK_H
#define VEK_COMMON_PROJECT_VEK_GRID_STAGE_BLOCK_H

#include "vek_common/base/vek_types.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class VariableReference;

// The id of a part without a collision or rigid-body id.
constexpr uint32_t VEK_GRID_STAGE_NO_ID = 0xFFFFFFFEu;

// Instances for float and double.
template <typename T>
struct GridStageEdge {
    bool_t middle;
    uint32_t middleCollisionId;
    uint32_t middleRigidBodyId;
    bool_t low;
    T lowHeight;
    uint32_t lowCollisionId;
    uint32_t lowRigidBodyId;
    bool_t high;
    T highHeight;
    uint32_t highCollisionId;
    uint32_t highRigidBodyId;
    bool_t switchOn;
    bool_t enabled;

    GridStageEdge() { init_This(); }
    GridStageEdge(const GridStageEdge& p_src) { copy_This(p_src); }
    GridStageEdge& operator=(const GridStageEdge& p_src)
    {
        if (this != &p_src) {
            clear();
            copy_This(p_src);
        }
        return *this;
    }

    // Flags false, heights 0, ids VEK_GRID_STAGE_NO_ID.
    void init_This();
    void release_This() {}
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const GridStageEdge& p_src);

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const GridStageEdge*>(nullptr));
    }

    // Every member but switchOn, without a rest: flags UINT8, ids UINT32,
    // heights FLOAT or DOUBLE. The caller deletes the reference.
    VariableReference* getVariableReferenceByPath(const String& p_path);
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // All thirteen members are attributes.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
};

template <typename T>
struct GridStageBlock {
    bool_t floor;
    T floorHeight;
    T floorSpeed;
    uint32_t floorCollisionId;
    uint32_t floorRigidBodyId;
    bool_t ceil;
    T ceilHeight;
    T ceilSpeed;
    uint32_t ceilCollisionId;
    uint32_t ceilRigidBodyId;
    GridStageEdge<T> edges[4];

    GridStageBlock() { init_This(); }
    GridStageBlock(const GridStageBlock& p_src) { copy_This(p_src); }
    GridStageBlock& operator=(const GridStageBlock& p_src)
    {
        if (this != &p_src) {
            clear();
            copy_This(p_src);
        }
        return *this;
    }

    // The ten plain members to their defaults; the edges are left alone.
    void init_This();
    // Clears the four edges.
    void release_This();
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const GridStageBlock& p_src);

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const GridStageBlock*>(nullptr));
    }

    // The ten plain members without a rest; "edges[n].<rest>" with n < 4
    // and a non-empty rest: edge n's own lookup. "edges" alone gives null.
    VariableReference* getVariableReferenceByPath(const String& p_path);
    // The plain members, then "edges" items 0 to 3; absent "edges" or an
    // absent item keeps those edges.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Text encodings: the ten plain members in the first pass, the four
    // edges as items of "edges" in the second.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
};

extern template struct GridStageEdge<float>;
extern template struct GridStageEdge<double>;
extern template struct GridStageBlock<float>;
extern template struct GridStageBlock<double>;

}  // namespace vek

#endif
