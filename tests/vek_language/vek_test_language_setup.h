// The core test set-up with the language classes registered, as the
// language module's start registers them.
#ifndef VEK_TEST_LANGUAGE_SETUP_H
#define VEK_TEST_LANGUAGE_SETUP_H

#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_language/parsers/vek_program_binary_parser.h"
#include "vek_language/programs/vek_binary_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/writers/vek_program_writers.h"

namespace vek_test {

inline void registerLanguageClasses()
{
    vek_addObjectAllocator<vek::ProgramBinaryParser>();
    vek_addObjectAllocator<vek::ProgramBinaryWriter>();
    vek_addObjectAllocator<vek::ProgramTextWriter>();
    vek_addObjectAllocator<vek::Program>();
    vek_addObjectAllocator<vek::BinaryProgram>();
    vek_addObjectAllocator<vek::TextProgram>();
    vek_addObjectAllocator<vek::ExecutableBinaryProgram>();
    vek_addObjectAllocator<vek::ExecutableTextProgram>();
    vek_addObjectAllocator<vek::ShaderBinaryProgram>();
    vek_addObjectAllocator<vek::ShaderTextProgram>();
}

class LanguageSetup : public CoreSetup {
public:
    explicit LanguageSetup(bool p_logToFile = true) : CoreSetup(true, p_logToFile) { registerLanguageClasses(); }
};

}  // namespace vek_test

#endif
