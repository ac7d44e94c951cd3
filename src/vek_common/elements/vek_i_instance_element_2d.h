// A 2D element that places a 2D template into a scene: it refers to the
// template by GUID, shows the template's content through its unfolded
// aspect, and adapts its own copy of it by an aspect selection and named
// aspect variables.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_INSTANCE_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_I_INSTANCE_ELEMENT_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/elements/vek_instance_element_operations.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IInstanceElement2D<T> after those of IElement2D<T>, in
// order (vek_operation_lists.h), the redeclared ones first.
#define VEK_I_INSTANCE_ELEMENT_2D_OPERATIONS(X)                                                                        \
    VEK_I_INSTANCE_ELEMENT_LEADING_OPERATIONS(X)                                                                       \
    /* The top-level interface takes p_own, every other 2D instance under its                                          \
       parent p_others ("Normal" when refused); false without a parent                                                 \
       element with children. */                                                                                       \
    X(bool_t, setSelectedAspectActionAmongSiblings, (const String& p_own, const String& p_others),                     \
      (p_own, p_others), )                                                                                             \
    VEK_I_INSTANCE_ELEMENT_TRAILING_OPERATIONS(X, IElement2D<T>)                                                       \
    X(InstanceElement2DReserved<T>*, getInstanceElement2DReserved, (), (), )

// The IObject and IElement operations IInstanceElement2D<T> declares again:
// the children's search continues in the unfolded aspect.
#define VEK_I_INSTANCE_ELEMENT_2D_REDECLARED_OPERATIONS(X)                                                             \
    VEK_I_INSTANCE_ELEMENT_REDECLARED_OPERATIONS(X)                                                                    \
    X(IListOfObjects*, findElementsByNameAndIndexRange,                                                                \
      (const String& p_pattern, uint32_t p_minIndex, uint32_t p_maxIndex, bool_t p_recursive, IListOfObjects* p_list), \
      (p_pattern, p_minIndex, p_maxIndex, p_recursive, p_list), const)

// The operations of InstanceElement2DReserved<T> beyond its steps: the view
// item the container view binds to the instance (one reference held).
#define VEK_INSTANCE_ELEMENT_2D_RESERVED_OPERATIONS(X)                     \
    /* p_addRef adds a reference for the caller to a bound item. */        \
    X(IViewItem<T>*, getBoundViewItem, (bool_t p_addRef), (p_addRef), )    \
    /* Releases the old item, takes a reference on the new one (null       \
       allowed). */                                                        \
    X(void, setBoundViewItem, (IViewItem<T>* p_item), (p_item), )

namespace vek {

template <typename T>
class InstanceElement2D;

// The 2D instance's private part.
template <typename T>
class InstanceElement2DReserved : public SerializablePartSteps {
public:
    explicit InstanceElement2DReserved(InstanceElement2D<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    VEK_INSTANCE_ELEMENT_2D_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    InstanceElement2D<T>* m_object;
};

// T is float or double. Stored after the 2D element's fields as
// "reference", the three selections, "aspectVariables" and "moldedAspect"
// (an attribute in the text encodings).
//
// Other names met for the same operations:
//   getReference / getMutableReference / setReference
//                                  getTemplateReference / getMutableTemplateReference /
//                                  setTemplateReference; the reference is also
//                                  named GUIDReference<ITemplate2D<T>>
//   isVolatileAspectVariable       isTransientAspectVariable
//   isInsideUnfoldCallback / enterUnfoldCallback / leaveUnfoldCallback
//                                  isReferenceUpdating / beginReferenceUpdate /
//                                  endReferenceUpdate
//   isInsideItemCallback / enterItemCallback / leaveItemCallback
//                                  isMatchingItem / beginItemMatch / endItemMatch
//   getUnfoldedAspect / setUnfoldedAspect  getUnfoldedTemplate / setUnfoldedTemplate
//   getInstanceElement2DReserved   getReserved
template <typename T>
class IInstanceElement2D : public virtual IElement2D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_INSTANCE_ELEMENT_2D_CLASS_GUID; }

    virtual ~IInstanceElement2D() = 0;

    VEK_I_INSTANCE_ELEMENT_2D_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_INSTANCE_ELEMENT_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD
};

template <typename T>
inline IInstanceElement2D<T>::~IInstanceElement2D()
{
}

}  // namespace vek

template <>
inline vek::IInstanceElement2D<float>* vek_createObject<vek::IInstanceElement2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IInstanceElement2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT, "InstanceElement2D_float_");
}

template <>
inline vek::IInstanceElement2D<double>* vek_createObject<vek::IInstanceElement2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IInstanceElement2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE, "InstanceElement2D_double_");
}

#endif
