// What the interfaces of the 2D drawing elements (the shape elements and
// their kinds, the line, rect, client-area, framed-rect, text, docking
// layout and item elements) share: the operations they declare again and
// the declaration of such an interface with its two factories.
#ifndef VEK_COMMON_SHAPES_VEK_ELEMENT_2D_KIND_OPERATIONS_H
#define VEK_COMMON_SHAPES_VEK_ELEMENT_2D_KIND_OPERATIONS_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/project/vek_project_declarations.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

#include <cstdint>

// The attribute slots: an element kind whose slots differ from the plain 2D
// element's declares them again. An index beyond the kind's slots is
// ignored by the setter and gives null from the getter.
#define VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(X)                                                            \
    X(IGraphicsAttribute*, getGraphicsAttribute, (uint32_t p_index), (p_index), )                                \
    X(void, setGraphicsAttribute, (uint32_t p_index, IGraphicsAttribute* p_attribute), (p_index, p_attribute), ) \
    X(IPhysicsAttribute*, getPhysicsAttribute, (uint32_t p_index), (p_index), )                                  \
    X(void, setPhysicsAttribute, (uint32_t p_index, IPhysicsAttribute* p_attribute), (p_index, p_attribute), )

// What an interface over IElement2D<T> itself declares again: the IObject
// operations whose answer depends on the class, and the attribute slots.
#define VEK_I_ELEMENT_2D_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X)       \
    VEK_I_ELEMENT_2D_KIND_ATTRIBUTE_OPERATIONS(X)

// Declares, at namespace scope, the interface I##p_stem<T> over p_base<T>
// with the redeclared operations of p_redeclared, then those of p_list, and
// its two factories. p_upper is the stem as the slot and class GUID names
// spell it (CIRCLE_ELEMENT_2D). The private part the list's last operation
// returns is declared before.
#define VEK_DECLARE_ELEMENT_2D_KIND(p_stem, p_upper, p_base, p_redeclared, p_list)        \
    namespace vek {                                                                       \
    template <typename T>                                                                 \
    class I##p_stem : public virtual p_base<T> {                                          \
    public:                                                                               \
        static const GUID_t& getClassGUIDStatic() { return VEK_##p_upper##_CLASS_GUID; }  \
                                                                                          \
        virtual ~I##p_stem() = 0;                                                         \
                                                                                          \
        p_redeclared(VEK_DECLARE_PURE_OPERATION)                                          \
        p_list(VEK_DECLARE_PURE_OPERATION)                                                \
    };                                                                                    \
    template <typename T>                                                                 \
    inline I##p_stem<T>::~I##p_stem()                                                     \
    {                                                                                     \
    }                                                                                     \
    }                                                                                     \
    VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(I##p_stem, VEK_PROJECT_SLOT_##p_upper, #p_stem)

// A value property held by value: a getter of a read-only reference, one of
// a writable reference and a setter that copies the value in.
#define VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, p_type, p_name) \
    X(const p_type&, get##p_name, (), (), const)                  \
    X(p_type&, getMutable##p_name, (), (), )                      \
    X(void, set##p_name, (const p_type& p_value), (p_value), )

#endif
