// Compiles generated GLSL to SPIR-V for Vulkan with shaderc and validates
// the module with the SPIR-V validator (the library behind spirv-val).
#ifndef VEK_TEST_GLSL_COMPILE_H
#define VEK_TEST_GLSL_COMPILE_H

#include <shaderc/shaderc.h>
#include <spirv-tools/libspirv.h>

#include <string>
#include <vector>

namespace vek_test {

// Empty when p_source compiles as a p_kind shader and its module
// validates; otherwise the compiler's or the validator's message.
inline std::string glslCompileAndValidateStage(const std::string& p_source, shaderc_shader_kind p_kind,
                                               std::vector<uint32_t>* p_spirv = nullptr)
{
    // An empty message string means success in this function, so the branches below either fill it
    // or leave it alone.
    shaderc_compiler_t compiler = shaderc_compiler_initialize();
    shaderc_compile_options_t options = shaderc_compile_options_initialize();
    // Both release functions accept null, so the handle that was created is freed even if the
    // other was not.
    if (compiler == nullptr || options == nullptr) {
        shaderc_compile_options_release(options);
        shaderc_compiler_release(compiler);
        return "shaderc could not start";
    }
    // The target must agree with SPV_ENV_VULKAN_1_0 below, since the validator judges the module
    // by the rules of that environment.
    shaderc_compile_options_set_target_env(options, shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_0);
    shaderc_compilation_result_t result =
        shaderc_compile_into_spv(compiler, p_source.data(), p_source.size(), p_kind, "generated.glsl", "main", options);
    std::string message;
    std::vector<uint32_t> words;
    if (result == nullptr) {
        message = "no compilation result";
    } else if (shaderc_result_get_compilation_status(result) != shaderc_compilation_status_success) {
        // The text belongs to the result, so it is copied before the release below.
        message = std::string("compile: ") + shaderc_result_get_error_message(result);
    } else {
        const uint32_t* data = reinterpret_cast<const uint32_t*>(shaderc_result_get_bytes(result));
        // The length is in bytes: 400 bytes give 100 words. The copy outlives the result.
        words.assign(data, data + shaderc_result_get_length(result) / sizeof(uint32_t));
    }
    shaderc_result_release(result);
    shaderc_compile_options_release(options);
    shaderc_compiler_release(compiler);
    // A compile failure leaves p_spirv untouched.
    if (!message.empty()) {
        return message;
    }

    spv_context context = spvContextCreate(SPV_ENV_VULKAN_1_0);
    // The binary borrows the storage of words, which must not change until validation is done.
    spv_const_binary_t binary = {words.data(), words.size()};
    spv_diagnostic diagnostic = nullptr;
    if (spvValidate(context, &binary, &diagnostic) != SPV_SUCCESS) {
        message = std::string("validate: ") + (diagnostic != nullptr ? diagnostic->error : "failed");
    }
    spvDiagnosticDestroy(diagnostic);
    spvContextDestroy(context);
    // Runs after a validation failure too, so the caller can still inspect the rejected module.
    if (p_spirv != nullptr) {
        *p_spirv = words;
    }
    return message;
}

// A vertex or a fragment shader.
inline std::string glslCompileAndValidate(const std::string& p_source, bool p_vertex,
                                          std::vector<uint32_t>* p_spirv = nullptr)
{
    return glslCompileAndValidateStage(p_source, p_vertex ? shaderc_vertex_shader : shaderc_fragment_shader, p_spirv);
}

}  // namespace vek_test

#endif
