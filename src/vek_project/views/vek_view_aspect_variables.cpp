/*
 * Stores, copies, reads and hands on named variable values whose declarations come from a 2D
 * template. Setting a value first looks up the declaration, compares the types, and only then
 * files the value in the map, replacing or updating a variable already held under that name. The
 * map pointer is passed by reference because it may be null until something is stored, and it
 * becomes null again on release. Ownership runs through all of it: the map's reference on each
 * variable is given back by hand, and a value passed in is consumed whether or not it is accepted.
 */
#include "vek_project/views/vek_view_aspect_variables.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

namespace {

// The declaration of p_name in the template p_template resolves to, when
// that is a 2D template of T; null otherwise.
template <typename T>
VariableDescriptor* findViewAspectDeclaration(const ObjectGUIDReference& p_template, const String& p_name)
{
    // A reference that still has its GUID set counts as unresolved. Every failed step from here on
    // yields null, so the caller sees one answer for no template, a template of another kind, and
    // an undeclared name.
    IObject* object = p_template.isGUIDSet() ? nullptr : p_template.getObject();
    ITemplate2D<T>* templateObject = object != nullptr && object->findClassGUID(ITemplate2D<T>::getClassGUIDStatic())
                                         ? dynamic_cast<ITemplate2D<T>*>(object)
                                         : nullptr;
    const VariableDescriptorMap* descriptors =
        templateObject != nullptr ? templateObject->getVariableDescriptors() : nullptr;
    if (descriptors == nullptr) {
        return nullptr;
    }
    VariableDescriptorMap::const_iterator found = descriptors->find(p_name);
    // The descriptor is borrowed from the template's map; no reference is added for the caller.
    return found != descriptors->end() ? found->m_second : nullptr;
}

// p_value is taken over: kept, or released on refusal.
bool_t storeViewAspectVariable(AspectVariableMap*& p_variables, const String& p_name, VariableDescriptor* p_descriptor,
                               VariableValue* p_value, ViewAspectReplaceEnum p_replace)
{
    // p_variables is the record's own pointer, so the new map's first reference belongs to the
    // record.
    if (p_variables == nullptr) {
        p_variables = new AspectVariableMap();
    }
    AspectVariableMap::iterator found = p_variables->find(p_name);
    AspectVariable* held = nullptr;
    if (found != p_variables->end()) {
        VEK_ASSERT(found->m_second != NULL);
        held = found->m_second;
        // The old variable leaves the map before it is released, so the map never holds a released
        // pointer. Clearing held then makes the code below build and insert a fresh variable, as
        // for an unknown name.
        if (p_replace == VEK_VIEW_ASPECT_REPLACE_AT_END) {
            p_variables->remove(found);
            held->release();
            held = nullptr;
        }
    }
    AspectVariable* variable = held != nullptr ? held : new AspectVariable();
    variable->setName(p_name);
    variable->setVariableDescriptor(p_descriptor);
    if (!variable->setValue(p_value)) {
        // A refused value is still ours to release. A new variable goes with it, since it is not
        // in the map yet; a held one stays, because its reference is the map's.
        p_value->release();
        if (held == nullptr) {
            variable->release();
        }
        return 0;
    }
    if (held == nullptr) {
        // No release follows the insert: the reference from creation becomes the map's. A variable
        // updated in place is already in the map under this name and keeps its position.
        p_variables->insert(p_name, variable);
    }
    return 1;
}

}  // namespace

template <typename T>
bool_t vek_setViewAspectVariable(AspectVariableMap*& p_variables, const ObjectGUIDReference& p_template,
                                 const String& p_name, VariableValue* p_value, ViewAspectReplaceEnum p_replace)
{
    // Nothing has been taken over yet, and the code below may rely on a non-null value when it
    // releases it.
    if (p_value == nullptr) {
        return 0;
    }
    VariableDescriptor* descriptor = findViewAspectDeclaration<T>(p_template, p_name);
    // The types must be equal; no conversion is tried.
    if (descriptor == nullptr || descriptor->getType() != p_value->getType()) {
        p_value->release();
        return 0;
    }
    return storeViewAspectVariable(p_variables, p_name, descriptor, p_value, p_replace);
}

