// Every shader pair the generator writes for the table of materials
// compiles to SPIR-V for Vulkan and the modules validate. (The Vulkan
// device's tests make pipelines from the Vulkan pairs.)
#include <gtest/gtest.h>

#if defined(VEK_TEST_HAS_SHADERC)

#include <cctype>
#include <string>

#include "vek_graphics/shaders/vek_test_glsl_compile.h"
#include "vek_graphics/shaders/vek_test_glsl_material_cases.h"

namespace test_glsl_conversion_compiles {

using namespace vek;
using namespace vek_test;

class GLSLConversionCompiles : public GLSLSetup, public ::testing::WithParamInterface<GLSLMaterialCase> {};

TEST_P(GLSLConversionCompiles, BothShadersCompileAndValidate)
{
    GLSLMaterial material;
    GetParam().m_build(material);
    const GLSLShaderPair pair = material.convert(m_generator, GetParam().m_target);
    ASSERT_TRUE(pair.m_converted);
    EXPECT_EQ(glslCompileAndValidate(pair.m_vertex, true), "") << pair.m_vertex;
    EXPECT_EQ(glslCompileAndValidate(pair.m_fragment, false), "") << pair.m_fragment;
}

INSTANTIATE_TEST_SUITE_P(Materials, GLSLConversionCompiles, ::testing::ValuesIn(glslMaterialCases()),
                         [](const ::testing::TestParamInfo<GLSLMaterialCase>& p_info) {
                             std::string name;
                             for (const char* c = p_info.param.m_name; *c != '\0'; ++c) {
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             }
                             return name;
                         });

// The compile check itself: a broken text is refused with the compiler's
// message.
TEST(GLSLCompileCheck, RefusesBrokenShaders)
{
    EXPECT_NE(glslCompileAndValidate("#version 450\nvoid main() { undeclared = 1; }\n", false), "");
    EXPECT_EQ(glslCompileAndValidate("#version 450\nlayout(location = 0) out vec4 c;\nvoid main() { c = vec4(1); }\n",
                                     false),
              "");
}

}  // namespace test_glsl_conversion_compiles

#endif
