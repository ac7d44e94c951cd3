// Class GUIDs of the graphics module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_GRAPHICS_CLASS_GUIDS lists them once; the constants and
// VEK_GRAPHICS_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GRAPHICS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GRAPHICS_H

#include "vek_common/guids/vek_class_guid_lists.h"

// X receives the name of a macro without parentheses, so it is expanded only once it stands before
// a row's arguments. The first argument must be a plain identifier, because the table entry turns
// it into a string and pastes _TEXT onto it. Row order matters only to the table: moving a row
// changes its index there and leaves its constant alone. A class and its device counterpart are
// separate rows with separate values, a16dc182 for VEK_TEXTURE_2D_CLASS_GUID against d17687e9 for
// VEK_DEVICE_TEXTURE_2D_CLASS_GUID, so a comparison with one does not match the other.
#define VEK_GRAPHICS_CLASS_GUIDS(X)                                                                   \
    X(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID,             "f45ae4de-70d9-4139-b786-0c0b23704c13") \
    X(VEK_TEXTURE_GRAPHICS_ATTRIBUTE_CLASS_GUID,              "34163a18-8591-4c54-9754-4433e738158a") \
    X(VEK_DRAWING_ATTRIBUTE_CLASS_GUID,                       "032bc80d-2ad2-4d94-86f5-46db2ee765c9") \
    X(VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID,                 "13327496-2aa0-488f-a014-fb5e12bfe70d") \
    X(VEK_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID,               "09a64193-54f5-4994-874e-af082c1b50af") \
    X(VEK_UNIFORM_BUFFER_CLASS_GUID,                          "fcdf0287-cc62-460d-bf28-f30eac48568a") \
    X(VEK_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID,                "34a22199-4d3a-4512-9ac7-5effbdd54d78") \
    X(VEK_GRAPHICS_CONTEXT_CLASS_GUID,                        "2908c43f-e2d3-41dd-b78b-38c7ebad52ac") \
    X(VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID,               "3f15fadd-7a44-4aa3-90db-567b2b0ba88f") \
    X(VEK_GRAPHICS_DEVICE_CLASS_GUID,                         "c8cbc4a1-11d0-4541-a75a-596564ca94b2") \
    X(VEK_DRAW_2D_RENDERING_LAYER_CLASS_GUID,                 "0c9c26db-cfb3-4d35-aae5-8d4e5f6a279e") \
    X(VEK_DRAW_3D_RENDERING_LAYER_CLASS_GUID,                 "4998801b-15f7-403d-8800-3c5c22e9d106") \
    X(VEK_GLSL_GENERATOR_CLASS_GUID,                          "9b1c52e9-38b6-436b-9ad4-6bd55cadd424") \
    X(VEK_GRAPHICS_ENGINE_CLASS_GUID,                         "d11730c7-fb48-49ad-b540-6417c8e6a3fa") \
    X(VEK_ILLUSTRATOR_ENGINE_CLASS_GUID,                      "fe6af28b-e4af-4c89-a114-66937d260bc2") \
    X(VEK_GRAPHICS_ENGINE_2D_CLASS_GUID,                      "6c3c8e54-b6cf-41c5-9380-ad31e52efbc3") \
    X(VEK_GRAPHICS_ENGINE_3D_CLASS_GUID,                      "010e0a36-9909-40b1-83d8-6a4613bdfe29") \
    X(VEK_MATERIAL_NODE_CLASS_GUID,                           "9ee05bdc-a844-4797-8a31-60215c916570") \
    X(VEK_SCALAR_MATERIAL_NODE_CLASS_GUID,                    "f47ccd03-bed5-4751-afe1-b1ec4c4c56f4") \
    X(VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID,                   "db4877af-98c8-4ae0-9597-8c1a796f7503") \
    X(VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID,                   "987cbd25-037f-4a63-96d9-c78883d3acae") \
    X(VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID,                   "a28e95e6-e4c8-472e-97e8-6caf1cf3b40f") \
    X(VEK_MATRIX3X3_MATERIAL_NODE_CLASS_GUID,                 "5d605b50-0863-4d89-927f-08c7c197724a") \
    X(VEK_MATRIX4X4_MATERIAL_NODE_CLASS_GUID,                 "a1411ab1-33f1-4297-b34d-50a5821cd50c") \
    X(VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID,                 "b660d606-c148-4e2f-8286-ad2451662488") \
    X(VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID,                "d9208a81-0c6e-47b4-a1d1-032f0a0515b6") \
    X(VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID,        "365a18cf-2f2e-4a39-ab44-3d43c4deacb9") \
    X(VEK_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "0b60d5d8-dbb3-460d-9b97-82ca7238a85a") \
    X(VEK_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "d2a57b75-0278-40fe-8eb7-d92c77666180") \
    X(VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "ceded267-8c4f-4ec7-bacb-51f55d999f5f") \
    X(VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID,          "94a7f65e-5561-489f-869b-784cc952a878") \
    X(VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID,                  "b957261f-a82e-4608-97f4-898ac9299d25") \
    X(VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID,                  "af1837ad-4d67-4ae7-a8cc-a66e31ee693e") \
    X(VEK_MATERIAL_STAGE_CLASS_GUID,                          "4f89f6ee-ae6e-40e4-8135-aa432718c48e") \
    X(VEK_DISPLACEMENT_MATERIAL_STAGE_CLASS_GUID,             "36b61c17-d0ec-4e4b-af0c-f9974d095f94") \
    X(VEK_BASE_COLOR_MATERIAL_STAGE_CLASS_GUID,               "496ea4e7-8091-43b4-b5d8-5d6a2416b6b4") \
    X(VEK_LIGHTING_MATERIAL_STAGE_CLASS_GUID,                 "4d2b83e3-676a-4376-bd79-120cbe40d15a") \
    X(VEK_OPACITY_MATERIAL_STAGE_CLASS_GUID,                  "3f15975e-2a63-448a-b44f-9f35b3fa7a4a") \
    X(VEK_EMISSIVE_MATERIAL_STAGE_CLASS_GUID,                 "15b1ad56-b675-445d-9518-daefb23d9a40") \
    X(VEK_MATERIAL_CLASS_GUID,                                "1d2a949a-4fce-4cd2-83b2-6a57963d7af0") \
    X(VEK_TEXTURE_CLASS_GUID,                                 "22f76a43-2b00-4bf2-852d-a17c918ae6d0") \
    X(VEK_TEXTURE_1D_CLASS_GUID,                              "89a08a4b-a602-4ee1-868c-6f6d008b2efa") \
    X(VEK_IMAGE_TEXTURE_1D_CLASS_GUID,                        "324a0668-5940-401f-a284-fc6137c8430f") \
    X(VEK_TEXTURE_2D_CLASS_GUID,                              "a16dc182-8efe-4108-8b9c-5232d1016000") \
    X(VEK_IMAGE_TEXTURE_2D_CLASS_GUID,                        "05ccff72-279c-41f5-bc62-593017d9c182") \
    X(VEK_TEXTURE_3D_CLASS_GUID,                              "beb9d4c8-bfd2-495e-b8f6-c80084b47074") \
    X(VEK_IMAGE_TEXTURE_3D_CLASS_GUID,                        "58108697-88b2-490d-a27c-f87b072bfa7c") \
    X(VEK_DEVICE_DRAW_2D_COMMAND_CLASS_GUID,                  "f19e0a34-7104-4716-b156-681d4aff059c") \
    X(VEK_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID,             "c396b24d-2f4d-4b60-9b10-be79abede5ab") \
    X(VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID,                "492a5690-a8b5-4a13-861a-177d900131d5") \
    X(VEK_DEVICE_DRAW_3D_COMMAND_CLASS_GUID,                  "2840641b-43ca-425f-a281-a3582a9fe1db") \
    X(VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID,                "a07bb6d3-9502-4c90-b3f6-fab66be1f209") \
    X(VEK_DEVICE_DRAWABLE_CLASS_GUID,                         "c7c1e67e-27ed-4d12-8021-998d1adc1f22") \
    X(VEK_DEVICE_WINDOW_DRAWABLE_CLASS_GUID,                  "70c87896-f2f2-4dee-87ab-a4f4bf2f38af") \
    X(VEK_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID,               "9d43d6eb-52f1-47f0-84b3-e99f42dbdd3d") \
    X(VEK_DEVICE_TEXTURE_CLASS_GUID,                          "d4f0a65a-167d-4650-a510-3ebd58de359c") \
    X(VEK_DEVICE_TEXTURE_1D_CLASS_GUID,                       "2e3d22b7-127e-4a21-b52a-aa909cafe156") \
    X(VEK_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID,                 "7cde210c-e384-4cec-b6f6-699f150f378d") \
    X(VEK_DEVICE_TEXTURE_2D_CLASS_GUID,                       "d17687e9-81ee-4ee5-bbc1-e0cd8a12acae") \
    X(VEK_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID,                 "01d1266e-7f59-49b3-b1b6-5c051fe53f14") \
    X(VEK_DEVICE_TEXTURE_3D_CLASS_GUID,                       "3e44c1ee-f9e0-4bcb-918f-7d8e9d7f4038") \
    X(VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID,                 "faf68c3d-7666-4f0a-8e06-77b9a3121141") \
    X(VEK_DEVICE_FONT_FACE_CLASS_GUID,                        "15ce1f94-d9f5-4eac-94b3-a13c0dcf9787") \
    X(VEK_DEVICE_LIGHT_CLASS_GUID,                            "c0bfc6cf-4cd9-4e48-aeb3-d9616169f97c") \
    X(VEK_DEVICE_MATERIAL_CLASS_GUID,                         "d0584148-7f5f-4f02-a54d-438ad8e13983") \
    X(VEK_DEVICE_PATH_BUFFER_CLASS_GUID,                      "ea4c300d-f2f3-4f42-ad30-2169af4b2ecc") \
    X(VEK_DEVICE_STORAGE_BUFFER_CLASS_GUID,                   "f5e8be25-c687-4377-84f5-be6e955f1669") \
    X(VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID,                   "efacaf80-9548-4c27-af4c-918ff55b5421") \
    X(VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID,                    "59063a59-69b7-4984-b7fd-58e8f7b5d406") \
    X(VEK_DEVICE_INDEX_BUFFER_CLASS_GUID,                     "455cd1a4-9dba-41b3-a586-c16a56dd8cd1")

// The row for VEK_MATERIAL_CLASS_GUID becomes VEK_DEFINE_GUID_CONSTANT(VEK_MATERIAL_CLASS_GUID,
// "1d2a949a-4fce-4cd2-83b2-6a57963d7af0"); and the other rows follow the same pattern, all on this
// one source line, so a compiler may report a mistake in a row here. The table after it takes its
// length from the number of rows, and the comma that ends its last row is allowed in a braced
// list, so adding a class means adding one row and nothing else. Being inline constexpr, the table
// can be defined in this header and included by many source files while remaining a single array.
VEK_GRAPHICS_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_GRAPHICS_CLASS_GUID_TABLE, VEK_GRAPHICS_CLASS_GUIDS);

#endif
