// One extra typed per-vertex array of a mesh: the item type, a recorded
// size, the item count and the raw bytes of the items.
#ifndef VEK_COMMON_SCENES_VEK_I_MESH_VERTEX_ATTRIBUTES_H
#define VEK_COMMON_SCENES_VEK_I_MESH_VERTEX_ATTRIBUTES_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

// The operations of IMeshVertexAttributes, in order (vek_operation_lists.h).
#define VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS(X)                              \
    /* A kind with a fixed-size layout (integers, floats, vectors, matrices,    \
       rectangles, boxes, colours). */                                          \
    X(VariableTypeEnum, getType, (), (), )                                      \
    X(void, setType, (VariableTypeEnum p_type), (p_type), )                     \
    X(uint32_t, getSize, (), (), )                                              \
    X(void, setSize, (uint32_t p_size), (p_size), )                             \
    X(uint32_t, getItemCount, (), (), )                                         \
    X(void, setItemCount, (uint32_t p_count), (p_count), )                      \
    X(const Array<uint8_t>&, getData, (), (), const)                            \
    X(Array<uint8_t>&, getMutableData, (), (), )                                \
    /* Replaces the bytes by a copy. */                                         \
    X(void, setData, (const Array<uint8_t>& p_data), (p_data), )                \
    X(MeshVertexAttributesReserved*, getMeshVertexAttributesReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(MeshVertexAttributesReserved, MeshVertexAttributes, SerializablePartSteps)

// Stored as "type" (its name without prefix: "INT32", "VECTOR3_FLOAT"),
// "size", "items" and "data".
//
// Other names met for the same operations:
//   getItemCount                       getItems
//   setItemCount                       setItems
//   getMeshVertexAttributesReserved    getReserved
class IMeshVertexAttributes : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MESH_VERTEX_ATTRIBUTES_CLASS_GUID; }

    virtual ~IMeshVertexAttributes() = 0;

    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IMeshVertexAttributes::~IMeshVertexAttributes()
{
}

}  // namespace vek

template <>
inline vek::IMeshVertexAttributes* vek_createObject<vek::IMeshVertexAttributes>()
{
    return vek_createProjectObjectFromSlot<vek::IMeshVertexAttributes>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES, "MeshVertexAttributes");
}

#endif
