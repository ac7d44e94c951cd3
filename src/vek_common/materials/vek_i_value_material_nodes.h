// The value nodes: one MaterialInput<T> each (a constant, or a binding to a
// vertex attribute or uniform entry). The eight kinds are one family over T:
// IValueMaterialNode<T>, named IScalarMaterialNode, IVector2MaterialNode ...
#ifndef VEK_COMMON_MATERIALS_VEK_I_VALUE_MATERIAL_NODES_H
#define VEK_COMMON_MATERIALS_VEK_I_VALUE_MATERIAL_NODES_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"

// The kinds as X(T, Name, SLOT, CLASS_GUID): the value type, the class name
// without "MaterialNode", the graphics slot and the class GUID.
#define VEK_VALUE_MATERIAL_NODE_KINDS(X)                                                                     \
    X(float, Scalar, VEK_GRAPHICS_SLOT_SCALAR_MATERIAL_NODE, VEK_SCALAR_MATERIAL_NODE_CLASS_GUID)             \
    X(vek::Vector2<float>, Vector2, VEK_GRAPHICS_SLOT_VECTOR2_MATERIAL_NODE, VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID) \
    X(vek::Vector3<float>, Vector3, VEK_GRAPHICS_SLOT_VECTOR3_MATERIAL_NODE, VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID) \
    X(vek::Vector4<float>, Vector4, VEK_GRAPHICS_SLOT_VECTOR4_MATERIAL_NODE, VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID) \
    X(vek::Matrix3x3<float>, Matrix3x3, VEK_GRAPHICS_SLOT_MATRIX3X3_MATERIAL_NODE,                           \
      VEK_MATRIX3X3_MATERIAL_NODE_CLASS_GUID)                                                                \
    X(vek::Matrix4x4<float>, Matrix4x4, VEK_GRAPHICS_SLOT_MATRIX4X4_MATERIAL_NODE,                           \
      VEK_MATRIX4X4_MATERIAL_NODE_CLASS_GUID)                                                                \
    X(vek::ColorRGB<float>, ColorRGB, VEK_GRAPHICS_SLOT_COLOR_RGB_MATERIAL_NODE,                             \
      VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID)                                                                \
    X(vek::ColorRGBA<float>, ColorRGBA, VEK_GRAPHICS_SLOT_COLOR_RGBA_MATERIAL_NODE,                          \
      VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID)

// The operations of IValueMaterialNode<T> after IMaterialNode's, in order
// (vek_operation_lists.h), with ValueType standing for T.
#define VEK_I_VALUE_MATERIAL_NODE_OPERATIONS(X)                                   \
    X(const MaterialInput<ValueType>&, getValue, (), (), const)                   \
    /* The same storage as getValue, writable in place. */                       \
    X(MaterialInput<ValueType>&, getMutableValue, (), (), )                       \
    /* Static value, input kind and index, unchecked. */                         \
    X(void, setValue, (const MaterialInput<ValueType>& p_value), (p_value), )     \
    X(ValueMaterialNodeReserved<ValueType>*, getValueMaterialNodeReserved, (), (), )

namespace vek {

template <typename T>
class ValueMaterialNode;

// The class name, slot and class GUID of the kind over T.
template <typename T>
struct ValueMaterialNodeKind;

#define VEK_VALUE_MATERIAL_NODE_KIND(p_type, p_name, p_slot, p_guid)                              \
    template <>                                                                                    \
    struct ValueMaterialNodeKind<p_type> {                                                         \
        static constexpr GraphicsFactorySlot kSlot = p_slot;                                       \
        static constexpr const char* kClassName = #p_name "MaterialNode";                          \
        /* The signatures that assertions name for the kind. */                                   \
        static constexpr const char* kPartConstructor = "vek::" #p_name "MaterialNodeReserved::" #p_name \
            "MaterialNodeReserved(vek::" #p_name "MaterialNode*)";                                  \
        static constexpr const char* kCopyBackwards = "void vek::" #p_name                            \
            "MaterialNode::copy_Backwards(const vek::" #p_name "MaterialNode*)";                     \
        static const GUID_t& getClassGUID() { return p_guid; }                                     \
    };
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_VALUE_MATERIAL_NODE_KIND)
#undef VEK_VALUE_MATERIAL_NODE_KIND

// The private part of ValueMaterialNode<T> (ScalarMaterialNodeReserved ...).
template <typename T>
class ValueMaterialNodeReserved : public SerializablePartSteps {
public:
    explicit ValueMaterialNodeReserved(ValueMaterialNode<T>* p_object) : m_object(p_object)
    {
        if (m_object == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, ValueMaterialNodeKind<T>::kPartConstructor, "m_object != NULL");
        }
    }

    ValueMaterialNode<T>* m_object;
};

template <typename T>
class IValueMaterialNode : public virtual IMaterialNode {
public:
    typedef T ValueType;

    static const GUID_t& getClassGUIDStatic() { return ValueMaterialNodeKind<T>::getClassGUID(); }

    VEK_I_VALUE_MATERIAL_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

#define VEK_VALUE_MATERIAL_NODE_NAMES(p_type, p_name, p_slot, p_guid)   \
    using I##p_name##MaterialNode = IValueMaterialNode<p_type>;          \
    using p_name##MaterialNode = ValueMaterialNode<p_type>;              \
    using p_name##MaterialNodeReserved = ValueMaterialNodeReserved<p_type>;
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_VALUE_MATERIAL_NODE_NAMES)
#undef VEK_VALUE_MATERIAL_NODE_NAMES

}  // namespace vek

#define VEK_VALUE_MATERIAL_NODE_FACTORY(p_type, p_name, p_slot, p_guid)                                         \
    template <>                                                                                                 \
    inline vek::IValueMaterialNode<p_type>* vek_createObject<vek::IValueMaterialNode<p_type>>()                 \
    {                                                                                                           \
        return vek_createGraphicsObjectFromSlot<vek::IValueMaterialNode<p_type>>(__PRETTY_FUNCTION__, vek::p_slot, \
                                                                                 #p_name "MaterialNode");         \
    }
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_VALUE_MATERIAL_NODE_FACTORY)
#undef VEK_VALUE_MATERIAL_NODE_FACTORY

#endif
