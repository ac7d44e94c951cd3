// One rectangle (or the box of a path) drawn with the program of a drawing
// attribute's material: its textures, its uniform values, the path records
// and the two push-constant blocks, over its corners; the blocks and the
// corners are appended to the call's streams. Where the material's program
// has its indexed form, the blocks, the uniform values and the path's
// records are records in the stream that the vertices name, and the stream
// is bound whole as every record array: consecutive draws then bind the
// same, and llvmpipe keeps its drawing state between them instead of
// storing a new one (33 KB) per draw. A box fill of the box form draws one
// instance whose attributes are its two box records in the stream.
#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_graphics/attributes/vek_material_texture_matrix.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_material_draw_streams.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_2d_shaders.h"
#include "vek_lib_openGL/shaders/vek_opengl_indexed_box_shaders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vek {

namespace {

// No class GUID is tested here first, so callers must pass only buffers of this module's class, or
// null.
const OpenGLStorageBuffer* materialDrawStorage(IDeviceStorageBuffer* p_buffer)
{
    return p_buffer != nullptr ? vek_classObjectOf<OpenGLStorageBuffer>(p_buffer) : nullptr;
}

// The path buffer's storage when it has its GL object, else the fallback.
const OpenGLStorageBuffer* materialDrawPathStorage(IDeviceStorageBuffer* p_own, IDeviceStorageBuffer* p_fallback,
                                                   bool_t p_textureBacked)
{
    // The test looks at the GL name of the kind the draw will bind: the texture when storage is
    // texture backed, the buffer otherwise. A path buffer without that object counts as missing.
    // The result can still be null when there is no fallback.
    const OpenGLStorageBuffer* own = materialDrawStorage(p_own);
    if (own != nullptr && (p_textureBacked ? own->m_glTexture : own->m_glBuffer) != 0) {
        return own;
    }
    return materialDrawStorage(p_fallback);
}

// The material's uniform values in the attribute's device uniform buffer,
// made or brought up to date; the buffer (null without one), bound at
// binding point 2 when p_bind.
const OpenGLUniformBuffer* materialDrawUniformValues(OpenGLDevice& p_device, IMaterialGraphicsAttribute* p_attribute,
                                                     IDeviceMaterial* p_deviceMaterial, bool_t p_bind)
{
    // Values are uploaded only when they are marked as changed, and the mark is cleared
    // afterwards, so drawing an unchanged material again costs no upload. Without values or a
    // descriptor, a device buffer that already exists is used as it stands.
    IUniformBuffer* values = p_attribute->getMutableMaterialUniforms(0);
    IDeviceUniformBuffer* deviceBuffer = p_attribute->getMutableDeviceUniformBuffer(0);
    IMaterial* material = p_deviceMaterial->getMaterial(0);
    const IUniformBufferDescriptor* descriptor = material != nullptr ? material->getUniformBufferDescriptor() : nullptr;
    if (values != nullptr && descriptor != nullptr) {
        if (deviceBuffer != nullptr) {
            if (values->isChanged()) {
                p_device.updateDeviceUniformBuffer(deviceBuffer, values, descriptor);
                values->setChanged(0);
            }
        } else {
            deviceBuffer = p_device.createDeviceUniformBuffer(values, descriptor);
            if (deviceBuffer != nullptr) {
                p_attribute->setDeviceUniformBuffer(deviceBuffer);
                // The attribute has been given the buffer by now, so the reference from its
                // creation is given up and the pointer is read back from the attribute. From here
                // on it is borrowed.
                deviceBuffer->release();
                deviceBuffer = p_attribute->getMutableDeviceUniformBuffer(0);
                values->setChanged(0);
            }
        }
    }
    // A buffer of another class, or one without a GL object, gives null and leaves binding point 2
    // as it was.
    if (deviceBuffer != nullptr && deviceBuffer->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)) {
        const OpenGLUniformBuffer* buffer = vek_classObjectOf<OpenGLUniformBuffer>(deviceBuffer);
        if (buffer->m_glBuffer != 0) {
            if (p_bind) {
                glBindBufferBase(GL_UNIFORM_BUFFER, 2, buffer->m_glBuffer);
            }
            return buffer;
        }
    }
    return nullptr;
}

