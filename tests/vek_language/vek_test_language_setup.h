// The core test set-up with the language classes registered, as the
// language module's start registers them.
#ifndef VEK_TEST_LANGUAGE_SETUP_H
#define VEK_TEST_LANGUAGE_SETUP_H

#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_language/compilers/vek_program_compilers.h"
#include "vek_language/executors/vek_executors.h"
#include "vek_language/parsers/vek_program_binary_parser.h"
#include "vek_language/programs/vek_binary_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/writers/vek_program_writers.h"

namespace vek_test {

// The classes of this module built so far, in the module's order: the
// ProgramCompiler before the ShaderProgramCompiler, which creates one.
inline void registerLanguageClasses()
{
    vek_addObjectAllocator<vek::ProgramCompiler>();
    vek_addObjectAllocator<vek::ProgramBinaryParser>();
    vek_addObjectAllocator<vek::ProgramBinaryWriter>();
    vek_addObjectAllocator<vek::ProgramTextWriter>();
    vek_addObjectAllocator<vek::Executor>();
    vek_addObjectAllocator<vek::ASTExecutor>();
    vek_addObjectAllocator<vek::ProgramExecutor>();
    vek_addObjectAllocator<vek::ExecutableProgramCompiler>();
    vek_addObjectAllocator<vek::ExecutableProgramLauncher>();
    vek_addObjectAllocator<vek::Program>();
    vek_addObjectAllocator<vek::BinaryProgram>();
    vek_addObjectAllocator<vek::TextProgram>();
    vek_addObjectAllocator<vek::ExecutableBinaryProgram>();
    vek_addObjectAllocator<vek::ExecutableTextProgram>();
    vek_addObjectAllocator<vek::ShaderBinaryProgram>();
    vek_addObjectAllocator<vek::ShaderTextProgram>();
    vek_addObjectAllocator<vek::ShaderProgramCompiler>();
}

class LanguageSetup : public CoreSetup {
public:
    explicit LanguageSetup(bool p_logToFile = true) : CoreSetup(true, p_logToFile) { registerLanguageClasses(); }
};

}  // namespace vek_test

#endif
