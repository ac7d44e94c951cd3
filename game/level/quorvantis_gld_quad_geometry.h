// Where a level quad lies and how its texture sits on it: four points in
// world units, their texture coordinates and the quad's normal, from the
// cell's current heights.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_QUAD_GEOMETRY_H
#define GAME_LEVEL_QUORVANTIS_GLD_QUAD_GEOMETRY_H

#include "game/level/quorvantis_gld_cell_quads.h"
#include "vek_common/math/vek_vector3.h"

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

#endif
