// The template a 2D instance element refers to: the template's content and
// the placement suggested for items built from it.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_TEMPLATE_2D_H
#define VEK_COMMON_ELEMENTS_VEK_I_TEMPLATE_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_item_boundary.h"

// The operations of ITemplate2D<T> after those of ITemplate, in order
// (vek_operation_lists.h).
#define VEK_I_TEMPLATE_2D_OPERATIONS(X)                                                                 \
    /* "suggestedItemBoundary": the member itself; the setter assigns it. */                            \
    X(const ItemBoundary<T>&, getSuggestedItemBoundary, (), (), )                                       \
    X(ItemBoundary<T>&, getMutableSuggestedItemBoundary, (), (), )                                      \
    X(void, setSuggestedItemBoundary, (const ItemBoundary<T>& p_boundary), (p_boundary), )              \
    X(Template2DReserved<T>*, getTemplate2DReserved, (), (), )

namespace vek {

template <typename T>
class Template2D;

// The 2D template's private part: the five steps.
template <typename T>
class Template2DReserved : public SerializablePartSteps {
public:
    explicit Template2DReserved(Template2D<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    Template2D<T>* m_object;
};

// T is float or double. Stored as the template, then "suggestedItemBoundary".
//
// Other names met for the same operations:
//   getTemplate2DReserved          getReserved
template <typename T>
class ITemplate2D : public virtual ITemplate {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEMPLATE_2D_CLASS_GUID; }

    virtual ~ITemplate2D() = 0;

    VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_TEMPLATE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ITemplate2D<T>::~ITemplate2D()
{
}

}  // namespace vek

template <>
inline vek::ITemplate2D<float>* vek_createObject<vek::ITemplate2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::ITemplate2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT, "Template2D_float_");
}

template <>
inline vek::ITemplate2D<double>* vek_createObject<vek::ITemplate2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::ITemplate2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_TEMPLATE_2D_DOUBLE, "Template2D_double_");
}

#endif
