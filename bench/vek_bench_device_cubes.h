// The 3D frames of a graphics device through the graphics context, the same
// for every device (bench_vulkan_device_quads, bench_opengl_device_quads):
// N cubes of one lit material (metallic-roughness, one colour) standing in a
// grid on a ground slab, seen from above, under one directional light from
// above with one shadow view over the grid (tiles of 1,024, the shadow cache
// on). A frame records the layer (one cmdDraw3DVertexBuffer per cube, each
// with its transform and bounds) and draws it; with "moving" 1 the first
// cube rises and falls, so the shadow atlas is drawn again every frame,
// with 0 it is drawn once and reused. Counters: "record_share" (the part
// spent recording), "cpu_us_per_draw" (main-thread CPU of a frame per cube).
// With m_legacyShading the cubes take a material of the same colour in the
// legacy shading model (the frames without the metallic-roughness lighting).
// The renderer runs on the window, context and device of the quad frames.
#ifndef VEK_BENCH_DEVICE_CUBES_H
#define VEK_BENCH_DEVICE_CUBES_H

#include "vek_bench_device_quads.h"

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_box.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace vek_bench {

// Half the side of a cube, and the grid's spacing.
const float kCubeHalf = 0.25f;
const float kCubeSpacing = 1.0f;

// The main thread's CPU seconds.
inline double cubeThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A matrix from its rows as written on paper.
inline vek::Matrix4x4<float> cubeMatrixOfRows(const float (&p_rows)[4][4])
{
    vek::Matrix4x4<float> matrix;
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column) {
            matrix.setElement(column * 4 + row, p_rows[row][column]);
        }
    }
    return matrix;
}

// The grid's side for p_cubes cubes.
inline uint32_t cubeGridSide(uint32_t p_cubes)
{
    return uint32_t(std::ceil(std::sqrt(double(p_cubes))));
}

// Cube i's transform; the first one p_lift higher.
inline vek::Matrix4x4<float> cubeTransform(uint32_t p_index, uint32_t p_side, float p_lift = 0.0f)
{
    const float offset = 0.5f * float(p_side - 1) * kCubeSpacing;
    vek::Matrix4x4<float> transform;
    transform.setTranslation(vek::Vector3<float>(float(p_index % p_side) * kCubeSpacing - offset,
                                                 kCubeHalf + (p_index == 0 ? p_lift : 0.0f),
                                                 float(p_index / p_side) * kCubeSpacing - offset));
    return transform;
}

// The ground slab under the grid: the cube stretched flat.
inline vek::Matrix4x4<float> cubeGroundTransform(uint32_t p_side)
{
    const float half = 0.5f * float(p_side) * kCubeSpacing + 1.0f;
    const float rows[4][4] = {{half / kCubeHalf, 0, 0, 0}, {0, 0.02f, 0, -0.01f}, {0, 0, half / kCubeHalf, 0},
                              {0, 0, 0, 1}};
    return cubeMatrixOfRows(rows);
}

// The camera above the grid looking down, the light from above and its one
// shadow view over the grid (depth 0 at y = 5 to 1 at y = -5).
inline vek::Draw3DEnvironment cubeEnvironment(uint32_t p_side)
{
    vek::Draw3DEnvironment environment;
    const float view[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, -20}, {0, 0, 0, 1}};
    environment.m_worldViewMatrix = cubeMatrixOfRows(view);
    const float half = 0.5f * float(p_side) * kCubeSpacing + 1.0f;
    // The grid fills the window's height.
    const float aspect = float(kQuadWindowHeight) / float(kQuadWindowWidth);
    const float projection[4][4] = {{aspect / half, 0, 0, 0},
                                    {0, 1.0f / half, 0, 0},
                                    {0, 0, -2.0f / 39.0f, -41.0f / 39.0f},
                                    {0, 0, 0, 1}};
    environment.m_projectionMatrix = cubeMatrixOfRows(projection);
    vek::Draw3DLight light;
    light.m_type = 1;
    light.m_intensity = 3.0f;
    light.m_direction = vek::Vector3<float>(0.0f, 1.0f, 0.0f);
    light.m_castShadows = 1;
    environment.m_lights.pushBack(light);
    const float lightView[4][4] = {{1.0f / half, 0, 0, 0}, {0, 0, 1.0f / half, 0}, {0, -0.1f, 0, 0.5f}, {0, 0, 0, 1}};
    vek::Draw3DShadow shadow;
    shadow.m_viewProjection = cubeMatrixOfRows(lightView);
    shadow.m_lightIndex = 0;
    environment.m_shadows.pushBack(shadow);
    environment.m_shadowResolution = 1024;
    environment.m_shadowFilterRadius = 1;
    environment.m_shadowsEnabled = 1;
    environment.m_sceneLightsEnabled = 1;
    return environment;
}

