// Class GUIDs of the OpenGL back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_LIB_OPENGL_CLASS_GUIDS lists them once; the constants and
// VEK_LIB_OPENGL_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OPENGL_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OPENGL_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_LIB_OPENGL_CLASS_GUIDS(X)                                                     \
    X(VEK_OPENGL_DEVICE_CLASS_GUID,               "b0116169-178d-402c-8fd1-a5ce51e358f1") \
    X(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID,     "7bf46362-b016-4339-ac55-5920097f34b5") \
    X(VEK_OPENGL_SHARED_TEXTURE_CLASS_GUID,       "98be6a9d-4035-41ad-96dc-0f68b714a4c5") \
    X(VEK_OPENGL_WINDOW_DRAWABLE_CLASS_GUID,      "feab5dab-966a-4c55-beac-1e0fac937cbf") \
    X(VEK_OPENGL_OFFSCREEN_DRAWABLE_CLASS_GUID,   "67e9511a-d11d-4592-9b96-84549793d50a") \
    X(VEK_OPENGL_FONT_FACE_CLASS_GUID,            "944c1ae4-57c2-4104-bf0f-96dfec350735") \
    X(VEK_OPENGL_MATERIAL_CLASS_GUID,             "d4ab02d4-a5c8-4f8d-a6e7-b25b570c7d5b") \
    X(VEK_OPENGL_PATH_BUFFER_CLASS_GUID,          "ad58ea5c-f9f8-441c-a976-5e2273878bdb") \
    X(VEK_OPENGL_STORAGE_BUFFER_CLASS_GUID,       "ffd22a38-b740-424c-af66-f0c83d413ba7") \
    X(VEK_OPENGL_UNIFORM_BUFFER_CLASS_GUID,       "b21b972e-5d14-4610-8106-9c010710b1e2") \
    X(VEK_OPENGL_VERTEX_BUFFER_CLASS_GUID,        "1f85932b-bdd6-4f5e-94a9-48e765c3bfbf") \
    X(VEK_OPENGL_INDEX_BUFFER_CLASS_GUID,         "09c8d9da-370c-4e2a-b627-d5f6b0ffc62f") \
    X(VEK_OPENGL_COMMAND_BUFFER_2D_CLASS_GUID,    "b21a5dc5-5b96-4562-8665-f74698360af4") \
    X(VEK_OPENGL_COMMAND_BUFFER_3D_CLASS_GUID,    "df319bb6-743c-4647-85d7-0288a9cff7fa") \
    X(VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID,      "4dbe89bc-c908-4a6e-b19b-aa3050769c6d") \
    X(VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID, "fa0ea55f-b71a-4e6e-a8b4-94efb688db4e") \
    X(VEK_OPENGL_DRAW_3D_COMMAND_CLASS_GUID,      "99fd2468-4863-4365-a715-a8d6923fd218")

VEK_LIB_OPENGL_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_LIB_OPENGL_CLASS_GUID_TABLE, VEK_LIB_OPENGL_CLASS_GUIDS);

#endif
