// The one adaptation every GLSL text passes through before it is compiled:
// the generated Vulkan-style GLSL 4.50 (push constants with offsets, sampler
// bindings, locations on varyings) or the built-in 4.30 text becomes the
// desktop 4.3 compatibility dialect or GLSL ES 3.00. Plain substring rules
// over the bytes, applied in a fixed order.
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

namespace {

const char* const g_adaptationPushConstants = "layout(push_constant) uniform PushConsts {";

// Each rule writes its result in one pass over the text, so that a text
// with many matches (a material's own shader code may hold any) costs time
// in proportion to its length.

// The end of the line of position p_at (its newline, or the text's end).
size_t adaptationLineEnd(const std::string& p_text, size_t p_at)
{
    const size_t end = p_text.find('\n', p_at);
    return end == std::string::npos ? p_text.size() : end;
}

// The start of the last occurrence of p_needle wholly inside [p_begin,
// p_end), or npos.
size_t adaptationLastIn(const std::string& p_text, const std::string& p_needle, size_t p_begin, size_t p_end)
{
    const size_t found = std::string_view(p_text).substr(p_begin, p_end - p_begin).rfind(p_needle);
    return found == std::string::npos ? found : p_begin + found;
}

// Whether an occurrence that adaptationLastIn found starts at p_at or after.
bool_t adaptationFoundFrom(size_t p_last, size_t p_at)
{
    return p_last != std::string::npos && p_last >= p_at;
}

// The qualifiers "layout...)" (through the first ')' of their line, and the
// blanks after it) that p_match accepts. A line is searched for "layout"
// from its start, and on right after each qualifier removed; one not
// removed (or without a ')' on its line) ends the search of its line.
// p_match(at, close, lineEnd) looks at the part of the line from the
// qualifier at p_at, whose ')' is at p_close.
template <typename Match>
void adaptationRemoveQualifiers(std::string& p_text, Match& p_match)
{
    std::string result;
    bool removed = false;
    size_t copied = 0;
    size_t from = 0;
    size_t lineEnd = 0;
    for (size_t at = p_text.find("layout", from); at != std::string::npos; at = p_text.find("layout", from)) {
        // A qualifier before the last one's line end lies on its line.
        if (at >= lineEnd) {
            lineEnd = adaptationLineEnd(p_text, at);
        }
        const size_t close = std::string_view(p_text).substr(at, lineEnd - at).find(')');
        if (close == std::string::npos || !p_match(at, at + close, lineEnd)) {
            from = lineEnd;
            continue;
        }
        size_t end = at + close + 1;
        while (end < p_text.size() && p_text[end] == ' ') {
            ++end;
        }
        result.append(p_text, copied, at - copied);
        removed = true;
        copied = end;
        from = end;
    }
    if (removed) {
        result.append(p_text, copied, std::string::npos);
        p_text.swap(result);
    }
}

// The last occurrences of the words a qualifier's line is looked at for,
// found once per line.
class AdaptationLineWords {
public:
    AdaptationLineWords(const std::string& p_text, std::initializer_list<std::string> p_words)
        : m_text(p_text), m_words(p_words), m_last(p_words.size(), std::string::npos)
    {
    }

