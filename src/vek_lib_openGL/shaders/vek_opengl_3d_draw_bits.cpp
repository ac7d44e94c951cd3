/*
 * Folds bit tests by handing the shader text to vekGLSLFoldedBitTests with a callback that decides
 * name by name. The callback reads the bit's value from the same text through definedBit and
 * compares it with the kept and set masks. Returning false leaves a test as it stands, so an
 * unknown name costs only the optimisation and never changes the shader's meaning.
 */
#include "vek_lib_openGL/shaders/vek_opengl_3d_draw_bits.h"

#include "vek_graphics/shaders/vek_glsl_bit_tests.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vek {

namespace {

const char* const kBitPrefix = "ATTRIBUTE_BIT_";

// The value of "#define p_name 0x...u" in p_text; false when the text does
// not define it so.
bool definedBit(const std::string& p_text, const std::string& p_name, uint32_t& p_value)
{
    const std::string key = "#define " + p_name;
    // A hit counts only at the start of a line and with a blank after the name; otherwise looking
    // for ATTRIBUTE_BIT_A would also accept the line of ATTRIBUTE_BIT_AB.
    for (size_t at = p_text.find(key); at != std::string::npos; at = p_text.find(key, at + 1)) {
        if (at != 0 && p_text[at - 1] != '\n') {
            continue;
        }
        size_t value = at + key.size();
        if (value >= p_text.size() || (p_text[value] != ' ' && p_text[value] != '\t')) {
            continue;
        }
        while (value < p_text.size() && (p_text[value] == ' ' || p_text[value] == '\t')) {
            ++value;
        }
        const char* begin = p_text.c_str() + value;
        char* stop = nullptr;
        const unsigned long parsed = std::strtoul(begin, &stop, 16);
        // strtoul in base 16 also takes digits without a prefix, so 0x is checked by hand, and
        // parsing must stop at the u. "0x10u" gives 16; "16" or "(1u << 4)" gives false, without
        // trying a later definition.
        if (stop == begin || begin[0] != '0' || (begin[1] != 'x' && begin[1] != 'X') || *stop != 'u' ||
            parsed > 0xFFFFFFFFul) {
            return false;
        }
        p_value = uint32_t(parsed);
        return true;
    }
    return false;
}

}  // namespace

String vek_openGLFolded3DDrawBits(const String& p_text)
{
    const uint32_t kept = VEK_GLSL_3D_DRAW_KEPT_BITS;
    const uint32_t set = VEK_GLSL_3D_DRAW_SET_BITS;
    const std::string text(p_text.getData(), p_text.getLength());
    const std::string folded = vekGLSLFoldedBitTests(
        text, VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS, [&](const std::string& p_name, std::string& p_replacement) {
            uint32_t bit = 0;
            if (p_name.compare(0, std::strlen(kBitPrefix), kBitPrefix) != 0 || !definedBit(text, p_name, bit) ||
                bit == 0) {
                return false;
            }
            // With kept 0x2 and set 0x4 as example masks, bit 0x1 folds to 0u, 0x4 folds to
            // 0x00000004u, and 0x2 stays a runtime test.
            if ((bit & (kept | set)) == 0) {
                p_replacement = "0u";
                return true;
            }
            if ((bit & set) == bit) {
                // The text takes 11 characters and a terminator, so 16 bytes are enough.
                char value[16];
                std::snprintf(value, sizeof(value), "0x%08Xu", bit);
                p_replacement = value;
                return true;
            }
            return false;
        });
    return String(folded.c_str(), folded.size());
}

}  // namespace vek
