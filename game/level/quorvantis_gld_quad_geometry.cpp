#include "game/level/quorvantis_gld_quad_geometry.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

#include <algorithm>

namespace {

// Walls stand this far outside the cell and reach this far past its corners.
constexpr float kWallOffset = 0.0001f;
constexpr float kUnitsPerCell = 64.0f;

}  // namespace

float gldRepeatHeight(vek::IArrayOfObjects* p_textures, uint32_t p_material, bool p_halfWidth)
{
    float width = kUnitsPerCell;
    float height = kUnitsPerCell;
    if (p_textures != nullptr && p_material < p_textures->getSize()) {
        const vek::IImageTexture2D* texture = dynamic_cast<const vek::IImageTexture2D*>(p_textures->get(p_material));
        if (texture != nullptr && texture->getWidth() > 0 && texture->getHeight() > 0) {
            width = float(texture->getWidth());
            height = float(texture->getHeight());
        }
    }
    if (p_halfWidth) {
        width /= 2.0f;
    }
    return height * kUnitsPerCell / width;
}

namespace {

void setSidePoints(GLDQuadGeometry& p_geometry, const GLDCell& p_cell, uint32_t p_side, float p_bottom, float p_top)
{
    const float c = float(p_cell.column);
    const float r = float(p_cell.row);
    const float e = kWallOffset;
    float px = 0.0f, pz = 0.0f, qx = 0.0f, qz = 0.0f;
    switch (p_side) {
    case 0:
        px = c + 1 + e, pz = -r + e, qx = c + 1 + e, qz = -(r + 1) - e;
        break;
    case 1:
        px = c + 1 + e, pz = -(r + 1) - e, qx = c - e, qz = -(r + 1) - e;
        break;
    case 2:
        px = c - e, pz = -(r + 1) - e, qx = c - e, qz = -r + e;
        break;
    default:
        px = c - e, pz = -r + e, qx = c + 1 + e, qz = -r + e;
        break;
    }
    const float y0 = p_bottom / kUnitsPerCell;
    const float y1 = p_top / kUnitsPerCell;
    p_geometry.points[0] = vek::Vector3<float>(px, y0, pz);
    p_geometry.points[1] = vek::Vector3<float>(qx, y0, qz);
    p_geometry.points[2] = vek::Vector3<float>(qx, y1, qz);
    p_geometry.points[3] = vek::Vector3<float>(px, y1, pz);
}

void setStepCoordinates(GLDQuadGeometry& p_geometry, float p_origin, float p_bottom, float p_top, float p_repeat)
{
    const float heights[4] = {p_bottom, p_bottom, p_top, p_top};
    const float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (uint32_t k = 0; k < 4; ++k) {
        p_geometry.u[k] = u[k];
        p_geometry.v[k] = (p_origin - heights[k]) / p_repeat;
    }
}

}  // namespace

GLDQuadGeometry gldQuadGeometry(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                vek::IArrayOfObjects* p_textures, bool p_switchOn)
{
    const bool side = p_quad.kind != GLD_QUAD_FLOOR && p_quad.kind != GLD_QUAD_CEILING;
    return gldQuadGeometry(p_level, p_cell, p_quad, side ? gldRepeatHeight(p_textures, p_quad.material, false) : 0.0f,
                           p_switchOn);
}

GLDQuadGeometry gldQuadGeometry(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                float p_repeat, bool p_switchOn)
{
    GLDQuadGeometry g;
    g.stepHeight = 0.0f;
    g.normal = vek::Vector3<float>(0.0f, -1.0f, 0.0f);
    const GLDMapBlock& block = *p_cell.block;
    const float c = float(p_cell.column);
    const float r = float(p_cell.row);
    const float floorY = block.floorHeight / kUnitsPerCell;
    const float ceilingY = block.ceilingHeight / kUnitsPerCell;
    switch (p_quad.kind) {
    case GLD_QUAD_FLOOR: {
        g.normal = vek::Vector3<float>(0.0f, 1.0f, 0.0f);
        g.points[0] = vek::Vector3<float>(c, floorY, -r);
        g.points[1] = vek::Vector3<float>(c + 1, floorY, -r);
        g.points[2] = vek::Vector3<float>(c + 1, floorY, -(r + 1));
        g.points[3] = vek::Vector3<float>(c, floorY, -(r + 1));
        if (p_level.m_shaderMaterials.find(p_quad.material) != p_level.m_shaderMaterials.end()) {
            const float u[4] = {r, r, r + 1, r + 1};
            const float v[4] = {c, c + 1, c + 1, c};
            std::copy(u, u + 4, g.u);
            std::copy(v, v + 4, g.v);
        } else {
            const float u[4] = {1, 1, 0, 0};
            const float v[4] = {1, 0, 0, 1};
            std::copy(u, u + 4, g.u);
            std::copy(v, v + 4, g.v);
        }
        break;
    }
    case GLD_QUAD_CEILING: {
        g.points[0] = vek::Vector3<float>(c + 1, ceilingY, -r);
        g.points[1] = vek::Vector3<float>(c, ceilingY, -r);
        g.points[2] = vek::Vector3<float>(c, ceilingY, -(r + 1));
        g.points[3] = vek::Vector3<float>(c + 1, ceilingY, -(r + 1));
        const float u[4] = {1, 1, 0, 0};
        const float v[4] = {0, 1, 1, 0};
        std::copy(u, u + 4, g.u);
        std::copy(v, v + 4, g.v);
        break;
    }
    case GLD_QUAD_MIDDLE: {
        const bool isSwitch = p_level.m_switchMaterial >= 0 && p_quad.material == uint32_t(p_level.m_switchMaterial);
        // Half the width doubles the height (exactly, in binary).
        const float repeat = isSwitch ? 2.0f * p_repeat : p_repeat;
        setSidePoints(g, p_cell, p_quad.side, block.floorHeight, block.ceilingHeight);
        const float top = (block.ceilingHeight - block.floorHeight) / repeat;
        float u0 = 0.0f, u1 = 1.0f;
        if (isSwitch) {
            u0 = p_switchOn ? 0.5f : 0.0f;
            u1 = p_switchOn ? 1.0f : 0.5f;
        }
        const float u[4] = {u0, u1, u1, u0};
        const float v[4] = {top, top, 0, 0};
        std::copy(u, u + 4, g.u);
        std::copy(v, v + 4, g.v);
        break;
    }
    case GLD_QUAD_LOWER: {
        const GLDMapBlock& neighbour = *p_cell.neighbours[p_quad.side];
        const float d = std::max(0.0f, block.floorHeight - neighbour.floorHeight);
        g.stepHeight = d;
        const float bottom = block.floorHeight - d;
        setSidePoints(g, p_cell, p_quad.side, bottom, block.floorHeight);
        const float origin = (p_cell.sides[p_quad.side]->edgeFlags & 2u) != 0 ? block.floorOffset : block.floorHeight;
        setStepCoordinates(g, origin, bottom, block.floorHeight, p_repeat);
        break;
    }
    default: {
        const GLDMapBlock& neighbour = *p_cell.neighbours[p_quad.side];
        const float d = std::max(0.0f, neighbour.ceilingHeight - block.ceilingHeight);
        g.stepHeight = d;
        const float top = block.ceilingHeight + d;
        setSidePoints(g, p_cell, p_quad.side, block.ceilingHeight, top);
        const float origin =
            (p_cell.sides[p_quad.side]->edgeFlags & 1u) != 0 ? block.ceilingHeight : block.ceilingOffset;
        setStepCoordinates(g, origin, block.ceilingHeight, top, p_repeat);
        break;
    }
    }
    return g;
}
