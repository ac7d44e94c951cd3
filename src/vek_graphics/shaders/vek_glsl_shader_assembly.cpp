// The conversion of a device material to shaders: the inputs, the first
// walk over the nodes, the whole vertex shader and the fragment shader's
// declarations; the node pass and the fragment main follow.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_graphics/shaders/vek_glsl_conversion.h"
#include "vek_graphics/shaders/vek_glsl_fragment_main.h"
#include "vek_graphics/shaders/vek_glsl_generator.h"
#include "vek_graphics/shaders/vek_glsl_library_functions.h"
#include "vek_graphics/shaders/vek_glsl_node_code.h"

namespace vek {

// Copies the layout's attribute that a value node over T reads into the
// collected attributes.
template <typename T>
void vekGLSLCollectMaterialInputVertexAttribute(GLSLConversion& p_conversion, const IMaterialNode* p_node,
                                                const IVertexAttributesLayout* p_layout)
{
    // The class GUID the caller matched picks T, and the cast checks that the object really has
    // the value interface over that T. The layout may be null here, because the caller passes on
    // what the material returned.
    const IValueMaterialNode<T>* node = dynamic_cast<const IValueMaterialNode<T>*>(p_node);
    if (node == nullptr || p_layout == nullptr) {
        return;
    }
    const MaterialInput<T>& input = node->getValue();
    // inputIndex is an attribute location under this input type only, so for any other type it
    // must not be looked up in the layout.
    if (static_cast<uint32_t>(input.inputType) != VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE) {
        return;
    }
    const VertexAttributesMap& attributes = p_layout->getVertexAttributes();
    // A material may name an attribute its mesh layout lacks. Such an input gets no entry, so
    // neither stage declares a varying for it.
    if (!attributes.contains(input.inputIndex)) {
        VEK_LOG_TRACE("MaterialInput: Skip missing vertex attribute[%u]", input.inputIndex);
        return;
    }
    // The key is the attribute's location, so two nodes that read location 9 share one entry and
    // one varying.
    p_conversion.m_materialInputs.set(input.inputIndex, attributes.get(input.inputIndex));
}

namespace {

// GLSL allows nothing but blanks and comments ahead of #version, so both stages push this text
// first. The writers append, so the strings handed to the conversion should be empty.
const char* const kGLSLAssemblyHeader = "#version 450\n\n";

// The generator's name lookups report a type or format without a GLSL name as this text. Each
// place that would put such a name into a declaration or an assignment has to test for it.
bool_t glslAssemblyIsUnknown(const String& p_name)
{
    return p_name == String("unknown");
}

String glslAssemblyTypeName(const GLSLConversion& p_conversion, int32_t p_type)
{
    return p_conversion.m_generator->getVariableTypeName(static_cast<VariableTypeEnum>(p_type));
}

// Fragment inputs of integer or double type cannot be interpolated: such a
// material-input varying is "flat " in both stages, any other has no
// qualifier.
const char* glslAssemblyInterpolation(const String& p_typeName)
{
    // A further integer or double type that the generator learns to name must be added here too,
    // because GLSL rejects a fragment input of such a type without flat.
    static const char* const kFlatTypes[] = {"int",   "uint",  "ivec2",  "ivec3", "ivec4", "uvec2",
                                             "uvec3", "uvec4", "double", "dvec2", "dvec3", "dvec4"};
    for (const char* flat : kFlatTypes) {
        if (p_typeName == String(flat)) {
            return "flat ";
        }
    }
    return "";
}

String glslAssemblyAttributeName(const GLSLConversion& p_conversion, int32_t p_format)
{
    return p_conversion.m_generator->getVertexAttributeName(static_cast<VertexAttributeFormatEnum>(p_format));
}

// Fills m_materialInputs, which later drives the varyings of both stages, so it has to run before
// any shader text is written. A material without a node map leaves it empty.
void glslAssemblyCollectAttributes(GLSLConversion& p_conversion, const IVertexAttributesLayout* p_layout)
{
    const IHashMapOfObjects<GUID_t>* nodes = p_conversion.m_material->getNodes();
    if (nodes == nullptr) {
        return;
    }
    for (IHashMapOfObjects<GUID_t>::const_iterator it = nodes->begin(); it != nodes->end(); ++it) {
        const IMaterialNode* node = dynamic_cast<const IMaterialNode*>(it->m_second);
        if (node == nullptr) {
            continue;
        }
        // The value interface is a template, so the class GUID is used to choose the T to cast to.
        // Nodes of classes outside this chain add no vertex attribute.
        const GUID_t& classGUID = node->getClassGUID();
        if (classGUID == VEK_SCALAR_MATERIAL_NODE_CLASS_GUID) {
            vekGLSLCollectMaterialInputVertexAttribute<float>(p_conversion, node, p_layout);
        } else if (classGUID == VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID) {
            vekGLSLCollectMaterialInputVertexAttribute<Vector2<float>>(p_conversion, node, p_layout);
        } else if (classGUID == VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID) {
            vekGLSLCollectMaterialInputVertexAttribute<Vector3<float>>(p_conversion, node, p_layout);
        } else if (classGUID == VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID) {
            vekGLSLCollectMaterialInputVertexAttribute<Vector4<float>>(p_conversion, node, p_layout);
        } else if (classGUID == VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID) {
            vekGLSLCollectMaterialInputVertexAttribute<ColorRGB<float>>(p_conversion, node, p_layout);
        } else if (classGUID == VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID) {
            vekGLSLCollectMaterialInputVertexAttribute<ColorRGBA<float>>(p_conversion, node, p_layout);
        }
    }
}

// Turns the layout into the flags that decide which inputs the shaders may read. Code that names
// an input the layout does not declare would not compile, so the writers below test these flags
// first.
void glslAssemblyLayoutFlags(GLSLConversion& p_conversion)
{
    // Without a layout, glslAssemblyVertexInputs declares a fixed set of inputs that includes
    // inTexCoord1, and this flag lets vertexUV read it.
    if (p_conversion.m_layout == nullptr) {
        p_conversion.m_hasTexCoord1 = 1;
        return;
    }
    // The tangent frame reads both of its vectors and skinning reads all
    // three bone inputs: a part of either set alone writes no code for it.
    bool_t tangent = 0;
    bool_t bitangent = 0;
    bool_t boneWeight = 0;
    bool_t boneIndex = 0;
    bool_t boneTotal = 0;
    const VertexAttributesMap& attributes = p_conversion.m_layout->getVertexAttributes();
    for (VertexAttributesMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        switch (it->m_value.format) {
            case VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL:
                p_conversion.m_hasNormals = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT:
                tangent = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT:
                bitangent = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1:
                p_conversion.m_hasTexCoord1 = 1;
                p_conversion.m_hasAnyTexCoord = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2:
                p_conversion.m_hasTexCoord2 = 1;
                p_conversion.m_hasAnyTexCoord = 1;
                break;
            // Sets 3 and 4 have no flag of their own: the vertex shader passes them on only when a
            // material input reads them.
            case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3:
            case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD4:
                p_conversion.m_hasAnyTexCoord = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT:
                boneWeight = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX:
                boneIndex = 1;
                break;
            case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL:
                boneTotal = 1;
                break;
            default:
                break;
        }
    }
    // A layout with tangents but no bitangents leaves this 0, and then neither stage declares the
    // matrix at location 4.
    p_conversion.m_hasTangentFrame = tangent && bitangent;
    p_conversion.m_hasBones = boneWeight && boneIndex && boneTotal;
}

void glslAssemblyVertexInputs(const GLSLConversion& p_conversion, String& p_out)
{
    // An empty layout arrives here as null as well, because the conversion stores only a layout
    // that has attributes.
    if (p_conversion.m_layout == nullptr) {
        vekGLSLLine(p_out, "layout(location = 0) in vec3 inPosition;");
        vekGLSLLine(p_out, "layout(location = 6) in vec2 inTexCoord1;");
        vekGLSLLine(p_out, "layout(location = 7) in vec2 inTexCoord2;");
        return;
    }
    // Two attributes with one name (two custom ones, both "unknown") would
    // declare one input twice: the lowest location keeps the name, the
    // others append their location to it.
    HashMap<String, uint32_t> named;
    const VertexAttributesMap& attributes = p_conversion.m_layout->getVertexAttributes();
    for (VertexAttributesMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        String name = glslAssemblyAttributeName(p_conversion, it->m_value.format);
        // insert fails when the name is taken. Two attributes named "unknown" at locations 9 and
        // 12 thus become inunknown and inunknown12.
        if (!named.insert(name, it->m_key)) {
            name = String::format("%s%u", name.getData(), it->m_key);
        }
        vekGLSLLine(p_out, String::format("layout(location = %u) in %s in%s;", it->m_key,
                                          glslAssemblyTypeName(p_conversion, it->m_value.type).getData(),
                                          name.getData()));
    }
}

// These locations must match glslAssemblyFragmentInputs. The gap from 4 to 6 belongs to
// outTbnMatrix, since a mat3 takes one location for each of its three columns.
const char* const kGLSLAssemblyVaryings = R"GLSL(layout (location = 0) out vec2 outUV;
layout (location = 1) out vec2 outUVMask;
layout (location = 2) out vec3 outNormal;
layout (location = 3) out vec3 outEyePos;
layout (location = 7) out vec3 outWorldPos;
layout (location = 8) out vec2 outPathPosition;
)GLSL";

// Redeclaring the block limits the built-in outputs to the members listed, so a shader that is to
// write gl_PointSize, for example, needs it added here.
const char* const kGLSLAssemblyPerVertex = R"GLSL(
out gl_PerVertex
{
    vec4 gl_Position;
};

)GLSL";

