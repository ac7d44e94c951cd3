// Pattern, sRGB, shadow, scene-light, metallic-roughness, probe and legacy
// lighting functions.
#include "vek_graphics/shaders/vek_glsl_library_functions.h"

#include "vek_graphics/shaders/vek_glsl_literals.h"

namespace vek {

namespace {

// Finds the parameter t at which the circle interpolated from (c0, r0) to (c1, r1) passes through
// p, by solving a*t*t + b*t + c = 0. When a is near zero the equation is linear, and when b is
// too, 0 avoids a division by zero. A negative discriminant is clamped to 0 before the root.
// Taking max of both roots matters because a negative a swaps their order. With both centres at
// the origin, radii 0 and 10 and p = (5, 0), a is -100, b is 0 and c is 25; the roots are -0.5 and
// 0.5, giving 0.5.
const char* const kGLSLLightingRadialPattern = R"GLSL(float vekPatternRadialParameter(vec2 p, vec2 c0, float r0, vec2 c1, float r1)
{
    vec2 dc = c1 - c0;
    float dr = r1 - r0;
    vec2 pc = p - c0;
    float a = dot(dc, dc) - dr * dr;
    float b = -2.0 * (dot(pc, dc) + r0 * dr);
    float c = dot(pc, pc) - r0 * r0;
    if (abs(a) < 0.000001) {
        if (abs(b) < 0.000001) {
            return 0.0;
        }
        return -c / b;
    }
    float root = sqrt(max(b * b - 4.0 * a * c, 0.0));
    return max((-b + root) / (2.0 * a), (-b - root) / (2.0 * a));
}

)GLSL";

// Decodes texels before blending, because filtering encoded values would give a different colour.
// A clear bit in textureLinearMask takes one sample; a set bit fetches four texels and blends them
// here, so wrapping must also be done by hand. Each binding has four mode bits, two per axis:
// binding 2 reads bits 8 to 11. Mode 1 repeats, mode 2 mirrors, others clamp. In a size of 4,
// position 5 mirrors to min(5, 8 - 1 - 5) = 2, and position -1 to 0. Subtracting 0.5 puts texel
// centres on whole numbers.
const char* const kGLSLLightingSRGB = R"GLSL(vec4 vekDecodeSRGB(vec4 texel)
{
    vec3 low = texel.rgb / 12.92;
    vec3 high = pow((texel.rgb + 0.055) / 1.055, vec3(2.4));
    return vec4(mix(high, low, lessThanEqual(texel.rgb, vec3(0.04045))), texel.a);
}

int vekWrapTexel(float position, int size, uint mode)
{
    if (mode == 1u) {
        return int(mod(position, float(size)));
    }
    if (mode == 2u) {
        float period = 2.0 * float(size);
        float offset = mod(position, period);
        return int(min(offset, period - 1.0 - offset));
    }
    return clamp(int(position), 0, size - 1);
}

vec4 vekSampleSRGB(highp sampler2D image, vec2 uv, uint binding)
{
    if ((pushConsts.textureLinearMask & (1u << binding)) == 0u) {
        return vekDecodeSRGB(textureLod(image, uv, 0.0));
    }
    ivec2 size = max(textureSize(image, 0), ivec2(1));
    vec2 position = uv * vec2(size) - 0.5;
    vec2 base = floor(position);
    vec2 fraction = position - base;
    uint modes = pushConsts.textureWrapModes >> (binding * 4u);
    uint modeX = modes & 3u;
    uint modeY = (modes >> 2u) & 3u;
    int x0 = vekWrapTexel(base.x, size.x, modeX);
    int x1 = vekWrapTexel(base.x + 1.0, size.x, modeX);
    int y0 = vekWrapTexel(base.y, size.y, modeY);
    int y1 = vekWrapTexel(base.y + 1.0, size.y, modeY);
    vec4 t00 = vekDecodeSRGB(texelFetch(image, ivec2(x0, y0), 0));
    vec4 t10 = vekDecodeSRGB(texelFetch(image, ivec2(x1, y0), 0));
    vec4 t01 = vekDecodeSRGB(texelFetch(image, ivec2(x0, y1), 0));
    vec4 t11 = vekDecodeSRGB(texelFetch(image, ivec2(x1, y1), 0));
    return mix(mix(t00, t10, fraction.x), mix(t01, t11, fraction.x), fraction.y);
}

)GLSL";

