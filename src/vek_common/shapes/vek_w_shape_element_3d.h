// The public wrapper of IShapeElement3D<T>, and the form of the ten shape
// kinds' wrappers built on it.
#ifndef VEK_COMMON_SHAPES_VEK_W_SHAPE_ELEMENT_3D_H
#define VEK_COMMON_SHAPES_VEK_W_SHAPE_ELEMENT_3D_H

#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_common/shapes/vek_shape_operation_groups.h"

namespace vek {

// Forwards the operations IShapeElement3D<T> declares, the redeclared ones
// included; the others are WElement3D's.
template <typename T>
class WShapeElement3D : public WElement3D<T>, public virtual IShapeElement3D<T> {
    // The arguments name the class, its direct base, its interface, the name stem and a parameter
    // name. The stem has to fit the names written out below: ShapeElement3D goes with
    // m_interfaceShapeElement3D and getShapeElement3DReserved(). The shape-kind macro at the end
    // of this header pastes the same names together, so p_stem Torus gives
    // m_interfaceTorusElement3D and getTorusElement3DReserved().
    VEK_INLINE_WRAPPER_CLASS(WShapeElement3D, WElement3D<T>, IShapeElement3D<T>, ShapeElement3D,
                             interfaceShapeElement3D)

protected:
    // The shape kinds derived from this class declare this typedef and the accessor again, which
    // hides these: inside WSphereElement3D<T>, ForwardedInterface is ISphereElement3D<T>. A kind
    // that left them out could not fall back on these by plain name, because WShapeElement3D<T> is
    // a dependent base there and unqualified lookup skips it.
    typedef IShapeElement3D<T> ForwardedInterface;
    // Returns a non-const pointer from a const method, which compiles because const applies to the
    // pointer member and not to the object behind it. Const and non-const forwarders can therefore
    // share it.
    ForwardedInterface* forwardedInterface() const { return m_interfaceShapeElement3D; }

public:
    // Both lists run through one forwarder macro, so a new list entry needs no edit here. The
    // shape kinds inherit the results, but expand their own redeclared list ahead of p_list, so
    // those operations go through the kind's interface pointer instead of this one.
    VEK_I_SHAPE_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_W_SHAPES_FORWARD)
    VEK_I_SHAPE_ELEMENT_3D_OPERATIONS(VEK_W_SHAPES_FORWARD)

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceShapeElement3D->getShapeElement3DReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WShapeElement3D, m_interfaceShapeElement3D->getShapeElement3DReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceShapeElement3D->getShapeElement3DReserved())
};

// Compiled once, in the library (vek_w_shape_element_3d.cpp).
extern template class WShapeElement3D<float>;
// Files that include this header link to the compiled float and double instances instead of
// generating their own. The shape-kind macro emits the same two lines per kind, so a new kind also
// needs its pair in vek_w_shape_kinds_3d.cpp.
extern template class WShapeElement3D<double>;

}  // namespace vek

// Declares, at namespace scope, the wrapper W##p_stem##Element3D<T> of the
// shape kind I##p_stem##Element3D<T> with operation list p_list: forwarders
// for updateBoundingBox, the class-dependent IObject operations and the
// list; the others are WShapeElement3D's. Its float and double instances
// are compiled once, in vek_w_shape_kinds_3d.cpp.
#define VEK_DECLARE_SHAPE_KIND_ELEMENT_3D_WRAPPER(p_stem, p_list)                                                \
    namespace vek {                                                                                              \
    template <typename T>                                                                                        \
    class W##p_stem##Element3D : public WShapeElement3D<T>, public virtual I##p_stem##Element3D<T> {             \
        VEK_INLINE_WRAPPER_CLASS(W##p_stem##Element3D, WShapeElement3D<T>, I##p_stem##Element3D<T>,              \
                                 p_stem##Element3D, interface##p_stem##Element3D)                                \
                                                                                                                 \
    protected:                                                                                                   \
        typedef I##p_stem##Element3D<T> ForwardedInterface;                                                      \
        ForwardedInterface* forwardedInterface() const { return m_interface##p_stem##Element3D; }                \
                                                                                                                 \
    public:                                                                                                      \
        VEK_I_SHAPE_KIND_3D_REDECLARED_OPERATIONS(VEK_W_SHAPES_FORWARD)                                          \
        p_list(VEK_W_SHAPES_FORWARD)                                                                             \
                                                                                                                 \
        VEK_INLINE_WRAPPER_STATE_STEPS(m_interface##p_stem##Element3D->get##p_stem##Element3DReserved())         \
        VEK_INLINE_WRAPPER_COPY_STEP(W##p_stem##Element3D,                                                       \
                                     m_interface##p_stem##Element3D->get##p_stem##Element3DReserved())           \
        VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(                                                                  \
            m_interface##p_stem##Element3D->get##p_stem##Element3DReserved())                                    \
    };                                                                                                           \
    extern template class W##p_stem##Element3D<float>;                                                           \
    extern template class W##p_stem##Element3D<double>;                                                          \
    }

#endif