// Bytes 64 to 99 are left out because the fragment block keeps its texture matrix there.
// attributeBits at 100 is the one member both stages share; the fragment block gives 104 and 108
// other names and types, so check both blocks before moving an offset.
void glslAssemblyVertexPushConstants(const GLSLConversion& p_conversion, String& p_out)
{
    vekGLSLLine(p_out, "layout(push_constant) uniform PushConsts {");
    vekGLSLLine(p_out, "    layout(offset = 0) mat4 transformMatrix;");
    vekGLSLLine(p_out, "    layout(offset = 100) uint attributeBits;");
    // kGLSLAssemblyScreenSpace reads these two members, so this condition must stay the same as
    // the one that guards that text in glslAssemblyVertexShader.
    if (p_conversion.m_targetApi != 3) {
        vekGLSLLine(p_out, "    layout(offset = 104) float viewportWidth;");
        vekGLSLLine(p_out, "    layout(offset = 108) float viewportHeight;");
    }
    vekGLSLLine(p_out, "} pushConsts;");
    vekGLSLLine(p_out, "");
}

// Writes the weighted sum over a vertex's bones. It declares vertexPosition and, where the flags
// allow, the normal and the tangent vectors, the same names the branch without bones declares, so
// the rest of main works for both.
void glslAssemblySkinning(const GLSLConversion& p_conversion, String& p_out)
{
    const bool_t normals = p_conversion.m_hasNormals;
    const bool_t frame = p_conversion.m_hasTangentFrame;
    vekGLSLLine(p_out, "    vec4 vertexPosition;");
    if (normals) {
        vekGLSLLine(p_out, "    vec3 vertexNormal;");
    }
    if (frame) {
        vekGLSLLine(p_out, "    vec3 vertexTangent;");
        vekGLSLLine(p_out, "    vec3 vertexBitangent;");
    }
    // A vertex with no bones takes the else branch and keeps its input position; the sum over zero
    // bones would put it at the origin with w = 0.
    vekGLSLLine(p_out, "    if (inBoneTotal > 0u) {");
    vekGLSLLine(p_out, "        vertexPosition = vec4(0.0);");
    if (normals) {
        vekGLSLLine(p_out, "        vertexNormal = vec3(0.0);");
    }
    if (frame) {
        vekGLSLLine(p_out, "        vertexTangent = vec3(0.0);");
        vekGLSLLine(p_out, "        vertexBitangent = vec3(0.0);");
    }
    vekGLSLLine(p_out, "        uvec4 curIndex = inBoneIndex;");
    vekGLSLLine(p_out, "        vec4 curWeight = inBoneWeight;");
    vekGLSLLine(p_out, "        for (uint i = 0u; i < inBoneTotal; i++) {");
    vekGLSLLine(p_out, "            mat4 m44 = vekGetBoneMatrix(curIndex.x);");
    vekGLSLLine(p_out, "            vertexPosition += m44 * vec4(inPosition, 1.0) * curWeight.x;");
    // Directions use only the upper 3x3 part, so a bone's translation does not shift them. The
    // sums are not unit length; they are normalized after normalMatrix is applied.
    vekGLSLLine(p_out, "            mat3 m33 = mat3(m44[0].xyz, m44[1].xyz, m44[2].xyz);");
    if (normals) {
        vekGLSLLine(p_out, "            vertexNormal += m33 * inNormal * curWeight.x;");
    }
    if (frame) {
        vekGLSLLine(p_out, "            vertexTangent += m33 * inTangent * curWeight.x;");
        vekGLSLLine(p_out, "            vertexBitangent += m33 * inBitangent * curWeight.x;");
    }
    // Rotating both vectors brings the next bone into .x: indices (5, 7, 2, 0) become (7, 2, 0,
    // 5). Both must turn together to keep each weight with its bone. After four turns the first
    // bone is back, so inBoneTotal must not exceed 4.
    vekGLSLLine(p_out, "            curIndex = curIndex.yzwx;");
    vekGLSLLine(p_out, "            curWeight = curWeight.yzwx;");
    vekGLSLLine(p_out, "        }");
    vekGLSLLine(p_out, "    } else {");
    vekGLSLLine(p_out, "        vertexPosition = vec4(inPosition, 1.0);");
    if (normals) {
        vekGLSLLine(p_out, "        vertexNormal = inNormal;");
    }
    if (frame) {
        vekGLSLLine(p_out, "        vertexTangent = inTangent;");
        vekGLSLLine(p_out, "        vertexBitangent = inBitangent;");
    }
    vekGLSLLine(p_out, "    }");
}

