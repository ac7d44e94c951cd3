// The one adaptation every GLSL text passes through before it is compiled:
// the generated Vulkan-style GLSL 4.50 (push constants with offsets, sampler
// bindings, locations on varyings) or the built-in 4.30 text becomes the
// desktop 4.3 compatibility dialect or GLSL ES 3.00. Plain substring rules
// over the bytes, applied in a fixed order.
#include "vek_lib_openGL/device/vek_opengl_device.h"

#include <algorithm>
#include <string>

namespace vek {

namespace {

const char* const g_adaptationPushConstants = "layout(push_constant) uniform PushConsts {";

// Every occurrence, searching on right after each inserted text.
void adaptationReplaceAll(std::string& p_text, const std::string& p_from, const std::string& p_to)
{
    size_t at = p_text.find(p_from);
    while (at != std::string::npos) {
        p_text.replace(at, p_from.size(), p_to);
        at = p_text.find(p_from, at + p_to.size());
    }
}

// The end of the line of position p_at (its newline, or the text's end).
size_t adaptationLineEnd(const std::string& p_text, size_t p_at)
{
    const size_t end = p_text.find('\n', p_at);
    return end == std::string::npos ? p_text.size() : end;
}

// Erases from p_at through p_close and the blanks after it.
void adaptationEraseThrough(std::string& p_text, size_t p_at, size_t p_close)
{
    size_t end = p_close + 1;
    while (end < p_text.size() && p_text[end] == ' ') {
        ++end;
    }
    p_text.erase(p_at, end - p_at);
}

// The binding qualifiers of sampler lines (only the lines holding p_name
// when it is not empty).
void adaptationRemoveSamplerLayouts(std::string& p_text, const std::string& p_name)
{
    size_t from = 0;
    for (size_t at = p_text.find("layout", from); at != std::string::npos; at = p_text.find("layout", from)) {
        const size_t lineEnd = adaptationLineEnd(p_text, at);
        const std::string line = p_text.substr(at, lineEnd - at);
        const size_t close = line.find(')');
        if (line.find("binding") != std::string::npos && line.find("sampler") != std::string::npos &&
            close != std::string::npos && (p_name.empty() || line.find(p_name) != std::string::npos)) {
            adaptationEraseThrough(p_text, at, at + close);
            from = at;
        } else {
            from = lineEnd;
        }
    }
}

// The location qualifiers of the lines that declare p_direction ("out " or
// "in ") after the qualifier.
void adaptationRemoveLocations(std::string& p_text, const std::string& p_direction)
{
    size_t from = 0;
    for (size_t at = p_text.find("layout", from); at != std::string::npos; at = p_text.find("layout", from)) {
        const size_t lineEnd = adaptationLineEnd(p_text, at);
        const std::string line = p_text.substr(at, lineEnd - at);
        const size_t close = line.find(')');
        if (line.find("location") != std::string::npos && close != std::string::npos &&
            line.find(p_direction, close) != std::string::npos) {
            adaptationEraseThrough(p_text, at, at + close);
            from = at;
        } else {
            from = lineEnd;
        }
    }
}

// "layout(offset = N) " before push-constant members.
void adaptationRemoveOffsets(std::string& p_text)
{
    static const std::string kOffset = "layout(offset = ";
    size_t at = p_text.find(kOffset);
    while (at != std::string::npos) {
        size_t close = p_text.find(')', at);
        while (close != std::string::npos && (close + 1 >= p_text.size() || p_text[close + 1] != ' ')) {
            close = p_text.find(')', close + 1);
        }
        if (close == std::string::npos) {
            return;
        }
        p_text.erase(at, close + 2 - at);
        at = p_text.find(kOffset, at);
    }
}

// "layout(std140, binding = N)" becomes "layout(std140)".
void adaptationRemoveBlockBindings(std::string& p_text)
{
    static const std::string kBinding = "layout(std140, binding = ";
    size_t at = p_text.find(kBinding);
    while (at != std::string::npos) {
        if (at + kBinding.size() >= p_text.size()) {
            return;
        }
        const size_t close = p_text.find(')', at + kBinding.size());
        if (close == std::string::npos) {
            return;
        }
        p_text.replace(at, close + 1 - at, "layout(std140)");
        at = p_text.find(kBinding, at + 14);
    }
}

// The closing parenthesis of a call whose arguments start at p_from (depth
// 1), and the last comma at depth 1 before it; false when the text ends.
bool_t adaptationCallEnd(const std::string& p_text, size_t p_from, size_t& p_close, size_t& p_comma)
{
    int depth = 1;
    p_comma = std::string::npos;
    for (size_t i = p_from; i < p_text.size(); ++i) {
        const char c = p_text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) {
                p_close = i;
                return 1;
            }
        } else if (c == ',' && depth == 1) {
            p_comma = i;
        }
    }
    return 0;
}

