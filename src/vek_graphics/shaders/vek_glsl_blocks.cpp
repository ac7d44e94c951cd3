/*
 * Keeps the fixed GLSL text of the generated shaders as string constants and appends the chosen
 * pieces to a caller's String, while a second group of functions rewrites a finished shader's text
 * for one kind of draw. The writers hold no state, so the order of calls alone sets the order of
 * declarations in the shader. The rewriters all go through vekGLSLReplaceAll and find reads by
 * their exact spelling, such as environment.fogEndDistance. Renaming a block instance or one of
 * these members therefore means changing the search strings too, or the reads silently stay as
 * they were.
 */
#include "vek_graphics/shaders/vek_glsl_blocks.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vek {

namespace {

struct GLSLBlocksAttributeBit {
    const char* m_name;
    const char* m_value;
};

// The values are pasted as text, and the u suffix keeps them unsigned like the pushed word they
// are tested against. They must agree with the mask in VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS: 0xFFFF1C01
// keeps 0x1, 0x400, 0x800 and 0x1000 of this table plus the upper 16 bits.
const GLSLBlocksAttributeBit kGLSLBlocksAttributeBits[] = {
    {"ATTRIBUTE_BIT_APPLY_TRANSFORM", "0x00000001u"},     {"ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS", "0x00000002u"},
    {"ATTRIBUTE_BIT_COLOR_GLYPH", "0x00000200u"},         {"ATTRIBUTE_BIT_USE_TEXTURE_MASK", "0x00000004u"},
    {"ATTRIBUTE_BIT_UV_MAPPING_TEXTURE_1", "0x00000008u"}, {"ATTRIBUTE_BIT_USE_TEXTURE_MATRIX", "0x00000010u"},
    {"ATTRIBUTE_BIT_SCREEN_SPACE_2D", "0x00000020u"},     {"ATTRIBUTE_BIT_PATH_RENDERING", "0x00000040u"},
    {"ATTRIBUTE_BIT_PATH_STROKE", "0x00000080u"},         {"ATTRIBUTE_BIT_BOX_RENDERING", "0x00000100u"},
    {"ATTRIBUTE_BIT_DRAW_3D", "0x00000400u"},             {"ATTRIBUTE_BIT_ENVIRONMENT_PROBE", "0x00000800u"},
    {"ATTRIBUTE_BIT_SHADOW_PASS", "0x00001000u"},
};

// Under std140 the member order and types fix the byte offsets, so whatever fills the buffer has
// to follow this layout. The three floats after the matrices sit at 128, 132 and 136, fogMaxDecay
// is aligned up to 144, and the light-volume matrix starts at 160. The arrays begin at 240, 752
// and 1392, which puts sceneLightsEnabled at 1568.
const char* const kGLSLBlocksEnvironment = R"GLSL(layout(std140, binding = 0) uniform EnvironmentUBO
{
    mat4 projectionMatrix;
    mat4 worldViewMatrix;
    float time;
    float fogStartDistance;
    float fogEndDistance;
    vec3 fogMaxDecay;
    mat4 lightVolumeTransformMatrix;
    uint lightVolumeEnabled;
    float environmentProbeYawTurns;
    float environmentProbeIntensity;
    uint pbrLightCount;
    mat4 pbrLights[8];
    mat4 shadowViewProjection[10];
    vec4 shadowParams[10];
    vec4 shadowAtlas;
    uint sceneLightsEnabled;
} environment;

)GLSL";

const char* const kGLSLBlocksTransform = R"GLSL(layout(std140, binding = 1) uniform TransformUBO
{
    mat4 modelMatrix;
    mat4 normalMatrix;
} transform;

)GLSL";

// With a width of 1024, texel 2500 is read at column 452 of row 2. The max with 1 keeps the
// remainder and the division from dividing by zero. The result is raw bits, so callers turn float
// data back with uintBitsToFloat. GLSL ES has no default precision for usampler2D, hence the
// highp.
const char* const kGLSLBlocksStorageTexelReader = R"GLSL(uvec4 vekReadStorageTexel(highp usampler2D storageTexture, uint texelIndex)
{
    uint width = uint(max(textureSize(storageTexture, 0).x, 1));
    return texelFetch(storageTexture, ivec2(int(texelIndex % width), int(texelIndex / width)), 0);
}

)GLSL";

