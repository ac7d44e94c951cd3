// One rectangle (or the box of a path) drawn with the program of a drawing
// attribute's material: its textures, its uniform values, the path records
// and the two push-constant blocks, over its corners; the blocks and the
// corners are appended to the call's streams.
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
#include "vek_graphics/attributes/vek_material_texture_matrix.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_material_draw_streams.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

#include <algorithm>
#include <cstring>

namespace vek {

namespace {

const OpenGLStorageBuffer* materialDrawStorage(IDeviceStorageBuffer* p_buffer)
{
    return p_buffer != nullptr ? vek_classObjectOf<OpenGLStorageBuffer>(p_buffer) : nullptr;
}

// The path buffer's storage when it has its GL object, else the fallback.
const OpenGLStorageBuffer* materialDrawPathStorage(IDeviceStorageBuffer* p_own, IDeviceStorageBuffer* p_fallback,
                                                   bool_t p_textureBacked)
{
    const OpenGLStorageBuffer* own = materialDrawStorage(p_own);
    if (own != nullptr && (p_textureBacked ? own->m_glTexture : own->m_glBuffer) != 0) {
        return own;
    }
    return materialDrawStorage(p_fallback);
}

// The material's uniform values in the attribute's device uniform buffer,
// made or brought up to date, bound at binding point 2.
void materialDrawUniformValues(OpenGLDevice& p_device, IMaterialGraphicsAttribute* p_attribute,
                               IDeviceMaterial* p_deviceMaterial)
{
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
                deviceBuffer->release();
                deviceBuffer = p_attribute->getMutableDeviceUniformBuffer(0);
                values->setChanged(0);
            }
        }
    }
    if (deviceBuffer != nullptr && deviceBuffer->findClassGUID(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID)) {
        const OpenGLUniformBuffer* buffer = vek_classObjectOf<OpenGLUniformBuffer>(deviceBuffer);
        if (buffer->m_glBuffer != 0) {
            glBindBufferBase(GL_UNIFORM_BUFFER, 2, buffer->m_glBuffer);
        }
    }
}

}  // namespace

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

