#include "vek_project/instances/vek_instance_element_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

// The 3D instance's private part: the class level's steps and the
// remembered template.
template <typename T>
class InstanceElement3DPrivatePart final
    : public SerializableClassPart<InstanceElement3D<T>, InstanceElement3DReserved<T>> {
public:
    using SerializableClassPart<InstanceElement3D<T>, InstanceElement3DReserved<T>>::SerializableClassPart;

    bool_t isUpToDateWithTemplate(ITemplate3D<T>* p_template) override
    {
        return this->m_object->isUpToDateWithTemplateOf(p_template);
    }
    void rememberTemplate(ITemplate3D<T>* p_template) override { this->m_object->rememberTemplateOf(p_template); }
};

// Lifetime and identity.

template <typename T>
InstanceElement3D<T>::InstanceElement3D()
    : Element3D<T>(), m_instance(), m_unfoldedTemplateGUID(), m_unfoldedTemplateVersion(0),
      m_reservedInstanceElement3D(nullptr)
{
    m_reservedInstanceElement3D = new InstanceElement3DPrivatePart<T>(this);
    init_Backwards();
}

template <typename T>
InstanceElement3D<T>::~InstanceElement3D()
{
    release_Backwards();
    m_reservedInstanceElement3D->destroy();
}

template <typename T>
const GUID_t& InstanceElement3D<T>::getClassGUIDOf()
{
    return VEK_INSTANCE_ELEMENT_3D_CLASS_GUID;
}

template <typename T>
const String& InstanceElement3D<T>::getClassName() const
{
    static const String s_className(vek_buildValueTypeName("InstanceElement3D", ValueElement<T>::kWord));
    return s_className;
}

template <typename T>
const String& InstanceElement3D<T>::getTypeName() const
{
    return Element3D<T>::getTypeName();
}

template <typename T>
VariableTypeEnum InstanceElement3D<T>::getTypeVariableType() const
{
    return Element3D<T>::getTypeVariableType();
}

template <typename T>
size_t InstanceElement3D<T>::getTypeSize() const
{
    return Element3D<T>::getTypeSize();
}

template <typename T>
const GUID_t& InstanceElement3D<T>::getClassGUID() const
{
    return VEK_INSTANCE_ELEMENT_3D_CLASS_GUID;
}

template <typename T>
bool_t InstanceElement3D<T>::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_INSTANCE_ELEMENT_3D_CLASS_GUID ? 1 : Element3D<T>::findClassGUID(p_guid);
}

template <typename T>
IObject* InstanceElement3D<T>::queryInterface(const GUID_t& p_guid)
{
    if (p_guid == VEK_INSTANCE_ELEMENT_3D_CLASS_GUID) {
        return static_cast<IInstanceElement3D<T>*>(this);
    }
    return Element3D<T>::queryInterface(p_guid);
}

template <typename T>
InstanceElement3DReserved<T>* InstanceElement3D<T>::getInstanceElement3DReserved()
{
    return m_reservedInstanceElement3D;
}

// Steps, clearing and copying.

template <typename T>
void InstanceElement3D<T>::init_Backwards()
{
    m_instance.init();
    m_unfoldedTemplateGUID = GUID_t{};
    m_unfoldedTemplateVersion = 0;
}

template <typename T>
void InstanceElement3D<T>::release_Backwards()
{
    m_instance.release();
}

template <typename T>
void InstanceElement3D<T>::clear()
{
    release_Backwards();
    Element3D<T>::clear();
    init_Backwards();
}

template <typename T>
void InstanceElement3D<T>::copy_Backwards(const InstanceElement3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element3D<T>::copy_Backwards(p_src);
    m_instance.copyFrom(p_src->m_instance);
}

template <typename T>
void InstanceElement3D<T>::copyFromSameClass(const IObject* p_src)
VEK_ELEMENT_COPY_FROM_SAME_CLASS_BODY(InstanceElement3D)

template <typename T>
IObject* InstanceElement3D<T>::clone()
{
    InstanceElement3D* instance = new InstanceElement3D();
    instance->copyFromSameClass(this);
    return instance;
}

// GUID walks: the template reference is a resource reference, not a GUID of
// the instance's own.

template <typename T>
void InstanceElement3D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                         HashMultiSet<String, GUID_t>& p_references) const
{
    Element3D<T>::collectResourceGUIDReferences(p_recursive, p_references);
    m_instance.collectResourceGUIDReferences(p_references);
}

template <typename T>
void InstanceElement3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Element3D<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void InstanceElement3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    Element3D<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    m_instance.replaceGUIDs(p_guids);
}

template <typename T>
VariableReference* InstanceElement3D<T>::getVariableReferenceByPath(const String& p_path)
{
    return Element3D<T>::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t InstanceElement3D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    return Element3D<T>::setVariableValueByPath(p_path, p_value);
}

