/*
 * Rewrites a vertex and fragment shader pair as text so that a box's two path segment records
 * arrive as flat inputs instead of being fetched from the storage array per fragment. The entry
 * function first tests both texts for free locations, unused names and fixed anchor strings, and
 * returns 0 on a mismatch. It then edits local copies with GLSL built by the string helpers and
 * assigns both results at the end, so a refusal leaves the caller's strings as they were. The
 * helpers share one naming scheme, which must stay in step between vertex copies, varyings and
 * fragment constructors.
 */
#include "vek_lib_openGL/shaders/vek_opengl_indexed_box_shaders.h"

#include "vek_lib_openGL/shaders/vek_opengl_shader_text.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace vek {

namespace {

const char* const kBoxFragmentIndices = "layout(location = 14) flat in uvec4 vekDraw2DIndicesIn;\n";
const char* const kBoxVertexIndices = "layout(location = 14) flat out uvec4 vekDraw2DIndicesIn;\n";
const char* const kBoxVertexMainStart = "    vekDraw2DIndicesIn = vekDraw2DIndices;";
// Required but not edited: it proves that a segment index is relative to the base in w. With w =
// 40 and pathSegmentsCount = 6 the outer read means record 46 and the inner one record 47, which
// are the records the attributes have to deliver.
const char* const kBoxSegmentAccessor = "VEKGPUPathSegment vekGetGPUPathSegment(uint segmentIndex)\n{\n"
                                        "    return vekGPUPathSegments[vekDraw2DIndicesIn.w + segmentIndex];\n}";
// The closing parenthesis keeps this from matching inside the inner read, so each of the two is
// counted and replaced on its own.
const char* const kBoxOuterRead = "vekGetGPUPathSegment(pushConsts.pathSegmentsCount)";
const char* const kBoxInnerRead = "vekGetGPUPathSegment(pushConsts.pathSegmentsCount + 1u)";
// The member order matters because boxRecord fills the struct by position: three vec4 values, then
// the four uints from the x, y, z and w of Kinds.
const char* const kBoxSegmentMembers =
    "vec4p0p1;vec4p2p3;vec4bounds;uinttype;uintcontourIndex;uintreserved0;uintreserved1;";

std::string boxWithoutSpaces(const std::string& p_text)
{
    std::string out;
    for (char c : p_text) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            out += c;
        }
    }
    return out;
}

// The box record p_name as built from its flat inputs.
std::string boxRecord(const char* p_name)
{
    const std::string n = std::string("vekDraw2D") + p_name;
    return "VEKGPUPathSegment(" + n + "0, " + n + "1, " + n + "2, " + n + "Kinds.x, " + n + "Kinds.y, " + n +
           "Kinds.z, " + n + "Kinds.w)";
}

// The four varyings of the box p_name at p_location onwards.
std::string boxVaryings(const char* p_name, int p_location, const char* p_direction)
{
    std::string out;
    const char* const types[4] = {"vec4", "vec4", "vec4", "uvec4"};
    const char* const suffixes[4] = {"0", "1", "2", "Kinds"};
    // For "OuterBox", 16 and "in" the lines run from "layout(location = 16) flat in vec4
    // vekDraw2DOuterBox0;" to location 19 with the uvec4 vekDraw2DOuterBoxKinds. GLSL demands flat
    // for integer fragment inputs, and on the vec4 ones it prevents interpolation from changing
    // bits.
    for (int i = 0; i < 4; ++i) {
        out += "layout(location = " + std::to_string(p_location + i) + ") flat " + p_direction + " " + types[i] +
               " vekDraw2D" + p_name + suffixes[i] + ";\n";
    }
    return out;
}

// The vertex attributes of the box p_name from p_location onwards.
std::string boxAttributes(const char* p_name, uint32_t p_location)
{
    std::string out;
    const char* const types[4] = {"vec4", "vec4", "vec4", "uvec4"};
    for (uint32_t i = 0; i < 4; ++i) {
        out += "layout(location = " + std::to_string(p_location + i) + ") in " + types[i] + " vekDraw2D" + p_name +
               "Record" + std::to_string(i) + ";\n";
    }
    return out;
}

// The vertex main's assignments from attributes to varyings; Record3 is the uvec4 attribute and so
// goes to Kinds, not to a numbered name.
std::string boxCopies(const char* p_name)
{
    const std::string n = std::string("vekDraw2D") + p_name;
    return "    " + n + "0 = " + n + "Record0;\n    " + n + "1 = " + n + "Record1;\n    " + n + "2 = " + n +
           "Record2;\n    " + n + "Kinds = " + n + "Record3;\n";
}

