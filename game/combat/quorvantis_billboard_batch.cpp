/*
 * Collects camera-facing quads for one frame, orders them by depth, expands them into world-space
 * vertices and draws them with one call. prepare builds the device objects and sets the capacity
 * without which addQuad drops its quads. Each frame then needs setCamera first, because addQuad
 * computes a quad's depth from the stored axes at once, then upload, which sorts, expands and
 * copies, then draw. The draw count comes from m_quads, so the quads must not change between
 * upload and draw; clearQuads starts the next frame.
 */
#include "game/combat/quorvantis_billboard_batch.h"

#include "game/combat/quorvantis_vertex_colour_material.h"
#include "game/interface/quorvantis_color_material.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_computing_material_nodes.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vek {

namespace {

// Sampler values of the atlas node.
constexpr int16_t kSpriteExtendNone = 0;
constexpr int16_t kSpriteFilteringLinear = 1;

// Takes the pointer by reference and nulls it, so a second release of the same variable does
// nothing; release() and the failure paths of prepare rely on this.
template <typename T>
void releaseSpriteObject(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

// The atlas times the vertex colour, blended, over position, colour and
// texture coordinates.
IMaterial* createSpriteMaterial(IImageTexture2D* p_atlas)
{
    IMaterial* material = vek_createObject<IMaterial>();
    IImageTexture2DMaterialNode* image = vek_createObject<IImageTexture2DMaterialNode>();
    IColorRGBAMaterialNode* colour = quorvantis::createVertexColourNode();
    IOperatorMaterialNode* product = vek_createObject<IOperatorMaterialNode>();
    if (material != nullptr && image != nullptr && colour != nullptr && product != nullptr) {
        image->getMutableTexture().staticValue.setObject(p_atlas, p_atlas->getGUID());
        image->getMutableHExtend().staticValue = kSpriteExtendNone;
        image->getMutableVExtend().staticValue = kSpriteExtendNone;
        image->getMutableFiltering().staticValue = kSpriteFilteringLinear;
        product->setOperator(VEK_MATERIAL_OPERATOR_PRODUCT);
        MaterialNodeInputs& inputs = product->getMutableInputs();
        inputs.resize(2);
        inputs.m_data[0].setObjectAndOutput(image, image->getGUID(), 0);
        inputs.m_data[1].setObjectAndOutput(colour, colour->getGUID(), 0);
        material->getMutableNodes(0)->pushBack(image->getGUID(), image, nullptr);
        material->getMutableNodes(0)->pushBack(colour->getGUID(), colour, nullptr);
        quorvantis::addBaseColorNode(material, product, 0);
        material->setAlphaMode(VEK_ALPHA_MODE_BLEND);
        material->relocateMaterialNodes();
        quorvantis::addCombatVertexAttributes(material, true);
    } else {
        releaseSpriteObject(material);
    }
    // The local references go on both paths; only the material's is handed to the caller, who must
    // release it.
    releaseSpriteObject(image);
    releaseSpriteObject(colour);
    releaseSpriteObject(product);
    return material;
}

}  // namespace

BillboardBatch::BillboardBatch()
    : m_materialAttribute(nullptr),
      m_vertexBuffer(nullptr),
      m_indexBuffer(nullptr),
      m_capacity(0),
      m_right(1.0f, 0.0f, 0.0f),
      m_up(0.0f, 1.0f, 0.0f),
      m_forward(0.0f, 0.0f, 1.0f),
      m_forwardOffset(0.0f)
{
}

BillboardBatch::~BillboardBatch()
{
    release();
}

bool BillboardBatch::prepare(IGraphicsContext& p_context, IImageTexture2D* p_atlas)
{
    release();
    if (p_atlas == nullptr) {
        return false;
    }
    IDeviceImageTexture2D* deviceTexture = p_context.createDeviceImageTexture2D(p_atlas);
    if (deviceTexture == nullptr) {
        return false;
    }
    IMaterial* material = createSpriteMaterial(p_atlas);
    IHashMapOfObjects<IObject*>* textures = vek_createObject<IHashMapOfObjects<IObject*>>();
    IDeviceMaterial* deviceMaterial = nullptr;
    if (material != nullptr && textures != nullptr) {
        // Pairs the atlas with its device texture; it is the same atlas object that the material's
        // image node holds.
        textures->pushBack(p_atlas, deviceTexture, nullptr);
        deviceMaterial = p_context.createDeviceMaterial(material, textures);
    }
    releaseSpriteObject(textures);
    releaseSpriteObject(deviceTexture);
    if (deviceMaterial != nullptr) {
        m_materialAttribute = quorvantis::createMaterialAttribute(deviceMaterial);
        deviceMaterial->release();
    }
    std::vector<uint32_t> indices(kIndexCount);
    // Each quad is two triangles over four vertices, in the corner order buildVertices writes:
    // quad 1 has base 4 and gives 4, 5, 6 and 4, 6, 7. The pattern does not depend on the quads,
    // so a frame only has to send vertices.
    for (uint32_t q = 0; q < kQuadCapacity; ++q) {
        const uint32_t base = 4 * q;
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + 6 * q);
    }
    // Full size from the start: 384 quads of 4 vertices are 1536 vertices or 55296 bytes, which
    // also serve as the buffer's first contents.
    m_vertices.assign(kVertexCount, Vertex{});
    if (material != nullptr && m_materialAttribute != nullptr) {
        m_vertexBuffer =
            p_context.createDeviceVertexBuffer(material->getMutableVertexAttributesLayout(0)->getVertexAttributes(),
                                               kVertexCount * sizeof(Vertex), m_vertices.data());
        m_indexBuffer =
            p_context.createDeviceIndexBuffer(VEK_VARIABLE_UINT32, kIndexCount * sizeof(uint32_t), indices.data());
    }
    // Held until here because the vertex buffer above takes its layout from the material.
    releaseSpriteObject(material);
    if (m_materialAttribute != nullptr && m_vertexBuffer != nullptr && m_indexBuffer != nullptr) {
        // Set last, so addQuad drops every quad until the attribute and both buffers exist.
        m_capacity = kQuadCapacity;
        m_quads.reserve(kQuadCapacity);
        m_order.reserve(kQuadCapacity);
        return true;
    }
    release();
    return false;
}

