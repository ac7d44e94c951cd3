#include "vek_project/aspects/vek_element_aspect.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/project/vek_aspect_value_creation.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

namespace {

const String& aspectNormalKey()
{
    static const String s_key("Normal");
    return s_key;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(ElementAspect, WObject, ElementAspectReserved, getElementAspectReserved,
                                        VEK_ELEMENT_ASPECT_CLASS_GUID, WObject::initObjectInterface())

// The steps of the class.

void ElementAspect::init_Backwards()
{
    m_feature = aspectNormalKey();
    m_state = aspectNormalKey();
    m_action = aspectNormalKey();
    m_variableDescriptors = nullptr;
    m_aspectVariables = nullptr;
}

void ElementAspect::release_Backwards()
{
    m_feature.clear();
    m_state.clear();
    m_action.clear();
    m_elementLayers.clear();
    if (m_variableDescriptors != nullptr) {
        m_variableDescriptors->release();
    }
    if (m_aspectVariables != nullptr) {
        for (AspectVariableMap::iterator it = m_aspectVariables->begin(); it != m_aspectVariables->end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            it->m_second->release();
        }
        m_aspectVariables->release();
    }
}

// The layers take the GUIDs only; the variables with a value are cloned
// (descriptors shared) under their value's name.
void ElementAspect::copy_Backwards(const ElementAspect* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_feature = p_src->m_feature;
    m_state = p_src->m_state;
    m_action = p_src->m_action;
    m_elementLayers.clear();
    if (p_src->m_elementLayers.m_data != nullptr) {
        const size_t count = p_src->m_elementLayers.getSize();
        m_elementLayers.resize(count);
        for (size_t index = 0; index < count; ++index) {
            m_elementLayers.m_data[index] = p_src->m_elementLayers.m_data[index];
        }
    }
    if (p_src->m_aspectVariables == nullptr) {
        return;
    }
    m_aspectVariables = new AspectVariableMap();
    for (AspectVariableMap::iterator it = p_src->m_aspectVariables->begin(); it != p_src->m_aspectVariables->end();
         ++it) {
        const AspectVariable* source = it->m_second;
        if (source == nullptr || source->getValue() == nullptr) {
            continue;
        }
        AspectVariable* variable = new AspectVariable();
        *variable = *source;
        if (!m_aspectVariables->insert(source->getValue()->getName(), variable)) {
            variable->release();
        }
    }
}

// Keys and layers.

const String& ElementAspect::getFeature() const
{
    return m_feature;
}

void ElementAspect::setFeature(const String& p_feature)
{
    m_feature = p_feature;
}

const String& ElementAspect::getState() const
{
    return m_state;
}

void ElementAspect::setState(const String& p_state)
{
    m_state = p_state;
}

const String& ElementAspect::getAction() const
{
    return m_action;
}

void ElementAspect::setAction(const String& p_action)
{
    m_action = p_action;
}

void ElementAspect::addElementLayer(const GUID_t& p_guid)
{
    const ObjectGUIDReference layer(nullptr, p_guid);
    const size_t count = m_elementLayers.getSize();
    if (m_elementLayers.resize(count + 1)) {
        m_elementLayers.m_data[count] = layer;
    }
}

// The later layers move down by assignment, which keeps their GUIDs only.
bool_t ElementAspect::removeElementLayer(uint32_t p_index)
{
    const size_t count = m_elementLayers.getSize();
    if (p_index >= count) {
        return 0;
    }
    for (size_t index = size_t(p_index) + 1; index < count; ++index) {
        m_elementLayers.m_data[index - 1] = m_elementLayers.m_data[index];
    }
    // The slot left past the end gives up its object.
    m_elementLayers.m_data[count - 1].clear();
    return m_elementLayers.resize(count - 1);
}

void ElementAspect::clearElementLayers()
{
    m_elementLayers.clear();
}

const Array<ObjectGUIDReference>& ElementAspect::getElementLayers()
{
    return m_elementLayers;
}

Array<ObjectGUIDReference>& ElementAspect::getMutableElementLayers()
{
    return m_elementLayers;
}

// Variables.

void ElementAspect::setVariableDescriptors(HashMap<String, VariableDescriptor*>* p_descriptors)
{
    if (p_descriptors != m_variableDescriptors) {
        if (p_descriptors != nullptr) {
            p_descriptors->addRef();
        }
        if (m_variableDescriptors != nullptr) {
            m_variableDescriptors->release();
        }
        m_variableDescriptors = p_descriptors;
    }
    bindVariables();
}

void ElementAspect::bindVariables()
{
    if (m_variableDescriptors == nullptr || m_aspectVariables == nullptr) {
        return;
    }
    Array<String> dropped;
    for (AspectVariableMap::iterator it = m_aspectVariables->begin(); it != m_aspectVariables->end(); ++it) {
        AspectVariable* variable = it->m_second;
        VEK_ASSERT(variable != NULL);
        VariableDescriptorMap::iterator found = m_variableDescriptors->find(it->m_first);
        if (found != m_variableDescriptors->end() && found->m_second != nullptr && variable->getValue() != nullptr &&
            found->m_second->getType() == variable->getValue()->getType()) {
            variable->setVariableDescriptor(found->m_second);
        } else {
            dropped.pushBack(it->m_first);
        }
    }
    for (size_t index = 0; index < dropped.getSize(); ++index) {
        const String& name = dropped.m_data[index];
        VEK_LOG_WARN("Aspect variable %s has no descriptor of its name and type, dropped", name.getData());
        AspectVariableMap::iterator it = m_aspectVariables->find(name);
        AspectVariable* variable = it->m_second;
        m_aspectVariables->remove(it);
        variable->release();
    }
}

AspectVariableMap* ElementAspect::getAspectVariables(bool_t p_addRef)
{
    if (p_addRef && m_aspectVariables != nullptr) {
        m_aspectVariables->addRef();
    }
    return m_aspectVariables;
}

// The value is the aspect's on every path: kept, or released on refusal.
bool_t ElementAspect::setAspectVariableValue(const String& p_name, VariableValue* p_value)
{
    if (p_value == nullptr) {
        return 0;
    }
    VariableDescriptor* descriptor = nullptr;
    if (m_variableDescriptors != nullptr) {
        VariableDescriptorMap::iterator found = m_variableDescriptors->find(p_name);
        if (found != m_variableDescriptors->end()) {
            descriptor = found->m_second;
        }
    }
    if (descriptor == nullptr || descriptor->getType() != p_value->getType()) {
        p_value->release();
        return 0;
    }
    if (m_aspectVariables == nullptr) {
        m_aspectVariables = new AspectVariableMap();
    }
    AspectVariableMap::iterator it2 = m_aspectVariables->find(p_name);
    if (it2 == m_aspectVariables->end()) {
        AspectVariable* variable = new AspectVariable();
        variable->setName(p_name);
        variable->setVariableDescriptor(descriptor);
        variable->setValue(p_value);
        m_aspectVariables->insert(p_name, variable);
        return 1;
    }
    VEK_ASSERT(it2->m_second != NULL);
    it2->m_second->setVariableDescriptor(descriptor);
    return it2->m_second->setValue(p_value);
}

#define VEK_ELEMENT_ASPECT_SETTER(p_type, p_suffix)                                                                 \
    bool_t ElementAspect::setAspectVariableValue(const String& p_name, p_type p_value)                             \
    {                                                                                                              \
        return this->setAspectVariableValue(                                                                       \
            p_name, vek_createAspectSetterValue(p_name, p_value, &vek_createVariableValue##p_suffix));             \
    }
VEK_ASPECT_VALUE_TYPES(VEK_ELEMENT_ASPECT_SETTER)
#undef VEK_ELEMENT_ASPECT_SETTER

// Object operations.

VariableReference* ElementAspect::getVariableReferenceByPath(const String& p_path)
{
    if (m_aspectVariables != nullptr) {
        AspectVariableMap::iterator it = m_aspectVariables->find(p_path);
        if (it != m_aspectVariables->end()) {
            VEK_ASSERT(it->m_second != NULL);
            VariableValue* value = it->m_second->getValue();
            VariableReference* reference = value != nullptr ? value->createVariableReference() : nullptr;
            if (reference != nullptr) {
                return reference;
            }
        }
    }
    return WObject::getVariableReferenceByPath(p_path);
}

void ElementAspect::collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const
{
    WObject::collectResourceGUIDReferences(p_recursive, p_references);
}

void ElementAspect::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    WObject::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

void ElementAspect::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    WObject::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    for (size_t index = 0; index < m_elementLayers.getSize(); ++index) {
        ObjectGUIDReference& layer = m_elementLayers.m_data[index];
        if (layer.getGUID() == GUID_t{}) {
            continue;
        }
        HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(layer.getGUID());
        if (it != p_guids.end()) {
            layer.setGUID(it->m_second);
        }
    }
}

}  // namespace vek
