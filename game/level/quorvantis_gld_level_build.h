// The steps of the level import after the tables are read: the materials
// with their slices and graphics attributes, the light-volume texture, and
// the two passes over the cells that size and fill the mesh and the stage.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_LEVEL_BUILD_H
#define GAME_LEVEL_QUORVANTIS_GLD_LEVEL_BUILD_H

#include "game/level/quorvantis_gld_level.h"
#include "vek_common/base/vek_log.h"

namespace vek {
class IArrayOfObjects;
template <typename T>
class IMeshElement3D;
}  // namespace vek

// The import's failed preconditions name the import, wherever they are checked.
#define GLD_IMPORT_SIGNATURE \
    "bool_t GLDLevel::importFromFile(const vek::String&, vek::IArrayOfObjects*, vek::IArrayOfObjects*)"
#define GLD_IMPORT_ASSERT_TEXT(p_condition, p_text)                                          \
    do {                                                                                     \
        if (__builtin_expect(!(p_condition), 0)) {                                           \
            vek_assertionFailed(VEK_MODULE_NAME, GLD_IMPORT_SIGNATURE, p_text);              \
        }                                                                                    \
    } while (0)
#define GLD_IMPORT_ASSERT(p_condition) GLD_IMPORT_ASSERT_TEXT(p_condition, #p_condition)

// A whole text file; empty (warned) when it is missing, empty or short.
vek::String loadShaderSource(const vek::String& p_path);

// One material, mesh slice and graphics attribute per name, in order; false
// when a texture cannot be made (or a name would leave "textures/").
bool_t gldBuildMaterials(GLDLevel& p_level, const vek::Array<vek::String>& p_names, const vek::String& p_directory,
                         vek::IMeshElement3D<float>* p_mesh, vek::IArrayOfObjects* p_textures,
                         vek::IArrayOfObjects* p_materials, GLDTextureLoader p_loader);

// Creates, clears and fills m_lightVolumeTexture.
void gldCreateLightVolume(GLDLevel& p_level);

// Sizes and fills the stage's grid and blocks, the mesh's hull and its
// slices; false when no cell has geometry.
bool_t gldBuildLevelGeometry(GLDLevel& p_level, vek::IArrayOfObjects* p_textures);

// Appends the stage's collision hull and rigid body.
void gldAttachStagePhysics(GLDLevel& p_level);

#endif