// A last argument that is the single character 0 leaves texture() calls.
void adaptationRemoveLevelOfDetail(std::string& p_text)
{
    static const std::string kCall = "texture(";
    size_t at = p_text.find(kCall);
    while (at != std::string::npos) {
        size_t close = 0;
        size_t comma = 0;
        size_t next = at + kCall.size();
        if (adaptationCallEnd(p_text, at + kCall.size(), close, comma) && comma != std::string::npos) {
            std::string argument = p_text.substr(comma + 1, close - comma - 1);
            const size_t first = argument.find_first_not_of(' ');
            const size_t last = argument.find_last_not_of(' ');
            argument = first == std::string::npos ? std::string() : argument.substr(first, last - first + 1);
            if (argument == "0") {
                p_text.erase(comma, close - comma);
                next = comma + 1;
            } else {
                next = close + 1;
            }
        }
        at = p_text.find(kCall, next);
    }
}

// "vec2 size = textureSize(...)" reads its integer size as a vec2.
void adaptationConvertSizes(std::string& p_text)
{
    static const std::string kSize = "vec2 size = textureSize(";
    size_t at = p_text.find(kSize);
    while (at != std::string::npos) {
        size_t close = 0;
        size_t comma = 0;
        size_t next = at + kSize.size();
        if (adaptationCallEnd(p_text, at + kSize.size(), close, comma)) {
            p_text.insert(at + 12, "vec2(");
            p_text.insert(close + 6, ")");
            next = close + 8;
        }
        at = p_text.find(kSize, next);
    }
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
        adaptationReplaceAll(text, "#version 450", "#version 430 compatibility");
        if (stage == 2) {
            adaptationRemoveSamplerLayouts(text, "environmentProbe;");
            adaptationReplaceAll(text, g_adaptationPushConstants,
                                 "layout(std140, binding = 13) uniform FragmentPushConsts {");
        } else if (stage == 1) {
            adaptationReplaceAll(text, g_adaptationPushConstants,
                                 "layout(std140, binding = 12) uniform VertexPushConsts {");
        } else {
            adaptationReplaceAll(text, g_adaptationPushConstants, "layout(std140, binding = 12) uniform PushConsts {");
        }
        adaptationRemoveOffsets(text);
        return String(text);
    }
    static const char* const kESHeader = "#version 300 es\nprecision highp float;\nprecision highp int;";
    adaptationReplaceAll(text, "#version 450", kESHeader);
    adaptationReplaceAll(text, "#version 430 compatibility", kESHeader);
    adaptationReplaceAll(text, g_adaptationPushConstants,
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
            adaptationReplaceAll(text, rename[0], rename[1]);
        }
        adaptationConvertSizes(text);
    }
    adaptationReplaceAll(text, ") != 0)", ") != 0u)");
    adaptationReplaceAll(text, " != 0)", " != 0u)");
    adaptationReplaceAll(text, "uUseRedAsAlpha != 0u", "uUseRedAsAlpha != 0");
    adaptationRemoveOffsets(text);
    return String(text);
}

}  // namespace vek
