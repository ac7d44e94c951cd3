/*
 * Rewrites a shader pair as text so that the vertex stage loads the draw's material record and
 * hands it on as one flat struct varying. The record's struct and array declarations are taken
 * from the fragment text, its members are parsed to count the locations it needs, and the pair is
 * refused with 0 if that count or an anchor does not fit. Edits go to local copies that are
 * assigned at the end. The locations lie past the 16 to 23 of the box rewrite, and the index
 * anchors both rely on stay in place, so both can be applied to one pair.
 */
#include "vek_lib_openGL/shaders/vek_opengl_indexed_flat_material.h"

#include "vek_lib_openGL/shaders/vek_opengl_shader_text.h"

#include <cctype>
#include <string>

namespace vek {

namespace {

// Fragment code reaches the record through this macro, so replacing the one define redirects each
// use of material without touching the uses.
const char* const kFlatMaterialDefine = "#define material VEKMaterialRecords[vekDraw2DIndicesIn.y]\n";
const char* const kFlatFragmentIndices = "layout(location = 14) flat in uvec4 vekDraw2DIndicesIn;\n";
const char* const kFlatVertexIndices = "layout(location = 14) flat out uvec4 vekDraw2DIndicesIn;\n";
const char* const kFlatVertexMainStart = "    vekDraw2DIndicesIn = vekDraw2DIndices;";

// The locations one member's type takes as a varying; 0 for a type that
// cannot be one.
uint32_t flatTypeLocations(const std::string& p_type)
{
    // A scalar takes a whole location just as a vec4 does, and a matrix takes one per column. A
    // bool cannot be a varying and falls through to 0.
    const char* const vectors[] = {"float", "int",   "uint",  "vec2",  "vec3",  "vec4",
                                   "ivec2", "ivec3", "ivec4", "uvec2", "uvec3", "uvec4"};
    for (const char* type : vectors) {
        if (p_type == type) {
            return 1;
        }
    }
    if (p_type == "mat2") {
        return 2;
    }
    if (p_type == "mat3") {
        return 3;
    }
    return p_type == "mat4" ? 4 : 0;
}

// The locations the members "type name;" or "type name[n];" of p_body
// take; 0 when one of them is of another form.
uint32_t flatMembersLocations(const std::string& p_body)
{
    // For "vec4 a; float b[3]; mat4 c;" the sum is 1 + 3 + 4 = 8. An empty body also gives 0,
    // which the caller treats as a refusal.
    uint32_t total = 0;
    size_t at = 0;
    while (true) {
        const size_t end = p_body.find(';', at);
        if (end == std::string::npos) {
            break;
        }
        std::string member = p_body.substr(at, end - at);
        at = end + 1;
        std::string words[2];
        size_t word = 0;
        size_t i = 0;
        while (i < member.size()) {
            while (i < member.size() && std::isspace(static_cast<unsigned char>(member[i])) != 0) {
                ++i;
            }
            const size_t begin = i;
            while (i < member.size() && std::isspace(static_cast<unsigned char>(member[i])) == 0) {
                ++i;
            }
            if (i > begin) {
                // A third word means a qualifier, a spaced list such as "a, b" or a detached
                // "[3]", none of which is parsed here.
                if (word == 2) {
                    return 0;
                }
                words[word++] = member.substr(begin, i - begin);
            }
        }
        if (word != 2) {
            return 0;
        }
        uint32_t count = 1;
        std::string& name = words[1];
        const size_t open = name.find('[');
        if (open != std::string::npos) {
            // The first ']' must end the name, which turns away "a[2][3]" and an unclosed bracket;
            // "a[]" has no size to count.
            const size_t close = name.find(']', open);
            if (close != name.size() - 1 || close == open + 1) {
                return 0;
            }
            count = 0;
            for (size_t d = open + 1; d < close; ++d) {
                // Digits only, so a named constant as size is refused. Testing count before each
                // further digit keeps it at 649 or less, far from overflow.
                if (std::isdigit(static_cast<unsigned char>(name[d])) == 0 || count > 64) {
                    return 0;
                }
                count = count * 10 + uint32_t(name[d] - '0');
            }
            name.resize(open);
        }
        for (char c : name) {
            if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
                return 0;
            }
        }
        const uint32_t locations = flatTypeLocations(words[0]);
        if (locations == 0 || count == 0 || name.empty()) {
            return 0;
        }
        total += locations * count;
    }
    // Text left after the last ';' is an unfinished or unknown member, so the count could not be
    // relied on.
    for (; at < p_body.size(); ++at) {
        if (std::isspace(static_cast<unsigned char>(p_body[at])) == 0) {
            return 0;
        }
    }
    return total;
}

}  // namespace

