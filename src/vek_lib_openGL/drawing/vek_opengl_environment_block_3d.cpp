/*
 * Packs the state recorded in a 3D command buffer into the environment block the GL programs read,
 * and works out how many shadow views are used and how their tiles are arranged. The block is
 * zeroed, then filled field by field at fixed offsets, with lights and shadow views cut to their
 * maximum counts. Each light carries the index of its first shadow view and the number of views
 * that follow. If the atlas is not ready, lights get no views and the shadow fields stay 0.
 */
#include "vek_lib_openGL/drawing/vek_opengl_environment_block_3d.h"

#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vek {

namespace {

// Copies bytes, so p_offset needs no alignment in p_block. Nothing is range-checked: the offset
// plus the size must stay inside the block.
void environmentPut(uint8_t* p_block, size_t p_offset, const void* p_data, size_t p_size)
{
    std::memcpy(p_block + p_offset, p_data, p_size);
}

void environmentPutFloat(uint8_t* p_block, size_t p_offset, float p_value)
{
    environmentPut(p_block, p_offset, &p_value, sizeof(p_value));
}

void environmentPutUint(uint8_t* p_block, size_t p_offset, uint32_t p_value)
{
    environmentPut(p_block, p_offset, &p_value, sizeof(p_value));
}

void environmentPutVector4(uint8_t* p_block, size_t p_offset, float p_x, float p_y, float p_z, float p_w)
{
    const float values[4] = {p_x, p_y, p_z, p_w};
    environmentPut(p_block, p_offset, values, sizeof(values));
}

float environmentConeCosine(float p_degrees)
{
    // The factor is pi / 180: 60 degrees gives 0.5 and 90 gives about 0.
    return std::cos(p_degrees * 0.017453292f);
}

// The light's shadow views among the first p_views records: the first one
// whose light index is p_light and the run of records right after it.
void environmentLightViews(const Array<Draw3DShadow>& p_shadows, uint32_t p_views, uint32_t p_light,
                           uint32_t& p_first, uint32_t& p_count)
{
    p_first = 0;
    p_count = 0;
    for (uint32_t k = 0; k < p_views; ++k) {
        // The first record of another light after the run ends the search, so a light's views must
        // be adjacent. With light indices 0, 1, 1, 2, light 1 gets first 1 and count 2; a light
        // without views gets 0 and 0.
        if (p_shadows.m_data[k].m_lightIndex != int32_t(p_light)) {
            if (p_count != 0) {
                return;
            }
            continue;
        }
        if (p_count == 0) {
            p_first = k;
        }
        ++p_count;
    }
}

}  // namespace

// The shadow cache check uses this count too, so the views it compares are the same ones the block
// describes.
uint32_t vek_openGLShadowViewCount(const OpenGLCommandBuffer3D& p_commandBuffer)
{
    return uint32_t(std::min(p_commandBuffer.m_shadows.getSize(), size_t(VEK_OPENGL_3D_MAX_SHADOW_VIEWS)));
}

// Finds the smallest column count whose square holds all views, then rounds the rows up. Five
// views give 3 columns and (5 + 2) / 3 = 2 rows; 0 views give 1 column and 0 rows.
void vek_openGLShadowAtlasLayout(uint32_t p_views, uint32_t& p_columns, uint32_t& p_rows)
{
    p_columns = 1;
    while (p_columns * p_columns < p_views) {
        ++p_columns;
    }
    p_rows = (p_views + p_columns - 1) / p_columns;
}

