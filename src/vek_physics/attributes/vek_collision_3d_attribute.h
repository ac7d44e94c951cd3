// The collision attribute of 3D elements (physics attribute number 2).
#ifndef VEK_PHYSICS_ATTRIBUTES_VEK_COLLISION_3D_ATTRIBUTE_H
#define VEK_PHYSICS_ATTRIBUTES_VEK_COLLISION_3D_ATTRIBUTE_H

#include "vek_common/elements/vek_w_attributes.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"

namespace vek {

// T is float or double: class names "Collision3DAttribute{float}" and
// "Collision3DAttribute{double}", type names "float" and "double", one class
// GUID for both. It reuses the project module's physics attribute through
// WPhysicsAttribute.
template <typename T>
class Collision3DAttribute : public WPhysicsAttribute, public virtual ICollision3DAttribute<T> {
public:
    Collision3DAttribute();
    ~Collision3DAttribute() override;
    Collision3DAttribute(const Collision3DAttribute&) = delete;
    Collision3DAttribute& operator=(const Collision3DAttribute&) = delete;

    VEK_CLASS_IDENTITY
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_CLASS_CLEARING_AND_COPYING(Collision3DAttribute)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_COLLISION_3D_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_eventParent;
    String m_eventString;
    Collision3DAttributeReserved<T>* m_reservedCollision3DAttribute;
};

// Compiled once (vek_collision_3d_attribute.cpp).
extern template class Collision3DAttribute<float>;
extern template class Collision3DAttribute<double>;

}  // namespace vek

#endif
