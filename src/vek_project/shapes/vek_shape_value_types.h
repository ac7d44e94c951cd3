// The shape values of the 3D shape kinds by type name.
#ifndef VEK_PROJECT_SHAPES_VEK_SHAPE_VALUE_TYPES_H
#define VEK_PROJECT_SHAPES_VEK_SHAPE_VALUE_TYPES_H

namespace vek {

// Registers the value of every 3D shape kind ("RoundedCuboid{float}",
// "Sphere{double}", ...) with the variable allocators, so that a stored
// type name naming one kind's value is told from another's.
void registerShape3DValueTypes();

}  // namespace vek

#endif
