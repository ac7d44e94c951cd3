// Camera-facing textured quads of one frame, sorted far to near, expanded
// into a fixed vertex array and drawn with one indexed draw call through a
// material of the atlas texture times the vertex colour (blended).
#ifndef GAME_COMBAT_QUORVANTIS_BILLBOARD_BATCH_H
#define GAME_COMBAT_QUORVANTIS_BILLBOARD_BATCH_H

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>
#include <vector>

namespace vek {

class IDeviceIndexBuffer;
class IDeviceVertexBuffer;
class IGraphicsContext;
class IImageTexture2D;
class IMaterialGraphicsAttribute;

class BillboardBatch {
public:
    static constexpr uint32_t kQuadCapacity = 384;
    static constexpr uint32_t kVertexCount = kQuadCapacity * 4;
    static constexpr uint32_t kIndexCount = kQuadCapacity * 6;

    struct Quad {
        Vector3<float> position;  // centre, world space
        Vector2<float> size;      // full width and height
        Rect<float> uv;
        ColorRGBA<float> colour;  // multiplies the texel
        float angle;              // in the view plane, radians
        float depth;              // larger is farther
        uint32_t sequence;        // quads held when it was added
    };

    struct Vertex {
        float x, y, z;
        float r, g, b, a;
        float u, v;
    };
    static_assert(sizeof(Vertex) == 36, "a billboard vertex is 36 bytes");

    // A quad's place in the drawing order: its depth and its index.
    struct SortKey {
        float depth;
        uint32_t quad;
    };

    BillboardBatch();
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    // Device texture, material and the two buffers for p_atlas (which stays
    // the caller's); releases what was there first. False leaves it released.
    bool prepare(IGraphicsContext& p_context, IImageTexture2D* p_atlas);
    // The camera axes of the frame from the view matrix (m0..m15).
    void setCamera(const float* p_view);
    // Dropped when the batch holds m_capacity quads (none when unprepared).
    void addQuad(const Vector3<float>& p_position, const Vector2<float>& p_size, const Rect<float>& p_uv,
                 const ColorRGBA<float>& p_colour, float p_angle);
    // Orders the quads far to near (ties in the order they were added) into
    // m_order and expands them in that order into m_vertices (no device call).
    void buildVertices();
    // buildVertices, then the quads' bytes into the vertex buffer; false
    // without quads or when the update fails.
    bool upload(IGraphicsContext& p_context);
    // Inside a 3D rendering layer, after upload returned true.
    void draw(IGraphicsContext& p_context);
    void release();
    // Whether every further quad of the frame would be dropped.
    bool isFull() const { return m_quads.size() >= m_capacity; }
    // Empties the quads of the frame (keeps their capacity).
    void clearQuads() { m_quads.clear(); }

    IMaterialGraphicsAttribute* m_materialAttribute;
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_capacity;
    std::vector<Quad> m_quads;
    std::vector<Vertex> m_vertices;
    // The quads' drawing order of the last expansion.
    std::vector<SortKey> m_order;
    Vector3<float> m_right;
    Vector3<float> m_up;
    Vector3<float> m_forward;
    float m_forwardOffset;
};

}  // namespace vek

#endif
