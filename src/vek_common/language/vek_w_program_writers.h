// The public wrappers of the program writer interfaces.
#ifndef VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_WRITERS_H
#define VEK_COMMON_LANGUAGE_VEK_W_PROGRAM_WRITERS_H

#include "vek_common/io/vek_w_binary_writer.h"
#include "vek_common/io/vek_w_text_writer.h"
#include "vek_common/language/vek_i_program_binary_writer.h"
#include "vek_common/language/vek_i_program_text_writer.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Declares wrapper classes that add the program writing operations to the general writers, the
// binary one on WBinaryWriter and the text one on WTextWriter. They are independent of each other
// and share no program writer base here.
class WProgramBinaryWriter : public WBinaryWriter, public virtual IProgramBinaryWriter {
    VEK_WRAPPER_CLASS(WProgramBinaryWriter, IProgramBinaryWriter, ProgramBinaryWriter)

    VEK_I_PROGRAM_BINARY_WRITER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramBinaryWriter)
};

// The copy step names the class while the state steps do not, so a new wrapper modelled on this
// block needs its own name there as well as in VEK_WRAPPER_CLASS.
class WProgramTextWriter : public WTextWriter, public virtual IProgramTextWriter {
    VEK_WRAPPER_CLASS(WProgramTextWriter, IProgramTextWriter, ProgramTextWriter)

    VEK_I_PROGRAM_TEXT_WRITER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WProgramTextWriter)
};

}  // namespace vek

#endif
