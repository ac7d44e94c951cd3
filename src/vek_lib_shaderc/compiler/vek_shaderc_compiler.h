// The shader compiler over shaderc: GLSL source text to SPIR-V. It reuses the
// language module's ShaderProgramCompiler, which its wrapper base creates,
// and replaces compile and getCompiledData.
#ifndef VEK_LIB_SHADERC_COMPILER_VEK_SHADERC_COMPILER_H
#define VEK_LIB_SHADERC_COMPILER_VEK_SHADERC_COMPILER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/language/vek_w_program_compilers.h"
#include "vek_common/object/vek_class_macros.h"

#include <shaderc/shaderc.h>

#include <cstdint>

namespace vek {

// The compiler and options handles are created by the first compile and
// kept until clear or destruction; the result is that of the last compile.
// Copies and clones never share them: they start with none.
class ShadercCompiler : public WShaderProgramCompiler {
public:
    ShadercCompiler();
    ~ShadercCompiler() override;
    ShadercCompiler(const ShadercCompiler&) = delete;
    ShadercCompiler& operator=(const ShadercCompiler&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(ShadercCompiler)

    // Compiles p_source for p_stage (vertex to tessellation evaluation) from
    // the entry point p_entryPoint; p_sourceName only names the source in
    // shaderc's messages and p_secondStage is not used. Any earlier result
    // is dropped first, also when the stage is refused. 1 on success.
    bool_t compile(const String& p_sourceName, const String& p_entryPoint, const String& p_source,
                   ShaderStageEnum p_stage, ShaderStageEnum p_secondStage) override;
    // The SPIR-V bytes of the last compile when it succeeded, else null and
    // a size of 0. Valid until the next compile, clear or destruction.
    const uint8_t* getCompiledData(uint64_t* p_size) override;

private:
    shaderc_compiler_t m_compiler;
    shaderc_compile_options_t m_compileOptions;
    shaderc_compilation_result_t m_compilationResult;
};

}  // namespace vek

#endif