// Shadow views are tiles in one atlas, numbered by rows; a view outside 0 to 9 or a point outside
// the view counts as lit. Bias grows from one to three times params.y as the surface turns from
// the light. With valid near and far distances it is applied to distance and projected back, as
// perspective depth is not linear. The screen derivatives give the depth slope per texel, so each
// filter tap compares against the surface's own plane; a nearly singular determinant drops the
// slope. Taps are clamped to the tile to keep neighbouring views out. Radius 1 averages 9 taps.
const char* const kGLSLLightingSceneLights = R"GLSL(float vekShadowVisibility(int viewIndex, vec3 normal, vec3 lightDir, mat2x3 worldDerivatives)
{
    if (viewIndex < 0 || viewIndex >= 10) {
        return 1.0;
    }
    mat4 viewProjection = environment.shadowViewProjection[viewIndex];
    vec4 clip = viewProjection * vec4(inWorldPos, 1.0);
    if (clip.w <= 0.0) {
        return 1.0;
    }
    vec3 ndc = clip.xyz / clip.w;
    if (abs(ndc.x) > 1.0 || abs(ndc.y) > 1.0 || ndc.z < 0.0 || ndc.z > 1.0) {
        return 1.0;
    }
    vec4 params = environment.shadowParams[viewIndex];
    float tileSize = max(environment.shadowAtlas.x, 1.0);
    float bias = params.y * (1.0 + 2.0 * (1.0 - max(0.0, dot(normal, lightDir))));
    float receiverDepth = ndc.z - bias;
    float nearDistance = params.z;
    float farDistance = params.w;
    if (bias > 0.0 && 0.0 < nearDistance && nearDistance < farDistance) {
        float biasedDistance = max(nearDistance, clip.w - bias * (farDistance - nearDistance));
        receiverDepth = min((1.0 - nearDistance / biasedDistance) * farDistance / (farDistance - nearDistance), ndc.z - 1.0 / 65535.0);
    }
    vec4 clipDx = viewProjection * vec4(worldDerivatives[0], 0.0);
    vec4 clipDy = viewProjection * vec4(worldDerivatives[1], 0.0);
    vec3 ndcDx = (clipDx.xyz * clip.w - clip.xyz * clipDx.w) / (clip.w * clip.w);
    vec3 ndcDy = (clipDy.xyz * clip.w - clip.xyz * clipDy.w) / (clip.w * clip.w);
    vec2 texelDx = ndcDx.xy * 0.5 * tileSize;
    vec2 texelDy = ndcDy.xy * 0.5 * tileSize;
    float determinantXY = texelDx.x * texelDy.y - texelDx.y * texelDy.x;
    vec2 depthGradient = vec2(0.0);
    if (abs(determinantXY) > max(0.000000000001, 0.001 * length(texelDx) * length(texelDy))) {
        depthGradient = vec2(texelDy.y * ndcDx.z - texelDx.y * ndcDy.z, texelDx.x * ndcDy.z - texelDy.x * ndcDx.z) / determinantXY;
    }
    int tile = int(tileSize);
    int columns = max(1, textureSize(shadowMap, 0).x / tile);
    ivec2 tileOrigin = ivec2(viewIndex % columns, viewIndex / columns) * tile;
    vec2 texel = (ndc.xy * 0.5 + 0.5) * tileSize;
    ivec2 center = ivec2(floor(texel));
    int filterRadius = max(int(environment.shadowAtlas.y), 0);
    float lit = 0.0;
    float total = 0.0;
    for (int y = -filterRadius; y <= filterRadius; y++) {
        for (int x = -filterRadius; x <= filterRadius; x++) {
            ivec2 cell = clamp(center + ivec2(x, y), ivec2(0), ivec2(tile - 1));
            float depth = receiverDepth + dot(depthGradient, vec2(cell) + 0.5 - texel);
            if (depth <= texelFetch(shadowMap, tileOrigin + cell, 0).r) {
                lit += 1.0;
            }
            total += 1.0;
        }
    }
    return lit / total;
}