// Maps pixel positions with y pointing down to clip space and returns before the model and
// projection matrices are used. In a viewport of 800 by 600, the point (200, 150) becomes (-0.5,
// 0.5). The max with 1 avoids a division by zero when the viewport size is 0. Outputs needed in
// this mode must be written before this text.
const char* const kGLSLAssemblyScreenSpace = R"GLSL(    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_SCREEN_SPACE_2D) != 0) {
        vec4 screenPos = vertexPosition;
        if ((pushConsts.attributeBits & ATTRIBUTE_BIT_APPLY_TRANSFORM) != 0u) {
            screenPos = pushConsts.transformMatrix * screenPos;
        }
        outNormal = vec3(0.0, 0.0, 1.0);
        outEyePos = vec3(0.0);
        outWorldPos = screenPos.xyz;
        vec2 framebufferSize = max(vec2(pushConsts.viewportWidth, pushConsts.viewportHeight), vec2(1.0, 1.0));
        vec2 ndc = vec2((screenPos.x / framebufferSize.x) * 2.0 - 1.0, 1.0 - (screenPos.y / framebufferSize.y) * 2.0);
        gl_Position = vec4(ndc, screenPos.z, 1.0);
        return;
    }
)GLSL";

// The pushed transform stands on the right, so it acts on the vertex before the model matrix does.
// The inverse transpose keeps normals at right angles to the surface under uneven scaling.
const char* const kGLSLAssemblyModelView = R"GLSL(    mat4 modelView = environment.worldViewMatrix * transform.modelMatrix;
    mat4 modelMatrix = transform.modelMatrix;
    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_APPLY_TRANSFORM) != 0u) {
        modelView = modelView * pushConsts.transformMatrix;
        modelMatrix = modelMatrix * pushConsts.transformMatrix;
    }

    mat4 normalMatrix = transpose(inverse(modelView));
)GLSL";

