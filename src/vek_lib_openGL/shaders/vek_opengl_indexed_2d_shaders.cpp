/*
 * Rewrites a 2D shader so that its push constants and material come from record arrays picked by
 * per-draw indices, and not from blocks bound for each draw. findBlock locates the blocks,
 * recordArray turns each into a storage buffer, and a macro maps the old instance name to one
 * record, so the shader's body keeps its expressions. The vertex stage receives the indices as
 * attributes and hands them flat to the fragment stage, so both stages of a program have to be
 * rewritten together.
 */
#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"

#include <cctype>
#include <string>

namespace vek {

namespace {

// All three share the prefix vekDraw2D, which the rewrite checks for to be sure that they are
// free; a new name needs the same prefix or its own entry in that list.
const char* const kIndexedVertexIndex = "vekDraw2DVertexRecord";
const char* const kIndexedDrawIndices = "vekDraw2DIndices";
const char* const kIndexedDrawIndicesIn = "vekDraw2DIndicesIn";

bool isIdentifierChar(char p_c)
{
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(p_c)) != 0 || p_c == '_';
}

size_t skipSpaces(const std::string& p_text, size_t p_at)
{
    while (p_at < p_text.size() && std::isspace(static_cast<unsigned char>(p_text[p_at])) != 0) {
        ++p_at;
    }
    return p_at;
}

// A uniform block declaration: its whole text (from the start of its line
// to its semicolon), its members and its instance name.
struct IndexedBlock {
    size_t m_begin = 0;
    size_t m_end = 0;
    std::string m_members;
    std::string m_instance;
    // What stands before "uniform" on the same line, such as "layout(std140) ".
    std::string m_qualifiers;
};

// The declaration "... uniform p_name { ... } instance;" found once; false
// when absent, declared twice, without an instance name or an array.
bool findBlock(const std::string& p_text, const std::string& p_name, IndexedBlock& p_block, bool& p_present)
{
    p_present = false;
    const std::string key = "uniform " + p_name;
    size_t at = p_text.find(key);
    // Passes over longer names that merely begin with p_name, such as VertexPushConstsExtra for
    // VertexPushConsts.
    while (at != std::string::npos && at + key.size() < p_text.size() && isIdentifierChar(p_text[at + key.size()])) {
        at = p_text.find(key, at + 1);
    }
    if (at == std::string::npos) {
        // An absent block is no failure: the result is true with p_present false, and callers must
        // test p_present before they use p_block.
        return true;
    }
    p_present = true;
    // Any later occurrence of the key is refused, even as the start of a longer name.
    if (p_text.find(key, at + key.size()) != std::string::npos) {
        return false;
    }
    const size_t lineStart = p_text.rfind('\n', at);
    p_block.m_begin = lineStart == std::string::npos ? 0 : lineStart + 1;
    p_block.m_qualifiers = p_text.substr(p_block.m_begin, at - p_block.m_begin);
    const size_t open = skipSpaces(p_text, at + key.size());
    if (open >= p_text.size() || p_text[open] != '{') {
        return false;
    }
    const size_t close = p_text.find('}', open);
    // A brace opened before the first closing one means nested text, which this scan cannot
    // delimit. With no further opening brace, find gives npos, which is not below close, so the
    // test passes.
    if (close == std::string::npos || p_text.find('{', open + 1) < close) {
        return false;
    }
    p_block.m_members = p_text.substr(open + 1, close - open - 1);
    size_t name = skipSpaces(p_text, close + 1);
    size_t nameEnd = name;
    while (nameEnd < p_text.size() && isIdentifierChar(p_text[nameEnd])) {
        ++nameEnd;
    }
    const size_t semicolon = skipSpaces(p_text, nameEnd);
    // Without an instance name nameEnd stays at name; for an array such as "push[2];" the scan
    // stops at the bracket where a semicolon is needed. Both are refused.
    if (nameEnd == name || semicolon >= p_text.size() || p_text[semicolon] != ';') {
        return false;
    }
    p_block.m_instance = p_text.substr(name, nameEnd - name);
    p_block.m_end = semicolon + 1;
    return true;
}

// The block as a record array at p_binding, its instance name the record
// of index p_index.
std::string recordArray(const IndexedBlock& p_block, const std::string& p_type, uint32_t p_binding,
                        const std::string& p_index)
{
    // For instance name push, type VEKFragmentPushRecord and index vekDraw2DIndicesIn.x, the last
    // line becomes "#define push VEKFragmentPushRecords[vekDraw2DIndicesIn.x]", so push.color
    // reads this draw's record. std140 rounds the array stride up to 16 bytes: members taking 20
    // bytes need records spaced 32 apart in the buffer.
    return "struct " + p_type + "\n{" + p_block.m_members + "};\nlayout(std140, binding = " +
           std::to_string(p_binding) + ") readonly buffer " + p_type + "Array\n{\n    " + p_type + " " + p_type +
           "s[];\n};\n#define " + p_block.m_instance + " " + p_type + "s[" + p_index + "]\n";
}

void replaceAll(std::string& p_text, const std::string& p_search, const std::string& p_replacement)
{
    size_t at = p_text.find(p_search);
    while (at != std::string::npos) {
        p_text.replace(at, p_search.size(), p_replacement);
        // Continues behind the inserted text, because a replacement may contain the search string
        // and would otherwise be found again without end.
        at = p_text.find(p_search, at + p_replacement.size());
    }
}

bool mentions(const std::string& p_text, const char* p_what)
{
    return p_text.find(p_what) != std::string::npos;
}

}  // namespace