int vekPointShadowFace(vec3 fromLight)
{
    vec3 a = abs(fromLight);
    if (a.x >= a.y && a.x >= a.z) {
        return fromLight.x >= 0.0 ? 0 : 1;
    }
    if (a.y >= a.z) {
        return fromLight.y >= 0.0 ? 2 : 3;
    }
    return fromLight.z >= 0.0 ? 4 : 5;
}

float vekDirectionalShadow(int first, int count, vec3 normal, vec3 lightDir, mat2x3 worldDerivatives)
{
    float depth = inEyePos.z;
    for (int i = 0; i < count; i++) {
        int view = first + i;
        if (view < 0 || view >= 10) {
            break;
        }
        vec4 params = environment.shadowParams[view];
        if (params.x < depth) {
            continue;
        }
        float visibility = vekShadowVisibility(view, normal, lightDir, worldDerivatives);
        if (depth > params.z && params.x > params.z) {
            float nextVisibility = 1.0;
            if (i + 1 < count) {
                nextVisibility = vekShadowVisibility(view + 1, normal, lightDir, worldDerivatives);
            }
            visibility = mix(visibility, nextVisibility, smoothstep(params.z, params.x, depth));
        }
        return visibility;
    }
    return 1.0;
}

bool vekSampleSceneLight(uint index, vec3 normal, mat2x3 worldDerivatives, out vec3 lightDir, out vec3 radiance)
{
    lightDir = vec3(0.0);
    radiance = vec3(0.0);
    if (index >= 8u) {
        return false;
    }
    mat4 light = environment.pbrLights[index];
    int kind = int(light[0].w + 0.5);
    float intensity = light[1].w;
    if (intensity <= 0.0) {
        return false;
    }
    vec3 worldDir;
    float attenuation = 1.0;
    if (kind == 1) {
        worldDir = light[0].xyz;
        if (dot(worldDir, worldDir) <= 0.00000001) {
            return false;
        }
        worldDir = normalize(worldDir);
    } else {
        vec3 toLight = light[2].xyz - inWorldPos;
        float distanceSquared = dot(toLight, toLight);
        if (distanceSquared <= 0.00000001) {
            return false;
        }
        worldDir = toLight * inversesqrt(distanceSquared);
        attenuation = 1.0 / max(distanceSquared, 0.0001);
        float range = light[2].w;
        if (range > 0.0) {
            float ratio = distanceSquared / (range * range);
            attenuation *= clamp(1.0 - ratio * ratio, 0.0, 1.0);
        }
        if (kind == 3) {
            vec3 axis = light[0].xyz;
            if (dot(axis, axis) <= 0.00000001) {
                return false;
            }
            float cosine = dot(-worldDir, normalize(axis));
            float cone = clamp((cosine - light[3].y) / max(0.00001, light[3].x - light[3].y), 0.0, 1.0);
            attenuation *= cone * cone;
        }
    }
    if (attenuation <= 0.0) {
        return false;
    }
    lightDir = normalize(mat3(environment.worldViewMatrix) * worldDir);
    int shadowCount = int(light[3].w + 0.5);
    if (shadowCount > 0) {
        int first = int(light[3].z + 0.5);
        float eyeDepth = inEyePos.z;
        float shadowDistance = environment.shadowAtlas.z;
        float visibility = 1.0;
        if (kind == 1 && shadowCount > 1) {
            visibility = vekDirectionalShadow(first, shadowCount, normal, lightDir, worldDerivatives);
        } else if (shadowDistance <= 0.0 || eyeDepth <= shadowDistance) {
            if (kind == 2) {
                vec3 fromLight = inWorldPos - light[2].xyz;
                if (first >= 0 && first < 10 && length(fromLight) <= environment.shadowParams[first].w) {
                    visibility = vekShadowVisibility(first + vekPointShadowFace(fromLight), normal, lightDir, worldDerivatives);
                }
            } else {
                visibility = vekShadowVisibility(first, normal, lightDir, worldDerivatives);
            }
            if (shadowDistance > 0.0) {
                visibility = mix(visibility, 1.0, smoothstep(0.9 * shadowDistance, shadowDistance, eyeDepth));
            }
        }
        attenuation *= visibility;
    }
    radiance = light[1].rgb * intensity * attenuation;
    return true;
}

)GLSL";

