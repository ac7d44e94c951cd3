/*
 * Writes the last part of a fragment shader: the lighting functions the material needs, then the
 * body of main. glslFragmentMainStages first turns the material's stages into GLSL expression
 * strings and appends samplers and functions, which have to stand outside main.
 * vekGLSLWriteFragmentMain then pastes those strings into statements that all work on one
 * variable, outColor. The statement order is part of the result: surface color and lighting,
 * opacity, path and mask coverage, emission, fog, and finally the alpha tests. An empty expression
 * string means that a stage contributes nothing, and the code branches on that throughout.
 */
#include "vek_graphics/shaders/vek_glsl_fragment_main.h"

#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_graphics/shaders/vek_glsl_generator.h"
#include "vek_graphics/shaders/vek_glsl_library_functions.h"
#include "vek_graphics/shaders/vek_glsl_literals.h"

namespace vek {

namespace {

// The expressions of the stages, solved after the node pass.
struct GLSLFragmentMainExpressions {
    // Each member is GLSL text for use inside a statement. The base color is always filled in;
    // metallic and roughness get defaults only with metallic-roughness shading. The others may
    // stay empty, in which case the statement or factor that would use them is left out.
    String m_baseColor;
    String m_lightingCall;
    String m_opacity;
    String m_emission;
    String m_metallic;
    String m_roughness;
    String m_ambientOcclusion;
    String m_normalMap;
};

// Yields null both for an unconnected input and for an object that is not a material node, so
// callers need only one test.
IMaterialNode* glslFragmentMainNode(const ObjectInputGUIDReference& p_input)
{
    return dynamic_cast<IMaterialNode*>(p_input.getObject());
}

String glslFragmentMainSolve(GLSLConversion& p_conversion, const ObjectInputGUIDReference& p_input,
                             bool_t p_decodeColor)
{
    IMaterialNode* node = glslFragmentMainNode(p_input);
    // The empty string tells the caller that there is no input, and each caller chooses its own
    // default or omits the term.
    if (node == nullptr) {
        return String();
    }
    // The input index selects which of the node's outputs is read. The output map and the budget
    // belong to the conversion and are shared between calls, so earlier solves count against later
    // ones.
    return p_conversion.m_generator->solveMaterialNodeOutputs(p_conversion.m_outputs, node, p_decodeColor,
                                                              p_input.getInputIndex(), 0, p_conversion.m_budget);
}

String glslFragmentMainSolveScalar(GLSLConversion& p_conversion, const ObjectInputGUIDReference& p_input)
{
    return p_conversion.m_generator->solveScalarMaterialNodeInput(p_conversion.m_outputs, p_input,
                                                                  p_conversion.m_budget);
}

bool_t glslFragmentMainStageOn(const IMaterialStage* p_stage)
{
    return p_stage != nullptr && p_stage->isEnabled();
}

void glslFragmentMainAppend(String& p_out, const String& p_text)
{
    p_out.pushBackUTF8SubString(p_text.getData(), p_text.getLength());
}

// Stage expressions and lighting selection, writing the lighting functions
// the material needs.
void glslFragmentMainStages(GLSLConversion& p_conversion, GLSLFragmentMainExpressions& p_expressions, String& p_out)
{
    const IMaterial* material = p_conversion.m_material;

    const IBaseColorMaterialStage* baseColorStage = material->getBaseColorStage();
    if (glslFragmentMainStageOn(baseColorStage)) {
        p_expressions.m_baseColor = glslFragmentMainSolve(p_conversion, baseColorStage->getInput(), p_conversion.m_pbr);
    }
    // Also covers a stage that is enabled but has no node or solves to nothing; the surface is
    // then opaque black, and main always has a value to start from.
    if (p_expressions.m_baseColor.isEmpty()) {
        p_expressions.m_baseColor = String("vec4(0.0, 0.0, 0.0, 1.0)");
    }

    const ILightingMaterialStage* lighting = material->getLightingStage();
    const bool_t lightingOn = glslFragmentMainStageOn(lighting);
    // The inputs are read only after lightingOn has shown the stage to be non-null. An enabled
    // stage with none of the three color inputs connected writes no lighting call, so the base
    // color is used unlit unless metallic-roughness shading applies.
    const bool_t legacy = lightingOn && static_cast<uint32_t>(material->getShadingModel()) != 1 &&
                          (glslFragmentMainNode(lighting->getAmbient()) != nullptr ||
                           glslFragmentMainNode(lighting->getDiffuse()) != nullptr ||
                           glslFragmentMainNode(lighting->getSpecular()) != nullptr);

    // Both lighting kinds share the scene-light functions, which are written once here, ahead of
    // the functions of either kind. The two extra samplers follow the image slots: with a base of
    // 3 and 8 slots, environmentProbe gets binding 11 and shadowMap 12.
    if (p_conversion.m_pbr || (legacy && p_conversion.m_hasNormals)) {
        vekGLSLLine(p_out, String::format("layout (binding = %u) uniform sampler2D shadowMap;",
                                          p_conversion.m_imageTextureBase + p_conversion.m_imageTextureSlotCount + 1));
        vekGLSLLine(p_out, "");
        vekGLSLWriteSceneLightFunctions(p_out);
    }

    if (p_conversion.m_pbr) {
        if (lightingOn) {
            p_expressions.m_metallic = glslFragmentMainSolveScalar(p_conversion, lighting->getMetallic());
            p_expressions.m_roughness = glslFragmentMainSolveScalar(p_conversion, lighting->getRoughness());
            p_expressions.m_ambientOcclusion =
                glslFragmentMainSolveScalar(p_conversion, lighting->getAmbientOcclusion());
            // The normal map is transformed by inTbnMatrix in main, so it is solved only when the
            // layout supplies a tangent frame.
            if (p_conversion.m_hasTangentFrame) {
                p_expressions.m_normalMap = glslFragmentMainSolve(p_conversion, lighting->getNormalMap(), 0);
            }
        }
        // Applied outside the lightingOn test, so a material with its lighting stage off still
        // gets valid operands. Ambient occlusion has no default because an empty one simply drops
        // its factor.
        if (p_expressions.m_metallic.isEmpty()) {
            p_expressions.m_metallic = String("0.0");
        }
        if (p_expressions.m_roughness.isEmpty()) {
            p_expressions.m_roughness = String("0.5");
        }
        vekGLSLLine(p_out, String::format("layout (binding = %u) uniform sampler2D environmentProbe;",
                                          p_conversion.m_imageTextureBase + p_conversion.m_imageTextureSlotCount));
        // The macros are written before the functions that follow, since the preprocessor expands
        // a name only after its definition.
        vekGLSLLine(p_out, String::format("#define PROBE_SPECULAR_LEVELS %u", VEK_GLSL_PROBE_SPECULAR_LEVELS));
        vekGLSLLine(p_out, String::format("#define PROBE_TILE_COUNT %u", VEK_GLSL_PROBE_TILE_COUNT));
        vekGLSLLine(p_out, "");
        vekGLSLWritePBRFunctions(p_out);
    }

    if (legacy) {
        String ambient = glslFragmentMainSolve(p_conversion, lighting->getAmbient(), 0);
        String diffuse = glslFragmentMainSolve(p_conversion, lighting->getDiffuse(), 0);
        String specular = glslFragmentMainSolve(p_conversion, lighting->getSpecular(), 0);
        String normalMap;
        if (p_conversion.m_hasTangentFrame) {
            normalMap = glslFragmentMainSolve(p_conversion, lighting->getNormalMap(), 0);
        }
        // The lighting function takes these three colors as fixed arguments, so an unconnected
        // input is passed as a constant. The normal map is different: without one, its argument is
        // left out.
        if (ambient.isEmpty()) {
            ambient = String("vec4(0.0, 0.0, 0.0, 0.0)");
        }
        if (diffuse.isEmpty()) {
            diffuse = String("vec4(0.0, 0.0, 0.0, 1.0)");
        }
        if (specular.isEmpty()) {
            specular = String("vec4(0.0, 0.0, 0.0, 0.0)");
        }
        // The normal-map flag given here and the optional fourth argument below test the same
        // string, which keeps the written function and its call in agreement.
        vekGLSLWriteLegacyLightingFunction(p_out, !normalMap.isEmpty(), p_conversion.m_hasNormals,
                                           lighting->getShininess(), lighting->getStrength());
        String call("lightingMaterialStage(");
        glslFragmentMainAppend(call, ambient);
        call.pushBackUTF8String(", ");
        glslFragmentMainAppend(call, diffuse);
        call.pushBackUTF8String(", ");
        glslFragmentMainAppend(call, specular);
        if (!normalMap.isEmpty()) {
            call.pushBackUTF8String(", ");
            glslFragmentMainAppend(call, normalMap);
        }
        call.pushBackAsciiCharacter(')');
        p_expressions.m_lightingCall = call;
    }

    const IEmissiveMaterialStage* emissive = material->getEmissiveStage();
    if (glslFragmentMainStageOn(emissive)) {
        // Takes the same decode flag as the base color, so both colors are treated alike before
        // they are added together.
        p_expressions.m_emission = glslFragmentMainSolve(p_conversion, emissive->getInput(), p_conversion.m_pbr);
    }
    const IOpacityMaterialStage* opacity = material->getOpacityStage();
    if (glslFragmentMainStageOn(opacity)) {
        p_expressions.m_opacity = glslFragmentMainSolveScalar(p_conversion, opacity->getInput());
    }
}

void glslFragmentMainPBR(const GLSLFragmentMainExpressions& p_expressions, String& p_out)
{
    // 2D draws and the shadow pass skip this block and keep the base color as it is.
    vekGLSLLine(p_out, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u && "
                       "(pushConsts.attributeBits & ATTRIBUTE_BIT_SHADOW_PASS) == 0u) {");
    vekGLSLLine(p_out, "        vec3 normal = normalize(inNormal);");
    if (!p_expressions.m_normalMap.isEmpty()) {
        // Maps a sample from 0..1 to -1..1, so (0.5, 0.5, 1.0) becomes (0, 0, 1). With the vector
        // on the left, each component is a dot product with a matrix column; swapping the operands
        // would apply the transpose.
        vekGLSLLine(p_out, String::format("        vec3 mappedNormal = ((%s).xyz * 2.0 - 1.0) * inTbnMatrix;",
                                          p_expressions.m_normalMap.getData()));
        // Normalizing a zero vector is undefined, so a mapped normal shorter than about 0.0001 is
        // ignored and the interpolated one stays.
        vekGLSLLine(p_out, "        if (dot(mappedNormal, mappedNormal) > 0.00000001) {");
        vekGLSLLine(p_out, "            normal = normalize(mappedNormal);");
        vekGLSLLine(p_out, "        }");
    }
    // Saved before outColor.rgb is overwritten by the direct lighting, because the environment
    // term still needs the surface color.
    vekGLSLLine(p_out, "        vec3 pbrBaseColor = clamp(outColor.rgb, 0.0, 1.0);");
    vekGLSLLine(p_out, String::format("        float metallic = %s;", p_expressions.m_metallic.getData()));
    vekGLSLLine(p_out, String::format("        float roughness = %s;", p_expressions.m_roughness.getData()));
    vekGLSLLine(p_out, "        outColor.rgb = vekDirectSceneLighting(pbrBaseColor, normal, metallic, roughness);");
    vekGLSLLine(p_out, "        if ((pushConsts.attributeBits & ATTRIBUTE_BIT_ENVIRONMENT_PROBE) != 0u && "
                       "environment.environmentProbeIntensity > 0.0) {");
    String probe("            outColor.rgb += vekEnvironmentLighting(pbrBaseColor, normal, metallic, roughness) * "
                 "environment.environmentProbeIntensity");
    // Occlusion scales only the environment term; direct lighting has already been stored in
    // outColor.
    if (!p_expressions.m_ambientOcclusion.isEmpty()) {
        probe.pushBackUTF8String(" * clamp(");
        glslFragmentMainAppend(probe, p_expressions.m_ambientOcclusion);
        probe.pushBackUTF8String(", 0.0, 1.0)");
    }
    probe.pushBackAsciiCharacter(';');
    vekGLSLLine(p_out, probe);
    vekGLSLLine(p_out, "        }");
    vekGLSLLine(p_out, "    }");
}

// pathAA is the size of a pixel in path units, kept above zero for the division. A stroke of
// radius 2 with pathAA 1 has coverage 0.5 at distance 2, 0.25 at 2.25 and none from 2.5 on. A fill
// uses the same ramp, with the sign of the distance taken from the inside test. A stroked box
// takes the general path branch, and fragments without coverage are discarded.
const char* const kGLSLFragmentMainPathCoverage = R"GLSL(    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_RENDERING) != 0u) {
        if ((pushConsts.attributeBits & ATTRIBUTE_BIT_BOX_RENDERING) != 0u && (pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_STROKE) == 0u) {
            float boxCoverage = vekGPUBoxCoverage(inPathPosition);
            if (boxCoverage <= 0.0) {
                discard;
            }
            outColor.a *= boxCoverage;
        } else {
            float pathDistance = vekGPUPathDistance(inPathPosition);
            float pathAA = max(max(length(dFdx(inPathPosition)), length(dFdy(inPathPosition))), 0.000001);
            float pathCoverage = 0.0;
            if ((pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_STROKE) != 0u) {
                pathCoverage = clamp((pushConsts.pathStrokeRadius - pathDistance) / pathAA + 0.5, 0.0, 1.0);
            } else {
                float signedDistance = vekGPUPathContains(inPathPosition) ? pathDistance : -pathDistance;
                pathCoverage = clamp(signedDistance / pathAA + 0.5, 0.0, 1.0);
            }
            if (pathCoverage <= 0.0) {
                discard;
            }
            outColor.a *= pathCoverage;
        }
    }
)GLSL";

