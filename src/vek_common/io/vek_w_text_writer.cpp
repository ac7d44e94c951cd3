/*
 * Implements WTextWriter: its operation list holds just getTextWriterReserved, so writing to the
 * shared array goes through the forwarders of the base, WWriter; the state and copy steps use the
 * text writer's part.
 */
#include "vek_common/io/vek_w_text_writer.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WTextWriter, WWriter, ITextWriter, TextWriter, interfaceTextWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                     \
    VEK_DEFINE_WRAPPER_FORWARDER(WTextWriter, ITextWriter, m_interfaceTextWriter, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_TEXT_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTextWriter, m_interfaceTextWriter->getTextWriterReserved())
VEK_DEFINE_WRAPPER_IMPLEMENTATION_COPY_STEP(WTextWriter, m_interfaceTextWriter->getTextWriterReserved())

}  // namespace vek
