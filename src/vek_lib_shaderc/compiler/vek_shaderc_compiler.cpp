/*
 * Compiles shader source to SPIR-V through three shaderc handles: a compiler, its options and the
 * latest result. compile creates the first two on demand and replaces the third, and
 * getCompiledData reads from that result without copying it. A failed result is kept as well, so
 * readers must check its status and not just the handle.
 */
#include "vek_lib_shaderc/compiler/vek_shaderc_compiler.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_shaderc.h"

namespace vek {

ShadercCompiler::ShadercCompiler()
    : WShaderProgramCompiler(), m_compiler(nullptr), m_compileOptions(nullptr), m_compilationResult(nullptr)
{
    WShaderProgramCompiler::initObjectInterface();
}

ShadercCompiler::~ShadercCompiler()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(ShadercCompiler, WShaderProgramCompiler, VEK_SHADERC_COMPILER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(ShadercCompiler, WShaderProgramCompiler)

void ShadercCompiler::init_Backwards()
{
    // Overwrites the handles without releasing them, so it suits only an object that holds none;
    // live handles go through release_Backwards.
    m_compiler = nullptr;
    m_compileOptions = nullptr;
    m_compilationResult = nullptr;
}

// Result, options, compiler: the handles are null afterwards.
void ShadercCompiler::release_Backwards()
{
    // The null checks and resets let this run repeatedly, for instance in the destructor after an
    // earlier release.
    if (m_compilationResult != nullptr) {
        shaderc_result_release(m_compilationResult);
        m_compilationResult = nullptr;
    }
    if (m_compileOptions != nullptr) {
        shaderc_compile_options_release(m_compileOptions);
        m_compileOptions = nullptr;
    }
    if (m_compiler != nullptr) {
        shaderc_compiler_release(m_compiler);
        m_compiler = nullptr;
    }
}

// The shaderc handles stay with their owner.
void ShadercCompiler::copy_Backwards(const ShadercCompiler* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WShaderProgramCompiler::copy_Backwards(p_src);
}

bool_t ShadercCompiler::compile(const String& p_sourceName, const String& p_entryPoint, const String& p_source,
                                ShaderStageEnum p_stage, ShaderStageEnum)
{
    // A handle that could not be created stays null, so the next compile tries again.
    if (m_compiler == nullptr) {
        m_compiler = shaderc_compiler_initialize();
        if (m_compiler == nullptr) {
            VEK_LOG_WARN("Cannot initialize shaderc compiler");
            return 0;
        }
    }
    if (m_compileOptions == nullptr) {
        // shaderc's defaults stand for every option.
        m_compileOptions = shaderc_compile_options_initialize();
        if (m_compileOptions == nullptr) {
            VEK_LOG_WARN("Cannot initialize shaderc compile options");
            return 0;
        }
    }
    // Dropped before the stage check, so a refused stage cannot leave the previous shader's bytes
    // readable.
    if (m_compilationResult != nullptr) {
        shaderc_result_release(m_compilationResult);
        m_compilationResult = nullptr;
    }
    // The subtraction is unsigned, so stage 0 wraps to 4294967295 and one comparison refuses both
    // ends: stage 6 gives 5 and passes, stage 7 gives 6 and does not.
    const uint32_t kind = uint32_t(p_stage) - 1u;
    if (kind > 5u) {
        VEK_LOG_WARN("Unsupported shader stage:%d. Cannot force shader stage", int(p_stage));
        return 0;
    }
    // Stages 1 to 6 are shaderc's vertex to tessellation evaluation kinds.
    m_compilationResult =
        shaderc_compile_into_spv(m_compiler, p_source.getData(), p_source.getLength(), shaderc_shader_kind(kind),
                                 p_sourceName.getData(), p_entryPoint.getData(), m_compileOptions);
    if (m_compilationResult == nullptr) {
        VEK_LOG_WARN("Unable to compile: shaderc gave no compilation result");
        return 0;
    }
    if (shaderc_result_get_compilation_status(m_compilationResult) == shaderc_compilation_status_success) {
        return 1;
    }
    VEK_LOG_WARN("Unable to compile with errors:");
    // The text belongs to the result, which must not be released before it is logged.
    const char* message = shaderc_result_get_error_message(m_compilationResult);
    VEK_LOG_WARN("%s", message != nullptr ? message : "");
    return 0;
}

// Named getCompiledCode (char bytes, size_t size) elsewhere.
const uint8_t* ShadercCompiler::getCompiledData(uint64_t* p_size)
{
    // Covers both the state before any compile and a last compile that failed but kept its result.
    if (m_compilationResult == nullptr ||
        shaderc_result_get_compilation_status(m_compilationResult) != shaderc_compilation_status_success) {
        if (p_size != nullptr) {
            *p_size = 0;
        }
        return nullptr;
    }
    if (p_size != nullptr) {
        *p_size = shaderc_result_get_length(m_compilationResult);
    }
    return reinterpret_cast<const uint8_t*>(shaderc_result_get_bytes(m_compilationResult));
}

}  // namespace vek
