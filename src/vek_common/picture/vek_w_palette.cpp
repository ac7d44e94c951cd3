#include "vek_common/picture/vek_w_palette.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WPalette, WObject, IPalette, Palette, interfacePalette)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                      \
    VEK_DEFINE_WRAPPER_FORWARDER(WPalette, IPalette, m_interfacePalette, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PALETTE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WPalette, m_interfacePalette->getPaletteReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WPalette, m_interfacePalette->getPaletteReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WPalette, m_interfacePalette->getPaletteReserved())

}  // namespace vek