// Grows the box by one view unit on each side so that pixels of its smoothed edge are drawn. The
// inverse turns that unit into path units: a scale of 2 gives a padding of 0.5. UV 0 maps to -1
// and UV 1 to +1, which pushes each corner outwards. The path position moves along, so the box
// itself keeps its size. The determinant test avoids inverting a flattened matrix. This must
// follow the writes of outPathPosition and outUV and precede the use of vertexPosition for the
// clip position.
const char* const kGLSLAssemblyBoxPadding = R"GLSL(    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_BOX_RENDERING) != 0u && (pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_STROKE) == 0u) {
        mat2 boxLinear = mat2(modelView);
        if (abs(determinant(boxLinear)) > 0.000000000001) {
            mat2 boxInverse = inverse(boxLinear);
            vec2 padding = abs(boxInverse[0]) + abs(boxInverse[1]);
            vec2 delta = (vertexUV * 2.0 - 1.0) * padding;
            vertexPosition.xy += delta;
            outPathPosition += delta;
            if ((pushConsts.attributeBits & ATTRIBUTE_BIT_UV_MAPPING_TEXTURE_1) != 0u) {
                outUV += delta;
            }
        }
    }
)GLSL";

// GLSL fills a matrix by columns, so this order makes the tangent, bitangent and normal its rows:
// multiplying a view-space vector by it gives tangent space. It reads outNormal, which therefore
// has to be written first.
const char* const kGLSLAssemblyTangentFrame = R"GLSL(    vec3 tangent = normalize(mat3(normalMatrix) * vertexTangent);
    vec3 bitangent = normalize(mat3(normalMatrix) * vertexBitangent);
    outTbnMatrix = mat3(tangent.x, bitangent.x, outNormal.x, tangent.y, bitangent.y, outNormal.y, tangent.z, bitangent.z, outNormal.z);
)GLSL";

// outEyePos points from the vertex to the eye, which is the origin of view space. The shadow view
// index is held in the bits from 16 up and is capped at 9, so a value of 12 reads entry 9. The
// text ends inside the shadow branch, and the caller adds an optional depth line and the closing
// brace.
const char* const kGLSLAssemblyEyeAndClip = R"GLSL(    vec4 pos = modelView * vertexPosition;
    outEyePos = -vec3(pos);
    outWorldPos = vec3(modelMatrix * vertexPosition);
    vec4 lightPos = vec4(lightDir, 1.0) * modelView;
    gl_Position = environment.projectionMatrix * pos;
    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_SHADOW_PASS) != 0u) {
        uint viewIndex = min(pushConsts.attributeBits >> 16, 9u);
        gl_Position = environment.shadowViewProjection[viewIndex] * vec4(outWorldPos, 1.0);
)GLSL";

