/*
 * Copies what the game draws through OpenGL into plain scene data: meshes, textures, light grids,
 * frames and 2D overlays, held in m_scene and referring to each other by index.
 * RouteRecorder::afterFrame draws the 3D scene layer again, passes it to recordDraws, which stores
 * the light grid first and then walks the draw commands, and can also present the layer as a
 * picture. ScreenRecorder::record walks the 2D screen layer's commands in the same way. Anything
 * the scene data cannot express stops the recording with a reason in p_error, which callers must
 * pass in empty because success is partly judged by it staying so.
 */
#include "vek_bench_route_recording.h"

#include "game/interface/quorvantis_game_interface.h"
#include "game/shell/quorvantis_game_state.h"
#include "game/shell/quorvantis_menu_operations.h"
#include "game/shell/vek_test_route_pictures.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_lib_openGL/buffers/vek_opengl_index_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_vertex_buffer.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_graphics/attributes/vek_material_texture_matrix.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_commands.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_attribute_color.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_3d_commands.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_mesh_vertex_layout.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include <algorithm>
#include <cstring>

namespace vek_bench {

namespace {

// The game's clear colour in play.
constexpr std::array<float, 4> kPlayClear = {0.5f, 0.6f, 0.7f, 1.0f};

std::array<float, 16> identityMatrix()
{
    std::array<float, 16> m = {};
    // Indices 0, 5, 10 and 15 are the diagonal whether the matrix is stored by rows or by columns.
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

// Product p_a * p_b of column-major matrices, where row r of column c sits at 4 * c + r. Applied
// to a column vector, p_b acts first. For two translations the x offset is m[12] = p_a[0] *
// p_b[12] + p_a[12] * p_b[15], the sum of both offsets.
std::array<float, 16> multiplied(const std::array<float, 16>& p_a, const std::array<float, 16>& p_b)
{
    std::array<float, 16> m = {};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += p_a[size_t(4 * k + r)] * p_b[size_t(4 * c + k)];
            }
            m[size_t(4 * c + r)] = sum;
        }
    }
    return m;
}

// p_values must point at 16 readable floats; their order is kept as it is.
std::array<float, 16> matrixOf(const float* p_values)
{
    std::array<float, 16> m;
    std::memcpy(m.data(), p_values, sizeof(float) * 16);
    return m;
}

// The whole GL buffer's bytes, read through the copy-read target (no
// vertex array or draw binding is touched).
bool readBuffer(GLuint p_name, std::vector<uint8_t>& p_bytes)
{
    // The previous binding is saved here and put back below, so reading a buffer in the middle of
    // a frame leaves the GL state as it was.
    GLint before = 0;
    vek::glGetIntegerv(GL_COPY_READ_BUFFER_BINDING, &before);
    vek::glBindBuffer(GL_COPY_READ_BUFFER, p_name);
    GLint size = 0;
    vek::glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    // A size of zero or less empties p_bytes, and the function then returns false, so callers
    // never go on with an empty buffer.
    p_bytes.resize(size_t(size > 0 ? size : 0));
    if (size > 0) {
        vek::glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, p_bytes.data());
    }
    vek::glBindBuffer(GL_COPY_READ_BUFFER, GLuint(before));
    // glGetError also reports an error raised earlier and not yet collected, so true means that
    // none was pending as well as that this read worked.
    return size > 0 && vek::glGetError() == GL_NO_ERROR;
}

// Maps GL wrap modes to the route's own codes. Only clamp-to-edge and mirrored repeat are told
// apart; every other mode becomes repeat.
uint32_t wrapCode(GLint p_wrap)
{
    return p_wrap == GL_CLAMP_TO_EDGE ? ROUTE_WRAP_CLAMP : p_wrap == GL_MIRRORED_REPEAT ? ROUTE_WRAP_MIRROR : ROUTE_WRAP_REPEAT;
}