// All directions are in eye space, and surfaces facing away from light or viewer return black. The
// roughness floor of 0.045 keeps a2 above zero, so the highlight stays finite when normal and
// halfway vector coincide. The probe is a vertical stack of tiles: specular levels first, then
// irradiance at index PROBE_SPECULAR_LEVELS, and a lookup table last. A level of 2.4 blends 60% of
// tile 2 with 40% of tile 3. Half-texel clamping in y stops filtering across tiles, while the
// outer columns take part in filtering at the horizontal seam.
const char* const kGLSLLightingPBR = R"GLSL(vec3 vekMetallicRoughness(vec3 baseColor, vec3 normal, float metallic, float roughness, vec3 lightDir)
{
    const float pi = 3.14159265;
    vec3 viewDir = normalize(inEyePos);
    float nl = dot(normal, lightDir);
    float nv = dot(normal, viewDir);
    if (nl <= 0.0 || nv <= 0.0) {
        return vec3(0.0);
    }
    float metal = clamp(metallic, 0.0, 1.0);
    float rough = clamp(roughness, 0.045, 1.0);
    float alpha = rough * rough;
    float a2 = alpha * alpha;
    vec3 halfway = normalize(lightDir + viewDir);
    float nh = max(dot(normal, halfway), 0.0);
    float vh = max(dot(viewDir, halfway), 0.0);
    float denominator = (1.0 - nh * nh) + a2 * nh * nh;
    float distribution = a2 / (pi * denominator * denominator);
    float visibility = 1.0 / ((nl + sqrt(a2 + (1.0 - a2) * nl * nl)) * (nv + sqrt(a2 + (1.0 - a2) * nv * nv)));
    float grazing = pow(1.0 - vh, 5.0);
    float dielectricFresnel = mix(0.04, 1.0, grazing);
    vec3 metalFresnel = mix(baseColor, vec3(1.0), grazing);
    vec3 fresnel = mix(vec3(dielectricFresnel), metalFresnel, metal);
    vec3 diffuse = baseColor * (1.0 - metal) * (1.0 - dielectricFresnel) / pi;
    return (diffuse + fresnel * distribution * visibility) * nl;
}

vec3 vekDirectSceneLighting(vec3 baseColor, vec3 normal, float metallic, float roughness)
{
    vec3 color = vec3(0.0);
    mat2x3 worldDerivatives = mat2x3(dFdx(inWorldPos), dFdy(inWorldPos));
    uint count = min(environment.pbrLightCount, 8u);
    for (uint i = 0u; i < count; i++) {
        vec3 lightDir;
        vec3 radiance;
        if (vekSampleSceneLight(i, normal, worldDerivatives, lightDir, radiance)) {
            color += vekMetallicRoughness(baseColor, normal, metallic, roughness, lightDir) * radiance;
        }
    }
    return color;
}

vec3 vekSampleProbeTile(vec2 uv, float tile, bool wraps)
{
    vec2 size = max(vec2(textureSize(environmentProbe, 0)), vec2(3.0, float(PROBE_TILE_COUNT)));
    float tileHeight = size.y / float(PROBE_TILE_COUNT);
    float x = uv.x * (size.x - 2.0);
    if (!wraps) {
        x = clamp(x, 0.5, size.x - 2.5);
    }
    float y = clamp(uv.y * tileHeight, 0.5, tileHeight - 0.5);
    vec2 position = vec2(1.0 + x, tile * tileHeight + y);
    return textureLod(environmentProbe, position / size, 0.0).rgb;
}

vec2 vekProbeDirectionUV(vec3 dir)
{
    const float pi = 3.14159265;
    vec3 d = normalize(dir);
    float angle = d.x == 0.0 ? sign(d.z) * pi * 0.5 : atan(d.z, d.x);
    float u = fract(angle / (2.0 * pi) + 0.5 - environment.environmentProbeYawTurns);
    float v = acos(clamp(d.y, -1.0, 1.0)) / pi;
    return vec2(u, v);
}

