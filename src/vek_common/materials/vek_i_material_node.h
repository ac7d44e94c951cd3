// The base of every material node. A node's identity is its object GUID:
// the material keys its node map by it, and node references name it.
#ifndef VEK_COMMON_MATERIALS_VEK_I_MATERIAL_NODE_H
#define VEK_COMMON_MATERIALS_VEK_I_MATERIAL_NODE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The operations of IMaterialNode, in order (vek_operation_lists.h).
#define VEK_I_MATERIAL_NODE_OPERATIONS(X) X(MaterialNodeReserved*, getMaterialNodeReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(MaterialNodeReserved, MaterialNode, SerializablePartSteps)

class IMaterialNode : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MATERIAL_NODE_CLASS_GUID; }

    VEK_I_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IMaterialNode* vek_createObject<vek::IMaterialNode>()
{
    return vek_createGraphicsObjectFromSlot<vek::IMaterialNode>(__PRETTY_FUNCTION__,
                                                                vek::VEK_GRAPHICS_SLOT_MATERIAL_NODE, "MaterialNode");
}

#endif