// Level 0 of a 2D texture as RGBA8 with its sampling; false for a texture
// of another format.
bool readTexture(GLuint p_name, RouteTexture& p_texture, std::string& p_error)
{
    // The 2D binding belongs to the active unit, so the unit is saved first and the binding is
    // then queried on unit 0. At the end they are restored in the reverse order: the binding while
    // unit 0 is still active, then the unit.
    GLint unit = 0;
    vek::glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    vek::glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    vek::glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    vek::glBindTexture(GL_TEXTURE_2D, p_name);
    GLint width = 0;
    GLint height = 0;
    GLint format = 0;
    vek::glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    vek::glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    vek::glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    GLint wrapS = 0;
    GLint wrapT = 0;
    GLint filter = 0;
    vek::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    vek::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    vek::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    bool read = false;
    // Level 0 without a size means there are no texels to read. Both the sized and the unsized
    // RGBA internal formats are accepted.
    if (width <= 0 || height <= 0 || (format != GL_RGBA8 && format != GL_RGBA)) {
        p_error = "a texture of the route is not RGBA8 (" + std::to_string(width) + " x " + std::to_string(height) +
                  ", format 0x" + std::to_string(format) + ")";
    } else {
        p_texture.m_image.m_width = uint32_t(width);
        p_texture.m_image.m_height = uint32_t(height);
        // Four bytes per texel, so 16 x 16 takes 1024 bytes. Each row is a multiple of four bytes
        // long, so GL's default pack alignment of 4 adds no padding between rows.
        p_texture.m_image.m_rgba.resize(size_t(width) * size_t(height) * 4);
        vek::glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p_texture.m_image.m_rgba.data());
        // The magnification filter alone decides m_linear; the minification filter is not looked
        // at.
        p_texture.m_linear = filter == GL_LINEAR;
        p_texture.m_wrapS = wrapCode(wrapS);
        p_texture.m_wrapT = wrapCode(wrapT);
        read = vek::glGetError() == GL_NO_ERROR;
        if (!read) {
            p_error = "a texture of the route could not be read";
        }
    }
    // Reached on success and on failure alike, which is why the branches above set a flag instead
    // of returning.
    vek::glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    vek::glActiveTexture(GLenum(unit));
    return read;
}

// The GL name behind the device texture, or 0 when the pointer is null or the class lookup finds
// no OpenGL texture. GL never gives out 0 for a generated texture, so callers can test for it.
GLuint textureName(vek::IDeviceImageTexture2D* p_texture)
{
    const vek::OpenGLImageTexture2D* texture =
        p_texture != nullptr ? vek::vek_classObjectOf<vek::OpenGLImageTexture2D>(p_texture) : nullptr;
    return texture != nullptr ? texture->m_glTexture : 0;
}

// The offset of the first attribute of p_format, or -1.
int64_t attributeOffset(const vek::VertexAttributesMap& p_layout, int32_t p_format)
{
    // Offsets are widened to 64 bits so that -1 stays distinct from a real offset and the caller
    // can add a field's size without wrapping.
    for (vek::VertexAttributesMap::const_iterator it = p_layout.begin(); it != p_layout.end(); ++it) {
        if (it->m_value.format == p_format) {
            return int64_t(it->m_value.offset);
        }
    }
    return -1;
}

// Positions and first texture coordinates of the vertex bytes, the indices
// widened to 32 bits; false when they do not fit each other.
bool convertMesh(const std::vector<uint8_t>& p_vertices, const vek::VertexAttributesMap& p_layout, uint32_t p_stride,
                 const std::vector<uint8_t>& p_indices, uint32_t p_indexSize, RouteMesh& p_mesh, std::string& p_error)
{
    const int64_t position = attributeOffset(p_layout, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION);
    const int64_t uv = attributeOffset(p_layout, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1);
    // A position is three floats (12 bytes) and a texture coordinate two (8 bytes), and both must
    // end within the stride. With a stride of 32, coordinates at offset 24 just fit, since 24 + 8
    // = 32; at offset 28 they would run into the next vertex.
    if (position < 0 || uv < 0 || p_stride == 0 || position + 12 > p_stride || uv + 8 > p_stride) {
        p_error = "a vertex buffer of the route has no position or texture coordinates";
        return false;
    }
    const int64_t normal = attributeOffset(p_layout, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL);
    // Whole vertices only: 100 bytes at a stride of 32 give 3 vertices, and the last 4 bytes are
    // ignored.
    const size_t count = p_vertices.size() / p_stride;
    // Five floats per vertex: x, y, z, u, v. The copies below write at i * 5 and i * 5 + 3
    // accordingly.
    p_mesh.m_vertices.resize(count * 5);
    // Normals are optional. When they are absent or do not fit the stride the array stays empty,
    // and recordDraws uses that emptiness to refuse meshes whose lighting needs them.
    p_mesh.m_normals.resize(normal >= 0 && normal + 12 <= p_stride ? count * 3 : 0);
    for (size_t i = 0; i < count; ++i) {
        // Copied with memcpy because a byte offset in the vertex buffer need not be aligned for a
        // float.
        std::memcpy(&p_mesh.m_vertices[i * 5], &p_vertices[i * p_stride + size_t(position)], 12);
        std::memcpy(&p_mesh.m_vertices[i * 5 + 3], &p_vertices[i * p_stride + size_t(uv)], 8);
        if (!p_mesh.m_normals.empty()) {
            std::memcpy(&p_mesh.m_normals[i * 3], &p_vertices[i * p_stride + size_t(normal)], 12);
        }
    }
    const size_t indexCount = p_indices.size() / p_indexSize;
    p_mesh.m_indices.resize(indexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        // Starts at zero and is filled according to p_indexSize: 4 and 2 bytes are copied out, and
        // any other size is read as one byte per index.
        uint32_t index = 0;
        if (p_indexSize == 4) {
            std::memcpy(&index, &p_indices[i * 4], 4);
        } else if (p_indexSize == 2) {
            uint16_t narrow = 0;
            std::memcpy(&narrow, &p_indices[i * 2], 2);
            index = narrow;
        } else {
            index = p_indices[i];
        }
        // Checked over the whole index buffer, not only the range one draw uses, because the mesh
        // may be shared by draws with other ranges. With 24 vertices the highest index allowed is
        // 23.
        if (index >= count) {
            p_error = "an index of the route is past its vertex buffer";
            return false;
        }
        p_mesh.m_indices[i] = index;
    }
    return true;
}

