// What InstanceElement2D<T> and InstanceElement3D<T> share: the members they
// declare besides their own, and the definitions that differ only in the
// dimension (identity, clearing, copying and the reading and writing frame
// as every element class level has them, GUID walks, the children's search,
// the template reference, the aspect variables, the nesting counters, the
// selections and the unfolded aspect's accessors). Macros, so that
// assertions and log lines name the class's own operation.
#ifndef VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_LEVEL_MEMBERS_H
#define VEK_PROJECT_INSTANCES_VEK_INSTANCE_ELEMENT_LEVEL_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_instance_element_operations.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_level_members.h"
#include "vek_project/elements/vek_element_search_budget.h"
#include "vek_project/instances/vek_instance_element_core.h"

#include <cstdint>

// In the public part of the body of p_class (InstanceElement2D or
// InstanceElement3D), p_dim being 2D or 3D.
#define VEK_INSTANCE_ELEMENT_LEVEL_MEMBERS(p_class, p_dim)                                                             \
    p_class();                                                                                                         \
    ~p_class() override;                                                                                               \
    p_class(const p_class&) = delete;                                                                                  \
    p_class& operator=(const p_class&) = delete;                                                                       \
                                                                                                                       \
    static const ::GUID_t& getClassGUIDOf();                                                                           \
                                                                                                                       \
    /* What the molded copy shown took from a tree budget (vek_unfold_budget.h). */                                    \
    ::vek::UnfoldCharge* getMoldedUnfoldCharge() { return m_instance.getMoldedUnfoldCharge(); }                        \
                                                                                                                       \
    VEK_I_INSTANCE_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                       \
    /* The children as an element searches them, then the unfolded aspect. */                                          \
    ::vek::IListOfObjects* findElementsByNameAndIndexRange(const ::vek::String& p_pattern, uint32_t p_minIndex,        \
                                                           uint32_t p_maxIndex, ::bool_t p_recursive,                  \
                                                           ::vek::IListOfObjects* p_list) const override;              \
    VEK_I_INSTANCE_ELEMENT_##p_dim##_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                        \
    VEK_ASPECT_SETTER_TEXT_GUARD                                                                                       \
                                                                                                                       \
    /* The steps of this class level, each after the element level's. */                                               \
    void init_Backwards();                                                                                             \
    void release_Backwards();                                                                                          \
    void copy_Backwards(const p_class* p_src);                                                                         \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                                           \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_firstPass, ::bool_t p_header,      \
                                       ::bool_t& p_hasObjectMembers);