// The max with 1 comes before the subtraction so that a length of 0 gives index 0 instead of
// wrapping to the largest uint.
const char* const kGLSLBlocksBoneStorage = R"GLSL(layout(std430, binding = 3) buffer BonesMatricesSSBO
{
    mat4 bonesMatrices[];
};

// An index past the last matrix (a bone channel naming more bones than the
// skeleton has) reads the last one.
mat4 vekGetBoneMatrix(uint boneIndex)
{
    uint lastIndex = uint(max(bonesMatrices.length(), 1)) - 1u;
    return bonesMatrices[min(boneIndex, lastIndex)];
}

)GLSL";

const char* const kGLSLBlocksBoneTextureSampler =
    "layout(binding = 3) uniform highp usampler2D vekBonesMatricesTexture;\n\n";

// A matrix takes four texels, one per column. A 16 by 2 texture has 32 texels and so 8 matrices;
// bone 9 is clamped to index 7 and read from texels 28 to 31.
const char* const kGLSLBlocksBoneTexture = R"GLSL(// An index past the last matrix of the texture reads the last one.
mat4 vekGetBoneMatrix(uint boneIndex)
{
    ivec2 texels = max(textureSize(vekBonesMatricesTexture, 0), ivec2(1));
    uint lastIndex = max(uint(texels.x * texels.y) / 4u, 1u) - 1u;
    uint base = min(boneIndex, lastIndex) * 4u;
    return mat4(uintBitsToFloat(vekReadStorageTexel(vekBonesMatricesTexture, base)),
                uintBitsToFloat(vekReadStorageTexel(vekBonesMatricesTexture, base + 1u)),
                uintBitsToFloat(vekReadStorageTexel(vekBonesMatricesTexture, base + 2u)),
                uintBitsToFloat(vekReadStorageTexel(vekBonesMatricesTexture, base + 3u)));
}

)GLSL";

// The texture accessors depend on these sizes: a contour is 48 bytes, or three RGBA texels of
// 32-bit words, and a segment is 64 bytes, or four. The reserved words fill the last 16 bytes, so
// a new field should take one of them or the strides in both accessors must change.
const char* const kGLSLBlocksPathStructs = R"GLSL(struct VEKGPUPathContour
{
    vec4 bounds;
    vec4 startEnd;
    uint firstSegment;
    uint segmentsCount;
    uint closed;
    uint reserved0;
};

struct VEKGPUPathSegment
{
    vec4 p0p1;
    vec4 p2p3;
    vec4 bounds;
    uint type;
    uint contourIndex;
    uint reserved0;
    uint reserved1;
};

)GLSL";

// Has the same signatures as the texture form, so code that calls the accessors does not depend on
// where the data is stored. The index is not clamped here as it is for bones and has to be in
// range.
const char* const kGLSLBlocksPathStorageAccessors = R"GLSL(VEKGPUPathContour vekGetGPUPathContour(uint contourIndex)
{
    return vekGPUPathContours[contourIndex];
}

VEKGPUPathSegment vekGetGPUPathSegment(uint segmentIndex)
{
    return vekGPUPathSegments[segmentIndex];
}

)GLSL";

// Contour 2 starts at texel 6: texels 6 and 7 hold floats and texel 8 the integer fields. Segment
// 5 starts at texel 20, with its integers in texel 23. The integers are taken as they are, and
// only the vec4 members go through uintBitsToFloat.
const char* const kGLSLBlocksPathTextureAccessors = R"GLSL(VEKGPUPathContour vekGetGPUPathContour(uint contourIndex)
{
    uint base = contourIndex * 3u;
    uvec4 counts = vekReadStorageTexel(vekGPUPathContoursTexture, base + 2u);
    VEKGPUPathContour contour;
    contour.bounds = uintBitsToFloat(vekReadStorageTexel(vekGPUPathContoursTexture, base));
    contour.startEnd = uintBitsToFloat(vekReadStorageTexel(vekGPUPathContoursTexture, base + 1u));
    contour.firstSegment = counts.x;
    contour.segmentsCount = counts.y;
    contour.closed = counts.z;
    contour.reserved0 = counts.w;
    return contour;
}

