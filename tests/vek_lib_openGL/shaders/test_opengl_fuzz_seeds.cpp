// Writes the seeds of the OpenGL-inputs fuzz target (fuzz/fuzz_opengl_inputs.h)
// when VEK_FUZZ_CORPUS names the fuzz corpus folder (vek_test_fuzz_corpus.h):
// the built-in 2D shaders and the generated shaders of a material with a
// shader program texture (as a pickup's glowing core has) in both dialects,
// that material stored in two encodings, GL_VERSION texts of desktop and ES
// drivers and llvmpipe's framebuffer configs. Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../fuzz/fuzz_opengl_inputs.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_graphics/shaders/vek_test_glsl_materials.h"
#include "vek_lib_openGL/shaders/vek_opengl_builtin_shaders.h"
#include "vek_test_fuzz_seeds.h"

namespace test_opengl_fuzz_seeds {

using namespace vek_fuzz;

// Builds seed inputs and writes each as one file in the corpus folder. A seed is a short byte
// prefix followed by its content: the first byte tells the kind of input, and for shader texts and
// materials a second byte packs the choices. These constants fill that second byte, the stage in
// its two low bits and the dialect in bit 2. The single test makes the contents, some as plain
// texts and some from one material built along the way, and hands each to the fixture's write.
const uint8_t kVertex = 1;
const uint8_t kFragment = 2;
const uint8_t kDesktop = 0 << 2;
const uint8_t kES = 1 << 2;

class OpenGLFuzzSeeds : public vek_test::GLSLSetup {
protected:
    // The prefix is taken by value, so the content can be appended to this copy and the whole
    // written in one go.
    void write(const std::string& p_name, std::vector<uint8_t> p_prefix, const std::string& p_content)
    {
        p_prefix.insert(p_prefix.end(), p_content.begin(), p_content.end());
        vek_test::writeFile(m_folder + "/" + p_name, p_prefix);
    }

    // Read when the fixture is constructed; the test skips itself before writing when it is empty.
    std::string m_folder = vek_test::fuzzCorpusFolder("fuzz_opengl_inputs");
};

// Appends the value low byte first, whatever the byte order of the host: 24 becomes the bytes 24,
// 0, 0, 0. The cast to unsigned keeps the shift from copying the sign bit.
void appendInt32(std::string& p_bytes, int32_t p_value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        p_bytes.push_back(char(uint32_t(p_value) >> shift));
    }
}

// depth, stencil, alpha, samples, visual match, slow.
std::string config(int32_t p_depth, int32_t p_stencil, int32_t p_alpha, int32_t p_samples, bool p_visual, bool p_slow)
{
    std::string bytes;
    for (int32_t value : {p_depth, p_stencil, p_alpha, p_samples}) {
        appendInt32(bytes, value);
    }
    // Bit 0 is the visual match and bit 1 the slow flag, so a config with both ends in 3. With
    // four integers before it, each config takes 17 bytes.
    bytes.push_back(char((p_visual ? 1 : 0) | (p_slow ? 2 : 0)));
    return bytes;
}

TEST_F(OpenGLFuzzSeeds, WritesTheSeeds)
{
    if (m_folder.empty()) {
        // The skip returns from the test, so nothing below runs without a folder.
        GTEST_SKIP() << "VEK_FUZZ_CORPUS is not set";
    }
    write("shader_color_vertex_2d", {OPENGL_INPUT_SHADER_TEXT, kVertex | kDesktop}, vek::g_openGLColorVertexShader2D);
    // Fragment and ES together give 2 | 4 = 6 as the second byte.
    write("shader_texture_fragment_2d_es", {OPENGL_INPUT_SHADER_TEXT, kFragment | kES},
          vek::g_openGLTextureFragmentShader2D);

    // A lit colour and a glow from a shader program texture.
    vek_test::GLSLMaterial material;
    material.value(1, vek::ColorRGBA<float>(0.3f, 0.6f, 0.9f, 1.0f));
    material.reference(material.lighting()->getMutableDiffuse(), 1);
    vek::IShaderProgramTexture2DMaterialNode* glow = material.node<vek::IShaderProgramTexture2DMaterialNode>(2);
    glow->setTexCoordIndex(0);
    glow->setTextureSize(vek::RectSize<float>(1.0f, 1.0f));
    // Names the function that the code set below defines; the two must agree.
    glow->setMainFunction(vek::String("glow"));
    glow->setShaderCode(vek::String("\nvec4 glow(vec2 uv, vec2 size)\n{\n    return vec4(uv, 0.5 + 0.5 * "
                                    "sin(environment.time), 1.0);\n}\n"));
    material.emissive(2);
    material.meshLayout();
    for (uint8_t dialect : {kDesktop, kES}) {
        // The dialect constants sit in bit 2, so the shift turns them into the 0 and 1 that
        // convert takes.
        const vek_test::GLSLShaderPair pair = material.convert(m_generator, dialect >> 2);
        ASSERT_TRUE(pair.m_converted);
        const std::string suffix = dialect == kES ? "_es" : "";
        // The cast is needed here: the loop variable is no constant, and a braced list refuses to
        // narrow the int that | yields.
        write("shader_material_vertex" + suffix, {OPENGL_INPUT_SHADER_TEXT, uint8_t(kVertex | dialect)},
              pair.m_vertex);
        write("shader_material_fragment" + suffix, {OPENGL_INPUT_SHADER_TEXT, uint8_t(kFragment | dialect)},
              pair.m_fragment);
    }
    const uint8_t kVbf = 1;
    const uint8_t kXml = 2;
    for (uint8_t encoding : {kVbf, kXml}) {
        vek::Array<unsigned char> stored;
        ASSERT_EQ(1, vek_saveToData(material.m_material, stored, vek::String(encoding == kVbf ? "vbf" : "xml"), 0,
                                    vek::String("/tmp/")));
        // The size is given explicitly because the stored bytes may contain zeros, at which a
        // plain C string would end.
        const std::string bytes(reinterpret_cast<const char*>(stored.getData()), stored.getSize());
        // For a material the two low bits hold the encoding instead of the stage. The vbf seed is
        // paired with desktop (1) and the xml seed with ES (2 | 4 = 6), so two files cover both
        // encodings and both dialects.
        write(encoding == kVbf ? "material_vbf" : "material_xml_es",
              {OPENGL_INPUT_MATERIAL, uint8_t(encoding | (encoding == kVbf ? kDesktop : kES))}, bytes);
    }

    write("version_mesa", {OPENGL_INPUT_VERSION_TEXT}, "4.5 (Compatibility Profile) Mesa 22.3.6");
    write("version_es", {OPENGL_INPUT_VERSION_TEXT}, "OpenGL ES 3.2 Mesa 22.3.6");

    std::string configs;
    // Two integers lead, then four configs of 17 bytes: 8 + 68 = 76 bytes of content after the
    // prefix byte.
    appendInt32(configs, 24);
    appendInt32(configs, 8);
    configs += config(24, 8, 8, 0, true, false) + config(24, 0, 0, 0, true, false) +
               config(16, 0, 0, 4, false, false) + config(32, 8, 0, 0, true, true);
    write("configs_llvmpipe", {OPENGL_INPUT_CONFIGS}, configs);
}

}  // namespace test_opengl_fuzz_seeds
