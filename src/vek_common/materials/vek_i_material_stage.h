// A stage of a material: the node output it takes (by node GUID and output
// index, plus the node once bound) and whether it takes part. The stage
// kinds derive from it.
#ifndef VEK_COMMON_MATERIALS_VEK_I_MATERIAL_STAGE_H
#define VEK_COMMON_MATERIALS_VEK_I_MATERIAL_STAGE_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

class IMaterialNode;

}  // namespace vek

// The operations of IMaterialStage, in order (vek_operation_lists.h). The
// setters take their argument unchanged and leave the changed flag alone; a
// reference setter assigns GUID and output index only (no node object).
#define VEK_I_MATERIAL_STAGE_OPERATIONS(X)                                                  \
    X(const ExpressionNodeReference<IMaterialNode>&, getInput, (), (), const)               \
    /* The same member, changed in place (the material binds it there). */                  \
    X(ExpressionNodeReference<IMaterialNode>&, getMutableInput, (), (), )                   \
    X(void, setInput, (const ExpressionNodeReference<IMaterialNode>& p_input), (p_input), ) \
    X(bool_t, isEnabled, (), (), const)                                                     \
    X(void, setEnabled, (bool_t p_enabled), (p_enabled), )                                  \
    X(MaterialStageReserved*, getMaterialStageReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(MaterialStageReserved, MaterialStage, SerializablePartSteps)

class IMaterialStage : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MATERIAL_STAGE_CLASS_GUID; }

    VEK_I_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IMaterialStage* vek_createObject<vek::IMaterialStage>()
{
    return vek_createGraphicsObjectFromSlot<vek::IMaterialStage>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_MATERIAL_STAGE, "MaterialStage");
}

#endif