// Writes the vertex stage from top to bottom, with declarations ahead of main as GLSL requires.
// Which parts appear depends on the layout flags and m_materialInputs, so both must be filled in
// beforehand.
void glslAssemblyVertexShader(GLSLConversion& p_conversion, String& p_out)
{
    p_out.pushBackUTF8String(kGLSLAssemblyHeader);
    vekGLSLWriteAttributeBitDefines(p_out);
    glslAssemblyVertexInputs(p_conversion, p_out);
    vekGLSLWriteEnvironmentBlock(p_out);
    vekGLSLWriteTransformBlock(p_out);
    // glslAssemblySkinning calls vekGetBoneMatrix, so its accessor is written under the same flag.
    if (p_conversion.m_hasBones) {
        vekGLSLWriteBoneMatrixAccess(p_out, p_conversion.targetHasNoStorageBuffers());
    }
    p_out.pushBackUTF8String(kGLSLAssemblyVaryings);
    if (p_conversion.m_hasTangentFrame) {
        vekGLSLLine(p_out, "layout (location = 4) out mat3 outTbnMatrix;");
    }
    // Material-input varyings, and whether each is declared.
    HashMap<uint32_t, uint32_t> declared;
    const VertexAttributesMap& inputs = p_conversion.m_materialInputs;
    for (VertexAttributesMap::const_iterator it = inputs.begin(); it != inputs.end(); ++it) {
        const String typeName = glslAssemblyTypeName(p_conversion, it->m_value.type);
        if (glslAssemblyIsUnknown(typeName)) {
            VEK_LOG_TRACE("MaterialInput: Skip vertex attribute[%u] with unsupported type", it->m_key);
            continue;
        }
        // Records only the varyings that were really declared; the assignment loop in main checks
        // this before writing to one.
        declared.insert(it->m_key, 1);
        vekGLSLLine(p_out, String::format("layout (location = %u) %sout %s outMaterialInput%u;", it->m_key,
                                          glslAssemblyInterpolation(typeName), typeName.getData(), it->m_key));
    }
    p_out.pushBackUTF8String(kGLSLAssemblyPerVertex);
    glslAssemblyVertexPushConstants(p_conversion, p_out);

    vekGLSLLine(p_out, "void main()");
    vekGLSLLine(p_out, "{");
    vekGLSLLine(p_out, "    vec3 lightDir = normalize(vec3(1.0, 1.0, 1.0));");
    // Both branches must declare the same set of vertex variables, since the code after them does
    // not know which one ran.
    if (p_conversion.m_hasBones) {
        glslAssemblySkinning(p_conversion, p_out);
    } else {
        vekGLSLLine(p_out, "    vec4 vertexPosition = vec4(inPosition, 1);");
        if (p_conversion.m_hasNormals) {
            vekGLSLLine(p_out, "    vec3 vertexNormal = inNormal;");
        }
        if (p_conversion.m_hasTangentFrame) {
            vekGLSLLine(p_out, "    vec3 vertexTangent = inTangent;");
            vekGLSLLine(p_out, "    vec3 vertexBitangent = inBitangent;");
        }
    }
    // These assignments come before the screen-space text, whose return would otherwise leave the
    // varyings unset in that mode.
    for (VertexAttributesMap::const_iterator it = inputs.begin(); it != inputs.end(); ++it) {
        const String name = glslAssemblyAttributeName(p_conversion, it->m_value.format);
        if (glslAssemblyIsUnknown(name)) {
            VEK_LOG_TRACE("MaterialInput: Skip vertex attribute[%u] with unsupported format", it->m_key);
            continue;
        }
        // A varying skipped for its type has nothing to receive the value.
        if (!declared.contains(it->m_key)) {
            continue;
        }
        vekGLSLLine(p_out, String::format("    outMaterialInput%u = in%s;", it->m_key, name.getData()));
    }
    if (!inputs.isEmpty()) {
        vekGLSLLine(p_out, "");
    }
    // In path rendering the second texture coordinate carries the position within the path;
    // otherwise the vertex position, already skinned if there are bones, serves as that position.
    if (p_conversion.m_hasTexCoord2) {
        vekGLSLLine(p_out, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_PATH_RENDERING) != 0u) {");
        vekGLSLLine(p_out, "        outPathPosition = inTexCoord2.xy;");
        vekGLSLLine(p_out, "    } else {");
        vekGLSLLine(p_out, "        outPathPosition = vertexPosition.xy;");
        vekGLSLLine(p_out, "    }");
    } else {
        vekGLSLLine(p_out, "    outPathPosition = vertexPosition.xy;");
    }
    vekGLSLLine(p_out, p_conversion.m_hasTexCoord1 ? "    vec2 vertexUV = inTexCoord1.xy;"
                                                   : "    vec2 vertexUV = vec2(0.0);");
    // With this bit the texture is laid out by position rather than by the mesh's coordinates. The
    // box padding tests the same bit, so that outUV grows together with the box.
    vekGLSLLine(p_out, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_UV_MAPPING_TEXTURE_1) != 0u) {");
    vekGLSLLine(p_out, "        outUV = vertexPosition.xy;");
    vekGLSLLine(p_out, "    } else {");
    vekGLSLLine(p_out, "        outUV = vertexUV;");
    vekGLSLLine(p_out, "    }");
    vekGLSLLine(p_out, "");
    // The mask keeps the mesh's own coordinates whatever the mapping bit says.
    vekGLSLLine(p_out, "    outUVMask = vertexUV;");
    if (p_conversion.m_targetApi != 3) {
        p_out.pushBackUTF8String(kGLSLAssemblyScreenSpace);
    }
    p_out.pushBackUTF8String(kGLSLAssemblyModelView);
    // Without texture coordinates vertexUV is 0 at every corner, and the padding would move the
    // whole box by one step instead of growing it.
    if (p_conversion.m_hasTexCoord1) {
        p_out.pushBackUTF8String(kGLSLAssemblyBoxPadding);
    }
    if (p_conversion.m_hasNormals) {
        vekGLSLLine(p_out, "    outNormal = normalize(mat3(normalMatrix) * vertexNormal);");
    }
    if (p_conversion.m_hasTangentFrame) {
        p_out.pushBackUTF8String(kGLSLAssemblyTangentFrame);
    }
    p_out.pushBackUTF8String(kGLSLAssemblyEyeAndClip);
    // Remaps clip depth from the range 0 to w onto -w to w: z = 0 becomes -w and z = w stays w.
    // The line falls inside the shadow branch that kGLSLAssemblyEyeAndClip left open.
    if (p_conversion.m_targetApi != 3) {
        vekGLSLLine(p_out, "        gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;");
    }
    // Closes the shadow branch, so it is written for every target.
    vekGLSLLine(p_out, "    }");
    vekGLSLLine(p_out, "}");
}

