// A 2D element that switches its look between aspects, each named by a
// state, a feature and an action; it holds the aspects and the variable
// descriptors they may use, and applies the selected aspect.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_MULTI_ASPECT_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_I_MULTI_ASPECT_ELEMENT_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_multi_aspect_element_operations.h"
#include "vek_common/text/vek_string.h"

// The operations of IMultiAspectElement2D<T> after those of IElement2D<T>,
// in order (vek_operation_lists.h), the redeclared ones first.
#define VEK_I_MULTI_ASPECT_ELEMENT_2D_OPERATIONS(X)                                                                    \
    VEK_I_MULTI_ASPECT_ELEMENT_LEADING_OPERATIONS(X)                                                                   \
    /* The top-level interface takes p_own, every other 2D multi-aspect                                                \
       element under its parent p_others ("Normal" when refused). */                                                   \
    X(bool_t, setSelectedAspectActionAmongSiblings, (const String& p_own, const String& p_others),                     \
      (p_own, p_others), )                                                                                             \
    VEK_I_MULTI_ASPECT_ELEMENT_TRAILING_OPERATIONS(X, MultiAspectElement2DReserved<T>,                                 \
                                                   getMultiAspectElement2DReserved)

namespace vek {

template <typename T>
class MultiAspectElement2D;

// The 2D multi-aspect element's private part.
template <typename T>
class MultiAspectElement2DReserved : public SerializablePartSteps {
public:
    explicit MultiAspectElement2DReserved(MultiAspectElement2D<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    MultiAspectElement2D<T>* m_object;
};

// T is float or double. Stored after the 2D element's fields as
// "variableDescriptors", "aspects" and the three selections.
//
// Other names met for the same operations:
//   getMultiAspectElement2DReserved  getReserved
template <typename T>
class IMultiAspectElement2D : public virtual IElement2D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID; }

    virtual ~IMultiAspectElement2D() = 0;

    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_MULTI_ASPECT_ELEMENT_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IMultiAspectElement2D<T>::~IMultiAspectElement2D()
{
}

}  // namespace vek

template <>
inline vek::IMultiAspectElement2D<float>* vek_createObject<vek::IMultiAspectElement2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IMultiAspectElement2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT, "MultiAspectElement2D_float_");
}

template <>
inline vek::IMultiAspectElement2D<double>* vek_createObject<vek::IMultiAspectElement2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IMultiAspectElement2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_DOUBLE, "MultiAspectElement2D_double_");
}

#endif
