// The recording of what the game's route frames draw in 3D, for the plain
// programs (vek_bench_route_scene.h): after a frame, in the game's frame
// hook, the 3D graphics engine draws the scene layer again (the same scene,
// camera and clock give the same draws) and, on the OpenGL device, the
// layer's draws are read back from the device: every vertex and index
// buffer (positions and first texture coordinates), the material's texture
// with its sampling, the model matrix, the light grid texture, the fog and
// the matrices. Buffers and textures whose bytes did not change since they
// were last read are kept once. A reference picture is that layer alone
// drawn into a frame of the game's clear colour and read back after it is
// presented (on either device).
#ifndef VEK_BENCH_ROUTE_RECORDING_H
#define VEK_BENCH_ROUTE_RECORDING_H

#include "vek_bench_route_scene.h"

#include <map>
#include <string>
#include <vector>

namespace quorvantis {
struct GameState;
}

namespace vek {
class IDraw3DRenderingLayer;
}

namespace vek_bench {

class RouteRecorder {
public:
    RouteRecorder();
    ~RouteRecorder();
    RouteRecorder(const RouteRecorder&) = delete;
    RouteRecorder& operator=(const RouteRecorder&) = delete;

    // After a frame of play: with p_draws, the frame's draws are added to
    // the scene (OpenGL only); with p_picture, the 3D-only frame is drawn
    // and its picture read (p_captures: the device captures its frames).
    // False with p_error when a step fails.
    bool afterFrame(quorvantis::GameState& p_game, bool p_draws, bool p_picture, bool p_captures,
                    RouteImage& p_pictureOut, std::string& p_error);

    const RouteScene& scene() const { return m_scene; }
    RouteScene& mutableScene() { return m_scene; }

private:
    struct Kept {
        std::vector<uint8_t> m_bytes;
        uint32_t m_index = 0;
    };

    bool recordDraws(quorvantis::GameState& p_game, vek::IDraw3DRenderingLayer& p_layer, std::string& p_error);
    bool recordLightGrid(vek::IDraw3DRenderingLayer& p_layer, RouteFrame& p_frame, std::string& p_error);

    RouteScene m_scene;
    // By GL buffer (vertex and index buffer names) or texture name.
    std::map<std::pair<unsigned, unsigned>, Kept> m_meshes;
    std::map<unsigned, Kept> m_textures;
    Kept m_lightGrid;
    bool m_hasLightGrid = false;
};

// The recording of what the game's screen frames (the title and its menus)
// draw in 2D, for the same plain programs: after a frame, the screen layer
// is drawn again and, on the OpenGL device, its records are read as
// overlay draws: a rectangle of a picture as two textured triangles (the
// texture read back with its sampling, its UVs from the attribute's
// texture matrix), a coloured rectangle as two triangles, a coloured line
// as the strip the device draws (with its width). Textures are kept once
// by GL name.
class ScreenRecorder {
public:
    // Adds the current screen layer as an overlay; false with p_error when
    // it holds a record the plain programs do not draw (clips, paths,
    // texts, strokes) or a step fails.
    bool record(quorvantis::GameState& p_game, std::string& p_error);

    const RouteScene& scene() const { return m_scene; }
    RouteScene& mutableScene() { return m_scene; }

private:
    RouteScene m_scene;
    std::map<unsigned, uint32_t> m_textures;
};

}  // namespace vek_bench

#endif
