// The public wrappers of the animation model: IAnimationNode<T>,
// IAnimationAction<T> and IAnimation<T>.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_ANIMATION_H
#define VEK_COMMON_ELEMENTS_VEK_W_ANIMATION_H

#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Forwards every operation IAnimationNode<T> declares, the redeclared ones included;
// the other object operations are WObject's.
template <typename T>
class WAnimationNode : public WObject, public virtual IAnimationNode<T> {
    // The forwarders and the state, copy and serialization steps below all reach the wrapped
    // object through m_interfaceAnimationNode, so the last name given here has to agree with them.
    VEK_INLINE_WRAPPER_CLASS(WAnimationNode, WObject, IAnimationNode<T>, AnimationNode, interfaceAnimationNode)

public:
// Takes one list entry: return type, name, parameters, arguments and qualifier. The parameters and
// arguments arrive in their own parentheses, so commas inside them don't split the entry; the
// qualifier is empty for a non-const operation.
#define VEK_W_ANIMATION_NODE_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IAnimationNode<T>, m_interfaceAnimationNode, p_ret, p_name, p_params, p_args, p_qual)
    // An operation added to either list gets its forwarder here without a further edit.
    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_W_ANIMATION_NODE_FORWARD)
    VEK_I_ANIMATION_NODE_OPERATIONS(VEK_W_ANIMATION_NODE_FORWARD)
#undef VEK_W_ANIMATION_NODE_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceAnimationNode->getAnimationNodeReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WAnimationNode, m_interfaceAnimationNode->getAnimationNodeReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceAnimationNode->getAnimationNodeReserved())
};

// Forwards every operation IAnimationAction<T> declares, the redeclared ones included;
// the other object operations are WObject's.
template <typename T>
class WAnimationAction : public WObject, public virtual IAnimationAction<T> {
    // The three step macros at the end of the class are given the same
    // getAnimationActionReserved() expression; another class's accessor would pair this wrapper
    // with the wrong part.
    VEK_INLINE_WRAPPER_CLASS(WAnimationAction, WObject, IAnimationAction<T>, AnimationAction, interfaceAnimationAction)

public:
// Differs from the node's forwarder only in interface and member. It is undefined right after the
// lists, so the helper does not reach the units that include this header.
#define VEK_W_ANIMATION_ACTION_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IAnimationAction<T>, m_interfaceAnimationAction, p_ret, p_name, p_params, p_args, p_qual)
    // The three wrappers expand this same redeclared list, so a change to it changes them all.
    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_W_ANIMATION_ACTION_FORWARD)
    VEK_I_ANIMATION_ACTION_OPERATIONS(VEK_W_ANIMATION_ACTION_FORWARD)
#undef VEK_W_ANIMATION_ACTION_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceAnimationAction->getAnimationActionReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WAnimationAction, m_interfaceAnimationAction->getAnimationActionReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceAnimationAction->getAnimationActionReserved())
};

// Forwards every operation IAnimation<T> declares, the redeclared ones included;
// the other object operations are WObject's.
template <typename T>
class WAnimation : public WObject, public virtual IAnimation<T> {
    VEK_INLINE_WRAPPER_CLASS(WAnimation, WObject, IAnimation<T>, Animation, interfaceAnimation)

public:
// IAnimation<T> passes as one macro argument because it holds no comma; a second template argument
// would split it in two.
#define VEK_W_ANIMATION_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_INLINE_WRAPPER_FORWARDER(IAnimation<T>, m_interfaceAnimation, p_ret, p_name, p_params, p_args, p_qual)
    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_W_ANIMATION_FORWARD)
    VEK_I_ANIMATION_OPERATIONS(VEK_W_ANIMATION_FORWARD)
#undef VEK_W_ANIMATION_FORWARD

    VEK_INLINE_WRAPPER_STATE_STEPS(m_interfaceAnimation->getAnimationReserved())
    VEK_INLINE_WRAPPER_COPY_STEP(WAnimation, m_interfaceAnimation->getAnimationReserved())
    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(m_interfaceAnimation->getAnimationReserved())
};

// Compiled once, in the library (vek_w_animation.cpp).
extern template class WAnimationNode<float>;
// Each of these declarations needs its matching definition in the library, or including units fail
// to link; a type other than float or double is still instantiated where it is used.
extern template class WAnimationNode<double>;
extern template class WAnimationAction<float>;
extern template class WAnimationAction<double>;
extern template class WAnimation<float>;
extern template class WAnimation<double>;

}  // namespace vek

#endif
