// The data from outside the program that the OpenGL device takes in and
// works on without a GL context (fuzz_opengl_inputs.h):
// - GLSL text adapted to a dialect, as every shader is before compiling;
// - a stored material (from a model file) turned into the device's shaders:
//   a device material filled from it, the GLSL generator with the device's
//   settings, and both texts adapted; the adapted texts begin with the
//   dialect's version line;
// - the driver's GL_VERSION text, parsed;
// - the driver's framebuffer configs, one chosen: no other config replaces
//   the chosen one.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_opengl_inputs.h"
#include "fuzz_project_loading.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/materials/vek_device_material_fill.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_lib_openGL/device/vek_opengl_config_choice.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

namespace {

// Runs each input through one of four handlers: the first byte modulo 4 selects it, and the
// handler gets the bytes after that one. Input that is too short or does not load simply returns,
// while a broken expectation ends in vek_fuzz::check. The module set-up, the directory name and
// the GLSL generator are static, made on first use and shared by later inputs. A handler must
// therefore release what it creates for one input, and set again any generator state that depends
// on the input.
struct QuietGraphics : vek_fuzz::QuietCore {
    QuietGraphics()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        // The pointer is set before the call below, and the QuietCore base has finished its
        // constructor by then.
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        vek_fuzz::check(data->graphicsInitialize() == 1);
    }
};

// 0 and 3: the desktop 4.3 compatibility dialect; 1 and 2: GLSL ES 3.00.
uint32_t dialectOf(uint8_t p_byte)
{
    // Takes bits 2 and 3 and leaves the two low bits to the stage or the encoding: byte 6 (binary
    // 0110) gives dialect 1 and low bits 2.
    return (p_byte >> 2) & 3;
}

vek::String adapt(const vek::String& p_text, uint32_t p_stage, uint32_t p_dialect)
{
    return vek::OpenGLDevice::adaptShaderSource(p_text, vek::ShaderStageEnum(p_stage), p_dialect);
}

void adaptShaderText(const uint8_t* p_data, size_t p_size)
{
    // A String of length 0 would measure its text.
    if (p_size < 2) {
        return;
    }
    // The input has no terminating zero, so the length is passed; the guard above keeps it at 1 or
    // more.
    const vek::String text(reinterpret_cast<const char*>(p_data + 1), p_size - 1);
    // The result is dropped: arbitrary text has no expected output, so only the work of adapting
    // is exercised here.
    adapt(text, p_data[0] & 3, dialectOf(p_data[0]));
}

// The length is compared first, so memcmp never reads past the end of a text shorter than the
// prefix.
bool startsWith(const vek::String& p_text, const char* p_start)
{
    const size_t length = std::strlen(p_start);
    return p_text.getLength() >= length && std::memcmp(p_text.getData(), p_start, length) == 0;
}

void convertMaterial(const uint8_t* p_data, size_t p_size)
{
    static const vek::String s_directory("/nonexistent-opengl-material-fuzz/");
    // The lambda runs once, on the first call. The generator is kept for all later inputs and not
    // released.
    static vek::IGLSLGenerator* s_generator = [] {
        vek::IGLSLGenerator* generator = vek_createObject<vek::IGLSLGenerator>();
        vek_fuzz::check(generator != nullptr);
        // The OpenGL device's settings.
        generator->setUniformBindingsCount(3);
        generator->setStorageBindingsCount(3);
        generator->setImageTextureMasksCount(1);
        generator->setLightVolumeTexturesCount(1);
        generator->setImageTexturesCount(8);
        return generator;
    }();
    if (p_size < 1) {
        return;
    }
    vek_fuzz::SizedInput input(p_data, p_size);
    vek::IObject* object = vek_loadFromData(input.getData(), vek_fuzz::projectObjectFormat(p_data[0]), s_directory);
    if (object == nullptr) {
        return;
    }
    vek::IMaterial* material = dynamic_cast<vek::IMaterial*>(object);
    // Another class may load from the bytes as well; it is only released.
    if (material != nullptr) {
        const uint32_t dialect = dialectOf(p_data[0]);
        material->relocateMaterialNodes();
        vek::IDeviceMaterial* deviceMaterial = vek_createObject<vek::IDeviceMaterial>();
        vek_fuzz::check(deviceMaterial != nullptr);
        deviceMaterial->setMaterial(material);
        vek_fuzz::check(vek_fillDeviceMaterial(deviceMaterial, material, nullptr, 8) == 1);
        // The generator still holds the previous input's target, so this must come before the
        // conversion.
        s_generator->setShaderTarget(dialect);
        vek::String vertex;
        vek::String fragment;
        // A conversion that fails is accepted, and its texts are not looked at.
        if (s_generator->convertDeviceMaterialToShaders(deviceMaterial, vertex, fragment)) {
            const char* const header = dialect == 1 || dialect == 2 ? "#version 300 es\n" : "#version 430 compatibility";
            for (uint32_t stage : {1u, 2u}) {
                const vek::String& text = stage == 1 ? vertex : fragment;
                // Reads as an implication: only a text that starts with the 450 version line must
                // start with the dialect's header once adapted. For other texts the first half is
                // already true and adapt is not called.
                vek_fuzz::check(!startsWith(text, "#version 450\n") || startsWith(adapt(text, stage, dialect), header));
            }
        }
        deviceMaterial->release();
    }
    // The material pointer is the same object seen through another interface, so this one release
    // covers both. The device material filled from it is released before it.
    object->release();
}