// Serialization.

template <typename T>
bool_t InstanceElement3D<T>::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t InstanceElement3D<T>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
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
bool_t InstanceElement3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Element3D<T>::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    return m_instance.read(p_deserializer);
}

template <typename T>
bool_t InstanceElement3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                       bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!Element3D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {
        return 0;
    }
    return m_instance.write(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

// The children as an element searches them, then the unfolded aspect.
template <typename T>
IListOfObjects* InstanceElement3D<T>::findElementsByNameAndIndexRange(const String& p_pattern, uint32_t p_minIndex,
                                                                      uint32_t p_maxIndex, bool_t p_recursive,
                                                                      IListOfObjects* p_list) const
{
    IListOfObjects* list = p_list;
    InstanceElement3D* self = const_cast<InstanceElement3D*>(this);
    ITreeNodeListOfObjects* top = dynamic_cast<ITreeNodeListOfObjects*>(self->getTopLevelInterface());
    IListOfObjects* children = top != nullptr ? top->getNodes() : nullptr;
    if (children != nullptr) {
        if (list == nullptr) {
            IListOfObjects* tempList = vek_createObject<IListOfObjects>();
            VEK_ASSERT(tempList != NULL);
            list = tempList;
        }
        for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            IElement* child = dynamic_cast<IElement*>(*it);
            if (child == nullptr) {
                continue;
            }
            const uint32_t index = child->getIndex();
            if (child->getName().matchWildcard(p_pattern) && (p_minIndex == 0xFFFFFFFEu || p_minIndex <= index) &&
                (p_maxIndex == 0xFFFFFFFEu || p_maxIndex >= index)) {
                list->pushBack(child);
            }
            if (p_recursive && !child->isClientPage()) {
                child->findElementsByNameAndIndexRange(p_pattern, p_minIndex, p_maxIndex, 1, list);
            }
        }
    }
    return m_instance.findInUnfoldedAspect(p_pattern, p_minIndex, p_maxIndex, p_recursive, list);
}

// The template reference.

template <typename T>
const ObjectGUIDReference& InstanceElement3D<T>::getReference() const
{
    return m_instance.m_reference;
}

template <typename T>
ObjectGUIDReference& InstanceElement3D<T>::getMutableReference()
{
    return m_instance.m_reference;
}

template <typename T>
void InstanceElement3D<T>::setReference(const ObjectGUIDReference& p_reference)
{
    if (&p_reference == &m_instance.m_reference) {
        return;
    }
    m_instance.m_reference.clear();
    m_instance.m_reference.setGUID(p_reference.getGUID());
}

// Aspect variables.

template <typename T>
AspectVariableMap* InstanceElement3D<T>::getAspectVariables(bool_t p_addRef) const
{
    return m_instance.getAspectVariables(p_addRef);
}