// The cube's 24 vertices (position, normal) and 36 indices: faces +x, -x,
// +y, -y, +z, -z.
inline void cubeMeshData(std::vector<float>& p_vertices, std::vector<uint32_t>& p_indices)
{
    const float h = kCubeHalf;
    for (uint32_t face = 0; face < 6; ++face) {
        const uint32_t axis = face / 2;
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        float n[3] = {0, 0, 0};
        n[axis] = sign;
        // The two other axes, ordered so that u x v = n: the corners run
        // counter-clockwise seen from outside.
        const uint32_t u = sign > 0.0f ? (axis + 1) % 3 : (axis + 2) % 3;
        const uint32_t v = sign > 0.0f ? (axis + 2) % 3 : (axis + 1) % 3;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const uint32_t base = uint32_t(p_vertices.size() / 6);
        for (const float(&c)[2] : corners) {
            float position[3] = {h * n[0], h * n[1], h * n[2]};
            position[u] = h * c[0];
            position[v] = h * c[1];
            p_vertices.insert(p_vertices.end(), {position[0], position[1], position[2], n[0], n[1], n[2]});
        }
        p_indices.insert(p_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

class DeviceCubeRenderer {
public:
    explicit DeviceCubeRenderer(DeviceQuadRenderer& p_quads) : m_quads(p_quads) {}
    ~DeviceCubeRenderer() { destroy(); }

    const std::string& error() const { return m_error; }

    bool start()
    {
        if (!m_quads.error().empty()) {
            return fail(m_quads.error());
        }
        m_context = m_quads.context();
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        cubeMeshData(vertices, indices);
        m_layout = vek_createObject<vek::IVertexAttributesLayout>();
        m_layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT, 0,
                                        1);
        m_layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, vek::VEK_VARIABLE_VECTOR3_FLOAT, 1, 1);
        m_vertexBuffer = m_context->createDeviceVertexBuffer(m_layout->getVertexAttributes(),
                                                             vertices.size() * sizeof(float), vertices.data());
        m_indexBuffer = m_context->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32,
                                                           indices.size() * sizeof(uint32_t), indices.data());
        m_indexCount = uint32_t(indices.size());
        if (m_vertexBuffer == nullptr || m_indexBuffer == nullptr) {
            return fail("no cube buffers");
        }
        return createMaterial(vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS, m_material, m_deviceMaterial, m_attribute) &&
               createMaterial(vek::VEK_SHADING_MODEL_LEGACY, m_legacyMaterial, m_legacyDeviceMaterial,
                              m_legacyAttribute) &&
               frame(1, false);
    }

    // One frame of p_cubes cubes (recorded, then drawn); p_moving lifts the
    // first cube by a height of its own each frame.
    bool frame(uint32_t p_cubes, bool p_moving, QuadSectionTimer* p_recording = nullptr)
    {
        if (!m_context->prepareForRendering()) {
            return fail("prepareForRendering refused");
        }
        if (p_recording != nullptr) {
            p_recording->start();
        }
        if (m_layer != nullptr) {
            m_layer->release();
        }
        const uint32_t side = cubeGridSide(p_cubes);
        m_layer = m_context->beginDraw3DRenderingLayer(nullptr, cubeEnvironment(side));
        if (m_layer == nullptr) {
            return fail("beginDraw3DRenderingLayer refused");
        }
        const vek::Box<float> bounds(-kCubeHalf, -kCubeHalf, -kCubeHalf, 2 * kCubeHalf, 2 * kCubeHalf, 2 * kCubeHalf);
        const vek::Matrix4x4<float> ground = cubeGroundTransform(side);
        vek::IDrawingAttribute* attribute = m_legacyShading ? m_legacyAttribute : m_attribute;
        m_context->cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, m_indexCount, &ground, attribute,
                                         nullptr, nullptr, &bounds);
        ++m_frames;
        const float lift = p_moving ? 0.5f + 0.25f * float(m_frames % 8) : 0.0f;
        for (uint32_t i = 0; i < p_cubes; ++i) {
            const vek::Matrix4x4<float> transform = cubeTransform(i, side, lift);
            m_context->cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, m_indexCount, &transform, attribute,
                                             nullptr, nullptr, &bounds);
        }
        m_context->endDraw3DRenderingLayer();
        if (p_recording != nullptr) {
            p_recording->stop();
        }
        if (!m_context->beginFrameRendering(vek::ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), 1.0f)) {
            return fail("beginFrameRendering refused");
        }
        m_context->draw3DRenderingLayer(m_layer);
        m_context->endFrameRendering(1);
        return true;
    }

    void destroy()
    {
        vek::IObject* objects[] = {m_layer,          m_attribute,         m_deviceMaterial,
                                   m_material,       m_legacyAttribute,   m_legacyDeviceMaterial,
                                   m_legacyMaterial, m_layout,            m_indexBuffer,
                                   m_vertexBuffer};
        for (vek::IObject* object : objects) {
            if (object != nullptr) {
                object->release();
            }
        }
        m_layer = nullptr;
        m_attribute = nullptr;
        m_deviceMaterial = nullptr;
        m_material = nullptr;
        m_legacyAttribute = nullptr;
        m_legacyDeviceMaterial = nullptr;
        m_legacyMaterial = nullptr;
        m_layout = nullptr;
        m_indexBuffer = nullptr;
        m_vertexBuffer = nullptr;
    }

    DeviceQuadRenderer& m_quads;
    std::string m_error;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IVertexAttributesLayout* m_layout = nullptr;
    vek::IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    vek::IDeviceIndexBuffer* m_indexBuffer = nullptr;
    uint32_t m_indexCount = 0;
    vek::IMaterial* m_material = nullptr;
    vek::IDeviceMaterial* m_deviceMaterial = nullptr;
    vek::IDrawingAttribute* m_attribute = nullptr;
    // The same colour in the legacy shading model: the frames without the
    // metallic-roughness lighting (m_legacyShading 1).
    vek::IMaterial* m_legacyMaterial = nullptr;
    vek::IDeviceMaterial* m_legacyDeviceMaterial = nullptr;
    vek::IDrawingAttribute* m_legacyAttribute = nullptr;
    bool m_legacyShading = false;
    vek::IDraw3DRenderingLayer* m_layer = nullptr;
    uint32_t m_frames = 0;

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    // A material of p_model and one colour (the attribute's uniform
    // "color"), with the cube's vertex layout.
    bool createMaterial(vek::ShadingModelEnum p_model, vek::IMaterial*& p_material,
                        vek::IDeviceMaterial*& p_deviceMaterial, vek::IDrawingAttribute*& p_attribute)
    {
        p_material = vek_createObject<vek::IMaterial>();
        vek::IColorRGBAMaterialNode* node = vek_createObject<vek::IColorRGBAMaterialNode>();
        if (p_material == nullptr || node == nullptr) {
            return fail("no material classes");
        }
        vek::MaterialInput<vek::ColorRGBA<float>>& input = node->getMutableValue();
        input.inputType = vek::VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
        input.inputIndex = 0;
        p_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        vek::IBaseColorMaterialStage* baseColor = p_material->getMutableBaseColorStage(0);
        baseColor->getMutableInput().setObjectAndOutput(node, node->getGUID(), 0);
        baseColor->setEnabled(1);
        node->release();
        vek::IUniformBufferDescriptor* descriptor = p_material->getMutableUniformBufferDescriptor(0);
        descriptor->setName(vek::String("material"));
        descriptor->setTypeName(vek::String("materialUBO"));
        vek::VariableDescriptor* member =
            new vek::VariableDescriptor(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT, vek::VEK_VARIABLE_CATEGORY_COLOR, 0);
        member->setName(vek::String("color"));
        descriptor->appendDescriptor(member);
        p_material->setAlphaMode(vek::VEK_ALPHA_MODE_OPAQUE);
        p_material->setShadingModel(p_model);
        vek::IVertexAttributesLayout* layout = p_material->getMutableVertexAttributesLayout(0);
        layout->setVertexAttributes(m_layout->getVertexAttributes());
        layout->setVertexStride(m_layout->getVertexStride());
        p_deviceMaterial = m_context->createDeviceMaterial(p_material, nullptr);
        p_attribute = vek_createObject<vek::IDrawingAttribute>();
        if (p_deviceMaterial == nullptr || p_attribute == nullptr) {
            return fail("no material for the cubes");
        }
        p_attribute->setEnabled(1);
        p_attribute->getMutableMaterial().setObject(nullptr, p_material->getGUID());
        p_attribute->setDeviceMaterial(p_deviceMaterial);
        vek::VariableValue* color = new vek::VariableValue(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT);
        color->setName("color");
        color->setValueColorRGBAFloat(vek::ColorRGBA<float>(0.8f, 0.6f, 0.3f, 1.0f));
        p_attribute->insertMaterialUniform(0, color);
        vek::IDeviceUniformBuffer* buffer = m_context->createDeviceUniformBuffer(
            p_attribute->getMutableMaterialUniforms(0), p_material->getMutableUniformBufferDescriptor(0));
        if (buffer == nullptr) {
            return fail("no uniform buffer for the cube colour");
        }
        p_attribute->setDeviceUniformBuffer(buffer);
        buffer->release();
        return true;
    }
};