bool_t vek_openGLIndexedFlatMaterial(String& p_vertex, String& p_fragment)
{
    std::string vertex(p_vertex.getData(), p_vertex.getLength());
    std::string fragment(p_fragment.getData(), p_fragment.getLength());
    // The vertex text must not mention the record yet, since its struct and array are about to be
    // declared there and a second declaration would not compile.
    if (vek_shaderTextCount(fragment, kFlatMaterialDefine) != 1 ||
        vek_shaderTextCount(fragment, kFlatFragmentIndices) != 1 ||
        vek_shaderTextCount(vertex, kFlatVertexIndices) != 1 ||
        vek_shaderTextCount(vertex, kFlatVertexMainStart) != 1 ||
        vek_shaderTextCount(fragment, "struct VEKMaterialRecord\n") != 1 ||
        vertex.find("VEKMaterialRecord") != std::string::npos ||
        vertex.find("vekDraw2DMaterial") != std::string::npos ||
        fragment.find("vekDraw2DMaterial") != std::string::npos) {
        return 0;
    }
    const std::string record = vek_openGLShaderDeclaration(fragment, "struct VEKMaterialRecord\n");
    const std::string array = vek_openGLShaderDeclaration(fragment, "readonly buffer VEKMaterialRecordArray");
    const size_t open = record.find('{');
    const size_t close = record.rfind('}');
    if (array.empty() || open == std::string::npos || close == std::string::npos || close < open) {
        return 0;
    }
    const uint32_t locations = flatMembersLocations(record.substr(open + 1, close - open - 1));
    if (locations == 0 || locations > VEK_OPENGL_INDEXED_MATERIAL_LOCATIONS) {
        return 0;
    }
    // All eight locations, 24 to 31, must be free in both texts even when the record needs fewer.
    for (const std::string* text : {&vertex, &fragment}) {
        for (uint32_t i = 0; i < VEK_OPENGL_INDEXED_MATERIAL_LOCATIONS; ++i) {
            const std::string location = "location = " + std::to_string(VEK_OPENGL_INDEXED_MATERIAL_LOCATION + i) + ")";
            if (text->find(location) != std::string::npos) {
                return 0;
            }
        }
    }
    // The "%s" is a plain marker that the lambda below replaces with "in" or "out"; both stages
    // thus declare the same location, type and name, as linking requires.
    const std::string varying = "layout(location = " + std::to_string(VEK_OPENGL_INDEXED_MATERIAL_LOCATION) +
                                ") flat %s VEKMaterialRecord vekDraw2DMaterial;\n";
    const auto declared = [&varying](const char* p_direction) {
        std::string out = varying;
        out.replace(out.find("%s"), 2, p_direction);
        return out;
    };
    // The varying is declared where the define stood, so the struct has to come earlier in the
    // fragment text.
    fragment.replace(fragment.find(kFlatMaterialDefine), std::string(kFlatMaterialDefine).size(),
                     declared("in") + "#define material vekDraw2DMaterial\n");

    // Reads the index from the attribute; the fragment stage used the same value through the
    // varying copied from it.
    const size_t mainAt = vertex.find(kFlatVertexMainStart) + std::string(kFlatVertexMainStart).size();
    vertex.insert(mainAt, "\n    vekDraw2DMaterial = VEKMaterialRecords[vekDraw2DIndices.y];");
    const size_t at = vertex.find(kFlatVertexIndices) + std::string(kFlatVertexIndices).size();
    // The order is needed: GLSL wants the struct declared before the array and the varying that
    // use it.
    vertex.insert(at, record + array + declared("out"));
    p_vertex = String(vertex.c_str(), vertex.size());
    p_fragment = String(fragment.c_str(), fragment.size());
    return 1;
}

}  // namespace vek
