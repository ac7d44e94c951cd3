/*
 * Draws the sky as a textured sphere centred on the eye. When the sky index changes, prepare
 * builds the panorama, its device texture and material, and then the sphere's buffers; draw only
 * uses the results and does nothing until isReady holds. The attribute and the two buffers belong
 * to the object and are released together, on a change of sky, in release and in the destructor.
 */
#include "game/scenery/quorvantis_sky_backdrop.h"

#include "game/interface/quorvantis_color_material.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

#include <cmath>

namespace quorvantis {

namespace {

constexpr int16_t kSkyExtendRepeat = 1;
constexpr int16_t kSkyExtendNone = 0;
constexpr int16_t kSkyFilteringLinear = 1;

// Takes the pointer by reference and clears it, so releasing the same variable again does nothing
// and a null pointer is accepted.
template <typename T>
void releaseSkyObject(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

// The panorama as the base colour, repeated round the sphere, over position
// and texture coordinates.
vek::IMaterial* createSkyMaterial(vek::IImageTexture2D* p_panorama)
{
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
    // Either creation may have failed, so both pointers are released, and the one that is null is
    // skipped.
    if (material == nullptr || node == nullptr) {
        releaseSkyObject(material);
        releaseSkyObject(node);
        return nullptr;
    }
    node->getMutableTexture().staticValue.setObject(p_panorama, p_panorama->getGUID());
    // Across, the image wraps, so linear filtering can blend its left and right edges where the
    // sphere closes. Downwards it doesn't, since the top and bottom edges belong to opposite
    // poles.
    node->getMutableHExtend().staticValue = kSkyExtendRepeat;
    node->getMutableVExtend().staticValue = kSkyExtendNone;
    node->getMutableFiltering().staticValue = kSkyFilteringLinear;
    addBaseColorNode(material, node, 0);
    material->setAlphaMode(vek::VEK_ALPHA_MODE_OPAQUE);
    node->release();
    material->relocateMaterialNodes();
    vek::IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
    // Position then texture coordinates, three floats and two, is the order in which
    // buildDomeGeometry fills a Vertex. The two must change together, because the vertices are
    // uploaded as raw bytes.
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, vek::VEK_VARIABLE_VECTOR2_FLOAT, 0, 1);
    return material;
}

}  // namespace

// Index 0 stands for nothing prepared, so prepare with sky 0 on a new object returns at once.
SkyBackdrop::SkyBackdrop() : m_skyIndex(0), m_attribute(nullptr), m_vertexBuffer(nullptr), m_indexBuffer(nullptr) {}

SkyBackdrop::~SkyBackdrop()
{
    releaseDeviceObjects();
}

void SkyBackdrop::releaseDeviceObjects()
{
    releaseSkyObject(m_attribute);
    releaseSkyObject(m_vertexBuffer);
    releaseSkyObject(m_indexBuffer);
}

// Resetting the index makes the next prepare build the same sky again instead of returning early.
void SkyBackdrop::release()
{
    releaseDeviceObjects();
    m_skyIndex = 0;
}

void SkyBackdrop::prepare(vek::IGraphicsContext& p_context, const vek::IImageTexture2D& p_wallTexture,
                          unsigned int p_sky)
{
    if (p_sky == m_skyIndex) {
        return;
    }
    releaseDeviceObjects();
    // Stored before anything is built, so a failed sky isn't tried again on every call; another
    // index or release clears the way for a new attempt.
    m_skyIndex = p_sky;
    vek::IImageTexture2D* panorama = buildSkyPanorama(p_wallTexture, p_sky);
    if (panorama == nullptr) {
        return;
    }
    vek::IDeviceImageTexture2D* deviceTexture = p_context.createDeviceImageTexture2D(panorama);
    if (deviceTexture != nullptr) {
        vek::IMaterial* material = createSkyMaterial(panorama);
        vek::IHashMapOfObjects<vek::IObject*>* resources = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
        vek::IDeviceMaterial* deviceMaterial = nullptr;
        if (material != nullptr && resources != nullptr) {
            // The key is the same panorama object that the material's texture node refers to,
            // which ties that node to its device texture.
            resources->pushBack(panorama, deviceTexture, nullptr);
            deviceMaterial = p_context.createDeviceMaterial(material, resources);
        }
        releaseSkyObject(resources);
        if (deviceMaterial != nullptr) {
            m_attribute = vek_createObject<vek::IMaterialGraphicsAttribute>();
            if (m_attribute != nullptr) {
                m_attribute->setDeviceMaterial(deviceMaterial);
            }
            deviceMaterial->release();
            // Needs the material's vertex layout, so it must run before the material is released
            // below.
            buildDome(p_context, material->getMutableVertexAttributesLayout(0));
        }
        releaseSkyObject(material);
        deviceTexture->release();
    }
    panorama->release();
    // One check covers each failure after the panorama was built, as the steps above just leave
    // their members null.
    if (!isReady()) {
        // The signature as written, whatever the compiler prints for it.
        vek_log(VEK_MODULE_NAME, 0, 2,
                "void quorvantis::SkyBackdrop::prepare(vek::IGraphicsContext&, const vek::IImageTexture2D&, unsigned "
                "int)",
                "Unable to prepare the Quorvantis sky");
    }
}

// Rings run from the top pole (v = 0) to the bottom one (v = 1), and each goes once round from +z
// through +x. The first and last vertex of a ring share a position but have u = 0 and u = 1, so
// the image closes without running backwards over the last strip. Halfway down, psi is pi / 2, so
// y is about 0 and rho is the full radius.
void SkyBackdrop::buildDomeGeometry(std::vector<Vertex>& p_vertices, std::vector<uint32_t>& p_indices)
{
    constexpr float kPi = 3.14159265358979323846f;
    p_vertices.clear();
    p_indices.clear();
    p_vertices.reserve(kVertexCount);
    p_indices.reserve(kIndexCount);
    const uint32_t lastRing = kRings - 1;
    const uint32_t lastVertex = kRingVertices - 1;
    for (uint32_t r = 0; r < kRings; ++r) {
        const float v = float(r) / float(lastRing);
        const float psi = v * kPi;
        // Set to exactly 0 at the poles, because the sine of a rounded pi isn't 0 and the ring
        // would not shrink to one point. The angle of the closing vertex is set to 0 for the same
        // reason: it must meet the first one exactly.
        const float rho = r == 0 || r == lastRing ? 0.0f : kRadius * std::sin(psi);
        const float y = kRadius * std::cos(psi);
        for (uint32_t s = 0; s < kRingVertices; ++s) {
            const float u = float(s) / float(lastVertex);
            const float alpha = s == 0 || s == lastVertex ? 0.0f : u * (2.0f * kPi);
            p_vertices.push_back({std::sin(alpha) * rho, y, std::cos(alpha) * rho, u, v});
        }
    }
    for (uint32_t r = 0; r < lastRing; ++r) {
        for (uint32_t s = 0; s < lastVertex; ++s) {
            const uint32_t a = kRingVertices * r + s;
            const uint32_t b = a + 1;
            const uint32_t c = a + kRingVertices;
            const uint32_t d = a + kRingVertices + 1;
            // Each patch is two triangles, counter-clockwise seen from inside. At the bottom pole
            // c and d coincide, and at the top pole a and b do, so the triangle that would have no
            // area is left out. That gives 6 * lastVertex * (lastRing - 1) indices: 5 rings of 9
            // vertices would make 144.
            if (r < lastRing - 1) {
                p_indices.insert(p_indices.end(), {a, d, c});
            }
            if (r > 0) {
                p_indices.insert(p_indices.end(), {a, b, d});
            }
        }
    }
}

void SkyBackdrop::buildDome(vek::IGraphicsContext& p_context, vek::IVertexAttributesLayout* p_layout)
{
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    buildDomeGeometry(vertices, indices);
    // The attributes come from the sky material's own layout, so the buffer is described just as
    // the material expects it.
    m_vertexBuffer = p_context.createDeviceVertexBuffer(p_layout->getVertexAttributes(),
                                                        vertices.size() * sizeof(Vertex), vertices.data());
    m_indexBuffer =
        p_context.createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, indices.size() * sizeof(uint32_t), indices.data());
}

void SkyBackdrop::draw(vek::IGraphicsContext& p_context, const vek::Vector3<float>& p_eye) const
{
    if (!isReady()) {
        return;
    }
    vek::Matrix4x4<float> placement;
    // Elements 12 to 14 hold the translation of the column-major matrix. Moving the sphere with
    // the eye keeps the sky equally far away wherever the player walks.
    placement.v[12] = p_eye.x;
    placement.v[13] = p_eye.y;
    placement.v[14] = p_eye.z;
    // The index count is the constant, not the size of the buffer, so kIndexCount has to agree
    // with what buildDomeGeometry produces.
    p_context.cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, kIndexCount, &placement, m_attribute, nullptr,
                                    nullptr, nullptr);
}

}  // namespace quorvantis