VEKGPUPathSegment vekGetGPUPathSegment(uint segmentIndex)
{
    uint base = segmentIndex * 4u;
    uvec4 kinds = vekReadStorageTexel(vekGPUPathSegmentsTexture, base + 3u);
    VEKGPUPathSegment segment;
    segment.p0p1 = uintBitsToFloat(vekReadStorageTexel(vekGPUPathSegmentsTexture, base));
    segment.p2p3 = uintBitsToFloat(vekReadStorageTexel(vekGPUPathSegmentsTexture, base + 1u));
    segment.bounds = uintBitsToFloat(vekReadStorageTexel(vekGPUPathSegmentsTexture, base + 2u));
    segment.type = kinds.x;
    segment.contourIndex = kinds.y;
    segment.reserved0 = kinds.z;
    segment.reserved1 = kinds.w;
    return segment;
}

)GLSL";

// The fog of a fragment outside any light volume.
const char* const kGLSLBlocksPlainFog = R"GLSL(    if (environment.fogEndDistance > environment.fogStartDistance) {
        float fogFactor = clamp((inEyePos.z - environment.fogStartDistance) / (environment.fogEndDistance - environment.fogStartDistance), 0.0, 1.0);
        outColor.rgb *= pow(clamp(vec3(1.0) - environment.fogMaxDecay, 0.000001, 1.0), vec3(fogFactor));
    }
)GLSL";

// Mode 2 reads a texture of two stacked halves: in a 64 by 128 texture, cell (3, 5) has its light
// at (3, 5) and its data at (3, 69). The 0.0002 nudge settles points that lie on a cell border.
// Red 138 shifts the fog depth by 10, since 128 means none. Depth is measured along the horizontal
// part of the view axis, or as inEyePos.z when that part is almost zero. At full fog a cell
// without the fog flag keeps 1/32 of its visibility. Two braces stay open for the next pieces.
const char* const kGLSLBlocksGridVolumeStart = R"GLSL(    if (environment.lightVolumeEnabled != 0u) {
        vec4 lightVolumePos = environment.lightVolumeTransformMatrix * vec4(inWorldPos, 1.0);
        if (environment.lightVolumeEnabled == 2u) {
            vec2 gridSize = max(vec2(textureSize(lightVolumeTexture1, 0)) / vec2(1.0, 2.0), vec2(1.0));
            vec3 towardEye = transpose(mat3(environment.worldViewMatrix)) * inEyePos;
            vec3 volumeTowardEye = mat3(environment.lightVolumeTransformMatrix) * towardEye;
            ivec2 gridCell = ivec2(floor(lightVolumePos.xz * gridSize + sign(volumeTowardEye.xz) * 0.0002));
            gridCell = clamp(gridCell, ivec2(0), ivec2(gridSize) - ivec2(1));
            vec3 extraLight = texelFetch(lightVolumeTexture1, gridCell, 0).rgb;
            vec4 cellData = texelFetch(lightVolumeTexture1, gridCell + ivec2(0, int(gridSize.y)), 0);
            float depthOffset = round(cellData.r * 255.0) - 128.0;
            bool cellFog = cellData.g > 0.5;
            vec2 depthAxis = vec2(environment.worldViewMatrix[0].z, environment.worldViewMatrix[2].z);
            float eyeDepth = inEyePos.z;
            if (dot(depthAxis, depthAxis) > 0.000001) {
                eyeDepth = dot(towardEye.xz, depthAxis) / length(depthAxis);
            }
            float fogSpan = environment.fogEndDistance - environment.fogStartDistance;
            float fogAmount = 0.0;
            if (fogSpan > 0.0) {
                fogAmount = clamp((eyeDepth + depthOffset - environment.fogStartDistance) / fogSpan, 0.0, 1.0);
            }
            float visibility = 1.0 - fogAmount * (cellFog ? 1.0 : 31.0 / 32.0);
            vec3 lighting = vec3(visibility) + extraLight * (cellFog ? visibility : 1.0);
            if (cellFog) {
                outColor.rgb *= lighting;
                outColor.rgb += environment.fogMaxDecay * fogAmount;
            } else {
                outColor.rgb *= min(vec3(1.0), lighting);
            }
)GLSL";