// Resolves a material input to its node: the object held by the reference wins, otherwise its GUID
// is looked up among the material's nodes. Null means that nothing was set or found, which
// constantOf reads as zero.
const vek::IObject* materialNode(const vek::IMaterial& p_material, const vek::ObjectGUIDReference& p_reference)
{
    if (p_reference.getObject() != nullptr) {
        return p_reference.getObject();
    }
    const vek::IHashMapOfObjects<GUID_t>* nodes = p_material.getNodes();
    if (nodes == nullptr || !p_reference.isGUIDSet()) {
        return nullptr;
    }
    const vek::IHashMapOfObjects<GUID_t>::const_iterator it = nodes->find(p_reference.getGUID());
    return it != nodes->end() ? it->m_second : nullptr;
}

// The constant of a value node as four floats (an unset input is zero);
// false for a node of another kind, or a value that is not constant.
bool constantOf(const vek::IObject* p_node, std::array<float, 4>& p_value)
{
    // Zero is written before any test, so a null node succeeds with it and a node of an unknown
    // kind leaves it behind as well.
    p_value = {0.0f, 0.0f, 0.0f, 0.0f};
    if (p_node == nullptr) {
        return true;
    }
    if (const auto* vector = dynamic_cast<const vek::IVector4MaterialNode*>(p_node)) {
        const auto& v = vector->getValue();
        p_value = {v.staticValue.x, v.staticValue.y, v.staticValue.z, v.staticValue.w};
        // p_value is filled from the static part even when the input is driven by something else;
        // only the returned flag says whether it can be used.
        return v.inputType == vek::VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE;
    }
    if (const auto* colour = dynamic_cast<const vek::IColorRGBAMaterialNode*>(p_node)) {
        const auto& c = colour->getValue();
        p_value = {c.staticValue.r, c.staticValue.g, c.staticValue.b, c.staticValue.a};
        return c.inputType == vek::VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE;
    }
    return false;
}

// The draw's lighting from its material: ambient, diffuse (the texture or a
// colour) and specular, as the generated shader takes them; false for a
// material the plain programs do not draw the same way.
bool readLighting(const vek::IMaterial& p_material, RouteDraw& p_draw, std::string& p_error)
{
    const vek::ILightingMaterialStage* lighting = p_material.getLightingStage();
    const vek::IEmissiveMaterialStage* emissive = p_material.getEmissiveStage();
    // An enabled emissive stage would add light that RouteDraw has no field for here, so it is
    // refused just like missing or disabled lighting.
    if (lighting == nullptr || !lighting->isEnabled() || (emissive != nullptr && emissive->isEnabled())) {
        p_error = "a draw's material is not lit as the plain programs light it";
        return false;
    }
    std::array<float, 4> ambient;
    std::array<float, 4> specular;
    const vek::IObject* diffuse = materialNode(p_material, lighting->getDiffuse());
    // This only notes that the diffuse input is an image; which texture it is gets resolved later
    // in recordDraws.
    p_draw.m_textured = dynamic_cast<const vek::IImageTexture2DMaterialNode*>(diffuse) != nullptr;
    // Ambient and specular must be constant in every case. Diffuse is checked only when it is not
    // an image, so a textured draw keeps the m_diffuse it was created with.
    if (!constantOf(materialNode(p_material, lighting->getAmbient()), ambient) ||
        !constantOf(materialNode(p_material, lighting->getSpecular()), specular) ||
        (!p_draw.m_textured && !constantOf(diffuse, p_draw.m_diffuse))) {
        p_error = "a draw's material lights by values that are not constants";
        return false;
    }
    // Only the three colour channels are kept; the fourth value of ambient and specular is
    // dropped.
    p_draw.m_ambient = {ambient[0], ambient[1], ambient[2]};
    p_draw.m_specular = {specular[0], specular[1], specular[2]};
    p_draw.m_shininess = lighting->getShininess();
    p_draw.m_strength = lighting->getStrength();
    return true;
}

// Renders the scene layer once more at the current play time, counted from m_clockOrigin. The
// geometry iteration encloses the graphics one, and each is ended only if it began. Returns null
// when either cannot begin or no layer comes back; otherwise the caller has to release the layer.
vek::IDraw3DRenderingLayer* drawSceneLayerAgain(quorvantis::GameState& p_game)
{
    if (!p_game.m_geometryEngine3D->beginIteration()) {
        return nullptr;
    }
    vek::IDraw3DRenderingLayer* layer = nullptr;
    if (p_game.m_graphicsEngine3D->beginIteration()) {
        layer = p_game.m_graphicsEngine3D->renderSceneLayer(p_game.m_playClock - p_game.m_clockOrigin, 0, nullptr);
        p_game.m_graphicsEngine3D->endIteration();
    }
    p_game.m_geometryEngine3D->endIteration();
    return layer;
}

