// Device materials of the interface: a flat colour, and the node wiring the
// screen images share.
#ifndef GAME_INTERFACE_QUORVANTIS_COLOR_MATERIAL_H
#define GAME_INTERFACE_QUORVANTIS_COLOR_MATERIAL_H

#include "vek_common/graphics/vek_color.h"

#include <cstdint>

namespace vek {
class IDeviceMaterial;
class IGraphicsContext;
class IMaterial;
class IMaterialNode;
}  // namespace vek

namespace quorvantis {

// A device material (the caller's) painting p_color, or null when the
// context makes none. No material or colour node ends the process.
vek::IDeviceMaterial* createColorDeviceMaterial(vek::IGraphicsContext* p_context,
                                                const vek::ColorRGBA<float>& p_color);

// Adds the node to the material's nodes under its GUID and feeds its output
// p_output into the base colour stage, which it switches on.
void addBaseColorNode(vek::IMaterial* p_material, vek::IMaterialNode* p_node, uint32_t p_output);

}  // namespace quorvantis

#endif