vec3 vekEnvironmentLighting(vec3 baseColor, vec3 normal, float metallic, float roughness)
{
    vec3 viewDir = normalize(inEyePos);
    float nv = dot(normal, viewDir);
    if (nv <= 0.0) {
        return vec3(0.0);
    }
    float metal = clamp(metallic, 0.0, 1.0);
    float rough = clamp(roughness, 0.0, 1.0);
    mat3 viewToWorld = transpose(mat3(environment.worldViewMatrix));
    vec3 worldNormal = viewToWorld * normal;
    vec3 worldReflected = viewToWorld * reflect(-viewDir, normal);
    float maxLevel = float(PROBE_SPECULAR_LEVELS - 1);
    float level = rough * maxLevel;
    float lowerLevel = floor(level);
    float upperLevel = min(lowerLevel + 1.0, maxLevel);
    vec2 reflectedUV = vekProbeDirectionUV(worldReflected);
    vec3 specular = mix(vekSampleProbeTile(reflectedUV, lowerLevel, true), vekSampleProbeTile(reflectedUV, upperLevel, true), fract(level));
    vec3 irradiance = vekSampleProbeTile(vekProbeDirectionUV(worldNormal), float(PROBE_SPECULAR_LEVELS), true);
    vec2 lookup = vekSampleProbeTile(vec2(nv, rough), float(PROBE_TILE_COUNT - 1), false).rg;
    vec3 f0 = mix(vec3(0.04), baseColor, metal);
    return irradiance * baseColor * 0.96 * (1.0 - metal) + specular * (f0 * lookup.x + lookup.y);
}

)GLSL";

// Leaves an if and a for loop open: the writer must add the line declaring highlight and then the
// end text, or the braces do not balance. The branch applies to 3D draws outside the shadow pass
// while scene lights are enabled. Ambient is capped at 1 and added once before the loop. Lights
// behind the surface are skipped, which also removes their highlight. Derivatives are taken before
// the loop because they are undefined in non-uniform control flow.
const char* const kGLSLLightingLegacySceneStart = R"GLSL(    if (environment.sceneLightsEnabled != 0u && (pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u && (pushConsts.attributeBits & ATTRIBUTE_BIT_SHADOW_PASS) == 0u) {
        vec3 color = diffuse.rgb * min(ambient.rgb, vec3(1.0));
        vec3 viewDir = normalize(inEyePos);
        mat2x3 worldDerivatives = mat2x3(dFdx(inWorldPos), dFdy(inWorldPos));
        uint count = min(environment.pbrLightCount, 8u);
        for (uint i = 0u; i < count; i++) {
            vec3 lightDir;
            vec3 radiance;
            if (!vekSampleSceneLight(i, normal, worldDerivatives, lightDir, radiance)) {
                continue;
            }
            float nl = dot(normal, lightDir);
            if (nl <= 0.0) {
                continue;
            }
            vec3 halfway = normalize(lightDir + viewDir);
)GLSL";

// Uses highlight from the line written just before it. The highlight is not scaled by nl, and
// alpha comes from diffuse unchanged by light. The return keeps the fixed light that follows from
// being added to the scene lights.
const char* const kGLSLLightingLegacySceneEnd = R"GLSL(            color += (diffuse.rgb * nl + specular.rgb * highlight) * radiance;
        }
        return vec4(color, diffuse.a);
    }
)GLSL";

}  // namespace

// The text depends on its parameters alone, so it needs no uniform or input declared before it.
void vekGLSLWriteRadialPatternFunction(String& p_out)
{
    p_out.pushBackUTF8String(kGLSLLightingRadialPattern);
}

// The text reads pushConsts, so the push constant block has to be declared earlier in the shader.
void vekGLSLWriteSRGBFunctions(String& p_out)
{
    p_out.pushBackUTF8String(kGLSLLightingSRGB);
}

