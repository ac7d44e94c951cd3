// The two box records of a box fill handed from the vertex stage to the
// fragments. The generated fragment stage reads them from the path's
// segment storage buffer at the pushed segment count for every fragment;
// a CPU rasteriser loads such storage one lane at a time. In the form made
// here the vertex stage reads the last two records of that buffer (the box
// records of a path buffer the device made) and passes them flat with the
// index it read them at; a fragment takes them when that index is the
// pushed count and reads the buffer as before otherwise, so what it
// computes is the same.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_BOX_RECORD_INPUTS_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_BOX_RECORD_INPUTS_H

#include "vek_common/base/vek_types.h"

#include <string>

namespace vek {

// The stage interface locations the records take (nine, up to 31).
constexpr unsigned VEK_VULKAN_BOX_RECORD_FIRST_LOCATION = 23;
constexpr unsigned VEK_VULKAN_BOX_RECORD_LOCATIONS = 9;

// Rewrites a material's generated shader texts into that form; false, the
// texts unchanged, when they are not of the form expected (no box coverage,
// or one of the locations already in use).
bool_t vek_vulkanBoxRecordsFromVertexStage(std::string& p_vertex, std::string& p_fragment);

}  // namespace vek

#endif
