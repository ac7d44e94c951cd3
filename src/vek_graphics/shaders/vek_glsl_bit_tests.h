// The single-bit tests of a shader text, "(BITS & NAME)" with NAME a word
// (letters, digits and '_'), each handed to a fold that may replace it.
#ifndef VEK_GRAPHICS_SHADERS_VEK_GLSL_BIT_TESTS_H
#define VEK_GRAPHICS_SHADERS_VEK_GLSL_BIT_TESTS_H

#include <functional>
#include <string>

namespace vek {

// Gives the replacement of the test of p_name in p_replacement and returns
// true, or returns false to leave the test as it is.
using GLSLBitTestFold = std::function<bool(const std::string& p_name, std::string& p_replacement)>;

// p_text with each test "(p_bits & NAME)" replaced as p_fold says, left to
// right; a replacement is not searched again, and a test p_fold leaves is
// searched on past its "(p_bits & ".
std::string vekGLSLFoldedBitTests(const std::string& p_text, const std::string& p_bits, const GLSLBitTestFold& p_fold);

}  // namespace vek

#endif
