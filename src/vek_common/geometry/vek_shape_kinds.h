// Kind codes of the shape families, as getShapeType and getCommandType give
// them: 2D shapes, 3D shapes and path commands are numbered separately, and
// a subclass answers its own code, not its base's.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE_KINDS_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE_KINDS_H

#include <cstdint>

namespace vek {

// Shape2D<T> and its subclasses.
enum Shape2DKindEnum : uint32_t {
    VEK_SHAPE2D_KIND_SHAPE = 0,
    VEK_SHAPE2D_KIND_RECTANGLE = 1,
    VEK_SHAPE2D_KIND_ROUNDED_RECTANGLE = 2,
    VEK_SHAPE2D_KIND_CIRCLE = 3,
    VEK_SHAPE2D_KIND_ELLIPSE = 4,
    VEK_SHAPE2D_KIND_ARC = 5,
    VEK_SHAPE2D_KIND_POLYGON = 6,
    VEK_SHAPE2D_KIND_SPLINE = 7,
    VEK_SHAPE2D_KIND_EXT_SPLINE = 8,
    VEK_SHAPE2D_KIND_PATH = 9,
    VEK_SHAPE2D_KIND_GRAPH = 10,
    VEK_SHAPE2D_KIND_POLYGON_HULL = 11,
    VEK_SHAPE2D_KIND_BOX_REGION = 12
};

// Shape3D<T> and its subclasses.
enum Shape3DKindEnum : uint32_t {
    VEK_SHAPE3D_KIND_SHAPE = 0,
    VEK_SHAPE3D_KIND_SPLINE = 1,
    VEK_SHAPE3D_KIND_CUBOID = 2,
    VEK_SHAPE3D_KIND_ROUNDED_CUBOID = 3,
    VEK_SHAPE3D_KIND_SPHERE = 4,
    VEK_SHAPE3D_KIND_TORUS = 5,
    VEK_SHAPE3D_KIND_CAPSULE = 6,
    VEK_SHAPE3D_KIND_CYLINDER = 7,
    VEK_SHAPE3D_KIND_CONE = 8,
    VEK_SHAPE3D_KIND_TUBE = 9,
    VEK_SHAPE3D_KIND_EXTRUSION = 10,
    VEK_SHAPE3D_KIND_LATHE = 11,
    VEK_SHAPE3D_KIND_POLYGON_HULL = 12
};

// Path2DCommand<T> and its subclasses; close is 255, not 8.
enum Path2DCommandKindEnum : uint32_t {
    VEK_PATH2D_COMMAND_NONE = 0,
    VEK_PATH2D_COMMAND_MOVE_TO = 1,
    VEK_PATH2D_COMMAND_LINE_TO = 2,
    VEK_PATH2D_COMMAND_CURVE_TO = 3,
    VEK_PATH2D_COMMAND_SMOOTH = 4,
    VEK_PATH2D_COMMAND_QUAD_CURVE_TO = 5,
    VEK_PATH2D_COMMAND_QUAD_SMOOTH = 6,
    VEK_PATH2D_COMMAND_ARC = 7,
    VEK_PATH2D_COMMAND_CLOSE = 255
};

}  // namespace vek

#endif
