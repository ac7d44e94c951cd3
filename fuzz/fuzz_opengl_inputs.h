// The input layout of the OpenGL-inputs fuzz target, which its seed writer
// shares: the first byte (modulo the count) picks the input, the rest is it.
// - shader text: a byte whose two low bits are the stage and whose next two
//   the dialect (the adaptation's target), then the GLSL text;
// - material: a byte whose two low bits are the encoding (raw, vbf, xml,
//   json) and whose next two the dialect, then the stored material;
// - version text: GL_VERSION's text;
// - configs: the requested depth and stencil bits (two little-endian 32-bit
//   values), then 17-byte configs: depth, stencil, alpha and samples
//   (32-bit each), and a byte whose bit 0 is the visual match and bit 1 the
//   slow flag.
#ifndef VEK_FUZZ_OPENGL_INPUTS_H
#define VEK_FUZZ_OPENGL_INPUTS_H

#include <cstddef>
#include <cstdint>

namespace vek_fuzz {

enum OpenGLInputKind : uint8_t {
    OPENGL_INPUT_SHADER_TEXT = 0,
    OPENGL_INPUT_MATERIAL = 1,
    OPENGL_INPUT_VERSION_TEXT = 2,
    OPENGL_INPUT_CONFIGS = 3,
    OPENGL_INPUT_KINDS = 4,
};

inline constexpr size_t kOpenGLFuzzConfigSize = 17;

}  // namespace vek_fuzz

#endif