vek::OpenGLCommandBuffer3D* openGLCommands(vek::IDraw3DRenderingLayer& p_layer)
{
    vek::IDeviceCommandBuffer3D* buffer = p_layer.getCommandBuffer(0);
    // The class must match exactly, as the code that uses the result reads fields of the OpenGL
    // command buffer directly.
    if (buffer == nullptr || buffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID) {
        return nullptr;
    }
    return const_cast<vek::OpenGLCommandBuffer3D*>(vek::vek_classObjectOf<vek::OpenGLCommandBuffer3D>(buffer));
}

}  // namespace

RouteRecorder::RouteRecorder()
{
    // The recorded scene carries the same clear colour that afterFrame uses for its picture, so
    // the two share one background.
    m_scene.m_clear = kPlayClear;
}

RouteRecorder::~RouteRecorder() = default;

bool RouteRecorder::recordLightGrid(vek::IDraw3DRenderingLayer& p_layer, RouteFrame& p_frame, std::string& p_error)
{
    // The result is used without a null test, so the caller must already have checked that the
    // layer has an OpenGL command buffer, as recordDraws does.
    vek::OpenGLCommandBuffer3D* commands = openGLCommands(p_layer);
    // The light grid has to be the only light source of its kind: scene lights or an environment
    // probe would change the shading in ways the recorded frame does not hold.
    if (commands->m_lightVolumeEnabled != 2 || commands->m_lightVolumeTexture == nullptr ||
        commands->m_sceneLightsEnabled || commands->m_environmentProbe != nullptr) {
        p_error = "the route's scene is not lit by a light grid";
        return false;
    }
    // Fog and the grid's transform are stored once for the scene, not per frame, so each recorded
    // frame overwrites the values of the one before.
    m_scene.m_fogStart = commands->m_fogStartDistance;
    m_scene.m_fogEnd = commands->m_fogEndDistance;
    m_scene.m_fogMaxDecay = {commands->m_fogMaxDecay.r, commands->m_fogMaxDecay.g, commands->m_fogMaxDecay.b};
    m_scene.m_lightGridTransform = matrixOf(commands->m_lightVolumeTransformMatrix.v);
    RouteTexture grid;
    if (!readTexture(textureName(commands->m_lightVolumeTexture), grid, p_error)) {
        return false;
    }
    // Compared only with the grid stored last. Frames with grids A, A, B get indices 0, 0, 1,
    // while A, B, A gets 0, 1, 2 and stores A twice.
    if (!m_hasLightGrid || grid.m_image.m_rgba != m_lightGrid.m_bytes) {
        // The bytes are copied for the next comparison before the image is moved into the scene;
        // the other way round they would be gone.
        m_lightGrid.m_bytes = grid.m_image.m_rgba;
        m_lightGrid.m_index = uint32_t(m_scene.m_lightGrids.size());
        m_scene.m_lightGrids.push_back(std::move(grid.m_image));
        m_hasLightGrid = true;
    }
    p_frame.m_lightGrid = m_lightGrid.m_index;
    return true;
}

