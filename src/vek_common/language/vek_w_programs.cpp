/*
 * Defines the members of seven program wrappers by macro, from WProgram through its binary and
 * text forms to the executable and shader variant of each form. Every block forwards its own
 * interface's operation list through its own pointer, then defines state, copy and serialization
 * steps on the private part got through that pointer. An operation called on the most derived
 * wrapper is thus answered by the forwarder of the level whose list holds it, unless a class below
 * overrides it. A block names one class throughout, and mixing in names from a neighbouring block
 * would tie a wrapper to the wrong level.
 */
#include "vek_common/language/vek_w_programs.h"

namespace vek {

// VEK_FORWARD takes the five parts of an operation list entry: return type, name, parameters,
// arguments and qualifier. Parameters and arguments each come in parentheses, so their commas do
// not split the entry, and the qualifier is either const or empty. Its body adds the class,
// interface and pointer, which is why it is redefined for each wrapper. All three kinds of step
// get the same getProgramReserved() expression. A field added to a private part therefore has to
// be considered for state, copying and serialization alike, and at the level that owns it.
VEK_DEFINE_WRAPPER_CLASS(WProgram, WObject, IProgram, Program, interfaceProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)             \
    VEK_DEFINE_WRAPPER_FORWARDER(WProgram, IProgram, m_interfaceProgram, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WProgram, m_interfaceProgram->getProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WProgram, m_interfaceProgram->getProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WProgram, m_interfaceProgram->getProgramReserved())

VEK_DEFINE_WRAPPER_CLASS(WBinaryProgram, WProgram, IBinaryProgram, BinaryProgram, interfaceBinaryProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                               \
    VEK_DEFINE_WRAPPER_FORWARDER(WBinaryProgram, IBinaryProgram, m_interfaceBinaryProgram, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_BINARY_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WBinaryProgram, m_interfaceBinaryProgram->getBinaryProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WBinaryProgram, m_interfaceBinaryProgram->getBinaryProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WBinaryProgram, m_interfaceBinaryProgram->getBinaryProgramReserved())

VEK_DEFINE_WRAPPER_CLASS(WTextProgram, WProgram, ITextProgram, TextProgram, interfaceTextProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                         \
    VEK_DEFINE_WRAPPER_FORWARDER(WTextProgram, ITextProgram, m_interfaceTextProgram, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_TEXT_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WTextProgram, m_interfaceTextProgram->getTextProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WTextProgram, m_interfaceTextProgram->getTextProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WTextProgram, m_interfaceTextProgram->getTextProgramReserved())

VEK_DEFINE_WRAPPER_CLASS(WExecutableBinaryProgram, WBinaryProgram, IExecutableBinaryProgram, ExecutableBinaryProgram,
                         interfaceExecutableBinaryProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                         \
    VEK_DEFINE_WRAPPER_FORWARDER(WExecutableBinaryProgram, IExecutableBinaryProgram, \
                                 m_interfaceExecutableBinaryProgram, p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EXECUTABLE_BINARY_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WExecutableBinaryProgram,
                               m_interfaceExecutableBinaryProgram->getExecutableBinaryProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WExecutableBinaryProgram,
                             m_interfaceExecutableBinaryProgram->getExecutableBinaryProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WExecutableBinaryProgram,
                                       m_interfaceExecutableBinaryProgram->getExecutableBinaryProgramReserved())

VEK_DEFINE_WRAPPER_CLASS(WExecutableTextProgram, WTextProgram, IExecutableTextProgram, ExecutableTextProgram,
                         interfaceExecutableTextProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                       \
    VEK_DEFINE_WRAPPER_FORWARDER(WExecutableTextProgram, IExecutableTextProgram, m_interfaceExecutableTextProgram, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_EXECUTABLE_TEXT_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WExecutableTextProgram,
                               m_interfaceExecutableTextProgram->getExecutableTextProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WExecutableTextProgram,
                             m_interfaceExecutableTextProgram->getExecutableTextProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WExecutableTextProgram,
                                       m_interfaceExecutableTextProgram->getExecutableTextProgramReserved())

VEK_DEFINE_WRAPPER_CLASS(WShaderBinaryProgram, WBinaryProgram, IShaderBinaryProgram, ShaderBinaryProgram,
                         interfaceShaderBinaryProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                 \
    VEK_DEFINE_WRAPPER_FORWARDER(WShaderBinaryProgram, IShaderBinaryProgram, m_interfaceShaderBinaryProgram, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_SHADER_BINARY_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WShaderBinaryProgram, m_interfaceShaderBinaryProgram->getShaderBinaryProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WShaderBinaryProgram, m_interfaceShaderBinaryProgram->getShaderBinaryProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WShaderBinaryProgram,
                                       m_interfaceShaderBinaryProgram->getShaderBinaryProgramReserved())

VEK_DEFINE_WRAPPER_CLASS(WShaderTextProgram, WTextProgram, IShaderTextProgram, ShaderTextProgram,
                         interfaceShaderTextProgram)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                           \
    VEK_DEFINE_WRAPPER_FORWARDER(WShaderTextProgram, IShaderTextProgram, m_interfaceShaderTextProgram, \
                                 p_ret, p_name, p_params, p_args, p_qual)
VEK_I_SHADER_TEXT_PROGRAM_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WShaderTextProgram, m_interfaceShaderTextProgram->getShaderTextProgramReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WShaderTextProgram, m_interfaceShaderTextProgram->getShaderTextProgramReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WShaderTextProgram,
                                       m_interfaceShaderTextProgram->getShaderTextProgramReserved())

}  // namespace vek