void vek_openGLFillEnvironmentBlock3D(uint8_t* p_block, const OpenGLCommandBuffer3D& p_commandBuffer,
                                      bool_t p_atlasReady)
{
    const OpenGLCommandBuffer3D& b = p_commandBuffer;
    std::memset(p_block, 0, VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE);
    environmentPut(p_block, VEK_OPENGL_ENVIRONMENT_PROJECTION, b.getProjectionMatrix().v, 64);
    environmentPut(p_block, VEK_OPENGL_ENVIRONMENT_WORLD_VIEW, b.getWorldViewMatrix().v, 64);
    environmentPutFloat(p_block, VEK_OPENGL_ENVIRONMENT_TIME, b.m_time);
    environmentPutFloat(p_block, VEK_OPENGL_ENVIRONMENT_FOG_START, b.m_fogStartDistance);
    environmentPutFloat(p_block, VEK_OPENGL_ENVIRONMENT_FOG_END, b.m_fogEndDistance);
    environmentPutVector4(p_block, VEK_OPENGL_ENVIRONMENT_FOG_MAX_DECAY, b.m_fogMaxDecay.r, b.m_fogMaxDecay.g,
                          b.m_fogMaxDecay.b, 0.0f);
    environmentPut(p_block, VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_TRANSFORM, b.m_lightVolumeTransformMatrix.v, 64);
    environmentPutUint(p_block, VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_ENABLED, b.m_lightVolumeEnabled);
    environmentPutFloat(p_block, VEK_OPENGL_ENVIRONMENT_PROBE_YAW_TURNS, b.m_environmentProbeYawTurns);
    environmentPutFloat(p_block, VEK_OPENGL_ENVIRONMENT_PROBE_INTENSITY, b.m_environmentProbeIntensity);
    const uint32_t lights = uint32_t(std::min(b.m_lights.getSize(), size_t(VEK_OPENGL_3D_MAX_LIGHTS)));
    environmentPutUint(p_block, VEK_OPENGL_ENVIRONMENT_LIGHT_COUNT, lights);
    // With no usable atlas the view count is 0, so every light below is written with a shadow
    // count of 0.
    const uint32_t views = p_atlasReady ? vek_openGLShadowViewCount(b) : 0;
    for (uint32_t i = 0; i < lights; ++i) {
        const Draw3DLight& light = b.m_lights.m_data[i];
        // Each light takes 64 bytes, four vectors of 16, so light 2 starts 128 bytes into the
        // array.
        const size_t at = VEK_OPENGL_ENVIRONMENT_LIGHTS + 64 * size_t(i);
        environmentPutVector4(p_block, at, light.m_direction.x, light.m_direction.y, light.m_direction.z,
                              float(light.m_type));
        environmentPutVector4(p_block, at + 16, light.m_color.r, light.m_color.g, light.m_color.b, light.m_intensity);
        environmentPutVector4(p_block, at + 32, light.m_position.x, light.m_position.y, light.m_position.z,
                              light.m_range);
        // Degrees: the outer angle within [0, 90], the inner one not above it
        // and 0 when negative.
        const float outer = light.m_outerAngle < 0.0f ? 0.0f : light.m_outerAngle >= 90.0f ? 90.0f : light.m_outerAngle;
        // Limiting to the outer angle comes first, then to 0. With outer 30, an inner angle of 45
        // becomes 30 and -5 becomes 0, so the inner cosine is never below the outer one.
        float inner = std::min(light.m_innerAngle, outer);
        inner = inner < 0.0f ? 0.0f : inner;
        uint32_t first = 0;
        uint32_t count = 0;
        environmentLightViews(b.m_shadows, views, i, first, count);
        // View index and count travel as floats beside the cosines to fill the fourth vector.
        environmentPutVector4(p_block, at + 48, environmentConeCosine(inner), environmentConeCosine(outer),
                              float(first), float(count));
    }
    if (p_atlasReady) {
        for (uint32_t k = 0; k < views; ++k) {
            const Draw3DShadow& shadow = b.m_shadows.m_data[k];
            environmentPut(p_block, VEK_OPENGL_ENVIRONMENT_SHADOW_VIEW_PROJECTIONS + 64 * size_t(k),
                           shadow.m_viewProjection.v, 64);
            const size_t at = VEK_OPENGL_ENVIRONMENT_SHADOW_PARAMS + 16 * size_t(k);
            // The first component tells the two layouts apart: a positive cascade end is followed
            // by bias and blend start, while 0 means the last two components are the near and far
            // distances.
            if (shadow.m_cascadeEnd > 0.0f) {
                environmentPutVector4(p_block, at, shadow.m_cascadeEnd, shadow.m_bias, shadow.m_cascadeBlendStart, 0.0f);
            } else {
                environmentPutVector4(p_block, at, 0.0f, shadow.m_bias, shadow.m_nearDistance, shadow.m_farDistance);
            }
        }
        // The filter radius is capped at 2, so a recorded 5 is written as 2.
        environmentPutVector4(p_block, VEK_OPENGL_ENVIRONMENT_SHADOW_ATLAS, float(b.m_shadowMapSize),
                              float(std::min(b.m_shadowFilterRadius, 2u)), b.m_shadowDistance, 0.0f);
    }
    // Written whether or not the atlas is ready, as a 32-bit 1 or 0.
    environmentPutUint(p_block, VEK_OPENGL_ENVIRONMENT_SCENE_LIGHTS_ENABLED, b.m_sceneLightsEnabled ? 1 : 0);
}

}  // namespace vek
