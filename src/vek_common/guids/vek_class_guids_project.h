// Class GUIDs of the project module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_PROJECT_CLASS_GUIDS lists them once; the constants and
// VEK_PROJECT_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PROJECT_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PROJECT_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_PROJECT_CLASS_GUIDS(X)                                                                   \
    X(VEK_ANIMATION_NODE_CLASS_GUID,                         "3b12d0d1-3daa-461d-aeda-7c072d6ee4c1") \
    X(VEK_ANIMATION_NODE_INTERPOLATION_CLASS_GUID,           "dfa558b8-945f-48b4-bc3e-2774d05aed56") \
    X(VEK_ANIMATION_ACTION_CLASS_GUID,                       "1a0450eb-cfa7-45a1-bdad-3cfe5d9c020c") \
    X(VEK_ANIMATION_CLASS_GUID,                              "9f895474-00f8-4fcf-a071-654f11ef09d0") \
    X(VEK_TEMPLATE_CLASS_GUID,                               "1175d6e9-7c94-4d36-a74e-d784d22f17ed") \
    X(VEK_TEMPLATE_2D_CLASS_GUID,                            "10a07da9-afd9-4f3a-a6c9-edcfe9aee331") \
    X(VEK_TEMPLATE_3D_CLASS_GUID,                            "8855366f-0c77-44cc-bb9b-17fb545f7176") \
    X(VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID,                     "2b0df875-f1cd-426b-9f5a-75edd80f07ae") \
    X(VEK_PHYSICS_ATTRIBUTE_CLASS_GUID,                      "0ff6f3af-6236-425a-81c9-bc0841cd62be") \
    X(VEK_AUDIO_ATTRIBUTE_CLASS_GUID,                        "208db135-1749-48bb-976a-249d204768cb") \
    X(VEK_ELEMENT_CLASS_GUID,                                "4c6f09e9-49c1-4876-b18f-a4925847008a") \
    X(VEK_ELEMENT_2D_CLASS_GUID,                             "0f5f5049-d980-430d-a860-45a3e1771d48") \
    X(VEK_ELEMENT_3D_CLASS_GUID,                             "cd5f30d4-d2fd-423f-b275-84904502ac43") \
    X(VEK_VIEW_ITEM_CLASS_GUID,                              "89284ed4-7851-4ef2-bcba-583a57f9f96e") \
    X(VEK_VIEW_COLUMN_CLASS_GUID,                            "80fe4e69-14fd-44f6-b602-fc66f13f0f84") \
    X(VEK_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID,              "bfd2b67a-32e7-4057-8472-4956bcd86bd9") \
    X(VEK_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID,              "15d98810-1284-48d8-905e-c82faaf8fe07") \
    X(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID,                    "2703cbf0-c507-40f9-969b-4bf984618415") \
    X(VEK_INSTANCE_ELEMENT_3D_CLASS_GUID,                    "20448491-56f7-4281-b126-b199907d23c1") \
    X(VEK_ELEMENT_ASPECT_CLASS_GUID,                         "1d98fc6a-966d-4ebe-b13a-6881ab81893a") \
    X(VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID,                "7c2ab30e-e013-4e5b-888b-69aa468310f7") \
    X(VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID,                "7710532b-6671-4167-aeb9-d9ec445de110") \
    X(VEK_PROJECT_CLASS_GUID,                                "d0f90c31-c7e3-49bc-9fd3-eaca85a69f70") \
    X(VEK_SCENE_LEVEL_CLASS_GUID,                            "e1b33cbb-4ff3-4d22-a315-715241b1151c") \
    X(VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID,                 "7bb4e420-449d-4a9d-985e-25cfbd9fb5df") \
    X(VEK_SCENE_STAGE_CLASS_GUID,                            "25bc7135-daf0-4880-95ef-296149dec9f4") \
    X(VEK_SCENE_CLASS_GUID,                                  "97486df0-a610-419b-b9e2-f4b596aab89c") \
    X(VEK_CANVAS_CLASS_GUID,                                 "e75ca937-2d8e-4eae-b72f-0c52adfa0f9e") \
    X(VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID,              "049d5186-9f93-4f00-8f5b-6d5fdad73d55") \
    X(VEK_SCENE_STAGE_2D_CLASS_GUID,                         "2920bc2e-e95b-44a3-b97e-c5d76562730e") \
    X(VEK_SCENE_2D_CLASS_GUID,                               "e19caf37-b8d3-45db-bef5-54fbeabccdb6") \
    X(VEK_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID,              "56925fe2-3507-4fda-b1fd-10c76a7440ab") \
    X(VEK_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID, "462facb1-827b-43c0-9727-9d45db8cb814") \
    X(VEK_SCENE_STAGE_3D_CLASS_GUID,                         "1f435133-1666-4835-a99c-cd9dbd3de1de") \
    X(VEK_GRID_SCENE_STAGE_3D_CLASS_GUID,                    "c496bf45-9e32-4650-9fd1-506cd1131f82") \
    X(VEK_SCENE_3D_CLASS_GUID,                               "5a98a517-d78a-4b3e-8ac4-a74344640b7e") \
    X(VEK_SHAPE_ELEMENT_2D_CLASS_GUID,                       "c51d01ba-b7bc-4a0e-9e8c-9c5175b0ef31") \
    X(VEK_RECTANGLE_ELEMENT_2D_CLASS_GUID,                   "b56d929d-0d8a-449b-8cf8-dd54f225e428") \
    X(VEK_CIRCLE_ELEMENT_2D_CLASS_GUID,                      "ac58383a-7412-4ca9-93da-fabfe74c5c45") \
    X(VEK_ELLIPSE_ELEMENT_2D_CLASS_GUID,                     "439d33bf-6496-49e3-afd5-71ea21aeeb2c") \
    X(VEK_ARC_ELEMENT_2D_CLASS_GUID,                         "d72d7c97-8c61-46cb-86dd-e4b7549f265c") \
    X(VEK_SPLINE_ELEMENT_2D_CLASS_GUID,                      "8db88818-c061-448b-a2fe-e33bb38145d0") \
    X(VEK_PATH_ELEMENT_2D_CLASS_GUID,                        "5bb29722-0765-4eac-aead-e315844b38e3") \
    X(VEK_GRAPH_ELEMENT_2D_CLASS_GUID,                       "0e0811f9-141d-40f9-8118-15096cd2415f") \
    X(VEK_LINE_ELEMENT_2D_CLASS_GUID,                        "e1ab6e48-490d-4595-9762-4872e1605a9c") \
    X(VEK_RECT_ELEMENT_2D_CLASS_GUID,                        "75412a93-4fa2-4918-980f-7bfbfe768773") \
    X(VEK_CLIENT_AREA_ELEMENT_2D_CLASS_GUID,                 "049748dd-b551-466a-8cda-918481790dcf") \
    X(VEK_FRAMED_RECT_ELEMENT_2D_CLASS_GUID,                 "847a26e6-addf-4f51-94d9-467999e0dee8") \
    X(VEK_TEXT_ELEMENT_2D_CLASS_GUID,                        "677dc0d3-c847-4c4b-b79e-bb9f52ab6211") \
    X(VEK_SHAPE_ELEMENT_3D_CLASS_GUID,                       "927461ca-31eb-4814-91f2-860cc8841d29") \
    X(VEK_CUBOID_ELEMENT_3D_CLASS_GUID,                      "971b7212-ab69-4027-94b9-cca40d09812c") \
    X(VEK_SPHERE_ELEMENT_3D_CLASS_GUID,                      "f443b590-cbd4-4209-906a-d5c47478fcc0") \
    X(VEK_TORUS_ELEMENT_3D_CLASS_GUID,                       "5d8fcdbe-64ce-4e79-a580-8be66474d01d") \
    X(VEK_CAPSULE_ELEMENT_3D_CLASS_GUID,                     "dd579333-35b4-4bb3-8d87-8ec08368c4d5") \
    X(VEK_CYLINDER_ELEMENT_3D_CLASS_GUID,                    "65f408b6-6818-413e-964b-14e08ff206fd") \
    X(VEK_CONE_ELEMENT_3D_CLASS_GUID,                        "31702dde-49c5-4b9f-afd7-769fe1c2c532") \
    X(VEK_TUBE_ELEMENT_3D_CLASS_GUID,                        "79526d83-e575-4c69-a2fc-baf0219da18c") \
    X(VEK_PLANE_ELEMENT_3D_CLASS_GUID,                       "8a670a8b-1d4e-41f1-b391-11d180e488d2") \
    X(VEK_EXTRUSION_ELEMENT_3D_CLASS_GUID,                   "b57adfea-45f4-4839-8d7c-adc89547a097") \
    X(VEK_LATHE_ELEMENT_3D_CLASS_GUID,                       "249be469-880b-41e9-83c8-b8b5380e584e") \
    X(VEK_BONE_BINDING_3D_CLASS_GUID,                        "364c5be7-604b-4356-8281-5214dd997838") \
    X(VEK_POLYGON_HULL_ELEMENT_3D_CLASS_GUID,                "16eb9c10-d1d4-4a01-9081-d46367844848") \
    X(VEK_MESH_VERTEX_ATTRIBUTES_CLASS_GUID,                 "8e095736-ad27-4584-9a05-6b06eefbfa8b") \
    X(VEK_MESH_SLICE_3D_CLASS_GUID,                          "7c92cdb5-7142-4c8d-9f53-de795f05757c") \
    X(VEK_MESH_ELEMENT_3D_CLASS_GUID,                        "1ee04fb8-c56c-4997-b872-e916ff8dd2c3") \
    X(VEK_ITEM_ELEMENT_2D_CLASS_GUID,                        "f9e8bf24-5d5e-4467-810c-abd4b912e66c")

VEK_PROJECT_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_PROJECT_CLASS_GUID_TABLE, VEK_PROJECT_CLASS_GUIDS);

#endif
