// Where a level quad lies and how its texture sits on it: four points in
// world units, their texture coordinates and the quad's normal, from the
// cell's current heights. The points and the side quads' coordinates are
// inline: the per-frame update computes them for every quad.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_QUAD_GEOMETRY_H
#define GAME_LEVEL_QUORVANTIS_GLD_QUAD_GEOMETRY_H

#include "game/level/quorvantis_gld_cell_quads.h"
#include "vek_common/math/vek_vector3.h"

#include <algorithm>

namespace vek {
class IArrayOfObjects;
}

struct GLDQuadGeometry {
    vek::Vector3<float> points[4];
    float u[4];
    float v[4];
    vek::Vector3<float> normal;
    // The step height of a lower or upper wall in file units (0 otherwise).
    float stepHeight;
    // A side quad's bottom and top in file units.
    float bottom;
    float top;
};

// p_textures holds the image texture of material m at position m; a missing
// one counts as 64 by 64 texels. p_switchOn picks the right half of the
// switch texture.
GLDQuadGeometry gldQuadGeometry(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                vek::IArrayOfObjects* p_textures, bool p_switchOn);
// The same with the material's repeat height (gldRepeatHeight, full width)
// given.
GLDQuadGeometry gldQuadGeometry(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                float p_repeat, bool p_switchOn);
// The wall height in file units over which material p_material's texture
// repeats once (its width, or half of it, spanning one cell).
float gldRepeatHeight(vek::IArrayOfObjects* p_textures, uint32_t p_material, bool p_halfWidth);

// Walls stand this far outside the cell and reach this far past its corners.
constexpr float GLD_WALL_OFFSET = 0.0001f;
constexpr float GLD_UNITS_PER_CELL = 64.0f;

// The points of a quad, with its step height and, for a side quad, its
// bottom and top (u, v and the normal are left as they are).
inline void gldQuadPoints(const GLDCell& p_cell, const GLDCellQuad& p_quad, GLDQuadGeometry& p_geometry)
{
    const GLDMapBlock& block = *p_cell.block;
    const float c = float(p_cell.column);
    const float r = float(p_cell.row);
    p_geometry.stepHeight = 0.0f;
    if (p_quad.kind == GLD_QUAD_FLOOR) {
        const float y = block.floorHeight / GLD_UNITS_PER_CELL;
        p_geometry.points[0] = vek::Vector3<float>(c, y, -r);
        p_geometry.points[1] = vek::Vector3<float>(c + 1, y, -r);
        p_geometry.points[2] = vek::Vector3<float>(c + 1, y, -(r + 1));
        p_geometry.points[3] = vek::Vector3<float>(c, y, -(r + 1));
        return;
    }
    if (p_quad.kind == GLD_QUAD_CEILING) {
        const float y = block.ceilingHeight / GLD_UNITS_PER_CELL;
        p_geometry.points[0] = vek::Vector3<float>(c + 1, y, -r);
        p_geometry.points[1] = vek::Vector3<float>(c, y, -r);
        p_geometry.points[2] = vek::Vector3<float>(c, y, -(r + 1));
        p_geometry.points[3] = vek::Vector3<float>(c + 1, y, -(r + 1));
        return;
    }
    float bottom = block.floorHeight;
    float top = block.ceilingHeight;
    if (p_quad.kind == GLD_QUAD_LOWER) {
        const float d = std::max(0.0f, block.floorHeight - p_cell.neighbours[p_quad.side]->floorHeight);
        p_geometry.stepHeight = d;
        bottom = block.floorHeight - d;
        top = block.floorHeight;
    } else if (p_quad.kind == GLD_QUAD_UPPER) {
        const float d = std::max(0.0f, p_cell.neighbours[p_quad.side]->ceilingHeight - block.ceilingHeight);
        p_geometry.stepHeight = d;
        bottom = block.ceilingHeight;
        top = block.ceilingHeight + d;
    }
    p_geometry.bottom = bottom;
    p_geometry.top = top;
    const float e = GLD_WALL_OFFSET;
    float px = 0.0f, pz = 0.0f, qx = 0.0f, qz = 0.0f;
    switch (p_quad.side) {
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
    const float y0 = bottom / GLD_UNITS_PER_CELL;
    const float y1 = top / GLD_UNITS_PER_CELL;
    p_geometry.points[0] = vek::Vector3<float>(px, y0, pz);
    p_geometry.points[1] = vek::Vector3<float>(qx, y0, qz);
    p_geometry.points[2] = vek::Vector3<float>(qx, y1, qz);
    p_geometry.points[3] = vek::Vector3<float>(px, y1, pz);
}

// The texture coordinates of a side quad whose points gldQuadPoints gave;
// p_repeat is the material's gldRepeatHeight at full width.
inline void gldSideQuadTexCoords(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                 float p_repeat, bool p_switchOn, GLDQuadGeometry& p_geometry)
{
    const GLDMapBlock& block = *p_cell.block;
    if (p_quad.kind == GLD_QUAD_MIDDLE) {
        const bool isSwitch = p_level.m_switchMaterial >= 0 && p_quad.material == uint32_t(p_level.m_switchMaterial);
        // Half the width doubles the height (exactly, in binary).
        const float repeat = isSwitch ? 2.0f * p_repeat : p_repeat;
        const float top = (block.ceilingHeight - block.floorHeight) / repeat;
        float u0 = 0.0f, u1 = 1.0f;
        if (isSwitch) {
            u0 = p_switchOn ? 0.5f : 0.0f;
            u1 = p_switchOn ? 1.0f : 0.5f;
        }
        p_geometry.u[0] = u0, p_geometry.u[1] = u1, p_geometry.u[2] = u1, p_geometry.u[3] = u0;
        p_geometry.v[0] = top, p_geometry.v[1] = top, p_geometry.v[2] = 0.0f, p_geometry.v[3] = 0.0f;
        return;
    }
    const uint16_t flags = p_cell.sides[p_quad.side]->edgeFlags;
    // Lower steps hang from the floor (or the floor offset), upper ones from
    // the ceiling offset (or the ceiling).
    const float lowerOrigin = (flags & 2u) != 0 ? block.floorOffset : block.floorHeight;
    const float upperOrigin = (flags & 1u) != 0 ? block.ceilingHeight : block.ceilingOffset;
    const float origin = p_quad.kind == GLD_QUAD_LOWER ? lowerOrigin : upperOrigin;
    const float vBottom = (origin - p_geometry.bottom) / p_repeat;
    const float vTop = (origin - p_geometry.top) / p_repeat;
    p_geometry.u[0] = 0.0f, p_geometry.u[1] = 1.0f, p_geometry.u[2] = 1.0f, p_geometry.u[3] = 0.0f;
    p_geometry.v[0] = vBottom, p_geometry.v[1] = vBottom, p_geometry.v[2] = vTop, p_geometry.v[3] = vTop;
}

#endif
