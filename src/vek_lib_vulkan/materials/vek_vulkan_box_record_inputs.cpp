/*
 * Edits a vertex and fragment shader pair so that the two box records are read once per vertex and
 * passed on flat, sparing the fragments their buffer reads. The strings are either anchors to find
 * in the generated shaders or the text put in at them. Every anchor is checked before the first
 * edit, so either both shaders change or neither does. A fragment compares the passed record index
 * with its own and reads the buffer itself when they differ.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_box_record_inputs.h"

#include "vek_graphics/shaders/vek_shader_text_search.h"

#include <cstdio>

namespace {

// Has to match the generated shader character for character, indentation included; a change there
// makes the whole edit decline.
const char* const g_boxReads =
    "    VEKGPUPathSegment outerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount);\n"
    "    VEKGPUPathSegment innerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount + 1u);\n";

// The passed records are the last two in the buffer, which need not be the ones this draw wants.
// With 12 records the vertex stage passes index 10, used when pathSegmentsCount is 10; with 16
// records it passes 14, and the same draw reads the buffer.
const char* const g_boxReadsPassed =
    "    VEKGPUPathSegment outerBox;\n"
    "    VEKGPUPathSegment innerBox;\n"
    "    if (inBoxRecordIndex == pushConsts.pathSegmentsCount) {\n"
    "        outerBox = vekBoxRecordOf(inBoxOuter0, inBoxOuter1, inBoxOuter2, inBoxOuter3);\n"
    "        innerBox = vekBoxRecordOf(inBoxInner0, inBoxInner1, inBoxInner2, inBoxInner3);\n"
    "    } else {\n"
    "        outerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount);\n"
    "        innerBox = vekGetGPUPathSegment(pushConsts.pathSegmentsCount + 1u);\n"
    "    }\n";

// The inputs and vekBoxRecordOf go in just before this function because GLSL needs them declared
// before the reads that use them.
const char* const g_boxFunctionStart = "float vekGPUBoxCoverage(vec2 p)\n";

// Locations, types and flat must agree with the outputs in g_vertexDeclarations. Flat is required
// for the integer inputs and hands the record values over without interpolation. The fourth vector
// of each record is a uvec4 because it carries the four integer fields, type first.
const char* const g_fragmentInputs =
    "layout(location = 23) flat in uint inBoxRecordIndex;\n"
    "layout(location = 24) flat in vec4 inBoxOuter0;\n"
    "layout(location = 25) flat in vec4 inBoxOuter1;\n"
    "layout(location = 26) flat in vec4 inBoxOuter2;\n"
    "layout(location = 27) flat in uvec4 inBoxOuter3;\n"
    "layout(location = 28) flat in vec4 inBoxInner0;\n"
    "layout(location = 29) flat in vec4 inBoxInner1;\n"
    "layout(location = 30) flat in vec4 inBoxInner2;\n"
    "layout(location = 31) flat in uvec4 inBoxInner3;\n"
    "\n"
    "VEKGPUPathSegment vekBoxRecordOf(vec4 p_p0p1, vec4 p_p2p3, vec4 p_bounds, uvec4 p_rest)\n"
    "{\n"
    "    VEKGPUPathSegment record;\n"
    "    record.p0p1 = p_p0p1;\n"
    "    record.p2p3 = p_p2p3;\n"
    "    record.bounds = p_bounds;\n"
    "    record.type = p_rest.x;\n"
    "    record.contourIndex = p_rest.y;\n"
    "    record.reserved0 = p_rest.z;\n"
    "    record.reserved1 = p_rest.w;\n"
    "    return record;\n"
    "}\n"
    "\n";

const char* const g_vertexPushEnd = "} pushConsts;\n";

// The segment records as the fragment stage declares them (binding 5).
const char* const g_vertexDeclarations =
    "\n"
    "struct VEKBoxRecordV\n"
    "{\n"
    "    vec4 p0p1;\n"
    "    vec4 p2p3;\n"
    "    vec4 bounds;\n"
    "    uvec4 rest;\n"
    "};\n"
    "\n"
    "layout(std430, binding = 5) readonly buffer VEKBoxRecordsV\n"
    "{\n"
    "    VEKBoxRecordV vekBoxRecordsV[];\n"
    "};\n"
    "\n"
    "layout(location = 23) flat out uint outBoxRecordIndex;\n"
    "layout(location = 24) flat out vec4 outBoxOuter0;\n"
    "layout(location = 25) flat out vec4 outBoxOuter1;\n"
    "layout(location = 26) flat out vec4 outBoxOuter2;\n"
    "layout(location = 27) flat out uvec4 outBoxOuter3;\n"
    "layout(location = 28) flat out vec4 outBoxInner0;\n"
    "layout(location = 29) flat out vec4 outBoxInner1;\n"
    "layout(location = 30) flat out vec4 outBoxInner2;\n"
    "layout(location = 31) flat out uvec4 outBoxInner3;\n";

// The record reads follow this statement. They take the last two records only if the buffer has at
// least two, since the unsigned subtraction would wrap for 0 or 1; otherwise the index keeps its
// value of 0xFFFFFFFF.
const char* const g_vertexAnchor = "    outUVMask = vertexUV;\n";

// No index a fragment is given matches it: the fragments read the buffer.
const char* const g_vertexReads =
    "    outBoxRecordIndex = 0xFFFFFFFFu;\n"
    "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_BOX_RENDERING) != 0u && "
    "(pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_STROKE) == 0u) {\n"
    "        uint boxRecords = uint(vekBoxRecordsV.length());\n"
    "        if (boxRecords >= 2u) {\n"
    "            VEKBoxRecordV outer = vekBoxRecordsV[boxRecords - 2u];\n"
    "            VEKBoxRecordV inner = vekBoxRecordsV[boxRecords - 1u];\n"
    "            outBoxRecordIndex = boxRecords - 2u;\n"
    "            outBoxOuter0 = outer.p0p1;\n"
    "            outBoxOuter1 = outer.p2p3;\n"
    "            outBoxOuter2 = outer.bounds;\n"
    "            outBoxOuter3 = outer.rest;\n"
    "            outBoxInner0 = inner.p0p1;\n"
    "            outBoxInner1 = inner.p2p3;\n"
    "            outBoxInner2 = inner.bounds;\n"
    "            outBoxInner3 = inner.rest;\n"
    "        }\n"
    "    }\n";

// Whether p_text declares anything at one of the records' locations.
bool boxRecordLocationsUsed(const std::string& p_text)
{
    for (unsigned i = 0; i < vek::VEK_VULKAN_BOX_RECORD_LOCATIONS; ++i) {
        // Large enough for the 11 characters before the number, 10 digits, the bracket and the
        // terminator, 23 in all.
        char location[32];
        // The closing bracket makes the number match whole, so a search for location 3 would not
        // hit location 30.
        std::snprintf(location, sizeof(location), "location = %u)", vek::VEK_VULKAN_BOX_RECORD_FIRST_LOCATION + i);
        if (p_text.find(location) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace vek {

// Returns 1 after changing both texts and 0 with both untouched. A second call on the same pair
// returns 0, because the original reads are no longer in the fragment shader.
bool_t vek_vulkanBoxRecordsFromVertexStage(std::string& p_vertex, std::string& p_fragment)
{
    // Each anchor must occur exactly once: with none there is no place to edit, and with two the
    // edit would reach only the first. A location already in use would clash with the new inputs
    // or outputs.
    if (vek_shaderTextCount(p_fragment, g_boxReads) != 1 || vek_shaderTextCount(p_fragment, g_boxFunctionStart) != 1 ||
        vek_shaderTextCount(p_vertex, g_vertexPushEnd) != 1 || vek_shaderTextCount(p_vertex, g_vertexAnchor) != 1 ||
        boxRecordLocationsUsed(p_vertex) || boxRecordLocationsUsed(p_fragment)) {
        return 0;
    }
    // Each position is looked up afresh, as an earlier edit may have shifted the text behind it.
    p_fragment.replace(p_fragment.find(g_boxReads), std::char_traits<char>::length(g_boxReads), g_boxReadsPassed);
    p_fragment.insert(p_fragment.find(g_boxFunctionStart), g_fragmentInputs);
    p_vertex.insert(p_vertex.find(g_vertexPushEnd) + std::char_traits<char>::length(g_vertexPushEnd),
                    g_vertexDeclarations);
    // These statements use the buffer and outputs declared by the insertion above, so the two
    // vertex edits belong together.
    p_vertex.insert(p_vertex.find(g_vertexAnchor) + std::char_traits<char>::length(g_vertexAnchor), g_vertexReads);
    return 1;
}

}  // namespace vek