bool RouteRecorder::recordDraws(quorvantis::GameState& p_game, vek::IDraw3DRenderingLayer& p_layer,
                                std::string& p_error)
{
    vek::OpenGLCommandBuffer3D* commands = openGLCommands(p_layer);
    vek::OpenGLDevice* device = dynamic_cast<vek::OpenGLDevice*>(p_game.m_graphicsContext->getDevice(0));
    if (commands == nullptr || device == nullptr) {
        p_error = "the draws are recorded on the OpenGL device only";
        return false;
    }
    // Built locally and added to the scene only at the very end, so a failure part way leaves no
    // half-filled frame. Meshes and textures stored before the failure do stay in the scene.
    RouteFrame frame;
    frame.m_view = matrixOf(commands->getWorldViewMatrix().v);
    frame.m_projection = matrixOf(commands->getProjectionMatrix().v);
    if (!recordLightGrid(p_layer, frame, p_error)) {
        return false;
    }
    const vek::DeviceDraw3DCommandList& list = commands->getDrawCommands();
    for (vek::DeviceDraw3DCommandList::const_iterator it = list.begin(); it != list.end(); ++it) {
        vek::DeviceDraw3DCommand* command = *it;
        // The ID is read only from commands of the OpenGL class, since the casts below rely on it;
        // other commands get 0.
        const uint32_t kind =
            command->findClassGUID(VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID) ? command->getID() : 0;
        // Skipped only while no draw has been recorded and the clear value is exactly 1. A depth
        // clear between draws would alter what is visible, so it falls through to the error below.
        if (kind == vek::VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER && frame.m_draws.empty() &&
            static_cast<const vek::OpenGLDraw3DClearDepthBufferCommand*>(command)->m_depth == 1.0f) {
            continue;  // the frame's depth is cleared to 1 before the layer
        }
        if (kind != vek::VEK_DEVICE_DRAW_3D_VERTEX_BUFFER) {
            p_error = "the route's scene has a 3D command other than a mesh draw (" + std::to_string(kind) + ")";
            return false;
        }
        const auto* draw = static_cast<const vek::OpenGLDraw3DVertexBufferCommand*>(command);
        vek::IDeviceMaterial* deviceMaterial =
            draw->m_material != nullptr ? draw->m_material->getMutableDeviceMaterial(0) : nullptr;
        const vek::OpenGLMaterial* material =
            deviceMaterial != nullptr ? vek::vek_classObjectOf<vek::OpenGLMaterial>(deviceMaterial) : nullptr;
        const vek::IMaterial* source = deviceMaterial != nullptr ? deviceMaterial->getMaterial(0) : nullptr;
        const vek::DeviceMaterialIndexMap* textures = material != nullptr ? material->getImageTextureIndices() : nullptr;
        const auto* vertexBuffer =
            draw->m_vertexBuffer != nullptr ? vek::vek_classObjectOf<vek::OpenGLVertexBuffer>(draw->m_vertexBuffer) : nullptr;
        const auto* indexBuffer =
            draw->m_indexBuffer != nullptr ? vek::vek_classObjectOf<vek::OpenGLIndexBuffer>(draw->m_indexBuffer) : nullptr;
        // The lookups above turn each missing piece into null, so this single test covers them
        // all. Exactly one texture is required because a RouteDraw holds one texture index.
        if (source == nullptr || textures == nullptr || textures->getSize() != 1 || vertexBuffer == nullptr ||
            indexBuffer == nullptr || draw->m_storageBuffer != nullptr) {
            p_error = "a draw of the route is not one texture on a mesh";
            return false;
        }
        const uint32_t alphaMode = uint32_t(source->getAlphaMode());
        if (alphaMode == vek::VEK_ALPHA_MODE_CUTOUT) {
            p_error = "a draw of the route cuts out by alpha";
            return false;
        }
        RouteDraw routeDraw;
        // Blended draws are recorded as not writing depth; the other modes that get this far do
        // write it.
        routeDraw.m_writesDepth = alphaMode != vek::VEK_ALPHA_MODE_BLEND;
        if (!readLighting(*source, routeDraw, p_error)) {
            return false;
        }

        // The mesh: kept while its buffers' bytes stay the same.
        std::vector<uint8_t> vertexBytes;
        std::vector<uint8_t> indexBytes;
        GLenum indexType = 0;
        uint32_t indexSize = 0;
        if (!readBuffer(vertexBuffer->m_glBuffer, vertexBytes) || !readBuffer(indexBuffer->m_glBuffer, indexBytes) ||
            !vek::vek_openGLIndexType(draw->m_indexBuffer->getIndexType(), indexType, indexSize)) {
            p_error = "a buffer of the route could not be read";
            return false;
        }
        // Keyed by the pair of GL names, since one vertex buffer may be used with several index
        // buffers. On first sight the entry is created empty.
        Kept& mesh = m_meshes[{vertexBuffer->m_glBuffer, indexBuffer->m_glBuffer}];
        std::vector<uint8_t> both = vertexBytes;
        both.insert(both.end(), indexBytes.begin(), indexBytes.end());
        // The names alone do not show whether a buffer was refilled, so the bytes are compared. A
        // change adds a new mesh and leaves the old one in place, which keeps the indices in
        // earlier frames valid.
        if (mesh.m_bytes.empty() || mesh.m_bytes != both) {
            const vek::VertexAttributesMap& layout = draw->m_vertexBuffer->getVertexAttributes();
            const uint32_t stride = vek::vek_openGLVertexStride(layout, source->getVertexAttributesLayout());
            RouteMesh converted;
            if (!convertMesh(vertexBytes, layout, stride, indexBytes, indexSize, converted, p_error)) {
                return false;
            }
            // Updated only after the conversion worked, so a failed mesh is never taken for a
            // stored one.
            mesh.m_bytes = std::move(both);
            mesh.m_index = uint32_t(m_scene.m_meshes.size());
            m_scene.m_meshes.push_back(std::move(converted));
        }
        routeDraw.m_mesh = mesh.m_index;
        if (m_scene.m_meshes[mesh.m_index].m_normals.empty() && !routeDrawIsUnlit(routeDraw)) {
            p_error = "a draw lit by the normal has a mesh without normals";
            return false;
        }
        // The first index must lie inside the mesh, which also keeps the subtraction below from
        // wrapping.
        const uint32_t total = uint32_t(m_scene.m_meshes[mesh.m_index].m_indices.size());
        if (draw->m_firstIndex >= total) {
            p_error = "a draw of the route starts past its indices";
            return false;
        }
        routeDraw.m_firstIndex = draw->m_firstIndex;
        // A count of zero means up to the end, and a count that runs past the end is cut. With 36
        // indices and a first index of 30, counts of 0 and 12 both become 6, while 3 stays 3. The
        // sum is taken in 64 bits so that it cannot wrap.
        routeDraw.m_indexCount = draw->m_indexCount == 0 || uint64_t(draw->m_firstIndex) + draw->m_indexCount > total
                                     ? total - draw->m_firstIndex
                                     : draw->m_indexCount;

        // The texture: kept while its texels and sampling stay the same.
        const auto entry = textures->begin();
        // The map was checked to hold exactly one entry, so the first one is the draw's texture.
        const GLuint name =
            textureName(device->resolveMaterialTexture(draw->m_material, int32_t(entry->m_first.m_second), entry->m_second));
        RouteTexture texture;
        if (name == 0 || !readTexture(name, texture, p_error)) {
            // readTexture gives its own reason; a name of 0 skips the read and leaves p_error
            // empty, so a reason is supplied here.
            p_error = p_error.empty() ? "a draw of the route has no texture" : p_error;
            return false;
        }
        std::vector<uint8_t> texels = texture.m_image.m_rgba;
        // Filter and wrap codes are appended to the texels, so a change of sampling alone gives a
        // new texture entry. They also make the key non-empty, so it always differs from an entry
        // that has just been created.
        texels.push_back(uint8_t(texture.m_linear));
        texels.push_back(uint8_t(texture.m_wrapS));
        texels.push_back(uint8_t(texture.m_wrapT));
        Kept& kept = m_textures[name];
        if (kept.m_bytes != texels) {
            kept.m_bytes = std::move(texels);
            kept.m_index = uint32_t(m_scene.m_textures.size());
            m_scene.m_textures.push_back(std::move(texture));
        }
        routeDraw.m_texture = kept.m_index;

        // The model: the draw's transform block (identity without one) times its own transform.
        std::array<float, 16> model = identityMatrix();
        vek::IDeviceUniformBuffer* own = draw->getUniformBuffer(0);
        if (own != nullptr && own->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)) {
            std::vector<uint8_t> block;
            // The matrix is taken from the first 64 bytes, 16 floats of 4 bytes each; anything
            // after them in the block is ignored.
            if (!readBuffer(vek::vek_classObjectOf<vek::OpenGLUniformBuffer>(own)->m_glBuffer, block) ||
                block.size() < 64) {
                p_error = "a draw's transform block could not be read";
                return false;
            }
            model = matrixOf(reinterpret_cast<const float*>(block.data()));
        }
        if (draw->m_hasTransform) {
            // The draw's own transform is applied first and the block's second. If the draw moves
            // by 2 along x and the block by 10, the model moves by 12.
            model = multiplied(model, matrixOf(draw->m_transformMatrix.v));
        }
        routeDraw.m_model = model;
        frame.m_draws.push_back(routeDraw);
    }
    if (frame.m_draws.empty()) {
        p_error = "the route's scene layer drew nothing";
        return false;
    }
    m_scene.m_frames.push_back(std::move(frame));
    return true;
}