// Makes up for the bind that materialDrawUniformValues leaves out for an indexed draw, once that
// draw has to go the plain way. Without a buffer, binding point 2 stays as it is.
void materialDrawBindUniformValues(const OpenGLUniformBuffer* p_buffer)
{
    if (p_buffer != nullptr) {
        glBindBufferBase(GL_UNIFORM_BUFFER, 2, p_buffer->m_glBuffer);
    }
}

// The stride of a material record holding the buffer's bytes: 0 when the
// material has no values, SIZE_MAX when the draw cannot be indexed (values
// without their bytes at hand, or too many).
size_t materialRecordStride(IDeviceMaterial* p_deviceMaterial, const OpenGLUniformBuffer* p_buffer)
{
    // Without a buffer the descriptor decides: none, or one with an empty type name, means the
    // material has no values and the stride is 0. A named type means values were expected but are
    // not there, so the draw cannot be indexed.
    if (p_buffer == nullptr) {
        IMaterial* material = p_deviceMaterial->getMaterial(0);
        const IUniformBufferDescriptor* descriptor =
            material != nullptr ? material->getUniformBufferDescriptor() : nullptr;
        return descriptor == nullptr || descriptor->getTypeName().isEmpty() ? 0 : SIZE_MAX;
    }
    // The stride is the size taken up to a multiple of 16, so 20 bytes of values give a stride of
    // 32.
    const size_t stride = vek_openGLAlignedOffset(p_buffer->m_size, 16);
    return p_buffer->hostData() != nullptr && stride <= VEK_OPENGL_INDEXED_MATERIAL_RECORD_LIMIT ? stride : SIZE_MAX;
}

// The path buffer's records in the stream, written there on its first
// draw of the execution; false when they do not fit.
bool_t materialDrawPathRecords(OpenGLMaterialDrawStreams& p_streams, const OpenGLPathBuffer* p_pathBuffer,
                               uint32_t& p_firstContour, uint32_t& p_firstSegment)
{
    // Path buffers are matched by address, so their records must stay the same for as long as this
    // list of placed paths is in use.
    for (size_t i = 0; i < p_streams.m_paths.getSize(); ++i) {
        const OpenGLIndexedPathRecords& placed = p_streams.m_paths.m_data[i];
        if (placed.m_pathBuffer == p_pathBuffer) {
            p_firstContour = placed.m_firstContour;
            p_firstSegment = placed.m_firstSegment;
            return 1;
        }
    }
    const size_t contoursSize = p_pathBuffer->m_contourRecords.getSize() * sizeof(GPUPathContourShaderData);
    const size_t segmentsSize = p_pathBuffer->m_segmentRecords.getSize() * sizeof(GPUPathSegmentShaderData);
    OpenGLStreamBuffer& stream = p_streams.m_stream;
    // The shader sees the whole stream as one array of records, so each run has to start at a
    // multiple of its record size. A segment run at byte 640 with 64-byte records starts at record
    // 10; an offset between two records could not be named by an index.
    const size_t contours = vek_openGLAlignedOffset(stream.next(1), sizeof(GPUPathContourShaderData));
    const size_t segments = vek_openGLAlignedOffset(contours + contoursSize, sizeof(GPUPathSegmentShaderData));
    // At least one byte is counted for the segments, so the range is not empty even for a path
    // with no records at all.
    const size_t end = segments + std::max<size_t>(segmentsSize, 1);
    uint8_t* range = static_cast<uint8_t*>(stream.write(contours, end - contours));
    if (range == nullptr) {
        return 0;
    }
    // An empty array may have no data pointer, and memcpy must not be given null even for 0 bytes.
    if (contoursSize != 0) {
        std::memcpy(range, p_pathBuffer->m_contourRecords.m_data, contoursSize);
    }
    if (segmentsSize != 0) {
        std::memcpy(range + (segments - contours), p_pathBuffer->m_segmentRecords.m_data, segmentsSize);
    }
    // The placement goes into the list only after the write has ended well, so a later draw cannot
    // reuse records that never reached the stream.
    if (!stream.endWrite()) {
        return 0;
    }
    p_firstContour = uint32_t(contours / sizeof(GPUPathContourShaderData));
    p_firstSegment = uint32_t(segments / sizeof(GPUPathSegmentShaderData));
    p_streams.m_paths.pushBack({p_pathBuffer, p_firstContour, p_firstSegment});
    return 1;
}

