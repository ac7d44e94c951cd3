// The rocket drawn for bolts of kind 0: a turned body with a brass band, a
// dark tail cone, a glowing nozzle and four fins, lit into its vertex
// colours (no texture, no scene light), drawn once per flying rocket.
#ifndef GAME_COMBAT_QUORVANTIS_ROCKET_MODEL_H
#define GAME_COMBAT_QUORVANTIS_ROCKET_MODEL_H

#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>
#include <vector>

namespace vek {
class IDeviceIndexBuffer;
class IDeviceVertexBuffer;
class IGraphicsContext;
class IMaterialGraphicsAttribute;
class IVertexAttributesLayout;
}  // namespace vek

namespace quorvantis {

// Model space: axis z, nose towards +z (tip at 0.108), tail at -0.104.
class RocketModel {
public:
    static constexpr uint32_t kQuadCount = 216;
    static constexpr uint32_t kVertexCount = kQuadCount * 4;
    static constexpr uint32_t kIndexCount = kQuadCount * 6;
    // Roll of a flying rocket, radians per second.
    static constexpr float kRollRate = 5.4f;

    struct Vertex {
        float x, y, z;
        float r, g, b, a;
    };
    static_assert(sizeof(Vertex) == 28, "a rocket vertex is 28 bytes");

    RocketModel();
    ~RocketModel();
    RocketModel(const RocketModel&) = delete;
    RocketModel& operator=(const RocketModel&) = delete;

    // Works only at the first call after construction or release; whether
    // the model is ready. Warns once when it is not.
    bool prepare(vek::IGraphicsContext& p_context);
    // The vertex and index buffers of the mesh in the layout.
    void buildMesh(vek::IGraphicsContext& p_context, vek::IVertexAttributesLayout* p_layout);
    bool isReady() const { return m_materialAttribute != nullptr; }
    // One draw of the whole mesh with p_placement, inside a 3D layer.
    void draw(vek::IGraphicsContext& p_context, const vek::Matrix4x4<float>& p_placement) const;
    void release();

    // The mesh's vertices and 32-bit indices, in buffer order.
    static void buildGeometry(std::vector<Vertex>& p_vertices, std::vector<uint32_t>& p_indices);
    // Where a rocket with head p_position flying along p_direction is drawn
    // after p_age seconds of flight (rolling about its axis).
    static vek::Matrix4x4<float> placement(const vek::Vector3<float>& p_position,
                                           const vek::Vector3<float>& p_direction, float p_age);

    vek::IMaterialGraphicsAttribute* m_materialAttribute;
    vek::IDeviceVertexBuffer* m_vertexBuffer;
    vek::IDeviceIndexBuffer* m_indexBuffer;
    uint8_t m_rocketAttempted;
};

}  // namespace quorvantis

#endif
