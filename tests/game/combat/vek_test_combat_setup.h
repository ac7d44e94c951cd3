// What the combat tests share: the graphics module on the recording device
// (a context on it), the sprite sheets of a data directory written as PNG
// files, combat effects laid out for drawing on the CPU, and quads read back
// from the batch.
#ifndef VEK_TEST_COMBAT_SETUP_H
#define VEK_TEST_COMBAT_SETUP_H

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/combat/quorvantis_combat_effects.h"
#include "game/level/quorvantis_level_visibility.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace vek_test {

using CombatPixel = std::function<uint32_t(uint32_t, uint32_t)>;

// A sprite sheet of 3 x 3 cells of p_cell pixels; p_pixel gets the cell
// number and the position inside the cell.
inline bool writeCombatSheet(const std::string& p_path, uint32_t p_cell,
                             const std::function<uint32_t(uint32_t, uint32_t, uint32_t)>& p_pixel)
{
    return writePng(p_path, 3 * p_cell, 3 * p_cell, [&](uint32_t p_x, uint32_t p_y) {
        return p_pixel((p_y / p_cell) * 3 + p_x / p_cell, p_x % p_cell, p_y % p_cell);
    });
}

// "gfx/Effects/" under the directory, made; its path.
inline std::string combatEffectsFolder(const TemporaryDirectory& p_directory)
{
    mkdir(p_directory.file("gfx").c_str(), 0700);
    mkdir(p_directory.file("gfx/Effects").c_str(), 0700);
    return p_directory.file("gfx/Effects/");
}

// The three sheets with one opaque pixel-filling colour per cell (the third
// file only with p_third).
inline void writeFlatCombatSheets(const TemporaryDirectory& p_directory, bool p_third)
{
    const std::string folder = combatEffectsFolder(p_directory);
    EXPECT_TRUE(
        writeCombatSheet(folder + "projectiles.png", 32, [](uint32_t, uint32_t, uint32_t) { return 0xC08040FFu; }));
    EXPECT_TRUE(
        writeCombatSheet(folder + "explosions.png", 32, [](uint32_t, uint32_t, uint32_t) { return 0xFFA020FFu; }));
    if (p_third) {
        EXPECT_TRUE(writePng(folder + "projectile-efr2.png", 96, 96, [](uint32_t, uint32_t) { return 0x40C0FFFFu; }));
    }
}

// The graphics module on the recording device and one initialised context.
class CombatContextSetup : public GraphicsContextSetup {
public:
    CombatContextSetup() : m_context(createContext()) {}

    vek::IGraphicsContext& context() { return *m_context; }

    // How many calls of the name the device logged since the last clearCalls.
    size_t deviceCalls(const char* p_name) const
    {
        size_t count = 0;
        for (const RecordedCall& call : device().m_calls) {
            count += std::string(call.m_name) == p_name ? 1 : 0;
        }
        return count;
    }
    const RecordedCall* lastDeviceCall(const char* p_name) const
    {
        const RecordedCall* found = nullptr;
        for (const RecordedCall& call : device().m_calls) {
            if (std::string(call.m_name) == p_name) {
                found = &call;
            }
        }
        return found;
    }

private:
    vek::IGraphicsContext* m_context;
};

// The effects with the embedded atlas described (its texture dropped) and
// the batch taking quads without a device, the camera at the origin looking
// down -z (right +x, up +y).
inline void layOutCombatEffectsForCpu(quorvantis::CombatEffects& p_effects)
{
    vek::IImageTexture2D* atlas = p_effects.buildAtlas();
    EXPECT_NE(atlas, nullptr);
    if (atlas != nullptr) {
        atlas->release();
    }
    p_effects.m_batch.m_capacity = vek::BillboardBatch::kQuadCapacity;
    p_effects.m_batch.m_quads.reserve(vek::BillboardBatch::kQuadCapacity);
    const float view[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (uint32_t k = 0; k < 16; ++k) {
        p_effects.m_environment.m_worldViewMatrix.v[k] = view[k];
    }
    p_effects.m_batch.setCamera(view);
}

// The frame of an atlas rectangle the quad shows (its uv as atlasUV gives it
// for the frame plus one pixel on every side); -1 when none.
inline int combatFrameOfQuad(const quorvantis::CombatEffects& p_effects, const vek::BillboardBatch::Quad& p_quad)
{
    for (size_t n = 0; n < p_effects.m_frames.size(); ++n) {
        const quorvantis::CombatEffects::Frame& f = p_effects.m_frames[n];
        const vek::Rect<float> uv = p_effects.atlasUV(f.x - 1, f.y - 1, f.width + 2, f.height + 2);
        if (std::fabs(uv.x - p_quad.uv.x) < 1e-7f && std::fabs(uv.y - p_quad.uv.y) < 1e-7f &&
            std::fabs(uv.width - p_quad.uv.width) < 1e-7f && std::fabs(uv.height - p_quad.uv.height) < 1e-7f) {
            return int(n);
        }
    }
    return -1;
}

// The procedural tile a quad shows; -1 when none.
inline int combatTileOfQuad(const quorvantis::CombatEffects& p_effects, const vek::BillboardBatch::Quad& p_quad)
{
    for (int tile = 0; tile < 3; ++tile) {
        const float x = (32.0f * float(tile) + 0.5f) / float(p_effects.m_atlasWidth);
        const float y = (float(p_effects.m_tileRow) + 0.5f) / float(p_effects.m_atlasHeight);
        if (p_quad.uv.x == x && p_quad.uv.y == y) {
            return tile;
        }
    }
    return -1;
}

// A visibility whose frustum takes everything (six planes 0 x + 1) and whose
// cells are stamped only where p_visible says, valid for frame 7.
inline void openCombatVisibility(quorvantis::LevelVisibility& p_visibility,
                                 const std::function<bool(uint32_t)>& p_visible)
{
    p_visibility.frameNumber = 7;
    p_visibility.isValid = 1;
    for (uint32_t plane = 0; plane < 6; ++plane) {
        p_visibility.viewFrustum[4 * plane + 0] = 0.0;
        p_visibility.viewFrustum[4 * plane + 1] = 0.0;
        p_visibility.viewFrustum[4 * plane + 2] = 0.0;
        p_visibility.viewFrustum[4 * plane + 3] = 1.0;
    }
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        p_visibility.visibleFrame[cell] = p_visible(cell) ? 7 : 6;
    }
}

}  // namespace vek_test

#endif
