// The template a 3D instance element refers to: the template's content and
// a version that each replacement of the content advances.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_TEMPLATE_3D_H
#define VEK_COMMON_ELEMENTS_VEK_I_TEMPLATE_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"

#include <cstdint>

// The operations of ITemplate3D<T> after those of ITemplate, in order
// (vek_operation_lists.h): the private-part accessor comes first.
#define VEK_I_TEMPLATE_3D_OPERATIONS(X)                               \
    X(Template3DReserved<T>*, getTemplate3DReserved, (), (), )        \
    /* 1 for a new template. */                                       \
    X(uint64_t, getContentVersion, (), (), )                          \
    /* Adds 1, then sets the changed flag. */                         \
    X(void, increaseContentVersion, (), (), )

namespace vek {

template <typename T>
class Template3D;

// The 3D template's private part: the five steps.
template <typename T>
class Template3DReserved : public SerializablePartSteps {
public:
    explicit Template3DReserved(Template3D<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    Template3D<T>* m_object;
};

// T is float or double. Stored as the template; the version is run-time
// state (1 after reading or copying).
//
// Other names met for the same operations:
//   getContentVersion              getRevision
//   increaseContentVersion         increaseRevision
//   getTemplate3DReserved          getReserved
template <typename T>
class ITemplate3D : public virtual ITemplate {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_TEMPLATE_3D_CLASS_GUID; }

    virtual ~ITemplate3D() = 0;

    VEK_I_TEMPLATE_LEVEL_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_TEMPLATE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ITemplate3D<T>::~ITemplate3D()
{
}

}  // namespace vek

template <>
inline vek::ITemplate3D<float>* vek_createObject<vek::ITemplate3D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::ITemplate3D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_TEMPLATE_3D_FLOAT, "Template3D_float_");
}

template <>
inline vek::ITemplate3D<double>* vek_createObject<vek::ITemplate3D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::ITemplate3D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_TEMPLATE_3D_DOUBLE, "Template3D_double_");
}

#endif
