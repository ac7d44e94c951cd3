// Ties one bone node of a skeleton to the hull points it moves, with an
// offset matrix and a weight per point.
#ifndef VEK_COMMON_SHAPES_VEK_I_BONE_BINDING_3D_H
#define VEK_COMMON_SHAPES_VEK_I_BONE_BINDING_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/project/vek_mesh_records.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// The operations IBoneBinding3D<T> adds after the redeclared IObject ones,
// in order. Stored under "offsetMatrix", "weights" and "nodeRef".
#define VEK_I_BONE_BINDING_3D_OPERATIONS(X)                                       \
    X(const Matrix4x4<T>&, getOffsetMatrix, (), (), const)                        \
    X(Matrix4x4<T>&, getMutableOffsetMatrix, (), (), )                            \
    X(void, setOffsetMatrix, (const Matrix4x4<T>& p_matrix), (p_matrix), )        \
    /* The hull points the bone moves, each with its weight. */                   \
    X(const Array<BoneWeight<T>>&, getWeights, (), (), const)                     \
    X(Array<BoneWeight<T>>&, getMutableWeights, (), (), )                         \
    X(void, setWeights, (const Array<BoneWeight<T>>& p_weights), (p_weights), )   \
    /* The 3D element acting as the bone, under the mesh's skeleton root. */      \
    X(const ObjectGUIDReference&, getNodeRef, (), (), const)                      \
    X(ObjectGUIDReference&, getMutableNodeRef, (), (), )                          \
    X(void, setNodeRef, (const ObjectGUIDReference& p_node), (p_node), )          \
    X(BoneBinding3DReserved<T>*, getBoneBinding3DReserved, (), (), )

// The operations of the bone binding's private part besides its steps: the
// binding's label, a text kept at run time only, never copied or stored.
#define VEK_BONE_BINDING_3D_RESERVED_OPERATIONS(X)  \
    X(const String*, getLabel, (), (), const)       \
    X(void, setLabel, (const String& p_label), (p_label), )

namespace vek {

VEK_DECLARE_TEMPLATE_PRIVATE_PART(BoneBinding3DReserved, BoneBinding3D, SerializablePartSteps,
                                  VEK_BONE_BINDING_3D_RESERVED_OPERATIONS)

// T is float or double.
template <typename T>
class IBoneBinding3D : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_BONE_BINDING_3D_CLASS_GUID; }

    virtual ~IBoneBinding3D() = 0;

    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_BONE_BINDING_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IBoneBinding3D<T>::~IBoneBinding3D()
{
}

}  // namespace vek

VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(IBoneBinding3D, VEK_PROJECT_SLOT_BONE_BINDING_3D, "BoneBinding3D")

#endif