// Declares the material's uniform block with its members in descriptor order. std140 offsets
// follow from that order and the member types, so the data bound at binding 2 has to be laid out
// the same way.
void glslAssemblyMaterialBlock(const GLSLConversion& p_conversion, String& p_out)
{
    const IUniformBufferDescriptor* descriptor = p_conversion.m_uniformBufferDescriptor;
    if (descriptor == nullptr) {
        return;
    }
    const Array<VariableDescriptor*>& variables = descriptor->getDescriptors();
    bool_t opened = 0;
    for (size_t i = 0; i < variables.getSize(); ++i) {
        const VariableDescriptor* variable = variables.m_data[i];
        if (variable == nullptr) {
            VEK_LOG_TRACE("Skip null uniform descriptor[%llu]", static_cast<unsigned long long>(i));
            continue;
        }
        const String typeName = p_conversion.m_generator->getVariableTypeName(variable->getType());
        if (glslAssemblyIsUnknown(typeName)) {
            VEK_LOG_TRACE("No valid shader compatible variable type for value[%llu]",
                          static_cast<unsigned long long>(i));
            continue;
        }
        // The block is opened at the first usable member, because GLSL does not allow a block
        // without members. If all are skipped, nothing is written.
        if (!opened) {
            opened = 1;
            vekGLSLLine(p_out, String::format("layout(std140, binding = 2) uniform %s",
                                              descriptor->getTypeName().getData()));
            vekGLSLLine(p_out, "{");
        }
        vekGLSLLine(p_out, String::format("    %s %s;", typeName.getData(), variable->getName().getData()));
    }
    if (opened) {
        vekGLSLLine(p_out, String::format("} %s;", descriptor->getName().getData()));
        vekGLSLLine(p_out, "");
    }
}

