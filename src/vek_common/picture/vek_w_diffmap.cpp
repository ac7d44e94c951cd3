/*
 * Implements WDiffmap by expanding IDiffmap's operation list into forwarders to
 * m_interfaceDiffmap; state, copy and serialization steps go to the part returned by
 * getDiffmapReserved().
 */
#include "vek_common/picture/vek_w_diffmap.h"

namespace vek {

// The last argument corresponds to the m_interfaceDiffmap member used by the expansions below.
VEK_DEFINE_WRAPPER_CLASS(WDiffmap, WObject, IDiffmap, Diffmap, interfaceDiffmap)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WDiffmap, IDiffmap, m_interfaceDiffmap, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_DIFFMAP_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDiffmap, m_interfaceDiffmap->getDiffmapReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WDiffmap, m_interfaceDiffmap->getDiffmapReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WDiffmap, m_interfaceDiffmap->getDiffmapReserved())

}  // namespace vek