void vek_releaseViewAspectVariables(AspectVariableMap*& p_variables)
{
    if (p_variables == nullptr) {
        return;
    }
    for (AspectVariableMap::iterator it = p_variables->begin(); it != p_variables->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        it->m_second->release();
    }
    // The entries have given up their references, so they must go before the map is released:
    // another holder may keep the map alive.
    p_variables->clear();
    p_variables->release();
    p_variables = nullptr;
}

AspectVariableMap* vek_copyValuedViewAspectVariables(const AspectVariableMap& p_source)
{
    // The caller receives the map's first reference and can give everything back with
    // vek_releaseViewAspectVariables.
    AspectVariableMap* variables = new AspectVariableMap();
    for (AspectVariableMap::const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
        const AspectVariable* source = it->m_second;
        VEK_ASSERT(source != NULL);
        if (source->getValue() == nullptr) {
            continue;
        }
        // The key comes from the value, not from the source map: an entry stored under "a" whose
        // value is named "b" is copied under "b", and a later value named "b" is dropped.
        const String& key = source->getValue()->getName();
        if (variables->contains(key)) {
            continue;
        }
        AspectVariable* variable = new AspectVariable();
        *variable = *source;
        variables->insert(key, variable);
    }
    return variables;
}

bool_t vek_readViewAspectVariables(IDeserializer* p_deserializer, const String& p_key,
                                   AspectVariableMap*& p_variables, bool_t p_releaseHeld)
{
    bool_t exists = 0;
    Array<AspectVariable*> items;
    // A failed read returns before the held variables are touched.
    if (!vek_readAspectVariables(p_deserializer, p_key, exists, items)) {
        return 0;
    }
    // With no items read, the held variables stay even if p_releaseHeld is set. Releasing has to
    // come before the filing below, since a held name would otherwise win over the one just read.
    if (p_releaseHeld && items.getSize() != 0) {
        vek_releaseViewAspectVariables(p_variables);
    }
    vek_fileReadAspectVariables(items, p_variables);
    return 1;
}

template <typename T>
bool_t vek_copyViewAspectVariablesToInstance(const AspectVariableMap* p_variables, IElement2D<T>* p_element)
{
    if (p_variables == nullptr) {
        return 1;
    }
    if (p_element == nullptr || !p_element->findClassGUID(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        return 1;
    }
    IInstanceElement2D<T>* instance = dynamic_cast<IInstanceElement2D<T>*>(p_element);
    if (instance == nullptr) {
        return 1;
    }
    bool_t result = 1;
    for (AspectVariableMap::const_iterator it = p_variables->begin(); it != p_variables->end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        VariableValue* value = it->m_second->getValue();
        if (value == nullptr) {
            continue;
        }
        // The setter consumes one reference, so without this one it would use up the variable's
        // own. That holds for a refusal too, which is why nothing is released here. If the second
        // of three values is refused, the first and third are still handed over and the answer is
        // 0.
        value->addRef();
        if (!instance->setAspectVariableValue(value->getName(), value)) {
            result = 0;
        }
    }
    return result;
}

// The template bodies are visible only in this source, so another scalar type needs its own
// instantiation here.
template bool_t vek_setViewAspectVariable<float>(AspectVariableMap*&, const ObjectGUIDReference&, const String&,
                                                 VariableValue*, ViewAspectReplaceEnum);
template bool_t vek_setViewAspectVariable<double>(AspectVariableMap*&, const ObjectGUIDReference&, const String&,
                                                  VariableValue*, ViewAspectReplaceEnum);
template bool_t vek_copyViewAspectVariablesToInstance<float>(const AspectVariableMap*, IElement2D<float>*);
template bool_t vek_copyViewAspectVariablesToInstance<double>(const AspectVariableMap*, IElement2D<double>*);

}  // namespace vek