// The rows of the view rotation are the camera axes in world space: elements 0, 4, 8 give right,
// 1, 5, 9 give up with the sign turned, and 2, 6, 10 with offset 14 give view-space z. Must run
// before the frame's addQuad calls, since quads already added keep their old depth.
void BillboardBatch::setCamera(const float* p_view)
{
    m_right = Vector3<float>(p_view[0], p_view[4], p_view[8]);
    m_up = Vector3<float>(-p_view[1], -p_view[5], -p_view[9]);
    m_forward = Vector3<float>(p_view[2], p_view[6], p_view[10]);
    m_forwardOffset = p_view[14];
}

void BillboardBatch::addQuad(const Vector3<float>& p_position, const Vector2<float>& p_size, const Rect<float>& p_uv,
                             const ColorRGBA<float>& p_colour, float p_angle)
{
    if (m_quads.size() >= m_capacity) {
        return;
    }
    // View-space z of the centre, negated below so that larger means farther: z -5 is stored as
    // depth 5.
    const float along =
        p_position.x * m_forward.x + p_position.y * m_forward.y + p_position.z * m_forward.z + m_forwardOffset;
    m_quads.push_back(Quad{p_position, p_size, p_uv, p_colour, p_angle, -along, uint32_t(m_quads.size())});
}