// A light is a matrix whose columns hold direction and kind, colour and intensity, position and
// range, then cone cosines, first shadow view and shadow count. Kind 1 is directional, with its
// vector pointing towards the light; kind 3 adds a cone whose axis points away from it. The others
// fall off with squared distance, and a positive range fades them to zero: at half the range the
// factor is 1 - 0.25 * 0.25 = 0.9375. Adding 0.5 before int() rounds the counts stored as floats.
// A false result tells the calling loop to skip the light.
void vekGLSLWriteSceneLightFunctions(String& p_out)
{
    // With several shadow views, a directional light uses the first whose end depth, params.x,
    // reaches the fragment. Past params.z it blends into the next view, or to fully lit after the
    // last, which hides the change of view. This needs views ordered from near to far. A kind 2
    // light instead adds a face number from 0 to 5 to its first view, chosen by the largest axis
    // of the vector from the light, so its six views must be consecutive in the order +x, -x, +y,
    // -y, +z, -z.
    p_out.pushBackUTF8String(kGLSLLightingSceneLights);
}

// Must follow the scene-light functions in the output, since vekDirectSceneLighting calls
// vekSampleSceneLight and GLSL needs a function declared before its use.
void vekGLSLWritePBRFunctions(String& p_out)
{
    p_out.pushBackUTF8String(kGLSLLightingPBR);
}

// Assembles the function from fixed pieces and two literals. With p_hasNormals the output calls
// vekSampleSceneLight, so the scene-light functions must come earlier in the shader. p_normalMap
// changes the GLSL signature, so the call in the fragment main must pass a matching number of
// arguments.
void vekGLSLWriteLegacyLightingFunction(String& p_out, bool_t p_normalMap, bool_t p_hasNormals, float p_shininess,
                                        float p_strength)
{
    // Both values become part of the shader source, so different values give different shader
    // text. The named strings keep the character pointers valid for both format calls below.
    const String shininess = vekGLSLFormatFloat(p_shininess);
    const String strength = vekGLSLFormatFloat(p_strength);
    p_out.pushBackUTF8String("vec4 lightingMaterialStage(vec4 ambient, vec4 diffuse, vec4 specular");
    p_out.pushBackUTF8String(p_normalMap ? ", vec4 normalMap)\n" : ")\n");
    p_out.pushBackUTF8String("{\n");
    // Maps texel values from 0..1 to -1..1, so (0.5, 0.5, 1) becomes (0, 0, 1). The vector stands
    // left of the matrix, which multiplies by the transpose: that example picks the third row of
    // inTbnMatrix. Normalizing is needed in both forms because interpolation and filtering shorten
    // vectors.
    p_out.pushBackUTF8String(p_normalMap ? "    vec3 normal = normalize((normalMap.xyz * 2.0 - 1.0) * inTbnMatrix);\n"
                                         : "    vec3 normal = normalize(inNormal);\n");
    if (p_hasNormals) {
        p_out.pushBackUTF8String(kGLSLLightingLegacySceneStart);
        // Goes inside the open loop, where halfway and normal are in scope. The formatted
        // temporary lives until the end of the statement, so its pointer is still valid during the
        // append.
        p_out.pushBackUTF8String(
            String::format("            float highlight = pow(max(dot(halfway, normal), 0.0), %s) * %s;\n",
                           shininess.getData(), strength.getData())
                .getData());
        p_out.pushBackUTF8String(kGLSLLightingLegacySceneEnd);
    }
    // Reached in the shader when the scene-light branch is absent or its condition is false. One
    // constant direction then lights the surface.
    p_out.pushBackUTF8String("    vec3 lightVector = normalize(vec3(-0.3, -0.5, 1.0));\n");
    // The max with 0 keeps pow from receiving a negative base, for which GLSL leaves the result
    // undefined.
    p_out.pushBackUTF8String(
        String::format("    vec3 spec = specular.xyz * pow(max(dot(normalize(lightVector + normalize(inEyePos)), "
                       "normal), 0.0), %s) * %s;\n",
                       shininess.getData(), strength.getData())
            .getData());
    // The cap covers the sum of direct and ambient light: 0.7 and 0.5 add to 1.2 and count as 1,
    // so diffuse is never brightened beyond its own colour. The highlight is added after the cap
    // and can exceed it.
    p_out.pushBackUTF8String("    return vec4(spec + diffuse.xyz * min(max(dot(normal, lightVector), 0.0) + "
                             "ambient.xyz, vec3(1.0)), diffuse.w);\n");
    p_out.pushBackUTF8String("}\n\n");
}

}  // namespace vek
