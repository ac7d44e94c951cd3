// One pass over the draws of a 3D command buffer (the main pass, or one
// shadow view): per draw the material's program, its textures and uniform
// values, the per-draw transform and push blocks (ranges of one stream the
// pass writes), the bone matrices and path records, the pass's vertex array
// set to the vertex buffer's layout (at the stride of the material's layout
// it was filled with) and one indexed triangle draw, with depth writes,
// blending and culling by alpha mode; a depth clear clears its rectangle of
// the depth buffer. The caller has bound the environment block and set the
// viewport and scissor. Where the material's program has its indexed form,
// the push blocks and the material values are records in the stream, bound
// whole once as the record arrays, that the draw names through its base
// instance, and the default transform block is written once for the pass:
// consecutive draws then bind the same, and llvmpipe keeps its drawing state
// between them instead of storing a new one (33 KB) per draw.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/buffers/vek_opengl_index_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_stream_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_vertex_buffer.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_3d_commands.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_material_draw_streams.h"
#include "vek_lib_openGL/drawing/vek_opengl_mesh_vertex_layout.h"
#include "vek_lib_openGL/drawing/vek_opengl_render_state_tracker.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vek {

namespace {

const OpenGLStorageBuffer* meshesStorage(IDeviceStorageBuffer* p_buffer)
{
    return p_buffer != nullptr ? vek_classObjectOf<OpenGLStorageBuffer>(p_buffer) : nullptr;
}

// The buffer's GL name when it is an OpenGL uniform buffer, else 0.
GLuint meshesUniformBufferName(IDeviceUniformBuffer* p_buffer)
{
    if (p_buffer == nullptr || !p_buffer->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)) {
        return 0;
    }
    return vek_classObjectOf<OpenGLUniformBuffer>(p_buffer)->m_glBuffer;
}

// The per-draw blocks of one pass, written one after the other into one
// stream: a draw's default transform block (when it has no uniform buffer
// of its own), its vertex push block and its fragment push block, each at
// the implementation's uniform-buffer alignment.
// The most indices a draw reads its values from the records with.
constexpr uint32_t VEK_OPENGL_INDEXED_MESH_INDEX_LIMIT = 64;

// An indexed draw's record, read by its base instance: the indices of its
// vertex, fragment and material records, and its path bases (none).
struct MeshesDrawRecord {
    uint32_t m_vertexRecord;
    uint32_t m_drawIndices[4];
};
static_assert(sizeof(MeshesDrawRecord) == 20, "a draw record is 20 bytes");

struct MeshesBlockStream {
    OpenGLStreamBuffer m_stream;
    size_t m_alignment = 256;
    bool_t m_ready = 0;
    // The draws may read their values from records in the stream.
    bool_t m_indexed = 0;
    // The pass's default transform block, written on first use.
    size_t m_transform = SIZE_MAX;
};

