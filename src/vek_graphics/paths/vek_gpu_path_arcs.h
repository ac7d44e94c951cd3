// Elliptic arcs as cubic pieces for the GPU path builder, and the check of a
// rounded box before its records go to the path shaders.
#ifndef VEK_GRAPHICS_PATHS_VEK_GPU_PATH_ARCS_H
#define VEK_GRAPHICS_PATHS_VEK_GPU_PATH_ARCS_H

#include "vek_graphics/paths/vek_gpu_path_data_builder.h"

namespace vek {

// The most cubic pieces one arc may take (about a thousand turns).
constexpr uint32_t VEK_GPU_PATH_MAX_ARC_PIECES = 4096;

// Appends the arc of the ellipse with centre p_centre and radii p_radii from
// the smaller of the two angles (degrees, towards +y) to the larger, as
// cubic pieces of at most 90 degrees; the first piece starts with moveTo
// when p_moveToStart, else with lineTo. A zero or non-finite radius, a
// non-finite angle or a zero sweep add nothing (true). A sweep needing more
// than VEK_GPU_PATH_MAX_ARC_PIECES pieces adds nothing and gives false.
bool_t vekGPUPathAddArc(GPUPathDataBuilder& p_builder, const Vector2<float>& p_centre, const Vector2<float>& p_radii,
                        bool_t p_moveToStart, double p_angleA, double p_angleB);

// True when p_rect is finite with a positive size and its four corner radii
// (corners 0 to 3, each (x radius, y radius)) fit: each within the side
// lengths, x zero exactly when y is zero, and two neighbours along a side
// not longer than that side (with a relative slack of 0.000001).
bool_t vekGPUPathIsValidRoundedRect(const Rect<float>& p_rect, const Vector2<float> p_radii[4]);

}  // namespace vek

#endif
