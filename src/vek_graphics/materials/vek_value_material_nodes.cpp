#include "vek_graphics/materials/vek_value_material_nodes.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

const String& valueMaterialNodeValueField()
{
    static const String s_name("value");
    return s_name;
}

template <typename T>
class ValueMaterialNodePart : public SerializableClassPart<ValueMaterialNode<T>, ValueMaterialNodeReserved<T>> {
public:
    using SerializableClassPart<ValueMaterialNode<T>, ValueMaterialNodeReserved<T>>::SerializableClassPart;
};

}  // namespace

template <typename T>
ValueMaterialNode<T>::ValueMaterialNode() : MaterialNode(), m_value(), m_reservedValueMaterialNode(nullptr)
{
    m_value.inputType = VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE;
    m_value.inputIndex = 0;
    m_reservedValueMaterialNode = new ValueMaterialNodePart<T>(this);
    init_Backwards();
}

template <typename T>
ValueMaterialNode<T>::~ValueMaterialNode()
{
    release_Backwards();
    m_reservedValueMaterialNode->destroy();
}

template <typename T>
const GUID_t& ValueMaterialNode<T>::getClassGUIDOf()
{
    return ValueMaterialNodeKind<T>::getClassGUID();
}

template <typename T>
const String& ValueMaterialNode<T>::getClassName() const
{
    static const String s_className(ValueMaterialNodeKind<T>::kClassName);
    return s_className;
}

template <typename T>
const GUID_t& ValueMaterialNode<T>::getClassGUID() const
{
    return getClassGUIDOf();
}

template <typename T>
bool_t ValueMaterialNode<T>::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == getClassGUIDOf() ? 1 : MaterialNode::findClassGUID(p_guid);
}

template <typename T>
IObject* ValueMaterialNode<T>::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == getClassGUIDOf()) {
        return static_cast<IValueMaterialNode<T>*>(this);
    }
    return MaterialNode::queryInterface(p_guid);
}

template <typename T>
void ValueMaterialNode<T>::clear()
{
    release_Backwards();
    MaterialNode::clear();
    init_Backwards();
}

template <typename T>
void ValueMaterialNode<T>::copyFromSameClass(const IObject* p_src)
{
    const ValueMaterialNode* source = vek_classObjectOf<ValueMaterialNode>(p_src);
    VEK_ASSERT(source != NULL);
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

template <typename T>
IObject* ValueMaterialNode<T>::clone()
{
    ValueMaterialNode* object = new ValueMaterialNode();
    object->copyFromSameClass(this);
    return object;
}

// The kind's default: T's default value (identity matrices, transparent
// black), STATIC_VALUE, index 0.
template <typename T>
void ValueMaterialNode<T>::init_Backwards()
{
    m_value = MaterialInput<T>(T(), VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0);
}

template <typename T>
void ValueMaterialNode<T>::release_Backwards()
{
    m_value.release_This();
}

template <typename T>
void ValueMaterialNode<T>::copy_Backwards(const ValueMaterialNode* p_src)
{
    if (p_src == nullptr) {
        vek_assertionFailed(VEK_MODULE_NAME, ValueMaterialNodeKind<T>::kCopyBackwards, "p_src != NULL");
    }
    MaterialNode::copy_Backwards(p_src);
    m_value = p_src->m_value;
}

template <typename T>
bool_t ValueMaterialNode<T>::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t ValueMaterialNode<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
    }
    if (!writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers);
}

template <typename T>
bool_t ValueMaterialNode<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!MaterialNode::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    return vek_readNestedValueField(p_deserializer, valueMaterialNodeValueField(), m_value);
}

template <typename T>
bool_t ValueMaterialNode<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                       bool_t& p_hasObjectMembers)
{
    if (!MaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const String& typeName = vek_getVariableTypeName(static_cast<const MaterialInput<T>*>(nullptr));
    return vek_writeNestedValueField(p_serializer, valueMaterialNodeValueField(), typeName, m_value, p_firstPass,
                                     p_header, p_hasObjectMembers);
}

template <typename T>
const MaterialInput<T>& ValueMaterialNode<T>::getValue() const
{
    return m_value;
}

template <typename T>
MaterialInput<T>& ValueMaterialNode<T>::getMutableValue()
{
    return m_value;
}

template <typename T>
void ValueMaterialNode<T>::setValue(const MaterialInput<T>& p_value)
{
    m_value = p_value;
}

template <typename T>
ValueMaterialNodeReserved<T>* ValueMaterialNode<T>::getValueMaterialNodeReserved()
{
    return m_reservedValueMaterialNode;
}

#define VEK_VALUE_MATERIAL_NODE_INSTANCE(p_type, p_name, p_slot, p_guid) template class ValueMaterialNode<p_type>;
VEK_VALUE_MATERIAL_NODE_KINDS(VEK_VALUE_MATERIAL_NODE_INSTANCE)
#undef VEK_VALUE_MATERIAL_NODE_INSTANCE

}  // namespace vek
