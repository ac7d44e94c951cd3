// A shader compiler: shader source text to compiled code.
#ifndef VEK_COMMON_LANGUAGE_VEK_I_SHADER_PROGRAM_COMPILER_H
#define VEK_COMMON_LANGUAGE_VEK_I_SHADER_PROGRAM_COMPILER_H

#include "vek_common/language/vek_i_program_compiler.h"
#include "vek_common/language/vek_shader_stage.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// Other names met for the same operations:
//   getCompiledBinary    getCompiledData
#define VEK_I_SHADER_PROGRAM_COMPILER_OPERATIONS(X)                                                              \
    /* Compiles p_source (named p_sourceName, as a file name) from its entry                                    \
       point for p_stage; p_secondStage is a further stage value (0: none).                                     \
       1 when the source compiled. */                                                                           \
    X(bool_t, compile,                                                                                          \
      (const String& p_sourceName, const String& p_entryPoint, const String& p_source, ShaderStageEnum p_stage, \
       ShaderStageEnum p_secondStage),                                                                          \
      (p_sourceName, p_entryPoint, p_source, p_stage, p_secondStage), )                                         \
    /* The bytes of the last successful compilation (null for none); their                                      \
       number goes to *p_size when p_size is not null. */                                                       \
    X(const uint8_t*, getCompiledData, (uint64_t* p_size), (p_size), )                                          \
    X(ShaderProgramCompilerReserved*, getShaderProgramCompilerReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ShaderProgramCompilerReserved, ShaderProgramCompiler, CopyablePartSteps)

// A real compiler derives from WShaderProgramCompiler and replaces compile
// and getCompiledData.
class IShaderProgramCompiler : public virtual IProgramCompiler {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID; }

    VEK_I_SHADER_PROGRAM_COMPILER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IShaderProgramCompiler)

#endif
