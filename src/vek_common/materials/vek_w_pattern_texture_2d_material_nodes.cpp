/*
 * Defines the members of three wrapper classes, one general pattern node and two kinds derived
 * from it, by repeating one block of macros per class. In each block the class macro comes first,
 * then the interface's operation list is expanded into forwarders, and last come the state, copy
 * and serialization steps. Each class works through an interface pointer of its own type, which
 * both the forwarders and the Reserved getter calls use. VEK_FORWARD is defined anew for each
 * class and removed after use, because redefining a macro with a different body is an error.
 */
#include "vek_common/materials/vek_w_pattern_texture_2d_material_nodes.h"

namespace vek {

// The first block names WMaterialNode as the base, while the linear and radial blocks name
// WPatternTexture2DMaterialNode, matching the class declarations. When adding another kind, change
// the class, interface and pointer names together in all of its macros: a pointer left over from
// the general class would still be reachable by name if the base exposes it, but it has the
// general interface type and so lacks the operations that only the new kind declares.
VEK_DEFINE_WRAPPER_CLASS(WPatternTexture2DMaterialNode, WMaterialNode, IPatternTexture2DMaterialNode,
                         PatternTexture2DMaterialNode, interfacePatternTexture2DMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WPatternTexture2DMaterialNode, IPatternTexture2DMaterialNode,                        \
                                 m_interfacePatternTexture2DMaterialNode, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPatternTexture2DMaterialNode,
                               m_interfacePatternTexture2DMaterialNode->getPatternTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WPatternTexture2DMaterialNode,
                             m_interfacePatternTexture2DMaterialNode->getPatternTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WPatternTexture2DMaterialNode,
    m_interfacePatternTexture2DMaterialNode->getPatternTexture2DMaterialNodeReserved())

VEK_DEFINE_WRAPPER_CLASS(WLinearPatternTexture2DMaterialNode, WPatternTexture2DMaterialNode,
                         ILinearPatternTexture2DMaterialNode, LinearPatternTexture2DMaterialNode,
                         interfaceLinearPatternTexture2DMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WLinearPatternTexture2DMaterialNode, ILinearPatternTexture2DMaterialNode,            \
                                 m_interfaceLinearPatternTexture2DMaterialNode, p_ret, p_name, p_params, p_args,      \
                                 p_qual)
VEK_I_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WLinearPatternTexture2DMaterialNode,
    m_interfaceLinearPatternTexture2DMaterialNode->getLinearPatternTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WLinearPatternTexture2DMaterialNode,
    m_interfaceLinearPatternTexture2DMaterialNode->getLinearPatternTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WLinearPatternTexture2DMaterialNode,
    m_interfaceLinearPatternTexture2DMaterialNode->getLinearPatternTexture2DMaterialNodeReserved())

VEK_DEFINE_WRAPPER_CLASS(WRadialPatternTexture2DMaterialNode, WPatternTexture2DMaterialNode,
                         IRadialPatternTexture2DMaterialNode, RadialPatternTexture2DMaterialNode,
                         interfaceRadialPatternTexture2DMaterialNode)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WRadialPatternTexture2DMaterialNode, IRadialPatternTexture2DMaterialNode,            \
                                 m_interfaceRadialPatternTexture2DMaterialNode, p_ret, p_name, p_params, p_args,      \
                                 p_qual)
VEK_I_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WRadialPatternTexture2DMaterialNode,
    m_interfaceRadialPatternTexture2DMaterialNode->getRadialPatternTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WRadialPatternTexture2DMaterialNode,
    m_interfaceRadialPatternTexture2DMaterialNode->getRadialPatternTexture2DMaterialNodeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WRadialPatternTexture2DMaterialNode,
    m_interfaceRadialPatternTexture2DMaterialNode->getRadialPatternTexture2DMaterialNodeReserved())

}  // namespace vek
