/*
 * Defines the members of the binary and text program writer wrappers by macro, one block for each
 * class. The operations of the program writer interfaces are forwarded through each wrapper's own
 * interface pointer, while those of the general writers come from the base wrappers. The state and
 * copy steps work on the private part fetched through that same pointer.
 */
#include "vek_common/language/vek_w_program_writers.h"

namespace vek {

// A wrong pointer name in the VEK_FORWARD below would affect every forwarder of the class at once,
// so the class, interface and pointer in it have to change together with the arguments given here.
VEK_DEFINE_WRAPPER_CLASS(WProgramBinaryWriter, WBinaryWriter, IProgramBinaryWriter, ProgramBinaryWriter,
                         interfaceProgramBinaryWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgramBinaryWriter, IProgramBinaryWriter, m_interfaceProgramBinaryWriter, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_BINARY_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgramBinaryWriter, m_interfaceProgramBinaryWriter->getProgramBinaryWriterReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgramBinaryWriter, m_interfaceProgramBinaryWriter->getProgramBinaryWriterReserved())

VEK_DEFINE_WRAPPER_CLASS(WProgramTextWriter, WTextWriter, IProgramTextWriter, ProgramTextWriter,
                         interfaceProgramTextWriter)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgramTextWriter, IProgramTextWriter, m_interfaceProgramTextWriter, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_TEXT_WRITER_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgramTextWriter, m_interfaceProgramTextWriter->getProgramTextWriterReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgramTextWriter, m_interfaceProgramTextWriter->getProgramTextWriterReserved())

}  // namespace vek
