// Pixels of 3D drawing on a graphics device, end to end and the same for
// every device, on the harness of the 2D pixel tests (a graphics context on
// the kit's device, a 100 x 100 window on a private X server, the device's
// capture or XGetImage): meshes of the test's own vertices, materials of one
// colour (unlit, or metallic-roughness with normals), 3D layers recorded
// through the context, and the window position of a world point through the
// same matrices the layer gets.
//
// Vertices without a layout are the device's default: position, then two
// unused texture coordinates (7 floats); with normals: position and normal
// (6 floats).
#ifndef VEK_TEST_DEVICE_PIXELS_3D_H
#define VEK_TEST_DEVICE_PIXELS_3D_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <vector>

#include "vek_common/geometry/vek_box.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"

namespace vek_test {

// A matrix from its rows as written on paper.
inline vek::Matrix4x4<float> matrixOfRows(const float (&p_rows)[4][4])
{
    vek::Matrix4x4<float> matrix;
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column) {
            matrix.setElement(column * 4 + row, p_rows[row][column]);
        }
    }
    return matrix;
}

// Projections whose clip depth runs from -w to w, as the layer takes them.
inline vek::Matrix4x4<float> perspectiveProjection(float p_fovYDegrees, float p_near, float p_far)
{
    const float f = 1.0f / std::tan(p_fovYDegrees * 0.5f * 3.14159265f / 180.0f);
    const float rows[4][4] = {{f, 0, 0, 0},
                              {0, f, 0, 0},
                              {0, 0, (p_far + p_near) / (p_near - p_far), 2.0f * p_far * p_near / (p_near - p_far)},
                              {0, 0, -1, 0}};
    return matrixOfRows(rows);
}

inline vek::Matrix4x4<float> orthographicProjection(float p_halfWidth, float p_halfHeight, float p_near, float p_far)
{
    const float rows[4][4] = {{1.0f / p_halfWidth, 0, 0, 0},
                              {0, 1.0f / p_halfHeight, 0, 0},
                              {0, 0, -2.0f / (p_far - p_near), -(p_far + p_near) / (p_far - p_near)},
                              {0, 0, 0, 1}};
    return matrixOfRows(rows);
}

// Seen from above (y = 5) looking down, x to the right and z down the
// window, over x and z in [-2.5, 2.5]; one white directional light from
// (1, 1, 0) with one shadow view of 256 over the scene.
inline vek::Draw3DEnvironment topDownShadowEnvironment()
{
    vek::Draw3DEnvironment environment;
    const float view[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, -5}, {0, 0, 0, 1}};
    environment.m_worldViewMatrix = matrixOfRows(view);
    environment.m_projectionMatrix = orthographicProjection(2.5f, 2.5f, 1.0f, 10.0f);
    const float a = 1.0f / std::sqrt(2.0f);
    vek::Draw3DLight light;
    light.m_type = 1;
    light.m_intensity = 3.0f;
    light.m_direction = vek::Vector3<float>(a, a, 0.0f);
    environment.m_lights.pushBack(light);
    // Along the light: x from z, y across, depth 0 at 3 units towards the
    // light to 1 at 3 units away from it.
    const float lightView[4][4] = {
        {0, 0, 0.5f, 0}, {-a / 3.0f, a / 3.0f, 0, 0}, {-a / 6.0f, -a / 6.0f, 0, 0.5f}, {0, 0, 0, 1}};
    vek::Draw3DShadow shadow;
    shadow.m_viewProjection = matrixOfRows(lightView);
    shadow.m_lightIndex = 0;
    environment.m_shadows.pushBack(shadow);
    environment.m_shadowResolution = 256;
    environment.m_shadowsEnabled = 1;
    environment.m_sceneLightsEnabled = 1;
    return environment;
}

struct TestMesh {
    vek::IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    vek::IDeviceIndexBuffer* m_indexBuffer = nullptr;
    uint32_t m_indexCount = 0;
};

