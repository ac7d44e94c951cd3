/*
 * Builds the corner points, texture coordinates and normal of one level quad. The points come
 * first, from the cell's heights; floors and ceilings then take fixed or cell-based coordinates,
 * while side quads are scaled by the repeat height of their material.
 */
#include "game/level/quorvantis_gld_quad_geometry.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

float gldRepeatHeight(vek::IArrayOfObjects* p_textures, uint32_t p_material, bool p_halfWidth)
{
    float width = GLD_UNITS_PER_CELL;
    float height = GLD_UNITS_PER_CELL;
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
    // A 128 by 64 texture repeats every 64 * 64 / 128 = 32 units; at half width, every 64.
    return height * GLD_UNITS_PER_CELL / width;
}

GLDQuadGeometry gldQuadGeometry(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                vek::IArrayOfObjects* p_textures, bool p_switchOn)
{
    const bool side = p_quad.kind != GLD_QUAD_FLOOR && p_quad.kind != GLD_QUAD_CEILING;
    // Full width even for the switch material, since gldSideQuadTexCoords doubles the repeat
    // itself.
    return gldQuadGeometry(p_level, p_cell, p_quad, side ? gldRepeatHeight(p_textures, p_quad.material, false) : 0.0f,
                           p_switchOn);
}

GLDQuadGeometry gldQuadGeometry(const GLDLevel& p_level, const GLDCell& p_cell, const GLDCellQuad& p_quad,
                                float p_repeat, bool p_switchOn)
{
    GLDQuadGeometry g;
    g.bottom = g.top = 0.0f;
    g.normal = vek::Vector3<float>(0.0f, -1.0f, 0.0f);
    // Must precede the side coordinates, which are measured from the bottom and top it sets.
    gldQuadPoints(p_cell, p_quad, g);
    const float c = float(p_cell.column);
    const float r = float(p_cell.row);
    if (p_quad.kind == GLD_QUAD_FLOOR) {
        g.normal = vek::Vector3<float>(0.0f, 1.0f, 0.0f);
        if (p_level.m_shaderMaterials.find(p_quad.material) != p_level.m_shaderMaterials.end()) {
            // Coordinates follow the cell's position, so they run on across cells: column 3 spans
            // v 3 to 4, and column 4 goes on from 4.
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
    } else if (p_quad.kind == GLD_QUAD_CEILING) {
        // The ceiling's points start at the other column edge, so v is reordered to give each
        // corner the same coordinates as on a plain floor.
        const float u[4] = {1, 1, 0, 0};
        const float v[4] = {0, 1, 1, 0};
        std::copy(u, u + 4, g.u);
        std::copy(v, v + 4, g.v);
    } else {
        gldSideQuadTexCoords(p_level, p_cell, p_quad, p_repeat, p_switchOn, g);
    }
    return g;
}