// Makes the stream for p_draws draws (none for none), in either layout
// when p_indexed; when it cannot be made (logged) the pass draws nothing.
void meshesCreateBlockStream(MeshesBlockStream& p_stream, size_t p_draws, bool_t p_indexed)
{
    if (p_draws == 0) {
        return;
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    p_stream.m_alignment = alignment > 0 ? size_t(alignment) : 256;
    const size_t perDraw = VEK_OPENGL_TRANSFORM_BLOCK_SIZE + sizeof(OpenGLVertexPushBlock) +
                           sizeof(OpenGLFragmentPushBlock) + 3 * p_stream.m_alignment;
    // Each record after at most its own size of padding.
    const size_t perIndexedDraw = 2 * (sizeof(OpenGLVertexPushBlock) + sizeof(OpenGLFragmentPushBlock) +
                                       VEK_OPENGL_INDEXED_MATERIAL_RECORD_LIMIT + sizeof(MeshesDrawRecord));
    const size_t transform = p_indexed ? VEK_OPENGL_TRANSFORM_BLOCK_SIZE + p_stream.m_alignment : 0;
    p_stream.m_indexed = p_indexed;
    p_stream.m_ready = p_stream.m_stream.create(
        GL_UNIFORM_BUFFER, p_draws * (p_indexed ? std::max(perDraw, perIndexedDraw) : perDraw) + transform);
    if (!p_stream.m_ready) {
        VEK_LOG_WARN("Unable to create the OpenGL 3D draw block stream. Skipping draw commands");
    }
}

// Writes one draw's blocks (the transform block when p_transform is not
// null) and binds them at 1, 12 and 13; false when they could not be
// written.
bool_t meshesStreamBlocks(MeshesBlockStream& p_stream, const uint8_t* p_transform,
                          const OpenGLVertexPushBlock& p_vertexBlock, const OpenGLFragmentPushBlock& p_fragmentBlock)
{
    if (!p_stream.m_ready) {
        return 0;
    }
    OpenGLStreamBuffer& stream = p_stream.m_stream;
    const size_t transform = stream.next(p_stream.m_alignment);
    const size_t vertex =
        p_transform != nullptr ? vek_openGLAlignedOffset(transform + VEK_OPENGL_TRANSFORM_BLOCK_SIZE, p_stream.m_alignment)
                               : transform;
    const size_t fragment = vek_openGLAlignedOffset(vertex + sizeof(p_vertexBlock), p_stream.m_alignment);
    const size_t end = fragment + sizeof(p_fragmentBlock);
    uint8_t* range = static_cast<uint8_t*>(stream.write(transform, end - transform));
    if (range == nullptr) {
        return 0;
    }
    if (p_transform != nullptr) {
        std::memcpy(range, p_transform, VEK_OPENGL_TRANSFORM_BLOCK_SIZE);
    }
    std::memcpy(range + (vertex - transform), &p_vertexBlock, sizeof(p_vertexBlock));
    std::memcpy(range + (fragment - transform), &p_fragmentBlock, sizeof(p_fragmentBlock));
    if (!stream.endWrite()) {
        return 0;
    }
    if (p_transform != nullptr) {
        glBindBufferRange(GL_UNIFORM_BUFFER, 1, stream.name(), GLintptr(transform),
                          GLsizeiptr(VEK_OPENGL_TRANSFORM_BLOCK_SIZE));
    }
    glBindBufferRange(GL_UNIFORM_BUFFER, 12, stream.name(), GLintptr(vertex), GLsizeiptr(sizeof(p_vertexBlock)));
    glBindBufferRange(GL_UNIFORM_BUFFER, 13, stream.name(), GLintptr(fragment), GLsizeiptr(sizeof(p_fragmentBlock)));
    return 1;
}

// Binds the pass's default transform block at 1, written on first use;
// false when it could not be written.
bool_t meshesBindPassTransform(MeshesBlockStream& p_stream)
{
    OpenGLStreamBuffer& stream = p_stream.m_stream;
    if (p_stream.m_transform == SIZE_MAX) {
        const size_t at = stream.next(p_stream.m_alignment);
        uint8_t* range = static_cast<uint8_t*>(stream.write(at, VEK_OPENGL_TRANSFORM_BLOCK_SIZE));
        if (range == nullptr) {
            return 0;
        }
        vek_openGLFillTransformBlock(range);
        if (!stream.endWrite()) {
            return 0;
        }
        p_stream.m_transform = at;
    }
    glBindBufferRange(GL_UNIFORM_BUFFER, 1, stream.name(), GLintptr(p_stream.m_transform),
                      GLsizeiptr(VEK_OPENGL_TRANSFORM_BLOCK_SIZE));
    return 1;
}

// Writes one indexed draw's records (the material's p_materialSize bytes in
// a record of p_materialStride, none when 0); p_instance the base instance
// that names its draw record. False when they could not be written.
bool_t meshesStreamRecords(MeshesBlockStream& p_stream, const OpenGLVertexPushBlock& p_vertexBlock,
                           const OpenGLFragmentPushBlock& p_fragmentBlock, const uint8_t* p_material,
                           size_t p_materialSize, size_t p_materialStride, GLuint& p_instance)
{
    if (!p_stream.m_ready) {
        return 0;
    }
    OpenGLStreamBuffer& stream = p_stream.m_stream;
    const OpenGLIndexedDrawLayout layout = vek_openGLIndexedDrawLayout(stream.next(1), p_materialStride, 0);
    const size_t record = vek_openGLAlignedOffset(layout.m_end, sizeof(MeshesDrawRecord));
    const size_t end = record + sizeof(MeshesDrawRecord);
    uint8_t* range = static_cast<uint8_t*>(stream.write(layout.m_vertexRecord, end - layout.m_vertexRecord));
    if (range == nullptr) {
        return 0;
    }
    std::memcpy(range, &p_vertexBlock, sizeof(p_vertexBlock));
    std::memcpy(range + (layout.m_fragmentRecord - layout.m_vertexRecord), &p_fragmentBlock,
                sizeof(p_fragmentBlock));
    MeshesDrawRecord draw;
    draw.m_vertexRecord = uint32_t(layout.m_vertexRecord / sizeof(OpenGLVertexPushBlock));
    draw.m_drawIndices[0] = uint32_t(layout.m_fragmentRecord / sizeof(OpenGLFragmentPushBlock));
    draw.m_drawIndices[1] = 0;
    draw.m_drawIndices[2] = 0;
    draw.m_drawIndices[3] = 0;
    if (p_materialStride != 0) {
        uint8_t* values = range + (layout.m_materialRecord - layout.m_vertexRecord);
        std::memcpy(values, p_material, p_materialSize);
        std::memset(values + p_materialSize, 0, p_materialStride - p_materialSize);
        draw.m_drawIndices[1] = uint32_t(layout.m_materialRecord / p_materialStride);
    }
    std::memcpy(range + (record - layout.m_vertexRecord), &draw, sizeof(draw));
    if (!stream.endWrite()) {
        return 0;
    }
    p_instance = GLuint(record / sizeof(MeshesDrawRecord));
    return 1;
}

// The stride of the material record of a draw: 0 when the material has no
// values, SIZE_MAX when the draw cannot be indexed (values without their
// bytes at hand, or too many).
size_t meshesMaterialStride(const IMaterial* p_source, IDeviceUniformBuffer* p_values)
{
    const IUniformBufferDescriptor* descriptor = p_source != nullptr ? p_source->getUniformBufferDescriptor() : nullptr;
    if (descriptor == nullptr || descriptor->getTypeName().isEmpty()) {
        return 0;
    }
    if (p_values == nullptr || !p_values->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)) {
        return SIZE_MAX;
    }
    const OpenGLUniformBuffer* buffer = vek_classObjectOf<OpenGLUniformBuffer>(p_values);
    const size_t stride = vek_openGLAlignedOffset(buffer->m_size, 16);
    return buffer->m_glBuffer != 0 && buffer->hostData() != nullptr && stride != 0 &&
                   stride <= VEK_OPENGL_INDEXED_MATERIAL_RECORD_LIMIT
               ? stride
               : SIZE_MAX;
}