// Times one frame of p_cubes cubes an iteration by p_renderer (a device or
// a peer: frame(cubes, moving, timer of its recording or issuing), error()),
// with the share of a frame in its recording and the main thread's CPU per
// draw.
template <class Renderer>
void timeCubeFrames(benchmark::State& p_state, Renderer& p_renderer, uint32_t p_cubes, bool p_moving)
{
    QuadSectionTimer frames;
    QuadSectionTimer recording;
    double cpu = 0.0;
    uint64_t count = 0;
    for (auto _ : p_state) {
        const double cpuStart = cubeThreadSeconds();
        frames.start();
        const bool done = p_renderer.frame(p_cubes, p_moving, &recording);
        frames.stop();
        cpu += cubeThreadSeconds() - cpuStart;
        ++count;
        if (!done) {
            p_state.SkipWithError(p_renderer.error().c_str());
            break;
        }
    }
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    p_state.counters["cpu_us_per_draw"] = count > 0 ? cpu / double(count) / double(p_cubes + 1) * 1e6 : 0.0;
}

// Frames of range(0) cubes by a plain peer, the first moving when range(1)
// is 1.
template <class Peer>
void peerCubeFrames(benchmark::State& p_state, Peer& p_peer)
{
    if (!p_peer.error().empty()) {
        p_state.SkipWithError(p_peer.error().c_str());
        return;
    }
    const uint32_t cubes = static_cast<uint32_t>(p_state.range(0));
    const bool moving = p_state.range(1) != 0;
    if (!p_peer.frame(cubes, moving)) {
        p_state.SkipWithError(p_peer.error().c_str());
        return;
    }
    timeCubeFrames(p_state, p_peer, cubes, moving);
}

