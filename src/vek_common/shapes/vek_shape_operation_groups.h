// What the interfaces of the 3D shape, hull, mesh, slice and bone-binding
// kinds share: the redeclared operation groups, the factory pair of a
// float/double interface, and the wrappers' forwarder.
#ifndef VEK_COMMON_SHAPES_VEK_SHAPE_OPERATION_GROUPS_H
#define VEK_COMMON_SHAPES_VEK_SHAPE_OPERATION_GROUPS_H

#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_project_object_factory.h"

// The IObject operations whose answer depends on the class, which every
// interface here declares again.
#define VEK_I_SHAPES_OBJECT_REDECLARED_OPERATIONS(X) VEK_I_OBJECT_DERIVED_CLASS_OPERATIONS(X)

// The element's physics pair (slots 1 and 2 for these kinds) and its
// bounding box, declared again by the shape base and the hull element.
#define VEK_I_SHAPES_PHYSICS_AND_BOUNDS_REDECLARED_OPERATIONS(X)                                             \
    X(IPhysicsAttribute*, getPhysicsAttribute, (uint32_t p_index), (p_index), )                                \
    X(void, setPhysicsAttribute, (uint32_t p_index, IPhysicsAttribute* p_attribute), (p_index, p_attribute), ) \
    X(const Box<T>&, getBoundingBox, (), (), )                                                                 \
    X(const Array<Vector4<T>>&, getBoundingBoxCorners, (), (), )                                               \
    X(void, updateBoundingBox, (), (), )

// The factories of p_interface<float> and p_interface<double>, at the slots
// p_slot##_FLOAT and p_slot##_DOUBLE, named p_stem "_float_" and "_double_".
#define VEK_DEFINE_PROJECT_TEMPLATE_FACTORIES(p_interface, p_slot, p_stem)                                  \
    template <>                                                                                             \
    inline vek::p_interface<float>* vek_createObject<vek::p_interface<float>>()                            \
    {                                                                                                       \
        return vek_createProjectObjectFromSlot<vek::p_interface<float>>(__PRETTY_FUNCTION__, vek::p_slot##_FLOAT, \
                                                                        p_stem "_float_");                  \
    }                                                                                                       \
    template <>                                                                                             \
    inline vek::p_interface<double>* vek_createObject<vek::p_interface<double>>()                          \
    {                                                                                                       \
        return vek_createProjectObjectFromSlot<vek::p_interface<double>>(__PRETTY_FUNCTION__,              \
                                                                         vek::p_slot##_DOUBLE, p_stem "_double_"); \
    }

// A forwarder in the body of a wrapper that names its interface
// ForwardedInterface and reaches its implementation through
// forwardedInterface().
#define VEK_W_SHAPES_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(ForwardedInterface, this->forwardedInterface(), p_ret, p_name, p_params, p_args, \
                                 p_qual)

#endif