// One typed setAspectVariableValue of p_class, for VEK_ASPECT_VALUE_TYPES:
// each .cpp expands it through an expander of its own.
#define VEK_DEFINE_INSTANCE_ELEMENT_ASPECT_SETTER(p_class, p_type, p_suffix)                                           \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setAspectVariableValue(const String& p_name, p_type p_value)                                    \
    {                                                                                                                  \
        return this->setAspectVariableValue(                                                                           \
            p_name, vek_createAspectSetterValue(p_name, p_value, &vek_createVariableValue##p_suffix));               \
    }

// In the level's source file, inside namespace vek: the shared members of
// p_class<T> over p_base<T> (Element2D or Element3D), p_dim being 2D or 3D.
// The constructor, init_Backwards, release_Backwards, selectAspect,
// setUnfoldedAspect and what only one dimension has stay with the class.
#define VEK_DEFINE_INSTANCE_ELEMENT_LEVEL(p_class, p_base, p_dim)                                                      \
    VEK_DEFINE_ELEMENT_SUBLEVEL_BASICS(p_class, p_base, VEK_INSTANCE_ELEMENT_##p_dim##_CLASS_GUID,                     \
                                       IInstanceElement##p_dim)                                                        \
    template <typename T>                                                                                              \
    void p_class<T>::copy_Backwards(const p_class* p_src)                                                              \
    {                                                                                                                  \
        VEK_ASSERT(p_src != NULL);                                                                                     \
        p_base<T>::copy_Backwards(p_src);                                                                              \
        m_instance.copyFrom(p_src->m_instance);                                                                        \
    }                                                                                                                  \
    /* GUID walks: the template reference is a resource reference, not a GUID */                                       \
    /* of the instance's own. */                                                                                       \
    template <typename T>                                                                                              \
    void p_class<T>::collectResourceGUIDReferences(bool_t p_recursive,                                                 \
                                                             HashMultiSet<String, GUID_t>& p_references) const         \
    {                                                                                                                  \
        p_base<T>::collectResourceGUIDReferences(p_recursive, p_references);                                           \
        m_instance.collectResourceGUIDReferences(p_references);                                                        \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const                       \
    {                                                                                                                  \
        p_base<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);                                                   \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)                  \
    {                                                                                                                  \
        p_base<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);                                                   \
        m_instance.replaceGUIDs(p_guids);                                                                              \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    VariableReference* p_class<T>::getVariableReferenceByPath(const String& p_path)                                    \
    {                                                                                                                  \
        return p_base<T>::getVariableReferenceByPath(p_path);                                                          \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)                            \
    {                                                                                                                  \
        return p_base<T>::setVariableValueByPath(p_path, p_value);                                                     \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::readSerialized_Backwards(IDeserializer* p_deserializer)                                         \
    {                                                                                                                  \
        if (!p_base<T>::readSerialized_Backwards(p_deserializer)) {                                                    \
            return 0;                                                                                                  \
        }                                                                                                              \
        return m_instance.read(p_deserializer);                                                                        \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,                        \
                                                           bool_t p_header, bool_t& p_hasObjectMembers)                \
    {                                                                                                                  \
        if (!p_base<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {       \
            return 0;                                                                                                  \
        }                                                                                                              \
        return m_instance.write(p_serializer, p_firstPass, p_header, p_hasObjectMembers);                              \
    }                                                                                                                  \
    /* The children as an element searches them, then the unfolded aspect. */                                          \
    template <typename T>                                                                                              \
    IListOfObjects* p_class<T>::findElementsByNameAndIndexRange(const String& p_pattern, uint32_t p_minIndex,          \
                                                                          uint32_t p_maxIndex, bool_t p_recursive,     \
                                                                          IListOfObjects* p_list) const                \
    {                                                                                                                  \
        ElementSearchScope searchScope;                                                                                \
        IListOfObjects* list = p_list;                                                                                 \
        p_class* self = const_cast<p_class*>(this);                                                                    \
        ITreeNodeListOfObjects* top = dynamic_cast<ITreeNodeListOfObjects*>(self->getTopLevelInterface());             \
        IListOfObjects* children = top != nullptr ? top->getNodes() : nullptr;                                         \
        if (children != nullptr) {                                                                                     \
            if (list == nullptr) {                                                                                     \
                IListOfObjects* tempList = vek_createObject<IListOfObjects>();                                         \
                VEK_ASSERT(tempList != NULL);                                                                          \
                list = tempList;                                                                                       \
            }                                                                                                          \
            for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {                       \
                IElement* child = dynamic_cast<IElement*>(*it);                                                        \
                if (child == nullptr) {                                                                                \
                    continue;                                                                                          \
                }                                                                                                      \
                const uint32_t index = child->getIndex();                                                              \
                if (child->getName().matchWildcard(p_pattern) &&                                                       \
                    (p_minIndex == 0xFFFFFFFEu || p_minIndex <= index) &&                                              \
                    (p_maxIndex == 0xFFFFFFFEu || p_maxIndex >= index)) {                                              \
                    list->pushBack(child);                                                                             \
                }                                                                                                      \
                if (p_recursive && !child->isClientPage()) {                                                           \
                    child->findElementsByNameAndIndexRange(p_pattern, p_minIndex, p_maxIndex, 1, list);                \
                }                                                                                                      \
            }                                                                                                          \
        }                                                                                                              \
        return m_instance.findInUnfoldedAspect(p_pattern, p_minIndex, p_maxIndex, p_recursive, list);                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const ObjectGUIDReference& p_class<T>::getReference() const                                                        \
    {                                                                                                                  \
        return m_instance.m_reference;                                                                                 \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    ObjectGUIDReference& p_class<T>::getMutableReference()                                                             \
    {                                                                                                                  \
        return m_instance.m_reference;                                                                                 \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::setReference(const ObjectGUIDReference& p_reference)                                              \
    {                                                                                                                  \
        if (&p_reference == &m_instance.m_reference) {                                                                 \
            return;                                                                                                    \
        }                                                                                                              \
        m_instance.m_reference.clear();                                                                                \
        m_instance.m_reference.setGUID(p_reference.getGUID());                                                         \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    AspectVariableMap* p_class<T>::getAspectVariables(bool_t p_addRef) const                                           \
    {                                                                                                                  \
        return m_instance.getAspectVariables(p_addRef);                                                                \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setAspectVariableValue(const String& p_name, VariableValue* p_value)                            \
    {                                                                                                                  \
        VariableDescriptor* descriptor = m_instance.acceptAspectValue(p_name, p_value);                                \
        if (descriptor == nullptr) {                                                                                   \
            return 0;                                                                                                  \
        }                                                                                                              \
        IInstanceElement##p_dim<T>* top = dynamic_cast<IInstanceElement##p_dim<T>*>(this->getTopLevelInterface());     \
        const bool_t isVolatile =                                                                                      \
            top != nullptr ? top->isVolatileAspectVariable(p_name) : isVolatileAspectVariable(p_name);                 \
        return m_instance.storeAspectValue(p_name, p_value, descriptor, isVolatile);                                   \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::isVolatileAspectVariable(const String&)                                                         \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::updateUnfoldedAspect()                                                                            \
    {                                                                                                                  \
        m_instance.updateUnfoldedAspect();                                                                             \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    VariableValue* p_class<T>::getFeedbackValue(const String& p_name, bool_t p_reset)                                  \
    {                                                                                                                  \
        int32_t unsupportedType = -1;                                                                                  \
        VariableValue* value = m_instance.getFeedbackValue(p_name, p_reset, unsupportedType);                          \
        if (unsupportedType >= 0) {                                                                                    \
            VEK_LOG_WARN("Unsupported variable type:%d", unsupportedType);                                             \
        }                                                                                                              \
        return value;                                                                                                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::isInsideUnfoldCallback() const                                                                  \
    {                                                                                                                  \
        return m_instance.m_unfoldCallbackDepth != 0;                                                                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::enterUnfoldCallback()                                                                             \
    {                                                                                                                  \
        ++m_instance.m_unfoldCallbackDepth;                                                                            \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    uint32_t p_class<T>::leaveUnfoldCallback()                                                                         \
    {                                                                                                                  \
        return m_instance.leaveDepth(m_instance.m_unfoldCallbackDepth);                                                \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::isInsideItemCallback() const                                                                    \
    {                                                                                                                  \
        return m_instance.m_itemCallbackDepth != 0;                                                                    \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::enterItemCallback()                                                                               \
    {                                                                                                                  \
        ++m_instance.m_itemCallbackDepth;                                                                              \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    uint32_t p_class<T>::leaveItemCallback()                                                                           \
    {                                                                                                                  \
        return m_instance.leaveDepth(m_instance.m_itemCallbackDepth);                                                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const String& p_class<T>::getSelectedAspectFeature() const                                                         \
    {                                                                                                                  \
        return m_instance.m_selectedAspectFeature;                                                                     \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setSelectedAspectFeature(const String& p_feature)                                               \
    {                                                                                                                  \
        return selectAspect(VEK_INSTANCE_SELECTION_FEATURE, p_feature, m_instance.m_selectedAspectFeature);            \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const String& p_class<T>::getSelectedAspectState() const                                                           \
    {                                                                                                                  \
        return m_instance.m_selectedAspectState;                                                                       \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setSelectedAspectState(const String& p_state)                                                   \
    {                                                                                                                  \
        return selectAspect(VEK_INSTANCE_SELECTION_STATE, p_state, m_instance.m_selectedAspectState);                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const String& p_class<T>::getSelectedAspectAction() const                                                          \
    {                                                                                                                  \
        return m_instance.m_selectedAspectAction;                                                                      \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setSelectedAspectAction(const String& p_action)                                                 \
    {                                                                                                                  \
        return selectAspect(VEK_INSTANCE_SELECTION_ACTION, p_action, m_instance.m_selectedAspectAction);               \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::isMoldedAspect() const                                                                          \
    {                                                                                                                  \
        return m_instance.m_moldedAspect;                                                                              \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::setMoldedAspect(bool_t p_molded)                                                                  \
    {                                                                                                                  \
        this->raiseWalkChangeSignals();                                                                                \
        m_instance.m_moldedAspect = p_molded;                                                                          \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    IElement##p_dim<T>* p_class<T>::getUnfoldedAspect() const                                                          \
    {                                                                                                                  \
        return m_instance.m_unfoldedAspect;                                                                            \
    }

#endif