    // The last occurrence of word p_index in the line that ends at p_lineEnd,
    // from p_at on (the first qualifier of the line asks first).
    size_t last(size_t p_index, size_t p_at, size_t p_lineEnd)
    {
        if (p_lineEnd != m_lineEnd) {
            m_lineEnd = p_lineEnd;
            for (size_t i = 0; i < m_words.size(); ++i) {
                m_last[i] = adaptationLastIn(m_text, m_words[i], p_at, p_lineEnd);
            }
        }
        return m_last[p_index];
    }

private:
    const std::string& m_text;
    std::vector<std::string> m_words;
    std::vector<size_t> m_last;
    size_t m_lineEnd = std::string::npos;
};

// The binding qualifiers of sampler lines (only the lines holding p_name
// when it is not empty).
void adaptationRemoveSamplerLayouts(std::string& p_text, const std::string& p_name)
{
    AdaptationLineWords words(p_text, {"binding", "sampler", p_name});
    auto match = [&](size_t p_at, size_t, size_t p_lineEnd) -> bool {
        return adaptationFoundFrom(words.last(0, p_at, p_lineEnd), p_at) &&
               adaptationFoundFrom(words.last(1, p_at, p_lineEnd), p_at) &&
               (p_name.empty() || adaptationFoundFrom(words.last(2, p_at, p_lineEnd), p_at));
    };
    adaptationRemoveQualifiers(p_text, match);
}

// The location qualifiers of the lines that declare p_direction ("out " or
// "in ") after the qualifier.
void adaptationRemoveLocations(std::string& p_text, const std::string& p_direction)
{
    AdaptationLineWords words(p_text, {"location", p_direction});
    auto match = [&](size_t p_at, size_t p_close, size_t p_lineEnd) -> bool {
        return adaptationFoundFrom(words.last(0, p_at, p_lineEnd), p_at) &&
               adaptationFoundFrom(words.last(1, p_at, p_lineEnd), p_close);
    };
    adaptationRemoveQualifiers(p_text, match);
}

// "layout(offset = N) " before push-constant members: each through the
// first ')' followed by a blank; without one the rest stays as it is.
void adaptationRemoveOffsets(std::string& p_text)
{
    static const std::string kOffset = "layout(offset = ";
    size_t at = p_text.find(kOffset);
    if (at == std::string::npos) {
        return;
    }
    std::string result;
    size_t copied = 0;
    while (at != std::string::npos) {
        size_t close = p_text.find(')', at);
        while (close != std::string::npos && (close + 1 >= p_text.size() || p_text[close + 1] != ' ')) {
            close = p_text.find(')', close + 1);
        }
        if (close == std::string::npos) {
            break;
        }
        result.append(p_text, copied, at - copied);
        copied = close + 2;
        at = p_text.find(kOffset, copied);
    }
    result.append(p_text, copied, std::string::npos);
    p_text.swap(result);
}

// "layout(std140, binding = N)" becomes "layout(std140)"; one reaching the
// text's end, or without its ')', ends the rule.
void adaptationRemoveBlockBindings(std::string& p_text)
{
    static const std::string kBinding = "layout(std140, binding = ";
    size_t at = p_text.find(kBinding);
    if (at == std::string::npos) {
        return;
    }
    std::string result;
    size_t copied = 0;
    while (at != std::string::npos && at + kBinding.size() < p_text.size()) {
        const size_t close = p_text.find(')', at + kBinding.size());
        if (close == std::string::npos) {
            break;
        }
        result.append(p_text, copied, at - copied).append("layout(std140)");
        copied = close + 1;
        at = p_text.find(kBinding, copied);
    }
    result.append(p_text, copied, std::string::npos);
    p_text.swap(result);
}

// For each '(' of a text, where its ')' is and where the last ',' directly
// inside them is (npos for none): what a scan from the '(' at depth 1 finds.
class AdaptationParentheses {
public:
    explicit AdaptationParentheses(const std::string& p_text)
        : m_close(p_text.size(), std::string::npos), m_comma(p_text.size(), std::string::npos)
    {
        std::vector<size_t> open;
        for (size_t i = 0; i < p_text.size(); ++i) {
            const char c = p_text[i];
            if (c == '(') {
                open.push_back(i);
            } else if (c == ')' && !open.empty()) {
                m_close[open.back()] = i;
                open.pop_back();
            } else if (c == ',' && !open.empty()) {
                m_comma[open.back()] = i;
            }
        }
    }

    size_t close(size_t p_open) const { return m_close[p_open]; }
    size_t comma(size_t p_open) const { return m_comma[p_open]; }

private:
    std::vector<size_t> m_close;
    std::vector<size_t> m_comma;
};

// Whether [p_begin, p_end) is the single character 0 between blanks.
bool_t adaptationIsZeroArgument(const std::string& p_text, size_t p_begin, size_t p_end)
{
    const std::string_view argument = std::string_view(p_text).substr(p_begin, p_end - p_begin);
    const size_t first = argument.find_first_not_of(' ');
    return first != std::string_view::npos && argument.substr(first, argument.find_last_not_of(' ') - first + 1) == "0";
}

// A last argument that is the single character 0 leaves texture() calls;
// the search goes on after each closed call, or inside an unclosed one.
void adaptationRemoveLevelOfDetail(std::string& p_text)
{
    static const std::string kCall = "texture(";
    size_t at = p_text.find(kCall);
    if (at == std::string::npos) {
        return;
    }
    const AdaptationParentheses parentheses(p_text);
    std::string result;
    size_t copied = 0;
    while (at != std::string::npos) {
        const size_t open = at + kCall.size() - 1;
        const size_t close = parentheses.close(open);
        const size_t comma = parentheses.comma(open);
        size_t next = at + kCall.size();
        if (close != std::string::npos && comma != std::string::npos) {
            if (adaptationIsZeroArgument(p_text, comma + 1, close)) {
                result.append(p_text, copied, comma - copied);
                copied = close;
            }
            next = close + 1;
        }
        at = p_text.find(kCall, next);
    }
    result.append(p_text, copied, std::string::npos);
    p_text.swap(result);
}

// "vec2 size = textureSize(...)" reads its integer size as a vec2; the
// search goes on two characters after a closed call.
void adaptationConvertSizes(std::string& p_text)
{
    static const std::string kSize = "vec2 size = textureSize(";
    static const size_t kCallStart = 12;  // "textureSize("
    size_t at = p_text.find(kSize);
    if (at == std::string::npos) {
        return;
    }
    const AdaptationParentheses parentheses(p_text);
    std::string result;
    size_t copied = 0;
    while (at != std::string::npos) {
        const size_t close = parentheses.close(at + kSize.size() - 1);
        size_t next = at + kSize.size();
        if (close != std::string::npos) {
            result.append(p_text, copied, at + kCallStart - copied).append("vec2(");
            result.append(p_text, at + kCallStart, close + 1 - (at + kCallStart)).append(")");
            copied = close + 1;
            next = close + 2;
        }
        at = p_text.find(kSize, next);
    }
    result.append(p_text, copied, std::string::npos);
    p_text.swap(result);
}

}  // namespace