// The box records' attributes read per instance from the stream's segment
// records (64 bytes each: p0p1, p2p3, bounds, then the four words), the
// inner box the record after the outer one; enabled for the box form's
// draws only, since another program may read those locations.
void materialDrawBoxAttributes(OpenGLMaterialDrawStreams& p_streams, bool_t p_enabled)
{
    // The flag mirrors the GL state, so a run of draws of the same form makes no attribute calls
    // here. Code that changes these locations elsewhere has to keep the flag in step.
    if (p_streams.m_boxAttributesEnabled == p_enabled) {
        return;
    }
    const GLuint firsts[2] = {VEK_OPENGL_INDEXED_OUTER_BOX_LOCATION, VEK_OPENGL_INDEXED_INNER_BOX_LOCATION};
    const GLsizei stride = sizeof(GPUPathSegmentShaderData);
    // glVertexAttribPointer takes the buffer bound at the time of the call, so the stream is bound
    // first. Disabling needs no buffer.
    if (p_enabled) {
        glBindBuffer(GL_ARRAY_BUFFER, p_streams.m_stream.name());
    }
    for (size_t box = 0; box < 2; ++box) {
        for (GLuint i = 0; i < 4; ++i) {
            const GLuint location = firsts[box] + i;
            if (!p_enabled) {
                glDisableVertexAttribArray(location);
                continue;
            }
            // Box 1 is the inner one, a whole record further on: its bounds, i = 2, are at 64 + 32
            // = 96.
            const void* offset = reinterpret_cast<const void*>(box * sizeof(GPUPathSegmentShaderData) + i * 16);
            if (i < 3) {
                glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, offset);
            } else {
                glVertexAttribIPointer(location, 4, GL_UNSIGNED_INT, stride, offset);
            }
            // With a divisor of 1 the attributes advance per instance and not per vertex, so all
            // corners see the same two boxes and the draw's base instance picks the records.
            glVertexAttribDivisor(location, 1);
            glEnableVertexAttribArray(location);
        }
    }
    p_streams.m_boxAttributesEnabled = p_enabled;
}

}  // namespace

// Filters out a null, disabled or non-material attribute before draw2DRectMaterial, which uses the
// attribute without testing it. False tells the caller that nothing was drawn.
bool_t OpenGLDevice::tryDraw2DRectMaterial(OpenGLMaterialDrawStreams& p_streams, const Matrix3x3<float>& p_transform,
                                           const Rect<float>& p_materialRect, const Rect<float>& p_rect,
                                           IDrawingAttribute* p_drawingAttribute, bool_t p_stroke,
                                           OpenGLPathBuffer* p_pathBuffer)
{
    if (p_drawingAttribute == nullptr || !p_drawingAttribute->isEnabled() ||
        !p_drawingAttribute->findClassGUID(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID)) {
        return 0;
    }
    return draw2DRectMaterial(p_streams, p_transform, p_materialRect, p_rect, p_drawingAttribute, p_stroke,
                              p_pathBuffer);
}

