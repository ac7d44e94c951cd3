// The sky of levels open to the sky: a panorama of 1536 x 768 pixels
// (longitude across, latitude down) painted from the sky's palette, value
// noise clouds and a band of the level's wall texture round the horizon,
// shown on a sphere of radius 480 around the viewer.
#ifndef GAME_SCENERY_QUORVANTIS_SKY_BACKDROP_H
#define GAME_SCENERY_QUORVANTIS_SKY_BACKDROP_H

#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>
#include <vector>

namespace vek {
class IDeviceIndexBuffer;
class IDeviceVertexBuffer;
class IGraphicsContext;
class IImageTexture2D;
class IMaterialGraphicsAttribute;
class IVertexAttributesLayout;
}  // namespace vek

namespace quorvantis {

inline constexpr uint32_t kSkyCount = 4;
inline constexpr uint32_t kSkyPanoramaWidth = 1536;
inline constexpr uint32_t kSkyPanoramaHeight = 768;

// The colours of sky n (1 to 4) are row n - 1: low sky (also the haze of the
// wall band), zenith, clouds, below the horizon.
enum SkyColorEnum : uint32_t { SKY_COLOR_LOW = 0, SKY_COLOR_ZENITH = 1, SKY_COLOR_CLOUDS = 2, SKY_COLOR_BELOW = 3 };
extern const vek::Vector3<float> skyPalettes[kSkyCount][4];

// The panorama's functions, single precision: smoothstep, the lowbias32
// hash as a value in [0, 1), the lattice value of an integer point and the
// trilinear value noise over it.
float skySmoothstep(float p_t);
float skyHash(uint32_t p_h);
float skyLattice(int32_t p_i, int32_t p_j, int32_t p_k);
float skyNoise(float p_x, float p_y, float p_z);

// A new texture "QuorvantisSkyPanorama" painted for sky p_sky over the wall
// texture, or null for a sky number outside 1 to 4, an empty wall texture or
// a failed copy of its pixels.
vek::IImageTexture2D* buildSkyPanorama(const vek::IImageTexture2D& p_wallTexture, unsigned int p_sky);

class SkyBackdrop {
public:
    static constexpr uint32_t kRings = 33;
    static constexpr uint32_t kRingVertices = 97;
    static constexpr uint32_t kVertexCount = kRings * kRingVertices;
    static constexpr uint32_t kIndexCount = 17856;
    static constexpr float kRadius = 480.0f;

    // x, y, z, u, v.
    struct Vertex {
        float x, y, z, u, v;
    };
    static_assert(sizeof(Vertex) == 20, "a dome vertex is 20 bytes");

    SkyBackdrop();
    ~SkyBackdrop();
    SkyBackdrop(const SkyBackdrop&) = delete;
    SkyBackdrop& operator=(const SkyBackdrop&) = delete;

    // Builds the backdrop of sky p_sky (1 to 4) over the level's wall
    // texture; nothing when p_sky is the sky prepared last. The number is
    // kept also when the build fails (warning "Unable to prepare the
    // Quorvantis sky"), so a failed sky is not tried again.
    void prepare(vek::IGraphicsContext& p_context, const vek::IImageTexture2D& p_wallTexture, unsigned int p_sky);
    // The sphere's vertex and index buffers in the layout.
    void buildDome(vek::IGraphicsContext& p_context, vek::IVertexAttributesLayout* p_layout);
    bool isReady() const { return m_attribute != nullptr && m_vertexBuffer != nullptr && m_indexBuffer != nullptr; }
    // One draw of the sphere centred on p_eye, inside a 3D layer; nothing
    // when the backdrop is not ready.
    void draw(vek::IGraphicsContext& p_context, const vek::Vector3<float>& p_eye) const;
    // Releases the device objects and forgets the sky number.
    void release();

    // The sphere's vertices and 32-bit indices, in buffer order.
    static void buildDomeGeometry(std::vector<Vertex>& p_vertices, std::vector<uint32_t>& p_indices);

    uint32_t m_skyIndex;
    vek::IMaterialGraphicsAttribute* m_attribute;
    vek::IDeviceVertexBuffer* m_vertexBuffer;
    vek::IDeviceIndexBuffer* m_indexBuffer;

private:
    void releaseDeviceObjects();
};

}  // namespace quorvantis

#endif
