/*
 * Brings up the language module and makes its classes creatable through the object registries. The
 * initialiser first starts the module on top of core for the given application data. Only when
 * that succeeds does it add one allocator for each language class and then queue the module's
 * deinitialiser with the application data. The deinitialiser has no class state of its own to
 * undo, so the registrations made here are not removed by it.
 */
#include "vek_language/vek_language_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/compilers/vek_program_compilers.h"
#include "vek_language/executors/vek_executors.h"
#include "vek_language/parsers/vek_program_binary_parser.h"
#include "vek_language/parsers/vek_program_text_parser.h"
#include "vek_language/programs/vek_binary_programs.h"
#include "vek_language/programs/vek_program.h"
#include "vek_language/programs/vek_text_programs.h"
#include "vek_language/runtime/vek_runtime_ast_executor.h"
#include "vek_language/writers/vek_program_writers.h"

namespace vek {

namespace {

// In the module's order; the ProgramCompiler comes before the
// ShaderProgramCompiler, whose construction creates one by class GUID.
void registerLanguageClasses()
{
    vek_addObjectAllocator<ProgramCompiler>();
    vek_addObjectAllocator<ProgramBinaryParser>();
    vek_addObjectAllocator<ProgramTextParser>();
    vek_addObjectAllocator<ProgramBinaryWriter>();
    vek_addObjectAllocator<ProgramTextWriter>();
    vek_addObjectAllocator<Executor>();
    vek_addObjectAllocator<ASTExecutor>();
    vek_addObjectAllocator<RuntimeASTExecutor>();
    vek_addObjectAllocator<ProgramExecutor>();
    vek_addObjectAllocator<ExecutableProgramCompiler>();
    vek_addObjectAllocator<ExecutableProgramLauncher>();
    vek_addObjectAllocator<ExecutableProgramTextParser>();
    vek_addObjectAllocator<AnsiCParser>();
    vek_addObjectAllocator<Program>();
    vek_addObjectAllocator<BinaryProgram>();
    vek_addObjectAllocator<TextProgram>();
    vek_addObjectAllocator<ExecutableBinaryProgram>();
    vek_addObjectAllocator<ExecutableTextProgram>();
    vek_addObjectAllocator<ShaderBinaryProgram>();
    vek_addObjectAllocator<ShaderTextProgram>();
    vek_addObjectAllocator<ShaderProgramCompiler>();
}

}  // namespace

bool_t languageInitialize(ApplicationData* p_appData)
{
    // Has to come first: on failure the function leaves before it adds an allocator or a
    // deinitialiser, so the caller has nothing of this module to undo.
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    registerLanguageClasses();
    // Pushed to the front, so it stands ahead of the deinitialisers already in the list, such as
    // those of modules started earlier.
    p_appData->m_deinitializeFunctions.pushFront(&languageDeinitialize);
    return 1;
}

void languageDeinitialize()
{
    // Missing application data is only logged; the function reports no failure to its caller.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: language");
    }
}

}  // namespace vek