bool_t OpenGLDevice::draw2DRectMaterial(OpenGLMaterialDrawStreams& p_streams, const Matrix3x3<float>& p_transform,
                                        const Rect<float>& p_materialRect, const Rect<float>& p_rect,
                                        IDrawingAttribute* p_drawingAttribute, bool_t p_stroke,
                                        OpenGLPathBuffer* p_pathBuffer)
{
    IMaterialGraphicsAttribute* attribute = dynamic_cast<IMaterialGraphicsAttribute*>(
        p_drawingAttribute->queryInterface(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    IDeviceMaterial* deviceMaterial = attribute != nullptr ? attribute->getMutableDeviceMaterial(0) : nullptr;
    if (deviceMaterial == nullptr || !deviceMaterial->findClassGUID(VEK_OPENGL_MATERIAL_CLASS_GUID)) {
        return 0;
    }
    OpenGLMaterial* material = const_cast<OpenGLMaterial*>(vek_classObjectOf<OpenGLMaterial>(deviceMaterial));
    if (material->m_program == 0 || !p_streams.m_ready) {
        return 0;
    }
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
        if ((bits & VEK_OPENGL_2D_BIT_BOX_RENDERING) != 0) {
            segmentCount = segmentCount >= 2 ? segmentCount - 2 : 0;
        }
    }
    const GLuint program = draw2DProgram(material, form, bits);
    glUseProgram(program);
    bindMaterialTextures(material, attribute, nullptr, nullptr, nullptr, 0);
    materialDrawUniformValues(*this, attribute, deviceMaterial);

    const bool_t textureBacked = usesTextureStorageBuffers();
    const OpenGLStorageBuffer* contours = materialDrawPathStorage(
        p_pathBuffer != nullptr ? p_pathBuffer->m_contoursStorageBuffer : nullptr, m_fallbackPathContourBuffer,
        textureBacked);
    const OpenGLStorageBuffer* segments = materialDrawPathStorage(
        p_pathBuffer != nullptr ? p_pathBuffer->m_segmentsStorageBuffer : nullptr, m_fallbackPathSegmentBuffer,
        textureBacked);
    if (!textureBacked) {
        const OpenGLStorageBuffer* bones = materialDrawStorage(m_fallbackPathContourBuffer);
        const OpenGLStorageBuffer* bound[3] = {bones, contours, segments};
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
            glBindTexture(GL_TEXTURE_2D, buffer != nullptr && buffer->m_textureBacked ? buffer->m_glTexture : 0);
            const GLint location = m_programLocations.uniform(program, names[k]);
            if (location >= 0) {
                glUniform1i(location, GLint(unit));
            }
        }
    }

    OpenGLVertexPushBlock vertexBlock = {};
    const Matrix4x4<float> transform(p_transform);
    std::copy(transform.v, transform.v + 16, vertexBlock.m_transformMatrix);
    vertexBlock.m_attributeBits = bits;
    vertexBlock.m_viewportWidth = float(std::max(int(m_viewport.width), 1));
    vertexBlock.m_viewportHeight = float(std::max(int(m_viewport.height), 1));
    uint32_t textureWidth = 1;
    uint32_t textureHeight = 1;
    IDeviceImageTexture2D* texture = findMaterialAttributeTexture(p_drawingAttribute, nullptr);
    if (texture != nullptr) {
        textureWidth = std::max<uint32_t>(texture->getWidth(), 1);
        textureHeight = std::max<uint32_t>(texture->getHeight(), 1);
    }
    const Matrix3x3<float> textureMatrix = vek_materialTextureMatrix(
        p_drawingAttribute, textureWidth, textureHeight, Vector2<float>(p_materialRect.x, p_materialRect.y));
    OpenGLFragmentPushBlock fragmentBlock = {};
    std::copy(textureMatrix.v, textureMatrix.v + 9, fragmentBlock.m_textureMatrix);
    fragmentBlock.m_attributeBits = bits;
    fragmentBlock.m_pathSegmentsCount = segmentCount;
    const float thickness = p_drawingAttribute->getThickness();
    float radius = thickness > 1.0f ? 0.5f * thickness : 0.5f;
    if (p_drawingAttribute->isThicknessDS()) {
        radius *= float(vek_drawingAttributeDisplayScaling(p_drawingAttribute));
    }
    fragmentBlock.m_pathStrokeRadius = radius;
    fragmentBlock.m_pathLineCap = uint32_t(p_drawingAttribute->getLineCap());
    fragmentBlock.m_pathLineJoin = uint32_t(p_drawingAttribute->getLineJoin());
    const Rect<float>& r = p_rect;
    const float corners[4][2] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height},
                                 {r.x + r.width, r.y + r.height}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Material2DVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {{corners[i][0], corners[i][1], 0.0f},
                       {uv[i][0], uv[i][1]},
                       {p_pathBuffer != nullptr ? corners[i][0] : 0.0f, p_pathBuffer != nullptr ? corners[i][1] : 0.0f}};
    }
    const bool_t filled = !p_stroke || p_pathBuffer != nullptr;
    const Material2DVertex triangles[6] = {vertices[0], vertices[1], vertices[2],
                                           vertices[3], vertices[2], vertices[1]};
    const Material2DVertex lines[8] = {vertices[0], vertices[1], vertices[1], vertices[3],
                                       vertices[3], vertices[2], vertices[2], vertices[0]};
    const Material2DVertex* drawn = filled ? triangles : lines;
    const size_t count = filled ? 6 : 8;
    OpenGLStreamBuffer& stream = p_streams.m_stream;
    const OpenGLMaterialDrawLayout layout =
        vek_openGLMaterialDrawLayout(stream.next(1), p_streams.m_blockAlignment, count);
    uint8_t* range = static_cast<uint8_t*>(stream.write(layout.m_vertexBlock, layout.m_end - layout.m_vertexBlock));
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
    glBindBufferRange(GL_UNIFORM_BUFFER, 12, stream.name(), GLintptr(layout.m_vertexBlock),
                      GLsizeiptr(sizeof(vertexBlock)));
    glBindBufferRange(GL_UNIFORM_BUFFER, 13, stream.name(), GLintptr(layout.m_fragmentBlock),
                      GLsizeiptr(sizeof(fragmentBlock)));
    if (!p_streams.m_vertexLayoutBound) {
        // The draws pick their vertices by their first index.
        glBindBuffer(GL_ARRAY_BUFFER, stream.name());
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(6);
        glEnableVertexAttribArray(7);
        glDisableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Material2DVertex), nullptr);
        glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(Material2DVertex), reinterpret_cast<const void*>(12));
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, sizeof(Material2DVertex), reinterpret_cast<const void*>(20));
        p_streams.m_vertexLayoutBound = 1;
    }
    if (!filled) {
        const double scale =
            p_drawingAttribute->isThicknessDS() ? vek_drawingAttributeDisplayScaling(p_drawingAttribute) : 1.0;
        glLineWidth(std::max(float(thickness * scale), 1.0f));
    }
    glDrawArrays(filled ? GL_TRIANGLES : GL_LINES, GLint(layout.m_vertices / sizeof(Material2DVertex)),
                 GLsizei(count));
    return 1;
}

}  // namespace vek
