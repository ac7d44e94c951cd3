// The value nodes, one class template over the value type T
// (ScalarMaterialNode is ValueMaterialNode<float> ...). The only member is
// a MaterialInput<T>, stored as the structured field "value".
#ifndef VEK_GRAPHICS_MATERIALS_VEK_VALUE_MATERIAL_NODES_H
#define VEK_GRAPHICS_MATERIALS_VEK_VALUE_MATERIAL_NODES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_graphics/materials/vek_material_node.h"

namespace vek {

template <typename T>
class ValueMaterialNode final : public MaterialNode, public virtual IValueMaterialNode<T> {
public:
    ValueMaterialNode();
    ~ValueMaterialNode() override;
    ValueMaterialNode(const ValueMaterialNode&) = delete;
    ValueMaterialNode& operator=(const ValueMaterialNode&) = delete;

    static const GUID_t& getClassGUIDOf();
    VEK_OBJECT_IDENTITY(ValueMaterialNode)
    VEK_CLASS_CLEARING_AND_COPYING(ValueMaterialNode)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    const MaterialInput<T>& getValue() const override;
    MaterialInput<T>& getMutableValue() override;
    void setValue(const MaterialInput<T>& p_value) override;
    ValueMaterialNodeReserved<T>* getValueMaterialNodeReserved() override;

private:
    MaterialInput<T> m_value;
    ValueMaterialNodeReserved<T>* m_reservedValueMaterialNode;
};

#define VEK_VALUE_MATERIAL_NODE_EXTERN(p_type, p_name, p_slot, p_guid) extern template class ValueMaterialNode<p_type>;
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_VALUE_MATERIAL_NODE_EXTERN)
#undef VEK_VALUE_MATERIAL_NODE_EXTERN

}  // namespace vek

#endif
