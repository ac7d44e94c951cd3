// The program compilers: none of them compiles anything. The executable
// program compiler keeps programs by name; the shader program compiler is
// the base that a real shader compiler replaces.
#ifndef VEK_LANGUAGE_COMPILERS_VEK_PROGRAM_COMPILERS_H
#define VEK_LANGUAGE_COMPILERS_VEK_PROGRAM_COMPILERS_H

#include "vek_common/language/vek_i_executable_program_compiler.h"
#include "vek_common/language/vek_i_program_compiler.h"
#include "vek_common/language/vek_i_shader_program_compiler.h"
#include "vek_common/language/vek_w_program_compilers.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_language/programs/vek_program_map.h"

namespace vek {

// Stores only what the object base stores (its "guid").
class ProgramCompiler : public WObject, public virtual IProgramCompiler {
public:
    ProgramCompiler();
    ~ProgramCompiler() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ProgramCompiler)

    ProgramCompilerReserved* getProgramCompilerReserved() override;

private:
    ProgramCompilerReserved* m_reservedProgramCompiler;
};

// The program map is neither stored nor visited by the GUID operations; a
// copy holds clones of the source's programs.
class ExecutableProgramCompiler : public ProgramCompiler, public virtual IExecutableProgramCompiler {
public:
    ExecutableProgramCompiler();
    ~ExecutableProgramCompiler() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ExecutableProgramCompiler)

    VEK_I_EXECUTABLE_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    ProgramMap m_programMap;

private:
    ExecutableProgramCompilerReserved* m_reservedExecutableProgramCompiler;
};

// Over a ProgramCompiler that its wrapper base creates by class GUID (so the
// ProgramCompiler class must be registered first): every IProgramCompiler
// operation it does not define goes there, the private-part accessor
// included. compile fails and there is never compiled data.
class ShaderProgramCompiler : public WProgramCompiler, public virtual IShaderProgramCompiler {
public:
    ShaderProgramCompiler();
    ~ShaderProgramCompiler() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ShaderProgramCompiler)

    bool_t compile(const String& p_sourceName, const String& p_entryPoint, const String& p_source,
                   ShaderStageEnum p_stage, ShaderStageEnum p_secondStage) override;
    const uint8_t* getCompiledData(uint64_t* p_size) override;
    ShaderProgramCompilerReserved* getShaderProgramCompilerReserved() override;

private:
    ShaderProgramCompilerReserved* m_reservedShaderProgramCompiler;
};

}  // namespace vek

#endif