// Draws in one of two ways. The indexed way puts the path records, the two blocks and the
// material's values into the stream as records; when a step of it fails, the plain program is put
// in use and the else branch below binds separate buffers and uniform ranges. The first vertex
// stays at -1 until one of the ways has its vertices in the stream. False means nothing was drawn.
bool_t OpenGLDevice::draw2DRectMaterial(OpenGLMaterialDrawStreams& p_streams, const Matrix3x3<float>& p_transform,
                                        const Rect<float>& p_materialRect, const Rect<float>& p_rect,
                                        IDrawingAttribute* p_drawingAttribute, bool_t p_stroke,
                                        OpenGLPathBuffer* p_pathBuffer)
{
    IMaterialGraphicsAttribute* attribute = dynamic_cast<IMaterialGraphicsAttribute*>(
        p_drawingAttribute->queryInterface(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    IDeviceMaterial* deviceMaterial = attribute != nullptr ? attribute->getMutableDeviceMaterial(0) : nullptr;
    // Only this module's material class passes, since the cast that follows relies on it.
    if (deviceMaterial == nullptr || !deviceMaterial->findClassGUID(VEK_OPENGL_MATERIAL_CLASS_GUID)) {
        return 0;
    }
    OpenGLMaterial* material = const_cast<OpenGLMaterial*>(vek_classObjectOf<OpenGLMaterial>(deviceMaterial));
    if (material->m_program == 0 || !p_streams.m_ready) {
        return 0;
    }
    // The forms are numbered 0 for a rectangle, 1 for a path fill, 2 for a path stroke, 3 for a
    // box fill and 4 for a box stroke. The bits and the form must agree, because both are used to
    // get the program.
    uint32_t bits = VEK_OPENGL_2D_BITS_RECT;
    uint32_t form = 0;
    uint32_t segmentCount = 0;
    if (p_pathBuffer != nullptr) {
        bits = p_stroke ? VEK_OPENGL_2D_BITS_PATH_STROKE : VEK_OPENGL_2D_BITS_PATH_FILL;
        form = p_stroke ? 2 : 1;
        if (p_pathBuffer->m_gpuPathData.shapeType == VEK_OPENGL_BOX_PATH_KIND) {
            bits |= VEK_OPENGL_2D_BIT_BOX_RENDERING;
            form += 2;
        }
        segmentCount = uint32_t(p_pathBuffer->m_gpuPathData.segments.getSize());
        // A box path ends with two box records that are not segments of its outline, so 6 entries
        // count as 4. Fewer than two give 0, as the unsigned subtraction would wrap.
        if ((bits & VEK_OPENGL_2D_BIT_BOX_RENDERING) != 0) {
            segmentCount = segmentCount >= 2 ? segmentCount - 2 : 0;
        }
    }
    const bool_t textureBacked = usesTextureStorageBuffers();
    // The draw reads its values from records in the stream where its
    // program allows, else from the blocks bound for it.
    const GLuint indexedProgram = p_streams.m_indexed && !textureBacked ? indexed2DProgram(material, form, bits) : 0;
    // The plain program is fetched even when the indexed one is used, because each fallback below
    // switches to it.
    const GLuint program = draw2DProgram(material, form, bits);
    glUseProgram(indexedProgram != 0 ? indexedProgram : program);
    bindMaterialTextures(material, attribute, nullptr, nullptr, nullptr, 0);
    // The buffer is bound right away only for the plain way. An indexed draw leaves binding point
    // 2 alone, and the fallbacks bind it later.
    const OpenGLUniformBuffer* values =
        materialDrawUniformValues(*this, attribute, deviceMaterial, indexedProgram == 0);
    // SIZE_MAX stands for the plain way from here on. A stride of 0 is a valid indexed draw of a
    // material without values, so the tests compare with SIZE_MAX and not with 0.
    size_t materialStride = SIZE_MAX;
    uint32_t firstContour = 0;
    uint32_t firstSegment = 0;
    // A box fill of the box form takes its two box records, the last two of
    // the path's, as attributes of one instance.
    const bool_t boxForm = indexedProgram != 0 && (material->m_indexed2DBoxForms & (1u << form)) != 0;
    if (indexedProgram != 0) {
        materialStride = materialRecordStride(deviceMaterial, values);
        if (materialStride != SIZE_MAX && p_pathBuffer != nullptr &&
            !materialDrawPathRecords(p_streams, p_pathBuffer, firstContour, firstSegment)) {
            materialStride = SIZE_MAX;
        }
        // The two box records follow the counted segments, so a count of 4 needs 6 records.
        // Without them the instance attributes would read whatever comes next in the stream.
        if (boxForm &&
            (p_pathBuffer == nullptr || p_pathBuffer->m_segmentRecords.getSize() < size_t(segmentCount) + 2)) {
            materialStride = SIZE_MAX;
        }
        if (materialStride == SIZE_MAX) {
            // Drawn the other way.
            glUseProgram(program);
            materialDrawBindUniformValues(values);
        }
    }

    OpenGLVertexPushBlock vertexBlock = {};
    const Matrix4x4<float> transform(p_transform);
    std::copy(transform.v, transform.v + 16, vertexBlock.m_transformMatrix);
    vertexBlock.m_attributeBits = bits;
    // An empty viewport is raised to 1 by 1, so the shader is not handed a zero size.
    vertexBlock.m_viewportWidth = float(std::max(int(m_viewport.width), 1));
    vertexBlock.m_viewportHeight = float(std::max(int(m_viewport.height), 1));
    uint32_t textureWidth = 1;
    uint32_t textureHeight = 1;
    // Without a texture the size is 1 by 1, and a zero side is raised to 1, so the matrix below is
    // not built from a zero size.
    IDeviceImageTexture2D* texture = findMaterialAttributeTexture(p_drawingAttribute, nullptr);
    if (texture != nullptr) {
        textureWidth = std::max<uint32_t>(texture->getWidth(), 1);
        textureHeight = std::max<uint32_t>(texture->getHeight(), 1);
    }
    // The origin comes from the material's rectangle and not from the drawn one, so the box of a
    // path can differ from the rectangle its texture is placed by.
    const Matrix3x3<float> textureMatrix = vek_materialTextureMatrix(
        p_drawingAttribute, textureWidth, textureHeight, Vector2<float>(p_materialRect.x, p_materialRect.y));
    OpenGLFragmentPushBlock fragmentBlock = {};
    std::copy(textureMatrix.v, textureMatrix.v + 9, fragmentBlock.m_textureMatrix);
    fragmentBlock.m_attributeBits = bits;
    fragmentBlock.m_pathSegmentsCount = segmentCount;
    const float thickness = p_drawingAttribute->getThickness();
    // The radius is half the thickness, with 0.5 as the least before scaling: a thickness of 4
    // gives 2, and 1 or less gives 0.5. Display scaling multiplies the result, so 4 at a scaling
    // of 2 gives 4.
    float radius = thickness > 1.0f ? 0.5f * thickness : 0.5f;
    if (p_drawingAttribute->isThicknessDS()) {
        radius *= float(vek_drawingAttributeDisplayScaling(p_drawingAttribute));
    }
    fragmentBlock.m_pathStrokeRadius = radius;
    fragmentBlock.m_pathLineCap = uint32_t(p_drawingAttribute->getLineCap());
    fragmentBlock.m_pathLineJoin = uint32_t(p_drawingAttribute->getLineJoin());
    const Rect<float>& r = p_rect;
    // Corner 0 is the origin, 1 lies across the width, 2 along the height and 3 opposite the
    // origin. The uv table and both corner lists below depend on this order.
    const float corners[4][2] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height},
                                 {r.x + r.width, r.y + r.height}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Material2DVertex vertices[4];
    // For a path the corners are passed a second time as the position on the path, which is
    // interpolated over the box. Without a path that member stays zero.
    const bool_t onPath = p_pathBuffer != nullptr;
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {{corners[i][0], corners[i][1], 0.0f},
                       {uv[i][0], uv[i][1]},
                       {onPath ? corners[i][0] : 0.0f, onPath ? corners[i][1] : 0.0f}};
    }
    // Only a stroke without a path is drawn as lines. A path's stroke also covers its box with
    // triangles, and its bits and radius go to the program in the fragment block.
    const bool_t filled = !p_stroke || p_pathBuffer != nullptr;
    const int triangleCorners[6] = {0, 1, 2, 3, 2, 1};
    const int lineCorners[8] = {0, 1, 1, 3, 3, 2, 2, 0};
    const int* drawnCorners = filled ? triangleCorners : lineCorners;
    const size_t count = filled ? 6 : 8;
    OpenGLStreamBuffer& stream = p_streams.m_stream;

    // Stays at -1 until the indexed vertices are in the stream; the tests below use that to choose
    // the way.
    GLint first = -1;
    if (materialStride != SIZE_MAX) {
        // The blocks as records, the material's bytes as its record, the
        // vertices naming them: the bindings stay those of the draw before.
        const OpenGLIndexedDrawLayout layout = vek_openGLIndexedDrawLayout(stream.next(1), materialStride, count);
        // One write covers everything from the vertex record to the last vertex. The layout counts
        // from the start of the stream, so each part's place in the range is its offset minus that
        // of the vertex record.
        uint8_t* range =
            static_cast<uint8_t*>(stream.write(layout.m_vertexRecord, layout.m_end - layout.m_vertexRecord));
        if (range != nullptr) {
            std::memcpy(range, &vertexBlock, sizeof(vertexBlock));
            std::memcpy(range + (layout.m_fragmentRecord - layout.m_vertexRecord), &fragmentBlock,
                        sizeof(fragmentBlock));
            uint32_t materialRecord = 0;
            // With a stride of 0 there may be no values buffer to read and the division below
            // would be by zero, so the material's record index stays 0.
            if (materialStride != 0) {
                uint8_t* record = range + (layout.m_materialRecord - layout.m_vertexRecord);
                std::memcpy(record, values->hostData(), values->m_size);
                // Clears the rest of the record, so no older stream bytes remain in it: 20 bytes
                // of values at a stride of 32 leave 12 to clear.
                std::memset(record + values->m_size, 0, materialStride - values->m_size);
                materialRecord = uint32_t(layout.m_materialRecord / materialStride);
            }
            IndexedMaterial2DVertex* drawn =
                reinterpret_cast<IndexedMaterial2DVertex*>(range + (layout.m_vertices - layout.m_vertexRecord));
            // Each corner carries the same five indices, so they stay constant over the draw.
            // Offsets become indices by dividing by the record size, which needs the layout to
            // place each record on a multiple of its size.
            for (size_t i = 0; i < count; ++i) {
                IndexedMaterial2DVertex vertex;
                vertex.m_vertex = vertices[drawnCorners[i]];
                vertex.m_vertexRecord = uint32_t(layout.m_vertexRecord / sizeof(OpenGLVertexPushBlock));
                vertex.m_drawIndices[0] = uint32_t(layout.m_fragmentRecord / sizeof(OpenGLFragmentPushBlock));
                vertex.m_drawIndices[1] = materialRecord;
                vertex.m_drawIndices[2] = firstContour;
                vertex.m_drawIndices[3] = firstSegment;
                std::memcpy(drawn + i, &vertex, sizeof(vertex));
            }
            // If the write does not end well, the first vertex stays at -1 and the draw goes the
            // plain way.
            if (stream.endWrite()) {
                first = GLint(layout.m_vertices / sizeof(IndexedMaterial2DVertex));
            }
        }
        // Last chance to leave the indexed way: the branch for the plain way then writes its own
        // blocks and vertices to the stream.
        if (first < 0) {
            // Drawn the other way.
            glUseProgram(program);
            materialDrawBindUniformValues(values);
        }
    }
    if (first >= 0) {
        // The whole stream is every record array.
        const GLuint arrays[5] = {4, 5, VEK_OPENGL_INDEXED_VERTEX_RECORDS_BINDING,
                                  VEK_OPENGL_INDEXED_FRAGMENT_RECORDS_BINDING,
                                  VEK_OPENGL_INDEXED_MATERIAL_RECORDS_BINDING};
        // Points 4 and 5 are those the plain way uses for contours and segments. As the whole
        // stream is bound, the indices in the vertices select this draw's records.
        for (GLuint binding : arrays) {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, stream.name());
        }
        // The pointers start at byte 0 of the stream and the draw's first vertex selects the
        // place, so the layout is set once for a run of indexed draws. The offsets follow the
        // vertex: 3 floats end at 12, 2 more at 20, 2 more at 28, and one integer at 32.
        if (!p_streams.m_indexedLayoutBound) {
            glBindBuffer(GL_ARRAY_BUFFER, stream.name());
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(6);
            glEnableVertexAttribArray(7);
            glEnableVertexAttribArray(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION);
            glEnableVertexAttribArray(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION);
            glDisableVertexAttribArray(1);
            const GLsizei stride = sizeof(IndexedMaterial2DVertex);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12));
            glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(20));
            glVertexAttribIPointer(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION, 1, GL_UNSIGNED_INT, stride,
                                   reinterpret_cast<const void*>(28));
            glVertexAttribIPointer(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION, 4, GL_UNSIGNED_INT, stride,
                                   reinterpret_cast<const void*>(32));
            p_streams.m_indexedLayoutBound = 1;
            // Both layouts use locations 0, 6 and 7 with different strides, so setting one makes
            // the other invalid.
            p_streams.m_vertexLayoutBound = 0;
        }
        // Also turns the box attributes off when an indexed draw of another form follows a box
        // fill.
        materialDrawBoxAttributes(p_streams, boxForm);
    } else {
        // Clears what an earlier box fill left enabled; the test before the final draw call relies
        // on this too.
        materialDrawBoxAttributes(p_streams, 0);
        const OpenGLStorageBuffer* contours = materialDrawPathStorage(
            p_pathBuffer != nullptr ? p_pathBuffer->m_contoursStorageBuffer : nullptr, m_fallbackPathContourBuffer,
            textureBacked);
        const OpenGLStorageBuffer* segments = materialDrawPathStorage(
            p_pathBuffer != nullptr ? p_pathBuffer->m_segmentsStorageBuffer : nullptr, m_fallbackPathSegmentBuffer,
            textureBacked);
        if (!textureBacked) {
            const OpenGLStorageBuffer* bones = materialDrawStorage(m_fallbackPathContourBuffer);
            const OpenGLStorageBuffer* bound[3] = {bones, contours, segments};
            // Points 3, 4 and 5 take bones, contours and segments in that order. The fallback
            // contour buffer fills the bones' place, and a missing buffer leaves its point as it
            // was.
            for (GLuint binding = 3; binding <= 5; ++binding) {
                const OpenGLStorageBuffer* buffer = bound[binding - 3];
                if (buffer != nullptr && buffer->m_glBuffer != 0) {
                    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, buffer->m_glBuffer);
                }
            }
        } else {
            const char* const names[2] = {"vekGPUPathContoursTexture", "vekGPUPathSegmentsTexture"};
            const OpenGLStorageBuffer* bound[2] = {contours, segments};
            for (GLuint k = 0; k < 2; ++k) {
                const GLuint unit = VEK_OPENGL_UNIT_PATH_CONTOURS + k;
                const OpenGLStorageBuffer* buffer = bound[k];
                glActiveTexture(GL_TEXTURE0 + unit);
                // Binding 0 where there is no texture keeps one from an earlier draw from being
                // read on this unit.
                glBindTexture(GL_TEXTURE_2D, buffer != nullptr && buffer->m_textureBacked ? buffer->m_glTexture : 0);
                // glUniform1i sets the program in use, which is the plain one here, since
                // texture-backed storage rules out the indexed program. A program without the
                // sampler gives -1 and is skipped.
                const GLint location = m_programLocations.uniform(program, names[k]);
                if (location >= 0) {
                    glUniform1i(location, GLint(unit));
                }
            }
        }
        // Eight is the larger of the two counts, that of the outline; the triangles fill only six.
        Material2DVertex drawn[8];
        for (size_t i = 0; i < count; ++i) {
            drawn[i] = vertices[drawnCorners[i]];
        }
        const OpenGLMaterialDrawLayout layout =
            vek_openGLMaterialDrawLayout(stream.next(1), p_streams.m_blockAlignment, count);
        uint8_t* range = static_cast<uint8_t*>(stream.write(layout.m_vertexBlock, layout.m_end - layout.m_vertexBlock));
        // There is no other way left to try, so the draw is given up with a warning.
        if (range == nullptr) {
            VEK_LOG_WARN("Unable to stream an OpenGL 2D material draw");
            return 0;
        }
        std::memcpy(range, &vertexBlock, sizeof(vertexBlock));
        std::memcpy(range + (layout.m_fragmentBlock - layout.m_vertexBlock), &fragmentBlock, sizeof(fragmentBlock));
        std::memcpy(range + (layout.m_vertices - layout.m_vertexBlock), drawn, count * sizeof(Material2DVertex));
        if (!stream.endWrite()) {
            VEK_LOG_WARN("Unable to stream an OpenGL 2D material draw");
            return 0;
        }
        // GL takes a uniform range only at a multiple of its offset alignment, which is why the
        // layout is made with the streams' block alignment.
        glBindBufferRange(GL_UNIFORM_BUFFER, 12, stream.name(), GLintptr(layout.m_vertexBlock),
                          GLsizeiptr(sizeof(vertexBlock)));
        glBindBufferRange(GL_UNIFORM_BUFFER, 13, stream.name(), GLintptr(layout.m_fragmentBlock),
                          GLsizeiptr(sizeof(fragmentBlock)));
        // Set once for a run of plain draws. The two index locations are turned off because these
        // vertices do not have them.
        if (!p_streams.m_vertexLayoutBound) {
            // The draws pick their vertices by their first index.
            glBindBuffer(GL_ARRAY_BUFFER, stream.name());
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(6);
            glEnableVertexAttribArray(7);
            glDisableVertexAttribArray(1);
            glDisableVertexAttribArray(VEK_OPENGL_INDEXED_VERTEX_INDEX_LOCATION);
            glDisableVertexAttribArray(VEK_OPENGL_INDEXED_DRAW_INDICES_LOCATION);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Material2DVertex), nullptr);
            glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(Material2DVertex),
                                  reinterpret_cast<const void*>(12));
            glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, sizeof(Material2DVertex),
                                  reinterpret_cast<const void*>(20));
            p_streams.m_vertexLayoutBound = 1;
            p_streams.m_indexedLayoutBound = 0;
        }
        // A vertex is 7 floats, 28 bytes, so vertices at byte 2800 begin at vertex 100. The layout
        // has to put them on such a multiple.
        first = GLint(layout.m_vertices / sizeof(Material2DVertex));
    }
    // Only outlines drawn as lines need a width, and it is at least 1: a thickness of 3 at a
    // display scaling of 2 gives 6, and 0.25 without scaling gives 1.
    if (!filled) {
        const double scale =
            p_drawingAttribute->isThicknessDS() ? vek_drawingAttributeDisplayScaling(p_drawingAttribute) : 1.0;
        glLineWidth(std::max(float(thickness * scale), 1.0f));
    }
    // Both tests are needed: a box fill that fell back to the plain way still has boxForm set, but
    // its attributes were turned off above.
    if (boxForm && p_streams.m_boxAttributesEnabled) {
        // The base instance moves only the attributes with a divisor. With the path's first
        // segment at record 10 and a count of 4, the outer box is read from record 14 and the
        // inner one from 15.
        glDrawArraysInstancedBaseInstance(GL_TRIANGLES, first, GLsizei(count), 1, firstSegment + segmentCount);
    } else {
        glDrawArrays(filled ? GL_TRIANGLES : GL_LINES, first, GLsizei(count));
    }
    return 1;
}

}  // namespace vek
