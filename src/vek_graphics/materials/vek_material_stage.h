// The base of the material stages over the core module's object base, which
// it reuses through WObject: the node output the stage takes and its
// enabled flag. Stored fields: "input" (a node reference, written in the
// second run of the text encodings) and "enabled" (an attribute, first run).
#ifndef VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_STAGE_H
#define VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_STAGE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/materials/vek_i_material_stage.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class MaterialStage : public WObject, public virtual IMaterialStage {
    VEK_STORED_CLASS_MEMBERS(MaterialStage)
    VEK_I_MATERIAL_STAGE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The object base's GUID, then the input's: a mapped input GUID
    // re-points the input to it without object (its output index stays).
    void replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids) override;

private:
    ExpressionNodeReference<IMaterialNode> m_input;
    bool_t m_enabled = 0;
    MaterialStageReserved* m_reservedMaterialStage;
};

// The mapped GUID of p_reference's GUID when it is not zero and p_guids
// holds it; null otherwise.
const GUID_t* vek_findMappedStageGUID(const ObjectInputGUIDReference& p_reference, HashMap<GUID_t, GUID_t>& p_guids);

}  // namespace vek

#endif