// Frames of range(0) cubes, the first moving when range(1) is 1.
inline void deviceCubeFrames(benchmark::State& p_state, DeviceCubeRenderer& p_renderer, const DeviceQuadsKit& p_kit)
{
    if (!p_renderer.error().empty()) {
        p_state.SkipWithError(p_renderer.error().c_str());
        return;
    }
    const uint32_t cubes = static_cast<uint32_t>(p_state.range(0));
    const bool moving = p_state.range(1) != 0;
    // The atlas of the still scene is drawn by this first frame.
    if (!p_renderer.frame(cubes, moving)) {
        p_state.SkipWithError(p_renderer.error().c_str());
        return;
    }
    // The ground or a cube covers the window's middle pixel (a device that
    // skipped the draws would be measured drawing nothing).
    uint8_t middle[4] = {};
    if (p_kit.m_shownPixel(p_renderer.m_context, p_renderer.m_quads.device(), kQuadWindowWidth / 2,
                           kQuadWindowHeight / 2, middle) &&
        std::abs(int(middle[0]) - kDeviceQuadsClear[0]) <= 2 && std::abs(int(middle[1]) - kDeviceQuadsClear[1]) <= 2 &&
        std::abs(int(middle[2]) - kDeviceQuadsClear[2]) <= 2) {
        p_state.SkipWithError("the cubes' frame shows only the clear colour");
        return;
    }
    timeCubeFrames(p_state, p_renderer, cubes, moving);
    p_kit.m_counters(p_state, p_renderer.m_quads.device());
}

}  // namespace vek_bench

#endif
