// A 3D element that switches its look between aspects, each named by a
// state, a feature and an action; it holds the aspects and the variable
// descriptors they may use, and applies the selected aspect.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_MULTI_ASPECT_ELEMENT_3D_H
#define VEK_COMMON_ELEMENTS_VEK_I_MULTI_ASPECT_ELEMENT_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_multi_aspect_element_operations.h"
#include "vek_common/text/vek_string.h"

// The operations of IMultiAspectElement3D<T> after those of IElement3D<T>,
// in order (vek_operation_lists.h), the redeclared ones first.
#define VEK_I_MULTI_ASPECT_ELEMENT_3D_OPERATIONS(X)                                                                    \
    VEK_I_MULTI_ASPECT_ELEMENT_LEADING_OPERATIONS(X)                                                                   \
    VEK_I_MULTI_ASPECT_ELEMENT_TRAILING_OPERATIONS(X, MultiAspectElement3DReserved<T>,                                 \
                                                   getMultiAspectElement3DReserved)

namespace vek {

template <typename T>
class MultiAspectElement3D;

// The 3D multi-aspect element's private part.
template <typename T>
class MultiAspectElement3DReserved : public SerializablePartSteps {
public:
    explicit MultiAspectElement3DReserved(MultiAspectElement3D<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    MultiAspectElement3D<T>* m_object;
};

// T is float or double. Stored after the 3D element's fields as
// "variableDescriptors", "aspects" and the three selections.
//
// Other names met for the same operations:
//   getMultiAspectElement3DReserved  getReserved
template <typename T>
class IMultiAspectElement3D : public virtual IElement3D<T> {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID; }

    virtual ~IMultiAspectElement3D() = 0;

    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_MULTI_ASPECT_ELEMENT_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IMultiAspectElement3D<T>::~IMultiAspectElement3D()
{
}

}  // namespace vek

template <>
inline vek::IMultiAspectElement3D<float>* vek_createObject<vek::IMultiAspectElement3D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IMultiAspectElement3D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_FLOAT, "MultiAspectElement3D_float_");
}

template <>
inline vek::IMultiAspectElement3D<double>* vek_createObject<vek::IMultiAspectElement3D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IMultiAspectElement3D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE, "MultiAspectElement3D_double_");
}

#endif
