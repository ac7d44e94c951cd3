// The base of every material node over the core module's object base, which
// it reuses through WObject. It has no member of its own: its fields are the
// object base's ("guid"), and so are its GUID walks.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_NODE_H
#define VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_NODE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"

namespace vek {

class MaterialNode : public WObject, public virtual IMaterialNode {
public:
    MaterialNode();
    ~MaterialNode() override;
    MaterialNode(const MaterialNode&) = delete;
    MaterialNode& operator=(const MaterialNode&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(MaterialNode)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    MaterialNodeReserved* m_reservedMaterialNode;
};

}  // namespace vek

#endif