// Whether the layout leaves the draw record's two attributes free.
bool_t meshesLayoutLeavesRecordAttributes(const VertexAttributesMap& p_layout)
{
    for (VertexAttributesMap::const_iterator it = p_layout.begin(); it != p_layout.end(); ++it) {
        const GLuint index = vek_getVertexAttributeKey(it->m_value.format, it->m_value.location);
        if (index == VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION || index == VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION) {
            return 0;
        }
    }
    return 1;
}

// Enables attribute p_index, remembered in p_enabled (bit per index).
void meshesEnableAttribute(GLuint p_index, uint64_t& p_enabled)
{
    glEnableVertexAttribArray(p_index);
    if (p_index < 64) {
        p_enabled |= uint64_t(1) << p_index;
    }
}

// The vertex array's attributes from the layout (an empty one is the
// default vertex of 28 bytes), p_stride apart, after the attributes the
// previous draw enabled (p_enabled) are disabled; false when an attribute
// was left out.
bool_t meshesBindVertexLayout(const VertexAttributesMap& p_layout, GLsizei p_stride, uint64_t& p_enabled)
{
    for (GLuint index = 0; p_enabled != 0; ++index, p_enabled >>= 1) {
        if ((p_enabled & 1) != 0) {
            glDisableVertexAttribArray(index);
        }
    }
    if (p_layout.isEmpty()) {
        meshesEnableAttribute(0, p_enabled);
        meshesEnableAttribute(6, p_enabled);
        meshesEnableAttribute(7, p_enabled);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, nullptr);
        glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<const void*>(12));
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<const void*>(20));
        return 1;
    }
    bool_t complete = 1;
    for (VertexAttributesMap::const_iterator it = p_layout.begin(); it != p_layout.end(); ++it) {
        const VertexAttributeInfo& attribute = it->m_value;
        OpenGLVertexAttributeType type;
        if (!vek_openGLVertexAttributeType(attribute.type, type)) {
            VEK_LOG_WARN("Unsupported OpenGL vertex attribute type:%u. Skipping attribute", uint32_t(attribute.type));
            complete = 0;
            continue;
        }
        const GLuint index = vek_getVertexAttributeKey(attribute.format, attribute.location);
        const void* offset = reinterpret_cast<const void*>(uintptr_t(attribute.offset));
        meshesEnableAttribute(index, p_enabled);
        if (type.m_integer) {
            glVertexAttribIPointer(index, type.m_components, type.m_type, p_stride, offset);
        } else {
            glVertexAttribPointer(index, type.m_components, type.m_type, GL_FALSE, p_stride, offset);
        }
    }
    return complete;
}

}  // namespace