class DevicePixels3DTest : public DevicePixelsTest {
protected:
    // The layout of the vertices with normals, made once and kept.
    const vek::IVertexAttributesLayout* normalLayout()
    {
        if (m_normalLayout == nullptr) {
            m_normalLayout = keep(vek_createObject<vek::IVertexAttributesLayout>());
            m_normalLayout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION,
                                                  vek::VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
            m_normalLayout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL,
                                                  vek::VEK_VARIABLE_VECTOR3_FLOAT, 1, 1);
        }
        return m_normalLayout;
    }

    // A mesh of the vertices and 32-bit indices, kept until teardown.
    TestMesh mesh(const std::vector<float>& p_vertices, const std::vector<uint32_t>& p_indices, bool p_normals)
    {
        TestMesh made;
        const vek::VertexAttributesMap none;
        made.m_vertexBuffer = keep(m_context->createDeviceVertexBuffer(
            p_normals ? normalLayout()->getVertexAttributes() : none, p_vertices.size() * sizeof(float),
            const_cast<float*>(p_vertices.data())));
        made.m_indexBuffer = keep(m_context->createDeviceIndexBuffer(
            vek::VEK_VARIABLE_UINT32, p_indices.size() * sizeof(uint32_t), const_cast<uint32_t*>(p_indices.data())));
        made.m_indexCount = uint32_t(p_indices.size());
        EXPECT_NE(nullptr, made.m_vertexBuffer) << pixelsLogText();
        EXPECT_NE(nullptr, made.m_indexBuffer) << pixelsLogText();
        return made;
    }

    // Appends the quad p0 p1 p2 p3 (a loop) as two triangles, twice when
    // p_bothSides (both windings, so that culling leaves one of them).
    static void appendQuad(std::vector<float>& p_vertices, std::vector<uint32_t>& p_indices,
                           const vek::Vector3<float> (&p_corners)[4], const vek::Vector3<float>* p_normal,
                           bool p_bothSides)
    {
        const uint32_t base = uint32_t(p_vertices.size() / (p_normal != nullptr ? 6 : 7));
        for (const vek::Vector3<float>& corner : p_corners) {
            p_vertices.insert(p_vertices.end(), {corner.x, corner.y, corner.z});
            if (p_normal != nullptr) {
                p_vertices.insert(p_vertices.end(), {p_normal->x, p_normal->y, p_normal->z});
            } else {
                p_vertices.insert(p_vertices.end(), {0.0f, 0.0f, 0.0f, 0.0f});
            }
        }
        p_indices.insert(p_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        if (p_bothSides) {
            p_indices.insert(p_indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }

    // A horizontal square at height p_y over x and z in [p_min, p_max],
    // normal up, both sides.
    TestMesh horizontalSquare(float p_min, float p_max, float p_y, bool p_normals)
    {
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        const vek::Vector3<float> corners[4] = {{p_min, p_y, p_min}, {p_max, p_y, p_min}, {p_max, p_y, p_max},
                                                {p_min, p_y, p_max}};
        const vek::Vector3<float> up(0.0f, 1.0f, 0.0f);
        appendQuad(vertices, indices, corners, p_normals ? &up : nullptr, true);
        return mesh(vertices, indices, p_normals);
    }

    // A rectangle facing the camera at depth p_z (view space) over x in
    // [p_left, p_right] and y in [p_bottom, p_top]; one side only when
    // p_bothSides is false.
    TestMesh facingRect(float p_left, float p_right, float p_bottom, float p_top, float p_z, bool p_bothSides = true)
    {
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        const vek::Vector3<float> corners[4] = {{p_left, p_bottom, p_z}, {p_right, p_bottom, p_z},
                                                {p_right, p_top, p_z}, {p_left, p_top, p_z}};
        appendQuad(vertices, indices, corners, nullptr, p_bothSides);
        return mesh(vertices, indices, false);
    }

    TestMesh facingSquare(float p_min, float p_max, float p_z, bool p_bothSides = true)
    {
        return facingRect(p_min, p_max, p_min, p_max, p_z, p_bothSides);
    }

    // A material of one colour: unlit, or metallic-roughness (its vertices
    // have normals) lit by the layer's lights. The attribute is kept.
    vek::IDrawingAttribute* material3D(const vek::ColorRGBA<float>& p_color, vek::AlphaModeEnum p_alphaMode,
                                       bool p_lit = false)
    {
        vek::IMaterial* material = newColorMaterial();
        material->setAlphaMode(p_alphaMode);
        if (p_lit) {
            material->setShadingModel(vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
            vek::IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
            layout->setVertexAttributes(normalLayout()->getVertexAttributes());
            layout->setVertexStride(normalLayout()->getVertexStride());
        }
        vek::IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, nullptr));
        EXPECT_NE(nullptr, deviceMaterial) << pixelsLogText();
        vek::IDrawingAttribute* attribute = colorAttributeOf(material, deviceMaterial, p_color);
        return attribute;
    }

    // An attribute of one colour as material3D makes it (unlit, opaque), of
    // one material that every such attribute of the test shares: a table of
    // colours makes the device material and its pipelines once.
    vek::IDrawingAttribute* opaqueColor3D(const vek::ColorRGBA<float>& p_color)
    {
        if (m_opaqueDeviceMaterial == nullptr) {
            m_opaqueMaterial = newColorMaterial();
            m_opaqueMaterial->setAlphaMode(vek::VEK_ALPHA_MODE_OPAQUE);
            m_opaqueDeviceMaterial = keep(m_context->createDeviceMaterial(m_opaqueMaterial, nullptr));
            EXPECT_NE(nullptr, m_opaqueDeviceMaterial) << pixelsLogText();
        }
        return colorAttributeOf(m_opaqueMaterial, m_opaqueDeviceMaterial, p_color);
    }

    // Queues p_mesh with the attribute (whole index range).
    void draw(const TestMesh& p_mesh, vek::IDrawingAttribute* p_attribute,
              const vek::Matrix4x4<float>* p_transform = nullptr, const vek::Box<float>* p_bounds = nullptr,
              vek::IDeviceStorageBuffer* p_storageBuffer = nullptr)
    {
        m_context->cmdDraw3DVertexBuffer(p_mesh.m_vertexBuffer, p_mesh.m_indexBuffer, 0, p_mesh.m_indexCount,
                                         p_transform, p_attribute, nullptr, p_storageBuffer, p_bounds);
    }

    // Records a 3D layer with p_draw; the caller's (null on a refusal).
    vek::IDraw3DRenderingLayer* record3D(const vek::Draw3DEnvironment& p_environment,
                                         const std::function<void(vek::IGraphicsContext&)>& p_draw,
                                         vek::IDraw3DRenderingLayer* p_reused = nullptr)
    {
        if (!m_context->prepareForRendering()) {
            ADD_FAILURE() << "prepareForRendering refused\n" << pixelsLogText();
            return nullptr;
        }
        vek::IDraw3DRenderingLayer* layer = m_context->beginDraw3DRenderingLayer(p_reused, p_environment);
        if (layer == nullptr) {
            ADD_FAILURE() << "no 3D layer\n" << pixelsLogText();
            return nullptr;
        }
        p_draw(*m_context);
        m_context->endDraw3DRenderingLayer();
        return layer;
    }

    // One frame cleared with p_clear that draws the layers in order.
    ::testing::AssertionResult renderFrame3D(const vek::ColorRGBA<float>& p_clear,
                                             const std::vector<vek::IDraw3DRenderingLayer*>& p_layers)
    {
        if (!m_context->beginFrameRendering(p_clear, 1.0f)) {
            return ::testing::AssertionFailure() << "beginFrameRendering refused\n" << pixelsLogText();
        }
        for (vek::IDraw3DRenderingLayer* layer : p_layers) {
            m_context->draw3DRenderingLayer(layer);
        }
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    // Records one layer and renders it in one frame.
    ::testing::AssertionResult renderLayer3D(const vek::ColorRGBA<float>& p_clear,
                                             const vek::Draw3DEnvironment& p_environment,
                                             const std::function<void(vek::IGraphicsContext&)>& p_draw)
    {
        vek::IDraw3DRenderingLayer* layer = record3D(p_environment, p_draw);
        if (layer == nullptr) {
            return ::testing::AssertionFailure() << "no layer recorded";
        }
        ::testing::AssertionResult rendered = renderFrame3D(p_clear, {layer});
        layer->release();
        return rendered;
    }

    // The pixel (column, row) whose area holds the world point, through
    // p_environment's camera; x to the right, y down.
    static std::pair<int, int> windowPosition(const vek::Draw3DEnvironment& p_environment,
                                              const vek::Vector3<float>& p_point)
    {
        const vek::Vector4<float> clip = p_environment.m_projectionMatrix *
                                         (p_environment.m_worldViewMatrix *
                                          vek::Vector4<float>(p_point.x, p_point.y, p_point.z, 1.0f));
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(kWidth);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * float(kHeight);
        return std::make_pair(int(std::floor(x)), int(std::floor(y)));
    }

    // The captured pixel as a colour with alpha 1.
    static vek::ColorRGBA<float> pixelColor(const PixelPicture& p_picture, int p_x, int p_y)
    {
        const uint8_t* pixel = p_picture.at(uint32_t(p_x), uint32_t(p_y));
        return vek::ColorRGBA<float>(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1.0f);
    }

    static ::testing::AssertionResult pixelIs(const PixelPicture& p_picture, int p_x, int p_y,
                                              const vek::ColorRGBA<float>& p_color)
    {
        if (p_picture.empty()) {
            return ::testing::AssertionFailure() << "nothing read back";
        }
        const uint8_t* pixel = p_picture.at(uint32_t(p_x), uint32_t(p_y));
        const int expected[3] = {pixelByte(p_color.r), pixelByte(p_color.g), pixelByte(p_color.b)};
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(int(pixel[channel]) - expected[channel]) > 2) {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d, %d) is %02X%02X%02X instead of %02X%02X%02X", p_x, p_y,
                              pixel[0], pixel[1], pixel[2], expected[0], expected[1], expected[2]);
                return ::testing::AssertionFailure() << text;
            }
        }
        return ::testing::AssertionSuccess();
    }

    vek::IVertexAttributesLayout* m_normalLayout = nullptr;
    vek::IMaterial* m_opaqueMaterial = nullptr;
    vek::IDeviceMaterial* m_opaqueDeviceMaterial = nullptr;
};

}  // namespace vek_test

#endif
