/*
 * Walks a material's nodes once and turns them into node-output records, writing GLSL functions
 * into the fragment text for those that need code of their own. Value nodes become a literal or a
 * name, pattern, shader program and image nodes become a call to a freshly numbered function, and
 * operator and function nodes only store references to their inputs for joining later. The
 * conversion object carries the shared state: the record map, the counters behind the function
 * names, and the flags that keep library functions from being written twice.
 */
#include "vek_graphics/shaders/vek_glsl_node_code.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_i_pattern_texture_2d_material_nodes.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_graphics/shaders/vek_glsl_generator.h"
#include "vek_graphics/shaders/vek_glsl_library_functions.h"
#include "vek_graphics/shaders/vek_glsl_literals.h"

#include <cmath>

namespace vek {

namespace {

// The texture-coordinate index that makes coordinates count as available.
constexpr uint32_t kGLSLNodeCodeAnyTexCoord = 0xFFFFFFFEu;

// These overloads let glslNodeCodeValue pick the writer from its template type. A new value type
// needs an overload here before the template compiles for it.
String glslNodeCodeLiteral(float p_value)
{
    return vekGLSLFormatFloat(p_value);
}

String glslNodeCodeLiteral(const Vector2<float>& p_value)
{
    return vekGLSLFormatVector2(p_value);
}

String glslNodeCodeLiteral(const Vector3<float>& p_value)
{
    return vekGLSLFormatVector3(p_value);
}

String glslNodeCodeLiteral(const Vector4<float>& p_value)
{
    return vekGLSLFormatVector4(p_value.x, p_value.y, p_value.z, p_value.w);
}

String glslNodeCodeLiteral(const ColorRGB<float>& p_value)
{
    return vekGLSLFormatVector3(Vector3<float>(p_value.r, p_value.g, p_value.b));
}

String glslNodeCodeLiteral(const ColorRGBA<float>& p_value)
{
    return vekGLSLFormatVector4(p_value.r, p_value.g, p_value.b, p_value.a);
}

// A number of the pattern stops: nine significant digits as they come;
// infinities and NaN as the literal writer spells them.
String glslNodeCodeStopNumber(float p_value)
{
    // Finite values get no ".0" here, so 1.0f is written as "1". That works because the number is
    // used in arithmetic with the float t, where GLSL converts an int operand.
    if (!std::isfinite(p_value)) {
        return vekGLSLFormatFloat(p_value);
    }
    return String::format("%.9g", static_cast<double>(p_value));
}

void glslNodeCodeAppend(String& p_out, const String& p_text)
{
    p_out.pushBackUTF8SubString(p_text.getData(), p_text.getLength());
}

// A new record with its input list; the caller inserts it.
MaterialNodeOutput* glslNodeCodeNewOutput(const String& p_text, uint32_t p_operator)
{
    MaterialNodeOutput* newOutput = new MaterialNodeOutput();
    newOutput->m_inputs = vek_createObject<IListOfObjects>();
    VEK_ASSERT(newOutput->m_inputs != NULL);
    newOutput->m_text = p_text;
    newOutput->m_operator = p_operator;
    return newOutput;
}

// Takes over p_output. If the node already has a record, the new one is released and freed here,
// so a caller must set all its fields before the call and not touch it afterwards.
void glslNodeCodeInsert(GLSLConversion& p_conversion, IMaterialNode* p_node, MaterialNodeOutput* p_output)
{
    if (!p_conversion.m_outputs.insert(p_node, p_output)) {
        p_output->m_inputs->release();
        delete p_output;
    }
}

// The value node's own text: a literal, a material-input varying, or a
// member of the material's uniform block. Names that the declarations do
// not carry (a varying or member of a type without GLSL name) give nothing.
template <typename T>
void glslNodeCodeValue(GLSLConversion& p_conversion, IMaterialNode* p_node, const char* p_label)
{
    // The cast fails when the node does not hold a value of type T; the node then gets no record.
    const IValueMaterialNode<T>* node = dynamic_cast<const IValueMaterialNode<T>*>(p_node);
    if (node == nullptr) {
        return;
    }
    const MaterialInput<T>& input = node->getValue();
    String text;
    // The text starts empty, and a case that cannot resolve its input leaves it so. The single
    // test after the switch then decides whether a record is made.
    switch (static_cast<uint32_t>(input.inputType)) {
        case VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE:
            text = glslNodeCodeLiteral(input.staticValue);
            break;
        case VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE:
            if (p_conversion.m_materialInputs.contains(input.inputIndex)) {
                const VertexAttributeInfo info = p_conversion.m_materialInputs.get(input.inputIndex);
                const String typeName =
                    p_conversion.m_generator->getVariableTypeName(static_cast<VariableTypeEnum>(info.type));
                if (typeName != String("unknown")) {
                    // The number is the material input index itself: index 3 reads
                    // inMaterialInput3. The declaration of the varying has to use the same number.
                    text = String::format("inMaterialInput%u", input.inputIndex);
                }
            }
            break;
        case VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER: {
            const IUniformBufferDescriptor* descriptor = p_conversion.m_uniformBufferDescriptor;
            if (descriptor == nullptr) {
                break;
            }
            const Array<VariableDescriptor*>& variables = descriptor->getDescriptors();
            String name;
            // This call has to come before the array access below: it rejects an index past the
            // end and a null entry, so variables.m_data[input.inputIndex] can be read and
            // dereferenced without further tests.
            if (!vekGLSLResolveUniformInput(input.inputIndex, &variables, descriptor, p_label, name)) {
                break;
            }
            const VariableDescriptor* variable = variables.m_data[input.inputIndex];
            if (p_conversion.m_generator->getVariableTypeName(variable->getType()) == String("unknown")) {
                VEK_LOG_TRACE("%s: Skip uniform descriptor[%u] with unsupported type", p_label, input.inputIndex);
                break;
            }
            text = name;
            break;
        }
        default:
            break;
    }
    if (!text.isEmpty()) {
        vekGLSLPushMaterialNodeOutput(p_conversion.m_outputs, p_node, text);
    }
}

// The texture matrix of the push constants applied to p_variable, after
// p_transform (a literal, or empty) when one is given; without the matrix
// the transform alone, when given.
void glslNodeCodeTextureMatrix(String& p_out, const char* p_variable, const String& p_transform)
{
    vekGLSLLine(p_out, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_USE_TEXTURE_MATRIX) != 0u) {");
    // GLSL fills a mat3 column by column, so V0 to V2 form the first column.
    vekGLSLLine(p_out, "        mat3 textureMatrix = mat3(pushConsts.textureMatrixV0, pushConsts.textureMatrixV1, "
                       "pushConsts.textureMatrixV2, pushConsts.textureMatrixV3, pushConsts.textureMatrixV4, "
                       "pushConsts.textureMatrixV5, pushConsts.textureMatrixV6, pushConsts.textureMatrixV7, "
                       "pushConsts.textureMatrixV8);");
    // With no transform there is no else branch: when the attribute bit is clear, the variable
    // keeps its value.
    if (p_transform.isEmpty()) {
        vekGLSLLine(p_out, String::format("        %s = textureMatrix * %s;", p_variable, p_variable));
        vekGLSLLine(p_out, "    }");
        return;
    }
    // The product applies from right to left, so the node's own transform acts on the position
    // first and the texture matrix acts on that result.
    vekGLSLLine(p_out, String::format("        %s = textureMatrix * %s * %s;", p_variable, p_transform.getData(),
                                      p_variable));
    vekGLSLLine(p_out, "    } else {");
    vekGLSLLine(p_out, String::format("        %s = %s * %s;", p_variable, p_transform.getData(), p_variable));
    vekGLSLLine(p_out, "    }");
}

void glslNodeCodePattern(GLSLConversion& p_conversion, IMaterialNode* p_node, String& p_out)
{
    const IPatternTexture2DMaterialNode* pattern = dynamic_cast<const IPatternTexture2DMaterialNode*>(p_node);
    if (pattern == nullptr) {
        return;
    }
    // The counter is raised before use, so the first function ends in 1. It is raised after the
    // cast has succeeded, so a rejected node uses up no number.
    const String name = String::format("patternTexture2DMaterialNode%u", ++p_conversion.m_patternCount);
    glslNodeCodeInsert(p_conversion, p_node, glslNodeCodeNewOutput(name, VEK_GLSL_JOIN_ARGUMENTS));
    // Written once per conversion and ahead of the first pattern function, even a linear one,
    // because GLSL needs a function declared before a call to it. A later radial pattern then
    // finds it in place.
    if (!p_conversion.m_radialPatternWritten) {
        p_conversion.m_radialPatternWritten = 1;
        vekGLSLWriteRadialPatternFunction(p_out);
    }

    // A local copy is inverted and transposed, so the node keeps its own matrix. GLSL reads the
    // nine elements by column, so the element order left by this step decides what the shader
    // computes.
    Matrix3x3<float> transform = pattern->getTransform().staticValue;
    transform.invertTranspose();
    const String matrix = vekGLSLFormatMatrix3x3(transform);

    vekGLSLLine(p_out, String::format("vec4 %s()", name.getData()));
    vekGLSLLine(p_out, "{");
    // The third component is 1.0 so that the translation part of a 3x3 matrix takes effect.
    vekGLSLLine(p_out, "    vec3 patternPos = vec3(inUV.x, inUV.y, 1.0);");
    glslNodeCodeTextureMatrix(p_out, "patternPos", matrix);
    // A pattern that is neither linear nor radial stays at 0.0 and still passes through the extend
    // and colour steps below.
    vekGLSLLine(p_out, "    float t = 0.0;");

    const ILinearPatternTexture2DMaterialNode* linear = dynamic_cast<const ILinearPatternTexture2DMaterialNode*>(p_node);
    const IRadialPatternTexture2DMaterialNode* radial = dynamic_cast<const IRadialPatternTexture2DMaterialNode*>(p_node);
    if (linear != nullptr) {
        vekGLSLLine(p_out, String::format("    vec2 startPoint = %s;",
                                          vekGLSLFormatVector2(linear->getStartPoint()).getData()));
        vekGLSLLine(p_out,
                    String::format("    vec2 endPoint = %s;", vekGLSLFormatVector2(linear->getEndPoint()).getData()));
        vekGLSLLine(p_out, "    vec2 gradient = endPoint - startPoint;");
        // Start and end points that nearly coincide would divide by almost zero below. Points
        // 0.0005 apart have a squared distance of 0.00000025 and take this branch.
        vekGLSLLine(p_out, "    if (dot(gradient, gradient) <= 0.000001) {");
        vekGLSLLine(p_out, "        t = 0.0;");
        vekGLSLLine(p_out, "    } else {");
        // Projects the position onto the line from start to end, giving 0 at the start and 1 at
        // the end. With start (0, 0), end (2, 0) and position (1, 5), the dot product is 2 and the
        // squared length 4, so t is 0.5.
        vekGLSLLine(p_out, "        t = dot(patternPos.xy - startPoint, gradient) / dot(gradient, gradient);");
        vekGLSLLine(p_out, "    }");
    } else if (radial != nullptr) {
        const Circle<float>& start = radial->getStartCircle();
        const Circle<float>& end = radial->getEndCircle();
        vekGLSLLine(p_out, String::format("    t = vekPatternRadialParameter(patternPos.xy, %s, %s, %s, %s);",
                                          vekGLSLFormatVector2(start.origin.getVector()).getData(),
                                          vekGLSLFormatFloat(start.radius).getData(),
                                          vekGLSLFormatVector2(end.origin.getVector()).getData(),
                                          vekGLSLFormatFloat(end.radius).getData()));
    }

    // Brings t into the range 0 to 1 before the stops are applied. For t = 1.25, repeat gives
    // 0.25, mirror gives 0.75 (fract(0.625) * 2 - 1 = 0.25, taken from 1), and the default clamps
    // to 1.
    switch (static_cast<int32_t>(pattern->getExtend())) {
        case VEK_EXTEND_REPEAT:
            vekGLSLLine(p_out, "    t = fract(t);");
            break;
        case VEK_EXTEND_MIRROR:
            vekGLSLLine(p_out, "    t = 1.0 - abs(fract(t * 0.5) * 2.0 - 1.0);");
            break;
        default:
            vekGLSLLine(p_out, "    t = clamp(t, 0.0, 1.0);");
            break;
    }

    const Array<ColorRGBAStop<float>>& stops = pattern->getColorStops();
    // With fewer than two stops there is nothing to blend between, so the colour runs from opaque
    // white at t = 0 to opaque black at t = 1.
    if (stops.getSize() < 2) {
        vekGLSLLine(p_out, "    vec4 color = mix(vec4(1.0, 1.0, 1.0, 1.0), vec4(0.0, 0.0, 0.0, 1.0), t);");
    } else {
        const ColorRGBA<float>& first = stops.m_data[0].color;
        vekGLSLLine(p_out, String::format("    vec4 color = %s;",
                                          vekGLSLFormatVector4(first.r, first.g, first.b, first.a).getData()));
        // Each step blends the result so far towards the next stop. With offsets 0, 0.5 and 1 and
        // t = 0.75, the first factor is clamped to 1 and gives the second colour; the next is
        // (0.75 - 0.5) / 0.5 = 0.5, halfway to the third. Stops are taken in array order and are
        // not sorted, so the scheme relies on ascending offsets.
        for (size_t i = 1; i < stops.getSize(); ++i) {
            const ColorRGBAStop<float>& stop = stops.m_data[i];
            const float previous = stops.m_data[i - 1].offset;
            float span = stop.offset - previous;
            // Two stops at practically the same offset would make the shader divide by zero, so
            // the divisor becomes 1.
            if (span > -0.000001f && span < 0.000001f) {
                span = 1.0f;
            }
            // The space after the minus sign matters: an offset of -0.5 is written as "t - -0.5",
            // where "--" would be read as a decrement.
            vekGLSLLine(p_out, String::format("    color = mix(color, %s, clamp((t - %s) / %s, 0.0, 1.0));",
                                              vekGLSLFormatVector4(stop.color.r, stop.color.g, stop.color.b,
                                                                   stop.color.a)
                                                  .getData(),
                                              glslNodeCodeStopNumber(previous).getData(),
                                              glslNodeCodeStopNumber(span).getData()));
        }
    }
    vekGLSLLine(p_out, "    return color;");
    vekGLSLLine(p_out, "}");
    vekGLSLLine(p_out, "");
}

void glslNodeCodeShaderProgram(GLSLConversion& p_conversion, IMaterialNode* p_node, String& p_out)
{
    const IShaderProgramTexture2DMaterialNode* program =
        dynamic_cast<const IShaderProgramTexture2DMaterialNode*>(p_node);
    if (program == nullptr) {
        return;
    }
    const String name = String::format("shaderProgramTexture2DMaterialNode%u", ++p_conversion.m_programCount);
    glslNodeCodeInsert(p_conversion, p_node, glslNodeCodeNewOutput(name, VEK_GLSL_JOIN_ARGUMENTS));

    // Without texture coordinates the generated function must not mention inUV. The program's code
    // is then left out and the function returns white, so the recorded name still has a
    // definition.
    const bool_t available = p_conversion.m_hasAnyTexCoord || program->getTexCoordIndex() == kGLSLNodeCodeAnyTexCoord;
    if (available) {
        const String& code = program->getShaderCode();
        vekGLSLLine(p_out, "");
        glslNodeCodeAppend(p_out, code);
        // The empty test comes first, because the index of the last character would otherwise
        // point before the start of the text.
        if (code.isEmpty() || code.getData()[code.getLength() - 1] != '\n') {
            p_out.pushBackAsciiCharacter('\n');
        }
        vekGLSLLine(p_out, "");
    }
    vekGLSLLine(p_out, String::format("vec4 %s()", name.getData()));
    vekGLSLLine(p_out, "{");
    if (available) {
        const RectSize<float>& size = program->getTextureSize();
        const char* mainFunction = program->getMainFunction().getData();
        // The casts drop any fraction, so a width of 512.7 is written as 512. The vec2 constructor
        // accepts the integers.
        vekGLSLLine(p_out, String::format("    vec2 size = vec2(%d, %d);", static_cast<int32_t>(size.width),
                                          static_cast<int32_t>(size.height)));
        // The program's main function is handed pixel coordinates either way. Coordinates already
        // in pixels pass unchanged; others are scaled by the size, so 0.5 with a width of 512
        // becomes 256.
        vekGLSLLine(p_out, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS) != 0) {");
        vekGLSLLine(p_out, String::format("        return %s(inUV, size);", mainFunction));
        vekGLSLLine(p_out, "    }");
        vekGLSLLine(p_out, "");
        vekGLSLLine(p_out, String::format("    return %s(vec2(inUV.x * size.x, inUV.y * size.y), size);", mainFunction));
    } else {
        vekGLSLLine(p_out, "    return vec4(1, 1, 1, 1);");
    }
    vekGLSLLine(p_out, "}");
    vekGLSLLine(p_out, "");
}

void glslNodeCodeImage(GLSLConversion& p_conversion, IMaterialNode* p_node, String& p_out)
{
    const IImageTexture2DMaterialNode* image = dynamic_cast<const IImageTexture2DMaterialNode*>(p_node);
    uint32_t slot = 0;
    // The slot is looked up before anything is written or counted. A node without a usable slot
    // leaves no record, no function and no gap in the numbering.
    if (image == nullptr || !vekGLSLFindImageTextureSlot(p_conversion, image, slot)) {
        return;
    }
    const String name = String::format("imageTexture2DMaterialNode%u", ++p_conversion.m_imageCount);
    // Decoding needs all three: a conversion with m_pbr set, a slot below
    // VEK_GLSL_SRGB_SLOT_COUNT, and a node marked as sRGB. Otherwise the function takes no
    // parameter and the record has no decoding text.
    const bool_t srgb = p_conversion.m_pbr && slot < VEK_GLSL_SRGB_SLOT_COUNT &&
                        static_cast<uint32_t>(image->getColorEncoding()) == VEK_COLOR_ENCODING_SRGB;
    if (srgb) {
        // Written once per conversion, before the function below that calls vekSampleSRGB, since
        // GLSL needs the declaration first.
        if (!p_conversion.m_srgbWritten) {
            p_conversion.m_srgbWritten = 1;
            vekGLSLWriteSRGBFunctions(p_out);
        }
        // One function serves both uses: the plain text calls it with false and the decoding text
        // with true. Both must match the bool parameter in the signature written below.
        MaterialNodeOutput* output = glslNodeCodeNewOutput(String::format("%s(false)", name.getData()), 0);
        output->m_decodeColorText = String::format("%s(true)", name.getData());
        glslNodeCodeInsert(p_conversion, p_node, output);
        vekGLSLLine(p_out, String::format("vec4 %s(bool decodeColor)", name.getData()));
    } else {
        vekGLSLPushMaterialNodeOutput(p_conversion.m_outputs, p_node, String::format("%s()", name.getData()));
        vekGLSLLine(p_out, String::format("vec4 %s()", name.getData()));
    }
    vekGLSLLine(p_out, "{");
    const bool_t available = p_conversion.m_hasAnyTexCoord || image->getTexCoordIndex() == kGLSLNodeCodeAnyTexCoord;
    if (available) {
        // Slots count from 0 and sampler names from 1, so slot 0 reads imageTexture1.
        // vekSampleSRGB is given both: the sampler by name and the slot as a number.
        const uint32_t sampler = slot + 1;
        vekGLSLLine(p_out, "    vec3 texPos = vec3(inUV.x, inUV.y, 1);");
        glslNodeCodeTextureMatrix(p_out, "texPos", String());
        vekGLSLLine(p_out, "");
        vekGLSLLine(p_out, "    if ((pushConsts.attributeBits & ATTRIBUTE_BIT_TEX_COORDS_IN_PIXELS) != 0u) {");
        // Turns pixels into normalized coordinates using the size of mip level 0: 256 in a texture
        // 512 wide gives 0.5. This follows the texture matrix, which therefore acts on pixel
        // coordinates when the bit is set.
        vekGLSLLine(p_out, String::format("        texPos.xy /= vec2(textureSize(imageTexture%u, 0));", sampler));
        vekGLSLLine(p_out, "    }");
        vekGLSLLine(p_out, "");
        if (srgb) {
            // Both the caller's request and the 3D draw bit are required; otherwise control falls
            // through to the plain sample below.
            vekGLSLLine(p_out, "    if (decodeColor && (pushConsts.attributeBits & ATTRIBUTE_BIT_DRAW_3D) != 0u) {");
            vekGLSLLine(p_out,
                        String::format("        return vekSampleSRGB(imageTexture%u, texPos.xy, %uu);", sampler, slot));
            vekGLSLLine(p_out, "    }");
        }
        vekGLSLLine(p_out, String::format("    return texture(imageTexture%u, texPos.xy, 0);", sampler));
    } else {
        // White leaves a colour multiplied by it unchanged.
        vekGLSLLine(p_out, "    return vec4(1, 1, 1, 1);");
    }
    vekGLSLLine(p_out, "}");
    vekGLSLLine(p_out, "");
}

// Operator and function nodes: the referenced input nodes in order, with
// the index each is referenced by.
void glslNodeCodeJoined(GLSLConversion& p_conversion, IMaterialNode* p_node, const String& p_text,
                        uint32_t p_operator, const MaterialNodeInputs& p_inputs)
{
    // Input nodes are stored by reference only, so this node may be visited before its inputs have
    // records of their own.
    MaterialNodeOutput* output = glslNodeCodeNewOutput(p_text, p_operator);
    for (size_t i = 0; i < p_inputs.getSize(); ++i) {
        IObject* input = p_inputs.m_data[i].getObject();
        // An index is added only after its node was added, which keeps the two lists in step.
        // Inputs A at 0, a null, and B at 2 give the nodes A, B and the indices 0, 2.
        if (input != nullptr && output->m_inputs->pushBack(input)) {
            output->m_inputIndices.pushBack(p_inputs.m_data[i].getInputIndex());
        }
    }
    glslNodeCodeInsert(p_conversion, p_node, output);
}

}  // namespace

bool_t vekGLSLFindImageTextureSlot(const GLSLConversion& p_conversion, const IImageTexture2DMaterialNode* p_node,
                                   uint32_t& p_slot)
{
    const DeviceMaterialIndexMap* slots = p_conversion.m_deviceMaterial->getImageTextureIndices();
    if (slots == nullptr) {
        return 0;
    }
    const SamplerControl<ObjectGUIDReference>& texture = p_node->getTexture();
    ITexture* object = nullptr;
    // The map key pairs a texture with an attribute slot. A static texture is looked up by its
    // object together with kNoSlot, an attribute-driven one by its slot with a null object.
    if (texture.attributeSlot == SamplerControl<ObjectGUIDReference>::kNoSlot) {
        object = dynamic_cast<ITexture*>(texture.staticValue.getObject());
    }
    DeviceMaterialIndexMap::const_iterator found =
        slots->find(DeviceMaterialTextureSource(object, texture.attributeSlot));
    if (found == slots->end()) {
        return 0;
    }
    // Checked here because the slot becomes part of a sampler name in the shader. With a count of
    // 4, slot 3 passes and slot 4 is refused. p_slot is written only on success.
    if (found->m_second >= p_conversion.m_imageTextureSlotCount) {
        VEK_LOG_TRACE("ImageTexture: Skip texture slot %u, the generator has %u", found->m_second,
                      p_conversion.m_imageTextureSlotCount);
        return 0;
    }
    p_slot = found->m_second;
    return 1;
}

void vekGLSLWriteMaterialNodes(GLSLConversion& p_conversion, String& p_fragment)
{
    const IHashMapOfObjects<GUID_t>* nodes = p_conversion.m_material->getNodes();
    if (nodes == nullptr) {
        return;
    }
    // The visiting order decides the numbers in the function names and the order of the functions
    // in the fragment text.
    for (IHashMapOfObjects<GUID_t>::const_iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IMaterialNode* node = dynamic_cast<IMaterialNode*>(it->m_second);
        if (node == nullptr) {
            continue;
        }
        // Selects the writer by class. A node of a class not listed below gets no record.
        const GUID_t& classGUID = node->getClassGUID();
        if (classGUID == VEK_SCALAR_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeValue<float>(p_conversion, node, "scalarMaterialNode");
        } else if (classGUID == VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeValue<Vector2<float>>(p_conversion, node, "vector2MaterialNode");
        } else if (classGUID == VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeValue<Vector3<float>>(p_conversion, node, "vector3MaterialNode");
        } else if (classGUID == VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeValue<Vector4<float>>(p_conversion, node, "vector4MaterialNode");
        } else if (classGUID == VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeValue<ColorRGB<float>>(p_conversion, node, "colorRGBMaterialNode");
        } else if (classGUID == VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeValue<ColorRGBA<float>>(p_conversion, node, "colorRGBAMaterialNode");
        } else if (node->findClassGUID(VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID)) {
            // Reached through findClassGUID and not an exact class comparison, so that both linear
            // and radial patterns arrive here; the writer tells them apart by casting.
            glslNodeCodePattern(p_conversion, node, p_fragment);
        } else if (classGUID == VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeShaderProgram(p_conversion, node, p_fragment);
        } else if (classGUID == VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            glslNodeCodeImage(p_conversion, node, p_fragment);
        } else if (classGUID == VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID) {
            const IOperatorMaterialNode* operatorNode = dynamic_cast<const IOperatorMaterialNode*>(node);
            if (operatorNode != nullptr) {
                // An operator has no text of its own. Its enum number is stored untranslated as
                // the join code, so the material operators and the join codes have to keep the
                // same numbering.
                glslNodeCodeJoined(p_conversion, node, String(), static_cast<uint32_t>(operatorNode->getOperator()),
                                   operatorNode->getInputs());
            }
        } else if (classGUID == VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID) {
            const IFunctionMaterialNode* functionNode = dynamic_cast<const IFunctionMaterialNode*>(node);
            if (functionNode != nullptr) {
                // The function name goes before the joined inputs: max over two inputs is stored
                // as the text "max", the argument join and a list of two nodes.
                glslNodeCodeJoined(p_conversion, node, functionNode->getFunctionName(), VEK_GLSL_JOIN_ARGUMENTS,
                                   functionNode->getInputs());
            }
        }
    }
}

}  // namespace vek