// Uses the visibility variable declared in the piece before it, so it must be written before the
// brace that ends the mode 2 branch.
const char* const kGLSLBlocksGridVolumeEmission = "            outColor.rgb += surfaceEmission * visibility;\n";

// Closes the mode 2 branch and opens the one for other nonzero modes, where the volume's color
// scales the surface directly.
const char* const kGLSLBlocksTextureVolumeStart = R"GLSL(        } else {
            vec4 volume = texture(lightVolumeTexture1, lightVolumePos.xz, 0.0);
            outColor.rgb *= volume.rgb;
)GLSL";

// Comes before the fog of this branch, so the fog dims the emission along with the surface.
const char* const kGLSLBlocksTextureVolumeEmission = "            outColor.rgb += surfaceEmission;\n";

// The volume's alpha scales the fog decay. With decay 0.75, alpha 1 and a fog factor of 0.5, the
// color is multiplied by the square root of 0.25, which is 0.5. The lower clamp avoids pow with a
// base of 0, which GLSL leaves undefined for an exponent of 0.
const char* const kGLSLBlocksTextureVolumeFog = R"GLSL(            if (environment.fogEndDistance > environment.fogStartDistance) {
                float fogFactor = clamp((inEyePos.z - environment.fogStartDistance) / (environment.fogEndDistance - environment.fogStartDistance), 0.0, 1.0);
                outColor.rgb *= pow(clamp(vec3(1.0) - environment.fogMaxDecay * volume.a, 0.000001, 1.0), vec3(fogFactor));
            }
        }
    } else {
)GLSL";

// The plain fog one level deeper, for the branch without a light volume.
const char* const kGLSLBlocksNestedFog = R"GLSL(        if (environment.fogEndDistance > environment.fogStartDistance) {
            float fogFactor = clamp((inEyePos.z - environment.fogStartDistance) / (environment.fogEndDistance - environment.fogStartDistance), 0.0, 1.0);
            outColor.rgb *= pow(clamp(vec3(1.0) - environment.fogMaxDecay, 0.000001, 1.0), vec3(fogFactor));
        }
    }
)GLSL";

}  // namespace

// The digits repeat the two constants in the header and must change with them. Pushed bits
// 0x00010045, for example, read as 0x00010401: the 2D bits 0x4 and 0x40 are dropped and 0x400 is
// added. The extern declaration in the header gives this const pointer external linkage.
const char* const VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS = "((pushConsts.attributeBits & 0xFFFF1C01u) | 0x00000400u)";

void vekGLSLReplaceAll(std::string& p_text, const std::string& p_search, const std::string& p_replacement)
{
    // One pass: the time follows the text's length, however many matches.
    size_t at = p_text.find(p_search);
    // An empty search string would match at the same position forever, because copied would never
    // move forward.
    if (p_search.empty() || at == std::string::npos) {
        return;
    }
    std::string result;
    result.reserve(p_text.size());
    size_t copied = 0;
    // At the top of each round, result holds the finished form of everything before copied.
    // Replacing X by YY in aXbX appends a and YY, then b and YY, and leaves an empty tail.
    while (at != std::string::npos) {
        result.append(p_text, copied, at - copied).append(p_replacement);
        copied = at + p_search.size();
        at = p_text.find(p_search, copied);
    }
    // The tail may be empty: copied can equal the text's length, which append accepts as a start
    // position.
    result.append(p_text, copied, std::string::npos);
    p_text.swap(result);
}

uint32_t vekGLSL3DEnvironmentVariant(uint32_t p_lightVolumeMode, float p_fogStart, float p_fogEnd,
                                     bool_t p_sceneLights)
{
    const uint32_t fog = p_fogEnd > p_fogStart ? 1u : 0u;
    const uint32_t lights = p_sceneLights ? 6u : 0u;
    // Mode 2 with fog and scene lights gives 4 + 1 + 6 = 11, the highest variant. A mode above 2
    // must not reach the formula, as its values would overlap those of other settings.
    return p_lightVolumeMode <= 2 ? p_lightVolumeMode * 2 + fog + lights : VEK_GLSL_3D_ENVIRONMENT_UNFIXED;
}