// Numbers the samplers in one run behind the buffer bindings: masks, light volumes, then image
// textures. With 3 uniform and 2 storage bindings, one mask and one light volume, the mask gets 5,
// the light volume 6 and the image textures start at 7.
void glslAssemblySamplers(GLSLConversion& p_conversion, String& p_out)
{
    uint32_t binding = p_conversion.m_uniformBufferBindingCount + p_conversion.m_storageBufferBindingCount;
    for (uint32_t n = 1; n <= p_conversion.m_textureMaskCount; ++n, ++binding) {
        vekGLSLLine(p_out, String::format("layout (binding = %u) uniform sampler2D imageTextureMask%u;", binding, n));
        vekGLSLLine(p_out, "");
    }
    for (uint32_t n = 1; n <= p_conversion.m_lightVolumeTextureCount; ++n, ++binding) {
        vekGLSLLine(p_out,
                    String::format("layout (binding = %u) uniform sampler2D lightVolumeTexture%u;", binding, n));
        vekGLSLLine(p_out, "");
    }
    // Stored before the early return below, so the base is set even for a material without image
    // textures.
    p_conversion.m_imageTextureBase = binding;
    const DeviceMaterialIndexMap* slots = p_conversion.m_deviceMaterial->getImageTextureIndices();
    if (slots == nullptr) {
        return;
    }
    // A slot is declared once, and only below the generator's slot count:
    // the probe and shadow samplers follow the last one.
    HashMap<uint32_t, uint32_t> declared;
    for (DeviceMaterialIndexMap::const_iterator it = slots->begin(); it != slots->end(); ++it) {
        const uint32_t slot = it->m_second;
        if (slot >= p_conversion.m_imageTextureSlotCount) {
            VEK_LOG_TRACE("ImageTexture: Skip texture slot %u, the generator has %u", slot,
                          p_conversion.m_imageTextureSlotCount);
            continue;
        }
        // insert fails when another texture already uses this slot, and a second declaration of
        // the same sampler would not compile.
        if (!declared.insert(slot, 1)) {
            continue;
        }
        // The binding comes from the slot and not from a running count, so unused slots leave gaps
        // and the others keep their place. With a base of 7, slot 2 is binding 9 and is named
        // imageTexture3, as names count from 1.
        vekGLSLLine(p_out, String::format("layout (binding = %u) uniform sampler2D imageTexture%u;",
                                          p_conversion.m_imageTextureBase + slot, slot + 1));
        vekGLSLLine(p_out, "");
    }
}

// The counterpart of the vertex outputs: location, type and qualifier must agree for each pair, so
// a change to one side needs the same change on the other.
void glslAssemblyFragmentInputs(const GLSLConversion& p_conversion, String& p_out)
{
    vekGLSLLine(p_out, "layout (location = 0) in vec2 inUV;");
    vekGLSLLine(p_out, "layout (location = 1) in vec2 inUVMask;");
    vekGLSLLine(p_out, "layout (location = 2) in vec3 inNormal;");
    vekGLSLLine(p_out, "layout (location = 3) in vec3 inEyePos;");
    vekGLSLLine(p_out, "layout (location = 7) in vec3 inWorldPos;");
    vekGLSLLine(p_out, "layout (location = 8) in vec2 inPathPosition;");
    if (p_conversion.m_hasTangentFrame) {
        vekGLSLLine(p_out, "layout (location = 4) in mat3 inTbnMatrix;");
    }
    const VertexAttributesMap& inputs = p_conversion.m_materialInputs;
    for (VertexAttributesMap::const_iterator it = inputs.begin(); it != inputs.end(); ++it) {
        const String typeName = glslAssemblyTypeName(p_conversion, it->m_value.type);
        // The same test as in the vertex shader, so an input is declared here exactly when that
        // stage declares the matching output.
        if (!glslAssemblyIsUnknown(typeName)) {
            vekGLSLLine(p_out, String::format("layout (location = %u) %sin %s inMaterialInput%u;", it->m_key,
                                              glslAssemblyInterpolation(typeName), typeName.getData(), it->m_key));
        }
    }
}

void glslAssemblyFragmentPushConstants(String& p_out)
{
    vekGLSLLine(p_out, "");
    vekGLSLLine(p_out, "layout(push_constant) uniform PushConsts {");
    // Nine separate floats take 36 bytes, from 64 up to attributeBits at 100. A mat3 would pad
    // each column to 16 bytes, take 48 and run into the members behind it.
    for (uint32_t i = 0; i < 9; ++i) {
        vekGLSLLine(p_out, String::format("    layout(offset = %u) float textureMatrixV%u;", 64 + 4 * i, i));
    }
    vekGLSLLine(p_out, "    layout(offset = 100) uint attributeBits;");
    vekGLSLLine(p_out, "    layout(offset = 104) uint pathSegmentsCount;");
    vekGLSLLine(p_out, "    layout(offset = 108) float pathStrokeRadius;");
    vekGLSLLine(p_out, "    layout(offset = 112) uint pathLineCap;");
    vekGLSLLine(p_out, "    layout(offset = 116) uint pathLineJoin;");
    vekGLSLLine(p_out, "    layout(offset = 120) uint textureLinearMask;");
    // The last member ends at byte 128, the push constant size that Vulkan guarantees on every
    // device, so a further member could exceed a device's limit.
    vekGLSLLine(p_out, "    layout(offset = 124) uint textureWrapModes;");
    vekGLSLLine(p_out, "} pushConsts;");
    vekGLSLLine(p_out, "");
}

