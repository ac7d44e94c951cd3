#include "vek_language/compilers/vek_program_compilers.h"

namespace vek {

VEK_DEFINE_CLASS_WITH_PART(ProgramCompiler, WObject, ProgramCompilerReserved, getProgramCompilerReserved,
                          VEK_PROGRAM_COMPILER_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_STATELESS_CLASS_STEPS(ProgramCompiler, WObject::copy_This(p_src))

VEK_DEFINE_CLASS_WITH_PART(ExecutableProgramCompiler, ProgramCompiler, ExecutableProgramCompilerReserved,
                          getExecutableProgramCompilerReserved, VEK_EXECUTABLE_PROGRAM_COMPILER_CLASS_GUID, (void)0)
VEK_DEFINE_PROGRAM_MAP_OPERATIONS(ExecutableProgramCompiler, m_programMap)

void ExecutableProgramCompiler::init_Backwards()
{
}

void ExecutableProgramCompiler::release_Backwards()
{
    m_programMap.clear();
}

// Also reached without clearing first (a wrapper's copy step): the map
// ends up as the source's either way.
void ExecutableProgramCompiler::copy_Backwards(const ExecutableProgramCompiler* p_src)
{
    VEK_ASSERT(p_src != NULL);
    ProgramCompiler::copy_Backwards(p_src);
    m_programMap.cloneFrom(p_src->m_programMap);
}

bool_t ExecutableProgramCompiler::reservedCompilerOperation()
{
    return 0;
}

VEK_DEFINE_CLASS_WITH_PART(ShaderProgramCompiler, WProgramCompiler, ShaderProgramCompilerReserved,
                          getShaderProgramCompilerReserved, VEK_SHADER_PROGRAM_COMPILER_CLASS_GUID,
                          WProgramCompiler::initObjectInterface())
VEK_DEFINE_STATELESS_CLASS_STEPS(ShaderProgramCompiler, WProgramCompiler::copy_Backwards(p_src))

bool_t ShaderProgramCompiler::compile(const String&, const String&, const String&, ShaderStageEnum, ShaderStageEnum)
{
    return 0;
}

const uint8_t* ShaderProgramCompiler::getCompiledData(uint64_t* p_size)
{
    if (p_size != nullptr) {
        *p_size = 0;
    }
    return nullptr;
}

}  // namespace vek
