// Slots of the project module's factory table (the application data's
// m_project).
#ifndef VEK_COMMON_APP_VEK_PROJECT_FACTORY_SLOTS_H
#define VEK_COMMON_APP_VEK_PROJECT_FACTORY_SLOTS_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Slot k holds the create function of one project class, typed as a function
// without arguments that returns the interface named beside it. A class
// template takes two adjacent slots, float first. The project module fills
// the table when it is initialised; a slot stays null while its class is not
// part of the build.
enum ProjectFactorySlot : uint32_t {
    VEK_PROJECT_SLOT_ANIMATION_NODE_FLOAT = 0,                             // IAnimationNode<float>
    VEK_PROJECT_SLOT_ANIMATION_NODE_DOUBLE = 1,                            // IAnimationNode<double>
    VEK_PROJECT_SLOT_ANIMATION_ACTION_FLOAT = 2,                           // IAnimationAction<float>
    VEK_PROJECT_SLOT_ANIMATION_ACTION_DOUBLE = 3,                          // IAnimationAction<double>
    VEK_PROJECT_SLOT_ANIMATION_FLOAT = 4,                                  // IAnimation<float>
    VEK_PROJECT_SLOT_ANIMATION_DOUBLE = 5,                                 // IAnimation<double>
    VEK_PROJECT_SLOT_TEMPLATE = 6,                                         // ITemplate
    VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT = 7,                                // ITemplate2D<float>
    VEK_PROJECT_SLOT_TEMPLATE_2D_DOUBLE = 8,                               // ITemplate2D<double>
    VEK_PROJECT_SLOT_TEMPLATE_3D_FLOAT = 9,                                // ITemplate3D<float>
    VEK_PROJECT_SLOT_TEMPLATE_3D_DOUBLE = 10,                              // ITemplate3D<double>
    VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE = 11,                              // IGraphicsAttribute
    VEK_PROJECT_SLOT_AUDIO_ATTRIBUTE = 12,                                 // IAudioAttribute
    VEK_PROJECT_SLOT_PHYSICS_ATTRIBUTE = 13,                               // IPhysicsAttribute
    VEK_PROJECT_SLOT_VIEW_ITEM_FLOAT = 14,                                 // IViewItem<float>
    VEK_PROJECT_SLOT_VIEW_ITEM_DOUBLE = 15,                                // IViewItem<double>
    VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT = 16,                               // IViewColumn<float>
    VEK_PROJECT_SLOT_VIEW_COLUMN_DOUBLE = 17,                              // IViewColumn<double>
    VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_FLOAT = 18,                 // IContainerViewElement2D<float>
    VEK_PROJECT_SLOT_CONTAINER_VIEW_ELEMENT_2D_DOUBLE = 19,                // IContainerViewElement2D<double>
    VEK_PROJECT_SLOT_DOCKING_LAYOUT_ELEMENT_2D_FLOAT = 20,                 // IDockingLayoutElement2D<float>
    VEK_PROJECT_SLOT_DOCKING_LAYOUT_ELEMENT_2D_DOUBLE = 21,                // IDockingLayoutElement2D<double>
    VEK_PROJECT_SLOT_ELEMENT = 22,                                         // IElement
    VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT = 23,                                // IElement2D<float>
    VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE = 24,                               // IElement2D<double>
    VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT = 25,                                // IElement3D<float>
    VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE = 26,                               // IElement3D<double>
    VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT = 27,                       // IInstanceElement2D<float>
    VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE = 28,                      // IInstanceElement2D<double>
    VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT = 29,                       // IInstanceElement3D<float>
    VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE = 30,                      // IInstanceElement3D<double>
    VEK_PROJECT_SLOT_ELEMENT_ASPECT = 31,                                  // IElementAspect
    VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT = 32,                   // IMultiAspectElement2D<float>
    VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_DOUBLE = 33,                  // IMultiAspectElement2D<double>
    VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_FLOAT = 34,                   // IMultiAspectElement3D<float>
    VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE = 35,                  // IMultiAspectElement3D<double>
    VEK_PROJECT_SLOT_PROJECT = 36,                                         // IProject
    VEK_PROJECT_SLOT_SCENE_LEVEL = 37,                                     // ISceneLevel
    VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART = 38,                          // ISceneEnvironmentPart
    VEK_PROJECT_SLOT_SCENE_STAGE = 39,                                     // ISceneStage
    VEK_PROJECT_SLOT_SCENE = 40,                                           // IScene
    VEK_PROJECT_SLOT_CANVAS_FLOAT = 41,                                    // ICanvas<float>
    VEK_PROJECT_SLOT_CANVAS_DOUBLE = 42,                                   // ICanvas<double>
    VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_FLOAT = 43,                 // ISceneEnvironmentPart2D<float>
    VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_DOUBLE = 44,                // ISceneEnvironmentPart2D<double>
    VEK_PROJECT_SLOT_SCENE_STAGE_2D_FLOAT = 45,                            // ISceneStage2D<float>
    VEK_PROJECT_SLOT_SCENE_STAGE_2D_DOUBLE = 46,                           // ISceneStage2D<double>
    VEK_PROJECT_SLOT_SCENE_2D_FLOAT = 47,                                  // IScene2D<float>
    VEK_PROJECT_SLOT_SCENE_2D_DOUBLE = 48,                                 // IScene2D<double>
    VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_3D_FLOAT = 49,                 // ISceneEnvironmentPart3D<float>
    VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_3D_DOUBLE = 50,                // ISceneEnvironmentPart3D<double>
    VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FLOAT = 51,    // ILightVolumeSceneEnvironmentPart3D<float>
    VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_DOUBLE = 52,   // ILightVolumeSceneEnvironmentPart3D<double>
    VEK_PROJECT_SLOT_SCENE_STAGE_3D_FLOAT = 53,                            // ISceneStage3D<float>
    VEK_PROJECT_SLOT_SCENE_STAGE_3D_DOUBLE = 54,                           // ISceneStage3D<double>
    VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_FLOAT = 55,                       // IGridSceneStage3D<float>
    VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_DOUBLE = 56,                      // IGridSceneStage3D<double>
    VEK_PROJECT_SLOT_SCENE_3D_FLOAT = 57,                                  // IScene3D<float>
    VEK_PROJECT_SLOT_SCENE_3D_DOUBLE = 58,                                 // IScene3D<double>
    VEK_PROJECT_SLOT_SHAPE_ELEMENT_2D_FLOAT = 59,                          // IShapeElement2D<float>
    VEK_PROJECT_SLOT_SHAPE_ELEMENT_2D_DOUBLE = 60,                         // IShapeElement2D<double>
    VEK_PROJECT_SLOT_RECTANGLE_ELEMENT_2D_FLOAT = 61,                      // IRectangleElement2D<float>
    VEK_PROJECT_SLOT_RECTANGLE_ELEMENT_2D_DOUBLE = 62,                     // IRectangleElement2D<double>
    VEK_PROJECT_SLOT_CIRCLE_ELEMENT_2D_FLOAT = 63,                         // ICircleElement2D<float>
    VEK_PROJECT_SLOT_CIRCLE_ELEMENT_2D_DOUBLE = 64,                        // ICircleElement2D<double>
    VEK_PROJECT_SLOT_ELLIPSE_ELEMENT_2D_FLOAT = 65,                        // IEllipseElement2D<float>
    VEK_PROJECT_SLOT_ELLIPSE_ELEMENT_2D_DOUBLE = 66,                       // IEllipseElement2D<double>
    VEK_PROJECT_SLOT_ARC_ELEMENT_2D_FLOAT = 67,                            // IArcElement2D<float>
    VEK_PROJECT_SLOT_ARC_ELEMENT_2D_DOUBLE = 68,                           // IArcElement2D<double>
    VEK_PROJECT_SLOT_SPLINE_ELEMENT_2D_FLOAT = 69,                         // ISplineElement2D<float>
    VEK_PROJECT_SLOT_SPLINE_ELEMENT_2D_DOUBLE = 70,                        // ISplineElement2D<double>
    VEK_PROJECT_SLOT_PATH_ELEMENT_2D_FLOAT = 71,                           // IPathElement2D<float>
    VEK_PROJECT_SLOT_PATH_ELEMENT_2D_DOUBLE = 72,                          // IPathElement2D<double>
    VEK_PROJECT_SLOT_GRAPH_ELEMENT_2D_FLOAT = 73,                          // IGraphElement2D<float>
    VEK_PROJECT_SLOT_GRAPH_ELEMENT_2D_DOUBLE = 74,                         // IGraphElement2D<double>
    VEK_PROJECT_SLOT_LINE_ELEMENT_2D_FLOAT = 75,                           // ILineElement2D<float>
    VEK_PROJECT_SLOT_LINE_ELEMENT_2D_DOUBLE = 76,                          // ILineElement2D<double>
    VEK_PROJECT_SLOT_ITEM_ELEMENT_2D_FLOAT = 77,                           // IItemElement2D<float>
    VEK_PROJECT_SLOT_ITEM_ELEMENT_2D_DOUBLE = 78,                          // IItemElement2D<double>
    VEK_PROJECT_SLOT_RECT_ELEMENT_2D_FLOAT = 79,                           // IRectElement2D<float>
    VEK_PROJECT_SLOT_RECT_ELEMENT_2D_DOUBLE = 80,                          // IRectElement2D<double>
    VEK_PROJECT_SLOT_CLIENT_AREA_ELEMENT_2D_FLOAT = 81,                    // IClientAreaElement2D<float>
    VEK_PROJECT_SLOT_CLIENT_AREA_ELEMENT_2D_DOUBLE = 82,                   // IClientAreaElement2D<double>
    VEK_PROJECT_SLOT_FRAMED_RECT_ELEMENT_2D_FLOAT = 83,                    // IFramedRectElement2D<float>
    VEK_PROJECT_SLOT_FRAMED_RECT_ELEMENT_2D_DOUBLE = 84,                   // IFramedRectElement2D<double>
    VEK_PROJECT_SLOT_TEXT_ELEMENT_2D_FLOAT = 85,                           // ITextElement2D<float>
    VEK_PROJECT_SLOT_TEXT_ELEMENT_2D_DOUBLE = 86,                          // ITextElement2D<double>
    VEK_PROJECT_SLOT_SHAPE_ELEMENT_3D_FLOAT = 87,                          // IShapeElement3D<float>
    VEK_PROJECT_SLOT_SHAPE_ELEMENT_3D_DOUBLE = 88,                         // IShapeElement3D<double>
    VEK_PROJECT_SLOT_CUBOID_ELEMENT_3D_FLOAT = 89,                         // ICuboidElement3D<float>
    VEK_PROJECT_SLOT_CUBOID_ELEMENT_3D_DOUBLE = 90,                        // ICuboidElement3D<double>
    VEK_PROJECT_SLOT_SPHERE_ELEMENT_3D_FLOAT = 91,                         // ISphereElement3D<float>
    VEK_PROJECT_SLOT_SPHERE_ELEMENT_3D_DOUBLE = 92,                        // ISphereElement3D<double>
    VEK_PROJECT_SLOT_TORUS_ELEMENT_3D_FLOAT = 93,                          // ITorusElement3D<float>
    VEK_PROJECT_SLOT_TORUS_ELEMENT_3D_DOUBLE = 94,                         // ITorusElement3D<double>
    VEK_PROJECT_SLOT_CAPSULE_ELEMENT_3D_FLOAT = 95,                        // ICapsuleElement3D<float>
    VEK_PROJECT_SLOT_CAPSULE_ELEMENT_3D_DOUBLE = 96,                       // ICapsuleElement3D<double>
    VEK_PROJECT_SLOT_CYLINDER_ELEMENT_3D_FLOAT = 97,                       // ICylinderElement3D<float>
    VEK_PROJECT_SLOT_CYLINDER_ELEMENT_3D_DOUBLE = 98,                      // ICylinderElement3D<double>
    VEK_PROJECT_SLOT_CONE_ELEMENT_3D_FLOAT = 99,                           // IConeElement3D<float>
    VEK_PROJECT_SLOT_CONE_ELEMENT_3D_DOUBLE = 100,                         // IConeElement3D<double>
    VEK_PROJECT_SLOT_TUBE_ELEMENT_3D_FLOAT = 101,                          // ITubeElement3D<float>
    VEK_PROJECT_SLOT_TUBE_ELEMENT_3D_DOUBLE = 102,                         // ITubeElement3D<double>
    VEK_PROJECT_SLOT_PLANE_ELEMENT_3D_FLOAT = 103,                         // IPlaneElement3D<float>
    VEK_PROJECT_SLOT_PLANE_ELEMENT_3D_DOUBLE = 104,                        // IPlaneElement3D<double>
    VEK_PROJECT_SLOT_EXTRUSION_ELEMENT_3D_FLOAT = 105,                     // IExtrusionElement3D<float>
    VEK_PROJECT_SLOT_EXTRUSION_ELEMENT_3D_DOUBLE = 106,                    // IExtrusionElement3D<double>
    VEK_PROJECT_SLOT_LATHE_ELEMENT_3D_FLOAT = 107,                         // ILatheElement3D<float>
    VEK_PROJECT_SLOT_LATHE_ELEMENT_3D_DOUBLE = 108,                        // ILatheElement3D<double>
    VEK_PROJECT_SLOT_BONE_BINDING_3D_FLOAT = 109,                          // IBoneBinding3D<float>
    VEK_PROJECT_SLOT_BONE_BINDING_3D_DOUBLE = 110,                         // IBoneBinding3D<double>
    VEK_PROJECT_SLOT_POLYGON_HULL_ELEMENT_3D_FLOAT = 111,                  // IPolygonHullElement3D<float>
    VEK_PROJECT_SLOT_POLYGON_HULL_ELEMENT_3D_DOUBLE = 112,                 // IPolygonHullElement3D<double>
    VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES = 113,                         // IMeshVertexAttributes
    VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT = 114,                            // IMeshSlice3D<float>
    VEK_PROJECT_SLOT_MESH_SLICE_3D_DOUBLE = 115,                           // IMeshSlice3D<double>
    VEK_PROJECT_SLOT_MESH_ELEMENT_3D_FLOAT = 116,                          // IMeshElement3D<float>
    VEK_PROJECT_SLOT_MESH_ELEMENT_3D_DOUBLE = 117,                         // IMeshElement3D<double>
    VEK_PROJECT_SLOT_COUNT = 118
};

}  // namespace vek

#endif