GLSL3DEnvironment vekGLSL3DEnvironmentOf(uint32_t p_variant)
{
    GLSL3DEnvironment fixed;
    // Undoes the packing: 11 % 6 is 5, and 5 / 2 is mode 2. The fog test can use the whole value
    // because the 6 added for scene lights is even and leaves the parity alone. The input must be
    // below VEK_GLSL_3D_ENVIRONMENT_VARIANTS, which the caller below checks.
    fixed.m_lightVolumeMode = p_variant % 6 / 2;
    fixed.m_fog = p_variant % 2 != 0 ? 1 : 0;
    fixed.m_sceneLights = p_variant >= 6 ? 1 : 0;
    return fixed;
}

String vekGLSL3DDrawShader(const String& p_text, uint32_t p_environment)
{
    std::string text(p_text.getData(), p_text.getLength());
    // The replacement contains the search text itself, which works only because vekGLSLReplaceAll
    // never searches what it has inserted.
    vekGLSLReplaceAll(text, "pushConsts.attributeBits", VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS);
    if (p_environment < VEK_GLSL_3D_ENVIRONMENT_VARIANTS) {
        const GLSL3DEnvironment fixed = vekGLSL3DEnvironmentOf(p_environment);
        const std::string mode = std::to_string(fixed.m_lightVolumeMode) + "u";
        // The search includes the instance name, so the reads change while the member's
        // declaration in the uniform block, and with it the layout, stays.
        vekGLSLReplaceAll(text, "environment.lightVolumeEnabled", mode.c_str());
        vekGLSLReplaceAll(text, "environment.sceneLightsEnabled", fixed.m_sceneLights ? "1u" : "0u");
        // Two equal distances make the shader's end > start test false. With fog on, the distances
        // remain uniform reads, since the variant records only that fog is on and not its range.
        if (!fixed.m_fog) {
            vekGLSLReplaceAll(text, "environment.fogStartDistance", "0.0");
            vekGLSLReplaceAll(text, "environment.fogEndDistance", "0.0");
        }
    }
    return String(text.c_str(), text.size());
}

String vekGLSL2DDrawShader(const String& p_text, uint32_t p_bits)
{
    std::string text(p_text.getData(), p_text.getLength());
    char bits[16];
    // The text is 11 characters plus the terminator and fits the 16 bytes; 0x41 becomes
    // 0x00000041u.
    std::snprintf(bits, sizeof(bits), "0x%08Xu", p_bits);
    vekGLSLReplaceAll(text, "pushConsts.attributeBits", bits);
    vekGLSLReplaceAll(text, "environment.lightVolumeEnabled", "0u");
    vekGLSLReplaceAll(text, "environment.fogStartDistance", "0.0");
    vekGLSLReplaceAll(text, "environment.fogEndDistance", "0.0");
    return String(text.c_str(), text.size());
}

void vekGLSLWriteAttributeBitDefines(String& p_out)
{
    size_t width = 0;
    for (const GLSLBlocksAttributeBit& bit : kGLSLBlocksAttributeBits) {
        width = std::strlen(bit.m_name) > width ? std::strlen(bit.m_name) : width;
    }
    p_out.pushBackAsciiCharacter('\n');
    for (const GLSLBlocksAttributeBit& bit : kGLSLBlocksAttributeBits) {
        p_out.pushBackUTF8String("#define ");
        p_out.pushBackUTF8String(bit.m_name);
        // The <= writes one space more than the difference in length, so even the longest name is
        // separated from its value. The longest has 34 characters and gets 1 space;
        // ATTRIBUTE_BIT_DRAW_3D has 21 and gets 14.
        for (size_t pad = std::strlen(bit.m_name); pad <= width; ++pad) {
            p_out.pushBackAsciiCharacter(' ');
        }
        p_out.pushBackUTF8String(bit.m_value);
        p_out.pushBackAsciiCharacter('\n');
    }
    p_out.pushBackAsciiCharacter('\n');
}