// Writes all that precedes the node code and main of the fragment stage. glslAssemblySamplers also
// stores the image texture base in the conversion, so this is more than text output.
void glslAssemblyFragmentDeclarations(GLSLConversion& p_conversion, String& p_out)
{
    p_out.pushBackUTF8String(kGLSLAssemblyHeader);
    vekGLSLWriteAttributeBitDefines(p_out);
    vekGLSLWriteEnvironmentBlock(p_out);
    glslAssemblyMaterialBlock(p_conversion, p_out);
    glslAssemblySamplers(p_conversion, p_out);
    glslAssemblyFragmentInputs(p_conversion, p_out);
    glslAssemblyFragmentPushConstants(p_out);
    vekGLSLLine(p_out, "layout(location = 0) out vec4 outFragColor;");
    vekGLSLLine(p_out, "");
    // The path and box functions read pushConsts and the path data, so they come after both. The
    // data access goes first because it supplies the segment and contour lookups the others call.
    if (p_conversion.hasPathCoverage()) {
        vekGLSLWriteGPUPathDataAccess(p_out, p_conversion.targetHasNoStorageBuffers(),
                                      p_conversion.m_uniformBufferBindingCount);
        vekGLSLWriteBoxCoverageFunctions(p_out);
        vekGLSLWritePathCoverageFunctions(p_out);
    }
}

}  // namespace

// Gathers the inputs into a GLSLConversion, then writes both stages from it. Returns 0 with both
// strings untouched when the device material or its material is null, and 1 otherwise; inputs that
// cannot be used are logged and left out without failing the conversion.
bool_t GLSLGenerator::convertDeviceMaterialToShaders(IDeviceMaterial* p_material, String& p_vertexShader,
                                                     String& p_fragmentShader)
{
    if (p_material == nullptr) {
        VEK_LOG_WARN("The argument material is NULL. Unable to convert device material to shaders");
        return 0;
    }
    // Only the material at index 0 is converted.
    IMaterial* material = p_material->getMaterial(0);
    if (material == nullptr) {
        VEK_LOG_WARN("The device material has no material. Unable to convert device material to shaders");
        return 0;
    }
    GLSLConversion conversion;
    conversion.m_generator = this;
    conversion.m_deviceMaterial = p_material;
    conversion.m_material = material;
    conversion.m_uniformBufferBindingCount = getUniformBindingsCount();
    conversion.m_storageBufferBindingCount = getStorageBindingsCount();
    conversion.m_targetApi = getShaderTarget();
    conversion.m_textureMaskCount = getImageTextureMasksCount();
    conversion.m_lightVolumeTextureCount = getLightVolumeTexturesCount();
    conversion.m_imageTextureSlotCount = getImageTexturesCount();
    const IVertexAttributesLayout* layout = material->getVertexAttributesLayout();
    // A layout without attributes is treated like none, which selects the fixed vertex inputs
    // rather than a shader with no inPosition.
    if (layout != nullptr && !layout->getVertexAttributes().isEmpty()) {
        conversion.m_layout = layout;
    }
    const IUniformBufferDescriptor* descriptor = material->getUniformBufferDescriptor();
    // An empty descriptor is left out too, so the writers need to test only for null.
    if (descriptor != nullptr && descriptor->getDescriptors().getSize() > 0) {
        conversion.m_uniformBufferDescriptor = descriptor;
    }

    // Takes the unfiltered layout; an empty one contains no location, so it adds nothing, just as
    // null does.
    glslAssemblyCollectAttributes(conversion, layout);
    glslAssemblyLayoutFlags(conversion);
    // Shading model 1 needs normals, so this must follow glslAssemblyLayoutFlags. Without them
    // m_pbr stays 0 whatever the material asks for.
    conversion.m_pbr = static_cast<uint32_t>(material->getShadingModel()) == 1 && conversion.m_hasNormals;

    glslAssemblyVertexShader(conversion, p_vertexShader);
    // The three fragment writers append to one string and must run in this order: declarations,
    // node code, then main.
    glslAssemblyFragmentDeclarations(conversion, p_fragmentShader);
    vekGLSLWriteMaterialNodes(conversion, p_fragmentShader);
    vekGLSLWriteFragmentMain(conversion, p_fragmentShader);

    // Released only after main is written, once both writers that were handed the conversion are
    // done. No return lies between the node pass and this call; a new early exit there would have
    // to release the outputs as well.
    vekGLSLReleaseMaterialNodeOutputs(conversion.m_outputs);
    return 1;
}

}  // namespace vek
