// The environment block every generated 3D shader reads at binding 0, as a
// 3D execution fills it from its command buffer: camera, fog, light volume,
// probe, up to 8 lights packed one mat4 each, and, while the shadow atlas is
// ready, up to 10 shadow views with the atlas's tile size and filter. The
// layout is std140 ("EnvironmentUBO", vek_opengl_drawing_blocks.h).
#ifndef VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_ENVIRONMENT_BLOCK_3D_H
#define VEK_LIB_OPENGL_DRAWING_VEK_OPENGL_ENVIRONMENT_BLOCK_3D_H

#include "vek_common/base/vek_types.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class OpenGLCommandBuffer3D;

// Member offsets of the block.
enum OpenGLEnvironmentOffsets3D : size_t {
    VEK_OPENGL_ENVIRONMENT_PROJECTION = 0,
    VEK_OPENGL_ENVIRONMENT_WORLD_VIEW = 64,
    VEK_OPENGL_ENVIRONMENT_TIME = 128,
    VEK_OPENGL_ENVIRONMENT_FOG_START = 132,
    VEK_OPENGL_ENVIRONMENT_FOG_END = 136,
    VEK_OPENGL_ENVIRONMENT_FOG_MAX_DECAY = 144,
    VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_TRANSFORM = 160,
    VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_ENABLED = 224,
    VEK_OPENGL_ENVIRONMENT_PROBE_YAW_TURNS = 228,
    VEK_OPENGL_ENVIRONMENT_PROBE_INTENSITY = 232,
    VEK_OPENGL_ENVIRONMENT_LIGHT_COUNT = 236,
    VEK_OPENGL_ENVIRONMENT_LIGHTS = 240,
    VEK_OPENGL_ENVIRONMENT_SHADOW_VIEW_PROJECTIONS = 752,
    VEK_OPENGL_ENVIRONMENT_SHADOW_PARAMS = 1392,
    VEK_OPENGL_ENVIRONMENT_SHADOW_ATLAS = 1552,
    VEK_OPENGL_ENVIRONMENT_SCENE_LIGHTS_ENABLED = 1568,
};

// Lights and shadow views the block holds at most.
constexpr uint32_t VEK_OPENGL_3D_MAX_LIGHTS = 8;
constexpr uint32_t VEK_OPENGL_3D_MAX_SHADOW_VIEWS = 10;

// The shadow views of the buffer: min(its count, 10).
uint32_t vek_openGLShadowViewCount(const OpenGLCommandBuffer3D& p_commandBuffer);

// The atlas of p_views tiles: the smallest square number of columns that
// holds them, and the rows they fill.
void vek_openGLShadowAtlasLayout(uint32_t p_views, uint32_t& p_columns, uint32_t& p_rows);

// Writes the whole block (VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE bytes, zeroed
// first); the shadow members only with p_atlasReady.
void vek_openGLFillEnvironmentBlock3D(uint8_t* p_block, const OpenGLCommandBuffer3D& p_commandBuffer,
                                      bool_t p_atlasReady);

}  // namespace vek

#endif