String OpenGLDevice::adaptShaderSource(const String& p_source, ShaderStageEnum p_stage, uint32_t p_target)
{
    if (p_source.isEmpty()) {
        return String();
    }
    std::string text(p_source.getData(), p_source.getLength());
    const uint32_t stage = static_cast<uint32_t>(p_stage);
    if (p_target != 1 && p_target != 2) {
        vekGLSLReplaceAll(text, "#version 450", "#version 430 compatibility");
        if (stage == 2) {
            adaptationRemoveSamplerLayouts(text, "environmentProbe;");
            vekGLSLReplaceAll(text, g_adaptationPushConstants,
                                 "layout(std140, binding = 13) uniform FragmentPushConsts {");
        } else if (stage == 1) {
            vekGLSLReplaceAll(text, g_adaptationPushConstants,
                                 "layout(std140, binding = 12) uniform VertexPushConsts {");
        } else {
            vekGLSLReplaceAll(text, g_adaptationPushConstants, "layout(std140, binding = 12) uniform PushConsts {");
        }
        adaptationRemoveOffsets(text);
        return String(text);
    }
    static const char* const kESHeader = "#version 300 es\nprecision highp float;\nprecision highp int;";
    vekGLSLReplaceAll(text, "#version 450", kESHeader);
    vekGLSLReplaceAll(text, "#version 430 compatibility", kESHeader);
    vekGLSLReplaceAll(text, g_adaptationPushConstants,
                         stage == 1   ? "layout(std140) uniform VertexPushConsts {"
                         : stage == 2 ? "layout(std140) uniform FragmentPushConsts {"
                                      : "layout(std140) uniform PushConsts {");
    adaptationRemoveBlockBindings(text);
    if (stage == 1) {
        adaptationRemoveLocations(text, "out ");
        adaptationRemoveSamplerLayouts(text, std::string());
        const size_t block = text.find("out gl_PerVertex");
        const size_t blockEnd = block != std::string::npos ? text.find("};", block) : std::string::npos;
        if (blockEnd != std::string::npos) {
            text.erase(block, std::min(blockEnd + 3, text.size()) - block);
        }
    } else if (stage == 2) {
        adaptationRemoveLocations(text, "in ");
        adaptationRemoveSamplerLayouts(text, std::string());
        adaptationRemoveLevelOfDetail(text);
        static const char* const kRenames[][2] = {{"inPathPosition", "outPathPosition"}, {"inWorldPos", "outWorldPos"},
                                                  {"inEyePos", "outEyePos"},             {"inNormal", "outNormal"},
                                                  {"inUVMask", "outUVMask"},             {"inUV", "outUV"}};
        for (const auto& rename : kRenames) {
            vekGLSLReplaceAll(text, rename[0], rename[1]);
        }
        adaptationConvertSizes(text);
    }
    vekGLSLReplaceAll(text, ") != 0)", ") != 0u)");
    vekGLSLReplaceAll(text, " != 0)", " != 0u)");
    vekGLSLReplaceAll(text, "uUseRedAsAlpha != 0u", "uUseRedAsAlpha != 0");
    adaptationRemoveOffsets(text);
    return String(text);
}

}  // namespace vek
