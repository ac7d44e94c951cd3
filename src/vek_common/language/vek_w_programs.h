// The public wrappers of the program interfaces.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_PROGRAMS_H
#define VEK_COMMON_LANGUAGE_VEK_W_PROGRAMS_H

#include "vek_common/language/vek_i_binary_programs.h"
#include "vek_common/language/vek_i_program.h"
#include "vek_common/language/vek_i_text_programs.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares wrapper classes for programs as a three-level tree: WProgram, then a binary and a text
// form, then an executable and a shader variant under each form. Besides the state and copy steps,
// every class declares serialization steps, so each level can deal with its own part of the saved
// data. The form is chosen before the purpose, so the two executable wrappers have WProgram as
// their nearest common wrapper, and so do the two shader ones.
class WProgram : public WObject, public virtual IProgram {
    VEK_WRAPPER_CLASS(WProgram, IProgram, Program)

    VEK_I_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Operations added to the IBinaryProgram list reach both the executable and the shader binary
// wrappers, and leave the text side untouched.
class WBinaryProgram : public WProgram, public virtual IBinaryProgram {
    VEK_WRAPPER_CLASS(WBinaryProgram, IBinaryProgram, BinaryProgram)

    VEK_I_BINARY_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WBinaryProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// The counterpart of WBinaryProgram on the text side, and the base for the text variants of both
// purposes.
class WTextProgram : public WProgram, public virtual ITextProgram {
    VEK_WRAPPER_CLASS(WTextProgram, ITextProgram, TextProgram)

    VEK_I_TEXT_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WTextProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Not related to WExecutableTextProgram by a wrapper class for executables; code that handles both
// forms has to work through WProgram or an interface.
class WExecutableBinaryProgram : public WBinaryProgram, public virtual IExecutableBinaryProgram {
    VEK_WRAPPER_CLASS(WExecutableBinaryProgram, IExecutableBinaryProgram, ExecutableBinaryProgram)

    VEK_I_EXECUTABLE_BINARY_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WExecutableBinaryProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

class WExecutableTextProgram : public WTextProgram, public virtual IExecutableTextProgram {
    VEK_WRAPPER_CLASS(WExecutableTextProgram, IExecutableTextProgram, ExecutableTextProgram)

    VEK_I_EXECUTABLE_TEXT_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WExecutableTextProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

// Shares its binary operations with WExecutableBinaryProgram through WBinaryProgram, but the two
// are siblings and neither converts to the other.
class WShaderBinaryProgram : public WBinaryProgram, public virtual IShaderBinaryProgram {
    VEK_WRAPPER_CLASS(WShaderBinaryProgram, IShaderBinaryProgram, ShaderBinaryProgram)

    VEK_I_SHADER_BINARY_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WShaderBinaryProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

class WShaderTextProgram : public WTextProgram, public virtual IShaderTextProgram {
    // As in the other six classes, the steps declared below need matching definitions in the .cpp
    // file, where the serialization steps have a macro of their own.
    VEK_WRAPPER_CLASS(WShaderTextProgram, IShaderTextProgram, ShaderTextProgram)

    VEK_I_SHADER_TEXT_PROGRAM_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WShaderTextProgram)
    VEK_WRAPPER_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
