// A 3D element that places a 3D template into a scene: it refers to the
// template by GUID, shows the template's content through its unfolded
// aspect, and adapts its own copy of it by an aspect selection and named
// aspect variables.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_INSTANCE_ELEMENT_3D_H
#define VEK_COMMON_ELEMENTS_VEK_I_INSTANCE_ELEMENT_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_instance_element_operations.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The operations of IInstanceElement3D<T> after those of IElement3D<T>, in
// order (vek_operation_lists.h), the redeclared ones first.
#define VEK_I_INSTANCE_ELEMENT_3D_OPERATIONS(X)                  \
    VEK_I_INSTANCE_ELEMENT_LEADING_OPERATIONS(X)                 \
    VEK_I_INSTANCE_ELEMENT_TRAILING_OPERATIONS(X, IElement3D<T>) \
    X(InstanceElement3DReserved<T>*, getInstanceElement3DReserved, (), (), )

// The operations of InstanceElement3DReserved<T> beyond its steps: the
// template the 3D geometry engine unfolded last (a new or replaced unfolded
// aspect forgets it). Both need a template.
#define VEK_INSTANCE_ELEMENT_3D_RESERVED_OPERATIONS(X)                                    \
    /* The template's GUID and content version are the remembered ones. */               \
    X(bool_t, isUpToDateWithTemplate, (ITemplate3D<T> * p_template), (p_template), )      \
    X(void, rememberTemplate, (ITemplate3D<T> * p_template), (p_template), )

namespace vek {

template <typename T>
class ITemplate3D;
template <typename T>
class InstanceElement3D;

// The 3D instance's private part.
template <typename T>
class InstanceElement3DReserved : public SerializablePartSteps {
public:
    explicit InstanceElement3DReserved(InstanceElement3D<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    VEK_INSTANCE_ELEMENT_3D_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    InstanceElement3D<T>* m_object;
};

// T is float or double. Stored after the 3D element's fields as
// "reference", the three selections, "aspectVariables" and "moldedAspect"
// (an attribute in the text encodings).
//
// Other names met for the same operations:
//   getReference / getMutableReference / setReference
//                                  getTemplateReference / getMutableTemplateReference /
//                                  setTemplateReference; the reference is also
//                                  named GUIDReference<ITemplate3D<T>>
//   isVolatileAspectVariable       isTransientAspectVariable
//   isInsideUnfoldCallback / enterUnfoldCallback / leaveUnfoldCallback
//                                  isReferenceUpdating / beginReferenceUpdate /
//                                  endReferenceUpdate
//   isInsideItemCallback / enterItemCallback / leaveItemCallback
//                                  isMatchingItem / beginItemMatch / endItemMatch
//   getUnfoldedAspect / setUnfoldedAspect  getUnfoldedTemplate / setUnfoldedTemplate
//   getInstanceElement3DReserved   getReserved
template <typename T>
class IInstanceElement3D : public virtual IElement3D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_INSTANCE_ELEMENT_3D_CLASS_GUID; }

    virtual ~IInstanceElement3D() = 0;

    VEK_I_INSTANCE_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_INSTANCE_ELEMENT_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD
};

template <typename T>
inline IInstanceElement3D<T>::~IInstanceElement3D()
{
}

}  // namespace vek

template <>
inline vek::IInstanceElement3D<float>* vek_createObject<vek::IInstanceElement3D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IInstanceElement3D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT, "InstanceElement3D_float_");
}

template <>
inline vek::IInstanceElement3D<double>* vek_createObject<vek::IInstanceElement3D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IInstanceElement3D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE, "InstanceElement3D_double_");
}

#endif
