/*
 * Checks that a recorded scene and a run over it hold together, and answers with a text for the
 * first fault found or an empty string when there is none. Textures, light grids and meshes are
 * checked by themselves first, then the frames, draws and overlays that name them by index. That
 * order matters: the draw checks look into a mesh only once its index is known to be in range. The
 * scene and the run are only read.
 */
#include "vek_bench_route_scene.h"

#include <limits>

namespace vek_bench {

namespace {

// The largest side of a window the peers open.
constexpr uint32_t kLargestSide = 16384;

// Gives the end of a sentence, such as "is empty", which the caller puts after the name and number
// of its texture or light grid. An empty string means the image passed.
std::string imageFault(const RouteImage& p_image)
{
    if (p_image.m_width == 0 || p_image.m_height == 0) {
        return "is empty";
    }
    // Four bytes a pixel, so a 2 x 3 image must hold exactly 24. The cast comes first so that the
    // whole product is computed as size_t.
    if (p_image.m_rgba.size() != size_t(p_image.m_width) * p_image.m_height * 4) {
        return "has " + std::to_string(p_image.m_rgba.size()) + " bytes for " + std::to_string(p_image.m_width) +
               " x " + std::to_string(p_image.m_height) + " RGBA pixels";
    }
    return std::string();
}

}  // namespace

std::string routeSceneFault(const RouteScene& p_scene, const RoutePeerRun& p_run)
{
    if (p_scene.m_width == 0 || p_scene.m_height == 0 || p_scene.m_width > kLargestSide ||
        p_scene.m_height > kLargestSide) {
        return "the scene's size is not a window's size";
    }
    for (size_t t = 0; t < p_scene.m_textures.size(); ++t) {
        const RouteTexture& texture = p_scene.m_textures[t];
        const std::string fault = imageFault(texture.m_image);
        if (!fault.empty()) {
            return "texture " + std::to_string(t) + " " + fault;
        }
        // Only the upper bound is tested, so a wrap code added above ROUTE_WRAP_MIRROR is refused
        // until this line changes.
        if (texture.m_wrapS > ROUTE_WRAP_MIRROR || texture.m_wrapT > ROUTE_WRAP_MIRROR) {
            return "texture " + std::to_string(t) + " has an unknown wrap code";
        }
    }
    for (size_t g = 0; g < p_scene.m_lightGrids.size(); ++g) {
        const std::string fault = imageFault(p_scene.m_lightGrids[g]);
        if (!fault.empty()) {
            return "light grid " + std::to_string(g) + " " + fault;
        }
        // Colour rows and data rows share the image's height equally, so 5 rows cannot be split
        // and 6 give 3 of each.
        if (p_scene.m_lightGrids[g].m_height % 2 != 0) {
            return "light grid " + std::to_string(g) + " has not as many data rows as colour rows";
        }
    }
    // Summed over all meshes in 64 bits, so the total cannot wrap before it is compared with the
    // 32-bit signed limit below.
    uint64_t vertices = 0;
    for (size_t m = 0; m < p_scene.m_meshes.size(); ++m) {
        const RouteMesh& mesh = p_scene.m_meshes[m];
        if (mesh.m_vertices.size() % kRouteVertexFloats != 0) {
            return "mesh " + std::to_string(m) + " has a partial vertex";
        }
        const size_t count = mesh.m_vertices.size() / kRouteVertexFloats;
        // Normals are optional, but when present there are three floats for each vertex: 4
        // vertices need 12. A mesh without them passes here and is refused later only if a lit
        // draw uses it.
        if (!mesh.m_normals.empty() && mesh.m_normals.size() != count * 3) {
            return "mesh " + std::to_string(m) + " has " + std::to_string(mesh.m_normals.size()) +
                   " normal floats for " + std::to_string(count) + " vertices";
        }
        for (uint32_t index : mesh.m_indices) {
            if (index >= count) {
                return "mesh " + std::to_string(m) + " has index " + std::to_string(index) + " of " +
                       std::to_string(count) + " vertices";
            }
        }
        vertices += count;
    }
    if (vertices > uint64_t(std::numeric_limits<int32_t>::max())) {
        return "the meshes have too many vertices";
    }
    for (size_t f = 0; f < p_scene.m_frames.size(); ++f) {
        const RouteFrame& frame = p_scene.m_frames[f];
        const std::string where = "frame " + std::to_string(f);
        // No value stands for "no light grid", so a scene with frames needs at least one grid.
        if (frame.m_lightGrid >= p_scene.m_lightGrids.size()) {
            return where + " names light grid " + std::to_string(frame.m_lightGrid) + " of " +
                   std::to_string(p_scene.m_lightGrids.size());
        }
        for (size_t d = 0; d < frame.m_draws.size(); ++d) {
            const RouteDraw& draw = frame.m_draws[d];
            const std::string which = "draw " + std::to_string(d) + " of " + where;
            if (draw.m_mesh >= p_scene.m_meshes.size()) {
                return which + " names mesh " + std::to_string(draw.m_mesh) + " of " +
                       std::to_string(p_scene.m_meshes.size());
            }
            // An untextured draw may hold any texture number, since it is not looked at.
            if (draw.m_textured && draw.m_texture >= p_scene.m_textures.size()) {
                return which + " names texture " + std::to_string(draw.m_texture) + " of " +
                       std::to_string(p_scene.m_textures.size());
            }
            if (!routeDrawIsUnlit(draw) && p_scene.m_meshes[draw.m_mesh].m_normals.empty()) {
                return which + " is lit by the normal of a mesh without normals";
            }
            const size_t indices = p_scene.m_meshes[draw.m_mesh].m_indices.size();
            // The sum is taken in 64 bits: 4294967295 + 2 would wrap to 1 in 32 bits and pass. The
            // end is exclusive, so first 6 with count 6 fits a mesh of 12 indices.
            if (uint64_t(draw.m_firstIndex) + draw.m_indexCount > indices) {
                return which + " reads indices " + std::to_string(draw.m_firstIndex) + " to " +
                       std::to_string(uint64_t(draw.m_firstIndex) + draw.m_indexCount) + " of " +
                       std::to_string(indices);
            }
        }
    }
    for (size_t o = 0; o < p_scene.m_overlays.size(); ++o) {
        const std::vector<RouteOverlayDraw>& draws = p_scene.m_overlays[o].m_draws;
        for (size_t d = 0; d < draws.size(); ++d) {
            const RouteOverlayDraw& draw = draws[d];
            const std::string which = "overlay draw " + std::to_string(d) + " of overlay " + std::to_string(o);
            if (draw.m_texture != kRouteNoTexture && draw.m_texture >= p_scene.m_textures.size()) {
                return which + " names texture " + std::to_string(draw.m_texture) + " of " +
                       std::to_string(p_scene.m_textures.size());
            }
            if (draw.m_kind > ROUTE_OVERLAY_LINE_STRIP || draw.m_vertices.size() % kRouteOverlayVertexFloats != 0) {
                return which + " has an unknown kind or a partial vertex";
            }
        }
    }
    // kRouteNoOverlay marks a frame without an overlay and must be tested before the range.
    for (size_t f = 0; f < p_scene.m_frames.size(); ++f) {
        const uint32_t overlay = p_scene.m_frames[f].m_overlay;
        if (overlay != kRouteNoOverlay && overlay >= p_scene.m_overlays.size()) {
            return "frame " + std::to_string(f) + " names overlay " + std::to_string(overlay) + " of " +
                   std::to_string(p_scene.m_overlays.size());
        }
    }
    // Repeated or unordered capture frames pass, and so does an empty list.
    for (uint32_t frame : p_run.m_captureFrames) {
        if (frame >= p_scene.m_frames.size()) {
            return "capture frame " + std::to_string(frame) + " is past the scene's " +
                   std::to_string(p_scene.m_frames.size()) + " frames";
        }
    }
    return std::string();
}

}  // namespace vek_bench