bool RouteRecorder::afterFrame(quorvantis::GameState& p_game, bool p_draws, bool p_picture, bool p_captures,
                               RouteImage& p_pictureOut, std::string& p_error)
{
    // The new layer belongs to this call, and every path after the null test has to reach the
    // release at the end.
    vek::IDraw3DRenderingLayer* layer = drawSceneLayerAgain(p_game);
    if (layer == nullptr) {
        p_error = "the scene layer could not be drawn again";
        return false;
    }
    m_scene.m_width = uint32_t(p_game.m_gameInterface->m_viewWidth);
    m_scene.m_height = uint32_t(p_game.m_gameInterface->m_viewHeight);
    // Without p_draws this step counts as done. If recording fails, no picture is taken and the
    // recorder's reason stays in p_error.
    bool done = !p_draws || recordDraws(p_game, *layer, p_error);
    if (done && p_picture) {
        vek::IGraphicsContext* context = p_game.m_graphicsContext;
        const vek::ColorRGBA<float> clear(kPlayClear[0], kPlayClear[1], kPlayClear[2], kPlayClear[3]);
        // Clears to the play colour and a depth of 1, the same depth whose clear command
        // recordDraws leaves out.
        done = context->beginFrameRendering(clear, 1.0f) != 0;
        if (done) {
            context->draw3DRenderingLayer(layer);
            context->endFrameRendering(1);
            const vek_test::RoutePicture picture = vek_test::presentedRoutePicture(p_game, p_captures, p_error);
            p_pictureOut.m_width = picture.m_width;
            p_pictureOut.m_height = picture.m_height;
            p_pictureOut.m_rgba = picture.m_rgba;
            // The picture call is judged only by whether it wrote an error, so text left in
            // p_error from before would count as a failure.
            done = p_error.empty();
        } else {
            p_error = "the 3D-only frame could not begin";
        }
    }
    layer->release();
    return done;
}