// Whether p_text declares an input at p_location.
bool boxInputAt(const std::string& p_text, uint32_t p_location)
{
    // The closing parenthesis makes the number match whole: location 2 is not found in "location =
    // 20)".
    const std::string key = "location = " + std::to_string(p_location) + ")";
    for (size_t at = p_text.find(key); at != std::string::npos; at = p_text.find(key, at + 1)) {
        size_t next = at + key.size();
        while (next < p_text.size() && std::isspace(static_cast<unsigned char>(p_text[next])) != 0) {
            ++next;
        }
        if (p_text.compare(next, 3, "in ") == 0 || p_text.compare(next, 5, "flat ") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool_t vek_openGLIndexedBoxShaders(String& p_vertex, String& p_fragment)
{
    std::string vertex(p_vertex.getData(), p_vertex.getLength());
    std::string fragment(p_fragment.getData(), p_fragment.getLength());
    for (const std::string* text : {&vertex, &fragment}) {
        // Refused in either direction and in both stages, since the new varyings take 16 to 19 for
        // the outer box and 20 to 23 for the inner one.
        for (int location = 16; location < 24; ++location) {
            if (text->find("location = " + std::to_string(location) + ")") != std::string::npos) {
                return 0;
            }
        }
        if (text->find("vekDraw2DBox") != std::string::npos || text->find("vekDraw2DOuter") != std::string::npos ||
            text->find("vekDraw2DInner") != std::string::npos) {
            return 0;
        }
    }
    // Vertex inputs and outputs number their locations separately, so an "out" varying at 2 to 5
    // or 8 to 11 is no conflict and must not cause a refusal.
    for (uint32_t i = 0; i < 4; ++i) {
        if (boxInputAt(vertex, VEK_OPENGL_INDEXED_OUTER_BOX_LOCATION + i) ||
            boxInputAt(vertex, VEK_OPENGL_INDEXED_INNER_BOX_LOCATION + i)) {
            return 0;
        }
    }
    // Each anchor has to occur exactly once, because the edits below act on the first match that
    // find returns and do not test for npos.
    if (vek_shaderTextCount(vertex, kBoxVertexIndices) != 1 ||
        vek_shaderTextCount(vertex, kBoxVertexMainStart) != 1 ||
        vek_shaderTextCount(fragment, kBoxFragmentIndices) != 1 ||
        vek_shaderTextCount(fragment, kBoxSegmentAccessor) != 1 ||
        vek_shaderTextCount(fragment, kBoxOuterRead) != 1 ||
        vek_shaderTextCount(fragment, kBoxInnerRead) != 1) {
        return 0;
    }
    const std::string segmentStruct = vek_openGLShaderDeclaration(fragment, "struct VEKGPUPathSegment\n");
    const size_t open = segmentStruct.find('{');
    if (open == std::string::npos ||
        boxWithoutSpaces(segmentStruct.substr(open + 1, segmentStruct.rfind('}') - open - 1)) !=
            kBoxSegmentMembers ||
        vek_shaderTextCount(fragment, "struct VEKGPUPathSegment\n") != 1 ||
        vek_shaderTextCount(vek_openGLShaderDeclaration(fragment, "struct VEKFragmentPushRecord\n"),
                            " pathSegmentsCount;") != 1) {
        return 0;
    }

    // Every position is searched for again right before its edit, as the insertion before it has
    // shifted the text.
    const size_t fragmentAt = fragment.find(kBoxFragmentIndices) + std::string(kBoxFragmentIndices).size();
    fragment.insert(fragmentAt, boxVaryings("OuterBox", 16, "in") + boxVaryings("InnerBox", 20, "in"));
    fragment.replace(fragment.find(kBoxOuterRead), std::string(kBoxOuterRead).size(), boxRecord("OuterBox"));
    fragment.replace(fragment.find(kBoxInnerRead), std::string(kBoxInnerRead).size(), boxRecord("InnerBox"));

    // The anchor ends without a newline, hence the leading one here; the copies become statements
    // of main right after the index copy.
    const size_t mainAt = vertex.find(kBoxVertexMainStart) + std::string(kBoxVertexMainStart).size();
    vertex.insert(mainAt, "\n" + boxCopies("OuterBox") + boxCopies("InnerBox"));
    const size_t vertexAt = vertex.find(kBoxVertexIndices) + std::string(kBoxVertexIndices).size();
    vertex.insert(vertexAt, boxAttributes("OuterBox", VEK_OPENGL_INDEXED_OUTER_BOX_LOCATION) +
                                boxAttributes("InnerBox", VEK_OPENGL_INDEXED_INNER_BOX_LOCATION) +
                                boxVaryings("OuterBox", 16, "out") + boxVaryings("InnerBox", 20, "out"));
    p_vertex = String(vertex.c_str(), vertex.size());
    p_fragment = String(fragment.c_str(), fragment.size());
    return 1;
}

}  // namespace vek