void BillboardBatch::buildVertices()
{
    // Sorting keys instead of the quads moves 8 bytes per swap; a NaN depth
    // counts as nearest, so that the order stays strict.
    const uint32_t count = uint32_t(m_quads.size());
    m_order.resize(count);
    for (uint32_t q = 0; q < count; ++q) {
        const float depth = m_quads[q].depth;
        m_order[q] = SortKey{std::isnan(depth) ? -std::numeric_limits<float>::infinity() : depth, q};
    }
    // Far to near, so that blended quads are laid over what is behind them. The index breaks ties,
    // as std::sort does not keep the order of equal elements: depths 2, 5, 5 give quads 1, 2, 0.
    std::sort(m_order.begin(), m_order.end(), [](const SortKey& p_a, const SortKey& p_b) {
        return p_a.depth > p_b.depth || (p_a.depth == p_b.depth && p_a.quad < p_b.quad);
    });
    if (m_vertices.size() < size_t(count) * 4) {
        m_vertices.resize(size_t(count) * 4);
    }
    Vertex* out = m_vertices.data();
    for (const SortKey& key : m_order) {
        const Quad& quad = m_quads[key.quad];
        const float c = std::cos(quad.angle);
        const float s = std::sin(quad.angle);
        const float halfWidth = quad.size.x / 2.0f;
        const float halfHeight = quad.size.y / 2.0f;
        // The quad's half axes: right and up turned by the angle within the view plane and scaled
        // to half the size. At angle 0 they are right and up; after a quarter turn the width runs
        // along up and the height along minus right.
        const float xx = (m_right.x * c + m_up.x * s) * halfWidth;
        const float xy = (m_right.y * c + m_up.y * s) * halfWidth;
        const float xz = (m_right.z * c + m_up.z * s) * halfWidth;
        const float yx = (m_up.x * c - m_right.x * s) * halfHeight;
        const float yy = (m_up.y * c - m_right.y * s) * halfHeight;
        const float yz = (m_up.z * c - m_right.z * s) * halfHeight;
        const float px = quad.position.x, py = quad.position.y, pz = quad.position.z;
        const float r = quad.colour.r, g = quad.colour.g, b = quad.colour.b, a = quad.colour.a;
        const float left = quad.uv.x, top = quad.uv.y;
        const float right = quad.uv.x + quad.uv.width, bottom = quad.uv.y + quad.uv.height;
        // Corners go top left, bottom left, bottom right, top right, matching the index pattern
        // from prepare; the upper corners take uv.y, the lower ones uv.y plus the height.
        out[0] = Vertex{px - xx + yx, py - xy + yy, pz - xz + yz, r, g, b, a, left, top};
        out[1] = Vertex{px - xx - yx, py - xy - yy, pz - xz - yz, r, g, b, a, left, bottom};
        out[2] = Vertex{px + xx - yx, py + xy - yy, pz + xz - yz, r, g, b, a, right, bottom};
        out[3] = Vertex{px + xx + yx, py + xy + yy, pz + xz + yz, r, g, b, a, right, top};
        out += 4;
    }
}

bool BillboardBatch::upload(IGraphicsContext& p_context)
{
    if (m_quads.empty() || m_vertexBuffer == nullptr) {
        return false;
    }
    buildVertices();
    // Only the used front part is sent: 10 quads are 10 * 4 * 36 = 1440 bytes. What lies behind it
    // is left over from earlier, but draw's index count stops before it.
    return p_context.updateDeviceVertexBufferSubData(m_vertexBuffer, 0, m_quads.size() * 4 * sizeof(Vertex),
                                                     m_vertices.data()) != 0;
}

void BillboardBatch::draw(IGraphicsContext& p_context)
{
    if (m_quads.empty() || m_vertexBuffer == nullptr) {
        return;
    }
    // The vertices are in world space already, so the transform passed is the identity.
    const Matrix4x4<float> identity;
    p_context.cmdDraw3DVertexBuffer(m_vertexBuffer, m_indexBuffer, 0, uint32_t(m_quads.size() * 6), &identity,
                                    m_materialAttribute, nullptr, nullptr, nullptr);
}

// Can be called repeatedly; prepare and the destructor both use it. Capacity 0 makes addQuad drop
// quads until the next successful prepare, while the camera axes stay as they were.
void BillboardBatch::release()
{
    releaseSpriteObject(m_materialAttribute);
    releaseSpriteObject(m_vertexBuffer);
    releaseSpriteObject(m_indexBuffer);
    m_capacity = 0;
    m_vertices.clear();
    m_quads.clear();
    m_order.clear();
}

}  // namespace vek