void vekGLSLWriteEnvironmentBlock(String& p_out)
{
    p_out.pushBackUTF8String(kGLSLBlocksEnvironment);
}

void vekGLSLWriteTransformBlock(String& p_out)
{
    p_out.pushBackUTF8String(kGLSLBlocksTransform);
}

void vekGLSLWriteStorageTexelReader(String& p_out)
{
    p_out.pushBackUTF8String(kGLSLBlocksStorageTexelReader);
}

void vekGLSLWriteBoneMatrixAccess(String& p_out, bool_t p_textureData)
{
    if (!p_textureData) {
        p_out.pushBackUTF8String(kGLSLBlocksBoneStorage);
        return;
    }
    // The sampler and the texel reader must precede the accessor that uses them. The path data
    // writer's texture form writes the same reader, so one shader can take only one of the two, as
    // GLSL rejects a second definition.
    p_out.pushBackUTF8String(kGLSLBlocksBoneTextureSampler);
    vekGLSLWriteStorageTexelReader(p_out);
    p_out.pushBackUTF8String(kGLSLBlocksBoneTexture);
}

void vekGLSLWriteGPUPathDataAccess(String& p_out, bool_t p_textureData, uint32_t p_uniformBufferBindingCount)
{
    p_out.pushBackUTF8String(kGLSLBlocksPathStructs);
    // With 2 uniform buffers the contours get binding 3 and the segments binding 4, in both the
    // texture and the storage form.
    const uint32_t contours = p_uniformBufferBindingCount + 1;
    const uint32_t segments = p_uniformBufferBindingCount + 2;
    if (p_textureData) {
        // The formatted String is a temporary that lives until the end of the full statement, so
        // the pointer from getData stays valid during the call.
        p_out.pushBackUTF8String(
            String::format("layout(binding = %u) uniform highp usampler2D vekGPUPathContoursTexture;\n", contours)
                .getData());
        p_out.pushBackUTF8String(
            String::format("layout(binding = %u) uniform highp usampler2D vekGPUPathSegmentsTexture;\n\n", segments)
                .getData());
        vekGLSLWriteStorageTexelReader(p_out);
        p_out.pushBackUTF8String(kGLSLBlocksPathTextureAccessors);
        return;
    }
    p_out.pushBackUTF8String(
        String::format("layout(std430, binding = %u) readonly buffer VEKGPUPathContoursSSBO\n{\n"
                       "    VEKGPUPathContour vekGPUPathContours[];\n};\n\n",
                       contours)
            .getData());
    p_out.pushBackUTF8String(
        String::format("layout(std430, binding = %u) readonly buffer VEKGPUPathSegmentsSSBO\n{\n"
                       "    VEKGPUPathSegment vekGPUPathSegments[];\n};\n\n",
                       segments)
            .getData());
    p_out.pushBackUTF8String(kGLSLBlocksPathStorageAccessors);
}

void vekGLSLWriteLightVolumeAndFog(String& p_out, bool_t p_lightVolumes, bool_t p_emission)
{
    if (!p_lightVolumes) {
        p_out.pushBackUTF8String(kGLSLBlocksPlainFog);
        return;
    }
    // The pieces form one nested if and balance their braces only together and in this order; the
    // last one closes the outer block. The text expects outColor in scope and, with p_emission, a
    // surfaceEmission declared before it.
    p_out.pushBackUTF8String(kGLSLBlocksGridVolumeStart);
    if (p_emission) {
        p_out.pushBackUTF8String(kGLSLBlocksGridVolumeEmission);
    }
    p_out.pushBackUTF8String(kGLSLBlocksTextureVolumeStart);
    if (p_emission) {
        p_out.pushBackUTF8String(kGLSLBlocksTextureVolumeEmission);
    }
    p_out.pushBackUTF8String(kGLSLBlocksTextureVolumeFog);
    p_out.pushBackUTF8String(kGLSLBlocksNestedFog);
}

}  // namespace vek