// Returns 0 for a text it cannot rewrite and leaves p_out untouched then. A shader with neither
// block still succeeds and gains the index declarations.
bool_t vek_openGLIndexed2DShader(const String& p_source, bool_t p_fragment, const String& p_materialBlock,
                                 String& p_out)
{
    std::string text(p_source.getData(), p_source.getLength());
    // What the rewrite adds must be free in the text.
    const char* const taken[] = {"location = 14)", "location = 15)", "binding = 9)", "binding = 10)",
                                 "binding = 11)", "vekDraw2D", "Record"};
    // These are plain substring tests, so an unrelated identifier such as lastRecord is enough for
    // a refusal.
    for (const char* name : taken) {
        if (mentions(text, name)) {
            return 0;
        }
    }
    const std::string index = p_fragment ? kIndexedDrawIndicesIn : kIndexedDrawIndices;
    IndexedBlock push;
    bool pushPresent = false;
    if (!findBlock(text, p_fragment ? "FragmentPushConsts" : "VertexPushConsts", push, pushPresent)) {
        return 0;
    }
    IndexedBlock material;
    bool materialPresent = false;
    const std::string materialName(p_materialBlock.getData(), p_materialBlock.getLength());
    // An empty material name skips the search and leaves materialPresent false.
    if (!materialName.empty() && !findBlock(text, materialName, material, materialPresent)) {
        return 0;
    }
    // The record array is declared std140, so members of a block with another layout could end up
    // at different offsets from the data written for it.
    if (materialPresent && !mentions(material.m_qualifiers, "std140")) {
        return 0;
    }
    // The later block first, so that the earlier one's offsets hold.
    struct Replacement {
        const IndexedBlock* m_block;
        std::string m_text;
    } replacements[2];
    size_t count = 0;
    if (pushPresent) {
        // The fragment stage picks its push record by .x of the indices, the vertex stage by its
        // own separate attribute. Of the other components, .y picks the material in both stages,
        // and .z and .w are the bases of the path arrays.
        replacements[count++] = {&push, recordArray(push, p_fragment ? "VEKFragmentPushRecord" : "VEKVertexPushRecord",
                                                    p_fragment ? VEK_OPENGL_INDEXED_FRAGMENT_RECORDS_BINDING
                                                               : VEK_OPENGL_INDEXED_VERTEX_RECORDS_BINDING,
                                                    p_fragment ? index + ".x" : std::string(kIndexedVertexIndex))};
    }
    if (materialPresent) {
        replacements[count++] = {&material, recordArray(material, "VEKMaterialRecord",
                                                        VEK_OPENGL_INDEXED_MATERIAL_RECORDS_BINDING, index + ".y")};
    }
    // With push at offset 100 and material at 400, material is replaced first; doing push first
    // would change the text's length and make 400 point to the wrong place.
    if (count == 2 && replacements[0].m_block->m_begin < replacements[1].m_block->m_begin) {
        std::swap(replacements[0], replacements[1]);
    }
    size_t first = std::string::npos;
    for (size_t i = 0; i < count; ++i) {
        const IndexedBlock& block = *replacements[i].m_block;
        text.replace(block.m_begin, block.m_end - block.m_begin, replacements[i].m_text);
        // The last pass handles the earlier block, so first ends as the start of the earliest
        // record array, or npos when there is none.
        first = block.m_begin;
    }
    if (p_fragment) {
        const bool contours = mentions(text, "vekGPUPathContours[");
        const bool segments = mentions(text, "vekGPUPathSegments[");
        // A member use such as .length() would refer to the whole array shared by the draws and
        // not to this draw's part, so such a shader is refused.
        if (mentions(text, "vekGPUPathContours.") || mentions(text, "vekGPUPathSegments.")) {
            return 0;
        }
        if (contours) {
            // Each access gets the draw's base: vekGPUPathContours[i] becomes
            // vekGPUPathContours[vekDraw2DIndicesIn.z + i]. The unsized declaration is caught by
            // the same search, and the next line turns it back into empty brackets.
            replaceAll(text, "vekGPUPathContours[", "vekGPUPathContours[" + index + ".z + ");
            replaceAll(text, "vekGPUPathContours[" + index + ".z + ]", "vekGPUPathContours[]");
        }
        if (segments) {
            replaceAll(text, "vekGPUPathSegments[", "vekGPUPathSegments[" + index + ".w + ");
            replaceAll(text, "vekGPUPathSegments[" + index + ".w + ]", "vekGPUPathSegments[]");
        }
    }
    // The indices, declared before the first record array (or main).
    std::string declarations;
    if (p_fragment) {
        // Integer inputs of a fragment shader must be flat, and the location has to match the
        // vertex stage's output.
        declarations = "layout(location = 14) flat in uvec4 " + index + ";\n";
    } else {
        // Vertex inputs and outputs have separate location spaces, so 14 can serve as an attribute
        // and as an output at once.
        declarations = "layout(location = 14) in uint " + std::string(kIndexedVertexIndex) +
                       ";\nlayout(location = 15) in uvec4 " + index + ";\nlayout(location = 14) flat out uvec4 " +
                       kIndexedDrawIndicesIn + ";\n";
    }
    // A block left at the material's binding would read the block bound
    // per draw, which these draws do not bind.
    if (mentions(text, "binding = 2)")) {
        return 0;
    }
    const size_t main = text.find("void main(");
    if (main == std::string::npos) {
        return 0;
    }
    if (!p_fragment) {
        const size_t body = text.find('{', main);
        if (body == std::string::npos) {
            return 0;
        }
        // Placed first in main so that an early return cannot skip it. The insertion lies behind
        // main, so the offsets main and first remain valid.
        text.insert(body + 1, "\n    " + std::string(kIndexedDrawIndicesIn) + " = " + index + ";");
    }
    // Before the record arrays, the path arrays and main, whichever is first.
    size_t at = first != std::string::npos && first < main ? first : main;
    // Functions after the path arrays may index them through the new variable, so it has to be
    // declared before them. Going back to the start of the line keeps a layout qualifier there
    // together with its block.
    for (const char* arrays : {"VEKGPUPathContoursSSBO", "VEKGPUPathSegmentsSSBO"}) {
        const size_t found = text.find(arrays);
        if (found != std::string::npos && found < at) {
            const size_t lineStart = text.rfind('\n', found);
            at = lineStart == std::string::npos ? 0 : lineStart + 1;
        }
    }
    text.insert(at, declarations);
    p_out = String(text.c_str(), text.size());
    return 1;
}

}  // namespace vek
