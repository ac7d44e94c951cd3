// The pieces the combat materials share: the node that reads the vertex
// colour, the vertex layout of position, colour (and texture coordinates),
// and the material attribute around a device material.
#ifndef GAME_COMBAT_QUORVANTIS_VERTEX_COLOUR_MATERIAL_H
#define GAME_COMBAT_QUORVANTIS_VERTEX_COLOUR_MATERIAL_H

#include "vek_common/materials/vek_i_value_material_nodes.h"

namespace vek {
class IDeviceMaterial;
class IMaterial;
class IMaterialGraphicsAttribute;
}  // namespace vek

namespace quorvantis {

// A colour node whose value is the vertex colour (COLOR1); the caller's.
vek::IColorRGBAMaterialNode* createVertexColourNode();

// POSITION (3 floats), COLOR1 (4 floats) and, with p_texCoords, TEXCOORD1
// (2 floats) into the material's vertex layout, in that order.
void addCombatVertexAttributes(vek::IMaterial* p_material, bool p_texCoords);

// A material attribute holding p_deviceMaterial (which stays the caller's),
// or null.
vek::IMaterialGraphicsAttribute* createMaterialAttribute(vek::IDeviceMaterial* p_deviceMaterial);

}  // namespace quorvantis

#endif
