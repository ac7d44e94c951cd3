// What the shader compiler tests share: the module started for one test,
// GLSL sources of every stage and a reader of the SPIR-V entry point.
#ifndef VEK_TEST_SHADERC_SETUP_H
#define VEK_TEST_SHADERC_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_shaderc/compiler/vek_shaderc_compiler.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"

namespace vek_test {

// The module started (with common, core and language) for one test.
class ShadercSetup {
public:
    ShadercSetup() : m_core(false)
    {
        m_core->m_libShadercInitialize = &vek::libShadercInitialize;
        EXPECT_EQ(1, m_core->libShadercInitialize()) << m_core.logText();
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

struct StageSource {
    vek::ShaderStageEnum m_stage;
    const char* m_source;
    // The SPIR-V execution model of the stage's entry point.
    uint32_t m_executionModel;
};

// One small valid GLSL 4.50 shader per stage the compiler accepts.
inline const std::vector<StageSource>& stageSources()
{
    static const std::vector<StageSource> s_sources = {
        {vek::SHADER_STAGE_VERTEX, "#version 450\nvoid main() { gl_Position = vec4(0.0); }\n", 0},
        {vek::SHADER_STAGE_FRAGMENT,
         "#version 450\nlayout(location = 0) out vec4 color;\nvoid main() { color = vec4(1.0); }\n", 4},
        {vek::SHADER_STAGE_COMPUTE, "#version 450\nlayout(local_size_x = 1) in;\nvoid main() {}\n", 5},
        {vek::SHADER_STAGE_GEOMETRY,
         "#version 450\nlayout(points) in;\nlayout(points, max_vertices = 1) out;\n"
         "void main() { gl_Position = vec4(0.0); EmitVertex(); EndPrimitive(); }\n",
         3},
        {vek::SHADER_STAGE_TESSELLATION_CONTROL,
         "#version 450\nlayout(vertices = 3) out;\nvoid main() { gl_TessLevelOuter[0] = 1.0; }\n", 1},
        {vek::SHADER_STAGE_TESSELLATION_EVALUATION,
         "#version 450\nlayout(triangles) in;\nvoid main() { gl_Position = vec4(gl_TessCoord, 1.0); }\n", 2},
    };
    return s_sources;
}

// The words of p_size bytes at p_code.
inline std::vector<uint32_t> spirvWords(const uint8_t* p_code, uint64_t p_size)
{
    std::vector<uint32_t> words(p_size / 4);
    if (!words.empty()) {
        std::memcpy(words.data(), p_code, words.size() * 4);
    }
    return words;
}

// The execution model and name of the module's first OpEntryPoint; false
// when the words are not a SPIR-V module or have none.
inline bool firstEntryPoint(const std::vector<uint32_t>& p_words, uint32_t& p_model, std::string& p_name)
{
    const uint32_t kMagic = 0x07230203u;
    const uint32_t kOpEntryPoint = 15u;
    if (p_words.size() < 5 || p_words[0] != kMagic) {
        return false;
    }
    size_t at = 5;
    while (at < p_words.size()) {
        const uint32_t count = p_words[at] >> 16;
        const uint32_t opcode = p_words[at] & 0xffffu;
        if (count == 0 || at + count > p_words.size()) {
            return false;
        }
        if (opcode == kOpEntryPoint && count >= 4) {
            p_model = p_words[at + 1];
            const char* name = reinterpret_cast<const char*>(&p_words[at + 3]);
            p_name.assign(name, strnlen(name, (count - 3) * 4));
            return true;
        }
        at += count;
    }
    return false;
}

}  // namespace vek_test

#endif
