/*
 * Generates the out-of-line members of the graphics, physics and audio attribute wrappers from one
 * shared macro. Each expansion defines the class members, then the forwarders, then the state,
 * copy and serialization steps. The redeclared operations come from a single list common to the
 * three families, while the family's own operations arrive as p_list. Calls go to the family's
 * m_interface member, and the steps work on what its Reserved getter returns.
 */
#include "vek_common/elements/vek_w_attributes.h"

namespace vek {

// The members of one attribute wrapper p_stem of the operation list p_list.
#define VEK_DEFINE_ATTRIBUTE_WRAPPER(p_stem, p_list)                                                              \
    VEK_DEFINE_WRAPPER_CLASS(W##p_stem, WObject, I##p_stem, p_stem, interface##p_stem)                           \
    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_FORWARD_##p_stem)                                                  \
    p_list(VEK_FORWARD_##p_stem)                                                                                 \
    VEK_DEFINE_WRAPPER_STATE_STEPS(W##p_stem, m_interface##p_stem->get##p_stem##Reserved())                      \
    VEK_DEFINE_WRAPPER_COPY_STEP(W##p_stem, m_interface##p_stem->get##p_stem##Reserved())                        \
    VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(W##p_stem, m_interface##p_stem->get##p_stem##Reserved())

// The stem at the end of the name is required: the wrapper macro pastes VEK_FORWARD_ and p_stem
// together to find it.
#define VEK_FORWARD_GraphicsAttribute(p_ret, p_name, p_params, p_args, p_qual)                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WGraphicsAttribute, IGraphicsAttribute, m_interfaceGraphicsAttribute, p_ret, p_name, \
                                 p_params, p_args, p_qual)
#define VEK_FORWARD_PhysicsAttribute(p_ret, p_name, p_params, p_args, p_qual)                                  \
    VEK_DEFINE_WRAPPER_FORWARDER(WPhysicsAttribute, IPhysicsAttribute, m_interfacePhysicsAttribute, p_ret, p_name, \
                                 p_params, p_args, p_qual)
#define VEK_FORWARD_AudioAttribute(p_ret, p_name, p_params, p_args, p_qual)                                    \
    VEK_DEFINE_WRAPPER_FORWARDER(WAudioAttribute, IAudioAttribute, m_interfaceAudioAttribute, p_ret, p_name,      \
                                 p_params, p_args, p_qual)

// With the stem GraphicsAttribute, W##p_stem becomes WGraphicsAttribute, and the steps receive
// m_interfaceGraphicsAttribute->getGraphicsAttributeReserved().
VEK_DEFINE_ATTRIBUTE_WRAPPER(GraphicsAttribute, VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS)
VEK_DEFINE_ATTRIBUTE_WRAPPER(PhysicsAttribute, VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS)
VEK_DEFINE_ATTRIBUTE_WRAPPER(AudioAttribute, VEK_I_AUDIO_ATTRIBUTE_OPERATIONS)

#undef VEK_FORWARD_GraphicsAttribute
#undef VEK_FORWARD_PhysicsAttribute
#undef VEK_FORWARD_AudioAttribute
#undef VEK_DEFINE_ATTRIBUTE_WRAPPER

}  // namespace vek
