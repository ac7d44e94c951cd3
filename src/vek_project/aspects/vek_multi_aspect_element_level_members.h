// What MultiAspectElement2D<T> and MultiAspectElement3D<T> share: the
// members they declare, and the definitions that differ only in the
// dimension (identity, clearing, copying, the reading and writing frame,
// GUID walks, the paths and the operations of the multi-aspect interface).
// Macros, so that assertions and log lines name the class's own operation.
#ifndef VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_LEVEL_MEMBERS_H
#define VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_LEVEL_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_multi_aspect_element_operations.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_path.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_core/collections/vek_tree_node_list_of_objects.h"
#include "vek_project/aspects/vek_multi_aspect_element_core.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_level_members.h"

#include <cstdint>
#include <typeinfo>

// In the public part of the body of p_class (MultiAspectElement2D or
// MultiAspectElement3D), p_dim being 2D or 3D.
#define VEK_MULTI_ASPECT_ELEMENT_LEVEL_MEMBERS(p_class, p_dim)                                                        \
    p_class();                                                                                                         \
    ~p_class() override;                                                                                               \
    p_class(const p_class&) = delete;                                                                                  \
    p_class& operator=(const p_class&) = delete;                                                                       \
                                                                                                                       \
    static const ::GUID_t& getClassGUIDOf();                                                                           \
                                                                                                                       \
    /* A path text is parsed and resolved from its first step on. */                                                  \
    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                  \
    /* "aspects[selector].name" reaches the variable of the aspects whose                                             \
       key matches the selector, "nodes[...]" first the elements under the                                             \
       selected layers; everything else is the element's. */                                                          \
    ::vek::VariableReference* getVariableReferenceByVariablePath(const ::vek::VariablePath& p_path,                   \
                                                                 uint32_t p_stepIndex) override;                       \
    ::bool_t setVariableValueByVariablePath(const ::vek::VariablePath& p_path, uint32_t p_stepIndex,                   \
                                            ::vek::VariableValue* p_value) override;                                   \
    VEK_I_MULTI_ASPECT_ELEMENT_##p_dim##_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                                    \
                                                                                                                       \
    /* Pushes the current aspect's variables into its layers. */                                                      \
    void applyCurrentAspectVariables();                                                                                \
                                                                                                                       \
    /* The steps of this class level, each after the element level's. */                                               \
    void init_Backwards();                                                                                             \
    void release_Backwards();                                                                                          \
    void copy_Backwards(const p_class* p_src);                                                                         \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                                           \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_firstPass, ::bool_t p_header,      \
                                       ::bool_t& p_hasObjectMembers);                                                  \
                                                                                                                       \
private:                                                                                                               \
    ::vek::MultiAspectElement##p_dim##Reserved<T>* m_reserved##p_class;                                                \
                                                                                                                       \
protected:                                                                                                             \
    /* The element's top-level interface as a multi-aspect element. */                                                 \
    ::vek::IMultiAspectElement##p_dim<T>* getTopLevelMultiAspect();                                                    \
    /* The selected layers bound by asking the element and the aspect. */                                              \
    [[gnu::noinline]] ::vek::Array<::vek::ObjectGUIDReference>* bindSelectedElementLayers();                           \
                                                                                                                       \
    /* Last: its direct binding lies next to the multi-aspect interface. */                                            \
    ::vek::MultiAspectElementCore<::vek::IMultiAspectElement##p_dim<T>> m_multiAspect;                                 \
                                                                                                                       \
public:

// In the level's source file, inside namespace vek: the shared members of
// p_class<T> over p_base<T> (Element2D or Element3D), p_dim being 2D or 3D.
// The constructor and what only one dimension has stay with the class.
#define VEK_DEFINE_MULTI_ASPECT_ELEMENT_LEVEL(p_class, p_base, p_dim)                                                  \
    VEK_DEFINE_ELEMENT_SUBLEVEL_BASICS(p_class, p_base, VEK_MULTI_ASPECT_ELEMENT_##p_dim##_CLASS_GUID,                 \
                                       IMultiAspectElement##p_dim)                                                     \
    template <typename T>                                                                                              \
    IMultiAspectElement##p_dim<T>* p_class<T>::getTopLevelMultiAspect()                                                \
    {                                                                                                                  \
        IMultiAspectElement##p_dim<T>* self = this;                                                                    \
        IObject* top = this->getTopLevelInterface();                                                                   \
        if (top == nullptr || top == static_cast<IObject*>(self)) {                                                    \
            return self;                                                                                               \
        }                                                                                                              \
        IMultiAspectElement##p_dim<T>* multi = dynamic_cast<IMultiAspectElement##p_dim<T>*>(top);                      \
        return multi != nullptr ? multi : self;                                                                        \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::init_Backwards()                                                                                  \
    {                                                                                                                  \
        m_multiAspect.init();                                                                                          \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::release_Backwards()                                                                               \
    {                                                                                                                  \
        m_multiAspect.release();                                                                                       \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::copy_Backwards(const p_class* p_src)                                                              \
    {                                                                                                                  \
        VEK_ASSERT(p_src != NULL);                                                                                     \
        p_base<T>::copy_Backwards(p_src);                                                                              \
        m_multiAspect.copyFrom(p_src->m_multiAspect);                                                                  \
    }                                                                                                                  \
    /* The aspects hold no resources or GUIDs of their own to collect. */                                             \
    template <typename T>                                                                                              \
    void p_class<T>::collectResourceGUIDReferences(bool_t p_recursive,                                                 \
                                                   HashMultiSet<String, GUID_t>& p_references) const                   \
    {                                                                                                                  \
        p_base<T>::collectResourceGUIDReferences(p_recursive, p_references);                                           \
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
        m_multiAspect.replaceGUIDs(p_recursive, p_guids);                                                              \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::readSerialized_Backwards(IDeserializer* p_deserializer)                                         \
    {                                                                                                                  \
        if (!p_base<T>::readSerialized_Backwards(p_deserializer)) {                                                    \
            return 0;                                                                                                  \
        }                                                                                                              \
        return m_multiAspect.read(p_deserializer);                                                                     \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,       \
                                                 bool_t& p_hasObjectMembers)                                           \
    {                                                                                                                  \
        if (!p_base<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0)) {       \
            return 0;                                                                                                  \
        }                                                                                                              \
        return m_multiAspect.write(p_serializer, p_firstPass, p_header, p_hasObjectMembers);                           \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    VariableReference* p_class<T>::getVariableReference(const String& p_name)                                          \
    {                                                                                                                  \
        const VariablePath path(p_name);                                                                               \
        return getTopLevelMultiAspect()->getVariableReferenceByVariablePath(path, 0);                                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setVariableValue(const String& p_name, VariableValue* p_value)                                  \
    {                                                                                                                  \
        const VariablePath path(p_name);                                                                               \
        return getTopLevelMultiAspect()->setVariableValueByVariablePath(path, 0, p_value);                             \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    VariableReference* p_class<T>::getVariableReferenceByVariablePath(const VariablePath& p_path,                      \
                                                                      uint32_t p_stepIndex)                            \
    {                                                                                                                  \
        if (p_stepIndex >= p_path.getSteps().getSize()) {                                                              \
            return nullptr;                                                                                            \
        }                                                                                                              \
        bool_t base = 0;                                                                                               \
        VariableReference* reference =                                                                                 \
            m_multiAspect.getVariableReferenceAtStep(getTopLevelMultiAspect(), p_path, p_stepIndex, base);             \
        return base ? p_base<T>::getVariableReferenceByVariablePath(p_path, p_stepIndex) : reference;                  \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setVariableValueByVariablePath(const VariablePath& p_path, uint32_t p_stepIndex,                \
                                                      VariableValue* p_value)                                          \
    {                                                                                                                  \
        if (p_value == nullptr || p_stepIndex >= p_path.getSteps().getSize()) {                                        \
            return 0;                                                                                                  \
        }                                                                                                              \
        bool_t base = 0;                                                                                               \
        const bool_t set =                                                                                             \
            m_multiAspect.setVariableValueAtStep(getTopLevelMultiAspect(), p_path, p_stepIndex, p_value, base);        \
        return base ? p_base<T>::setVariableValueByVariablePath(p_path, p_stepIndex, p_value) : set;                   \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const VariableDescriptorMap& p_class<T>::getVariableDescriptors() const                                            \
    {                                                                                                                  \
        return m_multiAspect.getVariableDescriptors();                                                                 \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::addVariableDescriptor(VariableDescriptor* p_descriptor)                                         \
    {                                                                                                                  \
        return m_multiAspect.addVariableDescriptor(p_descriptor);                                                      \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::removeVariableDescriptor(const String& p_name)                                                  \
    {                                                                                                                  \
        return m_multiAspect.removeVariableDescriptor(p_name);                                                         \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::clearAllVariableDescriptors()                                                                     \
    {                                                                                                                  \
        m_multiAspect.clearAllVariableDescriptors();                                                                   \
    }                                                                                                                  \
    /* An element that is its own top level, of this very class over the                                             \
       framework's tree node, is checked by its stamp alone. */                                                        \
    template <typename T>                                                                                              \
    Array<ObjectGUIDReference>* p_class<T>::getSelectedElementLayers()                                                 \
    {                                                                                                                  \
        Array<ObjectGUIDReference>* bound = m_multiAspect.directlyBoundLayers();                                       \
        return bound != nullptr ? bound : bindSelectedElementLayers();                                                 \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    Array<ObjectGUIDReference>* p_class<T>::bindSelectedElementLayers()                                                \
    {                                                                                                                  \
        IMultiAspectElement##p_dim<T>* self = this;                                                                    \
        const ITreeNodeListOfObjects* node = this->m_interfaceTreeNodeListOfObjects;                                   \
        const bool_t direct = this->getTopLevelInterface() == static_cast<IObject*>(self) &&                           \
                              typeid(*this) == typeid(p_class<T>) && node != nullptr &&                                \
                              typeid(*node) == typeid(TreeNodeListOfObjects);                                          \
        return m_multiAspect.bindSelectedLayers(getTopLevelMultiAspect(), direct);                                     \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::pushBackAspect(IElementAspect* p_aspect)                                                        \
    {                                                                                                                  \
        return m_multiAspect.pushBackAspect(p_aspect);                                                                 \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::removeAspect(IElementAspect* p_aspect)                                                          \
    {                                                                                                                  \
        return m_multiAspect.removeAspect(p_aspect);                                                                   \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::releaseAspects()                                                                                  \
    {                                                                                                                  \
        m_multiAspect.releaseAspects();                                                                                \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const String& p_class<T>::getSelectedAspectFeature() const                                                         \
    {                                                                                                                  \
        return m_multiAspect.getSelected(VEK_MULTI_ASPECT_SELECTION_FEATURE);                                          \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setSelectedAspectFeature(const String& p_feature)                                               \
    {                                                                                                                  \
        return m_multiAspect.select(getTopLevelMultiAspect(), VEK_MULTI_ASPECT_SELECTION_FEATURE, p_feature);          \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const String& p_class<T>::getSelectedAspectState() const                                                           \
    {                                                                                                                  \
        return m_multiAspect.getSelected(VEK_MULTI_ASPECT_SELECTION_STATE);                                            \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setSelectedAspectState(const String& p_state)                                                   \
    {                                                                                                                  \
        return m_multiAspect.select(getTopLevelMultiAspect(), VEK_MULTI_ASPECT_SELECTION_STATE, p_state);              \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    const String& p_class<T>::getSelectedAspectAction() const                                                          \
    {                                                                                                                  \
        return m_multiAspect.getSelected(VEK_MULTI_ASPECT_SELECTION_ACTION);                                           \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    bool_t p_class<T>::setSelectedAspectAction(const String& p_action)                                                 \
    {                                                                                                                  \
        return m_multiAspect.select(getTopLevelMultiAspect(), VEK_MULTI_ASPECT_SELECTION_ACTION, p_action);            \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    IElementAspect* p_class<T>::getSelectedAspect() const                                                              \
    {                                                                                                                  \
        return m_multiAspect.getCurrentAspect();                                                                       \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    IHashMapOfObjects<String>* p_class<T>::getAspects(bool_t p_addRef) const                                           \
    {                                                                                                                  \
        return m_multiAspect.getAspects(p_addRef);                                                                     \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    void p_class<T>::applyCurrentAspectVariables()                                                                     \
    {                                                                                                                  \
        m_multiAspect.applyCurrentAspectVariables(getTopLevelMultiAspect());                                           \
    }

#endif