namespace {

// Four floats per vertex: position x and y, then u and v.
void pushVertex(std::vector<float>& p_vertices, const vek::Vector2<float>& p_at, float p_u, float p_v)
{
    p_vertices.insert(p_vertices.end(), {p_at.x, p_at.y, p_u, p_v});
}

// Two triangles over p_rect through p_m, the UVs through p_uv (texels)
// over the texture's size.
void pushRect(RouteOverlayDraw& p_draw, const vek::Matrix3x3<float>& p_m, const vek::Rect<float>& p_rect,
              const vek::Matrix3x3<float>& p_uv, float p_width, float p_height)
{
    // The corners run around the rectangle, so 0 and 2 are opposite each other.
    const vek::Vector2<float> corners[4] = {{p_rect.x, p_rect.y},
                                            {p_rect.x + p_rect.width, p_rect.y},
                                            {p_rect.x + p_rect.width, p_rect.y + p_rect.height},
                                            {p_rect.x, p_rect.y + p_rect.height}};
    // The triangles 0 1 2 and 0 2 3 share the diagonal from 0 to 2. Each corner goes through p_m
    // for its position and through p_uv for its texel: texel x 32 in a texture 64 wide gives u =
    // 0.5. A rectangle adds 6 vertices, or 24 floats.
    for (int k : {0, 1, 2, 0, 2, 3}) {
        const vek::Vector2<float> texel = p_uv * corners[k];
        pushVertex(p_draw.m_vertices, p_m * corners[k], texel.x / p_width, texel.y / p_height);
    }
}

float lineWidthOf(vek::IDrawingAttribute* p_attribute)
{
    const double scale = p_attribute->isThicknessDS() ? vek::vek_drawingAttributeDisplayScaling(p_attribute) : 1.0;
    // The display scale applies only to a thickness marked for it, and the result is at least 1: a
    // thickness of 2 at scale 1.5 gives 3, while 0.4 unscaled is raised to 1.
    return std::max(float(p_attribute->getThickness() * scale), 1.0f);
}

}  // namespace

