// Class GUIDs of the Vulkan back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_LIB_VULKAN_CLASS_GUIDS lists them once; the constants and
// VEK_LIB_VULKAN_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_VULKAN_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_VULKAN_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_LIB_VULKAN_CLASS_GUIDS(X)                                                     \
    X(VEK_VULKAN_GRAPHICS_DEVICE_CLASS_GUID,      "43a51590-930e-48fb-8132-26e9e3003eba") \
    X(VEK_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID,     "11e40821-475b-4620-853f-b10ed625eb22") \
    X(VEK_VULKAN_SHARED_TEXTURE_CLASS_GUID,       "132aedbb-fef8-4ce8-ac81-c68e94af13de") \
    X(VEK_VULKAN_WINDOW_DRAWABLE_CLASS_GUID,      "e4968de7-72bf-4b7c-8803-6a23de37d02f") \
    X(VEK_VULKAN_OFFSCREEN_DRAWABLE_CLASS_GUID,   "ee665b74-9b90-4862-b401-84018cc23bcd") \
    X(VEK_VULKAN_FONT_FACE_CLASS_GUID,            "fae239bb-1554-4a99-a36e-2d258468acfd") \
    X(VEK_VULKAN_MATERIAL_CLASS_GUID,             "27ea1070-bdad-40bb-93a6-642e0b47bde7") \
    X(VEK_VULKAN_STORAGE_BUFFER_CLASS_GUID,       "f23f0917-e5ea-444f-b7ca-5db1106c13e1") \
    X(VEK_VULKAN_PATH_BUFFER_CLASS_GUID,          "ce80b91d-d434-4efd-95cc-538776cc326a") \
    X(VEK_VULKAN_UNIFORM_BUFFER_CLASS_GUID,       "cf470b74-feb0-476b-931e-6eb568e36d70") \
    X(VEK_VULKAN_INDEX_BUFFER_CLASS_GUID,         "26d0efee-6521-4863-a3df-68499c50f3a1") \
    X(VEK_VULKAN_VERTEX_BUFFER_CLASS_GUID,        "55bd601d-6a03-47e4-be26-242b91547a82") \
    X(VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID,    "62c40976-3a93-4ce6-9ae8-8e83259a6aa3") \
    X(VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID,    "334760f5-59b3-4cb7-a35c-48c4f256d2c7") \
    X(VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID,      "27ff6900-9b57-4b01-970f-a2e0a1b84883") \
    X(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID, "753f2980-490b-4e0d-a399-2c19e4055e36") \
    X(VEK_VULKAN_DRAW_3D_COMMAND_CLASS_GUID,      "02cf775b-ee1e-40cf-9d0a-6cb261a2990c") \
    X(VEK_VULKAN_BUFFER_CLASS_GUID,               "73242436-3677-4bd3-ae63-bdfa541a2fa1")

VEK_LIB_VULKAN_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_LIB_VULKAN_CLASS_GUID_TABLE, VEK_LIB_VULKAN_CLASS_GUIDS);

#endif