bool_t OpenGLDevice::draw3DMeshes(OpenGLCommandBuffer3D* p_commandBuffer, bool_t p_linearTarget, uint32_t p_viewIndex,
                                  GLuint p_shadowTexture)
{
    const bool_t shadowPass = p_viewIndex != VEK_OPENGL_3D_MAIN_PASS;
    const uint32_t viewBit = 1u << (p_viewIndex % 32);
    RenderStateTracker tracker;
    bool_t result = 1;
    const DeviceDraw3DCommandList& commands = p_commandBuffer->getDrawCommands();
    size_t drawCount = 0;
    for (DeviceDraw3DCommandList::const_iterator it = commands.begin(); it != commands.end(); ++it) {
        if ((*it)->findClassGUID(VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID) &&
            (*it)->getID() == VEK_DEVICE_DRAW_3D_VERTEX_BUFFER) {
            ++drawCount;
        }
    }
    MeshesBlockStream blocks;
    meshesCreateBlockStream(blocks, drawCount,
                            m_indexed3DDraws && !usesTextureStorageBuffers() &&
                                glDrawElementsInstancedBaseInstance != nullptr && glVertexAttribDivisor != nullptr);
    // What the indexed draws left bound: the record arrays, the pass's
    // transform block at 1, the draw record's attributes read per instance.
    bool_t recordArraysBound = 0;
    bool_t passTransformBound = 0;
    bool_t recordAttributesSet = 0;
    // What the vertex array reads.
    const OpenGLVertexBuffer* boundVertices = nullptr;
    const OpenGLIndexBuffer* boundIndices = nullptr;
    uint32_t boundStride = 0;
    bool_t boundIndexed = 0;
    bool_t layoutComplete = 1;
    // Whose textures are bound, and their sampler bits.
    const OpenGLMaterial* texturesMaterial = nullptr;
    const IMaterialGraphicsAttribute* texturesAttribute = nullptr;
    uint32_t texturesBits[2] = {0, 0};
    // The layer's light-volume mode, fog and scene lights, which the mesh
    // programs fix.
    const uint32_t environment =
        vekGLSL3DEnvironmentVariant(p_commandBuffer->m_lightVolumeEnabled, p_commandBuffer->m_fogStartDistance,
                                    p_commandBuffer->m_fogEndDistance, p_commandBuffer->m_sceneLightsEnabled);
    // One vertex array for the pass, set per draw.
    GLuint vertexArray = 0;
    uint64_t enabledAttributes = 0;
    bool_t drew = 0;
    for (DeviceDraw3DCommandList::const_iterator it = commands.begin(); it != commands.end(); ++it) {
        DeviceDraw3DCommand* command = *it;
        const uint32_t type = command->findClassGUID(VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID) ? command->getID() : 0;
        if (type == VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER) {
            if (shadowPass) {
                continue;
            }
            const OpenGLDraw3DClearDepthBufferCommand* clear =
                static_cast<const OpenGLDraw3DClearDepthBufferCommand*>(command);
            tracker.setMode(0);
            const Rect<int> scissor = m_scissor;
            Rect<int> rect = clear->m_clearRect;
            if (p_linearTarget) {
                rect.x -= p_commandBuffer->m_viewport.x;
                rect.y -= p_commandBuffer->m_viewport.y;
            }
            setScissor(rect);
            glDepthMask(GL_TRUE);
            glClearDepth(clear->m_depth);
            glClear(GL_DEPTH_BUFFER_BIT);
            setScissor(scissor);
            continue;
        }
        if (type != VEK_DEVICE_DRAW_3D_VERTEX_BUFFER) {
            VEK_LOG_WARN("OpenGL draw 3D command:0x%p has class name:%s that is not supported",
                         static_cast<void*>(command), command->getClassName().getData());
            continue;
        }
        const OpenGLDraw3DVertexBufferCommand* draw = static_cast<const OpenGLDraw3DVertexBufferCommand*>(command);
        // A draw without a mask of its own goes into every view.
        if (shadowPass && draw->m_shadowViewMask != VEK_SHADOW_MASK_EVERY_VIEW &&
            (draw->m_shadowViewMask & viewBit) == 0) {
            continue;
        }
        IMaterialGraphicsAttribute* attribute = draw->m_material;
        IDeviceMaterial* deviceMaterial = attribute != nullptr ? attribute->getMutableDeviceMaterial(0) : nullptr;
        if (deviceMaterial != nullptr && !deviceMaterial->findClassGUID(VEK_OPENGL_MATERIAL_CLASS_GUID)) {
            VEK_LOG_WARN("Device material is not an OpenGL material. Skipping draw command");
            result = 0;
            continue;
        }
        OpenGLMaterial* material =
            deviceMaterial != nullptr ? const_cast<OpenGLMaterial*>(vek_classObjectOf<OpenGLMaterial>(deviceMaterial))
                                      : nullptr;
        if (material == nullptr || material->m_program == 0) {
            VEK_LOG_WARN("OpenGL draw command has no valid material program. Skipping draw command");
            result = 0;
            continue;
        }
        const IMaterial* source = deviceMaterial->getMaterial(0);
        const uint32_t alphaMode = source != nullptr ? uint32_t(source->getAlphaMode()) : 0;
        if (shadowPass && alphaMode == VEK_ALPHA_MODE_BLEND) {
            continue;
        }
        const OpenGLVertexBuffer* vertexBuffer =
            draw->m_vertexBuffer != nullptr ? vek_classObjectOf<OpenGLVertexBuffer>(draw->m_vertexBuffer) : nullptr;
        const OpenGLIndexBuffer* indexBuffer =
            draw->m_indexBuffer != nullptr ? vek_classObjectOf<OpenGLIndexBuffer>(draw->m_indexBuffer) : nullptr;
        if (vertexBuffer == nullptr || indexBuffer == nullptr || vertexBuffer->m_glBuffer == 0 ||
            indexBuffer->m_glBuffer == 0) {
            VEK_LOG_WARN("OpenGL draw command has invalid vertex or index buffers. Skipping draw command");
            result = 0;
            continue;
        }
        // Read with the stride the buffer was filled with; an attribute that
        // ends past it would read the last vertex past the buffer.
        const VertexAttributesMap& vertexLayout = draw->m_vertexBuffer->getVertexAttributes();
        const uint32_t stride =
            vertexLayout.isEmpty() ? 28
                                   : vek_openGLVertexStride(vertexLayout,
                                                            source != nullptr ? source->getVertexAttributesLayout()
                                                                              : nullptr);
        uint32_t outside = 0;
        if (!vek_openGLVertexAttributesFit(vertexLayout, stride, outside)) {
            VEK_LOG_WARN("OpenGL vertex attribute:%u ends past the %u-byte vertex. Skipping draw command", outside,
                         stride);
            result = 0;
            continue;
        }

        // The draw reads its values from records in the stream where its
        // program and values allow, else from the blocks bound for it.
        IDeviceUniformBuffer* materialBuffer = attribute->getMutableDeviceUniformBuffer(0);
        // Only small meshes: llvmpipe reads the records for each fragment,
        // which costs a large mesh more than the state it stores.
        const uint32_t indices = draw->m_indexCount != 0 ? draw->m_indexCount : indexBuffer->getIndexCount();
        const size_t materialStride = blocks.m_indexed && indices <= VEK_OPENGL_INDEXED_MESH_INDEX_LIMIT
                                          ? meshesMaterialStride(source, materialBuffer)
                                          : SIZE_MAX;
        const GLuint indexedProgram = materialStride != SIZE_MAX && meshesLayoutLeavesRecordAttributes(vertexLayout)
                                          ? indexedMeshProgram(material, environment)
                                          : 0;
        glUseProgram(indexedProgram != 0 ? indexedProgram : meshProgram(material, environment));
        OpenGLFragmentPushBlock fragmentBlock;
        std::memset(&fragmentBlock, 0, sizeof(fragmentBlock));
        fragmentBlock.m_textureMatrix[0] = 1.0f;
        fragmentBlock.m_textureMatrix[4] = 1.0f;
        fragmentBlock.m_textureMatrix[8] = 1.0f;
        fragmentBlock.m_attributeBits = VEK_OPENGL_3D_BIT_DRAW_3D;
        if (draw->m_hasTransform) {
            fragmentBlock.m_attributeBits |= VEK_OPENGL_3D_BIT_APPLY_TRANSFORM;
        }
        if (shadowPass) {
            fragmentBlock.m_attributeBits |= VEK_OPENGL_3D_BIT_SHADOW_PASS;
        }
        fragmentBlock.m_pathStrokeRadius = 0.5f;
        // The textures as the previous draw bound them when it bound the
        // same material's (each bind, even of the same texture, makes
        // llvmpipe store a new drawing state).
        if (!blocks.m_indexed || material != texturesMaterial || attribute != texturesAttribute) {
            texturesBits[0] = 0;
            texturesBits[1] = 0;
            bindMaterialTextures(material, attribute, p_commandBuffer->m_lightVolumeTexture,
                                 p_commandBuffer->m_environmentProbe, texturesBits, p_shadowTexture);
            texturesMaterial = material;
            texturesAttribute = attribute;
        }
        const uint32_t* samplerBits = texturesBits;
        fragmentBlock.m_textureLinearMask = samplerBits[0];
        fragmentBlock.m_textureWrapModes = samplerBits[1];
        // An indexed draw reads the values from its record.
        const GLuint materialValues = indexedProgram == 0 ? meshesUniformBufferName(materialBuffer) : 0;
        if (materialValues != 0) {
            glBindBufferBase(GL_UNIFORM_BUFFER, 2, materialValues);
        }
        IDeviceUniformBuffer* ownBuffer = draw->getUniformBuffer(0);
        const GLuint ownValues = meshesUniformBufferName(ownBuffer);
        if (ownValues != 0) {
            glBindBufferBase(GL_UNIFORM_BUFFER, 1, ownValues);
            passTransformBound = 0;
        }

        const OpenGLStorageBuffer* bones = meshesStorage(draw->m_storageBuffer);
        const OpenGLStorageBuffer* contours = meshesStorage(m_fallbackPathContourBuffer);
        const OpenGLStorageBuffer* segments = meshesStorage(m_fallbackPathSegmentBuffer);
        if (usesTextureStorageBuffers()) {
            const bool_t bonesInTexture = bones != nullptr && bones->m_textureBacked && bones->m_glTexture != 0;
            bindStorageBufferTexture(material, "vekBonesMatricesTexture", VEK_OPENGL_UNIT_BONE_MATRICES,
                                     bonesInTexture ? draw->m_storageBuffer : m_fallbackPathContourBuffer);
            bindStorageBufferTexture(material, "vekGPUPathContoursTexture", VEK_OPENGL_UNIT_PATH_CONTOURS,
                                     m_fallbackPathContourBuffer);
            bindStorageBufferTexture(material, "vekGPUPathSegmentsTexture", VEK_OPENGL_UNIT_PATH_SEGMENTS,
                                     m_fallbackPathSegmentBuffer);
        } else {
            if (bones == nullptr || bones->m_glBuffer == 0) {
                bones = contours;
            }
            const OpenGLStorageBuffer* bound[3] = {bones, contours, segments};
            for (GLuint slot = 3; slot <= 5; ++slot) {
                const OpenGLStorageBuffer* buffer = bound[slot - 3];
                if (buffer != nullptr && buffer->m_glBuffer != 0) {
                    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, slot, buffer->m_glBuffer);
                }
            }
        }

        if (vertexArray == 0) {
            glGenVertexArrays(1, &vertexArray);
        }
        glBindVertexArray(vertexArray);
        // The vertex array as the previous draw left it when it reads the
        // same buffers the same way.
        if (!blocks.m_indexed || vertexBuffer != boundVertices || indexBuffer != boundIndices ||
            stride != boundStride || (indexedProgram != 0) != boundIndexed) {
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer->m_glBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->m_glBuffer);
            layoutComplete = meshesBindVertexLayout(vertexLayout, GLsizei(stride), enabledAttributes);
            if (indexedProgram != 0) {
                // The draw record, one per instance from the base instance on.
                glBindBuffer(GL_ARRAY_BUFFER, blocks.m_stream.name());
                meshesEnableAttribute(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION, enabledAttributes);
                meshesEnableAttribute(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION, enabledAttributes);
                glVertexAttribIPointer(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION, 1, GL_UNSIGNED_INT,
                                       GLsizei(sizeof(MeshesDrawRecord)), nullptr);
                glVertexAttribIPointer(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION, 4, GL_UNSIGNED_INT,
                                       GLsizei(sizeof(MeshesDrawRecord)), reinterpret_cast<const void*>(4));
                if (!recordAttributesSet) {
                    glVertexAttribDivisor(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION, 1);
                    glVertexAttribDivisor(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION, 1);
                    recordAttributesSet = 1;
                }
                glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer->m_glBuffer);
            } else if (recordAttributesSet) {
                glVertexAttribDivisor(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION, 0);
                glVertexAttribDivisor(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION, 0);
                recordAttributesSet = 0;
            }
            boundVertices = vertexBuffer;
            boundIndices = indexBuffer;
            boundStride = stride;
            boundIndexed = indexedProgram != 0;
        }
        if (!layoutComplete) {
            result = 0;
        }
        GLenum indexType = GL_UNSIGNED_INT;
        uint32_t indexSize = 4;
        const uint32_t total = indexBuffer->getIndexCount();
        const char* refusal = nullptr;
        if (!vek_openGLIndexType(draw->m_indexBuffer->getIndexType(), indexType, indexSize)) {
            refusal = "Unsupported OpenGL index buffer type. Skipping draw command";
        } else if (draw->m_firstIndex >= total) {
            refusal = "OpenGL draw command first index is out of range. Skipping draw command";
        }
        if (refusal != nullptr) {
            VEK_LOG_WARN("%s", refusal);
            result = 0;
            continue;
        }
        // Compared without wrapping.
        uint32_t count = draw->m_indexCount;
        if (count == 0 || uint64_t(draw->m_firstIndex) + count > total) {
            count = total - draw->m_firstIndex;
        }

        uint8_t transformBlock[VEK_OPENGL_TRANSFORM_BLOCK_SIZE];
        const bool_t defaultTransform =
            ownBuffer == nullptr || !ownBuffer->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID);
        if (defaultTransform) {
            vek_openGLFillTransformBlock(transformBlock);
        }
        OpenGLVertexPushBlock vertexBlock;
        std::memset(&vertexBlock, 0, sizeof(vertexBlock));
        const Matrix4x4<float> identity;
        std::memcpy(vertexBlock.m_transformMatrix, draw->m_hasTransform ? draw->m_transformMatrix.v : identity.v,
                    sizeof(identity.v));
        if (draw->m_hasTransform) {
            vertexBlock.m_attributeBits = VEK_OPENGL_3D_BIT_APPLY_TRANSFORM;
        }
        if (shadowPass) {
            vertexBlock.m_attributeBits |= VEK_OPENGL_3D_BIT_SHADOW_PASS | (p_viewIndex << 16);
        }
        if (p_commandBuffer->m_environmentProbe != nullptr) {
            fragmentBlock.m_attributeBits |= VEK_OPENGL_3D_BIT_ENVIRONMENT_PROBE;
        }
        GLuint instance = 0;
        bool_t streamed = 0;
        if (indexedProgram != 0) {
            const OpenGLUniformBuffer* values =
                materialStride != 0 ? vek_classObjectOf<OpenGLUniformBuffer>(materialBuffer) : nullptr;
            streamed = meshesStreamRecords(blocks, vertexBlock, fragmentBlock,
                                           values != nullptr ? values->hostData() : nullptr,
                                           values != nullptr ? values->m_size : 0, materialStride, instance) &&
                       (!defaultTransform || passTransformBound || meshesBindPassTransform(blocks));
            if (streamed && !recordArraysBound) {
                const GLuint arrays[3] = {VEK_OPENGL_INDEXED_VERTEX_RECORDS_BINDING,
                                          VEK_OPENGL_INDEXED_FRAGMENT_RECORDS_BINDING,
                                          VEK_OPENGL_INDEXED_MATERIAL_RECORDS_BINDING};
                for (GLuint binding : arrays) {
                    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, blocks.m_stream.name());
                }
                recordArraysBound = 1;
            }
            passTransformBound = passTransformBound || (streamed && defaultTransform);
        } else {
            streamed = meshesStreamBlocks(blocks, defaultTransform ? transformBlock : nullptr, vertexBlock,
                                          fragmentBlock);
            passTransformBound = passTransformBound && !defaultTransform;
        }
        if (!streamed) {
            VEK_LOG_WARN("Unable to stream the OpenGL draw command's uniform blocks. Skipping draw command");
            result = 0;
            continue;
        }
        tracker.setMode(shadowPass ? VEK_ALPHA_MODE_OPAQUE : alphaMode);
        const void* firstIndex = reinterpret_cast<const void*>(uintptr_t(draw->m_firstIndex) * indexSize);
        if (indexedProgram != 0) {
            glDrawElementsInstancedBaseInstance(GL_TRIANGLES, GLsizei(count), indexType, firstIndex, 1, instance);
        } else {
            glDrawElements(GL_TRIANGLES, GLsizei(count), indexType, firstIndex);
        }
        drew = 1;
    }
    // Errors are asked once for the pass.
    if (drew && glGetError != nullptr) {
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            VEK_LOG_WARN("OpenGL draw command failed with error:0x%x", error);
        }
    }
    if (vertexArray != 0) {
        // The vertex array goes with the pass, its divisors with it.
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
    }
    glUseProgram(0);
    tracker.setMode(0);
    return result;
}

}  // namespace vek