const char* const kGLSLFragmentMainTextureMask = R"GLSL(    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_USE_TEXTURE_MASK) != 0u) {
        vec4 glyph = texture(imageTextureMask1, inUVMask, 0);
        if ((pushConsts.attributeBits & ATTRIBUTE_BIT_COLOR_GLYPH) != 0u) {
            outColor.rgb = glyph.a > 0.0 ? glyph.rgb / glyph.a : vec3(0.0);
            outColor.a *= glyph.a;
        } else {
            outColor.a *= glyph.r;
        }
    }
)GLSL";

}  // namespace

void vekGLSLWriteFragmentMain(GLSLConversion& p_conversion, String& p_fragment)
{
    GLSLFragmentMainExpressions expressions;
    // Must run before main is opened, since it appends global declarations to the same text and
    // GLSL does not allow functions inside functions.
    glslFragmentMainStages(p_conversion, expressions, p_fragment);
    const IMaterial* material = p_conversion.m_material;

    vekGLSLLine(p_fragment, "void main()");
    vekGLSLLine(p_fragment, "{");
    if (!expressions.m_lightingCall.isEmpty()) {
        vekGLSLLine(p_fragment, String::format("    vec4 outBaseColor = %s;", expressions.m_baseColor.getData()));
        vekGLSLLine(p_fragment,
                    String::format("    vec4 outLightingColor = %s;", expressions.m_lightingCall.getData()));
        // Lighting is added to the base color, while the two alphas are multiplied.
        vekGLSLLine(p_fragment, "    vec4 outColor = vec4(outBaseColor.rgb + outLightingColor.rgb, outBaseColor.a * "
                                "outLightingColor.a);");
    } else {
        vekGLSLLine(p_fragment, String::format("    vec4 outColor = %s;", expressions.m_baseColor.getData()));
    }
    if (p_conversion.m_pbr) {
        glslFragmentMainPBR(expressions, p_fragment);
    }
    if (!expressions.m_opacity.isEmpty()) {
        vekGLSLLine(p_fragment,
                    String::format("    outColor.a *= clamp(%s, 0.0, 1.0);", expressions.m_opacity.getData()));
    }
    if (p_conversion.hasPathCoverage()) {
        p_fragment.pushBackUTF8String(kGLSLFragmentMainPathCoverage);
    }
    if (p_conversion.m_textureMaskCount != 0) {
        p_fragment.pushBackUTF8String(kGLSLFragmentMainTextureMask);
    }
    const bool_t lightVolumes = p_conversion.m_lightVolumeTextureCount != 0;
    const bool_t emission = !expressions.m_emission.isEmpty();
    // Emission comes after the mask, which may overwrite outColor.rgb, and before the fog. With
    // light volumes it is added here only for mode 0; the block below adds it for the other modes,
    // each with its own fog handling.
    if (emission) {
        vekGLSLLine(p_fragment,
                    String::format("    vec3 surfaceEmission = (%s).rgb;", expressions.m_emission.getData()));
        vekGLSLLine(p_fragment, lightVolumes ? "    if (environment.lightVolumeEnabled == 0) outColor.rgb += "
                                               "surfaceEmission;"
                                             : "    outColor.rgb += surfaceEmission;");
    }
    vekGLSLWriteLightVolumeAndFog(p_fragment, lightVolumes, emission);

    const float threshold = material->getDiscardAlphaThreshold();
    const uint32_t alphaMode = static_cast<uint32_t>(material->getAlphaMode());
    // A positive threshold applies to 2D and 3D draws alike, except that an opaque material gets
    // the extra condition and is tested in 2D draws only.
    if (threshold > 0.0f) {
        vekGLSLLine(p_fragment, String::format("    if (outColor.a < %s%s) discard;",
                                               vekGLSLFormatFloat(threshold).getData(),
                                               alphaMode == VEK_ALPHA_MODE_OPAQUE
                                                   ? " && (pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) == 0u"
                                                   : ""));
    } else if (alphaMode == VEK_ALPHA_MODE_CUTOUT) {
        // A cutout material without a threshold falls back to 0.5, and only in 3D draws.
        vekGLSLLine(p_fragment,
                    "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u && outColor.a < 0.5) discard;");
    }
    // Has to follow the discard test: with alpha already set to 1.0, a default-mode material with
    // a threshold of 0.5 would never discard a fragment in a 3D draw.
    if (alphaMode == VEK_ALPHA_MODE_DEFAULT || alphaMode == VEK_ALPHA_MODE_OPAQUE) {
        vekGLSLLine(p_fragment, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u) outColor.a = 1.0;");
    }
    vekGLSLLine(p_fragment, "    outFragColor = outColor;");
    vekGLSLLine(p_fragment, "}");
}

}  // namespace vek
