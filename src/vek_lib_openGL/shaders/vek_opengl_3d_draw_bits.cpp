#include "vek_lib_openGL/shaders/vek_opengl_3d_draw_bits.h"

#include "vek_graphics/shaders/vek_glsl_blocks.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vek {

namespace {

const char* const kBitPrefix = "ATTRIBUTE_BIT_";

// The mask and the always-set bits of the 3D expression; false when it is
// not of the form "((pushConsts.attributeBits & 0x...u) | 0x...u)".
bool drawBitsExpression(uint32_t& p_mask, uint32_t& p_set)
{
    unsigned int mask = 0;
    unsigned int set = 0;
    char end[4] = {};
    if (std::sscanf(VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS, "((pushConsts.attributeBits & 0x%xu) | 0x%xu%3s", &mask, &set,
                    end) != 3 ||
        std::string(end) != ")") {
        return false;
    }
    char check[96];
    std::snprintf(check, sizeof(check), "((pushConsts.attributeBits & 0x%08Xu) | 0x%08Xu)", mask, set);
    if (std::string(check) != VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS) {
        return false;
    }
    p_mask = mask;
    p_set = set;
    return true;
}

// The value of "#define p_name 0x...u" in p_text; false when the text does
// not define it so.
bool definedBit(const std::string& p_text, const std::string& p_name, uint32_t& p_value)
{
    const std::string key = "#define " + p_name;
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
    uint32_t mask = 0;
    uint32_t set = 0;
    if (!drawBitsExpression(mask, set)) {
        return p_text;
    }
    const std::string text(p_text.getData(), p_text.getLength());
    const std::string head = std::string("(") + VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS + " & " + kBitPrefix;
    std::string result;
    result.reserve(text.size());
    size_t copied = 0;
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, copied)) {
        const size_t nameBegin = at + head.size() - std::string(kBitPrefix).size();
        size_t nameEnd = at + head.size();
        while (nameEnd < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[nameEnd])) != 0 || text[nameEnd] == '_')) {
            ++nameEnd;
        }
        uint32_t bit = 0;
        const bool closed = nameEnd < text.size() && text[nameEnd] == ')';
        const std::string name = text.substr(nameBegin, nameEnd - nameBegin);
        result.append(text, copied, at - copied);
        copied = at;
        if (closed && definedBit(text, name, bit) && bit != 0) {
            if ((bit & (mask | set)) == 0) {
                result.append("0u");
                copied = nameEnd + 1;
                continue;
            }
            if ((bit & set) == bit) {
                char value[16];
                std::snprintf(value, sizeof(value), "0x%08Xu", bit);
                result.append(value);
                copied = nameEnd + 1;
                continue;
            }
        }
        // Left as it is; the search goes on past its head.
        result.append(text, at, head.size());
        copied = at + head.size();
    }
    result.append(text, copied, std::string::npos);
    return String(result.c_str(), result.size());
}

}  // namespace vek
