// Members a view item and a view column define alike, each under the class
// template p_class (with T its number type). A record's own rules (what a
// setter reports, what it marks) stay in its own files.
#ifndef VEK_PROJECT_VIEWS_VEK_VIEW_RECORD_MEMBERS_H
#define VEK_PROJECT_VIEWS_VEK_VIEW_RECORD_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_project/views/vek_view_aspect_variables.h"

// markChanged marks the top-level interface changed; the aspect template's
// setter compares GUID and object first, then assigns and marks.
#define VEK_DEFINE_VIEW_RECORD_TEMPLATE_MEMBERS(p_class)                                                              \
    template <typename T>                                                                                              \
    void p_class<T>::markChanged()                                                                                     \
    {                                                                                                                  \
        IObject* top = this->getTopLevelInterface();                                                                   \
        if (top != nullptr) {                                                                                          \
            top->setChanged(1);                                                                                        \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
    template <typename T>                                                                                              \
    const ObjectGUIDReference& p_class<T>::getAspectTemplate() const                                                   \
    {                                                                                                                  \
        return m_aspectTemplate;                                                                                       \
    }                                                                                                                  \
                                                                                                                       \
    template <typename T>                                                                                              \
    ObjectGUIDReference& p_class<T>::getAspectTemplate()                                                               \
    {                                                                                                                  \
        return m_aspectTemplate;                                                                                       \
    }                                                                                                                  \
                                                                                                                       \
    template <typename T>                                                                                              \
    void p_class<T>::setAspectTemplate(const ObjectGUIDReference& p_reference)                                        \
    {                                                                                                                  \
        if (p_reference.getGUID() == m_aspectTemplate.getGUID() &&                                                     \
            p_reference.getObject() == m_aspectTemplate.getObject()) {                                                 \
            return;                                                                                                    \
        }                                                                                                              \
        static_cast<ObjectGUIDReference&>(m_aspectTemplate) = p_reference;                                             \
        markChanged();                                                                                                 \
    }

// The map getter and the instance element steps: a new instance element,
// nothing to prepare, and the variables of the top-level p_interface<T> (or
// the record's own when the top is another object) handed over when the
// top is marked changed.
#define VEK_DEFINE_VIEW_RECORD_ASPECT_MEMBERS(p_class, p_interface)                                                   \
    template <typename T>                                                                                              \
    AspectVariableMap* p_class<T>::getAspectVariables(bool_t p_addRef) const                                           \
    {                                                                                                                  \
        if (p_addRef && m_aspectVariables != nullptr) {                                                                \
            m_aspectVariables->addRef();                                                                               \
        }                                                                                                              \
        return m_aspectVariables;                                                                                      \
    }                                                                                                                  \
                                                                                                                       \
    template <typename T>                                                                                              \
    IElement2D<T>* p_class<T>::createInstanceElementToMatchItem()                                                      \
    {                                                                                                                  \
        IInstanceElement2D<T>* newInstanceElement = vek_createObject<IInstanceElement2D<T>>();                         \
        VEK_ASSERT(newInstanceElement != NULL);                                                                        \
        return newInstanceElement;                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
    template <typename T>                                                                                              \
    bool_t p_class<T>::prepareInstanceElement(IElement2D<T>*)                                                          \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }                                                                                                                  \
                                                                                                                       \
    template <typename T>                                                                                              \
    bool_t p_class<T>::copyAspectVariablesToInstanceElement(IElement2D<T>* p_element) const                           \
    {                                                                                                                  \
        IObject* top = this->getTopLevelInterface();                                                                   \
        if (top == nullptr || !top->isChanged()) {                                                                     \
            return 1;                                                                                                  \
        }                                                                                                              \
        /* No cast when no wrapper holds the record. */                                                                \
        const p_interface<T>* topRecord = top == static_cast<const IObject*>(this)                                     \
                                              ? static_cast<const p_interface<T>*>(this)                               \
                                              : dynamic_cast<const p_interface<T>*>(top);                              \
        const AspectVariableMap* variables =                                                                           \
            topRecord != nullptr ? topRecord->getAspectVariables(0) : getAspectVariables(0);                           \
        return vek_copyViewAspectVariablesToInstance(variables, p_element);                                            \
    }

#endif