bool ScreenRecorder::record(quorvantis::GameState& p_game, std::string& p_error)
{
    vek::OpenGLDevice* device = dynamic_cast<vek::OpenGLDevice*>(p_game.m_graphicsContext->getDevice(0));
    // The layer is drawn before the device is checked, so the failure path below has to release it
    // when there is one.
    vek::IDraw2DRenderingLayer* layer = quorvantis::drawScreenLayer(p_game);
    vek::IDeviceCommandBuffer2D* buffer = layer != nullptr ? layer->getCommandBuffer(0) : nullptr;
    if (device == nullptr || buffer == nullptr || buffer->getClassGUID() != VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID) {
        if (layer != nullptr) {
            layer->release();
        }
        p_error = "the screen layer is recorded on the OpenGL device only";
        return false;
    }
    m_scene.m_width = uint32_t(p_game.m_gameInterface->m_viewWidth);
    m_scene.m_height = uint32_t(p_game.m_gameInterface->m_viewHeight);
    RouteOverlay overlay;
    const vek::Matrix3x3<float> environment = buffer->getWorldViewMatrix();
    const vek::DeviceDraw2DCommandList& list = buffer->getDrawCommands();
    // The loop also ends as soon as p_error is set. Text already in it on entry would skip every
    // command and make the call fail.
    for (vek::DeviceDraw2DCommandList::const_iterator it = list.begin(); it != list.end() && p_error.empty(); ++it) {
        vek::DeviceDraw2DCommand* command = *it;
        const uint32_t kind = command->findClassGUID(VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID) ? command->getID() : 0;
        // A command's own transform is applied first, then that of the whole layer, so the stored
        // vertices are already in the layer's output space.
        const vek::Matrix3x3<float> m = environment * command->getTransform();
        RouteOverlayDraw draw;
        vek::ColorRGBA<float> color;
        if (kind == vek::VEK_DEVICE_DRAW_2D_LINE) {
            const auto* line = static_cast<const vek::OpenGLDraw2DLineCommand*>(command);
            // A line whose attribute gives no colour is left out without counting as an error.
            if (!vek::vekOpenGLGetDrawingAttributeColor(line->m_drawingAttribute, color)) {
                continue;
            }
            // The strip the device draws: through the middle, skewed.
            draw.m_kind = ROUTE_OVERLAY_LINE_STRIP;
            draw.m_lineWidth = lineWidthOf(line->m_drawingAttribute);
            pushVertex(draw.m_vertices, m * line->m_from, 0.0f, 0.0f);
            // A line flagged m_bezier is stored as its two end points only; other lines get two
            // middle points as well.
            if (!line->m_bezier) {
                // The strip leaves at the start's height, crosses over around the middle and
                // arrives at the end's height. From (0, 0) to (100, 40) with skew 20, middle is 50
                // and half is 10, giving (0, 0), (40, 0), (60, 40), (100, 40). A skew of 0 makes
                // the crossing vertical.
                const float middle = (line->m_from.x + line->m_to.x) * 0.5f;
                const float half = 0.5f * float(line->m_skew / 100.0 * double(line->m_to.x - line->m_from.x));
                pushVertex(draw.m_vertices, m * vek::Vector2<float>(middle - half, line->m_from.y), 0.0f, 0.0f);
                pushVertex(draw.m_vertices, m * vek::Vector2<float>(middle + half, line->m_to.y), 0.0f, 0.0f);
            }
            pushVertex(draw.m_vertices, m * line->m_to, 0.0f, 0.0f);
        } else if (kind == vek::VEK_DEVICE_DRAW_2D_RECT) {
            const auto* rect = static_cast<const vek::OpenGLDraw2DRectCommand*>(command);
            vek::IDrawingAttribute* fill = rect->m_fillAttribute;
            // A stroke attribute that is present but disabled is accepted, as only an enabled one
            // would draw.
            if (rect->m_strokeAttribute != nullptr && rect->m_strokeAttribute->isEnabled()) {
                p_error = "a rectangle of the screen is stroked";
                break;
            }
            // With neither stroke nor fill the rectangle draws nothing, so it is skipped.
            if (fill == nullptr || !fill->isEnabled()) {
                continue;
            }
            // A texture takes precedence; the plain colour is tried only when the fill has none.
            vek::IDeviceImageTexture2D* texture = device->findMaterialAttributeTexture(fill, nullptr);
            if (texture != nullptr) {
                const GLuint name = textureName(texture);
                vek::IMaterialGraphicsAttribute* attribute = dynamic_cast<vek::IMaterialGraphicsAttribute*>(
                    fill->queryInterface(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID));
                // When the fill offers no separate material attribute, the fill itself is asked
                // for the device material.
                if (attribute == nullptr) {
                    attribute = fill;
                }
                vek::IDeviceMaterial* deviceMaterial = attribute->getMutableDeviceMaterial(0);
                const vek::IMaterial* source = deviceMaterial != nullptr ? deviceMaterial->getMaterial(0) : nullptr;
                if (name == 0 || source == nullptr) {
                    p_error = name == 0 ? "a rectangle of the screen has a material without a texture"
                                        : "a rectangle of the screen has no material";
                    break;
                }
                // Textures are looked up by GL name alone and read the first time a name is seen;
                // later rectangles and later calls reuse that entry.
                auto kept = m_textures.find(name);
                if (kept == m_textures.end()) {
                    RouteTexture read;
                    if (!readTexture(name, read, p_error)) {
                        break;
                    }
                    // The index is taken before the texture is added, so it equals the position
                    // the texture is about to get.
                    kept = m_textures.emplace(name, uint32_t(m_scene.m_textures.size())).first;
                    m_scene.m_textures.push_back(std::move(read));
                }
                // Fetched after the possible push_back above, since growing the vector could move
                // its elements and leave an earlier reference dangling.
                const RouteImage& image = m_scene.m_textures[kept->second].m_image;
                draw.m_texture = kept->second;
                draw.m_textureAlpha = source->getAlphaMode() == vek::VEK_ALPHA_MODE_BLEND;
                // The matrix yields texels, not 0 to 1 coordinates, so pushRect gets the image's
                // size to divide by.
                const vek::Matrix3x3<float> uv = vek::vek_materialTextureMatrix(
                    fill, image.m_width, image.m_height, vek::Vector2<float>(rect->m_materialRect.x, rect->m_materialRect.y));
                pushRect(draw, m, rect->m_rect, uv, float(image.m_width), float(image.m_height));
            } else if (vek::vekOpenGLGetDrawingAttributeColor(fill, color)) {
                pushRect(draw, m, rect->m_rect, vek::Matrix3x3<float>(), 1.0f, 1.0f);
                // Only plain fills set a colour here; textured rectangles keep the one
                // RouteOverlayDraw starts with.
                draw.m_color = {color.r, color.g, color.b, color.a};
            } else {
                continue;
            }
        } else {
            p_error = "the screen has a 2D record other than a rectangle or a line (" + std::to_string(kind) + ")";
            break;
        }
        // Lines get their colour here, after the shared branch, while rectangles have already set
        // theirs if they need one.
        if (draw.m_kind == ROUTE_OVERLAY_LINE_STRIP) {
            draw.m_color = {color.r, color.g, color.b, color.a};
        }
        overlay.m_draws.push_back(std::move(draw));
    }
    // Released before the error test so that both outcomes give the layer back; the overlay holds
    // its own copies of everything it needs.
    layer->release();
    if (!p_error.empty()) {
        return false;
    }
    // Added only when every command was accepted. A screen without any visible draws still adds an
    // empty overlay, unlike recordDraws, which refuses an empty frame.
    m_scene.m_overlays.push_back(std::move(overlay));
    return true;
}

}  // namespace vek_bench