#define VEK_INSTANCE_ELEMENT_3D_SETTER(p_type, p_suffix)                                                       \
    template <typename T>                                                                                      \
    bool_t InstanceElement3D<T>::setAspectVariableValue(const String& p_name, p_type p_value)                  \
    {                                                                                                          \
        return this->setAspectVariableValue(                                                                   \
            p_name, vek_createInstanceAspectValue(p_name, p_value, &vek_createVariableValue##p_suffix));       \
    }
VEK_ASPECT_VALUE_TYPES(VEK_INSTANCE_ELEMENT_3D_SETTER)
#undef VEK_INSTANCE_ELEMENT_3D_SETTER

template <typename T>
bool_t InstanceElement3D<T>::setAspectVariableValue(const String& p_name, VariableValue* p_value)
{
    VariableDescriptor* descriptor = m_instance.acceptAspectValue(p_name, p_value);
    if (descriptor == nullptr) {
        return 0;
    }
    IInstanceElement3D<T>* top = dynamic_cast<IInstanceElement3D<T>*>(this->getTopLevelInterface());
    const bool_t isVolatile = top != nullptr ? top->isVolatileAspectVariable(p_name) : isVolatileAspectVariable(p_name);
    return m_instance.storeAspectValue(p_name, p_value, descriptor, isVolatile);
}

template <typename T>
bool_t InstanceElement3D<T>::isVolatileAspectVariable(const String&)
{
    return 0;
}

template <typename T>
void InstanceElement3D<T>::updateUnfoldedAspect()
{
    m_instance.updateUnfoldedAspect();
}

template <typename T>
VariableValue* InstanceElement3D<T>::getFeedbackValue(const String& p_name, bool_t p_reset)
{
    int32_t unsupportedType = -1;
    VariableValue* value = m_instance.getFeedbackValue(p_name, p_reset, unsupportedType);
    if (unsupportedType >= 0) {
        VEK_LOG_WARN("Unsupported variable type:%d", unsupportedType);
    }
    return value;
}

// Nesting counters.

template <typename T>
bool_t InstanceElement3D<T>::isInsideUnfoldCallback() const
{
    return m_instance.m_unfoldCallbackDepth != 0;
}

template <typename T>
void InstanceElement3D<T>::enterUnfoldCallback()
{
    ++m_instance.m_unfoldCallbackDepth;
}

template <typename T>
uint32_t InstanceElement3D<T>::leaveUnfoldCallback()
{
    return m_instance.leaveDepth(m_instance.m_unfoldCallbackDepth);
}

template <typename T>
bool_t InstanceElement3D<T>::isInsideItemCallback() const
{
    return m_instance.m_itemCallbackDepth != 0;
}

template <typename T>
void InstanceElement3D<T>::enterItemCallback()
{
    ++m_instance.m_itemCallbackDepth;
}

template <typename T>
uint32_t InstanceElement3D<T>::leaveItemCallback()
{
    return m_instance.leaveDepth(m_instance.m_itemCallbackDepth);
}

// Selection.

template <typename T>
bool_t InstanceElement3D<T>::selectAspect(InstanceSelectionEnum p_which, const String& p_name, String& p_member)
{
    if (m_instance.m_unfoldedAspect == nullptr || !m_instance.m_moldedAspect) {
        return 0;
    }
    if (!vek_selectInstanceAspect<IMultiAspectElement3D<T>>(m_instance.m_unfoldedAspect, p_which, p_name,
                                                             p_member)) {
        return 0;
    }
    return 1;
}

template <typename T>
const String& InstanceElement3D<T>::getSelectedAspectFeature() const
{
    return m_instance.m_selectedAspectFeature;
}

template <typename T>
bool_t InstanceElement3D<T>::setSelectedAspectFeature(const String& p_feature)
{
    return selectAspect(VEK_INSTANCE_SELECTION_FEATURE, p_feature, m_instance.m_selectedAspectFeature);
}

template <typename T>
const String& InstanceElement3D<T>::getSelectedAspectState() const
{
    return m_instance.m_selectedAspectState;
}

template <typename T>
bool_t InstanceElement3D<T>::setSelectedAspectState(const String& p_state)
{
    return selectAspect(VEK_INSTANCE_SELECTION_STATE, p_state, m_instance.m_selectedAspectState);
}

template <typename T>
const String& InstanceElement3D<T>::getSelectedAspectAction() const
{
    return m_instance.m_selectedAspectAction;
}

template <typename T>
bool_t InstanceElement3D<T>::setSelectedAspectAction(const String& p_action)
{
    return selectAspect(VEK_INSTANCE_SELECTION_ACTION, p_action, m_instance.m_selectedAspectAction);
}

// The unfolded aspect.

template <typename T>
bool_t InstanceElement3D<T>::isMoldedAspect() const
{
    return m_instance.m_moldedAspect;
}

template <typename T>
void InstanceElement3D<T>::setMoldedAspect(bool_t p_molded)
{
    m_instance.m_moldedAspect = p_molded;
}

template <typename T>
IElement3D<T>* InstanceElement3D<T>::getUnfoldedAspect() const
{
    return m_instance.m_unfoldedAspect;
}

// Content that holds this instance, or that an enclosing unfolding of the
// same template holds, would show itself without end: refused.
template <typename T>
void InstanceElement3D<T>::setUnfoldedAspect(IElement3D<T>* p_aspect)
{
    m_unfoldedTemplateGUID = GUID_t{};
    m_unfoldedTemplateVersion = 0;
    IObject* top = this->getTopLevelInterface();
    if (p_aspect != nullptr && m_instance.isSelfInstancing(top, p_aspect)) {
        m_instance.refuseUnfoldedAspect();
        return;
    }
    IElement3D<T>* copy = m_instance.replaceUnfoldedAspect(top, p_aspect);
    if (copy == nullptr) {
        return;
    }
    vek_applyInstanceSelection<IMultiAspectElement3D<T>>(copy, m_instance.m_selectedAspectFeature,
                                                         m_instance.m_selectedAspectState,
                                                         m_instance.m_selectedAspectAction);
}

// The remembered template.

template <typename T>
bool_t InstanceElement3D<T>::isUpToDateWithTemplateOf(ITemplate3D<T>* p_template)
{
    return p_template->getGUID() == m_unfoldedTemplateGUID &&
           p_template->getContentVersion() == m_unfoldedTemplateVersion;
}

template <typename T>
void InstanceElement3D<T>::rememberTemplateOf(ITemplate3D<T>* p_template)
{
    m_unfoldedTemplateGUID = p_template->getGUID();
    m_unfoldedTemplateVersion = p_template->getContentVersion();
}

template class InstanceElement3D<float>;
template class InstanceElement3D<double>;

}  // namespace vek
