// The public wrapper of the shape generator, IShapeGenerator<T>.
#ifndef VEK_COMMON_SHAPES_VEK_W_SHAPE_GENERATOR_H
#define VEK_COMMON_SHAPES_VEK_W_SHAPE_GENERATOR_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_i_shape_generator.h"

namespace vek {

// Creates its implementation by the class GUID and the type name "float" or
// "double" and forwards every operation IShapeGenerator<T> declares, the
// redeclared ones included; the other object operations are WObject's. The
// private part has the state steps only: no copy or serialization steps.
template <typename T>
class WShapeGenerator : public WObject, public virtual IShapeGenerator<T> {
    VEK_INLINE_WRAPPER_CLASS(WShapeGenerator, WObject, IShapeGenerator<T>, ShapeGenerator, interfaceShapeGenerator)

public:
#define VEK_W_SHAPE_GENERATOR_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IShapeGenerator<T>, m_interfaceShapeGenerator, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_SHAPE_GENERATOR_REDECLARED_OPERATIONS(VEK_W_SHAPE_GENERATOR_FORWARD)
    VEK_I_SHAPE_GENERATOR_OPERATIONS(VEK_W_SHAPE_GENERATOR_FORWARD)
#undef VEK_W_SHAPE_GENERATOR_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceShapeGenerator->getShapeGeneratorReserved())
};

// Compiled once, in the library (vek_w_shape_generator.cpp).
extern template class WShapeGenerator<float>;
extern template class WShapeGenerator<double>;

}  // namespace vek

#endif