void parseVersionText(const uint8_t* p_data, size_t p_size)
{
    // The copy adds the terminating zero that c_str() promises and the input lacks. An empty input
    // gives an empty text, and the parsed numbers are not checked.
    const std::string text(reinterpret_cast<const char*>(p_data), p_size);
    int32_t major = 0;
    int32_t minor = 0;
    vek_openGLParseVersionString(text.c_str(), major, minor);
}

int32_t readInt32(const uint8_t* p_bytes)
{
    // Each byte is widened to uint32_t before its shift, so a high byte of 0x80 or more does not
    // shift into a signed int's sign bit. Bytes FE FF FF FF give -2.
    return int32_t(uint32_t(p_bytes[0]) | uint32_t(p_bytes[1]) << 8 | uint32_t(p_bytes[2]) << 16 |
                   uint32_t(p_bytes[3]) << 24);
}

void chooseConfig(const uint8_t* p_data, size_t p_size)
{
    if (p_size < 8) {
        return;
    }
    const int32_t depth = readInt32(p_data);
    const int32_t stencil = readInt32(p_data + 4);
    std::vector<vek::OpenGLConfigCandidate> candidates;
    // Bytes too few for a whole config are ignored. With 47 bytes, configs start at 8 and 25; one
    // at 42 would need 59 bytes, so the last 5 are dropped.
    for (size_t at = 8; at + vek_fuzz::kOpenGLFuzzConfigSize <= p_size; at += vek_fuzz::kOpenGLFuzzConfigSize) {
        const uint8_t* bytes = p_data + at;
        vek::OpenGLConfigCandidate candidate;
        candidate.m_depth = readInt32(bytes);
        candidate.m_stencil = readInt32(bytes + 4);
        candidate.m_alpha = readInt32(bytes + 8);
        candidate.m_samples = readInt32(bytes + 12);
        candidate.m_visualMatch = bytes[16] & 1;
        candidate.m_slow = (bytes[16] >> 1) & 1;
        candidates.push_back(candidate);
    }
    const int32_t chosen = vek_openGLChooseConfig(candidates.data(), candidates.size(), depth, stencil);
    if (candidates.empty()) {
        // With no candidates there is no index to return, and leaving here keeps the indexing
        // below in range.
        vek_fuzz::check(chosen == -1);
        return;
    }
    vek_fuzz::check(chosen >= 0 && size_t(chosen) < candidates.size());
    // The chosen config is compared with itself too, so the replacing rule must also be false for
    // two equal configs.
    for (const vek::OpenGLConfigCandidate& candidate : candidates) {
        vek_fuzz::check(!vek_openGLConfigReplaces(candidate, candidates[size_t(chosen)], depth, stencil));
    }
    // The parity of the index only varies the label: index 3 logs "EGL", index 2 "GLX".
    vek_openGLLogConfigChoice("fuzz", chosen % 2 == 0 ? "GLX" : "EGL", candidates[size_t(chosen)], depth, stencil);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietGraphics s_graphics;
    if (p_size == 0) {
        return 0;
    }
    switch (p_data[0] % vek_fuzz::OPENGL_INPUT_KINDS) {
    case vek_fuzz::OPENGL_INPUT_SHADER_TEXT:
        adaptShaderText(p_data + 1, p_size - 1);
        break;
    case vek_fuzz::OPENGL_INPUT_MATERIAL:
        convertMaterial(p_data + 1, p_size - 1);
        break;
    case vek_fuzz::OPENGL_INPUT_VERSION_TEXT:
        parseVersionText(p_data + 1, p_size - 1);
        break;
    // Of the four remainders only OPENGL_INPUT_CONFIGS is left here; a first byte of 7, for
    // example, gives 3.
    default:
        chooseConfig(p_data + 1, p_size - 1);
        break;
    }
    return 0;
}
